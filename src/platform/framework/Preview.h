// CPreviewView: the print preview of a view. It stands in the view's frame
// in place of the view (hidden, not destroyed) for as long as it is shown:
// a bar of Print, Next page, Previous page, Close and the page number above
// the page, which the view prints into a metafile measured by the printer's
// context and which is shown scaled, its aspect kept, on grey. There is no
// zoom and no two-page view. CView::OnFilePrintPreview opens it.
#pragma once

#include <windows.h>

#include "framework/Controls.h"
#include "framework/Dc.h"
#include "framework/View.h"

struct CPrintInfo;

// The preview's commands (its bar's buttons, or sent to the frame).
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
// The id the previewed view (or the window that held the pane id) keeps
// while the preview holds AFX_IDW_PANE_FIRST.
#define AFX_IDW_PANE_SAVE 0xEA21

class FRAMEWORK_API CPreviewView : public CView {
  DECLARE_DYNAMIC(CPreviewView)
public:
  CPreviewView();
  ~CPreviewView() override;

  // Takes the print information (prepared for a preview, with its printer
  // context) over and shows its first page in the view's frame in place of
  // the view. FALSE, the information deleted, when it cannot be shown.
  BOOL Start(CView* pView, CPrintInfo* pInfo);

  UINT GetCurrentPage() const { return m_nCurrentPage; }
  // Where the page is shown, in client units.
  CRect GetPageRect() const { return m_rectPage; }
  CView* GetPreviewedView() const { return m_pView; }

  void OnDraw(CDC* pDC) override;

protected:
  void OnNextPage();
  void OnPrevPage();
  void OnPreviewClose();
  void OnPreviewPrint();
  void OnSize(UINT nType, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnDestroy();
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  // The page as the view prints it, or null when the view ends the job
  // before it.
  HENHMETAFILE RenderPage(UINT nPage);
  // Shows the page when the view has it; FALSE otherwise.
  BOOL GoToPage(UINT nPage);
  void UpdateBar();
  void LayoutPage();
  // Ends the job and gives the printer context back; then, unless the
  // frame is going, shows the view again as the frame's active view.
  void EndPreview(bool bShowView);

  CView* m_pView = nullptr;
  HWND m_hWndSaved = nullptr;  // the window that held the pane id
  CPrintInfo* m_pInfo = nullptr;
  CDC m_dcPrinter;
  HENHMETAFILE m_hPage = nullptr;
  UINT m_nCurrentPage = 1;
  CRect m_rectPage;
  CButton m_buttons[4];
  CStatic m_pageNumber;
  bool m_bEnded = false;
};
