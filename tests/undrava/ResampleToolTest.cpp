// The resampling tool: bins and runs from the running float position in
// both directions and every rule, the continuation flag, the interpolating
// upsampler, the conversions to bytes and integers, the work buffers and
// their copies; the averaging factors and their generator.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <vector>

namespace undravatest {
namespace resampletooltest {

using Opts = CResampleTool::InterpOpts;

// Opens the protected routines and the 2-D interpolation to the tests.
class CProbeResampleTool : public CResampleTool {
public:
  using CResampleTool::Interpol2dy;
  using CResampleTool::Resample1dDown;
  using CResampleTool::Resample1dDownMaxi;
  using CResampleTool::Resample1dUp;
  using CResampleTool::Resample1dUpInterpol;
};

std::vector<float> Resampled(const std::vector<float>& src, int m, int opt) {
  std::vector<float> dst(m, -99.0f);
  CResampleTool::Resample1d(src.data(), static_cast<int>(src.size()), dst.data(), m, static_cast<Opts>(opt));
  return dst;
}

TEST(ResampleToolTest, EqualLengthsCopyWhateverTheOption) {
  const std::vector<float> src = {3.0f, -1.0f, 7.5f, 2.0f};
  for (int opt : {0, 1, 3, 4, 5, 19})
    EXPECT_EQ(Resampled(src, 4, opt), src) << "option " << opt;
}

TEST(ResampleToolTest, NothingIsWrittenForEmptyOrMissingRows) {
  const std::vector<float> src = {1.0f, 2.0f};
  std::vector<float> dst(3, -99.0f);
  CResampleTool::Resample1d(src.data(), 0, dst.data(), 3, CResampleTool::InterpMax);
  CResampleTool::Resample1d(src.data(), 2, dst.data(), 0, CResampleTool::InterpMax);
  CResampleTool::Resample1d(nullptr, 2, dst.data(), 3, CResampleTool::InterpMax);
  CResampleTool::Resample1d(src.data(), 2, nullptr, 3, CResampleTool::InterpMax);
  EXPECT_EQ(dst, std::vector<float>(3, -99.0f));
}

// The bins come from the float walk: 7 -> 3 takes 0-1, 2-3, 4-5 (6 unused);
// 10 -> 4 takes 0-1, 2-3, 4-6, 7-8 (9 unused).
TEST(ResampleToolTest, DownsamplingBinsFollowTheFloatWalk) {
  const std::vector<float> seven = {5.0f, 1.0f, 2.0f, 8.0f, 4.0f, 6.0f, 100.0f};
  EXPECT_EQ(Resampled(seven, 3, CResampleTool::InterpMax), (std::vector<float>{5.0f, 8.0f, 6.0f}));
  EXPECT_EQ(Resampled(seven, 3, CResampleTool::InterpMin), (std::vector<float>{1.0f, 2.0f, 4.0f}));
  EXPECT_EQ(Resampled(seven, 3, CResampleTool::InterpMidRange), (std::vector<float>{3.0f, 5.0f, 5.0f}));
  EXPECT_EQ(Resampled(seven, 3, 0), (std::vector<float>{5.0f, 2.0f, 4.0f}));
  EXPECT_EQ(Resampled(seven, 3, 7), (std::vector<float>{5.0f, 2.0f, 4.0f}));

  std::vector<float> ten;
  for (int i = 0; i < 10; ++i)
    ten.push_back(static_cast<float>(i * i));
  const std::vector<float> means = Resampled(ten, 4, CResampleTool::InterpMean);
  EXPECT_FLOAT_EQ(means[0], (0.0f + 1.0f) / 2.0f);
  EXPECT_FLOAT_EQ(means[1], (4.0f + 9.0f) / 2.0f);
  EXPECT_FLOAT_EQ(means[2], (16.0f + 25.0f + 36.0f) / 3.0f);
  EXPECT_FLOAT_EQ(means[3], (49.0f + 64.0f) / 2.0f);
}

TEST(ResampleToolTest, TheDownsamplingRoutineTakesFiveAsMaximum) {
  const std::vector<float> seven = {5.0f, 1.0f, 2.0f, 8.0f, 4.0f, 6.0f, 100.0f};
  std::vector<float> dst(3);
  CProbeResampleTool::Resample1dDown(seven.data(), 7, dst.data(), 3, CResampleTool::InterpMaxDownLinUp);
  EXPECT_EQ(dst, (std::vector<float>{5.0f, 8.0f, 6.0f}));
  CProbeResampleTool::Resample1dDownMaxi(seven.data(), 7, dst.data(), 3);
  EXPECT_EQ(dst, (std::vector<float>{5.0f, 8.0f, 6.0f}));
}

// Option 5 hands the job to the numeric library: block maxima down,
// a straight line up.
TEST(ResampleToolTest, OptionFiveUsesTheNumericLibrary) {
  std::vector<float> src(100);
  for (size_t i = 0; i < src.size(); ++i)
    src[i] = static_cast<float>(i);
  const std::vector<float> down = Resampled(src, 10, CResampleTool::InterpMaxDownLinUp);
  EXPECT_EQ(down.back(), 99.0f) << "the last block's maximum";
  for (size_t i = 1; i < down.size(); ++i)
    EXPECT_GT(down[i], down[i - 1]) << "block maxima of a rising row at " << i;
  const std::vector<float> up = Resampled({0.0f, 4.0f, 8.0f}, 9, CResampleTool::InterpMaxDownLinUp);
  for (size_t i = 1; i < up.size(); ++i)
    EXPECT_GE(up[i], up[i - 1]) << "a rising line at " << i;
  EXPECT_FLOAT_EQ(up.front(), 0.0f);
}

// 3 -> 7 with the values a, b, c: runs of 2, 2, 2 and one output of c.
TEST(ResampleToolTest, UpsamplingRunsAndTheirRules) {
  const float a = 1.0f, b = 5.0f, c = -3.0f;
  const std::vector<float> src = {a, b, c};
  EXPECT_EQ(Resampled(src, 7, CResampleTool::InterpMean),
            (std::vector<float>{a, a, (a + b) / 2, b, (b + c) / 2, c, c}));
  EXPECT_EQ(Resampled(src, 7, 0), (std::vector<float>{a, a, b, b, c, c, c}));
  EXPECT_EQ(Resampled(src, 7, CResampleTool::InterpMax), (std::vector<float>{a, a, b, b, b, c, c}));
  EXPECT_EQ(Resampled(src, 7, CResampleTool::InterpMin), (std::vector<float>{a, a, a, b, c, c, c}));
}

// With the flag the first run is three outputs long and ramps from the last
// sample of the previous upsampling call.
TEST(ResampleToolTest, TheContinueFlagRampsFromThePreviousRow) {
  const std::vector<float> before = {0.0f, 6.0f};
  Resampled(before, 5, CResampleTool::InterpMean);  // leaves 6 to continue from
  const std::vector<float> src = {9.0f, 0.0f, 3.0f};
  const std::vector<float> out = Resampled(src, 7, CResampleTool::InterpMean + CResampleTool::InterpContinue);
  EXPECT_FLOAT_EQ(out[0], 7.0f);
  EXPECT_FLOAT_EQ(out[1], 8.0f);
  EXPECT_FLOAT_EQ(out[2], 9.0f);
  EXPECT_FLOAT_EQ(out[3], 4.5f);
  EXPECT_FLOAT_EQ(out[4], 0.0f);
  // The next call without the flag starts from its own first sample again.
  EXPECT_EQ(Resampled(src, 7, CResampleTool::InterpMean),
            (std::vector<float>{9.0f, 9.0f, 4.5f, 0.0f, 1.5f, 3.0f, 3.0f}));
}

TEST(ResampleToolTest, MidRangeRunsHoldTheMidpointForHalfTheRun) {
  // 2 -> 8: the walk gives runs of 2 and 4 outputs, then the last sample.
  const std::vector<float> out = Resampled({2.0f, 10.0f}, 8, CResampleTool::InterpMidRange);
  EXPECT_EQ(out, (std::vector<float>{2.0f, 2.0f, 6.0f, 6.0f, 10.0f, 10.0f, 10.0f, 10.0f}));
}

TEST(ResampleToolTest, TheInterpolatingUpsamplerRampsBetweenNeighbours) {
  const float a = 2.0f, b = 10.0f, c = 4.0f;
  const std::vector<float> src = {a, b, c};
  std::vector<float> dst(7);
  CProbeResampleTool::Resample1dUpInterpol(src.data(), 3, dst.data(), 7);
  const std::vector<float> expected = {a, a + (b - a) / 4, a + (b - a) / 2, a + 3 * (b - a) / 4, b, (b + c) / 2, c};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_FLOAT_EQ(dst[i], expected[i]) << i;
  // The upsampling routine hands exactly 5 to it.
  std::vector<float> viaUp(7);
  CProbeResampleTool::Resample1dUp(src.data(), 3, viaUp.data(), 7, CResampleTool::InterpMaxDownLinUp);
  EXPECT_EQ(viaUp, dst);
  // One sample fills the row.
  CProbeResampleTool::Resample1dUpInterpol(src.data(), 1, dst.data(), 7);
  EXPECT_EQ(dst, std::vector<float>(7, a));
}

TEST(ResampleToolTest, ByteAndIntegerConversions) {
  const float src[] = {-1.0f, 0.0f, 0.5f, 0.999f, 1.0f, 2.0f};
  unsigned char bytes[6];
  CResampleTool::ByteConversion(src, 6, 0.0f, 1.0f, bytes, 200);
  EXPECT_EQ(std::vector<int>(bytes, bytes + 6), (std::vector<int>{0, 0, 100, 200, 200, 200}));
  long ints[6];
  CResampleTool::IntConversion(src, 6, 0.0f, 1.0f, ints, 1000);
  EXPECT_EQ(std::vector<long>(ints, ints + 6), (std::vector<long>{0, 0, 500, 999, 1000, 1000}));
  // lo = hi: at or above hi the maximum, below it 0.
  CResampleTool::ByteConversion(src, 6, 1.0f, 1.0f, bytes, 255);
  EXPECT_EQ(std::vector<int>(bytes, bytes + 6), (std::vector<int>{0, 0, 0, 0, 255, 255}));
}

TEST(ResampleToolTest, BuffersGrowToTwiceTheRequestAndRowsInterpolate) {
  CProbeResampleTool tool;
  EXPECT_EQ(tool.Puffer1d(), nullptr);
  tool.Adjust1dPuffer(10);
  EXPECT_EQ(tool.Puffer1dCapacity(), 20u);
  float* row = tool.Puffer1d();
  tool.Adjust1dPuffer(20);
  EXPECT_EQ(tool.Puffer1d(), row) << "no growth within the capacity";
  tool.Adjust2dPuffer(3, 7);
  EXPECT_EQ(tool.Puffer2dCapacity(), 42u);
  EXPECT_EQ(tool.PPunkt(2, 5), tool.PZeile(5) + 2);
  EXPECT_EQ(tool.PZeile(1), tool.PZeile(0) + 3);
  for (size_t x = 0; x < 3; ++x) {
    *tool.PPunkt(x, 2) = 0.0f;
    *tool.PPunkt(x, 6) = 8.0f * static_cast<float>(x + 1);
    *tool.PPunkt(x, 0) = *tool.PPunkt(x, 1) = -1.0f;
  }
  tool.Interpol2dy(2, 6);
  for (size_t x = 0; x < 3; ++x) {
    const float top = 8.0f * static_cast<float>(x + 1);
    EXPECT_FLOAT_EQ(*tool.PPunkt(x, 3), top / 4);
    EXPECT_FLOAT_EQ(*tool.PPunkt(x, 4), top / 2);
    EXPECT_FLOAT_EQ(*tool.PPunkt(x, 5), 3 * top / 4);
    EXPECT_EQ(*tool.PPunkt(x, 1), -1.0f) << "rows outside stay";
  }
}

TEST(ResampleToolTest, CopiesOwnBuffersOfTheirOwn) {
  CResampleTool original;
  original.Adjust1dPuffer(4);
  original.Adjust2dPuffer(2, 2);
  for (int i = 0; i < 8; ++i) {
    original.Puffer1d()[i] = static_cast<float>(i);
    original.PZeile(0)[i] = static_cast<float>(10 + i);
  }
  {
    CResampleTool copy(original);
    EXPECT_NE(copy.Puffer1d(), original.Puffer1d());
    EXPECT_NE(copy.PZeile(0), original.PZeile(0));
    EXPECT_EQ(copy.Puffer1dCapacity(), 8u);
    EXPECT_EQ(copy.Nx(), 2u);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(copy.Puffer1d()[i], static_cast<float>(i));
      EXPECT_EQ(copy.PZeile(0)[i], static_cast<float>(10 + i));
    }
    copy.Puffer1d()[0] = 99.0f;
    CResampleTool assigned;
    assigned.Adjust1dPuffer(100);
    assigned = copy;
    EXPECT_EQ(assigned.Puffer1dCapacity(), 8u);
    EXPECT_NE(assigned.Puffer1d(), copy.Puffer1d());
    EXPECT_EQ(assigned.Puffer1d()[0], 99.0f);
    assigned = assigned;
    EXPECT_EQ(assigned.Puffer1d()[0], 99.0f) << "self-assignment keeps the buffers";
    // Through a base pointer, a derived tool is deleted whole.
    CProbeResampleTool probe;
    probe.Adjust1dPuffer(3);
    CResampleTool* derived = new CProbeResampleTool(probe);
    delete derived;
  }
  EXPECT_EQ(original.Puffer1d()[0], 0.0f) << "the original was not touched by its copies";
}

TEST(ExpAverFacGeneratorTest, FactorsAndCorrections) {
  for (long T : {1L, 10L, 500L, 20000L}) {
    EXPECT_EQ(CExpAverFacGenerator::GetFactor(1, T), 0.0f);
    EXPECT_EQ(CExpAverFacGenerator::GetCorrFactor(1, T), 1.0f);
  }
  for (long n : {2L, 7L, 1000L})
    EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetFactor(n, 20000L), static_cast<float>(n - 1) / n);
  EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetFactor(1000, 10L), std::exp(-0.1f));
  EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetFactor(1000, 10u), std::exp(-0.1f));
  EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetCorrFactor(1000, 20000), 1000.0f / 999.0f);
  const double a = std::exp(-0.1);
  EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetCorrFactor(1000, 10), static_cast<float>((1 + a) / (2 * a)));
  // The start-up: (a - e)/(1 - e) and (1 - e)(1 + a)/(2(a - e)).
  const double e = std::exp(-0.5);
  EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetFactor(5, 10.0), static_cast<float>((a - e) / (1 - e)));
  EXPECT_FLOAT_EQ(CExpAverFacGenerator::GetCorrFactor(5, 10), static_cast<float>((1 - e) * (1 + a) / (2 * (a - e))));
  EXPECT_EQ(CExpAverFacGenerator::GetFactor(5, 0L), 0.0f);
  EXPECT_EQ(CExpAverFacGenerator::GetCorrFactor(5, -3), 1.0f);
}

