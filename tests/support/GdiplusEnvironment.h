// GDI+ for a whole test program, started once before the first test and shut
// down after the last, as the application does it. A test program that draws
// with GDI+ registers it once, in one of its files:
//   LUMETRA_TEST_GDIPLUS();
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

namespace uitest {

class GdiplusEnvironment : public testing::Environment {
public:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
  }
  void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
  ULONG_PTR m_token = 0;
};

}  // namespace uitest

#define LUMETRA_TEST_GDIPLUS()                                             \
  static testing::Environment* const g_lumetraTestGdiplus [[maybe_unused]] = \
      testing::AddGlobalTestEnvironment(new uitest::GdiplusEnvironment)
