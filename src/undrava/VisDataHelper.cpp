// CVisDataHelper: building items from curves and curves from items, cloning,
// copying and mirroring items, and the display's distance, segment and
// column helpers.
#include "undrava/VisDataHelper.h"

#include <hovrandi/VectorKernels.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataInternal.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace vishelper {

// A float truncated toward zero into 0 .. UINT32_MAX; NaN gives 0.
std::uint32_t TruncToUInt32(float v) {
  // The negated test also catches NaN, for which every ordered comparison is false.
  if (!(v > 0.0f))
    return 0;
  // 2^32 is exact as a float while UINT32_MAX is not, and converting a float outside the integer's
  // range is undefined behaviour. The check therefore has to come before the cast below.
  if (v >= 4294967296.0f)
    return UINT32_MAX;
  return static_cast<std::uint32_t>(v);
}

// Names, extended name and the units of the curve's axes.
void TakeCurveNames(CVisDataItem& item, const CSignal& curve) {
  item.SetName(curve.Name());
  item.SetExtName(curve.ExtName());
  item.XUnit() = curve.XUnit();
  item.YUnit() = curve.YUnit();
}

// The counterpart of TakeCurveNames. The scale factor is not part of either one, so the vector
// conversions carry it themselves.
void GiveCurveNames(const CVisDataItem& item, CSignal& curve) {
  curve.SetName(item.Name());
  curve.SetExtName(item.ExtName());
  curve.SetXUnit(item.XUnit());
  curve.SetYUnit(item.YUnit());
}

// The curve holds n words: its own copy of data, or data attached. A block
// that cannot be had leaves the curve empty (false).
bool FillSignal(CSigRaw& curve, const float* data, std::uint64_t n, bool copyData) {
  // The attaching call counts in a 32-bit long; longer runs are copied.
  if (!copyData && n <= static_cast<std::uint64_t>(LONG_MAX)) {
    // The curve's buffer is typed as unsigned long but holds float bits. With a 32-bit long, one
    // word is one float, so n counts both.
    curve.SetBuffer(reinterpret_cast<unsigned long*>(const_cast<float*>(data)), static_cast<long>(n));
    return true;
  }
  unsigned long* block = curve.MallocForCopy(static_cast<std::size_t>(n));
  if (!block)
    return false;
  // The bits are copied, not the values: 1.0f must arrive as its float pattern and not as the
  // integer 1.
  std::memcpy(block, data, static_cast<std::size_t>(n) * sizeof(float));
  return true;
}

// The cast is unchecked, so the caller must have matched Item to the item's DataType first, as the
// switch in Clone does.
template <class Item>
CVisDataItem* CloneAs(const CVisDataItem* item) {
  return new Item(*static_cast<const Item*>(item));
}

// Both items must really be of type Item. Copy ensures this by comparing the two kinds before it
// switches on the source's kind.
template <class Item>
void AssignAs(CVisDataItem* target, const CVisDataItem* source) {
  *static_cast<Item*>(target) = *static_cast<const Item*>(source);
}

float Distance(float ax, float ay, float bx, float by) {
  const float dx = ax - bx, dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// With sample 3 and segment 5, coMaximum gives 5, coMinimum 3 and any other option 5. std::max and
// std::min return their first argument when the comparison fails, so for these two options a NaN
// on either side leaves the sample as it was.
float Combine(float sample, float segment, CVisDataHelper::CalcOption option) {
  switch (option) {
    case CVisDataHelper::coMaximum:
      return std::max(sample, segment);
    case CVisDataHelper::coMinimum:
      return std::min(sample, segment);
    default:
      return segment;
  }
}

}  // namespace vishelper

// ---- curves to items ------------------------------------------------------------

