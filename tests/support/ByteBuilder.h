// Test helper for binary fixtures: little-endian fields appended byte by
// byte, so that readers are checked against the layout rather than against
// our own writers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class ByteBuilder {
 public:
  using Bytes = std::vector<std::uint8_t>;

  ByteBuilder& U8(std::uint8_t v) {
    m_bytes.push_back(v);
    return *this;
  }
  ByteBuilder& U16(std::uint16_t v) { return U8(std::uint8_t(v)).U8(std::uint8_t(v >> 8)); }
  ByteBuilder& U32(std::uint32_t v) { return U16(std::uint16_t(v)).U16(std::uint16_t(v >> 16)); }
  ByteBuilder& F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
  }
  ByteBuilder& Raw(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  ByteBuilder& Raw(const std::string& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // Four characters in reading order.
  ByteBuilder& DType(const char (&dtype)[5]) { return Raw(std::string(dtype, 4)); }
  ByteBuilder& Zeros(std::size_t n) {
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
  }
  // The bytes, cut to width or zero-filled up to it.
  ByteBuilder& Fixed(const std::string& bytes, std::size_t width) {
    Raw(bytes.substr(0, width));
    return Zeros(width > bytes.size() ? width - bytes.size() : 0);
  }
  // The counted text field: u32 count and the stored bytes (the padding
  // blanks included).
  ByteBuilder& Text(const std::string& stored) {
    U32(static_cast<std::uint32_t>(stored.size()));
    return Raw(stored);
  }
  // The counted text field written with a reserve: the count covers the
  // text's bytes and the padding blanks behind them.
  ByteBuilder& Text(const std::string& utf8, std::size_t blanks) {
    return Text(utf8 + std::string(blanks, ' '));
  }
  // A label field of width w: the short form (the text, its zero and zero
  // filler up to w) when the text with its zero fits, else the long form
  // (0x01, the length L of the text with its zero, and those L bytes).
  ByteBuilder& Label(const std::string& utf8, std::size_t width) {
    if (utf8.size() + 1 <= width)
      return Raw(utf8).Zeros(width - utf8.size());
    return U8(1).U8(static_cast<std::uint8_t>(utf8.size() + 1)).Raw(utf8).U8(0);
  }
  // The id/name map's file form: u32 0, u16 count, then per entry i32 id,
  // u8 length and the UTF-8 name.
  ByteBuilder& IdNameMap(const std::vector<std::pair<std::int32_t, std::string>>& entries) {
    U32(0).U16(static_cast<std::uint16_t>(entries.size()));
    for (const auto& [id, name] : entries)
      U32(static_cast<std::uint32_t>(id)).U8(static_cast<std::uint8_t>(name.size())).Raw(name);
    return *this;
  }
  // A u32 to be filled in later, e.g. a chunk length.
  std::size_t Mark() const { return m_bytes.size(); }
  ByteBuilder& PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      m_bytes[at + i] = std::uint8_t(v >> (8 * i));
    return *this;
  }

  std::size_t Size() const { return m_bytes.size(); }
  const Bytes& Get() const { return m_bytes; }

 private:
  Bytes m_bytes;
};

}  // namespace testsupport
