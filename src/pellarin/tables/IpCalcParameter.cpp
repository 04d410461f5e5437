#include "pellarin/tables/IpCalcParameter.h"

#include "pellarin/tables/LibraryTexts.h"

#include "resource.h"

const std::uint32_t QVIpCalcParameter::NumEnums;
const std::uint32_t QVIpCalcParameter::s_version;

namespace {

// "(<v>)" for a value, "(<offset>)" for a missing string of a list.
CString IpcpValue(int v) {
  CString text;
  text.Format(L"(%d)", v);
  return text;
}

CString IpcpOffset(unsigned offset) {
  CString text;
  text.Format(L"(%u)", offset);
  return text;
}

// An enumeration of value texts: value v is string base + v. A selection
// offers the first `offered` values; the single texts reach all `texts`.
struct IpcpEnumeration {
  int parameter;
  UINT base;
  int offered;
  int texts;
};

constexpr IpcpEnumeration kIpcpEnumerations[] = {
    {0, IDS_CALCULATION_BASE, 9, 9},
    {2, IDS_INTERPRETATION_BASE, 9, 9},
    {9, IDS_AREA_INTERPRETATION_BASE, 16, 16},
    {27, IDS_BINARY_OPERATION_BASE, 8, 8},
    {33, IDS_SPECIAL_CALCULATION_BASE, 8, 8},
    // Only the first three kinds of shifting evaluation are offered.
    {34, IDS_SHIFTING_EVALUATION_BASE, 3, 5},
    {42, IDS_POLYGON_MODE_BASE, 2, 2},
    {47, IDS_GUARD_CALCULATION_BASE, 4, 4},
};

const IpcpEnumeration* IpcpEnumerationOf(int n) {
  for (const IpcpEnumeration& e : kIpcpEnumerations) {
    if (e.parameter == n)
      return &e;
  }
  return nullptr;
}

// Parameter 51, the calculation of an end spectrum, takes accumulation codes.
constexpr int kIpcpEndSpectrum = 51;
struct IpcpWord {
  int value;
  const wchar_t* text;
};
constexpr IpcpWord kIpcpEndSpectrumWords[] = {{20, L"max"}, {21, L"mean"}, {22, L"last"}};

// The ids 100 to 199 are kept for names.
constexpr int kIpcpNameRange = 100;

}  // namespace

CString QVIpCalcParameter::GetCalcParamEnumText(int n) {
  CString text;
  if (n >= 0 && n < kIpcpNameRange && PellarinTexts::Load(IDS_CALC_PARAM_NAME_FIRST + n, text))
    return text;
  CString word;
  PellarinTexts::Load(IDS_CALC_PARAMETER, word);
  text.Format(L"%s #%d", word, n);
  return text;
}

std::size_t QVIpCalcParameter::GetCalcParamEnumTexts(std::list<CString>& texts) {
  texts.clear();
  for (int n = 0; n < NamedParameters; ++n) {
    CString name;
    if (!PellarinTexts::Load(IDS_CALC_PARAM_NAME_FIRST + n, name))
      name = IpcpOffset(static_cast<unsigned>(n));
    texts.push_back(name);
  }
  return texts.size();
}

CString QVIpCalcParameter::GetCalcParamEnumSubText(int n, int v) {
  if (n == kIpcpEndSpectrum) {
    for (const IpcpWord& word : kIpcpEndSpectrumWords) {
      if (word.value == v)
        return word.text;
    }
    return IpcpValue(v);
  }
  const IpcpEnumeration* enumeration = IpcpEnumerationOf(n);
  if (!enumeration)
    return IpcpValue(v);
  // A value beyond the enumeration's own texts would read the text of the
  // next enumeration in the table.
  CString text;
  if (v >= 0 && v < enumeration->texts)
    PellarinTexts::Load(enumeration->base + static_cast<UINT>(v), text);
  return text;
}

std::size_t QVIpCalcParameter::GetCalcParamEnumSubTexts(int n, std::list<CString>& texts) {
  texts.clear();
  if (n == kIpcpEndSpectrum) {
    for (const IpcpWord& word : kIpcpEndSpectrumWords)
      texts.push_back(word.text);
    return texts.size();
  }
  const IpcpEnumeration* enumeration = IpcpEnumerationOf(n);
  // Without value texts the range is the one value 0 with no string.
  const UINT base = enumeration ? enumeration->base : 0;
  const int offered = enumeration ? enumeration->offered : 1;
  for (int v = 0; v < offered; ++v) {
    CString text;
    if (!enumeration || !PellarinTexts::Load(base + static_cast<UINT>(v), text))
      text = IpcpOffset(static_cast<unsigned>(v));
    texts.push_back(text);
  }
  return texts.size();
}