void CVisDataHelper::BuildFromSigCurve(const CSigCurve& curve, CVisDataVector* vector, bool copyInfos) {
  // Names, units and scale factor are optional because the array builders need them only once,
  // from the first curve, and then refill the same scratch vector.
  if (copyInfos) {
    vishelper::TakeCurveNames(*vector, curve);
    vector->SetScaleFactor(curve.ScaleFactor());
  }
  const float* samples = curve.FData();
  std::uint64_t n = curve.DLen();
  float x0 = curve.XMin(), x1 = curve.XMax();
  if (curve.IsSigCurveExt()) {
    const auto& ext = static_cast<const CSigCurveExt&>(curve);
    // The valid range may name samples beyond those the curve holds: only
    // held samples are copied.
    const std::int64_t first = ext.IMin();
    // IMax is inclusive, hence the + 1. With IMin 10 and IMax 19 on a curve of 15 samples, count
    // is 10 and n becomes min(10, 15 - 10) = 5.
    const std::int64_t count = ext.IMax() - ext.IMin() + 1;
    // The sign of first is tested before it is cast to unsigned. An unusable range only sets the
    // length to 0; the vector's x range and step keep their former values.
    if (count <= 0 || first < 0 || static_cast<std::uint64_t>(first) >= n) {
      vector->m_length = 0;
      return;
    }
    samples += first;
    n = std::min(static_cast<std::uint64_t>(count), n - static_cast<std::uint64_t>(first));
    x0 = ext.VMin();
    x1 = ext.VMax();
  } else if (n == 0) {
    vector->m_length = 0;
    return;
  }
  // The length is set only after the copy has succeeded, so a failed copy leaves an empty vector
  // and not a length without samples.
  if (!vector->CopyRawData(samples, n)) {
    vector->m_length = 0;
    return;
  }
  vector->m_length = n;
  vector->m_xRange = Range_t(x0, x1);
  // The span is divided by the number of samples, not by the number of gaps: 5 samples over 0 ..
  // 10 give a step of 2. An empty span gets 1 so that the step is never zero for it.
  vector->m_xDelta = x0 == x1 ? 1.0f : (x1 - x0) / static_cast<float>(n);
  vector->CalcRange(CVisDataItem::daY);
}

void CVisDataHelper::BuildFromSigCurveArray(const CSigCurveArray& array, CVisDataArray* target) {
  target->Reset();
  target->SetName(array.Name().GetString());
  target->YUnit() = array.TUnit();
  const std::size_t count = array.ALen();
  CSigCurveExt* const* curves = array.DieKurven();
  // Without a first curve there is nothing to take the shape from, so the target stays reset, with
  // just its name and y unit set.
  if (count == 0 || !curves[0])
    return;
  CVisDataVector scratch;
  BuildFromSigCurve(*curves[0], &scratch, true);
  if (!target->Prepare(scratch, count))
    return;
  // Row i belongs to curve i. A null curve is skipped without moving the later ones up, and its
  // row stays as Prepare left it. The first curve is converted again here so that one loop stores
  // the rows.
  for (std::size_t i = 0; i < count; ++i) {
    if (!curves[i])
      continue;
    BuildFromSigCurve(*curves[i], &scratch, false);
    target->SetVector(i, scratch, curves[i]->Date());
  }
  target->ArrayCompleted();
}

