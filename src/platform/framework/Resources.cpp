#include "framework/Resources.h"

#include "framework/framework.h"

#include <atomic>
#include <vector>

namespace {

// 0 until the program chooses a language.
std::atomic<LANGID> g_language{0};
// 0 while the system's default language holds.
std::atomic<LANGID> g_userLanguage{0};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
  reinterpret_cast<std::vector<LANGID>*>(context)->push_back(language);
  return TRUE;
}

// The counted text of one id inside its string block, or null when the block
// or the text is missing or the text is empty.
LPCWSTR FindStringImage(HINSTANCE module, UINT id, int& length) {
  if (!module)
    return nullptr;
  HRSRC block = AfxFindResourceInLanguage(
      module, MAKEINTRESOURCEW(static_cast<WORD>(id / 16 + 1)), RT_STRING);
  if (!block)
    return nullptr;
  auto* p = static_cast<const WCHAR*>(LockResource(LoadResource(module, block)));
  if (!p)
    return nullptr;
  const WCHAR* end = p + SizeofResource(module, block) / sizeof(WCHAR);
  for (UINT i = 0; i < id % 16; ++i) {
    if (p >= end)
      return nullptr;
    p += *p + 1;
  }
  if (p >= end || *p == 0 || p + 1 + *p > end)
    return nullptr;
  length = *p;
  return p + 1;
}

}  // namespace

void AfxSetResourceLanguage(LANGID language) { g_language = language; }

LANGID AfxGetResourceLanguage() {
  LANGID language = g_language;
  return language ? language : GetUserDefaultUILanguage();
}

void AfxSetUserDefaultLanguage(LANGID language) { g_userLanguage = language; }

LANGID AfxGetUserDefaultLanguage() {
  LANGID language = g_userLanguage;
  return language ? language : GetUserDefaultLangID();
}

// Under Wine the system's own choice of language follows the Unix locale and
// cannot be changed at run time, so the language is picked here from the
// languages the module has for the resource.
HRSRC AfxFindResourceInLanguage(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  std::vector<LANGID> available;
  EnumResourceLanguagesW(module, type, name, CollectLanguage,
                         reinterpret_cast<LONG_PTR>(&available));
  if (available.empty())
    return nullptr;
  LANGID chosen = AfxGetResourceLanguage();
  const LANGID wanted[] = {
      chosen,
      MAKELANGID(PRIMARYLANGID(chosen), SUBLANG_NEUTRAL),
      MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
      MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL),
      MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
  };
  for (LANGID language : wanted) {
    for (LANGID have : available) {
      if (have == language)
        return FindResourceExW(module, type, name, language);
    }
  }
  return FindResourceExW(module, type, name, available.front());
}

const void* AfxLoadResourceFromChain(LPCWSTR name, LPCWSTR type, HINSTANCE* phModule,
                                     DWORD* pSize) {
  struct Query {
    LPCWSTR name, type;
    HRSRC found;
  } query{name, type, nullptr};
  HINSTANCE module = AfxVisitResourceChain(
      [](HINSTANCE candidate, void* context) {
        auto* q = static_cast<Query*>(context);
        q->found = candidate ? AfxFindResourceInLanguage(candidate, q->name, q->type) : nullptr;
        return q->found != nullptr;
      },
      &query);
  const void* data = nullptr;
  if (module && query.found) {
    data = LockResource(LoadResource(module, query.found));
    if (data && pSize)
      *pSize = SizeofResource(module, query.found);
  }
  if (phModule)
    *phModule = data ? module : nullptr;
  return data;
}

HINSTANCE AfxFindStringResourceHandle(UINT id) {
  return AfxVisitResourceChain(
      [](HINSTANCE module, void* context) {
        int length = 0;
        return FindStringImage(module, *static_cast<UINT*>(context), length) != nullptr;
      },
      &id);
}

BOOL CString::LoadString(HINSTANCE module, UINT id) {
  int length = 0;
  LPCWSTR text = FindStringImage(module, id, length);
  if (!text) {
    Empty();
    return FALSE;
  }
  *this = CString(text, length);
  return TRUE;
}

// The framework's string lookup: the current resource module first, then
// every registered library. An empty entry counts as missing, so the next
// module of the chain is asked.
BOOL CString::LoadString(UINT id) {
  HINSTANCE module = AfxFindStringResourceHandle(id);
  if (!module) {
    Empty();
    return FALSE;
  }
  return LoadString(module, id);
}

// "%1" to "%9" stand for the given texts; any other "%" is kept as it is.
void AfxFormatStrings(CString& rString, LPCWSTR lpszFormat, LPCWSTR const* rglpsz, int nString) {
  CString out;
  for (LPCWSTR p = lpszFormat ? lpszFormat : L""; *p; ++p) {
    if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9') {
      int index = p[1] - L'1';
      if (index < nString) {
        out += rglpsz[index];
        ++p;
        continue;
      }
    }
    out += *p;
  }
  rString = out;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCWSTR lpsz1) {
  CString pattern;
  if (!pattern.LoadString(nIDS)) {
    rString.Empty();
    return;
  }
  AfxFormatStrings(rString, pattern, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCWSTR lpsz1, LPCWSTR lpsz2) {
  CString pattern;
  if (!pattern.LoadString(nIDS)) {
    rString.Empty();
    return;
  }
  LPCWSTR texts[] = {lpsz1, lpsz2};
  AfxFormatStrings(rString, pattern, texts, 2);
}
