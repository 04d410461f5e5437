// The SQLite database file of one figure of bench_ambrosk: an empty file in
// the temporary folder, named after the figure and the process, reached as
// SQL Server through the dialect table; deleted with its WAL files.
#pragma once

#include <windows.h>

#include <string>

namespace ambroskbench {

inline constexpr wchar_t kSqliteDriver[] =
    L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;JournalMode=WAL;";

inline std::wstring NewSqliteFile(const wchar_t* figure) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"lumetra-" + figure + L"-bench-" +
                      std::to_wstring(GetCurrentProcessId()) + L".db";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(file);
  return path;
}

inline void DeleteSqliteFile(const std::wstring& path) {
  DeleteFileW(path.c_str());
  DeleteFileW((path + L"-shm").c_str());
  DeleteFileW((path + L"-wal").c_str());
}

}  // namespace ambroskbench
