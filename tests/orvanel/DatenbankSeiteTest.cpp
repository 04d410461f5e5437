// The module's database page: its status text, the checks of the result
// database connection counted on the recording connection, the take-over
// of a changed connection (silent test, emptied services, accessors rebuilt
// on a second SQLite file), its settings, the questions that need an open
// connection, the archive names, the removals of database measurements,
// the query dialog it makes and shows, and the page as a window.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <ambrosk/querydialog/ResultDbQueryDialog.h>
#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <varnholt/index/MessungReferenz.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/tables/TemporaryTable.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/AmbroskTestSupport.h"
#include "support/DbTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

const wchar_t kNichtInOrdnung[] = L"Database connection not working. Please check database connection settings.";
const LANGID kDeutsch = MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL);
const LANGID kEnglisch = MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL);

std::wstring W(const CString& text) { return text.GetString(); }

// The first output line that begins so (the database layer writes its own
// error lines before).
std::wstring Zeile(const testsupport::OutputCapture& output, const std::wstring& begin) {
  for (const testsupport::OutputLine& line : output.lines)
    if (line.text.rfind(begin, 0) == 0) {
      EXPECT_EQ(line.category, PrWin::General);
      return line.text;
    }
  return L"(none)";
}

std::string Verbindungsprotokoll() {
  std::string text;
  for (const db::ConnectionLogEntry& entry : db::CConnectionLog::Entries())
    text += std::string(entry.connectionString.begin(), entry.connectionString.end()) + "\n";
  return text;
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class DatenbankSeiteTest : public ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    language = AfxGetResourceLanguage();
    AfxSetResourceLanguage(kEnglisch);
    db::CConnectionLog::Clear();
    db::CStatementLog::Clear();
  }
  void TearDown() override {
    ArchivLumetraFixture::TearDown();
    AfxSetResourceLanguage(language);
    db::CDriverTable::Reset();
  }

  // The module with its page on "SQL01"/"Results" through the one provider
  // MSOLEDBSQL, routed to the recording connection (refusing when asked).
  CGtrArLuSQL& Seite(bool works) { return Seite(works, recording); }
  CGtrArLuSQL& Seite(bool works, testsupport::RecordingDb& script) {
    if (!works)
      script.Script().FailConnect(L"08001", L"Server not found");
    // The database named in the string tells the test from the probe of
    // the server's tempdb after a failed interactive test.
    std::vector<db::DriverEntry> entries = db::CDriverTable::Entries(script.ProgId());
    for (db::DriverEntry& entry : entries)
      entry.connectionString += L"Database={database};";
    db::CDriverTable::Set(L"MSOLEDBSQL", entries);
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    Verbindung(page, L"SQL01", L"Results");
    return page;
  }
  static void Verbindung(CGtrArLuSQL& page, const wchar_t* server, const wchar_t* database) {
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    ASSERT_NE(active, nullptr);
    active->Set(server, database, L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    db::CConnectionLog::Clear();
  }
  // Each test and each opening of the connection is one attempt; the probe
  // of the server's tempdb belongs to the failed interactive test before it.
  // Attempts of the recording connection name their database.
  static std::size_t Versuche() {
    std::size_t n = 0;
    for (const db::ConnectionLogEntry& entry : db::CConnectionLog::Entries())
      if (entry.connectionString.find(L"tempdb") == std::wstring::npos)
        ++n;
    return n;
  }
  static std::vector<AFX_MESSAGEBOX_RECORD> Boxen() { return AfxGetMessageBoxRecord(); }
  static std::size_t NichtInOrdnungBoxen() {
    std::size_t n = 0;
    for (const AFX_MESSAGEBOX_RECORD& box : Boxen())
      if (box.text == kNichtInOrdnung) {
        EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
        ++n;
      }
    return n;
  }
  // A measurement of the database (its ident) or of an archive (-1).
  CMessungReferenz* Messung(int pkIdent) {
    CMessungReferenz* m = root->Messungen().NeueMessung();
    m->HerkunftSetzen(pkIdent, 0, pkIdent < 0 ? 3 : -1, 0);
    return m;
  }
  std::vector<int> Idents() const {
    std::vector<int> idents;
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      idents.push_back(root->Messungen().Messung(i)->PkIdent());
    std::sort(idents.begin(), idents.end());
    return idents;
  }

  testsupport::RecordingDb recording;
  orvaneltest::SuppressedBoxes boxes{IDCANCEL};
  LANGID language = 0;
};

// ---------------------------------------------------------------------------
// Status text and checks.

TEST_F(DatenbankSeiteTest, TheStatusTextNamesServerStateAndDatabaseWithAMark) {
  struct Fall {
    const char* name;
    bool works;
    LANGID language;
    const wchar_t* expected;
  };
  const Fall faelle[] = {
      {"working, German", true, kDeutsch, L"SQL01 (Verbunden) \x00BB Results \x2714"},
      {"working, English", true, kEnglisch, L"SQL01 (Connected) \x00BB Results \x2714"},
      {"refused, German", false, kDeutsch, L"SQL01 (fehlgeschlagen) \x00BB Results \x274C"},
      {"refused, English", false, kEnglisch, L"SQL01 (failed) \x00BB Results \x274C"},
  };
  for (const Fall& f : faelle) {
    root.reset();
    testsupport::RecordingDb script;
    AfxSetResourceLanguage(f.language);
    CGtrArLuSQL& page = Seite(f.works, script);
    page.StatusTextBilden();
    EXPECT_TRUE(EndsWith(W(page.VerbindungsText()), L"\x274C")) << f.name << ": not tested yet";
    testsupport::OutputCapture output;
    EXPECT_EQ(page.VerbindungPruefen(), f.works) << f.name;
    EXPECT_EQ(W(page.VerbindungsText()), f.expected) << f.name;
    EXPECT_EQ(Zeile(output, L"Result Database connection test: "),
              std::wstring(L"Result Database connection test: ") + f.expected + L"\n")
        << f.name;
  }
}

