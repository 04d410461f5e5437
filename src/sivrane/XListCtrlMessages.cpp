#include <framework/framework.h>

#include "sivrane/XListCtrl.h"

// Registered when the library loads. The link message keeps the name it was
// first registered under.
UINT WM_XLISTCTRL_CHECKBOX_CLICKED = ::RegisterWindowMessageW(L"WM_XLISTCTRL_CHECKBOX_CLICKED");
UINT WM_XLISTCTRL_COLUMNCLICK = ::RegisterWindowMessageW(L"WM_XLISTCTRL_COLUMNCLICK");
UINT WM_XLISTCTRL_COMBO_SELECTION = ::RegisterWindowMessageW(L"WM_XLISTCTRL_COMBO_SELECTION");
UINT WM_XLISTCTRL_EDIT_END = ::RegisterWindowMessageW(L"WM_XLISTCTRL_EDIT_END");
UINT WM_XLISTCTRL_ITEM_DBLCLICKED = ::RegisterWindowMessageW(L"WM_XLISTCTRL_ITEM_DBLCLICKED");
UINT WM_XLISTCTRL_LINK_CLICKED = ::RegisterWindowMessageW(L"WM_XLISTCTRL_PUSHBUTTON");
