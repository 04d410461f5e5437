#include "yrvenne/ThreadPipes.h"

#include <framework/FrameworkCore.h>

// A queue without entries would have no slot to put a push into; the
// smallest queue holds one entry.
CThreadPipe_StatBase::CThreadPipe_StatBase(unsigned __int64 poolSize)
    : m_poolSize(poolSize ? poolSize : 1),
      m_pending(false),
      m_roomEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_inCount(0),
      m_outCount(0),
      m_freeSlotAverage(0),
      m_averageWeight(0.9),
      m_overflow(false),
      m_roomSignalled(false) {
  InitializeCriticalSection(&m_queueLock);
  InitializeCriticalSection(&m_pushLock);
}

CThreadPipe_StatBase::~CThreadPipe_StatBase() {
  SetEvent(m_stopEvent);
  m_pending.store(false);
  CloseHandle(m_roomEvent);
  CloseHandle(m_stopEvent);
  DeleteCriticalSection(&m_pushLock);
  DeleteCriticalSection(&m_queueLock);
}

// Sets the room event. Every change of it happens under the queue lock, so
// the remembered state is exact and a take from a queue with room to spare
// costs no system call.
void CThreadPipe_StatBase::SignalRoom() {
  if (!m_roomSignalled) {
    SetEvent(m_roomEvent);
    m_roomSignalled = true;
  }
}

void CThreadPipe_StatBase::SignalStop() { SetEvent(m_stopEvent); }

// A stopped queue fails producers that wait for room; pushes that find room
// still succeed.
void CThreadPipe_StatBase::SetShutdown() {
  SetEvent(m_stopEvent);
  m_pending.store(false);
}

// Takes the push lock, then the queue lock, and makes room. A producer that
// waits for room keeps the push lock, so later producers queue up behind it.
// Returns with both locks held, or false with none when the queue was stopped
// during the wait.
bool CThreadPipe_StatBase::PreparePush(bool wait) {
  EnterCriticalSection(&m_pushLock);
  EnterCriticalSection(&m_queueLock);
  while (QueueFull()) {
    m_overflow = true;
    if (!wait) {
      DropFromQueue();
      break;
    }
    LeaveCriticalSection(&m_queueLock);
    HANDLE events[2] = {m_stopEvent, m_roomEvent};
    DWORD result = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    if (result != WAIT_OBJECT_0 + 1) {
      LeaveCriticalSection(&m_pushLock);
      return false;
    }
    EnterCriticalSection(&m_queueLock);
  }
  return true;
}

// Finishes a push with both locks held and releases them.
__int64 CThreadPipe_StatBase::CompletePush(unsigned __int64 freeEntries) {
  AddToInStatistics(freeEntries);
  const unsigned __int64 length = QueueLength();
  if (QueueFull() && m_roomSignalled) {
    ResetEvent(m_roomEvent);
    m_roomSignalled = false;
  }
  m_pending.store(true);
  LeaveCriticalSection(&m_queueLock);
  LeaveCriticalSection(&m_pushLock);
  return static_cast<__int64>(length);
}

void CThreadPipe_StatBase::AddToInStatistics(unsigned __int64 freeEntries) {
  ++m_inCount;
  m_freeSlotAverage =
      (1.0 - m_averageWeight) * static_cast<double>(freeEntries) + m_averageWeight * m_freeSlotAverage;
}

void CThreadPipe_StatBase::AddToOutStatistics() { ++m_outCount; }

void CThreadPipe_StatBase::GetStatistics(unsigned long& inCount, unsigned long& outCount,
                                         double& fillRatio, double& averageQueued, bool& overflow) {
  EnterCriticalSection(&m_queueLock);
  inCount = m_inCount;
  outCount = m_outCount;
  averageQueued = static_cast<double>(m_poolSize) - m_freeSlotAverage;
  fillRatio = averageQueued / static_cast<double>(m_poolSize);
  overflow = m_overflow;
  LeaveCriticalSection(&m_queueLock);
}

void CThreadPipe_StatBase::ResetStatistics() {
  m_inCount = 0;
  m_outCount = 0;
  m_freeSlotAverage = static_cast<double>(m_poolSize);
  m_overflow = false;
}

CThreadPipeScdp::CThreadPipeScdp(unsigned __int64 poolSize)
    : CThreadPipePool<CSimpleCallbackDataPacket>(poolSize) {}

CThreadPipeScdp::~CThreadPipeScdp() = default;

CThreadPipeVDel::CThreadPipeVDel(unsigned __int64 poolSize)
    : CThreadPipePool<std::function<void()>>(poolSize) {}

CThreadPipeVDel::~CThreadPipeVDel() = default;
