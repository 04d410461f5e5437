// The scale grid as a module: its keys, scaling and data bounds, zooming and
// moving, marks, and the attached scaling between grids of one page.
#include "ScaleTestSupport.h"

#include <cmath>
#include <limits>

namespace scalegridtest {

using graphmodtest::CMemoryLayoutSeas;
using scaletest::CTestGrid;
using scaletest::ScaleGridFixture;

// Adds nothing to the shared fixture; the type only gives the tests below a suite name of their
// own.
class ScaleGridTest : public ScaleGridFixture {};

// A grid writes its settings into the layout as soon as it is added, so the table is compared
// without a Save. Only the GetScaling keys are looked for after PostCreate and Save.
TEST_F(ScaleGridTest, ANewGridWritesItsKeysWithTheDefaults) {
  CTestGrid* grid = AddGrid(L"G");
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGScaleGrid"), RUNTIME_CLASS(CGScaleGrid));
  EXPECT_EQ(grid->ModuleName(), L"CGScaleGrid");
  EXPECT_EQ(grid->SupportedDataSource(), 0x2000u);
  const struct {
    const wchar_t* key;
    const wchar_t* line;
  } keys[] = {
      {L"G_CGScaleGrid_Axis_RGB", L"128 128 128 "},
      {L"G_CGScaleGrid_Grid_RGB", L"180 180 180 "},
      {L"G_CGScaleGrid_Label_RGB", L"0 0 0 "},
      {L"G_CGScaleGrid_Pens", L"0.040000 0.030000 "},
      {L"G_CGScaleGrid_Label_Font_Sizes", L"-9 0 0 0 "},
      {L"G_CGScaleGrid_Label_Font_Attrib", L"400 0 0 0 "},
      {L"G_CGScaleGrid_Label_Font_Param", L"0 0 0 0 5 "},
      {L"G_CGScaleGrid_Label_Font_Name", L"Arial "},
      {L"G_CGScaleGrid_Label_Format", L"0 0 0 0 "},
      {L"G_CGScaleGrid_Grid", L"0 0 0 0 "},
      {L"G_CGScaleGrid_VisibleAxes", L"1 1 "},
      {L"G_CGScaleGrid_TickmarkBeschriftung", L"0 0 "},
      {L"G_CGScaleGrid_Axis", L"1 0 1 0 1 "},
  };
  // The whole stored line is compared, key, colon, tab and values, including the blank after the
  // last value. Changing the number format or dropping that blank fails here even if the values
  // still read back.
  for (const auto& k : keys)
    EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), k.key), std::wstring(k.key) + L":\t" + k.line);
  // The ranges are no part of a layout that keeps no scaling settings.
  EXPECT_FALSE(seas.Layout().HasEntry(L"G_CGScaleGrid_XScale"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"G_CGScaleGrid_YScale"));
  grid->PostCreate();
  grid->Save();
  EXPECT_TRUE(seas.Layout().HasEntry(L"G-GetScaling_X"));
  // The removal has to cover more than the grid's own G_CGScaleGrid keys: the attachment keys
  // start with G-GetScaling and the frame key with G_CGFrame, so the last checks reach into both.
  grid->RemoveParams();
  EXPECT_FALSE(seas.Layout().HasEntry(L"G_CGScaleGrid_Axis_RGB"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"G-GetScaling_Y"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"G_CGScaleGrid_Label_Font_Name"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"G_CGFrame_Frame"));
}

TEST_F(ScaleGridTest, StoredKeysAreRead) {
  // The lines are put into the layout before AddGrid because the grid takes its settings while it
  // is being added; the checks follow without a further loading call.
  seas.Layout().SetLine(L"G_CGScaleGrid_Axis_RGB", L"1 2 3");
  // Values are taken by position: -0.1 becomes the tick length and 2.5 the extra x value.
  seas.Layout().SetLine(L"G_CGScaleGrid_Tickmarks", L"-0.1 2.5 7");
  seas.Layout().SetLine(L"G_CGScaleGrid_Label_Format", L"1 2 2 0");
  seas.Layout().SetLine(L"G_CGScaleGrid_VisibleAxes", L"1 0");
  // This limit goes into the application settings instead of the page layout, and its key carries
  // no grid name.
  seas.Application().SetLine(L"CurvePlot-MaxOrderMarkerLines", L"4");
  CTestGrid* grid = AddGrid(L"G");
  EXPECT_EQ(grid->GridPage()->m_axisColour, RGB(1, 2, 3));
  EXPECT_FLOAT_EQ(grid->GridPage()->m_tickLength, -0.1f);
  EXPECT_FLOAT_EQ(grid->GridPage()->m_extraXValue, 2.5f);
  EXPECT_EQ(grid->TicksNLabelsPage()->m_xLabelStyle, 1);
  EXPECT_EQ(grid->TicksNLabelsPage()->m_xDecimals, 2);
  EXPECT_TRUE(grid->IsYDisabled());
  EXPECT_EQ(grid->TicksNLabelsPage()->m_yAxisVisible, 0);
  EXPECT_EQ(grid->MaxOrderMarkerLines(), 4);
}

