// The downsampling filters: output counts and carries across blocks, the
// block reductions with their pending outputs (mean, maximum, minimum and
// maximum, sums and decibel sums), linear interpolation for ratios at or
// below 1, the taps and phases of the polyphase decimator (through a ramp
// prototype), its unit gain and its seamless streaming, the multiplexed
// forms, and the built-in prototype's properties from its table.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace undravatest {
namespace downsamplingtest {

std::vector<float> Ramp(size_t n, float start = 0.0f) {
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = start + static_cast<float>(i);
  return v;
}

TEST(DownsamplingFilterTest, OutputCountsCarryAcrossBlocks) {
  const std::vector<float> src = Ramp(1000);
  std::vector<float> dst(400);
  float carry = 0.0f;
  float partial = 0.0f;
  std::vector<size_t> counts;
  for (int block = 0; block < 3; ++block)
    counts.push_back(CDownsamplingFilter::SimpleDownsamplingMean(dst.data(), 1, src.data(), 1000, 1, 3.0f, carry,
                                                                 partial, 1.0f, false));
  EXPECT_EQ(counts, (std::vector<size_t>{333, 333, 334}));
  EXPECT_NEAR(carry, 0.0f, 1e-3f);
  // The decimator and the interpolation count alike.
  CDownsamplingFilter filter;
  std::vector<float> padded(3000, 1.0f);
  carry = 0.0f;
  EXPECT_EQ(filter.Downsampling(dst.data(), padded.data() + 1000, 1000, 3.0f, carry, 1.0f), 333u);
  EXPECT_NEAR(carry, 1.0f / 3.0f, 1e-4f);
}

TEST(DownsamplingFilterTest, BlockMeansAndTheirPendingOutput) {
  const std::vector<float> src = Ramp(16);
  std::vector<float> dst(8, -1.0f);
  float carry = 0.0f;
  float partial = 123.0f;
  // Blocks 0-4, 5-8, 9-12 and 13-15; the partial keeps its value.
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(dst.data(), 2, src.data(), 16, 1, 4.0f, carry, partial,
                                                        2.0f, false),
            4u);
  EXPECT_EQ(dst[0], 2.0f * 2.0f);
  EXPECT_EQ(dst[2], 6.5f * 2.0f);
  EXPECT_EQ(dst[4], 10.5f * 2.0f);
  EXPECT_EQ(dst[6], 14.0f * 2.0f);
  EXPECT_EQ(dst[1], -1.0f) << "every dstStride-th value";
  EXPECT_EQ(partial, 123.0f);
  EXPECT_EQ(carry, 0.0f);

  // Two samples are too few for an output; the next call completes it with h = 2.
  std::vector<float> split(8, -1.0f);
  carry = 0.0f;
  partial = 0.0f;
  EXPECT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(split.data(), src.data(), 2, 1, 4.0f, carry, partial, 1.0f,
                                                        false),
            0u);
  EXPECT_EQ(partial, 1.0f);
  EXPECT_EQ(carry, 0.5f);
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(split.data(), src.data() + 2, 14, 1, 4.0f, carry, partial,
                                                        1.0f, false),
            4u);
  EXPECT_EQ(split[0], 2.0f) << "samples 0-4, two of them from the first call";
  EXPECT_EQ(split[1], 6.5f);
  EXPECT_EQ(split[3], 14.0f);
}

// An output that stands exactly at the end of a block reads nothing behind it.
TEST(DownsamplingFilterTest, ACompletingOutputAtTheBlockEndStaysInTheBlock) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> src = {1.0f, 2.0f, 3.0f, 4.0f, nan};
  float out[2] = {};
  float carry = 0.0f;
  float partial = 0.0f;
  EXPECT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(out, src.data(), 2, 1, 4.0f, carry, partial, 1.0f, false),
            0u);
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(out, src.data() + 2, 2, 1, 4.0f, carry, partial, 1.0f,
                                                        false),
            1u);
  EXPECT_EQ(out[0], 2.5f);
}

