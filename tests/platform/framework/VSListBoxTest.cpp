// The editable list of archive search folders: entries moved, added and
// edited in place (Enter takes, Escape drops), removed, and browsed for on
// the empty line after the last entry (with a picture of the list).
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "fixtures/DatabaseDialogIds.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace vslistbox {

// Remembers the selection at every browse and, like the search-path list,
// appends a folder when the browse was for the empty line.
class CPathList : public CVSListBox {
public:
  std::vector<int> browsedAt;
  std::vector<int> countAtBrowse;

protected:
  void OnBrowse() override {
    browsedAt.push_back(GetSelItem());
    countAtBrowse.push_back(GetCount());
    if (GetSelItem() == GetCount())
      SelectItem(AddItem(L"F:\\Picked\\"));
  }
};

class CSearchPathsDialog : public CDialog {
public:
  CSearchPathsDialog() : CDialog(IDD_FX_SEARCH_PATHS) {}
  CPathList m_paths;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FX_SEARCH_PATHS, m_paths);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_paths.EnableBrowseButton();
    m_paths.AddItem(L"C:\\A");
    m_paths.AddItem(L"D:\\B");
    return TRUE;
  }
};

class VSListBoxTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(IDD_FX_SEARCH_PATHS));
    dialog.ShowWindow(SW_SHOW);
    uitest::PumpPending();
    list = &dialog.m_paths;
  }
  void TearDown() override {
    dialog.DestroyWindow();
    uitest::PumpPending();
  }

  std::vector<std::wstring> Entries() const {
    std::vector<std::wstring> entries;
    for (int i = 0; i < list->GetCount(); ++i)
      entries.emplace_back(list->GetItemText(i).GetString());
    return entries;
  }
  // A click on one of the strip's buttons, as the button reports it.
  void Press(int id) {
    uitest::PressButton(list->m_hWnd, id);
    uitest::PumpPending();
  }
  // Types the text into the edit in place and ends the edit with the key.
  void TypeAndEnd(const wchar_t* text, UINT key) {
    CEdit* edit = list->GetEditCtrl();
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText(text);
    uitest::PressKey(edit->m_hWnd, key);
    uitest::PumpPending();
  }

  CSearchPathsDialog dialog;
  CPathList* list = nullptr;
};

}  // namespace vslistbox

using namespace vslistbox;

TEST_F(VSListBoxTest, MovesAddsEditsAndRemovesEntries) {
  using Paths = std::vector<std::wstring>;
  EXPECT_EQ(Entries(), (Paths{L"C:\\A", L"D:\\B"}));
  // Down on the first.
  ASSERT_TRUE(list->SelectItem(0));
  Press(AFX_VSLISTBOX_BTN_DOWN_ID);
  EXPECT_EQ(Entries(), (Paths{L"D:\\B", L"C:\\A"}));
  EXPECT_EQ(list->GetSelItem(), 1) << "the selection moves with the entry";
  // Down on the last and Up on the first change nothing.
  Press(AFX_VSLISTBOX_BTN_DOWN_ID);
  list->SelectItem(0);
  Press(AFX_VSLISTBOX_BTN_UP_ID);
  EXPECT_EQ(Entries(), (Paths{L"D:\\B", L"C:\\A"}));

  // New, typing and Enter: a third entry at the end.
  Press(AFX_VSLISTBOX_BTN_NEW_ID);
  ASSERT_TRUE(list->IsEditing());
  TypeAndEnd(L"E:\\C", VK_RETURN);
  EXPECT_FALSE(list->IsEditing());
  EXPECT_EQ(list->GetEditCtrl(), nullptr);
  EXPECT_EQ(Entries(), (Paths{L"D:\\B", L"C:\\A", L"E:\\C"}));

  // Escape drops the edit of an entry, and a new entry with it.
  ASSERT_TRUE(list->EditItem(1));
  TypeAndEnd(L"Z:\\changed", VK_ESCAPE);
  Press(AFX_VSLISTBOX_BTN_NEW_ID);
  TypeAndEnd(L"Z:\\new", VK_ESCAPE);
  EXPECT_EQ(Entries(), (Paths{L"D:\\B", L"C:\\A", L"E:\\C"}));
  // An edit taken with Enter replaces the text in its place.
  ASSERT_TRUE(list->EditItem(0));
  TypeAndEnd(L"D:\\B2", VK_RETURN);
  EXPECT_EQ(Entries(), (Paths{L"D:\\B2", L"C:\\A", L"E:\\C"}));

  // Remove on the second: two are left, the next line is selected.
  list->SelectItem(1);
  Press(AFX_VSLISTBOX_BTN_DELETE_ID);
  EXPECT_EQ(Entries(), (Paths{L"D:\\B2", L"E:\\C"}));
  EXPECT_EQ(list->GetSelItem(), 1);
  // Remove on the empty line removes nothing.
  list->SelectItem(list->GetCount());
  Press(AFX_VSLISTBOX_BTN_DELETE_ID);
  EXPECT_EQ(list->GetCount(), 2);
}

// Enter and Escape in the edit end the edit, not the dialog.
TEST_F(VSListBoxTest, EnterAndEscapeOfAnEditStayInTheList) {
  EXPECT_TRUE(list->GetEditCtrl() == nullptr);
  ASSERT_TRUE(list->EditItem(0));
  CEdit* edit = list->GetEditCtrl();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
  // An edit is taken when another action starts.
  edit->SetWindowText(L"C:\\A1");
  Press(AFX_VSLISTBOX_BTN_DOWN_ID);
  EXPECT_EQ(list->GetItemText(1), CString(L"C:\\A1"));
  EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
}

