// Test helpers of the database layer's users: a SQLite database per test in a
// temporary folder, the fixture schemas, a copy of the PostgreSQL template
// database of the test run's cluster, recording scripts and the clock.
#pragma once

#include <db/db.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace testsupport {

// The folder of the test program, with its separator.
inline std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// A fixture of tests/fixtures/db, copied beside the test programs by the build.
inline std::wstring DbFixturePath(const std::wstring& name) { return ProgramFolder() + L"fixtures\\db\\" + name; }

// The statements of a fixture script: ";" at a line's end ends one, lines
// starting with "--" are comments.
inline std::vector<std::wstring> SqlScript(const std::wstring& path) {
  std::ifstream in(path.c_str());
  std::vector<std::wstring> statements;
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.rfind("--", 0) == 0)
      continue;
    current += line + "\n";
    if (!line.empty() && line.back() == ';') {
      const int n = MultiByteToWideChar(CP_UTF8, 0, current.c_str(), -1, nullptr, 0);
      std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
      MultiByteToWideChar(CP_UTF8, 0, current.c_str(), -1, wide.data(), n);
      statements.push_back(wide);
      current.clear();
    }
  }
  return statements;
}

// Driver-table entries of the tests: SQLite through the dialect table, and
// SQLite without it (for fixtures written in SQLite's own SQL).
inline const wchar_t* kSqliteProgId = L"Lumetra.Test.SQLite";
inline const wchar_t* kSqliteRawProgId = L"Lumetra.Test.SQLiteRaw";
inline const wchar_t* kSqliteTemplate = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;JournalMode=WAL;";

inline void RegisterSqliteDrivers() {
  db::CDriverTable::Set(kSqliteProgId, {{db::Dialect::SQLite, false, kSqliteTemplate}});
  db::CDriverTable::Set(kSqliteRawProgId, {{db::Dialect::None, false, kSqliteTemplate}});
}

// Opens a data source by ProgID on a database (file or name).
inline HRESULT OpenByProgId(db::CDataSource& source, const wchar_t* progId, const std::wstring& database,
                            const wchar_t* server = L"") {
  db::CDBPropSet set(DBPROPSET_DBINIT);
  set.AddProperty(DBPROP_INIT_DATASOURCE, server);
  set.AddProperty(DBPROP_INIT_CATALOG, database.c_str());
  return source.Open(progId, &set);
}

// Runs every statement of a script; false at the first failure.
inline bool RunScript(db::CSession& session, const std::vector<std::wstring>& statements) {
  for (const std::wstring& s : statements) {
    db::CCommand<db::CNoAccessor> command;
    if (FAILED(command.Open(session, s.c_str()))) {
      ADD_FAILURE() << "fixture statement failed: " << std::string(s.begin(), s.end());
      return false;
    }
  }
  return true;
}

// An empty SQLite database file in a folder of its own (a file of no bytes
// is an empty database, so NoCreat=1 opens it).
class SqliteDb {
public:
  explicit SqliteDb(const wchar_t* fixture = nullptr) {
    RegisterSqliteDrivers();
    m_path = m_folder / L"test.db";
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(file);
    if (fixture) {
      db::CDataSource raw;
      db::CSession session;
      EXPECT_EQ(S_OK, OpenByProgId(raw, kSqliteRawProgId, m_path));
      EXPECT_EQ(S_OK, session.Open(raw));
      RunScript(session, SqlScript(DbFixturePath(fixture)));
    }
  }
  const std::wstring& Path() const { return m_path; }
  const TempFolder& Folder() const { return m_folder; }
  HRESULT Open(db::CDataSource& source) const { return OpenByProgId(source, kSqliteProgId, m_path); }
  HRESULT OpenRaw(db::CDataSource& source) const { return OpenByProgId(source, kSqliteRawProgId, m_path); }

private:
  TempFolder m_folder;
  std::wstring m_path;
};

// The cluster the test command started (port and user in the build folder's
// postgres.txt), or none when the program runs by hand.
struct PostgresCluster {
  bool running = false;
  std::wstring port;
  std::wstring user;
};