TEST_F(DatenbankSeiteTest, AFailedTestIsTrustedUntilTheCachedCheckAsksAgain) {
  CGtrArLuSQL& page = Seite(false);
  EXPECT_FALSE(page.VerbindungPruefen());
  EXPECT_EQ(Versuche(), 1u) << "the first check tests once\n" << Verbindungsprotokoll();
  EXPECT_EQ(NichtInOrdnungBoxen(), 1u);
  EXPECT_TRUE(page.VerbindungGetestet());
  // Repeated checks show the message without testing.
  for (int i = 0; i < 2; ++i)
    EXPECT_FALSE(page.VerbindungPruefen());
  EXPECT_EQ(Versuche(), 1u);
  EXPECT_EQ(NichtInOrdnungBoxen(), 3u);
  // The cached check tests again after a failure, and shows nothing of its own.
  EXPECT_FALSE(page.VerbindungOk());
  EXPECT_EQ(Versuche(), 2u);
  EXPECT_EQ(NichtInOrdnungBoxen(), 3u);
  // The module's load by ids asks the cached check and loads nothing.
  EXPECT_FALSE(root->ArchiveAusDatenbankLaden({1, 2}));
  EXPECT_EQ(Versuche(), 3u);
}

TEST_F(DatenbankSeiteTest, AGoodTestIsTrustedAndOpensTheConnectionOnceForTheTables) {
  CGtrArLuSQL& page = Seite(true);
  EXPECT_TRUE(page.VerbindungPruefen());
  // The test and the opening that reads the id/name and error tables.
  EXPECT_EQ(Versuche(), 2u);
  EXPECT_FALSE(page.Verbindung().Connected()) << "closed after reading the tables";
  EXPECT_TRUE(page.VerbindungPruefen());
  EXPECT_TRUE(page.VerbindungOk());
  EXPECT_EQ(Versuche(), 2u) << "trusted";
  EXPECT_EQ(NichtInOrdnungBoxen(), 0u);
  // The module's connection text follows the check.
  Pumpen();
  ASSERT_EQ(hauptfenster.verbindungsMeldungen.size(), 1u);
  EXPECT_TRUE(EndsWith(hauptfenster.verbindungsMeldungen[0].second, L"Results \x2714"));
}

TEST_F(DatenbankSeiteTest, ASelectionDialogReportingNoChangeTestsNothingAndKeepsTheMeasurements) {
  CGtrArLuSQL& page = Seite(true);
  Messung(5);
  Messung(-1);
  orvaneltest::CDialogRunner runner;
  runner.Cancel();
  page.VerbindungAuswaehlen();
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(Versuche(), 0u);
  EXPECT_FALSE(page.VerbindungGetestet());
  EXPECT_EQ(Idents(), (std::vector<int>{-1, 5}));
  EXPECT_FALSE(root->GetProjectModified());
  // The same without the dialog.
  page.VerbindungUebernehmen(false);
  EXPECT_EQ(Versuche(), 0u);
  EXPECT_EQ(Idents(), (std::vector<int>{-1, 5}));
}

TEST_F(DatenbankSeiteTest, AChangedConnectionWhoseSilentTestFailsLeavesTheServicesEmpty) {
  CGtrArLuSQL& page = Seite(false);
  Messung(5);
  Messung(-1);
  Messung(0);
  CResultDbQueryDialog resultDialog;
  root->ResultDbQueryDialogAnbinden(&resultDialog);
  testsupport::OutputCapture output;
  page.VerbindungUebernehmen(true);
  root->ResultDbQueryDialogAnbinden(nullptr);
  EXPECT_EQ(Versuche(), 1u) << "one silent test, no opening";
  EXPECT_TRUE(Boxen().empty()) << "silent";
  EXPECT_TRUE(page.VerbindungGetestet());
  EXPECT_FALSE(page.VerbindungInOrdnung());
  EXPECT_FALSE(page.IdNameService().IsRead());
  EXPECT_FALSE(page.FehlerInfoService().IsRead());
  EXPECT_TRUE(EndsWith(W(page.VerbindungsText()), L"\x274C"));
  EXPECT_EQ(Zeile(output, L"Result Database connection test: "),
            L"Result Database connection test: " + W(page.VerbindungsText()) + L"\n");
  // The database's measurements went, the archive's stayed, the project
  // changed.
  EXPECT_EQ(Idents(), std::vector<int>{-1});
  EXPECT_TRUE(root->GetProjectModified());
  // The next check shows the message without testing.
  EXPECT_FALSE(page.VerbindungPruefen());
  EXPECT_EQ(Versuche(), 1u);
  EXPECT_EQ(NichtInOrdnungBoxen(), 1u);
}

