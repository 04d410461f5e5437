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
