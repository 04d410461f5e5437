// The statistics wizard's data page and values page on real windows: row
// order, the key parts taken by name, the item buttons, the choice lists and
// dependency colours over protocol rows, the parameter-set names, and the
// values list with its colours, check marks and buttons.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/SeaBase.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/SigPairsTm.h>
#include <varnholt/format/Palvorn.h>
#include <wessamir/tables/TemporaryTable.h>

#include <orvanel/archive/DllStrings.h>
#include <orvanel/db/GtrArLuSQL.h>
#include <orvanel/wizards/StatistikEintrag.h>
#include <orvanel/wizards/WizardStatistikPS.h>
#include <orvanel/wizards/WizardStatistikPpDaten.h>
#include <orvanel/wizards/WizardStatistikPpWerte.h>

#include <set>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "SqliteSeiteFixture.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

constexpr COLORREF kStsSchwarz = RGB(0, 0, 0);
constexpr COLORREF kStsWeiss = RGB(255, 255, 255);
constexpr COLORREF kStsRot = RGB(255, 100, 80);

std::wstring StsText(const CString& text) { return text.GetString(); }

CStatistikEintrag& StsEintrag(CWizardStatistikPS& sheet, const wchar_t* name, const CPalvornMFC& key = CPalvornMFC()) {
  auto item = std::make_unique<CStatistikEintrag>(key);
  item->m_name = name;
  return *sheet.EintragAnhaengen(std::move(item));
}

// n values 1..n a minute apart.
void StsWerte(CStatistikEintrag& item, int n) {
  item.KurvenAnlegen();
  const CTime start(2024, 5, 15, 10, 0, 0);
  item.m_pWerteZeit->Neustart(start, start + CTimeSpan(1, 0, 0, 0), 1.0);
  item.m_pGrenzenZeit->Neustart(start, start + CTimeSpan(1, 0, 0, 0), 1.0);
  for (int i = 0; i < n; ++i) {
    item.m_pWerteZeit->NeuesPaar(start + CTimeSpan(0, 0, i, 0), static_cast<float>(i + 1));
    item.m_pGrenzenZeit->NeuesPaar(start + CTimeSpan(0, 0, i, 0), 10.0f);
  }
  item.m_einheit = L"Nm";
  item.StatistikAusReihen();
}

class StatistikSeitenTest : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    schutz = CSeaBase::GlobalWriteProtectionStatus();
  }
  void TearDown() override {
    if (root && root->SQLSeite() && root->SQLSeite()->Statistik() && root->SQLSeite()->Statistik()->GetSafeHwnd())
      root->SQLSeite()->Statistik()->DestroyWindow();
    uitest::PumpPending();
    CSeaBase::SetGlobalWriteProtectionStatus(schutz);
    SqliteSeiteFixture::TearDown();
  }
  CGtrArLuSQL& Seite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    EXPECT_TRUE(page.VerbindungInOrdnung());
    return page;
  }
  CWizardStatistikPS& Starten() {
    CGtrArLuSQL& page = Seite();
    page.StatistikAssistentStarten();
    Pumpen();
    return *page.Statistik();
  }
  CWizardStatistikPpDaten& Daten(CWizardStatistikPS& sheet) {
    sheet.SetActivePage(0);
    Pumpen();
    return sheet.SeiteDaten();
  }
  CWizardStatistikPpWerte& Werte(CWizardStatistikPS& sheet) {
    sheet.SetActivePage(1);
    Pumpen();
    return sheet.SeiteWerte();
  }
  static std::vector<std::wstring> Spalte(CXListCtrl& list, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
      texts.push_back(StsText(list.GetItemText(row, column)));
    return texts;
  }
  static COLORREF Hintergrund(CXListCtrl& list, int row, int column) {
    COLORREF text = 0, background = 0;
    list.GetItemColors(row, column, text, background);
    return background;
  }
  // The boxes asked for since the last call.
  std::vector<std::wstring> Boxen() {
    std::vector<std::wstring> texts;
    const std::vector<AFX_MESSAGEBOX_RECORD> all = AfxGetMessageBoxRecord();
    for (std::size_t i = gesehen; i < all.size(); ++i)
      texts.push_back(StsText(all[i].text));
    gesehen = all.size();
    return texts;
  }
  // The page's lists over the protocol rows of measurements 1 and 2.
  CWizardStatistikPpDaten& DatenUeberMessungen(CWizardStatistikPS& sheet) {
    CWizardStatistikPpDaten& page = Daten(sheet);
    if (CTemporaryTable* table = sheet.TemporaereTabelle()) {
      table->ClearTable(L"");
      table->WriteData(std::set<int>{1, 2});
    }
    page.AuswahllistenLaden();
    page.ListeFuellen();
    return page;
  }
  static bool Aktiv(CWizardStatistikPS& sheet, int id) {
    CWnd* button = sheet.GetDlgItem(id);
    return button && button->IsWindowVisible() && button->IsWindowEnabled();
  }
  static std::string Knoepfe(CWizardStatistikPS& sheet) {
    std::string shown;
    if (Aktiv(sheet, ID_WIZBACK))
      shown += "B";
    if (Aktiv(sheet, ID_WIZNEXT))
      shown += "N";
    if (Aktiv(sheet, ID_WIZFINISH))
      shown += "F";
    return shown;
  }
  static void Bild(CWnd& window, const wchar_t* name) {
    RECT rect{};
    ::GetWindowRect(window.m_hWnd, &rect);
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(window.m_hWnd, canvas.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
  }

  int schutz = 0;
  std::size_t gesehen = 0;
  orvaneltest::SuppressedBoxes boxes{IDOK};
};

