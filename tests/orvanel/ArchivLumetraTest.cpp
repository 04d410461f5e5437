// The root module: its creation (handlers, pages, settings and their order),
// its settings after creation and at FileSave, the phase Create, titles,
// the database page in the sheet, the query entry, the connection message,
// and the deferred list refresh and removal of measurements.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <varnholt/format/GtrExtraktor.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "DialogRunner.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

// A fixed start with small offsets added to it gives the measurements distinct times in a known
// order.
constexpr std::int64_t kRootT0 = 1700000000;

// The identifiers of the log's reads, or writes, that are in the set, with
// runs of the same identifier counted once.
std::vector<std::wstring> RootZugriffe(const orvaneltest::CMemorySeas& seas, SeaAccessLog::Access access,
                                       const std::set<std::wstring>& keys) {
  std::vector<std::wstring> order;
  for (const orvaneltest::SeaAccess& a : seas.Log()) {
    // Entries of the other access kind or outside the set are skipped before the comparison with
    // the last result, so they do not break a run: A, X, A with X not in the set yields a single
    // A.
    if (a.access != access || !keys.count(a.identifier))
      continue;
    // Only neighbours are merged. A, A, B, A yields A, B, A, so a later return to the same
    // identifier stays visible in the order.
    if (order.empty() || order.back() != a.identifier)
      order.push_back(a.identifier);
  }
  return order;
}

// Adds nothing to the shared fixture; it keeps the root module's tests under a suite name of their
// own.
class ArchivLumetraTest : public ArchivLumetraFixture {};

TEST_F(ArchivLumetraTest, IsRegisteredUnderItsClassNameWithBitmap12) {
  CRuntimeClass* runtimeClass = CModuleRegister().SearchModule(L"CGtrArchivLumetra");
  ASSERT_EQ(runtimeClass, RUNTIME_CLASS(CGtrArchivLumetra));
  // CreateObject hands over a new object, which the unique_ptr owns and deletes; the module
  // pointer below merely looks into it.
  std::unique_ptr<CObject> made(runtimeClass->CreateObject());
  auto* module = dynamic_cast<CGtrArchivLumetra*>(made.get());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->BitmapId(), 12);
  EXPECT_TRUE(module->UserIfName().IsEmpty());
  EXPECT_EQ(module->Sheet(), nullptr) << "construction opens nothing";
}

TEST_F(ArchivLumetraTest, CreateAppendsItsHandlersAndBuildsTheSheetInItsOrder) {
  const wchar_t* names[] = {L"SetSpecialMode", L"LumetraFernbedienen", L"ArchivLumetraControl",
                            L"ArchivLumetra-InternKommando"};
  // Installed before the creation, the loaded callback hears its end.
  std::vector<int> loaded;
  // The module is built by hand here instead of through Anlegen, because the callback has to be
  // installed between construction and Create.
  root = std::make_unique<CGtrArchivLumetra>();
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung* sammlung) {
    loaded.push_back(code);
    EXPECT_EQ(sammlung, &root->Messungen());
  });
  // The sea and the dispatcher are connected before Create, since Create reads its settings from
  // the one and registers its command handlers with the other.
  root->AttachApplicationSea(&Application(), projektOrdner.Path().c_str());
  root->ConnectCommandDispatcher(&dispatcher);
  root->Create(L"ArchivLumetra", nullptr);
  CGtrArchivLumetra& m = *root;
  // Exactly one call with code 1 is expected, so Create reports its end once, and it hands over
  // the module's own collection.
  EXPECT_EQ(loaded, std::vector<int>{1});
  // The layout, data and archive pages and the data page's graphic
  // assignment dialog answer page commands too, after the module.
  EXPECT_EQ(dispatcher.NrClients(names[0]), 1);
  // Five clients are the module itself, the layout, data and archive pages, and the graphic
  // assignment dialog; the other three commands have the module alone.
  EXPECT_EQ(dispatcher.NrClients(names[1]), 5);
  EXPECT_EQ(dispatcher.NrClients(names[2]), 1);
  EXPECT_EQ(dispatcher.NrClients(names[3]), 1);

  CGtrArchivLumetraPSheet* sheet = m.Sheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Modul(), &m);
  // The position in this list is the page index in the sheet, with the database page last.
  const std::vector<CPropertyPage*> expected = {m.ListenSeite(), m.GruppenSeite(), m.DatenSeite(), m.ArchivSeite(),
                                                m.LayoutSeite(), m.RapportSeite(), m.SQLSeite()};
  // ASSERT stops the test on a wrong count, because the loop below asks the sheet for each of the
  // seven indices.
  ASSERT_EQ(sheet->GetPageCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NE(expected[i], nullptr);
    EXPECT_EQ(sheet->GetPage(i), expected[i]) << "page " << i;
  }
  EXPECT_TRUE(m.DatenbankSeiteSichtbar());
  EXPECT_NE(m.Extraktor(), nullptr);
  EXPECT_NE(m.Farbverwaltung(), nullptr);
  EXPECT_NE(m.GruppenVerwalter(), nullptr);
  ASSERT_NE(m.MessageWindow(), nullptr);
  // The message window already has a handle after Create, unlike the sheet, whose window is made
  // at its first showing.
  EXPECT_NE(m.MessageWindow()->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(m.DialogIstOffen()) << "the sheet's window waits for the first showing";

  CGtrExtraktor* second = m.Extraktor2();
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, m.Extraktor());
  // The second extractor is an object of its own, and asking again must return that same object
  // and not another new one.
  EXPECT_EQ(m.Extraktor2(), second);

  // The layout root, as the layout pages find it.
  ASSERT_NE(m.LayoutWurzel(), nullptr);
  EXPECT_EQ(m.LayoutWurzel()->InstanceName(), L"Layouts");
  EXPECT_EQ(m.LayoutWurzel()->BitmapId(), 63);
}

