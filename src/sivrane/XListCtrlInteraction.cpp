// What the extended list does with the user and its parent: clicks, the
// registered messages, sorting, selection, the context menu, the clipboard
// export, drag and drop of rows and the fitting of columns.
#include <framework/framework.h>
#include <dovrane/dovrane.h>

#include "sivrane/Clipboard.h"
#include "sivrane/XListCtrl.h"

#include <listcells/listcells.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

// Turns user input into changes of cells and rows. The mouse handlers hit-test the point, look up
// the cell's record, act on its flags and check state, and report through OnItemStateChange or
// PostToParent. Rows live in one of two places, and m_bOwnRows, set while attaching, picks the
// path for sorting and for saving and restoring rows: either the list view's items carry the
// record in lParam, or m_rows holds the records and the list view knows just their indices. A row
// drag runs from OnChildNotify through begin_drag and OnMouseMove to OnLButtonUp, with m_nDragItem
// and m_pDragImage marking it as running.
BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
  ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_VK_ESCAPE, OnComboEscape)
  ON_REGISTERED_MESSAGE(WM_XCOMBOLIST_COMPLETE, OnComboComplete)
  ON_REGISTERED_MESSAGE(WM_XEDIT_KILL_FOCUS, OnXEditKillFocus)
  ON_REGISTERED_MESSAGE(WM_XEDIT_VK_ESCAPE, OnXEditEscape)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
  ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, OnGetDispInfo)
  ON_NOTIFY_REFLECT(LVN_ODFINDITEMW, OnFindItem)
  ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

// ---- attaching ----------------------------------------------------------------------------------------------

// Full-row selection always; per-cell tooltips through the framework when
// asked for, else the list view's info tips. During creation the list view
// is not ready for its styles yet: OnCreate applies them again.
void CXListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  ApplyAttachStyles();
}

// Can run more than once on the same window: the extended styles are added to those already set.
// m_bOwnRows is settled here from LVS_OWNERDATA, so code that branches on it depends on this
// having run first.
void CXListCtrl::ApplyAttachStyles() {
  m_bOwnRows = (GetStyle() & LVS_OWNERDATA) != 0;
  // The callback mask makes the list view ask for these states instead of storing them. Selection
  // and focus are not in the mask, so the control keeps those itself; save_row therefore combines
  // the control's state with the record's nState.
  if (m_bOwnRows)
    DefWindowProc(LVM_SETCALLBACKMASK, LVIS_DROPHILITED | LVIS_CUT | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK, 0);
  DWORD extended = GetExtendedStyle() | LVS_EX_FULLROWSELECT;
  // The list view's own tooltip is switched off before the framework's tooltips are enabled, so
  // that two tips don't compete for one cell.
  if (m_bItemToolTips) {
    if (CToolTipCtrl* tips = GetToolTips())
      tips->Activate(FALSE);
    EnableToolTips(TRUE);
  } else {
    extended |= LVS_EX_INFOTIP;
  }
  SetExtendedStyle(extended);
  SubclassHeaderControl();
}

// ---- notifications ----------------------------------------------------------------------------------------------

void CXListCtrl::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  // A window without a parent reports to its owner, and with neither the message is dropped.
  // Posting returns at once, so the receiver handles the message after the current handler has
  // moved on, and the row may have changed again by then.
  HWND target = ::GetParent(m_hWnd);
  if (!target)
    target = ::GetWindow(m_hWnd, GW_OWNER);
  if (target && ::IsWindow(target))
    ::PostMessageW(target, message, wParam, lParam);
}

// The callback runs synchronously and first; the posted message follows with the row in wParam and
// the column in lParam.
void CXListCtrl::OnItemStateChange(int item, int subItem, UINT message) {
  if (m_fnOnItemStateChange)
    m_fnOnItemStateChange(item, subItem);
  PostToParent(message, static_cast<WPARAM>(item), static_cast<LPARAM>(subItem));
}

// ---- hit tests and selection ----------------------------------------------------------------------------------

std::pair<int, int> CXListCtrl::GetItem(const CPoint& point) {
  // A point counts as a cell only when the hit is on the item itself and both indices are valid.
  // Anything else gives {-1, -1}, so callers need to test just the row.
  LVHITTESTINFO info{};
  info.pt = point;
  const int item = static_cast<int>(::SendMessageW(m_hWnd, LVM_SUBITEMHITTEST, 0,
                                                   reinterpret_cast<LPARAM>(&info)));
  if (item < 0 || info.iItem < 0 || info.iSubItem < 0 || !(info.flags & LVHT_ONITEM))
    return {-1, -1};
  return {info.iItem, info.iSubItem};
}

// Looser than GetItem: LVHT_ONITEM is not required, and subItem receives the raw column even when
// the result is -1.
int CXListCtrl::GetPointItem(const CPoint& point, int& subItem) {
  LVHITTESTINFO info{};
  info.pt = point;
  ::SendMessageW(m_hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info));
  subItem = info.iSubItem;
  return info.iSubItem < 0 ? -1 : info.iItem;
}

int CXListCtrl::GetSelectedItem() { return GetNextItem(-1, LVNI_SELECTED); }

int CXListCtrl::GetSelectedItemAfter(int item) { return GetNextItem(item, LVNI_SELECTED); }

