// The display data of the track stores: a curve track as an array of curves
// over the trigger positions (and one of its curves as a vector), a scalar
// track as a polygon or a grid, and the extreme point of a scalar track.
#include "tobrekk/stores/TrackStores.h"

#include <algorithm>

#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace trackdisplay {

// Instrument name and channel name, without separator.
CString KeyName(const CQtParamInstance& instance, const QClavis& key) {
  const wchar_t* instrument = instance.InstrumentName(key.Instrument());
  const wchar_t* channel = instance.ChannelName(key.Channel());
  return CString(instrument ? instrument : L"") + CString(channel ? channel : L"");
}

void SetKey(CVisDataItem& item, const QClavis& key) { item.SetClavis6Data(key.idx); }

// Samples from x 0 with the curve's own step, in the curve's units.
void CopyCurve(const CSignalieee32& curve, const float* samples, std::uint64_t n, CVisDataVector& vector) {
  const CDescriptionInterface& d = curve.description();
  vector.CopyCurve(samples, n, 0.0f, d.X(0).Delta());
  vector.XUnit() = CMeasuringUnit(d.X(0).Unit());
  vector.YUnit() = CMeasuringUnit(d.Y(0).Unit());
}

void CopyCurve(const CSignalieee32& curve, CVisDataVector& vector) {
  CopyCurve(curve, curve.begin(), curve.memory().size(), vector);
}

float Position(const CTriggerStore::CInterval& interval, std::int64_t cell, int dimension) {
  float position = 0.0f;
  CTriggerStore::position(interval, cell, static_cast<unsigned>(dimension), position);
  return position;
}

float Quantity(const CMeasuringResultLimitScalar& point, int selector) {
  return selector == 0 ? point.Value() : point.StdLimit();
}

// The vectors of a track's points, in cell order, at their positions.
template <class Points>
int FillArray(const Points& points, const CTriggerStore::CInterval& interval, int dimension,
              const CMeasuringUnit& positionUnit, CVisDataArray& array, CVisDataArray* limits) {
  array.YUnit() = positionUnit;
  if (limits)
    limits->YUnit() = positionUnit;
  const std::uint64_t n = points.size();
  bool limitsPrepared = false;
  std::uint64_t i = 0;
  for (const auto& [cell, point] : points) {
    const float position = Position(interval, cell, dimension);
    CVisDataVector vector;
    CopyCurve(point, vector);
    if (i == 0)
      array.Prepare(vector, n);
    array.SetVector(i, vector, position);
    if (limits && !point.Limit().empty()) {
      const CSignalieee32& limit = point.Limit().front().Curve();
      // As many samples as the curve has, but never more than the limit holds.
      CVisDataVector limitVector;
      CopyCurve(point, limit.begin(), std::min(point.memory().size(), limit.memory().size()), limitVector);
      if (point.memory().size() && point.Limit().front().Type() != QVLimitBase::no_direction) {
        if (!limitsPrepared)
          limitsPrepared = limits->Prepare(limitVector, n);
        limits->SetVector(i, limitVector, position);
      }
    }
    ++i;
  }
  return static_cast<int>(n);
}

void Complete(const CQtParamInstance& instance, const QClavis& key, CVisDataArray& array, CVisDataArray* limits) {
  const CString name = KeyName(instance, key);
  array.ArrayCompleted();
  array.SetName(name);
  SetKey(array, key);
  if (limits) {
    limits->ArrayCompleted();
    limits->SetName(name);
    limits->AppendToName(L"-lim");
    SetKey(*limits, key);
  }
}

}  // namespace trackdisplay

// ---- the curve store

// The arrays of a track or a history entry: nothing without an interval or without units.
int CTobrekkTrackCurveStore::CurveArray(const QClavis& key, const track_t::points_t& points, CVisDataArray& array,
                                        CVisDataArray* limits) const {
  CTriggerStore::CInterval interval;
  const int d = GetTrackInterval(key, interval);
  if (d < 0)
    return 0;
  CMeasuringUnit position;
  CMeasuringUnit value;
  if (!GetTrackUnits(key, position, value, 1))
    return 0;
  const int n = trackdisplay::FillArray(points, interval, d, position, array, limits);
  trackdisplay::Complete(m_instance, key, array, limits);
  return n;
}

