// A graphic module's property sheet opened on one of its pages, and cancelled
// again, as a user opens and leaves it.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <zandrel/zandrel.h>

#include "support/UiTestHelpers.h"

namespace modulesheet {

// The module's sheet open on the page; the page's window.
inline HWND OpenOnPage(CGraphMod& module, CPropertyPage* page, CGModPropSheet*& sheet) {
  module.OnPopupDialog();
  uitest::PumpPending();
  sheet = module.ExportPropSheet();
  const int index = sheet->GetPageIndex(page);
  EXPECT_GE(index, 0) << "the page is in the sheet";
  sheet->SetActivePage(index);
  uitest::PumpPending();
  return page->GetSafeHwnd();
}

// Cancels the sheet while it is still open and waits until it is gone.
inline void CancelIfOpen(CGModPropSheet* sheet) {
  if (sheet && sheet->GetSafeHwnd()) {
    sheet->PressButton(PSBTN_CANCEL);
    uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
  }
}

}  // namespace modulesheet
