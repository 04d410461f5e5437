#include "XListTestSupport.h"

#include <cstring>

namespace {

using xlisttest::ListTest;

TEST(XListRowPoolTest, ReusesReleasedRecordsAndGrows) {
  XLISTROWPOOL pool;
  EXPECT_EQ(pool.GetCapacity(), 16);
  std::vector<XLISTROWDATA*> taken;
  for (int i = 0; i < 17; ++i)
    taken.push_back(pool.Take());
  EXPECT_EQ(pool.GetCapacity(), 32) << "doubles when full";
  EXPECT_EQ(pool.GetCount(), 17);

  // A record from the middle swaps with the last in use and comes back next.
  pool.Release(taken[3]);
  EXPECT_EQ(pool.GetCount(), 16);
  EXPECT_EQ(pool.Take(), taken[3]);

  XLISTROWDATA stranger;
  pool.Release(&stranger);
  EXPECT_EQ(pool.GetCount(), 17) << "a record not in use leaves the count";

  pool.Clear();
  EXPECT_EQ(pool.GetCount(), 0);
  EXPECT_EQ(pool.Take(), taken[0]) << "records are kept for reuse";
}

TEST(XListCellTest, ResetValues) {
  XLISTCTRLDATA cell;
  cell.dwFlags = 0xFFFF;
  cell.nKey[7] = 3;
  cell.strToolTip = L"tip";
  cell.mapComboStrings[1] = L"one";
  cell.Reset();
  EXPECT_EQ(cell.dwFlags, 0x0001u);
  EXPECT_EQ(cell.nValueType, 0u);
  EXPECT_EQ(cell.nImage, -1);
  EXPECT_TRUE(cell.strToolTip.IsEmpty());
  for (int k : cell.nKey)
    EXPECT_EQ(k, -1);
  EXPECT_EQ(cell.crText, 0x000000u);
  EXPECT_EQ(cell.crBackground, 0xFFFFFFu);
  EXPECT_EQ(cell.crGradient, 0xFFFFFFu);
  EXPECT_EQ(cell.nCheckedState, -1);
  EXPECT_TRUE(cell.mapComboStrings.empty());
  EXPECT_EQ(cell.nComboExtent, 20);
  EXPECT_EQ(cell.nComboDefaultId, -1);
  EXPECT_EQ(cell.nComboSelId, -1);
  EXPECT_FALSE(cell.fnCustomDraw);
}

TEST_F(ListTest, Columns) {
  EXPECT_EQ(list.InsertColumn(0, L"First", LVCFMT_LEFT, 80), 0);
  EXPECT_EQ(list.InsertColumn(1, L"Second", LVCFMT_LEFT, 80), 1);
  EXPECT_EQ(list.InsertColumn(2, L"Third", LVCFMT_LEFT, 80), 2);
  EXPECT_EQ(list.AddColumn(L"Fourth"), 3);
  EXPECT_EQ(list.GetColumnCount(), 4);

  // The header's margins on both sides are added to the width applied.
  list.SetColumnWidth(1, 100);
  EXPECT_EQ(list.GetColumnWidth(1), 112);

  list.AddItem(L"row");
  list.DeleteAllColumns();
  EXPECT_EQ(list.GetColumnCount(), 0);
  EXPECT_EQ(list.GetItemCount(), 0);
}

// The list view of this platform makes its header at once; a list whose
// header window is gone has none.
TEST_F(ListTest, InsertColumnNeedsAHeaderWindow) {
  CXListCtrl headless;
  ASSERT_TRUE(headless.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 100, 100), &host, 2));
  HWND header = reinterpret_cast<HWND>(headless.SendMessage(LVM_GETHEADER));
  ASSERT_NE(header, nullptr);
  ::DestroyWindow(header);
  EXPECT_EQ(headless.InsertColumn(0, L"A"), -1);
  EXPECT_EQ(headless.GetColumnCount(), 0);
  EXPECT_EQ(headless.GetHeaderCheckedState(0), -1);
}

