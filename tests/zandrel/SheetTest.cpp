// The module property sheet with the rectangle's and the frame's pages as
// real windows: its buttons, the pages' number input and Apply, Cancel, the
// placement kept under the user-interface name, and a picture of it. Also
// the library's texts in both languages.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/Translations.h"
#include "support/UiTestHelpers.h"

namespace graphmodsheettest {

using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CTestTopModule;

// Every test starts with a fresh tree: a top module over a layout sea in memory and one frame F1
// below it. The sheet belongs to the frame's module, so the tests hold only a borrowed pointer to
// it, and a test may leave the frame's sheet open because TearDown closes it.
class SheetTest : public testing::Test {
protected:
  void SetUp() override {
    top = new CTestTopModule;
    top->Make(L"P", &seas.Layout());
    // The key must be in the sea before the frame is added, as the frame takes its values from it.
    // The first number is x and the fourth the width, so the position page shows 1 and 3.
    seas.Layout().SetLine(L"F1_CGRectangle", L"1 1 2 3 0");
    frame = top->Add<CGFrame>(L"CGFrame", L"F1", nullptr, L"Frame one");
    // A fatal failure here keeps the test body from running, but TearDown still runs; Close
    // therefore has to accept a null frame.
    ASSERT_NE(frame, nullptr);
  }
  // The sheet's window goes first, while the module behind it still exists; the last pump handles
  // messages left over from the deletion.
  void TearDown() override {
    Close(frame);
    delete top;
    uitest::PumpPending();
  }

  // The messages are pumped before the sheet is handed out, so a test finds its windows ready. The
  // pointer stays usable after Close, when only the window handle has become null.
  static CGModPropSheet* Open(CGraphMod* module) {
    module->OnPopupDialog();
    uitest::PumpPending();
    return module->ExportPropSheet();
  }
  // Does nothing for a null module or a sheet without a window, so it may be called twice. The
  // window disappears only while messages are handled, hence the wait for a null handle instead of
  // a check straight after the button.
  static void Close(CGraphMod* module) {
    CGModPropSheet* sheet = module ? module->ExportPropSheet() : nullptr;
    if (sheet && sheet->GetSafeHwnd()) {
      sheet->PressButton(PSBTN_CANCEL);
      uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
    }
  }
  // False for a missing button as well as for a hidden one. Windows reports a child as visible
  // only when its parents are visible too, so the sheet itself must be on screen.
  static bool ButtonShown(CWnd* sheet, int id) {
    HWND button = ::GetDlgItem(sheet->GetSafeHwnd(), id);
    return button && ::IsWindowVisible(button);
  }

  // As a member, the sea lives until after TearDown has deleted the top module that refers to it.
  CMemoryLayoutSeas seas;
  CTestTopModule* top = nullptr;
  CGFrame* frame = nullptr;
};

TEST_F(SheetTest, TheFramesSheetHoldsBothPagesWithOkCancelAndApply) {
  CGModPropSheet* sheet = Open(frame);
  ASSERT_NE(sheet->GetSafeHwnd(), nullptr);
  EXPECT_EQ(sheet->IsOpen(), 1);
  EXPECT_EQ(sheet->GetPageCount(), 2);
  EXPECT_EQ(sheet->GetPage(0), frame->RectanglePage());
  EXPECT_EQ(sheet->GetPage(1), frame->FramePage());
  EXPECT_TRUE(ButtonShown(sheet, IDOK));
  EXPECT_TRUE(ButtonShown(sheet, IDCANCEL));
  EXPECT_TRUE(ButtonShown(sheet, ID_APPLY_NOW));
  EXPECT_FALSE(ButtonShown(sheet, IDHELP));
  CString title;
  sheet->GetWindowText(title);
  EXPECT_EQ(title, L"Frame one");

  // The position page: the values, the hidden undo button, the frame's
  // transparency box enabled.
  CGRectanglePP* page = frame->RectanglePage();
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  CString text;
  page->GetDlgItemText(IDC_GR_XPOS, text);
  EXPECT_EQ(text, L"1");
  page->GetDlgItemText(IDC_GR_WIDTH, text);
  EXPECT_EQ(text, L"3");
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page->GetSafeHwnd(), IDC_GR_UNDO)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), IDC_GR_TRANSPARENT)));
  EXPECT_EQ(page->TooltipText(), L"Module instance name: F1");

  DibCanvas picture0(600, 400, RGB(255, 255, 255));
  PrintWindowWithChildren(sheet->GetSafeHwnd(), picture0.dc.GetSafeHdc());

  // Windows makes a property page's window when the page is first activated, so the frame's page
  // has no controls to read before this.
  sheet->SetActivePage(1);
  uitest::PumpPending();
  CGFramePP* framePage = frame->FramePage();
  ASSERT_NE(framePage->GetSafeHwnd(), nullptr);
  framePage->GetDlgItemText(IDC_GF_WIDTH, text);
  EXPECT_EQ(text, L"0");

  CRect outer;
  sheet->GetWindowRect(&outer);
  // Room for both pages side by side with a gap of 10 pixels: for a sheet 500 wide the canvas is
  // 1010 wide and the second page starts at x = 510.
  DibCanvas picture(outer.Width() * 2 + 10, outer.Height(), RGB(255, 255, 255));
  sheet->SetActivePage(0);
  uitest::PumpPending();
  PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
  sheet->SetActivePage(1);
  uitest::PumpPending();
  // The shifted origin puts the second print to the right of the first; restoring the saved state
  // brings the origin back to (0, 0).
  const int saved = picture.dc.SaveDC();
  picture.dc.SetViewportOrg(outer.Width() + 10, 0);
  PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
  picture.dc.RestoreDC(saved);
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"zandrel-module-sheet.png"));
}

