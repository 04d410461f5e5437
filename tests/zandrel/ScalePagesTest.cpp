// The scale grid's four pages as real windows in the grid's sheet, and the
// label and number format dialogs: refused ranges, attached axes, the
// partner lists, the label font and format, and their pictures.
#include "ScaleTestSupport.h"

#include <string>

#include "resource.h"
#include "support/UiTestHelpers.h"
#include "WindowPicture.h"

namespace scalepagestest {

using graphmodtest::CMemoryLayoutSeas;
using scaletest::CTestGrid;
using scaletest::ScaleGridFixture;

// Drives the pages and dialogs through window messages and compares control texts, page members
// and the grid itself. Open shows a grid's sheet and selects a page, the helpers below fill in and
// read its controls, and OnApply carries the values to the grid. Button presses are followed by
// pumping the message queue before results are checked. A modal dialog holds up its caller, so the
// watcher that answers it has to exist before the press or DoModal that opens it.
std::wstring PageTextOf(double value) {
  wchar_t text[32];
  swprintf(text, 32, L"%g", value);
  return text;
}

std::wstring Text(CWnd* page, int id) { return uitest::WindowText(::GetDlgItem(page->GetSafeHwnd(), id)); }

void SetText(CWnd* page, int id, const wchar_t* text) { ::SetDlgItemTextW(page->GetSafeHwnd(), id, text); }

// IsWindowVisible is also false when a parent window is hidden, so the page must be the active one
// for the answer to say anything about the control. An id the page lacks reads as hidden too.
bool Visible(CWnd* page, int id) { return ::IsWindowVisible(::GetDlgItem(page->GetSafeHwnd(), id)) != FALSE; }

// Looks at the control's own state, not at its parents'. An id the page lacks reads as disabled,
// so a check for false is best paired with one for true.
bool Enabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), id)) != FALSE; }

// The third, indeterminate state of a check box counts as not checked.
bool Checked(CWnd* page, int id) { return ::IsDlgButtonChecked(page->GetSafeHwnd(), id) == BST_CHECKED; }

// Clicks a check box or radio button as a user does: the state changes
// and the page hears of it.
void Click(CWnd* page, int id) { ::SendMessageW(::GetDlgItem(page->GetSafeHwnd(), id), BM_CLICK, 0, 0); }

// The index counts from 0, and in the partner lists entry 0 is "(no plot)", so the first real
// partner is entry 1.
std::wstring ComboEntry(CWnd* page, int id, int index) {
  CString text;
  static_cast<CComboBox*>(page->GetDlgItem(id))->GetLBText(index, text);
  return text.GetString();
}

// Selects a combo entry and tells the page as the closed list does.
void ChooseEntry(CWnd* page, int id, int index) {
  // CB_SETCURSEL does not notify the parent window, so the notification is sent by hand. Without
  // it the page would not learn of the choice and could not enable the fields that depend on it.
  HWND combo = ::GetDlgItem(page->GetSafeHwnd(), id);
  ::SendMessageW(combo, CB_SETCURSEL, index, 0);
  ::SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
}

// Remembers the modules whose sheets it opened, so that no sheet outlives the page its grid
// belongs to.
class ScalePagesTest : public ScaleGridFixture {
protected:
  // Sheets go first, while their grids still exist, then the fixture's page and windows.
  // Suppression of message boxes is global state and would otherwise carry over into the next
  // test.
  void TearDown() override {
    for (CGraphMod* module : opened) {
      CGModPropSheet* sheet = module->ExportPropSheet();
      if (sheet && sheet->GetSafeHwnd()) {
        // PressButton only posts its message, so the sheet is still there when it returns. Pumping
        // goes on until the window handle is gone or the wait runs out.
        sheet->PressButton(PSBTN_CANCEL);
        uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
      }
    }
    AfxSetMessageBoxSuppressed(false);
    ScaleGridFixture::TearDown();
    uitest::PumpPending();
  }

