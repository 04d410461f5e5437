// The text-box grid and its row and column groups: sorting cells into rows
// and columns, inserting and deleting rows, passing texts on, the groups'
// list operations, odd stored group numbers and tolerances, and a picture.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "TextBoxFixture.h"
#include "support/TestPicture.h"
#include "zandrel/tables/GTextBoxGrid.h"
#include "zandrel/tables/GTextBoxGridGroup.h"

namespace textboxgridtest {

using BoxList = CGTextBoxGridGroup::BoxList;

class TextBoxGridTest : public textboxtest::TextBoxFixture {
protected:
  CGTextBoxGrid* AddGrid(const wchar_t* name = L"G") {
    auto* grid = Add<CGTextBoxGrid>(L"CGTextBoxGrid", name);
    if (grid)
      grid->PostCreate();
    return grid;
  }
  // A cell of the grid at (x, y), width by height layout units.
  CGTextBox* AddCell(CGTextBoxGrid* grid, const wchar_t* name, float x, float y, float width = 1,
                     float height = 1) {
    CModule* module = CModuleMaker::CreateModule(L"CGTextBox", name, name, L"", 12, grid->BoxesContainer(),
                                                 page->CommandDispatcher());
    auto* box = dynamic_cast<CGTextBox*>(module);
    if (!box)
      return nullptr;
    grid->BoxesContainer()->AddModule(box);
    box->PostCreate();
    box->SetPos(x, y, false);
    box->SetSize(width, height, false);
    return box;
  }
  // rows x columns cells of 1 x 1 from (0.5, 0.5), named C<row><column>.
  CGTextBoxGrid* MakeGrid(int rows, int columns) {
    CGTextBoxGrid* grid = AddGrid();
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        CString name;
        name.Format(L"C%d%d", r, c);
        AddCell(grid, name, 0.5f + static_cast<float>(c), 0.5f + static_cast<float>(r));
      }
    grid->UnterboxenNeuSortieren();
    return grid;
  }
  static int CellCount(CGTextBoxGrid* grid) { return static_cast<int>(grid->BoxesContainer()->SubModules().GetCount()); }
};

TEST_F(TextBoxGridTest, ANewGridHasItsContainersAndKeys) {
  CGTextBoxGrid* grid = AddGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->ModuleName(), L"CGTextBoxGrid");
  EXPECT_EQ(grid->SupportedDataSource(), 1u);
  EXPECT_EQ(grid->Color(), COLORREF(0xDCC0C0));
  ASSERT_NE(grid->BoxesContainer(), nullptr);
  EXPECT_EQ(grid->BoxesContainer()->InstanceName(), L"G_Boxes");
  EXPECT_EQ(grid->RowsContainer()->UserIfName(), L"Container_Rows");
  EXPECT_EQ(grid->ColumnsContainer()->InstanceName(), L"G_Cols");
  // The last three children: columns, rows, boxes.
  CModuleList& children = grid->SubModules();
  ASSERT_GE(children.GetCount(), 3);
  POSITION position = children.GetTailPosition();
  EXPECT_EQ(children.GetPrevModule(position), grid->BoxesContainer());
  EXPECT_EQ(children.GetPrevModule(position), grid->RowsContainer());
  EXPECT_EQ(children.GetPrevModule(position), grid->ColumnsContainer());
  // Asking again finds them and keeps them.
  grid->AssertContainer();
  EXPECT_EQ(children.GetCount(), 3);
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"G_CGTextBoxGrid_Toleranzen"), L"0.200000 0.200000");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"G_CGTextBoxGrid_Gitter"), L"0 0.050000 808080");
}

TEST_F(TextBoxGridTest, CellsAreSortedIntoRowsAndColumnsWithinTheTolerance) {
  CGTextBoxGrid* grid = AddGrid();
  CGTextBox* a = AddCell(grid, L"A", 1, 1, 0.5f, 0.5f);
  CGTextBox* b = AddCell(grid, L"B", 3, 1.1f, 0.5f, 0.5f);
  CGTextBox* c = AddCell(grid, L"C", 1, 2, 0.5f, 0.5f);
  grid->UnterboxenNeuSortieren();
  ASSERT_EQ(grid->NrZeilen(), 2);
  ASSERT_EQ(grid->NrSpalten(), 2);
  EXPECT_EQ(grid->ZeileNr(0)->Boxes(), (BoxList{a, b}));
  EXPECT_EQ(grid->ZeileNr(1)->Boxes(), (BoxList{c}));
  EXPECT_EQ(grid->SpalteNr(0)->Boxes(), (BoxList{a, c}));
  EXPECT_EQ(grid->SpalteNr(1)->Boxes(), (BoxList{b}));
  EXPECT_EQ(grid->ZeileNr(0)->Orientierung(), CGTextBoxGridGroup::kRow);
  EXPECT_EQ(grid->SpalteNr(0)->Orientierung(), CGTextBoxGridGroup::kColumn);
  // The row group fits around its cells (frame and border 0 here).
  CGTextBoxGridGroup* top = grid->ZeileNr(0);
  EXPECT_FLOAT_EQ(top->XPos(), 1 - top->FrameWidth() - top->Border());
  EXPECT_FLOAT_EQ(top->Width(), 2.5f + 2 * (top->FrameWidth() + top->Border()));
  // Sorting again keeps the same groups.
  grid->UnterboxenNeuSortieren();
  EXPECT_EQ(grid->ZeileNr(0), top);
  EXPECT_EQ(grid->NrZeilen(), 2);
}

