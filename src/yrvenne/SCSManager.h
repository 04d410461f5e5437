// The system-control state manager: one integer state per registered state
// machine and a marker of the machine set last, offering sequencer commands
// to the machines in registration order. Takes no lock: callers serialise
// registrations, state changes and snapshots.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CStateMachineBase;
class CControlSequencerCommand;

// The state vector, a plain value: states and flag words by machine id. Bit 0
// of a flag word marks the machine whose state was set last.
struct CSCSVector {
  static constexpr int Size = 20;
  int states[Size];
  int flags[Size];
};

class YRVENNE_API CSCSManager {
public:
  static CSCSManager& SCSManager();
  static CSCSManager& SystemControlStateManager();

  // The machine's id: the number of machines registered before it, or
  // CStateMachineBase::InvalidId when all 20 places are taken.
  __int64 RegisterStateMachine(CStateMachineBase& machine);
  // Index of the machine that took the command, -1 when none did.
  __int64 ProcessCommand(const CControlSequencerCommand& command);
  void SetState(__int64 id, int state);
  void OnPostPublish();
  void Clear();
  CSCSVector& CurrentState() { return m_current; }

private:
  friend class CSCSClient;

  CSCSManager();
  CSCSManager(const CSCSManager&) = delete;
  CSCSManager& operator=(const CSCSManager&) = delete;

  const std::vector<CStateMachineBase*>& Machines() const { return m_machines; }

  std::vector<CStateMachineBase*> m_machines;
  CSCSVector m_current;
};
