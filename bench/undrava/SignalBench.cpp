// Float signals over 10 M samples, measured in one run: each arithmetic and
// statistics operation against the vector routine it calls on the same
// samples (goal: at most 1.5), write against memcpy of the same bytes (goal:
// at most 1.2) and read of a 10 M-sample image against read of a 10-sample
// one (goal: at most 2). A missed goal ends the program with exit code 1.
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchHarness.h"
#include <hovrandi/SampleFormats.h>
#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>
#include <undrava/UndravaCore.h>

namespace {

constexpr std::uint32_t kSamples = 10'000'000;

CSignalieee32 MakeSignal(std::uint32_t samples, std::mt19937& rng) {
  CDescription d;
  d.XDims(1);
  d.X(0).Len(samples);
  d.YDims(1);
  d.Y(0).SetFloatChannel(1);
  CSignalieee32 s(d);
  std::uniform_real_distribution<float> uni(-100.0f, 100.0f);
  for (std::uint32_t i = 0; i < samples; ++i)
    s.begin()[i] = uni(rng);
  return s;
}

// Times the signal operation and the routine it calls, the routine first.
void Pair(bench::Harness& harness, bench::Goals& goals, const std::string& what,
          const std::function<void()>& kernel, const std::function<void()>& signal) {
  const double kernelNs = harness.Run(what + ": routine", kernel).minNs;
  const double signalNs = harness.Run(what + ": signal", signal).minNs;
  goals.AtMost(what + " / routine", signalNs / kernelNs, 1.5);
}

}  // namespace

int main() {
  std::mt19937 rng(11);
  CSignalieee32 a = MakeSignal(kSamples, rng);
  const CSignalieee32 b = MakeSignal(kSamples, rng);
  // The routines work on copies of the same samples in blocks of their own.
  CAlignedMem<float> raw(kSamples, nullptr, 32);
  std::memcpy(raw.data(), a.begin(), kSamples * sizeof(float));
  const float* other = b.memory().data();
  float sink = 0.0f;
  bench::Goals goals("undrava_signals");

  bench::Harness kernels(11, 1);
  // Factors of -1 and sums of the other's samples keep the values finite
  // over every round.
  Pair(kernels, goals, "*=", [&] { DVL::MulFloat(raw.data(), kSamples, -1.0f); }, [&] { a *= -1.0f; });
  Pair(kernels, goals, "+=", [&] { DVL::VectorAddVector(raw.data(), 1, other, 1, kSamples, 1.0f); },
       [&] { a += b; });
  Pair(kernels, goals, "WeightedSum",
       [&] { DVL::VectorWeightedSum(raw.data(), other, kSamples, 0.5f, 0.5f); },
       [&] { a.WeightedSum(b, 0.5f, 0.5f); });
  Pair(kernels, goals, "Maximize", [&] { DVL::MaximizeVectors(raw.data(), other, kSamples); },
       [&] { a.Maximize(b); });
  Pair(kernels, goals, "AbsoluteVal", [&] { DVL::VectorAbsVal(raw.data(), kSamples, 1); }, [&] { a.AbsoluteVal(); });
  Pair(kernels, goals, "Sum", [&] { sink += DVL::VectorSum(raw.data(), kSamples, 1); }, [&] { sink += a.Sum(); });
  Pair(kernels, goals, "RMS", [&] { sink += DVL::VectorRMS(raw.data(), kSamples, 1); }, [&] { sink += a.RMS(); });
  Pair(kernels, goals, "MaxMagnitude", [&] { sink += DVL::VectorAbsMax(raw.data(), kSamples, 1); },
       [&] { sink += a.MaxMagnitude(); });
  Pair(
      kernels, goals, "YRange",
      [&] {
        float lo = 0.0f, hi = 0.0f;
        DVL::VectorMinMax(raw.data(), kSamples, 1, lo, hi);
        sink += lo + hi;
      },
      [&] {
        const CSignalieee32::Range_t r = a.YRange();
        sink += r.first + r.second;
      });
  kernels.Print();
  bench::DoNotOptimize(&sink);

  // write: the whole flat form against memcpy of as many bytes into a
  // buffer that is already in use.
  const std::uint64_t length = a.length();
  std::vector<unsigned char> image(length, 1);
  std::vector<unsigned char> flat(length, 2);
  bench::Harness writes(11, 1);
  const double copyNs = writes.Run("memcpy of the flat form's bytes", [&] {
    std::memcpy(flat.data(), image.data(), length);
    bench::DoNotOptimize(flat.data());
  }).minNs;
  const double writeNs = writes.Run("write 10 M samples", [&] {
    a.write(image.data());
    bench::DoNotOptimize(image.data());
  }).minNs;
  writes.Print();
  goals.AtMost("write / memcpy", writeNs / copyNs, 1.2);

  // read: zero-copy, so a large image costs what a small one does.
  const CSignalieee32 small = MakeSignal(10, rng);
  std::vector<unsigned char> smallImage(small.length());
  small.write(smallImage.data());
  CSignalieee32 reader;
  bench::Harness reads(11, 20000);
  const double smallNs = reads.Run("read of 10 samples", [&] {
    reader.read(smallImage.data());
    bench::DoNotOptimize(&reader);
  }).minNs;
  const double largeNs = reads.Run("read of 10 M samples", [&] {
    reader.read(image.data());
    bench::DoNotOptimize(&reader);
  }).minNs;
  reads.Print();
  goals.AtMost("read 10 M / read 10", largeNs / smallNs, 2.0);

  const CAlignedMem<float>& received = std::as_const(reader).memory();
  if (received.size() != kSamples ||
      received.data() != reinterpret_cast<const float*>(image.data() + CSignalieee32::HeaderLength)) {
    goals.Fail("read copied the samples or lost them");
  }
  return goals.Finish();
}
