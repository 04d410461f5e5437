/*
 * Keeps a pane's value ranges, factors and offsets in step and paints the pane through a memory
 * DC. TransformationBerechnen reads the scope's ranges, sets the factors and then calls
 * SkalierungUebernehmen for the offsets, which are computed from those factors, so the order
 * matters. New curve data goes to the spectrogram or the running history, discards the curve's
 * cached summary and invalidates the window; the drawing itself waits for OnPaint.
 */
#include "scope/ScopeWnd.h"

#include <sivrane/Farbtabellen.h>

#include <algorithm>
#include <cmath>

#include "scope/CnScope.h"
#include "scope/ScopeMessages.h"
#include "scope/ScopeModule.h"
#include "scope/TouchPaneDlg.h"
#include "resource.h"

namespace {

// Far outside any window, yet safe to convert to int and to add to.
constexpr double kPixelGrenze = 1073741824.0;  // 2^30

// Clamps before the cast, since converting a double outside int's range is undefined: 5e12 becomes
// 1073741824. The cast cuts toward zero, so callers add 0.5 to round.
int PixelAbschneiden(double v) {
  if (!(v > -kPixelGrenze))  // NaN too
    v = -kPixelGrenze;
  if (v > kPixelGrenze)
    v = kPixelGrenze;
  return static_cast<int>(v);
}

}  // namespace

// ---- pane base

IMPLEMENT_DYNAMIC(CnScopeWndBase, CWnd)

CnScopeWndBase::CnScopeWndBase(CnScope* scope, unsigned index)
    : m_index(index), m_scope(scope), m_kurven(scope ? &scope->DieKurvenListe() : nullptr) {}

CnScopeWndBase::~CnScopeWndBase() {
  // The derived part is already destroyed here, so messages sent during DestroyWindow no longer
  // reach its overrides.
  if (GetSafeHwnd())
    DestroyWindow();
  delete[] m_punkte;
}

BOOL CnScopeWndBase::PaneErzeugen(CnScope* scope, CWnd* parent) {
  m_scope = scope;
  m_parent = parent;
  m_kurven = scope ? &scope->DieKurvenListe() : nullptr;
  CRect client(0, 0, 0, 0);
  if (parent && parent->GetSafeHwnd())
    parent->GetClientRect(&client);
  // Created without WS_VISIBLE, so the pane stays hidden until PaneZeigen(true).
  if (!CreateEx(WS_EX_STATICEDGE, L"STATIC", L"ScopePane", WS_CHILD, client, parent, 300))
    return FALSE;
  // Touch input is welcome where the system has it (Wine refuses it).
  ::RegisterTouchWindow(GetSafeHwnd(), 0);
  // Fonts and cursors outlive the window and are reused when the pane is created again; CreateFont
  // must not run on a CFont that still holds a handle.
  if (!m_kleineSchrift.GetSafeHandle())
    m_kleineSchrift.CreateFont(-10, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
  if (!m_grosseSchrift.GetSafeHandle())
    m_grosseSchrift.CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
  m_schrift = &m_kleineSchrift;
  m_zeilenHoehe = 12;
  const UINT zeiger[3] = {IDC_SCOPE_PUNKT_ZIEHEN, IDC_SCOPE_SENKRECHT, IDC_SCOPE_WAAGERECHT};
  for (int i = 0; i < 3; ++i)
    if (!m_zeiger[i])
      m_zeiger[i] = ::LoadCursorW(ScopeDLL.hResource, MAKEINTRESOURCEW(zeiger[i]));
  return TRUE;
}

void CnScopeWndBase::PaneBewegen(const CRect& rect) {
  if (GetSafeHwnd())
    MoveWindow(&rect, TRUE);
  // An empty or unusable rectangle still moves the window but keeps the last plot size and
  // factors. Otherwise the plot is two pixels smaller each way: a width of 302 gives 300.
  if (rect.right > 0 && rect.bottom > 0 && rect.Width() >= 2 && rect.Height() >= 2) {
    m_plotBreite = rect.Width() - 2;
    m_plotHoehe = rect.Height() - 2;
    FaktorenBerechnen();
    m_xOffset = 0.5 - m_xMin * m_xFaktor;
    m_yOffset = 0.5 - m_yMin * m_yFaktor;
    SpektrogrammNeuAufbauen();
  }
}

void CnScopeWndBase::FaktorenBerechnen() {
  // An empty range or plot maps with factor 1 rather than dividing by zero.
  m_xFaktor = m_plotBreite > 0 && m_xMax > m_xMin ? m_plotBreite / (m_xMax - m_xMin) : 1.0;
  m_yFaktor = m_plotHoehe > 0 && m_yMax > m_yMin ? m_plotHoehe / (m_yMax - m_yMin) : 1.0;
  m_xFaktorInv = 1.0 / m_xFaktor;
  m_yFaktorInv = 1.0 / m_yFaktor;
}

void CnScopeWndBase::TransformationBerechnen() {
  if (m_scope) {
    m_xMin = m_scope->m_x.min;
    m_xMax = m_scope->m_x.max;
    m_yMin = m_scope->m_paneY[m_index].min;
    m_yMax = m_scope->m_paneY[m_index].max;
  }
  // Equal bounds count as no range, as in the pane's move.
  m_xFaktor = m_plotBreite > 0 && m_xMax != m_xMin ? m_plotBreite / (m_xMax - m_xMin) : 1.0;
  m_yFaktor = m_plotHoehe > 0 && m_yMax != m_yMin ? m_plotHoehe / (m_yMax - m_yMin) : 1.0;
  m_xFaktorInv = 1.0 / m_xFaktor;
  m_yFaktorInv = 1.0 / m_yFaktor;
  SkalierungUebernehmen();
}

void CnScopeWndBase::SkalierungUebernehmen() {
  if (m_scope) {
    m_xMin = m_scope->m_x.min;
    m_xMax = m_scope->m_x.max;
    m_yMin = m_scope->m_paneY[m_index].min;
    m_yMax = m_scope->m_paneY[m_index].max;
  }
  m_xOffset = 0.5 - m_xMin * m_xFaktor;
  m_yOffset = 0.5 - m_yMin * m_yFaktor;
  // While printing the picture is rendered for the print rectangle.
  if (!m_druckt)
    SpektrogrammNeuAufbauen();
}

// With a range of 0 to 10 on a plot 200 wide the factor is 20, so x = 2.53 gives 50.6 + 0.5 =
// 51.1, pixel 51.
int CnScopeWndBase::Pos2PixelX(float x) const { return PixelAbschneiden((x - m_xMin) * m_xFaktor + 0.5); }

int CnScopeWndBase::Pos2PixelY(float y) const {
  // Pixels count downwards, so the minimum lands on m_plotHoehe and the maximum on 0. Clamping
  // before the subtraction keeps it within int.
  return m_plotHoehe - PixelAbschneiden((y - m_yMin) * m_yFaktor + 0.5);
}

void CnScopeWndBase::PixelZuWert(CPoint punkt, float& x, float& y) const {
  x = static_cast<float>(punkt.x * m_xFaktorInv + m_xMin);
  y = static_cast<float>((m_plotHoehe - punkt.y) * m_yFaktorInv + m_yMin);
}

void CnScopeWndBase::PixelAbstandZuWert(CPoint abstand, float& dx, float& dy) const {
  dx = static_cast<float>(abstand.x / m_xFaktor);
  dy = static_cast<float>(abstand.y / m_yFaktor);
}

void CnScopeWndBase::YSkalierungUebernehmen(const CnScopeWndBase& andere) {
  m_yMin = andere.m_yMin;
  m_yMax = andere.m_yMax;
  m_durchlauf = andere.m_durchlauf;
  m_yFaktor = m_plotHoehe > 0 && m_yMax > m_yMin ? m_plotHoehe / (m_yMax - m_yMin) : 1.0;
  m_yFaktorInv = 1.0 / m_yFaktor;
}

void CnScopeWndBase::PaneZeigen(bool an) {
  m_gezeigt = an;
  if (GetSafeHwnd()) {
    ShowWindow(an ? SW_SHOW : SW_HIDE);
    SichtbarkeitGeaendert(an);
  }
}

// Switching on starts an empty history by resetting the line count; switching off leaves the count
// as it was.
void CnScopeWndBase::DurchlaufSpektrogrammSetzen(bool an) {
  m_durchlauf = an && !m_spektrogramm;
  if (m_durchlauf) {
    SpektrogrammBildVorbereiten();
    m_verlaufZeilen = 0;
  }
}

void CnScopeWndBase::ZustandUebernehmen(const CnScopeWndBase& andere) {
  m_index = andere.m_index;
  m_gezeigt = andere.m_gezeigt;
  m_durchlauf = andere.m_durchlauf;
}

void CnScopeWndBase::TextUntenLinksSetzen(const CString& text, int farbIndex) {
  m_textLinks = text;
  m_farbeLinks = farbIndex;
}

void CnScopeWndBase::TextUntenRechtsSetzen(const CString& text, int farbIndex) {
  m_textRechts = text;
  m_farbeRechts = farbIndex;
}

// ---- the concrete pane

IMPLEMENT_DYNAMIC(CnScopeWnd9, CnScopeWndBase)

BEGIN_MESSAGE_MAP(CnScopeWnd9, CnScopeWndBase)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SCOPE_TOUCH_DIALOG, OnTouchDialog)
END_MESSAGE_MAP()

