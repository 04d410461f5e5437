#include "yrvenne/StateMachines.h"

#include <framework/FrameworkCore.h>

#include <cwchar>

namespace {

CString Decimal(const wchar_t* format, int value) {
  CString text;
  text.Format(format, value);
  return text;
}

// Table entry for a state, or the number itself outside the table.
CString TableText(const wchar_t* const* names, int count, int state) {
  if (state >= 0 && state < count)
    return CString(names[state]);
  return Decimal(L"%d", state);
}

}  // namespace

// ---------------------------------------------------------------------------
// CStateMachineBase

const __int64 CStateMachineBase::InvalidId = -1;

CStateMachineBase::CStateMachineBase() : m_id(InvalidId), m_name{}, m_autoReset(false) {
  m_id = CSCSManager::SCSManager().RegisterStateMachine(*this);
  SetMyName(L"StateMachineBase");
}

// Stays registered: the machines live until process exit.
CStateMachineBase::~CStateMachineBase() = default;

void CStateMachineBase::OnPostPublish() {
  if (m_autoReset)
    SetState(0);
}

void CStateMachineBase::SetState(int state) { CSCSManager::SCSManager().SetState(m_id, state); }

void CStateMachineBase::SetMyName(const wchar_t* name) {
  wcsncpy(m_name, name ? name : L"", 63);
  m_name[63] = L'\0';
}

// ---------------------------------------------------------------------------
// CCandidateMachine

const wchar_t CCandidateMachine::InsertCandidate[] = L"InsertCandidate";
const wchar_t CCandidateMachine::RemoveCandidate[] = L"RemoveCandidate";
const wchar_t CCandidateMachine::AbortCandidate[] = L"AbortCandidate";
const wchar_t CCandidateMachine::EndOfTest[] = L"EndOfTest";
const wchar_t CCandidateMachine::Milestone[] = L"Milestone";
const wchar_t CCandidateMachine::Reset[] = L"Reset";

const wchar_t* const CCandidateMachine::statenames[7] = {
    L"invalid", L"reset", L"inserted", L"removed", L"aborted", L"milestone", L"end_of_test"};

CCandidateMachine::CCandidateMachine() { SetMyName(L"Candidate"); }

CCandidateMachine::~CCandidateMachine() = default;

CCandidateMachine& CCandidateMachine::CandidateMachine() {
  static CCandidateMachine machine;
  return machine;
}

// The word "Reset" stands for state 1 here, while the command "Reset" sets
// the machine to 0.
CCandidateMachine::states CCandidateMachine::State(const wchar_t* command) {
  if (!command)
    return invalid;
  struct Word {
    const wchar_t* text;
    states state;
  };
  static const Word words[] = {{Reset, reset},         {InsertCandidate, inserted},
                               {RemoveCandidate, removed}, {AbortCandidate, aborted},
                               {Milestone, milestone}, {EndOfTest, end_of_test}};
  for (const Word& w : words)
    if (std::wcscmp(command, w.text) == 0)
      return w.state;
  return invalid;
}

bool CCandidateMachine::ProcessCommand(const CControlSequencerCommand& command) {
  struct Word {
    const wchar_t* text;
    int state;
  };
  static const Word words[] = {{InsertCandidate, 2}, {RemoveCandidate, 3}, {AbortCandidate, 4},
                               {EndOfTest, 6},       {Milestone, 5},       {Reset, 0}};
  for (const Word& w : words) {
    if (command.Command() == w.text) {
      SetState(w.state);
      return true;
    }
  }
  return false;
}

CString CCandidateMachine::StateText(int state) const { return TableText(statenames, 7, state); }

// ---------------------------------------------------------------------------
// CMeasureMachine

const wchar_t CMeasureMachine::StartAcousticMeasurement[] = L"StartAcousticMeasurement";
const wchar_t CMeasureMachine::StopAcousticMeasurement[] = L"StopAcousticMeasurement";
const wchar_t CMeasureMachine::CancelMeasurement[] = L"CancelMeasurement";
const wchar_t CMeasureMachine::ManualStartMeasurement[] = L"ManualStartMeasurement";
const wchar_t CMeasureMachine::ManualStopMeasurement[] = L"ManualStopMeasurement";
const wchar_t CMeasureMachine::ManualCancelMeasurement[] = L"ManualCancelMeasurement";

