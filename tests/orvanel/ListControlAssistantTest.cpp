// The list assistant over a real list view: columns and their widths, item
// access and the iterator, the selection that must be there, sorting by a
// column's texts, copying cells to the clipboard and in-place editing.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <orvanel/orvanel.h>
#include <sivrane/Clipboard.h>

#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace listcontrolassistanttest {

// A bare popup window that serves the list control as parent. The brush argument follows the
// Windows convention for a system colour in a window class, the colour's index plus one, so no
// brush object has to be made or freed.
class CListHost : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"List host",
                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500, 300, nullptr, nullptr) != FALSE;
  }
};

// The members are built in the order app, host, list and destroyed the other way round, so the
// application object is there before the first window and outlives both window objects. A failed
// ASSERT in SetUp keeps the test body from running, while TearDown still runs.
class ListControlAssistantTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make());
    // LVS_REPORT gives the list its columns, and without LVS_EDITLABELS the control would not open
    // the in-place editor that the last test asks for.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
                            CRect(0, 0, 480, 280), &host, 100));
  }
  void TearDown() override {
    // Destroying the host destroys its child list too, so the list needs no call of its own.
    host.DestroyWindow();
    uitest::PumpPending();
  }
  // Rows of cells; the row's number is its item data unless given.
  void Rows(CListControlAssistant& assistant, const std::vector<std::vector<const wchar_t*>>& rows,
            std::vector<int> data = {}) {
    // Precondition: a row has at least one cell, and data, when given, has an entry for each row.
    // With {30, 10, 20} the second row gets item data 10; with no data it gets 1.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // The remaining cells go to the index AddItem returns, so they land in the row just made.
      // Cell 0 is passed here, which is why the inner loop starts at 1.
      const int item = assistant.AddItem(data.empty() ? static_cast<int>(r) : data[r], rows[r][0]);
      for (std::size_t c = 1; c < rows[r].size(); ++c)
        assistant.SetItemText(item, static_cast<int>(c), rows[r][c]);
    }
  }
  // Adds to the selection and clears nothing: Select(2) followed by Select(1) leaves both rows
  // selected.
  void Select(int item) { list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED); }
  // Reads from the control itself and not through the assistant, so a check of the row order does
  // not lean on the code under test.
  std::vector<CString> Column(int column) {
    std::vector<CString> texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
      texts.push_back(list.GetItemText(i, column));
    return texts;
  }

  CWinApp app{L"OrvanelListAssistant"};
  CListHost host;
  CListCtrl list;
};

TEST_F(ListControlAssistantTest, ColumnsAreAppendedAndSizedByTheirTextPlusABlank) {
  CListControlAssistant assistant(list);
  assistant.AddColumn(L"Serial number", LVCFMT_LEFT, L"");
  assistant.AddColumn(L"T", LVCFMT_RIGHT, L"0000-00-00 00:00:00");
  assistant.AddColumn(L"Third", LVCFMT_LEFT, L"");
  EXPECT_EQ(assistant.Columns(), 3);
  EXPECT_EQ(assistant.GetColumnText(0), L"Serial number");
  EXPECT_EQ(assistant.GetColumnText(1), L"T");
  EXPECT_EQ(assistant.GetColumnText(2), L"Third") << "each new column goes to the end";
  // An empty sizing text falls back to the header. The blank is measured together with the text,
  // so the width is that of the whole string "Serial number " and not a sum of two widths.
  EXPECT_EQ(list.GetColumnWidth(0), list.GetStringWidth(L"Serial number "));
  EXPECT_EQ(list.GetColumnWidth(1), list.GetStringWidth(L"0000-00-00 00:00:00 "));
  EXPECT_GT(list.GetColumnWidth(0), list.GetStringWidth(L"Serial number"));

  assistant.SetColumnWidthForText(1, L"wider than before, much wider");
  // Here the margin is a fixed 12 pixels on top of the text's width, unlike the blank that
  // AddColumn measures.
  EXPECT_EQ(list.GetColumnWidth(1), list.GetStringWidth(L"wider than before, much wider") + 12);
  const int before = list.GetColumnWidth(2);
  // Inserted behind the assistant's back: its own count stays 3, so index 3 lies outside what it
  // manages and both width calls must leave the 40 pixels as they are.
  list.InsertColumn(3, L"not counted", LVCFMT_LEFT, 40);
  assistant.SetColumnWidthForText(3, L"a long text that would widen it");
  assistant.AutoFitColumn(3);
  EXPECT_EQ(list.GetColumnWidth(3), 40) << "a column the assistant did not add is left alone";
  EXPECT_EQ(list.GetColumnWidth(2), before);

  assistant.DeleteColumn(1);
  EXPECT_EQ(assistant.Columns(), 2);
  EXPECT_EQ(assistant.GetColumnText(1), L"Third");
}