int CTobrekkTrackCurveStore::GenerateCurveArray(const QClavis& key, CVisDataArray& array,
                                                CVisDataArray* limits) const {
  array.Reset();
  if (limits)
    limits->Reset();
  const QIdx1& trackKey = KeyOfPalvorn(key);
  if (trackKey.idx[0] == -1)
    return 0;
  const auto track = ValueMap().find(trackKey);
  if (track == ValueMap().end())
    return 0;
  return CurveArray(key, track->second.Points(), array, limits);
}

// A current track must exist too: its value unit is asked.
int CTobrekkTrackCurveStore::GenerateCurveArrayHistory(const QClavis& key, int index, CVisDataArray& array) const {
  array.Reset();
  const auto entry = AncientValue(KeyOfPalvorn(key), index);
  if (entry == ValueMapSectionHistory().end() || entry->second.Points().empty())
    return 0;
  return CurveArray(key, entry->second.Points(), array, nullptr);
}

bool CTobrekkTrackCurveStore::GetCurve(const QClavis& key, std::int64_t cell, CVisDataVector& curve,
                                       float& position) const {
  const QIdx1& trackKey = KeyOfPalvorn(key);
  if (trackKey.idx[0] == -1)
    return false;
  const auto track = ValueMap().find(trackKey);
  if (track == ValueMap().end())
    return false;
  CTriggerStore::CInterval interval;
  const int d = GetTrackInterval(key, interval);
  position = d >= 0 ? trackdisplay::Position(interval, cell, d) : 0.0f;
  const auto point = track->second.Points().find(cell);
  if (point == track->second.Points().end())
    return false;
  trackdisplay::CopyCurve(point->second, curve);
  return true;
}

// ---- the scalar store

bool CTobrekkTrackScalarStore::SetTrackPolygonUnits(const QClavis& key, CVisDataItem& item) const {
  CMeasuringUnit position;
  CMeasuringUnit value;
  const bool found = GetTrackUnits(key, position, value, 1);
  item.XUnit() = position;
  item.YUnit() = value;
  return found;
}

int CTobrekkTrackScalarStore::GeneratePolygonData(const QClavis& key, int selector, CVisDataPolygon& polygon) const {
  trackdisplay::SetKey(polygon, key);
  polygon.StartPolygon(64);
  const auto track = ValueMap().find(KeyOfPalvorn(key));
  if (track == ValueMap().end())
    return 0;
  CTriggerStore::CInterval interval;
  const int d = GetTrackInterval(key, interval);
  if (d < 0)
    return -1;
  if (selector < 0 || selector > 2)
    return 0;
  for (const auto& [cell, point] : track->second.Points())
    polygon.AddPoint(trackdisplay::Position(interval, cell, d), trackdisplay::Quantity(point, selector));
  polygon.PolygonCompleted(1);
  SetTrackPolygonUnits(key, polygon);
  return static_cast<int>(track->second.Points().size());
}

int CTobrekkTrackScalarStore::GeneratePolygonHistory(const QClavis& key, int index, CVisDataPolygon& polygon) const {
  polygon.StartPolygon(64);
  CTriggerStore::CInterval interval;
  const int d = GetTrackInterval(key, interval);
  if (d < 0)
    return 0;
  const auto entry = AncientValue(KeyOfPalvorn(key), index);
  if (entry == ValueMapSectionHistory().end())
    return 0;
  for (const auto& [cell, point] : entry->second.Points())
    polygon.AddPoint(trackdisplay::Position(interval, cell, d), point.Value());
  polygon.PolygonCompleted(1);
  SetTrackPolygonUnits(key, polygon);
  return static_cast<int>(entry->second.Points().size());
}

