// The MDI tabs of CMDIFrameWndEx (one tab per child in the order they were
// made, the active tab's close button, the document list, dragging) and its
// window list, with pictures of both.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// The bench registers this id with EnableWindowsDialog, and the window list tests send the same id
// as WM_COMMAND to open the dialog, so both sides must use one value.
const UINT ID_TT_WINDOW_LIST = 131;

// A view that draws its own title in a colour, also into pictures.
class CTabbedView : public CView {
  // Open hands this class over as RUNTIME_CLASS, so the child frame can create the view by itself;
  // that needs the dynamic creation entry and a default constructor.
  DECLARE_DYNCREATE(CTabbedView)
public:
  void OnDraw(CDC* pDC) override {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(255, 255, 255));
    // The title is read from the parent frame at each drawing, so the text in a picture shows
    // which child is in front and follows a rename.
    CString title;
    GetParentFrame()->GetWindowText(title);
    ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    ::SetTextColor(pDC->m_hDC, RGB(0, 70, 160));
    ::SelectObject(pDC->m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::TextOutW(pDC->m_hDC, 16, 16, title, title.GetLength());
  }

protected:
  // WM_PRINTCLIENT carries the target device context in wParam. Passing it to OnDraw gives a
  // picture the same content as the screen; FromHandle wraps the handle without owning it.
  LRESULT OnPrintClient(WPARAM wParam, LPARAM) {
    OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTabbedView, CView)
BEGIN_MESSAGE_MAP(CTabbedView, CView)
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

// Counts the WM_CLOSE messages it is sent.
class CTabCountingChild : public CMDIChildWndEx {
public:
  // Can be read only while the child still exists, so the tests look at the counter of the child
  // that stays open.
  int closes = 0;

protected:
  // The count goes up before the base class runs, because handling WM_CLOSE can destroy the window
  // together with this object. Incrementing afterwards could write to a member that is gone.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE)
      ++closes;
    return CMDIChildWndEx::WindowProc(message, wParam, lParam);
  }
};

// One application, one frame and its children for a single test. The application is declared
// first, so it exists before the frame is created and outlives it. The frame and the children come
// from new and are ended through their windows, not by delete.
struct TabBench {
  CWinAppEx app;
  // Null after construction means that the frame could not be created. Tests check this first,
  // because the other helpers, apart from Alive and the destructor, use the frame without asking.
  CMDIFrameWndEx* frame = new CMDIFrameWndEx;
  std::vector<CTabCountingChild*> children;

