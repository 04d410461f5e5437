// Docking panes in an MDI main frame: edges, floating, tabs, and the layout
// kept in the registry below the application's "Workspace" section.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "RegistryFrameFixture.h"
#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

// Rectangles compared as text, so a failure shows them.
std::string R(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

const wchar_t kMaker[] = L"LumetraDockingTest";
const UINT ID_MODULES_PANE = 501;
const UINT ID_OUTPUT_PANE = 502;

bool KeyBelowApp(CWinApp& app, const wchar_t* path) {
  HKEY appKey = app.GetAppRegistryKey();
  if (!appKey)
    return false;
  HKEY key = nullptr;
  const bool found = RegOpenKeyExW(appKey, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
  if (key)
    RegCloseKey(key);
  RegCloseKey(appKey);
  return found;
}

// A main frame with a pane at the left and one at the bottom.
class CDockFrame : public CMDIFrameWndEx {
public:
  CDockablePane m_modules;
  CDockablePane m_output;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (!m_modules.Create(L"Modules", this, CRect(0, 0, 180, 200), TRUE, ID_MODULES_PANE,
                          style | CBRS_LEFT) ||
        !m_output.Create(L"Output", this, CRect(0, 0, 200, 120), TRUE, ID_OUTPUT_PANE,
                         style | CBRS_BOTTOM | CBRS_FLOAT_MULTI))
      return -1;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDockFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class Docking : public RegistryFrameFixture<CDockFrame> {
protected:
  Docking() : RegistryFrameFixture(kMaker, CRect(0, 0, 800, 600), false) {}
};

}  // namespace

TEST_F(Docking, PanesTakeTheirEdgesAndTheMdiClientTheRest) {
  OpenFrame();
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_TRUE(frame->m_modules.IsDocked());
  EXPECT_FALSE(frame->m_modules.IsFloating());
  EXPECT_FALSE(frame->m_modules.IsTabbed());
  EXPECT_EQ(frame->m_modules.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(frame->m_output.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  // The bar style stays out of the window style.
  EXPECT_EQ(frame->m_output.GetPaneStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
  EXPECT_EQ(frame->m_output.GetStyle() & 0xFFFF, 0u);

  // Panes in the order they came: the left one takes the whole height.
  EXPECT_EQ(R(InFrame(frame->m_modules.m_hWnd)), R(CRect(0, 0, 180, client.bottom)));
  EXPECT_EQ(R(InFrame(frame->m_output.m_hWnd)), R(CRect(180, client.bottom - 120, client.right, client.bottom)));
  EXPECT_EQ(R(InFrame(frame->m_hWndMDIClient)), R(CRect(180, 0, client.right, client.bottom - 120)));

  // A hidden pane gives its room back.
  frame->m_output.ShowPane(FALSE, FALSE, FALSE);
  EXPECT_FALSE(frame->m_output.IsVisible());
  EXPECT_EQ(R(InFrame(frame->m_hWndMDIClient)), R(CRect(180, 0, client.right, client.bottom)));
  frame->m_output.ShowPane(TRUE, FALSE, FALSE);
  EXPECT_TRUE(frame->m_output.IsVisible());
  EXPECT_EQ(R(InFrame(frame->m_hWndMDIClient)), R(CRect(180, 0, client.right, client.bottom - 120)));

  // Docked again at another edge.
  frame->m_output.DockToFrameWindow(CBRS_ALIGN_RIGHT);
  EXPECT_EQ(frame->m_output.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT));
  EXPECT_EQ(R(InFrame(frame->m_output.m_hWnd)), R(CRect(client.right - 200, 0, client.right, client.bottom)));
}

TEST_F(Docking, AFloatedPaneComesBackFloatingAtItsRectangle) {
  OpenFrame();
  const CRect floatAt(120, 130, 420, 380);
  ASSERT_TRUE(frame->m_output.FloatPane(floatAt));
  EXPECT_TRUE(frame->m_output.IsFloating());
  EXPECT_FALSE(frame->m_output.IsDocked());
  CPaneFrameWnd* mini = frame->m_output.GetParentMiniFrame();
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->IsKindOf(RUNTIME_CLASS(CMultiPaneFrameWnd)));  // CBRS_FLOAT_MULTI
  EXPECT_EQ(frame->m_output.GetParent(), mini);
  EXPECT_EQ(::GetWindow(mini->m_hWnd, GW_OWNER), frame->m_hWnd);
  CRect rect;
  mini->GetWindowRect(&rect);
  EXPECT_EQ(R(rect), R(floatAt));
  // Floating again moves the small frame.
  const CRect moved(140, 150, 460, 420);
  ASSERT_TRUE(frame->m_output.FloatPane(moved));
  EXPECT_EQ(frame->m_output.GetParentMiniFrame(), mini);
  mini->GetWindowRect(&rect);
  EXPECT_EQ(R(rect), R(moved));
  // The other pane is docked wider and hidden.
  frame->m_modules.SetDockedSize(CSize(230, 200));
  frame->m_modules.ShowPane(FALSE, FALSE, FALSE);

  ASSERT_TRUE(frame->GetDockingManager()->SaveState());
  EXPECT_TRUE(KeyBelowApp(app, L"Workspace\\BasePane-502"));
  EXPECT_TRUE(KeyBelowApp(app, L"Workspace\\Pane-502"));
  EXPECT_TRUE(KeyBelowApp(app, L"Workspace\\BasePane-501"));
  CloseFrame();

  OpenFrame();
  EXPECT_TRUE(frame->m_output.IsDocked());  // as created, before the state is loaded
  ASSERT_TRUE(frame->GetDockingManager()->LoadState());
  EXPECT_TRUE(frame->m_output.IsFloating());
  EXPECT_TRUE(frame->m_output.IsVisible());
  ASSERT_NE(frame->m_output.GetParentMiniFrame(), nullptr);
  frame->m_output.GetParentMiniFrame()->GetWindowRect(&rect);
  EXPECT_EQ(R(rect), R(moved));
  EXPECT_TRUE(frame->m_modules.IsDocked());
  EXPECT_FALSE(frame->m_modules.IsVisible());
  EXPECT_EQ(frame->m_modules.GetDockedSize().cx, 230);
  frame->m_modules.ShowPane(TRUE, FALSE, FALSE);
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(R(InFrame(frame->m_modules.m_hWnd)), R(CRect(0, 0, 230, client.bottom)));

  // Docked again, the small frame goes.
  frame->m_output.DockToFrameWindow(CBRS_ALIGN_BOTTOM);
  EXPECT_TRUE(frame->m_output.IsDocked());
  EXPECT_EQ(frame->m_output.GetParentMiniFrame(), nullptr);
  EXPECT_EQ(frame->m_output.GetParent(), frame);
}

TEST_F(Docking, ClosingTheSmallFrameHidesItsPane) {
  OpenFrame();
  ASSERT_TRUE(frame->m_output.FloatPane(CRect(100, 100, 300, 260)));
  CPaneFrameWnd* mini = frame->m_output.GetParentMiniFrame();
  mini->SendMessage(WM_CLOSE);
  EXPECT_TRUE(frame->m_output.IsFloating());
  EXPECT_FALSE(frame->m_output.IsVisible());
  EXPECT_TRUE(::IsWindow(mini->m_hWnd));
  frame->m_output.ShowPane(TRUE, FALSE, FALSE);
  EXPECT_TRUE(frame->m_output.IsVisible());
}

TEST_F(Docking, TwoPanesShareOnePlaceInTabsAndComeBackSo) {
  OpenFrame();
  CDockablePane* tabbed = nullptr;
  ASSERT_NE(frame->m_output.AttachToTabWnd(&frame->m_modules, DM_SHOW, TRUE, &tabbed), nullptr);
  ASSERT_NE(tabbed, nullptr);
  auto* tabs = dynamic_cast<CTabbedPane*>(tabbed);
  ASSERT_NE(tabs, nullptr);
  EXPECT_TRUE(frame->m_output.IsTabbed());
  EXPECT_TRUE(frame->m_modules.IsTabbed());
  EXPECT_EQ(tabs->GetTabCount(), 2);
  EXPECT_EQ(tabs->GetActiveTab(), &frame->m_output);
  // The tabbed pane has the place of the pane it was attached to.
  EXPECT_TRUE(tabs->IsDocked());
  EXPECT_EQ(tabs->GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  CRect client;
  frame->GetClientRect(&client);
  EXPECT_EQ(R(InFrame(tabs->m_hWnd)), R(CRect(0, 0, 180, client.bottom)));
  EXPECT_EQ(R(InFrame(frame->m_hWndMDIClient)), R(CRect(180, 0, client.right, client.bottom)));
  EXPECT_TRUE(::IsWindowVisible(frame->m_output.m_hWnd) || !::IsWindowVisible(frame->m_hWnd));
  EXPECT_FALSE(frame->m_modules.GetStyle() & WS_VISIBLE);  // behind the other tab
  CString title;
  tabs->GetWindowText(title);
  EXPECT_EQ(title, CString(L"Output"));
  tabs->SetActiveTab(0);
  EXPECT_EQ(tabs->GetActiveTab(), &frame->m_modules);
  EXPECT_TRUE(frame->m_modules.GetStyle() & WS_VISIBLE);

  ASSERT_TRUE(frame->GetDockingManager()->SaveState());
  CloseFrame();
  OpenFrame();
  ASSERT_TRUE(frame->GetDockingManager()->LoadState());
  EXPECT_TRUE(frame->m_output.IsTabbed());
  EXPECT_TRUE(frame->m_modules.IsTabbed());
  CTabbedPane* restored = frame->m_modules.GetParentTabbedPane();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored, frame->m_output.GetParentTabbedPane());
  EXPECT_EQ(restored->GetTab(0), &frame->m_modules);
  EXPECT_EQ(restored->GetActiveTab(), &frame->m_modules);
  EXPECT_EQ(restored->GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));

  // Floating one of two tabs out leaves the other at the tabbed pane's place.
  ASSERT_TRUE(frame->m_output.FloatPane(CRect(200, 200, 400, 350)));
  uitest::PumpPending();
  EXPECT_TRUE(frame->m_output.IsFloating());
  EXPECT_FALSE(frame->m_modules.IsTabbed());
  EXPECT_TRUE(frame->m_modules.IsDocked());
  EXPECT_EQ(frame->m_modules.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(frame->m_modules.GetParent(), frame);
  for (CBasePane* pane : frame->GetDockingManager()->GetPanes())
    EXPECT_EQ(dynamic_cast<CTabbedPane*>(pane), nullptr);
}

TEST_F(Docking, WithoutAStoredStateNothingIsLoaded) {
  OpenFrame();
  EXPECT_FALSE(frame->GetDockingManager()->LoadState());
  EXPECT_TRUE(frame->m_modules.IsDocked());
  EXPECT_TRUE(frame->m_output.IsDocked());
}

TEST_F(Docking, TheEdgeTowardsTheClientResizesAPaneAndItsCloseButtonHidesIt) {
  OpenFrame();
  CDockablePane& output = frame->m_output;
  CRect window;
  output.GetWindowRect(&window);
  auto hit = [&](int x, int y) {
    return output.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  };
  // A bottom pane: the sizing strip on top, then the caption with the close button at its right.
  EXPECT_EQ(hit(100, 1), HTTOP);
  EXPECT_EQ(hit(100, 10), HTCAPTION);
  EXPECT_EQ(hit(window.Width() - 8, 4 + output.GetCaptionHeight() / 2), HTCLOSE);
  EXPECT_EQ(hit(100, 60), HTCLIENT);
  CRect client;
  output.GetClientRect(&client);
  EXPECT_EQ(client.Height(), window.Height() - 4 - output.GetCaptionHeight());

  // Dragging the strip 50 pixels up makes the pane 50 pixels higher.
  const CPoint start(window.left + 100, window.top + 1);
  output.SendMessage(WM_NCLBUTTONDOWN, HTTOP, MAKELPARAM(start.x, start.y));
  CPoint to(start.x, start.y - 50);
  output.ScreenToClient(&to);
  output.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  output.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(output.GetDockedSize().cy, 170);
  CRect frameClient;
  frame->GetClientRect(&frameClient);
  EXPECT_EQ(R(InFrame(output.m_hWnd)), R(CRect(180, frameClient.bottom - 170, frameClient.right, frameClient.bottom)));
  EXPECT_EQ(InFrame(frame->m_hWndMDIClient).bottom, frameClient.bottom - 170);

  // The close button hides the pane.
  output.GetWindowRect(&window);
  output.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(window.right - 8, window.top + 10));
  EXPECT_FALSE(output.IsVisible());
  EXPECT_EQ(InFrame(frame->m_hWndMDIClient).bottom, frameClient.bottom);
}

TEST_F(Docking, AStoredStateThatMakesNoSenseLeavesThePaneDockedAtItsEdge) {
  struct Case {
    const char* what;
    DWORD state;
    DWORD edge;
    std::vector<BYTE> floatRect;  // raw bytes of the stored rectangle
    DWORD group;
    UINT expectedEdge;
  };
  const UINT bottom = AFX_IDW_DOCKBAR_BOTTOM;  // the edge of the pane's style
  const UINT left = AFX_IDW_DOCKBAR_LEFT;
  const std::vector<Case> cases = {
      {"floating without a rectangle", 2, 0, {}, 0, bottom},
      {"floating with a rectangle cut short", 2, 0, {1, 0, 0, 0, 2, 0, 0, 0}, 0, bottom},
      {"docked at no known edge", 1, 12345, {}, 0, bottom},
      {"an unknown state counts as docked", 77, left, {}, 0, left},
      {"tabbed with a pane that does not exist", 3, left, {}, 999, bottom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFrame();
    ASSERT_TRUE(frame->GetDockingManager()->SaveState());
    HKEY appKey = app.GetAppRegistryKey();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(appKey, L"Workspace\\Pane-502", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    RegSetValueExW(key, L"DockState", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&c.state), sizeof(DWORD));
    RegSetValueExW(key, L"DockEdge", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&c.edge), sizeof(DWORD));
    RegSetValueExW(key, L"TabGroup", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&c.group), sizeof(DWORD));
    RegSetValueExW(key, L"FloatRect", 0, REG_BINARY, c.floatRect.data(), static_cast<DWORD>(c.floatRect.size()));
    RegCloseKey(key);
    RegCloseKey(appKey);
    CloseFrame();

    OpenFrame();
    frame->GetDockingManager()->LoadState();
    uitest::PumpPending();
    EXPECT_TRUE(frame->m_output.IsDocked());
    EXPECT_EQ(frame->m_output.GetDockEdge(), c.expectedEdge);
    EXPECT_EQ(frame->m_output.GetParent(), frame);
    CloseFrame();
    RegDeleteTreeW(HKEY_CURRENT_USER, MakerPath());
  }
}
