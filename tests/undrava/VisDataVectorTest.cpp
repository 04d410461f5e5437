// Equidistant vectors and integer vectors: building, the index and value of a
// position, extremes, offsets and factors, decibels, sums and clipping.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {

namespace {

// Sample i lies at x = i with the value 10 * i + 1, so indices and interpolated values are easy to
// work out by hand. The y range is still the default, because SetAt does not touch it.
CVisDataVector TenSamples() {
  CVisDataVector v;
  v.FormatCurve(10, 0.0f, 1.0f);
  for (std::uint64_t i = 0; i < 10; ++i)
    v.SetAt(i, 10.0f * static_cast<float>(i) + 1.0f);  // 1, 11, ..., 91
  return v;
}

}  // namespace

TEST(VisDataVector, BuildersSetLengthRangesAndStep) {
  CVisDataVector v = TenSamples();
  EXPECT_EQ(v.DLen(), 10u);
  // The x range ends one step behind the last sample: ten steps of 1 reach 10, though the last
  // sample lies at 9.
  EXPECT_EQ(v.XRange(), Range(0.0f, 10.0f));
  EXPECT_EQ(v.XDelta(), 1.0f);
  EXPECT_TRUE(v.IsValid());
  EXPECT_EQ(v.YRange(), Range(0.0f, 1.0f)) << "direct writes leave the ranges to CalcRange";
  v.CalcRange(CVisDataItem::daY);
  EXPECT_EQ(v.YRange(), Range(1.0f, 91.0f));

  const float data[] = {4.0f, -2.0f, 8.0f};
  // CopyCurve sets everything at once: three steps of 0.5 from -1 end at 0.5, and the y range is
  // taken from the data.
  v.CopyCurve(data, 3, -1.0f, 0.5f);
  EXPECT_EQ(v.DLen(), 3u);
  EXPECT_EQ(v.XRange(), Range(-1.0f, 0.5f));
  EXPECT_EQ(v.XDelta(), 0.5f);
  EXPECT_EQ(v.YRange(), Range(-2.0f, 8.0f));

  const float more[] = {1.0f, 2.0f, 3.0f, 4.0f};
  // CopyCurveData changes the length as well as the samples, but neither range, so a caller with
  // new extremes has to call CalcRange.
  v.CopyCurveData(more, 4);
  EXPECT_EQ(v.DLen(), 4u);
  EXPECT_EQ(v.XRange(), Range(-1.0f, 0.5f)) << "only the samples change";
  EXPECT_EQ(v.YRange(), Range(-2.0f, 8.0f));

  // Prepare gives zeroed samples and puts the x range back to its default; an axis set earlier is
  // lost.
  ASSERT_TRUE(v.Prepare(5));
  EXPECT_EQ(v.DLen(), 5u);
  EXPECT_EQ(v.XRange(), Range(0.0f, 1.0f));
  EXPECT_EQ(SamplesOf(v), std::vector<float>(5, 0.0f));

  CVisDataVector empty;
  // Without samples there is no length to divide the range by, so the step stays 1. With four
  // samples below, 10 / 4 gives 2.5.
  empty.SetXMinMax(0.0f, 10.0f);
  EXPECT_EQ(empty.XDelta(), 1.0f);
  CVisDataVector four;
  four.FormatCurve(4, 0.0f, 1.0f);
  four.SetXMinMax(0.0f, 10.0f);
  EXPECT_EQ(four.XDelta(), 2.5f);

  CVisDataVector flat;
  flat.FormatCurve(3, 0.0f, 0.0f);
  EXPECT_FALSE(flat.IsValid()) << "a step of 0 is not a vector";
}

