// The layout view container: zoom steps, the view keys and their older
// form, opening and closing its frame, the modified flag and the scaling
// setting the modules read, printing on request, and writing the layout
// file with the write protection honoured.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutViewFixture.h"
#include "support/FailingStep.h"
#include "support/TempFolder.h"

namespace {

using layouttest::CMemoryLayoutSeas;
using layouttest::LayoutFixture;

TEST(LayoutZoomTest, StepsUpAndDownFromEachZoom) {
  struct Case {
    int zoom, up, down;
  };
  // A zoom between two steps goes to the nearest step on either side, so 30 gives 50 or 25 and 76
  // gives 100 or 75. Zoom 0 behaves like 100. At the ends, 25 and 1000, the zoom stays where it
  // is.
  const Case cases[] = {{0, 150, 75},  {25, 50, 25},  {30, 50, 25},    {50, 75, 25},     {51, 75, 50},   {60, 75, 50},
                        {75, 100, 50}, {76, 100, 75}, {100, 150, 75}, {700, 1000, 500}, {1000, 1000, 700}};
  for (const Case& c : cases) {
    EXPECT_EQ(CLayoutViewContainer::NextZoomStep(c.zoom, 1), c.up) << c.zoom;
    EXPECT_EQ(CLayoutViewContainer::NextZoomStep(c.zoom, -1), c.down) << c.zoom;
    // No direction gives 0, which is not a step. A caller must not take it for a new percentage,
    // since 0 is itself a zoom that can be set.
    EXPECT_EQ(CLayoutViewContainer::NextZoomStep(c.zoom, 0), 0) << c.zoom;
  }
}

TEST_F(LayoutFixture, ZoomLimitsAndTheKeyWrittenAtOnce) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  layout->SetZoom(25);
  // At 25 the next step down is 25 again, and a step that changes nothing counts as not possible.
  EXPECT_FALSE(layout->CanZoomInOut(-1));
  EXPECT_TRUE(layout->CanZoomInOut(1));
  layout->SetZoom(1000);
  EXPECT_FALSE(layout->CanZoomInOut(1));
  EXPECT_TRUE(layout->CanZoomInOut(-1));
  layout->SetZoom(0);
  EXPECT_TRUE(layout->CanZoomInOut(1));
  EXPECT_TRUE(layout->CanZoomInOut(-1));
  EXPECT_FALSE(layout->CanZoomInOut(0));
  layout->ZoomInOut(-1);
  // From 0 the step down leads to 75, as it would from 100. The key is compared without any save
  // in between, so zooming itself writes it.
  EXPECT_EQ(layout->Zoom(), 75);
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"Zoom"), L"75");
}

TEST_F(LayoutFixture, CreateReadsTheViewKeysAndOrdersTheSheet) {
  CResourceSea& sea = seas.Layout();
  // The view keys carry no instance name, unlike the keys of modules such as R1_CGRectangle. They
  // have to be there before the layout is created, because that is when they are read.
  sea.SetLine(L"Zoom", L"150");
  sea.SetLine(L"Gitterweite", L"0.5");
  sea.SetLine(L"Druckrand", L"12 7");
  sea.SetLine(L"AutoDrucken", L"1");
  sea.SetLine(L"EditMode", L"1");
  CLayoutViewContainer* layout = MakeLayout(L"L1", sea);
  EXPECT_EQ(layout->Zoom(), 150);
  EXPECT_FLOAT_EQ(layout->GridWidth(), 0.5f);
  EXPECT_EQ(layout->MarginX(), 12);
  EXPECT_EQ(layout->MarginY(), 7);
  EXPECT_EQ(layout->AutoDrucken(), 1);
  EXPECT_EQ(layout->EditMode(), 1);
  // No key asks for the frame to be open at start, so creating the layout leaves it closed.
  EXPECT_FALSE(layout->FrameLebt());
  CPropertySheet* sheet = layout->ExportPropSheetBase();
  ASSERT_EQ(sheet->GetPageCount(), 4);
  EXPECT_EQ(sheet->GetPage(0), layout->ViewPage());
  EXPECT_EQ(sheet->GetPage(1), layout->ColoursPage());
  EXPECT_EQ(sheet->GetPage(2), layout->PageFormatPage());
  EXPECT_EQ(sheet->GetPage(3), layout->CarbonCopyPage());
  EXPECT_EQ(layout->ViewPage()->TooltipText(), L"Module instance name: L1");
  EXPECT_TRUE(layout->IsKindOf(RUNTIME_CLASS(CGOutputWndContainer)));
  EXPECT_EQ(layout->ModuleName(), L"Layout View");
}

