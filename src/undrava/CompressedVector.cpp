#include "undrava/CompressedVector.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "hovrandi/VectorStatistics.h"

namespace {

constexpr size_t kCompressedWritePiece = 16 * 1024;   // samples per Write call, in the cache while they are written
constexpr size_t kCompressedDecodePiece = 4 * 1024;   // bytes decoded from a copy on the stack
constexpr size_t kCompressedFirstRead = 1024 * 1024;  // first piece of a buffered read
constexpr float kCompressedInverse255 = 0.003921569f;

void CompressedPutWord(unsigned char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
void CompressedPutFloat(unsigned char* p, float v) { std::memcpy(p, &v, 4); }

// One quantised byte: the product in float, widened, 0.5 added in double,
// truncated toward zero, the low 8 bits. A position beyond the integer range
// (NaN, infinite) gives what the processor's truncation gives there: 0.
unsigned char CompressedQuantiseSample(float y, float minimum, float k) {
  const float t = (y - minimum) * k * 255.0f;
  const double d = static_cast<double>(t) + 0.5;
  if (!(d > -2147483649.0 && d < 2147483648.0))
    return 0;
  return static_cast<unsigned char>(static_cast<std::int32_t>(d) & 0xFF);
}

// Sixteen samples at a time. For 0 <= t < 256 the widened sum t + 0.5 is
// exact in double and truncating it is flooring it, so the byte is t rounded
// half up, found in float; sixteen samples with any t outside that range
// (NaN among them) go through CompressedQuantiseSample.
void QuantisePiece(const float* y, size_t n, float minimum, float k, unsigned char* out) {
  const __m128 vmin = _mm_set1_ps(minimum);
  const __m128 vk = _mm_set1_ps(k);
  const __m128 v255 = _mm_set1_ps(255.0f);
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 zero = _mm_setzero_ps();
  const __m128 limit = _mm_set1_ps(256.0f);
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i q[4];
    int inside = 0xF;  // a bit a lane, cleared where a t is outside
    for (int j = 0; j < 4; ++j) {
      const __m128 t = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(y + i + 4 * j), vmin), vk), v255);
      inside &= _mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(t, zero), _mm_cmplt_ps(t, limit)));
      const __m128i whole = _mm_cvttps_epi32(t);
      const __m128 fraction = _mm_sub_ps(t, _mm_cvtepi32_ps(whole));
      const __m128i up = _mm_castps_si128(_mm_cmpge_ps(fraction, half));
      q[j] = _mm_and_si128(_mm_sub_epi32(whole, up), lowByte);
    }
    if (inside != 0xF) {
      for (size_t m = i; m < i + 16; ++m)
        out[m] = CompressedQuantiseSample(y[m], minimum, k);
      continue;
    }
    const __m128i w0 = _mm_packs_epi32(q[0], q[1]);
    const __m128i w1 = _mm_packs_epi32(q[2], q[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w0, w1));
  }
  for (; i < n; ++i)
    out[i] = CompressedQuantiseSample(y[i], minimum, k);
}

// The same in AVX2, thirty-two samples at a time, for processors that have it.
__attribute__((target("avx2"))) void QuantisePieceAvx2(const float* y, size_t n, float minimum, float k,
                                                       unsigned char* out) {
  const __m256 vmin = _mm256_set1_ps(minimum);
  const __m256 vk = _mm256_set1_ps(k);
  const __m256 v255 = _mm256_set1_ps(255.0f);
  const __m256 half = _mm256_set1_ps(0.5f);
  const __m256 zero = _mm256_setzero_ps();
  const __m256 limit = _mm256_set1_ps(256.0f);
  const __m256i lowByte = _mm256_set1_epi32(0xFF);
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256i q[4];
    __m256 inside = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    for (int j = 0; j < 4; ++j) {
      const __m256 t = _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(y + i + 8 * j), vmin), vk), v255);
      const __m256 inRange = _mm256_and_ps(_mm256_cmp_ps(t, zero, _CMP_GE_OQ), _mm256_cmp_ps(t, limit, _CMP_LT_OQ));
      inside = _mm256_and_ps(inside, inRange);
      const __m256i whole = _mm256_cvttps_epi32(t);
      const __m256 fraction = _mm256_sub_ps(t, _mm256_cvtepi32_ps(whole));
      const __m256i up = _mm256_castps_si256(_mm256_cmp_ps(fraction, half, _CMP_GE_OQ));
      q[j] = _mm256_and_si256(_mm256_sub_epi32(whole, up), lowByte);
    }
    if (_mm256_movemask_ps(inside) != 0xFF) {
      for (size_t m = i; m < i + 32; ++m)
        out[m] = CompressedQuantiseSample(y[m], minimum, k);
      continue;
    }
    // The packs work within 128-bit halves; the permutation puts the bytes in order.
    const __m256i w0 = _mm256_packs_epi32(q[0], q[1]);
    const __m256i w1 = _mm256_packs_epi32(q[2], q[3]);
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(w0, w1), order);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bytes);
  }
  // Clean upper halves, or the SSE code that follows runs far slower.
  _mm256_zeroupper();
  QuantisePiece(y + i, n - i, minimum, k, out + i);
}

