// The N-dimensional plot: attaching and letting go of data, the z range and
// its rounding, the cells a drawing makes (position, size, colour index,
// shape, the lowest 3 % left out), the commands and keys, the data info,
// the colour-scale ramp along an attached axis, its keys and the pictures.
#include "NDPlotFixture.h"

#include <cmath>

#include "support/TestPicture.h"

using namespace ndplottest;

namespace {

// Data info is the one test here that suppresses message boxes. Teardown turns suppression off
// again before the base cleans up, so the setting does not carry over into the next test.
class NDPlotTest : public NDPlotFixture {
protected:
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    NDPlotFixture::TearDown();
  }
};

// Builds an array of one curve whose sample j is values[j], so a test can write down the z values
// it needs and expect its cells in that order.
std::unique_ptr<CSigCurveArray> OneCurve(const std::vector<float>& values) {
  return Field(1, values.size(), [&](std::size_t, std::size_t j) { return values[j]; });
}

// The return value of NeueDatenAnmelden tells whether an array was attached before the call: 0 for
// the first one and again after DatenAbmelden, 1 when it replaces another. Ownership is read
// through OwnCopy.
TEST_F(NDPlotTest, AttachingACopyTwiceDeletesOnlyThePlotsOwnCopy) {
  CGSigNDPlot* plot = MakePlot();
  ASSERT_NE(plot, nullptr);
  // The value encodes its place as ten times the curve plus the sample, so 24 can come from curve
  // 2, sample 4 alone and a mixed-up index shows at once.
  auto a = Field(3, 5, [](std::size_t c, std::size_t j) { return static_cast<float>(c * 10 + j); });
  EXPECT_EQ(plot->NeueDatenAnmelden(a.get(), true), 0);
  const CSigCurveArray* first = plot->Daten();
  EXPECT_NE(first, a.get());
  EXPECT_TRUE(plot->OwnCopy());
  EXPECT_EQ(plot->NeueDatenAnmelden(a.get(), true), 1) << "an array was attached before";
  EXPECT_NE(plot->Daten(), a.get());
  ASSERT_EQ(plot->Daten()->ALen(), 3u);
  EXPECT_EQ(plot->Daten()->Wert(2, 4), 24.0f);
  // The caller's array is untouched and still its own.
  EXPECT_EQ(a->ALen(), 3u);
  EXPECT_EQ(a->Wert(1, 3), 13.0f);
  // By reference: the caller's array is shown and survives letting go.
  EXPECT_EQ(plot->NeueDatenAnmelden(a.get(), false), 1);
  EXPECT_EQ(plot->Daten(), a.get());
  EXPECT_FALSE(plot->OwnCopy());
  // Letting go of an array taken by reference must leave it alive. The read of a->Wert(2, 2) after
  // this would touch freed memory if the plot had deleted it.
  plot->DatenAbmelden();
  EXPECT_EQ(plot->Daten(), nullptr);
  EXPECT_EQ(a->Wert(2, 2), 22.0f);
  EXPECT_EQ(plot->NeueDatenAnmelden(a.get(), false), 0);
  // The plot's own copy handed back in is copied before the old one goes,
  // and by reference it stays the plot's own.
  plot->NeueDatenAnmelden(a.get(), true);
  // Source and old copy are the same object here. Deleting the old copy first would leave nothing
  // to copy from, so the value 24 is read again afterwards.
  plot->NeueDatenAnmelden(plot->Daten(), true);
  ASSERT_NE(plot->Daten(), nullptr);
  EXPECT_EQ(plot->Daten()->Wert(2, 4), 24.0f);
  const CSigCurveArray* own = plot->Daten();
  // Handing the plot its own copy by reference must neither delete it nor drop the ownership. If
  // OwnCopy turned false here, nobody would free the array later.
  plot->NeueDatenAnmelden(own, false);
  EXPECT_EQ(plot->Daten(), own);
  EXPECT_TRUE(plot->OwnCopy());
  EXPECT_EQ(plot->Daten()->Wert(1, 1), 11.0f);
  plot->DatenAbmelden();
}

// Attaching a curve array keeps the x and y dimensions as long as z is dimension 2. Any other z
// resets all three to 0, 1, 2, as the start values 1, 2, 0 show.
TEST_F(NDPlotTest, AZDimensionOtherThan2ResetsTheDimensionsAndNDDataIsLetGo) {
  CGSigNDPlot* plot = MakePlot();
  auto a = Field(2, 3, [](std::size_t, std::size_t j) { return static_cast<float>(j); });
  plot->m_xDimension = 1;
  plot->m_yDimension = 2;
  plot->m_zDimension = 0;
  plot->NeueDatenAnmelden(a.get(), false);
  EXPECT_EQ(plot->m_xDimension, 0u);
  EXPECT_EQ(plot->m_yDimension, 1u);
  EXPECT_EQ(plot->m_zDimension, 2u);
  // With z 2 the others stay.
  plot->m_xDimension = 1;
  plot->m_yDimension = 0;
  plot->NeueDatenAnmelden(a.get(), false);
  EXPECT_EQ(plot->m_xDimension, 1u);
  EXPECT_EQ(plot->NDim(), 3);
  // The cast picks the overload for general N-dimensional data. It answers 0 although a curve
  // array was attached, and it still lets that array go without deleting it, as the last read of a
  // shows.
  EXPECT_EQ(plot->NeueDatenAnmelden(static_cast<const CSigND*>(nullptr), false), 0);
  EXPECT_EQ(plot->Daten(), nullptr);
  EXPECT_EQ(plot->NDim(), 0);
  EXPECT_EQ(a->Wert(1, 2), 2.0f);
}

