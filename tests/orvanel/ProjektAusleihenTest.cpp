// Borrowing the Rapports of other projects: the list read from each
// borrowed project's Rapport store, the messages of a project that cannot be
// borrowed, the settings read with borrowing on and off, and the loading of
// the owning project's store before one of its Rapports runs. Each borrowed
// project is a base file, an Application sea and a Rapport store in a folder
// of its own.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "RapportLaufHelpers.h"
#include "RapportTestHelpers.h"
#include "support/TempFolder.h"

#include "../../resources/orvanel/resource.h"

namespace ausleihtest {

using orvaneltest::ArchivLumetraFixture;

struct AusleihRapport {
  std::wstring name;
  // The "-Optionen" entry under the borrowed form of the name; none when
  // empty.
  std::vector<int> optionen;
};

using Rapports = std::vector<AusleihRapport>;

// A project to borrow from: "B.bse" naming "App.sea", which names the store
// "Rapports.sea"; each Rapport of the store sends one page command
// "Probe:<name>".
class CAusleihProjekt {
public:
  explicit CAusleihProjekt(const std::vector<AusleihRapport>& rapports, const wchar_t* locals = nullptr) {
    Sea(L"B.bse", [&](CResourceSea& sea) {
      sea.LookupSetString(L"ApplicationFile", L"App.sea");
      if (locals)
        sea.LookupSetString(L"LocalsFile", locals);
    });
    // The layout page's print option tells whose settings it read.
    Sea(L"App.sea", [](CResourceSea& sea) {
      sea.LookupSetString(L"GtrRapportSeePfad", L"Rapports.sea");
      sea.LookupSetInt(L"ArchivLumetra-Druckoption", 7);
    });
    Store(L"Rapports.sea", rapports);
  }
  void Store(const wchar_t* file, const std::vector<AusleihRapport>& rapports) {
    Sea(file, [&](CResourceSea& sea) {
      CRapportListe liste;
      for (const AusleihRapport& r : rapports) {
        CRapport* rapport = liste.NeuerRapport(r.name.c_str());
        rapporttest::Zeilen(*rapport, {{(L"Probe:" + r.name).c_str()}});
      }
      CRapportSpeicher::Schreiben(sea, liste, CParameterListe());
      for (const AusleihRapport& r : rapports) {
        const CString key = Ausleihen::RapportName(r.name.c_str()) + L"-Optionen";
        for (std::size_t i = 0; i < r.optionen.size(); ++i)
          sea.LookupSetInt(key, r.optionen[i], i);
      }
    });
  }
  template <class Fill>
  void Sea(const wchar_t* file, Fill fill) {
    CResourceSea sea;
    ASSERT_TRUE(sea.Create((ordner / file).c_str()));
    fill(sea);
    ASSERT_TRUE(sea.UpdateFile());
  }
  std::wstring Basis() const { return ordner / L"B.bse"; }

  testsupport::TempFolder ordner;
};

// The calls of the "layouts or Rapports changed" delegate.
struct CGeaendertZaehler {
  int anzahl = 0;
  void Ruf() { ++anzahl; }
};

class ProjektAusleihenTest : public ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    ArchivLumetraFixture::TearDown();
  }
  std::vector<std::pair<std::wstring, std::wstring>> Liste() const {
    std::vector<std::pair<std::wstring, std::wstring>> list;
    for (const auto& [name, project] : root->BorrowedRapports())
      list.emplace_back(name.GetString(), project.GetString());
    return list;
  }
  // The texts of the boxes shown, each with its icon.
  std::vector<std::pair<std::wstring, UINT>> Boxen() const {
    std::vector<std::pair<std::wstring, UINT>> boxes;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      boxes.emplace_back(r.text.GetString(), r.type & MB_ICONMASK);
    return boxes;
  }
  void Borgen(const std::vector<std::wstring>& projects) {
    seas.Preset(Application(), L"BorrowedProjects", L"1");
    for (const std::wstring& p : projects)
      rapporttest::AddLine(Application(), L"BorrowedProjectsList", {p});
  }
  void Zaehlen(CGeaendertZaehler& zaehler) {
    root->LayoutsRapportsGeaendert =
        CVoidDelegate(new CClientVoidDelegate_Imp<CGeaendertZaehler>(&zaehler, &CGeaendertZaehler::Ruf));
  }
};

