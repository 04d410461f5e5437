// The page's property pages as real windows in its sheet (paper format and
// carbon copies), the take-over dialog that duplicates a module from a
// sibling page, and the context-menu item that offers it.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PageFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "WindowPicture.h"

using namespace pagetest;

namespace {

// The index counts from 0, and the id has to be that of a combo box, since the cast is unchecked.
std::wstring ComboEntry(CWnd* page, int id, int index) {
  CString text;
  static_cast<CComboBox*>(page->GetDlgItem(id))->GetLBText(index, text);
  return text.GetString();
}

// The entries come in the order the list box shows them, and an empty list box gives an empty
// vector, so tests can compare whole lists at once.
std::vector<std::wstring> ListEntries(CWnd* page, int id) {
  auto* list = static_cast<CListBox*>(page->GetDlgItem(id));
  std::vector<std::wstring> entries;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    entries.push_back(text.GetString());
  }
  return entries;
}

class PagePagesTest : public PageFixture {
protected:
  // Each opened sheet is cancelled and its window gone before the base TearDown deletes the pages.
  // The loop goes through plain pointers, so a page passed to Open must not be deleted within the
  // test.
  void TearDown() override {
    for (CGOutputWndContainer* page : opened) {
      CGModPropSheet* sheet = page->ExportPropSheet();
      if (sheet && sheet->GetSafeHwnd()) {
        sheet->PressButton(PSBTN_CANCEL);
        uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
      }
    }
    AfxSetMessageBoxSuppressed(false);
    PageFixture::TearDown();
    uitest::PumpPending();
  }

  // Opens the page's sheet on the page of the index (0 format, 1 copies).
  CPropertyPage* Open(CGOutputWndContainer* page, int index) {
    // Messages are pumped after opening and again after the change of page, so that the windows
    // are ready when the caller reaches for their controls.
    page->OnPopupDialog();
    uitest::PumpPending();
    opened.push_back(page);
    CGModPropSheet* sheet = page->ExportPropSheet();
    sheet->SetActivePage(index);
    uitest::PumpPending();
    return sheet->GetPage(index);
  }

  // Each line holds a name, a width and a height: "Size0 1 10", "Size1 2 10" and so on. The number
  // in the name equals the index in the combo box, which shows where a long list was cut.
  void PaperSizes(int count) {
    for (int i = 0; i < count; ++i) {
      const std::wstring line = L"Size" + std::to_wstring(i) + L" " + std::to_wstring(i + 1) + L" 10";
      seas.Application().AddListLine(L"GOutputWnd_PaperSizes", line.c_str());
    }
  }

  // The pages belong to the parent module; this list notes whose sheets have to be closed.
  std::vector<CGOutputWndContainer*> opened;
};

}  // namespace

TEST_F(PagePagesTest, TheSheetHoldsThePageFormatAndCarbonCopyPages) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  Open(page, 0);
  CGModPropSheet* sheet = page->ExportPropSheet();
  ASSERT_EQ(sheet->GetPageCount(), 2);
  // The tests below open pages by index, so they depend on this order: 0 for the format and 1 for
  // the carbon copies.
  EXPECT_EQ(sheet->GetPage(0), static_cast<CPropertyPage*>(page->PageFormatPage()));
  EXPECT_EQ(sheet->GetPage(1), static_cast<CPropertyPage*>(page->CarbonCopyPage()));
}

TEST_F(PagePagesTest, ALongPaperListIsCutTo46Sizes) {
  PaperSizes(48);
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  CPropertyPage* format = Open(page, 0);
  auto* paper = static_cast<CComboBox*>(format->GetDlgItem(IDC_PF_PAPER));
  // 46 sizes and the page's own size, upright and turned.
  EXPECT_EQ(paper->GetCount(), 48);
  // The count alone would not show the cut, as 48 is also the number of lines. Size45 at index 45
  // is the last listed size that is kept.
  EXPECT_EQ(ComboEntry(format, IDC_PF_PAPER, 45), L"Size45");
}

// This is the other side of the limit: 47 lines all stay and make 47 + 2 = 49 entries, while one
// line more brings the list down to 46.
TEST_F(PagePagesTest, A47LinePaperListIsUsedWhole) {
  PaperSizes(47);
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  CPropertyPage* format = Open(page, 0);
  EXPECT_EQ(static_cast<CComboBox*>(format->GetDlgItem(IDC_PF_PAPER))->GetCount(), 49);
  EXPECT_EQ(ComboEntry(format, IDC_PF_PAPER, 46), L"Size46");
}

