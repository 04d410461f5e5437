// Curves and matrices handed to the display: a curve into a vector, any of
// the three into a grid (the limit matrix gives its matrix, not its limits).
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/TobrekkSigCurve.h"

#include <algorithm>

#include "undrava/VisData3dObject.h"
#include "undrava/VisDataVector.h"

namespace displayexport {

// The grid takes the samples as (length 0) x (length 1); a zero length
// leaves its data as they were, the ranges and units are set all the same.
// Lengths that claim more than the buffer holds give false, the grid as it was.
bool ToGrid(const TobrekkSamples& samples, const CDescription& d, CVisDataGrid& grid) {
  if (!samples || !samples->size() || !samples->data())
    return false;
  const std::uint32_t length0 = d.X(0).Len();
  const std::uint32_t length1 = d.X(1).Len();
  if (static_cast<std::uint64_t>(length0) * length1 > samples->size())
    return false;
  const float delta0 = d.X(0).Delta();
  const float delta1 = d.X(1).Delta();
  const bool taken = length0 && length1 && grid.SetGridData(samples->data(), length0, length1);
  if (taken) {
    // The grid holds these lengths: the steps are exact, the ranges follow.
    grid.SetXDelta(0.0f, delta0);
    grid.SetYDelta(0.0f, delta1);
  } else {
    grid.SetXRange(0.0f, static_cast<float>(length0) * delta0);
    grid.SetYRange(0.0f, static_cast<float>(length1) * delta1);
  }
  grid.XUnit() = d.X(0).Unit();
  grid.YUnit() = d.X(1).Unit();
  grid.ZUnit() = d.Y(0).Unit();
  return true;
}

}  // namespace displayexport

bool TobrekkSigCurve::CopyToCurve(CVisDataVector& vector) const {
  const std::uint64_t n = std::min<std::uint64_t>(m_size, available());
  if (!n)
    return false;
  vector.CopyCurve(begin(), n, 0.0f, delta(0));
  vector.XUnit() = XUnit(0);
  vector.YUnit() = YUnit();
  return true;
}

bool TobrekkSigCurve::CopyToGrid(CVisDataGrid& grid) const {
  return m_size && displayexport::ToGrid(m_samples, *m_description, grid);
}

bool QMatrix::CopyToGrid(CVisDataGrid& grid) const { return displayexport::ToGrid(m_samples, m_description, grid); }

bool QLimitMatrix::CopyToGrid(CVisDataGrid& grid) const { return displayexport::ToGrid(m_matrix, m_description, grid); }
