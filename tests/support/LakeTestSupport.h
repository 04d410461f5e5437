// Helpers of the lake tests: a fresh folder per test, files written and read
// byte by byte, the lines of a lake as they are held, and the messages of
// the output API collected.
#pragma once

#include "support/MessageCapture.h"

#include "support/TempFolder.h"

#include <ostream>
#include <string>
#include <vector>

// Reaches the lines of a lake and the line parser of a node.
class CLakeTestAccess {
public:
  struct Line {
    std::wstring key;
    std::wstring value;
    std::wstring comment;
    int depth;
    bool section;

    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& line, std::ostream* out) {
      auto narrow = [](const std::wstring& text) {
        std::string bytes;
        for (wchar_t c : text)
          bytes += c < 0x80 && c >= 0x20 ? static_cast<char>(c) : '?';
        return bytes;
      };
      *out << "{key '" << narrow(line.key) << "', value '" << narrow(line.value) << "', comment '"
           << narrow(line.comment) << "', depth " << line.depth << (line.section ? ", section}" : "}");
    }
  };

  // Every line after the root, in lake order.
  static std::vector<Line> Lines(const CLake& lake) {
    std::vector<Line> lines;
    for (auto it = std::next(lake.m_lines.begin()); it != lake.m_lines.end(); ++it)
      lines.push_back({std::wstring(it->key()), std::wstring(it->value()), std::wstring(it->comment()), it->depth(),
                       it->is_section()});
    return lines;
  }
  static std::size_t LineCount(const CLake& lake) { return lake.m_lines.size(); }
  static CLake::CNode& Root(CLake& lake) { return lake.root(); }
  static CLake::CNode Parse(const std::wstring& text) {
    CLake::CNode node;
    node.set_line(text);
    return node;
  }
};

namespace laketest {

using Bytes = std::string;

using Message = pellarintest::Message;

// A folder of its own for each test, removed with what it holds; messages of
// the output API are collected meanwhile.
class LakeFileTest : public pellarintest::MessageTest {
protected:
  CString Path(const wchar_t* name) const { return CString((m_folder / name).c_str()); }

  static void WriteBytes(const CString& path, const Bytes& bytes) {
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    if (!bytes.empty())
      WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
  }

  static Bytes ReadBytes(const CString& path) {
    Bytes bytes;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
      return bytes;
    char block[4096];
    DWORD n = 0;
    while (ReadFile(h, block, sizeof block, &n, nullptr) && n > 0)
      bytes.append(block, n);
    CloseHandle(h);
    return bytes;
  }

  std::vector<std::wstring> FilesInFolder() const { return testsupport::FileNamesIn(m_folder / L""); }

  // Reads the bytes as a lake file.
  CLake ReadLake(const Bytes& bytes) {
    const CString path = Path(L"in.lake");
    WriteBytes(path, bytes);
    CLake lake;
    EXPECT_TRUE(lake.read(path));
    return lake;
  }

  // What writing the lake produces.
  Bytes Written(const CLake& lake) {
    const CString path = Path(L"out.lake");
    EXPECT_TRUE(lake.write(path));
    return ReadBytes(path);
  }

  testsupport::TempFolder m_folder;
};

}  // namespace laketest
