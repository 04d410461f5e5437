// The range grids in real windows: run-time classes, columns and rows from
// the handed-over sets, cell clicks with and without Ctrl and Shift, header
// clicks, focus colours, reading the selection back and setting it from maps.

#include "pellarin/KeyControlsFixture.h"

#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/UiTestHelpers.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rangeselectctrltest {

namespace {

using pellarintest::ClavisControls;
using Sets = std::set<std::pair<int, CString>>[6];
using Maps = std::map<int, bool>[6];

// Seven columns with names "c0" to "c6" and, in column c, c + 1 names.
class CSevenGrid : public CRangeSelectCtrl<7> {
public:
  using CRangeSelectCtrl<7>::fill;
  // The using declaration keeps the base's fill(columns) visible; this override would otherwise
  // hide it. Column 6 has seven names and so sets the number of rows.
  void fill() override {
    column_set_t columns[7];
    for (int c = 0; c < 7; ++c) {
      for (int i = 0; i <= c; ++i)
        columns[c].emplace(i, L"n");
    }
    fill(columns);
  }
  CString col_head_names(unsigned column) override {
    CString text;
    text.Format(L"c%u", column);
    return text;
  }
};

// As a dialog's data exchange does: a list view of the window, subclassed.
bool AttachView(CWnd& list, CWnd& parent) {
  // The grid gets its columns and rows on being attached; the tests read them without calling fill
  // first. For a child window the menu argument is the control id, and 3000 is the id the
  // notification test sends. If creation fails, nothing is subclassed and the result is false.
  const HWND view = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"SysListView32", L"",
                                      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 560, 300,
                                      parent.m_hWnd, reinterpret_cast<HMENU>(3000), nullptr, nullptr);
  return view && list.SubclassWindow(view);
}

class RangeGrid : public ClavisControls {
protected:
  void SetUp() override {
    ClavisControls::SetUp();
    ASSERT_TRUE(m_parent.Make(600, 400));
    // Modes: 3 names, instruments: 5, channels: 1, nothing else.
    Sets sets;
    // The ids are given out of order, since the grid is expected to show them ascending.
    sets[0] = {{1, L"Run"}, {7, L"Last"}, {3, L"Idle"}};
    sets[1] = {{15, L"I15"}, {11, L"I11"}, {12, L"I12"}, {14, L"I14"}, {13, L"I13"}};
    sets[2] = {{2, L"Ch2"}};
    // Handed over before the window exists, so the names are there when attaching builds the
    // columns.
    m_grid.send_palvorn_list(sets);
    ASSERT_TRUE(AttachView(m_grid, m_parent));
  }
  void TearDown() override {
    // The child goes before its parent, and the fixture's base is torn down last.
    m_grid.DestroyWindow();
    m_parent.DestroyWindow();
    ClavisControls::TearDown();
  }
  void Click(int row, int column, UINT keys = 0) {
    CRect rect;
    ASSERT_TRUE(m_grid.GetSubItemRect(row, column, LVIR_BOUNDS, rect)) << row << " " << column;
    // The rectangle is in the grid's client coordinates, which is what the mouse messages expect.
    // Ctrl and Shift travel in the message's key flags, so no real key has to be held down.
    const CPoint p = rect.CenterPoint();
    m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(p.x, p.y));
    m_grid.SendMessage(WM_LBUTTONUP, keys, MAKELPARAM(p.x, p.y));
    uitest::PumpPending();
  }
  COLORREF Background(int row, int column) {
    COLORREF text = 0, back = 0;
    // Selection shows in the cell's background colour, so the tests read the colours and not the
    // list view's own item state.
    m_grid.GetItemColors(row, column, text, back);
    return back;
  }
  // The selected rows of a column: those in the colour, or in either
  // selection colour (with and without focus) when none is given.
  std::vector<int> Selected(int column, COLORREF colour = CLR_NONE) {
    std::vector<int> rows;
    for (int r = 0; r < m_grid.GetItemCount(); ++r) {
      const COLORREF back = Background(r, column);
      // Two colours count because a selected cell changes colour with the focus. Tests that do not
      // set the focus leave the colour out and accept either.
      const bool match = colour == CLR_NONE
                             ? back == ::GetSysColor(COLOR_HIGHLIGHT) || back == ::GetSysColor(COLOR_BTNFACE)
                             : back == colour;
      if (match)
        rows.push_back(r);
    }
    return rows;
  }

  pellarintest::CControlHostWnd m_parent;
  CPalvornRangeSelectCtrl m_grid;
};

