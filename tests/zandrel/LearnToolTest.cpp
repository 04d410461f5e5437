// The curve-learning tool: running means of curves and of their squares,
// the deviation and limit curves, the widening of the limit and how far a
// curve lies above the learned mean or limit.
#include <gtest/gtest.h>

#include <framework/FrameworkCore.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "CurveTestCurves.h"
#include "zandrel/curves/KurvenLernWerkzeug.h"

namespace learntooltest {

using curvetest::Constant;
using curvetest::Curve;

static_assert(!std::is_copy_constructible_v<CKurvenLernWerkzeug>, "the tool owns its curves");
static_assert(!std::is_copy_assignable_v<CKurvenLernWerkzeug>, "the tool owns its curves");

void ExpectAll(const CSigCurveExt* curve, float value, const char* what) {
  ASSERT_NE(curve, nullptr) << what;
  for (size_t i = 0; i < curve->DLen(); ++i)
    EXPECT_NEAR((*curve)[i], value, 1e-4f) << what << " at " << i;
}

TEST(KurvenLernWerkzeug, AfterARestartTheFirstCurveIsTheMeanAndTheSecondAverages) {
  auto vorlage = Constant(10, 100.0f);
  CKurvenLernWerkzeug tool;
  tool.Vorlage(vorlage.get());
  tool.Neustart(0);
  EXPECT_EQ(tool.Zeitskala(), 10000);
  EXPECT_EQ(tool.Zeit(), 0);
  ExpectAll(tool.Mittelwert(), 0.0f, "mean after the restart");

  auto x = Constant(10, 3.0f);
  tool.NeueMessung(x.get());
  EXPECT_EQ(tool.NrGelernt(), 1);
  EXPECT_EQ(tool.NeueDaten(), 1);
  ExpectAll(tool.Mittelwert(), 3.0f, "mean");
  ExpectAll(tool.QuadratMW(), 9.0f, "square mean");

  auto y = Constant(10, 5.0f);
  tool.NeueMessung(y.get());
  EXPECT_EQ(tool.HatGelernt(), 2);
  ExpectAll(tool.Mittelwert(), 4.0f, "mean of two");
  ExpectAll(tool.QuadratMW(), 17.0f, "square mean of two");

  ASSERT_EQ(tool.StandardAbwBilden(), 1);
  ExpectAll(tool.StandardAbw(), 1.0f, "deviation");
}

TEST(KurvenLernWerkzeug, WithoutARestartTheFirstCurveAveragesWithTheTemplate) {
  auto vorlage = Constant(10, 10.0f);
  CKurvenLernWerkzeug tool;
  tool.Vorlage(vorlage.get());
  auto x = Constant(10, 2.0f);
  tool.NeueMessung(x.get());
  ExpectAll(tool.Mittelwert(), 6.0f, "(template + x) / 2");
  // The square mean starts as a copy of the template too, not as its square.
  ExpectAll(tool.QuadratMW(), (10.0f + 4.0f) / 2, "square mean");
}

TEST(KurvenLernWerkzeug, AFixedFactorReplacesTheGeneratorUntilItIsNegative) {
  auto vorlage = Constant(8, 0.0f);
  CKurvenLernWerkzeug tool;
  tool.Vorlage(vorlage.get());
  tool.Neustart(0);
  auto ten = Constant(8, 10.0f);
  auto twenty = Constant(8, 20.0f);
  tool.NeueMessung(ten.get());

  tool.ExternerLernFaktor(0.9f);
  tool.NeueMessung(twenty.get());
  ExpectAll(tool.Mittelwert(), 0.9f * 10.0f + 0.1f * 20.0f, "fixed factor");

  tool.ExternerLernFaktor(-1.0f);
  tool.NeueMessung(twenty.get());  // the generator's third step: weight 2/3
  ExpectAll(tool.Mittelwert(), (2.0f / 3) * 11.0f + (1.0f / 3) * 20.0f, "generator again");

  tool.ExternerLernFaktor(0.5f);
  tool.ExternerLernFaktor(std::numeric_limits<float>::quiet_NaN());
  tool.NeueMessung(twenty.get());  // fourth step: 3/4
  const float before = (2.0f / 3) * 11.0f + (1.0f / 3) * 20.0f;
  ExpectAll(tool.Mittelwert(), 0.75f * before + 0.25f * 20.0f, "NaN switches back too");
}

TEST(KurvenLernWerkzeug, AMeasurementBeforeTheTemplateChangesNothing) {
  CKurvenLernWerkzeug tool;
  auto x = Constant(4, 1.0f);
  tool.NeueMessung(x.get());
  EXPECT_EQ(tool.NrGelernt(), 0);
  EXPECT_EQ(tool.NeueDaten(), 0);
  EXPECT_EQ(tool.Mittelwert(), nullptr);
  EXPECT_EQ(tool.StandardAbwBilden(), 0);
  EXPECT_EQ(tool.GrenzeBilden(), 0);
  tool.ExterneLernzahl(5);
  EXPECT_EQ(tool.NrGelernt(), 0) << "no mean curve, no count";
}

TEST(KurvenLernWerkzeug, CurvesAreNamedAfterTheTemplate) {
  auto vorlage = Constant(4, 1.0f);
  vorlage->SetName(L"Order2");
  CKurvenLernWerkzeug tool;
  EXPECT_EQ(tool.Name(), CString(L"Limes"));
  tool.Vorlage(vorlage.get());
  EXPECT_STREQ(tool.Mittelwert()->Name(), L"Order2-avg");
  EXPECT_STREQ(tool.QuadratMW()->Name(), L"Order2-sqa");
  EXPECT_STREQ(tool.StandardAbw()->Name(), L"Order2-stdv");
  EXPECT_STREQ(tool.Grenzkurve()->Name(), L"Order2-lim");
  tool.NeueMessung(vorlage.get());
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  EXPECT_STREQ(tool.Grenzkurve()->Name(), L"Order2-lim");
  EXPECT_EQ(tool.Name(), CString(L"Order2"));

  // Without a template: n samples over the range, the name given.
  CKurvenLernWerkzeug bare;
  bare.Vorlage(16, 0.0f, 8.0f, L"Level");
  EXPECT_EQ(bare.Mittelwert()->DLen(), 16u);
  EXPECT_FLOAT_EQ(bare.Grenzkurve()->XMax(), 8.0f);
  EXPECT_EQ(bare.Mittelwert()->IMax(), 15);
  EXPECT_STREQ(bare.StandardAbw()->Name(), L"Level-stdv");
  bare.Vorlage(32, 0.0f, 4.0f, nullptr);
  EXPECT_EQ(bare.QuadratMW()->DLen(), 16u) << "an existing curve keeps its sample count";
  EXPECT_STREQ(bare.QuadratMW()->Name(), L"Level-sqa");
}

TEST(KurvenLernWerkzeug, LimitsFollowOffsetPlusMeanPlusFactorTimesDeviation) {
  auto vorlage = Constant(10, 0.0f);
  CKurvenLernWerkzeug tool;
  tool.Vorlage(vorlage.get());
  tool.Neustart(0);
  auto one = Constant(10, 1.0f);
  tool.NeueMessung(one.get());
  tool.Bildungsregel(2.0f, 3.0f, 0.0f);
  EXPECT_EQ(tool.GrenzParameterText(), CString(L" 2.00 + M +  3.00 * S"));
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  ExpectAll(tool.Grenzkurve(), 3.0f, "one curve: mean + offset, no deviation");
  ASSERT_EQ(tool.StandardAbwBilden(), 1);
  ExpectAll(tool.StandardAbw(), 0.0f, "one curve: no deviation");

  auto three = Constant(10, 3.0f);
  tool.NeueMessung(three.get());  // mean 2, deviation 1
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  ExpectAll(tool.Grenzkurve(), 2.0f + 2.0f + 3.0f * 1.0f, "two curves");
  tool.Bildungsregel(-1.0f, 0.0f, 0.0f);
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  ExpectAll(tool.Grenzkurve(), 1.0f, "factor 0: mean + offset");

  tool.Neustart(-3);
  EXPECT_EQ(tool.Zeitskala(), 10000);
  EXPECT_EQ(tool.NrGelernt(), 0);
  ExpectAll(tool.Grenzkurve(), 0.0f, "cleared by the restart");
  EXPECT_EQ(tool.GrenzeBilden(), 0);
  tool.Zeitskala(-5);
  EXPECT_EQ(tool.Zeitskala(), 10000);
  tool.Zeitskala(0);
  EXPECT_EQ(tool.Zeitskala(), 0);
  tool.ExterneLernzahl(4);
  EXPECT_EQ(tool.NrGelernt(), 4);
}

TEST(KurvenLernWerkzeug, TheWideningTakesTheMaximumOverThirtyOneBeforeAndThirtyAfter) {
  // x 0 .. 200, one sample per x unit: a width of 40 maps to index 40.
  auto vorlage = Curve(200, 0.0f, 200.0f, [](size_t) { return 0.0f; });
  auto spikes = Curve(200, 0.0f, 200.0f, [](size_t i) { return i == 100 || i == 170 ? 5.0f : 1.0f; });
  CKurvenLernWerkzeug tool;
  tool.Vorlage(vorlage.get());
  tool.Neustart(0);
  tool.NeueMessung(spikes.get());
  tool.Bildungsregel(0.0f, 1.0f, 40.0f);
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  const CSigCurveExt& limit = *tool.Grenzkurve();
  for (size_t i = 0; i < 200; ++i) {
    // Spike 100 reaches i = 70 .. 131, spike 170 i = 140 .. 198; the last
    // valid sample keeps its own value.
    const bool covered = (i >= 70 && i <= 131) || (i >= 140 && i <= 198);
    EXPECT_FLOAT_EQ(limit[i], covered ? 5.0f : 1.0f) << i;
  }

  // A width below half a step maps to index 0: no widening.
  tool.Bildungsregel(0.0f, 1.0f, 0.4f);
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  EXPECT_FLOAT_EQ(tool.Grenzkurve()->operator[](99), 1.0f);
  EXPECT_FLOAT_EQ(tool.Grenzkurve()->operator[](100), 5.0f);

  // A width of 3 samples: 3 before, 2 after.
  tool.Bildungsregel(0.0f, 1.0f, 3.0f);
  ASSERT_EQ(tool.GrenzeBilden(), 1);
  for (size_t i = 95; i <= 105; ++i)
    EXPECT_FLOAT_EQ(tool.Grenzkurve()->operator[](i), i >= 98 && i <= 103 ? 5.0f : 1.0f) << i;
}

TEST(KurvenLernWerkzeug, DeviationsAboveTheMeanOrTheLimit) {
  auto vorlage = Constant(10, 0.0f);
  CKurvenLernWerkzeug tool;
  tool.Vorlage(vorlage.get());
  auto probe = Constant(10, 9.0f);
  float where[3] = {-1.0f, -1.0f, -1.0f};
  EXPECT_FLOAT_EQ(tool.MaxAbweichung(probe.get(), where, 0), 0.0f) << "nothing learned";
  EXPECT_FLOAT_EQ(tool.RmsAbweichung(probe.get(), 0), 0.0f) << "nothing learned";
  EXPECT_FLOAT_EQ(where[0], -1.0f);

  tool.Neustart(0);
  auto five = Constant(10, 5.0f);
  tool.NeueMessung(five.get());
  tool.Bildungsregel(1.0f, 1.0f, 0.0f);
  tool.GrenzeBilden();  // limit 6

  // Entirely below: no RMS, a negative maximum at the first index.
  auto below = Constant(10, 3.0f);
  EXPECT_FLOAT_EQ(tool.RmsAbweichung(below.get(), 0), 0.0f);
  EXPECT_FLOAT_EQ(tool.MaxAbweichung(below.get(), where, 0), -2.0f);
  EXPECT_FLOAT_EQ(where[0], 0.0f);
  EXPECT_FLOAT_EQ(where[1], 3.0f);
  EXPECT_FLOAT_EQ(where[2], 5.0f);

  // Two bumps: only they count, over the whole index range.
  auto bumps = Curve(10, 0.0f, 10.0f, [](size_t i) { return i == 3 ? 8.0f : (i == 6 ? 7.0f : 5.0f); });
  EXPECT_FLOAT_EQ(tool.MaxAbweichung(bumps.get(), where, 0), 3.0f);
  EXPECT_FLOAT_EQ(where[0], 3.0f);
  EXPECT_FLOAT_EQ(where[1], 8.0f);
  EXPECT_NEAR(tool.RmsAbweichung(bumps.get(), 0), std::sqrt((9.0f + 4.0f) / 10.0f), 1e-5f);
  EXPECT_FLOAT_EQ(tool.MaxAbweichung(bumps.get(), nullptr, 1), 2.0f) << "against the limit";
  EXPECT_NEAR(tool.RmsAbweichung(bumps.get(), 1), std::sqrt((4.0f + 1.0f) / 10.0f), 1e-5f);
  EXPECT_NEAR(tool.RmsAbweichung(bumps.get(), 2), std::sqrt(13.0f / 10.0f), 1e-5f)
      << "RMS takes the limit only for exactly 1";

  // Another step: by position.
  auto fine = Curve(20, 0.0f, 10.0f, [](size_t) { return 6.0f; });
  EXPECT_FLOAT_EQ(tool.MaxAbweichung(fine.get(), nullptr, 0), 1.0f);
  EXPECT_NEAR(tool.RmsAbweichung(fine.get(), 0), 1.0f, 1e-5f);

  // No common x range.
  auto apart = Curve(10, 20.0f, 30.0f, [](size_t) { return 9.0f; });
  EXPECT_FLOAT_EQ(tool.MaxAbweichung(apart.get(), nullptr, 0), 0.0f);
}

}  // namespace learntooltest
