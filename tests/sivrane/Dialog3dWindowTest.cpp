/*
 * Opens CDialog3d windows as a pane child, as resizable and fixed dialogs and as a modal dialog,
 * and inspects the Win32 result: styles, child windows, icons, system menu and position.
 * PaneDialog makes parts of the base readable and closes its window in its destructor, so leaving
 * a scope also writes the placement that later checks read. The fixture supplies the in-memory sea
 * for those placements, and WorkArea replaces the screen size for the single-monitor case.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "DialogBasesTestIds.h"
#include "DialogBasesTestSupport.h"

namespace {

// A dialog that lives in a pane: it maps WM_CREATE to the base's handler.
class PaneDialog : public CDialog3d {
public:
  explicit PaneDialog(UINT id) : CDialog3d(CDialog3d::NO_DLL, id) {}
  ~PaneDialog() override {
    if (m_hWnd)
      DestroyWindow();
  }
  using CDialog3d::ClientCoordinates;
  using CDialog3d::EnableCloseButton;
  CDialogResizer::resize_dims_t Dims() const { return m_resizeDims; }
  bool HasGrip() const { return m_sizeGrip.m_hWnd != nullptr; }
  HICON Icon() const { return m_icon; }

protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaneDialog, CDialog3d)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class Dialog3dWindowTest : public dbt::SeaTest {};

TEST_F(Dialog3dWindowTest, PaneChildModeMakesAPlainResizableChild) {
  // A placement is stored first so that the last check can tell that pane mode ignores it.
  Store(L"Fixed_Dialog-Fensterpos", {300, 300, 600, 700});
  PaneDialog dialog(IDD_DBT_FIXED);
  dialog.SetPaneChildMode(true);
  EXPECT_TRUE(dialog.GetPaneChildMode());
  ASSERT_EQ(1, dialog.DisplayDialog());
  const LONG style = GetWindowLongW(dialog.m_hWnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_FALSE(style & (WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME));
  const LONG exStyle = GetWindowLongW(dialog.m_hWnd, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT);
  EXPECT_FALSE(exStyle & WS_EX_CONTROLPARENT);
  EXPECT_EQ(CDialogResizer::RESIZE_BOTH, dialog.Dims()) << "resizable without a thick frame";
  EXPECT_FALSE(dialog.HasGrip());
  EXPECT_NE(CPoint(300, 300), dbt::WindowRect(dialog.m_hWnd).TopLeft()) << "no stored placement is applied";
}

TEST_F(Dialog3dWindowTest, GripSitsInTheCornerOfAResizableDialog) {
  PaneDialog dialog(IDD_DBT_RESIZABLE);
  ASSERT_EQ(1, dialog.DisplayDialog());
  ASSERT_TRUE(dialog.HasGrip());
  HWND grip = nullptr;
  // The grip is looked for by style and by id 0. The low style bits differ in meaning between
  // window classes, so the style alone could match another control.
  for (HWND child = GetWindow(dialog.m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindowLongW(child, GWL_STYLE) & SBS_SIZEGRIP && GetDlgCtrlID(child) == 0)
      grip = child;
  }
  ASSERT_NE(nullptr, grip);
  RECT client{};
  GetClientRect(dialog.m_hWnd, &client);
  const CRect rect = [&] {
    CRect r;
    GetWindowRect(grip, &r);
    MapWindowPoints(HWND_DESKTOP, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }();
  EXPECT_EQ(CPoint(client.right, client.bottom), CPoint(rect.right, rect.bottom));
  EXPECT_EQ(HTBORDER, SendMessageW(grip, WM_NCHITTEST, 0, 0)) << "the grip is no sizing handle";
  EXPECT_EQ(nullptr, GetWindow(grip, GW_HWNDNEXT)) << "behind the controls";
}

TEST_F(Dialog3dWindowTest, CloseButtonIconsAndChildCoordinates) {
  PaneDialog dialog(IDD_DBT_FIXED);
  // The value 7 is none of the named icons and has to fall back to resource 121.
  const struct {
    CDialog3d::icon_t value;
    UINT resource;
  } icons[] = {
      {CDialog3d::ICON_TABLE, 124},
      {CDialog3d::ICON_CURVE, 123},
      {CDialog3d::ICON_SETTINGS, 125},
      {static_cast<CDialog3d::icon_t>(7), 121},
  };
  HMODULE sivrane = GetModuleHandleW(L"sivrane.dll");
  for (const auto& c : icons) {
    dialog.SelectIcon(c.value);
    // LR_SHARED returns the same handle for a resource already loaded, which allows the comparison
    // by handle and leaves nothing to destroy.
    HANDLE expected = LoadImageW(sivrane, MAKEINTRESOURCEW(c.resource), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    ASSERT_NE(nullptr, expected) << c.resource;
    EXPECT_EQ(expected, dialog.Icon()) << c.resource;
  }
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.Icon()), SendMessageW(dialog.m_hWnd, WM_GETICON, ICON_SMALL, 0));

  HMENU menu = GetSystemMenu(dialog.m_hWnd, FALSE);
  ASSERT_NE(nullptr, menu);
  dialog.EnableCloseButton(false);
  EXPECT_TRUE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
  dialog.EnableCloseButton(true);
  EXPECT_FALSE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

  CRect rect;
  dialog.ClientCoordinates(IDC_DBT_EDIT, rect);
  EXPECT_EQ(dbt::ClientRectOfChild(dialog.m_hWnd, IDC_DBT_EDIT), rect);
  // A missing control must leave the caller's rectangle alone, so it starts with recognisable
  // values.
  CRect untouched(1, 2, 3, 4);
  dialog.ClientCoordinates(4711, untouched);
  EXPECT_EQ(CRect(1, 2, 3, 4), untouched);
}

}  // namespace

namespace {

class WorkArea : public CFensterManager {
public:
  // Sets a static member, so the size applies beyond a single object.
  static void Set(CSize size) { m_bildschirmGroesse = size; }
};

TEST_F(Dialog3dWindowTest, ModalRunUsesTheLibrarysTemplateAndStoresThePlacement) {
  CDialog3d dialog(dbt::SivraneRecord(), IDD_DBT_LANGUAGE_TWIN);
  std::wstring caption;
  // DoModal returns only when the dialog ends, so the callback is set up first. It moves the
  // window to x 77, y 66 and presses Cancel from within the modal loop. The top is stored before
  // the left edge, hence 66 in entry 0.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND hWnd) {
    caption = uitest::WindowText(hWnd);
    SetWindowPos(hWnd, nullptr, 77, 66, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    uitest::PressButton(hWnd, IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dialog.DoModal());
  EXPECT_TRUE(watcher.Fired());
  EXPECT_EQ(L"Choose Display Language", caption);
  EXPECT_STREQ(L"66", Value(L"Choose_Display_Language-Fensterpos", 0));
  EXPECT_STREQ(L"77", Value(L"Choose_Display_Language-Fensterpos", 1));
  EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
}

TEST_F(Dialog3dWindowTest, DialogStoredOffTheScreenReopensOnItInSingleMonitorMode) {
  CFensterManager keeper(L"Keeper", CFensterManager::FixedSizeWindow);
  // Smaller than the screen of the test, which keeps windows on itself too.
  WorkArea::Set(CSize(800, 600));
  CFensterManager::SetNurEinMonitor(true);
  // Top 580 and left 820 lie outside or at the rim of an 800 by 600 screen. The correction leaves
  // 40 pixels of width and 60 of height visible: 800 - 40 = 760 and 600 - 60 = 540.
  Store(L"Fixed_Dialog-Fensterpos", {580, 820, 1200, 2300});
  {
    PaneDialog dialog(IDD_DBT_FIXED);
    ASSERT_EQ(1, dialog.DisplayDialog());
    // Left 820 - 800 + 40 = 60 too far right, top 580 - 600 + 60 = 40 too low.
    EXPECT_EQ(CPoint(760, 540), dbt::WindowRect(dialog.m_hWnd).TopLeft());
  }
  CFensterManager::SetNurEinMonitor(false);
  EXPECT_STREQ(L"1", Value(L"Fixed_Dialog-IstOffen", 0)) << "destroying the object closes the window";
  // The corrected top is stored in place of the 580 from before.
  EXPECT_STREQ(L"540", Value(L"Fixed_Dialog-Fensterpos", 0));
}

}  // namespace