// With an automatic range the minimum is the smallest value above the lowest percent, so a
// background of zeros does not pull it down. For 0 to 80.2 that percent ends at 0.802, the next
// value is 25.3, and rounding gives 25.
TEST_F(NDPlotTest, TheZRangeStartsAboveTheLowestPercentAndIsRounded) {
  struct Case {
    std::vector<float> values;
    float min, max;
  };
  std::vector<float> mostlyZero(40, 0.0f);
  mostlyZero[7] = 5.0f;
  mostlyZero[20] = 10.0f;
  // Rounding applies from 1 upwards: 1.57 becomes 1.5 as a minimum, 3.21 becomes 3.7 and 10
  // becomes 10.5 as a maximum. In the third case 38 of the 40 samples are zero and the minimum is
  // still 5. The last case stays below 1 and keeps 0.5 and 0.8 as they are.
  const Case cases[] = {
      {{0.0f, 25.3f, 50.0f, 80.2f}, 25.0f, 80.0f},
      {{0.0f, 1.57f, 2.0f, 3.21f}, 1.5f, 3.7f},
      {mostlyZero, 5.0f, 10.5f},
      {{0.0f, 0.5f, 0.8f}, 0.5f, 0.8f},  // below 1: as found
  };
  CGSigNDPlot* plot = MakePlot();
  for (const Case& c : cases) {
    auto array = OneCurve(c.values);
    // Attached as a copy because the array goes out of scope at the end of each pass while the
    // plot still holds its data.
    plot->NeueDatenAnmelden(array.get(), true);
    EXPECT_FLOAT_EQ(plot->m_zMin, c.min) << c.values[1];
    EXPECT_FLOAT_EQ(plot->m_zMax, c.max) << c.values[1];
  }
  // A second curve is read only as far as the first one reaches.
  auto uneven = std::make_unique<CSigCurveArray>(2);
  CSigCurveExt shortCurve(2);
  shortCurve.SetAt(0, 0.0f);
  shortCurve.SetAt(1, 30.0f);
  CSigCurveExt longCurve(4);
  for (std::size_t j = 0; j < 4; ++j)
    longCurve.SetAt(j, j == 3 ? 25.0f : 60.0f);
  uneven->KurveSetzen(std::size_t{0}, &shortCurve);
  uneven->KurveSetzen(std::size_t{1}, &longCurve);
  plot->NeueDatenAnmelden(uneven.get(), false);
  EXPECT_FLOAT_EQ(plot->m_zMin, 30.0f) << "the 25 beyond the first curve's length is not read";
  // The plot lives on until teardown and holds a plain reference to the local array, so it has to
  // let go before the array is destroyed. The other tests that attach by reference end the same
  // way.
  plot->DatenAbmelden();
}

// The colour index runs against the value: 1 for the top of the range, 16 for its middle, 31 just
// above the cut. Values above the range are drawn as its maximum, while those in the lowest 3 % or
// below the minimum get no cell.
TEST_F(NDPlotTest, TheColourIndexFollowsTheValueAndTheLowest3PercentAreLeftOut) {
  CGSigNDPlot* plot = MakePlot();
  // On the range 0 to 1 the value 0.04 lies just above the 3 % limit and 0.03 on it, so the pair
  // pins down the cut. -0.5 lies below the range and 2 above it.
  auto array = OneCurve({1.0f, 0.5f, 0.04f, 0.03f, -0.5f, 2.0f});
  plot->NeueDatenAnmelden(array.get(), false);
  // The range is fixed after attaching, since attaching with an automatic range finds its own
  // minimum and maximum and would replace these.
  plot->m_zFixed = 1;
  plot->m_zMin = 0.0f;
  plot->m_zMax = 1.0f;
  struct Scheme {
    int scheme;
    const COLORREF* table;
  };
  // Schemes 0 and 7 both lead to the standard table, 1 to gold and 5 to grey.
  for (const Scheme& s : {Scheme{1, Farbtabellen::FarbenGoldRGB}, Scheme{7, Farbtabellen::FarbenStandardRGB},
                          Scheme{0, Farbtabellen::FarbenStandardRGB}, Scheme{5, Farbtabellen::FarbenGreyLdRGB}}) {
    plot->m_colourScheme = s.scheme;
    const auto records = CellsOnly(plot, array.get());
    EXPECT_EQ(CellsOf(records).size(), 4u) << s.scheme << ": 1, 0.5, 0.04 and 2 (as 1)";
    // Four cells yield three colours, because 2 is limited to 1 and shares index 1 with it.
    EXPECT_EQ(BrushColours(records), (std::vector<COLORREF>{s.table[1], s.table[16], s.table[31]})) << s.scheme;
  }
  plot->DatenAbmelden();
}

