// The facade's questions that the distillate answers from what the load
// derived: channel inheritance, track polygons and spectral intervals.
#include "pellarin/store/Distillate.h"
#include "pellarin/store/ParamInstance.h"

// Forwards each question to the part of the distillate that holds the answer. The three channel
// queries first turn a virtual mode into its base mode, so a virtual mode gets the channel data of
// its base.
int CQtParamInstance::BaseChannel(int mode, int channel) const {
  return m_distillery->Distillate().ChannelInfo().BaseChannel(VirtMode2BaseMode(mode), channel);
}

int CQtParamInstance::ChannelFlags(int mode, int channel) const {
  return m_distillery->Distillate().ChannelInfo().ChannelFlags(VirtMode2BaseMode(mode), channel);
}

int CQtParamInstance::ParentChannel(int mode, int channel) const {
  return m_distillery->Distillate().ChannelInfo().ParentChannel(VirtMode2BaseMode(mode), channel);
}

// The reference leads into the distillate and copies nothing; keep it no longer than the loaded
// data.
const CQtParamInstance::track_polygon_map_t& CQtParamInstance::IpTrackPolygon() const {
  return m_distillery->Distillate().GrexInfo().TrackPolygons();
}

const CQtParamInstance::polygon_value_map_t& CQtParamInstance::IpPolygonValues() const {
  return m_distillery->Distillate().GrexInfo().PolygonValues();
}

// No map end is handed out, so walk from first to second of the pair.
CQtParamInstance::spec_interval_range_t CQtParamInstance::SpecIntervalRange(unsigned definition) const {
  return m_distillery->Distillate().SpecIntervals().IntervalRange(definition);
}

const wchar_t* CQtParamInstance::SpecIntervalDefinition(unsigned definition) const {
  return m_distillery->Distillate().SpecIntervals().DefinitionText(definition);
}