const wchar_t* const CMeasureMachine::statenames[7] = {
    L"invalid", L"off", L"on", L"cancel", L"manual_off", L"manual_on", L"manual_cancel"};

CMeasureMachine::CMeasureMachine() { SetMyName(L"Measure"); }

CMeasureMachine::~CMeasureMachine() = default;

CMeasureMachine& CMeasureMachine::MeasureMachine() {
  static CMeasureMachine machine;
  return machine;
}

CMeasureMachine::states CMeasureMachine::State(const wchar_t* command) {
  if (!command)
    return invalid;
  struct Word {
    const wchar_t* text;
    states state;
  };
  static const Word words[] = {
      {StopAcousticMeasurement, off},      {StartAcousticMeasurement, on},
      {CancelMeasurement, cancel},         {ManualStopMeasurement, manual_off},
      {ManualStartMeasurement, manual_on}, {ManualCancelMeasurement, manual_cancel}};
  for (const Word& w : words)
    if (std::wcscmp(command, w.text) == 0)
      return w.state;
  return invalid;
}

bool CMeasureMachine::ProcessCommand(const CControlSequencerCommand& command) {
  struct Word {
    const wchar_t* text;
    int state;
  };
  static const Word words[] = {{StartAcousticMeasurement, 2}, {StopAcousticMeasurement, 1},
                               {CancelMeasurement, 3},        {ManualStartMeasurement, 5},
                               {ManualStopMeasurement, 4},    {ManualCancelMeasurement, 6}};
  for (const Word& w : words) {
    if (command.Command() == w.text) {
      SetState(w.state);
      return true;
    }
  }
  return false;
}

CString CMeasureMachine::StateText(int state) const { return TableText(statenames, 7, state); }

// ---------------------------------------------------------------------------
// CFlowControlMachine

const wchar_t CFlowControlMachine::Neutral[] = L"FlowControlNeutral";
const wchar_t CFlowControlMachine::CutMark[] = L"FlowControlCutMark";
const wchar_t CFlowControlMachine::PauseMark[] = L"FlowControlPauseMark";
const wchar_t CFlowControlMachine::PlayMark[] = L"FlowControlPlayMark";

CFlowControlMachine::CFlowControlMachine() {
  SetMyName(L"FlowControl");
  m_autoReset = true;
}

CFlowControlMachine::~CFlowControlMachine() = default;

CFlowControlMachine& CFlowControlMachine::FlowControlMachine() {
  static CFlowControlMachine machine;
  return machine;
}

bool CFlowControlMachine::ProcessCommand(const CControlSequencerCommand& command) {
  const wchar_t* const words[] = {Neutral, CutMark, PauseMark, PlayMark};
  for (int state = 0; state < 4; ++state) {
    if (command.Command() == words[state]) {
      SetState(state);
      return true;
    }
  }
  return false;
}

CString CFlowControlMachine::StateText(int state) const {
  wchar_t text[128];
  _snwprintf(text, 128, L"%d", state);
  text[127] = L'\0';
  return CString(text);
}

// ---------------------------------------------------------------------------
// CRatioTestMachine

const wchar_t CRatioTestMachine::Intermediate[] = L"RatioIntermediate";
const wchar_t CRatioTestMachine::StartRatioTest[] = L"StartRatioTest";
const wchar_t CRatioTestMachine::StartDifferentialTest[] = L"StartDifferentialTest";
const wchar_t CRatioTestMachine::TestFinished[] = L"RatioTestFinished";
const wchar_t CRatioTestMachine::TestCancelled[] = L"RatioTestCancelled";

const wchar_t* const CRatioTestMachine::statenames[5] = {
    L"intermediate", L"start_ratio", L"start_diff", L"finished", L"cancelled"};

CRatioTestMachine::CRatioTestMachine() {
  SetMyName(L"Ratio");
  m_autoReset = true;
}

CRatioTestMachine::~CRatioTestMachine() = default;

CRatioTestMachine& CRatioTestMachine::RatioTestMachine() {
  static CRatioTestMachine machine;
  return machine;
}

bool CRatioTestMachine::ProcessCommand(const CControlSequencerCommand& command) {
  const wchar_t* const words[] = {Intermediate, StartRatioTest, StartDifferentialTest,
                                  TestFinished, TestCancelled};
  for (int state = 0; state < 5; ++state) {
    if (command.Command() == words[state]) {
      SetState(state);
      return true;
    }
  }
  return false;
}

