// The distillate: the lookups that every load derives from the store's
// tables (the trigger of each instrument parameter, the spectral intervals,
// the channel inheritance, the rotor information, the virtual modes and the
// track polygons), kept in one object that the distillery owns.
#pragma once

#include "pellarin/store/ChannelInfo.h"
#include "pellarin/store/GrexInfo.h"
#include "pellarin/store/ModeInfo.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/RotorInfo.h"
#include "pellarin/store/SpecIntervalStore.h"
#include "pellarin/store/StoreLookup.h"

#include <map>

class PELLARIN_API CQtDistillate {
public:
  using trigger_map_t = std::map<int, int>;

  explicit CQtDistillate(CQtParamDistillery& distillery);
  ~CQtDistillate();
  CQtDistillate(const CQtDistillate&) = delete;
  CQtDistillate& operator=(const CQtDistillate&) = delete;

  // Rebuilds every lookup; false when the virtual modes cannot be encoded.
  bool Build();
  // The channel table, then the spectral intervals.
  void Dump(int level) const;
  // The trigger of the instrument parameter, -1 when it has none.
  int TriggerId(int instrumentParam) const;
  // Refills "<TAutoModeParamOrder>" and "<TAutoModeParam>" from the
  // auto-mode parameters of the mode information; false when it cannot.
  bool RefillAutoModeTables();

  // The naming rules of the mode information.
  const CQtParamDistillery::AutoModeNaming& Naming() const;
  void SetNaming(const CQtParamDistillery::AutoModeNaming& naming);

  const trigger_map_t& Triggers() const { return m_triggers; }
  const CQtSpecIntervalStore& SpecIntervals() const { return m_specIntervals; }
  const CQtChannelInfo& ChannelInfo() const { return m_channelInfo; }
  const CQtStoreLookup& Lookup() const { return m_lookup; }
  const CQtRotorInfo& RotorInfo() const { return m_rotorInfo; }
  const CQtModeInfo& ModeInfo() const { return m_modeInfo; }
  CQtModeInfo& ModeInfo() { return m_modeInfo; }
  const CGrexInfo& GrexInfo() const { return m_grexInfo; }

private:
  void BuildTriggers();
  // The trigger field of the parameter's row in its instrument's table, -1
  // without a row; false for an instrument that has no trigger field.
  bool InstrumentTrigger(int instrument, int parameter, int& trigger) const;

  CQtParamDistillery* m_distillery;
  trigger_map_t m_triggers;
  CQtParamInstance m_instance;
  CQtSpecIntervalStore m_specIntervals;
  CQtChannelInfo m_channelInfo;
  CQtStoreLookup m_lookup;
  CQtRotorInfo m_rotorInfo;
  CQtModeInfo m_modeInfo;
  CGrexInfo m_grexInfo;
};
