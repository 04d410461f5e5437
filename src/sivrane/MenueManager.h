// Extends menus at run time: finds items and submenus by text or command id
// and appends items with command ids it hands out itself.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CMenueManager {
public:
  CMenueManager() = default;
  CMenueManager(const CMenueManager&) = default;
  CMenueManager& operator=(const CMenueManager&) = default;
  CMenueManager& operator=(CMenueManager&&) = default;

  UINT GetNewID() { return m_nextId++; }
  void SetNewID(UINT id) { m_nextId = id; }

  // The new item's command id, 0 when it could not be appended.
  UINT AppendString(CMenu* menu, const wchar_t* text);
  bool AppendSeparator(CMenu* menu);

  // Positions are searched from the last item to the first; -1 for none.
  static int FindItem(CMenu* menu, const wchar_t* text);
  static int FindItem(CMenu* menu, UINT commandId);
  static CMenu* FindSubMenue(CMenu* menu, const wchar_t* text);
  static CMenu* ApplicationMenue();
  static void DrawApplicationMenue();

private:
  UINT m_nextId = 1;
};
