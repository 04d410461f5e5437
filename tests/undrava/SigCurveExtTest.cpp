// The extended curve: its valid range, values and sums within it, cuts and
// mirroring, weighted additions, merging and maximising with other curves,
// copies and assignments.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <functional>
#include <vector>

#include "CurveTestSupport.h"
#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

using Floats = std::vector<float>;

CSigCurveExt RampExt(size_t n = 10, float xmin = 0.0f, float xmax = 1.0f) { return Ramp<CSigCurveExt>(n, xmin, xmax); }

// Samples base, base + 1, ... over 0 ... n / 10, so that the step is 0.1.
CSigCurveExt Numbered(size_t n, float base) {
  CSigCurveExt c = RampExt(n, 0.0f, static_cast<float>(n) / 10.0f);
  c += base;
  return c;
}

void ExpectRange(const CSigCurveExt& c, float vmin, float vmax, std::int64_t imin, std::int64_t imax) {
  EXPECT_FLOAT_EQ(c.VMin(), vmin);
  EXPECT_FLOAT_EQ(c.VMax(), vmax);
  EXPECT_EQ(c.IMin(), imin);
  EXPECT_EQ(c.IMax(), imax);
}

}  // namespace

TEST(SigCurveExt, ConstructionDefaults) {
  CSigCurveExt empty;
  EXPECT_EQ(empty.SigId(), skCurveExt);
  ExpectRange(empty, 0.0f, 1.0f, 0, -1);
  EXPECT_EQ(empty.Date(), 0.0f);
  EXPECT_EQ(empty.CurveId(), 0);
  EXPECT_FALSE(empty.IsValid());

  CSigCurveExt five(5);
  EXPECT_EQ(five.IMax(), 4);
  EXPECT_TRUE(five.IsValid());
  EXPECT_EQ(five.XLen(), 5u);
  EXPECT_EQ(five.ILen(), 5);
}

TEST(SigCurveExt, ValidRangeFromXAndFromIndices) {
  CSigCurveExt c = RampExt();
  c.SetVMinMax(-3.0f, 5.0f);  // clamped to the x range and the samples
  ExpectRange(c, 0.0f, 1.0f, 0, 9);
  EXPECT_EQ(c.XLen(), 10u);
  c.SetVMinMax(0.25f, 0.62f);
  ExpectRange(c, 0.25f, 0.62f, 3, 6);
  EXPECT_EQ(c.XLen(), 4u);

  // x comes from the indices as given, the indices are clamped.
  c.SetVIMinMax(-2, 20);
  ExpectRange(c, -0.2f, 2.0f, 0, 9);
  c.SetVIMinMax(3, 6);
  ExpectRange(c, 0.3f, 0.6f, 3, 6);
  EXPECT_EQ(c.GetIndexV(0.1f), 3);
  EXPECT_EQ(c.GetIndexV(0.45f), 5);
  EXPECT_EQ(c.GetIndexV(0.9f), 6);
  EXPECT_TRUE(c.IsInRange(0.3f));
  EXPECT_FALSE(c.IsInRange(0.61f));
  float lo, hi;
  c.GetXRange(lo, hi);
  EXPECT_FLOAT_EQ(lo, 0.3f);
  EXPECT_FLOAT_EQ(hi, 0.6f);

  c.SetVMinMax(0.25f, 0.62f);
  c.Schrumpfen(0.4f, 2.0f);
  ExpectRange(c, 0.4f, 0.62f, 4, 6);
  c.Expandieren(0.1f, 0.7f);
  ExpectRange(c, 0.1f, 0.7f, 1, 7);
  CSigCurveExt other = RampExt();
  other.SetVMinMax(0.3f, 0.5f);
  c.Schrumpfen(&other);
  ExpectRange(c, 0.3f, 0.5f, 3, 5);
  other.SetVMinMax(0.2f, 0.9f);
  c.Expandieren(&other);
  ExpectRange(c, 0.2f, 0.9f, 2, 9);

  c.ResetVMinMax();
  ExpectRange(c, 0.0f, 1.0f, 0, 9);
}

