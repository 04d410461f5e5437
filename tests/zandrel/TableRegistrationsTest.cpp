// The table, grid and group classes by their registered names, the aliases
// of the register, and the take-over dialog's image of a table.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "cadrimo/ModuleMaker.h"
#include "zandrel/GraphmodUebernehmenDialog.h"
#include "zandrel/elements/GBmp.h"
#include "zandrel/elements/GColoredBar.h"
#include "zandrel/tables/GTabelle.h"
#include "zandrel/tables/GTextBoxGrid.h"
#include "zandrel/tables/GTextBoxGridGroup.h"
#include "zandrel/text/GKeysTextBox.h"

namespace tableregistrationstest {

// The register hands out runtime classes, which exist once per class, so comparing the pointers
// compares the classes themselves.
TEST(TableRegistrationsTest, TheNamesCreateTheirClassesAndTheAliasesTheSame) {
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGTabelle"), RUNTIME_CLASS(CGTabelle));
  EXPECT_EQ(search.SearchModule(L"CGTextBoxGrid"), RUNTIME_CLASS(CGTextBoxGrid));
  EXPECT_EQ(search.SearchModule(L"CGTextBoxGridGroup"), RUNTIME_CLASS(CGTextBoxGridGroup));
  EXPECT_EQ(search.SearchModule(L"CGPicture"), search.SearchModule(L"CGBmp"));
  EXPECT_EQ(search.SearchModule(L"CGListTextBox"), search.SearchModule(L"CGKeysTextBox"));
  // The search respects upper and lower case: the same names in small letters find nothing.
  EXPECT_EQ(search.SearchModule(L"cgbmp"), nullptr);
  EXPECT_EQ(search.SearchModule(L"cgtabelle"), nullptr);
  // A module's name need not be that of its C++ class: the keys text box and the horizontal
  // coloured bar each report a more general one. Code that goes by ModuleName cannot tell them
  // apart from others sharing it.
  CGKeysTextBox keys;
  EXPECT_EQ(keys.ModuleName(), L"CGTextBox");
  CGColoredHBar bar;
  EXPECT_EQ(bar.ModuleName(), L"CGColoredBar");
  CGTabelle table;
  EXPECT_EQ(CGraphmodUebernehmenDialog::ImageOf(&table), 6);
}

}  // namespace tableregistrationstest
