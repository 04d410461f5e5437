// The array visualizer on a page: its windows from new data, the value
// window modes, the scale commands, the wheel, the arrow keys, scaling
// sources, the child scale grid with its pages, the stored keys and a
// picture with both section plots.
#include "VisualizerFixture.h"

#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "zandrel/GFramePP.h"
#include "zandrel/GRectanglePP.h"

using namespace visualizertest;

namespace {

// Runs a visualizer on the fixture's page with its layout held in memory. The tests feed it
// arrays, commands, keys and wheel turns, then read its windows, its steps and the child scale
// grid, which has to follow every change of the windows. Stored settings are put into the layout
// before MakeVisualizer, because the module takes them up when it is made. Arrays belong to the
// test and are withdrawn with a null plot before they go out of scope.
class ArrayVisualizerTest : public VisualizerFixture {
protected:
  void TearDown() override {
    VisualizerFixture::TearDown();
  }
};

TEST_F(ArrayVisualizerTest, NewDataGiveRoundStepsAndWindowsRoundedOutward) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  EXPECT_EQ(std::wstring(visualizer->ModuleName()), L"CGArrayVisualizer");
  EXPECT_EQ(visualizer->SupportedDataSource(), 0x2004u);
  auto array = Array(3, 96, 95);
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  // The data end at x = 95. With a step of 10 the window's upper end goes up to the next multiple,
  // 100, while 0 already is one.
  EXPECT_FLOAT_EQ(visualizer->XStep(), 10);
  EXPECT_FLOAT_EQ(visualizer->XWndMin(), 0);
  EXPECT_FLOAT_EQ(visualizer->XWndMax(), 100);
  // Values 0 … 97: the value window in mode 2 ends at the maximum, span 20
  // below it, rounded outward.
  visualizer->SetValueWindow(2, 20, 70);
  // The new value window takes effect with the next data. The maximum is 97 and the span 20, so
  // the window starts as 77 to 97; rounded outward to the step of 10 it becomes 70 to 100.
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  EXPECT_FLOAT_EQ(visualizer->YStep(), 10);
  EXPECT_FLOAT_EQ(visualizer->YWndMin(), 70);
  EXPECT_FLOAT_EQ(visualizer->YWndMax(), 100);
  // Locked windows and steps stay.
  visualizer->SetLocks(CGArrayVisualizer::kAxisX, 1, 1);
  // The arguments are minimum and maximum for X, Y and Z in turn. X is locked at 5 to 6, and the
  // same data, which gave 0 to 100 before, must leave it alone.
  visualizer->Ausschnitt(5, 6, 0, 1, 0, 2);
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  EXPECT_FLOAT_EQ(visualizer->XWndMin(), 5);
  EXPECT_FLOAT_EQ(visualizer->XWndMax(), 6);
  EXPECT_FLOAT_EQ(visualizer->XStep(), 10);
  // The grid shows Z horizontally and X vertically.
  CGScaleGrid* grid = visualizer->ScaleGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_DOUBLE_EQ(grid->YMin(), 5);
  EXPECT_DOUBLE_EQ(grid->YMax(), 6);
  EXPECT_DOUBLE_EQ(grid->XMin(), visualizer->ZWndMin());
  EXPECT_EQ(std::wstring(grid->YUnit()), L"Hz");
  // Orientation 0 puts X on the horizontal axis, so both its range and its unit move to the grid's
  // other side.
  visualizer->OrientLiRe(0);
  EXPECT_DOUBLE_EQ(grid->XMin(), 5);
  EXPECT_EQ(std::wstring(grid->XUnit()), L"Hz");
  // The visualizer keeps a pointer to the array and does not own it, so the array is taken away
  // before the smart pointer frees it.
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

// GetZScale answers for the module's own Z axis, but the Set commands name directions on the
// screen. In the default orientation SetXScale reaches Z, SetYScale reaches X and SetZScale
// reaches the values, which are the module's Y axis.
TEST_F(ArrayVisualizerTest, TheScaleCommandsFollowTheAxesAndScreenDirections) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  visualizer->Ausschnitt(1, 2, 3, 4, 10, 20);
  visualizer->SetSteps(0.5f, 0.25f, 2);
  CGraphModCommand get(L"GetZScale");
  EXPECT_EQ(visualizer->ProcessGMCommand(&get), 1);
  EXPECT_DOUBLE_EQ(get.Values[0], 10);
  EXPECT_DOUBLE_EQ(get.Values[1], 20);
  EXPECT_DOUBLE_EQ(get.Values[2], 2);

