// The curves of a pane: colours, pens and the conversion of samples into
// GDI points. Only the visible samples are converted; where many samples
// fall into one pixel column the run is replaced by its first, lowest,
// highest and last point, which covers the same pixels.
#include <sivrane/Farbtabellen.h>

#include <algorithm>

#include "scope/CnScope.h"
#include "scope/PixelRoutinen.h"
#include "scope/ScopeWnd.h"
#include "undrava/VisDataPolygon.h"

namespace {

// Far outside any pane, yet safe for GDI and for int.
constexpr float kPunktGrenze = 16777216.0f;  // 2^24

// Converting a float outside the range of LONG is undefined in C++, so the value is clamped first
// and then truncated toward zero: 7.9 gives 7. The lower test is negated because any comparison
// with NaN is false, which sends NaN to the lower limit.
inline LONG PixelAusFloat(float v) {
  if (!(v > -kPunktGrenze))  // NaN too
    v = -kPunktGrenze;
  if (v > kPunktGrenze)
    v = kPunktGrenze;
  return static_cast<LONG>(v);
}

inline LONG PixelAusDouble(double v) {
  if (!(v > -kPunktGrenze))
    v = -kPunktGrenze;
  if (v > kPunktGrenze)
    v = kPunktGrenze;
  return static_cast<LONG>(v);
}

// The bulk conversion: the four numbers in single precision, the half pixel
// inside the offsets.
struct Abbildung {
  float xf;
  float xo;
  // Pixel rows grow downward, hence the minus sign. With yFaktor 10, yOffset 5 and a plot height
  // of 100, y = 2 becomes -20 + 95 = row 75.
  float yf;  // minus the y factor
  float yo;  // plot height minus the y offset
  double xfD;
  double xoD;
  LONG X(float x) const { return PixelAusFloat(xf * x + xo); }
  LONG XDoppelt(float x) const { return PixelAusDouble(xfD * x + xoD); }
  LONG Y(float y) const { return PixelAusFloat(yf * y + yo); }
};

// The initialisers follow the order of the members of Abbildung, as this is aggregate
// initialisation; a reordered member must be moved here too.
Abbildung AbbildungVon(double xFaktor, double xOffset, double yFaktor, double yOffset, int plotHoehe) {
  return Abbildung{static_cast<float>(xFaktor), static_cast<float>(xOffset), static_cast<float>(-yFaktor),
                   static_cast<float>(plotHoehe - yOffset), xFaktor, xOffset};
}

// Point k = (x0 + k dx, y[k]).
std::size_t Linien(const Abbildung& t, float x0, float dx, const float* y, std::uint64_t m, POINT* p) {
  for (std::uint64_t k = 0; k < m; ++k) {
    // x is computed afresh from k instead of by adding dx again and again, so rounding errors do
    // not pile up along a long curve.
    const float x = x0 + static_cast<float>(k) * dx;
    p[k].x = t.X(x);
    p[k].y = t.Y(y[k]);
  }
  return static_cast<std::size_t>(m);
}

// The same points with each run of one column reduced to four. The column
// boundaries are searched with the very conversion of Linien, so that every
// kept point is one of its points.
std::size_t LinienVerdichtet(const Abbildung& t, float x0, float dx, const float* y, std::uint64_t m, POINT* p,
                             const CnKurvenUebersicht* uebersicht, const float* alle, std::uint64_t basis) {
  // Column of sample k. The searches below rely on it not falling as k grows, so that a column is
  // one unbroken run of samples.
  auto spalte = [&](std::uint64_t k) { return t.X(x0 + static_cast<float>(k) * dx); };
  std::size_t n = 0;
  std::uint64_t k = 0;
  while (k < m) {
    const LONG c = spalte(k);
    // lo is a sample known to lie in column c, hi one known to lie beyond it, or m. The step
    // doubles until a probe leaves the column or the data, so a run of a thousand samples takes
    // about ten probes.
    std::uint64_t lo = k;
    std::uint64_t hi = m;
    for (std::uint64_t schritt = 1;; schritt *= 2) {
      const std::uint64_t probe = lo + schritt;
      if (probe >= m)
        break;
      if (spalte(probe) != c) {
        hi = probe;
        break;
      }
      lo = probe;
    }
    // Halving the gap until hi is lo + 1 leaves lo on the last sample of the run. Since hi starts
    // as m when the data ended first, the end of the curve needs no special case.
    while (hi - lo > 1) {
      const std::uint64_t mitte = lo + (hi - lo) / 2;
      if (spalte(mitte) == c)
        lo = mitte;
      else
        hi = mitte;
    }
    const std::uint64_t j = lo;
    // Up to four samples go out unchanged. A run thus never yields more points than it has
    // samples, so the result needs no more room than that of Linien.
    if (j - k < 4) {
      for (std::uint64_t i = k; i <= j; ++i)
        p[n++] = POINT{c, t.Y(y[i])};
    } else {
      float a = 0.0f;
      float b = 0.0f;
      bool loZuerst = true;
      // The extremes are looked up by index in the whole curve, hence basis on both ends, while y
      // starts at the first visible sample. loZuerst decides which of the two goes out first,
      // which keeps the path of the line.
      CnKurvenUebersicht::Extreme(uebersicht, alle, basis + k, basis + j, a, b, loZuerst);
      p[n++] = POINT{c, t.Y(y[k])};
      // If this does not hold, as with a NaN in a or b, the run keeps just its first and last
      // point.
      if (a <= b) {
        p[n++] = POINT{c, t.Y(loZuerst ? a : b)};
        p[n++] = POINT{c, t.Y(loZuerst ? b : a)};
      }
      p[n++] = POINT{c, t.Y(y[j])};
    }
    k = j + 1;
  }
  return n;
}

// Per sample (x_k, y[k]) and (x_(k+1), y[k]).
std::size_t Treppen(const Abbildung& t, float x0, float dx, const float* y, std::uint64_t m, POINT* p) {
  for (std::uint64_t k = 0; k < m; ++k) {
    const float x = x0 + static_cast<float>(k) * dx;
    // The right edge of a step is the left edge of the next, so the polyline draws the riser
    // between two samples by itself. p must hold 2 * m points.
    const float weiter = x0 + static_cast<float>(k + 1) * dx;
    const LONG yk = t.Y(y[k]);
    p[2 * k] = POINT{t.X(x), yk};
    p[2 * k + 1] = POINT{t.XDoppelt(weiter), yk};
  }
  return static_cast<std::size_t>(2 * m);
}

// m ÷ 2 min/max pairs as the outline of a band: the first values forward,
// the second values backward.
std::size_t Huelle(const Abbildung& t, float x0, float dx, const float* y, std::uint64_t m, POINT* p) {
  // A last sample without a partner is dropped by the integer division.
  const std::uint64_t paare = m / 2;
  for (std::uint64_t j = 0; j < paare; ++j) {
    // A pair covers two steps and sits in their middle: with x0 = 0 and dx = 1, pair 0 lies at x =
    // 1 and pair 1 at x = 3.
    const LONG x = t.X(x0 + dx + static_cast<float>(2 * j) * dx);
    p[j] = POINT{x, t.Y(y[2 * j])};
    p[2 * paare - 1 - j] = POINT{x, t.Y(y[2 * j + 1])};
  }
  return static_cast<std::size_t>(2 * paare);
}

std::size_t HuelleTreppen(const Abbildung& t, float x0, float dx, const float* y, std::uint64_t m, POINT* p) {
  const std::uint64_t paare = m / 2;
  const std::uint64_t alle = 4 * paare;
  for (std::uint64_t j = 0; j < paare; ++j) {
    // The caller passes x0 half a step before the first sample and the dx / 2 takes that back:
    // with the first sample at 0 and dx = 1, pair 0 spans 0 to 2.
    const LONG xa = t.X(x0 + dx / 2.0f + static_cast<float>(2 * j) * dx);
    const LONG xb = t.X(x0 + dx / 2.0f + static_cast<float>(2 * j + 2) * dx);
    const LONG unten = t.Y(y[2 * j]);
    const LONG oben = t.Y(y[2 * j + 1]);
    p[2 * j] = POINT{xa, unten};
    p[2 * j + 1] = POINT{xb, unten};
    // The second values are filled in from the back so that the outline returns from right to
    // left. For two pairs the first values take slots 0 to 3 and the second values slots 7 down to
    // 4.
    p[alle - 1 - 2 * j] = POINT{xa, oben};
    p[alle - 2 - 2 * j] = POINT{xb, oben};
  }
  return static_cast<std::size_t>(alle);
}

}  // namespace

