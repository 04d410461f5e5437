// Sivrane: UI toolkit: dialog and property-sheet bases, window placement, frames and panes of library modules, list, tree and combo controls, colour tables, digit displays and the clipboard.
// Umbrella header: includes every public header of the library.
#pragma once

// Dialog bases, anchors, placement, popup menus, menus and the language dialog.
#include "sivrane/Edges.h"
#include "sivrane/DialogResizer.h"
#include "sivrane/FensterManager.h"
#include "sivrane/PopupConfig.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/PropertySheet3d.h"
#include "sivrane/MenueManager.h"
#include "sivrane/SprachauswahlDlg.h"
// Colour tables, digit and LED displays, colour controls.
#include "sivrane/Farbtabellen.h"
#include "sivrane/DigiChar.h"
#include "sivrane/DigiStatic.h"
#include "sivrane/LedTextAnzeiger.h"
#include "sivrane/ColorButton.h"
#include "sivrane/FreeIconButton.h"
#include "sivrane/LevelSliderCtrl.h"
// Tree, combo box, list box, edit-browse control, folder dialog, id/name selection.
#include "sivrane/XTreeCtrl.h"
#include "sivrane/IdNameMultiselect.h"
#include "sivrane/ComboBoxX.h"
#include "sivrane/ListBoxX.h"
#include "sivrane/XEditBrowseCtrl.h"
#include "sivrane/FolderDialog.h"
// Clipboard functions and the extended list control with its header.
#include "sivrane/Clipboard.h"
#include "sivrane/XHeaderCtrl.h"
#include "sivrane/XListCtrl.h"
#include "sivrane/XListCtrlT.h"
// Stand-alone frames, the main-frame interface and dockable view panes.
#include "sivrane/StandaloneFrame.h"
#include "sivrane/DockableViewPane.h"
#include "sivrane/MainFrmInterface.h"
#include "sivrane/StandaloneFrameMigrationHelper.h"
