// The time-stamped pair curve: times to x and back on its axis, the axis
// widened by values outside it, rescaled, and left at a zero span, the
// tolerance in seconds, and the forms that take the framework's times.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace undravatest {
namespace sigpairstmtest {

TEST(SigPairsTm, IsCreatableByItsClassName) {
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CSigPairsTm"));
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CSigPairs)));
  const auto* pairs = static_cast<CSigPairsTm*>(object.get());
  EXPECT_EQ(pairs->SigId(), skPairs);
  EXPECT_EQ(pairs->StartZeit(), 0);
  EXPECT_EQ(pairs->EndZeit(), 0);
}

TEST(SigPairsTm, TimeMapsToXAndBack) {
  CSigPairsTm tm;
  tm.Neustart(1000, 1100, 1);
  EXPECT_EQ(tm.NeuesPaar(CSigPairsTm::Zeit{1050}, 7.0f), 0);
  EXPECT_FLOAT_EQ(tm.Punkt(0), 0.5f);
  EXPECT_EQ(tm.Zeitpunkt(0), 1050);
  EXPECT_FLOAT_EQ(tm.Time2Float(CSigPairsTm::Zeit{1075}), 0.75f);
  EXPECT_EQ(tm.Float2Time(0.25f), 1025);
  EXPECT_FLOAT_EQ(tm.WertBei(CSigPairsTm::Zeit{1050}), 7.0f);
  EXPECT_FLOAT_EQ(tm.PunktgleichheitToleranz(), 0.005f);  // half a second of the span
  // Times are whole seconds after the start, truncated toward zero.
  EXPECT_EQ(tm.Float2Time(0.509f), 1050);
  EXPECT_EQ(tm.Float2Time(-0.509f), 950);
}

TEST(SigPairsTm, ValueBeforeTheStartWidensTheAxis) {
  CSigPairsTm tm;
  tm.Neustart(1000, 1100, 1);
  tm.NeuesPaar(CSigPairsTm::Zeit{1050}, 1.0f);
  EXPECT_EQ(tm.NeuesPaar(CSigPairsTm::Zeit{900}, 2.0f), 0);
  EXPECT_EQ(tm.StartZeit(), 900);
  EXPECT_EQ(tm.EndZeit(), 1100);
  ASSERT_EQ(tm.NPaare(), 2u);
  EXPECT_FLOAT_EQ(tm.Punkt(0), 0.0f);
  EXPECT_FLOAT_EQ(tm.Punkt(1), 0.75f);
  EXPECT_EQ(tm.Zeitpunkt(1), 1050);
  EXPECT_FLOAT_EQ(tm.PunktgleichheitToleranz(), 0.0025f);

  // And a value after the end widens it the other way.
  EXPECT_EQ(tm.NeuesPaar(CSigPairsTm::Zeit{1300}, 3.0f), 2);
  EXPECT_EQ(tm.EndZeit(), 1300);
  EXPECT_EQ(tm.Zeitpunkt(0), 900);
  EXPECT_EQ(tm.Zeitpunkt(1), 1050);
  EXPECT_EQ(tm.Zeitpunkt(2), 1300);
  EXPECT_EQ(tm.ErsteZeit(), 900);
  EXPECT_EQ(tm.LetzteZeit(), 1300);
}

TEST(SigPairsTm, ScaleAndToleranceInSeconds) {
  CSigPairsTm tm;
  tm.Neustart(1000, 1100, 100);
  EXPECT_FLOAT_EQ(tm.Time2Float(CSigPairsTm::Zeit{1050}), 50.0f);
  tm.NeuesPaar(CSigPairsTm::Zeit{1041}, 1.0f);  // 9 x units below 1050
  EXPECT_TRUE(tm.HatWertBei(CSigPairsTm::Zeit{1050}, CSigPairsTm::Zeit{10}));
  EXPECT_FALSE(tm.HatWertBei(CSigPairsTm::Zeit{1052}, CSigPairsTm::Zeit{10}));  // 11 units
  EXPECT_FALSE(tm.HatWertBei(CSigPairsTm::Zeit{1050}, CSigPairsTm::Zeit{5}));
  EXPECT_TRUE(tm.HatWertBei(ATL::CTime(1050), ATL::CTimeSpan(10)));

  // A new scale keeps every pair at its time; 0 or less changes nothing.
  tm.SkalierungAendern(200);
  EXPECT_FLOAT_EQ(tm.Punkt(0), 82.0f);
  EXPECT_EQ(tm.Zeitpunkt(0), 1041);
  tm.SkalierungAendern(0);
  tm.SkalierungAendern(-3);
  EXPECT_FLOAT_EQ(tm.Punkt(0), 82.0f);
  EXPECT_FLOAT_EQ(tm.Time2Float(CSigPairsTm::Zeit{1100}), 200.0f);

  // A scale of 0 or less at the start is 1.
  tm.Neustart(1000, 1100, 0);
  EXPECT_FLOAT_EQ(tm.Time2Float(CSigPairsTm::Zeit{1100}), 1.0f);
}