// An old layout's size class becomes the label font once.
TEST_F(ScaleGridTest, TheOldFontSizeClassIsConvertedAndDeleted) {
  const struct {
    const wchar_t* value;
    LONG height;
    LONG weight;
  } cases[] = {{L"1", -24, 700}, {L"-1", -6, 400}, {L"0", -9, 400}};
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets a grid name of its own, G0, G1 and G2, so that the font keys written by one
    // conversion cannot be found by the next grid.
    const CString name = CString(L"G") + static_cast<wchar_t>(L'0' + n++);
    seas.Layout().SetLine(name + L"_CGScaleGrid_Label_FontDim", c.value);
    CTestGrid* grid = AddGrid(name);
    // The old key has to be gone once the grid exists. The font then lives in the four Label_Font
    // keys checked below; class 1, for example, is stored with the sizes "-24 0 0 0 ".
    EXPECT_FALSE(seas.Layout().HasEntry(name + L"_CGScaleGrid_Label_FontDim"));
    const LOGFONTW font = grid->GetLabelFont();
    EXPECT_EQ(font.lfHeight, c.height) << c.value;
    EXPECT_EQ(font.lfWeight, c.weight) << c.value;
    EXPECT_STREQ(font.lfFaceName, L"Arial");
    EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), name + L"_CGScaleGrid_Label_Font_Sizes"),
              std::wstring((name + L"_CGScaleGrid_Label_Font_Sizes:\t").GetString()) + std::to_wstring(c.height) +
                  L" 0 0 0 ");
    EXPECT_TRUE(seas.Layout().HasEntry(name + L"_CGScaleGrid_Label_Font_Attrib"));
    EXPECT_TRUE(seas.Layout().HasEntry(name + L"_CGScaleGrid_Label_Font_Param"));
    EXPECT_TRUE(seas.Layout().HasEntry(name + L"_CGScaleGrid_Label_Font_Name"));
  }
}

TEST_F(ScaleGridTest, XScalingOrdersAndReversesYScalingDoesNot) {
  CTestGrid* grid = AddGrid(L"G");
  // Start 10 and end 0 are stored as minimum 0 and maximum 10, and the direction is kept apart in
  // the mirror flag. The step 0 on a range that is not empty asks for a computed one, here 2.
  grid->SetXScaling(10, 0, 0);
  EXPECT_EQ(grid->XMin(), 0);
  EXPECT_EQ(grid->XMax(), 10);
  EXPECT_TRUE(grid->MirrorX());
  EXPECT_FLOAT_EQ(grid->XStep(), 2);
  // The command reports the range in the axis's direction, 10 to 0, whereas XMin and XMax return
  // it ordered. Code that reads a scale through the command must therefore expect the first value
  // to be the larger one.
  CGraphModCommand get(L"GetXScale");
  EXPECT_EQ(grid->ProcessGMCommand(&get), 1);
  EXPECT_EQ(get.Values[0], 10);
  EXPECT_EQ(get.Values[1], 0);
  EXPECT_FLOAT_EQ(get.Values[2], 2);
  const CSize size = grid->PlotAreaSize();
  EXPECT_EQ(size, CSize(400, 300));
  // The last argument decides whether mirroring counts. With it, the value 0 lies at the right
  // edge of the 400 units; without it, at the left edge. The y value 5 on 0 to 10 falls at half of
  // 300 either way.
  EXPECT_EQ(grid->ScalePoint(0, 5, true).x, 400);
  EXPECT_EQ(grid->ScalePoint(0, 5, false).x, 0);
  EXPECT_EQ(grid->ScalePoint(0, 5, true).y, 150);
  // The scaling page shows start and end in the axis's direction.
  EXPECT_EQ(grid->ScalePage()->m_xStart, 10);
  EXPECT_EQ(grid->ScalePage()->m_xEnd, 0);

  // The y axis has no mirror flag here: a reversed range stays in YMin and YMax as given, so YMin
  // may be greater than YMax.
  grid->SetYScaling(5, 1, 1);
  EXPECT_EQ(grid->YMin(), 5);
  EXPECT_EQ(grid->YMax(), 1);
  CGraphModCommand getY(L"GetYScale");
  EXPECT_EQ(grid->ProcessGMCommand(&getY), 1);
  EXPECT_EQ(getY.Values[0], 5);
  EXPECT_EQ(getY.Values[1], 1);

  // An empty range keeps the given step.
  grid->SetXScaling(3, 3, 0);
  EXPECT_EQ(grid->XStep(), 0);
  // The mirror flag set by the first call must not outlive it; a range of equal ends counts as not
  // reversed.
  EXPECT_FALSE(grid->MirrorX());
}

