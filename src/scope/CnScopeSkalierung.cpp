// The scaling of a scope: data ranges over the visible curves, the division
// of a range into nice steps, and the operations that autoscale, place,
// step, zoom and set the scales.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "scope/CnScope.h"

namespace {

// Turns the data ranges of the visible curves into axis scales with round steps, and moves, zooms,
// stores and restores those scales. A scale is a start, a step made of mantissa and power of ten,
// and an end that follows from the number of divisions. Operations that depend on the data refresh
// the ranges first, since the division reads them; then the scale changes, y is passed to the
// panes, and the windows are told last. Axes are chosen by bits: 1 for x, 2 for y, 4 for z.
constexpr double kMinSpanne = 1e-25;

// A range that is widened by another.
void SkalierungWeiten(double& lo, double& hi, double neuLo, double neuHi) {
  // std::min and std::max keep their first argument when a comparison fails, so a NaN in the new
  // bounds is ignored. One already stored stays until SkalierungNanReparieren.
  lo = std::min(lo, neuLo);
  hi = std::max(hi, neuHi);
}

// A NaN minimum becomes 0, a NaN maximum minimum + 1.
void SkalierungNanReparieren(double& lo, double& hi) {
  if (std::isnan(lo))
    lo = 0.0;
  if (std::isnan(hi))
    hi = lo + 1.0;
}

// A pane's y data range: set by its first curve, widened by the others.
template <class Achse>
void SkalierungPaneWeiten(Achse& p, double yMin, double yMax) {
  // Without the flag the placeholder 0 … 1 would count as data, and a first curve from 5 to 7
  // would yield 0 … 7.
  if (p.leer) {
    p.datenMin = yMin;
    p.datenMax = yMax;
    p.leer = false;
  } else {
    SkalierungWeiten(p.datenMin, p.datenMax, yMin, yMax);
  }
}

// Every pane's y data range back to 0 … 1, without curves.
template <class Achse, std::size_t N>
void SkalierungPanesLeeren(Achse (&panes)[N]) {
  for (Achse& p : panes) {
    p.datenMin = 0.0;
    p.datenMax = 1.0;
    p.leer = true;
  }
}

// The nearest multiple of the step, halves upward.
double SkalierungRunden(double v, double schritt) { return std::floor(v / schritt + 0.5) * schritt; }

struct SkalierungFenster {
  double oben;   // the span per ten divisions ends below it
  double unten;  // and starts at it
};

// Steps 1 and 2 of the division: span per ten divisions, brought into the
// window by powers of ten. Returns the normalised span.
double SkalierungNormieren(double lo, double hi, int n, SkalierungFenster fenster, double& dekade, int& exponent) {
  double spanne = hi - lo;
  dekade = 1.0;
  exponent = 0;
  // The negated test also catches a NaN span. For ten divisions the substitute is 9, which leads
  // to a step of 1.
  if (!(spanne > 0.0))
    spanne = n - 1;
  // Relating the span to ten divisions lets one table of thresholds serve other division counts:
  // 40 over 8 divisions counts as 50.
  if (n != 10 && n != 0)
    spanne = spanne * 10.0 / n;
  // A span of 350 becomes 35 with dekade 10 and exponent 1. The limits on the exponent end the
  // loops for spans that never reach the window, such as infinity here or 0 below.
  while (spanne >= fenster.oben && exponent < 100) {
    spanne /= 10.0;
    dekade *= 10.0;
    ++exponent;
  }
  while (spanne < fenster.unten && exponent >= -99) {
    spanne *= 10.0;
    dekade /= 10.0;
    --exponent;
  }
  return spanne;
}

}  // namespace

// ---- division and zoom steps

void CnScope::SkalenteilungBerechnen(double lo, double hi, int n, Achse_t& achse) {
  const double s = SkalierungNormieren(lo, hi, n, {80.0, 8.0}, achse.dekade, achse.exponent);
  // Ten divisions of the chosen mantissa are at least as long as s: 35 takes 5, because 50 holds
  // it and 30 does not. The comparisons are strict, so exactly 50 still takes 5.
  achse.mantisse = s > 60 ? 8 : s > 50 ? 6 : s > 30 ? 5 : s > 20 ? 3 : s > 15 ? 2 : s > 10 ? 1.5 : 1;
  SkalaAbStufe(lo, n, achse);
}

