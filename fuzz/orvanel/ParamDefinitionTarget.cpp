// Parameter definition texts of call lines, "[name]=value" separated by
// commas, over arbitrary texts with the syntax box suppressed: a name never
// holds the "=" that ends it, a value never the "," that ends it, and the
// count returned is the list's.
#include <framework/FrameworkCore.h>

#include "fannulo/PrWin.h"
#include "orvanel/rapport/Parameter.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzParamDefinition {

void CheckList(const CParameterListe& list, int count) {
  Fuzz::Check(count == static_cast<int>(list.size()), "the count is not the list's");
  for (const CParameter& parameter : list) {
    Fuzz::Check(parameter.m_Name.Find(L'=') < 0, "a parsed name holds \"=\"");
    for (const CParameterWert& value : parameter.m_Werte)
      Fuzz::Check(value.m_Wert.Find(L',') < 0 && value.m_Wert == value.m_Text, "a parsed value holds \",\"");
    // A name defined twice holds both values, the later one chosen.
    Fuzz::Check(parameter.HatWert(parameter.m_Aktuell), "a defined parameter's value is not in its list");
    Fuzz::Check(parameter.m_WertPlatzhalter == L"[" + parameter.m_Name + L"]", "a placeholder is not the name's");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    AfxSetMessageBoxSuppressed(true, IDOK);
    PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
    return true;
  }();
  (void)quiet;
  const CString text = FuzzSupport::Latin1Text(data, size);
  CParameterListe list;
  CheckList(list, ParameterDefinitionLesen(text, list, false));
  // Appended to what is there: the earlier parameters stay first.
  CParameterListe appended;
  ParameterSetzen(appended, L"vorher", L"1");
  const int count = ParameterDefinitionLesen(text, appended, true);
  Fuzz::Check(!appended.empty() && appended[0].m_Name == L"vorher", "appending lost what was there");
  Fuzz::Check(count == static_cast<int>(appended.size()), "the count is not the list's");
  return 0;
}

const Fuzz::CRegistration registration("paramdefinition", FuzzOne,
                                       {"[", "]", "{", "}", "=", ",", "[a]=", "{x}=", " ", "[Typ]=A12,"}, 1024);

}  // namespace FuzzParamDefinition
