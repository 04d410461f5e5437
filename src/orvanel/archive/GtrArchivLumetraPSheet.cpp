#include "orvanel/archive/GtrArchivLumetraPSheet.h"

#include <fannulo/ResourceSea.h>
#include <sivrane/FensterManager.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArchivLumetraPSheet, ETSLayoutPropertySheet)

BEGIN_MESSAGE_MAP(CGtrArchivLumetraPSheet, ETSLayoutPropertySheet)
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGtrArchivLumetraPSheet::CGtrArchivLumetraPSheet(UINT captionId, CWnd* parent, UINT firstPage)
    : ETSLayoutPropertySheet(captionId, parent, firstPage, L"CGtrArchivLumetraPSheet", true),
      m_pFensterManager(new CFensterManager(L"GtrArchivLumetraPSheet", CFensterManager::FixedSizeWindow)) {
  MusterAnlegen();
}

// The placement is stored under the caption, which is the localised text.
CGtrArchivLumetraPSheet::CGtrArchivLumetraPSheet(const wchar_t* caption, CWnd* parent, UINT firstPage)
    : ETSLayoutPropertySheet(caption, parent, firstPage, L"CGtrArchivLumetraPSheet", true),
      m_pFensterManager(new CFensterManager(caption, CFensterManager::FixedSizeWindow)) {
  MusterAnlegen();
}

CGtrArchivLumetraPSheet::~CGtrArchivLumetraPSheet() {
  delete m_pFensterManager;
  m_musterPinsel.DeleteObject();
  m_musterBitmap.DeleteObject();
}

// An 8 x 8 checkerboard: rows alternate 0x55 and 0xAA (word-aligned rows).
void CGtrArchivLumetraPSheet::MusterAnlegen() {
  static const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  m_musterBitmap.CreateBitmap(8, 8, 1, 1, rows);
  m_musterPinsel.CreatePatternBrush(&m_musterBitmap);
}

BOOL CGtrArchivLumetraPSheet::OnInitDialog() {
  m_offen = true;
  const BOOL result = ETSLayoutPropertySheet::OnInitDialog();
  m_pFensterManager->PreferedPosition(this);
  m_pFensterManager->ReadMyPosition(this);
  if (CWnd* cancel = GetDlgItem(IDCANCEL))
    cancel->SetWindowText(LoadDllString(IDS_SCHLIESSEN));
  return result;
}

// OK runs the active page's OK through the module, and the sheet stays:
// answering TRUE keeps the control from applying and closing. Cancel lets
// the control reset the pages, then the sheet closes.
BOOL CGtrArchivLumetraPSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const BOOL result = ETSLayoutPropertySheet::OnCommand(wParam, lParam);
  if (id == IDOK) {
    if (m_pModul)
      m_pModul->OnDialogOK();
    return TRUE;
  }
  if (id == IDCANCEL) {
    if (m_pModul)
      m_pModul->OnDialogCancel();
    PostMessage(WM_CLOSE);
  }
  return result;
}

void CGtrArchivLumetraPSheet::OnClose() {
  if (m_schliessenVerboten)
    return;
  if (m_pModul)
    m_pModul->OnDialogClose();
  ETSLayoutPropertySheet::OnClose();
}

void CGtrArchivLumetraPSheet::OnDestroy() {
  m_pFensterManager->CalcMyPosition(this);
  m_pFensterManager->SaveMyPosition(false);
  ETSLayoutPropertySheet::OnDestroy();
  if (m_pModul && m_pModul->ApplicationSea())
    m_pModul->ApplicationSea()->LookupSetInt(m_pModul->InstanceName() + L"-BeimStartOffen",
                                             CFensterManager::NowExit() ? 1 : 0);
  m_offen = false;
}

HBRUSH CGtrArchivLumetraPSheet::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  HBRUSH brush = ETSLayoutPropertySheet::OnCtlColor(dc, wnd, ctlColor);
  if (m_pModul && m_pModul->BorrowedProjects() != 0 && ctlColor == CTLCOLOR_DLG) {
    dc->SetTextColor(kLeihFarbe);
    return static_cast<HBRUSH>(m_musterPinsel.GetSafeHandle());
  }
  return brush;
}

BOOL CGtrArchivLumetraPSheet::PreTranslateMessage(MSG* pMsg) {
  if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) && pMsg->wParam >= VK_F2 &&
      pMsg->wParam <= VK_F12)
    return FALSE;
  return ETSLayoutPropertySheet::PreTranslateMessage(pMsg);
}
