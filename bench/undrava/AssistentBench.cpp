// Speed of the curve assistant's statistics over 10 M samples, checked as
// ratios measured in one run: Integral, MittelwertBerechnen, RmswertBerechnen
// and MaxAbweichung (equal steps) against a plain loop with the same
// arithmetic in the same order (the sums must stay the same to the bit, so
// kernels that reorder them are no fair baseline). Target: at most 1.2 each;
// the ratios use the fastest round and a missed goal fails.
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "BenchHarness.h"
#include <undrava/UndravaCore.h>

namespace {

void AssistentBenchFill(CSigCurve& c, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  for (size_t i = 0; i < c.DLen(); ++i)
    c.SetAt(i, uni(rng));
}

// The baselines: what each operation computes, as the plainest loop.
double PlainIntegral(const float* v, size_t n, float step) {
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i)
    sum += v[i];
  return sum * static_cast<double>(step);
}

float PlainMean(const float* v, size_t n) {
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i)
    sum += v[i];
  return sum / static_cast<float>(n);
}

double PlainRms(const float* v, size_t n) {
  double squares = 0.0;
  for (size_t i = 0; i < n; ++i)
    squares += static_cast<double>(v[i] * v[i]);
  return std::sqrt(squares / static_cast<double>(n));
}

float PlainMaxDifference(const float* a, const float* b, size_t n, size_t& at) {
  float best = a[0] - b[0];
  at = 0;
  for (size_t i = 1; i < n; ++i) {
    const float d = a[i] - b[i];
    if (d > best) {
      best = d;
      at = i;
    }
  }
  return best;
}

}  // namespace

int main() {
  bench::Goals goals("undrava_assistent");
  const size_t n = 10'000'000;
  CSigCurve a(n), b(n);
  AssistentBenchFill(a, 1);
  AssistentBenchFill(b, 2);
  a.SetXMinMax(0.0f, 1.0f);
  b.SetXMinMax(0.0f, 1.0f);
  const float* va = a.FData();
  const float* vb = b.FData();
  const float step = a.XDelta();

  bench::Harness harness(7, 1);
  volatile double sink = 0.0;
  struct Case {
    const char* name;
    std::function<double()> assistant;
    std::function<double()> plain;
  } cases[] = {
      {"Integral", [&] { return CSigCurveAssistent::Integral(&a, false); },
       [&] { return PlainIntegral(va, n, step); }},
      {"MittelwertBerechnen", [&] { return CSigCurveAssistent::MittelwertBerechnen(&a, 1.0f, 0.0f); },
       [&] { return PlainMean(va, n); }},
      {"RmswertBerechnen", [&] { return CSigCurveAssistent::RmswertBerechnen(&a, 1.0f, 0.0f); },
       [&] { return PlainRms(va, n); }},
      {"MaxAbweichung", [&] { return CSigCurveAssistent::MaxAbweichung(&a, &b); },
       [&] {
         size_t at;
         return PlainMaxDifference(va, vb, n, at);
       }},
  };
  double ratios[4];
  int k = 0;
  for (const Case& c : cases) {
    // The same result first: the same arithmetic, so the comparison is fair.
    const float mine = static_cast<float>(c.assistant());
    const float plain = static_cast<float>(c.plain());
    if (mine != plain)
      goals.Fail(std::string(c.name) + " differs from the plain loop");
    const double ns = harness.Run(std::string(c.name) + " 10 M samples", [&] { sink = sink + c.assistant(); }).minNs;
    const double base = harness.Run(std::string("plain loop for ") + c.name, [&] { sink = sink + c.plain(); }).minNs;
    ratios[k++] = ns / base;
  }
  harness.Print();
  std::printf("\n");
  k = 0;
  for (const Case& c : cases)
    goals.AtMost(std::string(c.name) + " / plain loop, 10 M samples", ratios[k++], 1.2);
  return goals.Finish();
}
