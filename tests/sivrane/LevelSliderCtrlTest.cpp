// The level slider: its colours, the channel split at the thumb and the
// thumb on a memory canvas, its answers to custom drawing, and a whole
// paint of the real control.
#include <framework/framework.h>
#include <gtest/gtest.h>

#include "support/DibCanvas.h"
#include "sivrane/sivrane.h"
#include "support/UiTestHelpers.h"

namespace {

class CSliderHostWnd : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    L"Slider host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr) != FALSE;
  }
};

class TestLevelSlider : public CLevelSliderCtrl {
public:
  using CLevelSliderCtrl::DrawChannel;
  using CLevelSliderCtrl::DrawThumb;
  using CLevelSliderCtrl::OnReflectedCustomDraw;
};

const COLORREF kSliderUntouched = RGB(255, 0, 255);
const COLORREF kMain = RGB(200, 40, 40);
const COLORREF kSecond = RGB(40, 40, 200);

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
bool Reddish(COLORREF c) { return GetRValue(c) > GetBValue(c) + 40; }
bool Bluish(COLORREF c) { return GetBValue(c) > GetRValue(c) + 40; }

class LevelSliderTest : public testing::Test {
protected:
  void Make(DWORD style) {
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 230, 50), &host, 300));
    slider.SetRange(0, 100);
    slider.SetMainColor(kMain);
    slider.SetSecondColor(kSecond);
  }
  void TearDown() override {
    if (host.m_hWnd)
      host.DestroyWindow();
    uitest::PumpPending();
  }
  // Which part each column (horizontal) or row (vertical) of the channel's
  // middle shows: 'm' main, 's' second.
  std::string Parts(DibCanvas& canvas, bool vertical, int from, int to, int across) {
    std::string parts;
    for (int i = from; i < to; ++i) {
      const COLORREF c = vertical ? canvas.Pixel(across, i) : canvas.Pixel(i, across);
      parts += Reddish(c) ? 'm' : Bluish(c) ? 's' : '?';
    }
    return parts;
  }

  CSliderHostWnd host;
  TestLevelSlider slider;
};

TEST_F(LevelSliderTest, ColoursAndTheirLightAndDarkForms) {
  CLevelSliderCtrl standard;
  EXPECT_EQ(standard.GetMainColor(), RGB(0xB4, 0xB4, 0xC8));
  EXPECT_EQ(standard.GetSecondColor(), GetSysColor(COLOR_BTNFACE));
  struct Case {
    COLORREF colour;
  } cases[] = {{RGB(0xB4, 0xB4, 0xC8)}, {kMain}, {RGB(0, 128, 0)}};
  for (const Case& c : cases) {
    standard.SetMainColor(c.colour);
    standard.SetSecondColor(c.colour);
    EXPECT_GT(Brightness(standard.GetLightMainColor()), Brightness(c.colour));
    EXPECT_LT(Brightness(standard.GetDarkMainColor()), Brightness(c.colour));
    EXPECT_EQ(standard.GetLightSecondColor(), standard.GetLightMainColor());
    EXPECT_EQ(standard.GetDarkSecondColor(), standard.GetDarkMainColor());
  }
  standard.SetMainColor(kMain);
  EXPECT_TRUE(Reddish(standard.GetLightMainColor()));
  EXPECT_TRUE(Reddish(standard.GetDarkMainColor()));
}

