// The store tree's look-ups by instance code and class, and its tree-wide
// emptying.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <memory>

#include "StoreTestSupport.h"
#include "cadrimo/ModuleMaker.h"

namespace varnholttest {
namespace {

// Builds a chain of three stores: root above child, child above inner. Root and inner share a
// class, so a look-up by class has two candidates to choose from.
struct StoreTree {
  StoreTree() {
    root = new CGtrChunkStore;
    root->Create(L"MainChunkStore", nullptr);
    child = MakeStore("Chld", L"ChildA", root);
    inner = new CGtrChunkStore;
    inner->Create(L"Inner", child);
    // MakeStore adds its store to the parent itself; inner is built by hand and needs this call as
    // well as Create.
    child->AddModule(inner);
    tree.Init(root);
  }
  // The three pointers are plain aliases and are not deleted here; the stores are handed to the
  // tree to delete.
  ~StoreTree() { tree.DeleteModules(); }
  CStoreModuleTree tree;
  CGtrChunkStore* root;
  CValueStore* child;
  CGtrChunkStore* inner;
};

TEST(StoreModuleTree, FindsStoresByCodeAndClass) {
  StoreTree t;
  // 886221 is the code that the name MainChunkStore yields; the creation test below expects the
  // same number.
  EXPECT_EQ(t.tree.FindMagicModule(886221, t.root), t.root);
  EXPECT_EQ(t.tree.FindMagicModule(TextToMagic(L"Inner"), t.root), t.inner);
  EXPECT_EQ(t.tree.FindMagicModule(TextToMagic(L"Nobody"), t.root), nullptr);
  // The start module is tested before its children.
  t.inner->SetMagic(t.child->Magic());
  EXPECT_EQ(t.tree.FindMagicModule(t.child->Magic(), t.child), t.child);
  // The root's own class returns the root, though a sub-module has it too.
  EXPECT_EQ(t.tree.FindModuleByClass(L"CGtrChunkStore"), t.root);
  // Class names are compared with case: a small s in "store" is enough to miss.
  EXPECT_EQ(t.tree.FindModuleByClass(L"CGtrChunkstore"), nullptr);
  // CValueStore declares no runtime class of its own, so child is not found under its C++ name.
  EXPECT_EQ(t.tree.FindModuleByClass(L"CValueStore"), nullptr);
}

TEST(StoreModuleTree, TheMainChunkIsCreatedByName) {
  EXPECT_EQ(CModuleRegister().SearchModule(L"CGtrChunkStore"), RUNTIME_CLASS(CGtrChunkStore));
  std::unique_ptr<CModule> made(CModuleMaker::CreateModule(L"CGtrChunkStore", L"MainChunkStore", L"All measurements",
                                                           L"Complete Test", 77, nullptr, nullptr));
  auto* store = dynamic_cast<CGtrChunkStore*>(made.get());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Magic(), 886221u);
  EXPECT_EQ(store->UserIfName(), CString(L"All measurements"));
  EXPECT_EQ(store->BitmapId(), 77);
}

TEST(StoreModuleTree, ResetContentEmptiesEveryStore) {
  StoreTree t;
  t.child->Set(1);
  t.root->SetTyp(L"T");
  EXPECT_TRUE(t.root->DataToStore());
  t.tree.ResetContent();
  EXPECT_FALSE(t.root->DataToStore());
  EXPECT_TRUE(t.root->Typ().IsEmpty());
}

}  // namespace
}  // namespace varnholttest
