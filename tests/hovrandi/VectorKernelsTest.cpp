// Tests of the element-wise vector kernels: the listed edge cases, the wide paths against an
// element-at-a-time reference over awkward lengths and offsets, strides and overlap.
#include <gtest/gtest.h>

#include <hovrandi/VectorKernels.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "FloatValues.h"

namespace {

using hovrandi_test::kNaN;
constexpr float kInf = std::numeric_limits<float>::infinity();

std::uint32_t Bits(float x) {
  return std::bit_cast<std::uint32_t>(x);
}

// Random floats with the values that catch faults: NaN (two payloads), infinities, signed zeros.
std::vector<float> Samples(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uni(-100.0f, 100.0f);
  std::vector<float> v(n);
  for (float& x : v) {
    switch (rng() % 16) {
      case 0: x = kNaN; break;
      case 1: x = std::bit_cast<float>(0x7fc01234u); break;
      case 2: x = kInf; break;
      case 3: x = -kInf; break;
      case 4: x = 0.0f; break;
      case 5: x = -0.0f; break;
      default: x = uni(rng);
    }
  }
  return v;
}

void ExpectSameBits(const std::vector<float>& expected, const std::vector<float>& actual,
                    const char* what) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(Bits(expected[i]), Bits(actual[i])) << what << " element " << i;
}

// The same value bit for bit, except that any NaN matches any NaN: when both operands of an
// addition are NaN the processor keeps the payload of the one it sees first, and the compiler may
// swap the operands of a commutative operation.
void ExpectSameValues(const std::vector<float>& expected, const std::vector<float>& actual,
                      const char* what) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i]) && std::isnan(actual[i]))
      continue;
    ASSERT_EQ(Bits(expected[i]), Bits(actual[i])) << what << " element " << i;
  }
}

// Canary elements before and after the vector catch writes outside it.
constexpr std::size_t kPad = 5;
constexpr float kCanary = 12345.0f;

TEST(VectorKernels, AlignedBuffersAre16ByteAlignedAndReleaseNull) {
  for (std::uint64_t n : {1ull, 3ull, 1000ull}) {
    float* f = DVL::NewAlignedFloat(n);
    std::int32_t* i = DVL::NewAlignedInt(n);
    std::uint32_t* u = DVL::NewAlignedUnsigned(n);
    ASSERT_TRUE(f && i && u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(f) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(i) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(u) % 16, 0u);
    f[n - 1] = 1.0f;
    DVL::DeleteAlignedFloat(f);
    DVL::DeleteAlignedInt(i);
    DVL::DeleteAlignedUnsigned(u);
  }
  DVL::DeleteAlignedFloat(DVL::NewAlignedFloat(0));
  DVL::DeleteAlignedFloat(nullptr);
  DVL::DeleteAlignedInt(nullptr);
  DVL::DeleteAlignedUnsigned(nullptr);
}

TEST(VectorKernels, AlignedBufferWhoseByteSizeWouldWrapIsRefused) {
  EXPECT_EQ(DVL::NewAlignedFloat(std::numeric_limits<std::uint64_t>::max() / 2), nullptr);
  EXPECT_EQ(DVL::NewAlignedInt((1ull << 62) + 1), nullptr);
  EXPECT_EQ(DVL::NewAlignedUnsigned(std::numeric_limits<std::uint64_t>::max()), nullptr);
}

// Every in-place kernel against its element-wise formula, contiguous (wide path) and strided,
// over lengths around the vector widths and at every float offset inside 16 bytes.
struct InPlaceCase {
  const char* name;
  std::function<void(float*, std::uint64_t, std::uint32_t)> run;
  std::function<float(float)> element;
};

