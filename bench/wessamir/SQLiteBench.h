// What Wessamir's database benchmarks share: a fresh SQLite file under the
// benchmark driver's name, the settings that reach it through our ODBC
// layer, and a measurement's main chunk with a store of single values.
#pragma once

#include <db/db.h>
#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/PalvornTabBaseStore.h>
#include <wessamir/wessamir.h>

#include <windows.h>

#include <string>

namespace sqlitebench {

inline constexpr wchar_t kProgId[] = L"Lumetra.Bench.SQLite";

// An empty database file in the temporary folder, one per process.
inline std::wstring NewDatabaseFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"lumetra-" + name + L"-bench-" + std::to_wstring(GetCurrentProcessId()) + L".db";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

// Registers the benchmark driver and names the file as its database.
inline CDatabaseConnectionData Settings(const std::wstring& path) {
  db::CDriverTable::Set(kProgId,
                        {{db::Dialect::SQLite, false, L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;"}});
  CDatabaseConnectionData settings;
  settings.ConnectionString(
      (L"Provider=" + std::wstring(kProgId) + L";Data Source=" + path + L";Initial Catalog=" + path + L";").c_str());
  return settings;
}

// `entries` single values over `modes` run-ups and as many orders as they
// need, all on one channel, sensor, location, instrument and unit; `vary`
// changes each entry's values before it is added.
struct SingleValueStore {
  template <class Vary>
  SingleValueStore(int entries, int modes, int parameters, Vary vary) {
    main.Create(L"MainChunk", nullptr);
    values = new CEzakeweStore;
    values->Create(L"EzakeweStore", &main);
    main.AddModule(values);
    CPalvornTabBaseStore& t = main.PalvornTabStore();
    for (int m = 0; m < modes; ++m) {
      CString name;
      name.Format(L"Run-up %d", m);
      t.ModeMap().insert(m, name);
    }
    for (int p = 0; p < parameters; ++p) {
      CString name;
      name.Format(L"Order %d.5", p);
      t.ParameterMap().insert(p, name);
    }
    t.ChannelMap().insert(0, L"Microphone");
    t.SensorMap().insert(0, L"Left");
    t.LocationMap().insert(0, L"Housing");
    t.InstrumentMap().insert(0, L"Order analysis");
    t.UnitNameMap().insert(0, L"dB");
    for (int i = 0; i < entries; ++i) {
      CEzakeweStore::CEintrag e;
      e.mode = i % modes;
      e.parameter = i / modes;
      e.channel = e.sensor = e.location = e.instrument = e.unit = 0;
      e.value = 60.0f;
      e.limit = 80.0f;
      e.position = 1.0f;
      vary(i, e);
      values->AddEntry(e);
    }
  }
  CGtrChunkStore main;
  CEzakeweStore* values = nullptr;
};

}  // namespace sqlitebench
