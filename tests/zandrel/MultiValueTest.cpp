// The multi-value display on a real page: its slots, scaling, commands,
// wheel and keys, and its bars checked on pixels (1 logical unit = 1 pixel).
#include "ScaleTestSupport.h"

#include <chrono>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "sivrane/Farbtabellen.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"
#include "WindowPicture.h"

namespace multivaluetest {

using graphmodtest::CMemoryLayoutSeas;
using scaletest::ScaleGridFixture;

// A grid that counts the updates sent to its page.
class CListeningGrid : public CGScaleGrid {
public:
  // The override records first and then hands the command on, so the grid still reacts as a plain
  // CGScaleGrid would. A null command skips the recording, and a null sender is stored as an empty
  // string.
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) override {
    if (command && command->Is(L"UpdateAttachedScalings"))
      senders.push_back(sender ? sender : L"");
    return CGScaleGrid::ProcessGMCommand(command, sender);
  }
  using CGraphMod::ProcessGMCommand;
  std::vector<std::wstring> senders;
};

class MultiValueTest : public ScaleGridFixture {
protected:
  // A display 4 × 2 layout units at the page's corner: W = 400, H = 200 and,
  // with half the height for the bars, A = 100. No texts, no frame.
  CGMultiValueDisplay* AddDisplay(const wchar_t* name = L"M1") {
    seas.Layout().SetLine(CString(name) + L"_CGFrame_Frame", L"0 0 0");
    auto* display = AddGrid<CGMultiValueDisplay>(name, 0, 0, 4, 2);
    display->SetColor(RGB(255, 255, 255));
    // Half of the height of 200 puts the bars on rows 0 to 99 with the base at row 100; the row
    // numbers in the tests depend on this share.
    display->m_barAreaShare = 50;
    display->m_showNames = 0;
    display->m_showValues = 0;
    display->m_separatorLine = 0;
    return display;
  }

  // The whole page is drawn, so an attached grid takes part too. Tests of automatic scaling read
  // factor, offset and range after this call, because the drawing works them out.
  void Draw(DibCanvas& canvas) { page->OnDraw(&canvas.dc); }

  // The dark rows of a column between the rows from and to (exclusive).
  static int DarkRows(DibCanvas& canvas, int x, int from, int to) {
    // A pixel that is not pure white counts, coloured ones too, and the rows need not adjoin. A
    // bar on rows 81 to 99 gives 19 between 0 and 100.
    int rows = 0;
    for (int y = from; y < to; ++y)
      if (canvas.Pixel(x, y) != RGB(255, 255, 255))
        ++rows;
    return rows;
  }

  // Each value takes a slot of its own although the name is the same, so on an empty display the
  // values land in slots 1, 2, 3 in list order. With the display full, RegisterSource gives 0,
  // which SetValue ignores.
  static void AddValues(CGMultiValueDisplay* display, std::initializer_list<float> values) {
    for (float value : values)
      display->SetValue(display->RegisterSource(L"S"), value);
  }
};

TEST_F(MultiValueTest, SlotsAreTakenLowestFirstAndFiftyAtMost) {
  CGMultiValueDisplay* display = AddDisplay();
  EXPECT_EQ(display->RegisterSource(L"a"), 1);
  EXPECT_EQ(display->RegisterSource(L"b"), 2);
  EXPECT_EQ(display->RegisterSource(L"c"), 3);
  display->SetValue(2, 7);
  display->Set2ndValue(2, 1, 4);
  // Cancelling clears inUse and the kinds but leaves the name "b" behind, so inUse, not the name,
  // tells whether a slot is taken.
  display->CancelSource(2);
  EXPECT_EQ(display->SourceAt(2).inUse, 0);
  EXPECT_EQ(display->SourceAt(2).name, L"b");
  EXPECT_EQ(display->SourceAt(2).kinds, 0u);
  // The freed slot 2 is given out before the untouched slot 4, and its old value 7 is gone by
  // then.
  EXPECT_EQ(display->RegisterSource(L"d"), 2);
  EXPECT_EQ(display->SourceAt(2).value, 0);
  for (int i = 4; i <= 50; ++i)
    EXPECT_EQ(display->RegisterSource(L"x"), i);
  EXPECT_EQ(display->RegisterSource(L"full"), 0);
  // Numbers outside 1 ... 50 do nothing.
  display->SetValue(0, 1);
  display->SetValue(51, 1);
  display->ResetContent(51);
  EXPECT_EQ(display->SourceAt(50).inUse, 1);
  // Here 0 is not ignored but means the whole display: slots 1 and 50, its two ends, are both
  // empty afterwards.
  display->ResetContent(0);
  EXPECT_EQ(display->SourceAt(1).inUse, 0);
  EXPECT_EQ(display->SourceAt(50).inUse, 0);
}

