// The statistics wizard's evaluation item and its class computations.
#include "orvanel/wizards/StatistikEintrag.h"

#include <undrava/SigCurve.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairs.h>
#include <undrava/SigPairsTm.h>
#include <zandrel/scale/Autoscaler.h>

#include <cmath>

namespace {

// Holds the data of one evaluation item and computes its statistics and class distributions.
// StatistikAusReihen turns the item's two time series into range, mean, deviation and index
// curves. The class functions build on each other: Einteilen picks the width and class count,
// Anlegen sizes and clears a distribution from them, and VerteilungFuellen then counts a series
// into it, taking count and interval from the distribution itself. Each item owns its curves, so
// copying an item copies the curve contents.
template <class T>
void KurveKopieren(std::unique_ptr<T>& target, const std::unique_ptr<T>& source) {
  // A curve missing in the source leaves the target's own curve in place.
  if (!source)
    return;
  // An existing curve is assigned in place, so pointers to it stay valid over the assignment.
  if (target)
    *target = *source;
  else
    target = std::make_unique<T>(*source, true);
}

template <class T>
void KurveAnlegen(std::unique_ptr<T>& curve) {
  if (!curve)
    curve = std::make_unique<T>();
}

// The index curve of a series: its values in order over x 0 ... n.
void IndexKurveSetzen(CSigCurve& curve, const CSigPairs& series, int color) {
  // With 3 values the data sits at indexes 0 to 2 while the x range runs from 0 to 3.
  const size_t n = series.NPaare();
  curve.Resize(n);
  float* data = curve.FData();
  size_t i = 0;
  for (auto it = series.Werte(); it != series.WerteEnd(); ++it)
    data[i++] = *it;
  curve.SetXMinMax(0.0f, static_cast<float>(n));
  curve.SetXUnit(CString(L"n"));
  curve.SetYUnit(series.YUnit());
  curve.SetColor(color);
}

}  // namespace

CStatistikEintrag::CStatistikEintrag() : m_name(L"(Name)"), m_typ(L"*"), m_pruefstand(L"*") {}

CStatistikEintrag::CStatistikEintrag(const CPalvornMFC& key) : CStatistikEintrag() { m_schluessel = key; }

// Starts from the defaults, so the members the assignment leaves out, unit and table line, are
// empty in a copy.
CStatistikEintrag::CStatistikEintrag(const CStatistikEintrag& other) : CStatistikEintrag() { *this = other; }

CStatistikEintrag& CStatistikEintrag::operator=(const CStatistikEintrag& other) {
  if (this == &other)
    return *this;
  m_schluessel = other.m_schluessel;
  m_name = other.m_name;
  m_typ = other.m_typ;
  m_pruefstand = other.m_pruefstand;
  m_aktiv = other.m_aktiv;
  m_wertFarbe = other.m_wertFarbe;
  m_grenzFarbe = other.m_grenzFarbe;
  m_hatStatistik = other.m_hatStatistik;
  m_minimum = other.m_minimum;
  m_maximum = other.m_maximum;
  m_mittelwert = other.m_mittelwert;
  m_abweichung = other.m_abweichung;
  KurveKopieren(m_pWerteIndex, other.m_pWerteIndex);
  KurveKopieren(m_pGrenzenIndex, other.m_pGrenzenIndex);
  KurveKopieren(m_pWerteZeit, other.m_pWerteZeit);
  KurveKopieren(m_pGrenzenZeit, other.m_pGrenzenZeit);
  KurveKopieren(m_pWerteVerteilung, other.m_pWerteVerteilung);
  KurveKopieren(m_pGrenzenVerteilung, other.m_pGrenzenVerteilung);
  KurveKopieren(m_pSummenhaeufigkeit, other.m_pSummenhaeufigkeit);
  return *this;
}

CStatistikEintrag::~CStatistikEintrag() = default;

void CStatistikEintrag::KurvenAnlegen() {
  KurveAnlegen(m_pWerteIndex);
  KurveAnlegen(m_pGrenzenIndex);
  KurveAnlegen(m_pWerteZeit);
  KurveAnlegen(m_pGrenzenZeit);
  KurveAnlegen(m_pWerteVerteilung);
  KurveAnlegen(m_pGrenzenVerteilung);
  KurveAnlegen(m_pSummenhaeufigkeit);
}

