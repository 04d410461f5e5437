#include "XListTestSupport.h"

#include <numeric>

namespace {

using xlisttest::ListTest;

TEST(XListMessagesTest, RegisteredUnderTheirStrings) {
  const struct {
    UINT value;
    const wchar_t* name;
  } messages[] = {{WM_XLISTCTRL_CHECKBOX_CLICKED, L"WM_XLISTCTRL_CHECKBOX_CLICKED"},
                  {WM_XLISTCTRL_COLUMNCLICK, L"WM_XLISTCTRL_COLUMNCLICK"},
                  {WM_XLISTCTRL_COMBO_SELECTION, L"WM_XLISTCTRL_COMBO_SELECTION"},
                  {WM_XLISTCTRL_EDIT_END, L"WM_XLISTCTRL_EDIT_END"},
                  {WM_XLISTCTRL_ITEM_DBLCLICKED, L"WM_XLISTCTRL_ITEM_DBLCLICKED"},
                  {WM_XLISTCTRL_LINK_CLICKED, L"WM_XLISTCTRL_PUSHBUTTON"}};
  for (const auto& m : messages) {
    EXPECT_GE(m.value, 0xC000u);
    EXPECT_EQ(m.value, RegisterWindowMessageW(m.name));
  }
}

// ---- clicks ----------------------------------------------------------------------------------------------

TEST_F(ListTest, ClickingACheckBoxTogglesAndUpdatesTheHeader) {
  Fill(3);
  list.SetHeaderAutoCheckbox(true);
  for (int r = 0; r < 3; ++r)
    list.SetCheckbox(r, 1, 0);
  list.SetCheckbox(1, 1, 1);
  list.SetHeaderCheckedState(1, XHEADER_MIXED);
  std::vector<std::pair<int, int>> changes;
  list.m_fnOnItemStateChange = [&](int item, int subItem) { changes.emplace_back(item, subItem); };

  Click(1, 1);  // the only checked box
  EXPECT_EQ(list.GetCheckbox(1, 1), 0);
  EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADER_UNCHECKED) << "all unchecked";
  EXPECT_TRUE(list.GetModified(1, 1));
  EXPECT_TRUE(list.GetListModified());
  auto clicked = Messages(WM_XLISTCTRL_CHECKBOX_CLICKED);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].wParam, 1u);
  EXPECT_EQ(clicked[0].lParam, 1);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 1}}));

  Click(2, 1);
  EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADER_MIXED);
  Click(0, 1);
  Click(1, 1);
  EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADER_CHECKED);
}

TEST_F(ListTest, HeaderClickChecksTheWholeColumn) {
  Fill(4);
  list.SetHeaderAutoCheckbox(true);
  list.SetCheckbox(0, 1, 1);
  list.SetCheckbox(1, 1, 0);
  list.SetCheckbox(2, 1, 0);  // row 3 has no box
  list.SetHeaderCheckedState(1, XHEADER_MIXED);

  list.OnHeaderColumnClick(1);
  EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADER_CHECKED);
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(list.GetCheckbox(r, 1), 1);
  EXPECT_EQ(list.GetCheckbox(3, 1), -1);
  const auto checks = Messages(WM_XLISTCTRL_CHECKBOX_CLICKED);
  ASSERT_EQ(checks.size(), 2u) << "one message per changed row";
  EXPECT_EQ(checks[0].wParam, 1u);
  EXPECT_EQ(checks[1].wParam, 2u);
  auto columns = Messages(WM_XLISTCTRL_COLUMNCLICK);
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_EQ(columns[0].wParam, 1u) << "the new check value";
  EXPECT_EQ(columns[0].lParam, 1);

  list.OnHeaderColumnClick(1);
  EXPECT_EQ(list.GetHeaderCheckedState(1), XHEADER_UNCHECKED);
  EXPECT_EQ(list.GetCheckbox(0, 1), 0);
  columns = Messages(WM_XLISTCTRL_COLUMNCLICK);
  EXPECT_EQ(columns.back().wParam, 0u);

  // Without a check mark, the mark itself is reported.
  list.SetHeaderCheckedState(2, XHEADER_SORT_UP);
  list.OnHeaderColumnClick(2);
  EXPECT_EQ(Messages(WM_XLISTCTRL_COLUMNCLICK).back().wParam, 6u);
  list.OnHeaderColumnClick(9);
  EXPECT_EQ(static_cast<int>(Messages(WM_XLISTCTRL_COLUMNCLICK).back().wParam), -1);
}

