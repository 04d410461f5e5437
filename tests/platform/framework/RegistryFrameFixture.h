// A fixture for docking frames whose state goes to the registry: each test
// starts and ends without the maker's key, opens and closes frames of the
// test's class as the application's main window, and leaves no window or
// bound handle behind.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "support/UiTestHelpers.h"

template <class Frame>
class RegistryFrameFixture : public testing::Test {
protected:
  // show: the frame is shown when opened (else it stays hidden).
  RegistryFrameFixture(const wchar_t* maker, const CRect& placement, bool show)
      : m_maker(maker), m_makerPath(std::wstring(L"Software\\") + maker), m_placement(placement), m_show(show) {}

  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, m_makerPath.c_str());
    app.SetRegistryKey(m_maker.c_str());
    windowsBefore = uitest::CountThreadWindows();
    boundBefore = AfxGetHandleMapCount(false);
  }
  void TearDown() override {
    if (frame)
      CloseFrame();
    RegDeleteTreeW(HKEY_CURRENT_USER, m_makerPath.c_str());
    EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
    EXPECT_EQ(AfxGetHandleMapCount(false), boundBefore);
  }

  void OpenFrame() {
    frame = new Frame;
    ASSERT_TRUE(frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, m_placement));
    app.m_pMainWnd = frame;
    if (m_show)
      frame->ShowWindow(SW_SHOW);
    uitest::PumpPending();
  }
  void CloseFrame() {
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    frame = nullptr;
    uitest::PumpPending();
    CWnd::DeleteTempMap();
  }
  // The rectangle of a window in the frame's client coordinates.
  CRect InFrame(HWND hWnd) const {
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    frame->ScreenToClient(&rect);
    return rect;
  }
  const wchar_t* MakerPath() const { return m_makerPath.c_str(); }

  CWinAppEx app;
  Frame* frame = nullptr;
  size_t windowsBefore = 0;
  size_t boundBefore = 0;

private:
  std::wstring m_maker;
  std::wstring m_makerPath;
  CRect m_placement;
  bool m_show;
};