TEST_F(LayoutFixture, TheOlderOpenAtStartKeyIsConvertedAndTheFrameOpens) {
  CResourceSea& sea = seas.Layout();
  // The older key has the instance name in front. Creating the layout moves its value to the plain
  // key and deletes the old one, so the conversion happens once.
  sea.SetLine(L"L1-BeimStartOffen", L"1");
  CLayoutViewContainer* layout = MakeLayout(L"L1", sea);
  EXPECT_FALSE(sea.HasEntry(L"L1-BeimStartOffen"));
  EXPECT_EQ(CMemoryLayoutSeas::Line(sea, L"BeimStartOffen"), L"1");
  EXPECT_TRUE(layout->FrameLebt());
  ASSERT_NE(layout->View(), nullptr);
  // While the frame is open, the view serves as the window of the page and is listed among the
  // output windows.
  EXPECT_EQ(layout->PageWindow(), layout->View());
  EXPECT_TRUE(layout->OutputWindows().Find(layout->View()) != nullptr);
}

TEST_F(LayoutFixture, OpenAtStartIsDecidedWhenTheFrameDies) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  EXPECT_FALSE(layout->FrameLebt());
  // The command works as a switch: it opens a closed frame, and the same call further down closes
  // the open one.
  layout->OnUserIfCommand(0);
  ASSERT_TRUE(layout->FrameLebt());
  layout->SaveCompletePage(false, true);
  // Saving with the frame open records it as open at start. Closing the frame later by hand takes
  // that back.
  EXPECT_TRUE(layout->OpenAtStart());
  layout->OnUserIfCommand(0);
  // The messages still waiting are handled first, so the frame is completely gone when its state
  // is read.
  uitest::PumpPending();
  EXPECT_FALSE(layout->FrameLebt());
  EXPECT_EQ(layout->View(), nullptr);
  EXPECT_TRUE(layout->OutputWindows().IsEmpty());
  EXPECT_FALSE(layout->OpenAtStart());

  CFensterManager mainWindow(L"Main", CFensterManager::MainWindow);
  layout->ShowView();
  // Closing because the program ends does not count as closing by hand, so the layout will open
  // again at the next start. The flag is taken back before the waiting messages are handled, and
  // the answer is still true, so it was settled during CloseView.
  mainWindow.SetNowExit(true);
  layout->CloseView();
  mainWindow.SetNowExit(false);
  uitest::PumpPending();
  EXPECT_TRUE(layout->OpenAtStart());
}

TEST_F(LayoutFixture, TheFrameFollowsTheLayoutWhileItIsOpen) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  // The result tells whether there was a frame to work on: 0 without one, and 1 with one whether
  // the cursor is switched on or off.
  EXPECT_EQ(layout->WaitCursor(1), 0);
  layout->MaximizeView();  // nothing without a frame
  layout->ShowView();
  ASSERT_NE(layout->Frame(), nullptr);
  EXPECT_EQ(layout->WaitCursor(1), 1);
  EXPECT_EQ(layout->WaitCursor(0), 1);
  layout->ChangeLayoutName(L"Order report");
  EXPECT_STREQ(layout->LayoutName(), L"Order report");
  EXPECT_EQ(layout->UserName(), L"Order report");
  CString text;
  layout->View()->GetWindowText(text);
  // A new name reaches the title of the open window at once, without closing and showing the view
  // again.
  EXPECT_EQ(text, L"Order report");
  layout->MinimizeView();
  EXPECT_TRUE(layout->Frame()->IsIconic());
  // Showing an open layout again restores its frame.
  layout->ShowView();
  EXPECT_FALSE(layout->Frame()->IsIconic());
  layout->MaximizeView();
  EXPECT_TRUE(layout->Frame()->IsZoomed());
}

TEST_F(LayoutFixture, ModuleChangesMarkTheLayoutModifiedAndLoadingClearsIt) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CGRectangle* box = AddModule(layout, L"CGRectangle", L"R1", 1, 1, 2, 2, RGB(0, 0, 255));
  layout->PostCreate();
  // Adding modules and finishing the tree leaves the flag clear. Only the move below counts as a
  // change by the user.
  EXPECT_FALSE(layout->LayoutModified());
  box->SetPos(3, 3, false);
  EXPECT_TRUE(layout->LayoutModified());
  layout->LoadSettings(nullptr);
  // Even a null sea clears the flag, so a reload without a new source also ends the modified
  // state.
  EXPECT_FALSE(layout->LayoutModified());
  EXPECT_EQ(box->LayoutViewContainer(), layout);
}

