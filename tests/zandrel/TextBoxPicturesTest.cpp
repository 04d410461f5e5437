// Pictures of the text boxes' pages and of a page with each kind of box, the
// keys in two columns, and the text page's font choice.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "TextBoxFixture.h"
#include "resource.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace textboxtest {

namespace {

// A fixed local time, so that the date box's text and the saved picture do not depend on when the
// test runs.
__time64_t PicturesClock() { return CTime(2025, 12, 16, 14, 30, 0).GetTime(); }

}  // namespace

// Sheets opened by a test stay open until TearDown, which cancels them before the base class
// clears up. A test that opens a sheet without SavePage has to enter its module in the list
// itself.
class TextBoxPicturesTest : public TextBoxFixture {
protected:
  void TearDown() override {
    for (CGraphMod* module : opened) {
      // A module may have no sheet, or one whose window is already closed; both are passed over.
      CPropertySheet* sheet = module->ExportPropSheet();
      if (sheet && sheet->GetSafeHwnd()) {
        sheet->PressButton(PSBTN_CANCEL);
        // The window goes away only while messages are handled, so they are pumped until its
        // handle is null. The limit keeps a sheet that does not close from hanging the run.
        uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
      }
    }
    uitest::PumpPending();
    TextBoxFixture::TearDown();
  }

  // Opens the module's sheet on the page and saves a picture of it.
  void SavePage(CGraphMod* module, CPropertyPage* propertyPage, const wchar_t* fileName) {
    module->OnPopupDialog();
    // Noted before the first ASSERT: a failing ASSERT leaves this function early, and TearDown
    // must still find the sheet. It leaves only this function, so the calling test goes on.
    opened.push_back(module);
    uitest::PumpPending();
    CPropertySheet* sheet = module->ExportPropSheet();
    ASSERT_NE(sheet, nullptr);
    // The page's window is made when the page is activated; the controls are filled at that point,
    // which is what the check of the Apply button relies on.
    sheet->SetActivePage(propertyPage);
    uitest::PumpPending();
    ASSERT_NE(propertyPage->GetSafeHwnd(), nullptr) << fileName;
    // Filling the controls is no change of the user's.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet->GetSafeHwnd(), ID_APPLY_NOW))) << fileName;
    CRect outer;
    sheet->GetWindowRect(&outer);
    DibCanvas picture(outer.Width(), outer.Height());
    PrintWindowWithChildren(sheet->GetSafeHwnd(), picture.dc.GetSafeHdc());
    // An all-white picture would mean that the sheet did not paint itself into the bitmap.
    EXPECT_GT(picture.CountOther(0, 0, outer.Width(), outer.Height(), RGB(255, 255, 255)), 0);
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), fileName));
  }

  // The pointers are borrowed: TearDown closes the sheets but deletes no module, so an entry has
  // to stay valid until then.
  std::vector<CGraphMod*> opened;
};

TEST_F(TextBoxPicturesTest, ThePagesOfTheFourBoxes) {
  auto* text = Add<CGTextBox>(L"CGTextBox", L"T1", L"Text box");
  // The literal holds a backslash and an n, not a line feed. The box turns the two into CR LF, and
  // the page's edit control shows it that way.
  text->SetTextStr(L"Report of the test run\\nGearbox 4711");
  SavePage(text, text->TextPage(), L"zandrel-text-page.png");
  CString alignment;
  text->TextPage()->GetDlgItemText(IDC_TB_ALIGNMENT, alignment);
  EXPECT_EQ(alignment, L"flush left");
  CString content;
  text->TextPage()->GetDlgItemText(IDC_TB_TEXT, content);
  EXPECT_EQ(content, L"Report of the test run\r\nGearbox 4711");

  auto* date = Add<CGDateTextBox>(L"CGDateTextBox", L"D1", L"Date box");
  SavePage(date, date->DatePage(), L"zandrel-date-page.png");
  auto* number = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1", L"Number box");
  SavePage(number, number->NumberPage(), L"zandrel-number-page.png");
  CString format;
  number->NumberPage()->GetDlgItemText(IDC_TN_FORMAT, format);
  EXPECT_EQ(format, L"%5.2f");
  auto* keys = Add<CGKeysTextBox>(L"CGKeysTextBox", L"K1", L"Keys box");
  SavePage(keys, keys->KeysPage(), L"zandrel-listing-page.png");
}

