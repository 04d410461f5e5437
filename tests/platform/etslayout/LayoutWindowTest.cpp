// The kit's page and sheet as real windows.
#include <gtest/gtest.h>

#include <etslayout/etslayout.h>

#include "TestIds.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using namespace ETSLayout;

// Creates real property pages and sheets, resizes them and checks where their controls end up.
// Each page class hands its pane tree to SetLayout from OnInitDialog, which runs when the page's
// window is made. Page tests put a page into a plain sheet through HostedPage, while sheet tests
// use ETSLayoutPropertySheet itself. Rectangles are measured in the parent's coordinates and
// mostly compared with an earlier measurement, so few checks depend on fixed pixel positions.
// Pages are declared before the sheet that refers to them and so outlive it.
class CListPage : public ETSLayoutPropertyPage {
public:
  CListPage() : ETSLayoutPropertyPage(IDD_ETS_LIST_PAGE) {}

protected:
  BOOL OnInitDialog() override {
    ETSLayoutPropertyPage::OnInitDialog();
    // The list takes all extra room in both directions, so the column with the two buttons keeps
    // its size and only moves sideways.
    SetLayout(CLayoutPane(Horizontal)
                  .Item(IDC_ETS_LIST, GrowBoth)
                  .Add(CLayoutPane(Vertical).Item(IDC_ETS_FIRST).Item(IDC_ETS_SECOND)));
    return TRUE;
  }
};

class CSpacerPage : public ETSLayoutPropertyPage {
public:
  CSpacerPage() : ETSLayoutPropertyPage(IDD_ETS_SPACER_PAGE) {}

protected:
  BOOL OnInitDialog() override {
    ETSLayoutPropertyPage::OnInitDialog();
    // The top item grows only in width. The stretch takes the extra height, which holds the last
    // item at a fixed distance from the lower edge.
    SetLayout(CLayoutPane(Vertical)
                  .Item(IDC_ETS_TOP, GrowWidth)
                  .Space(12)
                  .Item(IDC_ETS_MIDDLE)
                  .Stretch()
                  .Item(IDC_ETS_BOTTOM));
    return TRUE;
  }
};

class CGroupPage : public ETSLayoutPropertyPage {
public:
  CGroupPage() : ETSLayoutPropertyPage(IDD_ETS_GROUP_PAGE) {}
  // In dialog units, so a test has to convert it before comparing it with pixels.
  static constexpr int kIndent = 10;

protected:
  BOOL OnInitDialog() override {
    ETSLayoutPropertyPage::OnInitDialog();
    // The stretch at the end takes the extra height; the group and the items below it keep theirs.
    SetLayout(CLayoutPane(Vertical)
                  .Group(IDC_ETS_GROUP,
                         CLayoutPane(Vertical).Item(IDC_ETS_RADIO_A).Item(IDC_ETS_RADIO_B).Item(IDC_ETS_RADIO_C))
                  .Item(IDC_ETS_CHECK)
                  .Item(IDC_ETS_INDENTED, GrowNone, kIndent)
                  .Stretch());
    return TRUE;
  }
};