TEST_F(ListTest, RowsCarryTheirColoursAndData) {
  Fill(0);
  int caller = 0;
  EXPECT_EQ(list.InsertItem(-1, L"first", RGB(1, 2, 3), RGB(4, 5, 6), &caller, 77), 0);
  EXPECT_EQ(list.InsertItem(0, L"zeroth"), 0);
  COLORREF text = 1, back = 1;
  ASSERT_TRUE(list.GetItemColors(1, 0, text, back));
  EXPECT_EQ(text, RGB(1, 2, 3));
  EXPECT_EQ(back, RGB(4, 5, 6));
  EXPECT_EQ(list.GetItemDataPtr(1), &caller);
  EXPECT_EQ(list.GetItemData64(1), 77);
  ASSERT_TRUE(list.GetItemColors(0, 0, text, back));
  EXPECT_EQ(text, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(back, GetSysColor(COLOR_WINDOW));
  ASSERT_TRUE(list.GetItemColors(0, 2, text, back));
  EXPECT_EQ(text, RGB(0, 0, 0)) << "other cells keep the reset colours";
  EXPECT_EQ(back, RGB(255, 255, 255));

  EXPECT_FALSE(list.GetItemColors(2, 0, text, back));
  EXPECT_EQ(text, 0u);
  EXPECT_EQ(back, 0u);

  LVITEMW lvi{};
  lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  lvi.iItem = 2;
  lvi.pszText = const_cast<LPWSTR>(L"by structure");
  lvi.iImage = 4;
  lvi.lParam = reinterpret_cast<LPARAM>(&caller);
  EXPECT_EQ(list.InsertItem(&lvi), 2);
  EXPECT_EQ(list.GetItemDataPtr(2), &caller);
  EXPECT_EQ(list.GetRowItemDataDirect(2, 0)->nImage, 4);
  lvi.iItem = -1;
  EXPECT_EQ(list.InsertItem(&lvi), -1);

  // Setting a structure's item data would replace the row record: it
  // becomes the row's pointer instead.
  int other = 0;
  LVITEMW set{};
  set.mask = LVIF_PARAM | LVIF_IMAGE;
  set.iItem = 0;
  set.iImage = 2;
  set.lParam = reinterpret_cast<LPARAM>(&other);
  EXPECT_EQ(list.SetItem(&set), 1);
  EXPECT_EQ(list.GetItemDataPtr(0), &other);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 0)->nImage, 2);
  EXPECT_TRUE(list.SetItemText(0, 1, L"still works"));
}

TEST_F(ListTest, TextsAndTypedValues) {
  Fill(2);
  EXPECT_TRUE(list.SetItemText(0, 1, 42));
  EXPECT_EQ(Text(0, 1), L"42");
  EXPECT_EQ(list.GetItemValueType(0, 1), 1u);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 1)->nValue, 42);

  EXPECT_TRUE(list.SetItemText(0, 1, L"-1", static_cast<COLORREF>(-1), static_cast<COLORREF>(-1)));
  EXPECT_EQ(list.GetItemValueType(0, 1), 1u) << "the colour variant keeps the type";
  COLORREF text, back;
  list.GetItemColors(0, 1, text, back);
  EXPECT_EQ(text, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(back, GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(list.SetItemText(0, 1, nullptr, RGB(9, 9, 9), RGB(8, 8, 8)));
  EXPECT_EQ(Text(0, 1), L"-1") << "a null text keeps the text";

  EXPECT_TRUE(list.SetItemText(0, 1, L"plain"));
  EXPECT_EQ(list.GetItemValueType(0, 1), 0u);

  EXPECT_TRUE(list.SetItemText(1, 2, 1.5f, nullptr));
  EXPECT_EQ(Text(1, 2), L" 1.50");
  EXPECT_EQ(list.GetItemValueType(1, 2), 2u);
  EXPECT_TRUE(list.SetItemText(1, 2, 2.25f, L"%.3f"));
  EXPECT_EQ(Text(1, 2), L"2.250");
  EXPECT_TRUE(list.SetItemFloatVal(1, 1, 7.0f, L"seven"));
  EXPECT_EQ(Text(1, 1), L"seven");
  EXPECT_FLOAT_EQ(list.GetRowItemDataDirect(1, 1)->fValue, 7.0f);
  EXPECT_TRUE(list.SetItemFloatVal(1, 1, 7.0f));
  EXPECT_EQ(Text(1, 1), L" 7.00");

  EXPECT_TRUE(list.SetItemDatetime(0, 2, CTime(1700000000)));
  EXPECT_EQ(Text(0, 2), L"r0c2") << "the time does not change the text";
  EXPECT_EQ(list.GetItemValueType(0, 2), 3u);

  // Cells outside the list fail.
  EXPECT_FALSE(list.SetItemText(2, 0, L"x"));
  EXPECT_FALSE(list.SetItemText(0, 3, 5));
  EXPECT_FALSE(list.SetItemText(-1, 0, L"x", 0, 0));
  EXPECT_EQ(list.GetItemValueType(0, 7), 0u);
}

TEST_F(ListTest, ReusedRecordsStartReset) {
  Fill(3);
  list.SetItemText(1, 1, 5);
  list.SetCheckbox(1, 2, 1);
  list.SetItemData(1, static_cast<__int64>(99));
  list.SetItemToolTipText(1, 0, L"tip");
  list.SetItemColors(1, 1, RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3));
  list.DeleteAllItems();
  for (int r = 0; r < 3; ++r)
    list.AddItem(L"again");
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const XLISTCTRLDATA* cell = list.GetRowItemDataDirect(r, c);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->nValueType, 0u);
      EXPECT_EQ(cell->nCheckedState, -1);
      EXPECT_TRUE(cell->strToolTip.IsEmpty());
      EXPECT_EQ(cell->crGradient, 0xFFFFFFu);
      if (c > 0) {
        EXPECT_EQ(cell->crBackground, 0xFFFFFFu);
      }
    }
    EXPECT_EQ(list.GetItemData64(r), 0);
  }

  // DeleteItem gives the record back, the next row reuses it, reset.
  list.SetItemText(2, 1, 8);
  XLISTCTRLDATA* cells = list.GetRowItemDataDirect(2, 0);
  EXPECT_EQ(list.DeleteItem(2), TRUE);
  EXPECT_EQ(list.DeleteItem(5), 0);
  list.AddItem(L"new");
  EXPECT_EQ(list.GetRowItemDataDirect(2, 0), cells);
  EXPECT_EQ(list.GetItemValueType(2, 1), 0u);
}

