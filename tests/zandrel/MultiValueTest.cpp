// The multi-value display on a real page: its slots, scaling, commands,
// wheel and keys, and its bars checked on pixels (1 logical unit = 1 pixel).
#include "ScaleTestSupport.h"

#include <string>

#include "sivrane/Farbtabellen.h"
#include "support/DibCanvas.h"

namespace multivaluetest {

using graphmodtest::CMemoryLayoutSeas;
using scaletest::ScaleGridFixture;

// A grid that counts the updates sent to its page.
class CListeningGrid : public CGScaleGrid {
public:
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
    display->m_barAreaShare = 50;
    display->m_showNames = 0;
    display->m_showValues = 0;
    display->m_separatorLine = 0;
    return display;
  }

  void Draw(DibCanvas& canvas) { page->OnDraw(&canvas.dc); }

  // The dark rows of a column between the rows from and to (exclusive).
  static int DarkRows(DibCanvas& canvas, int x, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y)
      if (canvas.Pixel(x, y) != RGB(255, 255, 255))
        ++rows;
    return rows;
  }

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
  display->CancelSource(2);
  EXPECT_EQ(display->SourceAt(2).inUse, 0);
  EXPECT_EQ(display->SourceAt(2).name, L"b");
  EXPECT_EQ(display->SourceAt(2).kinds, 0u);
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
  display->ResetContent(0);
  EXPECT_EQ(display->SourceAt(1).inUse, 0);
  EXPECT_EQ(display->SourceAt(50).inUse, 0);
}

TEST_F(MultiValueTest, KindsColoursAndBoxPlots) {
  CGMultiValueDisplay* display = AddDisplay();
  ASSERT_EQ(display->ColourCount(), 33u);
  const int slot = display->RegisterSource(L"a");
  display->SetColour(slot, 5);
  EXPECT_EQ(display->SourceAt(slot).colour1, Farbtabellen::PersoltFarbe(5));
  EXPECT_EQ(display->SourceAt(slot).colour2, Farbtabellen::PersoltFarbe(5));
  display->SetColour(slot, 70);
  EXPECT_EQ(display->SourceAt(slot).colour1, 0u);
  EXPECT_EQ(display->SourceAt(slot).colour2, 0u);
  display->Set3rdValue(slot, 2, 8);
  display->Set2ndValue(slot, 1, 2);
  EXPECT_EQ(display->SourceAt(slot).kinds, 10u);
  display->SetBoxplot(slot, 0.5f, 1, 9);
  EXPECT_EQ(display->SourceAt(slot).kinds, 13u);
  EXPECT_FLOAT_EQ(display->SourceAt(slot).second, 0.5f);
  EXPECT_FLOAT_EQ(display->SourceAt(slot).boxHigh, 9);
}

TEST_F(MultiValueTest, GetYScaleWheelAndKeys) {
  CGMultiValueDisplay* display = AddDisplay();
  CGraphModCommand scale(L"GetYScale");
  EXPECT_EQ(display->ProcessGMCommand(&scale, nullptr), 1);
  EXPECT_DOUBLE_EQ(scale.Values[0], 0);
  EXPECT_DOUBLE_EQ(scale.Values[1], 100);
  EXPECT_DOUBLE_EQ(scale.Values[2], 10);
  display->OnMouseWheel(MK_CONTROL, 120, CPoint());
  EXPECT_FLOAT_EQ(display->RangeMin(), 20);
  EXPECT_FLOAT_EQ(display->RangeMax(), 80);
  display->SetScaling(2, 0, 100);
  display->OnMouseWheel(0, 120, CPoint());
  EXPECT_FLOAT_EQ(display->RangeMin(), 10);
  EXPECT_FLOAT_EQ(display->RangeMax(), 110);
  display->SetScaling(2, 20, 120);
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
  display->SetScaling(1, 0, 0.5f);
  EXPECT_EQ(display->ScalingMode(), 1);
  EXPECT_FLOAT_EQ(display->Factor(), 0.5f);
  ASSERT_EQ(grid->senders.size(), 1u);
  EXPECT_EQ(grid->senders[0], L"M1");
  display->SetScaling(7, 1, 2);
  EXPECT_EQ(display->ScalingMode(), 1);
  EXPECT_EQ(grid->senders.size(), 2u);
}

