#include "framework/Wnd.h"

#include "framework/framework.h"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/FrameworkInternal.h"
#include "resource.h"

namespace {

// Signed coordinates packed in a message parameter.
int XOf(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int YOf(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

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

// The window's own procedure, kept with the window while the framework's
// procedure stands in front of it. AfxWndProc falls back to it for a window
// whose object has let go (Detach without UnsubclassWindow).
const wchar_t kSuperProcProp[] = L"Lumetra.Framework.SuperProc";

// The layered attributes last set through CWnd, packed into the property's
// value: bit 63 marks it, bits 32..39 the opacity, 40..41 the flags, the
// low bits the colour key. Wine reports an opacity set alone as 0.
const wchar_t kLayeredProp[] = L"Lumetra.Framework.Layered";

// The message being dispatched on this thread, for CWnd::Default.
thread_local MSG t_currentMessage{};

// The arrangement of AfxHookWindowCreate on this thread.
struct CreateHook {
  HHOOK hook = nullptr;
  int users = 0;
  CWnd* pending = nullptr;
  bool dialogOnly = false;
};
thread_local CreateHook t_create;

// The thread's tooltip control of EnableToolTips and its current tool.
struct ToolTipState {
  HWND hwndTip = nullptr;
  bool haveTool = false;
  INT_PTR lastHit = -1;
  TOOLINFOW info{};
};
thread_local ToolTipState t_tip;

bool IsDialogWindow(HWND hWnd) {
  wchar_t name[16] = {};
  return GetClassNameW(hWnd, name, 16) && wcscmp(name, L"#32770") == 0;
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// The child window a message to the parent is about, for reflection.
HWND ChildOfMessage(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      return dis && dis->CtlType != ODT_MENU ? dis->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      return mis && mis->CtlType != ODT_MENU ? ::GetDlgItem(hWndParent, static_cast<int>(mis->CtlID))
                                             : nullptr;
    }
    case WM_COMPAREITEM: {
      auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      return cis ? cis->hwndItem : nullptr;
    }
    case WM_DELETEITEM: {
      auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      return dis ? dis->hwndItem : nullptr;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lParam);
    default:
      (void)wParam;
      return nullptr;
  }
}

// A parent with its own drawing or measuring handler answers owner-drawn
// controls itself (a dialog that draws its combo boxes' items); the base
// handlers it may call hand the message on to the control.
bool ParentDrawsItems(const AFX_MSGMAP* parentMap, UINT message) {
  return (message == WM_DRAWITEM || message == WM_MEASUREITEM) &&
         AfxFindMessageEntry(parentMap, message, 0, 0) != nullptr;
}

// The base drawing and measuring handlers: the control of the current
// message answers it, if it is bound and takes it.
bool HandItemToControl(HWND hWndParent, UINT message) {
  const MSG* msg = CWnd::GetCurrentMessage();
  if (msg->message != message)
    return false;
  HWND child = ChildOfMessage(hWndParent, message, msg->wParam, msg->lParam);
  LRESULT result = 0;
  return child && ::IsChild(hWndParent, child) &&
         CWnd::ReflectMessage(child, message, msg->wParam, msg->lParam, &result);
}

// Binds a brand-new or existing window to its object and puts the
// framework's procedure in front of the window's own.
void BindAndSubclass(HWND hWnd, WNDPROC* pfnSuper) {
  auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
  if (previous != &AfxWndProc) {
    SetPropW(hWnd, kSuperProcProp,
             reinterpret_cast<HANDLE>(reinterpret_cast<LONG_PTR>(previous)));
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    *pfnSuper = previous;
  }
}

// Gives the window its own procedure back when the framework's is still the
// one in front (a later subclass of someone else stays in place; AfxWndProc
// then passes its messages on through the kept procedure).
void RestoreSuper(HWND hWnd, WNDPROC* pfnSuper) {
  if (*pfnSuper &&
      reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == &AfxWndProc) {
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*pfnSuper));
    RemovePropW(hWnd, kSuperProcProp);
  }
  *pfnSuper = nullptr;
}

// A menu or accelerator command asks its update handler whether it is
// enabled before it runs.
class CTestCmdUI : public CCmdUI {
public:
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCWSTR) override {}
};

