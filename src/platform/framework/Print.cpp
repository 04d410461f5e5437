#include "framework/Print.h"

#include <algorithm>
#include <atomic>

#include "framework/Dc.h"
#include "framework/FrameworkInternal.h"
#include "framework/Frame.h"
#include "framework/MessageBox.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "resource.h"

namespace {

// The system's printers, through the spooler's own calls.
class CSystemPrintDeviceSource : public CPrintDeviceSource {
public:
  BOOL GetDefaults(HGLOBAL* phDevMode, HGLOBAL* phDevNames) override {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgW(&pd)) {
      *phDevMode = *phDevNames = nullptr;
      return FALSE;
    }
    *phDevMode = pd.hDevMode;
    *phDevNames = pd.hDevNames;
    return TRUE;
  }
  HDC CreatePrinterDC(const DEVNAMES* pNames, const DEVMODEW* pMode) override {
    if (!pNames)
      return nullptr;
    const auto* base = reinterpret_cast<const wchar_t*>(pNames);
    return ::CreateDCW(base + pNames->wDriverOffset, base + pNames->wDeviceOffset, nullptr, pMode);
  }
  void DeletePrinterDC(HDC hDC) override { ::DeleteDC(hDC); }
  int StartDoc(HDC hDC, const DOCINFOW* pDocInfo) override { return ::StartDocW(hDC, pDocInfo); }
  int StartPage(HDC hDC) override { return ::StartPage(hDC); }
  int EndPage(HDC hDC) override { return ::EndPage(hDC); }
  int EndDoc(HDC hDC) override { return ::EndDoc(hDC); }
  int AbortDoc(HDC hDC) override { return ::AbortDoc(hDC); }
};

CSystemPrintDeviceSource g_systemPrintSource;
std::atomic<CPrintDeviceSource*> g_printSource{nullptr};

CString DevNamesText(HGLOBAL hDevNames, WORD DEVNAMES::*offset) {
  if (!hDevNames)
    return CString();
  const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
  if (!names)
    return CString();
  CString text(reinterpret_cast<const wchar_t*>(names) + names->*offset);
  ::GlobalUnlock(hDevNames);
  return text;
}

}  // namespace

CPrintDeviceSource::~CPrintDeviceSource() = default;

CPrintDeviceSource* AfxGetPrintDeviceSource() {
  CPrintDeviceSource* source = g_printSource.load();
  return source ? source : &g_systemPrintSource;
}

CPrintDeviceSource* AfxSetPrintDeviceSource(CPrintDeviceSource* pSource) {
  CPrintDeviceSource* previous = g_printSource.exchange(pSource);
  return previous ? previous : &g_systemPrintSource;
}

// ---------------------------------------------------------------------------
// Plain text on pages

namespace {

const UINT kPrintTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;

}  // namespace

UINT AfxPrintTextLines(CDC* pDC, const CString& text, RECT& rectLayout, UINT nIndexStart,
                       UINT nIndexStop, BOOL bOutput) {
  const UINT length = static_cast<UINT>(text.GetLength());
  const UINT stop = std::min(nIndexStop, length);
  TEXTMETRICW metrics{};
  pDC->GetTextMetrics(&metrics);
  const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  const auto at = [&](UINT i) { return text[static_cast<int>(i)]; };

  int y = rectLayout.top;
  UINT index = nIndexStart;
  bool first = true;
  while (index < stop) {
    UINT end = index;
    while (end < stop && at(end) != L'\r' && at(end) != L'\n')
      ++end;
    UINT next = end;
    if (next < length && at(next) == L'\r')
      ++next;
    if (next < length && at(next) == L'\n')
      ++next;
    int height = lineHeight;
    if (end > index) {
      CRect measure(rectLayout.left, 0, rectLayout.right, 0);
      pDC->DrawText(text.GetString() + index, static_cast<int>(end - index), &measure,
                    kPrintTextFormat | DT_CALCRECT);
      height = std::max(measure.Height(), lineHeight);
    }
    if (!first && y + height > rectLayout.bottom)
      break;
    if (bOutput && end > index) {
      CRect out(rectLayout.left, y, rectLayout.right, std::min<int>(y + height, rectLayout.bottom));
      pDC->DrawText(text.GetString() + index, static_cast<int>(end - index), &out, kPrintTextFormat);
    }
    y += height;
    index = next;
    first = false;
  }
  rectLayout.bottom = std::min<LONG>(y, rectLayout.bottom);
  return index;
}

// ---------------------------------------------------------------------------
// CPrintDialog

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
  m_pd.lStructSize = sizeof m_pd;
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
  m_pd.nFromPage = 1;
  m_pd.nToPage = 0xFFFF;
  m_pd.nMinPage = 1;
  m_pd.nMaxPage = 0xFFFF;
}

