// The sequencer's events and evaluation cycle: a test run end to end, the
// cancelled measurement, virtual test steps, crash prevention, learning,
// the argument conversions, and the history files.
#include <gtest/gtest.h>

#include <comdef.h>
#include <elsket/FileOperations.h>

#include <algorithm>

#include <string>
#include <vector>

#include "SequencerSupport.h"
#include "support/ByteBuilder.h"
#include "support/TempFolder.h"
#include "tobrekk/engine/TobrekkSequencerHistory.h"
#include "yrvenne/CentralMessageService.h"
#include "support/UiTestHelpers.h"

namespace sequencertest {

namespace {

using Events = std::vector<Tobrekk::sequencer_events_t>;

// How often the store learned the single value 11.
std::uint64_t LearnCount(const CTobrekkLearnStore& store) {
  // A value that was never learned has no table entry and counts as 0, so the tests can compare
  // counts without first asking whether the entry exists.
  const auto& table = store.LearnedSingleValue();
  const auto learned = table.find(kValue);
  return learned == table.end() ? 0 : learned->second.Count();
}

TEST_F(SequencerTest, ATestRunIsEvaluatedEndToEnd) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  EXPECT_TRUE(seq.CandidateInserted());
  EXPECT_EQ(seq.BaseType(), L"T1");
  EXPECT_EQ(seq.PlatformName(), L"P");
  EXPECT_EQ(m_commands.criticalFaults, std::vector<int>{0});  // cleared for the new candidate

  Send(Tobrekk::begin_mode, 1);
  EXPECT_EQ(seq.CurrentMode(), 1);
  EXPECT_EQ(State(1), Tobrekk::state_mode_begun);
  Send(Tobrekk::begin_measurement, 1);
  EXPECT_EQ(State(1), Tobrekk::state_measuring);
  // Of the two values only the 7 breaks its limit; the 1 of the second key lies within. So the
  // evaluation has to find exactly one error, code 42 on the first key.
  seq.ValueStore().Insert(tracksupport::Scalar(kValue, 0, 7.0f), 1);
  seq.ValueStore().Insert(tracksupport::Scalar(kOther, 0, 1.0f), 1);
  // Values entering the store raise no error by themselves: the end of the measurement evaluates
  // the step and fills the error list.
  Send(Tobrekk::end_measurement, 1);
  EXPECT_EQ(State(1), Tobrekk::state_measured);
  ASSERT_EQ(seq.ResultShop().ErrorList().size(), 1u);
  EXPECT_EQ(seq.ResultShop().ErrorList().begin()->first, kValue);
  EXPECT_EQ(seq.ResultShop().ErrorList().begin()->second.code(), 42);

  Send(Tobrekk::end_mode, 1);
  EXPECT_EQ(seq.CurrentMode(), 1) << "end-mode leaves the current mode";
  Send(Tobrekk::remove_candidate);
  EXPECT_FALSE(seq.CandidateInserted());
  EXPECT_EQ(seq.CurrentMode(), -1);
  EXPECT_EQ(seq.ResultShop().GetResultForMode(-1, nullptr, nullptr, nullptr), TamrelDefs::result_failed);
  // The begin and end of the measurement were sent too but are not passed on; only candidate and
  // step events arrive here.
  EXPECT_EQ(m_aliens.events, (Events{Tobrekk::insert_candidate, Tobrekk::begin_mode, Tobrekk::end_mode,
                                     Tobrekk::remove_candidate}));
  // New candidate, the main store learned at the step's end and at the
  // removal (those evaluations found no new error), learning ended.
  EXPECT_EQ(m_learnFile->commands, (std::vector<int>{1, 3, 3, 2}));
}

TEST_F(SequencerTest, ACancelledMeasurementIsNotEvaluatedAndItsStepEndDeletesIt) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  Send(Tobrekk::begin_mode, 1);
  Send(Tobrekk::begin_measurement, 1);
  seq.ValueStore().Insert(tracksupport::Scalar(kValue, 0, 7.0f), 1);
  // Put in by hand, because the value above is never evaluated here. It shows whether the step's
  // end also clears errors that were already in the shop.
  resultshoptest::ResultShopTest::Add(seq.ResultShop(), kValue, 40);
  Send(Tobrekk::cancel_measurement, 1);
  EXPECT_EQ(State(1), Tobrekk::state_cancelled);
  Send(Tobrekk::end_measurement, 1);
  EXPECT_EQ(State(1), Tobrekk::state_cancelled) << "a cancelled measurement keeps its state";
  ASSERT_EQ(seq.ResultShop().ErrorList().size(), 1u) << "and is not evaluated";
  // Cancelling deletes nothing yet: value and error stay until the step ends.
  EXPECT_NE(seq.ValueStore().find(kValue), nullptr);

