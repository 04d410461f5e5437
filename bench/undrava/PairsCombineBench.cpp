// Speed of combining two pair curves (A += B), checked as ratios measured in
// one run: two sorted curves of n pairs each with distinct, interleaved x, so
// that every pair of B is inserted into A. The time per pair at 1,000,000
// pairs against that at 10,000 (target: at most 1.5), and against std::merge
// of the same x values into a prepared array at 1,000,000 (target: at most
// 20). For these A's block has room for the merged pairs, as std::merge's
// output has; the same with a block just large enough for A, so that the
// merged pairs go to fresh memory, is shown beside them (fresh memory is slow
// on virtual machines, see the pair curve figures). Each combination works on
// a copy of A made before the timing; the ratios use the fastest round; a
// missed goal fails.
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
  double withRoom;  // per pair of A
  double freshBlock;
  double merge;
};

// Every B pair but the last (beyond A's end) inserted, A's first pair cut
// away: x 1, 2, ..., 2n - 2.
bool Merged(const CSigPairs& r, size_t n) {
  bool right = r.NPaare() == 2 * n - 2;
  for (size_t i = 0; right && i < r.NPaare(); ++i)
    right = r.Punkt(i) == static_cast<float>(i + 1);
  return right;
}

// Combinations per round: about 2,000,000 merged pairs a round at every size.
Figures Measure(size_t n, bench::Goals& goals) {
  const CSigPairs a = Interleaved(n, false), b = Interleaved(n, true);
  const long perRound = static_cast<long>(std::max<size_t>(1, 1'000'000 / n));
  const int rounds = 5;
  const size_t copies = static_cast<size_t>((rounds + 1) * perRound);
  const std::string label = " " + std::to_string(n) + " pairs";
  bench::Harness harness(rounds, perRound);
  Figures f{};

  std::vector<CSigPairs> roomy(copies, CSigPairs(2 * n));
  for (CSigPairs& c : roomy)
    c.Append(a);
  size_t next = 0;
  f.withRoom = harness.Run("A += B, room in A" + label, [&] { roomy[next++] += b; }).minNs / static_cast<double>(n);
  if (!Merged(roomy.front(), n))
    goals.Fail("A += B" + label + " did not merge every pair");
  roomy.clear();

  std::vector<CSigPairs> tight(copies, a);
  next = 0;
  f.freshBlock = harness.Run("A += B, into fresh memory" + label, [&] { tight[next++] += b; }).minNs /
                 static_cast<double>(n);
  if (!Merged(tight.front(), n))
    goals.Fail("A += B into fresh memory" + label + " did not merge every pair");
  tight.clear();

  std::vector<float> ax(a.Punkte(), a.PunkteEnd()), bx(b.Punkte(), b.PunkteEnd()), out(2 * n);
  f.merge = harness.Run("std::merge of the x values" + label, [&] {
    std::merge(ax.begin(), ax.end(), bx.begin(), bx.end(), out.begin());
    bench::DoNotOptimize(out.data());
  }).minNs / static_cast<double>(n);
  harness.Print();
  return f;
}

}  // namespace

int main() {
  bench::Goals goals("undrava_pairs_combine");
  const Figures small = Measure(10'000, goals);
  std::printf("\n");
  const Figures large = Measure(1'000'000, goals);
  std::printf("\n");
  goals.AtMost("A += B per pair, 1,000,000 / 10,000 pairs", large.withRoom / small.withRoom, 1.5);
  goals.AtMost("A += B / std::merge of the x values, 1,000,000 pairs", large.withRoom / large.merge, 20.0);
  goals.Report("A += B into fresh memory per pair, 1,000,000 / 10,000 pairs", large.freshBlock / small.freshBlock);
  goals.Report("A += B into fresh memory / std::merge, 1,000,000 pairs", large.freshBlock / large.merge);
  return goals.Finish();
}
