// The limit step of final curves (spectra): a learned curve gives mean plus
// or minus the learned band per sample, widened sideways into a chimney and
// held between the bound polygons; an unlearned one gets the fixed polygon.
// The limits of the spectrum's spectral single values are then laid on as
// hats.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "hovrandi/VectorKernels.h"
#include "pellarin/store/GrexInfo.h"
#include "tobrekk/engine/LimitShop.h"
#include "tobrekk/engine/SpecRange.h"

namespace {

constexpr int kSpectralSingleValue = 1001;
// Largest reach of the chimney in samples to either side. Each sample of reach costs one pass over
// the curve, so this also bounds the work at 100 passes.
constexpr long kChimneyCap = 50;

// The samples of the curve's first limit item that its X length claims and
// its buffer holds; 0 without limit item.
std::uint32_t LimitSamples(CMeasuringResultLimitCurve& curve, float*& samples) {
  // Cleared first, so that a caller testing the pointer sees null after an early return.
  samples = nullptr;
  if (curve.Limit().empty())
    return 0;
  CSignalieee32& limit = curve.Limit().front().Curve();
  samples = limit.begin();
  if (!samples)
    return 0;
  // The smaller count keeps later loops inside the buffer: a description of 1000 samples over a
  // buffer of 800 gives 800.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(curve.description().X(0).Len(), SampleCount(limit)));
}

}  // namespace

// Limit and band rows are looked up by the base mode, the learned curve and the chimney widths by
// the full key. A failing curve is noted and the loop goes on, so the others still get their
// limits.
void CTobrekkLimitShop::GenerateSigCurveLimits() {
  const auto& limits = m_instance.LimCValue();
  const auto& bands = m_instance.IpParamAndStore();
  auto& learnedCurves = m_learned.LearnedSigCurveMap();
  bool failed = false;
  for (auto& [key, item] : m_values.FinalCurveStore().ToValidateMap()) {
    const QClavis base = m_instance.BaseModeClavis(key);
    const auto limit = limits.find(base);
    // Without a limit row no limit is wanted, which is no failure; a limit row without a band row
    // is one.
    if (limit == limits.end())
      continue;
    const auto band = bands.find(base);
    if (band == bands.end()) {
      Report(L"CTobrekkLimitShop::GenerateSigCurveLimits(): not parametrized for %s\n", base);
      failed = true;
      continue;
    }
    CMeasuringResultLimitCurve& curve = item.entry->second;
    auto learned = learnedCurves.find(key);
    if (learned == learnedCurves.end()) {
      // Count 0, learn times now, zeros of the stored curve's shape.
      learned = learnedCurves.try_emplace(key).first;
      learned->second.Average() = TobrekkSigCurve(nullptr, curve.description());
      learned->second.SqAverage() = TobrekkSigCurve(nullptr, curve.description());
    }
    if (!SigCurveLimit(key, curve, learned->second, limit->second, band->second, limit->second.limit_type,
                       m_learned.ChimneyWidth(key))) {
      Report(L"CTobrekkLimitShop::GenerateSigCurveLimits(): error calculating limits for %s\n", base);
      failed = true;
    }
  }
  if (failed)
    PrWin::Output(L"CTobrekkLimitShop::GenerateSigCurveLimits(): Some limits couldn't be generated. Please find "
                  L"details in the output window.\n",
                  PrWin::Detail, PrWin::Warning);
}

