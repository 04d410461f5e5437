// The base of the track stores: the numbering of the keys whose tracks a
// store keeps (0, 1, 2, ... in order of first appearance), its file form,
// and the trigger interval of a key's track.
#pragma once

#include <framework/FrameworkCore.h>

#include <map>
#include <utility>

#include "pellarin/store/ParamInstance.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/stores/HistoryKeys.h"
#include "tobrekk/stores/ValueStoreBase.h"
#include "tobrekk/values/FileTables.h"

class TOBREKK_API CTobrekkTrackStoreBase : public CValueStoreBase {
public:
  using Qiqi = TobrekkTrackHistoryKey;
  using key_map_t = TobrekkPalvornKeyTable;
  using key_range_t = std::pair<key_map_t::const_iterator, key_map_t::const_iterator>;

  explicit CTobrekkTrackStoreBase(const wchar_t* keyTableName);
  ~CTobrekkTrackStoreBase();

  void PurgeStore() override;
  void DismissHistory() override;
  void DumpTables() const override;

  unsigned GenerateKeyOfPalvorn(const QClavis& key);
  const QIdx1& KeyOfPalvorn(const QClavis& key) const;
  const QClavis& PalvornOfKey(const QIdx1& trackKey) const;
  key_range_t PalvornKeyRange(int mode) const;

  int GetTrackInterval(const QClavis& key, CTriggerStore::CInterval& interval) const;
  int GetTrackInterval(int mode, int parameter, CTriggerStore::CInterval& interval) const;

  void AssignStructure(const CTobrekkTrackStoreBase& other);
  bool ReadKeyMap(CFile& file);
  void WriteKeyMap(CFile& file) const;

  const key_map_t& PalvornKeyMap() const { return m_palvornKeyMap; }
  const std::map<QIdx1, QClavis>& KeyPalvornMap() const { return m_keyPalvornMap; }

protected:
  // The trigger of the key's parameter and the base mode of its mode.
  int TriggerOf(const QClavis& key) const;
  int BaseModeOf(const QClavis& key) const;

  // Mutable: the unit lookup writes unit texts back into its rows.
  mutable CQtParamInstance m_instance;
  key_map_t m_palvornKeyMap;
  std::map<QIdx1, QClavis> m_keyPalvornMap;
  std::map<QIdx1, int> m_sectionIndexMap;

private:
  // The key table's name, owned here: AssignStructure takes over another's.
  std::wstring m_keyTableName;
};
