// The limit of one key on demand, for displays and the archive modules: the
// limit generated for the current evaluation while the value store holds the
// key, else one computed from the learn store by the rules of the limit
// steps on temporary values.
#include "hovrandi/VectorKernels.h"
#include "tobrekk/engine/LimitShop.h"
#include "tobrekk/engine/SpecRange.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace {

// The limit samples of the curve's first limit item into the vector, from x
// 0 with the curve's step, in the curve's units.
void CopyLimit(const CMeasuringResultLimitCurve& curve, CVisDataVector& vector) {
  // front() needs a non-empty limit list. RetrieveCurveLimit tests for that with a stored curve
  // and adds the item itself to a computed one.
  const CSignalieee32& limit = curve.Limit().front().Curve();
  const CDescriptionInterface& d = curve.description();
  // The shorter of axis and limit decides the length: 1000 axis points with 800 limit samples give
  // 800 values.
  vector.CopyCurve(limit.begin(), std::min<std::uint64_t>(d.X(0).Len(), SampleCount(limit)), 0.0f, d.X(0).Delta());
  vector.XUnit() = CMeasuringUnit(d.X(0).Unit());
  vector.YUnit() = CMeasuringUnit(d.Y(0).Unit());
}

float PositionOf(const CTriggerStore::CInterval& interval, std::int64_t key, int dim) {
  // Starting at 0 gives a defined result even if position() sets nothing, as its return value
  // isn't tested.
  float value = 0.0f;
  CTriggerStore::position(interval, key, static_cast<unsigned>(dim), value);
  return value;
}

template <class Points>
void FillArrays(const Points& points, const CTriggerStore::CInterval& interval, int dim,
                QVLimitBase::limit_type_t type, CVisDataArray& upper, CVisDataArray& lower) {
  // The direction picks the one array to fill. With any other type both arrays stay untouched.
  CVisDataArray* target = type == QVLimitBase::lower_limit ? &lower
                          : type == QVLimitBase::upper_limit ? &upper
                                                             : nullptr;
  if (!target)
    return;
  // The index counts every point, also those without a limit, so slots stay in step with the
  // cells. If the second of three points has no limit, slots 0 and 2 are written and slot 1 is
  // left as it was.
  std::uint64_t i = 0;
  for (const auto& [cell, curve] : points) {
    if (!curve.Limit().empty()) {
      const CSignalieee32& limit = curve.Limit().front().Curve();
      const std::uint64_t n = std::min<std::uint64_t>(curve.description().X(0).Len(), SampleCount(limit));
      if (limit.begin())
        target->SetVector(i, limit.begin(), n, PositionOf(interval, cell, dim));
    }
    ++i;
  }
}

template <class Points>
void FillPolygons(const Points& points, const CTriggerStore::CInterval& interval, int dim,
                  QVLimitBase::limit_type_t type, CVisDataPolygon& upper, CVisDataPolygon& lower) {
  CVisDataPolygon* target = type == QVLimitBase::lower_limit ? &lower
                            : type == QVLimitBase::upper_limit ? &upper
                                                               : nullptr;
  if (target)
    for (const auto& [cell, point] : points)
      target->AddPoint(PositionOf(interval, cell, dim), point.StdLimit());
  // Both polygons are completed, including the one that got no points, because
  // RetrieveSvTrackLimit starts both.
  upper.PolygonCompleted(0);
  lower.PolygonCompleted(0);
}

}  // namespace

// A false result leaves limit unchanged.
bool CTobrekkLimitShop::RetrieveSValueLimit(Tobrekk::scalar_limit_row_t row, float& limit, int mode) const {
  // Two forms of the key are in use: stored and learned values are found with the requested mode
  // put in, the band row under the unchanged row key.
  QClavis key = row->first;
  key.Mode(mode);
  const auto& stored = m_values.SingleValueMap();
  const auto value = stored.find(key);
  if (value != stored.end()) {
    // A stored value without a direction ends the search here; the learned data isn't consulted.
    if (value->second.StdLimitType() == QVLimitBase::no_direction)
      return false;
    limit = value->second.StdLimit();
    return true;
  }
  const auto& learnedValues = m_learned.LearnedSingleValue();
  const auto learned = learnedValues.find(key);
  if (learned == learnedValues.end())
    return false;
  const auto& bands = m_instance.IpParamAndStore();
  const auto band = bands.find(row->first);
  if (band == bands.end())
    return false;
  const auto [count, known] = m_learned.NrOfBaseLearn(key);
  CMeasuringResultLimitScalar computed;
  // Works on a temporary, so no stored value changes. An unknown learn count goes in as -1, which
  // IsLearned accepts from the first learned value on.
  SValueLimits(key, computed, learned->second, row->second, band->second, known ? static_cast<int>(count) : -1);
  limit = computed.StdLimit();
  return true;
}

