// The area cover's pages in the cover's sheet as real windows: the area
// page's loading, saving and file choice with their questions, the range
// check, the enabling under the lock, the point list and its buttons, the
// refusal while locked, and their pictures.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "ModuleSheetSupport.h"
#include "BelqoraTestSupport.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace coverpagestest {

// Runs the area cover's property pages as real windows and checks the cover behind them. SetUp
// places and post-creates one cover; a test then opens a page with Open, fills controls or presses
// buttons, pumps the messages, and reads the result from the cover, the controls, the recorded
// message boxes or the seas. Open stores the sheet that Apply, Picture and TearDown use, so it
// comes before the first two. Lock goes through the cover's command and is sent before Open where
// a page has to start locked.
class CoverPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Boxes are answered without being shown and their texts recorded for LastMessage; a real
    // modal box would halt the run.
    AfxSetMessageBoxSuppressed(true, IDOK);
    layout = std::make_unique<CResourceSea>(4001);
    // The numbers are x, y, height, width, so the cover is 10 wide and 5 high. The line's prefix
    // has to equal the name given to Add below.
    layout->SetLine(L"Area_CGRectangle", L"0.5 0.5 5 10 1");
    top.Make(L"Page", layout.get(), 1000, 800);
    top.TheProjectSea(&folder.Application());
    cover = top.Add<CGCoverSpektro>(L"CGCoverSpektro", L"Area");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use the cover without
    // a null check of their own.
    ASSERT_NE(cover, nullptr);
    cover->PostCreate();
  }
  void TearDown() override {
    // The sheet goes before the page window it belongs to, and the suppression is lifted last, so
    // a question raised while closing still opens no real box. The pointer is null here if the
    // test opened no sheet.
    modulesheet::CancelIfOpen(sheet);
    top.CloseWindow();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
  }

  // The sheet is fetched after OnPopupDialog has run. A property page gets its window when it is
  // first activated, so the handle is read last; callers stop on a null one with ASSERT_NE.
  HWND Open(CPropertyPage* page) {
    cover->OnPopupDialog();
    uitest::PumpPending();
    sheet = cover->ExportPropSheet();
    EXPECT_GE(sheet->GetPageIndex(page), 0) << "the page is in the sheet";
    sheet->SetActivePage(page);
    uitest::PumpPending();
    return page->GetSafeHwnd();
  }
  void Apply() {
    // The pump lets a posted press reach the page before the caller looks at the outcome.
    sheet->PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  static void SetText(HWND page, int id, const wchar_t* text) { ::SetDlgItemTextW(page, id, text); }
  static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
  // Gives the newest recorded text, or an empty string if no box came up, so a missing message
  // fails the comparison instead of reading the back of an empty record.
  static std::wstring LastMessage() {
    const auto record = AfxGetMessageBoxRecord();
    return record.empty() ? std::wstring() : std::wstring(record.back().text.GetString());
  }
  std::wstring SeaPathOf(CGCoverSpektro*) const { return folder.Folder() + L"SpectroSection.sea"; }
  static std::wstring Cell(HWND list, int row, int column) {
    // Holds 63 characters and the terminator, longer text is cut; the zero fill makes an absent
    // cell read as empty.
    wchar_t text[64] = {};
    ListView_GetItemText(list, row, column, text, 64);
    return text;
  }
  void Picture(const wchar_t* name) {
    HWND window = sheet->GetSafeHwnd();
    RECT outer;
    ::GetWindowRect(window, &outer);
    // The window rectangle is in screen coordinates, so the bitmap takes its size from the
    // differences; frame and title are included.
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
    PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (std::size_t i = 0; i < cover->Points().NPaare(); ++i)
      xs.push_back(cover->Points().Punkt(i));
    return xs;
  }
  // The lock acts in the pages' handlers, not in the cover's own methods: NeuerPunkt still adds a
  // point after Lock(true).
  void Lock(bool on) {
    CGraphModCommand lock(L"CoverSpektro:Sperren");
    lock.IntValue = on ? 1 : 0;
    cover->ProcessGMCommand(&lock);
  }

  // Members are destroyed in reverse order, so the top module goes before the layout and the
  // folder whose seas it was given.
  belqoratest::CSeasInTempFolder folder;
  std::unique_ptr<CResourceSea> layout;
  graphmodtest::CTestTopModule top;
  CGCoverSpektro* cover = nullptr;
  // Null until a test has opened the sheet.
  CGModPropSheet* sheet = nullptr;
};

