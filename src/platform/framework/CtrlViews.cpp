/*
 * Lets a view's own window serve as a list or edit control, and prints the edit view's text page
 * by page. The control members borrow the view's handle and give it up before they are destroyed.
 * A print job shares the text, the scaled font and the list of page starts: OnBeginPrinting sets
 * them up, OnPrepareDC decides whether another page follows, OnPrint draws a page and notes where
 * the next begins, and OnEndPrinting clears them. Page starts have to be found in order, since
 * each is where the page before ended.
 */
#include "framework/CtrlViews.h"

#include <algorithm>

#include "framework/Dc.h"
#include "framework/FrameworkInternal.h"
#include "framework/Print.h"

IMPLEMENT_DYNCREATE(CListView, CCtrlView)
IMPLEMENT_DYNCREATE(CEditView, CCtrlView)

CListView::CListView() : CCtrlView(WC_LISTVIEWW, LVS_REPORT) {}

// The window belongs to the view, so the member's destructor must not find its handle.
CListView::~CListView() { m_list.m_hWnd = nullptr; }

CListCtrl& CListView::GetListCtrl() const {
  // Set on each call, so the reference follows the view's window; before that window exists the
  // handle is null.
  m_list.m_hWnd = m_hWnd;
  return m_list;
}

// ---------------------------------------------------------------------------
// CEditView

BEGIN_MESSAGE_MAP(CEditView, CCtrlView)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CEditView::CEditView()
    : CCtrlView(L"EDIT", WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE |
                             ES_NOHIDESEL) {}

CEditView::~CEditView() { m_edit.m_hWnd = nullptr; }

CEdit& CEditView::GetEditCtrl() const {
  m_edit.m_hWnd = m_hWnd;
  return m_edit;
}

// The control's default limit (about 30000 characters) is far below what
// result texts reach.
int CEditView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CCtrlView::OnCreate(lpCreateStruct) == -1)
    return -1;
  // Zero asks for the largest limit the control supports, not for an empty text.
  SendMessage(EM_SETLIMITTEXT, 0, 0);
  return 0;
}

// Lines end at CR LF (or a lone LF); a line taller than the rest of the
// page goes to the next page (AfxPrintTextLines).
UINT CEditView::PrintInsideRect(CDC* pDC, RECT& rectLayout, UINT nIndexStart, UINT nIndexStop,
                                BOOL bOutput) {
  // No page starts means no job is running, so the current text is read. During a job the copy
  // stays fixed and the indices keep matching it.
  if (m_aPageStart.empty())
    GetWindowText(m_strPrint);
  CFont* font = m_pPrinterFont ? m_pPrinterFont : (m_fontPrint.m_hObject ? &m_fontPrint : GetFont());
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const UINT next = AfxPrintTextLines(pDC, m_strPrint, rectLayout, nIndexStart, nIndexStop, bOutput);
  if (oldFont)
    pDC->SelectObject(oldFont);
  return next;
}

// The text and the font are taken once per job, the page starts found as
// the pages print.
void CEditView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  CCtrlView::OnBeginPrinting(pDC, pInfo);
  GetWindowText(m_strPrint);
  m_aPageStart.assign(1, 0);
  m_fontPrint.DeleteObject();
  if (!m_pPrinterFont) {
    LOGFONTW font{};
    CFont* screenFont = GetFont();
    if (!screenFont || !screenFont->GetLogFont(&font))
      ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    HDC screen = ::GetDC(nullptr);
    const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // Keeps the size on paper: a height of -12 at 96 dpi becomes -75 on a 600 dpi printer.
    font.lfHeight = ::MulDiv(font.lfHeight, pDC->GetDeviceCaps(LOGPIXELSY), screenDpi);
    font.lfWidth = 0;
    m_fontPrint.CreateFontIndirect(&font);
  }
}

void CEditView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  CCtrlView::OnPrepareDC(pDC, pInfo);
  if (pInfo)
    pInfo->m_bContinuePrinting =
        AfxTextPageFollows(m_aPageStart, pInfo->m_nCurPage, static_cast<UINT>(m_strPrint.GetLength()));
}

// Pages before the first one printed (a chosen range) are measured first.
void CEditView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (m_aPageStart.empty()) {
    GetWindowText(m_strPrint);
    m_aPageStart.assign(1, 0);
  }
  const UINT length = static_cast<UINT>(m_strPrint.GetLength());
  const size_t page = std::max<size_t>(pInfo->m_nCurPage, 1);
  // Starting at page 3 with only page 1 known takes two measuring passes. If the text ends
  // earlier, the job stops without drawing.
  while (m_aPageStart.size() < page) {
    if (m_aPageStart.back() >= length) {
      pInfo->m_bContinuePrinting = FALSE;
      return;
    }
    CRect measure = pInfo->m_rectDraw;
    m_aPageStart.push_back(PrintInsideRect(pDC, measure, m_aPageStart.back(), length, FALSE));
  }
  CRect rect = pInfo->m_rectDraw;
  const UINT next = PrintInsideRect(pDC, rect, m_aPageStart[page - 1], length, TRUE);
  // Appended only if this page was the last one known; otherwise the next start is already listed.
  if (m_aPageStart.size() == page)
    m_aPageStart.push_back(next);
}

void CEditView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_fontPrint.DeleteObject();
  m_aPageStart.clear();
  m_strPrint.Empty();
  CCtrlView::OnEndPrinting(pDC, pInfo);
}
