/*
 * Pumps messages, counts windows and simulates input for tests that run on the thread owning the
 * windows. A watcher records the windows of its class when built; a 10 ms thread timer, dispatched
 * by whichever loop is running, then leads through a shared map back to the object, which looks
 * for a newcomer. Keys and clicks are posted, so the target reacts only once its loop runs, while
 * dropped files are sent and handled before the call returns. A watcher must be destroyed on the
 * thread that built it, since its timer and map key belong to that thread.
 */
#include "support/UiTestHelpers.h"

#include <shlobj.h>

#include <algorithm>

#include <map>
#include <mutex>
#include <string>

namespace uitest {

void PumpPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT)
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void PumpFor(DWORD ms) {
  const ULONGLONG start = GetTickCount64();
  // The extra second keeps the time-out behind the condition: for 200 ms the wait ends at 200,
  // well before the limit of 1200.
  PumpUntil([&] { return GetTickCount64() - start >= ms; }, ms + 1000);
}

namespace {

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<size_t*>(count);
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM count) {
  ++*reinterpret_cast<size_t*>(count);
  // EnumChildWindows descends into grandchildren by itself, so CountChild needs no recursion.
  EnumChildWindows(hWnd, CountChild, count);
  return TRUE;
}

struct ClassQuery {
  const wchar_t* className;
  std::set<HWND>* found;
};

BOOL CALLBACK CollectOfClass(HWND hWnd, LPARAM context) {
  auto* query = reinterpret_cast<ClassQuery*>(context);
  wchar_t name[64] = {};
  GetClassNameW(hWnd, name, 64);
  if (wcscmp(name, query->className) == 0)
    query->found->insert(hWnd);
  return TRUE;
}

// Thread timers carry no context: the watchers are found by thread and
// timer id (a process-wide map: thread-local objects with destructors are
// not reliable with this toolchain).
using WatcherKey = std::pair<DWORD, UINT_PTR>;

// Held only for the map operation, not while an action runs, so an action may build or destroy
// other watchers.
std::mutex g_watchersLock;
std::map<WatcherKey, WhenShown*> g_watchers;

void Register(UINT_PTR timer, WhenShown* watcher) {
  std::lock_guard guard(g_watchersLock);
  g_watchers[{GetCurrentThreadId(), timer}] = watcher;
}

void Unregister(UINT_PTR timer) {
  std::lock_guard guard(g_watchersLock);
  g_watchers.erase({GetCurrentThreadId(), timer});
}

WhenShown* Lookup(UINT_PTR timer) {
  std::lock_guard guard(g_watchersLock);
  auto it = g_watchers.find({GetCurrentThreadId(), timer});
  return it == g_watchers.end() ? nullptr : it->second;
}

}  // namespace

std::set<HWND> WindowsOfClass(const wchar_t* className) {
  std::set<HWND> found;
  ClassQuery query{className, &found};
  EnumThreadWindows(GetCurrentThreadId(), CollectOfClass, reinterpret_cast<LPARAM>(&query));
  return found;
}

size_t CountThreadWindows() {
  size_t count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&count));
  return count;
}

WhenShown::WhenShown(const wchar_t* className, std::function<void(HWND)> action, DWORD timeoutMs)
    : m_className(className), m_action(std::move(action)), m_timeoutMs(timeoutMs),
      m_start(GetTickCount64()), m_existing(WindowsOfClass(className)) {
  // Without a window the system picks the timer id and returns it; 0 means failure, and then
  // neither Fired nor TimedOut becomes true.
  m_timer = SetTimer(nullptr, 0, 10, &WhenShown::OnTimer);
  if (m_timer)
    Register(m_timer, this);
}

WhenShown::~WhenShown() {
  if (m_timer) {
    KillTimer(nullptr, m_timer);
    Unregister(m_timer);
  }
}

// KillTimer leaves a WM_TIMER already queued in place, so a late tick may find no watcher and is
// ignored.
void CALLBACK WhenShown::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (WhenShown* watcher = Lookup(id))
    watcher->Check();
}

void WhenShown::Check() {
  if (m_fired || m_timedOut)
    return;
  for (HWND hWnd : WindowsOfClass(m_className)) {
    if (m_existing.count(hWnd) || !IsWindowVisible(hWnd))
      continue;
    // Everything is settled before the action runs, because the action may pump messages and
    // another tick must not fire it again.
    m_fired = true;
    KillTimer(nullptr, m_timer);
    Unregister(m_timer);
    m_timer = 0;
    m_action(hWnd);
    return;
  }
  if (GetTickCount64() - m_start > m_timeoutMs) {
    m_timedOut = true;
    KillTimer(nullptr, m_timer);
    Unregister(m_timer);
    m_timer = 0;
  }
}

void PressKey(HWND target, UINT key) {
  PostMessageW(target, WM_KEYDOWN, key, 0x00000001);
  // Bits 30 and 31 mark a key that was down and is now released; the low word is the repeat count
  // of 1.
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

std::wstring WindowText(HWND hWnd) {
  const int length = GetWindowTextLengthW(hWnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // The reported length can exceed the real one, so the text is cut to the characters copied.
  text.resize(static_cast<size_t>(GetWindowTextW(hWnd, text.data(), length + 1)));
  return text;
}

// The handle is a DROPFILES header followed by the wide names, each ended by
// a zero, and one more zero at the end.
bool DropFiles(HWND target, const std::vector<std::wstring>& paths, POINT at) {
  HWND receiver = target;
  // Only child windows lead upwards, because GetParent would return the owner of a popup.
  while (receiver && !(GetWindowLongW(receiver, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
    receiver = (GetWindowLongW(receiver, GWL_STYLE) & WS_CHILD) ? GetParent(receiver) : nullptr;
  if (!receiver)
    return false;
  // Starts at 1 for the closing zero: paths of 6 and 8 characters need 1 + 7 + 9 = 17.
  size_t chars = 1;
  for (const std::wstring& path : paths)
    chars += path.size() + 1;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  if (!memory)
    return false;
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  MapWindowPoints(target, receiver, &at, 1);
  header->pt = at;
  header->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(header + 1);
  for (const std::wstring& path : paths) {
    std::copy(path.begin(), path.end(), names);
    names += path.size() + 1;
  }
  GlobalUnlock(memory);
  SendMessageW(receiver, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  return true;
}

void ChooseMenuItem(HWND menuWindow, int position) {
  if (position < 0) {
    EndMenu();
    return;
  }
  // A fresh menu has nothing highlighted, so position 0 takes one Down and position 2 takes three.
  for (int i = 0; i <= position; ++i)
    PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 1);
}

}  // namespace uitest