// The application's settings are shared with it; any other settings were
// fetched for this dialog alone.
CPrintDialog::~CPrintDialog() {
  ReleasePrinterDC();
  CWinApp* app = AfxGetApp();
  if (m_pd.hDevMode && !(app && app->m_hDevMode == m_pd.hDevMode))
    ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames && !(app && app->m_hDevNames == m_pd.hDevNames))
    ::GlobalFree(m_pd.hDevNames);
}

// The system's dialog never makes the context itself, so that every
// printer context comes from the print source.
INT_PTR CPrintDialog::DoModal() {
  const bool wantDC = (m_pd.Flags & PD_RETURNDC) != 0;
  ReleasePrinterDC();
  PRINTDLGW pd = m_pd;
  pd.Flags &= ~static_cast<DWORD>(PD_RETURNDC | PD_RETURNIC | PD_RETURNDEFAULT);
  if (!pd.hwndOwner)
    pd.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
  const BOOL ok = ::PrintDlgW(&pd);
  // The dialog may have replaced the settings' memory, also when cancelled.
  m_pd.hDevMode = pd.hDevMode;
  m_pd.hDevNames = pd.hDevNames;
  if (!ok)
    return IDCANCEL;
  const DWORD kept = m_pd.Flags & (PD_RETURNDC | PD_RETURNIC);
  m_pd.Flags = (pd.Flags & ~static_cast<DWORD>(PD_RETURNDC | PD_RETURNIC)) | kept;
  m_pd.nFromPage = pd.nFromPage;
  m_pd.nToPage = pd.nToPage;
  m_pd.nCopies = pd.nCopies;
  if (wantDC && !CreatePrinterDC())
    return IDCANCEL;
  return IDOK;
}

BOOL CPrintDialog::GetDefaults() {
  HGLOBAL mode = nullptr;
  HGLOBAL names = nullptr;
  if (!AfxGetPrintDeviceSource()->GetDefaults(&mode, &names))
    return FALSE;
  CWinApp* app = AfxGetApp();
  if (m_pd.hDevMode && !(app && app->m_hDevMode == m_pd.hDevMode))
    ::GlobalFree(m_pd.hDevMode);
  if (m_pd.hDevNames && !(app && app->m_hDevNames == m_pd.hDevNames))
    ::GlobalFree(m_pd.hDevNames);
  m_pd.hDevMode = mode;
  m_pd.hDevNames = names;
  return TRUE;
}

HDC CPrintDialog::CreatePrinterDC() {
  ReleasePrinterDC();
  if (!m_pd.hDevNames)
    return nullptr;
  const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
  const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEW*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
  CPrintDeviceSource* source = AfxGetPrintDeviceSource();
  HDC hDC = names ? source->CreatePrinterDC(names, mode) : nullptr;
  if (mode)
    ::GlobalUnlock(m_pd.hDevMode);
  if (names)
    ::GlobalUnlock(m_pd.hDevNames);
  m_pd.hDC = hDC;
  m_pDCSource = hDC ? source : nullptr;
  return hDC;
}

// A context the caller put into m_pd itself is the system's.
void CPrintDialog::ReleasePrinterDC() {
  if (!m_pd.hDC)
    return;
  if (m_pDCSource)
    m_pDCSource->DeletePrinterDC(m_pd.hDC);
  else
    ::DeleteDC(m_pd.hDC);
  m_pd.hDC = nullptr;
  m_pDCSource = nullptr;
}

CString CPrintDialog::GetDeviceName() const { return DevNamesText(m_pd.hDevNames, &DEVNAMES::wDeviceOffset); }
CString CPrintDialog::GetDriverName() const { return DevNamesText(m_pd.hDevNames, &DEVNAMES::wDriverOffset); }
CString CPrintDialog::GetPortName() const { return DevNamesText(m_pd.hDevNames, &DEVNAMES::wOutputOffset); }

DEVMODEW* CPrintDialog::GetDevMode() const {
  return m_pd.hDevMode ? static_cast<DEVMODEW*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

// ---------------------------------------------------------------------------
// CPrintInfo

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() { delete m_pPD; }

UINT CPrintInfo::GetFromPage() const {
  return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage();
}

UINT CPrintInfo::GetToPage() const {
  return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage();
}

// ---------------------------------------------------------------------------
// The application's printer settings

// Taken from the print source the first time they are asked for (again
// while there is no default printer); kept, with what callers and print
// dialogs changed in them, for the application's life.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg) {
  if (!m_hDevNames) {
    HGLOBAL mode = nullptr;
    HGLOBAL names = nullptr;
    if (!AfxGetPrintDeviceSource()->GetDefaults(&mode, &names))
      return FALSE;
    SelectPrinter(names, mode, TRUE);
  }
  if (pPrintDlg) {
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
  }
  return TRUE;
}