  // Opens the grid's sheet on the page of the index.
  template <class Page>
  Page* Open(CGraphMod* grid, int index) {
    // A grid whose sheet is already up is not opened again, so later calls in a test just switch
    // pages and the grid is entered once for that sheet.
    if (!grid->ExportPropSheet() || !grid->ExportPropSheet()->GetSafeHwnd()) {
      grid->OnPopupDialog();
      uitest::PumpPending();
      opened.push_back(grid);
    }
    CGModPropSheet* sheet = grid->ExportPropSheet();
    // A property page normally gets its window when it is first activated, so the controls can be
    // reached only after this.
    sheet->SetActivePage(index);
    uitest::PumpPending();
    // The cast is unchecked: the caller has to name the class that belongs to the index. Tests
    // that touch nothing but controls ask for plain CPropertyPage.
    return static_cast<Page*>(sheet->GetPage(index));
  }

  std::vector<CGraphMod*> opened;
};

// Positions in the sheet, counted from 0. Positions 2 and 3 are the rectangle and frame pages.
enum { kScaling = 0, kAttach = 1, kAxis = 4, kLabelling = 5 };

TEST_F(ScalePagesTest, TheSheetBeginsWithScalingAndEndsWithAxisAndLabelling) {
  CTestGrid* grid = AddGrid(L"G1");
  CPropertyPage* first = Open<CPropertyPage>(grid, kScaling);
  CGModPropSheet* sheet = grid->ExportPropSheet();
  // Asserted, because the checks below fetch pages up to index 5.
  ASSERT_EQ(sheet->GetPageCount(), 6);
  EXPECT_EQ(first, static_cast<CPropertyPage*>(grid->ScalePage()));
  EXPECT_EQ(sheet->GetPage(2), static_cast<CPropertyPage*>(grid->RectanglePage()));
  EXPECT_EQ(sheet->GetPage(3), static_cast<CPropertyPage*>(grid->FramePage()));
  EXPECT_EQ(sheet->GetPage(4), static_cast<CPropertyPage*>(grid->GridPage()));
  EXPECT_EQ(sheet->GetPage(5), static_cast<CPropertyPage*>(grid->TicksNLabelsPage()));
  // A null title leaves the tab's text unchecked; those two pages are identified by pointer above.
  const wchar_t* titles[] = {L"Scaling", L"Attach Scaling", nullptr, nullptr, L"Axis", L"Labelling"};
  CTabCtrl* tabs = sheet->GetTabControl();
  for (int i = 0; i < 6; ++i) {
    if (!titles[i])
      continue;
    // Zeroed, so if the tab control gives no text the comparison sees an empty string and not
    // leftover memory.
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(tabs->GetSafeHwnd(), TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, titles[i]);
  }
}

