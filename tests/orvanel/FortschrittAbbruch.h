// Pressing the Cancel button of the interruptible progress bar that is up
// in this process, as a user would. The bar's dialog lives on a thread of
// its own: the click is sent there and handled before the call returns, so
// the next progress step of the load sees it.
#pragma once

#include <framework/framework.h>

namespace orvaneltest {

constexpr int kFortschrittAbbrechen = 1059;

// The shown progress dialog of this process whose Cancel can be pressed.
inline HWND FortschrittDialog() {
  struct Search {
    HWND found = nullptr;
  } search;
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        HWND cancel = ::GetDlgItem(window, kFortschrittAbbrechen);
        if (process != ::GetCurrentProcessId() || !cancel || !::IsWindowVisible(window) ||
            !::IsWindowVisible(cancel) || !::IsWindowEnabled(cancel))
          return TRUE;
        reinterpret_cast<Search*>(param)->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits (bounded) for the bar to show, then presses its Cancel; false when
// no bar came up.
inline bool FortschrittAbbrechen(DWORD timeoutMs = 3000) {
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    if (HWND dialog = FortschrittDialog()) {
      ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFortschrittAbbrechen, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(dialog, kFortschrittAbbrechen)));
      return true;
    }
    if (::GetTickCount64() - start > timeoutMs)
      return false;
    ::Sleep(20);
  }
}

}  // namespace orvaneltest
