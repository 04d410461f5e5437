// What the pages that later issues fill answer meanwhile, seen through their
// call logs, and the module's settings and language questions that reach
// them: the Rapport run bracketed by the delegates, the wizard's showing,
// the database page's answers, the time-zone mode and the Rapport language.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>

#include <vector>

#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "DialogRunner.h"
#include "RapportLaufHelpers.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>

namespace {

using orvaneltest::ArchivLumetraFixture;

// Adds nothing to the shared fixture and only gives these tests a suite name of their own;
// Anlegen, Pumpen, Application, dispatcher and the other helpers are inherited.
class ArchivLumetraSkelettTest : public ArchivLumetraFixture {};

TEST_F(ArchivLumetraSkelettTest, TheRapportPageRunsOnlyWhileActiveBetweenTheDelegates) {
  CGtrArchivLumetra& m = Anlegen();
  m.Messungen().NeueMessung();
  std::vector<int> order;
  // Each instance writes its own code into one shared vector, so the test sees the order of the
  // two delegates and not merely that both ran.
  struct CZaehler {
    std::vector<int>* order;
    int code;
    void Ruf() { order->push_back(code); }
  };
  CZaehler beginnt{&order, 1}, beendet{&order, 2};
  m.RapportBeginnt = CVoidDelegate(new CClientVoidDelegate_Imp<CZaehler>(&beginnt, &CZaehler::Ruf));
  m.RapportBeendet = CVoidDelegate(new CClientVoidDelegate_Imp<CZaehler>(&beendet, &CZaehler::Ruf));
  CGtrArLuRapport& page = *m.RapportSeite();
  CRapport* r2 = page.Speicher().m_Liste.NeuerRapport(L"R2");
  r2->NeuerBefehl()->Setzen(L"Probe:Zeile", L"");
  rapporttest::CSkriptSeiten pages(dispatcher);

  EXPECT_FALSE(page.StarteRapport(L"R2 [a]=1", true, false, 7));
  EXPECT_TRUE(order.empty()) << "without its window the page runs nothing";
  m.DialogZeigen();
  Pumpen();
  // A property page gets its window when it first becomes the active page, so showing the sheet is
  // not enough to let a Rapport start.
  m.Sheet()->SetActivePage(&page);
  Pumpen();
  ASSERT_TRUE(page.FensterExistiert());
  EXPECT_TRUE(page.StarteRapport(L"R2", false, true, 3));
  // The refused start above pushed nothing, so both entries belong to this one run: 1 from
  // RapportBeginnt, then 2 from RapportBeendet.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(page.SelektierterRapport(), r2);
  EXPECT_EQ(pages.sent.size(), 4u);
  EXPECT_FALSE(page.RapportLaeuft());
  EXPECT_EQ(m.RapportLaeuftAbbruchFragen(), 7);
  EXPECT_EQ(page.RapportZuNummer(r2->m_Nummer), r2);
}

TEST_F(ArchivLumetraSkelettTest, TheRapportPageLoadsAnotherSeaAndKeepsItsOptions) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuRapport& page = *m.RapportSeite();
  int changed = 0;
  struct CZaehler {
    int* count;
    void Ruf() { ++*count; }
  } zaehler{&changed};
  m.LayoutsRapportsGeaendert = CVoidDelegate(new CClientVoidDelegate_Imp<CZaehler>(&zaehler, &CZaehler::Ruf));
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"Other.sea";
  {
    // A failed load reports itself in a message box. The guard keeps the box from blocking the
    // test, and the record still counts it, so exactly one report is expected.
    orvaneltest::SuppressedBoxes boxes;
    EXPECT_FALSE(page.RapportSeeLaden(path.c_str())) << "no such file yet";
    EXPECT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  }
  EXPECT_EQ(changed, 0);
  {
    // The sea lives in a block of its own so that it is destroyed before the page opens the same
    // path. UpdateFile has to run first, as it puts the list into the file.
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(path.c_str()));
    CResourceList list(&sea, L"Rapports");
    list.AddLineTail()->SetText(L"R1", 0);
    ASSERT_TRUE(sea.UpdateFile());
  }
  EXPECT_TRUE(page.RapportSeeLaden(path.c_str()));
  // The counter stood at 0 after the failed load, so LayoutsRapportsGeaendert follows a successful
  // load and not the mere attempt.
  EXPECT_EQ(changed, 1);
  // The single line of the list becomes Rapport number 1, its text 0 becomes the name, and the
  // loaded Rapport is tied to this module as its root.
  ASSERT_NE(page.RapportZuNummer(1), nullptr);
  EXPECT_EQ(page.RapportZuNummer(1)->m_Name, L"R1");
  EXPECT_EQ(page.RapportZuNummer(1)->m_Wurzel, &m);
  EXPECT_TRUE(m.GetProjectModified());
  std::vector<std::pair<CString, int>> list;
  EXPECT_TRUE(m.RapportsAuflisten(list));
  EXPECT_EQ(list, (std::vector<std::pair<CString, int>>{{L"R1", 1}}));

  m.RapportSollDrucken(false);
  // The module's setter is worded positively and the page's option negatively, so passing false
  // for printing is kept as 1.
  EXPECT_EQ(page.OptionWert(CGtrArLuRapport::kNichtDrucken), 1);
  // Code 4 is the FileSave phase, in which the page writes its options to the application's sea;
  // the lookups below read them from there.
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  EXPECT_EQ(Application().LookupGetInt(L"ArchivLumetra-RapportOptionen", 0, -1), 1);
  EXPECT_EQ(Application().LookupGetInt(L"ArchivLumetra-RapportOptionen", 4, -1), 0);
  EXPECT_EQ(Application().LookupGetInt(L"ArchivLumetra-RapportOptionen", 6, -1), 1);
}

