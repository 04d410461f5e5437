// A data box's assignments to the graph modules of a layout page "A" (real
// modules at "AA", "AB", "AC"), their sea lines, and how the layout page
// shows a box's data in them and wipes them again.
#include <gtest/gtest.h>

#include <belqora/ndplot/GSigNDPlot.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"

namespace {

// A box that notes which fill operation ran, by the module's code.
class CFuellProtokollBox : public CDatenBox {
public:
  bool SigCurvePlotFuellen(CGSigCurvePlot*, int flags, CString code) override {
    gefuellt.push_back(L"plot " + std::wstring(code));
    letzteFlags = flags;
    return true;
  }
  bool NDPlotFuellen(CGSigNDPlot*, int, CString code) override {
    gefuellt.push_back(L"nd " + std::wstring(code));
    return true;
  }
  bool KeysTextBoxFuellen(CGKeysTextBox* box, int flags) override {
    gefuellt.push_back(L"keys");
    return CDatenBox::KeysTextBoxFuellen(box, flags);
  }
  bool TextBoxFuellen(CGTextBox* box, int flags) override {
    gefuellt.push_back(L"text");
    return CDatenBox::TextBoxFuellen(box, flags);
  }
  std::vector<std::wstring> gefuellt;
  int letzteFlags = 0;
};

class DatenBoxGraph : public orvaneltest::ArchivLumetraFixture {
protected:
  template <class T>
  T* Modul(const wchar_t* name) {
    auto* module = new T;
    module->Create(name, seite);
    seite->AddModule(module);
    return module;
  }
  void Seite() {
    modul = &Anlegen();
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", L"A");
    seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
    ASSERT_NE(seite, nullptr);
    plot = Modul<CGSigCurvePlot>(L"Plot");
    keys = Modul<CGKeysTextBox>(L"Keys");
    nd = Modul<CGSigNDPlot>(L"ND");
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    box = new CFuellProtokollBox;
    box->Init(2, 19);
    box->NameSetzen(L"Single values");
    wurzel->KindEinfuegen(box);
    wurzel->BoxAnmelden(box);
  }
  void TearDown() override {
    wurzel.reset();
    ArchivLumetraFixture::TearDown();
  }
  std::vector<std::wstring> Zeilen(const wchar_t* name) {
    std::vector<std::wstring> lines;
    CResourceList list(&Application(), name);
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      lines.emplace_back(list.GetCurrentLine()->GetString(0));
    return lines;
  }