CRect ChildRect(HWND parent, int id) {
  CRect rect;
  HWND child = GetDlgItem(parent, id);
  EXPECT_NE(child, nullptr) << id;
  GetWindowRect(child, &rect);
  // GetWindowRect answers in screen coordinates. Passing 2 points maps the rectangle's two corners
  // into the parent's client area in one call.
  MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

// For windows found by handle instead of a control ID: the tab control, the pages and the gripper.
CRect ChildRect(HWND parent, HWND child) {
  CRect rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

void Resize(HWND window, int cx, int cy) {
  SetWindowPos(window, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Lets messages that are still waiting be handled before the caller measures anything.
  uitest::PumpPending();
}

CSize WindowSize(HWND window) {
  CRect rect;
  GetWindowRect(window, &rect);
  return CSize(rect.Width(), rect.Height());
}

// A page tested on its own lives in a plain modeless sheet.
struct HostedPage {
  // The sheet keeps the page's address, so the page has to outlive this object.
  explicit HostedPage(CPropertyPage& page) : sheet(L"Host") {
    sheet.AddPage(&page);
    // A constructor cannot use the ASSERT macros, which return from their function, so the outcome
    // is kept for the test to check.
    created = sheet.Create() != FALSE;
    uitest::PumpPending();
  }
  ~HostedPage() {
    // The window may never have been created, in which case there is nothing to destroy.
    if (sheet.m_hWnd)
      sheet.DestroyWindow();
    uitest::PumpPending();
  }
  CPropertySheet sheet;
  bool created = false;
};

HWND TabOf(CPropertySheet& sheet) {
  return reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL));
}

CRect DisplayRect(CPropertySheet& sheet) {
  HWND tab = TabOf(sheet);
  CRect rect = ChildRect(sheet.m_hWnd, tab);
  // With FALSE the message turns the tab control's outer rectangle into the area left for a page.
  // It works on whatever coordinates it is given, here those of the sheet.
  SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect)));
  return rect;
}

void SavePicture(HWND window, const wchar_t* name) {
  // Paints the window and its children at once, so that the picture does not show an older state.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();
  const CSize size = WindowSize(window);
  DibCanvas canvas{size.cx, size.cy};
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

}  // namespace

TEST(LayoutPage, AGrowingListTakesTheRoomAndTheButtonsMoveWithTheEdge) {
  CListPage page;
  HostedPage host(page);
  ASSERT_TRUE(host.created);
  ASSERT_NE(page.m_hWnd, nullptr);
  // Sets a known starting size, so that the second resize adds exactly 100 in each direction.
  Resize(page.m_hWnd, 300, 200);
  const CRect list = ChildRect(page.m_hWnd, IDC_ETS_LIST);
  const CRect first = ChildRect(page.m_hWnd, IDC_ETS_FIRST);
  const CRect second = ChildRect(page.m_hWnd, IDC_ETS_SECOND);
  EXPECT_LT(list.right, first.left);
  EXPECT_LT(first.bottom, second.top);

  Resize(page.m_hWnd, 400, 300);
  const CRect list2 = ChildRect(page.m_hWnd, IDC_ETS_LIST);
  EXPECT_EQ(list2.TopLeft(), list.TopLeft());
  EXPECT_EQ(list2.Width(), list.Width() + 100);
  EXPECT_EQ(list2.Height(), list.Height() + 100);
  // The list takes the whole 100 across, so both buttons move right by 100. Their column starts at
  // the top, so the extra height does not move them.
  for (auto [id, before] : {std::pair{IDC_ETS_FIRST, first}, std::pair{IDC_ETS_SECOND, second}}) {
    const CRect after = ChildRect(page.m_hWnd, id);
    EXPECT_EQ(after.Size(), before.Size()) << id;
    EXPECT_EQ(after.left, before.left + 100) << id;
    EXPECT_EQ(after.top, before.top) << id;
  }
}

TEST(LayoutPage, AnItemAfterAStretchKeepsItsDistanceToTheBottom) {
  CSpacerPage page;
  HostedPage host(page);
  ASSERT_TRUE(host.created);
  // -1 means not measured yet. The first round sets both distances and the later rounds are held
  // against them.
  int bottomDistance = -1;
  int spacerRun = -1;
  // The third size is smaller than the second, so the page is checked when shrinking as well as
  // when growing.
  for (CSize size : {CSize(300, 200), CSize(420, 330), CSize(310, 260)}) {
    Resize(page.m_hWnd, size.cx, size.cy);
    const CRect top = ChildRect(page.m_hWnd, IDC_ETS_TOP);
    const CRect middle = ChildRect(page.m_hWnd, IDC_ETS_MIDDLE);
    const CRect bottom = ChildRect(page.m_hWnd, IDC_ETS_BOTTOM);
    if (bottomDistance < 0) {
      bottomDistance = size.cy - bottom.bottom;
      spacerRun = middle.top - top.bottom;
    }
    EXPECT_EQ(size.cy - bottom.bottom, bottomDistance) << size.cx << " x " << size.cy;
    EXPECT_EQ(middle.top - top.bottom, spacerRun) << "the fixed spacer keeps its size";
    // Equal margins on both sides: the width is the page's less twice the left margin.
    EXPECT_EQ(top.Width(), size.cx - 2 * top.left) << "the top item grows across";
  }
  EXPECT_GT(spacerRun, 12);  // the gap and the spacer's 12 units
}