// A client of "SetSpecialMode" that notes whether the sheet was open when
// it was called.
struct CRootPhasenZeuge : CCommandDispatcherClient {
  // Points at the fixture's unique_ptr and not at the module, because the first witness is
  // registered before the module exists. The handler therefore tests for an empty pointer before
  // it asks for the dialog.
  const std::unique_ptr<CGtrArchivLumetra>* root = nullptr;
  std::vector<bool> offen;
  long OnSpecialMode(std::uint32_t, const void*, const wchar_t*, const void*) {
    offen.push_back(*root && (*root)->DialogIstOffen());
    return 0;
  }
};

TEST_F(ArchivLumetraTest, TheModulesPhaseClientComesAfterThoseBeforeItAndBeforeThoseAfterIt) {
  // With 1 stored, the module opens its sheet in the Create phase. Whether the sheet is open thus
  // tells each witness if the module's client has already run.
  Application().LookupSetInt(L"ArchivLumetra-BeimStartOffen", 1, 0);
  CRootPhasenZeuge before, after;
  before.root = after.root = &root;
  // The place in the call order comes from the time of registration: this witness is added before
  // Anlegen creates the module, the other one after it.
  dispatcher.AddClient(L"SetSpecialMode", &before, &CRootPhasenZeuge::OnSpecialMode, L"before");
  Anlegen();
  dispatcher.AddClient(L"SetSpecialMode", &after, &CRootPhasenZeuge::OnSpecialMode, L"after");
  dispatcher.ProcessCommand(L"SetSpecialMode", 1);
  // One entry each shows that both witnesses were called once. The first still found the sheet
  // closed, the second found it open.
  EXPECT_EQ(before.offen, std::vector<bool>{false});
  EXPECT_EQ(after.offen, std::vector<bool>{true});
  root.reset();
  // The witnesses are locals while the dispatcher belongs to the fixture, so they have to be
  // removed before they go out of scope.
  dispatcher.RemoveClient(L"SetSpecialMode", &before);
  dispatcher.RemoveClient(L"SetSpecialMode", &after);
}

