/*
 * Checks, from the GUI thread and from worker threads, which work CCentralMessageService accepts,
 * on which thread it runs and in what order. Most tests hold an instance on the stack, queue
 * lambdas that write to local logs, then pump this thread's messages until the log shows the
 * expected entries. Queued work waits for that pumping, so a test can fill, reset or stop the
 * service first and know that nothing has run yet. Queues and callback registrations are static
 * and shared by the instances, so a test relies on the ones before it having left nothing behind.
 */
#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/UiTestHelpers.h"

// The test program's main thread is the GUI thread: it makes the service and
// pumps its messages; workers schedule from their own threads.
namespace {

using uitest::PumpUntil;

using uitest::PumpFor;

// The service's windows on this thread (other test programs may run at the same time).
std::vector<HWND> ServiceWindows() {
  std::vector<HWND> found;
  // The lambda captures nothing, so that it converts to the plain function pointer Windows takes;
  // the vector travels through the LPARAM instead.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hWnd, LPARAM list) -> BOOL {
        // Zeroed, so that a window without a title compares as an empty text.
        wchar_t name[64] = {};
        GetWindowTextW(hWnd, name, 64);
        if (std::wstring(name) == L"CmsMessageWindow")
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(hWnd);
        // TRUE goes on with the enumeration, so a second service window would be found and counted
        // too.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Gives nullptr when this thread has no service window, which the tests use as the sign that the
// last instance is gone.
HWND ServiceWindow() {
  const std::vector<HWND> found = ServiceWindows();
  return found.empty() ? nullptr : found.front();
}

// Taken during static initialisation on the main thread, before a test starts a worker.
const DWORD kGuiThread = GetCurrentThreadId();

// Counts handled ticks through a callback registered first, which fires on
// every tick, so other callbacks can note the tick they fired on.
struct TickCounter {
  int ticks = 0;
  unsigned int id = 0;
  TickCounter() {
    // The callback holds this object's address, so the counter must stay in place while ticks are
    // pumped. With 25 ms and repeat it fires on each handled tick.
    id = CCentralMessageService::RegisterRegularCallback([this] { ++ticks; }, 25, true);
  }
  // Waits for n more ticks from now, not for an absolute count. The condition is >=, so ticks may
  // stand above the target afterwards.
  bool PumpTicks(int n) {
    const int target = ticks + n;
    return PumpUntil([&] { return ticks >= target; });
  }
};

}  // namespace

// Needs that no instance is alive. The refused lambdas must not be kept for later either, so the
// flag is read only after all the calls.
TEST(CentralMessageService, RefusesWorkWithoutAnInstance) {
  EXPECT_FALSE(CCentralMessageService::Available());
  bool ran = false;
  EXPECT_FALSE(CCentralMessageService::ScheduleMessage([&] { ran = true; }, false));
  EXPECT_FALSE(CCentralMessageService::ScheduleMessage(
      CSimpleCallbackDataPacket([&](const CSimpleDataPacket&) { ran = true; }, 1, "x"), false));
  EXPECT_FALSE(CCentralMessageService::ScheduleDelayedMessage([&] { ran = true; }));
  EXPECT_FALSE(CCentralMessageService::SendMessage([&] { ran = true; }));
  EXPECT_EQ(ServiceWindow(), nullptr);
  EXPECT_FALSE(ran);
}

TEST(CentralMessageService, InstancesShareOneHiddenWindow) {
  {
    CCentralMessageService first;
    ASSERT_TRUE(CCentralMessageService::Available());
    HWND hWnd = ServiceWindow();
    ASSERT_NE(hWnd, nullptr);
    // Messages of a window are handled by the thread that owns it, which is what brings queued
    // work to the GUI thread.
    EXPECT_EQ(GetWindowThreadProcessId(hWnd, nullptr), kGuiThread);
    const LONG style = GetWindowLongW(hWnd, GWL_STYLE);
    // Disabled, invisible and not a child: a top-level window, which is why EnumThreadWindows can
    // find it.
    EXPECT_TRUE(style & WS_DISABLED);
    EXPECT_FALSE(style & (WS_VISIBLE | WS_CHILD));
    RECT rect{};
    GetWindowRect(hWnd, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    {
      // The inner instance joins the existing window, and its end must not take the service from
      // the outer one: the handle is the same afterwards and work still runs.
      CCentralMessageService second;
      EXPECT_EQ(ServiceWindows().size(), 1u);
    }
    EXPECT_TRUE(CCentralMessageService::Available());
    EXPECT_EQ(ServiceWindow(), hWnd);
    bool ran = false;
    ASSERT_TRUE(CCentralMessageService::ScheduleMessage([&] { ran = true; }, false));
    EXPECT_TRUE(PumpUntil([&] { return ran; }));
  }
  EXPECT_FALSE(CCentralMessageService::Available());
  EXPECT_EQ(ServiceWindow(), nullptr);
}

TEST(CentralMessageService, BurstFromWorkerPostsOneMessageAndRunsInOrderOnTheGuiThread) {
  CCentralMessageService service;
  HWND hWnd = ServiceWindow();
  // Only the GUI thread touches order and threads, so they need no lock. The failure count belongs
  // to the worker and is read after the join.
  std::vector<int> order;
  std::set<DWORD> threads;
  int failures = 0;
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i)
      if (!CCentralMessageService::ScheduleMessage(
              [&order, &threads, i] {
                order.push_back(i);
                threads.insert(GetCurrentThreadId());
              },
              false))
        ++failures;
  });
  worker.join();  // nothing runs before the GUI thread turns to its messages
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(order.empty());

  int runMessages = 0;
  MSG msg;
  // The filter takes out nothing but the run message of this window, so ticks and other messages
  // cannot blur the count.
  while (PeekMessageW(&msg, hWnd, CCentralMessageService::kRunQueuedMessage,
                      CCentralMessageService::kRunQueuedMessage, PM_REMOVE)) {
    ++runMessages;
    DispatchMessageW(&msg);
    // Looked at right after the first dispatch; the loop then goes on, so that a surplus message
    // would still raise the count.
    if (runMessages == 1) {
      EXPECT_EQ(order.size(), 50u);  // one drain ran them all
    }
  }
  // Fifty pushes and one message: while a run message is waiting, further pushes rely on it.
  EXPECT_EQ(runMessages, 1);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(order[i], i);
  EXPECT_EQ(threads, std::set<DWORD>{kGuiThread});
}