TEST(DownsamplingFilterTest, MaximaWithStridesAndTheirPendingOutput) {
  std::vector<float> src = {3, 0, 9, 0, 1, 0, 7, 0, 2, 0, 8, 0, 4, 0, 5, 0};
  float dst[4] = {};
  float carry = 0.0f;
  float partial = -100.0f;
  // Every second float: 3 9 1 7 2 8 4 5, blocks 0-3, 4-5 after a ratio of 3.
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMax(dst, 1, src.data(), 8, 2, 3.0f, carry, partial, 1.0f, false),
            2u);
  EXPECT_EQ(dst[0], 9.0f);
  EXPECT_EQ(dst[1], 8.0f);
  EXPECT_EQ(partial, 5.0f) << "the maximum of the rest";
  // A block without output raises the partial.
  float none[1];
  carry = 0.0f;
  partial = 2.0f;
  EXPECT_EQ(CDownsamplingFilter::SimpleDownsamplingMax(none, 1, src.data(), 2, 2, 3.0f, carry, partial, 1.0f, false),
            0u);
  EXPECT_EQ(partial, 9.0f);
}

TEST(DownsamplingFilterTest, MinimaAndMaximaInPairs) {
  const std::vector<float> src = {5, 1, 9, 3, 4, 6, -2, 7};
  float dst[8] = {};
  float carry = 0.0f, lo = 0.0f, hi = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMinMax(dst, 1, src.data(), 8, 1, 2.0f, carry, lo, hi, 1.0f, false),
            4u);
  EXPECT_EQ(std::vector<float>(dst, dst + 4), (std::vector<float>{1, 9, -2, 7}));
  // Ratio 1 copies whatever the stride and clears the stream state.
  carry = 0.3f;
  lo = hi = 8.0f;
  EXPECT_EQ(CDownsamplingFilter::SimpleDownsamplingMinMax(dst, 1, src.data(), 8, 1, 1.0f, carry, lo, hi, 3.0f, false),
            8u);
  EXPECT_EQ(dst[2], 27.0f);
  EXPECT_EQ(carry, 0.0f);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.0f);
  // Too short for one output: the partials widen.
  lo = 2.0f;
  hi = 4.0f;
  carry = 0.0f;
  const float few[] = {3.0f, -6.0f, 1.0f};
  EXPECT_EQ(CDownsamplingFilter::SimpleDownsamplingMinMax(dst, 1, few, 3, 1, 2.0f, carry, lo, hi, 1.0f, false), 0u);
  EXPECT_EQ(lo, -6.0f);
  EXPECT_EQ(hi, 4.0f);
}

// Long blocks reduce lane by lane; the results are those of the bins.
TEST(DownsamplingFilterTest, LongBlocksGiveTheExtremesAndMeansOfTheirBins) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> uni(-5.0f, 5.0f);
  std::vector<float> src(1000);
  for (float& v : src)
    v = uni(rng);
  const float ratio = 37.0f;
  float maxima[40], pairs[80], means[40];
  float carry = 0.0f, partial = 0.0f, lo = 0.0f, hi = 0.0f;
  const size_t m = CDownsamplingFilter::SimpleDownsamplingMax(maxima, 1, src.data(), 1000, 1, ratio, carry, partial,
                                                              1.0f, false);
  carry = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMinMax(pairs, 1, src.data(), 1000, 1, ratio / 2, carry, lo, hi,
                                                          1.0f, false),
            2 * m);
  carry = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(means, src.data(), 1000, 1, ratio, carry, partial, 1.0f, false),
            m);
  ASSERT_EQ(m, 27u);
  size_t begin = 0;
  for (size_t j = 0; j < m; ++j) {
    const size_t end = std::min<size_t>(1000, static_cast<size_t>(ratio * static_cast<float>(j + 1) + 1.0f));
    const auto [least, most] = std::minmax_element(src.begin() + begin, src.begin() + end);
    EXPECT_EQ(maxima[j], *most) << j;
    EXPECT_EQ(pairs[2 * j], *least) << j;
    EXPECT_EQ(pairs[2 * j + 1], *most) << j;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
      sum += src[i];
    EXPECT_NEAR(means[j], sum / static_cast<double>(end - begin), 1e-5) << j;
    begin = end;
  }
}

