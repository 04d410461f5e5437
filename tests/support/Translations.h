// Every text a library has in one language it has in each other language it
// speaks. Windows looks a string up in the thread's language first and takes
// the whole bundle of sixteen from there: a bundle that exists in German but
// lacks one of its strings shows an empty text, not the English one.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace translations {

// The sixteen strings of one bundle in one language.
inline std::vector<std::wstring> BundleStrings(HMODULE module, WORD bundle, LANGID language) {
  std::vector<std::wstring> strings(16);
  HRSRC found = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(bundle), language);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* at = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
  const WCHAR* end = at ? at + SizeofResource(module, found) / sizeof(WCHAR) : nullptr;
  for (std::size_t i = 0; at && at < end && i < 16; ++i) {
    const std::size_t length = static_cast<std::size_t>(*at++);
    if (at + length > end)
      break;
    strings[i].assign(at, length);
    at += length;
  }
  return strings;
}

// "id 65 (German): ..." for each string one language has and another lacks
// within a bundle both have; empty when the library is complete.
inline std::vector<std::wstring> Missing(const wchar_t* dll) {
  std::vector<std::wstring> missing;
  HMODULE module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module)
    return {std::wstring(L"cannot load ") + dll};
  std::vector<WORD> bundles;
  EnumResourceNamesW(
      module, RT_STRING,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR into) -> BOOL {
        if (IS_INTRESOURCE(name))
          reinterpret_cast<std::vector<WORD>*>(into)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&bundles));
  for (WORD bundle : bundles) {
    std::vector<LANGID> languages;
    EnumResourceLanguagesW(
        module, RT_STRING, MAKEINTRESOURCEW(bundle),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR into) -> BOOL {
          reinterpret_cast<std::vector<LANGID>*>(into)->push_back(language);
          return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    std::vector<std::vector<std::wstring>> texts;
    for (LANGID language : languages)
      texts.push_back(BundleStrings(module, bundle, language));
    for (std::size_t i = 0; i < 16; ++i)
      for (std::size_t l = 0; l < languages.size(); ++l)
        for (std::size_t other = 0; other < languages.size(); ++other)
          if (texts[l][i].empty() && !texts[other][i].empty()) {
            wchar_t head[64];
            wsprintfW(head, L"id %u (language %04x): ", (bundle - 1u) * 16u + static_cast<unsigned>(i),
                      languages[l]);
            missing.push_back(head + texts[other][i]);
            break;
          }
  }
  FreeLibrary(module);
  return missing;
}

}  // namespace translations

// The test each library's program runs on its own resources.
#define LUMETRA_TRANSLATIONS_TEST(dll)                                             \
  TEST(Translations, EveryTextInEachLanguageOfItsBundle) {                         \
    EXPECT_EQ(translations::Missing(dll), std::vector<std::wstring>{});            \
  }
