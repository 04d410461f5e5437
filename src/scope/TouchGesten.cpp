#include "scope/TouchGesten.h"

#include <cmath>
#include <cstdlib>

namespace {

// Far apart fingers must not overflow the distances.
int Abstand(int a, int b) { return static_cast<int>(std::llabs(static_cast<long long>(a) - b)); }

}  // namespace

CnTouchAktion CnTouchGesten::Auswerten(const TOUCHINPUT* eingaben, std::size_t anzahl, const CnTouchSkala& skala) {
  CnTouchAktion aktion;
  if (!eingaben || anzahl == 0)
    return aktion;
  // The primary input is the last one flagged so, else the first.
  std::size_t primaer = 0;
  for (std::size_t i = 0; i < anzahl; ++i)
    if (eingaben[i].dwFlags & TOUCHEVENTF_PRIMARY)
      primaer = i;
  const TOUCHINPUT& p = eingaben[primaer];
  const TOUCHINPUT* s = anzahl >= 2 ? &eingaben[primaer != 0 ? 0 : 1] : nullptr;
  const CPoint pp = Punkt(p);

  if (p.dwFlags & TOUCHEVENTF_DOWN) {
    m_primaer = pp;
  } else if (p.dwFlags & TOUCHEVENTF_UP) {
    m_primaer = pp;
    aktion.autoscale = anzahl == 1 && p.dwTime - m_loslassen < skala.doppelklickZeit && skala.doppeltippErlaubt;
    m_loslassen = p.dwTime;
  }
  if (s && (s->dwFlags & TOUCHEVENTF_DOWN)) {
    m_sekundaer = Punkt(*s);
    m_abstandX = Abstand(m_sekundaer.x, pp.x);
    m_abstandY = Abstand(m_sekundaer.y, pp.y);
  } else if (s && (s->dwFlags & TOUCHEVENTF_UP)) {
    m_sekundaer = Punkt(*s);
  }
  aktion.dialog = anzahl >= 3 && (p.dwFlags & TOUCHEVENTF_UP);
  Bewegung(p, s, anzahl, skala, aktion);
  return aktion;
}

void CnTouchGesten::Bewegung(const TOUCHINPUT& p, const TOUCHINPUT* s, std::size_t anzahl, const CnTouchSkala& skala,
                             CnTouchAktion& aktion) {
  const CPoint pp = Punkt(p);
  if (anzahl == 1 && (p.dwFlags & TOUCHEVENTF_MOVE)) {
    // The curves follow the finger: the scale moves against it.
    const double dx = (static_cast<double>(pp.x) - m_primaer.x) * skala.xProPixel;
    const double dy = (static_cast<double>(pp.y) - m_primaer.y) * skala.yProPixel;
    if (std::fabs(dx) >= skala.xSchritt)
      aktion.schrittX = dx < 0 ? 1 : -1;
    if (std::fabs(dy) >= skala.ySchritt)
      aktion.schrittY = dy > 0 ? 1 : -1;
    // Until a step is made the move is measured from where it began.
    if (aktion.schrittX || aktion.schrittY)
      m_primaer = pp;
    return;
  }
  if (anzahl != 2 || !s || !((p.dwFlags | s->dwFlags) & TOUCHEVENTF_MOVE))
    return;
  const CPoint sp = Punkt(*s);
  const int abstandX = Abstand(sp.x, pp.x);
  const int abstandY = Abstand(sp.y, pp.y);
  // A change of the finger distance by a step or more zooms that axis, and
  // the distance then counts from the new positions.
  auto zoomen = [&](int abstand, int& gemerkt, double proPixel, double schritt, int& modus) {
    const double d = (static_cast<double>(abstand) - gemerkt) * proPixel;
    if (!(std::fabs(d) >= schritt))
      return;
    modus = d > 0 ? 0 : 1;
    gemerkt = abstand;
    m_primaer = pp;
    m_sekundaer = sp;
  };
  zoomen(abstandX, m_abstandX, skala.xProPixel, skala.xSchritt, aktion.zoomX);
  zoomen(abstandY, m_abstandY, skala.yProPixel, skala.ySchritt, aktion.zoomY);
}
