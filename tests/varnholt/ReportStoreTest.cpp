// Defect reports and their folder: filling, report lines by type, sorting,
// deleting by key, mode and group; the older report store against fixtures
// built from its layout: the packed texts of versions 0 to 4, the defect
// table of each version, the chunk a fresh store writes, the setting of the
// long text, the generated report, and every fixture cut or with huge counts.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cstring>
#include <memory>
#include <string>

#include "ProtocolTestSupport.h"
#include "StoreTestSupport.h"

namespace varnholttest {
namespace {

using Bytes = ByteBuilder::Bytes;

// Reports made here differ only in mode, priority, group and code; the other key parts and the
// figures are fixed. The tests recognise a report by its priority or code after sorting or
// deleting.
CDefectReport Report(const wchar_t* mode, int priority, int group = 0, int code = 1) {
  CDefectReport r;
  r.Fillin(PalvornKey(mode, L"C", L"L", L"I", L"P"), code, 0, 1, 2, 3, 4, L"dB");
  r.SetPrioritaet(priority);
  r.Gruppe(group);
  return r;
}

TEST(DefectReport, FillClearAndConvert) {
  CDefectReport r;
  r.Fillin(PalvornKey(L"M", L"C", L"L", L"I", L"P", L"S"), 5, 4, 12, 10, 7.5f, 11, L"a unit too long");
  // The unit keeps 11 characters, here including the blank behind "too"; the rest is dropped
  // without an error.
  EXPECT_EQ(std::wstring(r.Unit()), L"a unit too ");
  EXPECT_EQ(r.Code(), 5);
  EXPECT_EQ(r.Place(), 7.5f);
  r.SetExtern(42);
  r.SetFehlertext(L"Grenze");
  r.SetPrioritaet(3);
  r.Gruppe(2);
  wchar_t buffer[CDefectReport::kSimpleChars];
  // The short line holds the five key parts and value/limit with two decimals; the sensor S is
  // left out.
  EXPECT_EQ(std::wstring(r.FormatSimple(buffer)), L"M C L I P 12.00/10.00");

  CProtocolItem item;
  r.InProtokollWandeln(item, 17);
  EXPECT_EQ(item.Palvorn(), r.Palvorn());
  // The item's type is 32 although the report's own type is 4: the conversion does not carry the
  // report type over.
  EXPECT_EQ(item.Type(), 32);
  EXPECT_EQ(item.Label(), CString(L"L"));
  EXPECT_EQ(item.EntryNumber(), 17);
  EXPECT_EQ(item.DefCode(), 5);
  EXPECT_EQ(item.ExtCode(), 42);
  EXPECT_EQ(item.DefGroup(), 2);
  EXPECT_EQ(item.Priority(), 3);
  EXPECT_EQ(item.Position(), 7.5f);
  EXPECT_EQ(item.Average(), 11.0f);
  EXPECT_EQ(item.Specification(), CString(L"Grenze"));
  EXPECT_TRUE(item.IsMeasured());
  // The instrument comes before channel and location here, unlike in the key, where it follows
  // them.
  EXPECT_EQ(item.IdentificationString(), CString(L"D/M/I/C/L/P"));

  // The way back from the item to a report keeps key, value, place and the already shortened unit.
  CDefectReport fromItem;
  fromItem.Fillin(item, 9, 1);
  EXPECT_EQ(fromItem.Palvorn(), r.Palvorn());
  EXPECT_EQ(fromItem.Value(), 12.0f);
  EXPECT_EQ(fromItem.Place(), 7.5f);
  EXPECT_EQ(std::wstring(fromItem.Unit()), L"a unit too ");

  // Empty parts of the given key match anything, so a wholly empty key matches every report.
  // Filled parts must be equal, with upper and lower case told apart; the sensor is not compared.
  struct Case {
    CPalvornMFC key;
    bool same;
  } cases[] = {
      {PalvornKey(L"M", L"", L"", L"", L""), true},
      {PalvornKey(L"", L"", L"", L"", L""), true},
      {PalvornKey(L"M", L"C", L"L", L"I", L"P", L"other sensor"), true},
      {PalvornKey(L"M", L"C", L"L", L"I", L"Q"), false},
      {PalvornKey(L"m", L"", L"", L"", L""), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(r.PalvornGleich(c.key), c.same);

  r.Clear();
  EXPECT_EQ(r.Code(), 0);
  EXPECT_TRUE(r.Palvorn().IsEmpty());
  EXPECT_EQ(r.Unit()[0], 0);
  EXPECT_EQ(r.TimeStamp(), 0u);
}

TEST(DefectReport, ReportLinesByType) {
  // The type picks the layout. Type 4 adds the excess over the limit: 12 against 10 gives 20.0%,
  // and a limit of 0 prints inf%. Types 5 and 7 show the place as a whole number, 2.5 as 3 and 0.4
  // as 0. Type 9 stands for a type without a layout of its own: value and limit, no unit.
  struct Case {
    int type;
    const wchar_t *location, *channel;
    float value, limit, place;
    const wchar_t* line;
  } cases[] = {
      {4, L"L", L"C", 12, 10, 0, L" 42  Grenze                                   M  12.0/ 10.0 dB (20.0%) C"},
      {4, L"L", L"C", 12, 0, 0, L" 42  Grenze                                   M  12.0/  0.0 dB (inf%) C"},
      {1, L"L", L"C", 12, 10, 3.25f,
       L" 42  Grenze                                   M  12.0/ 10.0/  1.0 dB    3.25 P    L (C)"},
      {2, L"", L"C", 1, 2, 0, L" 42  Grenze                                   M   1.0/  2.0/  1.0 dB  I P C"},
      {5, L"L", L"", 1, 2, 2.5f, L" 42  Grenze                                   M   1.0/  2.0 dB  ->     3 L"},
      {6, L"Loc", L"Chan", 0, 0, 0, L" 42  Grenze                                   M  Loc (Chan)"},
      {7, L"", L"", 1, 2, 0.4f, L" 42  Grenze                                   M   1.0/  2.0 dB  ->     0 P ()"},
      {9, L"L", L"C", 1, 2, 0, L" 42  Grenze                                   M   1.0/  2.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CDefectReport r;
    // The fixed 1 is the average; it shows up as the third figure in the lines of types 1 and 2
    // only.
    r.Fillin(PalvornKey(L"M", c.channel, c.location, L"I", L"P"), 3, c.type, c.value, c.limit, c.place, 1, L"dB");
    // The line begins with this external code, 42, not with the report's own code 3.
    r.SetExtern(42);
    r.SetFehlertext(L"Grenze");
    // Berichtstext holds the finished line only after FormatReport has been called.
    r.FormatReport();
    EXPECT_EQ(std::wstring(r.Berichtstext()), c.line);
  }
  CDefectReport total;
  // For type 100 the code serves as a number of reports: 3 becomes "3 Berichte insgesamt."
  total.Fillin(PalvornKey(L"", L"", L"", L"", L""), 3, 100, 0, 0, 0, 0);
  total.FormatReport();
  EXPECT_EQ(std::wstring(total.Berichtstext()), L"3 Berichte insgesamt.");
  // The line is cut to 119 characters.
  CDefectReport longLine;
  longLine.Fillin(PalvornKey(CString(L'm', 200), L"", L"", L"", L""), 1, 6, 0, 0, 0, 0);
  longLine.FormatReport();
  EXPECT_EQ(std::wcslen(longLine.Berichtstext()), 119u);
}

// The base class collects the output in messages, which the test of PrWinAusgabe reads.
class DefectFolder : public MessageTest {};

TEST_F(DefectFolder, CapacitySortingAndDeleting) {
  // The capacity is fixed at construction. Naechster hands out the next slot and counts it; once
  // three are taken it returns null and the count stays 3.
  CDefectReportOrdner folder(3);
  EXPECT_TRUE(folder.BerichtOffen());
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(folder.Naechster(), nullptr) << i;
  EXPECT_EQ(folder.Naechster(), nullptr);
  EXPECT_EQ(folder.Anzahl(), 3);

  // Writing through Bericht or the index operator replaces the content of a slot already handed
  // out and leaves the count alone.
  folder.Bericht(0) = Report(L"M", 2);
  folder.Bericht(1) = Report(L"MX", 9);
  folder[2] = Report(L"N", 5, 7);
  // Sorts by falling priority: 2, 9, 5 becomes 9, 5, 2.
  folder.Ordnen();
  EXPECT_EQ(folder.G(0).Prioritaet(), 9);
  EXPECT_EQ(folder.G(1).Prioritaet(), 5);
  EXPECT_EQ(folder.G(2).Prioritaet(), 2);
  // The mode counts as a prefix: "M" finds both M and MX, "MX" only one. An empty text finds none,
  // whereas null counts every report.
  EXPECT_EQ(folder.Anzahl(L"M"), 2);
  EXPECT_EQ(folder.Anzahl(L"MX"), 1);
  EXPECT_EQ(folder.Anzahl(L""), 0);
  EXPECT_EQ(folder.Anzahl(nullptr), 3);

  folder.BerichteFormatieren();
  EXPECT_NE(folder.Bericht(0).Berichtstext()[0], 0);
  messages.clear();
  folder.PrWinAusgabe();
  // One heading and one line for each of the three reports.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0], L"Fehlerberichte: -------------------\n");
  EXPECT_EQ(messages[1].substr(0, 3), L"0: ");

  // Only the report of mode N was given group 7. Behind the new count the freed slot is cleared,
  // so its code reads 0.
  EXPECT_EQ(folder.GruppeLoeschen(7), 1);
  EXPECT_EQ(folder.Anzahl(), 2);
  EXPECT_EQ(folder.Bericht(2).Code(), 0);
  // Neu takes the count back to 0 and clears the slots; the folder can then be filled again from
  // the start.
  folder.Neu();
  EXPECT_EQ(folder.Anzahl(), 0);
  EXPECT_EQ(folder.Bericht(0).Code(), 0);
  EXPECT_NE(folder.Naechster(), nullptr);

  // A capacity of 0 is allowed: there is no slot to hand out and nothing to count.
  CDefectReportOrdner empty(0);
  EXPECT_EQ(empty.Naechster(), nullptr);
  EXPECT_EQ(empty.Anzahl(L"M"), 0);
}

TEST_F(DefectFolder, ModeDeletionKeepsTheOthersInOrder) {
  CDefectReportOrdner folder(6);
  // The M reports sit at 0, 2 and 4, so deletion has to close several gaps. The codes are 10 + i,
  // which leaves 11, 13 and 15 in their old order.
  const wchar_t* modes[] = {L"M", L"A", L"M", L"B", L"M", L"C"};
  for (int i = 0; i < 6; ++i) {
    *folder.Naechster() = Report(modes[i], i, 0, 10 + i);
  }
  EXPECT_EQ(folder.ModeLoeschen(L"M"), 3);
  ASSERT_EQ(folder.Anzahl(), 3);
  EXPECT_EQ(folder.Bericht(0).Code(), 11);
  EXPECT_EQ(folder.Bericht(1).Code(), 13);
  // The three slots behind the remaining reports must be cleared as well, or old reports could
  // still be read there.
  EXPECT_EQ(folder.Bericht(2).Code(), 15);
  for (int i = 3; i < 6; ++i)
    EXPECT_EQ(folder.Bericht(i).Code(), 0);
  // Only mode and the four parts after it count, not the sensor.
  EXPECT_EQ(folder.BerichteLoeschen(PalvornKey(L"B", L"C", L"L", L"I", L"P", L"x")), 1);
  EXPECT_EQ(folder.Anzahl(), 2);
}

// ------------------------------------------------------------ older report store

std::unique_ptr<CGtrReportStore> RsNewStore() {
  // Create gives the store its name, the same one the tests put into the chunks they build around
  // it.
  auto store = std::make_unique<CGtrReportStore>();
  store->Create(L"BerichtsStore", nullptr);
  return store;
}

int RsRead(CGtrReportStore& store, const Bytes& bytes) { return ReadFromBytes(store, bytes); }

Bytes RsWritten(CGtrReportStore& store) { return WrittenBytes(store); }

// Payload of the version with two defects, the texts (mode, channel,
// location), (defect text), (instrument, parameter, unit) as far as the
// version holds them.
ByteBuilder RsPayload(std::uint32_t version, const std::string& packed, std::uint32_t s = 40, std::uint32_t l = 40) {
  // The head holds the version, the capacities of short and long text, the length of the packed
  // texts and the texts themselves. Each later version adds one block behind the earlier ones, so
  // the early returns leave exactly what that version holds. From 4 on the blocks stay the same.
  ByteBuilder b;
  b.U32(version).U32(s).U32(l).U32(static_cast<std::uint32_t>(packed.size())).Raw(packed);
  if (version < 1)
    return b;
  // Two defects, then code, external code and group of each: 0, 20, 1 and 5, 50, 3.
  b.U32(2).U32(0).U32(20).U32(1).U32(5).U32(50).U32(3);
  if (version < 2)
    return b;
  // Value, limit and position of each defect: 1, 2, 3 and 4, 5, 6.
  b.F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
  b.Text("M0").Text("C0").Text("L0").Text("M1").Text("C1").Text("L1");
  if (version < 3)
    return b;
  b.Text("code zero").Text("Grenze");
  if (version < 4)
    return b;
  b.Text("I0").Text("P0").Text("dB").Text("I1").Text("P1").Text("mm");
  return b;
}

class ReportStore : public MessageTest {};

TEST_F(ReportStore, PackedTextsOfTheOlderVersions) {
  // In packed text a blank or a dash is followed by a byte with its repeat count: blank and 5
  // become five blanks, dash and 1 a single dash. A zero byte ends the short text, and the long
  // one follows. Lengths are given explicitly because the literals contain zero bytes.
  const std::string packed = std::string("a \x05-\x01", 5) + std::string(1, '\0') + std::string("x \x03y\0", 5);
  // Versions 0 and 3 are unpacked on reading; version 5 stores plain text, so the same bytes come
  // back untouched, count bytes included.
  struct Case {
    std::uint32_t version;
    std::string shortText, longText;
  } cases[] = {
      {3, "a     -", "x   y"},
      {0, "a     -", "x   y"},
      {5, std::string("a \x05-\x01", 5), std::string("x \x03y", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    auto store = RsNewStore();
    ASSERT_EQ(RsRead(*store, ChunkAround("GtRS", L"BerichtsStore", RsPayload(c.version, packed))), 1);
    EXPECT_EQ(std::string(store->KurzBericht()), c.shortText);
    EXPECT_EQ(std::string(store->LangBericht()), c.longText);
    EXPECT_TRUE(store->HasData());
  }
  // Unpacking stops at the declared capacity; the long text still starts
  // behind the short one.
  auto small = RsNewStore();
  // Capacities include the terminating zero: 4 leaves "a" and two of the five blanks, 3 leaves "x"
  // and one blank.
  ASSERT_EQ(RsRead(*small, ChunkAround("GtRS", L"BerichtsStore", RsPayload(3, packed, 4, 3))), 1);
  EXPECT_EQ(std::string(small->KurzBericht()), "a  ");
  EXPECT_EQ(std::string(small->LangBericht()), "x ");
  // A count byte is never copied, even when it is a blank itself: 32 and 2
  // dashes.
  auto blankCount = RsNewStore();
  ASSERT_EQ(RsRead(*blankCount, ChunkAround("GtRS", L"BerichtsStore", RsPayload(4, std::string("- -\x02\0\0", 6)))),
            1);
  EXPECT_EQ(std::string(blankCount->KurzBericht()), std::string(34, '-'));
}

TEST_F(ReportStore, DefectTablesOfEachVersion) {
  const std::string packed("S\0L\0", 4);
  for (std::uint32_t version = 0; version <= 5; ++version) {
    SCOPED_TRACE(version);
    auto store = RsNewStore();
    ASSERT_EQ(RsRead(*store, ChunkAround("GtRS", L"BerichtsStore", RsPayload(version, packed))), 1);
    // Each block appears with its version: defects from 1, figures and places from 2, defect texts
    // from 3, the full key and unit from 4.
    EXPECT_EQ(store->FehlerAnzahl(), version >= 1 ? 2 : 0);
    EXPECT_EQ(store->HatFehlerTexte(), version >= 3);
    EXPECT_EQ(store->HatPalvorn(), version >= 4);
    if (version == 0)
      continue;
    EXPECT_EQ(store->Fehlercode(1), 5);
    EXPECT_EQ(store->FehlerExtern(1), 50);
    EXPECT_EQ(store->Fehlergruppe(1), 3);
    // Codes, external codes and groups lie in one flat table, three numbers a defect; index 2 is
    // the group of the first defect.
    EXPECT_EQ(store->Fehlercodes()[2], 1);
    // What a version does not hold reads as 0 or as an empty text, so callers need not ask for the
    // version first.
    EXPECT_EQ(store->FehlerWert(1), version >= 2 ? 4.0f : 0.0f);
    EXPECT_EQ(store->FehlerPosition(1), version >= 2 ? 6.0f : 0.0f);
    EXPECT_EQ(std::wstring(store->FehlerKanal(1)), version >= 2 ? L"C1" : L"");
    EXPECT_EQ(std::wstring(store->FehlerText(1)), version >= 3 ? L"Grenze" : L"");
    EXPECT_EQ(std::wstring(store->FehlerEinheit(1)), version >= 4 ? L"mm" : L"");
    // An index behind the last defect gives an empty text too.
    EXPECT_EQ(std::wstring(store->FehlerParameter(9)), L"");
  }
}

TEST_F(ReportStore, WritesVersionFiveAndReadsItBack) {
  auto store = RsNewStore();
  store->BerichtEintragen(L"OK", false);
  ByteBuilder fresh;
  // "OK" needs a capacity of 3 with its zero; the long text is empty and the defect count 0. That
  // makes 24 bytes, and with the 16 bytes ChunkAround puts in front, the 40 checked below.
  fresh.U32(5).U32(3).U32(2).U32(4).Raw(std::string("OK\0\0", 4)).U32(0);
  const Bytes expected = ChunkAround("GtRS", L"BerichtsStore", fresh);
  EXPECT_EQ(expected.size(), 40u);
  EXPECT_EQ(RsWritten(*store), expected);

  // A read chunk writes its defects back in the version-5 layout.
  auto v4 = RsNewStore();
  // The texts contain neither blank nor dash, so packed and plain form are the same bytes, and the
  // chunk written back differs from the one read in its version number only.
  ASSERT_EQ(RsRead(*v4, ChunkAround("GtRS", L"BerichtsStore", RsPayload(4, std::string("S\0L\0", 4), 2, 2))), 1);
  EXPECT_EQ(RsWritten(*v4), ChunkAround("GtRS", L"BerichtsStore", RsPayload(5, std::string("S\0L\0", 4), 2, 2)));
  auto back = RsNewStore();
  ASSERT_EQ(RsRead(*back, RsWritten(*v4)), 1);
  EXPECT_EQ(std::string(back->KurzBericht()), "S");
  EXPECT_EQ(std::wstring(back->FehlerInstrument(0)), L"I0");

  // Resetting drops the defects and leaves an empty, still readable short text.
  back->ResetContent();
  EXPECT_EQ(back->FehlerAnzahl(), 0);
  EXPECT_EQ(back->KurzBericht()[0], 0);
}

TEST_F(ReportStore, LongTextFollowsTheSetting) {
  auto store = RsNewStore();
  store->BerichtEintragen(L"the long report", true);
  // Without the setting the long text is not kept; a dash stands in its place.
  EXPECT_EQ(std::string(store->LangBericht()), "-");
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  int on = 1;
  // The setting is looked up when a text is entered, so the same store now keeps the long text.
  // The sea is cleaned up before the checks, so that the setting does not reach later tests.
  CSeaBase::ApplicationSea()->LookupInt(lookup::write, L"ArchiveStoreLongReportText", on);
  store->BerichtEintragen(L"the long report", true);
  CSeaBase::Cleanup();
  EXPECT_EQ(std::string(store->LangBericht()), "the long report");
  // Fifteen characters and the terminating zero.
  EXPECT_EQ(store->LangKapazitaet(), 16u);
}

TEST_F(ReportStore, GeneratedReportListsCodesOtherThanZero) {
  auto store = RsNewStore();
  store->FehlerBerichtErstellen();
  // With no defects the report is a single sentence.
  EXPECT_EQ(store->FehlerBericht(), CString(L"No defect reports (test OK)."));
  ASSERT_EQ(RsRead(*store, ChunkAround("GtRS", L"BerichtsStore", RsPayload(4, std::string("\0\0", 2)))), 1);
  store->FehlerBerichtErstellen();
  // The heading counts both defects, but only the one with code 5 gets its lines; the first has
  // code 0. The second line shows value, limit and, in brackets, the position.
  EXPECT_EQ(std::wstring(store->FehlerBericht()),
            L" 2 defect reports:\r\n"
            L"  5 ( 50):    M1    C1    I1    L1    P1\r\n"
            L"            4.00/ 5.00  [   6]: Grenze\r\n");
}

TEST_F(ReportStore, ReportsAreJoinedAtTheirCutPoints) {
  // The own text is kept up to and including its colon, and the other text follows from behind its
  // own colon: "Teil 1:" and " 5 Fehler" with the rest. A text without a colon is taken whole.
  struct Case {
    const char *own, *other, *joined;
  } cases[] = {
      {"Teil 1: 2 Fehler\nA\n", "Teil 2: 5 Fehler\nB\n", "Teil 1: 5 Fehler\nB\n"},
      // No cut point: the own text whole, the other's from its start.
      {"own", "Teil 2: 5\nB", "own 5\nB"},
      {"own", "Teil 2 5\nB", "ownTeil 2 5\nB"},
      {"Teil 1: x\n", "no line feed", "Teil 1:no line feed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.own);
    auto own = RsNewStore();
    auto other = RsNewStore();
    own->BerichtEintragen(CString(c.own), false);
    other->BerichtEintragen(CString(c.other), false);
    own->BerichteManipulieren(*other);
    EXPECT_EQ(std::string(own->KurzBericht()), c.joined);
    // The new capacity must leave room for the other text and for the own part of up to 120 bytes.
    EXPECT_GE(own->KurzKapazitaet(), other->KurzKapazitaet() + 120);
  }
  // The own text counts with its first 120 bytes only.
  auto own = RsNewStore();
  auto other = RsNewStore();
  own->BerichtEintragen(CString(L'x', 200), false);
  other->BerichtEintragen(L"T: y\nz", false);
  own->BerichteManipulieren(*other);
  // Of the 200 own characters 120 remain, followed by what stands behind the colon of "T: y".
  std::string joined(120, 'x');
  joined += " y\nz";
  EXPECT_EQ(std::string(own->KurzBericht()), joined);
}

TEST_F(ReportStore, RefusedVersionAndOversizedTexts) {
  // An unknown version throws with either setting of ExceptionsWerfen; the loop proves that the
  // switch does not silence it.
  for (bool exceptions : {false, true}) {
    auto store = RsNewStore();
    store->ExceptionsWerfen(exceptions);
    try {
      // Version 6 is one above the highest that the other tests read.
      RsRead(*store, ChunkAround("GtRS", L"BerichtsStore", RsPayload(6, std::string("\0\0", 2))));
      ADD_FAILURE() << "no exception";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), 7u);
      EXPECT_EQ(e.Text(), CString(L"Unbekannte Daten-Version"));
    }
  }
  // A text of 80 bytes or more keeps its first 79; the next one follows.
  ByteBuilder b;
  // Built by hand because RsPayload has fixed texts: version 2 with one defect, whose mode has 100
  // characters.
  b.U32(2).U32(2).U32(2).U32(2).Raw(std::string("\0\0", 2)).U32(1).U32(1).U32(0).U32(0);
  b.F32(0).F32(0).F32(0).Text(std::string(100, 'm')).Text("C").Text("L");
  auto store = RsNewStore();
  ASSERT_EQ(RsRead(*store, ChunkAround("GtRS", L"BerichtsStore", b)), 1);
  // Seventy-nine characters and the zero fill 80. The read still succeeds, and the remaining 21
  // bytes are skipped, or the location after it would not come out as "L".
  EXPECT_EQ(std::wstring(store->FehlerGang(0)), std::wstring(79, L'm'));
  EXPECT_EQ(std::wstring(store->FehlerOrt(0)), L"L");
}

TEST_F(ReportStore, CutOrBrokenFixturesGiveFalseOrTheirCode) {
  // The offsets below depend on this fixture: the payload starts at 16, the capacities lie at 20
  // and 24, the text length at 28, and the six packed bytes put the defect count at 38. Another
  // packed text would move what lies behind it.
  const Bytes whole = ChunkAround("GtRS", L"BerichtsStore", RsPayload(4, std::string("a \x05\0b\0", 6)));
  std::vector<Bytes> broken = CutFixtures(whole);
  // S, L, T, N and the first text count.
  for (std::size_t at : {20u, 24u, 28u, 38u, 86u})
    for (std::uint32_t v : {0x7FFFFFFFu, 0xFFFFFFFFu, 80u}) {
      // Each pass damages a fresh copy, so one number at a time is wrong.
      Bytes b = whole;
      StoreU32(b.data() + at, v);
      broken.push_back(b);
    }
  for (const Bytes& b : broken)
    ReadBroken<CGtrReportStore>(b, L"BerichtsStore", [](CGtrReportStore& store, int) {
      // How much was read depends on where the data broke, so only bounds are checked: no more
      // than the fixture's two defects and a short text within its capacity of 40.
      EXPECT_LE(store.FehlerAnzahl(), 2);
      EXPECT_LE(std::strlen(store.KurzBericht()), 40u);
    });
}

}  // namespace
}  // namespace varnholttest

namespace varnholttest {
namespace {

class StorePopups : public MessageTest {};

TEST_F(StorePopups, InformationBoxesOfBothStores) {
  auto reports = RsNewStore();
  reports->OnPopupDialog();
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Berichtstexte:\n2 Zeichen kurzer Bericht,\n2 Zeichen langer Bericht.\nNo defect reports (test OK).");
  ByteBuilder b;
  // Six defects in the version 1 layout, with codes 1 to 6. The box names the first five and then
  // dots. Its text lengths are the capacities, so "OK" counts as 3.
  b.U32(1).U32(3).U32(2).U32(4).Raw(std::string("OK\0\0", 4)).U32(6);
  for (int i = 1; i <= 6; ++i)
    b.U32(static_cast<std::uint32_t>(i)).U32(0).U32(0);
  ASSERT_EQ(RsRead(*reports, ChunkAround("GtRS", L"BerichtsStore", b)), 1);
  reports->OnPopupDialog();
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Berichtstexte:\n3 Zeichen kurzer Bericht,\n2 Zeichen langer Bericht.\n6 Fehlercodes: 1  2  3  4  5  ..."
            L"\n\nOK");

  CGtrProtocolStore protocol;
  protocol.Create(L"ProtokollStore", nullptr);
  protocol.SetUserIfName(L"Protokoll");
  // A store without data gets a plain information box; the question of the next step appears only
  // once it holds an entry.
  protocol.OnPopupDialog();
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Protokoll Info:\nChunkl\u00e4nge: 0, Start im File: 0\n\nKeine Daten in den Speicher geladen.");
  protocol.ProtokollEintragEintragen(PalvornKey(L"M", L"C", L"L", L"I", L"P"), 1.5f, 2, 0, L"", L"");
  // The suppressed box now answers yes, which sends the content to messages: the heading and then
  // the entry with its key, value and limit. The preset answer is taken back right after the call.
  AfxSetMessageBoxSuppressed(true, IDYES);
  messages.clear();
  protocol.OnPopupDialog();
  AfxSetMessageBoxSuppressed(true);
  EXPECT_EQ(AfxGetLastMessageBoxType(), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], L"Protokoll Inhalt:\n");
  EXPECT_EQ(messages[1], L"    M     C         L         I         P \t 1.50  2.00\n");
  // After the output the list is empty again, although an entry was put in above.
  EXPECT_EQ(protocol.Protokolle().GetCount(), 0);
}

}  // namespace
}  // namespace varnholttest

namespace varnholttest {
namespace {

// The index entry of a store read from an archive: where its chunk starts,
// its data kind, whether it holds data, and its name for location and
// instrument.
TEST_F(ReportStore, IndexEntryOfTheChunk) {
  const Bytes chunk = ChunkAround("GtRS", L"BerichtsStore", RsPayload(5, std::string("a\0x\0", 4)));
  // Twelve bytes in front move the chunk away from the start of the file, so the position in the
  // index entry must be a recorded 12 and cannot be a default 0.
  Bytes padded(12, 0);
  padded.insert(padded.end(), chunk.begin(), chunk.end());
  CMemFile file;
  Load(file, padded);
  // ReadChunk starts at the current file position, so the seek has to come first.
  file.Seek(12, CFile::begin);
  auto store = RsNewStore();
  ASSERT_EQ(store->ReadChunk(file), 1);

  CGtrDataChunkInfo info;
  // Old texts are put in to show that the store overwrites the whole entry: both have to come back
  // empty.
  info.texts[0] = L"old";
  info.texts[5] = L"old";
  store->ChunkInfoSetzen(&info);
  EXPECT_EQ(info.position, 12u);
  // This number is the data kind: 4 for this store, 5 for the protocol store further down. It is
  // also filled in when the store is empty.
  EXPECT_EQ(info.value, 4u);
  EXPECT_TRUE(info.hasData);
  const CString expected[CGtrDataChunkInfo::kTexts] = {L"", L"", store->UserIfName(), store->UserIfName(), L"-", L""};
  for (int i = 0; i < CGtrDataChunkInfo::kTexts; ++i)
    EXPECT_EQ(info.texts[i], expected[i]) << i;

  // An empty store says so; the copy keeps the flag, the comparison ignores it.
  auto empty = RsNewStore();
  CGtrDataChunkInfo none;
  empty->ChunkInfoSetzen(&none);
  EXPECT_FALSE(none.hasData);
  EXPECT_EQ(none.value, 4u);
  const CGtrDataChunkInfo copy(info);
  EXPECT_TRUE(copy.hasData);
  // The entries differed in position and data flag. With the positions made equal only the flag
  // differs, and they compare as equal.
  none.position = info.position;
  EXPECT_TRUE(none == info);
  empty->ChunkInfoSetzen(nullptr);  // no entry, nothing to fill

  CGtrProtocolStore protocol;
  protocol.Create(L"ProtokollStore", nullptr);
  CGtrDataChunkInfo values;
  protocol.ChunkInfoSetzen(&values);
  EXPECT_EQ(values.value, 5u);
  // A freshly created protocol store holds nothing yet, but kind and names are already set.
  EXPECT_FALSE(values.hasData);
  EXPECT_EQ(values.texts[2], protocol.UserIfName());
  EXPECT_EQ(values.texts[4], L"-");
}

}  // namespace
}  // namespace varnholttest