TEST_F(MultiValueTest, KindsColoursAndBoxPlots) {
  CGMultiValueDisplay* display = AddDisplay();
  // The colour numbers below rest on this count: 5 lies inside the table and 70 beyond it.
  ASSERT_EQ(display->ColourCount(), 33u);
  const int slot = display->RegisterSource(L"a");
  display->SetColour(slot, 5);
  EXPECT_EQ(display->SourceAt(slot).colour1, Farbtabellen::PersoltFarbe(5));
  EXPECT_EQ(display->SourceAt(slot).colour2, Farbtabellen::PersoltFarbe(5));
  // A number past the table is not ignored: it puts 0, black, into both colours and so replaces
  // the colour set before.
  display->SetColour(slot, 70);
  EXPECT_EQ(display->SourceAt(slot).colour1, 0u);
  EXPECT_EQ(display->SourceAt(slot).colour2, 0u);
  // The kinds of the second and third value share one number as bits: 8 from this call and 2 from
  // the next make 10.
  display->Set3rdValue(slot, 2, 8);
  display->Set2ndValue(slot, 1, 2);
  EXPECT_EQ(display->SourceAt(slot).kinds, 10u);
  // A box plot replaces the second value's kind and leaves the third value's: 2 gives way to 5
  // while 8 stays, which makes 13.
  display->SetBoxplot(slot, 0.5f, 1, 9);
  EXPECT_EQ(display->SourceAt(slot).kinds, 13u);
  EXPECT_FLOAT_EQ(display->SourceAt(slot).second, 0.5f);
  EXPECT_FLOAT_EQ(display->SourceAt(slot).boxHigh, 9);
}

TEST_F(MultiValueTest, GetYScaleWheelAndKeys) {
  CGMultiValueDisplay* display = AddDisplay();
  // The command object carries the answer back in Values: lower end, upper end and step. The
  // untouched range 0 to 100 has a step of a tenth, 10.
  CGraphModCommand scale(L"GetYScale");
  EXPECT_EQ(display->ProcessGMCommand(&scale, nullptr), 1);
  EXPECT_DOUBLE_EQ(scale.Values[0], 0);
  EXPECT_DOUBLE_EQ(scale.Values[1], 100);
  EXPECT_DOUBLE_EQ(scale.Values[2], 10);
  // One wheel notch is 120. With Ctrl it zooms about the middle: 0 to 100 loses 20 at each end.
  display->OnMouseWheel(MK_CONTROL, 120, CPoint());
  EXPECT_FLOAT_EQ(display->RangeMin(), 20);
  EXPECT_FLOAT_EQ(display->RangeMax(), 80);
  // The interval is set anew so that the shift starts from known numbers. Without Ctrl a notch
  // moves the range by a tenth of its span, from 0 ... 100 to 10 ... 110.
  display->SetScaling(2, 0, 100);
  display->OnMouseWheel(0, 120, CPoint());
  EXPECT_FLOAT_EQ(display->RangeMin(), 10);
  EXPECT_FLOAT_EQ(display->RangeMax(), 110);
  display->SetScaling(2, 20, 120);
  // Home brings the lower end back to 0 with the span of 100 unchanged; Down then moves it by a
  // tenth of the span to -10.
  EXPECT_TRUE(display->OnArrowKey(VK_HOME, 0));
  EXPECT_FLOAT_EQ(display->RangeMin(), 0);
  EXPECT_FLOAT_EQ(display->RangeMax(), 100);
  EXPECT_TRUE(display->OnArrowKey(VK_DOWN, 0));
  EXPECT_FLOAT_EQ(display->RangeMin(), -10);
  EXPECT_TRUE(display->OnArrowKey(VK_LEFT, 0));
  EXPECT_FALSE(display->OnArrowKey(VK_F2, 0));
  // "TafelWischen" empties every slot.
  display->RegisterSource(L"a");
  CGraphModCommand wipe(L"TafelWischen");
  display->ProcessGMCommand(&wipe, nullptr);
  EXPECT_EQ(display->SourceAt(1).inUse, 0);
}

