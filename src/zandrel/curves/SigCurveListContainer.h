// A plain record of pointers through which a data box hands its curve lists,
// curves, pair-curve lists, pair curves and curve arrays to other code in one
// piece. The box owns everything the pointers name; the record owns nothing.
#pragma once

#include <framework/FrameworkCore.h>

#include "undrava/SigCurveArray.h"
#include "undrava/SigPairsList.h"
#include "zandrel/curves/SigCurveList.h"

class ZANDREL_API CSigCurveListContainer {
public:
  CSigCurveListContainer() = default;
  CSigCurveListContainer(const CSigCurveListContainer& other) = default;
  CSigCurveListContainer& operator=(const CSigCurveListContainer& other) = default;
  ~CSigCurveListContainer() = default;

  // All pointers null again.
  void Neustart() { *this = CSigCurveListContainer(); }

  // Curve lists: measured curves, their limits, learned curves, helpers.
  CSigCurveList* m_pMesskurven = nullptr;
  CSigCurveList* m_pGrenzkurven = nullptr;
  CSigCurveList* m_pLernkurven = nullptr;
  CSigCurveList* m_pHilfskurven = nullptr;
  // Single curves: the evaluation result and the statistics over the list.
  CSigCurveExt* m_pAuswertekurve = nullptr;
  CSigCurveExt* m_pMittelwertkurve = nullptr;
  CSigCurveExt* m_pMinimumkurve = nullptr;
  CSigCurveExt* m_pMaximumkurve = nullptr;
  CSigCurveExt* m_pStreuungskurve = nullptr;
  // Pair-curve lists (tracks held as polygons) and single pair curves.
  CSigPairsList* m_pMesspolygone = nullptr;
  CSigPairsList* m_pGrenzpolygone = nullptr;
  CSigPairsList* m_pHilfspolygone = nullptr;
  CSigPairs* m_pAuswertepolygon = nullptr;
  CSigPairs* m_pMittelwertpolygon = nullptr;
  // Curve arrays (spectrograms): measured, limit and evaluation array.
  CSigCurveArray* m_pMessarray = nullptr;
  CSigCurveArray* m_pGrenzarray = nullptr;
  CSigCurveArray* m_pAuswertearray = nullptr;
};
