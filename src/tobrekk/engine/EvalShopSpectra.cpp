// The spectral error vectors and the evaluation of final curves (spectra).
#include <bitset>
#include <cmath>

#include "hovrandi/VectorKernels.h"
#include "hovrandi/VectorStatistics.h"
#include "tobrekk/engine/EvalShop.h"
#include "tobrekk/engine/SpecRange.h"
#include "tobrekk/values/ContextHelpers.h"

// The explicit instantiation makes the compiler emit the table template's members here for this
// key and vector type.
template class CQParamTypedTable<CUniqueTreeMap<QClavis, CTobrekkSpecErrorVector>>;

namespace {

constexpr int kHatInstrument = 1001;
constexpr auto kSpectrumXPosition = static_cast<MetricData::position_dim::position_type>(4);

// The fill is skipped when the buffer got no memory, so users test the data pointer before they
// write, as SetErrorCodes does.
CTobrekkSpecErrorVector::buffer_t NewBuffer(std::uint32_t n, std::int32_t value) {
  auto buffer = std::make_shared<CAlignedMem<std::int32_t>>(n);
  if (buffer->data())
    DVL::SetConstant(buffer->data(), buffer->size(), 1, value);
  return buffer;
}

void WarnUndeclared(CQtParamInstance& instance, const QClavis& key) {
  PrWin::Output(CString(L"CTobrekkSpecErrorVector::SetHatCodes(): There is a limit defined for '") +
                    instance.FormatClavisText(key, std::bitset<6>(63)) +
                    L"', but this measure isn't declared in CQtParamInstance::IpParamAndStore()\n",
                PrWin::Detail, PrWin::Warning);
}

// Excess of a over b; for a lower limit the limit lies above the samples.
void Oriented(const float* samples, const float* limit, QVLimitBase::limit_type_t type, const float*& a,
              const float*& b) {
  // Sample 5 against an upper limit of 3 gives a - b = 2; against a lower limit of 3 it gives 3 -
  // 5 = -2. A positive difference therefore means a violation in both directions. a and b point
  // into the caller's buffers, and either may be null.
  a = samples;
  b = limit;
  if (type == QVLimitBase::lower_limit)
    std::swap(a, b);
}

}  // namespace

// ------------------------------------------------------------------ the vector

CTobrekkSpecErrorVector::CTobrekkSpecErrorVector(std::uint32_t lineCount, float lineSpacing)
    : m_lineCount(lineCount),
      m_lineSpacing(lineSpacing),
      m_errorCodes(NewBuffer(lineCount, -1)),
      m_sources(NewBuffer(lineCount, 0)) {}

CTobrekkSpecErrorVector::~CTobrekkSpecErrorVector() = default;

// The Set functions write in place. Without this step, new codes would also reach every other
// vector that holds the same buffers.
void CTobrekkSpecErrorVector::Detach() {
  if (!Shared())
    return;
  m_errorCodes = std::make_shared<CAlignedMem<std::int32_t>>(*m_errorCodes);
  m_sources = std::make_shared<CAlignedMem<std::int32_t>>(*m_sources);
}

// Lays the base under the hats: one code for all lines, with the key's own instrument as their
// source. It overwrites both buffers completely, so it has to run before SetHatCodes, whose codes
// would otherwise be lost.
void CTobrekkSpecErrorVector::SetErrorCodes(CQtParamInstance& instance, const QClavis& key) {
  const auto& rows = instance.IpParamAndStore();
  const auto row = rows.find(key);
  std::int32_t code = -1;  // no code: a line is never left undefined
  if (row == rows.end())
    WarnUndeclared(instance, key);
  else
    code = row->second.error_code;
  if (m_lineCount == 0 || !ErrorCodes() || !Sources())
    return;
  DVL::SetConstant(ErrorCodes(), m_lineCount, 1, code);
  DVL::SetConstant(Sources(), m_lineCount, 1, key.Instrument());
}