// The text box's may-be-cleared text and the scale grid's scaling follow
// the layout's save-scaling setting.
TEST_F(LayoutFixture, TheSaveScalingSettingDecidesWhatModulesStore) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  auto* text = AddModule<CGTextBox>(layout, L"CGTextBox", L"T1", 1, 1, 5, 2, RGB(255, 255, 255));
  auto* grid = AddModule<CGScaleGrid>(layout, L"CGScaleGrid", L"S1", 1, 4, 8, 6, RGB(255, 255, 255));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(grid, nullptr);
  // Only a text that may be cleared depends on the scaling setting, so this has to be set for the
  // text key to stay away in the first half.
  text->SetMayBeCleared(true);
  CResourceSea& sea = seas.Layout();

  layout->SetSaveScalingPrefs(false);
  // Creating the modules may have written these keys. They are deleted so that a key found
  // afterwards must come from SaveAll.
  sea.Delete(L"S1_CGScaleGrid_XScale");
  sea.Delete(L"S1_CGScaleGrid_YScale");
  sea.Delete(L"T1_CGTextBox_Text");
  // 239 characters is the longest text stored as it is. One more, tried at the end, and a single
  // dash is stored in its place.
  text->SetTextStr(CString(L'a', 239));
  layout->SaveAll(false);
  EXPECT_FALSE(grid->SaveScalingSettings());
  EXPECT_FALSE(sea.HasEntry(L"S1_CGScaleGrid_XScale"));
  EXPECT_FALSE(sea.HasEntry(L"S1_CGScaleGrid_YScale"));
  EXPECT_FALSE(sea.HasEntry(L"T1_CGTextBox_Text"));

  layout->SetSaveScalingPrefs(true);
  layout->SaveAll(false);
  EXPECT_TRUE(grid->SaveScalingSettings());
  EXPECT_TRUE(sea.HasEntry(L"S1_CGScaleGrid_XScale"));
  EXPECT_TRUE(sea.HasEntry(L"S1_CGScaleGrid_YScale"));
  CString stored;
  sea.LookupString(lookup::read_only, L"T1_CGTextBox_Text", stored, 0);
  EXPECT_EQ(stored.GetLength(), 239);
  text->SetTextStr(CString(L'a', 240));
  layout->SaveAll(false);
  sea.LookupString(lookup::read_only, L"T1_CGTextBox_Text", stored, 0);
  EXPECT_EQ(stored, L"-");
}

TEST_F(LayoutFixture, SaveWritesTheViewKeysAndTheTreeUnderPage) {
  CResourceSea& sea = seas.Layout();
  // This list stands under the instance name, as older layouts have it. It shows that writing the
  // tree under Page leaves such a list alone.
  sea.AddListLine(L"L1.Modules", L"CGRectangle Old Old 12");
  CLayoutViewContainer* layout = MakeLayout(L"L1", sea);
  AddModule(layout, L"CGRectangle", L"R1", 1, 1, 2, 2, RGB(0, 0, 255));
  layout->SetZoom(200);
  // SetZoom has already written the key, so it is removed to show that SaveAll writes it again.
  sea.Delete(L"Zoom");
  layout->SaveAll(true);
  EXPECT_EQ(CMemoryLayoutSeas::Line(sea, L"Zoom"), L"200");
  EXPECT_TRUE(sea.IsListEntry(L"Page"));
  EXPECT_TRUE(sea.IsListEntry(L"Page.Modules"));
  // No older list is deleted.
  EXPECT_TRUE(sea.IsListEntry(L"L1.Modules"));
  // RemoveParams takes the view keys and the old pen widths, not the open state.
  sea.SetLine(L"SigCurvePlotDefaultPenWidths", L"1 2 3");
  layout->RemoveParams();
  for (const wchar_t* key : {L"Zoom", L"AutoDrucken", L"Gitterweite", L"Druckrand", L"EditMode",
                             L"SigCurvePlotDefaultPenWidths", L"PageFormat"})
    EXPECT_FALSE(sea.HasEntry(key)) << CStringA(key).GetString();
  // Both of these keys describe the layout itself and survive the removal of its view settings.
  EXPECT_TRUE(sea.HasEntry(L"BeimStartOffen"));
  EXPECT_TRUE(sea.HasEntry(L"LayoutName"));
}

