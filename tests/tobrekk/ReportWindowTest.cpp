// The report window module: its settings and what it publishes, the report
// written at the end of a test run or cancelled, automatic printing through
// the print seam, the double click handed to the inspector, test-run
// commands from another thread, the options dialog as a real window, and a
// picture of the report view filled from a shop.
#include <gtest/gtest.h>

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <gervanti/BerichtsView.h>

#include <yrvenne/CentralMessageService.h>

#include <atomic>
#include <thread>

#include "WindowsTestSupport.h"
#include "support/DibCanvas.h"
#include "support/PrintSupport.h"

namespace reportwindowtest {

using windowstest::WindowsFrameTest;

class ReportWindow : public WindowsFrameTest {
protected:
  // Runs the start sequence in its order: name, place in the module tree, PostCreate, then
  // OnSpecialCreate. Settings have to be stored before this call to be seen at the start. A test
  // that deletes the module itself must first take it out of m_root.
  CReportWindowModule* Make(bool start = true) {
    auto* module = new CReportWindowModule;
    module->SetUserIfName(L"Defect report");
    Add(&m_root, L"Report", module);
    module->PostCreate();
    if (start)
      module->OnSpecialCreate();
    return module;
  }

  // Three steps: Alpha passed, Beta failed with two errors, Gamma with a
  // code unknown to the tables (a system error).
  void FillShop() {
    Measure(1);
    Measure(2);
    Measure(3);
    AddError(2, 40, 3.5f, 2.0f);
    // The 7 becomes the last part of the key and tells this error apart in the double click test
    // on the view.
    AddError(2, 12, 1.5f, 1.0f, 7);
    AddError(3, 99, 0.25f, 0.2f);
  }

  CResourceSea& Messages() const { return *CSeaBase::MessagesSea(); }
};

TEST_F(ReportWindow, SettingsAreReadAndWhatItPublishes) {
  CSeaBase::ApplicationSea()->LookupSetInt(L"Report-Darstellung", 7, 0);  // not 1: off
  CSeaBase::ApplicationSea()->LookupSetInt(L"Report-Darstellung", 1, 1);
  // Index 0 of the setting names the OK result, whose result code is 1; that is why Good appears
  // as the second name below.
  CSeaBase::ApplicationSea()->LookupSetString(L"LongResultNames", L"Good", 0);
  CSeaBase::PreferenceSea()->LookupSetInt(L"Report-Darstellung", 3, 0);  // an old size step
  CReportWindowModule* report = Make();
  EXPECT_EQ(report->Dialog().m_sortByPriority, 0);
  EXPECT_EQ(report->Dialog().m_allModes, 1);
  // The stored 3 lies below 6, so it is not taken as a size and 10 is used.
  EXPECT_EQ(report->Dialog().m_fontSize, 10);
  EXPECT_EQ(report->Dialog().m_fontName, L"Microsoft Sans Serif");
  EXPECT_FALSE(Messages().LookupGetBool(L"SortDefectsByPriority", 0, true));
  // Result-code order: failed, OK, not evaluated, system error.
  const wchar_t* names[4] = {L"Test n.O.K.", L"Good", L"no evaluation", L"System error"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Messages().LookupGetString(L"LongResultNames", i, L"?"), names[i]) << i;
  // 7 is outside the result codes 0 to 3 and gives a fallback text instead of reading past the
  // names.
  EXPECT_EQ(report->Content().ResultName(7), L"Result code?");
  EXPECT_EQ(report->Content().platform, L"WUNEK");

  // The report texts are published as handles that name the living texts.
  const std::int64_t header = Messages().LookupGetHex(L"ReportTextStrings", 0, 0);
  const std::int64_t lines = Messages().LookupGetHex(L"ReportTextStrings", 1, 0);
  EXPECT_EQ(header, report->HeaderTextHandle());
  FillShop();
  Send(mcInsertCandidate);
  Send(mcEndOfTest);
  CString text;
  ASSERT_TRUE(ReportTexts::Read(header, text));
  EXPECT_EQ(text, report->Content().headerText);
  ASSERT_TRUE(ReportTexts::Read(lines, text));
  EXPECT_EQ(text, report->Content().lineText);

  // A stored size from 6 on stays; written back with the font name.
  CSeaBase::PreferenceSea()->LookupSetInt(L"Report-Darstellung", 12, 0);
  report->Lookup(lookup::read);
  EXPECT_EQ(report->Dialog().m_fontSize, 12);
  report->OnSpecialFileSave();
  // The default of -1 would come back if OnSpecialFileSave had written nothing, so 0 proves a
  // stored value.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"Report-Darstellung", 4, -1), 0);
  EXPECT_EQ(CSeaBase::PreferenceSea()->LookupGetString(L"Report-Darstellung", 1, L""), L"Microsoft Sans Serif");

  m_root.RemoveModule(report);
  delete report;
  EXPECT_FALSE(ReportTexts::Read(header, text)) << "the handle dies with the module";
}

TEST_F(ReportWindow, EndOfTestWritesTheReportAndACancelledCycleSaysSo) {
  CReportWindowModule* report = Make();
  FillShop();
  Send(mcRefreshReport, 2);
  EXPECT_TRUE(report->Content().rows.empty()) << "no refresh before a candidate";
  Send(mcInsertCandidate);
  EXPECT_TRUE(report->ReportActive());
  // While the test is running the header carries no result, hence no >> mark.
  EXPECT_EQ(report->Content().headerText.Find(L">>"), -1);

  // With code 7 the text decides how the run ends: $Shutdown still writes the full report with its
  // result, whereas X below writes the header without a result and the cancelled line in place of
  // the errors.
  Send(mcAbortTestRun, 7, nullptr, L"$Shutdown");
  EXPECT_FALSE(report->ReportActive());
  auto written = OutputOf(PrWin::Evaluation);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], L"\n" + std::wstring(report->Content().headerText) + report->Content().lineText.GetString());
  EXPECT_EQ(written[0].find(L"\n2024-03-05.07:08:09 WUNEK T [B] -x- >> "), 0u);
  EXPECT_NE(written[0].find(L"Noise"), std::wstring::npos);

  Send(mcInsertCandidate);
  Send(mcAbortTestRun, 7, nullptr, L"X");
  written = OutputOf(PrWin::Evaluation);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1], L"\n2024-03-05.07:08:09 WUNEK T [B] -x-\n" + std::wstring(58, L'-') +
                            L"\nTest cycle cancelled\n\n");
  EXPECT_FALSE(report->ReportActive());

  // Code 26 does nothing; a code 7 without a text ends the test normally.
  Send(mcInsertCandidate);
  Send(mcRemoveCandidate, 26);
  EXPECT_TRUE(report->ReportActive());
  Send(mcRemoveCandidate, 7);
  // The third text comes from the second of the two commands; code 26 left the report active and
  // wrote nothing.
  EXPECT_EQ(OutputOf(PrWin::Evaluation).size(), 3u);
}

