// A test fixture that collects every message of the output API while a test
// runs, for the tests of the tables and the lake.
#pragma once

#include <gtest/gtest.h>

#include <pellarin/pellarin.h>

#include <dovrane/LifetimeAction.h>
#include <fannulo/PrWin.h>

#include <string>
#include <vector>

namespace pellarintest {

struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

class MessageTest : public ::testing::Test {
protected:
  void SetUp() override {
    PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      m_messages.push_back({category, style, text});
    });
  }

  void TearDown() override { PrWin::UninstallOutputHandler(); }

  // The texts alone, in the order written.
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const Message& m : m_messages)
      texts.push_back(m.text);
    return texts;
  }

  std::vector<Message> m_messages;
};

}  // namespace pellarintest