  // Locks Z's window but not its step, so that the next command has a lock to clear.
  visualizer->SetLocks(CGArrayVisualizer::kAxisZ, 1, 0);
  CGraphModCommand clear(L"SetXScale");
  // An IntValue of 0 only releases the lock. The range 5 to 50 is filled in to show that it is
  // then ignored and 10 to 20 stays.
  clear.IntValue = 0;
  clear.Values[0] = 5;
  clear.Values[1] = 50;
  EXPECT_EQ(visualizer->ProcessGMCommand(&clear), 1);
  EXPECT_EQ(visualizer->WindowLocked(CGArrayVisualizer::kAxisZ), 0);
  EXPECT_FLOAT_EQ(visualizer->ZWndMin(), 10) << "only the lock is cleared";
  EXPECT_FLOAT_EQ(visualizer->ZWndMax(), 20);

  CGraphModCommand set(L"SetXScale");
  set.IntValue = 1;
  set.Values[0] = 5;
  set.Values[1] = 50;
  set.Values[2] = 0;
  EXPECT_EQ(visualizer->ProcessGMCommand(&set), 1);
  EXPECT_EQ(visualizer->WindowLocked(CGArrayVisualizer::kAxisZ), 1);
  EXPECT_FLOAT_EQ(visualizer->ZWndMin(), 5);
  EXPECT_FLOAT_EQ(visualizer->ZWndMax(), 50);
  EXPECT_FLOAT_EQ(visualizer->ZStep(), 2) << "a step of 0 keeps the step";
  // The grid draws Z horizontally here, so its X range must have followed the command at once.
  EXPECT_DOUBLE_EQ(visualizer->ScaleGrid()->XMax(), 50);

  CGraphModCommand y(L"SetYScale");
  y.IntValue = 1;
  y.Values[0] = 7;
  y.Values[1] = 9;
  y.Values[2] = 1;
  visualizer->ProcessGMCommand(&y);
  EXPECT_FLOAT_EQ(visualizer->XWndMin(), 7);
  EXPECT_FLOAT_EQ(visualizer->XStep(), 1);
  CGraphModCommand z(L"SetZScale");
  z.IntValue = 1;
  z.Values[0] = -1;
  z.Values[1] = 1;
  // A step of 100 is sent on purpose: the value window changes to -1 to 1, but the step stays at
  // the 0.25 set above.
  z.Values[2] = 100;
  visualizer->ProcessGMCommand(&z);
  EXPECT_FLOAT_EQ(visualizer->YWndMin(), -1);
  EXPECT_FLOAT_EQ(visualizer->YWndMax(), 1);
  EXPECT_FLOAT_EQ(visualizer->YStep(), 0.25f) << "\"SetZScale\" changes no step";
}

TEST_F(ArrayVisualizerTest, AWheelTurnAwayMovesTheValueWindowDownOneStep) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  // The value step of 10 is the distance of one wheel notch, so a single notch of 120 takes 0 to
  // 60 down to -10 to 50.
  visualizer->SetSteps(1, 10, 1);
  visualizer->Ausschnitt(0, 8, 0, 60, 2, 4);
  EXPECT_EQ(visualizer->OnMouseWheel(0, 120, CPoint()), 1);
  EXPECT_FLOAT_EQ(visualizer->YWndMin(), -10);
  EXPECT_FLOAT_EQ(visualizer->YWndMax(), 50);
  // X and Z come from the grid's ranges.
  EXPECT_FLOAT_EQ(visualizer->XWndMax(), 8);
  EXPECT_FLOAT_EQ(visualizer->ZWndMin(), 2);
  // The opposite notch has to undo the first one exactly and bring the upper end back to 60.
  visualizer->OnMouseWheel(0, -120, CPoint());
  EXPECT_FLOAT_EQ(visualizer->YWndMax(), 60);
  // The windows are written at once.
  EXPECT_FLOAT_EQ(seas.Layout().LookupGetFloat(L"Vis-Ausschnitt", 3, -1), 60);
}