TEST_F(MultiValueTest, SetScalingTellsAttachedGridsWithTheInstanceName) {
  auto* grid = AddGrid<CListeningGrid>(L"G1", 5, 0);
  CGMultiValueDisplay* display = AddDisplay();
  // In mode 1 the third argument is the fixed factor, whereas mode 2 takes the last two arguments
  // as an interval.
  display->SetScaling(1, 0, 0.5f);
  EXPECT_EQ(display->ScalingMode(), 1);
  EXPECT_FLOAT_EQ(display->Factor(), 0.5f);
  ASSERT_EQ(grid->senders.size(), 1u);
  EXPECT_EQ(grid->senders[0], L"M1");
  // The unknown mode 7 leaves mode 1 in force, yet the attached grid is told a second time.
  display->SetScaling(7, 1, 2);
  EXPECT_EQ(display->ScalingMode(), 1);
  EXPECT_EQ(grid->senders.size(), 2u);
}

// A grid whose y axis follows the display takes the display's range.
TEST_F(MultiValueTest, AnAttachedGridFollowsTheRange) {
  CGMultiValueDisplay* display = AddDisplay();
  seas.Layout().SetLine(L"G1-GetScaling_Y", L"A 1 1 0 0");
  auto* grid = AddGrid<CGScaleGrid>(L"G1", 5, 1);
  // PostCreate is called once the display, the layout line and the grid all exist; the y axis is
  // locked right after it.
  grid->PostCreate();
  EXPECT_EQ(grid->ScalePage()->m_yLocked, 1);
  display->SetScaling(2, 10, 60);
  // The grid begins at x = 500, so the canvas is wider than the usual 420. The axis is read after
  // a drawing, and its step is a tenth of the span: (60 - 10) / 10 = 5.
  DibCanvas canvas(900, 400);
  Draw(canvas);
  EXPECT_DOUBLE_EQ(grid->YMin(), 10);
  EXPECT_DOUBLE_EQ(grid->YMax(), 60);
  EXPECT_DOUBLE_EQ(grid->YStep(), 5);
}

// 2, 5 and 10 give the scale 0.95/10; the lengths are single precision.
TEST_F(MultiValueTest, AutomaticScalingOfPositiveValues) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {2, 5, 10});
  DibCanvas canvas(420, 220);
  Draw(canvas);
  // The greatest value gets 95 of the 100 units: 10 · 0.095 · 100. Without negative values the
  // offset is 0, although the lower end of the range is the smallest value, 2.
  EXPECT_FLOAT_EQ(display->Factor(), 0.095f);
  EXPECT_EQ(display->Offset(), 0);
  EXPECT_FLOAT_EQ(display->RangeMin(), 2);
  EXPECT_FLOAT_EQ(display->RangeMax(), 10);
  // p = 133.33, t = 93: the bars' middles at 66, 199 and 333.
  EXPECT_EQ(DarkRows(canvas, 66, 0, 100), 19);
  // 5 · 0.095 · 100 is 47.5, and the 0.5 added before truncation makes it 48 rows.
  EXPECT_EQ(DarkRows(canvas, 199, 0, 100), 48);
  EXPECT_EQ(DarkRows(canvas, 333, 0, 100), 95);
  EXPECT_EQ(canvas.Pixel(333, 99), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(333, 100), RGB(255, 255, 255));
}

TEST_F(MultiValueTest, NegativeValuesMoveTheZeroLine) {
  CGMultiValueDisplay* display = AddDisplay();
  // The span from -4 to 6 is 10, so the factor is 0.095 and the offset 4 / 10 = 0.4. The positive
  // bar is 6 · 9.5 = 57 rows high and the negative one hangs below row 60.
  AddValues(display, {-4, 6});
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_FLOAT_EQ(display->Offset(), 0.4f);
  // The zero line 40 units above the base, between the bars too.
  EXPECT_EQ(canvas.Pixel(200, 60), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(200, 59), RGB(255, 255, 255));
  EXPECT_EQ(DarkRows(canvas, 100, 0, 60), 0);
  EXPECT_EQ(DarkRows(canvas, 300, 0, 60), 57);

  // The old sources have to go first, or the 6 would keep the range reaching above zero.
  display->ResetContent(0);
  AddValues(display, {-4, -2});
  DibCanvas hanging(420, 220);
  Draw(hanging);
  // With no value above zero the whole bar area lies below it: offset 1 puts the zero line in row
  // 0, and -2 becomes -47.5 + 0.5 = -47 units.
  EXPECT_FLOAT_EQ(display->Offset(), 1);
  EXPECT_FLOAT_EQ(display->Factor(), 0.95f / 4);
  EXPECT_EQ(hanging.Pixel(100, 0), RGB(0, 0, 0));
  // Negative lengths are truncated toward zero: -94.5 + 0.5 gives 94.
  EXPECT_EQ(DarkRows(hanging, 100, 0, 100), 94);
  EXPECT_EQ(DarkRows(hanging, 300, 0, 100), 47);
}

