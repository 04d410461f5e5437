// The curve plot's sources, curves, markers and special points, its legend
// and title, its keys in the layout, the Home key, the rubber-band
// selection and the HTML export.
#include "CurvePlotFixture.h"

#include <cstdio>

#include "resource.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace curveplotmoduletest {

using curveplottest::CSelectionUser;
using curveplottest::CTestPlot;
using curveplottest::MakeCurve;
using curveplottest::MakePairs;

// Drives a curve plot through its public calls and checks the sources, marks, legend text, layout
// lines, axis bounds, user messages and HTML that come out. A test adds a plot through the
// fixture, gets a source number from RegisterSource, enters curves or marks under it and reads the
// result back. The number ties these together: curves, markers and special points are filed under
// it, and the calls that cancel or move a source take it by reference so that the caller's copy
// follows. Curves belong to the test while the plot keeps plain pointers to them, which is why
// many tests end with ResetContent. The selection tests add a fixed 0 to 10 scaling and one
// drawing pass before any mouse input.
class CurvePlotTest : public curveplottest::CurvePlotFixture {};

TEST_F(CurvePlotTest, SourcesAreHandedOutAndGivenBack) {
  CTestPlot* plot = AddPlot();
  EXPECT_EQ(plot->ModuleName(), L"CGSigCurvePlot");
  EXPECT_EQ(plot->SupportedDataSource(), 0x80002008u);
  EXPECT_EQ(plot->SpecialMenuTextIDS(), 11u);
  // RegisterSource hands out 1 to 63 in ascending order. With all of them taken it returns 0, so
  // callers have to read 0 as "no source".
  for (int i = 1; i <= 63; ++i)
    ASSERT_EQ(plot->RegisterSource(), i);
  EXPECT_EQ(plot->RegisterSource(), 0);

  // A canceled source comes back bare: no markers, no special points.
  int five = 5;
  auto points = MakePairs({{1, 1}});
  plot->EnterMarker(5, 2.0, L"m", 1);
  plot->EnterSpecialPoints(points.get(), 5);
  // The variable goes in by reference and comes back as 0, so the caller is not left holding a
  // canceled number.
  plot->CancelSource(five);
  EXPECT_EQ(five, 0);
  EXPECT_EQ(plot->MarkCount(), 0u);
  // 5 is the one free number among 1 to 63 at this point, so it is handed out again. A new owner
  // must not inherit the marker or points entered under it before.
  EXPECT_EQ(plot->RegisterSource(), 5);
  EXPECT_TRUE(plot->Markers(5).empty());
  EXPECT_EQ(plot->SpecialPoints(5), nullptr);

  // 0 and 64 are ignored; -1 cancels 1 … 63 and keeps source 0's curves.
  auto curve = MakeCurve(10, 0, 10, [](std::size_t i) { return float(i); });
  // Source 0 is not handed out by RegisterSource, yet curves can be entered under it without
  // registration.
  plot->EnterCurve(curve.get(), 0);
  int zero = 0;
  plot->CancelSource(zero);
  EXPECT_TRUE(plot->SourceInUse(0));
  int all = -1;
  plot->CancelSource(all);
  // Unlike a single number, the -1 is left as it is and not turned into 0.
  EXPECT_EQ(all, -1);
  for (int i = 1; i < 64; ++i)
    EXPECT_FALSE(plot->SourceInUse(i));
  EXPECT_EQ(plot->Curves(0).size(), 1u);
  const int s = plot->RegisterSource();
  plot->EnterCurve(curve.get(), s);
  // ResetContent(-1) reaches further than CancelSource(-1): it empties source 0 as well, whose
  // curve survived the cancel above.
  plot->ResetContent(-1);
  for (int i = 0; i < 64; ++i)
    EXPECT_TRUE(plot->Curves(i).empty());
  EXPECT_EQ(plot->Autoscaling(), 1);
}

