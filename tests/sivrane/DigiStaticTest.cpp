// The digit static control: what it draws for its text and style on a
// memory canvas, its colour schemes and styles, and its window region.
#include <framework/framework.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/DibCanvas.h"
#include "sivrane/sivrane.h"
#include "support/UiTestHelpers.h"

using namespace DigiStatic;

namespace {

// Parent window of the control under test. It is created visible because a child of a hidden
// window gets no paint messages, and the last test depends on one.
class CDigiHostWnd : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    L"Digit host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr) != FALSE;
  }
};

class TestDigiStatic : public CDigiStatic {
public:
  using CDigiStatic::PaintTo;
  INT_PTR CharCount() const { return m_chars.GetSize(); }
  bool RebuildPending() const { return m_bRebuild; }
};

const COLORREF kOn = RGB(0, 255, 0);
const COLORREF kOff = RGB(0, 0x50, 0);
const COLORREF kBack = RGB(0, 0x1E, 0x50);
const COLORREF kDigiUntouched = RGB(255, 0, 255);

// Points inside each seven-segment segment of a 49 x 83 cell at scale 1.
const POINT kSegmentCentre7[7] = {{24, 7}, {7, 24}, {40, 24}, {24, 41}, {7, 58}, {40, 58}, {24, 75}};

// Both windows are gone before the member objects are destroyed: TearDown destroys the host
// window, and Windows destroys the child control along with it.
class DigiStaticTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make());
    // The control is exactly one 49 x 83 cell, so canvas and segment coordinates agree. The
    // caption 42 isn't shown as digits by itself; the first test sees nothing but background.
    ASSERT_TRUE(digits.Create(L"42", WS_CHILD | WS_VISIBLE, CRect(0, 0, 49, 83), &host, 1000));
    // Plain pens, so that every pixel of a segment has its exact colour.
    ASSERT_EQ(digits.ModifyDigiStyle(kStyleSoftEdges, 0), 1);
  }
  void TearDown() override {
    host.DestroyWindow();
    uitest::PumpPending();
  }
  // The marker colour shows afterwards which pixels the control left alone. The clip region is
  // reset because one left in the DC by an earlier paint would limit the next.
  void Paint(DibCanvas& canvas) {
    canvas.Fill(kDigiUntouched);
    SelectClipRgn(canvas.dc.m_hDC, nullptr);
    digits.PaintTo(canvas.dc);
  }
  void Resize(int width, int height) { digits.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER); }

  CDigiHostWnd host;
  TestDigiStatic digits;
};

TEST_F(DigiStaticTest, WithoutTextOnlyTheBackgroundShows) {
  DibCanvas canvas(49, 83);
  Paint(canvas);
  EXPECT_EQ(canvas.CountOther(0, 0, 49, 83, kBack), 0);
}

TEST_F(DigiStaticTest, LitUnlitAndHiddenSegments) {
  DibCanvas canvas(49, 83);
  digits.SetText(L"1");  // upper and lower right lit
  Paint(canvas);
  const bool lit[7] = {false, false, true, false, false, true, false};
  for (int s = 0; s < 7; ++s)
    EXPECT_EQ(canvas.Pixel(kSegmentCentre7[s].x, kSegmentCentre7[s].y), lit[s] ? kOn : kOff) << s;
  EXPECT_EQ(canvas.Pixel(24, 25), kBack) << "between the segments";

  ASSERT_EQ(digits.ModifyDigiStyle(0, kStyleHideOff), 1);
  Paint(canvas);
  for (int s = 0; s < 7; ++s)
    EXPECT_EQ(canvas.Pixel(kSegmentCentre7[s].x, kSegmentCentre7[s].y), lit[s] ? kOn : kBack) << s;
  // Guards the count below: a canvas with nothing drawn on it would have no unlit pixels either.
  EXPECT_EQ(canvas.CountOther(0, 0, 49, 83, kBack) > 0, true);
  int offPixels = 0;
  for (int y = 0; y < 83; ++y)
    for (int x = 0; x < 49; ++x)
      offPixels += canvas.Pixel(x, y) == kOff;
  EXPECT_EQ(offPixels, 0);
}