TEST_F(MultiValueTest, WithoutSourcesOnlyTheBaseLineIsDrawn) {
  CGMultiValueDisplay* display = AddDisplay();
  display->m_showNames = 1;
  display->m_showValues = 1;
  display->m_gridLines = 1;
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_FLOAT_EQ(display->RangeMin(), 0);
  EXPECT_FLOAT_EQ(display->RangeMax(), 100);
  int dark = 0;
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 420; ++x)
      if (canvas.Pixel(x, y) != RGB(255, 255, 255)) {
        ++dark;
        EXPECT_EQ(y, 100) << x;
      }
  // The loop alone would also pass on a blank canvas; more than 300 dark pixels show that the line
  // runs across much of the 400 units.
  EXPECT_GT(dark, 300);
  EXPECT_FALSE(display->ExportDatenAlsHtmlVerfuegbar());
}

TEST_F(MultiValueTest, AnEmptyIntervalSwitchesToAutomaticForGood) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {2, 8});
  // An interval from 5 to 5 has no length to scale by, so the drawing goes over to mode 0 and
  // takes the range from the values.
  display->SetScaling(2, 5, 5);
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_EQ(display->ScalingMode(), 0);
  display->Save();
  // The second number is the mode, now 0, so the empty interval does not come back with the
  // layout. The factor is 0.95 / 8 = 0.11875.
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Stil"), L"0 0 0.118750 2.000000 8.000000");
  EXPECT_TRUE(display->ExportDatenAlsHtmlVerfuegbar());
}

TEST_F(MultiValueTest, ComparisonBarsNarrowAndShiftEveryBar) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {1, 2});
  // One comparison value in slot 2 narrows the bar in slot 1 as well, so both keep the same width:
  // 63 units instead of 70 percent of 200, which is 140.
  display->Set2ndValue(2, 3.0f, 2);
  display->SetColour2(2, 1);
  DibCanvas canvas(420, 220);
  Draw(canvas);
  // The second value counts for the range: the 3 comes from the comparison, as the largest first
  // value is 2.
  EXPECT_FLOAT_EQ(display->RangeMax(), 3);
  // p = 200, t = trunc(70·200/220) = 63; the first bar from
  // trunc(0.5 + 68.5) - 65 = 4 to 67.
  EXPECT_EQ(canvas.Pixel(3, 99), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(4, 99), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(66, 99), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(67, 99), RGB(255, 255, 255));
  // The comparison bar of the second place at 204 + 50, in colour 2.
  EXPECT_EQ(canvas.Pixel(254 + 30, 99), Farbtabellen::PersoltFarbe(1));
  // Column 284 lies right of the main bar, which covers 204 to 266, so the comparison bar alone is
  // counted: 3 · 0.95 / 3 · 100 = 95 rows.
  EXPECT_EQ(DarkRows(canvas, 254 + 30, 0, 100), 95);
}

TEST_F(MultiValueTest, AMinimumNumberOfBarsSetsThePitch) {
  CGMultiValueDisplay* display = AddDisplay();
  display->SetMinNumBars(8);
  // A negative number leaves the minimum at 8, so three sources still get places of 400 / 8 = 50
  // units and bars of 70 percent of that, 35.
  display->SetMinNumBars(-1);
  AddValues(display, {1, 1, 1});
  DibCanvas canvas(420, 220);
  Draw(canvas);
  // p = 50, t = 35: the bars at 8, 58 and 108, nothing beyond 150.
  for (int x : {8, 42, 58, 92, 108, 142})
    EXPECT_EQ(canvas.Pixel(x, 99), RGB(0, 0, 0)) << x;
  for (int x : {7, 43, 57, 143})
    EXPECT_EQ(canvas.Pixel(x, 99), RGB(255, 255, 255)) << x;
  EXPECT_EQ(DarkRows(canvas, 200, 0, 100), 0);
}

