// The main chunk written as the bytes its layout gives, read back whole; the
// older payload versions built by hand; the deletion mark; refused versions
// and every fixture cut or with its lengths broken; the base tables' copy.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace varnholttest {
namespace {

using Bytes = ByteBuilder::Bytes;

// Version 2 of the base tables: a version and seven maps in fixed order, modes, instruments,
// channels, locations, parameters, sensors and units. The sensors are empty here but their map is
// still written, since only its place tells a reader which table it is.
ByteBuilder& BaseTables(ByteBuilder& b) {
  return b.U32(2)
      .IdNameMap({{1, "M1"}})
      .IdNameMap({{2001, "I1"}})
      .IdNameMap({{1, "C1"}})
      .IdNameMap({{2, "L1"}})
      .IdNameMap({{0, "P1"}})
      .IdNameMap({})
      .IdNameMap({{0, "dB"}});
}

// The measurement typed T1 as its layout gives it.
Bytes T1Bytes() {
  ByteBuilder b;
  // 297 is the length of the whole chunk. The second number stays 0 without sub-chunks; with a
  // child, the offset at which the child begins goes there.
  b.U32(297).U32(0).U32(886221).DType("Gtr ");
  // After the 16 header bytes come a zero byte and the version, which puts the version at offset
  // 17, the type at 21, the time at 61 and the data length at 65. Other tests here patch or skip
  // these places by number, so a change of the layout has to reach them too.
  b.U8(0).U32(3).Fixed("T1", 40).U32(1700000000).U32(96);
  // The 96 announced above is the size of this block: 64 bytes here, made of a version, two
  // 20-byte texts and five numbers, and 32 bytes for the five counted texts that follow.
  b.U32(2).Fixed("L", 20).Fixed("B", 20).U32(0).U32(1).U32(3).U32(0).U32(0);
  // Counted texts include their closing null character, so T1 counts 3; the explicit 3 makes
  // std::string take that character in too.
  b.U32(3).Raw(std::string("T1", 3)).U32(3).Raw(std::string("S1", 3)).U32(2).Raw(std::string("P", 2));
  b.U32(2).Raw(std::string("L", 2)).U32(2).Raw(std::string("B", 2));
  BaseTables(b);
  b.Fixed("S1", 20).Fixed("P", 20).U32(1);
  return b.Get();
}

// Sets up through the store's calls what T1Bytes spells out as bytes; the two have to be changed
// together. The sensor table is left empty, as in BaseTables.
void FillT1(CGtrChunkStore& store) {
  store.Create(L"MainChunkStore", nullptr);
  store.MessungDatenSetzen(1700000000, L"T1", L"B", L"P", L"S1");
  store.SetPrueflinie(L"L");
  store.BewertungSetzen(1);
  store.MessungArtSetzen(1);
  CPalvornTabBaseStore& t = store.PalvornTabStore();
  t.ModeMap().insert(1, L"M1");
  t.InstrumentMap().insert(2001, L"I1");
  t.ChannelMap().insert(1, L"C1");
  t.LocationMap().insert(2, L"L1");
  t.ParameterMap().insert(0, L"P1");
  t.UnitNameMap().insert(0, L"dB");
}

Bytes Written(CGtrChunkStore& store) {
  CMemFile file;
  store.WriteChunk(file, 1);
  // The base class's EndChunk completes the header and leaves the time as set, which the
  // comparison with fixed bytes needs; the main chunk's own EndChunk patches the time field as
  // well.
  store.CStoreModule::EndChunk(file);
  return Contents(file);
}

class MainChunk : public MessageTest {};

TEST_F(MainChunk, WritesTheLayoutAndReadsItBackWhole) {
  CGtrChunkStore store;
  FillT1(store);
  EXPECT_EQ(Written(store), T1Bytes());

  CGtrChunkStore back;
  back.Create(L"MainChunkStore", nullptr);
  CMemFile file;
  Load(file, T1Bytes());
  ASSERT_EQ(back.ReadChunk(file), 1);
  EXPECT_EQ(file.GetPosition(), 297u);
  EXPECT_EQ(back.Typ(), CString(L"T1"));
  EXPECT_EQ(back.SerienNr(), CString(L"S1"));
  EXPECT_EQ(back.Pruefstand(), CString(L"P"));
  EXPECT_EQ(back.Prueflinie(), CString(L"L"));
  EXPECT_EQ(back.Basistyp(), CString(L"B"));
  EXPECT_EQ(back.Bewertung(), 1u);
  EXPECT_EQ(back.BewertungText(), CGtrChunkStore::BewertungTextLaden(1));
  EXPECT_EQ(back.MessungArt(), 1u);
  EXPECT_EQ(back.Zeitpunkt(), 1700000000);
  EXPECT_EQ(back.PayloadVersion(), 3u);
  EXPECT_EQ(back.DatenBlockVersion(), 2u);
  EXPECT_TRUE(back.HasData());
  EXPECT_TRUE(back.PalvornTabStore().ContainsData());
  EXPECT_EQ(back.PalvornTabStore().InstrumentName(2001), CString(L"I1"));
  EXPECT_EQ(back.PalvornTabStore().EinheitId(L"dB"), 0);
  EXPECT_FALSE(back.IstGeloescht());
}

TEST_F(MainChunk, ReadsTheOlderPayloadVersions) {
  // Version 0: the payload starts with the type.
  ByteBuilder v0;
  // Length 108 is 16 bytes of header, 40 of type, two numbers, two 20-byte texts and the result:
  // 16 + 40 + 8 + 40 + 4. With no zero byte and version in front, the first payload byte is
  // already the type's.
  v0.U32(108).U32(0).U32(886221).DType("Gtr ").Fixed("T0", 40).U32(5).U32(0).Fixed("S0", 20).Fixed("P0", 20).U32(0);
  // Version 1: 8-bit texts in the code page, a skipped block.
  ByteBuilder v1;
  // The literal is split after FC because the f would otherwise be read as a further hex digit. In
  // code page 1252, set on the store below, that byte is the letter ü.
  v1.U32(120).U32(0).U32(886221).DType("Gtr ").U8(0).U32(1).Fixed("Pr\xFC" "f", 40).U32(6).U32(0);
  v1.U32(3).Raw(std::string("xyz")).Fixed("S1", 20).Fixed("P1", 20).U32(3);
  // Version 2: base tables, a block of version 1 with a long serial.
  ByteBuilder block;
  // The 12 and 4 come back as counter and kind. The serial is given in full here, while the fixed
  // field behind the tables holds only 19 characters and the closing null; the read has to prefer
  // the one in the block.
  block.U32(1).Fixed("Line", 20).Fixed("Base", 20).U32(12).U32(4).U32(25).Fixed("a serial of 24 letters", 80);
  ByteBuilder v2;
  v2.U32(0).U32(0).U32(886221).DType("Gtr ").U8(0).U32(2).Fixed("T2", 40).U32(7).U32(static_cast<std::uint32_t>(block.Size()));
  v2.Raw(block.Get()).U32(1).IdNameMap({{1, "M1"}}).IdNameMap({}).IdNameMap({}).IdNameMap({}).IdNameMap({});
  v2.IdNameMap({}).IdNameMap({});
  v2.Fixed("a serial of 24 lett", 20).Fixed("P2", 20).U32(0);
  v2.PatchU32(0, static_cast<std::uint32_t>(v2.Size()));

  struct Case {
    const char* what;
    Bytes bytes;
    std::uint32_t version;
    const wchar_t *type, *serial, *bench, *line;
    std::uint32_t result, counter, kind;
    bool tables;
  } cases[] = {
      {"version 0", v0.Get(), 0, L"T0", L"S0", L"P0", L"", 0, 0, 1, false},
      {"version 1", v1.Get(), 1, L"Pr\u00fcf", L"S1", L"P1", L"", 3, 0, 1, false},
      {"version 2", v2.Get(), 2, L"T2", L"a serial of 24 letters", L"P2", L"Line", 0, 12, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGtrChunkStore store;
    store.Create(L"MainChunkStore", nullptr);
    store.SetAnsiCodepage(1252);
    CMemFile file;
    Load(file, c.bytes);
    ASSERT_EQ(store.ReadChunk(file), 1);
    EXPECT_EQ(file.GetPosition(), c.bytes.size());
    EXPECT_EQ(store.PayloadVersion(), c.version);
    EXPECT_EQ(store.Typ(), CString(c.type));
    EXPECT_EQ(store.SerienNr(), CString(c.serial));
    EXPECT_EQ(store.Pruefstand(), CString(c.bench));
    EXPECT_EQ(store.Prueflinie(), CString(c.line));
    EXPECT_EQ(store.Bewertung(), c.result);
    EXPECT_EQ(store.PruefZaehler(), c.counter);
    EXPECT_EQ(store.MessungArt(), c.kind);
    // Modes alone, without instruments, are no table content.
    EXPECT_EQ(store.PalvornTabStore().ContainsData(), c.tables);
  }
}

TEST_F(MainChunk, RefusesAVersionBeyondTheKnownOnes) {
  Bytes bytes = T1Bytes();
  // This is the low byte of the version, behind the 16 header bytes and the zero byte; 4 is one
  // above the version the store writes.
  bytes[17] = 4;
  for (bool exceptions : {false, true}) {
    CGtrChunkStore store;
    store.Create(L"MainChunkStore", nullptr);
    store.ExceptionsWerfen(exceptions);
    CMemFile file;
    Load(file, bytes);
    try {
      // The switch makes no difference for an unknown version: ReadChunkData throws in both
      // settings, and ReadChunk turns this into a 0 and a message in both.
      store.ReadChunkData(file);
      ADD_FAILURE() << "no exception";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), 7u);
    }
    file.SeekToBegin();
    messages.clear();
    EXPECT_EQ(store.ReadChunk(file), 0);
    EXPECT_TRUE(Said(L"(Unknown data format in archive, module 'CGtrChunkStore MainChunkStore"));
  }
}

