// The A/B comparison wizard: the split of one list into four groups, the
// lists read for the groups, the settings written at cancel, the page flow
// of the modeless wizard driven by messages, the rapport start, the legend,
// the colour combo's items, and the two query actions of the database page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <fannulo/PrWin.h>
#include <fannulo/SeaBase.h>
#include <sivrane/Farbtabellen.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/WessamirClock.h>
#include <wessamir/maindata/MeasurementListFile.h>
#include <wessamir/tables/TemporaryTable.h>
#include <zandrel/GraphMod.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>

#include <orvanel/archive/GtrArLuGruppen.h>
#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/rapport/GtrArLuRapport.h>
#include <orvanel/rapport/Rapport.h>
#include <orvanel/wizards/WizardAbVergleichPS.h>
#include <orvanel/wizards/WizardFarbCombo.h>
#include <orvanel/wizards/WizardSpektralExtraktion.h>

#include <set>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "SqliteSeiteFixture.h"
#include "DialogRunner.h"
#include "FortschrittAbbruch.h"
#include "RapportLaufHelpers.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

// Control ids are unique only within one page. Titles and counts alternate, so group g has its
// title at kTitelA + 2 * g and its count at kAnzahlA + 2 * g, while Browse buttons follow at
// kBrowseA + g. Overlaps follow from this: kGo equals kBrowseA + 1, and kArt0 + 3 equals kTitelA +
// 2, both 1432. An id therefore has to be looked up in the active page's window and not just
// anywhere in the sheet.
constexpr int kArt0 = 1429;
constexpr int kAnzahlA = 1431;
constexpr int kBrowseA = 1198;
constexpr int kTitelA = 1430;
constexpr int kGo = 1199;
constexpr int kRapportCombo = 1344;
constexpr int kTabelleWaehlen = 1514;
constexpr int kLegendeWaehlen = 1513;
// Compared with the whole text of the box, so the line break belongs to the expectation.
const wchar_t kLeer[] = L"Group A or B do not contain any measurements.\nPlease check your settings and selections.";

std::wstring AbvText(const CString& text) { return text.GetString(); }

// Replaces a group's rows. The clear comes before the write so that ids left by an earlier case
// cannot mix with the new ones.
void Setzen(CTemporaryTable* table, const std::set<int>& ids) {
  table->ClearTable(L"");
  table->WriteData(ids);
}

// A null table reads as an empty set, so this alone cannot tell a dropped table from an empty one.
// Where that matters the tests check the pointer from Tabelle themselves.
std::set<int> Inhalt(CTemporaryTable* table) {
  std::set<int> ids;
  if (table)
    table->ReadData(ids);
  return ids;
}

// The usual order in a test is Messungen to fill the database, Seite to connect the page to it,
// then Starten for the real modeless window. Tests that need only the tables build a sheet on the
// stack instead and call DatenbankAnbinden and then VergleichStarten on it, without a window.
class WizardAbVergleichTest : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    // The rows that Messungen's inserts refer to by number: type, base type, factory, test kind,
    // result and file 1, and bench 4. An id changed here has to be changed there as well.
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')", L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')",
            L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant')",
            L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')", L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
            L"INSERT INTO Files (ID, Name) VALUES (1, 'C:\\Archive\\one.gtr')"});
  }
  void TearDown() override {
    // A test may end with the wizard open, closed or never made, hence the test of each pointer
    // and of the window handle. The window goes and its pending messages are handled before the
    // base class tears down what the wizard works on.
    if (root && root->SQLSeite() && root->SQLSeite()->AbVergleich() &&
        root->SQLSeite()->AbVergleich()->GetSafeHwnd())
      root->SQLSeite()->AbVergleich()->DestroyWindow();
    uitest::PumpPending();
    SqliteSeiteFixture::TearDown();
  }
  // Adds one measurement with one archive entry per ident. Serial, ordinal and offset are derived
  // from the ident, so the rows differ in each: ident 3 gets serial 'S3', ordinal 3 and offset
  // 300. Serials of one-digit idents therefore sort like the idents, unless a test changes one.
  void Messungen(std::initializer_list<int> idents) {
    for (int ident : idents) {
      const std::wstring id = std::to_wstring(ident);
      Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, "
              L"ThisLast, Ordinal, Property, Time) VALUES (" +
              id + L", 'S" + id + L"', 1, 1, 4, 1, 1, 1, 1, " + id + L", 0, '2024-05-10T12:00:00')",
              L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                  L", 0, 0, 1, " + std::to_wstring(100 * ident) + L")"});
    }
  }
  // Points the page's active connection at the test's database file and has the page take it over.
  // The settings must be complete before VerbindungUebernehmen. The tests call this before they
  // use root. A failed connection is reported here, but the test runs on.
  CGtrArLuSQL& Seite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    EXPECT_TRUE(page.VerbindungInOrdnung());
    return page;
  }
  // A list file of those idents.
  std::wstring Liste(CGtrArLuSQL& page, const wchar_t* name, const std::set<int>& ids) {
    // The list writer takes a table and not a set, so the ids pass through a short-lived one.
    // Writing the same name again replaces the file, which the kind 0 test uses to change list C
    // under an open wizard.
    CTemporaryTable table(page.Verbindungsdaten(), L"ListWrite");
    table.WriteData(ids);
    const std::wstring path = listen.Path() + L"\\" + name;
    EXPECT_TRUE(CMeasurementListFile::Write(path.c_str(), table));
    return path;
  }
  // The wizard as the database page's action makes it, its window up.
  CWizardAbVergleichPS& Starten(CGtrArLuSQL& page) {
    // The selection handed over is empty, so a test puts its ids into the sheet's own Tabelle(0)
    // afterwards, before it presses Next. With a wizard already open, the call returns that same
    // sheet.
    CTemporaryTable unused(page.Verbindungsdaten(), L"Unused");
    page.AbVergleichStarten(unused);
    Pumpen();
    return *page.AbVergleich();
  }
  // A button that is absent, hidden or disabled counts as not offered. IsWindowVisible also says
  // no when a parent window is hidden.
  static bool Aktiv(CWizardAbVergleichPS& sheet, int id) {
    CWnd* button = sheet.GetDlgItem(id);
    return button && button->IsWindowVisible() && button->IsWindowEnabled();
  }
  // Back, Next, Finish as the user sees them.
  static std::string Knoepfe(CWizardAbVergleichPS& sheet) {
    // The letters come in a fixed order, so one comparison also proves which buttons are absent:
    // "BF" means Back and Finish, and neither Next nor Help.
    std::string shown;
    if (Aktiv(sheet, ID_WIZBACK))
      shown += "B";
    if (Aktiv(sheet, ID_WIZNEXT))
      shown += "N";
    if (Aktiv(sheet, ID_WIZFINISH))
      shown += "F";
    if (Aktiv(sheet, IDHELP))
      shown += "H";
    return shown;
  }
  void Druecken(CWizardAbVergleichPS& sheet, int button) {
    // The messages are pumped after the press so that the page change, or the closing of the
    // wizard, is over before the test looks at the sheet.
    sheet.PressButton(button);
    Pumpen();
  }
  static void Bild(CWnd& window, const wchar_t* name) {
    RECT rect{};
    ::GetWindowRect(window.m_hWnd, &rect);
    // The canvas takes the size of the whole window with its frame, not of the client area. Only
    // the success of saving is checked, not the picture's content.
    DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
    PrintWindowWithChildren(window.m_hWnd, canvas.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
  }
  int Int(const wchar_t* key, std::size_t index) {
    // A start value that no test expects, so a key that was never written cannot pass for a stored
    // 0 or -1, which are both real settings here. Text does the same with "(missing)".
    int value = -99;
    Application().LookupInt(lookup::read_only, key, value, index);
    return value;
  }
  std::wstring Text(const wchar_t* key, std::size_t index) {
    CString value = L"(missing)";
    Application().LookupString(lookup::read_only, key, value, index);
    return AbvText(value);
  }
  // The texts of the message boxes raised so far, oldest first, so back() is the latest one. An
  // empty result proves that the code under test raised none.
  static std::vector<std::wstring> Boxen() {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
      texts.push_back(AbvText(box.text));
    return texts;
  }

  testsupport::TempFolder listen;
  // Answers message boxes with OK. Without it, the first refusal of the wizard would open a real
  // box and the test would wait for a user.
  orvaneltest::SuppressedBoxes boxes{IDOK};
};