TEST_F(PagePagesTest, AnUnlistedPageSizeIsOfferedUprightAndTurned) {
  seas.Application().AddListLine(L"GOutputWnd_PaperSizes", L"A4 21.0 29.7");
  seas.Layout().SetLine(L"PageFormat", L"20 25 0 0 100");
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  CPropertyPage* format = Open(page, 0);
  auto* paper = static_cast<CComboBox*>(format->GetDlgItem(IDC_PF_PAPER));
  // One listed size and the page's own 20 x 25 in both directions make three entries; the upright
  // one at index 1 is selected, as it equals the page.
  ASSERT_EQ(paper->GetCount(), 3);
  EXPECT_EQ(ComboEntry(format, IDC_PF_PAPER, 1), L"20.00 cm  x  25.00 cm");
  EXPECT_EQ(ComboEntry(format, IDC_PF_PAPER, 2), L"25.00 cm  x  20.00 cm");
  EXPECT_EQ(paper->GetCurSel(), 1);
  SaveWindowPicture(page->ExportPropSheet()->GetSafeHwnd(), L"zandrel-page-format-page.png");

  // Apply takes the turned size, the inch unit and the boxes into the page
  // and writes its keys.
  paper->SetCurSel(2);
  // The search starts at the top of the list and takes the first entry that begins with "inch".
  static_cast<CComboBox*>(format->GetDlgItem(IDC_PF_UNIT))->SelectString(-1, L"inch");
  format->CheckDlgButton(IDC_PF_BORDERS, BST_CHECKED);
  format->SetDlgItemText(IDC_PF_SCALE, L"80");
  format->OnApply();
  EXPECT_EQ(page->PageWidth(), 25.0f);
  EXPECT_EQ(page->PageHeight(), 20.0f);
  EXPECT_EQ(page->TheUnitMode(), 4);
  // Choosing inch does not convert the stored size: 25 and 20 stay as they were. The box for the
  // borders turns the third number to 1, and the last number is the scale.
  EXPECT_EQ(PageLine(seas.Layout(), L"PageFormat"), L"PageFormat:\t25.000000 20.000000 1 0 80 ");
  EXPECT_EQ(PageLine(seas.Layout(), L"LayoutUnitMode"), L"LayoutUnitMode:\t4 ");
}

TEST_F(PagePagesTest, AListedSizeWithinATenthIsSelected) {
  seas.Application().AddListLine(L"GOutputWnd_PaperSizes", L"Letter 21.59 27.94");
  seas.Application().AddListLine(L"GOutputWnd_PaperSizes", L"A4 21.0 29.7");
  seas.Application().AddListLine(L"GOutputWnd_PaperSizes", L"A4b 21.05 29.65");
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  CPropertyPage* format = Open(page, 0);
  auto* paper = static_cast<CComboBox*>(format->GetDlgItem(IDC_PF_PAPER));
  // Three entries mean that the page's size was found in the list, so it is not added upright and
  // turned. A4b is 0.05 away from A4 in each direction and still counts as a match.
  EXPECT_EQ(paper->GetCount(), 3);
  EXPECT_EQ(paper->GetCurSel(), 2);  // the last match wins
}

TEST_F(PagePagesTest, TheSpinStepsTheScaleByFiveBetween5And200) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  auto* format = dynamic_cast<CPageFormatPP*>(Open(page, 0));
  ASSERT_NE(format, nullptr);
  // An up-down control reports a click to its parent as WM_NOTIFY with UDN_DELTAPOS before it
  // moves. The test sends this message itself, with one step up, which turns 100 into 105.
  NMUPDOWN step{};
  step.hdr.hwndFrom = format->GetDlgItem(IDC_PF_SPIN)->GetSafeHwnd();
  step.hdr.idFrom = IDC_PF_SPIN;
  step.hdr.code = UDN_DELTAPOS;
  step.iDelta = 1;
  format->SendMessage(WM_NOTIFY, IDC_PF_SPIN, reinterpret_cast<LPARAM>(&step));
  EXPECT_EQ(format->PrintScale(), 105);
  CString text;
  format->GetDlgItemText(IDC_PF_SCALE, text);
  EXPECT_EQ(text, L"105");
  // The argument counts steps, not percent: 105 - 30 · 5 would be -45 and is held at 5. Then 5 +
  // 50 · 5 = 255 is held at 200.
  format->StepPrintScale(-30);
  EXPECT_EQ(format->PrintScale(), 5);
  format->StepPrintScale(50);
  EXPECT_EQ(format->PrintScale(), 200);
  format->StepPrintScale(-1);
  EXPECT_EQ(format->PrintScale(), 195);
}