TEST_F(ReportWindow, AutomaticPrintForFailedAndSystemErrorRunsOnly) {
  CReportWindowModule* report = Make();
  report->Dialog().m_autoPrint = TRUE;
  report->OnPopupDialog();
  ASSERT_NE(report->View(), nullptr);
  struct Fall {
    int code;  // of the one error; 0 none
    bool printed;
  };
  // The three cases end as OK, failed and system error; 99 gives the last because the tables do
  // not know it.
  const Fall faelle[] = {{0, false}, {40, true}, {99, true}};
  for (const Fall& f : faelle) {
    // The shop is shared by the cases, so the error of the case before has to go first.
    m_shop->PurgeShop();
    Measure(1);
    if (f.code)
      AddError(1, f.code);
    // A new print source for each case: its calls then belong to this run alone, and it must exist
    // before mcEndOfTest triggers the printing.
    CCanvasPrintSource printer;
    Send(mcInsertCandidate);
    Send(mcEndOfTest);
    EXPECT_EQ(!printer.calls.empty(), f.printed) << f.code;
  }
  EXPECT_EQ(report->Content().result, TamrelDefs::result_system_error);
}

TEST_F(ReportWindow, DoubleClickOnAnErrorLineSendsItsKey) {
  CReportWindowModule* report = Make();
  FillShop();
  Send(mcInsertCandidate);
  Send(mcRefreshReport, 2);
  // Two of the rows above the third error are mode rows.
  std::vector<bool> modeRows;
  for (const auto* row : report->Content().rows)
    modeRows.push_back(row->ModeZeile);
  EXPECT_EQ(modeRows, (std::vector<bool>{true, false, false, true, false}));
  // The index counts error rows only. The rows are step, error, error, step, error, so index 2 is
  // the last row, the error of step 3, and not the third row of the table.
  report->MausLDoppelKlick(0, CPoint(5, 5), 2);
  ASSERT_EQ(spy->keys.size(), 1u);
  EXPECT_EQ(spy->codes[0], 1u);
  EXPECT_EQ(spy->keys[0], (std::vector<int>{3, 1001, 2, 4, 11, -1}));
  EXPECT_FALSE(spy->texts[0]);
  // Three errors allow the indices 0 to 2; -1 and 3 lie just outside and must send nothing.
  report->MausLDoppelKlick(0, CPoint(5, 5), -1);
  report->MausLDoppelKlick(0, CPoint(5, 5), 3);
  EXPECT_EQ(spy->keys.size(), 1u);
}