// ---------------------------------------------------------------------------
// A changed connection on SQLite: the services read the new database, the
// accessors are rebuilt over it.

class DatenbankSeiteSqlite : public DatenbankSeiteTest {
protected:
  void SetUp() override {
    DatenbankSeiteTest::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    Typ(erste, L"Gearbox First");
    Typ(zweite, L"Gearbox Second");
  }
  // The file's type 1 named, and one error category (the error tables
  // count as read only with one).
  static void Typ(const testsupport::SqliteDb& file, const wchar_t* name) {
    db::CDataSource source;
    ASSERT_EQ(S_OK, file.OpenRaw(source));
    db::CSession session;
    ASSERT_EQ(S_OK, session.Open(source));
    ASSERT_TRUE(testsupport::RunScript(
        session, {std::wstring(L"UPDATE TypeID SET Name = '") + name + L"' WHERE Id = 1",
                  L"INSERT INTO ErrorCategoryMapping VALUES (11, 1, 11, 2)"}));
  }
  static std::vector<std::wstring> Typen(CGtrArLuSQL& page) {
    CIdNamePairList list;
    page.TypListe(list);
    std::vector<std::wstring> names;
    for (const CIdNamePair& pair : list)
      names.push_back(W(pair.Name()));
    return names;
  }
  testsupport::SqliteDb erste{L"result-sqlite.sql"};
  testsupport::SqliteDb zweite{L"result-sqlite.sql"};
};

TEST_F(DatenbankSeiteSqlite, AChangedConnectionThatTestsWellRebuildsTheAccessorsOnTheNewDatabase) {
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", erste.Path().c_str());
  page.VerbindungUebernehmen(true);
  ASSERT_TRUE(page.VerbindungInOrdnung());
  EXPECT_EQ(W(page.IdNameService().GetName(CResultDbIdNameService::TypeTable, 1)), L"Gearbox First");
  EXPECT_TRUE(page.FehlerInfoService().IsRead());
  EXPECT_EQ(Typen(page), std::vector<std::wstring>{L"Gearbox First"});

  // The module's result-database query dialog is told to reconnect, the
  // page's query dialog goes, the database measurements go.
  CResultDbQueryDialog resultDialog;
  ASSERT_TRUE(resultDialog.InitIdNameTables(*page.AktiveVerbindung()));
  ASSERT_TRUE(resultDialog.IdNameTablesOK());
  root->ResultDbQueryDialogAnbinden(&resultDialog);
  page.AbfrageDialogAnlegen();
  Messung(100);
  Messung(-1);

  Verbindung(page, L"SQL01", zweite.Path().c_str());
  page.VerbindungUebernehmen(true);
  root->ResultDbQueryDialogAnbinden(nullptr);
  ASSERT_TRUE(page.VerbindungInOrdnung());
  EXPECT_FALSE(resultDialog.IdNameTablesOK());
  EXPECT_EQ(page.AbfrageDialog(), nullptr);
  EXPECT_EQ(Idents(), std::vector<int>{-1});
  EXPECT_EQ(W(page.IdNameService().GetName(CResultDbIdNameService::TypeTable, 1)), L"Gearbox Second");
  EXPECT_NE(page.HauptdatenTabelle(), nullptr);
  EXPECT_EQ(Typen(page), std::vector<std::wstring>{L"Gearbox Second"}) << "the new accessors reach the new file";
  EXPECT_TRUE(EndsWith(W(page.VerbindungsText()), L"\x2714"));

  // A connection that then fails empties what was read.
  Verbindung(page, L"SQL01", (erste.Path() + L".missing").c_str());
  page.VerbindungUebernehmen(true);
  EXPECT_FALSE(page.VerbindungInOrdnung());
  EXPECT_FALSE(page.IdNameService().IsRead());
  EXPECT_FALSE(page.FehlerInfoService().IsRead());
}

// ---------------------------------------------------------------------------
// Settings.

