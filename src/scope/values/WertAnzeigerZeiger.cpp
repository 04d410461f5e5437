#include "scope/values/WertAnzeigerZeiger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scope/values/WertAnzeigerGrafik.h"

using namespace WertAnzeigerGrafik;

IMPLEMENT_DYNAMIC(CWertAnzeigerZeiger, CWertAnzeigerBasis)

namespace {

constexpr float kZeigerPi = 3.14159265358979f;

float ZeigerBogenmass(float grad) { return grad * kZeigerPi / 180.0f; }

}  // namespace

CWertAnzeigerZeiger::~CWertAnzeigerZeiger() { delete m_pSchriftEinheit; }

void CWertAnzeigerZeiger::NameSetzen(const CString& name) {
  CWertAnzeigerBasis::NameSetzen(name);
  m_bSchriftenNeu = true;
}

int CWertAnzeigerZeiger::NamenSchriftHoehe() const {
  LOGFONTW lf{};
  if (!m_schriftName.GetSafeHandle() || !m_schriftName.GetLogFont(&lf))
    return 0;
  return lf.lfHeight;
}

void CWertAnzeigerZeiger::HintergrundZeichnen(CDC* pDC, const CRect& rect, bool wertOk) {
  CWertAnzeigerBasis::HintergrundZeichnen(pDC, rect, wertOk);
  const int w = rect.Width();
  const int h = rect.Height();
  CRect innen = rect;
  innen.DeflateRect(w / 20, h / 15);
  CRect titel = innen;
  titel.OffsetRect(0, -(h / 30));
  const int s = std::min(titel.Width(), titel.Height());
  const int f = s / 4;
  if (f != m_nSchriftHoehe || !m_pSchrift || m_bSchriftenNeu) {
    CFont* text = SchriftAnlegen(L"Times New Roman", FW_NORMAL, f);
    if (!m_strName.IsEmpty()) {
      titel.bottom = titel.top + f;
      LOGFONTW lf{};
      text->GetLogFont(&lf);
      const int hoehe = SchriftEinpassen(m_strName, pDC, titel, lf);
      if (hoehe != 0) {
        lf.lfHeight = hoehe;
        lf.lfWidth = 0;
        m_schriftName.DeleteObject();
        m_schriftName.CreateFontIndirect(&lf);
      }
    }
    delete m_pSchriftEinheit;
    m_pSchriftEinheit = new CFont;
    SchriftErzeugen(*m_pSchriftEinheit, L"Times New Roman", FW_NORMAL, static_cast<int>(0.6 * f) + 1);
    m_bSchriftenNeu = false;
  }
  CFont* alt = pDC->SelectObject(m_pSchrift);
  pDC->SetBkMode(TRANSPARENT);

  // The dial is twice as wide as high and sits on the bottom edge.
  CRect d = innen;
  d.top += f;
  const int x = d.Width() - 2 * d.Height();
  if (x > 0)
    d.DeflateRect(x / 2, 0);
  else
    d.top += std::abs(x) / 2;
  m_rcSkala = d;
  const int hd = d.Height();
  SkalaZeichnen(pDC, wertOk);

  if (Zeigt(kNameZeigen)) {
    CFont* name = m_schriftName.GetSafeHandle() ? &m_schriftName : nullptr;
    TextZeichnen(pDC, name, m_strName.GetString(), titel, DT_SINGLELINE | DT_CENTER,
                 wertOk ? m_crFarben[0] : m_crFarben[1]);
  }
  if (Zeigt(kEinheitZeigen))
    TextZeichnen(pDC, m_pSchriftEinheit, EinheitsText().GetString(), CRect(d.left, d.top + hd / 4, d.right, d.bottom),
                 DT_SINGLELINE | DT_CENTER, m_crFarben[1]);
  if (Zeigt(kZahlZeigen)) {
    m_rcWertText = d;
    m_rcWertText.top += hd / 2;
  }
  pDC->SelectObject(alt);
}