TEST(DownsamplingFilterTest, SumsAndDecibelSums) {
  const float zeros[] = {0.0f, 0.0f, 0.0f, 0.0f};
  float dst[4] = {};
  float carry = 0.0f;
  float partial = 5.0f;
  // Blocks 0-2 and 3: 10 log10(3) and 0 dB; the partial becomes 0.
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingSum(dst, 1, zeros, 4, 1, 2.0f, carry, partial, true, 1.0f, false),
            2u);
  EXPECT_NEAR(dst[0], 4.771213f, 1e-5f);
  EXPECT_NEAR(dst[1], 0.0f, 1e-6f);
  EXPECT_EQ(partial, 0.0f);

  // Without decibels: plain sums, the pending part completed without division.
  const std::vector<float> src = Ramp(9, 1.0f);  // 1..9
  carry = 0.0f;
  partial = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingSum(dst, 1, src.data(), 6, 1, 4.0f, carry, partial, false, 1.0f,
                                                       false),
            1u);
  EXPECT_EQ(dst[0], 1.0f + 2.0f + 3.0f + 4.0f + 5.0f);
  EXPECT_EQ(partial, 6.0f);
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingSum(dst, 1, src.data() + 6, 3, 1, 4.0f, carry, partial, false,
                                                       1.0f, false),
            1u);
  EXPECT_EQ(dst[0], 6.0f + 7.0f + 8.0f + 9.0f);
  EXPECT_EQ(partial, 0.0f);

  // In decibels, samples of a call without output are added as powers.
  carry = 0.0f;
  partial = 0.0f;
  const float tens[] = {10.0f, 10.0f, 10.0f, 10.0f};
  EXPECT_EQ(CDownsamplingFilter::SimpleDownsamplingSum(dst, 1, tens, 1, 1, 4.0f, carry, partial, true, 1.0f, false),
            0u);
  EXPECT_NEAR(partial, 10.0f + 10.0f * std::log10(1.1f), 1e-4f);
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingSum(dst, 1, tens, 4, 1, 4.0f, carry, partial, true, 1.0f, false),
            1u);
  EXPECT_NEAR(dst[0], 10.0f + 10.0f * std::log10(1.1f + 4.0f), 1e-4f) << "h = 1 and four samples of 10 dB";
}

// Ratios at or below 1 interpolate; with lastBlock the last sample is held.
TEST(DownsamplingFilterTest, InterpolationAtLowRatios) {
  const float src[] = {0.0f, 2.0f, 4.0f, 10.0f, 0.0f, 0.0f};  // two samples behind the block
  float dst[8] = {};
  float carry = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::DummDownsampling(dst, src, 4, 0.5f, carry, 1.0f, true), 8u);
  EXPECT_EQ(std::vector<float>(dst, dst + 8), (std::vector<float>{1, 2, 3, 4, 7, 10, 10, 10}));
  // The block reductions hand a ratio of 1 to the interpolation (stride 1) ...
  carry = 0.0f;
  float partial = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(dst, src, 3, 1, 1.0f, carry, partial, 2.0f, false), 3u);
  EXPECT_EQ(std::vector<float>(dst, dst + 3), (std::vector<float>{4, 8, 20}));
  // ... and copy strided samples.
  carry = 0.7f;
  partial = 3.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingMean(dst, 1, src, 2, 2, 0.5f, carry, partial, 1.0f, false), 2u);
  EXPECT_EQ(dst[0], 0.0f);
  EXPECT_EQ(dst[1], 4.0f);
  EXPECT_EQ(carry, 0.0f);
  EXPECT_EQ(partial, 0.0f);
  // The sums interpolate up to a ratio of 2.
  carry = 0.0f;
  ASSERT_EQ(CDownsamplingFilter::SimpleDownsamplingSum(dst, 1, src, 3, 1, 1.5f, carry, partial, false, 1.0f, false),
            2u);
  EXPECT_EQ(dst[0], 3.0f);
  EXPECT_EQ(dst[1], 10.0f);
  // No downsampling at all.
  EXPECT_EQ(CDownsamplingFilter::KeinDownsampling(dst, src, 4, 7.0f, carry, 0.5f), 4u);
  EXPECT_EQ(dst[3], 5.0f);
}