// alpha is the share of farbe in 256ths, and the clamp keeps 256 - a from wrapping around in
// unsigned arithmetic. A channel of 0 mixed with 255 at alpha 170 gives 255 * 170 / 256 = 169.
COLORREF CnScopeWndBase::Mischen(COLORREF partner, COLORREF farbe, unsigned alpha) {
  const unsigned a = std::min(alpha, 256u);
  auto kanal = [a](unsigned p, unsigned c) { return (p * (256 - a) + c * a) / 256; };
  return RGB(kanal(GetRValue(partner), GetRValue(farbe)), kanal(GetGValue(partner), GetGValue(farbe)),
             kanal(GetBValue(partner), GetBValue(farbe)));
}

COLORREF CnScopeWndBase::Grundfarbe(int farbIndex) const {
  if (m_druckt && m_scope && m_scope->m_farbenFuerWeiss)
    return Farbtabellen::DruckFarbe(farbIndex);
  return Farbtabellen::ScopeFarbe(farbIndex);
}

COLORREF CnScopeWndBase::Mischfarbe(int farbIndex) const {
  const unsigned alpha = m_scope ? m_scope->m_alphaHintergrund : 170;
  // The same condition as in Grundfarbe: a colour from the print palette is mixed with white, a
  // screen colour with the background of the scope. Both tests must change together.
  if (m_druckt && m_scope && m_scope->m_farbenFuerWeiss)
    return Mischen(RGB(255, 255, 255), Grundfarbe(farbIndex), alpha);
  return Mischen(m_scope ? m_scope->Hintergrundfarbe() : RGB(0, 0, 0), Grundfarbe(farbIndex), alpha);
}

