#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/Printers.h"

namespace {

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL);
const LANGID kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL);

// fxstrings.dll as the current resource module, fxextension.dll registered in
// the chain, and the language and handle of before restored afterwards.
class ResourceLookup : public testing::Test {
protected:
  void SetUp() override {
    m_language = AfxGetResourceLanguage();
    m_previous = AfxGetResourceHandle();
    m_extension = LoadLibraryW(L"fxextension.dll");
    m_strings = LoadLibraryExW(L"fxstrings.dll", nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(m_extension, nullptr);
    ASSERT_NE(m_strings, nullptr);
  }
  void TearDown() override {
    AfxSetResourceHandle(m_previous);
    AfxSetResourceLanguage(m_language);
    if (m_strings)
      FreeLibrary(m_strings);
    if (m_extension)
      FreeLibrary(m_extension);
  }

  static CString Load(UINT id) {
    CString text;
    return text.LoadString(id) ? text : CString(L"<missing>");
  }

  LANGID m_language = 0;
  HINSTANCE m_previous = nullptr;
  HMODULE m_extension = nullptr;
  HMODULE m_strings = nullptr;
};

}  // namespace

TEST_F(ResourceLookup, FindsATextInASecondRegisteredLibrary) {
  AfxSetResourceLanguage(kEnglish);
  // The test program holds no texts: 100 and 200 come from the extension.
  EXPECT_STREQ(Load(100), L"From the extension");
  EXPECT_STREQ(Load(200), L"Only in the extension");
  EXPECT_EQ(AfxFindStringResourceHandle(200), m_extension);
  EXPECT_STREQ(CString(MAKEINTRESOURCEW(200)), L"Only in the extension");
  CString missing(L"old");
  EXPECT_FALSE(missing.LoadString(999));
  EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(ResourceLookup, TheCurrentResourceHandleWins) {
  AfxSetResourceLanguage(kEnglish);
  AfxSetResourceHandle(m_strings);
  EXPECT_STREQ(Load(100), L"Gearbox");
  EXPECT_EQ(AfxFindStringResourceHandle(100), m_strings);
  // What the current module lacks still comes from the chain.
  EXPECT_STREQ(Load(200), L"Only in the extension");
}

TEST_F(ResourceLookup, TheChosenLanguageAppliesWithFallback) {
  AfxSetResourceHandle(m_strings);
  struct Case {
    LANGID language;
    UINT id;
    LPCWSTR text;
  } cases[] = {
      {kGerman, 100, L"Getriebe \x2013 Pr\x00FC" L"fstand"},
      // A country of the language finds the language's neutral entry.
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 100, L"Getriebe \x2013 Pr\x00FC" L"fstand"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), 100,
       L"Getriebe \x2013 Pr\x00FC" L"fstand"},
      // A language the module lacks: the neutral entry, then the English one.
      {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), 120, L"Neutral text"},
      {kGerman, 120, L"Neutral text"},
      {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), 100, L"Gearbox"},
      {kEnglish, 120, L"English text"},
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), 100, L"Gearbox"},
      // The German block leaves 101 empty: the next module of the chain has it.
      {kGerman, 101, L"101 from the extension"},
      {kEnglish, 101, L"Only in English"},
  };
  for (const Case& c : cases) {
    AfxSetResourceLanguage(c.language);
    EXPECT_EQ(AfxGetResourceLanguage(), c.language);
    EXPECT_STREQ(Load(c.id), c.text) << std::hex << c.language << " " << std::dec << c.id;
  }
  // A module read directly gives its own text or nothing.
  AfxSetResourceLanguage(kGerman);
  CString text;
  EXPECT_TRUE(text.LoadString(m_strings, 100));
  EXPECT_FALSE(text.LoadString(m_strings, 101));
  EXPECT_FALSE(text.LoadString(m_strings, 200));
}

TEST_F(ResourceLookup, FormatStringsReplaceNumberedPlaceholders) {
  AfxSetResourceHandle(m_strings);
  AfxSetResourceLanguage(kGerman);
  CString text;
  AfxFormatString2(text, 103, L"3", L"7");
  EXPECT_STREQ(text, L"Wert 3 von 7 (%3)");
  AfxSetResourceLanguage(kEnglish);
  AfxFormatString1(text, 103, L"%2");  // a replacement is not scanned again
  EXPECT_STREQ(text, L"Value %2 of %2 (%3)");
  AfxFormatString1(text, 999, L"x");
  EXPECT_TRUE(text.IsEmpty());

  CString pattern;
  pattern.Format(104, CString(L"Gearbox"), 6);
  EXPECT_STREQ(pattern, L"Gearbox has 6 gears");

  LPCWSTR three[] = {L"a", L"b", L"c"};
  AfxFormatStrings(text, L"%3%2%1 %% %0 %", three, 3);
  EXPECT_STREQ(text, L"cba %% %0 %");
}