  Send(Tobrekk::end_mode, 1);
  // The end of a cancelled step drops its values and its errors together, so a repeated step
  // starts afresh.
  EXPECT_EQ(seq.ValueStore().find(kValue), nullptr);
  EXPECT_TRUE(seq.ResultShop().ErrorList().empty());
}

TEST_F(SequencerTest, AnUnknownVirtualStepIsAddedAndItsEndTellsTheLearnFileOnce) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  // Removes the command the insertion sent, so that only those of the virtual step are compared.
  m_learnFile->commands.clear();
  Send(Tobrekk::begin_mode, kVirtualMode);
  EXPECT_EQ(State(kVirtualMode), Tobrekk::state_mode_begun);
  Send(Tobrekk::end_mode, kVirtualMode);
  EXPECT_EQ(m_learnFile->commands, (std::vector<int>{3, 5}));  // learned, then the added step's end
  // Known now: a second round adds nothing and sends no 5.
  m_learnFile->commands.clear();
  // The step stays in the shop after its end, which is why this round sends the learning command 3
  // but not the 5 of an added step.
  Send(Tobrekk::begin_mode, kVirtualMode);
  Send(Tobrekk::end_mode, kVirtualMode);
  EXPECT_EQ(m_learnFile->commands, std::vector<int>{3});
  (void)seq;
}

TEST_F(SequencerTest, AStepTheShopDoesNotKnowIsReportedAndKeepsNoState) {
  CTestSequencer& seq = Build();
  // Unlike begin_mode with a virtual step, beginning a measurement does not add an unknown step:
  // it is reported once and the event goes on without a state.
  Send(Tobrekk::begin_measurement, 77);
  EXPECT_EQ(TextsWith(L"get_mode_state").size(), 1u);
  EXPECT_EQ(TextsWith(L"get_mode_state")[0], L"CTobrekkSequencer::get_mode_state(): unknown mode 77\n");
  EXPECT_EQ(seq.get_mode_state(77), nullptr);
}

