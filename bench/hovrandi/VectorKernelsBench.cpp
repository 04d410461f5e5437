// Speed of the vector kernels, printed as ratios: element-wise kernels on 1 M aligned floats
// against memcpy of the same bytes and against plain scalar loops, and min/max downsampling of
// 10 M samples to 2,000 points in samples per second and against memcpy of the source's bytes.
// The ratios use the fastest round of each case, which a busy machine disturbs least.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "ScalarReference.h"
#include <hovrandi/Resampling.h>
#include <hovrandi/VectorKernels.h>

namespace {

struct Pair {
  const char* name;
  std::function<void()> kernel;
  std::function<void()> reference;
};

void ElementWise() {
  const std::uint64_t n = 1u << 20;
  float* a = DVL::NewAlignedFloat(n);
  float* b = DVL::NewAlignedFloat(n);
  float* c = DVL::NewAlignedFloat(n);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  for (std::uint64_t i = 0; i < n; ++i) {
    a[i] = uni(rng);
    b[i] = uni(rng);
    c[i] = uni(rng);
  }

  // Factors that keep the values in range over many rounds (no overflow, no denormals).
  const std::vector<Pair> pairs = {
      {"scale MulFloat", [&] { DVL::MulFloat(a, n, -1.0f); }, [&] { scalar::Mul(a, n, -1.0f); }},
      {"add AddFloat", [&] { DVL::AddFloat(a, n, 0.25f); }, [&] { scalar::Add(a, n, 0.25f); }},
      {"affine AffineTransformIp", [&] { DVL::AffineTransformIp(a, n, 1, -1.0f, 0.5f); },
       [&] { scalar::Affine(a, n, -1.0f, 0.5f); }},
      {"clip ClipVector", [&] { DVL::ClipVector(a, n, 1, -0.5f, 0.5f); },
       [&] { scalar::Clip(a, n, -0.5f, 0.5f); }},
      {"multiply-add VectorAddVector", [&] { DVL::VectorAddVector(a, 1, b, 1, n, 1e-6f); },
       [&] { scalar::AddScaled(a, b, n, 1e-6f); }},
      {"min MinimizeVectors", [&] { DVL::MinimizeVectors(a, b, n); }, [&] { scalar::Minimize(a, b, n); }},
      {"blend VectorWeightedSum", [&] { DVL::VectorWeightedSum(a, b, n, 0.5f, 0.5f); },
       [&] { scalar::WeightedSum(a, b, n, 0.5f, 0.5f); }},
  };

  bench::Harness harness(21, 40);
  const double copyNs = harness.Run("memcpy 4 MiB", [&] {
    std::memcpy(c, b, n * sizeof(float));
    bench::DoNotOptimize(c);
  }).minNs;
  std::vector<double> kernelNs, scalarNs;
  for (const Pair& p : pairs) {
    kernelNs.push_back(harness.Run(std::string(p.name), [&] { p.kernel(); bench::DoNotOptimize(a); }).minNs);
    scalarNs.push_back(harness.Run(std::string(p.name) + " (scalar -O2)", [&] {
      p.reference();
      bench::DoNotOptimize(a);
    }).minNs);
  }
  harness.Print();
  std::printf("\n%-32s %16s %18s\n", "kernel, 1 M floats", "kernel / memcpy", "scalar / kernel");
  for (std::size_t i = 0; i < pairs.size(); ++i)
    std::printf("%-32s %16.2f %18.2f\n", pairs[i].name, kernelNs[i] / copyNs, scalarNs[i] / kernelNs[i]);
  std::printf("(targets: kernel / memcpy at most 1.5, scalar / kernel at least 4)\n\n");

  DVL::DeleteAlignedFloat(a);
  DVL::DeleteAlignedFloat(b);
  DVL::DeleteAlignedFloat(c);
}

void MinMaxDownsampling() {
  const std::uint32_t n = 10'000'000;
  const std::uint64_t m = 2000;
  float* src = DVL::NewAlignedFloat(n);
  float* copy = DVL::NewAlignedFloat(n);
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  for (std::uint32_t i = 0; i < n; ++i)
    src[i] = uni(rng);
  std::vector<float> dst(m);

  bench::Harness harness(15, 4);
  const double copyNs = harness.Run("memcpy 40 MB", [&] {
    std::memcpy(copy, src, std::size_t{n} * sizeof(float));
    bench::DoNotOptimize(copy);
  }).minNs;
  const double minMaxNs = harness.Run("DownsamlingMinMax 10 M -> 2000", [&] {
    DVL::DownsamlingMinMax(src, n, 1, dst.data(), m, 1.0f);
    bench::DoNotOptimize(dst.data());
  }).minNs;
  const double maxNs = harness.Run("Resamling max 10 M -> 2000", [&] {
    DVL::Resamling(5, src, n, 1, dst.data(), static_cast<std::uint32_t>(m), 1.0f);
    bench::DoNotOptimize(dst.data());
  }).minNs;
  harness.Print();
  std::printf("\n%-32s %16s %18s\n", "downsampling", "G samples/s", "time / memcpy");
  std::printf("%-32s %16.2f %18.2f\n", "DownsamlingMinMax", n / minMaxNs, minMaxNs / copyNs);
  std::printf("%-32s %16.2f %18.2f\n", "Resamling max", n / maxNs, maxNs / copyNs);
  std::printf("(target: at least 1 G samples/s on one core)\n");

  DVL::DeleteAlignedFloat(src);
  DVL::DeleteAlignedFloat(copy);
}

}  // namespace

int main() {
  ElementWise();
  MinMaxDownsampling();
  return 0;
}
