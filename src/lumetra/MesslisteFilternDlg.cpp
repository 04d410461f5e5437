#include "lumetra/MesslisteFilternDlg.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CMesslisteFilternDlg, CDialog3d)

// The template is the program's own.
CMesslisteFilternDlg::CMesslisteFilternDlg(CWnd* parent)
    : CDialog3d(CDialog3d::NO_DLL, IDD_MESSLISTE_FILTERN, parent) {}

CMesslisteFilternDlg::~CMesslisteFilternDlg() {
  if (::IsWindow(GetSafeHwnd()))
    DestroyWindow();
}

void CMesslisteFilternDlg::Zeigen(CWnd* owner) {
  if (!::IsWindow(GetSafeHwnd()) && !Create(IDD_MESSLISTE_FILTERN, owner))
    return;
  m_gezeigt = true;
  ShowWindow(SW_SHOW);
}

void CMesslisteFilternDlg::Schliessen() {
  if (::IsWindow(GetSafeHwnd()))
    DestroyWindow();
  m_gezeigt = false;
}

void CMesslisteFilternDlg::OnCancel() {
  Schliessen();
}