TEST_F(DatenbankSeiteTest, SavingWritesListQueryLegacyKeysAndFoldersButNeverThePassword) {
  seas.Preset(Application(), L"AddInfoEditPassword", L"\"Geheim\"");
  CGtrArLuSQL& page = Seite(true);
  EXPECT_EQ(W(page.ErwartetesPasswort()), L"Geheim");
  page.ArchivDateiService().ArchivSuchpfadHinzunehmen(L"C:\\Archive\\");
  seas.ClearLog();
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  auto beginnt = [](const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; };
  std::vector<std::wstring> order;
  // Lists are written line by line after finding them (logged as reads).
  for (const orvaneltest::SeaAccess& a : seas.Log()) {
    if (a.sea != L"Application")
      continue;
    const wchar_t* kinds[] = {L"WunekResultDbConnection", L"WunekResultDbQuery", L"SQL-DbConnection",
                              L"GtrArchivLumetra-DirectoryList"};
    for (const wchar_t* kind : kinds)
      if (beginnt(a.identifier, kind) && (order.empty() || order.back() != kind))
        order.push_back(kind);
    EXPECT_NE(a.identifier, L"AddInfoEditPassword");
  }
  EXPECT_EQ(order, (std::vector<std::wstring>{L"WunekResultDbConnection", L"WunekResultDbQuery", L"SQL-DbConnection",
                                              L"GtrArchivLumetra-DirectoryList"}));
  EXPECT_EQ(CResourceList(&Application(), L"WunekResultDbConnectionList").NrElements(), 1u);
  EXPECT_EQ(CResourceList(&Application(), L"GtrArchivLumetra-DirectoryList").NrElements(), 1u);
  EXPECT_TRUE(Application().HasEntry(L"SQL-DbConnection_HashtagInfo"));

  // Reading takes the same keys without the legacy ones, and the password.
  seas.Preset(Application(), L"AddInfoEditPassword", L"\"Anders\"");
  seas.ClearLog();
  page.SeaLookup(1);
  bool legacy = false, password = false, list = false, folders = false;
  for (const orvaneltest::SeaAccess& a : seas.Log()) {
    if (a.sea != L"Application")
      continue;
    legacy |= beginnt(a.identifier, L"SQL-DbConnection");
    password |= a.identifier == L"AddInfoEditPassword" && a.access == SeaAccessLog::Access::Read;
    list |= beginnt(a.identifier, L"WunekResultDbConnection");
    folders |= a.identifier == L"GtrArchivLumetra-DirectoryList";
  }
  EXPECT_FALSE(legacy);
  EXPECT_TRUE(password);
  EXPECT_TRUE(list);
  EXPECT_TRUE(folders);
  EXPECT_EQ(W(page.ErwartetesPasswort()), L"Anders");
  ASSERT_EQ(page.ArchivDateiService().ArchivSuchpfade().GetCount(), 1);
  EXPECT_EQ(W(page.ArchivDateiService().ArchivSuchpfade().GetHead()), L"C:\\Archive\\");
  EXPECT_EQ(W(page.AktiveVerbindung()->Server), L"SQL01") << "the saved list read back";
}

// Without the setting the installation's password stands, read from the
// machine's configuration; none configured is an empty password.
TEST_F(DatenbankSeiteTest, WithoutTheSettingTheInstallationsPasswordStands) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, CGtrArLuSQL::kSettingKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t value[] = L"Werk7";
  RegSetValueExW(key, CGtrArLuSQL::kDefaultPasswordValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                 sizeof(value));
  EXPECT_EQ(W(Anlegen().SQLSeite()->ErwartetesPasswort()), L"Werk7");
  EXPECT_FALSE(Application().HasEntry(L"AddInfoEditPassword")) << "read only";
  root.reset();
  RegDeleteValueW(key, CGtrArLuSQL::kDefaultPasswordValue);
  RegCloseKey(key);
  EXPECT_EQ(W(Anlegen().SQLSeite()->ErwartetesPasswort()), L"");
}

// ---------------------------------------------------------------------------
// Questions that need an open connection, and archive names.

TEST_F(DatenbankSeiteTest, ModeResultsAndErrorListsWaitForAnOpenConnection) {
  CGtrArLuSQL& page = Seite(true);
  std::map<int, int> results;
  EXPECT_FALSE(page.ModeErgebnisse(3, results));
  CResultDbErrorInfoService::FehlerList list;
  CResultDbErrorInfoService::FehlerReservoir reservoir;
  EXPECT_EQ(page.Fehlerliste(3, list, reservoir), 0);
  EXPECT_EQ(Versuche(), 0u) << "neither opens it";
  EXPECT_FALSE(page.Verbindung().Connected());
  ASSERT_TRUE(page.DatenbankOeffnen());
  EXPECT_TRUE(page.Verbindung().Connected());
  EXPECT_TRUE(page.DatenbankOeffnen());
  EXPECT_EQ(Versuche(), 1u) << "an open connection is not opened again";
  page.VerbindungSchliessen();
  EXPECT_FALSE(page.Verbindung().Connected());
}

TEST_F(DatenbankSeiteTest, ArchiveNamesTooLongForThePathAreRefusedWithoutAskingTheService) {
  testsupport::TempFolder folder;
  const std::wstring name = L"Pruefung.rdt";
  if (FILE* file = _wfopen((folder / name).c_str(), L"wb"))
    fclose(file);
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  page.ArchivDateiService().ArchivSuchpfadHinzunehmen(folder.Path().c_str());

  CString found = name.c_str();
  EXPECT_TRUE(page.ArchivPfadBilden(found));
  EXPECT_EQ(W(found), folder / name);
  found = name.c_str();
  EXPECT_TRUE(page.ArchivPfadNachfragen(found));
  EXPECT_TRUE(Boxen().empty());

  // A missing name makes the service ask (answered Cancel).
  CString missing = L"Fehlt.rdt";
  EXPECT_FALSE(page.ArchivPfadNachfragen(missing));
  EXPECT_EQ(Boxen().size(), 1u);

  for (int length : {259, 260, 300}) {
    AfxSetMessageBoxSuppressed(true, IDCANCEL);
    CString longName(L'a', length);
    const CString before = longName;
    const bool refused = length >= 260;
    EXPECT_FALSE(page.ArchivPfadBilden(longName)) << length;
    EXPECT_FALSE(page.ArchivPfadNachfragen(longName)) << length;
    EXPECT_EQ(longName, before) << length << ": never cut";
    EXPECT_EQ(Boxen().size(), refused ? 0u : 1u) << length << ": the service asks only for a name that fits";
  }
}

