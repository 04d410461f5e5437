// A picture of a window with its children, saved under the file name beside
// the test program (or into LUMETRA_SCREENSHOT_DIR).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"

inline void SaveWindowPicture(HWND window, const wchar_t* fileName) {
  RECT outer;
  GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), fileName));
}
