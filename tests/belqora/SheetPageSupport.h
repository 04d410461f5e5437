// The spectrogram module's pages shown in a modeless sheet of their own,
// as the module's sheet would show them.
#pragma once

#include <framework/framework.h>

#include "support/UiTestHelpers.h"

namespace sheetpagesupport {

// The page's window, or null when the sheet could not be made.
inline HWND OpenInSheet(CPropertySheet& sheet, CPropertyPage& page) {
  sheet.AddPage(&page);
  if (!sheet.Create())
    return nullptr;
  uitest::PumpPending();
  return page.GetSafeHwnd();
}

inline void CloseSheet(CPropertySheet& sheet) {
  if (sheet.GetSafeHwnd()) {
    sheet.DestroyWindow();
    uitest::PumpPending();
  }
}

}  // namespace sheetpagesupport