// Time axes have their own row of mantissas and a window that matches it. A span of 70 over ten
// divisions gets a step of 10 here, where the ordinary division gives 8.
void CnScope::SkalenteilungBerechnenZeitachse(double lo, double hi, int n, Achse_t& achse) {
  const double s = SkalierungNormieren(lo, hi, n, {60.0, 6.0}, achse.dekade, achse.exponent);
  achse.mantisse = s > 50 ? 6 : s > 40 ? 5 : s > 30 ? 4 : s > 20 ? 3 : s > 12 ? 2 : s > 10 ? 1.2 : 1;
  SkalaAbStufe(lo, n, achse);
}

void CnScope::SkalaAbStufe(double lo, int n, Achse_t& achse) {
  // The scale starts at the largest multiple of the step not above lo.
  const double schritt = achse.Schritt();
  // floor rounds negative values downward too: -7 with a step of 5 gives -10, while cutting off
  // the fraction would give -5 and lose the lowest values.
  achse.min = std::floor(lo / schritt) * schritt;
  achse.max = achse.min + n * schritt;
}

void CnScope::ZoomSchritt(bool raus, bool zentriert, double mitte, bool zeit, int n, Achse_t& a) {
  const double m = a.mantisse;
  // Both helpers change decade and exponent as a side effect and return the mantissa that begins
  // the neighbouring decade. They run just at the end of a row: 8 with dekade 10 zooms out to 1
  // with dekade 100.
  auto dekadeHoch = [&a](double neu) {
    a.dekade *= 10.0;
    ++a.exponent;
    return neu;
  };
  auto dekadeRunter = [&a](double neu) {
    a.dekade /= 10.0;
    --a.exponent;
    return neu;
  };
  // Comparing with >= also serves a mantissa that is not in the row: 4, left over from a time
  // axis, zooms out to 5 and in to 2.
  if (!zeit && raus)
    a.mantisse = m >= 8 ? dekadeHoch(1) : m >= 6 ? 8 : m >= 5 ? 6 : m >= 3 ? 5 : m >= 2 ? 3 : m >= 1.5 ? 2 : 1.5;
  else if (!zeit)
    a.mantisse = m >= 8 ? 6 : m >= 6 ? 5 : m >= 5 ? 3 : m >= 3 ? 2 : m >= 2 ? 1.5 : m >= 1.5 ? 1 : dekadeRunter(8);
  else if (raus)
    a.mantisse = m >= 6 ? dekadeHoch(1) : m >= 5 ? 6 : m >= 4 ? 5 : m >= 3 ? 4 : m >= 2 ? 3 : m >= 1.2 ? 2 : 1.2;
  else
    a.mantisse = m >= 6 ? 5 : m >= 5 ? 4 : m >= 4 ? 3 : m >= 3 ? 2 : m >= 2 ? 1.2 : m >= 1.2 ? 1 : dekadeRunter(6);
  const double schritt = a.Schritt();
  // The step must already be the new one, because the start is computed from it and rounded to it.
  // A centre of 270 with ten divisions of 50 gives 20, rounded to 0, so the centre can shift by up
  // to half a step.
  const double start = zentriert ? mitte - n * schritt * 0.5 : a.min;
  a.min = SkalierungRunden(start, schritt);
  a.max = a.min + n * schritt;
}

// SkalaEinheitSetzen sets m_xZeitachse without dividing the axis again, so a change of unit
// reaches the steps here, with the next division.
void CnScope::XTeilen(double lo, double hi) {
  if (m_xZeitachse)
    SkalenteilungBerechnenZeitachse(lo, hi, m_teilungX, m_x);
  else
    SkalenteilungBerechnen(lo, hi, m_teilungX, m_x);
}

// ---- data ranges

