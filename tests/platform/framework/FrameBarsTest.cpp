// The bars of the program's main frame: the two-part status bar at the
// bottom under the three docked panes, and the message bar across the frame.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <commctrl.h>

#include <string>

#include "ProgramPanes.h"
#include "ShownFrameFixture.h"
#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

// Builds a live MDI frame with a status bar, a message bar and three docked panes, then checks
// where the windows lie, what the native status and tab controls report, and which pixels are
// drawn. CBarsFrame puts the bars together while it is being created. The fixture converts window
// rectangles to the frame's client coordinates, reads status parts and imitates mouse clicks.
// Expected places are computed from the measured client area and bar heights, with pane sizes of
// 300, 200 and 150 pixels. Rectangles are compared as text, so a failed check prints all four
// edges.
std::string Rect(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
         ", " + std::to_string(rect.bottom) + ")";
}

const UINT kStatusMain = 120;
const UINT kStatusExtended = 121;
// Serves as the first text and also as the width template of its status pane, so changing it
// changes the pane's width too.
const wchar_t kNoConnection[] = L"No connection to data server";
const wchar_t kNoMeasurements[] = L"No measurements loaded";
const UINT kMessageBar = 3046;
// The button sends this command and the message map ties it to OnShowOutput; both must use the
// same number for a click to be counted.
const UINT kShowOutput = 3018;

// The main frame as the program makes it: status bar first, then the list
// pane (right), the content tree (left) and the information pane (bottom).
class CBarsFrame : public CMDIFrameWndEx {
public:
  CMFCRibbonStatusBar m_status;
  CMFCCaptionBar m_message;
  // Raised only by OnShowOutput, so it tells how often the message bar's button command has
  // reached the frame.
  int m_showOutputCommands = 0;
  CDockablePane m_list;
  CDockablePane m_tree;
  CDockablePane m_info;

protected:
  // The base class runs first because every bar needs the finished frame as its parent. Returning
  // -1 from any failed step makes the window creation fail.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    EnableAutoHidePanes(CBRS_ALIGN_ANY);
    if (!m_status.Create(this))
      return -1;
    // The text is passed as the shown text and again as the template that sets the pane's width.
    // The bar takes over the allocated pane.
    m_status.AddElement(new CMFCRibbonStatusBarPane(kStatusMain, kNoConnection, TRUE, nullptr, kNoConnection),
                        kNoConnection);
    // Extended elements have their own list and index: this one is GetExElement(0), not
    // GetElement(1).
    m_status.AddExtendedElement(
        new CMFCRibbonStatusBarPane(kStatusExtended, kNoMeasurements, TRUE, nullptr, kNoMeasurements),
        kNoMeasurements);
    // The panes were added after the bar's window was made, so the layout must run again to give
    // them their parts.
    m_status.RecalcLayout();
    // WS_VISIBLE is left out, so the bar starts hidden and takes no height. A height of -1 asks
    // for the default, and the final TRUE turns on message bar mode.
    if (!m_message.Create(WS_CHILD | WS_CLIPSIBLINGS, this, kMessageBar, -1, TRUE))
      return -1;
    m_message.SetButton(L"More...", kShowOutput, CMFCCaptionBar::ALIGN_RIGHT, FALSE);
    m_message.SetButtonToolTip(L"Click here to read all messages");
    m_message.SetText(L"This is the information bar which displays program messages.", CMFCCaptionBar::ALIGN_LEFT);
    // White is given as the transparent colour, and FALSE keeps the picture at its own size
    // instead of stretching it.
    m_message.SetBitmap(IDB_FX_MESSAGE_INFO, RGB(255, 255, 255), FALSE, CMFCCaptionBar::ALIGN_LEFT);
    m_message.SetImageToolTip(L"Output window", L"Here, information message from program functions are displayed.");
    // The panes come after the status bar, so their docked area ends at its top edge.
    if (!programpanes::Create(this, m_list, m_tree, m_info))
      return -1;
    return 0;
  }
  void OnShowOutput() { ++m_showOutputCommands; }
  DECLARE_MESSAGE_MAP()
};