TEST_F(RangeGrid, RunTimeClasses) {
  // Both sizes carry the same class name, so the name cannot tell them apart; the comparison of
  // the runtime classes below shows that they are distinct.
  EXPECT_STREQ(RUNTIME_CLASS(CRangeSelectCtrl<6>)->m_lpszClassName, "CRangeSelectCtrl< N >");
  EXPECT_STREQ(RUNTIME_CLASS(CRangeSelectCtrl<7>)->m_lpszClassName, "CRangeSelectCtrl< N >");
  EXPECT_EQ(RUNTIME_CLASS(CRangeSelectCtrl<6>)->m_pfnGetBaseClass(), RUNTIME_CLASS(CXListCtrl));
  EXPECT_EQ(RUNTIME_CLASS(CRangeSelectCtrl<7>)->m_pfnGetBaseClass(), RUNTIME_CLASS(CXListCtrl));
  EXPECT_NE(RUNTIME_CLASS(CRangeSelectCtrl<6>), RUNTIME_CLASS(CRangeSelectCtrl<7>));
  EXPECT_EQ(RUNTIME_CLASS(CPalvornRangeSelectCtrl)->m_pfnGetBaseClass(), RUNTIME_CLASS(CRangeSelectCtrl<6>));
  EXPECT_STREQ(m_grid.GetRuntimeClass()->m_lpszClassName, "CPalvornRangeSelectCtrl");
  EXPECT_TRUE(m_grid.IsKindOf(RUNTIME_CLASS(CRangeSelectCtrl<6>)));
  EXPECT_TRUE(m_grid.IsKindOf(RUNTIME_CLASS(CXListCtrl)));
  // Creation by runtime class works without a window, so the object can be deleted straight away.
  CObject* made = RUNTIME_CLASS(CPalvornRangeSelectCtrl)->CreateObject();
  ASSERT_NE(made, nullptr);
  delete made;
  EXPECT_EQ(CRangeSelectCtrl<6>::m_size, 6u);
  EXPECT_EQ(CRangeSelectCtrl<7>::m_size, 7u);
  CRangeSelectCtrlBasics* basics = &m_grid;
  EXPECT_EQ(dynamic_cast<CPalvornRangeSelectCtrl*>(basics), &m_grid);
}

TEST_F(RangeGrid, ColumnsAndRowsFromTheSets) {
  // Six columns are shown although three have no names. The longest column, the instruments, gives
  // five rows.
  ASSERT_EQ(m_grid.GetColumnCount(), 6);
  ASSERT_EQ(m_grid.GetItemCount(), 5);
  // Full-row selection must be off, since cells are selected one by one.
  const DWORD style = m_grid.GetExtendedStyle();
  EXPECT_EQ(style & LVS_EX_FULLROWSELECT, 0u);
  EXPECT_NE(style & LVS_EX_BORDERSELECT, 0u);
  EXPECT_EQ(pellarintest::ColumnHeading(m_grid, 1), Clavis::ElementName(Clavis::qInstrument, 2).GetString());
  // Ascending ids; shorter columns end in empty cells.
  const wchar_t* modes[] = {L"Run", L"Idle", L"Last", L"", L""};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(std::wstring(m_grid.GetItemText(r, 0)), modes[r]) << r;
    EXPECT_EQ(std::wstring(m_grid.GetItemText(r, 1)), L"I1" + std::to_wstring(r + 1)) << r;
  }
  EXPECT_EQ(std::wstring(m_grid.GetItemText(0, 2)), L"Ch2");
  EXPECT_EQ(std::wstring(m_grid.GetItemText(1, 2)), L"");

  // A refill with fewer shown columns rebuilds header and rows.
  m_grid.set_mask(std::bitset<6>(0x03));
  m_grid.fill();
  EXPECT_EQ(m_grid.GetColumnCount(), 2);
  EXPECT_EQ(m_grid.GetItemCount(), 5);
  m_grid.set_mask(std::bitset<6>(0x01));
  m_grid.fill();
  EXPECT_EQ(m_grid.GetColumnCount(), 1);
  EXPECT_EQ(m_grid.GetItemCount(), 3);
  Maps out;
  m_grid.retrieve(out);
  // There is no -1 entry here because the column has no empty cells: three names fill three rows.
  EXPECT_EQ(out[0], (std::map<int, bool>{{1, false}, {3, false}, {7, false}}));
}

