#include "framework/Threads.h"

#include <process.h>

#include "framework/framework.h"
#include "framework/FrameworkInternal.h"

namespace {

thread_local CWinThread* t_currentThread = nullptr;

// The thread's main window, as the window part set it.
CWnd* MainWindowOf(CWinThread* thread) { return thread ? dynamic_cast<CWnd*>(thread->m_pMainWnd) : nullptr; }

void DeleteThreadTemporaries() {
  CWnd::DeleteTempMap();
  CMenu::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  CImageList::DeleteTempMap();
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pThreadParams(pParam), m_pfnThreadProc(pfnThreadProc) {}

CWinThread::~CWinThread() {
  if (m_hThread)
    CloseHandle(m_hThread);
}

// The thread always starts suspended, so that m_hThread and m_nThreadID are
// set before it can run (and, with m_bAutoDelete, end and free the object).
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize,
                              LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (m_hThread)
    return FALSE;
  unsigned id = 0;
  uintptr_t handle = _beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this,
                                    (dwCreateFlags & STACK_SIZE_PARAM_IS_A_RESERVATION) | CREATE_SUSPENDED,
                                    &id);
  if (!handle)
    return FALSE;
  m_hThread = reinterpret_cast<HANDLE>(handle);
  m_nThreadID = id;
  if (!(dwCreateFlags & CREATE_SUSPENDED))
    ::ResumeThread(m_hThread);
  return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* pThread) {
  auto* thread = static_cast<CWinThread*>(pThread);
  t_currentThread = thread;
  unsigned result;
  if (thread->m_pfnThreadProc)
    result = thread->m_pfnThreadProc(thread->m_pThreadParams);
  else if (thread->InitInstance())
    result = static_cast<unsigned>(thread->Run());
  else
    result = static_cast<unsigned>(thread->ExitInstance());
  t_currentThread = nullptr;
  thread->Delete();
  // Temporary objects belong to their thread: none may outlive it.
  DeleteThreadTemporaries();
  return result;
}

int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }

BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostThreadMessageW(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::InitInstance() { return FALSE; }

// Idle steps run while the queue is empty after input; once OnIdle has no
// more to do, the loop waits in GetMessage until the next message arrives.
int CWinThread::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++))
        idle = false;
    }
    do {
      if (!PumpMessage())
        return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  const BOOL got = ::GetMessageW(&m_msgCur, nullptr, 0, 0);
  if (got == 0 || got == -1)
    return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageW(&m_msgCur);
  }
  return TRUE;
}

namespace {

// The walk of the pre-translation: the target window and its parents and
// owners up to the main window, then the main window for a target outside
// it. Messages without a window (thread messages) are not pre-translated.
BOOL PreTranslateForThread(CWnd* mainWnd, MSG* pMsg) {
  if (!pMsg->hwnd)
    return FALSE;
  HWND main = mainWnd ? mainWnd->GetSafeHwnd() : nullptr;
  if (main && !::IsWindow(main))
    main = nullptr;
  if (CWnd::WalkPreTranslateTree(main, pMsg))
    return TRUE;
  if (main) {
    // Was the main window on the walk? Then it has had its turn.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = AfxGetParentOwner(hWnd)) {
      if (hWnd == main)
        return FALSE;
    }
    return mainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

}  // namespace

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) { return PreTranslateForThread(MainWindowOf(this), pMsg); }

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* main = MainWindowOf(this);
    if (main && main->GetSafeHwnd() && ::IsWindowVisible(main->m_hWnd)) {
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
      main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    return TRUE;
  }
  // Only here, at the top of the thread's own loop, is no handler holding a
  // temporary object any more.
  DeleteThreadTemporaries();
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // A mouse that did not move is no input.
    if (m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x &&
        m_ptCursorLast.y == pMsg->pt.y)
      return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  m_nMsgLast = pMsg->message;
  // Paints and the caret's blink timer come by themselves.
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

int CWinThread::ExitInstance() {
  return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

void CWinThread::Delete() {
  if (m_bAutoDelete)
    delete this;
}

static CWinThread* Start(CWinThread* thread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                         LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!thread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    delete thread;
    return nullptr;
  }
  thread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED))
    thread->ResumeThread();
  return thread;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!pfnThreadProc)
    return nullptr;
  return Start(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags,
               lpSecurityAttrs);
}

CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (!pThreadClass || !pThreadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
    return nullptr;
  auto* thread = static_cast<CWinThread*>(pThreadClass->CreateObject());
  if (!thread)
    return nullptr;
  return Start(thread, nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AfxGetThread() {
  if (t_currentThread)
    return t_currentThread;
  // The thread that made the application object was not started by the
  // framework, yet the application object is its thread object.
  CWinApp* app = AfxGetApp();
  if (app && app->m_nThreadID == GetCurrentThreadId())
    return app;
  return nullptr;
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinThread* thread = AfxGetThread())
    return thread->PreTranslateMessage(pMsg);
  return PreTranslateForThread(nullptr, pMsg);
}

BOOL AfxPumpMessage() {
  if (CWinThread* thread = AfxGetThread())
    return thread->PumpMessage();
  MSG msg;
  const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1)
    return FALSE;
  if (!AfxPreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

BOOL AfxPumpWaitingMessages(UINT message) {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, message, message, PM_REMOVE)) {
    if (message == 0 && msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}