// The strict chain needs no fixed positions. A page that is absent has a negative index, so the
// first check and the three comparisons together also prove that the four pages are present.
TEST_F(CoverPagesTest, TheSheetHoldsTheCoverPageThenAreaRangeAndPoints) {
  cover->OnPopupDialog();
  uitest::PumpPending();
  sheet = cover->ExportPropSheet();
  const int coverPage = sheet->GetPageIndex(cover->CoverPage());
  const int area = sheet->GetPageIndex(cover->AreaPage());
  const int range = sheet->GetPageIndex(cover->RangePage());
  const int points = sheet->GetPageIndex(cover->PointsPage());
  EXPECT_GE(coverPage, 0);
  EXPECT_GT(area, coverPage);
  EXPECT_GT(range, area);
  EXPECT_GT(points, range);
}

// Equal ends, 40 to 40, count as an empty range: Apply reports it and the cover stays at 0 to
// 1000. The refused text remains in the edits, which is why the second half sets only the maximum
// to 60 and still gets 40 as minimum.
TEST_F(CoverPagesTest, AnEmptyRangeIsRefusedAndTheOldRangeKept) {
  HWND page = Open(cover->RangePage());
  ASSERT_NE(page, nullptr);
  SetText(page, IDC_CR_Y_MIN, L"40");
  SetText(page, IDC_CR_Y_MAX, L"40");
  Apply();
  EXPECT_EQ(LastMessage(), L"Invalid range!");
  EXPECT_FLOAT_EQ(cover->YMin(), 0);
  EXPECT_FLOAT_EQ(cover->YMax(), 1000);

  ::CheckDlgButton(page, IDC_CR_AUTO, BST_UNCHECKED);
  // CheckDlgButton changes the mark without notifying the page, so the click is delivered
  // separately. The box stays unchecked, as the automatic range of 0 after Apply shows.
  uitest::PressButton(page, IDC_CR_AUTO);
  SetText(page, IDC_CR_X_MIN, L"10");
  SetText(page, IDC_CR_X_MAX, L"20");
  SetText(page, IDC_CR_Y_MAX, L"60");
  ::CheckDlgButton(page, IDC_CR_DB, BST_UNCHECKED);
  Apply();
  EXPECT_FLOAT_EQ(cover->XMin(), 10);
  EXPECT_FLOAT_EQ(cover->XMax(), 20);
  EXPECT_FLOAT_EQ(cover->YMin(), 40);
  EXPECT_FLOAT_EQ(cover->YMax(), 60);
  EXPECT_EQ(cover->DB(), 0);
  EXPECT_EQ(cover->AutoRange(), 0);
  // Apply alone writes the range to the layout, no Save is called. The minimum of x leads the
  // line, and comparing two characters leaves its decimals open.
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(*layout, L"Area-Wertebereich").substr(0, 2), L"10");
  Picture(L"belqora-range-page.png");
}

// Lock and automatic range work together: with the lock on, the edits are still open while the
// range is automatic and close once it is switched off.
TEST_F(CoverPagesTest, TheRangeEditsCloseOnlyWithoutAutomaticRangeAndWithTheLock) {
  Lock(true);
  HWND page = Open(cover->RangePage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Enabled(page, IDC_CR_X_MIN)) << "automatic range on";
  ::CheckDlgButton(page, IDC_CR_AUTO, BST_UNCHECKED);
  uitest::PressButton(page, IDC_CR_AUTO);
  uitest::PumpPending();
  for (int id : {IDC_CR_X_MIN, IDC_CR_X_MAX, IDC_CR_Y_MIN, IDC_CR_Y_MAX})
    EXPECT_FALSE(Enabled(page, id)) << id;
  // Closed edits don't stop the Apply button, so the refusal has to come from the page's apply
  // step as well; the cover keeps its automatic range.
  Apply();
  EXPECT_EQ(LastMessage(), L"Diese Funktion ist zur Zeit gesperrt.");
  EXPECT_EQ(cover->AutoRange(), 1) << "no change while locked";
}

