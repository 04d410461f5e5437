// Speed of combining two pair curves (A += B), checked as ratios measured in
// one run: two sorted curves of n pairs each with distinct, interleaved x, so
// that every pair of B is inserted into A. The time per pair at 1,000,000
// pairs against that at 10,000 (target: at most 1.5), and against std::merge
// of the same x values at 1,000,000 (target: at most 20). Each combination
// works on a copy of A made before the timing; the ratios use the fastest
// round; a missed goal fails.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include <undrava/UndravaCore.h>

namespace {

// x 0, 2, 4, ... (A) or 1, 3, 5, ... (B): distinct far beyond the tolerance.
CSigPairs Interleaved(size_t n, bool odd) {
  CSigPairs p(n);
  for (size_t i = 0; i < n; ++i)
    p.NeuesPaar(static_cast<float>(2 * i + (odd ? 1 : 0)), static_cast<float>(i % 97));
  return p;
}

struct Figures {
  double combinePerPair;
  double mergePerPair;
};

// Combinations per round: about 2,000,000 pairs a round at every size.
Figures Measure(size_t n, bench::Goals& goals) {
  const CSigPairs a = Interleaved(n, false), b = Interleaved(n, true);
  const long perRound = static_cast<long>(std::max<size_t>(1, 1'000'000 / n));
  const int rounds = 5;
  std::vector<CSigPairs> copies(static_cast<size_t>((rounds + 1) * perRound), a);
  size_t next = 0;
  const std::string label = " " + std::to_string(n) + " pairs";
  bench::Harness harness(rounds, perRound);
  const double combine = harness.Run("A += B" + label, [&] { copies[next++] += b; }).minNs / static_cast<double>(n);

  std::vector<float> ax(a.Punkte(), a.PunkteEnd()), bx(b.Punkte(), b.PunkteEnd()), out(2 * n);
  const double merge = harness.Run("std::merge of the x values" + label, [&] {
    std::merge(ax.begin(), ax.end(), bx.begin(), bx.end(), out.begin());
    bench::DoNotOptimize(out.data());
  }).minNs / static_cast<double>(n);
  harness.Print();

  // Every B pair but the last (beyond A's end) inserted, A's first pair cut
  // away: x 1, 2, ..., 2n - 2.
  const CSigPairs& r = copies.front();
  bool right = r.NPaare() == 2 * n - 2;
  for (size_t i = 0; right && i < r.NPaare(); ++i)
    right = r.Punkt(i) == static_cast<float>(i + 1);
  if (!right)
    goals.Fail("A += B" + label + " did not merge every pair");
  return {combine, merge};
}

}  // namespace

int main() {
  bench::Goals goals("undrava_pairs_combine");
  const Figures small = Measure(10'000, goals);
  std::printf("\n");
  const Figures large = Measure(1'000'000, goals);
  std::printf("\n");
  goals.AtMost("A += B per pair, 1,000,000 / 10,000 pairs", large.combinePerPair / small.combinePerPair, 1.5);
  goals.AtMost("A += B / std::merge of the x values, 1,000,000 pairs", large.combinePerPair / large.mergePerPair,
               20.0);
  goals.Report("std::merge per pair, 1,000,000 / 10,000 pairs", large.mergePerPair / small.mergePerPair);
  return goals.Finish();
}
