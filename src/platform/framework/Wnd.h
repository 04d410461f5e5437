// CWnd: a C++ object bound to a window handle. Messages of a window created
// or subclassed through CWnd reach the object's virtual WindowProc, which
// looks them up in the object's message table.
#pragma once

#include <windows.h>

#include "framework/MessageMap.h"

class FRAMEWORK_API CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
public:
  CWnd() = default;
  // Destroys a window the object still owns.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  operator HWND() const { return m_hWnd; }
  // The handle, or null when called through a null pointer.
  HWND GetSafeHwnd() const;

  // The object bound to the handle; for a window without one, a temporary
  // object that lives until DeleteTempMap runs on this thread.
  static CWnd* FromHandle(HWND hWnd);
  // The object bound to the handle through Attach or creation, or null.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Deletes the calling thread's temporary objects.
  static void DeleteTempMap();

  BOOL Attach(HWND hWndNew);
  HWND Detach();

  // Creates the window and binds it to this object before its first message.
  // hWndParent may be HWND_MESSAGE for a message-only window. A null class
  // name means the framework's plain class.
  virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                        HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();

  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // Handler of ON_WM_TIMER; the base passes the message on to the default.
  void OnTimer(UINT_PTR nIDEvent);

protected:
  virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
  // Called after the window's last message; the object is unbound by then.
  virtual void PostNcDestroy();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Dispatches through the message table; FALSE when no entry handles it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being dispatched now.
  LRESULT Default();

  // Window procedure the window had before it was bound (its class's).
  WNDPROC m_pfnSuper = nullptr;

  DECLARE_MESSAGE_MAP()

private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
  void FinishNcDestroy();
};

// The framework's window procedure, installed on every window bound by
// creation.
FRAMEWORK_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class with the given style, cursor, background
// and icon whose procedure is the default one, and returns its generated
// name. The name stays valid for the life of the process.
FRAMEWORK_API LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                          HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// Number of windows bound to objects (permanent) or with a temporary object
// of the calling thread; for leak checks.
FRAMEWORK_API size_t AfxGetHandleMapCount(bool temporary);
