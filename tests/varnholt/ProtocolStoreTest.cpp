// The protocol store against fixtures built from its layout: one value
// written as its 130 bytes, filing by key, the empty store, both payload
// versions read, name tables numbered apart from the store's, NaN numbers,
// refused versions and texts, and every fixture cut or with huge counts.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "ProtocolTestSupport.h"
#include "StoreTestSupport.h"
#include "cadrimo/ModuleMaker.h"

namespace varnholttest {
namespace {

using Bytes = ByteBuilder::Bytes;

ByteBuilder& PsTable(ByteBuilder& b, const std::vector<std::pair<std::uint32_t, std::string>>& entries) {
  b.U32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [id, text] : entries)
    b.U32(id).U8(static_cast<std::uint8_t>(text.size())).Raw(text);
  return b;
}

ByteBuilder& PsRecord(ByteBuilder& b, std::int16_t m, std::int16_t c, std::int16_t l, std::int16_t i,
                       std::int16_t p, float value, float limit, float position, std::uint16_t unit,
                       std::uint16_t label = 0, std::uint16_t requirement = 0) {
  b.U16(static_cast<std::uint16_t>(m)).U16(static_cast<std::uint16_t>(c)).U16(static_cast<std::uint16_t>(l));
  b.U16(static_cast<std::uint16_t>(i)).U16(static_cast<std::uint16_t>(p)).U16(0);
  return b.F32(value).F32(limit).F32(position).U16(unit).U16(label).U16(requirement).U16(0);
}

// The value M1/C1/L1/I1/P1, 1.5, 2.0, 100.0, "dB" in a fresh store.
Bytes PsOneValue() {
  ByteBuilder p;
  p.U32(1).U32(1);
  PsRecord(p, 1, 1, 1, 1, 1, 1.5f, 2.0f, 100.0f, 1);
  PsTable(p, {{1, "M1"}});
  PsTable(p, {{1, "C1"}});
  PsTable(p, {{1, "L1"}});
  PsTable(p, {{1, "I1"}});
  PsTable(p, {{1, "P1"}});
  PsTable(p, {{1, "dB"}});
  PsTable(p, {});
  PsTable(p, {});
  return ChunkAround("GtPS", L"ProtokollStore", p);
}

std::unique_ptr<CGtrProtocolStore> PsNewStore() {
  auto store = std::make_unique<CGtrProtocolStore>();
  store->Create(L"ProtokollStore", nullptr);
  return store;
}

Bytes PsWritten(CGtrProtocolStore& store) { return WrittenBytes(store); }

int PsRead(CGtrProtocolStore& store, const Bytes& bytes) { return ReadFromBytes(store, bytes); }

// The items of the store in table order, handed back afterwards.
std::vector<CProtocolItem> PsItems(CGtrProtocolStore& store) {
  CObList list;
  store.BildeTempProtListe(&list);
  std::vector<CProtocolItem> items;
  for (POSITION p = list.GetHeadPosition(); p;)
    items.push_back(*static_cast<CProtocolItem*>(list.GetNext(p)));
  store.LeereTempProtListe(list);
  return items;
}

class ProtocolStore : public MessageTest {};

TEST_F(ProtocolStore, OneValueIsWrittenAsItsLayout) {
  auto store = PsNewStore();
  EXPECT_FALSE(store->HasData());
  ASSERT_TRUE(store->ProtokollEintragEintragen(PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1"), 1.5f, 2.0f, 100.0f, L"dB",
                                               L""));
  EXPECT_TRUE(store->HasData());
  EXPECT_TRUE(store->KomprimiertesFormat());
  const Bytes bytes = PsWritten(*store);
  EXPECT_EQ(bytes.size(), 130u);
  EXPECT_EQ(bytes, PsOneValue());

  auto back = PsNewStore();
  ASSERT_EQ(PsRead(*back, PsOneValue()), 1);
  EXPECT_TRUE(back->HasData());
  const auto items = PsItems(*back);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Palvorn(), PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1"));
  EXPECT_EQ(items[0].Value(), 1.5f);
  EXPECT_EQ(items[0].Limit(), 2.0f);
  EXPECT_EQ(items[0].Position(), 100.0f);
  EXPECT_EQ(items[0].Unit(), CString(L"dB"));
  EXPECT_EQ(PsWritten(*back), PsOneValue());
}

TEST_F(ProtocolStore, FilingByTheFivePartKey) {
  auto store = PsNewStore();
  const CPalvornMFC key = PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1");
  store->ProtokollEintragEintragen(key, 1, 2, 3, L"dB", L"s1");
  store->ProtokollEintragEintragen(key, 4, 5, 6, L"mm", L"s2");
  auto items = PsItems(*store);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Value(), 4.0f);
  EXPECT_EQ(items[0].Limit(), 5.0f);
  EXPECT_EQ(items[0].Position(), 6.0f);
  EXPECT_EQ(items[0].Unit(), CString(L"mm"));
  EXPECT_EQ(items[0].Specification(), CString(L"s2"));
  // The sensor is not kept: a key differing only in it hits the record.
  store->ProtokollEintragEintragen(PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1", L"S9"), 7, 8, 9, L"dB", L"");
  items = PsItems(*store);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Value(), 7.0f);

