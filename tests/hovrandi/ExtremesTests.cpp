/*
 * Checks the peak searches on curves and matrices small enough to follow by hand. Most tests are
 * tables: each row names its input and the expected result, and the name is printed on failure.
 * The one-dimensional part goes from walking a single monotone run, through finding an extreme
 * with its flanks, to picking a fundamental from a spectrum. The two-dimensional part builds two
 * matrices from a table of differences and compares the whole list of extremes found, so their
 * order and number count too. Ties, plateaus, empty windows and starts out of range have rows of
 * their own, because they fix behaviour callers may rely on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "hovrandi/hovrandi.h"

using numeric::extreme;
using numeric::extremeKind;

namespace {

using Walker = extremeKind (*)(const float*, std::uint32_t, std::uint32_t&);

// A walker gets an inclusive limit and moves pos in place. It returns +1 after a rise, -1 after a
// fall and 0 when it could not move, with pos then unchanged. Rise and fall are seen in the
// walking direction: going left from bin 3 of {4, 3, 2, 1} with limit 1 is a rise that ends at bin
// 1.
TEST(ExtremeWalkers, MoveToTheEndOfTheMonotoneRun) {
  struct Case {
    const char* name;
    Walker walk;
    std::vector<float> curve;
    std::uint32_t limit, pos;
    int kind;
    std::uint32_t endPos;
  };
  const Walker right = numeric::NextExtremeRight;
  const Walker left = numeric::NextExtremeLeft;
  // Also walks right, but treats equal neighbours the other way round: they prolong a rise and end
  // a fall. On {1, 2, 2, 1} it stops at bin 2, where NextExtremeRight stops at bin 1.
  const Walker maxIt = numeric::MaximumIterator;
  const Case cases[] = {
      {"right rising", right, {1, 2, 3, 2}, 3, 0, +1, 2},
      {"right falling", right, {3, 2, 1, 2}, 3, 0, -1, 2},
      {"right stops at end", right, {1, 2, 3, 4}, 2, 0, +1, 2},
      {"right plateau ends rise", right, {1, 2, 2, 1}, 3, 0, +1, 1},
      {"right flat counts as falling", right, {1, 1, 1}, 2, 0, -1, 2},
      {"right at end", right, {1, 2, 3}, 2, 2, 0, 2},
      {"right beyond end", right, {1, 2, 3}, 1, 2, 0, 2},
      {"left rising toward bound", left, {4, 3, 2, 1}, 1, 3, +1, 1},
      {"left falling", left, {1, 2, 3, 4}, 0, 3, -1, 0},
      {"left turns", left, {1, 3, 2, 1}, 0, 3, +1, 1},
      {"left at bound", left, {1, 2, 3}, 1, 1, 0, 1},
      {"left at bin 0", left, {1, 2, 3}, 0, 0, 0, 0},
      {"left below bound", left, {1, 2, 3}, 2, 0, 0, 0},
      {"max plateau prolongs rise", maxIt, {1, 2, 2, 1}, 3, 0, +1, 2},
      {"max plateau then rise", maxIt, {1, 2, 2, 3, 1}, 4, 0, +1, 3},
      {"max plateau ends fall", maxIt, {3, 2, 2, 1}, 3, 0, -1, 1},
      {"max at end", maxIt, {1, 2}, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    std::uint32_t pos = c.pos;
    EXPECT_EQ(c.walk(c.curve.data(), c.limit, pos), c.kind) << c.name;
    EXPECT_EQ(pos, c.endPos) << c.name;
  }
}

// The braces of an extreme read left, right, pos. On entry left and right bound the search; on
// return they are the ends of the flanks around the extreme found. In twoPeaks, the search for a
// maximum from bin 3 gives {3, 6, 5}: the peak 7 at bin 5, between the valley at 3 and the
// window's end at 6.
TEST(SurroundingExtreme, FindsTheExtremeAndItsFlanks) {
  struct Case {
    const char* name;
    std::vector<float> curve;
    extreme start;
    bool maximum;
    extreme found;
  };
  const std::vector<float> hill = {0, 1, 3, 5, 3, 1, 0};
  const std::vector<float> twoPeaks = {0, 5, 1, 0, 2, 7, 0};
  // With all values equal, the two directions differ: from bin 2 the maximum stays there, while
  // the minimum moves to bin 1.
  const std::vector<float> flat = {2, 2, 2, 2, 2};
  const Case cases[] = {
      {"on the peak", hill, {0, 6, 3}, true, {0, 6, 3}},
      {"on the rising flank", hill, {0, 6, 1}, true, {0, 6, 3}},
      {"on the falling flank", hill, {0, 6, 5}, true, {0, 6, 3}},
      {"narrow window", hill, {2, 4, 3}, true, {2, 4, 3}},
      {"start at the window's end", hill, {0, 6, 0}, true, {0, 6, 3}},
      {"minimum from a maximum, tie keeps the left", hill, {0, 6, 3}, false, {0, 3, 0}},
      {"minimum at the window's end", hill, {0, 6, 0}, false, {0, 3, 0}},
      {"empty window", hill, {4, 4, 2}, true, {4, 4, 2}},
      {"start outside the window", hill, {2, 4, 0}, true, {2, 4, 0}},
      {"maximum from a valley, higher right peak", twoPeaks, {0, 6, 3}, true, {3, 6, 5}},
      {"on a valley", twoPeaks, {0, 6, 3}, false, {1, 5, 3}},
      {"minimum from the left peak, tie keeps the left", twoPeaks, {0, 6, 1}, false, {0, 1, 0}},
      {"maximum on a plateau", flat, {0, 4, 2}, true, {0, 4, 2}},
      {"minimum on a plateau ends", flat, {0, 4, 2}, false, {0, 4, 1}},
  };
  for (const Case& c : cases) {
    extreme e = c.start;
    // True is expected for the empty window and for a start outside the window as well; those two
    // leave the extreme as it was passed in.
    EXPECT_TRUE(numeric::SurroundingExtreme(c.curve.data(), e, c.maximum)) << c.name;
    EXPECT_EQ(e.pos, c.found.pos) << c.name;
    EXPECT_EQ(e.left, c.found.left) << c.name;
    EXPECT_EQ(e.right, c.found.right) << c.name;
  }
}

// A flat spectrum of n bins with triangular peaks: height at the peak bin, 3/4, 1/2, 1/4 of
// it one to three bins away.
std::vector<float> Spectrum(std::uint32_t n, const std::vector<std::uint32_t>& peaks, float height = 10) {
  std::vector<float> s(n, 0.0f);
  // Where two peaks overlap, the higher value stays instead of the sum. Peaks at 20 and 26 both
  // reach 2.5 at bin 23, which stays 2.5.
  for (std::uint32_t p : peaks)
    for (int k = -3; k <= 3; ++k) {
      // Signed arithmetic lets a flank run off the front: for a peak at bin 2, k = -3 gives -1,
      // which is skipped rather than wrapping to a huge index.
      const long i = static_cast<long>(p) + k;
      if (i >= 0 && i < static_cast<long>(n))
        s[i] = std::max(s[i], height * (1.0f - std::abs(k) / 4.0f));
    }
  return s;
}

// The result is the bin of the fundamental, or 0 when no peak is found. Peaks 7, 20, 40, 60 show
// the choice: with two harmonics required, 7 is passed over for 20, which has 40 and 60; with five
// required no peak qualifies and the first one, 7, is returned. Harmonics need not fall exactly on
// a multiple, and the second may be absent: for 10, the peaks 29, 41, 48, 62 and 71 lie within two
// bins of 30 to 70.
TEST(FirstHarmonicDetector, FindsTheFundamental) {
  struct Case {
    const char* name;
    std::vector<float> spectrum;
    std::uint32_t start;
    int harmonics;
    unsigned expected;
  };
  const Case cases[] = {
      {"five harmonics", Spectrum(80, {10, 20, 30, 40, 50, 60}), 5, 5, 10},
      {"harmonics one multiple further", Spectrum(90, {10, 29, 41, 48, 62, 71}), 5, 5, 10},
      {"spurious first peak", Spectrum(80, {7, 20, 40, 60}), 0, 2, 20},
      {"spurious peak, too few harmonics: the first peak", Spectrum(80, {7, 20, 40, 60}), 0, 5, 7},
      {"start skips the spurious peak", Spectrum(80, {7, 20, 40, 60}), 15, 5, 20},
      {"no multiple: the first peak", Spectrum(60, {10, 37}), 0, 1, 10},
      {"the multiple after the expected one", Spectrum(100, {20, 26, 78}), 0, 1, 26},
      {"peaks too low", Spectrum(80, {10, 20, 30}, 2.5f), 0, 2, 0},
      {"flat", std::vector<float>(50, 1.0f), 0, 5, 0},
      {"peak near the start", Spectrum(40, {2, 30}), 0, 5, 2},
      {"peak near the end", Spectrum(20, {17}), 5, 5, 17},
      {"rise to the last bin", {0, 0, 0, 2, 4, 6, 8, 10}, 0, 5, 0},
      {"all NaN", std::vector<float>(30, std::numeric_limits<float>::quiet_NaN()), 0, 5, 0},
      {"start beyond the spectrum", Spectrum(40, {10, 20}), 40, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numeric::FirstHarmonicDetector(c.spectrum.data(), static_cast<std::uint32_t>(c.spectrum.size()),
                                             c.start, c.harmonics, 0.6),
              c.expected)
        << c.name;
  // A null spectrum is accepted together with a length of zero.
  EXPECT_EQ(numeric::FirstHarmonicDetector(nullptr, 0, 0, 5, 0.6), 0u);
}

TEST(FirstHarmonicDetector, PeakNeedsItsDescentWithinFiveBins) {
  // A peak at 20 whose right neighbour rises again at once: the descent reaches only one bin.
  std::vector<float> s = Spectrum(60, {10, 30});
  // Bin 20 is the highest with 12, but after 4 at bin 21 the curve climbs to 9 again. The peak at
  // 30, only 10 high, wins because it falls steadily on its right. The search starts at 15, beyond
  // the flank of the peak at 10, which ends at bin 13.
  s[19] = 8, s[20] = 12, s[21] = 4, s[22] = 9, s[23] = 9, s[24] = 9, s[25] = 9;
  EXPECT_EQ(numeric::FirstHarmonicDetector(s.data(), 60, 15, 1, 0.6), 30u);
}

using Extremes = std::vector<DVL::DifferenceExtreme>;

// Runs the search over a - b with b = 1 everywhere and a = 1 + the given differences.
template <class Compare>
Extremes Search(const std::vector<std::vector<float>>& difference, Compare compare) {
  const std::uint32_t height = static_cast<std::uint32_t>(difference.size());
  // With no rows there is no difference[0] to ask for its size.
  const std::uint32_t width = height ? static_cast<std::uint32_t>(difference[0].size()) : 0;
  std::vector<float> a, b;
  for (const auto& row : difference)
    for (float d : row) {
      // Both matrices are flattened row by row. For the small whole numbers used here 1 + d is
      // exact, so the difference returned equals d and can be compared without a tolerance.
      a.push_back(1.0f + d);
      b.push_back(1.0f);
    }
  return DVL::FindLocalExtremesInDifference2D(a.data(), b.data(), width, height, compare);
}

// Takes the column first, whereas the tables are written row by row: At(2, 1, 5) is the 5 in the
// second row, third column.
DVL::DifferenceExtreme At(int column, int row, float d) { return {{column, row}, d}; }

TEST(FindLocalExtremesInDifference2D, RegionsAboveTheLimit) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> difference;
    Extremes expected;
  };
  // Cells touching only at a corner belong to one region, so 2 and 6 on a diagonal give one entry,
  // the 6. Of equal differences, the one met first in row order is kept.
  const Case cases[] = {
      {"nothing exceeds", {{0, 0, 0}, {0, -1, 0}, {0, 0, 0}}, {}},
      {"single inner cell", {{0, 0, 0}, {0, 4, 0}, {0, 0, 0}}, {At(1, 1, 4)}},
      {"only in the last row", {{0, 0, 0}, {0, 0, 0}, {0, 4, 0}}, {}},
      {"reaching the last column", {{0, 0, 2}, {0, 0, 0}, {0, 0, 0}}, {At(2, 0, 2)}},
      {"greatest difference of a region", {{0, 0, 0, 0}, {0, 3, 5, 0}, {0, 2, 1, 0}, {0, 0, 0, 0}},
       {At(2, 1, 5)}},
      {"equal differences keep the first", {{0, 0, 0, 0}, {0, 4, 4, 0}, {0, 0, 0, 0}}, {At(1, 1, 4)}},
      {"two regions in label order", {{0, 0, 0, 0, 0}, {0, 3, 0, 7, 0}, {0, 0, 0, 0, 0}},
       {At(1, 1, 3), At(3, 1, 7)}},
      {"diagonal neighbours are joined", {{0, 2, 0}, {6, 0, 0}, {0, 0, 0}}, {At(0, 1, 6)}},
      {"plus shape: two lower-right corners",
       {{0, 9, 0, 0}, {1, 5, 2, 0}, {0, 3, 0, 0}, {0, 0, 0, 0}},
       {At(1, 1, 5), At(1, 1, 5)}},
      {"U shape joined from the left keeps the first arm", {{1, 0, 8}, {6, 1, 1}, {0, 0, 0}},
       {At(0, 1, 6)}},
  };
  for (const Case& c : cases) {
    const Extremes found = Search(c.difference, std::less<void>());
    EXPECT_EQ(found, c.expected) << c.name;
  }
}

// The comparison sets the direction: std::greater looks for negative differences and reports the
// lowest, -5 rather than -3, while std::less finds nothing in the same matrix.
TEST(FindLocalExtremesInDifference2D, RegionsBelowTheLimit) {
  const std::vector<std::vector<float>> difference = {{0, 0, 0, 0}, {0, -3, -5, 0}, {0, 0, 0, 0}};
  EXPECT_EQ(Search(difference, std::greater<void>()), Extremes({At(2, 1, -5)}));
  EXPECT_TRUE(Search(difference, std::less<void>()).empty());
}

// The width comes before the height, so the second call has five rows of no columns. The null
// matrices must not be read in either case.
TEST(FindLocalExtremesInDifference2D, EmptyMatrix) {
  EXPECT_TRUE(DVL::FindLocalExtremesInDifference2D(nullptr, nullptr, 0, 0, std::less<void>()).empty());
  EXPECT_TRUE(DVL::FindLocalExtremesInDifference2D(nullptr, nullptr, 0, 5, std::greater<void>()).empty());
}

}  // namespace
