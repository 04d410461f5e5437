// The menu button of a value inspector: its popup of recent items opens
// below it on a click, Space or Down; a choice is kept and told to the
// parent once, a dismissed menu tells nothing (with a picture of the button
// and its open menu).
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <functional>
#include <vector>

#include "support/PrintSupport.h"
#include "support/TestPicture.h"
#include "fixtures/EvaluationControlIds.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace menubutton {

// The dialog keeps the button's result at every click it hears of.
class CRecentDialog : public CDialog {
public:
  CRecentDialog() : CDialog(IDD_FX_MENU_BUTTON) {}
  CMFCMenuButton m_recentButton;
  CMenu m_menu;
  std::vector<int> clicks;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FX_MENU_BUTTON, m_recentButton);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_menu.LoadMenu(IDR_FX_RECENT);
    m_recentButton.m_hMenu = m_menu.GetSubMenu(0)->GetSafeHmenu();
    m_recentButton.m_bOSMenu = TRUE;
    return TRUE;
  }
  void OnRecent() { clicks.push_back(m_recentButton.m_nMenuResult); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecentDialog, CDialog)
  ON_BN_CLICKED(IDC_FX_MENU_BUTTON, OnRecent)
END_MESSAGE_MAP()

// A key pressed and released as the keyboard does it: the press (with the
// character it makes) is handled before the release arrives.
void PressAndRelease(HWND hWnd, UINT key) {
  PostMessageW(hWnd, WM_KEYDOWN, key, 1);
  uitest::PumpPending();
  PostMessageW(hWnd, WM_KEYUP, key, 0xC0000001);
}

// The dialog's client area and the menu open below the button, drawn into
// one picture whose top-left corner is the screen point origin.
void PaintDialogAndMenu(CDialog& dialog, HWND menu, DibCanvas& canvas, POINT origin) {
  canvas.Fill(GetSysColor(COLOR_BTNFACE));
  DrawWindowInto(dialog.m_hWnd, canvas.dc.m_hDC, origin);
  RECT menuRect;
  GetWindowRect(menu, &menuRect);
  DibCanvas own(menuRect.right - menuRect.left, menuRect.bottom - menuRect.top, GetSysColor(COLOR_MENU));
  SendMessageW(menu, WM_PRINT, reinterpret_cast<WPARAM>(own.dc.m_hDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  BitBlt(canvas.dc.m_hDC, menuRect.left - origin.x, menuRect.top - origin.y, own.Width(), own.Height(), own.dc.m_hDC,
         0, 0, SRCCOPY);
}

class MFCMenuButtonTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(IDD_FX_MENU_BUTTON));
    dialog.ShowWindow(SW_SHOW);
    button = &dialog.m_recentButton;
  }
  void TearDown() override { dialog.DestroyWindow(); }

  // Opens the menu with the action and chooses the item at the position
  // (-1: closes it without a choice) once it shows; false when it never did.
  bool OpenAndChoose(const std::function<void()>& open, int position, std::function<void(HWND)> look = {}) {
    uitest::WhenShown choose(uitest::kMenuClass, [&](HWND menu) {
      GetWindowRect(menu, &menuRect);
      if (look)
        look(menu);
      uitest::ChooseMenuItem(menu, position);
    });
    open();
    uitest::PumpPending();
    return choose.Fired();
  }

  CRecentDialog dialog;
  CMFCMenuButton* button = nullptr;
  CRect menuRect;
};

}  // namespace menubutton

using namespace menubutton;