TEST_F(ListControlAssistantTest, AutoFitTakesTheWiderOfCellsAndHeader) {
  CListControlAssistant assistant(list);
  // The sizing text "x" starts the columns off narrow, so the fit has to widen them to pass.
  assistant.AddColumn(L"A header much longer than any cell", LVCFMT_LEFT, L"x");
  assistant.AddColumn(L"B", LVCFMT_LEFT, L"x");
  // Fitted with its header, the last column would fill the rest of the list.
  assistant.AddColumn(L"C", LVCFMT_LEFT, L"x");
  Rows(assistant, {{L"short", L"a cell much longer than its header", L"c"}});
  assistant.AutoFitColumn(0);
  assistant.AutoFitColumn(1);
  EXPECT_GE(list.GetColumnWidth(0), list.GetStringWidth(L"A header much longer than any cell"));
  EXPECT_GE(list.GetColumnWidth(1), list.GetStringWidth(L"a cell much longer than its header"));
  // The upper bound shows that the column was fitted to its cell and did not swallow the free
  // width of the list.
  EXPECT_LT(list.GetColumnWidth(1), list.GetStringWidth(L"a cell much longer than its header") + 40);
}

TEST_F(ListControlAssistantTest, ItemsTheirDataTextsAndTheIterator) {
  CListControlAssistant assistant(list);
  EXPECT_TRUE(assistant.begin() == assistant.end()) << "an empty list has nothing to walk";
  assistant.AddColumn(L"A", LVCFMT_LEFT, L"");
  assistant.AddColumn(L"B", LVCFMT_LEFT, L"");
  // The data differ from the row numbers and are not in order, so an iterator that gave indices or
  // sorted values would be noticed.
  Rows(assistant, {{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}}, {30, 10, 20});
  EXPECT_EQ(assistant.GetItemCount(), 3);
  std::vector<int> data;
  for (int value : assistant)
    data.push_back(value);
  EXPECT_EQ(data, (std::vector<int>{30, 10, 20}));
  auto it = assistant.begin();
  EXPECT_EQ(it.Item(), 0);
  ++it;
  ++it;
  EXPECT_EQ(*it, 20);
  ++it;
  EXPECT_TRUE(it == assistant.end()) << "past the last item the iterator is at the end";
  // The end position carries -1, the value list controls use for "no item".
  EXPECT_EQ(it.Item(), -1);

  assistant.SetItemData(1, 11);
  EXPECT_EQ(assistant.GetItemData(1), 11);
  assistant.SetItemText(1, 1, CString(L"two"));
  EXPECT_EQ(assistant.GetItemText(1, 1), L"two");

  // Texts come back through buffers of 500 and 999 characters.
  const std::wstring longText(700, L'x');
  // 700 characters go in and 499 come back: one place of the 500 is taken by the terminating null.
  // The header below is cut the same way, from 1200 to 998.
  assistant.SetItemText(0, 0, longText.c_str());
  EXPECT_EQ(assistant.GetItemText(0, 0).GetLength(), 499);
  const std::wstring longHeader(1200, L'h');
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT;
  // The structure wants a writable pointer because it also serves for reading; when a column is
  // set, the text is only read.
  column.pszText = const_cast<wchar_t*>(longHeader.c_str());
  list.SetColumn(1, &column);
  EXPECT_EQ(assistant.GetColumnText(1).GetLength(), 998);
}

TEST_F(ListControlAssistantTest, ASelectionIsRequiredOrZeroIsTaken) {
  CListControlAssistant assistant(list);
  assistant.AddColumn(L"A", LVCFMT_LEFT, L"");
  Rows(assistant, {{L"a"}, {L"b"}, {L"c"}}, {5, 6, 7});
  EXPECT_THROW(assistant.GetSelectedItemData(), CNoSelection);
  // No row here has item data 0, so the zero can only mean that nothing is selected. With 0 in use
  // as item data the two cases could not be told apart.
  EXPECT_EQ(assistant.GetSelectedItemDataOrZero(), 0);
  Select(2);
  Select(1);
  EXPECT_EQ(assistant.GetSelectedItemData(), 6) << "the first selected item in list order";
  EXPECT_EQ(assistant.GetSelectedItemDataOrZero(), 6);

  assistant.DeleteSelectedItems();
  EXPECT_EQ(Column(0), (std::vector<CString>{L"a"}));
  assistant.DeleteSelectedItems();
  EXPECT_EQ(assistant.GetItemCount(), 1) << "without a selection nothing goes";

  // The columns go along with the rows, in the control as well as in the assistant's own count.
  assistant.DeleteAll();
  EXPECT_EQ(assistant.GetItemCount(), 0);
  EXPECT_EQ(assistant.Columns(), 0);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 0);
}