TEST_F(CurvePlotTest, CurvesUnderAFreeSourceWaitForItsRegistration) {
  CTestPlot* plot = AddPlot();
  auto* legend = AddBox<CGTextBox>(L"Legend");
  plot->m_legendEnabled = 1;
  plot->SetLegendenBox(legend);
  auto curve = MakeCurve(10, 0, 10, [](std::size_t) { return 1.0f; }, L"Free");
  plot->EnterCurveDirect(curve.get(), 7);
  // 64 lies beyond the last source number and is dropped, while 7 is within range and is stored
  // although nobody has registered it.
  plot->EnterCurveDirect(curve.get(), 64);
  EXPECT_EQ(plot->Curves(7).size(), 1u);
  // The merged list leaves out curves whose source is not registered, so the stored curve stays
  // invisible for now.
  EXPECT_TRUE(plot->GetMergedCurveList().empty());
  EXPECT_EQ(plot->Autoscaling(), 0);
  // Registered, it is drawn but has no legend entry until the legend is
  // rebuilt.
  while (plot->RegisterSource() != 7) {
  }
  // The loop above uses up 1 to 6 on its way to 7. Registering 7 is enough to bring the waiting
  // curve into the merged list; it is not entered a second time.
  EXPECT_EQ(plot->GetMergedCurveList().size(), 1u);
  EXPECT_EQ(legend->TextContent(), L"");
  plot->LegendeAktualisieren();
  EXPECT_EQ(legend->TextContent(), L"Free\r\n");
}

TEST_F(CurvePlotTest, TheCondensedLegendSkipsRepeatedEntries) {
  CTestPlot* plot = AddPlot();
  auto* keys = AddBox<CGKeysTextBox>(L"Keys");
  auto* plain = AddBox<CGTextBox>(L"Plain", nullptr, 10, 1);
  const int source = plot->RegisterSource();
  std::vector<std::unique_ptr<CSigCurve>> curves;
  // Text and colour index per curve. The two leading A entries are neighbours, while the last A is
  // separated from them by B.
  const std::pair<const wchar_t*, int> entries[] = {{L"A", 1}, {L"A", 1}, {L"B", 2}, {L"A", 1}};
  plot->m_legendEnabled = 1;
  plot->SetLegendenBox(keys);
  for (const auto& entry : entries) {
    curves.push_back(MakeCurve(4, 0, 4, [](std::size_t) { return 0.0f; }, entry.first, entry.second));
    plot->EnterCurve(curves.back().get(), source);
  }
  // Condensing compares neighbours, so A, A, B, A gives the three keys A, B, A and not the two
  // distinct names. It is in force here without the test having switched it on.
  ASSERT_EQ(keys->KeyCount(), 3u);
  EXPECT_EQ(keys->KeyAt(0).text, CString(L"A"));
  EXPECT_EQ(keys->KeyAt(1).text, CString(L"B"));
  EXPECT_EQ(keys->KeyAt(1).colourIndex, 2);
  EXPECT_EQ(keys->KeyAt(2).text, CString(L"A"));
  // Changing the member does not touch the box. The keys are rebuilt by LegendeAktualisieren,
  // which now lists all four curves.
  plot->m_condensedLegend = 0;
  plot->LegendeAktualisieren();
  EXPECT_EQ(keys->KeyCount(), 4u);
  // Into a plain box the lines are one text; the keys box loses the plot's
  // keys when the plot moves on.
  plot->m_condensedLegend = 1;
  // Switching boxes clears the old one at once, but the new one is filled by the
  // LegendeAktualisieren call further down.
  plot->SetLegendenBox(plain);
  EXPECT_EQ(keys->KeyCount(), 0u);
  plot->LegendeAktualisieren();
  EXPECT_EQ(plain->TextContent(), L"A\r\nB\r\nA\r\n");
  // Extended names stand for extended and pair curves only.
  auto pairs = MakePairs({{0, 0}, {1, 1}}, L"name");
  pairs->SetExtName(L"long name");
  curves[0]->SetExtName(L"ignored");
  plot->EnterCurve(pairs.get(), source);
  // EnterCurve brings the legend up to date by itself. The line for curves[0] still reads A
  // although it was given an extended name, and the pair curve shows "long name" in place of
  // "name".
  EXPECT_EQ(plain->TextContent(), L"A\r\nB\r\nA\r\nlong name\r\n");
  // The plot outlives the curves, which are freed when the test body ends, so its pointers to them
  // are dropped first.
  plot->ResetContent(source);
}