  // With tabs set to false the frame stays a plain MDI frame, and Tabs() gives null until a test
  // switches the tabs on.
  explicit TabBench(bool tabs = true) {
    if (!frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(30, 30, 930, 630))) {
      frame = nullptr;
      return;
    }
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->EnableWindowsDialog(ID_TT_WINDOW_LIST, L"Activates one of the existing windows\nWindow activation", TRUE);
    if (tabs) {
      CMDITabInfo info;
      info.m_style = CMFCTabCtrl::STYLE_3D_ONENOTE;
      info.m_bActiveTabCloseButton = TRUE;
      info.m_bTabIcons = FALSE;
      info.m_bAutoColor = TRUE;
      info.m_bDocumentMenu = TRUE;
      info.m_bEnableTabSwap = TRUE;
      frame->EnableMDITabbedGroups(TRUE, info);
    }
  }
  ~TabBench() {
    // Cleared before the windows go, so the application does not point at a frame that is being
    // destroyed.
    app.m_pMainWnd = nullptr;
    // Alive returns a list of its own, so destroying children does not disturb the loop, and
    // children a test has already closed are left out.
    for (CTabCountingChild* child : Alive())
      child->MDIDestroy();
    // Messages posted while the children were closing are handled while their frame still exists;
    // the second pumping clears what the frame leaves behind before the next test.
    uitest::PumpPending();
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
  }
  // The children not closed yet (pointers of closed ones are only compared).
  std::vector<CTabCountingChild*> Alive() const {
    std::vector<CTabCountingChild*> alive;
    if (!frame)
      return alive;
    // The frame's own list decides who is still open. The children vector never shrinks, so it may
    // hold pointers to closed children, which must not be dereferenced.
    const std::vector<CMDIChildWnd*> open = frame->GetMDIChildren();
    for (CTabCountingChild* child : children) {
      // The frame lists base class pointers, so the cast brings both sides to the same type before
      // the addresses are compared.
      if (std::find(open.begin(), open.end(), static_cast<CMDIChildWnd*>(child)) != open.end())
        alive.push_back(child);
    }
    return alive;
  }
  // Creates a child with a view, makes it visible and returns it, or null if the window could not
  // be created. Only successful children are recorded. The vector does not own them.
  CTabCountingChild* Open(const wchar_t* title) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTabbedView);
    auto* child = new CTabCountingChild;
    if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame,
                       &context))
      return nullptr;
    // There is no document, hence the null. The child opened last is the active one afterwards,
    // which the tests build on when they activate another child first.
    child->InitialUpdateFrame(nullptr, TRUE);
    children.push_back(child);
    uitest::PumpPending();
    return child;
  }
  // Null while the tabs are off. Labels, CentreOf and Click dereference the result, so they may be
  // called only while the tabs are on.
  CMFCTabCtrl* Tabs() const { return frame->GetMDITabs(); }
  // Read from left to right by tab index, so one comparison checks the titles, their number and
  // their order.
  std::vector<CString> Labels() const {
    std::vector<CString> labels;
    for (int i = 0; i < Tabs()->GetTabsNum(); ++i)
      labels.push_back(Tabs()->GetTabLabel(i));
    return labels;
  }
  // The point is in client coordinates of the tab control, as the mouse messages in Click expect
  // it.
  CPoint CentreOf(int tab) const {
    CRect rect;
    Tabs()->GetTabRect(tab, rect);
    return rect.CenterPoint();
  }
  // The press is handled before SendMessage returns, including a menu it opens or a child it
  // closes. The release is therefore sent only if the tab window still exists. Pumping at the end
  // lets callers check the outcome at once.
  void Click(CPoint at) const {
    Tabs()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    if (::IsWindow(Tabs()->m_hWnd))
      Tabs()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    uitest::PumpPending();
  }
};

// Screen coordinates make windows with different parents comparable.
CRect ScreenRectOf(HWND hWnd) {
  CRect rect;
  ::GetWindowRect(hWnd, &rect);
  return rect;
}

// MN_GETHMENU asks an open popup window for the menu it shows. Without a menu the list stays
// empty. Texts are cut to 127 characters by the buffer, and a separator gives an empty entry.
std::vector<std::wstring> MenuItems(HWND menuWindow) {
  std::vector<std::wstring> items;
  HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    items.emplace_back(text);
  }
  return items;
}

std::vector<std::wstring> ListItems(HWND list) {
  std::vector<std::wstring> items;
  // LB_GETCOUNT answers -1 on an error; the loop then does not run and the result is empty.
  const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = {};
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

// Draws a window with its frame into a bitmap of the same size and saves it under the name; the
// result is that of the saving.
bool SavePicture(HWND window, const wchar_t* name) {
  const CRect rect = ScreenRectOf(window);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // The bitmap is made to match the screen, not the new memory context, which starts with a
  // monochrome bitmap and would give a black and white picture.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, rect.Width(), rect.Height());
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  PrintWindowWithChildren(window, dc);
  ::SelectObject(dc, old);
  // By now the bitmap is out of the memory context. It must live until it has been saved and is
  // deleted after that.
  const bool saved = SaveTestPicture(bitmap, name);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return saved;
}

}  // namespace

