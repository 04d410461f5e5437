// Lists of the Preference sea as the gauge tests set and read them: the
// value parts of the lines, in order.
#pragma once

#include <fannulo/fannulo.h>

#include <initializer_list>
#include <vector>

namespace gaugetest {

inline void Liste(const wchar_t* name, std::initializer_list<const wchar_t*> zeilen) {
  CResourceList l(CSeaBase::PreferenceSea(), name);
  l.RemoveAll();
  for (const wchar_t* z : zeilen)
    l.AddLineTail()->SetSeaLine(z);
}

inline std::vector<CString> Zeilen(const wchar_t* name) {
  std::vector<CString> zeilen;
  CResourceList l(static_cast<const CResourceSea*>(CSeaBase::PreferenceSea()), name);
  CString text;
  for (bool weiter = l.GotoHead(); weiter; weiter = l.GotoNext()) {
    l.GetCurrentLine()->GetLineValuePart(text);
    zeilen.push_back(text);
  }
  return zeilen;
}

}  // namespace gaugetest
