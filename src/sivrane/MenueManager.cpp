#include "sivrane/MenueManager.h"

#include <framework/framework.h>

// The id is used up even when the item could not be appended.
UINT CMenueManager::AppendString(CMenu* menu, const wchar_t* text) {
  const UINT id = GetNewID();
  if (!menu || !menu->GetSafeHmenu())
    return 0;
  return menu->AppendMenu(MF_STRING, id, text) ? id : 0;
}

bool CMenueManager::AppendSeparator(CMenu* menu) {
  return menu && menu->GetSafeHmenu() && menu->AppendMenu(MF_SEPARATOR) != FALSE;
}

int CMenueManager::FindItem(CMenu* menu, const wchar_t* text) {
  if (!menu || !menu->GetSafeHmenu() || !text)
    return -1;
  for (int position = menu->GetMenuItemCount() - 1; position >= 0; --position) {
    CString itemText;
    menu->GetMenuString(static_cast<UINT>(position), itemText, MF_BYPOSITION);
    if (itemText == text)
      return position;
  }
  return -1;
}

int CMenueManager::FindItem(CMenu* menu, UINT commandId) {
  if (!menu || !menu->GetSafeHmenu())
    return -1;
  for (int position = menu->GetMenuItemCount() - 1; position >= 0; --position) {
    if (menu->GetMenuItemID(position) == commandId)
      return position;
  }
  return -1;
}

CMenu* CMenueManager::FindSubMenue(CMenu* menu, const wchar_t* text) {
  const int position = FindItem(menu, text);
  return position < 0 ? nullptr : menu->GetSubMenu(position);
}

CMenu* CMenueManager::ApplicationMenue() {
  CWnd* main = AfxGetMainWnd();
  return main && main->GetSafeHwnd() ? main->GetMenu() : nullptr;
}

void CMenueManager::DrawApplicationMenue() {
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd())
    main->DrawMenuBar();
}