TEST(CentralMessageService, PacketsReachTheirDelegateWithTheirContent) {
  CCentralMessageService service;
  std::vector<std::string> received;
  DWORD thread = 0;
  auto delegate = [&](const CSimpleDataPacket& p) {
    received.push_back(std::to_string(p.NumArg()) + ":" + p.StrArg());
    thread = GetCurrentThreadId();
  };
  std::thread worker([&] {
    CSimpleCallbackDataPacket packet(delegate, 7, "seven");
    CCentralMessageService::ScheduleMessage(packet, true);
    // The entry already queued must keep 7 and "seven", so the service has to hold a copy and not
    // a reference to this packet.
    packet.SetNumArg(8);
    packet.SetStrArg("eight");
    CCentralMessageService::ScheduleMessage(packet, true);
    // A packet without a delegate is passed over.
    CCentralMessageService::ScheduleMessage(CSimpleCallbackDataPacket(nullptr, 9, "nine"), true);
    CCentralMessageService::ScheduleMessage(CSimpleCallbackDataPacket(delegate, 10, "ten"), true);
  });
  worker.join();
  // Four packets are scheduled, but the one with the null delegate adds nothing. That "10:ten"
  // still arrives shows that it does not end the drain.
  ASSERT_TRUE(PumpUntil([&] { return received.size() == 3; }));
  EXPECT_EQ(received, (std::vector<std::string>{"7:seven", "8:eight", "10:ten"}));
  EXPECT_EQ(thread, kGuiThread);
}