// Rows follow the curves' positions at the smallest distance between two of
// them; a gap repeats the curve before it, and the last row is the last curve.
void CVisDataHelper::BuildFromSigCurveArray(const CSigCurveArray& array, CVisDataGrid* target) {
  target->Reset();
  target->SetName(array.Name().GetString());
  target->YUnit() = array.TUnit();
  const std::size_t count = array.ALen();
  CSigCurveExt* const* curves = array.DieKurven();
  if (count == 0)
    return;
  // One null curve anywhere leaves the grid without rows, unlike the array version above, because
  // the step below is taken from the dates of neighbouring curves.
  for (std::size_t i = 0; i < count; ++i)
    if (!curves[i])
      return;
  const float firstDate = curves[0]->Date();
  const float lastDate = curves[count - 1]->Date();
  target->SetYRange(firstDate, lastDate);
  CVisDataVector scratch;
  BuildFromSigCurve(*curves[0], &scratch, true);
  if (count == 1) {
    if (target->Prepare(scratch, 1)) {
      target->SetVector(0, scratch);
      target->GridCompleted();
    }
    return;
  }
  // Zero means that no positive distance has been found yet. Equal or falling dates are passed
  // over: 0, 1, 1, 3 gives a step of 1.
  float step = 0.0f;
  for (std::size_t i = 1; i < count; ++i) {
    const float d = curves[i]->Date() - curves[i - 1]->Date();
    if (d > 0.0f && (step == 0.0f || d < step))
      step = d;
  }
  // One row per curve is the fallback when the dates give no positive step or the last date lies
  // too far before the first.
  std::uint64_t rows = count;
  if (step > 0.0f) {
    // Dates 0, 1, 3 have step 1 and give trunc(3 / 1 + 1) = 4 rows. The limit of 1.8e19 used below
    // lies just under 2^64, which keeps the cast defined.
    const float r = std::trunc((lastDate - firstDate) / step + 1.0f);
    // A row count beyond what a grid can hold fails the grid's preparation
    // below, as an allocation would.
    if (r >= 1.0f)
      rows = r < 1.8e19f ? static_cast<std::uint64_t>(r) : UINT64_MAX;
  }
  if (!target->Prepare(scratch, rows))
    return;
  const std::uint64_t width = target->XLen();
  target->SetVector(0, scratch);
  // From here on, position is the place of the next row to be written, so row and position must
  // always advance together.
  float position = firstDate + step;
  std::uint64_t row = 1;
  std::size_t used = 0;
  for (std::size_t i = 1; i < count && row < rows; ++i) {
    BuildFromSigCurve(*curves[i], &scratch, false);
    used = i;
    // With dates 0, 1, 3, row 1 takes curve 1 and position becomes 2. Date 3 lies beyond that, so
    // row 2 repeats row 1, position becomes 3 and row 3 takes curve 2.
    for (; curves[i]->Date() > position && row < rows; ++row, position += step)
      target->SetVector(row, target->Vector(row - 1), width);
    if (row < rows) {
      target->SetVector(row, scratch);
      ++row;
      position += step;
    }
  }
  // The loop can run out of rows before it reaches the last curve. In that case scratch holds an
  // earlier curve and must be refilled before the last row is written.
  if (used != count - 1)
    BuildFromSigCurve(*curves[count - 1], &scratch, false);
  target->SetVector(rows - 1, scratch);
  target->GridCompleted();
}

void CVisDataHelper::BuildFromSigPairs(const CSigPairs& pairs, CVisDataPolygon* polygon, bool copyInfos) {
  if (copyInfos)
    vishelper::TakeCurveNames(*polygon, pairs);
  const std::uint64_t n = pairs.NPaare();
  // Clearing the count first means that both early returns below leave an empty polygon.
  polygon->m_pointCount = 0;
  if (n == 0)
    return;
  // The pairs lie as x, y, x, y, so n pairs are 2 * n floats.
  if (!polygon->CopyRawData(pairs.ValArray(), 2 * n))
    return;
  polygon->m_pointCount = n;
  polygon->PolygonCompleted(0);
}

