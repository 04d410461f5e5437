// The rotor information: the order sources that run on each rotor, under the
// rotor's own speed source or under its speed reference, in two derived
// tables keyed (physical mode, speed source, rotor, running number), and the
// single-value rotor lookups of base order, gear diameter and speed
// information. The modes given here are base modes.
#pragma once

#include "pellarin/store/ChannelInfo.h"
#include "pellarin/store/StoreLookup.h"

#include <utility>

class PELLARIN_API CQtRotorInfo {
public:
  using table_t = CQParamTypedTable<CUniqueTreeMap<QIdx4, QVRefIdx>>;
  using range_t = std::pair<table_t::const_iterator, table_t::const_iterator>;

  CQtRotorInfo(const CQtParamStore& store, const CQtStoreLookup* lookup, const CQtChannelInfo::table_t* baseChannels);

  // Empties both tables and fills them again.
  void Build();
  void Clear();
  void BuildRotor2OrderSourcesLookup();

  // Of the rotor's physical gear; 0 without a row.
  float BaseOrder(int mode, int rotor) const;
  float GearDiameter(int mode, int rotor) const;
  // The application signal of the rotor's speed source; -1 without one.
  int SpeedInfoOfRotor(int mode, int rotor, bool withReference) const;
  int SpeedInfoOfSource(int speedSource) const;
  // The order sources of the rotor (a synchronous channel) or of every rotor
  // of its speed source (a mixed one) under the speed source, from the
  // reference table or the sources table; empty for any other channel.
  range_t OrderSourceRange(int mode, int channel, int rotor, bool references) const;

  const table_t& OrderSources() const { return m_rotor2OrderSources; }
  const table_t& OrderReferences() const { return m_rotor2OrderReferences; }

private:
  const CQtParamStore* m_store;
  const CQtStoreLookup* m_lookup;
  const CQtChannelInfo::table_t* m_baseChannels;
  table_t m_rotor2OrderSources;
  table_t m_rotor2OrderReferences;
};
