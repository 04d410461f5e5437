// The limit steps of scalar tracks and curve tracks: every point gets its
// own limit, learned per point or taken from the measured value (scalar) or
// the area row (curve); scalar tracks are then bounded by polygons over the
// trigger axis.
#include <algorithm>
#include <climits>
#include <cmath>

#include "hovrandi/VectorKernels.h"
#include "pellarin/store/GrexInfo.h"
#include "tobrekk/engine/LimitShop.h"
#include "tobrekk/engine/SpecRange.h"

namespace {

const wchar_t kValueTrackStep[] = L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): ";

// The cell of x in dimension dim alone, clamped to the grid.
std::int64_t CellOf(const CTriggerStore::CInterval& interval, unsigned dim, float x) {
  // Starts at zero, so the cell indices of the other dimensions are zero in the result.
  __int64 key = 0;
  CTriggerStore::cell(interval, dim, x, key, true);
  return key;
}

// The next cell up in dimension dim; the top cell stays.
std::int64_t CellAbove(std::int64_t key, unsigned dim) {
  // Each dimension has 16 bits of the key. In dimension 1, key 0x00020005 becomes 0x00030005;
  // stepping on from 0xffff would carry into the next dimension, hence the test.
  const unsigned shift = 16u * dim;
  if (((static_cast<std::uint64_t>(key) >> shift) & 0xffffu) == 0xffffu)
    return key;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(key) + (std::uint64_t{1} << shift));
}

float PositionOf(const CTriggerStore::CInterval& interval, std::int64_t key, unsigned dim) {
  float value = 0.0f;
  CTriggerStore::position(interval, key, dim, value);
  return value;
}

}  // namespace

// ---------------------------------------------------------------- scalar tracks

void CTobrekkLimitShop::GenerateValueTrackLimits() {
  CTobrekkTrackScalarStore& store = m_values.TrackScalarStore();
  TobrekkLearnTrackTable& learned = m_learned.LearnedScalarTrack();
  bool ok = true;
  for (auto& [trackKey, item] : store.ToValidateMap()) {
    if (item.tag == 0 || !item.track)
      continue;
    const QClavis& key = store.PalvornOfKey(trackKey);
    // The call stands left of the && so that it runs for this track even after an earlier one has
    // failed. The first index of the track key is the id under which the learned values are kept.
    ok = GenerateValueTrackLimitOfPalvorn(learned, key, trackKey.idx[0], item.track->Points()) && ok;
  }
  if (!ok)
    PrWin::Output(L"CTobrekkLimitShop::GenerateValueTrackLimits(): Some limits couldn't be generated. Please find "
                  L"details in the output window.\n",
                  PrWin::Detail, PrWin::Warning);
}

