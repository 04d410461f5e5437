#include <gtest/gtest.h>

#include <framework/framework.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs the calling thread's messages until done() holds or the time is up.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs = 3000) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done())
      return true;
    if (GetTickCount64() - start > timeoutMs)
      return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  const ULONGLONG start = GetTickCount64();
  PumpUntil([&] { return GetTickCount64() - start >= ms; }, ms + 1000);
}

const UINT WM_FX_PING = WM_APP + 1;
const UINT WM_FX_OTHER = WM_APP + 2;
const UINT WM_FX_UNHANDLED = WM_APP + 3;
UINT WM_FX_REGISTERED = RegisterWindowMessageW(L"LumetraFrameworkTestRegistered");

// A window that records what its table routed to it.
class CProbeWnd : public CWnd {
public:
  bool CreateMessageOnly(LPCWSTR name = L"FxProbe") {
    return CreateEx(0, AfxRegisterWndClass(0), name, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr) != FALSE;
  }

  std::vector<WPARAM> pings;
  std::vector<UINT_PTR> timers;
  DWORD pingThread = 0;
  int others = 0;
  int registered = 0;
  int postNcDestroys = 0;

protected:
  LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
    pings.push_back(wParam);
    pingThread = GetCurrentThreadId();
    return lParam * 2;
  }
  LRESULT OnOther(WPARAM, LPARAM) {
    ++others;
    return 100;
  }
  LRESULT OnRegistered(WPARAM, LPARAM) {
    ++registered;
    return 7;
  }
  void OnTimer(UINT_PTR nIDEvent) { timers.push_back(nIDEvent); }
  void PostNcDestroy() override { ++postNcDestroys; }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
  ON_MESSAGE(WM_FX_PING, OnPing)
  ON_MESSAGE(WM_FX_OTHER, OnOther)
  ON_REGISTERED_MESSAGE(WM_FX_REGISTERED, OnRegistered)
  ON_WM_TIMER()
END_MESSAGE_MAP()

// Overrides one entry of its base and inherits the others.
class CDerivedProbeWnd : public CProbeWnd {
public:
  int derivedPings = 0;

protected:
  LRESULT OnDerivedPing(WPARAM, LPARAM) {
    ++derivedPings;
    return -5;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CProbeWnd)
  ON_MESSAGE(WM_FX_PING, OnDerivedPing)
END_MESSAGE_MAP()

// Refuses its creation in WM_CREATE.
class CRefusingWnd : public CProbeWnd {
protected:
  LRESULT OnCreate(WPARAM, LPARAM) { return -1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingWnd, CProbeWnd)
  ON_MESSAGE(WM_CREATE, OnCreate)
END_MESSAGE_MAP()

// Lets the system set the text, then reads what it set.
class CTextWnd : public CWnd {
public:
  wchar_t seenAfterDefault[64] = {};

protected:
  LRESULT OnSetText(WPARAM, LPARAM) {
    LRESULT result = Default();
    ::GetWindowTextW(m_hWnd, seenAfterDefault, 64);
    return result;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextWnd, CWnd)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

}  // namespace

TEST(Wnd, MessageOnlyWindowRoutesSentAndPostedMessagesThroughItsTable) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateMessageOnly(L"FxProbeRouting"));
  ASSERT_NE(wnd.m_hWnd, nullptr);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, nullptr, L"FxProbeRouting"), wnd.m_hWnd);

  EXPECT_EQ(wnd.SendMessage(WM_FX_PING, 11, 21), 42);
  ASSERT_EQ(wnd.pings.size(), 1u);
  EXPECT_EQ(wnd.pings[0], 11u);

  ASSERT_TRUE(wnd.PostMessage(WM_FX_PING, 12, 0));
  ASSERT_TRUE(wnd.PostMessage(WM_FX_PING, 13, 0));
  EXPECT_EQ(wnd.pings.size(), 1u);  // posted: nothing runs before the loop
  ASSERT_TRUE(PumpUntil([&] { return wnd.pings.size() == 3; }));
  EXPECT_EQ(wnd.pings[1], 12u);
  EXPECT_EQ(wnd.pings[2], 13u);

  EXPECT_EQ(wnd.SendMessage(WM_FX_REGISTERED), 7);
  EXPECT_EQ(wnd.registered, 1);
  // Not in the table: the system's default handling answers.
  EXPECT_EQ(wnd.SendMessage(WM_FX_UNHANDLED, 1, 1), 0);
  EXPECT_TRUE(wnd.DestroyWindow());
}

TEST(Wnd, DerivedEntriesOverrideTheBaseAndInheritTheRest) {
  CDerivedProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateMessageOnly());
  EXPECT_EQ(wnd.SendMessage(WM_FX_PING, 1, 1), -5);
  EXPECT_EQ(wnd.derivedPings, 1);
  EXPECT_TRUE(wnd.pings.empty());
  EXPECT_EQ(wnd.SendMessage(WM_FX_OTHER), 100);
  EXPECT_EQ(wnd.others, 1);
  EXPECT_EQ(wnd.SendMessage(WM_FX_REGISTERED), 7);
  wnd.DestroyWindow();
}

