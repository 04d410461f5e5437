// The line element: its shared keys, the lines it draws (as the metafile
// records them and on pixels), its invalidation area and its page.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <utility>
#include <vector>

#include "ElementFixture.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace elementlinetest {

using graphmodtest::CEmfRecords;
using graphmodtest::CMemoryLayoutSeas;

// Each test puts a line's rectangle into the layout sea, adds the module to the page and then
// draws the page, either into an enhanced metafile whose records give exact points and pens, or
// onto a canvas whose pixels are checked. In these tests one layout unit comes out as 100 drawing
// units, so a module at 0.2 starts at 20.
class ElementLineTest : public elementtest::ElementFixture {
protected:

  // At (x, y), width by height in layout units.
  CGLine* AddLine(const wchar_t* name, float x, float y, float width, float height) {
    // Height stands before width in the sea's line, the reverse of this method's parameters.
    // Swapping them would turn the 1 by 0.6 line of the first test into one of 0.6 by 1.
    CString line;
    line.Format(L"%g %g %g %g 0", x, y, height, width);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    // The rectangle has to be in the sea by now, as nothing after this call hands it to the
    // module.
    return top->Add<CGLine>(L"CGLine", name);
  }

  // The move-to and line-to points of the page's drawing, in order.
  std::vector<CPoint> RecordedPoints(std::vector<CEmfRecords::Pen>* pens = nullptr) {
    CClientDC reference(top->PageWindow());
    CMetaFileDC metafileDc;
    EXPECT_TRUE(metafileDc.CreateEnhanced(&reference, nullptr, nullptr, nullptr));
    top->OnDraw(&metafileDc);
    // The closed metafile belongs to the caller. It is parsed first and then deleted here, on the
    // single path out of the method.
    HENHMETAFILE metafile = metafileDc.CloseEnhanced();
    const CEmfRecords records(metafile);
    DeleteEnhMetaFile(metafile);
    std::vector<CPoint> points;
    for (const CEmfRecords::Record& record : records.All()) {
      // A record begins with its type and its size, four bytes each, so the point's x lies at byte
      // 8 and its y at byte 12.
      if (record.type == EMR_MOVETOEX || record.type == EMR_LINETO)
        points.emplace_back(record.Long(8), record.Long(12));
    }
    if (pens)
      *pens = records.Pens();
    return points;
  }

};

TEST_F(ElementLineTest, ANewLineIsTheFallingDiagonalThinAndBlackOnGrey) {
  CGLine* line = AddLine(L"L1", 0.2f, 0.2f, 1, 0.6f);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->ModuleName(), L"CGLine");
  EXPECT_EQ(line->Color(), RGB(200, 200, 192));
  EXPECT_FLOAT_EQ(line->LineWidth(), 0.03f);
  EXPECT_EQ(line->LineSet(), 16u);
  EXPECT_EQ(line->LineColor(), RGB(0, 0, 0));
  // The shared keys, created from the defaults.
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"_LineWidth"), L"_LineWidth:\t0.030000 16 ");
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"_CGLine_RGB"), L"_CGLine_RGB:\t0 0 0 ");

  std::vector<CEmfRecords::Pen> pens;
  const std::vector<CPoint> points = RecordedPoints(&pens);
  // The points count from the module's own corner. The module lies at (0.2, 0.2), yet its diagonal
  // starts at (0, 0) and ends at (100, 60), which is 1 by 0.6 units.
  EXPECT_EQ(points, (std::vector<CPoint>{CPoint(0, 0), CPoint(100, 60)}));
  bool found = false;
  // The drawing may record further pens, so the line's own is picked by its inside-frame style.
  // Its width is 0.03 units times 100, which makes 3.
  for (const CEmfRecords::Pen& pen : pens) {
    if ((pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME) {
      found = true;
      EXPECT_EQ(pen.width, 3);
      EXPECT_EQ(pen.colour, RGB(0, 0, 0));
    }
  }
  EXPECT_TRUE(found);

  DibCanvas canvas(160, 100);
  top->OnDraw(&canvas.dc);
  // The module covers x 20 to 120 and y 20 to 80, and its diagonal falls 0.6 for each step to the
  // right. At module x 50 it is at y 30; at x 80 it is at 48, well below the point (80, 10) tested
  // next.
  EXPECT_EQ(canvas.Pixel(70, 50), RGB(0, 0, 0));           // on the diagonal (50, 30) of the module
  EXPECT_EQ(canvas.Pixel(100, 30), RGB(200, 200, 192));    // above it
  EXPECT_EQ(canvas.Pixel(40, 70), RGB(200, 200, 192));     // below it
  EXPECT_EQ(canvas.Pixel(140, 90), RGB(255, 255, 255));    // outside
}

TEST_F(ElementLineTest, EachBitDrawsItsLineInTableOrder) {
  CGLine* line = AddLine(L"L", 0, 0, 2, 1);
  const struct {
    unsigned int lines;
    std::vector<CPoint> points;
  } cases[] = {
      {0, {}},
      {1, {CPoint(0, 0), CPoint(200, 0)}},
      {2, {CPoint(0, 100), CPoint(200, 100)}},
      {4, {CPoint(0, 0), CPoint(0, 100)}},
      {8, {CPoint(200, 0), CPoint(200, 100)}},
      {32, {CPoint(0, 100), CPoint(200, 0)}},
      {1 | 32, {CPoint(0, 0), CPoint(200, 0), CPoint(0, 100), CPoint(200, 0)}},
  };
  // The module is 2 by 1 units, so its far corner is (200, 100). The last case joins two bits: the
  // lower bit's line comes first, and the second line starts with its own move-to instead of
  // continuing from the first.
  for (const auto& c : cases) {
    line->SetLineSet(c.lines);
    EXPECT_EQ(RecordedPoints(), c.points) << c.lines;
  }
  // A line set of 0 leaves only the background.
  line->SetLineSet(0);
  // The canvas is exactly as large as the module, so a single pixel of another colour would be a
  // line still drawn.
  DibCanvas canvas(200, 100);
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.CountOther(0, 0, 200, 100, RGB(200, 200, 192)), 0);
}

