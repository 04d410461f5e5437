// The sequencer's settings sheet as a real window: its pages filled from the
// sequencer, its controls driven by messages, and Apply writing the settings.
#include <gtest/gtest.h>

#include <cadrimo/ModuleMaker.h>

#include <string>
#include <vector>

#include "SequencerSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "sivrane/Farbtabellen.h"
#include "tobrekk/windows/TobrekkSequencerDlg.h"

namespace {

using sequencertest::SequencerTest;

constexpr int kApplyNow = 0x3021;  // the sheet's Apply button

// Fixture that opens the settings sheet of a freshly built sequencer. Message boxes are suppressed
// for its lifetime: nobody could close them here, and the tests read the last text instead.
class SequencerDlgTest : public SequencerTest {
protected:
  void SetUp() override {
    SequencerTest::SetUp();
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    SequencerTest::TearDown();
  }

  CTobrekkSequencerDlg& Open() {
    // The sheet is installed before the sequencer is built, then fetched from it, and only then
    // opened by the sequencer's own popup call.
    InstallSequencerSheet();
    CTestSequencer& seq = Build();
    m_dlg = SequencerSheetOf(seq);
    // An ASSERT would need a function that returns nothing, so this one uses EXPECT.
    EXPECT_NE(nullptr, m_dlg);
    seq.OnPopupDialog();
    EXPECT_TRUE(uitest::PumpUntil([&] { return m_dlg->IsOpen(); }));
    return *m_dlg;
  }
  // A property page gets its window when it is first activated. Tests have to show a page before
  // they touch its controls; the history page is the active one after Open.
  void Show(int page) {
    m_dlg->SetActivePage(page);
    uitest::PumpPending();
  }
  void Apply(CPropertyPage& page) {
    // The sheet's Apply button is disabled until a page reports a change, so a press without this
    // would do nothing.
    page.SetModified(TRUE);
    uitest::PressButton(m_dlg->m_hWnd, kApplyNow);
    uitest::PumpPending();
  }
  static std::vector<std::wstring> Rows(CXListCtrl& list, int column = 0) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.emplace_back(list.GetItemText(i, column).GetString());
    return rows;
  }
  static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // Sends the page the notification a control would send after a user's action. Selecting or
  // checking from code raises none, so handlers would not run without it.
  static void Command(CWnd& page, int id, int code) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
  }

  using CTestSequencer = sequencertest::CTestSequencer;
  // Belongs to the sequencer's side; the tests only borrow it and never delete it.
  CTobrekkSequencerDlg* m_dlg = nullptr;
};

TEST_F(SequencerDlgTest, ListLookWithFivePagesTitledFromTheTable) {
  CTobrekkSequencerDlg& dlg = Open();
  EXPECT_EQ(CMFCPropertySheet::PropSheetLook_List, dlg.GetLook());
  EXPECT_EQ(L"Seq", uitest::WindowText(dlg.m_hWnd));
  ASSERT_EQ(5, dlg.GetPageCount());
  CListBox* names = dlg.GetNavigationList();
  ASSERT_NE(nullptr, names);
  std::vector<std::wstring> titles;
  // The order of the titles is also the order of the page numbers used with Show: 1 is Eval, 3 is
  // CheckResults and 4 is CheckModes.
  for (int i = 0; i < names->GetCount(); ++i) {
    CString text;
    names->GetText(i, text);
    titles.emplace_back(text.GetString());
  }
  EXPECT_EQ((std::vector<std::wstring>{L"History of measurements", L"Test results", L"Completeness of Measurements",
                                       L"Measured values", L"Mode applied"}),
            titles);
}

