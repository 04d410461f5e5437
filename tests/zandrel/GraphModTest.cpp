// The graphic module base: unit conversion, graphic commands down the tree
// and over the command wire, the tree searches, users and the destruction
// notice, drawing order into a DIB, and the context menu.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModuleTreeFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"

namespace graphmodbasetest {

using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CRecordingDispatcher;
using graphmodtest::CRecordingUser;
using graphmodtest::CTestTopModule;

// A module with the data-source bits it is given.
class CBitsModule : public CGraphMod {
public:
  // The bits are handed in by each test, so the data-source queries can be tried with known masks.
  explicit CBitsModule(unsigned int bits) : m_bits(bits) {}
  unsigned int SupportedDataSource() override { return m_bits; }

private:
  unsigned int m_bits;
};

// Creates a module of that class below the parent and appends it.
template <class T, class... Args>
T* AddBelow(CGraphMod* parent, const wchar_t* name, Args... args) {
  // The name is set before Create, and the module joins its parent's list last. The tests use the
  // returned pointer but do not delete it, since the module is now part of the tree.
  auto* module = new T(args...);
  module->SetUserIfName(name);
  module->Create(name, parent);
  parent->AddModule(module);
  return module;
}

using GraphModTest = ModuleTreeTest;

TEST(GraphModUnitsTest, LayoutLengthsBecomeLogicalUnitsTruncatedAndLimited) {
  // One layout unit is 100 logical units. Fractions are cut towards zero, so 0.015 gives 1 and
  // -0.015 gives -1, not -2. Results stay within 16 signed bits: 400 would be 40000 and becomes
  // 32767. The limit has to be applied before the conversion to an integer, since converting a
  // float as large as 1e30 directly is undefined.
  const struct {
    float layout;
    int logical;
  } cases[] = {{1.5f, 150},     {327.67f, 32767},   {400.0f, 32767}, {-327.68f, -32768},
               {-400.0f, -32768}, {0.015f, 1},       {-0.015f, -1},   {0.0f, 0},
               {1e30f, 32767},  {-1e30f, -32768}, {2.999f, 299},   {-2.999f, -299}};
  for (const auto& c : cases)
    EXPECT_EQ(CGraphMod::P(c.layout), c.logical) << c.layout;
  // The float version has no such limit and returns the full 40000.
  EXPECT_EQ(CGraphMod::Pos2PixelF(400.0f), 40000.0f);
}

TEST_F(GraphModTest, PointSizesWithoutAPageAreLayoutLengths) {
  // With no page to give a scale, the point size is multiplied by 100 like any layout length, so
  // 72 becomes 7200.
  EXPECT_EQ(top->Pt(72), 7200);
  EXPECT_EQ(top->Pt(10), 1000);
  EXPECT_EQ(top->Pp(1.5f, -0.015f), CPoint(150, -1));
}

TEST_F(GraphModTest, CreateTakesTopAndSeasFromAGraphicParent) {
  auto* a = AddBelow<CBitsModule>(top, L"A", 0u);
  auto* b = AddBelow<CBitsModule>(a, L"B", 0u);
  EXPECT_EQ(top->TopGraphModule(), top);
  EXPECT_EQ(a->TopGraphModule(), top);
  EXPECT_EQ(b->TopGraphModule(), top);
  // B is two levels down and still has the layout of top, which shows that Create hands it on from
  // parent to child.
  EXPECT_EQ(b->TheSea(), &seas.Layout());
  EXPECT_EQ(b->TheProjectSea(), CSeaBase::ApplicationSea());
  ASSERT_NE(b->ExportPropSheet(), nullptr);
  EXPECT_EQ(b->PageWindow(), top->PageWindow());
  EXPECT_EQ(b->ModuleName(), L"CGraphMod");
}

TEST_F(GraphModTest, DataSourceQueries) {
  auto* none = AddBelow<CBitsModule>(top, L"None", 0u);
  auto* plot = AddBelow<CBitsModule>(top, L"Plot", 0x80002008u);
  auto* text = AddBelow<CBitsModule>(top, L"Text", 0x1u);
  // Asking for no bits is answered with yes, even by a module that supports none.
  EXPECT_TRUE(none->SupportsDataSource(0));
  EXPECT_FALSE(none->SupportsDataSource(0x8));
  // One matching bit among others is enough: 0x80002008 contains 0x8.
  EXPECT_TRUE(plot->SupportsDataSource(0x8));

  const struct {
    CGraphMod* module;
    int in;
    int out;
  } tests[] = {{none, 0, 1}, {plot, 0x8, 1}, {text, 0x8, 0}, {text, 0x1, 1}};
  for (const auto& t : tests) {
    // IntValue carries the mask in and the answer out. A command used again would ask with the
    // previous answer, so each row builds a new one.
    CGraphModCommand command(L"TestSupportedDataSource");
    command.IntValue = t.in;
    t.module->ProcessGMCommand(&command);
    EXPECT_EQ(command.IntValue, t.out) << t.module->Name().GetString() << " " << t.in;
  }
  CGraphModCommand query(L"GetSupportedDataSource");
  plot->ProcessGMCommand(&query);
  // The highest bit is set, so the value is negative as an int and is compared as unsigned.
  EXPECT_EQ(static_cast<unsigned int>(query.IntValue), 0x80002008u);
}

// Base commands are passed on too: the answer left is the last module's.
TEST_F(GraphModTest, QueriesSentHighUpEndWithTheLastModulesAnswer) {
  AddBelow<CBitsModule>(top, L"Plot", 0x80002008u);
  AddBelow<CBitsModule>(top, L"Text", 0x1u);
  CGraphModCommand query(L"GetSupportedDataSource");
  top->ProcessGMCommand(&query);
  // Plot answers first and Text overwrites it, because sub-modules are visited in the order they
  // were added. A query sent to the top therefore does not collect the masks of the tree.
  EXPECT_EQ(query.IntValue, 0x1);
}

TEST_F(GraphModTest, UnknownCommandsReturnTheLastSubModulesValue) {
  CGraphModCommand unknown(L"NoSuchCommand");
  EXPECT_EQ(top->ProcessGMCommand(&unknown), 0);
  auto* r1 = top->Add<CGRectangle>(L"CGRectangle", L"R1");
  ASSERT_NE(r1, nullptr);
  // A rectangle answers its position query with 1 and stops it there.
  CGraphModCommand position(L"GetXPosWidth");
  EXPECT_EQ(top->ProcessGMCommand(&position), 1);
  // The layout has no line for R1, so these are the defaults of a new rectangle: x 0.5 and width
  // 1.5.
  EXPECT_EQ(position.Values[0], 0.5);
  EXPECT_EQ(position.Values[1], 1.5);
  AddBelow<CBitsModule>(top, L"Last", 0u);
  // The rectangle still fills in the values, but the module after it returns 0 and that is what
  // comes back. A result of 0 does not mean that the command went unanswered.
  EXPECT_EQ(top->ProcessGMCommand(&position), 0);
  // Names are compared exactly, letter case included.
  CGraphModCommand lower(L"getxposwidth");
  EXPECT_EQ(r1->ProcessGMCommand(&lower), 0);
}

TEST_F(GraphModTest, CommandsArriveOverTheWireNamedAfterTheUserInterfaceName) {
  auto* r1 = top->Add<CGRectangle>(L"CGRectangle", L"R1");
  ASSERT_NE(r1, nullptr);
  r1->SetUserIfName(L"Box");
  auto* wire = new CModuleInputWire;
  // The wire has the same name as the user interface name set above, and by that name it belongs
  // to this module. PostCreate follows once the wire is in the tree.
  wire->Create(L"Box", r1);
  r1->AddModule(wire);
  r1->PostCreate();

  CGraphModCommand command(L"GetYPosHeight");
  CModuleOutputWire::STransfer transfer{};
  transfer.data = &command;
  EXPECT_EQ(wire->ProcessData(transfer, 136, nullptr), 1);
  EXPECT_EQ(command.Values[1], 1.5);
  // The same transfer is refused with -1 under another number, while 136 lets the command through
  // to the rectangle.
  EXPECT_EQ(wire->ProcessData(transfer, 137, nullptr), -1);
}

TEST_F(GraphModTest, FindingAndVerifyingModules) {
  auto* a = AddBelow<CBitsModule>(top, L"A", 0x1u);
  auto* b = AddBelow<CBitsModule>(top, L"B", 0x2u);
  auto* c = AddBelow<CBitsModule>(a, L"C", 0x2u);

  CObList all;
  // A mask of 0 accepts any module. The top, passed as the last argument, is not in the list,
  // which leaves A, B and C.
  top->FindGraphMods(0, &all, 0, top);
  // The count is asserted because GetNext must not be called after the end of the list.
  ASSERT_EQ(all.GetCount(), 3);
  POSITION position = all.GetHeadPosition();
  EXPECT_EQ(all.GetNext(position), c);  // post-order: children before their parent
  EXPECT_EQ(all.GetNext(position), a);
  EXPECT_EQ(all.GetNext(position), b);

  AddBelow<CBitsModule>(b, L"D", 0u);
  CObList withMask;
  // The search starts at the top although it is called on C: B is found and does not lie below C.
  // A and D lack the bit 0x2.
  c->FindGraphMods(0x2, &withMask, 1, nullptr);
  EXPECT_EQ(withMask.GetCount(), 2);  // C and B from the top

  // A null module is answered with 0. B is not below A, so it is found only when the third
  // argument is 1. C is in the tree but has 0x2 and not the 0x1 asked for.
  EXPECT_EQ(a->VerifyGraphMod(0, nullptr, 1), 0);
  EXPECT_EQ(a->VerifyGraphMod(0, b, 1), 1);
  EXPECT_EQ(a->VerifyGraphMod(0, b, 0), 0);
  EXPECT_EQ(a->VerifyGraphMod(0x1, c, 1), 0);
}

TEST_F(GraphModTest, FillComboSelectsTheCurrentModuleOrZero) {
  auto* a = AddBelow<CBitsModule>(top, L"A", 0u);
  auto* b = AddBelow<CBitsModule>(top, L"B", 0u);
  CComboBox combo;
  ASSERT_NE(top->PageWindow(), nullptr);
  // The style has no sorting, so the entries keep the order of the list and an index in the box is
  // an index in the list.
  const BOOL made = combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), top->PageWindow(), 100);
  ASSERT_TRUE(made) << GetLastError();
  CObList modules;
  modules.AddTail(a);
  modules.AddTail(b);
  EXPECT_EQ(CGraphMod::FillCombo(combo, &modules, b), 1);
  EXPECT_EQ(combo.GetItemDataPtr(0), a);
  combo.ResetContent();
  // A module that is not in the list gives 0, the same as the first entry, and the box is filled
  // all the same.
  EXPECT_EQ(CGraphMod::FillCombo(combo, &modules, top), 0);
  EXPECT_EQ(combo.GetCount(), 2);
  combo.DestroyWindow();
}

