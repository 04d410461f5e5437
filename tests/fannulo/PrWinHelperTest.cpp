/*
 * Checks how CPrWinHelper queues texts and wakes a window, and how StatusBarInfo posts texts and
 * progress to the main window. Both fixtures own a message-only window created on the test thread,
 * so posts wait in that thread's queue until Take removes and counts them; no window procedure is
 * involved. The helper tests compare the number of wake messages with the entries received through
 * ReceiveTextMessage. The StatusBarInfo tests also construct an application object and make the
 * window its main window, because the functions under test are given no window. The message's
 * lParam is then read as a pointer to the text.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/fannulo.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// WM_APP is 0x8000, so this is 0x8007, in the range Windows leaves to applications.
constexpr UINT kWake = WM_APP + 7;

// A message-only window of the test thread whose posted messages the tests
// take straight from the queue.
class QueueWindow : public testing::Test {
protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works without a window.
    // The window must belong to the test thread, since PeekMessage sees only the queue of the
    // calling thread.
    ASSERT_TRUE(m_window.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  }
  void TearDown() override { m_window.DestroyWindow(); }

  // Removes and counts the posted messages of one number.
  int Take(UINT message, MSG* last = nullptr) {
    int count = 0;
    MSG msg;
    // Equal bounds let just this number through and leave the others queued. Zero is special: with
    // both bounds 0 PeekMessage does not filter, so Take(0x0000) removes whatever is waiting for
    // the window.
    while (PeekMessageW(&msg, m_window.m_hWnd, message, message, PM_REMOVE)) {
      ++count;
      // With several messages the last one remains; with none the caller's MSG is left untouched.
      if (last)
        *last = msg;
    }
    return count;
  }

  CWnd m_window;
};

using PrWinHelperTest = QueueWindow;

TEST_F(PrWinHelperTest, WakesOnlyWhenTheQueueBecomesNonEmpty) {
  CPrWinHelper helper(&m_window, kWake);
  EXPECT_TRUE(helper.empty());
  helper.PostTextMessage(L"first\n", PrWin::General, PrWin::Plain);
  helper.PostTextMessage(L"second\n", PrWin::Configuration, PrWin::Warning);
  MSG msg{};
  // Two posts give one wake: the first finds the queue empty, the second finds an entry already
  // waiting.
  EXPECT_EQ(Take(kWake, &msg), 1);
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(msg.lParam, 0);
  EXPECT_FALSE(helper.empty());

  CPrWinHelper::Entry entry;
  helper.ReceiveTextMessage(entry);
  EXPECT_EQ(std::wstring(std::get<0>(entry).GetString()), L"first\n");
  EXPECT_EQ(std::get<1>(entry), PrWin::General);
  EXPECT_EQ(std::get<2>(entry), PrWin::Plain);
  helper.ReceiveTextMessage(entry);
  EXPECT_EQ(std::wstring(std::get<0>(entry).GetString()), L"second\n");
  EXPECT_EQ(std::get<1>(entry), PrWin::Configuration);
  EXPECT_EQ(std::get<2>(entry), PrWin::Warning);
  EXPECT_TRUE(helper.empty());

  // On an empty queue the entry stays as it was.
  helper.ReceiveTextMessage(entry);
  EXPECT_EQ(std::wstring(std::get<0>(entry).GetString()), L"second\n");

  // The queue was drained above, so this post makes it non-empty again and a second wake is due.
  helper.PostTextMessage(L"third\n", PrWin::General, PrWin::Plain);
  EXPECT_EQ(Take(kWake), 1);
}

TEST_F(PrWinHelperTest, WithoutWindowNothingIsPosted) {
  CPrWinHelper helper(nullptr, kWake);
  helper.PostTextMessage(L"kept\n", PrWin::General, PrWin::Plain);
  EXPECT_EQ(Take(kWake), 0);
  // The entry is queued even though there is no window to wake.
  EXPECT_FALSE(helper.empty());
}

TEST_F(PrWinHelperTest, ManyThreadsPostOneConsumerReceivesAll) {
  CPrWinHelper helper(&m_window, kWake);
  constexpr int kThreads = 4, kEach = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while threads start. helper is captured
    // by reference, so the threads must be joined before it goes out of scope.
    threads.emplace_back([&helper, t] {
      for (int i = 0; i < kEach; ++i)
        helper.PostTextMessage(std::to_wstring(t * 1000 + i).c_str(), PrWin::Communication,
                               PrWin::Plain);
    });
  }
  // The consumer drains while the producers run, as the window would.
  std::vector<int> next(kThreads, 0);
  int received = 0, wakes = 0;
  // The loop ends by count alone, at 4 * 250 = 1000 entries, so a lost entry would show as a hang,
  // not as a failed expectation.
  while (received < kThreads * kEach) {
    wakes += Take(kWake);
    // This is the sole consumer, so an entry seen by empty() is still there for the next line.
    while (!helper.empty()) {
      CPrWinHelper::Entry entry;
      helper.ReceiveTextMessage(entry);
      // The text carries both sender and sequence: 3007 is message 7 of thread 3. This works while
      // kEach stays at or below 1000.
      const int value = std::stoi(std::wstring(std::get<0>(entry).GetString()));
      // Each thread's messages arrive in the order it posted them.
      EXPECT_EQ(value % 1000, next[value / 1000]);
      ++next[value / 1000];
      ++received;
    }
  }
  for (std::thread& thread : threads)
    thread.join();
  // After the joins nobody posts any more, so this collects the wakes that arrived behind the last
  // Take in the loop. How many there are depends on timing, hence the bounds instead of an exact
  // number.
  wakes += Take(kWake);
  EXPECT_GE(wakes, 1);
  EXPECT_LE(wakes, kThreads * kEach);
  EXPECT_TRUE(helper.empty());
}

// ---------------------------------------------------------------------------
// StatusBarInfo

class StatusBarInfoTest : public QueueWindow {
protected:
  void SetUp() override {
    QueueWindow::SetUp();
    m_app.m_pMainWnd = &m_window;
  }
  void TearDown() override {
    // Cleared before the window is destroyed, so the application object does not keep pointing at
    // it.
    m_app.m_pMainWnd = nullptr;
    QueueWindow::TearDown();
  }
  CWinApp m_app{L"FannuloTests"};
};

TEST_F(StatusBarInfoTest, TextTravelsInTheSlotOfItsMessage) {
  // The precondition of these tests: the framework reports m_app as the thread object of the test
  // thread.
  ASSERT_EQ(AfxGetThread(), &m_app);
  StatusBarInfo::PostStatusBarInfo(0x8005, L"Archive loaded", 42);
  MSG msg{};
  ASSERT_EQ(Take(0x8005, &msg), 1);
  EXPECT_EQ(msg.wParam, 42u);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(msg.lParam)), L"Archive loaded");
}

TEST_F(StatusBarInfoTest, SlotsAreClampedAndTextsCut) {
  // Equal lParam pointers mean a shared slot. The slot number is the message minus 0x8002, held
  // within 0 to 19: 0x8015 gives 19, and 0x8020 would give 30 and is held at 19.
  MSG below{}, first{}, last{}, above{};
  StatusBarInfo::PostStatusBarInfo(0x8001, L"below", 0);
  ASSERT_EQ(Take(0x8001, &below), 1);
  StatusBarInfo::PostStatusBarInfo(0x8002, L"first", 0);
  ASSERT_EQ(Take(0x8002, &first), 1);
  EXPECT_EQ(below.lParam, first.lParam);  // 0x8001 uses slot 0
  StatusBarInfo::PostStatusBarInfo(0x8015, L"last", 0);
  ASSERT_EQ(Take(0x8015, &last), 1);
  StatusBarInfo::PostStatusBarInfo(0x8020, L"above", 0);
  ASSERT_EQ(Take(0x8020, &above), 1);
  EXPECT_EQ(last.lParam, above.lParam);  // 0x8020 uses slot 19
  EXPECT_NE(first.lParam, last.lParam);
  // A later post overwrites the slot.
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(last.lParam)), L"above");
  // Far below the range the result must still be slot 0; a subtraction that wrapped around would
  // end in the last slot instead.
  StatusBarInfo::PostStatusBarInfo(0x0000, L"far below", 0);
  MSG zero{};
  ASSERT_EQ(Take(0x0000, &zero), 1);
  EXPECT_EQ(zero.lParam, first.lParam);

  const std::wstring longText(300, L'z');
  StatusBarInfo::PostStatusBarInfo(0x8006, longText.c_str(), 0);
  MSG cut{};
  ASSERT_EQ(Take(0x8006, &cut), 1);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(cut.lParam)), longText.substr(0, 255));

  // A null text clears the slot, which still held 255 characters from the post before.
  StatusBarInfo::PostStatusBarInfo(0x8006, nullptr, 0);
  ASSERT_EQ(Take(0x8006, &cut), 1);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(cut.lParam)), L"");
}

TEST_F(StatusBarInfoTest, Progress) {
  StatusBarInfo::PostStatusBarProgress(3, 40);
  MSG msg{};
  // Progress goes out under the fixed number 0x8003, with the first argument in wParam and the
  // second in lParam itself, not as a pointer.
  ASSERT_EQ(Take(0x8003, &msg), 1);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(msg.lParam, 40);
}

TEST_F(StatusBarInfoTest, NothingIsPostedWithoutAMainWindow) {
  // A thread the framework did not start has no thread object.
  std::thread([] { StatusBarInfo::PostStatusBarInfo(0x8007, L"worker", 1); }).join();
  EXPECT_EQ(Take(0x8007), 0);

  m_app.m_pMainWnd = nullptr;
  StatusBarInfo::PostStatusBarInfo(0x8007, L"none", 1);
  StatusBarInfo::PostStatusBarProgress(1, 2);
  EXPECT_EQ(Take(0x8007), 0);
  EXPECT_EQ(Take(0x8003), 0);

  // A handle that is no longer a window.
  CWnd stale;
  stale.m_hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7654321));
  m_app.m_pMainWnd = &stale;
  StatusBarInfo::PostStatusBarInfo(0x8007, L"stale", 1);
  // The made-up handle is taken out again before stale is destroyed, so its destructor finds no
  // window to deal with.
  stale.m_hWnd = nullptr;
  EXPECT_EQ(Take(0x8007), 0);
}

}  // namespace
