// Sub-modules at the user's request: unique instance names, copy proposals,
// creating and deleting with the tree view told, copying and duplicating
// modules with their keys.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <string>

#include "ModuleTreeFixture.h"
#include "support/GraphModSupport.h"

using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CTestTopModule;

namespace {

using SubModulesTest = ModuleTreeTest;

}  // namespace

// A name that is still free comes back without a number, only with a blank turned into an
// underscore and a colon into a hyphen. A taken one counts from 2 to the first free number: with
// Plot and Plot2 present the result is Plot3.
TEST_F(SubModulesTest, UniqueNamesReplaceBlanksAndColonsAndCountUp) {
  EXPECT_EQ(top->MakeUniqueInstName(L"Plot 1:a"), L"Plot_1-a");
  top->Add<CGRectangle>(L"CGRectangle", L"Plot");
  EXPECT_EQ(top->MakeUniqueInstName(L"Plot"), L"Plot2");
  top->Add<CGRectangle>(L"CGRectangle", L"Plot2");
  EXPECT_EQ(top->MakeUniqueInstName(L"Plot"), L"Plot3");
  // The top module's own name counts too.
  EXPECT_EQ(top->MakeUniqueInstName(L"P"), L"P2");
}

// A last character that is no digit gets a 2 appended; a digit is replaced by its successor. In
// Text19 only the 9 is looked at and becomes 10, which gives Text110 and not Text20. The function
// is static, so no module tree is needed.
TEST(SubModulesNamesTest, CopyProposalsLookAtTheLastCharacterOnly) {
  const struct {
    const wchar_t* name;
    const wchar_t* proposal;
  } cases[] = {{L"Text", L"Text2"}, {L"Text3", L"Text4"}, {L"Text9", L"Text10"},
               {L"Text19", L"Text110"}, {L"", L"2"},         {L"A0", L"A1"}};
  for (const auto& c : cases)
    EXPECT_EQ(CGraphMod::CopyProposal(c.name), c.proposal) << c.name;
}

TEST_F(SubModulesTest, UniqueInstanceNamesAppendOnesBelowTheRoot) {
  auto* a = top->Add<CGRectangle>(L"CGRectangle", L"A");
  top->Add<CGRectangle>(L"CGRectangle", L"A1");
  // A second tree with a module "A", made unique against the first.
  CTestTopModule other;
  // Both trees work on the same layout sea, where equal instance names would mean equal keys.
  other.Make(L"Q", &seas.Layout());
  auto* moved = other.Add<CGRectangle>(L"CGRectangle", L"A");
  other.EindeutigeInstanznamen(top);
  // A is taken in the first tree, and so is A1, so a second 1 is appended: A11. This differs from
  // MakeUniqueInstName, which counts up. The modules of the tree passed in and the root of the
  // renamed one keep their names.
  EXPECT_EQ(moved->InstanceName(), L"A11");
  EXPECT_EQ(a->InstanceName(), L"A");
  EXPECT_EQ(other.InstanceName(), L"Q");
}

// The name asked for serves twice: cleaned up as the instance name Box_1, which also forms the
// key, and unchanged as the user-interface name. Both seas are taken over from the container.
TEST_F(SubModulesTest, CreatingASubModuleGivesItAUniqueNameTheSeasAndTellsTheTree) {
  CResourceSea project(4001);
  top->TheProjectSea(&project);
  CGraphMod* box = top->CreateSubModule(L"CGRectangle", L"Box 1", 12);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->InstanceName(), L"Box_1");
  EXPECT_EQ(box->UserIfName(), L"Box 1");
  EXPECT_EQ(box->TheSea(), &seas.Layout());
  EXPECT_EQ(box->TheProjectSea(), &project);
  EXPECT_EQ(box->ContainerModule(), top);
  EXPECT_TRUE(seas.Layout().HasEntry(L"Box_1_CGRectangle"));
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].command, L"AddModuleToTreeView");
  EXPECT_EQ(dispatcher.calls[0].data, box);
  // A class name that cannot be found gives null, and the tree view hears nothing: the count of
  // calls stays at 1.
  EXPECT_EQ(top->CreateSubModule(L"CGNoSuchClass", L"X", 12), nullptr);
  EXPECT_EQ(dispatcher.calls.size(), 1u);
  // The project sea is a local of this test and goes before the top module does, so the module is
  // pointed back at a sea that outlives it.
  top->TheProjectSea(&seas.Application());
}

// The chain is M, C, G. All three leave the tree with M, but only M and its direct child C lose
// their keys; G, two levels down, keeps its line in the sea.
TEST_F(SubModulesTest, DeletingRemovesTheKeysOneLevelDeepAndTellsTheTree) {
  auto* m = top->Add<CGRectangle>(L"CGRectangle", L"M");
  auto* child = top->Add<CGRectangle>(L"CGRectangle", L"C", m);
  top->Add<CGRectangle>(L"CGRectangle", L"G", child);
  ASSERT_TRUE(seas.Layout().HasEntry(L"G_CGRectangle"));
  // Adding the modules may have told the tree view as well; emptying the record leaves just the
  // calls of the deletion to be counted.
  dispatcher.calls.clear();
  top->SubmodulLoeschen(m, true);
  EXPECT_TRUE(top->SubModules().IsEmpty());
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].command, L"RemoveModuleFromTreeView");
  EXPECT_FALSE(seas.Layout().HasEntry(L"M_CGRectangle"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"C_CGRectangle"));
  EXPECT_TRUE(seas.Layout().HasEntry(L"G_CGRectangle"));
}