TEST_F(GraphModTest, UsersRegisterOnceAndHearOfDestructionAfterTheChildren) {
  std::vector<std::wstring> log;
  CRecordingUser first(L"first", log);
  CRecordingUser second(L"second", log);
  CRecordingUser child(L"child", log);
  auto* a = AddBelow<CBitsModule>(top, L"A", 0u);
  EXPECT_EQ(top->RegisterGraphModUser(nullptr), 0);
  EXPECT_EQ(top->RegisterGraphModUser(&first), 1);
  EXPECT_EQ(top->RegisterGraphModUser(&second), 1);
  // Registering the same user again succeeds without adding it a second time, so the count stays
  // at 2 and the user will hear of the destruction once.
  EXPECT_EQ(top->RegisterGraphModUser(&first), 1);
  EXPECT_EQ(top->GraphModUsers().GetCount(), 2);
  EXPECT_EQ(a->RegisterGraphModUser(&child), 1);

  top->PreDestroy();
  // The user of the child hears first, while the parent is still there. Within one module the
  // users hear in the order they registered.
  EXPECT_EQ(log, (std::vector<std::wstring>{L"child destroyed A", L"first destroyed P", L"second destroyed P"}));

  // PreDestroy notifies the users but leaves them registered, so the first removal still finds its
  // entry and the second does not.
  EXPECT_EQ(top->UnRegisterGraphModUser(&second), 1);
  EXPECT_EQ(top->UnRegisterGraphModUser(&second), 0);
  EXPECT_EQ(CGraphModUser().UserName(), L"?");
}