// The result a message gets when its handler threw: creation fails, other
// messages count as handled with 0.
LRESULT ResultAfterException(UINT message) { return message == WM_CREATE ? -1 : 0; }

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd() {
  if (!m_hWnd || m_bSpecial)
    return;
  if (FromHandlePermanent(m_hWnd) == this) {
    // The window goes with its object; a window of another thread cannot be
    // destroyed from here, so the binding alone is dropped.
    ::DestroyWindow(m_hWnd);
    if (m_hWnd) {
      RestoreSuper(m_hWnd, &m_pfnSuper);
      Detach();
    }
  }
}

// Callers use pWnd->GetSafeHwnd() on pointers that may be null. The compiler
// may assume this is never null, so the check goes through an opaque copy.
HWND CWnd::GetSafeHwnd() const {
  const CWnd* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hWnd : nullptr;
}

// ---------------------------------------------------------------------------
// Handle maps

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

size_t AfxGetHandleMapCount(bool temporary, DWORD threadId) {
  std::lock_guard guard(MapLock());
  if (!temporary)
    return PermanentMap().size();
  const DWORD thread = threadId ? threadId : GetCurrentThreadId();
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

// The temporary object a caller may hold for the window stays valid; from
// now on FromHandle answers with this object.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!hWnd || !::IsWindow(hWnd) || !Attach(hWnd))
    return FALSE;
  PreSubclassWindow();
  BindAndSubclass(hWnd, &m_pfnSuper);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND parent = pParent ? pParent->GetSafeHwnd() : nullptr;
  HWND hWnd = parent ? ::GetDlgItem(parent, static_cast<int>(nID)) : nullptr;
  return hWnd && SubclassWindow(hWnd);
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd)
    return nullptr;
  RestoreSuper(m_hWnd, &m_pfnSuper);
  return Detach();
}

void CWnd::PreSubclassWindow() {}

// ---------------------------------------------------------------------------
// Creation

// Binds the window that is being created to the pending object as soon as
// it exists, before WM_NCCREATE, and routes its messages through AfxWndProc.
LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && t_create.pending) {
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (!t_create.dialogOnly || IsDialogWindow(hWnd)) {
      CWnd* wnd = t_create.pending;
      t_create.pending = nullptr;
      {
        // The handle is brand new: an entry already under it is stale (left
        // by an object whose window was destroyed behind its back).
        std::lock_guard guard(MapLock());
        PermanentMap()[hWnd] = wnd;
        wnd->m_hWnd = hWnd;
      }
      wnd->PreSubclassWindow();
      BindAndSubclass(hWnd, &wnd->m_pfnSuper);
    }
  }
  return CallNextHookEx(t_create.hook, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd, bool dialogOnly) {
  if (t_create.users++ == 0)
    t_create.hook = SetWindowsHookExW(WH_CBT, AfxCbtFilterHook, nullptr, GetCurrentThreadId());
  t_create.pending = t_create.hook ? pWnd : nullptr;
  t_create.dialogOnly = dialogOnly;
}

bool AfxUnhookWindowCreate() {
  const bool bound = t_create.hook && t_create.pending == nullptr;
  t_create.pending = nullptr;
  if (--t_create.users == 0 && t_create.hook) {
    UnhookWindowsHookEx(t_create.hook);
    t_create.hook = nullptr;
  }
  return bound;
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
  BOOL prepared = FALSE;
  try {
    prepared = PreCreateWindow(cs);
  } catch (CResourceException* e) {
    e->Delete();  // the system refused the window class
  }
  if (!prepared) {
    PostNcDestroy();
    return FALSE;
  }

  AfxHookWindowCreate(this);
  HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                              static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                              cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  const bool bound = AfxUnhookWindowCreate();
  if (!bound) {
    if (hWnd)
      ::DestroyWindow(hWnd);  // created, but never ours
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
                  rect.right - rect.left, rect.bottom - rect.top,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                  pContext);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  HWND hWnd = m_hWnd;
  const BOOL destroyed = ::DestroyWindow(hWnd);
  // A window bound by Attach alone never sends WM_NCDESTROY to us. A window
  // whose PostNcDestroy deleted the object is unbound already: the object
  // is only touched while the map still names it.
  if (destroyed && FromHandlePermanent(hWnd) == this)
    Detach();
  return destroyed;
}