void CnScope::GlobalesMinMaxBerechnen() {
  for (Achse_t* a : {&m_x, &m_y, &m_z}) {
    a->datenMin = 0.0;
    a->datenMax = 1.0;
  }
  SkalierungPanesLeeren(m_paneY);
  bool erste = true;
  bool ersteZ = true;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
    const auto* k = static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos));
    const CVisDataItem* d = k->m_pDaten;
    if (!k->m_sichtbar || !d || !d->IsValid())
      continue;
    d->CalcRange(CVisDataItem::daAll);
    const double xMin = d->XRange().first;
    const double xMax = m_absX ? d->XRange().second * d->ScaleFactor() : d->XRange().second;
    const double yMin = d->YRange().first;
    const double yMax = d->YRange().second;
    if (erste) {
      m_x.datenMin = xMin, m_x.datenMax = xMax;
      m_y.datenMin = yMin, m_y.datenMax = yMax;
      erste = false;
    } else {
      SkalierungWeiten(m_x.datenMin, m_x.datenMax, xMin, xMax);
      SkalierungWeiten(m_y.datenMin, m_y.datenMax, yMin, yMax);
    }
    // z needs a first flag of its own, because curves without a z range may come earlier and clear
    // erste.
    if (d->DtIsArray() || d->DtIsGrid()) {
      if (ersteZ)
        m_z.datenMin = d->ZRange().first, m_z.datenMax = d->ZRange().second;
      else
        SkalierungWeiten(m_z.datenMin, m_z.datenMax, d->ZRange().first, d->ZRange().second);
      ersteZ = false;
    }
    if (k->m_pane < static_cast<unsigned>(kPanes))
      SkalierungPaneWeiten(m_paneY[k->m_pane], yMin, yMax);
  }
  for (Achse_t* a : {&m_x, &m_y, &m_z})
    SkalierungNanReparieren(a->datenMin, a->datenMax);
  // A flat range grows by one current step on both sides: a constant 3 with a step of 0.5 becomes
  // 2.5 … 3.5.
  if (m_y.datenMax - m_y.datenMin < kMinSpanne) {
    m_y.datenMin -= YStep();
    m_y.datenMax += YStep();
  }
  // A minimum interval widens a range but never narrows it: data from 2 to 5 with an interval 0 …
  // 4 give 0 … 5.
  if (m_mindestBits & 1)
    SkalierungWeiten(m_x.datenMin, m_x.datenMax, m_mindestUnten[0], m_mindestOben[0]);
  if (m_mindestBits & 2) {
    SkalierungWeiten(m_y.datenMin, m_y.datenMax, m_mindestUnten[1], m_mindestOben[1]);
    for (Achse_t& p : m_paneY) {
      p.datenMin = std::max(p.datenMin, m_y.datenMin);
      p.datenMax = std::min(p.datenMax, m_y.datenMax);
    }
  }
  if (m_mindestBits & 4)
    SkalierungWeiten(m_z.datenMin, m_z.datenMax, m_mindestUnten[2], m_mindestOben[2]);
  for (Achse_t* a : {&m_x, &m_y, &m_z})
    SkalierungNanReparieren(a->datenMin, a->datenMax);
  for (Achse_t& p : m_paneY) {
    if (std::isnan(p.datenMin))
      p.datenMin = m_y.datenMin;
    if (std::isnan(p.datenMax))
      p.datenMax = m_y.datenMax;
    // This also catches a pane without curves after the clipping above: its 0 … 1 against a shared
    // 5 … 7 has become 5 … 1, whose width of -4 is below the limit.
    if (p.datenMax - p.datenMin < kMinSpanne)
      p.datenMin = m_y.datenMin, p.datenMax = m_y.datenMax;
  }
}

