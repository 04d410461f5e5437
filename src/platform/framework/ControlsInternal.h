// Internal to the framework DLL: what the control wrappers share.
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Wnd.h"

// The object of a control window a wrapper hands out (the header of a list,
// the edit box of a label edit): its owner when that is of the class, else
// the thread's temporary object. The wrapper classes add no data to CWnd, so
// a temporary window object serves as one of them.
template <class T>
T* AfxControlFromHandle(HWND hWnd) {
  if (!hWnd)
    return nullptr;
  if (T* owner = dynamic_cast<T*>(CWnd::FromHandlePermanent(hWnd)))
    return owner;
  static_assert(sizeof(T) == sizeof(CWnd), "the wrapper must not add data");
  return static_cast<T*>(CWnd::FromHandle(hWnd));
}

inline LRESULT AfxSendControl(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(hWnd, message, wParam, lParam);
}

// The drop-down mark of the buttons that open something below themselves
// (the colour and menu buttons): a small triangle in the middle of the area.
inline constexpr int kAfxDropDownMarkWidth = 12;
void AfxDrawDropDownMark(HDC hDC, const RECT& area, bool disabled);

// Registers the control classes (ICC_ flags) before a control is created.
void AfxEnsureCommonControls(DWORD dwClasses);

// The owner-draw messages of the parent, come back to the control: they go
// to the control's DrawItem (and MeasureItem, CompareItem, DeleteItem where
// the class has them). TRUE when the message was one of them.
template <class Control>
BOOL AfxOwnerDrawNotify(Control& control, UINT message, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      break;
    case WM_MEASUREITEM:
      if constexpr (requires { control.MeasureItem(LPMEASUREITEMSTRUCT{}); })
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      else
        return FALSE;
      break;
    case WM_COMPAREITEM:
      if constexpr (requires { control.CompareItem(LPCOMPAREITEMSTRUCT{}); })
        result = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      else
        return FALSE;
      break;
    case WM_DELETEITEM:
      if constexpr (requires { control.DeleteItem(LPDELETEITEMSTRUCT{}); })
        control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      else
        return FALSE;
      break;
    default:
      return FALSE;
  }
  if (pResult)
    *pResult = result;
  return TRUE;
}
