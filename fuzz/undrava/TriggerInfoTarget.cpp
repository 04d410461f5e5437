// Trigger information as its wagon carries it (the train itself is the
// train target's): records of 32 bytes in a row, each read into the trigger
// information; it gives a state name and writes back to the same bytes.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>

#include "undrava/TriggerInfo.h"
#include "driver/FuzzTarget.h"

namespace FuzzTriggerInfo {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  for (std::size_t offset = 0; size - offset >= sizeof(STriggerInfoPOD); offset += sizeof(STriggerInfoPOD)) {
    CTriggerInfo info;
    Fuzz::Check(info.read(data + offset) == sizeof(STriggerInfoPOD), "a trigger record read other than its size");
    const wchar_t* name = CTriggerInfo::StateName(info.State());
    Fuzz::Check(name != nullptr && std::wcslen(name) <= 5, "a state without a name");
    CTriggerInfo copy(info);
    unsigned char written[sizeof(STriggerInfoPOD)];
    Fuzz::Check(copy.write(written) == sizeof written && std::memcmp(written, data + offset, sizeof written) == 0,
                "a trigger record does not write back to its bytes");
  }
  return 0;
}

const Fuzz::CRegistration registration("triggerinfo", FuzzOne, {"\xFF\xFF\xFF\xFF", "\x05\0\0\0", "\x06\0\0\0"}, 256);

}  // namespace FuzzTriggerInfo