void CWnd::PostNcDestroy() {}

// The window's last message has been handled: unbind the object, then let it
// end its life (a derived PostNcDestroy may delete it). The main window of a
// thread ends that thread's message loop.
void CWnd::FinishNcDestroy() {
  HWND hWnd = m_hWnd;
  if (t_tip.haveTool && t_tip.info.hwnd == hWnd) {
    if (t_tip.hwndTip && ::IsWindow(t_tip.hwndTip))
      ::SendMessageW(t_tip.hwndTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&t_tip.info));
    t_tip.haveTool = false;
    t_tip.lastHit = -1;
  }
  RestoreSuper(hWnd, &m_pfnSuper);
  RemovePropW(hWnd, kSuperProcProp);
  RemovePropW(hWnd, kLayeredProp);
  Detach();
  if (CWinThread* thread = AfxGetThread()) {
    if (thread->m_pMainWnd == this) {
      thread->m_pMainWnd = nullptr;
      ::PostQuitMessage(0);
    }
    if (thread->m_pActiveWnd == this)
      thread->m_pActiveWnd = nullptr;
  }
  PostNcDestroy();
}

// ---------------------------------------------------------------------------
// The window procedure and message routing

// Every exception a handler lets escape is reported and stops here: it must
// not unwind through the system's code, and the program goes on. Framework
// exceptions give their own message, COM errors their description (else the
// system's text of their code), standard exceptions their text, anything
// else the framework's fixed text.
void AfxReportHandlerException() {
  try {
    throw;
  } catch (CException* e) {
    e->ReportError(MB_ICONEXCLAMATION);
    e->Delete();
  } catch (const _com_error& e) {
    const _bstr_t description = e.Description();
    const wchar_t* own = description;
    CString text(own ? own : L"");
    if (text.IsEmpty())
      text = e.ErrorMessage();
    AfxMessageBox(text, MB_ICONEXCLAMATION);
  } catch (const std::exception& e) {
    AfxMessageBox(CString(e.what()), MB_ICONEXCLAMATION);
  } catch (...) {
    AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_UNEXPECTED_ERROR), MB_ICONEXCLAMATION);
  }
}

