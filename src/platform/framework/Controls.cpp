/*
 * Puts a C++ face on the standard Windows controls: nearly every method packs its arguments into
 * one window message, or one scroll bar call, for m_hWnd and casts the answer back. The objects
 * add no state here; text, selection and items live in the system's window, so a method is only
 * useful once that window exists. Creation follows one path: initialise the common controls
 * library, then CWnd::Create with the system's class name. Control also comes back the other way,
 * when OnChildNotify hands owner-draw messages to AfxOwnerDrawNotify and the rest to CWnd. Error
 * answers such as CB_ERR and LB_ERR mostly reach the caller unchanged.
 */
#include "framework/Controls.h"

#include "framework/framework.h"

#include "framework/ControlsInternal.h"

#include <algorithm>
#include <vector>

// Every control class is registered by the common controls library; the
// classes of the standard controls come from it too when the program uses
// version 6 of it (its manifest), so it is initialised before any creation.
void AfxEnsureCommonControls(DWORD dwClasses) {
  // The structure's size must be filled in, since the library checks it before reading the class
  // flags.
  INITCOMMONCONTROLSEX icc{sizeof(icc), dwClasses};
  // Repeated calls are harmless because the requested classes add up, so each Create may call this
  // without a flag of its own. The result is not checked; a class that is still missing shows up
  // as a failed window creation.
  InitCommonControlsEx(&icc);
}

// ---- CStatic ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  AfxEnsureCommonControls(ICC_STANDARD_CLASSES);
  return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Returns the icon shown before, or null. The control does not take ownership, so the caller must
// keep the new icon alive while it is shown and dispose of the old one if it created it.
HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const {
  return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, STM_GETICON, 0, 0));
}
// The image type in wParam must match the kind of handle in lParam, and the control's style must
// suit it too (SS_BITMAP here). The answer is the previous image, which stays the caller's to
// delete.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(
      SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(::SendMessageW(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
}
HCURSOR CStatic::SetCursor(HCURSOR hCursor) {
  return reinterpret_cast<HCURSOR>(
      SendMessage(STM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
}
HCURSOR CStatic::GetCursor() {
  return reinterpret_cast<HCURSOR>(SendMessage(STM_GETIMAGE, IMAGE_CURSOR));
}
HENHMETAFILE CStatic::SetEnhMetaFile(HENHMETAFILE hMetaFile) {
  return reinterpret_cast<HENHMETAFILE>(
      SendMessage(STM_SETIMAGE, IMAGE_ENHMETAFILE, reinterpret_cast<LPARAM>(hMetaFile)));
}
HENHMETAFILE CStatic::GetEnhMetaFile() const {
  return reinterpret_cast<HENHMETAFILE>(::SendMessageW(m_hWnd, STM_GETIMAGE, IMAGE_ENHMETAFILE, 0));
}

// Empty default: a static control with SS_OWNERDRAW shows nothing until a derived class overrides
// this.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // For WM_DRAWITEM the helper's answer is final, even when it is FALSE, so CWnd::OnChildNotify
  // does not see that message. The combo box and the list box work differently: they offer every
  // message to the helper first and fall back to CWnd.
  if (message == WM_DRAWITEM)
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CButton ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  AfxEnsureCommonControls(ICC_STANDARD_CLASSES);
  return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// A set of bits, not a plain check state: a checked button with the focus answers BST_CHECKED |
// BST_FOCUS, that is 1 | 8 = 9. Mask the value before comparing it, or use GetCheck for the check
// state alone.
UINT CButton::GetState() const { return static_cast<UINT>(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
// Changes only the pressed look; the check state stays as it was and the parent gets no click.
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
int CButton::GetCheck() const { return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
// Takes BST_UNCHECKED, BST_CHECKED or, for three-state buttons, BST_INDETERMINATE. The parent is
// not sent BN_CLICKED, so code that reacts to clicks must be run by the caller.
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetButtonStyle() const {
  // The low 16 bits hold the button's own styles (BS_...), the high 16 the general window styles
  // (WS_...). The mask drops the latter, so a visible child check box with BS_AUTOCHECKBOX answers
  // 3 and not 0x50000003.
  return static_cast<UINT>(::GetWindowLongW(m_hWnd, GWL_STYLE)) & 0xFFFF;
}
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  SendMessage(BM_SETSTYLE, nStyle, static_cast<LPARAM>(bRedraw));
}
HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const {
  return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0));
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(
      SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0));
}
HCURSOR CButton::SetCursor(HCURSOR hCursor) {
  return reinterpret_cast<HCURSOR>(
      SendMessage(BM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
}
HCURSOR CButton::GetCursor() {
  return reinterpret_cast<HCURSOR>(SendMessage(BM_GETIMAGE, IMAGE_CURSOR));
}
// psize is read as well as written: a width set in cx asks for the height that fits it, so clear
// the structure first to get the unconstrained size. The message belongs to version 6 of the
// common controls.
BOOL CButton::GetIdealSize(LPSIZE psize) const {
  return static_cast<BOOL>(::SendMessageW(m_hWnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(psize)));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM)
    return AfxOwnerDrawNotify(*this, message, lParam, pResult);
  // Everything except WM_DRAWITEM goes on to the base class.
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CEdit -----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_STANDARD_CLASSES);
  return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_CANUNDO)); }