TEST_F(ArchivLumetraTest, CreateReadsTheModuleThenThePagesSettingsInItsOrder) {
  Anlegen();
  // Reads of other identifiers are filtered out, so an additional setting elsewhere does not
  // disturb this order; a new key has to be added both here and to the expected list.
  const std::set<std::wstring> keys = {L"ArchivLumetra-Optionen",
                                       L"BorrowedProjects",
                                       L"OstrelConnectionPreferred",
                                       L"OpenWavesInWWE",
                                       L"CurveColors",
                                       L"ArchivLumetra-Farben",
                                       L"ArchivLumetra-Persistenz",
                                       L"ArchivLumetra-DarstellungsOptionen",
                                       L"ArchivLumetra-RapportOptionen",
                                       L"ArchivLumetra-Liste-WelcheSpalten",
                                       L"ArchivLumetra-Gruppen-Optionen",
                                       L"ArchivLumetra-Gruppen"};
  // CurveColors appears three times and ArchivLumetra-Gruppen twice, because several readers load
  // them and RootZugriffe merges only direct repeats.
  const std::vector<std::wstring> expected = {
      L"ArchivLumetra-Optionen", L"BorrowedProjects", L"OstrelConnectionPreferred", L"OpenWavesInWWE",
      // layout page, archive page, data page, Rapport page, list page
      L"CurveColors", L"ArchivLumetra-Farben", L"ArchivLumetra-Persistenz", L"ArchivLumetra-DarstellungsOptionen",
      L"ArchivLumetra-RapportOptionen", L"ArchivLumetra-Liste-WelcheSpalten",
      // groups page, then the group manager
      L"ArchivLumetra-Gruppen-Optionen", L"ArchivLumetra-Gruppen", L"CurveColors", L"ArchivLumetra-Gruppen",
      L"CurveColors"};
  // The log is not cleared after Anlegen, since the reads made during creation are exactly what is
  // compared here.
  EXPECT_EQ(RootZugriffe(seas, SeaAccessLog::Access::Read, keys), expected);
}

TEST_F(ArchivLumetraTest, AnEmptySeaHoldsTheModulesDefaultsAfterCreate) {
  CGtrArchivLumetra& m = Anlegen();
  CResourceSea& sea = Application();
  // The fallback passed to each lookup differs from the expected value, -1 for numbers and the
  // opposite for booleans. A missing entry therefore fails the check, which proves that Create has
  // stored the defaults.
  EXPECT_EQ(sea.LookupGetInt(L"ArchivLumetra-Optionen", 0, -1), 1);
  EXPECT_EQ(sea.LookupGetInt(L"ArchivLumetra-Optionen", 1, -1), 1);
  EXPECT_TRUE(sea.LookupGetBool(L"ArchivLumetra-Optionen", 2, false));
  EXPECT_EQ(sea.LookupGetInt(L"BorrowedProjects", 0, -1), 0);
  EXPECT_TRUE(sea.LookupGetBool(L"OstrelConnectionPreferred", 0, false));
  EXPECT_FALSE(sea.LookupGetBool(L"OpenWavesInWWE", 0, true));
  EXPECT_EQ(sea.LookupGetString(L"OpenWavesInWWE", 1, L""), L"C:\\Program Files\\Korvan\\WunekWavEditor\\");
  EXPECT_EQ(sea.LookupGetString(L"OpenWavesInWWE", 2, L""), L"D:\\Sound\\");
  EXPECT_TRUE(m.AutoRefreshMessungen());
  EXPECT_TRUE(m.PreferYmbraConnection());
  EXPECT_FALSE(m.WaveFilesCanOpen()) << "neither the editor nor the sound folder exists here";
  EXPECT_EQ(m.BorrowedProjects(), 0);
  // The data page's display options with their defaults.
  EXPECT_EQ(sea.LookupGetInt(L"ArchivLumetra-DarstellungsOptionen", 2, -1), 1);
  EXPECT_EQ(sea.LookupGetInt(L"ArchivLumetra-DarstellungsOptionen", 4, -1), 1);
}