// Expects both time series to be filled already; curves made here for the first time hold no
// values and give a count of 0.
int CStatistikEintrag::StatistikAusReihen() {
  KurvenAnlegen();
  CSigPairsTm& werte = *m_pWerteZeit;
  CSigPairsTm& grenzen = *m_pGrenzenZeit;
  m_pWerteIndex->SetColor(m_wertFarbe);
  m_pGrenzenIndex->SetColor(m_grenzFarbe);
  werte.SetXUnit(CString(L"t"));
  // The unit must be set before IndexKurveSetzen runs, because the index curves take theirs from
  // the series.
  werte.SetYUnit(m_einheit);
  grenzen.SetXUnit(CString(L"t"));
  grenzen.SetYUnit(m_einheit);
  werte.YBereich(m_minimum, m_maximum, 1);
  // Below two values the deviation is left as it was: it stays 0 then.
  float abweichung = 0.0f;
  m_mittelwert = werte.Mittelwert(&abweichung);
  m_abweichung = abweichung;
  IndexKurveSetzen(*m_pWerteIndex, werte, m_wertFarbe);
  IndexKurveSetzen(*m_pGrenzenIndex, grenzen, m_grenzFarbe);
  const size_t n = werte.NPaare();
  m_hatStatistik = n > 1 ? 1 : 0;
  return static_cast<int>(n);
}

namespace StatistikKlassen {

long long Anzahl(float from, float to, float width) {
  // Written as negated comparisons so that a NaN bound or width also ends in 0.
  if (!(width > 0.0f) || !(to > from))
    return 0;
  // A started class counts as a whole one: 0 to 10 with width 3 gives 3.33 and so 4 classes.
  const double count = std::ceil((static_cast<double>(to) - from) / width);
  // Checked before the cast, since converting a double too large for the integer type is
  // undefined.
  if (!(count <= static_cast<double>(kMaxKlassen)))
    return 0;
  return static_cast<long long>(count);
}

float Einteilen(float& from, float& to, unsigned long long n, long long& classes) {
  float width = 1.0f;
  if (n > 0 && from < to)
    width = CGAutoscaler::DivideInterval(from, to, n);
  // Must follow the division, which may have moved both bounds. For n = 0 over 0 to 5 the width
  // stays 1 and 5 classes result; for from >= to the count is 0, which Anlegen refuses.
  classes = Anzahl(from, to, width);
  return width;
}

bool Anlegen(CSigCurveExt& distribution, long long classes, float from, float to) {
  if (classes <= 0 || classes > kMaxKlassen || !(to > from))
    return false;
  if (!distribution.Resize(static_cast<size_t>(classes)))
    return false;
  distribution.SetXMinMax(from, to);
  float* data = distribution.FData();
  for (long long i = 0; i < classes; ++i)
    data[i] = 0.0f;
  return true;
}

void VerteilungFuellen(const CSigPairs& series, CSigCurveExt& distribution, CSigCurveExt* cumulative,
                       bool ohneAussen) {
  const size_t n = series.NPaare();
  const size_t k = distribution.DLen();
  const float x0 = distribution.XMin();
  const float x1 = distribution.XMax();
  if (n == 0 || k == 0 || !(x1 > x0))
    return;
  float* klassen = distribution.FData();
  for (size_t i = 0; i < k; ++i)
    klassen[i] = 0.0f;
  float unterhalb = 0.0f;
  for (auto it = series.Werte(); it != series.WerteEnd(); ++it) {
    const float v = *it;
    if (ohneAussen) {
      std::int64_t index = 0;
      // A value above the interval is counted neither in a class nor in unterhalb.
      if (distribution.GetIndexValidate(v, index))
        klassen[index] += 1.0f;
      else if (v < x0)
        unterhalb += 1.0f;
    } else {
      klassen[distribution.GetIndex(v)] += 1.0f;
    }
  }
  // The base is all n values. With ohneAussen and 4 values, one below, two inside and one above,
  // the classes add up to 50 percent and the cumulative curve runs from 25 up to 75.
  const float prozent = 100.0f / static_cast<float>(n);
  for (size_t i = 0; i < k; ++i)
    klassen[i] *= prozent;
  unterhalb *= prozent;
  distribution.SetXUnit(series.YUnit());
  distribution.SetYUnit(CString(L"%"));
  if (!cumulative)
    return;
  // When the resize fails, the distribution is already complete and just the cumulative curve is
  // left out.
  if (cumulative->DLen() != k && !cumulative->Resize(k))
    return;
  cumulative->SetXMinMax(x0, x1);
  float* summe = cumulative->FData();
  float laufend = unterhalb;
  for (size_t i = 0; i < k; ++i) {
    laufend += klassen[i];
    summe[i] = laufend;
  }
  cumulative->SetXUnit(series.YUnit());
  cumulative->SetYUnit(CString(L"%"));
}

}  // namespace StatistikKlassen