int CEdit::GetLineCount() const { return static_cast<int>(AfxSendControl(m_hWnd, EM_GETLINECOUNT)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_GETMODIFY)); }
// Sets only the control's modified flag. The text is untouched and no change notification is sent,
// so a caller can clear the flag after saving.
void CEdit::SetModify(BOOL bModified) { AfxSendControl(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
void CEdit::GetRect(LPRECT lpRect) const { AfxSendControl(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
// The packed form: start in the low word, end in the high word. It has 16 bits for each, so long
// texts need the overload with two references, which receives full 32-bit positions through
// pointers.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, EM_GETSEL)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD start = 0;
  DWORD end = 0;
  AfxSendControl(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

// EM_GETLINE reads the buffer size from the buffer's first character and
// does not terminate the text.
int CEdit::GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const {
  // The first character is about to be overwritten, so there must be a buffer with room for at
  // least one.
  if (!lpszBuffer || nMaxLength <= 0)
    return 0;
  // The size travels as a 16-bit word in the buffer itself, hence the cap at 0xFFFF; a larger
  // number would lose its high bits in the cast. When no such line exists, nothing is copied, n is
  // 0 and the terminator below wipes this word out again.
  lpszBuffer[0] = static_cast<wchar_t>(std::min(nMaxLength, 0xFFFF));
  const int n = static_cast<int>(
      AfxSendControl(m_hWnd, EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
  // The text is terminated only if there is room. With nMaxLength 10, a line of 4 characters gets
  // its zero at index 4, while a line of 10 or more fills the buffer and has none, so callers must
  // go by the returned count.
  if (n < nMaxLength)
    lpszBuffer[n] = 0;
  return n;
}

CString CEdit::GetLine(int nIndex) const {
  // EM_LINELENGTH wants a character position, not a line number, so the line is first turned into
  // the position of its first character. For a line past the end that position is -1 and the
  // length is not that of any such line, but it merely sizes the buffer: the copy then yields 0
  // characters and the result is empty.
  const int length = static_cast<int>(AfxSendControl(m_hWnd, EM_LINELENGTH,
                                           static_cast<WPARAM>(AfxSendControl(m_hWnd, EM_LINEINDEX,
                                                                    static_cast<WPARAM>(nIndex)))));
  // A line of 5 characters gets 6 places, an empty one 2. The extra place leaves room for the
  // terminator, and the minimum of 1 keeps the buffer large enough to carry the size word.
  std::vector<wchar_t> buffer(static_cast<size_t>(std::max(length, 1)) + 1);
  const int n = GetLine(nIndex, buffer.data(), static_cast<int>(buffer.size()));
  // Built from the count, so the text does not depend on a terminator.
  return CString(buffer.data(), n);
}

// Sends the same message as SetLimitText, since both names have one value. The limit holds for
// what the user enters; text already present, or set by the program, is not shortened.
void CEdit::LimitText(int nChars) { AfxSendControl(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
void CEdit::SetLimitText(UINT nMax) { AfxSendControl(m_hWnd, EM_SETLIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(AfxSendControl(m_hWnd, EM_GETLIMITTEXT)); }
// Answers the position of the line's first character; -1 as the line means the one with the caret,
// and a line past the end gives -1.
int CEdit::LineIndex(int nLine) const { return static_cast<int>(AfxSendControl(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine))); }
// The argument goes out as a character position, and the answer is the length of the line
// containing it. Starting from a line number, pass LineIndex(line), as GetLine does.
int CEdit::LineLength(int nLine) const { return static_cast<int>(AfxSendControl(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(nLine))); }
int CEdit::LineFromChar(int nIndex) const { return static_cast<int>(AfxSendControl(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex))); }
// The message takes the horizontal amount in wParam and the vertical one in lParam, the reverse of
// this method's parameters.
void CEdit::LineScroll(int nLines, int nChars) { AfxSendControl(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(AfxSendControl(m_hWnd, EM_GETFIRSTVISIBLELINE)); }

void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo) {
  // With nothing selected the text is inserted at the caret. bCanUndo decides whether Undo can
  // take the replacement back.
  AfxSendControl(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

// A character of 0 turns the masking off and shows the text as typed.
void CEdit::SetPasswordChar(wchar_t ch) { AfxSendControl(m_hWnd, EM_SETPASSWORDCHAR, ch); }
wchar_t CEdit::GetPasswordChar() const { return static_cast<wchar_t>(AfxSendControl(m_hWnd, EM_GETPASSWORDCHAR)); }
void CEdit::SetRect(LPCRECT lpRect) { AfxSendControl(m_hWnd, EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The casts through short keep the sign of each half, so the special value -1 survives:
  // 0xFFFF0000 becomes start 0 and end -1, which selects everything. Without them the end would be
  // 65535. Positions above 32767 cannot be passed in this form and need the overload below.
  SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))),
         static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  // Start 0 with end -1 selects the whole text; start -1 removes the selection.
  AfxSendControl(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
  // EM_SETSEL does not scroll by itself, so bringing the caret into view is a second step, which
  // bNoScroll leaves out.
  if (!bNoScroll)
    AfxSendControl(m_hWnd, EM_SCROLLCARET);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }

BOOL CEdit::SetTabStops(int nTabStops, const INT* rgTabStops) {
  // For multiline controls. The stops are in dialog units, not pixels, and the control does not
  // repaint for them, so text already shown needs an Invalidate.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_SETTABSTOPS, static_cast<WPARAM>(nTabStops),
                                reinterpret_cast<LPARAM>(rgTabStops)));
}

void CEdit::SetMargins(UINT nLeft, UINT nRight) {
  // Both flags are given, so both margins are replaced on each call. Left goes in the low word and
  // right in the high word: 4 and 6 are sent as 0x00060004, the layout GetMargins returns.
  AfxSendControl(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

DWORD CEdit::GetMargins() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, EM_GETMARGINS)); }

BOOL CEdit::SetCueBanner(LPCWSTR lpszText, BOOL fDrawWhenFocused) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_SETCUEBANNER, static_cast<WPARAM>(fDrawWhenFocused),
                                reinterpret_cast<LPARAM>(lpszText)));
}

CPoint CEdit::PosFromChar(UINT nChar) const {
  const LRESULT r = AfxSendControl(m_hWnd, EM_POSFROMCHAR, nChar);
  // Coordinates are signed, because a character scrolled out of view lies left of or above the
  // client area. An x of -8 arrives as 0xFFF8 and would read as 65528 without the cast to short.
  return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}

int CEdit::CharFromPos(CPoint pt) const {
  return static_cast<int>(AfxSendControl(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}

void CEdit::EmptyUndoBuffer() { AfxSendControl(m_hWnd, EM_EMPTYUNDOBUFFER); }
BOOL CEdit::Undo() { return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_UNDO)); }
void CEdit::Clear() { AfxSendControl(m_hWnd, WM_CLEAR); }
void CEdit::Copy() { AfxSendControl(m_hWnd, WM_COPY); }
void CEdit::Cut() { AfxSendControl(m_hWnd, WM_CUT); }
void CEdit::Paste() { AfxSendControl(m_hWnd, WM_PASTE); }

// ---- CScrollBar ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_STANDARD_CLASSES);
  return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

// SB_CTL says that m_hWnd is itself the scroll bar, not a window with bars at its edges. The
// leading :: is needed here and below, since the plain name would find the member of the same
// name.
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}
void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo)
    return FALSE;
  // Filled in here, so callers need to set only fMask and the fields it names.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
  // The system call returns the thumb's position, and 0 is a valid one, so its result cannot serve
  // as a success flag. TRUE therefore means only that a structure was given.
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo)
    return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  // Overwrites the caller's mask; only the fields named by nMask are filled.
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// The largest position the thumb can reach: the range's maximum less the
// page (minus one).
int CScrollBar::GetScrollLimit() {
  SCROLLINFO info{};
  if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
    return 0;
  // With a range of 0 to 99 and a page of 10 the limit is 99 - 9 = 90, where the last page is in
  // view. A page of 0 would give -1, which max raises to 0, leaving 99. nPage is unsigned, so it
  // is cast before the subtraction to keep 0 - 1 from wrapping.
  return info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
}

