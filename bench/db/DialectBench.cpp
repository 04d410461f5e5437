// What the dialect table costs: 10,000 single-row INSERTs of the production
// database's T-SQL rewritten and executed on SQLite through the layer,
// against executing their rewritten texts directly through the same layer
// without a dialect, in the same run (each case on a database file of its
// own, in a transaction per round).
#include <db/db.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

constexpr int kInserts = 10000;
const wchar_t kTemplate[] = L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;JournalMode=WAL;";

std::wstring TempDatabase(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"lumetra-dialect-bench-" + name + L"-" +
                      std::to_wstring(GetCurrentProcessId()) + L".db";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

void Remove(const std::wstring& path) {
  for (const wchar_t* suffix : {L"", L"-shm", L"-wal"})
    DeleteFileW((path + suffix).c_str());
}

// A defect row as the table accessor's insert writes it: names without
// brackets, the values as text, a line feed at the end.
std::wstring Insert(int row) {
  return L"INSERT INTO ErrorData (FkIdent,Nr,FkInternCode,FkMode,FkChannel,FkLocation,FkInstrument,FkParameter,"
         L"FehlerWert,FehlerGrenze,FehlerPosition,FkUnit) VALUES (" +
         std::to_wstring(row / 16) + L"," + std::to_wstring(row % 16) + L",4711,1,2,3,4,5,1.5,2.5,0,7)\n";
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("db_dialect");
  db::CDriverTable::Set(L"Lumetra.Bench.SQLite", {{db::Dialect::SQLite, false, kTemplate}});
  db::CDriverTable::Set(L"Lumetra.Bench.SQLiteRaw", {{db::Dialect::None, false, kTemplate}});
  const std::wstring rewrittenPath = TempDatabase(L"rewritten"), directPath = TempDatabase(L"direct");
  std::shared_ptr<db::CConnection> rewriting, direct;
  db::ConnectSettings settings;
  settings.database = rewrittenPath;
  const HRESULT a = db::OpenConnection(L"Lumetra.Bench.SQLite", settings, &rewriting);
  settings.database = directPath;
  const HRESULT b = db::OpenConnection(L"Lumetra.Bench.SQLiteRaw", settings, &direct);
  std::vector<db::CDbParameter> none;
  const wchar_t kTable[] =
      L"CREATE TABLE ErrorData (FkIdent INT NOT NULL, Nr INT NOT NULL, FkInternCode INT, FkMode INT, FkChannel INT, "
      L"FkLocation INT, FkInstrument INT, FkParameter INT, FehlerWert REAL, FehlerGrenze REAL, FehlerPosition REAL, "
      L"FkUnit INT)";
  if (FAILED(a) || FAILED(b) || FAILED(rewriting->Execute(kTable, none, nullptr)) ||
      FAILED(direct->Execute(kTable, none, nullptr))) {
    goals.Fail("the SQLite databases could not be set up");
    Remove(rewrittenPath);
    Remove(directPath);
    return goals.Finish();
  }

  // The texts as the system writes them, and as the dialect rewrites them.
  std::vector<std::wstring> tsql, rewritten;
  for (int row = 0; row < kInserts; ++row) {
    tsql.push_back(Insert(row));
    rewritten.push_back(db::dialect::Translate(tsql.back(), db::Dialect::SQLite).statements.at(0).text);
  }
  long failures = 0;
  auto run = [&](db::CConnection& connection, const std::vector<std::wstring>& texts) {
    db::CStatementLog::Clear();
    failures += FAILED(connection.Execute(L"DELETE FROM ErrorData", none, nullptr));
    failures += FAILED(connection.Execute(L"BEGIN TRAN", none, nullptr)) && &connection == rewriting.get();
    if (&connection == direct.get())
      failures += FAILED(connection.Execute(L"BEGIN", none, nullptr));
    for (const std::wstring& text : texts)
      failures += FAILED(connection.Execute(text, none, nullptr));
    failures += FAILED(connection.Execute(&connection == direct.get() ? L"COMMIT" : L"COMMIT TRAN", none, nullptr));
  };
  bench::Harness harness(7, 1);
  const std::vector<bench::Result> results =
      harness.RunInTurn({{"rewritten texts, no dialect", [&] { run(*direct, rewritten); }},
                         {"T-SQL through the SQLite dialect", [&] { run(*rewriting, tsql); }}});
  harness.Print();
  if (failures != 0)
    goals.Fail("a statement failed");
  goals.AtMost("10,000 single-row INSERTs rewritten and executed / their rewritten texts executed",
               results[1].medianNs / results[0].medianNs, 1.3);
  rewriting.reset();
  direct.reset();
  Remove(rewrittenPath);
  Remove(directPath);
  return goals.Finish();
}
