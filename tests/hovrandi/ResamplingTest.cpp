// Tests of resampling, downsampling and the recursive filters: the listed cases, block boundaries,
// peaks that must survive, strided sources, limits on what is read and written, and filter states
// carried across calls exactly.
#include <gtest/gtest.h>

#include <hovrandi/Resampling.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "FloatValues.h"

namespace {

using hovrandi_test::kNaN;
constexpr float kCanary = -777.0f;

std::vector<float> Iota(std::size_t n, float first = 1.0f) {
  std::vector<float> v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = first + static_cast<float>(i);
  return v;
}

struct ResampleCase {
  const char* name;
  std::uint32_t flags;
  std::vector<float> src;
  std::uint32_t stride;
  std::uint32_t m;
  float factor;
  std::vector<float> expected;
};

// Runs Resamling into a destination with canaries around it; m values must be written, no more.
std::vector<float> RunResample(const ResampleCase& c) {
  std::vector<float> dst(c.m + 2, kCanary);
  const std::uint32_t n = c.stride == 0 ? 0 : static_cast<std::uint32_t>((c.src.size() + c.stride - 1) / c.stride);
  DVL::Resamling(c.flags, c.src.data(), n, c.stride, dst.data() + 1, c.m, c.factor);
  EXPECT_EQ(dst.front(), kCanary) << c.name;
  EXPECT_EQ(dst.back(), kCanary) << c.name;
  return std::vector<float>(dst.begin() + 1, dst.end() - 1);
}

TEST(Resampling, ResamlingCases) {
  const std::vector<float> eight = {1, 9, 2, 3, 8, 0, 4, 6};
  const std::vector<ResampleCase> cases = {
      {"same length doubles a strided source", 5, {1, 0, 2, 0, 3}, 2, 3, 2.0f, {2, 4, 6}},
      {"same length factor 1", 9, {1, 2, 3}, 1, 3, 1.0f, {1, 2, 3}},
      {"linear 3 to 6", 5, {1, 3, 5}, 1, 6, 1.0f, {1, 5.0f / 3.0f, 7.0f / 3.0f, 3, 11.0f / 3.0f, 13.0f / 3.0f}},
      {"nearest 3 to 6", 9, {1, 3, 5}, 1, 6, 1.0f, {1, 1, 3, 3, 3, 5}},
      {"nearest 3 to 6 scaled", 9, {1, 3, 5}, 1, 6, -1.0f, {-1, -1, -3, -3, -3, -5}},
      {"two samples 0 3 to 5", 5, {0, 3}, 1, 5, 1.0f, {0, 0.5f, 1, 1.5f, 2}},
      {"two samples ignore flags", 0, {0, 3}, 1, 5, 1.0f, {0, 0.5f, 1, 1.5f, 2}},
      {"one sample", 5, {7}, 1, 4, 0.5f, {3.5f, 3.5f, 3.5f, 3.5f}},
      {"max blocks 8 to 4", 5, eight, 1, 4, 1.0f, {9, 3, 8, 6}},
      {"mean blocks 8 to 4", 6, eight, 1, 4, 1.0f, {5, 2.5f, 4, 5}},
      {"mean blocks scaled", 2, eight, 1, 4, 2.0f, {10, 5, 8, 10}},
      {"max to one", 1, eight, 1, 1, 1.0f, {9}},
      {"mean to one", 2, eight, 1, 1, 1.0f, {33.0f / 8.0f}},
      {"strided shrink", 5, {1, 0, 9, 0, 2, 0, 3, 0}, 2, 2, 1.0f, {9, 3}},
  };
  for (const ResampleCase& c : cases) {
    const std::vector<float> got = RunResample(c);
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.name << " [" << i << "]";
  }
}

TEST(Resampling, LinearGrowthAccumulatesAndNeverWritesTheLastSample) {
  // 1, 3, 5 to 6: the increments 2/3 are added up, not recomputed.
  std::vector<float> dst(6);
  const float src[] = {1, 3, 5};
  DVL::Resamling(DVL::ResampLinear, src, 3, 1, dst.data(), 6, 1.0f);
  const float d = 2.0f / 3.0f;
  const float expected[] = {1, 1 + d, (1 + d) + d, 3, 3 + d, (3 + d) + d};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(dst[i], expected[i]) << i;
}

TEST(Resampling, NearestGrowthTakesTheNearerSample) {
  // Segments of length L = 1 ... 6 (one segment: n = 2 is the row case, so use a flat tail).
  const std::vector<std::vector<float>> byLength = {
      {0}, {0, 0}, {0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1}};
  for (std::uint32_t L = 1; L <= 6; ++L) {
    // Source 0, 1, 1 grows to 2L: segment 0 gets L values, segment 1 (all ones) the other L.
    const float src[] = {0, 1, 1};
    std::vector<float> dst(2 * L);
    DVL::Resamling(9, src, 3, 1, dst.data(), 2 * L, 1.0f);
    if (L == 1)
      continue;  // 3 to 2 shrinks
    for (std::uint32_t i = 0; i < L; ++i)
      EXPECT_EQ(dst[i], byLength[L - 1][i]) << "L=" << L << " i=" << i;
  }
}

TEST(Resampling, EmptySidesWriteNothing) {
  std::vector<float> dst(4, kCanary);
  const float src[] = {1, 2, 3};
  DVL::Resamling(5, src, 0, 1, dst.data(), 4, 1.0f);
  DVL::Resamling(5, src, 3, 1, dst.data(), 0, 1.0f);
  DVL::DownsamlingMax(src, 0, 1, dst.data(), 2, 1.0f);
  DVL::DownsamlingMean(src, 3, 1, dst.data(), 0, 1.0f);
  DVL::DownsamlingMinMax(src, 0, 1, dst.data(), 4, 1.0f);
  // Outside the contract (m > n): nothing is read beyond n or written at all.
  DVL::DownsamlingMinMax(src, 3, 1, dst.data(), 4, 1.0f);
  DVL::DownsamlingMean(src, 2, 1, dst.data(), 3, 1.0f);
  EXPECT_EQ(dst, std::vector<float>(4, kCanary));
  EXPECT_EQ(static_cast<std::uint32_t>(DVL::ResampFlags), 0u);
}

TEST(Resampling, BlockBoundariesOfTheAccumulatedPosition) {
  // 10 to 3: step 10/3, block ends 3, 7, 10 (lengths 3, 4, 3).
  const std::vector<float> ten = Iota(10);
  std::vector<float> mean(3);
  DVL::DownsamlingMean(ten.data(), 10, 1, mean.data(), 3, 1.0f);
  EXPECT_EQ(mean, (std::vector<float>{2, 5.5f, 9}));
  std::vector<float> max(3);
  DVL::DownsamlingMax(ten.data(), 10, 1, max.data(), 3, 1.0f);
  EXPECT_EQ(max, (std::vector<float>{3, 7, 10}));
}

TEST(Resampling, MinMaxDownsampling) {
  const std::vector<float> ten = {5, 1, 9, 2, 3, 4, 8, 0, 6, 7};
  std::vector<float> four(4), five(5), one(1), two(2), three(3);
  DVL::DownsamlingMinMax(ten.data(), 10, 1, four.data(), 4, 1.0f);
  EXPECT_EQ(four, (std::vector<float>{1, 9, 0, 8}));
  DVL::DownsamlingMinMax(ten.data(), 10, 1, five.data(), 5, 2.0f);
  EXPECT_EQ(five, (std::vector<float>{2, 18, 0, 16, 8}));
  DVL::DownsamlingMinMax(ten.data(), 10, 1, one.data(), 1, 1.0f);
  EXPECT_EQ(one[0], 4.5f);
  DVL::DownsamlingMinMax(ten.data(), 10, 1, two.data(), 2, 1.0f);
  EXPECT_EQ(two, (std::vector<float>{0, 9}));
  DVL::DownsamlingMinMax(ten.data(), 10, 1, three.data(), 3, -1.0f);
  EXPECT_EQ(three, (std::vector<float>{0, -9, -4.5f}));

  // Strided source: channel 1 of two.
  std::vector<float> interleaved(20, 100.0f);
  for (int i = 0; i < 10; ++i)
    interleaved[2 * i + 1] = ten[i];
  DVL::DownsamlingMinMax(interleaved.data() + 1, 10, 2, four.data(), 4, 1.0f);
  EXPECT_EQ(four, (std::vector<float>{1, 9, 0, 8}));
}

// A single spike in 10 M samples survives min/max and maximum downsampling wherever it lies,
// contiguous or strided; every output pair is the true extreme of its block.
TEST(Resampling, SingleSpikeSurvivesDownsampling) {
  const std::uint32_t n = 10'000'000;
  std::vector<float> src(n);
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  for (float& x : src)
    x = noise(rng);
  std::vector<float> dst(2000);
  for (std::uint32_t at : {0u, 1u, 4999u, 5000u, 1234567u, n / 2, n - 2, n - 1}) {
    for (float spike : {1000.0f, -1000.0f}) {
      const float saved = src[at];
      src[at] = spike;
      DVL::DownsamlingMinMax(src.data(), n, 1, dst.data(), dst.size(), 1.0f);
      const std::size_t pair = at / 10000;  // step 2n / 2000 = 10000 exactly
      EXPECT_EQ(dst[2 * pair + (spike > 0 ? 1 : 0)], spike) << "at " << at;
      if (spike > 0) {
        std::vector<float> max(1000);
        DVL::DownsamlingMax(src.data(), n, 1, max.data(), max.size(), 1.0f);
        EXPECT_EQ(max[pair], spike) << "at " << at;
      }
      src[at] = saved;
    }
  }
  // Odd width and a strided view of the same data (every second sample, spike on an even index).
  src[2'000'002] = 500.0f;
  std::vector<float> odd(1001);
  DVL::DownsamlingMinMax(src.data(), n / 2, 2, odd.data(), odd.size(), 1.0f);
  float best = odd[0];
  for (float x : odd)
    best = std::max(best, x);
  EXPECT_EQ(best, 500.0f);
  EXPECT_FLOAT_EQ(odd[1000], (odd[998] + odd[999]) * 0.5f);
}

// Lengths where the accumulated single-precision position drifts far from exact (beyond 2^24 it
// stops growing or overshoots): every destination value is written and nothing beyond m.
TEST(Resampling, LongSourcesStayInsideTheirBuffers) {
  struct Case {
    std::uint32_t n, m;
  };
  std::vector<float> src(25'000'000);
  for (std::size_t i = 0; i < src.size(); ++i)
    src[i] = static_cast<float>(i % 1000);
  std::vector<float> dst(20'000'002);
  for (const Case& c : {Case{20'000'001, 19'999'999}, Case{16'777'217, 3}, Case{25'000'000, 7'777'777},
                        Case{3, 20'000'000}, Case{20'000'000, 20'000'001}}) {
    const auto written = dst.begin() + c.m;
    for (std::uint32_t flags : {5u, 6u}) {
      std::fill(dst.begin(), written + 1, kCanary);
      DVL::Resamling(flags, src.data(), c.n, 1, dst.data(), c.m, 1.0f);
      EXPECT_EQ(*written, kCanary) << c.n << " -> " << c.m;
      EXPECT_EQ(std::find(dst.begin(), written, kCanary), written) << c.n << " -> " << c.m;
    }
    if (c.m < c.n) {
      std::fill(dst.begin(), written + 1, kCanary);
      DVL::DownsamlingMinMax(src.data(), c.n, 1, dst.data(), c.m, 1.0f);
      EXPECT_EQ(*written, kCanary);
      EXPECT_EQ(std::find(dst.begin(), written, kCanary), written) << c.n << " -> " << c.m;
    }
  }
}

TEST(Resampling, FilterListedValues) {
  std::vector<float> v = {1, 4, -2, 8};
  float state = 5;
  DVL::VectorLowPass(v.data(), v.size(), 1, 0.0f, state, false);
  EXPECT_EQ(v, (std::vector<float>{1, 4, -2, 8}));
  EXPECT_EQ(state, 8.0f);
  state = 3;
  DVL::VectorLowPass(v.data(), v.size(), 1, 1.0f, state, false);
  EXPECT_EQ(v, (std::vector<float>{3, 3, 3, 3}));
  EXPECT_EQ(state, 3.0f);

  std::vector<float> constant = {2, 2, 2, 2};
  state = 99;
  DVL::VectorHighPass(constant.data(), 4, 1, 0.5f, state, true);
  EXPECT_EQ(constant, (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(state, 2.0f);

  std::vector<float> low = {2, 4, 6, 8};
  state = 99;
  DVL::VectorLowPass(low.data(), 4, 1, 0.5f, state, true);  // starts at the mean 5
  EXPECT_EQ(low, (std::vector<float>{3.5f, 3.75f, 4.875f, 6.4375f}));
  EXPECT_EQ(state, 6.4375f);

  const std::vector<float> src = {4, 0, 0, 3, kNaN, -8};
  std::vector<float> held(src.size());
  state = 0;
  DVL::ExpPeakHold(held.data(), 1, src.data(), 1, src.size(), state, 0.5f);
  EXPECT_EQ(held, (std::vector<float>{4, 2, 1, 3, 1.5f, 8}));
  EXPECT_EQ(state, 8.0f);

  std::vector<float> ac = {10, 10, 10};
  state = 0;
  DVL::AcFilter(ac.data(), 0.5f, 0.5f, &state, 3, 1);  // s: 5, 7.5, 8.75
  EXPECT_EQ(ac, (std::vector<float>{5, 2.5f, 1.25f}));
  EXPECT_EQ(state, 8.75f);

  // Count 0 touches neither the data nor the state.
  state = 42;
  DVL::VectorHighPass(ac.data(), 0, 1, 0.5f, state, true);
  DVL::VectorLowPass(ac.data(), 0, 1, 0.5f, state, true);
  DVL::ExpPeakHold(held.data(), 1, src.data(), 1, 0, state, 0.5f);
  DVL::AcFilter(ac.data(), 0.5f, 0.5f, &state, 0, 1);
  DVL::I2FAcFilter(ac.data(), 1.0f, 0.5f, 0.5f, &state, 0, 1);
  EXPECT_EQ(state, 42.0f);
  EXPECT_EQ(ac, (std::vector<float>{5, 2.5f, 1.25f}));
}

TEST(Resampling, IntegerInputFilters) {
  const std::vector<std::int32_t> raw = {100, -200, 300, 2147483647};
  std::vector<float> buffer(raw.size());
  std::memcpy(buffer.data(), raw.data(), raw.size() * 4);
  DVL::I2FOffset(buffer.data(), 0.5f, 1.0f, 3, 1);
  EXPECT_EQ(buffer[0], 51.0f);
  EXPECT_EQ(buffer[1], -99.0f);
  EXPECT_EQ(buffer[2], 151.0f);
  EXPECT_EQ(std::bit_cast<std::int32_t>(buffer[3]), 2147483647);  // beyond count: untouched

  // I2FAcFilter equals AcFilter on the scaled integers.
  std::vector<float> asInt(raw.size()), asFloat(raw.size());
  std::memcpy(asInt.data(), raw.data(), raw.size() * 4);
  for (std::size_t i = 0; i < raw.size(); ++i)
    asFloat[i] = static_cast<float>(raw[i]) * 0.25f;
  float s1 = 3, s2 = 3;
  DVL::I2FAcFilter(asInt.data(), 0.25f, 0.1f, 0.9f, &s1, raw.size(), 1);
  DVL::AcFilter(asFloat.data(), 0.1f, 0.9f, &s2, raw.size(), 1);
  EXPECT_EQ(asInt, asFloat);
  EXPECT_EQ(s1, s2);
}

// Every filter over a signal split at any point, with one state variable, gives bit for bit the
// result of one call; strided data too.
TEST(Resampling, FilterStateCarriesAcrossCalls) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> uni(-5.0f, 5.0f);
  const std::size_t n = 37;
  std::vector<float> signal(2 * n);
  for (float& x : signal)
    x = uni(rng);
  std::vector<std::int32_t> integers(2 * n);
  for (auto& i : integers)
    i = static_cast<std::int32_t>(rng() % 20001) - 10000;

  struct Filter {
    const char* name;
    bool integerInput;
    // Runs the filter over count elements (stride 2) from data, src for the peak hold; the state
    // is the same variable across calls, init only for the first call.
    std::function<void(float* data, const float* src, std::size_t count, float& state, bool first)> run;
  };
  const std::vector<Filter> filters = {
      {"AcFilter", false, [](float* d, const float*, std::size_t c, float& s, bool) { DVL::AcFilter(d, 0.2f, 0.8f, &s, c, 2); }},
      {"I2FAcFilter", true, [](float* d, const float*, std::size_t c, float& s, bool) { DVL::I2FAcFilter(d, 0.01f, 0.3f, 0.7f, &s, c, 2); }},
      {"VectorHighPass", false, [](float* d, const float*, std::size_t c, float& s, bool) { DVL::VectorHighPass(d, c, 2, 0.9f, s, false); }},
      {"VectorLowPass", false, [](float* d, const float*, std::size_t c, float& s, bool) { DVL::VectorLowPass(d, c, 2, 0.75f, s, false); }},
      {"ExpPeakHold", false, [](float* d, const float* src, std::size_t c, float& s, bool) { DVL::ExpPeakHold(d, 2, src, 2, c, s, 0.9f); }},
  };
  for (const Filter& f : filters) {
    auto fresh = [&] {
      std::vector<float> v(2 * n);
      if (f.integerInput)
        std::memcpy(v.data(), integers.data(), v.size() * 4);
      else
        v = signal;
      return v;
    };
    std::vector<float> whole = fresh();
    float wholeState = 0.5f;
    f.run(whole.data(), signal.data(), n, wholeState, true);
    for (std::size_t split = 0; split <= n; ++split) {
      std::vector<float> parts = fresh();
      float state = 0.5f;
      f.run(parts.data(), signal.data(), split, state, true);
      f.run(parts.data() + 2 * split, signal.data() + 2 * split, n - split, state, false);
      ASSERT_EQ(std::memcmp(parts.data(), whole.data(), parts.size() * 4), 0) << f.name << " split " << split;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(state), std::bit_cast<std::uint32_t>(wholeState)) << f.name;
    }
  }
}

}  // namespace
