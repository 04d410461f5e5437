// The scale grid's drawing: grid lines and ticks at the multiples of the
// step, tick labels and their texts, names and overlaps, marks and harmonic
// series, and the picture of a page of grids.
#include "ScaleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace scaledrawingtest {

using scaletest::CTestGrid;
using scaletest::ScaleGridFixture;
using scaletest::Strings;

// The x coordinates of the strokes that start on the given row (the bottom
// edge of the plot: grid lines and x ticks start there).
std::vector<int> StrokesFromRow(const graphmodtest::CEmfRecords& records, int row) {
  std::vector<int> columns;
  for (const auto& record : records.All())
    if (record.type == EMR_MOVETOEX && record.Long(12) == row)
      columns.push_back(record.Long(8));
  return columns;
}

std::size_t DottedPens(const graphmodtest::CEmfRecords& records) {
  std::size_t n = 0;
  for (const auto& pen : records.Pens())
    n += (pen.style & PS_STYLE_MASK) == PS_DOT;
  return n;
}

bool Has(const std::vector<std::wstring>& texts, const wchar_t* text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ScaleDrawingTest : public ScaleGridFixture {
protected:
  // A 4 × 3 cm grid: a plot area of 400 × 300 logical units, x labels below
  // only.
  CTestGrid* XAxisGrid() {
    CTestGrid* grid = AddGrid(L"G");
    grid->SetLabelPositions(1, 0, 0, 0);
    return grid;
  }
};

TEST_F(ScaleDrawingTest, GridLinesAndLabelsOfAnXAxis) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(0, 10, 2);
  auto records = DrawToMetafile();
  EXPECT_EQ(StrokesFromRow(records, 300), (std::vector<int>{80, 160, 240, 320}));
  EXPECT_EQ(Strings(scaletest::TextsOf(records)), (std::vector<std::wstring>{L"0", L"2", L"4", L"6", L"8", L"10"}));
  // A name at the end of the axis takes precedence over the label it
  // overlaps.
  grid->SetXYName(L"Hz", L"");
  records = DrawToMetafile();
  EXPECT_EQ(Strings(scaletest::TextsOf(records)), (std::vector<std::wstring>{L"Hz", L"0", L"2", L"4", L"6", L"8"}));
  // The labels below the plot widen the cached rectangle downward.
  EXPECT_GT(grid->CachedBounds().bottom, CGraphMod::P(4.0f) + 1);
  EXPECT_TRUE(grid->IsInside(2, 4.05f));
}

TEST_F(ScaleDrawingTest, TicksAndLabelsAroundZero) {
  CTestGrid* grid = XAxisGrid();
  grid->SetGridProperties(0, 0, 0.03f);
  grid->SetXScaling(-1, 1, 0.5);
  grid->SetLabelFormat(0, 1, 0, 0);
  const auto records = DrawToMetafile();
  EXPECT_EQ(StrokesFromRow(records, 300), (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(Strings(scaletest::TextsOf(records)),
            (std::vector<std::wstring>{L"-1.0", L"-0.5", L"0.0", L"0.5", L"1.0"}));
}

TEST_F(ScaleDrawingTest, ThinningKeepsEveryFourthLabel) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(0, 10, 1);
  grid->SetLabelThinning(2, 0);
  EXPECT_EQ(Strings(DrawnTexts()), (std::vector<std::wstring>{L"0", L"4", L"8"}));
  grid->SetLabelThinning(1, 0);
  EXPECT_EQ(Strings(DrawnTexts()), (std::vector<std::wstring>{L"0", L"2", L"4", L"6", L"8", L"10"}));
}

// Far from 0 the ticks stand where they stand for the same span at 0, and
// every multiple gets its label: the first multiple comes from a division.
TEST_F(ScaleDrawingTest, AnAxisFarFromZeroDrawsAsOneAtZero) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(0, 3600, 60);
  const auto nearZero = DrawToMetafile();
  grid->SetXScaling(1700000040, 1700003640, 60);
  const auto farAway = DrawToMetafile();
  EXPECT_EQ(StrokesFromRow(farAway, 300), StrokesFromRow(nearZero, 300));
  EXPECT_EQ(StrokesFromRow(farAway, 300).size(), 59u);
  const auto labels = Strings(scaletest::TextsOf(farAway));
  ASSERT_EQ(labels.size(), 61u);
  EXPECT_EQ(labels.front(), L"1700000040");
  EXPECT_EQ(labels[1], L"1700000100");
  EXPECT_EQ(labels.back(), L"1700003640");
}