TEST_F(ArrayVisualizerTest, ArrowKeysMoveTheSectionsByOrientation) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  auto array = Array(5, 100, 100);  // x step 1, T step 1
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  // The arrow keys go to the sections only with this flag; without it they move the grid.
  visualizer->SetArrowKeysMoveSections(1);
  visualizer->SetXPosition(50);
  visualizer->SetZPosition(2);
  // Orientation 1 (default), Z section hidden: the key is taken, nothing moves.
  visualizer->SetShown(true, false);
  EXPECT_TRUE(visualizer->OnArrowKey(VK_LEFT, 0));
  EXPECT_FLOAT_EQ(visualizer->ZPosition(), 2);
  EXPECT_FLOAT_EQ(visualizer->XPosition(), 50);
  visualizer->SetShown(true, true);
  // Each row starts from x = 50 and z = 2 and moves one of them by a step of 1. In orientation 1
  // Left and Right move Z while Up and Down move X; orientation 0 swaps the two. Right and Up
  // raise the position, Left and Down lower it.
  const struct {
    int orientation;
    UINT key;
    float x;
    float z;
  } cases[] = {{1, VK_LEFT, 50, 1},  {1, VK_RIGHT, 50, 3}, {1, VK_UP, 51, 2},   {1, VK_DOWN, 49, 2},
               {0, VK_LEFT, 49, 2},  {0, VK_RIGHT, 51, 2}, {0, VK_UP, 50, 3},   {0, VK_DOWN, 50, 1}};
  for (const auto& c : cases) {
    visualizer->OrientLiRe(c.orientation);
    // Both positions are set anew for each row, so no row depends on where the one before it
    // ended.
    visualizer->SetXPosition(50);
    visualizer->SetZPosition(2);
    EXPECT_TRUE(visualizer->OnArrowKey(c.key, 0));
    EXPECT_FLOAT_EQ(visualizer->XPosition(), c.x) << c.orientation << " " << c.key;
    EXPECT_FLOAT_EQ(visualizer->ZPosition(), c.z) << c.orientation << " " << c.key;
  }
  // Keys other than the arrows are reported as not taken, even with the flag set.
  EXPECT_FALSE(visualizer->OnArrowKey(VK_HOME, 0));
  // One curve: no T step to move by.
  auto one = Array(1, 100, 100);
  visualizer->PlotSigCurveArray(one.get(), nullptr);
  // The last row left orientation 0, in which Left moves X. The key is still refused, unlike with
  // a hidden section, where it is taken without effect.
  EXPECT_FALSE(visualizer->OnArrowKey(VK_LEFT, 0));
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(ArrayVisualizerTest, WithoutTheFlagTheGridTakesTheKeys) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  visualizer->SetSteps(1, 1, 1);
  visualizer->Ausschnitt(0, 10, 0, 1, 0, 10);
  // The flag is left at its default. The ranges are compared with the grid's own and not with
  // fixed numbers, so what counts is that the visualizer takes over the grid's result.
  visualizer->OnArrowKey(VK_RIGHT, 0);
  const CGScaleGrid* grid = visualizer->ScaleGrid();
  EXPECT_FLOAT_EQ(visualizer->ZWndMin(), static_cast<float>(grid->XMin()));
  EXPECT_FLOAT_EQ(visualizer->XWndMax(), static_cast<float>(grid->YMax()));
}