// Thin on purpose: find the object, remember the message for Default, and let
// the object's WindowProc decide.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (!wnd) {
    auto super = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropW(hWnd, kSuperProcProp)));
    if (message == WM_NCDESTROY)
      RemovePropW(hWnd, kSuperProcProp);
    return super ? ::CallWindowProcW(super, hWnd, message, wParam, lParam)
                 : ::DefWindowProcW(hWnd, message, wParam, lParam);
  }
  const MSG previous = t_currentMessage;
  t_currentMessage = MSG{hWnd, message, wParam, lParam, 0, {}};
  LRESULT result = 0;
  try {
    result = wnd->WindowProc(message, wParam, lParam);
  } catch (...) {
    AfxReportHandlerException();
    result = ResultAfterException(message);
  }
  t_currentMessage = previous;
  // Looked up again: a handler may have deleted the object meanwhile.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd)
    wnd->FinishNcDestroy();
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  // While the application waits, every window of it shows the hourglass.
  if (message == WM_SETCURSOR) {
    CWinApp* app = AfxGetApp();
    if (app && app->m_nWaitCursorCount > 0) {
      app->DoWaitCursor(0);
      if (pResult)
        *pResult = TRUE;
      return TRUE;
    }
  }
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam))
      return FALSE;
    result = 1;
  } else if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result))
      return FALSE;
  } else if (HWND child = ChildOfMessage(m_hWnd, message, wParam, lParam);
             child && ::IsChild(m_hWnd, child) && !ParentDrawsItems(GetMessageMap(), message) &&
             ReflectMessage(child, message, wParam, lParam, &result)) {
    // the control answered its own notification
  } else {
    // All colour messages of controls share one entry (and one reflected one).
    UINT key = message;
    UINT ctlColor = 0;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
      key = WM_CTLCOLOR;
      ctlColor = message - WM_CTLCOLORMSGBOX;
    } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX &&
               message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
      key = WM_REFLECT_BASE + WM_CTLCOLOR;
      ctlColor = message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX);
    }
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), key, 0, 0);
    if (!entry)
      return FALSE;
    switch (entry->nSig) {
      case AfxSig_l_w_l:
        result = (this->*AfxFromPmsg<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry->pfn))(wParam, lParam);
        break;
      case AfxSig_v_up:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT_PTR)>(entry->pfn))(static_cast<UINT_PTR>(wParam));
        break;
      case AfxSig_v_v:
        (this->*AfxFromPmsg<void (CWnd::*)()>(entry->pfn))();
        break;
      case AfxSig_i_pcs:
        result = (this->*AfxFromPmsg<int (CWnd::*)(LPCREATESTRUCT)>(entry->pfn))(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
      case AfxSig_v_u_ii:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, int, int)>(entry->pfn))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
      case AfxSig_v_ii:
        (this->*AfxFromPmsg<void (CWnd::*)(int, int)>(entry->pfn))(XOf(lParam),
                                                                 YOf(lParam));
        break;
      case AfxSig_v_u_prect:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, LPRECT)>(entry->pfn))(
            static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
        result = TRUE;
        break;
      case AfxSig_v_pmmi:
        (this->*AfxFromPmsg<void (CWnd::*)(MINMAXINFO*)>(entry->pfn))(
            reinterpret_cast<MINMAXINFO*>(lParam));
        break;
      case AfxSig_v_u_pw_b:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, CWnd*, BOOL)>(entry->pfn))(
            LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0);
        break;
      case AfxSig_v_u_pt:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, CPoint)>(entry->pfn))(
            static_cast<UINT>(wParam), CPoint(XOf(lParam), YOf(lParam)));
        break;
      case AfxSig_b_u_s_pt:
        result = (this->*AfxFromPmsg<BOOL (CWnd::*)(UINT, short, CPoint)>(entry->pfn))(
            GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
            CPoint(XOf(lParam), YOf(lParam)));
        break;
      case AfxSig_l_pt:
        result = (this->*AfxFromPmsg<LRESULT (CWnd::*)(CPoint)>(entry->pfn))(
            CPoint(XOf(lParam), YOf(lParam)));
        break;
      case AfxSig_v_pw:
        (this->*AfxFromPmsg<void (CWnd::*)(CWnd*)>(entry->pfn))(
            FromHandle(reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? lParam
                                                                           : static_cast<LPARAM>(wParam))));
        break;
      case AfxSig_v_pw_pt:
        (this->*AfxFromPmsg<void (CWnd::*)(CWnd*, CPoint)>(entry->pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)),
            CPoint(XOf(lParam), YOf(lParam)));
        break;
      case AfxSig_v_u_u_u:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, UINT, UINT)>(entry->pfn))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
      case AfxSig_v_u_l:
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, LPARAM)>(entry->pfn))(static_cast<UINT>(wParam),
                                                                     lParam);
        break;
      case AfxSig_v_b_u:
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL, UINT)>(entry->pfn))(
            static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
      case AfxSig_v_b:
        (this->*AfxFromPmsg<void (CWnd::*)(BOOL)>(entry->pfn))(static_cast<BOOL>(wParam));
        break;
      case AfxSig_b_pw_u_u:
        result = (this->*AfxFromPmsg<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(entry->pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
      case AfxSig_v_i_pdis:
        (this->*AfxFromPmsg<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(entry->pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        result = TRUE;
        break;
      case AfxSig_v_i_pmis:
        (this->*AfxFromPmsg<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(entry->pfn))(
            static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        break;
      case AfxSig_v_pm_u_b:
        (this->*AfxFromPmsg<void (CWnd::*)(CMenu*, UINT, BOOL)>(entry->pfn))(
            CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
            HIWORD(lParam) != 0);
        break;
      case AfxSig_u_v:
        result = (this->*AfxFromPmsg<UINT (CWnd::*)()>(entry->pfn))();
        break;
      case AfxSig_b_pdc:
        result = (this->*AfxFromPmsg<BOOL (CWnd::*)(CDC*)>(entry->pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
      case AfxSig_hbr_pdc_pw_u:
        result = reinterpret_cast<LRESULT>(
            (this->*AfxFromPmsg<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(entry->pfn))(
                CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                FromHandle(reinterpret_cast<HWND>(lParam)), ctlColor));
        break;
      case AfxSig_hbr_pdc_u: {
        HBRUSH brush = (this->*AfxFromPmsg<HBRUSH (CWnd::*)(CDC*, UINT)>(entry->pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), ctlColor);
        if (!brush)
          return FALSE;  // the parent chooses
        result = reinterpret_cast<LRESULT>(brush);
        break;
      }
      case AfxSig_i_pw_u_u:
        result = (this->*AfxFromPmsg<int (CWnd::*)(CWnd*, UINT, UINT)>(entry->pfn))(
            FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
      case AfxSig_v_u_u_psb:
        // The scroll bar control that sent it, null for the window's own bars.
        (this->*AfxFromPmsg<void (CWnd::*)(UINT, UINT, CScrollBar*)>(entry->pfn))(
            LOWORD(wParam), HIWORD(wParam),
            reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
      case AfxSig_v_hdrop:
        (this->*AfxFromPmsg<void (CWnd::*)(HDROP)>(entry->pfn))(reinterpret_cast<HDROP>(wParam));
        break;
      default:
        return FALSE;
    }
  }
  if (pResult)
    *pResult = result;
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper)
    return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  // Inside PreSubclassWindow the window still runs its own procedure, which
  // is the one that the framework's will pass messages on to.
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
  if (current && current != &AfxWndProc)
    return ::CallWindowProcW(current, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage() {
  return t_currentMessage.hwnd ? &t_currentMessage : nullptr;
}

LRESULT CWnd::Default() {
  const MSG& msg = t_currentMessage;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  if (hWndCtrl == nullptr) {
    // A menu item or an accelerator: it runs only while its update handler
    // (if any) keeps it enabled.
    if (nID == 0)
      return FALSE;
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    if (!state.m_bEnabled)
      return TRUE;
    return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
  }
  LRESULT ignored = 0;
  if (::IsChild(m_hWnd, hWndCtrl) && ReflectMessage(hWndCtrl, WM_COMMAND, wParam, lParam, &ignored))
    return TRUE;
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The id of a notification is the sender's control id, as for commands (so
// a tooltip, which has none, notifies with id 0).
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = header->hwndFrom;
  if (::IsChild(m_hWnd, hWndCtrl) && ReflectMessage(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
    return TRUE;
  const UINT nID = (::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_CHILD)
                       ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl))
                       : 0;
  AFX_NOTIFY notify{pResult, header};
  return OnCmdMsg(nID, static_cast<int>(MAKELONG(header->code, WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::ReflectMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                          LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  if (!child)
    return FALSE;
  return child->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      const int nCode = HIWORD(wParam);
      return OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                      nullptr);
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      LRESULT local = 0;
      AFX_NOTIFY notify{pResult ? pResult : &local, header};
      return OnCmdMsg(0, static_cast<int>(MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY)),
                      &notify, nullptr);
    }
    default:
      if (message >= WM_REFLECT_BASE)
        return FALSE;
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
  }
}

namespace {

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                       BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!bOnlyPerm) {
      ::SendMessageW(child, message, wParam, lParam);
    } else if (CWnd* wnd = CWnd::FromHandlePermanent(child)) {
      wnd->SendMessage(message, wParam, lParam);
    }
    if (bDeep)
      SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

// Depth first in z-order: a child with the id, else its descendants.
CWnd* FindDescendant(HWND hWnd, int nID, BOOL bOnlyPerm) {
  for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == nID) {
      CWnd* wnd = bOnlyPerm ? CWnd::FromHandlePermanent(child) : CWnd::FromHandle(child);
      if (wnd)
        return wnd;
    }
    if (CWnd* found = FindDescendant(child, nID, bOnlyPerm))
      return found;
  }
  return nullptr;
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
  SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

LPCWSTR AfxPaneWndClass() {
  try {
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  } catch (CResourceException* e) {
    e->Delete();
    return nullptr;
  }
}

// ---------------------------------------------------------------------------
// Help

BOOL AfxRouteCommandHelp(HWND hWnd, LPARAM lHelpContext) {
  for (; hWnd; hWnd = AfxGetParentOwner(hWnd)) {
    if (::SendMessageW(hWnd, WM_COMMANDHELP, 0, lHelpContext))
      return TRUE;
  }
  return FALSE;
}

LRESULT AfxRouteHelpHitTest(HWND hWnd, POINT ptScreen) {
  for (; hWnd; hWnd = AfxGetParentOwner(hWnd)) {
    POINT client = ptScreen;
    ::ScreenToClient(hWnd, &client);
    if (LRESULT context = ::SendMessageW(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y)))
      return context;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Pre-translation, dialog keys, tooltips

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_nFlags & WF_TOOLTIPS)
    FilterToolTipMessage(pMsg);
  return FALSE;
}

HWND AfxGetParentOwner(HWND hWnd) {
  return (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd)
                                                       : ::GetWindow(hWnd, GW_OWNER);
}

// Parents of child windows, owners of top-level windows.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = AfxGetParentOwner(hWnd)) {
    if (CWnd* wnd = FromHandlePermanent(hWnd)) {
      if (wnd->PreTranslateMessage(pMsg))
        return TRUE;
    }
    if (hWnd == hWndStop)
      break;
  }
  return FALSE;
}

BOOL CWnd::IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageW(m_hWnd, lpMsg); }

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
  if (!IsKeyMessage(lpMsg->message) &&
      !(lpMsg->message >= WM_MOUSEFIRST && lpMsg->message <= WM_MOUSELAST))
    return FALSE;
  return IsDialogMessage(lpMsg);
}

int CWnd::MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType) {
  return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

BOOL CWnd::EnableToolTips(BOOL bEnable) {
  if (bEnable)
    m_nFlags |= WF_TOOLTIPS;
  else {
    CancelToolTips();
    m_nFlags &= ~WF_TOOLTIPS;
  }
  return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
  HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
  if (!child || child == m_hWnd)
    return -1;
  const int id = ::GetDlgCtrlID(child);
  if (id == 0 || id == -1)
    return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = reinterpret_cast<UINT_PTR>(child);
    pTI->uFlags |= TTF_IDISHWND;
    pTI->lpszText = LPSTR_TEXTCALLBACKW;
  }
  return id;
}