// Without kStyleAlways14 an 8 takes seven segments, and (24, 25) is background there. Here the
// same point belongs to an unlit centre vertical, so it tells the two layouts apart.
TEST_F(DigiStaticTest, FourteenSegmentEightAndLetters) {
  DibCanvas canvas(49, 83);
  ASSERT_EQ(digits.ModifyDigiStyle(0, kStyleAlways14), 1);
  digits.SetText(L"8");
  Paint(canvas);
  // 0x3FC0: outer verticals, top and bottom bars and both middle halves lit;
  // centre verticals and diagonals unlit.
  EXPECT_EQ(canvas.Pixel(7, 24), kOn);    // upper-left outer vertical
  EXPECT_EQ(canvas.Pixel(41, 58), kOn);   // lower-right outer vertical
  EXPECT_EQ(canvas.Pixel(24, 7), kOn);    // top bar
  EXPECT_EQ(canvas.Pixel(24, 75), kOn);   // bottom bar
  EXPECT_EQ(canvas.Pixel(14, 41), kOn);   // left half of the middle bar
  EXPECT_EQ(canvas.Pixel(34, 41), kOn);   // right half
  EXPECT_EQ(canvas.Pixel(24, 25), kOff);  // upper centre vertical
  EXPECT_EQ(canvas.Pixel(15, 28), kOff);  // upper-left diagonal
}

// The window allows a scale of 98 / 49 = 2 across but 83 / 83 = 1 down. With the proportional
// style both axes take the smaller one and the 49 spare pixels are split, 24.5 on each side;
// without it each axis takes its own.
TEST_F(DigiStaticTest, ProportionalStyleCentresOneScale) {
  Resize(98, 83);
  DibCanvas canvas(98, 83);
  digits.SetText(L"-");
  Paint(canvas);
  // One scale (1): the middle bar runs from 24.5 + 6 to 24.5 + 42.
  EXPECT_EQ(canvas.Pixel(20, 41), kBack);
  EXPECT_EQ(canvas.Pixel(49, 41), kOn);
  EXPECT_EQ(canvas.Pixel(70, 41), kBack);

  ASSERT_EQ(digits.ModifyDigiStyle(kStyleProportional, 0), 1);
  Paint(canvas);
  // x scaled by 2 from the left edge: the bar runs from 12 to 84.
  EXPECT_EQ(canvas.Pixel(20, 41), kOn);
  EXPECT_EQ(canvas.Pixel(80, 41), kOn);
  EXPECT_EQ(canvas.Pixel(90, 41), kBack);
}

TEST_F(DigiStaticTest, SoftEdgesMixThePenWithTheBackground) {
  DibCanvas canvas(49, 83);
  digits.SetText(L"8");
  // Three quarters pen and one quarter background, truncated: green 191.25 + 7.5 = 198.75 becomes
  // 198, and blue is 20. Pixels are compared for equality, so the truncation matters.
  const COLORREF softOn = RGB(0, static_cast<int>(0.75 * 255 + 0.25 * 0x1E), static_cast<int>(0.25 * 0x50));
  auto count = [&](COLORREF colour) {
    int n = 0;
    for (int y = 0; y < 83; ++y)
      for (int x = 0; x < 49; ++x)
        n += canvas.Pixel(x, y) == colour;
    return n;
  };
  Paint(canvas);
  EXPECT_EQ(count(softOn), 0);
  ASSERT_EQ(digits.ModifyDigiStyle(0, kStyleSoftEdges), 1);
  Paint(canvas);
  EXPECT_GT(count(softOn), 50) << "the outlines of the lit segments";
  EXPECT_EQ(canvas.Pixel(24, 41), kOn) << "the fill keeps the plain colour";
}

// The 10 x 12 rectangle is placed in the control's lower left corner whatever its own coordinates
// say: columns 0 to 9, rows 83 - 12 = 71 to 82. The points (10, 82) and (5, 70) lie directly
// outside it.
TEST_F(DigiStaticTest, ButtonCornerStaysFree) {
  DibCanvas canvas(49, 83);
  digits.SetText(L"8");
  const CRect button(100, 100, 110, 112);  // only its size counts
  digits.SetButtonRect(&button);
  EXPECT_TRUE(digits.GetDigiStyle() & kStyleButtonRect);
  Paint(canvas);
  EXPECT_EQ(canvas.CountOther(0, 71, 10, 83, kDigiUntouched), 0);
  EXPECT_EQ(canvas.Pixel(10, 82), kBack);
  EXPECT_EQ(canvas.Pixel(5, 70), kOn) << "the segment goes on right above the corner";
  EXPECT_EQ(canvas.Pixel(7, 58), kOn);

  digits.SetButtonRect(nullptr);
  EXPECT_FALSE(digits.GetDigiStyle() & kStyleButtonRect);
  Paint(canvas);
  EXPECT_EQ(canvas.Pixel(0, 82), kBack);
}

