// Limits from the curves of all loaded measurements: a weighted sum of
// offset, mean, standard deviation, minimum and maximum, sample by sample
// for spectra, pair by pair for tracks held as polygons and over the third
// axis for spectrograms; and limits learned with the curve-learning tool.
#include "orvanel/data/DatenBoxZKT.h"

#include <fannulo/PrWin.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/curves/KurvenLernWerkzeug.h>
#include <zandrel/curves/SigCurveAssistent4Sca.h>

#include <algorithm>
#include <cmath>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/wizards/AuswLinearkombiParametersatz.h"
#include "resource.h"

namespace {

// sqrt(max(0, mean of squares - mean²)): rounding may put the mean of
// squares a little below the squared mean, which must not become NaN.
inline float Streuung(float meanOfSquares, float mean) {
  // This is the population form, without a division by count - 1: the values 1 and 3 have a mean
  // of squares of 5 and a mean of 2, so d = 5 - 4 = 1 and the result is 1.
  const float d = meanOfSquares - mean * mean;
  return d > 0.0f ? std::sqrt(d) : 0.0f;
}

// result := w * term, or result += w * term, sample by sample.
void ArrayTerm(CSigCurveArray& result, const CSigCurveArray& term, float w, bool add) {
  // The first term replaces whatever result held and gives it its curves and lengths; later terms
  // only add onto that shape. With w = 0.5 a term sample of 4 gives 2 as the first term and adds 2
  // as a later one.
  if (!add) {
    result.Copy(term, true);
    for (std::size_t i = 0; i < result.ALen(); ++i)
      if (CSigCurveExt* c = result.Kurve(i)) {
        float* y = c->FData();
        for (std::size_t j = 0; j < c->DLen(); ++j)
          y[j] *= w;
      }
    return;
  }
  const std::size_t curves = std::min(result.ALen(), term.ALen());
  for (std::size_t i = 0; i < curves; ++i) {
    CSigCurveExt* c = result.Kurve(i);
    const CSigCurveExt* t = term.Kurve(i);
    if (!c || !t)
      continue;
    float* y = c->FData();
    const float* x = t->FData();
    // Where the shapes differ, only the common curves and samples are summed; surplus samples of
    // result keep the value they had.
    const std::size_t n = std::min(c->DLen(), t->DLen());
    for (std::size_t j = 0; j < n; ++j)
      y[j] += w * x[j];
  }
}

// A CObList holds bare pointers and deletes none of its elements, so the arrays are freed one by
// one before the list is emptied. GetNext has moved pos on before the delete.
void ArraysLoeschen(CObList& arrays) {
  for (POSITION pos = arrays.GetHeadPosition(); pos;)
    delete static_cast<CSigCurveArray*>(arrays.GetNext(pos));
  arrays.RemoveAll();
}

bool Passt(const CSigCurveExt* curve, int selection) {
  // Relies on the ExtData of a curve being its CDatenReferenz or null. A curve without a
  // measurement counts as unmarked, so selection 2 takes it and selection 1 does not.
  const auto* reference = static_cast<const CDatenReferenz*>(curve->ExtData());
  const CMessungReferenz* m = reference ? reference->Messung() : nullptr;
  const bool marked = m && m->IstMarkiert();
  if (selection == 1)
    return marked;
  if (selection == 2)
    return !marked;
  return true;
}

}  // namespace

bool CDatenBoxZKT::Auswerten(CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern) {
  if (m_subtyp == 0 || !CDatenBox::Auswerten(parameters, flags, pattern))
    return false;
  // The cast gives null for a null pointer as well as for another kind of parameter set, and both
  // end in false with no result computed.
  const auto* set = dynamic_cast<const CAuswLinearkombiParametersatz*>(parameters);
  if (!set)
    return false;
  if (m_subtyp == 9)
    return SpektrogrammeAuswerten(*set);
  // Tracks can be loaded as polygons or as curves. Polygons take precedence; without them a track
  // box falls through to the sample-by-sample evaluation.
  if (m_subtyp == 8 && !m_messpolygone.IsEmpty())
    return PolygonAuswerten(*set);
  if (m_subtyp == 7 || m_subtyp == 8 || m_subtyp == 10)
    return KurvenAuswerten(*set);
  return true;
}

