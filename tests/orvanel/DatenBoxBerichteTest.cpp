// The report boxes: reading the defect reports of both report stores,
// filing them once per measurement with pooled entries, the report texts of
// the focus measurement and of all measurements, and their exports.
#include <gtest/gtest.h>

#include <ambrosk/results/RdbFehlerBerichtEintrag.h>
#include <elsket/UnicodeFile.h>
#include <orvanel/data/DatenBoxBerichte.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/index/DatenReferenz.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/ArchiveFixture.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"
#include "support/TextBytes.h"

namespace {

// Base of the measurement times; Messung adds 60 for each measurement already in the collection.
constexpr std::int64_t kBerichteT0 = 1709618400;

// Two boxes work on one shared reference box: summe files the reports and keeps the lists, while
// bericht builds the text of a single measurement and reaches those lists through the link set in
// SetUp.
class DatenBoxBerichteTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    // The reference box is tied to the module's collection before a box receives it.
    referenzen.Neustart(&modul->Messungen());
    summe = Box(31, L"All reports (concatenated)");
    bericht = Box(12, L"Measurement report");
    // Without this link bericht would have no way to the lists filed through summe.
    bericht->SummenBoxSetzen(summe);
  }
  void TearDown() override {
    // The boxes hang on the module and its layout root, so the tree goes before the base class
    // tears down.
    wurzel.reset();
    ArchivLumetraFixture::TearDown();
  }
  // Builds a report box, type 6 throughout, and gives it the shared reference box before it enters
  // the tree. The tree owns the box afterwards.
  CDatenBoxBerichte* Box(int subtype, const wchar_t* name) {
    auto* box = new CDatenBoxBerichte;
    box->Init(6, subtype);
    box->NameSetzen(name);
    box->DatenReferenzBoxSetzen(&referenzen);
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
    return box;
  }
  // Appends a measurement and returns it. The time depends on the count so far: the first gets the
  // base time, the second 60 more, so no two are equal.
  CMessungReferenz* Messung(const wchar_t* serial, int result = 1) {
    testsupport::CMessungSammlungBuilder(modul->Messungen())
        .Messung(kBerichteT0 + 60 * static_cast<std::int64_t>(modul->Messungen().Anzahl()), serial, L"Gear", L"Bench 1",
                 result);
    CMessungReferenz* m = modul->Messungen()[modul->Messungen().Anzahl() - 1];
    // The reference is entered through summe but lands in the shared reference box; DRefZurMessung
    // looks it up there later.
    summe->NeueReferenz(m, 0);
    return m;
  }
  // Files entries for the measurement as the database query does.
  void Ablegen(CMessungReferenz* m, std::vector<std::pair<int, const wchar_t*>> entries) {
    unsigned n = 0;
    for (const auto& [code, text] : entries) {
      // Entries are taken from the pool of summe, never created here. They are gathered in the
      // current list first, and BerichteAblegen then files that list under the measurement.
      CRdbFehlerBerichtEintrag* entry = summe->EintragAusPool();
      entry->Reset(n++);
      entry->SetData(code, 0, text, 1.5f, 1.0f, 100.0f, 0.0f, false, L"dB");
      entry->SetClavis(L"M1", L"I1", L"L1", L"C1", L"P1", L"S1");
      entry->SetExtras(-1, 0);
      summe->AktuelleListe().AddTail(entry);
    }
    summe->BerichteAblegen(m);
  }
  std::wstring Export(CDatenBoxBerichte* box, int format) {
    // The running number keeps several exports of one test in separate files.
    const std::wstring path = ordner / (L"export" + std::to_wstring(++exporte) + L".txt");
    {
      // The inner block ends the writing before the same path is opened for reading.
      CUnicodeFile file;
      EXPECT_TRUE(file.CreateForWrite(path.c_str()));
      EXPECT_TRUE(box->Exportieren(file, format, 0));
      file.Close();
    }
    std::string bytes;
    // Read in binary mode so that the carriage returns survive; Zeilen splits at the full pair. If
    // the file cannot be opened, the result is an empty string.
    if (FILE* in = _wfopen(path.c_str(), L"rb")) {
      char buffer[4096];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        bytes.append(buffer, got);
      std::fclose(in);
    }
    // The first call only measures, the second converts. The byte length is passed explicitly, so
    // no terminating null is counted into the result.
    const int wide = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), wide);
    // A byte order mark arrives as one character after the conversion; left in place it would
    // spoil every comparison with the first line.
    if (!out.empty() && out[0] == 0xFEFF)
      out.erase(0, 1);
    return out;
  }
  // Splits at the line ends and drops them. A remainder without a line end counts as a line, while
  // a final line end adds no empty one: a\r\nb and a\r\nb\r\n both give two lines.
  static std::vector<std::wstring> Zeilen(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(L"\r\n", at)) != std::wstring::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    if (at < text.size())
      lines.push_back(text.substr(at));
    return lines;
  }
  // Goes on one character after each hit, so overlapping hits count too: aa occurs twice in aaa.
  static std::size_t Vorkommen(const std::wstring& text, const std::wstring& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }

  CGtrArchivLumetra* modul = nullptr;
  // Declared before the root and therefore destroyed after it, since the boxes in the tree point
  // to it.
  CDatenReferenzBox referenzen;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  CDatenBoxBerichte* summe = nullptr;
  CDatenBoxBerichte* bericht = nullptr;
  testsupport::TempFolder ordner;
  int exporte = 0;
};