// Pairs at whole multiples of their smallest distance become samples at that
// step; the samples between two pairs lie on the straight line between them.
// Pairs that give no step (fewer than two, x not strictly increasing) or a
// vector too long to address give one sample per pair over the pairs' x range.
void CVisDataHelper::BuildFromSigPairs(const CSigPairs& pairs, CVisDataVector* vector, bool copyInfos) {
  if (copyInfos)
    vishelper::TakeCurveNames(*vector, pairs);
  const std::uint64_t n = pairs.NPaare();
  const float* p = pairs.ValArray();
  float x0 = 0.0f, x1 = 0.0f;
  pairs.GetXRange(x0, x1);

  bool stepped = n >= 2;
  float step = 0.0f;
  // The loop condition includes stepped, so the search ends at the first distance that is zero,
  // negative or NaN.
  for (std::uint64_t k = 0; stepped && k + 1 < n; ++k) {
    const float d = p[2 * k + 2] - p[2 * k];
    stepped = d > 0.0f;
    if (stepped && (k == 0 || d < step))
      step = d;
  }
  // The 1 stands for the last pair, and each interval adds its distance in steps. For x values 0,
  // 1, 3 the step is 1 and the length is 1 + 1 + 2 = 4.
  double length = 1.0;
  for (std::uint64_t k = 0; stepped && k + 1 < n; ++k)
    length += std::trunc(static_cast<double>(p[2 * k + 2] - p[2 * k]) / step);
  // The vector's index operations count in 32 bits: a longer vector could
  // not be addressed, so it is not made.
  if (stepped && !(length <= static_cast<double>(INT32_MAX) &&
                   vector->FormatCurve(static_cast<std::uint64_t>(length), x0, step)))
    stepped = false;

  // This branch also serves when FormatCurve refused the stepped length. It needs just n samples,
  // one per pair.
  if (!stepped) {
    if (n == 0) {
      vector->m_length = 0;
      return;
    }
    // The step of 1 is provisional; it is replaced once the samples are in place.
    if (!vector->FormatCurve(n, x0, 1.0f))
      return;
    for (std::uint64_t k = 0; k < n; ++k)
      vector->m_raw[k] = p[2 * k + 1];
    const float dx = (x1 - x0) / static_cast<float>(n);
    vector->m_xDelta = dx != 0.0f ? dx : 1.0f;
  } else {
    float* out = vector->m_raw;
    std::uint64_t at = 0;
    for (std::uint64_t k = 0; k + 1 < n; ++k) {
      const float y = p[2 * k + 1], next = p[2 * k + 3];
      // This must stay the same expression as in the length sum above, since the writes below rely
      // on the sum of all m plus one being the formatted length. As step is the smallest distance,
      // m is at least 1 and the slope never divides by zero.
      const auto m = static_cast<std::uint64_t>(static_cast<double>(p[2 * k + 2] - p[2 * k]) / step);
      // With y 2, next 6 and m 4 the slope is 1 and the samples are 2, 3, 4, 5. The 6 is written
      // by the following interval, or after the loop for the last pair.
      const float slope = (next - y) / static_cast<float>(m);
      out[at] = y;
      for (std::uint64_t j = 1; j < m; ++j)
        out[at + j] = y + static_cast<float>(j) * slope;
      at += m;
    }
    out[at] = p[2 * n - 1];
    vector->m_xDelta = step;
  }
  vector->m_xRange = Range_t(x0, x1);
  vector->CalcRange(CVisDataItem::daY);
}

// ---- items to curves ------------------------------------------------------------------

void CVisDataHelper::TransferToSigCurve(const CVisDataVector* vector, CSigCurve* curve, bool copyData) {
  // An empty vector leaves the curve untouched, including its names and x range.
  const std::uint64_t n = vector->DLen();
  if (n == 0)
    return;
  if (!vishelper::FillSignal(*curve, vector->FData(), n, copyData))
    return;
  vishelper::GiveCurveNames(*vector, *curve);
  curve->SetScaleFactor(vector->ScaleFactor());
  curve->SetXMinMax(vector->XRange().first, vector->XRange().second);
  // The valid range exists only on the extended curve. It is reset after the new x range has been
  // set, so that no range from earlier contents remains.
  if (auto* ext = dynamic_cast<CSigCurveExt*>(curve))
    ext->ResetVMinMax();
}

void CVisDataHelper::TransferToSigPairs(const CVisDataPolygon* polygon, CSigPairs* pairs, bool copyData) {
  // This runs before the test for an empty polygon, so the pairs are restarted even when there is
  // nothing to transfer.
  pairs->Neustart();
  const std::uint64_t n = polygon->NPoints();
  if (n == 0)
    return;
  if (!vishelper::FillSignal(*pairs, polygon->FData(), 2 * n, copyData))
    return;
  vishelper::GiveCurveNames(*polygon, *pairs);
  // The buffer was filled in words, two per point, but the valid count is given in pairs.
  pairs->SetzeGueltig(static_cast<std::size_t>(n));
}