// ---------------------------------------------------------------------------
// Removals.

TEST_F(DatenbankSeiteTest, RemovalsTakeTheDatabasesMeasurementsAndReSort) {
  CGtrArLuSQL& page = Seite(true);
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  // First and last of the collection among them.
  for (int ident : {0, -1, 7, -1, 8, 12})
    Messung(ident);
  root->Messungen().Sortieren(1, 1);
  page.DatenbankMessungEntfernen(7);
  EXPECT_EQ(Idents(), (std::vector<int>{-1, -1, 0, 8, 12}));
  EXPECT_TRUE(root->Messungen().SortierungGueltig()) << "re-sorted";
  EXPECT_EQ(root->Messungen().SortierInfo(), 1) << "by the same column";
  page.DatenbankMessungEntfernen(99);
  EXPECT_EQ(Idents().size(), 5u);
  page.DatenbankMessungenEntfernen();
  EXPECT_EQ(Idents(), (std::vector<int>{-1, -1}));
  EXPECT_TRUE(codes.empty());

  EXPECT_TRUE(root->Messungen().SortierungGueltig());
}

TEST_F(DatenbankSeiteSqlite, ATablesMeasurementsAreRemovedAndTheModuleToldWithCode2) {
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", erste.Path().c_str());
  page.VerbindungUebernehmen(true);
  ASSERT_TRUE(page.VerbindungInOrdnung());
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  for (int ident : {3, -1, 4, 5})
    Messung(ident);
  CTemporaryTable table(page.Verbindungsdaten(), L"Removal");
  for (long id : {3L, 5L, 6L})
    table.AddNewRow(id);
  page.TabellenMessungenEntfernen(table);
  EXPECT_EQ(Idents(), (std::vector<int>{-1, 4})) << "6 is not loaded";
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_TRUE(root->Messungen().SortierungGueltig());
}

// ---------------------------------------------------------------------------
// The query dialog.

// The query dialog's accessors read the production tables of the same
// database.
TEST_F(DatenbankSeiteSqlite, TheQueryDialogListsTheEightActionsAndShowsTheBoundButtons) {
  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", produktion.Path().c_str());
  page.VerbindungUebernehmen(true);
  ASSERT_TRUE(page.VerbindungInOrdnung());
  // Made without its window for the operations that need only the object.
  CTemporaryTable table(page.Verbindungsdaten(), L"Handover");
  EXPECT_EQ(page.AbfrageErgebnisHolen(table, false), 0);
  CTirrelQueryDialog* made = page.AbfrageDialog();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetSafeHwnd(), nullptr);
  CString text = L"left over";
  table.AddNewRow(100);
  EXPECT_EQ(W(page.AbfrageText(text, table)), L"");
  EXPECT_EQ(page.AbfrageDialog(), made) << "made once";

  // Shown: the window is made now.
  EXPECT_EQ(page.AbfrageDialogZeigen(), 1);
  ASSERT_NE(made->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(made->IsWindowVisible());
  const CPopupConfig menu = made->BuildWizardMenu();
  const std::vector<std::wstring> expected = {L"A/B Comparison...",        L"Evaluation...",
                                              L"Extract spectral values...", L"Query serial numbers...",
                                              L"Query by defect codes...",  L"Direct Database Query...",
                                              L"Edit additional Infos...",  L"Load with name extension...",
                                              L"Statistics..."};
  ASSERT_EQ(menu.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(W(menu[i].Text()), expected[i]) << i;
    // Every action is bound.
    EXPECT_TRUE(static_cast<bool>(menu[i].Callback())) << expected[i];
  }
  // Load, delete and reread are bound; the rapport controls (no rapports)
  // stay hidden.
  for (int id : {1200, 1198, 1199})
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(made->m_hWnd, id))) << id;
  for (int id : {1344, 1285})
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(made->m_hWnd, id))) << id;
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(made->m_hWnd, 1377)));

  page.AbfrageDialogVerbergen();
  EXPECT_FALSE(made->IsWindowVisible());
  EXPECT_EQ(page.AbfrageDialogZeigen(), 1);
  EXPECT_EQ(page.AbfrageDialog(), made);
  EXPECT_TRUE(made->IsWindowVisible());
}

TEST_F(DatenbankSeiteSqlite, TheQueryDialogGetsTheCollectionsGroups) {
  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", produktion.Path().c_str());
  ASSERT_TRUE(page.DatenbankAssistentRufen());
  ASSERT_NE(page.AbfrageDialog(), nullptr);
  EXPECT_TRUE(page.AbfrageDialog()->GroupNames().empty());
  CMessungGruppenInfo* group = root->Messungen().GruppeAnlegen();
  ASSERT_NE(group, nullptr);
  page.AbfrageDialogZeigen();
  EXPECT_EQ(page.AbfrageDialog()->GroupNames().size(), 1u);
}

