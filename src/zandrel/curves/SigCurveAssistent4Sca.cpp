/*
 * Combines several curve arrays into one result array and smooths an array in place.
 * ScaOperationVorbereiten comes first: it drops arrays without curves and yields the T positions
 * the remaining ones share. ScaBerechnung then takes, for each position, the matching curve from
 * the arrays and folds them into one result curve; the four named operations only choose its mode.
 * ScaGlaettung stands apart and needs no preparation.
 */
#include "zandrel/curves/SigCurveAssistent4Sca.h"

#include <climits>

namespace {

constexpr size_t kScaResultSamples = 1024;

enum ScaMode { scaMean = 0, scaSquareMean = 1, scaMinimum = 2, scaMaximum = 3 };

// An array takes part when it holds a first curve with samples: its
// cross-section at sample 0 gives its T positions.
bool ScaHatKurven(const CSigCurveArray* array) {
  return array && array->ALen() > 0 && array->Kurve(0) && array->Kurve(0)->DLen() > 0;
}

// The array's curve at position p: the last one whose position is not above p.
const CSigCurveExt* ScaKurveBei(const CSigCurveArray* array, float p) {
  // With curves at 0, 10 and 20, p = 15 gives the curve at 10; a p below 0 gives a negative index
  // and so null.
  const std::int64_t k = array->FindeKurveZu(p, 0);
  return k < 0 ? nullptr : array->Kurve(static_cast<size_t>(k));
}

}  // namespace

CSigCurveAssistent4Sca::CSigCurveAssistent4Sca() : m_pArbeitsliste(nullptr) {}

// Sharing the pointer would make both destructors delete the same list, so the copy starts with
// null and creates its own on demand.
CSigCurveAssistent4Sca::CSigCurveAssistent4Sca(const CSigCurveAssistent4Sca& other)
    : CSigCurveAssistent(other), m_pArbeitsliste(nullptr) {}

CSigCurveAssistent4Sca& CSigCurveAssistent4Sca::operator=(const CSigCurveAssistent4Sca& other) {
  CSigCurveAssistent::operator=(other);
  return *this;
}

CSigCurveAssistent4Sca::~CSigCurveAssistent4Sca() { delete m_pArbeitsliste; }

bool CSigCurveAssistent4Sca::ScaOperationVorbereiten(CObList& arrays, CSigPairs& positions, bool deleteEmpty) {
  if (arrays.IsEmpty())
    return false;
  // A single array has nothing to be matched against, so its own T positions serve directly and
  // the work list stays untouched.
  if (arrays.GetCount() == 1) {
    const auto* array = static_cast<const CSigCurveArray*>(arrays.GetHead());
    if (!ScaHatKurven(array))
      return false;
    return array->Querschnitt(size_t{0}, &positions);
  }

  if (!m_pArbeitsliste)
    m_pArbeitsliste = new CSigPairsList;
  else
    m_pArbeitsliste->AllesInDenVorrat();
  for (POSITION pos = arrays.GetHeadPosition(); pos;) {
    // GetNext moves pos on before RemoveAt frees the node, so the walk survives the removal.
    const POSITION at = pos;
    auto* array = static_cast<CSigCurveArray*>(arrays.GetNext(pos));
    if (!ScaHatKurven(array)) {
      arrays.RemoveAt(at);
      if (deleteEmpty)
        delete array;
      continue;
    }
    CSigPairs* section = m_pArbeitsliste->NeuesObjekt(array->ALen());
    array->Querschnitt(size_t{0}, section);
    section->DatenSortieren(false);
  }
  if (m_pArbeitsliste->IstLeer())
    return false;
  // The T ranges must share a part of positive length.
  const CSignal::range extent = m_pArbeitsliste->XMinMaxBereich();
  // Arrays over T 0 to 10 and 8 to 20 share 8 to 10 and pass; 0 to 5 and 5 to 9 meet only at one
  // point and fail.
  if (!(extent.first.first < extent.first.second))
    return false;
  positions = m_pArbeitsliste->Intervalle();
  return true;
}