bool CnScopeWndBase::PunkteReservieren(std::size_t anzahl) {
  // The buffer grows but does not shrink, so redrawing seldom allocates. Old points are not
  // carried over, and a pointer to m_punkte taken before the call may be stale after it.
  if (anzahl <= m_punkteKapazitaet)
    return true;
  // Allocating before the delete leaves buffer and capacity usable when memory runs out; the curve
  // is then not drawn.
  POINT* neu = new (std::nothrow) POINT[anzahl];
  if (!neu)
    return false;
  delete[] m_punkte;
  m_punkte = neu;
  m_punkteKapazitaet = anzahl;
  return true;
}

void CnScopeWndBase::KurveZeichnen(CDC* dc, const CVisDataItem* item, int farbIndex, int zeile, int breite) {
  if (!dc || !item)
    return;
  const bool hintergrund = item->HasDisplayMode(CVisDataItem::dmBackground);
  const COLORREF gemischt = Mischfarbe(farbIndex);
  if (m_scope && m_scope->m_cursorVerwalter) {
    const CnCursorVerwalter& cv = *m_scope->m_cursorVerwalter;
    for (std::size_t i = 0; i < cv.AnzahlAufgaben(); ++i) {
      const CursorAufgabe* a = cv.Aufgabe(i);
      // Tasks whose range x1 to x2 misses the visible x range get no label.
      if (!a || a->x2 < m_xMin || a->x1 > m_xMax)
        continue;
      if (a->methode > CursorAufgabe::A || CnCursorVerwalter::AufgabeAusgeschlossen(*a, item->Name()))
        continue;
      float wert = 0.0f;
      if (!CnCursorVerwalter::AufgabeWert(*a, item, wert))
        continue;
      wchar_t text[CnScaleArea::kTextPuffer];
      if (CnScaleArea* y = Skala(1))
        y->KurzWertText(wert, text);
      else
        swprintf(text, CnScaleArea::kTextPuffer, L"%5.2f", static_cast<double>(wert));
      MarkenTextZeichnen(dc, a->x2, text, gemischt, zeile + 1);
    }
  }
  // The cursor labels come before this test, so an item that is not valid still passes through the
  // loop above but gets no line.
  if (!item->IsValid())
    return;
  const int w = item->HasDisplayMode(CVisDataItem::dmThick) ? 2 * breite : breite;
  CPen stift(PS_INSIDEFRAME, w, hintergrund ? gemischt : Grundfarbe(farbIndex));
  CBrush pinsel(item->HasDisplayMode(CVisDataItem::dmEnvelope) ? gemischt : Grundfarbe(farbIndex));
  CPen* alterStift = dc->SelectObject(&stift);
  CBrush* alterPinsel = dc->SelectObject(&pinsel);
  if (item->DtIsVector())
    VektorZeichnen(dc, static_cast<const CVisDataVector*>(item));
  else if (item->DtIsPolygon())
    PolygonZeichnen(dc, static_cast<const CVisDataPolygon*>(item));
  // A GDI object must not be destroyed while it is selected into a device context, so the old ones
  // go back before stift and pinsel leave scope.
  dc->SelectObject(alterPinsel);
  dc->SelectObject(alterStift);
}