bool CDatenBoxZKT::KurvenAuswerten(const CAuswLinearkombiParametersatz& p) {
  if (m_messkurven.IsEmpty())
    return false;
  const float w0 = p.Konstante(), w1 = p.GewichtMittelwert(), w2 = p.GewichtStandardabweichung();
  const float w3 = p.GewichtMinimum(), w4 = p.GewichtMaximum();
  POSITION pos = m_messkurven.GetHeadPosition();
  CSigCurveExt* first = m_messkurven.GetNext(pos);
  // The tool is made on first use and shared with GrenzeLernen, so both begin with the same three
  // calls: template, restart, first curve.
  if (!m_lernWerkzeug)
    m_lernWerkzeug = std::make_unique<CKurvenLernWerkzeug>();
  m_lernWerkzeug->Vorlage(first);
  m_lernWerkzeug->Neustart(-1);
  m_lernWerkzeug->NeueMessung(first);
  // Both extremes start as copies of the first curve, which the loop does not visit, since GetNext
  // has already moved pos past it. With a single loaded curve they stay equal to it.
  m_minimumkurve = *first;
  m_maximumkurve = *first;
  // With a zero weight the matching curves are not gathered: the tool has then seen the first
  // curve only, and the minimum or maximum curve is still its copy. These members describe the
  // whole set only when their weight is not zero.
  const bool statistik = w1 != 0.0f || w2 != 0.0f;
  while (pos) {
    CSigCurveExt* curve = m_messkurven.GetNext(pos);
    if (statistik)
      m_lernWerkzeug->NeueMessung(curve);
    if (w3 != 0.0f)
      m_minimumkurve.Maximize(curve, 0);
    if (w4 != 0.0f)
      m_maximumkurve.Maximize(curve, 1);
  }
  m_lernWerkzeug->StandardAbwBilden();
  if (const CSigCurveExt* mean = m_lernWerkzeug->Mittelwert())
    m_mittelwertkurve = *mean;
  // Without a deviation from the tool a zero curve in the shape of the first one takes its place,
  // so the weighted sum always has a curve to add.
  if (const CSigCurveExt* deviation = m_lernWerkzeug->StandardAbw())
    m_streuungskurve = *deviation;
  else
    (m_streuungskurve = *first) = 0.0f;

  // The copy supplies the shape of the first curve, then the assignment of w0 overwrites its
  // samples with the offset. ExtData is cleared because the limit belongs to no measurement.
  m_auswertekurve = *first;
  m_auswertekurve.SetExtData(nullptr);
  m_auswertekurve = w0;
  // With w0 = 2, w1 = 1 and w2 = 3, a mean of 10 and a deviation of 0.5 give 2 + 10 + 1.5 = 13.5
  // at that sample.
  if (w1 != 0.0f)
    m_auswertekurve.AddWithWeight(m_mittelwertkurve, w1, 0);
  if (w2 != 0.0f)
    m_auswertekurve.AddWithWeight(m_streuungskurve, w2, 0);
  if (w3 != 0.0f)
    m_auswertekurve.AddWithWeight(m_minimumkurve, w3, 0);
  if (w4 != 0.0f)
    m_auswertekurve.AddWithWeight(m_maximumkurve, w4, 0);
  m_auswertekurve.SetColor(m_artWerte[1]);
  m_auswertekurve.SetViewValue(0);
  if (m_subtyp != 8) {
    if (m_pModul) {
      CSigCurveAssistent& assistant = m_pModul->KurvenAssistent();
      if (p.Aufweitung() != 0)
        assistant.Glaetten(&m_auswertekurve, p.Aufweitung(), 0);
      // The smoothing width is an x value, which GetIndex turns into an index. This step comes
      // second, so it works on the curve already treated with Aufweitung.
      if (p.Glaettung() > 0.0f)
        assistant.Glaetten(&m_auswertekurve, static_cast<int>(m_auswertekurve.GetIndex(p.Glaettung())), 1);
    }
    m_ausgewertet = true;
    return true;
  }
  // For tracks the result is also kept as a polygon, filled from the CSigCurve part of the curve.
  // Smoothing acts on the polygon alone; m_auswertekurve stays unsmoothed.
  m_auswertepolygon = *static_cast<const CSigCurve*>(&m_auswertekurve);
  m_auswertepolygon.SetColor(m_artWerte[1]);
  if (p.Glaettung() > 0.0f)
    m_auswertepolygon.Glaetten(p.Glaettung());
  m_ausgewertet = true;
  return false;
}