TEST(CentralMessageService, SendFromWorkerReturnsAfterTheFunctionRan) {
  CCentralMessageService service;
  // Atomic because the GUI thread polls it while the worker runs. The plain variables are read
  // after the join.
  std::atomic<bool> done{false};
  bool resultOfSend = false;
  bool ranBeforeReturn = false;
  DWORD thread = 0;
  std::thread worker([&] {
    bool ran = false;
    resultOfSend = CCentralMessageService::SendMessage([&] {
      // Keeps the function busy for a while, so that a send returning early would find ran still
      // false.
      Sleep(30);
      thread = GetCurrentThreadId();
      ran = true;
    });
    ranBeforeReturn = ran;
    done = true;
  });
  // The pumping must come before the join: the worker is blocked in its send until this thread
  // handles it, and joining first would hang both.
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_TRUE(resultOfSend);
  EXPECT_TRUE(ranBeforeReturn);
  EXPECT_EQ(thread, kGuiThread);

  // On the GUI thread itself the function runs directly.
  bool ran = false;
  // No pumping between this call and the check of ran, so the function must have run inside the
  // call.
  EXPECT_TRUE(CCentralMessageService::SendMessage([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

// A queued function with a message loop of its own (as a modal dialog has):
// work queued meanwhile waits for it to return, a synchronous send runs at once.
TEST(CentralMessageService, NestedMessageLoopDoesNotStartASecondDrain) {
  CCentralMessageService service;
  std::vector<std::string> log;
  std::atomic<bool> workerDone{false};
  // Lives outside the queued function, so that the thread object is still there to be joined after
  // that function has returned.
  std::thread worker;
  auto packetDelegate = [&](const CSimpleDataPacket&) { log.push_back("packet"); };

  ASSERT_TRUE(CCentralMessageService::ScheduleMessage(
      [&] {
        log.push_back("outer begin");
        worker = std::thread([&] {
          CCentralMessageService::ScheduleMessage([&] { log.push_back("queued"); }, false);
          CCentralMessageService::ScheduleMessage(
              CSimpleCallbackDataPacket(packetDelegate, 1, "p"), false);
          // Waits for the GUI thread, which is inside the outer function at that time. Only the
          // message loop below can let it through.
          CCentralMessageService::SendMessage([&] { log.push_back("sent"); });
          workerDone = true;
        });
        // Stands for the loop of a modal dialog. Without it the worker's send could not finish and
        // workerDone would stay false.
        PumpUntil([&] { return workerDone.load(); });
        PumpFor(60);  // the 1101 messages of the worker's pushes are handled in here
        log.push_back("outer end");
      },
      false));
  ASSERT_TRUE(PumpUntil([&] { return log.size() == 5; }));
  worker.join();
  // "sent" falls between the two outer entries because a send does not wait for the running drain.
  // "queued" and "packet" were pushed before it, yet come after "outer end".
  EXPECT_EQ(log, (std::vector<std::string>{"outer begin", "sent", "outer end", "queued", "packet"}));
}

TEST(CentralMessageService, NothingRunsAfterStopService) {
  CCentralMessageService service;
  int ran = 0;
  ASSERT_TRUE(CCentralMessageService::ScheduleMessage([&] { ++ran; }, false));
  ASSERT_TRUE(CCentralMessageService::ScheduleMessage(
      CSimpleCallbackDataPacket([&](const CSimpleDataPacket&) { ++ran; }, 1, "x"), false));
  // With the regular callback below, four kinds of work are now accepted and waiting; none of them
  // may run once the service is stopped.
  ASSERT_TRUE(CCentralMessageService::ScheduleDelayedMessage([&] { ++ran; }));
  CCentralMessageService::RegisterRegularCallback([&] { ++ran; }, 25, true);

  CCentralMessageService::StopService();
  EXPECT_FALSE(CCentralMessageService::Available());
  EXPECT_NE(ServiceWindow(), nullptr);  // the window stays until the last instance goes
  EXPECT_FALSE(CCentralMessageService::ScheduleMessage([&] { ++ran; }, false));
  EXPECT_FALSE(CCentralMessageService::ScheduleMessage(
      CSimpleCallbackDataPacket([&](const CSimpleDataPacket&) { ++ran; }, 1, "x"), true));
  EXPECT_FALSE(CCentralMessageService::ScheduleDelayedMessage([&] { ++ran; }));
  bool sent = false;
  // A worker's send must be refused as well. The pumping below keeps this thread's messages
  // moving, so a send that did wait for it would not block the join.
  std::thread worker([&] { sent = CCentralMessageService::SendMessage([&] { ++ran; }); });
  PumpFor(250);  // several ticks
  worker.join();
  EXPECT_FALSE(sent);
  EXPECT_EQ(ran, 0);
}

TEST(CentralMessageService, StopWakesAProducerWaitingForRoom) {
  CCentralMessageService service;
  // Fills the queue to its 1000 entries. Nothing is pumped, so no room can appear by itself.
  for (int i = 0; i < 1000; ++i)
    ASSERT_TRUE(CCentralMessageService::ScheduleMessage([] {}, false));
  // -1 means that the call has not returned, 0 that it was refused and 1 that it was accepted.
  std::atomic<int> result{-1};
  std::thread worker([&] { result = CCentralMessageService::ScheduleMessage([] {}, true) ? 1 : 0; });
  Sleep(100);
  EXPECT_EQ(result.load(), -1);  // still waiting
  // This thread has still not pumped, so the stop alone can release the worker, and its call must
  // then report failure.
  CCentralMessageService::StopService();
  worker.join();
  EXPECT_EQ(result.load(), 0);
}

TEST(CentralMessageService, FullQueueWithoutWaitLosesTheOldest) {
  CCentralMessageService service;
  std::vector<int> order;
  // 1005 pushes into room for 1000 push out the entries 0 to 4, so 5 is the first to run and 1004
  // the last. The pushes still return true, so the loss is not visible to the caller.
  for (int i = 0; i < 1005; ++i)
    ASSERT_TRUE(CCentralMessageService::ScheduleMessage([&order, i] { order.push_back(i); }, false));
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 1000; }));
  // Pumps on after the expected count, so that an entry too many would show up in the next check.
  PumpFor(30);
  ASSERT_EQ(order.size(), 1000u);
  EXPECT_EQ(order.front(), 5);
  EXPECT_EQ(order.back(), 1004);
}

TEST(CentralMessageService, ProducerWaitingForRoomGoesOnWhenTheGuiThreadTakesEntries) {
  CCentralMessageService service;
  std::vector<int> order;
  for (int i = 0; i < 1000; ++i)
    ASSERT_TRUE(CCentralMessageService::ScheduleMessage([&order, i] { order.push_back(i); }, false));
  std::atomic<int> result{-1};
  // The same full queue as above, but this push asks to wait, so no older entry may be lost for
  // it.
  std::thread worker([&] {
    result = CCentralMessageService::ScheduleMessage([&order] { order.push_back(1000); }, true);
  });
  Sleep(50);
  EXPECT_EQ(result.load(), -1);
  // Running the entries makes room, the worker's push goes in behind them, and 1000 comes out
  // last: 1001 entries without a gap.
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 1001; }));
  worker.join();
  EXPECT_EQ(result.load(), 1);
  for (int i = 0; i <= 1000; ++i)
    ASSERT_EQ(order[i], i);
}