// 2, 5 and 10 give the scale 0.95/10; the lengths are single precision.
TEST_F(MultiValueTest, AutomaticScalingOfPositiveValues) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {2, 5, 10});
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_FLOAT_EQ(display->Factor(), 0.095f);
  EXPECT_EQ(display->Offset(), 0);
  EXPECT_FLOAT_EQ(display->RangeMin(), 2);
  EXPECT_FLOAT_EQ(display->RangeMax(), 10);
  // p = 133.33, t = 93: the bars' middles at 66, 199 and 333.
  EXPECT_EQ(DarkRows(canvas, 66, 0, 100), 19);
  EXPECT_EQ(DarkRows(canvas, 199, 0, 100), 48);
  EXPECT_EQ(DarkRows(canvas, 333, 0, 100), 95);
  EXPECT_EQ(canvas.Pixel(333, 99), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(333, 100), RGB(255, 255, 255));
}

TEST_F(MultiValueTest, NegativeValuesMoveTheZeroLine) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {-4, 6});
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_FLOAT_EQ(display->Offset(), 0.4f);
  // The zero line 40 units above the base, between the bars too.
  EXPECT_EQ(canvas.Pixel(200, 60), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(200, 59), RGB(255, 255, 255));
  EXPECT_EQ(DarkRows(canvas, 100, 0, 60), 0);
  EXPECT_EQ(DarkRows(canvas, 300, 0, 60), 57);

  display->ResetContent(0);
  AddValues(display, {-4, -2});
  DibCanvas hanging(420, 220);
  Draw(hanging);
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
  EXPECT_GT(dark, 300);
  EXPECT_FALSE(display->ExportDatenAlsHtmlVerfuegbar());
}

TEST_F(MultiValueTest, AnEmptyIntervalSwitchesToAutomaticForGood) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {2, 8});
  display->SetScaling(2, 5, 5);
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_EQ(display->ScalingMode(), 0);
  display->Save();
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"M1_CGMultiValue_Stil"), L"0 0 0.118750 2.000000 8.000000");
  EXPECT_TRUE(display->ExportDatenAlsHtmlVerfuegbar());
}

TEST_F(MultiValueTest, ComparisonBarsNarrowAndShiftEveryBar) {
  CGMultiValueDisplay* display = AddDisplay();
  AddValues(display, {1, 2});
  display->Set2ndValue(2, 3.0f, 2);
  display->SetColour2(2, 1);
  DibCanvas canvas(420, 220);
  Draw(canvas);
  EXPECT_FLOAT_EQ(display->RangeMax(), 3);
  // p = 200, t = trunc(70·200/220) = 63; the first bar from
  // trunc(0.5 + 68.5) - 65 = 4 to 67.
  EXPECT_EQ(canvas.Pixel(3, 99), RGB(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(4, 99), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(66, 99), RGB(0, 0, 0));
  EXPECT_EQ(canvas.Pixel(67, 99), RGB(255, 255, 255));
  // The comparison bar of the second place at 204 + 50, in colour 2.
  EXPECT_EQ(canvas.Pixel(254 + 30, 99), Farbtabellen::PersoltFarbe(1));
  EXPECT_EQ(DarkRows(canvas, 254 + 30, 0, 100), 95);
}

TEST_F(MultiValueTest, AMinimumNumberOfBarsSetsThePitch) {
  CGMultiValueDisplay* display = AddDisplay();
  display->SetMinNumBars(8);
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

}  // namespace multivaluetest
