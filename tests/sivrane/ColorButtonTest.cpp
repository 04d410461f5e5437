// Colour buttons and the free icon button: their colours, what DrawItem
// paints on a memory canvas in each state, and hot tracking by messages.
#include <framework/framework.h>
#include <gtest/gtest.h>

#include "support/DibCanvas.h"
#include "sivrane/sivrane.h"
#include "support/UiTestHelpers.h"

namespace {

class CHostWnd : public CWnd {
public:
  bool Make(int x = 0, int y = 0) {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    L"Button host", WS_POPUP | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr) != FALSE;
  }
};

class TestColorButton : public CColorButton {
public:
  void SetHot(bool hot) { m_bHot = hot; }
};

const COLORREF kUntouched = RGB(255, 0, 255);
const CRect kItem(0, 0, 100, 40);

// A square icon of one colour.
HICON SolidIcon(COLORREF colour, int size = 32) {
  DibCanvas image(size, size, colour);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HDC maskDc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  PatBlt(maskDc, 0, 0, size, size, BLACKNESS);  // all opaque
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  ICONINFO info{TRUE, 0, 0, mask, image.Bitmap()};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  return icon;
}

int Count(const DibCanvas& canvas, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      n += canvas.Pixel(x, y) == colour;
  return n;
}

class ColorButtonTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make(400, 300));
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 50), &host, 200));
  }
  void TearDown() override {
    host.DestroyWindow();
    uitest::PumpPending();
  }
  void Draw(DibCanvas& canvas, UINT state) {
    canvas.Fill(kUntouched);
    DRAWITEMSTRUCT item{ODT_BUTTON, 200, 0, ODA_DRAWENTIRE, state, button.m_hWnd, canvas.dc.m_hDC, kItem, 0};
    button.DrawItem(&item);
  }

  CHostWnd host;
  TestColorButton button;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
};

TEST_F(ColorButtonTest, StartsWithSystemColoursAndBecomesOwnerDrawn) {
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, DWORD{BS_OWNERDRAW});
  EXPECT_EQ(button.GetFgColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(button.GetBgColor(), face);
  EXPECT_EQ(button.GetDisabledFgColor(), RGB(128, 128, 128));
  EXPECT_EQ(button.GetDisabledBgColor(), face);
  EXPECT_EQ(button.GetHotFgColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(button.GetHotBgColor(), face);
  EXPECT_EQ(button.GetRolloverDelay(), 10u);
  const COLORREF table[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0x808080, 0xC0C0C0,
                            GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_GRAYTEXT), face, GetSysColor(COLOR_WINDOW)};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(button.RgbColor(static_cast<CColorControl::Color_e>(i)), table[i]) << i;
}

TEST_F(ColorButtonTest, SetColorsFromValuesAndTable) {
  button.SetColors(CColorControl::Red, CColorControl::Yellow);
  EXPECT_EQ(button.GetFgColor(), RGB(255, 0, 0));
  EXPECT_EQ(button.GetBgColor(), RGB(255, 255, 0));
  EXPECT_EQ(button.GetHotFgColor(), RGB(255, 0, 0));
  EXPECT_EQ(button.GetHotBgColor(), RGB(255, 255, 0));
  button.SetColors(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12));
  EXPECT_EQ(button.GetFgColor(), RGB(1, 2, 3));
  EXPECT_EQ(button.GetHotBgColor(), RGB(10, 11, 12));
  button.SetColors(CColorControl::Black, CColorControl::White, CColorControl::Blue, CColorControl::Green);
  EXPECT_EQ(button.GetHotFgColor(), RGB(0, 0, 255));
  EXPECT_EQ(button.GetHotBgColor(), RGB(0, 255, 0));
  button.SetBgColor(CColorControl::LightGrey);
  EXPECT_EQ(button.GetBgColor(), RGB(192, 192, 192));

  button.ResetColors();
  EXPECT_EQ(button.GetFgColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(button.GetHotBgColor(), face);
  EXPECT_EQ(button.GetDisabledFgColor(), RGB(128, 128, 128));
  EXPECT_EQ(button.GetDisabledBgColor(), face);
}

