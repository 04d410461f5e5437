// The visualizer's scaling page and scale-attachment page in its sheet, and
// the section dialog, as real windows: the prefix, "Maximize Area", Apply,
// the combos and enabling, Zandrel's page of the same name beside this one,
// and their pictures.
#include "VisualizerFixture.h"

#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "zandrel/scale/Autoscaler.h"

using namespace visualizertest;

namespace {

class ArrayPagesTest : public VisualizerFixture {
protected:
  void SetUp() override {
    VisualizerFixture::SetUp();
    // A message box would wait for a user and stall the run. Suppressed boxes are answered with OK
    // and recorded, and TearDown turns each record into a failure.
    AfxSetMessageBoxSuppressed(true, IDOK);
  }
  void TearDown() override {
    for (const AFX_MESSAGEBOX_RECORD& shown : AfxGetMessageBoxRecord())
      ADD_FAILURE() << "a message was shown: " << CStringA(shown.text).GetString();
    AfxSetMessageBoxSuppressed(false);
    // The sheets have to be gone before the base fixture closes the page with the modules they
    // belong to. Closing takes messages, so the loop pumps until the handle is null or 2 seconds
    // have passed. Tests that opened no sheet leave the pointers null.
    for (CGModPropSheet* open : {sheet, gridSheet})
      if (open && open->GetSafeHwnd()) {
        open->PressButton(PSBTN_CANCEL);
        uitest::PumpUntil([open] { return open->GetSafeHwnd() == nullptr; }, 2000);
      }
    VisualizerFixture::TearDown();
  }

  // Opens the module's sheet and brings the given page to the front. A property page gets its
  // window only when it is first activated, so its handle is read after SetActivePage. The sheet
  // is stored in the caller's member so that TearDown can close it even if the test stops early.
  HWND Open(CGraphMod* module, CPropertyPage* page, CGModPropSheet*& into) {
    module->OnPopupDialog();
    uitest::PumpPending();
    into = module->ExportPropSheet();
    into->SetActivePage(into->GetPageIndex(page));
    uitest::PumpPending();
    return page->GetSafeHwnd();
  }
  static std::wstring Text(HWND page, int id) { return uitest::WindowText(::GetDlgItem(page, id)); }
  // Text that does not start with a number, an empty field included, reads as 0.
  static float Number(HWND page, int id) { return std::wcstof(Text(page, id).c_str(), nullptr); }
  static bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
  // CB_SETCURSEL sends no notification to the parent, so the WM_COMMAND a user's choice would
  // cause is sent by hand. The code must be the one the page reacts to: CBN_SELCHANGE on the
  // scaling page, CBN_SELENDOK on the attach page and in the section dialog.
  static void Select(HWND page, int id, int index, WORD notification) {
    HWND combo = ::GetDlgItem(page, id);
    ::SendMessageW(combo, CB_SETCURSEL, index, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(combo));
    uitest::PumpPending();
  }
  static std::vector<std::wstring> Items(HWND page, int id) {
    HWND combo = ::GetDlgItem(page, id);
    std::vector<std::wstring> items;
    const int n = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      wchar_t text[256] = {};
      ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  void Apply(CGModPropSheet* on) {
    on->PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  static void Picture(HWND window, const wchar_t* name) {
    RECT outer;
    ::GetWindowRect(window, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
    PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }

  CGModPropSheet* sheet = nullptr;
  CGModPropSheet* gridSheet = nullptr;
};

TEST_F(ArrayPagesTest, ThePrefixChangesOnlyHowTheValuesAreShown) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  visualizer->SetSteps(1, 0.1f, 1);
  // The arguments are the X, Y and Z windows of the module, while the page names its rows
  // differently: row x shows the Z window, row y the X window and row z the values, which are the
  // module's Y window.
  visualizer->Ausschnitt(0, 10, 0, 0.5f, 0, 20);
  HWND page = Open(visualizer, visualizer->AreaPage(), sheet);
  ASSERT_NE(page, nullptr);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Z_MAX), 0.5f);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_X_MAX), 20) << "row x is the Z window";
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Y_MAX), 10) << "row y is the X window";
  EXPECT_EQ(Items(page, IDC_AA_PREFIX), (std::vector<std::wstring>{L"\x00B5", L"m", L" ", L"k", L"M"}));
  // Entry 1 is "m", so the values are shown times 1000: 0.5 becomes 500 and the step 0.1 becomes
  // 100. Entry 2, the blank, is the unscaled one the module starts with.
  Select(page, IDC_AA_PREFIX, 1, CBN_SELCHANGE);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Z_MAX), 500);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Z_STEP), 100);
  EXPECT_FLOAT_EQ(visualizer->YWndMax(), 0.5f) << "the module is unchanged";
  EXPECT_EQ(visualizer->SiPrefixIndex(), 2);
  // Apply takes the shown values back through the display factor.
  ::SetDlgItemTextW(page, IDC_AA_Z_MAX, L"250");
  Apply(sheet);
  // Apply hands over the prefix and the values together: the typed 250 with "m" arrives as 0.25,
  // and the untouched step, shown as 100, comes back as 0.1.
  EXPECT_EQ(visualizer->SiPrefixIndex(), 1);
  EXPECT_FLOAT_EQ(visualizer->YWndMax(), 0.25f);
  EXPECT_FLOAT_EQ(visualizer->YStep(), 0.1f);
  Picture(sheet->GetSafeHwnd(), L"belqora-array-area-page.png");
}

