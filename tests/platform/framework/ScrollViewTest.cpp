// Scroll views: the bars a drawing needs, how far they scroll, the origin
// the drawing is moved by, and the mouse wheel.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/DibCanvas.h"
#include "support/ViewHost.h"
#include "support/UiTestHelpers.h"

namespace {

// Draws a red mark at y 1700 and a blue one at x 150 of its drawing.
class CMarkView : public CScrollView {
  DECLARE_DYNCREATE(CMarkView)
public:
  void OnDraw(CDC* pDC) override {
    pDC->FillSolidRect(0, 1700, 40, 10, RGB(255, 0, 0));
    pDC->FillSolidRect(150, 0, 10, 40, RGB(0, 0, 255));
  }
};
IMPLEMENT_DYNCREATE(CMarkView, CScrollView)

// A bar the system shows has its style bit set.
bool HasBar(CWnd* view, int bar) {
  return (view->GetStyle() & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

CSize ClientSize(CWnd* view) {
  CRect client;
  view->GetClientRect(&client);
  return client.Size();
}

// A view of a drawing 2000 pixels tall with pages of 300 and lines of 20
// in a client area 400 pixels high.
class TallScrollViewTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(host.view, nullptr);
    view = host.view;
    view->SetScrollSizes(MM_TEXT, CSize(100, 2000), CSize(100, 300), CSize(10, 20));
    host.SetClientSize(300, 400);
    ASSERT_EQ(ClientSize(view).cy, 400);
  }
  ViewHost<CMarkView> host;
  CMarkView* view = nullptr;
};

}  // namespace

TEST_F(TallScrollViewTest, ScrollsToTheEndOfTheDrawing) {
  EXPECT_TRUE(HasBar(view, SB_VERT));
  EXPECT_FALSE(HasBar(view, SB_HORZ));

  view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 20));
  view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 320));
  view->SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 1600));
  EXPECT_EQ(GetScrollPos(view->m_hWnd, SB_VERT), 1600);
  view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 1600));
  view->ScrollToPosition(CPoint(0, 5000));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 1600));

  // The drawing's origin moves by the position: the mark at 1700 shows at 100.
  DibCanvas canvas(300, 400);
  view->OnPrepareDC(&canvas.dc);
  view->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(10, 105), RGB(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(10, 95), RGB(255, 255, 255));

  view->SendMessage(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
}

TEST(ScrollView, BarsShowOnlyWhereTheDrawingDoesNotFit) {
  ViewHost<CMarkView> host;
  ASSERT_NE(host.view, nullptr);
  CMarkView* view = host.view;
  view->SetScrollSizes(MM_TEXT, CSize(100, 100));
  host.SetClientSize(200, 200);
  EXPECT_FALSE(HasBar(view, SB_HORZ));
  EXPECT_FALSE(HasBar(view, SB_VERT));
  EXPECT_EQ(ClientSize(view), CSize(200, 200));

  // Tall but narrow: the vertical bar alone.
  view->SetScrollSizes(MM_TEXT, CSize(100, 2000));
  EXPECT_FALSE(HasBar(view, SB_HORZ));
  EXPECT_TRUE(HasBar(view, SB_VERT));

  // The vertical bar takes the room the width needed: both bars.
  view->SetScrollSizes(MM_TEXT, CSize(195, 2000));
  EXPECT_TRUE(HasBar(view, SB_HORZ));
  EXPECT_TRUE(HasBar(view, SB_VERT));
  view->SendMessage(WM_HSCROLL, SB_BOTTOM);
  EXPECT_EQ(view->GetScrollPosition().x, 195 - ClientSize(view).cx);

  // A drawing that shrinks to fit drops the bars and goes back to the origin.
  view->SendMessage(WM_VSCROLL, SB_BOTTOM);
  ASSERT_GT(view->GetScrollPosition().y, 0);
  view->SetScrollSizes(MM_TEXT, CSize(150, 150));
  EXPECT_FALSE(HasBar(view, SB_VERT));
  EXPECT_FALSE(HasBar(view, SB_HORZ));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));

  // So does a window that grows around the whole drawing.
  view->SetScrollSizes(MM_TEXT, CSize(150, 500));
  view->SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(view->GetScrollPosition().y, 300);
  host.SetClientSize(200, 520);
  EXPECT_FALSE(HasBar(view, SB_VERT));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
}

// One notch of the wheel scrolls the system's number of lines; with Ctrl it
// scrolls nothing (callers zoom with it).
TEST_F(TallScrollViewTest, TheWheelScrollsByLines) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ASSERT_NE(lines, static_cast<UINT>(WHEEL_PAGESCROLL));
  CPoint screen(10, 10);
  view->ClientToScreen(&screen);
  const LPARAM at = MAKELPARAM(screen.x, screen.y);
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), at);
  EXPECT_EQ(view->GetScrollPosition().y, static_cast<LONG>(20 * lines));
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), at);
  EXPECT_EQ(view->GetScrollPosition().y, static_cast<LONG>(20 * lines));
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at);
  EXPECT_EQ(view->GetScrollPosition().y, 0);
}
