// The main frame on its own: the output handler's message bar, pictures and
// output window, texts of other threads, the status bar and the panes.
#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <thread>

#include "LumetraTestSupport.h"
#include "resource.h"

namespace lumetratest {

class LumetraFrameTest : public testing::Test {
protected:
  void SetUp() override {
    // The frame is made with new and not deleted here: a frame window deletes itself once it has
    // been destroyed.
    frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    uitest::PumpPending();
  }
  void TearDown() override {
    // Cleared first, because destroying the application's main window posts WM_QUIT, which would
    // stay in the queue for the next test.
    app.m_pMainWnd = nullptr;
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
  }
  bool BarShown() { return frame->MessageBar().IsWindowVisible() != FALSE; }

  CWinApp app{L"LumetraFrame"};
  CMainFrame* frame = nullptr;
};

TEST_F(LumetraFrameTest, MessagesSetTheBarsTextPictureAndVisibility) {
  ASSERT_FALSE(BarShown());
  EXPECT_EQ(frame->MessagePicture(), 186u);
  EXPECT_EQ(frame->MessageBar().GetText(), L"This is the information bar which displays program messages.");
  EXPECT_EQ(frame->MessageBar().GetButtonText(), L"More...");
  EXPECT_EQ(frame->MessageBar().GetButtonCommand(), 3018u);

  // A plain text reaches the bar and LastMessage but neither shows the bar nor changes its
  // picture.
  PrWin::Output(L"a", PrWin::General, PrWin::Plain);
  uitest::PumpPending();
  EXPECT_EQ(frame->MessageBar().GetText(), L"a");
  EXPECT_EQ(frame->LastMessage(), L"a");
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(frame->MessagePicture(), 186u);

  // Bit 64 alone opens the output window and drops the text.
  PrWin::Output(L"dropped", PrWin::General, PrWin::ShowWindow);
  EXPECT_TRUE(frame->IsOutputWindowOpen());
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(frame->LastMessage(), L"a");
  EXPECT_EQ(frame->MessageBar().GetText(), L"a");
  PrWin::Output(L"", PrWin::General, PrWin::HideWindow);
  EXPECT_FALSE(frame->IsOutputWindowOpen());
  EXPECT_FALSE(BarShown());

  // An error without text still changes the picture to 188 and clears the bar's text, but the
  // empty message does not bring the bar up.
  PrWin::Output(L"", PrWin::General, PrWin::Error);
  uitest::PumpPending();
  EXPECT_EQ(frame->MessagePicture(), 188u);
  EXPECT_EQ(frame->MessageBar().GetText(), L"");
  EXPECT_FALSE(BarShown());

  frame->MessageBar().ShowWindow(SW_HIDE);
  // The number of changes so far, so that the checks count only those made by the warnings and the
  // notice. Two warnings give one change, since 187 is already shown when the second arrives; the
  // notice, back to 186, is the second change.
  const unsigned changes = frame->PictureChanges();
  PrWin::Output(L"w1", PrWin::General, PrWin::Warning);
  PrWin::Output(L"w2", PrWin::General, PrWin::Warning);
  uitest::PumpPending();
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(frame->MessagePicture(), 187u);
  EXPECT_EQ(frame->PictureChanges(), changes + 1);
  EXPECT_EQ(frame->MessageBar().GetText(), L"w2");
  PrWin::Output(L"i", PrWin::General, PrWin::Notice);
  EXPECT_EQ(frame->MessagePicture(), 186u);
  EXPECT_EQ(frame->PictureChanges(), changes + 2);

  frame->HideMessageBar();
  EXPECT_FALSE(BarShown());
}

// The GUI thread waits for the worker (as a thread controller does): the
// worker's texts wait in the queue instead of reaching into the windows.
TEST_F(LumetraFrameTest, TextsOfAWorkerTheGuiThreadWaitsForArriveInOrder) {
  // Text 500 is a warning and the other 999 are plain. The warning brings the bar up and it stays
  // up; the plain texts after it set the picture back to 186.
  std::thread worker([] {
    for (int i = 0; i < 1000; ++i) {
      CString text;
      text.Format(L"text %d", i);
      PrWin::Output(text, PrWin::General, i == 500 ? PrWin::Warning : PrWin::Plain);
    }
  });
  worker.join();
  // Still empty after the join: nothing is delivered until this thread handles messages. Delivery
  // in the order of sending makes text 999 the last one seen.
  EXPECT_EQ(frame->LastMessage(), L"");
  ASSERT_TRUE(uitest::PumpUntil([&] { return frame->LastMessage() == L"text 999"; }));
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(frame->MessagePicture(), 186u);
}

TEST_F(LumetraFrameTest, StatusBarPanesAndTheTitle) {
  EXPECT_EQ(frame->StatusText(), L"No connection to data server");
  EXPECT_EQ(frame->StatusExtendedText(), L"No measurements loaded");
  frame->SetStatusText(L"Connected");
  frame->SetStatusExtendedText(L"3 measurements");
  EXPECT_EQ(frame->StatusText(), L"Connected");
  EXPECT_EQ(frame->StatusExtendedText(), L"3 measurements");

  const struct {
    CDockablePane* pane;
    const wchar_t* caption;
    UINT id;
  } panes[] = {{&frame->MessungenListe(), L"List of Measurements", 110},
               {&frame->Inhaltsbaum(), L"Data content", 3100},
               {&frame->MessungsInfo(), L"Measurement Information", 3102}};
  for (const auto& p : panes) {
    EXPECT_EQ(uitest::WindowText(p.pane->GetSafeHwnd()), p.caption);
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(p.pane->GetSafeHwnd())), p.id);
    EXPECT_TRUE(p.pane->IsWindowVisible());
  }
  // GetWindowRect gives screen coordinates for all three panes, so their edges can be compared
  // directly.
  CRect list, tree, info;
  frame->MessungenListe().GetWindowRect(&list);
  frame->Inhaltsbaum().GetWindowRect(&tree);
  frame->MessungsInfo().GetWindowRect(&info);
  EXPECT_GT(list.left, tree.right);
  EXPECT_GT(info.top, tree.top);

  // The application's name is kept as a C heap string, so the old one is freed and replaced with a
  // _wcsdup copy, not with a literal.
  free(const_cast<wchar_t*>(app.m_pszAppName));
  app.m_pszAppName = _wcsdup(L"Plant 4 - Lumetra");
  frame->RefreshTitle();
  EXPECT_EQ(uitest::WindowText(frame->GetSafeHwnd()), L"Plant 4 - Lumetra");
}

TEST_F(LumetraFrameTest, DetachingEmptiesThePanesUnlessKept) {
  // With true the list of measurements keeps its contents; with false each of the three panes is
  // emptied once, and the filter dialog's collection and the root become null.
  frame->DetachProject(true);
  EXPECT_EQ(frame->MessungenListe().Leerungen(), 0);
  frame->DetachProject(false);
  EXPECT_EQ(frame->MessungenListe().Leerungen(), 1);
  EXPECT_EQ(frame->MessungsInfo().Leerungen(), 1);
  EXPECT_EQ(frame->Inhaltsbaum().Leerungen(), 1);
  EXPECT_EQ(frame->FilterDialog().Messungen(), nullptr);
  EXPECT_EQ(frame->Root(), nullptr);
}

}  // namespace lumetratest
