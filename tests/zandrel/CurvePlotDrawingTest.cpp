// The curve plot's drawing: histogram bars side by side, pens by width
// index and point count, pair curves and their incremental drawing, the
// band between two curves, drawing into an attached grid, the reduction of
// long curves on the screen, and the picture of a page of plots.
#include "CurvePlotFixture.h"

#include <cmath>
#include <cstdint>

#include "support/TestPicture.h"
#include "zandrel/plot/PolylineReduction.h"

namespace curveplotdrawingtest {

using curveplottest::CTestPlot;
using curveplottest::MakeCurve;
using curveplottest::MakePairs;

// These match entries of the list that SetUp fills: kRed is colour 4, kGreen colours 5 and 9,
// kBlue colours 6 and 8, kMagenta colour 7. A changed line there needs the same change here, or
// the pixel counts find nothing.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(200, 0, 200);

class CurvePlotDrawingTest : public curveplottest::CurvePlotFixture {
protected:
  // A line's position in the list is its colour index, so the order counts: the fifth line, "255 0
  // 0 1", becomes colour 4. The last number of a line is the width index.
  void SetUp() override {
    CurvePlotFixture::SetUp();
    // Colours 4 … 9 are ours (the first four are the system's); colour 5
    // has width index 0, colour 6 width index 2, the others 1.
    for (const wchar_t* line : {L"0 0 0 1", L"0 0 0 1", L"0 0 0 1", L"0 0 0 1", L"255 0 0 1", L"0 160 0 0",
                                L"0 0 255 2", L"200 0 200 1", L"0 0 255 1", L"0 160 0 1"})
      seas.Application().AddListLine(L"CurveColors", line);
  }
  // Both axes run from 0 to 10. A test that needs other ranges sets them afterwards, before its
  // first drawing.
  CTestPlot* Plot(float x = 1, float y = 1) {
    CTestPlot* plot = AddPlot(L"Plot", x, y);
    plot->SetXYScaling(0, 10, 1, 0, 10, 1);
    plot->SetGridProperties(0, 0, 0.03f);
    return plot;
  }
  // Counts exact matches, each comparison adding 0 or 1. The tests mostly compare the sum with a
  // generous lower limit, because the exact number depends on pen widths and rounding.
  static int CountColour(const DibCanvas& canvas, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        n += canvas.Pixel(x, y) == colour;
    return n;
  }
};

// The curve entered last gets the wide bar, centred on its sample; the earlier ones follow to its
// right in narrower bars, the latest first. Hence blue, green, red for curves entered as red,
// green, blue.
TEST_F(CurvePlotDrawingTest, HistogramBarsStandSideBySide) {
  CTestPlot* plot = Plot();
  plot->m_plotStyle = CGSigCurvePlot::kHistogram;
  const int source = plot->RegisterSource();
  auto c0 = MakeCurve(5, 0, 10, [](std::size_t) { return 6.0f; }, L"0", 4);
  auto c1 = MakeCurve(5, 0, 10, [](std::size_t) { return 5.0f; }, L"1", 9);
  auto c2 = MakeCurve(5, 0, 10, [](std::size_t) { return 4.0f; }, L"2", 8);
  for (CSigCurve* curve : {c0.get(), c1.get(), c2.get()})
    plot->EnterCurve(curve, source);
  DibCanvas canvas(600, 500);
  // The drawing comes before the geometry below, since PagePoint holds for a plot that has been
  // drawn.
  Draw(canvas);
  // Sample 2 stands at x = 4; one x step is 2.
  const int s = plot->ScalePoint(2, 0, true).x - plot->ScalePoint(0, 0, true).x;
  // The wide bar takes half a step and the rest is divided by the number of curves. With s = 80, b
  // is 40 and w is 40 / 3 = 13: blue covers offsets 0 to 39 from left, green 40 to 52, red 53 to
  // 65, and 14 pixels stay free before the next group.
  const int b = s / 2;
  const int w = std::max(1, (s - b) / 3);
  const CPoint at = PagePoint(plot, 4, 0);
  // Five pixels above the base line the row cuts through all three bars, whose lowest value is 4.
  const int row = at.y - 5;
  const int left = at.x - b / 2;
  EXPECT_EQ(canvas.Pixel(left, row), kBlue);
  EXPECT_EQ(canvas.Pixel(left + b - 1, row), kBlue);
  EXPECT_NE(canvas.Pixel(left - 1, row), kBlue);
  EXPECT_EQ(canvas.Pixel(left + b, row), kGreen);
  EXPECT_EQ(canvas.Pixel(left + b + w - 1, row), kGreen);
  EXPECT_EQ(canvas.Pixel(left + b + w, row), kRed);
  EXPECT_EQ(canvas.Pixel(left + b + 2 * w - 1, row), kRed);
  EXPECT_NE(canvas.Pixel(left + b + 2 * w, row), kRed);
  // The heights follow the samples.
  EXPECT_EQ(canvas.Pixel(left + 1, PagePoint(plot, 4, 4).y + 2), kBlue);
  // Two pixels on either side of the value 4 leave room for rounding at the bar's upper edge.
  EXPECT_NE(canvas.Pixel(left + 1, PagePoint(plot, 4, 4).y - 2), kBlue);
  // The plot works on the raw pointers it was given, so the curves are taken out before their
  // unique_ptrs destroy them at the end of the test.
  plot->ResetContent(source);
}

TEST_F(CurvePlotDrawingTest, PensFollowTheWidthIndexAndThePointCount) {
  CTestPlot* plot = Plot();
  const int source = plot->RegisterSource();
  // Width index 0 takes the third width (0.1 cm: 10 units), index 2 the
  // second; beyond 4100 points the pen is one unit wide.
  auto thick = MakeCurve(100, 0, 10, [](std::size_t i) { return float(i % 10); }, L"", 5);
  auto second = MakeCurve(100, 0, 10, [](std::size_t i) { return float(i % 7); }, L"", 6);
  // The same colour 5 as the first curve, so the width of 1 can come only from the number of
  // points and not from the width index.
  auto many = MakeCurve(5000, 0, 10, [](std::size_t i) { return float(i % 9); }, L"", 5);
  for (CSigCurve* curve : {thick.get(), second.get(), many.get()})
    plot->EnterCurve(curve, source);
  const auto records = DrawToMetafile();
  std::vector<std::pair<COLORREF, int>> widths;
  // The page draws with other pens too; the two curve colours pick out the pens of interest and
  // keep them in drawing order.
  for (const auto& pen : records.Pens())
    if (pen.colour == kGreen || pen.colour == kBlue)
      widths.push_back({pen.colour, pen.width});
  EXPECT_EQ(widths, (std::vector<std::pair<COLORREF, int>>{{kGreen, 10}, {kBlue, 5}, {kGreen, 1}}));
  // Every visible sample is in the metafile: 102 of the short curves (one
  // beyond each end, cut to the samples: 100) and 5000.
  EXPECT_EQ(records.PolylineCounts(), (std::vector<std::uint32_t>{100, 100, 5000}));
  plot->ResetContent(source);
}

TEST_F(CurvePlotDrawingTest, EveryDrawingFeedsTheRangesOfAutoscalingAxes) {
  CTestPlot* plot = Plot();
  plot->SetAutoscale(1, 1, 1);
  const int source = plot->RegisterSource();
  // The samples are 20 and 70 over x from 0 to 93, so XMax and YMax must both grow beyond the 10
  // that Plot sets.
  auto curve = MakeCurve(10, 0, 93, [](std::size_t i) { return i < 5 ? 20.0f : 70.0f; }, L"", 4);
  plot->EnterCurve(curve.get(), source);
  DibCanvas canvas(600, 500);
  Draw(canvas);
  // Inequalities, because an axis may end beyond the data. The upper limit of 100 for YMax makes
  // sure that it still follows the largest sample, 70.
  EXPECT_LE(plot->XMin(), 0);
  EXPECT_GE(plot->XMax(), 93);
  EXPECT_LE(plot->YMin(), 20);
  EXPECT_GE(plot->YMax(), 70);
  EXPECT_LT(plot->YMax(), 100);
  // A sample changed in place widens the range at the next drawing.
  curve->SetAt(3, 150.0f);
  Draw(canvas);
  EXPECT_GE(plot->YMax(), 150);
  plot->ResetContent(source);
}

TEST_F(CurvePlotDrawingTest, OnePairIsOneSymbolAlsoWithLines) {
  CTestPlot* plot = Plot();
  DibCanvas canvas(600, 500);
  // DrawXYPairs is called directly further down, without the page, so one ordinary drawing sets
  // the plot up first.
  Draw(canvas);
  auto one = MakePairs({{5, 5}}, L"", 4);
  CClientDC reference(&window);
  CMetaFileDC metafile;
  metafile.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
  plot->DrawXYPairs(&metafile, one.get(), true, true);
  // Closing the metafile hands its handle to the test. CEmfRecords reads the records while the
  // handle is valid, and then the test deletes it.
  HENHMETAFILE handle = metafile.CloseEnhanced();
  graphmodtest::CEmfRecords records(handle);
  DeleteEnhMetaFile(handle);
  // A single pair has no segment, so no polyline may appear even though lines are asked for; the
  // two LineTo records are the strokes of the symbol.
  EXPECT_TRUE(records.PolylineCounts().empty());
  EXPECT_EQ(records.Count(EMR_LINETO), 2u);
}

// With the last argument false, DrawXYPairs draws just the segment that ends at pair k, the index
// set by SetzeNummerOH. Pairs count from 0, so with three pairs k = 3 is the first index without a
// pair.
TEST_F(CurvePlotDrawingTest, TheIncrementalDrawOfPairsDrawsTheNewestSegment) {
  CTestPlot* plot = Plot();
  DibCanvas canvas(600, 500);
  Draw(canvas);
  auto pairs = MakePairs({{1, 1}, {3, 8}, {6, 2}}, L"", 4);
  // k beyond the pairs: nothing drawn, the device context as it was.
  pairs->SetzeNummerOH(3);
  // White removes what the preparing drawing left, so any red found later comes from the calls
  // below.
  canvas.Fill(RGB(255, 255, 255));
  const CPoint origin = canvas.dc.GetWindowOrg();
  HGDIOBJ pen = ::GetCurrentObject(canvas.dc.GetSafeHdc(), OBJ_PEN);
  // SaveDC returns the depth of the saved states, and the immediate restore takes the probe away
  // again. The same number after the call shows that DrawXYPairs left no saved state behind.
  const int level = ::SaveDC(canvas.dc.GetSafeHdc());
  ::RestoreDC(canvas.dc.GetSafeHdc(), level);
  plot->DrawXYPairs(&canvas.dc, pairs.get(), true, false);
  EXPECT_EQ(CountColour(canvas, kRed), 0);
  EXPECT_EQ(canvas.dc.GetWindowOrg(), origin);
  EXPECT_EQ(::GetCurrentObject(canvas.dc.GetSafeHdc(), OBJ_PEN), pen);
  EXPECT_EQ(::SaveDC(canvas.dc.GetSafeHdc()), level);
  ::RestoreDC(canvas.dc.GetSafeHdc(), level);
  // k = 2: only the segment from pair 1 to pair 2.
  pairs->SetzeNummerOH(2);
  plot->DrawXYPairs(&canvas.dc, pairs.get(), true, false);
  EXPECT_GT(CountColour(canvas, kRed), 10);
  // The middle of the segment from (3, 8) to (6, 2) is (4.5, 5); the middle of the one from (1, 1)
  // to (3, 8) is (2, 4.5). The first must be red, the second must not.
  const CPoint a = PagePoint(plot, 4.5, 5);
  const CPoint first = PagePoint(plot, 2, 4.5);
  bool onSegment = false;
  // A steep thin line may miss the computed pixel by rounding, so a few rows around it are
  // searched.
  for (int dy = -2; dy <= 2; ++dy)
    onSegment = onSegment || canvas.Pixel(a.x, a.y + dy) == kRed;
  EXPECT_TRUE(onSegment);
  for (int dy = -3; dy <= 3; ++dy)
    EXPECT_NE(canvas.Pixel(first.x, first.y + dy), kRed);
}

// The fill shows in the second curve's colour, blue, and the outline in the first one's, red, so
// counting the two colours tells them apart.
TEST_F(CurvePlotDrawingTest, ABandWithAShortFirstCurveKeepsItsOutlineAndNoFill) {
  CTestPlot* plot = Plot();
  auto low = MakeCurve(10, 0, 10, [](std::size_t) { return 2.0f; }, L"", 4);
  auto high = MakeCurve(10, 0, 10, [](std::size_t) { return 8.0f; }, L"", 6);
  plot->EnterAreaCurves(low.get(), high.get());
  DibCanvas filled(600, 500);
  Draw(filled);
  EXPECT_GT(CountColour(filled, kBlue), 10000);
  EXPECT_GT(CountColour(filled, kRed), 100);
  // A holds 3 samples, B's middle index is 4: outline only.
  auto shortLow = MakeCurve(3, 0, 3, [](std::size_t) { return 2.0f; }, L"", 4);
  // A new call replaces the band entered before. Each case also draws on a fresh canvas, so
  // nothing of the previous one is counted.
  plot->EnterAreaCurves(shortLow.get(), high.get());
  DibCanvas outline(600, 500);
  Draw(outline);
  EXPECT_EQ(CountColour(outline, kBlue), 0);
  EXPECT_GT(CountColour(outline, kRed), 100);
  // Without a first curve there is no band at all, not even the outline.
  plot->EnterAreaCurves(nullptr, high.get());
  DibCanvas none(600, 500);
  Draw(none);
  EXPECT_EQ(CountColour(none, kRed), 0);
}

// The plot's curve must appear inside the grid's area, at positions converted from the plot's x to
// the grid's x. Both y axes run from 0 to 10, so y = 5.5 carries over unchanged; it also lies
// between two steps of the y axis.
TEST_F(CurvePlotDrawingTest, APlotDrawsIntoItsPartnersAreaByTheirScalings) {
  // The grid first: its background is drawn before the plot's curves.
  auto* grid = AddGrid(L"Grid", 1, 5);
  CTestPlot* plot = Plot(1, 1);
  grid->SetXYScaling(0, 100, 10, 0, 10, 1);
  grid->SetGridProperties(0, 0, 0.03f);
  // The plot shows no x axis of its own and takes the grid's x.
  plot->SetAxesVisible(0, 1);
  plot->TakeAttachValues(grid, 0, 2.0f, 0, 0, nullptr, 1, 1, 0, 0);
  const int source = plot->RegisterSource();
  // The plot follows the grid's x with factor 2: 0 … 200.
  auto pairs = MakePairs({{20, 5.5f}, {180, 5.5f}}, L"", 4);
  plot->EnterCurve(pairs.get(), source);
  // The plot stands at y = 1 cm and the grid at 5 cm, both 3 cm high, so 900 rows hold the two of
  // them.
  DibCanvas canvas(600, 900);
  Draw(canvas);
  // The linear map from plot x to grid x: ax = 100 / 200 = 0.5 and bx = 0 - 0 * 0.5 = 0, so plot x
  // = 30 falls on 15 in the grid.
  const double ax = (grid->XMax() - grid->XMin()) / (plot->XMax() - plot->XMin());
  const double bx = grid->XMin() - plot->XMin() * ax;
  EXPECT_DOUBLE_EQ(plot->XMax(), 200);
  EXPECT_DOUBLE_EQ(ax, 0.5);
  for (double x : {30.0, 100.0, 170.0}) {
    const CPoint at = PagePoint(grid, ax * x + bx, 5.5);
    EXPECT_EQ(canvas.Pixel(at.x, at.y), kRed) << x;
  }
  // The pairs end at x = 180, so at 190, which is 95 in the grid, there must be no line.
  const CPoint beyond = PagePoint(grid, ax * 190 + bx, 5.5);
  EXPECT_NE(canvas.Pixel(beyond.x, beyond.y), kRed);
  plot->ResetContent(source);
}

// 10⁶ points over 1920 columns: the reduced polyline covers the pixels of
// the whole one.
TEST(CurvePlotReductionTest, TheScreenCutKeepsEveryPixel) {
  constexpr std::size_t n = 1000000;
  std::vector<POINT> points(n);
  // A fixed seed gives the same points in every run. The unsigned product wraps at 32 bits, which
  // is well defined and part of the generator.
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^24 give 0 up to just below 1, so the noise lies between -0.5
    // and 0.5. With it y stays within 540 ± 400, inside the 1080 rows.
    const double noise = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
    // About 520 neighbouring points share a column, and x never decreases. The last one is 999999
    // * 1920 / 1000000 = 1919, the last column.
    points[i].x = static_cast<LONG>(i * 1920 / n);
    points[i].y = static_cast<LONG>(540 + 300 * std::sin(i * 2e-5) + 200 * noise * std::fabs(std::sin(i * 1e-4)));
  }
  DibCanvas all(1920, 1080);
  DibCanvas cut(1920, 1080);
  for (DibCanvas* canvas : {&all, &cut}) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    canvas->dc.SelectObject(&pen);
    // ReduceColumnRuns works in place and returns how many points remain at the front, so each
    // canvas starts from its own copy.
    std::vector<POINT> copy = points;
    const std::size_t count = canvas == &cut ? zandrelplot::ReduceColumnRuns(copy.data(), copy.size()) : copy.size();
    if (canvas == &cut) {
      // At most four points per column may remain: 7680 instead of a million.
      EXPECT_LE(count, 4u * 1920u);
    }
    canvas->dc.Polyline(copy.data(), static_cast<int>(count));
    // The pen is destroyed at the end of the round and must not be selected in the device context
    // then.
    canvas->dc.SelectStockObject(BLACK_PEN);
  }
  int different = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x)
      different += all.Pixel(x, y) != cut.Pixel(x, y);
  EXPECT_EQ(different, 0);
}

