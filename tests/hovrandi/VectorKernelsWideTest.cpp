// Tests of both tables of wide kernels (SSE2 always, AVX2 where the processor has it) against the
// element-at-a-time definitions, over lengths around each vector width and unaligned starts.
#include <gtest/gtest.h>

#include <hovrandi/VectorKernelsWide.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

using DVL::Wide::Kernels;

// Draws n floats from a generator with a fixed seed, so a failure repeats from run to run. With
// special set, about a quarter of the elements become NaN, infinity or -0.0f, the inputs on which
// a vector instruction and a plain comparison can disagree.
std::vector<float> Samples(std::size_t n, unsigned seed, bool special) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uni(-100.0f, 100.0f);
  std::vector<float> v(n);
  for (float& x : v) {
    const unsigned pick = rng() % 12;
    x = !special   ? uni(rng)
        : pick == 0 ? std::numeric_limits<float>::quiet_NaN()
        : pick == 1 ? std::numeric_limits<float>::infinity()
        : pick == 2 ? -0.0f
                    : uni(rng);
  }
  return v;
}

// Equality for results that may be special. All NaNs count as one value, because their payload
// bits are free; everything else must agree bit for bit, so +0.0f and -0.0f differ although ==
// calls them equal.
bool SameValue(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The tables to test, each with the name shown in failure messages.
std::vector<std::pair<const char*, const Kernels*>> Tables() {
  std::vector<std::pair<const char*, const Kernels*>> tables = {{"SSE2", &DVL::Wide::Sse2Kernels()}};
  // Calling AVX2 code on a processor without it would end the program with an illegal instruction,
  // so the table is listed after the check and not skipped later.
  if (__builtin_cpu_supports("avx2"))
    tables.push_back({"AVX2", &DVL::Wide::Avx2Kernels()});
  return tables;
}

// Lengths just below, at and just above multiples of the vector widths, so the wide loop and the
// leftover elements are run in many combinations; 130 is four blocks of 32 and a rest of 2.
const std::vector<std::uint64_t> kLengths = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33,
                                             47, 48, 63, 64, 65, 95, 96, 97, 130};

// Compares addresses: Active() must hand out the very table object, not an equal copy.
TEST(VectorKernelsWide, ActiveTableMatchesTheProcessor) {
  const Kernels* expected = __builtin_cpu_supports("avx2") ? &DVL::Wide::Avx2Kernels() : &DVL::Wide::Sse2Kernels();
  EXPECT_EQ(&DVL::Wide::Active(), expected);
}