bool CDatenBoxZKT::PolygonAuswerten(const CAuswLinearkombiParametersatz& p) {
  const float w0 = p.Konstante(), w1 = p.GewichtMittelwert(), w2 = p.GewichtStandardabweichung();
  const float w3 = p.GewichtMinimum(), w4 = p.GewichtMaximum();
  const CSignal::range range = m_messpolygone.XMinMaxBereich();
  const bool gewichtet = w1 != 0.0f || w2 != 0.0f || w3 != 0.0f || w4 != 0.0f;
  // Combining needs sorted polygons and a range whose lower end is not above its upper one. With
  // all four weights zero no polygon is combined, so the check is skipped. m_ausgewertet is
  // cleared before the throw, so that an earlier result does not count as current.
  if (gewichtet && (!m_messpolygone.AlleSortiert() || range.first.first > range.first.second)) {
    CString path;
    PfadName(path);
    const CString text = FormatDllString1(IDS_ZKT_BEREICHSPROBLEM, path);
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n", text);
    m_ausgewertet = false;
    throw CDatenBoxException(1, text);
  }
  // Pairs closer than this in x are one pair when the terms are combined.
  const float tolerance = (range.second.second - range.second.first) / 300.0f;
  bool any = false;
  auto term = [&](CSigPairs& polygon, float w) {
    // Scales its argument in place, which is why the callers pass the copy t: the minimum,
    // maximum, mean and deviation members stay unweighted. The first call assigns the result,
    // later ones add to it.
    polygon *= w;
    if (any)
      m_auswertepolygon += polygon;
    else
      m_auswertepolygon = polygon;
    any = true;
    m_auswertepolygon.PunktgleichheitToleranz(tolerance);
  };
  // Every term lies on the polygons' common grid (CSigPairsList::Intervalle:
  // the midpoints of their pair intervals), not on the polygons' own x.
  m_auswertepolygon.Neustart();
  m_auswertepolygon.PunktgleichheitToleranz(tolerance);
  if (w3 != 0.0f) {
    m_minimumpolygon = m_messpolygone.Minimum();
    CSigPairs t(m_minimumpolygon);
    term(t, w3);
  }
  if (w4 != 0.0f) {
    m_maximumpolygon = m_messpolygone.Maximum();
    CSigPairs t(m_maximumpolygon);
    term(t, w4);
  }
  // The deviation needs the mean as well, so it is formed even when its own weight is zero, and
  // before the deviation is worked out.
  if (w1 != 0.0f || w2 != 0.0f)
    m_mittelwertpolygon = m_messpolygone.Mittelwert();
  if (w1 != 0.0f) {
    CSigPairs t(m_mittelwertpolygon);
    term(t, w1);
  }
  if (w2 != 0.0f) {
    // QuadratSumme is a sum, hence the division by the count. Three polygons with 1, 2 and 3 at
    // one x give 14 / 3 - 4 = 0.667 and a deviation of about 0.816, which replaces the sum at the
    // same x.
    m_streuungspolygon = m_messpolygone.QuadratSumme();
    const float count = static_cast<float>(m_messpolygone.Anzahl());
    for (std::size_t i = 0; i < m_streuungspolygon.NPaare(); ++i) {
      const float x = m_streuungspolygon.Punkt(i);
      m_streuungspolygon.Setzen(i, x, Streuung(m_streuungspolygon.Wert(i) / count, m_mittelwertpolygon.WertBei(x)));
    }
    CSigPairs t(m_streuungspolygon);
    term(t, w2);
  }
  // The offset follows the last term, so no weight scales it, and smoothing then sees the complete
  // sum.
  m_auswertepolygon += w0;
  if (p.Glaettung() > 0.0f)
    m_auswertepolygon.Glaetten(p.Glaettung());
  if (const CSigPairs* first = m_messpolygone.IsEmpty() ? nullptr : m_messpolygone.GetAt(m_messpolygone.GetHeadPosition())) {
    m_auswertepolygon.SetName(first->Name());
    m_auswertepolygon.SetXUnit(first->XUnit());
    m_auswertepolygon.SetYUnit(first->YUnit());
  }
  m_auswertepolygon.SetExtData(nullptr);
  m_auswertepolygon.SetColor(m_artWerte[1]);
  m_auswertepolygon.SetViewValue(0);
  m_ausgewertet = true;
  return true;
}