void CWertAnzeigerZeiger::SkalaZeichnen(CDC* pDC, bool wertOk) {
  const CRect& d = m_rcSkala;
  const float x = static_cast<float>(d.left), y = static_cast<float>(d.top);
  const float W = static_cast<float>(d.Width()), H = static_cast<float>(d.Height());
  const float t = 0.2f * H;
  const gp::RectF aussen(x, y, W, 2 * H);
  const gp::RectF innen(x + t, y + t, W - 2 * t, 2 * H - 2 * t);
  const float a0 = m_fStartWinkel;
  const float umfang = 180.0f - 2.0f * a0;
  Grafik g(pDC);

  gp::GraphicsPath band;
  band.AddArc(aussen, -a0, 2 * a0 - 180);
  band.AddArc(innen, a0 - 180, umfang);
  band.CloseFigure();
  gp::LinearGradientBrush verlauf(gp::PointF(x, 0), gp::PointF(static_cast<float>(d.right), 0),
                                  GpFarbe(m_argbFarben[2]), GpFarbe(m_argbFarben[2]));
  const gp::Color farben[3] = {GpFarbe(m_argbFarben[2]), GpFarbe(m_argbBlass), GpFarbe(m_argbFarben[2])};
  const gp::REAL positionen[3] = {0.0f, 0.4f, 1.0f};
  verlauf.SetInterpolationColors(farben, positionen, 3);
  g.FillPath(&verlauf, &band);

  auto zone = [&](float von, float weite, DWORD argb) {
    gp::GraphicsPath pfad;
    pfad.AddArc(aussen, von, weite);
    pfad.AddArc(innen, von + weite, -weite);
    pfad.CloseFigure();
    gp::SolidBrush pinsel(GpFarbe(argb));
    g.FillPath(&pinsel, &pfad);
  };
  // A limit at the scale's end has no zone beyond it.
  if (Zeigt(kObereGrenzeAktiv) && m_fObereGrenze >= 0.0f && m_fObereGrenze < 1.0f)
    zone(SkalaWinkel(m_fObereGrenze), (1.0f - m_fObereGrenze) * umfang, wertOk ? m_argbFarben[5] : m_argbBlass);
  if (Zeigt(kUntereGrenzeAktiv) && m_fUntereGrenze > 0.0f && m_fUntereGrenze <= 1.0f)
    zone(m_fSkalaStart, m_fUntereGrenze * umfang, wertOk ? m_argbFarben[7] : m_argbBlass);

  const float cx = x + W / 2, cy = y + H;
  auto marke = [&](float m) {
    const float theta = ZeigerBogenmass(-SkalaWinkel(m));
    gp::Pen stift(GpFarbe(wertOk ? m_argbFarben[1] : m_argbBlass), wertOk ? 2.0f : 1.0f);
    g.DrawLine(&stift, cx + std::cos(theta) * (H - t), cy - std::sin(theta) * (H - t), cx + std::cos(theta) * H,
               cy - std::sin(theta) * H);
  };
  if (Zeigt(kObereMarkeAktiv) && m_fObereMarke >= 0.0f && m_fObereMarke <= 1.0f)
    marke(m_fObereMarke);
  if (Zeigt(kUntereMarkeAktiv) && m_fUntereMarke >= 0.0f && m_fUntereMarke <= 1.0f)
    marke(m_fUntereMarke);

  gp::Pen rand(GpFarbe(wertOk ? m_argbFarben[0] : m_argbFarben[1]), 2.0f);
  g.DrawPath(&rand, &band);
}

void CWertAnzeigerZeiger::WertZeichnen(CDC* pDC, float wert, bool wertOk) {
  WertSetzen(wert, wertOk);
  if (Zeigt(kZahlZeigen))
    TextZeichnen(pDC, m_pSchrift, m_szWertText, m_rcWertText, DT_SINGLELINE | DT_CENTER, m_crFarben[1]);
  const CRect& d = m_rcSkala;
  const float H = static_cast<float>(d.Height());
  const float cx = d.left + d.Width() / 2.0f;
  Grafik g(pDC, gp::SmoothingModeHighQuality);
  if (wertOk) {
    const float theta = ZeigerBogenmass(-SkalaWinkel(std::clamp(m_fWert, 0.0f, 1.0f)));
    const float laenge = 1.05f * H;
    const gp::PointF fuss(cx, static_cast<float>(d.bottom));
    const gp::PointF spitze(cx + std::cos(theta) * laenge, d.top + H - std::sin(theta) * laenge);
    gp::Pen nadel(GpFarbe(m_argbFarben[0]), 2.0f);
    g.DrawLine(&nadel, fuss, spitze);
    gp::Pen schatten(MitAlpha(m_argbFarben[2], 100), 4.0f);
    g.DrawLine(&schatten, fuss, spitze);
  }
  const float r = 0.05f * H;
  const gp::RectF nabe(cx - r, d.top + H - r, 2 * r, 2 * r);
  KreisVerlaufFuellen(g, nabe, m_argbFarben[1], m_argbFarben[2]);
  gp::Pen rand(GpFarbe(m_argbFarben[1]), 1.0f);
  g.DrawEllipse(&rand, nabe);
}