// Works in two stages on the same points: ValueTrackLimits gives each point a limit from its mean
// or measured value, then two polygon passes bound or replace it. Returns true if there is no
// limit row, since nothing is to be done then.
bool CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(TobrekkLearnTrackTable& learned, const QClavis& key, int id,
                                                         scalar_points_t& points) const {
  const QClavis base = m_instance.BaseModeClavis(key);
  const auto& limits = m_instance.LimCValue();
  const auto limit = limits.find(base);
  if (limit == limits.end())
    return true;
  const auto& bands = m_instance.IpParamAndStore();
  const auto band = bands.find(base);
  if (band == bands.end()) {
    Report(L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): not parametrized for '%s'\n", base);
    return false;
  }

  CTriggerStore::CInterval interval;
  // Fills the interval and returns the dimension the track runs along. A negative result ends the
  // work here, with -2 choosing the message about missing parameters.
  const int dim = m_values.TrackScalarStore().GetTrackInterval(base, interval);
  if (dim < 0) {
    const wchar_t* trigger = m_instance.TriggerName(m_instance.TriggerId(base.Parameter()));
    CString message(kValueTrackStep);
    message += dim == -2 ? L"No parameters found for trigger '" : L"No definite dimension tracked by trigger '";
    message += trigger ? trigger : L"";
    message += dim == -2 ? L"' and quantity '" : L"' for quantity '";
    message += KeyText(base);
    message += L"'\n";
    PrWin::Output(message, PrWin::Detail, PrWin::Plain);
    return false;
  }

  bool result = true;
  unsigned baseLearn = static_cast<unsigned>(-1);  // as unsigned: no point counts as learned
  const auto [count, known] = m_learned.NrOfBaseLearn(base);
  if (known) {
    baseLearn = count;
  } else {
    // Reported as a failure, yet the work goes on: with the highest unsigned value as the required
    // count, the points take the outer polygon as their limit.
    Report(L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): No learn procedure found for '%s'\n", base);
    result = false;
  }

  const QVLimCValue& row = limit->second;
  // Must run before the polygon passes, which read and tighten the limits set here.
  ValueTrackLimits(points, base, id, learned, row.limit_type, band->second);
  const auto d = static_cast<unsigned>(dim);
  bool r1 = false, r2 = false;
  // The outer bound goes last and so has the final word: the minimum polygon for a lower limit,
  // the maximum polygon for an upper one. An upper limit of 7 with minimum 9 and maximum 8 becomes
  // 9, then 8.
  if (row.limit_type == QVLimitBase::lower_limit) {
    r1 = ApplyPolygon2Limit(points, learned, id, row.max_bound_idx, d, interval, upper_bound_of_lower_limit,
                            baseLearn);
    r2 = ApplyPolygon2Limit(points, learned, id, row.min_bound_idx, d, interval, lower_bound_of_lower_limit,
                            baseLearn);
  } else if (row.limit_type == QVLimitBase::upper_limit) {
    r1 = ApplyPolygon2Limit(points, learned, id, row.min_bound_idx, d, interval, lower_bound_of_upper_limit,
                            baseLearn);
    r2 = ApplyPolygon2Limit(points, learned, id, row.max_bound_idx, d, interval, upper_bound_of_upper_limit,
                            baseLearn);
  } else {
    CString message(kValueTrackStep);
    message += L"Invalid limit state for '";
    message += KeyText(key);
    message += L"'\n";
    PrWin::Output(message, PrWin::Detail, PrWin::Warning);
  }
  // A polygon without points counts as overlapping, so leaving one out is no error. The limits
  // already written stay in the points even when false is returned.
  if (!r1 || !r2) {
    Report(L"CTobrekkLimitShop::GenerateValueTrackLimitOfPalvorn(): Polygon doesn't overlap with trigger interval "
           L"for '%s'\n",
           key);
    return false;
  }
  return result;
}

void CTobrekkLimitShop::ValueTrackLimits(scalar_points_t& points, const QClavis& key, int id,
                                         TobrekkLearnTrackTable& learned, QVLimitBase::limit_type_t type,
                                         const QVIpParamAndStore& band) const {
  // Creates the track, and in the loop the cells, that have no learned values yet; such entries
  // have nothing learned and the limit starts from the measured value.
  auto& track = learned.try_emplace(QIdx1(id)).first->second;
  for (auto& [cell, point] : points) {
    const TobrekkLearnSValue& entry = track.try_emplace(cell).first->second;
    const std::uint32_t n = entry.Count();
    const float m = entry.Mean();
    // Variance as mean of squares minus square of the mean, corrected for the number of values
    // before the root is taken. Rounding can push it slightly below zero for nearly equal values,
    // so the next line takes the root of positive values only.
    const float spread = (entry.SquareMean() - m * m) * GetCorrFactor(n, key);
    const float sigma = spread > 0.0f ? std::sqrt(spread) : 0.0f;
    // A point counts as learned as soon as it has one value.
    const float v = n != 0 ? m : point.Value();
    // Percentage of the value, scaled deviation and fixed offset add up. Value 10 with 10 percent,
    // deviation 0.5 with factor 2 and offset 0.3 give 1 + 1 + 0.3 = 2.3, so the limit is 12.3 or
    // 7.7.
    const float b = v * 0.01f * band.limit_mean_percent + sigma * band.limit_std_factor + band.limit_offset;
    point.SetStdLimit(type == QVLimitBase::lower_limit ? v - b : v + b);
    point.StdLimitType() = type;
    point.Average() = m;
  }
}

