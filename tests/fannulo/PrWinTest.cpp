/*
 * Checks the output functions of PrWin, which pass category, style and text to one installed
 * handler, and CLifetimeOutput, which reports how long an object lived. OutputTest installs a
 * handler that records what arrives in m_messages, and the tests compare that record. The two
 * tests of the Output suite install and remove handlers themselves, since they examine the
 * handler's own life. Exact durations are fed in through CLifetimeOutputTestAccess, while the last
 * tests let real time pass with Sleep and so check limits, not exact numbers.
 */
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>

#include <string>
#include <thread>
#include <vector>

namespace PrWin {

// Reaches the private report of a CLifetimeOutput, so that its texts can be
// checked for exact durations.
class CLifetimeOutputTestAccess {
public:
  // Hands a chosen duration straight to the report, without the clock. The object still runs its
  // normal end afterwards, so tests pick a threshold that keeps that end silent.
  static void Log(CLifetimeOutput& output, std::chrono::nanoseconds elapsed) { output.log(elapsed); }
};

}  // namespace PrWin

namespace {

using namespace std::chrono_literals;

struct PrWinMessage {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
  // Taken inside the handler, so it names the thread the handler ran on.
  DWORD thread;
};

// Installs a handler that records every message and removes it afterwards.
class OutputTest : public testing::Test {
protected:
  void SetUp() override {
    // The handler holds this, so it must be removed before the fixture is gone, which TearDown
    // does. The vector has no lock: tests with a worker thread join it before they read. The text
    // is copied into a wstring, so the record does not depend on the pointer after the call.
    PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      m_messages.push_back({category, style, text, GetCurrentThreadId()});
    });
  }
  void TearDown() override { PrWin::UninstallOutputHandler(); }

  std::vector<PrWinMessage> m_messages;
};

TEST(Output, WithoutHandlerEverythingIsDropped) {
  // The handler is shared by the whole process, so the test first makes sure that none is
  // installed.
  PrWin::UninstallOutputHandler();
  PrWin::Output(L"text\n", PrWin::General, PrWin::Plain);
  PrWin::Output(PrWin::General, L"%s %d\n", L"x", 1);
  PrWin::Output(PrWin::Configuration, PrWin::Error, L"%s\n", L"y");
  PrWin::ShowOutputWindow(true);
  PrWin::ShowOutputWindow(false);
  // The unnamed object ends at this semicolon, so its destructor also runs without a handler.
  PrWin::CLifetimeOutput(0ns, L"none", PrWin::General, PrWin::Plain);
  // Nothing was kept for a handler installed later.
  int calls = 0;
  PrWin::OutputHandler previous =
      PrWin::InstallOutputHandler([&calls](PrWin::Category, PrWin::Style, const wchar_t*) { ++calls; });
  EXPECT_FALSE(previous);
  EXPECT_EQ(calls, 0);
  PrWin::UninstallOutputHandler();
}

TEST_F(OutputTest, PlainTextPassesUnchanged) {
  // The overload that takes the text first does no formatting, so percent signs are ordinary
  // characters and need no arguments.
  PrWin::Output(L"100% done %s %d\n", PrWin::Evaluation, PrWin::Warning);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, L"100% done %s %d\n");
  EXPECT_EQ(m_messages[0].category, PrWin::Evaluation);
  EXPECT_EQ(m_messages[0].style, PrWin::Warning);
}

TEST_F(OutputTest, FormattedTextsFollowTheFrameworkRules) {
  const CString name(L"Getriebe");
  // %s takes a wide text and also the CString object itself, %S a narrow text, and %I64d a 64-bit
  // number. This overload has no style parameter and delivers Plain.
  PrWin::Output(PrWin::Configuration, L"%s has %d gears, %I64d, %.2f, %S, %s\n", L"Box", 6,
                123456789012LL, 1.5, "narrow", name);
  PrWin::Output(PrWin::Communication, PrWin::Error | PrWin::ShowWindow, L"x=%d", 5);
  // Unlike the plain overload, this one formats even without arguments, so %% shrinks to a single
  // percent sign.
  PrWin::Output(PrWin::Detail, L"no arguments %%\n");
  ASSERT_EQ(m_messages.size(), 3u);
  EXPECT_EQ(m_messages[0].text, L"Box has 6 gears, 123456789012, 1.50, narrow, Getriebe\n");
  EXPECT_EQ(m_messages[0].category, PrWin::Configuration);
  EXPECT_EQ(m_messages[0].style, PrWin::Plain);
  EXPECT_EQ(m_messages[1].text, L"x=5");
  EXPECT_EQ(m_messages[1].category, PrWin::Communication);
  EXPECT_EQ(static_cast<unsigned>(m_messages[1].style), 68u);
  // Level and window request share one number, 68 here; LevelMask takes the level out again.
  EXPECT_EQ(m_messages[1].style & PrWin::LevelMask, static_cast<unsigned>(PrWin::Error));
  EXPECT_EQ(m_messages[2].text, L"no arguments %\n");
}

