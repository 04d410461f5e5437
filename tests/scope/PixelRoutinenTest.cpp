// The per-sample conversions: rounding ties to even, clamping and strides.
#include <gtest/gtest.h>

#include <scope/scope.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

TEST(PixelRoutinen, OneSampleGivesFourPointsWithAMarkThroughIt) {
  const float paare[] = {2.0f, 1.0f, 0.25f, 0.5f};
  std::int32_t punkte[16] = {};
  // x: 2 × 10 + 0.5 = 20.5 → 20 (even); y: 1 × −20 + 100 = 80.
  KoordinatenMitMarken(paare, 10.0f, 0.5f, -20.0f, 100.0f, punkte, 2, 3);
  const std::int32_t erwartet[] = {20, 80, 20, 83, 20, 77, 20, 80};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(punkte[i], erwartet[i]) << i;
  // 0.25 × 10 + 0.5 = 3 exactly; 0.5 × −20 + 100 = 90.
  EXPECT_EQ(punkte[8], 3);
  EXPECT_EQ(punkte[9], 90);
  EXPECT_EQ(punkte[11], 93);
  EXPECT_EQ(punkte[13], 87);
}

TEST(PixelRoutinen, ValuesToColourIndicesClampAndRoundToEven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Every other value is read; every third output byte is written.
  const float werte[] = {0.5f, 9, 2.0f, 9, -1.0f, 9, nan, 9, 1.0f, 9};
  std::vector<std::uint8_t> indizes(15, 0xEE);
  WerteZuFarbIndizes(werte, 5, 0.0f, 1.0f, indizes.data(), 32, 2, 3);
  EXPECT_EQ(indizes[0], 16);   // 15.5 rounds to even
  EXPECT_EQ(indizes[3], 31);   // clamped to the upper bound
  EXPECT_EQ(indizes[6], 0);    // clamped to the lower bound
  EXPECT_EQ(indizes[9], 0);    // NaN counts as the lower bound
  EXPECT_EQ(indizes[12], 31);
  EXPECT_EQ(indizes[1], 0xEE);  // between the strides nothing is written
  std::uint8_t eins = 0xEE;
  WerteZuFarbIndizes(werte, 0, 0.0f, 1.0f, &eins, 32, 1, 1);
  EXPECT_EQ(eins, 0xEE);  // a count of 0 writes nothing
  const float halb = 0.5f;
  WerteZuFarbIndizes(&halb, 1, 0.0f, 1.0f, &eins, 0, 1, 1);  // 0 levels: scale 255
  EXPECT_EQ(eins, 128);  // 127.5 rounds to even
}

TEST(PixelRoutinen, TiesGoToTheEvenPixelAndIndex) {
  const float paar[] = {1.5f, 2.5f};
  std::int32_t punkte[8] = {};
  KoordinatenMitMarken(paar, 1.0f, 0.0f, 1.0f, 0.0f, punkte, 1, 3);
  const std::int32_t erwartet[] = {2, 2, 2, 5, 2, -1, 2, 2};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(punkte[i], erwartet[i]) << i;

  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Fall {
    std::vector<float> werte;
    std::uint32_t stufen;
    std::vector<std::uint8_t> erwartet;
  };
  const Fall faelle[] = {
      {{0.5f, 2.0f, -1.0f, nan}, 32, {16, 31, 0, 0}},
      {{0.25f, 0.75f}, 3, {0, 2}},  // 0.5 → 0 and 1.5 → 2
  };
  for (const Fall& f : faelle) {
    std::vector<std::uint8_t> indizes(f.werte.size(), 0xEE);
    WerteZuFarbIndizes(f.werte.data(), static_cast<std::uint32_t>(f.werte.size()), 0.0f, 1.0f, indizes.data(),
                       f.stufen, 1, 1);
    EXPECT_EQ(indizes, f.erwartet) << f.stufen;
  }
}

TEST(PixelRoutinen, WithoutARangeEveryIndexIsZero) {
  const float werte[] = {0.5f, 2.0f, -1.0f};
  for (float oben : {1.0f, 0.5f}) {  // upper equal to or below lower
    std::uint8_t indizes[6] = {9, 9, 9, 9, 9, 9};
    WerteZuFarbIndizes(werte, 3, 1.0f, oben, indizes, 32, 1, 2);
    EXPECT_EQ(indizes[0], 0);
    EXPECT_EQ(indizes[2], 0);
    EXPECT_EQ(indizes[4], 0);
    EXPECT_EQ(indizes[1], 9);
  }
}

TEST(PixelRoutinen, BlocksOfSixteenAgreeWithSingleValues) {
  // The contiguous path works sixteen at a time; every value must come out
  // as the strided path computes it, NaN and both clamps included.
  std::vector<float> werte(53);
  for (std::size_t i = 0; i < werte.size(); ++i)
    werte[i] = -0.2f + 0.027f * static_cast<float>(i);
  werte[5] = std::numeric_limits<float>::quiet_NaN();
  werte[17] = 0.5f;
  std::vector<std::uint8_t> block(werte.size()), einzeln(werte.size() * 2);
  WerteZuFarbIndizes(werte.data(), 53, 0.0f, 1.0f, block.data(), 32, 1, 1);
  WerteZuFarbIndizes(werte.data(), 53, 0.0f, 1.0f, einzeln.data(), 32, 1, 2);
  for (std::size_t i = 0; i < werte.size(); ++i)
    EXPECT_EQ(block[i], einzeln[2 * i]) << i;
  EXPECT_EQ(block[5], 0);
  EXPECT_EQ(block[17], 16);
  EXPECT_EQ(block[52], 31);
}