TEST_F(RangeGrid, ClicksSelectCellsOfOneColumn) {
  Click(1, 1);
  EXPECT_EQ(Selected(1), std::vector<int>({1}));
  Click(3, 1);
  EXPECT_EQ(Selected(1), std::vector<int>({3})) << "a plain click selects only that cell";
  Click(0, 0);
  EXPECT_EQ(Selected(0), std::vector<int>({0}));
  EXPECT_EQ(Selected(1), std::vector<int>({3})) << "other columns stay";

  Click(1, 1, MK_CONTROL);
  EXPECT_EQ(Selected(1), std::vector<int>({1, 3}));
  // Ctrl+click toggles: row 3 was selected and is now cleared, yet it becomes the anchor for the
  // Shift clicks that follow.
  Click(3, 1, MK_CONTROL);
  EXPECT_EQ(Selected(1), std::vector<int>({1}));

  // Shift: from the anchor (the last plain or Ctrl click, here row 3) to the click.
  Click(4, 1, MK_SHIFT);
  EXPECT_EQ(Selected(1), std::vector<int>({3, 4}));
  Click(0, 1, MK_SHIFT);
  EXPECT_EQ(Selected(1), std::vector<int>({0, 1, 2, 3})) << "the anchor stays";
  // A plain click moves the anchor to row 2, so the next Shift+click covers rows 2 to 4.
  Click(2, 1);
  Click(4, 1, MK_SHIFT);
  EXPECT_EQ(Selected(1), std::vector<int>({2, 3, 4}));

  // Empty cells never.
  Click(2, 0);
  Click(4, 0);
  Click(4, 0, MK_CONTROL);
  Click(4, 0, MK_SHIFT);
  EXPECT_EQ(Selected(0), std::vector<int>({2}));
  EXPECT_TRUE(m_grid.GetItemText(2, 0) == L"Last");

  // The text of a selected cell stays.
  EXPECT_EQ(std::wstring(m_grid.GetItemText(0, 1)), L"I11");
}

TEST_F(RangeGrid, AHeaderClickSelectsTheColumnsNamedCells) {
  // One row is selected beforehand, so the header click has to extend the selection to the other
  // named cells.
  Click(1, 0);
  CHeaderCtrl* header = m_grid.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  CRect rect;
  ASSERT_TRUE(header->GetItemRect(0, &rect));
  // The item rectangle is in the header's own coordinates, so the clicks go to the header and not
  // to the grid.
  const CPoint p = rect.CenterPoint();
  header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  uitest::PumpPending();
  EXPECT_EQ(Selected(0), std::vector<int>({0, 1, 2}));
  EXPECT_TRUE(Selected(1).empty());
  // The header click reset the anchor: Shift+click acts as a plain click.
  Click(0, 0, MK_SHIFT);
  EXPECT_EQ(Selected(0), std::vector<int>({0}));

  // As the list view reports it to its parent, for a column of its own.
  NMLISTVIEW click{};
  click.hdr.hwndFrom = m_grid.m_hWnd;
  click.hdr.idFrom = 3000;
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 2;
  // Sent to the parent, as a real notification would be; the grid must still react to it. Column 2
  // has one name, so row 0 alone is selected.
  m_parent.SendMessage(WM_NOTIFY, 3000, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Selected(2), std::vector<int>({0}));

  m_grid.full_selection();
  EXPECT_EQ(Selected(1), std::vector<int>({0, 1, 2, 3, 4}));
  EXPECT_EQ(Selected(2), std::vector<int>({0}));
  EXPECT_TRUE(Selected(3).empty());
  // All named cells are selected at this point, so inverting clears them. The empty cells must not
  // become selected in turn.
  m_grid.invert_selection();
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(Selected(k).empty()) << k;
}

