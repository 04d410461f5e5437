// Views that refuse activation on a click, the help messages on their way
// from a view up to its frame, layered windows, and window classes the
// system refuses.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "support/ViewHost.h"
#include "support/UiTestHelpers.h"

namespace {

// Answers the mouse activation as told and records the help messages.
class CHelpView : public CView {
  DECLARE_DYNCREATE(CHelpView)
public:
  static int s_activation;  // the answer to WM_MOUSEACTIVATE; 0: the framework's
  static std::vector<LPARAM> s_commandHelp;
  static BOOL s_answerHelp;
  void OnDraw(CDC*) override {}

protected:
  int OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message) {
    if (s_activation)
      return s_activation;
    return CView::OnMouseActivate(pTopWnd, nHitTest, message);
  }
  LRESULT OnCommandHelp(WPARAM, LPARAM lParam) {
    s_commandHelp.push_back(lParam);
    return s_answerHelp;
  }
  LRESULT OnHelpHitTest(WPARAM, LPARAM) { return 0; }  // no help of its own
  DECLARE_MESSAGE_MAP()
};
int CHelpView::s_activation = 0;
std::vector<LPARAM> CHelpView::s_commandHelp;
BOOL CHelpView::s_answerHelp = FALSE;

IMPLEMENT_DYNCREATE(CHelpView, CView)
BEGIN_MESSAGE_MAP(CHelpView, CView)
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

class CHelpFrame : public CFrameWnd {
public:
  int commandHelp = 0;
  CPoint lastHitTest{-1, -1};

protected:
  LRESULT OnCommandHelp(WPARAM, LPARAM) {
    ++commandHelp;
    return TRUE;
  }
  LRESULT OnHelpHitTest(WPARAM, LPARAM lParam) {
    lastHitTest = CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 4711;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpFrame, CFrameWnd)
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
  ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

using HelpHost = ViewHost<CHelpView, CHelpFrame>;

// A real left click at a screen point, through the system's input queue.
void ClickAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
  uitest::PumpFor(150);
}

class COtherWindow : public CWnd {
public:
  BOOL Open() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 300, 200, nullptr, nullptr);
  }
};

}  // namespace

// The click lands in the view of an inactive frame: with MA_NOACTIVATE the
// other window stays active and the frame keeps no active view; with the
// framework's answer the frame comes to the front and the view is active.
TEST(MouseActivate, AViewAnsweringNoActivateStaysInactiveOnAClick) {
  HelpHost host;
  ASSERT_NE(host.view, nullptr);
  COtherWindow other;
  ASSERT_TRUE(other.Open());
  CRect viewRect;
  host.view->GetWindowRect(&viewRect);
  const POINT inside = viewRect.CenterPoint();

  for (int answer : {MA_NOACTIVATE, 0}) {
    SCOPED_TRACE(answer);
    host.frame->SetActiveView(nullptr, FALSE);
    other.SetForegroundWindow();
    other.SetActiveWindow();
    uitest::PumpPending();
    ASSERT_EQ(::GetActiveWindow(), other.m_hWnd);

    CHelpView::s_activation = answer;
    ClickAt(inside);
    if (answer == MA_NOACTIVATE) {
      EXPECT_EQ(::GetActiveWindow(), other.m_hWnd);
      EXPECT_EQ(host.frame->GetActiveView(), nullptr);
    } else {
      EXPECT_EQ(::GetActiveWindow(), host.frame->m_hWnd);
      EXPECT_EQ(host.frame->GetActiveView(), host.view);
    }
  }
  CHelpView::s_activation = 0;
  other.DestroyWindow();
}

// ID_HELP and F1 ask the focus window first; a view that gives no help
// (answers 0) lets the question go on to its frame, one that answers TRUE
// ends it.
TEST(Help, CommandHelpGoesFromTheFocusUpToTheFrameUntilOneAnswers) {
  HelpHost host;
  ASSERT_NE(host.view, nullptr);
  host.frame->SetActiveWindow();
  host.view->SetFocus();

  CHelpView::s_commandHelp.clear();
  CHelpView::s_answerHelp = FALSE;
  host.frame->SendMessage(WM_COMMAND, ID_HELP);
  EXPECT_EQ(CHelpView::s_commandHelp, std::vector<LPARAM>{0});
  EXPECT_EQ(host.frame->commandHelp, 1);

  HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, 0, host.view->m_hWnd, 0, {}};
  host.frame->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(CHelpView::s_commandHelp.size(), 2u);
  EXPECT_EQ(host.frame->commandHelp, 2);

  CHelpView::s_answerHelp = TRUE;
  EXPECT_TRUE(AfxRouteCommandHelp(host.view->m_hWnd, 77));
  EXPECT_EQ(CHelpView::s_commandHelp.back(), 77);
  EXPECT_EQ(host.frame->commandHelp, 2);
  CHelpView::s_answerHelp = FALSE;
}

TEST(Help, HitTestAsksEachWindowInItsOwnClientCoordinates) {
  HelpHost host;
  ASSERT_NE(host.view, nullptr);
  CPoint screen(20, 30);
  host.view->ClientToScreen(&screen);
  EXPECT_EQ(AfxRouteHelpHitTest(host.view->m_hWnd, screen), 4711);
  CPoint inFrame = screen;
  host.frame->ScreenToClient(&inFrame);
  EXPECT_EQ(host.frame->lastHitTest, inFrame);
}

TEST(LayeredWindow, ReadsBackTheOpacityItWasGiven) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(WS_EX_LAYERED, AfxRegisterWndClass(0), L"Layered", WS_POPUP | WS_VISIBLE,
                              10, 10, 100, 80, nullptr, nullptr));
  ASSERT_TRUE(window.SetLayeredWindowAttributes(0, 220, LWA_ALPHA));
  COLORREF key = 1;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(window.GetLayeredWindowAttributes(&key, &alpha, &flags));
  EXPECT_EQ(alpha, 220);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));

  ASSERT_TRUE(window.SetLayeredWindowAttributes(RGB(255, 0, 255), 128, LWA_ALPHA | LWA_COLORKEY));
  ASSERT_TRUE(window.GetLayeredWindowAttributes(&key, &alpha, &flags));
  EXPECT_EQ(key, RGB(255, 0, 255));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY));

  // Not layered any more: only the system answers, and it has nothing.
  window.ModifyStyleEx(WS_EX_LAYERED, 0);
  EXPECT_FALSE(window.GetLayeredWindowAttributes(&key, &alpha, &flags));
}

// The system refusing a window class (AfxRegisterWndClass throws then)
// while a window is prepared ends the creation like any refusal.
TEST(WindowClass, ARefusedClassFailsTheCreation) {
  struct CRefusedWnd : CWnd {
    int postNcDestroys = 0;
    BOOL PreCreateWindow(CREATESTRUCTW&) override { AfxThrowResourceException(); }
    void PostNcDestroy() override { ++postNcDestroys; }
  } wnd;
  const size_t bound = AfxGetHandleMapCount(false);
  EXPECT_FALSE(wnd.CreateEx(0, nullptr, L"Refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(wnd.postNcDestroys, 1);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(AfxGetHandleMapCount(false), bound);
}
