#include <gtest/gtest.h>

#include <listcells/listcells.h>

#include <vector>

#include "support/UiTestHelpers.h"

namespace {

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Stands in for the list: a visible window with a font of its own that
// records the kit's messages.
class CListStandIn : public CWnd {
public:
  bool Make() {
    m_font.CreatePointFont(90, L"MS Shell Dlg");
    return CreateEx(0, AfxRegisterWndClass(0), L"List", WS_POPUP | WS_VISIBLE, 100, 100, 400,
                    300, nullptr, nullptr) != FALSE;
  }
  std::vector<Posted> posted;
  CFont m_font;

protected:
  LRESULT OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_font.m_hObject); }
  LRESULT Record(UINT message, WPARAM wParam, LPARAM lParam) {
    posted.push_back({message, wParam, lParam});
    return 0;
  }
  LRESULT OnEditKillFocus(WPARAM w, LPARAM l) { return Record(WM_XEDIT_KILL_FOCUS, w, l); }
  LRESULT OnEditEscape(WPARAM w, LPARAM l) { return Record(WM_XEDIT_VK_ESCAPE, w, l); }
  LRESULT OnComboComplete(WPARAM w, LPARAM l) { return Record(WM_XCOMBOLIST_COMPLETE, w, l); }
  LRESULT OnComboEscape(WPARAM w, LPARAM l) { return Record(WM_XCOMBOLIST_VK_ESCAPE, w, l); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListStandIn, CWnd)
  ON_MESSAGE(WM_GETFONT, OnGetFont)
  ON_REGISTERED_MESSAGE(WM_XEDIT_KILL_FOCUS, OnEditKillFocus)
  ON_REGISTERED_MESSAGE(WM_XEDIT_VK_ESCAPE, OnEditEscape)
  ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_COMPLETE, OnComboComplete)
  ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_VK_ESCAPE, OnComboEscape)
END_MESSAGE_MAP()

TEST(CellMessagesTest, RegisteredUnderTheirNames) {
  const struct {
    UINT value;
    LPCWSTR name;
  } messages[] = {{WM_XEDIT_KILL_FOCUS, L"WM_XEDIT_KILL_FOCUS"},
                  {WM_XEDIT_VK_ESCAPE, L"WM_XEDIT_VK_ESCAPE"},
                  {WM_XCOMBOLIST_COMPLETE, L"WM_XCOMBOLIST_COMPLETE"},
                  {WM_XCOMBOLIST_VK_ESCAPE, L"WM_XCOMBOLIST_VK_ESCAPE"}};
  for (const auto& m : messages) {
    EXPECT_GE(m.value, 0xC000u) << m.name;
    EXPECT_EQ(m.value, RegisterWindowMessageW(m.name)) << m.name;
  }
  EXPECT_NE(WM_XEDIT_KILL_FOCUS, WM_XEDIT_VK_ESCAPE);
  EXPECT_NE(WM_XCOMBOLIST_COMPLETE, WM_XCOMBOLIST_VK_ESCAPE);
}

class CellControlTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(list.Make()); }
  void TearDown() override {
    list.DestroyWindow();
    uitest::PumpPending();
  }
  std::vector<UINT> Messages() {
    uitest::PumpPending();
    std::vector<UINT> result;
    for (const Posted& p : list.posted)
      result.push_back(p.message);
    return result;
  }

  CListStandIn list;
};

// ---- edit box ------------------------------------------------------------------------

class XEditTest : public CellControlTest {
protected:
  void Open(LPCWSTR text = L"Cell text") {
    edit = new XListCtrl::CXEdit(&list, text);
    ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &list, 99));
    edit->SetFocus();
    ASSERT_EQ(::GetFocus(), edit->m_hWnd);
  }
  void TearDown() override {
    delete edit;
    CellControlTest::TearDown();
  }
  XListCtrl::CXEdit* edit = nullptr;
};

TEST_F(XEditTest, StartsWithTheCellTextSelectedInTheListsFont) {
  Open();
  CString text;
  edit->GetWindowText(text);
  EXPECT_STREQ(text, L"Cell text");
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 9);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(edit->SendMessage(WM_GETFONT)), list.m_font.m_hObject);
  EXPECT_NE(edit->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0) << "keeps Return in dialogs";

  edit->SendMessage(WM_CHAR, L'n');
  edit->SendMessage(WM_CHAR, L'e');
  edit->SendMessage(WM_CHAR, L'w');
  edit->GetWindowText(text);
  EXPECT_STREQ(text, L"new") << "typing replaces the text";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(XEditTest, ReturnReportsOnceAsFocusLoss) {
  Open();
  edit->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  edit->SendMessage(WM_CHAR, VK_RETURN, 1);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XEDIT_KILL_FOCUS});
  EXPECT_EQ(list.posted[0].wParam, 99u);
  EXPECT_EQ(list.posted[0].lParam, reinterpret_cast<LPARAM>(edit->m_hWnd));
  edit->DestroyWindow();  // the list ends the box, taking its focus
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(XEditTest, EscapeReportsOnce) {
  Open();
  edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  edit->SendMessage(WM_CHAR, VK_ESCAPE, 1);
  list.SetFocus();
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XEDIT_VK_ESCAPE});
}