// Returns true when the stored y range was replaced and the scale must be divided again. If there
// are curves, the pane ranges are rebuilt even when the result is false.
bool CnScope::GlobalenYBereichBerechnen() {
  if (m_kurven->IsEmpty())
    return false;
  SkalierungPanesLeeren(m_paneY);
  bool erste = true;
  double lo = 0.0;
  double hi = 1.0;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;) {
    const auto* k = static_cast<const CnScopeCurve*>(m_kurven->GetNext(pos));
    const CVisDataItem* d = k->m_pDaten;
    if (!k->m_sichtbar || !d)
      continue;
    d->CalcRange(CVisDataItem::daY);
    const double yMin = d->YRange().first;
    const double yMax = d->YRange().second;
    if (erste) {
      lo = yMin, hi = yMax;
      if (m_mindestBits & 2)
        SkalierungWeiten(lo, hi, m_mindestUnten[1], m_mindestOben[1]);
      erste = false;
    } else {
      SkalierungWeiten(lo, hi, yMin, yMax);
    }
    if (k->m_pane < static_cast<unsigned>(kPanes))
      SkalierungPaneWeiten(m_paneY[k->m_pane], yMin, yMax);
  }
  if (erste || m_kontinuierlichMinSpanne > hi - lo)
    return false;
  // Changes within one step would only make the scale jitter.
  const double schritt = YStep();
  // With 0 … 100 stored and a step of 10, 4 … 108 is dropped and 4 … 112 taken. The comparison is
  // with the stored range, not with the previous call's, so a slow drift adds up until it counts.
  if (std::fabs(lo - m_y.datenMin) < schritt && std::fabs(hi - m_y.datenMax) < schritt)
    return false;
  m_y.datenMin = lo;
  m_y.datenMax = hi;
  SkalierungNanReparieren(m_y.datenMin, m_y.datenMax);
  return true;
}

// Copies the scale but not the data range, which stays separate for each pane. Inactive panes
// receive the scale as well.
void CnScope::GlobaleYSkalaVerteilen() {
  for (Achse_t& p : m_paneY) {
    p.min = m_y.min;
    p.max = m_y.max;
    p.dekade = m_y.dekade;
    p.mantisse = m_y.mantisse;
    p.exponent = m_y.exponent;
  }
}

// ---- telling the windows

void CnScope::PanesSkalierungGeaendert() {
  for (unsigned i = 0; i < m_aktivePanes; ++i) {
    m_panes[i]->TransformationBerechnen();
    PaneNeuMalenFenster(i);
  }
}

void CnScope::PanesPositionGeaendert() {
  for (unsigned i = 0; i < m_aktivePanes; ++i) {
    m_panes[i]->SkalierungUebernehmen();
    PaneNeuMalenFenster(i);
  }
}

// ---- operations

void CnScope::AutoscaleAusfuehren(int achsen, int pane) {
  GlobalesMinMaxBerechnen();
  if (achsen & 1)
    XTeilen(m_x.datenMin, m_x.datenMax);
  if (achsen & 2) {
    SkalenteilungBerechnen(m_y.datenMin, m_y.datenMax, m_teilungY, m_y);
    if (m_globaleY) {
      GlobaleYSkalaVerteilen();
    } else {
      for (unsigned i = 0; i < m_aktivePanes; ++i)
        if (pane < 0 || static_cast<unsigned>(pane) == i)
          SkalenteilungBerechnen(m_paneY[i].datenMin, m_paneY[i].datenMax, m_teilungY, m_paneY[i]);
    }
  }
  if (achsen & 4)
    SkalenteilungBerechnen(m_z.datenMin, m_z.datenMax, m_teilungZ, m_z);
  SkalenAktualisieren(m_zAchse);
  PanesSkalierungGeaendert();
  LegendenNeuMalen(-1);
  Skaliert(achsen);
}

// The limits are divided like data, so 3 … 97 over ten divisions becomes 0 … 100. The y scale goes
// to all panes even if they have separate scales, and Skaliert is not called.
void CnScope::SkalierungSetzen(int achsen, double minimum, double maximum) {
  if (achsen & 1)
    XTeilen(minimum, maximum);
  if (achsen & 2) {
    SkalenteilungBerechnen(minimum, maximum, m_teilungY, m_y);
    GlobaleYSkalaVerteilen();
  }
  if (achsen & 4)
    SkalenteilungBerechnen(minimum, maximum, m_teilungZ, m_z);
  SkalenAktualisieren(m_zAchse);
  PanesSkalierungGeaendert();
  LegendenNeuMalen(-1);
}