TEST_F(ScaleGridTest, ScalePointStaysWithinLogicalCoordinates) {
  CTestGrid* grid = AddGrid(L"G");
  grid->SetXScaling(0, 1, 0.1);
  // On 0 to 1 across 400 units, 1e12 would land at 4e14, far beyond a 16-bit coordinate. The
  // result is held at the nearest limit, so a distant point keeps its side of the plot.
  EXPECT_EQ(grid->ScalePoint(1e12, 0, true).x, 32767);
  EXPECT_EQ(grid->ScalePoint(-1e12, 0, true).x, -32768);
  // An empty range has no width to divide by. The test leaves open where the point lands and only
  // demands that it stays within the 16-bit limits.
  grid->SetXScaling(2, 2, 1);
  const CPoint degenerate = grid->ScalePoint(2, 0, true);
  EXPECT_GE(degenerate.x, -32768);
  EXPECT_LE(degenerate.x, 32767);
  float x = 0;
  float y = 0;
  grid->SetXScaling(0, 10, 1);
  // The way back from a plot point to values: 200 of 400 and 150 of 300 both give 5 on 0 to 10.
  // The result 1 means inside the plot; x = 500 lies beyond its width and gives 0.
  EXPECT_EQ(grid->GetPosition(CPoint(200, 150), x, y), 1);
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_EQ(grid->GetPosition(CPoint(500, 150), x, y), 0);
  // A size is scaled by the units per value alone, 400 / 10 = 40 and 300 / 10 = 30, without the
  // axis's start.
  EXPECT_EQ(grid->ScaleSize(1, 1), CSize(40, 30));
}

// A hidden axis puts every point in the middle of the module.
TEST_F(ScaleGridTest, AHiddenAxisMapsToTheModuleMiddle) {
  CTestGrid* grid = AddGrid(L"G");
  grid->SetAxesVisible(0, 1);
  EXPECT_EQ(grid->ScalePoint(3, 0, true).x, CGraphMod::P(4 * 0.5f));
  EXPECT_EQ(grid->ScalePoint(7, 0, true).x, CGraphMod::P(4 * 0.5f));
  CGScaleGrid* owner = nullptr;
  // The result tells whether the plot area is the grid's own. Unattached, the hidden grid returns
  // 1 and names itself; once x is attached to H it returns 0 and hands out the partner as owner.
  EXPECT_EQ(grid->MyPlotArea(owner), 1);
  EXPECT_EQ(owner, grid);
  CTestGrid* partner = AddGrid(L"H");
  grid->SetXAttachValues(1, 0, L"H");
  EXPECT_EQ(grid->MyPlotArea(owner), 0);
  EXPECT_EQ(owner, partner);
}

