// The colours a data box gives a measurement's curves, limits and reference
// curves, and its info text.
#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <orvanel/archive/GtrArLuGruppen.h>
#include <orvanel/data/DatenBox.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <memory>
#include <vector>

#include "ArchivLumetraFixture.h"

namespace {

// Each test starts from one data box that is initialised with 4 and 7, then inserted under a root
// built on the archive module and registered there. The tests change the measurement's group, mark
// and focus or the module's override, then ask the box again, so a later expectation in a test
// depends on the state the earlier lines left behind.
class DatenBoxFarben : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul);
    box = new CDatenBox;
    box->Init(4, 7);
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
  }
  void TearDown() override {
    // The root was built on the module, so it goes before the base fixture's own tear-down runs.
    wurzel.reset();
    ArchivLumetraFixture::TearDown();
  }
  // Callers pass three different numbers, such as 7, 9 and 8, so a result shows which of the
  // group's colours was picked.
  void Gruppe(int colour, int limit, int reference) {
    CMessungGruppenInfo* group = modul->GruppenSeite()->GruppeNeuAnlegen(L"G", colour, limit, reference);
    ASSERT_NE(group, nullptr);
    messung.GruppeSetzen(group->Id());
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  CDatenBox* box = nullptr;
  CMessungReferenz messung;
};

TEST_F(DatenBoxFarben, CurvesFollowOptionGroupModeFocusAndMark) {
  EXPECT_EQ(box->KurvenFarbe(&messung, 0, 0), 0);
  // An option of -1 gives way to the third argument, here 4; with 6 below, the option itself is
  // returned.
  EXPECT_EQ(box->KurvenFarbe(&messung, -1, 4), 4);
  EXPECT_EQ(box->KurvenFarbe(nullptr, -1, -1), -1);
  EXPECT_EQ(box->KurvenFarbe(nullptr, 6, 4), 6);
  Gruppe(7, 9, 8);
  // The group's 7 replaces option 0, but an option of 5 stands until the override is switched on.
  EXPECT_EQ(box->KurvenFarbe(&messung, 0, 0), 7);
  EXPECT_EQ(box->KurvenFarbe(&messung, 5, 0), 5);
  modul->GruppenSeite()->GruppenfarbeUebersteuert(true);
  EXPECT_EQ(box->KurvenFarbe(&messung, 5, 0), 7);
  modul->GruppenSeite()->GruppenfarbeUebersteuert(false);
  messung.Markieren(true);
  EXPECT_EQ(box->KurvenFarbe(&messung, 5, 0), 3);
  // The mark is still set here, so 2 instead of 3 shows that focus outranks it.
  messung.FokusSetzen(true);
  EXPECT_EQ(box->KurvenFarbe(&messung, 5, 0), 2);
}

TEST_F(DatenBoxFarben, LimitsAndReferences) {
  EXPECT_EQ(box->GrenzFarbe(&messung, 1, 0), 1);
  EXPECT_EQ(box->GrenzFarbe(nullptr, 1, 0), 1);
  // Without a group, reference option 5 turns into 4, while 7 is passed through.
  EXPECT_EQ(box->ReferenzFarbe(&messung, 5, 0), 4);
  EXPECT_EQ(box->ReferenzFarbe(nullptr, 7, 0), 7);
  EXPECT_EQ(box->ReferenzFarbe(nullptr, 5, 0), 4);
  Gruppe(7, 9, 8);
  // Limit option 1 yields to the group's 9, as 0 does for curves and 5 for references; 6 is kept.
  EXPECT_EQ(box->GrenzFarbe(&messung, 1, 0), 9);
  EXPECT_EQ(box->GrenzFarbe(&messung, 6, 0), 6);
  EXPECT_EQ(box->ReferenzFarbe(&messung, 5, 0), 8);
  modul->GruppenSeite()->GruppenfarbeUebersteuert(true);
  EXPECT_EQ(box->GrenzFarbe(&messung, 6, 0), 9);
  modul->GruppenSeite()->GruppenfarbeUebersteuert(false);
  messung.Markieren(true);
  EXPECT_EQ(box->GrenzFarbe(&messung, 6, 1), 5);
  // The mark is cleared so that the next result comes from focus alone.
  messung.Markieren(false);
  messung.FokusSetzen(true);
  EXPECT_EQ(box->ReferenzFarbe(&messung, 5, 2), 5);
}

