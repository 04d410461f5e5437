#include "scope/CursorVerwalterDialog.h"

#include "scope/CnScope.h"
#include "scope/CursorVerwalter.h"
#include "scope/ScopeModule.h"

IMPLEMENT_DYNAMIC(CnCursorVerwalterDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CnCursorVerwalterDialog, CDialog3d)
END_MESSAGE_MAP()

CnCursorVerwalterDialog::CnCursorVerwalterDialog(CnScope* scope, CnCursorVerwalter* cursors, CWnd* parent)
    : CDialog3d(ScopeDLL, 194, parent), m_cursors(cursors), m_scope(scope) {}

CnCursorVerwalterDialog::~CnCursorVerwalterDialog() { FensterZerstoeren(); }

void CnCursorVerwalterDialog::Show() {}
void CnCursorVerwalterDialog::ReadCursorData() {
  m_cursor1 = m_cursors->CursorAn(0) ? 1 : 0;
  m_cursor2 = m_cursors->CursorAn(1) ? 1 : 0;
  m_x1 = m_cursors->CursorX(0);
  m_x2 = m_cursors->CursorX(1);
}
void CnCursorVerwalterDialog::RefreshLists() {}
void CnCursorVerwalterDialog::FillList(CXListCtrl&, const unsigned*, const float*, bool) {}
void CnCursorVerwalterDialog::ApplyCursorData() {}
void CnCursorVerwalterDialog::FensterZerstoeren() {
  if (GetSafeHwnd())
    DestroyWindow();
  m_offen = false;
}
COLORREF CnCursorVerwalterDialog::TextFarbe(COLORREF h) {
  const int r = GetRValue(h), g = GetGValue(h), b = GetBValue(h);
  return 587 * g + 299 * r + 114 * b > 130000 || r > 230 || g > 210 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}
void CnCursorVerwalterDialog::DoDataExchange(CDataExchange* pDX) { CDialog3d::DoDataExchange(pDX); }
BOOL CnCursorVerwalterDialog::PreTranslateMessage(MSG* pMsg) { return CDialog3d::PreTranslateMessage(pMsg); }
BOOL CnCursorVerwalterDialog::OnInitDialog() { return CDialog3d::OnInitDialog(); }
void CnCursorVerwalterDialog::OnOK() {}
void CnCursorVerwalterDialog::OnCancel() {}
void CnCursorVerwalterDialog::OnCursorKlick() {}
void CnCursorVerwalterDialog::OnPositionVerlassen() {}
void CnCursorVerwalterDialog::OnFarbenAktualisieren() {}
void CnCursorVerwalterDialog::OnSize(UINT, int, int) {}
void CnCursorVerwalterDialog::Freigeben() {}
void CnCursorVerwalterDialog::SpaltenAnpassen(CXListCtrl&) {}
