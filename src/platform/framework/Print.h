// Printing: the print information a view's print job carries from step to
// step (CPrintInfo), the print dialog, and the source of printer settings,
// printer device contexts and job calls every job goes through: the
// system's printers, or a replacement (tests print into memory).
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "framework/CString.h"
#include "framework/CommonDialogs.h"
#include "framework/Geometry.h"

// The print commands views map to CView::OnFilePrint (ID_FILE_PRINT with the
// print dialog, ID_FILE_PRINT_DIRECT without) and OnFilePrintPreview.
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109

// Where print jobs get their printer: the default printer's settings, a
// device context for settings, and the job calls on that context (the
// answers are those of the system's StartDoc ... AbortDoc: above 0 for
// success).
class FRAMEWORK_API CPrintDeviceSource {
public:
  virtual ~CPrintDeviceSource();

  // The default printer's DEVMODEW and DEVNAMES in movable global memory
  // the caller frees; FALSE when there is no default printer.
  virtual BOOL GetDefaults(HGLOBAL* phDevMode, HGLOBAL* phDevNames) = 0;
  // A device context of the printer the names describe, with the settings
  // (null: the printer's own); null when it cannot be made.
  virtual HDC CreatePrinterDC(const DEVNAMES* pNames, const DEVMODEW* pMode) = 0;
  // Takes back a context CreatePrinterDC made.
  virtual void DeletePrinterDC(HDC hDC) = 0;

  virtual int StartDoc(HDC hDC, const DOCINFOW* pDocInfo) = 0;
  virtual int StartPage(HDC hDC) = 0;
  virtual int EndPage(HDC hDC) = 0;
  virtual int EndDoc(HDC hDC) = 0;
  virtual int AbortDoc(HDC hDC) = 0;
};

// The source print jobs use now: the system's printers unless replaced.
FRAMEWORK_API CPrintDeviceSource* AfxGetPrintDeviceSource();
// Replaces the source (null: the system's again) and returns the one
// before; the caller keeps the object alive while it is set.
FRAMEWORK_API CPrintDeviceSource* AfxSetPrintDeviceSource(CPrintDeviceSource* pSource);

// The system's print dialog. Its printer context comes from the print
// source (CreatePrinterDC) and goes back to it with the dialog, whether the
// dialog itself was shown or not.
class FRAMEWORK_API CPrintDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CPrintDialog)
public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                        PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  // Gives back the printer context and frees settings that are not the
  // application's.
  ~CPrintDialog() override;

  PRINTDLGW m_pd{};

  // IDOK or IDCANCEL. With PD_RETURNDC the printer context is made on OK.
  INT_PTR DoModal() override;
  // The default printer's settings into m_pd; FALSE when there is none.
  BOOL GetDefaults();
  // A printer context for m_pd's settings (the one before is given back);
  // null when none can be made.
  HDC CreatePrinterDC();
  HDC GetPrinterDC() const { return m_pd.hDC; }
  void ReleasePrinterDC();

  CString GetDeviceName() const;
  CString GetDriverName() const;
  CString GetPortName() const;
  // The settings, locked; the caller unlocks m_pd.hDevMode. Null without any.
  DEVMODEW* GetDevMode() const;
  int GetFromPage() const;
  int GetToPage() const;
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }

private:
  CPrintDeviceSource* m_pDCSource = nullptr;  // the maker of m_pd.hDC, null for the system's dialog
};

// Shows the print dialog on the application object's printer settings and
// leaves the settings the dialog chose in their place (CWinApp::SelectPrinter);
// without an application object, on the dialog's own. IDOK or IDCANCEL.
FRAMEWORK_API INT_PTR AfxDoPrintDialog(CPrintDialog* pPD);

// What a print job of a view carries from step to step. Pages are numbered
// from 1; a view that does not know its page count keeps the maximum 0xFFFF
// and prints one page.
struct FRAMEWORK_API CPrintInfo {
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;         // owned: the settings and the printer context
  BOOL m_bDirect = FALSE;      // no print dialog
  BOOL m_bPreview = FALSE;     // a preview, not the printer
  BOOL m_bContinuePrinting = TRUE;  // OnPrepareDC clears it after the last page
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc;
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;  // the page in logical units, set before each OnPrint

  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The pages the user chose, else all of them.
  UINT GetFromPage() const;
  UINT GetToPage() const;
};