TEST_F(DatenBoxBerichteTest, MeasurementWithoutDefectsGivesTheHeadLineOnly) {
  CMessungReferenz* m = Messung(L"SN1");
  // Deliberately stale values: filing an empty list must set both the top error and the count back
  // to 0.
  m->TopErrorSetzen(17);
  summe->DRefZurMessung(m)->ZahlWertSetzen(5);
  summe->BerichteAblegen(m);
  EXPECT_EQ(m->TopErrorCode(), 0);
  EXPECT_EQ(summe->DRefZurMessung(m)->ZahlWert(), 0);
  ASSERT_TRUE(bericht->BerichtstextBilden(summe->DRefZurMessung(m)));
  // Time, type name and rating are taken from the measurement itself, so the test fixes the layout
  // of the head line and not those texts.
  CString expected;
  expected.Format(L"%s SN1 Gear [%s] Bench 1 >> %s\r\n", m->ZeitText().GetString(), m->BasTypName().GetString(),
                  m->BewertungText().GetString());
  EXPECT_STREQ(bericht->Berichtstext(), expected);
  EXPECT_EQ(bericht->Zeilenliste().GetCount(), 1);
  // A null reference is refused with false.
  EXPECT_FALSE(bericht->BerichtstextBilden(nullptr));
}

TEST_F(DatenBoxBerichteTest, ReportsAreFiledOnceAndTheirEntriesReused) {
  CMessungReferenz* m = Messung(L"SN1");
  Ablegen(m, {{4711, L"Too loud"}, {12, L"Noise"}});
  EXPECT_EQ(m->TopErrorCode(), 4711);
  EXPECT_EQ(summe->DRefZurMessung(m)->ZahlWert(), 2);
  // Two entries in one list are the starting point for the pool counts below.
  EXPECT_EQ(summe->EintraegeInBenutzung(), 2u);
  EXPECT_EQ(summe->ListenInBenutzung(), 1u);
  // The same measurement again keeps its first list; nothing stays taken.
  Ablegen(m, {{99, L"Other"}});
  // Two and not three: the entry taken for code 99 went back to the pool when its list was turned
  // down.
  EXPECT_EQ(summe->EintraegeInBenutzung(), 2u);
  EXPECT_EQ(summe->ListenInBenutzung(), 1u);
  CDatenBoxBerichte::EintragsListe list;
  // Asked through bericht although the list was filed through summe, so this also covers the link
  // between the boxes.
  EXPECT_EQ(bericht->BerichteZurMessung(m, list), 2);
  EXPECT_EQ(list.GetHead()->ErrorCode, 4711);
  EXPECT_STREQ(list.GetTail()->Text, L"Noise");
  EXPECT_EQ(bericht->BerichteZurMessung(Messung(L"SN2"), list), 0);

  // Removing the measurement gives its entries back; a new one takes them.
  summe->MessungEntfernen(m);
  EXPECT_EQ(summe->EintraegeInBenutzung(), 0u);
  EXPECT_EQ(summe->ListenInBenutzung(), 0u);
  CMessungReferenz* n = Messung(L"SN3");
  Ablegen(n, {{1, L"a"}, {2, L"b"}, {3, L"c"}});
  // Three and not five, as the two entries of the removed measurement are no longer counted.
  EXPECT_EQ(summe->EintraegeInBenutzung(), 3u);
}

