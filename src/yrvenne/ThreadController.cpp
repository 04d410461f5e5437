#include "yrvenne/ThreadController.h"

#include <framework/FrameworkCore.h>

// ---------------------------------------------------------------------------
// Exceptions

const char* CThreadController::CThreadControllerException::what() const noexcept {
  return "Unspecific CThreadController::CThreadControllerException";
}

const char* CThreadController::CThreadControllerShutdown::what() const noexcept {
  return "CThreadController::CThreadControllerShutdown: Someone should shut down my Thread...";
}

// ---------------------------------------------------------------------------
// CThreadController

// Any wait result but a time-out counts as set: a failed wait must not keep
// a thread from noticing an exit request.
static bool Signalled(HANDLE handle, DWORD waitMs) { return WaitForSingleObject(handle, waitMs) != WAIT_TIMEOUT; }

CThreadController::CThreadController()
    : m_timeOut(3000),
      m_inputDataEvent(FALSE, FALSE),
      m_pleaseExitEvent(FALSE, FALSE),
      m_pThread(nullptr),
      m_threadId(0),
      m_hThread(nullptr) {}

// Does not stop the thread: owners call Terminate first.
CThreadController::~CThreadController() {
  if (m_hThread) {
    CThreadControllerRegistry::Object().Release(m_threadId);
    CloseHandle(m_hThread);
  }
}

// A thread that still runs is left alone. The framework's thread object
// deletes itself when its thread ends, so the controller keeps a handle of
// its own and the id, and never reads the object after resuming it.
bool CThreadController::Launch(const CString& name) {
  if (m_hThread) {
    if (!Signalled(m_hThread, 0))
      return true;
    CloseHandle(m_hThread);  // the previous thread has ended
    m_hThread = nullptr;
    m_pThread = nullptr;
  }
  m_pleaseExitEvent.ResetEvent();

  CWinThread* thread =
      AfxBeginThread(&CThreadController::_Thread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr);
  if (!thread)
    return false;
  HANDLE kept = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &kept, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    // Without a handle of our own the thread can't be watched: let it end
    // at once without running the body.
    thread->m_pThreadParams = nullptr;
    thread->ResumeThread();
    return false;
  }
  m_pThread = thread;
  m_hThread = kept;
  m_threadId = thread->m_nThreadID;
  CThreadControllerRegistry::Object().Register(thread, name);
  thread->ResumeThread();
  return true;
}

// Sets the please-exit event and then the input-data event, so that a body
// blocked in WaitForInputData wakes and sees the request. A thread that does
// not end in time keeps running; nothing is forced.
bool CThreadController::Terminate() {
  if (!m_hThread)
    return true;
  if (!Signalled(m_hThread, 0)) {
    m_pleaseExitEvent.SetEvent();
    m_inputDataEvent.SetEvent();
    if (!Signalled(m_hThread, m_timeOut))
      return false;
  }
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_pThread = nullptr;
  return true;
}

bool CThreadController::Suspend() {
  if (!m_hThread)
    return true;
  return SuspendThread(m_hThread) != static_cast<DWORD>(-1);
}

// True when the thread runs now: its suspend count was 0 or 1 before.
bool CThreadController::Resume() {
  if (!m_hThread)
    return false;
  const DWORD previous = ResumeThread(m_hThread);
  return previous == 0 || previous == 1;
}

// An exit request is noticed only together with the input-data event, which
// Terminate sets as well. Testing the please-exit event resets it.
bool CThreadController::WaitForInputData(DWORD waitMs) {
  if (!Signalled(m_inputDataEvent.m_hObject, waitMs))
    return false;
  if (CheckEvent(m_pleaseExitEvent))
    throw CThreadControllerShutdown();
  return true;
}

bool CThreadController::WaitForThreadToExit(DWORD waitMs) {
  if (!m_hThread)
    return true;
  return Signalled(m_hThread, waitMs);
}

bool CThreadController::ThreadHasTerminated() { return WaitForThreadToExit(0); }

bool CThreadController::CheckEvent(CEvent& event) { return Signalled(event.m_hObject, 0); }

bool CThreadController::CheckEventNoObserverEffect(CEvent& event) {
  if (!CheckEvent(event))
    return false;
  event.SetEvent();
  return true;
}

unsigned int CThreadController::_Thread(void* controller) {
  if (!controller)
    return 0;
  return static_cast<CThreadController*>(controller)->SafeThread();
}

// The shutdown exception ends the body with exit code 0; any other
// exception is not ours to swallow.
unsigned int CThreadController::SafeThread() {
  unsigned int exitCode = 0;
  try {
    exitCode = Thread();
  } catch (const CThreadControllerShutdown&) {
    exitCode = 0;
  }
  CThreadControllerRegistry::Object().Release(GetCurrentThreadId());
  return exitCode;
}

// ---------------------------------------------------------------------------
// CThreadControllerRegistry

CThreadControllerRegistry& CThreadControllerRegistry::Object() {
  static CThreadControllerRegistry registry;
  return registry;
}

CThreadControllerRegistry::CThreadControllerRegistry() { InitializeCriticalSection(&m_lock); }

CThreadControllerRegistry::CThreadControllerRegistry(const CThreadControllerRegistry& other) {
  InitializeCriticalSection(&m_lock);
  EnterCriticalSection(const_cast<CRITICAL_SECTION*>(&other.m_lock));
  m_threads = other.m_threads;
  LeaveCriticalSection(const_cast<CRITICAL_SECTION*>(&other.m_lock));
}

CThreadControllerRegistry& CThreadControllerRegistry::operator=(const CThreadControllerRegistry& other) {
  if (this == &other)
    return *this;
  EnterCriticalSection(const_cast<CRITICAL_SECTION*>(&other.m_lock));
  ThreadMap copy = other.m_threads;
  LeaveCriticalSection(const_cast<CRITICAL_SECTION*>(&other.m_lock));
  EnterCriticalSection(&m_lock);
  m_threads.swap(copy);
  LeaveCriticalSection(&m_lock);
  return *this;
}

CThreadControllerRegistry::~CThreadControllerRegistry() { DeleteCriticalSection(&m_lock); }

void CThreadControllerRegistry::Register(const CWinThread* thread, const CString& name) {
  if (!thread)
    return;
  EnterCriticalSection(&m_lock);
  m_threads[static_cast<int>(thread->m_nThreadID)] = std::make_pair(thread, name);
  LeaveCriticalSection(&m_lock);
}

void CThreadControllerRegistry::Release(const CWinThread* thread) {
  if (thread)
    Release(thread->m_nThreadID);
}

void CThreadControllerRegistry::Release(DWORD threadId) {
  EnterCriticalSection(&m_lock);
  m_threads.erase(static_cast<int>(threadId));
  LeaveCriticalSection(&m_lock);
}

CString CThreadControllerRegistry::Name(DWORD threadId) {
  CString name;
  EnterCriticalSection(&m_lock);
  auto found = m_threads.find(static_cast<int>(threadId));
  if (found != m_threads.end())
    name = found->second.second;
  LeaveCriticalSection(&m_lock);
  return name;
}

CString CThreadControllerRegistry::Name(const CWinThread* thread) {
  return thread ? Name(thread->m_nThreadID) : CString();
}
