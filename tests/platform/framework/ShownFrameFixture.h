// A fixture that shows one frame of the test's class for each test and
// destroys it afterwards; no window the test made may outlive it.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/UiTestHelpers.h"

template <class Frame>
class ShownFrameFixture : public testing::Test {
protected:
  explicit ShownFrameFixture(const CRect& placement) : m_placement(placement) {}

  void SetUp() override {
    windowsBefore = uitest::CountThreadWindows();
    frame = new Frame;
    ASSERT_TRUE(frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, m_placement));
    frame->ShowWindow(SW_SHOW);
    uitest::PumpPending();
  }
  void TearDown() override {
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
  }

  Frame* frame = nullptr;
  size_t windowsBefore = 0;

private:
  CRect m_placement;
};
