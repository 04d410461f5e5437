// The layout's view and colours pages in the layout's real property sheet:
// zoom and grid rules, the colour table's limits and locks, the standard
// table, the owner-drawn colour items, and their pictures.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "LayoutViewFixture.h"
#include "WindowPicture.h"
#include "resource.h"
#include "sivrane/Farbtabellen.h"
#include "support/DibCanvas.h"

namespace {

using layouttest::LayoutFixture;

// Drives the pages through the real sheet: Open brings it up and remembers it, and TearDown closes
// it again before the layouts are deleted.
class LayoutPagesTest : public LayoutFixture {
protected:
  void TearDown() override {
    if (sheet && sheet->GetSafeHwnd()) {
      // Cancel closes the sheet through messages, so they are pumped until the window is gone. The
      // base TearDown then deletes the layout that handed the sheet out.
      sheet->PressButton(PSBTN_CANCEL);
      uitest::PumpUntil([this] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
    }
    LayoutFixture::TearDown();
  }
  // The layout's sheet (as the module opens it while its frame is open) on
  // the page with the index.
  CPropertyPage* Open(CLayoutViewContainer* layout, int index) {
    // The qualified name runs CGraphMod's own version, whatever CLayoutViewContainer overrides.
    layout->CGraphMod::OnPopupDialog();
    uitest::PumpPending();
    sheet = layout->ExportPropSheet();
    // Index 0 is the view page, index 1 the colours page.
    sheet->SetActivePage(index);
    uitest::PumpPending();
    return sheet->GetPage(index);
  }
  // Not owned here and null until Open has run, which is why TearDown tests it first.
  CGModPropSheet* sheet = nullptr;
};

TEST_F(LayoutPagesTest, AZoomOutsideTheButtonsShowsAsAutoAndIsKeptUntilApply) {
  // Set before MakeLayout, because the layout takes its zoom from the sea while it is made.
  seas.Layout().SetLine(L"Zoom", L"20");
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  EXPECT_EQ(layout->Zoom(), 20);
  // No button stands for 20, so the page reports 0 (auto) while the layout keeps 20. Opening the
  // page changes nothing; only OnApply carries the page's 0 over to the layout.
  EXPECT_EQ(layout->ViewPage()->Zoom(), 0);
  Open(layout, 0);
  EXPECT_EQ(layout->Zoom(), 20);
  layout->ViewPage()->OnApply();
  EXPECT_EQ(layout->Zoom(), 0);
}

TEST_F(LayoutPagesTest, AGridOfZeroBecomesAHundredthAndApplyTakesTheValues) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CPropertyPage* page = Open(layout, 0);
  // The name edit shows the layout name, and Apply alone keeps it.
  CString name;
  page->GetDlgItemText(IDC_LV_NAME, name);
  // This is the layout name, not the L1 given to MakeLayout; no SetLayoutName was called.
  EXPECT_EQ(name, L"Page");
  page->OnApply();
  EXPECT_STREQ(layout->LayoutName(), L"Page");
  page->SetDlgItemText(IDC_LV_GRID, L"0");
  page->SetDlgItemText(IDC_LV_MARGIN_X, L"12");
  page->SetDlgItemText(IDC_LV_NAME, L"Report page");
  page->OnApply();
  // A width of 0 is not taken over but raised to 0.01.
  EXPECT_FLOAT_EQ(layout->GridWidth(), 0.01f);
  EXPECT_EQ(layout->MarginX(), 12);
  EXPECT_STREQ(layout->LayoutName(), L"Report page");
  // A decimal comma is accepted, so this is read as 0.5.
  page->SetDlgItemText(IDC_LV_GRID, L"0,5");
  page->OnApply();
  EXPECT_FLOAT_EQ(layout->GridWidth(), 0.5f);
  // A zoom button takes effect and is written at once.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LV_ZOOM300, BN_CLICKED),
                    reinterpret_cast<LPARAM>(page->GetDlgItem(IDC_LV_ZOOM300)->GetSafeHwnd()));
  EXPECT_EQ(layout->Zoom(), 300);
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"Zoom"), L"300");
}

TEST_F(LayoutPagesTest, TheViewPagePicture) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  // Edit mode and position are set before Open, so the page has to bring them along when its
  // window is made. The check covers only that the position field is visible; its text is left to
  // the picture.
  layout->SetEditMode(1);
  layout->ViewPage()->ShowPosition(5.0f, 9.5f);
  CPropertyPage* page = Open(layout, 0);
  EXPECT_TRUE(page->GetDlgItem(IDC_LV_POSITION)->IsWindowVisible());
  SaveWindowPicture(sheet->GetSafeHwnd(), L"zandrel-view-page.png");
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LV_EDIT_MODE, BN_CLICKED), 0);
}