// The ids are taken in ascending order and the three largest go to B, C and D, the largest to D; A
// keeps the rest. So {10, 3, 7, 5, 1} becomes A {1, 3}, B 5, C 7, D 10. With fewer than four ids
// the front groups stay empty: {1, 2} leaves A and B empty and puts 1 into C and 2 into D.
TEST_F(WizardAbVergleichTest, KindThreeSplitsTheLastThreeIdsOffInAscendingOrder) {
  Messungen({1, 2, 3, 4, 5, 7, 10});
  CGtrArLuSQL& page = Seite();
  CWizardAbVergleichPS sheet(root.get(), L"A/B");
  sheet.DatenbankAnbinden(page.Verbindungsdaten());
  struct Fall {
    std::set<int> given, a, b, c, d;
  };
  const Fall cases[] = {
      {{1, 2, 3, 4}, {1}, {2}, {3}, {4}},
      {{10, 3, 7, 5, 1}, {1, 3}, {5}, {7}, {10}},
      {{1, 2, 3}, {}, {1}, {2}, {3}},
      {{1, 2}, {}, {}, {1}, {2}},
      {{}, {}, {}, {}, {}},
  };
  for (const Fall& c : cases) {
    sheet.VergleichStarten();
    // Stops the test before the tables are written to, since Setzen does not check for null.
    ASSERT_NE(sheet.Tabelle(3), nullptr);
    Setzen(sheet.Tabelle(0), c.given);
    // Emptied by the split when A has rows.
    Setzen(sheet.Tabelle(1), c.given.empty() ? std::set<int>{} : std::set<int>{99});
    sheet.AufVierGruppenVerteilen();
    EXPECT_EQ(Inhalt(sheet.Tabelle(0)), c.a) << c.given.size();
    EXPECT_EQ(Inhalt(sheet.Tabelle(1)), c.b) << c.given.size();
    EXPECT_EQ(Inhalt(sheet.Tabelle(2)), c.c) << c.given.size();
    EXPECT_EQ(Inhalt(sheet.Tabelle(3)), c.d) << c.given.size();
  }
}

TEST_F(WizardAbVergleichTest, AMeasurementListedForSeveralGroupsBelongsToTheFirst) {
  Messungen({1, 2, 3, 4, 9});
  CGtrArLuSQL& page = Seite();
  CWizardAbVergleichPS sheet(root.get(), L"A/B");
  sheet.DatenbankAnbinden(page.Verbindungsdaten());
  sheet.VergleichStarten();
  // The return value counts what the group really received, not what the file holds. B takes 1, 2
  // and 3; the file for C lists 2, 3 and 4, but 2 and 3 are already B's, so C gets only 4 and
  // reports 1.
  EXPECT_EQ(sheet.ListeLaden(Liste(page, L"b.ml", {1, 2, 3}).c_str(), 1), 3);
  EXPECT_EQ(sheet.ListeLaden(Liste(page, L"c.ml", {2, 3, 4}).c_str(), 2), 1);
  EXPECT_EQ(Inhalt(sheet.Tabelle(2)), (std::set<int>{4}));
  // Kind 1: the marked measurement stays A's.
  Setzen(sheet.Tabelle(0), {1});
  // The second load of B replaces the first: 1, 2 and 3 leave B, 1 is refused because A holds it,
  // and only 9 remains.
  EXPECT_EQ(sheet.ListeLaden(Liste(page, L"b2.ml", {1, 9}).c_str(), 1), 1);
  EXPECT_EQ(Inhalt(sheet.Tabelle(1)), (std::set<int>{9}));
  // A file without known idents counts 0.
  EXPECT_EQ(sheet.ListeLaden((listen.Path() + L"\\none.ml").c_str(), 3), 0);
}

