#include "undrava/CompressedVector.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "hovrandi/VectorStatistics.h"

namespace {

constexpr size_t kCompressedWritePiece = 32 * 1024;   // quantised bytes per Write call
constexpr size_t kCompressedDecodePiece = 4 * 1024;   // bytes decoded from a copy on the stack
constexpr size_t kCompressedFirstRead = 1024 * 1024;  // first piece of a buffered read
constexpr float kCompressedInverse255 = 0.003921569f;

void PutWord(unsigned char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
void PutFloat(unsigned char* p, float v) { std::memcpy(p, &v, 4); }

// One quantised byte: the product in float, widened, 0.5 added in double,
// truncated toward zero, the low 8 bits. A position beyond the integer range
// (NaN, infinite) gives what the processor's truncation gives there: 0.
unsigned char QuantiseSample(float y, float minimum, float k) {
  const float t = (y - minimum) * k * 255.0f;
  const double d = static_cast<double>(t) + 0.5;
  if (!(d > -2147483649.0 && d < 2147483648.0))
    return 0;
  return static_cast<unsigned char>(static_cast<std::int32_t>(d) & 0xFF);
}

// Sixteen samples at a time with the same arithmetic as QuantiseSample.
void QuantisePiece(const float* y, size_t n, float minimum, float k, unsigned char* out) {
  const __m128 vmin = _mm_set1_ps(minimum);
  const __m128 vk = _mm_set1_ps(k);
  const __m128 v255 = _mm_set1_ps(255.0f);
  const __m128d half = _mm_set1_pd(0.5);
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i q[4];
    for (int j = 0; j < 4; ++j) {
      const __m128 t = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(y + i + 4 * j), vmin), vk), v255);
      const __m128i a = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(t), half));
      const __m128i b = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), half));
      q[j] = _mm_and_si128(_mm_unpacklo_epi64(a, b), lowByte);
    }
    const __m128i w0 = _mm_packs_epi32(q[0], q[1]);
    const __m128i w1 = _mm_packs_epi32(q[2], q[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(w0, w1));
  }
  for (; i < n; ++i)
    out[i] = QuantiseSample(y[i], minimum, k);
}

void DecodePiece(const unsigned char* __restrict bytes, size_t n, float f, float minimum, float* __restrict out) {
  for (size_t i = 0; i < n; ++i)
    out[i] = static_cast<float>(bytes[i]) * f + minimum;
}

bool ReadExactly(CFile& file, void* data, size_t bytes) {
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
  if (n)
    DVL::VectorMinMax(samples, n, 1, m_Min, m_Max);
  m_ByteCount = static_cast<std::uint32_t>(n * width);
  m_BlockSize = kHeadBytes + m_ByteCount;
  return m_BlockSize;
}

void CCompressedVector::Write(CFile& file) {
  unsigned char head[kHeadBytes];
  PutWord(head, m_Mode);
  PutWord(head + 4, m_ByteCount);
  PutWord(head + 8, m_BlockSize);
  PutFloat(head + 12, m_XMin);
  PutFloat(head + 16, m_XMax);
  PutFloat(head + 20, m_Min);
  PutFloat(head + 24, m_Max);
  file.Write(head, kHeadBytes);
  if (m_Count == 0)
    return;
  if (m_Mode == 0) {
    file.Write(m_Samples, m_ByteCount);
    return;
  }
  // A constant curve gives all bytes 0.
  const float k = m_Max == m_Min ? 0.0f : 1.0f / (m_Max - m_Min);
  unsigned char piece[kCompressedWritePiece];
  for (size_t done = 0; done < m_Count;) {
    const size_t n = std::min(kCompressedWritePiece, m_Count - done);
    QuantisePiece(m_Samples + done, n, m_Min, k, piece);
    file.Write(piece, static_cast<UINT>(n));
    done += n;
  }
}

bool CCompressedVector::ReadHead(CFile& file) {
  unsigned char head[kHeadBytes];
  if (!ReadExactly(file, head, kHeadBytes))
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
    return ReadExactly(file, samples, n * 4) && ReadExactly(file, rest, m_ByteCount - n * 4);
  }
  unsigned char* bytes = reinterpret_cast<unsigned char*>(samples) + 3 * n;
  if (!ReadExactly(file, bytes, n))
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
    if (!Reserve(room) || !ReadExactly(file, m_Buffer + done, room - done))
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
