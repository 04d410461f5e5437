/*
 * Wraps the Windows common controls in window classes whose methods are mostly one message each:
 * arguments are packed into WPARAM and LPARAM, sent to m_hWnd through AfxSendControl, and the
 * result is cast to the declared type. The control itself holds the data, so no copy of items,
 * texts or selections is kept here. Overloads that take loose values fill a zeroed structure and
 * hand it to the overload that takes the structure. Create asks for the control's window class
 * first, and the other calls need the window it makes. Window and image list handles that come
 * back are turned into wrapper objects.
 */
#include "framework/CommonControls.h"

#include "framework/framework.h"

#include "framework/ControlsInternal.h"

#include <vector>

namespace {

// Packs a pointer or a pointer-typed handle (HTREEITEM, HIMAGELIST, HWND) into the LPARAM of a
// message. Const is lost on the way, so a const argument relies on the message treating it as
// input.
template <class T>
LPARAM P(T* pointer) {
  return reinterpret_cast<LPARAM>(pointer);
}

// Reads a message result as an image list handle and gives the framework's wrapper for it. The
// getters use it for the current list, the SetImageList methods for the list that was replaced.
CImageList* ImageListOf(LRESULT handle) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(handle));
}

}  // namespace

// ---- CHeaderCtrl -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The header class is registered together with the list view class, so the list view flag serves
  // here too.
  AfxEnsureCommonControls(ICC_LISTVIEW_CLASSES);
  return CWnd::Create(WC_HEADERW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const { return static_cast<int>(AfxSendControl(m_hWnd, HDM_GETITEMCOUNT)); }
BOOL CHeaderCtrl::GetItem(int nPos, HDITEMW* p) const {
  // The caller sets p->mask beforehand: it chooses the members the control fills in.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(nPos), P(p)));
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEMW* p) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_SETITEMW, static_cast<WPARAM>(nPos), P(p)));
}
int CHeaderCtrl::InsertItem(int nPos, HDITEMW* p) {
  // Answers the new item's index, or -1 on failure. A position at or past the item count appends.
  return static_cast<int>(AfxSendControl(m_hWnd, HDM_INSERTITEMW, static_cast<WPARAM>(nPos), P(p)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) { return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(nPos))); }
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nIndex), P(lpRect)));
}
CImageList* CHeaderCtrl::GetImageList() const { return ImageListOf(AfxSendControl(m_hWnd, HDM_GETIMAGELIST)); }
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
  return ImageListOf(AfxSendControl(m_hWnd, HDM_SETIMAGELIST, 0, P(pImageList->GetSafeHandle())));
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const {
  // Fills piArray with item indexes as they stand from left to right. iCount must not exceed the
  // array, whose real size the control cannot see.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), P(piArray)));
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), P(piArray)));
}
int CHeaderCtrl::OrderToIndex(int nOrder) const {
  // An index stays with its item when the user drags it, an order does not: if items 0, 1, 2 are
  // shown as 2, 0, 1, order 0 gives index 2.
  return static_cast<int>(AfxSendControl(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
}
int CHeaderCtrl::HitTest(LPHDHITTESTINFO p) { return static_cast<int>(AfxSendControl(m_hWnd, HDM_HITTEST, 0, P(p))); }
// Computes without moving: p brings the parent's area and a WINDOWPOS, the control fills in where
// the header belongs, and placing the window is left to the caller.
BOOL CHeaderCtrl::Layout(HDLAYOUT* p) { return static_cast<BOOL>(AfxSendControl(m_hWnd, HDM_LAYOUT, 0, P(p))); }
int CHeaderCtrl::GetBitmapMargin() const { return static_cast<int>(AfxSendControl(m_hWnd, HDM_GETBITMAPMARGIN)); }
int CHeaderCtrl::SetBitmapMargin(int nWidth) {
  return static_cast<int>(AfxSendControl(m_hWnd, HDM_SETBITMAPMARGIN, static_cast<WPARAM>(nWidth)));
}

// Empty default for owner-drawn items; the painting has to come from a derived class.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Windows sends WM_DRAWITEM to the control's parent, so it arrives here as a notification passed
  // back to the child. It goes to the owner-draw helper, while other messages keep the base
  // handling.
  if (message == WM_DRAWITEM)
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CListCtrl -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_LISTVIEW_CLASSES);
  return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID) {
  // The window class has to be registered before the window is created, or the creation fails.
  AfxEnsureCommonControls(ICC_LISTVIEW_CLASSES);
  // WS_CHILD makes Windows take nID as a child identifier; without that style the same argument
  // would be read as a menu handle.
  return CWnd::CreateEx(dwExStyle, WC_LISTVIEWW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd,
                        nID);
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, LVM_GETBKCOLOR)); }
// The list view's colour setters answer success or failure, whereas the tree view's answer the
// previous colour.
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr))); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr)));
}
CImageList* CListCtrl::GetImageList(int nImageList) const {
  return ImageListOf(AfxSendControl(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList)));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  // nImageListType is an LVSIL_ value (normal, small or state images), and the answer is the list
  // used for that type before. Unless the control has LVS_SHAREIMAGELISTS, it destroys its image
  // lists when it is destroyed, so the same list must not be freed elsewhere as well.
  return ImageListOf(AfxSendControl(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                          P(pImageList->GetSafeHandle())));
}
DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE)); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  // The zero WPARAM is an empty mask, which makes the control replace the whole set of extended
  // styles. With full-row select on, passing just the grid lines style turns full-row select off;
  // to add a style, combine it with GetExtendedStyle().
  return static_cast<DWORD>(AfxSendControl(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
DWORD CListCtrl::GetView() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, LVM_GETVIEW)); }
// Answers 1 on success and -1 on failure, so the result cannot be tested as a plain truth value.
int CListCtrl::SetView(int iView) { return static_cast<int>(AfxSendControl(m_hWnd, LVM_SETVIEW, static_cast<WPARAM>(iView))); }
CToolTipCtrl* CListCtrl::GetToolTips() const {
  return AfxControlFromHandle<CToolTipCtrl>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, LVM_GETTOOLTIPS)));
}
CToolTipCtrl* CListCtrl::SetToolTips(CToolTipCtrl* pWndTip) {
  // The answer stands for the tooltip window that was in use before, not for the new one.
  return AfxControlFromHandle<CToolTipCtrl>(reinterpret_cast<HWND>(
      AfxSendControl(m_hWnd, LVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip->GetSafeHwnd()))));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  // The header window is a child of the list view and is destroyed with it, so the pointer must
  // not outlive the list.
  return AfxControlFromHandle<CHeaderCtrl>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, LVM_GETHEADER)));
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn) {
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), P(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
  // Zeroed, so that members left out of the mask hold no stray values.
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.fmt = nFormat;
  column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
  // -1 stands for "not given": the member is left out of the mask and the control decides. A width
  // of 80 with nSubItem -1 gives LVCF_TEXT | LVCF_FMT | LVCF_WIDTH and cx 80.
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMNW* pColumn) const {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), P(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMNW* pColumn) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), P(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  // The width travels in the low word, which also carries the special negative values:
  // LVSCW_AUTOSIZE (-1) goes out as 0xFFFF, the form the message expects.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

// A count of -1 means as many as the header has columns.
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
  // The header knows the number of columns. Without a header the count becomes 0, so no entry of
  // piArray is asked for. An explicit count must not exceed the array.
  if (iCount == -1) {
    CHeaderCtrl* header = GetHeaderCtrl();
    iCount = header ? header->GetItemCount() : 0;
  }
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), P(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray) {
  // Changes the display order alone: {2, 0, 1} shows column 2 first, yet its subitem number in the
  // other calls is still 2.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), P(piArray)));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETITEMCOUNT)); }
BOOL CListCtrl::SetItemCount(int nItems) {
  // For a virtual list (LVS_OWNERDATA) this is the number of items it shows; for an ordinary list
  // it just reserves room and adds no items.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems)));
}
BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags) {
  // dwFlags takes LVSICF_ values, which matter for virtual lists: they keep a change of the count
  // from repainting the whole list or from moving the scroll position.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(iCount), static_cast<LPARAM>(dwFlags)));
}
int CListCtrl::InsertItem(const LVITEMW* pItem) { return static_cast<int>(AfxSendControl(m_hWnd, LVM_INSERTITEMW, 0, P(pItem))); }
int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem) {
  // The mask names the text alone, so the zeros after it are placeholders that the control
  // ignores.
  return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}
