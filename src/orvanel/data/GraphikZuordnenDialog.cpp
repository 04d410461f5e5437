#include "orvanel/data/GraphikZuordnenDialog.h"

#include "orvanel/OrvanelModule.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGraphikZuordnenDialog, CDialog3d)

CGraphikZuordnenDialog::CGraphikZuordnenDialog(CDatenBox* box, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_GRAPHIK_ZUORDNEN, parent), m_pBox(box) {}

CGraphikZuordnenDialog::~CGraphikZuordnenDialog() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGraphikZuordnenDialog::AufDenSchirm() {
  m_aufDemSchirm = true;
  if (GetSafeHwnd()) {
    BringWindowToTop();
    return;
  }
  DisplayDialog();
}

void CGraphikZuordnenDialog::AufDenSchirm(CResourceSea* sea, CDatenBox* box, bool bringToTop) {
  m_pSee = sea;
  m_pBox = box;
  m_aufDemSchirm = true;
  if (GetSafeHwnd()) {
    if (bringToTop)
      BringWindowToTop();
    return;
  }
  DisplayDialog();
}

void CGraphikZuordnenDialog::FensterSchliessen() {
  m_aufDemSchirm = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGraphikZuordnenDialog::UnsichtbarMachen(bool hide) {
  if (GetSafeHwnd())
    ShowWindow(hide || !m_aufDemSchirm ? SW_HIDE : SW_SHOW);
}

// OK and Cancel of a modeless dialog end its window.
void CGraphikZuordnenDialog::OnOK() {
  CDatenBox* box = m_pBox;
  FensterSchliessen();
  if (m_rueckruf)
    m_rueckruf(1, box, m_rueckrufDaten);
}
void CGraphikZuordnenDialog::OnCancel() { FensterSchliessen(); }