TEST_F(RangeGrid, FocusChangesTheColoursNotTheSelection) {
  // The grid needs the focus first, or the selected cells would not have the highlight colour
  // asserted below.
  m_grid.SetFocus();
  Click(0, 1);
  Click(2, 1, MK_CONTROL);
  ASSERT_EQ(Selected(1, ::GetSysColor(COLOR_HIGHLIGHT)), std::vector<int>({0, 2}));
  pellarintest::CControlHostWnd other;
  ASSERT_TRUE(other.Make());
  other.SetFocus();
  uitest::PumpPending();
  // The same rows stay selected and only change to the button-face colour; retrieve below confirms
  // that the selection itself is untouched.
  EXPECT_EQ(Selected(1, ::GetSysColor(COLOR_BTNFACE)), std::vector<int>({0, 2}));
  COLORREF text = 0, back = 0;
  m_grid.GetItemColors(0, 1, text, back);
  EXPECT_EQ(text, ::GetSysColor(COLOR_WINDOWTEXT));
  Maps out;
  m_grid.retrieve(out);
  EXPECT_EQ(out[1], (std::map<int, bool>{{11, true}, {12, false}, {13, true}, {14, false}, {15, false}}));

  m_grid.SetFocus();
  uitest::PumpPending();
  EXPECT_EQ(Selected(1, ::GetSysColor(COLOR_HIGHLIGHT)), std::vector<int>({0, 2}));
  m_grid.GetItemColors(0, 1, text, back);
  EXPECT_EQ(text, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  other.DestroyWindow();
}

TEST_F(RangeGrid, RetrieveAndSendActiveList) {
  Click(2, 0);
  Maps out;
  // A leftover entry, to show that retrieve empties the maps before filling them.
  out[4][99] = true;
  m_grid.retrieve(out);
  // The ids map to whether their cell is selected; row 2 is id 7. Empty cells below a shorter
  // column share the key -1 and read false, so column 1, whose five names fill the rows, has no
  // such entry.
  EXPECT_EQ(out[0], (std::map<int, bool>{{-1, false}, {1, false}, {3, false}, {7, true}}));
  EXPECT_EQ(out[1].size(), 5u);
  EXPECT_EQ(out[2], (std::map<int, bool>{{-1, false}, {2, false}}));
  EXPECT_EQ(out[4], (std::map<int, bool>{{-1, false}}));

  Maps active;
  // Replaces the old selection: 1 is selected, 7 is cleared by its false, and 99 matches no row
  // and is ignored.
  active[0] = {{1, true}, {7, false}, {99, true}};
  active[1] = {{12, true}, {14, true}};
  m_grid.send_active_list(active);
  EXPECT_EQ(Selected(0), std::vector<int>({0}));
  EXPECT_EQ(Selected(1), std::vector<int>({1, 3}));
  m_grid.retrieve(out);
  EXPECT_EQ(out[0], (std::map<int, bool>{{-1, false}, {1, true}, {3, false}, {7, false}}));
  // The anchors were reset: Shift+click acts as a plain click.
  Click(4, 1, MK_SHIFT);
  EXPECT_EQ(Selected(1), std::vector<int>({4}));

  // Without a window nothing is read.
  CPalvornRangeSelectCtrl detached;
  detached.retrieve(out);
  for (const auto& map : out)
    EXPECT_TRUE(map.empty());
}

TEST_F(RangeGrid, APartialMaskMapsByDisplayedColumn) {
  m_grid.set_mask(std::bitset<6>(0x05));  // modes and channels
  m_grid.fill();
  ASSERT_EQ(m_grid.GetColumnCount(), 2);
  // With modes and channels shown, the channels are displayed column 1.
  Click(0, 1);
  Maps out;
  m_grid.retrieve(out);
  // The index is the displayed column, so the channels land in out[1] although they came in as
  // sets[2], and out[2] stays empty.
  EXPECT_EQ(out[1], (std::map<int, bool>{{-1, false}, {2, true}}));
  EXPECT_TRUE(out[2].empty());
}

TEST_F(RangeGrid, TheSevenColumnGrid) {
  CSevenGrid seven;
  ASSERT_TRUE(AttachView(seven, m_parent));
  EXPECT_STREQ(seven.GetRuntimeClass()->m_lpszClassName, "CRangeSelectCtrl< N >");
  EXPECT_EQ(seven.GetColumnCount(), 7);
  EXPECT_EQ(seven.GetItemCount(), 7);
  seven.full_selection();
  std::map<int, bool> out[7];
  seven.retrieve(out);
  EXPECT_EQ(out[6].size(), 7u);
  // Column 0 has one name in seven rows; its six empty cells collapse into the single key -1.
  EXPECT_EQ(out[0], (std::map<int, bool>{{-1, false}, {0, true}}));
  // Destroyed here because the local grid object goes away before the fixture destroys the parent
  // window.
  seven.DestroyWindow();
}

}  // namespace

}  // namespace rangeselectctrltest