TEST_F(TextBoxPicturesTest, APageWithEachKindOfBox) {
  // The clock is shared by all date boxes, so the previous one is kept and put back. That happens
  // before the first ASSERT below, which could end the test early.
  const CGDateTextBox::Clock previous = CGDateTextBox::SetClock(PicturesClock);
  auto* text = Add<CGTextBox>(L"CGTextBox", L"T1");
  // The boxes are stacked without overlap: this one ends at 1.4 and the next begins at 1.6, and so
  // on down to the keys box at 4.6. The pixel counts in the keys box therefore see nothing of the
  // others.
  text->SetPos(0.2f, 0.2f, false);
  text->SetSize(5, 1.2f, false);
  text->SetTextStr(L"End-of-line test\\nGearbox 4711");
  text->SetAlignment(1, 0);
  auto* date = Add<CGDateTextBox>(L"CGDateTextBox", L"D1");
  date->SetPos(0.2f, 1.6f, false);
  date->SetSize(5, 1.8f, false);
  date->SetTextStr(L"Printed");
  auto* number = Add<CGTextBoxNumeric>(L"CGTextBoxNumeric", L"N1");
  number->SetPos(0.2f, 3.6f, false);
  number->SetSize(5, 0.8f, false);
  number->SetExponent(-1);
  number->SetTextValue(0.0123f);
  auto* keys = Add<CGKeysTextBox>(L"CGKeysTextBox", L"K1");
  keys->SetPos(0.2f, 4.6f, false);
  keys->SetSize(5, 2.0f, false);
  // This background is the colour the pixel counts at the end compare with; a change here has to
  // be made there too.
  keys->SetColor(RGB(255, 255, 240));
  keys->SetFrameWidth(0.02f);
  keys->SetDisplay(1, 4, 1, 0.2f, 0, 0, 2, L"\x2022");
  LOGFONTW small = keys->TextFont();
  // A negative height is a character height in LOGFONT. The small font lets several keys fit into
  // a column.
  small.lfHeight = -11;
  keys->SetTextFont(small);
  const COLORREF colours[6] = {RGB(200, 0, 0), RGB(0, 140, 0), RGB(0, 0, 220), RGB(230, 140, 0), RGB(140, 0, 160),
                               RGB(0, 150, 160)};
  for (int i = 0; i < 6; ++i) {
    CString key;
    key.Format(L"Channel %d", i + 1);
    keys->AddKey(key, colours[i], nullptr, false);
  }
  keys->AddKeysCompleted();
  DibCanvas canvas(540, 700);
  page->OnDraw(&canvas.dc);
  SaveTestPicture(canvas.Bitmap(), L"zandrel-text-boxes.png");
  CGDateTextBox::SetClock(previous);

  // Read after OnDraw, because the number of lines that fit is measured while drawing on the
  // screen.
  const int lines = static_cast<int>(keys->LinesThatFit());
  ASSERT_GE(lines, 2);
  // Rounds up: with 4 lines to a column, six keys need (6 + 4 - 1) / 4 = 2 columns. The ASSERT
  // before it also rules out a division by zero. Two columns result for 3, 4 or 5 lines, so
  // another font or box height can break the next check.
  EXPECT_EQ(keys->ColumnsInUse(), static_cast<unsigned int>((6 + lines - 1) / lines));
  EXPECT_EQ(keys->ColumnsInUse(), 2u);
  // Both columns hold keys: dark text in the left and the right half.
  const int top = CGraphMod::P(keys->YPos());
  const int left = CGraphMod::P(keys->XPos());
  const int half = CGraphMod::P(keys->Width()) / 2;
  // The margins keep the frame out of the count, and the 10 pixels before the middle keep out the
  // start of the right column.
  EXPECT_GT(canvas.CountOther(left + 2, top + 2, left + half - 10, top + 60, RGB(255, 255, 240)), 0);
  EXPECT_GT(canvas.CountOther(left + half + 2, top + 2, left + 2 * half - 4, top + 60, RGB(255, 255, 240)), 0);
  EXPECT_EQ(Text(number->GetTextStr()), L"12.30");
  EXPECT_EQ(Text(date->ComposeText(CTime(PicturesClock()))), L"Printed \r\n16.12.25\r\n14:30");
}

TEST_F(TextBoxPicturesTest, AFontOfTwelvePointsIsStoredAsHeightTwelve) {
  auto* text = Add<CGTextBox>(L"CGTextBox", L"T1");
  text->OnPopupDialog();
  opened.push_back(text);
  uitest::PumpPending();
  CGTextBoxPP* textPage = text->TextPage();
  text->ExportPropSheet()->SetActivePage(textPage);
  uitest::PumpPending();
  ASSERT_NE(textPage->GetSafeHwnd(), nullptr);
  // The font dialog is modal, so the click further down does not return until it is closed. The
  // answer must therefore be in place before the click.
  uitest::WhenShown answer(uitest::kDialogClass, [](HWND dialog) {
    HWND size = GetDlgItem(dialog, 0x472);  // the size box of the font dialog
    SetWindowTextW(size, L"12");
    // Setting the text from code does not send the notice a user's typing would, so it is sent by
    // hand for the dialog to take up the new size.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(0x472, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(size));
    uitest::PressButton(dialog, IDOK);
  });
  ::SendMessageW(::GetDlgItem(textPage->GetSafeHwnd(), IDC_TB_FONT), BM_CLICK, 0, 0);
  uitest::PumpPending();
  // Tells a dialog that did not appear from one whose size was not taken over.
  ASSERT_TRUE(answer.Fired());
  // The choice sits in the page first; the box gets it with OnApply, which also writes it to the
  // layout without a call of Save.
  EXPECT_EQ(textPage->PageFont().lfHeight, 12);
  EXPECT_TRUE(textPage->OnApply());
  EXPECT_EQ(text->TextFont().lfHeight, 12);
  EXPECT_EQ(seas.Layout().LookupGetInt(L"T1_CGTextBox_Font_Sizes", 0, 0), 12);
}

}  // namespace textboxtest