TEST_F(ArrayVisualizerTest, ScalingSourcesSetTheWindowAndLearnTheDataBounds) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  auto* source = new CScaleSource;
  source->SetUserIfName(L"Source");
  source->Create(L"Source", &top);
  // The source has to be on the page, since the visualizer drops a source that it no longer finds
  // there.
  top.AddModule(source);
  auto array = Array(5, 100, 100);
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  DibCanvas canvas(600, 400);

  // After the source come its axis, the offset and the factor. A source value v becomes offset +
  // factor * v, here 1 + 2v, so the step is doubled as well but not shifted.
  visualizer->SetScalingSource(CGArrayVisualizer::kAxisX, source, 0, 1, 2);
  // The source is asked for its scale during drawing, so the new window can only be read after
  // this call.
  visualizer->DrawMe(&canvas.dc);
  EXPECT_FLOAT_EQ(visualizer->XWndMin(), 5);
  EXPECT_FLOAT_EQ(visualizer->XWndMax(), 17);
  EXPECT_FLOAT_EQ(visualizer->XStep(), 2);
  // The data bounds travel the other way and need the inverse, (v - offset) / factor: the x range
  // 0 to 100 reaches the source as -0.5 to 49.5.
  EXPECT_DOUBLE_EQ(source->bounds[0], (0 - 1) / 2.0);
  EXPECT_DOUBLE_EQ(source->bounds[1], (100 - 1) / 2.0);
  EXPECT_EQ(source->commands.front(), L"GetXScale");

  // Emptied so that the checks below see only the commands of the next drawing.
  source->commands.clear();
  // A factor of 0 has no inverse, so no bounds may be sent. The window collapses onto the offset,
  // 3 to 3.
  visualizer->SetScalingSource(CGArrayVisualizer::kAxisX, source, 1, 3, 0);
  visualizer->DrawMe(&canvas.dc);
  for (const std::wstring& name : source->commands)
    EXPECT_EQ(name.find(L"Bounds"), std::wstring::npos) << name;
  EXPECT_EQ(source->commands.front(), L"GetYScale");
  EXPECT_FLOAT_EQ(visualizer->XWndMin(), 3);
  EXPECT_FLOAT_EQ(visualizer->XWndMax(), 3);

  // A source gone from the page is forgotten.
  top.RemoveModule(source);
  // The visualizer notices during drawing that the source has left the page, so this has to run
  // before the source is deleted.
  visualizer->DrawMe(&canvas.dc);
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisX), nullptr);
  // Once removed from the page, the source belongs to the test again.
  delete source;
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(ArrayVisualizerTest, StoredSourcesNeedTheScaleGridBit) {
  // A (position 1) is a text box, B the source with a scaling of its own.
  AddTextBox(L"Box");
  auto* source = new CScaleSource;
  source->Create(L"Source", &top);
  top.AddModule(source);
  seas.Layout().SetLine(L"Vis-GetScaling_X", L"A 0 1 0");
  // The stored line names the module by its letter, then gives the source's axis, the factor and
  // the offset. Factor and offset stand in the opposite order to the arguments of
  // SetScalingSource.
  seas.Layout().SetLine(L"Vis-GetScaling_Z", L"B 1 2.5 -1");
  CGArrayVisualizer* visualizer = MakeVisualizer();
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisX), nullptr);
  // There is no stored line for Y, which gives no source, just as the unsuitable module does for
  // X.
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisY), nullptr);
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisZ), source);
  EXPECT_EQ(visualizer->ScalingSourceAxis(CGArrayVisualizer::kAxisZ), 1);
  EXPECT_FLOAT_EQ(visualizer->ScalingFactor(CGArrayVisualizer::kAxisZ), 2.5f);
  EXPECT_FLOAT_EQ(visualizer->ScalingOffset(CGArrayVisualizer::kAxisZ), -1);
  visualizer->Save();
  // An axis without a source is saved under its own small letter, so the rejected A is not written
  // back.
  EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Vis-GetScaling_X", 0, L"?")), L"x");
  EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Vis-GetScaling_Y", 0, L"?")), L"y");
  EXPECT_EQ(std::wstring(seas.Layout().LookupGetString(L"Vis-GetScaling_Z", 0, L"?")), L"B");
}

