#include "lumetra/ProjektPfadDialog.h"

#include <elsket/FilePaths.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "resource.h"

namespace {

const wchar_t* const kPfadSektion = L"Settings";
const wchar_t* const kPfadProjektMerken = L"RememberProject";
const wchar_t* const kPfadVospelIgnorieren = L"VospelProjectOverride";

void ImExplorerOeffnen(HWND owner, const CString& folder) {
  ::ShellExecuteW(owner, L"open", folder, nullptr, folder, SW_SHOWNORMAL);
}

CProjektPfadDialog::OrdnerOeffner g_oeffner = &ImExplorerOeffnen;

}  // namespace

BEGIN_MESSAGE_MAP(CProjektPfadDialog, CDialogEx)
  ON_BN_CLICKED(IDC_PFAD_IM_EXPLORER, OnOrdnerOeffnen)
END_MESSAGE_MAP()

CProjektPfadDialog::CProjektPfadDialog(CWnd* parent) : CDialogEx(IDD_PROJEKT_PFAD, parent) {}

void CProjektPfadDialog::SetOrdnerOeffner(OrdnerOeffner opener) {
  g_oeffner = opener ? opener : &ImExplorerOeffnen;
}

void CProjektPfadDialog::Vorbereiten() {
  if (const CResourceSea* base = CSeaBase::BaseSea()) {
    CString path = base->Filename();
    if (!FileIO::isAbsolutePath(path))
      path = CSeaBase::DefaultPath() + path;
    int cut = path.ReverseFind(L'\\');
    if (cut < 0)
      cut = path.ReverseFind(L'/');
    m_projektOrdner = cut >= 0 ? path.Left(cut + 1) : CString();
    m_basisDatei = cut >= 0 ? path.Mid(cut + 1) : path;
  }
  CWinApp* app = AfxGetApp();
  m_projektMerken = static_cast<int>(app->GetProfileInt(kPfadSektion, kPfadProjektMerken, m_projektMerken));
  m_vospelIgnorieren = static_cast<int>(app->GetProfileInt(kPfadSektion, kPfadVospelIgnorieren, m_vospelIgnorieren));
}

INT_PTR CProjektPfadDialog::DoModal() {
  Vorbereiten();
  return CDialogEx::DoModal();
}

void CProjektPfadDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PFAD_BASISDATEI, m_basisDatei);
  DDX_Text(pDX, IDC_PFAD_ORDNER, m_projektOrdner);
  DDX_Check(pDX, IDC_PFAD_MERKEN, m_projektMerken);
  DDX_Check(pDX, IDC_PFAD_VOSPEL, m_vospelIgnorieren);
}

void CProjektPfadDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  CWinApp* app = AfxGetApp();
  app->WriteProfileInt(kPfadSektion, kPfadProjektMerken, m_projektMerken);
  app->WriteProfileInt(kPfadSektion, kPfadVospelIgnorieren, m_vospelIgnorieren);
  CDialogEx::OnOK();
}

void CProjektPfadDialog::OnOrdnerOeffnen() {
  CWnd* main = AfxGetMainWnd();
  g_oeffner(main ? main->GetSafeHwnd() : nullptr, m_projektOrdner);
}