TEST_F(DatenBoxBerichteTest, PoolsDoubleWhenFull) {
  // Forty copies of the same pair. All of them must still be found in the list, so growing the
  // pool may not lose entries that were handed out earlier.
  std::vector<std::pair<int, const wchar_t*>> many(40, {5, L"x"});
  Ablegen(Messung(L"SN1"), many);
  EXPECT_EQ(summe->EintraegeInBenutzung(), 40u);
  CDatenBoxBerichte::EintragsListe list;
  EXPECT_EQ(summe->BerichteZurMessung(modul->Messungen()[0], list), 40);
}

TEST_F(DatenBoxBerichteTest, BothReportStoresOfAnArchiveAreRead) {
  const archivefixture::FullArchive full = archivefixture::BuildFullArchive();
  const std::wstring path = ordner / L"archive.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, full.bytes));
  CGtrExtraktor reader;
  // The order matters: prepare the reader, open the archive, survey its entries, then extract the
  // first one. Each step needs the one before it, hence the ASSERTs.
  reader.Initialisieren(true);
  ASSERT_TRUE(reader.ArchivOeffnen(path.c_str()));
  ASSERT_GT(reader.ArchivBesichtigen(), 0);
  ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(0)));

  CMessungReferenz* m = Messung(L"SN1");
  summe->FehlerBerichteEinlesen(&reader, m);
  CDatenBoxBerichte::EintragsListe list;
  // One entry, although the older store holds two, as seen below: with data in the current store
  // the older one is not added to it.
  ASSERT_EQ(summe->BerichteZurMessung(m, list), 1);
  const CRdbFehlerBerichtEintrag* entry = list.GetHead();
  EXPECT_EQ(entry->ErrorCode, 4711);
  EXPECT_STREQ(entry->Text, L"Defect code 4711 undefined.");
  EXPECT_FLOAT_EQ(entry->Value, 3.0f);
  EXPECT_FLOAT_EQ(entry->ExtraValue, 1.0f);
  EXPECT_TRUE(entry->HasExtraValue);
  EXPECT_EQ(entry->Group, 7);
  EXPECT_EQ(m->TopErrorCode(), 4711);

  // Without the current store the older one is read, with the sensor "-".
  reader.ReportChunk()->ResetContent();
  // Asserted because a store that still had data would be read again, and the checks below would
  // say nothing about the older one.
  ASSERT_FALSE(reader.ReportChunk()->HasData());
  // A new measurement is needed here, since one that already has a list keeps it.
  CMessungReferenz* older = Messung(L"SN2");
  summe->FehlerBerichteEinlesen(&reader, older);
  ASSERT_EQ(summe->BerichteZurMessung(older, list), 2);
  EXPECT_EQ(list.GetHead()->ErrorCode, reader.BerichtsChunk()->Fehlercode(0));
  EXPECT_STREQ(list.GetHead()->Sensor, L"-");
  EXPECT_FALSE(list.GetHead()->HasExtraValue);
  EXPECT_STREQ(list.GetTail()->Unit, reader.BerichtsChunk()->FehlerEinheit(1));
  EXPECT_EQ(summe->DRefZurMessung(older)->ZahlWert(), 2);
  reader.ArchivSchliessen();
}

