// The driver table: for each ProgID the system names, the connection-string
// templates to try in order, each with the dialect its engine speaks or the
// recording connection. Defaults name the vendors' drivers; the installation
// setting (a registry value per ProgID under the key
// HKLM\Software\Lumetra\Database\Drivers, a multi-string of "dialect|template"
// lines) replaces them, and tests replace them through Set.
#pragma once

#include "db/core/DbBase.h"

namespace db {

struct DriverEntry {
  Dialect dialect = Dialect::None;
  bool recording = false;  // the template names a recording script: "Script=<name>"
  // "{server}" and "{database}" are filled in; user and password are added
  // as items of their own.
  std::wstring connectionString;
};

class DB_API CDriverTable {
public:
  static std::vector<DriverEntry> Entries(const std::wstring& progId);
  static void Set(const std::wstring& progId, const std::vector<DriverEntry>& entries);
  static void Reset();  // back to the installation setting and the defaults
  // "sqlite|Driver={SQLite3};Database={database};" as an entry (false when malformed).
  static bool ParseLine(const std::wstring& line, DriverEntry* entry);
  static const wchar_t* const kSettingKey;
};

// An ODBC attribute value, in braces when it holds characters that would end it.
DB_API std::wstring QuoteConnectionValue(const std::wstring& value);

// A Windows path as the host's driver needs it (Wine's Unix path); unchanged
// outside Wine or when it cannot be converted.
DB_API std::wstring HostPath(const std::wstring& path);

}  // namespace db
