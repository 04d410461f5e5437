/*
 * Runs a list view in which each row has a pooled record with typed cells, colours, flags and
 * texts. Either the control keeps the rows in m_rows and the list view learns just their count, or
 * the list view holds them and carries the record's pointer as item data; m_bOwnRows chooses.
 * GetRowRecord and RowCount hide that difference from the cell, data and colour methods. In the
 * first kind, WindowProc answers the list view's messages from the records, and appended rows stay
 * untold until a message or a state change needs them. Direct DefWindowProc calls reach the list
 * view without passing through WindowProc again.
 */
#include "sivrane/XListCtrl.h"

#include <framework/framework.h>
#include <dovrane/dovrane.h>

#include "sivrane/SivraneModule.h"

#include <listcells/listcells.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CXListCtrl, CListCtrl)

namespace {

// Kind bits: a cell has at most one kind. Clearing the kind keeps the
// enabled bit and the look and sort bits.
constexpr DWORD kKeepWhenKindCleared = 0xFF01;

// The item states a list view that asks for its rows does not keep itself:
// the control keeps them in the row's record and gives them when asked.
constexpr UINT kRecordStates = LVIS_DROPHILITED | LVIS_CUT | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

}  // namespace

// ---- cell records and the reservoir -------------------------------------------------

void XLISTCTRLDATA::Reset() {
  dwFlags = XLCD_ENABLED;
  nValueType = XLCD_VALUE_TEXT;
  nImage = -1;
  strToolTip.Empty();
  nValue = 0;
  fValue = 0.0f;
  tmValue = CTime(0);
  nData64 = 0;
  pData = nullptr;
  // The key slots start at -1 and not 0, so a row without a key does not match a search for a key
  // of zeros.
  for (int& k : nKey)
    k = -1;
  crText = RGB(0, 0, 0);
  crBackground = RGB(255, 255, 255);
  crGradient = RGB(255, 255, 255);
  nCheckedState = -1;
  mapComboStrings.clear();
  bComboSort = false;
  nComboExtent = 20;
  nComboDefaultId = -1;
  nComboSelId = -1;
  nProgressComplete = 0;
  nProgressValue = 0;
  strProgressFormat.Empty();
  bProgressShowText = false;
  fnCustomDraw = nullptr;
}

// The trailing parentheses fill the array with nulls, and Take relies on that: a null slot means
// that no record has been made there yet.
XLISTROWPOOL::XLISTROWPOOL() : m_pRecords(new XLISTROWDATA*[16]()), m_nCapacity(16) {}

// The loop runs to the capacity and not to the count, because released records wait behind the
// count and still belong to the pool, with their cell and text arrays.
XLISTROWPOOL::~XLISTROWPOOL() {
  for (int i = 0; i < m_nCapacity; ++i) {
    if (m_pRecords[i]) {
      delete[] m_pRecords[i]->pCells;
      delete[] m_pRecords[i]->pTexts;
      delete m_pRecords[i];
    }
  }
  delete[] m_pRecords;
}

// The record at the count's position (made when the slot is empty); the
// array doubles when it is full.
XLISTROWDATA* XLISTROWPOOL::Take() {
  // Growing moves the pointers and not the records, so pointers held by m_rows or by list view
  // items stay valid. From 16 slots it goes to 32, with the upper 16 null.
  if (m_nCount == m_nCapacity) {
    auto** grown = new XLISTROWDATA*[2 * static_cast<size_t>(m_nCapacity)]();
    std::memcpy(grown, m_pRecords, sizeof(XLISTROWDATA*) * static_cast<size_t>(m_nCapacity));
    delete[] m_pRecords;
    m_pRecords = grown;
    m_nCapacity *= 2;
  }
  XLISTROWDATA*& slot = m_pRecords[m_nCount];
  if (!slot)
    slot = new XLISTROWDATA;
  ++m_nCount;
  return slot;
}

// The released record moves behind those in use, so the next Take reuses it.
void XLISTROWPOOL::Release(XLISTROWDATA* record) {
  // The last position is tried first, which makes giving back the newest record cheap; otherwise
  // the record is searched for. With A, B, C in use, releasing A leaves C, B in use and A behind
  // them, and the next Take returns A. Pool order therefore says nothing about row order. A record
  // that is not in use is ignored.
  if (m_nCount == 0)
    return;
  const int last = m_nCount - 1;
  if (m_pRecords[last] != record) {
    int found = -1;
    for (int i = 0; i < last; ++i) {
      if (m_pRecords[i] == record) {
        found = i;
        break;
      }
    }
    if (found < 0)
      return;
    m_pRecords[found] = m_pRecords[last];
    m_pRecords[last] = record;
  }
  m_nCount = last;
}

// ---- construction ----------------------------------------------------------------------

CXListCtrl::CXListCtrl() { GetColors(); }

// The pointers are set to null because destroying the window can lead to OnDestroy, which deletes
// the same objects. The window is destroyed here, while this class's overrides and members still
// exist, and not left to the base destructor.
CXListCtrl::~CXListCtrl() {
  DeleteStyledFonts();
  delete m_pEdit;
  m_pEdit = nullptr;
  delete m_pCombo;
  m_pCombo = nullptr;
  delete m_pDragImage;
  m_pDragImage = nullptr;
  if (m_hWnd)
    DestroyWindow();
}

// InsertItem and SetItemText copy the window colours kept here into the cells, so a later call
// changes the defaults for new cells and leaves rows already filled as they are.
void CXListCtrl::GetColors() {
  m_cr3DFace = ::GetSysColor(COLOR_BTNFACE);
  m_cr3DShadow = ::GetSysColor(COLOR_BTNSHADOW);
  m_crGrayText = ::GetSysColor(COLOR_GRAYTEXT);
  m_crHighLight = ::GetSysColor(COLOR_HIGHLIGHT);
  m_crHighLightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  m_crWindow = ::GetSysColor(COLOR_WINDOW);
  m_crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
}

// A window the control creates itself gets the context menu; an attached
// dialog control does not.
int CXListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListCtrl::OnCreate(lpCreateStruct) == -1)
    return -1;
  ApplyAttachStyles();
  // The menu object outlives the window, so a control created a second time still has its menu and
  // must not create another in the same object.
  if (!m_menu.GetSafeHmenu())
    m_menu.CreatePopupMenu();
  return 0;
}