bool CDatenBoxZKT::SpektrogrammeAuswerten(const CAuswLinearkombiParametersatz& p) {
  // The array object is kept between evaluations and only emptied, so a pointer from
  // SpektrogrammAuswertung() stays valid. The early returns below leave it empty.
  if (!m_pSpektrogrammAuswertung)
    m_pSpektrogrammAuswertung = new CSigCurveArray(0);
  else
    m_pSpektrogrammAuswertung->Copy(CSigCurveArray(0), true);
  KurvenListenAnmelden();
  if (!m_pDatenReferenzBox || !m_pModul)
    return false;
  CGtrExtraktor* reader = m_pModul->Extraktor2();
  CObList arrays;
  // The loop head has no step: NächsteSichtbareReferenz moves i on, and a negative i ends the
  // loop. Measurements whose spectrogram cannot be fetched are left out of the statistics.
  for (int i = m_pDatenReferenzBox->ErsterSichtbarerIndex(); i >= 0;) {
    CDatenReferenz* reference = m_pDatenReferenzBox->NächsteSichtbareReferenz(i);
    auto* array = new CSigCurveArray(0);
    if (SpektrogrammBeschaffen(reader, reference, array))
      arrays.AddTail(array);
    else
      delete array;
  }
  if (arrays.IsEmpty())
    return false;
  CSigCurveAssistent4Sca& assistant = m_pModul->KurvenAssistent();
  CSigPairs positions;
  if (!assistant.ScaOperationVorbereiten(arrays, positions, true)) {
    ArraysLoeschen(arrays);
    return false;
  }
  const float w0 = p.Konstante(), w1 = p.GewichtMittelwert(), w2 = p.GewichtStandardabweichung();
  const float w3 = p.GewichtMinimum(), w4 = p.GewichtMaximum();
  CSigCurveArray& result = *m_pSpektrogrammAuswertung;
  bool any = false;
  CSigCurveArray mean(0);
  if (w1 != 0.0f || w2 != 0.0f)
    assistant.ScaBerechnung(arrays, positions, &mean, 0);
  // The deviation goes first because mode 1 writes its mean of squares straight into result and
  // would overwrite a term already there.
  if (w2 != 0.0f) {
    assistant.ScaBerechnung(arrays, positions, &result, 1);
    const std::size_t curves = std::min(result.ALen(), mean.ALen());
    for (std::size_t i = 0; i < curves; ++i) {
      CSigCurveExt* r = result.Kurve(i);
      const CSigCurveExt* m = mean.Kurve(i);
      float* y = r->FData();
      const float* x = m->FData();
      const std::size_t n = std::min(r->DLen(), m->DLen());
      // A mean of squares of 5, a mean of 2 and w2 = 3 give 1 * 3 = 3.
      for (std::size_t j = 0; j < n; ++j)
        y[j] = Streuung(y[j], x[j]) * w2;
    }
    any = true;
  }
  if (w1 != 0.0f) {
    ArrayTerm(result, mean, w1, any);
    any = true;
  }
  // Mode 2 belongs to the minimum weight, mode 3 to the maximum weight. If neither mean nor
  // deviation was used, the first of these terms is copied into result instead of added.
  for (const auto& [w, mode] : {std::pair<float, int>{w3, 2}, std::pair<float, int>{w4, 3}}) {
    if (w == 0.0f)
      continue;
    CSigCurveArray extreme(0);
    assistant.ScaBerechnung(arrays, positions, &extreme, mode);
    ArrayTerm(result, extreme, w, any);
    any = true;
  }
  if (any)
    result += w0;
  assistant.ScaGlaettung(result, p.Aufweitung(), p.Glaettung());
  ArraysLoeschen(arrays);
  m_ausgewertet = true;
  return true;
}

bool CDatenBoxZKT::GrenzeLernen(float deviationFactor, float offset, int meanColour, int limitColour,
                                int selection) {
  if (m_subtyp == 0)
    return false;
  CSigCurveList converted;
  CSigCurveList* list = &m_messkurven;
  // The tool learns from curves, so tracks held only as polygons are converted first. A box
  // without any data returns true with nothing learned, whereas a selection that matches no curve
  // returns false.
  if (m_messkurven.IsEmpty()) {
    if (m_messpolygone.IsEmpty())
      return true;
    converted.CopyToCurveList(&m_messpolygone, 600, 0, 0.0f);
    list = &converted;
  }
  POSITION pos = list->GetHeadPosition();
  CSigCurveExt* first = nullptr;
  // Stops at the first match with pos already behind it; the second loop goes on from there, so no
  // curve is fed twice.
  while (pos && !first) {
    CSigCurveExt* curve = list->GetNext(pos);
    if (Passt(curve, selection))
      first = curve;
  }
  if (!first)
    return false;
  if (!m_lernWerkzeug)
    m_lernWerkzeug = std::make_unique<CKurvenLernWerkzeug>();
  m_lernWerkzeug->Vorlage(first);
  m_lernWerkzeug->Neustart(-1);
  m_lernWerkzeug->NeueMessung(first);
  while (pos) {
    CSigCurveExt* curve = list->GetNext(pos);
    if (Passt(curve, selection))
      m_lernWerkzeug->NeueMessung(curve);
  }
  m_lernWerkzeug->Bildungsregel(offset, deviationFactor, 0.0f);
  m_lernWerkzeug->GrenzeBilden();
  if (CSigCurveExt* limit = m_lernWerkzeug->Grenzkurve()) {
    // The box takes its copy before the tool's limit is recoloured: the copy gets the box's own
    // colour, the tool's curve gets limitColour.
    m_auswertekurve = *limit;
    m_auswertekurve.SetColor(m_artWerte[1]);
    limit->SetColor(limitColour);
  }
  if (CSigCurveExt* mean = m_lernWerkzeug->Mittelwert())
    mean->SetColor(meanColour);
  m_ausgewertet = true;
  return true;
}
