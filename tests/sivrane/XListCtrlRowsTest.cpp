// Where the extended list keeps its rows: a list whose window it creates
// keeps them itself and the list view asks for what it shows, so the list
// view's own messages must still find the rows, their texts and their
// selection; an attached list view holds its rows, and texts given through
// its messages must reach what the control draws and exports.
#include "XListTestSupport.h"

#include <string>
#include <vector>

namespace {

using xlisttest::ListTest;

std::vector<int> Selected(CXListCtrl& list) {
  std::vector<int> rows;
  for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
    rows.push_back(i);
  return rows;
}

// Added rows, texts set through the list view's messages, finding a row by
// its text and reading items: all through the plain list view interface.
TEST_F(ListTest, KeptRowsAnswerTheListViewsOwnMessages) {
  EXPECT_NE(list.GetStyle() & LVS_OWNERDATA, 0u) << "a list the control creates keeps its rows";
  Fill(5);
  CListCtrl& plain = list;
  EXPECT_EQ(plain.GetItemCount(), 5) << "rows are counted as soon as they are added";
  EXPECT_EQ(std::wstring(plain.GetItemText(3, 2).GetString()), L"r3c2");

  EXPECT_TRUE(plain.SetItemText(3, 2, L"changed"));
  EXPECT_EQ(Text(3, 2), L"changed");
  EXPECT_EQ(std::wstring(list.ExportText(false, 3, 3, 2, 2).GetString()), L"changed\r\n");

  wchar_t buffer[32] = {};
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = 1;
  item.iSubItem = 1;
  item.pszText = buffer;
  item.cchTextMax = 32;
  ASSERT_TRUE(plain.GetItem(&item));
  EXPECT_STREQ(buffer, L"r1c1");

  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = L"R4C0";
  EXPECT_EQ(plain.FindItem(&find), 4) << "found ignoring case, as the list view does";
  find.flags = LVFI_PARTIAL | LVFI_WRAP;
  find.psz = L"r2";
  EXPECT_EQ(plain.FindItem(&find, 3), 2) << "from row 4 on, wrapping round";

  // Rows added, counted and taken away through the list view's messages.
  item.mask = LVIF_TEXT;
  item.iItem = 5;
  item.iSubItem = 0;
  item.pszText = const_cast<LPWSTR>(L"by message");
  EXPECT_EQ(plain.InsertItem(&item), 5);
  EXPECT_EQ(Text(5, 0), L"by message");
  EXPECT_NE(list.GetRowItemDataDirect(5, 0), nullptr) << "the new row has its record";
  EXPECT_TRUE(plain.DeleteItem(0));
  EXPECT_EQ(plain.GetItemCount(), 5);
  EXPECT_EQ(Text(0, 0), L"r1c0");
}

// Sorting, inserting and deleting rows move the selection and the focus
// with their rows.
TEST_F(ListTest, SelectionAndFocusStayWithTheirRows) {
  Fill(0);
  const int values[] = {30, 10, 50, 20, 40};
  for (int v : values) {
    const int row = list.AddItem((L"v" + std::to_wstring(v)).c_str());
    list.SetItemText(row, 1, v);
  }
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);  // 30
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);                                  // 50
  list.SortByColumn(1, true, false);
  EXPECT_EQ(Text(0, 0), L"v10");
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);

  list.InsertItem(1, L"inserted");
  EXPECT_EQ(Selected(list), (std::vector<int>{3, 5}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
  EXPECT_EQ(Text(3, 0), L"v30");

  list.DeleteItem(0);
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(Text(2, 0), L"v30");
  EXPECT_EQ(Text(4, 0), L"v50");
}

// An attached list view holds its rows: texts given through its messages
// are drawn and exported like those the control sets.
TEST_F(ListTest, AttachedListViewTextsReachTheRecords) {
  HWND raw = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 100,
                             host.m_hWnd, reinterpret_cast<HMENU>(9), nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  CXListCtrl attached;
  ASSERT_TRUE(attached.SubclassWindow(raw));
  EXPECT_EQ(attached.GetStyle() & LVS_OWNERDATA, 0u);
  attached.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
  attached.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
  attached.AddItem(L"first");
  attached.AddItem(L"second");
  attached.SetItemText(1, 1, 7);

  LVITEMW item{};
  item.iSubItem = 1;
  item.pszText = const_cast<LPWSTR>(L"by message");
  ASSERT_TRUE(::SendMessageW(raw, LVM_SETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::wstring(attached.ExportText(false, 0, -1, 0, -1).GetString()),
            L"first\tby message\r\nsecond\t7\r\n");

  attached.SortByColumn(0, false, false);
  EXPECT_EQ(std::wstring(attached.GetItemText(0, 0).GetString()), L"second");
  EXPECT_EQ(std::wstring(attached.ExportText(false, 1, 1, 0, -1).GetString()), L"first\tby message\r\n");
  attached.DestroyWindow();
}

}  // namespace
