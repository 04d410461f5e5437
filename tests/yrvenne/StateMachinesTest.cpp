/*
 * Checks the six state machines and the manager that feeds them command words. The manager holds
 * one vector of 20 states and 20 flag words; a machine's id is its index there, and bit 0 of a
 * flag marks the state set last. ProcessCommand() finds the machine for a word, stores the new
 * state and returns that machine's id, or -1 when none takes the word. Machines and manager are
 * reached through static accessors and keep their states from one test to the next, so a test must
 * set the states it relies on.
 */
#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every machine exists before a test looks at ids.
struct Machines {
  // Holds references only: calling the six accessors is the point, and nothing ends with this
  // struct.
  Machines()
      : candidate(CCandidateMachine::CandidateMachine()),
        measure(CMeasureMachine::MeasureMachine()),
        flow(CFlowControlMachine::FlowControlMachine()),
        ratio(CRatioTestMachine::RatioTestMachine()),
        mode(CModeMachine::ModeMachine()),
        sgwEgw(CSgwEgwMachine::SgwEgwMachine()) {}

  CCandidateMachine& candidate;
  CMeasureMachine& measure;
  CFlowControlMachine& flow;
  CRatioTestMachine& ratio;
  CModeMachine& mode;
  CSgwEgwMachine& sgwEgw;
};

// Reads the manager's vector at the machine's id, so it shows what the manager stored, not
// something the machine says of itself.
int StateOf(const CStateMachineBase& m) {
  return CSCSManager::SCSManager().CurrentState().states[m.MyId()];
}

std::wstring Text(const CStateMachineBase& m) {
  return m.StateText(StateOf(m)).GetString();
}

}  // namespace

TEST(StateMachines, NamesFlagsAndIds) {
  Machines m;
  struct Row {
    const CStateMachineBase* machine;
    const wchar_t* name;
    bool autoReset;
  };
  // The three machines marked true are the ones that OnPostPublish() sets back in a later test.
  const Row rows[] = {{&m.candidate, L"Candidate", false}, {&m.measure, L"Measure", false},
                      {&m.flow, L"FlowControl", true},     {&m.ratio, L"Ratio", true},
                      {&m.mode, L"Mode", false},           {&m.sgwEgw, L"SgwEgw", true}};
  std::vector<__int64> ids;
  for (const Row& r : rows) {
    EXPECT_STREQ(r.machine->MachineName(), r.name);
    EXPECT_EQ(r.machine->IsAutoReset(), r.autoReset) << r.name;
    EXPECT_GE(r.machine->MyId(), 0);
    // An id is used directly as an index into the manager's 20 states, so it must stay below 20.
    EXPECT_LT(r.machine->MyId(), 20);
    ids.push_back(r.machine->MyId());
  }
  // adjacent_find compares neighbours only; sorting first brings equal ids together.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids are distinct";
  // The same value that ProcessCommand() returns for a word no machine takes, and one that can't
  // be a real index.
  EXPECT_EQ(CStateMachineBase::InvalidId, -1);
}

