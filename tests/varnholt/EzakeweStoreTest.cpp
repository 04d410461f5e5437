// The single-value store against fixtures built from the layout: the
// 52-byte records of version 2, the 48-byte records of version 1 read with
// mean 0 and written back as version 2, the names behind the ids, the mode
// filter, and cut or oversized fixtures.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ezakewetest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::ReadFromBytes;
using varnholttest::WrittenBytes;
using Bytes = ByteBuilder::Bytes;

ByteBuilder& EntryFields(ByteBuilder& b, bool withMean) {
  b.U32(1).U32(2001).U32(1).U32(2).U32(0).U32(0xFFFFFFFF).U32(0).F32(1.5f).F32(2.0f).F32(100.0f);
  if (withMean)
    b.F32(1.25f);
  return b.U32(0).U32(1);
}

Bytes SingleValues(std::uint32_t version) {
  ByteBuilder p;
  p.U32(version).U32(1);
  EntryFields(p, version >= 2);
  return PayloadChunk("Ezkw", L"EzakeweStore", p.Get());
}

// A main chunk with its base tables and the store below it.
struct Tree : varnholttest::UnderMainChunk<CEzakeweStore> {
  Tree() : UnderMainChunk(L"EzakeweStore") {
    Tables().ModeMap().insert(1, L"Run-up");
    Tables().ChannelMap().insert(1, L"Mic");
    Tables().SensorMap().insert(4, L"Left");
    Tables().UnitNameMap().insert(0, L"dB");
  }
};

// An entry of instrument 2001, channel 1, location 2, parameter 0, unit 0.
CEzakeweStore::CEintrag Entry(int mode, int sensor, float value) {
  CEzakeweStore::CEintrag e;
  e.mode = mode;
  e.instrument = 2001;
  e.channel = 1;
  e.location = 2;
  e.parameter = 0;
  e.sensor = sensor;
  e.value = value;
  e.unit = 0;
  return e;
}

TEST(EzakeweStore, WritesTheLayoutOfOneEntry) {
  Tree tree;
  CEzakeweStore::CEintrag e = Entry(1, -1, 1.5f);
  e.limit = 2.0f;
  e.position = 100.0f;
  e.learnedMean = 1.25f;
  e.limitType = 1;
  tree.store->AddEntry(e);
  const Bytes written = WrittenBytes(*tree.store);
  EXPECT_EQ(written.size(), 76u);
  EXPECT_EQ(written, SingleValues(2));
}

TEST(EzakeweStore, ReadsBothRecordLengthsAndWritesVersionTwo) {
  for (std::uint32_t version : {0u, 1u, 2u}) {
    Tree tree;
    ASSERT_EQ(ReadFromBytes(*tree.store, SingleValues(version)), 1) << version;
    ASSERT_EQ(tree.store->Anzahl(), 1u);
    EXPECT_EQ(tree.store->EintragWert(0), 1.5f);
    EXPECT_EQ(tree.store->EintragPosition(0), 100.0f);
    EXPECT_EQ(tree.store->EintragLernmittel(0), version >= 2 ? 1.25f : 0.0f);
    EXPECT_EQ(tree.store->Eintrag(0).limitType, 1);
    EXPECT_EQ(tree.store->EintragMode(0), L"Run-up");
    EXPECT_EQ(tree.store->EintragEinheit(0), L"dB");
    EXPECT_EQ(tree.store->EintragLocation(0), L"");
    EXPECT_STREQ(tree.store->EintragChanPlusSensor(0), L"Mic");
    EXPECT_TRUE(tree.store->HasData());
    if (version == 1) {
      ByteBuilder back;
      back.U32(2).U32(1);
      EntryFields(back, true).PatchU32(48, 0);
      EXPECT_EQ(WrittenBytes(*tree.store), PayloadChunk("Ezkw", L"EzakeweStore", back.Get()));
    }
  }
}

TEST(EzakeweStore, RefusesVersionThreeAndCutOrHugeFixtures) {
  Tree tree;
  EXPECT_THROW(ReadFromBytes(*tree.store, SingleValues(3)), CStorageException);
  const Bytes whole = SingleValues(2);
  for (std::size_t n = 16; n < whole.size(); ++n) {
    ByteBuilder cut;
    cut.Raw(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))).PatchU32(0, static_cast<std::uint32_t>(n));
    EXPECT_EQ(ReadFromBytes(*tree.store, cut.Get()), 0) << n;
    EXPECT_EQ(tree.store->Anzahl(), 0u);
  }
  ByteBuilder huge;
  huge.U32(2).U32(0xFFFFFFFF);
  EXPECT_EQ(ReadFromBytes(*tree.store, PayloadChunk("Ezkw", L"EzakeweStore", huge.Get())), 0);
  ByteBuilder none;
  none.U32(2).U32(0);
  ASSERT_EQ(ReadFromBytes(*tree.store, PayloadChunk("Ezkw", L"EzakeweStore", none.Get())), 1);
  EXPECT_FALSE(tree.store->HasData());
}

