// Helpers of the tests of the sea store and of the libraries built on it: a
// fresh folder per test, files written and read byte by byte, text encoded by
// hand in each of the three encodings, and the messages of the output API
// collected.
#pragma once

#include <gtest/gtest.h>

#include <fannulo/fannulo.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace seatest {

using testsupport::Bytes;
using testsupport::Cp1252;
using testsupport::Utf16;
using testsupport::Utf8;

struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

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
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
  }

  Bytes ReadBytes(const std::wstring& path) const { return testsupport::ReadFileBytes(path); }

  std::vector<std::wstring> FilesInFolder() const { return testsupport::FileNamesIn(m_folder); }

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
