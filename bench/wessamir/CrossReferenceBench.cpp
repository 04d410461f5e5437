// The channel-key catalogue with every key known: EnsureRowsExist over a
// store of 2,000 single values whose keys are all in the known-key cache
// (and whose names are in the id caches) against a std::set lookup loop
// over the same five-id keys. The timed calls must reach no database.
#include "BenchHarness.h"
#include "SQLiteBench.h"

#include <db/db.h>
#include <fannulo/SeaBase.h>
#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/PalvornTabBaseStore.h>
#include <wessamir/wessamir.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 2000;
constexpr int kModes = 20;
constexpr int kParameters = 100;

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("wessamir_crossreference");
  CSeaBase::InitMemoryOnly();
  const std::wstring path = sqlitebench::NewDatabaseFile(L"crossreference");
  {
    CDatabaseConnectionData settings = sqlitebench::Settings(path);
    {
      CDatabaseAccessor setup(settings);
      setup.ExecuteSqlCommand(L"CREATE TABLE ProtocolCrossReference (PkIdent INT NOT NULL UNIQUE, FkMode INT, "
                              L"FkInstance INT, FkLocation INT, FkInstrument INT, FkParam INT)");
      for (const wchar_t* table : {L"ModeId", L"InstanceId", L"LocationId", L"InstrumentId", L"InstrParamId"})
        setup.ExecuteSqlCommand(CString(L"CREATE TABLE ") + table + L" (ID INT PRIMARY KEY NOT NULL, Text NVARCHAR(255))");
    }

    sqlitebench::SingleValueStore store(kEntries, kModes, kParameters, [](int, CEzakeweStore::CEintrag&) {});
    CProtocolCrossReferenceTable table(settings);
    // The first pass inserts every key, the second finds each in the
    // database and keeps it; the third must send nothing.
    table.EnsureRowsExist(*store.values);
    table.EnsureRowsExist(*store.values);
    db::CStatementLog::Clear();
    table.EnsureRowsExist(*store.values);
    if (!db::CStatementLog::Texts().empty())
      goals.Fail("a pass over known keys reached the database");

    // The same keys as five ids, read back from the catalogue.
    std::set<std::array<long, 5>> known;
    std::vector<std::array<long, 5>> keys;
    {
      CDatabaseAccessor reader(settings);
      CDatabaseColumnLong m(L"FkMode"), c(L"FkInstance"), l(L"FkLocation"), i(L"FkInstrument"), p(L"FkParam");
      CDatabaseReader rows = reader.GetDatabaseReader(
          L"SELECT FkMode, FkInstance, FkLocation, FkInstrument, FkParam FROM ProtocolCrossReference", {&m, &c, &l, &i, &p});
      if (!rows->Empty())
        do {
          keys.push_back({m.m_value, c.m_value, l.m_value, i.m_value, p.m_value});
          known.insert(keys.back());
        } while (rows->MoveNext());
    }
    if (keys.size() != static_cast<std::size_t>(kEntries))
      goals.Fail("the catalogue does not hold one row per key");

    long found = 0;
    db::CStatementLog::Clear();
    bench::Harness harness(9, 1);
    const std::vector<bench::Result> results = harness.RunInTurn(
        {{"std::set<five ids>::find over 2,000 keys", [&] {
            for (const auto& key : keys)
              found += known.find(key) != known.end() ? 1 : 0;
          }},
         {"EnsureRowsExist, 2,000 known keys", [&] { table.EnsureRowsExist(*store.values); }}});
    harness.Print();
    bench::DoNotOptimize(&found);
    if (!db::CStatementLog::Texts().empty())
      goals.Fail("a timed pass reached the database");
    goals.AtMost("EnsureRowsExist over 2,000 cached keys / std::set lookup loop",
                 results[1].medianNs / results[0].medianNs, 3.0);
  }
  CSeaBase::Cleanup();
  DeleteFileW(path.c_str());
  return goals.Finish();
}