TEST_F(SequencerTest, ACriticalErrorSignalsTheFaultAndStopsTheTestOneTickLater) {
  CCentralMessageService service;
  CTestSequencer& seq = Build();
  // The four fields are: signal the fault, lowest severity 6, highest severity 10, stop the test.
  seq.Settings().crashPrevention = {true, 6, 10, true};
  seq.ResultShop().ModeStateMap()[1] = Tobrekk::state_measuring;
  struct Case {
    int code;
    bool critical;
  };
  // 42: severity 5, below the range; 40: severity 9; 99: no record, 10.
  for (const Case& c : {Case{42, false}, Case{40, true}, Case{99, true}}) {
    SCOPED_TRACE(c.code);
    m_commands.criticalFaults.clear();
    seq.posted.clear();
    resultshoptest::ResultShopTest::Add(seq.ResultShop(), kValue, c.code);
    // The fault is signalled at once, while the error is being added; only the request to remove
    // the candidate waits for the next tick.
    EXPECT_EQ(m_commands.criticalFaults, c.critical ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_TRUE(seq.posted.empty()) << "not before the next tick";
    // A critical error gets up to two seconds for its post and ends the wait as soon as it comes.
    // For the others the full 150 ms pass, to give a wrong post the time to show up.
    uitest::PumpUntil([&] { return !seq.posted.empty(); }, c.critical ? 2000 : 150);
    ASSERT_EQ(seq.posted.size(), c.critical ? 1u : 0u);
    if (c.critical) {
      EXPECT_EQ(seq.posted[0].code, CMCC::mcc_remove);
      EXPECT_EQ(seq.posted[0].sender, CMCC::sender_0);
    }
  }
  // Without stopping, only the fault is signalled; severities compare
  // unsigned, so a negative lowest bound takes in nothing below it.
  seq.Settings().crashPrevention = {true, -1, 10, false};
  // Taken as unsigned, the lowest bound -1 is 4294967295, so severity 9 of code 40 falls below it
  // and no fault may be signalled.
  m_commands.criticalFaults.clear();
  seq.posted.clear();
  resultshoptest::ResultShopTest::Add(seq.ResultShop(), kValue, 40);
  // The condition never holds, so this simply pumps messages for 150 ms.
  uitest::PumpUntil([] { return false; }, 150);
  EXPECT_TRUE(m_commands.criticalFaults.empty());
  // With 0 as the lowest bound the same error, severity 9, lies within 0 to 10 and is signalled;
  // as stopping is off, nothing is posted.
  seq.Settings().crashPrevention = {true, 0, 10, false};
  resultshoptest::ResultShopTest::Add(seq.ResultShop(), kValue, 40);
  uitest::PumpUntil([] { return false; }, 150);
  EXPECT_EQ(m_commands.criticalFaults, std::vector<int>{1});
  EXPECT_TRUE(seq.posted.empty());
}

TEST_F(SequencerTest, PlaybackWithoutLearningEvaluatesButLearnsNothing) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  // The flag lives in the Messages sea and is looked up while the sequencer runs, so it takes
  // effect without a new build.
  CSeaBase::MessagesSea()->LookupSetBool(wpWavPlaybackNoLearning, true, 0);
  m_learnFile->commands.clear();
  Send(Tobrekk::begin_mode, 1);
  Measure(1.0f);  // within its limit: the step is OK
  EXPECT_TRUE(seq.ResultShop().ErrorList().empty());
  EXPECT_EQ(LearnCount(seq.LearnStore()), 0u);
  EXPECT_TRUE(m_learnFile->commands.empty());
  // "evaluated" still ran: the value left the evaluation lists.
  EXPECT_TRUE(seq.ValueStore().FinalScalarStore().ToValidateMap().empty());

  CSeaBase::MessagesSea()->LookupSetBool(wpWavPlaybackNoLearning, false, 0);
  Measure(2.0f);
  // Only the second measurement was learned: the count is 1, not 2, so the one made during
  // playback is not learned later on.
  EXPECT_EQ(LearnCount(seq.LearnStore()), 1u);
  EXPECT_EQ(m_learnFile->commands, std::vector<int>{3});
}

TEST_F(SequencerTest, MachinesLearnUpToTheFirstWithoutAProcedure) {
  {
    // The list must be filled before Build(), which reads the machines from it. The block ends the
    // list object's life before that.
    CResourceList list(CSeaBase::ApplicationSea(), L"Seq-MA-Params");
    list.RemoveAll();
    list.AddLineTail()->SetSeaLine(L"First 2");
    // A name without a number gives procedure -1, and this is where the learning loop over the
    // machines ends.
    list.AddLineTail()->SetSeaLine(L"Stop");
    list.AddLineTail()->SetSeaLine(L"Third 2");
  }
  Load(kTables);
  CTestSequencer& seq = Build(false);
  ASSERT_EQ(seq.Machines().size(), 3u);
  SendText(Tobrekk::insert_candidate, L"SN 1");
  Send(Tobrekk::begin_mode, 1);
  Measure(1.0f);
  EXPECT_EQ(LearnCount(*seq.Machines()[0].store), 1u);
  EXPECT_EQ(LearnCount(*seq.Machines()[1].store), 0u);
  // The third machine has a procedure of its own but stands behind one without, so it learns
  // nothing: the order of the lines matters.
  EXPECT_EQ(LearnCount(*seq.Machines()[2].store), 0u);
}

