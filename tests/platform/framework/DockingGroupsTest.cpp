// The program's three docked panes in its main frame: their places and
// their state under "ToolbarStates" on a new frame, panes floating together
// in one mini frame, auto-hide to the edge strips, a tabbed group of three,
// and a pane that floats and docks again laying out its contents.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "ProgramPanes.h"
#include "RegistryFrameFixture.h"
#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

// Equal texts mean four equal edges, so one EXPECT_EQ covers a whole rectangle and a failure
// prints both sides. CRect(0, 0, 200, 700) becomes "(0, 0, 200, 700)".
std::string Box(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
         ", " + std::to_string(rect.bottom) + ")";
}

const wchar_t kGroupsMaker[] = L"LumetraDockingGroupsTest";
// The section name given to SaveState and LoadState. Two tests also spell it out in literal
// registry paths, so a change here has to be made there too.
const wchar_t kToolbarStates[] = L"ToolbarStates";

// The list pane holds a count box that follows its client, and remembers
// the client size its layout last ran with.
class CCountListPane : public CDockablePane {
public:
  CEdit m_count;
  CSize m_laidOut;
  // Counts the runs that found a window. Tests compare it before and after a step, not with a
  // fixed number.
  int m_layouts = 0;

  // Does nothing without a window, so a call before creation leaves the recorded size and the
  // count as they were.
  void AdjustLayout() override {
    if (!m_hWnd)
      return;
    CRect client;
    GetClientRect(&client);
    m_laidOut = client.Size();
    ++m_layouts;
    // The count box is created after the base class's OnCreate, so a layout that runs during
    // creation finds no child yet and just records the size.
    if (m_count.m_hWnd)
      m_count.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }

protected:
  // The base class goes first because the count box needs this window as its parent. Returning -1
  // makes the creation of the window fail.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
      return -1;
    // The 10 by 10 size is just a start; AdjustLayout stretches the box over the client.
    if (!m_count.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(0, 0, 10, 10), this, 1))
      return -1;
    // The text is looked up again after floating and docking, to show that the same child window
    // with its contents went along.
    m_count.SetWindowText(L"0 Measurements");
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// The map routes WM_CREATE to OnCreate above. Without the entry the base class's handler would run
// and the count box would never be made.
BEGIN_MESSAGE_MAP(CCountListPane, CDockablePane)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// The main frame as the program makes it: docking and auto-hide on every
// side, then the list pane (right), the content tree (left) and the
// information pane (bottom), each able to float with others.
class CGroupsFrame : public CMDIFrameWndEx {
public:
  CCountListPane m_list;
  CDockablePane m_tree;
  CDockablePane m_info;

protected:
  // Docking, docking mode and auto-hide are set up before the panes are created, so the panes meet
  // a frame that already accepts them. If the panes can't be made, -1 makes the frame's creation
  // fail as well.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    CDockingManager::SetDockingMode(DT_SMART);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    if (!programpanes::Create(this, m_list, m_tree, m_info))
      return -1;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGroupsFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class DockingGroups : public RegistryFrameFixture<CGroupsFrame> {
protected:
  DockingGroups() : RegistryFrameFixture(kGroupsMaker, CRect(0, 0, 1000, 760), true) {}
  // The area the docked panes leave over, measured by InFrame like the pane rectangles, so their
  // edges can be compared directly.
  CRect Client() const { return InFrame(frame->m_hWndMDIClient); }

  // The first point of the pane's caption row that hits the code, in screen
  // coordinates (the caption's buttons lie at its right end).
  static bool FindHit(CDockablePane& pane, LRESULT code, CPoint* at) {
    // Asks the pane itself through WM_NCHITTEST, so neither the mouse nor fixed button positions
    // are needed. The scan runs from right to left and stops at the first match, which is the
    // rightmost pixel of the button. When nothing matches, *at is left unchanged.
    CRect window;
    pane.GetWindowRect(&window);
    // The vertical middle of the caption row: with the window's top at 100 and a caption 20 high,
    // y is 110.
    const int y = window.top + pane.GetCaptionHeight() / 2;
    // A rectangle's right edge lies just outside it, so the last pixel inside is right - 1.
    for (int x = window.right - 1; x >= window.left; --x) {
      if (pane.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code) {
        *at = CPoint(x, y);
        return true;
      }
    }
    return false;
  }
  // The point is in client coordinates of hWnd, unlike the screen coordinates FindHit gives.
  // Pending messages are pumped after the button goes up, so that posted work is done before the
  // caller checks.
  static void Click(HWND hWnd, CPoint point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, at);
    uitest::PumpPending();
  }

};

}  // namespace