int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam) {
  LVITEMW item{};
  // The mask decides which of the members below count: with LVIF_TEXT alone, iImage and lParam
  // have no effect whatever they hold.
  item.mask = nMask;
  // The index is a request: a list with a sorting style may put the item elsewhere, so later calls
  // should use the index that is returned, which is -1 on failure. iSubItem stays 0, as insertion
  // requires.
  item.iItem = nItem;
  item.state = nState;
  item.stateMask = nStateMask;
  // The structure serves reading as well as writing and so has a non-const pointer; on insertion
  // the control reads from it.
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_DELETEALLITEMS)); }
// pItem names the item through iItem and iSubItem, and through its mask the members wanted. When
// text is wanted it also brings the buffer and its size.
BOOL CListCtrl::GetItem(LVITEMW* pItem) const { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETITEMW, 0, P(pItem))); }
BOOL CListCtrl::SetItem(const LVITEMW* pItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETITEMW, 0, P(pItem))); }

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCWSTR lpszItem, int nImage,
                        UINT nState, UINT nStateMask, LPARAM lParam) {
  LVITEMW item{};
  item.mask = nMask;
  item.iItem = nItem;
  // Subitem 0 is the item itself; higher numbers are the further columns of the report view.
  item.iSubItem = nSubItem;
  item.state = nState;
  item.stateMask = nStateMask;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return SetItem(&item);
}