TEST_F(MainChunk, DeletionMarkChangesOnlyTheTypeField) {
  CGtrChunkStore store;
  FillT1(store);
  const Bytes before = Written(store);
  store.SetzeGeloescht();
  EXPECT_TRUE(store.IstGeloescht());
  const Bytes after = Written(store);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    if (i < 21 || i >= 61)
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
  // The mark takes 18 characters and the type follows it, so T1 ends just before offset 41 and the
  // length of the chunk does not change.
  EXPECT_EQ(std::string(after.begin() + 21, after.begin() + 41), "@@@ GELOESCHT @@@ T1");

  CGtrChunkStore back;
  back.Create(L"MainChunkStore", nullptr);
  CMemFile file;
  Load(file, after);
  ASSERT_EQ(back.ReadChunk(file), 1);
  EXPECT_TRUE(back.IstGeloescht());
  back.GeloeschtZurueck();
  EXPECT_EQ(back.Typ(), CString(L"T1"));
  // The call that follows does not ask for a mark: this text has 5 characters, fewer than the 18
  // of the mark, and is lost altogether. A caller who wants to keep the type has to ask
  // IstGeloescht first.
  back.SetTyp(L"short");
  back.GeloeschtZurueck();
  EXPECT_TRUE(back.Typ().IsEmpty());
}

