// Speed of the stream tools over 10 M samples, as ratios measured in one
// run: Resample1d to 2,000 points with the maximum against a plain scalar
// loop taking the maximum of the same samples (goal: at most 2; its ratio
// to memcpy of the source bytes is shown too); the mean, maximum and
// minimum/maximum reductions at ratio 1,000 against memcpy of the source
// bytes (at most 1.5); the decimator at ratio 10 against a plain scalar loop
// of the same multiply-adds (at most 1); the multiplexed decimator with 8
// channels against eight single-channel runs (at most 1.5). The ratios use
// the fastest round; a missed goal fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include <undrava/UndravaCore.h>

namespace {

// A multiple of 8, like kPad, so the samples and their padding split into whole frames for the
// eight-channel comparison: 1,250,000 frames of signal and 512 frames of padding on either side.
constexpr size_t kSamples = 10'000'000;
constexpr size_t kPad = 4096;  // history and future of the decimator

// The decimator's arithmetic at whole positions (phase 0) in the plainest
// form: one running sum, one multiply-add per tap.
void PlainDecimator(float* dst, const float* src, size_t outputs, const float* w, unsigned phases, unsigned taps,
                    float ratio, float scale) {
  // The first output sits one ratio into the source, not at sample 0. Each position is a running
  // float sum, so it stays a whole number only for a whole ratio and ends below 2^24; at ratio 10
  // the last of 1,000,000 positions is 10,000,000, still exact.
  float p = ratio;
  for (size_t j = 0; j < outputs; ++j) {
    const auto i = static_cast<std::ptrdiff_t>(p);
    // The window starts before the position and reaches past it, so src needs valid samples on
    // both sides. With 222 taps and ratio 10 the first output reads from src[-101], and the last
    // reads up to 109 samples past index 10,000,000.
    const float* s = src + i - taps / 2;
    float sum = 0.0f;
    // Sums taps - 1 products, 221 for 222 taps, because the caller passes w already moved on by
    // one tap. Stepping by phases picks the coefficients of a single phase.
    for (unsigned k = 0; k + 1 < taps; ++k)
      sum += w[k * phases] * s[k];
    dst[j] = sum * scale;
    p += ratio;
  }
}

}  // namespace