TEST_F(GraphModTest, SaveAllWritesOneCommentHeaderPerModule) {
  top->Add<CGRectangle>(L"CGRectangle", L"R1");
  // The headers are looked for in a file written afterwards, because what counts here is the text
  // a reader of the layout file sees.
  top->SaveAll(true);
  const CString file = [&] {
    CString path;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path.Format(L"%szandrel_saveall_%lu.sea", temp, GetCurrentProcessId());
    return path;
  }();
  ASSERT_TRUE(seas.Layout().SaveAs(file));
  CStdioFile read;
  ASSERT_TRUE(read.Open(file, CFile::modeRead));
  CString all;
  CString line;
  // ReadString drops the line end, so one is put back to keep neighbouring lines from running
  // together in the search.
  while (read.ReadString(line))
    all += line + L"\n";
  read.Close();
  DeleteFileW(file);
  EXPECT_NE(all.Find(L" ---------------- P ----------------"), -1) << all.GetString();
  EXPECT_NE(all.Find(L" ---------------- R1 ----------------"), -1) << all.GetString();
}

// A long instance name keeps its whole header and keys.
TEST_F(GraphModTest, LongInstanceNamesKeepWholeKeys) {
  // The key looked up below is 166 characters long, 150 from the name and 16 from the ending. A
  // name cut short on the way would store it under another key.
  const CString name(L'N', 150);
  auto* r = top->Add<CGRectangle>(L"CGRectangle", name);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(seas.Layout().HasEntry(name + L"_CGRectangle_RGB"));
}