// A negative row clears the selection and counts as success. In a list with multiple selection the
// row is added to those already selected. Scrolling into view is tried even if setting the state
// failed, and only the state decides the result.
bool CXListCtrl::SetCurSel(int item, bool ensureVisible) {
  if (item < 0) {
    SetNoSelection();
    return true;
  }
  const bool ok = CListCtrl::SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED,
                                          LVIS_SELECTED | LVIS_FOCUSED) != FALSE;
  if (ensureVisible)
    EnsureVisible(item, FALSE);
  return ok;
}

void CXListCtrl::SetNoSelection() {
  const int item = GetSelectedItem();
  if (item >= 0)
    CListCtrl::SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

// ---- mouse -----------------------------------------------------------------------------------------------------------

void CXListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Columns and cell records matter in report view only; the other views keep the list view's
  // plain behaviour.
  if (GetDisplayStyle() != LVS_REPORT) {
    CListCtrl::OnLButtonDown(nFlags, point);
    return;
  }
  const auto [item, subItem] = GetItem(point);
  XLISTCTRLDATA* cell = item >= 0 ? GetRowItemData(item, subItem) : nullptr;
  // A hit without a record still gets the normal press. Only a press outside the rows also closes
  // an open combo box, as if Escape had been pressed.
  if (!cell) {
    if (item < 0)
      CloseComboAsEscape();
    CListCtrl::OnLButtonDown(nFlags, point);
    return;
  }
  // A disabled cell swallows the press: no callback, no selection change, no message.
  if (!(cell->dwFlags & XLCD_ENABLED))
    return;
  if (m_fnOnClick)
    m_fnOnClick(item, subItem);
  // The callback may have changed the row.
  cell = GetRowItemData(item, subItem);
  if (!cell)
    return;

  // The first matching kind wins, in the order combo, edit, link, check box, radio button, so a
  // cell flagged as both combo and edit acts as a combo. For the first three the list view handles
  // the press first, so that selection and focus are settled before the cell's own action starts.
  if (cell->dwFlags & XLCD_COMBO) {
    CListCtrl::OnLButtonDown(nFlags, point);
    // The list view may handle other messages while it processes the press, so the record is
    // looked up again instead of reusing the old pointer. A combo cell without strings opens
    // nothing.
    cell = GetRowItemData(item, subItem);
    if (cell && !cell->mapComboStrings.empty())
      DrawComboBoxControl(item, subItem);
  } else if (cell->dwFlags & XLCD_EDIT) {
    CListCtrl::OnLButtonDown(nFlags, point);
    DrawEditControl(item, subItem);
  } else if (cell->dwFlags & XLCD_HYPERLINK) {
    CListCtrl::OnLButtonDown(nFlags, point);
    // For a link nothing in the cell changes; the state-change path serves only to report the
    // click.
    OnItemStateChange(item, subItem, WM_XLISTCTRL_LINK_CLICKED);
  } else if (cell->nCheckedState == 0 || cell->nCheckedState == 1) {
    // States 0 and 1 are the check box unchecked and checked. The cell is updated before the
    // report goes out, and the column's header box is brought in line after it.
    cell->nCheckedState = cell->nCheckedState == 0 ? 1 : 0;
    cell->dwFlags |= XLCD_MODIFIED;
    m_bAnyCellChanged = true;
    UpdateSubItem(item, subItem);
    OnItemStateChange(item, subItem, WM_XLISTCTRL_CHECKBOX_CLICKED);
    UpdateHeaderCheckbox(subItem);
    CListCtrl::OnLButtonDown(nFlags, point);
  } else if (cell->nCheckedState == 4) {
    // The column is the radio group. The row that was on goes off first and is reported, then the
    // pressed row goes on and is reported with the same message. With row 2 on and row 5 pressed,
    // the reports come for 2 and then 5.
    const int active = GetActiveRadioItem(subItem);
    if (active >= 0) {
      XLISTCTRLDATA* on = GetRowItemData(active, subItem);
      on->nCheckedState = 4;
      on->dwFlags |= XLCD_MODIFIED;
      UpdateSubItem(active, subItem);
      OnItemStateChange(active, subItem, WM_XLISTCTRL_CHECKBOX_CLICKED);
    }
    cell->nCheckedState = 3;
    cell->dwFlags |= XLCD_MODIFIED;
    m_bAnyCellChanged = true;
    UpdateSubItem(item, subItem);
    OnItemStateChange(item, subItem, WM_XLISTCTRL_CHECKBOX_CLICKED);
    CListCtrl::OnLButtonDown(nFlags, point);
  } else {
    CListCtrl::OnLButtonDown(nFlags, point);
  }
}

// The callback runs before the message is posted, and the list view gets the double click in every
// case. In report view, one outside the cells closes an open combo box as Escape would.
void CXListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (GetDisplayStyle() == LVS_REPORT) {
    const auto [item, subItem] = GetItem(point);
    if (item >= 0 && subItem >= 0) {
      if (m_fnOnDblClick)
        m_fnOnDblClick(item, subItem);
      PostToParent(WM_XLISTCTRL_ITEM_DBLCLICKED, static_cast<WPARAM>(item),
                   static_cast<LPARAM>(subItem));
    } else {
      CloseComboAsEscape();
    }
  }
  CListCtrl::OnLButtonDblClk(nFlags, point);
}