TEST_F(TextBoxGridTest, OddGroupNumbersAndANegativeToleranceStillEnd) {
  CGTextBoxGrid* grid = MakeGrid(3, 2);
  ASSERT_EQ(grid->NrZeilen(), 3);
  // Two groups with one number and one negative, as a damaged layout holds.
  grid->ZeileNr(0)->SetNummer(5);
  grid->ZeileNr(1)->SetNummer(5);
  grid->ZeileNr(2)->SetNummer(-3);
  grid->SetTolerances(-1, -1);
  grid->UnterboxenNeuSortieren();
  EXPECT_EQ(grid->NrZeilen(), 3);
  EXPECT_EQ(grid->NrSpalten(), 2);
  for (int n = 0; n < 3; ++n)
    ASSERT_NE(grid->ZeileNr(n), nullptr) << n;
  // A tolerance of -1 groups as 0: exactly equal lines only.
  EXPECT_EQ(grid->ZeileNr(0)->Anzahl(), 2);
  CGTextBoxGrid::GridGroupList_OrdnenNr(grid->RowsContainer()->SubModules());
}

TEST_F(TextBoxGridTest, InsertingARowHalvesANeighbour) {
  CGTextBoxGrid* grid = MakeGrid(2, 3);
  ASSERT_EQ(grid->NrZeilen(), 2);
  ASSERT_EQ(grid->NrSpalten(), 3);
  std::vector<CGTextBox*> secondRow;
  for (CGTextBox* box : grid->ZeileNr(1)->Boxes())
    secondRow.push_back(box);
  EXPECT_TRUE(grid->NeueZeile(0, L"New"));
  EXPECT_EQ(grid->NrZeilen(), 3);
  EXPECT_EQ(CellCount(grid), 9);
  for (CGTextBox* box : secondRow) {
    EXPECT_FLOAT_EQ(box->YPos(), 2.0f);
    EXPECT_FLOAT_EQ(box->Height(), 0.5f);
  }
  // The new row fills the freed upper half: 3 cells of a third of its width.
  const BoxList added = grid->ZeileNr(1)->Boxes();
  ASSERT_EQ(added.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(added[i]->XPos(), 0.5f + static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(added[i]->YPos(), 1.5f) << i;
    EXPECT_FLOAT_EQ(added[i]->Width(), 1.0f) << i;
    EXPECT_FLOAT_EQ(added[i]->Height(), 0.5f) << i;
  }
  EXPECT_EQ(added[0]->InstanceName(), L"New0");

  // -1 appends after the last row, which keeps its upper half.
  EXPECT_TRUE(grid->NeueZeile(-1, L"Tail"));
  EXPECT_EQ(grid->NrZeilen(), 4);
  for (CGTextBox* box : secondRow) {
    EXPECT_FLOAT_EQ(box->YPos(), 2.0f);
    EXPECT_FLOAT_EQ(box->Height(), 0.25f);
  }
  ASSERT_EQ(grid->ZeileNr(3)->Boxes().size(), 3u);
  EXPECT_FLOAT_EQ(grid->ZeileNr(3)->Boxes()[0]->YPos(), 2.25f);

  // A name that exists is refused.
  AfxSetMessageBoxSuppressed(true);
  EXPECT_FALSE(grid->NeueZeile(0, L"Row_1"));
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"Group already exists");
  AfxSetMessageBoxSuppressed(false);
  EXPECT_EQ(grid->NrZeilen(), 4);

  // Deleting row -1 removes the last row and its cells.
  grid->ZeileLoeschen(-1);
  EXPECT_EQ(grid->NrZeilen(), 3);
  EXPECT_EQ(CellCount(grid), 9);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(grid->SpalteNr(c)->Anzahl(), 3);
  grid->ZeileLoeschen(17);  // no such row
  EXPECT_EQ(grid->NrZeilen(), 3);
}

TEST_F(TextBoxGridTest, AGridWithoutCellsKeepsItsGroups) {
  CGTextBoxGrid* grid = AddGrid();
  EXPECT_TRUE(grid->NeueZeile(-1, L"Empty"));
  EXPECT_EQ(grid->NrZeilen(), 1);
  EXPECT_EQ(CellCount(grid), 0);
  grid->UnterboxenNeuSortieren();
  EXPECT_EQ(grid->NrZeilen(), 1);
}

TEST_F(TextBoxGridTest, TextAndAlignmentReachEveryCell) {
  CGTextBoxGrid* grid = MakeGrid(2, 2);
  grid->SetTextStr(L"same");
  grid->SetAlignment(2, 36);
  for (CGTextBox* box : {grid->ZeileNr(0)->Boxes()[0], grid->ZeileNr(0)->Boxes()[1], grid->ZeileNr(1)->Boxes()[0],
                         grid->ZeileNr(1)->Boxes()[1]}) {
    EXPECT_EQ(box->TextContent(), L"same");
    EXPECT_EQ(box->HorizontalAlignment(), 2u);
    EXPECT_EQ(box->VerticalAlignment(), 36u);
  }
}

