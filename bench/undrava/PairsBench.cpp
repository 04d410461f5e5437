// Speed of the pair curve, checked as ratios measured in one run: a lookup
// (WertBei, IndexZu) on ordered pairs at 1,000,000 pairs against the same at
// 1,000 (target: at most 3), and appending with NeuesPaar at 10 M pairs
// against 1 M (per pair; target: at most 1.3). The ratios use the fastest
// round; a missed goal fails.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
void Lookups(bench::Goals& goals) {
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
  std::printf("\n");
  goals.AtMost("WertBei per call, 1 M / 1 k pairs", ns[1][0] / ns[0][0], 3.0);
  goals.AtMost("IndexZu per call, 1 M / 1 k pairs", ns[1][1] / ns[0][1], 3.0);
  std::printf("\n");
}

// The plainest growing array of pairs: doubled, copied and zeroed like the
// curve's block. Its own 10 M / 1 M ratio shows what the machine's memory
// costs when fresh pages are touched (high on virtual machines that hand
// pages back to their host), so a missed goal can be told from the curve.
void PlainAppend(size_t n) {
  float* data = nullptr;
  size_t capacity = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i == capacity) {
      const size_t grown = capacity ? 2 * capacity : 2;
      auto* block = static_cast<float*>(_aligned_malloc(grown * 2 * sizeof(float), 32));
      if (!block)
        std::abort();
      if (data)
        std::memcpy(block, data, capacity * 2 * sizeof(float));
      std::memset(block + 2 * capacity, 0, (grown - capacity) * 2 * sizeof(float));
      _aligned_free(data);
      data = block;
      capacity = grown;
    }
    data[2 * i] = static_cast<float>(i);
    data[2 * i + 1] = 1.0f;
  }
  bench::DoNotOptimize(data);
  _aligned_free(data);
}

void Appending(bench::Goals& goals) {
  bench::Harness harness(5, 1);
  const size_t sizes[2] = {1'000'000, 10'000'000};
  double perPair[2], plainPerPair[2];
  for (int s = 0; s < 2; ++s) {
    const size_t n = sizes[s];
    plainPerPair[s] = harness.Run(s == 0 ? "plain array 1 M pairs" : "plain array 10 M pairs",
                                  [&] { PlainAppend(n); }).minNs /
                      static_cast<double>(n);
    perPair[s] = harness.Run(s == 0 ? "NeuesPaar 1 M pairs" : "NeuesPaar 10 M pairs", [&] {
      CSigPairs p;
      for (size_t i = 0; i < n; ++i)
        p.NeuesPaar(static_cast<float>(i), 1.0f);
      bench::DoNotOptimize(p.Data());
    }).minNs / static_cast<double>(n);
  }
  harness.Print();
  std::printf("\n");
  goals.AtMost("NeuesPaar per pair, 10 M / 1 M pairs", perPair[1] / perPair[0], 1.3);
  goals.Report("plain growing array per pair, 10 M / 1 M pairs", plainPerPair[1] / plainPerPair[0]);
  goals.Report("NeuesPaar / plain growing array, 10 M pairs", perPair[1] / plainPerPair[1]);
}

}  // namespace

int main() {
  bench::Goals goals("undrava_pairs");
  Lookups(goals);
  Appending(goals);
  return goals.Finish();
}
