// Point-wise combination of several curve arrays along the positions of
// their third axis that they have in common (mean, mean of squares, minimum,
// maximum), and smoothing of a curve array along x.
#pragma once

#include <framework/FrameworkCore.h>

#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveAssistent.h"
#include "undrava/SigPairs.h"
#include "undrava/SigPairsList.h"

class ZANDREL_API CSigCurveAssistent4Sca : public CSigCurveAssistent {
public:
  CSigCurveAssistent4Sca();
  // A copy starts without a work list of its own: the list is scratch.
  CSigCurveAssistent4Sca(const CSigCurveAssistent4Sca& other);
  CSigCurveAssistent4Sca& operator=(const CSigCurveAssistent4Sca& other);
  ~CSigCurveAssistent4Sca() override;

  // arrays holds CSigCurveArray*. Arrays without curves are taken out of the
  // list (and deleted when deleteEmpty is true); positions receives the
  // common T positions. False, positions as they were, when there are none.
  bool ScaOperationVorbereiten(CObList& arrays, CSigPairs& positions, bool deleteEmpty);
  // Mode 0 mean, 1 mean of squares, 2 minimum, 3 maximum, one result curve
  // per position.
  bool ScaBerechnung(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result, int mode);
  bool ScaMittelwert(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result);
  bool ScaQuadratMittel(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result);
  bool ScaMinimum(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result);
  bool ScaMaximum(CObList& arrays, const CSigPairs& positions, CSigCurveArray* result);
  // width > 0: sliding maxima over +- width samples; tWidth > 0: sliding
  // means over +- the samples that tWidth spans in the first curve.
  void ScaGlaettung(CSigCurveArray& array, int width, float tWidth);

private:
  CSigPairsList* m_pArbeitsliste;
};
