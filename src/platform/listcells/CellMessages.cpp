#include "listcells/CellMessages.h"

#include <framework/framework.h>

#include "listcells/listcells.h"

UINT WM_XEDIT_KILL_FOCUS = ::RegisterWindowMessageW(L"WM_XEDIT_KILL_FOCUS");
UINT WM_XEDIT_VK_ESCAPE = ::RegisterWindowMessageW(L"WM_XEDIT_VK_ESCAPE");
UINT WM_XCOMBOLIST_COMPLETE = ::RegisterWindowMessageW(L"WM_XCOMBOLIST_COMPLETE");
UINT WM_XCOMBOLIST_VK_ESCAPE = ::RegisterWindowMessageW(L"WM_XCOMBOLIST_VK_ESCAPE");
