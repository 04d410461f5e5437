/*
 * Shows N independent lists side by side and lets the user select cells column by column. The
 * selection is stored nowhere but in the cell colours: select_cell paints it, selected reads it
 * back, and the focus handlers repaint it. m_rows holds the ids by row and displayed column, while
 * m_mask decides which of the N columns are displayed. m_anchors remembers for each displayed
 * column where a range starts, with -1 for none.
 */
#include "pellarin/controls/RangeSelectCtrl.h"

#include <algorithm>

CRangeSelectCtrlBasics::~CRangeSelectCtrlBasics() = default;

IMPLEMENT_DYNAMIC_T(CRangeSelectCtrl, unsigned N, N, "CRangeSelectCtrl< N >", CXListCtrl)

BEGIN_TEMPLATE_MESSAGE_MAP(CRangeSelectCtrl, unsigned N, N, CXListCtrl)
  ON_WM_LBUTTONDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

namespace {

constexpr int kRangeColumnWidth = 90;
constexpr COLORREF kRangeDefaultColour = static_cast<COLORREF>(-1);

}  // namespace

template <unsigned N>
CRangeSelectCtrl<N>::CRangeSelectCtrl()
    : m_selection_back(::GetSysColor(COLOR_HIGHLIGHT)), m_selection_text(::GetSysColor(COLOR_HIGHLIGHTTEXT)) {
  m_anchors.fill(-1);
  m_mask.set();
}

template <unsigned N>
CRangeSelectCtrl<N>::~CRangeSelectCtrl() = default;

// Positions are dense although c is not: with columns 0 and 2 in the mask, column 2 is inserted at
// position 1 but still asks for the heading of 2.
template <unsigned N>
void CRangeSelectCtrl<N>::fill_header() {
  int position = 0;
  for (unsigned c = 0; c < N; ++c) {
    if (m_mask.test(c))
      InsertColumn(position++, col_head_names(c), LVCFMT_LEFT, kRangeColumnWidth);
  }
}

template <unsigned N>
void CRangeSelectCtrl<N>::PreSubclassWindow() {
  fill_header();
  m_show_ids = CQtParamInstance::ShowIdsInDialogs();
  fill();
  m_anchors.fill(-1);
  AutosizeColumnWidth(-1);
  CXListCtrl::PreSubclassWindow();
  SetExtendedStyle((GetExtendedStyle() & ~LVS_EX_FULLROWSELECT) | LVS_EX_BORDERSELECT);
}

// Entries in one row have nothing to do with each other. Columns of 3 and 1 entries give 3 rows,
// and the second column keeps id -1 and no text in rows 1 and 2.
template <unsigned N>
void CRangeSelectCtrl<N>::fill(const column_set_t (&columns)[N]) {
  if (static_cast<int>(m_mask.count()) != GetColumnCount()) {
    DeleteAllColumns();
    fill_header();
  }
  // Always: the rows' data point into m_rows, which is rebuilt below.
  DeleteAllItems();
  size_t size = 0;
  for (unsigned c = 0; c < N; ++c) {
    if (m_mask.test(c))
      size = std::max(size, columns[c].size());
  }
  std::array<int, N> empty;
  empty.fill(-1);
  // The vector gets its full size before the loop, because each row is given a pointer to its
  // element and later growth could move the elements.
  m_rows.assign(size, empty);
  std::array<typename column_set_t::const_iterator, N> next;
  for (unsigned c = 0; c < N; ++c)
    next[c] = columns[c].begin();
  for (size_t r = 0; r < size; ++r) {
    const int row = InsertItem(static_cast<int>(r), L"", &m_rows[r]);
    int k = 0;
    for (unsigned c = 0; c < N; ++c) {
      if (!m_mask.test(c))
        continue;
      if (next[c] != columns[c].end()) {
        m_rows[r][k] = next[c]->first;
        SetItemText(row, k, next[c]->second);
        ++next[c];
      }
      ++k;
    }
  }
}

template <unsigned N>
bool CRangeSelectCtrl<N>::has_text(int row, int column) const {
  return !CellTextOrEmpty(row, column).IsEmpty();
}

// Both back colours count, since a selected cell has the highlight colour with focus and the
// button-face colour without it. Painting a cell in either colour for another purpose would
// therefore select it.
template <unsigned N>
bool CRangeSelectCtrl<N>::selected(int row, int column) const {
  COLORREF text = 0;
  COLORREF back = 0;
  if (!const_cast<CRangeSelectCtrl*>(this)->GetItemColors(row, column, text, back))
    return false;
  return back == ::GetSysColor(COLOR_HIGHLIGHT) || back == ::GetSysColor(COLOR_BTNFACE);
}

template <unsigned N>
void CRangeSelectCtrl<N>::select_cell(int row, int column) {
  SetItemText(row, column, nullptr, m_selection_text, m_selection_back);
}

template <unsigned N>
void CRangeSelectCtrl<N>::deselect_cell(int row, int column) {
  SetItemText(row, column, nullptr, kRangeDefaultColour, kRangeDefaultColour);
}

template <unsigned N>
void CRangeSelectCtrl<N>::toggle_cell(int row, int column) {
  if (selected(row, column))
    deselect_cell(row, column);
  else
    select_cell(row, column);
}