// Row records outlive the window and are reused; a new window subclasses
// its new header again.
void CXListCtrl::OnDestroy() {
  // The update lock is system-wide and holds one window at a time, so it has to be given back
  // before this window goes.
  if (m_bUpdatesLocked)
    ::LockWindowUpdate(nullptr);
  m_bUpdatesLocked = false;
  delete m_pEdit;
  m_pEdit = nullptr;
  delete m_pCombo;
  m_pCombo = nullptr;
  m_rowPool.Clear();
  m_rows.clear();
  m_nListViewRows = 0;
  m_bRowsUntold = false;
  // The paint state holds a pointer to a row record; with it left active, CellText would go on
  // answering from a record that is no longer a row.
  m_paint.active = false;
  DeleteStyledFonts();
  if (m_bHeaderAttached && m_xHeader.m_hWnd)
    m_xHeader.UnsubclassWindow();
  m_bHeaderAttached = false;
  CListCtrl::OnDestroy();
}

// Calling this again does no harm: the flag is set after a successful subclassing, so an attempt
// made before the header exists can simply be repeated later.
void CXListCtrl::SubclassHeaderControl() {
  if (m_bHeaderAttached || !m_hWnd)
    return;
  HWND header = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
  if (!header || !m_xHeader.SubclassWindow(header))
    return;
  m_bHeaderAttached = true;
  m_xHeader.m_pListCtrl = this;
}

// ---- cells ---------------------------------------------------------------------------------

// A window the control creates keeps its rows in the control, unless it
// sorts itself (a list view that asks for its rows cannot).
BOOL CXListCtrl::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!CListCtrl::PreCreateWindow(cs))
    return FALSE;
  // The style has to be chosen here, before the window exists, since a list view does not support
  // being switched to owner data afterwards.
  if (!(cs.style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)))
    cs.style |= LVS_OWNERDATA;
  return TRUE;
}

// Every way to a cell passes through here, and callers rely on null for a missing window or a row
// out of range. The base class is named explicitly because this class's own GetItemData returns
// the low half of the number in the first cell, not the record pointer.
XLISTROWDATA* CXListCtrl::GetRowRecord(int item) const {
  if (m_bOwnRows)
    return m_hWnd && item >= 0 && static_cast<size_t>(item) < m_rows.size() ? m_rows[static_cast<size_t>(item)]
                                                                            : nullptr;
  if (!m_hWnd || item < 0 || item >= CListCtrl::GetItemCount())
    return nullptr;
  return reinterpret_cast<XLISTROWDATA*>(CListCtrl::GetItemData(item));
}

// With rows kept here the count includes those the list view has not been told of, so it can be
// ahead of the list view's own.
int CXListCtrl::RowCount() const {
  if (!m_hWnd)
    return 0;
  return m_bOwnRows ? static_cast<int>(m_rows.size()) : CListCtrl::GetItemCount();
}