TEST_F(OutputTest, ShowOutputWindow) {
  PrWin::ShowOutputWindow(true);
  PrWin::ShowOutputWindow(false);
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0].category, PrWin::General);
  EXPECT_EQ(m_messages[0].style, PrWin::ShowWindow);
  // The request travels in the style; the text that goes with it is a single blank, not an empty
  // string.
  EXPECT_EQ(m_messages[0].text, L" ");
  EXPECT_EQ(m_messages[1].category, PrWin::General);
  EXPECT_EQ(m_messages[1].style, PrWin::HideWindow);
  EXPECT_EQ(m_messages[1].text, L" ");
}

TEST_F(OutputTest, HandlerRunsOnTheCallersThread) {
  DWORD worker = 0;
  std::thread thread([&worker] {
    worker = GetCurrentThreadId();
    PrWin::Output(PrWin::Communication, PrWin::Notice, L"from %s\n", L"worker");
  });
  // The join comes before the reads of worker and m_messages, which the other thread has written.
  thread.join();
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].thread, worker);
  EXPECT_NE(m_messages[0].thread, GetCurrentThreadId());
  EXPECT_EQ(m_messages[0].text, L"from worker\n");
}

TEST(Output, InstallReturnsThePreviousHandler) {
  std::wstring seen;
  auto first = [&seen](PrWin::Category, PrWin::Style, const wchar_t* text) { seen += L"1:" + std::wstring(text); };
  auto second = [&seen](PrWin::Category, PrWin::Style, const wchar_t* text) { seen += L"2:" + std::wstring(text); };
  PrWin::UninstallOutputHandler();
  EXPECT_FALSE(PrWin::InstallOutputHandler(first));
  PrWin::OutputHandler previous = PrWin::InstallOutputHandler(second);
  ASSERT_TRUE(previous);
  // Trace of seen: the second handler is active and adds "2:a"; once the first is back, "b" adds
  // "1:b". Had both stayed installed, each text would appear twice.
  PrWin::Output(L"a", PrWin::General, PrWin::Plain);
  PrWin::OutputHandler replaced = PrWin::InstallOutputHandler(previous);  // restores the first
  ASSERT_TRUE(replaced);
  PrWin::Output(L"b", PrWin::General, PrWin::Plain);
  EXPECT_EQ(seen, L"2:a1:b");

  // An empty function object leaves no handler.
  EXPECT_TRUE(PrWin::InstallOutputHandler(nullptr));
  PrWin::Output(L"c", PrWin::General, PrWin::Plain);
  EXPECT_EQ(seen, L"2:a1:b");
  // The call before this left no handler, so there is no previous one to return.
  EXPECT_FALSE(PrWin::InstallOutputHandler(nullptr));
}

// ---------------------------------------------------------------------------
// CLifetimeOutput

TEST_F(OutputTest, DurationUnitsAtTheirBoundaries) {
  // A threshold of an hour keeps the object's own end from reporting.
  const struct {
    std::int64_t ns;
    const wchar_t* text;
  } cases[] = {
      {3000000, L"Load Duration: 3000000 ns\n"},    {5000000, L"Load Duration: 5000000 ns\n"},
      {5000001, L"Load Duration: 5 ms\n"},          {5000000000LL, L"Load Duration: 5000 ms\n"},
      {5000000001LL, L"Load Duration: 5 s\n"},      {7000000000LL, L"Load Duration: 7 s\n"},
      {18000000000000LL, L"Load Duration: 18000 s\n"},
  };
  // Up to and including 5,000,000 ns the text is in ns, up to and including 5,000,000,000 ns in
  // ms, above that in s. The division drops the remainder: 5,000,001 ns is shown as 5 ms and
  // 5,000,000,001 ns as 5 s.
  for (const auto& c : cases) {
    m_messages.clear();
    {
      // The inner block ends the object before the messages are counted, so a report from its
      // destructor would be noticed.
      PrWin::CLifetimeOutput output(1h, L"Load", PrWin::Detail, PrWin::Notice);
      PrWin::CLifetimeOutputTestAccess::Log(output, std::chrono::nanoseconds(c.ns));
    }
    ASSERT_EQ(m_messages.size(), 1u) << c.ns;
    EXPECT_EQ(m_messages[0].text, c.text);
    EXPECT_EQ(m_messages[0].category, PrWin::Detail);
    EXPECT_EQ(m_messages[0].style, PrWin::Notice);
  }
}

