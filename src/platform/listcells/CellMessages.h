// The registered messages of the cell controls. Each variable holds the number
// the system gave its name (the name is the variable's) when the library
// was loaded. Every message is posted to the control's parent with the
// control's id as wParam and its window handle as lParam.
#pragma once

#include <windows.h>

// The edit box lost the focus or was ended with Return: its text is to be taken.
LISTCELLS_API extern UINT WM_XEDIT_KILL_FOCUS;
// The edit box was ended with Escape: its text is to be dropped.
LISTCELLS_API extern UINT WM_XEDIT_VK_ESCAPE;
// The combo's choice was made (an entry picked from the list, or Return).
LISTCELLS_API extern UINT WM_XCOMBOLIST_COMPLETE;
// The combo was left without a choice (Escape, or the focus went elsewhere).
LISTCELLS_API extern UINT WM_XCOMBOLIST_VK_ESCAPE;
