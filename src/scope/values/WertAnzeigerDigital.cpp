#include "scope/values/WertAnzeigerDigital.h"

#include <algorithm>

#include "scope/values/WertAnzeigerGrafik.h"

using namespace WertAnzeigerGrafik;

IMPLEMENT_DYNAMIC(CWertAnzeigerDigital, CWertAnzeigerBasis)

namespace {

// A threshold symbol: a band across one edge and a triangle whose apex
// touches the band, its base on the opposite edge; filled in one colour.
void DigitalSymbolZeichnen(gp::Graphics& g, CRect s, bool nachOben, DWORD argb) {
  s.DeflateRect(2, 2);
  const float l = static_cast<float>(s.left), r = static_cast<float>(s.right);
  const float t = static_cast<float>(s.top), u = static_cast<float>(s.bottom);
  const float b = 0.15f * s.Height();
  const float m = s.left + 0.5f * s.Width();
  gp::PointF punkte[8];
  if (nachOben) {
    const gp::PointF p[8] = {{l, t}, {l, t + b}, {m, t + b}, {l, u}, {r, u}, {m, t + b}, {r, t + b}, {r, t}};
    std::copy(p, p + 8, punkte);
  } else {
    const gp::PointF p[8] = {{l, u}, {l, u - b}, {m, u - b}, {l, t}, {r, t}, {m, u - b}, {r, u - b}, {r, u}};
    std::copy(p, p + 8, punkte);
  }
  gp::SolidBrush pinsel(GpFarbe(argb));
  g.FillPolygon(&pinsel, punkte, 8);
}

}  // namespace

CWertAnzeigerDigital::CWertAnzeigerDigital() {
  m_ledName.Always14Sement(true);
  m_ledName.ShowOffSegments(false);
  m_ledName.SetExtraSpacing(10);
  m_ledEinheit.Always14Sement(true);
  m_ledEinheit.SetTextAlign(128);
  m_ledEinheit.SetExtraSpacing(5);
  CWertAnzeigerDigital::FarbschemaSetzen(0);
}

CWertAnzeigerDigital::~CWertAnzeigerDigital() = default;

void CWertAnzeigerDigital::FarbschemaSetzen(int schema) {
  CWertAnzeigerBasis::FarbschemaSetzen(schema);
  m_ledWert.SetColors(m_crFarben[1], m_crFarben[2], m_crFarben[3]);
  m_ledName.SetColors(m_crFarben[0], m_crFarben[2], m_crFarben[3]);
  m_ledEinheit.SetColors(m_crFarben[0], m_crFarben[2], m_crFarben[3]);
}

// The prefix may have changed, and with it the unit label.
void CWertAnzeigerDigital::WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) {
  CWertAnzeigerBasis::WertFormatSetzen(stellen, nachkomma, prefixCode);
  m_ledEinheit.SetText(EinheitsText());
}

void CWertAnzeigerDigital::NameSetzen(const CString& name) {
  CWertAnzeigerBasis::NameSetzen(name);
  m_ledName.SetText(name);
}

void CWertAnzeigerDigital::NameLoeschen() {
  CWertAnzeigerBasis::NameLoeschen();
  m_ledName.SetText(CString());
}

void CWertAnzeigerDigital::EinheitSetzen(const CString& einheit) {
  CWertAnzeigerBasis::EinheitSetzen(einheit);
  m_ledEinheit.SetText(EinheitsText());
}

void CWertAnzeigerDigital::EinheitLoeschen() {
  CWertAnzeigerBasis::EinheitLoeschen();
  m_ledEinheit.SetText(CString());
}

// Name and unit appear when their LEDs hold text, whatever the flag bits say.
void CWertAnzeigerDigital::HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) {
  CWertAnzeigerBasis::HintergrundZeichnen(pDC, rect, wertOk);
  const int w = rect.Width();
  const int h = rect.Height();
  m_rcWert = rect;
  m_rcName.SetRectEmpty();
  m_rcEinheit.SetRectEmpty();
  m_rcMarke.SetRectEmpty();
  m_rcGrenze.SetRectEmpty();
  Grafik g(pDC);
  if (m_ledName.TextWidht() != 0) {
    m_rcName.SetRect(rect.left, rect.top, rect.right, rect.top + h / 4);
    m_rcWert.top += h / 4;
    m_ledName.DrawTextW(g, m_rcName);
  }
  if (m_ledEinheit.TextWidht() != 0) {
    const int half = m_rcWert.Height() / 2;
    const int u = std::min(w / 4, 2 * half);
    const int e = m_rcWert.right;
    m_rcWert.right -= u;
    m_rcEinheit.SetRect(m_rcWert.right, m_rcWert.top + half, e, m_rcWert.bottom);
    m_ledEinheit.DrawTextW(g, m_rcEinheit);
    CRect t(m_rcWert.right, m_rcWert.top, e, m_rcWert.top + half);
    t.DeflateRect(half / 10 + 1, half / 10 + 1);
    if (t.Height() > t.Width() / 2)
      t.DeflateRect(0, (t.Height() - t.Width() / 2) / 2);
    m_rcGrenze.SetRect(t.right - t.Height(), t.top, t.right, t.bottom);
    m_rcMarke.SetRect(t.left, t.top, t.left + t.Height(), t.bottom);
  } else if (Zeigt(kObereMarkeAktiv | kObereGrenzeAktiv)) {
    const int half = m_rcWert.Height() / 2;
    const int e = m_rcWert.right;
    m_rcWert.right -= half;
    CRect t(m_rcWert.right + 1, m_rcWert.top, e, m_rcWert.bottom);
    t.DeflateRect(half / 5, half / 5);
    m_rcMarke.SetRect(t.left, t.bottom - t.Width(), t.right, t.bottom);
    m_rcGrenze.SetRect(t.left, t.top, t.right, t.top + t.Width());
  }
}

void CWertAnzeigerDigital::WertZeichnen(CDC* pDC, float wert, bool wertOk) {
  WertSetzen(wert, wertOk);
  Grafik g(pDC);
  if (Zeigt(kObereMarkeAktiv))
    DigitalSymbolZeichnen(g, m_rcMarke, false, m_fWert >= m_fObereMarke ? m_argbFarben[0] : m_argbFarben[2]);
  if (Zeigt(kObereGrenzeAktiv))
    DigitalSymbolZeichnen(g, m_rcGrenze, true, m_fWert > m_fObereGrenze ? m_argbFarben[0] : m_argbFarben[2]);
  m_ledWert.SetText(CString(m_szWertText));
  m_ledWert.DrawTextW(g, m_rcWert);
}