TEST_F(SequencerTest, ArgumentsAreConvertedAndAFailedConversionReachesTheSender) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  // A mode given as text converts.
  CSequencerCommandServer::Server().Message(Tobrekk::begin_mode, _variant_t(L"2"));
  EXPECT_EQ(seq.CurrentMode(), 2);
  // The text is no number, so the conversion throws. It happens before the event is carried out,
  // and the exception passes through the server to the sender.
  EXPECT_THROW(CSequencerCommandServer::Server().Message(Tobrekk::begin_mode, _variant_t(L"two")), _com_error);
  EXPECT_EQ(seq.CurrentMode(), 2) << "nothing done";

  // The shift lane's three ints.
  seq.ResultShop().ModeStateMap()[1] = Tobrekk::state_measuring;
  // At verbosity 2 the event writes the line compared below.
  seq.SetVerbosity(2);
  // Step 1 is the one to end; 6 and 7 are the two named 'Drive' and 'Coast' in the message.
  LONG modes[3] = {1, 6, 7};
  _variant_t lane;
  // The variant carries only the address of the first int. The handler reads all three through it,
  // so the array must hold three and live until the message returns.
  V_VT(&lane) = VT_BYREF | VT_I4;
  V_I4REF(&lane) = modes;
  CSequencerCommandServer::Server().Message(Tobrekk::end_shiftlane, lane);
  V_VT(&lane) = VT_EMPTY;  // the ints are ours
  EXPECT_EQ(State(1), Tobrekk::state_measured);
  EXPECT_EQ(TextsWith(L"end_shiftlane"),
            std::vector<std::wstring>{L"CTobrekkSequencer::end_shiftlane in 'Run' ('Drive'->'Coast')\n"});
  // A plain int is refused, because this event needs a reference to its three ints; the sender
  // gets the exception.
  EXPECT_THROW(Send(Tobrekk::end_shiftlane, 1), _com_error);
}

TEST_F(SequencerTest, AnUnregisteredEventEvaluatesTheCurrentStepAndIsReported) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  // No step has begun yet, so there is no current step to evaluate, but the event is reported all
  // the same.
  Send(static_cast<Tobrekk::sequencer_events_t>(42));
  EXPECT_EQ(TextsWith(L"unregistered").size(), 1u);
  Send(Tobrekk::begin_mode, 1);
  seq.ValueStore().Insert(tracksupport::Scalar(kValue, 0, 7.0f), 1);
  Send(static_cast<Tobrekk::sequencer_events_t>(42));
  // Now step 1 is current, and the unregistered event evaluates it: the 7 gives its error without
  // an end of measurement.
  EXPECT_EQ(seq.ResultShop().ErrorList().size(), 1u);
  EXPECT_EQ(TextsWith(L"unregistered"), std::vector<std::wstring>(2, L"CTobrekkSequencer::unregistered event\n"));
}