TEST(AusleihNameTest, BlanksAndColonsTakeTheBorrowedStoresForm) {
  EXPECT_EQ(Ausleihen::RapportName(L"A B:C"), L"A_B>C");
  EXPECT_EQ(Ausleihen::RapportName(L"  ::"), L"__>>");
  EXPECT_EQ(Ausleihen::RapportName(L"Plain-Name_1"), L"Plain-Name_1");
  EXPECT_EQ(Ausleihen::RapportName(L""), L"");
}

// Only a Rapport whose second option is 0 is borrowed; one without the entry
// reads 0.
TEST_F(ProjektAusleihenTest, TheRapportsOfAStoreAreListedInTheirBorrowedFormWithTheirProject) {
  CAusleihProjekt b(Rapports{{L"A B:C", {0, 0}}, {L"D", {0, 1}}, {L"E", {}}, {L"F", {5}}, {L"G", {3, 0}}});
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_EQ(m.AusleihRapportsErmitteln(b.Basis().c_str()), 4);
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"A_B>C", b.Basis()}, {L"E", b.Basis()}, {L"F", b.Basis()}, {L"G", b.Basis()}};
  EXPECT_EQ(Liste(), expected);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(std::wstring(seas.Messages().LookupGetString(L"LumetraProjectPath", 0, CString())), b.ordner.Path());
  // A second call appends again: only the settings read rebuilds the list.
  EXPECT_EQ(m.AusleihRapportsErmitteln(b.Basis().c_str()), 4);
  EXPECT_EQ(Liste().size(), 8u);
}

TEST_F(ProjektAusleihenTest, ReadingTheSettingsWhileBorrowingListsEveryProjectInOrderAndStopsSaving) {
  CAusleihProjekt b(Rapports{{L"R1", {}}, {L"R2", {}}});
  CAusleihProjekt c(Rapports{{L"S1", {0, 0}}});
  Borgen({c.Basis(), b.Basis()});
  seas.Preset(Application(), L"SaveLayouts", L"1");
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_TRUE(m.GelieheneProjekte());
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"S1", c.Basis()}, {L"R1", b.Basis()}, {L"R2", b.Basis()}};
  EXPECT_EQ(Liste(), expected);
  EXPECT_FALSE(Application().LookupGetBool(L"SaveLayouts", 0, true));
  EXPECT_FALSE(Application().LookupGetBool(L"SaveRapports", 0, true));

  // Read again, the list is built anew, not appended to.
  m.Informieren(1);
  EXPECT_EQ(Liste(), expected);
}

TEST_F(ProjektAusleihenTest, WithBorrowingOffTheListStaysAsItWasAndTheSaveFlagsAreUntouched) {
  CAusleihProjekt b(Rapports{{L"R1", {}}});
  rapporttest::AddLine(Application(), L"BorrowedProjectsList", {b.Basis()});
  seas.Preset(Application(), L"SaveLayouts", L"1");
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_FALSE(m.GelieheneProjekte());
  EXPECT_TRUE(m.BorrowedRapports().empty());
  ASSERT_EQ(m.AusleihRapportsErmitteln(b.Basis().c_str()), 1);
  m.Informieren(1);
  EXPECT_EQ(Liste().size(), 1u);
  EXPECT_TRUE(Application().LookupGetBool(L"SaveLayouts", 0, false));
  EXPECT_FALSE(Application().HasEntry(L"SaveRapports"));
  // A value other than 1 reads the list but is no borrowing for the sheet
  // and the Rapport start.
  Application().LookupSetInt(L"BorrowedProjects", 2);
  m.Informieren(1);
  EXPECT_FALSE(m.GelieheneProjekte());
  EXPECT_EQ(Liste().size(), 1u);
  EXPECT_FALSE(Application().LookupGetBool(L"SaveLayouts", 0, true));
}

// The locals complete the borrowed Application sea, their entries replacing
// its own; a missing locals file is reported and the borrowing goes on.
TEST_F(ProjektAusleihenTest, TheLocalsFileReplacesEntriesAndAMissingOneOnlyShowsItsMessage) {
  CAusleihProjekt b(Rapports{{L"R1", {}}}, L"Locals.sea");
  b.Store(L"Andere.sea", {{L"L1", {}}, {L"L2", {}}});
  b.Sea(L"Locals.sea", [](CResourceSea& sea) { sea.LookupSetString(L"GtrRapportSeePfad", L"Andere.sea"); });
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_EQ(m.AusleihRapportsErmitteln(b.Basis().c_str()), 2);
  EXPECT_TRUE(Boxen().empty());

  CAusleihProjekt c(Rapports{{L"R1", {}}}, L"Fehlt.sea");
  EXPECT_EQ(m.AusleihRapportsErmitteln(c.Basis().c_str()), 1);
  const std::vector<std::pair<std::wstring, UINT>> boxes = {
      {L"Cannot open borrowed 'locals' file\n" + (c.ordner / L"Fehlt.sea") + L".", MB_ICONERROR}};
  EXPECT_EQ(Boxen(), boxes);
  CString folder;
  EXPECT_NE(m.ApplicationSeeAusleihen(c.Basis().c_str(), folder), nullptr);
  EXPECT_EQ(std::wstring(folder), c.ordner.Path());
}