TEST_F(ScalePagesTest, ScalingPageReversesXButRefusesAReversedY) {
  // Refused values bring up a message box, which would wait for a user. Suppressed, it is answered
  // with IDOK and its text is kept for the check below.
  AfxSetMessageBoxSuppressed(true, IDOK);
  CTestGrid* grid = AddGrid(L"G1");
  auto* page = Open<CGScalePP>(grid, kScaling);
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  EXPECT_EQ(Text(page, IDC_SP_XSTART), L"0");
  EXPECT_EQ(Text(page, IDC_SP_XEND), L"10");
  SetText(page, IDC_SP_XSTART, L"10");
  SetText(page, IDC_SP_XEND, L"0");
  SetText(page, IDC_SP_XSTEP, L"2,5");
  EXPECT_TRUE(page->OnApply());
  // The reversal is held as a flag while the limits stay in ascending order: 10 to 0 becomes 0 to
  // 10, mirrored. Code that reads XMin and XMax alone does not see the direction.
  EXPECT_TRUE(grid->MirrorX());
  EXPECT_DOUBLE_EQ(grid->XMin(), 0);
  EXPECT_DOUBLE_EQ(grid->XMax(), 10);
  EXPECT_DOUBLE_EQ(grid->XStep(), 2.5);
  EXPECT_EQ(Text(page, IDC_SP_XSTEP), L"2.5");
  EXPECT_EQ(page->m_changed, 1);
  // The stored keys are the applied ones.
  EXPECT_NE(CMemoryLayoutSeas::Line(seas.Layout(), L"G1_CGScaleGrid_Tickmarks"), L"");

  SetText(page, IDC_SP_YSTART, L"10");
  SetText(page, IDC_SP_YEND, L"0");
  // A refusal must leave the grid as it was, so y still runs from 0 to 10 although the fields now
  // say 10 to 0.
  EXPECT_FALSE(page->OnApply());
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText().GetString()),
            L"Some scaling values are invalid.\nPlease check the values.");
  EXPECT_DOUBLE_EQ(grid->YMin(), 0);
  EXPECT_DOUBLE_EQ(grid->YMax(), 10);

  // A step of 0 is refused on either axis.
  SetText(page, IDC_SP_YSTART, L"0");
  SetText(page, IDC_SP_YEND, L"10");
  SetText(page, IDC_SP_YSTEP, L"0");
  EXPECT_FALSE(page->OnApply());
  EXPECT_DOUBLE_EQ(grid->YStep(), 1);
  // Mends y first, so that the x step of 0 is the one reason left for the next refusal. The grid
  // then still has the 2.5 applied at the start.
  SetText(page, IDC_SP_YSTEP, L"1");
  SetText(page, IDC_SP_XSTEP, L"0");
  EXPECT_FALSE(page->OnApply());
  EXPECT_DOUBLE_EQ(grid->XStep(), 2.5);
}

TEST_F(ScalePagesTest, ScalingReadsCommasAndSinglePrecisionAndProposesAFinerStep) {
  CTestGrid* grid = AddGrid(L"G1");
  auto* page = Open<CGScalePP>(grid, kScaling);
  // Typed before the x button is pressed: the press is expected to read the whole page, which is
  // why "0,1" comes back as "0.1" below.
  SetText(page, IDC_SP_YEND, L"0,1");
  SetText(page, IDC_SP_XEND, L"37");
  uitest::PressButton(page->GetSafeHwnd(), IDC_SP_XPROPOSE);
  uitest::PumpPending();
  float expected = 1;
  CGAutoscaler::SetFinerScaling(0, 37, expected);
  EXPECT_EQ(Text(page, IDC_SP_XSTEP), PageTextOf(expected));
  // Guards the comparison above: had the proposal left the step at 1, the two texts could agree
  // without the button doing anything.
  EXPECT_NE(expected, 1.0f);
  EXPECT_EQ(Text(page, IDC_SP_YEND), L"0.1");
  // Compared exactly on purpose. The value passes through a float, so the member holds about
  // 0.1000000015 and not the double 0.1; %g shows six digits and hides the difference.
  EXPECT_EQ(page->m_yEnd, static_cast<double>(0.1f));
  ASSERT_TRUE(page->OnApply());
  EXPECT_EQ(grid->YMax(), static_cast<double>(0.1f));
  EXPECT_DOUBLE_EQ(grid->XStep(), expected);
}