// Checks the layout first, then hides one pane, saves, and loads into a second frame that starts
// with all three panes shown. The hidden pane is what tells the loaded state from the created one.
TEST_F(DockingGroups, TheThreePanesLieAroundTheClientAndTheirStateComesBackOnANewFrame) {
  OpenFrame();
  EXPECT_EQ(CDockingManager::GetDockingMode(), DT_SMART);
  CRect frameClient;
  frame->GetClientRect(&frameClient);
  const CRect client = Client();
  const CRect list = InFrame(frame->m_list.m_hWnd);
  const CRect tree = InFrame(frame->m_tree.m_hWnd);
  const CRect info = InFrame(frame->m_info.m_hWnd);
  // The side panes take the full height and the information pane fits between them. For a frame
  // client of 980 by 700 the list is (680, 0, 980, 700), the tree (0, 0, 200, 700), the
  // information pane (200, 550, 680, 700) and the client (200, 0, 680, 550).
  EXPECT_EQ(Box(list), Box(CRect(frameClient.right - 300, 0, frameClient.right, frameClient.bottom)));
  EXPECT_EQ(Box(tree), Box(CRect(0, 0, 200, frameClient.bottom)));
  EXPECT_EQ(Box(info), Box(CRect(200, frameClient.bottom - 150, frameClient.right - 300, frameClient.bottom)));
  EXPECT_EQ(Box(client), Box(CRect(tree.right, 0, list.left, info.top))) << "right of, left of and below the client";

  // The second argument asks for no delay, so the client's new height can be measured right away.
  frame->m_info.ShowPane(FALSE, FALSE, FALSE);
  EXPECT_FALSE(frame->m_info.IsVisible());
  EXPECT_EQ(Client().Height(), client.Height() + 150);

  ASSERT_TRUE(frame->GetDockingManager()->SaveState(kToolbarStates));
  // The caller owns this key and closes it below.
  HKEY appKey = app.GetAppRegistryKey();
  ASSERT_NE(appKey, nullptr);
  HKEY stored = nullptr;
  // Looks just for the key's presence; what the state holds is checked through the second frame.
  EXPECT_EQ(RegOpenKeyExW(appKey, L"ToolbarStates\\BasePane-3102", 0, KEY_READ, &stored), ERROR_SUCCESS);
  if (stored)
    RegCloseKey(stored);
  RegCloseKey(appKey);
  CloseFrame();

  OpenFrame();
  EXPECT_TRUE(frame->m_info.IsVisible()) << "as created, before the state is loaded";
  ASSERT_TRUE(frame->GetDockingManager()->LoadState(kToolbarStates));
  EXPECT_FALSE(frame->m_info.IsVisible());
  EXPECT_TRUE(frame->m_list.IsVisible());
  EXPECT_TRUE(frame->m_tree.IsVisible());
  EXPECT_EQ(Box(InFrame(frame->m_list.m_hWnd)), Box(list));
  EXPECT_EQ(Box(InFrame(frame->m_tree.m_hWnd)), Box(tree));
  // With the information pane still hidden, the client reaches down to the frame's bottom edge
  // instead of stopping at the pane's top. The rectangles are copies from the first frame, so this
  // relies on both frames having the same size.
  EXPECT_EQ(Box(Client()), Box(CRect(tree.right, 0, list.left, frameClient.bottom)));
}