// The results of GetIndexA fit adding half a step and cutting off towards 0: -0.6 becomes -0.1 and
// gives 0, while -1.6 becomes -1.1 and gives -1. GetIndex then holds the index within 0 to 9;
// GetIndexValidate keeps it as it is and reports whether it names a sample.
TEST(VisDataVector, IndexOfAPosition) {
  const CVisDataVector v = TenSamples();
  const struct {
    float x;
    std::int64_t indexA;
    std::uint64_t index;
    bool valid;
  } cases[] = {
      {0.0f, 0, 0, true},
      {0.49f, 0, 0, true},
      {0.5f, 1, 1, true},
      {3.2f, 3, 3, true},
      {9.4f, 9, 9, true},
      {9.6f, 10, 9, false},
      {-0.4f, 0, 0, true},
      {-0.6f, 0, 0, true},
      {-1.6f, -1, 0, false},
      {25.0f, 25, 9, false},
      // Far outside, the index stops at the ends of the 32-bit range.
      {1e30f, std::numeric_limits<std::int32_t>::max(), 9, false},
      {-1e30f, std::numeric_limits<std::int32_t>::min(), 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(v.GetIndexA(c.x), c.indexA);
    EXPECT_EQ(v.GetIndex(c.x), c.index);
    // The start value is none of the expected indices, so the check below proves that the index is
    // written even when the answer is false.
    std::int64_t index = 12345;
    EXPECT_EQ(v.GetIndexValidate(c.x, index), c.valid);
    EXPECT_EQ(index, c.indexA);
  }
  EXPECT_EQ(v.GetPoint(3), 3.0f);
  // Index 10 is behind the last sample, but a position is still computed for it; GetPoint does not
  // stop at the length.
  EXPECT_EQ(v.GetPoint(10), 10.0f);

  CVisDataVector stepped = MakeVector({1, 2, 3, 4}, 100.0f, 0.25f);  // x (100, 101)
  // 0.6 / 0.25 is 2.4 steps from the start, which rounds to sample 2 at 100.5.
  EXPECT_EQ(stepped.GetIndexA(100.6f), 2);
  EXPECT_EQ(stepped.GetPoint(2), 100.5f);

  CVisDataVector none;
  std::int64_t index = 0;
  EXPECT_EQ(none.GetIndex(0.5f), 0u);
  EXPECT_FALSE(none.GetIndexValidate(0.5f, index)) << "empty vector";
  EXPECT_EQ(none.GetPoint(3), 0.0f);
  // Both ends are equal, so the range has no width to scale by; the index is then 0 for a position
  // well outside.
  none.SetXMinMax(2.0f, 2.0f);
  EXPECT_EQ(none.GetIndexA(5.0f), 0) << "empty x range";
}

TEST(VisDataVector, ValueOfAPosition) {
  const CVisDataVector v = TenSamples();
  // 9.5 is inside the x range of 0 to 10 but has no sample to its right, so the last value is
  // held.
  EXPECT_EQ(v.GetValue(9.5f), 91.0f) << "beyond the last sample's x";
  EXPECT_EQ(v.GetValue(9.0f), 91.0f) << "at the last sample";
  EXPECT_EQ(v.GetValue(-1.0f), 1.0f);
  // Interpolation would give about 1.0005 here. The exact comparison passes only because a
  // position this close takes the sample itself.
  EXPECT_EQ(v.GetValue(0.00005f), 1.0f) << "within 0.0001 steps of the start";
  EXPECT_EQ(v.GetValue(9.99995f), 91.0f) << "within 0.0001 steps of the end";
  EXPECT_FLOAT_EQ(v.GetValue(2.25f), 21.0f + 0.25f * 10.0f);
  EXPECT_FLOAT_EQ(v.GetValue(0.5f), 6.0f);

  CVisDataVector offset = MakeVector({0.0f, 4.0f, 8.0f}, 10.0f, 2.0f);  // x 10, 12, 14
  EXPECT_FLOAT_EQ(offset.GetValue(11.0f), 2.0f);
  // 13.5 is three quarters of the way from x = 12 to x = 14, so the value is 4 + 0.75 * 4 = 7.
  EXPECT_FLOAT_EQ(offset.GetValue(13.5f), 7.0f);
  EXPECT_EQ(CVisDataVector().GetValue(3.0f), 0.0f);
}

TEST(VisDataVector, PositionsOfTheExtremes) {
  Range out;
  MakeVector({3, 1, 5, 1, 5}).CalcYRangePos(out);
  EXPECT_EQ(out, Range(1.0f, 2.0f)) << "the first of equal extremes";
  // The positions follow from the sample indices: 1 and 2 at a step of 0.5 from 10 give 10.5 and
  // 11.
  MakeVector({3, 1, 5, 1, 5}, 10.0f, 0.5f).CalcYRangePos(out);
  EXPECT_EQ(out, Range(10.5f, 11.0f));
  MakeVector({7}, 4.0f, 1.0f).CalcYRangePos(out);
  EXPECT_EQ(out, Range(4.0f, 4.0f));
  // An empty vector writes 0 for both positions, where an empty polygon writes 1 and 0.
  CVisDataVector().CalcYRangePos(out);
  EXPECT_EQ(out, Range(0.0f, 0.0f));
}

TEST(VisDataVector, OffsetsAndFactorsByAxis) {
  CVisDataVector v = MakeVector({1, -2, 3, 4}, 0.0f, 0.5f);  // x (0, 2)
  v.AddOffset(10.0f, CVisDataItem::daX);
  EXPECT_EQ(v.XRange(), Range(10.0f, 12.0f));
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{1, -2, 3, 4}));
  v.AddOffset(1.0f, CVisDataItem::daY);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{2, -1, 4, 5}));
  EXPECT_EQ(v.YRange(), Range(-1.0f, 5.0f));
  // Range, step and samples must scale together: x 10 to 12 becomes 20 to 24, and the step goes
  // from 0.5 to 1, so four steps still span the range.
  v.MultFactor(2.0f, CVisDataItem::daXY);
  EXPECT_EQ(v.XRange(), Range(20.0f, 24.0f));
  EXPECT_EQ(v.XDelta(), 1.0f);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{4, -2, 8, 10}));
  EXPECT_EQ(v.YRange(), Range(-2.0f, 10.0f));
  v.AddOffset(5.0f, CVisDataItem::daZ);
  v.MultFactor(5.0f, CVisDataItem::daZ);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{4, -2, 8, 10})) << "z does nothing to a vector";

  CVisDataVector empty;
  // With no samples the default range of 0 to 1 is scaled, but the step stays 1.
  empty.MultFactor(3.0f, CVisDataItem::daX);
  EXPECT_EQ(empty.XRange(), Range(0.0f, 3.0f));
  EXPECT_EQ(empty.XDelta(), 1.0f);
}