void CnScope::SkalierungSetzen(const SkalierungSettings_t& s) {
  if (!s.gueltig)
    return;
  GlobalesMinMaxBerechnen();
  // Start and step are taken over without rounding. The end is not stored but follows from this
  // scope's divisions: start 20 with a step of 50 ends at 420 for 8 divisions and at 520 for 10.
  auto setzen = [](Achse_t& a, double min, double dekade, double mantisse, int exponent, int n) {
    a.dekade = dekade;
    a.mantisse = mantisse;
    a.exponent = exponent;
    a.min = min;
    a.max = min + n * mantisse * dekade;
  };
  setzen(m_x, s.minX, s.dekadeX, s.mantisseX, s.exponentX, m_teilungX);
  setzen(m_y, s.minY, s.dekadeY, s.mantisseY, s.exponentY, m_teilungY);
  setzen(m_z, s.minZ, s.dekadeZ, s.mantisseZ, s.exponentZ, m_teilungZ);
  GlobaleYSkalaVerteilen();
  SkalenAktualisieren(m_zAchse);
  m_letzteYAktualisierung = m_uhr();
  PanesSkalierungGeaendert();
}

void CnScope::SkalierungHolen(SkalierungSettings_t& s) const {
  s.minX = m_x.min, s.minY = m_y.min, s.minZ = m_z.min;
  s.dekadeX = m_x.dekade, s.dekadeY = m_y.dekade, s.dekadeZ = m_z.dekade;
  s.mantisseX = m_x.mantisse, s.mantisseY = m_y.mantisse, s.mantisseZ = m_z.mantisse;
  s.exponentX = m_x.exponent, s.exponentY = m_y.exponent, s.exponentZ = m_z.exponent;
  s.gueltig = true;
}

void CnScope::SkalaMerken() {
  SkalierungHolen(m_gemerkt);
  m_buttons->MerkenAnzeigen();
}

void CnScope::SkalierungUebernehmen(const CnScope& andere) {
  auto uebernehmen = [](Achse_t& a, const Achse_t& b, int n) {
    a.min = b.min;
    a.dekade = b.dekade;
    a.exponent = b.exponent;
    a.mantisse = b.mantisse;
    a.max = a.min + n * a.Schritt();
  };
  uebernehmen(m_x, andere.m_x, m_teilungX);
  uebernehmen(m_y, andere.m_y, m_teilungY);
  uebernehmen(m_z, andere.m_z, m_teilungZ);
  m_globaleY = andere.m_globaleY;
  for (int i = 0; i < kPanes; ++i) {
    m_paneY[i].min = andere.m_paneY[i].min;
    m_paneY[i].max = andere.m_paneY[i].max;
    m_paneY[i].dekade = andere.m_paneY[i].dekade;
    m_paneY[i].mantisse = andere.m_paneY[i].mantisse;
    m_paneY[i].exponent = andere.m_paneY[i].exponent;
    m_paneYEinheit[i] = andere.m_paneYEinheit[i];
  }
  m_absX = andere.m_absX;
  m_kontinuierlichY = andere.m_kontinuierlichY;
  m_kontinuierlichMinSpanne = andere.m_kontinuierlichMinSpanne;
  m_mindestBits = andere.m_mindestBits;
  for (int i = 0; i < 3; ++i) {
    m_mindestUnten[i] = andere.m_mindestUnten[i];
    m_mindestOben[i] = andere.m_mindestOben[i];
  }
  if (!m_panesWindow->GetSafeHwnd())
    return;
  SkalenAktualisieren(m_zAchse);
  PanesSkalierungGeaendert();
  OnSize(m_rScope);
}

std::pair<double, double> CnScope::Skalenbereich(int achse) const {
  // The lowest set bit wins: 3 gives x, 6 gives y, and 0 falls through to z.
  const Achse_t& a = (achse & 1) ? m_x : (achse & 2) ? m_y : m_z;
  return {a.min, a.max};
}