// The settings read at binding name no provider yet ("(not yet tried)");
// the check finds the one that answers, and the accessors take it.
TEST_F(DatenbankSeiteSqlite, AGoodCheckGivesTheAccessorsTheProviderThatAnswered) {
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", erste.Path().c_str());
  page.Verbindungsdaten().CopySettings(page.AktiveVerbindung());
  EXPECT_EQ(W(page.Verbindungsdaten().Provider()), L"(not yet tried)");
  ASSERT_TRUE(page.VerbindungPruefen());
  EXPECT_EQ(W(page.Verbindungsdaten().Provider()), L"MSOLEDBSQL");
  EXPECT_EQ(Typen(page), std::vector<std::wstring>{L"Gearbox First"});
  const int version = page.Verbindungsdaten().Version();
  // The cached check after it stores nothing again.
  EXPECT_TRUE(page.VerbindungOk());
  EXPECT_EQ(page.Verbindungsdaten().Version(), version);
}

TEST_F(DatenbankSeiteSqlite, AMeasurementListIsReadThroughAQueryDialogWithoutWindow) {
  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", produktion.Path().c_str());
  ASSERT_TRUE(page.VerbindungPruefen());
  ASSERT_EQ(page.AbfrageDialog(), nullptr);
  CTemporaryTable table(page.Verbindungsdaten(), L"ListRead");
  EXPECT_EQ(page.MesslisteLesen(table, (erste.Folder() / L"none.ml").c_str(), false), 0);
  ASSERT_NE(page.AbfrageDialog(), nullptr);
  EXPECT_EQ(page.AbfrageDialog()->GetSafeHwnd(), nullptr);
}

// External command 61 runs the selection with the command's text: here a
// connection file the list dialog imports, which changes the connection.
TEST_F(DatenbankSeiteTest, Command61ImportsTheFileItNamesAndTakesTheConnectionOver) {
  CGtrArLuSQL& page = Seite(true);
  Messung(9);
  testsupport::TempFolder folder;
  CResultDbConnectionInfo other;
  other.Set(L"SQL02", L"Other", L"tester", L"secret", 0, false);
  other.SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
  const std::wstring file = folder / L"Other DbConnectionInfo.rdci";
  other.JsonExport(file.c_str());
  // The imported connection's dialog opens from the list dialog's
  // initialisation, while the list is not shown yet: a timer answers the
  // inner dialog, then the list once it shows, each with OK; after 15 s
  // every dialog of the thread is cancelled so that a fault cannot hang.
  struct Antwort {
    HWND list = nullptr;
    bool inner = false, outer = false;
    ULONGLONG start = 0;
  };
  static Antwort antwort;
  antwort = Antwort{};
  antwort.start = GetTickCount64();
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM found) {
          wchar_t name[16] = {};
          GetClassNameW(hWnd, name, 16);
          if (wcscmp(name, L"#32770") == 0 && IsWindowVisible(hWnd))
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(hWnd);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
      HWND owner = ::GetWindow(dialog, GW_OWNER);
      wchar_t name[16] = {};
      if (owner)
        GetClassNameW(owner, name, 16);
      if (!antwort.inner && owner && wcscmp(name, L"#32770") == 0) {
        antwort.inner = true;
        antwort.list = owner;
        uitest::PressButton(dialog, IDOK);
        return;
      }
      if (antwort.inner && !antwort.outer && dialog == antwort.list) {
        antwort.outer = true;
        uitest::PressButton(dialog, IDOK);
        return;
      }
    }
    if (GetTickCount64() - antwort.start > 15000)
      for (HWND dialog : dialogs)
        uitest::PressButton(dialog, IDCANCEL);
  });
  dispatcher.ProcessCommand(L"ArchivLumetraControl", 61, nullptr, file.c_str());
  ::KillTimer(nullptr, timer);
  EXPECT_TRUE(antwort.inner && antwort.outer);
  EXPECT_EQ(W(page.AktiveVerbindung()->Server), L"SQL02");
  EXPECT_TRUE(page.VerbindungGetestet());
  EXPECT_TRUE(page.VerbindungInOrdnung());
  EXPECT_EQ(W(page.VerbindungsText()), L"SQL02 (Connected) \x00BB Other \x2714");
  EXPECT_TRUE(Idents().empty());
  EXPECT_EQ(W(page.Verbindungsdaten().ServerName()), L"SQL02");
}

