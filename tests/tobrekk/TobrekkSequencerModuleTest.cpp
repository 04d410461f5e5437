// The sequencer as a module: its settings and machine list in the
// Application sea, its registrations, the "Debug" menu, reverting to
// defaults, the settings sheet it drives, the error record sent from another
// thread, the refresh timer and its life's end.
#include <gtest/gtest.h>

#include <cadrimo/ModuleMaker.h>
#include <fannulo/ResourceList.h>
#include <framework/Menu.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SequencerSupport.h"
#include "support/ByteBuilder.h"
#include "support/UiTestHelpers.h"
#include "yrvenne/CentralMessageService.h"

namespace sequencertest {

namespace {

// Gives the value parts of a list's lines, trimmed. A missing entry and an empty list both come
// back as an empty vector, so a test that must tell them apart also asks IsListEntry.
std::vector<std::wstring> ListLines(const wchar_t* name) {
  std::vector<std::wstring> lines;
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // Asked before CResourceList is built on the name, so that looking at a missing list stays a
  // pure read.
  if (!sea->IsListEntry(name))
    return lines;
  CResourceList list(sea, name);
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CString text;
    list.GetCurrentLine()->GetLineValuePart(text);
    lines.emplace_back(text.Trim().GetString());
  }
  return lines;
}

// Replaces the whole list, whatever it held. Call it before Build(): the sequencer takes its
// machines from the list while it is being built.
void SetList(const wchar_t* name, const std::vector<const wchar_t*>& lines) {
  CResourceList list(CSeaBase::ApplicationSea(), name);
  list.RemoveAll();
  for (const wchar_t* line : lines)
    list.AddLineTail()->SetSeaLine(line);
}

// Counts what the sequencer asks of its sheet.
class CSheetLog : public ITobrekkSequencerSheet {
public:
  // Keeps a reference, not a copy: the vector has to outlive the last call to the sheet, and a
  // test may clear it between two steps and go on logging into it.
  explicit CSheetLog(std::vector<std::wstring>& calls) : m_calls(calls) {}
  void LoadFromSequencer() override { m_calls.push_back(L"load"); }
  void UpdateEnableStates() override { m_calls.push_back(L"enable"); }
  void Display() override { m_calls.push_back(L"display"); }
  void ApplyToSequencer() override { m_calls.push_back(L"apply"); }

private:
  std::vector<std::wstring>& m_calls;
};

TEST_F(SequencerTest, FromAnEmptySeaTheDefaultsAreUsedAndWrittenWhole) {
  CTestSequencer& seq = Build();
  EXPECT_EQ(seq.Settings().params, CSequencerSettings::kParamsDefaults);
  EXPECT_TRUE(seq.ResultShop().FunctionModesFirst());
  EXPECT_TRUE(seq.ResultShop().MeasurementRepetitionClearsErrors());
  EXPECT_FALSE(seq.ResultShop().ResultRequestEndsMode());
  EXPECT_TRUE(seq.Machines().empty());
  EXPECT_TRUE(seq.MachineListRead());
  EXPECT_FALSE(CSeaBase::ApplicationSea()->IsListEntry(L"Seq-MA-Params")) << "reading creates no list";

  EXPECT_TRUE(seq.WriteParams());
  EXPECT_EQ(ValuePart(L"Seq-Params"), L"1 0 0 0 0 0 0 0 0 1 1 50 1 0 0 0 1 0 1 0 0");
  EXPECT_EQ(ValuePart(L"Seq-CrashPrevention"), L"0 0 10 1");
  // Before the first candidate both terminal maps are empty: the lists stay away.
  EXPECT_EQ(CSeaBase::ApplicationSea()->FindEntry(L"Terminal-Instruments"), nullptr);
  EXPECT_EQ(CSeaBase::ApplicationSea()->FindEntry(L"Terminal-Modes"), nullptr);
  // IsListEntry is needed beside the next check, because ListLines would also be empty for a list
  // that was never written. An empty machine list is written as an entry, unlike the empty
  // terminal maps.
  EXPECT_TRUE(CSeaBase::ApplicationSea()->IsListEntry(L"Seq-MA-Params"));
  EXPECT_TRUE(ListLines(L"Seq-MA-Params").empty());

  // Inserting the candidate fills both terminal maps. Instrument 1001 starts with 1 (active),
  // steps 1 and 2 start with 0, and each line holds the number followed by its flag.
  SendText(Tobrekk::insert_candidate, L"SN 1");
  EXPECT_TRUE(seq.WriteParams());
  EXPECT_EQ(ListLines(L"Terminal-Instruments"), std::vector<std::wstring>{L"1001 1"});
  EXPECT_EQ(ListLines(L"Terminal-Modes"), (std::vector<std::wstring>{L"1 0", L"2 0"}));
}

TEST_F(SequencerTest, SettingsAreReadAtPostCreateAndReachTheStores) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // The entry has to exist before FindEntry can hand it out, since a missing one gives nullptr.
  // The 0 put in here is replaced at once by the whole line.
  sea->LookupSetInt(L"Seq-Params", 0, 0);
  sea->FindEntry(L"Seq-Params")->SetSeaLine(L"1 0 0 1 3 0 0 0 2 1 0 7 2 0 0 0 0 1 0 2");
  sea->LookupSetInt(L"Seq-CrashPrevention", 0, 0);
  sea->FindEntry(L"Seq-CrashPrevention")->SetSeaLine(L"1 4");
  // Built only now, because the entries are read during the build; a line set later would not
  // reach the stores checked below.
  CTestSequencer& seq = Build();
  EXPECT_EQ(seq.Verbosity(), 2);
  EXPECT_EQ(seq.Settings().Param(CSequencerSettings::history_average_mode), 2);
  EXPECT_FALSE(seq.ResultShop().FunctionModesFirst());
  EXPECT_FALSE(seq.ResultShop().MeasurementRepetitionClearsErrors());
  EXPECT_TRUE(seq.ResultShop().ResultRequestEndsMode());
  // The fifth number of the line, 3, has travelled through the settings into the scalar store's
  // history depth.
  EXPECT_EQ(seq.ValueStore().FinalScalarStore().HistoryDepth(), 3u);
  EXPECT_TRUE(seq.LearnStore().LearnTableSelection().test(CTobrekkLearnStore::matrices));
  EXPECT_TRUE(seq.Settings().crashPrevention.signalCriticalFault);
  // The line "1 4" fills the signal flag and the lowest severity and ends there. The highest
  // severity becomes 0, not the default 10, which holds only when the entry itself is absent.
  EXPECT_EQ(seq.Settings().crashPrevention.highestSeverity, 0) << "a missing field of an existing entry";
}

