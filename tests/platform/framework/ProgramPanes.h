// The three docking panes as the program's main frame makes them: the
// measurement list at the right, the content tree at the left and the
// information pane at the bottom, in that order, each able to float with
// the others.
#pragma once

#include <framework/framework.h>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace programpanes {

inline constexpr UINT kList = 110;
inline constexpr UINT kTree = 3100;
inline constexpr UINT kInfo = 3102;

inline bool Create(CFrameWnd* frame, CDockablePane& list, CDockablePane& tree, CDockablePane& info) {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_FLOAT_MULTI;
  return list.Create(L"List of Measurements", frame, CRect(0, 0, 300, 500), TRUE, kList, style | CBRS_RIGHT) &&
         tree.Create(L"Data content", frame, CRect(0, 0, 200, 500), TRUE, kTree, style | CBRS_LEFT) &&
         info.Create(L"Measurement Information", frame, CRect(0, 0, 500, 150), TRUE, kInfo, style | CBRS_BOTTOM);
}

// For pictures of a window: draws the captions of the shown docking panes
// below it (their non-client parts, which pictures of client areas leave
// out) into dc, whose top-left corner is the window's.
inline void DrawPaneCaptions(HWND top, HDC dc) {
  struct Walk {
    HDC dc;
    POINT origin;
  } walk{dc, {0, 0}};
  RECT outer{};
  ::GetWindowRect(top, &outer);
  walk.origin = POINT{outer.left, outer.top};
  ::EnumChildWindows(
      top,
      [](HWND child, LPARAM param) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(param);
        if (!::IsWindowVisible(child) || !dynamic_cast<CDockablePane*>(CWnd::FromHandlePermanent(child)))
          return TRUE;
        RECT at{};
        ::GetWindowRect(child, &at);
        POINT old{};
        ::SetViewportOrgEx(w->dc, at.left - w->origin.x, at.top - w->origin.y, &old);
        ::SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(w->dc), PRF_NONCLIENT);
        ::SetViewportOrgEx(w->dc, old.x, old.y, nullptr);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
}

// Saves the picture of a top-level window with its panes' captions.
inline bool SavePanesPicture(HWND top, const wchar_t* fileName) {
  RECT outer{};
  ::GetWindowRect(top, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(top, picture.dc.m_hDC);
  DrawPaneCaptions(top, picture.dc.m_hDC);
  return SaveTestPicture(picture.Bitmap(), fileName);
}

}  // namespace programpanes