TEST_F(SequencerDlgTest, PictureOfTheHistoryPageWithAMachine) {
  CTobrekkSequencerDlg& dlg = Open();
  CXListCtrl& list = dlg.History().MachineList();
  // This button appends an empty machine row, which is then given a name in column 0 and a
  // procedure in the combo of column 1.
  Command(dlg.History(), 10119, BN_CLICKED);
  list.SetItemText(0, 0, L"MA1");
  list.SetComboSelection(0, 1, 2);
  uitest::PumpPending();
  CRect window;
  dlg.GetWindowRect(&window);
  DibCanvas canvas(window.Width(), window.Height());
  PrintWindowWithChildren(dlg.m_hWnd, canvas.dc.m_hDC);
  CRect names;
  dlg.GetNavigationList()->GetWindowRect(&names);
  // From screen coordinates to those of the window, since the canvas has the window's corner as
  // its origin.
  names.OffsetRect(-window.left, -window.top);
  // Two pixels at each side leave out the border. More than 100 pixels that differ from the
  // background mean that text was drawn.
  EXPECT_GT(canvas.CountOther(names.left + 2, names.top + 2, names.right - 2, names.bottom - 2, GetSysColor(COLOR_WINDOW)),
            100)
      << "the page names are drawn in the list";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"sequencer-settings-history.png"));
}

TEST_F(SequencerDlgTest, CheckPageShowsTheExternalNumberOfItsCode) {
  CTobrekkSequencerDlg& dlg = Open();
  Show(3);
  CErrorCodeCombo& codes = dlg.CheckResults().CodeCombo();
  // The item is found by its code and not by its position; the notification that follows makes the
  // page look up the external number.
  codes.SelectItemData(42);
  Command(dlg.CheckResults(), 10020, CBN_SELCHANGE);
  CString text;
  dlg.CheckResults().GetDlgItemText(10008, text);
  EXPECT_EQ(L"1042 external", std::wstring(text.GetString()));
}

TEST_F(SequencerDlgTest, CheckPagesFollowTheCandidateAndApplyWritesTheTerminalList) {
  CTobrekkSequencerDlg& dlg = Open();
  Show(3);
  Show(4);
  EXPECT_EQ(0, dlg.CheckResults().List().GetItemCount()) << "empty before the first candidate";
  EXPECT_EQ(0, dlg.CheckModes().List().GetItemCount());

  SendText(Tobrekk::insert_candidate, L"SN 1");
  CXListCtrl& values = dlg.CheckResults().List();
  EXPECT_EQ(std::vector<std::wstring>{L"Value"}, Rows(values));
  // Each row carries its instrument's number as item data, which ties a checkbox to an entry of
  // the terminal list.
  EXPECT_EQ(1001u, values.GetItemData(0));
  EXPECT_EQ(1, values.GetCheckbox(0, 1));
  EXPECT_EQ((std::vector<std::wstring>{L"Run", L"Idle"}), Rows(dlg.CheckModes().List())) << "in id order";

  // Changes only the list on the page. The sequencer's map and the stored text follow with Apply,
  // the latter as the pair "1001 0".
  values.SetCheckbox(0, 1, 0);
  Apply(dlg.CheckResults());
  EXPECT_EQ(0, m_sequencer->TerminalInstruments().at(1001));
  EXPECT_NE(-1, ValuePart(L"Terminal-Instruments").Find(L"1001 0")) << ValuePart(L"Terminal-Instruments").GetString();

  // Reverting refills the pages while they are open, so the old rows have to go first and the
  // check marks come back.
  m_sequencer->OnSpecialRevertToDefaults();
  EXPECT_EQ(std::vector<std::wstring>{L"Value"}, Rows(values)) << "each entry once";
  EXPECT_EQ(1, values.GetCheckbox(0, 1));
  ASSERT_EQ(2, dlg.CheckModes().List().GetItemCount());
  EXPECT_EQ(1, dlg.CheckModes().List().GetCheckbox(0, 1));
  EXPECT_EQ(1, dlg.CheckModes().List().GetCheckbox(1, 1));
}