// A partner chosen and applied on the attach page locks the x axis on the
// scaling page; y stays free.
TEST_F(ScalePagesTest, AnAttachedXAxisIsLockedOnTheScalingPage) {
  CTestGrid* partner = AddGrid(L"G0", 1, 5);
  CTestGrid* grid = AddGrid(L"G1");
  grid->SetAutoscale(1, 0, 0);
  auto* attach = Open<CPropertyPage>(grid, kAttach);
  ASSERT_NE(attach->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(Enabled(attach, IDC_SA_XFACTOR));
  // Entry 1 is G0, the only other grid on the page. Choosing it frees the x fields at once, before
  // anything is applied.
  ChooseEntry(attach, IDC_SA_XPARTNER, 1);
  EXPECT_TRUE(Enabled(attach, IDC_SA_XFACTOR));
  EXPECT_TRUE(Enabled(attach, IDC_SA_XAUTOPOS));
  EXPECT_FALSE(Enabled(attach, IDC_SA_YFACTOR));
  // The lock is checked on another page, so the choice has to be applied to the grid before
  // switching.
  ASSERT_TRUE(attach->OnApply());

  auto* page = Open<CGScalePP>(grid, kScaling);
  EXPECT_FALSE(Visible(page, IDC_SP_XAUTO));
  EXPECT_TRUE(Visible(page, IDC_SP_XLOCKED));
  EXPECT_FALSE(Enabled(page, IDC_SP_XPROPOSE));
  EXPECT_TRUE(Visible(page, IDC_SP_YAUTO));
  EXPECT_FALSE(Visible(page, IDC_SP_YLOCKED));
  EXPECT_TRUE(Enabled(page, IDC_SP_YPROPOSE));
  SaveWindowPicture(grid->ExportPropSheet()->GetSafeHwnd(), L"zandrel-scaling-page.png");
  (void)partner;
}

TEST_F(ScalePagesTest, AttachPageListsOtherGridsAndMendsFactorsAndPositions) {
  AddGrid(L"G0", 1, 5);
  CTestGrid* grid = AddGrid(L"G1");
  AddGrid(L"G2", 6, 1);
  auto* attach = Open<CPropertyPage>(grid, kAttach);
  auto* combo = static_cast<CComboBox*>(attach->GetDlgItem(IDC_SA_XPARTNER));
  // "(no plot)", G0 and G2: the grid does not offer itself as a partner.
  ASSERT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(ComboEntry(attach, IDC_SA_XPARTNER, 0), L"(no plot)");
  EXPECT_EQ(ComboEntry(attach, IDC_SA_XPARTNER, 1), L"G0");
  EXPECT_EQ(ComboEntry(attach, IDC_SA_XPARTNER, 2), L"G2");
  EXPECT_EQ(combo->GetCurSel(), 0);
  EXPECT_EQ(static_cast<CComboBox*>(attach->GetDlgItem(IDC_SA_YPARTNER))->GetCount(), 3);

  ChooseEntry(attach, IDC_SA_XPARTNER, 2);
  ChooseEntry(attach, IDC_SA_YPARTNER, 1);
  // A factor of 0 would flatten the partner's range to a point, so applying turns it into 1. The
  // offset of 3 is valid and stays, and the key below holds both results.
  SetText(attach, IDC_SA_XFACTOR, L"0");
  SetText(attach, IDC_SA_XOFFSET, L"3");
  Click(attach, IDC_SA_XAUTOPOS);
  Click(attach, IDC_SA_YAUTOPOS);
  ASSERT_TRUE(attach->OnApply());
  EXPECT_EQ(Text(attach, IDC_SA_XFACTOR), L"1");
  EXPECT_EQ(Text(attach, IDC_SA_XOFFSET), L"3");
  EXPECT_FALSE(Checked(attach, IDC_SA_XAUTOPOS));
  EXPECT_TRUE(Checked(attach, IDC_SA_YAUTOPOS));
  EXPECT_EQ(grid->ScalePage()->m_xLocked, 1);
  EXPECT_EQ(grid->ScalePage()->m_yLocked, 1);
  // The keys name the partner by its position code (G2 is the page's third
  // module), with axis, factor, offset and placement.
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"G1-GetScaling_X"), L"C 0 1.000000 3.000000 0");
  SaveWindowPicture(grid->ExportPropSheet()->GetSafeHwnd(), L"zandrel-attach-page.png");
}

