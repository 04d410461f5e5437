// Helpers for tests that drive windows: pumps for the calling thread's
// messages, a count of its windows for leak checks, and a watcher that acts
// on a dialog, message box or popup menu from inside the modal loop that
// shows it (so a test can end that loop).
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace uitest {

// Window classes of the system's dialogs (message boxes too) and popup menus.
inline constexpr const wchar_t* kDialogClass = L"#32770";
inline constexpr const wchar_t* kMenuClass = L"#32768";

// Runs every message the calling thread has pending (posted and sent
// messages, due timers) without pre-translation, then returns. A WM_QUIT is
// dropped, so that it cannot end a later test's loop.
void PumpPending();

// Runs the thread's messages until done() holds or the time is up; false
// on time-out.
template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs = 5000) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    PumpPending();
    if (done())
      return true;
    if (GetTickCount64() - start > timeoutMs)
      return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// Runs the thread's messages for the given time.
void PumpFor(DWORD ms);

// Windows of the calling thread: its top-level windows and all their
// descendants.
size_t CountThreadWindows();

// The calling thread's top-level windows of the class (tooltips, dialogs).
std::set<HWND> WindowsOfClass(const wchar_t* className);

// Watches, from the next modal loop the thread runs on (a thread timer
// dispatched by that loop), for a visible top-level window of the class that
// did not exist when the watcher was made, and calls action with it once.
// The watch ends after timeoutMs or with the object.
class WhenShown {
public:
  WhenShown(const wchar_t* className, std::function<void(HWND)> action, DWORD timeoutMs = 5000);
  ~WhenShown();
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

  bool Fired() const { return m_fired; }
  bool TimedOut() const { return m_timedOut; }

private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  void Check();

  const wchar_t* m_className;
  std::function<void(HWND)> m_action;
  DWORD m_timeoutMs;
  ULONGLONG m_start;
  std::set<HWND> m_existing;
  UINT_PTR m_timer = 0;
  bool m_fired = false;
  bool m_timedOut = false;
};

// Runs the posted messages through an application's loop steps (its
// PumpMessage, with pre-translation and accelerators).
template <class App>
void PumpThroughApp(App& app) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
    app.PumpMessage();
}

// Posts a key press (down and up) to the window.
void PressKey(HWND target, UINT key);

// A library loaded for a scope (a resource DLL, an extension DLL).
struct LoadedLibrary {
  explicit LoadedLibrary(const wchar_t* name) : module(LoadLibraryW(name)) {}
  ~LoadedLibrary() { Unload(); }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;
  void Unload() {
    if (module)
      FreeLibrary(module);
    module = nullptr;
  }
  HMODULE module;
};

// Clicks the dialog's button (as the button itself reports a click).
void PressButton(HWND dialog, int id);
// The text of a window (a dialog's caption, a message box's text control).
std::wstring WindowText(HWND hWnd);
// Drops the files on the window as the shell does: the window, or its
// nearest ancestor, that accepts dropped files (WS_EX_ACCEPTFILES) is sent
// WM_DROPFILES with a new drop handle, which its handler gives back. False,
// and nothing sent, when no window on the way accepts them.
bool DropFiles(HWND target, const std::vector<std::wstring>& paths, POINT at = {10, 10});
// Picks the item at the position of an open popup menu with the keyboard, or
// closes the menu without a choice for position -1.
void ChooseMenuItem(HWND menuWindow, int position);

}  // namespace uitest