TEST(Wnd, TimersFireUntilKilled) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateMessageOnly());
  EXPECT_EQ(wnd.SetTimer(7, 10), 7u);
  ASSERT_TRUE(PumpUntil([&] { return wnd.timers.size() >= 3; }));
  for (UINT_PTR id : wnd.timers)
    EXPECT_EQ(id, 7u);
  EXPECT_TRUE(wnd.KillTimer(7));
  const size_t fired = wnd.timers.size();
  PumpFor(100);
  EXPECT_EQ(wnd.timers.size(), fired);
  EXPECT_FALSE(wnd.KillTimer(7));
  wnd.DestroyWindow();
}

TEST(Wnd, MessagesFromAWorkerRunOnTheWindowsThread) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateMessageOnly());
  std::atomic<LRESULT> sent{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    wnd.PostMessage(WM_FX_PING, 1, 0);
    // A send waits until the window's thread has run the handler.
    sent = wnd.SendMessage(WM_FX_PING, 2, 5);
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(sent.load(), 10);
  ASSERT_EQ(wnd.pings.size(), 2u);
  EXPECT_EQ(wnd.pingThread, GetCurrentThreadId());
  wnd.DestroyWindow();
}

TEST(Wnd, HandleMapsFollowTheWindowsLife) {
  const size_t permanentBefore = AfxGetHandleMapCount(false);
  {
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateMessageOnly());
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore + 1);

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(wnd.postNcDestroys, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(wnd.DestroyWindow());
  }
  EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore);

  // A window nobody bound gets a temporary object until the map is cleared.
  HWND foreign = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 nullptr, nullptr);
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(foreign), nullptr);
  CWnd* temporary = CWnd::FromHandle(foreign);
  ASSERT_NE(temporary, nullptr);
  EXPECT_EQ(temporary->m_hWnd, foreign);
  EXPECT_EQ(CWnd::FromHandle(foreign), temporary);
  EXPECT_EQ(AfxGetHandleMapCount(true), 1u);
  CWnd::DeleteTempMap();
  EXPECT_EQ(AfxGetHandleMapCount(true), 0u);
  EXPECT_TRUE(IsWindow(foreign));  // deleting a temporary object leaves its window
  DestroyWindow(foreign);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST(Wnd, AttachBindsOneObjectAndDetachReleasesIt) {
  HWND hWnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(hWnd, nullptr);
  CWnd first, second;
  EXPECT_TRUE(first.Attach(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &first);
  EXPECT_FALSE(second.Attach(hWnd));
  EXPECT_EQ(second.m_hWnd, nullptr);
  EXPECT_EQ(first.Detach(), hWnd);
  EXPECT_EQ(first.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_TRUE(IsWindow(hWnd));

  // An attached window goes when its object does.
  {
    CWnd owner;
    ASSERT_TRUE(owner.Attach(hWnd));
  }
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(Wnd, RefusedCreationLeavesNothingBound) {
  const size_t permanentBefore = AfxGetHandleMapCount(false);
  CRefusingWnd wnd;
  EXPECT_FALSE(wnd.CreateMessageOnly());
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(wnd.postNcDestroys, 1);
  EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore);

  CProbeWnd unknownClass;
  EXPECT_FALSE(unknownClass.CreateEx(0, L"FxNoSuchClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr));
  EXPECT_EQ(unknownClass.postNcDestroys, 1);
  EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore);
}

TEST(Wnd, HiddenTopLevelWindowOfAPlainClass) {
  LPCWSTR plain = AfxRegisterWndClass(0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(AfxRegisterWndClass(0), plain);
  EXPECT_NE(AfxRegisterWndClass(CS_DBLCLKS), plain);

  HWND hWnd = nullptr;
  {
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, plain, L"FxHidden", WS_DISABLED, RECT{0, 0, 12, 12}, nullptr, 0));
    hWnd = wnd.m_hWnd;
    EXPECT_FALSE(IsWindowVisible(hWnd));
    EXPECT_FALSE(IsWindowEnabled(hWnd));
    EXPECT_EQ(GetParent(hWnd), nullptr);
    wchar_t className[128] = {};
    GetClassNameW(hWnd, className, 128);
    EXPECT_STREQ(className, plain);
    EXPECT_EQ(wnd.SendMessage(WM_FX_PING, 3, 4), 8);
  }
  // The object's destruction took the window with it.
  EXPECT_FALSE(IsWindow(hWnd));
}

TEST(Wnd, DefaultRunsTheSystemsHandlingOfTheCurrentMessage) {
  CTextWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"before", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  EXPECT_TRUE(SetWindowTextW(wnd.m_hWnd, L"after"));
  EXPECT_STREQ(wnd.seenAfterDefault, L"after");
  wnd.DestroyWindow();
}

TEST(Wnd, SafeHandleOfANullPointer) {
  CWnd* volatile none = nullptr;
  EXPECT_EQ(none->GetSafeHwnd(), nullptr);
  CWnd unbound;
  EXPECT_EQ(unbound.GetSafeHwnd(), nullptr);
}