// When minimum and maximum are equal, dividing by their distance would be a division by zero. The
// scale is then 1, so the distance from the minimum counts directly: 2.5 gives 0.5 and index 16,
// 3.5 gives 1.5, limited to 1, and index 1.
TEST_F(NDPlotTest, WithAFixedEmptyZRangeTheScaleIs1) {
  CGSigNDPlot* plot = MakePlot();
  auto array = OneCurve({2.5f, 2.02f, 3.5f});
  plot->NeueDatenAnmelden(array.get(), false);
  plot->m_zFixed = 1;
  plot->m_zMin = 2.0f;
  plot->m_zMax = 2.0f;
  plot->m_colourScheme = 7;
  const auto records = CellsOnly(plot, array.get());
  // 2.02 scales to 0.02, which falls under the 0.03 limit, so two of the three samples are drawn.
  EXPECT_EQ(CellsOf(records).size(), 2u) << "2.02 is 0.02 above the minimum";
  EXPECT_EQ(BrushColours(records),
            (std::vector<COLORREF>{Farbtabellen::FarbenStandardRGB[16], Farbtabellen::FarbenStandardRGB[1]}));
  plot->DatenAbmelden();
}

// Shapes 0 and 1 are a filled rectangle and ellipse; 2 and 3 are the same pair outlined with a pen
// in the cell's colour. An unknown shape such as 9 is drawn as shape 0.
TEST_F(NDPlotTest, ShapesDrawRectanglesOrEllipsesAndTheOutlinedOnesAPenOfTheirColour) {
  CGSigNDPlot* plot = MakePlot();
  // Two samples at the maximum share colour index 1, so a single table entry identifies the pen to
  // look for.
  auto array = OneCurve({1.0f, 1.0f});
  plot->NeueDatenAnmelden(array.get(), false);
  plot->m_zFixed = 1;
  plot->m_zMin = 0.0f;
  plot->m_zMax = 1.0f;
  plot->m_colourScheme = 7;
  struct Case {
    int shape;
    std::uint32_t record;
    bool pen;
  };
  for (const Case& c : {Case{0, EMR_RECTANGLE, false}, Case{1, EMR_ELLIPSE, false}, Case{2, EMR_RECTANGLE, true},
                        Case{3, EMR_ELLIPSE, true}, Case{9, EMR_RECTANGLE, false}}) {
    plot->m_cellShape = c.shape;
    const auto records = CellsOnly(plot, array.get());
    const auto cells = CellsOf(records);
    ASSERT_EQ(cells.size(), 2u) << c.shape;
    EXPECT_EQ(cells[0].type, c.record) << c.shape;
    bool colouredPen = false;
    for (const auto& pen : records.Pens())
      colouredPen |= pen.colour == Farbtabellen::FarbenStandardRGB[1] && pen.width == 0;
    EXPECT_EQ(colouredPen, c.pen) << c.shape;
  }
  // Every brush and pen of the cells is given back.
  DibCanvas canvas(500, 400);
  plot->m_cellShape = 3;
  // One drawing runs before the count is taken, so that objects created once and kept do not look
  // like a leak. Shape 3 is used because it needs a brush and a pen for its cells.
  plot->OnDraw(&canvas.dc);
  const long objects = CountGdiObjects();
  for (int i = 0; i < 5; ++i)
    plot->OnDraw(&canvas.dc);
  EXPECT_EQ(CountGdiObjects(), objects);
  plot->DatenAbmelden();
}