TEST_F(CurvePlotTest, MarkersSpecialPointsAndDrawLast) {
  CTestPlot* plot = AddPlot();
  for (int i = 1; i <= 5; ++i)
    ASSERT_EQ(plot->RegisterSource(), i);
  // A colour index beyond the table takes entry 0.
  plot->EnterMarker(1, 1.0, L"far", 1000);
  ASSERT_EQ(plot->MarkCount(), 1u);
  EXPECT_EQ(plot->Mark(0)->m_colour, plot->ColourForIndex(0));
  plot->EnterOrderMarker(1, 2.0, 3.0, L"order", 2);
  EXPECT_EQ(plot->Mark(1)->m_limit, 3.0);
  EXPECT_EQ(plot->Mark(1)->m_colour, plot->ColourForIndex(2));
  // 70 is no valid source number and 9 is valid but not registered. Both calls are ignored, so the
  // count stays at the two marks entered under source 1.
  plot->EnterMarker(70, 1.0, L"no", 0);
  plot->EnterMarker(9, 1.0, L"free source", 0);
  EXPECT_EQ(plot->MarkCount(), 2u);

  // An empty pair curve keeps the earlier special points.
  auto points = MakePairs({{1, 2}, {3, 4}});
  CSigPairs empty;
  plot->EnterSpecialPoints(points.get(), 3);
  plot->EnterSpecialPoints(&empty, 3);
  // The plot hands back the very object it was given, so the points must stay alive as long as
  // they are entered.
  EXPECT_EQ(plot->SpecialPoints(3), points.get());

  // DrawLast(3) with 1 … 5 in use: the content moves to 6.
  auto curve = MakeCurve(4, 0, 4, [](std::size_t) { return 0.0f; });
  plot->EnterCurve(curve.get(), 3);
  plot->EnterMarker(3, 4.0, L"three", 0);
  // DrawLast takes the number by reference and writes the new one into it. The caller has to go on
  // with 6, because 3 is free again afterwards.
  int three = 3;
  plot->DrawLast(three);
  EXPECT_EQ(three, 6);
  EXPECT_FALSE(plot->SourceInUse(3));
  EXPECT_TRUE(plot->SourceInUse(6));
  EXPECT_EQ(plot->Curves(6).size(), 1u);
  EXPECT_EQ(plot->Markers(6).size(), 1u);
  EXPECT_TRUE(plot->Curves(3).empty());
  // Special points stay with the old number; the source above the highest
  // is left alone, the highest itself moves up by one.
  EXPECT_EQ(plot->SpecialPoints(3), points.get());
  // 6 is the highest source in use and 7 is not registered, so there is nothing to move and the
  // number stays 7.
  int seven = 7;
  plot->DrawLast(seven);
  EXPECT_EQ(seven, 7);
  EXPECT_FALSE(plot->SourceInUse(7));
  // 6 is already the highest, but it is still moved to 7, and the marker first entered under 3
  // travels along a second time.
  int six = 6;
  plot->DrawLast(six);
  EXPECT_EQ(six, 7);
  EXPECT_EQ(plot->Markers(7).size(), 1u);
  // With 63 in use nothing moves.
  while (plot->RegisterSource() != 0) {
  }
  // The loop above has filled the remaining numbers, so there is no free one above the highest for
  // source 1 to move to. It keeps its number and stays registered.
  int one = 1;
  plot->DrawLast(one);
  EXPECT_EQ(one, 1);
  EXPECT_TRUE(plot->SourceInUse(1));
  // Removing the markers gives the marks back to the grid.
  plot->RemoveMarkers(1);
  plot->RemoveMarkers(7);
  EXPECT_EQ(plot->MarkCount(), 0u);
}

