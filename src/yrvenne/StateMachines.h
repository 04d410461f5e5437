// The six system-control state machines of the test sequence. A machine keeps
// no state of its own: it registers with the state manager, turns sequencer
// command words into state numbers there and state numbers into texts.
#pragma once

#include "yrvenne/SCSManager.h"
#include "yrvenne/SequencerCommand.h"

class YRVENNE_API CStateMachineBase {
public:
  static const __int64 InvalidId;  // -1

  virtual CString StateText(int state) const = 0;
  // After a published change: auto-reset machines fall back to state 0.
  virtual void OnPostPublish();
  virtual ~CStateMachineBase();

  __int64 MyId() const { return m_id; }
  const wchar_t* MachineName() const { return m_name; }
  bool IsAutoReset() const { return m_autoReset; }

protected:
  CStateMachineBase();
  CStateMachineBase(const CStateMachineBase&) = delete;
  CStateMachineBase& operator=(const CStateMachineBase&) = delete;

  void SetState(int state);
  void SetMyName(const wchar_t* name);

  __int64 m_id;
  wchar_t m_name[64];
  bool m_autoReset;

private:
  friend class CSCSManager;
  // True when the word is one of this machine's own (the state is then set).
  virtual bool ProcessCommand(const CControlSequencerCommand& command) = 0;
};

class YRVENNE_API CCandidateMachine : public CStateMachineBase {
public:
  enum states { invalid = 0, reset, inserted, removed, aborted, milestone, end_of_test };

  static const wchar_t InsertCandidate[];
  static const wchar_t RemoveCandidate[];
  static const wchar_t AbortCandidate[];
  static const wchar_t EndOfTest[];
  static const wchar_t Milestone[];
  static const wchar_t Reset[];

  static CCandidateMachine& CandidateMachine();
  // The state a command word stands for ("Reset" 1 ... "EndOfTest" 6), else 0.
  static states State(const wchar_t* command);

  ~CCandidateMachine() override;
  CString StateText(int state) const override;

private:
  CCandidateMachine();
  bool ProcessCommand(const CControlSequencerCommand& command) override;
  static const wchar_t* const statenames[7];
};

class YRVENNE_API CMeasureMachine : public CStateMachineBase {
public:
  enum states { invalid = 0, off, on, cancel, manual_off, manual_on, manual_cancel };

  static const wchar_t StartAcousticMeasurement[];
  static const wchar_t StopAcousticMeasurement[];
  static const wchar_t CancelMeasurement[];
  static const wchar_t ManualStartMeasurement[];
  static const wchar_t ManualStopMeasurement[];
  static const wchar_t ManualCancelMeasurement[];

  static CMeasureMachine& MeasureMachine();
  static states State(const wchar_t* command);

  ~CMeasureMachine() override;
  CString StateText(int state) const override;

private:
  CMeasureMachine();
  bool ProcessCommand(const CControlSequencerCommand& command) override;
  static const wchar_t* const statenames[7];
};

class YRVENNE_API CFlowControlMachine : public CStateMachineBase {
public:
  static const wchar_t Neutral[];
  static const wchar_t CutMark[];
  static const wchar_t PauseMark[];
  static const wchar_t PlayMark[];

  static CFlowControlMachine& FlowControlMachine();

  ~CFlowControlMachine() override;
  CString StateText(int state) const override;

private:
  CFlowControlMachine();
  bool ProcessCommand(const CControlSequencerCommand& command) override;
};

class YRVENNE_API CRatioTestMachine : public CStateMachineBase {
public:
  static const wchar_t Intermediate[];
  static const wchar_t StartRatioTest[];
  static const wchar_t StartDifferentialTest[];
  static const wchar_t TestFinished[];
  static const wchar_t TestCancelled[];

  static CRatioTestMachine& RatioTestMachine();

  ~CRatioTestMachine() override;
  CString StateText(int state) const override;

private:
  CRatioTestMachine();
  bool ProcessCommand(const CControlSequencerCommand& command) override;
  static const wchar_t* const statenames[5];
};

class YRVENNE_API CModeMachine : public CStateMachineBase {
public:
  static const wchar_t BeginMode[];
  static const wchar_t EndMode[];

  static CModeMachine& ModeMachine();

  ~CModeMachine() override;
  CString StateText(int state) const override;

private:
  CModeMachine();
  bool ProcessCommand(const CControlSequencerCommand& command) override;
};

// SGW/EGW codes pack two physical modes: bit 0 SGW (1) or EGW (0), bits 1-14
// mode 1 (bit 15: none), bits 16-29 mode 2 (bit 30: none); bits 31 and 0
// together are the Nil code.
class YRVENNE_API CSgwEgwMachine : public CStateMachineBase {
public:
  static const wchar_t SgwText[];
  static const wchar_t EgwText[];
  static const wchar_t NilText[];

  static CSgwEgwMachine& SgwEgwMachine();

  static int CodeForSGW(int mode1, int mode2);
  static int CodeForEGW(int mode1, int mode2);
  static int CodeForNil();
  static bool IsSGW(int code);
  static bool IsEGW(int code);
  static bool IsNil(int code);
  static int PhysMode1FromCode(int code);
  static int PhysMode2FromCode(int code);

  ~CSgwEgwMachine() override;
  CString StateText(int state) const override;
  // The state becomes the Nil code after every publish.
  void OnPostPublish() override;

private:
  CSgwEgwMachine();
  bool ProcessCommand(const CControlSequencerCommand& command) override;
  static const int SgwEgwMask;
};