// OnCreate is reached through this map; without the WM_CREATE entry no bar or pane would be made.
BEGIN_MESSAGE_MAP(CBarsFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_COMMAND(kShowOutput, OnShowOutput)
END_MESSAGE_MAP()

class FrameBars : public ShownFrameFixture<CBarsFrame> {
protected:
  FrameBars() : ShownFrameFixture(CRect(0, 0, 1000, 760)) {}
  // Goes from screen to frame client coordinates, so windows with different parents can be
  // compared with one another.
  CRect InFrame(HWND hWnd) const {
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    frame->ScreenToClient(&rect);
    return rect;
  }
  // The low word of the reply is the text length. Up to 255 characters fit with the terminator;
  // for a longer text the zeroed buffer is returned as an empty string.
  static CString PartText(HWND status, int part) {
    wchar_t text[256] = {};
    if (LOWORD(::SendMessageW(status, SB_GETTEXTLENGTHW, part, 0)) < 256)
      ::SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
    return text;
  }

  // A click of the left button at a point of a window's client.
  static void Click(HWND hWnd, CPoint point) {
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, at);
    // Handles whatever the click left in the queue before the caller checks its effect.
    uitest::PumpPending();
  }
  void ShowMessageBar(bool show) {
    frame->m_message.ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Showing or hiding the bar does not by itself move its neighbours; the frame's layout has to
    // run again.
    frame->RecalcLayout();
  }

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
  // For example, with a client 984 wide and the status bar's top at 700, the list pane spans 684
  // to 984, the information pane 200 to 684 from 550 down to 700, and the MDI client the 550 above
  // it.
  EXPECT_EQ(Rect(InFrame(frame->m_list.m_hWnd)), Rect(CRect(client.right - 300, 0, client.right, top)));
  EXPECT_EQ(Rect(InFrame(frame->m_tree.m_hWnd)), Rect(CRect(0, 0, 200, top)));
  EXPECT_EQ(Rect(InFrame(frame->m_info.m_hWnd)), Rect(CRect(200, top - 150, client.right - 300, top)));
  EXPECT_EQ(Rect(InFrame(frame->m_hWndMDIClient)), Rect(CRect(200, 0, client.right - 300, top - 150)));

  const HWND control = frame->m_status.GetStatusCtrl();
  ASSERT_TRUE(control);
  // With a count of zero the control copies no part edges and just returns the number of parts.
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
  // The new text is held by the element; laying out the bar again carries it into the native
  // control, which the check below reads.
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

TEST_F(FrameBars, TheMessageBarStartsHiddenAndGivesOrTakesTheClientsHeight) {
  CMFCCaptionBar& bar = frame->m_message;
  EXPECT_TRUE(bar.IsMessageBarMode());
  EXPECT_FALSE(bar.IsWindowVisible()) << "hidden at creation";
  EXPECT_EQ(bar.GetDlgCtrlID(), static_cast<int>(kMessageBar));
  // Taken while the bar is hidden, as the baseline for both the shown and the hidden-again state.
  const CRect clientHidden = InFrame(frame->m_hWndMDIClient);
  const CRect treeHidden = InFrame(frame->m_tree.m_hWnd);
  EXPECT_EQ(clientHidden.top, 0);

  ShowMessageBar(true);
  CRect client;
  frame->GetClientRect(&client);
  const CRect place = InFrame(bar.m_hWnd);
  const int height = place.Height();
  EXPECT_GT(height, 16) << "the default height holds a line of text";
  EXPECT_EQ(Rect(place), Rect(CRect(0, 0, client.right, height))) << "across the frame, under the top bars";
  // Only the top edge moves: with a bar 30 high, the client's top goes from 0 to 30 and its height
  // shrinks by 30.
  EXPECT_EQ(Rect(InFrame(frame->m_hWndMDIClient)),
            Rect(CRect(clientHidden.left, height, clientHidden.right, clientHidden.bottom)));
  EXPECT_EQ(InFrame(frame->m_tree.m_hWnd).top, height) << "the panes start under the bar";
  EXPECT_EQ(InFrame(frame->m_tree.m_hWnd).bottom, treeHidden.bottom);

  ShowMessageBar(false);
  EXPECT_EQ(Rect(InFrame(frame->m_hWndMDIClient)), Rect(clientHidden)) << "hidden, it gives the height back";
}

TEST_F(FrameBars, TheMessageBarsButtonSendsItsCommandAndItsCloseBoxHidesIt) {
  CMFCCaptionBar& bar = frame->m_message;
  ShowMessageBar(true);
  EXPECT_EQ(bar.GetButtonText(), CString(L"More..."));
  EXPECT_EQ(bar.GetButtonCommand(), kShowOutput);
  EXPECT_EQ(bar.GetButtonToolTip(), CString(L"Click here to read all messages"));
  EXPECT_EQ(bar.GetImageToolTip(), CString(L"Output window"));
  EXPECT_EQ(bar.GetImageDescription(), CString(L"Here, information message from program functions are displayed."));
  CRect barClient;
  bar.GetClientRect(&barClient);
  const CRect button = bar.GetButtonRect();
  // Stops here on an empty rectangle, since its centre would be no meaningful point to click.
  ASSERT_FALSE(button.IsRectEmpty());
  EXPECT_GT(button.left, barClient.right / 2) << "the button sits at the right";
  EXPECT_LT(button.right, bar.GetCloseRect().left);
  EXPECT_LT(bar.GetImageRect().left, bar.GetTextRect().left) << "picture, then text, from the left";

  Click(bar.m_hWnd, button.CenterPoint());
  EXPECT_EQ(frame->m_showOutputCommands, 1);
  // Two pixels inside the text's left edge, well away from the button. The counter is never reset,
  // so it must still read 1.
  Click(bar.m_hWnd, CPoint(bar.GetTextRect().left + 2, bar.GetTextRect().CenterPoint().y));
  EXPECT_EQ(frame->m_showOutputCommands, 1) << "the text sends nothing";

  bar.SetText(L"T", CMFCCaptionBar::ALIGN_LEFT);
  EXPECT_EQ(bar.GetText(), CString(L"T"));
  EXPECT_EQ(bar.GetTextAlignment(), CMFCCaptionBar::ALIGN_LEFT);

  const CRect shown = InFrame(frame->m_hWndMDIClient);
  // The test does not call RecalcLayout here, so closing the bar must itself give the height back
  // to the client.
  Click(bar.m_hWnd, bar.GetCloseRect().CenterPoint());
  EXPECT_FALSE(bar.IsWindowVisible());
  EXPECT_EQ(InFrame(frame->m_hWndMDIClient).top, 0);
  EXPECT_EQ(InFrame(frame->m_hWndMDIClient).bottom, shown.bottom);
}

TEST_F(FrameBars, TheMessageBarsPictureShowsTheBackgroundWhereItIsWhite) {
  CMFCCaptionBar& bar = frame->m_message;
  ShowMessageBar(true);
  ASSERT_TRUE(bar.HasBitmap()) << "found through the resource chain";
  const CRect image = bar.GetImageRect();
  ASSERT_EQ(image.Size(), CSize(16, 16));
  CRect barClient;
  bar.GetClientRect(&barClient);
  // Filled with an unlikely colour, so a pixel the bar fails to paint cannot pass for its
  // background.
  DibCanvas picture(barClient.Width(), barClient.Height(), RGB(1, 2, 3));
  bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc.m_hDC), PRF_CLIENT);
  const COLORREF back = CMFCCaptionBar::GetBackgroundColor();
  // The samples are near two opposite corners of the 16 by 16 picture, at its middle, and two
  // pixels to its left.
  EXPECT_EQ(picture.Pixel(image.left + 1, image.top + 1), back) << "white is transparent";
  EXPECT_EQ(picture.Pixel(image.right - 2, image.bottom - 2), back);
  EXPECT_EQ(picture.Pixel(image.left + 8, image.top + 8), RGB(255, 0, 0)) << "the rest is drawn";
  EXPECT_EQ(picture.Pixel(image.left - 2, image.top + 8), back);

  // The picture of the whole frame with its bars and panes, the list pane
  // with its toolbar and count box.
  CMFCToolBar toolBar;
  ASSERT_TRUE(toolBar.Create(&frame->m_list, AFX_DEFAULT_TOOLBAR_STYLE, IDR_FX_LIST_TOOLBAR));
  ASSERT_TRUE(toolBar.LoadToolBar(IDR_FX_LIST_TOOLBAR, 0, 0, TRUE));
  toolBar.SetOwner(&frame->m_list);
  toolBar.SetRouteCommandsViaFrame(FALSE);
  // The return value is the number of buttons replaced. The toolbar keeps its own copy of the
  // temporary passed in, which is why the live button is fetched again below.
  ASSERT_EQ(toolBar.ReplaceButton(ID_FX_LIST_COUNT_BOX, CMFCToolBarEditBoxButton(ID_FX_LIST_COUNT_BOX, -1,
                                                                                  ES_READONLY | ES_AUTOHSCROLL, 110)),
            1);
  CRect listClient;
  frame->m_list.GetClientRect(&listClient);
  // Placed by hand at the top of the pane, as wide as its client and as high as the toolbar asks
  // for.
  toolBar.SetWindowPos(nullptr, 0, 0, listClient.Width(), toolBar.CalcFixedLayout(FALSE, TRUE).cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  auto* box = dynamic_cast<CMFCToolBarEditBoxButton*>(toolBar.GetButton(toolBar.CommandToIndex(ID_FX_LIST_COUNT_BOX)));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetEditBox(), nullptr);
  box->GetEditBox()->SetWindowText(L"0 Measurements");
  uitest::PumpPending();
  EXPECT_TRUE(programpanes::SavePanesPicture(frame->m_hWnd, L"framework-docked-panes.png"));
}

