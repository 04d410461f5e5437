// One sample block of an equidistant curve in its file form while it is
// written or read: seven 4-byte header words (mode, data byte count, block
// size, x range, minimum, maximum) and the data, 8-bit quantised (mode 1) or
// as floats (mode 0). Internal to the library.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

class CCompressedVector {
public:
  static constexpr std::uint32_t kHeadBytes = 28;

  CCompressedVector() = default;
  ~CCompressedVector();
  CCompressedVector(const CCompressedVector&) = delete;
  CCompressedVector& operator=(const CCompressedVector&) = delete;

  // Writing: describes n samples, which are not copied and must stay until
  // Write (which finds their range). Returns the block size, or 0 when the
  // data byte count does not fit the record's signed 32-bit count.
  std::uint32_t Fill(const float* samples, size_t n, float xmin, float xmax, std::uint32_t mode);
  // The head and the data; exceptions of the file pass through.
  void Write(CFile& file);

  // Reading: the head; false when it is short, the mode is not 0 or 1 or the
  // byte count is negative.
  bool ReadHead(CFile& file);
  // The data into room for SampleCount() floats, decoded there.
  bool ReadInto(CFile& file, float* samples);
  // The data into a buffer of its own that grows as the bytes arrive, for
  // files that cannot tell how much they still hold.
  bool ReadBuffered(CFile& file);
  // Decodes what ReadBuffered read.
  void DecodeBuffered(float* samples) const;

  std::uint32_t Mode() const { return m_Mode; }
  std::uint32_t ByteCount() const { return m_ByteCount; }
  std::uint32_t BlockSize() const { return m_BlockSize; }
  size_t SampleCount() const { return m_Mode == 1 ? m_ByteCount : m_ByteCount / 4; }
  float XMin() const { return m_XMin; }
  float XMax() const { return m_XMax; }
  float Minimum() const { return m_Min; }
  float Maximum() const { return m_Max; }

private:
  void WriteHead(CFile& file) const;
  void WriteFloatsInOnePass(CFile& file);
  void Decode(const unsigned char* bytes, float* samples) const;
  bool Reserve(size_t bytes);

  std::uint32_t m_Mode = 1;
  std::uint32_t m_ByteCount = 0;
  size_t m_Capacity = 0;
  std::uint32_t m_BlockSize = kHeadBytes;
  float m_XMin = 0.0f;
  float m_XMax = 0.0f;
  float m_Min = 0.0f;
  float m_Max = 0.0f;
  unsigned char* m_Buffer = nullptr;  // quantised pieces while writing, the data bytes while reading
  const float* m_Samples = nullptr;   // the samples being written
  size_t m_Count = 0;
};
