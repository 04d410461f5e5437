// The report store against fixtures built from the layout: the records of
// every length, groups and mode results, the three writing levels, the text
// field's limits, the user layouts, the result per mode, cut fixtures.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace reportstoretest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::ReadFromBytes;
using varnholttest::WrittenBytes;
using Bytes = ByteBuilder::Bytes;

using Level = varnholttest::CompatibilityLevel;

// The numbers used in the tests resolve through these maps: mode 1 reads as Run and unit 0 as dB,
// while a unit of -1 has no name.
struct Tree : varnholttest::UnderMainChunk<CReportStore> {
  Tree() : UnderMainChunk(L"ReportStore") {
    Tables().ModeMap().insert(1, L"Run");
    Tables().ModeMap().insert(2, L"Coast");
    Tables().ModeMap().insert(3, L"Idle");
    Tables().UnitNameMap().insert(0, L"dB");
  }
};

CReportStore::CEintrag Defect4711() {
  CReportStore::CEintrag e;
  e.code = 4711;
  e.extCode = 4711;
  // The other five ids keep what the entry's constructor gives them; Record expects that to be
  // written as 0xFFFFFFFF, which is -1.
  e.ids[0] = 1;
  e.value = 3.0f;
  e.limit = 2.0f;
  e.position = 50.0f;
  e.learnedMean = 1.0f;
  std::wcscpy(e.text, L"Defect code 4711 undefined.");
  e.unit = 0;
  e.group = 1;
  return e;
}

// The record of Defect4711 in the given length (136, 132 or 128).
ByteBuilder& Record(ByteBuilder& b, std::size_t length) {
  // Two codes and six ids take 32 bytes, the four floats 16 and the text 80, together 128; the
  // unit makes it 132 and the group 136.
  b.U32(4711).U32(4711).U32(1).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0xFFFFFFFF);
  b.F32(3.0f).F32(2.0f).F32(50.0f).F32(1.0f).Fixed("Defect code 4711 undefined.", 80);
  if (length >= 132)
    b.U32(0);
  if (length >= 136)
    b.U32(1);
  return b;
}

TEST(CurrentReportStore, WritesTheThreeVersionsByLevel) {
  Tree tree;
  tree.store->AddEntry(Defect4711());
  CReportStore::FGEintrag group;
  group.id = 7;
  group.result = 0;
  group.colour = 3;
  std::wcscpy(group.name, L"Noise");
  std::wcscpy(group.description, L"Too loud");
  tree.store->AddGroup(group);
  tree.store->SetModeResult(1, 0);
  ByteBuilder v6;
  v6.U32(6).U32(1);
  Record(v6, 136).U32(1).U32(7).U32(0).U32(3).Text("Noise").Text("Too loud").U32(1).U32(0).U32(1).U32(0).U32(0);
  {
    // The level holds only inside this block: the write after it is expected at version 5, without
    // mode results, and level 0 further down drops the groups as well.
    const Level level2(2);
    EXPECT_EQ(WrittenBytes(*tree.store), PayloadChunk("RpSt", L"ReportStore", v6.Get()));
  }
  ByteBuilder v5;
  v5.U32(5).U32(1);
  Record(v5, 136).U32(1).U32(7).U32(0).U32(3).Text("Noise").Text("Too loud");
  EXPECT_EQ(WrittenBytes(*tree.store), PayloadChunk("RpSt", L"ReportStore", v5.Get()));
  const Level level0(0);
  ByteBuilder v4;
  v4.U32(4).U32(1);
  Record(v4, 132);
  EXPECT_EQ(WrittenBytes(*tree.store), PayloadChunk("RpSt", L"ReportStore", v4.Get()));
}