TEST_F(PagePagesTest, TheCarbonCopyPageBindsAndUnbindsSiblingPages) {
  CResourceSea sea2(4001);
  sea2.SetLine(L"LayoutName", L"Second");
  CResourceSea sea3(4001);
  sea3.SetLine(L"LayoutName", L"Third");
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  CGOutputWndContainer* p2 = MakePage(L"P2", sea2);
  MakePage(L"P3", sea3);
  CPropertyPage* copies = Open(p1, 1);
  // P1 has no copies at first, and it does not appear among the available pages itself. The
  // siblings are listed by their LayoutName.
  EXPECT_TRUE(ListEntries(copies, IDC_CC_COPIES).empty());
  EXPECT_EQ(ListEntries(copies, IDC_CC_AVAILABLE), (std::vector<std::wstring>{L"Second", L"Third"}));

  // "<<" takes the selected page; P1 becomes its user.
  static_cast<CListBox*>(copies->GetDlgItem(IDC_CC_AVAILABLE))->SetCurSel(0);
  uitest::PressButton(copies->GetSafeHwnd(), IDC_CC_ADD);
  uitest::PumpPending();
  EXPECT_EQ(ListEntries(copies, IDC_CC_COPIES), (std::vector<std::wstring>{L"Second"}));
  EXPECT_EQ(ListEntries(copies, IDC_CC_AVAILABLE), (std::vector<std::wstring>{L"Third"}));
  ASSERT_EQ(p1->CarbonCopies().GetCount(), 1);
  // The binding is kept on both sides: P1 lists P2 as a copy, and P2 lists P1 as a user. The cast
  // gives the CGraphModUser part of P1, whose address the list is searched for.
  EXPECT_TRUE(p2->GraphModUsers().Find(static_cast<CGraphModUser*>(p1)) != nullptr);
  SaveWindowPicture(p1->ExportPropSheet()->GetSafeHwnd(), L"zandrel-carbon-copy-page.png");

  // Nothing happens without a selection.
  static_cast<CListBox*>(copies->GetDlgItem(IDC_CC_AVAILABLE))->SetCurSel(-1);
  uitest::PressButton(copies->GetSafeHwnd(), IDC_CC_ADD);
  uitest::PumpPending();
  EXPECT_EQ(p1->CarbonCopies().GetCount(), 1);

  // "Hide carbon copies" takes effect at once.
  copies->GetDlgItem(IDC_CC_HIDE)->SendMessage(BM_CLICK);
  uitest::PumpPending();
  // The value is already in the page although OnApply has not been called.
  EXPECT_EQ(p1->HideCarbonCopies(), 1);

  // ">>" gives the page back and unregisters.
  static_cast<CListBox*>(copies->GetDlgItem(IDC_CC_COPIES))->SetCurSel(0);
  uitest::PressButton(copies->GetSafeHwnd(), IDC_CC_REMOVE);
  uitest::PumpPending();
  // Both sides of the binding have to be undone, or P2 would go on holding P1 as a user.
  EXPECT_TRUE(p1->CarbonCopies().IsEmpty());
  EXPECT_TRUE(p2->GraphModUsers().IsEmpty());
  EXPECT_EQ(ListEntries(copies, IDC_CC_AVAILABLE).size(), 2u);
}

TEST_F(PagePagesTest, ACopyAddedOnThePageLeavesTheListWhenDeleted) {
  CResourceSea sea2(4001);
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  CGOutputWndContainer* p2 = MakePage(L"P2", sea2);
  CPropertyPage* copies = Open(p1, 1);
  static_cast<CListBox*>(copies->GetDlgItem(IDC_CC_AVAILABLE))->SetCurSel(0);
  uitest::PressButton(copies->GetSafeHwnd(), IDC_CC_ADD);
  uitest::PumpPending();
  ASSERT_EQ(p1->CarbonCopies().GetCount(), 1);
  // P2 is deleted while P1 still lists it and P1's sheet is open. P1 has to drop the entry then,
  // or its list would keep a pointer to a deleted page.
  DeletePage(p2);
  EXPECT_TRUE(p1->CarbonCopies().IsEmpty());
}

