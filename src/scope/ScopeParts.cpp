#include "scope/ScopeParts.h"

#include "scope/CnScope.h"

IMPLEMENT_DYNAMIC(CnScopeTeilWnd, CWnd)
IMPLEMENT_DYNAMIC(CnScaleArea, CnScopeTeilWnd)
IMPLEMENT_DYNAMIC(CnScaleButtonArea, CnScopeTeilWnd)
IMPLEMENT_DYNAMIC(CnLegende, CnScopeTeilWnd)

CnScopeTeilWnd::~CnScopeTeilWnd() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CnScopeTeilWnd::Erzeugen(CWnd* parent, const CRect& rect, UINT id) {
  LPCWSTR klasse = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return Create(klasse, L"", WS_CHILD | WS_CLIPSIBLINGS, rect, parent, id);
}

void CnScopeTeilWnd::Bewegen(const CRect& rect) {
  if (GetSafeHwnd())
    MoveWindow(&rect, TRUE);
}

void CnScopeTeilWnd::Zeigen(bool an) {
  if (GetSafeHwnd())
    ShowWindow(an ? SW_SHOW : SW_HIDE);
}

CnCursorVerwalter::CnCursorVerwalter(CnScope* scope) : m_scope(scope) {
  CnScope::CursorData_t* daten = scope->GetCursorData();
  daten->anzahlCursor = 2;
  daten->anzahlKurvenIds = 120;
}