TEST(CurrentReportStore, ReadsEveryRecordLength) {
  struct Case {
    std::uint32_t version;
    std::size_t length;
    int unit, group;
  };
  // Fields that a shorter record lacks must come back as -1, not 0, because 0 is a real unit: 132
  // bytes lack the group, 128 bytes the unit too.
  for (const Case& c : {Case{6, 136, 0, 1}, Case{4, 132, 0, -1}, Case{2, 128, -1, -1}}) {
    Tree tree;
    ByteBuilder p;
    p.U32(c.version).U32(1);
    Record(p, c.length);
    if (c.version >= 5)
      p.U32(0);
    if (c.version >= 6)
      p.U32(1).U32(0).U32(2).U32(1).U32(0);
    ASSERT_EQ(ReadFromBytes(*tree.store, PayloadChunk("RpSt", L"ReportStore", p.Get())), 1) << c.version;
    ASSERT_EQ(tree.store->Anzahl(), 1);
    EXPECT_EQ(tree.store->EintragLernmittel(0), 1.0f);
    EXPECT_EQ(tree.store->Eintrag(0).unit, c.unit);
    EXPECT_EQ(tree.store->EintragGruppe(0), c.group);
    EXPECT_EQ(tree.store->EintragEinheit(0), c.unit < 0 ? L"" : L"dB");
    EXPECT_STREQ(tree.store->EintragText(0), L"Defect code 4711 undefined.");
    EXPECT_EQ(tree.store->ModeResults().size(), c.version >= 6 ? 1u : 0u);
  }
  // Version 1: the first number is not used, the learned mean is 0.
  Tree tree;
  ByteBuilder p;
  // The 24 zero bytes are the six ids. Because the 9 is dropped, value, limit and position sit one
  // float later than in newer records.
  p.U32(1).U32(1).U32(5).U32(5).Zeros(24).F32(9.0f).F32(1.0f).F32(2.0f).F32(3.0f).Fixed("old", 80);
  ASSERT_EQ(ReadFromBytes(*tree.store, PayloadChunk("RpSt", L"ReportStore", p.Get())), 1);
  EXPECT_EQ(tree.store->EintragWert(0), 1.0f);
  EXPECT_EQ(tree.store->EintragGrenze(0), 2.0f);
  EXPECT_EQ(tree.store->EintragPosition(0), 3.0f);
  EXPECT_EQ(tree.store->EintragLernmittel(0), 0.0f);
}

TEST(CurrentReportStore, TextFieldLimits) {
  Tree tree;
  CReportStore::CEintrag e = Defect4711();
  // 78 ASCII bytes and a two-byte character: cut before the character.
  const std::wstring text = std::wstring(78, L'a') + L"\u00E4";
  std::wcscpy(e.text, text.c_str());
  tree.store->AddEntry(e);
  const Bytes written = WrittenBytes(*tree.store);
  // Skips the 16-byte chunk header, the version and entry count (8) and the numbers ahead of the
  // text (48).
  const Bytes field(written.begin() + 16 + 8 + 48, written.begin() + 16 + 8 + 48 + 80);
  // The character would fill bytes 78 and 79 and leave no terminating zero, so both stay zero,
  // with no half character.
  Bytes expected(80, 0);
  std::fill(expected.begin(), expected.begin() + 78, 'a');
  EXPECT_EQ(field, expected);
  // A stored text of 80 bytes without a zero is taken whole.
  ByteBuilder p;
  p.U32(6).U32(1).U32(1).U32(1).Zeros(24).Zeros(16).Raw(std::string(80, 'b')).U32(0).U32(0).U32(0).U32(0).U32(0);
  // The entry added above is still in the store; index 0 shows the new text because reading
  // replaces the entries.
  ASSERT_EQ(ReadFromBytes(*tree.store, PayloadChunk("RpSt", L"ReportStore", p.Get())), 1);
  EXPECT_EQ(std::wcslen(tree.store->EintragText(0)), 80u);
}