TEST_F(PagePagesTest, InEditModeTheCarbonCopyControlsAreDisabled) {
  CResourceSea sea2(4001);
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  MakePage(L"P2", sea2);
  // The edit mode is set before the sheet is opened, so the controls are already disabled when the
  // page first appears.
  p1->EditMode(1);
  CPropertyPage* copies = Open(p1, 1);
  for (int id : {IDC_CC_COPIES, IDC_CC_AVAILABLE, IDC_CC_ADD, IDC_CC_REMOVE, IDC_CC_HIDE})
    EXPECT_FALSE(copies->GetDlgItem(id)->IsWindowEnabled()) << id;
  p1->EditMode(0);
  // The controls are checked again after the page has been left and made active anew, which the
  // way over page 0 brings about.
  p1->ExportPropSheet()->SetActivePage(0);
  p1->ExportPropSheet()->SetActivePage(1);
  uitest::PumpPending();
  for (int id : {IDC_CC_COPIES, IDC_CC_AVAILABLE, IDC_CC_ADD, IDC_CC_REMOVE, IDC_CC_HIDE})
    EXPECT_TRUE(copies->GetDlgItem(id)->IsWindowEnabled()) << id;
}

TEST_F(PagePagesTest, SetDialogDataRefillsBothPages) {
  CGOutputWndContainer* page = MakePage(L"P1", seas.Layout());
  page->PrintScale(70);
  page->HideCarbonCopies(1);
  // The sheet is not opened here, so the new values are read from the page objects and not from
  // any control.
  page->SetDialogData();
  EXPECT_EQ(page->PageFormatPage()->PrintScale(), 70);
  EXPECT_EQ(page->CarbonCopyPage()->HideValue(), 1);
}

TEST_F(PagePagesTest, CopyModuleFromIsOfferedOnlyWithASiblingPage) {
  seas.Layout().SetLine(L"R_CGRectangle", L"1 1 2 2 0");
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  CModule* r = CModuleMaker::CreateModule(L"CGRectangle", L"R", L"R", L"", 12, p1, nullptr);
  p1->AddModule(r);
  // Each call builds a menu from scratch, because the items offered depend on the pages that exist
  // at that moment. Item 100 makes the menu one that already has an entry when the module adds its
  // own.
  auto itemIds = [r] {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, L"first");
    static_cast<CGraphMod*>(r)->BuildContextMenu(&menu);
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
      ids.push_back(menu.GetMenuItemID(i));
    menu.DestroyMenu();
    return ids;
  };
  const std::vector<UINT> alone = itemIds();
  EXPECT_EQ(std::count(alone.begin(), alone.end(), 104u), 0);
  CResourceSea sea2(4001);
  MakePage(L"P2", sea2);
  const std::vector<UINT> withSibling = itemIds();
  EXPECT_EQ(std::count(withSibling.begin(), withSibling.end(), 104u), 1);
}

TEST_F(PagePagesTest, TheTakeOverDialogDuplicatesAModuleOfASiblingPage) {
  CResourceSea sea2(4001);
  sea2.SetLine(L"LayoutName", L"Second");
  sea2.AddListLine(L"Page.Modules", L"CGRectangle Red Red_box 12");
  sea2.SetLine(L"Red_CGRectangle", L"3 4 5 6 0");
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  CGOutputWndContainer* p2 = MakePage(L"P2", sea2);
  // The module line in P2's sea is enough to give the page its rectangle. Without it the tree
  // below would have no child to select.
  ASSERT_EQ(p2->SubModules().GetCount(), 1);
  int pageImage = -1;
  int pageSelected = -1;
  int moduleImage = -1;
  int moduleSelected = -1;
  std::wstring pageText;
  bool stayedOnPage = false;
  // The watcher has to exist before GraphmodUebernehmen is called, because that call returns only
  // after the dialog is closed. The lambda notes what it sees in the variables above, and they are
  // checked afterwards.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    HWND tree = GetDlgItem(dialog, IDC_GU_TREE);
    auto* treeCtrl = static_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
    HTREEITEM root = treeCtrl->GetRootItem();
    pageText = treeCtrl->GetItemText(root).GetString();
    treeCtrl->GetItemImage(root, pageImage, pageSelected);
    treeCtrl->Expand(root, TVE_EXPAND);
    HTREEITEM child = treeCtrl->GetChildItem(root);
    treeCtrl->GetItemImage(child, moduleImage, moduleSelected);
    // OK is pressed twice: with the page selected the dialog has to stay open, as only a module
    // can be taken over, and with the module selected it closes.
    treeCtrl->SelectItem(root);
    uitest::PressButton(dialog, IDOK);
    uitest::PumpPending();
    stayedOnPage = IsWindow(dialog) && IsWindowVisible(dialog);
    treeCtrl->SelectItem(child);
    SaveWindowPicture(dialog, L"zandrel-take-over-dialog.png");
    uitest::PressButton(dialog, IDOK);
  });
  CGraphMod* taken = p1->GraphmodUebernehmen();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(pageText, L"Second");
  EXPECT_EQ(pageImage, 1);
  EXPECT_EQ(pageSelected, 1);
  EXPECT_EQ(moduleImage, 2);
  EXPECT_EQ(moduleSelected, 11);
  EXPECT_TRUE(stayedOnPage);
  ASSERT_NE(taken, nullptr);
  // The copy belongs to P1 and keeps its settings in P1's sea, under the same name Red. The
  // rectangle's numbers 3 4 5 6 therefore turn up in P1's layout as well.
  EXPECT_EQ(taken->ContainerModule(), p1);
  EXPECT_EQ(taken->InstanceName(), L"Red");
  EXPECT_EQ(taken->TheSea(), &seas.Layout());
  EXPECT_EQ(PageLine(seas.Layout(), L"Red_CGRectangle"), L"Red_CGRectangle:\t3.000000 4.000000 5.000000 6.000000 0 ");
}