TEST_F(ElementLineTest, AllLinesOfALayoutShareTheKeysTheLastSavedWins) {
  CGLine* first = AddLine(L"A", 0, 0, 1, 1);
  CGLine* second = AddLine(L"B", 1, 0, 1, 1);
  first->SetLineWidth(0.03f);
  second->SetLineWidth(0.1f);
  second->SetLineColor(RGB(10, 20, 30));
  // Both lines get the same colour, so the colour check does not depend on which is saved last.
  // The widths differ on purpose, 0.03 against 0.1.
  first->SetLineColor(RGB(10, 20, 30));
  first->Save();
  second->Save();
  // Loading again is what carries the shared width over: the first line held 0.03 until now and
  // reads the 0.1 that the second one wrote after it.
  first->LoadSettings(&seas.Layout());
  second->LoadSettings(&seas.Layout());
  EXPECT_FLOAT_EQ(first->LineWidth(), 0.1f);
  EXPECT_FLOAT_EQ(second->LineWidth(), 0.1f);
  EXPECT_EQ(first->LineColor(), RGB(10, 20, 30));
  // Removing one line leaves the shared keys to the other.
  first->RemoveParams();
  EXPECT_TRUE(seas.Layout().HasEntry(L"_LineWidth"));
  EXPECT_TRUE(seas.Layout().HasEntry(L"_CGLine_RGB"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"A_CGRectangle"));
}

TEST_F(ElementLineTest, SettersNeitherRedrawNorMarkAndInvalidateReachesTwoUnitsFurther) {
  CGLine* line = AddLine(L"L", 0.5f, 0.25f, 1, 2);
  // Adding the module may already have recorded invalidations, so the list is emptied and holds
  // just what follows.
  top->invalidations.clear();
  line->SetLineColor(RGB(1, 2, 3));
  line->SetLineWidth(0.2f);
  EXPECT_TRUE(top->invalidations.empty());
  // The setters also pass their values on to the property page, though its window has not been
  // opened here.
  EXPECT_EQ(line->LinePage()->PageColor(), RGB(1, 2, 3));
  EXPECT_FLOAT_EQ(line->LinePage()->PageWidth(), 0.2f);
  line->Invalidate(1);
  ASSERT_EQ(top->invalidations.size(), 1u);
  EXPECT_TRUE(top->invalidations[0].withRect);
  // The rectangle starts at (50, 25) and measures 100 by 200. The extra 2 is added at the right
  // and the bottom, while the left and top edges stay.
  EXPECT_EQ(top->invalidations[0].rect, CRect(50, 25, 50 + 100 + 2, 25 + 200 + 2));
}

TEST_F(ElementLineTest, ThePageShowsTheLinesAndAppliesThem) {
  CGLine* line = AddLine(L"L", 0, 0, 1, 1);
  line->SetLineSet(1 | 8);
  // This comes after the line set is chosen and before the sheet opens, so that the page comes up
  // showing 1 | 8, top and right.
  line->SetDialogData();
  CGLinePP* page = line->LinePage();
  OpenPage(line, page, L"zandrel-line-page.png");
  EXPECT_EQ(page->IsDlgButtonChecked(IDC_GL_TOP), 1u);
  EXPECT_EQ(page->IsDlgButtonChecked(IDC_GL_RIGHT), 1u);
  EXPECT_EQ(page->IsDlgButtonChecked(IDC_GL_FALLING), 0u);
  for (int id : {IDC_GL_TOP, IDC_GL_BOTTOM, IDC_GL_LEFT, IDC_GL_RIGHT, IDC_GL_FALLING, IDC_GL_RISING})
    EXPECT_NE(page->SendDlgItemMessageW(id, BM_GETIMAGE, IMAGE_ICON, 0), 0) << id;

  // Apply takes width and lines and writes the shared keys.
  page->SetDlgItemText(IDC_GL_WIDTH, L"0.25");
  // From 1 | 8 the right line goes and the rising one comes, leaving 1 | 32, which the shared key
  // stores as 33.
  page->CheckDlgButton(IDC_GL_RIGHT, 0);
  page->CheckDlgButton(IDC_GL_RISING, 1);
  top->invalidations.clear();
  EXPECT_TRUE(page->OnApply());
  EXPECT_FLOAT_EQ(line->LineWidth(), 0.25f);
  EXPECT_EQ(line->LineSet(), 1u | 32u);
  EXPECT_FALSE(top->invalidations.empty());
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"_LineWidth"), L"_LineWidth:\t0.250000 33 ");

  // A width beyond 1000 is reported and not applied.
  AfxSetMessageBoxSuppressed(true);
  // With suppression on, the report is recorded and no box waits for an answer. The refused width
  // leaves the line at the 0.25 applied before.
  page->SetDlgItemText(IDC_GL_WIDTH, L"2000");
  EXPECT_FALSE(page->OnApply());
  EXPECT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  AfxSetMessageBoxSuppressed(false);
  EXPECT_FLOAT_EQ(line->LineWidth(), 0.25f);
}

}  // namespace elementlinetest