TEST_F(SequencerTest, TheMilestoneEvaluatesAndReportsWhatIsMissing) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  seq.SetVerbosity(1);
  // The only measured step requests nothing: "no mode".
  Send(Tobrekk::begin_mode, 2);
  Send(Tobrekk::begin_measurement, 2);
  Send(Tobrekk::end_measurement, 2);
  Send(Tobrekk::end_milestone);
  EXPECT_EQ(TextsWith(L"report_missing_results"),
            std::vector<std::wstring>{L"CTobrekkSequencer::report_missing_results: no mode\n"});
  // A run whose steps request nothing does not count as complete, although nothing is missing from
  // it.
  EXPECT_FALSE(seq.ResultShop().MeasuringComplete());

  // Step 1 measured with one of its two values: the milestone's evaluation
  // adds the missing one under the configured code (-1 still adds it).
  m_messages.clear();
  // Step 1 requests two values, and Measure brings only the first, so the second key is the one
  // found missing.
  Send(Tobrekk::begin_mode, 1);
  Measure(1.0f);
  // Only active instruments get errors for missing values, so instrument 1001 has to be on before
  // the milestone begins.
  seq.TerminalInstruments()[1001] = 1;
  Send(Tobrekk::begin_milestone, 0);
  EXPECT_EQ(seq.ResultShop().ErrorList().count(kOther), 1u);
  EXPECT_EQ(seq.ResultShop().ErrorList().find(kOther)->second.code(), -1);
  Send(Tobrekk::end_milestone);
  EXPECT_EQ(TextsWith(L"measurements missing\n"),
            std::vector<std::wstring>{L"CTobrekkSequencer::report_missing_results: 1 measurements missing\n"});
  EXPECT_TRUE(seq.ValueStore().empty()) << "the milestone's end dismisses the values";
}

TEST_F(SequencerTest, AnInactiveTerminalInstrumentIsNotReportedButStillCounted) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  seq.TerminalInstruments()[1001] = 0;
  Send(Tobrekk::begin_mode, 1);
  Measure(1.0f);
  // Both calls count missing values, but this one leaves out inactive instruments: with 1001 off
  // it finds 0, while MeasuringComplete still counts the 1 that was not measured.
  EXPECT_EQ(seq.CheckRequestedMeasuringResults(), 0);
  EXPECT_EQ(seq.MeasuringComplete(), 1);
}

TEST_F(SequencerTest, RemovingUnevaluatedSkipsTheEvaluationButStillReports) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  seq.SetVerbosity(1);
  Send(Tobrekk::begin_mode, 1);
  Send(Tobrekk::begin_measurement, 1);
  seq.ValueStore().Insert(tracksupport::Scalar(kValue, 0, 7.0f), 1);
  // The state is set by hand because sending the end of the measurement would evaluate the step
  // and raise the very error that must stay away.
  seq.ResultShop().ModeStateMap()[1] = Tobrekk::state_measured;
  m_learnFile->commands.clear();
  m_aliens.events.clear();
  Send(Tobrekk::remove_candidate_unevaluated);
  EXPECT_TRUE(seq.ResultShop().ErrorList().empty()) << "not evaluated";
  EXPECT_TRUE(m_learnFile->commands.empty());
  // Listeners get the ordinary removal event, not the unevaluated one, so they need not know the
  // difference.
  EXPECT_EQ(m_aliens.events, Events{Tobrekk::remove_candidate});
  EXPECT_EQ(seq.CurrentMode(), -1);
  // One value is missing: the second key was requested and never inserted. The report needs no
  // evaluation to find it.
  EXPECT_EQ(TextsWith(L"report_missing_results: 1 measurements missing\n").size(), 1u);
}

TEST_F(SequencerTest, InitBeginModeClearsTheStepAndOnRequestAllErrors) {
  CTestSequencer& seq = Build();
  SendText(Tobrekk::insert_candidate, L"SN 1");
  for (const int clearsAll : {0, 1}) {
    SCOPED_TRACE(clearsAll);
    seq.Settings().params[CSequencerSettings::mode_change_clears_errors] = clearsAll;
    seq.ValueStore().Insert(tracksupport::Scalar(kValue, 0, 7.0f), 1);
    resultshoptest::ResultShopTest::Add(seq.ResultShop(), kValue, 42);
    // An error of step 2, which beginning step 1 may clear only when the setting asks for it. In
    // the first round it survives, in the second it goes.
    resultshoptest::ResultShopTest::Add(seq.ResultShop(), QClavis(2, 1001, 3, -1, 11, -1), 42);
    Send(Tobrekk::init_begin_mode, 1);
    EXPECT_EQ(seq.ValueStore().find(kValue), nullptr);
    EXPECT_EQ(seq.ResultShop().ErrorList().count(kValue), 0u);
    EXPECT_EQ(seq.ResultShop().ErrorList().size(), clearsAll ? 0u : 1u) << "step 2's error";
    // The first round leaves step 2's error behind. Emptying the shop here keeps the second round
    // from depending on it.
    seq.ResultShop().DeleteErrorEntries(-1, static_cast<Tobrekk::sequencer_events_t>(-1));
  }
}

