// Belqora's module classes by their registered names: the whole table in
// its order in the module register, the second name of the N-dimensional
// plot, and layouts that name them.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <cadrimo/cadrimo.h>
#include <zandrel/zandrel.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NDPlotFixture.h"
#include "support/GraphModSupport.h"

namespace registrationtabletest {

// The library's whole table, in the order its lines are constructed.
const std::vector<std::wstring> kTable = {
    L"CGArrayManager", L"CGArraySectionExporter", L"CGCoverSpektro", L"CGCoverWindow", L"CGnScope",
    L"CGSigNdPlot",    L"CGSigNDPlot",            L"CGSpektrogramm", L"COglContainer", L"COglManager"};

// PENDING: the names whose classes are not built yet. The issue that builds
// a class registers it and removes its name here; the test fails as long as
// a registered name is still listed.
const std::vector<std::wstring> kPending = {};

bool Pending(const std::wstring& name) { return std::find(kPending.begin(), kPending.end(), name) != kPending.end(); }

TEST(BelqoraRegistrationTable, WalkingTheRegisterGivesTheTableInItsOrder) {
  std::vector<std::wstring> found;
  for (const CModuleRegister* entry = CModuleRegister::Head(); entry; entry = entry->Next()) {
    const std::wstring name = entry->Name();
    if (std::find(kTable.begin(), kTable.end(), name) != kTable.end())
      found.push_back(name);
  }
  std::vector<std::wstring> expected;
  for (const std::wstring& name : kTable)
    if (!Pending(name))
      expected.push_back(name);
  EXPECT_EQ(found, expected);
  CModuleRegister search;
  for (const std::wstring& name : kPending)
    EXPECT_EQ(search.SearchModule(name.c_str()), nullptr) << "registered now: remove it from the pending list";
  EXPECT_EQ(search.SearchModule(L"CGArrayVisualizer"), nullptr) << "never registered";
}

TEST(BelqoraRegistrationTable, BothNamesOfThePlotMakeTheSameClass) {
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGSigNdPlot"), RUNTIME_CLASS(CGSigNDPlot));
  EXPECT_EQ(search.SearchModule(L"CGSigNDPlot"), RUNTIME_CLASS(CGSigNDPlot));
  EXPECT_EQ(search.SearchModule(L"CGnScope"), RUNTIME_CLASS(CGnScope));
  EXPECT_EQ(search.SearchModule(L"cgsigndplot"), nullptr) << "names are exact";
  CGSigNDPlot plot;
  EXPECT_EQ(plot.ModuleName(), L"CGSigNDPlot");
  EXPECT_EQ(plot.SupportedDataSource(), 0x3004u);
}

TEST(BelqoraRegistrationTable, ALayoutCreatesThePlotByItsOlderNameAndNothingForTheVisualizer) {
  graphmodtest::CMemoryLayoutSeas seas;
  ndplottest::CLayoutPage layout(
      L"Page.Modules: {\n\tCGSigNdPlot Field \"The field\" 12\n\tCGArrayVisualizer Vis Visualizer 12\n"
      L"\tCGnScope Host \"The scope\" 12\n} \t;-- Page.Modules\nField_CGRectangle:\t1 1 3 4 0\n",
      seas.Application());
  ASSERT_TRUE(layout.Read());
  CGOutputWndContainer* page = layout.Page();
  std::vector<std::wstring> made;
  CGSigNDPlot* field = nullptr;
  POSITION position = page->SubModules().GetHeadPosition();
  while (position) {
    auto* module = dynamic_cast<CModule*>(page->SubModules().GetNext(position));
    if (!module)
      continue;
    made.push_back(module->InstanceName().GetString());
    if (module->InstanceName() == L"Field")
      field = dynamic_cast<CGSigNDPlot*>(module);
  }
  EXPECT_EQ(made, (std::vector<std::wstring>{L"Field", L"Host"}));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->ModuleName(), L"CGSigNDPlot");
  EXPECT_FLOAT_EQ(field->Width(), 4.0f);
}

}  // namespace registrationtabletest
