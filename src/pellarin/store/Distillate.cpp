/*
 * Rebuilds the lookups derived from the distillery's tables in one fixed order and answers trigger
 * queries from them. Build ends with the trigger map, made in two passes: the first picks a table
 * by instrument id and reads the parameter's trigger there, the second lets curve-track trends
 * copy the trigger of their source from the map as it stands. TriggerId reads only that map, so it
 * finds nothing before Build has run.
 */
#include "pellarin/store/Distillate.h"

namespace distillate {

// The trigger of the parameter's row in the table, -1 without one.
template <class Table>
int RowTrigger(const Table& table, int parameter) {
  const auto row = table.find(QIdx1(parameter));
  if (row == table.end())
    return -1;
  // Some record types offer trigger as a method, others as a plain field; the choice is made at
  // compile time.
  if constexpr (requires { row->second.trigger(); })
    return row->second.trigger();
  else
    return row->second.trigger;
}

// The same in one table of a per-instrument map.
template <class Map>
int EntryTrigger(const Map& map, int instrument, int parameter) {
  const auto table = map.find(QIdx1(instrument));
  return table != map.end() ? RowTrigger(table->second, parameter) : -1;
}

}  // namespace distillate

// Members are built in the order the class declares them. The rotor information receives the
// addresses of m_lookup and of the channel table, so both must stay declared before it.
CQtDistillate::CQtDistillate(CQtParamDistillery& distillery)
    : m_distillery(&distillery),
      m_instance(&distillery),
      m_specIntervals(distillery),
      m_channelInfo(distillery, m_instance),
      m_lookup(distillery),
      m_rotorInfo(distillery, &m_lookup, &m_channelInfo.BaseChannels()),
      m_modeInfo(distillery),
      m_grexInfo(distillery) {}

CQtDistillate::~CQtDistillate() = default;

// The parts before the mode information report their own faults and do not
// stop the build; the channel table comes before the rotor information,
// which reads it.
bool CQtDistillate::Build() {
  // BuildTriggers adds with emplace, which never overwrites, so entries of an earlier load would
  // survive without this.
  m_triggers.clear();
  m_grexInfo.Init();
  m_channelInfo.Build();
  m_specIntervals.Build();
  m_rotorInfo.Build();
  const bool encoded = m_modeInfo.Init();
  BuildTriggers();
  return encoded;
}

void CQtDistillate::Dump(int level) const {
  m_channelInfo.Dump(level);
  m_specIntervals.Dump(level);
}

int CQtDistillate::TriggerId(int instrumentParam) const {
  const auto entry = m_triggers.find(instrumentParam);
  return entry != m_triggers.end() ? entry->second : -1;
}

bool CQtDistillate::RefillAutoModeTables() { return m_modeInfo.RefillAutoModeTables(); }

const CQtParamDistillery::AutoModeNaming& CQtDistillate::Naming() const { return m_modeInfo.Naming(); }

void CQtDistillate::SetNaming(const CQtParamDistillery::AutoModeNaming& naming) { m_modeInfo.SetNaming(naming); }

// Both passes keep the first entry of a parameter. Curve-track trends come
// second: they take the trigger of their source parameter.
void CQtDistillate::BuildTriggers() {
  const CQtParamDistillery& store = *m_distillery;
  auto known = [&store](int instrument) { return store.m_TInstrument.IsValidId(instrument); };
  for (const auto& [key, row] : store.m_TInstrumentParam) {
    // An instrument with a trigger table but no row for the parameter still yields an entry of -1;
    // an instrument without such a table yields none in this pass.
    int trigger = -1;
    if (known(row.instrument) && InstrumentTrigger(row.instrument, key.idx[0], trigger))
      m_triggers.emplace(key.idx[0], trigger);
  }
  constexpr int curve_track_trend = 13202;
  for (const auto& [parameter, entry] : store.InstrumentParams()) {
    if (entry.instrument != curve_track_trend || !known(entry.instrument))
      continue;
    const auto trend = store.m_TIpCurveTrackTrend.find(QIdx1(parameter));
    // The source is sought in the map filled so far, so a source that is itself a trend counts
    // only if it was handled earlier.
    const int trigger = trend != store.m_TIpCurveTrackTrend.end() ? TriggerId(trend->second.src_instrument_param) : -1;
    m_triggers.emplace(parameter, trigger);
  }
}

// True means that the instrument has a trigger table, even if the parameter has no row there and
// trigger becomes -1; on false trigger is left untouched. Grouped instruments go through a map of
// tables: parameter 7 of 2003 is sought in the table for 2003 inside m_IpCalcTrack.
bool CQtDistillate::InstrumentTrigger(int instrument, int parameter, int& trigger) const {
  using distillate::EntryTrigger;
  using distillate::RowTrigger;
  const CQtParamDistillery& s = *m_distillery;
  switch (instrument) {
  case 1001:
  case 2001:
  case 2007:
    trigger = EntryTrigger(s.m_IpSvOfSpec, instrument, parameter);
    return true;
  case 1002:
  case 1003:
  case 1004:
  case 1005:
    trigger = EntryTrigger(s.m_IpTimeCalcVal, instrument, parameter);
    return true;
  case 1050:
  case 1051:
  case 2600:
  case 2900:
  case 3500:
  case 5000:
  case 5001:
  case 21000:
    trigger = EntryTrigger(s.m_IpSimpleTrack, instrument, parameter);
    return true;
  case 1700:
    trigger = RowTrigger(s.m_TIpSgArea, parameter);
    return true;
  case 2002:
  case 2003:
  case 2004:
  case 2005:
  case 2006:
    trigger = EntryTrigger(s.m_IpCalcTrack, instrument, parameter);
    return true;
  case 2008:
    trigger = RowTrigger(s.m_TIpHoelderTrack, parameter);
    return true;
  case 2012:
    trigger = RowTrigger(s.m_TIpVarAreaTrack, parameter);
    return true;
  case 2070:
    trigger = RowTrigger(s.m_TIpSgAreaTrack, parameter);
    return true;
  case 2500:
    trigger = RowTrigger(s.m_TIpSpectrum, parameter);
    return true;
  case 2700:
    trigger = RowTrigger(s.m_TIpSgSection, parameter);
    return true;
  case 3700:
    trigger = RowTrigger(s.m_TIpModSpectrogram, parameter);
    return true;
  case 11000:
    trigger = RowTrigger(s.m_TIpTrackTransform, parameter);
    return true;
  case 11201:
    trigger = EntryTrigger(s.m_IpSvBinOp, instrument, parameter);
    return true;
  case 20000:
    trigger = RowTrigger(s.m_TIpCvValue, parameter);
    return true;
  default:
    // 10201 and 13202 among them.
    return false;
  }
}