TEST_F(SubModulesTest, AnUndeletableModuleIsNeitherAskedAboutNorDeleted) {
  auto* m = top->Add<CGRectangle>(L"CGRectangle", L"M");
  m->Loeschbar(0);
  dispatcher.calls.clear();
  // Yes is prepared as the answer, so a question asked by mistake would delete the module and show
  // up in the count as well as in the record.
  AfxSetMessageBoxSuppressed(true, IDYES);
  top->SubmodulLoeschen(m, false);
  EXPECT_EQ(top->SubModules().GetCount(), 1);
  EXPECT_TRUE(dispatcher.calls.empty());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());

  // A deletable one is asked about; only Yes deletes it.
  m->Loeschbar(1);
  AfxSetMessageBoxSuppressed(true, IDNO);
  top->SubmodulLoeschen(m, false);
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Delete graphics module 'M'\nincluding all sub-modules?");
  EXPECT_EQ(top->SubModules().GetCount(), 1);
  AfxSetMessageBoxSuppressed(true, IDYES);
  top->SubmodulLoeschen(m, false);
  EXPECT_TRUE(top->SubModules().IsEmpty());
  // The suppression is global state and would otherwise carry over into later tests.
  AfxSetMessageBoxSuppressed(false);
}

// Klonen gives null for such a module and leaves the tree as it was, with the original as the only
// sub-module.
TEST_F(SubModulesTest, ARectangleThatMayNotBeHitIsNotCloned) {
  auto* r = top->Add<CGRectangle>(L"CGRectangle", L"R");
  r->SetHitAllowed(0);
  EXPECT_EQ(r->Klonen(nullptr), nullptr);
  EXPECT_EQ(top->SubModules().GetCount(), 1);
}

TEST_F(SubModulesTest, ACloneReadsTheOriginalsKeysAndCopiesItsSubModules) {
  seas.Layout().SetLine(L"T_CGRectangle", L"1 2 3 4 0");
  auto* t = top->Add<CGRectangle>(L"CGRectangle", L"T");
  top->Add<CGRectangle>(L"CGRectangle", L"Inner", t);
  // Without a container the copy lands beside the original, under the next free name T2. It has x
  // 1 and width 4, the first and fourth numbers of the original's line. With both flags false the
  // copy has no sub-modules, although the original holds Inner.
  CGraphMod* copy = t->CloneAs(nullptr, L"T", false, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->InstanceName(), L"T2");
  EXPECT_EQ(copy->ContainerModule(), top);
  EXPECT_EQ(static_cast<CGRectangle*>(copy)->XPos(), 1.0f);
  EXPECT_EQ(static_cast<CGRectangle*>(copy)->Width(), 4.0f);
  EXPECT_TRUE(copy->SubModules().IsEmpty());
  EXPECT_EQ(t->InstanceName(), L"T");
}

TEST_F(SubModulesTest, DuplicatingReusesASameNamedModuleAndOverwritesItsKeys) {
  // Declared before the source tree, and so destroyed after it: locals go in reverse order, and
  // the tree refers to this sea.
  CResourceSea otherSea(4001);
  CTestTopModule source;
  otherSea.SetLine(L"R_CGRectangle", L"5 6 7 8 0");
  otherSea.SetLine(L"S_CGRectangle", L"1 1 1 1 0");
  source.Make(L"Q", &otherSea);
  auto* r = source.Add<CGRectangle>(L"CGRectangle", L"R");
  source.Add<CGRectangle>(L"CGRectangle", L"S", r);

  // The target's R starts with other numbers than the source's, so x 5 afterwards can only have
  // come from the duplication.
  seas.Layout().SetLine(L"R_CGRectangle", L"0 0 1 1 0");
  auto* existing = top->Add<CGRectangle>(L"CGRectangle", L"R");
  CGraphMod* result = top->Duplizieren(r, top);
  // The module already there is returned, not a second one. It keeps its own sea, whose line is
  // overwritten with the source's values in six decimals, and it gains the sub-module S together
  // with its key.
  EXPECT_EQ(result, existing);
  EXPECT_EQ(top->SubModules().GetCount(), 1);
  EXPECT_EQ(existing->TheSea(), &seas.Layout());
  EXPECT_EQ(existing->XPos(), 5.0f);
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"R_CGRectangle"), L"5.000000 6.000000 7.000000 8.000000 0");
  ASSERT_EQ(existing->SubModules().GetCount(), 1);
  EXPECT_TRUE(seas.Layout().HasEntry(L"S_CGRectangle"));
}