// Every way of opening shows the menu below the button; the chosen id is
// kept and the parent hears of it once, a dismissed menu leaves 0 and
// tells nothing.
TEST_F(MFCMenuButtonTest, KeepsTheChosenCommandAndTellsTheParentOnce) {
  HWND hWnd = button->m_hWnd;
  struct Case {
    const char* how;
    std::function<void()> open;
    int position;
    int result;
  };
  const Case cases[] = {
      {"click", [&] { button->SendMessage(BM_CLICK); }, 2, 32775},
      {"click, dismissed", [&] { button->SendMessage(BM_CLICK); }, -1, 0},
      {"Space", [&] { PressAndRelease(hWnd, VK_SPACE); }, 0, 32773},
      {"Down", [&] { PressAndRelease(hWnd, VK_DOWN); }, 6, 32779},
      {"Space, dismissed", [&] { PressAndRelease(hWnd, VK_SPACE); }, -1, 0},
  };
  CRect buttonRect;
  button->GetWindowRect(&buttonRect);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    dialog.clicks.clear();
    button->m_nMenuResult = -7;
    ASSERT_TRUE(OpenAndChoose(c.open, c.position));
    EXPECT_EQ(menuRect.left, buttonRect.left);
    EXPECT_GE(menuRect.top, buttonRect.bottom - 1);
    EXPECT_LE(menuRect.top, buttonRect.bottom + 2);
    EXPECT_EQ(button->m_nMenuResult, c.result);
    if (c.result)
      EXPECT_EQ(dialog.clicks, std::vector<int>{c.result});
    else
      EXPECT_TRUE(dialog.clicks.empty());
  }
  // Down reaches the button inside a dialog, other keys open nothing.
  EXPECT_TRUE(button->SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS);
  uitest::WhenShown none(uitest::kMenuClass, [](HWND menu) { uitest::ChooseMenuItem(menu, -1); }, 300);
  PressAndRelease(hWnd, VK_RIGHT);
  uitest::PumpFor(350);
  EXPECT_FALSE(none.Fired());
}

// A button without a menu opens nothing and tells nothing.
TEST_F(MFCMenuButtonTest, WithoutAMenuAClickDoesNothing) {
  button->m_hMenu = nullptr;
  uitest::WhenShown none(uitest::kMenuClass, [](HWND menu) { uitest::ChooseMenuItem(menu, -1); }, 300);
  button->SendMessage(BM_CLICK);
  uitest::PumpFor(350);
  EXPECT_FALSE(none.Fired());
  EXPECT_EQ(button->m_nMenuResult, 0);
  EXPECT_TRUE(dialog.clicks.empty());
}

// The face is a push button with its text and the drop-down mark at the
// right; the picture shows it with the menu open below.
TEST_F(MFCMenuButtonTest, DrawsTheDropDownMarkAndShowsTheMenuBelow) {
  EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  CRect client;
  button->GetClientRect(&client);
  DibCanvas face(client.Width(), client.Height(), RGB(1, 2, 3));
  button->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(face.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  // The mark: a triangle in the middle of the 12 pixels at the right.
  const CPoint centre((client.right - 2 - 12 + client.right - 2) / 2, client.Height() / 2);
  EXPECT_EQ(face.Pixel(centre.x, centre.y), text);
  EXPECT_EQ(face.Pixel(centre.x, centre.y + 1), text);
  EXPECT_EQ(face.Pixel(centre.x, centre.y - 3), GetSysColor(COLOR_BTNFACE));
  // The text left of it.
  EXPECT_GT(face.CountOther(4, 3, centre.x - 8, client.Height() - 3, GetSysColor(COLOR_BTNFACE)), 20);

  CRect origin;
  dialog.GetClientRect(&origin);
  dialog.ClientToScreen(&origin);
  DibCanvas picture(origin.Width(), origin.Height() + 140);
  bool painted = false;
  ASSERT_TRUE(OpenAndChoose([&] { button->SendMessage(BM_CLICK); }, -1, [&](HWND menu) {
    PaintDialogAndMenu(dialog, menu, picture, origin.TopLeft());
    painted = true;
  }));
  ASSERT_TRUE(painted);
  // The menu's items are written below the button.
  CRect buttonRect;
  button->GetWindowRect(&buttonRect);
  const int top = menuRect.top - origin.top;
  EXPECT_GT(picture.CountOther(menuRect.left - origin.left + 2, top + 2, menuRect.right - origin.left - 2,
                               std::min<int>(menuRect.bottom - origin.top, picture.Height()) - 2,
                               GetSysColor(COLOR_MENU)),
            100);
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"menu-button-open.png"));
}
