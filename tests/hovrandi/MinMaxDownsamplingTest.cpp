// Min/max downsampling against a plain reference of its definition, bit for bit: block positions
// accumulated in single precision, each block's extremes found by the element loop (short and
// strided blocks) or by VectorMinMax (contiguous blocks of 32 samples and more), odd widths
// ending with the middle of the last pair, then the factor. Many block lengths, strides, odd
// widths, factors, and data where the order of the samples decides the bits: NaN, zeros of both
// signs, infinities.
#include <gtest/gtest.h>

#include <hovrandi/Resampling.h>
#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>

#include <emmintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kMinMaxNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMinMaxInf = std::numeric_limits<float>::infinity();

// The block ends of the accumulated position, held so that no block is empty and the last one
// ends at the source's end.
class ReferencePositions {
public:
  ReferencePositions(float step, std::uint64_t total, std::uint64_t blocks)
      : m_step(step), m_total(total), m_blocks(blocks) {}
  std::uint64_t NextEnd() {
    ++m_index;
    m_position += m_step;
    std::uint64_t end = m_total;
    if (m_index < m_blocks) {
      const std::int64_t rounded = _mm_cvtss_si64(_mm_set_ss(m_position));
      const std::uint64_t lowest = m_previous + 1, highest = m_total - (m_blocks - m_index);
      if (rounded < 0 || static_cast<std::uint64_t>(rounded) < lowest)
        end = lowest;
      else if (static_cast<std::uint64_t>(rounded) > highest)
        end = highest;
      else
        end = static_cast<std::uint64_t>(rounded);
    }
    m_previous = end;
    return end;
  }

private:
  float m_step;
  float m_position = 0.0f;
  std::uint64_t m_total, m_blocks, m_index = 0, m_previous = 0;
};

std::vector<float> ReferenceMinMax(const float* src, std::uint32_t n, std::uint32_t stride, std::uint64_t m,
                                   float factor) {
  std::vector<float> dst(m);
  const std::uint64_t pairs = m / 2;
  ReferencePositions positions((2.0f * static_cast<float>(n)) / static_cast<float>(2 * pairs), n, pairs);
  std::uint64_t start = 0;
  for (std::uint64_t j = 0; j < pairs; ++j) {
    const std::uint64_t end = positions.NextEnd(), length = end - start;
    float lo, hi;
    if (stride == 1 && length >= 32) {
      DVL::VectorMinMax(src + start, length, 1, lo, hi);
    } else {
      const float* p = src + start * stride;
      lo = hi = *p;
      for (std::uint64_t i = 1; i < length; ++i) {
        p += stride;
        lo = *p < lo ? *p : lo;
        hi = *p > hi ? *p : hi;
      }
    }
    dst[2 * j] = lo;
    dst[2 * j + 1] = hi;
    start = end;
  }
  if (m % 2 != 0)
    dst[m - 1] = (dst[m - 3] + dst[m - 2]) * 0.5f;
  DVL::MulFloat(dst.data(), m, factor);
  return dst;
}

// The index of the first output whose bits differ, or -1.
long FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i]))
      return static_cast<long>(i);
  return -1;
}

// Sources of every kind of sample the order can matter for.
enum class Fill { Noise, SignedZeros, NaNs, NaNStarts, Infinities, Rectified };

std::vector<float> MakeSource(Fill fill, std::size_t size, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> v(size);
  for (std::size_t i = 0; i < size; ++i) {
    const float x = noise(rng);
    const unsigned pick = rng() % 100;
    switch (fill) {
      case Fill::Noise: v[i] = x; break;
      case Fill::SignedZeros: v[i] = pick < 30 ? 0.0f : pick < 60 ? -0.0f : (pick < 80 ? std::abs(x) : -std::abs(x)); break;
      case Fill::NaNs: v[i] = pick < 4 ? kMinMaxNaN : x; break;
      case Fill::NaNStarts: v[i] = pick < 25 ? kMinMaxNaN : x; break;  // many blocks begin with one
      case Fill::Infinities: v[i] = pick < 3 ? kMinMaxInf : pick < 6 ? -kMinMaxInf : x; break;
      case Fill::Rectified: v[i] = pick < 40 ? (pick < 20 ? 0.0f : -0.0f) : std::abs(x); break;
    }
  }
  return v;
}