TEST_F(WizardAbVergleichTest, CancelOnTheDefaultsWritesEverySetting) {
  CGtrArLuSQL& page = Seite();
  CWizardAbVergleichPS& sheet = Starten(page);
  ASSERT_TRUE(sheet.FensterExistiert());
  // Asks the framework for the owner first and Windows itself if it names none. Either way the
  // main window must be the owner.
  EXPECT_EQ(sheet.GetOwner() ? sheet.GetOwner()->m_hWnd : ::GetWindow(sheet.m_hWnd, GW_OWNER), hauptfenster.m_hWnd);
  Druecken(sheet, PSBTN_CANCEL);
  // Cancel destroys the window but not the sheet object, which is why the test may go on asking
  // the reference, down to Tabelle at its end.
  EXPECT_FALSE(sheet.FensterExistiert());
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Int(L"A/B-VergleichsWizard-Optionen", 0), 0);
  // Each key holds two groups with three values apiece: name, colour, second colour. The first
  // group is at index 0 to 2 and the second at 3 to 5. GruppenFarben covers A and B,
  // GruppenFarben2 covers C and D, so D's second colour is index 5 of GruppenFarben2, here 8.
  const std::vector<std::wstring> farben = {Text(L"A/B-VergleichsWizard-GruppenFarben", 0),
                                            std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben", 1)),
                                            std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben", 2)),
                                            Text(L"A/B-VergleichsWizard-GruppenFarben", 3),
                                            std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben", 4)),
                                            std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben", 5))};
  EXPECT_EQ(farben, (std::vector<std::wstring>{L"Gruppe-A", L"3", L"6", L"Gruppe-B", L"0", L"1"}));
  const std::vector<std::wstring> farben2 = {Text(L"A/B-VergleichsWizard-GruppenFarben2", 0),
                                             std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben2", 1)),
                                             std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben2", 2)),
                                             Text(L"A/B-VergleichsWizard-GruppenFarben2", 3),
                                             std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben2", 4)),
                                             std::to_wstring(Int(L"A/B-VergleichsWizard-GruppenFarben2", 5))};
  EXPECT_EQ(farben2, (std::vector<std::wstring>{L"Gruppe-C", L"4", L"7", L"Gruppe-D", L"5", L"8"}));
  // -1 means that no rapport is chosen, as 0 would already be the first entry of the list.
  EXPECT_EQ(Int(L"A/B-VergleichsWizard-RapportIndex", 0), -1);
  EXPECT_EQ(Int(L"A/B-VergleichsWizard-Sortierspalte", 0), 0);
  EXPECT_EQ(Int(L"A/B-VergleichsWizard-ListenMerken", 0), 0);
  EXPECT_EQ(sheet.Tabelle(0), nullptr) << "the tables go at cancel";
}