TEST_F(ScaleDrawingTest, ATinyStepDrawsNoMoreTicksThanThePlotIsWide) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(0, 1, 1e-9);
  auto records = DrawToMetafile();
  EXPECT_LE(StrokesFromRow(records, 300).size(), 400u);
  EXPECT_LE(scaletest::TextsOf(records).size(), 400u);
  grid->SetGridProperties(0, 0, 0.03f);
  records = DrawToMetafile();
  EXPECT_LE(StrokesFromRow(records, 300).size(), 400u);
}

// A zero step or an empty range draws the frame but no ticks or labels.
TEST_F(ScaleDrawingTest, AZeroStepDrawsNoTicksOrLabels) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXYScaling(0, 10, 0, 0, 10, 1);
  auto records = DrawToMetafile();
  EXPECT_TRUE(StrokesFromRow(records, 300).empty());
  EXPECT_TRUE(scaletest::TextsOf(records).empty());
  EXPECT_EQ(records.Count(EMR_RECTANGLE), 1u);
  grid->SetXScaling(3, 3, 0);
  records = DrawToMetafile();
  EXPECT_TRUE(StrokesFromRow(records, 300).empty());
  EXPECT_TRUE(scaletest::TextsOf(records).empty());
}

TEST_F(ScaleDrawingTest, LabelTexts) {
  CTestGrid* grid = AddGrid(L"G");
  EXPECT_EQ(grid->ConstructFormatString(0, 2), L"%.2f");
  EXPECT_EQ(grid->ConstructFormatString(1, 1), L"%.1f%%");
  EXPECT_EQ(grid->ConstructFormatString(3, 4), L"");
  EXPECT_EQ(grid->ConstructFormatString(2, 0), L"%H:%M");
  EXPECT_EQ(grid->ConstructFormatString(9, 1), L"%.1f");
  EXPECT_EQ(grid->FormatLabelStr(12.34, grid->ConstructFormatString(1, 1), 1), L"12.3%");
  EXPECT_EQ(grid->FormatLabelStr(1.5, grid->ConstructFormatString(2, 0), 2), L"01:30");
  // Times no 64-bit time or local-time conversion can hold give no text.
  EXPECT_EQ(grid->FormatLabelStr(1e18, L"%H:%M", 2), L"");
  EXPECT_EQ(grid->FormatLabelStr(-1e6, L"%H:%M", 2), L"");
  EXPECT_EQ(grid->FormatLabelStr(std::nan(""), L"%H:%M", 2), L"");
  grid->SetLabelTimeScale(CTime(2020, 6, 1, 12, 0, 0), 60);
  EXPECT_EQ(grid->FormatLabelStr(90, L"%H:%M", 2), L"13:30");
  // Alternate labels: the nearest within the tolerance.
  grid->SetAlternateXLabel(1.0, L"one");
  grid->SetAlternateXLabel(1.004, L"near one");
  grid->SetAlternateXLabel(2.0, L"two");
  grid->SetAxisLabelStyle(1, 3);
  EXPECT_EQ(grid->TheXLabelStr(1.003), L"near one");
  EXPECT_EQ(grid->TheXLabelStr(1.5), L"");
  // Another style clears them.
  grid->SetAxisLabelStyle(1, 0);
  grid->SetAxisLabelStyle(1, 3);
  EXPECT_EQ(grid->TheXLabelStr(2.0), L"");
}