// Puts the codes of the hats that belong to key on top of the base codes. A hat without a
// parameter row is reported and passed over, so its lines keep the codes they had.
void CTobrekkSpecErrorVector::SetHatCodes(CQtParamInstance& instance, const QClavis& key) {
  const auto& limits = instance.LimSValue();
  const auto& rows = instance.IpParamAndStore();
  // The two bounds enclose the rows of one mode, kHatInstrument and one channel: for channel 2 the
  // walk starts at the first row not below (mode, kHatInstrument, 2, -1, -1, -1) and stops before
  // channel 3. This relies on the table ordering its keys by mode, instrument and channel first.
  const auto first = limits.lower_bound(QClavis(key.Mode(), kHatInstrument, key.Channel(), -1, -1, -1));
  const auto last = limits.lower_bound(QClavis(key.Mode(), kHatInstrument, key.Channel() + 1, -1, -1, -1));
  CTobrekkSpecRange range(instance);
  for (auto r = first; r != last; ++r) {
    const auto [kind, definition] = Tobrekk::SpectralHatMatches(instance, r->first, key);
    if (kind != Tobrekk::match || !definition || !IsSpectralHatLimit(instance, (*definition)->second, r))
      continue;
    QClavis hat = r->first;
    // The parameter row is looked up under the unchanged key. Once Location is replaced below, the
    // find would search for a different key.
    const auto row = rows.find(hat);
    if (row == rows.end()) {
      WarnUndeclared(instance, hat);
      continue;
    }
    if ((*definition)->second.base_order_ref != -1)
      hat.Location((*definition)->second.base_order_ref);
    range.ApplyECOnSpectralErcVector(key, hat, ErrorCodes(), Sources(), m_lineCount, m_lineSpacing,
                                     row->second.error_code);
  }
}

void CTobrekkSpecErrorVector::Refresh(CQtParamInstance& instance, const QClavis& key) {
  Detach();
  SetErrorCodes(instance, key);
  SetHatCodes(instance, key);
}

// ------------------------------------------------------------------- the table

CTobrekkSpecErrorVectorTable::CTobrekkSpecErrorVectorTable(CQtParamInstance* instance, CTobrekkValueStore* values,
                                                           CResultShop* results, CTobrekkLearnStore* learned)
    : m_instance(instance), m_values(values), m_results(results), m_learned(learned),
      m_table(L"TobrekkSpecErrorVector") {}

CTobrekkSpecErrorVector& CTobrekkSpecErrorVectorTable::SpecErrorVector(const CMeasuringResultLimitCurve& curve,
                                                                       const QClavis& key) {
  // Rows are kept under the base mode, so virtual modes with the same base mode share one vector.
  QClavis base = key;
  base.Mode(m_instance->VirtMode2BaseMode(key.Mode()));
  const auto n = static_cast<std::uint32_t>(curve.begin() ? SampleCount(curve) : 0);
  const float w = curve.description().X(0).Delta();

  auto row = m_table.find(base);
  // The buffers have a fixed size, so they can be reused only for the same line count. If just the
  // spacing differs, the codes are laid out again, because the spacing decides which lines a hat
  // covers.
  if (row != m_table.end() && row->second.LineCount() == n) {
    // NaN compares unequal, so an unknown spacing is rebuilt too.
    if (!(row->second.LineSpacing() == w)) {
      row->second.LineSpacing(w);
      row->second.Refresh(*m_instance, base);
    }
    return row->second;
  }
  CTobrekkSpecErrorVector fresh(n, w);
  fresh.Detach();
  fresh.SetErrorCodes(*m_instance, base);
  fresh.SetHatCodes(*m_instance, base);
  // A row with another line count is replaced in place, so a reference returned earlier for this
  // base key sees the new content.
  if (row != m_table.end()) {
    row->second = fresh;
    return row->second;
  }
  return m_table.insert_or_assign(base, fresh).first->second;
}