TEST_F(GraphModTest, ContextMenuItemsAndTheRegisteredUsers) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // The placeholder shows that the menu is emptied first: afterwards there are 5 items, namely
  // four commands and a separator, and 1000 is not among them.
  menu.AppendMenu(MF_STRING, 1000, L"placeholder");
  EXPECT_EQ(top->BuildContextMenu(&menu), 5);
  CString text;
  menu.GetMenuString(1001, text, MF_BYCOMMAND);
  EXPECT_EQ(text, LoadZandrelString(IDS_GM_SETTINGS));
  EXPECT_EQ(text, L"Settings...");
  menu.GetMenuString(1002, text, MF_BYCOMMAND);
  EXPECT_EQ(text, L"New sub-module...");
  menu.GetMenuString(1003, text, MF_BYCOMMAND);
  EXPECT_EQ(text, L"Delete sub-module...");
  menu.GetMenuString(1005, text, MF_BYCOMMAND);
  EXPECT_EQ(text, L"Show registered data sources");
  // The separator takes the fourth place and uses up its number, which is why the item after it is
  // 1005 and not 1004.
  EXPECT_EQ(menu.GetMenuItemID(3), 0u);  // the separator
  EXPECT_EQ(menu.GetMenuItemCount(), 5);
  menu.DestroyMenu();

  AfxSetMessageBoxSuppressed(true);
  // The number handed over is the menu id without its base of 1000, so 5 is the item with id 1005.
  top->ProcessContextMenu(5);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"P\nNo registered data sources.");
  std::vector<std::wstring> log;
  CRecordingUser box(L"Data box 1", log);
  top->RegisterGraphModUser(&box);
  top->ProcessContextMenu(5);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"P\nData box 1\r\n\r\n(--> Stdout)");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  AfxSetMessageBoxSuppressed(false);
  // The user is a local object and ends with this test, while the top lives until TearDown and
  // must not keep a pointer to it.
  top->UnRegisterGraphModUser(&box);
}