TEST_F(SequencerTest, MachineLinesGiveMachinesWithRegisteredStoresAndAreWrittenBack) {
  SetList(L"Seq-MA-Params", {L"\"Run A\" 7", L"B"});
  CTestSequencer& seq = Build();
  ASSERT_EQ(seq.Machines().size(), 2u);
  const auto& a = seq.Machines()[0];
  const auto& b = seq.Machines()[1];
  EXPECT_EQ(a.name, L"Run A");
  EXPECT_EQ(a.learnProcId, 7);
  EXPECT_EQ(b.name, L"B");
  // A line with a name alone is valid; -1 stands for "no learning procedure" and is written back
  // as such.
  EXPECT_EQ(b.learnProcId, -1);
  auto& registry = CEvStoreServer<CTobrekkLearnStore>::Object();
  // Registered machine stores get indices from 1 upwards, while -1 is kept for the sequencer's own
  // store, so the two cannot be confused.
  ASSERT_GE(a.storeIndex, 1);
  ASSERT_GE(b.storeIndex, 1);
  EXPECT_EQ(registry.Store(a.storeIndex), a.store.get());
  EXPECT_EQ(registry.StoreName(a.storeIndex), L"Run A");
  EXPECT_EQ(registry.Store(b.storeIndex), b.store.get());
  EXPECT_EQ(registry.Store(-1), &seq.LearnStore());

  EXPECT_TRUE(seq.WriteParams());
  // The written line carries a third number, the store's current registry index, and the procedure
  // appears as -1 even where the line read had none.
  EXPECT_EQ(ListLines(L"Seq-MA-Params"),
            (std::vector<std::wstring>{L"\"Run A\" 7 " + std::to_wstring(a.storeIndex),
                                       L"B -1 " + std::to_wstring(b.storeIndex)}));

  // The sequencer's end gives every index back.
  const int index = a.storeIndex;
  // The index was copied first because a refers into the sequencer's machine list, which goes with
  // the module tree.
  m_root.reset();
  EXPECT_EQ(registry.Store(index), nullptr);
  EXPECT_EQ(registry.Store(-1), nullptr);
  EXPECT_EQ(CEvStoreServer<CTobrekkValueStore>::Object().Store(-1), nullptr);
  EXPECT_EQ(CEvStoreServer<CResultShop>::Object().Store(-1), nullptr);
}

