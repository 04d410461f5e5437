// Test helpers for text files built byte by byte: a text encoded by hand as
// UTF-8, UTF-16 (little endian) or code page 1252, and files written and read
// as plain bytes, so that readers are checked against fixtures rather than
// against our own writers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<unsigned char>;

// Code points below 0x10000 (surrogate halves pass as they are), with the
// byte-order mark unless mark is false.
inline Bytes Utf8(const std::wstring& text, bool mark = true) {
  Bytes bytes;
  if (mark)
    bytes = {0xEF, 0xBB, 0xBF};
  for (wchar_t c : text) {
    if (c < 0x80) {
      bytes.push_back(static_cast<unsigned char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<unsigned char>(0xC0 | (c >> 6)));
      bytes.push_back(static_cast<unsigned char>(0x80 | (c & 0x3F)));
    } else {
      bytes.push_back(static_cast<unsigned char>(0xE0 | (c >> 12)));
      bytes.push_back(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<unsigned char>(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

// Each UTF-16 unit low byte first, with the byte-order mark unless mark is false.
inline Bytes Utf16(const std::wstring& text, bool mark = true) {
  Bytes bytes;
  if (mark)
    bytes = {0xFF, 0xFE};
  for (wchar_t c : text) {
    bytes.push_back(static_cast<unsigned char>(c & 0xFF));
    bytes.push_back(static_cast<unsigned char>(c >> 8));
  }
  return bytes;
}

// Latin-1 characters are the same in code page 1252; the euro sign is 0x80.
inline Bytes Cp1252(const std::wstring& text) {
  Bytes bytes;
  for (wchar_t c : text)
    bytes.push_back(c == L'\x20AC' ? 0x80 : static_cast<unsigned char>(c));
  return bytes;
}

// Replaces the file with exactly these bytes; false when it cannot be written.
inline bool WriteFileBytes(const std::wstring& path, const Bytes& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                    written == bytes.size());
  CloseHandle(h);
  return ok;
}

// The file's bytes; none for a missing file.
inline Bytes ReadFileBytes(const std::wstring& path) {
  Bytes bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return bytes;
  unsigned char block[4096];
  DWORD n = 0;
  while (ReadFile(h, block, sizeof block, &n, nullptr) && n > 0)
    bytes.insert(bytes.end(), block, block + n);
  CloseHandle(h);
  return bytes;
}

// The same as one byte string, for comparing a file before and after.
inline std::string ReadFileString(const std::wstring& path) {
  const Bytes bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace testsupport
