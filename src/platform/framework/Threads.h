// Threads of the framework: CWinThread wraps one system thread, started by
// AfxBeginThread as a worker (a function and its parameter) or as a user
// interface thread (a class with InitInstance, a message loop and ExitInstance).
// Windowless: the thread knows its main window only as a command target; the
// window part reads it back as a window (AfxGetMainWnd in Wnd.h).
#pragma once

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Object.h"

using AFX_THREADPROC = UINT (*)(LPVOID pParam);

class FRAMEWORK_API CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
public:
  CWinThread();  // a user-interface thread (a derived class's InitInstance)
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);  // a worker
  ~CWinThread() override;

  // Starts the thread; it runs at once unless dwCreateFlags holds CREATE_SUSPENDED.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                    LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

  operator HANDLE() const { return m_hThread; }
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  // Both return the previous suspend count, or (DWORD)-1 on failure.
  DWORD SuspendThread();
  DWORD ResumeThread();
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // User-interface threads: InitInstance FALSE ends the thread at once (with
  // ExitInstance); otherwise Run pumps messages until WM_QUIT, with an idle
  // step (OnIdle) whenever the queue runs empty after input.
  virtual BOOL InitInstance();
  virtual int Run();
  // Takes one message (waiting for it) and dispatches it after
  // PreTranslateMessage; FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  // Offers the message to the windows from its target up through parents
  // and owners to the main window, then, for a window outside the main
  // window (a dialog without owner), to the main window itself (its
  // accelerators). TRUE when one consumed it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Idle step lCount (0, 1, ...): 0 updates the main window's command
  // states (WM_IDLEUPDATECMDUI), 1 deletes the thread's temporary window
  // and menu objects. TRUE asks for another step.
  virtual BOOL OnIdle(LONG lCount);
  // Whether the message counts as input that restarts the idle steps
  // (mouse moves without movement, paints and blink timers do not).
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  // Called when the thread ends; deletes the object when m_bAutoDelete.
  virtual void Delete();

  // The thread's main window and its active window (windows, as the window
  // part sets them; AfxGetMainWnd gives the main window back as one).
  CCmdTarget* m_pMainWnd = nullptr;
  CCmdTarget* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;  // the object deletes itself when its thread ends
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;

  LPVOID m_pThreadParams = nullptr;
  AFX_THREADPROC m_pfnThreadProc = nullptr;

protected:
  MSG m_msgCur = {};  // the last message Run took, WM_QUIT at its end
  POINT m_ptCursorLast = {-1, -1};
  UINT m_nMsgLast = 0;

private:
  static unsigned __stdcall ThreadEntry(void* pThread);
};

// Starts a worker thread on pfnThreadProc; null when it cannot be created.
// The object deletes itself when the thread ends (m_bAutoDelete), so a
// caller that keeps the pointer starts the thread suspended and changes
// m_bAutoDelete, or duplicates m_hThread, before resuming it.
FRAMEWORK_API CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                         int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                         DWORD dwCreateFlags = 0,
                                         LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Starts a user-interface thread of a creatable class derived from CWinThread.
FRAMEWORK_API CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass,
                                         int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                         DWORD dwCreateFlags = 0,
                                         LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

// The framework object of the calling thread; null on threads the framework
// did not start.
FRAMEWORK_API CWinThread* AfxGetThread();

// One message of the calling thread's loop, through its thread object when
// it has one (else the same steps without one): FALSE on WM_QUIT.
FRAMEWORK_API BOOL AfxPumpMessage();
// The pre-translation of the calling thread's loop (CWinThread::PreTranslateMessage).
FRAMEWORK_API BOOL AfxPreTranslateMessage(MSG* pMsg);
// Dispatches the messages already waiting in the calling thread's queue
// (all of them, or only those numbered message), without waiting and without
// pre-translation, so that a long step on the GUI thread keeps its windows
// painted. FALSE when it met WM_QUIT (only when taking all messages), which
// it posts again for the thread's own loop.
FRAMEWORK_API BOOL AfxPumpWaitingMessages(UINT message = 0);
