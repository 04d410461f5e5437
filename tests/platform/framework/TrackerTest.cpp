// The tracker rectangle: its parts, its drawing, and its modal tracking
// fed by posted mouse messages; and the application's wait cursor.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// A plain window to track in.
class CTrackWnd : public CWnd {
public:
  CTrackWnd() {
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"Tracker", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
             CRect(60, 60, 460, 360), nullptr, 0);
    uitest::PumpPending();
  }
  ~CTrackWnd() override {
    DestroyWindow();
    uitest::PumpPending();
  }
};

class TrackerTest : public testing::Test {
protected:
  TrackerTest() : tracker(CRect(100, 100, 200, 150), CRectTracker::resizeOutside | CRectTracker::dottedLine) {
    tracker.m_nHandleSize = 6;
  }
  void Post(UINT message, CPoint at, WPARAM flags = 0) {
    window.PostMessage(message, flags, MAKELPARAM(at.x, at.y));
  }
  CTrackWnd window;
  CRectTracker tracker;
};

}  // namespace

TEST_F(TrackerTest, PartsAndTrueRectangle) {
  EXPECT_EQ(tracker.HitTest(CPoint(150, 125)), CRectTracker::hitMiddle);
  EXPECT_EQ(tracker.HitTest(CPoint(97, 97)), CRectTracker::hitTopLeft);
  EXPECT_EQ(tracker.HitTest(CPoint(203, 97)), CRectTracker::hitTopRight);
  EXPECT_EQ(tracker.HitTest(CPoint(203, 153)), CRectTracker::hitBottomRight);
  EXPECT_EQ(tracker.HitTest(CPoint(97, 153)), CRectTracker::hitBottomLeft);
  EXPECT_EQ(tracker.HitTest(CPoint(150, 97)), CRectTracker::hitTop);
  EXPECT_EQ(tracker.HitTest(CPoint(203, 125)), CRectTracker::hitRight);
  EXPECT_EQ(tracker.HitTest(CPoint(150, 153)), CRectTracker::hitBottom);
  EXPECT_EQ(tracker.HitTest(CPoint(97, 125)), CRectTracker::hitLeft);
  EXPECT_EQ(tracker.HitTest(CPoint(300, 300)), CRectTracker::hitNothing);
  EXPECT_EQ(tracker.HitTest(CPoint(120, 97)), CRectTracker::hitNothing);

  CRect trueRect;
  tracker.GetTrueRect(&trueRect);
  EXPECT_EQ(trueRect, CRect(94, 94, 206, 156));

  // Inside handles sit within the rectangle, which is then the true one.
  CRectTracker inside(CRect(100, 100, 200, 150), CRectTracker::resizeInside | CRectTracker::solidLine);
  inside.m_nHandleSize = 6;
  EXPECT_EQ(inside.HitTest(CPoint(102, 102)), CRectTracker::hitTopLeft);
  EXPECT_EQ(inside.HitTest(CPoint(97, 97)), CRectTracker::hitNothing);
  inside.GetTrueRect(&trueRect);
  EXPECT_EQ(trueRect, CRect(100, 100, 200, 150));

  // A rectangle drawn from right to left is put right.
  CRectTracker inverted(CRect(200, 150, 100, 100), 0);
  inverted.NormalizeRect();
  EXPECT_EQ(inverted.m_rect, CRect(100, 100, 200, 150));
}

TEST_F(TrackerTest, AStartInsideMovesTheRectangle) {
  Post(WM_MOUSEMOVE, CPoint(160, 130), MK_LBUTTON);
  Post(WM_MOUSEMOVE, CPoint(170, 135), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(170, 135));
  EXPECT_TRUE(tracker.Track(&window, CPoint(150, 125)));
  EXPECT_EQ(tracker.m_rect, CRect(120, 110, 220, 160));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(TrackerTest, AHandleMovesItsCornerOrEdge) {
  Post(WM_MOUSEMOVE, CPoint(250, 180), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(250, 180));
  EXPECT_TRUE(tracker.Track(&window, CPoint(200, 150)));
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 250, 180));

  // The top edge alone, pulled below the bottom: the result is normalised.
  Post(WM_MOUSEMOVE, CPoint(150, 220), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(150, 220));
  EXPECT_TRUE(tracker.Track(&window, CPoint(175, 97)));
  EXPECT_EQ(tracker.m_rect, CRect(100, 180, 250, 223));
  EXPECT_EQ(GetCapture(), nullptr);
}

