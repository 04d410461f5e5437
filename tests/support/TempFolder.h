// Test helpers of the file tests: a fresh folder below the system's temporary
// folder that is removed with everything in it, and files of given sizes and
// ages.
#pragma once

#include <framework/FrameworkCore.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Removes a folder tree, read-only files included.
inline void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..")
        continue;
      const std::wstring path = folder + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + L"\\");
      } else {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

class TempFolder {
public:
  TempFolder() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    static LONG counter = 0;
    for (;;) {
      wchar_t name[80];
      _snwprintf(name, 80, L"elsket-test-%lu-%ld\\", GetCurrentProcessId(),
                 InterlockedIncrement(&counter));
      m_path = std::wstring(temp) + name;
      if (CreateDirectoryW(m_path.c_str(), nullptr))
        break;
    }
  }
  ~TempFolder() { RemoveTree(m_path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with its trailing backslash.
  const std::wstring& Path() const { return m_path; }
  std::wstring operator/(const std::wstring& name) const { return m_path + name; }

private:
  std::wstring m_path;
};

// A fixed point in time, so that file ages do not depend on the clock.
inline FILETIME TimeAt(std::int64_t secondsAfter2020) {
  const std::uint64_t ticks2020 = 132223104000000000ULL;  // 2020-01-01 00:00:00 UTC
  const std::uint64_t ticks = ticks2020 + static_cast<std::uint64_t>(secondsAfter2020) * 10000000ULL;
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

// Writes a file of the given size whose last write (and creation) time lies
// the given number of seconds after 2020-01-01.
inline bool MakeFile(const std::wstring& path, std::uint64_t size, std::int64_t seconds = 0,
                     char fill = 'x') {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  std::vector<char> chunk(65536, fill);
  bool ok = true;
  for (std::uint64_t left = size; left > 0 && ok;) {
    const DWORD part = static_cast<DWORD>(left < chunk.size() ? left : chunk.size());
    DWORD written = 0;
    ok = WriteFile(file, chunk.data(), part, &written, nullptr) && written == part;
    left -= part;
  }
  const FILETIME time = TimeAt(seconds);
  ok = ok && SetFileTime(file, &time, &time, &time);
  CloseHandle(file);
  return ok;
}

// The names of the files in the folder, sorted.
inline std::vector<std::wstring> FileNames(const TempFolder& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder.Path() + L"*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return "<missing>";
  std::string text;
  char chunk[65536];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
    text.append(chunk, read);
  CloseHandle(file);
  return text;
}

// The names of the files (not the folders) in a folder given with its
// separator, in the order the system lists them.
inline std::vector<std::wstring> FileNamesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(found.cFileName);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

}  // namespace testsupport