// Interpolates the polygon at the position of each point it covers and applies it as the kind
// says. Points outside its x range keep their limit. The result tells whether polygon and interval
// overlap, not whether a point was changed.
bool CTobrekkLimitShop::ApplyPolygon2Limit(scalar_points_t& points, const TobrekkLearnTrackTable& learned, int id,
                                           int polygon, unsigned dim, const CTriggerStore::CInterval& interval,
                                           ePolyLimit kind, unsigned baseLearn) const {
  const auto& values = m_instance.IpPolygonValues();
  const auto first = values.lower_bound({polygon, INT_MIN});
  const auto last = values.lower_bound({polygon, INT_MAX});
  if (first == last || first->first.first != polygon)
    return true;
  const bool overlap = first->second.x < interval.stop();

  const auto track = learned.find(QIdx1(id));
  // Stricter than ValueTrackLimits, where one value is enough: here the count must reach the
  // required number. The separate test for 0 keeps an empty entry unlearned even if nothing is
  // required.
  const auto isLearned = [&](std::int64_t cell) {
    if (track == learned.end())
      return false;
    const auto entry = track->second.find(cell);
    return entry != track->second.end() && entry->second.Count() != 0 && entry->second.Count() >= baseLearn;
  };

  // Walks over pairs of neighbouring points, so a polygon of a single point changes no limit.
  auto previous = first;
  for (auto next = std::next(first); next != last; previous = next, ++next) {
    const float x0 = previous->second.x, v0 = previous->second.y;
    const float x1 = next->second.x, v1 = next->second.y;
    if (!(x1 != x0))
      continue;  // a vertical segment covers no cell
    // A segment covers the cells from i0 up to but not including i1, so a cell holding a shared
    // corner is handled by one segment only.
    std::int64_t i0 = CellOf(interval, dim, x0);
    std::int64_t i1 = CellOf(interval, dim, x1);
    // Here the cell holding a corner goes to the segment that ends there. With corners in cells 3
    // and 7 a raising interval covers 3 to 6, this one 4 to 7. A corner at or below the start
    // isn't moved, or the lowest cell would be left out.
    if (!interval.raising()) {
      if (x0 > interval.start())
        i0 = CellAbove(i0, dim);
      if (x1 > interval.start())
        i1 = CellAbove(i1, dim);
    }
    // From (0, 2) to (10, 4) the slope is 0.2, so a cell at position 5 gets 0.2 * 5 + 2 = 3.
    const float slope = (v1 - v0) / (x1 - x0);
    for (auto p = points.lower_bound(i0); p != points.end() && p->first < i1; ++p) {
      const float w = (PositionOf(interval, p->first, dim) - x0) * slope + v0;
      CMeasuringResultLimitScalar& point = p->second;
      const bool learnedPoint = isLearned(p->first);
      // The outer bounds, upper of upper and lower of lower, also give an unlearned point its
      // limit: with the polygon at 5, a learned upper limit of 7 is cut to 5 and an unlearned
      // point gets 5 whatever it had. The two inner bounds touch learned points only.
      switch (kind) {
        case upper_bound_of_upper_limit:
          point.SetStdLimit(learnedPoint ? std::min(point.StdLimit(), w) : w);
          break;
        case lower_bound_of_upper_limit:
          if (learnedPoint)
            point.SetStdLimit(std::max(point.StdLimit(), w));
          break;
        case upper_bound_of_lower_limit:
          if (learnedPoint)
            point.SetStdLimit(std::min(point.StdLimit(), w));
          break;
        case lower_bound_of_lower_limit:
          point.SetStdLimit(learnedPoint ? std::max(point.StdLimit(), w) : w);
          break;
      }
    }
  }
  // The polygon must begin before the interval's stop and end after its start. The range isn't
  // empty at this point, so there is a last point to look at.
  return overlap && std::prev(last)->second.x > interval.start();
}

// ----------------------------------------------------------------- curve tracks

void CTobrekkLimitShop::GenerateCurveTrackLimits() {
  CTobrekkTrackCurveStore& store = m_values.TrackCurveStore();
  TobrekkLearnCurveTrackTable& learned = m_learned.LearnedCurveTrack();
  bool ok = true;
  for (auto& [trackKey, item] : store.ToValidateMap()) {
    if (item.tag == 0 || !item.track)
      continue;
    const QClavis& key = store.PalvornOfKey(trackKey);
    // As with the scalar tracks, the call comes before the && so that one failed track doesn't
    // keep the next from being handled.
    ok = GenerateCurveTrackLimitOfPalvorn(learned, m_instance.IpParamAndStore(), m_instance.LimArea(), key,
                                          trackKey.idx[0], item.track->Points()) &&
         ok;
  }
  if (!ok)
    PrWin::Output(L"CTobrekkLimitShop::GenerateCurveTrackLimits(): Some limits couldn't be generated. Please find "
                  L"details in the output window.\n",
                  PrWin::Detail, PrWin::Warning);
}