TEST_F(ArchivLumetraSkelettTest, TheWizardIsMadeOnceAndShownWithTheDataRootAsAWizard) {
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_EQ(m.Wizard(), nullptr);
  m.AuswerteAssistentStarten(true);
  CWizardAuswertungPS* wizard = m.Wizard();
  ASSERT_NE(wizard, nullptr);
  EXPECT_TRUE(wizard->Datenbank());
  ASSERT_NE(wizard->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(wizard->IsWizard());
  EXPECT_TRUE(wizard->FensterExistiert());
  // The second start reuses the existing wizard and changes its Datenbank answer from true to
  // false, so the argument takes effect at each of the two starts and not just at creation.
  m.AuswerteAssistentStarten(false);
  EXPECT_EQ(m.Wizard(), wizard) << "made once";
  EXPECT_EQ(wizard->Modul(), &m);
  EXPECT_EQ(wizard->AuswerteWurzel(), m.DatenSeite()->DatenWurzel());
  EXPECT_FALSE(wizard->Datenbank());
  // The wizard's window is taken down here and its pending messages are run while the module still
  // exists.
  wizard->DestroyWindow();
  Pumpen();
}

// Without a usable connection (the default one has no password) the page
// answers false and loads nothing; emptying the module takes its database
// measurements.
TEST_F(ArchivLumetraSkelettTest, TheDatabasePageWithoutAUsableConnectionAnswersFalse) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuSQL& page = *m.SQLSeite();
  // IDCANCEL is the answer given for suppressed boxes, so the question about the missing archive
  // counts as cancelled and the name must come back unchanged.
  orvaneltest::SuppressedBoxes boxes(IDCANCEL);
  CString name = L"relative.rdt";
  EXPECT_FALSE(page.ArchivPfadNachfragen(name)) << "not found and the question cancelled";
  EXPECT_EQ(name, L"relative.rdt");
  EXPECT_FALSE(page.VerbindungOk());
  // "Tested" means that a test was made, not that it succeeded: the answer is true although
  // VerbindungOk has just said false.
  EXPECT_TRUE(page.VerbindungGetestet());
  std::map<int, int> results;
  EXPECT_FALSE(page.ModeErgebnisse(3, results));
  CResultDbErrorInfoService::FehlerList list;
  CResultDbErrorInfoService::FehlerReservoir reservoir;
  EXPECT_EQ(page.Fehlerliste(3, list, reservoir), 0);
  EXPECT_FALSE(page.DatenbankAssistentRufen());
  EXPECT_EQ(AfxGetLastMessageBoxText(),
            L"Database connection not working. Please check database connection settings.");
  // Without a query dialog the check marks go nowhere.
  page.AbfrageHakenLoeschen();
  page.AbfrageHakenSetzen(17);
  EXPECT_EQ(page.AbfrageDialog(), nullptr);
  EXPECT_FALSE(m.ArchiveAusDatenbankLaden({1, 2}));
  CMessungReferenz* fromDatabase = m.Messungen().NeueMessung();
  // The database measurement gets 4 as its first origin value, where the archive measurement has
  // -1. After KomplettEntleeren a search for 4 must come back null.
  fromDatabase->HerkunftSetzen(4, 0, -1, 0);
  CMessungReferenz* fromArchive = m.Messungen().NeueMessung();
  fromArchive->HerkunftSetzen(-1, 0, 2, 0);
  m.KomplettEntleeren();
  EXPECT_EQ(m.Messungen().FindeMessung(4), nullptr);
}