TEST_F(FrameBars, ATabbedGroupOfThreeShowsThreeTabsWithTheirIcons) {
  // A shared system icon, which must not be destroyed by the test.
  HICON icon = static_cast<HICON>(::LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 16, 16, LR_SHARED));
  ASSERT_NE(icon, nullptr);
  // Only two of the three panes get an icon, so the information pane's tab can be checked for
  // having none.
  frame->m_list.SetIcon(icon, FALSE);
  frame->m_tree.SetIcon(icon, FALSE);
  CDockablePane* group = nullptr;
  // Joining the list pane creates the group, which is returned through the last argument. The list
  // pane becomes tab 0 and the tree tab 1.
  ASSERT_NE(frame->m_tree.AttachToTabWnd(&frame->m_list, DM_SHOW, TRUE, &group), nullptr);
  // The list pane is already in a group by now, so this adds a third tab to it instead of starting
  // another.
  ASSERT_NE(frame->m_info.AttachToTabWnd(&frame->m_list, DM_SHOW, FALSE), nullptr);
  auto* tabs = dynamic_cast<CTabbedPane*>(group);
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetTabCount(), 3);
  EXPECT_EQ(frame->m_info.GetParentTabbedPane(), tabs) << "one group";
  EXPECT_EQ(tabs->GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)) << "at the list pane's place";

  HWND tabCtrl = ::FindWindowExW(tabs->m_hWnd, nullptr, WC_TABCONTROLW, nullptr);
  ASSERT_NE(tabCtrl, nullptr);
  EXPECT_EQ(::SendMessageW(tabCtrl, TCM_GETITEMCOUNT, 0, 0), 3);
  auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(tabCtrl, TCM_GETIMAGELIST, 0, 0));
  ASSERT_NE(images, nullptr);
  // One image for each pane with an icon; the third tab adds none.
  EXPECT_EQ(ImageList_GetImageCount(images), 2);
  const struct {
    int tab;
    const wchar_t* caption;
    bool icon;
  } expected[] = {{0, L"List of Measurements", true}, {1, L"Data content", true}, {2, L"Measurement Information", false}};
  for (const auto& e : expected) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = 64;
    ASSERT_TRUE(::SendMessageW(tabCtrl, TCM_GETITEMW, e.tab, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, e.caption);
    // A tab without a picture reports a negative image index.
    EXPECT_EQ(item.iImage >= 0, e.icon) << e.tab;
  }

  // The first tab leaves: the others keep their pictures.
  ASSERT_TRUE(tabs->RemoveTab(&frame->m_list));
  // Removing tab 0 also takes its image out of the list, so the tree's tab moves from tab 1 to 0
  // and its image index must drop from 1 to 0 as well.
  EXPECT_EQ(ImageList_GetImageCount(images), 1);
  TCITEMW item{};
  item.mask = TCIF_IMAGE;
  ::SendMessageW(tabCtrl, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 0);
}
