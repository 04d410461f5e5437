// The drawing elements' tests: a page module over a layout sea in memory,
// the property sheet of one module opened on one page (closed again at the
// end), and, for the elements that read files, a layout sea whose file lies
// in a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace elementtest {

class ElementFixture : public testing::Test {
protected:
  void SetUp() override {
    top = new graphmodtest::CTestTopModule;
    top->Make(L"P", &seas.Layout());
  }
  void TearDown() override {
    if (opened) {
      CPropertySheet* sheet = opened->ExportPropSheet();
      if (sheet && sheet->GetSafeHwnd()) {
        sheet->PressButton(PSBTN_CANCEL);
        uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
      }
      uitest::PumpPending();
    }
    delete top;
    AfxSetMessageBoxSuppressed(false);
  }

  // Opens the module's sheet on the page and saves a picture of the sheet.
  void OpenPage(CGraphMod* module, CPropertyPage* page, const wchar_t* pictureName) {
    module->OnPopupDialog();
    opened = module;
    uitest::PumpPending();
    CPropertySheet* sheet = module->ExportPropSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->SetActivePage(page);
    uitest::PumpPending();
    ASSERT_NE(page->GetSafeHwnd(), nullptr);
    CRect outer;
    sheet->GetWindowRect(&outer);
    DibCanvas picture(outer.Width(), outer.Height());
    PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), pictureName));
  }

  graphmodtest::CMemoryLayoutSeas seas;
  graphmodtest::CTestTopModule* top = nullptr;
  CGraphMod* opened = nullptr;
};

// Message boxes are recorded, not shown.
class ElementFileFixture : public ElementFixture {
protected:
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    seas.Layout().SaveAs((folder / L"layout.sea").c_str());
    ElementFixture::SetUp();
  }

  testsupport::TempFolder folder;
};

}  // namespace elementtest