void CnScope::SkalaPositionAusfuehren(int achsen, double wert) {
  if (achsen & 1) {
    m_x.min = SkalierungRunden(wert, XStep());
    m_x.max = m_x.min + m_teilungX * XStep();
    m_xSkala->BeschriftungAktualisieren();
  }
  if (achsen & 2) {
    // For y and z the value is the upper end, for x the lower. With a step of 10 and 8 divisions,
    // 47 gives a maximum of 50 and a minimum of -30.
    m_y.max = SkalierungRunden(wert, YStep());
    m_y.min = m_y.max - m_teilungY * YStep();
    GlobaleYSkalaVerteilen();
    LegendenNeuMalen(-1);
    m_ySkala->BeschriftungAktualisieren();
  }
  if ((achsen & 4) && m_zAchse) {
    m_z.max = SkalierungRunden(wert, ZStep());
    m_z.min = m_z.max - m_teilungZ * ZStep();
    m_zSkala->BeschriftungAktualisieren();
  }
  PanesPositionGeaendert();
  Skaliert(achsen);
  // Ends a running scroll, so the next SkalaPositionAusfuehrenScroll reports a start again.
  m_scrollt = false;
}

void CnScope::SkalaPositionAusfuehrenScroll(int achsen, double wert) {
  if (!m_scrollt) {
    m_scrollt = true;
    PostMessageToParentView(WM_SCOPE_BILDLAUF_START, static_cast<WPARAM>(achsen), 0);
  }
  if (achsen & 1) {
    // While scrolling the value is not rounded to the step, unlike in SkalaPositionAusfuehren.
    m_x.min = wert;
    m_x.max = wert + m_teilungX * XStep();
    m_xSkala->BeschriftungAktualisieren();
  }
  if (achsen & 2) {
    m_y.max = wert;
    m_y.min = wert - m_teilungY * YStep();
    GlobaleYSkalaVerteilen();
    m_ySkala->BeschriftungAktualisieren();
  }
  if ((achsen & 4) && m_zAchse) {
    m_z.max = wert;
    m_z.min = wert - m_teilungZ * ZStep();
    m_zSkala->BeschriftungAktualisieren();
  }
  PanesPositionGeaendert();
  PostMessageToParentView(WM_SCOPE_BILDLAUF, static_cast<WPARAM>(achsen), 0);
}

void CnScope::SkalaPositionUrsprungAusfuehren(int achsen) {
  if (achsen & 1) {
    m_x.min = 0.0;
    m_x.max = m_teilungX * XStep();
  }
  if (achsen & 2) {
    auto ursprung = [this](Achse_t& a) {
      // The integer division keeps zero on a grid line: 7 divisions reach from -3 to 4 steps.
      a.min = m_yZoomZentriert ? -(m_teilungY / 2) * a.Schritt() : 0.0;
      a.max = a.min + m_teilungY * a.Schritt();
    };
    if (m_globaleY) {
      ursprung(m_y);
      GlobaleYSkalaVerteilen();
    } else {
      for (unsigned i = 0; i < m_aktivePanes; ++i)
        ursprung(m_paneY[i]);
    }
    LegendenNeuMalen(-1);
  }
  if (achsen & 4) {
    m_z.min = 0.0;
    m_z.max = m_teilungZ * ZStep();
  }
  SkalenAktualisieren(m_zAchse);
  PanesPositionGeaendert();
  Skaliert(achsen);
  m_scrollt = false;
}