bool QuantiseWithAvx2() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

void DecodePiece(const unsigned char* __restrict bytes, size_t n, float f, float minimum, float* __restrict out) {
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<float>(bytes[i]) * f + minimum;
}

// Minimum and maximum over pieces of the samples, as one pass of
// VectorMinMax over all of them gives them: both start at the first sample,
// and a later piece that starts with NaN is taken from its first number on,
// since NaN replaces neither.
struct CompressedRunningRange {
  bool started = false;
  float lo = 0.0f;
  float hi = 0.0f;

  void Take(const float* v, size_t n) {
    if (!started) {
      if (n == 0)
        return;
      DVL::VectorMinMax(v, n, 1, lo, hi);
      started = true;
      return;
    }
    while (n && !(v[0] == v[0])) {
      ++v;
      --n;
    }
    if (n == 0)
      return;
    float a, b;
    DVL::VectorMinMax(v, n, 1, a, b);
    lo = a < lo ? a : lo;
    hi = b > hi ? b : hi;
  }
};

bool CompressedReadExactly(CFile& file, void* data, size_t bytes) {
  return bytes == 0 || file.Read(data, static_cast<UINT>(bytes)) == bytes;
}

}  // namespace

CCompressedVector::~CCompressedVector() { std::free(m_Buffer); }

std::uint32_t CCompressedVector::Fill(const float* samples, size_t n, float xmin, float xmax, std::uint32_t mode) {
  const size_t width = mode == 0 ? 4 : 1;
  if (n > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()) / width)
    return 0;
  m_Mode = mode;
  m_Samples = samples;
  m_Count = n;
  m_XMin = xmin;
  m_XMax = xmax;
  m_Min = 0.0f;
  m_Max = 0.0f;
  m_ByteCount = static_cast<std::uint32_t>(n * width);
  m_BlockSize = kHeadBytes + m_ByteCount;
  return m_BlockSize;
}

void CCompressedVector::WriteHead(CFile& file) const {
  unsigned char head[kHeadBytes];
  CompressedPutWord(head, m_Mode);
  CompressedPutWord(head + 4, m_ByteCount);
  CompressedPutWord(head + 8, m_BlockSize);
  CompressedPutFloat(head + 12, m_XMin);
  CompressedPutFloat(head + 16, m_XMax);
  CompressedPutFloat(head + 20, m_Min);
  CompressedPutFloat(head + 24, m_Max);
  file.Write(head, kHeadBytes);
}

void CCompressedVector::Write(CFile& file) {
  // Into a memory file the floats are copied while their range is found, in
  // one pass, and the range is put into the head afterwards.
  if (m_Mode == 0 && m_Count > kCompressedWritePiece && file.IsKindOf(RUNTIME_CLASS(CMemFile))) {
    WriteFloatsInOnePass(file);
    return;
  }
  CompressedRunningRange range;
  for (size_t done = 0; done < m_Count; done += kCompressedWritePiece)
    range.Take(m_Samples + done, std::min(kCompressedWritePiece, m_Count - done));
  m_Min = range.lo;
  m_Max = range.hi;
  WriteHead(file);
  if (m_Count == 0)
    return;
  if (m_Mode == 0) {
    file.Write(m_Samples, m_ByteCount);
    return;
  }
  // A constant curve gives all bytes 0.
  const float k = m_Max == m_Min ? 0.0f : 1.0f / (m_Max - m_Min);
  unsigned char piece[kCompressedWritePiece];
  const bool avx2 = QuantiseWithAvx2();
  for (size_t done = 0; done < m_Count;) {
    const size_t n = std::min(kCompressedWritePiece, m_Count - done);
    if (avx2)
      QuantisePieceAvx2(m_Samples + done, n, m_Min, k, piece);
    else
      QuantisePiece(m_Samples + done, n, m_Min, k, piece);
    file.Write(piece, static_cast<UINT>(n));
    done += n;
  }
}