TEST(SigCurveExt, InvalidateKeepsACurveOfOneSampleValid) {
  CSigCurveExt one(1);
  one.Invalidate();
  EXPECT_EQ(one.IMin(), 0);
  EXPECT_EQ(one.IMax(), 0);
  EXPECT_TRUE(one.IsValid());

  CSigCurveExt ten = RampExt();
  ten.Invalidate();
  EXPECT_EQ(ten.IMin(), 1);
  EXPECT_EQ(ten.IMax(), 0);
  EXPECT_FALSE(ten.IsValid());
  EXPECT_EQ(ten.XLen(), 0u);
  EXPECT_EQ(ten.PointDistance(0.5f, 0.5f), 0.0f);
}

TEST(SigCurveExt, ValuesComeFromTheValidRangeOnly) {
  CSigCurveExt c = RampExt();
  c.SetVIMinMax(3, 6);
  EXPECT_FLOAT_EQ(c.GetValue(0.1f), 3.0f);
  EXPECT_FLOAT_EQ(c.GetValue(0.45f), 4.5f);
  EXPECT_FLOAT_EQ(c.GetValue(0.58f), 5.8f);
  EXPECT_FLOAT_EQ(c.GetValue(0.9f), 6.0f);
  // VMax beyond the sample at IMax: no line towards the sample after it.
  c.SetVMinMax(0.3f, 0.64f);
  ASSERT_EQ(c.IMax(), 6);
  EXPECT_FLOAT_EQ(c.GetValue(0.62f), 6.0f);
  EXPECT_EQ(CSigCurveExt().GetValue(0.5f), 0.0f);

  c.SetAt(1, -100.0f);
  c.SetAt(8, 100.0f);
  c.SetVIMinMax(3, 6);
  float lo = 0, hi = 0;
  c.GetYRange(lo, hi);
  EXPECT_EQ(lo, 3.0f);
  EXPECT_EQ(hi, 6.0f);
  c.GetYRangeXI(lo = -9, hi = -9, std::int64_t{0}, std::int64_t{100});
  EXPECT_EQ(lo, 3.0f);
  EXPECT_EQ(hi, 6.0f);
  c.GetYRangeXI(lo = -9, hi = -9, std::int64_t{5}, std::int64_t{4});
  EXPECT_EQ(lo, -9.0f);
  c.GetYRangeXI(lo = -9, hi = -9, std::int64_t{10}, std::int64_t{20});  // first index beyond the samples
  EXPECT_EQ(lo, -9.0f);
  EXPECT_EQ(hi, -9.0f);
  c.GetYRangeX(lo, hi, 0.0f, 0.45f);
  EXPECT_EQ(lo, 3.0f);
  EXPECT_EQ(hi, 5.0f);
  // The inherited form looks at all samples.
  c.GetYRangeXI(lo, hi, size_t{0}, size_t{9});
  EXPECT_EQ(lo, -100.0f);
  EXPECT_EQ(hi, 100.0f);

  size_t index = 0;
  EXPECT_FLOAT_EQ(c.PointDistance(0.1f, 3.0f), 0.2f);
  EXPECT_FLOAT_EQ(c.PointDistance(0.9f, 6.0f, &index), 0.3f);
  EXPECT_EQ(index, 6u);
  EXPECT_NEAR(c.PointDistance(0.45f, 5.0f, &index), 0.05f, 1e-6f);
  EXPECT_EQ(index, 5u);
}

TEST(SigCurveExt, SectionSumsPlainAndInDecibels) {
  CSigCurveExt c = RampExt();
  c.SetVIMinMax(3, 6);
  EXPECT_FLOAT_EQ(c.AbschnittSumme(0.0f, 1.0f, false), 18.0f);
  EXPECT_FLOAT_EQ(c.AbschnittSumme(0.4f, 0.5f, false), 9.0f);
  EXPECT_EQ(c.AbschnittSumme(0.7f, 0.9f, false), 0.0f);  // beyond the valid range
  EXPECT_EQ(c.AbschnittSumme(-1.0f, 0.2f, true), 0.0f);

  const CSigCurveExt levels = CurveOf<CSigCurveExt>({50.0f, 60.0f, 70.0f});
  EXPECT_NEAR(levels.AbschnittSumme(0.0f, 1.0f, true), 10.0f * std::log10(1e5f + 1e6f + 1e7f), 1e-3f);
  EXPECT_NEAR(levels.AbschnittSumme(0.0f, 0.1f, true), 50.0f, 1e-4f);  // a single sample is itself
  const CSigCurveExt twin = CurveOf<CSigCurveExt>({60.0f, 60.0f});
  EXPECT_NEAR(twin.AbschnittSumme(0.0f, 1.0f, true), 63.0103f, 1e-3f);
}