// ---- data page ---------------------------------------------------------------------------------------------------

TEST_F(StatistikSeitenTest, RowsStaySortedByTheClickedColumnWithTheNewestFirstAmongEqualTexts) {
  CWizardStatistikPS& sheet = Starten();
  CStatistikEintrag& b1 = StsEintrag(sheet, L"b", CPalvornMFC(L"M2", L"K", L"L", L"I", L"P", L""));
  CStatistikEintrag& a = StsEintrag(sheet, L"a", CPalvornMFC(L"M1", L"K", L"L", L"I", L"P", L""));
  CStatistikEintrag& b2 = StsEintrag(sheet, L"b", CPalvornMFC(L"M0", L"K", L"L", L"I", L"P", L""));
  CWizardStatistikPpDaten& page = Daten(sheet);
  ASSERT_EQ(3, page.m_liste.GetItemCount());
  EXPECT_EQ(&a, page.ZeilenEintrag(0));
  EXPECT_EQ(&b2, page.ZeilenEintrag(1));
  EXPECT_EQ(&b1, page.ZeilenEintrag(2));
  // A header click sorts by the state column.
  NMLISTVIEW click{};
  click.hdr.hwndFrom = page.m_liste.m_hWnd;
  click.hdr.idFrom = 1382;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 1;
  page.SendMessage(WM_NOTIFY, 1382, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ((std::vector<std::wstring>{L"M0", L"M1", L"M2"}), Spalte(page.m_liste, 1));
  // Codes compare one by one: capitals come before small letters.
  page.SortierenNach(0);
  StsEintrag(sheet, L"B");
  page.ListeFuellen();
  EXPECT_EQ((std::vector<std::wstring>{L"B", L"a", L"b", L"b"}), Spalte(page.m_liste, 0));
}

// Columns show state, instrument, channel, location, parameter; the key keeps
// mode, channel, location, instrument, parameter, with the sensor apart.
TEST_F(StatistikSeitenTest, EachKeyColumnReadsAndSetsItsPartByName) {
  const struct {
    int column;
    const wchar_t* text;
    CPalvornMFC expected;
  } cases[] = {
      {1, L"run-up", CPalvornMFC(L"run-up", L"c", L"l", L"i", L"p", L"s")},
      {2, L"FFT", CPalvornMFC(L"m", L"c", L"l", L"FFT", L"p", L"s")},
      {3, L"Mic,front", CPalvornMFC(L"m", L"Mic", L"l", L"i", L"p", L"front")},
      {3, L"Mic", CPalvornMFC(L"m", L"Mic", L"l", L"i", L"p", L"")},
      {4, L"Gear 3", CPalvornMFC(L"m", L"c", L"Gear 3", L"i", L"p", L"s")},
      {5, L"RMS", CPalvornMFC(L"m", L"c", L"l", L"i", L"RMS", L"s")},
  };
  for (const auto& c : cases) {
    CStatistikEintrag item(CPalvornMFC(L"m", L"c", L"l", L"i", L"p", L"s"));
    CWizardStatistikPpDaten::SpalteSetzen(item, c.column, c.text);
    EXPECT_TRUE(item.m_schluessel == c.expected) << c.column << " " << StsText(c.text);
    EXPECT_EQ(StsText(c.text), StsText(CWizardStatistikPpDaten::SpaltenText(item, c.column))) << c.column;
  }
  CStatistikEintrag item(CPalvornMFC(L"m", L"c", L"l", L"i", L"p", L"s"));
  item.m_name = L"N";
  const wchar_t* const shown[] = {L"N", L"m", L"i", L"c,s", L"l", L"p", L"*", L"*"};
  for (int column = 0; column < CWizardStatistikPpDaten::kSpalten; ++column)
    EXPECT_EQ(shown[column], StsText(CWizardStatistikPpDaten::SpaltenText(item, column))) << column;
  CWizardStatistikPpDaten::SpalteSetzen(item, 6, L"T1");
  CWizardStatistikPpDaten::SpalteSetzen(item, 7, L"B4");
  EXPECT_EQ(L"T1", StsText(item.m_typ));
  EXPECT_EQ(L"B4", StsText(item.m_pruefstand));
}

TEST_F(StatistikSeitenTest, NewDuplicateRemoveAndRemoveAll) {
  CWizardStatistikPS& sheet = Starten();
  CWizardStatistikPpDaten& page = Daten(sheet);
  CStatistikEintrag& first = StsEintrag(sheet, L"Torque", CPalvornMFC(L"M", L"K", L"L", L"I", L"P", L""));
  first.m_typ = L"T";
  first.m_pruefstand = L"B";
  page.ListeFuellen();
  // Nothing without a selection.
  page.EintragDuplizieren();
  page.EintragEntfernen();
  EXPECT_EQ(1u, sheet.EintragListe().size());

  page.EintragNeu();
  ASSERT_EQ(2u, sheet.EintragListe().size());
  EXPECT_EQ(L"(Name)", StsText(sheet.EintragListe().back()->m_name));
  EXPECT_EQ(2, page.m_liste.GetItemCount());

  const int row = page.m_liste.FindDataItemPtr(&first);
  page.m_liste.SetCurSel(row, false);
  page.EintragDuplizieren();
  ASSERT_EQ(3u, sheet.EintragListe().size());
  const CStatistikEintrag& copy = *sheet.EintragListe().back();
  EXPECT_TRUE(copy.m_schluessel == first.m_schluessel);
  EXPECT_EQ(L"(Name)", StsText(copy.m_name));
  EXPECT_EQ(L"*", StsText(copy.m_typ));
  EXPECT_EQ(L"*", StsText(copy.m_pruefstand));

  page.m_liste.SetCurSel(page.m_liste.FindDataItemPtr(&first), false);
  page.EintragEntfernen();
  ASSERT_EQ(2u, sheet.EintragListe().size());
  for (const auto& item : sheet.EintragListe())
    EXPECT_NE(&first, item.get());
  EXPECT_EQ(2, page.m_liste.GetItemCount());

  page.AlleEintraegeEntfernen();
  EXPECT_TRUE(sheet.EintragListe().empty());
  EXPECT_EQ(0, page.m_liste.GetItemCount());

  // Rows left from items the sheet replaced behind the page's back are inert.
  CStatistikEintrag& old = StsEintrag(sheet, L"old");
  page.ListeFuellen();
  StsEintrag(sheet, L"new");
  sheet.EintragLoeschen(&old);
  page.m_liste.SetCurSel(0, false);
  EXPECT_EQ(nullptr, page.ZeilenEintrag(0));
  page.EintragDuplizieren();
  page.EintragEntfernen();
  page.ZelleUebernehmen(0, 0);
  page.AuswahlEinschraenken(0, 3);
  EXPECT_EQ(1u, sheet.EintragListe().size());
  EXPECT_EQ(L"new", StsText(sheet.EintragListe().front()->m_name));
}

TEST_F(StatistikSeitenTest, CellsAreCombosOverTheirColumnsListAndTakeTheirTextIntoTheItem) {
  CWizardStatistikPS& sheet = Starten();
  CStatistikEintrag& item = StsEintrag(sheet, L"Torque", CPalvornMFC(L"*", L"Unknown,s", L"*", L"*", L"*", L""));
  CWizardStatistikPpDaten& page = Daten(sheet);
  ASSERT_EQ(1, page.m_liste.GetItemCount());
  EXPECT_TRUE(page.m_liste.GetItemProperty(0, 0, XLCD_EDIT));
  for (int column = 1; column < CWizardStatistikPpDaten::kSpalten; ++column) {
    EXPECT_TRUE(page.m_liste.GetItemProperty(0, column, XLCD_COMBO)) << column;
    const XLISTCTRLDATA* cell = page.m_liste.GetRowItemDataDirect(0, column);
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->mapComboStrings.empty()) << column;
    EXPECT_STREQ(L"*", cell->mapComboStrings.begin()->second) << column;
  }
  // A text the choices lack is still shown as the item has it.
  EXPECT_EQ(L"Unknown,s", StsText(page.m_liste.GetItemText(0, 3)));

  page.m_liste.SetItemText(0, 0, L"Speed");
  page.ZelleUebernehmen(0, 0);
  EXPECT_EQ(L"Speed", StsText(item.m_name));
  page.m_liste.SetItemText(0, 2, L"FFT");
  page.ZelleUebernehmen(0, 2);
  EXPECT_EQ(L"FFT", StsText(item.m_schluessel.Instrument()));
  EXPECT_EQ(L"*", StsText(item.m_schluessel.Mode()));
  page.m_liste.SetItemText(0, 6, L"T7");
  page.ZelleUebernehmen(0, 6);
  EXPECT_EQ(L"T7", StsText(item.m_typ));
  EXPECT_EQ(-1, page.m_liste.GetSelectedItem());
}

