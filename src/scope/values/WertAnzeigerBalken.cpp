/*
 * Draws a value as a horizontal bar or, with m_bSaeule set, as an upright column filled from the
 * bottom. HintergrundZeichnen lays out name, scale and value line from the top down and leaves
 * m_rcWert, m_nWertFormat and m_rcBalken for WertZeichnen, so it has to run first. WertZeichnen
 * repaints the scale through SkalaZeichnen, which wipes the previous bar, and then fills in the
 * new one.
 */
#include "scope/values/WertAnzeigerBalken.h"

#include <algorithm>
#include <cmath>

#include "scope/values/WertAnzeigerGrafik.h"

using namespace WertAnzeigerGrafik;

IMPLEMENT_DYNAMIC(CWertAnzeigerBalken, CWertAnzeigerBasis)
IMPLEMENT_DYNAMIC(CWertAnzeigerSaeule, CWertAnzeigerBalken)

namespace {

// Both ends count as inside; marks and limits outside 0 to 1 are not drawn.
bool BalkenImBereich(float t) { return t >= 0.0f && t <= 1.0f; }

}  // namespace

CWertAnzeigerBalken::~CWertAnzeigerBalken() { delete m_pNamenSchrift; }

void CWertAnzeigerBalken::WertFormatSetzen(std::size_t stellen, std::size_t nachkomma, int prefixCode) {
  CWertAnzeigerBasis::WertFormatSetzen(stellen, nachkomma, prefixCode);
  UngepolstertesFormat(stellen, nachkomma);
}

// The object owns this font, and the old one is deleted here, so it must not be selected in a
// device context at the time of the call. The height is kept because HintergrundZeichnen compares
// and lowers it.
void CWertAnzeigerBalken::NamenSchriftAnlegen(int hoehe) {
  delete m_pNamenSchrift;
  m_pNamenSchrift = new CFont;
  SchriftErzeugen(*m_pNamenSchrift, L"Impact", FW_NORMAL, hoehe);
  m_nNamenHoehe = hoehe;
}