TEST_F(ArrayVisualizerTest, OlderLockKeysAreReadAndTheNewerOnesOverride) {
  // The old entry holds one window lock and one step lock for all axes together. The newer one has
  // a number for each axis and overrides the windows only, so X ends up unlocked while its old
  // value was 1.
  seas.Layout().SetLine(L"Vis-AusschnittFix", L"1 1");
  seas.Layout().SetLine(L"Vis-BereichFix", L"0 1 1");
  CGArrayVisualizer* visualizer = MakeVisualizer();
  EXPECT_EQ(visualizer->WindowLocked(CGArrayVisualizer::kAxisX), 0);
  EXPECT_EQ(visualizer->WindowLocked(CGArrayVisualizer::kAxisY), 1);
  EXPECT_EQ(visualizer->StepLocked(CGArrayVisualizer::kAxisZ), 1) << "only the old entry sets the steps";
  visualizer->Save();
  // Saving writes X's 0 to the newer entry and leaves the old entry with its 1.
  EXPECT_EQ(seas.Layout().LookupGetInt(L"Vis-AusschnittFix", 0, -1), 1) << "the old entry is never written";
  EXPECT_EQ(seas.Layout().LookupGetInt(L"Vis-BereichFix", 0, -1), 0);
}

TEST_F(ArrayVisualizerTest, RemoveParamsKeepsTheStepsAndThePrefix) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  // Put in by hand so that there is an entry for RemoveParams to delete.
  seas.Layout().SetLine(L"Vis-Autoscale-Optionen", L"1");
  visualizer->Save();
  visualizer->RemoveParams();
  for (const wchar_t* key : {L"Vis-Ausschnitt", L"Vis-BereichFix", L"Vis-SkalierungFix", L"Vis-Orientation",
                             L"Vis-Autoscale-Optionen", L"Vis-GetScaling_X", L"Vis-GetScaling_Y", L"Vis-GetScaling_Z"})
    EXPECT_EQ(seas.Layout().FindEntry(key), nullptr) << CStringA(key).GetString();
  // The steps and the prefix have to outlive the removal, so both entries must still be found.
  EXPECT_NE(seas.Layout().FindEntry(L"Vis-AusschnittScale"), nullptr);
  EXPECT_NE(seas.Layout().FindEntry(L"Vis-SiFaktor"), nullptr);
}

TEST_F(ArrayVisualizerTest, TheScaleGridIsMadeOnceAndFoundAgain) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  CGScaleGrid* grid = visualizer->ScaleGrid();
  ASSERT_NE(grid, nullptr);
  // The grid's instance name is the visualizer's name with ".Scale" added; the reloaded grid
  // further down carries its name by the same pattern.
  EXPECT_EQ(std::wstring(grid->InstanceName()), L"Vis.Scale");
  EXPECT_EQ(std::wstring(grid->UserIfName()), L"Skalennetz");
  EXPECT_EQ(std::wstring(grid->UserIfNameNL()), L"Scale Grid");
  EXPECT_EQ(grid->BitmapId(), 62);
  EXPECT_EQ(grid->Loeschbar(), 0);
  EXPECT_EQ(grid->HitAllowed(), 0);
  EXPECT_EQ(grid->Transparent(), 1);
  EXPECT_FLOAT_EQ(grid->Width(), visualizer->Width());
  visualizer->PostCreate();
  EXPECT_EQ(visualizer->SubModules().GetCount(), 1) << "made once";
  EXPECT_EQ(visualizer->ScaleGrid(), grid);

  // After a reload the page makes the grid below the visualizer first.
  Place(L"Again", 1, 1, 4, 3);
  auto* again = new CGArrayVisualizer;
  again->Create(L"Again", &top);
  top.AddModule(again);
  // Made under the name the visualizer would give its own grid and added before PostCreate, so
  // that PostCreate adopts it and the count of children stays at 1.
  CModule* loaded = CModuleMaker::CreateModule(L"CGScaleGrid", L"Again.Scale", L"Skalennetz", L"Scale Grid", 62, again,
                                               nullptr);
  again->AddModule(loaded);
  again->PostCreate();
  EXPECT_EQ(again->ScaleGrid(), loaded);
  EXPECT_EQ(again->SubModules().GetCount(), 1);

  // The module's sheet: the area page, the attach page, ..., the labelling
  // page; the grid's sheet lost its own pages.
  CPropertySheet* sheet = visualizer->ExportPropSheetBase();
  EXPECT_EQ(sheet->GetPage(0), static_cast<CPropertyPage*>(visualizer->AreaPage()));
  EXPECT_EQ(sheet->GetPage(1), static_cast<CPropertyPage*>(visualizer->ScaleAttachPage()));
  ASSERT_NE(visualizer->LabellingPage(), nullptr);
  EXPECT_GE(sheet->GetPageIndex(static_cast<CPropertyPage*>(visualizer->LabellingPage())), 0);
  CPropertySheet* gridSheet = grid->ExportPropSheetBase();
  // An index below 0 means that the page is not in the sheet. The grid still hands out its page
  // objects; they are only no longer shown there.
  EXPECT_LT(gridSheet->GetPageIndex(static_cast<CPropertyPage*>(grid->RectanglePage())), 0);
  EXPECT_LT(gridSheet->GetPageIndex(static_cast<CPropertyPage*>(grid->GridPage())), 0);
  EXPECT_LT(gridSheet->GetPageIndex(static_cast<CPropertyPage*>(grid->FramePage())), 0);
  EXPECT_LT(gridSheet->GetPageIndex(static_cast<CPropertyPage*>(grid->ScalePage())), 0);
}