std::vector<InPlaceCase> InPlaceCases() {
  return {
      {"AddFloat", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::AddFloat(d, n, s, 2.5f); },
       [](float x) { return x + 2.5f; }},
      {"MulFloat", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::MulFloat(d, n, s, -0.75f); },
       [](float x) { return x * -0.75f; }},
      {"AffineTransformIp",
       [](float* d, std::uint64_t n, std::uint32_t s) { DVL::AffineTransformIp(d, n, s, 3.1f, -1.7f); },
       [](float x) { return 3.1f * x + -1.7f; }},
      {"Square", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::Square(d, n, s); },
       [](float x) { return x * x; }},
      {"SquareRoot", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::SquareRoot(d, n, s); },
       [](float x) { return x >= 0.0f ? std::sqrt(x) : 0.0f; }},
      {"Reciprocal", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::Reciprocal(d, n, s); },
       [](float x) { return 1.0f / x; }},
      {"VectorAbsVal", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::VectorAbsVal(d, n, s); },
       [](float x) { return std::fabs(x); }},
      {"ClipVector",
       [](float* d, std::uint64_t n, std::uint32_t s) { DVL::ClipVector(d, n, s, -20.0f, 30.0f); },
       [](float x) {
         const float y = x > -20.0f ? x : -20.0f;
         return y < 30.0f ? y : 30.0f;
       }},
      {"ClipCenterVector",
       [](float* d, std::uint64_t n, std::uint32_t s) { DVL::ClipCenterVector(d, n, s, 40.0f); },
       [](float x) { return std::fabs(x) > 40.0f ? x : 0.0f; }},
      {"SetConstant", [](float* d, std::uint64_t n, std::uint32_t s) { DVL::SetConstant(d, n, s, -3.0f); },
       [](float) { return -3.0f; }},
  };
}

TEST(VectorKernels, InPlaceKernelsMatchTheElementwiseDefinition) {
  const std::vector<float> source = Samples(1200, 7);
  for (const InPlaceCase& c : InPlaceCases()) {
    for (std::uint32_t stride : {1u, 3u}) {
      for (std::uint64_t n : {0ull, 1ull, 2ull, 3ull, 7ull, 15ull, 16ull, 17ull, 31ull, 32ull,
                              33ull, 63ull, 65ull, 100ull, 257ull}) {
        for (std::size_t offset = 0; offset < 4; ++offset) {
          const std::size_t span = n == 0 ? 0 : (n - 1) * stride + 1;
          std::vector<float> actual(kPad + offset + span + kPad, kCanary);
          std::copy(source.begin(), source.begin() + span, actual.begin() + kPad + offset);
          std::vector<float> expected = actual;
          for (std::uint64_t k = 0; k < n; ++k) {
            float& x = expected[kPad + offset + k * stride];
            x = c.element(x);
          }
          c.run(actual.data() + kPad + offset, n, stride);
          SCOPED_TRACE(testing::Message() << c.name << " n=" << n << " stride=" << stride
                                          << " offset=" << offset);
          ExpectSameBits(expected, actual, c.name);
        }
      }
    }
  }
}

// Two-vector kernels, wide path (separate arrays) against the definition.
struct TwoVectorCase {
  const char* name;
  std::function<void(float*, const float*, std::uint64_t)> run;
  std::function<float(float, float)> element;
};

