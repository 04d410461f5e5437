// The timer module: the alarm delay counted from the time of day (through a
// clock of the test), interval ticks of the hidden timer over the output
// wire "TimerOutput", holding ticks back while inhibited, the guard against
// nested ticks, its keys in the Application sea, and its dialog.
#include "WireTestSupport.h"

#include "support/UiTestHelpers.h"

namespace {

// Clicks the button and runs the posted click.
void TimerPress(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

// What one tick showed its receiver: the value it carried at that moment.
struct STick {
  int value;
  std::uint32_t code;
  const wchar_t* text;
};

class CTickReceiver : public CModule, public CCommandDispatcherClient {
public:
  explicit CTickReceiver(std::vector<STick>& log) : m_log(log) {}
  long OnData(std::uint32_t code, const void* data, const wchar_t* text, const void*) {
    m_log.push_back({*static_cast<const int*>(data), code, text});
    return 0;
  }
  std::vector<STick>& m_log;
};

class TimerModuleTest : public cadtest::CadrimoTest {
protected:
  TimerModuleTest() {
    auto* timer = new CTimerModule;
    timer->SetUserIfName(L"Clock");  // the dialog takes its title at Create
    m_timer = m_tree.Add(nullptr, L"Clock", timer);
  }
  ~TimerModuleTest() override { m_tree.Phase(CSpecialModeClient::modeShutdown); }

  // The output wire and a receiver listening to it; the receiver's handler
  // reads the tick value behind the data pointer.
  void AddOutput() {
    m_tree.Add(m_timer, L"TimerOutput", new CModuleOutputWire);
    m_receiver = m_tree.Add(nullptr, L"Receiver", new CTickReceiver(m_log));
    m_tree.Add(m_receiver, L"TimerOutput", new CModuleInputWire);
    ASSERT_NE(CModuleInputWire::FindAndConnectInWire(m_receiver, &CTickReceiver::OnData, L"TimerOutput", nullptr,
                                                     false),
              nullptr);
    m_tree.Phase(CSpecialModeClient::modeCreate);  // finds the wire
    ASSERT_NE(m_timer->OutputWire(), nullptr);
  }

  std::vector<int> Ticks() const {
    std::vector<int> ticks;
    for (const STick& t : m_log)
      ticks.push_back(t.value);
    return ticks;
  }

  void SetTime(int hour, int minute, int second) {
    m_timer->SetClock([=] { return CTimerModule::STimeOfDay{hour, minute, second}; });
  }

  cadtest::CMemoryProject m_project;
  wiretest::CTree m_tree;
  CTimerModule* m_timer;
  CTickReceiver* m_receiver = nullptr;
  std::vector<STick> m_log;
};

TEST_F(TimerModuleTest, TheAlarmFiresAtItsTimeTodayOrTomorrow) {
  AddOutput();
  struct Case {
    int hour, minute, second;
    int delay;
  } cases[] = {
      {10, 0, 0, 6900},       // 11:55:00 the same day
      {14, 30, 20, 77080},    // passed: 11:55:00 the next day
      {11, 55, 0, 86400},     // exactly now: a full day
      {11, 54, 59, 1},
      {0, 0, 0, 42900},
  };
  m_timer->SetTimingMode(CTimerModule::modeAlarm);
  for (const Case& c : cases) {
    SetTime(c.hour, c.minute, c.second);
    m_timer->StartTimer();
    EXPECT_EQ(m_timer->TickValue(), c.delay) << c.hour << ":" << c.minute << ":" << c.second;
    EXPECT_NE(m_timer->TimerRunning(), 0);
    EXPECT_TRUE(m_timer->TimerWindow()->TimerRunning());
  }

  // A tick carries the delay it was set to, then the next day's alarm is set.
  SetTime(10, 0, 0);
  m_timer->StartTimer();
  SetTime(11, 55, 0);
  m_timer->OnTimer();
  EXPECT_EQ(Ticks(), (std::vector<int>{6900}));
  EXPECT_EQ(m_timer->TickValue(), 86400);
}

// The Create phase reads the keys (creating them with the defaults), finds
// the output wire and starts the interval timer.
TEST_F(TimerModuleTest, TheCreatePhaseReadsTheKeysAndStartsTheTimer) {
  AddOutput();
  CResourceSea* sea = CSeaBase::ApplicationSea();
  m_tree.Phase(CSpecialModeClient::modeCreate);
  EXPECT_EQ(m_timer->OutputWire(), m_timer->FindModuleByName(L"TimerOutput"));
  EXPECT_NE(m_timer->TimerRunning(), 0);
  struct Key {
    const wchar_t* name;
    int index;
    int value;
  } keys[] = {{L"Clock-timing", 0, 1},    {L"Clock-intervall", 0, 10}, {L"Clock-intervall", 1, 60},
              {L"Clock-zeitpunkt", 0, 11}, {L"Clock-zeitpunkt", 1, 55}, {L"Clock-inhibierbar", 0, 0},
              {L"Clock-gesichert", 0, 0}};
  for (const Key& k : keys)
    EXPECT_EQ(sea->LookupGetInt(k.name, k.index, -1), k.value) << k.name << " " << k.index;

  // Stored values win at the next creation; file save writes nothing.
  sea->LookupSetInt(L"Clock-timing", 0, 0);
  sea->LookupSetInt(L"Clock-intervall", 3, 0);
  sea->LookupSetInt(L"Clock-intervall", 3600, 1);
  m_timer->SetInterval(5, 1);
  m_tree.Phase(CSpecialModeClient::modeFileSave);
  EXPECT_EQ(sea->LookupGetInt(L"Clock-intervall", 0, -1), 3);
  m_timer->TimerWindow()->StopTimer();
  m_tree.Phase(CSpecialModeClient::modeCreate);
  EXPECT_EQ(m_timer->TimingMode(), 0);
  EXPECT_EQ(m_timer->IntervalCount(), 3);
  EXPECT_EQ(m_timer->IntervalUnit(), 3600);
  EXPECT_FALSE(m_timer->TimerWindow()->TimerRunning()) << "mode 0 starts nothing";

  // Shutdown writes back and stops.
  m_timer->SetTimingMode(1);
  m_timer->StartTimer();
  m_timer->SetInterval(7, 60);
  m_tree.Phase(CSpecialModeClient::modeShutdown);
  EXPECT_EQ(sea->LookupGetInt(L"Clock-intervall", 0, -1), 7);
  EXPECT_EQ(m_timer->TimerRunning(), 0);
  EXPECT_FALSE(m_timer->TimerWindow()->TimerRunning());
}

TEST_F(TimerModuleTest, AnIntervalTickArrivesFromTheHiddenTimer) {
  AddOutput();
  m_timer->SetInterval(1, 1);
  m_timer->StartTimer();
  ASSERT_NE(m_timer->TimerRunning(), 0);
  EXPECT_EQ(m_timer->TickValue(), 0);
  ASSERT_TRUE(uitest::PumpUntil([&] { return !m_log.empty(); }, 4000));
  EXPECT_EQ(Ticks().front(), 1) << "the interval in seconds";
  EXPECT_EQ(m_log.front().code, 1u);
  EXPECT_EQ(m_log.front().text, nullptr);
}

// A period the hidden timer cannot count is refused like a timer that could
// not be had.
TEST_F(TimerModuleTest, APeriodTheTimerCannotCountIsReported) {
  struct Case {
    int count, unit;
  } cases[] = {{0, 60}, {-2, 1}, {50, 86400}};
  for (const Case& c : cases) {
    m_messages.clear();
    m_timer->SetInterval(c.count, c.unit);
    m_timer->StartTimer();
    EXPECT_EQ(m_timer->TimerRunning(), 0) << c.count << " x " << c.unit;
    EXPECT_EQ(wiretest::Texts(m_messages, PrWin::General, PrWin::Warning),
              (std::vector<std::wstring>{L"Error: Clock could not get Windows Timer!\n"}));
  }
}

TEST_F(TimerModuleTest, InhibitedTicksAreHeldBackAndOneGoesOutOnRelease) {
  AddOutput();
  m_timer->SetInterval(2, 60);
  auto inhibit = [&](std::uint32_t code) { m_tree.dispatcher.ProcessCommand(mcInhibitTimers, code, nullptr, L""); };

  inhibit(1);
  EXPECT_EQ(m_timer->Inhibited(), 0) << "not inhibitable: ignored";
  m_timer->OnTimer();
  EXPECT_EQ(Ticks(), (std::vector<int>{120}));

  m_timer->SetInhibitable(1);
  inhibit(1);
  EXPECT_EQ(m_timer->Inhibited(), 1);
  m_timer->OnTimer();
  m_timer->OnTimer();
  m_timer->OnTimer();
  EXPECT_EQ(Ticks().size(), 1u);
  EXPECT_EQ(m_timer->TickPending(), 1);
  inhibit(0);
  EXPECT_EQ(Ticks(), (std::vector<int>{120, 120})) << "exactly one for several held back";
  EXPECT_EQ(m_timer->TickPending(), 0);
  inhibit(0);
  EXPECT_EQ(Ticks().size(), 2u);

  // Switched off while inhibited: the release is ignored as well.
  inhibit(1);
  m_timer->SetInhibitable(0);
  inhibit(0);
  EXPECT_EQ(m_timer->Inhibited(), 1);
  m_timer->OnTimer();
  EXPECT_EQ(Ticks().size(), 2u);
}

// A receiver that makes the timer tick again inside the delivery, as a
// receiver running a message loop can.
TEST_F(TimerModuleTest, TheGuardDropsATickThatFallsDuringTheDeliveryOfThePrevious) {
  struct CNesting : CModule, CCommandDispatcherClient {
    CTimerModule* timer = nullptr;
    int calls = 0;
    long OnData(std::uint32_t, const void*, const wchar_t*, const void*) {
      if (calls++ == 0)
        timer->OnTimer();
      return 0;
    }
  };
  for (int guarded : {0, 1}) {
    wiretest::CTree tree;
    auto* timer = tree.Add(nullptr, L"Timer", new CTimerModule);
    tree.Add(timer, L"TimerOutput", new CModuleOutputWire);
    auto* nesting = tree.Add(nullptr, L"Nesting", new CNesting);
    nesting->timer = timer;
    tree.Add(nesting, L"TimerOutput", new CModuleInputWire);
    ASSERT_NE(CModuleInputWire::FindAndConnectInWire(nesting, &CNesting::OnData, L"TimerOutput", nullptr, false),
              nullptr);
    tree.Phase(CSpecialModeClient::modeCreate);
    timer->SetGuarded(guarded);
    timer->OnTimer();
    EXPECT_EQ(nesting->calls, guarded ? 1 : 2) << guarded;
    nesting->calls = 0;
    timer->RunNowDialog();
    EXPECT_EQ(nesting->calls, guarded ? 1 : 2) << "send now follows the same guard";
    tree.Phase(CSpecialModeClient::modeShutdown);
  }
}

TEST_F(TimerModuleTest, WithoutAnOutputWireTheTimerRunsAndSendsNothing) {
  m_tree.Phase(CSpecialModeClient::modeCreate);
  EXPECT_EQ(m_timer->OutputWire(), nullptr);
  EXPECT_NE(m_timer->TimerRunning(), 0);
  m_timer->OnTimer();
  m_timer->RunNowDialog();
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TimerModuleTest, TheModuleIsCreatedByClassName) {
  std::unique_ptr<CModule> module(
      CModuleMaker::CreateModule(L"CTimerModule", L"T", L"T", L"T", 12, nullptr, &m_tree.dispatcher));
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->IsKindOf(RUNTIME_CLASS(CTimerModule)));
  m_tree.dispatcher.RemoveClient(mcInhibitTimers, static_cast<CTimerModule*>(module.get()));
  m_tree.dispatcher.RemoveClient(mcSetSpecialMode, static_cast<CTimerModule*>(module.get()));
}

// ---- the dialog ----------------------------------------------------------------

class TimerDialogTest : public TimerModuleTest {
protected:
  HWND Dialog() const { return m_timer->Dialog()->GetSafeHwnd(); }
  HWND Item(int id) const { return GetDlgItem(Dialog(), id); }
  void SetText(int id, const wchar_t* text) { SetWindowTextW(Item(id), text); }
  int ComboSelection() const { return static_cast<int>(SendMessageW(Item(1004), CB_GETCURSEL, 0, 0)); }
};

TEST_F(TimerDialogTest, TheUnitSelectsItsComboEntry) {
  struct Case {
    int unit;
    int selection;
  } cases[] = {{1, 0}, {60, 1}, {3600, 2}, {7, 2}};  // 7 keeps the previous selection
  for (const Case& c : cases) {
    m_timer->SetInterval(4, c.unit);
    m_timer->OnPopupDialog();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(ComboSelection(), c.selection) << c.unit;
    wchar_t text[32] = {};
    SendMessageW(Item(1004), CB_GETLBTEXT, c.selection, reinterpret_cast<LPARAM>(text));
    const wchar_t* const entries[] = {L"Second(s)", L"Minute(s)", L"Hour(s)"};
    EXPECT_STREQ(text, entries[c.selection]);
    TimerPress(Dialog(), IDCANCEL);
    EXPECT_EQ(Dialog(), nullptr);
  }
}

TEST_F(TimerDialogTest, OkAppliesWritesAndRestartsWhileOutOfRangeValuesKeepItOpen) {
  AddOutput();
  m_timer->SetInhibitable(1);
  m_tree.dispatcher.ProcessCommand(mcInhibitTimers, 1, nullptr, L"");
  m_timer->OnPopupDialog();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(uitest::WindowText(Dialog()), L"Clock");
  EXPECT_FALSE(IsWindowEnabled(Item(1041))) << "inhibited: no sending by hand";
  m_tree.dispatcher.ProcessCommand(mcInhibitTimers, 0, nullptr, L"");
  EXPECT_TRUE(IsWindowEnabled(Item(1041)));
  EXPECT_EQ(uitest::WindowText(Item(1003)), L"10");
  EXPECT_EQ(uitest::WindowText(Item(1007)), L"11");
  EXPECT_EQ(uitest::WindowText(Item(1008)), L"55");

  // Reopening while open leaves the controls as they are.
  SetText(1003, L"25");
  m_timer->SetInterval(99, 60);
  m_timer->OnPopupDialog();
  EXPECT_EQ(uitest::WindowText(Item(1003)), L"25");

  AfxSetMessageBoxSuppressed(true, IDOK);
  for (auto [hour, minute] : {std::pair{L"24", L"10"}, std::pair{L"10", L"60"}}) {
    SetText(1007, hour);
    SetText(1008, minute);
    TimerPress(Dialog(), IDOK);
    EXPECT_NE(Dialog(), nullptr) << hour << ":" << minute;
    EXPECT_EQ(m_timer->AlarmHour(), 11) << "nothing applied";
  }
  AfxSetMessageBoxSuppressed(false);

  SetText(1007, L"6");
  SetText(1008, L"30");
  SendMessageW(Item(1004), CB_SETCURSEL, 0, 0);
  CheckRadioButton(Dialog(), 1001, 1005, 1005);
  CheckDlgButton(Dialog(), 1009, BST_UNCHECKED);
  SetTime(6, 0, 0);
  TimerPress(Dialog(), IDOK);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(m_timer->TimingMode(), CTimerModule::modeAlarm);
  EXPECT_EQ(m_timer->AlarmHour(), 6);
  EXPECT_EQ(m_timer->AlarmMinute(), 30);
  EXPECT_EQ(m_timer->IntervalCount(), 25);
  EXPECT_EQ(m_timer->IntervalUnit(), 1);
  EXPECT_EQ(m_timer->Inhibitable(), 0);
  EXPECT_EQ(m_timer->TickValue(), 1800) << "the alarm restarted from now";
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"Clock-zeitpunkt", 0, -1), 6);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"Clock-timing", 0, -1), 2);

  // Applying the stop mode stops the running timer.
  m_timer->OnPopupDialog();
  CheckRadioButton(Dialog(), 1001, 1005, 1001);
  TimerPress(Dialog(), IDOK);
  EXPECT_EQ(m_timer->TimerRunning(), 0);
  EXPECT_FALSE(m_timer->TimerWindow()->TimerRunning());
}

TEST_F(TimerDialogTest, SendSignalNowSendsATickAtOnce) {
  AddOutput();
  m_timer->SetInterval(3, 60);
  m_timer->OnPopupDialog();
  TimerPress(Dialog(), 1041);
  EXPECT_EQ(Ticks(), (std::vector<int>{180}));
  TimerPress(Dialog(), IDCANCEL);
}

}  // namespace