// ---- data page over protocol rows ----------------------------------------------------------------------------------

class StatistikSeitenDbTest : public StatistikSeitenTest {
protected:
  void SetUp() override {
    StatistikSeitenTest::SetUp();
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (2, 'Gearbox')", L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Axle')",
            L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')", L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')",
            L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant')", L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')",
            L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
            L"INSERT INTO ModeId (ID, Text) VALUES (1, 'Run')", L"INSERT INTO ModeId (ID, Text) VALUES (2, 'Coast')",
            L"INSERT INTO InstanceId (ID, Text) VALUES (5, 'Mic,front')",
            L"INSERT INTO InstanceId (ID, Text) VALUES (3, 'Acc')",
            L"INSERT INTO InstanceId (ID, Text) VALUES (9, 'Absent')",
            L"INSERT INTO LocationId (ID, Text) VALUES (1, 'Gear')", L"INSERT INTO InstrumentId (ID, Text) VALUES (1, 'FFT')",
            L"INSERT INTO InstrumentId (ID, Text) VALUES (2, 'Order')", L"INSERT INTO InstrParamId (ID, Text) VALUES (1, 'RMS')",
            L"INSERT INTO UnitId (ID, Text) VALUES (1, 'Nm')"});
    for (int ident : {1, 2}) {
      const std::wstring id = std::to_wstring(ident);
      Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, "
              L"ThisLast, Ordinal, Property, Time) VALUES (" +
              id + L", 'S" + id + L"', 2, 1, 4, 1, 1, 1, 1, " + id + L", 0, '2024-05-10T12:00:00')"});
    }
    // Run: Mic with FFT, Acc with Order; Coast: Acc with FFT.
    Skript({L"INSERT INTO ProtocolData VALUES (1, 1, 5, 1, 1, 1, 1.0, 2.0, 0.0, 0.0, 1, 0)",
            L"INSERT INTO ProtocolData VALUES (1, 1, 3, 1, 2, 1, 1.0, 2.0, 0.0, 0.0, 1, 0)",
            L"INSERT INTO ProtocolData VALUES (2, 2, 3, 1, 1, 1, 1.0, 2.0, 0.0, 0.0, 1, 0)"});
  }
};