void CnScope::SkalaSchrittAusfuehren(int achsen, int schritte, int pane) {
  GlobalesMinMaxBerechnen();
  if (achsen & 1) {
    m_x.min += schritte * XStep();
    m_x.max += schritte * XStep();
  }
  if (achsen & 2) {
    m_y.min += schritte * YStep();
    m_y.max += schritte * YStep();
    if (m_globaleY) {
      GlobaleYSkalaVerteilen();
    } else {
      for (unsigned i = 0; i < m_aktivePanes; ++i) {
        if (pane >= 0 && static_cast<unsigned>(pane) != i)
          continue;
        m_paneY[i].min += schritte * YStep(static_cast<int>(i));
        m_paneY[i].max += schritte * YStep(static_cast<int>(i));
      }
    }
  }
  if (achsen & 4) {
    m_z.min += schritte * ZStep();
    m_z.max += schritte * ZStep();
  }
  SkalenAktualisieren(m_zAchse);
  m_letzteYAktualisierung = m_uhr();
  PanesPositionGeaendert();
  LegendenNeuMalen(-1);
  Skaliert(achsen);
}

void CnScope::SkalaZoomAusfuehren(int achsen, int raus, int pane, bool zentriert) {
  GlobalesMinMaxBerechnen();
  bool xZentriert = zentriert;
  bool aufCursorn = false;
  if (achsen & 1) {
    double mitte = (m_x.min + m_x.max) * 0.5;
    if (m_cursorVerwalter->CursorAn(0)) {
      const double c = m_cursorVerwalter->CursorAn(1)
                           ? (m_cursorVerwalter->CursorX(0) + m_cursorVerwalter->CursorX(1)) * 0.5
                           : m_cursorVerwalter->CursorX(0);
      // A cursor outside the visible range is ignored, since centring on it would throw the
      // present view off the axis. When it counts, m_y and z are zoomed around their middles too,
      // which is why both flags outlive this block.
      if (c >= m_x.min && c <= m_x.max) {
        mitte = c;
        xZentriert = true;
        aufCursorn = true;
      }
    }
    ZoomSchritt(raus != 0, xZentriert, mitte, m_xZeitachse, m_teilungX, m_x);
    m_xSkala->BeschriftungAktualisieren();
  }
  if (achsen & 2) {
    ZoomSchritt(raus != 0, zentriert || aufCursorn || m_yZoomZentriert, (m_y.min + m_y.max) * 0.5, false, m_teilungY,
                m_y);
    if (m_globaleY) {
      GlobaleYSkalaVerteilen();
    } else {
      for (unsigned i = 0; i < m_aktivePanes; ++i)
        if (pane < 0 || static_cast<unsigned>(pane) == i)
          ZoomSchritt(raus != 0, m_yZoomZentriert, (m_paneY[i].min + m_paneY[i].max) * 0.5, false, m_teilungY,
                      m_paneY[i]);
    }
    m_letzteYAktualisierung = m_uhr();
    LegendenNeuMalen(-1);
    m_ySkala->BeschriftungAktualisieren();
  }
  if ((achsen & 4) && m_zAchse) {
    ZoomSchritt(raus != 0, xZentriert, (m_z.min + m_z.max) * 0.5, false, m_teilungZ, m_z);
    m_zSkala->BeschriftungAktualisieren();
  }
  PanesSkalierungGeaendert();
  Skaliert(achsen);
}

void CnScope::SkalaAktualisieren() {
  GlobalesMinMaxBerechnen();
  m_xSkala->BildlaufAktualisieren(m_x.datenMin, m_x.datenMax, m_x.min, m_x.max);
  m_ySkala->BildlaufAktualisieren(m_y.datenMin, m_y.datenMax, m_y.min, m_y.max);
  if (m_zAchse)
    m_zSkala->BildlaufAktualisieren(m_z.datenMin, m_z.datenMax, m_z.min, m_z.max);
  m_letzteYAktualisierung = m_uhr();
}

void CnScope::SkalaAktualisierenY() {
  // The call has already refreshed the pane ranges, so they can be divided without another pass
  // over the curves.
  if (GlobalenYBereichBerechnen()) {
    SkalenteilungBerechnen(m_y.datenMin, m_y.datenMax, m_teilungY, m_y);
    if (m_globaleY)
      GlobaleYSkalaVerteilen();
    else
      for (unsigned i = 0; i < m_aktivePanes; ++i)
        SkalenteilungBerechnen(m_paneY[i].datenMin, m_paneY[i].datenMax, m_teilungY, m_paneY[i]);
    m_ySkala->BeschriftungAktualisieren();
    PanesSkalierungGeaendert();
  }
  m_letzteYAktualisierung = m_uhr();
}