// Records, at every write, whether the module said that FileSave runs, and
// hands every access on to the fixture's log.
class CFileSaveBeobachter : public SeaAccessLog::IObserver {
public:
  // Takes the observer's place from the fixture's seas for as long as this object lives.
  CFileSaveBeobachter(orvaneltest::CMemorySeas& seas, const CGtrArchivLumetra& root) : m_seas(seas), m_root(root) {
    SeaAccessLog::SetObserver(this);
  }
  // Gives the place back to the fixture's seas, so the object has to be destroyed before they are.
  ~CFileSaveBeobachter() override { SeaAccessLog::SetObserver(&m_seas); }
  // Copying is ruled out because the destructor of a copy would give the observer's place back too
  // early.
  CFileSaveBeobachter(const CFileSaveBeobachter&) = delete;
  CFileSaveBeobachter& operator=(const CFileSaveBeobachter&) = delete;
  void OnSeaAccess(const CResourceSea& sea, SeaAccessLog::Access access, const wchar_t* identifier) override {
    // Passing every access on keeps the fixture's log complete; the test still reads the order of
    // the writes from it afterwards.
    m_seas.OnSeaAccess(sea, access, identifier);
    if (access == SeaAccessLog::Access::Write)
      laeuftBeiSchreiben.push_back(m_root.FileSaveRunning());
  }
  // One entry for each write, in the order of the writes; reads leave none.
  std::vector<bool> laeuftBeiSchreiben;

private:
  // Both references are borrowed, so the seas and the module have to outlive the observer.
  orvaneltest::CMemorySeas& m_seas;
  const CGtrArchivLumetra& m_root;
};

TEST_F(ArchivLumetraTest, FileSaveWritesTheModuleAndThenEachPageInItsOrder) {
  // The 7 and the 9 are deliberately different from what FileSave writes. Afterwards both must
  // read 1, while the false at index 2 is the user's setting and must survive.
  Application().LookupSetInt(L"ArchivLumetra-Optionen", 7, 0);
  Application().LookupSetInt(L"ArchivLumetra-Optionen", 9, 1);
  Application().LookupSetBool(L"ArchivLumetra-Optionen", false, 2);
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_FALSE(m.AutoRefreshMessungen());
  // Creation writes defaults too; without clearing the log here they would mix into the order
  // expected from FileSave.
  seas.ClearLog();
  {
    // The block ends the observation right after the command, which returns the observer's place
    // to the fixture before the results are read.
    CFileSaveBeobachter beobachter(seas, m);
    dispatcher.ProcessCommand(L"SetSpecialMode", 4);
    // all_of is true for an empty range, so the test first makes sure that something was written
    // at all.
    ASSERT_FALSE(beobachter.laeuftBeiSchreiben.empty());
    EXPECT_TRUE(std::all_of(beobachter.laeuftBeiSchreiben.begin(), beobachter.laeuftBeiSchreiben.end(),
                            [](bool running) { return running; }));
  }

  CResourceSea& sea = Application();
  EXPECT_EQ(sea.LookupGetInt(L"ArchivLumetra-Optionen", 0, -1), 1);
  EXPECT_EQ(sea.LookupGetInt(L"ArchivLumetra-Optionen", 1, -1), 1);
  EXPECT_FALSE(sea.LookupGetBool(L"ArchivLumetra-Optionen", 2, true));
  // The flag covers just the time of the saving: it was up at every recorded write and is down
  // again once the command has returned.
  EXPECT_FALSE(m.FileSaveRunning());
  const std::set<std::wstring> keys = {L"ArchivLumetra-Optionen",
                                       L"ArchivLumetra-Persistenz",
                                       L"ArchivLumetra-Farben",
                                       L"ArchivLumetra-DarstellungsOptionen",
                                       L"ArchivLumetra-RapportOptionen",
                                       L"ArchivLumetra-Liste-WelcheSpalten",
                                       L"ArchivLumetra-Gruppen-Optionen"};
  // The module writes first and the pages follow in an order that differs from the one in which
  // Create reads them, with ArchivLumetra-Persistenz before ArchivLumetra-Farben.
  const std::vector<std::wstring> expected = {
      L"ArchivLumetra-Optionen", L"ArchivLumetra-Persistenz", L"ArchivLumetra-Farben",
      L"ArchivLumetra-DarstellungsOptionen", L"ArchivLumetra-RapportOptionen", L"ArchivLumetra-Liste-WelcheSpalten",
      L"ArchivLumetra-Gruppen-Optionen"};
  EXPECT_EQ(RootZugriffe(seas, SeaAccessLog::Access::Write, keys), expected);
}

