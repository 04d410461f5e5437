// PNG pictures of what tests draw, and windows drawn with their child
// controls into a memory canvas as they appear on the screen (also windows
// of another thread).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <string>

// Saves the bitmap as a PNG picture into LUMETRA_SCREENSHOT_DIR, else into
// the folder pictureFolder of the working folder (created when missing) when
// one is named, else beside the test program; false when it could not be
// written.
inline bool SaveTestPicture(HBITMAP bitmap, const wchar_t* fileName, const wchar_t* pictureFolder = nullptr) {
  wchar_t folder[MAX_PATH] = {};
  if (!::GetEnvironmentVariableW(L"LUMETRA_SCREENSHOT_DIR", folder, MAX_PATH)) {
    if (pictureFolder) {
      ::GetCurrentDirectoryW(MAX_PATH, folder);
      wcsncat(folder, L"\\", MAX_PATH - wcslen(folder) - 1);
      wcsncat(folder, pictureFolder, MAX_PATH - wcslen(folder) - 1);
      ::CreateDirectoryW(folder, nullptr);
    } else {
      ::GetModuleFileNameW(nullptr, folder, MAX_PATH);
      if (wchar_t* slash = wcsrchr(folder, L'\\'))
        *slash = 0;
    }
  }
  const std::wstring path = std::wstring(folder) + L"\\" + fileName;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  bool saved = false;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
    {
      ::GdiFlush();
      Gdiplus::Bitmap image(bitmap, nullptr);
      const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
      saved = image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
  }
  return saved;
}

// Draws the window and its visible descendants into dc at their places on
// the screen, origin being the screen point of the dc's top-left corner.
// Each client area paints itself (WM_ERASEBKGND, WM_PRINTCLIENT) into a
// canvas of its own size, so a control clips to itself, and is then copied
// into place; a child whose window is larger than its client area gets a
// sunken edge. The system's WM_PRINT does not draw children on every
// platform, so this walks them itself, the lowest first.
inline void DrawWindowInto(HWND window, HDC dc, POINT origin) {
  RECT inside{};
  ::GetClientRect(window, &inside);
  POINT at{0, 0};
  ::ClientToScreen(window, &at);
  if (inside.right > 0 && inside.bottom > 0) {
    HDC own = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, inside.right, inside.bottom);
    HGDIOBJ old = ::SelectObject(own, bitmap);
    ::FillRect(own, &inside, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(own), 0);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own), PRF_CLIENT | PRF_ERASEBKGND);
    ::BitBlt(dc, at.x - origin.x, at.y - origin.y, inside.right, inside.bottom, own, 0, 0, SRCCOPY);
    ::SelectObject(own, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(own);
  }
  RECT outer{};
  ::GetWindowRect(window, &outer);
  if ((::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && outer.right - outer.left > inside.right) {
    ::OffsetRect(&outer, -origin.x, -origin.y);
    ::DrawEdge(dc, &outer, EDGE_SUNKEN, BF_RECT);
  }
  HWND child = ::GetWindow(window, GW_CHILD);
  for (child = child ? ::GetWindow(child, GW_HWNDLAST) : nullptr; child; child = ::GetWindow(child, GW_HWNDPREV))
    if (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)
      DrawWindowInto(child, dc, origin);
}

// Draws a top-level window as it appears on the screen, its top-left corner
// at the dc's origin: the frame and caption, then the client area and every
// visible child in its place.
inline void PrintWindowWithChildren(HWND window, HDC dc) {
  RECT outer{};
  ::GetWindowRect(window, &outer);
  RECT frame{0, 0, outer.right - outer.left, outer.bottom - outer.top};
  ::FillRect(dc, &frame, ::GetSysColorBrush(COLOR_ACTIVEBORDER));
  if ((::GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
    POINT client{0, 0};
    ::ClientToScreen(window, &client);
    RECT caption{frame.left + 1, frame.top + 1, frame.right - 1, client.y - outer.top};
    ::DrawCaption(window, dc, &caption, DC_ACTIVE | DC_TEXT | DC_GRADIENT);
  }
  DrawWindowInto(window, dc, POINT{outer.left, outer.top});
}
