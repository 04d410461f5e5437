// The statistics window of a thread head: two queue rows and one row per
// buffered wire, the in/out counts and balloon levels they show, one window
// for any number of openings, "Reset" for the queues only, the overflow
// colour, and the apply callback.
#include "WireTestSupport.h"

#include "support/UiTestHelpers.h"

namespace {

// Clicks the button and runs the posted click.
void Press(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

class ThreadHeadDialogTest : public cadtest::CadrimoTest {
protected:
  // A head (no worker is started) with the given number of buffered wires,
  // each paired with an output wire; source wires feed them.
  CThreadHead* Build(int wires) {
    auto* head = new CThreadHead;
    head->SetUserIfName(L"Motor head");
    CModule* source = m_tree.Add(nullptr, L"Source");
    // Train wires meet by their user-interface names.
    for (int i = 0; i < wires; ++i) {
      m_sources.push_back(m_tree.Add(source, (L"W" + std::to_wstring(i)).c_str(), new CtOutputWire));
      m_sources.back()->SetUserIfName((L"Wire " + std::to_wstring(i)).c_str());
    }
    m_tree.Add(nullptr, L"Motor", head);
    for (int i = 0; i < wires; ++i) {
      auto* wire = new CtBufferWire;
      wire->SetUserIfName((L"Wire " + std::to_wstring(i)).c_str());
      m_tree.Add(head, (L"W" + std::to_wstring(i)).c_str(), wire);
      m_tree.Add(head, (L"R" + std::to_wstring(i)).c_str(), new CtOutputWire);
    }
    m_tree.root->PostCreate();
    m_tree.Phase(CSpecialModeClient::modeCreate);
    m_head = head;
    return head;
  }
  ~ThreadHeadDialogTest() override { m_tree.Phase(CSpecialModeClient::modeShutdown); }

  CThreadHeadDialog& Dialog() { return *m_head->Dialog(); }
  HWND Window() { return Dialog().GetSafeHwnd(); }
  std::wstring Cell(int row, int column) { return Dialog().List().GetItemText(row, column).GetString(); }
  // The balloon-level cell: its colours and its progress display.
  const XLISTCTRLDATA& Balloon(int row) { return *Dialog().List().GetRowItemDataDirect(row, 2); }

  // A packet whose delegate does nothing, for filling queues.
  void Fill(CThreadPipe_StatBase& queue, int entries) {
    const CSimpleCallbackDataPacket packet([](const CSimpleDataPacket&) {}, CSimpleDataPacket(0, L""));
    for (int i = 0; i < entries; ++i)
      static_cast<CThreadPipeScdp&>(queue).Push(&packet, false);
  }

  wiretest::CTree m_tree;
  std::vector<CtOutputWire*> m_sources;
  CThreadHead* m_head = nullptr;
};

TEST_F(ThreadHeadDialogTest, AHeadWithoutWiresShowsTheTwoQueueRows) {
  Build(0);
  m_head->OnPopupDialog();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(uitest::WindowText(Window()), L"Motor head");
  CXListCtrl& list = Dialog().List();
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(Cell(0, 0), L"Messages --> WT");
  EXPECT_EQ(Cell(1, 0), L"Messages --> MT");
  EXPECT_EQ(Cell(0, 1), L"0/0");
  for (int row = 0; row < 2; ++row) {
    EXPECT_TRUE(Balloon(row).dwFlags & XLCD_PROGRESS);
    EXPECT_EQ(Balloon(row).strProgressFormat, CString(L"%d / 100")) << "the average fill against the capacity";
    EXPECT_EQ(Balloon(row).nProgressValue, 0);
    EXPECT_EQ(Balloon(row).crText, COLORREF{CThreadHeadDialog::NormalColour});
    EXPECT_EQ(Balloon(row).crBackground, RGB(255, 255, 255));
  }

  wchar_t title[64] = {};
  const wchar_t* const titles[] = {L"Channel", L"in/out", L"Balloon level"};
  const int widths[] = {110, 80, 95};
  for (int column = 0; column < 3; ++column) {
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH;
    info.pszText = title;
    info.cchTextMax = 64;
    ASSERT_TRUE(list.GetColumn(column, &info));
    EXPECT_STREQ(title, titles[column]);
    EXPECT_EQ(info.cx, widths[column]);
  }
  Press(Window(), IDCANCEL);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_FALSE(Dialog().Open());
}

TEST_F(ThreadHeadDialogTest, WireRowsCarryTheirWireAndItsTrainCounts) {
  Build(2);
  wiretest::CTestTrain train(4, 1);
  m_sources[0]->SendData(train.train);
  m_sources[0]->SendData(train.train);
  m_sources[1]->SendData(train.train);
  m_head->BufferWires()[0]->ProcessData();
  m_head->OnPopupDialog();
  ASSERT_NE(Window(), nullptr);
  CXListCtrl& list = Dialog().List();
  ASSERT_EQ(list.GetItemCount(), 4);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Cell(2 + i, 0), L"Wire " + std::to_wstring(i));
    EXPECT_EQ(list.GetItemDataPtr(2 + i), m_head->BufferWires()[i]);
    EXPECT_EQ(list.FindDataItemPtr(m_head->BufferWires()[i]), 2 + i);
    EXPECT_FALSE(Balloon(2 + i).dwFlags & XLCD_PROGRESS) << "no progress display for a wire";
    EXPECT_EQ(Balloon(2 + i).nProgressComplete + Balloon(2 + i).nProgressValue, 0);
    EXPECT_EQ(Balloon(2 + i).crText, COLORREF{CThreadHeadDialog::NormalColour});
  }
  EXPECT_EQ(Cell(2, 1), L"2/2");
  EXPECT_EQ(Cell(3, 1), L"1/0");

