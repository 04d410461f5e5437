#include "framework/Preview.h"

#include <algorithm>

#include "framework/Dialog.h"
#include "framework/Frame.h"
#include "framework/MetaFileDC.h"
#include "framework/Print.h"
#include "resource.h"

namespace {

const int kPreviewBarHeight = 30;
const int kPreviewMargin = 12;
const COLORREF kPreviewGrey = RGB(128, 128, 128);

struct PreviewButton {
  UINT id;
  UINT text;
  int width;
};
const PreviewButton kPreviewButtons[] = {{AFX_ID_PREVIEW_PRINT, AFX_IDS_PREVIEW_PRINT, 80},
                                         {AFX_ID_PREVIEW_NEXT, AFX_IDS_PREVIEW_NEXT, 100},
                                         {AFX_ID_PREVIEW_PREV, AFX_IDS_PREVIEW_PREV, 100},
                                         {AFX_ID_PREVIEW_CLOSE, AFX_IDS_PREVIEW_CLOSE, 80}};

}  // namespace

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
  if (m_hPage)
    ::DeleteEnhMetaFile(m_hPage);
  delete m_pInfo;  // a preview that never started
}

BOOL CPreviewView::Start(CView* pView, CPrintInfo* pInfo) {
  CFrameWnd* frame = pView ? pView->GetParentFrame() : nullptr;
  HDC printer = pInfo->m_pPD->GetPrinterDC();
  if (!frame || !printer) {
    delete pInfo;
    delete this;
    return FALSE;
  }
  // The window in the pane's place (the view, or the splitter holding it)
  // steps aside with its id kept apart.
  m_hWndSaved = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST);
  if (!m_hWndSaved)  // a view outside the pane steps aside itself
    m_hWndSaved = pView->m_hWnd;
  CRect rect;
  frame->GetClientRect(&rect);
  if (!Create(nullptr, nullptr, WS_CHILD | WS_CLIPCHILDREN, rect, frame, AFX_IDW_PANE_SAVE + 1)) {
    delete pInfo;
    return FALSE;
  }
  m_pView = pView;
  m_pInfo = pInfo;
  m_dcPrinter.Attach(printer);
  m_dcPrinter.m_bPrinting = TRUE;

  CFont* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  int x = 4;
  for (int i = 0; i < 4; ++i) {
    const PreviewButton& button = kPreviewButtons[i];
    m_buttons[i].Create(AfxLoadFrameworkString(button.text), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(x, 3, x + button.width, kPreviewBarHeight - 3), this, button.id);
    m_buttons[i].SetFont(font, FALSE);
    x += button.width + 4;
  }
  m_pageNumber.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE,
                      CRect(x + 8, 3, x + 160, kPreviewBarHeight - 3), this);
  m_pageNumber.SetFont(font, FALSE);

  m_pView->OnBeginPrinting(&m_dcPrinter, m_pInfo);
  m_nCurrentPage = std::max(1u, m_pInfo->GetMinPage());
  m_hPage = RenderPage(m_nCurrentPage);

  if (::GetDlgCtrlID(m_hWndSaved) == AFX_IDW_PANE_FIRST)
    ::SetWindowLongPtrW(m_hWndSaved, GWLP_ID, AFX_IDW_PANE_SAVE);
  ::ShowWindow(m_hWndSaved, SW_HIDE);
  SetDlgCtrlID(AFX_IDW_PANE_FIRST);
  frame->SetActiveView(this, FALSE);
  frame->RecalcLayout();
  ShowWindow(SW_SHOW);
  SetFocus();
  UpdateBar();
  LayoutPage();
  Invalidate();
  return TRUE;
}

// The view measures and maps as on paper: the recording's attribute
// context is the printer's, and the page is the printer's page.
HENHMETAFILE CPreviewView::RenderPage(UINT nPage) {
  const UINT saved = m_pInfo->m_nCurPage;
  m_pInfo->m_nCurPage = nPage;
  m_pInfo->m_bContinuePrinting = TRUE;
  const CRect frame(0, 0, m_dcPrinter.GetDeviceCaps(HORZSIZE) * 100, m_dcPrinter.GetDeviceCaps(VERTSIZE) * 100);
  CMetaFileDC dc;
  if (!dc.CreateEnhanced(&m_dcPrinter, nullptr, &frame, nullptr)) {
    m_pInfo->m_nCurPage = saved;
    return nullptr;
  }
  dc.SetAttribDC(m_dcPrinter.m_hDC);
  dc.m_bPrinting = TRUE;
  m_pView->OnPrepareDC(&dc, m_pInfo);
  const bool exists = m_pInfo->m_bContinuePrinting != FALSE;
  if (exists) {
    m_pInfo->m_rectDraw.SetRect(0, 0, m_dcPrinter.GetDeviceCaps(HORZRES), m_dcPrinter.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&m_pInfo->m_rectDraw);
    m_pView->OnPrint(&dc, m_pInfo);
  }
  HENHMETAFILE page = dc.CloseEnhanced();
  if (!exists && page) {
    ::DeleteEnhMetaFile(page);
    page = nullptr;
  }
  if (!page)
    m_pInfo->m_nCurPage = saved;
  return page;
}

BOOL CPreviewView::GoToPage(UINT nPage) {
  if (nPage < std::max(1u, m_pInfo->GetMinPage()) || nPage > m_pInfo->GetMaxPage())
    return FALSE;
  HENHMETAFILE page = RenderPage(nPage);
  if (!page)
    return FALSE;
  if (m_hPage)
    ::DeleteEnhMetaFile(m_hPage);
  m_hPage = page;
  m_nCurrentPage = nPage;
  UpdateBar();
  Invalidate();
  return TRUE;
}