// The buffer grows until the text fits: the control copies at most the
// buffer's size less one character and answers the length it copied.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // A text of 300 characters fills the first 256 with 255 copied, so it is read again with 512,
  // where 300 leaves room. A text of exactly 255 costs a second pass too, because it looks the
  // same as a cut one.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    // Built anew in each pass: resizing can move the buffer, and the control may point pszText at
    // text of its own, which is also why the result is taken from item.pszText.
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.cchTextMax = static_cast<int>(buffer.size());
    item.pszText = buffer.data();
    // If the control writes nothing, for example for an item that does not exist, the result is an
    // empty string.
    buffer[0] = 0;
    const int n = static_cast<int>(AfxSendControl(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), P(&item)));
    // The second condition bounds the loop: at 1,048,576 characters, twelve doublings from 256,
    // the text is taken as it is, even if it was cut.
    if (n < static_cast<int>(buffer.size()) - 1 || buffer.size() >= (1u << 20))
      return CString(item.pszText);
    buffer.resize(buffer.size() * 2);
  }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const {
  LVITEMW item{};
  item.iSubItem = nSubItem;
  // nLen includes the terminator: a buffer of 10 receives at most 9 characters. The result is the
  // number copied, so a count of nLen - 1 can mean that the text was cut.
  item.cchTextMax = nLen;
  item.pszText = lpszText;
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), P(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
  LVITEMW item{};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPWSTR>(lpszText);
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), P(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  // A failed read and a stored value of 0 look the same to the caller.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  // LVIF_PARAM is the whole mask, so the item's text, image and state stay as they are despite the
  // null and zeros passed for them.
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return static_cast<UINT>(AfxSendControl(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEMW item{};
  item.state = nState;
  // Bits outside nMask are left alone. LVIS_SELECTED as both state and mask selects the item;
  // state 0 with the same mask deselects it without touching the focus.
  item.stateMask = nMask;
  return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEMW* pItem) {
  // An index of -1 applies the change to all items of the list.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), P(pItem)));
}

// The check box is state image 2 (checked) or 1 (unchecked).
BOOL CListCtrl::GetCheck(int nItem) const {
  // The state image number sits in bits 12 to 15: 0x2000 >> 12 is 2, less 1 is 1, so checked;
  // 0x1000 ends as 0, so unchecked. With no state image, 0 - 1 wraps to the largest UINT, which
  // differs from 1 and also counts as unchecked.
  return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) {
  // The macro shifts the number up by 12 bits, giving 0x2000 for checked and 0x1000 for unchecked,
  // and the mask limits the write to that field. The images are check boxes when the list has
  // LVS_EX_CHECKBOXES.
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::FindItem(LVFINDINFOW* pFindInfo, int nStart) const {
  // The search begins after nStart, and -1 begins at the first item. An answer of -1 means that
  // nothing matched.
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(nStart), P(pFindInfo)));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  // Looks from nItem, itself excluded, for an item that fits the LVNI_ flags; -1 as the start
  // includes item 0, and -1 as the answer means none. The walk over the selection below is built
  // on this.
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(AfxSendControl(m_hWnd, LVM_GETSELECTEDCOUNT)); }
// The mark is the item from which a multiple selection is extended; it need not be selected
// itself.
int CListCtrl::GetSelectionMark() const { return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int iIndex) {
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  // A position is the index plus one, so that item 0 does not look like a null position. With
  // nothing selected, -1 + 1 gives null and the caller's loop does not start.
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  // pos has to be non-null: null would decode to index -1. With items 2 and 5 selected the walk
  // starts at position 3, returns 2 and moves to 6, then returns 5 and moves to null.
  const int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  // The following item is looked up before the current one is returned, so the caller may deselect
  // the returned item. Inserting or deleting items shifts the indexes and makes pos stale.
  const int next = GetNextItem(current, LVNI_SELECTED);
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
  return current;
}

int CListCtrl::GetHotItem() const { return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETHOTITEM)); }
// Answers the index of the item that was hot before.
int CListCtrl::SetHotItem(int iIndex) { return static_cast<int>(AfxSendControl(m_hWnd, LVM_SETHOTITEM, static_cast<WPARAM>(iIndex))); }

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect)
    return FALSE;
  // The rectangle is input as well as output: the control reads the wanted part (an LVIR_ code)
  // from left, then overwrites it with the answer. That is why null is refused above.
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), P(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  RECT r{};
  // Here too the request travels in the rectangle: top carries the subitem number and left the
  // LVIR_ code.
  r.top = iSubItem;
  r.left = nArea;
  const BOOL ok = static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), P(&r)));
  // On failure r may still hold the request rather than a rectangle, so ref keeps the caller's
  // value.
  if (ok)
    ref = r;
  return ok;
}

BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem), P(lpPoint)));
}
BOOL CListCtrl::SetItemPosition(int nItem, POINT pt) {
  // This message takes the POINT by address, so coordinates beyond 16 bits survive;
  // LVM_SETITEMPOSITION would pack them into two words.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SETITEMPOSITION32, static_cast<WPARAM>(nItem), P(&pt)));
}
BOOL CListCtrl::GetOrigin(LPPOINT lpPoint) const { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_GETORIGIN, 0, P(lpPoint))); }
int CListCtrl::GetStringWidth(LPCWSTR lpsz) const { return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETSTRINGWIDTHW, 0, P(lpsz))); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(AfxSendControl(m_hWnd, LVM_GETCOUNTPERPAGE)); }

CSize CListCtrl::ApproximateViewRect(CSize sz, int iCount) const {
  // Width and height travel as 16-bit halves in both directions. A dimension of -1 asks for the
  // current one, and a count of -1 for the items the list has now.
  const DWORD r = static_cast<DWORD>(
      AfxSendControl(m_hWnd, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(iCount), MAKELPARAM(sz.cx, sz.cy)));
  return CSize(LOWORD(r), HIWORD(r));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_HITTEST, 0, P(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{};
  // The point is in client coordinates of the list, so a position taken from the screen has to be
  // converted first.
  info.pt = pt;
  const int item = HitTest(&info);
  // The flags tell which part was hit, or on which side of the client area the point lies when the
  // item is -1.
  if (pFlags)
    *pFlags = info.flags;
  return item;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) {
  // Fills iSubItem in addition to what HitTest reports, so the column under the point becomes
  // known.
  return static_cast<int>(AfxSendControl(m_hWnd, LVM_SUBITEMHITTEST, 0, P(pInfo)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  // TRUE for bPartialOK accepts an item that is partly in view and does not scroll for it.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
}
BOOL CListCtrl::Scroll(CSize size) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}
BOOL CListCtrl::RedrawItems(int nFirst, int nLast) {
  // Marks the range, both ends included, as needing a repaint. The painting comes with the next
  // WM_PAINT, so a caller who needs it at once has to call UpdateWindow.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}
BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::Arrange(UINT nCode) { return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_ARRANGE, nCode)); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  // pfnCompare is given the lParam values of two items, and dwData as its third argument. The
  // items therefore need telling item data before the sort; with 0 in all of them they cannot be
  // told apart.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SORTITEMS, static_cast<WPARAM>(dwData),
                                reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  // Differs from SortItems in what the compare function receives: the current indexes of two items
  // instead of their lParam values, so it can ask the control for their texts.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LVM_SORTITEMSEX, static_cast<WPARAM>(dwData),
                                reinterpret_cast<LPARAM>(pfnCompare)));
}

