// Helpers of the sea tests: a fresh folder per test, files written and read
// byte by byte, text encoded by hand in each of the three encodings, and the
// messages of the output API collected.
#pragma once

#include <gtest/gtest.h>

#include <fannulo/fannulo.h>

#include <string>
#include <vector>

namespace seatest {

using Bytes = std::vector<unsigned char>;

struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Text of code points below 0x10000 as UTF-8 with mark.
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

inline Bytes Utf16(const std::wstring& text) {
  Bytes bytes = {0xFF, 0xFE};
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

// Splits bytes at CR LF (the line ends themselves dropped).
inline std::vector<Bytes> SplitLines(const Bytes& bytes) {
  std::vector<Bytes> lines(1);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back().push_back(bytes[i]);
    }
  }
  return lines;
}

// A folder of its own for each test, removed with what it holds; messages
// of the output API are collected meanwhile.
class SeaTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    m_folder = std::wstring(temp) + L"seatest_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++counter) + L"\\";
    CreateDirectoryW(m_folder.c_str(), nullptr);
    PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      m_messages.push_back({category, style, text});
    });
  }

  void TearDown() override {
    PrWin::UninstallOutputHandler();
    for (const std::wstring& name : FilesInFolder()) {
      std::wstring path = m_folder + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
    RemoveDirectoryW(m_folder.c_str());
  }

  std::wstring Path(const wchar_t* name) const { return m_folder + name; }

  void WriteBytes(const std::wstring& path, const Bytes& bytes) const {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    if (!bytes.empty())
      WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
  }

  Bytes ReadBytes(const std::wstring& path) const {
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

  std::vector<std::wstring> FilesInFolder() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((m_folder + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
      return names;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        names.push_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
  }

  // Messages whose text contains the part.
  std::vector<Message> MessagesWith(const wchar_t* part) const {
    std::vector<Message> found;
    for (const Message& m : m_messages)
      if (m.text.find(part) != std::wstring::npos)
        found.push_back(m);
    return found;
  }

  std::wstring m_folder;
  std::vector<Message> m_messages;
};

}  // namespace seatest
