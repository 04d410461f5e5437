// The spectrogram module's page "Elements" as a real window: its texts in
// both languages, the distances enabled with their elements, Apply with a
// line width of 0, the colour of edit 1087, and its picture.
#include <gtest/gtest.h>

#include <belqora/belqora.h>

#include <string>

#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "SheetPageSupport.h"
#include "support/UiTestHelpers.h"

namespace spectrogramelementspagetest {

// Holds one page in one property sheet for each test. The sheet is declared after the page, so C++
// destroys it first and the page outlives the sheet it was shown in.
class SpectrogramElementsPage : public ::testing::Test {
protected:
  // gtest runs this even when an ASSERT has ended the test early, so an open sheet doesn't stay
  // behind. The resource language is shared by the whole module; without setting it back, the
  // German texts of one test would reach the next.
  void TearDown() override {
    sheetpagesupport::CloseSheet(sheet);
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  }
  HWND Open() { return sheetpagesupport::OpenInSheet(sheet, page); }
  static std::wstring Text(HWND hwnd, int id) { return uitest::WindowText(::GetDlgItem(hwnd, id)); }
  static bool Enabled(HWND hwnd, int id) { return ::IsWindowEnabled(::GetDlgItem(hwnd, id)) != FALSE; }
  // CheckDlgButton changes the mark but sends no notification to the dialog. The BN_CLICKED
  // command is therefore sent by hand, since that is what lets the page enable or disable its
  // edits as it would after a real click.
  static void Click(HWND hwnd, int id, bool check) {
    ::CheckDlgButton(hwnd, id, check ? BST_CHECKED : BST_UNCHECKED);
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, id)));
    uitest::PumpPending();
  }

  CGSpektrogrammPP page;
  CPropertySheet sheet{L"Spectrogram"};
};