TEST(VectorKernelsWide, MapsMatchTheDefinition) {
  struct Case {
    const char* name;
    std::function<void(const Kernels&, float* d, const float* a, const float* b, std::uint64_t n)> run;
    std::function<float(float d, float a, float b)> element;
  };
  // Each case pairs a kernel call with the scalar formula for one element. The order of operands
  // in the comparisons is part of the definition, since it decides what NaN and equal zeros give.
  const std::vector<Case> cases = {
      {"fill", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.fill(d, n, 1.5f); },
       [](float, float, float) { return 1.5f; }},
      {"add", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.add(d, n, -2.5f); },
       [](float d, float, float) { return d + -2.5f; }},
      {"mul", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.mul(d, n, 0.3f); },
       [](float d, float, float) { return d * 0.3f; }},
      {"affine", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.affine(d, n, 1.7f, 0.1f); },
       [](float d, float, float) { return 1.7f * d + 0.1f; }},
      {"square", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.square(d, n); },
       [](float d, float, float) { return d * d; }},
      {"absInPlace", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.absInPlace(d, n); },
       [](float d, float, float) { return std::fabs(d); }},
      {"absCopy", [](const Kernels& k, float* d, const float* a, const float*, std::uint64_t n) { k.absCopy(d, a, n); },
       [](float, float a, float) { return std::fabs(a); }},
      {"clip", [](const Kernels& k, float* d, const float*, const float*, std::uint64_t n) { k.clip(d, n, -10.0f, 20.0f); },
       [](float d, float, float) {
         // NaN fails both kinds of comparison in a fixed way: NaN > -10 is false, so y becomes
         // -10, and that is the result. Infinity gives 20.
         const float y = d > -10.0f ? d : -10.0f;
         return y < 20.0f ? y : 20.0f;
       }},
      {"minimize", [](const Kernels& k, float* d, const float* a, const float*, std::uint64_t n) { k.minimize(d, a, n); },
       [](float d, float a, float) { return d < a ? d : a; }},
      {"maximize", [](const Kernels& k, float* d, const float* a, const float*, std::uint64_t n) { k.maximize(d, a, n); },
       [](float d, float a, float) { return d > a ? d : a; }},
      {"addScaled", [](const Kernels& k, float* d, const float* a, const float*, std::uint64_t n) { k.addScaled(d, a, n, 0.9f); },
       [](float d, float a, float) { return d + 0.9f * a; }},
      {"weightedSum2",
       [](const Kernels& k, float* d, const float* a, const float*, std::uint64_t n) { k.weightedSum2(d, a, n, 0.2f, 0.8f); },
       [](float d, float a, float) { return 0.2f * d + 0.8f * a; }},
      {"weightedSum3",
       [](const Kernels& k, float* d, const float* a, const float* b, std::uint64_t n) { k.weightedSum3(d, a, b, n, -1.1f, 2.2f); },
       [](float, float a, float b) { return -1.1f * a + 2.2f * b; }},
  };
  // 200 samples cover the largest use, offset 7 + length 130 + 3 spare = 140.
  const std::vector<float> d0 = Samples(200, 1, true), a0 = Samples(200, 2, true), b0 = Samples(200, 3, true);
  for (const auto& [tableName, table] : Tables()) {
    for (const Case& c : cases) {
      for (std::uint64_t n : kLengths) {
        // Eight starting offsets, in floats, cover each position within a 32-byte vector.
        for (std::size_t offset = 0; offset < 8; ++offset) {
          // The elements before the offset and the three after the range are guards: expected
          // keeps them as they were, so a kernel that writes outside its n elements fails.
          std::vector<float> d(d0.begin(), d0.begin() + offset + n + 3);
          std::vector<float> expected = d;
          // Worked out from the untouched d before the kernel changes it in place.
          for (std::uint64_t k = 0; k < n; ++k)
            expected[offset + k] = c.element(d[offset + k], a0[k], b0[k]);
          c.run(*table, d.data() + offset, a0.data(), b0.data(), n);
          for (std::size_t i = 0; i < d.size(); ++i)
            ASSERT_TRUE(SameValue(d[i], expected[i]))
                << tableName << " " << c.name << " n=" << n << " offset=" << offset << " element " << i;
        }
      }
    }
  }
}

// Moves the maximum through every position, so an element that a block or the tail leaves out
// shows up as a missed extreme.
TEST(VectorKernelsWide, ReductionsFindTheExtremesAnywhere) {
  const std::vector<float> base = Samples(200, 4, false);
  for (const auto& [tableName, table] : Tables()) {
    for (std::uint64_t n : kLengths) {
      for (std::size_t offset = 0; offset < 8; ++offset) {
        for (std::uint64_t at = 0; at < n; ++at) {
          std::vector<float> v = base;
          // Outside the range of the samples, -100 to 100, so the expected extremes are known
          // without a scan.
          v[offset + at] = 1000.0f;
          // The minimum sits next to the maximum and wraps around: n = 3, at = 2 puts it at 0.
          // With n = 1 it would overwrite the maximum, hence the condition, and the one element is
          // then both extremes.
          if (n > 1)
            v[offset + (at + 1) % n] = -1000.0f;
          float lo = 0, hi = 0;
          table->minMax(v.data() + offset, n, lo, hi);
          const float expectedLo = n == 1 ? 1000.0f : -1000.0f;
          ASSERT_EQ(lo, expectedLo) << tableName << " n=" << n << " at=" << at;
          ASSERT_EQ(hi, 1000.0f) << tableName << " n=" << n << " at=" << at;
          ASSERT_EQ(table->max(v.data() + offset, n), 1000.0f) << tableName << " n=" << n << " at=" << at;
        }
      }
    }
  }
}

}  // namespace
