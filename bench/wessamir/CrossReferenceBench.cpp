// The channel-key catalogue with every key known: EnsureRowsExist over a
// store of 2,000 single values whose keys are all in the known-key cache
// (and whose names are in the id caches) against a std::set lookup loop
// over the same five-id keys. The timed calls must reach no database.
#include "BenchHarness.h"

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
const wchar_t kBenchProgId[] = L"Lumetra.Bench.SQLite";

std::wstring NewDatabaseFile() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path =
      std::wstring(folder) + L"lumetra-crossreference-bench-" + std::to_wstring(GetCurrentProcessId()) + L".db";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

struct Store {
  Store() {
    main.Create(L"MainChunk", nullptr);
    values = new CEzakeweStore;
    values->Create(L"EzakeweStore", &main);
    main.AddModule(values);
    CPalvornTabBaseStore& t = main.PalvornTabStore();
    for (int m = 0; m < kModes; ++m) {
      CString name;
      name.Format(L"Run-up %d", m);
      t.ModeMap().insert(m, name);
    }
    for (int p = 0; p < kParameters; ++p) {
      CString name;
      name.Format(L"Order %d.5", p);
      t.ParameterMap().insert(p, name);
    }
    t.ChannelMap().insert(0, L"Microphone");
    t.SensorMap().insert(0, L"Left");
    t.LocationMap().insert(0, L"Housing");
    t.InstrumentMap().insert(0, L"Order analysis");
    t.UnitNameMap().insert(0, L"dB");
    for (int i = 0; i < kEntries; ++i) {
      CEzakeweStore::CEintrag e;
      e.mode = i % kModes;
      e.parameter = i / kModes;
      e.channel = e.sensor = e.location = e.instrument = e.unit = 0;
      e.value = 60.0f;
      e.limit = 80.0f;
      e.position = 1.0f;
      values->AddEntry(e);
    }
  }
  CGtrChunkStore main;
  CEzakeweStore* values = nullptr;
};

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("wessamir_crossreference");
  CSeaBase::InitMemoryOnly();
  const std::wstring path = NewDatabaseFile();
  db::CDriverTable::Set(kBenchProgId,
                        {{db::Dialect::SQLite, false, L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;"}});
  {
    CDatabaseConnectionData settings;
    settings.ConnectionString(
        (L"Provider=" + std::wstring(kBenchProgId) + L";Data Source=" + path + L";Initial Catalog=" + path + L";")
            .c_str());
    {
      CDatabaseAccessor setup(settings);
      setup.ExecuteSqlCommand(L"CREATE TABLE ProtocolCrossReference (PkIdent INT NOT NULL UNIQUE, FkMode INT, "
                              L"FkInstance INT, FkLocation INT, FkInstrument INT, FkParam INT)");
      for (const wchar_t* table : {L"ModeId", L"InstanceId", L"LocationId", L"InstrumentId", L"InstrParamId"})
        setup.ExecuteSqlCommand(CString(L"CREATE TABLE ") + table + L" (ID INT PRIMARY KEY NOT NULL, Text NVARCHAR(255))");
    }

    Store store;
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
