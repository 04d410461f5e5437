// A dialog's initial data: any bytes read as records of control id, message,
// byte count and bytes. The reader stays inside the bytes, ends at a record
// that runs past the end, and finds no more texts than records fit in the
// bytes, none longer than the bytes.
#include <framework/FrameworkCore.h>

#include <cstring>

#include "belqora/ndplot/DialogInit.h"
#include "driver/FuzzTarget.h"

namespace FuzzDialogInit {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // The colour-scheme combo, and the control the first record names.
  int controls[2] = {1110, 0};
  if (size >= 2) {
    std::uint16_t first = 0;
    std::memcpy(&first, data, 2);
    controls[1] = first;
  }
  for (int control : controls) {
    const std::vector<std::wstring> texts = DialogInitStrings(data, size, control);
    Fuzz::Check(texts.size() <= size / 8, "more texts than records fit in the bytes");
    for (const std::wstring& text : texts)
      Fuzz::Check(text.size() + 8 <= size, "a text longer than its record");
  }
  return 0;
}

const Fuzz::CRegistration registration("dialoginit", FuzzOne, {"\x56\x04\x03\x04", "\x03\x04"});

}  // namespace FuzzDialogInit