// A layout built into a layout's tree is a module of the outer page: it
// writes none of the outer page's keys or lists.
TEST_F(LayoutFixture, ALayoutInsideALayoutWritesNoKeysOfItsOwn) {
  CResourceSea& sea = seas.Layout();
  sea.SetLine(L"Zoom", L"150");
  // The inner layout is not created by hand but from this line of the outer page's module list.
  // The class named here is what makes the cast below valid.
  sea.AddListLine(L"Page.Modules", L"CLayoutViewContainer Inner Inner 12");
  CLayoutViewContainer* outer = MakeLayout(L"L1", sea);
  // GetHead may not be called on an empty list, so the count is asserted first.
  ASSERT_EQ(outer->SubModules().GetCount(), 1);
  auto* inner = static_cast<CLayoutViewContainer*>(outer->SubModules().GetHead());
  inner->SetZoom(25);
  outer->SaveAll(true);
  // Both layouts use the same sea and the same plain key. Had the inner one written its zoom, 25
  // would stand here and the outer page would open with it.
  EXPECT_EQ(CMemoryLayoutSeas::Line(sea, L"Zoom"), L"150");
  CResourceList modules(&sea, L"Page.Modules");
  EXPECT_EQ(modules.NrElements(), 1u);
}

TEST_F(LayoutFixture, TheDefaultPaperSizes) {
  // The list goes into the application's sea and not into a layout, so the layouts share it.
  CLayoutViewContainer::CreateDefaultPaperSizeList(&seas.Application());
  CResourceList list(&seas.Application(), L"GOutputWnd_PaperSizes");
  // The count also guards the loop, whose index runs into two arrays of five elements.
  ASSERT_EQ(list.NrElements(), 5u);
  const wchar_t* names[] = {L"A4 portrait", L"A4 landscape", L"Letter, portrait", L"Letter, landscape",
                            L"Widescreen"};
  const float widths[] = {21.0f, 29.7f, 21.59f, 27.94f, 38.4f};
  int i = 0;
  for (bool more = list.GotoHead(); more; more = list.GotoNext(), ++i) {
    EXPECT_EQ(list.GetCurrentLine()->GetString(0), names[i]);
    EXPECT_NEAR(list.GetCurrentLine()->GetFloat(1), widths[i], 1e-4);
  }
}

TEST_F(LayoutFixture, HitTestEarlierDirectModuleWins) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CGRectangle* first = AddModule(layout, L"CGRectangle", L"R1", 1, 1, 4, 4, RGB(0, 0, 255));
  CGRectangle* second = AddModule(layout, L"CGRectangle", L"R2", 2, 2, 4, 4, RGB(255, 0, 0));
  // The boxes reach from 100 to 500 and from 200 to 600, so (300, 300) lies in both and the one
  // added first wins. (550, 550) lies only in the second.
  EXPECT_EQ(layout->HitTest(CPoint(300, 300)), first);
  EXPECT_EQ(layout->HitTest(CPoint(550, 550)), second);
  EXPECT_EQ(layout->HitTest(CPoint(50, 50)), nullptr);
  CObList all;
  // The search for all hits does not stop at the first, so it returns both boxes.
  EXPECT_EQ(layout->HitTestFindAll(CPoint(300, 300), &all), 2);
}

// ---------------------------------------------------------------------------
// Printing on request

// Each print opens the print dialog (which has a frame of its own under
// Wine); the dialogs are counted and cancelled.
TEST_F(LayoutFixture, PrintLayoutViewPrintsTheNamedLayoutOrEveryOne) {
  CLayoutViewContainer* first = MakeLayout(L"L1", seas.Layout());
  CResourceSea second(4002);
  MakeLayout(L"L2", second);
  // The watch counts the dialogs while the command runs. The cancelling helpers have to exist
  // before the command is sent, because it does not return while a dialog is open. Four are set
  // up, which covers two layouts with two dialogs each.
  auto dialogsFor = [&](const wchar_t* name) {
    DialogWatch watch;
    std::vector<std::unique_ptr<uitest::WhenShown>> cancel;
    for (int i = 0; i < 4; ++i)
      cancel.push_back(std::make_unique<uitest::WhenShown>(
          uitest::kDialogClass, [](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }, 3000));
    dispatcher.ProcessCommand(L"PrintLayoutView", 0, nullptr, name);
    return watch.Dialogs();
  };
  // How many dialogs one print shows depends on the platform, so the number is measured here and
  // serves as the unit for the checks that follow.
  const int one = dialogsFor(L"L1");
  EXPECT_GT(one, 0);
  // The frame opened for printing is closed again.
  EXPECT_FALSE(first->FrameLebt());
  EXPECT_EQ(dialogsFor(L"Other"), 0);
  // The name is compared case-sensitively.
  EXPECT_EQ(dialogsFor(L"l1"), 0);
  // A null name means every layout, hence twice the count of one.
  EXPECT_EQ(dialogsFor(nullptr), 2 * one);
  // An open frame stays open.
  first->ShowView();
  EXPECT_EQ(dialogsFor(L"L1"), one);
  EXPECT_TRUE(first->FrameLebt());
  // All the dialogs were cancelled, so no document was ever started on the printer.
  EXPECT_EQ(printer.Count("StartDoc"), 0);
}