  CProtocolItem probe;
  probe.Palvorn(PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1", L"other"));
  ASSERT_TRUE(store->FindeProtokollEintrag(probe));
  EXPECT_EQ(probe.Limit(), 8.0f);
  probe.Palvorn(PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P2"));
  EXPECT_FALSE(store->FindeProtokollEintrag(probe));
  // Looking up enters the missing text.
  EXPECT_EQ(store->NameTable(CGtrProtocolStore::kParameters).Id(L"P2"), 2);

  // Table order follows the ids, ids the first use.
  store->ProtokollEintragEintragen(PalvornKey(L"M0", L"C1", L"L1", L"I1", L"P1"), 1, 1, 1, L"", L"");
  store->ProtokollEintragEintragen(PalvornKey(L"M1", L"C0", L"L1", L"I1", L"P1"), 2, 2, 2, L"", L"");
  items = PsItems(*store);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Palvorn().Channel(), CString(L"C1"));
  EXPECT_EQ(items[1].Palvorn().Channel(), CString(L"C0"));
  EXPECT_EQ(items[2].Palvorn().Mode(), CString(L"M0"));
  // A channel with its sensor after a comma comes back split.
  store->ProtokollEintragEintragen(PalvornKey(L"M1", L"ch,s1", L"L1", L"I1", L"P1"), 2, 2, 2, L"", L"");
  CObList list;
  EXPECT_EQ(store->BildeTempProtListe(L"M1", L"ch,s1", &list), 1);
  const auto* split = static_cast<CProtocolItem*>(list.GetHead());
  EXPECT_EQ(split->Palvorn().Channel(), CString(L"ch"));
  EXPECT_EQ(split->Palvorn().Sensor(), CString(L"s1"));
  store->LeereTempProtListe(list);
}

TEST_F(ProtocolStore, ListsByModeAndChannelAndRecyclesItems) {
  auto store = PsNewStore();
  store->ProtokollEintragEintragen(PalvornKey(L"A", L"C1", L"L", L"I", L"P1"), 1, 0, 0, L"", L"");
  store->ProtokollEintragEintragen(PalvornKey(L"A", L"C1", L"L", L"I", L"P2"), 2, 0, 0, L"", L"");
  store->ProtokollEintragEintragen(PalvornKey(L"A", L"C2", L"L", L"I", L"P1"), 3, 0, 0, L"", L"");
  store->ProtokollEintragEintragen(PalvornKey(L"", L"", L"L", L"I", L"P1"), 4, 0, 0, L"", L"");
  struct Case {
    const wchar_t *mode, *channel;
    int count;
  } cases[] = {{L"A", L"C1", 2}, {L"A", L"C2", 1}, {L"B", L"C1", 0}, {L"", L"", 1}, {L"A", L"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::wstring(c.mode) << "/" << std::wstring(c.channel));
    CObList list;
    EXPECT_EQ(store->BildeTempProtListe(c.mode, c.channel, &list), c.count);
    EXPECT_EQ(list.GetCount(), c.count);
    store->LeereTempProtListe(list);
  }
  // Without a target the items go into the temporary list; handed back
  // items are taken again, last first.
  EXPECT_EQ(store->BildeTempProtListe(), 4);
  EXPECT_EQ(store->Protokolle().GetCount(), 4);
  CObject* last = store->Protokolle().GetTail();
  store->LeereTempProtListe();
  EXPECT_TRUE(store->Protokolle().IsEmpty());
  CObList again;
  store->BildeTempProtListe(L"", L"", &again);
  EXPECT_EQ(again.GetHead(), last);
  store->LeereTempProtListe(again);

  // The name tables outlive the measurement.
  store->ResetContent();
  EXPECT_FALSE(store->HasData());
  EXPECT_EQ(store->BildeTempProtListe(), 0);
  CStringList modes;
  EXPECT_EQ(store->NenneAlleModes(modes), 1);
  EXPECT_EQ(modes.GetHead(), CString(L"A"));
  CStringList channels;
  EXPECT_EQ(store->NenneAlleKanaele(channels), 2);
}

TEST_F(ProtocolStore, EmptyStoreAndEmptyPayloads) {
  auto store = PsNewStore();
  EXPECT_EQ(store->PayloadVersion(), 0u);
  EXPECT_EQ(PsWritten(*store), ChunkAround("GtPS", L"ProtokollStore", ByteBuilder().U32(0).U32(0)));

  // Version 1 with no records still carries its eight tables.
  ByteBuilder p;
  p.U32(1).U32(0);
  PsTable(p, {{1, "Mx"}, {2, "My"}});
  for (int k = 0; k < 7; ++k)
    PsTable(p, {});
  const Bytes v1 = ChunkAround("GtPS", L"ProtokollStore", p);
  CMemFile file;
  Load(file, v1);
  ASSERT_EQ(store->ReadChunk(file), 1);
  EXPECT_EQ(file.GetPosition(), v1.size());
  EXPECT_FALSE(store->HasData());
  EXPECT_EQ(store->PayloadVersion(), 1u);
  CStringList modes;
  EXPECT_EQ(store->NenneAlleModes(modes), 2);

  auto fresh = PsNewStore();
  ASSERT_EQ(PsRead(*fresh, ChunkAround("GtPS", L"ProtokollStore", ByteBuilder().U32(0).U32(0))), 1);
  EXPECT_FALSE(fresh->HasData());
}

TEST_F(ProtocolStore, FileIdsAreTranslatedAndTheTableSortedAgain) {
  // The store numbers "M0" as 1 before it reads the fixture, whose "M1" is 1.
  auto store = PsNewStore();
  store->ProtokollEintragEintragen(PalvornKey(L"M0", L"C9", L"L1", L"I1", L"P1"), 9, 9, 9, L"", L"");
  store->ResetContent();
  ASSERT_EQ(PsRead(*store, PsOneValue()), 1);
  auto items = PsItems(*store);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Palvorn().Mode(), CString(L"M1"));
  EXPECT_EQ(items[0].Palvorn().Channel(), CString(L"C1"));
  store->ProtokollEintragEintragen(PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1"), 3, 3, 3, L"dB", L"");
  items = PsItems(*store);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Value(), 3.0f);

  // Two records whose order the translation turns round, and two file ids
  // of one text: binary search still finds both keys, and of the two
  // records that meet on one key the later wins.
  auto other = PsNewStore();
  other->ProtokollEintragEintragen(PalvornKey(L"MB", L"C", L"L", L"I", L"P"), 0, 0, 0, L"", L"");
  other->ResetContent();
  ByteBuilder p;
  p.U32(1).U32(4);
  PsRecord(p, 1, 1, 1, 1, 1, 1, 0, 0, 0);  // MA
  PsRecord(p, 2, 1, 1, 1, 1, 2, 0, 0, 0);  // MB
  PsRecord(p, 3, 1, 1, 1, 1, 3, 0, 0, 0);  // MC, first
  PsRecord(p, 4, 1, 1, 1, 1, 4, 0, 0, 0);  // MC again, later
  PsTable(p, {{1, "MA"}, {2, "MB"}, {3, "MC"}, {4, "MC"}});
  for (const char* t : {"C", "L", "I", "P"})
    PsTable(p, {{1, t}});
  PsTable(p, {});
  PsTable(p, {});
  PsTable(p, {});
  ASSERT_EQ(PsRead(*other, ChunkAround("GtPS", L"ProtokollStore", p)), 1);
  items = PsItems(*other);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Palvorn().Mode(), CString(L"MB"));
  EXPECT_EQ(items[1].Palvorn().Mode(), CString(L"MA"));
  EXPECT_EQ(items[2].Palvorn().Mode(), CString(L"MC"));
  EXPECT_EQ(items[2].Value(), 4.0f);
  for (const wchar_t* mode : {L"MA", L"MB", L"MC"}) {
    CProtocolItem probe;
    probe.Palvorn(PalvornKey(mode, L"C", L"L", L"I", L"P"));
    EXPECT_TRUE(other->FindeProtokollEintrag(probe)) << mode;
  }
  other->ProtokollEintragEintragen(PalvornKey(L"MA", L"C", L"L", L"I", L"P"), 7, 0, 0, L"", L"");
  EXPECT_EQ(PsItems(*other).size(), 3u);
}

