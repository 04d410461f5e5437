/*
 * Wraps the msftedit.dll control in message calls and builds on it a view that prints its text
 * page by page. The view reaches the control's methods through m_edit, which borrows the view's
 * own window handle. A print job runs OnBeginPrinting, then OnPrepareDC and OnPrint for each page,
 * then OnEndPrinting; they share m_aPageStart, where entry n holds the first character of page n +
 * 1. Pages are laid out by FormatPage, which turns to PrintPlainText when the control makes no
 * progress through the text.
 */
#include "framework/RichEdit.h"

#include <algorithm>
#include <mutex>

#include "framework/ControlsInternal.h"
#include "framework/Dc.h"
#include "framework/FrameworkInternal.h"
#include "framework/Print.h"
#include "framework/WinApp.h"

namespace {

// A4 portrait in twips.
const CSize kRichEditA4(11906, 16838);
// Two centimetres.
const int kRichEditMargin = 1134;

}  // namespace

// The result of the first call holds for the process: a failed load is remembered and not tried
// again. Threads calling at the same time wait in call_once until the load is done.
BOOL AfxInitRichEdit5() {
  static std::once_flag once;
  static HMODULE library = nullptr;
  std::call_once(once, [] { library = ::LoadLibraryW(L"msftedit.dll"); });
  return library != nullptr;
}

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The window class is registered by the library, so the load has to come before the window is
  // made.
  if (!AfxInitRichEdit5())
    return FALSE;
  return CWnd::Create(MSFTEDIT_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_SETREADONLY, bReadOnly));
}

// The callback in es runs while the message is handled, so es and what its cookie points to need
// to live only until this returns.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) {
  return static_cast<long>(AfxSendControl(m_hWnd, EM_STREAMIN, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es) {
  return static_cast<long>(AfxSendControl(m_hWnd, EM_STREAMOUT, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

long CRichEditCtrl::FormatRange(FORMATRANGE* pfr, BOOL bDisplay) {
  return static_cast<long>(AfxSendControl(m_hWnd, EM_FORMATRANGE, bDisplay, reinterpret_cast<LPARAM>(pfr)));
}

// Draws what an earlier FormatRange call laid out, so that call comes first.
BOOL CRichEditCtrl::DisplayBand(LPRECT pDisplayRect) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_DISPLAYBAND, 0, reinterpret_cast<LPARAM>(pDisplayRect)));
}

BOOL CRichEditCtrl::SetTargetDevice(HDC hDC, long lLineWidth) {
  return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(hDC), lLineWidth));
}

long CRichEditCtrl::GetTextLength() const { return static_cast<long>(AfxSendControl(m_hWnd, WM_GETTEXTLENGTH)); }

long CRichEditCtrl::GetTextLengthEx(DWORD dwFlags, UINT nCodePage) const {
  GETTEXTLENGTHEX query{dwFlags, nCodePage};
  return static_cast<long>(AfxSendControl(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query)));
}

int CRichEditCtrl::GetLineCount() const { return static_cast<int>(AfxSendControl(m_hWnd, EM_GETLINECOUNT)); }

// The range 0 to -1 selects the whole text.
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  CHARRANGE range{nStartChar, nEndChar};
  AfxSendControl(m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  // Zeroed first, so that a message nobody answers reads as an empty selection at 0.
  CHARRANGE range{};
  AfxSendControl(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  nStartChar = range.cpMin;
  nEndChar = range.cpMax;
}

CString CRichEditCtrl::GetSelText() const {
  long first = 0;
  long last = 0;
  GetSel(first, last);
  if (last <= first)
    return CString();
  // One place more than the selection, for the terminating null the control writes: characters 4
  // to 9 need room for 6.
  std::vector<wchar_t> buffer(static_cast<size_t>(last - first) + 1);
  const long got = static_cast<long>(AfxSendControl(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data())));
  // The count the control reports is held between 0 and the selection's length, so the string
  // never reads past the buffer.
  return CString(buffer.data(), std::clamp(got, 0L, last - first));
}