// Adds the column's filled cells to the selection and drops the anchor, so the next Shift click
// there acts as a plain click.
template <unsigned N>
void CRangeSelectCtrl<N>::select_col(int column) {
  const int rows = GetItemCount();
  for (int r = 0; r < rows; ++r) {
    if (has_text(r, column))
      select_cell(r, column);
  }
  if (column >= 0 && column < static_cast<int>(N))
    m_anchors[column] = -1;
}

// The anchor stays, because the Shift branch of l_button_down reads it after this call.
template <unsigned N>
void CRangeSelectCtrl<N>::deselect_all(unsigned column) {
  const int rows = GetItemCount();
  for (int r = 0; r < rows; ++r)
    deselect_cell(r, static_cast<int>(column));
}

template <unsigned N>
template <class Visit>
void CRangeSelectCtrl<N>::for_each_cell(Visit visit) {
  const int rows = GetItemCount();
  const int columns = GetColumnCount();
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < columns; ++k)
      visit(r, k);
  }
}

template <unsigned N>
void CRangeSelectCtrl<N>::set_selection_colors() {
  for_each_cell([this](int r, int k) {
    if (selected(r, k))
      select_cell(r, k);
  });
}

template <unsigned N>
void CRangeSelectCtrl<N>::full_selection() {
  const int columns = GetColumnCount();
  for (int k = 0; k < columns; ++k)
    select_col(k);
}

template <unsigned N>
void CRangeSelectCtrl<N>::invert_selection() {
  for_each_cell([this](int r, int k) {
    if (has_text(r, k))
      toggle_cell(r, k);
  });
}

// The maps follow the displayed columns. Padding adds an entry for -1: a column with ids 4 and 9
// in a grid of 3 rows, 9 selected, gives -1 false, 4 false and 9 true. Without a window the maps
// come back empty.
template <unsigned N>
void CRangeSelectCtrl<N>::retrieve(std::map<int, bool> (&out)[N]) const {
  for (auto& map : out)
    map.clear();
  if (!m_hWnd)
    return;
  const int columns = std::min(static_cast<int>(m_mask.count()), GetColumnCount());
  for (size_t r = 0; r < m_rows.size(); ++r) {
    for (int k = 0; k < columns; ++k)
      out[k].emplace(m_rows[r][k], selected(static_cast<int>(r), k));
  }
}

template <unsigned N>
std::pair<int, int> CRangeSelectCtrl<N>::get_cell(CPoint point) {
  LVHITTESTINFO info{};
  info.pt = point;
  SubItemHitTest(&info);
  const int row = info.iItem;
  if (row < 0 || !(info.flags & LVHT_ONITEM) || !GetEnabled(row))
    return {-1, -1};
  const int columns = GetColumnCount();
  for (int k = 0; k < columns; ++k) {
    CRect rect;
    if (GetSubItemRect(row, k, LVIR_BOUNDS, rect) && rect.PtInRect(point))
      return {row, k};
  }
  return {row, -1};
}

// A click changes its own column and leaves the others alone. Ctrl is tested first, so Ctrl with
// Shift toggles. A Shift click keeps the anchor: with anchor 2, row 5 selects 2 to 5, and a
// following Shift click on row 1 selects 1 to 2.
template <unsigned N>
void CRangeSelectCtrl<N>::l_button_down(UINT flags, CPoint point) {
  const auto [row, column] = get_cell(point);
  if (row < 0 || column < 0 || column >= static_cast<int>(N) || !has_text(row, column))
    return;
  if (flags & MK_CONTROL) {
    toggle_cell(row, column);
    m_anchors[column] = row;
  } else if ((flags & MK_SHIFT) && m_anchors[column] >= 0) {
    deselect_all(column);
    const int anchor = m_anchors[column];
    for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) {
      if (has_text(r, column))
        select_cell(r, column);
    }
  } else {
    deselect_all(column);
    select_cell(row, column);
    m_anchors[column] = row;
  }
}

template <unsigned N>
void CRangeSelectCtrl<N>::OnLButtonDown(UINT flags, CPoint point) {
  l_button_down(flags, point);
  CXListCtrl::OnLButtonDown(flags, point);
}

// The new colours must be set before set_selection_colors, which finds the selected cells by their
// old back colour and paints them with the members.
template <unsigned N>
void CRangeSelectCtrl<N>::OnSetFocus(CWnd* oldWnd) {
  m_selection_back = ::GetSysColor(COLOR_HIGHLIGHT);
  m_selection_text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  set_selection_colors();
  CXListCtrl::OnSetFocus(oldWnd);
}

template <unsigned N>
void CRangeSelectCtrl<N>::OnKillFocus(CWnd* newWnd) {
  m_selection_back = ::GetSysColor(COLOR_BTNFACE);
  m_selection_text = ::GetSysColor(COLOR_WINDOWTEXT);
  set_selection_colors();
  CXListCtrl::OnKillFocus(newWnd);
}

// The parent hears of the click as well.
template <unsigned N>
BOOL CRangeSelectCtrl<N>::OnColumnClick(NMHDR* header, LRESULT* result) {
  select_col(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
  return FALSE;
}

// The member templates are defined in this source file, so a grid with another N links only if it
// is instantiated here too.
template class CRangeSelectCtrl<6>;
template class CRangeSelectCtrl<7>;
