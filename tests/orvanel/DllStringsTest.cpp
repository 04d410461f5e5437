// The library's texts come from its own table in the chosen language, with
// the caller's resource handle as it was before every call.
#include <gtest/gtest.h>

#include "orvanel/orvanel.h"

namespace dllstringstest {

namespace {

// Selects the language of the library's texts for one block: the constructor sets it, the
// destructor sets 0 again. Copying is deleted because the destructor of a copy would reset the
// language while the first object still stands for it.
class ResourceLanguage {
public:
  explicit ResourceLanguage(LANGID language) { AfxSetResourceLanguage(language); }
  ResourceLanguage(const ResourceLanguage&) = delete;
  ResourceLanguage& operator=(const ResourceLanguage&) = delete;
  ~ResourceLanguage() { AfxSetResourceLanguage(0); }
};

}  // namespace

TEST(DllStrings, TextsInEnglishAndGerman) {
  EXPECT_NE(OrvanelInstanceHandle(), nullptr);
  // GetModuleHandleW(nullptr) is the handle of the running executable, so the library has to
  // report a module of its own.
  EXPECT_NE(OrvanelInstanceHandle(), GetModuleHandleW(nullptr));
  const HINSTANCE before = AfxGetResourceHandle();
  {
    const ResourceLanguage english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(LoadDllString(120), L"Load archive(s)");
    EXPECT_EQ(AfxGetResourceHandle(), before);
    EXPECT_EQ(FormatDllString1(10, L"x.rdt"), L"Error opening x.rdt");
    EXPECT_EQ(AfxGetResourceHandle(), before);
    EXPECT_EQ(FormatDllString2(293, L"a.rdt", L"10"),
              L"Reading archive files:\na.rdt\nnot loaded, because it's size is less than 10 kB\n"
              L"(see filter setting in the dialogue).");
    EXPECT_EQ(AfxGetResourceHandle(), before);
    // The target starts with other text to show that the overload replaces it and does not append.
    CString target = L"old";
    FormatDllString1(target, 10, L"y.rdt");
    EXPECT_EQ(target, L"Error opening y.rdt");
    FormatDllString2(target, 293, L"b", L"5");
    EXPECT_EQ(target.Left(25), L"Reading archive files:\nb\n");
  }
  {
    const ResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN));
    EXPECT_EQ(LoadDllString(120), L"Archiv(e) laden");
    // The literal is split because a hex escape takes in every hex digit that follows, so the f of
    // "ffnen" would become part of the character.
    EXPECT_EQ(FormatDllString1(10, L"x.rdt"), L"Fehler beim \x00D6" L"ffnen der Datei\nx.rdt");
    EXPECT_EQ(FormatDllString2(293, L"a.rdt", L"10"),
              L"Archive einlesen:\na.rdt\nnicht eingelesen, da diese Datei kleiner als 10 kB ist\n"
              L"(siehe Filter-Einstellung im Dialog).");
  }
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST(DllStrings, AnUnknownIdGivesAnEmptyTextAndTheHandleStays) {
  const HINSTANCE before = AfxGetResourceHandle();
  // kernel32.dll is loaded in every Windows process and serves as a foreign handle. A call that
  // put back a fixed handle instead of the caller's would show here.
  const HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
  AfxSetResourceHandle(other);
  EXPECT_EQ(LoadDllString(65000), L"");
  EXPECT_EQ(AfxGetResourceHandle(), other);
  CString target = L"old";
  FormatDllString1(target, 65000, L"x");
  EXPECT_EQ(target, L"");
  EXPECT_EQ(FormatDllString2(65000, L"x", L"y"), L"");
  EXPECT_EQ(AfxGetResourceHandle(), other);
  // Text 120 is found although the current handle still points at kernel32.dll.
  EXPECT_EQ(LoadDllString(120).IsEmpty(), false);
  EXPECT_EQ(AfxGetResourceHandle(), other);
  // Put back by hand, since code that runs later would otherwise look up its resources in
  // kernel32.dll.
  AfxSetResourceHandle(before);
}

}  // namespace dllstringstest
