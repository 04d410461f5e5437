#include "undrava/TamrelStrings.h"

#include "undrava/LibraryTexts.h"
#include "undrava/UndravaModule.h"

#include "resource.h"

namespace {

constexpr wchar_t kTamrelFallback = L'\u30A6';

// Fixed in the program, whatever the interface language: bit 0 first.
constexpr wchar_t kTamrelSymbols[] = L"LRDW!\u2191\u2193\u21CBeA+12345678901234567890\u2647";
static_assert(sizeof(kTamrelSymbols) / sizeof(wchar_t) == 33, "one symbol per property bit");

// Lives as long as the library; the texts are filled on first use.
struct TamrelTable {
  bool loaded = false;
  CString fallback{kTamrelFallback};
  CString resultHeading;
  CString results[5];  // 4 is the text of measurement kind 0
  CString kindHeading;
  CString kinds[11];
  CString propHeading;
  CString props[32];
  wchar_t symbolForm[33] = {};
};

TamrelTable g_tamrel;

const TamrelTable& TamrelLoaded() {
  if (!g_tamrel.loaded)
    TamrelStrings::ReloadElementNames();
  return g_tamrel;
}

}  // namespace

void TamrelStrings::ReloadElementNames() {
  CSwitchResourceDefault texts(UndravaDLL.hModule);
  g_tamrel.resultHeading = LibraryTexts::Load(texts, IDS_RESULT_HEADING);
  for (UINT i = 0; i < 4; ++i)
    g_tamrel.results[i] = LibraryTexts::Load(texts, IDS_RESULT_NOK + i);
  g_tamrel.results[4] = LibraryTexts::Load(texts, IDS_KIND_NOT_SET);
  g_tamrel.kindHeading = LibraryTexts::Load(texts, IDS_KIND_HEADING);
  for (UINT i = 0; i < 11; ++i)
    g_tamrel.kinds[i] = LibraryTexts::Load(texts, IDS_KIND_NOT_SET + i);
  g_tamrel.propHeading = LibraryTexts::Load(texts, IDS_PROP_HEADING);
  for (UINT i = 0; i <= 10; ++i)
    g_tamrel.props[i] = LibraryTexts::Load(texts, IDS_PROP_LEGACY + i);
  g_tamrel.props[31] = LibraryTexts::Load(texts, IDS_PROP_VOSTREL);
  g_tamrel.loaded = true;
}

const CString& TamrelStrings::ResultName(int code) {
  const TamrelTable& t = TamrelLoaded();
  if (code < 0)
    return t.resultHeading;
  return code < 5 ? t.results[code] : t.fallback;
}

const CString& TamrelStrings::MessArtName(int kind) {
  const TamrelTable& t = TamrelLoaded();
  if (kind < 0)
    return t.kindHeading;
  return kind < 11 ? t.kinds[kind] : t.fallback;
}

const CString& TamrelStrings::TestPropBitName(int bit) {
  const TamrelTable& t = TamrelLoaded();
  if (bit < 0)
    return t.propHeading;
  return bit < 32 ? t.props[bit] : t.fallback;
}

wchar_t TamrelStrings::TestPropBitChar(unsigned bit) { return bit < 32 ? kTamrelSymbols[bit] : kTamrelFallback; }

const wchar_t* TamrelStrings::TestPropsSymbolForm(unsigned bits) {
  wchar_t* out = g_tamrel.symbolForm;
  for (unsigned bit = 0; bit < 32; ++bit) {
    if (bits & (1u << bit))
      *out++ = kTamrelSymbols[bit];
  }
  *out = L'\0';
  return g_tamrel.symbolForm;
}
