/*
 * Hands calls from worker threads to the GUI thread through a single slot, m_pending. Execute
 * fills the slot, signals the pending event and waits; OnTick sees the signal, and RunPendingCall
 * runs the call and signals done. Shutdown sets an event that stays set, which releases the
 * waiting worker and turns later calls away. CSelfSynch packs a code and three numbers into such a
 * call.
 */
#include "wessamir/collector/SelfSynch.h"

#include <fannulo/PrWin.h>
#include <yrvenne/CentralMessageService.h>

#include <mutex>
#include <utility>

namespace {

DWORD g_mainThread = 0;
std::once_flag g_mainThreadOnce;

// A wait of zero only polls, but it resets an automatic event that was set; the manual shutdown
// event stays set.
bool IsSet(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

}  // namespace

bool CMainThreadSynch::IsMainThread() {
  std::call_once(g_mainThreadOnce, [] { g_mainThread = GetCurrentThreadId(); });
  return GetCurrentThreadId() == g_mainThread;
}

CMainThreadSynch::CMainThreadSynch() {
  InitializeCriticalSection(&m_pendingLock);
  InitializeCriticalSection(&m_callerLock);
  m_shutdownEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  m_doneEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_pendingEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  IsMainThread();
  m_callbackId = CCentralMessageService::RegisterRegularCallback([this] { OnTick(); }, 25, true);
}

CMainThreadSynch::~CMainThreadSynch() {
  // Unregistered first, so that ticks stop before the handles and locks they use are gone.
  if (m_callbackId != 0)
    CCentralMessageService::UnRegisterRegularCallback(m_callbackId);
  CloseHandle(m_pendingEvent);
  CloseHandle(m_doneEvent);
  CloseHandle(m_shutdownEvent);
  m_pending = nullptr;
  DeleteCriticalSection(&m_callerLock);
  DeleteCriticalSection(&m_pendingLock);
}

bool CMainThreadSynch::IsShutDown() const { return IsSet(m_shutdownEvent); }

void CMainThreadSynch::Execute(std::function<void()> call) {
  if (IsShutDown())
    return;
  if (IsMainThread()) {
    call();
    return;
  }
  EnterCriticalSection(&m_callerLock);
  // Checked again because Shutdown may have come while this worker queued for the lock.
  if (!IsShutDown()) {
    EnterCriticalSection(&m_pendingLock);
    m_pending = std::move(call);
    LeaveCriticalSection(&m_pendingLock);
    // Has to precede SetEvent: the other way round it could wipe out the signal of a call already
    // finished, and the worker would wait on.
    ResetEvent(m_doneEvent);
    SetEvent(m_pendingEvent);
    const HANDLE events[] = {m_doneEvent, m_shutdownEvent};
    WaitForMultipleObjects(2, events, FALSE, INFINITE);
  }
  LeaveCriticalSection(&m_callerLock);
}

void CMainThreadSynch::OnTick() {
  // The zero wait consumes the automatic event.
  if (IsSet(m_pendingEvent))
    RunPendingCall();
}

void CMainThreadSynch::RunPendingCall() {
  // Cleared before the call, so that a value found afterwards comes from a Shutdown during it.
  // That Shutdown can take the pending lock held here, as critical sections are re-entrant for
  // their owner.
  m_cancelled = false;
  EnterCriticalSection(&m_pendingLock);
  std::function<void()> call = std::move(m_pending);
  m_pending = nullptr;
  if (call)
    call();
  m_pending = nullptr;
  LeaveCriticalSection(&m_pendingLock);
  if (m_cancelled) {
    // The call shut its own synchroniser down: the shutdown event released
    // the waiting worker already.
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s\n",
                  L"Ganz gef\x00E4hrlicher Fehler: hier l\x00E4sst jemand einen Callback ausf\x00FChren, das sich selbst "
                  L"wieder Cancelt! Das ist verboten, weil es nicht wirkungsvoll abgesichert werden kann.");
    return;
  }
  SetEvent(m_doneEvent);
}

void CMainThreadSynch::Shutdown() {
  // Signalled before taking the lock, which a running call may hold for long.
  SetEvent(m_shutdownEvent);
  EnterCriticalSection(&m_pendingLock);
  m_pending = nullptr;
  LeaveCriticalSection(&m_pendingLock);
  m_cancelled = true;
}

CSelfSynch::~CSelfSynch() = default;

bool CSelfSynch::ExecuteSynchronized(std::uint32_t code, std::int64_t a, std::int64_t b, std::int64_t c) {
  SelfSynchData data{code, a, b, c, 1};
  // The lambda owns a copy of the data, because Shutdown can let the worker return while the call
  // still runs.
  m_synch.Execute([this, data]() mutable { CallSynchronized(data); });
  return true;
}

void CSelfSynch::CallSynchronized(SelfSynchData& data) { data.result = OnSynchronized(data.a, data.code, data.b, data.c); }