TEST(LayoutPage, AGroupStretchesWithItsPaneAndItsRadiosKeepSizeAndOrder) {
  CGroupPage page;
  HostedPage host(page);
  ASSERT_TRUE(host.created);
  RECT units{0, 0, CGroupPage::kIndent, 0};
  // Turns the 10 horizontal dialog units into pixels of this page's font; the result is in
  // units.right.
  MapDialogRect(page.m_hWnd, &units);

  CRect firstGroup;
  CRect firstRadio[3];
  const int radios[3] = {IDC_ETS_RADIO_A, IDC_ETS_RADIO_B, IDC_ETS_RADIO_C};
  bool firstRound = true;
  // The last size is wider but lower than the one before it, so width and height change in
  // opposite directions.
  for (CSize size : {CSize(300, 220), CSize(380, 300), CSize(520, 240)}) {
    Resize(page.m_hWnd, size.cx, size.cy);
    const CRect group = ChildRect(page.m_hWnd, IDC_ETS_GROUP);
    // The sum equals the page's width only with equal margins: at a width of 300 and a margin of
    // 11, 11 + 289 = 300.
    EXPECT_EQ(group.left + group.right, size.cx) << "the group spans the page between its margins";
    CRect radio[3];
    for (int i = 0; i < 3; ++i) {
      radio[i] = ChildRect(page.m_hWnd, radios[i]);
      // The comparisons are strict, so a radio button may not even touch the group's edge.
      EXPECT_TRUE(radio[i].left > group.left && radio[i].top > group.top && radio[i].right < group.right &&
                  radio[i].bottom < group.bottom)
          << i;
      if (i > 0) {
        EXPECT_GE(radio[i].top, radio[i - 1].bottom) << "radios keep their order";
      }
    }
    const CRect check = ChildRect(page.m_hWnd, IDC_ETS_CHECK);
    const CRect indented = ChildRect(page.m_hWnd, IDC_ETS_INDENTED);
    EXPECT_EQ(indented.left - check.left, units.right) << size.cx;
    EXPECT_GT(indented.top, check.bottom);
    // The first round supplies the rectangles that the other two are compared with.
    if (firstRound) {
      firstGroup = group;
      for (int i = 0; i < 3; ++i)
        firstRadio[i] = radio[i];
      firstRound = false;
    } else {
      // Only the width of the group may change between rounds.
      EXPECT_EQ(group.Height(), firstGroup.Height());
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(radio[i], firstRadio[i]) << "radios keep their size and place";
    }
  }
}

TEST(LayoutPage, ThePageRefusesLessThanItsFirstSizeAndComesBackToItsFirstRectangles) {
  CListPage page;
  HostedPage host(page);
  ASSERT_TRUE(host.created);
  const CSize minimum = page.GetMinimumSize();
  ASSERT_GT(minimum.cx, 0);
  const int ids[] = {IDC_ETS_LIST, IDC_ETS_FIRST, IDC_ETS_SECOND};
  // Starts from exactly the smallest size, so the rectangles measured now are the ones to come
  // back to.
  Resize(page.m_hWnd, minimum.cx, minimum.cy);
  CRect first[3];
  for (int i = 0; i < 3; ++i)
    first[i] = ChildRect(page.m_hWnd, ids[i]);

  Resize(page.m_hWnd, minimum.cx - 40, minimum.cy - 30);
  // Asking for 40 less across and 30 less down leaves the page at its minimum instead of cutting
  // off controls.
  EXPECT_EQ(WindowSize(page.m_hWnd), minimum);

  // A large uneven step out and back again: rounding left over from the bigger layout would show
  // as a shifted rectangle.
  Resize(page.m_hWnd, minimum.cx + 237, minimum.cy + 111);
  Resize(page.m_hWnd, minimum.cx, minimum.cy);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ChildRect(page.m_hWnd, ids[i]), first[i]) << ids[i];
}

