// Resampling for display: a curve onto another curve's sample count, and a
// curve array into a raster of columns (the samples) by rows (the array's
// third axis), optionally of an excerpt in x and T only.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>

#include "undrava/ResampleTool.h"
#include "undrava/SigCurveArray.h"

class ZANDREL_API CResampleTool4SigCurve : public CResampleTool {
public:
  CResampleTool4SigCurve();
  CResampleTool4SigCurve(const CResampleTool4SigCurve& other);
  CResampleTool4SigCurve& operator=(const CResampleTool4SigCurve& other);
  ~CResampleTool4SigCurve() override;

  using CResampleTool::Resample1d;
  // The target keeps its sample count and x range; an extended source gives
  // only its valid index range.
  void Resample1d(const CSigCurve* source, CSigCurve* target, CResampleTool::InterpOpts option);

  void Setze2dAusschnitt(bool on, float xFrom, float xTo, float tFrom, float tTo);
  bool AusschnittAn() const { return m_AusschnittAn; }

  // Fills the two-dimensional buffer (PZeile(row), columns values a row);
  // false, the buffer as it was, for unusable input.
  bool Resample2d(const CSigCurveArray* array, size_t columns, size_t rows);

private:
  float m_XVon;
  float m_XBis;
  float m_TVon;
  float m_TBis;
  bool m_AusschnittAn;
};