// Horizontal: the main colour runs from the left end to the thumb.
TEST_F(LevelSliderTest, HorizontalChannelSplitsAtThePosition) {
  Make(TBS_HORZ);
  struct Case {
    int pos;
    int mainColumns;
  } cases[] = {{0, 0}, {100, 200}, {50, 100}, {25, 50}};
  DibCanvas canvas(240, 30, kSliderUntouched);
  for (const Case& c : cases) {
    slider.SetPos(c.pos);
    canvas.Fill(kSliderUntouched);
    slider.DrawChannel(&canvas.dc, CRect(10, 10, 210, 14));
    // Heightened by 3 above and below: rows 7 to 16.
    EXPECT_EQ(canvas.Pixel(100, 6), kSliderUntouched) << c.pos;
    EXPECT_NE(canvas.Pixel(100, 7), kSliderUntouched) << c.pos;
    EXPECT_NE(canvas.Pixel(100, 16), kSliderUntouched) << c.pos;
    EXPECT_EQ(canvas.Pixel(100, 17), kSliderUntouched) << c.pos;
    EXPECT_EQ(canvas.Pixel(9, 12), kSliderUntouched) << c.pos;
    EXPECT_EQ(canvas.Pixel(210, 12), kSliderUntouched) << c.pos;
    const std::string expected = std::string(c.mainColumns, 'm') + std::string(200 - c.mainColumns, 's');
    EXPECT_EQ(Parts(canvas, false, 10, 210, 12), expected) << c.pos;
  }
  // The gradient runs from light at the top to dark at the bottom.
  slider.SetPos(100);
  slider.DrawChannel(&canvas.dc, CRect(10, 10, 210, 14));
  EXPECT_GT(Brightness(canvas.Pixel(100, 8)), Brightness(canvas.Pixel(100, 15)));
  EXPECT_EQ(canvas.Pixel(100, 7), slider.GetDarkMainColor()) << "3-D frame: dark at the top";
  EXPECT_EQ(canvas.Pixel(100, 16), slider.GetLightMainColor()) << "light at the bottom";
}

// Vertical: the main part lies below the split, the gradient runs left to right.
TEST_F(LevelSliderTest, VerticalChannelSplitsAtThePosition) {
  Make(TBS_VERT);
  DibCanvas canvas(30, 240, kSliderUntouched);
  slider.SetPos(25);
  slider.DrawChannel(&canvas.dc, CRect(10, 10, 14, 210));
  EXPECT_EQ(Parts(canvas, true, 10, 210, 12), std::string(50, 's') + std::string(150, 'm'));
  EXPECT_EQ(canvas.Pixel(6, 100), kSliderUntouched);
  EXPECT_NE(canvas.Pixel(7, 100), kSliderUntouched);
  EXPECT_NE(canvas.Pixel(16, 100), kSliderUntouched);
  EXPECT_GT(Brightness(canvas.Pixel(8, 100)), Brightness(canvas.Pixel(15, 100)));
}

// With minimum equal to maximum there is no fraction: the channel shows as
// at its minimum.
TEST_F(LevelSliderTest, EmptyRangeShowsTheMinimum) {
  Make(TBS_HORZ);
  slider.SetRange(5, 5);
  slider.SetPos(5);
  DibCanvas canvas(240, 30, kSliderUntouched);
  slider.DrawChannel(&canvas.dc, CRect(10, 10, 210, 14));
  EXPECT_EQ(Parts(canvas, false, 10, 210, 12), std::string(200, 's'));
}

TEST_F(LevelSliderTest, ThumbIsRoundedAndLightWhenSelected) {
  Make(TBS_HORZ);
  DibCanvas canvas(40, 40, kSliderUntouched);
  slider.DrawThumb(&canvas.dc, CRect(10, 5, 20, 30), false);
  EXPECT_EQ(canvas.Pixel(15, 17), kMain);
  EXPECT_EQ(canvas.Pixel(11, 17), slider.GetDarkMainColor()) << "outline, one pixel in";
  EXPECT_EQ(canvas.Pixel(10, 17), kSliderUntouched);
  EXPECT_EQ(canvas.Pixel(19, 17), kSliderUntouched) << "right edge moved in by one";
  canvas.Fill(kSliderUntouched);
  slider.DrawThumb(&canvas.dc, CRect(10, 5, 20, 30), true);
  EXPECT_EQ(canvas.Pixel(15, 17), slider.GetLightMainColor());
  EXPECT_EQ(GetCurrentObject(canvas.dc.m_hDC, OBJ_BRUSH), GetStockObject(WHITE_BRUSH))
      << "the context is restored";
}

