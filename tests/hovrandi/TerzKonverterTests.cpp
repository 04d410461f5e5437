#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "hovrandi/hovrandi.h"

using numeric::CTerzKonverter;

namespace {

TEST(TerzKonverter, BandNumbers) {
  struct Case {
    float f;
    int kind;
    unsigned band;
  };
  const Case cases[] = {
      {30, 0, 1},     {1000, 1, 6},   {1000, 3, 8},     {27.5f, 0, 1},   {34.0f, 0, 1},
      {35.0f, 0, 2},  {112639, 0, 36}, {112640, 0, 37}, {1000, 0, 16},   {1000, 2, 63},
      {440, 1, 5},    {440, 2, 49},    {10, 3, 0},      {20, 3, 0},      {1000, 9, 16},
      // below 27.5 Hz the musical systems are in band 0, as in their band tables
      {10, 0, 0},     {20, 1, 0},      {25, 0, 0},      {22, 2, 0},      {27.4f, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTerzKonverter::InTerz(c.f, c.kind), c.band) << c.f << " Hz, kind " << c.kind;
  EXPECT_EQ(CTerzKonverter::InTerz(std::numeric_limits<float>::quiet_NaN(), 0), 0u);
}

TEST(TerzKonverter, BandRates) {
  EXPECT_EQ(CTerzKonverter::Freq2Terz(20, 0), 0.0f);
  EXPECT_EQ(CTerzKonverter::Freq2Terz(5, 3), 0.0f);
  EXPECT_NEAR(CTerzKonverter::Freq2Terz(55, 0), 3.0f, 1e-5f);
  EXPECT_NEAR(CTerzKonverter::Freq2Terz(55, 1), 1.0f, 1e-6f);
  EXPECT_NEAR(CTerzKonverter::Freq2Terz(55, 2), 12.0f, 1e-5f);
  EXPECT_NEAR(CTerzKonverter::Freq2Terz(1000, 3), 8.51f, 5e-3f);
  EXPECT_LT(CTerzKonverter::Freq2Terz(25, 0), 0.0f);
}

TEST(TerzKonverter, BandCounts) {
  const int kinds[] = {0, 1, 2, 3, 4, -1};
  const unsigned counts[] = {37, 13, 145, 29, 145, 145};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(CTerzKonverter::MaxBand(kinds[i]), counts[i]) << kinds[i];
}

TEST(TerzKonverter, EdgesAndCentres) {
  struct Case {
    float (*fn)(unsigned, int);
    unsigned b;
    int kind;
    float expected;
  };
  const Case cases[] = {
      {CTerzKonverter::BandStart, 0, 0, 0},         {CTerzKonverter::BandStart, 0, 3, 0},
      {CTerzKonverter::BandStart, 0, 8, 0},         {CTerzKonverter::BandStart, 1, 0, 27.5f},
      {CTerzKonverter::BandStart, 2, 0, 34.648f},   {CTerzKonverter::BandStart, 37, 0, 112640},
      {CTerzKonverter::BandStart, 200, 1, 112640},  {CTerzKonverter::BandStart, 6, 3, 510},
      {CTerzKonverter::BandStart, 1, 3, 20},        {CTerzKonverter::BandStart, 5, 8, 112640},
      {CTerzKonverter::BandEnd, 0, 0, 27.5f},       {CTerzKonverter::BandEnd, 100, 0, 112640},
      {CTerzKonverter::BandEnd, 6, 3, 510},         {CTerzKonverter::BandEnd, 5, 1, 880},
      {CTerzKonverter::BandEnd, 1, 2, 29.135f},     {CTerzKonverter::BandEnd, 144, 2, 112640},
      {CTerzKonverter::BandEnd, 27, 3, 27000},      {CTerzKonverter::BandEnd, 0, 8, 225280},
      {CTerzKonverter::BandCenter, 0, 0, 0},        {CTerzKonverter::BandCenter, 0, 3, 0},
      {CTerzKonverter::BandCenter, 2, 2, (29.135f + 30.868f) / 2},
      {CTerzKonverter::BandCenter, 1, 0, 30.868f},  {CTerzKonverter::BandCenter, 16, 0, 987.767f},
      {CTerzKonverter::BandCenter, 36, 0, 100350.832f}, {CTerzKonverter::BandCenter, 37, 0, 112640},
      {CTerzKonverter::BandCenter, 1, 1, 38.891f},  {CTerzKonverter::BandCenter, 12, 1, 79648.508f},
      {CTerzKonverter::BandCenter, 6, 3, 570},      {CTerzKonverter::BandCenter, 28, 3, 150000},
      {CTerzKonverter::BandCenter, 29, 3, 112640},  {CTerzKonverter::BandCenter, 1, 3, 60},
      {CTerzKonverter::BandCenter, 3, 8, 159297.02f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.fn(c.b, c.kind), c.expected) << "band " << c.b << " kind " << c.kind;
}

// The tables hold 27.5 Hz times powers of 2^(1/3), 2 and 2^(1/12), rounded to three
// decimals; every band number from InTerz names the band whose edges enclose f.
TEST(TerzKonverter, TablesMatchTheirFormulas) {
  struct System {
    int kind;
    double perOctave;
  };
  const System systems[] = {{0, 3}, {1, 1}, {2, 12}};
  for (const System& s : systems) {
    const unsigned count = CTerzKonverter::MaxBand(s.kind);
    for (unsigned k = 0; k < count; ++k) {
      const double edge = 27.5 * std::pow(2.0, k / s.perOctave);
      EXPECT_NEAR(CTerzKonverter::BandEnd(k, s.kind), edge, 5e-4 + edge * 1e-7) << s.kind << " " << k;
    }
    for (unsigned b = 1; b < count; ++b) {
      const float lo = CTerzKonverter::BandStart(b, s.kind);
      const float hi = CTerzKonverter::BandEnd(b, s.kind);
      const float middle = std::sqrt(lo * hi);
      EXPECT_EQ(CTerzKonverter::InTerz(middle, s.kind), b) << s.kind << " " << b;
      EXPECT_NEAR(CTerzKonverter::BandCenter(b, s.kind), s.kind == 2 ? (lo + hi) / 2 : middle,
                  2e-3 + middle * 1e-7)
          << s.kind << " " << b;
    }
  }
}

std::vector<float> Convert(const std::vector<float>& src, float df, bool dB, int kind, unsigned& written) {
  std::vector<float> dst(145, -1.0f);
  written = CTerzKonverter::TerzConversion(dst.data(), src.data(), static_cast<std::uint32_t>(src.size()),
                                           df, dB, kind);
  return dst;
}

TEST(TerzConversion, SumsBinsIntoTheirBands) {
  struct Case {
    std::vector<float> src;
    float df;
    int kind;
    std::vector<float> bands;  // the bands written
  };
  const Case cases[] = {
      // 0, 10, 20 Hz below 27.5; 30, 40, 50 below 55; 60 ... 100 below 110; 110 Hz
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 10, 1, {6, 15, 45, 12}},
      // bins on an edge go to the next band: 27.5 to band 1, 55 to band 2, 110 to band 3
      {{1, 2, 4, 8, 16}, 27.5f, 1, {1, 2, 12, 16}},
      // bands 1 and 3 take no bin and get the mean of their neighbours
      {{1, 1, 4, 8, 5}, 20, 0, {2, 3, 4, 6, 8, 5}},
      // 150 kHz lies beyond the last edge; bands 1 to 10 are bridged from band 0 to band 11
      {{0, 11, 24, 99}, 50000, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24}},
      // unknown kinds use the third octaves
      {{1, 1, 4, 8, 5}, 20, 7, {2, 3, 4, 6, 8, 5}},
      // critical bands: 0 and 10 Hz below 20, then 20 ... 90 Hz below 100, 100 Hz
      {{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 5}, 10, 3, {2, 16, 5}},
  };
  for (const Case& c : cases) {
    unsigned written = 0;
    const std::vector<float> dst = Convert(c.src, c.df, false, c.kind, written);
    ASSERT_EQ(written, c.bands.size()) << "df " << c.df << " kind " << c.kind;
    for (std::size_t i = 0; i < c.bands.size(); ++i)
      EXPECT_FLOAT_EQ(dst[i], c.bands[i]) << "band " << i << " df " << c.df << " kind " << c.kind;
    EXPECT_EQ(dst[written], -1.0f);  // nothing beyond the written bands
  }
}

TEST(TerzConversion, EnergyStaysInItsBands) {
  // 1 Hz bins up to 1999 Hz: 2 at 100 Hz (band 6: 87.3 ... 110 Hz), 3 at 1000 Hz (band 16:
  // 880 ... 1108.7 Hz), 1 at 1108 Hz, 4 at 1109 Hz (next band)
  std::vector<float> src(2000, 0.0f);
  src[100] = 2;
  src[1000] = 3;
  src[1108] = 1;
  src[1109] = 4;
  unsigned written = 0;
  const std::vector<float> dst = Convert(src, 1, false, 0, written);
  ASSERT_EQ(written, 20u);  // 1999 Hz lies in band 19 (1760 ... 2217 Hz)
  for (unsigned b = 0; b < written; ++b) {
    const float expected = b == 6 ? 2.0f : b == 16 ? 4.0f : b == 17 ? 4.0f : 0.0f;
    EXPECT_EQ(dst[b], expected) << b;
  }

  // octaves of the same spectrum: 100 Hz in band 2, 1000 ... 1109 Hz in band 6
  const std::vector<float> oct = Convert(src, 1, false, 1, written);
  ASSERT_EQ(written, 8u);
  EXPECT_EQ(oct[2], 2.0f);
  EXPECT_EQ(oct[6], 8.0f);
  EXPECT_EQ(std::accumulate(oct.begin(), oct.begin() + written, 0.0f), 10.0f);
}

TEST(TerzConversion, LevelSums) {
  unsigned written = 0;
  // bins at 0, 30, 60, 90 Hz in octaves: band 0 = {50}, band 1 = {62}, band 2 = {45, 45}
  std::vector<float> dst = Convert({50, 62, 45, 45}, 30, true, 1, written);
  ASSERT_EQ(written, 3u);
  EXPECT_NEAR(dst[0], 50.0f, 1e-4f);
  EXPECT_NEAR(dst[1], 62.0f, 1e-4f);
  EXPECT_NEAR(dst[2], 45.0f + 10.0f * std::log10(2.0f), 1e-4f);

  // 10 dB and 20 dB above -20 dB: 10·log10(10 + 100) - 20
  dst = Convert({-20, -10, 0, 0}, 30, true, 1, written);
  EXPECT_NEAR(dst[1], -10.0f, 1e-4f);
  EXPECT_NEAR(dst[2], 3.0103f, 1e-4f);

  // a band 90 dB or more below the first bin's level is 0
  dst = Convert({100, 5, 30, 30}, 30, true, 1, written);
  EXPECT_EQ(dst[1], 0.0f);
  EXPECT_NEAR(dst[2], 33.0103f, 1e-4f);

  // empty bands are bridged in dB mode too
  dst = Convert({10, 10, 20, 40, 30}, 20, true, 0, written);
  ASSERT_EQ(written, 6u);
  EXPECT_NEAR(dst[0], 13.0103f, 1e-4f);
  EXPECT_NEAR(dst[1], (13.0103f + 20.0f) / 2, 1e-4f);
  EXPECT_NEAR(dst[3], 30.0f, 1e-4f);
}

TEST(TerzConversion, DegenerateInputs) {
  std::vector<float> dst(37, -1.0f);
  const float one = 1.0f;
  EXPECT_EQ(CTerzKonverter::TerzConversion(dst.data(), &one, 0, 10, false, 0), 0u);
  EXPECT_EQ(CTerzKonverter::TerzConversion(dst.data(), &one, 1, 0, false, 0), 0u);
  EXPECT_EQ(dst[0], -1.0f);

  // one bin: band 0 only
  EXPECT_EQ(CTerzKonverter::TerzConversion(dst.data(), &one, 1, 10, false, 0), 1u);
  EXPECT_EQ(dst[0], 1.0f);

  // all bins but the first beyond the last edge: every band written, the run at the end 0
  unsigned written = 0;
  std::vector<float> out = Convert({3, 7}, 120000, false, 0, written);
  ASSERT_EQ(written, 37u);
  EXPECT_EQ(out[0], 3.0f);
  for (unsigned b = 1; b < written; ++b)
    EXPECT_EQ(out[b], 0.0f) << b;

  // a NaN step puts no bin anywhere
  out = Convert({3, 7}, std::numeric_limits<float>::quiet_NaN(), false, 1, written);
  ASSERT_EQ(written, 13u);
  for (unsigned b = 0; b < written; ++b)
    EXPECT_EQ(out[b], 0.0f) << b;
}

}  // namespace