  CGtrArchivLumetra* modul = nullptr;
  CLayoutViewContainer* seite = nullptr;
  CGSigCurvePlot* plot = nullptr;
  CGKeysTextBox* keys = nullptr;
  CGSigNDPlot* nd = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  CFuellProtokollBox* box = nullptr;
};

TEST_F(DatenBoxGraph, AssignmentsAreWrittenInCodeOrderAndReadBack) {
  Seite();
  ASSERT_TRUE(box->GraphModZuordnen(keys));
  ASSERT_TRUE(box->GraphModZuordnen(plot));
  EXPECT_TRUE(wurzel->IstZugeordnet(plot));
  box->GraphZuordnungenLookup(&Application(), lookup::write, false);
  EXPECT_EQ(Zeilen(L"2-19-GraphZuordnungen"), (std::vector<std::wstring>{L"AA", L"AB"}));
  EXPECT_EQ(Application().LookupGetInt(L"2-19-GraphOptionen", 0, -5), 0);
  EXPECT_EQ(Application().LookupGetInt(L"2-19-GraphOptionen", 1, -5), 1);

  // Read back through the tree, in mode 1.
  box->AlleGraphZuordnungenLoesen();
  EXPECT_FALSE(wurzel->IstZugeordnet(plot));
  wurzel->GraphZuordnungenLookup(&Application(), lookup::read, true);
  EXPECT_TRUE(box->IstZugeordnet(plot));
  EXPECT_TRUE(box->IstZugeordnet(keys));
  EXPECT_FALSE(box->IstZugeordnet(nd));

  // Without assignments: no list, but a fresh options entry.
  box->AlleGraphZuordnungenLoesen();
  box->KurvenFarbOptionSetzen(7);
  box->GraphZuordnungenLookup(&Application(), lookup::write, false);
  EXPECT_FALSE(Application().HasEntry(L"2-19-GraphZuordnungen"));
  EXPECT_EQ(Application().LookupGetInt(L"2-19-GraphOptionen", 0, -5), 7);
}

TEST_F(DatenBoxGraph, AListNamingNoModuleIsDeletedWhenRead) {
  Seite();
  {
    CResourceList list(&Application(), L"2-19-GraphZuordnungen");
    list.AddLineTail()->SetText(L"ZZ", 0);
    list.AddLineTail()->SetText(L"B", 0);
  }
  box->GraphZuordnungenLookup(&Application(), lookup::read, false);
  EXPECT_FALSE(Application().HasEntry(L"2-19-GraphZuordnungen"));
  EXPECT_TRUE(box->GraphMods().IsEmpty());
  // Mode 1 creates the options with the box's values.
  EXPECT_EQ(Application().LookupGetInt(L"2-19-GraphOptionen", 1, -5), 1);
}

TEST_F(DatenBoxGraph, ShowingFillsEachModuleByItsClassAndWipingEmptiesThem) {
  Seite();
  for (CGraphMod* m : std::initializer_list<CGraphMod*>{plot, keys, nd})
    ASSERT_TRUE(box->GraphModZuordnen(m));
  box->DarstellOptionenSetzen(box->DarstellOptionen() | 2);
  modul->LayoutSeite()->DatenZeigen(box, 5);
  EXPECT_EQ(box->gefuellt, (std::vector<std::wstring>{L"plot AA", L"keys", L"nd AC"}));
  EXPECT_EQ(box->letzteFlags, 5);
  EXPECT_EQ(std::wstring(keys->KeysText()), L"Single values\r\n");

  // Without the keys option a keys text box is filled as a plain one.
  box->gefuellt.clear();
  box->DarstellOptionenSetzen(1);
  modul->LayoutSeite()->DatenZeigen(box, 1);
  EXPECT_EQ(box->gefuellt[1], L"text");

  box->QuellIndexSetzen(L"AA", 3);
  box->QuellIndexSetzen(L"AB", 4);
  modul->LayoutSeite()->DatenWegwischen(box);
  EXPECT_EQ(std::wstring(keys->GetTextStr()), L"");
  EXPECT_EQ(box->QuellIndex(L"AA"), -1);
  EXPECT_EQ(box->QuellIndex(L"AB"), -1);
  // The assignments stay.
  EXPECT_TRUE(box->IstZugeordnet(nd));
}

TEST_F(DatenBoxGraph, AnAssignmentWhoseModuleIsGoneIsRemoved) {
  Seite();
  ASSERT_TRUE(box->GraphModZuordnen(plot));
  ASSERT_TRUE(box->GraphModZuordnen(keys));
  // The module leaves the page and is destroyed: the box forgets it.
  box->QuellIndexSetzen(L"AA", 2);
  // The plot moves to the end of the page: its assignment follows.
  seite->RemoveModule(plot);
  seite->AddModule(plot);
  wurzel->PositionsCodesErneuern(modul->LayoutWurzel());
  EXPECT_EQ(box->QuellIndex(L"AC"), 2);
  void* moved = nullptr;
  EXPECT_TRUE(box->GraphMods().Lookup(L"AC", moved));
  EXPECT_EQ(moved, plot);
  keys->PreDestroy();
  seite->RemoveModule(keys);
  delete keys;
  EXPECT_EQ(box->GraphMods().GetCount(), 1);
  // A module moved out of the layout root is dropped when shown.
  seite->RemoveModule(plot);
  modul->LayoutSeite()->DatenZeigen(box, 1);
  EXPECT_TRUE(box->GraphMods().IsEmpty());
  EXPECT_TRUE(box->gefuellt.empty());
  plot->UnRegisterGraphModUser(box);
  delete plot;
}

}  // namespace