// A right press outside the cells is swallowed, so it leaves the selection as it is.
void CXListCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  const auto [item, subItem] = GetItem(point);
  if (item >= 0 && subItem >= 0)
    CListCtrl::OnRButtonDown(nFlags, point);
}

void CXListCtrl::OnContextMenu(CWnd* pWnd, CPoint point) {
  // The point arrives in screen coordinates. The hit test needs client coordinates, while
  // TrackPopupMenu below takes the screen point again, so both are kept.
  CPoint client = point;
  ScreenToClient(&client);
  const auto [item, subItem] = GetItem(client);
  // The header covers the top of the client area. Its bottom edge, in client coordinates, keeps a
  // right click on a column title from opening the menu for a row; without a header the limit is
  // 0.
  int headerBottom = 0;
  if (CHeaderCtrl* header = HeaderWindow()) {
    CRect rect;
    header->GetWindowRect(&rect);
    ScreenToClient(&rect);
    headerBottom = rect.bottom;
  }
  if (item >= 0 && subItem >= 0 && m_fnOnContextCommand && client.y > headerBottom &&
      m_menu.GetSafeHmenu()) {
    // TPM_RETURNCMD makes the call wait and return the chosen id instead of sending WM_COMMAND. A
    // result of 0 means that the menu was closed without a choice, so no callback runs.
    const int command = static_cast<int>(
        ::TrackPopupMenu(m_menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0,
                         m_hWnd, nullptr));
    if (command != 0)
      m_fnOnContextCommand(command, item, subItem);
    return;
  }
  CListCtrl::OnContextMenu(pWnd, point);
}

// Single-selection lists step over rows whose cells are all disabled,
// wrapping around the ends; the key's own step comes first.
void CXListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool stepping = nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR || nChar == VK_NEXT;
  if (!stepping || !(GetStyle() & LVS_SINGLESEL)) {
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  // The selection is noted before the list view moves it, because it is what gets restored when no
  // enabled row exists.
  const int before = GetSelectedItem();
  CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  const int count = RowCount();
  int row = GetSelectedItem();
  if (count == 0 || row < 0 || GetEnabled(row))
    return;
  const int step = (nChar == VK_UP || nChar == VK_PRIOR) ? -1 : 1;
  for (int tries = 0; tries < count; ++tries) {
    // Adding count keeps the remainder from going negative. With 5 rows, going up from row 0 gives
    // (0 - 1 + 5) % 5 = 4, and going down from row 4 gives (4 + 1 + 5) % 5 = 0. After count tries
    // each row has been tested once, so the loop ends even if all are disabled.
    row = (row + step + count) % count;
    if (GetEnabled(row)) {
      SetCurSel(row, true);
      return;
    }
  }
  // If nothing was selected before the key, this is -1 and clears the selection.
  SetCurSel(before, true);
}

// FALSE from a reflected notification lets it travel on to the parent. The work for a click is
// done in OnLButtonDown.
BOOL CXListCtrl::OnClick(NMHDR*, LRESULT*) { return FALSE; }

// The column is handled here and the notification still reaches the parent, which can thus see
// both this and WM_XLISTCTRL_COLUMNCLICK.
BOOL CXListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT*) {
  OnHeaderColumnClick(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
  return FALSE;
}

// A header check box toggles the whole column (mixed counts as unchecked);
// the parent learns the new check value, or else the header mark.
void CXListCtrl::OnHeaderColumnClick(int column) {
  // When the toggle below doesn't apply, this value is posted as it is; otherwise it is replaced
  // by 0 or 1.
  int s = GetHeaderCheckedState(column);
  if (m_bHeaderAutoCheckbox && s >= XHEADER_UNCHECKED && s <= XHEADER_MIXED) {
    const int mark = (s == XHEADER_UNCHECKED || s == XHEADER_MIXED) ? XHEADER_CHECKED : XHEADER_UNCHECKED;
    SetHeaderCheckedState(column, mark);
    if (m_xHeader.m_hWnd)
      m_xHeader.RedrawWindow();
    const int v = mark == XHEADER_UNCHECKED ? 0 : 1;
    s = v;
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
      XLISTCTRLDATA* cell = GetRowItemData(row, column);
      // Cells at -1 have no check state and stay untouched, and cells that already have the new
      // value are neither marked as modified nor reported. With states 1, 0 and -1 under a mixed
      // header, v is 1 and only the second row changes.
      if (!cell || cell->nCheckedState == -1 || cell->nCheckedState == v)
        continue;
      cell->nCheckedState = v;
      cell->dwFlags |= XLCD_MODIFIED;
      m_bAnyCellChanged = true;
      UpdateSubItem(row, column);
      OnItemStateChange(row, column, WM_XLISTCTRL_CHECKBOX_CLICKED);
    }
  }
  PostToParent(WM_XLISTCTRL_COLUMNCLICK, static_cast<WPARAM>(static_cast<INT_PTR>(s)),
               static_cast<LPARAM>(column));
}

// ---- sorting -----------------------------------------------------------------------------------------------------

