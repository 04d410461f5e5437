// The curve assistant's statistics and in-place arithmetic: the x-window
// rule, integrals and dB level sums, multi-window means and RMS values, the
// signed largest deviation, position search, accumulating on both paths,
// joining, pushing, line pieces, shifting and rolling.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <vector>

#include "CurveTestSupport.h"

namespace undravatest {
namespace sigcurveassistenttest {

using A = CSigCurveAssistent;

// An extended curve with the valid indices imin ... imax.
CSigCurveExt ValidPart(CSigCurveExt c, std::int64_t imin, std::int64_t imax) {
  c.SetVIMinMax(imin, imax);
  return c;
}

TEST(SigCurveAssistent, XWindowRuleAndItsEmptyCases) {
  const CSigCurve plain = Ramp(10, 0.0f, 10.0f);
  const CSigCurveExt ext = ValidPart(Ramp<CSigCurveExt>(10, 0.0f, 10.0f), 2, 6);
  struct Case {
    const CSigCurve* curve;
    float x1, x2;
    bool result;
    size_t first, last;
  } cases[] = {
      {&plain, 2.0f, 4.0f, true, 2, 4},
      {&plain, 5.0f, 1.0f, true, 0, 9},  // reversed: the whole valid range
      {&ext, 5.0f, 1.0f, true, 2, 6},
      {&ext, 0.0f, 3.0f, true, 2, 3},
      {&ext, 5.0f, 20.0f, true, 5, 6},
      {&ext, 0.0f, 1.0f, false, 77, 77},  // ends before the valid range
      {&ext, 7.0f, 9.0f, false, 77, 77},
  };
  for (const Case& c : cases) {
    size_t first = 77, last = 77;
    EXPECT_EQ(A::VonBisAnpassen(c.curve, c.x1, c.x2, first, last), c.result) << c.x1 << " " << c.x2;
    EXPECT_EQ(first, c.first) << c.x1 << " " << c.x2;
    EXPECT_EQ(last, c.last) << c.x1 << " " << c.x2;
  }
  // The statistics follow the same rule.
  EXPECT_FLOAT_EQ(A::MittelwertBerechnen(&plain, 5.0f, 1.0f), 4.5f);
  EXPECT_FLOAT_EQ(A::MittelwertBerechnen(&ext, 5.0f, 1.0f), 4.0f);
  EXPECT_EQ(A::MittelwertBerechnen(&ext, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(A::RmswertBerechnen(&ext, 7.0f, 9.0f), 0.0f);
}

TEST(SigCurveAssistent, IntegralSumsPointsTimesTheStepAndLevelsWithout) {
  const CSigCurve c = CurveOf({1, 2, 3, 4}, 0.0f, 2.0f);  // step 0.5
  EXPECT_FLOAT_EQ(A::Integral(&c, false), 5.0f);
  EXPECT_FLOAT_EQ(A::Integral(&c, 0.5f, 1.5f, false), 2.5f);  // points 1 and 2
  // Narrower than a step: still the first point.
  EXPECT_FLOAT_EQ(A::Integral(&c, 1.0f, 1.1f, false), 1.5f);
  EXPECT_EQ(A::Integral(&c, 1.5f, 1.0f, false), 0.0f);
  EXPECT_EQ(A::Integral(&c, 3.0f, 4.0f, false), 0.0f);

  // Two samples of 0 dB add to 3.0103 dB, without the step.
  const CSigCurve levels = CurveOf({0, 0}, 0.0f, 10.0f);
  EXPECT_NEAR(A::Integral(&levels, true), 3.0103f, 1e-4f);
  // Relative to the first value: large levels stay finite.
  const CSigCurve loud = CurveOf({3000, 3000});
  EXPECT_NEAR(A::Integral(&loud, true), 3003.0103f, 1e-2f);

  const CSigCurveExt part = ValidPart(CurveOf<CSigCurveExt>({1, 2, 3, 4}, 0.0f, 4.0f), 1, 2);
  EXPECT_FLOAT_EQ(A::Integral(&part, false), 2.0f);  // VMin 1 ... VMax 2: point 1 only
}

TEST(SigCurveAssistent, LevelSumIsTheFormulaToTheBit) {
  const CSigCurve c = CurveOf({1.5f, -7.25f, 12.0f, 3.0f});
  const double k = 0.2302585;
  const double r = std::exp(k * 1.5);
  double s = 0.0;
  for (float v : {1.5f, -7.25f, 12.0f, 3.0f})
    s += std::exp(k * v) / r;
  EXPECT_EQ(A::Integral(&c, true), static_cast<float>(std::log(r * s) / k));
}

TEST(SigCurveAssistent, IntervalAndPointSums) {
  const CSigCurve c = CurveOf({1, 2, 3, 4}, 0.0f, 4.0f);
  const float two[] = {1.0f, 3.0f};
  EXPECT_FLOAT_EQ(A::IntervallSumme(&c, two, 2, false), 5.0f);
  EXPECT_EQ(A::IntervallSumme(&c, two, 1, false), 0.0f);
  // dB: every interval takes part, each its own level sum.
  const CSigCurve flat = CurveOf({0, 0, 0, 0}, 0.0f, 4.0f);
  const float bounds[] = {0.0f, 1.0f, 2.0f, 3.0f};
  EXPECT_NEAR(A::IntervallSumme(&flat, bounds, 4, true), 4.7712f, 1e-3f);  // 3 x 0 dB

  const float xs[] = {0.0f, 1.0f, 9.0f};  // 9 lies outside and does not count
  EXPECT_FLOAT_EQ(A::PunkteSumme(&c, xs, 3, false), 3.0f);
  EXPECT_NEAR(A::PunkteSumme(&flat, xs, 3, true), 3.0103f, 1e-4f);
  const float outside[] = {9.0f};
  EXPECT_EQ(A::PunkteSumme(&flat, outside, 1, true), 0.0f);
}

TEST(SigCurveAssistent, MultiWindowMeanRmsAndMaximum) {
  const CSigCurve c = CurveOf({1, 2, 3, 4, 5, 6}, 0.0f, 6.0f);
  // Windows (0, 1) and (4, 5); the odd third bound is ignored.
  const float bounds[] = {0.0f, 1.0f, 4.0f, 5.0f, 2.0f};
  EXPECT_FLOAT_EQ(A::MittelwertBerechnen(&c, bounds, 5), (1 + 2 + 5 + 6) / 4.0f);
  EXPECT_FLOAT_EQ(A::RmswertBerechnen(&c, bounds, 5), std::sqrt((1 + 4 + 25 + 36) / 4.0f));
  EXPECT_FLOAT_EQ(A::MaximumBestimmen(&c, bounds, 5), 6.0f);
  // A point in two windows counts twice.
  const float twice[] = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_FLOAT_EQ(A::MittelwertBerechnen(&c, twice, 4), (1 + 1 + 2) / 3.0f);
  // No point at all.
  const float none[] = {8.0f, 9.0f};
  const CSigCurveExt part = ValidPart(CurveOf<CSigCurveExt>({1, 2, 3}, 0.0f, 3.0f), 0, 0);
  EXPECT_EQ(A::MittelwertBerechnen(&part, none, 2), 0.0f);
  EXPECT_EQ(A::MaximumBestimmen(&part, none, 2), 0.0f);
  const CSigCurve negative = CurveOf({-3, -1, -2});
  const float all[] = {1.0f, 0.0f};
  EXPECT_FLOAT_EQ(A::MaximumBestimmen(&negative, all, 2), -1.0f);
}

TEST(SigCurveAssistent, MeanDeviationAndWeightedStatistics) {
  const CSigCurve c = CurveOf({2, 4, 4, 4, 5, 5, 7, 9}, 0.0f, 8.0f);
  float sd = -1.0f;
  EXPECT_FLOAT_EQ(A::MittelwertStdabwBerechnen(&c, sd), 5.0f);
  EXPECT_FLOAT_EQ(sd, 2.0f);
  const CSigCurve constant = CurveOf({3, 3, 3});
  EXPECT_FLOAT_EQ(A::MittelwertStdabwBerechnen(&constant, sd), 3.0f);
  EXPECT_EQ(sd, 0.0f);
  CSigCurveExt empty = CurveOf<CSigCurveExt>({1, 2});
  empty.Invalidate();
  sd = 42.0f;
  EXPECT_EQ(A::MittelwertStdabwBerechnen(&empty, sd), 0.0f);
  EXPECT_EQ(sd, 42.0f);

  // Weights rising 0 ... 3 over x 0 ... 3.
  const CSigCurve y = CurveOf({1, 2, 3, 4}, 0.0f, 4.0f);
  const CSigPairs w = PairCurveOf({{0, 0}, {3, 3}});
  EXPECT_FLOAT_EQ(A::SummeGewichtet(&y, &w), 0 * 1 + 1 * 2 + 2 * 3 + 3 * 4.0f);
  EXPECT_FLOAT_EQ(A::IntegralGewichtet(&y, &w), 20.0f);
  EXPECT_FLOAT_EQ(A::MittelwertGewichtet(&y, &w), 20.0f / 6.0f);
  EXPECT_FLOAT_EQ(A::RmswertGewichtet(&y, &w), std::sqrt((0 * 1 + 1 * 4 + 2 * 9 + 3 * 16) / 6.0f));
}

TEST(SigCurveAssistent, MaxAbweichungIsSignedOnBothPaths) {
  const CSigCurve a = CurveOf({1, 5, 2, 5}, 0.0f, 4.0f);
  const CSigCurve b = CurveOf({0, 0, 0, 0}, 0.0f, 4.0f);
  float out[3] = {};
  EXPECT_FLOAT_EQ(A::MaxAbweichung(&a, &b, out), 5.0f);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // the first of the ties
  EXPECT_FLOAT_EQ(out[1], 5.0f);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
  // A below B everywhere: negative.
  const CSigCurve high = CurveOf({10, 10, 10, 10}, 0.0f, 4.0f);
  EXPECT_FLOAT_EQ(A::MaxAbweichung(&a, &high), -5.0f);
  // Another step: A's value at B's x.
  const CSigCurve fine = CurveOf({0, 0, 0, 0, 0, 0, 0, 0}, 0.0f, 4.0f);
  EXPECT_FLOAT_EQ(A::MaxAbweichung(&a, &fine, out), 5.0f);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  // No overlap.
  const CSigCurve apart = CurveOf({1, 1}, 10.0f, 12.0f);
  EXPECT_EQ(A::MaxAbweichung(&a, &apart), 0.0f);
  // Equal steps, A shifted: A's part that B overlaps is compared.
  const CSigCurve shifted = CurveOf({0, 0, 0, 0}, 2.0f, 6.0f);
  EXPECT_FLOAT_EQ(A::MaxAbweichung(&a, &shifted, out), 5.0f);
  EXPECT_FLOAT_EQ(out[0], 3.0f);
}

TEST(SigCurveAssistent, FindePositionByMode) {
  const CSigCurve c = CurveOf({3, 9, 1, 9, 1}, 0.0f, 5.0f);
  float value = -1.0f;
  EXPECT_FLOAT_EQ(A::FindePosition(&c, value, 0, 0.0f, 4.0f), 1.0f);
  EXPECT_FLOAT_EQ(value, 9.0f);
  EXPECT_FLOAT_EQ(A::FindePosition(&c, value, 2, 0.0f, 4.0f), 2.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FLOAT_EQ(A::FindePosition(&c, value, 1, 2.0f, 4.0f), 2.0f);  // the window's first point
  EXPECT_FLOAT_EQ(value, 1.0f);
  const CSigCurveExt part = ValidPart(CurveOf<CSigCurveExt>({1, 2, 3}, 0.0f, 3.0f), 2, 2);
  value = -1.0f;
  EXPECT_EQ(A::FindePosition(&part, value, 0, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(value, 0.0f);
}

TEST(SigCurveAssistent, AddierenNarrowsTheValidRangeOnBothPaths) {
  CSigCurveExt acc = CurveOf<CSigCurveExt>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0.0f, 10.0f);
  const CSigCurveExt src = ValidPart(CurveOf<CSigCurveExt>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.0f, 10.0f), 2, 7);
  A::Addieren(&acc, &src, 0.0f);  // equal steps, weight 0: plain addition
  EXPECT_EQ(acc.IMin(), 2);
  EXPECT_EQ(acc.IMax(), 7);
  EXPECT_EQ(Samples(acc), (std::vector<float>{1, 1, 4, 5, 6, 7, 8, 9, 1, 1}));
  A::Addieren(&acc, &src, 0.5f);
  EXPECT_FLOAT_EQ(acc[2], 5.5f);

  // Another step: the source is resampled at acc's x; weight 0 adds plainly too.
  CSigCurveExt resampled = CurveOf<CSigCurveExt>({0, 0, 0, 0}, 0.0f, 4.0f);
  const CSigCurve ramp = CurveOf({0, 1, 2, 3, 4, 5, 6, 7}, 0.0f, 4.0f);  // y = 2x
  A::Addieren(&resampled, &ramp, 0.0f);
  EXPECT_EQ(Samples(resampled), (std::vector<float>{0, 2, 4, 6}));
  A::Addieren(&resampled, &ramp, 0.5f);
  EXPECT_EQ(Samples(resampled), (std::vector<float>{0, 3, 6, 9}));
}

TEST(SigCurveAssistent, AddierenMitQuadratWithWeightZeroAddsNothing) {
  CSigCurveExt sum = CurveOf<CSigCurveExt>({1, 1, 1, 1}, 0.0f, 4.0f);
  CSigCurveExt squares = CurveOf<CSigCurveExt>({1, 1, 1, 1}, 0.0f, 4.0f);
  const CSigCurveExt src = ValidPart(CurveOf<CSigCurveExt>({2, 3, 4, 5}, 0.0f, 4.0f), 1, 3);
  A::AddierenMitQuadrat(&sum, &squares, &src, 0.0f);
  EXPECT_EQ(Samples(sum), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(Samples(squares), (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(sum.IMin(), 1);
  EXPECT_EQ(squares.IMin(), 1);
  EXPECT_EQ(squares.IMax(), 3);
  A::AddierenMitQuadrat(&sum, &squares, &src, 0.5f);
  EXPECT_EQ(Samples(sum), (std::vector<float>{1, 2.5f, 3, 3.5f}));
  EXPECT_EQ(Samples(squares), (std::vector<float>{1, 5.5f, 9, 13.5f}));

  // Another step: resampled, still nothing for weight 0.
  CSigCurveExt s2 = CurveOf<CSigCurveExt>({0, 0}, 0.0f, 2.0f);
  CSigCurveExt q2 = CurveOf<CSigCurveExt>({0, 0}, 0.0f, 2.0f);
  const CSigCurve fine = CurveOf({3, 3, 3, 3}, 0.0f, 2.0f);
  A::AddierenMitQuadrat(&s2, &q2, &fine, 0.0f);
  EXPECT_EQ(Samples(s2), (std::vector<float>{0, 0}));
  A::AddierenMitQuadrat(&s2, &q2, &fine, 1.0f);
  EXPECT_EQ(Samples(s2), (std::vector<float>{3, 3}));
  EXPECT_EQ(Samples(q2), (std::vector<float>{9, 9}));
}

TEST(SigCurveAssistent, VerbindenKeepsTheStep) {
  CSigCurve a = CurveOf({1, 2}, 10.0f, 12.0f);
  const CSigCurve b = CurveOf({3, 4, 5});
  A::Verbinden(&a, &b);
  EXPECT_EQ(Samples(a), (std::vector<float>{1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(a.XMin(), 10.0f);
  EXPECT_FLOAT_EQ(a.XMax(), 15.0f);

  CSigCurveExt e = ValidPart(CurveOf<CSigCurveExt>({1, 2, 3}, 0.0f, 3.0f), 1, 2);
  A::Verbinden(&e, &b);
  EXPECT_EQ(e.DLen(), 6u);
  EXPECT_EQ(e.IMin(), 1);
  EXPECT_EQ(e.IMax(), 5);

  CSigRaw raw(2);
  raw.Data()[0] = 7;
  raw.Data()[1] = 8;
  A::Verbinden(&raw, &raw);  // with itself
  ASSERT_EQ(raw.DLen(), 4u);
  EXPECT_EQ(raw.Data()[3], 8u);
}

TEST(SigCurveAssistent, SchiebenSetzenAndLinienstueck) {
  CSigCurve c = CurveOf({1, 5, 3, 7});
  A::SchiebenAuf(&c, size_t{3}, size_t{1}, 4.0f, 0);  // raises, indices in either order
  EXPECT_EQ(Samples(c), (std::vector<float>{1, 5, 4, 7}));
  A::SchiebenAuf(&c, size_t{0}, size_t{9}, 4.0f, 2);  // lowers, the end cut to n - 1
  EXPECT_EQ(Samples(c), (std::vector<float>{1, 4, 4, 4}));
  A::SchiebenAuf(&c, size_t{0}, size_t{0}, 3.0f, 1);
  EXPECT_EQ(c[0], 2.0f);
  A::SetzenAuf(&c, size_t{2}, size_t{7}, 0.0f);
  EXPECT_EQ(Samples(c), (std::vector<float>{2, 4, 0, 0}));
  A::SetzenAuf(&c, 1.0f, 0.0f, 9.0f);  // reversed x: all
  EXPECT_EQ(Samples(c), (std::vector<float>{9, 9, 9, 9}));

  CSigCurve line(10);
  A::Linienstueck(&line, size_t{0}, size_t{9}, 0.0f, 10.0f, 1.0f);
  EXPECT_EQ(Samples(line), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  A::Linienstueck(&line, size_t{9}, size_t{0}, 10.0f, 0.0f, 1.0f);  // swapped
  EXPECT_EQ(line[9], 9.0f);
  A::Linienstueck(&line, size_t{0}, size_t{1}, 10.0f, 10.0f, 0.5f);  // blended
  EXPECT_EQ(line[0], 5.0f);
  EXPECT_EQ(line[1], 5.5f);
  // An extended curve: the line starts with its start value at IMin.
  CSigCurveExt part = ValidPart(CurveOf<CSigCurveExt>({0, 0, 0, 0, 0}), 2, 3);
  A::Linienstueck(&part, size_t{0}, size_t{4}, 0.0f, 5.0f, 1.0f);
  EXPECT_EQ(Samples(part), (std::vector<float>{0, 0, 0, 1, 0}));
}

TEST(SigCurveAssistent, VerschiebenAndRollen) {
  A assistant;
  CSigCurve c = CurveOf({1, 2, 3, 4, 5});
  EXPECT_TRUE(assistant.Verschieben(&c, 2, 1));
  EXPECT_EQ(Samples(c), (std::vector<float>{0, 0, 1, 2, 3}));
  c = CurveOf({1, 2, 3, 4, 5});
  EXPECT_TRUE(assistant.Verschieben(&c, 2, 0));
  EXPECT_EQ(Samples(c), (std::vector<float>{3, 4, 5, 0, 0}));
  EXPECT_FALSE(assistant.Verschieben(&c, 0, 0));
  EXPECT_EQ(Samples(c), (std::vector<float>{3, 4, 5, 0, 0}));
  // By n or more: zeros, an empty valid part, and false.
  CSigCurveExt e = CurveOf<CSigCurveExt>({1, 2, 3});
  EXPECT_FALSE(assistant.Verschieben(&e, 3, 1));
  EXPECT_EQ(Samples(e), (std::vector<float>{0, 0, 0}));
  EXPECT_FALSE(e.IsValid());

  for (int k = 1; k < 5; ++k)
    for (int direction : {0, 1}) {
      CSigCurve r = CurveOf({1, 2, 3, 4, 5});
      assistant.Rollen(&r, k, direction);
      EXPECT_NE(Samples(r), (std::vector<float>{1, 2, 3, 4, 5}));
      assistant.Rollen(&r, k, 1 - direction);
      EXPECT_EQ(Samples(r), (std::vector<float>{1, 2, 3, 4, 5})) << k << " " << direction;
    }
  CSigCurve r = CurveOf({1, 2, 3});
  assistant.Rollen(&r, 1, 1);
  EXPECT_EQ(Samples(r), (std::vector<float>{3, 1, 2}));
}

TEST(SigCurveAssistent, ACopyHasAWorkBufferOfItsOwn) {
  auto* original = new A(16);
  A copy(*original);
  A assigned;
  assigned = *original;
  delete original;  // the copies must not share what this frees
  CSigCurve c = CurveOf({1, 2, 3, 4});
  copy.Rollen(&c, 1, 1);
  assigned.Rollen(&c, 1, 0);
  EXPECT_EQ(Samples(c), (std::vector<float>{1, 2, 3, 4}));
}

}  // namespace sigcurveassistenttest
}  // namespace undravatest