TEST_F(DatenBoxBerichteTest, TextsOfTheFocusAndOfAllMeasurements) {
  // SN1 has no reports, SN2 gets one and SN3 is hidden, so the summary must cover exactly the
  // first two.
  CMessungReferenz* m1 = Messung(L"SN1");
  CMessungReferenz* m2 = Messung(L"SN2");
  Messung(L"SN3")->Verbergen(true);
  Ablegen(m2, {{4711, L"Too loud"}});
  modul->Messungen().FokusMessungSetzen(m2);
  EXPECT_EQ(bericht->DatenAufbereiten(nullptr, 8), 1);
  // Head line and defect line together; the defect lines alone are just the one.
  EXPECT_EQ(Zeilen(bericht->Berichtstext().GetString()).size(), 2u);
  EXPECT_EQ(Zeilen(bericht->Fehlerzeilen().GetString()).size(), 1u);

  EXPECT_EQ(summe->DatenAufbereiten(nullptr, 8), 1);
  // Two visible measurements: their head lines, one defect line, separators.
  ASSERT_EQ(summe->AlleBerichteZeilen().size(), 5u);
  EXPECT_EQ(summe->AlleBerichteZeilen()[0].first->Messung(), m1);
  EXPECT_STREQ(summe->AlleBerichteZeilen()[1].second, L" \r\n");
  EXPECT_EQ(Vorkommen(summe->AlleBerichteText().GetString(), L" \r\n"), 2u);
  // A redraw keeps the summary; marked-only builds it anew.
  m1->Markieren(true);
  summe->DatenAufbereiten(nullptr, 32);
  EXPECT_EQ(summe->AlleBerichteZeilen().size(), 5u);
  summe->DatenAufbereiten(nullptr, 1);
  EXPECT_EQ(summe->AlleBerichteZeilen().size(), 2u);
}

TEST_F(DatenBoxBerichteTest, ProjectFormatOfTheDisplayOptions) {
  CMessungReferenz* m = Messung(L"SN1");
  Ablegen(m, {{4711, L"Too loud"}});
  // Works on a copy and sets it back, so the other display options keep their values. The reports
  // are already filed by then: the format takes effect when the text is built.
  CGtrArLuDaten::SDarstellOptionen options = modul->DatenSeite()->DarstellOptionen();
  options.berichtsFormatAktiv = true;
  options.berichtsFormat = L";CT";
  modul->DatenSeite()->DarstellOptionenSetzen(options);
  bericht->BerichtstextBilden(summe->DRefZurMessung(m));
  // The expected line comes from the entry's own formatter with the same format string; the box
  // only adds the line end.
  CString expected;
  CDatenBoxBerichte::EintragsListe list;
  summe->BerichteZurMessung(m, list);
  list.GetHead()->FehlerberichtsZeileErstellen(expected, L";CT");
  EXPECT_STREQ(bericht->Fehlerzeilen(), expected + L"\r\n");
}

TEST_F(DatenBoxBerichteTest, NamesAndTextBoxes) {
  CString name;
  summe->Name(name);
  // Without measurements the name stands alone, with no time range behind it.
  EXPECT_STREQ(name, L"All reports (concatenated)");
  CMessungReferenz* m = Messung(L"SN1");
  modul->Messungen().FokusMessungSetzen(m);
  summe->Name(name);
  // With a single measurement the first and the last time are the same, so its time appears on
  // both sides of the dash.
  EXPECT_EQ(name, L"All reports (concatenated) " + m->ZeitText() + L" \u2014 " + m->ZeitText());
  bericht->Name(name);
  EXPECT_EQ(name, L"Measurement report SN1 " + m->ZeitText());

  auto* sea = new CResourceSea;
  sea->LookupSetString(L"LayoutName", L"A");
  CLayoutViewContainer* seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
  auto* text = new CGTextBox;
  text->Create(L"Text", seite);
  seite->AddModule(text);
  // Subtype 0 is not one the class knows. Filling then returns false but still writes a message
  // into the text box.
  CDatenBoxBerichte* unknown = Box(0, L"Reports");
  EXPECT_FALSE(unknown->TextBoxFuellen(text, 0));
  EXPECT_STREQ(text->TextContent(), L"Unbekannter Subtyp in CDatenBoxBerichte!");
  EXPECT_EQ(unknown->DatenAufbereiten(nullptr, 0), 0);
  bericht->DatenAufbereiten(nullptr, 0);
  EXPECT_TRUE(bericht->TextBoxFuellen(text, 0));
  EXPECT_STREQ(text->TextContent(), bericht->Berichtstext());
}

