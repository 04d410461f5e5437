// A test page: a top module with a real window on an in-memory layout sea,
// whose dispatcher records the tree-view commands.
#pragma once

#include <gtest/gtest.h>

#include "support/GraphModSupport.h"

class ModuleTreeTest : public testing::Test {
protected:
  void SetUp() override {
    top = new graphmodtest::CTestTopModule;
    top->ConnectCommandDispatcher(&dispatcher);
    top->Make(L"P", &seas.Layout());
  }
  void TearDown() override { delete top; }

  graphmodtest::CMemoryLayoutSeas seas;
  graphmodtest::CRecordingDispatcher dispatcher;
  graphmodtest::CTestTopModule* top = nullptr;
};
