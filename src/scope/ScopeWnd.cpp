#include "scope/ScopeWnd.h"

#include "scope/CnScope.h"
#include "scope/ScopeMessages.h"

// ---- pane base

IMPLEMENT_DYNAMIC(CnScopeWndBase, CWnd)

CnScopeWndBase::CnScopeWndBase(CnScope* scope, int index) : m_scope(scope), m_index(index) {}

CnScopeWndBase::~CnScopeWndBase() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CnScopeWndBase::Erzeugen(CWnd* panesWindow) {
  LPCWSTR klasse = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
  return Create(klasse, L"", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), panesWindow, 300 + m_index);
}

void CnScopeWndBase::NeueKurvenDaten(CnScopeCurve* /*kurve*/) {}

void CnScopeWndBase::Zeigen(bool an) {
  m_gezeigt = an;
  if (GetSafeHwnd())
    ShowWindow(an ? SW_SHOW : SW_HIDE);
}

void CnScopeWndBase::SpektrogrammModus(bool an) {
  if (m_spektrogrammKurve)
    return;
  m_spektrogramm = an;
}

void CnScopeWndBase::SpektrogrammKurveSetzen(CnScopeCurve* kurve) {
  if (kurve && kurve->m_pDaten && (kurve->m_pDaten->DtIsArray() || kurve->m_pDaten->DtIsGrid())) {
    m_spektrogrammKurve = kurve;
    m_spektrogramm = true;
  } else if (!kurve) {
    m_spektrogrammKurve = nullptr;
  }
}

void CnScopeWndBase::EditierenBeenden(bool uebernehmen) {
  if (m_editKurve >= 0 && m_scope)
    m_scope->PostMessageToParentView(WM_SCOPE_KURVE_BEARBEITET, static_cast<WPARAM>(m_editKurve), uebernehmen ? 1 : 0);
  m_editKurve = -1;
}

void CnScopeWndBase::SkalaUebernehmen(const CnScopeWndBase& quelle) {
  if (!m_spektrogrammKurve)
    m_spektrogramm = quelle.m_spektrogramm;
}

void CnScopeWndBase::TextUntenLinksSetzen(const CString& text, int farbIndex) {
  m_textLinks = text;
  m_farbeLinks = farbIndex;
}

void CnScopeWndBase::TextUntenRechtsSetzen(const CString& text, int farbIndex) {
  m_textRechts = text;
  m_farbeRechts = farbIndex;
}

void CnScopeWndBase::KomplettZeichnen(CDC* dc, const CRect& rect) {
  dc->FillSolidRect(&rect, m_scope ? m_scope->Hintergrundfarbe() : RGB(0, 0, 0));
}

// ---- the concrete pane

IMPLEMENT_DYNAMIC(CnScopeWnd9, CnScopeWndBase)

BEGIN_MESSAGE_MAP(CnScopeWnd9, CnScopeWndBase)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CnScopeWnd9::NeueKurvenDaten(CnScopeCurve* /*kurve*/) {
  // The array and spectrogram updates come with the pane drawing.
  if (GetSafeHwnd())
    InvalidateRect(nullptr, FALSE);
}

void CnScopeWnd9::OnPaint() {
  CRect client;
  GetClientRect(&client);
  if (!m_gezeigt || client.Width() < 3 || client.Height() < 3 || m_breite < 3 || m_hoehe < 3) {
    ValidateRect(nullptr);
    return;
  }
  CPaintDC paint(this);
  CMemDC puffer(paint, this);
  KomplettZeichnen(&puffer.GetDC(), client);
}

BOOL CnScopeWnd9::OnEraseBkgnd(CDC* /*dc*/) { return FALSE; }