TEST_F(ProtocolStore, VersionZeroRecordsAreFiled) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ByteBuilder p;
  p.U32(0).U32(2).Raw(Record(0, "lab", 1.5f, nan, 0.5f, 100.0f)).Raw(Record(0, "lab2", 3, 4, 0, 5));
  auto store = PsNewStore();
  ASSERT_EQ(PsRead(*store, ChunkAround("GtPS", L"ProtokollStore", p)), 1);
  EXPECT_EQ(store->PayloadVersion(), 1u);
  EXPECT_TRUE(store->HasData());
  ASSERT_EQ(messages.size(), 1u);
  // The C runtime writes its own form of NaN.
  EXPECT_EQ(messages[0], L"Single value V/M1/I1/C1/L1/P1 has illegal numbers: 1.5 / 1.#QNAN @ 100 ^ 0.5\n");
  // Both records share the key: the second wins.
  const auto items = PsItems(*store);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Value(), 3.0f);
  CProtocolItem probe;
  probe.Palvorn(PalvornKey(L"M1", L"C1", L"L1", L"I1", L"P1"));
  ASSERT_TRUE(store->FindeProtokollEintrag(probe));
  EXPECT_EQ(probe.Label(), CString(L"lab2"));
  EXPECT_EQ(probe.Specification(), CString(L"spec"));

  ByteBuilder single;
  single.U32(0).U32(1).Raw(Record(0, "lab", 1.5f, nan, 0.5f, 100.0f));
  auto one = PsNewStore();
  messages.clear();
  ASSERT_EQ(PsRead(*one, ChunkAround("GtPS", L"ProtokollStore", single)), 1);
  EXPECT_EQ(messages.size(), 1u);
  ASSERT_EQ(PsItems(*one).size(), 1u);
  EXPECT_EQ(PsItems(*one)[0].Limit(), 0.0f);
}

