// For the fill operations: the process-wide parameter set loaded from a
// compact lake text, and the store registries emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include "support/StoreLoading.h"

#include <tobrekk/tobrekk.h>

#include <string>

namespace varnholttest {

class EvaluationTest : public pellarintest::StoreLoadingTest {
protected:
  void TearDown() override {
    CEvStoreServer<CResultShop>::Object().Release(-1);
    CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
    CQtParamServer::Object().Clear();
    pellarintest::StoreLoadingTest::TearDown();
  }
  bool LoadServer(const std::string& text) {
    Fill(Source::lake, pellarintest::kStoreVersionLines + text);
    return CQtParamServer::Object().ReadTablesFromCandidateLake();
  }
};

}  // namespace varnholttest
