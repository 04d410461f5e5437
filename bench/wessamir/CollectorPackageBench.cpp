// One package of the inbox archive collector: 20 archives of 5 measurements
// each, entered into the production schema on SQLite (the main-data
// procedure's stand-in as in the tests) with the worker's real 50 ms pace
// and the synchroniser's hand-overs, against the same run's own baseline:
// the number of steps times 50 ms plus the summed time of the steps on the
// GUI thread (the tick's first step included).
#include "BenchHarness.h"

#include <cadrimo/CommandDispatcher.h>
#include <db/db.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/MessageBox.h>
#include <varnholt/modules/GtrFilerProtokoll.h>
#include <wessamir/wessamir.h>
#include <yrvenne/CentralMessageService.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/support/ArchiveFixture.h"

namespace {

// Fills a temporary folder with a SQLite database and generated archives, lets a collector module
// work through them on one timer tick, and compares the elapsed time with a baseline made from
// that run's own steps. The stages in main build on each other: driver table and procedure hook,
// then schema, archives, command handler, lookup rows, and last the collector. From the tick on,
// main pumps messages until the collector is no longer busy, while CTimedCollector counts and
// times the steps and CFiler answers the filing orders. The stored rows are then counted, so a
// fast run that lost measurements fails.
constexpr int kArchives = 20;
constexpr int kMeasurements = 5;
const wchar_t kBenchProgId[] = L"Lumetra.Bench.SQLite";
// NoCreat=1 makes the driver refuse a missing file, so main has to create the database file before
// the first connection.
const wchar_t kSqliteTemplate[] = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;JournalMode=WAL;";

// Useful for differences alone. The frequency is fixed while the system runs, so it is queried
// once; at 10 MHz, 25,000 ticks give 2.5 ms.
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Keeps the trailing separator: D:\bench\a.exe gives D:\bench\. Without a separator find_last_of
// yields npos, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// The statements of the tests' production schema (";" at a line's end).
std::vector<std::wstring> Schema() {
  std::ifstream in((ProgramFolder() + L"fixtures\\db\\proddb-sqlite.sql").c_str());
  std::vector<std::wstring> statements;
  std::string line, current;
  while (std::getline(in, line)) {
    // A ';' followed by a carriage return would not be seen as the end of a statement.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.rfind("--", 0) == 0)
      continue;
    current += line + "\n";
    // Text after the last line that ends in ';' is dropped, and a ';' inside a line does not
    // split.
    if (!line.empty() && line.back() == ';') {
      // A length of -1 counts the terminating null: for "AB;\n" n is 5, the string holds 4, and
      // the second call writes its null onto the string's own terminator.
      const int n = MultiByteToWideChar(CP_UTF8, 0, current.c_str(), -1, nullptr, 0);
      std::wstring wide(n > 0 ? n - 1 : 0, L'\0');
      MultiByteToWideChar(CP_UTF8, 0, current.c_str(), -1, wide.data(), n);
      statements.push_back(wide);
      current.clear();
    }
  }
  return statements;
}

// spInsertMainData's stand-in: the twelve values into MainData, the new
// PkIdent in the output parameter.
HRESULT InsertMainData(std::vector<db::CDbParameter>& values, db::Dialect, const db::CProcedureHooks::Run& run) {
  // Index 8 is the time as text and index 12 takes the new ident; another shape is refused before
  // the database is touched.
  if (values.size() != 13 || values[8].kind != db::CDbParameter::Kind::Text || !values[12].output)
    return E_INVALIDARG;
  const std::wstring& t = values[8].text;
  if (t.size() != 19)
    return DISP_E_TYPEMISMATCH;
  // The time is rewritten in a copy, so the caller's parameter keeps its text. Day, month and year
  // change places: 24.12.2023 06:30:00 becomes 2023-12-24T06:30:00.
  std::vector<db::CDbParameter> row(values.begin(), values.begin() + 12);
  row[8] = db::CDbParameter::Text(t.substr(6, 4) + L"-" + t.substr(3, 2) + L"-" + t.substr(0, 2) + L"T" + t.substr(11));
  HRESULT hr = run(L"INSERT INTO MainData (Serial, Ordinal, Type, BaseType, TypeClass, Property, TestBench, Factory, "
                   L"Time, TestKind, Result, ThisLast) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   row, nullptr);
  if (FAILED(hr))
    return hr;
  db::CResultSet ident;
  std::vector<db::CDbParameter> none;
  // SQLite keeps this id per connection, so the query must go through the same run, right after
  // the INSERT.
  hr = run(L"SELECT last_insert_rowid()", none, &ident);
  if (FAILED(hr) || ident.RowCount() != 1)
    return FAILED(hr) ? hr : E_FAIL;
  values[12].null = false;
  values[12].int32 = static_cast<std::int32_t>(ident.At(0, 0).integer);
  values[12].int64 = ident.At(0, 0).integer;
  return S_OK;
}

// Answers a filing order without filing anything: it writes a made-up protocol through the order's
// pointer. The last argument grows by 1000 with each order, 1000 for the first and 2000 for the
// second, so no two orders of a run get the same one.
class CFiler : public CCommandDispatcherClient {
public:
  long Glue(std::uint32_t, const void* data, const wchar_t*, const void*) {
    const auto* order = static_cast<const SDieseMessungKleben*>(data);
    *order->protokoll = CKleberProtokoll(L"D:\\Archiv\\", L"Gtr.rdt", 1000u * ++glued);
    return 1;
  }
  int glued = 0;
};

// The collector with its steps timed on the GUI thread.
class CTimedCollector : public CProdDbCollectorModule {
public:
  int steps = 0;
  double stepMs = 0.0;

protected:
  std::int32_t OnSynchronized(std::int64_t a, std::uint32_t code, std::int64_t b, std::int64_t c) override {
    const double from = Now();
    const std::int32_t result = CProdDbCollectorModule::OnSynchronized(a, code, b, c);
    stepMs += Now() - from;
    ++steps;
    return result;
  }
};

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("wessamir_collector");
  AfxSetMessageBoxSuppressed(true);
  PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
  CSeaBase::InitMemoryOnly();
  CCentralMessageService service;

  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"lumetra-collector-bench-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring inbox = folder + L"\\Inbox\\";
  const std::wstring database = folder + L"\\prod.db";
  CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW(inbox.c_str(), nullptr);
  // An empty file is a valid, empty SQLite database. The handle is opened without sharing and has
  // to be closed before the driver opens the file.
  CloseHandle(CreateFileW(database.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));

  db::CDriverTable::Set(kBenchProgId, {{db::Dialect::SQLite, false, kSqliteTemplate}});
  db::CDriverTable::Set(L"Lumetra.Bench.SQLiteRaw", {{db::Dialect::None, false, kSqliteTemplate}});
  // Must follow the first Set, whose entries it takes: code that asks for MSOLEDBSQL then lands on
  // SQLite too.
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(kBenchProgId));
  db::CProcedureHooks::Register(L"spInsertMainData", InsertMainData);
  {
    db::CDataSource raw;
    db::CSession session;
    db::CDBPropSet set(DBPROPSET_DBINIT);
    set.AddProperty(DBPROP_INIT_DATASOURCE, L"");
    set.AddProperty(DBPROP_INIT_CATALOG, database.c_str());
    // Nothing later can work without the schema's database, so this ends the run; a failing
    // statement below is noted and the loop goes on.
    if (FAILED(raw.Open(L"Lumetra.Bench.SQLiteRaw", &set)) || FAILED(session.Open(raw))) {
      goals.Fail("the schema's database could not be opened");
      return goals.Finish();
    }
    for (const std::wstring& statement : Schema()) {
      db::CCommand<db::CNoAccessor> command;
      if (FAILED(command.Open(session, statement.c_str())))
        goals.Fail("a schema statement failed");
    }
  }