// Escape, the right button and a lost capture cancel: the rectangle stays.
TEST_F(TrackerTest, CancellingLeavesTheRectangleAsItWas) {
  Post(WM_MOUSEMOVE, CPoint(170, 135), MK_LBUTTON);
  window.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  Post(WM_LBUTTONUP, CPoint(170, 135));
  EXPECT_FALSE(tracker.Track(&window, CPoint(150, 125)));
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 200, 150));
  EXPECT_EQ(GetCapture(), nullptr);
  uitest::PumpPending();  // the release that came after

  Post(WM_MOUSEMOVE, CPoint(170, 135), MK_LBUTTON);
  Post(WM_RBUTTONDOWN, CPoint(170, 135));
  EXPECT_FALSE(tracker.Track(&window, CPoint(150, 125)));
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 200, 150));
  EXPECT_EQ(GetCapture(), nullptr);

  // Another window takes the mouse while the move is under way.
  CTrackWnd other;
  Post(WM_MOUSEMOVE, CPoint(170, 135), MK_LBUTTON);
  other.PostMessage(WM_APP, 0, 0);
  // The thread's message hook runs SetCapture for the other window when
  // its message arrives; the tracker sees that it lost the mouse.
  static HWND s_other;
  s_other = other.m_hWnd;
  HHOOK hook = SetWindowsHookExW(
      WH_GETMESSAGE,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (code == HC_ACTION && msg->hwnd == s_other && msg->message == WM_APP)
          SetCapture(s_other);
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  Post(WM_MOUSEMOVE, CPoint(190, 145), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(190, 145));
  EXPECT_FALSE(tracker.Track(&window, CPoint(150, 125)));
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(tracker.m_rect, CRect(100, 100, 200, 150));
  EXPECT_NE(GetCapture(), window.m_hWnd);
  ReleaseCapture();
  uitest::PumpPending();

  // A start on nothing tracks nothing.
  EXPECT_FALSE(tracker.Track(&window, CPoint(300, 300)));
  EXPECT_EQ(GetCapture(), nullptr);
}