TEST_F(OutputTest, LongTimeMessagesReachedByTheLifetime) {
  PrWin::CLifetimeOutput output(1h, L"Query", PrWin::Detail, PrWin::Plain);
  // A message due before the object's own threshold is refused, as 59 minutes is less than an
  // hour. A duration equal to the threshold is accepted, as the last call shows.
  EXPECT_FALSE(output.AddLongTimeMessage(59min, L"below", PrWin::General, PrWin::Warning));
  EXPECT_TRUE(output.AddLongTimeMessage(10h, L"ten hours\n", PrWin::General, PrWin::Error));
  EXPECT_TRUE(output.AddLongTimeMessage(2h, L"two hours\n", PrWin::Configuration, PrWin::Warning));
  // The call returns true, yet the text added first for two hours is the one shown below.
  EXPECT_TRUE(output.AddLongTimeMessage(2h, L"duplicate\n", PrWin::General, PrWin::Plain));
  EXPECT_TRUE(output.AddLongTimeMessage(1h, L"one hour\n", PrWin::General, PrWin::Notice));

  // Five hours reach the messages of one and two hours but not that of ten. The messages were
  // added in another order than they are shown.
  PrWin::CLifetimeOutputTestAccess::Log(output, 5h);
  ASSERT_EQ(m_messages.size(), 3u);
  EXPECT_EQ(m_messages[0].text, L"Query Duration: 18000 s\n");
  EXPECT_EQ(m_messages[1].text, L"one hour\n");  // ascending by duration
  EXPECT_EQ(m_messages[2].text, L"two hours\n");
  EXPECT_EQ(m_messages[2].category, PrWin::Configuration);
  EXPECT_EQ(m_messages[2].style, PrWin::Warning);
}

TEST_F(OutputTest, MessagesOfDurationZeroAreNeverShown) {
  {
    PrWin::CLifetimeOutput output(0ns, L"Off", PrWin::General, PrWin::Plain);
    // Accepted, because 0 is not below the threshold of 0, but not shown even when a full second
    // is reported.
    EXPECT_TRUE(output.AddLongTimeMessage(0ns, L"zero\n", PrWin::General, PrWin::Plain));
    PrWin::CLifetimeOutputTestAccess::Log(output, 1s);
  }
  ASSERT_EQ(m_messages.size(), 1u);  // a threshold of 0 never reports by itself
  EXPECT_EQ(m_messages[0].text, L"Off Duration: 1000 ms\n");
}

TEST_F(OutputTest, LifetimeReportsOnlyAboveItsThreshold) {
  {
    PrWin::CLifetimeOutput output(1ms, L"Sleep", PrWin::General, PrWin::Plain);
    output.AddLongTimeMessage(2ms, L"longer than 2 ms\n", PrWin::General, PrWin::Warning);
    output.AddLongTimeMessage(1h, L"longer than an hour\n", PrWin::General, PrWin::Error);
    // 20 ms exceeds the threshold and the 2 ms message, but not the hour. It also lies above 5 ms,
    // so the report is in ms.
    Sleep(20);
  }
  ASSERT_EQ(m_messages.size(), 2u);
  const std::wstring& report = m_messages[0].text;
  EXPECT_EQ(report.rfind(L"Sleep Duration: ", 0), 0u) << report;
  EXPECT_EQ(report.substr(report.size() - 4), L" ms\n") << report;
  // "Sleep Duration: " has 16 characters, so the number starts at index 16 and stoll stops at the
  // blank behind it. Asking for 19 leaves a millisecond for timer granularity and the dropped
  // remainder.
  EXPECT_GE(std::stoll(report.substr(16)), 19) << report;
  EXPECT_EQ(m_messages[1].text, L"longer than 2 ms\n");

  m_messages.clear();
  {
    // The block ends long before 10 s, so neither the report nor the message attached to it
    // appears.
    PrWin::CLifetimeOutput output(10s, L"Quick", PrWin::General, PrWin::Plain);
    output.AddLongTimeMessage(10s, L"never\n", PrWin::General, PrWin::Warning);
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(OutputTest, CopiesReportForThemselvesMovedFromObjectsDoNot) {
  {
    PrWin::CLifetimeOutput original(1ms, L"Original", PrWin::General, PrWin::Plain);
    original.AddLongTimeMessage(1ms, L"carried\n", PrWin::General, PrWin::Warning);
    // The copy takes over threshold, title and added messages. Locals end in reverse order, so the
    // copy reports into positions 0 and 1 and the original into 2 and 3.
    PrWin::CLifetimeOutput copy(original);
    Sleep(10);
  }
  ASSERT_EQ(m_messages.size(), 4u);  // copy, then original, each with its message
  EXPECT_EQ(m_messages[0].text.rfind(L"Original Duration: ", 0), 0u);
  EXPECT_EQ(m_messages[1].text, L"carried\n");
  EXPECT_EQ(m_messages[3].text, L"carried\n");

  m_messages.clear();
  {
    PrWin::CLifetimeOutput source(1ms, L"Moved", PrWin::Communication, PrWin::Notice);
    source.AddLongTimeMessage(1ms, L"carried\n", PrWin::General, PrWin::Warning);
    // source is destroyed after target but stays silent, so there are two messages here where
    // copying gave four.
    PrWin::CLifetimeOutput target(std::move(source));
    Sleep(10);
  }
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0].text.rfind(L"Moved Duration: ", 0), 0u);
  EXPECT_EQ(m_messages[0].category, PrWin::Communication);
  EXPECT_EQ(m_messages[1].text, L"carried\n");
}

}  // namespace