// Both pages are edited before a single Apply, so the value typed on the page left behind must
// reach the module too. 2.5 and 0.25 are exact as floats, which allows comparison without a
// tolerance.
TEST_F(SheetTest, ThePagesTakeACommaAndShowAPoint) {
  CGModPropSheet* sheet = Open(frame);
  CGRectanglePP* page = frame->RectanglePage();
  page->SetDlgItemText(IDC_GR_XPOS, L"2,5");
  uitest::PumpPending();
  sheet->SetActivePage(1);
  uitest::PumpPending();
  CGFramePP* framePage = frame->FramePage();
  framePage->SetDlgItemText(IDC_GF_WIDTH, L"0,25");
  uitest::PumpPending();
  sheet->PressButton(PSBTN_APPLYNOW);
  uitest::PumpPending();
  EXPECT_EQ(frame->XPos(), 2.5f);
  EXPECT_EQ(frame->FrameWidth(), 0.25f);
  CString text;
  framePage->GetDlgItemText(IDC_GF_WIDTH, text);
  EXPECT_EQ(text, L"0.25");
  EXPECT_EQ(page->XText(), L"2.5");
  // The page shows the short form 0.25, while the stored line has six decimals, a tab after the
  // colon and a blank at its end.
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"F1_CGFrame_Frame"), L"F1_CGFrame_Frame:\t0.250000 0.000000 ");
  EXPECT_EQ(seas.Layout().LookupGetFloat(L"F1_CGRectangle", 0, 0), 2.5f);
}

TEST_F(SheetTest, ChangeTakesTheColourDialogsColourAndPaintsTheSwatch) {
  CGModPropSheet* sheet = Open(frame);
  sheet->SetActivePage(1);
  uitest::PumpPending();
  CGFramePP* page = frame->FramePage();
  // The answer has to be armed before the click: SendMessage returns only when the button's
  // handler is done, and that handler is busy with the modal colour dialog until OK is pressed.
  // Box 706 gets 200, 707 gets 30 and 708 gets 60.
  uitest::WhenShown answer(uitest::kDialogClass, [](HWND dialog) {
    const int parts[] = {200, 30, 60};
    for (int i = 0; i < 3; ++i)
      SetDlgItemInt(dialog, 706 + i, static_cast<UINT>(parts[i]), FALSE);  // red, green, blue boxes
    uitest::PressButton(dialog, IDOK);
  });
  ::SendMessageW(::GetDlgItem(page->GetSafeHwnd(), IDC_GF_CHANGE_COLOR), BM_CLICK, 0, 0);
  uitest::PumpPending();
  EXPECT_TRUE(answer.Fired());
  // The chosen colour first lives in the page alone; the module and its stored line follow with
  // Apply.
  EXPECT_EQ(page->PageColor(), RGB(200, 30, 60));
  EXPECT_EQ(frame->FrameColor(), 0u);  // the module takes it on Apply
  sheet->PressButton(PSBTN_APPLYNOW);
  uitest::PumpPending();
  EXPECT_EQ(frame->FrameColor(), RGB(200, 30, 60));
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"F1_CGFrame_RGB"), L"F1_CGFrame_RGB:\t200 30 60 ");

  // The swatch shows the page's colour.
  CRect outer;
  sheet->GetWindowRect(&outer);
  CRect swatch;
  ::GetWindowRect(::GetDlgItem(page->GetSafeHwnd(), IDC_GF_COLOR), &swatch);
  DibCanvas picture(outer.Width(), outer.Height(), RGB(255, 255, 255));
  PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
  // The swatch's rectangle is in screen coordinates, whereas the print starts at the sheet's outer
  // corner. With the sheet at x = 100 and the swatch's centre at 340, the pixel read is at 240.
  EXPECT_EQ(picture.Pixel(swatch.CenterPoint().x - outer.left, swatch.CenterPoint().y - outer.top),
            RGB(200, 30, 60));
}