  {
    using namespace archivefixture;
    for (int a = 0; a < kArchives; ++a) {
      testsupport::ByteBuilder bytes;
      for (int m = 0; m < kMeasurements; ++m) {
        Identity unit = T(1);
        unit.type = "Gear";
        // Serials run on across the archives: archive 3, measurement 2 is SN17, and the 100
        // measurements are SN0 to SN99.
        unit.serial = "SN" + std::to_string(a * kMeasurements + m);
        unit.bench = "B1";
        unit.result = 1;
        unit.kind = 1;
        bytes.Raw(Measurement(unit, {InfoStore(unit.serial), SingleValues(), ProtocolValues()}));
      }
      std::ofstream out((inbox + L"a" + std::to_wstring(100 + a) + L".rdt").c_str(), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.Get().data()), static_cast<std::streamsize>(bytes.Size()));
    }
  }

  CCommandDispatcher dispatcher;
  CFiler filer;
  dispatcher.AddClient(L"DieseMessungKleben", &filer, &CFiler::Glue, L"filer");
  CModule root;
  root.ConnectCommandDispatcher(&dispatcher);
  root.Create(L"Root", nullptr);
  CDatabaseSettingsModule settingsModule;
  settingsModule.Create(L"Db", &root);
  settingsModule.GetSettings().ConnectionString(
      (L"Provider=" + std::wstring(kBenchProgId) + L";Data Source=" + database + L";Initial Catalog=" + database + L";")
          .c_str());
  {
    CDatabaseAccessor setup(settingsModule.GetSettings());
    setup.ExecuteSqlCommand(L"INSERT INTO TypeClassId (ID, Text) VALUES (1, 'Std')");
    setup.ExecuteSqlCommand(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (0, 'Ohne', 1)");
    // The ids 1 for result and test kind are the ones the generated measurements carry.
    setup.ExecuteSqlCommand(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'i.O.')");
    setup.ExecuteSqlCommand(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Serie')");
  }

  double totalMs = 0.0, tickMs = 0.0;
  int steps = 0;
  double stepMs = 0.0;
  long stored = 0;
  {
    CTimedCollector collector;
    collector.Create(L"Collector", &settingsModule);
    CSeaBase::ApplicationSea()->LookupSetString(L"Collector-Inbox", CString(inbox.c_str()), 0);
    collector.OnSpecialMode(1, nullptr, L"$Create", nullptr);
    if (!collector.Connected())
      goals.Fail("the collector did not connect");
    // The service's ticks begin 100 ms after its start.
    MSG msg;
    const double settle = Now();
    while (Now() - settle < 200.0) {
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
      else
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }

    const double start = Now();
    // The tick is called by hand, so the measured time starts with it and not at the next timer
    // period.
    collector.OnTimerInput(0, nullptr, nullptr, nullptr);
    tickMs = Now() - start;
    // The limit of 120 seconds ends a run whose collector stays busy; the check after the loop
    // then fails it.
    while (collector.Busy() && Now() - start < 120000.0) {
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
      else
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    totalMs = Now() - start;
    steps = collector.steps;
    stepMs = collector.stepMs;
    if (collector.Busy())
      goals.Fail("the package did not end within two minutes");
    CDatabaseAccessor check(settingsModule.GetSettings());
    CDatabaseColumnLong count(L"v");
    CDatabaseReader rows = check.GetDatabaseReader(L"SELECT COUNT(*) AS v FROM MainData", {&count});
    stored = rows->Empty() ? 0 : count.m_value;
    collector.OnSpecialMode(3, nullptr, L"$Shutdown", nullptr);
  }
  if (stored != kArchives * kMeasurements)
    goals.Fail("not every measurement was stored");

  // With 300 steps, 1,200 ms spent in them and a tick of 30 ms the baseline is 16,230 ms, and 1.3
  // times that, 21,099 ms, is allowed.
  const double baseline = steps * 50.0 + stepMs + tickMs;
  goals.Report("steps of the package", steps, "");
  goals.Report("package (ms)", totalMs, "ms");
  goals.Report("steps x 50 ms + time of the steps (ms)", baseline, "ms");
  goals.AtMost("package / (steps x 50 ms + time of the steps)", totalMs / baseline, 1.3);

  db::CProcedureHooks::Register(L"spInsertMainData", nullptr);
  CSeaBase::Cleanup();
  DeleteFileW(database.c_str());
  RemoveDirectoryW(inbox.c_str());
  return goals.Finish();
}
