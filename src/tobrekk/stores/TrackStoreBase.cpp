#include "tobrekk/stores/TrackStoreBase.h"

#include <climits>
#include <string>

CTobrekkTrackStoreBase::CTobrekkTrackStoreBase(const wchar_t* keyTableName)
    : CValueStoreBase(keyTableName), m_palvornKeyMap(keyTableName), m_keyTableName(keyTableName ? keyTableName : L"") {
  m_palvornKeyMap.list_name = m_keyTableName.c_str();
}

CTobrekkTrackStoreBase::~CTobrekkTrackStoreBase() = default;

// Only a purge forgets the numbering: the next key given out is 0 again.
void CTobrekkTrackStoreBase::PurgeStore() {
  OnOwnerThread();
  DismissValues();
  DismissHistory();
  m_palvornKeyMap.clear();
  m_keyPalvornMap.clear();
}

void CTobrekkTrackStoreBase::DismissHistory() {
  OnOwnerThread();
  m_sectionIndexMap.clear();
}

void CTobrekkTrackStoreBase::DumpTables() const {}

unsigned CTobrekkTrackStoreBase::GenerateKeyOfPalvorn(const QClavis& key) {
  OnOwnerThread();
  const auto found = m_palvornKeyMap.find(key);
  if (found != m_palvornKeyMap.end())
    return static_cast<unsigned>(found->second.idx[0]);
  // The count is the next number of every numbering this store gives out;
  // a key map read from a file may already use it, and two keys sharing a
  // number would mix their tracks.
  int number = static_cast<int>(m_palvornKeyMap.size());
  if (m_keyPalvornMap.count(QIdx1(number))) {
    const int last = m_keyPalvornMap.rbegin()->first.idx[0];
    if (last < INT_MAX)
      number = last + 1;
    else
      while (m_keyPalvornMap.count(QIdx1(number)))
        ++number;
  }
  m_palvornKeyMap.insert({key, QIdx1(number)});
  m_keyPalvornMap.insert({QIdx1(number), key});
  return static_cast<unsigned>(number);
}

const QIdx1& CTobrekkTrackStoreBase::KeyOfPalvorn(const QClavis& key) const {
  static const QIdx1 none;  // -1
  const auto found = m_palvornKeyMap.find(key);
  return found != m_palvornKeyMap.end() ? found->second : none;
}

const QClavis& CTobrekkTrackStoreBase::PalvornOfKey(const QIdx1& trackKey) const {
  static const QClavis none;  // every element -1
  const auto found = m_keyPalvornMap.find(trackKey);
  return found != m_keyPalvornMap.end() ? found->second : none;
}

// Keys order by their mode first, so the keys of a mode lie together.
CTobrekkTrackStoreBase::key_range_t CTobrekkTrackStoreBase::PalvornKeyRange(int mode) const {
  const auto first = [this](int m) {
    return m_palvornKeyMap.lower_bound(QClavis(m, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN));
  };
  if (mode == INT_MAX)
    return {first(mode), m_palvornKeyMap.end()};
  return {first(mode), first(mode + 1)};
}

int CTobrekkTrackStoreBase::TriggerOf(const QClavis& key) const { return m_instance.TriggerId(key.Parameter()); }

int CTobrekkTrackStoreBase::BaseModeOf(const QClavis& key) const { return m_instance.VirtMode2BaseMode(key.Mode()); }

int CTobrekkTrackStoreBase::GetTrackInterval(const QClavis& key, CTriggerStore::CInterval& interval) const {
  return GetTrackInterval(key.Mode(), key.Parameter(), interval);
}

// -1: the trigger has no single varying dimension; -2: its interval cannot be read.
int CTobrekkTrackStoreBase::GetTrackInterval(int mode, int parameter, CTriggerStore::CInterval& interval) const {
  const CTriggerStore triggers(m_instance);
  const int baseMode = m_instance.VirtMode2BaseMode(mode);
  const int trigger = m_instance.TriggerId(parameter);
  const int d = triggers.dimension(baseMode, trigger);
  if (d < 0)
    return -1;
  if (!triggers.field(baseMode, trigger, static_cast<unsigned>(d), interval))
    return -2;
  return d;
}

// The learn machines number their keys like the value store they serve.
void CTobrekkTrackStoreBase::AssignStructure(const CTobrekkTrackStoreBase& other) {
  OnOwnerThread();
  if (&other == this)
    return;
  m_keyTableName = other.m_keyTableName;
  m_palvornKeyMap.list_name = m_keyTableName.c_str();
  static_cast<key_map_t::container_type&>(m_palvornKeyMap) =
      static_cast<const key_map_t::container_type&>(other.m_palvornKeyMap);
  m_keyPalvornMap = other.m_keyPalvornMap;
}

void CTobrekkTrackStoreBase::WriteKeyMap(CFile& file) const { m_palvornKeyMap.Write(file); }

// The table reads all or nothing, so a damaged key map leaves the numbering
// as it was; a learn table whose key map fails can then be refused.
bool CTobrekkTrackStoreBase::ReadKeyMap(CFile& file) {
  OnOwnerThread();
  if (!m_palvornKeyMap.Read(file))
    return false;
  m_keyPalvornMap.clear();
  for (const auto& [key, number] : m_palvornKeyMap)
    m_keyPalvornMap.insert({number, key});  // the first key of a number wins
  return true;
}
