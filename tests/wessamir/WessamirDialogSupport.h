// What the tests of the connection dialogs and the settings module share:
// memory seas and the output lines, message boxes kept instead of shown,
// COM on the thread, the resource language put back, the file-dialog seam
// reset, and helpers that drive and picture a dialog from inside its loop.
#pragma once

#include <framework/CommonDialogs.h>
#include <framework/MessageBox.h>
#include <framework/Resources.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace wessamirdialogs {

class DialogFixture : public wessamirtest::SeasAndOutput {
protected:
  void SetUp() override {
    SeasAndOutput::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    AfxSetMessageBoxSuppressed(true);
    CFileDialogSeam::Reset();
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    AfxSetMessageBoxSuppressed(false);
    AfxSetResourceLanguage(m_language);
    CoUninitialize();
    SeasAndOutput::TearDown();
  }
  std::vector<AFX_MESSAGEBOX_RECORD> Boxes() const { return AfxGetMessageBoxRecord(); }

  LANGID m_language = AfxGetResourceLanguage();
};

// Clicks the dialog's button and runs what the click set going.
inline void Click(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

inline std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }

inline void SetText(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }

inline wchar_t PasswordChar(HWND dialog, int id) {
  return static_cast<wchar_t>(SendDlgItemMessageW(dialog, id, EM_GETPASSWORDCHAR, 0, 0));
}

inline bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

inline void SaveDialogPicture(HWND window, const wchar_t* fileName) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT outer;
  GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), fileName));
}

// A control's rectangle in its dialog's client coordinates.
inline RECT ControlRect(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace wessamirdialogs
