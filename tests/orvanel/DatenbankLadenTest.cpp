// Loading measurements of the result database into the module on the
// SQLite stand-in: skipped duplicates, origin, properties and archive
// positions, the result mapping, the limit of single values, the
// synchronisation with a table, the id loader, the quick query's items and
// the query dialog's load, reread and display actions.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <ambrosk/measurements/YmbraMeasurementInfo.h>
#include <db/core/RecordingConnection.h>
#include <gervanti/Progress.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/tables/TemporaryTable.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "SqliteSeiteFixture.h"
#include "DialogRunner.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "../../resources/orvanel/resource.h"
#include "support/DbTestSupport.h"
#include "support/UiTestHelpers.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

std::wstring LadenText(const CString& text) { return text.GetString(); }

class DatenbankLadenTest : public orvaneltest::SqliteSeiteFixture {
protected:
  void SetUp() override {
    SqliteSeiteFixture::SetUp();
    Skript({L"INSERT INTO TypeId (ID, Name) VALUES (1, 'Gearbox')",
            L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')",
            L"INSERT INTO BenchId (ID, Name) VALUES (4, 'Bench Four')",
            L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'Plant One')",
            L"INSERT INTO FactoryID (ID, Text) VALUES (2, 'Plant Two')",
            L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')",
            L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
            L"INSERT INTO ResultID (ID, Text) VALUES (3, 'Other')",
            L"INSERT INTO ResultID (ID, Text) VALUES (4, 'Warning')",
            L"INSERT INTO Files (ID, Name) VALUES (1, 'C:\\Archive\\one.gtr')"});
  }
  // One measurement of the main data with its archive position.
  void Zeile(int ident, int factory, int result, long long offset) {
    const std::wstring id = std::to_wstring(ident);
    Skript({L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
            L"Ordinal, Property, Time) VALUES (" + id + L", 'S" + id + L"', 1, 1, 4, " + std::to_wstring(factory) +
                L", " + std::to_wstring(result) + L", 1, 1, " + id + L", 0, '2024-05-10T12:00:00')",
            L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" + id +
                L", 0, 0, 1, " + std::to_wstring(offset) + L")"});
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
  CMessungReferenz* Vorhanden(int pkIdent) {
    CMessungReferenz* m = root->Messungen().NeueMessung();
    m->HerkunftSetzen(pkIdent, 0, pkIdent < 0 ? 3 : -1, 0);
    return m;
  }
  std::vector<int> Idents() const {
    std::vector<int> idents;
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      idents.push_back(root->Messungen().Messung(i)->PkIdent());
    return idents;
  }
  static std::set<int> Inhalt(CTemporaryTable& table) {
    std::set<int> ids;
    table.ReadData(ids);
    return ids;
  }

  orvaneltest::SuppressedBoxes boxes{IDOK};
};