TEST_F(SequencerDlgTest, MachineRowsNeedANameOnceAndAProcedure) {
  CTobrekkSequencerDlg& dlg = Open();
  CHistoryPP& history = dlg.History();
  CXListCtrl& list = history.MachineList();
  Command(history, 10119, BN_CLICKED);
  ASSERT_EQ(1, list.GetItemCount());
  // A data value of -1 marks a row that has no machine yet. Apply replaces it with the machine's
  // position.
  EXPECT_EQ(-1, static_cast<int>(list.GetItemData(0)));
  list.SetItemText(0, 0, L"MA1");
  history.SetDlgItemInt(10008, 7);  // scalar history depth
  Apply(history);
  EXPECT_EQ(L"Learning procedure undefined", std::wstring(AfxGetLastMessageBoxText().GetString()));
  EXPECT_TRUE(m_sequencer->Machines().empty());
  EXPECT_EQ(7, m_sequencer->Settings().Param(CSequencerSettings::history_depth_scalar))
      << "the other settings are still applied";

  list.SetComboSelection(0, 1, 2);  // "Five"
  Apply(history);
  ASSERT_EQ(1u, m_sequencer->Machines().size());
  EXPECT_EQ(2, m_sequencer->Machines()[0].learnProcId);
  EXPECT_EQ(0, static_cast<int>(list.GetItemData(0))) << "the row data is its position";
  // The row is matched by its data and not by its name, so a new name changes the existing machine
  // and adds none.
  list.SetItemText(0, 0, L"MA1b");
  Apply(history);
  ASSERT_EQ(1u, m_sequencer->Machines().size());
  EXPECT_EQ(L"MA1b", std::wstring(m_sequencer->Machines()[0].name.GetString()));

  for (const wchar_t* name : {L"MA2", L"MA3"}) {
    Command(history, 10119, BN_CLICKED);
    const int row = list.GetItemCount() - 1;
    list.SetItemText(row, 0, name);
    list.SetComboSelection(row, 1, 1);
  }
  Apply(history);
  ASSERT_EQ(3u, m_sequencer->Machines().size());
  // Remembered now, because the machine that knows the index is gone after the removal.
  const int secondStore = m_sequencer->Machines()[1].storeIndex;
  ASSERT_NE(-1, secondStore);
  ASSERT_NE(nullptr, CEvStoreServer<CTobrekkLearnStore>::Object().Store(secondStore));

  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Removes the selected row 1, MA2. MA3 moves up from position 2 to 1 when the change is applied.
  Command(history, 10120, BN_CLICKED);
  Apply(history);
  ASSERT_EQ(2u, m_sequencer->Machines().size());
  EXPECT_EQ(L"MA1b", std::wstring(m_sequencer->Machines()[0].name.GetString()));
  EXPECT_EQ(L"MA3", std::wstring(m_sequencer->Machines()[1].name.GetString()));
  EXPECT_EQ(nullptr, CEvStoreServer<CTobrekkLearnStore>::Object().Store(secondStore)) << "its store was released";

  // Row 1 is MA3 now. Neither the empty name nor the one already used by row 0 may reach its
  // machine. Each message is checked right after its Apply, as the next one replaces it.
  list.SetItemText(1, 0, L"");
  Apply(history);
  EXPECT_EQ(L"Names must not be empty", std::wstring(AfxGetLastMessageBoxText().GetString()));
  list.SetItemText(1, 0, L"MA1b");
  Apply(history);
  EXPECT_EQ(L"Names must be unique", std::wstring(AfxGetLastMessageBoxText().GetString()));
  EXPECT_EQ(L"MA3", std::wstring(m_sequencer->Machines()[1].name.GetString())) << "a skipped row keeps its machine";
}

