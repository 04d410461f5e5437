// The catalogue "ProtocolCrossReference" of the channel keys that occur in
// the protocol values: one row per distinct mode, channel, location,
// instrument and parameter id, numbered by PkIdent inside the insert. The
// keys known to have a row are cached for the whole process per settings
// identity and table, and forgotten once the settings' version has moved on.
// No lock: all accessors of one settings object run on one thread.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdStringTable.h"

#include <array>
#include <set>

class CEzakeweStore;
class CGtrProtocolStore;

class WESSAMIR_API CProtocolCrossReferenceTable : public CDatabaseTableAccessor {
public:
  using Key = std::array<long, 5>;

  explicit CProtocolCrossReferenceTable(const CDatabaseConnectionData& settings);
  ~CProtocolCrossReferenceTable() override;

  // Inserts the current key with the next PkIdent, at once.
  void AddNewRow() override;
  // Every key of the store gets its row; missing names get their ids.
  void EnsureRowsExist(CEzakeweStore& store);
  void EnsureRowsExist(CGtrProtocolStore& store);
  // Appends one tuple per row; an id without a name gives an empty name.
  void GetPalvornList(CIdNamePalvornList& list);

  // The current key's columns (mode, channel, location, instrument, parameter).
  void SetKey(const Key& key);

private:
  struct Cache {
    int generation = 0;
    std::set<Key> known;
  };

  void SetKey(const CString& mode, const CString& channel, const CString& location, const CString& instrument,
              const CString& parameter);
  void EnsureRowExists();
  bool RowExists();
  Key CurrentKey() const;

  CDatabaseColumnLong m_pkIdent;
  CDatabaseColumnLong m_fkMode;
  CDatabaseColumnLong m_fkInstance;
  CDatabaseColumnLong m_fkLocation;
  CDatabaseColumnLong m_fkInstrument;
  CDatabaseColumnLong m_fkParam;
  CIdTextTable m_modes;
  CIdTextTable m_instances;
  CIdTextTable m_locations;
  CIdTextTable m_instruments;
  CIdTextTable m_params;
  CDatabaseColumnLong m_rowExists;
  CDatabaseColumnList m_list;
  Cache* m_cache;
};
