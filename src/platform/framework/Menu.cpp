#include "framework/Menu.h"

#include "framework/framework.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Menus are used on the thread that shows them, so their entries belong to
// the thread: permanent ones for attached objects, temporary ones for the
// objects FromHandle makes up. (Process-wide maps keyed by thread rather
// than thread-local ones: the objects of thread-local storage with
// destructors are not reliable in a DLL of this toolchain.)
using MenuKey = std::pair<DWORD, HMENU>;

std::mutex& MenuLock() {
  static std::mutex lock;
  return lock;
}

std::map<MenuKey, CMenu*>& PermanentMenus() {
  static std::map<MenuKey, CMenu*> map;
  return map;
}

std::map<MenuKey, CMenu*>& TemporaryMenus() {
  static std::map<MenuKey, CMenu*> map;
  return map;
}

MenuKey KeyOf(HMENU hMenu) { return {GetCurrentThreadId(), hMenu}; }

// One entry of an accelerator resource.
#pragma pack(push, 1)
struct AcceleratorResourceEntry {
  WORD fFlags;  // FVIRTKEY and friends; 0x80 marks the last entry
  WORD wAnsi;
  WORD wId;
  WORD padding;
};
#pragma pack(pop)

}  // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() {
  if (m_hMenu)
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const {
  const CMenu* self = this;
  asm("" : "+r"(self));
  return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu)
    return nullptr;
  std::lock_guard guard(MenuLock());
  auto it = PermanentMenus().find(KeyOf(hMenu));
  if (it != PermanentMenus().end())
    return it->second;
  CMenu*& temporary = TemporaryMenus()[KeyOf(hMenu)];
  if (!temporary) {
    temporary = new CMenu;
    temporary->m_hMenu = hMenu;
  }
  return temporary;
}

void CMenu::DeleteTempMap() {
  const DWORD thread = GetCurrentThreadId();
  std::vector<CMenu*> mine;
  {
    std::lock_guard guard(MenuLock());
    auto& map = TemporaryMenus();
    auto first = map.lower_bound({thread, nullptr});
    auto last = first;
    while (last != map.end() && last->first.first == thread) {
      mine.push_back(last->second);
      ++last;
    }
    map.erase(first, last);
  }
  for (CMenu* menu : mine) {
    menu->m_hMenu = nullptr;  // a temporary object never owns its menu
    delete menu;
  }
}

BOOL CMenu::Attach(HMENU hNewMenu) {
  if (!hNewMenu || m_hMenu)
    return FALSE;
  std::lock_guard guard(MenuLock());
  if (!PermanentMenus().emplace(KeyOf(hNewMenu), this).second)
    return FALSE;
  m_hMenu = hNewMenu;
  return TRUE;
}

// Detached on the thread that attached it (menus are used on one thread).
HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu) {
    std::lock_guard guard(MenuLock());
    auto& map = PermanentMenus();
    for (auto it = map.begin(); it != map.end(); ++it) {
      if (it->first.second == hMenu && it->second == this) {
        map.erase(it);
        break;
      }
    }
  }
  m_hMenu = nullptr;
  return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

// Under Wine LoadMenu takes the process's language; the template is looked
// up here in the chosen language instead.
BOOL CMenu::LoadMenu(LPCWSTR lpszResourceName) {
  const void* data = AfxLoadResourceFromChain(lpszResourceName, RT_MENU);
  return data && LoadMenuIndirect(data);
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
  return LoadMenu(MAKEINTRESOURCEW(static_cast<WORD>(nIDResource)));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) {
  if (m_hMenu)
    return FALSE;
  HMENU hMenu = ::LoadMenuIndirectW(lpMenuTemplate);
  if (!hMenu)
    return FALSE;
  if (!Attach(hMenu)) {
    ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu)
    return FALSE;
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) {
  return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) const {
  return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags);
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (length <= 0) {
    rString.Empty();
    return 0;
  }
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  const int got = ::GetMenuStringW(m_hMenu, nIDItem, buffer.data(), length + 1, nFlags);
  rString = CString(buffer.data(), got);
  return got;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos) const {
  return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos) {
  return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->GetSafeHwnd() : nullptr, lptpm);
}

// The resource holds 8-byte entries; the table is built from them so that
// the language chosen for the interface applies here too.
HACCEL AfxLoadAccelTable(LPCWSTR lpszResourceName) {
  DWORD size = 0;
  const auto* entries = static_cast<const AcceleratorResourceEntry*>(
      AfxLoadResourceFromChain(lpszResourceName, RT_ACCELERATOR, nullptr, &size));
  if (!entries)
    return nullptr;
  std::vector<ACCEL> table;
  const size_t count = size / sizeof(AcceleratorResourceEntry);
  for (size_t i = 0; i < count; ++i) {
    ACCEL accel{};
    accel.fVirt = static_cast<BYTE>(entries[i].fFlags & 0x7F);
    accel.key = entries[i].wAnsi;
    accel.cmd = entries[i].wId;
    table.push_back(accel);
    if (entries[i].fFlags & 0x80)
      break;
  }
  if (table.empty())
    return nullptr;
  return ::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}
