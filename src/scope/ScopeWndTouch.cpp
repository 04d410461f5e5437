// Touch gestures on a pane: a double tap autoscales, one finger steps the
// axes, two fingers zoom them, and a tap of three ends in the touch dialog.
#include <cstdlib>
#include <utility>

#include "scope/CnScope.h"
#include "scope/ScopeMessages.h"
#include "scope/ScopeWnd.h"

namespace {

bool SystemLeser(HTOUCHINPUT eingaben, UINT anzahl, TOUCHINPUT* ziel) {
  return ::GetTouchInputInfo(eingaben, anzahl, ziel, sizeof(TOUCHINPUT)) != FALSE;
}

CnScopeWndBase::TouchLeser& Leser() {
  static CnScopeWndBase::TouchLeser leser = SystemLeser;
  return leser;
}

constexpr int kAchseX = 1;
constexpr int kAchseY = 2;

}  // namespace

void CnScopeWndBase::TouchLeserSetzen(TouchLeser leser) { Leser() = leser ? std::move(leser) : SystemLeser; }

CPoint CnScopeWndBase::TouchPunkt(const TOUCHINPUT& eingabe) { return CPoint(eingabe.x / 100, eingabe.y / 100); }

LRESULT CnScopeWndBase::OnTouch(WPARAM wParam, LPARAM lParam) {
  const UINT anzahl = LOWORD(wParam);
  if (anzahl > m_touch.size())
    m_touch.resize(anzahl);
  const auto eingaben = reinterpret_cast<HTOUCHINPUT>(lParam);
  if (anzahl == 0 || !m_scope || !Leser()(eingaben, anzahl, m_touch.data()))
    return Default();

  // The primary input is the last one flagged so, else the first.
  std::size_t primaer = 0;
  for (std::size_t i = 0; i < anzahl; ++i)
    if (m_touch[i].dwFlags & TOUCHEVENTF_PRIMARY)
      primaer = i;
  const std::size_t sekundaer = primaer != 0 ? 0 : 1;
  const TOUCHINPUT& p = m_touch[primaer];
  const CPoint pp = TouchPunkt(p);

  if (p.dwFlags & TOUCHEVENTF_DOWN) {
    m_touchPrimaer = pp;
  } else if (p.dwFlags & TOUCHEVENTF_UP) {
    m_touchPrimaer = pp;
    if (anzahl == 1 && p.dwTime - m_touchLoslassen < m_doppelklickZeit && m_scope->m_autoscaleDoppeltipp)
      m_scope->AutoscaleAusfuehren(CVisDataItem::daAll, static_cast<int>(m_index));
    m_touchLoslassen = p.dwTime;
  }
  if (anzahl >= 2) {
    const TOUCHINPUT& s = m_touch[sekundaer];
    if (s.dwFlags & TOUCHEVENTF_DOWN) {
      m_touchSekundaer = TouchPunkt(s);
      m_touchAbstandX = std::abs(m_touchSekundaer.x - pp.x);
      m_touchAbstandY = std::abs(m_touchSekundaer.y - pp.y);
    } else if (s.dwFlags & TOUCHEVENTF_UP) {
      m_touchSekundaer = TouchPunkt(s);
    }
  }
  if (anzahl >= 3 && (p.dwFlags & TOUCHEVENTF_UP))
    PostMessage(WM_SCOPE_TOUCH_DIALOG);
  TouchBewegung(anzahl, primaer, sekundaer);
  ::CloseTouchInputHandle(eingaben);
  return 0;
}

void CnScopeWndBase::TouchBewegung(unsigned anzahl, std::size_t primaer, std::size_t sekundaer) {
  const TOUCHINPUT& p = m_touch[primaer];
  const CPoint pp = TouchPunkt(p);
  const double xSchritt = m_scope->XStep();
  const double ySchritt = m_scope->YStep(static_cast<int>(m_index));
  if (anzahl == 1 && (p.dwFlags & TOUCHEVENTF_MOVE)) {
    // The curves follow the finger: the scale moves against it.
    const double dx = (pp.x - m_touchPrimaer.x) * m_xFaktorInv;
    const double dy = (pp.y - m_touchPrimaer.y) * m_yFaktorInv;
    bool geschoben = false;
    if (std::abs(dx) >= xSchritt) {
      m_scope->SkalaSchrittAusfuehren(kAchseX, dx < 0 ? 1 : -1, -1);
      geschoben = true;
    }
    if (std::abs(dy) >= ySchritt) {
      m_scope->SkalaSchrittAusfuehren(kAchseY, dy > 0 ? 1 : -1, static_cast<int>(m_index));
      geschoben = true;
    }
    if (geschoben)
      m_touchPrimaer = pp;
    return;
  }
  if (anzahl != 2 || !((p.dwFlags | m_touch[sekundaer].dwFlags) & TOUCHEVENTF_MOVE))
    return;
  const CPoint sp = TouchPunkt(m_touch[sekundaer]);
  const int abstandX = std::abs(sp.x - pp.x);
  const int abstandY = std::abs(sp.y - pp.y);
  // Zooms keep the scale's own anchor: the pane does not centre them.
  const double dx = (abstandX - m_touchAbstandX) * m_xFaktorInv;
  if (std::abs(dx) >= xSchritt) {
    m_scope->SkalaZoomAusfuehren(kAchseX, dx > 0 ? 0 : 1, -1, false);
    m_touchAbstandX = abstandX;
    m_touchPrimaer = pp;
    m_touchSekundaer = sp;
  }
  const double dy = (abstandY - m_touchAbstandY) * m_yFaktorInv;
  if (std::abs(dy) >= ySchritt) {
    m_scope->SkalaZoomAusfuehren(kAchseY, dy > 0 ? 0 : 1, static_cast<int>(m_index), false);
    m_touchAbstandY = abstandY;
    m_touchPrimaer = pp;
    m_touchSekundaer = sp;
  }
}