// FileSave lets the database page write its connection list, query
// settings, legacy keys and archive folders; other phases write nothing.
TEST_F(ArchivLumetraTest, FileSaveLetsTheDatabasePageWriteItsSettings) {
  Anlegen();
  // Accesses from creation are dropped, so whatever is found in the log below was caused by the
  // FileSave phase.
  seas.ClearLog();
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  const wchar_t* prefixes[] = {L"WunekResultDbConnectionList", L"WunekResultDbQuery", L"SQL-DbConnection_HashtagInfo",
                               L"GtrArchivLumetra-DirectoryList"};
  for (const wchar_t* prefix : prefixes) {
    // The lists are found (a read) and written line by line.
    const bool reached = std::any_of(seas.Log().begin(), seas.Log().end(), [&](const orvaneltest::SeaAccess& a) {
      // rfind with position 0 can match at the very start only, which makes this a test for a
      // prefix. It also accepts identifiers that go on after it.
      return a.identifier.rfind(prefix, 0) == 0;
    });
    EXPECT_TRUE(reached) << prefix;
  }
  EXPECT_TRUE(Application().HasEntry(L"SQL-DbConnection_HashtagInfo"));
  // Other phases change nothing.
  seas.ClearLog();
  // Codes 1 and 4 are left out because they are the Create and FileSave phases, which do have work
  // to do. The others must answer 0.
  for (std::uint32_t code : {2u, 3u, 5u, 6u, 7u})
    EXPECT_EQ(dispatcher.ProcessCommand(L"SetSpecialMode", code), 0);
  // The log holds reads as well as writes, so an empty one means that these phases did not even
  // look at the settings.
  EXPECT_TRUE(seas.Log().empty());
}

TEST_F(ArchivLumetraTest, PhaseCreateOpensTheSheetOnlyWhenItWasOpenAtTheLastExit) {
  // Both rounds run in one fixture: each stores its own value, creates a module and removes it
  // again.
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    Application().LookupSetInt(L"ArchivLumetra-BeimStartOffen", stored, 0);
    CGtrArchivLumetra& m = Anlegen();
    dispatcher.ProcessCommand(L"SetSpecialMode", 1);
    Pumpen();
    EXPECT_EQ(m.DialogIstOffen(), stored == 1);
    EXPECT_EQ(m.DialogIstSichtbar(), stored == 1);
    // The old module has to be gone before the next round creates its successor, and its pending
    // window messages are run before that as well.
    root.reset();
    Pumpen();
  }
}

TEST_F(ArchivLumetraTest, ClosingTheSheetRemembersItClosedAndEndingTheProgramRemembersItOpen) {
  CGtrArchivLumetra& m = Anlegen();
  m.OnPopupDialog();
  Pumpen();
  ASSERT_TRUE(m.DialogIstOffen());
  m.DialogSchliessen();
  Pumpen();
  EXPECT_FALSE(m.DialogIstOffen());
  EXPECT_FALSE(m.DialogIstSichtbar());
  // The 0 comes from closing the dialog while the program goes on.
  EXPECT_EQ(Application().LookupGetInt(L"ArchivLumetra-BeimStartOffen", 0, -1), 0);

  m.OnPopupDialog();
  Pumpen();
  ASSERT_TRUE(m.DialogIstOffen());
  // The main window's manager says when the program ends.
  CFensterManager hauptfensterManager(L"Lumetra", CFensterManager::MainWindow);
  // The flag has to be up while the window is destroyed, since that is when the state is stored.
  // The same loss of the window then leaves 1 instead of the 0 from before.
  hauptfensterManager.SetNowExit(true);
  m.Sheet()->DestroyWindow();
  hauptfensterManager.SetNowExit(false);
  EXPECT_EQ(Application().LookupGetInt(L"ArchivLumetra-BeimStartOffen", 0, -1), 1);
}

TEST_F(ArchivLumetraTest, TheTitleIsTheFocusMeasurementsOrAskToLoadArchives) {
  CGtrArchivLumetra& m = Anlegen();
  // Null asks for the focus measurement; as the module is still empty there is none, and the title
  // becomes the prompt.
  EXPECT_EQ(m.MessungTitel(nullptr), L"Load archive(s)");
  testsupport::CMessungSammlungBuilder(m.Messungen())
      .Messung(kRootT0, L"S1", L"T0")
      .Messung(kRootT0 + 60, L"S7", L"T1")
      .Fokus();
  CMessungReferenz* focus = m.Messungen().FokusMessung();
  ASSERT_NE(focus, nullptr);
  // An empty time text would make the next comparison pass on the prefix alone, so it is ruled out
  // first.
  EXPECT_FALSE(focus->ZeitText().IsEmpty());
  // The title puts the second text before the first: S7 and T1 as given to the builder become
  // T1_S7_ followed by the time.
  EXPECT_EQ(m.MessungTitel(nullptr), L"T1_S7_" + focus->ZeitText());
  EXPECT_EQ(m.MessungTitel(m.Messungen().Messung(0)), L"T0_S1_" + m.Messungen().Messung(0)->ZeitText());
}

