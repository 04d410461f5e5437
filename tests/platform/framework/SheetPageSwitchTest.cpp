#include <gtest/gtest.h>

#include <framework/framework.h>

#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

// The control has no current page for a moment while it switches pages; a
// modeless sheet must not take that for its closing.
TEST(SheetPageSwitchTest, ModelessSheetStaysOpenWhenItSwitchesPages) {
  CPropertyPage first(IDD_FX_PAGE_ONE);
  CPropertyPage second(IDD_FX_PAGE_TWO);
  CPropertySheet sheet(L"Switching");
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_TRUE(sheet.Create());
  for (int page : {1, 0, 1}) {
    EXPECT_TRUE(sheet.SetActivePage(page));
    uitest::PumpPending();
    ASSERT_TRUE(sheet.m_hWnd && IsWindow(sheet.m_hWnd)) << page;
    EXPECT_EQ(page, sheet.GetActiveIndex());
  }
  // Closed by the user, it still goes away.
  SendMessageW(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
  uitest::PumpUntil([&] { return !sheet.m_hWnd; });
  EXPECT_EQ(nullptr, sheet.m_hWnd);
}

}  // namespace
