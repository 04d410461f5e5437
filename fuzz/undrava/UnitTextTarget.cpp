// Unit texts ("dB(Pa)", "log(Hz)", "m^(1+1)", ten-power and prefix forms),
// wide and in code page 1252: a text is read or refused, and a unit read
// gives its display texts.
#include <framework/FrameworkCore.h>

#include <string>

#include "undrava/MeasuringUnit.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzUnitText {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const CString text = FuzzSupport::Latin1Text(data, size);
  CMeasuringUnit unit;
  if (unit.set(text.GetString())) {
    unit.prefixunit(true);
    unit.prefixunit(false);
    unit.prefixunitA(true);
    unit.prefixidx();
    unit.normalize();
  }
  const std::string narrow(reinterpret_cast<const char*>(data), size);
  CMeasuringUnit fromBytes;
  if (fromBytes.setA(narrow.c_str()))
    fromBytes.prefixunit(true);
  return 0;
}

const Fuzz::CRegistration registration("unittext", FuzzOne,
                                       {"dB", "log(", "(", ")", "^", "10^", "/", "*", "m", "s", "\xB2", "\xB5", "Hz"},
                                       256);

}  // namespace FuzzUnitText