namespace {

// Compares with < and > instead of subtracting, since a difference of two large integers of
// opposite sign could overflow.
template <class T>
int Order(const T& a, const T& b) {
  if (a < b)
    return -1;
  if (a > b)
    return 1;
  return 0;
}

// The rows are put into the order found, by the rank each record got.
int CALLBACK CompareRanks(LPARAM a, LPARAM b, LPARAM) {
  // Works only after SortByColumn has given every record its rank; a missing record counts as -1
  // and so comes first.
  const auto* ra = reinterpret_cast<const XLISTROWDATA*>(a);
  const auto* rb = reinterpret_cast<const XLISTROWDATA*>(b);
  const int ia = ra ? ra->nSortRank : -1;
  const int ib = rb ? rb->nSortRank : -1;
  return Order(ia, ib);
}

}  // namespace

// Pinned rows first (last), then typed values; 2 means the texts decide
// (ordinally), which SortByColumn reads once beforehand.
int CXListCtrl::CompareRows(const XLISTROWDATA* a, const XLISTROWDATA* b) const {
  // A result of 2 promises that both records exist and that the column lies within both, which
  // DefaultCompare relies on when it indexes the texts.
  const int col = m_nSortColumn;
  if (!a || !b || !a->pCells || !b->pCells || col < 0 || col >= a->nCells || col >= b->nCells)
    return 0;
  const XLISTCTRLDATA& ca = a->pCells[col];
  const XLISTCTRLDATA& cb = b->pCells[col];
  // Multiplying by d reverses the order for typed values. The pinned results are returned without
  // it, so pinned rows stay at their end in both directions. The last flag is tested first and
  // wins if a cell has both.
  const int d = m_bSortAscending ? 1 : -1;
  if (ca.dwFlags & XLCD_SORT_LAST)
    return (cb.dwFlags & XLCD_SORT_LAST) ? 0 : 1;
  if (cb.dwFlags & XLCD_SORT_LAST)
    return -1;
  if (ca.dwFlags & XLCD_SORT_FIRST)
    return (cb.dwFlags & XLCD_SORT_FIRST) ? 0 : -1;
  if (cb.dwFlags & XLCD_SORT_FIRST)
    return 1;
  // Both this test and the value type are taken from the first cell, so the column is expected to
  // hold one kind of value. Progress goes before the type: such a cell sorts by its completion
  // whatever its value type says.
  if (ca.dwFlags & XLCD_PROGRESS)
    return d * Order(ca.nProgressComplete, cb.nProgressComplete);
  switch (ca.nValueType) {
    case XLCD_VALUE_TEXT: return 2;  // the texts decide
    case XLCD_VALUE_INT: return d * Order(ca.nValue, cb.nValue);
    case XLCD_VALUE_FLOAT: return d * Order(ca.fValue, cb.fValue);
    case XLCD_VALUE_TIME: return d * Order(ca.tmValue.GetTime(), cb.tmValue.GetTime());
    default: return 0;
  }
}

// The default comparison: typed values and pinned rows by CompareRows, the
// texts of a column compared by text ordinally, from the rows' records.
int CALLBACK CXListCtrl::DefaultCompare(LPARAM a, LPARAM b, LPARAM self) {
  const auto* list = reinterpret_cast<const CXListCtrl*>(self);
  const auto* ra = reinterpret_cast<const XLISTROWDATA*>(a);
  const auto* rb = reinterpret_cast<const XLISTROWDATA*>(b);
  const int result = list->CompareRows(ra, rb);
  if (result != 2)
    return result;
  const int col = list->m_nSortColumn;
  if (!ra->pTexts || !rb->pTexts)
    return 0;
  // The views carry their lengths, so nothing is copied during the sort. The comparison goes by
  // character code: "B" (0x42) comes before "a" (0x61) when ascending.
  const std::wstring_view ta(ra->pTexts[col].GetString(), static_cast<size_t>(ra->pTexts[col].GetLength()));
  const std::wstring_view tb(rb->pTexts[col].GetString(), static_cast<size_t>(rb->pTexts[col].GetLength()));
  const int c = ta.compare(tb);
  const int d = list->m_bSortAscending ? 1 : -1;
  return c < 0 ? -d : (c > 0 ? d : 0);
}

// A list view that holds its rows sorts them itself, the default comparison
// running inside its sort on the rows' records. A given compare function
// takes the rows' current indices: the order is worked out first and then
// applied in one step, so that no comparison has to look up a row's index
// while the rows move. Rows kept by the control are sorted here (stably),
// and the selection and focus move with their rows.
void CXListCtrl::SortByColumn(int column, bool ascending, bool setHeaderMark, CompareFunction compare) {
  // A negative column with setHeaderMark clears the sort marks and leaves the rows in their
  // present order.
  if (column < 0 && setHeaderMark)
    SetHeaderRemoveAllMarks();
  if (column < 0 || column >= m_nColumns || !m_hWnd)
    return;
  // Column and direction must be stored before any comparison runs, because CompareRows and
  // DefaultCompare read them from the list instead of taking them as arguments.
  m_nSortColumn = column;
  m_bSortAscending = ascending;
  const int count = RowCount();

  if (compare || m_bOwnRows) {
    // Sorts indices, not rows: order[p] is the present index of the row that will stand at
    // position p. Nothing moves during the sort, so the indices given to compare stay valid
    // throughout.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
      order[static_cast<size_t>(i)] = i;
    if (compare) {
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b, this) < 0; });
    } else {
      const LPARAM self = reinterpret_cast<LPARAM>(this);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return DefaultCompare(reinterpret_cast<LPARAM>(m_rows[static_cast<size_t>(a)]),
                              reinterpret_cast<LPARAM>(m_rows[static_cast<size_t>(b)]), self) < 0;
      });
    }
    if (m_bOwnRows) {
      SortKeptRows(order);
    } else {
      // All ranks are written before SortItems starts, as the present indices lose their meaning
      // once items move. For an order of 2, 0, 1 the record of row 2 gets rank 0, that of row 0
      // rank 1 and that of row 1 rank 2.
      for (int position = 0; position < count; ++position) {
        if (auto* r = reinterpret_cast<XLISTROWDATA*>(CListCtrl::GetItemData(order[static_cast<size_t>(position)])))
          r->nSortRank = position;
      }
      SortItems(CompareRanks, reinterpret_cast<DWORD_PTR>(this));
    }
  } else {
    SortItems(DefaultCompare, reinterpret_cast<DWORD_PTR>(this));
  }

  // The old marks go first, so just the sorted column shows a direction. Ascending order is shown
  // by the down mark.
  if (setHeaderMark) {
    SetHeaderRemoveAllMarks();
    SetHeaderCheckedState(column, ascending ? XHEADER_SORT_DOWN : XHEADER_SORT_UP);
  }
}