TEST_F(ProtocolStore, RefusedVersionsAndTexts) {
  for (bool exceptions : {false, true}) {
    auto store = PsNewStore();
    store->ExceptionsWerfen(exceptions);
    try {
      PsRead(*store, ChunkAround("GtPS", L"ProtokollStore", ByteBuilder().U32(2).U32(0)));
      ADD_FAILURE() << "no exception";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), 7u);
      EXPECT_EQ(e.Text(), CString(L"Unbekannte Daten-Version"));
    }
  }
  // Ids are 16 bits: the 32,768th mode is refused and its value not filed.
  auto store = PsNewStore();
  for (int i = 1; i <= CProtocolNameTable::kMaxId; ++i) {
    CString mode;
    mode.Format(L"M%d", i);
    ASSERT_TRUE(store->ProtokollEintragEintragen(PalvornKey(mode, L"C", L"L", L"I", L"P"), 0, 0, 0, L"", L""));
  }
  messages.clear();
  EXPECT_FALSE(store->ProtokollEintragEintragen(PalvornKey(L"one too many", L"C", L"L", L"I", L"P"), 0, 0, 0, L"", L""));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(store->Records().size(), static_cast<std::size_t>(CProtocolNameTable::kMaxId));
  EXPECT_EQ(store->Records().back().mode, +CProtocolNameTable::kMaxId);
}