TEST_F(DockingGroups, TwoFloatMultiPanesShareOneMiniFrameWithOneCloseAndComeBackTogether) {
  OpenFrame();
  ASSERT_TRUE(frame->m_list.FloatPane(CRect(300, 120, 620, 520)));
  CPaneFrameWnd* mini = frame->m_list.GetParentMiniFrame();
  ASSERT_NE(mini, nullptr);
  // Docking to a pane that floats joins its mini frame, so the tree ends up floating although the
  // call is a docking one.
  ASSERT_TRUE(frame->m_tree.DockToWindow(&frame->m_list, CBRS_ALIGN_BOTTOM));
  EXPECT_TRUE(frame->m_tree.IsFloating());
  EXPECT_EQ(frame->m_tree.GetParentMiniFrame(), mini) << "one mini frame";
  auto* multi = dynamic_cast<CMultiPaneFrameWnd*>(mini);
  ASSERT_NE(multi, nullptr);
  ASSERT_EQ(multi->GetPaneCount(), 2);
  EXPECT_EQ(multi->GetPanes()[0], &frame->m_list);
  EXPECT_EQ(multi->GetPanes()[1], &frame->m_tree);
  CRect frameClient;
  frame->GetClientRect(&frameClient);
  // With both side panes gone, the client spans the whole width and ends just at the information
  // pane.
  EXPECT_EQ(Box(Client()), Box(CRect(0, 0, frameClient.right, InFrame(frame->m_info.m_hWnd).top)))
      << "the docked places are given back";

  // The list above, the tree below, each with its caption, sharing the client.
  CRect miniClient;
  mini->GetClientRect(&miniClient);
  CRect listRect, treeRect;
  frame->m_list.GetWindowRect(&listRect);
  frame->m_tree.GetWindowRect(&treeRect);
  mini->ScreenToClient(&listRect);
  mini->ScreenToClient(&treeRect);
  // The height is halved in whole numbers and both rectangles share that line: a client 361 high
  // gives the list 0 to 180 and the tree 180 to 361.
  EXPECT_EQ(Box(listRect), Box(CRect(0, 0, miniClient.right, miniClient.bottom / 2)));
  EXPECT_EQ(Box(treeRect), Box(CRect(0, miniClient.bottom / 2, miniClient.right, miniClient.bottom)));
  CRect listClient;
  frame->m_list.GetClientRect(&listClient);
  // A pane's caption belongs to its non-client area, so its client is shorter than its window by
  // the caption's height.
  EXPECT_EQ(listClient.Height(), listRect.Height() - frame->m_list.GetCaptionHeight());

  // A pane that may not float with others is refused.
  CDockablePane plain;
  // The style lacks CBRS_FLOAT_MULTI, which is what the refusal below depends on.
  ASSERT_TRUE(plain.Create(L"Plain", frame, CRect(0, 0, 120, 100), TRUE, 3200,
                           WS_CHILD | WS_VISIBLE | CBRS_LEFT));
  EXPECT_FALSE(plain.DockToWindow(&frame->m_list, CBRS_ALIGN_BOTTOM));
  EXPECT_TRUE(plain.IsDocked());
  // Destroyed before the picture and the later checks, so that it takes no part in the frame's
  // layout or in the saved state.
  plain.DestroyWindow();
  uitest::PumpPending();

  EXPECT_TRUE(programpanes::SavePanesPicture(mini->m_hWnd, L"framework-floating-group.png"));

  // One close hides both; each comes back on its own.
  mini->SendMessage(WM_CLOSE);
  EXPECT_FALSE(frame->m_list.IsVisible());
  EXPECT_FALSE(frame->m_tree.IsVisible());
  EXPECT_FALSE(mini->IsWindowVisible());
  ASSERT_TRUE(::IsWindow(mini->m_hWnd));
  frame->m_tree.ShowPane(TRUE, FALSE, FALSE);
  EXPECT_TRUE(frame->m_tree.IsVisible());
  EXPECT_FALSE(frame->m_list.IsVisible());
  frame->m_tree.GetWindowRect(&treeRect);
  mini->ScreenToClient(&treeRect);
  EXPECT_EQ(Box(treeRect), Box(miniClient)) << "the shown one fills the frame";
  // Both have to be shown before the next step: a pane alone in a mini frame has no caption of its
  // own, so there would be no close button to find.
  frame->m_list.ShowPane(TRUE, FALSE, FALSE);

  // The close button of one caption hides that pane alone.
  CPoint close;
  ASSERT_TRUE(FindHit(frame->m_tree, HTCLOSE, &close));
  // The hit code goes in wParam and the screen position in lParam, as Windows sends a press on a
  // non-client button.
  frame->m_tree.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(close.x, close.y));
  EXPECT_FALSE(frame->m_tree.IsVisible());
  EXPECT_TRUE(frame->m_list.IsVisible());
  // Shown again so that the state saved next holds two visible panes.
  frame->m_tree.ShowPane(TRUE, FALSE, FALSE);

  CRect miniRect;
  mini->GetWindowRect(&miniRect);
  ASSERT_TRUE(frame->GetDockingManager()->SaveState(kToolbarStates));
  CloseFrame();
  OpenFrame();
  ASSERT_TRUE(frame->GetDockingManager()->LoadState(kToolbarStates));
  // The earlier mini frame went with the closed frame, so the pointer is fetched anew before any
  // use.
  mini = frame->m_list.GetParentMiniFrame();
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(frame->m_tree.GetParentMiniFrame(), mini) << "together again";
  ASSERT_EQ(mini->GetPaneCount(), 2);
  EXPECT_EQ(mini->GetPanes()[0], &frame->m_list);
  CRect restored;
  mini->GetWindowRect(&restored);
  EXPECT_EQ(Box(restored), Box(miniRect));
  EXPECT_TRUE(frame->m_list.IsVisible());
  EXPECT_TRUE(frame->m_tree.IsVisible());

  // A double click on the frame's caption docks both back at their edges.
  mini->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(restored.left + 20, restored.top + 5));
  uitest::PumpPending();
  EXPECT_TRUE(frame->m_list.IsDocked());
  EXPECT_TRUE(frame->m_tree.IsDocked());
  EXPECT_EQ(frame->m_list.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(frame->m_tree.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(frame->m_list.GetParentMiniFrame(), nullptr);
}

// Follows a pair through both outcomes of DockToWindow: the information pane first joins a
// floating list pane, leaves it, and then docks beside the same pane once that is docked.
TEST_F(DockingGroups, OneOfAGroupLeavesItAndTheOtherKeepsTheFrame) {
  OpenFrame();
  ASSERT_TRUE(frame->m_list.FloatPane(CRect(300, 120, 620, 520)));
  ASSERT_TRUE(frame->m_info.DockToWindow(&frame->m_list, CBRS_ALIGN_RIGHT));
  CPaneFrameWnd* mini = frame->m_list.GetParentMiniFrame();
  ASSERT_EQ(mini->GetPaneCount(), 2);
  EXPECT_EQ(mini->GetPanes()[1], &frame->m_info);
  CRect miniClient, infoRect;
  mini->GetClientRect(&miniClient);
  frame->m_info.GetWindowRect(&infoRect);
  mini->ScreenToClient(&infoRect);
  // CBRS_ALIGN_RIGHT splits the width instead of the height, and the joining pane gets the right
  // half.
  EXPECT_EQ(Box(infoRect), Box(CRect(miniClient.right / 2, 0, miniClient.right, miniClient.bottom))) << "side by side";

  // Floated on its own, the information pane gets a frame of its own.
  ASSERT_TRUE(frame->m_info.FloatPane(CRect(50, 50, 300, 200)));
  EXPECT_NE(frame->m_info.GetParentMiniFrame(), mini);
  // The pane that left is taken off the old frame's list, and the frame stays with the remaining
  // one.
  EXPECT_EQ(mini->GetPaneCount(), 1);
  CRect listRect;
  frame->m_list.GetWindowRect(&listRect);
  mini->ScreenToClient(&listRect);
  EXPECT_EQ(Box(listRect), Box(miniClient)) << "alone again, without its own caption";
  CRect listClient;
  frame->m_list.GetClientRect(&listClient);
  EXPECT_EQ(listClient.Height(), miniClient.Height());

  // Docked at the list pane's place while the list pane is docked.
  frame->m_list.DockToFrameWindow(CBRS_ALIGN_RIGHT);
  ASSERT_TRUE(frame->m_info.DockToWindow(&frame->m_list, CBRS_ALIGN_BOTTOM));
  EXPECT_TRUE(frame->m_info.IsDocked());
  // The alignment names the side of the list pane, not of the frame: the pane goes below the list
  // and so lies at the right edge.
  EXPECT_EQ(frame->m_info.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
}

TEST_F(DockingGroups, APaneFloatedAndDockedAgainKeepsItsContentsAndLaysThemOutAnew) {
  OpenFrame();
  CCountListPane& list = frame->m_list;
  ASSERT_TRUE(list.FloatPane(CRect(200, 150, 480, 400)));
  CRect client;
  list.GetClientRect(&client);
  // Equal sizes show that the last layout ran with the client the pane has now, not with one from
  // before the move.
  EXPECT_EQ(list.m_laidOut, client.Size());
  CRect mini;
  list.GetParentMiniFrame()->GetClientRect(&mini);
  EXPECT_EQ(client.Size(), mini.Size()) << "alone in its frame, no caption of its own";

  // Noted before docking, to prove that docking itself causes a layout. One move may cause
  // several, so the check below asks for more, not for exactly one more.
  const int layouts = list.m_layouts;
  ASSERT_TRUE(list.DockToFrameWindow(CBRS_ALIGN_RIGHT));
  EXPECT_TRUE(list.IsDocked());
  EXPECT_GT(list.m_layouts, layouts);
  list.GetClientRect(&client);
  EXPECT_EQ(list.m_laidOut, client.Size()) << "the layout ran with the docked client";
  CRect window;
  list.GetWindowRect(&window);
  // The strip for sizing takes 4 of the pane's 300, outside its client, which leaves 296.
  EXPECT_EQ(client.Width(), 300 - 4) << "the sizing strip";
  EXPECT_EQ(client.Height(), window.Height() - list.GetCaptionHeight());
  EXPECT_EQ(list.m_count.GetParent(), &list);
  CString text;
  list.m_count.GetWindowText(text);
  EXPECT_EQ(text, CString(L"0 Measurements"));
  CRect count;
  list.m_count.GetWindowRect(&count);
  list.ScreenToClient(&count);
  // The count box was moved by AdjustLayout, so its filling the client shows that the layout
  // reached the child as well.
  EXPECT_EQ(Box(count), Box(client));

  const int clientWidth = Client().Width();
  CPoint close;
  ASSERT_TRUE(FindHit(list, HTCLOSE, &close));
  list.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(close.x, close.y));
  EXPECT_FALSE(list.IsVisible());
  // The client gains the full 300, sizing strip included, not just the 296 of the pane's client.
  EXPECT_EQ(Client().Width(), clientWidth + 300);
}

// Goes full circle: the pin collapses the pane, hiding and showing act on its tab, a click on the
// tab docks it back at its old place, and a saved collapse is restored on a new frame.
TEST_F(DockingGroups, ThePinCollapsesAPaneToATabOnItsEdgeAndTheTabDocksItBack) {
  OpenFrame();
  CDockablePane& tree = frame->m_tree;
  EXPECT_TRUE(tree.CanAutoHide());
  const CRect before = Client();
  const CRect treePlace = InFrame(tree.m_hWnd);
  CPoint pin;
  // The pin answers the hit test with HTMAXBUTTON, the code used for it throughout these tests.
  ASSERT_TRUE(FindHit(tree, HTMAXBUTTON, &pin)) << "the caption has a pin";
  CPoint close;
  ASSERT_TRUE(FindHit(tree, HTCLOSE, &close));
  EXPECT_LT(pin.x, close.x) << "left of the close button";

  tree.SendMessage(WM_NCLBUTTONDOWN, HTMAXBUTTON, MAKELPARAM(pin.x, pin.y));
  uitest::PumpPending();
  EXPECT_TRUE(tree.IsAutoHideMode());
  EXPECT_TRUE(tree.IsDocked());
  // For a collapsed pane IsVisible speaks of the tab, while IsWindowVisible speaks of the pane's
  // own window, which is hidden.
  EXPECT_TRUE(tree.IsVisible()) << "its tab is shown";
  EXPECT_FALSE(tree.IsWindowVisible());
  CMFCAutoHideBar* strip = tree.GetAutoHideToolBar();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetDlgCtrlID(), AFX_IDW_AUTOHIDE_LEFT);
  EXPECT_EQ(strip->GetEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(strip->IsWindowVisible());
  const int thickness = CMFCAutoHideBar::GetThickness();
  EXPECT_EQ(Box(InFrame(strip->m_hWnd)), Box(CRect(0, 0, thickness, treePlace.bottom)));
  EXPECT_EQ(Box(Client()), Box(CRect(thickness, before.top, before.right, before.bottom)));
  // With a tree 200 wide and a strip 24 wide, the client would grow by 176.
  EXPECT_EQ(Client().Width(), before.Width() + treePlace.Width() - thickness)
      << "the client takes the pane's width, less the strip";
  // The strip takes the full height at the left edge, so the information pane starts to its right
  // too.
  EXPECT_EQ(InFrame(frame->m_info.m_hWnd).left, thickness);
  ASSERT_EQ(strip->GetButtonCount(), 1);
  // In the strip's own client coordinates, as HitTest and Click need them. It is kept for the
  // click further down, after the tab has gone and come back at the same place.
  const CRect tab = strip->GetButtonRect(&tree);
  ASSERT_FALSE(tab.IsRectEmpty());
  EXPECT_GT(tab.Height(), tab.Width()) << "a tab along the left strip";
  EXPECT_EQ(strip->HitTest(tab.CenterPoint()), &tree);
  EXPECT_TRUE(programpanes::SavePanesPicture(frame->m_hWnd, L"framework-auto-hide.png"));
  EXPECT_FALSE(strip->AllowShowOnList()) << "no strip in lists of the frame's panes";

  // Hidden, a collapsed pane's tab goes, and the strip with its last tab.
  tree.ShowPane(FALSE, FALSE, FALSE);
  EXPECT_FALSE(tree.IsVisible());
  EXPECT_FALSE(strip->IsWindowVisible());
  EXPECT_EQ(Client().left, 0);
  // Showing brings back the tab and the strip but doesn't dock the pane: it stays collapsed.
  tree.ShowPane(TRUE, FALSE, FALSE);
  EXPECT_TRUE(strip->IsWindowVisible());
  EXPECT_TRUE(tree.IsAutoHideMode());

  Click(strip->m_hWnd, tab.CenterPoint());
  EXPECT_FALSE(tree.IsAutoHideMode());
  EXPECT_TRUE(tree.IsWindowVisible());
  EXPECT_FALSE(strip->IsWindowVisible());
  EXPECT_EQ(Box(Client()), Box(before));
  EXPECT_EQ(Box(InFrame(tree.m_hWnd)), Box(treePlace));

  // Collapsed, saved, and collapsed again on a new frame.
  ASSERT_NE(tree.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr);
  ASSERT_TRUE(frame->GetDockingManager()->SaveState(kToolbarStates));
  CloseFrame();
  OpenFrame();
  ASSERT_TRUE(frame->GetDockingManager()->LoadState(kToolbarStates));
  EXPECT_TRUE(frame->m_tree.IsAutoHideMode());
  ASSERT_NE(frame->m_tree.GetAutoHideToolBar(), nullptr);
  EXPECT_TRUE(frame->m_tree.GetAutoHideToolBar()->IsWindowVisible());
  EXPECT_EQ(Client().left, thickness);
  // The restored collapse belongs to the tree alone; the other side pane stays open.
  EXPECT_FALSE(frame->m_list.IsAutoHideMode());
}

TEST_F(DockingGroups, WithoutAutoHideForItsEdgeAPaneHasNoPin) {
  OpenFrame();
  // The frame enabled all sides when it was created. This second call narrows that to the right,
  // and the existing panes follow it without being made again.
  frame->EnableAutoHidePanes(CBRS_ALIGN_RIGHT);
  CPoint at;
  EXPECT_FALSE(FindHit(frame->m_tree, HTMAXBUTTON, &at));
  // A refused collapse returns null and leaves the pane's mode as it was.
  EXPECT_EQ(frame->m_tree.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr);
  EXPECT_FALSE(frame->m_tree.IsAutoHideMode());
  EXPECT_TRUE(FindHit(frame->m_list, HTMAXBUTTON, &at));

  // A floating pane has none either; a collapsed one that floats leaves its strip.
  ASSERT_NE(frame->m_list.SetAutoHideMode(TRUE, CBRS_ALIGN_RIGHT), nullptr);
  // Fetched while the pane is still collapsed, because floating takes it off the strip and the
  // strip is checked afterwards.
  CMFCAutoHideBar* strip = frame->m_list.GetAutoHideToolBar();
  ASSERT_TRUE(frame->m_list.FloatPane(CRect(100, 100, 400, 400)));
  EXPECT_FALSE(frame->m_list.IsAutoHideMode());
  EXPECT_TRUE(frame->m_list.IsVisible());
  EXPECT_FALSE(strip->IsWindowVisible());
  EXPECT_FALSE(FindHit(frame->m_list, HTMAXBUTTON, &at));
}

TEST_F(DockingGroups, ATabbedGroupOfThreeKeepsOnePlaceAndComesBackAsAGroup) {
  OpenFrame();
  // LR_SHARED makes this a system icon that must not be destroyed, so the three panes can use the
  // same handle.
  HICON icon = static_cast<HICON>(::LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED));
  ASSERT_NE(icon, nullptr);
  // The cast gives the braced list one element type; a CCountListPane pointer beside CDockablePane
  // pointers would not let it be deduced.
  for (CDockablePane* pane : {static_cast<CDockablePane*>(&frame->m_list), &frame->m_tree, &frame->m_info})
    pane->SetIcon(icon, FALSE);
  CRect frameClient;
  frame->GetClientRect(&frameClient);
  const CRect listPlace = InFrame(frame->m_list.m_hWnd);
  CDockablePane* group = nullptr;
  // The first attach makes the tabbed pane and hands it back through group. The third argument
  // makes the tree the active tab, and the next call passes FALSE so that it stays so, which the
  // restored group is checked for.
  ASSERT_NE(frame->m_tree.AttachToTabWnd(&frame->m_list, DM_SHOW, TRUE, &group), nullptr);
  ASSERT_NE(frame->m_info.AttachToTabWnd(&frame->m_list, DM_SHOW, FALSE), nullptr);
  auto* tabs = dynamic_cast<CTabbedPane*>(group);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetTabCount(), 3);
  EXPECT_EQ(Box(InFrame(tabs->m_hWnd)), Box(listPlace)) << "one place: the list pane's";
  // The tree's and the information pane's places are free now, so the client runs from the left
  // edge to the list's place at full height.
  EXPECT_EQ(Box(Client()), Box(CRect(0, 0, listPlace.left, frameClient.bottom)));
  // The tab control is looked up by its window class, so the icons are read from what Windows
  // holds and not from the panes.
  HWND tabCtrl = ::FindWindowExW(tabs->m_hWnd, nullptr, WC_TABCONTROLW, nullptr);
  ASSERT_NE(tabCtrl, nullptr);
  for (int i = 0; i < 3; ++i) {
    TCITEMW item{};
    item.mask = TCIF_IMAGE;
    ASSERT_TRUE(::SendMessageW(tabCtrl, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)));
    // An item without an image reports -1, so zero or more means that the pane's icon reached its
    // tab.
    EXPECT_GE(item.iImage, 0) << i;
  }
  EXPECT_FALSE(tabs->CanAutoHide()) << "a group keeps no pin";

  ASSERT_TRUE(frame->GetDockingManager()->SaveState(kToolbarStates));
  CloseFrame();
  OpenFrame();
  ASSERT_TRUE(frame->GetDockingManager()->LoadState(kToolbarStates));
  // Loading builds a new tabbed pane, reached here through a member, since the earlier one
  // belonged to the closed frame.
  CTabbedPane* restored = frame->m_list.GetParentTabbedPane();
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(restored->GetTabCount(), 3);
  EXPECT_EQ(restored->GetTab(0), &frame->m_list);
  EXPECT_EQ(restored->GetTab(1), &frame->m_tree);
  EXPECT_EQ(restored->GetTab(2), &frame->m_info);
  EXPECT_EQ(restored->GetActiveTab(), &frame->m_tree);
  EXPECT_EQ(Box(InFrame(restored->m_hWnd)), Box(listPlace));
}