TEST_F(VSListBoxTest, BrowseOnTheEmptyLineAppends) {
  // On an entry: the entry's index.
  list->SelectItem(1);
  Press(AFX_VSLISTBOX_BTN_BROWSE_ID);
  // On the empty line after the last entry: an index equal to the count.
  ASSERT_TRUE(list->SelectItem(list->GetCount()));
  EXPECT_EQ(list->GetSelItem(), 2);
  Press(AFX_VSLISTBOX_BTN_BROWSE_ID);
  EXPECT_EQ(list->browsedAt, (std::vector<int>{1, 2}));
  EXPECT_EQ(list->countAtBrowse, (std::vector<int>{2, 2}));
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetItemText(2), CString(L"F:\\Picked\\"));
  EXPECT_EQ(list->GetSelItem(), 2);
  EXPECT_FALSE(list->SelectItem(4)) << "no line after the empty one";
}

// The strip shows the five buttons at its right, the list fills the rest;
// the picture shows the dialog with an entry being edited.
TEST_F(VSListBoxTest, StripAndListFillTheControl) {
  CRect control;
  list->GetWindowRect(&control);
  CRect listRect;
  ::GetWindowRect(::GetDlgItem(list->m_hWnd, AFX_VSLISTBOX_LIST_ID), &listRect);
  EXPECT_EQ(listRect.left, control.left);
  EXPECT_EQ(listRect.right, control.right);
  EXPECT_EQ(listRect.bottom, control.bottom);
  int right = control.right;
  for (int id = AFX_VSLISTBOX_BTN_DOWN_ID; id >= AFX_VSLISTBOX_BTN_BROWSE_ID; --id) {
    HWND button = ::GetDlgItem(list->m_hWnd, id);
    ASSERT_TRUE(::IsWindowVisible(button)) << id;
    CRect rect;
    ::GetWindowRect(button, &rect);
    EXPECT_EQ(rect.right, right) << id;
    EXPECT_EQ(rect.top, control.top) << id;
    EXPECT_EQ(rect.bottom, listRect.top) << id;
    right = rect.left;
  }
  // Without Browse and Up/Down only New and Remove are left.
  list->EnableBrowseButton(FALSE);
  list->SetStandardButtons(AFX_VSLISTBOX_BTN_NEW | AFX_VSLISTBOX_BTN_DELETE);
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(list->m_hWnd, AFX_VSLISTBOX_BTN_BROWSE_ID)));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(list->m_hWnd, AFX_VSLISTBOX_BTN_UP_ID)));
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(list->m_hWnd, AFX_VSLISTBOX_BTN_DELETE_ID)));
  list->EnableBrowseButton();
  list->SetStandardButtons();

  ASSERT_TRUE(list->EditItem(list->GetCount()));
  list->GetEditCtrl()->SetWindowText(L"E:\\Archives\\");
  uitest::PumpPending();
  CRect outer;
  dialog.GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(dialog.m_hWnd, picture.dc.m_hDC);
  // The caption text at the strip's left.
  CRect strip(control.left - outer.left, control.top - outer.top, right - outer.left,
              listRect.top - outer.top);
  EXPECT_GT(picture.CountOther(strip.left, strip.top, strip.right, strip.bottom, GetSysColor(COLOR_BTNFACE)), 10);
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"layer-vslistbox.png"));
}

// A list made over a rectangle works as one from a template.
TEST(VSListBoxCreated, ACreatedListHasItsChildren) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
  CVSListBox list;
  ASSERT_TRUE(list.Create(L"Folders", WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 180), &host, 100));
  EXPECT_NE(::GetDlgItem(list.m_hWnd, AFX_VSLISTBOX_LIST_ID), nullptr);
  EXPECT_EQ(list.AddItem(L"one"), 0);
  EXPECT_EQ(list.AddItem(L"zero", 7, 0), 0);
  EXPECT_EQ(list.GetItemData(0), 7u);
  EXPECT_EQ(list.GetItemText(1), CString(L"one"));
  EXPECT_EQ(list.GetSelItem(), -1);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  host.DestroyWindow();
}

// The buttons' tooltips name them in the interface language of the time the
// list was made.
TEST(VSListBoxTips, TheButtonsAreNamedInTheInterfaceLanguage) {
  struct Case {
    LANGID language;
    const wchar_t* newTip;
    const wchar_t* downTip;
  };
  const Case cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"New (Insert)", L"Move down"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Neu (Einfg)", L"Nach unten"},
  };
  for (const Case& c : cases) {
    AfxSetResourceLanguage(c.language);
    CSearchPathsDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_FX_SEARCH_PATHS));
    CToolTipCtrl& tips = dialog.m_paths.GetToolTip();
    EXPECT_EQ(tips.GetToolCount(), 5);
    CString text;
    tips.GetText(text, CWnd::FromHandle(::GetDlgItem(dialog.m_paths.m_hWnd, AFX_VSLISTBOX_BTN_NEW_ID)));
    EXPECT_EQ(text, CString(c.newTip));
    tips.GetText(text, CWnd::FromHandle(::GetDlgItem(dialog.m_paths.m_hWnd, AFX_VSLISTBOX_BTN_DOWN_ID)));
    EXPECT_EQ(text, CString(c.downTip));
    dialog.DestroyWindow();
  }
  AfxSetResourceLanguage(0);
}
