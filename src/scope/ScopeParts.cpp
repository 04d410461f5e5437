#include "scope/ScopeParts.h"

#include "scope/CnScope.h"

IMPLEMENT_DYNAMIC(CnScopeTeilWnd, CWnd)
IMPLEMENT_DYNAMIC(CnScaleButtonArea, CnScopeTeilWnd)

CnScopeTeilWnd::~CnScopeTeilWnd() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CnScopeTeilWnd::StaticErzeugen(CWnd* parent, const CRect& rect, UINT id, bool sichtbar) {
  return CreateEx(0, L"STATIC", L"", WS_CHILD | WS_CLIPSIBLINGS | (sichtbar ? WS_VISIBLE : 0), rect, parent, id);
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

void CnScopeTeilWnd::TooltipWeitergeben(CToolTipCtrl& tooltip, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tooltip.GetSafeHwnd())
    return;
  MSG msg{GetSafeHwnd(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
  tooltip.RelayEvent(&msg);
}

void CnScopeTeilWnd::Zeigen(bool an) {
  if (GetSafeHwnd())
    ShowWindow(an ? SW_SHOW : SW_HIDE);
}

void CnScaleButtonArea::MerkenAnzeigen() { m_gemerkt = m_scope && m_scope->GemerkteSkalierung().gueltig; }

CnCursorVerwalter::CnCursorVerwalter(CnScope* scope) : m_scope(scope) {
  CnScope::CursorData_t* daten = scope->GetCursorData();
  daten->anzahlCursor = 2;
  daten->anzahlKurvenIds = kKurvenIds;
  daten->aktiveCursor = 0;
  for (int i = 0; i < 5; ++i) {
    daten->werte[i] = m_werte[i];
    daten->zustaende[i] = m_zustaende[i];
  }
}

unsigned CnCursorVerwalter::AktiveCursorZaehlen() {
  m_aktiv = (m_an[0] ? 1u : 0u) + (m_an[1] ? 1u : 0u);
  if (m_scope)
    m_scope->GetCursorData()->aktiveCursor = m_aktiv;
  return m_aktiv;
}

void CnCursorVerwalter::CursorSetzen(unsigned cursor, float x, bool an) {
  if (cursor > 1)
    return;
  m_an[cursor] = an;
  m_x[cursor] = x;
  m_werte[cursor][0] = x;
  m_zustaende[cursor][0] = an ? 2u : 0u;
  AktiveCursorZaehlen();
  CursorAuswerten(-1);
}

void CnCursorVerwalter::HorizontalCursorSetzen(float y, bool an) {
  m_horizontalY = y;
  if (!an)
    m_horizontalPane = -1;
}