TEST_F(ScaleDrawingTest, AUnitPrefixScalesLabelsAndNamesTheAxis) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(0, 0.01, 0.005);
  grid->SetUnitPrefixes(-1, 0);
  grid->SetXYName(L"V", L"");
  const auto texts = Strings(DrawnTexts());
  EXPECT_TRUE(Has(texts, L"mV"));
  EXPECT_TRUE(Has(texts, L"0"));
  EXPECT_TRUE(Has(texts, L"5"));
  // Not with alternate labels.
  grid->SetAxisLabelStyle(1, 3);
  EXPECT_TRUE(Has(Strings(DrawnTexts()), L"V"));
}

TEST_F(ScaleDrawingTest, YLabelsAndNameLeftOfTheAxis) {
  CTestGrid* grid = AddGrid(L"G");
  grid->SetLabelPositions(0, 0, 1, 0);
  grid->SetYScaling(0, 10, 5);
  grid->SetXYName(L"", L"N");
  const auto texts = DrawnTexts();
  // The name stands at the top end and hides the label there.
  EXPECT_EQ(Strings(texts), (std::vector<std::wstring>{L"N", L"0", L"5"}));
  for (const auto& text : texts)
    EXPECT_LT(text.x, 0) << std::string(text.text.begin(), text.text.end());
  EXPECT_LT(grid->CachedBounds().left, CGraphMod::P(1.0f));
}

TEST_F(ScaleDrawingTest, UserLabelsAndTitle) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(0, 10, 0);
  grid->SetUserXLabel(5, L"five");
  grid->SetUserXLabel(11, L"outside");
  grid->SetTitle(L"Title", 1);
  auto texts = Strings(DrawnTexts());
  EXPECT_TRUE(Has(texts, L"five"));
  EXPECT_FALSE(Has(texts, L"outside"));
  EXPECT_TRUE(Has(texts, L"Title"));
  grid->ClearAllUserLabels(1);
  EXPECT_FALSE(Has(Strings(DrawnTexts()), L"five"));
}

// The first harmonic in range carries the text, further ones are drawn
// without while they stand at least 8 device units apart.
TEST_F(ScaleDrawingTest, AHarmonicSeries) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(15, 100, 5);
  grid->SetNewMark(10, L"Order", RGB(200, 0, 0), 1000);
  auto records = DrawToMetafile();
  EXPECT_TRUE(Has(Strings(scaletest::TextsOf(records)), L"Order H2"));
  EXPECT_EQ(DottedPens(records), 8u);  // 20 with text, 30 … 90 without

  // Ten value units shrunk below 8 device units: only the first line.
  CClientDC reference(&window);
  CMetaFileDC scaled;
  scaled.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
  scaled.SetMapMode(MM_ANISOTROPIC);
  scaled.SetWindowExt(100, 100);
  scaled.SetViewportExt(10, 10);
  page->OnDraw(&scaled);
  HENHMETAFILE metafile = scaled.CloseEnhanced();
  const graphmodtest::CEmfRecords small(metafile);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(DottedPens(small), 1u);

  // A hidden y axis draws no marks at all.
  grid->SetAxesVisible(1, 0);
  EXPECT_EQ(DottedPens(DrawToMetafile()), 0u);
}

// A base value tiny against a far x range reaches its first harmonic at
// once and draws a bounded number of lines.
TEST_F(ScaleDrawingTest, AHarmonicSeriesFarFromZero) {
  CTestGrid* grid = XAxisGrid();
  grid->SetXScaling(1e9, 1e9 + 100, 10);
  grid->SetNewMark(1e-6, L"tiny", 0, 1e12);
  grid->SetNewMark(3, L"single", 0, 0);
  const auto records = DrawToMetafile();
  EXPECT_LE(DottedPens(records), 1u + grid->MaxOrderMarkerLines());
}

