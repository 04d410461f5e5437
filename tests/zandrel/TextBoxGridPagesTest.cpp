// The pages of the text-box grid and group and the new-row dialog as real
// windows: their checks and messages, the greyed controls of a grid's group,
// Cancel on the style page, and their pictures.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "ElementFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "zandrel/tables/GTextBoxGrid.h"
#include "zandrel/tables/GTextBoxGridGroup.h"
#include "zandrel/tables/GTextBoxGridPages.h"

namespace textboxgridpagestest {

// Opens the property pages of a text-box grid or group as real windows, presses their buttons by
// message and compares the controls with the grid behind them. MakeGrid builds the cells and sorts
// them into the row and column groups that the tests then fetch by number. OpenPage shows the
// wanted page and names its picture; after that Click or a direct OnApply or OnCancel changes the
// state. Message boxes are suppressed from SetUp on, so that a refused input leaves a text to
// compare and does not stop the run.
class TextBoxGridPagesTest : public elementtest::ElementFixture {
protected:
  void SetUp() override {
    ElementFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
  }
  // rows x columns cells of 1 x 0.5 from (0.2, 0.2).
  CGTextBoxGrid* MakeGrid(int rows, int columns) {
    auto* grid = top->Add<CGTextBoxGrid>(L"CGTextBoxGrid", L"G");
    if (!grid)
      return nullptr;
    // Comes before the cells are made, since they go into the grid's boxes container.
    grid->PostCreate();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        CString name;
        name.Format(L"C%d%d", r, c);
        // The parent is the boxes container, not the page: this is what makes the box a cell of
        // the grid.
        CModule* module = CModuleMaker::CreateModule(L"CGTextBox", name, name, L"", 12, grid->BoxesContainer(),
                                                     nullptr);
        auto* box = static_cast<CGTextBox*>(module);
        grid->BoxesContainer()->AddModule(box);
        box->PostCreate();
        // Cells touch without a gap: the one in row 1, column 2 starts at (2.2, 0.7), where its
        // left neighbour ends at x = 2.2.
        box->SetPos(0.2f + static_cast<float>(c), 0.2f + 0.5f * static_cast<float>(r), false);
        box->SetSize(1, 0.5f, false);
      }
    // Forms the groups from the cell positions; ZeileNr and SpalteNr return these groups, so
    // sorting must follow the last SetPos.
    grid->UnterboxenNeuSortieren();
    return grid;
  }
  // SendMessage returns after the page has handled the click, so a test can check the result on
  // the next line.
  static void Click(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

TEST_F(TextBoxGridPagesTest, TheGridPageShowsTheCountsAndInsertsARow) {
  CGTextBoxGrid* grid = MakeGrid(2, 3);
  ASSERT_NE(grid, nullptr);
  CGTextBoxGridPP* page = grid->GridPage();
  OpenPage(grid, page, L"zandrel-grid-page.png");
  EXPECT_EQ(page->GetDlgItemInt(IDC_TBG_ROWS), 2u);
  EXPECT_EQ(page->GetDlgItemInt(IDC_TBG_COLUMNS), 3u);
  // Stands in for the question for the new group's name; an empty answer counts as Cancel.
  page->m_askName = [] { return CString(L"Added"); };
  page->SetDlgItemText(IDC_TBG_ROW_POS, L"-1");
  Click(page, IDC_TBG_NEW_ROW);
  EXPECT_EQ(grid->NrZeilen(), 3);
  EXPECT_EQ(page->GetDlgItemInt(IDC_TBG_ROWS), 3u);
  // Cancelled: nothing.
  page->m_askName = [] { return CString(); };
  Click(page, IDC_TBG_NEW_COLUMN);
  EXPECT_EQ(grid->NrSpalten(), 3);
  // Deleting asks for no name: the column goes although m_askName still returns an empty text.
  Click(page, IDC_TBG_DELETE_COLUMN);
  EXPECT_EQ(grid->NrSpalten(), 2);
  EXPECT_EQ(page->GetDlgItemInt(IDC_TBG_COLUMNS), 2u);
}

TEST_F(TextBoxGridPagesTest, TheArrangePageChecksKindAndInterval) {
  CGTextBoxGrid* grid = MakeGrid(2, 4);
  ASSERT_NE(grid, nullptr);
  CGTextBoxGridOrdnenPP* page = grid->ArrangePage();
  OpenPage(grid, page, L"zandrel-grid-arrange-page.png");
  // No kind is chosen yet, so the page asks for one and aligns nothing.
  Click(page, IDC_TBG_ALIGN);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"Please choose 'row(s)' or 'column(s)'.");
  page->CheckRadioButton(IDC_TBG_KIND_ROWS, IDC_TBG_KIND_COLUMNS, IDC_TBG_KIND_COLUMNS);
  // Column 2's lower cell moved off its line: aligned again on all four.
  CGTextBox* lower = grid->SpalteNr(2)->Boxes()[1];
  lower->SetPos(lower->XPos() + 0.1f, lower->YPos(), false);
  // Switching the suppression off and on empties the record of messages. The check for an empty
  // record below then covers the second click alone.
  AfxSetMessageBoxSuppressed(false);
  AfxSetMessageBoxSuppressed(true);
  Click(page, IDC_TBG_ALIGN);
  // The page has filled in the end of the interval itself: 3 is the last of the columns 0 to 3.
  EXPECT_EQ(page->GetDlgItemInt(IDC_TBG_TO, nullptr, TRUE), 3u);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  EXPECT_FLOAT_EQ(lower->XPos(), grid->SpalteNr(2)->Boxes()[0]->XPos());
  // Distributing needs from < to.
  page->SetDlgItemText(IDC_TBG_FROM, L"2");
  page->SetDlgItemText(IDC_TBG_TO, L"2");
  Click(page, IDC_TBG_DISTRIBUTE);
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"Please enter a valid interval (from - to).");
}

