// One id/name table of the parameter or result database: read from a table
// by column numbers over an open connection, or filled entry by entry (from
// the measurement data server). Names by id, the smallest id of a name, the
// names in reading order for list controls, and an optional extra integer
// per id (the instrument of an instrument parameter).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ambrosk/connection/WunekDbConnection.h"
#include "undrava/Clavis.h"

class AMBROSK_API CWunekDbIdNameTable {
public:
  CWunekDbIdNameTable();
  CWunekDbIdNameTable(const CWunekDbIdNameTable& other) = default;
  CWunekDbIdNameTable& operator=(const CWunekDbIdNameTable& other) = default;
  ~CWunekDbIdNameTable();

  // 0 the table opened (also when its columns did not fit: then it is
  // empty), 1 no open session (nothing changed), 2 the table did not open
  // (the contents stay). Column numbers are 1-based; extraColumn 0 is none.
  int ReadData(CWunekDbConnection* connection, const wchar_t* tableName, unsigned idColumn, unsigned nameColumn,
               unsigned extraColumn);
  // The table of one key element; 2 for any other value.
  int ReadData(CWunekDbConnection* connection, Clavis::qOrder element);

  // The id the name is found under afterwards; -1 asks for a free id.
  int AddEntry(const CString& name, int id);

  const CString& GetName(int id) const;
  const CString& GetNameDash(int id) const;
  // The smallest id of exactly this name, -1 when none.
  int GetId(const wchar_t* name) const;
  bool Contains(int id) const { return m_map.count(id) != 0; }
  std::uint64_t GetCount() const { return m_map.size(); }

  const CStringArray& AllNames() const { return m_names; }
  // As long as AllNames.
  const std::int32_t* AllNameIds() const { return m_ids.data(); }
  std::uint32_t NameIdCount() const { return m_idCount; }
  const std::map<std::int32_t, CString>& TheMap() const { return m_map; }
  const std::map<std::int32_t, std::pair<std::int32_t, CString>>& ThePlusMap() const { return m_plusMap; }
  const CString& TableName() const { return m_tableName; }

  // Takes effect at the next read.
  void IgnoreSpecialId(int id, bool ignore) {
    m_specialId = id;
    m_ignoreSpecialId = ignore;
  }
  void Reset();
  void DumpTrace() const {}

  static const CString m_dashString;

protected:
  // The row loop of ReadData on a table opened and on its first row.
  void ReadDataCols(CWunekDbTable& table, unsigned idColumn, unsigned nameColumn, unsigned extraColumn);

private:
  // Every new id of m_map goes through here, keeping the name index.
  void InsertName(std::int32_t id, const CString& name);
  void AppendId(std::int32_t id);

  CString m_tableName;
  std::map<std::int32_t, CString> m_map;
  std::map<std::int32_t, std::pair<std::int32_t, CString>> m_plusMap;
  CStringArray m_names;
  // Room doubled when full, as the id array has always grown.
  std::vector<std::int32_t> m_ids;
  std::uint32_t m_idCount = 0;
  std::uint32_t m_idCapacity = 64;
  CString m_unknownName;
  bool m_ignoreSpecialId = false;
  std::int32_t m_specialId = 0;
  // The smallest id of each name: AddEntry asks GetId for every entry.
  std::unordered_map<std::wstring, std::int32_t> m_smallestId;
};