inline PostgresCluster FindPostgresCluster() {
  PostgresCluster cluster;
  std::wifstream in((ProgramFolder() + L"..\\postgres.txt").c_str());
  std::wstring line;
  while (std::getline(in, line)) {
    if (line.rfind(L"port=", 0) == 0)
      cluster.port = line.substr(5);
    else if (line.rfind(L"user=", 0) == 0)
      cluster.user = line.substr(5);
  }
  cluster.running = !cluster.port.empty() && !cluster.user.empty();
  return cluster;
}

// A copy of the cluster's template database (the result-database schema and
// shims) for one test, dropped at the end. Skips the test without a cluster.
class PostgresDb {
public:
  static constexpr const wchar_t* kProgId = L"Lumetra.Test.PostgreSQL";
  static constexpr const wchar_t* kRawProgId = L"Lumetra.Test.PostgreSQLRaw";

  // From the result database's template, or another (lumetra_proddb: the
  // production database's).
  bool Create(const wchar_t* templateName = L"lumetra_template") {
    const PostgresCluster cluster = FindPostgresCluster();
    if (!cluster.running)
      return false;
    const std::wstring entry =
        L"Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + cluster.port + L";Database={database};UID=" +
        cluster.user + L";";
    db::CDriverTable::Set(kProgId, {{db::Dialect::PostgreSQL, false, entry}});
    db::CDriverTable::Set(kRawProgId, {{db::Dialect::None, false, entry}});
    static std::atomic<int> counter{0};
    m_name = L"t_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter);
    db::CDataSource admin;
    db::CSession session;
    if (FAILED(OpenByProgId(admin, kRawProgId, L"postgres")) || FAILED(session.Open(admin)))
      return false;
    db::CCommand<db::CNoAccessor> create;
    m_created = SUCCEEDED(create.Open(session, (L"CREATE DATABASE " + m_name + L" TEMPLATE " + templateName).c_str()));
    return m_created;
  }
  ~PostgresDb() {
    if (!m_created)
      return;
    db::CDataSource admin;
    db::CSession session;
    if (SUCCEEDED(OpenByProgId(admin, kRawProgId, L"postgres")) && SUCCEEDED(session.Open(admin))) {
      db::CCommand<db::CNoAccessor> drop;
      drop.Open(session, (L"DROP DATABASE IF EXISTS " + m_name + L" WITH (FORCE)").c_str());
    }
  }
  HRESULT Open(db::CDataSource& source) const { return OpenByProgId(source, kProgId, m_name); }
  HRESULT OpenRaw(db::CDataSource& source) const { return OpenByProgId(source, kRawProgId, m_name); }
  // The database's name (for a connection string naming the test ProgID).
  const std::wstring& Name() const { return m_name; }

private:
  std::wstring m_name;
  bool m_created = false;
};

#define LUMETRA_REQUIRE_POSTGRES(db)                                                                  \
  if (!(db).Create())                                                                                 \
  GTEST_SKIP() << "no PostgreSQL cluster of the test command (postgres.txt in the build folder): "    \
                  "run the program's _postgres entry through CTest for its tier-2 tests"

// A recording script registered under a name of its own, reached through a
// ProgID of its own.
class RecordingDb {
public:
  RecordingDb() : m_script(std::make_shared<db::CRecordingScript>()) {
    static std::atomic<int> counter{0};
    const int n = ++counter;
    m_name = L"script" + std::to_wstring(n);
    m_progId = L"Lumetra.Test.Recording." + std::to_wstring(n);
    db::CRecordingScript::Register(m_name, m_script);
    db::CDriverTable::Set(m_progId, {{db::Dialect::None, true, L"Script=" + m_name + L";"}});
  }
  ~RecordingDb() { db::CRecordingScript::Unregister(m_name); }
  db::CRecordingScript& Script() { return *m_script; }
  const std::wstring& ProgId() const { return m_progId; }
  HRESULT Open(db::CDataSource& source) const { return OpenByProgId(source, m_progId.c_str(), L"ResultDb", L"srv"); }

private:
  std::shared_ptr<db::CRecordingScript> m_script;
  std::wstring m_name, m_progId;
};

// Sets the layer's clock for a test.
class ScopedDbClock {
public:
  explicit ScopedDbClock(SYSTEMTIME time) : m_time(std::make_shared<SYSTEMTIME>(time)) {
    auto shared = m_time;
    db::CDbClock::Set([shared] { return *shared; });
  }
  ~ScopedDbClock() { db::CDbClock::Set(nullptr); }
  void Set(SYSTEMTIME time) { *m_time = time; }

private:
  std::shared_ptr<SYSTEMTIME> m_time;
};

