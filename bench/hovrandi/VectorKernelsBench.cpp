// Speed of the vector kernels against plain baselines in the same run, at an in-cache size (16 K
// floats) and a main-memory size (16 M floats):
// - element-wise kernels against a memcpy that moves as many bytes as the kernel reads and
//   writes (memcpy of k bytes reads k and writes k), a straightforward SSE2 loop, and a scalar
//   loop compiled without the vectoriser;
// - min/max downsampling at block lengths from 5 to 10,000 samples per output pair, contiguous
//   and strided, even and odd widths, against a straightforward SSE2 loop over the same blocks;
// - the reductions, which sum in single precision in index order (so about one addition after
//   another, not four at once), against the same plain loops.
// Ratios use the fastest round of each case, which a busy machine disturbs least; a kernel and
// its loops are timed round by round in turn, so that a busy spell falls on all of them.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "ScalarReference.h"
#include "Sse2Reference.h"
#include <hovrandi/Resampling.h>
#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>

namespace {

constexpr std::uint64_t kInCache = 16u << 10;
constexpr std::uint64_t kMainMemory = 16u << 20;

const char* SizeName(std::uint64_t n) { return n == kInCache ? "16 K" : "16 M"; }

// Rounds of a fraction of a millisecond in the cache, so that some of them run undisturbed on a
// busy machine; in main memory one call is a round.
bench::Harness MakeHarness(std::uint64_t n) { return n == kInCache ? bench::Harness(61, 100) : bench::Harness(15, 1); }

void FillRandom(float* data, std::uint64_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  for (std::uint64_t i = 0; i < n; ++i)
    data[i] = uni(rng);
}

struct Buffers {
  explicit Buffers(std::uint64_t count) : n(count) {
    // b and c hold one and a half vectors: the copy baseline of a kernel over two vectors.
    a = DVL::NewAlignedFloat(n);
    b = DVL::NewAlignedFloat(n + n / 2);
    c = DVL::NewAlignedFloat(n + n / 2);
    FillRandom(a, n, 3);
    FillRandom(b, n + n / 2, 4);
    FillRandom(c, n + n / 2, 5);
  }
  ~Buffers() {
    DVL::DeleteAlignedFloat(a);
    DVL::DeleteAlignedFloat(b);
    DVL::DeleteAlignedFloat(c);
  }
  std::uint64_t n;
  float *a, *b, *c;
};

struct Kernel {
  const char* name;
  bool twoVectors;       // reads a second vector: 12 bytes an element instead of 8
  bool scalarGoal;       // the kernels the 4x goal against the scalar loop was set for
  std::function<void()> kernel, sse2, scalar;
};

void ElementWise(std::uint64_t n, bench::Goals& goals) {
  Buffers buf(n);
  float *a = buf.a, *b = buf.b;
  // Factors that keep the values in range over many rounds (no overflow, no denormals).
  const std::vector<Kernel> kernels = {
      {"scale MulFloat", false, true, [&] { DVL::MulFloat(a, n, -1.0f); }, [&] { sse2::Mul(a, n, -1.0f); },
       [&] { scalar::Mul(a, n, -1.0f); }},
      {"add AddFloat", false, true, [&] { DVL::AddFloat(a, n, 0.25f); }, [&] { sse2::Add(a, n, 0.25f); },
       [&] { scalar::Add(a, n, 0.25f); }},
      {"affine AffineTransformIp", false, true, [&] { DVL::AffineTransformIp(a, n, 1, -1.0f, 0.5f); },
       [&] { sse2::Affine(a, n, -1.0f, 0.5f); }, [&] { scalar::Affine(a, n, -1.0f, 0.5f); }},
      {"clip ClipVector", false, true, [&] { DVL::ClipVector(a, n, 1, -0.5f, 0.5f); },
       [&] { sse2::Clip(a, n, -0.5f, 0.5f); }, [&] { scalar::Clip(a, n, -0.5f, 0.5f); }},
      {"multiply-add VectorAddVector", true, false, [&] { DVL::VectorAddVector(a, 1, b, 1, n, 1e-6f); },
       [&] { sse2::AddScaled(a, b, n, 1e-6f); }, [&] { scalar::AddScaled(a, b, n, 1e-6f); }},
      {"min MinimizeVectors", true, false, [&] { DVL::MinimizeVectors(a, b, n); },
       [&] { sse2::Minimize(a, b, n); }, [&] { scalar::Minimize(a, b, n); }},
      {"blend VectorWeightedSum", true, false, [&] { DVL::VectorWeightedSum(a, b, n, 0.5f, 0.5f); },
       [&] { sse2::WeightedSum(a, b, n, 0.5f, 0.5f); }, [&] { scalar::WeightedSum(a, b, n, 0.5f, 0.5f); }},
  };

  bench::Harness harness = MakeHarness(n);
  const std::string size = SizeName(n);
  const double copyOne = harness.Run("memcpy " + size + " floats", [&] {
    std::memcpy(buf.c, buf.b, n * sizeof(float));
    bench::DoNotOptimize(buf.c);
  }).minNs;
  const double copyOneAndHalf = harness.Run("memcpy 1.5 x " + size + " floats", [&] {
    std::memcpy(buf.c, buf.b, (n + n / 2) * sizeof(float));
    bench::DoNotOptimize(buf.c);
  }).minNs;
  struct Times {
    double kernel, sse2, scalar;
  };
  std::vector<Times> times;
  for (const Kernel& k : kernels) {
    auto timedFn = [&](const std::function<void()>& fn) -> std::function<void()> {
      return [&fn, a] { fn(); bench::DoNotOptimize(a); };
    };
    const std::vector<bench::Result> r =
        harness.RunInTurn({{k.name, timedFn(k.kernel)},
                           {std::string(k.name) + " (SSE2 loop)", timedFn(k.sse2)},
                           {std::string(k.name) + " (scalar -O2)", timedFn(k.scalar)}});
    times.push_back({r[0].minNs, r[1].minNs, r[2].minNs});
  }
  harness.Print();
  std::printf("\n%-30s %10s %10s %12s %12s\n", ("kernel, " + size + " floats").c_str(), "GB/s", "/ memcpy",
              "/ SSE2 loop", "scalar / it");
  for (std::size_t i = 0; i < kernels.size(); ++i) {
    const Kernel& k = kernels[i];
    const double copy = k.twoVectors ? copyOneAndHalf : copyOne;
    const double bytes = static_cast<double>(n) * (k.twoVectors ? 12.0 : 8.0);
    std::printf("%-30s %10.2f %10.2f %12.2f %12.2f\n", k.name, bytes / times[i].kernel, times[i].kernel / copy,
                times[i].kernel / times[i].sse2, times[i].scalar / times[i].kernel);
  }
  std::printf("\n");
  for (std::size_t i = 0; i < kernels.size(); ++i) {
    const Kernel& k = kernels[i];
    const std::string figure = std::string(k.name) + ", " + size + ": ";
    goals.AtMost(figure + "kernel / memcpy", times[i].kernel / (k.twoVectors ? copyOneAndHalf : copyOne), 1.5);
    goals.AtMost(figure + "kernel / SSE2 loop", times[i].kernel / times[i].sse2, 1.2);
    // A scalar loop in main memory waits for memory too: the 4x goal is one of arithmetic.
    if (k.scalarGoal && n == kInCache)
      goals.AtLeast(figure + "scalar loop / kernel", times[i].scalar / times[i].kernel, 4.0);
  }
  std::printf("\n");
}

// ---- min/max downsampling -------------------------------------------------------------------

struct MinMaxCase {
  std::uint32_t n;       // samples
  std::uint32_t stride;  // of the source
  double perPair;        // samples per output pair
  bool odd;              // odd width: the middle of the last pair added
};

void MinMaxDownsampling(bench::Goals& goals) {
  const std::uint32_t big = static_cast<std::uint32_t>(kMainMemory), small = 64u << 10;
  float* src = DVL::NewAlignedFloat(kMainMemory);
  FillRandom(src, kMainMemory, 6);
  std::vector<float> dst(2 * kMainMemory / 5 + 2), ref(dst.size());

  std::vector<MinMaxCase> cases;
  for (double perPair : {5.0, 6.0, 7.0, 8.0, 10.0, 13.0, 16.0, 20.0, 25.0, 32.0, 50.0, 64.0, 100.0, 250.0, 1000.0,
                         10000.0}) {
    cases.push_back({small, 1, perPair, false});
    cases.push_back({big, 1, perPair, false});
  }
  for (double perPair : {5.0, 20.0, 1000.0})
    cases.push_back({big, 1, perPair, true});
  for (double perPair : {5.0, 20.0, 100.0, 10000.0}) {
    cases.push_back({big / 2, 2, perPair, false});
    cases.push_back({small / 3, 3, perPair, perPair == 20.0});
  }

  std::printf("%-44s %12s %12s %10s\n", "DownsamlingMinMax", "G samples/s", "SSE2 G/s", "ratio");
  for (const MinMaxCase& c : cases) {
    const std::uint64_t pairs = static_cast<std::uint64_t>(c.n / c.perPair);
    const std::uint64_t m = 2 * pairs + (c.odd ? 1 : 0);
    bench::Harness harness(c.n == big || c.n == big / 2 ? 11 : 61, c.n == big || c.n == big / 2 ? 1 : 20);
    const std::vector<bench::Result> r = harness.RunInTurn({{"ours", [&] {
                                                                DVL::DownsamlingMinMax(src, c.n, c.stride, dst.data(), m, 1.0f);
                                                                bench::DoNotOptimize(dst.data());
                                                              }},
                                                             {"SSE2 loop", [&] {
                                                                sse2::MinMaxPairs(src, c.n, c.stride, ref.data(), m, 1.0f);
                                                                bench::DoNotOptimize(ref.data());
                                                              }}});
    const double ours = r[0].minNs, sse2 = r[1].minNs;
    char label[96];
    std::snprintf(label, sizeof label, "%s samples, stride %u, %g per pair%s", c.n == big ? "16 M" : c.n == small ? "64 K" : c.n == big / 2 ? "8 M" : "21 K",
                  c.stride, c.perPair, c.odd ? ", odd width" : "");
    std::printf("%-44s %12.2f %12.2f %10.2f\n", label, c.n / ours, c.n / sse2, ours / sse2);
    goals.AtMost(std::string("min/max ") + label + ": / SSE2 loop", ours / sse2, 1.2);
  }

  // The figure of the kernels' first issue: 10 M samples to 2,000 points.
  bench::Harness harness(7, 1);
  const double ns = harness.Run("10 M to 2,000", [&] {
    DVL::DownsamlingMinMax(src, 10'000'000, 1, dst.data(), 2000, 1.0f);
    bench::DoNotOptimize(dst.data());
  }).minNs;
  std::printf("\n");
  goals.AtLeast("min/max 10 M samples to 2,000 points: G samples/s", 1e7 / ns, 1.0, "G/s");
  std::printf("\n");
  DVL::DeleteAlignedFloat(src);
}

// ---- reductions -------------------------------------------------------------------------------

void Reductions(std::uint64_t n, bench::Goals& goals) {
  Buffers buf(n);
  const float *a = buf.a, *b = buf.b;
  float sink = 0.0f, lo = 0.0f, hi = 0.0f, mean = 0.0f, meanSquare = 0.0f;
  struct Reduction {
    const char* name;
    std::function<void()> kernel, plain;
  };
  const std::vector<Reduction> reductions = {
      {"sum VectorSum", [&] { sink = DVL::VectorSum(a, n, 1); }, [&] { sink = scalar::Sum(a, n); }},
      {"sum of squares VectorSqrSum", [&] { sink = DVL::VectorSqrSum(a, n, 1); },
       [&] { sink = scalar::SqrSum(a, n); }},
      {"scalar product VectorScalarProduct", [&] { sink = DVL::VectorScalarProduct(a, 1, b, 1, n); },
       [&] { sink = scalar::Dot(a, b, n); }},
      {"variance VectorVariance", [&] { sink = DVL::VectorVariance(a, n, 1, nullptr); },
       [&] { sink = scalar::Variance(a, n); }},
      {"statistics VectorStatistics", [&] { DVL::VectorStatistics(a, n, 1, lo, hi, mean, meanSquare); },
       [&] { scalar::Statistics(a, n, lo, hi, mean, meanSquare); }},
  };
  bench::Harness harness = MakeHarness(n);
  const std::string size = SizeName(n);
  std::printf("%-40s %14s %12s\n", ("reduction, " + size + " floats").c_str(), "G elements/s", "/ plain loop");
  for (const Reduction& r : reductions) {
    const std::vector<bench::Result> t =
        harness.RunInTurn({{r.name, [&] { r.kernel(); bench::DoNotOptimize(&sink); }},
                           {std::string(r.name) + " (plain loop)", [&] { r.plain(); bench::DoNotOptimize(&sink); }}});
    const double ours = t[0].minNs, plain = t[1].minNs;
    std::printf("%-40s %14.2f %12.2f\n", r.name, static_cast<double>(n) / ours, ours / plain);
    goals.AtMost(std::string(r.name) + ", " + size + ": / plain index-order loop", ours / plain, 1.2);
    goals.Report(std::string(r.name) + ", " + size + ": G elements/s", static_cast<double>(n) / ours, "G/s");
  }
  bench::DoNotOptimize(&lo);
  bench::DoNotOptimize(&hi);
  bench::DoNotOptimize(&mean);
  bench::DoNotOptimize(&meanSquare);
  std::printf("\n");
}

}  // namespace

// A first argument runs one part: kernels, minmax or reductions.
int main(int argc, char** argv) {
  const std::string part = argc > 1 ? argv[1] : "";
  bench::Goals goals("hovrandi_vectors");
  if (part.empty() || part == "kernels") {
    ElementWise(kInCache, goals);
    ElementWise(kMainMemory, goals);
  }
  if (part.empty() || part == "minmax")
    MinMaxDownsampling(goals);
  if (part.empty() || part == "reductions") {
    Reductions(kInCache, goals);
    Reductions(kMainMemory, goals);
  }
  return goals.Finish();
}