// ---- history files

std::vector<std::uint8_t> FileBytes(const CString& path) {
  // The file is read as chars and turned into unsigned bytes, so that values above 127 compare as
  // the numbers they are.
  const std::string bytes = testsupport::ReadAll(std::wstring(path.GetString()));
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST_F(SequencerTest, TheHistoryOfAPlatformAndTypeIsWrittenBehindItsFormatNumber) {
  CTestSequencer& seq = Build();
  seq.Settings().params[CSequencerSettings::history_depth_scalar] = 3;
  SendText(Tobrekk::insert_candidate, L"SN 1");
  // The name joins platform P and base type T1 with an underscore, so each pair has a history of
  // its own.
  EXPECT_EQ(seq.HistoryFileName(), L"P_T1");
  EXPECT_EQ(seq.HistoryFilePath(L".dhf"), CString(m_folder.Path().c_str()) + L"History/P_T1.dhf");
  ASSERT_TRUE(seq.SaveHistory());
  const auto bytes = FileBytes(seq.HistoryFilePath(L".dhf"));
  ASSERT_GE(bytes.size(), 8u);
  // The format number 1 is stored in four bytes, lowest byte first, ahead of the data; reading
  // depends on it.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_TRUE(seq.LoadHistory());
  EXPECT_FALSE(testsupport::Exists(std::wstring(seq.HistoryFilePath(L".ma").GetString())))
      << "no machines, no learn tables";
  EXPECT_TRUE(TextsWith(L"LoadHistory").empty());
}

TEST_F(SequencerTest, AForeignHistoryFileIsReportedAndLeavesTheStoreAsItWas) {
  CTestSequencer& seq = Build();
  seq.Settings().params[CSequencerSettings::history_depth_scalar] = 3;
  SendText(Tobrekk::insert_candidate, L"SN 1");
  const CString path = seq.HistoryFilePath(L".dhf");
  // CreateFileW does not create folders, so the history folder has to exist before the file can be
  // written into it.
  ASSERT_TRUE(FileIO::CreateFolder(TobrekkSequencer::HistoryFolder()));
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // A format number of 2 where 1 is expected, followed by eight zero bytes: the number alone has
  // to be enough to refuse the file.
  const auto foreign = testsupport::ByteBuilder().U32(2).U32(0).U32(0).Get();
  DWORD written = 0;
  WriteFile(h, foreign.data(), static_cast<DWORD>(foreign.size()), &written, nullptr);
  // The file was opened without sharing, so it must be closed before LoadHistory can open it.
  CloseHandle(h);
  const std::uint32_t counter = seq.ValueStore().HistoryCounter();
  m_messages.clear();
  EXPECT_FALSE(seq.LoadHistory());
  const auto texts = TextsOf(PrWin::General);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::wstring(L"CTobrekkSequencer::LoadHistory() :Error reading history file ") +
                          path.GetString() + L"\n");
  // The counter is unchanged, so the refused file was not read into the store even in part.
  EXPECT_EQ(seq.ValueStore().HistoryCounter(), counter);
}