// The focus frame keeps its green pen until a different hot foreground is set.
TEST_F(ColorButtonTest, SameHotForegroundKeepsThePen) {
  auto penColour = [&] {
    LOGPEN pen{};
    button.GetHotFgPen()->GetLogPen(&pen);
    return pen.lopnColor;
  };
  CPen* green = button.GetHotFgPen();
  EXPECT_EQ(penColour(), RGB(0, 255, 0));
  button.SetHotFgColor(button.GetHotFgColor());
  EXPECT_EQ(button.GetHotFgPen(), green);
  EXPECT_EQ(penColour(), RGB(0, 255, 0));
  button.SetHotFgColor(RGB(0, 0, 200));
  EXPECT_EQ(penColour(), RGB(0, 0, 200));
  LOGBRUSH brush{};
  button.GetHotFgBrush()->GetLogBrush(&brush);
  EXPECT_EQ(brush.lbColor, RGB(0, 0, 200));
  CBrush* hotBg = button.GetHotBgBrush();
  button.SetHotBgColor(button.GetHotBgColor());
  EXPECT_EQ(button.GetHotBgBrush(), hotBg);
}

TEST_F(ColorButtonTest, FaceIsFilledOnlyWithFrameOrOwnColour) {
  struct Case {
    bool frame;
    COLORREF background;
    bool filled;
  } cases[] = {
      {false, GetSysColor(COLOR_BTNFACE), false},
      {true, GetSysColor(COLOR_BTNFACE), true},
      {false, RGB(200, 0, 0), true},
      {true, RGB(200, 0, 0), true},
  };
  DibCanvas canvas(100, 40);
  for (const Case& c : cases) {
    button.DrawFrame(c.frame);
    button.SetBgColor(c.background);
    Draw(canvas, 0);
    EXPECT_EQ(canvas.Pixel(50, 20), c.filled ? c.background : kUntouched) << c.frame;
    if (!c.frame) {
      EXPECT_EQ(canvas.Pixel(0, 0), kUntouched) << "no frame drawn";
    }
  }
}

TEST_F(ColorButtonTest, StatesChooseTheirColours) {
  DibCanvas canvas(100, 40);
  button.SetWindowText(L"WWW");
  button.SetColors(RGB(10, 20, 30), RGB(200, 200, 0), RGB(250, 0, 0), RGB(0, 0, 250));
  button.SetDisabledColors(RGB(0, 120, 0), RGB(90, 90, 90));

  Draw(canvas, 0);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(200, 200, 0));
  EXPECT_GT(Count(canvas, RGB(10, 20, 30)), 10) << "text in the foreground";

  button.SetHot(true);
  Draw(canvas, 0);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(0, 0, 250));
  EXPECT_GT(Count(canvas, RGB(250, 0, 0)), 10) << "text in the hot foreground";

  // Disabled beats hot; the text is embossed: a highlight under the text.
  Draw(canvas, ODS_DISABLED);
  EXPECT_EQ(canvas.Pixel(5, 5), RGB(90, 90, 90));
  EXPECT_GT(Count(canvas, RGB(0, 120, 0)), 10);
  EXPECT_GT(Count(canvas, GetSysColor(COLOR_3DHILIGHT)), 10);
  EXPECT_EQ(Count(canvas, RGB(250, 0, 0)), 0);

  button.ResetColors();
  button.SetHot(false);
  Draw(canvas, ODS_DISABLED);
  EXPECT_EQ(canvas.Pixel(5, 5), face);
  EXPECT_GT(Count(canvas, RGB(128, 128, 128)), 10) << "dark grey text";
}