TEST_F(ReportWindow, TestRunCommandsFromAnotherThreadRunOnTheGuiThread) {
  CCentralMessageService service;
  CReportWindowModule* report = Make();
  FillShop();
  std::atomic<bool> done{false};
  const DWORD gui = ::GetCurrentThreadId();
  std::thread sender([&] {
    Send(mcInsertCandidate);
    Send(mcEndOfTest);
    done = true;
  });
  // This thread has to pump messages before the join, because the sender's commands are carried
  // out here. Joining first would block the thread that must do the work.
  EXPECT_TRUE(uitest::PumpUntil([&] { return done.load(); }));
  sender.join();
  EXPECT_FALSE(report->ReportActive());
  ASSERT_EQ(OutputOf(PrWin::Evaluation).size(), 1u);
  // The output is read after the join, when the sender can no longer add to it.
  for (const auto& message : output)
    if (message.category == PrWin::Evaluation)
      EXPECT_EQ(message.thread, gui) << "the report is written on the GUI thread";
}

TEST_F(ReportWindow, TheTickRedrawsAfterChanges) {
  CCentralMessageService service;
  CReportWindowModule* report = Make();
  report->OnPopupDialog();
  Send(mcInsertCandidate);
  // Without this check the wait below could succeed at once on a counter that never moved.
  EXPECT_GT(report->ChangeCounter(), 0);
  EXPECT_TRUE(uitest::PumpUntil([&] { return report->ChangeCounter() == 0; }, 2000));
}

TEST_F(ReportWindow, TheViewShowsTheReport) {
  CReportWindowModule* report = Make();
  report->Dialog().m_allModes = TRUE;
  FillShop();
  // With all steps shown, a step that is still being measured gets a row too: four step rows and
  // three error rows make the seven checked below.
  m_shop->ModeStateMap()[4] = Tobrekk::state_measuring;  // still running
  Send(mcInsertCandidate);
  Send(mcRefreshReport, 2);
  report->OnPopupDialog();
  CBerichtsView* view = report->View();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(report->Frame(), nullptr);
  report->Frame()->MoveWindow(0, 0, 900, 420);
  uitest::PumpPending();
  CRect client;
  view->GetClientRect(&client);
  DibCanvas canvas(client.Width(), client.Height());
  // OnDraw is called directly here, so the device context has to be prepared by hand, which the
  // framework does itself during normal painting.
  view->OnPrepareDC(&canvas.dc);
  view->OnDraw(&canvas.dc);
  // The view keeps positions for error rows only, so an index into them is the error index that
  // the double click uses.
  EXPECT_EQ(view->Zeilenpositionen().size(), 3u) << "three error rows";
  EXPECT_EQ(report->Content().rows.size(), 7u) << "and four steps";
  // The result bar of a system error is magenta at its left end.
  bool magenta = false;
  // Searches a whole column near the left edge, so the test does not depend on the height at which
  // the bar is drawn.
  for (int y = 0; y < client.Height() && !magenta; ++y)
    magenta = canvas.Pixel(2, y) == RGB(160, 0, 190);
  EXPECT_TRUE(magenta);
  EXPECT_TRUE(Save(canvas.Bitmap(), L"tobrekk-report-window.png"));

  // A double click in the view on the second error row.
  const int y = view->Zeilenpositionen()[1] + 2;
  view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, y));
  ASSERT_EQ(spy->keys.size(), 1u);
  EXPECT_EQ(spy->keys[0], (std::vector<int>{2, 1001, 2, 4, 11, 7}));

  // The frame's end is heard; the font size is kept for the dialog.
  report->Frame()->MDIDestroy();
  uitest::PumpPending();
  EXPECT_FALSE(report->FrameLebt());
  EXPECT_EQ(report->View(), nullptr);
}