// Kind 3 over four measurements: each group one; through all four pages.
TEST_F(WizardAbVergleichTest, TheFourPagesOfferTheirButtonsAndCreateFourGroups) {
  Messungen({1, 2, 3, 4});
  CGtrArLuSQL& page = Seite();
  int kind = 3;
  // The kind has to be stored before Starten, because the wizard takes it from the settings when
  // it starts.
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-Optionen", kind, 0);
  CWizardAbVergleichPS& sheet = Starten(page);
  EXPECT_EQ(sheet.Art(), 3);
  EXPECT_EQ(Knoepfe(sheet), "N");
  EXPECT_EQ(::IsDlgButtonChecked(sheet.GetActivePage()->m_hWnd, kArt0 + 3), BST_CHECKED);
  Bild(sheet, L"ab-wizard-kind.png");
  // The ids must be in A before Next, since leaving the first page is what splits them over the
  // four groups.
  sheet.Tabelle(0)->WriteData({1, 2, 3, 4});

  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(Knoepfe(sheet), "N") << "no way back after the split";
  HWND lists = sheet.GetActivePage()->m_hWnd;
  // One id per group, so each count is 1. Browse and title are disabled for all four, because the
  // groups come from the split and not from a list the user could exchange here.
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(::GetDlgItemInt(lists, kAnzahlA + 2 * g, nullptr, FALSE), 1u) << g;
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(lists, kBrowseA + g))) << g;
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(lists, kTitelA + 2 * g))) << g;
  }
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(lists, kTitelA + 6)), L"From database query D");
  Bild(sheet, L"ab-wizard-lists.png");

  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 2);
  EXPECT_EQ(Knoepfe(sheet), "N");
  for (int g = 0; g < 4; ++g) {
    ASSERT_NE(sheet.Gruppe(g), nullptr) << g;
    EXPECT_EQ(sheet.Gruppe(g)->Stil(), 4) << g;
  }
  EXPECT_EQ(AbvText(sheet.Gruppe(0)->Name()), L"Gruppe-A");
  EXPECT_EQ(sheet.Gruppe(0)->Farbe(), 3);
  EXPECT_EQ(sheet.Gruppe(0)->Farbe2(), 6);
  EXPECT_EQ(root->Messungen().Anzahl(), 4u);
  // The split gave ident 1 to A, 2 to B, 3 to C and 4 to D, so the group's index is the ident less
  // one.
  for (int ident : {1, 2, 3, 4}) {
    CMessungReferenz* measurement = root->Messungen().FindeMessung(ident);
    ASSERT_NE(measurement, nullptr) << ident;
    EXPECT_EQ(measurement->GruppenId(), sheet.Gruppe(ident - 1)->Id()) << ident;
  }
  Bild(sheet, L"ab-wizard-colours.png");

  // An emptied name becomes the group's letter.
  ::SetDlgItemTextW(sheet.GetActivePage()->m_hWnd, 1433, L"");
  // On this page 1433 is the name box of group B, though the lists page uses the same number for
  // B's count. The name is taken over when the page is left, so the check has to follow Next.
  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 3);
  EXPECT_EQ(AbvText(sheet.Gruppe(1)->Name()), L"B");
  EXPECT_EQ(Knoepfe(sheet), "BF");
  Bild(sheet, L"ab-wizard-result.png");

  // No rapport to choose: Finish tells so and the wizard stays.
  Druecken(sheet, PSBTN_FINISH);
  EXPECT_TRUE(sheet.FensterExistiert());
  ASSERT_FALSE(Boxen().empty());
  EXPECT_EQ(Boxen().back(), L"Please choose a rapport to display the data.");
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(WizardAbVergleichTest, KindThreeWithThreeMeasurementsCannotLeaveTheListsPage) {
  Messungen({1, 2, 3});
  CGtrArLuSQL& page = Seite();
  int kind = 3;
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-Optionen", kind, 0);
  CWizardAbVergleichPS& sheet = Starten(page);
  // All three ids move to B, C and D and nothing is left for A. The count of 0 then blocks the way
  // on, although the other three groups are filled.
  sheet.Tabelle(0)->WriteData({1, 2, 3});
  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  HWND lists = sheet.GetActivePage()->m_hWnd;
  EXPECT_EQ(::GetDlgItemInt(lists, kAnzahlA, nullptr, FALSE), 0u);
  Druecken(sheet, PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  ASSERT_FALSE(Boxen().empty());
  EXPECT_EQ(Boxen().back(), kLeer);
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  // The check for empty groups comes before the groups are made, so a refused Next leaves no group
  // behind.
  EXPECT_EQ(sheet.Gruppe(0), nullptr) << "nothing loaded";
}

// The progress bar's Cancel pressed from the test while group A loads (at
// the message of its unknown store): B to D stay unloaded, what A appended
// stays, the collection is sorted by the chosen column and the modules are
// told, and the wizard stays on the lists page. Next again loads all groups
// afresh, without doubles.
TEST_F(WizardAbVergleichTest, ACancelWhileTheGroupsLoadStopsSortsRefreshesAndStaysOnTheListsPage) {
  Messungen({1, 2, 3, 4, 5});
  // Serial 'Z1' puts ident 1 behind ident 2 with its 'S2', so sorting by serial gives 2, 1.
  // Without the change the sorted order would equal the ident order and prove nothing. The second
  // archive entry of ident 1 names a store module the program does not know, and the message about
  // it gives the test its moment to cancel.
  Skript({L"UPDATE MainData SET Serial = 'Z1' WHERE PkIdent = 1",
          L"INSERT INTO StoreModules (ID, Name) VALUES (4, 'XYZ')",
          L"INSERT INTO AdditionalKeys (ID, Name) VALUES (1, '{SoftwareVersion}')",
          L"INSERT INTO AdditionalValues (ID, Name) VALUES (1, '5.2')",
          L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (1, 1, 1)",
          L"INSERT INTO Palvorns (Id, Mode, Channel, Location, Instrument, Parameter, Sensor) VALUES (1, 'Run-up', "
          L"'C1,S1', 'L1', 'Order', '', 'S1')",
          L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (1, 4, 1, 1, 4000)"});
  CGtrArLuSQL& page = Seite();
  int kind = 3, column = 1;
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-Optionen", kind, 0);
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-Sortierspalte", column, 0);
  CWizardAbVergleichPS& sheet = Starten(page);
  sheet.Tabelle(0)->WriteData({1, 2, 3, 4, 5});
  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  // Five ids split into A {1, 2}, B 3, C 4 and D 5. The cancel comes while ident 1 loads, so the
  // expectations below are about A's two measurements alone.
  ASSERT_EQ(Inhalt(sheet.Tabelle(0)), (std::set<int>{1, 2}));
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  int pressed = 0;
  // The handler runs inside the load, while the progress bar is up, which a test that only presses
  // buttons could not reach. It looks for the message about the unknown store and cancels at the
  // first hit; the pressed counter keeps later messages from cancelling again. It refers to a
  // local variable and is therefore removed straight after the press.
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t* text) {
    if (!pressed && text && std::wstring(text).find(L"unknown data type") != std::wstring::npos)
      pressed += orvaneltest::FortschrittAbbrechen() ? 1 : 0;
  });
  Druecken(sheet, PSBTN_NEXT);
  PrWin::UninstallOutputHandler();
  ASSERT_EQ(pressed, 1) << "the bar was up while A loaded";
  EXPECT_EQ(sheet.GetActiveIndex(), 1) << "stays on the lists page";
  EXPECT_EQ(orvaneltest::FortschrittDialog(), nullptr) << "the bar is closed";
  EXPECT_TRUE(Boxen().empty()) << "a cancel is silent";
  std::vector<int> order;
  for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
    order.push_back(root->Messungen().Messung(i)->PkIdent());
  // Both of A's measurements are present although the cancel came during the first one, and the
  // sort still ran over them.
  EXPECT_EQ(order, (std::vector<int>{2, 1})) << "A's measurements, sorted by serial";
  EXPECT_EQ(root->Messungen().SortierInfo(), 1);
  ASSERT_NE(sheet.Gruppe(0), nullptr) << "the groups were made before the load";
  for (int ident : {1, 2})
    EXPECT_EQ(root->Messungen().FindeMessung(ident)->GruppenId(), sheet.Gruppe(0)->Id()) << ident;
  EXPECT_FALSE(codes.empty()) << "the modules are told of the loaded measurements";
  for (int g = 0; g < 4; ++g)
    EXPECT_NE(sheet.Tabelle(g), nullptr) << "the tables stay for the next try: " << g;

  // Next again: the database's measurements are replaced, all groups load.
  Druecken(sheet, PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  // Five and not seven: the two measurements of A from the cancelled try are replaced, not added
  // to. This time no handler is installed, so the load runs through.
  EXPECT_EQ(root->Messungen().Anzahl(), 5u) << "no doubles of A";
  for (int ident : {3, 4, 5})
    ASSERT_NE(root->Messungen().FindeMessung(ident), nullptr) << ident;
  EXPECT_EQ(root->Messungen().FindeMessung(3)->GruppenId(), sheet.Gruppe(1)->Id());
  EXPECT_EQ(root->Messungen().FindeMessung(5)->GruppenId(), sheet.Gruppe(3)->Id());
}

// Kind 0 on page 2: A and B come from the query list, C from a file;
// pages 1 and 2 offer Next and Back and Next, no Help.
TEST_F(WizardAbVergleichTest, KindZeroTakesTheQueryListAndRemembersLists) {
  Messungen({1, 2, 3, 4});
  CGtrArLuSQL& page = Seite();
  const std::wstring c = Liste(page, L"c.ml", {3, 4});
  // Lists are remembered only with this setting, and the stored list has two parts, the title at
  // index 0 and the file's path at index 1. All of it must be stored before the wizard starts.
  int remember = 1;
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-ListenMerken", remember, 0);
  CString title = L"c", path = c.c_str();
  Application().LookupString(lookup::write, L"A/B-VergleichsWizard-Liste-C", title, 0);
  Application().LookupString(lookup::write, L"A/B-VergleichsWizard-Liste-C", path, 1);
  CWizardAbVergleichPS& sheet = Starten(page);
  EXPECT_EQ(Knoepfe(sheet), "N");
  sheet.Tabelle(0)->WriteData({1, 2});
  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(Knoepfe(sheet), "BN");
  HWND lists = sheet.GetActivePage()->m_hWnd;
  EXPECT_EQ(::GetDlgItemInt(lists, kAnzahlA, nullptr, FALSE), 2u);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(lists, kTitelA)), L"marked items");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(lists, kTitelA + 2)), L"From database query");
  EXPECT_EQ(::GetDlgItemInt(lists, kAnzahlA + 4, nullptr, FALSE), 2u) << "C read again from its file";
  // Mind the different steps: kBrowseA + 2 is the button of C, while kTitelA + 2 above is the
  // title of B. A comes from the query and cannot be exchanged, C comes from a file and can.
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(lists, kBrowseA)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(lists, kBrowseA + 2)));
  // B (the unmarked ones of an empty list) has no measurement.
  Druecken(sheet, PSBTN_NEXT);
  // A holds 1 and 2 and C holds 3 and 4, but B is empty, and that alone is enough for the refusal.
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_EQ(Boxen().back(), kLeer);

  // The file changed: the next activation counts it anew.
  Liste(page, L"c.ml", {4});
  Druecken(sheet, PSBTN_BACK);
  ASSERT_EQ(sheet.GetActiveIndex(), 0);
  Druecken(sheet, PSBTN_NEXT);
  // Only 4 is left in the file, so the count falls from 2 to 1. The page reads the file when it is
  // activated, which is why the test goes back and forward again.
  EXPECT_EQ(::GetDlgItemInt(sheet.GetActivePage()->m_hWnd, kAnzahlA + 4, nullptr, FALSE), 1u);
}