TEST_F(CurvePlotTest, TheKeysAreWrittenWithTheBoxNames) {
  CTestPlot* plot = AddPlot(L"Plot");
  // The plot is passed as the parent, which makes this box one of its sub-modules. The legend box
  // below has no such parent, and that difference decides which of them may carry the title.
  auto* title = AddBox<CGTextBox>(L"Title", plot);
  auto* legend = AddBox<CGKeysTextBox>(L"Legend");
  plot->m_plotStyle = 3;
  plot->m_pointSymbol = 2;
  plot->m_pointSize = 0.25f;
  plot->SetLegendenBox(legend);
  plot->Save();
  // The line holds style, symbol and size in this order, the size with six decimals: 3, 2 and 0.25
  // become "3 2 0.250000".
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigCurvePlot_PlotStyle"), L"3 2 0.250000");
  // The last two fields name the title box and the legend box. No title box has been set, so "-"
  // stands in its place.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigCurvePlot_Legende"),
            L"1 0 - Legend");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigCurvePlot_Legende2"), L"1 0 0.000000 -");

  // The names are found again at PostCreate; a title box outside the plot
  // is forgotten at the first SetPlotTitle and written "-".
  seas.Layout().SetLine(L"Plot2_CGSigCurvePlot_Legende", L"1 1 Legend Legend");
  CTestPlot* second = AddPlot(L"Plot2", 1, 5);
  second->PostCreate();
  // PostCreate looks the boxes up by name alone and does not yet check that the title box belongs
  // to the plot, so both lookups give the legend box.
  EXPECT_EQ(second->TitleBox(), legend);
  EXPECT_EQ(second->LegendBox(), legend);
  second->SetPlotTitle(L"T", false);
  EXPECT_EQ(second->TitleBox(), nullptr);
  second->Save();
  // Just the title reference was dropped. The legend name is still there, since a legend box may
  // lie outside the plot.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Plot2_CGSigCurvePlot_Legende"),
            L"1 1 - Legend");

  // A title box among the plot's own sub-modules takes the title.
  seas.Layout().SetLine(L"Plot_CGSigCurvePlot_Legende", L"1 0 Title -");
  // This plot already exists, so the changed line is read by an explicit LoadSettings. PostCreate
  // then turns the names into boxes, which makes the order of the two calls matter.
  plot->LoadSettings(&seas.Layout());
  plot->PostCreate();
  ASSERT_EQ(plot->TitleBox(), title);
  plot->SetPlotTitle(L"Gearbox 7", false);
  EXPECT_EQ(title->TextContent(), L"Gearbox 7");
  // With titles switched off, a call with false leaves the old text standing, while true as second
  // argument writes the title regardless.
  plot->m_titleEnabled = 0;
  plot->SetPlotTitle(L"not shown", false);
  EXPECT_EQ(title->TextContent(), L"Gearbox 7");
  plot->SetPlotTitle(L"forced", true);
  EXPECT_EQ(title->TextContent(), L"forced");

  plot->RemoveParams();
  EXPECT_EQ(seas.Layout().FindEntry(L"Plot_CGSigCurvePlot_Legende2"), nullptr);
  EXPECT_EQ(seas.Layout().FindEntry(L"Plot_CGSigCurvePlot_PlotStyle"), nullptr);
}

TEST_F(CurvePlotTest, TheCommandsReachTheContent) {
  CTestPlot* plot = AddPlot();
  const int source = plot->RegisterSource();
  auto curve = MakeCurve(4, 0, 4, [](std::size_t) { return 0.0f; });
  auto points = MakePairs({{1, 1}});
  CGraphModCommand enter(L"EnterCurve");
  enter.Data = curve.get();
  enter.Index = source;
  EXPECT_EQ(plot->ProcessGMCommand(&enter), 0);
  // 40 is a valid number but not registered. The command therefore follows the registration rule
  // and does not store the curve the way EnterCurveDirect does.
  enter.Index = 40;
  plot->ProcessGMCommand(&enter);
  EXPECT_EQ(plot->Curves(source).size(), 1u);
  EXPECT_TRUE(plot->Curves(40).empty());
  plot->EnterSpecialPoints(points.get(), source);
  CGraphModCommand wipe(L"TafelWischen");
  // The command goes to the page, not to the plot. That the plot loses its curves shows that the
  // page passes it on to its modules.
  EXPECT_EQ(page->ProcessGMCommand(&wipe), 0);
  EXPECT_TRUE(plot->Curves(source).empty());
  // The special points stay.
  EXPECT_EQ(plot->SpecialPoints(source), points.get());
  // The widths are read from the application settings when the command arrives, so the line is
  // written first. The third value, 0.08, becomes LineWidth(2), and the fourth, 100, is the point
  // threshold.
  seas.Application().SetLine(L"LineWidthValues", L"0.02 0.04 0.08 100");
  CGraphModCommand widths(L"SetPlotLineWidths");
  plot->ProcessGMCommand(&widths);
  EXPECT_EQ(plot->PointThreshold(), 100);
  EXPECT_FLOAT_EQ(plot->LineWidth(2), 0.08f);
}