TEST_F(ProtocolStore, LongNamesAreCutAndOversizedEntriesEndTheTables) {
  auto store = PsNewStore();
  store->ProtokollEintragEintragen(PalvornKey(CString(L'm', 250), L"C", L"L", L"I", L"P"), 0, 0, 0, L"", L"");
  const Bytes bytes = PsWritten(*store);
  // Behind header, version, count and the record: the mode table's entry.
  const std::size_t entry = 16 + 8 + 32 + 4;
  EXPECT_EQ(LoadU32(bytes.data() + entry), 1u);
  EXPECT_EQ(bytes[entry + 4], 199);

  // A name entry of 200 bytes ends the reading of the tables; the records
  // and the names read before stay.
  ByteBuilder p;
  p.U32(1).U32(1);
  PsRecord(p, 1, 1, 0, 0, 0, 5, 0, 0, 0);
  PsTable(p, {{1, "MA"}});
  p.U32(1).U32(1).U8(200).Raw(std::string(200, 'c'));
  auto reader = PsNewStore();
  ASSERT_EQ(PsRead(*reader, ChunkAround("GtPS", L"ProtokollStore", p)), 1);
  const auto items = PsItems(*reader);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Palvorn().Mode(), CString(L"MA"));
  EXPECT_TRUE(items[0].Palvorn().Channel().IsEmpty());
}

TEST_F(ProtocolStore, CutOrBrokenFixturesGiveFalseOrTheirCode) {
  ByteBuilder v0;
  v0.U32(0).U32(1).Raw(Record(0));
  const Bytes fixtures[] = {PsOneValue(), ChunkAround("GtPS", L"ProtokollStore", v0)};
  for (const Bytes& whole : fixtures) {
    std::vector<Bytes> broken = CutFixtures(whole);
    // The record count, the first table's count and its first text's byte.
    for (std::size_t at : {20u, 56u, 64u, 24u})
      for (std::uint32_t v : {0x7FFFFFFFu, 0xFFFFFFFFu, 200u}) {
        Bytes b = whole;
        if (at == 64u)
          b[at] = static_cast<std::uint8_t>(v);
        else
          StoreU32(b.data() + at, v);
        broken.push_back(b);
      }
    for (const Bytes& b : broken)
      ReadBroken<CGtrProtocolStore>(b, L"ProtokollStore", [](CGtrProtocolStore& store, int result) {
        // A failed read leaves no record behind.
        EXPECT_LE(store.Records().size(), result == 1 ? 1u : 0u);
      });
  }
}

TEST(ProtocolStoreRegistration, CreatedByName) {
  const CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGtrProtocolStore"), RUNTIME_CLASS(CGtrProtocolStore));
  EXPECT_EQ(search.SearchModule(L"CGtrReportStore"), RUNTIME_CLASS(CGtrReportStore));
}

}  // namespace
}  // namespace varnholttest