// Each command word goes to its own machine through the manager, which
// answers with the machine's index and stores the state of the word.
TEST(StateMachines, CommandWordsSetStatesAndTexts) {
  Machines m;
  struct Row {
    const wchar_t* word;
    // Matters for BeginMode, SGW and EGW, which store it as the state. EndMode is given 3 and
    // still stores -1.
    long numArg;
    const CStateMachineBase* machine;
    int state;
    const wchar_t* text;
  };
  // Most words map to a fixed state. The last rows show the number coming through: 0x4000000B is
  // 1073741824 + 11 = 1073741835, and the text prints it in decimal behind "SGW/EGW-".
  const Row rows[] = {
      {L"InsertCandidate", 0, &m.candidate, 2, L"inserted"},
      {L"RemoveCandidate", 0, &m.candidate, 3, L"removed"},
      {L"AbortCandidate", 0, &m.candidate, 4, L"aborted"},
      {L"EndOfTest", 0, &m.candidate, 6, L"end_of_test"},
      {L"Milestone", 0, &m.candidate, 5, L"milestone"},
      {L"Reset", 0, &m.candidate, 0, L"invalid"},
      {L"StartAcousticMeasurement", 0, &m.measure, 2, L"on"},
      {L"StopAcousticMeasurement", 0, &m.measure, 1, L"off"},
      {L"CancelMeasurement", 0, &m.measure, 3, L"cancel"},
      {L"ManualStartMeasurement", 0, &m.measure, 5, L"manual_on"},
      {L"ManualStopMeasurement", 0, &m.measure, 4, L"manual_off"},
      {L"ManualCancelMeasurement", 0, &m.measure, 6, L"manual_cancel"},
      {L"FlowControlNeutral", 0, &m.flow, 0, L"0"},
      {L"FlowControlCutMark", 0, &m.flow, 1, L"1"},
      {L"FlowControlPauseMark", 0, &m.flow, 2, L"2"},
      {L"FlowControlPlayMark", 0, &m.flow, 3, L"3"},
      {L"RatioIntermediate", 0, &m.ratio, 0, L"intermediate"},
      {L"StartRatioTest", 0, &m.ratio, 1, L"start_ratio"},
      {L"StartDifferentialTest", 0, &m.ratio, 2, L"start_diff"},
      {L"RatioTestFinished", 0, &m.ratio, 3, L"finished"},
      {L"RatioTestCancelled", 0, &m.ratio, 4, L"cancelled"},
      {L"BeginMode", 3, &m.mode, 3, L"Mode-3"},
      {L"EndMode", 3, &m.mode, -1, L"($Nil)"},
      {L"SGW", 0x4000000B, &m.sgwEgw, 0x4000000B, L"SGW/EGW-1073741835"},
      {L"EGW", 0x0002000A, &m.sgwEgw, 0x0002000A, L"SGW/EGW-131082"},
  };
  CSCSManager& manager = CSCSManager::SCSManager();
  for (const Row& r : rows) {
    const CControlSequencerCommand command(r.word, r.numArg, -1);
    EXPECT_EQ(manager.ProcessCommand(command), r.machine->MyId()) << r.word;
    EXPECT_EQ(StateOf(*r.machine), r.state) << r.word;
    EXPECT_EQ(Text(*r.machine), r.text) << r.word;
    // The machine that took the word is the one marked as set last.
    EXPECT_EQ(manager.CurrentState().flags[r.machine->MyId()] & 1, 1) << r.word;
  }
}

TEST(StateMachines, UnknownWordsAndOtherCaseAreTakenByNoMachine) {
  Machines m;
  CSCSManager& manager = CSCSManager::SCSManager();
  manager.ProcessCommand(CControlSequencerCommand(L"InsertCandidate", 0, -1));
  // A copy on purpose: CurrentState() gives access to the live vector, and a reference kept here
  // would be compared with itself.
  const CSCSVector before = manager.CurrentState();
  // Matching is exact: other case, an empty word and "Reset " with its trailing blank are all
  // turned down.
  for (const wchar_t* word : {L"insertcandidate", L"BEGINMODE", L"sgw", L"Nil", L"", L"Reset "}) {
    EXPECT_EQ(manager.ProcessCommand(CControlSequencerCommand(word, 1, -1)), -1) << word;
  }
  const CSCSVector& after = manager.CurrentState();
  // The flags are compared too, since a refused word must not move the marker either.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(after.states[i], before.states[i]);
    EXPECT_EQ(after.flags[i], before.flags[i]);
  }
}

// The command "Reset" sets 0, while the text "Reset" stands for state 1.
TEST(StateMachines, CommandWordToStateNumber) {
  Machines m;
  CSCSManager::SCSManager().ProcessCommand(CControlSequencerCommand(L"Reset", 0, -1));
  EXPECT_EQ(StateOf(m.candidate), 0);
  EXPECT_EQ(Text(m.candidate), L"invalid");
  EXPECT_EQ(CCandidateMachine::State(L"Reset"), 1);
  EXPECT_EQ(std::wstring(m.candidate.StateText(CCandidateMachine::State(L"Reset")).GetString()),
            L"reset");

  // A word the function doesn't know gives 0, as "reset" in lower case and another machine's
  // BeginMode show. 0 is also the state "invalid", so the result alone doesn't tell them apart.
  const std::pair<const wchar_t*, int> candidate[] = {
      {L"Reset", 1},     {L"InsertCandidate", 2}, {L"RemoveCandidate", 3}, {L"AbortCandidate", 4},
      {L"Milestone", 5}, {L"EndOfTest", 6},       {L"reset", 0},           {L"BeginMode", 0}};
  for (const auto& [word, state] : candidate)
    EXPECT_EQ(CCandidateMachine::State(word), state) << word;

  const std::pair<const wchar_t*, int> measure[] = {{L"StopAcousticMeasurement", 1},
                                                    {L"StartAcousticMeasurement", 2},
                                                    {L"CancelMeasurement", 3},
                                                    {L"ManualStopMeasurement", 4},
                                                    {L"ManualStartMeasurement", 5},
                                                    {L"ManualCancelMeasurement", 6},
                                                    {L"InsertCandidate", 0}};
  for (const auto& [word, state] : measure)
    EXPECT_EQ(CMeasureMachine::State(word), state) << word;
}