TEST(LayoutSheet, ResizingMovesTheButtonsGrowsTheTabAndFitsEveryPage) {
  CListPage first;
  CGroupPage second;
  // The last argument asks for a gripper and the one before it gives the name that GetLayoutName
  // returns.
  ETSLayoutPropertySheet sheet(IDS_ETS_SHEET_CAPTION, nullptr, 0, L"CTestSheet", true);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  EXPECT_EQ(sheet.GetLayoutName(), CString(L"CTestSheet"));
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  // Without a thick frame the user could not drag the sheet's border.
  EXPECT_TRUE(sheet.GetStyle() & WS_THICKFRAME);
  ASSERT_NE(sheet.GetGripper(), nullptr);
  EXPECT_EQ(second.m_hWnd, nullptr) << "the second page is made when first shown";
  SavePicture(sheet.m_hWnd, L"etslayout-sheet-small.png");

  const CSize size = WindowSize(sheet.m_hWnd);
  // The size the sheet is created with is also the smallest it accepts.
  EXPECT_EQ(size, sheet.GetMinimumSize());
  const CRect tab = ChildRect(sheet.m_hWnd, TabOf(sheet));
  const int buttons[] = {IDOK, IDCANCEL, ID_APPLY_NOW};
  CRect before[3];
  for (int i = 0; i < 3; ++i)
    before[i] = ChildRect(sheet.m_hWnd, buttons[i]);

  // From here on the whole 120 x 80 has to turn up in the tab control, and the three buttons move
  // by it without changing their size.
  Resize(sheet.m_hWnd, size.cx + 120, size.cy + 80);
  EXPECT_EQ(WindowSize(sheet.m_hWnd), CSize(size.cx + 120, size.cy + 80));
  const CRect tab2 = ChildRect(sheet.m_hWnd, TabOf(sheet));
  EXPECT_EQ(tab2.TopLeft(), tab.TopLeft());
  EXPECT_EQ(tab2.Width(), tab.Width() + 120);
  EXPECT_EQ(tab2.Height(), tab.Height() + 80);
  for (int i = 0; i < 3; ++i) {
    CRect moved = before[i];
    moved.OffsetRect(120, 80);
    EXPECT_EQ(ChildRect(sheet.m_hWnd, buttons[i]), moved) << buttons[i];
  }
  CRect client;
  sheet.GetClientRect(&client);
  const CRect grip = ChildRect(sheet.m_hWnd, sheet.GetGripper());
  // The gripper sits exactly in the lower right corner of the client area.
  EXPECT_EQ(grip.BottomRight(), client.BottomRight());
  EXPECT_TRUE(IsWindowVisible(sheet.GetGripper()));
  const CRect display = DisplayRect(sheet);
  // The active page fills the area the tab control leaves for pages, so it has grown with the tab.
  EXPECT_EQ(ChildRect(sheet.m_hWnd, first.m_hWnd), display);
  // The page laid itself out at the new size.
  EXPECT_EQ(ChildRect(first.m_hWnd, IDC_ETS_FIRST).right, display.Width() - ChildRect(first.m_hWnd, IDC_ETS_LIST).left);
  SavePicture(sheet.m_hWnd, L"etslayout-sheet-large.png");

  // The second page's window is created only now, after the resize, and has to take the present
  // page area rather than the size it had at the start.
  ASSERT_TRUE(sheet.SetActivePage(1));
  uitest::PumpPending();
  ASSERT_NE(second.m_hWnd, nullptr);
  EXPECT_EQ(ChildRect(sheet.m_hWnd, second.m_hWnd), ChildRect(sheet.m_hWnd, first.m_hWnd));

  // Less than the first size is refused.
  Resize(sheet.m_hWnd, size.cx - 50, size.cy - 50);
  // A request below the minimum ends at the minimum, and the tab control returns to its first
  // rectangle.
  EXPECT_EQ(WindowSize(sheet.m_hWnd), size);
  EXPECT_EQ(ChildRect(sheet.m_hWnd, TabOf(sheet)), tab);
  sheet.DestroyWindow();
  uitest::PumpPending();
}