TEST_F(DockingGroups, AStoredGroupWhoseFirstPaneIsGoneFloatsTheOtherAlone) {
  OpenFrame();
  ASSERT_TRUE(frame->m_list.FloatPane(CRect(300, 120, 620, 520)));
  ASSERT_TRUE(frame->m_tree.DockToWindow(&frame->m_list, CBRS_ALIGN_BOTTOM));
  ASSERT_TRUE(frame->GetDockingManager()->SaveState(kToolbarStates));
  // The tree names a group leader no frame has.
  HKEY appKey = app.GetAppRegistryKey();
  HKEY key = nullptr;
  // The value is changed after SaveState, which writes this section, and before the new frame
  // reads it.
  ASSERT_EQ(RegOpenKeyExW(appKey, L"ToolbarStates\\Pane-3100", 0, KEY_WRITE, &key), ERROR_SUCCESS);
  const DWORD missing = 999;
  RegSetValueExW(key, L"FloatGroup", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&missing), sizeof missing);
  RegCloseKey(key);
  RegCloseKey(appKey);
  CloseFrame();

  OpenFrame();
  // The result is not asserted; what counts is where the panes end up.
  frame->GetDockingManager()->LoadState(kToolbarStates);
  uitest::PumpPending();
  EXPECT_TRUE(frame->m_tree.IsFloating());
  EXPECT_TRUE(frame->m_list.IsFloating());
  // The tree can't join a leader that isn't there, so it floats in a mini frame of its own and
  // leaves the list pane alone in the other.
  EXPECT_NE(frame->m_tree.GetParentMiniFrame(), frame->m_list.GetParentMiniFrame());
  EXPECT_EQ(frame->m_list.GetParentMiniFrame()->GetPaneCount(), 1);
}
