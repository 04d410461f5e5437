// Speed of the pair curve, printed as ratios measured in one run: a lookup
// (WertBei, IndexZu) on ordered pairs at 1,000,000 pairs against the same at
// 1,000 (target: at most 3), and appending with NeuesPaar at 10 M pairs
// against 1 M (per pair; target: at most 1.3). The ratios use the fastest round.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include <undrava/UndravaCore.h>

namespace {

CSigPairs Ascending(size_t n) {
  CSigPairs p(n);
  for (size_t i = 0; i < n; ++i)
    p.NeuesPaar(static_cast<float>(i), static_cast<float>(i % 97));
  return p;
}

// Per call: many lookups at random x within the pairs' span.
void Lookups() {
  const long calls = 100'000;
  bench::Harness harness(11, 1);
  double ns[2][2];
  const size_t sizes[2] = {1'000, 1'000'000};
  for (int s = 0; s < 2; ++s) {
    const CSigPairs p = Ascending(sizes[s]);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> uni(0.0f, static_cast<float>(sizes[s] - 1));
    std::vector<float> xs(calls);
    for (float& x : xs)
      x = uni(rng);
    float sum = 0.0f;
    std::int64_t indices = 0;
    const char* label = s == 0 ? " 1,000 pairs" : " 1,000,000 pairs";
    ns[s][0] = harness.Run(std::string("WertBei") + label, [&] {
      for (float x : xs)
        sum += p.WertBei(x);
      bench::DoNotOptimize(&sum);
    }).minNs / calls;
    ns[s][1] = harness.Run(std::string("IndexZu") + label, [&] {
      for (float x : xs)
        indices += p.IndexZu(x, 2);
      bench::DoNotOptimize(&indices);
    }).minNs / calls;
  }
  harness.Print();
  std::printf("\n%-32s %16s\n", "per call, 1 M / 1 k pairs", "ratio");
  std::printf("%-32s %16.2f\n", "WertBei", ns[1][0] / ns[0][0]);
  std::printf("%-32s %16.2f\n", "IndexZu", ns[1][1] / ns[0][1]);
  std::printf("(target: at most 3)\n\n");
}

void Appending() {
  bench::Harness harness(5, 1);
  const size_t sizes[2] = {1'000'000, 10'000'000};
  double perPair[2];
  for (int s = 0; s < 2; ++s) {
    const size_t n = sizes[s];
    perPair[s] = harness.Run(s == 0 ? "NeuesPaar 1 M pairs" : "NeuesPaar 10 M pairs", [&] {
      CSigPairs p;
      for (size_t i = 0; i < n; ++i)
        p.NeuesPaar(static_cast<float>(i), 1.0f);
      bench::DoNotOptimize(p.Data());
    }).minNs / static_cast<double>(n);
  }
  harness.Print();
  std::printf("\n%-32s %16s\n", "per pair, 10 M / 1 M pairs", "ratio");
  std::printf("%-32s %16.2f\n", "NeuesPaar", perPair[1] / perPair[0]);
  std::printf("(target: at most 1.3)\n\n");
}

}  // namespace

int main() {
  Lookups();
  Appending();
  return 0;
}
