// CTobrekkEvalShop: compares the values of an evaluation with the limits the
// limit shop gave them and adds one error to the result shop per violation
// it reports. Spectra keep a per-line error vector, so an excess inside the
// band of a spectral single value with a limit (a hat) is reported under
// that value's code and instrument. Runs on the GUI thread inside the
// sequencer's evaluation and takes no lock.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dovrane/AlignedMem.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordContainers.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/engine/SpecRange.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"

// The error code and the reporting instrument of every line of a spectrum.
// Copies share both buffers until Detach.
class TOBREKK_API CTobrekkSpecErrorVector : public QValueBase {
public:
  using buffer_t = std::shared_ptr<CAlignedMem<std::int32_t>>;

  CTobrekkSpecErrorVector() : CTobrekkSpecErrorVector(0, 0.0f) {}
  // Codes start at -1 and sources at 0 until the codes are set.
  CTobrekkSpecErrorVector(std::uint32_t lineCount, float lineSpacing);
  ~CTobrekkSpecErrorVector() override;
  CTobrekkSpecErrorVector(const CTobrekkSpecErrorVector&) = default;
  CTobrekkSpecErrorVector& operator=(const CTobrekkSpecErrorVector&) = default;

  std::uint32_t LineCount() const { return m_lineCount; }
  float LineSpacing() const { return m_lineSpacing; }
  void LineSpacing(float spacing) { m_lineSpacing = spacing; }
  std::int32_t* ErrorCodes() { return m_errorCodes->data(); }
  const std::int32_t* ErrorCodes() const { return m_errorCodes->data(); }
  std::int32_t* Sources() { return m_sources->data(); }
  const std::int32_t* Sources() const { return m_sources->data(); }
  bool Shared() const { return m_errorCodes.use_count() > 1 || m_sources.use_count() > 1; }

  void Detach();
  // Every line: the code of the key's parameter row and the key's own
  // instrument; without a row, code -1 after a warning.
  void SetErrorCodes(CQtParamInstance& instance, const QClavis& key);
  // The codes of the spectrum's hats over their bands.
  void SetHatCodes(CQtParamInstance& instance, const QClavis& key);
  void Refresh(CQtParamInstance& instance, const QClavis& key);

private:
  friend struct TableType::Fields<CTobrekkSpecErrorVector>;

  std::uint32_t m_lineCount = 0;
  float m_lineSpacing = 0.0f;
  buffer_t m_errorCodes;
  buffer_t m_sources;
};

// The table's dump shows a vector's line count and spacing.
template <>
struct TableType::Fields<CTobrekkSpecErrorVector> {
  static constexpr auto list = std::make_tuple(TableType::field<'u'>(&CTobrekkSpecErrorVector::m_lineCount),
                                               TableType::field<'f'>(&CTobrekkSpecErrorVector::m_lineSpacing));
};

using TobrekkSpecErrorVectorMap = CQParamTypedTable<CUniqueTreeMap<QClavis, CTobrekkSpecErrorVector>>;
extern template class TOBREKK_API CQParamTypedTable<CUniqueTreeMap<QClavis, CTobrekkSpecErrorVector>>;

// The error vectors of the spectra of one candidate, keyed by the spectrum
// key in its base test step, and the evaluation of final curves with them.
class TOBREKK_API CTobrekkSpecErrorVectorTable {
public:
  CTobrekkSpecErrorVectorTable(CQtParamInstance* instance, CTobrekkValueStore* values, CResultShop* results,
                               CTobrekkLearnStore* learned);
  CTobrekkSpecErrorVectorTable(const CTobrekkSpecErrorVectorTable&) = delete;
  CTobrekkSpecErrorVectorTable& operator=(const CTobrekkSpecErrorVectorTable&) = delete;

  int EvaluateSigCurveLimits();
  // The runs beyond the limit item's curve, one error each at its largest excess.
  int EvaluateSpectralErrors(CMeasuringResultLimitCurve& curve, const QClavis& key, std::size_t item = 0);
  // The key's row, built or rebuilt for the curve's line count and spacing.
  CTobrekkSpecErrorVector& SpecErrorVector(const CMeasuringResultLimitCurve& curve, const QClavis& key);