TEST_F(CurvePlotTest, HomeFitsBothAxesToTheData) {
  CTestPlot* plot = AddPlot();
  const int source = plot->RegisterSource();
  // x runs from 0 to 9.3 and the values are 2 for the first five samples and 7 for the rest, so
  // neither axis has its largest value on the bound expected below.
  auto curve = MakeCurve(10, 0, 9.3f, [](std::size_t i) { return i < 5 ? 2.0f : 7.0f; });
  plot->EnterCurve(curve.get(), source);
  float lo = 0, hi = 0;
  ASSERT_TRUE(plot->FindeXBereich(lo, hi));
  EXPECT_TRUE(plot->OnArrowKey(VK_HOME, 0));
  EXPECT_DOUBLE_EQ(plot->XMin(), 0);
  // The end of the range is rounded up to a whole step: 9.3 with step 1 gives 10.
  EXPECT_DOUBLE_EQ(plot->XMax(), 10);
  EXPECT_DOUBLE_EQ(plot->XStep(), 1);
  EXPECT_DOUBLE_EQ(plot->YMin(), 2);
  // The largest value, 7, is already a multiple of the step, and the axis still ends one step
  // higher. The curve thus does not run along the upper edge.
  EXPECT_DOUBLE_EQ(plot->YMax(), 8);
  EXPECT_DOUBLE_EQ(plot->YStep(), 1);
  // An extended curve's x range counts with its x scale factor.
  auto ext = MakeCurve<CSigCurveExt>(10, 0, 10, [](std::size_t) { return 3.0f; });
  ext->SetScaleFactor(2.0f);
  plot->EnterCurve(ext.get(), source);
  ASSERT_TRUE(plot->FindeXBereich(lo, hi));
  // The plain curve ends at 9.3 and the extended one at 10 times 2, so the common range ends at
  // 20. Without the factor it would end at 10.
  EXPECT_FLOAT_EQ(hi, 20.0f);
  plot->ResetContent(source);
}

TEST_F(CurvePlotTest, HomeLeavesAttachedAxesAlone) {
  CTestPlot* plot = AddPlot();
  auto* partner = AddGrid(L"Partner", 1, 5);
  partner->SetXScaling(100, 200, 50);
  partner->SetYScaling(-5, 5, 1);
  plot->TakeAttachValues(partner, 0, 1, 0, 0, partner, 1, 1, 0, 0);
  const int source = plot->RegisterSource();
  auto curve = MakeCurve(10, 0, 9.3f, [](std::size_t i) { return float(i); });
  plot->EnterCurve(curve.get(), source);
  // These bounds differ both from the partner's (x from 100, y to 5) and from what a fit to the
  // data would give (x from 0, y to at least 9). Either kind of change by the Home key would
  // therefore show.
  plot->SetXYScaling(1, 2, 1, 3, 4, 1);
  plot->OnArrowKey(VK_HOME, 0);
  EXPECT_DOUBLE_EQ(plot->XMin(), 1);
  EXPECT_DOUBLE_EQ(plot->YMax(), 4);
}

// Scaling and drawing are done before a test first calls At, which turns axis values into page
// points for the plot as it stands. The fixed 0 to 10 range lets the tests write mouse positions
// as axis values.
class CurvePlotSelectionTest : public CurvePlotTest {
protected:
  void SetUp() override {
    CurvePlotTest::SetUp();
    plot = AddPlot();
    plot->SetXYScaling(0, 10, 1, 0, 10, 1);
    DibCanvas canvas(600, 500);
    Draw(canvas);
  }
  CPoint At(double x, double y) { return PagePoint(plot, x, y); }
  CTestPlot* plot = nullptr;
};

