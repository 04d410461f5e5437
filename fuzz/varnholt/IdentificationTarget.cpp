// The two identification texts parsed from memory (UTF-16 input): the key's
// string with its separators and the protocol item's slashed text. Parts
// keep within the working buffer, and a key read back from the string it
// builds is the same key.
#include <framework/FrameworkCore.h>

#include <string>

#include "varnholt/format/Palvorn.h"
#include "varnholt/format/ProtocolItem.h"
#include "driver/FuzzTarget.h"

namespace FuzzIdentification {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::wstring text(size / 2, L'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<wchar_t>(data[2 * i] | data[2 * i + 1] << 8);
  text = text.substr(0, text.find(L'\0'));

  CPalvornMFC key;
  Fuzz::Check(key.ReadIdentificationString(text.c_str()), "reading the string failed");
  wchar_t buffer[CPalvornMFC::kIdentificationChars];
  if (key.BuildIdentificationString(buffer, CPalvornMFC::kIdentificationChars)) {
    CPalvornMFC back;
    back.ReadIdentificationString(buffer);
    Fuzz::Check(back == key, "key differs after its string");
  }
  Fuzz::Check(key.GetChanPlusSensor().GetLength() <= 99, "channel plus sensor over 99 characters");

  CString prefix;
  CPalvornMFC parsed;
  CProtocolItem::ParseIdentificationString(text.c_str(), prefix, parsed);
  Fuzz::Check(parsed.Sensor().IsEmpty(), "parsing set a sensor");
  Fuzz::Check(prefix.GetLength() + parsed.Mode().GetLength() + parsed.Parameter().GetLength() <=
                  static_cast<int>(text.size()),
              "parts longer than the text");
  CProtocolItem item;
  item.Palvorn(parsed);
  Fuzz::Check(item.IdentificationString().GetLength() <= 149, "identification over 149 characters");
  return 0;
}

const Fuzz::CRegistration registration("identification", FuzzOne, {"\xA6", "/", "*", ","}, 4096);

}  // namespace FuzzIdentification