TEST_F(ScaleGridTest, DataBoundsAndAutoscale) {
  CTestGrid* grid = AddGrid(L"G");
  grid->SetXAutoscale(1);
  page->invalidations = 0;
  // Bounds of equal ends are refused: they neither become valid nor cause a redraw.
  grid->SetXBounds(1, 1);
  EXPECT_FALSE(grid->XBoundsValid());
  EXPECT_EQ(page->invalidations, 0);
  grid->SetXBounds(0, 4);
  EXPECT_TRUE(grid->XBoundsValid());
  EXPECT_EQ(grid->XDataMin(), 0);
  EXPECT_EQ(grid->XDataMax(), 4);
  EXPECT_EQ(page->invalidations, 1);
  // New bounds only request a redraw; the axis takes them over while drawing. Without this call
  // XMin and XMax would still show the old range. Data from 0 to 4 give an axis from 0 to 4.5 with
  // step 0.5.
  DrawToMetafile();
  EXPECT_EQ(grid->XMin(), 0);
  EXPECT_FLOAT_EQ(grid->XMax(), 4.5);
  EXPECT_FLOAT_EQ(grid->XStep(), 0.5);
  // Bounds only grow; a range inside them changes nothing.
  page->invalidations = 0;
  grid->SetXBounds(1, 2);
  EXPECT_EQ(page->invalidations, 0);
  // The new range is merged with the old one: the lower end moves to -1, while 4 stays although
  // the call says 2.
  grid->SetXBounds(-1, 2);
  EXPECT_EQ(grid->XDataMin(), -1);
  EXPECT_EQ(grid->XDataMax(), 4);
  EXPECT_EQ(page->invalidations, 1);
  grid->InvalidateXBounds();
  EXPECT_FALSE(grid->XBoundsValid());
  // Without autoscale the bounds are kept but nothing is redrawn.
  grid->SetYBounds(0, 3);
  EXPECT_TRUE(grid->YBoundsValid());
  // The count is still the 1 from the last growth of x, so neither dropping the x bounds nor
  // setting the y bounds requested a redraw.
  EXPECT_EQ(page->invalidations, 1);
  DrawToMetafile();
  EXPECT_EQ(grid->YMax(), 10);
}

TEST_F(ScaleGridTest, ZoomingRoundsTheStep) {
  const struct {
    double min, max, step;
    int in;
    double newMin, newMax, newStep;
  } cases[] = {
      {0, 10, 1, 1, 1, 9, 1},
      {0, 10, 1, 0, 0, 14, 2},
      {0, 10, 0, 1, 1, 9, 1},
      {-10, 10, 5, 0, -15, 15, 5},
  };
  // A last field of 1 zooms in and 0 zooms out. Zooming 0 to 10 in gives 1 to 9 whether the step
  // was 1 or 0, while zooming it out gives 0 to 14 with the step raised from 1 to 2.
  for (const auto& c : cases) {
    // ZoomAxis changes its three arguments in place, so it works on copies and the case keeps the
    // values for the messages.
    double min = c.min;
    double max = c.max;
    double step = c.step;
    CGScaleGrid::ZoomAxis(min, max, step, c.in);
    EXPECT_DOUBLE_EQ(min, c.newMin) << c.min << " " << c.max << " " << c.in;
    EXPECT_DOUBLE_EQ(max, c.newMax);
    EXPECT_DOUBLE_EQ(step, c.newStep);
  }
}

// An empty or non-finite span has nothing to zoom and is left alone (the
// rounding loop would otherwise multiply a step of 0 by ten for ever).
TEST_F(ScaleGridTest, ZoomingLeavesEmptyAndNonFiniteSpans) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double min, max, step;
  } cases[] = {{5, 5, 1}, {5, 5, 0}, {0, infinity, 1}, {nan, 1, 1}, {1, -infinity, 1}};
  for (const auto& c : cases) {
    for (int in = 0; in < 2; ++in) {
      double min = c.min;
      double max = c.max;
      double step = c.step;
      CGScaleGrid::ZoomAxis(min, max, step, in);
      // NaN is unequal to itself, so a plain comparison would fail for the case that starts with
      // it. The second half accepts a NaN that stayed one; max and step need no such test because
      // no case puts NaN there.
      EXPECT_TRUE(min == c.min || (min != min && c.min != c.min));
      EXPECT_EQ(max, c.max);
      EXPECT_EQ(step, c.step);
    }
  }
}

TEST_F(ScaleGridTest, ArrowKeysAndTheWheelMoveAndZoom) {
  CTestGrid* grid = AddGrid(L"G");
  // The left key shifts both ends by -1, from 0 to 10 to -1 to 9, and keeps the span. The calls
  // below build on each other's ranges, so their order matters.
  EXPECT_TRUE(grid->OnArrowKey(VK_LEFT, 0));
  EXPECT_EQ(grid->XMin(), -1);
  EXPECT_EQ(grid->XMax(), 9);
  EXPECT_TRUE(grid->OnArrowKey(VK_UP, 0));
  EXPECT_EQ(grid->YMin(), 1);
  EXPECT_FALSE(grid->OnArrowKey(VK_HOME, 0));
  // Shift sends the wheel to the x axis, and without it the y axis moves. Control turns moving
  // into zooming: x then goes from 0 to 10 to 1 to 9, and y zoomed out ends at 14, as in the
  // ZoomAxis cases.
  EXPECT_EQ(grid->OnMouseWheel(MK_SHIFT, 120, CPoint()), 1);
  EXPECT_EQ(grid->XMin(), 0);
  EXPECT_EQ(grid->OnMouseWheel(0, -120, CPoint()), 1);
  EXPECT_EQ(grid->YMin(), 0);
  grid->OnMouseWheel(MK_CONTROL | MK_SHIFT, 120, CPoint());
  EXPECT_EQ(grid->XMin(), 1);
  EXPECT_EQ(grid->XMax(), 9);
  grid->OnMouseWheel(MK_CONTROL, -120, CPoint());
  EXPECT_EQ(grid->YMax(), 14);
  // The scaling page has to follow a change made by key or wheel, or it would show an outdated
  // start.
  EXPECT_EQ(grid->ScalePage()->m_xStart, 1);
}