TEST_F(ListTest, RadioClickSwitchesTheOtherOff) {
  Fill(3);
  list.SetRadioButton(0, 2, 3);
  list.SetRadioButton(1, 2, 4);
  list.SetRadioButton(2, 2, 4);
  Click(2, 2);
  EXPECT_EQ(list.GetCheckbox(0, 2), 4);
  EXPECT_EQ(list.GetCheckbox(2, 2), 3);
  const auto clicked = Messages(WM_XLISTCTRL_CHECKBOX_CLICKED);
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[0].wParam, 0u) << "the one switched off first";
  EXPECT_EQ(clicked[1].wParam, 2u);
  Click(2, 2);
  EXPECT_EQ(Messages(WM_XLISTCTRL_CHECKBOX_CLICKED).size(), 2u) << "an active radio stays";
}

TEST_F(ListTest, LinksDoubleClicksAndDisabledCells) {
  Fill(3);
  list.SetHyperlink(1, 2, true, true);
  std::vector<std::pair<int, int>> clicks, doubles;
  list.m_fnOnClick = [&](int i, int s) { clicks.emplace_back(i, s); };
  list.m_fnOnDblClick = [&](int i, int s) { doubles.emplace_back(i, s); };
  Click(1, 2);
  auto links = Messages(WM_XLISTCTRL_LINK_CLICKED);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].wParam, 1u);
  EXPECT_EQ(links[0].lParam, 2);

  const CPoint p = CellCentre(2, 1);
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  auto doubled = Messages(WM_XLISTCTRL_ITEM_DBLCLICKED);
  ASSERT_EQ(doubled.size(), 1u);
  EXPECT_EQ(doubled[0].wParam, 2u);
  EXPECT_EQ(doubled[0].lParam, 1);
  EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{2, 1}}));

  // A disabled cell swallows the click: no callback, no selection.
  list.SetCurSel(-1, false);
  list.SetEnabled(0, false);
  list.SetCheckbox(0, 1, 0);
  const size_t before = clicks.size();
  Click(0, 1);
  EXPECT_EQ(clicks.size(), before);
  EXPECT_EQ(list.GetCheckbox(0, 1), 0);
  EXPECT_EQ(list.GetSelectedItem(), -1);
  Click(2, 0);
  EXPECT_EQ(list.GetSelectedItem(), 2);
}

// ---- selection ------------------------------------------------------------------------------------------------

TEST_F(ListTest, Selection) {
  Fill(5);
  EXPECT_EQ(list.GetSelectedItem(), -1);
  EXPECT_TRUE(list.SetCurSel(1, true));
  EXPECT_TRUE(list.SetCurSel(3, false));
  EXPECT_EQ(list.GetSelectedItem(), 1);
  EXPECT_EQ(list.GetSelectedItemAfter(1), 3);
  EXPECT_EQ(list.GetCurSel(3), -1);
  list.SetNoSelection();
  EXPECT_EQ(list.GetSelectedItem(), 3) << "only the first selected row loses its selection";
  EXPECT_TRUE(list.SetCurSel(-1, false));
  EXPECT_EQ(list.GetSelectedItem(), -1);

  int subItem = -5;
  EXPECT_EQ(list.GetPointItem(CellCentre(4, 2), subItem), 4);
  EXPECT_EQ(subItem, 2);
  EXPECT_EQ(list.GetPointItem(CPoint(400, 300), subItem), -1);
}

TEST_F(ListTest, ArrowKeysStepOverDisabledRowsInSingleSelection) {
  list.ModifyStyle(0, LVS_SINGLESEL);
  Fill(4);
  list.SetEnabled(1, false);
  list.SetEnabled(2, false);
  list.SetFocus();
  list.SetCurSel(0, true);
  list.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(list.GetSelectedItem(), 3);
  list.SendMessage(WM_KEYDOWN, VK_UP, 1);
  EXPECT_EQ(list.GetSelectedItem(), 0);
}

