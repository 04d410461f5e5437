// Searches along float curves: walkers to the next local extreme, the extreme that
// surrounds a position, the fundamental of a spectrum with harmonics, and the extreme points
// of the regions where one matrix exceeds (or falls below) another.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace numeric {

// How a walk ended: on a maximum (the values rose along it), a minimum, or no walk.
enum extremeKind : int { extremeMinimum = -1, extremeNone = 0, extremeMaximum = 1 };

// A window of bins [left, right] with a position in it; on return of SurroundingExtreme the
// extreme's position and the ends of the flanks around it.
struct extreme {
  std::uint32_t left;
  std::uint32_t right;
  std::uint32_t pos;
};

// Moves pos to the end of the monotone run starting there (never beyond end).
HOVRANDI_API extremeKind NextExtremeRight(const float* curve, std::uint32_t end, std::uint32_t& pos);
// The mirror image toward lower bins (never below bound).
HOVRANDI_API extremeKind NextExtremeLeft(const float* curve, std::uint32_t bound, std::uint32_t& pos);
// As NextExtremeRight, but a plateau prolongs a rising run and ends a falling one.
HOVRANDI_API extremeKind MaximumIterator(const float* curve, std::uint32_t end, std::uint32_t& pos);
// The maximum (or minimum) reached from e.pos inside [e.left, e.right], with its flanks.
HOVRANDI_API bool SurroundingExtreme(const float* curve, extreme& e, bool maximum);
// The bin of the fundamental among the first peaks from start on; 0 when no peak qualifies.
HOVRANDI_API unsigned FirstHarmonicDetector(const float* spectrum, std::uint32_t n, std::uint32_t start,
                                            int harmonics, double tolerance);

}  // namespace numeric

namespace DVL {

// ((column, row), a - b) of a region's extreme.
using DifferenceExtreme = std::pair<std::pair<int, int>, float>;

// Regions of the row-major matrices a and b (width columns, height rows) where
// compare(0, a - b) holds, and the extreme difference of each; compare is std::less<void>
// (a above b) or std::greater<void> (a below b).
template <class Compare>
std::vector<DifferenceExtreme> FindLocalExtremesInDifference2D(const float* a, const float* b,
                                                               std::uint32_t width, std::uint32_t height,
                                                               Compare compare);

extern template HOVRANDI_API std::vector<DifferenceExtreme> FindLocalExtremesInDifference2D<std::less<void>>(
    const float*, const float*, std::uint32_t, std::uint32_t, std::less<void>);
extern template HOVRANDI_API std::vector<DifferenceExtreme> FindLocalExtremesInDifference2D<std::greater<void>>(
    const float*, const float*, std::uint32_t, std::uint32_t, std::greater<void>);

}  // namespace DVL