TEST_F(ListTest, ColumnsAddedLaterAreMissingInOlderRows) {
  Fill(1, 2);
  list.InsertColumn(2, L"late", LVCFMT_LEFT, 50);
  EXPECT_FALSE(list.SetItemText(0, 2, L"x"));
  EXPECT_EQ(list.GetRowItemDataDirect(0, 2), nullptr);
  list.AddItem(L"new");
  EXPECT_TRUE(list.SetItemText(1, 2, L"x"));
}

TEST_F(ListTest, RowDataAndSearch) {
  Fill(4);
  EXPECT_TRUE(list.SetItemData(0, -1));
  EXPECT_TRUE(list.SetItemData(1, 0xFFFFFFFFu));
  EXPECT_TRUE(list.SetItemData(2, 5, -2));
  EXPECT_FALSE(list.SetItemData(9, 1));

  EXPECT_EQ(list.GetItemData64(0), -1);
  EXPECT_EQ(list.GetItemData64(1), 0x00000000FFFFFFFFll);
  EXPECT_EQ(list.GetItemData(2), 5u);
  EXPECT_EQ(list.GetItemData2(2), 0xFFFFFFFEu);

  struct Case {
    __int64 data;
    int row;
  } cases[] = {{-1, 0}, {0x00000000FFFFFFFFll, 1}, {static_cast<__int64>(0xFFFFFFFE00000005ull), 2}, {0, 3}, {12, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(list.FindDataItem(c.data), c.row) << c.data;
  EXPECT_EQ(list.FindDataItem(-1), 0) << "an int is sign-extended";
  EXPECT_EQ(list.FindDataItem(0xFFFFFFFFul), 1) << "an unsigned long is zero-extended";

  int a = 0, b = 0;
  list.SetItemDataPtr(3, &a);
  EXPECT_EQ(list.FindDataItemPtr(&a), 3);
  EXPECT_EQ(list.FindDataItemPtr(&b), -1);

  const int key6[6] = {1, 2, 3, 4, 5, 6};
  const int key8[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_TRUE(list.SetItemClavis(2, key6));
  EXPECT_TRUE(list.SetItemIdx8(3, key8));
  int out6[6] = {}, out8[8] = {};
  EXPECT_TRUE(list.GetItemClavis(2, out6));
  EXPECT_EQ(std::memcmp(out6, key6, sizeof key6), 0);
  EXPECT_TRUE(list.GetItemIdx8(3, out8));
  EXPECT_EQ(std::memcmp(out8, key8, sizeof key8), 0);
  EXPECT_EQ(list.FindDataItemClavis(key6), 2);
  EXPECT_EQ(list.FindDataItemClavis(key8), 3) << "the first six integers are compared";

  EXPECT_EQ(list.GetSelectedItemData(-7), -7);
  list.SetCurSel(2, true);
  EXPECT_EQ(list.GetSelectedItemData(-7), 5);
  list.SetItemData(2, 0xFFFFFFFFu);
  EXPECT_EQ(list.GetSelectedItemData(0), -1) << "the low half, sign-extended";
  list.SetItemDataPtr(2, &b);
  EXPECT_EQ(list.GetSelectedItemDataPtr(), &b);
}

TEST_F(ListTest, PropertiesAndEnabling) {
  Fill(2);
  list.SetItemProperty(0, 1, XLCD_BOLD | XLCD_SORT_FIRST, true);
  EXPECT_TRUE(list.GetBold(0, 1));
  EXPECT_TRUE(list.GetItemProperty(0, 1, XLCD_SORT_FIRST | XLCD_SORT_LAST));
  EXPECT_FALSE(list.GetItemProperty(0, 1, XLCD_SORT_LAST));
  EXPECT_TRUE(list.SetBold(5, 5, true)) << "answers true even without a cell";
  list.SetModified(1, 2, true);
  EXPECT_TRUE(list.GetModified(1, 2));

  list.SetRowProperty(1, XLCD_UNDERLINE, true);
  for (int c = 0; c < 3; ++c)
    EXPECT_TRUE(list.GetItemProperty(1, c, XLCD_UNDERLINE));

  EXPECT_TRUE(list.SetEnabled(0, false));
  EXPECT_FALSE(list.GetEnabled(0));
  EXPECT_TRUE(list.SetEnabled(0, 2, true));
  EXPECT_TRUE(list.GetEnabled(0)) << "one enabled cell enables the row";
  EXPECT_FALSE(list.GetEnabled(0, 1));
  EXPECT_FALSE(list.SetEnabled(4, true));

  list.DisableAll(true);
  EXPECT_FALSE(list.GetEnabled(1));
  EXPECT_FALSE(list.IsWindowEnabled());
  list.EnableAll(true);
  EXPECT_TRUE(list.GetEnabled(1, 1));
  EXPECT_TRUE(list.IsWindowEnabled());
}

TEST_F(ListTest, AppearanceSwitches) {
  EXPECT_EQ(list.GetDisplayStyle(), LVS_REPORT);
  EXPECT_NE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u) << "always full-row selection";
  list.SetWithGridlines();
  list.SetWithCheckboxes();
  EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES),
            static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES));
  EXPECT_TRUE(list.SetEllipsis(false));
  EXPECT_FALSE(list.GetEllipsis());
  list.SetEmptyListTextDefault();
  const std::wstring empty = list.GetEmptyListText().GetString();
  EXPECT_TRUE(empty == L"This list contains no entries." ||
              empty == L"Diese Liste enth\x00E4lt keine Eintr\x00E4ge.")
      << std::string(empty.begin(), empty.end());
  list.SetDisplayStyle(LVS_LIST);
  EXPECT_EQ(list.GetDisplayStyle(), LVS_LIST);
}

