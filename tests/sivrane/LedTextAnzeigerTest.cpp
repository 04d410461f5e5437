// The LED text display: characters and widths of its texts, alignment and
// hidden segments drawn through GDI+ on a memory canvas.
#include <framework/framework.h>
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstring>
#include <new>

#include "support/DibCanvas.h"
#include "sivrane/sivrane.h"

using namespace DigiStatic;

namespace {

const COLORREF kOn = RGB(0, 255, 0);
const COLORREF kOff = RGB(0, 0x50, 0);
const COLORREF kPaper = RGB(255, 255, 255);

void Draw(CLedTextAnzeiger& led, DibCanvas& canvas, const CRect& rect) {
  canvas.Fill(kPaper);
  Gdiplus::Graphics graphics(canvas.dc.m_hDC);
  led.DrawTextW(graphics, rect);
}

// First and last column that holds the colour, or -1.
std::pair<int, int> Columns(const DibCanvas& canvas, COLORREF colour) {
  int first = -1, last = -1;
  for (int x = 0; x < canvas.Width(); ++x)
    for (int y = 0; y < canvas.Height(); ++y)
      if (canvas.Pixel(x, y) == colour) {
        if (first < 0)
          first = x;
        last = x;
        break;
      }
  return {first, last};
}

int Count(const DibCanvas& canvas, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      n += canvas.Pixel(x, y) == colour;
  return n;
}

TEST(LedTextAnzeigerTest, WidthsAddTheExtraSpacingBetweenCharacters) {
  CLedTextAnzeiger led;
  EXPECT_EQ(led.TextWidht(), 0u);
  led.SetText(L"12:30");
  EXPECT_EQ(led.GetCharCount(), 5u);
  EXPECT_EQ(led.TextWidht(), 214u);

  CLedTextAnzeiger spaced;
  spaced.SetExtraSpacing(5);
  spaced.SetText(L"12:30");
  EXPECT_EQ(spaced.TextWidht(), 214u + 4 * 5);
  spaced.SetText(L"");
  EXPECT_EQ(spaced.GetCharCount(), 0u);
  EXPECT_EQ(spaced.TextWidht(), 0u);
  spaced.SetText(L"7");
  EXPECT_EQ(spaced.TextWidht(), 49u);
}

TEST(LedTextAnzeigerTest, SameTextKeepsItsCharactersAfterAStyleChange) {
  CLedTextAnzeiger led;
  led.SetText(L"25");
  ASSERT_EQ(led.GetChar(0)->GetSegmentCount(), 7);
  led.Always14Sement(true);
  EXPECT_TRUE(led.GetStyle() & kStyleAlways14);
  led.SetText(L"25");
  EXPECT_EQ(led.GetChar(0)->GetSegmentCount(), 7) << "not rebuilt";
  led.SetText(L"26");
  EXPECT_EQ(led.GetChar(0)->GetSegmentCount(), 14);
  EXPECT_EQ(led.GetChar(1)->GetMask(), 0x2FC0);
  led.Always14Sement(false);
  EXPECT_FALSE(led.GetStyle() & kStyleAlways14);
}

TEST(LedTextAnzeigerTest, LongTextsGrowTheCharacterArray) {
  CLedTextAnzeiger led;
  const CString longText(L"0123456789ABCDEFGHIJ-KLMNOPQRSTUVWXYZ");  // longer than 20
  led.SetText(longText);
  ASSERT_EQ(led.GetCharCount(), static_cast<unsigned>(longText.GetLength()));
  EXPECT_EQ(led.TextWidht(), 49u * longText.GetLength());
  EXPECT_EQ(led.GetChar(36)->GetMask(), 0x240C);  // "Z"
  EXPECT_EQ(led.GetChar(37), nullptr);
  led.SetText(L"1.5");
  EXPECT_EQ(led.GetCharCount(), 3u);
  EXPECT_EQ(led.TextWidht(), 49u + 18u + 49u);
}

// A display made in memory that held other bytes before (here all 0xFF)
// still starts with room for 20 characters: a text of 20 fits without
// growing, and nothing of the old bytes decides the array's size.
TEST(LedTextAnzeigerTest, MadeOverUsedMemoryItHoldsTwentyCharacters) {
  alignas(CLedTextAnzeiger) unsigned char memory[sizeof(CLedTextAnzeiger)];
  std::memset(memory, 0xFF, sizeof memory);
  CLedTextAnzeiger* led = new (memory) CLedTextAnzeiger;
  led->SetText(L"12345678901234567890");
  EXPECT_EQ(led->GetCharCount(), 20u);
  for (unsigned i = 0; i < 20; ++i)
    EXPECT_NE(led->GetChar(i), nullptr) << i;
  led->~CLedTextAnzeiger();
}

TEST(LedTextAnzeigerTest, AlignmentPlacesTheTextInTheRectangle) {
  struct Case {
    unsigned align;
    int cellLeft;  // of the one character, scale 1 in a 200 x 83 rectangle at x 20
  } cases[] = {{64, 20}, {0, 20 + 151 / 2}, {128, 20 + 151}};
  DibCanvas canvas(240, 83);
  for (const Case& c : cases) {
    CLedTextAnzeiger led;
    led.SetTextAlign(c.align);
    led.SetText(L"8");
    Draw(led, canvas, CRect(20, 0, 220, 83));
    auto [first, last] = Columns(canvas, kOn);
    // Segments of an 8 span grid x 4 to 44.
    EXPECT_NEAR(first, c.cellLeft + 4, 1) << c.align;
    EXPECT_NEAR(last, c.cellLeft + 44, 1) << c.align;
  }
  CLedTextAnzeiger led;
  led.SetTextAlign(128);
  led.SetTextAlign(7);  // ignored
  EXPECT_TRUE(led.GetStyle() & kStyleAlignRight);
  led.SetTextAlign(64);
  EXPECT_EQ(led.GetStyle() & (kStyleAlignLeft | kStyleAlignRight), DWORD{kStyleAlignLeft});
  led.SetTextAlign(0);
  EXPECT_EQ(led.GetStyle() & (kStyleAlignLeft | kStyleAlignRight), 0u);
}

// A right-aligned text ends at the right edge of the rectangle whatever its scale.
TEST(LedTextAnzeigerTest, RightAlignedTextEndsAtTheRightEdge) {
  DibCanvas canvas(300, 60);
  CLedTextAnzeiger led;
  led.SetTextAlign(128);
  led.SetText(L"88");
  led.SetExtraSpacing(0);
  const CRect rect(0, 0, 300, 60);  // scale 60 / 83 from the height
  Draw(led, canvas, rect);
  const double s = 60.0 / 83.0;
  auto [first, last] = Columns(canvas, kOn);
  EXPECT_NEAR(last, 300 - s * 5, 1.5) << "the last cell's right edge is the rectangle's";
  EXPECT_NEAR(first, 300 - s * 98 + s * 4, 1.5);
}

TEST(LedTextAnzeigerTest, UnlitSegmentsInOffColourUnlessHidden) {
  DibCanvas canvas(49, 83);
  CLedTextAnzeiger led;
  led.SetText(L"1");
  Draw(led, canvas, CRect(0, 0, 49, 83));
  EXPECT_EQ(canvas.Pixel(40, 24), kOn);
  EXPECT_EQ(canvas.Pixel(24, 41), kOff);
  EXPECT_EQ(canvas.Pixel(24, 25), kPaper) << "no background is drawn";

  CLedTextAnzeiger hidden;
  hidden.ShowOffSegments(false);
  EXPECT_TRUE(hidden.GetStyle() & kStyleHideOff);
  hidden.SetText(L"1");
  Draw(hidden, canvas, CRect(0, 0, 49, 83));
  EXPECT_EQ(canvas.Pixel(40, 24), kOn);
  EXPECT_EQ(Count(canvas, kOff), 0);

  CLedTextAnzeiger coloured;
  coloured.SetColors(RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 0));
  coloured.SetText(L"1");
  Draw(coloured, canvas, CRect(0, 0, 49, 83));
  EXPECT_EQ(canvas.Pixel(40, 24), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(24, 41), RGB(0, 0, 255));
}

TEST(LedTextAnzeigerTest, NothingToDrawWithoutText) {
  DibCanvas canvas(49, 83);
  CLedTextAnzeiger led;
  Draw(led, canvas, CRect(0, 0, 49, 83));
  EXPECT_EQ(canvas.CountOther(0, 0, 49, 83, kPaper), 0);
}

}  // namespace