TEST_F(StatistikSeitenDbTest, AFreshPageOffersTheWildcardFirstThenTheNamesByAscendingId) {
  CWizardStatistikPS& sheet = Starten();
  CWizardStatistikPpDaten& page = DatenUeberMessungen(sheet);
  auto texts = [&](CWizardStatistikPpDaten::Auswahl which) {
    std::vector<std::wstring> list;
    for (const auto& [id, name] : page.Liste(which))
      list.push_back(StsText(name));
    return list;
  };
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"Run", L"Coast"}), texts(CWizardStatistikPpDaten::kZustaende));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"Acc", L"Mic,front"}), texts(CWizardStatistikPpDaten::kKanaele));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"FFT", L"Order"}), texts(CWizardStatistikPpDaten::kInstrumente));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"Gear"}), texts(CWizardStatistikPpDaten::kLocations));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"RMS"}), texts(CWizardStatistikPpDaten::kParameter));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"Axle", L"Gearbox"}), texts(CWizardStatistikPpDaten::kTypen));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"B4"}), texts(CWizardStatistikPpDaten::kPruefstaende));
}

TEST_F(StatistikSeitenDbTest, DependenciesColourOnlyKeyPartsThatDoNotOccurWithThoseLeftOfThem) {
  CWizardStatistikPS& sheet = Starten();
  // Mode "*" and instrument "*": "Absent" occurs in no row of the selection.
  StsEintrag(sheet, L"a", CPalvornMFC(L"*", L"Absent", L"*", L"*", L"*", L""));
  // Coast has only Acc: Mic does not fit under Coast, FFT does.
  StsEintrag(sheet, L"b", CPalvornMFC(L"Coast", L"Mic,front", L"Gear", L"FFT", L"RMS", L""));
  // Run with Order: Acc fits, Mic does not.
  StsEintrag(sheet, L"c", CPalvornMFC(L"Run", L"Mic,front", L"*", L"Order", L"*", L""));
  // Mode "*": the instrument is never checked, even one that occurs nowhere;
  // it still restricts the channel.
  StsEintrag(sheet, L"d", CPalvornMFC(L"*", L"Acc", L"*", L"FFT", L"*", L""));
  StsEintrag(sheet, L"e", CPalvornMFC(L"*", L"Acc", L"*", L"Nothing", L"*", L""));
  CWizardStatistikPpDaten& page = DatenUeberMessungen(sheet);
  ASSERT_EQ(5, page.m_liste.GetItemCount());
  struct Expected {
    COLORREF instrument, channel, location, parameter;
  };
  // What does not fit still restricts the parts right of it.
  const Expected expected[] = {{kStsWeiss, kStsRot, kStsWeiss, kStsWeiss},
                               {kStsWeiss, kStsRot, kStsRot, kStsRot},
                               {kStsWeiss, kStsRot, kStsWeiss, kStsWeiss},
                               {kStsWeiss, kStsWeiss, kStsWeiss, kStsWeiss},
                               {kStsWeiss, kStsRot, kStsWeiss, kStsWeiss}};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(expected[row].instrument, Hintergrund(page.m_liste, row, 2)) << row;
    EXPECT_EQ(expected[row].channel, Hintergrund(page.m_liste, row, 3)) << row;
    EXPECT_EQ(expected[row].location, Hintergrund(page.m_liste, row, 4)) << row;
    EXPECT_EQ(expected[row].parameter, Hintergrund(page.m_liste, row, 5)) << row;
    EXPECT_EQ(kStsWeiss, Hintergrund(page.m_liste, row, 1)) << row;
  }
  // Under Coast the instrument Order does not occur.
  page.m_liste.SetItemText(1, 2, L"Order");
  page.ZelleUebernehmen(1, 2);
  EXPECT_EQ(kStsRot, Hintergrund(page.m_liste, 1, 2));

  Bild(sheet, L"statistics-data.png");
  // Switched off, the refilled rows carry no colour.
  page.CheckDlgButton(1585, BST_UNCHECKED);
  page.AbhaengigkeitenUmschalten();
  EXPECT_EQ(0, page.m_abhaengigkeiten);
  for (int row = 0; row < 5; ++row)
    for (int column = 1; column <= 5; ++column)
      EXPECT_NE(kStsRot, Hintergrund(page.m_liste, row, column)) << row << " " << column;
}