TEST(StateMachines, StateTextTables) {
  Machines m;
  // The position in each table is the state number, so entries must keep their order.
  const wchar_t* candidate[] = {L"invalid",  L"reset",     L"inserted",   L"removed",
                                L"aborted",  L"milestone", L"end_of_test"};
  const wchar_t* measure[] = {L"invalid",    L"off",       L"on",           L"cancel",
                              L"manual_off", L"manual_on", L"manual_cancel"};
  const wchar_t* ratio[] = {L"intermediate", L"start_ratio", L"start_diff", L"finished",
                            L"cancelled"};
  for (int s = 0; s < 7; ++s) {
    EXPECT_EQ(std::wstring(m.candidate.StateText(s).GetString()), candidate[s]);
    EXPECT_EQ(std::wstring(m.measure.StateText(s).GetString()), measure[s]);
  }
  for (int s = 0; s < 5; ++s)
    EXPECT_EQ(std::wstring(m.ratio.StateText(s).GetString()), ratio[s]);
  // No table here: the number itself is the text, including a negative one.
  EXPECT_EQ(std::wstring(m.flow.StateText(-7).GetString()), L"-7");
  EXPECT_EQ(std::wstring(m.mode.StateText(0).GetString()), L"Mode-0");
  EXPECT_EQ(std::wstring(m.sgwEgw.StateText(0).GetString()), L"SGW/EGW-0");
}

TEST(SgwEgwCodes, EncodeAndDecode) {
  // Bit 0 set marks SGW, and the first mode sits one bit higher: 5 * 2 + 1 = 0x000B. A negative
  // second mode sets bit 30, which gives 0x4000 in the upper half.
  EXPECT_EQ(CSgwEgwMachine::CodeForSGW(5, -1), 0x4000000B);
  EXPECT_EQ(CSgwEgwMachine::PhysMode1FromCode(0x4000000B), 5);
  EXPECT_EQ(CSgwEgwMachine::PhysMode2FromCode(0x4000000B), -1);
  EXPECT_TRUE(CSgwEgwMachine::IsSGW(0x4000000B));
  EXPECT_FALSE(CSgwEgwMachine::IsEGW(0x4000000B));

  // Modes are cut to 14 bits, so 0x4005 becomes 5, and 5 * 2 = 0x000A with bit 0 clear for EGW.
  // The second mode, 2, fills the upper half from bit 16 on.
  EXPECT_EQ(CSgwEgwMachine::CodeForEGW(0x4005, 2), 0x0002000A);
  EXPECT_EQ(CSgwEgwMachine::PhysMode1FromCode(0x0002000A), 5);
  EXPECT_EQ(CSgwEgwMachine::PhysMode2FromCode(0x0002000A), 2);
  EXPECT_TRUE(CSgwEgwMachine::IsEGW(0x0002000A));

  // The largest modes fill their fields without touching the neighbours: 0x3FFF * 2 + 1 = 0x7FFF
  // below, 0x3FFF above.
  const int both = CSgwEgwMachine::CodeForSGW(0x3FFF, 0x3FFF);
  EXPECT_EQ(both, 0x3FFF7FFF);
  EXPECT_EQ(CSgwEgwMachine::PhysMode1FromCode(both), 0x3FFF);
  EXPECT_EQ(CSgwEgwMachine::PhysMode2FromCode(both), 0x3FFF);
  // Two absent modes set bit 15 and bit 30. Any detail of the negative number is lost: -3 comes
  // back as -1.
  const int none = CSgwEgwMachine::CodeForEGW(-1, -3);
  EXPECT_EQ(none, 0x40008000);
  EXPECT_EQ(CSgwEgwMachine::PhysMode1FromCode(none), -1);
  EXPECT_EQ(CSgwEgwMachine::PhysMode2FromCode(none), -1);

  // The Nil code has bits 31 and 0 set; IsNil asks for bit 31 alone.
  EXPECT_EQ(static_cast<unsigned int>(CSgwEgwMachine::CodeForNil()), 0x80000001u);
  EXPECT_FALSE(CSgwEgwMachine::IsNil(CSgwEgwMachine::CodeForNil()));
  EXPECT_TRUE(CSgwEgwMachine::IsNil(static_cast<int>(0x80000000u)));
  // Bit 0 is set in this code as well, so IsSGW() can't rest on that bit alone.
  EXPECT_FALSE(CSgwEgwMachine::IsSGW(CSgwEgwMachine::CodeForNil()));
  EXPECT_STREQ(CSgwEgwMachine::NilText, L"Nil");
}