TEST_F(ArrayPagesTest, MaximizeAreaLeavesALockedRowAndAutoTicksFollowTheData) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  auto array = Array(5, 100, 95);
  visualizer->PlotSigCurveArray(array.get(), nullptr);
  // These windows deliberately do not fit the data, so a row that "Maximize Area" changes can be
  // told from one that it leaves alone.
  visualizer->Ausschnitt(20, 30, 40, 50, 1, 2);
  HWND page = Open(visualizer, visualizer->AreaPage(), sheet);
  ASSERT_NE(page, nullptr);
  ::CheckDlgButton(page, IDC_AA_LOCK_Y_AREA, BST_CHECKED);
  uitest::PressButton(page, IDC_AA_MAXIMIZE);
  uitest::PumpPending();
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Y_MIN), 20) << "row y is locked";
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Y_MAX), 30);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_X_MIN), 0) << "row x: the T range 0 … 4";
  float lo = 0;
  float hi = 0;
  // The expected upper end comes from the autoscaler itself, fed with the T range and the Z step,
  // so the test does not fix a rounding of its own.
  CGAutoscaler::SetArea(0, 4, visualizer->ZStep(), lo, hi);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_X_MAX), hi);
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Z_MIN), 0);
  EXPECT_GE(Number(page, IDC_AA_Z_MAX), 103) << "the values 0 … 103 rounded outward";
  ::CheckDlgButton(page, IDC_AA_LOCK_X_TICKS, BST_CHECKED);
  ::SetDlgItemTextW(page, IDC_AA_X_STEP, L"3");
  ::SetDlgItemTextW(page, IDC_AA_Y_STEP, L"7");
  uitest::PressButton(page, IDC_AA_AUTO_TICKS);
  uitest::PumpPending();
  // Both steps were typed by hand, but only row x is locked: its 3 stays, while the 7 in row y is
  // replaced by 10.
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_X_STEP), 3) << "locked";
  EXPECT_FLOAT_EQ(Number(page, IDC_AA_Y_STEP), 10);
  EXPECT_FLOAT_EQ(visualizer->XWndMin(), 20) << "nothing applied yet";
  Apply(sheet);
  // The locks follow the same exchange of names as the rows: the area lock of row y arrives at the
  // module's X axis, and the tick lock of row x at its Z axis.
  EXPECT_EQ(visualizer->WindowLocked(CGArrayVisualizer::kAxisX), 1);
  EXPECT_EQ(visualizer->StepLocked(CGArrayVisualizer::kAxisZ), 1);
  EXPECT_FLOAT_EQ(visualizer->ZWndMax(), hi);
  // The module only borrows the array, which is freed when the test body ends, so it is taken back
  // here.
  visualizer->PlotSigCurveArray(nullptr, nullptr);
}

TEST_F(ArrayPagesTest, TheTitleBoxComesFromTheModulesOwnTextBoxes) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  CGTextBox* own = AddTextBox(L"OwnTitle", visualizer);
  AddTextBox(L"Elsewhere");
  HWND page = Open(visualizer, visualizer->AreaPage(), sheet);
  ASSERT_NE(page, nullptr);
  // The box on the page itself is missing from the list, because only text boxes below the module
  // are offered. Entry 0 stands for none, which makes OwnTitle entry 1.
  EXPECT_EQ(Items(page, IDC_AA_TITLE_BOX), (std::vector<std::wstring>{L"(no text box)", L"OwnTitle"}));
  ::SetDlgItemTextW(page, IDC_AA_TITLE, L"Run 7");
  Select(page, IDC_AA_TITLE_BOX, 1, CBN_SELCHANGE);
  Apply(sheet);
  EXPECT_EQ(visualizer->TitleBox(), own);
  EXPECT_EQ(std::wstring(own->GetTextStr()), L"Run 7");
}

