// A pane paints through its complete drawing only while it is shown and at
// least 3 pixels each way, and acknowledges every paint request; it maps its
// ranges to pixels; panes and scale areas let the mouse through to the host.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <windowsx.h>

#include <string>

#include "ScopeTestHosts.h"
#include "support/UiTestHelpers.h"

namespace {

class CountingPane : public CnScopeWnd9 {
public:
  CountingPane() : CnScopeWnd9(nullptr, 0) {}
  void Zeichnen(CDC* dc, const CRect& rect) override {
    ++zeichnungen;
    CnScopeWnd9::Zeichnen(dc, rect);
  }
  int zeichnungen = 0;
};

class PaneHostWnd : public CWnd {
public:
  BOOL Open() {
    return CreateEx(0, AfxRegisterWndClass(0), L"PaneHost", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                    nullptr);
  }
};

int PaneTestPaint(CountingPane& pane) {
  const int vorher = pane.zeichnungen;
  pane.Invalidate(FALSE);
  pane.UpdateWindow();
  EXPECT_FALSE(::GetUpdateRect(pane.GetSafeHwnd(), nullptr, FALSE));  // acknowledged in every case
  return pane.zeichnungen - vorher;
}

}  // namespace

TEST(CnScopeWnd9, PaintsOnlyWhenShownAndLargeEnough) {
  PaneHostWnd host;
  ASSERT_TRUE(host.Open());
  CountingPane pane;
  ASSERT_TRUE(pane.PaneErzeugen(nullptr, &host));
  pane.PaneBewegen(CRect(0, 0, 200, 100));
  pane.PaneZeigen(true);
  EXPECT_EQ(PaneTestPaint(pane), 1);
  EXPECT_EQ(pane.SendMessage(WM_ERASEBKGND, 0, 0), 0);  // nothing erased, nothing flickers

  pane.PaneBewegen(CRect(0, 0, 200, 2));
  EXPECT_EQ(PaneTestPaint(pane), 0);

  pane.PaneBewegen(CRect(0, 0, 200, 100));
  // The show flag alone decides: a pane taken out by the pane count paints nothing.
  pane.PaneZeigen(false);
  pane.ShowWindow(SW_SHOW);
  EXPECT_EQ(PaneTestPaint(pane), 0);
  pane.DestroyWindow();
}

TEST(CnScopeWnd9, PanesAndScaleAreasLetTheMouseThroughToTheHost) {
  scopetest::HostWnd host;
  ASSERT_TRUE(host.Open());
  CnScope scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  CWnd* pane = scope.PanesWindow()->GetWindow(GW_CHILD);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetDlgCtrlID(), 300);
  wchar_t klasse[32] = {};
  ::GetClassNameW(pane->GetSafeHwnd(), klasse, 32);
  EXPECT_STREQ(klasse, L"Static");
  const CPoint mitte(200 + 300, 100 + 200);  // inside pane 0 on the screen
  for (HWND fenster : {scope.PanesWindow()->GetSafeHwnd(), pane->GetSafeHwnd()})
    EXPECT_EQ(::SendMessageW(fenster, WM_NCHITTEST, 0, MAKELPARAM(mitte.x, mitte.y)), HTTRANSPARENT);
  for (CWnd* kind = host.GetWindow(GW_CHILD); kind; kind = kind->GetWindow(GW_HWNDNEXT)) {
    ::GetClassNameW(kind->GetSafeHwnd(), klasse, 32);
    if (kind->GetDlgCtrlID() == 300 && std::wstring(klasse) == L"Static") {  // the scale areas
      EXPECT_EQ(kind->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(mitte.x, mitte.y)), HTTRANSPARENT);
    }
  }
  // The system skips the transparent windows: a click over a pane lands on
  // the host. Other test programs' windows share the desktop: the host is
  // put on top of them first.
  ::SetWindowPos(host.GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(::WindowFromPoint(mitte), host.GetSafeHwnd());
  scope.DestroyWindows();
}

TEST(CnScopeWnd9, AClickOnAPaneReachesTheHost) {
  class KlickHost : public scopetest::HostWnd {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_LBUTTONDOWN)
        klick = CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return scopetest::HostWnd::WindowProc(message, wParam, lParam);
    }
    CPoint klick{-1, -1};
  };
  KlickHost host;
  ASSERT_TRUE(host.Open());
  CnScope scope;
  ASSERT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  // Other test programs' windows share the desktop: the click must find
  // the host on top of them.
  ::SetWindowPos(host.GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  uitest::PumpPending();
  ::SetCursorPos(200 + 300, 100 + 200);
  INPUT eingaben[2] = {};
  eingaben[0].type = eingaben[1].type = INPUT_MOUSE;
  eingaben[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  eingaben[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(::SendInput(2, eingaben, sizeof(INPUT)), 2u);
  uitest::PumpUntil([&host] { return host.klick.x >= 0; }, 2000);
  EXPECT_EQ(host.klick, CPoint(300, 200));  // in the host's client coordinates
  scope.DestroyWindows();
}

TEST(CnScopeWnd9, PaneMapsItsRangesAndSharesTheYMapping) {
  PaneHostWnd host;
  ASSERT_TRUE(host.Open());
  CountingPane a;
  CountingPane b;
  ASSERT_TRUE(a.PaneErzeugen(nullptr, &host));
  ASSERT_TRUE(b.PaneErzeugen(nullptr, &host));
  a.PaneBewegen(CRect(0, 0, 102, 52));  // plot 100 × 50 over the default ranges 0 … 1
  EXPECT_DOUBLE_EQ(a.XFaktor(), 100.0);
  EXPECT_DOUBLE_EQ(a.YFaktor(), 50.0);
  EXPECT_DOUBLE_EQ(a.XOffset(), 0.5);
  EXPECT_EQ(a.Pos2PixelX(0.5f), 50);
  EXPECT_EQ(a.Pos2PixelY(0.0f), 50);  // y minimum on the row of the plot height
  float dx = 0.0f;
  float dy = 0.0f;
  a.PixelAbstandZuWert(CPoint(10, 5), dx, dy);
  EXPECT_FLOAT_EQ(dx, 0.1f);
  EXPECT_FLOAT_EQ(dy, 0.1f);
  b.PaneBewegen(CRect(0, 0, 102, 102));
  const double offsetVorher = b.YOffset();
  b.YSkalierungUebernehmen(a);  // factor for its own height, the offset stays
  EXPECT_DOUBLE_EQ(b.YFaktor(), 100.0);
  EXPECT_DOUBLE_EQ(b.YOffset(), offsetVorher);
  b.PaneBewegen(CRect(0, 0, 1, 1));  // too small: the old plot stays
  EXPECT_EQ(b.PlotHoehe(), 100);
  b.DurchlaufSpektrogrammSetzen(true);
  EXPECT_TRUE(b.DurchlaufSpektrogramm());
  EXPECT_EQ(b.Bild().Width(), 100u);  // the image is prepared at the plot size
  a.ZustandUebernehmen(b);
  EXPECT_TRUE(a.DurchlaufSpektrogramm());
  a.DestroyWindow();
  b.DestroyWindow();
}