TEST_F(ArchivLumetraTest, TheDatabasePageJoinsAndLeavesTheSheetAsTheLastPage) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArchivLumetraPSheet* sheet = m.Sheet();
  // The page is already in the sheet after Create, so showing it again must leave the count at 7
  // and not insert it twice.
  m.DatenbankSeiteZeigen(true);
  EXPECT_EQ(sheet->GetPageCount(), 7);
  m.DialogZeigen();
  Pumpen();
  m.DatenbankSeiteZeigen(false);
  EXPECT_EQ(sheet->GetPageCount(), 6);
  // Hiding takes the page out of the sheet but keeps the object: SQLSeite still returns it, the
  // index -1 says that it is not in the sheet, and the same page is put back below.
  EXPECT_EQ(sheet->GetPageIndex(m.SQLSeite()), -1);
  EXPECT_FALSE(m.DatenbankSeiteSichtbar());
  // Hiding a page that is already out must change nothing.
  m.DatenbankSeiteZeigen(false);
  EXPECT_EQ(sheet->GetPageCount(), 6);
  // The same, and at its end, with the window closed.
  m.DialogSchliessen();
  Pumpen();
  m.DatenbankSeiteZeigen(true);
  EXPECT_EQ(sheet->GetPageCount(), 7);
  // Index 6 is the last place of seven pages, so the page returns to the end where it was.
  EXPECT_EQ(sheet->GetPageIndex(m.SQLSeite()), 6);
  EXPECT_TRUE(m.DatenbankSeiteSichtbar());
}

TEST_F(ArchivLumetraTest, WithoutABoundQueryDialogTheServerQueryTellsSoAndAnswers0) {
  CGtrArchivLumetra& m = Anlegen();
  // The rest depends on the server being preferred by default; otherwise the first call would take
  // the other path.
  ASSERT_TRUE(m.PreferYmbraConnection());
  orvaneltest::SuppressedBoxes boxes;
  // Both paths answer 0 here, so the text of the last message box is what tells which of them was
  // taken.
  EXPECT_EQ(m.DatenbankAssistentRufen(), 0);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"YMBRA Query Interface not initialized!");
  // Without the server preferred the database page answers; its default
  // connection has no password and does not work.
  m.SetPreferYmbraConnection(false);
  EXPECT_EQ(m.DatenbankAssistentRufen(), 0);
  EXPECT_EQ(AfxGetLastMessageBoxText(),
            L"Database connection not working. Please check database connection settings.");
}

TEST_F(ArchivLumetraTest, TheConnectionTextGoesToTheMainWindowFromTheModulesBuffer) {
  CGtrArchivLumetra& m = Anlegen();
  m.DatenbankVerbindungInfoUpdate();
  // The text arrives through the message queue, so nothing can be expected at the main window
  // before the messages have been run.
  Pumpen();
  ASSERT_EQ(hauptfenster.verbindungsMeldungen.size(), 1u);
  EXPECT_EQ(hauptfenster.verbindungsMeldungen[0].first, 1u);
  EXPECT_EQ(hauptfenster.verbindungsMeldungen[0].second,
            L"Connection to result database server: " + std::wstring(m.SQLSeite()->VerbindungsText()));
  // The message is handled after the call has returned, so its text must still exist then. The
  // module keeps it in a buffer of its own, which VerbindungsInfoText reads.
  EXPECT_EQ(std::wstring(m.VerbindungsInfoText()), hauptfenster.verbindungsMeldungen[0].second);
  // Without a main window nothing is posted.
  app.m_pMainWnd = nullptr;
  m.DatenbankVerbindungInfoUpdate();
  Pumpen();
  EXPECT_EQ(hauptfenster.verbindungsMeldungen.size(), 1u);
  // The main window is put back so that the fixture's clean-up finds the application as it set it
  // up.
  app.m_pMainWnd = &hauptfenster;
}