TEST_F(XEditTest, LosingTheFocusReports) {
  Open();
  list.SetFocus();
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XEDIT_KILL_FOCUS});
}

// ---- combo -------------------------------------------------------------------------------

class XComboTest : public CellControlTest {
protected:
  void Open(DWORD extraStyle = CBS_SORT) {
    combo = new XListCtrl::CXCombo(&list);
    CRect cell(20, 40, 220, 62);
    list.ClientToScreen(&cell);
    ASSERT_TRUE(combo->CreateEx(WS_EX_CONTROLPARENT, L"SuperComboBox", L"",
                                WS_POPUP | WS_VISIBLE | CBS_DROPDOWNLIST | extraStyle, cell, &list, 0));
    for (auto [text, id] : {std::pair{L"Beta", 2}, std::pair{L"alpha", 1}, std::pair{L"Gamma", 3}})
      combo->SetItemData(combo->AddString(text), static_cast<DWORD_PTR>(id));
    combo->SetExtent(5);
    combo->SetCurSel(0);
    combo->SetFocus();
    ASSERT_EQ(::GetFocus(), combo->GetComboBox().m_hWnd);
  }
  void TearDown() override {
    delete combo;
    CellControlTest::TearDown();
  }
  XListCtrl::CXCombo* combo = nullptr;
};

TEST_F(XComboTest, IsASuperComboBoxWithTheStylesItWasGiven) {
  Open();
  wchar_t name[64] = {};
  GetClassNameW(combo->m_hWnd, name, 64);
  EXPECT_STREQ(name, L"SuperComboBox");
  EXPECT_EQ(GetWindow(combo->m_hWnd, GW_OWNER), list.m_hWnd);
  const DWORD style = combo->GetComboBox().GetStyle();
  EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST));
  EXPECT_NE(style & CBS_SORT, 0u);
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(combo->GetComboBox().SendMessage(WM_GETFONT)), list.m_font.m_hObject);

  EXPECT_EQ(combo->GetCount(), 3);
  CString text;
  combo->GetLBText(0, text);
  EXPECT_STREQ(text, L"alpha");
  EXPECT_EQ(combo->GetItemData(combo->FindStringExact(-1, L"Gamma")), 3u);
  EXPECT_EQ(combo->FindStringExact(-1, L"beta"), CB_ERR) << "exact includes case";
  EXPECT_EQ(combo->FindStringExact(-1, L"Bet"), CB_ERR);
  EXPECT_EQ(combo->FindStringExact(1, L"alpha"), 0) << "the search wraps round";
  EXPECT_EQ(combo->SetCurSel(2), 2);
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(combo->GetExtent(), 5);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(XComboTest, ReturnCompletesOnce) {
  Open();
  combo->GetComboBox().SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(combo->GetCurSel(), 1) << "keys move the choice";
  combo->GetComboBox().SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  combo->GetComboBox().SendMessage(WM_CHAR, VK_RETURN, 1);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XCOMBOLIST_COMPLETE});
  EXPECT_EQ(list.posted[0].lParam, reinterpret_cast<LPARAM>(combo->m_hWnd));
  combo->DestroyWindow();
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(XComboTest, EscapeAndFocusLossLeaveWithoutChoice) {
  Open();
  combo->GetComboBox().SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  list.SetFocus();
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XCOMBOLIST_VK_ESCAPE});

  list.posted.clear();
  delete combo;
  combo = nullptr;
  Open();
  list.SetFocus();
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XCOMBOLIST_VK_ESCAPE});
}

TEST_F(XComboTest, PickingAnEntryFromTheOpenListCompletes) {
  Open();
  combo->GetComboBox().ShowDropDown(TRUE);
  ASSERT_TRUE(combo->GetComboBox().GetDroppedState());
  EXPECT_TRUE(Messages().empty()) << "opening the list is no end";
  COMBOBOXINFO info{};
  ASSERT_TRUE(combo->GetComboBox().GetComboBoxInfo(&info));
  RECT item{};
  ASSERT_NE(SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
  SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_XCOMBOLIST_COMPLETE});
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_FALSE(combo->GetComboBox().GetDroppedState());
}

TEST_F(XComboTest, ClosingTheListWithoutAChoiceIsNoEnd) {
  Open();
  combo->GetComboBox().ShowDropDown(TRUE);
  combo->GetComboBox().ShowDropDown(FALSE);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(combo->Reported());
}

}  // namespace
