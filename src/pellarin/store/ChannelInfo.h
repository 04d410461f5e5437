// The channel information: for every mode and channel the base channel at
// the top of the channel's inheritance chain and the channel-property flags
// collected along it, kept in the derived table "<PiBaseChannelId>".
#pragma once

#include "pellarin/store/ParamStore.h"

#include <vector>

class CQtParamInstance;

class PELLARIN_API CQtChannelInfo {
public:
  using table_t = CQParamTypedTable<CUniqueTreeMap<QIdx2, QVRefFlag>>;

  CQtChannelInfo(const CQtParamStore& store, const CQtParamInstance& instance);

  // Resolves every (mode, channel) pair of the loaded tables once.
  void Build();
  // The channel's parent in the mode, else its parent in every mode; -1 at
  // the top of the chain.
  int ParentChannel(int mode, int channel) const;
  // The top of the chain; ORs the property flags met into flags.
  int ResolveBaseChannel(int mode, int channel, unsigned& flags) const;
  // From the table; 0 for a pair without entry.
  int BaseChannel(int mode, int channel) const;
  int ChannelFlags(int mode, int channel) const;
  void Dump(int level) const;

  const table_t& BaseChannels() const { return m_baseChannels; }

private:
  // The chain's channels go into chain, which a build reuses.
  int Resolve(int mode, int channel, unsigned& flags, std::vector<int>& chain) const;

  const CQtParamStore* m_store;
  const CQtParamInstance* m_instance;
  table_t m_baseChannels;
};