TEST_F(CurvePlotSelectionTest, ARubberBandTellsTheUserWhichCurvesItHits) {
  CSelectionUser user;
  plot->RegisterGraphModUser(&user);
  const int source = plot->RegisterSource();
  // The constant 5 runs right through the band, yet this curve is missing from the expected
  // selection: plain curves are not reported, in contrast to extended and pair curves.
  auto plain = MakeCurve(10, 0, 10, [](std::size_t) { return 5.0f; });
  auto inside = MakeCurve<CSigCurveExt>(10, 0, 10, [](std::size_t) { return 5.0f; });
  auto above = MakeCurve<CSigCurveExt>(10, 0, 10, [](std::size_t) { return 9.0f; });
  auto pairsIn = MakePairs({{1, 1}, {4, 5}});
  // Sorted pairs whose connecting line crosses the band between them.
  auto pairsAcross = MakePairs({{0, 0}, {10, 10}});
  pairsAcross->DatenSortieren(true);
  auto pairsOut = MakePairs({{9, 9}});
  // The order of entry matters, because the hits are expected in the same order.
  for (CSignal* curve : std::initializer_list<CSignal*>{plain.get(), inside.get(), above.get(), pairsIn.get(),
                                                        pairsAcross.get(), pairsOut.get()})
    plot->EnterCurve(curve, source);
  // Adding the plot and entering curves may have counted already, so the counter starts anew and
  // covers the drag alone.
  page->invalidations = 0;
  plot->OnBtnDown(MK_SHIFT, At(3, 6));
  EXPECT_TRUE(plot->Selecting());
  plot->OnMouseMove(MK_SHIFT | MK_LBUTTON, At(6, 4));
  EXPECT_GT(page->invalidations, 0);
  plot->OnBtnUp(MK_SHIFT, At(6, 4));
  EXPECT_FALSE(plot->Selecting());
  ASSERT_GE(user.messages.size(), 2u);
  const auto& begin = user.messages.front();
  EXPECT_EQ(begin.text, L"BeginnKurvenPlotSelektion");
  EXPECT_EQ(begin.code, 0u);
  // The range holds x from, x to, y from, y to, sorted by size whatever the direction of the drag:
  // from (3, 6) to (6, 4) becomes 3, 6, 4, 6. The tolerance allows for rounding to whole pixels.
  EXPECT_NEAR(begin.range[0], 3, 0.05);
  EXPECT_NEAR(begin.range[1], 6, 0.05);
  EXPECT_NEAR(begin.range[2], 4, 0.05);
  EXPECT_NEAR(begin.range[3], 6, 0.05);
  std::vector<void*> selected;
  // The first and last messages frame the hits and are skipped. Writing i + 1 < size avoids a
  // subtraction on an unsigned size.
  for (std::size_t i = 1; i + 1 < user.messages.size(); ++i) {
    EXPECT_EQ(user.messages[i].text, L"KurvenPlotSelektion");
    EXPECT_EQ(user.messages[i].code, static_cast<unsigned long>(source));
    selected.push_back(user.messages[i].data);
  }
  // pairsIn is hit by its point (4, 5). pairsAcross has no point in the band, but its line y = x
  // passes through it at x 4 to 6. The curve at 9 and the single point (9, 9) lie outside.
  EXPECT_EQ(selected, (std::vector<void*>{inside.get(), pairsIn.get(), pairsAcross.get()}));
  EXPECT_EQ(user.messages.back().text, L"EndeKurvenPlotSelektion");
  EXPECT_EQ(user.messages.back().data, nullptr);
  // The user lives on the stack and the plot goes on after this body, so it is unregistered before
  // it disappears.
  plot->UnRegisterGraphModUser(&user);
  plot->ResetContent(source);
}