// The outline shown while tracking is gone at the end: the window's pixels
// are those of before.
TEST_F(TrackerTest, TheMovingOutlineIsRemovedAtTheEnd) {
  CClientDC dc(&window);
  dc.FillSolidRect(CRect(0, 0, 400, 300), RGB(255, 255, 255));
  const COLORREF before = dc.GetPixel(130, 110);
  Post(WM_MOUSEMOVE, CPoint(160, 130), MK_LBUTTON);
  Post(WM_LBUTTONUP, CPoint(160, 130));
  // When the release arrives, the outline of the moved rectangle shows: its
  // top edge runs along y 105 (the rectangle moved 5 down).
  static HWND s_window;
  static int s_outlinePixels;
  s_window = window.m_hWnd;
  s_outlinePixels = -1;
  HHOOK hook = SetWindowsHookExW(
      WH_GETMESSAGE,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (code == HC_ACTION && msg->hwnd == s_window && msg->message == WM_LBUTTONUP) {
          HDC hdc = GetDC(s_window);
          s_outlinePixels = 0;
          for (int x = 112; x < 208; ++x)
            s_outlinePixels += GetPixel(hdc, x, 105) != RGB(255, 255, 255);
          ReleaseDC(s_window, hdc);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  EXPECT_TRUE(tracker.Track(&window, CPoint(150, 125)));
  UnhookWindowsHookEx(hook);
  EXPECT_GT(s_outlinePixels, 20);
  for (int x = 110; x < 210; x += 7)
    EXPECT_EQ(dc.GetPixel(x, 105), before) << x;
}

// Hatched border: only the band outside the rectangle is hatched; the
// picture shows the styles side by side.
TEST(Tracker, DrawsItsStylesOnADib) {
  DibCanvas canvas(420, 160);
  CRectTracker hatched(CRect(30, 30, 130, 110), CRectTracker::hatchedBorder);
  hatched.m_nHandleSize = 8;
  hatched.Draw(&canvas.dc);
  EXPECT_EQ(canvas.CountOther(30, 30, 130, 110, RGB(255, 255, 255)), 0);
  EXPECT_GT(canvas.CountOther(22, 22, 138, 30, RGB(255, 255, 255)), 0);
  EXPECT_GT(canvas.CountOther(130, 30, 138, 110, RGB(255, 255, 255)), 0);
  EXPECT_EQ(canvas.CountOther(0, 0, 20, 160, RGB(255, 255, 255)), 0);

  // Whatever the context's mapping, the tracker draws in device units.
  canvas.dc.SetMapMode(MM_LOMETRIC);
  canvas.dc.SetViewportOrg(17, 9);
  CRectTracker handles(CRect(170, 30, 270, 110), CRectTracker::resizeOutside | CRectTracker::dottedLine);
  handles.m_nHandleSize = 6;
  handles.Draw(&canvas.dc);
  canvas.dc.SetMapMode(MM_TEXT);
  canvas.dc.SetViewportOrg(0, 0);
  EXPECT_EQ(canvas.Pixel(166, 26), RGB(0, 0, 0));   // top-left handle
  EXPECT_EQ(canvas.Pixel(273, 113), RGB(0, 0, 0));  // bottom-right handle
  EXPECT_EQ(canvas.CountOther(172, 32, 268, 108, RGB(255, 255, 255)), 0);

  CRectTracker inside(CRect(310, 30, 400, 110),
                      CRectTracker::solidLine | CRectTracker::hatchInside | CRectTracker::resizeInside);
  inside.m_nHandleSize = 7;
  inside.Draw(&canvas.dc);
  EXPECT_GT(canvas.CountOther(320, 40, 390, 100, RGB(255, 255, 255)), 0);
  EXPECT_EQ(canvas.Pixel(309, 70), RGB(0, 0, 0));  // the solid line just outside
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"framework-tracker.png"));
}

TEST(Tracker, SetsTheCursorOfThePartUnderTheMouse) {
  CTrackWnd window;
  CRectTracker tracker(CRect(100, 100, 200, 150), CRectTracker::resizeOutside);
  tracker.m_nHandleSize = 6;
  CPoint at(150, 125);
  window.ClientToScreen(&at);
  SetCursorPos(at.x, at.y);
  CPoint now;
  GetCursorPos(&now);
  if (now != at)
    GTEST_SKIP() << "the cursor cannot be placed here";
  EXPECT_TRUE(tracker.SetCursor(&window, HTCLIENT));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
  EXPECT_FALSE(tracker.SetCursor(&window, HTCAPTION));
  at = CPoint(97, 97);
  window.ClientToScreen(&at);
  SetCursorPos(at.x, at.y);
  EXPECT_TRUE(tracker.SetCursor(&window, HTCLIENT));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZENWSE));
}

// The wait cursor is counted per application: the hourglass from the first
// Begin to the last End, also when a window is asked for its cursor.
TEST(WaitCursor, CountedBeginAndEndShowTheHourglassUntilTheLastEnd) {
  CWinApp app(L"FxWaitCursor");
  CTrackWnd window;
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  SetCursor(arrow);
  CCmdTarget& target = window;
  target.BeginWaitCursor();
  EXPECT_EQ(GetCursor(), wait);
  target.BeginWaitCursor();
  target.EndWaitCursor();
  EXPECT_EQ(GetCursor(), wait);
  EXPECT_EQ(app.m_nWaitCursorCount, 1);

  // Something sets another cursor; the window's answer brings it back.
  SetCursor(arrow);
  EXPECT_TRUE(window.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.m_hWnd),
                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(GetCursor(), wait);
  SetCursor(arrow);
  target.RestoreWaitCursor();
  EXPECT_EQ(GetCursor(), wait);

  target.EndWaitCursor();
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(app.m_nWaitCursorCount, 0);
  // Without a wait the window answers as before, and an extra End does nothing.
  target.EndWaitCursor();
  EXPECT_EQ(app.m_nWaitCursorCount, 0);
  target.RestoreWaitCursor();
  EXPECT_EQ(GetCursor(), arrow);
}