TEST(CentralMessageService, RestartedServiceBeginsEmptyAndLetsProducersWait) {
  // Declared outside the block, because lambdas left over from the first service would write to it
  // while the second one runs.
  int stale = 0;
  {
    CCentralMessageService service;
    CCentralMessageService::ScheduleMessage([&] { ++stale; }, false);
    CCentralMessageService::ScheduleDelayedMessage([&] { ++stale; });
    CCentralMessageService::StopService();
  }
  CCentralMessageService service;
  ASSERT_TRUE(CCentralMessageService::Available());
  // Fills the delayed queue. These calls take no wait flag, so the 1001st on the worker shows what
  // they do when there is no room.
  for (int i = 0; i < 1000; ++i)
    ASSERT_TRUE(CCentralMessageService::ScheduleDelayedMessage([] {}));
  std::atomic<int> result{-1};
  std::thread worker([&] { result = CCentralMessageService::ScheduleDelayedMessage([] {}) ? 1 : 0; });
  Sleep(50);
  EXPECT_EQ(result.load(), -1);  // waits for room rather than failing
  // A tick empties the delayed functions out, which lets the worker in. A stop state kept from the
  // first service would have refused the call at once.
  ASSERT_TRUE(PumpUntil([&] { return result.load() != -1; }));
  worker.join();
  EXPECT_EQ(result.load(), 1);
  // Goes on pumping so that entries left from the first service would get their chance to run.
  PumpFor(60);
  EXPECT_EQ(stale, 0);
}