TEST(VisDataVector, DecibelsFollowThePowerOfTheUnit) {
  CVisDataVector v = MakeVector({10.0f, 0.0f, -3.0f, 1.0f});
  v.YUnit() = CMeasuringUnit(cuPascal);
  // For a unit of power 1 the level is 20 log10(y / ref), so 10 gives 20 and 1 gives 0. Zero and
  // negative samples have no logarithm and become 0.
  v.Log(1.0f);
  EXPECT_FLOAT_EQ(v[0], 20.0f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[2], 0.0f);
  EXPECT_EQ(v[3], 0.0f);
  EXPECT_TRUE(v.YUnit().is_db());
  EXPECT_EQ(v.YUnit().logref(), 1.0f);
  EXPECT_EQ(v.YUnit().power(), 1);

  // A power quantity: 10 log10(y / ref^2), and the unit loses its square.
  CVisDataVector power = MakeVector({100.0f, 4e-10f * 1000.0f});
  power.YUnit() = CMeasuringUnit(cuPascal, 0, 2);
  power.Log(2e-5f);
  EXPECT_NEAR(power[0], 10.0f * std::log10(100.0f / (2e-5f * 2e-5f)), 1e-3f);
  // The ratio is 1000, so the level is 30; small samples therefore keep their meaning against the
  // squared reference.
  EXPECT_NEAR(power[1], 10.0f * std::log10(4e-7f / 4e-10f), 1e-3f);
  EXPECT_EQ(power.YUnit().power(), 1);
  EXPECT_EQ(power.YUnit().logref(), 2e-5f);
  EXPECT_TRUE(power.YUnit().is_db());

  CVisDataVector referenced = MakeVector({20.0f});
  referenced.YUnit() = CMeasuringUnit(cuVolt);
  // The sample is divided by the reference first: 20 / 2 = 10, which is 20 dB.
  referenced.Log(2.0f);
  EXPECT_FLOAT_EQ(referenced[0], 20.0f);

  // A unit of power 0 counts as power 1 rather than dividing by zero.
  CVisDataVector bare = MakeVector({10.0f});
  bare.YUnit().clearPower();
  bare.Log(1.0f);
  EXPECT_FLOAT_EQ(bare[0], 20.0f);
}

