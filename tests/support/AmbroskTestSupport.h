// Test helpers of Ambrosk's users: one clock for Ambrosk and the database
// layer (so that the emulated catalogue's creation times agree with the
// stamps), the output lines, and the SQL Server ProgIDs routed to a test
// database.
#pragma once

#include <ambrosk/ambrosk.h>
#include <fannulo/PrWin.h>

#include "support/DbTestSupport.h"

namespace testsupport {

class ScopedAmbroskClock {
public:
  explicit ScopedAmbroskClock(SYSTEMTIME time) : m_time(std::make_shared<SYSTEMTIME>(time)) {
    auto shared = m_time;
    db::CDbClock::Set([shared] { return *shared; });
    Ambrosk::SetClock([shared] { return *shared; });
  }
  ~ScopedAmbroskClock() {
    db::CDbClock::Set(nullptr);
    Ambrosk::SetClock(nullptr);
  }
  void Set(SYSTEMTIME time) { *m_time = time; }

private:
  std::shared_ptr<SYSTEMTIME> m_time;
};

// A test on a thread with COM, its message boxes suppressed, the driver
// table back to its defaults at the end.
class AmbroskTest : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    db::CDriverTable::Reset();
    CoUninitialize();
  }
};

// A test on a SQLite database reached as SQL Server through the dialect
// table, its connection open; Run executes a fixture statement and ends the
// session start it made.
class AmbroskSqliteTest : public AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(kSqliteProgId));
    ASSERT_TRUE(m_connection.OpenSqlServerDb(L"SRV", m_db.Path().c_str(), L"sa", L"pw", false, 5, 30, 4, nullptr,
                                             nullptr));
  }
  void Run(const std::wstring& sql) {
    ASSERT_TRUE(m_connection.ExecuteSqlCommand(sql.c_str())) << std::string(sql.begin(), sql.end());
    m_connection.EndSession();
  }

  SqliteDb m_db;
  CWunekDbConnection m_connection;
};

// The query with a condition of every kind (the ident ranges of the tests'
// rows): today, types {1, 3}, bench 2, result 1, property bits {0, 2, 33},
// mode 4, the latest of each unit, additional-information key 3 with the
// values {7, 9}.
inline void FillFullQuery(CResultDbQueryInfo& query) {
  query.m_timeMode = CResultDbQueryInfo::Today;
  query.m_types = {3, 1};
  query.m_benches = {2};
  query.m_results = {1};
  query.m_propertyBits = {0, 2, 33};
  query.m_modes = {4};
  query.m_repetition = 0;
  query.m_slots[1].key = 3;
  query.m_slots[1].valueIds = {9, 7};
}

struct OutputLine {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Collects the output lines while it lives.
class OutputCapture {
public:
  OutputCapture() {
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      lines.push_back({c, s, text ? text : L""});
    });
  }
  ~OutputCapture() { PrWin::UninstallOutputHandler(); }
  std::vector<OutputLine> lines;
};

// The three SQL Server ProgIDs with the entries of another ProgID (or none).
inline void RouteSqlServerProviders(const std::wstring& msOleDbSql, const std::wstring& sqlNcli11,
                                    const std::wstring& sqlOleDb) {
  auto entries = [](const std::wstring& progId) {
    return progId.empty() ? std::vector<db::DriverEntry>{{db::Dialect::None, false, L"Driver={No Such Driver};"}}
                          : db::CDriverTable::Entries(progId);
  };
  db::CDriverTable::Set(L"MSOLEDBSQL", entries(msOleDbSql));
  db::CDriverTable::Set(L"SQLNCLI11", entries(sqlNcli11));
  db::CDriverTable::Set(L"SQLOLEDB.1", entries(sqlOleDb));
}

}  // namespace testsupport