TEST_F(SheetTest, ApplyingTheFramePageUnchangedWritesNothing) {
  CGModPropSheet* sheet = Open(frame);
  sheet->SetActivePage(1);
  uitest::PumpPending();
  // With the key gone and the record of invalidations emptied, whatever is found afterwards can
  // only come from OnApply.
  seas.Layout().Delete(L"F1_CGFrame_Frame");
  top->invalidations.clear();
  EXPECT_TRUE(frame->FramePage()->OnApply());
  EXPECT_FALSE(seas.Layout().HasEntry(L"F1_CGFrame_Frame"));
  EXPECT_TRUE(top->invalidations.empty());
}

TEST_F(SheetTest, CancelRefillsThePageFromTheModule) {
  CGModPropSheet* sheet = Open(frame);
  sheet->SetActivePage(1);
  uitest::PumpPending();
  frame->FramePage()->SetDlgItemText(IDC_GF_DISTANCE, L"0.7");
  // Moves the typed text into the page's own members, so that OnCancel has a changed value to
  // replace. OnCancel is called directly and the sheet stays open.
  frame->FramePage()->UpdateData(TRUE);
  frame->FramePage()->OnCancel();
  EXPECT_EQ(frame->FramePage()->BorderText(), L"0");
  EXPECT_EQ(frame->Border(), 0.0f);
}

TEST_F(SheetTest, TheSheetReopensWhereItWasAlsoForAnotherModuleOfTheSameName) {
  CGModPropSheet* sheet = Open(frame);
  // SWP_NOSIZE makes the two zeros for the size count for nothing. The position is read back from
  // the window and that value is compared later, not 123 and 77.
  sheet->SetWindowPos(nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  CRect placed;
  sheet->GetWindowRect(&placed);
  Close(frame);
  ASSERT_EQ(sheet->GetSafeHwnd(), nullptr);
  EXPECT_EQ(sheet->IsOpen(), 0);

  Open(frame);
  CRect again;
  sheet->GetWindowRect(&again);
  EXPECT_EQ(again.TopLeft(), placed.TopLeft());
  CString title;
  sheet->GetWindowText(title);
  EXPECT_EQ(title, L"Frame one");
  Close(frame);

  // A different instance name, F2, but the same user-interface name: the placement is found by the
  // latter.
  CGFrame* other = top->Add<CGFrame>(L"CGFrame", L"F2", nullptr, L"Frame one");
  CGModPropSheet* otherSheet = Open(other);
  ASSERT_NE(otherSheet->GetSafeHwnd(), nullptr);
  CRect shared;
  otherSheet->GetWindowRect(&shared);
  EXPECT_EQ(shared.TopLeft(), placed.TopLeft());
  // TearDown closes the sheet of F1 only, so this one has to be closed here.
  Close(other);
}

TEST_F(SheetTest, AnOpenSheetIsBroughtToTheTopNotMadeAgain) {
  CGModPropSheet* sheet = Open(frame);
  const HWND first = sheet->GetSafeHwnd();
  Open(frame);
  // The same handle after a second Open shows that the window was kept, since a new window would
  // have its own.
  EXPECT_EQ(sheet->GetSafeHwnd(), first);
}

TEST(ZandrelTranslationsTest, EveryTextInEnglishAndGerman) {
  EXPECT_EQ(translations::Missing(L"zandrel.dll"), std::vector<std::wstring>());
  const UINT ids[] = {IDS_GM_SETTINGS,        IDS_GM_NEW_SUBMODULE, IDS_GM_DELETE_SUBMODULE, IDS_GM_UNDO_TOOLTIP,
                      IDS_GM_MODULE_INSTANCE, IDS_GM_COPY_MODULE,   IDS_GM_SAVE_GRAPHICS,    IDS_GM_METAFILE_ERROR,
                      IDS_GM_SHOW_DATA_SOURCES, IDS_GM_NO_DATA_SOURCES};
  // The loop asks only for some text under each number and prints the number of an empty one; the
  // wording is checked for the instance-name text alone, with the name filled in.
  for (UINT id : ids)
    EXPECT_FALSE(LoadZandrelString(id).IsEmpty()) << id;
  EXPECT_EQ(FormatZandrelString(IDS_GM_MODULE_INSTANCE, L"R1"), L"Module instance name: R1");
}

}  // namespace graphmodsheettest