// Rows added at the end are told to the list view only when something asks
// it: telling costs as much as painting the list, and a fill adds thousands
// of rows before anyone looks.
void CXListCtrl::TellRowCount() {
  if (!m_bRowsUntold || !m_hWnd)
    return;
  // The flag is cleared before the message goes out, because messages sent back meanwhile pass
  // through WindowProc, which would otherwise start telling again. The count goes to DefWindowProc
  // since WindowProc answers LVM_SETITEMCOUNT without passing it on.
  m_bRowsUntold = false;
  const int count = static_cast<int>(m_rows.size());
  DefWindowProc(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  m_nListViewRows = count;
}

// A row among those the list view knows moves the selection and the focus
// of the rows behind it down with them.
void CXListCtrl::InsertRow(int index, XLISTROWDATA* record) {
  // The index must lie between 0 and the number of rows. An index at or behind the rows the list
  // view knows needs no more than the flag, which keeps appending cheap.
  m_rows.insert(m_rows.begin() + index, record);
  m_bRowsUntold = true;
  if (index >= m_nListViewRows)
    return;
  std::vector<int> selected;
  // The search begins behind the given row, so index - 1 includes the row at index itself; for
  // index 0 this is -1, the value for starting at the top. The selection has to be read before the
  // count changes.
  for (int i = static_cast<int>(DefWindowProc(LVM_GETNEXTITEM, static_cast<WPARAM>(index - 1), LVNI_SELECTED));
       i >= 0; i = static_cast<int>(DefWindowProc(LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
    selected.push_back(i);
  const int focused = static_cast<int>(DefWindowProc(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  // The list view must know the longer list before states move: with five rows and row 4 selected,
  // the selection goes to row 5, which exists for it only after this call.
  TellRowCount();
  LVITEMW state{};
  // Moving from the back keeps neighbours apart. With rows 2 and 3 selected and a row inserted at
  // 2, first 3 goes to 4, then 2 goes to 3. From the front, 2 would go to 3, and the next step
  // would clear 3 again, leaving just 4 selected.
  for (auto i = selected.rbegin(); i != selected.rend(); ++i) {
    state.stateMask = LVIS_SELECTED;
    state.state = 0;
    DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(*i), reinterpret_cast<LPARAM>(&state));
    state.state = LVIS_SELECTED;
    DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(*i + 1), reinterpret_cast<LPARAM>(&state));
  }
  if (focused >= index) {
    state.stateMask = LVIS_FOCUSED;
    state.state = LVIS_FOCUSED;
    DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(focused + 1), reinterpret_cast<LPARAM>(&state));
  }
  Invalidate(TRUE);
}

// The text of a cell as the record holds it; null where the row has no such
// cell. A row being painted is found without asking the list view.
const CString* CXListCtrl::CellText(int item, int subItem) const {
  // The pointer leads into the record itself, so it must not be kept across a change to the row.
  // The limit is the record's own cell count, not the number of columns.
  const XLISTROWDATA* record =
      m_paint.active && item == m_paint.item && m_paint.record ? m_paint.record : GetRowRecord(item);
  if (!record || !record->pTexts || subItem < 0 || subItem >= record->nCells)
    return nullptr;
  return &record->pTexts[subItem];
}

// The cell's text into a buffer of capacity characters, cut to fit; the
// number of characters copied.
int CXListCtrl::CopyCellText(int item, int subItem, wchar_t* buffer, int capacity) const {
  if (!buffer || capacity <= 0)
    return 0;
  const CString* text = CellText(item, subItem);
  // One character is reserved for the terminator: "Hello" with a capacity of 4 gives "Hel" and
  // returns 3. A missing cell gives an empty string and 0, while a capacity of 0 leaves the buffer
  // untouched.
  const int length = text ? std::min(text->GetLength(), capacity - 1) : 0;
  if (length > 0)
    wmemcpy(buffer, text->GetString(), static_cast<size_t>(length));
  buffer[length] = L'\0';
  return length;
}

// Beyond the record's cells only a list view that holds its rows has texts.
CString CXListCtrl::CellTextOrEmpty(int item, int subItem) const {
  if (const CString* text = CellText(item, subItem))
    return *text;
  return m_bOwnRows || !m_hWnd ? CString() : CListCtrl::GetItemText(item, subItem);
}

// A list view that holds its rows gets the text first and may refuse it;
// the record follows what it accepted.
bool CXListCtrl::StoreCellText(int item, int subItem, const wchar_t* text) {
  // The callback value is a marker and not an address, so it must be replaced before anything
  // reads through the pointer. It and null are both stored as an empty text.
  if (text == LPSTR_TEXTCALLBACKW || !text)
    text = L"";
  XLISTROWDATA* record = GetRowRecord(item);
  const bool hasCell = record && record->pTexts && subItem >= 0 && subItem < record->nCells;
  // A list view that holds its rows may accept a text for a column the record has no cell for.
  // That still counts as success, and CellTextOrEmpty reads such a text back from the list view.
  // With rows kept here there is nowhere else to put it, so the call fails.
  if (!m_bOwnRows) {
    LVITEMW lvi{};
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPWSTR>(text);
    if (!DefWindowProc(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi)))
      return false;
  } else if (!hasCell) {
    return false;
  }
  if (hasCell)
    record->pTexts[subItem] = text;
  return true;
}

// Selection and focus are the list view's; the other states are kept in the
// records (item -1: every row).
void CXListCtrl::SetRowStates(int item, UINT state, UINT mask) {
  // The mask is split between two keepers: for LVIS_SELECTED | LVIS_CUT, the selection goes to the
  // list view and the cut state to the record. Untold rows are told first, because the list view
  // cannot select a row it does not know.
  if (mask & ~kRecordStates) {
    TellRowCount();
    LVITEMW lvi{};
    lvi.stateMask = mask & ~kRecordStates;
    lvi.state = state;
    DefWindowProc(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lvi));
  }
  const UINT kept = mask & kRecordStates;
  if (!kept)
    return;
  const int first = item < 0 ? 0 : item;
  const int last = item < 0 ? static_cast<int>(m_rows.size()) - 1 : item;
  // The second condition stops the loop for a row beyond the end. A single row is repainted just
  // when its bits changed; for all rows, one repaint after the loop replaces one per row.
  for (int i = first; i <= last && static_cast<size_t>(i) < m_rows.size(); ++i) {
    XLISTROWDATA* record = m_rows[static_cast<size_t>(i)];
    const UINT before = record->nState;
    record->nState = (record->nState & ~kept) | (state & kept);
    if (record->nState != before && item >= 0)
      UpdateSubItem(i, -1);
  }
  if (item < 0)
    Invalidate(FALSE);
}

// In a list that keeps its rows, the list view's messages about texts,
// states and rows are answered from the records, so that the list view's own
// interface keeps working; in either kind texts given through the list
// view's messages reach the records too.
LRESULT CXListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_bOwnRows) {
    if (message == LVM_SETITEMTEXTW || (message == LVM_SETITEMW && lParam &&
                                        (reinterpret_cast<const LVITEMW*>(lParam)->mask & LVIF_TEXT))) {
      const auto* lvi = reinterpret_cast<const LVITEMW*>(lParam);
      // LVM_SETITEMTEXTW carries the row in wParam, LVM_SETITEMW in the structure.
      const int item = message == LVM_SETITEMTEXTW ? static_cast<int>(wParam) : (lvi ? lvi->iItem : -1);
      if (!lvi)
        return CListCtrl::WindowProc(message, wParam, lParam);
      const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
      // The list view has decided by now; a refused text gives no record here, so the two copies
      // of the text stay equal.
      XLISTROWDATA* record = result ? GetRowRecord(item) : nullptr;
      if (record && record->pTexts && lvi->iSubItem >= 0 && lvi->iSubItem < record->nCells)
        record->pTexts[lvi->iSubItem] = lvi->pszText && lvi->pszText != LPSTR_TEXTCALLBACKW ? lvi->pszText : L"";
      return result;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
  }
  // Any message may depend on the row count, so pending rows are told before it is handled. The
  // exceptions are the time when UpdateSubItem measures a rectangle, marked by m_bQuiet, and the
  // window's last message.
  if (m_bRowsUntold && !m_bQuiet && message != WM_NCDESTROY)
    TellRowCount();
  switch (message) {
    case LVM_GETITEMTEXTW: {
      auto* lvi = reinterpret_cast<LVITEMW*>(lParam);
      return lvi ? CopyCellText(static_cast<int>(wParam), lvi->iSubItem, lvi->pszText, lvi->cchTextMax) : 0;
    }
    case LVM_GETITEMW: {
      auto* lvi = reinterpret_cast<LVITEMW*>(lParam);
      // The list view fills in the other requested parts, then the caller's buffer is written from
      // the record. A callback marker in place of a buffer must not be written to.
      const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
      if (result && lvi && (lvi->mask & LVIF_TEXT) && lvi->pszText != LPSTR_TEXTCALLBACKW)
        CopyCellText(lvi->iItem, lvi->iSubItem, lvi->pszText, lvi->cchTextMax);
      return result;
    }
    case LVM_SETITEMTEXTW: {
      const auto* lvi = reinterpret_cast<const LVITEMW*>(lParam);
      if (!lvi || !StoreCellText(static_cast<int>(wParam), lvi->iSubItem, lvi->pszText))
        return FALSE;
      UpdateSubItem(static_cast<int>(wParam), lvi->iSubItem);
      return TRUE;
    }
    case LVM_SETITEMW: {
      const auto* lvi = reinterpret_cast<const LVITEMW*>(lParam);
      if (!lvi || !GetRowRecord(lvi->iItem))
        return FALSE;
      // The text comes first: when it is refused, the states are left alone as well. Just the text
      // and state parts of the structure are taken over here.
      if ((lvi->mask & LVIF_TEXT) && !StoreCellText(lvi->iItem, lvi->iSubItem, lvi->pszText))
        return FALSE;
      if (lvi->mask & LVIF_STATE)
        SetRowStates(lvi->iItem, lvi->state, lvi->stateMask);
      UpdateSubItem(lvi->iItem, lvi->iSubItem);
      return TRUE;
    }
    case LVM_SETITEMSTATE: {
      const auto* lvi = reinterpret_cast<const LVITEMW*>(lParam);
      if (!lvi || (static_cast<int>(wParam) >= 0 && !GetRowRecord(static_cast<int>(wParam))))
        return FALSE;
      SetRowStates(static_cast<int>(wParam), lvi->state, lvi->stateMask);
      return TRUE;
    }
    case LVM_INSERTITEMW:
      // Insertions and deletions sent as plain messages go through the same methods as direct
      // calls, so m_rows, the pool and the list view's count change together.
      return InsertItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM:
      return DeleteItem(static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
      return DeleteAllItems();
    case LVM_SETITEMCOUNT:
      return TRUE;  // the rows are counted here
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      return FALSE;  // SortByColumn sorts the rows kept here
    default:
      return CListCtrl::WindowProc(message, wParam, lParam);
  }
}

// What the list view asks of the rows it shows.
void CXListCtrl::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
  const XLISTROWDATA* record = GetRowRecord(item.iItem);
  if (!record)
    return;
  if (item.mask & LVIF_TEXT)
    CopyCellText(item.iItem, item.iSubItem, item.pszText, item.cchTextMax);
  if (item.mask & LVIF_IMAGE)
    item.iImage = record->pCells && item.iSubItem >= 0 && item.iSubItem < record->nCells
                      ? record->pCells[item.iSubItem].nImage
                      : -1;
  // Bits the list view keeps itself pass through unchanged; of the record's bits, those named in
  // stateMask are added. If LVIS_CUT is asked for and the record also has LVIS_DROPHILITED, just
  // the cut bit is returned.
  if (item.mask & LVIF_STATE)
    item.state = (item.state & ~kRecordStates) | (record->nState & item.stateMask & kRecordStates);
  if (item.mask & LVIF_INDENT)
    item.iIndent = 0;
}