// The system's drop target: it sends WM_DROPFILES to the window under the
// drop, or its nearest ancestor, that carries WS_EX_ACCEPTFILES.
void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

void CWnd::CancelToolTips(BOOL /*bKeys*/) {
  if (t_tip.hwndTip && ::IsWindow(t_tip.hwndTip)) {
    ::SendMessageW(t_tip.hwndTip, TTM_POP, 0, 0);
    if (t_tip.haveTool)
      ::SendMessageW(t_tip.hwndTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&t_tip.info));
  }
  t_tip.haveTool = false;
  t_tip.lastHit = -1;
}

// The thread has one tooltip control, owned by the top-level window of the
// window that uses it (so it goes with that window). The tool under the
// mouse is registered when it changes and the mouse messages are relayed to
// the control in the coordinates of the tool's window.
void CWnd::FilterToolTipMessage(MSG* pMsg) {
  const UINT message = pMsg->message;
  const bool mouse = IsMouseMessage(message);
  if (!mouse && !IsKeyMessage(message))
    return;
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
    return;
  if (!mouse) {
    if (t_tip.hwndTip && ::IsWindow(t_tip.hwndTip))
      ::SendMessageW(t_tip.hwndTip, TTM_POP, 0, 0);
    return;
  }
  if (!t_tip.hwndTip || !::IsWindow(t_tip.hwndTip)) {
    HWND owner = ::GetAncestor(m_hWnd, GA_ROOT);
    t_tip.hwndTip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr,
                                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                      nullptr, nullptr);
    t_tip.haveTool = false;
    t_tip.lastHit = -1;
    if (!t_tip.hwndTip)
      return;
    ::SendMessageW(t_tip.hwndTip, TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
  }
  CPoint point = pMsg->pt;
  ::ScreenToClient(m_hWnd, &point);
  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  const INT_PTR hit = OnToolHitTest(point, &info);
  if (hit != -1 && !info.hwnd)
    info.hwnd = m_hWnd;
  const bool same = t_tip.haveTool && hit == t_tip.lastHit && info.hwnd == t_tip.info.hwnd &&
                    info.uId == t_tip.info.uId;
  if (!same) {
    if (t_tip.haveTool)
      ::SendMessageW(t_tip.hwndTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&t_tip.info));
    t_tip.haveTool = false;
    t_tip.lastHit = -1;
    if (hit != -1) {
      if (!info.lpszText)
        info.lpszText = LPSTR_TEXTCALLBACKW;
      if (::SendMessageW(t_tip.hwndTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
        t_tip.info = info;
        t_tip.haveTool = true;
        t_tip.lastHit = hit;
        ::SendMessageW(t_tip.hwndTip, TTM_ACTIVATE, TRUE, 0);
      }
    }
  }
  if (t_tip.haveTool) {
    MSG relay = *pMsg;
    relay.hwnd = (t_tip.info.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t_tip.info.uId)
                                                    : t_tip.info.hwnd;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL) {
      POINT client = pMsg->pt;
      ::ScreenToClient(relay.hwnd, &client);
      relay.lParam = MAKELPARAM(client.x, client.y);
    }
    ::SendMessageW(t_tip.hwndTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
  }
}

