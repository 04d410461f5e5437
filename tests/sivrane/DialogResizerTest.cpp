/*
 * Checks how CDialogResizer lays out child controls, limits tracking and stores a window's
 * rectangle, using a plain window in place of a dialog. Each layout test records children with
 * PositionChild, changes the window's size and then calls OnSize, which moves the children by
 * their share of the growth since construction. Expected rectangles follow from the fixed start
 * values in ResizerWindow. The tests with a named resizer also need the sea fixture, because the
 * rectangle passes through the Preference sea from one resizer to the next.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "DialogBasesTestSupport.h"

namespace {

constexpr int kChild = 101;
constexpr int kSecond = 102;

// A popup with a thick frame at (50, 40), 300 x 200, and one child control
// at (10, 20, 60, 40) of its client area.
class ResizerWindow {
public:
  ResizerWindow() {
    window.CreateEx(0, AfxRegisterWndClass(0), L"Resizer", WS_POPUP | WS_THICKFRAME, 50, 40, 300, 200,
                    nullptr, nullptr);
    child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 50, 20, window.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChild)), nullptr, nullptr);
    second = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 100, 100, 40, 30, window.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSecond)), nullptr, nullptr);
  }
  ~ResizerWindow() { window.DestroyWindow(); }

  // The plain CWnd passes no size message on to a resizer, so the tests call OnSize themselves
  // after this.
  void Resize(int width, int height) {
    ::SetWindowPos(window.m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  CRect Child(int id = kChild) const { return dbt::ClientRectOfChild(window.m_hWnd, id); }

  CWnd window;
  HWND child = nullptr;
  HWND second = nullptr;
};

struct AnchorCase {
  const char* name;
  CEdges edges;
  int dw;
  int dh;
  CRect expected;  // the child's client rectangle after the growth
};

// The child starts at (10, 20, 60, 40).
TEST(DialogResizerTest, AnchoredChildFollowsItsShareOfTheGrowth) {
  // Half of 101 truncates to 50, so HORI_CENTER moves the child from 10 to 60. A third of 300
  // comes out as 99: TOP_THIRD ends at 40 + 99 = 139 and BOTTOM_TWOTHIRD starts at 20 + 99 = 119,
  // so controls sharing that border move together. In the last two rows RIGHT overrides the left
  // edge of LEFT_HALF, but LEFT holds its own edge and the child stretches.
  const AnchorCase cases[] = {
      {"BOTTOM_RIGHT keeps the distance to the corner", CEdges::BOTTOM_RIGHT(), 100, 50, {110, 70, 160, 90}},
      {"all four edges grow with the window", CEdges::TOP_LEFT_BOTTOM_RIGHT(), 100, 50, {10, 20, 160, 90}},
      {"RIGHT alone moves", CEdges::RIGHT(), 100, 50, {110, 20, 160, 40}},
      {"LEFT_RIGHT stretches", CEdges::LEFT_RIGHT(), 100, 50, {10, 20, 160, 40}},
      {"HORI_CENTER truncates half of 101", CEdges::HORI_CENTER(), 101, 0, {60, 20, 110, 40}},
      {"TOP_THIRD takes the first third", CEdges::TOP_THIRD(), 0, 300, {10, 20, 60, 139}},
      {"BOTTOM_TWOTHIRD the rest", CEdges::BOTTOM_TWOTHIRD(), 0, 300, {10, 119, 60, 340}},
      {"TOP_CENTER centres horizontally", CEdges::TOP_CENTER(), 100, 50, {60, 20, 110, 40}},
      {"BOTTOM_HALF", CEdges::BOTTOM_HALF(), 0, 100, {10, 70, 60, 140}},
      {"VERT_CENTER", CEdges::VERT_CENTER(), 0, 100, {10, 70, 60, 90}},
      {"later bits win: LEFT_HALF then RIGHT", CEdges::LEFT_HALF() | CEdges::RIGHT(), 100, 0, {110, 20, 160, 40}},
      {"LEFT keeps RIGHT's left edge", CEdges::LEFT() | CEdges::RIGHT(), 100, 0, {10, 20, 160, 40}},
  };
  for (const AnchorCase& c : cases) {
    // Each row needs a fresh window: growth counts from the size at the resizer's construction and
    // from the child's place at PositionChild, so both come before Resize.
    ResizerWindow w;
    CDialogResizer resizer(&w.window, L"");
    resizer.PositionChild(kChild, c.edges);
    w.Resize(300 + c.dw, 200 + c.dh);
    resizer.OnSize();
    EXPECT_EQ(c.expected, w.Child()) << c.name;
  }
}

TEST(DialogResizerTest, FactorRectangleAndRecordedRectangle) {
  ResizerWindow w;
  CDialogResizer resizer(&w.window, L"");
  // A quarter of the growth on the left, three quarters on the right.
  resizer.PositionChild(kChild, CRect(2500, 0, 7500, 10000));
  // Recorded at a rectangle of the caller's, not at the current place.
  const CRect given(5, 5, 25, 15);
  resizer.PositionChild(CWnd::FromHandle(w.second), CEdges::BOTTOM_RIGHT(), &given);
  w.Resize(400, 240);
  resizer.OnSize();
  // The growth is 100 by 40 and factors count in ten-thousandths: left 10 + 25, right 60 + 75, top
  // unmoved, bottom 40 + 40.
  EXPECT_EQ(CRect(35, 20, 135, 80), w.Child());
  // The given rectangle plus the full growth; the control's real place at (100, 100) does not
  // enter.
  EXPECT_EQ(CRect(105, 45, 125, 55), w.Child(kSecond));
}

TEST(DialogResizerTest, SmallerThanInitialLaysOutAsInitialAndMissingChildrenAreSkipped) {
  ResizerWindow w;
  CDialogResizer resizer(&w.window, L"");
  resizer.PositionChild(kChild, CEdges::BOTTOM_RIGHT());
  resizer.PositionChild(4711u, CEdges::BOTTOM_RIGHT());  // no such control
  resizer.PositionChild(static_cast<CWnd*>(nullptr), CEdges::BOTTOM_RIGHT());
  w.Resize(200, 100);
  resizer.OnSize();
  EXPECT_EQ(CRect(10, 20, 60, 40), w.Child());
  EXPECT_EQ(CSize(300, 200), resizer.LastRect().Size()) << "the last rectangle is clamped too";
}

TEST(DialogResizerTest, RepositionChildChangesTheRecordUntilTheNextLayout) {
  ResizerWindow w;
  CDialogResizer resizer(&w.window, L"");
  resizer.PositionChild(kChild, CEdges::TOP_LEFT());
  const CSize move(5, 7);
  const CSize growth(10, 0);
  resizer.RepositionChild(kChild, &move, &growth);
  resizer.RepositionChild(kSecond, &move, &growth);  // no record: left alone
  EXPECT_EQ(CRect(10, 20, 60, 40), w.Child()) << "nothing moves before the layout";
  resizer.OnSize();
  // Left and top move by 5 and 7, and the right edge also takes the growth: 60 + 5 + 10 = 75. The
  // window's own size has not changed.
  EXPECT_EQ(CRect(15, 27, 75, 47), w.Child());
  EXPECT_EQ(CRect(100, 100, 140, 130), w.Child(kSecond));
  // Replacing the record starts again from the child's current place.
  resizer.PositionChild(kChild, CEdges::RIGHT());
  w.Resize(310, 200);
  resizer.OnSize();
  // The new record starts from (15, 27, 75, 47), and RIGHT moves both sides by the 10 the window
  // grew.
  EXPECT_EQ(CRect(25, 27, 85, 47), w.Child());
}

TEST(DialogResizerTest, TrackingLimitsFollowTheResizableDimensions) {
  ResizerWindow w;
  CDialogResizer resizer(&w.window, L"");
  struct Case {
    CDialogResizer::resize_dims_t dims;
    LONG maxX;
    LONG maxY;
  } cases[] = {
      {CDialogResizer::RESIZE_BOTH, 5000, 4000},
      {CDialogResizer::RESIZE_WIDTH, 5000, 200},
      {CDialogResizer::RESIZE_HEIGHT, 300, 4000},
      {CDialogResizer::RESIZE_NONE, 300, 200},
  };
  for (const Case& c : cases) {
    MINMAXINFO limits{};
    // A dimension that may not be resized gets the initial size as its maximum too, which pins it;
    // a free one keeps the maximum passed in.
    limits.ptMaxTrackSize = {5000, 4000};
    resizer.OnGetMinMaxInfo(&limits, c.dims);
    EXPECT_EQ(300, limits.ptMinTrackSize.x);
    EXPECT_EQ(200, limits.ptMinTrackSize.y);
    EXPECT_EQ(c.maxX, limits.ptMaxTrackSize.x) << c.dims;
    EXPECT_EQ(c.maxY, limits.ptMaxTrackSize.y) << c.dims;
  }
  resizer.SetMinumumSize(CSize(250, 150));
  MINMAXINFO limits{};
  resizer.OnGetMinMaxInfo(&limits, CDialogResizer::RESIZE_BOTH);
  EXPECT_EQ(250, limits.ptMinTrackSize.x);
  EXPECT_EQ(150, limits.ptMinTrackSize.y);
  EXPECT_EQ(CPoint(50, 40), resizer.InitialRect().TopLeft());
}

TEST(DialogResizerTest, WindowThatDoesNotExistIsReportedAndNothingMoves) {
  std::vector<std::wstring> messages;
  PrWin::InstallOutputHandler(
      [&](PrWin::Category, PrWin::Style, const wchar_t* text) { messages.push_back(text); });
  CWnd never;
  {
    CDialogResizer resizer(&never, L"");
    resizer.PositionChild(kChild, CEdges::BOTTOM_RIGHT());
    resizer.OnSize();
    EXPECT_TRUE(resizer.InitialRect().IsRectNull());
  }
  // The resizer is already destroyed, so a message from its destructor would count too. The
  // handler refers to the local list and has to go before the function ends.
  PrWin::UninstallOutputHandler();
  ASSERT_EQ(1u, messages.size());
  EXPECT_NE(std::wstring::npos, messages[0].find(L"Sivrane\\DialogResizer"));
}

class NamedResizerTest : public dbt::SeaTest {};

TEST_F(NamedResizerTest, StoresLeftTopRightBottomAndRestoresThem) {
  {
    ResizerWindow w;
    // Declared after the window and so destroyed before it, while the window's rectangle can still
    // be read.
    CDialogResizer resizer(&w.window, L"Result View");
    resizer.PositionChild(kChild, CEdges::TOP_LEFT());
    ::MoveWindow(w.window.m_hWnd, 100, 50, 400, 300, TRUE);
    resizer.OnSize();
  }
  // Edges and not sizes are stored: 100 + 400 = 500 and 50 + 300 = 350.
  const wchar_t* const stored[] = {L"100", L"50", L"500", L"350"};
  for (int i = 0; i < 4; ++i)
    EXPECT_STREQ(stored[i], Value(L"Result View", i)) << i;

  ResizerWindow w;
  CDialogResizer resizer(&w.window, L"Result View");
  EXPECT_EQ(CRect(50, 40, 350, 240), dbt::WindowRect(w.window.m_hWnd)) << "construction reads nothing";
  resizer.RestoreStoredPosition();
  EXPECT_EQ(CRect(100, 50, 500, 350), dbt::WindowRect(w.window.m_hWnd));
}

TEST_F(NamedResizerTest, UnnamedResizerStoresNothingAndMissingEntryKeepsTheRectangle) {
  {
    ResizerWindow w;
    CDialogResizer resizer(&w.window, L"");
  }
  EXPECT_EQ(nullptr, Preference().FindEntry(L""));
  ResizerWindow w;
  CDialogResizer resizer(&w.window, L"Never Stored");
  resizer.RestoreStoredPosition();
  EXPECT_EQ(CRect(50, 40, 350, 240), dbt::WindowRect(w.window.m_hWnd));
}

}  // namespace
