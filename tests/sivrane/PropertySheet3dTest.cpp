#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "DialogBasesTestIds.h"
#include "DialogBasesTestSupport.h"

namespace {

class Page : public CPropertyPage3d {
public:
  explicit Page(UINT id, const wchar_t* title = nullptr)
      : CPropertyPage3d(CDialog3d::NO_DLL, id, title ? title : L"") {
    if (!title)
      m_psp.dwFlags &= ~static_cast<DWORD>(PSP_USETITLE);
  }
  bool stretchEdit = false;
  BOOL OnInitDialog() override {
    CPropertyPage3d::OnInitDialog();
    if (stretchEdit) {
      D3dLayoutChild(IDC_DBT_EDIT, CEdges::TOP_LEFT_RIGHT());
      D3dLayoutComplete();
    }
    return TRUE;
  }
};

class Sheet : public CPropertySheet3d {
public:
  explicit Sheet(const wchar_t* caption) : CPropertySheet3d(caption) {}
  ~Sheet() override {
    if (m_hWnd)
      DestroyWindow();
  }
  using CPropertySheet3d::m_psh;
};

class PropertySheet3dTest : public dbt::SeaTest {};

CRect ChildRect(HWND parent, HWND child) {
  CRect rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST_F(PropertySheet3dTest, ShownTwiceOpensOneWindowWithApplyAndWithoutHelp) {
  Page first(IDD_DBT_PAGE_ONE);
  Page second(IDD_DBT_PAGE_TWO);
  Sheet sheet(L"Options: Curves");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;
  ASSERT_EQ(1, sheet.Display());
  HWND window = sheet.m_hWnd;
  EXPECT_EQ(1, sheet.Display());
  EXPECT_EQ(window, sheet.m_hWnd);
  EXPECT_TRUE(sheet.IsOpen());
  EXPECT_EQ(L"Options: Curves", uitest::WindowText(window));
  HWND help = GetDlgItem(window, IDHELP);
  EXPECT_TRUE(!help || !IsWindowVisible(help));
  for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
    HWND button = GetDlgItem(window, id);
    ASSERT_NE(nullptr, button) << id;
    EXPECT_TRUE(IsWindowVisible(button)) << id;
  }
  EXPECT_EQ(CFensterManager::FixedSizeWindow, sheet.FensterManager()->WhatsMyType());

  sheet.CloseDialog();
  EXPECT_TRUE(uitest::PumpUntil([&] { return !sheet.IsOpen(); }));
  EXPECT_STREQ(L"1", Value(L"Options-_Curves-IstOffen", 0)) << "stored when the window went";
}

TEST_F(PropertySheet3dTest, PlacementIsStoredUnderTheTitleAndRestored) {
  Page first(IDD_DBT_PAGE_ONE);
  {
    Sheet sheet(L"Options: Curves");
    sheet.AddPage(&first);
    ASSERT_EQ(1, sheet.Display());
    SetWindowPos(sheet.m_hWnd, nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.DestroyWindow();
  }
  EXPECT_STREQ(L"1", Value(L"Options-_Curves-IstOffen", 0));
  EXPECT_STREQ(L"90", Value(L"Options-_Curves-Fensterpos", 0));
  EXPECT_STREQ(L"140", Value(L"Options-_Curves-Fensterpos", 1));

  Sheet sheet(L"Options: Curves");
  sheet.AddPage(&first);
  ASSERT_EQ(1, sheet.Display());
  EXPECT_EQ(CPoint(140, 90), dbt::WindowRect(sheet.m_hWnd).TopLeft());
}

TEST_F(PropertySheet3dTest, EmptyTitleTakesTheWindowCaption) {
  Page first(IDD_DBT_PAGE_ONE);
  Sheet sheet(L"");
  sheet.AddPage(&first);
  ASSERT_EQ(1, sheet.Display());
  const CString caption(uitest::WindowText(sheet.m_hWnd).c_str());
  EXPECT_EQ(caption, sheet.GetDialogTitle());
  EXPECT_EQ(caption, sheet.FensterManager()->WhoAmI());
}

TEST_F(PropertySheet3dTest, SheetWithoutPagesIsNotShown) {
  dbt::SuppressedBoxes boxes;
  Sheet sheet(L"Empty");
  EXPECT_EQ(0, sheet.Display());
  EXPECT_FALSE(sheet.IsOpen());
  EXPECT_THROW(sheet.OnInitDialog(), std::logic_error);
  EXPECT_EQ(L"Property Sheet \x201C" L"Empty\x201D has no pages and cannot be displayed!",
            CString(AfxGetLastMessageBoxText()));
}

TEST_F(PropertySheet3dTest, ResizableSheetKeepsTabsPagesAndButtonsAnchored) {
  Page first(IDD_DBT_PAGE_ONE);
  first.stretchEdit = true;
  Page second(IDD_DBT_PAGE_TWO);
  Sheet sheet(L"Resizable Sheet");
  sheet.SetResizable(true);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_EQ(1, sheet.Display());
  HWND window = sheet.m_hWnd;
  EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME);
  EXPECT_EQ(CFensterManager::ResizableWindow, sheet.FensterManager()->WhatsMyType());

  HWND tab = sheet.GetTabControl()->GetSafeHwnd();
  const CRect tabRect = ChildRect(window, tab);
  const CRect pageRect = ChildRect(window, first.m_hWnd);
  const CRect okRect = ChildRect(window, GetDlgItem(window, IDOK));
  const CRect editRect = dbt::ClientRectOfChild(first.m_hWnd, IDC_DBT_EDIT);
  EXPECT_EQ(pageRect, sheet.PageRect());

  const CRect size = dbt::WindowRect(window);
  SetWindowPos(window, nullptr, 0, 0, size.Width() + 100, size.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  CRect expected = tabRect;
  expected.right += 100;
  EXPECT_EQ(expected, ChildRect(window, tab));
  expected = pageRect;
  expected.right += 100;
  expected.bottom += 50;
  EXPECT_EQ(expected, ChildRect(window, first.m_hWnd));
  expected = okRect;
  expected.OffsetRect(100, 50);
  EXPECT_EQ(expected, ChildRect(window, GetDlgItem(window, IDOK)));
  expected = editRect;
  expected.right += 100;
  EXPECT_EQ(expected, dbt::ClientRectOfChild(first.m_hWnd, IDC_DBT_EDIT)) << "the page lays out its own children";

  // A page shown for the first time gets the place of the first one.
  RECT secondTab{};
  TabCtrl_GetItemRect(tab, 1, &secondTab);
  const LPARAM at = MAKELPARAM((secondTab.left + secondTab.right) / 2, (secondTab.top + secondTab.bottom) / 2);
  SendMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(tab, WM_LBUTTONUP, 0, at);
  uitest::PumpPending();
  EXPECT_TRUE(sheet.IsOpen()) << "switching pages keeps the sheet open";
  ASSERT_NE(nullptr, second.m_hWnd);
  EXPECT_EQ(ChildRect(window, first.m_hWnd), ChildRect(window, second.m_hWnd));
}

TEST_F(PropertySheet3dTest, FewerTabRowsMoveThePageUpAndKeepItsBottom) {
  std::vector<std::unique_ptr<Page>> pages;
  Sheet sheet(L"Many Pages");
  sheet.SetResizable(true);
  for (int i = 0; i < 8; ++i) {
    const CString title = CString(L"A rather long page title ") + CString(std::to_wstring(i).c_str());
    pages.push_back(std::make_unique<Page>(IDD_DBT_PAGE_ONE, title));
    sheet.AddPage(pages.back().get());
  }
  ASSERT_EQ(1, sheet.Display());
  HWND window = sheet.m_hWnd;
  HWND tab = sheet.GetTabControl()->GetSafeHwnd();
  const int rows = TabCtrl_GetRowCount(tab);
  if (rows < 2)
    GTEST_SKIP() << "the tabs fit into one row here";
  EXPECT_EQ(rows, sheet.TabRows());
  HWND page = pages[0]->m_hWnd;
  const CRect before = ChildRect(window, page);
  RECT item{};
  TabCtrl_GetItemRect(tab, 0, &item);

  const CRect size = dbt::WindowRect(window);
  SetWindowPos(window, nullptr, 0, 0, size.Width() + 2000, size.Height(), SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  const int fewer = TabCtrl_GetRowCount(tab);
  ASSERT_LT(fewer, rows);
  EXPECT_EQ(fewer, sheet.TabRows());
  const CRect after = ChildRect(window, page);
  EXPECT_EQ(before.top - (rows - fewer) * (item.bottom - item.top), after.top);
  EXPECT_EQ(before.bottom, after.bottom);
  EXPECT_EQ(after.top, sheet.PageRect().top);
}

TEST(PropertyPage3dTest, TitleAndHelpFlags) {
  Page titled(IDD_DBT_PAGE_ONE, L"Own Title");
  EXPECT_TRUE(titled.m_psp.dwFlags & PSP_USETITLE);
  EXPECT_FALSE(titled.m_psp.dwFlags & PSP_HASHELP);
  EXPECT_STREQ(L"Own Title", titled.m_psp.pszTitle);
  titled.SetTitle(L"Changed");
  EXPECT_STREQ(L"Changed", titled.m_psp.pszTitle);

  struct Plain : CPropertyPage3d {
    Plain() : CPropertyPage3d(CDialog3d::NO_DLL, IDD_DBT_PAGE_TWO, 0u) {}
  } plain;
  EXPECT_FALSE(plain.m_psp.dwFlags & PSP_HASHELP);
}

}  // namespace
