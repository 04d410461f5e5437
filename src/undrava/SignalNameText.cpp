#include "undrava/SignalNameText.h"

#include <cstdint>

namespace SignalNameText {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The UTF-8 form of one code point; returns its length (1 to 4).
size_t EncodeCodePoint(char32_t c, unsigned char (&bytes)[4]) {
  if (c < 0x80) {
    bytes[0] = static_cast<unsigned char>(c);
    return 1;
  }
  if (c < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
  bytes[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
  bytes[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  return 4;
}

// The next code point of a UTF-16 text; a lone surrogate gives U+FFFD.
char32_t NextUtf16(const wchar_t*& p) {
  const char32_t u = static_cast<std::uint16_t>(*p++);
  if (u >= 0xD800 && u <= 0xDBFF) {
    const char32_t v = static_cast<std::uint16_t>(*p);
    if (v >= 0xDC00 && v <= 0xDFFF) {
      ++p;
      return 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
    }
    return kReplacement;
  }
  if (u >= 0xDC00 && u <= 0xDFFF)
    return kReplacement;
  return u;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// The next code point of UTF-8 bytes [p, end). An invalid sequence gives
// U+FFFD for its longest valid beginning (at least one byte), so that the
// byte that broke it starts the next character.
char32_t NextUtf8(const unsigned char*& p, const unsigned char* end) {
  const unsigned char lead = *p++;
  if (lead < 0x80)
    return lead;
  size_t more;
  char32_t c;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (InRange(lead, 0xC2, 0xDF)) {
    more = 1;
    c = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    more = 2;
    c = lead & 0x0F;
    if (lead == 0xE0)
      low = 0xA0;
    else if (lead == 0xED)
      high = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    more = 3;
    c = lead & 0x07;
    if (lead == 0xF0)
      low = 0x90;
    else if (lead == 0xF4)
      high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return kReplacement;
  }
  for (size_t k = 0; k < more; ++k) {
    if (p == end || !InRange(*p, k == 0 ? low : 0x80, k == 0 ? high : 0xBF))
      return kReplacement;
    c = (c << 6) | (*p++ & 0x3F);
  }
  return c;
}

}  // namespace

size_t ToUtf8(const wchar_t* text, char* out, size_t capacity, bool wholeCharacters) {
  size_t used = 0;
  const size_t limit = capacity - 1;
  if (text) {
    const wchar_t* p = text;
    while (*p && used < limit) {
      unsigned char bytes[4];
      const size_t n = EncodeCodePoint(NextUtf16(p), bytes);
      if (wholeCharacters && n > limit - used)
        break;
      for (size_t k = 0; k < n && used < limit; ++k)
        out[used++] = static_cast<char>(bytes[k]);
    }
  }
  out[used] = '\0';
  return used;
}

size_t FromUtf8(const char* bytes, size_t length, wchar_t* out, size_t capacity) {
  size_t used = 0;
  const size_t limit = capacity - 1;
  if (bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p;
    while (static_cast<size_t>(end - p) < length && *end)
      ++end;
    while (p < end) {
      const char32_t c = NextUtf8(p, end);
      if (c >= 0x10000) {
        if (limit - used < 2)
          break;
        out[used++] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        out[used++] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        if (limit - used < 1)
          break;
        out[used++] = static_cast<wchar_t>(c);
      }
    }
  }
  out[used] = L'\0';
  return used;
}

}  // namespace SignalNameText
