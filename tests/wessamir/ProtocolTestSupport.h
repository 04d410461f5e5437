// What the protocol-value tests share: a single-value store and a protocol
// store with the names of the key (Run1, Ch1, S1, Loc, Order, Amp), the
// production schema on SQLite, and a reader of one number from the database.
#pragma once

#include <wessamir/wessamir.h>

#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/PalvornTabBaseStore.h>
#include <varnholt/format/ProtocolStore.h>

#include <limits>
#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace protocoltest {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A single-value store under a main chunk whose base tables name the key.
struct SingleValues {
  SingleValues() {
    main.Create(L"MainChunk", nullptr);
    store = new CEzakeweStore;
    store->Create(L"EzakeweStore", &main);
    main.AddModule(store);
    CPalvornTabBaseStore& t = main.PalvornTabStore();
    t.ModeMap().insert(1, L"Run1");
    t.ChannelMap().insert(1, L"Ch1");
    t.SensorMap().insert(1, L"S1");
    t.LocationMap().insert(1, L"Loc");
    t.InstrumentMap().insert(1, L"Order");
    t.ParameterMap().insert(1, L"Amp");
    t.ParameterMap().insert(2, L"Phase");
    t.UnitNameMap().insert(1, L"dB");
  }
  // Parameter 1 "Amp" or 2 "Phase"; sensor 1 "S1".
  void Add(int parameter, float value, float limit, float mean, float position) {
    CEzakeweStore::CEintrag e;
    e.mode = 1;
    e.channel = 1;
    e.sensor = 1;
    e.location = 1;
    e.instrument = 1;
    e.parameter = parameter;
    e.value = value;
    e.limit = limit;
    e.learnedMean = mean;
    e.position = position;
    e.unit = 1;
    store->AddEntry(e);
  }
  // E1: Amp 1.5, limit 2, mean 0.5, position 51.
  void AddE1() { Add(1, 1.5f, 2.0f, 0.5f, 51.0f); }
  CGtrChunkStore main;
  CEzakeweStore* store = nullptr;
};

inline CPalvornMFC Key(const wchar_t* sensor = L"S1") {
  return CPalvornMFC(L"Run1", L"Ch1", L"Loc", L"Order", L"Amp", sensor);
}

// The integer "v" of the first row of a query; -999 without a row.
inline long Scalar(const CDatabaseConnectionData& settings, const wchar_t* sql) {
  CDatabaseAccessor accessor(settings);
  CDatabaseColumnLong value(L"v");
  CDatabaseReader reader = accessor.GetDatabaseReader(sql, {&value});
  return reader->Empty() ? -999 : value.m_value;
}

class ProtocolFixture : public wessamirtest::SeasAndOutput {
protected:
  void SetUp() override {
    SeasAndOutput::SetUp();
    db::CStatementLog::Clear();
    Wessamir::SetClock([] { return testsupport::LocalTime(2024, 5, 15, 10, 15, 0); });
    Wessamir::SetAssertionHandler([this](const wchar_t* text) { assertions.push_back(text); });
  }
  void TearDown() override {
    Wessamir::SetAssertionHandler(nullptr);
    Wessamir::SetClock(nullptr);
    CIdStringTable::g_newIdCreated = true;
    SeasAndOutput::TearDown();
    SetErrorInfo(0, nullptr);
  }
  void Point(const std::wstring& provider, const std::wstring& database) {
    settings.ConnectionString(wessamirtest::TestConnectionString(provider, database));
  }
  // The statements logged since the last clear, without the lookups.
  static std::vector<std::wstring> Writes() {
    std::vector<std::wstring> writes;
    for (const std::wstring& text : db::CStatementLog::Texts())
      if (text.rfind(L"SELECT", 0) != 0)
        writes.push_back(text);
    return writes;
  }
  static std::size_t Logged() { return db::CStatementLog::Texts().size(); }

  CDatabaseConnectionData settings;
  std::vector<std::wstring> assertions;
};

// The production schema on SQLite.
class ProductionSqlite : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(testsupport::kSqliteProgId, m_file.Path());
  }
  void TearDown() override {
    ProtocolFixture::TearDown();
    db::CDriverTable::Reset();
  }
  long Query(const std::wstring& sql) { return Scalar(settings, sql.c_str()); }
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  testsupport::SqliteDb m_file{L"proddb-sqlite.sql"};
};

// The id result of a lookup on the recording connection.
inline db::CResultSet Ids(int id) { return db::MakeResult({{L"ID", DBTYPE_I4}}, {{std::to_wstring(id)}}); }

}  // namespace protocoltest