TEST_F(ArrayVisualizerTest, MarkersGrowTheirListAndAreReused) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  for (int i = 0; i < 17; ++i)
    visualizer->SetMarker(static_cast<float>(i), i % 2 == 0, 0x10u + i);
  // The capacity runs ahead of the count: 17 markers sit in room for 32.
  EXPECT_EQ(visualizer->MarkerCapacity(), 32u);
  EXPECT_EQ(visualizer->MarkerCount(), 17u);
  // The last marker is read back to show that values are right after the list has grown.
  EXPECT_FLOAT_EQ(visualizer->Marker(16)->value, 16);
  // Keeps the address of the first marker, which was set as vertical, to compare it after the
  // reset.
  const auto* first = visualizer->Marker(0);
  visualizer->ResetMarkers();
  // The reset keeps the marker objects, so this call refills the first one: same address, but no
  // longer vertical.
  visualizer->SetMarker(9, false, 1);
  EXPECT_EQ(visualizer->Marker(0), first);
  EXPECT_FALSE(first->vertical);
}

TEST_F(ArrayVisualizerTest, ThePrefixAndItsDisplayFactor) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  // The factor is the inverse of the prefix, since a value is multiplied by it for display: 0.002
  // shown in milli becomes 0.002 * 1000 = 2.
  const float factors[] = {1e6f, 1000, 1, 0.001f, 1e-6f, 1};
  const wchar_t prefixes[] = {L'\x00B5', L'm', L' ', L'k', L'M', L' '};
  for (int i = 0; i < 6; ++i) {
    visualizer->SetSiPrefixIndex(i);
    EXPECT_FLOAT_EQ(visualizer->SiInvFaktorY(), factors[i]) << i;
    EXPECT_EQ(visualizer->SiPraefixY(), prefixes[i]) << i;
  }
  // The string has five places, 0 to 4, with a blank in the middle for no prefix. Index 5 lies
  // past its end and falls back to a blank and the factor 1.
  EXPECT_EQ(std::wstring(CGArrayVisualizer::m_siEinheitPraefix), L"\x00B5m kM");
}

