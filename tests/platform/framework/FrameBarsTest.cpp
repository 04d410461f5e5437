// The bars of the program's main frame: the two-part status bar at the
// bottom under the three docked panes.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <commctrl.h>

#include <string>

#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

std::string Rect(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
         ", " + std::to_string(rect.bottom) + ")";
}

const UINT kListPane = 110;
const UINT kTreePane = 3100;
const UINT kInfoPane = 3102;
const UINT kStatusMain = 120;
const UINT kStatusExtended = 121;
const wchar_t kNoConnection[] = L"No connection to data server";
const wchar_t kNoMeasurements[] = L"No measurements loaded";

// The main frame as the program makes it: status bar first, then the list
// pane (right), the content tree (left) and the information pane (bottom).
class CBarsFrame : public CMDIFrameWndEx {
public:
  CMFCRibbonStatusBar m_status;
  CDockablePane m_list;
  CDockablePane m_tree;
  CDockablePane m_info;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_status.Create(this))
      return -1;
    m_status.AddElement(new CMFCRibbonStatusBarPane(kStatusMain, kNoConnection, TRUE, nullptr, kNoConnection),
                        kNoConnection);
    m_status.AddExtendedElement(
        new CMFCRibbonStatusBarPane(kStatusExtended, kNoMeasurements, TRUE, nullptr, kNoMeasurements),
        kNoMeasurements);
    m_status.RecalcLayout();
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_FLOAT_MULTI;
    if (!m_list.Create(L"List of Measurements", this, CRect(0, 0, 300, 500), TRUE, kListPane,
                       style | CBRS_RIGHT) ||
        !m_tree.Create(L"Data content", this, CRect(0, 0, 200, 500), TRUE, kTreePane, style | CBRS_LEFT) ||
        !m_info.Create(L"Measurement Information", this, CRect(0, 0, 500, 150), TRUE, kInfoPane,
                       style | CBRS_BOTTOM))
      return -1;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class FrameBars : public testing::Test {
protected:
  void SetUp() override {
    windowsBefore = uitest::CountThreadWindows();
    frame = new CBarsFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 760)));
    frame->ShowWindow(SW_SHOW);
    uitest::PumpPending();
  }
  void TearDown() override {
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
  }
  CRect InFrame(HWND hWnd) const {
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    frame->ScreenToClient(&rect);
    return rect;
  }
  static CString PartText(HWND status, int part) {
    wchar_t text[256] = {};
    if (LOWORD(::SendMessageW(status, SB_GETTEXTLENGTHW, part, 0)) < 256)
      ::SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
    return text;
  }

  CBarsFrame* frame = nullptr;
  size_t windowsBefore = 0;
};

}  // namespace

TEST_F(FrameBars, TheStatusBarLiesUnderThePanesWithItsExtendedPaneAtTheRightEnd) {
  CRect client;
  frame->GetClientRect(&client);
  const CRect status = InFrame(frame->m_status.m_hWnd);
  ASSERT_GT(status.Height(), 10);
  EXPECT_EQ(Rect(status), Rect(CRect(0, client.bottom - status.Height(), client.right, client.bottom)));
  // The panes share what the status bar leaves, in the order they came.
  const int top = status.top;
  EXPECT_EQ(Rect(InFrame(frame->m_list.m_hWnd)), Rect(CRect(client.right - 300, 0, client.right, top)));
  EXPECT_EQ(Rect(InFrame(frame->m_tree.m_hWnd)), Rect(CRect(0, 0, 200, top)));
  EXPECT_EQ(Rect(InFrame(frame->m_info.m_hWnd)), Rect(CRect(200, top - 150, client.right - 300, top)));
  EXPECT_EQ(Rect(InFrame(frame->m_hWndMDIClient)), Rect(CRect(200, 0, client.right - 300, top - 150)));

  const HWND control = frame->m_status.GetStatusCtrl();
  ASSERT_TRUE(control);
  EXPECT_EQ(::SendMessageW(control, SB_GETPARTS, 0, 0), 2);
  EXPECT_EQ(PartText(control, 0), CString(kNoConnection));
  EXPECT_EQ(PartText(control, 1), CString(kNoMeasurements));
  CRect main, extended, bar;
  ::SendMessageW(control, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&main));
  ::SendMessageW(control, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&extended));
  ::GetClientRect(control, &bar);
  EXPECT_EQ(main.left, 0);
  EXPECT_GE(extended.right, bar.right - 2) << "the extended pane ends at the right end";
  EXPECT_GT(extended.left, bar.right / 2) << "and is only as wide as its text";
  EXPECT_EQ(frame->m_status.GetElement(0)->GetID(), kStatusMain);
  EXPECT_EQ(frame->m_status.GetExElement(0)->GetID(), kStatusExtended);
  EXPECT_EQ(frame->m_status.GetElement(1), nullptr);
  EXPECT_EQ(frame->m_status.FindElement(kStatusExtended), frame->m_status.GetExElement(0));
}

TEST_F(FrameBars, AStatusTextSetReadsSoAfterTheBarIsLaidOutAgain) {
  const HWND control = frame->m_status.GetStatusCtrl();
  CRect before;
  ::SendMessageW(control, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&before));
  frame->m_status.GetElement(0)->SetText(L"Server: X");
  frame->m_status.RecalcLayout();
  frame->m_status.RedrawWindow();
  EXPECT_STREQ(frame->m_status.GetElement(0)->GetText(), L"Server: X");
  EXPECT_EQ(PartText(control, 0), CString(L"Server: X"));
  frame->m_status.GetExElement(0)->SetText(L"12 measurements loaded");
  frame->m_status.GetExElement(0)->Redraw();
  EXPECT_EQ(PartText(control, 1), CString(L"12 measurements loaded"));
  CRect after;
  ::SendMessageW(control, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&after));
  EXPECT_EQ(Rect(after), Rect(before)) << "the width template keeps the pane's width";

  // A wider frame keeps the extended pane at the right end.
  frame->SetWindowPos(nullptr, 0, 0, 1200, 760, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  CRect bar;
  ::GetClientRect(control, &bar);
  ::SendMessageW(control, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&after));
  EXPECT_GE(after.right, bar.right - 2);
  EXPECT_EQ(after.Width(), before.Width());
}