TEST(EzakeweStore, NamesAndModeQueries) {
  Tree tree;
  CEzakeweStore::CEintrag e;
  e.mode = 1;
  e.channel = 1;
  e.sensor = 4;
  tree.store->AddEntry(e);
  EXPECT_STREQ(tree.store->EintragChanPlusSensor(tree.store->Eintrag(0)), L"Mic,Left");
  EXPECT_TRUE(tree.store->ModeHatWerte(1));
  EXPECT_FALSE(tree.store->ModeHatWerte(2));
  std::map<int, int> states{{1, 1}, {2, 1}, {3, 0}, {4, 3}};
  tree.store->ModeListeFiltern(states);
  EXPECT_EQ(states, (std::map<int, int>{{1, 1}, {2, 2}, {3, 0}, {4, 3}}));
  // Without a main chunk there are no tables: empty names, no failure.
  AfxSetMessageBoxSuppressed(true);
  CEzakeweStore alone;
  alone.Create(L"EzakeweStore", nullptr);
  AfxSetMessageBoxSuppressed(false);
  alone.AddEntry(e);
  EXPECT_EQ(alone.EintragMode(0), L"");
  EXPECT_STREQ(alone.EintragChanPlusSensor(0), L"");
}

// The production database sorts by its own tables: mode, channel with
// sensor, location, instrument, parameter, in that order of weight.
TEST(EzakeweStore, SortsByTheExportTablesAndDescribesEntries) {
  Tree tree;
  tree.Tables().ModeMap().insert(2, L"Coast");
  tree.Tables().InstrumentMap().insert(2001, L"Level");
  tree.Tables().LocationMap().insert(2, L"Out");
  tree.Tables().ParameterMap().insert(0, L"RMS");
  tree.store->AddEntry(Entry(1, 4, 1.0f));
  tree.store->AddEntry(Entry(2, -1, 2.0f));
  tree.store->AddEntry(Entry(1, -1, 3.0f));
  // Unsorted while no tables are remembered.
  EXPECT_EQ(tree.store->EintragSortierVergleich(tree.store->Eintrag(0), tree.store->Eintrag(1)), 0);

  CIdNameDoubleMap tables[5];
  tables[0].insert(0, L"Coast");
  tables[0].insert(1, L"Run-up");
  tables[1].insert(5, L"Mic");
  tables[1].insert(3, L"Mic,Left");
  tables[2].insert(0, L"Out");
  tables[3].insert(0, L"Level");
  // The parameter is missing from the fifth table: -1.
  tree.store->EintraegeSortieren(tables);
  ASSERT_EQ(tree.store->Anzahl(), 3u);
  EXPECT_EQ(tree.store->EintragWert(0), 2.0f);
  EXPECT_EQ(tree.store->EintragWert(1), 1.0f);
  EXPECT_EQ(tree.store->EintragWert(2), 3.0f);
  const CEzakeweStore::CEintrag& first = tree.store->Eintrag(1);
  EXPECT_EQ(first.sortKeys[0], 1);
  EXPECT_EQ(first.sortKeys[1], 3);
  EXPECT_EQ(first.sortKeys[4], -1);
  EXPECT_LT(tree.store->EintragSortierVergleich(tree.store->Eintrag(1), tree.store->Eintrag(2)), 0);

  EXPECT_STREQ(tree.store->DumpEintrag(first), L"Run-up [1] Level [2001] Mic [1] Out [2] RMS [0] Left [4]");
  EXPECT_STREQ(tree.store->DumpEintragRDb(first), L"[1] [3] [0] [0] [-1] = Run-up / Mic,Left / Out / Level / RMS");
}

TEST(EzakeweStore, DumpsAtMostFiftyEntries) {
  std::vector<std::pair<PrWin::Category, std::wstring>> said;
  const PrWin::OutputHandler before = PrWin::InstallOutputHandler(
      [&](PrWin::Category c, PrWin::Style, const wchar_t* t) { said.emplace_back(c, t); });
  Tree tree;
  CEzakeweStore::CEintrag e;
  e.mode = 1;
  e.channel = 1;
  e.value = 1.5f;
  e.unit = 0;
  for (int i = 0; i < 60; ++i)
    tree.store->AddEntry(e);
  tree.store->DumpContent(false);
  PrWin::InstallOutputHandler(before);
  ASSERT_EQ(said.size(), 52u);
  for (const auto& [category, text] : said)
    EXPECT_EQ(category, PrWin::Configuration);
  EXPECT_EQ(said.front().second, L"Einzahlkennwert-Store (Auszug): -----------------------\n");
  EXPECT_EQ(said[1].second, L"Run-up [1]  [-1] Mic [1]  [-1]  [-1]  [-1] -->  1.50 dB\n");
  EXPECT_EQ(said.back().second, L"----------------------------------------\n");
}

}  // namespace ezakewetest