void CnScopeWndBase::KurveSchwarzWeissZeichnen(CDC* dc, const CVisDataItem* item, int farbIndex) {
  if (!dc || !item || !item->IsValid())
    return;
  int stil = PS_SOLID;
  COLORREF farbe = RGB(0, 0, 0);
  switch (farbIndex) {
    case 2:
    case 10:
      stil = PS_DASH;
      break;
    case 3:
    case 11:
      break;
    case 4:
    case 12:
      stil = PS_DOT;
      break;
    case 5:
      stil = PS_DASHDOT;
      break;
    case 6:
    case 7:
      stil = PS_DASHDOTDOT;
      break;
    case 19:
      stil = PS_DASHDOTDOT;
      farbe = RGB(0xB4, 0xB4, 0xB4);
      break;
    default: {
      const COLORREF c = Farbtabellen::ScopeFarbe(farbIndex);
      // Indices without a line style of their own stay solid, in the mean of their palette
      // channels: RGB(255, 128, 0) gives 383 / 3 = 127.
      const int grau = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
      farbe = RGB(grau, grau, grau);
    }
  }
  CPen stift(stil, item->HasDisplayMode(CVisDataItem::dmThick) ? 2 : 1, farbe);
  CPen* alt = dc->SelectObject(&stift);
  // A dash pattern runs along the whole line: every point must stay.
  m_alleLinienPunkte = stil != PS_SOLID;
  if (item->DtIsVector())
    VektorZeichnen(dc, static_cast<const CVisDataVector*>(item));
  else if (item->DtIsPolygon())
    PolygonZeichnen(dc, static_cast<const CVisDataPolygon*>(item));
  m_alleLinienPunkte = false;
  dc->SelectObject(alt);
}

void CnScopeWndBase::VektorZeichnen(CDC* dc, const CVisDataVector* v) {
  const std::uint64_t n = v ? v->DLen() : 0;
  const float* y = v ? v->FData() : nullptr;
  if (!dc || n < 2 || !y)
    return;
  const float x0 = v->XRange().first;
  const float dx = v->XDelta();
  // With m_absX set the axis shows scaled x values. The pane limits are therefore divided by f to
  // find the samples, and sample positions are multiplied by f for drawing.
  const float f = m_scope && m_scope->m_absX ? v->ScaleFactor() : 1.0f;
  const std::uint32_t modus = v->DisplayMode();
  const bool huelle = (modus & CVisDataItem::dmEnvelope) != 0;
  const bool gefuellt = (modus & CVisDataItem::dmFilled) != 0;

  std::int64_t i0 = static_cast<std::int64_t>(v->GetIndex(static_cast<float>(m_xMin / f)));
  std::int64_t i1 = std::min<std::int64_t>(static_cast<std::int64_t>(v->GetIndex(static_cast<float>(m_xMax / f))) + 1,
                                           static_cast<std::int64_t>(n) - 1);
  const std::int64_t ni = static_cast<std::int64_t>(n);
  if (huelle) {
    // Envelope samples come in pairs, so the range must start on an even and end on an odd index.
    // With 11 samples and i1 = 10, the OR gives 11, which is past the end, and the subtraction
    // gives 9, the end of the last full pair.
    i0 &= ~std::int64_t{1};
    if (i0 > 2)
      i0 -= 2;
    i1 |= 1;
    if (i1 >= ni)
      i1 -= 2;
  }
  if (i0 < 0)
    i0 = 0;
  if (!(i0 < i1))
    return;
  const std::uint64_t m = static_cast<std::uint64_t>(i1 - i0 + 1);
  // Room for the stairs of the visible samples and two corners; the
  // conversion never needs more.
  if (!PunkteReservieren(static_cast<std::size_t>(2 * m + 4)))
    return;
  const float xs = x0 + static_cast<float>(i0) * dx;
  const float* ys = y + i0;
  const Abbildung t = AbbildungVon(m_xFaktor, m_xOffset, m_yFaktor, m_yOffset, m_plotHoehe);
  const bool treppe = huelle || (!(modus & CVisDataItem::dmBackground) &&
                                 ((modus & CVisDataItem::dmStairs) || (m_scope && m_scope->m_treppe == 1)));
  const double proPixel = static_cast<double>(dx) * m_xFaktor;
  const float xEnde = x0 + static_cast<float>(i1) * dx;
  POINT* p = m_punkte;
  if (treppe && proPixel > 1.0) {
    // A step is centred on its sample and so begins half a sample early: with f = 1, a sample at
    // 10 and dx = 2, it spans 9 to 11.
    const float start = (xs - dx / 2.0f) * f;
    const float schritt = dx * f;
    if (gefuellt) {
      // A filled curve gets a corner on the zero line at both ends, so that the polygon closes
      // along y = 0. The samples therefore start at p + 1, and k + 2 points are drawn.
      p[0] = POINT{Pos2PixelX(start), Pos2PixelY(0.0f)};
      const std::size_t k = Treppen(t, start, schritt, ys, m, p + 1);
      p[k + 1] = POINT{Pos2PixelX((xEnde + dx / 2.0f) * f), Pos2PixelY(0.0f)};
      dc->Polygon(p, static_cast<int>(k + 2));
    } else if (!huelle) {
      dc->Polyline(p, static_cast<int>(Treppen(t, start, schritt, ys, m, p)));
    } else {
      dc->Polygon(p, static_cast<int>(HuelleTreppen(t, start, schritt, ys, m, p)));
    }
    return;
  }
  const float start = xs * f;
  const float schritt = dx * f;
  // Many samples per column: the reduced points, with the summary when the
  // pane keeps one. Dashed pens need every point.
  const bool dicht = !m_alleLinienPunkte && m > 4 * static_cast<std::uint64_t>(std::max(m_plotBreite, 1));
  auto linien = [&](POINT* ziel) {
    if (!dicht)
      return Linien(t, start, schritt, ys, m, ziel);
    // ys starts at sample i0 for the points, while y and i0 let the extremes be looked up in the
    // whole curve.
    return LinienVerdichtet(t, start, schritt, ys, m, ziel, KurvenUebersicht(v), y, static_cast<std::uint64_t>(i0));
  };
  if (!gefuellt) {
    if (huelle && proPixel >= 1.0)
      dc->Polygon(p, static_cast<int>(Huelle(t, start, schritt, ys, m, p)));
    else
      dc->Polyline(p, static_cast<int>(linien(p)));
    return;
  }
  p[0] = POINT{Pos2PixelX(start), Pos2PixelY(0.0f)};
  const std::size_t k = linien(p + 1);
  p[k + 1] = POINT{Pos2PixelX(xEnde * f), Pos2PixelY(0.0f)};
  dc->Polygon(p, static_cast<int>(k + 2));
}