TEST_F(ArrayPagesTest, TheAttachPageListsOtherScaledModulesAndEnablesByChoice) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  CGSigCurvePlot* plot = AddPlot(L"Plot");
  AddTextBox(L"Box");
  HWND page = Open(visualizer, visualizer->ScaleAttachPage(), sheet);
  ASSERT_NE(page, nullptr);
  // The z row tells this page from Zandrel's page of the same class name, which has none. Finding
  // its controls shows that the right template was loaded.
  for (int id : {IDC_BA_Z_MODULE, IDC_BA_Z_AXIS_X, IDC_BA_Z_AXIS_Y, IDC_BA_Z_AXIS_Z, IDC_BA_Z_FACTOR, IDC_BA_Z_SHIFT})
    EXPECT_NE(::GetDlgItem(page, id), nullptr) << id;
  const std::vector<std::wstring> items = Items(page, IDC_BA_X_MODULE);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), L"(no plot)");
  EXPECT_NE(std::find(items.begin(), items.end(), L"Plot"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), L"Vis"), items.end()) << "never the owner";
  EXPECT_EQ(std::find(items.begin(), items.end(), L"Box"), items.end()) << "no scaling of its own";
  // As long as no plot is chosen for an axis, its source axis, factor and shift have nothing to
  // act on and stay disabled.
  EXPECT_FALSE(Enabled(page, IDC_BA_X_AXIS_Y));
  EXPECT_FALSE(Enabled(page, IDC_BA_X_FACTOR));

  // The test does not rely on the order of the list, so the entry's index is worked out from its
  // text.
  const int plotIndex = static_cast<int>(std::find(items.begin(), items.end(), L"Plot") - items.begin());
  Select(page, IDC_BA_X_MODULE, plotIndex, CBN_SELENDOK);
  Select(page, IDC_BA_Z_MODULE, plotIndex, CBN_SELENDOK);
  EXPECT_TRUE(Enabled(page, IDC_BA_X_AXIS_Y));
  EXPECT_TRUE(Enabled(page, IDC_BA_X_FACTOR));
  // Each row is enabled by its own choice: x and z have a plot now, y has none and stays disabled.
  EXPECT_FALSE(Enabled(page, IDC_BA_Y_FACTOR));
  ::SetDlgItemTextW(page, IDC_BA_X_FACTOR, L"0");
  ::SetDlgItemTextW(page, IDC_BA_Z_FACTOR, L"-2");
  ::SetDlgItemTextW(page, IDC_BA_Z_SHIFT, L"1.5");
  ::CheckRadioButton(page, IDC_BA_Z_AXIS_X, IDC_BA_Z_AXIS_Z, IDC_BA_Z_AXIS_Y);
  Apply(sheet);
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisX), plot);
  EXPECT_FLOAT_EQ(visualizer->ScalingFactor(CGArrayVisualizer::kAxisX), 1.0f) << "0 becomes 1";
  EXPECT_FLOAT_EQ(visualizer->ScalingFactor(CGArrayVisualizer::kAxisZ), -2.0f);
  EXPECT_FLOAT_EQ(visualizer->ScalingOffset(CGArrayVisualizer::kAxisZ), 1.5f);
  // The source axis is counted from 0, so the radio button for y arrives as 1.
  EXPECT_EQ(visualizer->ScalingSourceAxis(CGArrayVisualizer::kAxisZ), 1);
  // Apply also writes the corrected value back to the page: the field where 0 was typed now reads
  // 1.
  EXPECT_FLOAT_EQ(Number(page, IDC_BA_X_FACTOR), 1.0f);
  Picture(sheet->GetSafeHwnd(), L"belqora-scale-attach-page.png");

  // Choosing "(no plot)" disables the row at once, but the module keeps its source until Apply.
  Select(page, IDC_BA_X_MODULE, 0, CBN_SELENDOK);
  EXPECT_FALSE(Enabled(page, IDC_BA_X_AXIS_X));
  EXPECT_FALSE(Enabled(page, IDC_BA_X_SHIFT));
  Apply(sheet);
  EXPECT_EQ(visualizer->ScalingSource(CGArrayVisualizer::kAxisX), nullptr) << "detached";
}