// A grid over the varying dimension (or the lowest one) and the next one;
// a trigger of one dimension gives a grid of one row.
int CTobrekkTrackScalarStore::GenerateArrayData(const QClavis& key, int selector, CVisDataGrid& grid) const {
  const auto track = ValueMap().find(KeyOfPalvorn(key));
  if (track == ValueMap().end())
    return 0;
  const CTriggerStore triggers(m_instance);
  const int mode = key.Mode();
  const int trigger = TriggerOf(key);
  std::bitset<CTriggerStore::dimensions_d> dims;
  if (!triggers.dimensions(mode, trigger, dims))
    return 0;
  const auto lowest = [&dims](int other) {
    for (int n = 0; n < static_cast<int>(dims.size()); ++n)
      if (dims.test(n) && n != other)
        return n;
    return -1;
  };
  int c = triggers.dimension(mode, trigger);
  if (c < 0)
    c = lowest(-1);
  int e = lowest(c);
  CTriggerStore::CInterval first;
  if (c < 0 || !triggers.field(mode, trigger, static_cast<unsigned>(c), first))
    return 0;
  CTriggerStore::CInterval second;
  if (e < 0 || !triggers.field(mode, trigger, static_cast<unsigned>(e), second)) {
    e = -1;
    second.set(0.0f, 1.0f, 1.0f);
  }
  grid.SetXRange(first.start(), first.stop());
  grid.SetYRange(second.start(), second.stop());
  grid.Prepare(first.len(), second.len());
  trackdisplay::SetKey(grid, key);
  if (selector < 0 || selector > 2)
    return 0;
  int set = 0;
  for (const auto& [cell, point] : track->second.Points()) {
    const int i = CTriggerStore::Field(cell, static_cast<unsigned>(c));
    const int j = e > 0 ? CTriggerStore::Field(cell, static_cast<unsigned>(e)) : 0;
    // A negative index lies outside the grid, as does one beyond its lengths.
    if (i >= 0 && j >= 0 &&
        grid.SetValueAtIdx(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j),
                           trackdisplay::Quantity(point, selector)))
      ++set;
  }
  grid.GridCompleted();
  CMeasuringUnit position;
  CMeasuringUnit value;
  if (GetTrackUnits(key, position, value, c + 1)) {
    grid.XUnit() = position;
    grid.ZUnit() = value;
  }
  CMeasuringUnit position2;
  if (e >= 0 && GetTrackUnits(key, position2, value, e + 1))
    grid.YUnit() = position2;
  return set;
}

// Selector 0 the largest value (the first of equal ones); 1 and 2 the point
// closest to its upper or lower standard limit, for keys limited that way.
bool CTobrekkTrackScalarStore::FindMaximum(const QClavis& key, int selector, float& value, float* position,
                                           CMeasuringResultLimitScalar* point) const {
  const auto track = ValueMap().find(KeyOfPalvorn(key));
  if (track == ValueMap().end() || track->second.Points().empty())
    return false;
  const auto& points = track->second.Points();
  auto best = points.end();
  if (selector == 0) {
    best = points.begin();
    for (auto p = std::next(best); p != points.end(); ++p)
      if (p->second.Value() > best->second.Value())
        best = p;
    value = best->second.Value();
  } else if (selector == 1 || selector == 2) {
    const auto type = selector == 1 ? QVLimitBase::upper_limit : QVLimitBase::lower_limit;
    const auto& rows = m_instance.LimCValue();
    const auto row = rows.find(key);
    if (row == rows.end() || row->second.limit_type != type)
      return false;
    const auto margin = [selector](const CMeasuringResultLimitScalar& p) {
      return selector == 1 ? p.StdLimit() - p.Value() : p.Value() - p.StdLimit();
    };
    best = std::find_if(points.begin(), points.end(),
                        [](const auto& p) { return p.second.StdLimitType() != QVLimitBase::no_direction; });
    if (best == points.end())
      return false;
    float smallest = margin(best->second);
    for (auto p = std::next(best); p != points.end(); ++p) {
      if (p->second.StdLimitType() == type && margin(p->second) < smallest) {
        best = p;
        smallest = margin(p->second);
      }
    }
    value = smallest;
  } else {
    return false;
  }
  if (position) {
    CTriggerStore::CInterval interval;
    const int d = GetTrackInterval(key, interval);
    if (d < 0)
      return false;
    *position = trackdisplay::Position(interval, best->first, d);
  }
  if (point)
    *point = best->second;
  return true;
}