TEST_F(SequencerTest, AMachineLineQuotesNamesWithBlanksOrNone) {
  struct Case {
    const wchar_t* line;
    const wchar_t* name;
    int learnProc;
    const wchar_t* written;  // with learn-store index -1
  };
  const Case cases[] = {
      {L"\"Run A\" 7", L"Run A", 7, L"\"Run A\" 7 -1"},
      {L"B", L"B", -1, L"B -1 -1"},
      {L"\"\" 3 9", L"", 3, L"\"\" 3 -1"},  // the stored index is not read
      {L"C x", L"C", -1, L"C -1 -1"},
  };
  // Each line is read and written again. Quotes are put only where the name needs them: Run A and
  // the empty name get them, B does not. A second field that is no number, as in "C x", gives
  // procedure -1 without failing the line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CTobrekkSequencer::SMAMachine machine;
    ASSERT_TRUE(CTobrekkSequencer::SMachineLine::Lesen(c.line, machine));
    EXPECT_EQ(machine.name, c.name);
    EXPECT_EQ(machine.learnProcId, c.learnProc);
    EXPECT_EQ(machine.storeIndex, -1);
    CString text;
    ASSERT_TRUE(CTobrekkSequencer::SMachineLine::Schreiben(machine, text));
    EXPECT_EQ(text, c.written);
  }
  CTobrekkSequencer::SMAMachine machine;
  // Blanks alone give no name and the line is refused, whereas a quoted empty name was accepted
  // above: the quotes make the difference.
  EXPECT_FALSE(CTobrekkSequencer::SMachineLine::Lesen(L"   ", machine)) << "a line without a name";
}

TEST_F(SequencerTest, AMachineGivesItsIndexBackWithTheLastHoldOfItsStore) {
  CTestSequencer& seq = Build();
  auto& registry = CEvStoreServer<CTobrekkLearnStore>::Object();
  int index = -1;
  {
    CTobrekkSequencer::SMAMachine machine(L"M", 2);
    // Creates the store and registers it, which sets storeIndex; until then the index is -1.
    machine.CreateLearnStore(&seq, seq.ValueStore());
    index = machine.storeIndex;
    ASSERT_GE(index, 1);
    {
      // Copying a machine copies its hold on the store and the index. If the copy's end released
      // the index, the original would be left with a number the registry no longer knows.
      const CTobrekkSequencer::SMAMachine copy = machine;  // shares the store
    }
    EXPECT_NE(registry.Store(index), nullptr) << "a copy's end keeps the store";
    EXPECT_TRUE(machine.SetDefaultLearnProc(1));
    // SetDefaultLearnProc reaches through to the store, so the store must have been created
    // before.
    EXPECT_EQ(machine.store->get_default_learn_proc_id(), 1);
  }
  EXPECT_EQ(registry.Store(index), nullptr);
}

TEST_F(SequencerTest, TheDebugMenuShowsAndSetsTheVerbosity) {
  CTestSequencer& seq = Build();
  const wchar_t* names[] = {L"Off", L"Results", L"Events"};
  // Commands 1 to 3 set verbosity 0 to 2. The 9 comes last on purpose: the 2 before it has set
  // verbosity 1, and that value must still stand.
  for (int chosen : {3, 1, 2, 9}) {
    SCOPED_TRACE(chosen);
    seq.ProcessContextMenu(chosen);
    const int expected = chosen == 9 ? 1 : chosen - 1;  // 9 is ignored
    EXPECT_EQ(seq.Verbosity(), expected);
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 200, L"first");
    // The item with id 200 does not stay beside the popup: afterwards the menu has one entry,
    // "Debug", and its items bear the ids 201 to 203.
    EXPECT_EQ(seq.BuildContextMenu(&menu), 1);
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"Debug");
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetMenuItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(popup->GetMenuItemID(i), 201u + i);
      popup->GetMenuString(i, text, MF_BYPOSITION);
      EXPECT_EQ(text, names[i]);
      // Exactly one item is checked, the one whose position equals the verbosity; i == expected
      // also demands that the other two are not.
      EXPECT_EQ((popup->GetMenuState(201 + i, MF_BYCOMMAND) & MF_CHECKED) != 0, i == expected);
    }
  }
}

