// Tests of the sample-format conversions (byte-built 24-bit fixtures, the extremes, truncation and
// wrap-around, widening in place), Interleave's bit-exact copy and the matrix operations.
#include <gtest/gtest.h>

#include <hovrandi/SampleFormats.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "FloatValues.h"

namespace {

using hovrandi_test::kNaN;
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

TEST(SampleFormats, Int24FromBytes) {
  struct Case {
    std::uint8_t bytes[3];
    float expected;
  };
  const std::vector<Case> cases = {
      {{0xFF, 0xFF, 0x7F}, 8388607.0f}, {{0x00, 0x00, 0x80}, -8388608.0f},
      {{0x01, 0x00, 0x00}, 1.0f},       {{0xFF, 0xFF, 0xFF}, -1.0f},
      {{0x00, 0x00, 0x00}, 0.0f},       {{0x34, 0x12, 0x00}, 4660.0f},
      {{0x00, 0x01, 0xFF}, -65280.0f},
  };
  std::vector<std::uint8_t> bytes;
  for (const Case& c : cases)
    bytes.insert(bytes.end(), c.bytes, c.bytes + 3);
  std::vector<float> out(cases.size(), 99.0f);
  DVL::Int24ToFloat(out.data(), 1, bytes.data(), 1, cases.size(), 1.0f);
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(out[i], cases[i].expected) << i;

  // Stride 2 counts samples (6 bytes apart), destination stride 3, scale applied.
  std::vector<float> strided(7, 99.0f);
  DVL::Int24ToFloat(strided.data(), 3, bytes.data(), 2, 3, 0.5f);
  EXPECT_EQ(strided, (std::vector<float>{4194303.5f, 99, 99, 0.5f, 99, 99, 0.0f}));
}

TEST(SampleFormats, WideningInPlaceRunsBackwards) {
  // Source and destination start at the same address: 16-bit and 24-bit samples become floats.
  const std::vector<std::int16_t> samples = {-32768, -1, 0, 1, 32767, 1234, -4321};
  std::vector<float> buffer(samples.size());
  std::memcpy(buffer.data(), samples.data(), samples.size() * sizeof(std::int16_t));
  DVL::Int16ToFloat(buffer.data(), 1, reinterpret_cast<const std::int16_t*>(buffer.data()), 1,
                    samples.size(), 2.0f);
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(buffer[i], 2.0f * samples[i]) << i;

  const std::vector<std::int32_t> values24 = {-8388608, 8388607, -2, 77, 0};
  std::vector<float> buffer24(values24.size());
  auto* bytes = reinterpret_cast<std::uint8_t*>(buffer24.data());
  for (std::size_t i = 0; i < values24.size(); ++i)
    for (int b = 0; b < 3; ++b)
      bytes[3 * i + b] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(values24[i]) >> (8 * b));
  DVL::Int24ToFloat(buffer24.data(), 1, bytes, 1, values24.size(), 1.0f);
  for (std::size_t i = 0; i < values24.size(); ++i)
    EXPECT_EQ(buffer24[i], static_cast<float>(values24[i])) << i;
}

TEST(SampleFormats, Int32ToFloatRoundsLargeValuesToNearestEven) {
  const std::vector<std::int32_t> src = {std::numeric_limits<std::int32_t>::max(), kInt32Min,
                                         16777217, 16777219, -3};
  std::vector<float> dst(src.size());
  DVL::Int32ToFloat(dst.data(), 1, src.data(), 1, src.size(), 1.0f);
  EXPECT_EQ(dst, (std::vector<float>{2147483648.0f, -2147483648.0f, 16777216.0f, 16777220.0f, -3.0f}));

  std::vector<std::int32_t> inPlace = {10, -20, 30, 7};
  DVL::Int32ToFloat(inPlace.data(), 2, 2, 0.5f);
  EXPECT_EQ(std::bit_cast<float>(inPlace[0]), 5.0f);
  EXPECT_EQ(inPlace[1], -20);
  EXPECT_EQ(std::bit_cast<float>(inPlace[2]), 15.0f);
  EXPECT_EQ(inPlace[3], 7);
}

