/*
 * Cuts row texts at "|" without copying, so the fields live only as long as the caller's buffer.
 */
#include "gervanti/TabellenFelder.h"

namespace TabellenFelder {

wchar_t* NaechstesElement(wchar_t* text) {
  while (*text && *text != L'|')
    ++text;
  return text;
}

std::vector<wchar_t*> Zerlegen(wchar_t* text) {
  std::vector<wchar_t*> felder;
  if (!text)
    return felder;
  // "a|b|" gives "a", "b" and an empty last field; an empty text gives one empty field.
  for (;;) {
    felder.push_back(text);
    wchar_t* ende = NaechstesElement(text);
    if (!*ende)
      break;
    *ende = 0;
    text = ende + 1;
  }
  return felder;
}

unsigned long SortierSchluessel(const wchar_t* name) {
  unsigned long schluessel = 0;
  // Once set, it keeps name from being read past its terminator: "AB" gives 0x41420000.
  bool ende = false;
  for (int i = 0; i < 4; ++i) {
    ende = ende || !name[i];
    schluessel = (schluessel << 8) | (ende ? 0u : (static_cast<unsigned long>(name[i]) & 0xFFu));
  }
  return schluessel;
}

}  // namespace TabellenFelder
