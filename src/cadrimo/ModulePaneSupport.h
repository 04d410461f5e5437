// Small pieces that the module tree pane, the favourites pane and the
// module-tree window share. Internal to Cadrimo.
// Internal: only this library's own files include it.
#pragma once

#include <framework/framework.h>

#include <commctrl.h>

class CModule;

namespace ModulePanes {

// Paints the pane: a 3-D frame in the button-shadow colour one pixel outside
// its control.
void PaintControlFrame(CWnd& pane, CWnd& control);

// Answers a tree's request for an item's text with the name of the module
// kept as the item's data: the neutral-language name or the user's one.
void FillModuleText(NMTVDISPINFOW& info, bool neutral);

}  // namespace ModulePanes