TEST_F(MainChunk, CutOrBrokenFixturesGiveTheirCode) {
  const Bytes whole = T1Bytes();
  std::vector<Bytes> broken;
  for (std::size_t n = 0; n < whole.size(); ++n)
    broken.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
  // The header length, the data length, the five text counts and the counts
  // of the id/name maps.
  for (std::size_t at : {0u, 65u, 125u, 132u, 139u, 145u, 151u, 161u, 174u})
    for (std::uint32_t v : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      Bytes b = whole;
      for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
      broken.push_back(b);
    }
  for (const Bytes& b : broken) {
    for (bool exceptions : {false, true}) {
      CGtrChunkStore store;
      store.Create(L"MainChunkStore", nullptr);
      store.ExceptionsWerfen(exceptions);
      CMemFile file;
      Load(file, b);
      int result = -1;
      try {
        result = store.ReadChunk(file);
      } catch (const CStorageException& e) {
        // An exception may leave ReadChunk only with the switch on, and then with one of three
        // codes; with it off, a failure has to show as the return value.
        EXPECT_TRUE(exceptions);
        EXPECT_TRUE(e.Code() == 3 || e.Code() == 4 || e.Code() == 5) << e.Code();
        continue;
      }
      // Both results are allowed here, since a changed number may still leave a readable chunk.
      // What counts is that the position stays inside the file and that a 1 comes with data.
      EXPECT_LE(file.GetPosition(), b.size());
      if (result == 1)
        EXPECT_TRUE(store.HasData());
    }
  }
}

