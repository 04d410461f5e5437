/*
 * Checks the window class, the thread message loop and the tooltips of the framework against real
 * windows. Small probe classes record what their message maps route to them, and the tests compare
 * those records with the system's view of the same handles. Most windows are message-only or
 * hidden, and posted messages and timers arrive only while a test pumps. The handle maps are kept
 * per thread, so tests that count entries clear the temporary ones or compare with a count taken
 * beforehand. The loop test runs a thread of its own and reads its results from a shared record
 * after that thread has ended.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

using uitest::PumpFor;
using uitest::PumpUntil;

const UINT WM_FX_PING = WM_APP + 1;
const UINT WM_FX_OTHER = WM_APP + 2;
const UINT WM_FX_UNHANDLED = WM_APP + 3;
// The system hands out this number at run time, so it can't be a constant like the ones above.
// That is why the table lists it with ON_REGISTERED_MESSAGE instead of ON_MESSAGE.
UINT WM_FX_REGISTERED = RegisterWindowMessageW(L"LumetraFrameworkTestRegistered");

// A window that records what its table routed to it.
class CProbeWnd : public CWnd {
public:
  // A parent of HWND_MESSAGE makes a window that has no place on the screen and gets no
  // broadcasts, but receives sent and posted messages and timers as usual. Its size can therefore
  // be zero.
  bool CreateMessageOnly(LPCWSTR name = L"FxProbe") {
    return CreateEx(0, AfxRegisterWndClass(0), name, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr) != FALSE;
  }

  std::vector<WPARAM> pings;
  std::vector<UINT_PTR> timers;
  // Holds the thread of the latest ping only, since each call overwrites it.
  DWORD pingThread = 0;
  int others = 0;
  int registered = 0;
  int postNcDestroys = 0;

protected:
  LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
    pings.push_back(wParam);
    pingThread = GetCurrentThreadId();
    // The answer depends on the argument, so a sender can tell that its own lParam arrived and
    // that the result came back: 21 gives 42.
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
  // Also reached when creation fails, so the counter shows that each attempt ends with exactly one
  // call.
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
    // The base handler would answer twice lParam, which is 2 for the test's lParam of 1, so -5 can
    // only come from this entry.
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
  // An answer of -1 to WM_CREATE makes the system destroy the half-made window and report failure
  // to the creator.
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
    // Default takes no arguments because it works on the message being handled, with its original
    // parameters. It has to run before the text is read, or the buffer would get the old text.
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
  // Message-only windows are left out of an ordinary search of the top-level windows. They are
  // found only with HWND_MESSAGE as the parent.
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, nullptr, L"FxProbeRouting"), wnd.m_hWnd);

  EXPECT_EQ(wnd.SendMessage(WM_FX_PING, 11, 21), 42);
  ASSERT_EQ(wnd.pings.size(), 1u);
  EXPECT_EQ(wnd.pings[0], 11u);

  ASSERT_TRUE(wnd.PostMessage(WM_FX_PING, 12, 0));
  ASSERT_TRUE(wnd.PostMessage(WM_FX_PING, 13, 0));
  EXPECT_EQ(wnd.pings.size(), 1u);  // posted: nothing runs before the loop
  // The two posted pings join the one that was sent. Posted messages of one thread keep their
  // order, so 12 comes before 13.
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
  // The derived entry replaces the base entry for this message instead of running in addition to
  // it.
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
  // Nothing is pumped between the kill and this count. The wait of 100 ms that follows is time for
  // several more ticks of a 10 ms timer, so an unchanged count shows that it stopped.
  const size_t fired = wnd.timers.size();
  PumpFor(100);
  EXPECT_EQ(wnd.timers.size(), fired);
  EXPECT_FALSE(wnd.KillTimer(7));
  wnd.DestroyWindow();
}

TEST(Wnd, MessagesFromAWorkerRunOnTheWindowsThread) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateMessageOnly());
  // Written by the worker and read here, hence atomic. The probe's own fields need no lock,
  // because its handlers run on this thread.
  std::atomic<LRESULT> sent{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    wnd.PostMessage(WM_FX_PING, 1, 0);
    // A send waits until the window's thread has run the handler.
    sent = wnd.SendMessage(WM_FX_PING, 2, 5);
    done = true;
  });
  // The pumping has to come before the join. The worker's send waits for this thread to run the
  // handler, so joining first would leave both threads waiting for each other.
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(sent.load(), 10);
  ASSERT_EQ(wnd.pings.size(), 2u);
  EXPECT_EQ(wnd.pingThread, GetCurrentThreadId());
  wnd.DestroyWindow();
}

TEST(Wnd, HandleMapsFollowTheWindowsLife) {
  CWnd::DeleteTempMap();  // what earlier tests left on this thread
  // Other permanent objects may exist on this thread, so the checks compare with this count
  // instead of with fixed numbers.
  const size_t permanentBefore = AfxGetHandleMapCount(false);
  {
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateMessageOnly());
    // A copy is needed because destruction sets the member to null, and the checks afterwards ask
    // about the old handle.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore + 1);

    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(wnd.postNcDestroys, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    // With no window left, the call fails and does nothing, which makes a second destroy harmless.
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
  // A second lookup finds the object made by the first one, so the map still holds a single
  // temporary entry.
  EXPECT_EQ(CWnd::FromHandle(foreign), temporary);
  EXPECT_EQ(AfxGetHandleMapCount(true), 1u);
  // Deletes the object that temporary points to. The pointer must not be used after this call.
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
  // A handle belongs to at most one permanent object. The refused object stays unbound, so its
  // destructor won't touch the window.
  EXPECT_FALSE(second.Attach(hWnd));
  EXPECT_EQ(second.m_hWnd, nullptr);
  // Detach gives up the binding and leaves the window alive. The block below shows the opposite:
  // an object that is still bound destroys its window when it goes out of scope.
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
  // The window was already bound when WM_CREATE reached the table, so the failure has to undo the
  // binding and run the last step of its life as well.
  EXPECT_EQ(wnd.postNcDestroys, 1);
  EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore);

  CProbeWnd unknownClass;
  EXPECT_FALSE(unknownClass.CreateEx(0, L"FxNoSuchClass", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                     nullptr));
  // No window ever existed here, yet PostNcDestroy still runs once. A class that deletes itself
  // there is thus freed on this path too.
  EXPECT_EQ(unknownClass.postNcDestroys, 1);
  EXPECT_EQ(AfxGetHandleMapCount(false), permanentBefore);
}

TEST(Wnd, HiddenTopLevelWindowOfAPlainClass) {
  LPCWSTR plain = AfxRegisterWndClass(0);
  ASSERT_NE(plain, nullptr);
  // Asking again with the same style gives the same name, while another style gives another class.
  EXPECT_EQ(AfxRegisterWndClass(0), plain);
  EXPECT_NE(AfxRegisterWndClass(CS_DBLCLKS), plain);

  HWND hWnd = nullptr;
  {
    CProbeWnd wnd;
    // Without WS_VISIBLE the window stays hidden, and WS_DISABLED keeps it from taking input.
    // Messages sent to it are still handled, as the ping below shows: 4 gives 8.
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

namespace {

// Takes one message of a system control and leaves the rest to it.
class CSubclassedStatic : public CWnd {
public:
  int preSubclassCalls = 0;
  int pings = 0;

protected:
  void PreSubclassWindow() override { ++preSubclassCalls; }
  LRESULT OnPing(WPARAM, LPARAM) {
    ++pings;
    // A plain static control answers this message with 0, so 99 shows that the object handled it.
    return 99;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassedStatic, CWnd)
  ON_MESSAGE(WM_FX_PING, OnPing)
END_MESSAGE_MAP()

std::wstring TextOf(HWND hWnd) {
  wchar_t text[64] = {};
  GetWindowTextW(hWnd, text, 64);
  return text;
}

}  // namespace

TEST(Wnd, SubclassingRoutesAControlThroughTheObjectAndUnsubclassingGivesItBack) {
  HWND control = CreateWindowExW(0, L"STATIC", L"plain", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                 nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  // Kept so the test can show that unsubclassing puts exactly this procedure back.
  const LONG_PTR original = GetWindowLongPtrW(control, GWLP_WNDPROC);

  // Made before the subclassing on purpose: the later lookup then has both a temporary and a bound
  // object to choose from.
  CWnd* temporary = CWnd::FromHandle(control);
  CSubclassedStatic wnd;
  ASSERT_TRUE(wnd.SubclassWindow(control));
  EXPECT_EQ(wnd.preSubclassCalls, 1);
  EXPECT_EQ(CWnd::FromHandle(control), &wnd);  // the bound object wins over the temporary one
  EXPECT_NE(temporary, &wnd);
  EXPECT_EQ(SendMessageW(control, WM_FX_PING, 0, 0), 99);
  // The table has no entry for WM_SETTEXT, so the message goes on to the procedure the control had
  // before.
  SetWindowTextW(control, L"changed");  // the control's own handling still runs
  EXPECT_EQ(TextOf(control), L"changed");
  CSubclassedStatic second;
  EXPECT_FALSE(second.SubclassWindow(control));

  EXPECT_EQ(wnd.UnsubclassWindow(), control);
  EXPECT_EQ(GetWindowLongPtrW(control, GWLP_WNDPROC), original);
  EXPECT_EQ(SendMessageW(control, WM_FX_PING, 0, 0), 0);
  // Still 1: the ping sent after the unsubclassing went to the control alone.
  EXPECT_EQ(wnd.pings, 1);

  // Let go without unsubclassing: the control keeps working.
  ASSERT_TRUE(wnd.SubclassWindow(control));
  EXPECT_EQ(wnd.Detach(), control);
  SetWindowTextW(control, L"detached");
  EXPECT_EQ(TextOf(control), L"detached");
  EXPECT_EQ(SendMessageW(control, WM_FX_PING, 0, 0), 0);
  DestroyWindow(control);
  CWnd::DeleteTempMap();
}

TEST(Wnd, MessagesOfASystemClassCreatedThroughTheObject) {
  CSubclassedStatic wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"STATIC", L"text", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr));
  // The hook runs for a window created through the object too, not only for one that is subclassed
  // later.
  EXPECT_EQ(wnd.preSubclassCalls, 1);
  EXPECT_EQ(wnd.SendMessage(WM_FX_PING), 99);
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, CString(L"text"));
  wnd.DestroyWindow();
}

TEST(Wnd, RelationsAndMessagesToDescendants) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, L"FxTop", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
  CProbeWnd bound;
  ASSERT_TRUE(bound.CreateEx(0, nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &top, 7));
  // A grandchild of top with id 8, made by the system call alone and so bound to no object. For a
  // child window the menu argument carries the id.
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, bound.m_hWnd,
                               reinterpret_cast<HMENU>(8), nullptr, nullptr);
  EXPECT_EQ(top.GetDlgItem(7), &bound);
  EXPECT_EQ(bound.GetParent(), &top);
  EXPECT_EQ(bound.GetOwner(), &top);
  EXPECT_EQ(bound.GetTopLevelParent(), &top);
  // The search goes below the direct children, and the unbound control comes back as a temporary
  // object. With TRUE, on the next line, only bound objects count and the result is null.
  EXPECT_EQ(top.GetDescendantWindow(8)->m_hWnd, plain);
  EXPECT_EQ(top.GetDescendantWindow(8, TRUE), nullptr);  // not bound to an object
  EXPECT_EQ(bound.GetDlgCtrlID(), 7);
  EXPECT_TRUE(top.IsChild(CWnd::FromHandle(plain)));

  // The last two arguments ask for all levels and for bound objects only. The static control is
  // skipped, and bound gets the ping once with 5.
  top.SendMessageToDescendants(WM_FX_PING, 5, 1, TRUE, TRUE);
  EXPECT_EQ(bound.pings, std::vector<WPARAM>{5});
  top.DestroyWindow();
  // The system destroys children along with their parent, and the child's object learns of it and
  // drops its handle.
  EXPECT_EQ(bound.m_hWnd, nullptr);
  CWnd::DeleteTempMap();
}

namespace {

struct LoopRecord {
  size_t temporaryAfterLookup = 0;
  // Starts at a value the test doesn't expect, so the 0 it checks for can only have been written
  // by the timer handler.
  size_t temporaryAfterIdle = 99;
  bool mainGone = false;
  int exitInstanceCalls = 0;
};
// Written on the loop thread and read by the test after it has waited for that thread to end, so
// it needs no lock.
LoopRecord g_loop;

// A main window that checks the idle step from its own messages: a
// temporary object made in one handler is gone by the timer, which fires
// once the queue ran empty.
class CLoopMainWnd : public CWnd {
public:
  HWND foreign = nullptr;

protected:
  LRESULT OnStart(WPARAM, LPARAM) {
    // The result is ignored. The call is made for its side effect, one entry in this thread's
    // temporary map.
    CWnd::FromHandle(foreign);
    g_loop.temporaryAfterLookup = AfxGetHandleMapCount(true);
    // Timer messages come only when no other message is waiting, and the 30 ms leave the loop time
    // to run its idle step first.
    SetTimer(1, 30, nullptr);
    return 0;
  }
  void OnTimer(UINT_PTR) {
    KillTimer(1);
    g_loop.temporaryAfterIdle = AfxGetHandleMapCount(true);
    // Must stay the last statement. Destroying the window leads to PostNcDestroy, which deletes
    // this object, so no member may be used afterwards.
    DestroyWindow();  // the main window: the thread's loop ends
  }
  // Requires that the object was made with new and that nobody else deletes it.
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoopMainWnd, CWnd)
  ON_MESSAGE(WM_APP + 20, OnStart)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class CFxLoopThread : public CWinThread {
  // AfxBeginThread gets only the runtime class and creates the object from it, which needs this
  // declaration and its counterpart below.
  DECLARE_DYNCREATE(CFxLoopThread)
public:
  BOOL InitInstance() override {
    m_foreign = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    auto* main = new CLoopMainWnd;
    main->foreign = m_foreign;
    // The object isn't deleted on failure, because a failed creation also runs PostNcDestroy,
    // where it deletes itself.
    if (!main->CreateEx(0, nullptr, L"FxLoopMain", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr))
      return FALSE;
    m_pMainWnd = main;
    // Posted, so that OnStart runs inside the message loop, which starts only after this function
    // has returned TRUE.
    main->PostMessage(WM_APP + 20);
    return TRUE;
  }
  int ExitInstance() override {
    ++g_loop.exitInstanceCalls;
    g_loop.mainGone = m_pMainWnd == nullptr;
    // A window can be destroyed only by the thread that created it, so this has to happen here and
    // not in the test.
    DestroyWindow(m_foreign);
    // The base class returns the exit code of WM_QUIT. Adding 40 to that 0 shows that this
    // override's result becomes the thread's exit code.
    return CWinThread::ExitInstance() + 40;
  }

private:
  HWND m_foreign = nullptr;
};
IMPLEMENT_DYNCREATE(CFxLoopThread, CWinThread)

}  // namespace

TEST(MessageLoop, IdleDeletesTemporaryObjectsAndTheMainWindowEndsTheLoop) {
  g_loop = LoopRecord{};
  // Started suspended so that m_bAutoDelete can be cleared before the thread runs. Otherwise the
  // object could delete itself at the end, and its handle would be gone before the wait and the
  // exit code.
  CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CFxLoopThread), THREAD_PRIORITY_NORMAL, 0,
                                      CREATE_SUSPENDED);
  ASSERT_NE(thread, nullptr);
  thread->m_bAutoDelete = FALSE;
  thread->ResumeThread();
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(thread->m_hThread, &code);
  EXPECT_EQ(code, 40u);  // WM_QUIT's 0, through ExitInstance
  EXPECT_EQ(g_loop.exitInstanceCalls, 1);
  EXPECT_TRUE(g_loop.mainGone);
  EXPECT_EQ(g_loop.temporaryAfterLookup, 1u);
  EXPECT_EQ(g_loop.temporaryAfterIdle, 0u);
  // With auto-delete off, the test owns the object.
  delete thread;
}

namespace {

// Tooltips of the framework over a window with one child control.
class CTipsWnd : public CWnd {
public:
  int requests = 0;
  UINT_PTR requestedTool = 0;
  int hitTests = 0;

  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override {
    // The overridden method is const, so the counter is reached through a cast. The test's window
    // isn't a const object, which makes the write valid.
    ++const_cast<CTipsWnd*>(this)->hitTests;
    return CWnd::OnToolHitTest(point, pTI);
  }

protected:
  BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* pResult) {
    ++requests;
    // The notification structure begins with its NMHDR, so the pointer to the header is also a
    // pointer to the whole.
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    requestedTool = header->idFrom;
    wcscpy(info->szText, L"Tip");
    *pResult = 0;
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipsWnd, CWnd)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

// The tooltip window the window owns.
HWND FindTooltip(HWND owner) {
  // A tooltip is a popup with an owner and not a child, so it's sought among the windows of its
  // class by GW_OWNER.
  for (HWND tip : uitest::WindowsOfClass(TOOLTIPS_CLASSW))
    if (GetWindow(tip, GW_OWNER) == owner)
      return tip;
  return nullptr;
}

}  // namespace

TEST(ToolTips, TheToolUnderTheMouseIsRegisteredAndAskedForItsText) {
  CTipsWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"FxTips", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                           nullptr, nullptr));
  HWND button = CreateWindowExW(0, L"BUTTON", L"B", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, wnd.m_hWnd,
                                reinterpret_cast<HMENU>(21), nullptr, nullptr);
  wnd.EnableToolTips();

  // The middle of the button in the window's client area: 10 + 50 / 2 = 35 and 10 + 30 / 2 = 25.
  POINT center{35, 25};
  ClientToScreen(wnd.m_hWnd, &center);
  SetCursorPos(center.x, center.y);
  MSG move{};
  move.hwnd = button;
  move.message = WM_MOUSEMOVE;
  move.pt = center;
  // A mouse message carries positions relative to the window it goes to, so the same point is (25,
  // 15) in the button.
  POINT inButton = center;
  ScreenToClient(button, &inButton);
  move.lParam = MAKELPARAM(inButton.x, inButton.y);
  move.time = GetTickCount();
  // FALSE means the message isn't used up: the tooltip code only watches it, and the button would
  // still get it.
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(wnd.m_hWnd, &move));
  EXPECT_EQ(wnd.hitTests, 1);
  HWND tip = FindTooltip(wnd.m_hWnd);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

  // Shown after its delay, the tip asks the window for the text.
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
  CWnd::WalkPreTranslateTree(wnd.m_hWnd, &move);
  EXPECT_TRUE(PumpUntil([&] { return wnd.requests > 0; }, 2000));
  // The tool is identified by the button's window handle and not by its control id 21.
  EXPECT_EQ(wnd.requestedTool, reinterpret_cast<UINT_PTR>(button));

  // Off the control: no tool.
  move.hwnd = wnd.m_hWnd;
  // That is (135, 25) in the window, right of the button, which ends at x = 60, and still inside
  // the width of 200.
  move.pt = {center.x + 100, center.y};
  CWnd::WalkPreTranslateTree(wnd.m_hWnd, &move);
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  wnd.DestroyWindow();
  EXPECT_FALSE(IsWindow(tip));  // it belonged to the window
}

TEST(TestPrograms, RunWithTheCommonControlsOfVersion6) {
  wchar_t path[MAX_PATH] = {};
  // Version 6 is loaded from a side-by-side folder whose name holds the assembly and its version,
  // so the path of the loaded module tells which version the program got.
  GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
  // The case of a module path isn't fixed, so it's lowered before the search.
  std::wstring lower(path);
  for (wchar_t& c : lower)
    c = towlower(c);
  EXPECT_NE(lower.find(L"common-controls_6595b64144ccf1df_6."), std::wstring::npos)
      << CStringA(path).GetString();
}
