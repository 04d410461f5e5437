// The registry settings file (".drc") as its import reads it: the records
// are parsed, checked for replay and replayed into a scratch key of their
// own, which is removed again. What was parsed writes back to the bytes it
// came from.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sivrane/RegistrySettingsFile.h"
#include "driver/FuzzTarget.h"

namespace FuzzRegistrySettings {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const std::vector<BYTE> bytes(data, data + size);
  std::vector<drc::Record> records;
  if (!drc::Parse(bytes, records)) {
    Fuzz::Check(records.empty(), "a refused file gave records");
    return 0;
  }
  const std::vector<BYTE> written = drc::Serialize(records);
  Fuzz::Check(written.size() <= bytes.size() && std::equal(written.begin(), written.end(), bytes.begin()),
              "the records parsed do not write back to the file's bytes");
  if (!drc::IsReplayable(records))
    return 0;

  static const std::wstring scratch = L"Software\\LumetraFuzz\\" + std::to_wstring(GetCurrentProcessId());
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, scratch.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    Fuzz::Fail("the scratch key cannot be created");
  drc::Replay(key, records);
  RegCloseKey(key);
  RegDeleteTreeW(HKEY_CURRENT_USER, scratch.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\LumetraFuzz");  // when no other run uses it
  return 0;
}

const Fuzz::CRegistration registration("registrysettings", FuzzOne);

}  // namespace FuzzRegistrySettings