TEST(SpectrogramElementsPageAlone, DefaultsWithoutAModule) {
  CGSpektrogrammPP page;
  EXPECT_EQ(page.m_hSection, 0);
  EXPECT_EQ(page.m_vSection, 0);
  EXPECT_EQ(page.m_scale, 0);
  EXPECT_EQ(page.m_hDistance, 0);
  EXPECT_EQ(page.m_tickLength, 0);
  EXPECT_EQ(page.m_lineWidth, 1);
  EXPECT_EQ(page.LineColour(), RGB(255, 255, 255));
  // Together the four cases put the limit at 180 for a single channel: (180, 180, 180) still gives
  // white text, while (0, 0, 181) gives black although only blue is above it.
  EXPECT_EQ(CGSpektrogrammPP::LineWidthTextColour(RGB(200, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(CGSpektrogrammPP::LineWidthTextColour(RGB(100, 100, 100)), RGB(255, 255, 255));
  EXPECT_EQ(CGSpektrogrammPP::LineWidthTextColour(RGB(180, 180, 180)), RGB(255, 255, 255));
  EXPECT_EQ(CGSpektrogrammPP::LineWidthTextColour(RGB(0, 0, 181)), RGB(0, 0, 0));
}

TEST_F(SpectrogramElementsPage, DistancesFollowTheirChecksAndApplyReadsThem) {
  // The scale is on and both sections are left at their default of 0, so just the scale's distance
  // may be enabled when the page opens. The section distances get values all the same, to show
  // that a disabled edit is still filled.
  page.m_scale = 1;
  page.m_scaleDistance = 0.3f;
  page.m_hDistance = 0.3f;
  page.m_vDistance = -0.3f;
  page.m_tickLength = 0.1f;
  page.m_tickWidth = 0.04f;
  HWND hwnd = Open();
  ASSERT_TRUE(hwnd);
  EXPECT_TRUE(Enabled(hwnd, IDC_SE_SCALE_DISTANCE));
  EXPECT_FALSE(Enabled(hwnd, IDC_SE_H_DISTANCE));
  EXPECT_FALSE(Enabled(hwnd, IDC_SE_V_DISTANCE));
  EXPECT_EQ(Text(hwnd, IDC_SE_V_DISTANCE), L"-0.3");
  // The two clicks turn the starting state round: the horizontal distance becomes enabled and the
  // scale distance disabled, without the page being opened again.
  Click(hwnd, IDC_SE_H_SECTION, true);
  Click(hwnd, IDC_SE_SCALE, false);
  EXPECT_TRUE(Enabled(hwnd, IDC_SE_H_DISTANCE));
  EXPECT_FALSE(Enabled(hwnd, IDC_SE_SCALE_DISTANCE));

  ::SetDlgItemTextW(hwnd, IDC_SE_LINE_WIDTH, L"0");
  ::SetDlgItemTextW(hwnd, IDC_SE_H_DISTANCE, L"0.5");
  EXPECT_TRUE(page.OnApply()) << "without a module the page keeps its values";
  EXPECT_EQ(page.m_lineWidth, 1) << "a width of 0 is taken as 1";
  // The corrected width also goes back into the edit, so the user sees the value that is really
  // used and not the 0 that was typed.
  EXPECT_EQ(Text(hwnd, IDC_SE_LINE_WIDTH), L"1");
  EXPECT_EQ(page.m_hSection, 1);
  EXPECT_EQ(page.m_scale, 0);
  EXPECT_FLOAT_EQ(page.m_hDistance, 0.5f);
}

// The edit of the line width is painted in the line colour, with a text
// that stays readable.
TEST_F(SpectrogramElementsPage, TheLineWidthShowsTheColourAndThePicture) {
  page.m_scale = 1;
  page.m_scaleDistance = 0.3f;
  page.m_lineWidth = 2;
  page.SetLineColour(RGB(200, 0, 0));
  HWND hwnd = Open();
  ASSERT_TRUE(hwnd);
  HWND edit = ::GetDlgItem(hwnd, IDC_SE_LINE_WIDTH);
  HDC dc = ::GetDC(edit);
  // A dialog answers this message with the background brush and sets the text and background
  // colours in the DC it was given. Sending it by hand lets the test read both colours back from
  // its own DC.
  const HBRUSH brush = reinterpret_cast<HBRUSH>(
      ::SendMessageW(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  EXPECT_NE(brush, nullptr);
  EXPECT_EQ(::GetBkColor(dc), RGB(200, 0, 0));
  EXPECT_EQ(::GetTextColor(dc), RGB(0, 0, 0));
  // The colour changes while the page is open. The same message must now answer with white text,
  // because 100 is below the limit in all three channels.
  page.SetLineColour(RGB(100, 100, 100));
  ::SendMessageW(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(::GetTextColor(dc), RGB(255, 255, 255));
  ::ReleaseDC(edit, dc);

  // Back to red, since the pixel check at the end compares with this colour; the pending paint
  // messages have to be handled before the picture is taken.
  page.SetLineColour(RGB(200, 0, 0));
  uitest::PumpPending();
  RECT outer;
  ::GetWindowRect(sheet.GetSafeHwnd(), &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(sheet.GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"belqora-spectrogram-page.png"));
  // The middle of the edit, left of its text, is the line colour.
  RECT box;
  ::GetWindowRect(edit, &box);
  // Both rectangles are in screen coordinates, so subtracting the sheet's corner gives picture
  // coordinates. Three pixels in from the left gets past the edit's border but not as far as the
  // digit.
  const int x = box.left - outer.left + 3;
  const int y = (box.top + box.bottom) / 2 - outer.top;
  EXPECT_EQ(picture.Pixel(x, y), RGB(200, 0, 0));
}

TEST_F(SpectrogramElementsPage, TextsInBothLanguages) {
  struct Case {
    LANGID language;
    const wchar_t *caption, *horizontal, *vertical, *scale, *lineWidth, *colour;
  };
  for (const Case& c :
       {Case{MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), L"Elements", L"horizontal section", L"vertikal section",
             L"color scale", L"Section marker line width:", L"Colour..."},
        Case{MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL), L"Elemente", L"Schnitt horizontal", L"Schnitt vertikal",
             L"Farbskala", L"Schnitt-Markierungslinien Dicke:", L"Farbe..."}}) {
    // The language is set before the page and the sheet are built, and both are built anew in each
    // round, so no text loaded in the other language can remain.
    AfxSetResourceLanguage(c.language);
    CGSpektrogrammPP own;
    CPropertySheet ownSheet(L"Spectrogram");
    HWND hwnd = sheetpagesupport::OpenInSheet(ownSheet, own);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Text(hwnd, IDC_SE_H_SECTION), c.horizontal);
    EXPECT_EQ(Text(hwnd, IDC_SE_V_SECTION), c.vertical);
    EXPECT_EQ(Text(hwnd, IDC_SE_SCALE), c.scale);
    EXPECT_EQ(Text(hwnd, IDC_SE_COLOUR), c.colour);
    // The label is looked up by its text among all child windows, so the test needs no control ID
    // for it.
    bool found = false;
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      found = found || uitest::WindowText(child) == c.lineWidth;
    EXPECT_TRUE(found) << "the line width's label";
    // TearDown closes just the fixture's sheet, so this local one is closed here, before it and
    // its page go out of scope.
    sheetpagesupport::CloseSheet(ownSheet);
  }
}

}  // namespace spectrogramelementspagetest