TEST_F(TextBoxGridPagesTest, CancelOnTheStylePageKeepsTheGridsColour) {
  CGTextBoxGrid* grid = MakeGrid(1, 2);
  ASSERT_NE(grid, nullptr);
  CGTextBoxGridStylePP* page = grid->StylePage();
  OpenPage(grid, page, L"zandrel-grid-style-page.png");
  // Changes the page's colour but not yet the grid's. OnCancel returns the page to the grid's
  // grey, and a later OnApply is what carries a colour over.
  page->SetPageColor(RGB(255, 0, 0));
  page->OnCancel();
  EXPECT_EQ(grid->LineColor(), COLORREF(0x808080));
  EXPECT_EQ(page->PageColor(), COLORREF(0x808080));
  page->SetPageColor(RGB(0, 0, 255));
  page->CheckDlgButton(IDC_TBG_LINES, 1);
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(grid->LineColor(), RGB(0, 0, 255));
  EXPECT_EQ(grid->LineFlags(), 1);
}

TEST_F(TextBoxGridPagesTest, TheGroupPageGreysOrientationAndNumberForAGridsGroup) {
  CGTextBoxGrid* grid = MakeGrid(2, 2);
  ASSERT_NE(grid, nullptr);
  CGTextBoxGridGroup* row = grid->ZeileNr(0);
  OpenPage(row, row->GroupPage(), L"zandrel-group-page.png");
  // A grid's sorting gives its groups their orientation and number, so the page shows them without
  // letting them be edited.
  EXPECT_FALSE(row->GroupPage()->GetDlgItem(IDC_TBG_GROUP_ROW)->IsWindowEnabled());
  EXPECT_FALSE(row->GroupPage()->GetDlgItem(IDC_TBG_GROUP_NUMBER)->IsWindowEnabled());
  // Row 0 of a 2 x 2 grid holds two cells.
  EXPECT_EQ(row->GroupPage()->GetDlgItemInt(IDC_TBG_GROUP_COUNT), 2u);
}

TEST_F(TextBoxGridPagesTest, AStandAloneGroupsPageIsEditable) {
  // Added directly and not by a grid's sorting, the group is independent and keeps its orientation
  // and number editable.
  auto* group = top->Add<CGTextBoxGridGroup>(L"CGTextBoxGridGroup", L"Alone");
  ASSERT_NE(group, nullptr);
  group->PostCreate();
  EXPECT_TRUE(group->Independent());
  OpenPage(group, group->GroupPage(), L"zandrel-group-page-standalone.png");
  EXPECT_TRUE(group->GroupPage()->GetDlgItem(IDC_TBG_GROUP_ROW)->IsWindowEnabled());
  EXPECT_TRUE(group->GroupPage()->GetDlgItem(IDC_TBG_GROUP_NUMBER)->IsWindowEnabled());
}

// The templates are German only, tagged neutral: an Italian interface finds
// them all the same; the captions come from the string table (English).
TEST_F(TextBoxGridPagesTest, UnderAnItalianInterfaceTheGermanTemplatesOpen) {
  // Set before the sheet opens, because the templates are looked up when the page windows are
  // created. The language holds for the whole program, hence the return to English at the end.
  AfxSetResourceLanguage(MAKELANGID(LANG_ITALIAN, SUBLANG_NEUTRAL));
  CGTextBoxGrid* grid = MakeGrid(1, 1);
  ASSERT_NE(grid, nullptr);
  grid->OnPopupDialog();
  opened = grid;
  uitest::PumpPending();
  CPropertySheet* sheet = grid->ExportPropSheet();
  ASSERT_NE(sheet, nullptr);
  for (CPropertyPage* page : {static_cast<CPropertyPage*>(grid->GridPage()),
                              static_cast<CPropertyPage*>(grid->ArrangePage()),
                              static_cast<CPropertyPage*>(grid->StylePage())}) {
    // A property page gets its window when it is first activated, so each one is activated before
    // its handle is checked.
    sheet->SetActivePage(page);
    uitest::PumpPending();
    EXPECT_NE(page->GetSafeHwnd(), nullptr);
  }
  CString text;
  grid->StylePage()->GetDlgItemText(IDC_TBG_LINES, text);
  EXPECT_EQ(text, L"mit Linien");
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
}

TEST_F(TextBoxGridPagesTest, TheNewRowDialog) {
  CTextGridGruppeNeuDialog dialog;
  // Returns with the window still open, so the test can read and picture it. DestroyWindow has to
  // close it before the dialog object leaves scope.
  ASSERT_TRUE(dialog.DisplayDialog());
  uitest::PumpPending();
  ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
  CString text;
  dialog.GetDlgItemText(IDC_TBG_NEW_NAME, text);
  EXPECT_EQ(text, L"NewGroup");
  CRect outer;
  dialog.GetWindowRect(&outer);
  // Sized by the window rectangle, so that title bar and frame fit into the picture too.
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(dialog.GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"zandrel-new-row-dialog.png"));
  dialog.DestroyWindow();
}

}  // namespace textboxgridpagestest