// A multi-value display can lend its range to a y axis only.
TEST_F(ScalePagesTest, TheYListAlsoOffersMultiValueDisplays) {
  CTestGrid* grid = AddGrid(L"G1");
  AddGrid<CGMultiValueDisplay>(L"M1", 1, 5);
  CPropertyPage* attach = Open<CPropertyPage>(grid, kAttach);
  // Only the entry for no partner, since M1 is the one other module and appears in the y list
  // alone.
  ASSERT_EQ(static_cast<CComboBox*>(attach->GetDlgItem(IDC_SA_XPARTNER))->GetCount(), 1);
  ASSERT_EQ(static_cast<CComboBox*>(attach->GetDlgItem(IDC_SA_YPARTNER))->GetCount(), 2);
  EXPECT_EQ(ComboEntry(attach, IDC_SA_YPARTNER, 1), L"M1");
}

// At least one axis is always drawn.
TEST_F(ScalePagesTest, DrawAxisCannotHideBothAxes) {
  CTestGrid* grid = AddGrid(L"G1");
  auto* attach = Open<CPropertyPage>(grid, kAttach);
  EXPECT_TRUE(Visible(attach, IDC_SA_XDRAW));
  Click(attach, IDC_SA_YDRAW);
  EXPECT_FALSE(Checked(attach, IDC_SA_YDRAW));
  EXPECT_FALSE(Enabled(attach, IDC_SA_YPARTNER));
  // With y already off, this click would hide the last axis, so the box has to stay checked.
  Click(attach, IDC_SA_XDRAW);
  EXPECT_TRUE(Checked(attach, IDC_SA_XDRAW));
  ASSERT_TRUE(attach->OnApply());
  EXPECT_FALSE(grid->IsXDisabled());
  EXPECT_TRUE(grid->IsYDisabled());
  // No partner was chosen for y: a hidden axis counts as locked as well.
  EXPECT_EQ(grid->ScalePage()->m_yLocked, 1);
  EXPECT_EQ(grid->TicksNLabelsPage()->m_yAxisVisible, 0);
}

TEST_F(ScalePagesTest, AxisPageOffersGridControlsOnlyWithShowGrid) {
  CTestGrid* grid = AddGrid(L"G1");
  // Set explicitly, so the test does not rest on the default of a new grid.
  grid->SetGridProperties(0, 0, 0.03f);
  auto* page = Open<CGGridPP>(grid, kAxis);
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(Enabled(page, IDC_GP_GRID_FRONT));
  EXPECT_FALSE(Enabled(page, IDC_GP_GRID_WIDTH));
  EXPECT_FALSE(Enabled(page, IDC_GP_GRID_COLOR));
  EXPECT_TRUE(Enabled(page, IDC_GP_TICK_LENGTH));
  EXPECT_FALSE(Enabled(page, IDC_GP_EXTRA_X_VALUE));
  Click(page, IDC_GP_SHOW_GRID);
  EXPECT_TRUE(Enabled(page, IDC_GP_GRID_FRONT));
  EXPECT_TRUE(Enabled(page, IDC_GP_GRID_WIDTH));
  EXPECT_TRUE(Enabled(page, IDC_GP_GRID_COLOR));
  // Grid lines and tick length exclude each other: the length field was enabled before the click
  // and is disabled after it.
  EXPECT_FALSE(Enabled(page, IDC_GP_TICK_LENGTH));
  Click(page, IDC_GP_EXTRA_X);
  EXPECT_TRUE(Enabled(page, IDC_GP_EXTRA_X_VALUE));
  SetText(page, IDC_GP_EXTRA_X_VALUE, L"2.5");
  SetText(page, IDC_GP_TICK_LENGTH, L"-0.1");
  SaveWindowPicture(grid->ExportPropSheet()->GetSafeHwnd(), L"zandrel-axis-page.png");
  ASSERT_TRUE(page->OnApply());
  EXPECT_EQ(grid->GridPage()->m_showGrid, 1);
  // Reads the members back from the grid, so the checks below show what the grid took over and not
  // what the page still held. The negative tick length must survive the trip.
  grid->GridPage()->RefreshFromGrid();
  EXPECT_EQ(grid->GridPage()->m_extraXOn, 1);
  EXPECT_FLOAT_EQ(grid->GridPage()->m_extraXValue, 2.5f);
  EXPECT_FLOAT_EQ(grid->GridPage()->m_tickLength, -0.1f);

  // Other modules may keep the extra lines off.
  grid->GridPage()->m_extraYAllowed = 0;
  // The flag was changed directly in the member while the page was open. Leaving the page and
  // returning makes it bring its controls up to date.
  Open<CGGridPP>(grid, kLabelling);
  Open<CGGridPP>(grid, kAxis);
  EXPECT_FALSE(Enabled(page, IDC_GP_EXTRA_Y));
}