// The stored curve decides if there is one: when it has no usable limit the answer is false,
// without a fallback to the learned curve. The vector is written only on the way to a true result.
bool CTobrekkLimitShop::RetrieveCurveLimit(const QClavis& key, CVisDataVector& vector) const {
  const auto& stored = m_values.SigCurveLimitMap();
  const auto curve = stored.find(key);
  if (curve != stored.end()) {
    if (curve->second.Limit().empty() || curve->second.Limit().front().Type() == QVLimitBase::no_direction ||
        !curve->second.Limit().front().Curve().begin())
      return false;
    CopyLimit(curve->second, vector);
    return true;
  }
  const auto& learnedCurves = m_learned.LearnedSigCurveMap();
  const auto learned = learnedCurves.find(key);
  if (learned == learnedCurves.end())
    return false;
  // Stored and learned curves are found under the key itself, the parameter rows under its base
  // mode form.
  const QClavis base = m_instance.BaseModeClavis(key);
  const auto& limits = m_instance.LimCValue();
  const auto limit = limits.find(base);
  if (limit == limits.end() || learned->second.Average().size() == 0)
    return false;
  const auto& bands = m_instance.IpParamAndStore();
  const auto band = bands.find(base);
  if (band == bands.end())
    return false;
  // A step of 0 would put every limit sample at x 0.
  if (learned->second.Average().delta() == 0.0f)
    return false;

  // The learned average plays the part of the measured curve, which gives the limit its length and
  // step. The list is cleared and gets exactly one item, since CopyLimit reads the first.
  CMeasuringResultLimitCurve computed(learned->second.Average());
  computed.clavis() = key.idx;
  computed.Limit().clear();
  computed.Limit().emplace_back(computed.description());
  computed.Limit().front().Type() = limit->second.limit_type;
  if (!SigCurveLimit(key, computed, learned->second, limit->second, band->second, limit->second.limit_type,
                     m_learned.ChimneyWidth(key)))
    return false;
  CopyLimit(computed, vector);
  return true;
}

// Returns the direction that was filled, so the caller knows which array to read. Stored and
// learned tracks are both found by the id from KeyOfPalvorn, where -1 means there is none for this
// key.
QVLimitBase::limit_type_t CTobrekkLimitShop::RetrieveCurveTrackLimit(const QClavis& key, CVisDataArray& upper,
                                                                     CVisDataArray& lower) const {
  const auto& areas = m_instance.LimArea();
  const auto area = areas.find(key);
  if (area == areas.end())
    return QVLimitBase::no_direction;
  const CTobrekkTrackCurveStore& store = m_values.TrackCurveStore();
  const int id = store.KeyOfPalvorn(key).idx[0];
  if (id == -1)
    return QVLimitBase::no_direction;
  const QVLimitBase::limit_type_t type = area->second.limit_type;
  CTriggerStore::CInterval interval;
  // The interval is taken from the value store for both sources, so stored and learned cells turn
  // into positions in the same way. A negative dimension means that no position can be given.
  const int dim = store.GetTrackInterval(key, interval);
  if (dim < 0)
    return QVLimitBase::no_direction;

  const auto track = store.ValueMap().find(QIdx1(id));
  // Points of the current evaluation come first. A track that is present but empty falls through
  // to the learned one.
  if (track != store.ValueMap().end() && !track->second.Points().empty()) {
    FillArrays(track->second.Points(), interval, dim, type, upper, lower);
    return type;
  }
  TobrekkLearnCurveTrackTable& learned = m_learned.LearnedCurveTrack();
  curve_points_t points;
  const auto entry = learned.find(QIdx1(id));
  if (entry != learned.end())
    for (const auto& [cell, curve] : entry->second) {
      // Each learned cell becomes a temporary curve made from its average. It needs a limit item
      // with the direction set before the limits are generated, and FillArrays passes over a curve
      // without one.
      CMeasuringResultLimitCurve& point = points.try_emplace(cell, curve.Average()).first->second;
      if (point.Limit().empty())
        point.Limit().emplace_back(point.description());
      point.Limit().front().Type() = type;
    }
  // The temporary points are handed over by reference, and FillArrays then reads the limits from
  // them; the value store isn't touched.
  GenerateCurveTrackLimitOfPalvorn(learned, m_instance.IpParamAndStore(), areas, key, id, points);
  FillArrays(points, interval, dim, type, upper, lower);
  return type;
}

// Follows the same path as the curve tracks, with one number per cell instead of a curve, so the
// result is a polygon of limit over position.
QVLimitBase::limit_type_t CTobrekkLimitShop::RetrieveSvTrackLimit(const QClavis& key, CVisDataPolygon& upper,
                                                                  CVisDataPolygon& lower, bool current) const {
  // Both are started before the first lookup that can fail, as the direction isn't known yet.
  upper.StartPolygon(64);
  lower.StartPolygon(64);
  const auto& limits = m_instance.LimCValue();
  const auto limit = limits.find(key);
  if (limit == limits.end())
    return QVLimitBase::no_direction;
  const CTobrekkTrackScalarStore& store = m_values.TrackScalarStore();
  const int id = store.KeyOfPalvorn(key).idx[0];
  if (id == -1)
    return QVLimitBase::no_direction;
  const QVLimitBase::limit_type_t type = limit->second.limit_type;
  CTriggerStore::CInterval interval;
  const int dim = store.GetTrackInterval(key, interval);
  if (dim < 0)
    return QVLimitBase::no_direction;

  // Even with current set, a missing or empty stored track leads on to the learned one.
  if (current) {
    const auto track = store.ValueMap().find(QIdx1(id));
    if (track != store.ValueMap().end() && !track->second.Points().empty()) {
      FillPolygons(track->second.Points(), interval, dim, type, upper, lower);
      return type;
    }
  }
  TobrekkLearnTrackTable& learned = m_learned.LearnedScalarTrack();
  scalar_points_t points;
  const auto entry = learned.find(QIdx1(id));
  if (entry != learned.end())
    for (const auto& [cell, value] : entry->second) {
      // The learned mean takes the place of the measured value. The direction is set before the
      // limits are generated from these points.
      CMeasuringResultLimitScalar& point = points.try_emplace(cell, value.Mean()).first->second;
      point.StdLimitType() = type;
    }
  GenerateValueTrackLimitOfPalvorn(learned, key, id, points);
  FillPolygons(points, interval, dim, type, upper, lower);
  return type;
}