TEST(ExpAverFacGeneratorTest, TheGeneratorStepsUpToFortyFiveTimeScales) {
  CExpAverFacGenerator generator;
  EXPECT_EQ(generator.GetTime(), 1);
  EXPECT_EQ(generator.GetTimeScale(), 10000);
  for (int i = 0; i < 999; ++i)
    generator.TimeStep();
  EXPECT_EQ(generator.GetTime(), 1000);
  EXPECT_FLOAT_EQ(generator.CurrentFactor(), 0.999f);
  EXPECT_FLOAT_EQ(generator.CurrentCorrFactor(), 1000.0f / 999.0f);

  CExpAverFacGenerator short_(44, 1);
  EXPECT_EQ(++short_, 45);
  EXPECT_EQ(++short_, 45) << "stops at 45 time scales";
  EXPECT_EQ(short_++, 45);
  EXPECT_EQ(short_.GetTime(), 45);
  short_.SetTime(3);
  EXPECT_EQ(short_++, 3);
  EXPECT_EQ(short_.GetTime(), 4);

  CExpAverFacGenerator still(5, 0);
  still.TimeStep();
  EXPECT_EQ(still.GetTime(), 5) << "time scale 0 never moves the time";

  CExpAverFacGenerator negative(-4, -2);
  EXPECT_EQ(negative.GetTime(), 0);
  EXPECT_EQ(negative.GetTimeScale(), 10000);
  negative.SetTimeScale(-1);
  EXPECT_EQ(negative.GetTimeScale(), 10000);
  negative.SetTimeScale(0);
  EXPECT_EQ(negative.GetTimeScale(), 0);
  negative.SetTime(-7);
  EXPECT_EQ(negative.GetTime(), 0);
  negative.SetTime(9);
  negative.ResetTime();
  EXPECT_EQ(negative.GetTime(), 0);
}

}  // namespace resampletooltest
}  // namespace undravatest
