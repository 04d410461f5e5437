// The layout page's standard colours by role, their "-Farben" entry, the
// curve colour table from "CurveColors", and the layout root with a page
// made from a sea in memory.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <vector>

#include "ArchivLumetraFixture.h"

namespace {

using orvaneltest::ArchivLumetraFixture;
using Rolle = CGtrArLuLayouts::Farbrolle;

// The position in the result is the role's number in Farbrolle, so one comparison checks every
// role and its place.
std::vector<int> LayoutRollen(const CGtrArLuLayouts& page) {
  std::vector<int> roles;
  for (int r = 0; r < CGtrArLuLayouts::kAnzahlRollen; ++r)
    roles.push_back(page.StandardFarbe(static_cast<Rolle>(r)));
  return roles;
}

// Appends to "CurveColors" and keeps earlier lines, so a second call makes the table longer. The
// columns are red, green and blue: i = 4 gives 4, 8, 251.
void LayoutFarbenEintragen(CResourceSea& sea, int lines) {
  CResourceList list(&sea, L"CurveColors");
  for (int i = 0; i < lines; ++i) {
    CResourceEntry* line = list.AddLineTail();
    line->SetInt(i, 0);
    line->SetInt(2 * i % 256, 1);
    line->SetInt(255 - i, 2);
  }
}

class LayoutFarbenTest : public ArchivLumetraFixture {};

TEST_F(LayoutFarbenTest, TheRolesStartAtTheirDefaultsAndAResetGivesTheResetValues) {
  CGtrArLuLayouts& page = *Anlegen().LayoutSeite();
  EXPECT_EQ(LayoutRollen(page), (std::vector<int>{0, 1, 3, 2, 5, 4, 5}));
  EXPECT_EQ(page.FarbeNormal(), 0);
  EXPECT_EQ(page.FarbeNormalGrenzen(), 1);
  EXPECT_EQ(page.FarbeMarkiert(), 3);
  EXPECT_EQ(page.FarbeFokus(), 2);
  EXPECT_EQ(page.FarbeFokusGrenzen(), 5);
  EXPECT_EQ(page.FarbeReferenz(), 4);
  EXPECT_EQ(page.FarbeFokusReferenz(), 5);
  root->FarbtabelleAktualisiert(false);
  EXPECT_EQ(LayoutRollen(page), (std::vector<int>{0, 1, 3, 2, 5, 4, 5}));
  // The reset values are not the starting defaults: positions 2 and 3 change from 3, 2 to 2, 3,
  // and the last role goes from 5 to 9.
  root->FarbtabelleAktualisiert(true);
  EXPECT_EQ(LayoutRollen(page), (std::vector<int>{0, 1, 2, 3, 5, 4, 9}));
}

TEST_F(LayoutFarbenTest, SixRolesAreStoredAndNormalLimitsComesBackAtItsDefault) {
  CGtrArLuLayouts* page = Anlegen().LayoutSeite();
  // Each role gets a value that tells its number, so a skipped or shifted entry shows up in the
  // stored list.
  for (int r = 0; r < CGtrArLuLayouts::kAnzahlRollen; ++r)
    page->StandardFarbeSetzen(static_cast<Rolle>(r), 10 + r);
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  std::vector<int> stored;
  for (std::size_t i = 0; i < 7; ++i)
    stored.push_back(Application().LookupGetInt(L"ArchivLumetra-Farben", i, -1));
  // 11, the value of role 1, is missing and the later roles move up one place. The final -1 is the
  // lookup's default, so there is no seventh entry.
  EXPECT_EQ(stored, (std::vector<int>{10, 12, 13, 14, 15, 16, -1}));

  // The old module must be gone before the new one reads the sea; the page pointer from above is
  // dead from here on.
  root.reset();
  page = Anlegen().LayoutSeite();
  // Reading undoes the shift: the second stored entry, 12, goes to role 2, while role 1 takes its
  // default 1 and not the 11 set before.
  EXPECT_EQ(LayoutRollen(*page), (std::vector<int>{10, 1, 12, 13, 14, 15, 16}));
}

TEST_F(LayoutFarbenTest, ABorrowingProjectWritesNoColours) {
  Application().LookupSetInt(L"BorrowedProjects", 1, 0);
  CGtrArLuLayouts* page = Anlegen().LayoutSeite();
  page->StandardFarbeSetzen(CGtrArLuLayouts::kNormal, 42);
  // Only accesses made by the save may count, so those from creating the module are dropped first.
  seas.ClearLog();
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  EXPECT_EQ(Application().LookupGetInt(L"ArchivLumetra-Farben", 0, -1), 0) << "as read at creation";
  for (const orvaneltest::SeaAccess& a : seas.Log()) {
    if (a.access == SeaAccessLog::Access::Write) {
      EXPECT_NE(a.identifier, L"ArchivLumetra-Farben");
      EXPECT_NE(a.identifier, L"ArchivLumetra-Druckoption");
    }
  }
}

TEST_F(LayoutFarbenTest, TheColourTableComesFromCurveColorsUpTo100) {
  // The lines must be in the sea before Anlegen, because the page is expected to have its table
  // right after creation.
  LayoutFarbenEintragen(Application(), 6);
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuLayouts& page = *m.LayoutSeite();
  EXPECT_EQ(page.FarbAnzahl(), 6u);
  EXPECT_EQ(m.FarbeZuIndex(4), RGB(4, 8, 251));
  EXPECT_EQ(m.FarbeZuIndex(5), RGB(5, 10, 250));
  // An index outside the table gives black, below zero as well as past the end.
  EXPECT_EQ(m.FarbeZuIndex(-1), RGB(0, 0, 0));
  EXPECT_EQ(m.FarbeZuIndex(100), RGB(0, 0, 0));

  root.reset();
  LayoutFarbenEintragen(Application(), 120);  // 126 lines in all
  CGtrArchivLumetra& more = Anlegen();
  EXPECT_EQ(more.LayoutSeite()->FarbAnzahl(), 100u);
  EXPECT_EQ(more.FarbeZuIndex(99), RGB(93, 186, 162)) << "line 99 is the 94th of the second batch";
}

TEST_F(LayoutFarbenTest, APageFromASeaInMemoryHangsBelowTheLayoutRoot) {
  CGtrArchivLumetra& m = Anlegen();
  auto* sea = new CResourceSea;
  sea->LookupSetString(L"LayoutName", L"Gear box: front");
  CLayoutViewContainer* layout = m.LayoutSeite()->SeiteAusSeeAnlegen(sea);
  ASSERT_NE(layout, nullptr);
  // The instance name is the title with "Layout-" in front, the space turned into an underscore
  // and the colon into a dot. The title shown to the user stays as it was.
  EXPECT_EQ(layout->InstanceName(), L"Layout-Gear_box._front");
  EXPECT_EQ(layout->UserIfName(), L"Gear box: front");
  EXPECT_EQ(layout->BitmapId(), 63);
  EXPECT_EQ(layout->TheSea(), sea);
  EXPECT_EQ(layout->TheProjectSea(), &Application());
  EXPECT_EQ(m.LayoutWurzel()->FindModuleByName(L"Layout-Gear_box._front"), layout);
  EXPECT_EQ(m.LayoutSeite()->AnzahlSeiten(), 1u);
  // A reset of the colours reaches the page.
  m.FarbtabelleAktualisiert(true);

  // A sea without "LayoutName" is refused and stays with the caller, who deletes it. The accepted
  // sea above is in use by its page and is not deleted here.
  auto* noName = new CResourceSea;
  EXPECT_EQ(m.LayoutSeite()->SeiteAusSeeAnlegen(noName), nullptr);
  delete noName;
}

}  // namespace