TEST_F(LayoutPagesTest, TheHundredAndFirstColourIsRefused) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  COLORREF colours[100];
  int widths[100];
  // Fills the table to its limit with distinct colours; the width numbers run 1, 2, 3, 1 and so
  // on, so entry 4 gets 2.
  for (int i = 0; i < 100; ++i) {
    colours[i] = RGB(i, 0, 0);
    widths[i] = 1 + i % 3;
  }
  UINT count = 100;
  // Puts the table into the application's sea before the page opens and reads it.
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, count, 100, 2);
  CPropertyPage* page = Open(layout, 1);
  auto* colourPage = layout->ColoursPage();
  ASSERT_EQ(colourPage->ColourCount(), 100u);
  std::wstring message;
  // The watcher must exist before the click: the box is modal, so SendMessage returns only after
  // the callback has posted IDOK. Control 0xFFFF is the box's text.
  uitest::WhenShown watch(uitest::kDialogClass, [&](HWND box) {
    message = uitest::WindowText(::GetDlgItem(box, 0xFFFF));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LF_NEW, BN_CLICKED), 0);
  EXPECT_TRUE(watch.Fired());
  EXPECT_EQ(message, L"No more than 100 colors can be entered.\nCancelled.");
  EXPECT_EQ(colourPage->ColourCount(), 100u);
}

TEST_F(LayoutPagesTest, ANewColourShowsItsOwnLineWidthNumber) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  COLORREF colours[2] = {RGB(1, 2, 3), RGB(4, 5, 6)};
  int widths[2] = {3, 2};
  UINT count = 2;
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, count, 100, 2);
  CPropertyPage* page = Open(layout, 1);
  auto* colourPage = layout->ColoursPage();
  EXPECT_EQ(colourPage->WidthChoice(), 2);  // the first colour's number 3
  // New opens a dialog, which is cancelled here. The colour is added all the same, with the
  // standard colour of its index.
  uitest::WhenShown cancel(uitest::kDialogClass, [](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LF_NEW, BN_CLICKED), 0);
  EXPECT_EQ(colourPage->ColourCount(), 3u);
  EXPECT_EQ(colourPage->SelectedIndex(), 2);
  // The new entry starts with number 1 and does not inherit the 3 of the colour selected before.
  // WidthChoice counts from 0, so number 1 shows as choice 0.
  EXPECT_EQ(colourPage->LineWidthNumber(2), 1);
  EXPECT_EQ(colourPage->WidthChoice(), 0);
  EXPECT_EQ(page->IsDlgButtonChecked(IDC_LF_WIDTH1), BST_CHECKED);
  EXPECT_EQ(colourPage->Colour(2), Farbtabellen::PersoltFarbe(2));
  // A radio button gives the selected colour its number and writes the table.
  page->CheckRadioButton(IDC_LF_WIDTH1, IDC_LF_WIDTH3, IDC_LF_WIDTH3);
  // CheckRadioButton only moves the mark and notifies nobody; this message is what makes the page
  // act.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LF_WIDTH3, BN_CLICKED), 0);
  EXPECT_EQ(colourPage->LineWidthNumber(2), 3);
  EXPECT_TRUE(colourPage->TableChanged());
  // Read back from the sea, not from the page, to show that the table was really written.
  CResourceList written(&seas.Application(), L"CurveColors");
  EXPECT_EQ(written.NrElements(), 3u);
  // Deleting the first moves the others up.
  static_cast<CComboBox*>(page->GetDlgItem(IDC_LF_COLOUR))->SetCurSel(0);
  // SetCurSel sends no notification, so the page has to ask the box which entry to delete.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LF_DELETE, BN_CLICKED), 0);
  EXPECT_EQ(colourPage->ColourCount(), 2u);
  // (The table's first four colours are always the system's own.)
  EXPECT_EQ(colourPage->Colour(0), Farbtabellen::PersoltFarbe(1));
  // Before the delete the numbers were 3, 2, 3. Removing index 0 leaves 2, 3, whereas removing the
  // last added entry would leave 3, 2.
  EXPECT_EQ(colourPage->LineWidthNumber(0), 2);
  EXPECT_EQ(colourPage->LineWidthNumber(1), 3);
}

TEST_F(LayoutPagesTest, SaveLayoutsZeroLocksTheColourTable) {
  // The lock is read from the application's sea, not the layout's, and is set before the layout
  // and its page exist.
  seas.Application().SetLine(L"SaveLayouts", L"0");
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CPropertyPage* page = Open(layout, 1);
  for (int id : {IDC_LF_NEW, IDC_LF_CHANGE, IDC_LF_DELETE, IDC_LF_WIDTH1, IDC_LF_WIDTH2, IDC_LF_WIDTH3,
                 IDC_LF_SET_ALL})
    EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
  // The line widths, the export format and the standard table button stay usable under the lock.
  for (int id : {IDC_LF_THIN, IDC_LF_MIDDLE, IDC_LF_THICK, IDC_LF_WMF, IDC_LF_PNG, IDC_LF_STANDARD})
    EXPECT_TRUE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
}

