// The library's resources: no string id carries two texts in one language
// (the program embeds the scripts, ResourceSources.rc), every text exists in
// each language of its bundle, and the texts load from the library whatever
// library's resources are current.
#include <gtest/gtest.h>

#include <belqora/belqora.h>

#include "resource.h"
#include "support/ResourceScripts.h"
#include "support/Translations.h"

namespace belqoraresourcestest {

TEST(BelqoraResourceScripts, NoIdHasTwoTextsInOneLanguage) {
  std::size_t entries = 0;
  const std::vector<std::string> faults =
      resourcescripts::LibraryFaults("belqora.rc", "tests/belqora/ResourceSources.rc", entries);
  EXPECT_EQ(faults, std::vector<std::string>{});
  // Ten texts in English and German.
  EXPECT_EQ(entries, 20u);
}

LUMETRA_TRANSLATIONS_TEST(L"belqora.dll")

TEST(BelqoraStrings, LoadAndFormatFromTheLibrary) {
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_COLOR_TABLE_TITLE)), L"Load color table definition");
  CString text = L"old";
  FormatModuleString1(text, IDS_BQ_COLOR_TABLE_READ_ERROR, L"C:\\t\\a.clt");
  EXPECT_EQ(std::wstring(text), L"Error while reading file\nC:\\t\\a.clt.");
  FormatModuleString1(text, 9999, L"x");
  EXPECT_EQ(std::wstring(text), L"") << "an id the library lacks";
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_COLOR_TABLE_TITLE)), L"Farbtabelle laden");
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
}

}  // namespace belqoraresourcestest