TEST_F(LayoutFixture, DirectPrintingFollowsAutomaticPrinting) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  layout->DirektDrucken(false);  // no frame: nothing
  layout->ShowView();
  // The call with an argument sets the switch, and the one without reads it. With the switch off,
  // direct printing does nothing even though the frame is open.
  layout->AutoDrucken(0);
  layout->DirektDrucken(false);
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  layout->AutoDrucken(1);
  layout->DirektDrucken(false);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.Count("StartPage"), 1);
}

// ---------------------------------------------------------------------------
// Writing the layout file

class LayoutSaveTest : public LayoutFixture {
protected:
  // The file on disk says 100 while the layout in memory has 300, so the text of the file shows
  // whether a save took place. The modified flag is set last, so each test can see whether saving
  // clears it.
  void SetUp() override {
    LayoutFixture::SetUp();
    path = folder / L"LTest.sea";
    WriteFile(L"Zoom:\t100\r\n");
    ASSERT_TRUE(fileSea.Create(path.c_str()));
    layout = MakeLayout(L"L1", fileSea);
    layout->SetZoom(300);
    layout->LookupData(2);
    layout->SetLayoutModified(true);
  }
  // A read-only file cannot be deleted, so the attribute is cleared before the temporary folder
  // goes. The seam is reset so that an answer left in its queue does not reach the next test.
  void TearDown() override {
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    CFileDialogSeam::Reset();
    LayoutFixture::TearDown();
  }
  // CREATE_ALWAYS replaces the old content but fails on a read-only file, so the attribute must be
  // off before this is called. The helper hides the Windows function of the same name, which is
  // why the body calls that one with leading colons.
  void WriteFile(const wchar_t* text) {
    const CStringA bytes(text);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, bytes.GetString(), static_cast<DWORD>(bytes.GetLength()), &written, nullptr);
    CloseHandle(file);
  }
  // A file that cannot be opened gives an empty text, so Written is false for a missing file as
  // well.
  std::string FileText() const {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
      bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
  }
  // The starting text holds only 100, so finding 300 proves that the layout's zoom reached the
  // disk.
  bool Written() const { return FileText().find("300") != std::string::npos; }
  bool ReadOnly() const { return (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) != 0; }

  testsupport::TempFolder folder;
  std::wstring path;
  CResourceSea fileSea{4003};
  CLayoutViewContainer* layout = nullptr;
};

TEST_F(LayoutSaveTest, AWritableFileIsWritten) {
  EXPECT_TRUE(layout->SaveSeaFileToDisk());
  EXPECT_TRUE(Written());
}