// Typing the start of a row's first text finds the row, as in a list view
// that holds its rows: the next row from the start on whose text begins so
// (ignoring case), wrapping around when asked.
void CXListCtrl::OnFindItem(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = -1;
  const auto* find = reinterpret_cast<NMLVFINDITEMW*>(pNMHDR);
  if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz)
    return;
  const int count = static_cast<int>(m_rows.size());
  const size_t wanted = wcslen(find->lvfi.psz);
  const bool partial = (find->lvfi.flags & LVFI_PARTIAL) != 0;
  // A start outside the list begins at row 0. With five rows and start 3, wrapping visits 3, 4, 0,
  // 1, 2, and without it 3 and 4. An empty list makes steps 0, so the remainder by count is not
  // reached.
  const int start = find->iStart < 0 || find->iStart >= count ? 0 : find->iStart;
  const int steps = (find->lvfi.flags & LVFI_WRAP) ? count : count - start;
  for (int k = 0; k < steps; ++k) {
    const int row = (start + k) % count;
    const CString* text = CellText(row, 0);
    if (!text)
      continue;
    // A partial search compares as many characters as were typed, so "ab" finds "Abel"; otherwise
    // the whole text has to be equal apart from case.
    const bool match = partial ? static_cast<size_t>(text->GetLength()) >= wanted &&
                                     _wcsnicmp(text->GetString(), find->lvfi.psz, wanted) == 0
                               : _wcsicmp(text->GetString(), find->lvfi.psz) == 0;
    if (match) {
      *pResult = row;
      return;
    }
  }
}

// The result points to the first of nCells cells, indexed by sub-item; unlike GetRowItemData,
// nothing here checks a sub-item for the caller.
XLISTCTRLDATA* CXListCtrl::GetRowData(int item) {
  XLISTROWDATA* record = GetRowRecord(item);
  return record ? record->pCells : nullptr;
}

const XLISTCTRLDATA* CXListCtrl::GetRowData(int item) const {
  const XLISTROWDATA* record = GetRowRecord(item);
  return record ? record->pCells : nullptr;
}

// Both limits are needed. A row inserted under three columns has no cell for a fourth added later,
// so sub-item 3 gives null. A reused record may instead have more cells than there are columns,
// and those extra cells must not be handed out.
XLISTCTRLDATA* CXListCtrl::GetRowItemData(int item, int subItem) {
  XLISTROWDATA* record = GetRowRecord(item);
  if (!record || !record->pCells || subItem < 0 || subItem >= m_nColumns || subItem >= record->nCells)
    return nullptr;
  return &record->pCells[subItem];
}

const XLISTCTRLDATA* CXListCtrl::GetRowItemData(int item, int subItem) const {
  const XLISTROWDATA* record = GetRowRecord(item);
  if (!record || !record->pCells || subItem < 0 || subItem >= m_nColumns || subItem >= record->nCells)
    return nullptr;
  return &record->pCells[subItem];
}

XLISTCTRLDATA* CXListCtrl::GetRowItemDataDirect(int item, int subItem) {
  return GetRowItemData(item, subItem);
}

// A valid position does not promise a cell: a row older than its column passes this test, which is
// why callers still check the result of GetRowItemData.
bool CXListCtrl::IsValidItem(int item, int subItem) const {
  return m_hWnd && item >= 0 && item < RowCount() && subItem >= 0 && subItem < m_nColumns;
}

// ---- columns ---------------------------------------------------------------------------------

// The header window of the list view, or null when there is none (any more).
CHeaderCtrl* CXListCtrl::HeaderWindow() const {
  CHeaderCtrl* header = m_hWnd ? GetHeaderCtrl() : nullptr;
  return header && ::IsWindow(header->m_hWnd) ? header : nullptr;
}

int CXListCtrl::InsertColumn(int col, const wchar_t* heading, int format, int width, int subItem) {
  CHeaderCtrl* header = HeaderWindow();
  if (!header)
    return -1;
  const int index = CListCtrl::InsertColumn(col, heading, format, width, subItem);
  // The count is read back from the header and not increased by one, so it stays right when the
  // insertion fails.
  m_nColumns = header->GetItemCount();
  return index;
}

int CXListCtrl::AddColumn(const wchar_t* heading, int format, int width) {
  // The position given lies past the end, which the list view takes as appending: with three
  // columns it is 4, and the new column gets index 3, the value returned. Rows already present get
  // no cell for it, as cells are made when a row is inserted.
  m_nColumns = GetColumnCount() + 1;
  CListCtrl::InsertColumn(m_nColumns, heading, format, width, -1);
  return m_nColumns - 1;
}

int CXListCtrl::GetColumnCount() const {
  CHeaderCtrl* header = HeaderWindow();
  return header ? header->GetItemCount() : 0;
}