// With the fixed factor 0.1 a value v is 10·v units long on A = 100 (20·v
// on the horizontal bar area of 200); lw = 10, hl = 6.
TEST_F(MultiValueTest, LimitsMarkersAndBarPartsWhereTheyBelong) {
  CGMultiValueDisplay* display = AddDisplay();
  display->SetScaling(1, 0, 0.1f);
  const int slot = display->RegisterSource(L"S");
  display->SetColour(slot, 4);
  display->SetColour2(slot, 1);
  display->SetColour3(slot, 2);
  const COLORREF bar = Farbtabellen::PersoltFarbe(4);
  const COLORREF second = Farbtabellen::PersoltFarbe(1);
  const COLORREF third = Farbtabellen::PersoltFarbe(2);
  // The value 5 reaches up 50 units to row 50, the limit 8 to row 20 and the marker 2 to row 80.
  // Their cross-bars begin hl above that and are lw thick: 20 - 6 = 14 to 23, and 80 - 6 = 74 to
  // 83.
  display->SetValue(slot, 5);
  display->Set2ndValue(slot, 8, 4);
  display->Set3rdValue(slot, 2, 8);
  {
    // The bar x 60 ... 339, rows 50 ... 99; the limit's stem at x 195 ...
    // 204 up to row 20, its bar at rows 14 ... 23; the marker at rows 74 ... 83.
    DibCanvas canvas(420, 220);
    Draw(canvas);
    EXPECT_EQ(canvas.Pixel(100, 60), bar);
    EXPECT_EQ(canvas.Pixel(100, 40), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(200, 30), second);
    // Column 194 is the last one left of the stem, and at column 100 row 24 is the first below the
    // limit's bar.
    EXPECT_EQ(canvas.Pixel(194, 30), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(100, 14), second);
    EXPECT_EQ(canvas.Pixel(100, 24), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Pixel(100, 74), third);
    EXPECT_EQ(canvas.Pixel(100, 84), bar);
  }
  // Without the limits switch the limit is not drawn.
  display->GrenzenZeigenGlobal(false);
  {
    DibCanvas canvas(420, 220);
    Draw(canvas);
    EXPECT_EQ(canvas.Pixel(200, 30), RGB(255, 255, 255));
  }
  // The bar part of 2 at the bar's end, in both horizontal arrangements:
  // bars from x 200, rows 30 ... 169.
  display->Set2ndValue(slot, 2, 3);
  display->Set3rdValue(slot, 0, 0);
  display->m_arrangement = 1;
  {
    DibCanvas canvas(420, 220);
    Draw(canvas);
    // 5 · 20 makes the bar 100 units long, x 200 to 299, and the part of 2 covers its last 40, x
    // 260 to 299.
    EXPECT_EQ(canvas.Pixel(230, 100), bar);
    EXPECT_EQ(canvas.Pixel(280, 100), second);
    EXPECT_EQ(canvas.Pixel(310, 100), RGB(255, 255, 255));
  }
  display->m_arrangement = 2;
  {
    DibCanvas canvas(420, 220);
    Draw(canvas);
    // The bar now runs to the left, x 199 down to 100, with the part at x 100 to 139: a mirror
    // image of the drawing before.
    EXPECT_EQ(canvas.Pixel(170, 100), bar);
    EXPECT_EQ(canvas.Pixel(120, 100), second);
    EXPECT_EQ(canvas.Pixel(90, 100), RGB(255, 255, 255));
  }
}