TEST_F(DigiStaticTest, TransparentModeShapesTheWindow) {
  DibCanvas canvas(49, 83);
  digits.SetText(L"1");
  digits.SetTransparent(true);
  EXPECT_TRUE(digits.GetExStyle() & WS_EX_TRANSPARENT);
  Paint(canvas);
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR while the window has no region, which is how the check after the text change sees that
  // it was removed.
  CRgn region;
  region.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(digits.m_hWnd, region), ERROR);
  EXPECT_TRUE(region.PtInRegion(40, 24)) << "lit segment";
  EXPECT_TRUE(region.PtInRegion(24, 41)) << "unlit segments are drawn, so they belong to it";
  EXPECT_FALSE(region.PtInRegion(24, 25)) << "background";

  digits.SetText(L"2");  // a change takes the region away until the next paint
  EXPECT_EQ(GetWindowRgn(digits.m_hWnd, region), ERROR);
  digits.SetTransparent(false);
  EXPECT_FALSE(digits.GetExStyle() & WS_EX_TRANSPARENT);
}

// SetText marks the characters as outdated and the paint rebuilds them. A lone question mark
// stands for the window's caption, so the result is 42 with two characters.
TEST_F(DigiStaticTest, TextsAreRebuiltAtPaintInUpperCase) {
  DibCanvas canvas(49, 83);
  digits.SetText(L"?");
  EXPECT_TRUE(digits.RebuildPending());
  Paint(canvas);
  EXPECT_FALSE(digits.RebuildPending());
  EXPECT_EQ(digits.GetText(), CString(L"42")) << "the window text";
  EXPECT_EQ(digits.CharCount(), 2);

  digits.SetText(L"t25");
  Paint(canvas);
  EXPECT_EQ(digits.GetText(), CString(L"T25"));
  EXPECT_EQ(digits.CharCount(), 3);

  digits.Format(L"%d:%02d", 12, 5);
  EXPECT_EQ(digits.GetText(), CString(L"12:05"));
  digits.SetText(L"12:05");
  EXPECT_TRUE(digits.RebuildPending()) << "still pending from Format";
  // This paint clears the flag that Format had set; without it the next check couldn't tell a
  // repeated text from a change still pending.
  Paint(canvas);
  digits.SetText(L"12:05");
  EXPECT_FALSE(digits.RebuildPending()) << "the same text again changes nothing";
}

// Rounded segment ends: the outlines run through fitted curves and still
// light the segments' middles.
TEST_F(DigiStaticTest, SmoothStyleDrawsRoundedSegments) {
  // The cell doubled in both directions, so the segment centres are found by doubling their
  // coordinates and no centring offset comes in.
  Resize(98, 166);
  DibCanvas canvas(98, 166);
  ASSERT_EQ(digits.ModifyDigiStyle(0, kStyleSmooth), 1);
  digits.SetText(L"8");
  Paint(canvas);
  for (int s = 0; s < 7; ++s)
    EXPECT_EQ(canvas.Pixel(2 * kSegmentCentre7[s].x, 2 * kSegmentCentre7[s].y), kOn) << s;
  EXPECT_EQ(canvas.Pixel(2 * 24, 2 * 25), kBack);
  // The outlines differ from the plain ones at the segment ends.
  std::vector<COLORREF> smooth;
  for (int y = 0; y < 166; ++y)
    for (int x = 0; x < 98; ++x)
      smooth.push_back(canvas.Pixel(x, y));
  ASSERT_EQ(digits.ModifyDigiStyle(kStyleSmooth, 0), 1);
  Paint(canvas);
  int differing = 0;
  for (int y = 0; y < 166; ++y)
    for (int x = 0; x < 98; ++x)
      differing += canvas.Pixel(x, y) != smooth[static_cast<size_t>(y * 98 + x)];
  EXPECT_GT(differing, 100);
  ASSERT_EQ(digits.ModifyDigiStyle(0, kStyleSmooth), 1);
  ASSERT_EQ(digits.ModifyDigiStyle(0, kStyleAlways14), 1);
  digits.SetText(L"X");
  Paint(canvas);
  EXPECT_EQ(canvas.Pixel(2 * 15, 2 * 24), kOn) << "upper-left diagonal";
  EXPECT_EQ(canvas.Pixel(2 * 24, 2 * 25), kOff) << "upper centre vertical, unlit";
}

