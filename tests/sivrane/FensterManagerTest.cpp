/*
 * Runs window managers against real popup windows and the preference store. CalcMyPosition takes
 * the placement from the window and SaveMyPosition writes it under keys built from the manager's
 * name; ReadMyPosition goes the other way and moves the window if it is given one. The static
 * calls find a window by name in a set that the managers share. The work area, the single-monitor
 * and tabbed modes and the exit flag are shared too, so a change to them reaches beyond one
 * manager. The last test uses no fixture and expects no store.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "DialogBasesTestSupport.h"

namespace {

// Gives the tests the work area the checks are computed against.
class ManagerWorkArea : public CFensterManager {
public:
  static void Set(CSize size) { m_bildschirmGroesse = size; }
  static CSize Get() { return m_bildschirmGroesse; }
};

class FensterManagerTest : public dbt::SeaTest {
protected:
  void SetUp() override {
    dbt::SeaTest::SetUp();
    savedArea = ManagerWorkArea::Get();
  }
  void TearDown() override {
    ManagerWorkArea::Set(savedArea);
    CFensterManager::SetNurEinMonitor(false);
    CFensterManager::SetTabbedViews(false);
    dbt::SeaTest::TearDown();
  }
  CSize savedArea;
};

// A top-level window for a manager to place.
struct Popup {
  Popup() {
    window.CreateEx(0, AfxRegisterWndClass(0), L"Managed", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 10,
                    10, 200, 100, nullptr, nullptr);
  }
  // Some tests have the window destroyed by a manager or directly, which leaves m_hWnd null before
  // this runs.
  ~Popup() {
    if (window.m_hWnd)
      window.DestroyWindow();
  }
  CWnd window;
};

TEST_F(FensterManagerTest, KeyBaseReplacesBlanksAndColons) {
  // A colon becomes a minus and a blank an underscore, so the colon and blank in the first name
  // turn into "-_".
  const struct {
    const wchar_t* name;
    const wchar_t* base;
  } cases[] = {
      {L"Kurven: Übersicht 1", L"Kurven-_Übersicht_1"},
      {L"Plain", L"Plain"},
      {L"a b:c", L"a_b-c"},
      {L"", L""},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(c.base, CFensterManager::KeyBase(c.name)) << c.name;

  Popup popup;
  CFensterManager manager(L"Kurven: Übersicht 1", CFensterManager::ResizableWindow);
  manager.CalcMyPosition(&popup.window);
  manager.SaveMyPosition(false);
  EXPECT_STREQ(L"1", Value(L"Kurven-_Übersicht_1-IstOffen", 0));
  EXPECT_STREQ(L"0", Value(L"Kurven-_Übersicht_1-Gestalt", 0));
  // Top, left, bottom, right of the normal rectangle.
  EXPECT_STREQ(L"10", Value(L"Kurven-_Übersicht_1-Fensterpos", 0));
  EXPECT_STREQ(L"10", Value(L"Kurven-_Übersicht_1-Fensterpos", 1));
  // The popup is created at 10, 10 with 200 by 100 pixels, so bottom is 10 + 100 and right is 10 +
  // 200.
  EXPECT_STREQ(L"110", Value(L"Kurven-_Übersicht_1-Fensterpos", 2));
  EXPECT_STREQ(L"210", Value(L"Kurven-_Übersicht_1-Fensterpos", 3));
  EXPECT_STRNE(L"<none>", Value(L"Kurven-_Übersicht_1-FensterposMM", 3));
}

TEST_F(FensterManagerTest, FixedSizeWindowTakesOnlyTheStoredPosition) {
  Store(L"Fixed-Fensterpos", {50, 100, 450, 700});  // top, left, bottom, right
  Popup popup;
  CFensterManager manager(L"Fixed", CFensterManager::FixedSizeWindow);
  manager.PreferedPosition(0, 0, 300, 200);
  manager.ReadMyPosition(&popup.window);
  // The corner 100, 50 is the stored one; the size of 300 by 200 is the preferred one, not the
  // stored 600 by 400.
  EXPECT_EQ(CRect(100, 50, 400, 250), manager.WhatsMyPosition());
  EXPECT_EQ(CRect(100, 50, 400, 250), dbt::WindowRect(popup.window.m_hWnd));

  CFensterManager resizable(L"Fixed", CFensterManager::ResizableWindow);
  resizable.ReadMyPosition(&popup.window);
  EXPECT_EQ(CRect(100, 50, 700, 450), dbt::WindowRect(popup.window.m_hWnd)) << "a resizable one takes the size";
}

TEST_F(FensterManagerTest, NothingStoredGivesThePreferredRectangle) {
  CFensterManager manager(L"New", CFensterManager::ResizableWindow);
  // Without a window the manager only works out its rectangle; 0, 0, 500, 350 is what it uses when
  // no preference was given.
  manager.ReadMyPosition(nullptr);
  EXPECT_EQ(CRect(0, 0, 500, 350), manager.WhatsMyPosition());
  manager.PreferedPosition(CRect(5, 6, 70, 80));
  manager.ReadMyPosition(nullptr);
  EXPECT_EQ(CRect(5, 6, 70, 80), manager.WhatsMyPosition());
}

TEST_F(FensterManagerTest, SingleMonitorModeKeepsTheWindowOnTheWorkArea) {
  // The first manager of the process reads the work area; this one keeps
  // the set from being empty, so the size given here stays.
  CFensterManager keeper(L"Keeper", CFensterManager::FixedSizeWindow);
  ManagerWorkArea::Set(CSize(1920, 1040));
  // The limits for 1920 by 1040 are: left at most 1920 - 40 = 1880, right edge at least 60, top
  // from 0 to 1040 - 60 = 980. The window is shifted by the excess and keeps its size.
  const struct {
    const char* name;
    CRect stored;
    CRect expected;
  } cases[] = {
      {"left 1900 moves left by 20", {1900, 100, 2100, 300}, {1880, 100, 2080, 300}},
      {"right edge 30 moves right by 30", {-170, 100, 30, 300}, {-140, 100, 60, 300}},
      {"top 1000 moves up by 20", {100, 1000, 300, 1200}, {100, 980, 300, 1180}},
      {"top -10 moves down by 10", {100, -10, 300, 190}, {100, 0, 300, 200}},
      {"inside stays", {100, 100, 300, 300}, {100, 100, 300, 300}},
  };
  // With the mode off, the same rectangles have to come back untouched.
  for (bool single : {true, false}) {
    CFensterManager::SetNurEinMonitor(single);
    for (const auto& c : cases) {
      Store(L"Screen-Fensterpos", {c.stored.top, c.stored.left, c.stored.bottom, c.stored.right});
      CFensterManager manager(L"Screen", CFensterManager::ResizableWindow);
      manager.ReadMyPosition(nullptr);
      EXPECT_EQ(single ? c.expected : c.stored, manager.WhatsMyPosition()) << c.name << " single " << single;
    }
  }
}

TEST_F(FensterManagerTest, TabbedViewsStoreNoRectangleOfFrames) {
  CFensterManager::SetTabbedViews(true);
  Popup popup;
  CFensterManager frame(L"Frame", CFensterManager::StandaloneFrame);
  frame.CalcMyPosition(&popup.window);
  frame.SaveMyPosition(false);
  EXPECT_STREQ(L"1", Value(L"Frame-IstOffen", 0));
  EXPECT_STREQ(L"0", Value(L"Frame-Gestalt", 0));
  EXPECT_EQ(nullptr, Preference().FindEntry(L"Frame-Fensterpos"));
  EXPECT_EQ(nullptr, Preference().FindEntry(L"Frame-FensterposMM"));

  CFensterManager dialog(L"Dialog", CFensterManager::FixedSizeWindow);
  dialog.CalcMyPosition(&popup.window);
  dialog.SaveMyPosition(false);
  EXPECT_NE(nullptr, Preference().FindEntry(L"Dialog-Fensterpos")) << "other kinds still store it";
}

TEST_F(FensterManagerTest, ClosedWindowsAndClosingAreStoredAsNotOpen) {
  auto popup = std::make_unique<Popup>();
  CFensterManager manager(L"Closing", CFensterManager::ResizableWindow);
  manager.CalcMyPosition(&popup->window);
  manager.SaveMyPosition(true);
  EXPECT_STREQ(L"0", Value(L"Closing-IstOffen", 0)) << "closed by its user";

  CFensterManager main(L"Main", CFensterManager::MainWindow);
  main.SetNowExit(true);
  // Windows that close during the program's exit still count as open, so that OpenInitially can
  // answer true for them later.
  manager.SaveMyPosition(true);
  EXPECT_STREQ(L"1", Value(L"Closing-IstOffen", 0)) << "the program is exiting";
  // The flag is shared by the managers; left on, it would make the check of NowExit below fail.
  main.SetNowExit(false);

  manager.SetNowExit(true);
  EXPECT_FALSE(CFensterManager::NowExit()) << "only the main window's manager sets it";

  popup->window.DestroyWindow();
  // A marker value: had saving touched the form of the closed window, the 7 would be gone.
  Store(L"Closing-Gestalt", {7});
  manager.SaveAllPositions();
  EXPECT_STREQ(L"0", Value(L"Closing-IstOffen", 0));
  EXPECT_STREQ(L"7", Value(L"Closing-Gestalt", 0)) << "a closed window stores nothing else";
}

TEST_F(FensterManagerTest, EraseAndOpenInitially) {
  CFensterManager manager(L"Erase Me", CFensterManager::FixedSizeWindow);
  EXPECT_FALSE(manager.OpenInitially()) << "no managed window yet";
  Store(L"Erase_Me-IstOffen", {1});
  EXPECT_TRUE(CFensterManager::OpenInitially(L"Erase Me"));
  EXPECT_FALSE(CFensterManager::OpenInitially(L"Someone Else"));
  // The result is true only if all four entries were there to delete. False does not mean that
  // nothing was erased: the single entry is gone afterwards.
  EXPECT_FALSE(manager.EraseMyPosition()) << "only one of the four entries existed";
  EXPECT_EQ(nullptr, Preference().FindEntry(L"Erase_Me-IstOffen"));

  Popup popup;
  manager.CalcMyPosition(&popup.window);
  manager.SaveMyPosition(false);
  EXPECT_TRUE(manager.OpenInitially());
  EXPECT_TRUE(manager.EraseMyPosition());
  EXPECT_FALSE(manager.OpenInitially());
}

TEST_F(FensterManagerTest, ByNameOperationsReachTheFirstManagerOfTheName) {
  Popup first;
  Popup second;
  CFensterManager a(L"Twice", CFensterManager::FixedSizeWindow);
  CFensterManager b(L"Twice", CFensterManager::FixedSizeWindow);
  a.CalcMyPosition(&first.window);
  b.CalcMyPosition(&second.window);
  // The answer is a yes or no, not a count: two windows are open under this name.
  EXPECT_EQ(1, CFensterManager::AlreadyOpen(L"Twice"));
  EXPECT_EQ(0, CFensterManager::AlreadyOpen(L"Nobody"));
  EXPECT_EQ(0, CFensterManager::IsIconic(L"Nobody"));

  // The set is ordered by address: the lower one is found first.
  HWND firstFound = (&a < &b ? first : second).window.m_hWnd;
  HWND secondFound = (&a < &b ? second : first).window.m_hWnd;
  CFensterManager::KillThatWindow(L"Twice");
  EXPECT_FALSE(IsWindow(firstFound));
  EXPECT_TRUE(IsWindow(secondFound));
  // The first manager still exists but has no window any more, so it is passed over and the second
  // of the name is reached.
  CFensterManager::KillThatWindow(L"Twice");
  EXPECT_FALSE(IsWindow(secondFound));
  EXPECT_EQ(0, CFensterManager::AlreadyOpen(L"Twice"));
  CFensterManager::KillThatWindow(L"Twice");  // nobody left: nothing happens
}

TEST_F(FensterManagerTest, MinimiseRestoreAndTouchFreeze) {
  Popup popup;
  // The popup is created without WS_SYSMENU, and without that style there would be no system menu
  // to check for grey commands.
  popup.window.ModifyStyle(0, WS_SYSMENU);
  CFensterManager manager(L"Shown", CFensterManager::ResizableWindow);
  manager.CalcMyPosition(&popup.window);
  CFensterManager::MinimizeThatWindow(L"Shown");
  EXPECT_EQ(1, CFensterManager::IsIconic(L"Shown"));
  manager.CalcMyPosition(&popup.window);
  EXPECT_EQ(0, manager.WhatsMyForm()) << "resizable dialogs always store form 0";
  CFensterManager::RestoreThatWindow(L"Shown");
  EXPECT_EQ(0, CFensterManager::IsIconic(L"Shown"));

  CFensterManager::ActivateTouchFreeze(true);
  HMENU menu = GetSystemMenu(popup.window.m_hWnd, FALSE);
  ASSERT_NE(nullptr, menu);
  // GetMenuState answers -1 for a command that is not in the menu. That has the grey bit set and
  // would pass here, but the loop after the freeze is lifted would report it.
  for (UINT command : {SC_MOVE, SC_SIZE, SC_CLOSE})
    EXPECT_TRUE(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) << command;
  CFensterManager::ActivateTouchFreeze(false);
  for (UINT command : {SC_MOVE, SC_SIZE, SC_CLOSE})
    EXPECT_FALSE(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) << command;
}

TEST(FensterManagerWithoutSeaTest, EverythingAnswersFalseWithoutPreferenceSea) {
  // A sea left over from another test would make the answers below meaningless, so the test stops
  // here if there is one.
  ASSERT_EQ(nullptr, CSeaBase::PreferenceSea());
  Popup popup;
  CFensterManager manager(L"NoSea", CFensterManager::ResizableWindow);
  manager.ReadMyPosition(&popup.window);
  // This is the rectangle the popup was created with: without a store the read leaves the window
  // alone and does not even apply the 500 by 350 default.
  EXPECT_EQ(CRect(10, 10, 210, 110), dbt::WindowRect(popup.window.m_hWnd));
  manager.CalcMyPosition(&popup.window);
  manager.SaveMyPosition(false);
  EXPECT_FALSE(manager.OpenInitially());
  EXPECT_FALSE(manager.EraseMyPosition());
  EXPECT_FALSE(CFensterManager::OpenInitially(L"NoSea"));
}

}  // namespace
