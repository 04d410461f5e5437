// Key texts "m i c l p s": six decimal ids read from a stream take all six
// or leave the key as it was.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <sstream>

#include "undrava/Clavis.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzClavis {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::wistringstream in(std::wstring(FuzzSupport::Latin1Text(data, size).GetString(), size));
  for (int keys = 0; in && keys < 64; ++keys) {
    SClavis key = Clavis::SClavisClear;
    const SClavis before = key;
    using Clavis::operator>>;
    in >> key;
    if (!in)
      Fuzz::Check(std::memcmp(&key, &before, sizeof key) == 0, "a key read in part changed");
  }
  return 0;
}

const Fuzz::CRegistration registration("clavis", FuzzOne, {" ", "-1", "2147483647", "-2147483649", "\n"}, 512);

}  // namespace FuzzClavis