TEST_F(SequencerTest, RevertingToDefaultsReportsEachChangeAndActivatesTheTerminalEntries) {
  std::vector<std::wstring> calls;
  // Must be set before Build(), since the sheet is made at post-create and a factory set later
  // would not be asked.
  CTobrekkSequencer::SetSheetFactory([&](CTobrekkSequencer&) { return std::make_unique<CSheetLog>(calls); });
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  auto& params = seq.Settings().params;
  // Three settings are changed here, yet five messages follow: the two 'Checking for' settings are
  // off by default in a new sequencer, and the revert turns them on.
  params[CSequencerSettings::learn_spectrograms] = 1;
  params[CSequencerSettings::repetition_clears_errors] = 0;
  params[CSequencerSettings::verbosity] = 2;
  seq.TerminalInstruments()[1001] = 0;
  // Drops the calls made while building and inserting, so that only the revert's own call is
  // counted.
  calls.clear();
  m_messages.clear();
  EXPECT_EQ(seq.OnSpecialRevertToDefaults(), 0);
  EXPECT_EQ(TextsOf(PrWin::General),
            (std::vector<std::wstring>{L"Seq: 'Learning of spectrograms' true --> false\n",
                                       L"Seq: 'Checking for completed test run on every selected mode' false --> true\n",
                                       L"Seq: 'Checking for completeness even on empty test runs' false --> true\n",
                                       L"Seq: 'Repeated measurements clear errors' false --> true\n",
                                       L"Seq: 'verbosity' --> off\n"}));
  EXPECT_EQ(seq.TerminalInstruments(), (std::map<int, int>{{1001, 1}}));
  // Both steps stood at 0 since the insertion, so the revert switches on entries that were never
  // touched by hand as well as instrument 1001, set to 0 above.
  EXPECT_EQ(seq.TerminalModes(), (std::map<int, int>{{1, 1}, {2, 1}}));
  EXPECT_EQ(calls, std::vector<std::wstring>{L"load"});
  EXPECT_EQ(params[CSequencerSettings::clear_on_insert], 1) << "other settings keep their values";

  // All at their defaults already: nothing to say, the entries still active.
  seq.TerminalModes()[2] = 0;
  m_messages.clear();
  seq.OnSpecialRevertToDefaults();
  // Step 2's entry was switched off again just before, so activating terminal entries is done
  // without a message; only changed settings are reported.
  EXPECT_TRUE(TextsOf(PrWin::General).empty());
  EXPECT_EQ(seq.TerminalModes()[2], 1);
}

TEST_F(SequencerTest, TheSheetIsMadeAtPostCreateAndFollowsTheCandidate) {
  std::vector<std::wstring> calls;
  CTobrekkSequencer::SetSheetFactory([&](CTobrekkSequencer&) { return std::make_unique<CSheetLog>(calls); });
  CTestSequencer& seq = Build();
  ASSERT_NE(seq.Sheet(), nullptr);
  // The order counts: the sheet's enable states are set first, then its values are loaded.
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"enable", L"load"}));
  calls.clear();
  seq.OnPopupDialog();
  seq.ApplySettings();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  Send(Tobrekk::remove_candidate_unevaluated);
  // The popup gives the display call. ApplySettings and the two candidate events together give
  // three enable calls, and none of them loads the sheet or asks it to apply.
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"display", L"enable", L"enable", L"enable"}));
}