TEST_F(CurvePlotDrawingTest, AMetafileHoldsEveryVisibleSampleOfALongCurve) {
  CTestPlot* plot = Plot();
  constexpr std::size_t n = 1000000;
  // The samples are 1 apart, so the axis shows the first half of the curve, x from 0 to 500000.
  plot->SetXScaling(0, n / 2, n / 10);
  plot->SetYScaling(-1, 1, 0.5);
  const int source = plot->RegisterSource();
  auto curve = MakeCurve(n, 0, float(n), [](std::size_t i) { return float(std::sin(i * 1e-3)); }, L"", 4);
  plot->EnterCurve(curve.get(), source);
  const auto records = DrawToMetafile();
  // Samples 0 to 500000 are n / 2 + 1, and one more beyond the right end leads the line out of the
  // area. On the left there is none to add, because the curve begins there.
  EXPECT_EQ(records.PolylineCounts(), (std::vector<std::uint32_t>{n / 2 + 2}));
  // On the screen the same drawing gives the same pixels as all samples.
  DibCanvas screen(600, 500);
  Draw(screen);
  EXPECT_GT(CountColour(screen, kRed), 300);
  plot->ResetContent(source);
}

TEST_F(CurvePlotDrawingTest, ThePictureOfAPageOfPlots) {
  CTestPlot* lines = AddPlot(L"Lines", 0.5f, 0.5f, 7, 5);
  lines->SetXYScaling(0, 10, 1, -2, 12, 2);
  lines->SetColor(RGB(255, 255, 255));
  auto* legend = AddBox<CGKeysTextBox>(L"Legend", nullptr, 8, 0.5f);
  lines->m_legendEnabled = 1;
  lines->SetLegendenBox(legend);
  lines->m_plotStyle = CGSigCurvePlot::kLinesAndPoints;
  lines->m_pointSymbol = 1;
  lines->m_pointSize = 0.2f;
  const int source = lines->RegisterSource();
  auto sine = MakeCurve(40, 0, 10, [](std::size_t i) { return float(5 + 4 * std::sin(i * 0.3)); }, L"Sine", 4);
  auto low = MakeCurve(40, 0, 10, [](std::size_t i) { return float(0.5 + 0.05 * i); }, L"Lower limit", 7);
  auto high = MakeCurve(40, 0, 10, [](std::size_t i) { return float(10.5 - 0.05 * i); }, L"Upper limit", 6);
  auto pairs = MakePairs({{1, 9}, {3, 7}, {6, 10}, {9, 8}}, L"Pairs", 5);
  auto special = MakePairs({{2, 6}, {7, 3}}, L"", 7);
  sine->SetXUnit(L"s");
  sine->SetYUnit(L"mm");
  // The curves have different classes, so the list needs the common base class spelled out.
  for (CSignal* curve : std::initializer_list<CSignal*>{sine.get(), pairs.get(), low.get(), high.get()})
    lines->EnterCurve(curve, source);
  lines->EnterAreaCurves(low.get(), high.get());
  lines->EnterMarker(source, 4.0, L"4 Hz", 5);
  lines->EnterMarker(source, 8.5, L"marker", 7);
  lines->EnterSpecialPoints(special.get(), source);
  lines->m_cursorReadout = 1;
  // The cursor position lives in the page object, which can be set without opening the page's
  // window.
  lines->CursorPage()->m_cursorX = 6.0f;
  lines->CursorPage()->m_cursorY = 3.0f;

  CTestPlot* bars = AddPlot(L"Bars", 0.5f, 6.5f, 7, 4.5f);
  bars->SetXYScaling(0, 8, 1, 0, 10, 2);
  bars->SetColor(RGB(255, 255, 255));
  bars->m_plotStyle = CGSigCurvePlot::kHistogram;
  const int barSource = bars->RegisterSource();
  // One series rises from 2 to 9 while the other falls from 9 to 2, so either one is the taller
  // somewhere.
  auto b0 = MakeCurve(8, 0, 8, [](std::size_t i) { return float(2 + i); }, L"", 4);
  auto b1 = MakeCurve(8, 0, 8, [](std::size_t i) { return float(9 - i); }, L"", 6);
  bars->EnterCurve(b0.get(), barSource);
  bars->EnterCurve(b1.get(), barSource);

  // The lowest modules end at 11 cm, that is 1100 units, so 1150 pixels take in the whole page.
  DibCanvas canvas(1150, 1150);
  Draw(canvas);
  // Pens, brushes and fonts of a drawing are all given back.
  const long objects = CountGdiObjects();
  // The count starts after one drawing, so objects made once and kept are not taken for a loss.
  // One object lost per drawing would show up as 20.
  for (int round = 0; round < 20; ++round)
    Draw(canvas);
  EXPECT_EQ(CountGdiObjects(), objects);
  // The four entered curves have keys; markers, special points and the band add none. After 21
  // drawings there are still four, so a drawing does not append to the old keys.
  EXPECT_EQ(legend->KeyCount(), 4u);
  EXPECT_GT(CountColour(canvas, kRed), 200);
  EXPECT_GT(CountColour(canvas, kBlue), 2000);
  EXPECT_GT(CountColour(canvas, kMagenta), 200);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"zandrel-curve-plot.png"));
  lines->ResetContent(source);
  bars->ResetContent(barSource);
}

}  // namespace curveplotdrawingtest
