// Filling a display vector: CopyCurve of 10 M samples (the copy into the
// item's buffer and its y range) against memcpy of the same bytes into a
// buffer that is already in use, measured in one run. The goal is a ratio of
// at most 2.5; a missed goal ends the program with exit code 1.
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "BenchHarness.h"
#include <hovrandi/VectorStatistics.h>
#include <undrava/UndravaCore.h>

namespace {

constexpr std::uint64_t kSamples = 10'000'000;
constexpr double kGoal = 2.5;

}  // namespace

int main() {
  std::vector<float> source(kSamples);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> uni(-100.0f, 100.0f);
  for (float& s : source)
    s = uni(rng);
  std::vector<float> target(kSamples, 1.0f);
  CVisDataVector vector;

  // The harness runs each case once before timing, so the vector's buffer is
  // allocated and touched before the first timed round, as memcpy's target.
  bench::Harness harness(15, 1);
  const double copyNs = harness.Run("memcpy 40 MB", [&] {
    std::memcpy(target.data(), source.data(), kSamples * sizeof(float));
    bench::DoNotOptimize(target.data());
  }).minNs;
  const double itemNs = harness.Run("CopyCurve 10 M samples", [&] {
    vector.CopyCurve(source.data(), kSamples, 0.0f, 0.001f);
    bench::DoNotOptimize(vector.FData());
  }).minNs;
  harness.Run("  of which: VectorMinMax", [&] {
    float lo, hi;
    DVL::VectorMinMax(source.data(), kSamples, 1, lo, hi);
    bench::DoNotOptimize(&lo);
    bench::DoNotOptimize(&hi);
  });
  harness.Print();

  bench::Goals goals("undrava_items");
  if (vector.DLen() != kSamples || vector.YRange().first < -100.0f || vector.YRange().second > 100.0f)
    goals.Fail("CopyCurve gave a wrong result");
  std::printf("\n");
  goals.AtMost("CopyCurve / memcpy (fastest rounds)", itemNs / copyNs, kGoal);
  return goals.Finish();
}