TEST_F(ScaleGridTest, MarksAreAPoolThatIsReused) {
  CTestGrid* grid = AddGrid(L"G");
  CGScaleGrid::CUserLabel* marks[20];
  for (int i = 0; i < 20; ++i)
    marks[i] = grid->SetNewMark(i, L"m", 0, 0);
  EXPECT_EQ(grid->MarkCount(), 20u);
  EXPECT_EQ(grid->MarkCapacity(), 32u);
  // The last used mark moves into the gap, so slot 3 now holds marks[19] and the order of the
  // marks is not kept. The removed object stays in the pool behind the used part, which is why its
  // pointer can be passed again below.
  grid->RemoveMark(marks[3]);
  EXPECT_EQ(grid->MarkCount(), 19u);
  EXPECT_EQ(grid->Mark(3), marks[19]);
  // A mark outside the used part changes nothing.
  grid->RemoveMark(marks[3]);
  EXPECT_EQ(grid->MarkCount(), 19u);
  grid->RemoveAllMarks();
  EXPECT_EQ(grid->MarkCount(), 0u);
  CGScaleGrid::CUserLabel* again = grid->SetNewMark(7, L"again", 5, 100);
  // Emptying the pool keeps its objects, and the next mark takes the first one again. A pointer
  // kept from before RemoveAllMarks would now show the new mark; text, limit and colour are all
  // overwritten.
  EXPECT_EQ(again, marks[0]);
  EXPECT_EQ(again->m_text, L"again");
  EXPECT_EQ(again->m_limit, 100);
  EXPECT_EQ(again->m_colour, COLORREF(5));
}

// ---------------------------------------------------------------------------
// Attached scaling

TEST_F(ScaleGridTest, AnAttachedAxisFollowsItsPartnerAtTheNextDrawing) {
  CTestGrid* partner = AddGrid(L"A");
  CTestGrid* grid = AddGrid(L"B", 1, 5);
  partner->SetXScaling(0, 10, 1);
  grid->SetXAttachValues(2, 1, L"A");
  EXPECT_EQ(grid->XPartner(), partner);
  DrawToMetafile();
  // With factor 2 and offset 1 the partner's 0 to 10 becomes 0 * 2 + 1 = 1 to 10 * 2 + 1 = 21. The
  // step takes the factor only, 1 * 2 = 2.
  EXPECT_DOUBLE_EQ(grid->XMin(), 1);
  EXPECT_DOUBLE_EQ(grid->XMax(), 21);
  EXPECT_DOUBLE_EQ(grid->XStep(), 2);
  // A y axis may follow the partner's x axis; GetYScale is not ordered.
  grid->TakeAttachValues(partner, 0, 2, 1, 0, partner, 0, -1, 0, 0);
  DrawToMetafile();
  EXPECT_DOUBLE_EQ(grid->YMin(), 0);
  EXPECT_DOUBLE_EQ(grid->YMax(), -10);
  // A name that names no scale grid clears the partner; null keeps it.
  grid->SetXAttachValues(1, 0, nullptr);
  EXPECT_EQ(grid->XPartner(), partner);
  grid->SetXAttachValues(1, 0, L"Nobody");
  EXPECT_EQ(grid->XPartner(), nullptr);
}

// The partner's z axis is not answered by a scale grid: the attached axis
// gets 0 … 0 (scaled: the offset) with step 0, so it draws no ticks.
TEST_F(ScaleGridTest, APartnerThatAnswersNothingGivesAnEmptyAxis) {
  CTestGrid* partner = AddGrid(L"A");
  CTestGrid* grid = AddGrid(L"B", 1, 5);
  // Index 2 selects GetZScale. The partner leaves that command's values at 0, so both ends become
  // 0 * 2 + 3 = 3.
  grid->TakeAttachValues(partner, 2, 2, 3, 0, nullptr, 1, 1, 0, 0);
  DrawToMetafile();
  EXPECT_EQ(grid->XMin(), 3);
  EXPECT_EQ(grid->XMax(), 3);
  EXPECT_EQ(grid->XStep(), 0);
}

