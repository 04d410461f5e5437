// A scratch table of measurement idents in the result database: a unique,
// time-stamped name per instance, emptied per query, dropped at Close, and a
// sweep of the tables earlier runs left behind. One column, [PkIdent].
#pragma once

#include <framework/FrameworkCore.h>

#include <set>
#include <string>

class CWunekDbConnection;

class AMBROSK_API CIdentCollectionTable {
public:
  explicit CIdentCollectionTable(const wchar_t* prefix = L"TmpIdentCollection");
  // Copies share the one database table: the first Close drops it.
  CIdentCollectionTable(const CIdentCollectionTable& other) = default;
  CIdentCollectionTable& operator=(const CIdentCollectionTable& other) = default;
  ~CIdentCollectionTable();

  bool Create(CWunekDbConnection* connection);
  // True whenever the table is ready, also when emptying it failed.
  bool Reset();
  void Close();
  int DeleteOldInstances();
  unsigned GetCount();
  bool ReadData();

  unsigned Count() const { return m_count; }
  bool TableReady() const { return m_tableReady; }
  const CString& TableName() const { return m_tableName; }
  CWunekDbConnection* DbConnection() { return m_connection; }
  std::set<int>& DieIdents() { return m_idents; }
  const std::set<int>& DieIdents() const { return m_idents; }
  void UseTempdb(bool use) { m_useTempdb = use; }
  const CString& Prefix() const { return m_prefix; }

  static constexpr const wchar_t* kIdentColumn = L"[PkIdent]";

private:
  bool ConnectionOpen() const;
  // A statement of this class on a command of its own; false after writing
  // the error.
  bool Run(const wchar_t* sql);
  // Run between a start and an end of the session.
  void RunInSession(const std::wstring& sql);

  CString m_prefix;
  CString m_tableName;
  bool m_useTempdb = false;
  CWunekDbConnection* m_connection = nullptr;
  bool m_tableReady = false;
  unsigned m_count = 0;
  std::set<int> m_idents;
};
