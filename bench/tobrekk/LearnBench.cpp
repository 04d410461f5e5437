// Learning a curve of 4,096 samples: with attack and decay lengths that
// differ, every sample chooses its weight against the stored average; with
// equal lengths the averages go through the vector kernels. Goal: the
// weight per sample costs at most three times the vector kernels' pass,
// and neither allocates once the learned curve holds its own samples.
#include <framework/FrameworkCore.h>

#include <tobrekk/tobrekk.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchHarness.h"

namespace {

constexpr std::uint32_t kSamples = 4096;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

TobrekkSigCurve Curve(float offset) {
  std::vector<float> samples(kSamples);
  for (std::uint32_t i = 0; i < kSamples; ++i)
    samples[i] = offset + static_cast<float>((i * 37u) % 101u) * 0.01f;
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), kSamples, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  return curve;
}

TobrekkLearnCurve Learned() {
  TobrekkLearnCurve item;
  item.Average() = Curve(1.0f);
  item.SqAverage() = Curve(1.0f);
  item.Average().touch();
  item.SqAverage().touch();
  item.Count() = 20;
  return item;
}

}  // namespace

int main() {
  Goals goals("tobrekk_learn");
  const TobrekkSigCurve rising = Curve(1.3f);
  const TobrekkSigCurve falling = Curve(0.7f);
  TobrekkLearnCurve equal = Learned();
  TobrekkLearnCurve unequal = Learned();
  bool flip = false;
  Harness harness(15, 200);
  const auto results = harness.RunInTurn({
      {"attack = decay: vector kernels",
       [&] {
         equal.Learn((flip = !flip) ? rising : falling, QVLimitBase::upper_limit, 50, 50);
         DoNotOptimize(equal.Average().begin());
       }},
      {"attack != decay: weight per sample",
       [&] {
         unequal.Learn((flip = !flip) ? rising : falling, QVLimitBase::upper_limit, 5, 50);
         DoNotOptimize(unequal.Average().begin());
       }},
  });
  harness.Print();

  if (!bench::AllocationCounter::Install())
    goals.Fail("the allocation counter could not be installed");
  const std::uint64_t before = bench::AllocationCounter::Blocks();
  for (int i = 0; i < 100; ++i) {
    equal.Learn(rising, QVLimitBase::upper_limit, 50, 50);
    unequal.Learn(falling, QVLimitBase::lower_limit, 5, 50);
  }
  const std::uint64_t allocations = bench::AllocationCounter::Blocks() - before;

  if (equal.Count() != 20 || unequal.Count() != 20)
    goals.Fail("a curve of the same shape was not learned");
  goals.AtMost("learning 4,096 samples, a weight per sample / one weight (vector kernels)",
               results[1].medianNs / results[0].medianNs, 3.0);
  goals.AtMost("allocations in 200 learned curves", static_cast<double>(allocations), 0.0, "");
  return goals.Finish();
}