// ---------------------------------------------------------------------------
// Modal loops

// Shows the window (MLF_SHOWONIDLE) once the queue first runs empty, so it
// appears fully initialised; then waits for messages until EndModalLoop.
int CWnd::RunModalLoop(DWORD dwFlags) {
  bool showPending = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  m_nFlags |= WF_MODALLOOP;
  HWND hWnd = m_hWnd;
  for (;;) {
    if (!ContinueModal())
      break;
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showPending && ::IsWindow(hWnd)) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showPending = false;
      }
      if (!ContinueModal())
        break;
      ::WaitMessage();
      continue;
    }
    if (!AfxPumpMessage()) {
      // The quit request belongs to the loop outside this one.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      m_nModalResult = -1;
      m_nFlags &= ~WF_CONTINUEMODAL;
      break;
    }
    if (showPending && (msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYDOWN) &&
        ::IsWindow(hWnd)) {
      ShowWindow(SW_SHOWNORMAL);
      UpdateWindow();
      showPending = false;
    }
  }
  m_nFlags &= ~WF_MODALLOOP;
  return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// The owner is enabled before the window goes, so the system activates it.
void CWnd::EndModalState(HWND hWndOwner, bool ownerDisabled) {
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  m_nFlags &= ~WF_CONTINUEMODAL;
  if (ownerDisabled)
    ::EnableWindow(hWndOwner, TRUE);
  if (hWndOwner && m_hWnd && ::GetActiveWindow() == m_hWnd)
    ::SetActiveWindow(hWndOwner);
  DestroyWindow();
}

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the loop's wait
  }
}