TEST_F(StatistikSeitenDbTest, AClickRestrictsTheColumnsChoicesAndOtherRowsKeepReadableTexts) {
  CWizardStatistikPS& sheet = Starten();
  StsEintrag(sheet, L"a", CPalvornMFC(L"Coast", L"Acc", L"*", L"*", L"*", L""));
  StsEintrag(sheet, L"b", CPalvornMFC(L"*", L"Mic,front", L"*", L"*", L"*", L""));
  CWizardStatistikPpDaten& page = DatenUeberMessungen(sheet);
  page.AuswahlEinschraenken(0, 3);
  std::vector<std::wstring> channels;
  for (const auto& [id, name] : page.Liste(CWizardStatistikPpDaten::kKanaele))
    channels.push_back(StsText(name));
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"Acc"}), channels);
  EXPECT_EQ(L"Acc", StsText(page.m_liste.GetItemText(0, 3)));
  // Row 1's cell was made over the replaced list: its texts stay valid.
  const XLISTCTRLDATA* cell = page.m_liste.GetRowItemDataDirect(1, 3);
  ASSERT_TRUE(cell);
  std::vector<std::wstring> kept;
  for (const auto& [id, text] : cell->mapComboStrings)
    kept.push_back(text);
  EXPECT_EQ((std::vector<std::wstring>{L"*", L"Acc", L"Mic,front"}), kept);
  // Switched off, a click changes nothing.
  page.m_abhaengigkeiten = 0;
  page.AuswahlEinschraenken(0, 4);
  EXPECT_EQ(2u, page.Liste(CWizardStatistikPpDaten::kLocations).size());
}

// ---- parameter sets ----------------------------------------------------------------------------------------------

TEST_F(StatistikSeitenTest, SetNamesAreCheckedBeforeAnythingIsWritten) {
  CWizardStatistikPS& sheet = Starten();
  CWizardStatistikPpDaten& page = Daten(sheet);
  const struct {
    const wchar_t* name;
    const wchar_t* box;
  } cases[] = {
      {L"", L"Please enter a name."},
      {L"a b", L"A name may not contain whitespace or colons."},
      {L"a:b", L"A name may not contain whitespace or colons."},
      {L"a\tb", L"A name may not contain whitespace or colons."},
  };
  for (const auto& c : cases) {
    Boxen();
    page.m_satzCombo.SetWindowText(c.name);
    page.SatzSpeichern();
    EXPECT_EQ(std::vector<std::wstring>{c.box}, Boxen()) << StsText(c.name);
    EXPECT_TRUE(sheet.Parametersaetze().empty());
  }
  Boxen();
  page.m_satzCombo.SetWindowText(CString(L'x', 80));
  page.SatzSpeichern();
  EXPECT_EQ(std::vector<std::wstring>{L"Please enter a name."}, Boxen());
  EXPECT_TRUE(sheet.Parametersaetze().empty());

  Boxen();
  page.m_satzCombo.SetWindowText(L"X");
  page.SatzLaden();
  EXPECT_EQ(std::vector<std::wstring>{L"Parameter set 'X' does not exist."}, Boxen());
  EXPECT_EQ(MB_ICONINFORMATION, static_cast<int>(AfxGetMessageBoxRecord().back().type & MB_ICONMASK));

  Boxen();
  page.m_satzCombo.SetWindowText(L"Set1");
  page.SatzSpeichern();
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(std::vector<CString>{L"Set1"}, sheet.Parametersaetze());
  EXPECT_EQ(1, page.m_satzCombo.GetCount());
  page.SatzSpeichern();
  EXPECT_EQ(1u, sheet.Parametersaetze().size());
  page.SatzVergessen();
  EXPECT_TRUE(sheet.Parametersaetze().empty());
  EXPECT_EQ(0, page.m_satzCombo.GetCount());
}