void CXListCtrl::DeleteAllColumns() {
  if (m_nColumns == 0 || !m_hWnd)
    return;
  // Rows go first, since their cells were laid out for these columns. Deleting columns from the
  // last one down keeps the remaining indexes valid.
  DeleteAllItems();
  for (int c = GetColumnCount() - 1; c >= 0; --c)
    DeleteColumn(c);
  m_nColumns = 0;
}

// The width the list view applies (automatic widths resolve here), widened
// by the header's margins on both sides.
int CXListCtrl::SetColumnWidth(int col, int width) {
  // Reading the width back turns an automatic width into pixels before the margins are added. With
  // a spacing of 6, an automatic width that resolves to 80 ends as 92, and a request for 100 ends
  // as 112.
  CListCtrl::SetColumnWidth(col, width);
  const int applied = GetColumnWidth(col);
  return CListCtrl::SetColumnWidth(col, applied + 2 * m_xHeader.m_nSpacing);
}

// ---- rows ------------------------------------------------------------------------------------------

// A row record from the pool gets one fresh cell per column; a record that
// already has enough cells keeps its array and only forgets their contents.
static void PrepareCells(XLISTROWDATA& record, int columns) {
  // Records come back from the pool with their old contents, so this must run for each row
  // inserted. The reset covers all cells the record has, not just the current columns: a record
  // once used with five columns and now with three keeps nothing from before in the last two.
  if (record.nCells < columns) {
    delete[] record.pCells;
    delete[] record.pTexts;
    record.pCells = new XLISTCTRLDATA[static_cast<size_t>(columns)];
    record.pTexts = new CString[static_cast<size_t>(columns)];
    record.nCells = columns;
  } else {
    for (int i = 0; i < record.nCells; ++i) {
      record.pCells[i].Reset();
      record.pTexts[i].Empty();
    }
  }
  record.nState = 0;
}

int CXListCtrl::InsertItem(int item, const wchar_t* text, COLORREF crText, COLORREF crBackground,
                           const void* pData, __int64 nData64) {
  if (!m_hWnd)
    return -1;
  const int count = RowCount();
  if (item < 0)
    item = count;
  // The record is taken before the list view inserts the row, because its pointer has to travel in
  // the item data, which is how GetRowRecord finds it later.
  XLISTROWDATA* record = m_rowPool.Take();

  int index;
  if (m_bOwnRows) {
    // A position past the end is pulled back, so row 10 in a list of three becomes row 3.
    index = std::min(item, count);
  } else {
    LVITEMW lvi{};
    lvi.mask = LVIF_TEXT | LVIF_PARAM;
    lvi.iItem = item;
    lvi.pszText = const_cast<LPWSTR>(text ? text : L"");
    lvi.lParam = reinterpret_cast<LPARAM>(record);
    index = CListCtrl::InsertItem(&lvi);
    if (index < 0) {
      // Without giving the record back, it would stay counted as in use although no row has it.
      m_rowPool.Release(record);
      return -1;
    }
  }
  PrepareCells(*record, m_nColumns);
  // Without columns the record may have no cell at all, and the text, colours and data are then
  // dropped. The given colours apply to the first cell alone.
  if (record->nCells > 0) {
    XLISTCTRLDATA& first = record->pCells[0];
    first.crText = crText;
    first.crBackground = crBackground;
    first.pData = pData;
    first.nData64 = nData64;
    record->pTexts[0] = text ? text : L"";
  }
  // The row joins the list last, when its record is complete, since the list view may ask for its
  // text as soon as it is told.
  if (m_bOwnRows)
    InsertRow(index, record);
  return index;
}

int CXListCtrl::InsertItem(int item, const wchar_t* text, const void* pData, __int64 nData64) {
  return InsertItem(item, text, m_crWindowText, m_crWindow, pData, nData64);
}

int CXListCtrl::AddItem(const wchar_t* text, const void* pData, __int64 nData64) {
  return InsertItem(-1, text, m_crWindowText, m_crWindow, pData, nData64);
}

int CXListCtrl::InsertItem(const LVITEMW* pItem) {
  if (!pItem || pItem->iItem < 0 || !m_hWnd)
    return -1;
  XLISTROWDATA* record = m_rowPool.Take();
  int index;
  if (m_bOwnRows) {
    index = std::min(pItem->iItem, RowCount());
  } else {
    // The caller's structure stays unchanged; the copy's lParam must carry the record, so the
    // caller's own lParam moves to the first cell's pData, where GetItemDataPtr finds it.
    LVITEMW lvi = *pItem;
    lvi.mask |= LVIF_PARAM;
    lvi.lParam = reinterpret_cast<LPARAM>(record);
    index = CListCtrl::InsertItem(&lvi);
    if (index < 0) {
      m_rowPool.Release(record);
      return -1;
    }
  }
  PrepareCells(*record, m_nColumns);
  if (record->nCells > 0) {
    XLISTCTRLDATA& first = record->pCells[0];
    first.crText = m_crWindowText;
    first.crBackground = m_crWindow;
    first.nImage = (pItem->mask & LVIF_IMAGE) ? pItem->iImage : -1;
    first.pData = (pItem->mask & LVIF_PARAM) ? reinterpret_cast<const void*>(pItem->lParam) : nullptr;
    if ((pItem->mask & LVIF_TEXT) && pItem->pszText && pItem->pszText != LPSTR_TEXTCALLBACKW)
      record->pTexts[0] = pItem->pszText;
  }
  if (m_bOwnRows) {
    InsertRow(index, record);
    // States are set by row index, so the row has to be in m_rows first. A list view that holds
    // its rows took them from the structure during the insertion.
    if (pItem->mask & LVIF_STATE)
      SetRowStates(index, pItem->state, pItem->stateMask);
  }
  return index;
}

// A row the list view has not been told of yet goes without a word.
int CXListCtrl::DeleteItem(int item) {
  if (!m_hWnd || item < 0 || item >= RowCount())
    return 0;
  // Releasing does not clear the record; its contents stay until the next insertion prepares it
  // again.
  if (XLISTROWDATA* record = GetRowRecord(item))
    m_rowPool.Release(record);
  if (!m_bOwnRows) {
    // The item's pointer is cleared first, so that nothing running during the deletion finds a
    // record that is already back in the pool.
    CListCtrl::SetItemData(item, 0);
    return CListCtrl::DeleteItem(item);
  }
  const bool known = item < m_nListViewRows;
  // Pending rows are told before the row is removed, so that both sides shrink from the same
  // count. With ten rows here and eight known, deleting row 3 first tells ten, and then both have
  // nine.
  if (known)
    TellRowCount();
  m_rows.erase(m_rows.begin() + item);
  if (!known)
    return TRUE;
  // The base class's DeleteItem would send a message that WindowProc turns into another call of
  // this method, deleting a second row.
  const int result = static_cast<int>(DefWindowProc(LVM_DELETEITEM, static_cast<WPARAM>(item), 0));
  m_nListViewRows = static_cast<int>(m_rows.size());
  return result;
}

