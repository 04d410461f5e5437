#include "db/core/DriverTable.h"

#include <cwctype>
#include <map>
#include <mutex>

namespace db {

const wchar_t* const CDriverTable::kSettingKey = L"Software\\Lumetra\\Database\\Drivers";

namespace {

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::wstring, std::vector<DriverEntry>>& Overrides() {
  static std::map<std::wstring, std::vector<DriverEntry>> table;
  return table;
}

std::wstring UpperProgId(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = static_cast<wchar_t>(std::towupper(c));
  return out;
}

DriverEntry Vendor(const wchar_t* connectionString) {
  DriverEntry e;
  e.connectionString = connectionString;
  return e;
}

const wchar_t kServerItems[] = L"Server={server};Database={database};";

std::vector<DriverEntry> Defaults(const std::wstring& progId) {
  const std::wstring id = UpperProgId(progId);
  std::vector<DriverEntry> entries;
  if (id == L"MSOLEDBSQL") {
    entries.push_back(Vendor((std::wstring(L"Driver={ODBC Driver 18 for SQL Server};") + kServerItems).c_str()));
    entries.push_back(Vendor((std::wstring(L"Driver={ODBC Driver 17 for SQL Server};") + kServerItems).c_str()));
  } else if (id == L"SQLNCLI11") {
    entries.push_back(Vendor((std::wstring(L"Driver={SQL Server Native Client 11.0};") + kServerItems).c_str()));
  } else if (id == L"SQLOLEDB.1" || id == L"SQLOLEDB") {
    entries.push_back(Vendor((std::wstring(L"Driver={SQL Server};") + kServerItems).c_str()));
  } else if (id == L"MICROSOFT.ACE.OLEDB.12.0") {
    entries.push_back(Vendor(L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ={database};"));
  } else if (id == L"MICROSOFT.JET.OLEDB.4.0") {
    entries.push_back(Vendor(L"Driver={Microsoft Access Driver (*.mdb)};DBQ={database};"));
  }
  return entries;
}

std::vector<DriverEntry> FromSetting(const std::wstring& progId, bool* found) {
  std::vector<DriverEntry> entries;
  *found = false;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, CDriverTable::kSettingKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return entries;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, progId.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      type == REG_MULTI_SZ && size > 0) {
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
    if (RegQueryValueExW(key, progId.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
        ERROR_SUCCESS) {
      *found = true;
      for (const wchar_t* p = data.data(); *p; p += wcslen(p) + 1) {
        DriverEntry e;
        if (CDriverTable::ParseLine(p, &e))
          entries.push_back(e);
      }
    }
  }
  RegCloseKey(key);
  return entries;
}

}  // namespace

std::vector<DriverEntry> CDriverTable::Entries(const std::wstring& progId) {
  {
    std::lock_guard<std::mutex> guard(TableLock());
    auto it = Overrides().find(UpperProgId(progId));
    if (it != Overrides().end())
      return it->second;
  }
  bool found = false;
  std::vector<DriverEntry> entries = FromSetting(progId, &found);
  return found ? entries : Defaults(progId);
}

void CDriverTable::Set(const std::wstring& progId, const std::vector<DriverEntry>& entries) {
  std::lock_guard<std::mutex> guard(TableLock());
  Overrides()[UpperProgId(progId)] = entries;
}

void CDriverTable::Reset() {
  std::lock_guard<std::mutex> guard(TableLock());
  Overrides().clear();
}

bool CDriverTable::ParseLine(const std::wstring& line, DriverEntry* entry) {
  const std::size_t bar = line.find(L'|');
  if (bar == std::wstring::npos)
    return false;
  const std::wstring kind = UpperProgId(line.substr(0, bar));
  DriverEntry e;
  e.connectionString = line.substr(bar + 1);
  if (kind == L"SQLITE")
    e.dialect = Dialect::SQLite;
  else if (kind == L"POSTGRESQL")
    e.dialect = Dialect::PostgreSQL;
  else if (kind == L"RECORDING")
    e.recording = true;
  else if (kind != L"NONE")
    return false;
  *entry = e;
  return true;
}

std::wstring QuoteConnectionValue(const std::wstring& value) {
  const bool plain = value.find_first_of(L";{}=") == std::wstring::npos &&
                     (value.empty() || (!std::iswspace(value.front()) && !std::iswspace(value.back())));
  if (plain)
    return value;
  std::wstring quoted = L"{";
  for (wchar_t c : value) {
    quoted += c;
    if (c == L'}')
      quoted += c;
  }
  return quoted + L"}";
}

std::wstring HostPath(const std::wstring& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Looked up at run time: the function exists only under Wine.
  static const UnixName toUnix = [] {
    UnixName found = nullptr;
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    static_assert(sizeof found == sizeof address, "function pointers differ in size");
    memcpy(&found, &address, sizeof found);
    return found;
  }();
  if (!toUnix || path.empty())
    return path;
  wchar_t full[MAX_PATH * 4];
  const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
  if (length == 0 || length >= MAX_PATH * 4)
    return path;
  char* unix = toUnix(full);
  if (!unix)
    return path;
  const int wide = MultiByteToWideChar(CP_UTF8, 0, unix, -1, nullptr, 0);
  std::wstring out(wide > 0 ? wide - 1 : 0, L'\0');
  if (wide > 0)
    MultiByteToWideChar(CP_UTF8, 0, unix, -1, out.data(), wide);
  HeapFree(GetProcessHeap(), 0, unix);
  return out;
}

}  // namespace db