// ---- values page -------------------------------------------------------------------------------------------------

TEST_F(StatistikSeitenTest, TheValuesListShowsCountsStatisticsAndColours) {
  CWizardStatistikPS& sheet = Starten();
  CStatistikEintrag& five = StsEintrag(sheet, L"Torque");
  StsWerte(five, 5);
  five.m_wertFarbe = 3;
  five.m_grenzFarbe = 0;
  CStatistikEintrag& limited = StsEintrag(sheet, L"Speed");
  StsWerte(limited, 3);
  limited.m_grenzFarbe = 4;
  CStatistikEintrag& one = StsEintrag(sheet, L"Alone");
  StsWerte(one, 1);
  CStatistikEintrag& empty = StsEintrag(sheet, L"Empty");
  CStatistikEintrag& later = StsEintrag(sheet, L"Torque");
  CWizardStatistikPpWerte& page = Werte(sheet);
  ASSERT_EQ(5, page.m_liste.GetItemCount());
  EXPECT_EQ((std::vector<std::wstring>{L"Alone", L"Empty", L"Speed", L"Torque", L"Torque"}), Spalte(page.m_liste, 0));
  const int row = page.m_liste.FindDataItemPtr(&five);
  // Among equal names the item added last comes first.
  EXPECT_EQ(row - 1, page.m_liste.FindDataItemPtr(&later));
  EXPECT_EQ(L"5", StsText(page.m_liste.GetItemText(row, 1)));
  EXPECT_EQ(L" 1.00", StsText(page.m_liste.GetItemText(row, 2)));
  EXPECT_EQ(L" 5.00", StsText(page.m_liste.GetItemText(row, 3)));
  EXPECT_EQ(L"Nm", StsText(page.m_liste.GetItemText(row, 4)));
  EXPECT_EQ(L" 3.00", StsText(page.m_liste.GetItemText(row, 5)));
  EXPECT_EQ(L" 1.41", StsText(page.m_liste.GetItemText(row, 6)));
  EXPECT_EQ(L"3", StsText(page.m_liste.GetItemText(row, 7)));
  EXPECT_EQ(Farbtabellen::PersoltFarbe(3), Hintergrund(page.m_liste, row, 7));
  EXPECT_EQ(L"--", StsText(page.m_liste.GetItemText(row, 8)));
  EXPECT_EQ(kStsWeiss, Hintergrund(page.m_liste, row, 8));
  const int speed = page.m_liste.FindDataItemPtr(&limited);
  EXPECT_EQ(L"4", StsText(page.m_liste.GetItemText(speed, 8)));
  EXPECT_EQ(Farbtabellen::PersoltFarbe(4), Hintergrund(page.m_liste, speed, 8));
  // One value: count and range, no statistics and no colours.
  const int alone = page.m_liste.FindDataItemPtr(&one);
  EXPECT_EQ(L"1", StsText(page.m_liste.GetItemText(alone, 1)));
  EXPECT_EQ(L" 1.00", StsText(page.m_liste.GetItemText(alone, 2)));
  EXPECT_EQ(L"", StsText(page.m_liste.GetItemText(alone, 5)));
  EXPECT_EQ(L"", StsText(page.m_liste.GetItemText(alone, 7)));
  const int nothing = page.m_liste.FindDataItemPtr(&empty);
  EXPECT_EQ(L"0", StsText(page.m_liste.GetItemText(nothing, 1)));
  EXPECT_EQ(L"", StsText(page.m_liste.GetItemText(nothing, 2)));
  Bild(sheet, L"statistics-values.png");
}

