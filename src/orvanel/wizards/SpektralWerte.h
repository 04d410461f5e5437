// The value computations of the spectral value extraction: one band value
// over the multiples of an order position in an end spectrum, the value of a
// track around a position, and the packed instrument key. Windowless, so the
// numbers are checked apart from the dialog.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class CSigCurve;
class CSigPairs;

namespace SpektralWerte {

// Item data of the calculation combo.
enum Berechnung : int {
  kMaximum = 0,
  kLinSumme = 1,
  kLogSumme = 2,
  kMittelwert = 3,
  kMinimum = 4,
};

// 0 becomes 1; above 100, compared unsigned (so negative counts too), 100.
ORVANEL_API int MehrfachBegrenzen(int count);

// The value of the bands around position, 2 position, ... n position, each
// position +- width, combined by the calculation. False when the position
// itself lies outside the curve; the multiples end at the first outside.
ORVANEL_API bool EndspektrumWert(const CSigCurve& curve, float position, float width, int multiples,
                                 int calculation, float& value);

// The value of the pairs from the first at or above position - width to the
// last at or below position + width. False for an empty list, a position
// outside its x range, or an empty span.
ORVANEL_API bool TrackWert(const CSigPairs& pairs, float position, float width, int calculation, float& value);

// Instrument id in the upper 16 bits, the parameter id masked into the lower
// 16, so a -1 parameter cannot fill the upper half.
ORVANEL_API std::int32_t InstrumentSchluessel(int instrument, int parameter);
inline int InstrumentTeil(std::int32_t key) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(key) >> 16); }
inline int ParameterTeil(std::int32_t key) { return static_cast<std::int16_t>(key & 0xFFFF); }
inline bool InstrumentUnbekannt(std::int32_t key) { return InstrumentTeil(key) < 0; }

}  // namespace SpektralWerte
