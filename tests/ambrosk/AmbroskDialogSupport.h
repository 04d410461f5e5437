// Helpers of Ambrosk's dialog tests: pictures of dialogs, the texts of a
// dialog's tooltips, and the menu of an open popup.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace ambroskdialogs {

// Clicks the dialog's button and runs what the click set going.
inline void Click(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

inline void SaveDialogPicture(HWND window, const wchar_t* fileName) {
  RECT outer;
  GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), fileName));
}

// The tip texts of the tooltip windows the dialog owns, by control id.
inline std::map<int, std::wstring> ToolTipTexts(HWND dialog) {
  std::map<int, std::wstring> texts;
  for (HWND tip : uitest::WindowsOfClass(TOOLTIPS_CLASSW)) {
    if (GetWindow(tip, GW_OWNER) != dialog)
      continue;
    const int count = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t text[512] = {};
      TTTOOLINFOW info{};
      info.cbSize = sizeof info;
      info.lpszText = text;
      if (!SendMessageW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info)))
        continue;
      TTTOOLINFOW query = info;
      query.lpszText = text;
      SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&query));
      const HWND control = (info.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info.uId) : nullptr;
      if (control)
        texts[GetDlgCtrlID(control)] = text;
    }
  }
  return texts;
}

}  // namespace ambroskdialogs
