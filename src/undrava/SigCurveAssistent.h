// The toolbox of curve algorithms: integrals, sums, means, RMS values and
// deviations of curves, in-place arithmetic (accumulating, joining, shifting),
// limiting by curves and pair curves, smoothing, value distributions, and the
// curve's comma-separated text file and listing.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"

class UNDRAVA_API CSigCurveAssistent {
public:
  CSigCurveAssistent();
  // Room for n floats in the work buffer (none when that fails).
  explicit CSigCurveAssistent(int n);
  // A copy starts with an empty work buffer of its own: the contents are scratch.
  CSigCurveAssistent(const CSigCurveAssistent& other);
  CSigCurveAssistent& operator=(const CSigCurveAssistent& other);
  virtual ~CSigCurveAssistent();

  // ---- Ranges ------------------------------------------------------------------
  // The x window [first, last] of x1 ... x2 within the valid range (x1 > x2:
  // the whole valid range); false when it is empty.
  static bool VonBisAnpassen(const CSigCurve* curve, float x1, float x2, size_t& first, size_t& last);

  // ---- Statistics -------------------------------------------------------------
  static float Integral(const CSigCurve* curve, float x1, float x2, bool dB);
  static float Integral(const CSigCurve* curve, bool dB);
  static float IntegralGewichtet(const CSigCurve* curve, const CSigPairs* weights);
  static float SummeGewichtet(const CSigCurve* curve, const CSigPairs* weights);
  static float IntervallSumme(const CSigCurve* curve, const float* bounds, int count, bool dB);
  static float PunkteSumme(const CSigCurve* curve, const float* xs, int count, bool dB);
  static float MittelwertBerechnen(const CSigCurve* curve, float x1, float x2);
  // Windows (b0, b1), (b2, b3), ...; a trailing odd bound is ignored.
  static float MittelwertBerechnen(const CSigCurve* curve, const float* bounds, int count);
  static float MittelwertGewichtet(const CSigCurve* curve, const CSigPairs* weights);
  // The mean over the valid range; sd is left alone when that range is empty.
  static float MittelwertStdabwBerechnen(const CSigCurve* curve, float& sd);
  static float RmswertBerechnen(const CSigCurve* curve, float x1, float x2);
  static float RmswertBerechnen(const CSigCurve* curve, const float* bounds, int count);
  static float RmswertGewichtet(const CSigCurve* curve, const CSigPairs* weights);
  static float MaximumBestimmen(const CSigCurve* curve, const float* bounds, int count);
  // The largest difference a - b (signed); out: b's x, a's and b's value there.
  static float MaxAbweichung(const CSigCurve* a, const CSigCurve* b, float* out = nullptr);
  // Mode 0 the largest, 2 the smallest value, others the window's first point;
  // returns its x and writes its value.
  static float FindePosition(const CSigCurve* curve, float& value, int mode, float x1, float x2);

  // ---- Arithmetic ---------------------------------------------------------------
  static void Addieren(CSigCurveExt* acc, const CSigCurve* src, float weight);
  static void AddierenMitQuadrat(CSigCurveExt* sum, CSigCurveExt* squares, const CSigCurve* src, float weight);
  static void Verbinden(CSigRaw* a, const CSigRaw* b);
  static void Verbinden(CSigCurve* a, const CSigRaw* b);
  static void Verbinden(CSigCurveExt* a, const CSigRaw* b);
  // Mode 0 raises to at least value, 2 lowers to at most value, others move halfway.
  static void SchiebenAuf(CSigCurve* curve, size_t i1, size_t i2, float value, int mode);
  static void SchiebenAuf(CSigCurve* curve, float x1, float x2, float value, int mode);
  static void SetzenAuf(CSigCurve* curve, float x1, float x2, float value);
  static void SetzenAuf(CSigCurve* curve, size_t i1, size_t i2, float value);
  static void Linienstueck(CSigCurve* curve, size_t i1, size_t i2, float y1, float y2, float weight);
  static void Linienstueck(CSigCurve* curve, float x1, float x2, float y1, float y2, float weight);
  // direction != 0 towards higher indices; zeros fill the vacated places.
  bool Verschieben(CSigCurve* curve, int k, int direction);
  void Rollen(CSigCurve* curve, int k, int direction);

  // ---- Limits (mode 0 upper, 2 lower, 3 replace, 4 no change of values) ----------
  static void Begrenzen(CSigCurve* curve, const CSigCurve* limit, int mode);
  static void Begrenzen(CSigCurve* curve, const CSigPairs* limit, int mode);
  static void BesserBegrenzen(CSigCurve* curve, const CSigCurve* limit, int mode);
  static void BegrenzenUndSchrumpfen(CSigCurve* curve, const CSigCurve* limit, int mode);
  // Grows the curve to the limit's extent; the points it adds take the
  // limit's values (mode 4: they stay zero), the mode acts on its own points.
  static void BegrenzenUndWachsen(CSigCurve* curve, const CSigCurve* limit, int mode);

  // ---- Smoothing ------------------------------------------------------------------
  // Mode 0 window maximum, 2 minimum, others the mean over i - w ... i + w.
  void Glaetten(CSigCurve* curve, int w, int mode);
  // Bridges dips narrower than width (x units) by lines between the peaks.
  void GlaettenIP(CSigCurve* curve, float width);

  // ---- Distributions ----------------------------------------------------------------
  static void VerteilungVorbereiten(const CSigCurve* source, CSigCurve* histogram, float& min, float& max,
                                    float& width, bool keepRange, bool ignoreZero);
  static void VerteilungBilden(const CSigCurve* source, CSigCurve* histogram, CSigCurve* cumulative, bool strict,
                               bool ignoreZero);

  // ---- Text file and listing ------------------------------------------------------------
  // Flags: 1 index instead of x, 2 integer x, 4 integer y, 8 name line, 16 no units line.
  // 1 when written, 0 when the file cannot be created.
  static int ExcelExport(const CSigCurve* curve, const CString& path, std::uint32_t flags);
  // The number of points read; 0 for a missing file or a line without a comma.
  static int ExcelImport(CSigCurve* curve, const CString& path, std::uint32_t flags);
  static void PrWinAusgabe(const CSigCurve* curve);

protected:
  // Room for n floats (the old contents are not kept); 0 when that fails.
  int BereichAnpassen(size_t n);

  float* m_Bereich;
  std::uint64_t m_BereichGroesse;
};