// Each broken link of a borrowed project shows its message and borrows
// nothing; the files of the other project are only read, never made.
TEST_F(ProjektAusleihenTest, AProjectThatCannotBeReadShowsWhatIsMissingAndCreatesNothing) {
  CGtrArchivLumetra& m = Anlegen();
  struct Fall {
    const wchar_t* name;
    bool basis, application, eintrag, store;
    const wchar_t* fehlt;  // the file named by string 10; null for the missing entry
    UINT icon;
  };
  const Fall faelle[] = {
      {L"no base file", false, true, true, true, L"B.bse", MB_ICONEXCLAMATION},
      {L"no entry 'ApplicationFile'", true, true, false, true, nullptr, MB_ICONERROR},
      {L"no Application sea", true, false, true, true, L"App.sea", MB_ICONEXCLAMATION},
      {L"no Rapport store", true, true, true, false, L"Rapports.sea", MB_ICONEXCLAMATION},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CAusleihProjekt b(Rapports{{L"R1", {}}});
    if (!f.eintrag)
      b.Sea(L"B.bse", [](CResourceSea& sea) { sea.Delete(L"ApplicationFile"); });
    for (auto [keep, file] : {std::pair{f.basis, L"B.bse"}, std::pair{f.application, L"App.sea"},
                              std::pair{f.store, L"Rapports.sea"}}) {
      if (!keep) {
        ASSERT_TRUE(DeleteFileW((b.ordner / file).c_str()));
      }
    }
    AfxSetMessageBoxSuppressed(true);
    EXPECT_EQ(m.AusleihRapportsErmitteln(b.Basis().c_str()), 0);
    EXPECT_TRUE(m.BorrowedRapports().empty());
    const std::wstring text =
        f.fehlt ? FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, (b.ordner / f.fehlt).c_str()).GetString()
                : L"Fehler beim 'Ausleihen' von " + b.Basis() + L":\nEintrag 'ApplicationFile' nicht gefunden!";
    EXPECT_EQ(Boxen(), (std::vector<std::pair<std::wstring, UINT>>{{text, f.icon}}));
    for (auto [keep, file] : {std::pair{f.basis, L"B.bse"}, std::pair{f.application, L"App.sea"},
                              std::pair{f.store, L"Rapports.sea"}})
      EXPECT_EQ(GetFileAttributesW((b.ordner / file).c_str()) != INVALID_FILE_ATTRIBUTES, keep) << file;
    AfxSetMessageBoxSuppressed(true);
    EXPECT_FALSE(m.ProjektAusleihen(b.Basis().c_str()));
    EXPECT_EQ(std::wstring(m.AktuellesGeliehenesProjekt()), L"");
  }
}

TEST_F(ProjektAusleihenTest, ARapportIsFoundOnlyInItsBorrowedFormAndAnUnknownOneIsRefused) {
  CAusleihProjekt b(Rapports{{L"A B:C", {0, 0}}, {L"D", {0, 1}}});
  Borgen({b.Basis()});
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_EQ(Liste().size(), 1u);
  AfxSetMessageBoxSuppressed(true);
  EXPECT_FALSE(m.ProjektZumRapportAusleihen(L"X"));
  EXPECT_FALSE(m.ProjektZumRapportAusleihen(L"A B:C"));
  EXPECT_FALSE(m.ProjektZumRapportAusleihen(L"D"));
  const std::vector<std::pair<std::wstring, UINT>> boxes = {
      {L"Projekt zum Rapport X ist nicht bekannt.\nBitte im Applikationssee nachtragen.", MB_ICONERROR},
      {L"Projekt zum Rapport A ist nicht bekannt.\nBitte im Applikationssee nachtragen.", MB_ICONERROR},
      {L"Projekt zum Rapport D ist nicht bekannt.\nBitte im Applikationssee nachtragen.", MB_ICONERROR}};
  EXPECT_EQ(Boxen(), boxes);
  EXPECT_EQ(std::wstring(m.AktuellesGeliehenesProjekt()), L"");

  // The parameters behind the first blank are not part of the name.
  AfxSetMessageBoxSuppressed(true);
  EXPECT_TRUE(m.ProjektZumRapportAusleihen(L"A_B>C 1 2"));
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(std::wstring(m.AktuellesGeliehenesProjekt()), b.Basis());
}

