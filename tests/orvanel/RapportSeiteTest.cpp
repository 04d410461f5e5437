// The store as the Rapport page of a real root module keeps it: opened at
// the module's creation, written at FileSave, listed for the selection
// boxes; and conditions and definitions on the root's own measurements.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include "ArchivLumetraFixture.h"
#include "RapportLaufHelpers.h"
#include "elsket/FileOperations.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

// Adds nothing to the fixture and only names the group. Each test starts with Anlegen(), because
// the page, the sheet and the measurements all belong to the module it returns.
class RapportSeiteTest : public ArchivLumetraFixture {};

// The id of the page's Rapport box in its template.
constexpr UINT kRapportBox = 1113;

TEST_F(RapportSeiteTest, TheModuleOpensTheStoreAndWritesItAtFileSave) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuRapport& page = *m.RapportSeite();
  const std::wstring file = rapportOrdner / L"Rapports.sea";
  // The file is there before a Rapport is added or a save is asked for, and opening the store
  // leaves the project unmodified.
  EXPECT_TRUE(FileIO::FileExists(file.c_str()));
  EXPECT_FALSE(m.GetProjectModified());

  CRapportListe& store = page.Speicher().m_Liste;
  CRapport* standard = store.NeuerRapport(L"Standard");
  CRapport* hidden = store.NeuerRapport(L"Hidden");
  hidden->m_Flags = 1;
  CRapport* ab = store.NeuerRapport(L"AB");
  ab->m_Flags = 2;
  EXPECT_TRUE(m.GetProjectModified());
  // This command is the save: it is the only step between the two checks of the modified mark.
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  EXPECT_FALSE(m.GetProjectModified());
  {
    CResourceSea written;
    ASSERT_TRUE(written.Create(file.c_str(), true));
    // One line for each Rapport, so Hidden is written too; its flag 1 only keeps it out of the
    // lists below.
    EXPECT_EQ(rapporttest::Lines(written, L"Rapports").size(), 3u);
  }

  std::vector<CString> names;
  EXPECT_EQ(page.RapportNamenAuflisten(names), 2);
  EXPECT_EQ(names, (std::vector<CString>{L"Standard", L"AB"}));

  // The selection box: the Rapports of the bits, else every visible one.
  m.DialogZeigen();
  Pumpen();
  // A property page gets its window when it is first activated, so GetDlgItem() would find no box
  // before this.
  m.Sheet()->SetActivePage(&page);
  Pumpen();
  auto* combo = static_cast<CComboBox*>(page.GetDlgItem(kRapportBox));
  ASSERT_NE(combo, nullptr);
  // Only AB has bit 2. The text "A" is enough to select it, though it is not the full name.
  page.RapportsInComboBox(combo, L"A", 2);
  ASSERT_EQ(combo->GetCount(), 1);
  EXPECT_EQ(combo->GetItemDataPtr(0), ab);
  EXPECT_EQ(combo->GetCurSel(), 0);
  // No Rapport has bit 8, so the box falls back to the two visible ones, and the empty text
  // selects none.
  page.RapportsInComboBox(combo, L"", 8);
  ASSERT_EQ(combo->GetCount(), 2);
  CString text;
  combo->GetLBText(0, text);
  EXPECT_EQ(text, L"Standard");
  EXPECT_EQ(combo->GetItemDataPtr(0), standard);
  EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(RapportSeiteTest, ClosingTheSheetWritesTheStore) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuRapport& page = *m.RapportSeite();
  const std::wstring file = rapportOrdner / L"Rapports.sea";
  m.DialogZeigen();
  Pumpen();
  m.Sheet()->SetActivePage(&page);
  Pumpen();
  ASSERT_NE(page.GetSafeHwnd(), nullptr);
  page.Speicher().m_Liste.NeuerRapport(L"Neu");
  EXPECT_TRUE(m.GetProjectModified());

  m.DialogSchliessen();
  Pumpen();
  EXPECT_EQ(page.GetSafeHwnd(), nullptr) << "the sheet is closed";
  // The mark is cleared with no save command sent, so closing alone wrote the store.
  EXPECT_FALSE(m.GetProjectModified());
  CResourceSea written;
  ASSERT_TRUE(written.Create(file.c_str(), true));
  EXPECT_EQ(rapporttest::Lines(written, L"Rapports").size(), 1u);
}

TEST_F(RapportSeiteTest, ConditionsAndDefinitionsOnTheRootsMeasurements) {
  CGtrArchivLumetra& m = Anlegen();
  // The two measurements differ only in the first argument, so the condition's two answers below
  // come from it.
  m.Messungen().NeueMessung()->ErgebnisSetzen(0, 0, 0);
  m.Messungen().NeueMessung()->ErgebnisSetzen(1, 0, 0);
  rapporttest::CFakeDatenSeite page;
  page.sammlung = &m.Messungen();
  CRapport r;
  // This Rapport comes from no store, so the test itself gives it the root and the data page. Both
  // outlive it, being declared earlier.
  r.m_Wurzel = &m;
  r.m_DatenSeite = &page;
  CRapportBefehl condition;
  condition.Setzen(L"If:BewertungIO", L"");
  CParameterListe run;
  EXPECT_FALSE(r.BedingungPruefen(nullptr, condition, run)) << "the first measurement is not OK";
  // With no focus set, the condition looked at the first measurement; from here on it looks at the
  // second.
  m.Messungen().FokusMessungSetzen(m.Messungen().Messung(1));
  EXPECT_TRUE(r.BedingungPruefen(nullptr, condition, run)) << "the focused one is";
  CRapportBefehl definition;
  definition.Setzen(L"Def:EvalResult", L"[e]");
  EXPECT_EQ(r.Definieren(definition, run, r.m_EigeneParameter), 1);
  ASSERT_EQ(run.size(), 1u);
  // The value is the 1 that the focused measurement got as its first argument.
  EXPECT_EQ(run[0].Ersatzwert(), L"1");
}

}  // namespace