// The operations of the page's tables on the production tables: the lists
// of the evaluation wizard, an additional value, the reader, the rapport of
// a table's first measurement and the question about evaluation results.
TEST_F(DatenbankSeiteSqlite, TheTablesOperationsReadTheProductionTables) {
  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
  {
    db::CDataSource source;
    ASSERT_EQ(S_OK, produktion.OpenRaw(source));
    db::CSession session;
    ASSERT_EQ(S_OK, session.Open(source));
    ASSERT_TRUE(testsupport::RunScript(
        session, {L"INSERT INTO TypeId (ID, Name) VALUES (1, 'T-One')", L"INSERT INTO TypeId (ID, Name) VALUES (2, 'T-Two')",
                  L"INSERT INTO BenchId (ID, Name) VALUES (4, 'Bench Four')",
                  L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'F')",
                  L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')",
                  L"INSERT INTO TestKindID (ID, Text) VALUES (10, 'Evaluation')",
                  L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
                  L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
                  L"Ordinal, Property, Time) VALUES (41, 'S41', 1, 1, 4, 1, 1, 1, 1, 1, 0, '2024-05-10T12:00:00')",
                  L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
                  L"Ordinal, Property, Time) VALUES (42, 'S42', 2, 1, 4, 1, 1, 10, 1, 1, 0, '2024-05-11T12:00:00')",
                  L"INSERT INTO AdditionalKeys (ID, Name) VALUES (1, 'Standard-Rapport')",
                  L"INSERT INTO AdditionalValues (ID, Name) VALUES (1, 'RapX p1')",
                  L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (41, 1, 1)"}));
  }
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", produktion.Path().c_str());
  ASSERT_TRUE(page.VerbindungPruefen());

  CIdNamePairList types, benches;
  page.TypListe(types);
  page.PruefstandListe(benches);
  std::vector<std::wstring> names;
  for (const CIdNamePair& pair : types)
    names.push_back(W(pair.Name()));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"T-One", L"T-Two"}));
  ASSERT_EQ(benches.size(), 1u);
  EXPECT_EQ(W(benches.front().Name()), L"Bench Four");
  CString value;
  EXPECT_EQ(W(page.ZusatzWert(value, 41, L"Standard-Rapport")), L"RapX p1");
  EXPECT_EQ(W(page.ZusatzWert(value, 42, L"Standard-Rapport")), L"");

  CTemporaryTable table(page.Verbindungsdaten(), L"Ops");
  table.AddNewRow(41);
  {
    auto [reader, columns] = page.MessungsLeser(table);
    ASSERT_FALSE(reader->Empty());
    EXPECT_EQ(columns->m_ident.m_value, 41);
  }
  CString text;
  EXPECT_EQ(W(page.AbfrageText(text, table)), L"RapX p1");
  // Only a measurement of a special test kind asks, and No gives true.
  EXPECT_FALSE(page.AuswerteergebnisseNachfragen(table));
  EXPECT_TRUE(Boxen().empty());
  table.AddNewRow(42);
  AfxSetMessageBoxAnswers({IDNO});
  EXPECT_TRUE(page.AuswerteergebnisseNachfragen(table));
  AfxSetMessageBoxAnswers({IDYES});
  EXPECT_FALSE(page.AuswerteergebnisseNachfragen(table));
  ASSERT_EQ(Boxen().size(), 2u);
  EXPECT_EQ(Boxen()[0].type, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(W(Boxen()[0].text),
            L"You have selected evaluation results. Do you really want to run them through the evaluation assistant "
            L"again?");
}

// A database error while the dialog is made shows its text in an OK box;
// no dialog is left behind.
TEST_F(DatenbankSeiteTest, ADatabaseErrorWhileShowingTheQueryDialogIsShownInAnOkBox) {
  CGtrArLuSQL& page = Seite(false);
  EXPECT_EQ(page.AbfrageDialogZeigen(), 1);
  EXPECT_EQ(page.AbfrageDialog(), nullptr);
  const std::vector<AFX_MESSAGEBOX_RECORD> shown = Boxen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
  EXPECT_FALSE(shown[0].text.IsEmpty());
  EXPECT_NE(W(shown[0].text), kNichtInOrdnung);
}

TEST_F(DatenbankSeiteTest, TheQueryAssistantAfterAFailedCheckGivesFalseAndMakesNoDialog) {
  CGtrArLuSQL& page = Seite(false);
  EXPECT_FALSE(page.DatenbankAssistentRufen());
  EXPECT_EQ(page.AbfrageDialog(), nullptr);
  root->SetPreferYmbraConnection(false);
  EXPECT_EQ(root->DatenbankAssistentRufen(), 0);
  EXPECT_EQ(page.AbfrageDialog(), nullptr);
  EXPECT_EQ(NichtInOrdnungBoxen(), 2u);
}

// ---------------------------------------------------------------------------
// The page as a window.

struct DialogKopf {
  int cx = 0, cy = 0;
  std::wstring caption;
};

// The size and caption of a DIALOGEX template of the library in a language.
DialogKopf Vorlage(UINT id, LANGID language) {
  DialogKopf kopf;
  HMODULE module = GetModuleHandleW(L"orvanel.dll");
  HRSRC found = FindResourceExW(module, RT_DIALOG, MAKEINTRESOURCEW(id), language);
  if (!found)
    return kopf;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  const auto* words = reinterpret_cast<const WORD*>(bytes);
  if (words[1] != 0xFFFF)
    return kopf;
  // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy.
  const BYTE* at = bytes + 2 + 2 + 4 + 4 + 4 + 2 + 2 + 2;
  kopf.cx = *reinterpret_cast<const short*>(at);
  kopf.cy = *reinterpret_cast<const short*>(at + 2);
  const auto* text = reinterpret_cast<const wchar_t*>(at + 4);
  for (int part = 0; part < 2; ++part) {  // menu, class
    if (*text == 0xFFFF)
      text += 2;
    else
      text += wcslen(text) + 1;
  }
  kopf.caption = text;
  return kopf;
}

class DatenbankSeiteFenster : public DatenbankSeiteTest {
protected:
  CGtrArLuSQL& Zeigen(CGtrArLuSQL& page) {
    root->DialogZeigen();
    Pumpen();
    EXPECT_TRUE(root->Sheet()->SetActivePage(&page));
    Pumpen();
    return page;
  }
  std::wstring Text(CGtrArLuSQL& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return W(text);
  }
};