// The owning project's store is loaded once for all its Rapports; the
// project keeps the name of its own store in its settings.
TEST_F(ProjektAusleihenTest, TwoRapportsOfOneProjectLoadItsStoreOnce) {
  CAusleihProjekt b(Rapports{{L"R1", {}}, {L"R2", {}}});
  CAusleihProjekt c(Rapports{{L"S1", {}}});
  Borgen({b.Basis(), c.Basis()});
  CGtrArchivLumetra& m = Anlegen();
  const CString ownStore = Application().LookupGetString(L"GtrRapportSeePfad", 0, CString());
  CGeaendertZaehler geaendert;
  Zaehlen(geaendert);
  ASSERT_NE(m.LayoutSeite()->Druckoption(), 7);

  ASSERT_TRUE(m.ProjektZumRapportAusleihen(L"R1"));
  EXPECT_EQ(std::wstring(m.AktuellesGeliehenesProjekt()), b.Basis());
  EXPECT_EQ(m.LayoutSeite()->Druckoption(), 7) << "the layout settings of the borrowed project";
  CRapportSpeicher& store = m.RapportSeite()->Speicher();
  ASSERT_NE(store.m_See, nullptr);
  EXPECT_EQ(std::wstring(store.m_See->Filename()), b.ordner / L"Rapports.sea");
  EXPECT_NE(store.m_Liste.RapportFinden(L"R2"), nullptr);
  const int nachDemLaden = geaendert.anzahl;
  EXPECT_GE(nachDemLaden, 1);
  EXPECT_EQ(Application().LookupGetString(L"GtrRapportSeePfad", 0, CString()), ownStore);

  // A change in memory shows that the store was not read again.
  store.m_Liste.NeuerRapport(L"Nur im Speicher");
  ASSERT_TRUE(m.ProjektZumRapportAusleihen(L"R2 mit Parameter"));
  EXPECT_NE(store.m_Liste.RapportFinden(L"Nur im Speicher"), nullptr);
  EXPECT_EQ(geaendert.anzahl, nachDemLaden);

  ASSERT_TRUE(m.ProjektZumRapportAusleihen(L"S1"));
  EXPECT_EQ(std::wstring(m.AktuellesGeliehenesProjekt()), c.Basis());
  EXPECT_EQ(std::wstring(store.m_See->Filename()), c.ordner / L"Rapports.sea");
  EXPECT_EQ(store.m_Liste.RapportFinden(L"R1"), nullptr);
  EXPECT_GT(geaendert.anzahl, nachDemLaden);
  EXPECT_EQ(Application().LookupGetString(L"GtrRapportSeePfad", 0, CString()), ownStore);
  EXPECT_TRUE(Boxen().empty());
}

// The Rapport start borrows first: the borrowed Rapport runs from its
// project's store, and a Rapport of no known project does not start.
TEST_F(ProjektAusleihenTest, AStartWhileBorrowingRunsTheRapportFromItsProjectsStore) {
  CAusleihProjekt b(Rapports{{L"R1", {}}});
  Borgen({b.Basis()});
  CGtrArchivLumetra& m = Anlegen();
  m.Messungen().NeueMessung();
  rapporttest::CSkriptSeiten pages(dispatcher);
  EXPECT_TRUE(m.StarteRapport(L"R1", false, true, 0));
  Pumpen();
  EXPECT_NE(std::find(pages.sent.begin(), pages.sent.end(), L"Probe:R1"), pages.sent.end());
  EXPECT_EQ(std::wstring(m.AktuellesGeliehenesProjekt()), b.Basis());
  EXPECT_TRUE(Boxen().empty());

  pages.sent.clear();
  EXPECT_FALSE(m.StarteRapport(L"Fremd", false, true, 0));
  Pumpen();
  EXPECT_TRUE(pages.sent.empty());
  EXPECT_FALSE(m.DialogIstOffen()) << "no sheet is made for a Rapport that cannot start";
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].first, L"Projekt zum Rapport Fremd ist nicht bekannt.\nBitte im Applikationssee nachtragen.");
}

}  // namespace ausleihtest