CEdit* CListCtrl::EditLabel(int nItem) {
  // The list must have the focus before this call. The edit window lives until the editing ends,
  // so the pointer is of use just for that time.
  return AfxControlFromHandle<CEdit>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, LVM_EDITLABELW, static_cast<WPARAM>(nItem))));
}

CEdit* CListCtrl::GetEditControl() const {
  return AfxControlFromHandle<CEdit>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, LVM_GETEDITCONTROL)));
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint) {
  POINT origin{0, 0};
  // The control writes the upper left corner of the image to the point. A caller who passes null
  // does not want it, and the local takes the value instead.
  HIMAGELIST h = reinterpret_cast<HIMAGELIST>(
      AfxSendControl(m_hWnd, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(nItem), P(lpPoint ? lpPoint : &origin)));
  if (!h)
    return nullptr;
  // The caller owns the returned object and has to delete it; nothing here keeps a second
  // reference.
  auto* list = new CImageList;
  list->Attach(h);
  return list;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A list with LVS_OWNERDRAWFIXED asks for its items to be painted this way, one message for each
  // item.
  if (message == WM_DRAWITEM)
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CTreeCtrl -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Tree views and their tooltips have a flag of their own; the list view flag would not register
  // this class.
  AfxEnsureCommonControls(ICC_TREEVIEW_CLASSES);
  return CWnd::Create(WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID) {
  AfxEnsureCommonControls(ICC_TREEVIEW_CLASSES);
  return CWnd::CreateEx(dwExStyle, WC_TREEVIEWW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd,
                        nID);
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(AfxSendControl(m_hWnd, TVM_GETCOUNT)); }
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(AfxSendControl(m_hWnd, TVM_GETINDENT)); }
// A value below the system's minimum is raised to that minimum, so GetIndent can answer more than
// was set.
void CTreeCtrl::SetIndent(UINT nIndent) { AfxSendControl(m_hWnd, TVM_SETINDENT, nIndent); }
CImageList* CTreeCtrl::GetImageList(int nImageList) const {
  return ImageListOf(AfxSendControl(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList)));
}
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  // Unlike a list view, the tree does not destroy its image lists when it is destroyed: the caller
  // has to keep the list alive while the tree uses it and free it afterwards.
  return ImageListOf(AfxSendControl(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                          P(pImageList->GetSafeHandle())));
}
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, TVM_GETBKCOLOR)); }
// Answers the previous colour. A value of -1 goes back to the system colour, which is also what
// GetBkColor reports as -1.
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) { return static_cast<COLORREF>(AfxSendControl(m_hWnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(clr))); }
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, TVM_GETTEXTCOLOR)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) { return static_cast<COLORREF>(AfxSendControl(m_hWnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr))); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(AfxSendControl(m_hWnd, TVM_GETITEMHEIGHT)); }
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) {
  // The height is in pixels and -1 restores the default. Without TVS_NONEVENHEIGHT an odd height
  // is rounded down, so 21 becomes 20. The answer is the previous height.
  return static_cast<SHORT>(AfxSendControl(m_hWnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight)));
}
// Counts the items that fit wholly into the client area, not the ones that exist or are expanded.
UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(AfxSendControl(m_hWnd, TVM_GETVISIBLECOUNT)); }
CToolTipCtrl* CTreeCtrl::GetToolTips() const {
  return AfxControlFromHandle<CToolTipCtrl>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, TVM_GETTOOLTIPS)));
}
CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* pWndTip) {
  return AfxControlFromHandle<CToolTipCtrl>(reinterpret_cast<HWND>(
      AfxSendControl(m_hWnd, TVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip->GetSafeHwnd()))));
}
DWORD CTreeCtrl::GetExtendedStyle() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, TVM_GETEXTENDEDSTYLE)); }
DWORD CTreeCtrl::SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles) {
  // dwExMask names the styles to change, and styles outside it keep their setting. To switch one
  // off, name it in the mask and leave it out of dwExStyles.
  return static_cast<DWORD>(AfxSendControl(m_hWnd, TVM_SETEXTENDEDSTYLE, dwExMask, static_cast<LPARAM>(dwExStyles)));
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  // The methods below that walk the tree differ just in the TVGN_ code they send through here.
  // Null means that there is no such item, which ends a loop over siblings.
  return reinterpret_cast<HTREEITEM>(AfxSendControl(m_hWnd, TVM_GETNEXTITEM, nCode, P(hItem)));
}
// Looks for a real child. An item that shows a button through cChildren, while its children are
// still to be added, counts as childless here.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != nullptr; }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
// The topmost item in the window, which depends on the scroll position, unlike the root item.
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
// The last item that expanded parents leave reachable, even if it lies below the window's lower
// edge; it is not the counterpart of GetFirstVisibleItem.
HTREEITEM CTreeCtrl::GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCTW lpInsertStruct) {
  return reinterpret_cast<HTREEITEM>(AfxSendControl(m_hWnd, TVM_INSERTITEMW, 0, P(lpInsertStruct)));
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCWSTR lpszItem, int nImage, int nSelectedImage,
                                UINT nState, UINT nStateMask, LPARAM lParam, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = hParent;
  // Either an existing child of hParent or one of TVI_FIRST, TVI_LAST and TVI_SORT. For an item on
  // the top level hParent is null or TVI_ROOT.
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = nMask;
  insert.item.pszText = const_cast<LPWSTR>(lpszItem);
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  insert.item.state = nState;
  insert.item.stateMask = nStateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  // With TVIF_TEXT as the mask, the image, state and data arguments are placeholders.
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, int nImage, int nSelectedImage,
                                HTREEITEM hParent, HTREEITEM hInsertAfter) {
  // The two images have separate mask bits; without TVIF_SELECTEDIMAGE the control would ignore
  // nSelectedImage.
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage,
                    0, 0, 0, hParent, hInsertAfter);
}

