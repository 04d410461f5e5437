// The image window as a real child window: its class and name, the test
// pattern, the marker with its pen chosen from the pixels under it, the
// crosshair, the selection, the mouse hooks and a picture of it all.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>

#include <memory>
#include <vector>

#include "BelqoraTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNoData = RGB(160, 160, 164);  // Standard's index 32

// A window that records what its hooks are told.
class CRecordingDibWindow : public CDibWindow {
public:
  void OnMouseMove(UINT flags, int x, int y) override { moves.push_back({flags, x, y}); }
  void OnRightDown(UINT, CPoint point) override { rightDowns.push_back(point); }
  struct Move {
    UINT flags;
    int x;
    int y;
  };
  std::vector<Move> moves;
  std::vector<CPoint> rightDowns;
};

class DibWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    parent.CreateEx(0, AfxRegisterWndClass(0), L"Image host", WS_POPUP | WS_VISIBLE, 0, 0, 260, 160, nullptr,
                    nullptr);
    window = std::make_unique<CRecordingDibWindow>();
    ASSERT_TRUE(window->Create(&parent, CRect(10, 10, 210, 110), WS_CHILD | WS_VISIBLE, 7));
    Repaint();
  }
  void TearDown() override {
    window.reset();
    parent.DestroyWindow();
    uitest::PumpPending();
  }

  void Repaint() {
    window->Invalidate(FALSE);
    window->UpdateWindow();
  }

  // The client area as the window paints it.
  std::unique_ptr<DibCanvas> Picture() {
    auto canvas = std::make_unique<DibCanvas>(200, 100, RGB(1, 2, 3));
    window->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->dc.GetSafeHdc()), PRF_CLIENT);
    GdiFlush();
    return canvas;
  }

  void FillAll(BYTE index) {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        window->Pixel(x, y) = index;
  }

  belqoratest::CSeasInTempFolder seas;
  CWnd parent;
  std::unique_ptr<CRecordingDibWindow> window;
};

}  // namespace

TEST_F(DibWindowTest, TheWindowHasItsNameClassAndImageSize) {
  wchar_t name[32] = {};
  ::GetWindowTextW(window->GetSafeHwnd(), name, 32);
  EXPECT_STREQ(name, L"DibWindow");
  const auto style = static_cast<UINT>(::GetClassLongPtrW(window->GetSafeHwnd(), GCL_STYLE));
  EXPECT_EQ(style & (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS), static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
  EXPECT_EQ(window->ImageSize(), CSize(200, 100));
  EXPECT_EQ(window->WindowRect(), CRect(10, 10, 210, 110));
  EXPECT_EQ(window->LastClientRect(), CRect(0, 0, 200, 100));
  window->Resize(CSize(120, 60), false);
  EXPECT_EQ(window->WindowRect(), CRect(10, 10, 130, 70)) << "kept at the image size";
}

TEST_F(DibWindowTest, EachPixelShowsItsColourAndNoDataIsGrey) {
  window->FillTestPattern(0, 2, 1);
  window->Pixel(0, 99) = 32;
  const auto canvas = Picture();
  EXPECT_EQ(canvas->Pixel(0, 0), kNoData) << "buffer row 99 is the top row";
  EXPECT_EQ(canvas->Pixel(0, 50), RGB(30, 0, 80));
  EXPECT_EQ(canvas->Pixel(31, 50), RGB(255, 150, 130));
}

TEST_F(DibWindowTest, TheTestPatternKinds) {
  struct Case {
    int offset;
    int kind;
    int divisor;
    int x;
    int row;  // buffer row, 0 at the bottom
    int expected;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, 200 % 32},        // columns from the right edge
      {0, 0, 1, 199, 0, 1},
      {0, 1, 1, 5, 99, 0},              // rows counted from the top
      {3, 1, 2, 5, 90, (9 + 3) / 2},
      {0, 2, 1, 33, 7, 1},              // columns from the left
      {5, 2, 4, 30, 7, (5 + 30) / 4},
      {0, 3, 1, 9, 40, 8},              // rows from the bottom
      {0, 2, 0, 33, 7, 1},              // divisor 0 counts as 1
      {-40, 2, 1, 0, 0, 24},            // a negative quotient still gives 0-31
      {0, 7, 1, 199, 99, 31},           // the diagonal ramp
  };
  for (const Case& c : cases) {
    window->FillTestPattern(c.offset, c.kind, c.divisor);
    EXPECT_EQ(window->Pixel(c.x, c.row), c.expected) << "kind " << c.kind << " offset " << c.offset;
  }
}

TEST_F(DibWindowTest, AMarkerWhoseBoxLiesOutsideTheImageIsBlack) {
  FillAll(0);  // dark: a marker over it would be white
  window->SetMarkerPoint(CPoint(-40, -30), true);
  EXPECT_EQ(window->MarkerPenColor(window->LastClientRect()), kBlack);
  window->SetMarkerPoint(CPoint(100, 50), true);
  EXPECT_EQ(window->MarkerPenColor(window->LastClientRect()), kWhite);
}

// The buffer is bottom-up: the marker's box is read from the rows under it
// on the screen, not from the mirrored ones.
TEST_F(DibWindowTest, TheMarkersPenContrastsWithThePixelsUnderIt) {
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      window->Pixel(x, y) = static_cast<BYTE>(y < 50 ? 0 : 31);  // dark low, light high on the screen
  window->SetMarkerPoint(CPoint(100, 20), true);
  EXPECT_EQ(window->MarkerPenColor(window->LastClientRect()), kBlack) << "light pixels above";
  window->SetMarkerPoint(CPoint(100, 80), true);
  EXPECT_EQ(window->MarkerPenColor(window->LastClientRect()), kWhite) << "dark pixels below";
}