// Draws its area in its colour in page coordinates: the module's own
// drawing without the rectangle element.
class CFillModule : public CGraphMod {
public:
  CFillModule(CRect area, COLORREF colour) : m_area(area), m_colour(colour) {}
  void DrawMe(CDC* dc) override {
    // The area is in page coordinates, so a child is not moved by its parent's position.
    dc->FillSolidRect(m_area, m_colour);
    ++draws;
    Invalidate(1);  // drawing code may change properties: no repaint
  }
  int draws = 0;

private:
  CRect m_area;
  COLORREF m_colour;
};

TEST_F(GraphModTest, ParentsAreDrawnBeforeChildrenAndDrawingInvalidatesNothing) {
  auto* parent = AddBelow<CFillModule>(top, L"Red", CRect(0, 0, 40, 40), RGB(255, 0, 0));
  // The blue square lies wholly inside the red one. The pixel at (15, 15) is blue only if the
  // child is drawn after its parent.
  auto* child = AddBelow<CFillModule>(parent, L"Blue", CRect(10, 10, 20, 20), RGB(0, 0, 255));
  // Building the tree may have recorded entries, and the check after drawing expects none.
  top->invalidations.clear();
  DibCanvas canvas(50, 50);
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(15, 15), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(45, 45), RGB(255, 255, 255));
  EXPECT_EQ(parent->draws, 1);
  EXPECT_EQ(child->draws, 1);
  EXPECT_TRUE(top->invalidations.empty());
  EXPECT_FALSE(child->IsDrawing());
  // Outside drawing the same call reaches the page.
  child->Invalidate(1);
  // This is the counterpart to the empty list above: it shows that the top does record the call,
  // and that drawing is what held it back.
  EXPECT_EQ(top->invalidations.size(), 1u);
}

TEST_F(GraphModTest, PrintPagesAreTheLargestOfTheTree) {
  AddBelow<CBitsModule>(top, L"A", 0u);
  EXPECT_EQ(top->PrintCountPagesAll(), 1u);
}

}  // namespace graphmodbasetest