TEST_F(ScalePagesTest, LabellingPageHandsItsFormatToTheDialogAndBack) {
  CTestGrid* grid = AddGrid(L"G1");
  // The dialog must later show the first two numbers as the x format: style 1 with 3 decimals.
  grid->SetLabelFormat(1, 3, 0, 2);
  grid->SetAxesVisible(1, 0);
  auto* page = Open<CGTicksNLabelsPP>(grid, kLabelling);
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(Enabled(page, IDC_TL_BELOW));
  EXPECT_FALSE(Enabled(page, IDC_TL_LEFT));
  SaveWindowPicture(grid->ExportPropSheet()->GetSafeHwnd(), L"zandrel-labelling-page.png");
  // CB_GETCURSEL answers -1 when nothing is selected, so -2 still means that the dialog was never
  // read.
  int shownKind = -2;
  std::wstring shownPrecision;
  // Runs while the dialog is open and presses OK itself; without that press the dialog would stay
  // up. It writes to locals of the test, which outlive it.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    shownKind = static_cast<int>(SendDlgItemMessageW(dialog, IDC_LF_X_FORMAT, CB_GETCURSEL, 0, 0));
    shownPrecision = uitest::WindowText(GetDlgItem(dialog, IDC_LF_X_PRECISION));
    SendDlgItemMessageW(dialog, IDC_LF_Y_FORMAT, CB_SETCURSEL, 2, 0);
    SetDlgItemTextW(dialog, IDC_LF_Y_PRECISION, L"5");
    uitest::PressButton(dialog, IDOK);
  });
  uitest::PressButton(page->GetSafeHwnd(), IDC_TL_FORMAT);
  uitest::PumpPending();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(shownKind, 1);
  EXPECT_EQ(shownPrecision, L"3");
  // The dialog's answer lands in the page's members; the grid gets it only with OnApply further
  // down.
  EXPECT_EQ(page->m_yLabelStyle, 2);
  EXPECT_EQ(page->m_yDecimals, 5);

  // A 12-point font keeps its size in points.
  LOGFONTW chosen{};
  // -16 is 12 points at 96 dots per inch, since 16 * 72 / 96 = 12. The second argument of
  // TakeChosenFont is the size in tenths of a point, so 120 gives the -12 expected below, whatever
  // the screen's resolution.
  chosen.lfHeight = -16;
  lstrcpynW(chosen.lfFaceName, L"Tahoma", LF_FACESIZE);
  page->TakeChosenFont(chosen, 120);
  EXPECT_EQ(page->m_font.lfHeight, -12);
  ASSERT_TRUE(page->OnApply());
  EXPECT_EQ(grid->GetLabelFont().lfHeight, -12);
  EXPECT_STREQ(grid->GetLabelFont().lfFaceName, L"Tahoma");
  grid->TicksNLabelsPage()->RefreshFromGrid();
  EXPECT_EQ(grid->TicksNLabelsPage()->m_yLabelStyle, 2);
  EXPECT_EQ(grid->TicksNLabelsPage()->m_yDecimals, 5);
}