TEST_F(SequencerTest, CandidatesOfOneTypeNeitherSaveNorReloadTheHistory) {
  CTestSequencer& seq = Build();
  seq.Settings().params[CSequencerSettings::history_depth_scalar] = 3;
  seq.Settings().params[CSequencerSettings::clear_on_insert] = 0;
  SendText(Tobrekk::insert_candidate, L"SN 1");
  // Kept as a string now, while platform and type are P and T1: HistoryFilePath follows the
  // current pair and would name another file after the change to Q.
  const std::wstring path(seq.HistoryFilePath(L".dhf").GetString());
  EXPECT_FALSE(testsupport::Exists(path)) << "nothing to save for the first type";
  Send(Tobrekk::remove_candidate);
  SendText(Tobrekk::insert_candidate, L"SN 2");
  EXPECT_FALSE(testsupport::Exists(path));
  // Another platform saves the old pair's history.
  McOverridePlatformName(L"Q", true);
  SendText(Tobrekk::insert_candidate, L"SN 3");
  // The history is saved when the pair changes, and under the old name P_T1; the sequencer has
  // moved on to Q_T1 by the time the insertion returns.
  EXPECT_TRUE(testsupport::Exists(path));
  EXPECT_EQ(seq.HistoryFileName(), L"Q_T1");
}

TEST_F(SequencerTest, TheProjectCommandSavesAndMovesEveryHistoryFileAside) {
  CTestSequencer& seq = Build();
  seq.Settings().params[CSequencerSettings::history_depth_scalar] = 3;
  // A machine with a store is what makes the sequencer write the .ma file beside the .dhf; without
  // machines there would be none to move aside.
  seq.Machines().emplace_back(L"M", 2);
  seq.Machines().back().CreateLearnStore(&seq, seq.ValueStore());
  SendText(Tobrekk::insert_candidate, L"SN 1");
  const std::wstring history = m_folder.Path() + L"History/";
  ASSERT_TRUE(FileIO::CreateFolder(TobrekkSequencer::HistoryFolder()));
  ASSERT_TRUE(testsupport::MakeFile(history + L"Other.dhf", 4));
  // The longer extension merely begins like the right one. It must not be taken for a history
  // file, so this one keeps its name.
  ASSERT_TRUE(testsupport::MakeFile(history + L"Other.dhfx", 4));

  // The names are sorted because the order in which a folder lists its files is not fixed.
  const auto names = [&] {
    auto found = testsupport::FileNamesIn(history);
    std::sort(found.begin(), found.end());
    return found;
  };
  // Command 1 also answers 0 but touches no file, and it does not save either: no P_T1 file
  // appears.
  EXPECT_EQ(seq.OnProjectCommand(1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Other.dhf", L"Other.dhfx"}));
  EXPECT_EQ(seq.OnProjectCommand(2, nullptr, nullptr, nullptr), 0);
  // Command 2 saves first and renames afterwards, so the current pair's two files are there only
  // under their .bak names, next to that of the other pair.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"Other.dhf.bak", L"Other.dhfx",
                                                                          L"P_T1.dhf.bak", L"P_T1.ma.bak"}));
}

TEST_F(SequencerTest, LearnTablesOfTheMachinesReadBackFromTheirFile) {
  CTestSequencer& seq = Build();
  seq.Machines().emplace_back(L"M", 2);
  seq.Machines().back().CreateLearnStore(&seq, seq.ValueStore());
  SendText(Tobrekk::insert_candidate, L"SN 1");
  Send(Tobrekk::begin_mode, 1);
  Measure(1.0f);
  ASSERT_EQ(LearnCount(*seq.Machines()[0].store), 1u);
  ASSERT_TRUE(seq.SaveHistory());
  // Replaces the store that has learned, so that the count found after loading can come only from
  // the file.
  seq.Machines()[0].CreateLearnStore(&seq, seq.ValueStore());  // a fresh, empty store
  ASSERT_EQ(LearnCount(*seq.Machines()[0].store), 0u);
  m_messages.clear();
  EXPECT_TRUE(seq.LoadHistory());
  EXPECT_EQ(LearnCount(*seq.Machines()[0].store), 1u);
  // Procedure 2 learns five times only.
  EXPECT_EQ(TextsWith(L"finite"),
            std::vector<std::wstring>{L"CTobrekkSequencer::LoadHistory(): Learning procedure 'Five' has finite total "
                                      L"learn count.\n"});
}

}  // namespace

}  // namespace sequencertest
