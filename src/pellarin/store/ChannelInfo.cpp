#include "pellarin/store/ChannelInfo.h"

#include "pellarin/store/ParamInstance.h"

#include <algorithm>
#include <iterator>
#include <vector>

CQtChannelInfo::CQtChannelInfo(const CQtParamStore& store, const CQtParamInstance& instance)
    : m_store(&store), m_instance(&instance), m_baseChannels(L"<PiBaseChannelId>") {}

// The pairs come in key order (modes, then channels, each ascending), so each
// goes in at the end; the nodes of the last build are taken again, so a
// rebuild of the same tables asks the pool for nothing.
void CQtChannelInfo::Build() {
  CUniqueTreeMap<QIdx2, QVRefFlag> last;
  last.swap(m_baseChannels);
  std::vector<int> chain;
  for (const auto& mode : m_instance->Mode()) {
    for (const auto& channel : m_instance->Channel()) {
      QVRefFlag entry;
      unsigned flags = 0;
      entry.ref = Resolve(mode.first.idx[0], channel.first.idx[0], flags, chain);
      entry.flag = static_cast<int>(flags);
      const QIdx2 key(mode.first.idx[0], channel.first.idx[0]);
      if (!m_baseChannels.empty() && !(std::prev(m_baseChannels.end())->first < key)) {
        m_baseChannels.insert_or_assign(key, entry);
      } else if (last.empty()) {
        m_baseChannels.emplace_hint(m_baseChannels.end(), key, entry);
      } else {
        auto node = last.extract(last.begin());
        node.key() = key;
        node.mapped() = entry;
        m_baseChannels.insert(m_baseChannels.end(), std::move(node));
      }
    }
  }
}

int CQtChannelInfo::ParentChannel(int mode, int channel) const {
  const auto& inheritance = m_store->m_TChannelInheritance;
  auto row = inheritance.find(QIdx2(channel, mode));
  if (row == inheritance.end())
    row = inheritance.find(QIdx2(channel, -1));
  return row != inheritance.end() ? row->second.ref : -1;
}

// A chain that comes back to a channel already on it is a data error: it
// stops there, and the channels met so far give the answer.
int CQtChannelInfo::ResolveBaseChannel(int mode, int channel, unsigned& flags) const {
  std::vector<int> chain;
  return Resolve(mode, channel, flags, chain);
}

int CQtChannelInfo::Resolve(int mode, int channel, unsigned& flags, std::vector<int>& chain) const {
  chain.clear();
  int top = channel;
  for (int c = channel; c != -1; c = ParentChannel(mode, c)) {
    if (std::find(chain.begin(), chain.end(), c) != chain.end())
      break;
    const auto property = m_store->m_TChannelProperty.find(QIdx1(c));
    if (property != m_store->m_TChannelProperty.end())
      flags |= property->second.resampling_type;
    chain.push_back(c);
    top = c;
  }
  return top;
}

int CQtChannelInfo::BaseChannel(int mode, int channel) const {
  const auto entry = m_baseChannels.find(QIdx2(mode, channel));
  return entry != m_baseChannels.end() ? entry->second.ref : 0;
}

int CQtChannelInfo::ChannelFlags(int mode, int channel) const {
  const auto entry = m_baseChannels.find(QIdx2(mode, channel));
  return entry != m_baseChannels.end() ? entry->second.flag : 0;
}

void CQtChannelInfo::Dump(int level) const { m_baseChannels.Dump(static_cast<unsigned>(level)); }