CString CRatioTestMachine::StateText(int state) const { return TableText(statenames, 5, state); }

// ---------------------------------------------------------------------------
// CModeMachine

const wchar_t CModeMachine::BeginMode[] = L"BeginMode";
const wchar_t CModeMachine::EndMode[] = L"EndMode";

CModeMachine::CModeMachine() { SetMyName(L"Mode"); }

CModeMachine::~CModeMachine() = default;

CModeMachine& CModeMachine::ModeMachine() {
  static CModeMachine machine;
  return machine;
}

// "BeginMode" carries the mode number in its numeric argument.
bool CModeMachine::ProcessCommand(const CControlSequencerCommand& command) {
  if (command.Command() == BeginMode) {
    SetState(static_cast<int>(command.NumArg()));
    return true;
  }
  if (command.Command() == EndMode) {
    SetState(-1);
    return true;
  }
  return false;
}

CString CModeMachine::StateText(int state) const {
  if (state == -1)
    return CString(L"($Nil)");
  return Decimal(L"Mode-%d", state);
}

// ---------------------------------------------------------------------------
// CSgwEgwMachine

const wchar_t CSgwEgwMachine::SgwText[] = L"SGW";
const wchar_t CSgwEgwMachine::EgwText[] = L"EGW";
const wchar_t CSgwEgwMachine::NilText[] = L"Nil";
const int CSgwEgwMachine::SgwEgwMask = static_cast<int>(0x80000001u);

CSgwEgwMachine::CSgwEgwMachine() {
  SetMyName(L"SgwEgw");
  m_autoReset = true;
}

CSgwEgwMachine::~CSgwEgwMachine() = default;

CSgwEgwMachine& CSgwEgwMachine::SgwEgwMachine() {
  static CSgwEgwMachine machine;
  return machine;
}

namespace {

// A physical mode as its 14-bit field; a negative mode is "none" (0x4000).
unsigned int ModeField(int mode) {
  return mode < 0 ? 0x4000u : static_cast<unsigned int>(mode) & 0x3FFFu;
}

}  // namespace

int CSgwEgwMachine::CodeForSGW(int mode1, int mode2) {
  return static_cast<int>((ModeField(mode2) << 16) | (ModeField(mode1) << 1) | 1u);
}

int CSgwEgwMachine::CodeForEGW(int mode1, int mode2) {
  return static_cast<int>((ModeField(mode2) << 16) | (ModeField(mode1) << 1));
}

int CSgwEgwMachine::CodeForNil() { return SgwEgwMask; }

bool CSgwEgwMachine::IsSGW(int code) {
  return (static_cast<unsigned int>(code) & static_cast<unsigned int>(SgwEgwMask)) == 1u;
}

bool CSgwEgwMachine::IsEGW(int code) {
  return (static_cast<unsigned int>(code) & static_cast<unsigned int>(SgwEgwMask)) == 0u;
}

// Bit 31 set and bit 0 clear; the Nil code itself (bits 31 and 0) is not Nil here.
bool CSgwEgwMachine::IsNil(int code) {
  return (static_cast<unsigned int>(code) & static_cast<unsigned int>(SgwEgwMask)) ==
         0x80000000u;
}

int CSgwEgwMachine::PhysMode1FromCode(int code) {
  const unsigned int c = static_cast<unsigned int>(code);
  return (c & 0x8000u) ? -1 : static_cast<int>((c >> 1) & 0x3FFFu);
}

int CSgwEgwMachine::PhysMode2FromCode(int code) {
  const unsigned int c = static_cast<unsigned int>(code);
  return (c & 0x40000000u) ? -1 : static_cast<int>((c >> 16) & 0x3FFFu);
}

bool CSgwEgwMachine::ProcessCommand(const CControlSequencerCommand& command) {
  if (command.Command() == SgwText || command.Command() == EgwText) {
    SetState(static_cast<int>(command.NumArg()));
    return true;
  }
  return false;
}

CString CSgwEgwMachine::StateText(int state) const { return Decimal(L"SGW/EGW-%d", state); }

void CSgwEgwMachine::OnPostPublish() { SetState(SgwEgwMask); }
