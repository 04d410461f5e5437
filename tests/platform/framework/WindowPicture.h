// Pictures of windows for the screenshots of the tests: a window and its
// visible descendants drawn by their own printing of the client area, each
// into a canvas of its own (controls clip to their own size) and then
// copied into place, with a sunken edge where a child has a border.
#pragma once

#include <framework/framework.h>

#include "support/DibCanvas.h"

// Draws the window at its place on the screen relative to origin, the
// screen point of the canvas's top-left corner.
inline void DrawWindowInto(HWND hWnd, DibCanvas& canvas, POINT origin) {
  RECT client{};
  ::GetClientRect(hWnd, &client);
  POINT at{0, 0};
  ::ClientToScreen(hWnd, &at);
  if (client.right > 0 && client.bottom > 0) {
    DibCanvas own(client.right, client.bottom, ::GetSysColor(COLOR_BTNFACE));
    ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
    ::BitBlt(canvas.dc.m_hDC, at.x - origin.x, at.y - origin.y, client.right, client.bottom, own.dc.m_hDC, 0, 0,
             SRCCOPY);
  }
  RECT window{};
  ::GetWindowRect(hWnd, &window);
  if ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) && window.right - window.left > client.right) {
    ::OffsetRect(&window, -origin.x, -origin.y);
    ::DrawEdge(canvas.dc.m_hDC, &window, EDGE_SUNKEN, BF_RECT);
  }
  // The lowest child first, so that the upper ones cover it.
  HWND child = ::GetWindow(hWnd, GW_CHILD);
  for (child = child ? ::GetWindow(child, GW_HWNDLAST) : nullptr; child; child = ::GetWindow(child, GW_HWNDPREV))
    if (::IsWindowVisible(child))
      DrawWindowInto(child, canvas, origin);
}