TEST_F(DigiStaticTest, FormatTakesPatternsFromResources) {
  digits.Format(201u);  // a text of this library, the same in every language
  EXPECT_EQ(digits.GetText(), CString(L"Standard"));
  // 2.25 has an exact binary value, so this is a true tie. The expected text has it rounded up;
  // rounding to even would give 2.2.
  digits.Format(L"%.1f", 2.25);
  EXPECT_EQ(digits.GetText(), CString(L"2.3"));
}

// The first argument names flags to remove, the second flags to add. A flag in both makes the call
// return 0 and change nothing. The final check can expect an exact set because SetUp leaves
// kStyleProportional as the one flag.
TEST_F(DigiStaticTest, StyleChangesNeedDisjointSets) {
  const DWORD before = digits.GetDigiStyle();
  EXPECT_EQ(digits.ModifyDigiStyle(kStyleSmooth | kStyleHideOff, kStyleHideOff), 0);
  EXPECT_EQ(digits.GetDigiStyle(), before);
  EXPECT_EQ(digits.ModifyDigiStyle(kStyleProportional, kStyleAlways14 | kStyleSmooth), 1);
  EXPECT_EQ(digits.GetDigiStyle(), DWORD{kStyleAlways14 | kStyleSmooth});
}

// COLORREF keeps red in the low byte, so 0x00B4FF is red 255 and green 180. In scheme 0 the off
// colour lies halfway between 0x005000 and the background: green (0x50 + 0x1E) / 2 = 0x37, blue
// 0x50 / 2 = 0x28. Number 17 gets the same colours as scheme 0.
TEST_F(DigiStaticTest, ColourSchemesDimTheOffColourTowardsTheBackground) {
  struct Case {
    int scheme;
    COLORREF on, off, back;
  } cases[] = {
      {0, 0x00FF00, 0x283700, 0x501E00}, {1, 0x00FFFF, 0x322F2D, 0x501E00},
      {2, 0x00B4FF, 0x322F2D, 0x501E00}, {3, 0x0000FF, 0x051928, 0x0A3200},
      {4, 0xFFFF00, 0x682300, 0x501E00}, {5, 0x404040, 0xC5CEC5, 0xCDD7CD},
      {17, 0x00FF00, 0x283700, 0x501E00},
  };
  for (const Case& c : cases) {
    digits.SetColorScheme(static_cast<CDigiStatic::ColorScheme>(c.scheme));
    EXPECT_EQ(digits.GetOnColor(), c.on) << c.scheme;
    EXPECT_EQ(digits.GetOffColor(), c.off) << c.scheme;
    EXPECT_EQ(digits.GetBkColor(), c.back) << c.scheme;
  }
  EXPECT_EQ(digits.SetBkColor(RGB(1, 2, 3)), 0x501E00u);
  EXPECT_EQ(digits.SetBkColor(RGB(4, 5, 6)), RGB(1, 2, 3));
  // The off colour comes first and the on colour second, and the off colour is kept as given,
  // without dimming.
  digits.SetColor(RGB(9, 9, 9), RGB(200, 0, 0));
  EXPECT_EQ(digits.GetOffColor(), RGB(9, 9, 9));
  EXPECT_EQ(digits.GetOnColor(), RGB(200, 0, 0));
}

// The real paint message draws through the same path, without erasing.
TEST_F(DigiStaticTest, PaintMessagesDrawWithoutErasing) {
  // The second text differs from the first, so it marks the characters as outdated again.
  // UpdateWindow sends WM_PAINT at once if part of the window is invalid, and the cleared flag
  // proves that the message reached the drawing code.
  digits.SetText(L"88");
  digits.SetDrawImmediately(true);
  digits.SetText(L"87");
  digits.UpdateWindow();
  EXPECT_FALSE(digits.RebuildPending());
  HDC dc = GetDC(digits.m_hWnd);
  EXPECT_EQ(SendMessageW(digits.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
  ReleaseDC(digits.m_hWnd, dc);
}

}  // namespace