TEST_F(DatenBoxBerichteTest, JsonWritesEscapedItemsWithTheCommaRule) {
  CMessungReferenz* m = Messung(L"SN1");
  modul->Messungen().FokusMessungSetzen(m);
  // Contains the two characters that need escaping, the quote and the backslash.
  Ablegen(m, {{4711, L"say \"loud\" \\ now"}});
  bericht->DatenAufbereiten(nullptr, 0);
  const std::vector<std::wstring> lines = Zeilen(Export(bericht, 4));
  // Opening line, head line, defect line and closing bracket. An item with a successor ends in a
  // comma, the last one in a space.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], L"\"Report Text\": [");
  EXPECT_EQ(lines[1].back(), L',');
  EXPECT_NE(lines[2].find(L"say \\\"loud\\\" \\\\ now"), std::wstring::npos);
  EXPECT_EQ(lines[2].back(), L' ');
  EXPECT_EQ(lines[3], L"]");

  const std::vector<std::wstring> empty = Zeilen(Export(summe, 4));
  // The summary was never prepared in this test, so the array stays empty but keeps a line with a
  // single space.
  EXPECT_EQ(empty, (std::vector<std::wstring>{L"\"All Reports\": [", L" ", L"]"}));
}

TEST_F(DatenBoxBerichteTest, HtmlRowsForTheFocusOrEveryVisibleMeasurement) {
  CMessungReferenz* m1 = Messung(L"SN1", 0);
  CMessungReferenz* m2 = Messung(L"SN2", 1);
  Messung(L"SN3")->Verbergen(true);
  // Three kinds of entry: a full one, one with code 0 that has only a text, and one with neither
  // code nor text.
  Ablegen(m1, {{4711, L"Too loud"}, {0, L"x"}, {0, L""}});
  modul->Messungen().FokusMessungSetzen(m2);
  bericht->DatenAufbereiten(nullptr, 0);
  const std::wstring one = Export(bericht, 1);
  EXPECT_EQ(Vorkommen(one, L"<tbody>"), 1u);
  EXPECT_EQ(Vorkommen(one, L"SN2</td>"), 1u);
  // The focus is on SN2, so the single report must not mention SN1, though only SN1 has defects.
  EXPECT_EQ(Vorkommen(one, L"SN1"), 0u);
  // The first colour marks the focus measurement. The second depends on the result: green for SN2
  // with 1, while SN1 with 0 gets red in the full export.
  EXPECT_NE(one.find(L"<td bgcolor=\"#8080ff\">SN2</td>"), std::wstring::npos);
  EXPECT_NE(one.find(L"<td bgcolor=\"#40ff40\">"), std::wstring::npos);
  EXPECT_NE(one.find(L"<th width=200>Defect reports</th>"), std::wstring::npos);

  const std::wstring all = Export(summe, 1);
  EXPECT_EQ(Vorkommen(all, L"<td bgcolor=\"#8080ff\">SN2</td>"), 1u);
  EXPECT_EQ(Vorkommen(all, L">SN1</td>"), 1u);
  EXPECT_EQ(Vorkommen(all, L"SN3"), 0u);
  EXPECT_NE(all.find(L"<td bgcolor=\"#ff4040\">"), std::wstring::npos);
  // The spans add up: group, text and 8 empty columns make 10, the width spanned for the entry
  // without text. The 8 columns in front belong to the measurement and stay blank on its further
  // rows.
  EXPECT_NE(all.find(L"<td>&mdash;</td><td>x</td><td colspan=\"8\"></td>"), std::wstring::npos);
  EXPECT_NE(all.find(L"<tr><td colspan=\"8\"></td><td colspan=\"10\"></td>"), std::wstring::npos);
  EXPECT_NE(all.find(L"<td>&mdash;</td>"), std::wstring::npos) << "no group";
}