// Puts the kept rows into the order (old index per new position).
void CXListCtrl::SortKeptRows(const std::vector<int>& order) {
  TellRowCount();
  // The control stores selection and focus by index, so both must be collected under the old
  // indices before m_rows changes.
  std::vector<int> selected;
  for (int i = static_cast<int>(DefWindowProc(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); i >= 0;
       i = static_cast<int>(DefWindowProc(LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
    selected.push_back(i);
  const int focused = static_cast<int>(DefWindowProc(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));

  std::vector<XLISTROWDATA*> rows(order.size());
  std::vector<int> moved(order.size());
  for (size_t position = 0; position < order.size(); ++position) {
    // moved is the inverse of order. For 2, 0, 1 the old row 2 goes to position 0, so moved[2] =
    // 0, moved[0] = 1 and moved[1] = 2; a selected old row 0 is then selected again at 1.
    rows[position] = m_rows[static_cast<size_t>(order[position])];
    moved[static_cast<size_t>(order[position])] = static_cast<int>(position);
  }
  m_rows.swap(rows);

  if (!selected.empty() || focused >= 0) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = 0;
    // Index -1 addresses all items. Clearing everything first keeps a row that was put back from
    // losing its state when a later old index is handled.
    DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    for (int old : selected) {
      state.stateMask = LVIS_SELECTED;
      state.state = LVIS_SELECTED;
      DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(moved[static_cast<size_t>(old)]),
                    reinterpret_cast<LPARAM>(&state));
    }
    if (focused >= 0 && static_cast<size_t>(focused) < moved.size()) {
      state.stateMask = LVIS_FOCUSED;
      state.state = LVIS_FOCUSED;
      DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(moved[static_cast<size_t>(focused)]),
                    reinterpret_cast<LPARAM>(&state));
    }
  }
  Invalidate(FALSE);
}

// ---- clipboard export ----------------------------------------------------------------------------------------------

namespace {

// "%g" of the value with the user's decimal separator.
CString FloatForExport(float value) {
  // The limit of 63 with the explicit terminator is needed because _snwprintf writes no terminator
  // when the text fills its limit.
  wchar_t text[64];
  _snwprintf(text, 63, L"%g", static_cast<double>(value));
  text[63] = 0;
  // The separator may be longer than one character, so the result is built as a growing string
  // instead of replacing the point in place. With a comma as separator 2.5 becomes "2,5". If the
  // locale can't be read, the point stays.
  wchar_t separator[8] = L".";
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0)
    wcscpy(separator, L".");
  std::wstring out;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'.')
      out += separator;
    else
      out += *p;
  }
  return CString(out.c_str());
}

}  // namespace