inline SYSTEMTIME LocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

// Stand-ins of the production database's stored procedures for one test:
// spInsertMainData inserts its twelve values into MainData (Time given as
// "dd.mm.yyyy hh:mm:ss", stored as 'YYYY-MM-DDTHH:MM:SS') and answers the new
// PkIdent in Ident; spXmlRejectSort records the idents it is called with.
class ProductionProcedures {
public:
  ProductionProcedures() : m_rejectSorts(std::make_shared<std::vector<std::int64_t>>()) {
    db::CProcedureHooks::Register(L"spInsertMainData", InsertMainData);
    auto calls = m_rejectSorts;
    db::CProcedureHooks::Register(L"spXmlRejectSort",
                                  [calls](std::vector<db::CDbParameter>& values, db::Dialect,
                                          const db::CProcedureHooks::Run&) {
                                    if (values.size() != 1)
                                      return E_INVALIDARG;
                                    calls->push_back(values[0].kind == db::CDbParameter::Kind::Int32
                                                         ? values[0].int32
                                                         : values[0].int64);
                                    return S_OK;
                                  });
  }
  ~ProductionProcedures() {
    db::CProcedureHooks::Register(L"spInsertMainData", nullptr);
    db::CProcedureHooks::Register(L"spXmlRejectSort", nullptr);
  }
  const std::vector<std::int64_t>& RejectSorts() const { return *m_rejectSorts; }

  static HRESULT InsertMainData(std::vector<db::CDbParameter>& values, db::Dialect dialect,
                                const db::CProcedureHooks::Run& run) {
    if (values.size() != 13 || values[8].kind != db::CDbParameter::Kind::Text || !values[12].output)
      return E_INVALIDARG;
    // "dd.mm.yyyy hh:mm:ss" as the ISO text of the stand-ins.
    const std::wstring& t = values[8].text;
    if (t.size() != 19 || t[2] != L'.' || t[5] != L'.' || t[10] != L' ')
      return DISP_E_TYPEMISMATCH;
    std::vector<db::CDbParameter> row(values.begin(), values.begin() + 12);
    row[8] = db::CDbParameter::Text(t.substr(6, 4) + L"-" + t.substr(3, 2) + L"-" + t.substr(0, 2) + L"T" + t.substr(11));
    const wchar_t* insert =
        dialect == db::Dialect::PostgreSQL
            ? L"INSERT INTO maindata (serial, ordinal, type, basetype, typeclass, property, testbench, factory, time, "
              L"testkind, result, thislast) VALUES (?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS TIMESTAMP), ?, ?, ?)"
            : L"INSERT INTO MainData (Serial, Ordinal, Type, BaseType, TypeClass, Property, TestBench, Factory, Time, "
              L"TestKind, Result, ThisLast) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    HRESULT hr = run(insert, row, nullptr);
    if (FAILED(hr))
      return hr;
    db::CResultSet ident;
    std::vector<db::CDbParameter> none;
    hr = run(dialect == db::Dialect::PostgreSQL ? L"SELECT lastval()" : L"SELECT last_insert_rowid()", none, &ident);
    if (FAILED(hr) || ident.RowCount() != 1)
      return FAILED(hr) ? hr : E_FAIL;
    values[12].null = false;
    values[12].int32 = static_cast<std::int32_t>(ident.At(0, 0).integer);
    values[12].int64 = ident.At(0, 0).integer;
    return S_OK;
  }

private:
  std::shared_ptr<std::vector<std::int64_t>> m_rejectSorts;
};

// The description and source of the calling thread's error object ("" when none).
inline std::pair<std::wstring, std::wstring> LastDbError() {
  IErrorInfo* info = nullptr;
  std::pair<std::wstring, std::wstring> texts;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    BSTR description = nullptr, source = nullptr;
    info->GetDescription(&description);
    info->GetSource(&source);
    texts.first = description ? description : L"";
    texts.second = source ? source : L"";
    SysFreeString(description);
    SysFreeString(source);
    info->Release();
  }
  return texts;
}

inline std::string Narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace testsupport