// A null text counts as an empty one and so deletes the selection.
void CRichEditCtrl::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo) {
  AfxSendControl(m_hWnd, EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : L""));
}

void CRichEditCtrl::LimitText(long nChars) { AfxSendControl(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }

void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm) { AfxSendControl(m_hWnd, EM_HIDESELECTION, bHide, bPerm); }

void CRichEditCtrl::EmptyUndoBuffer() { AfxSendControl(m_hWnd, EM_EMPTYUNDOBUFFER); }

// The control ignores cr when bSysColor is set.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
  return static_cast<COLORREF>(AfxSendControl(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, static_cast<LPARAM>(cr)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT2W& cf) {
  // The control tells the version of the structure by its size. The caller still has to set
  // dwMask, which says which members count.
  cf.cbSize = sizeof cf;
  return static_cast<BOOL>(AfxSendControl(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
  cf.cbSize = sizeof cf;
  return static_cast<DWORD>(AfxSendControl(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) {
  return static_cast<DWORD>(AfxSendControl(m_hWnd, EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
}

DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(AfxSendControl(m_hWnd, EM_GETEVENTMASK)); }

UINT CRichEditCtrl::GetOptions() const { return static_cast<UINT>(AfxSendControl(m_hWnd, EM_GETOPTIONS)); }

void CRichEditCtrl::SetOptions(WORD wOp, DWORD dwFlags) {
  AfxSendControl(m_hWnd, EM_SETOPTIONS, wOp, static_cast<LPARAM>(dwFlags));
}

// ---------------------------------------------------------------------------
// CRichEditView

IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)

CRichEditView::CRichEditView()
    : CCtrlView(MSFTEDIT_CLASS, WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                    ES_MULTILINE | ES_NOHIDESEL),
      m_rectMargin(kRichEditMargin, kRichEditMargin, kRichEditMargin, kRichEditMargin),
      m_sizePaper(kRichEditA4) {}

// m_edit only borrows the view's handle. It is cleared here so that the member's own destruction
// finds no window to act on.
CRichEditView::~CRichEditView() {
  m_edit.m_hWnd = nullptr;
  if (m_hTargetIC)
    ::DeleteDC(m_hTargetIC);
}

// The handle is copied on every call, because the view object exists before its window does. Until
// then the control returned has a null handle.
CRichEditCtrl& CRichEditView::GetRichEditCtrl() const {
  m_edit.m_hWnd = m_hWnd;
  return m_edit;
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCTW& cs) {
  // The constructor has already named the control's window class; the library must have registered
  // it before the window is created.
  if (!AfxInitRichEdit5())
    return FALSE;
  return CCtrlView::PreCreateWindow(cs);
}

void CRichEditView::SetPaperSize(CSize sizePaper) { m_sizePaper = sizePaper; }

CRect CRichEditView::GetPageRect() const { return CRect(0, 0, m_sizePaper.cx, m_sizePaper.cy); }

CRect CRichEditView::GetPrintRect() const {
  // With A4 and the initial margins this is (1134, 1134) to (10772, 15704), a line width of 9638
  // twips.
  return CRect(m_rectMargin.left, m_rectMargin.top, m_sizePaper.cx - m_rectMargin.right,
               m_sizePaper.cy - m_rectMargin.bottom);
}

// Wrapping as on the page measures the lines on an information context of
// the screen, kept as long as the control may use it: the line width in
// twips is that of the page between the margins.
void CRichEditView::WrapChanged() {
  // Without a window nothing is lost: m_nWordWrap keeps the choice and OnInitialUpdate applies it
  // later.
  if (!m_hWnd)
    return;
  CRichEditCtrl& edit = GetRichEditCtrl();
  switch (m_nWordWrap) {
    case WrapNone:
      edit.SetTargetDevice(nullptr, 1);
      break;
    case WrapToTargetDevice:
      // Made on first use and then reused. It is not deleted when the wrapping changes, only in
      // the destructor.
      if (!m_hTargetIC)
        m_hTargetIC = ::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
      // Margins wider than the paper would give a width of zero or less, so at least 1 is passed.
      edit.SetTargetDevice(m_hTargetIC, std::max(1, GetPrintRect().Width()));
      break;
    // WrapToWindow and any unknown value wrap at the window's edge.
    default:
      edit.SetTargetDevice(nullptr, 0);
      break;
  }
}

void CRichEditView::OnInitialUpdate() {
  CCtrlView::OnInitialUpdate();
  WrapChanged();
}

long CRichEditView::PrintPage(CDC* pDC, long nIndexStart, long nIndexStop) {
  return FormatPage(pDC, nIndexStart, nIndexStop, TRUE);
}

// Paragraphs count as one character, as in the control's positions.
long CRichEditView::TextLength() const { return GetRichEditCtrl().GetTextLengthEx(GTL_DEFAULT); }

// The printable area of a printer starts at its physical offset; the
// rectangles of EM_FORMATRANGE are counted from there.
long CRichEditView::FormatPage(CDC* pDC, long nIndexStart, long nIndexStop, BOOL bOutput) {
  FORMATRANGE range{};
  range.hdc = pDC->m_hDC;
  // Lines are measured on the attribute context when there is one, so they break as on that device
  // even if the output goes elsewhere.
  range.hdcTarget = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
  range.rcPage = GetPageRect();
  range.rc = GetPrintRect();
  const int dpiX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
  const int dpiY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
  // Pixels become twips at 1440 to the inch: an offset of 100 pixels at 600 dpi is 240 twips,
  // which moves a left margin of 1134 to 894.
  const int offsetX = ::MulDiv(pDC->GetDeviceCaps(PHYSICALOFFSETX), 1440, dpiX);
  const int offsetY = ::MulDiv(pDC->GetDeviceCaps(PHYSICALOFFSETY), 1440, dpiY);
  ::OffsetRect(&range.rc, -offsetX, -offsetY);
  range.chrg.cpMin = nIndexStart;
  range.chrg.cpMax = nIndexStop;
  const long next = GetRichEditCtrl().FormatRange(&range, bOutput);
  // An index past the start means the control did format, and at the end of the text there is
  // nothing to format. Only a call that got nowhere with text still left goes on to the plain
  // printing.
  if (next > nIndexStart || nIndexStart >= TextLength())
    return next;
  return PrintPlainText(pDC, nIndexStart, nIndexStop, bOutput);
}

// The text between the margins, in the control's default font at its size
// on the page.
long CRichEditView::PrintPlainText(CDC* pDC, long nIndexStart, long nIndexStop, BOOL bOutput) {
  // The text is read once per job, as each page, measured or printed, comes through here.
  // OnBeginPrinting and OnEndPrinting clear the flag, so a later job sees the edited text.
  if (!m_bPlainRead) {
    const long length = TextLength();
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    GETTEXTEX query{};
    // The size is in bytes, not characters, and includes the terminating null.
    query.cb = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    // With GT_DEFAULT a paragraph end is one character, as in TextLength, so page starts index
    // m_strPlain directly.
    query.flags = GT_DEFAULT;
    query.codepage = 1200;
    const long got = static_cast<long>(SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&query),
                                                   reinterpret_cast<LPARAM>(buffer.data())));
    m_strPlain = CString(buffer.data(), std::clamp(got, 0L, length));
    m_bPlainRead = true;
  }
  const int dpiX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
  const int dpiY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
  const CRect twips = GetPrintRect();
  // The reverse of FormatPage's conversion, from twips to pixels: a margin of 1134 at 300 dpi is
  // 236 pixels, and a physical offset of 50 leaves 186.
  CRect rect(::MulDiv(twips.left, dpiX, 1440) - pDC->GetDeviceCaps(PHYSICALOFFSETX),
             ::MulDiv(twips.top, dpiY, 1440) - pDC->GetDeviceCaps(PHYSICALOFFSETY),
             ::MulDiv(twips.right, dpiX, 1440) - pDC->GetDeviceCaps(PHYSICALOFFSETX),
             ::MulDiv(twips.bottom, dpiY, 1440) - pDC->GetDeviceCaps(PHYSICALOFFSETY));

  CHARFORMAT2W format{};
  GetRichEditCtrl().GetDefaultCharFormat(format);
  LOGFONTW face{};
  // Negative, as GDI then takes it for the character height without the internal leading. The font
  // height is in twips: the fallback of 200 (10 points) gives -83 at 600 dpi.
  face.lfHeight = -::MulDiv(format.yHeight > 0 ? format.yHeight : 200, dpiY, 1440);
  face.lfWeight = (format.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  face.lfItalic = (format.dwEffects & CFE_ITALIC) ? TRUE : FALSE;
  face.lfCharSet = DEFAULT_CHARSET;
  // The structure was zeroed, so copying one character less than the field holds leaves the name
  // terminated.
  wcsncpy(face.lfFaceName, format.szFaceName, LF_FACESIZE - 1);
  CFont font;
  font.CreateFontIndirect(&face);
  CFont* oldFont = pDC->SelectObject(&font);
  // A negative stop means the end of the text, as it does for the control.
  const UINT stop = nIndexStop < 0 ? static_cast<UINT>(m_strPlain.GetLength()) : static_cast<UINT>(nIndexStop);
  const UINT next = AfxPrintTextLines(pDC, m_strPlain, rect, static_cast<UINT>(nIndexStart), stop, bOutput);
  // The old font goes back before the local one is destroyed; GDI does not delete a font that is
  // still selected.
  pDC->SelectObject(oldFont);
  return static_cast<long>(next);
}

// Page 1 is known to start at character 0. The other starts are added by OnPrint as pages are
// measured or printed.
void CRichEditView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CCtrlView::OnBeginPrinting(pDC, pInfo);
  m_aPageStart.assign(1, 0);
  m_bPlainRead = false;
}

void CRichEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CCtrlView::OnPrepareDC(pDC, pInfo);
  // Without print information the context is not for a page, and there is nothing to decide.
  if (pInfo)
    pInfo->m_bContinuePrinting = AfxTextPageFollows(m_aPageStart, pInfo->m_nCurPage, TextLength());
}

// Pages before the first one printed (a chosen range) are measured first.
void CRichEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  // Allows for a caller that did not go through OnBeginPrinting; back() and the index below need
  // one entry at least.
  if (m_aPageStart.empty())
    m_aPageStart.assign(1, 0);
  const long length = TextLength();
  const size_t page = std::max<size_t>(pInfo->m_nCurPage, 1);
  // If page 3 is the first one printed, pages 1 and 2 are formatted without output, and {0} grows
  // to, say, {0, 1800, 3650}.
  while (m_aPageStart.size() < page) {
    const long start = m_aPageStart.back();
    if (start >= length) {
      pInfo->m_bContinuePrinting = FALSE;
      return;
    }
    const long next = FormatPage(pDC, start, -1, FALSE);
    // A page that takes in no text would repeat the same start for ever, so the text is taken as
    // ended.
    m_aPageStart.push_back(next > start ? next : length);
  }
  const long next = PrintPage(pDC, m_aPageStart[page - 1], -1);
  // Only a page at the end of the list adds the start of its follower. Printing an earlier page
  // again leaves the list as it is.
  if (m_aPageStart.size() == page)
    m_aPageStart.push_back(next);
}

void CRichEditView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // Frees the layout the control cached for the job, so it comes after the last page.
  GetRichEditCtrl().FormatRange(nullptr, FALSE);
  m_aPageStart.clear();
  m_strPlain.Empty();
  m_bPlainRead = false;
  CCtrlView::OnEndPrinting(pDC, pInfo);
}
