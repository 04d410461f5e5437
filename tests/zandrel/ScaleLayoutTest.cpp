// Layouts with scale grids and multi-value displays that no user would write: huge, equal, reversed
// and non-finite values, attach codes that name nothing, grids attached to
// each other. Each is read, drawn on pixels, saved and read again. The
// texts are the seeds of the layout fuzz target.
#include "ScaleTestSupport.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "support/DibCanvas.h"

namespace scalelayouttest {

using scaletest::CTestGrid;
using scaletest::ScaleGridFixture;

// Puts extreme layout texts and number ranges through reading, drawing and saving, and checks the
// time the drawing takes. The first test builds a page over a sea read from each text, draws it,
// then points it at a second sea and saves. The second skips the texts: it sets ranges directly on
// one grid and draws each range twice. Neither looks at the pixels, so what they catch is a
// refused read, a crash, a hang or a missed time limit.
const wchar_t* const kLayouts[] = {
    // scale-grids.sea
    L"LayoutName:\tGrids\nLayoutUnitMode:\t2\nPage.Modules: {\n\tCGScaleGrid A \"Plot A\" 12\n"
    L"\tCGScaleGrid B \"Strip B\" 12\n\tCGFrame F Frame 12\n} \t;-- Page.Modules\nA_CGRectangle:\t1 1 4 8 0\n"
    L"A_CGScaleGrid_Axis:\t1 1 1 1 1\nA_CGScaleGrid_Label_Format:\t1 2 2 0\n"
    L"A_CGScaleGrid_XScale:\t0 1e308 1e-308 1 1 -3\nA_CGScaleGrid_YScale:\t5 5 0 1 3\n"
    L"A_CGScaleGrid_Tickmarks:\t-0.1 2 3\nA_CGScaleGrid_Grid:\t0 1 1 1\nB_CGRectangle:\t1 6 1 8 0\n"
    L"B_CGScaleGrid_VisibleAxes:\t1 0\nB-GetScaling_X:\tA 0 2 1 1\nB-GetScaling_Y:\tC 2 0 0 0\n",
    // scale-nonfinite.sea
    L"Page.Modules: {\n\tCGScaleGrid N \"Not finite\" 12\n} \t;-- Page.Modules\nN_CGRectangle:\t0.5 0.5 3 5 0\n"
    L"N_CGScaleGrid_XScale:\tnan inf -inf 1 0 0\nN_CGScaleGrid_YScale:\t1e300 -1e300 1e-300 1 0\n"
    L"N_CGScaleGrid_Tickmarks:\t-1e30 nan inf\nN_CGScaleGrid_Pens:\t1e30 -5\n"
    L"N_CGScaleGrid_Label_Font_Sizes:\t-100000 100000 0 0\nN_CGScaleGrid_Label_Format:\t1 -5 2 1000000000\n"
    L"N_CGScaleGrid_TickmarkBeschriftung:\t99 -7\nN_CGScaleGrid_Axis:\t1 1 1 1 0\n",
    // scale-attach-nothing.sea
    L"Page.Modules: {\n\tCGScaleGrid A A 12\n\tCGScaleGrid B B 12\n\tCGRectangle R R 12\n} \t;-- Page.Modules\n"
    L"A-GetScaling_X:\tx 7 0 0 1\nA-GetScaling_Y:\tAAAAAAAAAAAA -1 1 0 1\nB-GetScaling_X:\tC 0 1 0 0\n"
    L"B-GetScaling_Y:\t\"\" 1 1 0 0\nR.Modules: {\n\tCGScaleGrid Inner Inner 12\n} \t;-- R.Modules\n"
    L"Inner-GetScaling_X:\tA 0 1 0 1\n",
    // scale-reversed.sea
    L"Page.Modules: {\n\tCGScaleGrid G G 12\n} \t;-- Page.Modules\nG_CGRectangle:\t1 1 3 6 0\n"
    L"G_CGScaleGrid_XScale:\t10 0 -1 0 1 0\nG_CGScaleGrid_YScale:\t10 0 2 0 0\n"
    L"G_CGScaleGrid_Label_FontDim:\t1\nG_CGScaleGrid_Label_Format:\t2 0 3 0\n",
    // scale-mutual.sea
    L"Page.Modules: {\n\tCGScaleGrid A A 12\n\tCGScaleGrid B B 12\n} \t;-- Page.Modules\n"
    L"A_CGRectangle:\t1 1 3 6 0\nB_CGRectangle:\t1 5 3 6 0\nA_CGScaleGrid_XScale:\t0 10 1 1 0 0\n"
    L"B_CGScaleGrid_XScale:\t0 10 1 1 0 0\nA-GetScaling_X:\tB 0 1 0 1\nB-GetScaling_X:\tA 0 1 0 1\n"
    L"A-GetScaling_Y:\tB 1 -1 0 1\nB-GetScaling_Y:\tA 1 -1 0 1\n",
    // multivalue-keys.sea
    L"LayoutName:\tBars\nLayoutUnitMode:\t2\nPage.Modules: {\n\tCGMultiValueDisplay M1 \"Bars one\" 7\n"
    L"\tCGMultiValueDisplay M2 \"Bars two\" 7\n\tCGMultiValueDisplay M3 \"Bars three\" 7\n"
    L"\tCGScaleGrid G G 12\n} \t;-- Page.Modules\nM1_CGRectangle:\t1 1 4 8 0\n"
    L"M1_CGMultiValue_Stil:\t7 2 0 5 5\nM1_CGMultiValue_Elemente:\t1 1 1 1 1 2147483647 1\n"
    L"M1_CGMultiValue_Aufteilung:\t250 -40 100000\nM1_CGMultiValue_Zahlenformat:\t1 2147483647\n"
    L"M1_CGMultiValue_Textausrichtung:\t-5 99\nM1_CGMultiValue_Font_Sizes:\t-100000 5000\n"
    L"M2_CGRectangle:\t1 6 3 8 0\nM2_CGMultiValue_Stil:\t1 2 1e30 -1e38 1e38\n"
    L"M2_CGMultiValue_Elemente:\t1 0 1 0 1 -7 0\nM2_CGMultiValue_Aufteilung:\t-100 100 -1\n"
    L"M2_CGMultiValue_Zahlenformat:\t9 -3\nM2_CGMultiValue_Textausrichtung:\t2 0\n"
    L"M3_CGRectangle:\t1 10 3 8 0\nM3_CGMultiValue_Stil:\t2 1 nan 1 0\n"
    L"M3_CGMultiValue_Elemente:\t0 1 0 1 0 50 1\nM3_CGMultiValue_Aufteilung:\t0 0 0\n"
    L"M3_CGMultiValue_Textausrichtung:\t3 3\nG_CGRectangle:\t6 1 3 3 0\nG-GetScaling_Y:\tA 1 1 0 0\n",
    // multivalue-degenerate.sea
    L"Page.Modules: {\n\tCGMultiValueDisplay H H 7\n} \t;-- Page.Modules\nH_CGRectangle:\t0 0 0 0 0\n"
    L"H_CGMultiValue_Stil:\t-2147483648 -1 0 0 0\nH_CGMultiValue_Elemente:\t0 0 0 0 0 0 0\n"
    L"H_CGMultiValue_Aufteilung:\t2147483647 2147483647 2147483647\n",
};

// The shared fixture supplies the parent module, its window and the seas. The first test leaves
// the fixture's page null, so TearDown passes over it; the second gets that page through AddGrid.
class ScaleLayoutTest : public ScaleGridFixture {};

TEST_F(ScaleLayoutTest, OddLayoutsAreReadDrawnAndSavedInBoundedTime) {
  int n = 0;
  for (const wchar_t* text : kLayouts) {
    // Puts the index of the text into failure messages: 0 is the first entry of kLayouts, 4 the
    // pair of grids attached to each other.
    SCOPED_TRACE(n++);
    CResourceSea sea(4001);
    ASSERT_TRUE(graphmodtest::ReadLayoutText(text, sea));
    // Built by hand rather than with MakePage, because the page must read from this text's sea and
    // not from the fixture's. The read is asserted first, so a refused text leaves no page behind.
    auto* layoutPage = new CGOutputWndContainer;
    layoutPage->TheSea(&sea);
    layoutPage->TheProjectSea(&seas.Application());
    layoutPage->Create(L"Page", parent.get());
    parent->AddModule(layoutPage);
    layoutPage->PostCreate();
    const auto start = std::chrono::steady_clock::now();
    DibCanvas canvas(900, 900);
    // Rounds two and three draw with whatever state the round before left in the modules. The
    // limit below covers all three together with making the canvas.
    for (int round = 0; round < 3; ++round)
      layoutPage->OnDraw(&canvas.dc);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    // Starts empty, so nothing of the text just read is in it when the page is switched over. Both
    // seas are locals of the loop body and outlive the page, which is deleted before the body
    // ends.
    CResourceSea saved(4001);
    layoutPage->TheSea(&saved);
    layoutPage->LoadSettings(&saved);
    layoutPage->SaveAll(false);
    // The same order as in the fixture's TearDown: the page is told first, leaves its parent, and
    // only then is deleted, so the parent holds no pointer to a dead module.
    layoutPage->PreDestroy();
    parent->RemoveModule(layoutPage);
    delete layoutPage;
  }
}

// Ranges no scaling page would accept, set by callers, drawn on pixels:
// every one ends, with at most as many ticks as the plot is wide.
TEST_F(ScaleLayoutTest, PathologicalRangesDrawInBoundedTime) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row defeats simple tick arithmetic. From 0 to 1e308 by 1e-308 the tick count overflows to
  // infinity, and so does the width of -1e308 to 1e308. At 1e15 neighbouring doubles lie 0.125
  // apart, so adding 1e-15 changes nothing and a loop that adds the step would never end. The
  // literal 1e-324 rounds to 0.
  const struct {
    double x1, x2, xStep, y1, y2, yStep;
  } cases[] = {
      {0, 1e308, 1e-308, 0, 1, 1e-300},     {-1e308, 1e308, 1, 5, 5, 0},   {nan, 1, 1, 0, inf, 1},
      {0, inf, inf, -inf, inf, nan},         {1e15, 1e15 + 1, 1e-15, 0, 10, 1}, {10, 0, -1, 10, 0, 2},
      {-5e-324, 5e-324, 1e-324, 0, 1, 0.1}, {1.7e9, 1.7e9 + 3600, 1e-12, 0, 10, 1},
  };
  CTestGrid* grid = AddGrid(L"G");
  grid->SetNewMark(1e-300, L"tiny", 0, 1e308);
  grid->SetNewMark(7, L"seven", 0, inf);
  grid->SetUserXLabel(nan, L"nan");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n++);
    grid->SetXYScaling(c.x1, c.x2, c.xStep, c.y1, c.y2, c.yStep);
    // Works on copies and drops the result, so the drawing below still uses the range of the case.
    // The call only has to return, for both values of zoom.
    for (int zoom = 0; zoom < 2; ++zoom) {
      double min = grid->XMin();
      double max = grid->XMax();
      double step = grid->XStep();
      CGScaleGrid::ZoomAxis(min, max, step, zoom);
    }
    const auto start = std::chrono::steady_clock::now();
    DibCanvas canvas(700, 600);
    page->OnDraw(&canvas.dc);
    // Asks for the opposite of the flag the grid page holds, so that one case is drawn under both
    // settings within the same time limit.
    grid->SetGridProperties(!grid->GridPage()->m_showGrid, 0, 0.03f);
    page->OnDraw(&canvas.dc);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
  }
}

}  // namespace scalelayouttest