TEST_F(ArchivLumetraTest, ARefreshWithTheSheetOpenWaitsForTheMessageQueue) {
  CGtrArchivLumetra& m = Anlegen();
  orvaneltest::CDatenBoxSonde& sonde = orvaneltest::CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  // The display flags in force are noted first, so the checks below show just what each kind of
  // refresh adds to them.
  const std::uint32_t basis = m.DatenSeite()->DarstellungsFlags();
  m.DialogZeigen();
  Pumpen();
  CXListCtrl& rows = m.ListenSeite()->Liste();
  ASSERT_EQ(rows.GetItemCount(), 0);
  testsupport::CMessungSammlungBuilder builder(m.Messungen());
  builder.Messung(kRootT0, L"S1");
  // Whatever showing the sheet sent to the probe is dropped, leaving the refresh as the one source
  // of the entries below.
  sonde.Vergessen();
  m.ListeNeuDarstellen(true);
  EXPECT_EQ(rows.GetItemCount(), 0) << "nothing runs inside the caller";
  EXPECT_TRUE(sonde.Flags().empty());
  Pumpen();
  EXPECT_EQ(rows.GetItemCount(), 1);
  // Keeping the selection adds 32 to the page's flags and sends code 2; the refresh without it,
  // further down, adds no bit and sends no code.
  EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{basis | 32});
  EXPECT_EQ(sonde.codes, std::vector<int>{2});

  // Without keeping the selection the list page becomes the active page.
  m.Sheet()->SetActivePage(m.ArchivSeite());
  builder.Messung(kRootT0 + 60, L"S2");
  sonde.Vergessen();
  m.ListeNeuDarstellen(false);
  // The second measurement is already in the collection, but the list still shows one row, because
  // this refresh too waits for the queue.
  EXPECT_EQ(rows.GetItemCount(), 1);
  Pumpen();
  EXPECT_EQ(m.Sheet()->GetActivePage(), m.ListenSeite());
  EXPECT_EQ(rows.GetItemCount(), 2);
  EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{basis | 0});
  EXPECT_TRUE(sonde.codes.empty());
}

TEST_F(ArchivLumetraTest, ARefreshWithTheSheetClosedRedrawsAtOnce) {
  CGtrArchivLumetra& m = Anlegen();
  orvaneltest::CDatenBoxSonde& sonde = orvaneltest::CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  const std::uint32_t basis = m.DatenSeite()->DarstellungsFlags();
  // The number of fillings is noted before the refresh, so a needless filling of the list would
  // show up as a difference.
  const int filled = m.ListenSeite()->FuellAnzahl();
  m.ListeNeuDarstellen(true);
  EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{basis | 32});
  // The code is 3 here, where a refresh with the sheet open sends 2; the flags are the same in
  // both cases.
  EXPECT_EQ(sonde.codes, std::vector<int>{3});
  // Running the queue after the immediate redraw shows that no filling of the list was left
  // waiting either.
  Pumpen();
  EXPECT_EQ(m.ListenSeite()->FuellAnzahl(), filled);
}