TEST_F(ListControlAssistantTest, SortingComparesTheColumnsTextsCaseSensitively) {
  CListControlAssistant assistant(list);
  assistant.AddColumn(L"Name", LVCFMT_LEFT, L"");
  assistant.AddColumn(L"Key", LVCFMT_LEFT, L"");
  Rows(assistant, {{L"one", L"beta"}, {L"two", L"Beta"}, {L"three", L"alpha"}, {L"four", L"beta"}});
  assistant.SortByColumn(1);
  const std::vector<CString> keys = Column(1);
  // The comparison goes by character value, and "B" (0x42) lies before "a" (0x61). The two rows
  // with "beta" tie, so only the keys are compared and not which of them comes first.
  EXPECT_EQ(keys, (std::vector<CString>{L"Beta", L"alpha", L"beta", L"beta"})) << "capitals come first";
  assistant.SortByColumn(0);
  EXPECT_EQ(Column(0), (std::vector<CString>{L"four", L"one", L"three", L"two"}));
  assistant.SortByColumn(2);
  EXPECT_EQ(Column(0), (std::vector<CString>{L"four", L"one", L"three", L"two"}))
      << "a column the assistant did not add sorts nothing";
}

TEST_F(ListControlAssistantTest, ItemsSharingTheirDataSortByTheLastTextCollected) {
  CListControlAssistant assistant(list);
  assistant.AddColumn(L"Name", LVCFMT_LEFT, L"");
  // Item data 1 first carries "z", then "a": "a" is what both of its items sort by.
  Rows(assistant, {{L"z"}, {L"m"}, {L"a"}}, {1, 2, 1});
  assistant.SortByColumn(0);
  const std::vector<CString> names = Column(0);
  ASSERT_EQ(names.size(), 3u);
  // Sorted by its own text, "m" would stand between "a" and "z". As both items with data 1 count
  // as "a", they take rows 0 and 1 and "m" ends up last; their order among themselves is left
  // open.
  EXPECT_EQ(names[2], L"m");
  EXPECT_EQ(assistant.GetItemData(0), 1);
  EXPECT_EQ(assistant.GetItemData(1), 1);
}

TEST_F(ListControlAssistantTest, CopyingGivesTabSeparatedLinesEachEndedByCrLf) {
  CListControlAssistant assistant(list);
  for (const wchar_t* header : {L"1", L"2", L"3", L"4"})
    assistant.AddColumn(header, LVCFMT_LEFT, L"");
  Rows(assistant, {{L"a", L"b", L"c", L"x"}, {L"n", L"o", L"t", L"z"}, {L"d", L"e", L"f", L"y"}});
  Select(0);
  Select(2);
  // The end column is exclusive: 0 to 3 copies columns 0, 1 and 2, so "x" and "y" stay out. Row 1
  // is skipped because it is not selected.
  ASSERT_TRUE(assistant.CopyToClipboard(0, 3, true));
  CString text;
  ASSERT_TRUE(Clipboard::StringFromClipboard(text));
  EXPECT_EQ(text, L"a\tb\tc\r\nd\te\tf\r\n");

  struct Case {
    int first;
    int end;
    bool onlySelected;
    const wchar_t* text;
  };
  // In the last case the column range is empty, yet the two selected rows still give one line end
  // apiece, hence two bare CrLf.
  const Case cases[] = {
      {0, 4, false, L"a\tb\tc\tx\r\nn\to\tt\tz\r\nd\te\tf\ty\r\n"},
      {3, 4, true, L"x\r\ny\r\n"},
      {1, 1, true, L"\r\n\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(assistant.CopyText(c.first, c.end, c.onlySelected), c.text) << c.first << "-" << c.end;
  // Item -1 addresses all rows at once.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(assistant.CopyText(0, 4, true), L"") << "nothing selected, nothing copied";
}

TEST_F(ListControlAssistantTest, EditingACellPutsTheListsEditorOverIt) {
  CListControlAssistant assistant(list);
  assistant.AddColumn(L"First column", LVCFMT_LEFT, L"");
  assistant.AddColumn(L"Second", LVCFMT_LEFT, L"");
  assistant.AddColumn(L"Third", LVCFMT_LEFT, L"a wide sizing text");
  Rows(assistant, {{L"a", L"b", L"c"}, {L"d", L"e", L"the third cell"}});
  // The control opens its label editor only while it has the focus.
  list.SetFocus();
  assistant.EditSubItem(1, 2);
  CEdit* edit = list.GetEditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(assistant.EditColumn(), 2);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text, L"the third cell");
  // The editor's rectangle comes in screen coordinates and is turned into the list's own, where
  // column 2 begins after the widths of columns 0 and 1 as long as the list is not scrolled.
  CRect rect;
  edit->GetWindowRect(&rect);
  list.ScreenToClient(&rect);
  EXPECT_EQ(rect.left, list.GetColumnWidth(0) + list.GetColumnWidth(1));
  EXPECT_EQ(rect.Width(), list.GetColumnWidth(2));
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, text.GetLength()) << "the whole text is selected";
  // Escape ends the editing, so no editor is open when TearDown destroys the windows.
  edit->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  uitest::PumpPending();
}

}  // namespace listcontrolassistanttest