// The steps work in place on the first limit item, each on the result of the one before: learned
// band or polygon, chimney, bounds, hats. False means that no limit was calculated, though the
// item may already exist and carry the type.
bool CTobrekkLimitShop::SigCurveLimit(const QClavis& key, CMeasuringResultLimitCurve& curve,
                                      const TobrekkLearnCurve& learned, const QVLimCValue& limit,
                                      const QVIpParamAndStore& band, QVLimitBase::limit_type_t type,
                                      chimney_width_t widths) const {
  if (curve.Limit().empty())
    curve.Limit().emplace_back(curve.description());
  curve.Limit().front().Type() = type;
  // A learned curve of another shape never gives a learned limit.
  const bool sameShape = curve.description().X(0).Len() == learned.Average().dlen() &&
                         curve.description().X(0).Delta() == learned.Average().delta();
  const int d = sameShape ? static_cast<int>(learned.Count()) : -1;
  const auto [count, known] = m_learned.NrOfBaseLearn(key);
  if (!known) {
    Report(L"CTobrekkLimitShop::SigCurveLimit(): no valid learn procedure for %s (try [Ip Learn Param Check] in "
           L"WunekForms)\n",
           key);
    return false;
  }
  if (type != QVLimitBase::lower_limit && type != QVLimitBase::upper_limit) {
    Report(L"CTobrekkLimitShop::SigCurveLimit(): invalid limit type for %s\n", key);
    return false;
  }
  // If 5 is required, a learn count of 4 still gets the polygon and 5 gets the learned band. Count
  // 0 gets the polygon even if 0 is required, because there is no mean yet.
  if (d != 0 && d >= static_cast<int>(count)) {
    SigCurveLearnedLimit(key, curve, learned, band, type);
    // Maximum for an upper limit and minimum for a lower one, so widening can only loosen the
    // limit.
    SigChimney(curve, widths,
               type == QVLimitBase::upper_limit ? static_cast<combine_t>(&DVL::MaximizeVectors)
                                                : static_cast<combine_t>(&DVL::MinimizeVectors));
    // The bounds follow the chimney, which could otherwise carry the curve past them again. The
    // minimum polygon comes last and wins where the two cross: a limit of 8 with maximum 5 and
    // minimum 6 becomes 5, then 6.
    SigPolygonLimit(key, curve, limit.max_bound_idx, &DVL::MinimizeVectorAndPolygon);
    SigPolygonLimit(key, curve, limit.min_bound_idx, &DVL::MaximizeVectorAndPolygon);
  } else {
    SigPolygonLimit(key, curve, type == QVLimitBase::upper_limit ? limit.max_bound_idx : limit.min_bound_idx,
                    &DVL::SetVectorToPolygon);
  }
  // Laid on last, so the hats are neither widened by the chimney nor cut by the bound polygons.
  SigFixedCurveLimit(key, curve, limit.eval_on);
  return true;
}

void CTobrekkLimitShop::SigCurveLearnedLimit(const QClavis& key, CMeasuringResultLimitCurve& curve,
                                             const TobrekkLearnCurve& learned, const QVIpParamAndStore& band,
                                             QVLimitBase::limit_type_t type) const {
  if (type != QVLimitBase::lower_limit && type != QVLimitBase::upper_limit) {
    Report(L"CTobrekkLimitShop::SigCurveLearnedLimit(): invalid limit type for %s\n", key);
    return;
  }
  // The sign puts the band on the limit's side: mean 10 and band 2 give 12 for an upper limit and
  // 8 for a lower one.
  const float s = type == QVLimitBase::upper_limit ? 1.0f : -1.0f;
  const float c = GetCorrFactor(learned.Count(), key);
  const float* mean = learned.Average().data();
  const float* square = learned.SqAverage().data();
  float* limit = nullptr;
  std::uint32_t n = LimitSamples(curve, limit);
  if (!mean || !square || !limit)
    return;
  // Only the samples every buffer holds.
  n = std::min({n, learned.Average().size(), learned.SqAverage().size()});
  for (std::uint32_t i = 0; i < n; ++i)
    limit[i] = LearnedBand(mean[i], square[i], c, band) * s + mean[i];
}

void CTobrekkLimitShop::SigChimney(CMeasuringResultLimitCurve& curve, chimney_width_t widths,
                                   combine_t combine) const {
  float* limit = nullptr;
  const std::uint32_t n = LimitSamples(curve, limit);
  const float dx = curve.description().X(0).Delta();
  // lrintf of an infinite or undefined quotient is undefined.
  if (n < 2 || !(dx != 0.0f) || !std::isfinite(dx))
    return;
  // Turns a width in x units into a whole number of samples: width 1.2 at a delta of 0.5 is 2.4,
  // so 2. The comparison with the cap comes before lrintf, so a huge quotient is never converted.
  const auto samples = [&](float width) {
    const float q = width / dx;
    if (!std::isfinite(q) || q < 0.5f)
      return 0L;
    // Staying below n keeps the length n - i in the passes below at 1 or more.
    const long cap = std::min<long>(kChimneyCap, static_cast<long>(n) - 1);
    return q >= static_cast<float>(cap) ? cap : std::lrintf(q);
  };
  const long a = samples(widths.first);   // towards lower x
  const long e = samples(widths.second);  // towards higher x
  if (a == 0 && e == 0)
    return;
  // The passes read the unchanged limit and write to the copy. Done in place, a widened peak would
  // feed the next pass and spread further than the width.
  float* buffer = Scratch(n);
  if (!buffer)
    return;
  std::memcpy(buffer, limit, n * sizeof(float));
  // Shifting the source down by i spreads a peak towards lower x, the second loop towards higher
  // x. With a reach of 1 on both sides, an upper limit 0 0 9 0 0 becomes 0 9 9 9 0.
  for (long i = 1; i <= a; ++i)
    combine(buffer, limit + i, n - i);
  for (long i = 1; i <= e; ++i)
    combine(buffer + i, limit, n - i);
  std::memcpy(limit, buffer, n * sizeof(float));
}