TEST(CentralMessageService, ResetDiscardsQueuedWork) {
  CCentralMessageService service;
  std::vector<std::string> log;
  CCentralMessageService::ScheduleMessage([&] { log.push_back("a"); }, false);
  CCentralMessageService::ScheduleMessage(
      CSimpleCallbackDataPacket([&](const CSimpleDataPacket&) { log.push_back("p"); }, 1, "x"),
      false);
  CCentralMessageService::ScheduleDelayedMessage([&] { log.push_back("d"); });
  // One function, one packet and one delayed function are waiting here. Reset drops them but,
  // unlike a stop, leaves the service taking new work.
  CCentralMessageService::Reset();
  ASSERT_TRUE(CCentralMessageService::ScheduleMessage([&] { log.push_back("after"); }, false));
  ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
  // Long enough for ticks to pass, since a delayed function that survived would run only on a
  // tick.
  PumpFor(150);
  EXPECT_EQ(log, std::vector<std::string>{"after"});
}

// A queued function may reset the queues; the function itself finishes and
// the entries behind it are gone.
TEST(CentralMessageService, ResetFromInsideQueuedWork) {
  CCentralMessageService service;
  std::vector<std::string> log;
  CCentralMessageService::ScheduleMessage(
      [&] {
        log.push_back("first begin");
        // Called while the drain is running this very function, so its captures must stay valid
        // until it returns, though its queue has just been emptied.
        CCentralMessageService::Reset();
        log.push_back("first end");
      },
      false);
  CCentralMessageService::ScheduleMessage([&] { log.push_back("second"); }, false);
  ASSERT_TRUE(PumpUntil([&] { return log.size() == 2; }));
  PumpFor(30);
  // Shows that the reset in the middle of a drain does not keep later pushes from being run.
  ASSERT_TRUE(CCentralMessageService::ScheduleMessage([&] { log.push_back("later"); }, false));
  ASSERT_TRUE(PumpUntil([&] { return log.size() == 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"first begin", "first end", "later"}));
}

TEST(CentralMessageService, DelayedFunctionsRunOnATickInOrder) {
  CCentralMessageService service;
  HWND hWnd = ServiceWindow();
  std::vector<int> order;
  std::set<DWORD> threads;
  std::thread worker([&] {
    for (int i = 0; i < 5; ++i)
      CCentralMessageService::ScheduleDelayedMessage([&order, &threads, i] {
        order.push_back(i);
        threads.insert(GetCurrentThreadId());
      });
  });
  worker.join();
  // A drain of the other queues does not run them.
  bool queued = false;
  CCentralMessageService::ScheduleMessage([&] { queued = true; }, false);
  MSG msg;
  // Dispatches the run message by hand and leaves the ticks in the queue, so that only the normal
  // queues are drained.
  while (PeekMessageW(&msg, hWnd, CCentralMessageService::kRunQueuedMessage,
                      CCentralMessageService::kRunQueuedMessage, PM_REMOVE))
    DispatchMessageW(&msg);
  EXPECT_TRUE(queued);
  EXPECT_TRUE(order.empty());

  // General pumping handles ticks too, and these run the delayed functions in the order they were
  // scheduled.
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 5; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(threads, std::set<DWORD>{kGuiThread});
}