  // Shown counts stay until "Update".
  m_head->BufferWires()[1]->ProcessData();
  EXPECT_EQ(Cell(3, 1), L"1/0");
  Press(Window(), 1048);
  EXPECT_EQ(Cell(3, 1), L"1/1");
  Press(Window(), IDCANCEL);
}

// Opening again brings the one window to the front.
TEST_F(ThreadHeadDialogTest, OpeningTwiceShowsOneWindow) {
  Build(1);
  const size_t before = uitest::CountThreadWindows();
  m_head->OnPopupDialog();
  const HWND first = Window();
  const size_t afterFirst = uitest::CountThreadWindows();
  m_head->OnPopupDialog();
  EXPECT_EQ(Window(), first);
  EXPECT_EQ(uitest::CountThreadWindows(), afterFirst);
  EXPECT_GT(afterFirst, before);
  Press(Window(), IDOK);
  EXPECT_EQ(Window(), nullptr);
  m_head->OnPopupDialog();
  EXPECT_NE(Window(), nullptr) << "the object can be shown again";
  Press(Window(), IDCANCEL);
}

// A queue that overflowed is shown in the warning colour; "Reset" clears
// the queues' counts and the overflow, and leaves the wires' counts.
TEST_F(ThreadHeadDialogTest, ResetClearsTheQueueCountsAndTheOverflowColour) {
  Build(1);
  wiretest::CTestTrain train(4, 1);
  m_sources[0]->SendData(train.train);
  Fill(m_head->WtMessageQueue(), 101);  // one more than fits
  m_head->WtMessageQueue().Reset();
  m_head->OnPopupDialog();
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Balloon(0).crText, COLORREF{CThreadHeadDialog::OverflowColour});
  EXPECT_EQ(Balloon(1).crText, COLORREF{CThreadHeadDialog::NormalColour});
  EXPECT_NE(Cell(0, 1), L"0/0");
  EXPECT_GT(Balloon(0).nProgressComplete, 0) << "the queue was full for a while";
  EXPECT_EQ(Cell(2, 1), L"1/0");

  Press(Window(), 1049);
  EXPECT_EQ(Cell(0, 1), L"0/0");
  EXPECT_EQ(Cell(1, 1), L"0/0");
  EXPECT_EQ(Balloon(0).crText, COLORREF{CThreadHeadDialog::NormalColour});
  EXPECT_EQ(Cell(2, 1), L"1/0") << "wires keep their counts";
  Press(Window(), IDCANCEL);
}

TEST_F(ThreadHeadDialogTest, ApplyAndOkCallTheApplyCallback) {
  Build(0);
  int applied = 0;
  Dialog().SetApplyCallback([&] { ++applied; });
  m_head->OnPopupDialog();
  Press(Window(), 1013);
  EXPECT_EQ(applied, 1);
  EXPECT_NE(Window(), nullptr) << "Apply keeps the window";
  Press(Window(), IDOK);
  EXPECT_EQ(applied, 2);
  EXPECT_EQ(Window(), nullptr);
  m_head->OnPopupDialog();
  Press(Window(), IDCANCEL);
  EXPECT_EQ(applied, 2) << "Cancel applies nothing";
}

}  // namespace