TEST_F(ScaleGridTest, AnAutoscalingAttachedGridPushesItsDataToThePartner) {
  CTestGrid* partner = AddGrid(L"A");
  CTestGrid* grid = AddGrid(L"B", 1, 5);
  grid->SetXAttachValues(2, 0, L"A");
  grid->SetXAutoscale(1);
  // The data are in this grid's units and must be converted back for the partner: with factor 2, 4
  // to 8 becomes 2 to 4. The push happens during drawing, not in this call.
  grid->SetXBounds(4, 8);
  DrawToMetafile();
  ASSERT_FALSE(partner->received.empty());
  EXPECT_EQ(partner->received[0].name, L"SetXBounds");
  EXPECT_DOUBLE_EQ(partner->received[0].lo, 2);
  EXPECT_DOUBLE_EQ(partner->received[0].hi, 4);
  EXPECT_EQ(partner->XDataMin(), 2);
  EXPECT_EQ(partner->XDataMax(), 4);
}

// Two autoscaling grids attached to each other: the bounds only grow and
// repeated drawing reaches a fixed state.
TEST_F(ScaleGridTest, GridsAttachedToEachOtherSettle) {
  CTestGrid* a = AddGrid(L"A");
  CTestGrid* b = AddGrid(L"B", 1, 5);
  a->SetXAttachValues(1, 0, L"B");
  b->SetXAttachValues(1, 0, L"A");
  a->SetXAutoscale(1);
  b->SetXAutoscale(1);
  a->SetXBounds(0, 3);
  b->SetXBounds(-2, 1);
  double previous[4] = {};
  bool settled = false;
  for (int round = 0; round < 6; ++round) {
    DrawToMetafile();
    const double now[4] = {a->XMin(), a->XMax(), b->XMin(), b->XMax()};
    // Each round replaces the verdict, so in the end it tells whether the last two drawings agree.
    // The first round has nothing to compare with but the zeros of the array. Both grids must end
    // with the union of 0 to 3 and -2 to 1, which is -2 to 3.
    settled = round > 0 && std::equal(now, now + 4, previous);
    std::copy(now, now + 4, previous);
  }
  EXPECT_TRUE(settled);
  EXPECT_EQ(a->XDataMin(), -2);
  EXPECT_EQ(a->XDataMax(), 3);
  EXPECT_EQ(b->XDataMin(), -2);
  EXPECT_EQ(b->XDataMax(), 3);
  EXPECT_EQ(a->XMin(), b->XMin());
  EXPECT_EQ(a->XMax(), b->XMax());
}

// Partners are stored as position codes among the siblings; "x" and a code
// of no module give none, and a y partner may be any module answering
// 0x2400 while an x partner must be a scale grid.
TEST_F(ScaleGridTest, PartnersAreResolvedFromPositionCodes) {
  seas.Layout().AddListLine(L"Page.Modules", L"CGScaleGrid A \"A\" 12");
  seas.Layout().AddListLine(L"Page.Modules", L"CGScaleGrid B \"B\" 12");
  seas.Layout().AddListLine(L"Page.Modules", L"CGRectangle R \"R\" 12");
  // The fields are the partner's code, the index of its axis, factor, offset and automatic
  // position. Codes count the siblings in page order: A is the first, B the second, and C the
  // third, although that module is named R.
  seas.Layout().SetLine(L"B-GetScaling_X", L"A 1 2.5 -1 0");
  seas.Layout().SetLine(L"B-GetScaling_Y", L"C 1 1 0 0");
  seas.Layout().SetLine(L"A-GetScaling_X", L"x 0 1 0 0");
  MakePage();
  page->PostCreate();
  ASSERT_EQ(page->SubModules().GetCount(), 3);
  auto* a = dynamic_cast<CGScaleGrid*>(page->SubModules().FindModuleByName(L"A"));
  auto* b = dynamic_cast<CGScaleGrid*>(page->SubModules().FindModuleByName(L"B"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->XPartner(), nullptr);
  EXPECT_EQ(b->XPartner(), a);
  EXPECT_FLOAT_EQ(b->XFactor(), 2.5f);
  EXPECT_FLOAT_EQ(b->XOffset(), -1);
  EXPECT_EQ(b->YPartner(), nullptr);  // "C" is the rectangle
  b->Save();
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"B-GetScaling_X"), L"A 1 2.500000 -1.000000 0");
  // A code that led to no partner is written back as "x", so the C is lost with the first Save.
  // Axis index, factor and offset survive.
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"B-GetScaling_Y"), L"x 1 1.000000 0.000000 0");
}