// Expects an empty registry on entry, since the first id must be 1, and removes its own
// registrations so that the next test finds it empty again.
TEST(CentralMessageService, RegularCallbackIds) {
  // Ids work whether or not the service runs.
  using S = CCentralMessageService;
  EXPECT_EQ(S::RegisterRegularCallback([] {}, 0, false), 1u);
  EXPECT_EQ(S::RegisterRegularCallback([] {}, 0, false), 2u);
  EXPECT_EQ(S::RegisterRegularCallback([] {}, 0, false), 3u);
  EXPECT_TRUE(S::UnRegisterRegularCallback(3));
  EXPECT_EQ(S::RegisterRegularCallback([] {}, 0, false), 3u);  // the largest id comes back
  EXPECT_TRUE(S::UnRegisterRegularCallback(2));
  EXPECT_FALSE(S::UnRegisterRegularCallback(2));
  EXPECT_FALSE(S::UpdateRegularCallback(2, 25, true));
  // With 1 and 3 registered the new id is the largest plus one, so 4, although 2 is free.
  EXPECT_EQ(S::RegisterRegularCallback([] {}, 0, false), 4u);  // a gap is not filled
  EXPECT_FALSE(S::UnRegisterRegularCallback(99));
  for (unsigned int id : {1u, 3u, 4u})
    EXPECT_TRUE(S::UnRegisterRegularCallback(id));
  EXPECT_EQ(S::RegisterRegularCallback([] {}, 0, false), 1u);
  EXPECT_TRUE(S::UnRegisterRegularCallback(1));
}

// The handled ticks on which a callback of the given interval fires: each
// tick takes 25 ms off, the callback fires below 12 ms and then gets its
// interval back (repeating) or is disabled (one-shot).
TEST(CentralMessageService, RegularCallbacksFireOnTheTicksTheirIntervalGives) {
  CCentralMessageService service;
  // Registered before the cases, so on a tick it counts first and they note the number of the tick
  // they fire on.
  TickCounter counter;
  struct Case {
    int interval;
    bool repeat;
    std::vector<int> ticks;
  };
  // The interval is added to what is left, not set afresh. With 36: tick 1 leaves 11 and fires, 11
  // + 36 = 47, tick 2 leaves 22, tick 3 leaves -3 and fires, then 33, and tick 4 leaves 8 and
  // fires. With 37, tick 1 leaves 12, which is not below 12, so the first call comes on tick 2.
  // Intervals of zero or less never fire.
  const std::vector<Case> cases = {
      {25, true, {1, 2, 3, 4, 5, 6, 7, 8}},
      {36, true, {1, 3, 4, 6, 7}},
      {37, true, {2, 3, 4, 6, 7}},
      {50, true, {2, 4, 6, 8}},
      {100, true, {4, 8}},
      {100, false, {4}},
      {10, false, {1}},
      {0, true, {}},
      {-5, true, {}},
  };
  // Sized before the callbacks are registered, as they index into it; i is captured by value,
  // since the loop variable is gone when they run.
  std::vector<std::vector<int>> fired(cases.size());
  std::vector<unsigned int> ids;
  for (size_t i = 0; i < cases.size(); ++i)
    ids.push_back(CCentralMessageService::RegisterRegularCallback(
        [&, i] { fired[i].push_back(counter.ticks); }, cases[i].interval, cases[i].repeat));
  ASSERT_TRUE(counter.PumpTicks(8));
  for (size_t i = 0; i < cases.size(); ++i) {
    // The pumping may have gone past tick 8, so later entries are cut off before comparing.
    std::vector<int> upToEight;
    for (int t : fired[i])
      if (t <= 8)
        upToEight.push_back(t);
    EXPECT_EQ(upToEight, cases[i].ticks) << "interval " << cases[i].interval;
  }

  // A spent one-shot stays registered, disabled; an update revives it.
  const size_t oneShot = 5;
  const size_t before = fired[oneShot].size();
  ASSERT_TRUE(CCentralMessageService::UpdateRegularCallback(ids[oneShot], 50, false));
  const int revivedAt = counter.ticks;
  // 50 ms run out on the second tick after the update (25, then 0). The two further ticks show
  // that the one-shot fires only once.
  ASSERT_TRUE(counter.PumpTicks(4));
  ASSERT_EQ(fired[oneShot].size(), before + 1);
  EXPECT_EQ(fired[oneShot].back(), revivedAt + 2);
}