// Shares, counts, decimals and fonts that only a hand-edited layout holds,
// with sources of every kind and values no measurement gives: each
// arrangement draws, in bounded time, within the module.
TEST_F(MultiValueTest, OutlandishSettingsStillDraw) {
  CGMultiValueDisplay* display = AddDisplay();
  display->m_showNames = 1;
  display->m_showValues = 1;
  display->m_gridLines = 1;
  const float values[] = {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 0, 3};
  for (int i = 0; i < 5; ++i) {
    const int slot = display->RegisterSource(L"S");
    display->SetValue(slot, values[i]);
    // The second and third values come from one and two places further on in the array, so the
    // source with -1e30 gets NaN and 0. The kinds 1 to 5 occur once each.
    display->Set2ndValue(slot, values[(i + 1) % 5], i + 1);
    display->Set3rdValue(slot, values[(i + 2) % 5], 8);
  }
  const int settings[][5] = {{2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
                             {-2147483647, -2147483647, -2147483647, -2147483647, -2147483647},
                             {0, 0, 0, 0, 0}};
  const auto start = std::chrono::steady_clock::now();
  for (int arrangement = 0; arrangement < 3; ++arrangement) {
    for (const auto& setting : settings) {
      display->m_arrangement = arrangement;
      display->m_barAreaShare = setting[0];
      display->m_nameShare = setting[1];
      display->m_barThickness = setting[2];
      display->m_minNumBars = setting[3];
      display->m_precision = setting[4];
      // LOGFONT reads a negative height as character height and a positive one as cell height, so
      // both readings are tried at an extreme size.
      display->m_font.lfHeight = setting[0] > 0 ? -100000 : 100000;
      DibCanvas canvas(420, 220);
      Draw(canvas);
    }
  }
  // No pixel is checked: the test passes when all nine drawings return and together take less than
  // five seconds.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

// ---------------------------------------------------------------------------
// The pages

class MultiValuePagesTest : public MultiValueTest {
protected:
  // The sheet is cancelled and its window gone before the base TearDown deletes the modules, so no
  // page window outlives its display. The window closes while messages are pumped, hence the wait.
  void TearDown() override {
    CGModPropSheet* sheet = opened ? opened->ExportPropSheet() : nullptr;
    if (sheet && sheet->GetSafeHwnd()) {
      sheet->PressButton(PSBTN_CANCEL);
      uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
    }
    // The suppression would outlast the fixture and reach later tests, so it is turned off whether
    // or not this test turned it on.
    AfxSetMessageBoxSuppressed(false);
    MultiValueTest::TearDown();
    uitest::PumpPending();
  }
  CPropertyPage* Open(CGMultiValueDisplay* display, int index) {
    // The sheet is opened only if it has no window yet, so a test may call this again to change
    // pages. A property page gets its window when it first becomes active, so SetActivePage has to
    // come before any access to the controls.
    if (!display->ExportPropSheet() || !display->ExportPropSheet()->GetSafeHwnd()) {
      display->OnPopupDialog();
      uitest::PumpPending();
      opened = display;
    }
    CGModPropSheet* sheet = display->ExportPropSheet();
    sheet->SetActivePage(index);
    uitest::PumpPending();
    return sheet->GetPage(index);
  }
  // This needs an earlier call of Open, which sets opened. If the sheet has no Apply button the
  // answer is false.
  bool ApplyEnabled() {
    HWND apply = ::GetDlgItem(opened->ExportPropSheet()->GetSafeHwnd(), ID_APPLY_NOW);
    return apply && ::IsWindowEnabled(apply);
  }
  CGMultiValueDisplay* opened = nullptr;
};

TEST_F(MultiValuePagesTest, TheSheetBeginsWithDisplayAndAppearance) {
  CGMultiValueDisplay* display = AddDisplay();
  Open(display, 0);
  CGModPropSheet* sheet = display->ExportPropSheet();
  ASSERT_EQ(sheet->GetPageCount(), 4);
  EXPECT_EQ(sheet->GetPage(0), static_cast<CPropertyPage*>(display->DisplayPage()));
  EXPECT_EQ(sheet->GetPage(1), static_cast<CPropertyPage*>(display->AppearancePage()));
  EXPECT_EQ(sheet->GetPage(2), static_cast<CPropertyPage*>(display->RectanglePage()));
  EXPECT_EQ(sheet->GetPage(3), static_cast<CPropertyPage*>(display->FramePage()));
}

// A reversed interval changes nothing, in the display or in the layout.
TEST_F(MultiValuePagesTest, AReversedIntervalIsRefused) {
  // A real message box would wait for a user and hold up the test; suppressed, its text can still
  // be read back.
  AfxSetMessageBoxSuppressed(true, IDOK);
  CGMultiValueDisplay* display = AddDisplay();
  display->Save();
  const std::wstring stored = CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Stil");
  CPropertyPage* page = Open(display, 0);
  HWND window = page->GetSafeHwnd();
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDC_MV_MIN)));
  ::SendMessageW(::GetDlgItem(window, IDC_MV_INTERVAL), BM_CLICK, 0, 0);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, IDC_MV_MIN)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDC_MV_FACTOR)));
  ::SetDlgItemTextW(window, IDC_MV_MIN, L"10");
  ::SetDlgItemTextW(window, IDC_MV_MAX, L"5");
  EXPECT_FALSE(page->OnApply());
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText().GetString()), L"Scaling interval invalid;\nplease change.");
  // The lower end 10 is not taken over by itself: mode, range and stored line are all as before.
  EXPECT_EQ(display->ScalingMode(), 0);
  EXPECT_FLOAT_EQ(display->RangeMin(), 0);
  EXPECT_FLOAT_EQ(display->RangeMax(), 100);
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Stil"), stored);

  ::SetDlgItemTextW(window, IDC_MV_MAX, L"50");
  // The same open page can be corrected and applied. Mode 2 then appears as the second number of
  // the stored line.
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(display->ScalingMode(), 2);
  EXPECT_FLOAT_EQ(display->RangeMin(), 10);
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Stil"), L"0 2 1.000000 10.000000 50.000000");
}