TEST_F(PagePagesTest, WithoutSiblingPagesNothingIsTakenOver) {
  CGOutputWndContainer* p1 = MakePage(L"P1", seas.Layout());
  // No watcher is set up, so a dialog opened here would never be answered; the call has to return
  // null without one.
  EXPECT_EQ(p1->GraphmodUebernehmen(), nullptr);
}

namespace {

// Stand-ins for the modules of other libraries and issues: only their
// run-time class names, module names and data-source bits matter to the
// take-over dialog. The records are not registered, so the real classes
// keep their names.
CRuntimeClass* RectangleRecord() { return RUNTIME_CLASS(CGRectangle); }
CRuntimeClass g_textBoxRecord{"CGTextBox", 0, 0xFFFF, nullptr, &RectangleRecord};
// A record refers to its base through a function, not a pointer to the record, so this one is
// needed to make CGTextBox a base of CGKeysTextBox. The chain goes on from there to CGRectangle.
CRuntimeClass* TextBoxRecord() { return &g_textBoxRecord; }
CRuntimeClass g_keysTextBoxRecord{"CGKeysTextBox", 0, 0xFFFF, nullptr, &TextBoxRecord};
CRuntimeClass g_plotRecord{"CGSigCurvePlot", 0, 0xFFFF, nullptr, &RectangleRecord};
CRuntimeClass g_tableRecord{"CGTabelle", 0, 0xFFFF, nullptr, &RectangleRecord};
CRuntimeClass g_valuesRecord{"CGMultiValueDisplay", 0, 0xFFFF, nullptr, &RectangleRecord};

class CStandInModule : public CGRectangle {
public:
  CStandInModule(CRuntimeClass* record, const wchar_t* moduleName, unsigned int sources)
      : m_record(record), m_moduleName(moduleName), m_sources(sources) {}
  // Without a record the module passes as a plain CGRectangle, so its image can depend only on the
  // module name and the data sources.
  CRuntimeClass* GetRuntimeClass() const override { return m_record ? m_record : CGRectangle::GetRuntimeClass(); }
  CString ModuleName() override { return m_moduleName; }
  unsigned int SupportedDataSource() override { return m_sources; }

private:
  // The record is not owned and has to outlive the module; those used here are global.
  CRuntimeClass* m_record;
  CString m_moduleName;
  unsigned int m_sources;
};

}  // namespace

TEST(TakeOverImages, ModulesOfOtherLibrariesAreRecognisedByTheirClassNames) {
  struct Case {
    CRuntimeClass* record;
    const wchar_t* moduleName;
    unsigned int sources;
    int image;
  };
  // The records cover recognition by class and the null entries recognition by module name. CGWmf
  // gets 10 although it has the same source bits as the plot with 4, and CGRectangle with a source
  // bit keeps the 2 seen in the dialog above.
  const Case cases[] = {
      {&g_keysTextBoxRecord, L"CGKeysTextBox", 0, 3},  // a text box kind, found along the base chain
      {&g_plotRecord, L"CGSigCurvePlot", 0x4, 4},
      {&g_tableRecord, L"CGTabelle", 0, 6},
      {&g_valuesRecord, L"CGMultiValueDisplay", 0, 7},
      {nullptr, L"CGBmp", 0, 10},
      {nullptr, L"CGWmf", 0x4, 10},
      {nullptr, L"CGSpektrogramm", 0, 5},
      {nullptr, L"CGSigNDPlot", 0, 9},
      {nullptr, L"CGArrayVisualizer", 0x4 | 0x1, 8},
      {nullptr, L"CGRectangle", 0x1, 2},
  };
  for (const Case& c : cases) {
    CStandInModule module(c.record, c.moduleName, c.sources);
    EXPECT_EQ(CGraphmodUebernehmenDialog::ImageOf(&module), c.image) << c.moduleName;
  }
}