// The item goes together with everything below it, so handles of its descendants are invalid
// afterwards as well.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_DELETEITEM, 0, P(hItem))); }
BOOL CTreeCtrl::DeleteAllItems() {
  // There is no separate message for clearing a tree: TVI_ROOT in place of an item removes them
  // all.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
}
// pItem->hItem names the item and the mask the members wanted; for text the caller also supplies
// pszText and cchTextMax.
BOOL CTreeCtrl::GetItem(TVITEMW* pItem) const { return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_GETITEMW, 0, P(pItem))); }
BOOL CTreeCtrl::SetItem(TVITEMW* pItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_SETITEMW, 0, P(pItem))); }

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCWSTR lpszItem, int nImage,
                        int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam) {
  TVITEMW item{};
  item.hItem = hItem;
  // Members outside the mask are not written to the item, which lets the setters below pass zeros
  // for what they do not change.
  item.mask = nMask;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return SetItem(&item);
}

// The buffer grows until the text leaves room in it.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    TVITEMW item{};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    buffer[0] = 0;
    // An item that cannot be read ends the loop with an empty text.
    if (!GetItem(&item))
      return CString();
    // This message answers success and not a length, so the text is measured, within the buffer's
    // size. A length of 255 in a buffer of 256 may be a cut text and leads to another pass with
    // 512; 254 is known to be complete.
    const size_t length = wcsnlen(item.pszText, buffer.size());
    if (length < buffer.size() - 1 || buffer.size() >= (1u << 20))
      return CString(item.pszText, static_cast<int>(length));
    buffer.resize(buffer.size() * 2);
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCWSTR lpszItem) {
  return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEMW item{};
  item.hItem = hItem;
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  const BOOL ok = GetItem(&item);
  // On failure both outputs keep the values the caller gave them.
  if (ok) {
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
  }
  return ok;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  return static_cast<UINT>(AfxSendControl(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), static_cast<LPARAM>(nStateMask)));
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  // Bits outside nStateMask stay as they are: TVIS_BOLD as state and mask turns bold on, and state
  // 0 with that mask turns it off.
  return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEMW item{};
  item.hItem = hItem;
  item.mask = TVIF_PARAM;
  // As in the list view, 0 can mean a failed read or a stored 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
  // The state image number again sits in bits 12 to 15, with 2 for checked. An item without a
  // check box has number 0 and comes out as unchecked, so this cannot tell the two cases apart.
  return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
  // The check boxes exist when the tree has TVS_CHECKBOXES. Without that style the number would
  // pick an image from the state image list, if one is set.
  return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// TVM_GETITEMRECT takes the item in the rectangle it fills.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  // The handle is written into the rectangle before the message goes out, so null has to be
  // refused first.
  if (!lpRect)
    return FALSE;
  *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
  // TRUE for bTextOnly asks for the text's rectangle, FALSE for the whole line. An item inside a
  // collapsed parent gives FALSE, and lpRect must then not be read as a rectangle, since the
  // handle was stored in it.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), P(lpRect)));
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  // nCode is a TVE_ value. TVE_COLLAPSE combined with TVE_COLLAPSERESET also deletes the child
  // items, so their handles become invalid.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_EXPAND, nCode, P(hItem)));
}
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
  // One message selects, marks a drop target or scrolls, depending on the TVGN_ code; the three
  // methods below each fix one code.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_SELECTITEM, nCode, P(hItem)));
}
// Null removes the selection.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
// Null removes the highlight, which is needed when a drag ends, because it does not go away by
// itself.
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_ENSUREVISIBLE, 0, P(hItem))); }
// Sorts the direct children of hItem by their text; deeper levels keep their order.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_SORTCHILDREN, 0, P(hItem))); }
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) {
  // pSort brings the parent, the compare function and a value for it. The function is given the
  // lParam of two items, so the item data has to be set before sorting.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TVM_SORTCHILDRENCB, 0, P(pSort)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info{};
  info.pt = pt;
  // Null means that no item is at the point; the flags then still tell where the point lies.
  HTREEITEM item = HitTest(&info);
  if (pFlags)
    *pFlags = info.flags;
  return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const {
  return reinterpret_cast<HTREEITEM>(AfxSendControl(m_hWnd, TVM_HITTEST, 0, P(pHitTestInfo)));
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  // As with the list view, the tree needs the focus first and the edit window ends with the
  // editing.
  return AfxControlFromHandle<CEdit>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, TVM_EDITLABELW, 0, P(hItem))));
}