TEST_F(WizardAbVergleichTest, AStoredRapportIndexBeyondTheListIsForgottenAndSelectFollowsWriteProtection) {
  CGtrArLuSQL& page = Seite();
  int index = 5;
  // No rapport exists in this test, so any stored index lies beyond the list. It has to become -1,
  // and the combo then shows no selection.
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-RapportIndex", index, 0);
  CWizardAbVergleichPS& sheet = Starten(page);
  sheet.SetActivePage(3);
  Pumpen();
  CWizardAbVergleichPPErgebnis& result = sheet.SeiteErgebnis();
  EXPECT_EQ(result.m_rapportIndex, -1);
  EXPECT_EQ(::SendDlgItemMessageW(result.m_hWnd, kRapportCombo, CB_GETCURSEL, 0, 0), CB_ERR);
  // The expectation is derived from the protection status in force, so the test holds for both
  // outcomes.
  const bool writable = CSeaBase::GlobalWriteProtectionStatus() >= 3;
  EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(result.m_hWnd, kTabelleWaehlen)) != FALSE, writable);
  EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(result.m_hWnd, kLegendeWaehlen)) != FALSE, writable);
  // "Go!" without a rapport: the information and no start.
  ::SendMessageW(result.m_hWnd, WM_COMMAND, MAKEWPARAM(kGo, BN_CLICKED), 0);
  // The click was sent and not posted, so it has been handled completely by now and needs no
  // pumping.
  EXPECT_FALSE(result.m_rapportGestartet);
  EXPECT_EQ(Boxen().back(), L"Please choose a rapport to display the data.");
}

// The legend: one key per group with rows, in the group's curve colour.
TEST_F(WizardAbVergleichTest, TheLegendListsTheGroupsWithRowsInTheirCurveColours) {
  Messungen({1, 2, 3, 4, 5});
  CGtrArLuSQL& page = Seite();
  // The boxes are entered below by pointer. They are declared before the sheet, so they are
  // destroyed after it.
  CGKeysTextBox keys;
  CGTextBox text;
  CWizardAbVergleichPS sheet(root.get(), L"A/B");
  sheet.DatenbankAnbinden(page.Verbindungsdaten());
  sheet.VergleichStarten();
  sheet.Tabelle(0)->WriteData({1, 2, 3});
  sheet.Tabelle(1)->WriteData({4, 5});
  // An old key that the fill must remove. The two keys expected afterwards are those of A and B
  // alone; C and D have no rows and get none.
  keys.AddKey(L"old", RGB(1, 2, 3), nullptr, false);
  CAbVergleichBox& legend = *sheet.SeiteErgebnis().LegendenBox();
  legend.GraphModsZumAendern().SetAt(L"1.1", static_cast<CGraphMod*>(&keys));
  sheet.SeiteErgebnis().LegendeFuellen();
  ASSERT_EQ(keys.KeyCount(), 2u);
  EXPECT_EQ(AbvText(keys.KeyAt(0).text), L"Gruppe-A");
  EXPECT_EQ(keys.KeyAt(0).colourIndex, 3);
  EXPECT_EQ(AbvText(keys.KeyAt(1).text), L"Gruppe-B");
  EXPECT_EQ(keys.KeyAt(1).colourIndex, 0);
  // A plain text box cannot hold a legend: it leaves the assignments.
  legend.GraphModsZumAendern().SetAt(L"1.2", static_cast<CGraphMod*>(&text));
  sheet.SeiteErgebnis().LegendeFuellen();
  // Only the keys box remains. The fill removes an assignment it cannot serve, unlike
  // TabelleFuellen, which keeps both kinds.
  EXPECT_EQ(legend.GraphMods().GetCount(), 1);
  legend.GraphModsZumAendern().RemoveAll();
}