TEST_F(ScaleDrawingTest, SingleMarksOfDifferentSetsStandOnDifferentLines) {
  CTestGrid* grid = XAxisGrid();
  grid->SetNewMark(2, L"a", RGB(255, 0, 0), 0);
  grid->SetNewMark(4, L"b", RGB(0, 0, 255), 0);
  grid->SetNewMark(6, L"c", RGB(255, 0, 0), 0);
  const auto texts = DrawnTexts();
  int ya = 0, yb = 0, yc = 0;
  for (const auto& text : texts) {
    if (text.text == L"a")
      ya = text.y;
    if (text.text == L"b")
      yb = text.y;
    if (text.text == L"c")
      yc = text.y;
  }
  EXPECT_GT(yb, ya);
  EXPECT_EQ(yc, yb);  // one other set in front of it
}

TEST_F(ScaleDrawingTest, AModuleOffThePageIsNotDrawn) {
  CTestGrid* grid = AddGrid(L"G", -1, 1);
  const auto records = DrawToMetafile();
  EXPECT_EQ(records.Count(EMR_RECTANGLE), 0u);
  grid->SetPos(1, 1, false);
  EXPECT_EQ(DrawToMetafile().Count(EMR_RECTANGLE), 1u);
}

// A page of grids: grid lines, outward ticks, the four label styles, a
// prefix, a title, marks and a harmonic series.
TEST_F(ScaleDrawingTest, PictureOfScaleGrids) {
  CTestGrid* lines = AddGrid(L"Lines", 1.5f, 0.5f, 5, 3.5f);
  lines->SetXScaling(0, 10, 2);
  lines->SetYScaling(0, 100, 20);
  lines->SetXYName(L"s", L"%");
  lines->SetLabelFormat(0, 0, 1, 0);
  lines->SetTitle(L"Grid lines, percent", 1);

  CTestGrid* ticks = AddGrid(L"Ticks", 8.5f, 0.5f, 5, 3.5f);
  ticks->SetGridProperties(0, 0, 0.03f);
  ticks->SetAxisProperties(0.04f, -0.15f);
  ticks->SetXScaling(0, 6, 1.5);
  ticks->SetLabelFormat(2, 0, 0, 1);
  ticks->SetYScaling(-1, 1, 0.5);
  ticks->SetXYName(L"h", L"V");
  ticks->SetTitle(L"Outward ticks, time of day", 2);

  CTestGrid* alternate = AddGrid(L"Alternate", 1.5f, 5.5f, 5, 3.5f);
  alternate->SetXScaling(1, 4, 1);
  alternate->SetAxisLabelStyle(1, 3);
  alternate->SetAlternateXLabel(1, L"Mon");
  alternate->SetAlternateXLabel(2, L"Tue");
  alternate->SetAlternateXLabel(3, L"Wed");
  alternate->SetAlternateXLabel(4, L"Thu");
  alternate->SetYScaling(0, 0.004, 0.001);
  alternate->SetUnitPrefixes(0, -1);
  alternate->SetXYName(L"", L"A");
  alternate->SetMarksProperties(0, 0, 1, 0.0025f);

  CTestGrid* marks = AddGrid(L"Marks", 8.5f, 5.5f, 5, 3.5f);
  marks->SetXScaling(15, 100, 10);
  marks->SetXYName(L"Hz", L"dB");
  marks->SetNewMark(10, L"Order 1", RGB(200, 0, 0), 1000);
  marks->SetNewMark(42, L"Resonance", RGB(0, 120, 0), 0);
  marks->SetTitle(L"Marks", 1);

  for (CTestGrid* grid : {lines, ticks, alternate, marks})
    grid->SetColor(RGB(255, 255, 255));
  DibCanvas canvas(1450, 950);
  page->OnDraw(&canvas.dc);
  // A grid line at x = 2 of the first grid, the frame in the axis colour.
  EXPECT_EQ(canvas.Pixel(150 + 100, 200), RGB(180, 180, 180));
  EXPECT_EQ(canvas.Pixel(151, 200), RGB(128, 128, 128));
  // Outward ticks reach below the second grid's frame.
  const int tickColumn = 850 + 500 / 4;
  EXPECT_EQ(canvas.Pixel(tickColumn, 400 + 8), RGB(128, 128, 128));
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"zandrel-scale-grids.png"));
}

}  // namespace scaledrawingtest