// ---- sorting -------------------------------------------------------------------------------------------------------

class SortTest : public ListTest {
protected:
  std::vector<std::wstring> Column(int subItem) {
    std::vector<std::wstring> texts;
    for (int r = 0; r < list.GetItemCount(); ++r)
      texts.push_back(Text(r, subItem));
    return texts;
  }
  using Texts = std::vector<std::wstring>;
};

TEST_F(SortTest, TextsOrdinalTypedValuesByValue) {
  list.InsertColumn(0, L"Text", LVCFMT_LEFT, 80);
  list.InsertColumn(1, L"Int", LVCFMT_LEFT, 80);
  list.InsertColumn(2, L"Float", LVCFMT_LEFT, 80);
  list.InsertColumn(3, L"Time", LVCFMT_LEFT, 80);
  list.InsertColumn(4, L"Progress", LVCFMT_LEFT, 80);
  const struct Row {
    const wchar_t* text;
    int value;
    float number;
    __int64 time;
    int percent;
  } rows[] = {{L"apple", 10, 2.5f, 300, 70}, {L"Banana", 2, -1.0f, 100, 5}, {L"cherry", -3, 10.0f, 200, 40}};
  for (const Row& r : rows) {
    const int i = list.AddItem(r.text);
    list.SetItemText(i, 1, r.value);
    list.SetItemText(i, 2, r.number, nullptr);
    list.SetItemText(i, 3, std::to_wstring(r.time).c_str());
    list.SetItemDatetime(i, 3, CTime(r.time));
    list.SetProgress(i, 4, false, nullptr);
    list.UpdateProgress(i, 4, r.percent, 0);
  }
  struct Case {
    int column;
    bool ascending;
    Texts order;  // of the first column
  } cases[] = {
      {0, true, {L"Banana", L"apple", L"cherry"}},   // capital B before small a
      {0, false, {L"cherry", L"apple", L"Banana"}},
      {1, true, {L"cherry", L"Banana", L"apple"}},   // -3 < 2 < 10, not as texts
      {1, false, {L"apple", L"Banana", L"cherry"}},
      {2, true, {L"Banana", L"apple", L"cherry"}},
      {3, true, {L"Banana", L"cherry", L"apple"}},
      {4, false, {L"apple", L"cherry", L"Banana"}},
  };
  for (const Case& c : cases) {
    list.SortByColumn(c.column, c.ascending, true);
    EXPECT_EQ(Column(0), c.order) << c.column << (c.ascending ? " up" : " down");
    EXPECT_EQ(list.GetHeaderCheckedState(c.column), c.ascending ? XHEADER_SORT_DOWN : XHEADER_SORT_UP);
    EXPECT_EQ(list.GetSortColumn(), c.column);
    for (int other = 0; other < 5; ++other) {
      if (other != c.column) {
        EXPECT_EQ(list.GetHeaderCheckedState(other), 0);
      }
    }
  }
  // The cells travel with their rows.
  list.SortByColumn(1, true, false);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 1)->nValue, -3);
  EXPECT_EQ(Text(0, 1), L"-3");

  list.SortByColumn(-1, true, true);
  EXPECT_EQ(list.GetHeaderCheckedState(1), 0) << "a negative column removes the marks";
  list.SortByColumn(7, false, true);
  EXPECT_EQ(list.GetSortColumn(), 1) << "an invalid column changes nothing";
}

TEST_F(SortTest, PinnedRowsStayInBothDirections) {
  Fill(0, 1);
  for (const wchar_t* t : {L"m", L"first", L"c", L"last", L"x", L"a"})
    list.AddItem(t);
  list.SetItemProperty(1, 0, XLCD_SORT_FIRST, true);
  list.SetItemProperty(3, 0, XLCD_SORT_LAST, true);
  list.SortByColumn(0, true, false);
  EXPECT_EQ(Column(0), (Texts{L"first", L"a", L"c", L"m", L"x", L"last"}));
  list.SortByColumn(0, false, false);
  EXPECT_EQ(Column(0), (Texts{L"first", L"x", L"m", L"c", L"a", L"last"}));
}

