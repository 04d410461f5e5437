// Sivrane: UI toolkit: dialog and property-sheet bases, window placement, frames and panes of library modules, list, tree and combo controls, colour tables, digit displays and the clipboard.
// Umbrella header: includes every public header of the library.
#pragma once

// Clipboard functions and the extended list control with its header.
#include "sivrane/Clipboard.h"
#include "sivrane/XHeaderCtrl.h"
#include "sivrane/XListCtrl.h"