TEST(DatenbankLadenErgebnis, ResultValuesMapToTheCollectionsCodes) {
  const struct {
    long result;
    int code;
  } cases[] = {{0, 2}, {1, 1}, {2, 0}, {3, 2}, {4, 3}, {5, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(CGtrArLuSQL::ErgebnisCode(c.result), c.code) << c.result;
}

// 6 is loaded already: it leaves the table and stays as it was; 5 and 7
// are appended with the archive positions read after them.
TEST_F(DatenbankLadenTest, NewMeasurementsGetOriginPropertiesAndArchivePositionsLoadedOnesLeaveTheTable) {
  Zeile(5, 1, 4, 100);
  Zeile(6, 2, 1, 200);
  Zeile(7, 2, 3, -2147483647LL - 1);
  CGtrArLuSQL& page = Seite();
  CMessungReferenz* loaded = Vorhanden(6);
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  table.WriteData({5, 6, 7});
  page.MessungenLaden(table, CContainerProgress::Silent, L"no such group", nullptr);

  EXPECT_EQ(Inhalt(table), (std::set<int>{5, 7}));
  ASSERT_EQ(Idents(), (std::vector<int>{6, 5, 7}));
  EXPECT_EQ(loaded->ArchivId(), -1) << "left unchanged";
  CMessungReferenzSammlung& collection = root->Messungen();
  CMessungReferenz* five = collection.FindeMessung(5);
  CMessungReferenz* seven = collection.FindeMessung(7);
  ASSERT_TRUE(five && seven);
  const int archive = collection.ArchivId(L"C:\\Archive\\one.gtr");
  EXPECT_GE(archive, 0);
  EXPECT_EQ(five->ArchivId(), archive);
  EXPECT_EQ(five->WhichDatabase(), 0);
  EXPECT_EQ(five->StartImFile(), 100u);
  EXPECT_EQ(seven->StartImFile(), 2147483648ull) << "the 32 bits zero-extended";
  EXPECT_EQ(LadenText(five->LinienName()), L"(not set)") << "factory 1 gives no line";
  EXPECT_EQ(LadenText(seven->LinienName()), L"Plant Two");
  EXPECT_EQ(five->BewertungCode(), 3);
  EXPECT_EQ(seven->BewertungCode(), 2);
  EXPECT_EQ(five->GruppenId(), -1) << "a name without a group";
  EXPECT_EQ(LadenText(five->TypName()), L"Gearbox");
  EXPECT_EQ(five->Ordinal(), 5u);
}

TEST_F(DatenbankLadenTest, ATableAllLoadedAlreadyAddsNothingAndEndsEmpty) {
  Zeile(5, 1, 1, 100);
  CGtrArLuSQL& page = Seite();
  Vorhanden(5);
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  table.WriteData({5});
  page.MessungenLaden(table, CContainerProgress::Silent, CString(), nullptr);
  EXPECT_EQ(table.Rows(), 0);
  EXPECT_EQ(Idents(), std::vector<int>{5});
  EXPECT_EQ(root->Messungen().FindeMessung(5)->ArchivId(), -1) << "no archive position read";
}

TEST_F(DatenbankLadenTest, AGroupOfTheGivenNameTakesTheNewMeasurements) {
  Zeile(5, 1, 1, 100);
  CGtrArLuSQL& page = Seite();
  CMessungGruppenInfo* group = root->Messungen().GruppeAnlegen();
  ASSERT_NE(group, nullptr);
  group->NameSetzen(L"Line A");
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  table.WriteData({5});
  page.MessungenLaden(table, CContainerProgress::Silent, L"Line A", nullptr);
  ASSERT_NE(root->Messungen().FindeMessung(5), nullptr);
  EXPECT_EQ(root->Messungen().FindeMessung(5)->GruppenId(), group->Id());
}

TEST_F(DatenbankLadenTest, WithoutAQueryDialogTheLimitOfSingleValuesIs300ElseItsSetting) {
  CGtrArLuSQL& page = Seite();
  EXPECT_EQ(page.ProtokollwerteGrenze(), 300u);
  page.AbfrageDialogAnlegen();
  page.AbfrageDialog()->Settings().ProtokollwerteLadenMax = 50u;
  EXPECT_EQ(page.ProtokollwerteGrenze(), 50u);
}

// The first and the last of the collection are missing from the table:
// both go; archive measurements go with the archives.
TEST_F(DatenbankLadenTest, SynchronisingKeepsOnlyTheTablesMeasurementsAndLoadsNothingNew) {
  CGtrArLuSQL& page = Seite();
  for (int ident : {1, 2, 3, 4})
    Vorhanden(ident);
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  table.WriteData({2, 3});
  page.MessungenAbgleichen(table, CContainerProgress::Silent);
  std::vector<int> left = Idents();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{2, 3}));
  EXPECT_EQ(table.Rows(), 0) << "nothing new to load";
}

TEST_F(DatenbankLadenTest, IdentsLoadThroughATemporaryTableAndAnEmptySetDoesNothing) {
  Zeile(5, 1, 1, 100);
  Zeile(7, 1, 1, 300);
  CGtrArLuSQL& page = Seite();
  std::vector<int> codes;
  page.IdentsLaden({});
  EXPECT_TRUE(Idents().empty());
  page.IdentsLaden({5, 7});
  std::vector<int> loaded = Idents();
  std::sort(loaded.begin(), loaded.end());
  EXPECT_EQ(loaded, (std::vector<int>{5, 7}));
  EXPECT_EQ(root->Messungen().FindeMessung(7)->StartImFile(), 300u);
}

// The load button's action takes the dialog's group and empties it; with
// AutoCloseQueryDialog the dialog is hidden.
TEST_F(DatenbankLadenTest, TheLoadActionTakesTheDirectGroupEmptiesItAndHidesTheDialog) {
  Zeile(5, 1, 1, 100);
  CGtrArLuSQL& page = Seite();
  CMessungGruppenInfo* group = root->Messungen().GruppeAnlegen();
  group->NameSetzen(L"Direct");
  ASSERT_EQ(page.AbfrageDialogZeigen(), 1);
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
  dialog->Settings().AutoCloseQueryDialog = true;
  dialog->m_directGroup = L"Direct";
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5});
  page.MessungenEinlesen(table);
  ASSERT_NE(root->Messungen().FindeMessung(5), nullptr);
  EXPECT_EQ(root->Messungen().FindeMessung(5)->GruppenId(), group->Id());
  EXPECT_TRUE(dialog->m_directGroup.IsEmpty());
  EXPECT_FALSE(dialog->IsWindowVisible());
}

