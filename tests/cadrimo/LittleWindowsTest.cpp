// The little message and timer windows: prepared commands run on the
// window's thread when a private message or a timer tick arrives.
#include <gtest/gtest.h>

#include <cadrimo/cadrimo.h>

#include <string>
#include <thread>
#include <vector>

#include "CadrimoTestSupport.h"
#include "support/UiTestHelpers.h"

using cadtest::CRecordingClient;

namespace {

class LittleMessageWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dispatcher.AddClient(L"LittleCommand", &m_client, &CRecordingClient::OnCommand, L"client");
  }

  std::vector<CRecordingClient::Call> m_log;
  CRecordingClient m_client{m_log, L"client"};
  CCommandDispatcher m_dispatcher;
  CLittleMessageWindow m_window;
};

}  // namespace

TEST_F(LittleMessageWindowTest, APostedPrivateMessageRunsThePreparedCommandWithItsNumber) {
  m_window.PostPrivateMeassge(5);  // no window yet: nothing
  m_window.SendNotifyPrivateMeassge(5);
  EXPECT_EQ(m_window.StartTimer(100), 0);
  uitest::PumpPending();
  EXPECT_TRUE(m_log.empty());

  m_window.Create(&m_dispatcher);
  ASSERT_NE(m_window.m_hWnd, nullptr);
  EXPECT_EQ(uitest::WindowText(m_window.m_hWnd), L"LittleMessageWindow");
  EXPECT_FALSE(IsWindowVisible(m_window.m_hWnd));
  EXPECT_FALSE(IsWindowEnabled(m_window.m_hWnd));
  EXPECT_EQ(GetWindowLongW(m_window.m_hWnd, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_STREQ(m_window.GetRuntimeClass()->m_lpszClassName, "CLittleMessageWindow");

  m_window.SetCallback(L"LittleCommand", 1, nullptr, nullptr);
  m_window.PostPrivateMeassge(5);
  EXPECT_TRUE(m_log.empty()) << "a posted message runs later";
  uitest::PumpPending();
  ASSERT_EQ(m_log.size(), 1u);
  EXPECT_EQ(m_log[0].code, 5u);
  EXPECT_EQ(m_log[0].data, nullptr);
  EXPECT_EQ(m_log[0].text, L"<null>");

  // The stored number is the last one carried by a message.
  m_window.PostPrivateMeassge();
  uitest::PumpPending();
  ASSERT_EQ(m_log.size(), 2u);
  EXPECT_EQ(m_log[1].code, 5u);
}

TEST_F(LittleMessageWindowTest, OtherThreadsTriggerTheCommandOnTheWindowsThread) {
  m_window.Create(&m_dispatcher);
  int data = 0;
  m_window.SetCallback(L"LittleCommand", 0, &data, L"from afar");
  DWORD ranOn = 0;
  CRecordingClient::Call call{};
  std::thread other([&] {
    m_window.PostPrivateMeassge(11);
    m_window.SendNotifyPrivateMeassge(12);  // queued, since the window is not this thread's
  });
  other.join();
  EXPECT_TRUE(m_log.empty());
  ASSERT_TRUE(uitest::PumpUntil([&] { return m_log.size() == 2; }));
  ranOn = GetCurrentThreadId();
  // Sent messages are taken before posted ones.
  call = m_log[1];
  EXPECT_EQ(m_log[0].code, 12u);
  EXPECT_EQ(call.code, 11u);
  EXPECT_EQ(call.data, &data);
  EXPECT_EQ(call.text, L"from afar");
  EXPECT_EQ(ranOn, GetWindowThreadProcessId(m_window.m_hWnd, nullptr));

  // On the window's own thread a send-notify runs at once.
  m_window.SendNotifyPrivateMeassge(13);
  ASSERT_EQ(m_log.size(), 3u);
  EXPECT_EQ(m_log[2].code, 13u);
}

TEST_F(LittleMessageWindowTest, WithoutAPreparedCommandNothingIsSent) {
  m_window.Create(&m_dispatcher);
  m_window.PostPrivateMeassge(9);
  m_window.SendNotifyPrivateMeassge(9);
  m_window.CallClient();
  ASSERT_EQ(m_window.StartTimer(20), 1);
  uitest::PumpFor(150);
  m_window.StopTimer();
  EXPECT_TRUE(m_log.empty());
}

TEST_F(LittleMessageWindowTest, TheTextIsCopiedAndCutTo999Characters) {
  m_window.Create(&m_dispatcher);
  std::wstring text(1200, L'x');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<wchar_t>(L'a' + i % 26);
  m_window.SetCallback(L"LittleCommand", 3, nullptr, text.c_str());
  text.assign(text.size(), L'#');  // the caller's buffer may change afterwards
  m_window.CallClient();
  ASSERT_EQ(m_log.size(), 1u);
  ASSERT_EQ(m_log[0].text.size(), 999u);
  EXPECT_EQ(m_log[0].text.substr(0, 3), L"abc");
  EXPECT_EQ(m_log[0].text[998], static_cast<wchar_t>(L'a' + 998 % 26));
  EXPECT_EQ(m_log[0].code, 3u);

  m_window.SetCallback(L"LittleCommand", 4, nullptr, nullptr);  // a null text stays null
  m_window.SetNumArg(8);
  m_window.CallClient();
  ASSERT_EQ(m_log.size(), 2u);
  EXPECT_EQ(m_log[1].text, L"<null>");
  EXPECT_EQ(m_log[1].code, 8u);
}

// Starting twice keeps one timer: once stopped, no tick comes at all.
TEST_F(LittleMessageWindowTest, TheTimerRepeatsTheCommandUntilItIsStopped) {
  m_window.Create(&m_dispatcher);
  m_window.Create(&m_dispatcher);  // a second Create keeps the window
  m_window.SetCallback(L"LittleCommand", 2, nullptr, L"tick");
  EXPECT_NE(m_window.StartTimer(250), 0);
  EXPECT_NE(m_window.StartTimer(30), 0);
  EXPECT_NE(m_window.TimerRunning(), 0);
  ASSERT_TRUE(uitest::PumpUntil([&] { return m_log.size() >= 3; }));
  for (const auto& call : m_log) {
    EXPECT_EQ(call.code, 2u);
    EXPECT_EQ(call.text, L"tick");
  }
  m_window.StopTimer();
  EXPECT_EQ(m_window.TimerRunning(), 0);
  const size_t ticks = m_log.size();
  uitest::PumpFor(400);
  EXPECT_EQ(m_log.size(), ticks);
}

namespace {

class CFakeTimerModule {
public:
  void OnTimer() { ++m_ticks; }
  int m_ticks = 0;
};

}  // namespace

TEST(LittleTimerWindow, CallsItsTimerModuleOnEveryTick) {
  CFakeTimerModule module;
  CLittleTimerWindow window;
  EXPECT_FALSE(window.StartTimerMs(20));  // no window yet
  window.Create(&module);
  ASSERT_NE(window.m_hWnd, nullptr);
  EXPECT_EQ(uitest::WindowText(window.m_hWnd), L"LittleTimerWindow");
  EXPECT_FALSE(IsWindowVisible(window.m_hWnd));
  EXPECT_STREQ(window.GetRuntimeClass()->m_lpszClassName, "CLittleTimerWindow");

  EXPECT_TRUE(window.StartTimer(60));  // replaced at once by the shorter period
  EXPECT_TRUE(window.StartTimerMs(25));
  ASSERT_TRUE(uitest::PumpUntil([&] { return module.m_ticks >= 3; }));
  window.StopTimer();
  EXPECT_FALSE(window.TimerRunning());
  const int ticks = module.m_ticks;
  uitest::PumpFor(200);
  EXPECT_EQ(module.m_ticks, ticks);
}

TEST(LittleTimerWindow, WithoutAClientATickDoesNothing) {
  CLittleTimerWindow window;
  window.Create(static_cast<CFakeTimerModule*>(nullptr));
  ASSERT_NE(window.m_hWnd, nullptr);
  EXPECT_TRUE(window.StartTimerMs(10));
  uitest::PumpFor(80);  // ticks arrive and find no one
  window.StopTimer();
}