// A hidden attached axis takes the partner's scale unchanged.
TEST_F(ScaleGridTest, AHiddenAttachedAxisTakesFactorOneAndOffsetZero) {
  seas.Layout().AddListLine(L"Page.Modules", L"CGScaleGrid A \"A\" 12");
  seas.Layout().AddListLine(L"Page.Modules", L"CGScaleGrid B \"B\" 12");
  // Factor 3 and offset 4 are stored on purpose: the hidden x axis must override them with 1 and 0
  // and still keep its partner.
  seas.Layout().SetLine(L"B-GetScaling_X", L"A 0 3 4 0");
  seas.Layout().SetLine(L"B_CGScaleGrid_VisibleAxes", L"0 1");
  MakePage();
  page->PostCreate();
  auto* b = dynamic_cast<CGScaleGrid*>(page->SubModules().FindModuleByName(L"B"));
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->XPartner(), nullptr);
  EXPECT_EQ(b->XFactor(), 1);
  EXPECT_EQ(b->XOffset(), 0);
}

// Counts the commands that reach it below a grid.
class CListeningChild : public CGraphMod {
public:
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override {
    if (command->Is(L"UpdateAttachedScalings"))
      ++updates;
    // The command goes on to the base class, so that counting does not change how the child
    // handles it.
    return CGraphMod::ProcessGMCommand(command, text);
  }
  int updates = 0;
};

TEST_F(ScaleGridTest, UpdateAttachedScalingsInvalidatesOnlyGridsOfThatPartner) {
  CTestGrid* a = AddGrid(L"A");
  CTestGrid* b = AddGrid(L"B", 1, 5);
  CTestGrid* c = AddGrid(L"C", 6, 1);
  b->SetXAttachValues(1, 0, L"A");
  // The child sits below C, which is not attached to A. It shows that a grid passes the command on
  // to its modules even when it has no use for it itself.
  auto* child = new CListeningChild;
  child->Create(L"Child", c);
  c->AddModule(child);
  page->invalidations = 0;
  // A change of A's ranges reaches B through the page; C is no partner.
  a->SetXYScaling(0, 5, 1, 0, 5, 1);
  EXPECT_EQ(page->invalidations, 2);  // A itself and B
  EXPECT_EQ(child->updates, 1);
  page->invalidations = 0;
  CGraphModCommand update(L"UpdateAttachedScalings");
  // The text names the grid whose scale changed, and receivers compare their partner with it. C
  // has no partner and is not redrawn, but its child counts a second command.
  c->ProcessGMCommand(&update, L"A");
  EXPECT_EQ(page->invalidations, 0);
  EXPECT_EQ(child->updates, 2);
}

// A partner removed from the page is dropped at its next use.
TEST_F(ScaleGridTest, APartnerThatLeftThePageIsDropped) {
  CTestGrid* a = AddGrid(L"A");
  CTestGrid* b = AddGrid(L"B", 1, 5);
  b->SetXAttachValues(1, 0, L"A");
  // The module is told first, then taken off the page and only then deleted. From here on b may
  // not follow a pointer to it; the command below makes b look for its partner again.
  a->PreDestroy();
  page->RemoveModule(a);
  delete a;
  CGraphModCommand update(L"UpdateAttachedScalings");
  b->ProcessGMCommand(&update, L"A");
  EXPECT_EQ(b->XPartner(), nullptr);
}