TEST(CentralMessageService, CallbackRemovingItselfOrOthersDuringATick) {
  CCentralMessageService service;
  TickCounter counter;
  int selfCalls = 0, victimCalls = 0, neighbourCalls = 0;
  // Captured by reference, because the id is known only after the registration returns; the
  // callback first runs on a later tick.
  unsigned int selfId = 0, victimId = 0;
  selfId = CCentralMessageService::RegisterRegularCallback(
      [&] {
        ++selfCalls;
        EXPECT_TRUE(CCentralMessageService::UnRegisterRegularCallback(selfId));
        // The 50 ms of this callback run out on tick 2. It was registered before the victim and so
        // has its turn first.
        if (counter.ticks == 2) {
          EXPECT_TRUE(CCentralMessageService::UnRegisterRegularCallback(victimId));
        }
      },
      50, true);
  victimId = CCentralMessageService::RegisterRegularCallback([&] { ++victimCalls; }, 25, true);
  // Gets counter.id + 3, after self with + 1 and victim with + 2. As the largest id left it makes
  // the next one counter.id + 4.
  CCentralMessageService::RegisterRegularCallback([&] { ++neighbourCalls; }, 25, true);
  ASSERT_TRUE(counter.PumpTicks(5));
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(victimCalls, 1);  // tick 1 only: removed on tick 2 before its turn
  EXPECT_EQ(neighbourCalls, counter.ticks);
  EXPECT_FALSE(CCentralMessageService::UnRegisterRegularCallback(selfId));
  // The next registration reuses the largest remaining id plus one.
  EXPECT_EQ(CCentralMessageService::RegisterRegularCallback([] {}, 0, false), counter.id + 4);
}

TEST(CentralMessageService, CallbackReschedulingItselfKeepsItsNewInterval) {
  CCentralMessageService service;
  TickCounter counter;
  std::vector<int> fired;
  unsigned int id = 0;
  // Fires on tick 2, then sets 75 ms, which run out three ticks later on tick 5. The end of a
  // one-shot call must not disable the callback that has just been rescheduled; after the second
  // call it stays silent.
  id = CCentralMessageService::RegisterRegularCallback(
      [&] {
        fired.push_back(counter.ticks);
        if (fired.size() == 1)
          CCentralMessageService::UpdateRegularCallback(id, 75, false);
      },
      50, false);
  ASSERT_TRUE(counter.PumpTicks(8));
  EXPECT_EQ(fired, (std::vector<int>{2, 5}));
}

// A callback that runs a message loop of its own across several ticks is not
// called again from them, while the other callbacks go on.
TEST(CentralMessageService, BusyCallbackIsNotReentered) {
  CCentralMessageService service;
  TickCounter counter;
  int depth = 0, deepest = 0, calls = 0;
  CCentralMessageService::RegisterRegularCallback(
      [&] {
        ++calls;
        deepest = std::max(deepest, ++depth);
        // Only the first call pumps. Called on tick 1 it waits for tick 5, and the ticks between
        // must pass it over.
        if (calls == 1) {
          const int until = counter.ticks + 4;
          PumpUntil([&] { return counter.ticks >= until; });
        }
        --depth;
      },
      25, true);
  ASSERT_TRUE(counter.PumpTicks(8));
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(calls, 2);
  // The ticks spent inside the first call are missing from calls, while the counter went on
  // counting them.
  EXPECT_LT(calls, counter.ticks);
}

TEST(CentralMessageService, RegularCallbacksStopWithTheService) {
  int calls = 0;
  {
    CCentralMessageService service;
    CCentralMessageService::RegisterRegularCallback([&] { ++calls; }, 25, true);
    // Proves that the callback was firing before its service ends, so that the later silence means
    // something.
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  }
  const int before = calls;
  // A new instance brings the ticks back, so a registration that had survived would fire during
  // the pumping below.
  CCentralMessageService service;
  PumpFor(200);
  EXPECT_EQ(calls, before);  // the last instance took the callbacks with it
  EXPECT_EQ(CCentralMessageService::RegisterRegularCallback([] {}, 0, false), 1u);
}
