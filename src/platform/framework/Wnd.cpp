#include "framework/framework.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// Handle maps. The permanent map is process-wide, so that any thread finds
// the object of a window; temporary objects belong to the thread that made
// them and are deleted by that thread.
std::mutex& MapLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<HWND, CWnd*>& PermanentMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

std::map<std::pair<DWORD, HWND>, CWnd*>& TemporaryMap() {
  static std::map<std::pair<DWORD, HWND>, CWnd*> map;
  return map;
}

// The message being dispatched on this thread, for CWnd::Default.
thread_local MSG t_currentMessage{};

// The object whose window CreateEx is creating on this thread, and the hook
// that binds it.
thread_local CWnd* t_wndInit = nullptr;
thread_local HHOOK t_cbtHook = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
  if (!m_hWnd)
    return;
  if (FromHandlePermanent(m_hWnd) == this) {
    // The window goes with its object; a window of another thread cannot be
    // destroyed from here, so the binding alone is dropped.
    ::DestroyWindow(m_hWnd);
    if (m_hWnd)
      Detach();
  }
}

// Callers use pWnd->GetSafeHwnd() on pointers that may be null. The compiler
// may assume this is never null, so the check goes through an opaque copy.
HWND CWnd::GetSafeHwnd() const {
  const CWnd* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd)
    return nullptr;
  std::lock_guard guard(MapLock());
  auto it = PermanentMap().find(hWnd);
  return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd)
    return nullptr;
  std::lock_guard guard(MapLock());
  auto it = PermanentMap().find(hWnd);
  if (it != PermanentMap().end())
    return it->second;
  CWnd*& temporary = TemporaryMap()[{GetCurrentThreadId(), hWnd}];
  if (!temporary) {
    temporary = new CWnd;
    temporary->m_hWnd = hWnd;
  }
  return temporary;
}

void CWnd::DeleteTempMap() {
  const DWORD thread = GetCurrentThreadId();
  std::map<std::pair<DWORD, HWND>, CWnd*> mine;
  {
    std::lock_guard guard(MapLock());
    auto& map = TemporaryMap();
    auto first = map.lower_bound({thread, nullptr});
    auto last = first;
    while (last != map.end() && last->first.first == thread)
      ++last;
    mine.insert(first, last);
    map.erase(first, last);
  }
  for (auto& [key, wnd] : mine) {
    wnd->m_hWnd = nullptr;  // a temporary object never owns its window
    delete wnd;
  }
}

size_t AfxGetHandleMapCount(bool temporary) {
  std::lock_guard guard(MapLock());
  if (!temporary)
    return PermanentMap().size();
  const DWORD thread = GetCurrentThreadId();
  size_t count = 0;
  for (const auto& entry : TemporaryMap())
    count += entry.first.first == thread;
  return count;
}

// Binds the object to an existing window without changing its procedure.
BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd)
    return FALSE;
  std::lock_guard guard(MapLock());
  if (!PermanentMap().emplace(hWndNew, this).second)
    return FALSE;  // another object owns that window
  m_hWnd = hWndNew;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd) {
    std::lock_guard guard(MapLock());
    auto it = PermanentMap().find(hWnd);
    if (it != PermanentMap().end() && it->second == this)
      PermanentMap().erase(it);
  }
  m_hWnd = nullptr;
  return hWnd;
}

// Binds the window that is being created to t_wndInit as soon as it exists,
// before WM_NCCREATE, and routes its messages through AfxWndProc.
LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && t_wndInit) {
    CWnd* wnd = t_wndInit;
    t_wndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    {
      // The handle is brand new: an entry already under it is stale (left by
      // an object whose window was destroyed behind its back).
      std::lock_guard guard(MapLock());
      PermanentMap()[hWnd] = wnd;
      wnd->m_hWnd = hWnd;
    }
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (previous != &AfxWndProc) {
      SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
      wnd->m_pfnSuper = previous;
    }
  }
  return CallNextHookEx(t_cbtHook, code, wParam, lParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass)
    cs.lpszClass = AfxRegisterWndClass(0);
  return cs.lpszClass != nullptr;
}

// Every failure ends in PostNcDestroy exactly once: through WM_NCDESTROY when
// the window existed for a moment, directly otherwise.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                    HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd)
    return FALSE;  // already bound to a window

  CREATESTRUCTW cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }

  // A CreateEx inside the creation of another window reuses the hook.
  const bool ownHook = t_cbtHook == nullptr;
  if (ownHook) {
    t_cbtHook = SetWindowsHookExW(WH_CBT, AfxCbtFilterHook, nullptr, GetCurrentThreadId());
    if (!t_cbtHook) {
      PostNcDestroy();
      return FALSE;
    }
  }
  t_wndInit = this;
  HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                              static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  const bool bound = t_wndInit == nullptr;
  t_wndInit = nullptr;
  if (ownHook) {
    UnhookWindowsHookEx(t_cbtHook);
    t_cbtHook = nullptr;
  }
  if (!bound) {
    PostNcDestroy();
    return FALSE;
  }
  // A window that refused its creation is gone and unbound by now.
  return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                    DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                    LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  HWND hWnd = m_hWnd;
  const BOOL destroyed = ::DestroyWindow(hWnd);
  // A window bound by Attach alone never sends WM_NCDESTROY to us.
  if (destroyed && m_hWnd == hWnd)
    Detach();
  return destroyed;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) { Default(); }

void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
  if (!entry)
    return FALSE;
  LRESULT result = 0;
  switch (entry->nSig) {
    case AfxSig_l_w_l:
      result = (this->*AfxFromPmsg<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry->pfn))(wParam,
                                                                                  lParam);
      break;
    case AfxSig_v_up:
      (this->*AfxFromPmsg<void (CWnd::*)(UINT_PTR)>(entry->pfn))(static_cast<UINT_PTR>(wParam));
      break;
    default:
      return FALSE;
  }
  if (pResult)
    *pResult = result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper)
    return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG& msg = t_currentMessage;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// The window's last message has been handled: unbind the object, then let it
// end its life (a derived PostNcDestroy may delete it).
void CWnd::FinishNcDestroy() {
  HWND hWnd = m_hWnd;
  if (m_pfnSuper &&
      reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == &AfxWndProc)
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Detach();
  PostNcDestroy();
}

// Thin on purpose: find the object, remember the message for Default, and let
// the object's WindowProc decide.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (!wnd)
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
  const MSG previous = t_currentMessage;
  t_currentMessage = MSG{hWnd, message, wParam, lParam, 0, {}};
  const LRESULT result = wnd->WindowProc(message, wParam, lParam);
  t_currentMessage = previous;
  // Looked up again: a handler may have deleted the object meanwhile.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd)
    wnd->FinishNcDestroy();
  return result;
}

// Class names of the form "Fx:<instance>:<style>:<cursor>:<brush>:<icon>",
// kept in a set so that the returned pointers stay valid.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                            HICON hIcon) {
  static std::mutex lock;
  static std::set<std::wstring> registered;
  HINSTANCE instance = AfxGetInstanceHandle();
  wchar_t name[128];
  _snwprintf(name, 128, L"Fx:%p:%x:%p:%p:%p", static_cast<void*>(instance), nClassStyle,
             static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
             static_cast<void*>(hIcon));
  name[127] = 0;

  std::lock_guard guard(lock);
  auto it = registered.find(name);
  if (it != registered.end())
    return it->c_str();
  WNDCLASSW wc{};
  if (!GetClassInfoW(instance, name, &wc)) {
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    if (!RegisterClassW(&wc))
      return nullptr;
  }
  return registered.insert(name).first->c_str();
}