TEST(MdiTabs, OneTabPerChildInTheOrderTheyWereMadeOverTheClient) {
  TabBench bench;
  ASSERT_NE(bench.frame, nullptr);
  ASSERT_TRUE(bench.frame->AreMDITabs());
  CTabCountingChild* first = bench.Open(L"Order spectrum");
  CTabCountingChild* second = bench.Open(L"Single values");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(bench.Labels(), (std::vector<CString>{L"Order spectrum", L"Single values"}));
  // Tab indexes start at 0, so 1 is the second child, the one opened last.
  EXPECT_EQ(bench.Tabs()->GetActiveTab(), 1);
  EXPECT_EQ(bench.frame->GetMDITabParams().m_style, CMFCTabCtrl::STYLE_3D_ONENOTE);

  // The strip lies right above the MDI client; the children fill the client.
  const CRect strip = ScreenRectOf(bench.Tabs()->m_hWnd);
  const CRect client = ScreenRectOf(bench.frame->m_hWndMDIClient);
  EXPECT_TRUE(bench.Tabs()->IsWindowVisible());
  EXPECT_EQ(strip.Height(), CMFCTabCtrl::StripHeight());
  // The bottom of a rectangle is exclusive, so equal values mean that the strip and the client
  // touch without a gap or an overlap.
  EXPECT_EQ(strip.bottom, client.top);
  EXPECT_EQ(strip.left, client.left);
  EXPECT_EQ(strip.right, client.right);
  CRect inside;
  ::GetClientRect(bench.frame->m_hWndMDIClient, &inside);
  for (CMDIChildWnd* child : {static_cast<CMDIChildWnd*>(first), static_cast<CMDIChildWnd*>(second)}) {
    CRect rect;
    child->GetWindowRect(&rect);
    // The outer size of the child is compared with the inner size of the client, which leaves out
    // a border the client may have.
    EXPECT_EQ(rect.Width(), inside.Width());
    EXPECT_EQ(rect.Height(), inside.Height());
    // Open asks for WS_OVERLAPPEDWINDOW, which includes a caption, so its absence shows that the
    // tabbed mode took it away.
    EXPECT_FALSE(child->GetStyle() & WS_CAPTION);
  }

  // A click on the first tab activates it; a renamed child renames its tab.
  bench.Click(bench.CentreOf(0));
  EXPECT_EQ(bench.frame->MDIGetActive(), first);
  EXPECT_EQ(bench.Tabs()->GetActiveTab(), 0);
  // The new title reaches the window text, and with it the tab, through the OnUpdateFrameTitle
  // call that follows.
  second->SetTitle(L"Distribution");
  second->OnUpdateFrameTitle(TRUE);
  EXPECT_EQ(bench.Labels(), (std::vector<CString>{L"Order spectrum", L"Distribution"}));
}

TEST(MdiTabs, TheActiveTabsCloseButtonClosesThatChildOnly) {
  TabBench bench;
  ASSERT_NE(bench.frame, nullptr);
  CTabCountingChild* first = bench.Open(L"First");
  CTabCountingChild* second = bench.Open(L"Second");
  ASSERT_TRUE(first && second);
  // The second child is active after opening. Activating the first moves the close button to tab 0
  // and makes sure that the button follows the active tab, not the last one.
  bench.frame->MDIActivate(first);
  uitest::PumpPending();
  const CRect close = bench.Tabs()->GetCloseButtonRect();
  ASSERT_FALSE(close.IsRectEmpty());
  CRect firstTab;
  bench.Tabs()->GetTabRect(0, firstTab);
  EXPECT_TRUE(firstTab.PtInRect(close.CenterPoint()));
  EXPECT_EQ(second->closes, 0);
  bench.Click(close.CenterPoint());
  // The first child is judged by its missing label, not by its counter, since its object may be
  // gone with its window.
  EXPECT_EQ(bench.Labels(), std::vector<CString>{L"Second"});
  EXPECT_EQ(second->closes, 0);
  EXPECT_EQ(bench.frame->MDIGetActive(), second);
}