void CTobrekkLimitShop::SigPolygonLimit(const QClavis& key, CMeasuringResultLimitCurve& curve, int polygon,
                                        apply_polygon_t apply) const {
  float* limit = nullptr;
  const std::uint32_t n = LimitSamples(curve, limit);
  if (n == 0)
    return;
  const auto& values = m_instance.IpPolygonValues();
  // The keys are pairs of polygon and point number, so these two bounds enclose the points of one
  // polygon in rising point order.
  const auto first = values.lower_bound({polygon, INT_MIN});
  const auto last = values.lower_bound({polygon, INT_MAX});
  if (first == last || first->first.first != polygon)
    return;

  // Factor on the polygon's x values. It stays 1 unless the polygon names an order source; then
  // the points move with that source's frequency ratio.
  float r = 1.0f;
  const auto& properties = m_instance.IpPolygonProperty();
  const auto property = properties.find(QIdx1(polygon));
  if (property != properties.end() && property->second.order_source != -1)
    r = static_cast<float>(std::fabs(
        m_instance.FrequencyRatioToGeneratingRotor(key.Mode(), key.Location(), property->second.order_source)));

  const float dx = curve.description().X(0).Delta();
  const auto index = [&](float x) {
    // Adding 0.5 rounds to the nearest sample: x 2 with ratio 3 and delta 0.5 gives 12.5, so index
    // 12. The range is tested before the cast, because converting a float that doesn't fit the
    // integer is undefined.
    const float j = r * x / dx + 0.5f;
    if (!(j > 0.0f))
      return 0;  // negative, or no x delta to map by
    if (j >= static_cast<float>(n - 1))
      return static_cast<std::int32_t>(n - 1);
    return static_cast<std::int32_t>(j);
  };
  // Starting at index 0 with the first point's y holds the polygon level in front of its first
  // point; the call after the loop does the same behind the last one.
  std::int32_t previousIndex = 0;
  float previousY = first->second.y;
  for (auto p = first; p != last; ++p) {
    const std::int32_t j = index(p->second.x);
    apply(limit, previousIndex, j, previousY, p->second.y);
    previousIndex = j;
    previousY = p->second.y;
  }
  apply(limit, previousIndex, static_cast<std::int32_t>(n - 1), previousY, previousY);
}

void CTobrekkLimitShop::SigFixedCurveLimit(const QClavis& key, CMeasuringResultLimitCurve& curve,
                                           QVLimitBase::eval_mode_t mode) const {
  const QClavis base = m_instance.BaseModeClavis(key);
  const auto& rows = m_instance.LimSValue();
  // The two bounds differ only in the channel, so the scan stays within the single values of this
  // base mode and channel.
  const auto first = rows.lower_bound(QClavis(base.Mode(), kSpectralSingleValue, key.Channel(), 0, 0, -1));
  const auto last = rows.lower_bound(QClavis(base.Mode(), kSpectralSingleValue, key.Channel() + 1, 0, 0, -1));
  if (first == last)
    return;
  CTobrekkSpecRange range(m_instance);
  for (auto row = first; row != last; ++row) {
    if (row->second.eval_on != mode)
      continue;
    const auto [kind, definition] = Tobrekk::SpectralHatMatches(m_instance, row->first, key);
    if (kind != Tobrekk::match || !definition ||
        !Tobrekk::SpectralHatLimitApplies(m_instance, (*definition)->second, row))
      continue;
    float value = 0.0f;
    // A row that yields no limit value puts up no hat; the remaining rows are still tried.
    if (!RetrieveSValueLimit(row, value, key.Mode()))
      continue;
    // A copy, because the location may be replaced by the definition's reference order while the
    // table row must keep its key.
    QClavis hat = row->first;
    if ((*definition)->second.base_order_ref != -1)
      hat.Location((*definition)->second.base_order_ref);
    range.ApplyHatOnSpectralLimit(key, hat, curve, value);
  }
}