void CVisDataHelper::TransferToSigCurveArray(const CVisData3dObject* object, CSigCurveArray* array, bool copyData) {
  if (!object->IsValid())
    return;
  const std::uint64_t xLen = object->XLen(), yLen = object->YLen();
  // Each row of the object becomes one curve: yLen is the number of curves and xLen the samples in
  // each.
  array->Expandieren(static_cast<std::size_t>(yLen));
  array->AlleKurvenAusstatten(static_cast<std::size_t>(xLen));
  array->Name() = object->Name();
  // The axes shift by one: the object's y unit, that of the row positions, becomes the array's T
  // unit, and its z unit becomes the curves' y unit. The builders above make the reverse step when
  // they set YUnit from TUnit.
  array->SetTUnit(object->YUnit());
  array->SetYUnit(object->ZUnit());

  CSigCurveExt curve(static_cast<std::size_t>(xLen));
  CVisDataVector line;
  object->GetVector(0, line, true);
  TransferToSigCurve(&line, &curve, copyData);
  curve.Date(object->Position(0));
  // A time scaling over an empty span is no time axis: this first call
  // clears the array's time scaling and its time-series mark.
  array->ErsteKurve(&curve, 0, 0, 0);
  for (std::uint64_t i = 1; i < yLen; ++i) {
    object->GetVector(i, line, false);
    // TransferToSigCurve returns early for an empty line and would leave the previous row in
    // curve, which would then be added a second time under a new date.
    if (line.DLen() == 0)
      continue;
    TransferToSigCurve(&line, &curve, copyData);
    curve.Date(object->Position(i));
    array->WeitereKurve(&curve, false);
  }
  array->KurvenKomplett(0);
}

// ---- any kind ---------------------------------------------------------------------------

CVisDataItem* CVisDataHelper::Clone(const CVisDataItem* item) {
  // The kind decides which copy constructor runs; copying through the base type would slice the
  // item. Kinds not listed here, dtIntVector among them, give nullptr, which callers must expect.
  switch (item->DataType()) {
    case CVisDataItem::dtVector:
      return vishelper::CloneAs<CVisDataVector>(item);
    case CVisDataItem::dtPolygon:
      return vishelper::CloneAs<CVisDataPolygon>(item);
    case CVisDataItem::dtArray:
      return vishelper::CloneAs<CVisDataArray>(item);
    case CVisDataItem::dtGrid:
      return vishelper::CloneAs<CVisDataGrid>(item);
    default:
      return nullptr;
  }
}

bool CVisDataHelper::Copy(CVisDataItem* target, const CVisDataItem* source) {
  // Items of different kinds are never converted. On false, here or from the default case, the
  // target is unchanged.
  if (!target->DtSameAs(*source))
    return false;
  switch (source->DataType()) {
    case CVisDataItem::dtVector:
      vishelper::AssignAs<CVisDataVector>(target, source);
      return true;
    case CVisDataItem::dtPolygon:
      vishelper::AssignAs<CVisDataPolygon>(target, source);
      return true;
    case CVisDataItem::dtArray:
      vishelper::AssignAs<CVisDataArray>(target, source);
      return true;
    case CVisDataItem::dtGrid:
      vishelper::AssignAs<CVisDataGrid>(target, source);
      return true;
    default:
      return false;
  }
}