TEST(MdiTabs, TheListButtonOffersEveryTitleAndActivatesTheChosenOne) {
  TabBench bench;
  ASSERT_NE(bench.frame, nullptr);
  CTabCountingChild* first = bench.Open(L"Order spectrum");
  CTabCountingChild* second = bench.Open(L"Single values");
  ASSERT_TRUE(first && second);
  std::vector<std::wstring> offered;
  // The watcher has to be set up before the click, because the click does not return while the
  // menu is open; the callback answers the menu from within.
  uitest::WhenShown watch(uitest::kMenuClass, [&](HWND menu) {
    offered = MenuItems(menu);
    // Position 0 is the child that is not active, so the later check of the active child cannot
    // pass by itself.
    uitest::ChooseMenuItem(menu, 0);
  });
  bench.Click(bench.Tabs()->GetListButtonRect().CenterPoint());
  EXPECT_TRUE(watch.Fired());
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"Order spectrum", L"Single values"}));
  EXPECT_EQ(bench.frame->MDIGetActive(), first);
}

TEST(MdiTabs, ADraggedTabChangesPlaces) {
  TabBench bench;
  ASSERT_NE(bench.frame, nullptr);
  // The && operator works from left to right, so the tabs are made as One, Two, Three.
  ASSERT_TRUE(bench.Open(L"One") && bench.Open(L"Two") && bench.Open(L"Three"));
  // Both points are taken before the drag, while the tabs are still in their first places.
  const CPoint from = bench.CentreOf(0);
  const CPoint to = bench.CentreOf(2);
  CMFCTabCtrl* tabs = bench.Tabs();
  tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  tabs->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  tabs->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  // The dragged tab is moved, not exchanged: One goes from index 0 to 2 and the others shift left.
  // An exchange would give Three, Two, One.
  EXPECT_EQ(bench.Labels(), (std::vector<CString>{L"Two", L"Three", L"One"}));
  // A capture left behind would keep sending mouse input to the strip after the drag.
  EXPECT_EQ(::GetCapture(), nullptr);
  // The order of the tabs is the order of the window list too.
  std::vector<CString> listed;
  for (CMDIChildWnd* child : bench.frame->GetMDIChildren()) {
    CString title;
    child->GetWindowText(title);
    listed.push_back(title);
  }
  EXPECT_EQ(listed, bench.Labels());
}

TEST(MdiTabs, WithoutTabsThereIsNoStripAndTheClientTakesTheRoom) {
  TabBench bench(false);
  ASSERT_NE(bench.frame, nullptr);
  ASSERT_TRUE(bench.Open(L"One") && bench.Open(L"Two"));
  EXPECT_FALSE(bench.frame->AreMDITabs());
  EXPECT_EQ(bench.frame->GetMDITabs(), nullptr);
  // GetDlgItem finds hidden children too, so null means that no strip window exists, not just that
  // it is invisible.
  EXPECT_EQ(::GetDlgItem(bench.frame->m_hWnd, AFX_IDW_MDI_TABS), nullptr);
  CRect frameClient;
  bench.frame->GetClientRect(&frameClient);
  // Converted to screen coordinates to match ScreenRectOf; the same rectangle is compared again
  // after the tabs were switched on and off.
  bench.frame->ClientToScreen(&frameClient);
  EXPECT_EQ(ScreenRectOf(bench.frame->m_hWndMDIClient), frameClient);

  // Switched on and off again: the children get their frames back.
  CMDITabInfo info;
  ASSERT_TRUE(bench.frame->EnableMDITabbedGroups(TRUE, info));
  // Children opened before the tabs were switched on get their tabs as well.
  EXPECT_EQ(bench.Tabs()->GetTabsNum(), 2);
  EXPECT_FALSE(bench.children[0]->GetStyle() & WS_CAPTION);
  ASSERT_TRUE(bench.frame->EnableMDITabbedGroups(FALSE, info));
  EXPECT_EQ(::GetDlgItem(bench.frame->m_hWnd, AFX_IDW_MDI_TABS), nullptr);
  EXPECT_EQ(ScreenRectOf(bench.frame->m_hWndMDIClient), frameClient);
  EXPECT_TRUE(bench.children[0]->GetStyle() & WS_CAPTION);
}

