// Scroll views: the bars a drawing needs, how far they scroll, the origin
// the drawing is moved by, and the mouse wheel.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>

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

namespace {

class CMetricView : public CScrollView {
  DECLARE_DYNCREATE(CMetricView)
public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMetricView, CScrollView)

struct ScreenMetrics {
  int horzRes, horzSize, vertRes, vertSize;
  ScreenMetrics() {
    HDC screen = GetDC(nullptr);
    horzRes = GetDeviceCaps(screen, HORZRES);
    horzSize = GetDeviceCaps(screen, HORZSIZE);
    vertRes = GetDeviceCaps(screen, VERTRES);
    vertSize = GetDeviceCaps(screen, VERTSIZE);
    ReleaseDC(nullptr, screen);
  }
  // Logical units per millimetre: 10 in 0.1 mm, 100 / 25.4 in 0.01 inch.
  int X(int logical, double perMm) const { return static_cast<int>(logical * horzRes / (horzSize * perMm) + 0.5); }
  int Y(int logical, double perMm) const { return static_cast<int>(logical * vertRes / (vertSize * perMm) + 0.5); }
};

int BarRange(CWnd* view, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  GetScrollInfo(view->m_hWnd, bar, &info);
  return info.nMax + 1;
}

}  // namespace

// A layout of A4 at 150 % in 0.1 mm, and the same in 0.01 inch: the bars
// run over the drawing in pixels, the steps are the converted ones, and at
// the end the drawing's far corner sits in the client's bottom-right corner.
TEST(ScrollView, FixedMappingModesConvertTheSizesThroughTheScreen) {
  const ScreenMetrics screen;
  struct Case {
    int mode;
    double perMm;
  };
  for (const Case& c : {Case{MM_LOMETRIC, 10.0}, Case{MM_LOENGLISH, 100.0 / 25.4}}) {
    SCOPED_TRACE(c.mode);
    ViewHost<CMetricView> host;
    ASSERT_NE(host.view, nullptr);
    CMetricView* view = host.view;
    host.SetClientSize(400, 300);
    view->SetScrollSizes(c.mode, CSize(3150, 4455), CSize(630, 891), CSize(63, 89));
    EXPECT_EQ(view->GetTotalSize(), CSize(3150, 4455));
    int mode = 0;
    CSize total, page, line;
    view->GetDeviceScrollSizes(mode, total, page, line);
    ASSERT_TRUE(HasBar(view, SB_VERT)) << total.cx << " x " << total.cy << " in " << ClientSize(view).cx << " x "
                                       << ClientSize(view).cy;
    ASSERT_TRUE(HasBar(view, SB_HORZ));
    EXPECT_NEAR(BarRange(view, SB_HORZ), screen.X(3150, c.perMm), 1);
    EXPECT_NEAR(BarRange(view, SB_VERT), screen.Y(4455, c.perMm), 1);
    EXPECT_EQ(mode, c.mode);
    EXPECT_NEAR(page.cy, screen.Y(891, c.perMm), 1);
    const int lineY = line.cy;
    EXPECT_NEAR(lineY, screen.Y(89, c.perMm), 1);
    EXPECT_NEAR(line.cx, screen.X(63, c.perMm), 1);

    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, lineY));
    // The logical position runs downwards into negative y.
    EXPECT_LT(view->GetScrollPosition().y, 0);
    EXPECT_NEAR(view->GetScrollPosition().y, -89, 2);
    view->SendMessage(WM_VSCROLL, SB_TOP);

    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ASSERT_NE(lines, static_cast<UINT>(WHEEL_PAGESCROLL));
    CPoint at(10, 10);
    view->ClientToScreen(&at);
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    EXPECT_EQ(view->GetDeviceScrollPosition().y, std::min<LONG>(lineY * static_cast<LONG>(lines), page.cy));

    // A logical position scrolls there and reads back.
    view->ScrollToPosition(CPoint(630, -891));
    EXPECT_NEAR(view->GetScrollPosition().x, 630, 2);
    EXPECT_NEAR(view->GetScrollPosition().y, -891, 2);

    view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    view->SendMessage(WM_HSCROLL, SB_BOTTOM);
    const CSize client = ClientSize(view);
    DibCanvas canvas(client.cx, client.cy);
    view->OnPrepareDC(&canvas.dc);
    EXPECT_EQ(canvas.dc.GetMapMode(), c.mode);
    CPoint corner(3150, -4455);
    canvas.dc.LPtoDP(&corner);
    EXPECT_NEAR(corner.x, client.cx, 1);
    EXPECT_NEAR(corner.y, client.cy, 1);

    // Printing sets the mode alone: the page is not scrolled.
    DibCanvas paper(100, 100);
    paper.dc.m_bPrinting = TRUE;
    view->OnPrepareDC(&paper.dc);
    EXPECT_EQ(paper.dc.GetMapMode(), c.mode);
    EXPECT_EQ(paper.dc.GetViewportOrg(), CPoint(0, 0));
  }
}

// Fitted: the size is stretched over the client area, without bars; the
// scroll sizes switch back to scrolling.
TEST(ScrollView, ScaleToFitStretchesTheSizeOverTheClientArea) {
  ViewHost<CMetricView> host;
  ASSERT_NE(host.view, nullptr);
  CMetricView* view = host.view;
  host.SetClientSize(400, 300);
  view->SetScrollSizes(MM_TEXT, CSize(2000, 2000));
  view->SendMessage(WM_VSCROLL, SB_BOTTOM);
  ASSERT_TRUE(HasBar(view, SB_VERT));

  view->SetScaleToFitSize(CSize(2100, 2970));
  EXPECT_FALSE(HasBar(view, SB_VERT));
  EXPECT_FALSE(HasBar(view, SB_HORZ));
  EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
  const CSize client = ClientSize(view);
  EXPECT_EQ(client, CSize(400, 300));
  DibCanvas canvas(client.cx, client.cy);
  view->OnPrepareDC(&canvas.dc);
  CPoint points[2] = {{0, 0}, {2100, 2970}};
  canvas.dc.LPtoDP(points, 2);
  EXPECT_NEAR(points[0].x, 0, 1);
  EXPECT_NEAR(points[0].y, 0, 1);
  EXPECT_NEAR(points[1].x, client.cx, 1);
  EXPECT_NEAR(points[1].y, client.cy, 1);
  // The wheel has nothing to scroll.
  CPoint at(10, 10);
  view->ClientToScreen(&at);
  view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
  EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 0));

  view->SetScrollSizes(MM_TEXT, CSize(100, 2000));
  EXPECT_TRUE(HasBar(view, SB_VERT));
  DibCanvas again(client.cx, client.cy);
  view->OnPrepareDC(&again.dc);
  EXPECT_EQ(again.dc.GetMapMode(), MM_TEXT);
}
