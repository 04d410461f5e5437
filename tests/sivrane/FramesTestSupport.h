// Shared pieces of the tests of stand-alone frames and dockable view panes:
// a view class that counts its initial updates, a frame user that records
// its callbacks, and a fixture with an MDI main frame and the Preference sea.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogBasesTestSupport.h"
#include "support/TestMainFrame.h"

namespace frt {

class CCountingView : public CView {
  DECLARE_DYNCREATE(CCountingView)
public:
  void OnDraw(CDC*) override {}
  void OnInitialUpdate() override {
    ++initialUpdates;
    CView::OnInitialUpdate();
  }
  int initialUpdates = 0;
};

// What reached the user, in order; the Preference sea's open flag of the
// frame's name as it was when BeiFrameAbleben came.
class CRecordingUser : public CStandaloneFrameUser {
public:
  ~CRecordingUser() override = default;
  void BeiFrameAbleben() override {
    calls.push_back(L"ende");
    storedAtEnd = CSeaBase::PreferenceSea()->FindEntry(storedKey.c_str()) != nullptr;
    CStandaloneFrameUser::BeiFrameAbleben();
  }
  void MenueKommando(int a, int b) override { calls.push_back(L"menue " + std::to_wstring(a) + L" " + std::to_wstring(b)); }
  void MausLDoppelKlick(UINT flags, CPoint point, int extra) override {
    calls.push_back(L"links " + std::to_wstring(flags) + L" " + std::to_wstring(point.x) + L"," +
                    std::to_wstring(point.y) + L" " + std::to_wstring(extra));
  }
  void MausRDoppelKlick(UINT flags, CPoint point, int extra) override {
    calls.push_back(L"rechts " + std::to_wstring(flags) + L" " + std::to_wstring(point.x) + L"," +
                    std::to_wstring(point.y) + L" " + std::to_wstring(extra));
  }
  CStandaloneFrameWnd* Open(const wchar_t* title, CRuntimeClass* viewClass) {
    return FrameErzeugen(title, viewClass);
  }

  std::vector<std::wstring> calls;
  std::wstring storedKey;
  bool storedAtEnd = false;
};

// A main frame (of the given class) as the application's main window, and
// the Preference sea for stored placements.
template <class Frame>
class MainFrameTest : public dbt::SeaTest {
protected:
  void SetUp() override {
    dbt::SeaTest::SetUp();
    windowsBefore = uitest::CountThreadWindows();
    frame = new Frame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 900, 700)));
    uitest::PumpPending();
  }
  void TearDown() override {
    CStandaloneFrameWnd::SetTouchFreeze(false);
    app.m_pMainWnd = nullptr;
    if (frame)
      frame->DestroyWindow();
    frame = nullptr;
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
    dbt::SeaTest::TearDown();
  }
  // The window rectangle in the coordinates of its parent's client area.
  static CRect InParent(HWND hWnd) {
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  CWinApp app{L"SivraneFrames"};
  Frame* frame = nullptr;
  size_t windowsBefore = 0;
};

}  // namespace frt