TEST(SigPairsTm, EqualStartAndEnd) {
  CSigPairsTm tm;
  tm.Neustart(5000, 5000, 1);
  EXPECT_EQ(tm.PunktgleichheitToleranz(), std::numeric_limits<float>::infinity());
  tm.NeuesPaar(CSigPairsTm::Zeit{5000}, 1.0f);
  tm.NeuesPaar(CSigPairsTm::Zeit{5000}, 2.0f);
  ASSERT_EQ(tm.NPaare(), 2u);
  EXPECT_EQ(tm.Punkt(0), 0.0f);
  EXPECT_EQ(tm.Punkt(1), 0.0f);
  EXPECT_EQ(tm.Time2Float(CSigPairsTm::Zeit{7000}), 0.0f);
  EXPECT_EQ(tm.Zeitpunkt(1), 5000);
  EXPECT_TRUE(tm.ZeitImBereich(CSigPairsTm::Zeit{123}));  // x 0 lies at the pairs
  EXPECT_FALSE(tm.HatWertBei(CSigPairsTm::Zeit{5000}, CSigPairsTm::Zeit{10}));  // tolerance 0 in x

  // Changing to a zero span puts every pair at x 0.
  CSigPairsTm other;
  other.Neustart(0, 100, 1);
  other.NeuesPaar(CSigPairsTm::Zeit{20}, 1.0f);
  other.NeuesPaar(CSigPairsTm::Zeit{80}, 1.0f);
  other.ZeitraumAendern(50, 50);
  EXPECT_EQ(other.Punkt(0), 0.0f);
  EXPECT_EQ(other.Punkt(1), 0.0f);
  EXPECT_EQ(other.PunktgleichheitToleranz(), std::numeric_limits<float>::infinity());
}

TEST(SigPairsTm, FirstAndLastTimesAndRange) {
  CSigPairsTm tm;
  // A span of 1024 seconds puts the times below at exact binary fractions.
  tm.Neustart(ATL::CTime(2000), ATL::CTime(3024), 1);
  EXPECT_EQ(tm.ErsteZeit(), 2000);  // no pairs: the axis ends
  EXPECT_EQ(tm.LetzteZeit(), 3024);
  EXPECT_FALSE(tm.ZeitImBereich(CSigPairsTm::Zeit{2500}));
  tm.NeuesPaar(ATL::CTime(2256), 1.0f);
  tm.NeuesPaar(ATL::CTime(2768), 3.0f);
  EXPECT_EQ(tm.ErsteZeit(), 2256);
  EXPECT_EQ(tm.LetzteZeit(), 2768);
  EXPECT_TRUE(tm.ZeitImBereich(ATL::CTime(2256)));
  EXPECT_TRUE(tm.ZeitImBereich(CSigPairsTm::Zeit{2500}));
  EXPECT_FALSE(tm.ZeitImBereich(CSigPairsTm::Zeit{2800}));
  EXPECT_EQ(tm.IndexZu(ATL::CTime(2600), 2), 1);
  EXPECT_FLOAT_EQ(tm.WertBei(ATL::CTime(2512)), 2.0f);

  // A new range keeps the pairs' times.
  tm.ZeitraumAendern(ATL::CTime(2256), ATL::CTime(2768));
  EXPECT_FLOAT_EQ(tm.Punkt(0), 0.0f);
  EXPECT_FLOAT_EQ(tm.Punkt(1), 1.0f);
  EXPECT_EQ(tm.Zeitpunkt(1), 2768);
}

TEST(SigPairsTm, StaticConversions) {
  EXPECT_EQ(CSigPairsTm::Float2Time(0.5f, CSigPairsTm::Zeit{100}, CSigPairsTm::Zeit{200}), 150);
  EXPECT_EQ(CSigPairsTm::Float2Time(0.5f, ATL::CTime(100), ATL::CTime(200)), 150);
  EXPECT_FLOAT_EQ(CSigPairsTm::Time2Float(CSigPairsTm::Zeit{150}, CSigPairsTm::Zeit{100}, CSigPairsTm::Zeit{200}),
                  0.5f);
  EXPECT_EQ(CSigPairsTm::Time2Float(CSigPairsTm::Zeit{150}, CSigPairsTm::Zeit{100}, CSigPairsTm::Zeit{100}), 0.0f);
  // Seconds beyond 32 bits stay at its ends instead of wrapping.
  EXPECT_EQ(CSigPairsTm::Float2Time(1e10f, CSigPairsTm::Zeit{0}, CSigPairsTm::Zeit{1}), 2147483647);
  EXPECT_EQ(CSigPairsTm::Float2Time(std::nanf(""), CSigPairsTm::Zeit{7}, CSigPairsTm::Zeit{9}), 7);
}

TEST(SigPairsTm, CopiesAndAssignments) {
  CSigPairsTm tm;
  tm.Neustart(1000, 1100, 10);
  tm.NeuesPaar(CSigPairsTm::Zeit{1050}, 4.0f);
  tm.SetName(L"T");

  const CSigPairsTm copy(tm);
  EXPECT_EQ(copy.StartZeit(), 1000);
  EXPECT_EQ(copy.EndZeit(), 1100);
  EXPECT_EQ(copy.Zeitpunkt(0), 1050);
  EXPECT_FLOAT_EQ(copy.Time2Float(CSigPairsTm::Zeit{1100}), 10.0f);
  EXPECT_STREQ(copy.Name(), L"T");

  CSigPairsTm assigned;
  assigned = tm;
  EXPECT_EQ(assigned.Zeitpunkt(0), 1050);

  // From plain pairs the axis is at its defaults.
  const CSigPairs& plain = tm;
  CSigPairsTm fromPairs(plain);
  EXPECT_EQ(fromPairs.NPaare(), 1u);
  EXPECT_EQ(fromPairs.StartZeit(), 0);
  assigned = plain;
  EXPECT_EQ(assigned.EndZeit(), 0);
  EXPECT_FLOAT_EQ(assigned.Punkt(0), 5.0f);
  EXPECT_EQ(assigned.Time2Float(CSigPairsTm::Zeit{1050}), 0.0f);  // zero span
}

}  // namespace sigpairstmtest
}  // namespace undravatest
