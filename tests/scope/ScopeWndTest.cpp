// A pane paints through its complete drawing only while it is shown and at
// least 3 pixels each way, and acknowledges every paint request.
#include <gtest/gtest.h>

#include <scope/scope.h>

namespace {

class CountingPane : public CnScopeWnd9 {
public:
  CountingPane() : CnScopeWnd9(nullptr, 0) {}
  void KomplettZeichnen(CDC* dc, const CRect& rect) override {
    ++zeichnungen;
    CnScopeWnd9::KomplettZeichnen(dc, rect);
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
  ASSERT_TRUE(pane.Erzeugen(&host));
  pane.MoveWindow(0, 0, 200, 100);
  pane.GroesseSetzen(200, 100);
  pane.Zeigen(true);
  EXPECT_EQ(PaneTestPaint(pane), 1);
  EXPECT_EQ(pane.SendMessage(WM_ERASEBKGND, 0, 0), 0);  // nothing erased, nothing flickers

  pane.MoveWindow(0, 0, 200, 2);
  pane.GroesseSetzen(200, 2);
  EXPECT_EQ(PaneTestPaint(pane), 0);

  pane.MoveWindow(0, 0, 200, 100);
  pane.GroesseSetzen(200, 100);
  // The show flag alone decides: a pane taken out by the pane count paints nothing.
  pane.Zeigen(false);
  pane.ShowWindow(SW_SHOW);
  EXPECT_EQ(PaneTestPaint(pane), 0);
  pane.DestroyWindow();
}
