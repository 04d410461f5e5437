/*
 * Looks for the version in an XML declaration by plain text search, without a parser. The file
 * variant turns the first bytes into wide characters and passes them to the text check. What gives
 * no version to judge, such as null text, a missing attribute or a failed read, counts as
 * readable.
 */
#include "dovrane/XmlDeclaration.h"

#include <cwchar>
#include <string>

namespace {

bool IsXmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

bool XmlDeclaration::HasReadableVersion(const wchar_t* text, std::size_t length) {
  if (!text)
    return true;
  std::size_t at = 0;
  if (at < length && text[at] == 0xFEFF)
    ++at;
  // The sixth character must be white space, so "<?xml-stylesheet" is not taken for a declaration.
  if (length - at < 6 || std::wcsncmp(text + at, L"<?xml", 5) != 0 || !IsXmlSpace(text[at + 5]))
    return true;
  // The declaration ends at "?>"; only its version attribute is looked at.
  std::size_t end = at + 5;
  while (end + 1 < length && !(text[end] == L'?' && text[end + 1] == L'>'))
    ++end;
  const std::wstring declaration(text + at + 5, text + end);
  const std::size_t name = declaration.find(L"version");
  if (name == std::wstring::npos)
    return true;
  std::size_t p = name + 7;
  while (p < declaration.size() && IsXmlSpace(declaration[p]))
    ++p;
  if (p >= declaration.size() || declaration[p] != L'=')
    return true;
  ++p;
  while (p < declaration.size() && IsXmlSpace(declaration[p]))
    ++p;
  if (p >= declaration.size() || (declaration[p] != L'"' && declaration[p] != L'\''))
    return true;
  const std::size_t close = declaration.find(declaration[p], p + 1);
  // Without a closing quote the rest of the declaration is the value, so a long version cut off by
  // the end of the text is still refused.
  const std::size_t count = close == std::wstring::npos ? std::wstring::npos : close - p - 1;
  const std::wstring version = declaration.substr(p + 1, count);
  return version == L"1.0" || version == L"1.1";
}

bool XmlDeclaration::FileHasReadableVersion(const wchar_t* path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return true;
  unsigned char head[1024];
  DWORD got = 0;
  const BOOL read = ReadFile(file, head, sizeof head, &got, nullptr);
  CloseHandle(file);
  if (!read)
    return true;
  std::wstring text;
  if (got >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF))) {
    const bool little = head[0] == 0xFF;
    // Each pair of bytes makes one character, 3C 00 or 00 3C giving "<" by the mark; an odd last
    // byte is dropped.
    for (DWORD i = 2; i + 1 < got; i += 2)
      text.push_back(static_cast<wchar_t>(little ? head[i] | (head[i + 1] << 8) : (head[i] << 8) | head[i + 1]));
  } else {
    // Skips the UTF-8 mark; later bytes are not decoded, which is enough because the markup
    // searched for is ASCII.
    DWORD i = got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF ? 3 : 0;
    for (; i < got; ++i)
      text.push_back(static_cast<wchar_t>(head[i]));
  }
  return HasReadableVersion(text.c_str(), text.size());
}
