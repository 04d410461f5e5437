// Runs a worker thread's call on the GUI thread and lets the worker wait for
// it: the worker hands the call over, the GUI thread finds it on the central
// message service's 25 ms callback and runs it. The GUI thread is the thread
// that constructed the first synchroniser of the process.
#pragma once

#include <framework/FrameworkCore.h>

#include <windows.h>

#include <cstdint>
#include <functional>

class WESSAMIR_API CMainThreadSynch {
public:
  CMainThreadSynch();
  ~CMainThreadSynch();
  CMainThreadSynch(const CMainThreadSynch&) = delete;
  CMainThreadSynch& operator=(const CMainThreadSynch&) = delete;

  // Runs the call at once on the GUI thread; from any other thread hands it
  // over and waits until it has run or the synchroniser was shut down.
  // Nothing runs after Shutdown.
  void Execute(std::function<void()> call);
  // For good: a waiting caller returns, later calls return at once.
  void Shutdown();
  bool IsShutDown() const;

  // Whether the calling thread is the GUI thread (the first caller's).
  static bool IsMainThread();

  // The regular callback, on the GUI thread.
  void OnTick();
  void RunPendingCall();

private:
  std::function<void()> m_pending;
  CRITICAL_SECTION m_pendingLock;  // A
  CRITICAL_SECTION m_callerLock;   // B, taken before A
  HANDLE m_shutdownEvent;
  HANDLE m_doneEvent;
  HANDLE m_pendingEvent;
  std::uint32_t m_callbackId = 0;
  volatile bool m_cancelled = false;
};

class WESSAMIR_API CSelfSynch {
public:
  struct SelfSynchData {
    std::uint32_t code;
    std::int64_t a;
    std::int64_t b;
    std::int64_t c;
    std::int32_t result;
  };

  CSelfSynch() = default;
  virtual ~CSelfSynch();
  CSelfSynch(const CSelfSynch&) = delete;
  CSelfSynch& operator=(const CSelfSynch&) = delete;

  // Always true: the operation's own result stays on the GUI thread.
  bool ExecuteSynchronized(std::uint32_t code, std::int64_t a, std::int64_t b, std::int64_t c);
  CMainThreadSynch& MainThreadSynch() { return m_synch; }

protected:
  virtual std::int32_t OnSynchronized(std::int64_t a, std::uint32_t code, std::int64_t b, std::int64_t c) = 0;
  void CallSynchronized(SelfSynchData& data);

private:
  CMainThreadSynch m_synch;
};