int CXListCtrl::DeleteAllItems() {
  m_rowPool.Clear();
  m_rows.clear();
  m_bRowsUntold = false;
  if (!m_hWnd)
    return 0;
  if (!m_bOwnRows)
    return CListCtrl::DeleteAllItems();
  // Sent through WindowProc, this message would call this method again without end. No rows are
  // pending any more, so the list view is emptied without being told a count first.
  const int result = static_cast<int>(DefWindowProc(LVM_DELETEALLITEMS, 0, 0));
  m_nListViewRows = 0;
  return result;
}

// While batch mode is on, UpdateSubItem asks for no repaint, so changed cells may still show old
// contents; switching it off repaints the whole control once.
void CXListCtrl::SetBatchInsertMode(bool on) {
  m_bBatchInsert = on;
  if (!on && m_hWnd)
    Invalidate(TRUE);
}

// A row the list view has not been told of yet is painted when it is told.
void CXListCtrl::UpdateSubItem(int item, int subItem) {
  // Sub-item -1 stands for the whole row.
  if (m_bBatchInsert || !m_hWnd || item < 0 || item >= RowCount() || subItem < -1 || subItem >= m_nColumns)
    return;
  if (m_bOwnRows && item >= m_nListViewRows)
    return;
  // The rectangle of a row the list view knows does not depend on rows it
  // has not been told of yet.
  const bool quiet = m_bQuiet;
  // Asking for the rectangle sends a message through WindowProc, which would otherwise tell the
  // pending rows and lose the saving during a fill. The former value is restored on each way out,
  // so a nested call does not end the quiet time of an outer one.
  m_bQuiet = true;
  CRect rect;
  if (subItem == -1) {
    if (!CListCtrl::GetItemRect(item, &rect, LVIR_BOUNDS)) {
      m_bQuiet = quiet;
      return;
    }
  } else if (!GetSubItemRect(item, subItem, LVIR_BOUNDS, rect)) {
    m_bQuiet = quiet;
    return;
  }
  m_bQuiet = quiet;
  rect.InflateRect(2, 2);
  InvalidateRect(&rect, TRUE);
}

// For sub-item 0 the list view reports the whole row; the cell ends where
// the next visible column starts.
bool CXListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) {
  if (!IsValidItem(item, subItem))
    return false;
  const bool ok = CListCtrl::GetSubItemRect(item, subItem, area, rect) != FALSE;
  if (ok && subItem == 0 && m_nColumns > 1) {
    // Hidden columns have width 0 and are skipped. With column 0 100 pixels wide, column 1 hidden
    // and column 2 starting at 100, the right edge becomes 100. If no other column is visible, the
    // rectangle stays that of the whole row.
    for (int c = 1; c < m_nColumns; ++c) {
      if (GetColumnWidth(c) > 0) {
        CRect next;
        if (CListCtrl::GetSubItemRect(item, c, LVIR_BOUNDS, next))
          rect.right = next.left;
        break;
      }
    }
  }
  return ok;
}

// ---- texts and typed values -----------------------------------------------------------------------

bool CXListCtrl::SetItemText(int item, int subItem, const wchar_t* text) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell || !StoreCellText(item, subItem, text))
    return false;
  // Plain text makes the cell a text cell again. The typed setters therefore call this method
  // first and set their own type afterwards; the other way round, the type would be lost.
  cell->nValueType = XLCD_VALUE_TEXT;
  UpdateSubItem(item, subItem);
  return true;
}

// -1 stands for the control's default colours; the colours are set even
// when the list view refuses the text.
bool CXListCtrl::SetItemText(int item, int subItem, const wchar_t* text, COLORREF crText,
                             COLORREF crBackground) {
  if (!IsValidItem(item, subItem))
    return false;
  // Null leaves the text as it is and changes just the colours. The value type is not touched
  // here, unlike in the overload without colours.
  const bool ok = text ? StoreCellText(item, subItem, text) : true;
  if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem)) {
    cell->crText = crText == static_cast<COLORREF>(-1) ? m_crWindowText : crText;
    cell->crBackground = crBackground == static_cast<COLORREF>(-1) ? m_crWindow : crBackground;
  }
  UpdateSubItem(item, subItem);
  return ok;
}

bool CXListCtrl::SetItemText(int item, int subItem, int value) {
  wchar_t text[51];
  _snwprintf(text, 50, L"%d", value);
  // _snwprintf writes no terminator when the output fills its limit, so the last of the 51 places
  // is set by hand.
  text[50] = 0;
  if (!SetItemText(item, subItem, text))
    return false;
  // The cell needs no check for null, because SetItemText returns true only after finding it.
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  cell->nValue = value;
  cell->nValueType = XLCD_VALUE_INT;
  return true;
}

bool CXListCtrl::SetItemText(int item, int subItem, float value, const wchar_t* format) {
  wchar_t text[51];
  // The format must take exactly one double. The default gives 3.14159 as " 3.14", five characters
  // wide, while the cell keeps the unrounded value; text beyond 50 characters is cut.
  _snwprintf(text, 50, format ? format : L"%5.2f", static_cast<double>(value));
  text[50] = 0;
  if (!SetItemText(item, subItem, text))
    return false;
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  cell->fValue = value;
  cell->nValueType = XLCD_VALUE_FLOAT;
  return true;
}

bool CXListCtrl::SetItemFloatVal(int item, int subItem, float value, const wchar_t* text) {
  // An empty or null text means that the value formats itself; any other text is shown as given,
  // with the number kept behind it.
  if (!text || !*text)
    return SetItemText(item, subItem, value, nullptr);
  if (!SetItemText(item, subItem, text))
    return false;
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  cell->fValue = value;
  cell->nValueType = XLCD_VALUE_FLOAT;
  return true;
}

// The caller sets the text; the time is only the value behind it.
bool CXListCtrl::SetItemDatetime(int item, int subItem, CTime value) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  // Set the text before the time: SetItemText would turn the type back to text.
  cell->tmValue = value;
  cell->nValueType = XLCD_VALUE_TIME;
  return true;
}

void CXListCtrl::SetItemValueType(int item, int subItem, UINT type) {
  if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem))
    cell->nValueType = type;
}