TEST(VisDataVector, SumsOnlyOfMatchingVectors) {
  CVisDataVector sum = MakeVector({1, 2, 3}, 0.0f, 0.5f);
  ASSERT_TRUE(sum.AddVector(MakeVector({10, 20, 30}, 0.0f, 0.5f)));
  EXPECT_EQ(SamplesOf(sum), (std::vector<float>{11, 22, 33}));
  EXPECT_EQ(sum.YRange(), Range(1.0f, 3.0f)) << "the y range is not recomputed";
  // A vector may be added to itself; every sample is then doubled.
  ASSERT_TRUE(sum.AddVector(sum));
  EXPECT_EQ(SamplesOf(sum), (std::vector<float>{22, 44, 66}));

  CVisDataIntVector ints;
  const std::int32_t i3[] = {1, 2, 3};
  ints.CopyCurve(i3, 3, 0.0f, 0.5f);
  // Length, step and start must all agree. Each case breaks one condition, and a refused sum must
  // leave the target as it was.
  const struct {
    const char* what;
    CVisDataVector other;
  } refused[] = {
      {"other length", MakeVector({1, 2}, 0.0f, 0.5f)},
      {"other step", MakeVector({1, 2, 3}, 0.0f, 0.25f)},
      {"other start", MakeVector({1, 2, 3}, 1.0f, 0.5f)},
      {"empty", CVisDataVector()},
      {"integer samples", ints},
  };
  for (const auto& r : refused) {
    CVisDataVector target = MakeVector({1, 2, 3}, 0.0f, 0.5f);
    EXPECT_FALSE(target.AddVector(r.other)) << r.what;
    EXPECT_EQ(SamplesOf(target), (std::vector<float>{1, 2, 3})) << r.what;
  }
  // Two empty vectors agree in length, but the sum is refused all the same.
  EXPECT_FALSE(CVisDataVector().AddVector(CVisDataVector()));
  CVisDataIntVector intTarget(ints);
  EXPECT_FALSE(intTarget.AddVector(ints)) << "integer samples are not added as floats";
  EXPECT_EQ(intTarget[std::uint64_t(2)], 3);
}

TEST(VisDataVector, ClippingSquaresAndRoots) {
  CVisDataVector v = MakeVector({-5.0f, -0.5f, 0.2f, 3.0f, 9.0f});
  v.ClipppingMinMax(-1.0f, 4.0f);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{-1.0f, -0.5f, 0.2f, 3.0f, 4.0f}));
  // Small values are judged by magnitude, and the limit itself counts as small: -0.5 and 0.2
  // become 0 while -1 stays. The first argument caps 3 and 4 at 2.
  v.ClipppingCenter(2.0f, 0.5f);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{-1.0f, 0.0f, 0.0f, 2.0f, 2.0f}));
  // A limit of 0 switches that side off; taken literally, a cap of 0 would have cut the last two
  // samples.
  v.ClipppingCenter(0.0f, 0.0f);
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{-1.0f, 0.0f, 0.0f, 2.0f, 2.0f})) << "neither limit set";

  v.YUnit() = CMeasuringUnit(cuVolt);
  v.Square();
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{1.0f, 0.0f, 0.0f, 4.0f, 4.0f}));
  EXPECT_EQ(v.YUnit().power(), 2);
  // A negative sample has no real root; SquareRoot makes it 0 instead of NaN. The power of the
  // unit goes back from 2 to 1.
  v.SetAt(0, -9.0f);
  v.SquareRoot();
  EXPECT_EQ(SamplesOf(v), (std::vector<float>{0.0f, 0.0f, 0.0f, 2.0f, 2.0f}));
  EXPECT_EQ(v.YUnit().power(), 1);
  v.SetZero();
  EXPECT_EQ(SamplesOf(v), std::vector<float>(5, 0.0f));
}

