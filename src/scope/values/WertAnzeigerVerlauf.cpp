#include "scope/values/WertAnzeigerVerlauf.h"

#include <algorithm>
#include <cstring>

#include "scope/values/WertAnzeigerGrafik.h"

using namespace WertAnzeigerGrafik;

IMPLEMENT_DYNAMIC(CWertAnzeigerVerlauf, CWertAnzeigerBasis)

namespace {

template <typename T>
void VerlaufSchieben(T* feld, int anzahl, T neu) {
  std::memmove(feld + 1, feld, sizeof(T) * static_cast<std::size_t>(anzahl - 1));
  feld[0] = neu;
}

float VerlaufBegrenzt(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

CWertAnzeigerVerlauf::CWertAnzeigerVerlauf()
    : m_pWerte(new float[kKapazitaet]()),
      m_pGueltig(new bool[kKapazitaet]()),
      m_pBereichA(new float[kKapazitaet]()),
      m_pBereichB(new float[kKapazitaet]()),
      m_pHatBereich(new bool[kKapazitaet]()) {}

CWertAnzeigerVerlauf::~CWertAnzeigerVerlauf() { delete m_pZweiteSchrift; }

void CWertAnzeigerVerlauf::WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) {
  CWertAnzeigerBasis::WertFormatSetzen(stellen, nachkomma, prefixCode);
  UngepolstertesFormat(stellen, nachkomma);
}

// Both curves stop after the newest sample once it has moved on.
void CWertAnzeigerVerlauf::Zuruecksetzen() {
  m_pGueltig[0] = false;
  m_pHatBereich[0] = false;
}

int CWertAnzeigerVerlauf::GezeichneteProben() const {
  int n = 0;
  while (n < m_nKapazitaet && m_pGueltig[n])
    ++n;
  return n;
}

void CWertAnzeigerVerlauf::HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) {
  CWertAnzeigerBasis::HintergrundZeichnen(pDC, rect, wertOk);
  const int w = rect.Width();
  CRect p = rect;
  p.DeflateRect(w / 20, 0);
  const int hs = p.Height();
  const int breite = p.Width();
  CFont* text = SchriftAnlegen(L"Times New Roman", FW_NORMAL, hs / 6 + 1, true);
  if (!m_pZweiteSchrift || m_nZweiteHoehe != hs / 9) {
    delete m_pZweiteSchrift;
    m_pZweiteSchrift = new CFont;
    SchriftErzeugen(*m_pZweiteSchrift, L"Arial", FW_NORMAL, hs / 9);
    m_nZweiteHoehe = hs / 9;
  }
  if (Zeigt(kNameZeigen)) {
    TextZeichnen(pDC, text, m_strName.GetString(), p, DT_SINGLELINE | DT_CENTER, wertOk ? m_crFarben[0] : m_crFarben[1]);
    p.top += hs / 6 + 1;
  } else {
    p.top += hs / 10;
  }
  if (Zeigt(kEinheitZeigen | kZahlZeigen)) {
    m_rcWert.SetRect(p.left, p.bottom - hs / 8, p.right, p.bottom);
    p.bottom = m_rcWert.top;
    if (Zeigt(kEinheitZeigen))
      TextZeichnen(pDC, m_pZweiteSchrift, EinheitsText().GetString(), m_rcWert, DT_SINGLELINE | DT_RIGHT,
                   m_crFarben[1]);
  } else {
    m_rcWert.SetRectEmpty();
    p.bottom -= hs / 10;
  }
  m_rcPlot = p;

  // A square grid whose step is a tenth of the width, halved while above 30.
  float schritt = breite / 10.0f;
  while (schritt > 30.0f)
    schritt /= 2;
  m_fGitterSchritt = schritt;
  const float links = static_cast<float>(p.left), oben = static_cast<float>(p.top);
  const float rechts = static_cast<float>(p.right), unten = static_cast<float>(p.bottom);
  Grafik g(pDC);
  gp::Pen gitter(GpFarbe(m_argbFarben[2]), 1.0f);
  if (schritt > 0) {
    for (float x = links + schritt; x < links + breite; x += schritt)
      g.DrawLine(&gitter, x, oben, x, unten);
    for (float y = oben + schritt; y < unten; y += schritt)
      g.DrawLine(&gitter, links, y, rechts, y);
  }
  auto linie = [&](DWORD bit, float t, DWORD argb) {
    if (!Zeigt(bit) || t < 0.0f || t > 1.0f)
      return;
    gp::Pen stift(GpFarbe(argb), 1.0f);
    const float y = oben + (1.0f - t) * p.Height();
    g.DrawLine(&stift, links, y, rechts, y);
  };
  linie(kObereMarkeAktiv, m_fObereMarke, m_argbFarben[1]);
  linie(kObereGrenzeAktiv, m_fObereGrenze, m_argbFarben[5]);
  linie(kUntereMarkeAktiv, m_fUntereMarke, m_argbFarben[1]);
  linie(kUntereGrenzeAktiv, m_fUntereGrenze, m_argbFarben[5]);
  gp::Pen rand(GpFarbe(m_argbFarben[1]), 1.0f);
  g.DrawRectangle(&rand, RechteckF(p));
}

// A sample per drawing, whether or not a new value arrived: the history
// runs with the pane's repaints.
void CWertAnzeigerVerlauf::WertZeichnen(CDC* pDC, float wert, bool wertOk) {
  WertSetzen(wert, wertOk);
  VerlaufSchieben(m_pWerte.get(), m_nKapazitaet, wert);
  VerlaufSchieben(m_pGueltig.get(), m_nKapazitaet, wertOk);
  VerlaufSchieben(m_pBereichA.get(), m_nKapazitaet, m_fBereichA);
  VerlaufSchieben(m_pBereichB.get(), m_nKapazitaet, m_fBereichB);
  VerlaufSchieben(m_pHatBereich.get(), m_nKapazitaet, m_bHatBereich);
  if (Zeigt(kZahlZeigen))
    TextZeichnen(pDC, m_pZweiteSchrift, m_szWertText, m_rcWert, DT_SINGLELINE, m_crFarben[1]);
  if (!wertOk)
    return;

  const CRect& p = m_rcPlot;
  const float H = static_cast<float>(p.Height());
  const float dx = static_cast<float>(p.Width()) / m_nKapazitaet;
  const float start = static_cast<float>(p.right - 1);
  const float unten = static_cast<float>(p.bottom);
  gp::PointF punkte[kKapazitaet];
  gp::PointF punkteB[kKapazitaet];
  Grafik g(pDC);
  if (m_pHatBereich[0]) {
    int n = 0;
    for (float x = start; n < m_nKapazitaet && (n == 0 || m_pHatBereich[n]); ++n, x -= dx) {
      punkte[n] = gp::PointF(x, unten - VerlaufBegrenzt(m_pBereichA[n]) * H);
      punkteB[n] = gp::PointF(x, unten - VerlaufBegrenzt(m_pBereichB[n]) * H);
    }
    gp::Pen band(GpFarbe(m_argbFarben[5]), 1.0f);
    g.DrawLines(&band, punkte, n);
    g.DrawLines(&band, punkteB, n);
  }
  int n = 0;
  for (float x = start; n < m_nKapazitaet && m_pGueltig[n]; ++n, x -= dx)
    punkte[n] = gp::PointF(x, unten - VerlaufBegrenzt(Normiert(m_pWerte[n])) * H);
  gp::Pen kurve(GpFarbe(m_argbFarben[0]), 1.0f);
  g.DrawLines(&kurve, punkte, n);
}
