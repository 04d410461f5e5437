// Our application-framework layer: the classes and functions of the Windows
// application framework that the system's libraries call, written for this
// build. Every library links the one framework DLL.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Time.h"
#include "framework/Resources.h"
#include "framework/Collections.h"
#include "framework/ModuleState.h"
#include "framework/Object.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Sync.h"
#include "framework/Threads.h"
#include "framework/MessageBox.h"
#include "framework/ComSupport.h"
#include "framework/Geometry.h"
#include "framework/MessageMap.h"
#include "framework/Wnd.h"
#include "framework/Menu.h"
#include "framework/Dialog.h"
#include "framework/PropertySheet.h"
#include "framework/WinApp.h"
#include "framework/Gdi.h"
#include "framework/Dc.h"
#include "framework/ImageList.h"
#include "framework/Controls.h"
#include "framework/CommonControls.h"
#include "framework/CommonDialogs.h"
#include "framework/EditBrowse.h"
#include "framework/ColorNames.h"
#include "framework/Frame.h"
#include "framework/View.h"
#include "framework/Mdi.h"
#include "framework/Splitter.h"
#include "framework/DockablePane.h"