TEST_F(StatistikSeitenTest, ChecksGoIntoTheItemsAndAnItemWithoutStatisticsIsAlwaysDisabled) {
  CWizardStatistikPS& sheet = Starten();
  CStatistikEintrag& on = StsEintrag(sheet, L"a");
  StsWerte(on, 4);
  CStatistikEintrag& off = StsEintrag(sheet, L"b");
  StsWerte(off, 4);
  CStatistikEintrag& one = StsEintrag(sheet, L"c");
  StsWerte(one, 1);
  one.m_aktiv = 1;
  CWizardStatistikPpWerte& page = Werte(sheet);
  EXPECT_EQ(1, page.m_liste.GetCheckbox(page.m_liste.FindDataItemPtr(&one), 0));
  page.m_liste.SetCheckbox(page.m_liste.FindDataItemPtr(&off), 0, 0);
  page.HaekchenUebernehmen();
  EXPECT_EQ(1, on.m_aktiv);
  EXPECT_EQ(0, off.m_aktiv);
  EXPECT_EQ(0, one.m_aktiv);
  // Back takes them too.
  page.m_liste.SetCheckbox(page.m_liste.FindDataItemPtr(&off), 0, 1);
  sheet.PressButton(PSBTN_BACK);
  Pumpen();
  EXPECT_EQ(1, off.m_aktiv);
}

TEST_F(StatistikSeitenTest, ColourCombosFollowTheSelectedRowAndColourItsCurves) {
  CWizardStatistikPS& sheet = Starten();
  CStatistikEintrag& item = StsEintrag(sheet, L"a");
  StsWerte(item, 4);
  item.m_grenzFarbe = 2;
  CWizardStatistikPpWerte& page = Werte(sheet);
  EXPECT_FALSE(page.m_wertCombo.IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(1571)->IsWindowEnabled());
  EXPECT_EQ(33, page.m_wertCombo.GetCount());
  CString text;
  page.m_grenzCombo.GetLBText(7, text);
  EXPECT_EQ(L"007", StsText(text));

  page.m_liste.SetCurSel(0, false);
  page.ZeileGewaehlt();
  EXPECT_TRUE(page.m_wertCombo.IsWindowEnabled());
  EXPECT_TRUE(page.GetDlgItem(1570)->IsWindowEnabled());
  EXPECT_EQ(2, page.m_grenzCombo.GetCurSel());
  page.WertFarbeWaehlen(5);
  EXPECT_EQ(5, item.m_wertFarbe);
  EXPECT_EQ(5, item.m_pWerteIndex->Color());
  EXPECT_EQ(5, item.m_pWerteZeit->Color());
  EXPECT_EQ(5, item.m_pWerteVerteilung->Color());
  EXPECT_EQ(5, item.m_pSummenhaeufigkeit->Color());
  EXPECT_EQ(L"5", StsText(page.m_liste.GetItemText(0, 7)));
  EXPECT_EQ(-1, page.m_liste.GetSelectedItem());
  // No row selected: only the current colour changes.
  page.GrenzFarbeWaehlen(9);
  EXPECT_EQ(9, page.m_grenzFarbe);
  EXPECT_EQ(2, item.m_grenzFarbe);
  page.m_liste.SetCurSel(0, false);
  page.GrenzFarbeWaehlen(0);
  EXPECT_EQ(0, item.m_grenzFarbe);
  EXPECT_EQ(0, item.m_pGrenzenZeit->Color());
  EXPECT_EQ(L"--", StsText(page.m_liste.GetItemText(0, 8)));
  page.m_liste.SetNoSelection();
  page.ZeileGewaehlt();
  EXPECT_FALSE(page.m_grenzCombo.IsWindowEnabled());
}

TEST_F(StatistikSeitenTest, TheLimitCombosFirstEntryIsAnXAndTheOthersSwatches) {
  CWizardStatistikPS& sheet = Starten();
  CWizardStatistikPpWerte& page = Werte(sheet);
  for (CWizardFarbCombo* combo : {&page.m_grenzCombo, &page.m_wertCombo})
    for (int index : {0, 6}) {
      DibCanvas canvas(30, 14, RGB(1, 2, 3));
      DRAWITEMSTRUCT draw{};
      draw.CtlType = ODT_COMBOBOX;
      draw.itemID = static_cast<UINT>(index);
      draw.hDC = canvas.dc.GetSafeHdc();
      draw.rcItem = {0, 0, 30, 14};
      combo->DrawItem(&draw);
      const bool x = combo == &page.m_grenzCombo && index == 0;
      if (x) {
        // Both diagonals of the rectangle shrunk by one pixel, on white.
        EXPECT_EQ(kStsSchwarz, canvas.Pixel(1, 1));
        EXPECT_EQ(kStsSchwarz, canvas.Pixel(28, 1));
        EXPECT_EQ(kStsSchwarz, canvas.Pixel(15, 7));
        EXPECT_EQ(kStsWeiss, canvas.Pixel(15, 2));
      } else {
        EXPECT_EQ(Farbtabellen::PersoltFarbe(index), canvas.Pixel(15, 7)) << index;
      }
      // The one-pixel margin is not drawn over.
      EXPECT_EQ(RGB(1, 2, 3), canvas.Pixel(0, 0));
    }
}