TEST_F(LayoutSaveTest, AReadOnlyFileIsWrittenAndStaysReadOnlyUnderProtection0And1) {
  for (int protection : {0, 1}) {
    // The old text is put back for each pass. Otherwise the 300 written under protection 0 would
    // also satisfy the check for protection 1.
    WriteFile(L"Zoom:\t100\r\n");
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    CSeaBase::SetGlobalWriteProtectionStatus(protection);
    // The status is read back, so that a value the setter did not take cannot pass as a result of
    // the protection.
    ASSERT_EQ(CSeaBase::GlobalWriteProtectionStatus(), protection);
    EXPECT_TRUE(layout->SaveSeaFileToDisk()) << protection;
    EXPECT_TRUE(Written()) << protection;
    EXPECT_TRUE(ReadOnly()) << protection;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(LayoutSaveTest, ProtectionTwoRefusesAReadOnlyFileAndThreeTouchesNothing) {
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  CSeaBase::SetGlobalWriteProtectionStatus(2);
  ASSERT_EQ(CSeaBase::GlobalWriteProtectionStatus(), 2);
  EXPECT_FALSE(layout->SaveSeaFileToDisk());
  EXPECT_FALSE(Written());
  // The refusal leaves the attribute as it was, so the file is not made writable on the way.
  EXPECT_TRUE(ReadOnly());

  int statusCalls = 0;
  // The reader counts and then asks the real function, so it changes nothing else. A count of 0
  // means that level 3 refuses before it even looks at the file. The file is writable by then, so
  // the refusal cannot come from its attribute.
  CLayoutViewContainer::SetStatusReaderForTests([&](const wchar_t* p, CFileStatus& status) {
    ++statusCalls;
    return CFile::GetStatus(p, status);
  });
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  CSeaBase::SetGlobalWriteProtectionStatus(3);
  ASSERT_EQ(CSeaBase::GlobalWriteProtectionStatus(), 3);
  EXPECT_FALSE(layout->SaveSeaFileToDisk());
  EXPECT_EQ(statusCalls, 0);
  EXPECT_FALSE(Written());
}

TEST_F(LayoutSaveTest, AFailedWriteLeavesTheOldFileAndTheLayoutModified) {
  const std::string before = FileText();
  {
    // Replace is the step that would put the new content in place of the old. The block ends the
    // failure before the file is read back.
    testsupport::CFailingStep failing(FileIO::CAtomicFile::Step::Replace);
    EXPECT_FALSE(layout->SaveSeaFileToDisk());
  }
  EXPECT_EQ(FileText(), before);
  EXPECT_TRUE(layout->LayoutModified());
}

TEST_F(LayoutSaveTest, ANewPathThroughTheDialogClearsModified) {
  const std::wstring other = folder / L"LOther.sea";
  ::DeleteFileW(path.c_str());
  // The answer is queued before the save, because the dialog is asked for inside that call. The
  // file was deleted, so the save has no target of its own and turns to the dialog.
  CFileDialogSeam::AnswerNext(other.c_str());
  EXPECT_TRUE(layout->SaveSeaFileToDisk());
  EXPECT_FALSE(layout->LayoutModified());
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_FALSE(request.bOpenFileDialog);
  EXPECT_EQ(request.strTitle, L"Save Layout File As");
  EXPECT_EQ(request.strFilter,
            L"Layout files (L*.sea)|L*.sea|All sea files (*.sea)|*.sea|All files (*.*)|*.*||");
  EXPECT_EQ(request.strDefExt, L"sea");
  EXPECT_NE(GetFileAttributesW(other.c_str()), INVALID_FILE_ATTRIBUTES);

  layout->SetLayoutModified(true);
  ::DeleteFileW(other.c_str());
  CFileDialogSeam::CancelNext();
  // The sea is given its first path again and the file is then deleted. With the other file gone
  // too, neither path exists and the next save has to ask once more.
  fileSea.SaveAs(path.c_str());
  ::DeleteFileW(path.c_str());
  EXPECT_FALSE(layout->SaveSeaFileToDisk());
  // Cancelling the dialog leaves the changes unsaved, so the flag must stay set or they could be
  // lost without a question.
  EXPECT_TRUE(layout->LayoutModified());
}

// As root under Wine the attribute always goes; the seam keeps it set.
TEST_F(LayoutSaveTest, AnAttributeThatStaysSetAsksForAnotherPath) {
  ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  CLayoutViewContainer::SetStatusReaderForTests([](const wchar_t* p, CFileStatus& status) {
    const BOOL found = CFile::GetStatus(p, status);
    // The real status is read and the bit is then added, so to the layout the attribute looks set
    // even after it was removed.
    status.m_attribute |= CFile::readOnly;
    return found;
  });
  std::wstring message;
  // The helper has to exist before the save, since the message box holds up that call until it is
  // answered. The text is read from the control inside the box, or from the box itself where there
  // is no such control.
  uitest::WhenShown watch(uitest::kDialogClass, [&](HWND box) {
    HWND text = ::GetDlgItem(box, 0xFFFF);
    message = text ? uitest::WindowText(text) : uitest::WindowText(box);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  // This answers the file dialog, which comes after the message box is closed.
  CFileDialogSeam::CancelNext();
  EXPECT_FALSE(layout->SaveSeaFileToDisk());
  EXPECT_TRUE(watch.Fired());
  EXPECT_EQ(message, L"Unable to remove read-only attribute.\nPlease choose alternative file path.");
  CFileDialogSeam::Request request;
  // A recorded request shows that the file dialog did open, so the save failed because it was
  // cancelled and not because the layout gave up earlier.
  EXPECT_TRUE(CFileDialogSeam::GetLastRequest(request));
}

}  // namespace