TEST_F(DatenbankSeiteFenster, TemplateSizeAndCaptionsInBothLanguages) {
  const DialogKopf english = Vorlage(156, kEnglisch);
  EXPECT_EQ(english.cx, 233);
  EXPECT_EQ(english.cy, 207);
  EXPECT_EQ(english.caption, L"Database");
  const DialogKopf german = Vorlage(156, kDeutsch);
  EXPECT_EQ(german.cx, 233);
  EXPECT_EQ(german.cy, 207);
  EXPECT_EQ(german.caption, L"Datenbank");
}

TEST_F(DatenbankSeiteFenster, ThePageShowsTheStatusHidesPersoltAndRebuildsTheStatusWhenActivated) {
  CGtrArLuSQL& page = Zeigen(Seite(true));
  ASSERT_NE(page.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Text(page, 1632), W(page.VerbindungsText()));
  EXPECT_EQ(Text(page, 1632), L"SQL01 (not tested) \x00BB Results \x274C");
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, 1644)));
  for (int id : {1087, 1088, 1285, 1198})
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, id))) << id;
  EXPECT_EQ(Text(page, 1087), L"Data Base Settings...");
  EXPECT_EQ(Text(page, 1088), L"Database Query Assistant \x2018" L"Classic\x2019");
  // The check refreshes the shown text.
  ASSERT_TRUE(page.VerbindungPruefen());
  EXPECT_EQ(Text(page, 1632), L"SQL01 (Connected) \x00BB Results \x2714");
  Pumpen();
  RECT rect{};
  root->Sheet()->GetWindowRect(&rect);
  DibCanvas picture(rect.right - rect.left, rect.bottom - rect.top);
  PrintWindowWithChildren(root->Sheet()->GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"database-page.png"));

  // Another server while another page is shown: back on the page, the
  // status is rebuilt.
  root->Sheet()->SetActivePage(0);
  page.AktiveVerbindung()->Server = L"SQL02";
  root->Sheet()->SetActivePage(&page);
  Pumpen();
  EXPECT_EQ(Text(page, 1632), L"SQL02 (Connected) \x00BB Results \x2714");
}

TEST_F(DatenbankSeiteFenster, TheQueryButtonAfterAFailedCheckOpensNoDialog) {
  CGtrArLuSQL& page = Zeigen(Seite(false));
  EXPECT_FALSE(page.VerbindungPruefen());
  const std::size_t before = Versuche();
  uitest::PressButton(page.m_hWnd, 1088);
  Pumpen();
  EXPECT_EQ(page.AbfrageDialog(), nullptr);
  EXPECT_EQ(Versuche(), before);
  EXPECT_EQ(NichtInOrdnungBoxen(), 2u);
}

// The query dialog's evaluation: with an evaluation result among the chosen
// ones, No leaves the collection and shows no wizard; Yes makes the
// collection the chosen measurements and starts the wizard from the
// database page.
TEST_F(DatenbankSeiteSqlite, TheEvaluationActionAsksForEvaluationResultsAndStartsTheWizard) {
  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
  {
    db::CDataSource source;
    ASSERT_EQ(S_OK, produktion.OpenRaw(source));
    db::CSession session;
    ASSERT_EQ(S_OK, session.Open(source));
    ASSERT_TRUE(testsupport::RunScript(
        session, {L"INSERT INTO TypeId (ID, Name) VALUES (1, 'T-One')", L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')",
                  L"INSERT INTO BaseTypeId (ID, Text) VALUES (1, 'Base')", L"INSERT INTO FactoryID (ID, Text) VALUES (1, 'F')",
                  L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Kind')",
                  L"INSERT INTO TestKindID (ID, Text) VALUES (10, 'Evaluation')",
                  L"INSERT INTO ResultID (ID, Text) VALUES (1, 'OK')",
                  L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
                  L"Ordinal, Property, Time) VALUES (41, 'S41', 1, 1, 4, 1, 1, 1, 1, 1, 0, '2024-05-10T12:00:00')",
                  L"INSERT INTO MainData (PkIdent, Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, "
                  L"Ordinal, Property, Time) VALUES (42, 'S42', 1, 1, 4, 1, 1, 10, 1, 1, 0, '2024-05-11T12:00:00')"}));
  }
  CGtrArLuSQL& page = *Anlegen().SQLSeite();
  Verbindung(page, L"SQL01", produktion.Path().c_str());
  ASSERT_TRUE(page.VerbindungPruefen());
  Messung(7);
  const std::vector<int> before = Idents();

  CTemporaryTable table(page.Verbindungsdaten(), L"Evaluate");
  table.AddNewRow(41);
  table.AddNewRow(42);
  AfxSetMessageBoxAnswers({IDNO});
  page.AuswertungStarten(table);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].type, static_cast<UINT>(MB_YESNO)) << "Yes and No, no icon";
  EXPECT_EQ(Idents(), before);
  EXPECT_EQ(root->Wizard(), nullptr);

  AfxSetMessageBoxAnswers({IDYES});
  page.AuswertungStarten(table);
  std::vector<int> idents = Idents();
  std::sort(idents.begin(), idents.end());
  EXPECT_EQ(idents, (std::vector<int>{41, 42}));
  ASSERT_NE(root->Wizard(), nullptr);
  EXPECT_TRUE(root->Wizard()->Datenbank());
  EXPECT_NE(root->Wizard()->GetSafeHwnd(), nullptr);
  root->Wizard()->DestroyWindow();
  Pumpen();
}

}  // namespace