void CWertAnzeigerBalken::HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) {
  CWertAnzeigerBasis::HintergrundZeichnen(pDC, rect, wertOk);
  const int w = rect.Width();
  const int h = rect.Height();
  CRect b = rect;
  b.DeflateRect(w / 10, 0);
  const int W = b.Width();
  // Line heights: a bar's text line takes K when name and value line are both shown, A when it
  // stands alone; a column's takes C. With h = 90 and both shown, name, bar and value get 30 each.
  const int A = 2 * h / 5, K = h / 3, C = h / 7;
  CFont* wertSchrift = SchriftAnlegen(L"Impact", FW_NORMAL, m_bSaeule ? h / 12 : h / 4);
  // A name font shrunk by an earlier call differs from m_nSchriftHoehe and is rebuilt, so each
  // drawing starts from the full height and a shorter name can grow again.
  if (!m_pNamenSchrift || m_nNamenHoehe != m_nSchriftHoehe)
    NamenSchriftAnlegen(m_nSchriftHoehe);
  const int n = m_bSaeule ? C : (Zeigt(kEinheitZeigen | kZahlZeigen) ? K : A);

  // The name shrinks in steps of 2 until it fits its line or reaches 8.
  const CRect namenZeile(b.left, b.top, b.right, b.top + n);
  for (;;) {
    // DT_CALCRECT overwrites the rectangle with the measured size, so each pass needs a fresh
    // copy.
    CRect gemessen = namenZeile;
    CFont* alt = pDC->SelectObject(m_pNamenSchrift);
    pDC->DrawText(m_strName, &gemessen, DT_CALCRECT | DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // The font has to leave the device context before NamenSchriftAnlegen deletes it.
    pDC->SelectObject(alt);
    if (!((gemessen.Height() > n || gemessen.right > b.right) && m_nNamenHoehe > 8))
      break;
    NamenSchriftAnlegen(m_nNamenHoehe - 2);
  }
  if (Zeigt(kNameZeigen)) {
    TextZeichnen(pDC, m_pNamenSchrift, m_strName.GetString(), namenZeile, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
                 wertOk ? m_crFarben[0] : m_crFarben[1]);
    b.top += n;
  } else {
    b.top += m_bSaeule ? h / 20 : h / 10;
  }

  m_rcWert.SetRectEmpty();
  if (Zeigt(kEinheitZeigen | kZahlZeigen)) {
    m_rcWert = b;
    b.bottom -= m_bSaeule ? C : (Zeigt(kNameZeigen) ? K : A);
    // The value line begins one pixel below the scale and keeps the old bottom edge.
    m_rcWert.top = b.bottom + 1;
    m_nWertFormat = DT_SINGLELINE;
    if (Zeigt(kEinheitZeigen)) {
      const CString& einheit = EinheitsText();
      CFont* alt = pDC->SelectObject(wertSchrift);
      // "18888" stands in for a wide number, as the real one is not known yet. If it does not fit
      // beside the unit, the unit is left out and the number centred; otherwise the number stays
      // left and the unit right.
      const int breite = pDC->GetTextExtent(L"18888").cx + pDC->GetTextExtent(einheit).cx;
      pDC->SelectObject(alt);
      if (breite <= W)
        TextZeichnen(pDC, wertSchrift, einheit.GetString(), m_rcWert, DT_SINGLELINE | DT_RIGHT, m_crFarben[1]);
      else
        m_nWertFormat = DT_SINGLELINE | DT_CENTER;
    } else if (m_bSaeule) {
      m_nWertFormat = DT_SINGLELINE | DT_CENTER;
    }
  } else {
    b.bottom -= m_bSaeule ? h / 20 : h / 10;
  }
  // A column is at most a fifth as wide as it is high.
  if (m_bSaeule) {
    // An area 80 wide and 200 high gives a column 40 wide, moved in by 20 to stay centred.
    const int breite = std::min(b.Width(), b.Height() / 5);
    const int weg = b.Width() - breite;
    b.left += weg / 2;
    b.right = b.left + breite;
  }
  m_rcBalken = b;
  SkalaZeichnen(pDC, true, false);
}

void CWertAnzeigerBalken::SkalaZeichnen(CDC* pDC, bool hell, bool striche) {
  const CRect& b = m_rcBalken;
  const float W = static_cast<float>(b.Width());
  const float H = static_cast<float>(b.Height());
  const float links = static_cast<float>(b.left), oben = static_cast<float>(b.top);
  const float rechts = static_cast<float>(b.right), unten = static_cast<float>(b.bottom);
  Grafik g(pDC);
  // Maps t to a line across the scale that sticks out 2 pixels on both sides. In a column t runs
  // upwards: bottom 250, height 200 and t = 0.25 give y = 200.
  auto strich = [&](float t, DWORD argb) {
    gp::Pen stift(GpFarbe(argb), 1.0f);
    if (m_bSaeule) {
      const float y = unten - H * t;
      g.DrawLine(&stift, links - 2, y, rechts + 2, y);
    } else {
      const float x = links + W * t;
      g.DrawLine(&stift, x, oben - 2, x, unten + 2);
    }
  };
  gp::SolidBrush dunkel(GpFarbe(m_argbFarben[2]));
  g.FillRectangle(&dunkel, RechteckF(b));
  if (striche && Zeigt(kObereMarkeAktiv) && BalkenImBereich(m_fObereMarke))
    strich(m_fObereMarke, m_argbFarben[1]);
  // The lower mark's line is drawn after the upper zone in either branch below, so that zone
  // cannot cover it.
  const bool untereMarke = Zeigt(kUntereMarkeAktiv) && BalkenImBereich(m_fUntereMarke);
  if (Zeigt(kObereGrenzeAktiv) && BalkenImBereich(m_fObereGrenze)) {
    gp::SolidBrush zone(GpFarbe(m_argbFarben[5]));
    const float t = m_fObereGrenze;
    // The upper zone reaches from the limit to the far end: in a column 200 high, a limit of 0.8
    // fills the top 40.
    if (m_bSaeule)
      g.FillRectangle(&zone, gp::RectF(links, oben, W, H - H * t));
    else
      g.FillRectangle(&zone, gp::RectF(links + W * t, oben, W - W * t, H));
    if (striche) {
      strich(t, m_argbFarben[4]);
      if (untereMarke)
        strich(m_fUntereMarke, m_argbFarben[1]);
    }
  } else if (striche && untereMarke) {
    strich(m_fUntereMarke, m_argbFarben[1]);
  }
  if (Zeigt(kUntereGrenzeAktiv) && BalkenImBereich(m_fUntereGrenze)) {
    gp::SolidBrush zone(GpFarbe(m_argbFarben[7]));
    const float t = m_fUntereGrenze;
    if (m_bSaeule)
      g.FillRectangle(&zone, gp::RectF(links, unten - H * t, W, H * t));
    else
      g.FillRectangle(&zone, gp::RectF(links, oben, W * t, H));
    if (striche)
      strich(t, m_argbFarben[4]);
  }
  // The frame comes last so that the zones do not paint over it.
  gp::Pen rand(GpFarbe(hell ? m_argbFarben[0] : m_argbBlass), 1.0f);
  g.DrawRectangle(&rand, RechteckF(b));
}

void CWertAnzeigerBalken::WertZeichnen(CDC* pDC, float wert, bool wertOk) {
  WertSetzen(wert, wertOk);
  if (Zeigt(kZahlZeigen))
    TextZeichnen(pDC, m_pSchrift, m_szWertText, m_rcWert, m_nWertFormat, m_crFarben[1]);
  SkalaZeichnen(pDC, wertOk, true);
  if (!wertOk)
    return;
  CRect r = m_rcBalken;
  // Keeps the bar inside the frame just drawn.
  r.DeflateRect(1, 1);
  const float L = static_cast<float>(m_bSaeule ? r.Height() : r.Width());
  // Both flags must be set and the mark must lie on the scale; the bar then grows from the upper
  // mark instead of from 0.
  const bool ursprung = (m_dwFlags & (kObereMarkeAktiv | kMarkeIstUrsprung)) == (kObereMarkeAktiv | kMarkeIstUrsprung) &&
                        BalkenImBereich(m_fObereMarke);
  // Without such an origin a negative value has no bar; with one it is clamped to 0 and the bar
  // runs from the mark to that end.
  if (!ursprung && m_fWert < 0.0f)
    return;
  const float p = std::clamp(m_fWert, 0.0f, 1.0f);
  // With L = 100 and the mark at 0.6, a value of 0.2 gives start 20 and length 40, a value of 0.9
  // start 60 and length 30.
  const float start = ursprung ? L * std::min(m_fObereMarke, p) : 0.0f;
  const float laenge = ursprung ? std::fabs(m_fObereMarke - p) * L : p * L;
  // Tests the unclamped value, so one beyond the scale still changes colour; a value equal to a
  // limit does not.
  const bool ausserhalb = (Zeigt(kObereGrenzeAktiv) && m_fWert > m_fObereGrenze) ||
                          (Zeigt(kUntereGrenzeAktiv) && m_fWert < m_fUntereGrenze);
  const DWORD basis = ausserhalb ? m_argbFarben[5] : m_argbFarben[1];
  const DWORD glanz = ausserhalb ? m_argbFarben[4] : m_argbFarben[0];

  Grafik g(pDC);
  // The gradient runs across the bar's thickness, so the highlight at 0.4 forms a stripe along its
  // length whatever the value.
  const gp::PointF von = m_bSaeule ? gp::PointF(static_cast<float>(r.left), 0) : gp::PointF(0, static_cast<float>(r.top));
  const gp::PointF bis =
      m_bSaeule ? gp::PointF(static_cast<float>(r.right), 0) : gp::PointF(0, static_cast<float>(r.bottom));
  gp::LinearGradientBrush pinsel(von, bis, GpFarbe(basis), GpFarbe(basis));
  const gp::Color farben[4] = {GpFarbe(basis), GpFarbe(glanz), GpFarbe(basis), GpFarbe(m_argbBlass)};
  const gp::REAL positionen[4] = {0.0f, 0.4f, 0.9f, 1.0f};
  pinsel.SetInterpolationColors(farben, positionen, 4);
  // A column's start counts from the bottom, so the top edge is bottom less start less length.
  if (m_bSaeule)
    g.FillRectangle(&pinsel, gp::RectF(static_cast<float>(r.left), r.bottom - start - laenge,
                                       static_cast<float>(r.Width()), laenge));
  else
    g.FillRectangle(&pinsel, gp::RectF(r.left + start, static_cast<float>(r.top), laenge,
                                       static_cast<float>(r.Height())));
}
