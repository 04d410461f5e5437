// Stand-alone frames in the MDI main frame: the name their placement is kept
// under, the user's callbacks, split frames and the touch freeze.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "FramesTestSupport.h"
#include "support/PrintSupport.h"

namespace frt {
IMPLEMENT_DYNCREATE(CCountingView, CView)
}  // namespace frt

namespace {

using frt::CCountingView;
using frt::CRecordingUser;

class StandaloneFrame : public frt::MainFrameTest<uitest::CTestMainFrame> {};

TEST_F(StandaloneFrame, KeepsItsPlacementUnderItsTitleAndShowsTheTitleAsGiven) {
  const wchar_t title[] = L"Kurven: \x00DC" L"bersicht";
  auto* first = new CStandaloneFrameWnd;
  ASSERT_TRUE(first->Erzeugen(title, RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle | FWS_ADDTOTITLE));
  EXPECT_EQ(uitest::WindowText(first->m_hWnd), title);
  EXPECT_STREQ(first->FensterManager().WhoAmI(), title);
  auto* view = dynamic_cast<CCountingView*>(first->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(view->initialUpdates, 1);
  EXPECT_TRUE(first->IsReadOnly());
  EXPECT_NE(first->SendMessage(WM_GETICON, ICON_SMALL), 0) << "the library's icon";

  first->MoveWindow(30, 40, 300, 200);
  HWND firstWindow = first->m_hWnd;
  first->MDIDestroy();
  ASSERT_FALSE(IsWindow(firstWindow));
  const wchar_t* key = L"Kurven-_\x00DC" L"bersicht-Fensterpos";
  EXPECT_EQ(Value(key, 0), L"40");
  EXPECT_EQ(Value(key, 1), L"30");
  EXPECT_EQ(Value(key, 2), L"240");
  EXPECT_EQ(Value(key, 3), L"330");
  EXPECT_EQ(Value(L"Kurven-_\x00DC" L"bersicht-IstOffen", 0), L"0") << "closed by its user";
  EXPECT_EQ(Preference().FindEntry(L"in_Vorbereitung-Fensterpos"), nullptr);
  EXPECT_EQ(Preference().FindEntry(L"in_Vorbereitung-IstOffen"), nullptr);

  auto* second = new CStandaloneFrameWnd;
  ASSERT_TRUE(second->Erzeugen(title, RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle));
  EXPECT_EQ(InParent(second->m_hWnd), CRect(30, 40, 330, 240));
  second->MDIDestroy();
}

TEST_F(StandaloneFrame, ClosingTellsTheUserOnceBeforeThePlacementIsStored) {
  CRecordingUser user;
  user.storedKey = L"Scope_1-Fensterpos";
  EXPECT_FALSE(user.FrameLebt());
  CStandaloneFrameWnd* opened = user.Open(L"Scope 1", RUNTIME_CLASS(CCountingView));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(user.FrameLebt());
  EXPECT_TRUE(opened->IsKindOf(RUNTIME_CLASS(CStandaloneFrameWnd)));
  EXPECT_EQ(GetWindowLongW(opened->m_hWnd, GWL_STYLE) & 0x00CF0000, 0x00CF0000);

  opened->MenueKommando(7, 9);
  opened->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(12, 34));
  opened->SendMessage(WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(5, 6));
  opened->MDIDestroy();
  uitest::PumpPending();

  EXPECT_EQ(user.calls, (std::vector<std::wstring>{L"menue 7 9", L"links 1 12,34 -1", L"rechts 2 5,6 -1", L"ende"}));
  EXPECT_FALSE(user.storedAtEnd) << "the user hears of the end before the placement is written";
  EXPECT_NE(Preference().FindEntry(L"Scope_1-Fensterpos"), nullptr);
  EXPECT_FALSE(user.FrameLebt());
}

TEST_F(StandaloneFrame, AFrameThatCannotMakeItsViewFailsAndLeavesTheUserWithoutFrame) {
  CRecordingUser user;
  // CView is abstract: no view can be made of it.
  EXPECT_EQ(user.Open(L"Broken", RUNTIME_CLASS(CView)), nullptr);
  EXPECT_FALSE(user.FrameLebt());
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  for (const wchar_t* key : {L"in_Vorbereitung-IstOffen", L"in_Vorbereitung-Fensterpos", L"Broken-IstOffen"})
    EXPECT_EQ(Preference().FindEntry(key), nullptr) << "nothing is stored for a frame that never stood";
}

TEST_F(StandaloneFrame, SplitFramesHandOutTheirPanesInsideTheGridOnly) {
  CRuntimeClass* classes[] = {RUNTIME_CLASS(CCountingView), RUNTIME_CLASS(CCountingView),
                              RUNTIME_CLASS(CCountingView), RUNTIME_CLASS(CTreeView)};
  auto* split = new CStandaloneFrameWnd;
  ASSERT_TRUE(split->SplitFrameErzeugen(L"Results", 2, 2, classes));
  struct Case {
    int row, column;
    bool found;
  } cases[] = {{0, 0, true}, {0, 1, true}, {1, 0, true}, {1, 1, true},
               {2, 0, false}, {0, 2, false}, {-1, 0, false}, {0, -1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(split->GetSplitPane(c.row, c.column) != nullptr, c.found) << c.row << ", " << c.column;
  EXPECT_TRUE(split->GetSplitPane(1, 1)->IsKindOf(RUNTIME_CLASS(CTreeView)));
  EXPECT_EQ(static_cast<CCountingView*>(split->GetSplitPane(0, 1))->initialUpdates, 1);

  auto* single = new CStandaloneFrameWnd;
  ASSERT_TRUE(single->Erzeugen(L"Single", RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle));
  EXPECT_EQ(single->GetSplitPane(0, 0), nullptr);

  CRuntimeClass* broken[] = {RUNTIME_CLASS(CCountingView), RUNTIME_CLASS(CView)};
  auto* failing = new CStandaloneFrameWnd;
  EXPECT_FALSE(failing->SplitFrameErzeugen(L"Broken", 1, 2, broken));
  single->MDIDestroy();
  split->MDIDestroy();
}

TEST_F(StandaloneFrame, TouchFreezeHoldsStandaloneFramesWhereTheyAre) {
  auto* frozen = new CStandaloneFrameWnd;
  ASSERT_TRUE(frozen->Erzeugen(L"Frozen", RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle));
  frozen->MoveWindow(20, 30, 250, 180);
  CMDIChildWnd* other = frame->OpenChild(RUNTIME_CLASS(CCountingView), L"Other", CRect(300, 30, 500, 200));
  ASSERT_NE(other, nullptr);
  const CRect proposed(100, 100, 400, 300);

  for (UINT message : {WM_MOVING, WM_SIZING}) {
    CStandaloneFrameWnd::SetTouchFreeze(true);
    EXPECT_TRUE(CStandaloneFrameWnd::IsInTouchFreeze());
    CRect rect = proposed;
    frozen->SendMessage(message, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect, CRect(20, 30, 270, 210)) << "the frame's own rectangle, where it is";
    rect = proposed;
    other->SendMessage(message, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect, proposed) << "other windows move freely";

    CStandaloneFrameWnd::SetTouchFreeze(false);
    rect = proposed;
    frozen->SendMessage(message, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect, proposed);
  }
  other->MDIDestroy();
  frozen->MDIDestroy();
}

TEST_F(StandaloneFrame, DoubleClicksWithoutUserAndTheCloseButton) {
  auto* plain = new CStandaloneFrameWnd;
  ASSERT_TRUE(plain->Erzeugen(L"Plain", RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle));
  plain->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 3));
  plain->SendMessage(WM_RBUTTONDBLCLK, 0, MAKELPARAM(3, 3));
  plain->MenueKommando(1, 2);

  HMENU system = GetSystemMenu(plain->m_hWnd, FALSE);
  ASSERT_NE(system, nullptr);
  plain->EnableCloseButton(false);
  EXPECT_TRUE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
  plain->EnableCloseButton(true);
  EXPECT_FALSE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

  plain->MoveWindow(50, 60, 200, 150);
  plain->FensterpositionSpeichern();
  EXPECT_EQ(Value(L"Plain-Fensterpos", 1), L"50");
  EXPECT_EQ(Value(L"Plain-IstOffen", 0), L"1") << "stored while open";
  EXPECT_TRUE(plain->OpenInitially());
  plain->MoveWindow(0, 0, 100, 100);
  plain->FensterpositionLaden();
  EXPECT_EQ(InParent(plain->m_hWnd), CRect(50, 60, 250, 210));
  plain->MDIDestroy();
}

// The program's main frame may go while frames are open: they close with it,
// their users hear of it, and the heap stays whole (a frame closing after
// the MDI client had its title freed once freed it again).
TEST_F(StandaloneFrame, FramesStillOpenCloseWithTheMainFrameAndLeaveTheHeapWhole) {
  CRecordingUser user;
  user.storedKey = L"Scope_1-Fensterpos";
  ASSERT_NE(user.Open(L"Scope 1", RUNTIME_CLASS(CCountingView)), nullptr);
  auto* plain = new CStandaloneFrameWnd;
  ASSERT_TRUE(plain->Erzeugen(L"Plain", RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle));
  ASSERT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));

  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  frame = nullptr;
  uitest::PumpPending();

  EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
  EXPECT_EQ(user.calls, std::vector<std::wstring>{L"ende"});
  EXPECT_FALSE(user.FrameLebt());
  EXPECT_NE(Preference().FindEntry(L"Plain-Fensterpos"), nullptr);
}

// The main program's child frames ask whether they show a print preview;
// the preview stands in place of the frame's view and gives it back.
TEST_F(StandaloneFrame, ShowsThePrintPreviewInPlaceOfItsView) {
  CCanvasPrintSource printer;
  auto* child = new CStandaloneFrameWnd;
  ASSERT_TRUE(child->Erzeugen(L"Preview", RUNTIME_CLASS(CCountingView), CStandaloneFrameWnd::kFrameStyle));
  auto* view = dynamic_cast<CCountingView*>(child->GetActiveView());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(child->IsPrintPreview());
  view->OnFilePrintPreview();
  EXPECT_TRUE(child->IsPrintPreview());
  EXPECT_FALSE(view->IsWindowVisible());
  child->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, 0), 0);
  EXPECT_FALSE(child->IsPrintPreview());
  EXPECT_TRUE(view->IsWindowVisible());
  EXPECT_EQ(child->GetActiveView(), view);
  EXPECT_EQ(printer.contextsGiven, 1);
  EXPECT_TRUE(printer.calls.empty());
  child->MDIDestroy();
  uitest::PumpPending();
}

}  // namespace