namespace graphmodbasetest {

TEST_F(GraphModTest, LoadSettingsHandsTheSeaToEverySubModule) {
  auto* a = AddBelow<CBitsModule>(top, L"A", 0u);
  auto* b = AddBelow<CBitsModule>(a, L"B", 0u);
  CResourceSea other(101);
  top->LoadSettings(&other);
  // Both levels receive the new sea, not just the direct children.
  EXPECT_EQ(a->TheSea(), &other);
  EXPECT_EQ(b->TheSea(), &other);
  // The module the call is made on keeps its own sea, and a null sea changes nothing further down.
  EXPECT_EQ(top->TheSea(), &seas.Layout());
  top->LoadSettings(nullptr);
  EXPECT_EQ(b->TheSea(), &other);
}

TEST_F(GraphModTest, APageAddedInFrontComesFirst) {
  auto* frame = top->Add<CGFrame>(L"CGFrame", L"F");
  ASSERT_NE(frame, nullptr);
  CGModPropSheet* sheet = frame->ExportPropSheet();
  ASSERT_EQ(sheet->GetPageCount(), 2);
  // Both pointers are taken before the removal, since the numbers of the pages shift with it.
  // Removing a page does not destroy it, because the same page is added again below.
  CPropertyPage* rectanglePage = sheet->GetPage(0);
  CPropertyPage* framePage = sheet->GetPage(1);
  frame->RemovePropPage(framePage);
  EXPECT_EQ(sheet->GetPageCount(), 1);
  frame->AddPropPageFront(framePage);
  ASSERT_EQ(sheet->GetPageCount(), 2);
  EXPECT_EQ(sheet->GetPage(0), framePage);
  EXPECT_EQ(sheet->GetPage(1), rectanglePage);
}

// The library's classes join the register in the order of its class table.
TEST(GraphModRegistrationsTest, TheClassesAreRegisteredInTheTablesOrder) {
  // The library's whole class table, all 24 names in its order, each registered once.
  const std::vector<std::wstring> table = {
      L"CQornViewValueGen", L"CGPicture", L"CGBmp", L"CGColoredBar", L"CGColoredHBar", L"CGColoredLRBar",
      L"CGColoredUDBar", L"CGDateTextBox", L"CGFrame", L"CGKeysTextBox", L"CGListTextBox", L"CGLine",
      L"CGMultiValueDisplay", L"CGOutputWndContainer", L"CGRectangle", L"CGScaleGrid", L"CGSigCurvePlot",
      L"CGTabelle", L"CGTextBox", L"CGTextBoxGrid", L"CGTextBoxGridGroup", L"CGTextBoxNumeric", L"CGWmf",
      L"CLayoutViewContainer",
  };
  ASSERT_EQ(table.size(), 24u);
  std::vector<std::wstring> registered;
  // Classes from elsewhere may stand in the same register and are passed over, so only the order
  // among the 24 names counts. A class registered twice would be pushed twice and fail the
  // comparison, as would a missing one.
  for (const CModuleRegister* entry = CModuleRegister::Head(); entry; entry = entry->Next()) {
    if (std::find(table.begin(), table.end(), entry->Name()) != table.end())
      registered.push_back(entry->Name());
  }
  EXPECT_EQ(registered, table);
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGFrame"), RUNTIME_CLASS(CGFrame));
  EXPECT_EQ(search.SearchModule(L"CGRectangle"), RUNTIME_CLASS(CGRectangle));
  // The search is exact in letter case, so a module line in a layout file has to spell the class
  // name as it is registered.
  EXPECT_EQ(search.SearchModule(L"CGframe"), nullptr);
}

TEST(GraphModCommandNamesTest, TheEightSharedNames) {
  // The two arrays are matched by index, so a new name has to go to the same place in both, and
  // the loop's count of 8 has to grow with them.
  const CString* names[] = {&GraphModCommands::GetXPosWidth, &GraphModCommands::GetYPosHeight,
                            &GraphModCommands::GetXScale,    &GraphModCommands::GetYScale,
                            &GraphModCommands::GetZScale,    &GraphModCommands::SetXBounds,
                            &GraphModCommands::SetYBounds,   &GraphModCommands::SetZBounds};
  const wchar_t* texts[] = {L"GetXPosWidth", L"GetYPosHeight", L"GetXScale",  L"GetYScale",
                            L"GetZScale",    L"SetXBounds",    L"SetYBounds", L"SetZBounds"};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(*names[i], texts[i]);
}

// Both pages exist in English and German.
TEST(GraphModResourcesTest, ThePagesInBothLanguages) {
  HMODULE module = ZandrelInstanceHandle();
  // The casts give both ids the same type, which the braced list needs for its element type to be
  // deduced.
  for (WORD id : {WORD(IDD_GRECTANGLE_PP), WORD(IDD_GFRAME_PP)}) {
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)})
      EXPECT_NE(FindResourceExW(module, RT_DIALOG, MAKEINTRESOURCEW(id), language), nullptr) << id << " " << language;
  }
}

}  // namespace graphmodbasetest