UINT CXListCtrl::GetItemValueType(int item, int subItem) {
  const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  return cell ? cell->nValueType : 0;
}

// ---- row data ---------------------------------------------------------------------------------------

namespace {
// Data belonging to a whole row lives in its first cell, so a row without cells can hold none: the
// setters then return false and the getters 0, null or false.
XLISTCTRLDATA* FirstCell(XLISTROWDATA* record) {
  return record && record->pCells && record->nCells > 0 ? record->pCells : nullptr;
}
}  // namespace

bool CXListCtrl::SetItemData(int item, __int64 data) {
  XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell)
    return false;
  cell->nData64 = data;
  return true;
}

bool CXListCtrl::SetItemData(int item, int data) { return SetItemData(item, static_cast<__int64>(data)); }

// The sign decides the upper half: int -1 is stored with all 64 bits set, while unsigned
// 0xFFFFFFFF is stored as 4294967295. FindDataItem compares all 64 bits, so a search needs the
// overload of matching signedness.
bool CXListCtrl::SetItemData(int item, unsigned data) {
  return SetItemData(item, static_cast<__int64>(static_cast<unsigned __int64>(data)));
}

bool CXListCtrl::SetItemData(int item, int low, int high) {
  // Going through unsigned keeps a negative low part from filling the upper half. Low 5 and high 1
  // give 0x100000005; GetItemData returns the 5 and GetItemData2 the 1.
  const unsigned __int64 value = (static_cast<unsigned __int64>(static_cast<unsigned>(high)) << 32) |
                                 static_cast<unsigned>(low);
  return SetItemData(item, static_cast<__int64>(value));
}

__int64 CXListCtrl::GetItemData64(int item) {
  const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  return cell ? cell->nData64 : 0;
}

DWORD CXListCtrl::GetItemData(int item) {
  return static_cast<DWORD>(static_cast<unsigned __int64>(GetItemData64(item)) & 0xFFFFFFFFu);
}

DWORD CXListCtrl::GetItemData2(int item) {
  return static_cast<DWORD>(static_cast<unsigned __int64>(GetItemData64(item)) >> 32);
}

bool CXListCtrl::SetItemDataPtr(int item, const void* p) {
  XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell)
    return false;
  // The row just remembers the pointer: resetting the cell forgets it without deleting anything,
  // so the object remains the caller's.
  cell->pData = p;
  return true;
}

const void* CXListCtrl::GetItemDataPtr(int item) {
  const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  return cell ? cell->pData : nullptr;
}

bool CXListCtrl::SetItemClavis(int item, const int* key) {
  XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell || !key)
    return false;
  // The caller's array must hold six numbers. The last two of the eight slots that SetItemIdx8
  // fills stay as they were, and both pairs of methods share the same storage.
  std::memcpy(cell->nKey, key, 6 * sizeof(int));
  return true;
}

bool CXListCtrl::GetItemClavis(int item, int* key) {
  const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell || !key)
    return false;
  std::memcpy(key, cell->nKey, 6 * sizeof(int));
  return true;
}

bool CXListCtrl::SetItemIdx8(int item, const int* key) {
  XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell || !key)
    return false;
  std::memcpy(cell->nKey, key, 8 * sizeof(int));
  return true;
}

bool CXListCtrl::GetItemIdx8(int item, int* key) {
  const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell || !key)
    return false;
  std::memcpy(key, cell->nKey, 8 * sizeof(int));
  return true;
}

// The search runs from the top and stops at the first match, so of several rows with equal data
// the uppermost is found. Its cost grows with the number of rows.
int CXListCtrl::FindDataItem(__int64 data) {
  const int count = RowCount();
  for (int i = 0; i < count; ++i) {
    const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(i));
    if (cell && cell->nData64 == data)
      return i;
  }
  return -1;
}

int CXListCtrl::FindDataItem(int data) { return FindDataItem(static_cast<__int64>(data)); }

int CXListCtrl::FindDataItem(unsigned long data) {
  return FindDataItem(static_cast<__int64>(static_cast<unsigned __int64>(data)));
}

int CXListCtrl::FindDataItemPtr(const void* p) {
  const int count = RowCount();
  for (int i = 0; i < count; ++i) {
    const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(i));
    if (cell && cell->pData == p)
      return i;
  }
  return -1;
}

int CXListCtrl::FindDataItemClavis(const int* key) {
  if (!key)
    return -1;
  const int count = RowCount();
  for (int i = 0; i < count; ++i) {
    const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(i));
    // Six of the eight numbers are compared, so rows that differ just in the last two count as
    // equal. A key of six -1 matches a row whose key is still in its reset state.
    if (cell && std::memcmp(cell->nKey, key, 6 * sizeof(int)) == 0)
      return i;
  }
  return -1;
}

__int64 CXListCtrl::GetSelectedItemData(__int64 defaultValue) {
  const int item = GetSelectedItem();
  const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(item));
  if (!cell)
    return defaultValue;
  // The low 32 bits are returned as a signed number, unlike in GetItemData64: stored 0x100000005
  // gives 5, and stored 4294967295 gives -1.
  return static_cast<__int64>(static_cast<int>(static_cast<unsigned __int64>(cell->nData64) & 0xFFFFFFFFu));
}

const void* CXListCtrl::GetSelectedItemDataPtr() {
  const XLISTCTRLDATA* cell = FirstCell(GetRowRecord(GetSelectedItem()));
  return cell ? cell->pData : nullptr;
}

// ---- colours and properties ---------------------------------------------------------------------------

void CXListCtrl::SetItemColors(int item, int subItem, COLORREF crText, COLORREF crBackground,
                               COLORREF crGradient) {
  if (!IsValidItem(item, subItem))
    return;
  if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem)) {
    // The colours are taken as given; -1 is not replaced by a default here, as it is in
    // SetItemText.
    cell->crText = crText;
    cell->crBackground = crBackground;
    cell->crGradient = crGradient;
    UpdateSubItem(item, subItem);
  }
}

bool CXListCtrl::GetItemColors(int item, int subItem, COLORREF& crText, COLORREF& crBackground) {
  // Both results are set before the checks, so a caller that ignores the return value still reads
  // defined colours, black on black.
  crText = 0;
  crBackground = 0;
  if (!IsValidItem(item, subItem))
    return false;
  const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  crText = cell->crText;
  crBackground = cell->crBackground;
  return true;
}

