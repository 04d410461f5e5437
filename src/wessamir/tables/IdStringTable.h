// Tables of an integer "ID" and one text column: names to ids (adding missing
// rows on request), ids to names, whole-table reads, name-pattern conditions
// and the column's declared length. Lookups are cached for the whole process
// per settings identity, table and text column; a cache is emptied when the
// settings' change counter has moved on (a setting changed or a transaction
// was rolled back), so a rolled-back insert never leaves a stale id.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdentityTable.h"

#include <string>
#include <vector>

class CIdNameDoubleMap;
struct CIdStringCaches;

// A condition text with one "?" per value; the values are bound, in marker
// order, to the statement that embeds the text.
struct WESSAMIR_API CSqlCondition {
  CString text;
  std::vector<CString> values;
};

class WESSAMIR_API CIdStringTable : public CIdentityTableAccessor {
public:
  static bool g_newIdCreated;
  // The longest condition a name pattern may give.
  static constexpr int kConditionCapacity = 4095;

  CIdStringTable(const CDatabaseConnectionData& settings, const CString& tableName, const CString& textColumn,
                 bool signalNewIds);
  ~CIdStringTable() override;

  // On entry id is the id a new row shall get (-1: the table chooses); on
  // return the found id, or -1 when the name is missing and not added.
  bool GetID(const CString& name, int& id, bool add);
  bool GetName(int id, CString& name);
  void GetIdNameMap(CIdNameDoubleMap& map);
  // Appends; rows named "*" are left out.
  void GetIdNamePairs(CIdNamePairList& pairs, CMember member, bool withWildcard, const CString& condition);
  void GetIdNamePairs(CIdNamePairList& pairs, CMember member, bool withWildcard, const CSqlCondition& condition);

  void AddNewRow(const CString& name);
  bool AddNewRow(int presetId, const CString& name);
  void AddNewRow() override;
  long GetMaxId();

  // Declared length in characters; -1 when the catalogue has no such column,
  // 0 when the catalogue could not be read.
  int GetMaxStringLength() const;
  void TruncateIfTooLong(CString& text) const;

  CSqlCondition SelectIDsForPattern(const CString& pattern) const;
  // "*" matches any text, " + " separates alternatives; over 4,095
  // characters the condition is refused with CDatabaseAccessorException.
  static CSqlCondition CreateHestrowWhereString(const CDatabaseColumnString& column, const CString& pattern);

  const CString& TextColumnName() const { return m_text.ColumnName(); }

protected:
  const CString& SanitizeName(const CString& name);

private:
  void StoreKey(const CString& name);
  CDatabaseReader ReadRows(const CString& condition, const std::vector<CString>& values);

  CDatabaseColumnLong m_id;
  CDatabaseColumnString m_text;
  CString m_working;
  std::wstring m_key;  // the stored form for the cache, its capacity reused
  bool m_signalNewIds;
  CIdStringCaches* m_caches;
};

class WESSAMIR_API CIdNameTable : public CIdStringTable {
public:
  CIdNameTable(const CDatabaseConnectionData& settings, const CString& tableName, bool signalNewIds = false)
      : CIdStringTable(settings, tableName, L"Name", signalNewIds) {}
};

class WESSAMIR_API CIdTextTable : public CIdStringTable {
public:
  CIdTextTable(const CDatabaseConnectionData& settings, const CString& tableName, bool signalNewIds = false)
      : CIdStringTable(settings, tableName, L"Text", signalNewIds) {}
};