// The font dialog itself: 12 points typed into its size box.
TEST_F(ScalePagesTest, ATwelvePointFontFromTheFontDialog) {
  CTestGrid* grid = AddGrid(L"G1");
  auto* page = Open<CGTicksNLabelsPP>(grid, kLabelling);
  std::wstring title;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    const int sizeBox = 0x472;  // the common font dialog's size combo
    HWND size = GetDlgItem(dialog, sizeBox);
    // A start index of -1 searches the whole list. The selection is again announced by hand, and
    // the text is set afterwards in any case, so a list without a 12 works too.
    const LRESULT found = SendMessageW(size, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"12"));
    if (found != CB_ERR) {
      SendMessageW(size, CB_SETCURSEL, found, 0);
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(sizeBox, CBN_SELCHANGE), reinterpret_cast<LPARAM>(size));
    }
    SetDlgItemTextW(dialog, sizeBox, L"12");
    uitest::PressButton(dialog, IDOK);
  });
  uitest::PressButton(page->GetSafeHwnd(), IDC_TL_FONT);
  uitest::PumpPending();
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(page->m_font.lfHeight, -12) << title;
}

// ---------------------------------------------------------------------------
// The format dialogs

class FormatDialogTest : public testing::Test {
protected:
  // Both tests share this, so a failed check in the first cannot leave message boxes suppressed
  // for later ones.
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }
};

TEST_F(FormatDialogTest, TheLabelFormatRefusesTenDecimals) {
  AfxSetMessageBoxSuppressed(true, IDOK);
  CLabelFormatDlg dialog;
  dialog.m_xFormat = 0;
  dialog.m_yFormat = 3;
  bool stayed = false;
  std::wstring message;
  int entries = 0;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
    entries = static_cast<int>(SendDlgItemMessageW(window, IDC_LF_Y_FORMAT, CB_GETCOUNT, 0, 0));
    SaveWindowPicture(window, L"zandrel-label-format-dialog.png");
    // 10 is the first value over the limit and 9 the last one allowed, so the two presses of OK
    // test both sides of it.
    SetDlgItemTextW(window, IDC_LF_X_PRECISION, L"10");
    uitest::PressButton(window, IDOK);
    // Lets the press be handled before the window is examined; otherwise it could look open merely
    // because OK had not been processed yet.
    uitest::PumpPending();
    stayed = IsWindow(window) && IsWindowVisible(window);
    message = AfxGetLastMessageBoxText().GetString();
    SetDlgItemTextW(window, IDC_LF_X_PRECISION, L"9");
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(entries, 4);
  EXPECT_TRUE(stayed);
  // Looks just for the digits of the limits, 0 and 9, and leaves the wording open.
  EXPECT_NE(message.find(L"0"), std::wstring::npos) << message;
  EXPECT_NE(message.find(L"9"), std::wstring::npos) << message;
  EXPECT_EQ(dialog.m_xPrecision, 9);
  EXPECT_EQ(dialog.m_yFormat, 3);
}

TEST_F(FormatDialogTest, TheNumberFormatTakesAnyPrecisionAndLacksKindTwo) {
  CZahlenFormatDlg dialog;
  // The list has two entries, 0 and 1, so 2 selects nothing. OK then writes that missing selection
  // back as -1; callers must expect a value that names no format.
  dialog.m_format = 2;
  int shown = 0;
  int entries = 0;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
    shown = static_cast<int>(SendDlgItemMessageW(window, IDC_NF_FORMAT, CB_GETCURSEL, 0, 0));
    entries = static_cast<int>(SendDlgItemMessageW(window, IDC_NF_FORMAT, CB_GETCOUNT, 0, 0));
    SaveWindowPicture(window, L"zandrel-number-format-dialog.png");
    SetDlgItemTextW(window, IDC_NF_PRECISION, L"1000");
    uitest::PressButton(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(shown, CB_ERR);
  EXPECT_EQ(dialog.m_format, -1);
  EXPECT_EQ(dialog.m_precision, 1000);

  // Values the list does know pass through unchanged, including a precision of 10, which the label
  // format dialog refuses.
  CZahlenFormatDlg second;
  second.m_format = 1;
  second.m_precision = 10;
  uitest::WhenShown again(uitest::kDialogClass, [&](HWND window) { uitest::PressButton(window, IDOK); });
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(second.m_format, 1);
  EXPECT_EQ(second.m_precision, 10);
}

}  // namespace scalepagestest