TEST_F(StatistikSeitenTest, GraphicsAndTableButtonsNeedWriteProtectionStatusThree) {
  CWizardStatistikPS& sheet = Starten();
  for (int status : {0, 2, 3, 4}) {
    CSeaBase::SetGlobalWriteProtectionStatus(status);
    sheet.SetActivePage(0);
    Pumpen();
    CWizardStatistikPpWerte& page = Werte(sheet);
    EXPECT_EQ(status >= 3, page.GetDlgItem(1198)->IsWindowEnabled() != FALSE) << status;
    EXPECT_EQ(status >= 3, page.GetDlgItem(1285)->IsWindowEnabled() != FALSE) << status;
    EXPECT_TRUE(page.GetDlgItem(1056)->IsWindowEnabled()) << status;
  }
}

TEST_F(StatistikSeitenTest, TheExportButtonAsksForTheFileAndWritesTheItemsThere) {
  CWizardStatistikPS& sheet = Starten();
  StsWerte(StsEintrag(sheet, L"Torque"), 3);
  CWizardStatistikPpWerte& page = Werte(sheet);
  testsupport::TempFolder folder;
  const std::wstring path = folder.Path() + L"Chosen.htm";
  CFileDialogSeam::AnswerNext(path.c_str());
  page.SendMessage(WM_COMMAND, MAKEWPARAM(1056, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(1056)->m_hWnd));
  Pumpen();
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_FALSE(request.bOpenFileDialog);
  EXPECT_EQ(StsText(request.strTitle), StsText(LoadDllString(44)));
  EXPECT_EQ(StsText(request.strFileName), StsText(LoadDllString(246)) + L".htm");
  const testsupport::Bytes written = testsupport::ReadFileBytes(path);
  const std::string text(written.begin(), written.end());
  EXPECT_NE(text.find("<x:Name>Statistics</x:Name>"), std::string::npos);
  EXPECT_NE(text.find("Torque"), std::string::npos);
  EXPECT_TRUE(Boxen().empty());
  CFileDialogSeam::Reset();
}

TEST_F(StatistikSeitenTest, DataPageNextComputesAndValuesPageNextOpensTheGraphicDialogWhileNothingIsAssigned) {
  CWizardStatistikPS& sheet = Starten();
  CWizardStatistikPpDaten& data = Daten(sheet);
  EXPECT_EQ("N", Knoepfe(sheet));
  static_cast<void>(data);
  sheet.PressButton(PSBTN_NEXT);
  Pumpen();
  EXPECT_EQ(1, sheet.GetActiveIndex());
  EXPECT_EQ("BN", Knoepfe(sheet));
  if (!::FindResourceW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(3010), RT_DIALOG))
    GTEST_SKIP() << "the graphic-module dialog's template is not in this build";
  for (int round = 0; round < 2; ++round) {
    orvaneltest::CDialogRunner runner;
    runner.Cancel();
    sheet.PressButton(PSBTN_NEXT);
    Pumpen();
    EXPECT_TRUE(runner.AllAnswered()) << round;
    EXPECT_EQ(2, sheet.GetActiveIndex()) << round;
    sheet.PressButton(PSBTN_BACK);
    Pumpen();
  }
}

TEST_F(StatistikSeitenTest, ASavedSetLoadsBackThroughThePageAndForgetRemovesIt) {
  CWizardStatistikPS& sheet = Starten();
  CWizardStatistikPpDaten& page = Daten(sheet);
  StsEintrag(sheet, L"Torque", CPalvornMFC(L"Run", L"Mic,front", L"Gear", L"FFT", L"RMS", L""));
  page.m_abhaengigkeiten = 0;
  page.UpdateData(FALSE);
  page.m_satzCombo.SetWindowText(L"Set1");
  page.SatzSpeichern();
  page.AlleEintraegeEntfernen();
  page.m_abhaengigkeiten = 1;
  page.UpdateData(FALSE);
  page.SatzLaden();
  EXPECT_TRUE(Boxen().empty());
  ASSERT_EQ(1u, sheet.EintragListe().size());
  EXPECT_EQ(L"Torque", StsText(sheet.EintragListe().front()->m_name));
  EXPECT_EQ(1, page.m_liste.GetItemCount());
  EXPECT_EQ(L"Mic,front", StsText(page.m_liste.GetItemText(0, 3)));
  // The switch the set stores shows on the page.
  EXPECT_EQ(0, page.m_abhaengigkeiten);
  EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(1585));
  page.SatzVergessen();
  page.SatzLaden();
  EXPECT_EQ(std::vector<std::wstring>{L"Parameter set 'Set1' does not exist."}, Boxen());
  EXPECT_EQ(1u, sheet.EintragListe().size());
}

}  // namespace