void CXListCtrl::SetRowColors(int item, COLORREF crText, COLORREF crBackground) {
  XLISTROWDATA* record = GetRowRecord(item);
  if (!record || !record->pCells)
    return;
  for (int i = 0; i < record->nCells; ++i) {
    record->pCells[i].crText = crText;
    record->pCells[i].crBackground = crBackground;
  }
  UpdateSubItem(item, -1);
}

// Several bits can be changed in one call, but GetItemProperty answers true as soon as one of the
// bits asked for is set.
void CXListCtrl::SetItemProperty(int item, int subItem, UINT bits, bool on) {
  if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem)) {
    if (on)
      cell->dwFlags |= bits;
    else
      cell->dwFlags &= ~bits;
    UpdateSubItem(item, subItem);
  }
}

bool CXListCtrl::GetItemProperty(int item, int subItem, UINT bits) {
  const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  return cell && (cell->dwFlags & bits) != 0;
}

// No repaint is requested here; the change shows when the row is next painted.
void CXListCtrl::SetRowProperty(int item, UINT bits, bool on) {
  XLISTROWDATA* record = GetRowRecord(item);
  if (!record || !record->pCells)
    return;
  for (int i = 0; i < record->nCells; ++i) {
    if (on)
      record->pCells[i].dwFlags |= bits;
    else
      record->pCells[i].dwFlags &= ~bits;
  }
}

bool CXListCtrl::SetBold(int item, int subItem, bool on) {
  SetItemProperty(item, subItem, XLCD_BOLD, on);
  return true;
}

bool CXListCtrl::GetBold(int item, int subItem) { return GetItemProperty(item, subItem, XLCD_BOLD); }

void CXListCtrl::SetModified(int item, int subItem, bool on) {
  SetItemProperty(item, subItem, XLCD_MODIFIED, on);
}

bool CXListCtrl::GetModified(int item, int subItem) {
  return GetItemProperty(item, subItem, XLCD_MODIFIED);
}

bool CXListCtrl::SetEnabled(int item, bool on) {
  XLISTROWDATA* record = GetRowRecord(item);
  if (!record || !record->pCells)
    return false;
  for (int i = 0; i < record->nCells; ++i) {
    if (on)
      record->pCells[i].dwFlags |= XLCD_ENABLED;
    else
      record->pCells[i].dwFlags &= ~static_cast<DWORD>(XLCD_ENABLED);
  }
  UpdateSubItem(item, -1);
  return true;
}

bool CXListCtrl::SetEnabled(int item, int subItem, bool on) {
  if (!GetRowItemData(item, subItem))
    return false;
  SetItemProperty(item, subItem, XLCD_ENABLED, on);
  return true;
}

bool CXListCtrl::GetEnabled(int item) {
  const XLISTROWDATA* record = GetRowRecord(item);
  if (!record || !record->pCells)
    return false;
  // A row counts as enabled while at least one cell under an existing column is: with three
  // columns and two cells disabled the answer is still true. Cells beyond the columns must not
  // count.
  const int n = std::min(record->nCells, m_nColumns);
  for (int i = 0; i < n; ++i)
    if (record->pCells[i].dwFlags & XLCD_ENABLED)
      return true;
  return false;
}

bool CXListCtrl::GetEnabled(int item, int subItem) {
  return GetItemProperty(item, subItem, XLCD_ENABLED);
}

void CXListCtrl::EnableAll(bool on) {
  if (!m_hWnd)
    return;
  const int count = RowCount();
  // The cells and the window are switched separately, since enabling the window alone would leave
  // rows disabled through their flags unchanged.
  for (int i = 0; i < count; ++i)
    SetEnabled(i, on);
  EnableWindow(on);
  Invalidate(TRUE);
}

// ---- appearance ---------------------------------------------------------------------------------------------

void CXListCtrl::SetDisplayStyle(long view) {
  // Masking both sides keeps other bits in the argument from changing unrelated window styles.
  ModifyStyle(LVS_TYPEMASK, static_cast<DWORD>(view) & LVS_TYPEMASK);
}

long CXListCtrl::GetDisplayStyle() const { return static_cast<long>(GetStyle() & LVS_TYPEMASK); }

// Each of these four adds its bit to the styles already set, so they can be combined in any order,
// and none takes a bit away.
void CXListCtrl::SetFullRowSelect() { SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT); }
void CXListCtrl::SetHoverSelection() { SetExtendedStyle(GetExtendedStyle() | LVS_EX_TWOCLICKACTIVATE); }
void CXListCtrl::SetWithCheckboxes() { SetExtendedStyle(GetExtendedStyle() | LVS_EX_CHECKBOXES); }
void CXListCtrl::SetWithGridlines() { SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES); }

bool CXListCtrl::SetEllipsis(bool on) {
  // The former setting is returned so that a caller can put it back later.
  const bool previous = m_bEllipsis;
  m_bEllipsis = on;
  return previous;
}

void CXListCtrl::SetEmptyListTextDefault() {
  CSwitchResourceDefault resources(SivraneDLL.hResource ? SivraneDLL.hResource : SivraneDLL.hModule);
  // When the module has no such string, the present text stays.
  if (resources.HasString(8))
    m_strEmptyListText = resources.LoadStringW(8);
}

// ---- header marks -------------------------------------------------------------------------------------------------

bool CXListCtrl::SetHeaderCheckedState(int column, int mark) {
  CHeaderCtrl* header = HeaderWindow();
  // The mark is an image index from 0 to 6; 0 is also what SetHeaderRemoveAllMarks writes to clear
  // a column.
  if (column < 0 || column >= m_nColumns || !header || mark < 0 || mark > 6)
    return false;
  HDITEMW item{};
  item.mask = HDI_IMAGE;
  item.iImage = mark;
  header->SetItem(column, &item);
  return true;
}

int CXListCtrl::GetHeaderCheckedState(int column) {
  CHeaderCtrl* header = HeaderWindow();
  if (column < 0 || column >= m_nColumns || !header)
    return -1;
  HDITEMW item{};
  item.mask = HDI_IMAGE;
  if (!header->GetItem(column, &item))
    return -1;
  return item.iImage;
}

void CXListCtrl::SetHeaderRemoveAllMarks() {
  CHeaderCtrl* header = HeaderWindow();
  if (!header)
    return;
  // The header's own count is used and not m_nColumns, so the loop covers the columns the header
  // really has.
  const int count = header->GetItemCount();
  for (int c = 0; c < count; ++c) {
    HDITEMW item{};
    item.mask = HDI_IMAGE;
    item.iImage = 0;
    header->SetItem(c, &item);
  }
}
