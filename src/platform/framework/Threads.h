// Threads of the framework: CWinThread wraps one system thread, started by
// AfxBeginThread as a worker (a function and its parameter) or as a user
// interface thread (a class with InitInstance, a message loop and ExitInstance).
#pragma once

#include <windows.h>

#include "framework/Object.h"

class CWnd;

using AFX_THREADPROC = UINT (*)(LPVOID pParam);

class FRAMEWORK_API CWinThread : public CObject {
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
  // ExitInstance); otherwise Run pumps messages until WM_QUIT.
  virtual BOOL InitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual int ExitInstance();
  // Called when the thread ends; deletes the object when m_bAutoDelete.
  virtual void Delete();

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;  // the object deletes itself when its thread ends
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;

  LPVOID m_pThreadParams = nullptr;
  AFX_THREADPROC m_pfnThreadProc = nullptr;

protected:
  MSG m_msgCur = {};  // the last message Run took, WM_QUIT at its end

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