TEST_F(WizardAbVergleichTest, TheSpectralExtractionRefusesAnEmptySelectionAndMakesNoDialog) {
  CGtrArLuSQL& page = Seite();
  CTemporaryTable empty(page.Verbindungsdaten(), L"Empty");
  page.SpektralExtraktionStarten(empty);
  EXPECT_EQ(page.SpektralExtraktion(), nullptr);
  ASSERT_FALSE(Boxen().empty());
  EXPECT_EQ(Boxen().back(), L"No measurements selected by current database query.");
  // The whole type is compared and not only the icon bits, so the box carries no icon.
  EXPECT_EQ(AfxGetMessageBoxRecord().back().type, static_cast<UINT>(MB_OK));
}

TEST_F(WizardAbVergleichTest, TheComparisonHidesTheQueryDialogAndBringsAnOpenWizardUp) {
  CGtrArLuSQL& page = Seite();
  // The query dialog has to be up beforehand, otherwise finding it hidden afterwards would prove
  // nothing.
  page.AbfrageDialogZeigen();
  ASSERT_NE(page.AbfrageDialog(), nullptr);
  ASSERT_TRUE(page.AbfrageDialog()->IsWindowVisible());
  CWizardAbVergleichPS& sheet = Starten(page);
  EXPECT_FALSE(page.AbfrageDialog()->IsWindowVisible());
  EXPECT_TRUE(sheet.IsWizard());
  const HWND first = sheet.m_hWnd;
  CWizardAbVergleichPS& again = Starten(page);
  EXPECT_EQ(&again, &sheet);
  EXPECT_EQ(again.m_hWnd, first) << "the open window is reused";
  // The second start also leads to the first page of the open wizard.
  EXPECT_EQ(again.GetActiveIndex(), 0);
}