TEST(WindowList, ListsTheChildrenActivatesAndClosesThem) {
  TabBench bench;
  ASSERT_NE(bench.frame, nullptr);
  CTabCountingChild* first = bench.Open(L"Order spectrum");
  CTabCountingChild* second = bench.Open(L"Single values");
  ASSERT_TRUE(first && second);
  // The first child is made active, so that choosing row 1 of the list causes a visible change.
  bench.frame->MDIActivate(first);
  uitest::PumpPending();
  EXPECT_EQ(bench.frame->GetWindowsDialogCommand(), ID_TT_WINDOW_LIST);

  // Activate on the second.
  std::vector<std::wstring> listed;
  // Starts as true, so the check below fails if the dialog never appears.
  bool helpShown = true;
  uitest::WhenShown activate(uitest::kDialogClass, [&](HWND dialog) {
    HWND list = ::GetDlgItem(dialog, AFX_IDC_WINDOWS_LIST);
    listed = ListItems(list);
    helpShown = ::IsWindowVisible(::GetDlgItem(dialog, IDHELP)) != FALSE;
    ::SendMessageW(list, LB_SETCURSEL, 1, 0);
    uitest::PressButton(dialog, AFX_IDC_WINDOWS_ACTIVATE);
  });
  // The dialog is answered by the callback during this call, so the captured variables are filled
  // when it returns.
  bench.frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TT_WINDOW_LIST, 0), 0);
  EXPECT_TRUE(activate.Fired());
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"Order spectrum", L"Single values"}));
  EXPECT_FALSE(helpShown);
  EXPECT_EQ(bench.frame->MDIGetActive(), second);

  // Close on the second, then OK.
  std::vector<std::wstring> afterClose;
  uitest::WhenShown close(uitest::kDialogClass, [&](HWND dialog) {
    HWND list = ::GetDlgItem(dialog, AFX_IDC_WINDOWS_LIST);
    ::SendMessageW(list, LB_SETCURSEL, 1, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(AFX_IDC_WINDOWS_CLOSE, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, AFX_IDC_WINDOWS_CLOSE)));
    // The close command was sent, not posted, so it has been handled by now. The dialog is still
    // open and its list can be read again before OK ends it.
    afterClose = ListItems(list);
    uitest::PressButton(dialog, IDOK);
  });
  bench.frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TT_WINDOW_LIST, 0), 0);
  EXPECT_TRUE(close.Fired());
  EXPECT_EQ(afterClose, std::vector<std::wstring>{L"Order spectrum"});
  EXPECT_EQ(bench.frame->GetMDIChildren().size(), 1u);
  EXPECT_EQ(bench.frame->MDIGetActive(), first);
}

TEST(Screenshots, MdiTabsWithThreeChildrenTheSecondActiveAndTheWindowList) {
  TabBench bench;
  ASSERT_NE(bench.frame, nullptr);
  CTabCountingChild* second = nullptr;
  ASSERT_NE(bench.Open(L"Order spectrum - stage 2"), nullptr);
  // The middle child is kept, so that the picture has an inactive tab on either side of the active
  // one.
  ASSERT_NE(second = bench.Open(L"Single values - torque"), nullptr);
  ASSERT_NE(bench.Open(L"Limits - run 4711"), nullptr);
  bench.frame->MDIActivate(second);
  uitest::PumpFor(200);
  // Frames and children are painted at once, before the picture is taken.
  bench.frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  EXPECT_EQ(bench.Tabs()->GetActiveTab(), 1);
  EXPECT_TRUE(SavePicture(bench.frame->m_hWnd, L"framework-mdi-tabs.png"));

  bool saved = false;
  uitest::WhenShown list(uitest::kDialogClass, [&](HWND dialog) {
    // The picture has to be taken here, while the dialog is open; OK closes it. If no dialog
    // shows, saved stays false.
    saved = SavePicture(dialog, L"framework-window-list.png");
    uitest::PressButton(dialog, IDOK);
  });
  bench.frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TT_WINDOW_LIST, 0), 0);
  EXPECT_TRUE(list.Fired());
  EXPECT_TRUE(saved);
}