LRESULT CnScopeWnd9::OnTouchDialog(WPARAM, LPARAM) {
  CnTouchPaneDlg dialog(this);
  dialog.DoModal();
  return 0;
}

void CnScopeWnd9::NeueKurvenDaten(CnScopeCurve* kurve) {
  if (kurve && kurve->m_pDaten) {
    // Arrays and grids become the spectrogram; other data adds a line only while the running
    // spectrogram is on. The cached summary is discarded in either case, because it describes the
    // old samples.
    if (kurve->m_pDaten->DtIsArray() || kurve->m_pDaten->DtIsGrid())
      SpektrogrammKurveSetzen(kurve);
    else if (m_durchlauf)
      DurchlaufZeileAnfuegen(kurve);
    KurvenCacheVerwerfen(kurve->m_id);
  }
  if (GetSafeHwnd())
    InvalidateRect(nullptr, FALSE);
}

const CnKurvenUebersicht* CnScopeWnd9::KurvenUebersicht(const CVisDataVector* vektor) {
  if (!vektor)
    return nullptr;
  // The summary is held under the curve's id, the same key by which NeueKurvenDaten discards it.
  const std::int64_t id = m_kurven ? m_kurven->IdZuDaten(vektor) : -1;
  return m_uebersichten.Holen(id, *vektor);
}

void CnScopeWnd9::OnPaint() {
  // The paint DC acknowledges the request in every case, also when nothing
  // is drawn (the frame of a window too small to draw in included).
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (!m_gezeigt || client.Width() < 3 || client.Height() < 3 || m_plotBreite < 3 || m_plotHoehe < 3)
    return;
  // Must be declared after the paint DC: its destructor copies the buffer to the screen and needs
  // that DC still alive.
  CMemDC puffer(paint, this);
  Zeichnen(&puffer.GetDC(), client);
}

// Erasing before the buffer is copied over the window would make it flicker.
BOOL CnScopeWnd9::OnEraseBkgnd(CDC* /*dc*/) { return FALSE; }
