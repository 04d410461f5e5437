// Views that are system controls: a list view over the list control, and
// an edit view over a multi-line edit control that prints its text line by
// line, page by page.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CommonControls.h"
#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/View.h"

class FRAMEWORK_API CListView : public CCtrlView {
  DECLARE_DYNCREATE(CListView)
public:
  CListView();
  ~CListView() override;
  // The view's own window seen as a list control.
  CListCtrl& GetListCtrl() const;

private:
  mutable CListCtrl m_list;  // shares the view's handle; never bound to it
};

class FRAMEWORK_API CEditView : public CCtrlView {
  DECLARE_DYNCREATE(CEditView)
public:
  CEditView();
  ~CEditView() override;
  // The view's own window seen as an edit control.
  CEdit& GetEditCtrl() const;

  // The font of printed pages (the caller keeps it); null: the view's font
  // at the same size on paper.
  void SetPrinterFont(CFont* pFont) { m_pPrinterFont = pFont; }
  CFont* GetPrinterFont() const { return m_pPrinterFont; }

  // Prints (bOutput FALSE: only measures) the lines from the character
  // index on that fit into the rectangle, long lines wrapped at words, and
  // returns the index of the first character left for the next page.
  UINT PrintInsideRect(CDC* pDC, RECT& rectLayout, UINT nIndexStart, UINT nIndexStop,
                       BOOL bOutput = TRUE);

  // Pages follow each other as long as text is left (page 1 always prints).
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // Prints the page's lines into pInfo->m_rectDraw.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  CFont* m_pPrinterFont = nullptr;
  CFont m_fontPrint;               // the view's font scaled for the printer, while printing
  std::vector<UINT> m_aPageStart;  // first character of each page found so far
  CString m_strPrint;              // the text being printed

  DECLARE_MESSAGE_MAP()

private:
  mutable CEdit m_edit;  // shares the view's handle; never bound to it
};