TEST_F(LevelSliderTest, AnswersToEachDrawingStage) {
  Make(TBS_HORZ);
  DibCanvas canvas(240, 60);
  const LRESULT kUnset = 0x7777;
  struct Case {
    DWORD stage;
    DWORD_PTR item;
    LRESULT result;
  } cases[] = {
      {CDDS_PREPAINT, 0, 0x30},
      {CDDS_ITEMPREPAINT, TBCD_THUMB, 4},
      {CDDS_ITEMPREPAINT, TBCD_CHANNEL, 0x14},
      {CDDS_ITEMPREPAINT, TBCD_TICS, 0},
      {CDDS_ITEMPOSTPAINT, TBCD_CHANNEL, 4},
      {CDDS_ITEMPOSTPAINT, TBCD_THUMB, 0},
      {CDDS_ITEMPOSTPAINT, TBCD_TICS, 0},
      {CDDS_POSTPAINT, 0, 4},
      {CDDS_PREERASE, 0, 0},
      {CDDS_POSTERASE, 0, 0},
      {CDDS_ITEMPREERASE, TBCD_CHANNEL, 0},
      {CDDS_ITEMPOSTERASE, TBCD_CHANNEL, 0},
      {CDDS_SUBITEM | CDDS_ITEMPREPAINT, 0, kUnset},
  };
  for (const Case& c : cases) {
    NMCUSTOMDRAW draw{};
    draw.hdr = {slider.m_hWnd, 300, static_cast<UINT>(NM_CUSTOMDRAW)};
    draw.dwDrawStage = c.stage;
    draw.hdc = canvas.dc.m_hDC;
    draw.dwItemSpec = c.item;
    draw.rc = c.item == TBCD_THUMB ? RECT{50, 5, 60, 40} : RECT{10, 20, 210, 24};
    LRESULT result = kUnset;
    slider.OnReflectedCustomDraw(&draw.hdr, &result);
    EXPECT_EQ(result, c.result) << std::hex << c.stage << " " << c.item;
  }
}

// The real control asks through custom drawing: our channel and thumb, its
// own tick marks.
TEST_F(LevelSliderTest, RealPaintDrawsChannelThumbAndStandardTicks) {
  Make(TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM);
  slider.SetTicFreq(10);
  slider.SetPos(100);
  DibCanvas canvas(220, 40, kSliderUntouched);
  slider.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  CRect channel;
  slider.GetChannelRect(&channel);
  CRect thumb;
  slider.GetThumbRect(&thumb);
  ASSERT_FALSE(channel.IsRectEmpty());
  const int middle = (channel.top + channel.bottom) / 2;
  // Left of the thumb the level shows in the main colour.
  int reddish = 0;
  for (int x = channel.left + 2; x < thumb.left - 1; ++x)
    reddish += Reddish(canvas.Pixel(x, middle));
  EXPECT_GT(reddish, (thumb.left - 1 - channel.left - 2) * 9 / 10);
  // Our thumb; light when the control reports any item state for it.
  const COLORREF thumbFill = canvas.Pixel(thumb.CenterPoint().x, thumb.CenterPoint().y);
  EXPECT_TRUE(thumbFill == kMain || thumbFill == slider.GetLightMainColor()) << std::hex << thumbFill;
  // Tick marks below the thumb, in the standard control's colour on its
  // background.
  const COLORREF background = canvas.Pixel(0, 0);
  EXPECT_NE(background, kSliderUntouched) << "the control erased its background";
  int ticks = 0;
  for (int y = thumb.bottom; y < 40; ++y)
    for (int x = 0; x < 220; ++x) {
      const COLORREF c = canvas.Pixel(x, y);
      ticks += c != background && !Reddish(c) && !Bluish(c);
    }
  EXPECT_GT(ticks, 10);
}

}  // namespace
