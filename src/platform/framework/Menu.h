// CMenu: a menu handle with the operations on its items, menus loaded from
// the resource chain in the chosen interface language, and popup menus
// tracked for a window. Accelerator tables are loaded the same way.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Object.h"

class CWnd;

class FRAMEWORK_API CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)
public:
  CMenu() = default;
  // Destroys a menu the object still holds.
  ~CMenu() override;

  HMENU m_hMenu = nullptr;

  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const;

  // The object attached to the handle, or a temporary one that lives until
  // the calling thread's next idle step (DeleteTempMap).
  static CMenu* FromHandle(HMENU hMenu);
  static void DeleteTempMap();

  BOOL Attach(HMENU hNewMenu);
  HMENU Detach();

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // The menu resource from the current resource module or a registered
  // library, in the chosen interface language.
  BOOL LoadMenu(LPCWSTR lpszResourceName);
  BOOL LoadMenu(UINT nIDResource);
  BOOL LoadMenuIndirect(const void* lpMenuTemplate);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                  LPCWSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                  LPCWSTR lpszNewItem = nullptr);
  // RemoveMenu keeps a submenu alive, DeleteMenu destroys it.
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);

  // Both return the previous state, or (UINT)-1 when the item does not exist.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
  UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) const;

  int GetMenuItemCount() const;
  // The command id at the position; (UINT)-1 for a submenu, 0 for a separator.
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE) const;
  BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE);
  CMenu* GetSubMenu(int nPos) const;

  // Shows the menu at the screen point for pWnd, which receives the chosen
  // command (or, with TPM_RETURNCMD, the result is the command).
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);
};

// An accelerator table from the current resource module or a registered
// library, in the chosen interface language; null when none has it. The
// caller destroys it with DestroyAcceleratorTable.
FRAMEWORK_API HACCEL AfxLoadAccelTable(LPCWSTR lpszResourceName);
