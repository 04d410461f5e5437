// The spectral value extraction's numbers: band values over the multiples
// of a position in an end spectrum, track values around a position, the
// limit of the multiple count and the packed instrument key.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <orvanel/wizards/SpektralWerte.h>
#include <undrava/SigCurve.h>
#include <undrava/SigPairs.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace SpektralWerte;

// n samples y[i] = i / 10 over 0 ... n, one sample per x unit. (The
// curves copy shallowly: they are filled in place.)
void Rampe(CSigCurve& curve, size_t n) {
  curve.Resize(n);
  curve.SetXMinMax(0.0f, static_cast<float>(n));
  for (size_t i = 0; i < n; ++i)
    curve.SetAt(i, static_cast<float>(i) / 10.0f);
}

void Paare(CSigPairs& pairs, const std::vector<std::pair<float, float>>& points) {
  for (const auto& [x, y] : points)
    pairs.NeuesPaar(x, y);
}

const std::vector<std::pair<float, float>> kTrack = {{49.5f, 1.0f}, {50.5f, 2.0f}, {51.5f, 4.0f}, {52.5f, 8.0f}};

struct Fall {
  int calculation;
  int multiples;
  float expected;
};

TEST(SpektralWerte, EndSpectrumBandsOverOneAndTwoMultiples) {
  CSigCurve curve;
  Rampe(curve, 200);
  const Fall cases[] = {
      {kMaximum, 1, 5.2f},   {kMinimum, 1, 5.0f},  {kMittelwert, 1, 5.1f},  {kLinSumme, 1, 10.2f},
      {kLogSumme, 1, 9.87198f}, {kMaximum, 2, 10.3f}, {kMinimum, 2, 5.0f},    {kMittelwert, 2, 7.65f},
      {kLinSumme, 2, 30.6f}, {kLogSumme, 2, 16.1415f},
  };
  for (const Fall& c : cases) {
    float value = -1.0f;
    ASSERT_TRUE(EndspektrumWert(curve, 51.0f, 1.0f, c.multiples, c.calculation, value))
        << c.calculation << "/" << c.multiples;
    EXPECT_NEAR(value, c.expected, 1e-4f) << "calculation " << c.calculation << ", multiples " << c.multiples;
  }
}

// The second band lies beyond the spectrum: only the first counts, also
// for the energetic sum of the bands.
TEST(SpektralWerte, AMultipleBeyondTheSpectrumEndsTheBands) {
  CSigCurve curve;
  Rampe(curve, 100);
  const Fall cases[] = {{kMaximum, 2, 5.2f}, {kMittelwert, 2, 5.1f}, {kLinSumme, 2, 10.2f}, {kLogSumme, 2, 9.87198f}};
  for (const Fall& c : cases) {
    float value = -1.0f;
    ASSERT_TRUE(EndspektrumWert(curve, 51.0f, 1.0f, c.multiples, c.calculation, value));
    EXPECT_NEAR(value, c.expected, 1e-4f) << c.calculation;
  }
}

TEST(SpektralWerte, APositionOutsideTheSpectrumIsSkipped) {
  CSigCurve curve;
  Rampe(curve, 200);
  float value = 42.0f;
  EXPECT_FALSE(EndspektrumWert(curve, 250.0f, 1.0f, 1, kMaximum, value));
  EXPECT_EQ(value, 42.0f);
  EXPECT_FALSE(EndspektrumWert(CSigCurve(), 5.0f, 1.0f, 1, kMaximum, value));
}

TEST(SpektralWerte, TheMultipleCountIsLimitedComparedUnsigned) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {100, 100}, {101, 100}, {250, 100}, {-5, 100}, {-1, 100}};
  for (const auto& [given, limited] : cases)
    EXPECT_EQ(MehrfachBegrenzen(given), limited) << given;
}

TEST(SpektralWerte, TrackValuesOverThePairsAroundThePosition) {
  CSigPairs pairs;
  Paare(pairs, kTrack);
  const std::pair<int, float> cases[] = {
      {kMaximum, 4.0f}, {kMinimum, 2.0f}, {kMittelwert, 3.0f}, {kLinSumme, 3.0f}, {kLogSumme, 6.0f}};
  for (const auto& [calculation, expected] : cases) {
    float value = -1.0f;
    ASSERT_TRUE(TrackWert(pairs, 51.0f, 1.0f, calculation, value)) << calculation;
    EXPECT_FLOAT_EQ(value, expected) << calculation;
  }
}

TEST(SpektralWerte, TrackWithoutPairsInTheSpanOrOutsideItsRangeIsSkipped) {
  CSigPairs pairs;
  Paare(pairs, kTrack);
  float value = 42.0f;
  // Width 0 and no pair exactly at 51: the first pair at or above lies
  // behind the last one at or below.
  EXPECT_FALSE(TrackWert(pairs, 51.0f, 0.0f, kMaximum, value));
  EXPECT_FALSE(TrackWert(pairs, 60.0f, 1.0f, kMaximum, value));
  EXPECT_FALSE(TrackWert(pairs, 40.0f, 20.0f, kMaximum, value));
  EXPECT_FALSE(TrackWert(CSigPairs(), 51.0f, 1.0f, kMaximum, value));
  EXPECT_EQ(value, 42.0f);
  // A single pair in the span: the linear sum has no interval.
  ASSERT_TRUE(TrackWert(pairs, 51.5f, 0.0f, kLinSumme, value));
  EXPECT_EQ(value, 0.0f);
}

TEST(SpektralWerte, TheInstrumentKeyKeepsItsHalvesApart) {
  struct Schluessel {
    int instrument, parameter;
    std::uint32_t key;
    bool unknown;
  };
  const Schluessel cases[] = {{5, 8, 0x00050008u, false},
                              {5, -1, 0x0005FFFFu, false},
                              {-1, 8, 0xFFFF0008u, true},
                              {-1, -1, 0xFFFFFFFFu, true},
                              {3500, 0, 0x0DAC0000u, false}};
  for (const Schluessel& c : cases) {
    const std::int32_t key = InstrumentSchluessel(c.instrument, c.parameter);
    EXPECT_EQ(static_cast<std::uint32_t>(key), c.key) << c.instrument << "/" << c.parameter;
    EXPECT_EQ(InstrumentUnbekannt(key), c.unknown);
    EXPECT_EQ(InstrumentTeil(key), c.instrument);
    EXPECT_EQ(ParameterTeil(key), c.parameter);
  }
}

}  // namespace
