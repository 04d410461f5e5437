// A stored curve of the evaluation: samples over one equidistant x axis,
// shared between copies and made private before any write (touch). The
// description is shared the same way: a description holds 64 slot views and
// costs far more to build than a curve's other fields, and tables hold
// thousands of curves alike. Its averaging steps are what learning builds
// on; its curve block is its file form.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "tobrekk/values/ValueStoreItemBase.h"
#include "undrava/Description.h"
#include "undrava/MeasuringUnit.h"
#include "undrava/Signalieee32.h"

class CValueFileReader;
class CValueFileWriter;
class CVisDataGrid;
class CVisDataVector;

class TOBREKK_API TobrekkSigCurve : public QValueStoreItemBase {
public:
  static const std::uint32_t s_version;

  TobrekkSigCurve();
  // Count = the description's elements; samples copied from p, or zeros.
  TobrekkSigCurve(const float* p, const CDescriptionInterface& description);
  // Shares the buffer.
  TobrekkSigCurve(TobrekkSamples samples, const CDescriptionInterface& description);
  explicit TobrekkSigCurve(const CSignalieee32& signal);
  TobrekkSigCurve(const TobrekkSigCurve& other);
  TobrekkSigCurve(TobrekkSigCurve&& other) noexcept;
  ~TobrekkSigCurve() override;
  TobrekkSigCurve& operator=(const TobrekkSigCurve& other);
  TobrekkSigCurve& operator=(TobrekkSigCurve&& other) noexcept;
  TobrekkSigCurve& operator=(const CSignalieee32& signal);

  std::uint32_t size() const { return m_size; }
  std::uint64_t elements() const override { return m_description->elements(); }
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;

  float delta(std::uint32_t n = 0) const { return m_description->X(n).Delta(); }
  std::uint32_t dlen(std::uint32_t n = 0) const { return m_description->X(n).Len(); }
  const CMeasuringUnitInterface& XUnit(std::uint32_t n = 0) const { return m_description->X(n).Unit(); }
  const CMeasuringUnitInterface& YUnit() const { return m_description->Y(0).Unit(); }
  const CDescription& description() const { return *m_description; }
  void SetUnits(const CMeasuringUnitInterface& x, const CMeasuringUnitInterface& y);

  // Read-only samples: never detach. Null when the curve is empty.
  const float* begin() const;
  const float* end() const;
  const float* data() const { return begin(); }
  // Writable samples: detaches first.
  float* data();

  TobrekkSamples& handle() { return m_samples; }
  TobrekkSamples handle() const { return m_samples; }
  std::tuple<std::uint32_t&> tuple() { return std::tuple<std::uint32_t&>(m_size); }

  // Gives the curve a private buffer when it shares one.
  void touch();

  bool FitTogether(const TobrekkSigCurve& other) const;
  // Each sample becomes x times itself plus (1 - x) times the other's (or
  // its square); false and no change when the two do not fit.
  bool AddData(const TobrekkSigCurve& other, float x);
  bool AddSquaredData(const TobrekkSigCurve& other, float x);
  TobrekkSigCurve& operator+=(const TobrekkSigCurve& other);
  // Dividing by exactly 0 gives zeros, not infinities.
  TobrekkSigCurve& operator/=(float x);

  // Needs a numerics library this build lacks: reports and throws
  // std::runtime_error, the curve unchanged.
  TobrekkSigCurve& AbsDiff(const TobrekkSigCurve& other);

  // Both change only the buffer and the count; the description is the caller's.
  void Resize(std::uint32_t n);
  void ZeroData(std::uint32_t n);
  // Zeros of the other's count, and its description.
  void ZeroData(const TobrekkSigCurve& other);
  void ImportData(const float* p, std::uint32_t n, float delta, const CMeasuringUnit& xUnit,
                  const CMeasuringUnit& yUnit);

  // Into the display: false for an empty curve. The grid gets ranges and
  // units; having a single x dimension, the curve leaves the grid's data.
  bool CopyToCurve(CVisDataVector& vector) const;
  bool CopyToGrid(CVisDataGrid& grid) const;

  // The curve block.
  void WriteToFile(CFile& file) const;
  bool ReadFromFile(CFile& file);
  void WriteBlock(CValueFileWriter& writer) const;
  // A failed read leaves the curve as it was.
  bool ReadBlock(CValueFileReader& reader);

private:
  // Samples that exist, whatever the count claims.
  std::uint64_t available() const;
  bool Average(const TobrekkSigCurve& other, float x, bool squared);
  // The description to change: made private first when it is shared.
  CDescription& EditDescription();
  // The description of a curve block just read: this one with a single axis
  // of count samples, the step and the units.
  void DescribeBlock(std::uint32_t count, float step, const CMeasuringUnitInterface& xUnit,
                     const CMeasuringUnitInterface& yUnit);

  std::uint32_t m_size = 0;
  std::shared_ptr<const CDescription> m_description;  // never null
  TobrekkSamples m_samples;
};
