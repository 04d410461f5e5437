#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "support/UiTestHelpers.h"

namespace {

std::wstring LoadText(HMODULE module, UINT id, LANGID language) {
  // String tables hold blocks of 16 counted strings.
  HRSRC res = FindResourceExW(module, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
  if (!res)
    return L"<no block>";
  auto* p = static_cast<const WCHAR*>(LockResource(LoadResource(module, res)));
  for (UINT i = 0; i < id % 16; ++i)
    p += *p + 1;
  return std::wstring(p + 1, *p);
}

using uitest::LoadedLibrary;

}  // namespace

TEST(ResourceDll, TextsInTwoLanguagesThroughTheModuleHandle) {
  HMODULE module = LoadLibraryExW(L"fxstrings.dll", nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_EQ(LoadText(module, 100, MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL)), L"Gearbox");
  EXPECT_EQ(LoadText(module, 100, MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)),
            L"Getriebe \x2013 Pr\x00FC" L"fstand");
  // A block that exists in a language but leaves an id empty gives nothing
  // for that id: there is no fallback per string.
  EXPECT_EQ(LoadText(module, 101, MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)), L"");
  FreeLibrary(module);
}

TEST(ResourceChain, FindsATextInARegisteredLibrary) {
  LoadedLibrary extension(L"fxextension.dll");
  ASSERT_NE(extension.module, nullptr);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(200 / 16 + 1), RT_STRING), extension.module);
}

TEST(ResourceChain, TheCurrentResourceHandleWins) {
  LoadedLibrary extension(L"fxextension.dll");
  HMODULE strings = LoadLibraryExW(L"fxstrings.dll", nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(strings, nullptr);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(strings);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(100 / 16 + 1), RT_STRING), strings);
  AfxSetResourceHandle(previous);
  FreeLibrary(strings);
}

TEST(ResourceChain, AnUnloadedLibraryLeavesTheChain) {
  {
    LoadedLibrary extension(L"fxextension.dll");
    ASSERT_NE(AfxFindResourceHandle(MAKEINTRESOURCEW(200 / 16 + 1), RT_STRING), nullptr);
  }
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(200 / 16 + 1), RT_STRING), nullptr);
}