TEST_F(SequencerTest, AnErrorRecordFromAnotherThreadIsAddedOnTheGuiThread) {
  // Declared before the sequencer is built: it carries the record from the sending thread to the
  // GUI thread.
  CCentralMessageService service;
  CTestSequencer& seq = Build();
  // Fourteen fields of four bytes, 56 in all. The 40 is the error code; the six numbers after it
  // are the key's parts 1, 1001, 3, -1, 11, -1, with -1 written as 0xFFFFFFFF.
  const auto record = testsupport::ByteBuilder()
                          .U32(0)
                          .U32(0)
                          .U32(40)
                          .U32(1)
                          .U32(1001)
                          .U32(3)
                          .U32(0xFFFFFFFF)
                          .U32(11)
                          .U32(0xFFFFFFFF)
                          .U32(0)
                          .F32(7.0f)
                          .F32(5.0f)
                          .F32(1.0f)
                          .F32(0.5f)
                          .Get();
  // Guards the layout: if the struct grows or is padded differently, the test stops here instead
  // of passing a buffer of the wrong size.
  ASSERT_EQ(record.size(), sizeof(SSequencerErrorEntry));
  std::atomic<long> answer{-1};
  std::thread sender([&] { answer = m_dispatcher.ProcessCommand(mcAddErrorEntry, 0, record.data()); });
  // This thread has to pump messages while the sender waits for its answer. Joining first would
  // block both, since the record is added on this very thread. The -1 means "no answer yet".
  EXPECT_TRUE(uitest::PumpUntil([&] { return answer.load() != -1; }));
  sender.join();
  EXPECT_EQ(answer.load(), 1);
  ASSERT_EQ(seq.ResultShop().ErrorList().size(), 1u);
  const auto& [key, error] = *seq.ResultShop().ErrorList().begin();
  EXPECT_EQ(key, kValue);
  EXPECT_EQ(error.code(), 40);
  EXPECT_EQ(error.position()[0].type, MetricData::position_dim::given);
  EXPECT_TRUE(TextsWith(L"belongs to thread").empty()) << "no owner check reported";
}

TEST_F(SequencerTest, TheRefreshTimerSendsOnceAfterANewError) {
  CTestSequencer& seq = Build();
  // With fixed ticks the test sets the sequencer's clock itself, so the comparison with the
  // error's time does not depend on how fast the test runs.
  seq.fixedTicks = true;
  seq.OnRefreshTimer();
  EXPECT_TRUE(m_commands.refreshes.empty()) << "no error yet";
  resultshoptest::ResultShopTest::Add(seq.ResultShop(), kValue, 42);
  seq.ticks = seq.ResultShop().GetLastErrorTime();  // the tick of the error
  seq.OnRefreshTimer();
  EXPECT_EQ(m_commands.refreshes, std::vector<int>{-1});
  // A second tick without a new error must send nothing, so the list still holds the single -1 of
  // the first.
  seq.OnRefreshTimer();
  EXPECT_EQ(m_commands.refreshes, std::vector<int>{-1});
}

TEST_F(SequencerTest, ShutdownWritesTheSettingsAndTheHistory) {
  CTestSequencer& seq = Build();
  // Set in memory only; it shows up as the fifth number of the line written at shutdown, and the
  // verbosity set below as the twentieth.
  seq.Settings().params[CSequencerSettings::history_depth_scalar] = 2;
  SendText(Tobrekk::insert_candidate, L"SN 1");
  seq.SetVerbosity(1);
  seq.OnSpecialShutdown();
  EXPECT_EQ(ValuePart(L"Seq-Params"), L"1 0 0 0 2 0 0 0 0 1 1 50 1 0 0 0 1 0 1 1 0");
  EXPECT_TRUE(testsupport::Exists(std::wstring(seq.HistoryFilePath(L".dhf").GetString())));
}

TEST_F(SequencerTest, IsMadeAndFoundByItsClassName) {
  CRuntimeClass* runtime = CRuntimeClass::FromName("CTobrekkSequencer");
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(CModuleRegister().SearchModule(L"CTobrekkSequencer"), runtime);
  // CreateObject hands over a raw pointer that the caller owns, hence the unique_ptr. The cast
  // then proves that the registered class is the sequencer.
  std::unique_ptr<CObject> made(runtime->CreateObject());
  EXPECT_NE(dynamic_cast<CTobrekkSequencer*>(made.get()), nullptr);
  // Found by the tree.
  CTestSequencer& seq = Build();
  EXPECT_EQ(seq.LearnFileModule(), m_learnFile);
  EXPECT_EQ(seq.BigDataModule(), m_elevator);
  EXPECT_EQ(m_root->FindModuleByClassName(L"CTobrekkSequencer"), &seq);
}

}  // namespace

}  // namespace sequencertest