void CPreviewView::UpdateBar() {
  CString text;
  text.Format(AfxLoadFrameworkString(AFX_IDS_PREVIEW_PAGE), m_nCurrentPage);
  m_pageNumber.SetWindowText(text);
  // A job of unknown length offers the next page until the view ends it.
  m_buttons[1].EnableWindow(m_nCurrentPage < m_pInfo->GetMaxPage());
  m_buttons[2].EnableWindow(m_nCurrentPage > std::max(1u, m_pInfo->GetMinPage()));
}

// The paper's shape from the printer's page in millimetres.
void CPreviewView::LayoutPage() {
  CRect client;
  GetClientRect(&client);
  CRect area(client.left + kPreviewMargin, client.top + kPreviewBarHeight + kPreviewMargin,
             client.right - kPreviewMargin, client.bottom - kPreviewMargin);
  const int paperW = std::max(1, m_dcPrinter.GetDeviceCaps(HORZSIZE));
  const int paperH = std::max(1, m_dcPrinter.GetDeviceCaps(VERTSIZE));
  if (area.Width() <= 0 || area.Height() <= 0) {
    m_rectPage.SetRectEmpty();
    return;
  }
  int width = area.Width();
  int height = ::MulDiv(width, paperH, paperW);
  if (height > area.Height()) {
    height = area.Height();
    width = ::MulDiv(height, paperW, paperH);
  }
  const int left = area.left + (area.Width() - width) / 2;
  const int top = area.top + (area.Height() - height) / 2;
  m_rectPage.SetRect(left, top, left + width, top + height);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

// Pictures of the window (the bar's controls draw themselves).
LRESULT CPreviewView::OnPrintClient(WPARAM wParam, LPARAM) {
  OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
  return 0;
}

void CPreviewView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(CRect(client.left, client.top, client.right, kPreviewBarHeight), ::GetSysColor(COLOR_BTNFACE));
  CRect below(client.left, kPreviewBarHeight, client.right, client.bottom);
  pDC->FillSolidRect(&below, kPreviewGrey);
  if (m_rectPage.IsRectEmpty())
    return;
  CRect shadow(m_rectPage);
  shadow.OffsetRect(3, 3);
  pDC->FillSolidRect(&shadow, RGB(64, 64, 64));
  pDC->FillSolidRect(&m_rectPage, RGB(255, 255, 255));
  if (m_hPage) {
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&m_rectPage);
    ::PlayEnhMetaFile(pDC->m_hDC, m_hPage, &m_rectPage);
    pDC->RestoreDC(saved);
  }
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (m_pInfo) {
    LayoutPage();
    Invalidate();
  }
}

void CPreviewView::OnNextPage() { GoToPage(m_nCurrentPage + 1); }

void CPreviewView::OnPrevPage() {
  if (m_nCurrentPage > 1)
    GoToPage(m_nCurrentPage - 1);
}

void CPreviewView::EndPreview(bool bShowView) {
  if (m_bEnded)
    return;
  m_bEnded = true;
  CFrameWnd* frame = GetParentFrame();
  const bool viewAlive = m_pView && ::IsWindow(m_pView->m_hWnd);
  if (viewAlive)
    m_pView->OnEndPrinting(&m_dcPrinter, m_pInfo);
  m_dcPrinter.Detach();
  delete m_pInfo;  // gives the printer context back
  m_pInfo = nullptr;
  if (!bShowView)
    return;
  if (m_hWndSaved && ::IsWindow(m_hWndSaved)) {
    SetDlgCtrlID(AFX_IDW_PANE_SAVE + 1);
    if (::GetDlgCtrlID(m_hWndSaved) == AFX_IDW_PANE_SAVE)
      ::SetWindowLongPtrW(m_hWndSaved, GWLP_ID, AFX_IDW_PANE_FIRST);
    ::ShowWindow(m_hWndSaved, SW_SHOW);
  }
  if (frame && frame->m_hWnd && viewAlive) {
    frame->SetActiveView(m_pView, FALSE);
    frame->RecalcLayout();
    m_pView->SetFocus();
  }
}

void CPreviewView::OnPreviewClose() {
  EndPreview(true);
  DestroyWindow();  // the object goes with its window
}

void CPreviewView::OnPreviewPrint() {
  CView* view = m_pView;
  OnPreviewClose();
  if (view && ::IsWindow(view->m_hWnd))
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
}

// A frame closed during the preview ends the job too; the view goes with
// the frame.
void CPreviewView::OnDestroy() {
  EndPreview(false);
  CView::OnDestroy();
}

// ---------------------------------------------------------------------------
// The view's preview command and the frame's question

// Like printing, a preview needs a printer (or a print source): without
// one nothing opens.
void CView::OnFilePrintPreview() {
  if (CFrameWnd* frame = GetParentFrame(); !frame || frame->IsPrintPreview())
    return;
  auto* info = new CPrintInfo;
  info->m_bPreview = TRUE;
  if (!OnPreparePrinting(info) || !info->m_pPD->GetPrinterDC()) {
    delete info;
    return;
  }
  auto* preview = new CPreviewView;
  preview->Start(this, info);
}

BOOL CFrameWnd::IsPrintPreview() const {
  if (!m_hWnd)
    return FALSE;
  CWnd* pane = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
  return dynamic_cast<CPreviewView*>(pane) != nullptr;
}
