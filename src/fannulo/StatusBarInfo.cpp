#include "fannulo/StatusBarInfo.h"

#include <framework/framework.h>

#include "fannulo/fannulo.h"

#include <algorithm>
#include <cwchar>

namespace StatusBarInfo {

namespace {

constexpr UINT FirstMessage = 0x8002;
constexpr int SlotCount = 20;
constexpr size_t SlotLength = 256;

// Not guarded: the next post for a message overwrites its slot.
wchar_t g_slots[SlotCount][SlotLength];

// The main window of the calling thread's framework thread object, when it
// is still a window.
HWND MainWindow() {
  CWnd* main = AfxGetMainWnd();
  if (!main)
    return nullptr;
  HWND window = main->GetSafeHwnd();
  return window && IsWindow(window) ? window : nullptr;
}

}  // namespace

void PostStatusBarInfo(UINT message, const wchar_t* text, UINT wparam) {
  const long long index = std::clamp<long long>(static_cast<long long>(message) - FirstMessage, 0,
                                                SlotCount - 1);
  wchar_t* slot = g_slots[index];
  const size_t length = text ? std::min(wcslen(text), SlotLength - 1) : 0;
  if (length)
    wmemcpy(slot, text, length);
  slot[length] = 0;
  if (HWND window = MainWindow())
    PostMessageW(window, message, wparam, reinterpret_cast<LPARAM>(slot));
}

void PostStatusBarProgress(UINT wparam, UINT lparam) {
  if (HWND window = MainWindow())
    PostMessageW(window, 0x8003, wparam, lparam);
}

}  // namespace StatusBarInfo