// Cells are recorded curve after curve, so indices 0 to 9 belong to the first curve and 10 to 13
// to the second. Index 12 is therefore sample 2 of the second curve.
TEST_F(NDPlotTest, CellsSitAtTheirSamplesHalfSizesAtLeast2AndShortCurvesToTheirLength) {
  CGSigNDPlot* plot = MakePlot();
  auto array = std::make_unique<CSigCurveArray>(2);
  CSigCurveExt first(10);
  // Ten samples over 0 to 10 and four over 0 to 4 both give a step of 1, which makes the sample
  // index equal to its x value in the positions checked below.
  first.SetXMinMax(0.0f, 10.0f);
  CSigCurveExt second(4);
  second.SetXMinMax(0.0f, 4.0f);
  second.Date(1.0f);
  for (std::size_t j = 0; j < 10; ++j)
    first.SetAt(j, 1.0f);
  for (std::size_t j = 0; j < 4; ++j)
    second.SetAt(j, 1.0f);
  array->KurveSetzen(std::size_t{0}, &first);
  array->KurveSetzen(std::size_t{1}, &second);
  array->TBereich(0.0f, 1.0f, 1.0f);
  plot->SetXYScaling(-1, 2, 1, 0, 10, 1);
  plot->NeueDatenAnmelden(array.get(), false);
  // The scaling is set once more after attaching, so that the expected positions rest on this
  // window whatever attaching did to it.
  plot->SetXYScaling(-1, 2, 1, 0, 10, 1);
  plot->m_zFixed = 1;
  plot->m_zMin = 0.0f;
  plot->m_zMax = 1.0f;
  // Size by value is off and both cell modes are fixed, so the next two settings alone decide the
  // size.
  plot->m_sizeByValue = 0;
  plot->m_tCellMode = 0;
  plot->m_pointCellMode = 0;
  // A fixed size of 0.0001 is far below one pixel. The lower limit of 2 for the half size
  // therefore takes over, and a cell covers 2 + 1 + 2 = 5 pixels.
  plot->m_tCellFixed = 1e-4f;
  plot->m_pointCellFixed = 1e-4f;
  const auto cells = CellsOf(CellsOnly(plot, array.get()));
  ASSERT_EQ(cells.size(), 14u) << "10 of the first curve and the second curve's own 4";
  for (const auto& cell : cells) {
    EXPECT_EQ(cell.PixelWidth(), 5) << "half size 2: centre ± 2";
    EXPECT_EQ(cell.PixelHeight(), 5);
  }
  // x dimension 0: t runs along the plot's x axis, the samples along y.
  EXPECT_EQ(cells[0].Centre(), plot->ScalePoint(0.0, 0.0, true));
  EXPECT_EQ(cells[3].Centre(), plot->ScalePoint(0.0, 3.0, true));
  EXPECT_EQ(cells[12].Centre(), plot->ScalePoint(1.0, 2.0, true));
  // x dimension 1: the samples along x.
  plot->m_xDimension = 1;
  plot->m_yDimension = 0;
  plot->SetXYScaling(0, 10, 1, -1, 2, 1);
  const auto turned = CellsOf(CellsOnly(plot, array.get()));
  ASSERT_EQ(turned.size(), 14u);
  EXPECT_EQ(turned[3].Centre(), plot->ScalePoint(3.0, 0.0, true));
  // Sized by value: half the value, half the size.
  plot->m_xDimension = 0;
  plot->m_yDimension = 1;
  plot->m_sizeByValue = 1;
  plot->m_tCellFixed = 1.0f;  // half width 0.5 t units
  plot->m_pointCellFixed = 4.0f;
  plot->SetXYScaling(-1, 2, 1, 0, 10, 1);
  const auto sized = CellsOf(CellsOnly(plot, array.get()));
  // The samples have the value 1 on a range of 0 to 1 and so get the full size. Half of the fixed
  // sizes 1 and 4 is 0.5 and 2 in plot units; the width in pixels is twice the half size plus the
  // centre pixel.
  const CSize full = plot->ScaleSize(0.5, 2.0);
  EXPECT_EQ(sized[0].PixelWidth(), 2 * full.cx + 1);
  EXPECT_EQ(sized[0].PixelHeight(), 2 * full.cy + 1);
  plot->DatenAbmelden();
}