// Entered as 300 then 100, the points are listed by rising x. The page shows full widths while the
// cover stores half-widths, so 1.5 is listed as 3 and an entered 8 is stored as 4.
TEST_F(CoverPagesTest, ThePointListShowsFullWidthsAndTheButtonsEditPoints) {
  cover->NeuerPunkt(300, 40, 1.5f);
  cover->NeuerPunkt(100, 20, 2);
  HWND page = Open(cover->PointsPage());
  ASSERT_NE(page, nullptr);
  HWND list = ::GetDlgItem(page, IDC_CP_LIST);
  ASSERT_EQ(ListView_GetItemCount(list), 2);
  EXPECT_EQ(Cell(list, 0, 0), L"100");
  EXPECT_EQ(Cell(list, 1, 0), L"300");
  EXPECT_EQ(Cell(list, 1, 1), L"40");
  EXPECT_EQ(Cell(list, 1, 2), L"3") << "half-width 1.5 listed as 3";

  // Selecting by state notifies the page just as a click on the row would, and the page then
  // copies the row into the edits.
  ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  uitest::PumpPending();
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_CP_X)), L"300") << "the row's point in the edits";

  SetText(page, IDC_CP_X, L"200");
  SetText(page, IDC_CP_Y, L"30");
  SetText(page, IDC_CP_WIDTH, L"8");
  uitest::PressButton(page, IDC_CP_NEW);
  uitest::PumpPending();
  // Fatal, because the next lines read index 1; 200 lands there, between 100 and 300.
  ASSERT_EQ(cover->Points().NPaare(), 3u);
  EXPECT_FLOAT_EQ(cover->Points().Punkt(1), 200);
  EXPECT_FLOAT_EQ(cover->HalfWidths().Wert(1), 4) << "width / 2";
  EXPECT_EQ(ListView_GetItemCount(list), 3) << "refilled after the result";

  // The list was refilled, so a row is selected afresh. Row 0 holds x 100, which leaves 200 and
  // 300 after the delete.
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  uitest::PumpPending();
  uitest::PressButton(page, IDC_CP_DELETE);
  uitest::PumpPending();
  EXPECT_EQ(Xs(), (std::vector<float>{200, 300}));
  Picture(L"belqora-points-page.png");
}

TEST_F(CoverPagesTest, WhileLockedNewPointIsRefusedAndTheListStays) {
  cover->NeuerPunkt(100, 20, 2);
  Lock(true);
  HWND page = Open(cover->PointsPage());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Enabled(page, IDC_CP_NEW)) << "closed at opening";
  EXPECT_FALSE(Enabled(page, IDC_CP_LIST));
  // A disabled button sends no click, so the command message is sent straight to the page. That
  // reaches the handler behind the closed button, which has to refuse by itself.
  SetText(page, IDC_CP_X, L"500");
  ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_CP_NEW, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_CP_NEW)));
  uitest::PumpPending();
  EXPECT_EQ(LastMessage(), L"Diese Funktion ist zur Zeit gesperrt.");
  EXPECT_EQ(cover->Points().NPaare(), 1u);
  EXPECT_EQ(ListView_GetItemCount(::GetDlgItem(page, IDC_CP_LIST)), 1);
}

TEST_F(CoverPagesTest, TheTooltipsAndPageTextsComeFromTheLibrary) {
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_COVER_TIP_NEW_POINT)), L"Insert new point");
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_COVER_TIP_FILL_COLOUR)), L"Area fill colour");
  // The locked text is the same German sentence under Italian as under the English used by the
  // other tests, whereas the range text changes with the language.
  AfxSetResourceLanguage(MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN));
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_COVER_LOCKED)), L"Diese Funktion ist zur Zeit gesperrt.");
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_EQ(std::wstring(LoadModuleString(IDS_BQ_COVER_INVALID_RANGE)), L"Ungültiger Bereich!");
  // The language is not part of the fixture and outlasts the test; later tests compare English
  // texts, so it is put back.
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
}

// Adds a saved area to the base fixture, so that the area page has something to list, load and
// overwrite. The base class still builds the cover and closes the sheet.
class CoverAreaPageTest : public CoverPagesTest {
protected:
  // Area "A" with one point saved and shown.
  void SaveAreaA() {
    // The area is made current before the point is added, because saving writes the points under
    // the current area's name.
    cover->TypDatenLaden(L"A", true);
    cover->NeuerPunkt(10, 20, 0.5f);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(cover->TypDatenSpeichern());
  }
  // Reads the list selection, not the edit text. A name that was merely typed has no selection,
  // CB_GETCURSEL gives -1, and the result is "(none)".
  static std::wstring ComboSelection(HWND page) {
    HWND combo = ::GetDlgItem(page, IDC_CA_AREA);
    const int index = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
      return L"(none)";
    wchar_t text[64] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string FileBytes() const { return belqoratest::FileBytes(cover->CurveSeaFile().GetString()); }
};

TEST_F(CoverAreaPageTest, LoadingANewNameAnsweredNoKeepsThePreviousArea) {
  SaveAreaA();
  HWND page = Open(cover->AreaPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ComboSelection(page), L"A");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_CA_FILE)), std::wstring(cover->CurveSeaFile().GetString()));
  ::SetDlgItemTextW(page, IDC_CA_AREA, L"New");
  // Replaces the IDOK from SetUp, since the question is answered with Yes or No. No brings the
  // combo box back from the typed name to A.
  AfxSetMessageBoxSuppressed(true, IDNO);
  uitest::PressButton(page, IDC_CA_LOAD);
  uitest::PumpPending();
  EXPECT_EQ(LastMessage(), L"Area definition 'New' not found.\nCreate it?");
  EXPECT_EQ(cover->CurrentArea(), L"A");
  EXPECT_EQ(cover->Points().NPaare(), 1u);
  EXPECT_EQ(ComboSelection(page), L"A");

  ::SetDlgItemTextW(page, IDC_CA_AREA, L"New");
  AfxSetMessageBoxSuppressed(true, IDYES);
  uitest::PressButton(page, IDC_CA_LOAD);
  uitest::PumpPending();
  // Yes creates the area and makes it current with no points. Its name also goes into the
  // application sea.
  EXPECT_EQ(cover->CurrentArea(), L"New");
  EXPECT_EQ(cover->Points().NPaare(), 0u);
  EXPECT_EQ(ComboSelection(page), L"New");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(folder.Application(), L"Area-AktuellerTyp"), L"New");
  Picture(L"belqora-area-page.png");
}