TEST_F(CurvePlotSelectionTest, WithoutUsersOrShiftThereIsNoSelection) {
  page->invalidations = 0;
  plot->OnBtnDown(MK_SHIFT, At(3, 6));
  EXPECT_FALSE(plot->Selecting());
  plot->OnBtnUp(MK_SHIFT, At(5, 5));
  // Even without a selection the click leads to a repaint, so Shift with no user registered does
  // not swallow the mouse input.
  EXPECT_GT(page->invalidations, 0);

  CSelectionUser user;
  plot->RegisterGraphModUser(&user);
  plot->OnBtnDown(MK_SHIFT, At(3, 6));
  // Shift is missing from the flags here, and that alone ends the selection although the left
  // button is still down.
  plot->OnMouseMove(MK_LBUTTON, At(4, 5));
  EXPECT_FALSE(plot->Selecting());
  plot->OnBtnDown(MK_SHIFT, At(3, 6));
  plot->OnMouseLeave(0);
  EXPECT_FALSE(plot->Selecting());
  // Two selections were started and broken off. The user heard nothing, because even the begin
  // message is not sent before the button is released.
  EXPECT_TRUE(user.messages.empty());

  // A band of zero width spans one pixel.
  plot->OnBtnDown(MK_SHIFT, At(5, 6));
  plot->OnBtnUp(MK_SHIFT, At(5, 6));
  ASSERT_FALSE(user.messages.empty());
  // The axis covers 10 units, so one pixel is 10 divided by the width of the plot area; a width of
  // 500 pixels would give 0.02.
  const double pixel = 10.0 / plot->PlotAreaSize().cx;
  EXPECT_NEAR(user.messages.front().range[1] - user.messages.front().range[0], pixel, pixel * 0.01);
  EXPECT_GT(user.messages.front().range[3], user.messages.front().range[2]);
  plot->UnRegisterGraphModUser(&user);
}

TEST_F(CurvePlotSelectionTest, TheMouseMovesTheCursor) {
  plot->OnMouseMove(0, At(2.5, 7.5));
  EXPECT_NEAR(plot->CursorPage()->m_cursorX, 2.5, 0.05);
  EXPECT_NEAR(plot->CursorPage()->m_cursorY, 7.5, 0.05);
  // With this flag set the mouse no longer moves the cursor in x, which stays at 2.5, while y
  // still follows to 1.
  plot->CursorPage()->m_xByHand = 1;
  plot->OnMouseMove(0, At(8, 1));
  EXPECT_NEAR(plot->CursorPage()->m_cursorX, 2.5, 0.05);
  EXPECT_NEAR(plot->CursorPage()->m_cursorY, 1, 0.05);
}

// Binary mode returns the bytes as written, with no change of line ends, so the counts refer to
// the real content. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::wstring& path) {
  std::string text;
  if (FILE* file = _wfopen(path.c_str(), L"rb")) {
    char buffer[65536];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, n);
    fclose(file);
  }
  return text;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search goes on one character after the last hit, so overlapping hits count too: "aa"
  // occurs twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST_F(CurvePlotTest, TheHtmlExportWritesPlainAndPairCurves) {
  CTestPlot* plot = AddPlot();
  EXPECT_FALSE(plot->ExportDatenAlsHtmlVerfuegbar());
  const int source = plot->RegisterSource();
  auto ext = MakeCurve<CSigCurveExt>(3, 0, 3, [](std::size_t) { return 1.0f; }, L"extended");
  auto pairs = MakePairs({{0.5f, 1.5f}, {2.0f, -3.0f}});
  pairs->SetXUnit(L"s");
  pairs->SetYUnit(L"V");
  plot->EnterCurve(ext.get(), source);
  plot->EnterCurve(pairs.get(), source);
  EXPECT_TRUE(plot->ExportDatenAlsHtmlVerfuegbar());
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"plot.htm";
  ASSERT_TRUE(plot->ExportHtmlTo(path.c_str()));
  const std::string html = ReadFile(path);
  // The extended curve was entered first but is left out of the export, so its name must not turn
  // up.
  EXPECT_EQ(html.find("extended"), std::string::npos);
  EXPECT_NE(html.find(">2<"), std::string::npos);
  EXPECT_EQ(Occurrences(html, "<tr bgcolor=\"#d8d8d8\"> "), 1u);
  EXPECT_EQ(Occurrences(html, "align=\"right\""), 3u);
  EXPECT_EQ(Occurrences(html, "<br/>"), 1u);
  // The two pairs give one plain row each. The header row has a bgcolor attribute and is not
  // matched by "<tr>", which is why it is counted separately above.
  EXPECT_EQ(Occurrences(html, "<tr>"), 2u);

  // N samples give N rows numbered 0 … N - 1.
  plot->ResetContent(source);
  auto curve = MakeCurve(1000, 0, 1000, [](std::size_t i) { return float(i) * 0.5f; }, L"long");
  plot->EnterCurve(curve.get(), source);
  // The second export goes to the same path. The exact count of 1000 rows shows that it replaces
  // the first one; appended, there would be 1002.
  ASSERT_TRUE(plot->ExportHtmlTo(path.c_str()));
  const std::string rows = ReadFile(path);
  EXPECT_EQ(Occurrences(rows, "<tr>"), 1000u);
  // The largest sample value is 999 * 0.5 = 499.5, so this text cannot come from the sample
  // column.
  EXPECT_NE(rows.find(">999<"), std::string::npos);
  EXPECT_NE(rows.find("long"), std::string::npos);
  plot->ResetContent(source);
}