// Finds the largest excess for each limit of a curve and stores it as a margin. Only for an
// exceeded limit does EvaluateSpectralErrors then search out the single peaks; the sum of its
// counts is returned.
int CTobrekkSpecErrorVectorTable::EvaluateSigCurveLimits() {
  const auto& limits = m_instance->LimCValue();
  int errors = 0;
  for (auto& [key, item] : m_values->FinalCurveStore().ToValidateMap()) {
    if (item.tag == 0)
      continue;
    // Done before the comparison, so that the delete can't take away errors found in this pass.
    if (m_results->MeasurementRepetitionClearsErrors())
      m_results->DeleteErrorEntry(key);
    CMeasuringResultLimitCurve& curve = item.entry->second;
    const auto row = limits.find(m_instance->BaseModeClavis(key));
    for (std::size_t i = 0; i < curve.Limit().size(); ++i) {
      auto& limit = curve.Limit()[i];
      if (limit.Type() == QVLimitBase::no_direction)
        continue;
      if (row == limits.end() || row->second.eval_on != QVLimitBase::eval_limit)
        continue;
      const float* a = nullptr;
      const float* b = nullptr;
      Oriented(curve.begin(), limit.Curve().begin(), limit.Type(), a, b);
      // Curve and limit may differ in length, so only the lines both have are compared. A missing
      // buffer gives n = 0.
      const std::uint64_t n = a && b ? std::min(SampleCount(curve), SampleCount(limit.Curve())) : 0;
      std::uint64_t line = 0;
      const float d = DVL::MaxDifference(a, b, n, &line);
      limit.DistanceSet() = true;
      limit.DistanceIndex() = line;
      // The distance is the negated excess: a sample of 5 over an upper limit of 3 gives d = 2 and
      // a distance of -2, while a sample of 2 gives +1.
      limit.Distance() = -d;
      // An excess of exactly 0 still counts as within the limit. The first exceeded limit ends the
      // loop, so later limits of this curve get no distance and add no errors in this pass.
      if (d > 0.0f) {
        errors += EvaluateSpectralErrors(curve, key, i);
        break;
      }
    }
  }
  return errors;
}

// Files one error per local maximum of the excess and returns their number. Code and instrument
// are taken from the error vector at the peak's line, so a peak under a hat can carry another
// source than the curve itself.
int CTobrekkSpecErrorVectorTable::EvaluateSpectralErrors(CMeasuringResultLimitCurve& curve, const QClavis& key,
                                                         std::size_t item) {
  if (item >= curve.Limit().size())
    return 0;
  const CTobrekkSpecErrorVector& v = SpecErrorVector(curve, key);
  const auto& limit = curve.Limit()[item];
  if (limit.Type() == QVLimitBase::no_direction)
    return 0;
  const float* samples = curve.begin();
  const float* limits = limit.Curve().begin();
  const float* a = nullptr;
  const float* b = nullptr;
  Oriented(samples, limits, limit.Type(), a, b);
  std::uint64_t n = a && b ? std::min(SampleCount(curve), SampleCount(limit.Curve())) : 0;
  // The code and source buffers hold LineCount() entries; clipping n keeps the reads below inside
  // them.
  n = std::min<std::uint64_t>(n, v.LineCount());

  const CDescriptionInterface& d = curve.description();
  const float dx = d.X(0).Delta();
  const CMeasuringUnit xUnit(d.X(0).Unit());
  const float* average = nullptr;
  const auto& learnedCurves = m_learned->LearnedSigCurveMap();
  const auto learned = learnedCurves.find(key);
  // The average is read by line index, so it is used only with the curve's sample count and step.
  // Otherwise the sample itself is passed as the average.
  if (learned != learnedCurves.end() && learned->second.Count() >= 1 &&
      learned->second.Average().size() == SampleCount(curve) && learned->second.Average().delta() == dx)
    average = learned->second.Average().data();

  int errors = 0;
  std::uint64_t start = 0, next = 0, line = 0;
  // Each call searches from start and sets next, where the following search goes on; without that
  // step the same peak would come up again. The test of line keeps a position outside the compared
  // range from being used as an index.
  while (DVL::LocalMaxDifferencePosition(a, b, n, start, next, line)) {
    if (line < n) {
      QClavis errorKey = key;
      errorKey.Instrument(v.Sources()[line]);
      m_results->AddErrorEntry(errorKey, v.ErrorCodes()[line], d.Y(0).Unit(), samples[line], limits[line],
                               average ? average[line] : samples[line], xUnit, dx * static_cast<float>(line),
                               kSpectrumXPosition);
      ++errors;
    }
    start = next;
  }
  return errors;
}