TEST_F(TextBoxGridTest, TheGroupsListOperations) {
  CGTextBoxGrid* grid = AddGrid();
  CGTextBox* b0 = AddCell(grid, L"B0", 0, 1, 1, 2);
  CGTextBox* b1 = AddCell(grid, L"B1", 2, 1, 1, 2);
  CGTextBox* b2 = AddCell(grid, L"B2", 2, 1, 1, 2);  // the same x: keeps its place after b1
  CGTextBox* b3 = AddCell(grid, L"B3", 4, 1, 1, 2);
  auto* group = Add<CGTextBoxGridGroup>(L"CGTextBoxGridGroup", L"Grp");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ModuleName(), L"CGTextBoxGridGroup");
  group->SetOrientierung(CGTextBoxGridGroup::kRow);
  BoxList candidates{b3, b1, b2, b0};
  CGTextBoxGridGroup::SortAlong(candidates, false);
  EXPECT_EQ(candidates, (BoxList{b0, b1, b2, b3}));
  group->Einsammeln(candidates, false);
  EXPECT_EQ(group->Anzahl(), 4);
  group->SetRange(1, -1);
  EXPECT_EQ(group->Range(), (BoxList{b1, b2, b3}));

  // "Zweite Hälfte" then "Erste Hälfte" on the first box alone.
  group->SetRange(0, 0);
  group->Halbieren(true);
  EXPECT_FLOAT_EQ(b0->YPos(), 2.0f);
  EXPECT_FLOAT_EQ(b0->Height(), 1.0f);
  b0->SetPos(0, 1, false);
  b0->SetSize(1, 2, false);
  group->Halbieren(false);
  EXPECT_FLOAT_EQ(b0->YPos(), 1.0f);
  EXPECT_FLOAT_EQ(b0->Height(), 1.0f);

  // Tolerance 0 takes exact lines only.
  auto* exact = Add<CGTextBoxGridGroup>(L"CGTextBoxGridGroup", L"Exact");
  exact->SetToleranz(0);
  b3->SetPos(4, 1.001f, false);
  BoxList all{b0, b1, b2, b3};
  exact->Einsammeln(all, true);
  EXPECT_EQ(exact->Boxes(), (BoxList{b0, b1, b2}));
  EXPECT_EQ(all, (BoxList{b3}));

  // Align, equal size, maximum size and distribute along the row.
  group->AusrichtenListe({b0, b3});
  EXPECT_FLOAT_EQ(b3->YPos(), 1.0f);
  group->GleicheGroesseListe({b1, b3});
  EXPECT_FLOAT_EQ(b3->Height(), 2.0f);
  group->VerteilenListe({b0, b1, b3});
  EXPECT_FLOAT_EQ(b0->XPos(), 0.0f);
  EXPECT_FLOAT_EQ(b1->XPos(), 1.0f);
  EXPECT_FLOAT_EQ(b3->XPos(), 2.0f);
  group->MaxGroesseListe({b0, b1, b3});
  EXPECT_FLOAT_EQ(b0->Width(), 1.0f);
  EXPECT_FLOAT_EQ(b3->Width(), 1.0f);
  group->AusrichtenListe({});

  // The text reaches every box; the same text again changes none.
  group->SetTextStr(L"all");
  EXPECT_EQ(b2->TextContent(), L"all");
  b2->SetTextStr(L"own");
  group->SetTextStr(L"all");
  EXPECT_EQ(b2->TextContent(), L"own");
}

TEST_F(TextBoxGridTest, PictureOfAThreeByFourGrid) {
  CGTextBoxGrid* grid = AddGrid();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      CString name;
      name.Format(L"R%dC%d", r, c);
      CGTextBox* box = AddCell(grid, name, 0.3f + 1.6f * static_cast<float>(c), 0.3f + 0.7f * static_cast<float>(r),
                               1.6f, 0.7f);
      box->SetTextStr(name);
      box->SetAlignment(1, 36);
      box->SetFrameWidth(0.02f);
      box->SetFrameColor(RGB(64, 64, 64));
      box->SetColor(r == 0 ? RGB(200, 210, 240) : RGB(255, 255, 255));
    }
  grid->UnterboxenNeuSortieren();
  EXPECT_EQ(grid->NrZeilen(), 3);
  EXPECT_EQ(grid->NrSpalten(), 4);
  DibCanvas canvas(720, 280);
  page->OnDraw(&canvas.dc);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"zandrel-text-grid.png"));
  // The grid fitted itself around its cells.
  EXPECT_NEAR(grid->XPos(), 0.3f - grid->FrameWidth() - grid->Border(), 1e-5);
  EXPECT_NEAR(grid->Width(), 6.4f + 2 * (grid->FrameWidth() + grid->Border()), 1e-4);
}

}  // namespace textboxgridtest