TEST_F(SortTest, ACompareFunctionGetsTheRowIndices) {
  Fill(0, 2);
  for (int v : {3, 1, 2}) {
    const int i = list.AddItem(std::to_wstring(v).c_str());
    list.SetItemData(i, v * 100);
  }
  static std::vector<std::pair<int, int>> seen;
  seen.clear();
  list.SortByColumn(1, true, false, [](int a, int b, CXListCtrl* l) {
    seen.emplace_back(a, b);
    return static_cast<int>(l->GetItemData64(b) - l->GetItemData64(a));  // descending by data
  });
  EXPECT_EQ(Column(0), (Texts{L"3", L"2", L"1"}));
  ASSERT_FALSE(seen.empty());
  for (const auto& [a, b] : seen) {
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 3);
    EXPECT_GE(b, 0);
    EXPECT_LT(b, 3);
  }
}

// ---- clipboard export -------------------------------------------------------------------------------------------

class ExportTest : public ListTest {
protected:
  std::wstring Clip() {
    CString text;
    if (!Clipboard::StringFromClipboard(text))
      return L"(nothing)";
    return text.GetString();
  }
  void TearDown() override {
    if (!m_savedDecimal.empty())
      SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_savedDecimal.c_str());
    ListTest::TearDown();
  }
  void UseDecimal(const wchar_t* separator) {
    if (m_savedDecimal.empty()) {
      wchar_t saved[8] = {};
      GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8);
      m_savedDecimal = saved;
    }
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
  }
  std::wstring m_savedDecimal;
};

