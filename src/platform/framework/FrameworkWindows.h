// The window part of our application-framework layer: windows, dialogs,
// property sheets, menus, GDI and device contexts, controls, common dialogs,
// frames, views, printing, splitters, docking panes, toolbars and the ribbon
// bar, documents and their templates, the application object of document
// programs, MDI tabs and the window list. It builds on the windowless core
// (FrameworkCore.h), which it includes.
#pragma once

#include <windows.h>

#include "framework/FrameworkCore.h"
#include "framework/Geometry.h"
#include "framework/MessageMap.h"
#include "framework/Wnd.h"
#include "framework/Menu.h"
#include "framework/Dialog.h"
#include "framework/PropertySheet.h"
#include "framework/Gdi.h"
#include "framework/Dc.h"
#include "framework/MetaFileDC.h"
#include "framework/ImageList.h"
#include "framework/Controls.h"
#include "framework/CommonControls.h"
#include "framework/RangeControls.h"
#include "framework/DateTimeCtrl.h"
#include "framework/MFCButton.h"
#include "framework/MFCColorButton.h"
#include "framework/MFCFontComboBox.h"
#include "framework/MFCMenuButton.h"
#include "framework/CommonDialogs.h"
#include "framework/EditBrowse.h"
#include "framework/VSListBox.h"
#include "framework/ColorNames.h"
#include "framework/Frame.h"
#include "framework/View.h"
#include "framework/Print.h"
#include "framework/ScrollView.h"
#include "framework/CtrlViews.h"
#include "framework/RichEdit.h"
#include "framework/Mdi.h"
#include "framework/Splitter.h"
#include "framework/DockablePane.h"
#include "framework/ToolBar.h"
#include "framework/CaptionBar.h"
#include "framework/ribbon/RibbonBar.h"
#include "framework/ribbon/RibbonStatusBar.h"
#include "framework/WaitCursor.h"
#include "framework/Tracker.h"
#include "framework/Preview.h"
#include "framework/Document.h"
#include "framework/DocTemplate.h"
#include "framework/WinAppEx.h"
#include "framework/MdiTabs.h"
#include "framework/WindowsDialog.h"