TEST(VectorKernels, TwoVectorKernelsMatchTheElementwiseDefinition) {
  const std::vector<TwoVectorCase> cases = {
      {"MinimizeVectors", [](float* d, const float* s, std::uint64_t n) { DVL::MinimizeVectors(d, s, n); },
       [](float d, float s) { return d < s ? d : s; }},
      {"MaximizeVectors", [](float* d, const float* s, std::uint64_t n) { DVL::MaximizeVectors(d, s, n); },
       [](float d, float s) { return d > s ? d : s; }},
      {"MinimizeVectors strided",
       [](float* d, const float* s, std::uint64_t n) { DVL::MinimizeVectors(d, 1, s, 1, n); },
       [](float d, float s) { return d < s ? d : s; }},
      {"VectorAddVector",
       [](float* d, const float* s, std::uint64_t n) { DVL::VectorAddVector(d, 1, s, 1, n, 0.3f); },
       [](float d, float s) { return d + 0.3f * s; }},
      {"VectorWeightedSum",
       [](float* d, const float* s, std::uint64_t n) { DVL::VectorWeightedSum(d, s, n, 0.7f, -1.3f); },
       [](float d, float s) { return 0.7f * d + -1.3f * s; }},
      {"VectorAbsVal copy",
       [](float* d, const float* s, std::uint64_t n) { DVL::VectorAbsVal(d, 1, s, 1, n); },
       [](float, float s) { return std::fabs(s); }},
      {"VectorWeightedSum three",
       [](float* d, const float* s, std::uint64_t n) {
         DVL::VectorWeightedSum(d, 1, s, 1, s + 1, 1, n, 0.25f, 0.75f);
       },
       nullptr},
  };
  const std::vector<float> a = Samples(400, 11), b = Samples(401, 12);
  for (const TwoVectorCase& c : cases) {
    for (std::uint64_t n : {0ull, 1ull, 5ull, 16ull, 17ull, 33ull, 64ull, 71ull, 300ull}) {
      for (std::size_t offset = 0; offset < 4; ++offset) {
        std::vector<float> actual(kPad + offset + n + kPad, kCanary);
        std::copy(a.begin(), a.begin() + n, actual.begin() + kPad + offset);
        std::vector<float> src(b.begin(), b.begin() + n + 1);
        std::vector<float> expected = actual;
        for (std::uint64_t k = 0; k < n; ++k) {
          float& x = expected[kPad + offset + k];
          x = c.element ? c.element(x, src[k]) : 0.25f * src[k] + 0.75f * src[k + 1];
        }
        c.run(actual.data() + kPad + offset, src.data(), n);
        SCOPED_TRACE(testing::Message() << c.name << " n=" << n << " offset=" << offset);
        ExpectSameValues(expected, actual, c.name);
      }
    }
  }
}

