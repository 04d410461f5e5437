// Base class of every worker thread: it starts the thread suspended under a
// name, keeps its own handle to it, and asks it to end through a please-exit
// event that the thread body sees while it waits for input. The registry
// lists the running controlled threads by id and name.
#pragma once

#include <framework/FrameworkCore.h>

#include <exception>
#include <map>
#include <utility>

class YRVENNE_API CThreadController {
public:
  class YRVENNE_API CThreadControllerException : public std::exception {
  public:
    const char* what() const noexcept override;
  };

  // Thrown by WaitForInputData when the owner asked the thread to end; the
  // thread entry catches it.
  class YRVENNE_API CThreadControllerShutdown : public CThreadControllerException {
  public:
    const char* what() const noexcept override;
  };

  CThreadController();
  virtual ~CThreadController();
  CThreadController(const CThreadController&) = delete;
  CThreadController& operator=(const CThreadController&) = delete;

  bool WaitForThreadToExit(DWORD waitMs);
  bool ThreadHasTerminated();
  CEvent& PleaseExitEvent() { return m_pleaseExitEvent; }

  static bool CheckEvent(CEvent& event);
  static bool CheckEventNoObserverEffect(CEvent& event);

protected:
  // The thread body; its result is the thread's exit code.
  virtual unsigned int Thread() = 0;

  bool Launch(const CString& name);
  bool Terminate();
  bool Suspend();
  bool Resume();
  bool WaitForInputData(DWORD waitMs);
  HANDLE ThreadHandle() const { return m_hThread; }

  DWORD m_timeOut;         // how long Terminate waits for the thread to end
  CEvent m_inputDataEvent;  // set by derived classes when input is queued

private:
  static unsigned int _Thread(void* controller);
  unsigned int SafeThread();

  CEvent m_pleaseExitEvent;
  CWinThread* m_pThread;
  DWORD m_threadId;
  HANDLE m_hThread;
};

class YRVENNE_API CThreadControllerRegistry {
public:
  using ThreadMap = std::map<int, std::pair<const CWinThread*, CString>>;

  static CThreadControllerRegistry& Object();

  CThreadControllerRegistry(const CThreadControllerRegistry& other);
  CThreadControllerRegistry& operator=(const CThreadControllerRegistry& other);
  ~CThreadControllerRegistry();

  void Register(const CWinThread* thread, const CString& name);
  void Release(const CWinThread* thread);
  void Release(DWORD threadId);
  CString Name(DWORD threadId);
  CString Name(const CWinThread* thread);
  const ThreadMap& Threads() const { return m_threads; }

private:
  CThreadControllerRegistry();

  ThreadMap m_threads;
  CRITICAL_SECTION m_lock;
};