HWND AfxGetSafeOwner(CWnd* pParent) {
  HWND owner = pParent ? pParent->GetSafeHwnd() : nullptr;
  const bool given = owner != nullptr;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->GetSafeHwnd() : nullptr;
    if (owner && !::IsWindow(owner))
      owner = nullptr;
  }
  // A popup cannot be owned by a child window.
  while (owner && (::GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
    owner = ::GetParent(owner);
  if (!given && owner)
    owner = ::GetLastActivePopup(owner);
  return owner;
}

// ---------------------------------------------------------------------------
// Thin wrappers over the system's window functions

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
             lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                        nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
  lpwndpl->length = sizeof(WINDOWPLACEMENT);
  return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
  return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A child is centred in its parent's client area (or on the given window);
// a popup on its owner when that is visible, else on the work area, and
// kept inside the work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT self{};
  ::GetWindowRect(m_hWnd, &self);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  RECT area{};
  int x = 0;
  int y = 0;
  if (GetStyle() & WS_CHILD) {
    HWND parent = ::GetParent(m_hWnd);
    ::GetClientRect(parent, &area);
    if (pAlternateOwner && pAlternateOwner->m_hWnd != parent) {
      ::GetWindowRect(pAlternateOwner->m_hWnd, &area);
      ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&area), 2);
    }
    x = (area.left + area.right) / 2 - width / 2;
    y = (area.top + area.bottom) / 2 - height / 2;
  } else {
    HWND center = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(center ? center : m_hWnd, MONITOR_DEFAULTTONEAREST),
                      &info);
    area = info.rcWork;
    if (center && ::IsWindowVisible(center) && !::IsIconic(center))
      ::GetWindowRect(center, &area);
    x = (area.left + area.right) / 2 - width / 2;
    y = (area.top + area.bottom) / 2 - height / 2;
    if (x + width > info.rcWork.right)
      x = info.rcWork.right - width;
    if (x < info.rcWork.left)
      x = info.rcWork.left;
    if (y + height > info.rcWork.bottom)
      y = info.rcWork.bottom - height;
    if (y < info.rcWork.top)
      y = info.rcWork.top;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
  return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const {
  return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD style = GetStyle();
  const DWORD changed = (style & ~dwRemove) | dwAdd;
  if (changed == style)
    return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  if (nFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD style = GetExStyle();
  const DWORD changed = (style & ~dwRemove) | dwAdd;
  if (changed == style)
    return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
  if (nFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

namespace {

CString WindowText(HWND hWnd) {
  const int length = ::GetWindowTextLengthW(hWnd);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  const int got = ::GetWindowTextW(hWnd, buffer.data(), length + 1);
  return CString(buffer.data(), got);
}

}  // namespace

void CWnd::GetWindowText(CString& rString) const { rString = WindowText(m_hWnd); }

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }

int CWnd::GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const {
  return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  HWND item = ::GetDlgItem(m_hWnd, nID);
  rString = item ? WindowText(item) : CString();
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
      return id;
  }
  return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(
      ::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

BOOL CWnd::SetLayeredWindowAttributes(COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
  if (!::SetLayeredWindowAttributes(m_hWnd, crKey, bAlpha, dwFlags))
    return FALSE;
  const UINT64 packed = (UINT64{1} << 63) | (UINT64{dwFlags & (LWA_ALPHA | LWA_COLORKEY)} << 40) |
                        (UINT64{bAlpha} << 32) | (crKey & 0xFFFFFF);
  ::SetPropW(m_hWnd, kLayeredProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(packed)));
  return TRUE;
}

BOOL CWnd::GetLayeredWindowAttributes(COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags) const {
  const auto packed =
      static_cast<UINT64>(reinterpret_cast<UINT_PTR>(::GetPropW(m_hWnd, kLayeredProp)));
  if (!(packed >> 63) || !(GetExStyle() & WS_EX_LAYERED))
    return ::GetLayeredWindowAttributes(m_hWnd, pcrKey, pbAlpha, pdwFlags);
  if (pcrKey)
    *pcrKey = static_cast<COLORREF>(packed & 0xFFFFFF);
  if (pbAlpha)
    *pbAlpha = static_cast<BYTE>(packed >> 32);
  if (pdwFlags)
    *pdwFlags = static_cast<DWORD>((packed >> 40) & 3);
  return TRUE;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int nID) {
  return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
  return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }

CWnd* CWnd::GetParentOwner() const { return FromHandle(AfxGetParentOwner(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd)
    return nullptr;
  HWND top = m_hWnd;
  while (HWND next = AfxGetParentOwner(top))
    top = next;
  return FromHandle(top);
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  return FindDescendant(m_hWnd, nID, bOnlyPerm);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
  return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

CWnd* CWnd::FindWindow(LPCWSTR lpszClassName, LPCWSTR lpszWindowName) {
  return FromHandle(::FindWindowW(lpszClassName, lpszWindowName));
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  return ::RedrawWindow(m_hWnd, lpRectUpdate,
                        prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr, flags);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()) : 0; }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

// ---------------------------------------------------------------------------
// Default handlers: the system's handling of the message being dispatched.

void CWnd::OnTimer(UINT_PTR /*nIDEvent*/) { Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
  if (!HandItemToControl(m_hWnd, WM_DRAWITEM))
    Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
  if (!HandItemToControl(m_hWnd, WM_MEASUREITEM))
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
HBRUSH CWnd::CtlColor(CDC*, UINT) { return nullptr; }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnDropFiles(HDROP hDropInfo) { ::DragFinish(hDropInfo); }

// ---------------------------------------------------------------------------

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
      AfxThrowResourceException();
  }
  return registered.insert(name).first->c_str();
}