TEST_F(DibWindowTest, AtOneToOneTheMarkerHasRadius7AndAFreeCentre) {
  FillAll(32);
  window->SetMarkerPoint(CPoint(100, 50), true);
  const auto canvas = Picture();
  EXPECT_EQ(canvas->Pixel(93, 50), kBlack) << "the circle's left";
  EXPECT_EQ(canvas->Pixel(107, 50), kBlack) << "the circle's right";
  EXPECT_EQ(canvas->Pixel(100, 43), kBlack) << "the circle's top";
  EXPECT_EQ(canvas->Pixel(92, 50), kNoData);
  EXPECT_EQ(canvas->Pixel(108, 50), kNoData);
  for (int s : {-1, 1}) {
    for (int t : {-1, 1}) {
      EXPECT_EQ(canvas->Pixel(100 + 5 * s, 50 + 5 * t), kBlack) << "a spoke starts 5 from the centre";
      EXPECT_EQ(canvas->Pixel(100 + 2 * s, 50 + 2 * t), kBlack);
      EXPECT_EQ(canvas->Pixel(100 + s, 50 + t), kNoData) << "the centre stays free";
      EXPECT_EQ(canvas->Pixel(100 + 6 * s, 50 + 6 * t), kNoData);
    }
  }
  EXPECT_EQ(canvas->Pixel(100, 50), kNoData);
}

TEST_F(DibWindowTest, StretchedTheMarkerGrowsWithTheTarget) {
  FillAll(32);
  window->SetMarkerPoint(CPoint(100, 50), true);
  DibCanvas canvas(400, 200, RGB(1, 2, 3));
  window->PaintStretched(&canvas.dc, CRect(0, 0, 400, 200), false);
  GdiFlush();
  // Scale 2: radius 14, pen width 2.
  EXPECT_EQ(canvas.Pixel(186, 100), kBlack);
  EXPECT_EQ(canvas.Pixel(185, 100), kNoData);
  EXPECT_EQ(canvas.Pixel(300, 100), kNoData);
}

TEST_F(DibWindowTest, TheVerticalCrossHairLineOnlyInsideTheClientWidth) {
  FillAll(32);
  window->SetCrossHairColor(RGB(255, 0, 0), 1);
  struct Case {
    int x;
    bool drawn;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{100, true}, Case{199, true}, Case{200, false}}) {
    window->SetCrossHair(CPoint(c.x, 50), true, false);
    const auto canvas = Picture();
    int red = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x)
        red += canvas->Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_EQ(red > 0, c.drawn) << "x " << c.x;
    if (c.drawn)
      EXPECT_EQ(canvas->Pixel(c.x, 0), RGB(255, 0, 0)) << "the dashed line starts at the top";
  }
}

TEST_F(DibWindowTest, TheHorizontalCrossHairLine) {
  FillAll(32);
  window->SetCrossHairColor(RGB(0, 255, 0), 1);
  window->SetCrossHair(CPoint(30, 40), false, true);
  const auto canvas = Picture();
  EXPECT_EQ(canvas->Pixel(0, 40), RGB(0, 255, 0));
  EXPECT_EQ(canvas->Pixel(30, 20), kNoData) << "no vertical line";
}

TEST_F(DibWindowTest, TheSelectionIsOrderedAndDrawn) {
  FillAll(32);
  window->SetSelection(CRect(150, 80, 50, 20), true);
  const auto canvas = Picture();
  EXPECT_EQ(window->Selection(), CRect(50, 20, 150, 80));
  int marked = 0;
  for (int y = 20; y < 80; ++y)
    marked += canvas->Pixel(50, y) != kNoData;
  EXPECT_GT(marked, 10) << "the dotted focus rectangle's left side";
  EXPECT_EQ(canvas->Pixel(100, 50), kNoData);
}

TEST_F(DibWindowTest, MouseMessagesReachTheHooks) {
  HWND hwnd = window->GetSafeHwnd();
  ::SendMessageW(hwnd, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(12, 34));
  ASSERT_EQ(window->moves.size(), 1u);
  EXPECT_EQ(window->moves[0].flags, static_cast<UINT>(MK_SHIFT));
  EXPECT_EQ(window->moves[0].x, 12);
  EXPECT_EQ(window->moves[0].y, 34);
  ::SendMessageW(hwnd, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 6));
  ASSERT_EQ(window->rightDowns.size(), 1u);
  EXPECT_EQ(window->rightDowns[0], CPoint(5, 6));
  const auto cursor = [hwnd] { return reinterpret_cast<HCURSOR>(::GetClassLongPtrW(hwnd, GCLP_HCURSOR)); };
  EXPECT_EQ(cursor(), ::LoadCursorW(nullptr, IDC_CROSS));
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  EXPECT_EQ(cursor(), ::LoadCursorW(nullptr, IDC_SIZEALL));
  ::SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(cursor(), ::LoadCursorW(nullptr, IDC_CROSS));
  ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  ::SendMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6));
  EXPECT_EQ(cursor(), ::LoadCursorW(nullptr, IDC_CROSS));
}

TEST_F(DibWindowTest, PictureOfTheWindow) {
  window->FillTestPattern(0, 2, 6);
  window->SetCrossHair(CPoint(140, 30), true, true);
  window->SetMarkerPoint(CPoint(60, 60), true);
  window->SetSelection(CRect(20, 15, 90, 85), true);
  const auto canvas = Picture();
  EXPECT_TRUE(SaveTestPicture(canvas->Bitmap(), L"belqora-dib-window.png"));
}