CEdit* CTreeCtrl::GetEditControl() const {
  return AfxControlFromHandle<CEdit>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, TVM_GETEDITCONTROL)));
}

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem) {
  // The tree can make a drag image when it has an image list; without one the answer is null.
  HIMAGELIST h = reinterpret_cast<HIMAGELIST>(AfxSendControl(m_hWnd, TVM_CREATEDRAGIMAGE, 0, P(hItem)));
  if (!h)
    return nullptr;
  // Ownership passes to the caller, who has to delete the object after the drag.
  auto* list = new CImageList;
  list->Attach(h);
  return list;
}

// ---- CSliderCtrl -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The trackbar belongs to the bar classes, together with toolbar, status bar and tooltip.
  AfxEnsureCommonControls(ICC_BAR_CLASSES);
  return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetLineSize() const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETLINESIZE)); }
// Answers the previous size. The line size is the step of the arrow keys, the page size that of
// the page keys and of clicks in the channel.
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(AfxSendControl(m_hWnd, TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(AfxSendControl(m_hWnd, TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETRANGEMAX)); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETRANGEMIN)); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { AfxSendControl(m_hWnd, TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { AfxSendControl(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax); }
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  // Two messages carry full 32-bit ends; TBM_SETRANGE would pack them into 16 bits each, and a
  // maximum of 100000 would arrive as 34464. The first one does not redraw, so the slider is not
  // painted with half of the new range.
  SetRangeMin(nMin, FALSE);
  SetRangeMax(nMax, bRedraw);
}
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
  nMin = static_cast<int>(AfxSendControl(m_hWnd, TBM_GETSELSTART));
  nMax = static_cast<int>(AfxSendControl(m_hWnd, TBM_GETSELEND));
}
void CSliderCtrl::SetSelection(int nMin, int nMax, BOOL bRedraw) {
  // The redraw is again left to the second message. The selection range exists in sliders with
  // TBS_ENABLESELRANGE.
  AfxSendControl(m_hWnd, TBM_SETSELSTART, FALSE, nMin);
  AfxSendControl(m_hWnd, TBM_SETSELEND, static_cast<WPARAM>(bRedraw), nMax);
}
void CSliderCtrl::ClearSel(BOOL bRedraw) { AfxSendControl(m_hWnd, TBM_CLEARSEL, static_cast<WPARAM>(bRedraw)); }
void CSliderCtrl::GetChannelRect(LPRECT lprc) const { AfxSendControl(m_hWnd, TBM_GETCHANNELRECT, 0, P(lprc)); }
void CSliderCtrl::GetThumbRect(LPRECT lprc) const { AfxSendControl(m_hWnd, TBM_GETTHUMBRECT, 0, P(lprc)); }
int CSliderCtrl::GetPos() const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETPOS)); }
// TRUE redraws the slider, so the thumb is shown at the new place.
void CSliderCtrl::SetPos(int nPos) { AfxSendControl(m_hWnd, TBM_SETPOS, TRUE, nPos); }
UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(AfxSendControl(m_hWnd, TBM_GETNUMTICS)); }
// The array belongs to the control: it must not be freed, and it is valid until the tick marks
// change. It leaves out the first and the last tick, so it has GetNumTics() - 2 entries.
DWORD* CSliderCtrl::GetTicArray() const { return reinterpret_cast<DWORD*>(AfxSendControl(m_hWnd, TBM_GETPTICS)); }
// Answers the tick's logical position within the range, whereas GetTicPos gives its place in
// client coordinates. Both count from 0 and leave out the first and last tick.
int CSliderCtrl::GetTic(int nTic) const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETTIC, static_cast<WPARAM>(nTic))); }
int CSliderCtrl::GetTicPos(int nTic) const { return static_cast<int>(AfxSendControl(m_hWnd, TBM_GETTICPOS, static_cast<WPARAM>(nTic))); }
BOOL CSliderCtrl::SetTic(int nTic) { return static_cast<BOOL>(AfxSendControl(m_hWnd, TBM_SETTIC, 0, nTic)); }
// The frequency takes effect in sliders with TBS_AUTOTICKS: in a range of 0 to 20, a frequency of
// 5 puts the ticks 5 apart.
void CSliderCtrl::SetTicFreq(int nFreq) { AfxSendControl(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { AfxSendControl(m_hWnd, TBM_CLEARTICS, static_cast<WPARAM>(bRedraw)); }
CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const {
  return CWnd::FromHandle(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, TBM_GETBUDDY, static_cast<WPARAM>(fLocation))));
}
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation) {
  // TRUE for fLocation means left of a horizontal slider or above a vertical one, FALSE the
  // opposite end. The answer is the window that had that place before.
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      AfxSendControl(m_hWnd, TBM_SETBUDDY, static_cast<WPARAM>(fLocation), P(pWndBuddy->GetSafeHwnd()))));
}
CToolTipCtrl* CSliderCtrl::GetToolTips() const {
  return AfxControlFromHandle<CToolTipCtrl>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, TBM_GETTOOLTIPS)));
}
void CSliderCtrl::SetToolTips(CToolTipCtrl* pWndTip) {
  AfxSendControl(m_hWnd, TBM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip->GetSafeHwnd()));
}
int CSliderCtrl::SetTipSide(int nLocation) {
  return static_cast<int>(AfxSendControl(m_hWnd, TBM_SETTIPSIDE, static_cast<WPARAM>(nLocation)));
}

