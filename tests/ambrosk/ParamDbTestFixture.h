// The parameter database of the tests: a SQLite file "TestQdb.mdb" reached
// through the Access driver list with no dialect rules (its statements run
// as written, brackets included), the statement log emptied at the start.
#pragma once

#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/AmbroskTestSupport.h"

namespace paramdbtest {

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

class ParamDbTest : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    testsupport::RegisterSqliteDrivers();
    m_path = m_folder / L"TestQdb.mdb";
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
    db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", {{db::Dialect::None, false, testsupport::kSqliteTemplate}});
    db::CDriverTable::Set(L"Microsoft.Jet.OLEDB.4.0", {{db::Dialect::None, false, L"Driver={No Such Driver};"}});
    ASSERT_TRUE(m_connection.OpenAccessDb(m_path.c_str()));
    db::CStatementLog::Clear();
  }
  void TearDown() override {
    m_connection.CloseConnection();
    AmbroskTest::TearDown();
  }
  // A fixture statement; ends the session start it made.
  void Run(const std::wstring& sql) {
    ASSERT_TRUE(m_connection.ExecuteSqlCommand(sql.c_str())) << Narrow(sql);
    m_connection.EndSession();
  }
  void Run(std::initializer_list<std::wstring> statements) {
    for (const std::wstring& sql : statements)
      Run(sql);
  }
  // The statements sent since the log was last emptied.
  static std::vector<std::wstring> Sent() { return db::CStatementLog::Texts(); }
  // The first column of every row of a query, as texts ("NULL" for NULL).
  std::vector<std::wstring> Column(const std::wstring& sql) {
    std::vector<std::wstring> values;
    db::CSession session;
    if (FAILED(session.Open(m_connection.DataSource())))
      return values;
    db::CCommand<db::CDynamicStringAccessor> command;
    if (FAILED(command.Open(session, sql.c_str())))
      return values;
    for (HRESULT hr = command.MoveFirst(); hr == S_OK; hr = command.MoveNext()) {
      DBSTATUS status = DBSTATUS_S_OK;
      command.GetStatus(1, &status);
      values.push_back(status == DBSTATUS_S_ISNULL ? L"NULL" : command.GetString(1));
    }
    return values;
  }

  testsupport::TempFolder m_folder;
  std::wstring m_path;
  CWunekDbConnection m_connection;
};

}  // namespace paramdbtest