int main() {
  bench::Goals goals("undrava_streams");
  std::vector<float> buffer(kSamples + 2 * kPad);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  for (float& v : buffer)
    v = uni(rng);
  // Leaves kPad random samples in front of src and as many behind the last one, so reads outside 0
  // to kSamples - 1 stay inside buffer.
  const float* src = buffer.data() + kPad;
  // The vector constructor zeroes its elements, so the destination memory has been written once
  // before any timing starts.
  std::vector<float> copy(kSamples);
  // Shared by every tool below and overwritten by each, so a result has to be checked before the
  // next tool runs. The largest use is about 1,000,000 floats.
  std::vector<float> dst(kSamples);
  // Volatile, so the store of the plain loop's maximum, and with it the loop, can't be dropped as
  // unused.
  volatile float sink = 0.0f;

  bench::Harness harness(5, 1);
  const double memcpyNs = harness
                              .Run("memcpy of the 10 M source floats",
                                   [&] {
                                     std::memcpy(copy.data(), src, kSamples * sizeof(float));
                                     bench::DoNotOptimize(copy.data());
                                   })
                              .minNs;

  // Resampling onto 2,000 pixels.
  const double resampleNs = harness
                                .Run("Resample1d 10 M -> 2,000, maximum",
                                     [&] {
                                       CResampleTool::Resample1d(src, static_cast<int>(kSamples), dst.data(), 2000,
                                                                 CResampleTool::InterpMax);
                                       bench::DoNotOptimize(dst.data());
                                     })
                                .minNs;
  const double plainMaxNs = harness
                                .Run("plain scalar maximum of 10 M",
                                     [&] {
                                       float best = src[0];
                                       for (size_t i = 1; i < kSamples; ++i)
                                         best = std::max(best, src[i]);
                                       sink = best;
                                     })
                                .minNs;
  // A maximum over any part of the source can't exceed the maximum of the whole. Only the first
  // 2,000 elements of dst hold resampled points.
  if (*std::max_element(dst.data(), dst.data() + 2000) > *std::max_element(src, src + kSamples))
    goals.Fail("Resample1d gave a maximum larger than the samples'");

  // Block reductions at ratio 1,000.
  struct Reduction {
    const char* name;
    std::function<size_t()> run;
  };
  // State handed to the reductions and decimators. It is set back to zero before each call so that
  // every round does the same work from the same start.
  float carry = 0.0f, partial = 0.0f, partialMax = 0.0f;
  const Reduction reductions[] = {
      {"mean",
       [&] {
         carry = partial = 0.0f;
         return CDownsamplingFilter::SimpleDownsamplingMean(dst.data(), 1, src, kSamples, 1, 1000.0f, carry, partial,
                                                            1.0f, false);
       }},
      {"maximum",
       [&] {
         carry = partial = 0.0f;
         return CDownsamplingFilter::SimpleDownsamplingMax(dst.data(), 1, src, kSamples, 1, 1000.0f, carry, partial,
                                                           1.0f, false);
       }},
      {"minimum/maximum",
       [&] {
         carry = partial = partialMax = 0.0f;
         return CDownsamplingFilter::SimpleDownsamplingMinMax(dst.data(), 1, src, kSamples, 1, 1000.0f, carry,
                                                              partial, partialMax, 1.0f, false);
       }},
  };
  std::vector<double> reductionNs;
  for (const Reduction& r : reductions) {
    // One untimed call checks the output count before the harness times the same function.
    if (r.run() == 0)
      goals.Fail(std::string(r.name) + " gave no outputs");
    reductionNs.push_back(harness
                              .Run(std::string(r.name) + " at ratio 1,000, 10 M",
                                   [&] {
                                     r.run();
                                     bench::DoNotOptimize(dst.data());
                                   })
                              .minNs);
  }

  // The decimator at ratio 10 (222 taps, 20 phases) against the same
  // multiply-adds in one running sum.
  const CDownsamplingFilter filter;
  const unsigned taps = 222, phases = 20;
  // Skips the first tap, which is phases coefficients long. The plain loop then uses table indices
  // 20, 40, ... 4420.
  const float* w = filter.FilterCoefficients() + phases;
  const float scale = 1.0f / (222.0f * filter.FilterNorm());
  // One output per ten samples, 1,000,000 in all; the filter's returned count must equal this.
  const size_t outputs = kSamples / 10;
  std::vector<float> plainOut(outputs);
  PlainDecimator(plainOut.data(), src, outputs, w, phases, taps, 10.0f, scale);
  carry = 0.0f;
  if (filter.Downsampling(dst.data(), 1, src, kSamples, 10.0f, carry, 1.0f) != outputs)
    goals.Fail("the decimator gave another number of outputs");
  // Compares every 997th output, 1,004 of them. The tolerance allows for rounding, since adding
  // the same products in another order changes a float sum slightly.
  for (size_t j = 0; j < outputs; j += 997)
    if (std::fabs(dst[j] - plainOut[j]) > 1e-4f) {
      goals.Fail("the decimator differs from the plain loop");
      break;
    }
  const double decimatorNs = harness
                                 .Run("decimator at ratio 10, 10 M",
                                      [&] {
                                        carry = 0.0f;
                                        filter.Downsampling(dst.data(), 1, src, kSamples, 10.0f, carry, 1.0f);
                                        bench::DoNotOptimize(dst.data());
                                      })
                                 .minNs;
  const double plainDecimatorNs = harness
                                      .Run("plain multiply-add loop of the same taps",
                                           [&] {
                                             PlainDecimator(plainOut.data(), src, outputs, w, phases, taps, 10.0f,
                                                            scale);
                                             bench::DoNotOptimize(plainOut.data());
                                           })
                                      .minNs;

  // Eight channels interleaved against eight single channels of the same length.
  const unsigned channels = 8;
  const size_t frames = kSamples / channels;
  const size_t padFrames = kPad / channels;
  std::vector<std::vector<float>> single(channels, std::vector<float>(frames + 2 * padFrames));
  // Splits the whole buffer, padding included, so frame padFrames of each channel lines up with
  // src: for f = 512 and ch = 3 the element is buffer[4099], which is src[3].
  for (size_t f = 0; f < frames + 2 * padFrames; ++f)
    for (unsigned ch = 0; ch < channels; ++ch)
      single[ch][f] = buffer[f * channels + ch];
  const CMuxDownsamplingFilter mux;
  const double muxNs = harness
                           .Run("multiplexed decimator, 8 channels at ratio 10",
                                [&] {
                                  carry = 0.0f;
                                  mux.Downsampling(dst.data(), src, static_cast<unsigned>(frames), channels, 10.0f,
                                                   carry, 1.0f);
                                  bench::DoNotOptimize(dst.data());
                                })
                           .minNs;
  const double eightNs = harness
                             .Run("eight single-channel decimators",
                                  [&] {
                                    for (unsigned ch = 0; ch < channels; ++ch) {
                                      carry = 0.0f;
                                      // Gives each channel its own stretch of dst, 125,001 floats
                                      // for 125,000 expected outputs. All eight calls fall into
                                      // one timed round, which therefore covers as many samples as
                                      // the multiplexed run.
                                      filter.Downsampling(dst.data() + ch * (frames / 10 + 1), 1,
                                                          single[ch].data() + padFrames, frames, 10.0f, carry, 1.0f);
                                    }
                                    bench::DoNotOptimize(dst.data());
                                  })
                             .minNs;

  harness.Print();
  std::printf("\n");
  goals.AtMost("Resample1d 10 M -> 2,000 / plain scalar maximum", resampleNs / plainMaxNs, 2.0);
  goals.Report("Resample1d 10 M -> 2,000 / memcpy of the source", resampleNs / memcpyNs);
  // The times were pushed in the order of the reductions array, so index i names the matching
  // entry.
  for (size_t i = 0; i < reductionNs.size(); ++i)
    goals.AtMost(std::string(reductions[i].name) + " at ratio 1,000 / memcpy of the source",
                 reductionNs[i] / memcpyNs, 1.5);
  // A limit of 1.0 means the filter may take no longer than the plain loop.
  goals.AtMost("decimator at ratio 10 / plain multiply-add loop", decimatorNs / plainDecimatorNs, 1.0);
  goals.AtMost("multiplexed decimator, 8 channels / eight single channels", muxNs / eightNs, 1.5);
  return goals.Finish();
}