TEST(DownsamplingFilterTest, InfoAccessorsAndDownscale) {
  CDownsamplingFilter filter;
  EXPECT_EQ(filter.FilterLen(), 4440u);
  EXPECT_EQ(filter.MaxRatio(), 200.0f);
  EXPECT_EQ(filter.DownscaleFactor(), 1u);
  EXPECT_NEAR(filter.FilterNorm(), 20.4906f / 4440.0f, 1e-6f);
  EXPECT_FALSE(filter.SetDownscale(0));
  EXPECT_TRUE(filter.SetDownscale(2));
  EXPECT_EQ(filter.FilterLen(), 2220u);
  EXPECT_EQ(filter.MaxRatio(), 100.0f);
  CMuxDownsamplingFilter mux;
  EXPECT_TRUE(mux.SetInfo(CDownsamplingInfo()));
  EXPECT_EQ(mux.FilterCoefficients(), CDownsamplingInfo::s_builtInPrototype.coefs);
}

// A ramp prototype shows which taps the decimator uses: with 4440 taps for
// 200 phases and ratio 10 there are 222 taps (221 used) and 20 phases.
TEST(DownsamplingFilterTest, RatioTenUsesTwoHundredTwentyTwoTapsAndTwentyPhases) {
  std::vector<float> ramp(4440);
  for (size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = static_cast<float>(i);
  const CDownsamplingInfo::coefs_t prototype = {ramp.data(), 4440, 200.0f};
  const CDownsamplingFilter filter(&prototype);
  const float norm = filter.FilterNorm();
  const float scale = 1.0f / (222.0f * norm);
  // An impulse at src[10 - 111 + k] reaches the output at position 10 with
  // working coefficient k * 20, that is table index 20 + 20 k.
  std::vector<float> signal(1000, 0.0f);
  float* src = signal.data() + 400;
  for (int k : {0, 1, 57, 220, 221}) {
    std::fill(signal.begin(), signal.end(), 0.0f);
    src[10 - 111 + k] = 1.0f;
    float out = -1.0f;
    float carry = 0.0f;
    ASSERT_EQ(filter.DownsamplingCpp(&out, src, 10, 10.0f, carry, 1.0f), 1u);
    const float expected = k < 221 ? static_cast<float>(20 + 20 * k) * scale : 0.0f;
    EXPECT_NEAR(out, expected, 1e-6f * std::max(1.0f, expected)) << "tap " << k;
  }
  // Half a sample further on, the phase moves by 10 coefficients.
  std::fill(signal.begin(), signal.end(), 0.0f);
  float* base = src - 10;
  base[10 - 111 + 6] = 1.0f;
  float out[2] = {};
  float carry = 0.95f;  // outputs at 0.5 and 10.5
  ASSERT_EQ(filter.Downsampling(out, 1, base, 20, 10.0f, carry, 1.0f), 2u);
  EXPECT_NEAR(out[1], static_cast<float>(20 + 20 * 6 - 10) * scale, 1e-6f);
}

TEST(DownsamplingFilterTest, NoTapsGiveNoOutputs) {
  CDownsamplingFilter filter;
  std::vector<float> src(100, 1.0f);
  float dst[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  float carry = 0.25f;
  EXPECT_EQ(filter.Downsampling(dst, 1, src.data() + 50, 10, 0.01f, carry, 1.0f), 0u);
  EXPECT_EQ(filter.Downsampling(dst, src.data() + 50, 10, 0.01f, carry, 1.0f), 0u);
  EXPECT_EQ(dst[0], -1.0f);
  EXPECT_EQ(carry, 0.25f);
  ASSERT_TRUE(filter.SetDownscale(10000));
  EXPECT_EQ(filter.FilterLen(), 0u);
  EXPECT_EQ(filter.Downsampling(dst, 1, src.data() + 50, 10, 2.0f, carry, 1.0f), 0u);
  CMuxDownsamplingFilter mux;
  mux.SetDownscale(10000);
  EXPECT_EQ(mux.Downsampling(dst, src.data() + 50, 10, 2, 2.0f, carry, 1.0f), 0u);
}

// Low-frequency test signal with room for the filter's history and future.
struct PaddedSignal {
  static constexpr size_t kPad = 3000;
  explicit PaddedSignal(size_t n, unsigned channels = 1, float constant = std::numeric_limits<float>::quiet_NaN())
      : samples((n + 2 * kPad) * channels), channels(channels) {
    for (size_t i = 0; i < samples.size(); ++i) {
      const double t = static_cast<double>(i / channels);
      const double ch = static_cast<double>(i % channels);
      samples[i] = std::isnan(constant)
                       ? static_cast<float>(std::sin(t * 0.01 + ch) + 0.5 * std::cos(t * 0.0037 * (ch + 1)))
                       : constant;
    }
  }
  const float* data() const { return samples.data() + kPad * channels; }
  std::vector<float> samples;
  unsigned channels;
};

TEST(DownsamplingFilterTest, AConstantPassesWithUnitGain) {
  const PaddedSignal ones(2000, 1, 1.0f);
  CDownsamplingFilter filter;
  for (float ratio : {2.0f, 7.3f, 10.0f, 50.0f, 200.0f}) {
    std::vector<float> out(2000);
    float carry = 0.0f;
    const size_t m = filter.Downsampling(out.data(), 1, ones.data(), 2000, ratio, carry, 1.0f);
    ASSERT_GT(m, 0u);
    for (size_t j = 0; j < m; ++j)
      ASSERT_NEAR(out[j], 1.0f, 1e-3f) << "ratio " << ratio << " output " << j;
    carry = 0.0f;
    const size_t mc = filter.DownsamplingCpp(out.data(), ones.data(), 2000, ratio, carry, 3.0f);
    for (size_t j = 0; j < mc; ++j)
      ASSERT_NEAR(out[j], 3.0f, 3e-3f) << "ratio " << ratio << " output " << j;
  }
}

// Blocks of any lengths give the outputs of one block over the whole stream.
TEST(DownsamplingFilterTest, BlocksOfAnyLengthsGiveTheOutputsOfOneBlock) {
  const size_t n = 20000;
  const PaddedSignal signal(n);
  CDownsamplingFilter filter;
  std::mt19937 rng(7);
  for (float ratio : {10.0f, 7.5f, 3.0f}) {
    std::vector<float> whole(n);
    float carry = 0.0f;
    const size_t m = filter.Downsampling(whole.data(), 1, signal.data(), n, ratio, carry, 1.0f);
    // The carry is a float: a block boundary may hand the last output of
    // the whole over to the next block, so the pieces run a little further.
    std::vector<float> pieces(n + 100);
    carry = 0.0f;
    size_t done = 0;
    size_t outputs = 0;
    std::uniform_int_distribution<size_t> length(1, 900);
    while (done < n + 50) {
      const size_t len = std::min(n + 50 - done, length(rng));
      outputs += filter.Downsampling(pieces.data() + outputs, 1, signal.data() + done, len, ratio, carry, 1.0f);
      done += len;
    }
    ASSERT_GE(outputs, m) << "ratio " << ratio;
    ASSERT_LE(outputs, m + 50 / static_cast<size_t>(ratio) + 1) << "ratio " << ratio;
    for (size_t j = 0; j < m; ++j)
      // A block may place an output at i + 1 with phase 0 or at i with the
      // last phase: the same point, with the end taps of the table apart.
      ASSERT_NEAR(pieces[j], whole[j], 2e-4f) << "ratio " << ratio << " output " << j;
  }
}

TEST(DownsamplingFilterTest, TheMultiplexedDecimatorFiltersEveryChannelAlike) {
  const unsigned c = 13;  // eight, four and one channel at a time
  const size_t frames = 3000;
  const PaddedSignal mux(frames, c);
  CMuxDownsamplingFilter filter;
  CDownsamplingFilter single;
  std::vector<float> out(frames * c);
  float carry = 0.0f;
  const unsigned m = filter.Downsampling(out.data(), mux.data(), static_cast<unsigned>(frames), c, 10.0f, carry, 1.0f);
  ASSERT_EQ(m, 300u);
  for (unsigned ch = 0; ch < c; ++ch) {
    std::vector<float> channel(mux.samples.size() / c);
    for (size_t i = 0; i < channel.size(); ++i)
      channel[i] = mux.samples[i * c + ch];
    std::vector<float> expected(frames);
    float singleCarry = 0.0f;
    ASSERT_EQ(single.Downsampling(expected.data(), 1, channel.data() + PaddedSignal::kPad, frames, 10.0f, singleCarry,
                                  1.0f),
              m);
    for (unsigned j = 0; j < m; ++j)
      ASSERT_NEAR(out[j * c + ch], expected[j], 1e-5f) << "channel " << ch << " output " << j;
  }
  EXPECT_EQ(carry, 0.0f);
}

TEST(DownsamplingFilterTest, MultiplexedBlockMeansKeepTheChannelsApart) {
  std::vector<float> src;
  for (int i = 0; i < 12; ++i) {
    src.push_back(1.0f);
    src.push_back(2.0f);
  }
  float dst[8] = {};
  float carry = 0.0f;
  float partials[2] = {};
  ASSERT_EQ(CMuxDownsamplingFilter::SimpleDownsamplingMean(dst, src.data(), 12, 2, 3.0f, carry, partials, 1.0f), 4u);
  EXPECT_EQ(std::vector<float>(dst, dst + 8), (std::vector<float>{1, 2, 1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(CMuxDownsamplingFilter::SimpleDownsamplingMean(dst, src.data(), 12, 2, 0.5f, carry, partials, 1.0f), 0u);
  EXPECT_EQ(CMuxDownsamplingFilter::SimpleDownsamplingMean(dst, src.data(), 3, 2, 1.0f, carry, partials, 2.0f), 3u);
  EXPECT_EQ(dst[5], 4.0f);
  // Too short for an output: every channel keeps its own partial sum.
  carry = 0.0f;
  partials[0] = partials[1] = 0.0f;
  EXPECT_EQ(CMuxDownsamplingFilter::SimpleDownsamplingMean(dst, src.data(), 2, 2, 4.0f, carry, partials, 1.0f), 0u);
  EXPECT_EQ(partials[0], 2.0f);
  EXPECT_EQ(partials[1], 4.0f);
  EXPECT_EQ(carry, 0.5f);
}

// The response of the table at the frequency f (in units of the output rate
// of a decimation), relative to its sum, in decibels.
double PrototypeResponseDb(const float* h, double f) {
  double sum = 0.0;
  double re = 0.0;
  for (int i = 0; i < 4440; ++i) {
    sum += h[i];
    re += h[i] * std::cos(2.0 * 3.14159265358979323846 * f * (i - 2211.5) / 200.0);
  }
  return 20.0 * std::log10(std::max(std::fabs(re / sum), 1e-300));
}

TEST(DownsamplingFilterTest, TheBuiltInPrototypeHasItsProperties) {
  const CDownsamplingInfo::coefs_t& p = CDownsamplingInfo::s_builtInPrototype;
  ASSERT_EQ(p.count, 4440u);
  EXPECT_EQ(p.maxRatio, 200.0f);
  const float* h = p.coefs;
  double sum = 0.0;
  for (int i = 0; i < 4440; ++i)
    sum += h[i];
  // The sum to the digits it is given with.
  EXPECT_NEAR(sum, 20.4906, 5e-5);
  for (int i = 0; i <= 2211; ++i)
    ASSERT_NEAR(h[i], h[4423 - i], 1e-7) << "symmetric about 2211.5 at " << i;
  for (int i = 0; i < 4440; ++i)
    if (i <= 2 || i >= 4421)
      ASSERT_EQ(h[i], 0.0f) << "zero end at " << i;
  EXPECT_NE(h[3], 0.0f);
  EXPECT_NE(h[4420], 0.0f);
  // The peak: both middle taps, nothing above them.
  EXPECT_EQ(std::max_element(h, h + 4440) - h, 2211);
  EXPECT_EQ(h[2211], h[2212]);
  EXPECT_NEAR(h[2211], 0.0863844, 1e-6);
  EXPECT_NEAR(h[2212], 0.0863844, 1e-6);
  EXPECT_LT(h[2210], h[2211]);

  for (double f = 0.0; f <= 0.35; f += 0.005)
    ASSERT_NEAR(PrototypeResponseDb(h, f), 0.0, 0.25) << "flat at " << f;
  EXPECT_NEAR(PrototypeResponseDb(h, 0.4), -3.0, 0.5);
  EXPECT_NEAR(PrototypeResponseDb(h, 0.5), -34.0, 2.0);
  // The stop band, densely near its edge and more coarsely up to the
  // prototype's own Nyquist frequency.
  double worst = -1000.0;
  for (double f = 0.55; f < 100.0; f += f < 2.0 ? 0.002 : 0.023)
    worst = std::max(worst, PrototypeResponseDb(h, f));
  EXPECT_LE(worst, -85.0);
}

}  // namespace downsamplingtest
}  // namespace undravatest