TEST_F(ArchivLumetraSkelettTest, NewProjectSettingsTakeValue0OfTheTimeZoneKeyAsTheMode) {
  // LookupSetInt takes the value before the index: this stores 2 at index 0, and the next line
  // stores 60 at index 1. LookupGetInt takes the index first and then the default.
  Application().LookupSetInt(L"ZeitzonenOrtszeitKorrektur", 2, 0);
  Application().LookupSetInt(L"ZeitzonenOrtszeitKorrektur", 60, 1);
  CGtrArchivLumetra& m = Anlegen();
  m.NeueProjektEinstellungen();
  // One key feeds two owners: index 0, here 2, becomes the collection's mode zzUTC, while index 1
  // goes to the data page.
  EXPECT_EQ(m.Messungen().Zeitzone(), CMessungReferenzSammlung::zzUTC);
  EXPECT_EQ(m.DatenSeite()->ZeitzonenKorrektur(), 60) << "value 1 is the data page's";
  // With the key gone the second call must not keep the UTC mode; it reads again and falls back to
  // the default.
  Application().Delete(L"ZeitzonenOrtszeitKorrektur");
  m.NeueProjektEinstellungen();
  EXPECT_EQ(m.Messungen().Zeitzone(), CMessungReferenzSammlung::zzMessort) << "default 1";
}

TEST_F(ArchivLumetraSkelettTest, RapportsAreGermanWhenTheUsersLanguageIs) {
  // The default language outlives this test, so it is saved here and put back at the end. The
  // checks are EXPECT and not ASSERT, since a failing ASSERT would return before the restore.
  const LANGID before = AfxGetUserDefaultLanguage();
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_TRUE(CGtrArchivLumetra::RapportsAufDeutsch());
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  EXPECT_FALSE(CGtrArchivLumetra::RapportsAufDeutsch());
  AfxSetUserDefaultLanguage(before);
}

TEST_F(ArchivLumetraSkelettTest, ArchiveEntryPointsOfAnEmptyModuleAnswerAsTheyShould) {
  CGtrArchivLumetra& m = Anlegen();
  // Null and an empty path both count as success with nothing to load, and neither call marks the
  // project as modified.
  EXPECT_TRUE(m.ArchivLaden(nullptr, false));
  EXPECT_TRUE(m.ArchivLaden(L"", false));
  EXPECT_EQ(m.AnzahlMessungen(), 0);
  EXPECT_FALSE(m.DatenboxSelektionOK());
  CStringList archives;
  m.ArchiveAuflisten(archives);
  EXPECT_TRUE(archives.IsEmpty());
  EXPECT_FALSE(m.GetProjectModified());
  m.SetProjectModified();
  EXPECT_TRUE(m.GetProjectModified());
}

