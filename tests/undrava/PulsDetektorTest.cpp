// The analog pulse detector on signals built sample by sample: periods of a
// square wave, short pulses merged, the divider, the dead time, the noise
// filter's sequence, blocks without pulses, and the settings text and the
// automatic thresholds.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <vector>

#include "UndravaTestSupport.h"

namespace undravatest {
namespace pulsdetektortest {

// A signal of 0 with a pulse of width samples at 1 from each rising edge.
std::vector<float> PulsesAt(const std::vector<size_t>& edges, size_t length, size_t width = 10) {
  std::vector<float> signal(length, 0.0f);
  for (size_t edge : edges)
    for (size_t i = edge; i < std::min(edge + width, length); ++i)
      signal[i] = 1.0f;
  return signal;
}

std::vector<float> SquareWave(size_t period, size_t length) {
  std::vector<float> signal(length);
  for (size_t i = 0; i < length; ++i)
    signal[i] = (i % period) < period / 2 ? 0.0f : 1.0f;
  return signal;
}

// The real entries (without the block's filler) of a searched block.
std::vector<PulsEntry> Real(const CDzPulsListe& list) {
  return std::vector<PulsEntry>(list.entries().begin(), list.entries().begin() + list.NrRealPulses());
}

// Each entry covers the samples since the previous pulse: the first entry of
// a block takes the samples after the block start, the filler of the block
// before holds the rest.
TEST(PulsDetektor, ASquareWaveGivesItsPeriodBlockAfterBlock) {
  for (const bool both : {false, true}) {
    CDzPulsDetektor detector;
    detector.BeideFlankenSuchen(both);
    const std::vector<float> signal = SquareWave(100, 3000);
    const float period = both ? 50.0f : 100.0f;
    CDzPulsListe list;
    std::uint64_t covered = 0;
    std::uint64_t filler = 0;
    for (int block = 0; block < 3; ++block) {
      detector.PulseSuchen(signal.data() + 1000 * block, 1000, list, 1);
      list.CalcAverPulsF(1000.0f);
      for (const PulsEntry& e : list.entries())
        covered += e.NrSamples();
      const std::vector<PulsEntry> pulses = Real(list);
      if (block > 0) {
        ASSERT_FALSE(pulses.empty());
        EXPECT_EQ(filler + pulses[0].NrSamples(), static_cast<std::uint64_t>(period)) << both;
        for (size_t i = 0; i < pulses.size(); ++i) {
          if (i > 0) {
            EXPECT_EQ(pulses[i].NrSamples(), static_cast<std::uint64_t>(period)) << both;
          }
          EXPECT_NEAR(pulses[i].Value(), period, 1e-3) << both;
        }
      }
      filler = list.entries().back().IsFiller() ? list.entries().back().NrSamples() : 0;
    }
    EXPECT_EQ(covered, 3000u);
  }
}

TEST(PulsDetektor, StridedSamplesAreSearchedLikePlainOnes) {
  const std::vector<float> plain = SquareWave(100, 1000);
  std::vector<float> interleaved(2000, 0.3f);
  for (size_t i = 0; i < plain.size(); ++i)
    interleaved[2 * i] = plain[i];
  CDzPulsDetektor a, b;
  CDzPulsListe la, lb;
  a.PulseSuchen(plain.data(), 1000, la, 1);
  b.PulseSuchen(interleaved.data(), 1000, lb, 2);
  ASSERT_EQ(la.size(), lb.size());
  for (size_t i = 0; i < la.size(); ++i)
    EXPECT_EQ(la.entry(i).Value(), lb.entry(i).Value());
}

TEST(PulsDetektor, APulseTooSoonIsMergedIntoTheNext) {
  CDzPulsDetektor detector;
  CDzPulsListe list;
  // 100 samples apart, then one 10 samples after (below the 20 of the minimum).
  const std::vector<float> signal = PulsesAt({100, 200, 210, 300, 400}, 500, 5);
  detector.PulseSuchen(signal.data(), signal.size(), list, 1);
  const std::vector<PulsEntry> pulses = Real(list);
  ASSERT_EQ(pulses.size(), 4u);
  EXPECT_EQ(pulses[1].NrSamples(), 100u);
  EXPECT_EQ(pulses[2].NrSamples(), 100u);  // from 200 over 210 to 300
  EXPECT_NEAR(pulses[2].Value(), 50.0f, 1e-3);
  EXPECT_NEAR(pulses[3].Value(), 100.0f, 1e-3);
}

TEST(PulsDetektor, TheDividerClosesAnEntryAtEveryNthEdge) {
  CDzPulsDetektor detector;
  detector.PulsTeilerSetzen(4);
  detector.QuellenPulseProUmdr(2u);
  CDzPulsListe list;
  const std::vector<float> signal = SquareWave(100, 2000);
  detector.PulseSuchen(signal.data(), 1000, list, 1);
  detector.PulseSuchen(signal.data() + 1000, 1000, list, 1);
  EXPECT_FLOAT_EQ(list.PulseProUmdrehung(), 0.5f);
  // Pulses close at the edges 1150, 1550 and 1950 of the second block.
  const std::vector<PulsEntry> pulses = Real(list);
  ASSERT_EQ(pulses.size(), 3u);
  EXPECT_EQ(pulses[0].NrSamples(), 151u);
  for (const PulsEntry& e : pulses)
    EXPECT_NEAR(e.Value(), 400.0f / 4 * 2, 1e-3);  // samples of one revolution
  EXPECT_EQ(pulses[1].NrSamples(), 400u);
  EXPECT_EQ(pulses[2].NrSamples(), 400u);
}

TEST(PulsDetektor, EdgesWithinTheDeadTimeAreIgnored) {
  // A bounce at 110..114 falls back and rises again at 115.
  std::vector<float> signal = PulsesAt({100, 200, 300}, 400, 60);
  for (size_t i = 110; i < 115; ++i)
    signal[i] = 0.0f;
  CDzPulsDetektor bouncing;
  bouncing.PulsMinLenSetzen(1);
  CDzPulsListe plain;
  bouncing.PulseSuchen(signal.data(), signal.size(), plain, 1);
  EXPECT_EQ(Real(plain).size(), 4u);

  CDzPulsDetektor detector;
  detector.PulsMinLenSetzen(1);
  detector.StoerpulsFilterAktivieren(false, 0.2f, 5, 30);
  CDzPulsListe list;
  detector.PulseSuchen(signal.data(), signal.size(), list, 1);
  const std::vector<PulsEntry> pulses = Real(list);
  ASSERT_EQ(pulses.size(), 3u);
  EXPECT_EQ(pulses[1].NrSamples(), 100u);
}

TEST(PulsDetektor, TheNoiseFilterHoldsAJumpForItsRunIn) {
  // 12 pulses 100 apart (run-in and steady), then pulses 150 apart.
  std::vector<size_t> edges;
  size_t at = 50;
  for (int i = 0; i < 12; ++i, at += 100)
    edges.push_back(at);
  at += 50;
  for (int i = 0; i < 12; ++i, at += 150)
    edges.push_back(at);
  const std::vector<float> signal = PulsesAt(edges, at + 10);
  CDzPulsDetektor detector;
  detector.StoerpulsFilterAktivieren(true, 0.2f, 5, 0);
  CDzPulsListe list;
  detector.PulseSuchen(signal.data(), signal.size(), list, 1);
  const std::vector<PulsEntry> pulses = Real(list);
  ASSERT_EQ(pulses.size(), 24u);
  for (size_t i = 1; i < 12; ++i)
    EXPECT_NEAR(pulses[i].Value(), 100.0f, 1e-3) << i;
  // The first five of the longer periods keep the accepted one, the sixth is taken.
  for (size_t i = 12; i < 17; ++i)
    EXPECT_NEAR(pulses[i].Value(), 100.0f, 1e-3) << i;
  EXPECT_NEAR(pulses[17].Value(), 150.0f, 1e-3);
  for (size_t i = 12; i < 24; ++i)
    EXPECT_EQ(pulses[i].NrSamples(), 150u) << i;
}

TEST(PulsDetektor, ABlockWithoutPulsesIsOneFiller) {
  CDzPulsDetektor detector;
  CDzPulsListe list;
  const std::vector<float> pulses = SquareWave(100, 1000);
  detector.PulseSuchen(pulses.data(), 1000, list, 1);
  list.CalcAverPulsF(1000.0f);
  const float last = list.LastPulsValue();
  const std::vector<float> flat(1000, 0.0f);
  detector.PulseSuchen(flat.data(), 1000, list, 1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list.entry(0).IsFiller());
  EXPECT_EQ(list.entry(0).NrSamples(), 1000u);
  EXPECT_EQ(list.entry(0).Value(), last);
  EXPECT_EQ(list.FillerStatus(), 1u);

  // The statistics follow the signal.
  EXPECT_LT(detector.AvgSample(), 0.5f);
  EXPECT_GE(detector.SdvSample(), 0.0f);
}

TEST(PulsDetektor, SettingsTextBothWays) {
  CDzPulsDetektor detector;
  EXPECT_EQ(detector.SettingsStringBilden(), CString(L"[0.250000|0.750000|1|20|0|0|0|0.200000|5|0|0]"));

  CDzPulsDetektor read;
  read.SchrankenSetzen(9.0f, 8.0f);
  read.PulsMinLenSetzen(3);
  EXPECT_TRUE(read.SettingsStringLesen(L"[0.250000|0.750000|1|20|0|0|0|0.200000|5|0|0]"));
  EXPECT_EQ(read.UntereSchranke(), 0.25f);
  EXPECT_EQ(read.ObereSchranke(), 0.75f);
  EXPECT_EQ(read.PulsMinLen(), 20u);
  EXPECT_EQ(read.PulsFilterRunin(), 5u);
  EXPECT_NE(read, detector);  // the threshold is the double 0.2 now
  read.StoerpulsFilterAktivieren(false, 0.2f, 5, 0);
  EXPECT_EQ(read, detector);

  EXPECT_TRUE(read.SettingsStringLesen(L"[0.1|0.9|3|7|1|1|1|0.5|2|30|1]"));
  EXPECT_EQ(read.PulsTeiler(), 3u);
  EXPECT_TRUE(read.BeideFlankenSuchen());
  EXPECT_TRUE(read.TtlKorrektur());
  EXPECT_TRUE(read.StoerpulsFilter());
  EXPECT_EQ(read.PulsFilterTotzeit(), 30u);
  EXPECT_TRUE(read.FallendeFlankenSuchen());

  CDzPulsDetektor part;
  EXPECT_FALSE(part.SettingsStringLesen(L"[0.3|0.7|0"));
  EXPECT_FLOAT_EQ(part.UntereSchranke(), 0.3f);
  EXPECT_FLOAT_EQ(part.ObereSchranke(), 0.7f);
  EXPECT_EQ(part.PulsTeiler(), 1u);
  EXPECT_FALSE(part.SettingsStringLesen(L""));
}

TEST(PulsDetektor, AutomaticThresholdsAndCopies) {
  CDzPulsDetektor detector;
  EXPECT_TRUE(detector.AutoSchrankenSetzen(0.0f, 10.0f, 5.0f, 1.0f));
  EXPECT_FLOAT_EQ(detector.UntereSchranke(), 3.0f);
  EXPECT_FLOAT_EQ(detector.ObereSchranke(), 7.0f);
  // A wide spread is held inside 20% of the range.
  EXPECT_FALSE(detector.AutoSchrankenSetzen(0.0f, 10.0f, 5.0f, 4.0f));
  EXPECT_FLOAT_EQ(detector.UntereSchranke(), 2.0f);
  EXPECT_FLOAT_EQ(detector.ObereSchranke(), 8.0f);
  detector.TtlKorrekturAktivieren(true);
  const float stats[4] = {0.0f, 10.0f, 5.0f, 26.0f};  // sdv 1
  EXPECT_TRUE(detector.AutoSchrankenSetzen(stats));
  EXPECT_FLOAT_EQ(detector.UntereSchranke(), 3.3f);
  EXPECT_FLOAT_EQ(detector.ObereSchranke(), 6.7f);

  // A copy has the configuration and starts its search afresh.
  const std::vector<float> signal = SquareWave(100, 1000);
  CDzPulsListe list;
  detector.TtlKorrekturAktivieren(false);
  detector.SchrankenSetzen(0.75f, 0.25f);
  detector.PulseSuchen(signal.data(), 1000, list, 1);
  CDzPulsDetektor copy(detector);
  EXPECT_EQ(copy, detector);
  CDzPulsListe fresh, again;
  copy.PulseSuchen(signal.data(), 1000, fresh, 1);
  CDzPulsDetektor first;
  first.PulseSuchen(signal.data(), 1000, again, 1);
  EXPECT_EQ(fresh.entry(0).Value(), again.entry(0).Value());
}

}  // namespace pulsdetektortest
}  // namespace undravatest