TEST_F(ExportTest, BlocksOfCells) {
  Fill(10);
  ASSERT_TRUE(list.ExportToClipboard(true, 0, -1, 0, -1));
  std::wstring expected = L"A\tB\tC\r\n";
  for (int r = 0; r < 10; ++r)
    expected += L"r" + std::to_wstring(r) + L"c0\tr" + std::to_wstring(r) + L"c1\tr" +
                std::to_wstring(r) + L"c2\r\n";
  EXPECT_EQ(Clip(), expected);

  struct Case {
    bool header;
    int firstRow, lastRow, firstColumn, lastColumn;
    const wchar_t* text;
  } cases[] = {
      {false, 5, 2, 0, 0, L"r5c0\r\n"},
      {false, 8, 20, 1, 2, L"r8c1\tr8c2\r\nr9c1\tr9c2\r\n"},
      {true, 9, -1, 2, 1, L"C\r\nr9c2\r\n"},
      {false, -3, 0, -1, 0, L"r0c0\r\n"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(list.ExportToClipboard(c.header, c.firstRow, c.lastRow, c.firstColumn, c.lastColumn));
    EXPECT_EQ(Clip(), c.text) << c.firstRow << "," << c.lastRow << "," << c.firstColumn << "," << c.lastColumn;
  }
  Clipboard::StringToClipboard(L"kept");
  EXPECT_FALSE(list.ExportToClipboard(false, 10, -1, 0, -1));
  EXPECT_FALSE(list.ExportToClipboard(false, 0, -1, 3, -1));
  EXPECT_EQ(Clip(), L"kept");
}

TEST_F(ExportTest, TypedValuesFollowTheUserLocale) {
  Fill(1);
  list.SetItemText(0, 0, -42);
  list.SetItemText(0, 1, 0.5f, L"%.3f");
  list.SetItemText(0, 2, L"1.1.2024");
  const CTime time(2024, 3, 5, 14, 7, 9);
  list.SetItemDatetime(0, 2, time);
  const std::wstring shown = DateTimeFormat_Imp::UserDefaultFormat(time, DateTimeFormat_Imp::dtf_DateTime).GetString();
  for (const wchar_t* separator : {L",", L"."}) {
    UseDecimal(separator);
    ASSERT_TRUE(list.ExportToClipboard(false, 0, 0, 0, -1));
    EXPECT_EQ(Clip(), L"-42\t0" + std::wstring(separator) + L"5\t" + shown + L"\r\n");
  }
  EXPECT_EQ(Text(0, 1), L"0.500") << "the cell's own text is not used";
}

TEST_F(ExportTest, LongLinesAreKept) {
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
  for (int c = 1; c < 14; ++c)
    list.InsertColumn(c, L"x", LVCFMT_LEFT, 50);
  list.AddItem(std::wstring(300, L'a').c_str());
  for (int c = 1; c < 14; ++c)
    list.SetItemText(0, c, std::wstring(180, static_cast<wchar_t>(L'a' + c)).c_str());
  ASSERT_TRUE(list.ExportToClipboard(false, 0, 0, 0, -1));
  const std::wstring text = Clip();
  EXPECT_EQ(text.size(), 199u + 13 * (1 + 180) + 2) << "cells end at 199 characters";
  EXPECT_EQ(text.substr(text.size() - 4), L"nn\r\n");
}

// ---- drag and drop ----------------------------------------------------------------------------------------------

class DragTest : public ListTest {
protected:
  void BeginDrag(int item) {
    NMLISTVIEW info{};
    info.hdr.hwndFrom = list.m_hWnd;
    info.hdr.idFrom = 1;
    info.hdr.code = LVN_BEGINDRAG;
    info.iItem = item;
    info.ptAction = CellCentre(item, 0);
    host.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&info));
  }
  void MoveTo(const CPoint& p) { list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  void Release(const CPoint& p) { list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
};

TEST_F(DragTest, DroppingSwapsTheRows) {
  Fill(4);
  list.EnableDragAndDrop();
  list.SetItemText(0, 1, 11);
  XLISTCTRLDATA* first = list.GetRowItemDataDirect(0, 0);
  XLISTCTRLDATA* third = list.GetRowItemDataDirect(2, 0);
  std::vector<std::pair<int, int>> swaps;
  list.m_fnOnRowsSwapped = [&](int a, int b) { swaps.emplace_back(a, b); };

  BeginDrag(2);
  EXPECT_EQ(list.GetDraggedItem(), 2);
  MoveTo(CellCentre(1, 1));
  EXPECT_NE(list.GetItemState(1, LVIS_DROPHILITED), 0u);
  MoveTo(CellCentre(0, 1));
  EXPECT_EQ(list.GetItemState(1, LVIS_DROPHILITED), 0u);
  Release(CellCentre(0, 1));

  EXPECT_EQ(list.GetDraggedItem(), -1);
  EXPECT_EQ(Text(0, 0), L"r2c0");
  EXPECT_EQ(Text(0, 2), L"r2c2");
  EXPECT_EQ(Text(2, 1), L"11");
  EXPECT_EQ(list.GetRowItemDataDirect(0, 0), third) << "the cells travel with the row";
  EXPECT_EQ(list.GetRowItemDataDirect(2, 0), first);
  EXPECT_EQ(list.GetItemValueType(2, 1), 1u);
  for (int r : {0, 2})
    for (int c = 0; c < 3; ++c)
      EXPECT_TRUE(list.GetModified(r, c));
  EXPECT_FALSE(list.GetModified(1, 0));
  EXPECT_EQ(swaps, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(list.GetItemState(0, LVIS_DROPHILITED), 0u);

  // A plain click afterwards moves nothing.
  Click(3, 1);
  Release(CellCentre(1, 1));
  EXPECT_EQ(Text(3, 0), L"r3c0");
  EXPECT_EQ(Text(1, 0), L"r1c0");
  EXPECT_EQ(swaps.size(), 1u);
}

TEST_F(DragTest, DroppingOutsideOrOnItselfMovesNothing) {
  Fill(3);
  list.EnableDragAndDrop();
  BeginDrag(0);
  MoveTo(CPoint(420, 300));
  Release(CPoint(420, 300));
  BeginDrag(1);
  MoveTo(CellCentre(1, 2));
  Release(CellCentre(1, 2));
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(Text(r, 0), L"r" + std::to_wstring(r) + L"c0");

  CXListCtrl plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 10, 10), &host, 3));
  EXPECT_EQ(plain.GetDraggedItem(), -1);
}

TEST_F(DragTest, WithoutEnablingThereIsNoDrag) {
  Fill(3);
  BeginDrag(1);
  EXPECT_EQ(list.GetDraggedItem(), -1);
}