TEST_F(DatenBoxFarben, ColourIndicesWrapAroundTheTable) {
  // An empty table gives black.
  EXPECT_EQ(box->KurvenfarbeRgb(1), RGB(0, 0, 0));
  {
    // The inner block destroys the list before the colour table is read.
    CResourceList list(&Application(), L"CurveColors");
    for (int i = 0; i < 3; ++i) {
      CResourceEntry* line = list.AddLineTail();
      // Only the first component differs between rows (0, 10, 20), so it identifies the row
      // returned.
      line->SetInt(10 * i, 0);
      line->SetInt(20, 1);
      line->SetInt(30, 2);
    }
  }
  modul->GruppenSeite()->FarbtabelleLesen(&Application());
  ASSERT_EQ(modul->GruppenSeite()->FarbAnzahl(), 3u);
  // With three rows, index 4 wraps to 4 % 3 = 1, the row starting with 10.
  EXPECT_EQ(box->KurvenfarbeRgb(4), RGB(10, 20, 30));
  EXPECT_EQ(box->KurvenfarbeRgb(2), RGB(20, 20, 30));
  // A negative index does not wrap to the last row but gives black.
  EXPECT_EQ(box->KurvenfarbeRgb(-1), RGB(0, 0, 0));
}

TEST_F(DatenBoxFarben, InfoTextCountsOwnOrDescendantReferences) {
  auto* spectra = new CDatenBox;
  spectra->Init(2, 20);
  spectra->NameSetzen(L"Spectra");
  wurzel->KindEinfuegen(spectra);
  wurzel->BoxAnmelden(spectra);
  CString text;
  spectra->InfoText(text);
  EXPECT_STREQ(text, L"Container (2) Spektren (20)\r\nSpectra: no data found.");

  std::vector<std::unique_ptr<CMessungReferenz>> messungen;
  // The reference boxes are declared after the vector and so are destroyed before the measurements
  // they were given.
  CDatenReferenzBox unten, eigen;
  for (int i = 0; i < 12; ++i) {
    messungen.push_back(std::make_unique<CMessungReferenz>());
    unten.NeueReferenzEindeutig(messungen.back().get());
  }
  auto* kind = new CDatenBox;
  kind->Init(4, 7);
  kind->DatenReferenzBoxSetzen(&unten);
  spectra->KindEinfuegen(kind);
  wurzel->BoxAnmelden(kind);
  spectra->InfoText(text);
  // The container has no references of its own yet, so the child's 12 are counted.
  EXPECT_STREQ(text, L"Container (2) Spektren (20)\r\nSpectra:\n12 data entries in all sub-elements.");

  // This measurement is also in the child's box; the text then reports just the container's own
  // single value, not 12 or 13.
  eigen.NeueReferenzEindeutig(messungen[0].get());
  spectra->DatenReferenzBoxSetzen(&eigen);
  spectra->InfoText(text);
  EXPECT_STREQ(text, L"Container (2) Spektren (20)\r\nSpectra\ncontains one value.");
  // Both reference boxes are locals, while the data boxes stay in the tree until TearDown, so they
  // are detached first.
  spectra->DatenReferenzBoxSetzen(nullptr);
  kind->DatenReferenzBoxSetzen(nullptr);
}

}  // namespace

namespace {

std::vector<UINT> MenueIds(const CMenu& menu) {
  std::vector<UINT> ids;
  // Ids are collected by position, so comparisons also check the order of the entries.
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    ids.push_back(menu.GetMenuItemID(i));
  return ids;
}

TEST_F(DatenBoxFarben, ContextMenuOfContainersByDataAndSubtype) {
  CDatenReferenzBox daten;
  CMessungReferenz eine;
  daten.NeueReferenzEindeutig(&eine);
  auto* einzel = new CDatenBox;
  einzel->Init(2, 19);
  einzel->DatenReferenzBoxSetzen(&daten);
  wurzel->KindEinfuegen(einzel);
  wurzel->BoxAnmelden(einzel);
  auto* berichte = new CDatenBox;
  berichte->Init(2, 18);
  wurzel->KindEinfuegen(berichte);
  wurzel->BoxAnmelden(berichte);

  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 100, L"first");
  menu.AppendMenu(MF_STRING, 101, L"last");
  EXPECT_EQ(einzel->KontextMenue(&menu), 4);
  // The last entry, 101, is gone and four new ones follow 100, matching the returned count of 4.
  EXPECT_EQ(MenueIds(menu), (std::vector<UINT>{100, 6003, 6004, 6002, 6007}));
  CString text;
  menu.GetMenuString(6003, text, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"Display options...");

  CMenu zweites;
  ASSERT_TRUE(zweites.CreatePopupMenu());
  zweites.AppendMenu(MF_STRING, 101, L"last");
  EXPECT_EQ(berichte->KontextMenue(&zweites), 1);
  EXPECT_EQ(MenueIds(zweites), (std::vector<UINT>{6003}));
  // Not a container: nothing changes.
  EXPECT_EQ(box->KontextMenue(&zweites), 0);
  // Entry 6003 is still there, so the last entry is removed only when the box is a container.
  EXPECT_EQ(MenueIds(zweites), (std::vector<UINT>{6003}));
  einzel->DatenReferenzBoxSetzen(nullptr);
}

}  // namespace
