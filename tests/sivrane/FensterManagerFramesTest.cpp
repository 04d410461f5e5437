/*
 * Builds a real MDI desktop and a framed view, gives the windows to managers and checks what
 * reaches them. CalcMyPosition and ReadMyPosition tie a window to its manager, and the static
 * calls then find it by name among the managers. Frames are closed and activated inside the MDI
 * client, while a view is placed through its parent window. Rectangles of MDI frames are in the
 * client's coordinates, but the limits of the work area are in the screen's.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <vector>

#include "DialogBasesTestSupport.h"

namespace {

class FramesWorkArea : public CFensterManager {
public:
  static void Set(CSize size) { m_bildschirmGroesse = size; }
  static CSize Get() { return m_bildschirmGroesse; }
};

// A main window with an MDI client area and child frames in it.
class MdiDesk {
public:
  MdiDesk() {
    main = CreateWindowExW(0, L"STATIC", L"Main", WS_POPUP | WS_VISIBLE, 200, 100, 800, 600, nullptr, nullptr,
                           nullptr, nullptr);
    CLIENTCREATESTRUCT create{nullptr, 1000};
    client = CreateWindowExW(0, L"MDICLIENT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, main, nullptr,
                             nullptr, &create);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefMDIChildProcW;
    wc.lpszClassName = L"SivraneTestMdiChild";
    // The class outlives the desk, so a second desk in the process finds it registered, and this
    // call then fails without effect.
    RegisterClassW(&wc);
  }
  // The wrappers let go of their handles first, as an attached CWnd would destroy its window in
  // its destructor. Destroying the main window then takes the client and the remaining frames
  // along.
  ~MdiDesk() {
    for (auto& frame : frames)
      frame->Detach();
    DestroyWindow(main);
  }

  CWnd* NewFrame(const wchar_t* title) {
    HWND hWnd = CreateMDIWindowW(L"SivraneTestMdiChild", title,
                                 WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME,
                                 10, 10, 200, 150, client, nullptr, 0);
    // Held by pointer so that a CWnd keeps its address when the vector grows; the earlier ones
    // stay in use by the test.
    frames.push_back(std::make_unique<CWnd>());
    frames.back()->Attach(hWnd);
    return frames.back().get();
  }
  HWND Active() const { return reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0)); }

  HWND main = nullptr;
  HWND client = nullptr;
  std::vector<std::unique_ptr<CWnd>> frames;
};

class FensterManagerFramesTest : public dbt::SeaTest {
protected:
  void TearDown() override {
    CFensterManager::SetNurEinMonitor(false);
    dbt::SeaTest::TearDown();
  }
};

TEST_F(FensterManagerFramesTest, StandaloneFramesAreClosedAndActivatedThroughTheMdiClient) {
  MdiDesk desk;
  CWnd* first = desk.NewFrame(L"First");
  CWnd* second = desk.NewFrame(L"Second");
  CWnd* third = desk.NewFrame(L"Third");
  CFensterManager a(L"First", CFensterManager::StandaloneFrame);
  CFensterManager b(L"Second", CFensterManager::StandaloneFrame);
  CFensterManager c(L"Third", CFensterManager::FixedSizeWindow);
  a.CalcMyPosition(first);
  b.CalcMyPosition(second);
  c.CalcMyPosition(third);

  CFensterManager::ActivateThatWindow(L"First");
  EXPECT_EQ(first->m_hWnd, desk.Active());
  CFensterManager::ActivateThatWindow(L"Third");
  EXPECT_EQ(first->m_hWnd, desk.Active()) << "only frames are activated by name";

  CFensterManager::ActivateTouchFreeze(true);
  EXPECT_FALSE(GetWindowLongW(first->m_hWnd, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(GetWindowLongW(third->m_hWnd, GWL_STYLE) & WS_MAXIMIZEBOX) << "other kinds keep their boxes";
  CFensterManager::ActivateTouchFreeze(false);
  EXPECT_EQ(static_cast<LONG>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            GetWindowLongW(first->m_hWnd, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

  HWND firstWindow = first->m_hWnd;
  CFensterManager::KillThatWindow(L"First");
  EXPECT_FALSE(IsWindow(firstWindow));
  EXPECT_EQ(0, CFensterManager::AlreadyOpen(L"First"));

  HWND secondWindow = second->m_hWnd;
  HWND thirdWindow = third->m_hWnd;
  CFensterManager::CloseAllViews();
  EXPECT_FALSE(IsWindow(secondWindow));
  EXPECT_TRUE(IsWindow(thirdWindow));
}

TEST_F(FensterManagerFramesTest, FramePositionsAreCheckedInScreenCoordinates) {
  MdiDesk desk;
  // With a manager already there, the next one does not read the real work area over the size set
  // below.
  CFensterManager keeper(L"Keeper", CFensterManager::FixedSizeWindow);
  FramesWorkArea::Set(CSize(1000, 800));
  CFensterManager::SetNurEinMonitor(true);
  CWnd* frame = desk.NewFrame(L"Frame");
  // Left 850 in the client area of the MDI client lies beyond the screen's
  // right edge, which the frame must keep 40 pixels away from.
  Store(L"Frame-Fensterpos", {20, 850, 170, 1050});
  CFensterManager manager(L"Frame", CFensterManager::StandaloneFrame);
  manager.ReadMyPosition(frame);
  POINT origin{0, 0};
  ClientToScreen(desk.client, &origin);
  // With the client's origin at x = 200 this is 850 + 200 - 1000 + 40 = 90: left becomes 760,
  // which is 960 on the screen, and the width stays 200.
  const int over = 850 + origin.x - 1000 + 40;
  // At 0 or less nothing would have to move, and the check below would prove nothing.
  ASSERT_GT(over, 0);
  EXPECT_EQ(CRect(850 - over, 20, 1050 - over, 170), manager.WhatsMyPosition()) << "moved in its own coordinates";
}

TEST_F(FensterManagerFramesTest, ViewsArePlacedThroughTheWindowThatHoldsThem) {
  CWnd frame;
  frame.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 30, 40, 400, 300,
                 nullptr, nullptr);
  HWND view = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame.m_hWnd, nullptr,
                              nullptr, nullptr);
  CWnd viewWnd;
  viewWnd.Attach(view);
  CFensterManager manager(L"View", CFensterManager::FrameView);
  manager.CalcMyPosition(&viewWnd);
  // This is the rectangle of the holding frame, 30 + 400 and 40 + 300, not that of the 100 by 100
  // view.
  EXPECT_EQ(CRect(30, 40, 430, 340), manager.WhatsMyPosition());
  manager.SaveMyPosition(false);
  EXPECT_STREQ(L"40", Value(L"View-Fensterpos", 0));
  EXPECT_STREQ(L"430", Value(L"View-Fensterpos", 3));

  // The first save wrote this entry. Without it the read falls back to defaults, which the second
  // save then stores.
  Preference().Delete(L"View-FensterposMM");
  Store(L"View-Fensterpos", {60, 70, 260, 370});
  manager.ReadMyPosition(&viewWnd);
  EXPECT_EQ(CRect(70, 60, 370, 260), dbt::WindowRect(frame.m_hWnd)) << "the holder moves";
  manager.SaveMyPosition(false);  // what was read and given to the holder
  EXPECT_STREQ(L"-1", Value(L"View-FensterposMM", 0));
  EXPECT_STREQ(L"-4", Value(L"View-FensterposMM", 2)) << "the default maximised position of a view";
  EXPECT_STREQ(L"-23", Value(L"View-FensterposMM", 3));
  // Destroying the frame destroys the view as well, so the wrapper gives up the handle before
  // that.
  viewWnd.Detach();
  frame.DestroyWindow();
}

}  // namespace