// ---- column fitting ------------------------------------------------------------------------------------------------

class FitTest : public ListTest {
protected:
  int ClientWidth() {
    CRect client;
    list.GetClientRect(&client);
    return client.Width();
  }
  std::vector<int> Widths() {
    std::vector<int> w;
    for (int c = 0; c < list.GetColumnCount(); ++c)
      w.push_back(list.GetColumnWidth(c));
    return w;
  }
  int Sum() {
    const auto w = Widths();
    return std::accumulate(w.begin(), w.end(), 0);
  }
};

TEST_F(FitTest, ProportionalShareFillsTheClientWidth) {
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
  list.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
  list.InsertColumn(2, L"C", LVCFMT_LEFT, 150);
  list.AddItem(L"row");
  ASSERT_EQ(ClientWidth(), 436) << "the client edge takes 2 pixels on each side";
  list.AutosizeColumnWidth(-1);
  EXPECT_EQ(Sum(), 436);
  const auto w = Widths();
  EXPECT_NEAR(w[0], 50 * 436 / 300.0, 1.0);
  EXPECT_NEAR(w[1], 100 * 436 / 300.0, 1.0);
  EXPECT_NEAR(w[2], 150 * 436 / 300.0, 1.0);

  list.AutosizeColumnWidth(-1);
  EXPECT_EQ(Widths(), w) << "nothing more to do";

  // Shrinking, with rounding rest spread one pixel at a time.
  list.MoveWindow(0, 0, 205, 320);
  list.AutosizeColumnWidth(-1);
  EXPECT_EQ(Sum(), ClientWidth());
  for (int width : Widths())
    EXPECT_GT(width, 6);
}

TEST_F(FitTest, OneColumnTakesTheDifference) {
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 50);
  list.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
  list.AutosizeColumnWidth(0);
  EXPECT_EQ(Widths(), (std::vector<int>{336, 100}));
  list.AutosizeColumnWidth(5);  // beyond the last: the last column
  EXPECT_EQ(Widths(), (std::vector<int>{336, 100}));
  list.CListCtrl::SetColumnWidth(0, 50);
  list.AutosizeColumnWidth(5);
  EXPECT_EQ(Widths(), (std::vector<int>{50, 386}));
}

TEST_F(FitTest, AColumnTooNarrowToGiveFallsBackToTheShare) {
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 400);
  list.InsertColumn(1, L"B", LVCFMT_LEFT, 136);
  list.AutosizeColumnWidth(1);  // 136 - 100 would still fit
  EXPECT_EQ(Widths(), (std::vector<int>{400, 36}));
  list.CListCtrl::SetColumnWidth(0, 600);
  list.AutosizeColumnWidth(1);  // 36 - 200 would not
  EXPECT_EQ(Sum(), 436) << "the column gives what it can, the others share the rest";
  for (int width : Widths())
    EXPECT_GE(width, 6) << "no column below the header's spacing";
}

TEST_F(FitTest, AScrollBarIsLeftRoom) {
  Fill(40);
  ASSERT_LT(list.GetCountPerPage(), 40);
  list.AutosizeColumnWidth(-1);
  EXPECT_EQ(Sum(), 436 - GetSystemMetrics(SM_CXVSCROLL));
}

// ---- context menu ------------------------------------------------------------------------------------------------------

TEST_F(ListTest, ContextMenuCommandsReachTheCallback) {
  Fill(3);
  list.PopUpMenu().AppendMenu(MF_STRING, 41, L"First");
  list.PopUpMenu().AppendMenu(MF_STRING, 42, L"Second");
  std::vector<std::tuple<int, int, int>> commands;
  list.m_fnOnContextCommand = [&](int command, int item, int subItem) {
    commands.emplace_back(command, item, subItem);
  };
  uitest::WhenShown menu(uitest::kMenuClass, [](HWND window) { uitest::ChooseMenuItem(window, 1); });
  CPoint p = CellCentre(2, 1);
  list.ClientToScreen(&p);
  list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(p.x, p.y));
  EXPECT_TRUE(menu.Fired());
  EXPECT_EQ(commands, (std::vector<std::tuple<int, int, int>>{{42, 2, 1}}));
}

}  // namespace
