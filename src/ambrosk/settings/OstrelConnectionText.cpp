// The texts of a data-server connection: the derived label, the server URL,
// and the UTF-8 forms the client and its callers take, cut where a buffer
// ends only between whole characters.
#include "ambrosk/settings/OstrelConnectionInfo.h"

#include <cstdint>

const wchar_t* const COstrelConnectionInfo::kLoopbackHost = L"localhost";

namespace {

std::string OstrelUtf8(const CString& text) {
  if (text.IsEmpty())
    return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

// The next code point of a UTF-8 text and its length in bytes; a byte that
// starts no valid sequence counts alone as U+FFFD, as the system's own
// conversion does.
std::uint32_t OstrelNextCodePoint(const unsigned char* at, std::size_t& length) {
  const unsigned char lead = at[0];
  length = 1;
  if (lead < 0x80)
    return lead;
  std::size_t count = 0;
  std::uint32_t code = 0;
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 2;
    code = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 3;
    code = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 4;
    code = lead & 0x07;
    least = 0x10000;
  } else {
    return 0xFFFD;
  }
  // The terminator is no continuation byte, so the text never runs past it.
  for (std::size_t i = 1; i < count; ++i) {
    if ((at[i] & 0xC0) != 0x80)
      return 0xFFFD;
    code = (code << 6) | (at[i] & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return 0xFFFD;
  length = count;
  return code;
}

}  // namespace

void COstrelConnectionInfo::SetLabel(const wchar_t* label) {
  if (label && *label) {
    Label = label;
    return;
  }
  if (Factory != L"Factory")
    Label.Format(L"%s %s", Line.GetString(), Factory.GetString());
  else
    Label = Line;
}

void COstrelConnectionInfo::BuildServerUrl() {
  ServerUrl.Format(L"%s://%s/%s", UseHttps ? L"https" : L"http",
                   ServerName.IsEmpty() ? kLoopbackHost : ServerName.GetString(), YmbraServiceUrl());
  m_utf8Url = OstrelUtf8(ServerUrl);
}

void COstrelConnectionInfo::RefreshUtf8Names() {
  m_utf8Factory = OstrelUtf8(Factory);
  m_utf8Line = OstrelUtf8(Line);
}

void COstrelConnectionInfo::AfterRead(const wchar_t* label) {
  SetLabel(label);
  BuildServerUrl();
  RefreshUtf8Names();
}

const char* COstrelConnectionInfo::Wchar2Utf8(const wchar_t* text) {
  std::size_t out = 0;
  for (const wchar_t* at = text; at && *at;) {
    std::uint32_t code = static_cast<std::uint16_t>(*at++);
    if (code >= 0xD800 && code <= 0xDBFF && *at >= 0xDC00 && *at <= 0xDFFF)
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint16_t>(*at++) - 0xDC00);
    else if (code >= 0xD800 && code <= 0xDFFF)
      code = 0xFFFD;  // half a pair
    const std::size_t length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    if (length > kScratchSize - 1 - out)
      break;
    char* bytes = m_utf8Scratch + out;
    if (length == 1) {
      bytes[0] = static_cast<char>(code);
    } else {
      static const unsigned char kLeads[5] = {0, 0, 0xC0, 0xE0, 0xF0};
      for (std::size_t i = length - 1; i > 0; --i) {
        bytes[i] = static_cast<char>(0x80 | (code & 0x3F));
        code >>= 6;
      }
      bytes[0] = static_cast<char>(kLeads[length] | code);
    }
    out += length;
  }
  m_utf8Scratch[out] = '\0';
  return m_utf8Scratch;
}

const wchar_t* COstrelConnectionInfo::Utf82Wchar(const char* text) {
  std::size_t out = 0;
  const auto* at = reinterpret_cast<const unsigned char*>(text);
  while (at && *at) {
    std::size_t length = 0;
    const std::uint32_t code = OstrelNextCodePoint(at, length);
    const std::size_t units = code >= 0x10000 ? 2 : 1;
    if (units > kScratchSize - 1 - out)
      break;
    if (units == 2) {
      m_wideScratch[out++] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
      m_wideScratch[out++] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      m_wideScratch[out++] = static_cast<wchar_t>(code);
    }
    at += length;
  }
  m_wideScratch[out] = L'\0';
  return m_wideScratch;
}