TEST_F(SequencerDlgTest, ResultControlsEnableAndValidate) {
  CTobrekkSequencerDlg& dlg = Open();
  Show(1);
  CEvalPP& eval = dlg.Eval();
  auto* notEval = static_cast<CComboBox*>(eval.GetDlgItem(10020));
  // Selecting entry 1 disables the neighbouring control and entry 2 enables it again, so both
  // directions are covered.
  notEval->SetCurSel(1);
  Command(eval, 10020, CBN_SELCHANGE);
  EXPECT_FALSE(Enabled(eval, 10021));
  notEval->SetCurSel(2);
  Command(eval, 10020, CBN_SELCHANGE);
  EXPECT_TRUE(Enabled(eval, 10021));

  CheckDlgButton(eval.m_hWnd, 10112, BST_CHECKED);
  Command(eval, 10112, BN_CLICKED);
  EXPECT_TRUE(Enabled(eval, 10114));
  eval.SetDlgItemText(10008, L"11");
  // UpdateData runs the page's range check and returns FALSE when it fails; 10 is the largest
  // value accepted.
  EXPECT_FALSE(eval.UpdateData(TRUE)) << "a severity of 11 is refused";
  eval.SetDlgItemText(10008, L"10");
  EXPECT_TRUE(eval.UpdateData(TRUE));

  CErrorCodeCombo& codes = eval.NotOkCombo();
  ASSERT_EQ(2, codes.GetCount());
  CString item;
  codes.GetLBText(0, item);
  EXPECT_EQ(L"40: Noise", std::wstring(item.GetString()));
  EXPECT_EQ(40u, codes.GetItemData(0));
  // The code is not in the list, so its number appears with "invalid" and no item gets selected.
  codes.ShowCode(99);
  CString shown;
  codes.GetWindowText(shown);
  EXPECT_EQ(L"99: invalid", std::wstring(shown.GetString()));
  // Items but no selection: the edit part's background marks the code.
  HDC dc = CreateCompatibleDC(nullptr);
  // Starts from white, so a colour set by the handler can be told from one it left alone. It is
  // set again before the second message for the same reason.
  SetBkColor(dc, RGB(255, 255, 255));
  HWND edit = GetWindow(codes.m_hWnd, GW_CHILD);
  // The combo box is the parent of its edit part and is therefore the window asked for the
  // colours.
  codes.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(Farbtabellen::ScopeFarbe(21), GetBkColor(dc));
  codes.SetCurSel(0);
  SetBkColor(dc, RGB(255, 255, 255));
  codes.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
  EXPECT_EQ(RGB(255, 255, 255), GetBkColor(dc));
  DeleteDC(dc);

  // A code of -1 means none: the text is empty and not "-1: invalid".
  codes.ShowCode(-1);
  codes.GetWindowText(shown);
  EXPECT_EQ(L"", std::wstring(shown.GetString()));
}

TEST(SequencerRegistrationTest, TheLibrarysModulesInTheTablesOrderAndExactCase) {
  const std::vector<std::wstring> order{L"CAmpelModul",        L"CDiggerWindowModule",   L"CModeCounterModule",
                                        L"CParamDbArchivator", L"CMainStation",          L"CTobrekkSequencer",
                                        L"CTobrekkValueInspector", L"CReportWindowModule", L"CTableWindowModule"};
  std::vector<std::wstring> names;
  // Walks the chain of registrations and keeps the names of this library, since others may be
  // linked in as well. A module that is missing, registered twice or out of place makes the
  // comparison fail.
  for (const CModuleRegister* r = CModuleRegister::Head(); r; r = r->Next())
    if (std::find(order.begin(), order.end(), std::wstring(r->Name())) != order.end())
      names.push_back(r->Name());
  EXPECT_EQ(order, names);
  // The search compares case exactly, so a name that differs only in case finds nothing.
  EXPECT_EQ(nullptr, CModuleRegister().SearchModule(L"ctobrekksequencer"));
  EXPECT_EQ(nullptr, CModuleRegister().SearchModule(L"CMAINSTATION"));
}

}  // namespace