// The copy from a parameter set is tested with a loaded one beside the
// other questions of the main chunk.
TEST(BaseTables, ResetClearsTheFlagOnly) {
  CPalvornTabBaseStore t;
  t.ModeMap().insert(2, L"M2");
  t.UnitNameMap().insert(0, L"dB");
  t.CopyBaseTables();
  EXPECT_TRUE(t.ContainsData());
  // Entered once more so that the look-up after the reset does not depend on what the copy left of
  // the modes. The unit is not entered again, so it has to survive both calls.
  t.ModeMap().insert(2, L"M2");
  t.ResetContent();
  EXPECT_FALSE(t.ContainsData());
  EXPECT_EQ(t.ModeId(L"M2"), 2);
  EXPECT_EQ(t.EinheitName(0), CString(L"dB"));
}

// Each table's look-ups under its own names, read from a block of the
// layout: the id of a name, the name of an id, and the id of a name entered
// under the smallest free id when absent; each names its own table only.
TEST(BaseTables, EveryTableAnswersUnderItsOwnNames) {
  CPalvornTabBaseStore t;
  CMemFile file;
  // Every table has id 0 and one further id, and no name occurs twice, so a look-up that went to
  // the wrong table would give a wrong answer.
  Load(file, ByteBuilder()
                 .U32(2)
                 .IdNameMap({{0, "Run-up"}, {1, "Coast"}})
                 .IdNameMap({{0, "Level"}, {2001, "Order"}})
                 .IdNameMap({{0, "Mic"}, {1, "Acc"}})
                 .IdNameMap({{0, "Front"}, {2, "Rear"}})
                 .IdNameMap({{0, "Peak"}, {3, "Rms"}})
                 .IdNameMap({{0, "Left"}, {4, "Right"}})
                 .IdNameMap({{0, "dB"}, {5, "g"}})
                 .Get());
  ASSERT_EQ(t.ReadData(file), 1);
  using Id = int (CPalvornTabBaseStore::*)(const CString&) const;
  using Name = CString (CPalvornTabBaseStore::*)(int) const;
  using Find = int (CPalvornTabBaseStore::*)(const CString&);
  const struct {
    const char* table;
    Id id;
    Name name;
    Find find;
    const wchar_t* first;
    const wchar_t* second;
    int secondId;
  } cases[] = {
      {"modes", &CPalvornTabBaseStore::ModeId, &CPalvornTabBaseStore::ModeName, &CPalvornTabBaseStore::FindModeId,
       L"Run-up", L"Coast", 1},
      {"instruments", &CPalvornTabBaseStore::InstrumentId, &CPalvornTabBaseStore::InstrumentName,
       &CPalvornTabBaseStore::FindInstrumentId, L"Level", L"Order", 2001},
      {"channels", &CPalvornTabBaseStore::ChannelId, &CPalvornTabBaseStore::ChannelName,
       &CPalvornTabBaseStore::FindChannelId, L"Mic", L"Acc", 1},
      {"locations", &CPalvornTabBaseStore::LocationId, &CPalvornTabBaseStore::LocationName,
       &CPalvornTabBaseStore::FindLocationId, L"Front", L"Rear", 2},
      {"parameters", &CPalvornTabBaseStore::ParameterId, &CPalvornTabBaseStore::ParameterName,
       &CPalvornTabBaseStore::FindParameterId, L"Peak", L"Rms", 3},
      {"sensors", &CPalvornTabBaseStore::SensorId, &CPalvornTabBaseStore::SensorName,
       &CPalvornTabBaseStore::FindSensorId, L"Left", L"Right", 4},
      {"units", &CPalvornTabBaseStore::EinheitId, &CPalvornTabBaseStore::EinheitName,
       &CPalvornTabBaseStore::FindEinheitId, L"dB", L"g", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ((t.*c.id)(c.first), 0);
    EXPECT_EQ((t.*c.id)(c.second), c.secondId);
    EXPECT_EQ((t.*c.name)(c.secondId), CString(c.second));
    // Earlier rounds have entered New in other tables; the -1 shows that it did not get into this
    // one.
    EXPECT_EQ((t.*c.id)(L"New"), -1);
    EXPECT_EQ((t.*c.name)(77), CString());
    // Found, not entered again; a new name takes the smallest free id.
    EXPECT_EQ((t.*c.find)(c.second), c.secondId);
    const int entered = (t.*c.find)(L"New");
    // The ids 0 and secondId are taken, so the smallest free one is 1, or 2 where secondId is
    // itself 1. For the instruments with 0 and 2001 it is 1, for the modes with 0 and 1 it is 2.
    EXPECT_EQ(entered, 1 + (c.secondId == 1));
    EXPECT_EQ((t.*c.id)(L"New"), entered);
    EXPECT_EQ((t.*c.find)(L"New"), entered);
  }
  // Each "New" went into its own table only: one entry more in each.
  EXPECT_EQ(t.ModeNames().TheIdNameMap().size(), 3u);
  EXPECT_EQ(t.UnitNames().TheIdNameMap().size(), 3u);
  EXPECT_EQ(t.ElementName(CPalvornTabBaseStore::kChannel, 1), CString(L"Acc"));
  EXPECT_EQ(t.ElementId(CPalvornTabBaseStore::kUnit, L"g"), 5);
}

TEST(BaseTables, RefusesVersionThree) {
  CPalvornTabBaseStore t;
  CMemFile file;
  Load(file, ByteBuilder().U32(3).Get());
  try {
    t.ReadData(file);
    ADD_FAILURE() << "no exception";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.Code(), 7u);
    EXPECT_EQ(e.Where(), CString(L"PalvornTabBaseStore"));
  }
}

