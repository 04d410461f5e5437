// The station's context menu, the one window part of the station.
#include "tobrekk/engine/MainStation.h"

#include <framework/Menu.h>

int CMainStation::BuildContextMenu(CMenu* menu) {
  if (!menu) return 0;
  // Command ids are counted from the id already at position 0, whose entry the first debug line
  // replaces. With a base of 100 the three entries get 101, 102 and 103, and the check marks below
  // find them by these ids.
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, L"Debug mode (final)");
  menu->AppendMenu(MF_STRING, base + 2, L"Debug mode (spectral tracks)");
  menu->AppendMenu(MF_STRING, base + 3, L"Debug mode (other tracks)");
  menu->CheckMenuItem(base + 1, MF_BYCOMMAND | (m_debugFinal ? MF_CHECKED : MF_UNCHECKED));
  menu->CheckMenuItem(base + 2, MF_BYCOMMAND | (m_debugSpectralTracks ? MF_CHECKED : MF_UNCHECKED));
  menu->CheckMenuItem(base + 3, MF_BYCOMMAND | (m_debugOtherTracks ? MF_CHECKED : MF_UNCHECKED));
  return 1;  // true
}