TEST_F(ArchivLumetraSkelettTest, TheGroupsPageKeepsItsGroupsAndColoursInTheSea) {
  {
    // The lists are filled before Anlegen because the module reads them while it is being created.
    CResourceList colours(&Application(), L"CurveColors");
    for (int i = 0; i < 6; ++i) {
      CResourceEntry* line = colours.AddLineTail();
      line->SetInt(16 * i, 0);
      line->SetInt(255, 1);
      line->SetInt(10 + i, 2);
    }
    CResourceList groups(&Application(), L"ArchivLumetra-Gruppen");
    CResourceEntry* line = groups.AddLineTail();
    line->SetText(L"Gute", 0);
    line->SetText(L"-", 1);
    line->SetInt(5, 2);
    line->SetInt(6, 3);
    line->SetInt(7, 4);
  }
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuGruppen& page = *m.GruppenSeite();
  EXPECT_EQ(page.FarbAnzahl(), 6u);
  EXPECT_STREQ(page.FarbeAlsHtml(5), L"\"#50FF0F\"");
  CMessungGruppenInfo* gute = m.Messungen().GruppeZu(CString(L"Gute"));
  ASSERT_NE(gute, nullptr);
  EXPECT_EQ(gute->Farbe(), 5);
  EXPECT_EQ(gute->Farbe2(), 6);
  EXPECT_EQ(gute->Stil(), 7);
  EXPECT_FALSE(page.Modified()) << "reading the settings clears it";

  // A -1 stands for a value not given. The group then drops its stored 5, 6 and 7 for 0, 1 and 4,
  // and that alone does not count as a modification.
  page.GruppeAendern(gute, L"Gute", -1, -1, -1);
  EXPECT_FALSE(page.Modified()) << "neither the name nor a given colour changed";
  EXPECT_EQ(gute->Farbe(), 0);
  EXPECT_EQ(gute->Farbe2(), 1);
  EXPECT_EQ(gute->Stil(), 4);
  page.GruppeAendern(gute, L"Beste", 2, 3, 4);
  EXPECT_TRUE(page.Modified());

  // The marked group is never written.
  CMessungGruppenInfo* marked = page.GruppeNeuAnlegen(L"marked items", 3, 5, 4);
  marked->GruppeDerMarkiertenSetzen(true);
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  const CResourceSea* sea = &Application();
  CResourceList written(sea, L"ArchivLumetra-Gruppen");
  // Two groups exist by now, "Beste" and the marked one, so a single line shows that the marked
  // group was left out.
  ASSERT_EQ(written.NrElements(), 1u);
  ASSERT_TRUE(written.GotoHead());
  EXPECT_EQ(written.GetCurrentLine()->GetString(0), L"Beste");
  EXPECT_EQ(written.GetCurrentLine()->GetString(1), L"-");
  EXPECT_EQ(written.GetCurrentLine()->GetInt(2), 2);
}

TEST_F(ArchivLumetraSkelettTest, TheListPageMarksByTextAndRedrawsTheMarkedDisplays) {
  CGtrArchivLumetra& m = Anlegen();
  orvaneltest::CDatenBoxSonde& sonde = orvaneltest::CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  // The page's own flags are read first, so the expectation below names just the bit that the
  // redraw adds and does not depend on the default display options.
  const std::uint32_t basis = m.DatenSeite()->DarstellungsFlags();
  testsupport::CMessungSammlungBuilder(m.Messungen())
      .Messung(1700000000, L"S1", L"T1")
      .Messung(1700000060, L"S2", L"T1")
      .Messung(1700000120, L"S1", L"T2")
      .Markiert();
  CGtrArLuListe& page = *m.ListenSeite();
  // The return value counts changed marks, not matches: measurements 0 and 2 carry S1, but 2 was
  // marked by the builder, which leaves 1. The second argument picks the text compared, 0 for S1
  // and 2 for T1 in the next call.
  EXPECT_EQ(page.MarkierenNachText(L"S1", 0, 1), 1) << "one of the two was marked already";
  EXPECT_EQ(page.MarkierenNachText(L"T1", 2, 0), 1);
  EXPECT_EQ(page.MarkierenNachText(nullptr, 0, 1), 0);
  // Drops what the probe has recorded so far, so that the flags and codes checked below come from
  // MarkeSetzen alone.
  sonde.Vergessen();
  EXPECT_TRUE(page.MarkeSetzen(m.Messungen().Messung(1), true));
  EXPECT_TRUE(m.Messungen().Messung(1)->IstMarkiert());
  EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{basis | 32});
  EXPECT_EQ(sonde.codes, std::vector<int>{2});
  // With the default settings: five columns and no info names ("-" stored).
  EXPECT_EQ(page.WelcheSpaltenZeigen(), 31u);
  // The stored "-" is a placeholder for "no name"; ZusatzInfoName turns it back into an empty
  // string.
  EXPECT_EQ(Application().LookupGetString(L"ArchivLumetra-Liste-WelcheSpalten", 1, L""), L"-");
  EXPECT_TRUE(page.ZusatzInfoName(0).IsEmpty());
}

}  // namespace