TEST_F(ArrayPagesTest, ZandrelsAttachPageAndThisOneOpenWithTheirOwnTemplates) {
  CGArrayVisualizer* visualizer = MakeVisualizer();
  Place(L"Grid", 5, 4, 3, 2);
  auto* grid = top.Add<CGScaleGrid>(L"CGScaleGrid", L"Grid");
  ASSERT_NE(grid, nullptr);
  grid->PostCreate();
  HWND ours = Open(visualizer, visualizer->ScaleAttachPage(), sheet);
  ASSERT_NE(ours, nullptr);
  grid->OnPopupDialog();
  uitest::PumpPending();
  // This second sheet is open beside the first one. It is kept in its own member so that TearDown
  // closes both.
  gridSheet = grid->ExportPropSheet();
  gridSheet->SetActivePage(1);
  uitest::PumpPending();
  HWND theirs = gridSheet->GetActivePage() ? gridSheet->GetActivePage()->GetSafeHwnd() : nullptr;
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, ours);
  EXPECT_NE(::GetDlgItem(theirs, 1242), nullptr) << "Zandrel's attach page";
  EXPECT_EQ(::GetDlgItem(theirs, IDC_BA_Z_MODULE), nullptr);
  EXPECT_EQ(::GetDlgItem(theirs, IDC_BA_Z_AXIS_X), nullptr);
  EXPECT_NE(::GetDlgItem(ours, IDC_BA_Z_MODULE), nullptr);
  // Both pages report the same class name, so the name cannot tell them apart. Only the controls
  // checked above show that each one was built from its own template.
  EXPECT_STREQ(visualizer->ScaleAttachPage()->GetRuntimeClass()->m_lpszClassName, "CGScaleAttachPP");
  EXPECT_STREQ(gridSheet->GetActivePage()->GetRuntimeClass()->m_lpszClassName, "CGScaleAttachPP");
}

TEST_F(ArrayPagesTest, TheSectionDialogEnablesAPositionOnlyForAShownSectionInAPlot) {
  CGArraySectionExporter* exporter = MakeExporter();
  CGSigCurvePlot* xPlot = AddPlot(L"XPlot");
  CGSigCurvePlot* zPlot = AddPlot(L"ZPlot", 5, 3);
  AddTextBox(L"Value");
  auto array = Array(5, 100, 100);
  exporter->PlotSigCurveArray(array.get(), nullptr);
  // Both plots are assigned before the dialog opens, so it starts with two sections in place, and
  // taking one away can be observed.
  exporter->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  std::vector<std::wstring> plots;
  std::vector<std::wstring> boxes;
  // Each flag starts with the opposite of what is expected later, so a value the callback did not
  // set fails its check.
  bool enabledBefore = false;
  bool enabledAfter = true;
  bool zEnabled = false;
  // The watcher has to be set up before OnSpecial, which runs the dialog until it is closed. The
  // callback works the controls from inside and presses OK itself. What it sees is stored in
  // locals and checked after the dialog has gone.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    plots = Items(dialog, IDC_SS_X_PLOT);
    boxes = Items(dialog, IDC_SS_TEXT_BOX);
    enabledBefore = Enabled(dialog, IDC_SS_X_POSITION);
    ::CheckDlgButton(dialog, IDC_SS_X_SHOWN, BST_CHECKED);
    // Entry 0 is "(no plot)". The box for the x section stays checked, so only the missing plot
    // can be the reason why the position is disabled.
    Select(dialog, IDC_SS_X_PLOT, 0, CBN_SELENDOK);
    enabledAfter = Enabled(dialog, IDC_SS_X_POSITION);
    zEnabled = Enabled(dialog, IDC_SS_Z_POSITION);
    ::SetDlgItemTextW(dialog, IDC_SS_Z_POSITION, L"3");
    Select(dialog, IDC_SS_TEXT_BOX, 1, CBN_SELENDOK);
    Picture(dialog, L"belqora-section-dialog.png");
    uitest::PressButton(dialog, IDC_SS_OK);
  });
  exporter->OnSpecial(CPoint());
  ASSERT_TRUE(watcher.Fired());
  ASSERT_FALSE(plots.empty());
  EXPECT_EQ(plots.front(), L"(no plot)");
  EXPECT_NE(std::find(plots.begin(), plots.end(), L"XPlot"), plots.end());
  EXPECT_EQ(boxes, (std::vector<std::wstring>{L"(no text box)", L"Value"}));
  EXPECT_TRUE(enabledBefore);
  EXPECT_FALSE(enabledAfter) << "(no plot) disables the position even with the box checked";
  EXPECT_TRUE(zEnabled);
  // OK hands over the dialog's state as a whole: the x section loses its plot, while the z section
  // keeps its own and moves to 3.
  EXPECT_EQ(exporter->SchnittPlotX(), nullptr);
  EXPECT_EQ(exporter->SchnittPlotZ(), zPlot);
  EXPECT_FLOAT_EQ(exporter->ZPosition(), 3);
  EXPECT_NE(exporter->WertTextBox(), nullptr);
  // Letting go of a plot has two sides: the exporter forgets the plot, and the plot must no longer
  // list the exporter as one of its users.
  EXPECT_FALSE(HasUser(xPlot, exporter));
  exporter->PlotSigCurveArray(nullptr, nullptr);
}

}  // namespace