void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld) {
  if (bFreeOld) {
    if (m_hDevNames && m_hDevNames != hDevNames)
      ::GlobalFree(m_hDevNames);
    if (m_hDevMode && m_hDevMode != hDevMode)
      ::GlobalFree(m_hDevMode);
  }
  m_hDevNames = hDevNames;
  m_hDevMode = hDevMode;
}

// The dialog starts from the application's settings and leaves its own
// in their place (it may move them to new memory, even when cancelled).
INT_PTR AfxDoPrintDialog(CPrintDialog* pPD) {
  CWinApp* app = AfxGetApp();
  if (!app)
    return pPD->DoModal();
  app->GetPrinterDeviceDefaults(&pPD->m_pd);
  const INT_PTR answer = pPD->DoModal();
  if (pPD->m_pd.hDevNames != app->m_hDevNames || pPD->m_pd.hDevMode != app->m_hDevMode)
    app->SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode, TRUE);
  return answer;
}

void CWinApp::FreePrinterSettings() {
  if (m_hDevMode)
    ::GlobalFree(m_hDevMode);
  if (m_hDevNames)
    ::GlobalFree(m_hDevNames);
  m_hDevMode = m_hDevNames = nullptr;
}

// ---------------------------------------------------------------------------
// The print job of a view

// The base prepares the job itself: a view that does not override it prints.
BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// Direct jobs and previews use the application's printer settings without
// asking; the others show the print dialog. Either way the job needs a
// printer context, else nothing prints.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CPrintDialog* pd = pInfo->m_pPD;
  CWinApp* app = AfxGetApp();
  if (pInfo->m_bDirect || pInfo->m_bPreview) {
    const BOOL haveSettings = app ? app->GetPrinterDeviceDefaults(&pd->m_pd) : pd->GetDefaults();
    if (!haveSettings)
      return FALSE;
  } else {
    pd->m_pd.hwndOwner = AfxGetSafeOwner(this);
    const INT_PTR answer = AfxDoPrintDialog(pd);
    if (answer != IDOK)
      return FALSE;
  }
  if (!pd->m_pd.hDC && !pd->CreatePrinterDC())
    return FALSE;
  return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// A view that does not know its page count prints a single page.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  if (pInfo)
    pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

// One job over the pages: OnBeginPrinting, then for each page OnPrepareDC
// (which may end the job) and OnPrint between the page's start and end,
// and OnEndPrinting. A job the printer refuses is cancelled and reported.
void CView::OnFilePrint() {
  CPrintInfo info;
  const MSG* current = GetCurrentMessage();
  if (current && current->message == WM_COMMAND && LOWORD(current->wParam) == ID_FILE_PRINT_DIRECT)
    info.m_bDirect = TRUE;
  if (!OnPreparePrinting(&info))
    return;
  HDC hDC = info.m_pPD->GetPrinterDC();
  if (!hDC)
    return;
  CPrintDeviceSource* source = AfxGetPrintDeviceSource();

  CDC dc;
  dc.Attach(hDC);
  dc.m_bPrinting = TRUE;
  CString title;
  if (CFrameWnd* frame = GetParentFrame())
    title = frame->GetTitle();
  if (title.IsEmpty())
    GetWindowText(title);
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title.IsEmpty() ? L"Lumetra" : title.GetString();

  OnBeginPrinting(&dc, &info);
  bool failed = source->StartDoc(hDC, &doc) <= 0;
  const bool started = !failed;
  if (started) {
    const UINT last = info.GetToPage();
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last; ++info.m_nCurPage) {
      OnPrepareDC(&dc, &info);
      if (!info.m_bContinuePrinting)
        break;
      if (source->StartPage(hDC) <= 0) {
        failed = true;
        break;
      }
      info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
      dc.DPtoLP(&info.m_rectDraw);
      OnPrint(&dc, &info);
      if (source->EndPage(hDC) <= 0) {
        failed = true;
        break;
      }
    }
  }
  if (started) {
    if (failed)
      source->AbortDoc(hDC);
    else if (source->EndDoc(hDC) <= 0)
      failed = true;
  }
  OnEndPrinting(&dc, &info);
  dc.Detach();  // the print information gives the context back
  if (failed)
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_PRINT), MB_OK | MB_ICONEXCLAMATION);
}