// In automatic mode the drawing has stored a range the check passes.
TEST_F(MultiValuePagesTest, AfterADrawingAutomaticScalingApplies) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {3, 3});
  DibCanvas canvas(420, 220);
  Draw(canvas);
  // Two equal values would give a range without length, so the upper end becomes 4 instead of 3
  // and the page's check can accept the interval.
  EXPECT_FLOAT_EQ(display->RangeMax(), 4);
  CPropertyPage* page = Open(display, 0);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page->GetSafeHwnd(), IDC_MV_MAX)), L"4");
  EXPECT_TRUE(page->OnApply());
  SaveWindowPicture(display->ExportPropSheet()->GetSafeHwnd(), L"zandrel-multivalue-page.png");
}

TEST_F(MultiValuePagesTest, AThinBarAndWhatMarksTheAppearancePageModified) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {1});
  CPropertyPage* page = Open(display, 1);
  HWND window = page->GetSafeHwnd();
  HWND slider = ::GetDlgItem(window, IDC_MV2_THICKNESS);
  EXPECT_EQ(::SendMessageW(slider, TBM_GETPOS, 0, 0), 70);
  EXPECT_FALSE(ApplyEnabled());
  ::SendMessageW(slider, TBM_SETPOS, TRUE, 0);
  ::SendMessageW(window, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
  // TBM_SETPOS sends no notification, so the WM_HSCROLL sent after it is what tells the page of
  // the new position.
  EXPECT_TRUE(ApplyEnabled());
  // The flag is cleared so that the click on the alignment button has to set it by itself.
  page->SetModified(FALSE);
  EXPECT_FALSE(ApplyEnabled());
  ::SendMessageW(::GetDlgItem(window, IDC_MV2_VALUES_RIGHT), BM_CLICK, 0, 0);
  EXPECT_TRUE(ApplyEnabled());
  SaveWindowPicture(display->ExportPropSheet()->GetSafeHwnd(), L"zandrel-multivalue-appearance-page.png");
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(display->m_barThickness, 0);
  EXPECT_EQ(display->m_valuesAlignment, 2);
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Aufteilung"), L"50 50 0");
  // The bar is one unit wide: p = 400, the bar at trunc(0.5 + 199.5) = 200.
  DibCanvas canvas(420, 220);
  Draw(canvas);
  // Thickness 0 still leaves one column. The value 1 is 95 rows high, so row 90 lies within the
  // bar.
  EXPECT_EQ(canvas.Pixel(200, 90), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(199, 90), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(201, 90), RGB(255, 255, 255));
}

TEST_F(MultiValuePagesTest, TheNumberFormatGoesToTheDialogAndBack) {
  CGMultiValueDisplay* display = AddDisplay();
  auto* page = static_cast<CGMultiValuePP*>(Open(display, 0));
  // The watcher is set up before the button is pressed, because a modal dialog keeps the press
  // from returning until the lambda has filled it in and closed it.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    SendDlgItemMessageW(dialog, IDC_NF_FORMAT, CB_SETCURSEL, 1, 0);
    SetDlgItemTextW(dialog, IDC_NF_PRECISION, L"4");
    uitest::PressButton(dialog, IDOK);
  });
  uitest::PressButton(page->GetSafeHwnd(), IDC_MV_FORMAT);
  uitest::PumpPending();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(page->m_numberFormat, 1);
  EXPECT_EQ(page->m_precision, 4);
  // Until here the new format is held by the page; Apply is what writes it to the layout.
  ASSERT_TRUE(page->OnApply());
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Zahlenformat"), L"1 4");
}

// ---------------------------------------------------------------------------
// Export and pictures