void CVisDataHelper::MirrorValues(CVisDataItem* item) {
  switch (item->DataType()) {
    case CVisDataItem::dtVector: {
      auto* v = static_cast<CVisDataVector*>(item);
      DVL::MulFloat(v->FDataA(), v->DLen(), -1.0f);
      // Negation swaps and negates the limits, so -3 .. 5 becomes -5 .. 3 and the stored range has
      // to be renewed.
      v->CalcRange(CVisDataItem::daY);
      break;
    }
    case CVisDataItem::dtPolygon: {
      auto* p = static_cast<CVisDataPolygon*>(item);
      // Starting at element 1 with a stride of 2 reaches only the y values; the x values between
      // them stay.
      DVL::MulFloat(p->FDataA() + 1, p->NPoints(), 2, -1.0f);
      p->CalcRange(CVisDataItem::daY);
      break;
    }
    case CVisDataItem::dtArray: {
      auto* a = static_cast<CVisDataArray*>(item);
      // Rows are negated one at a time because each row of an array keeps its position in front of
      // its samples. One run over the whole buffer would negate the positions too.
      for (std::uint64_t i = 0; i < a->YLen(); ++i)
        DVL::MulFloat(a->Vector(i), a->XLen(), -1.0f);
      a->CalcRange(CVisDataItem::daY | CVisDataItem::daZ);
      break;
    }
    case CVisDataItem::dtGrid: {
      auto* g = static_cast<CVisDataGrid*>(item);
      // A grid's samples are handled as one block of XLen * YLen values, so a single call is
      // enough.
      DVL::MulFloat(g->FDataA(), g->XLen() * g->YLen(), -1.0f);
      g->CalcRange(CVisDataItem::daZ);
      break;
    }
    default:
      break;
  }
}

void CVisDataHelper::MirrorX(CVisDataItem* item) {
  // A copy of the old range, so that both ends are still at hand while the item's range is
  // replaced. Mirroring swaps the ends as well as the signs: 2 .. 10 becomes -10 .. -2.
  const Range_t x = item->XRange();
  switch (item->DataType()) {
    case CVisDataItem::dtPolygon: {
      auto* p = static_cast<CVisDataPolygon*>(item);
      DVL::MulFloat(p->FDataA(), p->NPoints(), 2, -1.0f);
      p->PolygonCompleted(0);
      break;
    }
    case CVisDataItem::dtVector:
    case CVisDataItem::dtIntVector: {
      auto* v = static_cast<CVisDataVector*>(item);
      v->m_xRange = Range_t(-x.second, -x.first);
      // The reversal is tied to DtIsVector because this case also receives dtIntVector. Reversing
      // moves values without changing them, so the y range still holds and needs no CalcRange.
      if (v->DtIsVector())
        std::reverse(v->FDataA(), v->FDataA() + v->DLen());
      break;
    }
    case CVisDataItem::dtArray: {
      auto* a = static_cast<CVisDataArray*>(item);
      a->SetXRange(-x.second, -x.first);
      // Vector(i) points behind the row's stored position, so the reversal stays within the
      // samples and the row keeps its place.
      for (std::uint64_t i = 0; i < a->YLen(); ++i)
        std::reverse(a->Vector(i), a->Vector(i) + a->XLen());
      break;
    }
    case CVisDataItem::dtGrid: {
      auto* g = static_cast<CVisDataGrid*>(item);
      g->SetXRange(-x.second, -x.first);
      for (std::uint64_t i = 0; i < g->YLen(); ++i)
        std::reverse(g->Vector(i), g->Vector(i) + g->XLen());
      break;
    }
    default:
      break;
  }
}

// ---- helpers of the curve display ------------------------------------------------------

float CVisDataHelper::PointDistance(const CVisDataItem* item, float x, float y, std::uint64_t* index) {
  // Real distances are never negative, so -1 marks a kind that has no distance. An empty vector or
  // polygon gives 0 instead and leaves *index unwritten.
  if (item->DtIsVector())
    return PointDistanceVector(static_cast<const CVisDataVector*>(item), x, y, index);
  if (item->DtIsPolygon())
    return PointDistancePolygon(static_cast<const CVisDataPolygon*>(item), x, y, index);
  return -1.0f;
}