TEST_F(ColorButtonTest, FocusFrameWhileHot) {
  DibCanvas canvas(100, 40);
  button.DrawFocusFrame(true);
  Draw(canvas, 0);
  EXPECT_NE(canvas.Pixel(0, 0), RGB(0, 255, 0));
  button.SetHot(true);
  Draw(canvas, 0);
  EXPECT_EQ(canvas.Pixel(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(canvas.Pixel(99, 39), RGB(0, 255, 0));
  button.DrawFocusFrame(false);
  Draw(canvas, 0);
  EXPECT_NE(canvas.Pixel(0, 0), RGB(0, 255, 0));
}

TEST_F(ColorButtonTest, DisabledIconReplacesTheIcon) {
  HICON blue = SolidIcon(RGB(0, 0, 255));
  HICON yellow = SolidIcon(RGB(255, 255, 0));
  button.SetIcons(blue, yellow, 16);
  EXPECT_EQ(button.GetIcon(), blue);
  DibCanvas canvas(100, 40);
  Draw(canvas, 0);
  // Centred in the face: the 16-pixel icon covers 42..57 x 12..27.
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(42, 12), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(57, 27), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(40, 20), face);
  Draw(canvas, ODS_DISABLED);
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(255, 255, 0));

  button.SetIcons(blue, nullptr, 16);
  Draw(canvas, ODS_DISABLED);
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(0, 0, 255)) << "no disabled icon: the icon stays";
  button.SetIcons(nullptr, nullptr, 32);
  DestroyIcon(blue);
  DestroyIcon(yellow);
}

// Hot from the first mouse movement until a timer tick finds the cursor
// outside the button.
TEST_F(ColorButtonTest, HotUntilTheCursorIsOutside) {
  POINT cursor{};
  ASSERT_TRUE(GetCursorPos(&cursor));
  // The cursor lies outside: the first tick ends the hot state.
  host.SetWindowPos(nullptr, cursor.x + 50, cursor.y + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(button.IsHot());
  EXPECT_TRUE(uitest::PumpUntil([&] { return !button.IsHot(); }, 2000));

  // Under the cursor the timer keeps it hot.
  host.SetWindowPos(nullptr, cursor.x - 20, cursor.y - 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  uitest::PumpFor(100);
  EXPECT_TRUE(button.IsHot());
  host.SetWindowPos(nullptr, cursor.x + 50, cursor.y + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(uitest::PumpUntil([&] { return !button.IsHot(); }, 2000));
}

// The real way: the button asks its parent, which hands the request back to
// the button's DrawItem.
TEST_F(ColorButtonTest, OwnerDrawRequestsReachDrawItem) {
  button.SetBgColor(RGB(200, 0, 0));
  DibCanvas canvas(100, 40, kUntouched);
  button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT);
  EXPECT_EQ(canvas.Pixel(50, 20), RGB(200, 0, 0));
}

TEST(FreeIconButtonTest, ShowsTheLibraryIconAtTheTopLeft) {
  CHostWnd host;
  ASSERT_TRUE(host.Make());
  CFreeIconButton button;
  ASSERT_NE(button.GetButtonIcon(), nullptr);
  ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 50), &host, 201));
  EXPECT_EQ(button.GetStyle() & 0x808B, 0x808Bu);

  DibCanvas canvas(40, 40, kUntouched);
  DRAWITEMSTRUCT item{ODT_BUTTON, 201, 0, ODA_DRAWENTIRE, 0, button.m_hWnd, canvas.dc.m_hDC, {0, 0, 40, 40}, 0};
  button.DrawItem(&item);
  // The library's icon 124, drawn by the system at 32 x 32 on the same paper.
  DibCanvas expected(40, 40, kUntouched);
  HICON icon = ::LoadIconW(GetModuleHandleW(L"sivrane.dll"), MAKEINTRESOURCEW(124));
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(DrawIconEx(expected.dc.m_hDC, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(canvas.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
  EXPECT_NE(canvas.CountOther(0, 0, 32, 32, kUntouched), 0) << "the icon is drawn";
  EXPECT_EQ(canvas.CountOther(32, 0, 40, 40, kUntouched), 0) << "32 pixels wide";
  host.DestroyWindow();
  uitest::PumpPending();
}

}  // namespace