// Start and step of the shared axes stay and their ends move: 0 … 40 with a step of 5 becomes 0 …
// 50 when 8 divisions turn into 10. A zTeilung of 0 or less leaves z alone.
void CnScope::GitterTeilungAendern(int xTeilung, int yTeilung, int zTeilung) {
  m_teilungX = xTeilung;
  m_teilungY = yTeilung;
  for (CnScopeWndBase* p : m_panes)
    p->DarstellungGeaendert();
  m_xSkala->Anordnen(m_rXSkala);
  m_x.max = m_x.min + m_teilungX * XStep();
  m_xSkala->BeschriftungAktualisieren();
  m_ySkala->Anordnen(m_rYSkala);
  m_y.max = m_y.min + m_teilungY * YStep();
  m_ySkala->BeschriftungAktualisieren();
  if (zTeilung > 0) {
    m_teilungZ = zTeilung;
    m_zSkala->Anordnen(m_rZSkala);
    m_z.max = m_z.min + m_teilungZ * ZStep();
    m_zSkala->BeschriftungAktualisieren();
  }
  PanesSkalierungGeaendert();
}

void CnScope::SkalaEinheitSetzen(int achse, const CMeasuringUnit& einheit) {
  // Here achse names a single axis, not a set of bits: 3 matches no branch.
  if (achse == 1) {
    m_xEinheit = einheit;
    m_xZeitachse = m_xEinheit.unit() == cuSecond;
    m_xSkala->BeschriftungAktualisieren();
  } else if (achse == 2) {
    m_yEinheit = einheit;
    m_ySkala->BeschriftungAktualisieren();
    if (m_ySkala->GetSafeHwnd())
      m_ySkala->Invalidate(FALSE);
  } else if (achse == 4) {
    m_zEinheit = einheit;
    m_zSkala->BeschriftungAktualisieren();
  }
}

void CnScope::XNullpunktSetzen(double wert) {
  m_xNullpunkt = wert;
  GlobalesMinMaxBerechnen();
  m_xSkala->BeschriftungAktualisieren();
}

void CnScope::SetzeMindestSkalaIntervall(int achsen, bool an, double unten, double oben) {
  CnScaleArea* skalen[3] = {m_xSkala, m_ySkala, m_zSkala};
  for (int i = 0; i < 3; ++i) {
    const int bit = 1 << i;
    if (!(achsen & bit))
      continue;
    if (!an) {
      m_mindestBits &= ~bit;
      continue;
    }
    // An interval that is already on can just grow: 0 … 10 followed by 5 … 20 gives 0 … 20.
    // Narrowing it means switching it off first.
    if (m_mindestBits & bit) {
      m_mindestUnten[i] = std::min(m_mindestUnten[i], unten);
      m_mindestOben[i] = std::max(m_mindestOben[i], oben);
    } else {
      m_mindestUnten[i] = unten;
      m_mindestOben[i] = oben;
      m_mindestBits |= bit;
    }
    GlobalesMinMaxBerechnen();
    if (i < 2 || m_zAchse)
      skalen[i]->BeschriftungAktualisieren();
  }
}

bool CnScope::YAutoscaleImmerMitNull() const {
  // The bounds belong to the interval: 0 … 10 gives true, 1 … 10 false.
  return (m_mindestBits & 2) && m_mindestUnten[1] <= 0.0 && m_mindestOben[1] >= 0.0;
}

void CnScope::GlobaleYAchseSetzen(bool an) {
  if (m_globaleY == an)
    return;
  m_globaleY = an;
  // Switching on lays the shared scale over the panes at once. Switching off leaves their scales
  // as they stand and refreshes their data ranges for the next division; the returned flag is not
  // needed.
  if (an)
    GlobaleYSkalaVerteilen();
  else
    GlobalenYBereichBerechnen();
  m_ySkala->BeschriftungAktualisieren();
}