TEST(ReportWindowModules, AreMadeByTheirClassNames) {
  for (const wchar_t* name : {L"CReportWindowModule", L"CModeCounterModule", L"CAmpelModul"}) {
    CRuntimeClass* made = CModuleRegister().SearchModule(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(CString(made->m_lpszClassName), CString(name));
  }
}

class ReportDialog : public ReportWindow {
protected:
  // Asks for the handle anew each time, because OK and Cancel destroy the window and OpenOptions
  // makes another. It is null while the dialog is closed.
  HWND Window() { return report->Dialog().GetSafeHwnd(); }
  void SetUp() override {
    ReportWindow::SetUp();
    report = Make();
    // Counts the calls in place of applying anything, so a test can tell an accepted press from a
    // refused one.
    report->Dialog().m_apply = [this] { ++applied; };
    report->OpenOptions();
    ASSERT_NE(Window(), nullptr);
    uitest::PumpPending();
  }
  void TearDown() override {
    // Some tests end with the dialog still open; its window has to go before the base fixture is
    // taken down.
    if (Window())
      report->Dialog().DestroyWindow();
    ReportWindow::TearDown();
  }
  CReportWindowModule* report = nullptr;
  int applied = 0;
};

// The controls by number: 10008 is the font size, 10009 the apply button, 10014 shows all steps,
// 10045 sorts by priority and 10019 switches the severity group. Apply keeps the window open,
// while OK applies and destroys it.
TEST_F(ReportDialog, ShowsTheFieldsAndAppliesOnApplyAndOk) {
  EXPECT_EQ(uitest::WindowText(Window()), L"Defect report-Options");
  EXPECT_EQ(GetDlgItemInt(Window(), 10008, nullptr, TRUE), 10u);
  // Wine lists no "Microsoft Sans Serif": the stored name stays.
  CheckDlgButton(Window(), 10014, BST_CHECKED);
  SetDlgItemTextW(Window(), 10008, L"14");
  windowstest::Press(Window(), 10009);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(report->Dialog().m_allModes, 1);
  EXPECT_EQ(report->Dialog().m_fontSize, 14);
  EXPECT_EQ(report->Dialog().m_fontName, L"Microsoft Sans Serif");
  EXPECT_TRUE(report->Dialog().m_open);
  EXPECT_NE(Window(), nullptr);

  CheckDlgButton(Window(), 10045, BST_CHECKED);
  windowstest::Press(Window(), IDOK);
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(report->Dialog().m_sortByPriority, 1);
  EXPECT_FALSE(report->Dialog().m_open);
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(ReportDialog, ARefusedFontSizeAppliesNothing) {
  CheckDlgButton(Window(), 10014, BST_CHECKED);
  SetDlgItemTextW(Window(), 10008, L"30");
  // Must be armed before the press: the refusal opens a message box that holds up Press until
  // somebody closes it.
  uitest::WhenShown closer(uitest::kDialogClass, [](HWND box) { ::PostMessageW(box, WM_COMMAND, IDOK, 0); });
  windowstest::Press(Window(), IDOK);
  EXPECT_TRUE(closer.Fired());
  EXPECT_EQ(applied, 0);
  // The box for all steps was ticked, yet its field stays 0 as well: one refused value holds back
  // the others too.
  EXPECT_EQ(report->Dialog().m_allModes, 0);
  EXPECT_EQ(report->Dialog().m_fontSize, 10);
  EXPECT_NE(Window(), nullptr) << "the dialog stays open";
}

TEST_F(ReportDialog, CancelAppliesNothingAndTheDialogOpensAgain) {
  CheckDlgButton(Window(), 10019, BST_CHECKED);
  windowstest::Press(Window(), IDCANCEL);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(report->Dialog().m_severityGroup, 0);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(report->Dialog().m_open);
  report->OpenOptions();
  ASSERT_NE(Window(), nullptr);
  // The tick set before Cancel is gone because the new window is filled from the fields, which
  // Cancel left alone.
  EXPECT_EQ(IsDlgButtonChecked(Window(), 10019), BST_UNCHECKED);
  // Opened again while open: the fields go into the controls.
  report->Dialog().m_severityGroup = TRUE;
  report->OpenOptions();
  EXPECT_EQ(IsDlgButtonChecked(Window(), 10019), BST_CHECKED);
}

}  // namespace reportwindowtest