TEST_F(ArchivLumetraTest, RemovingMeasurementsFromOutsideSkipsUnknownIdsAndRedraws) {
  CGtrArchivLumetra& m = Anlegen();
  orvaneltest::CDatenBoxSonde& sonde = orvaneltest::CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  const std::uint32_t basis = m.DatenSeite()->DarstellungsFlags();
  testsupport::CMessungSammlungBuilder builder(m.Messungen());
  for (int i = 0; i < 8; ++i)
    builder.Messung(kRootT0 + i, (L"S" + std::to_wstring(i)).c_str());
  CMessungReferenz* five = m.Messungen().FindeMessungId(5);
  ASSERT_NE(five, nullptr);
  const int filled = m.ListenSeite()->FuellAnzahl();

  // An empty list of ids ends without any effect, not even a redraw.
  m.MessungenEntfernenExtern({});
  EXPECT_EQ(m.Messungen().Anzahl(), 8u);
  EXPECT_TRUE(sonde.Flags().empty());

  // The unknown id comes first, so the test also shows that it is skipped and does not end the
  // removal: 8 - 1 leaves 7.
  m.MessungenEntfernenExtern({999, 5});
  EXPECT_EQ(m.Messungen().Anzahl(), 7u);
  EXPECT_EQ(m.Messungen().FindeMessungId(5), nullptr);
  // The display is told about 5 alone; the unknown 999 is not passed on.
  EXPECT_EQ(sonde.entfernt, std::vector<std::int32_t>{5});
  EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{basis | 128});
  EXPECT_TRUE(m.Messungen().SortierungGueltig());
  EXPECT_EQ(m.ListenSeite()->FuellAnzahl(), filled) << "the list is refilled only while the sheet is open";

  m.DialogZeigen();
  Pumpen();
  const int shown = m.ListenSeite()->FuellAnzahl();
  m.MessungenEntfernenExtern({3});
  // No messages are run between the call and this check, so with the sheet open the list is filled
  // once more within the call itself.
  EXPECT_EQ(m.ListenSeite()->FuellAnzahl(), shown + 1);
  EXPECT_EQ(m.Messungen().Anzahl(), 6u);
}

TEST_F(ArchivLumetraTest, EveryCallbackInstalledTwiceGivesBackTheFirst) {
  CGtrArchivLumetra& m = Anlegen();
  std::vector<std::pair<int, int>> calls;
  auto first = [&](int a, int b) { calls.emplace_back(a, b); };
  // The first installation finds nothing to replace and gives back an empty callback, which
  // converts to false.
  EXPECT_FALSE(m.InstallMessungenMarkenCallback(first));
  // The second callback stores negated values, so the record shows which of the two ran:
  // previous(1, 2) leaves 1, 2, and the handler called with 3, 4 leaves -3, -4.
  auto previous = m.InstallMessungenMarkenCallback([&](int a, int b) { calls.emplace_back(-a, -b); });
  ASSERT_TRUE(previous);
  previous(1, 2);
  m.CallNeueMarkenHandler(3, 4);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {-3, -4}}));
  // An empty callback is never called.
  m.CallNeuerFokusHandler(1, 1);
  m.CallNeueGruppenHandler(1, 1);
  m.CallDatenSchnellansichtHandler(1);
}

TEST_F(ArchivLumetraTest, WaveFilesOpenOnlyWithTheSettingTheEditorAndTheSoundFolder) {
  CGtrArchivLumetra& m = Anlegen();
  testsupport::TempFolder folder;
  // Both folders end in a backslash, like the default settings, so the program's name can be
  // appended directly.
  const std::wstring editor = folder / L"Editor\\";
  const std::wstring sound = folder / L"Sound\\";
  ASSERT_TRUE(CreateDirectoryW(editor.c_str(), nullptr));
  // An empty file is enough to stand for the editor, since nothing in this test starts it. The
  // handle is closed at once so that the file is not held open.
  HANDLE program = CreateFileW((editor + L"WunekWavEditor.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(program, INVALID_HANDLE_VALUE);
  CloseHandle(program);
  struct Fall {
    bool on;
    bool soundFolder;
    bool canOpen;
  };
  // The order of the cases matters. The sound folder is created in the second case and stays, so
  // the case without it has to come first; in the third the creation finds it present and its
  // result is ignored.
  for (const Fall& c : {Fall{true, false, false}, Fall{false, true, false}, Fall{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.on << c.soundFolder);
    if (c.soundFolder)
      CreateDirectoryW(sound.c_str(), nullptr);
    Application().LookupSetBool(L"OpenWavesInWWE", c.on, 0);
    Application().LookupSetString(L"OpenWavesInWWE", editor.c_str(), 1);
    Application().LookupSetString(L"OpenWavesInWWE", sound.c_str(), 2);
    // New values in the sea reach the module through this call; without it the answers would still
    // rest on the settings read earlier.
    m.WaveFilesUpdateSettings();
    EXPECT_EQ(m.WaveFilesCanOpen(), c.canOpen);
    // WavesImEditor reports the setting alone: in the first case it is true although nothing can
    // be opened without the sound folder.
    EXPECT_EQ(m.WavesImEditor(), c.on);
  }
}

}  // namespace