void CCompressedVector::WriteFloatsInOnePass(CFile& file) {
  const ULONGLONG start = file.GetPosition();
  WriteHead(file);
  CompressedRunningRange range;
  for (size_t done = 0; done < m_Count;) {
    const size_t n = std::min(kCompressedWritePiece, m_Count - done);
    range.Take(m_Samples + done, n);
    file.Write(m_Samples + done, static_cast<UINT>(n * sizeof(float)));
    done += n;
  }
  m_Min = range.lo;
  m_Max = range.hi;
  const ULONGLONG end = file.GetPosition();
  unsigned char extremes[8];
  CompressedPutFloat(extremes, m_Min);
  CompressedPutFloat(extremes + 4, m_Max);
  file.Seek(static_cast<LONGLONG>(start + 20), CFile::begin);
  file.Write(extremes, sizeof extremes);
  file.Seek(static_cast<LONGLONG>(end), CFile::begin);
}

bool CCompressedVector::ReadHead(CFile& file) {
  unsigned char head[kHeadBytes];
  if (!CompressedReadExactly(file, head, kHeadBytes))
    return false;
  std::uint32_t mode, bytes, size;
  std::memcpy(&mode, head, 4);
  std::memcpy(&bytes, head + 4, 4);
  std::memcpy(&size, head + 8, 4);
  // The count is a signed field; the block size is not looked at.
  if ((mode != 0 && mode != 1) || bytes > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  m_Mode = mode;
  m_ByteCount = bytes;
  m_BlockSize = size;
  std::memcpy(&m_XMin, head + 12, 4);
  std::memcpy(&m_XMax, head + 16, 4);
  std::memcpy(&m_Min, head + 20, 4);
  std::memcpy(&m_Max, head + 24, 4);
  return true;
}

// Mode 1 reads the bytes into the last quarter of the room and decodes them
// forward: sample i is written only after byte i and all bytes before it
// were read.
bool CCompressedVector::ReadInto(CFile& file, float* samples) {
  const size_t n = SampleCount();
  if (m_Mode == 0) {
    unsigned char rest[4];
    return CompressedReadExactly(file, samples, n * 4) && CompressedReadExactly(file, rest, m_ByteCount - n * 4);
  }
  unsigned char* bytes = reinterpret_cast<unsigned char*>(samples) + 3 * n;
  if (!CompressedReadExactly(file, bytes, n))
    return false;
  Decode(bytes, samples);
  return true;
}

bool CCompressedVector::Reserve(size_t bytes) {
  if (bytes <= m_Capacity)
    return true;
  void* grown = std::realloc(m_Buffer, bytes);
  if (!grown)
    return false;
  m_Buffer = static_cast<unsigned char*>(grown);
  m_Capacity = bytes;
  return true;
}

// Room is only made for bytes that arrived: each piece at most doubles it.
bool CCompressedVector::ReadBuffered(CFile& file) {
  const size_t total = m_ByteCount;
  size_t done = 0;
  while (done < total) {
    const size_t room = std::min(total, std::max(kCompressedFirstRead, 2 * done));
    if (!Reserve(room) || !CompressedReadExactly(file, m_Buffer + done, room - done))
      return false;
    done = room;
  }
  return true;
}

void CCompressedVector::DecodeBuffered(float* samples) const {
  if (m_Mode == 0)
    std::memcpy(samples, m_Buffer, SampleCount() * 4);
  else
    Decode(m_Buffer, samples);
}

// The bytes may lie inside the samples' own room (see ReadInto): each piece
// is copied out before its samples are written.
void CCompressedVector::Decode(const unsigned char* bytes, float* samples) const {
  const size_t n = SampleCount();
  const float f = (m_Max - m_Min) * kCompressedInverse255;
  unsigned char piece[kCompressedDecodePiece];
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(kCompressedDecodePiece, n - done);
    std::memcpy(piece, bytes + done, count);
    DecodePiece(piece, count, f, m_Min, samples + done);
    done += count;
  }
}