// ---- CTabCtrl --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_TAB_CLASSES);
  return CWnd::Create(WC_TABCONTROLW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::GetImageList() const { return ImageListOf(AfxSendControl(m_hWnd, TCM_GETIMAGELIST)); }
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  return ImageListOf(AfxSendControl(m_hWnd, TCM_SETIMAGELIST, 0, P(pImageList->GetSafeHandle())));
}
int CTabCtrl::GetItemCount() const { return static_cast<int>(AfxSendControl(m_hWnd, TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int nItem, TCITEMW* p) const {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(nItem), P(p)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEMW* p) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TCM_SETITEMW, static_cast<WPARAM>(nItem), P(p)));
}
LONG CTabCtrl::InsertItem(int nItem, TCITEMW* p) {
  // Answers the index of the new tab, or -1 on failure.
  return static_cast<LONG>(AfxSendControl(m_hWnd, TCM_INSERTITEMW, static_cast<WPARAM>(nItem), P(p)));
}
LONG CTabCtrl::InsertItem(int nItem, LPCWSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
LONG CTabCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage) {
  return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, int nImage, LPARAM lParam) {
  TCITEMW item{};
  item.mask = nMask;
  item.pszText = const_cast<LPWSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  // The position goes beside the structure, since a TCITEMW, unlike an LVITEMW, has no member for
  // it.
  return InsertItem(nItem, &item);
}
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(AfxSendControl(m_hWnd, TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(AfxSendControl(m_hWnd, TCM_DELETEALLITEMS)); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), P(lpRect)));
}
int CTabCtrl::GetCurSel() const { return static_cast<int>(AfxSendControl(m_hWnd, TCM_GETCURSEL)); }
// Answers the previously selected tab, or -1 if there was none. The parent gets no TCN_SELCHANGE
// for this call, so the caller has to switch the page shown with the tab.
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(AfxSendControl(m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(AfxSendControl(m_hWnd, TCM_GETCURFOCUS)); }
// Without TCS_BUTTONS, moving the focus selects the tab as well and notifies the parent; with that
// style the selection stays where it is.
void CTabCtrl::SetCurFocus(int nItem) { AfxSendControl(m_hWnd, TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
CSize CTabCtrl::SetItemSize(CSize size) {
  // The new size goes out and the old one comes back packed into 16-bit halves, width in the low
  // word: 80 by 20 travels as 0x00140050.
  const DWORD r = static_cast<DWORD>(AfxSendControl(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
  return CSize(LOWORD(r), HIWORD(r));
}
void CTabCtrl::SetPadding(CSize size) { AfxSendControl(m_hWnd, TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
int CTabCtrl::GetRowCount() const { return static_cast<int>(AfxSendControl(m_hWnd, TCM_GETROWCOUNT)); }
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
  // lpRect is input and output. FALSE turns the control's window rectangle into the area left for
  // a page; TRUE turns a page area into the window rectangle it needs.
  AfxSendControl(m_hWnd, TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), P(lpRect));
}
int CTabCtrl::HitTest(TCHITTESTINFO* p) const { return static_cast<int>(AfxSendControl(m_hWnd, TCM_HITTEST, 0, P(p))); }
BOOL CTabCtrl::HighlightItem(int idItem, BOOL fHighlight) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TCM_HIGHLIGHTITEM, static_cast<WPARAM>(idItem), MAKELPARAM(fHighlight, 0)));
}
CToolTipCtrl* CTabCtrl::GetToolTips() const {
  return AfxControlFromHandle<CToolTipCtrl>(reinterpret_cast<HWND>(AfxSendControl(m_hWnd, TCM_GETTOOLTIPS)));
}
void CTabCtrl::SetToolTips(CToolTipCtrl* pWndTip) {
  AfxSendControl(m_hWnd, TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip->GetSafeHwnd()));
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Sent for tabs of a control with TCS_OWNERDRAWFIXED.
  if (message == WM_DRAWITEM)
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CToolTipCtrl ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  AfxEnsureCommonControls(ICC_BAR_CLASSES);
  // As a popup the tip can reach beyond its owner's edges. Position and size are left at defaults
  // because the control works them out for the text it shows.
  return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(),
                        nullptr);
}