// ---- CComboBox -------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_STANDARD_CLASSES);
  // For the styles with a drop-down list, the height of rect covers the opened list too, so a
  // rectangle only as high as the edit field can leave no room for it.
  return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return static_cast<int>(AfxSendControl(m_hWnd, CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(AfxSendControl(m_hWnd, CB_GETCURSEL)); }
// An index of -1 clears the selection and also answers CB_ERR, so that answer is no failure in
// this case. The parent gets no CBN_SELCHANGE.
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(AfxSendControl(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
// Answers the index the entry received, which in a sorted combo box (CBS_SORT) need not be the
// last. InsertString does not sort; its index -1 appends.
int CComboBox::AddString(LPCWSTR s) { return static_cast<int>(AfxSendControl(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
int CComboBox::InsertString(int nIndex, LPCWSTR s) {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(s)));
}
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(AfxSendControl(m_hWnd, CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { AfxSendControl(m_hWnd, CB_RESETCONTENT); }
// Matches the beginning of entries without regard to case, starting after nStartAfter and wrapping
// round; -1 searches from the top. FindStringExact wants the whole text to match.
int CComboBox::FindString(int nStartAfter, LPCWSTR s) const {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCWSTR s) const {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(s)));
}
int CComboBox::SelectString(int nStartAfter, LPCWSTR s) {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
}
// The message knows no buffer size: the caller must provide GetLBTextLen(nIndex) + 1 characters.
int CComboBox::GetLBText(int nIndex, LPWSTR lpszText) const {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}

// An index without entry gives an empty text.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
  const int length = GetLBTextLen(nIndex);
  if (length == CB_ERR) {
    rString.Empty();
    return;
  }
  // One more than the length for the terminator, so 7 characters get 8 places.
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, 0);
  const int n = GetLBText(nIndex, buffer.data());
  // The copied count decides, not the length asked for before, which may be larger than the text.
  // CB_ERR is -1 and must not reach CString as a length, so it becomes 0.
  rString = CString(buffer.data(), n == CB_ERR ? 0 : n);
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(AfxSendControl(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
// A bad index yields CB_ERR, which arrives here as a pointer with all bits set and not as null, so
// a null test does not detect it.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
  // Each position is cut to 16 bits. An end of -1 becomes 0xFFFF, which the control reads as the
  // end of the text, so 0 and -1 select everything.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(AfxSendControl(m_hWnd, CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
// An index of -1 means the selection field; list entries share the height at index 0 unless the
// style is CBS_OWNERDRAWVARIABLE.
int CComboBox::GetItemHeight(int nIndex) const { return static_cast<int>(AfxSendControl(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CComboBox::SetItemHeight(int nIndex, UINT cy) {
  return static_cast<int>(AfxSendControl(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), cy));
}
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(AfxSendControl(m_hWnd, CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
  // The rectangle is in screen coordinates.
  AfxSendControl(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
int CComboBox::GetDroppedWidth() const { return static_cast<int>(AfxSendControl(m_hWnd, CB_GETDROPPEDWIDTH)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(AfxSendControl(m_hWnd, CB_SETDROPPEDWIDTH, nWidth)); }
void CComboBox::ShowDropDown(BOOL bShowIt) { AfxSendControl(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
int CComboBox::GetTopIndex() const { return static_cast<int>(AfxSendControl(m_hWnd, CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(AfxSendControl(m_hWnd, CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
int CComboBox::SetExtendedUI(BOOL bExtended) { return static_cast<int>(AfxSendControl(m_hWnd, CB_SETEXTENDEDUI, static_cast<WPARAM>(bExtended))); }
BOOL CComboBox::GetExtendedUI() const { return static_cast<BOOL>(AfxSendControl(m_hWnd, CB_GETEXTENDEDUI)); }
UINT CComboBox::GetHorizontalExtent() const { return static_cast<UINT>(AfxSendControl(m_hWnd, CB_GETHORIZONTALEXTENT)); }
void CComboBox::SetHorizontalExtent(UINT nExtent) { AfxSendControl(m_hWnd, CB_SETHORIZONTALEXTENT, nExtent); }
BOOL CComboBox::SetMinVisibleItems(int iMinVisible) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, CB_SETMINVISIBLE, static_cast<WPARAM>(iMinVisible)));
}
BOOL CComboBox::SetCueBanner(LPCWSTR lpszText) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, CB_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(lpszText)));
}
BOOL CComboBox::GetComboBoxInfo(PCOMBOBOXINFO pcbi) const {
  if (!pcbi)
    return FALSE;
  pcbi->cbSize = sizeof(COMBOBOXINFO);
  return ::GetComboBoxInfo(m_hWnd, pcbi);
}
void CComboBox::Clear() { AfxSendControl(m_hWnd, WM_CLEAR); }
void CComboBox::Copy() { AfxSendControl(m_hWnd, WM_COPY); }
void CComboBox::Cut() { AfxSendControl(m_hWnd, WM_CUT); }
void CComboBox::Paste() { AfxSendControl(m_hWnd, WM_PASTE); }

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// 0 ranks any two items as equal, so a sorted owner-drawn combo box without strings needs an
// override to get an order.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // All owner-draw messages are offered to the helper, not just WM_DRAWITEM, because this control
  // also has items to measure, compare and delete. Only what the helper declines reaches CWnd.
  if (AfxOwnerDrawNotify(*this, message, lParam, pResult))
    return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- CListBox --------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  AfxEnsureCommonControls(ICC_STANDARD_CLASSES);
  return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETCOUNT)); }
int CListBox::AddString(LPCWSTR s) { return static_cast<int>(AfxSendControl(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
int CListBox::InsertString(int nIndex, LPCWSTR s) {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(s)));
}
// Answers the number of entries left, or LB_ERR. Later entries move down by one, so a loop that
// deletes several should run from the highest index.
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(AfxSendControl(m_hWnd, LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { AfxSendControl(m_hWnd, LB_RESETCONTENT); }
int CListBox::FindString(int nStartAfter, LPCWSTR s) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
}
int CListBox::FindStringExact(int nIndexStart, LPCWSTR s) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(s)));
}
int CListBox::SelectString(int nStartAfter, LPCWSTR s) {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(s)));
}
// As with the combo box, the caller's buffer must hold GetTextLen(nIndex) + 1 characters.
int CListBox::GetText(int nIndex, LPWSTR lpszBuffer) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

// An index without entry gives an empty text.
void CListBox::GetText(int nIndex, CString& rString) const {
  const int length = GetTextLen(nIndex);
  if (length == LB_ERR) {
    rString.Empty();
    return;
  }
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, 0);
  const int n = GetText(nIndex, buffer.data());
  // LB_ERR is turned into an empty text here too, for example when the entry cannot be read after
  // its length was.
  rString = CString(buffer.data(), n == LB_ERR ? 0 : n);
}

int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return static_cast<DWORD_PTR>(AfxSendControl(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::GetCurSel() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETCURSEL)); }
// For single-selection lists; those with multiple selection use SetSel. Index -1 clears the
// selection and answers LB_ERR even so.
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(AfxSendControl(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETSEL, static_cast<WPARAM>(nIndex))); }
int CListBox::SetSel(int nIndex, BOOL bSelect) {
  // The message takes the state in wParam and the index in lParam, the reverse of the parameters.
  // Index -1 applies the state to all entries.
  return static_cast<int>(AfxSendControl(m_hWnd, LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}
int CListBox::GetSelCount() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  // Both ends are packed into 16 bits each, so the range can only name entries up to 65535.
  return static_cast<int>(AfxSendControl(m_hWnd, LB_SELITEMRANGE, static_cast<WPARAM>(bSelect), MAKELPARAM(nFirstItem, nLastItem)));
}
int CListBox::GetCaretIndex() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) {
  // bScroll works against its name: FALSE scrolls until the entry is fully visible, TRUE is
  // content when part of it is.
  return static_cast<int>(AfxSendControl(m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELPARAM(bScroll, 0)));
}
int CListBox::GetAnchorIndex() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETANCHORINDEX)); }
void CListBox::SetAnchorIndex(int nIndex) { AfxSendControl(m_hWnd, LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex)); }
int CListBox::GetTopIndex() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(AfxSendControl(m_hWnd, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  const DWORD r = static_cast<DWORD>(AfxSendControl(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
  // The high word tells whether the point lies outside the client area, the low word names the
  // nearest entry. An answer of 0x00010004 sets bOutside and returns 4, so check bOutside before
  // treating the index as a hit.
  bOutside = HIWORD(r) != 0;
  return LOWORD(r);
}

int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CListBox::SetItemHeight(int nIndex, UINT cy) {
  return static_cast<int>(AfxSendControl(m_hWnd, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cy, 0)));
}
int CListBox::GetHorizontalExtent() const { return static_cast<int>(AfxSendControl(m_hWnd, LB_GETHORIZONTALEXTENT)); }
// In pixels. The list box does not measure its entries, so the caller must work out the widest
// text for the horizontal scroll bar (WS_HSCROLL) to reach its end.
void CListBox::SetHorizontalExtent(int cxExtent) { AfxSendControl(m_hWnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent)); }
void CListBox::SetColumnWidth(int cxWidth) { AfxSendControl(m_hWnd, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth)); }
BOOL CListBox::SetTabStops(int nTabStops, const INT* rgTabStops) {
  // Takes effect only with the style LBS_USETABSTOPS; the stops are in dialog units.
  return static_cast<BOOL>(AfxSendControl(m_hWnd, LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}
DWORD CListBox::GetListBoxInfo() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, LB_GETLISTBOXINFO)); }

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (AfxOwnerDrawNotify(*this, message, lParam, pResult))
    return TRUE;
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
