// The fixtures of the result-database readers' tests: the result database's
// tables on SQLite (reached as SQL Server through the dialect table), and the
// recording connection whose log pins statement texts.
#pragma once

#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AmbroskTestSupport.h"

namespace resultstest {

class ResultsSqliteTest : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    ASSERT_TRUE(m_connection.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, 4, nullptr,
                                             nullptr));
    db::CStatementLog::Clear();
  }
  // A fixture statement; the session start it made is ended.
  void Run(const std::wstring& sql) {
    ASSERT_TRUE(m_connection.ExecuteSqlCommand(sql.c_str())) << testsupport::Narrow(sql);
    m_connection.EndSession();
  }
  static std::vector<std::wstring> Statements() { return db::CStatementLog::Texts(); }

  testsupport::SqliteDb m_db{L"result-sqlite.sql"};
  CWunekDbConnection m_connection;
};

class ResultsRecordingTest : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(m_recording.ProgId()));
    ASSERT_TRUE(m_connection.OpenSqlServerDb(L"SRV", L"ResultDb", L"sa", L"pw", false, 5, 30, 4, nullptr, nullptr));
    db::CStatementLog::Clear();
  }
  static std::vector<std::wstring> Statements() { return db::CStatementLog::Texts(); }

  testsupport::RecordingDb m_recording;
  CWunekDbConnection m_connection;
};

}  // namespace resultstest