TEST_F(LayoutPagesTest, TheStandardTableAnsweredOkHas22Colours) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CPropertyPage* page = Open(layout, 1);
  std::wstring question;
  uitest::WhenShown ok(uitest::kDialogClass, [&](HWND box) {
    question = uitest::WindowText(::GetDlgItem(box, 0xFFFF));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LF_STANDARD, BN_CLICKED), 0);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the question and leaves the rest open.
  EXPECT_EQ(question.rfind(L"The global color table will be changed to the Persolt standard table.", 0), 0u);
  EXPECT_EQ(layout->ColoursPage()->ColourCount(), 22u);
  // The box must be refilled along with the table, or its entries would no longer match the colour
  // indexes.
  EXPECT_EQ(static_cast<CComboBox*>(page->GetDlgItem(IDC_LF_COLOUR))->GetCount(), 22);
}

TEST_F(LayoutPagesTest, ApplyWritesTheWidthsAndTheExportFormat) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CPropertyPage* page = Open(layout, 1);
  // One value has a comma and the other a point; both must be read as decimals. The middle width
  // is left alone and not checked.
  page->SetDlgItemText(IDC_LF_THIN, L"0,02");
  page->SetDlgItemText(IDC_LF_THICK, L"0.2");
  page->CheckRadioButton(IDC_LF_WMF, IDC_LF_PNG, IDC_LF_WMF);
  page->OnApply();
  float widths[3] = {};
  int limit = 0;
  // Called with zeros, this brings back the stored widths.
  CGRectangle::LookupLinewidthValues(&seas.Application(), widths, &limit, 3);
  EXPECT_FLOAT_EQ(widths[0], 0.02f);
  EXPECT_FLOAT_EQ(widths[2], 0.2f);
  // Format 0 is WMF, the button checked above.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Application(), L"GraphicsExportFormat2"), L"0");
}

// A band of 3·n pixels at each side, the middle band 6 − 2·n pixels inside
// the rectangle (made one pixel smaller on every side first).
TEST(LayoutColourItemTest, TheBandsAreThreeTimesTheNumberWide) {
  for (int n = 1; n <= 3; ++n) {
    DibCanvas canvas(30, 14);
    CDC dc;
    dc.Attach(canvas.dc.GetSafeHdc());
    CLayoutFarbenPP::DrawColourItem(&dc, CRect(0, 0, 30, 14), RGB(200, 0, 0), n);
    dc.Detach();
    // The 30 by 14 rectangle shrinks to columns 1 to 28 and rows 1 to 12, so row 1 is the first
    // one painted.
    const int top = 1;
    // Gives 4, 2 and 0 for n = 1, 2 and 3. The middle band then covers rows 5 to 8, 3 to 10 and 1
    // to 12.
    const int inset = 6 - 2 * n;
    EXPECT_EQ(canvas.Pixel(0, 5), RGB(255, 255, 255)) << n;
    EXPECT_EQ(canvas.Pixel(1, top), RGB(200, 0, 0)) << n;
    EXPECT_EQ(canvas.Pixel(3 * n, top), RGB(200, 0, 0)) << n;
    // First column of the right band: for n = 1 it is 26, and the band runs to 28, three pixels
    // wide.
    EXPECT_EQ(canvas.Pixel(28 - 3 * n + 1, top), RGB(200, 0, 0)) << n;
    // Beside the side bands the top row is empty unless the middle band
    // reaches it (n = 3).
    const COLORREF between = inset > 0 ? RGB(255, 255, 255) : RGB(200, 0, 0);
    EXPECT_EQ(canvas.Pixel(3 * n + 1, top), between) << n;
    // One column left of the right band, 25 for n = 1, where only the middle band could paint.
    EXPECT_EQ(canvas.Pixel(28 - 3 * n, top), between) << n;
    EXPECT_EQ(canvas.Pixel(15, top + inset), RGB(200, 0, 0)) << n;
    if (inset > 0)
      EXPECT_EQ(canvas.Pixel(15, top + inset - 1), RGB(255, 255, 255)) << n;
    // Last row of the middle band, counted up from row 12: 8 for n = 1.
    EXPECT_EQ(canvas.Pixel(15, 12 - inset), RGB(200, 0, 0)) << n;
  }
}

TEST_F(LayoutPagesTest, TheColoursPagePicture) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  // Four entries with the numbers 1, 2, 3 and 2, so the table behind the picture uses each line
  // width. The picture is only saved, not compared.
  COLORREF colours[4] = {RGB(200, 30, 30), RGB(30, 120, 200), RGB(40, 160, 60), RGB(20, 20, 20)};
  int widths[4] = {1, 2, 3, 2};
  UINT count = 4;
  CGRectangle::LookupColorTable(&seas.Application(), colours, widths, count, 100, 2);
  Open(layout, 1);
  SaveWindowPicture(sheet->GetSafeHwnd(), L"zandrel-colours-page.png");
}

}  // namespace