// Tab-separated cells, one line a row ended by CR LF, with the column
// titles first when asked. Negative first indices count as 0; lines grow as
// long as their cells need.
CString CXListCtrl::ExportText(bool withHeader, int firstRow, int lastRow, int firstColumn,
                               int lastColumn) {
  if (!m_hWnd)
    return CString();
  const int n = RowCount();
  firstRow = std::max(firstRow, 0);
  firstColumn = std::max(firstColumn, 0);
  if (!(firstRow < n && firstColumn < m_nColumns))
    return CString();
  // A last index that is negative or past the end means up to the end, and one before the first is
  // raised to it. With 10 rows, 3 to -1 exports rows 3 to 9, while 5 to 2 exports row 5 alone.
  if (lastRow < 0 || lastRow >= n)
    lastRow = n - 1;
  if (lastRow < firstRow)
    lastRow = firstRow;
  if (lastColumn < 0 || lastColumn >= m_nColumns)
    lastColumn = m_nColumns - 1;
  if (lastColumn < firstColumn)
    lastColumn = firstColumn;

  std::wstring out;
  CHeaderCtrl* header = HeaderWindow();
  if (withHeader && header) {
    for (int c = firstColumn; c <= lastColumn; ++c) {
      // The buffer holds 199 characters and the terminator, the same limit that the cells get
      // below.
      wchar_t title[200] = {};
      HDITEMW hdi{};
      hdi.mask = HDI_TEXT;
      hdi.pszText = title;
      hdi.cchTextMax = 200;
      header->GetItem(c, &hdi);
      if (c > firstColumn)
        out += L'\t';
      out += title;
    }
    out += L"\r\n";
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    const XLISTROWDATA* record = GetRowRecord(row);
    // A row without a record is left out entirely, without even an empty line.
    if (!record)
      continue;
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const XLISTCTRLDATA* cell = GetRowItemData(row, c);
      CString text;
      // Typed values are formatted here from the value itself rather than from the cell's text; a
      // missing cell is treated as text.
      const UINT type = cell ? cell->nValueType : XLCD_VALUE_TEXT;
      if (type == XLCD_VALUE_INT) {
        wchar_t number[32];
        _snwprintf(number, 31, L"%d", cell->nValue);
        number[31] = 0;
        text = number;
      } else if (type == XLCD_VALUE_FLOAT) {
        text = FloatForExport(cell->fValue);
      } else if (type == XLCD_VALUE_TIME) {
        text = DateTimeFormat_Imp::UserDefaultFormat(cell->tmValue, DateTimeFormat_Imp::dtf_DateTime);
      } else {
        text = CellTextOrEmpty(row, c);
      }
      if (c > firstColumn)
        out += L'\t';
      // A cell contributes at most 199 characters, while the line as a whole has no limit.
      out.append(text.GetString(), static_cast<size_t>(std::min(text.GetLength(), 199)));
    }
    out += L"\r\n";
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

bool CXListCtrl::ExportToClipboard(bool withHeader, int firstRow, int lastRow, int firstColumn,
                                   int lastColumn) {
  if (!m_hWnd)
    return false;
  // Repeats the range test of ExportText, so that an empty range reports false and leaves the
  // clipboard alone instead of putting an empty text on it.
  const int n = RowCount();
  if (!(std::max(firstRow, 0) < n && std::max(firstColumn, 0) < m_nColumns))
    return false;
  return Clipboard::StringToClipboard(ExportText(withHeader, firstRow, lastRow, firstColumn, lastColumn));
}

// ---- drag and drop --------------------------------------------------------------------------------------------------

BOOL CXListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The list's own drag notification is caught here, ahead of the reflection done by the base
  // class, which still runs afterwards. Without m_bDragEnabled no drag starts.
  if (message == WM_NOTIFY && m_bDragEnabled) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom == m_hWnd && header->code == LVN_BEGINDRAG) {
      const auto* info = reinterpret_cast<const NMLISTVIEW*>(lParam);
      begin_drag(info->iItem, info->ptAction);
    }
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// The first cell of the row, copied from the window, is the drag image.
void CXListCtrl::begin_drag(int item, CPoint point) {
  CRect rect;
  if (item < 0 || !GetSubItemRect(item, 0, LVIR_BOUNDS, rect) || rect.IsRectEmpty())
    return;
  // Set only once the cell's rectangle is known to be usable. Together with m_pDragImage it tells
  // the mouse handlers that a drag is running.
  m_nDragItem = item;
  HDC windowDc = ::GetDC(m_hWnd);
  HDC memory = CreateCompatibleDC(windowDc);
  HBITMAP bitmap = CreateCompatibleBitmap(windowDc, rect.Width(), rect.Height());
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, rect.Width(), rect.Height(), windowDc, rect.left, rect.top, SRCCOPY);
  // The bitmap has to leave the memory DC before the image list can take it. ImageList_Add copies
  // the picture, which is why the bitmap is deleted right after.
  SelectObject(memory, old);
  DeleteDC(memory);
  ::ReleaseDC(m_hWnd, windowDc);

  delete m_pDragImage;
  m_pDragImage = new CImageList;
  m_pDragImage->Create(rect.Width(), rect.Height(), ILC_COLOR32, 1, 1);
  ImageList_Add(m_pDragImage->GetSafeHandle(), bitmap, nullptr);
  DeleteObject(bitmap);
  // The hot spot is the pressed point within the image, so the image doesn't jump under the
  // cursor. With the cell at (0, 40) and a press at (12, 47) it is (12, 7).
  m_pDragImage->BeginDrag(0, CPoint(point.x - rect.left, point.y - rect.top));
  CPoint screen = point;
  ClientToScreen(&screen);
  // A null window makes the drag coordinates relative to the screen, so DragEnter here and
  // DragMove later both need converted points.
  CImageList::DragEnter(nullptr, screen);
  m_nDropItem = -1;
  m_bDragNoDrop = false;
  m_hDragCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  ::SetCursor(m_hDragCursor);
  // With the capture, the moves and the button release arrive even when the mouse has left the
  // list.
  SetCapture();
}

void CXListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_nDragItem < 0 || !m_pDragImage) {
    CListCtrl::OnMouseMove(nFlags, point);
    return;
  }
  CPoint screen = point;
  ClientToScreen(&screen);
  CImageList::DragMove(screen);
  CRect client;
  GetClientRect(&client);
  // With the capture held, points outside the window come in too; they count as no row, which
  // removes the highlight and shows the no-drop cursor.
  const int row = client.PtInRect(point) ? HitTest(point) : -1;
  if (row != m_nDropItem) {
    // The drag image is hidden while the highlight moves and UpdateWindow paints at once.
    // Otherwise the rows would be repainted beneath the visible image and leave traces of it.
    CImageList::DragShowNolock(FALSE);
    if (m_nDropItem >= 0)
      CListCtrl::SetItemState(m_nDropItem, 0, LVIS_DROPHILITED);
    if (row >= 0)
      CListCtrl::SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
    m_nDropItem = row;
    UpdateWindow();
    CImageList::DragShowNolock(TRUE);
  }
  const bool noDrop = row < 0;
  // The cursor is loaded and set only when the answer changes; begin_drag starts with the arrow
  // and false, so the two agree from the first move.
  if (noDrop != m_bDragNoDrop) {
    m_bDragNoDrop = noDrop;
    m_hDragCursor = ::LoadCursorW(nullptr, noDrop ? IDC_NO : IDC_ARROW);
    ::SetCursor(m_hDragCursor);
  }
}

void CXListCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_nDragItem < 0 || !m_pDragImage) {
    CListCtrl::OnLButtonUp(nFlags, point);
    return;
  }
  ::ReleaseCapture();
  CImageList::DragLeave(nullptr);
  CImageList::EndDrag();
  delete m_pDragImage;
  m_pDragImage = nullptr;
  if (m_nDropItem >= 0)
    CListCtrl::SetItemState(m_nDropItem, 0, LVIS_DROPHILITED);
  CRect client;
  GetClientRect(&client);
  // A release outside the client area ends the drag without a swap. The drag and drop indices are
  // reset only afterwards, because drop_on_list reads them.
  if (client.PtInRect(point))
    drop_on_list(point);
  m_nDragItem = -1;
  m_nDropItem = -1;
}

void CXListCtrl::drop_on_list(CPoint) {
  // The target is the row last highlighted by OnMouseMove, not the passed point. Dropping on no
  // row or on the dragged row itself changes nothing.
  if (m_nDropItem < 0 || m_nDropItem == m_nDragItem)
    return;
  const int first = m_nDragItem, second = m_nDropItem;
  // The drop swaps the two rows. Both must be saved before either is restored, or the first
  // restore would overwrite what the second still needs.
  const SavedRow a = save_row(first);
  const SavedRow b = save_row(second);
  restore_row(first, b);
  restore_row(second, a);
  // The records moved along with the rows, so they are reached through the saved data; every cell
  // of both counts as modified.
  for (const SavedRow* row : {&a, &b}) {
    auto* record = reinterpret_cast<XLISTROWDATA*>(row->data);
    if (record && record->pCells)
      for (int c = 0; c < record->nCells; ++c)
        record->pCells[c].dwFlags |= XLCD_MODIFIED;
  }
  UpdateSubItem(first, -1);
  UpdateSubItem(second, -1);
  // The callback gets the lower index first, whichever way the drag went: dragging row 5 onto row
  // 2 reports (2, 5).
  if (m_fnOnRowsSwapped)
    m_fnOnRowsSwapped(std::min(first, second), std::max(first, second));
}

// A row: its texts, images, states and record. Rows kept by the control
// take their texts and images along in their record.
CXListCtrl::SavedRow CXListCtrl::save_row(int item) {
  SavedRow row;
  // At least one column is read, since column 0 also carries the state, the indent and the record.
  const int columns = std::max(m_nColumns, 1);
  if (m_bOwnRows) {
    XLISTROWDATA* record = GetRowRecord(item);
    for (int c = 0; c < columns; ++c) {
      row.texts.push_back(CellTextOrEmpty(item, c));
      row.images.push_back(record && record->pCells && c < record->nCells ? record->pCells[c].nImage : -1);
    }
    row.state = static_cast<UINT>(DefWindowProc(LVM_GETITEMSTATE, static_cast<WPARAM>(item),
                                                LVIS_SELECTED | LVIS_FOCUSED)) |
                (record ? record->nState : 0);
    row.data = reinterpret_cast<LPARAM>(record);
    return row;
  }
  for (int c = 0; c < columns; ++c) {
    wchar_t text[256] = {};
    LVITEMW lvi{};
    // State, indent and lParam belong to the item as a whole, so they are asked for with column 0
    // alone.
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | (c == 0 ? (LVIF_STATE | LVIF_INDENT | LVIF_PARAM) : 0);
    lvi.iItem = item;
    lvi.iSubItem = c;
    lvi.pszText = text;
    lvi.cchTextMax = 256;
    lvi.stateMask = static_cast<UINT>(-1);
    // The base class is named because this class has its own GetItem for points, which hides the
    // inherited one.
    CListCtrl::GetItem(&lvi);
    row.texts.emplace_back(text);
    row.images.push_back(lvi.iImage);
    if (c == 0) {
      row.state = lvi.state;
      row.indent = lvi.iIndent;
      row.data = lvi.lParam;
    }
  }
  return row;
}

// A list view that holds its rows gets the texts back as they were read;
// the records keep theirs whole.
void CXListCtrl::restore_row(int item, const SavedRow& row) {
  if (m_bOwnRows) {
    // Putting the record pointer into the slot moves the whole row, so the saved texts and images
    // aren't written back here. Selection and focus are kept by the control and have to be set
    // separately.
    if (row.data && item >= 0 && static_cast<size_t>(item) < m_rows.size())
      m_rows[static_cast<size_t>(item)] = reinterpret_cast<XLISTROWDATA*>(row.data);
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = row.state & (LVIS_SELECTED | LVIS_FOCUSED);
    DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
    return;
  }
  for (size_t c = 0; c < row.texts.size(); ++c) {
    LVITEMW lvi{};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | (c == 0 ? (LVIF_STATE | LVIF_INDENT | LVIF_PARAM) : 0);
    lvi.iItem = item;
    lvi.iSubItem = static_cast<int>(c);
    lvi.pszText = const_cast<LPWSTR>(row.texts[c].GetString());
    lvi.iImage = row.images[c];
    if (c == 0) {
      lvi.state = row.state;
      // A full state mask also clears states that the other row had and this one lacks.
      lvi.stateMask = static_cast<UINT>(-1);
      lvi.iIndent = row.indent;
      lvi.lParam = row.data;
    }
    DefWindowProc(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&lvi));
  }
}