float CVisDataHelper::PointDistanceVector(const CVisDataVector* vector, float x, float y, std::uint64_t* index) {
  const std::uint64_t n = vector->DLen();
  if (n == 0)
    return 0.0f;
  const Range_t& range = vector->XRange();
  float rx, ry;
  std::uint64_t at;
  if (x < range.first) {
    // Left or right of the vector, the distance is taken to its first or last sample, with or
    // without an index.
    rx = range.first, ry = (*vector)[0], at = 0;
  } else if (x > range.second) {
    rx = range.second, ry = (*vector)[n - 1], at = n - 1;
  } else if (index) {
    // With an index wanted, x is snapped to a sample, so the distance has a horizontal part too
    // and matches the index returned.
    at = vector->GetIndex(x);
    rx = vector->GetPoint(static_cast<std::int64_t>(at)), ry = (*vector)[at];
  } else {
    // Without an index the value is read at x itself, so dx is 0 and the result is purely
    // vertical. The qualified name bypasses virtual dispatch.
    rx = x, ry = vector->CVisDataVector::GetValue(x), at = 0;
  }
  if (index)
    *index = at;
  const double dx = static_cast<double>(rx) - x, dy = static_cast<double>(ry) - y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Without an index: the distance from the straight line through the two
// points around x, as the height of the triangle over their side.
float CVisDataHelper::PointDistancePolygon(const CVisDataPolygon* polygon, float x, float y, std::uint64_t* index) {
  const std::uint64_t n = polygon->NPoints();
  if (n == 0)
    return 0.0f;
  const float* p = polygon->FData();
  // The tests on the first and last x expect points in ascending x. What passes both has at least
  // two points and, unless x is NaN, lies between the ends, which the search for a segment needs.
  if (n == 1 || x < p[0]) {
    if (index)
      *index = 0;
    return vishelper::Distance(x, y, p[0], p[1]);
  }
  if (x >= p[2 * n - 2]) {
    if (index)
      *index = n - 1;
    return vishelper::Distance(x, y, p[2 * n - 2], p[2 * n - 1]);
  }
  // All points are compared because the nearest one need not be a neighbour in x. Squares are
  // enough for the comparison, so one root is taken at the end; on a tie the lower index stays.
  if (index) {
    std::uint64_t best = 0;
    float bestSquare = 0.0f;
    for (std::uint64_t i = 0; i < n; ++i) {
      const float dx = p[2 * i] - x, dy = p[2 * i + 1] - y;
      const float square = dx * dx + dy * dy;
      if (i == 0 || square < bestSquare)
        best = i, bestSquare = square;
    }
    *index = best;
    return std::sqrt(bestSquare);
  }
  // b is the right end of the segment and b - 1 the left, so b starts at 1. It stops at the first
  // point beyond x, at the latest at the last point.
  std::uint64_t b = 1;
  while (b < n - 1 && !(p[2 * b] > x))
    ++b;
  const float a = vishelper::Distance(x, y, p[2 * b - 2], p[2 * b - 1]);
  const float c = vishelper::Distance(x, y, p[2 * b], p[2 * b + 1]);
  const float d = vishelper::Distance(p[2 * b - 2], p[2 * b - 1], p[2 * b], p[2 * b + 1]);
  // Two coinciding points define no line, and d is a divisor below, so the distance to the point
  // itself is returned.
  if (d == 0.0f)
    return a;
  const float a2 = a * a, c2 = c * c, d2 = d * d;
  // Rounding can make the argument slightly negative for a point on the line.
  const float area = 2.0f * (a2 * c2 + a2 * d2 + c2 * d2) - (a2 * a2 + c2 * c2 + d2 * d2);
  // By Heron's formula, area is 16 times the squared triangle area, so its root over 2 * d is the
  // height. For the point (2, 3) and the side (0, 0) to (4, 0), area is 1170 - 594 = 576, the root
  // 24 and the result 24 / 8 = 3.
  return 0.5f / d * std::sqrt(std::max(area, 0.0f));
}

// The difference of the two values is spread over the samples covered, so
// that a chain of segments continues where the last one ended.
void CVisDataHelper::BuildLineSegment(CVisDataVector* vector, std::uint64_t index1, std::uint64_t index2, float value1,
                                      float value2, CalcOption option) {
  std::uint64_t lo = index1, hi = index2;
  float vlo = value1, vhi = value2;
  // Indices and values are swapped together, so the line stays the same and the code below can run
  // from left to right.
  if (index2 < index1) {
    std::swap(lo, hi);
    std::swap(vlo, vhi);
  }
  // From 0 to 4 over samples 0 .. 3 the slope is 1 and the samples become 0, 1, 2, 3; the 4 is
  // left to the next segment. The slope is taken before hi is clipped, so a line running past the
  // end keeps its steepness.
  const float slope = (vhi - vlo) / static_cast<float>(hi - lo + 1);
  const std::uint64_t n = vector->DLen();
  // The test for n == 0 must come first, since n - 1 would wrap around.
  if (n == 0 || lo > n - 1)
    return;
  hi = std::min(hi, n - 1);
  float* s = vector->FDataA();
  // A segment within one sample puts its midpoint there: from 2 to 6 the slope is 4 and the value
  // 2 + 2 = 4.
  if (hi == lo) {
    s[lo] = vishelper::Combine(s[lo], vlo + slope / 2.0f, option);
    return;
  }
  for (std::uint64_t j = 0; j <= hi - lo; ++j)
    s[lo + j] = vishelper::Combine(s[lo + j], vlo + static_cast<float>(j) * slope, option);
}

void CVisDataHelper::BuildLineSegment(CVisDataVector* vector, float x1, float x2, float value1, float value2,
                                      CalcOption option) {
  const std::int64_t i1 = vector->GetIndexA(x1), i2 = vector->GetIndexA(x2);
  // Negative indices are raised to 0 before the cast, which would otherwise turn them into huge
  // unsigned values. The unsigned arguments also select the index overload rather than this one.
  BuildLineSegment(vector, static_cast<std::uint64_t>(std::max<std::int64_t>(i1, 0)),
                   static_cast<std::uint64_t>(std::max<std::int64_t>(i2, 0)), value1, value2, option);
}

std::uint32_t CVisDataHelper::ResampleBereichFinden(const Range_t& sourceRange, std::uint64_t sourceLength,
                                                    const Range_t& targetRange, std::uint32_t targetLength,
                                                    std::uint32_t& sourceFirst, std::uint32_t& sourceLast,
                                                    std::uint32_t& targetFirst) {
  const float s0 = sourceRange.first, s1 = sourceRange.second;
  const float t0 = targetRange.first, t1 = targetRange.second;
  const float lo = std::max(s0, t0), hi = std::min(s1, t1);
  // Ranges that merely touch count as no overlap, and the three output arguments then stay
  // unwritten. Passing this test also means that both ranges have a positive width, so the
  // divisions below are sound.
  if (!(lo < hi))
    return 0;
  const float k = static_cast<float>(sourceLength) / (s1 - s0);
  // Adding 0.5 before truncation rounds to the nearest index. With 100 source samples over 0 .. 10
  // and 30 target samples over 5 .. 20, k is 10, sourceFirst 50 and sourceLast 100, so sourceLast
  // can equal the source length.
  sourceFirst = vishelper::TruncToUInt32((lo - s0) * k + 0.5f);
  sourceLast = vishelper::TruncToUInt32((hi - s0) * k + 0.5f);
  const float q = static_cast<float>(targetLength) / (t1 - t0);
  targetFirst = t0 >= s0 ? 0 : vishelper::TruncToUInt32((s0 - t0) * q + 0.5f);
  // When the overlap reaches the target's end, the count comes from the integer length instead of
  // a rounded float. The min keeps the subtraction from wrapping if rounding put targetFirst
  // beyond the length.
  if (hi >= t1)
    return targetLength - std::min(targetFirst, targetLength);
  // In the example above q is 2, targetFirst 0 and last 10, so 10 target samples are covered. If
  // rounding leaves nothing between the two, 0 is returned instead of a wrapped difference.
  const std::uint32_t last = vishelper::TruncToUInt32((hi - t0) * q + 0.5f);
  return last > targetFirst ? last - targetFirst : 0;
}
