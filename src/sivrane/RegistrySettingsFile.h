// The ".drc" file of the application's registry settings: the records of a
// registry key (values, then subkeys between begin and end records), their
// byte layout, and reading, writing and replaying them. Internal to Sivrane.
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace drc {

enum RecordKind : int32_t { Value = 1, KeyBegin = 2, KeyEnd = 3 };

struct Record {
  std::wstring name;
  int32_t kind = Value;
  uint32_t type = 0;
  std::vector<BYTE> data;
};

constexpr BYTE kVersion = 1;

// HKCU\Software\<registry key>\<profile name> of the application, opened
// with the rights given (never created); null when there is none.
HKEY OpenApplicationKey(REGSAM rights);

// Appends the key's values and, recursively, its subkeys. False on a value
// that cannot be read, a value of type none, or a subkey that cannot be
// enumerated or opened.
bool ReadKey(HKEY key, std::vector<Record>& records);

// The version byte and the records.
std::vector<BYTE> Serialize(const std::vector<Record>& records);

// False for a missing or wrong version byte. Reads records until one is cut
// short by the end of the bytes, which is dropped.
bool Parse(const std::vector<BYTE>& bytes, std::vector<Record>& records);

// True when the records form a replayable sequence: known kinds only, and
// no key end without its begin before the top level ends.
bool IsReplayable(const std::vector<Record>& records);

// Sets the values and creates the subkeys in order; false on the first one
// that fails (what came before stays).
bool Replay(HKEY key, const std::vector<Record>& records);

}  // namespace drc