// A tool without id stands for the whole window, known by its handle.
void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = TOOLINFOW{};
  // The control checks cbSize to learn which layout of the structure it was given, so it has to be
  // set before the structure is sent.
  ti.cbSize = sizeof(TOOLINFOW);
  HWND hWnd = pWnd->GetSafeHwnd();
  // Window handle and id together are the key under which the control knows a tool. For a button H
  // in a dialog D, id 0 gives hwnd D, uId H and TTF_IDISHWND; id 7 gives hwnd H and uId 7 without
  // the flag.
  if (nIDTool == 0) {
    ti.hwnd = ::GetParent(hWnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
  } else {
    ti.hwnd = hWnd;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  // The key is made from the window handle, so the window has to exist before a tool is added for
  // it.
  if (!pWnd->GetSafeHwnd())
    return FALSE;
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // A tool with an id and no rectangle covers the client area as it is now; after a resize
  // SetToolRect has to bring it up to date. A whole-window tool needs no rectangle, as the control
  // follows the window itself.
  if (lpRectTool)
    ti.rect = *lpRectTool;
  else if (nIDTool != 0)
    ::GetClientRect(pWnd->m_hWnd, &ti.rect);
  // Added with |= to keep TTF_IDISHWND. With TTF_SUBCLASS the tooltip watches the tool's mouse
  // messages itself, so the caller need not pass them on through RelayEvent.
  ti.uFlags |= TTF_SUBCLASS;
  // Tells the control where to load the text from when lpszText is a string resource number, as in
  // the overload below.
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TTM_ADDTOOLW, 0, P(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  // The resource number travels inside the pointer value, so the pointer must not be read as text.
  return AddTool(pWnd, MAKEINTRESOURCEW(nIDText), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOW ti;
  // pWnd and nIDTool have to be those given to AddTool, since they rebuild the key; another id
  // names another tool.
  FillInToolInfo(ti, pWnd, nIDTool);
  AfxSendControl(m_hWnd, TTM_DELTOOLW, 0, P(&ti));
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(AfxSendControl(m_hWnd, TTM_GETTOOLCOUNT)); }

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOW& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  // Clears ToolInfo first, so a text buffer the caller put there is lost; GetText is the way to
  // the text.
  FillInToolInfo(ToolInfo, pWnd, nIDTool);
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TTM_GETTOOLINFOW, 0, P(&ToolInfo)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFOW lpToolInfo) { AfxSendControl(m_hWnd, TTM_SETTOOLINFOW, 0, P(lpToolInfo)); }

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Without a rectangle the zeroed one is sent, which leaves the tool an empty area.
  if (lpRect)
    ti.rect = *lpRect;
  AfxSendControl(m_hWnd, TTM_NEWTOOLRECTW, 0, P(&ti));
}

// The control copies the text into a buffer of the caller without saying
// its size: the buffer is given generously (the documented limit of a tool
// text is 80 characters, longer texts come through TTN_NEEDTEXT pointers).
void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  std::vector<wchar_t> buffer(1024, 0);
  ti.lpszText = buffer.data();
  AfxSendControl(m_hWnd, TTM_GETTEXTW, buffer.size(), P(&ti));
  // Makes sure that the text ends within the buffer, even if the last character was written.
  buffer.back() = 0;
  str = buffer.data();
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOW ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // As in AddTool, lets lpszText be a string resource number.
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = const_cast<LPWSTR>(lpszText);
  AfxSendControl(m_hWnd, TTM_UPDATETIPTEXTW, 0, P(&ti));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFOW lpToolInfo) const {
  TTHITTESTINFOW hit{};
  hit.hwnd = pWnd->GetSafeHwnd();
  hit.pt = pt;
  // The nested structure needs its size set as well; the control fills in the rest when a tool is
  // hit.
  hit.ti.cbSize = sizeof(TOOLINFOW);
  const BOOL found = static_cast<BOOL>(AfxSendControl(m_hWnd, TTM_HITTESTW, 0, P(&hit)));
  // lpToolInfo stays untouched when no tool is at the point.
  if (found && lpToolInfo)
    *lpToolInfo = hit.ti;
  return found;
}

// For tools without TTF_SUBCLASS, whose mouse messages the message loop has to pass on; AddTool
// sets that flag.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { AfxSendControl(m_hWnd, TTM_RELAYEVENT, 0, P(lpMsg)); }
// FALSE keeps tips from showing while the tools stay registered.
void CToolTipCtrl::Activate(BOOL bActivate) { AfxSendControl(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }
// Sets the three delays in proportion to one value: 500 gives 500 ms until the tip appears, 5000
// ms until it goes and 100 ms between neighbouring tools.
void CToolTipCtrl::SetDelayTime(UINT nDelay) { AfxSendControl(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay)); }
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
  // dwDuration is a TTDT_ value that picks the delay, and the time in milliseconds travels in the
  // low word.
  AfxSendControl(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const {
  return static_cast<int>(AfxSendControl(m_hWnd, TTM_GETDELAYTIME, dwDuration));
}
// Setting a width is what allows a tip several lines; -1 lifts the limit and goes back to one line
// unless the text has breaks.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return static_cast<int>(AfxSendControl(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth)); }
int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(AfxSendControl(m_hWnd, TTM_GETMAXTIPWIDTH)); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { AfxSendControl(m_hWnd, TTM_SETTIPBKCOLOR, clr); }
COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, TTM_GETTIPBKCOLOR)); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { AfxSendControl(m_hWnd, TTM_SETTIPTEXTCOLOR, clr); }
COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(AfxSendControl(m_hWnd, TTM_GETTIPTEXTCOLOR)); }
void CToolTipCtrl::SetMargin(LPRECT lprc) { AfxSendControl(m_hWnd, TTM_SETMARGIN, 0, P(lprc)); }
void CToolTipCtrl::GetMargin(LPRECT lprc) const { AfxSendControl(m_hWnd, TTM_GETMARGIN, 0, P(lprc)); }
BOOL CToolTipCtrl::SetTitle(UINT uIcon, LPCWSTR lpszTitle) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, TTM_SETTITLEW, uIcon, P(lpszTitle)));
}
void CToolTipCtrl::Pop() { AfxSendControl(m_hWnd, TTM_POP); }
void CToolTipCtrl::Popup() { AfxSendControl(m_hWnd, TTM_POPUP); }
void CToolTipCtrl::Update() { AfxSendControl(m_hWnd, TTM_UPDATE); }
void CToolTipCtrl::TrackActivate(BOOL bActivate, LPTOOLINFOW lpToolInfo) {
  // lpToolInfo has to carry cbSize, hwnd and uId so that the control finds the tool; the other way
  // to hide such a tip, the timer, does not apply to tracking tips.
  AfxSendControl(m_hWnd, TTM_TRACKACTIVATE, static_cast<WPARAM>(bActivate), P(lpToolInfo));
}
void CToolTipCtrl::TrackPosition(int xPos, int yPos) {
  // Screen coordinates, packed into 16 bits each. The position applies to a tip that was shown
  // through TrackActivate.
  AfxSendControl(m_hWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(xPos, yPos));
}