TEST(VisDataIntVector, SamplesAreIntegersInEveryOperation) {
  CVisDataIntVector v;
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold. The sample must come back
  // exact, while the y range, kept in floats, shows 16777216.
  const std::int32_t samples[] = {-5, 7, 3, 7, 16777217};
  v.CopyCurve(samples, 5, 10.0f, 2.0f);
  EXPECT_EQ(v.DataType(), CVisDataItem::dtIntVector);
  EXPECT_EQ(v.DLen(), 5u);
  EXPECT_EQ(v.XRange(), Range(10.0f, 20.0f));
  EXPECT_EQ(v.YRange(), Range(-5.0f, 16777216.0f));
  EXPECT_EQ(v[std::uint64_t(4)], 16777217);
  // The index operator takes signed and unsigned indices; the casts choose which of the two is
  // called.
  EXPECT_EQ(v[std::int32_t(1)], 7);
  EXPECT_TRUE(v.IsValid());

  EXPECT_EQ(v.GetValue(9.0f), -5.0f);
  EXPECT_FLOAT_EQ(v.GetValue(11.0f), 1.0f);
  EXPECT_FLOAT_EQ(v.GetValue(13.0f), 5.0f);

  Range at;
  v.CalcYRangePos(at);
  EXPECT_EQ(at, Range(10.0f, 18.0f)) << "smallest at sample 0, largest at sample 4";

  v.SetAt(4, 2);
  // Results are whole numbers again: -5 + 2.4 = -2.6 is held as -3, and 7 + 2.4 = 9.4 as 9.
  v.AddOffset(2.4f, CVisDataItem::daY);
  EXPECT_EQ(std::vector<std::int32_t>(v.IData(), v.IData() + 5), (std::vector<std::int32_t>{-3, 9, 5, 9, 4}));
  EXPECT_EQ(v.YRange(), Range(-3.0f, 9.0f));
  v.MultFactor(-1.5f, CVisDataItem::daY);
  EXPECT_EQ(std::vector<std::int32_t>(v.IData(), v.IData() + 5),
            (std::vector<std::int32_t>{5, -14, -8, -14, -6}));  // 4.5 and -13.5 round away from 0
  EXPECT_EQ(v.YRange(), Range(-14.0f, 5.0f));
  v.CalcYRangePos(at);
  // The smallest value, -14, is first at sample 1 and the largest at sample 0, so the first
  // position is above the second. The pair is not an ordered interval.
  EXPECT_EQ(at, Range(12.0f, 10.0f));
  // 5 * 1e10 does not fit into 32 bits, and converting such a float directly is undefined in C++;
  // the result has to be limited before the conversion.
  v.MultFactor(1e10f, CVisDataItem::daY);
  EXPECT_EQ(v.IData()[0], std::numeric_limits<std::int32_t>::max()) << "held inside the 32-bit range";
  EXPECT_EQ(v.IData()[1], std::numeric_limits<std::int32_t>::min());

  const std::int32_t two[] = {1, 2};
  v.CopyCurveData(two, 2);
  EXPECT_EQ(v.DLen(), 2u);
  CVisDataIntVector copy(v);
  EXPECT_EQ(copy.DataType(), CVisDataItem::dtIntVector);
  EXPECT_EQ(copy[std::uint64_t(1)], 2);
  v.Reset();
  EXPECT_EQ(v.DLen(), 0u);
  // Reset empties the vector but does not turn it back into one of float samples.
  EXPECT_EQ(v.DataType(), CVisDataItem::dtIntVector);
}

}  // namespace undravatest