TEST_F(ScaleGridTest, AutoPositionPlacesBelowOrBesideThePartner) {
  CTestGrid* partner = AddGrid(L"A", 1, 1, 6, 3);
  CTestGrid* grid = AddGrid(L"B", 9, 9, 2, 2);
  // x attached with the x axis drawn: below the partner, as wide as it.
  grid->TakeAttachValues(partner, 0, 1, 0, 1, nullptr, 1, 1, 0, 0);
  DrawToMetafile();
  EXPECT_FLOAT_EQ(grid->XPos(), 1);
  EXPECT_FLOAT_EQ(grid->YPos(), 4);
  EXPECT_FLOAT_EQ(grid->Width(), 6);
  EXPECT_FLOAT_EQ(grid->Height(), 2);
  // y attached with the y axis drawn: at the partner's right, as high.
  grid->TakeAttachValues(nullptr, 0, 1, 0, 0, partner, 1, 1, 0, 1);
  DrawToMetafile();
  EXPECT_FLOAT_EQ(grid->XPos(), 7);
  EXPECT_FLOAT_EQ(grid->YPos(), 1);
  EXPECT_FLOAT_EQ(grid->Height(), 3);
  // A hidden x axis makes the strip 1.5 wide.
  grid->SetAxesVisible(0, 1);
  // The attachment is the same as in the first call, but with the x axis hidden the grid stands
  // beside the partner at x = 7 instead of below it.
  grid->TakeAttachValues(partner, 0, 1, 0, 1, nullptr, 1, 1, 0, 0);
  DrawToMetafile();
  EXPECT_FLOAT_EQ(grid->XPos(), 7);
  EXPECT_FLOAT_EQ(grid->Width(), 1.5f);
}

TEST_F(ScaleGridTest, CommandPairsForEachAxis) {
  CTestGrid* grid = AddGrid(L"G");
  const wchar_t* names[3][2] = {{L"GetXScale", L"SetXBounds"}, {L"GetYScale", L"SetYBounds"},
                                {L"GetZScale", L"SetZBounds"}};
  for (int axis = 0; axis < 3; ++axis) {
    CGraphModCommand get;
    CGraphModCommand set;
    grid->SetScaleAndBoundCmd(axis, get, set);
    EXPECT_STREQ(get.Name, names[axis][0]);
    EXPECT_STREQ(set.Name, names[axis][1]);
  }
  CGraphModCommand get(L"keep");
  CGraphModCommand set(L"keep");
  // An index beyond the three axes leaves the commands as they came in, so a caller must not
  // expect a cleared name.
  grid->SetScaleAndBoundCmd(3, get, set);
  EXPECT_STREQ(get.Name, L"keep");
  CGraphModCommand bounds(L"SetYBounds");
  bounds.Values[0] = 2;
  bounds.Values[1] = 5;
  EXPECT_EQ(grid->ProcessGMCommand(&bounds), 1);
  EXPECT_EQ(grid->YDataMax(), 5);
  CGraphModCommand z(L"GetZScale");
  // The grid can name the z commands for a partner, but does not answer this one itself; 0 tells
  // the sender so.
  EXPECT_EQ(grid->ProcessGMCommand(&z), 0);
}

TEST_F(ScaleGridTest, TransformationBetweenGrids) {
  CTestGrid* a = AddGrid(L"A");
  CTestGrid* b = AddGrid(L"B");
  a->SetXYScaling(0, 10, 1, 0, 4, 1);
  b->SetXYScaling(100, 120, 5, -1, 1, 1);
  CGScaleGrid* other = b;
  double ax = 0, bx = 0, ay = 0, by = 0;
  // The factors and offsets turn a's values into b's: ax = (120 - 100) / (10 - 0) = 2 and bx =
  // 100, ay = (1 + 1) / 4 = 0.5 and by = -1. The x value 5 in a thus corresponds to 110 in b.
  a->CalculateTransformation(other, ax, bx, ay, by);
  EXPECT_DOUBLE_EQ(ax, 2);
  EXPECT_DOUBLE_EQ(bx, 100);
  EXPECT_DOUBLE_EQ(ay, 0.5);
  EXPECT_DOUBLE_EQ(by, -1);
}

TEST_F(ScaleGridTest, ExportedPagesAreHandedOutAndKept) {
  CTestGrid* grid = AddGrid(L"G");
  CGScalePP* scale = grid->ExportScalePP();
  EXPECT_EQ(scale, grid->ScalePage());
  // A second export must return the same object, since the page is the grid's own and points back
  // to it.
  EXPECT_EQ(grid->ExportScalePP(), scale);
  EXPECT_EQ(scale->Grid(), grid);
  EXPECT_EQ(grid->ExportTicksNLabelsPP(), grid->TicksNLabelsPage());
  grid->RemoveProps();
  // The property sheet reports a negative index for a page it does not hold, so this shows that
  // RemoveProps took the rectangle page out.
  EXPECT_LT(grid->ExportPropSheet()->GetPageIndex(grid->RectanglePage()), 0);
}

}  // namespace scalegridtest