// Partly overlapping ranges give the element-at-a-time result: with dst one element behind the
// source in memory every element sees the value its predecessor just received.
TEST(VectorKernels, PartlyOverlappingVectorsBehaveElementByElement) {
  std::vector<float> v(40);
  for (std::size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<float>(40 - i);
  std::vector<float> expected = v;
  for (std::size_t k = 0; k < 39; ++k)
    expected[k + 1] = expected[k + 1] < expected[k] ? expected[k + 1] : expected[k];
  DVL::MinimizeVectors(v.data() + 1, v.data(), 39);
  ExpectSameBits(expected, v, "MinimizeVectors overlap");

  std::vector<float> w(40, 1.0f), expectedW = w;
  for (std::size_t k = 0; k < 39; ++k)
    expectedW[k + 1] = 0.5f * expectedW[k + 1] + 2.0f * expectedW[k];
  DVL::VectorWeightedSum(w.data() + 1, w.data(), 39, 0.5f, 2.0f);
  ExpectSameBits(expectedW, w, "VectorWeightedSum overlap");
}

TEST(VectorKernels, SameArrayAsSourceAndDestination) {
  const std::vector<float> original = Samples(50, 3);
  std::vector<float> v = original;
  DVL::MinimizeVectors(v.data(), v.data(), v.size());
  DVL::MaximizeVectors(v.data(), v.data(), v.size());
  ExpectSameBits(original, v, "min/max with itself");

  std::vector<float> expected = original;
  for (float& x : expected)
    x = 2.0f * x + 3.0f * x;
  DVL::VectorWeightedSum(v.data(), v.data(), v.size(), 2.0f, 3.0f);
  ExpectSameBits(expected, v, "weighted sum with itself");
}

TEST(VectorKernels, ShortcutsLeaveTheBufferByteForByte) {
  const std::vector<float> original = {kNaN, std::bit_cast<float>(0x7fa00001u), -0.0f, 1.0f, kInf};
  struct Case {
    const char* name;
    std::function<void(float*, std::uint64_t)> run;
  };
  const std::vector<Case> cases = {
      {"MulFloat 1", [](float* d, std::uint64_t n) { DVL::MulFloat(d, n, 1.0f); }},
      {"MulFloat NaN", [](float* d, std::uint64_t n) { DVL::MulFloat(d, n, kNaN); }},
      {"MulFloat strided 1", [](float* d, std::uint64_t n) { DVL::MulFloat(d, n, 1u, 1.0f); }},
      {"AddFloat 0", [](float* d, std::uint64_t n) { DVL::AddFloat(d, n, 0.0f); }},
      {"AddFloat -0", [](float* d, std::uint64_t n) { DVL::AddFloat(d, n, -0.0f); }},
      {"AddFloat NaN strided", [](float* d, std::uint64_t n) { DVL::AddFloat(d, n, 2u, kNaN); }},
      {"AffineTransformIp 1 0", [](float* d, std::uint64_t n) { DVL::AffineTransformIp(d, n, 1, 1.0f, 0.0f); }},
      {"ClipCenterVector 0", [](float* d, std::uint64_t n) { DVL::ClipCenterVector(d, n, 1, 0.0f); }},
      {"ClipCenterVector -1", [](float* d, std::uint64_t n) { DVL::ClipCenterVector(d, n, 1, -1.0f); }},
      {"CalcLogdB ref 0", [](float* d, std::uint64_t n) { DVL::CalcLogdB(d, n, 1, 0.0f); }},
      {"CalcLogdB ref NaN", [](float* d, std::uint64_t n) { DVL::CalcLogdB(d, n, 1, kNaN); }},
      {"three-vector weights 0",
       [](float* d, std::uint64_t n) {
         const float other[5] = {1, 2, 3, 4, 5};
         DVL::VectorWeightedSum(d, 1, other, 1, other, 1, n, 0.0f, -0.0f);
       }},
  };
  for (const Case& c : cases) {
    std::vector<float> v = original;
    c.run(v.data(), v.size());
    ExpectSameBits(original, v, c.name);
  }
}

// Small tables of listed values.
struct ValueCase {
  const char* name;
  std::vector<float> input;
  std::function<void(float*, std::uint64_t)> run;
  std::vector<float> expected;
};

TEST(VectorKernels, ListedValues) {
  const std::vector<ValueCase> cases = {
      {"SquareRoot", {-4.0f, kNaN, 0.0f, -0.0f, 9.0f},
       [](float* d, std::uint64_t n) { DVL::SquareRoot(d, n, 1); }, {0.0f, 0.0f, 0.0f, -0.0f, 3.0f}},
      {"ClipCenterVector 2", {-3.0f, -2.0f, 1.0f, 2.5f, kNaN},
       [](float* d, std::uint64_t n) { DVL::ClipCenterVector(d, n, 1, 2.0f); }, {-3.0f, 0.0f, 0.0f, 2.5f, 0.0f}},
      {"ClipVectorPC limit 0", {-3.0f, -2.0f, 1.0f, 9.0f},
       [](float* d, std::uint64_t n) { DVL::ClipVectorPC(d, n, 1, 0.0f, 2.0f); }, {-3.0f, 0.0f, 0.0f, 9.0f}},
      {"ClipVectorPC limit 5", {-7.0f, -2.0f, 0.5f, 9.0f},
       [](float* d, std::uint64_t n) { DVL::ClipVectorPC(d, n, 1, 5.0f, 0.0f); }, {-5.0f, -2.0f, 0.5f, 5.0f}},
      {"ClipVector low > high", {-7.0f, 2.0f, 0.5f, 9.0f, kNaN},
       [](float* d, std::uint64_t n) { DVL::ClipVector(d, n, 1, 3.0f, 1.0f); }, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
      {"ClipVector NaN", {kNaN, 4.0f},
       [](float* d, std::uint64_t n) { DVL::ClipVector(d, n, 2, -1.0f, 1.0f); }, {-1.0f, 4.0f}},
      {"CalcLogdB ref 2", {2.0f, 20.0f, 0.0f, -1.0f, kNaN},
       [](float* d, std::uint64_t n) { DVL::CalcLogdB(d, n, 1, 2.0f); }, {0.0f, 20.0f, 0.0f, 0.0f, 0.0f}},
      {"Reciprocal zeros", {0.0f, -0.0f, 4.0f},
       [](float* d, std::uint64_t n) { DVL::Reciprocal(d, n, 1); }, {kInf, -kInf, 0.25f}},
      {"FloatRow", {9, 9, 9, 9},
       [](float* d, std::uint64_t n) { DVL::FloatRow(d, n, 1, 1.5f, 0.5f); }, {1.5f, 2.0f, 2.5f, 3.0f}},
      {"FloatRow stride 2", {9, 9, 9, 9},
       [](float* d, std::uint64_t) { DVL::FloatRow(d, 2, 2, -1.0f, 2.0f); }, {-1.0f, 9, 1.0f, 9}},
      {"SetConstant stride 0", {9, 9},
       [](float* d, std::uint64_t) { DVL::SetConstant(d, 5, 0, 4.0f); }, {4.0f, 9}},
      {"AddFloat stride 0 adds count times", {1, 9},
       [](float* d, std::uint64_t) { DVL::AddFloat(d, 6, 0u, 0.5f); }, {4.0f, 9}},
      {"MulFloat strided", {1, 2, 3, 4, 5},
       [](float* d, std::uint64_t) { DVL::MulFloat(d, 3, 2u, 2.0f); }, {2, 2, 6, 4, 10}},
  };
  for (const ValueCase& c : cases) {
    std::vector<float> v = c.input;
    c.run(v.data(), v.size());
    ExpectSameBits(c.expected, v, c.name);
  }
}

TEST(VectorKernels, IntegerAndDoubleFills) {
  std::vector<std::int32_t> i(6, 7);
  DVL::Int32Row(i.data(), 3, 2, std::numeric_limits<std::int32_t>::max() - 1, 1);
  EXPECT_EQ(i, (std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max() - 1, 7,
                                           std::numeric_limits<std::int32_t>::max(), 7,
                                           std::numeric_limits<std::int32_t>::min(), 7}));
  DVL::SetConstant(i.data(), 2, 3, -5);
  EXPECT_EQ(i[0], -5);
  EXPECT_EQ(i[3], -5);
  EXPECT_EQ(i[1], 7);
  std::vector<double> d(4, 1.0);
  DVL::SetConstant(d.data(), 4, 1, 0.125);
  EXPECT_EQ(d, std::vector<double>(4, 0.125));
}

TEST(VectorKernels, CountZeroTouchesNothing) {
  std::vector<float> v = {kCanary, kCanary};
  const std::vector<float> original = v;
  DVL::SetConstant(v.data(), 0, 1, 1.0f);
  DVL::FloatRow(v.data(), 0, 1, 1.0f, 1.0f);
  DVL::AddFloat(v.data(), 0, 1.0f);
  DVL::MulFloat(v.data(), 0, 2u, 2.0f);
  DVL::ClipVector(v.data(), 0, 1, 0.0f, 1.0f);
  DVL::CalcLogdB(v.data(), 0, 1, 1.0f);
  DVL::VectorWeightedSum(v.data(), 1, v.data(), 1, v.data(), 1, 0, 1.0f, 1.0f);
  DVL::VectorAbsVal(v.data() + 1, 1, v.data(), 1, 0);
  DVL::MaximizeVectors(v.data() + 1, 1, v.data(), 1, 0);
  ExpectSameBits(original, v, "count 0");
}

TEST(VectorKernels, StridedTwoVectorKernels) {
  // Interleaved pairs: the destination is channel 0 of a two-channel buffer, the source has
  // stride 3; stride 0 on the source broadcasts one element.
  std::vector<float> dst = {5, 100, 1, 100, 7, 100};
  const std::vector<float> src = {3, 0, 0, 4, 0, 0, 2};
  DVL::MinimizeVectors(dst.data(), 2, src.data(), 3, 3);
  EXPECT_EQ(dst, (std::vector<float>{3, 100, 1, 100, 2, 100}));
  DVL::MaximizeVectors(dst.data(), 2, src.data() + 3, 0, 3);
  EXPECT_EQ(dst, (std::vector<float>{4, 100, 4, 100, 4, 100}));
  DVL::VectorAddVector(dst.data(), 2, src.data(), 3, 3, 2.0f);
  EXPECT_EQ(dst, (std::vector<float>{10, 100, 12, 100, 8, 100}));
  std::vector<float> absDst(3);
  const std::vector<float> neg = {-1, 9, -2, 9, 3};
  DVL::VectorAbsVal(absDst.data(), 1, neg.data(), 2, 3);
  EXPECT_EQ(absDst, (std::vector<float>{1, 2, 3}));
  DVL::VectorWeightedSum(absDst.data(), 1, neg.data(), 2, 3, 2.0f, 1.0f);
  EXPECT_EQ(absDst, (std::vector<float>{1, 2, 9}));
}

// Polygon segments: values accumulated by repeated addition, a zero-length segment touches only
// the element at last.
struct PolygonCase {
  const char* name;
  void (*run)(float*, std::int32_t, std::int32_t, float, float);
  std::int32_t first, last;
  float firstValue, lastValue;
  std::vector<float> input, expected;
};

TEST(VectorKernels, PolygonSegments) {
  const std::vector<float> nines(9, 9.0f);
  const std::vector<PolygonCase> cases = {
      {"Set 2..6", DVL::SetVectorToPolygon, 2, 6, 0.0f, 4.0f, nines, {9, 9, 0, 1, 2, 3, 4, 9, 9}},
      {"Set first = last", DVL::SetVectorToPolygon, 4, 4, -1.0f, 5.0f, nines, {9, 9, 9, 9, 5, 9, 9, 9, 9}},
      {"Set first > last", DVL::SetVectorToPolygon, 7, 1, -1.0f, 5.0f, nines, {9, 5, 9, 9, 9, 9, 9, 9, 9}},
      {"Min reversed lowers", DVL::MinimizeVectorAndPolygon, 5, 3, 0.0f, 2.0f, nines,
       {9, 9, 9, 2, 9, 9, 9, 9, 9}},
      {"Min reversed keeps", DVL::MinimizeVectorAndPolygon, 5, 3, 0.0f, 20.0f, nines, nines},
      {"Min reversed NaN element", DVL::MinimizeVectorAndPolygon, 5, 3, 0.0f, 20.0f,
       {9, 9, 9, kNaN, 9}, {9, 9, 9, 20.0f, 9}},
      {"Min 0..8", DVL::MinimizeVectorAndPolygon, 0, 8, 16.0f, 0.0f, nines, {9, 9, 9, 9, 8, 6, 4, 2, 0}},
      {"Max 0..8", DVL::MaximizeVectorAndPolygon, 0, 8, 16.0f, 0.0f, nines, {16, 14, 12, 10, 9, 9, 9, 9, 9}},
      {"Max reversed", DVL::MaximizeVectorAndPolygon, 6, 2, 0.0f, 10.0f, nines, {9, 9, 10, 9, 9, 9, 9, 9, 9}},
  };
  for (const PolygonCase& c : cases) {
    std::vector<float> v = c.input;
    c.run(v.data(), c.first, c.last, c.firstValue, c.lastValue);
    ExpectSameBits(c.expected, v, c.name);
  }
}

TEST(VectorKernels, PolygonAccumulatesItsRunningValue) {
  // 0.1 steps: the value at last is the sum of the additions, not 1 computed afresh.
  std::vector<float> v(11);
  DVL::SetVectorToPolygon(v.data(), 0, 10, 0.0f, 1.0f);
  float expected = 0.0f;
  const float step = 1.0f / 10.0f;
  for (std::size_t i = 0; i < v.size(); ++i, expected += step)
    EXPECT_EQ(Bits(v[i]), Bits(expected)) << i;
}

}  // namespace
