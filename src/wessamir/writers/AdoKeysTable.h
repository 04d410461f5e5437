// The base of the writers that work on one table of the production database
// straight through ADO, beside the access layer: every operation opens a
// connection of its own from the settings. Failures never throw: they are
// shown in a message box naming the writer's table and answered as failure.
// One thread: the ADO objects belong to the thread that made them.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/ado/Ado.h>

class CDatabaseConnectionData;

class WESSAMIR_API CAdoKeysTable {
public:
  // The settings must outlive the table.
  explicit CAdoKeysTable(const CDatabaseConnectionData* settings);
  // Closes an open recordset before its connection.
  virtual ~CAdoKeysTable();
  CAdoKeysTable(const CAdoKeysTable&) = delete;
  CAdoKeysTable& operator=(const CAdoKeysTable&) = delete;

  // The current row of the recordset into the derived writer's fields.
  virtual void ReadRecord() {}
  // The whole table on its first row: −1 when the query failed, 0 when the
  // table is empty, 1 on the first row.
  virtual int Open(const wchar_t* tableName);
  // One record built from the derived writer's fields.
  virtual bool InsertRecord() { return true; }

  // One statement over a connection of its own; true on success.
  bool ExecuteSql(const CString& sql);
  // The recordset of the query over a new connection, kept open for it.
  bool OpenRecordset(const CString& sql);
  // True when the recordset has rows and stands on the first.
  bool MoveToFirstRecord();
  // Message 7 with the table, then the description.
  void ShowError(const wchar_t* description) const;

  const CString& TableName() const { return m_tableName; }
  long RecordsAffected() const { return m_recordsAffected; }
  db::ado::RecordsetPtr& Recordset() { return m_recordset; }

protected:
  // A new connection with the settings' time-outs, opened (raises _com_error).
  db::ado::ConnectionPtr OpenConnection() const;
  // The error's description as the failing object gave it, cut to 199.
  static CString DescriptionOf(const _com_error& error);

  const CDatabaseConnectionData* m_settings;
  CString m_tableName;
  long m_recordsAffected = 0;
  db::ado::RecordsetPtr m_recordset;
  db::ado::ConnectionPtr m_connection;
};