TEST_F(CoverAreaPageTest, WhileLockedTheButtonsRefuseButApplyStillSavesAndLoads) {
  SaveAreaA();
  Lock(true);
  HWND page = Open(cover->AreaPage());
  ASSERT_NE(page, nullptr);
  uitest::PressButton(page, IDC_CA_SAVE);
  uitest::PumpPending();
  EXPECT_EQ(LastMessage(), L"Diese Funktion ist zur Zeit gesperrt.");
  // Adding the point directly bypasses the page, so there is something new for Apply to save while
  // the Save button refuses.
  cover->NeuerPunkt(30, 40, 1);
  Apply();
  EXPECT_NE(FileBytes().find("\t30.000000 40.000000 1.000000 "), std::string::npos) << "saved";
  EXPECT_EQ(cover->Points().NPaare(), 2u) << "and loaded again";
}

TEST_F(CoverAreaPageTest, ChoosingTheCurrentFileChangesOnlyTheShownPath) {
  SaveAreaA();
  HWND page = Open(cover->AreaPage());
  ASSERT_NE(page, nullptr);
  const CString file = cover->CurveSeaFile();
  // The answer has to be in place before the press, because the file dialog is asked for while the
  // press is handled.
  CFileDialogSeam::AnswerNext(file);
  uitest::PressButton(page, IDC_CA_CHOOSE);
  uitest::PumpPending();
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(page, IDC_CA_FILE)), std::wstring(file.GetString()));
  EXPECT_EQ(cover->CurrentArea(), L"A");
  EXPECT_EQ(cover->Points().NPaare(), 1u);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(std::wstring(request.strTitle.GetString()), L"See-Datei laden");
}

TEST_F(CoverAreaPageTest, AFileAnotherCoverHasOpenAsksTheGermanQuestionFirst) {
  SaveAreaA();
  HWND page = Open(cover->AreaPage());
  ASSERT_NE(page, nullptr);
  const std::wstring other = folder.Folder() + L"Other.sea";
  CResourceList loaded(CSeaBase::MessagesSea(), CGCoverSpektro::kLoadedFilesList);
  // Entering the path in the shared list of loaded files is enough to make the file count as open
  // elsewhere; no second cover is needed.
  loaded.AddLineTail()->SetText(CString(other.c_str()), 0);
  CFileDialogSeam::AnswerNext(other.c_str());
  AfxSetMessageBoxSuppressed(true, IDNO);
  uitest::PressButton(page, IDC_CA_CHOOSE);
  uitest::PumpPending();
  EXPECT_EQ(LastMessage().substr(0, 8), L"Achtung!");
  EXPECT_EQ(cover->CurveSeaFile(), CString(SeaPathOf(cover).c_str())) << "No: the cover keeps its file";

  // With the entry left in, the question would come again and the No still set would keep the old
  // file. Without it the choice goes through unasked, and the cover starts in area 0 with nothing
  // selected.
  loaded.RemoveAll();
  CFileDialogSeam::AnswerNext(other.c_str());
  uitest::PressButton(page, IDC_CA_CHOOSE);
  uitest::PumpPending();
  EXPECT_EQ(cover->CurveSeaFile(), CString(other.c_str()));
  EXPECT_EQ(cover->CurrentArea(), L"0");
  EXPECT_EQ(ComboSelection(page), L"(none)");
}

}  // namespace coverpagestest
