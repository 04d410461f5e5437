// PNG pictures of what tests draw, and a window drawn with its child
// controls into a memory canvas (as it appears on the screen, also for a
// window of another thread).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <string>

// Saves the bitmap as a PNG picture into LUMETRA_SCREENSHOT_DIR, else beside
// the test program; false when it could not be written.
inline bool SaveTestPicture(HBITMAP bitmap, const wchar_t* fileName) {
  wchar_t folder[MAX_PATH] = {};
  if (!::GetEnvironmentVariableW(L"LUMETRA_SCREENSHOT_DIR", folder, MAX_PATH)) {
    ::GetModuleFileNameW(nullptr, folder, MAX_PATH);
    if (wchar_t* slash = wcsrchr(folder, L'\\'))
      *slash = 0;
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

// Draws the window (frame, client, then every visible child in its place,
// children's children too) into dc, the window's top-left corner at the
// dc's origin.
inline void PrintWindowWithChildren(HWND window, HDC dc, POINT origin = {0, 0}) {
  POINT old{};
  ::SetViewportOrgEx(dc, origin.x, origin.y, &old);
  ::SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
  RECT outer{};
  ::GetWindowRect(window, &outer);
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
      continue;
    RECT inner{};
    ::GetWindowRect(child, &inner);
    PrintWindowWithChildren(child, dc, {origin.x + inner.left - outer.left, origin.y + inner.top - outer.top});
  }
}
