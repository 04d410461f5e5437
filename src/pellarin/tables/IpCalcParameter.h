// The catalogue of calculation parameters: the display names of the numbered
// settings of an instrument and the texts of their enumerated values, singly
// or as lists for selection controls, in the current user-interface language.
#pragma once

#include "framework/FrameworkCore.h"

#include "pellarin/tables/ParamKeys.h"

#include <cstddef>
#include <cstdint>
#include <list>

class PELLARIN_API QVIpCalcParameter : public QValueBase {
public:
  // Defined in the library, so that they are exported as data: a user that
  // binds them to a reference reaches this library's own objects.
  static const std::uint32_t NumEnums = 6;
  static const std::uint32_t s_version = 1;

  // The parameters 0 to 51 have names.
  static constexpr int NamedParameters = 52;

  // The name of parameter n; without one "Calculation parameter #<n>".
  static CString GetCalcParamEnumText(int n);
  // The names of parameters 0 to 51 in order, in place of what the list held;
  // a name missing from the string table as "(<n>)". Returns the count.
  static std::size_t GetCalcParamEnumTexts(std::list<CString>& texts);
  // The text of value v of parameter n: empty when the parameter's
  // enumeration has no text for v, "(<v>)" for a parameter without value texts.
  static CString GetCalcParamEnumSubText(int n, int v);
  // The value texts of parameter n that a selection offers, in value order,
  // in place of what the list held; a parameter without value texts gives the
  // one entry "(0)". Returns the count.
  static std::size_t GetCalcParamEnumSubTexts(int n, std::list<CString>& texts);
};
