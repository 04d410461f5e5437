// The registry settings file (".drc") as its import reads it: the records
// are parsed, checked for replay and replayed into a scratch key of their
// own, which is emptied again. What was parsed writes back to the bytes it
// came from.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sivrane/RegistrySettingsFile.h"
#include "driver/FuzzTarget.h"

namespace FuzzRegistrySettings {

// The key records are replayed into, once per process and emptied after
// each input (registry calls go to the server under Wine: creating and
// removing the key each time cost more than the replay), removed at the end
// together with its parent when no other run uses that.
class CScratchKey {
public:
  CScratchKey() : m_path(L"Software\\LumetraFuzz\\" + std::to_wstring(GetCurrentProcessId())) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &m_key, nullptr) != ERROR_SUCCESS)
      Fuzz::Fail("the scratch key cannot be created");
  }
  ~CScratchKey() {
    RegCloseKey(m_key);
    RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\LumetraFuzz");
  }
  CScratchKey(const CScratchKey&) = delete;
  CScratchKey& operator=(const CScratchKey&) = delete;

  HKEY Key() const { return m_key; }
  // Its values and subkeys go; the key stays, as empty as a new one.
  void Empty() {
    if (RegDeleteTreeW(m_key, nullptr) != ERROR_SUCCESS)
      Fuzz::Fail("the scratch key cannot be emptied");
  }

private:
  std::wstring m_path;
  HKEY m_key = nullptr;
};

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

  static CScratchKey scratch;
  drc::Replay(scratch.Key(), records);
  scratch.Empty();
  return 0;
}

const Fuzz::CRegistration registration("registrysettings", FuzzOne);

}  // namespace FuzzRegistrySettings