TEST(SigCurveExt, ValidPartArithmetic) {
  CSigCurveExt c = RampExt(6);
  c.SetVIMinMax(2, 3);
  c += 10.0f;
  EXPECT_EQ(Samples(c), (Floats{0, 1, 12, 13, 4, 5}));
  c += CurveOf({1.0f, 1.0f, 2.0f, 3.0f, 1.0f, 1.0f});
  EXPECT_EQ(Samples(c), (Floats{0, 1, 14, 16, 4, 5}));
  c = -1.0f;
  EXPECT_EQ(Samples(c), (Floats{0, 1, -1, -1, 4, 5}));
  c -= 1.0f;  // inherited: all samples
  EXPECT_EQ(Samples(c), (Floats{-1, 0, -2, -2, 3, 4}));
}

TEST(SigCurveExt, WeightedAdditionsStopAtIMaxOrWithTheSource) {
  const CSigCurve ones = CurveOf({1, 1, 1, 1, 1, 1, 1, 1});
  CSigCurveExt sourceExt = CurveOf<CSigCurveExt>({0, 0, 0, 0, 0, 0, 10, 20});
  sourceExt.SetVIMinMax(6, 7);
  struct Case {
    const char* what;
    std::function<void(CSigCurveExt&)> op;
    Floats expected;
  };
  const Case cases[] = {
      {"weight 0", [&](CSigCurveExt& c) { c.AddWithWeight(ones, 0.0f, 0); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"longer source", [&](CSigCurveExt& c) { c.AddWithWeight(ones, 2.0f, 0); }, {0, 1, 4, 5, 6, 7, 6, 7, 8, 9}},
      {"offset", [&](CSigCurveExt& c) { c.AddWithWeight(ones, 2.0f, 1); }, {0, 1, 2, 5, 6, 7, 6, 7, 8, 9}},
      {"offset before the first sample", [&](CSigCurveExt& c) { c.AddWithWeight(ones, 1.0f, -3); },
       {1, 2, 3, 4, 5, 6, 6, 7, 8, 9}},
      {"valid part of an extended source", [&](CSigCurveExt& c) { c.AddWithWeight(sourceExt, 1.0f, 0); },
       {0, 1, 12, 23, 4, 5, 6, 7, 8, 9}},
      {"squared", [&](CSigCurveExt& c) { c.AddSquared(sourceExt, 0.5f, 1); }, {0, 1, 2, 53, 204, 5, 6, 7, 8, 9}},
      {"squared, weight 0", [&](CSigCurveExt& c) { c.AddSquared(ones, 0.0f, 0); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& t : cases) {
    CSigCurveExt c = RampExt();
    c.SetVIMinMax(2, 5);
    t.op(c);
    EXPECT_EQ(Samples(c), t.expected) << t.what;
  }
}

TEST(SigCurveExt, CopyingValidSamplesNeedsTheSameStep) {
  CSigCurveExt c = RampExt();
  CSigCurveExt o = Numbered(10, 100.0f);
  o.SetVIMinMax(3, 5);
  c |= o;
  EXPECT_EQ(Samples(c), (Floats{0, 1, 2, 103, 104, 105, 6, 7, 8, 9}));
  ExpectRange(c, 0.0f, 1.0f, 0, 9);

  CSigCurveExt coarse = RampExt(10, 0.0f, 2.0f);
  coarse += 50.0f;
  CSigCurveExt d = RampExt();
  d |= coarse;
  EXPECT_EQ(Samples(d), Samples(RampExt()));

  // A longer curve of the same step: only the indices both hold.
  CSigCurveExt longer = Numbered(20, 100.0f);
  longer.SetVIMinMax(8, 12);
  d |= longer;
  EXPECT_EQ(Samples(d), (Floats{0, 1, 2, 3, 4, 5, 6, 7, 108, 109}));
}

TEST(SigCurveExt, MergeWidensTheValidRangeByTheOtherCurve) {
  CSigCurveExt c = RampExt();
  c.SetVIMinMax(4, 6);
  CSigCurveExt o = Numbered(10, 100.0f);
  o.SetVIMinMax(1, 8);
  c ^= o;
  EXPECT_EQ(Samples(c), (Floats{0, 101, 102, 103, 4, 5, 6, 107, 108, 9}));
  ExpectRange(c, 0.1f, 0.8f, 1, 8);
  EXPECT_EQ(c.XLen(), 8u);

  // Another step, or no overlap: nothing changes.
  CSigCurveExt d = RampExt();
  d.SetVIMinMax(1, 3);
  CSigCurveExt coarse = RampExt(10, 0.0f, 2.0f);
  d ^= coarse;
  ExpectRange(d, 0.1f, 0.3f, 1, 3);
  CSigCurveExt apart = Numbered(10, 100.0f);
  apart.SetVIMinMax(8, 9);
  d ^= apart;
  ExpectRange(d, 0.1f, 0.3f, 1, 3);
  EXPECT_EQ(Samples(d), Samples(RampExt()));

  // A shorter curve of the same step gives only the samples it holds.
  CSigCurveExt e = RampExt();
  e.SetVIMinMax(0, 2);
  CSigCurveExt shorter = Numbered(5, 100.0f);
  e ^= shorter;
  EXPECT_EQ(Samples(e), (Floats{0, 1, 2, 103, 104, 5, 6, 7, 8, 9}));
  EXPECT_EQ(e.IMax(), 5);
}

TEST(SigCurveExt, MaximizeOverTheOverlapOfBothValidRanges) {
  const CSigCurveExt zigzag = CurveOf<CSigCurveExt>({1, 5, 1, 5, 1, 5, 1, 5, 1, 5});
  CSigCurveExt threes = CurveOf<CSigCurveExt>({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
  threes.SetVIMinMax(4, 9);
  struct Case {
    int mode;
    Floats expected;
  };
  for (const Case& t : {Case{1, {1, 5, 1, 5, 3, 5, 3, 5, 1, 5}}, Case{0, {1, 5, 1, 5, 1, 3, 1, 3, 1, 5}}}) {
    CSigCurveExt c = zigzag;
    c.SetVIMinMax(2, 7);
    c.Maximize(&threes, t.mode);
    EXPECT_EQ(Samples(c), t.expected) << t.mode;
    ExpectRange(c, 0.2f, 0.7f, 2, 7);
  }

  CSigCurveExt c = zigzag;
  c.SetVIMinMax(2, 5);
  CSigCurveExt apart = threes;
  apart.SetVIMinMax(8, 9);
  c.Maximize(&apart, 0);
  EXPECT_EQ(Samples(c), Samples(zigzag));
  CSigCurveExt coarse = RampExt(10, 0.0f, 2.0f);
  c.Maximize(&coarse, 1);
  EXPECT_EQ(Samples(c), Samples(zigzag));
  c.Maximize(nullptr, 1);

  // A shorter curve whose valid x range reaches past its samples gives only
  // the samples it holds.
  CSigCurveExt shorter = CurveOf<CSigCurveExt>({3, 3, 3, 3, 3}, 0.0f, 0.5f);
  shorter.SetVIMinMax(0, 20);
  ASSERT_EQ(shorter.IMax(), 4);
  ASSERT_FLOAT_EQ(shorter.VMax(), 2.0f);
  for (const Case& t : {Case{1, {1, 5, 3, 5, 3, 5, 1, 5, 1, 5}}, Case{0, {1, 5, 1, 3, 1, 5, 1, 5, 1, 5}}}) {
    CSigCurveExt d = zigzag;
    d.SetVIMinMax(2, 9);
    d.Maximize(&shorter, t.mode);
    EXPECT_EQ(Samples(d), t.expected) << t.mode;
  }
}

TEST(SigCurveExt, CutsMirroringAndAppendingKeepAValidRange) {
  CSigCurveExt left = RampExt();
  left.CutLeft(0.3f);
  EXPECT_EQ(Samples(left), (Floats{3, 4, 5, 6, 7, 8, 9}));
  ExpectRange(left, 0.3f, 1.0f, 0, 6);

  CSigCurveExt right = RampExt();
  right.CutRight(0.42f);
  EXPECT_EQ(Samples(right), (Floats{0, 1, 2, 3, 4}));
  ExpectRange(right, 0.0f, 0.42f, 0, 4);

  CSigCurveExt both = RampExt();
  both.CutLR(0.2f, 0.6f);
  EXPECT_EQ(Samples(both), (Floats{2, 3, 4, 5, 6}));
  EXPECT_FLOAT_EQ(both.VMin(), 0.2f);
  EXPECT_FLOAT_EQ(both.VMax(), 0.6f);

  CSigCurveExt mirrored = RampExt();
  mirrored.SetVIMinMax(2, 5);
  mirrored.MirrorX();
  EXPECT_EQ(Samples(mirrored), (Floats{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_FLOAT_EQ(mirrored.VMin(), -0.5f);
  EXPECT_FLOAT_EQ(mirrored.VMax(), -0.2f);
  CSigCurveExt empty;
  empty.MirrorX();
  EXPECT_EQ(empty.XMin(), 0.0f);

  CSigCurveExt a = RampExt(3);
  a.Append(CurveOf<CSigCurveExt>({10.0f, 11.0f}, 0.0f, 2.0f));
  EXPECT_EQ(Samples(a), (Floats{0, 1, 2, 10, 11}));
  EXPECT_EQ(a.XMax(), 3.0f);
  ExpectRange(a, 0.0f, 3.0f, 0, 4);
  EXPECT_EQ(a.XLen(), 5u);
}

TEST(SigCurveExt, CopiesAndAssignments) {
  CSigCurveExt source = Numbered(6, 0.0f);
  source.SetVIMinMax(1, 2);
  source.Date(2.5f);
  source.CurveId(7);
  source.SetName(L"ext");

  const CSigCurveExt copy(source, true);
  EXPECT_EQ(Samples(copy), Samples(source));
  ExpectRange(copy, 0.1f, 0.2f, 1, 2);
  EXPECT_EQ(copy.Date(), 2.5f);
  EXPECT_EQ(copy.CurveId(), 7);
  EXPECT_EQ(copy.SigId(), skCurveExt);

  CSigCurveExt target = RampExt(4);
  target = source;
  ExpectRange(target, 0.1f, 0.2f, 1, 2);
  EXPECT_EQ(target.Date(), 2.5f);
  EXPECT_EQ(target.CurveId(), 7);
  EXPECT_STREQ(target.Name(), L"ext");
  EXPECT_EQ(target.XLen(), 4u);  // the x length stays with an assignment

  // From a plain curve: all of it valid, no date, no id.
  CSigCurveExt fromPlain = RampExt(4);
  fromPlain.SetVIMinMax(1, 2);
  fromPlain.Date(3.0f);
  fromPlain.CurveId(5);
  fromPlain = Ramp(6, 0.0f, 3.0f);
  EXPECT_EQ(fromPlain.DLen(), 6u);
  ExpectRange(fromPlain, 0.0f, 3.0f, 0, 5);
  EXPECT_EQ(fromPlain.Date(), 0.0f);
  EXPECT_EQ(fromPlain.CurveId(), -1);
  EXPECT_EQ(fromPlain.SigId(), skCurveExt);
  EXPECT_EQ(fromPlain.XLen(), 2u);
}

TEST(SigCurveExt, ResetResizeAndMakeSameSize) {
  CSigCurveExt c = RampExt();
  c.SetVIMinMax(2, 5);
  c.Date(3.0f);
  c.CurveId(4);
  c.SetXMinMax(1.0f, 2.0f);
  c.Reset();
  EXPECT_EQ(Samples(c), Floats(10, 0.0f));
  ExpectRange(c, 0.0f, 1.0f, 0, 9);
  EXPECT_EQ(c.Date(), 0.0f);
  EXPECT_EQ(c.CurveId(), 0);

  CSigCurveExt r = RampExt(4, 0.0f, 2.0f);
  r.SetVIMinMax(1, 2);
  EXPECT_TRUE(r.Resize(6));
  ExpectRange(r, 0.0f, 2.0f, 0, 5);
  EXPECT_EQ(r.XLen(), 6u);

  CSigCurveExt a = RampExt();
  a.SetVIMinMax(2, 5);
  a.CurveId(9);
  a.Date(4.0f);
  CSigCurveExt b;
  b.Date(1.0f);
  b.MakeSameSize(a);
  EXPECT_EQ(Samples(b), Floats(10, 0.0f));
  ExpectRange(b, 0.2f, 0.5f, 2, 5);
  EXPECT_EQ(b.CurveId(), 9);
  EXPECT_EQ(b.Date(), 1.0f);
  EXPECT_EQ(b.XLen(), 4u);
}

}  // namespace undravatest