// FeldgroessenFinden returns half sizes. In the factor mode a half size is the mean distance times
// the factor, in the fixed mode it is half the fixed size.
TEST_F(NDPlotTest, CellSizesFollowTheModeAndTheMeanDistances) {
  CGSigNDPlot* plot = MakePlot();
  float sx = 0, sy = 0;
  plot->FeldgroessenFinden(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1.0f) << "without data the mean distance is 1";
  EXPECT_FLOAT_EQ(sy, 1.0f);
  auto array = Field(5, 8, [](std::size_t, std::size_t) { return 1.0f; });  // T step 1, x step 1
  // Spreads the curves 2 apart in t, so the distances of t and x differ and cannot be mistaken for
  // one another.
  array->TBereich(0.0f, 8.0f, 2.0f);
  plot->NeueDatenAnmelden(array.get(), false);
  EXPECT_FLOAT_EQ(plot->MittlererAbstand(0), 2.0f);
  EXPECT_FLOAT_EQ(plot->MittlererAbstand(1), 1.0f);
  EXPECT_FLOAT_EQ(plot->MittlererAbstand(2), 1.0f);
  plot->m_tCellFactor = 0.25f;
  plot->m_pointCellMode = 0;
  plot->m_pointCellFixed = 3.0f;
  // t uses the factor mode: distance 2 times 0.25 is 0.5. x uses the fixed mode: 3 halved is 1.5.
  plot->FeldgroessenFinden(sx, sy);
  EXPECT_FLOAT_EQ(sx, 0.5f);
  EXPECT_FLOAT_EQ(sy, 1.5f);
  // Square cells take the mean of both half sizes: (0.5 + 1.5) / 2 = 1.
  plot->m_squareCells = 1;
  plot->FeldgroessenFinden(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1.0f);
  EXPECT_FLOAT_EQ(sy, 1.0f);
  // The arguments are value, minimum and scale, and the result is limited to 0 ... 1. (5 - 1) *
  // 0.5 = 2 becomes 1, (2 - 1) * 0.5 stays 0.5, and (0 - 1) * 0.5 = -0.5 becomes 0.
  EXPECT_FLOAT_EQ(CGSigNDPlot::ZWertSkalieren(5.0f, 1.0f, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(CGSigNDPlot::ZWertSkalieren(2.0f, 1.0f, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(CGSigNDPlot::ZWertSkalieren(0.0f, 1.0f, 0.5f), 0.0f);
  EXPECT_EQ(CGSigNDPlot::DimName(0), L"t");
  EXPECT_EQ(CGSigNDPlot::DimName(2), L"z");
  // An index past the last dimension gets a dash instead of a name.
  EXPECT_EQ(CGSigNDPlot::DimName(3), L"-");
  plot->DatenAbmelden();
}

// IntValue of SetZScale chooses between a fixed range (1) and the automatic one (0). The values
// are taken over in the fixed case, so the 7 sent along with 0 leaves the minimum at 2.
TEST_F(NDPlotTest, TheZScaleCommandsHomeAndClearingTheBoard) {
  CGSigNDPlot* plot = MakePlot();
  CGraphModCommand get(L"GetZScale");
  EXPECT_EQ(plot->ProcessGMCommand(&get), 1);
  EXPECT_DOUBLE_EQ(get.Values[0], 0.0);
  EXPECT_DOUBLE_EQ(get.Values[1], 1.0);
  EXPECT_NEAR(get.Values[2], 0.1, 1e-7);
  CGraphModCommand set(L"SetZScale");
  set.IntValue = 1;
  set.Values[0] = 2;
  set.Values[1] = 5;
  EXPECT_EQ(plot->ProcessGMCommand(&set), 1);
  EXPECT_EQ(plot->m_zFixed, 1);
  EXPECT_FLOAT_EQ(plot->m_zMin, 2.0f);
  EXPECT_FLOAT_EQ(plot->m_zMax, 5.0f);
  set.IntValue = 0;
  set.Values[0] = 7;
  plot->ProcessGMCommand(&set);
  EXPECT_EQ(plot->m_zFixed, 0);
  EXPECT_FLOAT_EQ(plot->m_zMin, 2.0f) << "automatic takes no range";

  auto array = Field(4, 20, [](std::size_t c, std::size_t j) { return static_cast<float>(c + j); });
  plot->NeueDatenAnmelden(array.get(), false);
  // The window is moved far away from the data, which cover 0 to 3 in t and 0 to 20 in x. The Home
  // key has to bring it back around them and ask for a redraw.
  plot->SetXYScaling(100, 200, 10, 100, 200, 10);
  const std::size_t before = top.invalidations.size();
  EXPECT_TRUE(plot->OnArrowKey(VK_HOME, 0));
  EXPECT_GT(top.invalidations.size(), before);
  EXPECT_LE(plot->XMin(), 0.0);
  EXPECT_GE(plot->XMax(), 3.0);
  EXPECT_LE(plot->YMin(), 0.0);
  EXPECT_GE(plot->YMax(), 20.0);
  EXPECT_LT(plot->XMax(), 100.0);
  CGraphModCommand clear(L"TafelWischen");
  plot->ProcessGMCommand(&clear);
  // Clearing the board drops the attached data. The array was attached by reference, so it
  // survives with its four curves.
  EXPECT_EQ(plot->Daten(), nullptr);
  EXPECT_EQ(array->ALen(), 4u);
}

// Compares two recordings of the same plot: a whole drawing with labels and a DrawUpdate with the
// cells alone. Equal ellipse counts show that the update leaves out no cell.
TEST_F(NDPlotTest, TheFastUpdateDrawsTheCellsAloneAndTheSpecialEntryAutoscalesEverything) {
  CGSigNDPlot* plot = MakePlot();
  auto array = Field(3, 5, [](std::size_t c, std::size_t j) { return 1.0f + static_cast<float>(c + j); });
  plot->NeueDatenAnmelden(array.get(), false);
  DibCanvas canvas(500, 400);
  // A full drawing comes first, so both recordings start from a plot that has been drawn before.
  plot->OnDraw(&canvas.dc);
  const auto whole = DrawToMetafile(plot);
  const auto update = DrawToMetafile(plot, [plot](CDC* dc) { plot->DrawUpdate(dc); });
  EXPECT_EQ(update.Count(EMR_ELLIPSE), whole.Count(EMR_ELLIPSE));
  EXPECT_GT(update.Count(EMR_ELLIPSE), 0u);
  EXPECT_EQ(update.Count(EMR_EXTTEXTOUTW), 0u) << "no labels";
  EXPECT_GT(whole.Count(EMR_EXTTEXTOUTW), 0u);
  // The special entry of the context menu: every axis, z too, even when fixed.
  plot->m_zFixed = 1;
  plot->m_zMin = 100.0f;
  plot->m_zMax = 200.0f;
  plot->SetXYScaling(50, 60, 1, 50, 60, 1);
  const std::size_t before = top.invalidations.size();
  plot->OnSpecial(CPoint(0, 0));
  EXPECT_GT(top.invalidations.size(), before);
  EXPECT_LE(plot->XMin(), 0.0);
  EXPECT_LE(plot->YMin(), 0.0);
  // The values run from 1 to 1 + 2 + 4 = 7. The lowest percent ends at 1.06, so the minimum is the
  // next value, 2, and 7 is rounded up to 7.5.
  EXPECT_FLOAT_EQ(plot->m_zMax, 7.5f) << "7 rounded up as a value above 1";
  EXPECT_FLOAT_EQ(plot->m_zMin, 2.0f);
  EXPECT_EQ(plot->SpecialMenuTextIDS(), 11u) << "the page framework's \"Autoscale\"";
  plot->DatenAbmelden();
}

// The text gives the class, the size as curves by samples, and a line with range and unit for t
// and x. t takes its range and unit from the array, x from the curves.
TEST_F(NDPlotTest, TheDataInfoNamesTheFieldAndItsRanges) {
  CGSigNDPlot* plot = MakePlot();
  auto curves = Field(3, 4, [](std::size_t, std::size_t) { return 1.0f; });
  curves->AlleKurvenBereich(0.0f, 3.0f, CMeasuringUnit(CString(L"Hz")), CMeasuringUnit());
  // A copy takes the units of its first curve.
  auto array = std::make_unique<CSigCurveArray>(*curves, true);
  array->SetTUnit(CString(L"s"));
  array->TBereich(0.0f, 2.0f, 1.0f);
  // Makes sure the range from 0 to 3 came over with the copy before the whole text is compared.
  ASSERT_FLOAT_EQ(array->Kurve(0)->VMax(), 3.0f);
  plot->NeueDatenAnmelden(array.get(), false);
  const std::wstring expected =
      L"CSigCurveArray: 3 \u00d7 4 Datenpunkte.\nDimensionen:\nt:  0.00 \u2194  2.00 s\nx:  0.00 \u2194  3.00 Hz\n";
  EXPECT_EQ(std::wstring(plot->DatenInfoText()), expected);
  EXPECT_EQ(plot->DimEinheit(0), L"s");
  EXPECT_EQ(plot->DimEinheit(1), L"Hz");
  std::wstring shown;
  {
    // The box is modal and DatenInfoAnzeigen does not return until it is closed, so the watcher
    // has to be in place beforehand. It reads the text and then posts OK, which lets the call come
    // back.
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND box) {
      // 0xFFFF is the control id of the text in a standard message box.
      shown = uitest::WindowText(::GetDlgItem(box, 0xFFFF));
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    plot->DatenInfoAnzeigen();
    EXPECT_TRUE(watcher.Fired());
  }
  // The box shows the text with its line breaks.
  EXPECT_NE(shown.find(L"3 \u00d7 4 Datenpunkte."), std::wstring::npos) << std::string(shown.begin(), shown.end());
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  plot->DatenAbmelden();
  EXPECT_EQ(std::wstring(plot->DatenInfoText()), L"No data loaded.");
  // With suppression on, no window appears and the call returns at once. The text and the icon are
  // read from what was recorded, and teardown switches the suppression off.
  AfxSetMessageBoxSuppressed(true);
  plot->DatenInfoAnzeigen();
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"No data loaded.");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

// The colour legend: 32 cells over the partner's range along the attached axis.
TEST_F(NDPlotTest, InColourScaleModeTheRampRunsAlongTheAttachedAxis) {
  CGScaleGrid* partner = top.Add<CGScaleGrid>(L"CGScaleGrid", L"Partner");
  ASSERT_NE(partner, nullptr);
  partner->PostCreate();
  // The two ranges differ, so a ramp that followed the wrong axis would miss its positions. 32
  // cells make 31 steps, which are 2 units along x (62 / 31) and 1 unit along y (31 / 31).
  partner->SetXYScaling(0, 62, 10, 0, 31, 5);
  for (int axis = 0; axis < 2; ++axis) {
    SCOPED_TRACE(axis);
    CGSigNDPlot* plot = MakePlot(axis == 0 ? L"LegendX" : L"LegendY");
    // The mode starts as 1 in both passes. Drawing corrects it to the axis that is really
    // attached, 1 for x and 2 for y, and switches the fixed z range off.
    plot->m_colourScaleMode = 1;
    plot->m_zFixed = 1;
    plot->m_colourScheme = 7;
    if (axis == 0)
      plot->TakeAttachValues(partner, 0, 1.0f, 0.0f, 0, nullptr, 1, 1.0f, 0.0f, 0);
    else
      plot->TakeAttachValues(nullptr, 0, 1.0f, 0.0f, 0, partner, 1, 1.0f, 0.0f, 0);
    DibCanvas canvas(500, 400);
    // This drawing makes the corrections checked next, so the recording after it shows the settled
    // state.
    plot->OnDraw(&canvas.dc);
    EXPECT_EQ(plot->m_colourScaleMode, axis == 0 ? 1 : 2);
    EXPECT_EQ(plot->m_zFixed, 0);
    const auto records = DrawToMetafile(plot);
    std::vector<DrawnCell> cells;
    for (const DrawnCell& cell : CellsOf(records))
      if (cell.type == EMR_ELLIPSE)  // the grid's frame is a rectangle
        cells.push_back(cell);
    ASSERT_EQ(cells.size(), 32u);
    const double to = axis == 0 ? 62.0 : 31.0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const double value = to * static_cast<double>(i) / 31.0;
      // Along the free axis the ramp sits in the middle of the window. One pixel of tolerance
      // below allows for rounding.
      const CPoint at = axis == 0 ? plot->ScalePoint(value, (plot->YMin() + plot->YMax()) / 2, true)
                                  : plot->ScalePoint((plot->XMin() + plot->XMax()) / 2, value, true);
      EXPECT_NEAR(cells[i].Centre().x, at.x, 1) << i;
      EXPECT_NEAR(cells[i].Centre().y, at.y, 1) << i;
    }
    // From the lowest colour to the highest.
    const auto brushes = BrushColours(records);
    ASSERT_FALSE(brushes.empty());
    // The ramp starts at the low end, and low values have high indices, so the first brush is
    // entry 31 and the last is entry 1.
    EXPECT_EQ(brushes.front(), Farbtabellen::FarbenStandardRGB[31]);
    EXPECT_EQ(brushes.back(), Farbtabellen::FarbenStandardRGB[1]);
  }
}

// The plot keeps a link to a text box found by name, and the link must not outlive the box. A name
// of "-" stands for no box, both when searching and in the saved settings.
TEST_F(NDPlotTest, TheTitleBoxIsFoundByNameGetsTheTitleAndIsForgottenWhenGone) {
  auto* box = top.Add<CGTextBox>(L"CGTextBox", L"Heading");
  ASSERT_NE(box, nullptr);
  box->PostCreate();
  auto* frame = top.Add<CGFrame>(L"CGFrame", L"NoBox");
  ASSERT_NE(frame, nullptr);
  // Written before the plot is made, since the box is expected to be linked as soon as MakePlot
  // returns.
  seas.Layout().SetLine(L"Plot_CGSigNDPlot_TitelBox", L"Heading");
  CGSigNDPlot* plot = MakePlot();
  EXPECT_EQ(plot->TitleBox(), box);
  plot->SetTitle(L"Field of 3");
  EXPECT_EQ(std::wstring(box->GetTextStr()), L"Field of 3");
  // A name that names no text box leaves the box as it was.
  plot->SetTitleBoxName(L"NoBox");
  // "NoBox" exists but is a frame and no text box. The search still answers true because the
  // earlier box remains linked.
  EXPECT_TRUE(plot->TitelBoxFinden());
  EXPECT_EQ(plot->TitleBox(), box);
  plot->SetTitleBoxName(L"-");
  EXPECT_FALSE(plot->TitelBoxFinden());
  EXPECT_EQ(plot->TitleBox(), nullptr);
  plot->SetTitleBoxName(L"Heading");
  EXPECT_TRUE(plot->TitelBoxFinden());
  // Saved while attached: the box's name; after the box was deleted: "-".
  plot->Save();
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigNDPlot_TitelBox"), L"Heading");
  // The box is taken off the page before it is deleted. SetTitle then has to notice that it is
  // gone and drop the link instead of writing through the old pointer.
  top.RemoveModule(box);
  delete box;
  plot->SetTitle(L"gone");
  EXPECT_EQ(plot->TitleBox(), nullptr);
  plot->Save();
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigNDPlot_TitelBox"), L"-");
  // 100 characters are kept as their first 79.
  plot->SetTitleBoxName(CString(std::wstring(100, L'n').c_str()));
  EXPECT_EQ(std::wstring(plot->TitleBoxName()), std::wstring(79, L'n'));
}

// Each setting differs from its neighbours where possible, so a swapped order within a line shows
// up. The module's name begins every key, which keeps the settings of "Plot" and "Again" apart.
TEST_F(NDPlotTest, SettingsAreWrittenReadAndRemovedUnderTheirKeys) {
  CGSigNDPlot* plot = MakePlot();
  plot->m_colourScaleMode = 2;
  plot->m_colourScheme = 4;
  plot->m_cellShape = 3;
  plot->m_cellValue = 7.5f;
  plot->m_squareCells = 1;
  plot->m_tCellMode = 0;
  plot->m_tCellFixed = 0.25f;
  plot->m_pointCellFactor = 3.0f;
  plot->m_zFixed = 1;
  plot->m_zMin = -2.0f;
  plot->m_zMax = 6.0f;
  plot->Save();
  auto line = [this](const wchar_t* key) { return graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), key); };
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_demoSkala"), L"2");
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_Dimensionen"), L"0 1 2");
  // The order is cell shape, colour scheme, small cells in front. Loading "2 6 0" further down
  // confirms it from the reading side.
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_FeldFormFarbe"), L"3 4 1");
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_Feldgroesse"), L"7.500000 1 1");
  // Each cell size line holds mode, fixed size and factor: this one for t, the next one for the
  // samples.
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_xFeldGroesse"), L"0 0.250000 1.000000");
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_yFeldGroesse"), L"1 1.000000 3.000000");
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_zSkalierung"), L"1 -2.000000 6.000000");
  EXPECT_EQ(line(L"Plot_CGSigNDPlot_TitelBox"), L"-");
  CGSigNDPlot* again = MakePlot(L"Again");
  // The lines are put in after the plot was made, so the values checked below can come from this
  // LoadSettings call alone.
  seas.Layout().SetLine(L"Again_CGSigNDPlot_FeldFormFarbe", L"2 6 0");
  seas.Layout().SetLine(L"Again_CGSigNDPlot_zSkalierung", L"1 3 4");
  again->LoadSettings(&seas.Layout());
  EXPECT_EQ(again->m_cellShape, 2);
  EXPECT_EQ(again->m_colourScheme, 6);
  EXPECT_EQ(again->m_smallCellsInFront, 0);
  EXPECT_FLOAT_EQ(again->m_zMin, 3.0f);
  // Removing has to reach every key that Save wrote, or a deleted plot would leave entries behind
  // in the layout.
  plot->RemoveParams();
  for (const wchar_t* key :
       {L"Plot_CGSigNDPlot_demoSkala", L"Plot_CGSigNDPlot_Dimensionen", L"Plot_CGSigNDPlot_FeldFormFarbe",
        L"Plot_CGSigNDPlot_Feldgroesse", L"Plot_CGSigNDPlot_xFeldGroesse", L"Plot_CGSigNDPlot_yFeldGroesse",
        L"Plot_CGSigNDPlot_zSkalierung", L"Plot_CGSigNDPlot_TitelBox"})
    EXPECT_FALSE(seas.Layout().HasEntry(key)) << std::wstring(key).c_str();
}

// On a layout page in centimetres, so that the grid's labels have their
// size in points: the field over its scale grid, and below it a legend whose
// x axis follows the field's.
TEST_F(NDPlotTest, PicturesOfTheFieldAndOfTheColourScale) {
  CLayoutPage layout(
      L"LayoutUnitMode:\t2\nPage.Modules: {\n\tCGSigNDPlot Field Field 12\n\tCGSigNDPlot Legend Legend 12\n"
      L"} \t;-- Page.Modules\nField_CGRectangle:\t0.8 0.3 3.2 3.9 0\nLegend_CGRectangle:\t0.8 4.1 0.9 3.9 0\n"
      L"Field_CGSigNDPlot_FeldFormFarbe:\t1 4 1\nLegend_CGSigNDPlot_FeldFormFarbe:\t0 4 1\n"
      L"Legend_CGSigNDPlot_demoSkala:\t1\n",
      seas.Application());
  ASSERT_TRUE(layout.Read());
  CGOutputWndContainer* page = layout.Page();
  auto* field = dynamic_cast<CGSigNDPlot*>(page->FindModuleByName(L"Field"));
  auto* legend = dynamic_cast<CGSigNDPlot*>(page->FindModuleByName(L"Legend"));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(legend, nullptr);
  // A hill of height 10 centred on curve 12 and sample 20, with a ripple of 0 to 1.6 on top, so
  // the picture shows many colours and an uneven surface.
  auto array = Field(24, 40, [](std::size_t c, std::size_t j) {
    const float dt = static_cast<float>(c) - 12.0f;
    const float dx = static_cast<float>(j) - 20.0f;
    return 10.0f * std::exp(-(dt * dt) / 60.0f - (dx * dx) / 150.0f) +
           2.0f * static_cast<float>((c * 7 + j * 3) % 5) / 5.0f;
  });
  field->SetAutoscale(1, 1, 1);
  // The samples run along x and the curves along y. z stays dimension 2, so attaching keeps this
  // choice.
  field->m_xDimension = 1;
  field->m_yDimension = 0;
  field->NeueDatenAnmelden(array.get(), false);
  legend->TakeAttachValues(field, 0, 1.0f, 0.0f, 0, nullptr, 1, 1.0f, 0.0f, 0);
  DibCanvas canvas(500, 560);
  page->OnDraw(&canvas.dc);
  EXPECT_EQ(legend->m_colourScaleMode, 1);
  // The cells lie over the grid: the middle of the field is coloured.
  EXPECT_GT(canvas.CountOther(100, 60, 440, 320, RGB(255, 255, 255)), 20000);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-ndplot.png"));
  DibCanvas strip(500, 170);
  // Shifts the drawing up by 380 pixels, so the legend from the lower part of the page lands in a
  // strip 170 pixels high. The old origin is put back before pixels are counted.
  CPoint origin = strip.dc.SetViewportOrg(0, -380);
  legend->OnDraw(&strip.dc);
  strip.dc.SetViewportOrg(origin);
  EXPECT_GT(strip.CountOther(90, 40, 460, 110, RGB(255, 255, 255)), 3000);
  EXPECT_TRUE(SaveTestPicture(strip.Bitmap(), L"belqora-ndplot-colour-scale.png"));
  // The array is declared after the layout and so is destroyed before it; the field must not refer
  // to it by then.
  field->DatenAbmelden();
}

}  // namespace