// Seven plain id/name maps read block after block: what the store's tables
// must hold after each read, however it reached them.
struct TablesReadPlainly {
  // The maps stand in the order of the block, so 0 is the modes and 4 the parameters. They are
  // kept from read to read, as an earlier read can affect a later one.
  CIdNameDoubleMap tables[7];
  void Read(CFile& file) {
    std::uint8_t version[4];
    ASSERT_EQ(file.Read(version, 4), 4u);
    for (CIdNameDoubleMap& table : tables)
      table.from_file(file);
  }
};

const CIdNameDoubleMap& TableOf(const CPalvornTabBaseStore& store, int i) {
  const CIdNameDoubleMap* const tables[7] = {&store.ModeNames(),      &store.InstrumentNames(), &store.ChannelNames(),
                                             &store.LocationNames(),  &store.ParameterNames(),  &store.SensorNames(),
                                             &store.UnitNames()};
  return *tables[i];
}

void ExpectSameTables(const CPalvornTabBaseStore& store, const TablesReadPlainly& plain, const char* step) {
  for (int i = 0; i < 7; ++i) {
    // Both directions are compared: where two ids share a name, as 1 and 3 do for M1, a match on
    // one side does not prove the other.
    EXPECT_EQ(TableOf(store, i).TheIdNameMap(), plain.tables[i].TheIdNameMap()) << step << ", table " << i;
    EXPECT_EQ(TableOf(store, i).TheNameIdMap(), plain.tables[i].TheNameIdMap()) << step << ", table " << i;
  }
}

