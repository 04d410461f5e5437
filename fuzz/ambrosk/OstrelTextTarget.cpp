// The UTF-8 conversions of a data-server connection into its own buffers:
// any bytes as UTF-8 text, and as UTF-16 text, converted. Every result ends
// inside its 256 elements, is valid in its encoding (no half pair, no cut
// sequence), and valid UTF-8 comes back as a prefix of itself.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "driver/FuzzTarget.h"

namespace FuzzOstrelText {

bool ValidUtf8(const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  return length == 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, nullptr, 0) > 0;
}

bool WholePairs(const wchar_t* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= length || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
        return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static COstrelConnectionInfo info;
  const std::string bytes(reinterpret_cast<const char*>(data), size);  // cut at a zero byte by the reader
  const wchar_t* wide = info.Utf82Wchar(bytes.c_str());
  const wchar_t* wideEnd = std::wmemchr(wide, L'\0', COstrelConnectionInfo::kScratchSize);
  Fuzz::Check(wideEnd != nullptr, "the wide text runs past its buffer");
  Fuzz::Check(WholePairs(wide, static_cast<std::size_t>(wideEnd - wide)), "the wide text holds half a pair");
  const std::wstring wideCopy(wide);

  const char* back = info.Wchar2Utf8(wideCopy.c_str());
  const char* backEnd = static_cast<const char*>(std::memchr(back, '\0', COstrelConnectionInfo::kScratchSize));
  Fuzz::Check(backEnd != nullptr, "the UTF-8 text runs past its buffer");
  Fuzz::Check(ValidUtf8(back), "the UTF-8 text is cut inside a sequence");
  if (ValidUtf8(bytes.c_str()))
    Fuzz::Check(std::strncmp(bytes.c_str(), back, std::strlen(back)) == 0, "valid UTF-8 does not come back");

  // The same bytes as UTF-16 units.
  std::wstring units(size / 2, L'\0');
  if (!units.empty())
    std::memcpy(units.data(), data, units.size() * sizeof(wchar_t));
  const char* utf8 = info.Wchar2Utf8(units.c_str());
  Fuzz::Check(std::memchr(utf8, '\0', COstrelConnectionInfo::kScratchSize) != nullptr,
              "the UTF-8 text runs past its buffer");
  Fuzz::Check(ValidUtf8(utf8), "UTF-16 text gives invalid UTF-8");
  return 0;
}

const Fuzz::CRegistration registration("ostreltext", FuzzOne,
                                       {"\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3\xA4", "\xED\xA0\x80", "\x3D\xD8"});

}  // namespace FuzzOstrelText