// ---- column fitting ----------------------------------------------------------------------------------------------

// Makes the columns fill the window's width: one column takes the whole
// difference when it can, else every column gets its proportional share
// and what is left from rounding goes one pixel at a time to the columns
// in turn, the cursor keeping its place between calls.
void CXListCtrl::AutosizeColumnWidth(int column) {
  if (!m_hWnd)
    return;
  CHeaderCtrl* header = HeaderWindow();
  const int n = header ? header->GetItemCount() : 0;
  if (n == 0)
    return;
  m_vecColumnWidths.resize(static_cast<size_t>(n));
  const int minimum = m_xHeader.m_nSpacing;

  CRect window;
  GetWindowRect(&window);
  if (window.Width() < 1)
    return;
  // Rows that don't fit on one page bring a vertical scroll bar, so its width is taken off the
  // space to be filled.
  int W = window.Width() - 4;
  if (GetCountPerPage() < CListCtrl::GetItemCount())
    W -= ::GetSystemMetrics(SM_CXVSCROLL);

  int S = 0;
  for (int j = 0; j < n; ++j) {
    m_vecColumnWidths[static_cast<size_t>(j)] = GetColumnWidth(j);
    S += m_vecColumnWidths[static_cast<size_t>(j)];
  }
  // Positive when the columns must grow, negative when they must shrink.
  int rest = W - S;
  if (rest == 0)
    return;

  // A column past the end means the last one; a negative column goes straight to the proportional
  // share.
  const int c = std::min(column, n - 1);
  if (c >= 0) {
    const int width = m_vecColumnWidths[static_cast<size_t>(c)];
    if (width + rest > minimum) {
      CListCtrl::SetColumnWidth(c, width + rest);
      return;
    }
    // The column gives what it can; the vector and the sum follow it, so
    // that the share below still adds up to the window's width.
    CListCtrl::SetColumnWidth(c, minimum + 1);
    // For width 100, minimum 20 and rest -150, the column shrinks to 21, which gives 79 pixels:
    // rest becomes -71 and S drops by 79, so rest is still W - S.
    rest = rest + width - minimum - 1;
    m_vecColumnWidths[static_cast<size_t>(c)] = minimum + 1;
    S = S - width + minimum + 1;
  }

  if (S > 0) {
    // The shares are worked out from this fixed amount while rest counts down what is still to be
    // given. Widths 100, 200 and 100 with 50 to give get 13, 25 and 13, which is 51, so rest ends
    // at -1 for the loop below.
    const int r = rest;
    for (int j = 0; j < n; ++j) {
      int& w = m_vecColumnWidths[static_cast<size_t>(j)];
      const int e = static_cast<int>(static_cast<float>(r) * static_cast<float>(w) / static_cast<float>(S) + 0.5f);
      if (w + e > minimum) {
        w += e;
        rest -= e;
      } else {
        // The column stops at the minimum, and rest is corrected by what it really changed. From
        // 30 to a minimum of 20 it gave 10, so rest rises by 10.
        rest += w - minimum;
        w = minimum;
      }
    }
  }

  if (rest != 0) {
    m_autosizeCursor.set_range(0, n);
    if (m_autosizeCursor() < 0 || m_autosizeCursor() >= n)
      m_autosizeCursor.set_count(n - 1);  // fewer columns than last time
    const int step = rest > 0 ? 1 : -1;
    const bool up = rest > 0;
    // After a change of direction the first pixel goes to the column where the cursor stands,
    // without a step. Growing by one pixel and then shrinking by one thus gives and takes at the
    // same column, and repeated resizing doesn't shift the widths.
    bool skip = up != m_bAutosizeLastUp;
    m_bAutosizeLastUp = up;
    bool changed = true;
    // A full round in which no column could change ends the loop, so it also stops when all
    // columns are at the minimum and rest can't reach 0.
    while (rest != 0 && changed) {
      changed = false;
      for (int k = 0; k < n && rest != 0; ++k) {
        if (skip)
          skip = false;
        else
          m_autosizeCursor.step(up);
        int& w = m_vecColumnWidths[static_cast<size_t>(m_autosizeCursor())];
        if (w + step > minimum) {
          w += step;
          rest -= step;
          changed = true;
        }
      }
    }
  }

  // The list is hidden while the widths are set one by one, so the steps in between aren't
  // painted, and it is shown again only if it was visible before.
  const bool visible = IsWindowVisible() != FALSE;
  if (visible)
    ShowWindow(SW_HIDE);
  for (int j = 0; j < n; ++j)
    CListCtrl::SetColumnWidth(j, m_vecColumnWidths[static_cast<size_t>(j)]);
  if (visible)
    ShowWindow(SW_SHOW);
}