Bytes TableBlock(std::vector<std::pair<std::int32_t, std::string>> modes,
                 std::vector<std::pair<std::int32_t, std::string>> parameters) {
  ByteBuilder b;
  b.U32(2).IdNameMap(modes).IdNameMap({{2001, "I1"}}).IdNameMap({{1, "C1"}}).IdNameMap({{2, "L1"}});
  b.IdNameMap(parameters).IdNameMap({}).IdNameMap({{0, "dB"}});
  // A byte behind the block shows where each read ended.
  b.U8(0x5A);
  return b.Get();
}

// The tables of a block read again are not rebuilt when nothing changed
// them: every step must leave what reading the blocks plainly gives, and
// the file where a plain read leaves it.
TEST(BaseTables, ReadingAgainGivesWhatAPlainReadGives) {
  const Bytes a = TableBlock({{1, "M1"}, {2, "M2"}}, {{0, "P0"}, {1, "P1"}, {2, "P2"}});
  const Bytes b = TableBlock({{1, "M1"}}, {{0, "P0"}, {5, "P5"}});
  // Two ids of one name: what a read gives may depend on what came before.
  const Bytes shared = TableBlock({{1, "M1"}, {3, "M1"}}, {{0, "P0"}});
  enum Step {
    ReadA,
    ReadB,
    ReadShared,
    ChangeThroughReference,
    UndoChangeThroughReference,
    EraseThroughReference,
    CopyStore
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"the same block again and again", {ReadA, ReadA, ReadA, ReadA}},
      {"another block between", {ReadA, ReadA, ReadB, ReadA, ReadA, ReadB}},
      {"a name added through a reference", {ReadA, ReadA, ChangeThroughReference, ReadA, ReadA}},
      {"a name erased through a reference", {ReadA, ReadA, EraseThroughReference, ReadA}},
      {"a name added and taken out again", {ReadA, ReadA, ChangeThroughReference, UndoChangeThroughReference, ReadA}},
      {"a copy of the store reads on", {ReadA, ReadA, CopyStore, ReadA, ChangeThroughReference, ReadA}},
      {"a block with a shared name", {ReadShared, ReadShared, ReadShared, ReadA, ReadShared}},
  };
  for (const auto& c : cases) {
    CPalvornTabBaseStore store;
    TablesReadPlainly plain;
    for (const Step step : c.steps) {
      const Bytes* block = step == ReadA ? &a : step == ReadB ? &b : step == ReadShared ? &shared : nullptr;
      if (block) {
        CMemFile file;
        Load(file, *block);
        CMemFile plainFile;
        Load(plainFile, *block);
        EXPECT_EQ(store.ReadData(file), 1) << c.name;
        plain.Read(plainFile);
        EXPECT_EQ(file.GetPosition(), plainFile.GetPosition()) << c.name;
        EXPECT_EQ(file.GetPosition(), block->size() - 1) << c.name;
        EXPECT_TRUE(store.ContainsData()) << c.name;
      } else if (step == ChangeThroughReference) {
        // The store hands out a reference and is not told of the insert, yet the next read must
        // not take the tables as unchanged. The plain maps get the same change to stay comparable.
        store.ModeMap().insert(9, L"M9");
        plain.tables[0].insert(9, L"M9");
      } else if (step == UndoChangeThroughReference) {
        store.ModeMap().erase(9);
        plain.tables[0].erase(9);
      } else if (step == EraseThroughReference) {
        store.ParameterMap().erase(1);
        plain.tables[4].erase(1);
      } else {
        const CPalvornTabBaseStore copy = store;
        store = copy;
      }
      // Compared after every step, since a later read could cover up a wrong state in between.
      ExpectSameTables(store, plain, c.name);
    }
  }
}