TEST(SampleFormats, FloatToIntegerTruncatesAndWraps) {
  struct Case {
    float x;
    std::int16_t as16;
    std::int32_t as32;
  };
  const std::vector<Case> cases = {
      {1.9f, 1, 1},
      {-1.9f, -1, -1},
      {32767.998f, 32767, 32767},
      {-32768.5f, -32768, -32768},
      {40000.0f, -25536, 40000},
      {65536.0f, 0, 65536},
      {3e9f, 0, kInt32Min},
      {-3e9f, 0, kInt32Min},
      {kNaN, 0, kInt32Min},
      {2147483520.0f, -128, 2147483520},  // largest float below 2^31
      {2147483648.0f, 0, kInt32Min},
      {-2147483648.0f, 0, kInt32Min},
  };
  std::vector<float> src;
  for (const Case& c : cases)
    src.push_back(c.x);
  std::vector<std::int16_t> d16(cases.size());
  std::vector<std::int32_t> d32(cases.size());
  DVL::FloatToInt16(d16.data(), 1, src.data(), 1, src.size(), 1.0f);
  DVL::FloatToInt32(d32.data(), 1, src.data(), 1, src.size(), 1.0f);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(d16[i], cases[i].as16) << cases[i].x;
    EXPECT_EQ(d32[i], cases[i].as32) << cases[i].x;
  }
  // The scale is applied before truncation, in single precision.
  const float half = 0.75f;
  std::int32_t scaled = 0;
  DVL::FloatToInt32(&scaled, 1, &half, 1, 1, 4.0f);
  EXPECT_EQ(scaled, 3);
}

TEST(SampleFormats, ScaledRoundTripOf16BitSamples) {
  // Full-scale 16-bit samples to +-1 floats and back with the inverse scale.
  std::vector<std::int16_t> samples;
  for (int v = -32768; v <= 32767; v += 257)
    samples.push_back(static_cast<std::int16_t>(v));
  samples.push_back(32767);
  std::vector<float> floats(samples.size());
  DVL::Int16ToFloat(floats.data(), 1, samples.data(), 1, samples.size(), 1.0f / 32768.0f);
  EXPECT_EQ(floats.front(), -1.0f);
  std::vector<std::int16_t> back(samples.size());
  DVL::FloatToInt16(back.data(), 1, floats.data(), 1, floats.size(), 32768.0f);
  EXPECT_EQ(back, samples);
}

TEST(SampleFormats, InterleaveCopiesBitPatterns) {
  const std::vector<std::uint32_t> words = {0x7fc01234u, 0x7f800001u, 0x80000000u, 0x12345678u};
  std::vector<float> src(words.size());
  std::memcpy(src.data(), words.data(), words.size() * 4);
  std::vector<float> dst(8, 0.0f);
  DVL::Interleave(dst.data() + 1, 2, src.data(), 1, 4);  // scatter into channel 1 of two
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[1 + 2 * i]), words[i]) << i;
    EXPECT_EQ(dst[2 * i], 0.0f);
  }
  std::vector<float> gathered(4);
  DVL::Interleave(gathered.data(), 1, dst.data() + 1, 2, 4);
  for (std::size_t i = 0; i < words.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gathered[i]), words[i]) << i;
  std::vector<float> contiguous(4);
  DVL::Interleave(contiguous.data(), 1, src.data(), 1, 4);
  EXPECT_EQ(std::memcmp(contiguous.data(), src.data(), 16), 0);
  DVL::Interleave(contiguous.data(), 1, src.data(), 1, 0);
}

TEST(SampleFormats, MatrixTranspose) {
  const std::vector<float> src = {1, 2, 3, 4, 5, 6};
  std::vector<float> dst(6, 0.0f);
  DVL::MatrixTranspose(dst.data(), src.data(), 2, 3);
  EXPECT_EQ(dst, (std::vector<float>{1, 3, 5, 2, 4, 6}));
  DVL::MatrixTranspose(dst.data(), src.data(), 3, 2);
  EXPECT_EQ(dst, (std::vector<float>{1, 4, 2, 5, 3, 6}));
  std::vector<float> untouched(6, 7.0f);
  DVL::MatrixTranspose(untouched.data(), src.data(), 0, 3);
  DVL::MatrixTranspose(untouched.data(), src.data(), 3, 0);
  EXPECT_EQ(untouched, std::vector<float>(6, 7.0f));
}

TEST(SampleFormats, MatrixSetElements) {
  std::vector<float> m(4 * 5, 0.0f);
  EXPECT_TRUE(DVL::MatrixSetElements(m.data(), 5, 4, 1, 2, 3, 2, 9.0f));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(m[r * 5 + c], (r >= 2 && c >= 1 && c <= 3) ? 9.0f : 0.0f) << r << "," << c;
  EXPECT_TRUE(DVL::MatrixSetElements(m.data(), 5, 4, 4, 0, 1, 1, -1.0f));
  EXPECT_EQ(m[4], -1.0f);
  EXPECT_EQ(m[3], 0.0f);
  const std::vector<float> before = m;
  EXPECT_FALSE(DVL::MatrixSetElements(m.data(), 5, 4, 0, 0, 0, 2, 5.0f));
  EXPECT_FALSE(DVL::MatrixSetElements(m.data(), 5, 4, 0, 0, 2, 0, 5.0f));
  EXPECT_FALSE(DVL::MatrixSetElements(m.data(), 0, 4, 0, 0, 2, 2, 5.0f));
  EXPECT_FALSE(DVL::MatrixSetElements(m.data(), 5, 0, 0, 0, 2, 2, 5.0f));
  EXPECT_EQ(m, before);
}

}  // namespace
