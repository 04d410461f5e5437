// Touch messages of a pane: the inputs are read (through a replaceable
// reader), the gestures found in them are carried out on the scope.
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

LRESULT CnScopeWndBase::OnTouch(WPARAM wParam, LPARAM lParam) {
  const UINT anzahl = LOWORD(wParam);
  if (anzahl > m_touch.size())
    m_touch.resize(anzahl);
  const auto eingaben = reinterpret_cast<HTOUCHINPUT>(lParam);
  if (anzahl == 0 || !m_scope || !Leser()(eingaben, anzahl, m_touch.data()))
    return Default();
  const int pane = static_cast<int>(m_index);
  CnTouchSkala skala;
  skala.xProPixel = m_xFaktorInv;
  skala.yProPixel = m_yFaktorInv;
  skala.xSchritt = m_scope->XStep();
  skala.ySchritt = m_scope->YStep(pane);
  skala.doppeltippErlaubt = m_scope->m_autoscaleDoppeltipp;
  skala.doppelklickZeit = m_doppelklickZeit;
  const CnTouchAktion aktion = m_gesten.Auswerten(m_touch.data(), anzahl, skala);
  if (aktion.autoscale)
    m_scope->AutoscaleAusfuehren(CVisDataItem::daAll, pane);
  if (aktion.dialog)
    PostMessage(WM_SCOPE_TOUCH_DIALOG);
  if (aktion.schrittX)
    m_scope->SkalaSchrittAusfuehren(kAchseX, aktion.schrittX, -1);
  if (aktion.schrittY)
    m_scope->SkalaSchrittAusfuehren(kAchseY, aktion.schrittY, pane);
  // Zooms keep the scale's own anchor: the pane does not centre them.
  if (aktion.zoomX >= 0)
    m_scope->SkalaZoomAusfuehren(kAchseX, aktion.zoomX, -1, false);
  if (aktion.zoomY >= 0)
    m_scope->SkalaZoomAusfuehren(kAchseY, aktion.zoomY, pane, false);
  ::CloseTouchInputHandle(eingaben);
  return 0;
}