TEST(LayoutSheet, TheGripperHidesWhileTheSheetIsMaximised) {
  CListPage page;
  ETSLayoutPropertySheet sheet(L"Gripper");
  sheet.AddPage(&page);
  // The style is given in full here because the sheet needs a maximise box as well.
  ASSERT_TRUE(sheet.Create(nullptr, WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE | WS_MAXIMIZEBOX));
  uitest::PumpPending();
  ASSERT_NE(sheet.GetGripper(), nullptr);
  sheet.ShowWindow(SW_MAXIMIZE);
  uitest::PumpPending();
  // The gripper has no use while the sheet fills the screen, so it is hidden but not destroyed,
  // and restoring the sheet shows it again.
  EXPECT_FALSE(IsWindowVisible(sheet.GetGripper()));
  sheet.ShowWindow(SW_RESTORE);
  uitest::PumpPending();
  EXPECT_TRUE(IsWindowVisible(sheet.GetGripper()));
  sheet.DestroyWindow();
  uitest::PumpPending();

  // With false as the last argument no gripper is created at all, so GetGripper returns null.
  ETSLayoutPropertySheet plain(L"No gripper", nullptr, 0, L"", false);
  CListPage other;
  plain.AddPage(&other);
  ASSERT_TRUE(plain.Create());
  EXPECT_EQ(plain.GetGripper(), nullptr);
  plain.DestroyWindow();
  uitest::PumpPending();
}

TEST(LayoutSheet, AModelessSheetOfTheMainWindowKeepsItsButtons) {
  // MFC finds the main window through the application object, so both are needed for a sheet
  // created without a parent.
  CWinApp app(L"EtsLayoutOwner");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600,
                            400, nullptr, nullptr));
  app.m_pMainWnd = &main;

  CListPage first;
  CSpacerPage second;
  ETSLayoutPropertySheet sheet(IDS_ETS_SHEET_CAPTION);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  // A popup window has an owner and not a parent, hence GW_OWNER.
  EXPECT_EQ(GetWindow(sheet.m_hWnd, GW_OWNER), main.m_hWnd);
  // MFC by default shows no OK, Cancel and Apply on a modeless sheet, so here they have to be
  // present and visible.
  for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
    HWND button = GetDlgItem(sheet.m_hWnd, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(IsWindowVisible(button)) << id;
  }
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.m_hWnd, IDOK)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.m_hWnd, IDCANCEL)));
  // Apply is the control's: enabled once a page reports a change.
  first.SetModified(TRUE);
  uitest::PumpPending();
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
  sheet.DestroyWindow();
  uitest::PumpPending();

  // Modal, it ends with the button pressed.
  for (int pressed : {IDOK, IDCANCEL}) {
    CListPage page;
    ETSLayoutPropertySheet modal(IDS_ETS_SHEET_CAPTION);
    modal.AddPage(&page);
    bool buttonsShown = false;
    // Has to be in place before DoModal, which does not return until the sheet is closed. The
    // buttons are looked at inside the callback, as the window is gone afterwards.
    uitest::WhenShown press(uitest::kDialogClass, [&](HWND shown) {
      buttonsShown = IsWindowVisible(GetDlgItem(shown, IDOK)) && IsWindowVisible(GetDlgItem(shown, IDCANCEL));
      uitest::PressButton(shown, pressed);
    });
    EXPECT_EQ(modal.DoModal(), pressed);
    // Shows that the result came from the pressed button and that the callback really ran.
    EXPECT_TRUE(press.Fired());
    EXPECT_TRUE(buttonsShown);
  }

  // Cleared before the window is destroyed: MFC posts WM_QUIT when the application's main window
  // goes, and the pumping below would meet it.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
  uitest::PumpPending();
}