TEST_F(ArrayVisualizerTest, PictureOfAVisualizerWithItsGridAndBothSectionPlots) {
  CGArrayVisualizer* visualizer = MakeVisualizer(L"Vis", 0.5f, 0.5f, 4, 3);
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot", 5, 0.5f, 4, 3);
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 0.5f, 4, 8.5f, 3);
  auto array = Array(20, 100, 100);
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  visualizer->SetXPosition(40);
  visualizer->SetZPosition(7);
  // Cuts the array at x = 40 and z = 7 and hands one section curve to each plot, so the positions
  // have to be set before this call.
  visualizer->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  // A derived module would draw the array; here the grid is drawn on white.
  visualizer->SetColor(RGB(255, 255, 255));
  visualizer->ScaleGrid()->SetAxisProperties(0.03f, 0.1f);
  visualizer->ScaleGrid()->SetColors(RGB(0, 0, 0), RGB(200, 200, 200));
  // The plots need ranges that fit the new curves before the page is drawn, hence the autoscale
  // after the sections were made.
  for (CGSigCurvePlot* plot : {xPlot, zPlot}) {
    plot->SetColor(RGB(255, 255, 255));
    plot->SetXAutoscale(1);
    plot->SetYAutoscale(1);
    plot->PerformAutoscale();
  }
  // Stops here if a plot got no curve, because the pixel counts below would then say little about
  // the sections.
  ASSERT_EQ(CurveCount(xPlot), 1u);
  ASSERT_EQ(CurveCount(zPlot), 1u);
  DibCanvas canvas(950, 750);
  top.OnDraw(&canvas.dc);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-visualizer-sections.png"));
  // The plots drew their curves: pixels other than white inside each.
  auto drawn = [&canvas](int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        n += canvas.Pixel(x, y) != RGB(255, 255, 255);
    return n;
  };
  // The page is drawn at 100 pixels per unit. The X plot covers 500 to 900 by 50 to 350, and the
  // counted area stays 20 pixels inside it, which keeps the plot's edge out of the count.
  EXPECT_GT(drawn(520, 70, 880, 330), 100);
  EXPECT_GT(drawn(70, 420, 880, 680), 100);
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

}  // namespace

namespace {

// Keys a layout may hold by accident or damage: no fault, and the modules
// go on working with what they can use.
TEST_F(ArrayVisualizerTest, OutlandishKeysStillDrawAndMove) {
  // All keys are in place before the modules are made, so the odd values pass through the normal
  // reading of the layout.
  seas.Layout().SetLine(L"Vis-Ausschnitt", L"nan inf -inf 1e38 -1e38 0");
  seas.Layout().SetLine(L"Vis-AusschnittScale", L"0 -1 nan");
  seas.Layout().SetLine(L"Vis-Orientation", L"7");
  seas.Layout().SetLine(L"Vis-SiFaktor", L"-3");
  seas.Layout().SetLine(L"Vis-GetScaling_X", L"ZZZZZZZZ 99 0 0");
  seas.Layout().SetLine(L"Vis-GetScaling_Y", L"AAAAAAAAAAAAAAAA -5 nan 1");
  seas.Layout().SetLine(L"Vis-GetScaling_Z", L"A -5 1 nan");
  seas.Layout().SetLine(L"Vis-Externe", L"A B %s%n");
  seas.Layout().SetLine(L"Vis-Schnitte", L"nan 1e30 -7 1 1");
  CGSigCurvePlot* plot = AddPlot(L"Plot");
  CGArrayVisualizer* visualizer = MakeVisualizer();
  // The stored prefix index -3 lies outside the table and counts as no prefix, which gives the
  // factor 1.
  EXPECT_FLOAT_EQ(visualizer->SiInvFaktorY(), 1);
  // No module on the page answers to the stored name, so X is left without a source.
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisX), nullptr);
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisZ), plot) << "A is the plot";
  // The first name of the Externe entry is A as well, so the same plot also receives the X
  // section.
  EXPECT_EQ(visualizer->SchnittPlotX(), plot);
  auto array = Array(4, 50, 10);
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  DibCanvas canvas(600, 400);
  top.OnDraw(&canvas.dc);
  visualizer->SetArrowKeysMoveSections(1);
  // The stored section positions include nan and 1e30, yet every arrow key must still be taken.
  for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
    EXPECT_TRUE(visualizer->OnArrowKey(key, 0));
  // From here on no result is compared; the calls only have to return, including a save and a
  // second drawing with whatever values the keys left behind.
  visualizer->OnMouseWheel(0, 120, CPoint());
  visualizer->NeueSchnitte(CGArraySectionExporter::kSectionsAll);
  visualizer->Save();
  top.OnDraw(&canvas.dc);
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

}  // namespace
