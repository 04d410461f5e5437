#include "gervanti/ShowUserInfo.h"

#include "gervanti/GervantiModule.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CShowUserInfo, CDialog3d)

CShowUserInfo::CShowUserInfo(CWnd* parent) : CDialog3d(GervantiDLL, IDD_GERVANTI_BILDINFO, parent) {
  MakeResizingDialog();
}

CShowUserInfo::~CShowUserInfo() {
  if (m_hWnd)
    DestroyWindow();
  BildFreigeben();
}

void CShowUserInfo::AufDenSchirm(const CString& pfad) {
  m_pfad = pfad;
  if (m_offen && IsOpen()) {
    BringWindowToTop();
    return;
  }
  m_offen = DisplayDialog() != 0;
}

void CShowUserInfo::FensterSchliessen() {
  m_offen = false;
  if (m_hWnd)
    DestroyWindow();
  BildFreigeben();
}

void CShowUserInfo::OnOK() { FensterSchliessen(); }

void CShowUserInfo::OnCancel() { FensterSchliessen(); }

void CShowUserInfo::BildFreigeben() {
  if (m_bild)
    ::DeleteObject(m_bild);
  m_bild = nullptr;
}

// The picture at its natural size; a path that is no bitmap leaves the
// control empty.
BOOL CShowUserInfo::OnInitDialog() {
  BildFreigeben();
  m_bild = static_cast<HBITMAP>(::LoadImageW(nullptr, m_pfad.GetString(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (CWnd* bild = GetDlgItem(IDC_BILDINFO_BILD)) {
    bild->ModifyStyle(SS_TYPEMASK, SS_BITMAP);
    bild->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bild));
  }
  // The template has a fixed frame; the dialog is sized by its user.
  ModifyStyle(0, WS_THICKFRAME, SWP_FRAMECHANGED);
  CDialog3d::OnInitDialog();
  return TRUE;
}