// Reread from inside the dialog's own action: the old dialog lives until
// the callback returned, the page's message replaces it.
TEST_F(DatenbankLadenTest, RereadReplacesTheDialogOnceTheCallbackReturned) {
  CGtrArLuSQL& page = Seite();
  root->DialogZeigen();
  Pumpen();
  ASSERT_TRUE(root->Sheet()->SetActivePage(&page));
  Pumpen();
  ASSERT_NE(page.GetSafeHwnd(), nullptr);
  ASSERT_EQ(page.AbfrageDialogZeigen(), 1);
  CTirrelQueryDialog* old = page.AbfrageDialog();
  const HWND oldWindow = old->GetSafeHwnd();
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  page.HilfstabellenAktualisieren(table);
  EXPECT_EQ(page.AbfrageDialog(), old) << "still the old one inside the callback";
  EXPECT_TRUE(::IsWindow(oldWindow));
  Pumpen();
  ASSERT_NE(page.AbfrageDialog(), nullptr);
  EXPECT_FALSE(::IsWindow(oldWindow));
  EXPECT_NE(page.AbfrageDialog()->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(page.AbfrageDialog()->IsWindowVisible());
}

// A failure of the database mid-load: its text in an OK box, what was
// appended stays, the closing steps are skipped.
TEST_F(DatenbankLadenTest, AFailureMidLoadShowsItsTextKeepsTheAppendedAndSkipsTheClosingSteps) {
  Zeile(5, 1, 1, 100);
  CGtrArLuSQL& page = Seite();
  Skript({L"DROP TABLE Files"});
  ASSERT_EQ(page.AbfrageDialogZeigen(), 1);
  CTirrelQueryDialog* dialog = page.AbfrageDialog();
  dialog->Settings().AutoCloseQueryDialog = true;
  dialog->m_directGroup = L"kept";
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5});
  page.MessungenEinlesen(table);
  EXPECT_EQ(Idents(), std::vector<int>{5}) << "appended before the failure";
  EXPECT_EQ(root->Messungen().FindeMessung(5)->ArchivId(), -1);
  const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
  EXPECT_FALSE(shown[0].text.IsEmpty());
  EXPECT_EQ(LadenText(dialog->m_directGroup), L"kept") << "the closing steps are skipped";
  EXPECT_TRUE(dialog->IsWindowVisible());
  EXPECT_TRUE(codes.empty()) << "no news of loaded measurements";
}

// The display callback makes the collection equal to the table, closes
// the module's sheet and hides the dialog.
TEST_F(DatenbankLadenTest, TheDisplayCallbackSynchronisesClosesTheSheetAndHidesTheDialog) {
  Zeile(5, 1, 1, 100);
  Zeile(7, 1, 1, 300);
  CGtrArLuSQL& page = Seite();
  Vorhanden(5);
  Vorhanden(9);
  root->DialogZeigen();
  Pumpen();
  ASSERT_EQ(page.AbfrageDialogZeigen(), 1);
  page.AbfrageDialog()->Settings().AutoCloseQueryDialog = true;
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5, 7});
  page.RapportMitAbfrageStarten(L"No Such Rapport", table);
  std::vector<int> left = Idents();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int>{5, 7}));
  EXPECT_FALSE(page.AbfrageDialog()->IsWindowVisible());
  Pumpen();
  EXPECT_FALSE(root->DialogIstSichtbar()) << "the sheet closes";
}

// The name-extension action asks first: Cancel loads nothing, OK loads.
TEST_F(DatenbankLadenTest, TheNameExtensionActionLoadsOnlyAfterOk) {
  Zeile(5, 1, 1, 100);
  CGtrArLuSQL& page = Seite();
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  table.WriteData({5});
  {
    orvaneltest::CDialogRunner cancel;
    cancel.Cancel();
    page.LadenMitNamenszusatz(table);
    EXPECT_TRUE(cancel.AllAnswered());
  }
  EXPECT_TRUE(Idents().empty());
  orvaneltest::CDialogRunner runner;
  runner.Then([](HWND dialog) {
    ::SetDlgItemTextW(dialog, IDC_NAMENSZUSATZ, L"abc_1");
    uitest::PressButton(dialog, IDOK);
  });
  page.LadenMitNamenszusatz(table);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(Idents(), std::vector<int>{5});
}

// Three items into a container of capacity 2: it doubles; items already
// in slots are overwritten in place.
TEST(DatenbankLadenItems, QuickQueryItemsAreCopiedInOrderReusingSlots) {
  CYmbraMeasurementInfoItemContainer found;
  for (int i = 0; i < 3; ++i)
    found.RetrieveInstance()->Serial = (L"S" + std::to_wstring(i)).c_str();
  CYmbraMeasurementInfoItemContainer items;
  items.TheReservoir() = CYmbraMeasurementInfoItemContainer::Reservoir(2);
  CYmbraMeasurementInfoItem* first = items.RetrieveInstance();
  first->Serial = L"old";
  CGtrArLuSQL::ItemsUebernehmen(items, found);
  ASSERT_EQ(items.Count(), 3u);
  EXPECT_EQ(items.Capacity(), 4u);
  EXPECT_EQ(items[0], first) << "the slot's item reused";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(LadenText(items[i]->Serial), L"S" + std::to_wstring(i));
}

}  // namespace
