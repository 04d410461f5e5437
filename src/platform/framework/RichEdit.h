// The rich-edit control of msftedit.dll bound to an object, and a view over
// it that prints its text page by page onto paper of a given size with
// margins (EM_FORMATRANGE). Formatted text goes in by StreamIn: the control
// of Wine takes no RTF through WM_SETTEXT.
#pragma once

#include <windows.h>
#include <richedit.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/View.h"
#include "framework/Wnd.h"

// Loads msftedit.dll once (its classes stay registered for the process);
// FALSE when the library is missing.
FRAMEWORK_API BOOL AfxInitRichEdit5();

class FRAMEWORK_API CRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRichEditCtrl)
public:
  CRichEditCtrl() = default;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  // SF_TEXT or SF_RTF (with SFF_SELECTION to replace the selection only);
  // the callback of the stream gives the bytes. The number of characters read.
  long StreamIn(int nFormat, EDITSTREAM& es);
  long StreamOut(int nFormat, EDITSTREAM& es);
  // Formats (and with bDisplay draws) the range into the structure's
  // context; the index of the first character that did not fit. A null
  // structure frees what the control keeps of the last call.
  long FormatRange(FORMATRANGE* pfr, BOOL bDisplay = TRUE);
  BOOL DisplayBand(LPRECT pDisplayRect);
  // Lines wrap for the device and line width in twips (null device: the
  // window; width 1 with a null device: no wrapping).
  BOOL SetTargetDevice(HDC hDC, long lLineWidth);

  long GetTextLength() const;
  long GetTextLengthEx(DWORD dwFlags, UINT nCodePage = 1200) const;
  int GetLineCount() const;
  void SetSel(long nStartChar, long nEndChar);
  void GetSel(long& nStartChar, long& nEndChar) const;
  CString GetSelText() const;
  void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
  void LimitText(long nChars = 0);
  void HideSelection(BOOL bHide, BOOL bPerm);
  void EmptyUndoBuffer();

  // bSysColor: the system's window colour; returns the colour before.
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
  BOOL SetDefaultCharFormat(CHARFORMAT2W& cf);
  DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
  DWORD SetEventMask(DWORD dwEventMask);
  DWORD GetEventMask() const;
  UINT GetOptions() const;
  void SetOptions(WORD wOp, DWORD dwFlags);
};

class FRAMEWORK_API CRichEditView : public CCtrlView {
  DECLARE_DYNCREATE(CRichEditView)
public:
  CRichEditView();
  ~CRichEditView() override;

  enum WordWrapType { WrapNone = 0, WrapToWindow = 1, WrapToTargetDevice = 2 };

  // The view's own window seen as a rich-edit control.
  CRichEditCtrl& GetRichEditCtrl() const;

  // How lines wrap (applied by WrapChanged): not at all, at the window's
  // edge, or as on the page between the margins.
  int m_nWordWrap = WrapToWindow;
  // The margins of printed pages in twips (left, top, right, bottom).
  CRect m_rectMargin;

  // The paper in twips (initially A4 portrait).
  CSize GetPaperSize() const { return m_sizePaper; }
  void SetPaperSize(CSize sizePaper);
  CRect GetMargins() const { return m_rectMargin; }
  void SetMargins(const CRect& rectMargin) { m_rectMargin = rectMargin; }
  // The page, and the part of it between the margins, in twips.
  CRect GetPageRect() const;
  CRect GetPrintRect() const;

  // Applies m_nWordWrap to the control.
  virtual void WrapChanged();

  // Prints the text from nIndexStart (to nIndexStop, -1: the end) onto the
  // page of pDC and returns the index of the first character left over.
  // A control that formats nothing (Wine's has no EM_FORMATRANGE) has its
  // plain text printed in its default font instead.
  long PrintPage(CDC* pDC, long nIndexStart, long nIndexStop);

  void OnInitialUpdate() override;
  // While text is left a further page follows (page 1 always prints).
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

  CSize m_sizePaper;
  std::vector<long> m_aPageStart;  // first character of each page found so far
  HDC m_hTargetIC = nullptr;       // what lines are measured on for WrapToTargetDevice

private:
  long FormatPage(CDC* pDC, long nIndexStart, long nIndexStop, BOOL bOutput);
  long PrintPlainText(CDC* pDC, long nIndexStart, long nIndexStop, BOOL bOutput);
  long TextLength() const;
  CString m_strPlain;  // the control's text while a job prints it plainly
  bool m_bPlainRead = false;
  mutable CRichEditCtrl m_edit;  // shares the view's handle; never bound to it
};