// Cell rectangles: sub-item 0 ends where the next visible column starts.
TEST_F(ListTest, FirstCellRectangleEndsAtTheNextColumn) {
  Fill(1);
  CRect first, second;
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, first));
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, second));
  EXPECT_EQ(first.right, second.left);
  EXPECT_EQ(first.Width(), 100);
  list.CListCtrl::SetColumnWidth(1, 0);
  CRect third;
  list.GetSubItemRect(0, 2, LVIR_BOUNDS, third);
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_BOUNDS, first));
  EXPECT_EQ(first.right, third.left) << "a column of width 0 is skipped";
  EXPECT_FALSE(list.GetSubItemRect(0, 3, LVIR_BOUNDS, first));
}

}  // namespace

namespace {

// A list view made elsewhere (a dialog's control) and attached later gets
// its header subclassed and full-row selection, but no context menu; a
// re-created window subclasses its new header again.
TEST_F(ListTest, AttachingAnExistingListView) {
  HWND raw = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 100,
                             host.m_hWnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  CXListCtrl attached;
  ASSERT_TRUE(attached.SubclassWindow(raw));
  EXPECT_EQ(attached.m_xHeader.m_hWnd, reinterpret_cast<HWND>(attached.SendMessage(LVM_GETHEADER)));
  EXPECT_NE(attached.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
  EXPECT_EQ(attached.PopUpMenu().GetSafeHmenu(), nullptr);
  EXPECT_EQ(attached.InsertColumn(0, L"A"), 0);
  attached.AddItem(L"row");
  EXPECT_TRUE(attached.SetItemText(0, 0, 3));
  attached.DestroyWindow();
  EXPECT_EQ(attached.m_xHeader.m_hWnd, nullptr);

  // The records survive the window and are reused by the next one.
  ASSERT_TRUE(attached.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 100), &host, 8));
  EXPECT_NE(attached.m_xHeader.m_hWnd, nullptr);
  EXPECT_NE(attached.PopUpMenu().GetSafeHmenu(), nullptr) << "a window the list makes has the menu";
  attached.InsertColumn(0, L"A");
  attached.AddItem(L"again");
  EXPECT_EQ(attached.GetItemValueType(0, 0), 0u);
}

}  // namespace