// A block cut short after a whole one was read fails as the read of a cut
// block fails.
TEST(BaseTables, ACutBlockAfterAWholeOneStillFails) {
  const Bytes whole = TableBlock({{1, "M1"}}, {{0, "P0"}, {1, "P1"}});
  CPalvornTabBaseStore store;
  // Two whole reads come first, so that the cut block meets a store that has already read the same
  // block again.
  for (int i = 0; i < 2; ++i) {
    CMemFile file;
    Load(file, whole);
    ASSERT_EQ(store.ReadData(file), 1);
  }
  // The three bytes taken off are the marker byte and the last two bytes of the unit table, so
  // almost everything still matches the block read before.
  const Bytes cut(whole.begin(), whole.end() - 3);
  CMemFile short_;
  Load(short_, cut);
  try {
    store.ReadData(short_);
    ADD_FAILURE() << "no exception";
  } catch (CFileException* e) {
    e->Delete();
  }
}

}  // namespace
}  // namespace varnholttest

namespace varnholttest {
namespace {

TEST(MainChunkEnd, PatchesTheHeaderAndOnlyTheTime) {
  CGtrChunkStore store;
  FillT1(store);
  CValueStore* child = MakeStore("Chld", L"ChildA", &store);
  child->Set(5);
  CMemFile file;
  store.WriteChunk(file, 1);
  const Bytes before = Contents(file);
  store.EndChunk(file);
  const Bytes after = Contents(file);
  ASSERT_EQ(after.size(), 297u + 20u);
  EXPECT_EQ(file.GetPosition(), after.size());
  const auto u32At = [&](std::size_t at) { return LoadU32(after.data() + at); };
  // Offset 0 now holds the whole length, 297 + 20, and offset 4 the place where the child begins.
  EXPECT_EQ(u32At(0), 317u);
  EXPECT_EQ(u32At(4), 297u);
  EXPECT_EQ(u32At(61), static_cast<std::uint32_t>(store.Zeitpunkt()));
  // Starts behind the two patched numbers and leaves out the time at 61 to 64. The loop indexes
  // before up to the size of after, so the child must already have been written by WriteChunk.
  for (std::size_t i = 8; i < after.size(); ++i)
    if (i < 61 || i >= 65)
      EXPECT_EQ(after[i], before[i]) << "byte " << i;
  EXPECT_EQ(Bytes(after.begin() + 297, after.end()), Chunk("Chld", L"ChildA", 5));
}

TEST(MainChunkFill, WritingDependsOnTheSubStores) {
  CGtrChunkStore store;
  store.Create(L"MainChunkStore", nullptr);
  // No parameter set is bound and no table filled, so the call sets the type but produces no data.
  store.FillMainDataContent(L"Given");
  EXPECT_EQ(store.Typ(), CString(L"Given"));
  EXPECT_FALSE(store.HasData());
  EXPECT_TRUE(store.Daten().empty());
  EXPECT_EQ(CGtrChunkStore::BewertungTextLaden(7), CString(L"\u00bfResult code 7?"));
  EXPECT_EQ(CGtrChunkStore::BewertungTextLaden(0), CString(L"n.OK"));
}

}  // namespace
}  // namespace varnholttest