const char* FillName(Fill fill) {
  switch (fill) {
    case Fill::Noise: return "noise";
    case Fill::SignedZeros: return "signed zeros";
    case Fill::NaNs: return "NaNs";
    case Fill::NaNStarts: return "NaN starts";
    case Fill::Infinities: return "infinities";
    case Fill::Rectified: return "rectified";
  }
  return "";
}

}  // namespace

TEST(MinMaxDownsampling, EqualsTheReferenceBitForBit) {
  // Mean block lengths from a few samples to long blocks, each with a length that does not divide
  // evenly, so that neighbouring blocks differ by one sample.
  const double lengths[] = {2.5, 3.5, 4.0, 4.6, 5.0, 6.3, 7.0, 7.9, 8.0, 9.4, 12.0, 15.5, 16.0, 20.0,
                            24.7, 31.0, 31.6, 32.0, 33.3, 40.0, 63.5, 64.0, 100.0, 257.3, 1000.0, 10000.0};
  const std::uint32_t strides[] = {1, 2, 3, 7};
  const Fill fills[] = {Fill::Noise,      Fill::SignedZeros, Fill::NaNs,
                        Fill::NaNStarts,  Fill::Infinities,  Fill::Rectified};
  std::uint32_t seed = 1;
  for (Fill fill : fills) {
    for (double length : lengths) {
      for (std::uint32_t stride : strides) {
        const std::uint64_t pairs = length >= 1000.0 ? 7 : 41;
        const auto n = static_cast<std::uint32_t>(length * static_cast<double>(pairs));
        // One sample of offset: the source starts off any vector boundary.
        const std::vector<float> buffer = MakeSource(fill, std::size_t{n} * stride + 1, seed++);
        const float* src = buffer.data() + 1;
        for (std::uint64_t m : {2 * pairs, 2 * pairs + 1}) {
          if (m < 4 || m >= n)  // m = n copies
            continue;
          for (float factor : {1.0f, -2.5f}) {
            std::vector<float> got(m + 1, -777.0f);
            DVL::DownsamlingMinMax(src, n, stride, got.data(), m, factor);
            EXPECT_EQ(got[m], -777.0f) << "wrote beyond m";
            got.resize(m);
            const std::vector<float> expected = ReferenceMinMax(src, n, stride, m, factor);
            const long at = FirstDifference(got, expected);
            EXPECT_EQ(at, -1) << FillName(fill) << ", n " << n << ", stride " << stride << ", m " << m
                              << ", factor " << factor << ": output " << at << " is "
                              << (at >= 0 ? got[static_cast<std::size_t>(at)] : 0.0f) << ", expected "
                              << (at >= 0 ? expected[static_cast<std::size_t>(at)] : 0.0f);
          }
        }
      }
    }
  }
}

// Written into its own source, the result is that of a separate destination: every block is read
// before its pair is stored.
TEST(MinMaxDownsampling, InPlaceEqualsASeparateDestination) {
  for (std::uint32_t n : {10u, 40u, 101u, 4000u}) {
    std::vector<float> src = MakeSource(Fill::Noise, n, n);
    std::vector<float> separate(n / 5);
    DVL::DownsamlingMinMax(src.data(), n, 1, separate.data(), separate.size(), 1.0f);
    DVL::DownsamlingMinMax(src.data(), n, 1, src.data(), separate.size(), 1.0f);
    src.resize(separate.size());
    EXPECT_EQ(FirstDifference(src, separate), -1) << "n " << n;
  }
}