TEST_F(DatenBoxBerichteTest, AllReportsInAKeysTextBoxPicture) {
  // Only SN2 gets result 0, the others 1.
  for (const wchar_t* serial : {L"SN1", L"SN2", L"SN3"})
    Messung(serial, serial[2] == L'2' ? 0 : 1);
  Ablegen(modul->Messungen()[1], {{4711, L"Too loud"}, {12, L"Noise in order 27"}});
  // The second measurement's group gives its lines their colour.
  CMessungGruppenInfo* group = modul->GruppenSeite()->GruppeNeuAnlegen(L"G", 7, 1, 4);
  ASSERT_NE(group, nullptr);
  // The group must be set before the data are prepared below.
  modul->Messungen()[1]->GruppeSetzen(group->Id());
  summe->DatenAufbereiten(nullptr, 8);
  auto* sea = new CResourceSea;
  sea->LookupSetString(L"LayoutName", L"A");
  CLayoutViewContainer* seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
  auto* keys = new CGKeysTextBox;
  keys->Create(L"Keys", seite);
  seite->AddModule(keys);
  ASSERT_TRUE(summe->KeysTextBoxFuellen(keys, 0));
  // Three heads, three separators and two defect lines. Keys 0 and 1 belong to SN1, 2 to 5 to SN2,
  // 6 and 7 to SN3, so exactly the middle four take the group's colour 7.
  ASSERT_EQ(keys->KeyCount(), 8u);
  EXPECT_EQ(keys->KeyAt(1).colourIndex, 0);
  for (unsigned i = 2; i < 6; ++i)
    EXPECT_EQ(keys->KeyAt(i).colourIndex, 7) << i;
  EXPECT_EQ(keys->KeyAt(6).colourIndex, 0);

  const int width = 640, height = 180;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // Made compatible with the screen and not with the memory context, which starts with a
  // monochrome bitmap and would lose the colours.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::PatBlt(dc, 0, 0, width, height, WHITENESS);
  ::SetBkMode(dc, TRANSPARENT);
  // Lines stand 20 pixels apart from 8 downwards; the eighth begins at 148 and fits into the
  // height of 180.
  for (unsigned i = 0; i < keys->KeyCount(); ++i) {
    ::SetTextColor(dc, keys->KeyColour(keys->KeyAt(i)));
    CString line = keys->KeyAt(i).text;
    // TextOut does not break lines and would try to draw the line end as characters.
    line.TrimRight(L"\r\n");
    ::TextOutW(dc, 8, 8 + static_cast<int>(i) * 20, line, line.GetLength());
  }
  ::SelectObject(dc, old);
  // Saved only after the old object is selected back, so the bitmap is no longer held by the
  // context and can be deleted afterwards.
  EXPECT_TRUE(SaveTestPicture(bitmap, L"orvanel-reportbox-keys.png"));
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

TEST_F(DatenBoxBerichteTest, ContextMenuWithData) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // An item that is already there, so that the check of position 0 shows the new command being put
  // in front of it.
  menu.AppendMenu(MF_STRING, 100, L"last");
  CDatenReferenzBox leer;
  CDatenBoxBerichte* ohne = Box(14, L"Defect reports");
  ohne->DatenReferenzBoxSetzen(&leer);
  EXPECT_EQ(ohne->KontextMenue(&menu), 0);
  EXPECT_FALSE(ohne->HatAufbereiteteDaten(false));
  // The empty reference box is a local and ends before the tree does, so the box must release it.
  ohne->DatenReferenzBoxSetzen(nullptr);
  Messung(L"SN1");
  EXPECT_EQ(summe->KontextMenue(&menu), 1);
  EXPECT_EQ(menu.GetMenuItemID(0), 6002u);
  // True although nothing was prepared in this test; a reference in the box is enough.
  EXPECT_TRUE(summe->HatAufbereiteteDaten(false));
}

}  // namespace