void CnScopeWndBase::PolygonZeichnen(CDC* dc, const CVisDataPolygon* polygon) {
  const std::uint64_t n = polygon ? polygon->NPoints() : 0;
  const float* paare = polygon ? polygon->FData() : nullptr;
  // The upper limit keeps the point count 4 * n passed to GDI within int: 4 * 0x1FFFFFFF is
  // 0x7FFFFFFC.
  if (!dc || n < 2 || !paare || n > 0x1FFFFFFFu)
    return;
  if (!PunkteReservieren(static_cast<std::size_t>(4 * n)))
    return;
  const std::uint32_t modus = polygon->DisplayMode();
  const bool gefuellt = (modus & CVisDataItem::dmFilled) != 0;
  const int treppe = m_scope ? m_scope->m_treppe : 0;
  const bool edit = m_scope && m_scope->m_editMode;
  const Abbildung t = AbbildungVon(m_xFaktor, m_xOffset, m_yFaktor, m_yOffset, m_plotHoehe);
  // The plain outline. A filled polygon ignores the stairs setting of the scope but not its own
  // dmStairs mode. In the edit mode the points get ticks, except on background curves.
  if ((treppe == 0 || gefuellt) && !(modus & CVisDataItem::dmStairs) &&
      (!edit || (modus & CVisDataItem::dmBackground))) {
    for (std::uint64_t i = 0; i < n; ++i)
      m_punkte[i] = POINT{t.X(paare[2 * i]), t.Y(paare[2 * i + 1])};
    if (gefuellt)
      dc->Polygon(m_punkte, static_cast<int>(n));
    else
      dc->Polyline(m_punkte, static_cast<int>(n));
    return;
  }
  // Every point as a vertical tick of 3 pixels each way, in one polyline.
  static_assert(sizeof(POINT) == 2 * sizeof(std::int32_t));
  // Four output points per input point, which is why 4 * n were reserved. They are written as
  // pairs of 32-bit integers over the POINT array, whose size the assertion above checks.
  KoordinatenMitMarken(paare, t.xf, t.xo, t.yf, t.yo, reinterpret_cast<std::int32_t*>(m_punkte),
                       static_cast<std::uint32_t>(n), 3);
  dc->Polyline(m_punkte, static_cast<int>(4 * n));
}