bool CTobrekkLimitShop::GenerateCurveTrackLimitOfPalvorn(TobrekkLearnCurveTrackTable& learned,
                                                         const band_table_t& bands, const area_table_t& areas,
                                                         const QClavis& key, int id, curve_points_t& points) const {
  const QClavis base = m_instance.BaseModeClavis(key);
  const auto area = areas.find(base);
  // A track without an area row has no limits to generate, so this counts as success.
  if (area == areas.end())
    return true;
  const auto band = bands.find(base);
  if (band == bands.end()) {
    Report(L"CTobrekkLimitShop::GenerateCurveTrackLimitOfPalvorn(): not parametrized for '%s'\n", base);
    return false;
  }
  CTriggerStore::CInterval interval;
  // Only the sign matters here: the interval itself isn't used further, since the limits of curve
  // tracks don't depend on the trigger position.
  if (m_values.TrackCurveStore().GetTrackInterval(base, interval) < 0) {
    const wchar_t* trigger = m_instance.TriggerName(m_instance.TriggerId(base.Parameter()));
    CString message(L"CTobrekkLimitShop::GenerateCurveTrackLimitOfPalvorn(): No parameters found for trigger '");
    message += trigger ? trigger : L"";
    message += L"' and quantity with '";
    message += KeyText(base);
    message += L"'\n";
    PrWin::Output(message, PrWin::Detail, PrWin::Plain);
    return false;
  }
  bool result = true;
  // Marks the track as failed but doesn't stop it: CurveTrackLimits then gives its curves the
  // fixed bound of the area row.
  if (!m_learned.NrOfBaseLearn(base).second) {
    CString message(L"CTobrekkLimitShop::GenerateCurveTrackLimitOfPalvorn(): No learn procedure found for clavis '");
    message += KeyText(base);
    message += L"'\n";
    PrWin::Output(message, PrWin::Detail, PrWin::Plain);
    result = false;
  }
  CurveTrackLimits(learned, band->second, base, id, points, area->second);
  return result;
}

void CTobrekkLimitShop::CurveTrackLimits(TobrekkLearnCurveTrackTable& learned, const QVIpParamAndStore& band,
                                         const QClavis& key, int id, curve_points_t& points,
                                         const QVLimArea& area) const {
  const auto [count, known] = m_learned.NrOfBaseLearn(key);
  // Without a learn procedure the required count is out of reach, so the learned branch isn't
  // taken.
  const int baseLearn = known ? static_cast<int>(count) : INT_MAX;
  const QVLimitBase::limit_type_t type = area.limit_type;
  if (type != QVLimitBase::lower_limit && type != QVLimitBase::upper_limit) {
    Report(L"CTobrekkLimitShop::CurveTrackLimits(): invalid limit type for %s\n", key);
    return;
  }
  const combine_t combine = type == QVLimitBase::upper_limit ? static_cast<combine_t>(&DVL::MaximizeVectors)
                                                             : static_cast<combine_t>(&DVL::MinimizeVectors);
  // One constant for the whole curve, taken from the side the limit type names.
  const float fixed = type == QVLimitBase::upper_limit ? area.max_bound : area.min_bound;
  const chimney_width_t widths = m_learned.ChimneyWidth(key);
  auto& track = learned.try_emplace(QIdx1(id)).first->second;
  for (auto& [cell, curve] : points) {
    TobrekkLearnCurve& entry = track.try_emplace(cell).first->second;
    if (curve.Limit().empty())
      curve.Limit().emplace_back(curve.description());
    curve.Limit().front().Type() = type;
    const std::uint32_t length = curve.description().X(0).Len();
    const float delta = curve.description().X(0).Delta();
    int d = static_cast<int>(entry.Count());
    // A learned curve of another length or delta can't be compared sample by sample, so its count
    // is put below any requirement. An empty one is no mismatch; it gets its shape further down.
    if (entry.Average().size() != 0 && (entry.Average().dlen() != length || entry.Average().delta() != delta))
      d = -1;
    if (d != 0 && d >= baseLearn) {
      // The chimney widens what the learned limit has just written, so the order matters. No bound
      // polygons follow for curve tracks.
      SigCurveLearnedLimit(key, curve, entry, band, type);
      SigChimney(curve, widths, combine);
      continue;
    }
    CSignalieee32& limit = curve.Limit().front().Curve();
    // Limited to the samples that the description claims and the buffer holds; without a buffer
    // nothing is written.
    if (float* samples = limit.begin())
      DVL::SetConstant(samples, std::min<std::uint64_t>(length, SampleCount(limit)), 1, fixed);
    // Only an empty entry is given a shape; one learned with another shape keeps its data.
    if (entry.Average().size() == 0) {
      // The learn step that follows finds a learned curve of the point's shape.
      entry.Average() = TobrekkSigCurve(nullptr, curve.description());
      entry.SqAverage() = TobrekkSigCurve(nullptr, curve.description());
    }
  }
}
