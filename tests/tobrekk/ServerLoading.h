// Loads the process-wide parameter store from a compact lake text (the
// store tests' fixture), for the evaluation code that asks the store
// without being handed one; the store is emptied after each test.
#pragma once

#include "support/StoreLoading.h"

#include <string>

namespace tobrekktest {

class ServerLoadingTest : public pellarintest::StoreLoadingTest {
protected:
  void TearDown() override {
    CQtParamServer::Object().Clear();
    pellarintest::StoreLoadingTest::TearDown();
  }

  bool LoadServer(const std::string& text) {
    Fill(Source::lake, pellarintest::kStoreVersionLines + text);
    return CQtParamServer::Object().ReadTablesFromCandidateLake();
  }
};

}  // namespace tobrekktest
