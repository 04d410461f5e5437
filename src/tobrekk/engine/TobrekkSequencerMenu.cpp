// The sequencer's context menu, its one window part: the verbosity under
// "Debug".
#include "tobrekk/engine/TobrekkSequencer.h"

#include <framework/Menu.h>

int CTobrekkSequencer::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  CMenu popup;
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, base + 1, L"Off");
  popup.AppendMenu(MF_STRING, base + 2, L"Results");
  popup.AppendMenu(MF_STRING, base + 3, L"Events");
  // Checked by position, not by id: verbosity 0, 1 or 2 is the row, so 1 ticks "Results".
  popup.CheckMenuItem(static_cast<UINT>(Verbosity()), MF_BYPOSITION | MF_CHECKED);
  // Detach leaves the handle to the parent menu; the local CMenu would otherwise destroy it on
  // return.
  menu->ModifyMenu(0, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Detach()), L"Debug");
  return 1;
}