TEST_F(MultiValueTest, TheHtmlExportWritesARowPerSource) {
  {
    // Six colours numbered from 0 go into the list: five times black, and green as number 5, which
    // SetColour picks below. The display is created after the list object has gone out of scope.
    CResourceList list(&seas.Application(), L"CurveColors");
    for (int i = 0; i < 6; ++i) {
      CResourceEntry* line = list.AddLineTail();
      line->SetInt(0, 0);
      line->SetInt(i == 5 ? 255 : 0, 1);
      line->SetInt(0, 2);
      line->SetInt(1, 3);
    }
  }
  CGMultiValueDisplay* display = AddDisplay();
  const int green = display->RegisterSource(L"green");
  display->SetValue(green, 1.5f);
  display->Set2ndValue(green, 0.25f, 1);
  display->SetColour(green, 5);
  const int plain = display->RegisterSource(L"plain");
  display->SetValue(plain, 2);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const CString path = CString(folder) + L"zandrel-multivalue-export.htm";
  ASSERT_TRUE(display->ExportHtmlTo(path));
  std::ifstream in(path.GetString(), std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string html = content.str();
  // Windows refuses to delete a file held open like this, so the stream is closed first. Deleting
  // before the checks leaves no file behind when one of them fails.
  in.close();
  DeleteFileW(path);
  EXPECT_NE(html.find("<tr bgcolor=\"#00FF00\">"), std::string::npos) << html;
  EXPECT_NE(html.find("<td width=\"200\">green</td>"), std::string::npos) << html;
  EXPECT_NE(html.find("<tr>"), std::string::npos);
  EXPECT_NE(html.find("plain"), std::string::npos);
  EXPECT_NE(html.find("<td> </td>"), std::string::npos) << html;
  EXPECT_NE(html.find("1.5"), std::string::npos);
  EXPECT_NE(html.find("0.25"), std::string::npos);
}

// The three arrangements with a deviation, a comparison bar, a bar part, a
// limit, a box plot and third-value markers.
TEST_F(MultiValueTest, ThePictureOfTheThreeArrangements) {
  DibCanvas canvas(1300, 420);
  const wchar_t* names[] = {L"V", L"L", L"R"};
  std::vector<CGMultiValueDisplay*> displays;
  for (int arrangement = 0; arrangement < 3; ++arrangement) {
    seas.Layout().SetLine(CString(names[arrangement]) + L"_CGFrame_Frame", L"0.02 0 0");
    // At 100 pixels per unit the displays begin at x 20, 450 and 880, and the last ends at 1280,
    // inside the canvas of 1300.
    auto* display = AddGrid<CGMultiValueDisplay>(names[arrangement], 0.2f + 4.3f * arrangement, 0.2f, 4, 3.8f);
    display->SetColor(RGB(255, 255, 255));
    display->m_arrangement = arrangement;
    display->m_font.lfHeight = -6;
    display->m_gridLines = 1;
    const float values[] = {4, 6, 3, 7, 5};
    const wchar_t* sources[] = {L"deviation", L"comparison", L"part", L"limit", L"box"};
    for (int i = 0; i < 5; ++i) {
      const int slot = display->RegisterSource(sources[i]);
      display->SetValue(slot, values[i]);
      display->SetColour(slot, 4 + i);
      display->SetColour2(slot, 1);
      display->SetColour3(slot, 2);
      display->Set3rdValue(slot, values[i] - 1, 8);
    }
    // Five registrations on a new display gave slots 1 to 5, so the numbers here follow the order
    // of the source names, one kind of second value for each.
    display->Set2ndValue(1, 1, 1);
    display->Set2ndValue(2, 8, 2);
    display->Set2ndValue(3, 1.5f, 3);
    display->Set2ndValue(4, 8.5f, 4);
    display->SetBoxplot(5, 1, 2, 8);
    displays.push_back(display);
  }
  page->OnDraw(&canvas.dc);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"zandrel-multivalue.png"));
  // Colour 2 (the second values) and colour 3 (the markers) in every
  // arrangement's bar area.
  const COLORREF second = Farbtabellen::PersoltFarbe(1);
  const COLORREF marker = Farbtabellen::PersoltFarbe(2);
  for (int arrangement = 0; arrangement < 3; ++arrangement) {
    int seconds = 0;
    int markers = 0;
    for (int y = 20; y < 400; ++y)
      for (int x = 20 + 430 * arrangement; x < 420 + 430 * arrangement; ++x) {
        seconds += canvas.Pixel(x, y) == second;
        markers += canvas.Pixel(x, y) == marker;
      }
    // The pixels are counted for each arrangement separately, so one cannot make up for another.
    // The limits are lower bounds, not exact areas.
    EXPECT_GT(seconds, 200) << arrangement;
    EXPECT_GT(markers, 20) << arrangement;
  }
}

}  // namespace multivaluetest
