#include "yrvenne/SCSManager.h"

#include <framework/FrameworkCore.h>

#include "yrvenne/StateMachines.h"

CSCSManager::CSCSManager() : m_current{} { m_machines.reserve(CSCSVector::Size); }

// Created at first use, at the latest when the first machine registers; it
// outlives the machines, which are function-local statics made after it.
CSCSManager& CSCSManager::SCSManager() {
  static CSCSManager manager;
  return manager;
}

CSCSManager& CSCSManager::SystemControlStateManager() { return SCSManager(); }

// The manager keeps 20 states; a machine beyond them gets no id and can set
// no state, but still takes part in ProcessCommand.
__int64 CSCSManager::RegisterStateMachine(CStateMachineBase& machine) {
  const __int64 id = static_cast<__int64>(m_machines.size());
  m_machines.push_back(&machine);
  return id < CSCSVector::Size ? id : CStateMachineBase::InvalidId;
}

__int64 CSCSManager::ProcessCommand(const CControlSequencerCommand& command) {
  for (size_t i = 0; i < m_machines.size(); ++i)
    if (m_machines[i]->ProcessCommand(command))
      return static_cast<__int64>(i);
  return -1;
}

// Only bit 0 of the flag words is ours: it follows the machine set last.
void CSCSManager::SetState(__int64 id, int state) {
  if (id < 0 || id >= CSCSVector::Size)
    return;
  m_current.states[id] = state;
  for (int i = 0; i < CSCSVector::Size; ++i) {
    if (i == id)
      m_current.flags[i] |= 1;
    else
      m_current.flags[i] &= ~1;
  }
}

void CSCSManager::OnPostPublish() {
  for (CStateMachineBase* machine : m_machines)
    machine->OnPostPublish();
}

void CSCSManager::Clear() {
  for (int i = 0; i < CSCSVector::Size; ++i)
    m_current.states[i] = 0;
}
