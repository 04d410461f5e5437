// The additional informations of measurements: key/value texts from an
// archive's info store, held once each in "AdditionalKeys" and
// "AdditionalValues" and linked to a measurement by "AdditionalInfo".
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/tables/IdStringTable.h"

class CGtrInfoStore;
class CTemporaryTable;

class WESSAMIR_API CAdditionalInfoTable : public CDatabaseTableAccessor {
public:
  explicit CAdditionalInfoTable(const CDatabaseConnectionData& settings);
  ~CAdditionalInfoTable() override;

  // Inserts the current triple unless it exists (collected while a batch
  // scope of this table is open).
  void AddNewRow() override;
  // The value is stored shortened to its column and with every apostrophe
  // as U+2032; a pair whose ids cannot be had is skipped.
  void AddNewRow(long ident, const CString& key, const CString& value);
  // Every key/value of the store's additional infos.
  void AddNewRows(long ident, const CGtrInfoStore* store);

  // The triples of every measurement of a table with an "Ident" column; the
  // current row's texts through GetIdent, GetKey and GetValue.
  CDatabaseReader ReadInfos(const CString& identTable);
  long GetIdent() const { return m_fkIdent.m_value; }
  CString GetKey();
  CString GetValue();
  // The value of one key of one measurement; empty when there is none.
  CString GetValue(long ident, const CString& key);

  // Every measurement of the table gets exactly this pair of the key; no
  // transaction of its own.
  void SetAdditionalValues(const CTemporaryTable& measurements, long keyId, long valueId);

  // The stored form of a value text.
  CString StoredValue(const CString& value) const;

private:
  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_keyId;
  CDatabaseColumnLong m_valueId;
  CIdNameTable m_keys;
  CIdNameTable m_values;
};
