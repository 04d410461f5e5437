/*
 * Draws a value as a tuning eye: a dark disc whose bright wedges widen as the value grows.
 * HintergrundZeichnen divides the area into m_rcText and m_rcAuge, and WertZeichnen draws into
 * both, so the background has to come first. WertZeichnen also stores the value before
 * AugeZeichnen turns it into wedge angles.
 */
#include "scope/values/WertAnzeigerAuge.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "scope/values/WertAnzeigerGrafik.h"

using namespace WertAnzeigerGrafik;

IMPLEMENT_DYNAMIC(CWertAnzeigerAuge, CWertAnzeigerBasis)

namespace {

// A colour lightened halfway to white.
DWORD AugeAufgehellt(DWORD argb) {
  // Alpha stays; each colour byte moves half its distance to 255, rounded down: 0xFF004080 becomes
  // 0xFF7F9FBF.
  DWORD ergebnis = argb & 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const DWORD c = (argb >> shift) & 0xFF;
    ergebnis |= (c + (255 - c) / 2) << shift;
  }
  return ergebnis;
}

}  // namespace

CRect CWertAnzeigerAuge::AugenQuadrat(CRect q) {
  // A wide rectangle keeps its right end, a tall one its top: 200 x 100 at the origin gives x 100
  // to 200.
  if (q.Width() > q.Height())
    q.left += q.Width() - q.Height();
  else
    q.bottom -= q.Height() - q.Width();
  return q;
}

// 0.5 gives 45 degrees; at 1 the four wedges of 90 close the circle. Tiny and negative values keep
// a sliver of 1 degree.
float CWertAnzeigerAuge::HauptOeffnung(float wert) { return wert <= 0.022f ? 1.0f : std::min(wert, 1.0f) * 90.0f; }

float CWertAnzeigerAuge::ZusatzOeffnung(float wert) {
  if (!(wert > 1.0f))
    return 0.0f;
  // 1.2 gives 18 degrees; from 1.33 on the sweep stays at 29.7.
  return (wert < 1.33f ? wert - 1.0f : 0.33f) * 90.0f;
}

void CWertAnzeigerAuge::HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) {
  CWertAnzeigerBasis::HintergrundZeichnen(pDC, rect, wertOk);
  const int w = rect.Width();
  const int h = rect.Height();
  CRect e = rect;
  e.DeflateRect(w / 20, h / 15);
  CFont* schrift = SchriftAnlegen(L"Courier New", FW_BOLD, h / 5);
  m_rcAuge = e;
  m_rcText.SetRectEmpty();
  if (!Zeigt(kNameZeigen | kEinheitZeigen | kZahlZeigen))
    return;
  m_rcText = e;
  // Text and eye rectangles overlap by a sixth of the width, but in a wide area the eye's square
  // sits at the right end, clear of the text.
  m_rcText.right -= e.Width() / 3;
  m_rcAuge.left += e.Width() / 2;
  if (Zeigt(kNameZeigen))
    TextZeichnen(pDC, schrift, m_strName.GetString(), m_rcText, DT_SINGLELINE, wertOk ? m_crFarben[0] : m_crFarben[1]);
  PfeileZeichnen(pDC, m_rcText);
}

// The lower thresholds have no arrow in the eye.
void CWertAnzeigerAuge::PfeileZeichnen(CDC* pDC, const CRect& x) {
  if (!Zeigt(kObereMarkeAktiv | kObereGrenzeAktiv))
    return;
  const float s = x.Height() / 5.0f;
  const int y = x.top + x.Height() / 2;
  // 0.433 is half the height of an equilateral triangle with side 1, so the arrows are centred on
  // y.
  const float oben = y - 0.433f * s;
  const float unten = y + 0.433f * s;
  float links = static_cast<float>(x.left);
  Grafik g(pDC);
  if (Zeigt(kObereMarkeAktiv)) {
    gp::Pen stift(GpFarbe(m_fWert >= m_fObereMarke ? m_argbFarben[0] : m_argbFarben[2]), 0.15f * s);
    const gp::PointF p[3] = {{links, oben}, {links + s, oben}, {links + s / 2, unten}};
    g.DrawPolygon(&stift, p, 3);
    links += s + 0.433f * s;
  }
  if (Zeigt(kObereGrenzeAktiv)) {
    gp::Pen stift(GpFarbe(m_fWert >= m_fObereGrenze ? m_argbFarben[0] : m_argbFarben[2]), 0.15f * s);
    const gp::PointF p[3] = {{links, unten}, {links + s, unten}, {links + s / 2, oben}};
    g.DrawPolygon(&stift, p, 3);
  }
}

void CWertAnzeigerAuge::WertZeichnen(CDC* pDC, float wert, bool wertOk) {
  WertSetzen(wert, wertOk);
  if (wertOk && Zeigt(kEinheitZeigen)) {
    wchar_t zahl[kWertTextLaenge];
    // The number is copied out first because _snwprintf must not read from the buffer it writes;
    // it also adds no terminator when the text fills the limit.
    wcscpy(zahl, m_szWertText);
    _snwprintf(m_szWertText, kWertTextLaenge - 1, L"%s%s %s", m_szPrefix, m_strEinheit.GetString(), zahl);
    m_szWertText[kWertTextLaenge - 1] = 0;
  }
  if (Zeigt(kEinheitZeigen | kZahlZeigen))
    TextZeichnen(pDC, m_pSchrift, m_szWertText, m_rcText, DT_SINGLELINE | DT_BOTTOM, m_crFarben[1]);
  AugeZeichnen(pDC, wertOk);
}

void CWertAnzeigerAuge::AugeZeichnen(CDC* pDC, bool wertOk) {
  const CRect q = AugenQuadrat(m_rcAuge);
  CRect p = q;
  // Takes 4/10 off each side, so the pupil is a fifth of the eye: 20 of 100 pixels.
  p.DeflateRect(4 * q.Width() / 10, 4 * q.Width() / 10);
  const gp::RectF kreis = RechteckF(q);
  Grafik g(pDC);
  gp::SolidBrush dunkel(GpFarbe(m_argbFarben[2]));
  g.FillEllipse(&dunkel, kreis);
  if (!wertOk) {
    gp::Pen blass(GpFarbe(m_argbBlass), 1.0f);
    g.DrawEllipse(&blass, kreis);
    KreisVerlaufFuellen(g, RechteckF(p), m_argbBlass, m_argbFarben[3]);
    return;
  }
  gp::Pen hell(GpFarbe(m_argbFarben[0]), 1.0f);
  g.DrawEllipse(&hell, kreis);
  const float a = HauptOeffnung(m_fWert);
  gp::SolidBrush keil(GpFarbe(m_argbFarben[0]));
  for (float mitte : {45.0f, 135.0f, 225.0f, 315.0f})
    g.FillPie(&keil, kreis, mitte - a / 2, a);
  // These wedges are centred where the main ones meet. Beyond 1 the main ones cover the whole
  // disc, so these must be drawn after them; the pupil comes last and covers all the tips.
  if (const float b = ZusatzOeffnung(m_fWert); b > 0) {
    gp::SolidBrush zusatz(GpFarbe(AugeAufgehellt(m_argbFarben[0])));
    for (float mitte : {0.0f, 90.0f, 180.0f, 270.0f})
      g.FillPie(&zusatz, kreis, mitte - b / 2, b);
  }
  KreisVerlaufFuellen(g, RechteckF(p), m_argbFarben[1], m_argbFarben[3]);
  gp::Pen rand(GpFarbe(m_argbBlass), 1.0f);
  g.DrawEllipse(&rand, RechteckF(p));
}
