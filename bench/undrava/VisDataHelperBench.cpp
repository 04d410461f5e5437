// Display items from curves and collection statistics, as ratios measured in
// one run: BuildFromSigCurve of a 10 M-sample curve against memcpy of its
// bytes into a buffer already in use (goal at most 2.5), and
// CalcMeanStddevVectors over 500 vectors of 10,000 samples in 100 bins
// against one plain summing pass over the same 5 M samples (goal at most 3).
// The ratios use the fastest rounds; a missed goal fails.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "BenchHarness.h"
#include <undrava/UndravaCore.h>

namespace {

constexpr std::size_t kCurveSamples = 10'000'000;
constexpr std::size_t kVectors = 500;
constexpr std::size_t kVectorSamples = 10'000;
constexpr float kInterval = 100.0f;  // 100 bins over x 0 .. 10,000

void VisDataHelperBenchFill(float* p, std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uni(-100.0f, 100.0f);
  for (std::size_t i = 0; i < n; ++i)
    p[i] = uni(rng);
}

}  // namespace

int main() {
  bench::Goals goals("undrava_visdata");

  // ---- BuildFromSigCurve
  CSigCurve curve(kCurveSamples);
  VisDataHelperBenchFill(curve.FData(), kCurveSamples, 3);
  curve.SetXMinMax(0.0f, 1000.0f);
  std::vector<float> target(kCurveSamples, 1.0f);
  CVisDataVector vector;
  bench::Harness curveHarness(15, 1);
  const double copyNs = curveHarness.Run("memcpy 40 MB", [&] {
    std::memcpy(target.data(), curve.FData(), kCurveSamples * sizeof(float));
    bench::DoNotOptimize(target.data());
  }).minNs;
  const double buildNs = curveHarness.Run("BuildFromSigCurve 10 M samples", [&] {
    CVisDataHelper::BuildFromSigCurve(curve, &vector, true);
    bench::DoNotOptimize(vector.FData());
  }).minNs;
  curveHarness.Print();
  if (vector.DLen() != kCurveSamples || std::memcmp(vector.FData(), curve.FData(), kCurveSamples * 4) != 0)
    goals.Fail("BuildFromSigCurve gave other samples");

  // ---- CalcMeanStddevVectors
  CVisDataVectorCollection collection;
  std::vector<float> samples(kVectorSamples);
  for (std::size_t k = 0; k < kVectors; ++k) {
    VisDataHelperBenchFill(samples.data(), kVectorSamples, static_cast<std::uint32_t>(100 + k));
    collection.NewObject()->CopyCurve(samples.data(), kVectorSamples, 0.0f, 1.0f);
  }
  CVisDataVector mean, deviation;
  volatile float sink = 0.0f;
  bench::Harness statsHarness(9, 1);
  const double sumNs = statsHarness.Run("plain sum over 5 M samples", [&] {
    float total = 0.0f;
    for (std::size_t k = 0; k < kVectors; ++k) {
      const float* p = collection[k]->FData();
      float s = 0.0f;
      for (std::size_t i = 0; i < kVectorSamples; ++i)
        s += p[i];
      total += s;
    }
    sink = total;
  }).minNs;
  const double statsNs = statsHarness.Run("CalcMeanStddevVectors 500 x 10,000, 100 bins", [&] {
    collection.CalcMeanStddevVectors(mean, deviation, kInterval);
    bench::DoNotOptimize(mean.FData());
  }).minNs;
  statsHarness.Print();
  if (mean.DLen() != 100 || deviation.DLen() != 100 || !(std::fabs(mean[50]) < 10.0f) || !(deviation[50] > 0.0f))
    goals.Fail("CalcMeanStddevVectors gave a wrong result");

  std::printf("\n");
  goals.AtMost("BuildFromSigCurve / memcpy (fastest rounds)", buildNs / copyNs, 2.5);
  goals.AtMost("CalcMeanStddevVectors / plain sum (fastest rounds)", statsNs / sumNs, 3.0);
  return goals.Finish();
}