  void Clear() { m_table.Clear(); }
  void Purge() { m_table.Purge(); }
  void Dump(unsigned maxLines) const { m_table.Dump(maxLines); }
  const TobrekkSpecErrorVectorMap& Table() const { return m_table; }

private:
  CQtParamInstance* m_instance;
  CTobrekkValueStore* m_values;
  CResultShop* m_results;
  CTobrekkLearnStore* m_learned;
  TobrekkSpecErrorVectorMap m_table;
};

namespace Tobrekk {

using scalar_point_iterator = QValueStoreTrackItem<CMeasuringResultLimitScalar>::points_t::const_iterator;
using curve_point_iterator = QValueStoreTrackItem<CMeasuringResultLimitCurve>::points_t::const_iterator;

// Per spectral line while a curve track is evaluated.
struct LineState {
  float excess = 0.0f;      // running largest excess, after grouping its region's
  curve_point_iterator point{};  // where that excess occurred
  bool hasPoint = false;
  std::uint32_t regionStart = 0;
  std::uint32_t peakLine = 0;
  std::uint32_t regionEnd = 0;  // one past the region's last line
  float previousExcess = 0.0f;
  bool report = false;
};

// The next run of points beyond the first point's limit direction; worst is
// its first point of largest excess, current where the run ended.
TOBREKK_API bool NextScalarTrackViolation(scalar_point_iterator& current, scalar_point_iterator end,
                                          scalar_point_iterator& worst);
// Advances over the points until a violation region has ended (or is open at
// the last point); the lines to report carry their report flag.
TOBREKK_API bool NextCurveTrackViolation(curve_point_iterator& current, curve_point_iterator end,
                                         std::vector<LineState>& lines);
// Lines of consecutive excess form a region; each takes its peak's state.
TOBREKK_API void GroupViolationRegions(curve_point_iterator point, std::vector<LineState>& lines);

}  // namespace Tobrekk

class TOBREKK_API CTobrekkEvalShop {
public:
  // None of the four may be null; the shop owns none of them.
  CTobrekkEvalShop(CQtParamInstance* parameters, CTobrekkValueStore* values, CResultShop* results,
                   CTobrekkLearnStore* learned);
  CTobrekkEvalShop(CQtParamInstance& parameters, CTobrekkValueStore& values, CResultShop& results,
                   CTobrekkLearnStore& learned)
      : CTobrekkEvalShop(&parameters, &values, &results, &learned) {}
  ~CTobrekkEvalShop();
  CTobrekkEvalShop(const CTobrekkEvalShop&) = delete;
  CTobrekkEvalShop& operator=(const CTobrekkEvalShop&) = delete;

  // For every new candidate.
  void Reset() { m_errorVectors.Clear(); }
  // The number of errors reported, in the order they reached the result shop.
  int Evaluate();

  int EvaluateSValueLimits();
  int EvaluateScalarTrackLimits();
  int EvaluateCurveTrackLimits();
  int EvaluateMatrixLimits();

  CTobrekkSpecErrorVectorTable& ErrorVectors() { return m_errorVectors; }

private:
  void ClearErrors(const QClavis& key);
  // Every flagged track whose limit row is evaluated and that has a code:
  // its errors cleared, then evaluate(key, code, interval, dim, points).
  template <class Store, class Table, class Body>
  int EachTrack(Store& store, const Table& limits, const wchar_t* operation, Body&& evaluate);
  // The trigger interval of a track and its dimension; a message, and the
  // interval cleared, when it has none.
  int TrackInterval(const CTobrekkTrackStoreBase& store, const wchar_t* operation, const QClavis& key,
                    const QClavis& base, CTriggerStore::CInterval& interval) const;
  // The code of the key's parameter row; false without a row.
  bool ErrorCode(const QClavis& base, int& code) const;

  CQtParamInstance* m_instance;
  CTobrekkValueStore* m_values;
  CResultShop* m_results;
  CTobrekkLearnStore* m_learned;
  CTobrekkSpecErrorVectorTable m_errorVectors;
};