TEST(CurrentReportStore, UserLayoutsAndGroups) {
  Tree tree;
  CReportStore::CEintrag e = Defect4711();
  tree.store->AddEntry(e);
  // The group is a position counted from 1, not a group's id: 1 means the first group added, while
  // 0 and -1 mean none.
  e.group = 0;
  e.ids[0] = 2;
  tree.store->AddEntry(e);
  e.group = -1;
  tree.store->AddEntry(e);
  CString out;
  // Fields are parted by two blanks unless the layout opens with a separator. The mode is
  // right-aligned in 6 places, and the 27 characters of the text are filled up to 40, hence the 13
  // blanks.
  tree.store->FehlerberichtFormatieren(out, L"CMT");
  const CString text = CString(L"Defect code 4711 undefined.") + CString(L' ', 13);
  EXPECT_EQ(out.Left(out.Find(L"\r\n")), L"4711     Run  " + text);
  tree.store->FehlerberichtFormatieren(out, L"|CMT");
  EXPECT_EQ(out.Left(out.Find(L"\r\n")), L"4711|   Run|" + text);
  EXPECT_EQ(tree.store->EintragGruppenId(1), 0);
  EXPECT_EQ(tree.store->EintragGruppenId(2), 0);
  EXPECT_EQ(tree.store->EintragGruppenId(0), 0);  // no groups at all
  CReportStore::FGEintrag group;
  group.id = 9;
  group.result = 3;
  tree.store->AddGroup(group);
  EXPECT_EQ(tree.store->EintragGruppenId(0), 9);
  std::map<int, int> results;
  ASSERT_TRUE(tree.store->GenerateModeResultMap(results));
  // Mode 1 takes its group's result, mode 2 has only entries without a group and gets 0, and mode
  // 3 has no entry and gets 1.
  EXPECT_EQ(results, (std::map<int, int>{{1, 3}, {2, 0}, {3, 1}}));
  // One stored result replaces all derived ones, and the old contents of the map passed in must go
  // as well.
  tree.store->SetModeResult(5, 2);
  ASSERT_TRUE(tree.store->GenerateModeResultMap(results));
  EXPECT_EQ(results, (std::map<int, int>{{5, 2}}));
}

TEST(CurrentReportStore, WithoutEntriesTheTextIsTheHeaderLine) {
  Tree tree;
  tree.store->BerichtstextBilden();
  EXPECT_EQ(tree.store->Berichtstext().Find(L"\r\n"), tree.store->Berichtstext().GetLength() - 2);
  CString out;
  tree.store->FehlerberichtErstellen(out);
  EXPECT_EQ(out, LoadStorageString(1063));
  tree.store->AddEntry(Defect4711());
  tree.store->BerichtstextBilden();
  EXPECT_NE(tree.store->Berichtstext().Find(L"4711   Run Defect code 4711 undefined."), -1);
}

TEST(CurrentReportStore, RefusesNewerVersionsAndCutOrHugeFixtures) {
  Tree tree;
  ByteBuilder seven;
  seven.U32(7).U32(0);
  // A newer version throws, whereas the damaged data below makes the read return 0.
  EXPECT_THROW(ReadFromBytes(*tree.store, PayloadChunk("RpSt", L"ReportStore", seven.Get())), CStorageException);
  ByteBuilder p;
  p.U32(6).U32(1);
  Record(p, 136).U32(1).U32(7).U32(0).U32(3).Text("Noise").Text("Too loud").U32(1).U32(0).U32(1).U32(0).U32(0);
  const Bytes whole = PayloadChunk("RpSt", L"ReportStore", p.Get());
  // Starting at 16 keeps the chunk header whole, and its length field is set to the cut size, so
  // it is the store's own reading that runs out of bytes.
  for (std::size_t n = 16; n < whole.size(); ++n) {
    ByteBuilder cut;
    cut.Raw(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))).PatchU32(0, static_cast<std::uint32_t>(n));
    EXPECT_EQ(ReadFromBytes(*tree.store, cut.Get()), 0) << n;
  }
  // These are the counts of entries, groups and mode results. The last lies behind one group: 4
  // for the group count, 12 for three numbers, then the texts with their 4-byte lengths, 4 + 5 and
  // 4 + 8.
  for (std::size_t at : {std::size_t{20}, std::size_t{16 + 8 + 136}, std::size_t{16 + 8 + 136 + 4 + 12 + 9 + 12}}) {
    Bytes huge = whole;
    huge[at] = huge[at + 1] = huge[at + 2] = 0xFF;
    // The little-endian count becomes 0x7FFFFFFF, the largest positive int, which a test for
    // negative counts alone would let pass.
    huge[at + 3] = 0x7F;
    EXPECT_EQ(ReadFromBytes(*tree.store, huge), 0) << at;
  }
}

}  // namespace reportstoretest