bool CSigCurveAssistent4Sca::ScaBerechnung(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result,
                                           int mode) {
  const size_t count = positions.NPaare();
  if (!result || arrays.IsEmpty() || count == 0)
    return false;
  // The result is rewritten while the arrays are still being read, so it must not be one of them.
  result->VonAnfangAn();
  result->Expandieren(count);
  result->AlleKurvenAusstatten(kScaResultSamples);
  const float weight = 1.0f / static_cast<float>(arrays.GetCount());

  for (size_t i = 0; i < count; ++i) {
    const float p = positions.Punkt(i);
    CSigCurveExt* slot = result->Kurve(i);
    POSITION pos = arrays.GetHeadPosition();
    const CSigCurveExt* curve = ScaKurveBei(static_cast<const CSigCurveArray*>(arrays.GetNext(pos)), p);
    if (!curve)
      continue;
    *slot = *curve;
    // The first curve has to be squared before the others are added, since AddSquared squares only
    // its argument.
    if (mode == scaSquareMean)
      slot->Square();
    while (pos) {
      const CSigCurveExt* other = ScaKurveBei(static_cast<const CSigCurveArray*>(arrays.GetNext(pos)), p);
      if (!other)
        continue;
      // Samples 3 and 4 from two arrays give 9 + 16 = 25, then 12.5 after weighting; no root is
      // taken.
      switch (mode) {
        case scaMean: *slot += *other; break;
        case scaSquareMean: slot->AddSquared(*other, 1.0f, 0); break;
        case scaMinimum: slot->Maximize(other, 0); break;
        case scaMaximum: slot->Maximize(other, 1); break;
        default: break;
      }
    }
    if (mode == scaMean || mode == scaSquareMean)
      *slot *= weight;
    // The copy brought along the source curve's date, which may lie below p.
    slot->Date(p);
    result->KurveSetzen(i, slot);  // takes the slot's units as the array's
  }
  result->TBereich(positions.Punkt(0), positions.Punkt(count - 1), 0.0f);
  return true;
}

bool CSigCurveAssistent4Sca::ScaMittelwert(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result) {
  return ScaBerechnung(arrays, positions, result, scaMean);
}

bool CSigCurveAssistent4Sca::ScaQuadratMittel(CObList& arrays, const CSigPairs& positions,
                                              CSigCurveArray* result) {
  return ScaBerechnung(arrays, positions, result, scaSquareMean);
}

bool CSigCurveAssistent4Sca::ScaMinimum(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result) {
  return ScaBerechnung(arrays, positions, result, scaMinimum);
}

bool CSigCurveAssistent4Sca::ScaMaximum(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result) {
  return ScaBerechnung(arrays, positions, result, scaMaximum);
}

void CSigCurveAssistent4Sca::ScaGlaettung(CSigCurveArray& array, int width, float tWidth) {
  if (!ScaHatKurven(&array))
    return;
  if (width > 0)
    for (size_t i = 0; i < array.ALen(); ++i)
      if (CSigCurveExt* curve = array.Kurve(i))
        Glaetten(curve, width, 0);
  if (tWidth > 0.0f) {
    // The first curve's x scale sets the width in samples for the whole array; below one sample
    // there is nothing to average.
    const std::int64_t w = array.Kurve(0)->GetIndexA(tWidth);
    if (w < 1)
      return;
    // Clamped because narrowing a larger 64-bit index to int would not keep its value.
    const int half = w > INT_MAX ? INT_MAX : static_cast<int>(w);
    // This pass runs on the output of the width pass, so with both widths given the means are
    // taken over the sliding maxima.
    for (size_t i = 0; i < array.ALen(); ++i)
      if (CSigCurveExt* curve = array.Kurve(i))
        Glaetten(curve, half, 1);
  }
}