TEST_F(CurvePlotTest, AutoscaleOpensTheDialogWithTheDataRanges) {
  CTestPlot* plot = AddPlot();
  // The current bounds differ from the data (x 2 to 12, y -3 to 4) in all four values, so fields
  // mixed up between scaling and data would be noticed.
  plot->SetXYScaling(0, 20, 5, -1, 1, 0.5);
  const int source = plot->RegisterSource();
  auto curve = MakeCurve(10, 2, 12, [](std::size_t i) { return i < 5 ? -3.0f : 4.0f; });
  plot->EnterCurve(curve.get(), source);
  double xDataMin = 0, xDataMax = 0, yDataMin = 0, yDataMax = 0, xMax = 0;
  // The watcher must be in place before OnSpecial, which returns after the dialog has closed. The
  // callback runs while it is open and copies the fields out for the checks afterwards.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
    auto field = [&](int id) { return std::wcstod(uitest::WindowText(GetDlgItem(window, id)).c_str(), nullptr); };
    xDataMin = field(IDC_PA_XDATA_MIN);
    xDataMax = field(IDC_PA_XDATA_MAX);
    yDataMin = field(IDC_PA_YDATA_MIN);
    yDataMax = field(IDC_PA_YDATA_MAX);
    xMax = field(IDC_PA_XMAX);
    // This comes after xMax has been read, so the check further down still sees the original 20
    // and not the 40 typed in here.
    SetDlgItemTextW(window, IDC_PA_XMAX, L"40");
    uitest::PressButton(window, IDOK);
  });
  plot->OnSpecial(CPoint(0, 0));
  // If no dialog had appeared, the variables would still hold their initial zeros and the checks
  // below would say nothing.
  ASSERT_TRUE(watcher.Fired());
  EXPECT_DOUBLE_EQ(xDataMin, 2);
  EXPECT_DOUBLE_EQ(xDataMax, 12);
  EXPECT_DOUBLE_EQ(yDataMin, -3);
  EXPECT_DOUBLE_EQ(yDataMax, 4);
  EXPECT_DOUBLE_EQ(xMax, 20);
  // OK applies the dialog's bounds.
  EXPECT_DOUBLE_EQ(plot->XMax(), 40);
  // The lower y bound keeps its -1 although the data go down to -3: OK takes over the fields as
  // they stand and does not fit the axes to the data.
  EXPECT_DOUBLE_EQ(plot->YMin(), -1);
  plot->ResetContent(source);
}

TEST_F(CurvePlotTest, PlotsComeAndGoWithoutLeavingObjects) {
  // The page is made outside the cycle so that its own objects do not enter the comparison.
  MakePage();
  auto cycle = [&] {
    CTestPlot* plot = AddPlot(L"Gone");
    DibCanvas canvas(600, 500);
    Draw(canvas);
    plot->PreDestroy();
    // The page has to let go of the plot before it is deleted, or it would keep a pointer to freed
    // memory.
    page->RemoveModule(plot);
    delete plot;
  };
  // One cycle runs before counting, so objects created once at first use are already part of the
  // starting number.
  cycle();
  const long objects = CountGdiObjects();
  // An object lost per cycle would add up to 20 here, and the exact comparison notices even a
  // single one.
  for (int round = 0; round < 20; ++round)
    cycle();
  EXPECT_EQ(CountGdiObjects(), objects);
}

}  // namespace curveplotmoduletest