// Auto-reset machines fall back after a publish, SgwEgw to the Nil code; the
// others keep their states. The marker ends at the auto-reset machine
// registered last.
TEST(StateMachines, PostPublishResetsAutoResetMachines) {
  Machines m;
  CSCSManager& manager = CSCSManager::SCSManager();
  // One word for each machine but Mode, which gets its own number further down. All five receive
  // 0x0000000B, but only SGW takes its state from it.
  const wchar_t* words[] = {L"InsertCandidate", L"StartAcousticMeasurement", L"FlowControlCutMark",
                            L"StartRatioTest", L"SGW"};
  for (const wchar_t* w : words)
    manager.ProcessCommand(CControlSequencerCommand(w, 0x0000000B, -1));
  // Sent last, so the marker stands at Mode until the publish moves it.
  manager.ProcessCommand(CControlSequencerCommand(L"BeginMode", 4, -1));
  manager.OnPostPublish();

  EXPECT_EQ(StateOf(m.candidate), 2);
  EXPECT_EQ(StateOf(m.measure), 2);
  EXPECT_EQ(StateOf(m.mode), 4);
  EXPECT_EQ(StateOf(m.flow), 0);
  EXPECT_EQ(StateOf(m.ratio), 0);
  EXPECT_EQ(static_cast<unsigned int>(StateOf(m.sgwEgw)), 0x80000001u);
  // The code 0x80000001 read as a signed int is -2147483647; its minus sign follows the dash of
  // the prefix, hence two in a row.
  EXPECT_EQ(Text(m.sgwEgw), L"SGW/EGW--2147483647");
  EXPECT_EQ(Text(m.ratio), L"intermediate");

  // Ids stand in for the order of the resets: the highest of the three is reset last and so keeps
  // the marker.
  const __int64 lastAutoReset = std::max({m.flow.MyId(), m.ratio.MyId(), m.sgwEgw.MyId()});
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(manager.CurrentState().flags[i] & 1, i == lastAutoReset ? 1 : 0) << i;
}

TEST(SCSManager, SetStateMovesTheMarkerAndClearKeepsIt) {
  Machines m;
  CSCSManager& manager = CSCSManager::SCSManager();
  EXPECT_EQ(&CSCSManager::SystemControlStateManager(), &manager);
  // A reference to the live vector, so the checks below see each change without fetching it again.
  CSCSVector& v = manager.CurrentState();
  // Binary 110: bits 1 and 2 set, bit 0 clear, so a marker update that wrote the whole word would
  // be noticed.
  v.flags[7] = 6;  // bits other than 0 are left alone
  manager.SetState(2, 11);
  // Takes the marker away from index 2, while the state stored there, 11, stays.
  manager.SetState(5, 12);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(v.flags[i] & 1, i == 5 ? 1 : 0) << i;
  EXPECT_EQ(v.flags[7], 6);
  EXPECT_EQ(v.states[2], 11);
  EXPECT_EQ(v.states[5], 12);

  // Sets the states to 0 but leaves the flags, so the marker still points at 5 although that state
  // is gone.
  manager.Clear();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(v.states[i], 0);
    EXPECT_EQ(v.flags[i] & 1, i == 5 ? 1 : 0);
  }
  // The vector is shared with the other tests, so the extra bits are taken out again.
  v.flags[7] = 0;
  manager.SetState(20, 1);  // beyond the 20 states: nothing
  manager.SetState(-1, 1);
  // Neither out-of-range call may clear the marker before giving up.
  EXPECT_EQ(v.flags[5] & 1, 1);
}