// "Go!" starts the chosen rapport with the A/B parameter while the group
// colours overrule; Finish after it starts nothing more, but a rapport
// chosen after "Go!" is started by Finish.
TEST_F(WizardAbVergleichTest, GoStartsTheRapportAndFinishOnlyARapportChosenSince) {
  CGtrArLuSQL& page = Seite();
  for (const wchar_t* name : {L"RapAB", L"Other"}) {
    CRapport* r = root->RapportSeite()->Speicher().m_Liste.NeuerRapport(name);
    r->m_Wurzel = root.get();
    r->m_Flags = 2;
    // Each rapport sends one line of its own, "Probe:AB" or "Probe:Other", by which the test later
    // tells which of them ran and how often.
    rapporttest::Zeilen(*r, {{(std::wstring(L"Probe:") + name == L"Probe:RapAB" ? L"Probe:AB" : L"Probe:Other")}});
  }
  root->Messungen().NeueMessung();  // a rapport needs a measurement to run on
  rapporttest::CSkriptSeiten pages(dispatcher);
  std::vector<bool> overruled;
  // The option is on only while a rapport runs, so it has to be read at the moment a line is sent.
  // Before and after the run the test finds it off.
  pages.beimSenden = [&](const std::wstring& text) {
    if (text.rfind(L"Probe:", 0) == 0)
      overruled.push_back(root->GruppenSeite()->GruppenfarbeUebersteuert());
  };
  // The rapports' own lines among the page commands of the runs.
  auto proben = [&pages] {
    std::vector<std::wstring> own;
    for (const std::wstring& text : pages.sent)
      if (text.rfind(L"Probe:", 0) == 0)
        own.push_back(text);
    return own;
  };
  ASSERT_FALSE(root->GruppenSeite()->GruppenfarbeUebersteuert());

  CWizardAbVergleichPS& sheet = Starten(page);
  sheet.SetActivePage(3);
  Pumpen();
  CWizardAbVergleichPPErgebnis& result = sheet.SeiteErgebnis();
  HWND combo = ::GetDlgItem(result.m_hWnd, kRapportCombo);
  ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  // The entry is looked up by its text, so the test does not depend on the order in which the
  // combo lists the rapports.
  const LRESULT ab = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"RapAB"));
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(ab), 0);
  ::SendMessageW(result.m_hWnd, WM_COMMAND, MAKEWPARAM(kGo, BN_CLICKED), 0);
  Pumpen();
  // CB_SETCURSEL does not notify the page, and the test sent no CBN_SELCHANGE here, so "Go!"
  // itself has to fetch the choice from the combo.
  EXPECT_TRUE(result.m_rapportGestartet);
  EXPECT_EQ(proben(), (std::vector<std::wstring>{L"Probe:AB"}));
  EXPECT_EQ(overruled, (std::vector<bool>{true})) << "the group colours overrule during the run";
  EXPECT_FALSE(root->GruppenSeite()->GruppenfarbeUebersteuert()) << "and the option is restored";
  EXPECT_EQ(uitest::WindowText(sheet.GetDlgItem(ID_WIZFINISH)->m_hWnd), L"Done.");
  EXPECT_EQ(result.m_rapportIndex, static_cast<int>(ab));

  // Another rapport chosen: Finish starts it and closes the wizard.
  const LRESULT other =
      ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Other"));
  ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(other), 0);
  ::SendMessageW(result.m_hWnd, WM_COMMAND, MAKEWPARAM(kRapportCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  // The selection notice, sent by hand because CB_SETCURSEL sends none, takes back the mark that a
  // rapport was started. That mark decides whether Finish starts one.
  EXPECT_FALSE(result.m_rapportGestartet);
  Druecken(sheet, PSBTN_FINISH);
  EXPECT_EQ(proben(), (std::vector<std::wstring>{L"Probe:AB", L"Probe:Other"}));
  EXPECT_FALSE(sheet.FensterExistiert());
  EXPECT_EQ(Int(L"A/B-VergleichsWizard-RapportIndex", 0), static_cast<int>(other));

  // Finish right after "Go!" starts nothing again.
  CWizardAbVergleichPS& again = Starten(page);
  // No choice is made this time. The index stored by the Finish before selects "Other" again.
  again.SetActivePage(3);
  Pumpen();
  ::SendMessageW(again.SeiteErgebnis().m_hWnd, WM_COMMAND, MAKEWPARAM(kGo, BN_CLICKED), 0);
  Pumpen();
  ASSERT_EQ(proben().size(), 3u);
  EXPECT_EQ(proben().back(), L"Probe:Other") << "the stored index chose it";
  Druecken(again, PSBTN_FINISH);
  // Still three lines: "Go!" has set the mark, and no other choice has taken it back, so Finish
  // only closes the wizard.
  EXPECT_EQ(proben().size(), 3u);
  EXPECT_FALSE(again.FensterExistiert());
}

// The table: a text box gets the all-measurements lines of the data page.
TEST_F(WizardAbVergleichTest, TheTableTextBoxGetsTheAllMeasurementsLines) {
  CGtrArLuSQL& page = Seite();
  CGTextBox text;
  CGKeysTextBox keys;
  CWizardAbVergleichPS sheet(root.get(), L"A/B");
  sheet.DatenbankAnbinden(page.Verbindungsdaten());
  sheet.VergleichStarten();
  CAbVergleichBox& table = *sheet.SeiteErgebnis().TabellenBox();
  table.GraphModsZumAendern().SetAt(L"1.1", static_cast<CGraphMod*>(&text));
  table.GraphModsZumAendern().SetAt(L"1.2", static_cast<CGraphMod*>(&keys));
  sheet.SeiteErgebnis().TabelleFuellen();
  CString expected;
  root->DatenSeite()->AllgDaten().ZusammenfassungText(expected);
  // Without this check, two empty texts would be equal and the comparison below would pass for
  // nothing.
  EXPECT_FALSE(expected.IsEmpty());
  EXPECT_EQ(AbvText(text.GetTextStr()), AbvText(expected));
  EXPECT_EQ(table.GraphMods().GetCount(), 2) << "both kinds stay assigned";
  table.GraphModsZumAendern().RemoveAll();
}

// ------------------------------------------------------------ the colour combo

TEST(WizardFarbCombo, ItemsAreSwatchesOfTheirTableColourWithAFocusFrame) {
  const COLORREF table[3] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
  CWizardFarbCombo combo;
  combo.FarbenSetzen(table, 3);
  MEASUREITEMSTRUCT measure{};
  combo.MeasureItem(&measure);
  EXPECT_EQ(measure.itemHeight, 14u);
  EXPECT_EQ(measure.itemWidth, 30u);
  struct Fall {
    int index;
    bool focus;
    COLORREF inner;
    COLORREF edge;
  };
  const COLORREF white = RGB(255, 255, 255);
  // The table has the entries 0 to 2, so index 3 lies just behind it and must give a white item
  // instead of a read beyond the end. The pixels checked are the centre (15, 7), the corner (0, 0)
  // and (1, 1), which together show a swatch with a white edge one pixel wide.
  const Fall cases[] = {{1, false, RGB(0, 128, 0), white}, {2, false, RGB(0, 0, 255), white}, {3, false, white, white}};
  for (const Fall& c : cases) {
    DibCanvas canvas(30, 14);
    DRAWITEMSTRUCT item{};
    item.itemID = static_cast<UINT>(c.index);
    item.hDC = canvas.dc.GetSafeHdc();
    item.rcItem = {0, 0, 30, 14};
    item.itemAction = ODA_DRAWENTIRE;
    combo.DrawItem(&item);
    EXPECT_EQ(canvas.Pixel(15, 7), c.inner) << c.index;
    EXPECT_EQ(canvas.Pixel(0, 0), c.edge) << c.index;
    EXPECT_EQ(canvas.Pixel(1, 1), c.inner) << c.index;
  }
  // The focus frame is drawn on the item's edge.
  DibCanvas focused(30, 14);
  DRAWITEMSTRUCT item{};
  item.itemID = 0;
  item.hDC = focused.dc.GetSafeHdc();
  item.rcItem = {0, 0, 30, 14};
  item.itemState = ODS_FOCUS;
  combo.DrawItem(&item);
  bool framed = false;
  // A focus frame may be dotted, so a single pixel of the top row that is not white is enough.
  for (int px = 0; px < 30; ++px)
    framed = framed || focused.Pixel(px, 0) != white;
  EXPECT_TRUE(framed);
  EXPECT_EQ(focused.Pixel(15, 7), RGB(255, 0, 0));
  // The statistics wizard's form: its first item is an X on white.
  CWizardFarbCombo crossed(true);
  crossed.FarbenSetzen(table, 3);
  DibCanvas x(30, 14);
  // The item still has index 0, but the focus state is cleared so that only the cross is drawn.
  // Pixel (1, 1) lies on a diagonal and is black, (15, 2) lies between the arms and stays white;
  // the red of the table's first entry does not appear.
  item.itemState = 0;
  item.hDC = x.dc.GetSafeHdc();
  crossed.DrawItem(&item);
  EXPECT_EQ(x.Pixel(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(x.Pixel(15, 2), white);
}

// ---------------------------------------------------------------------------
// The group tables' statements on the recording connection, as the server
// gets them.

class WizardAbVergleichAufzeichnung : public WizardAbVergleichTest {
protected:
  void SetUp() override {
    WizardAbVergleichTest::SetUp();
    // Maps the provider the page asks for to the recording one, so that the connection opened
    // later ends at the recording. It must be set before AufzeichnungSeite connects.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(recording.ProgId()));
    const SYSTEMTIME now = testsupport::LocalTime(2024, 5, 15, 10, 15, 0);
    // The group tables carry the time in their names. With the clock fixed at 2024-05-15 10:15:00
    // they end in 20240515101500, and the tests can compare whole statements.
    Wessamir::SetClock([now] { return now; });
  }
  void TearDown() override {
    WizardAbVergleichTest::TearDown();
    Wessamir::SetClock({});
  }
  CGtrArLuSQL& AufzeichnungSeite() {
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", L"Results", L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    // Forgets what connecting has logged, so that the log begins with the wizard's own statements.
    db::CStatementLog::Clear();
    return page;
  }
  // The logged statements naming a group table, from the log's start.
  static std::vector<std::wstring> Gruppenanweisungen() {
    // Each call empties the log, so it returns what was logged since the previous call, and the
    // statement positions begin at 0 again for every step of the wizard. Entries that name no
    // group table are dropped for good.
    std::vector<std::wstring> texts;
    for (const db::StatementLogEntry& entry : db::CStatementLog::Entries())
      if (entry.text.find(L"ABVergleich") != std::wstring::npos)
        texts.push_back(entry.text);
    db::CStatementLog::Clear();
    return texts;
  }
  static std::string Zeigen(const std::vector<std::wstring>& texts) {
    std::wstring all;
    for (const std::wstring& text : texts)
      all += text + L"\n";
    return std::string(all.begin(), all.end());
  }

  testsupport::RecordingDb recording;
};

// Kind 3 through the lists page to the colours page and Cancel: the four
// tables are made in the order A to D, A takes the query's result and B is
// emptied, the split moves the last three ids of A one by one, each group
// loads from its own table in the order A to D, and Cancel drops them.
TEST_F(WizardAbVergleichAufzeichnung, TheGroupTablesStatementsFromStartToCancel) {
  CGtrArLuSQL& page = AufzeichnungSeite();
  // The recording executes nothing, so the row counts and ids come from these answers. The
  // narrower pattern for table 0 is entered before the general one, which would match its count as
  // well. With 4 for A and 1 for each other table no group looks empty, and the lists page lets
  // the wizard pass.
  recording.Script().Answer(L"SELECT COUNT(*) AS Result FROM ABVergleich0",
                            db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"4"}}));
  recording.Script().Answer(L"SELECT COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"1"}}));
  recording.Script().Answer(L"FROM [ABVergleich0",
                            db::MakeResult({{L"Ident", DBTYPE_I4}}, {{L"1"}, {L"2"}, {L"3"}, {L"4"}}));
  recording.Script().Answer(L"", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {}));
  int kind = 3;
  Application().LookupInt(lookup::write, L"A/B-VergleichsWizard-Optionen", kind, 0);
  const auto T = [](int g) { return L"ABVergleich" + std::to_wstring(g) + L"20240515101500"; };
  // Position of the statement that equals the text, or -1. The positions are signed, so a missing
  // statement fails a comparison with an earlier one. With previous starting at -1, even the first
  // comparison proves that the statement exists.
  const auto index = [](const std::vector<std::wstring>& texts, const std::wstring& text) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == text)
        return static_cast<long>(i);
    return -1L;
  };
  // The same for a statement of which only the beginning and one further part are known.
  const auto first = [](const std::vector<std::wstring>& texts, const std::wstring& begin, const std::wstring& part) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].rfind(begin, 0) == 0 && texts[i].find(part) != std::wstring::npos)
        return static_cast<long>(i);
    return -1L;
  };

  CWizardAbVergleichPS& sheet = Starten(page);
  std::vector<std::wstring> texts = Gruppenanweisungen();
  long previous = -1;
  for (int g = 0; g < 4; ++g) {
    // Table and unique constraint are expected in one statement, line break included. Comparing
    // each position with the one before proves the order A to D.
    const long create = index(texts, L"CREATE TABLE " + T(g) + L" ([Ident] [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n" +
                                         L"ALTER TABLE [" + T(g) + L"] ADD CONSTRAINT [UQ_" + T(g) +
                                         L"] UNIQUE ([Ident]) ON [PRIMARY]");
    EXPECT_GT(create, previous) << g << "\n" << Zeigen(texts);
    previous = create;
  }
  const long fillA = first(texts, L"INSERT INTO " + T(0) + L" (Ident)SELECT Ident FROM ", L"");
  EXPECT_GT(fillA, previous) << "A takes the query's whole result\n" << Zeigen(texts);
  EXPECT_GT(index(texts, L"DELETE FROM " + T(1)), previous) << Zeigen(texts);
  EXPECT_EQ(first(texts, L"INSERT INTO " + T(1), L""), -1L) << "nothing is unmarked\n" << Zeigen(texts);

  Druecken(sheet, PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 1);
  texts = Gruppenanweisungen();
  const long clearB = index(texts, L"DELETE FROM " + T(1));
  EXPECT_GE(clearB, 0) << Zeigen(texts);
  previous = clearB;
  // The loop expects id 2 in B, 3 in C and 4 in D. Each id is first added to its new table and
  // then removed from A, so at no point does it stand in none, and one id is finished before the
  // next begins.
  for (int g = 1; g < 4; ++g) {
    const std::wstring id = std::to_wstring(g + 1);
    const long add = first(texts, L"INSERT INTO " + T(g) + L" (Ident) VALUES (" + id + L")", L"");
    const long remove = index(texts, L"DELETE FROM " + T(0) + L" WHERE [Ident] = " + id);
    EXPECT_GT(add, previous) << g << "\n" << Zeigen(texts);
    EXPECT_GT(remove, add) << g << "\n" << Zeigen(texts);
    previous = remove;
  }

  Druecken(sheet, PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 2);
  texts = Gruppenanweisungen();
  previous = -1;
  for (int g = 0; g < 4; ++g) {
    const long read = first(texts, L"SELECT ", L" INNER JOIN " + T(g));
    EXPECT_GT(read, previous) << "group " << g << " loads after the one before\n" << Zeigen(texts);
    previous = read;
  }

  sheet.PressButton(PSBTN_CANCEL);
  Pumpen();
  texts = Gruppenanweisungen();
  // The whole list is compared, so after Cancel no statement other than the four drops names a
  // group table.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"DROP TABLE " + T(0), L"DROP TABLE " + T(1), L"DROP TABLE " + T(2),
                                              L"DROP TABLE " + T(3)}))
      << Zeigen(texts);
}

}  // namespace
