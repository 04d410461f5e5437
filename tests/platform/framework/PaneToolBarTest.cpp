// A toolbar inside a docking pane as the program's list pane holds it: its
// own locked images, routed to the pane and not via the frame, with an edit
// box in place of one button.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "ShownFrameFixture.h"
#include "fixtures/FixtureIds.h"
#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

// The five ids follow one another so that one range entry in the pane's message map covers them; a
// new id has to stay at or below kGroupInsertedB or that range must grow.
const UINT kGroupFirst = 3120;
const UINT kGroupFixedA = 3121;
const UINT kGroupFixedB = 3122;
const UINT kGroupInsertedA = 3123;
const UINT kGroupInsertedB = 3124;

// Inserts two items after the menu's first one each time it opens, as the
// list pane's grouping button does.
class CGroupingButton : public CMFCToolBarMenuButton {
  // The toolbar copies a button by its run-time class when it takes it in. Without this
  // declaration the copy would be a plain menu button and the OpenPopupMenu override would be
  // lost. It also needs the default constructor below.
  DECLARE_SERIAL(CGroupingButton)
public:
  CGroupingButton() = default;
  CGroupingButton(UINT uiID, HMENU hMenu, int iImage) : CMFCToolBarMenuButton(uiID, hMenu, iImage) {}

  // The base call has to come first because it makes the popup that GetPopupMenu then returns.
  // Positions count from 0 and the second insertion sees the first: No grouping, By date, By
  // result becomes No grouping, By test bench, By date, By result, and then By gearbox type goes
  // in at 2, before By date. The layout is worked out again at the end because the popup has
  // grown.
  BOOL OpenPopupMenu(CWnd* pWnd) override {
    if (!CMFCToolBarMenuButton::OpenPopupMenu(pWnd))
      return FALSE;
    CMFCPopupMenu* popup = GetPopupMenu();
    popup->InsertItem(CMFCToolBarMenuButton(kGroupInsertedA, nullptr, -1, L"By test bench"), 1);
    popup->InsertItem(CMFCToolBarMenuButton(kGroupInsertedB, nullptr, -1, L"By gearbox type"), 2);
    popup->RecalcLayout();
    return TRUE;
  }
};

IMPLEMENT_SERIAL(CGroupingButton, CMFCToolBarMenuButton, 1)

class CListToolBar : public CMFCToolBar {
public:
  // Asks the native control which image list it draws with, so that a test can compare that handle
  // with the one the toolbar object holds.
  HIMAGELIST ControlImages() const {
    return reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, TB_GETIMAGELIST, 0, 0));
  }
};

class CListPane : public CDockablePane {
public:
  CListToolBar m_toolBar;
  // Ids in the order they arrived. The frame keeps a list of the same name, and comparing the two
  // shows which of them a command reached.
  std::vector<UINT> commands;
  // Starts as false while the frame's own handler enables the same command, so a grey button tells
  // that the pane was asked.
  bool filterEnabled = false;

protected:
  // A result of -1 makes the creation of the pane's window fail, so a toolbar that cannot be made
  // or loaded also fails the frame that holds the pane.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
      return -1;
    if (!m_toolBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, IDR_FX_LIST_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_FX_LIST_TOOLBAR, 0, 0, TRUE))
      return -1;
    // The clean-up empties the locked images and the load fills them again from the same strip.
    // The order matters: the other way round the toolbar would be left without images.
    m_toolBar.CleanUpLockedImages();
    m_toolBar.LoadBitmap(IDR_FX_LIST_TOOLBAR, 0, 0, TRUE);
    // Owner and routing belong together: with routing via the frame switched off, updates and
    // clicks go to the owner, which is this pane.
    m_toolBar.SetOwner(this);
    m_toolBar.SetRouteCommandsViaFrame(FALSE);
    // The button has to be loaded already, because it is looked up by its command id and replaced
    // in its place. The count stays at 9 and the box sits at index 1; -1 stands for no image and
    // 110 is the width in pixels.
    m_toolBar.ReplaceButton(ID_FX_LIST_COUNT_BOX,
                            CMFCToolBarEditBoxButton(ID_FX_LIST_COUNT_BOX, -1, ES_READONLY | ES_AUTOHSCROLL, 110));
    return 0;
  }
  void OnSize(UINT nType, int cx, int cy) {
    CDockablePane::OnSize(nType, cx, cy);
    // A size message can come before OnCreate has made the toolbar, and then there is no window to
    // place. Afterwards the bar spans the pane's width, and just the height is taken from its own
    // layout.
    if (m_toolBar.m_hWnd) {
      const CSize size = m_toolBar.CalcFixedLayout(FALSE, TRUE);
      m_toolBar.SetWindowPos(nullptr, 0, 0, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  void OnCommandRange(UINT id) { commands.push_back(id); }
  void OnUpdateFilter(CCmdUI* pCmdUI) { pCmdUI->Enable(filterEnabled); }
  void OnUpdateOthers(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()
};

// The command range ends at kGroupInsertedB, so that the ids added to the popup arrive here too.
// Two commands have update handlers; another id in the range, such as 3114, is enabled because a
// command handler exists for it.
BEGIN_MESSAGE_MAP(CListPane, CDockablePane)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND_RANGE(ID_FX_LIST_FIRST, kGroupInsertedB, OnCommandRange)
  ON_UPDATE_COMMAND_UI(ID_FX_LIST_FILTER, OnUpdateFilter)
  ON_UPDATE_COMMAND_UI(ID_FX_LIST_FIRST, OnUpdateOthers)
END_MESSAGE_MAP()

class CPaneHostFrame : public CMDIFrameWndEx {
public:
  // The pane is a member, so its object lives as long as the frame object and must not be deleted
  // separately.
  CListPane m_list;
  std::vector<UINT> commands;

protected:
  // Docking is enabled before the pane is made. The pane's failure is passed on as -1, so the
  // frame does not come up without it.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    return m_list.Create(L"List of Measurements", this, CRect(0, 0, 300, 500), TRUE, 110,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT)
               ? 0
               : -1;
  }
  // Competes with the pane's handler for the same commands: an entry in this list means that a
  // click went via the frame.
  void OnCommandRange(UINT id) { commands.push_back(id); }
  // Enables without a condition, the opposite of the pane's answer while filterEnabled is false.
  void OnUpdateAll(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaneHostFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_COMMAND_RANGE(ID_FX_LIST_FIRST, ID_FX_LIST_LAST, OnCommandRange)
  ON_UPDATE_COMMAND_UI(ID_FX_LIST_FILTER, OnUpdateAll)
END_MESSAGE_MAP()

class PaneToolBar : public ShownFrameFixture<CPaneHostFrame> {
protected:
  PaneToolBar() : ShownFrameFixture(CRect(0, 0, 900, 700)) {}
  CListToolBar& Bar() { return frame->m_list.m_toolBar; }
  // Reads the state from the native control, so a change in a handler's answer shows up here after
  // the next update message and not before.
  bool Enabled(UINT id) { return Bar().SendMessage(TB_ISBUTTONENABLED, id) != 0; }

};

}  // namespace

TEST_F(PaneToolBar, LockedImagesStayWithTheToolbarAndItIsNoPaneOfTheFrame) {
  CListToolBar& bar = Bar();
  EXPECT_TRUE(bar.IsLocked());
  EXPECT_EQ(bar.GetCount(), 9);
  EXPECT_EQ(bar.GetLockedImages()->GetImageSize(), CSize(16, 15));
  EXPECT_EQ(bar.GetLockedImages()->GetCount(), 9) << "the strip again after the clean-up";
  // The native control and the toolbar object must share one image list; a second list would not
  // follow a later clean-up and load.
  EXPECT_EQ(bar.ControlImages(), bar.GetLockedImages()->GetImageList());
  // Image numbers match button positions at both ends of the strip, 0 and 8, so replacing the
  // button at index 1 has not shifted the others.
  EXPECT_EQ(bar.GetButton(0)->GetImage(), 0);
  EXPECT_EQ(bar.GetButton(8)->GetImage(), 8);
  for (CBasePane* pane : frame->GetDockingManager()->GetPanes())
    EXPECT_NE(pane, &bar) << "the pane places its toolbar";
  EXPECT_EQ(frame->GetDockingManager()->FindPaneByID(IDR_FX_LIST_TOOLBAR), nullptr);

  // Repeats the steps of the pane's OnCreate one by one, so that the empty state between them can
  // be seen: 0 images, then 9 again at the same size.
  bar.CleanUpLockedImages();
  EXPECT_EQ(bar.GetLockedImages()->GetCount(), 0);
  EXPECT_TRUE(bar.LoadBitmap(IDR_FX_LIST_TOOLBAR, 0, 0, TRUE));
  EXPECT_EQ(bar.GetLockedImages()->GetCount(), 9);
  EXPECT_EQ(bar.GetLockedImages()->GetImageSize(), CSize(16, 15));
}

TEST_F(PaneToolBar, UpdatesAndClicksGoToThePaneNotTheFrame) {
  CListToolBar& bar = Bar();
  EXPECT_FALSE(bar.GetRouteCommandsViaFrame());
  // Sent by hand because the test does not wait for idle time. TRUE asks for buttons without a
  // handler to be disabled, so an enabled button means that a handler was found.
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_FALSE(Enabled(ID_FX_LIST_FILTER)) << "the pane's handler greys it, though the frame enables all";
  EXPECT_TRUE(Enabled(ID_FX_LIST_FIRST));
  EXPECT_TRUE(Enabled(3114)) << "the pane's command handler serves it";
  frame->m_list.filterEnabled = true;
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_TRUE(Enabled(ID_FX_LIST_FILTER));

  // Has the form of a click on a control: the command id with BN_CLICKED, and the toolbar's own
  // window handle as the sender.
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_LIST_FILTER, BN_CLICKED), reinterpret_cast<LPARAM>(bar.m_hWnd));
  EXPECT_EQ(frame->m_list.commands, std::vector<UINT>{ID_FX_LIST_FILTER});
  EXPECT_TRUE(frame->commands.empty());

  // Via the frame again, the frame's handlers count.
  frame->m_list.filterEnabled = false;
  // Both settings are turned round. With filterEnabled false again the pane's handler would grey
  // the button, so finding it enabled shows that the frame's handler answered.
  bar.SetRouteCommandsViaFrame(TRUE);
  bar.SetOwner(frame);
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_TRUE(Enabled(ID_FX_LIST_FILTER));
}

TEST_F(PaneToolBar, AReplacedButtonHoldsAReadOnlyEditBoxTheWidthAsked) {
  CListToolBar& bar = Bar();
  const int index = bar.CommandToIndex(ID_FX_LIST_COUNT_BOX);
  ASSERT_EQ(index, 1);
  auto* box = dynamic_cast<CMFCToolBarEditBoxButton*>(bar.GetButton(index));
  ASSERT_NE(box, nullptr) << "copied by its run-time class";
  EXPECT_EQ(bar.GetCount(), 9);
  CEdit* edit = box->GetEditBox();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetParent(), &bar);
  EXPECT_TRUE(edit->GetStyle() & ES_READONLY);
  EXPECT_EQ(edit->GetDlgCtrlID(), ID_FX_LIST_COUNT_BOX);
  CRect item;
  bar.GetItemRect(index, &item);
  EXPECT_EQ(item.Width(), 110);
  CRect place;
  edit->GetWindowRect(&place);
  // GetWindowRect gives screen coordinates and GetItemRect the toolbar's client coordinates, so
  // one must be converted before they can be compared.
  bar.ScreenToClient(&place);
  EXPECT_GE(place.left, item.left);
  EXPECT_LE(place.right, item.right);
  // The box may be a little narrower than its 110 pixel item, but margins of 10 pixels or more
  // together would fail here.
  EXPECT_GT(place.Width(), 100);
  CRect next;
  bar.GetItemRect(index + 1, &next);
  EXPECT_GE(next.left, item.right) << "the next button follows the box";

  edit->SetWindowText(L"0 Measurements");
  EXPECT_EQ(box->GetContents(), CString(L"0 Measurements"));
  // The text stays when the control is made again.
  bar.InsertSeparator();
  // The separator is appended at the end, so index 1 still means the box. The button and its edit
  // control are fetched again instead of trusting the pointers from before the rebuild.
  box = dynamic_cast<CMFCToolBarEditBoxButton*>(bar.GetButton(index));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetEditBox(), nullptr);
  CString text;
  box->GetEditBox()->GetWindowText(text);
  EXPECT_EQ(text, CString(L"0 Measurements"));

  // The result is the number of buttons replaced: 0 for an unknown id, and 1 where the grouping
  // button is put in below.
  EXPECT_EQ(bar.ReplaceButton(4711, CMFCToolBarButton(4711, 0)), 0) << "no such button";
}

TEST(ToolBarButtons, MenuAndEditButtonsAreMadeByTheirRunTimeClass) {
  for (CRuntimeClass* runtime : {RUNTIME_CLASS(CMFCToolBarMenuButton), RUNTIME_CLASS(CMFCToolBarEditBoxButton)}) {
    CObject* object = runtime->CreateObject();
    ASSERT_NE(object, nullptr) << runtime->m_lpszClassName;
    auto* button = dynamic_cast<CMFCToolBarButton*>(object);
    ASSERT_NE(button, nullptr);
    // A button that was never placed has no parent window, and it has to accept a null one without
    // touching a control.
    button->OnChangeParentWnd(nullptr);
    delete object;
  }
  CMFCToolBarMenuButton menu;
  EXPECT_EQ(menu.CreateMenu(), nullptr) << "made without a menu";
}

TEST_F(PaneToolBar, ADerivedMenuButtonInsertsItsItemsBeforeThePopupShows) {
  CMenu menu;
  ASSERT_TRUE(menu.CreateMenu());
  CMenu grouping;
  ASSERT_TRUE(grouping.CreatePopupMenu());
  grouping.AppendMenu(MF_STRING, kGroupFirst, L"No grouping");
  grouping.AppendMenu(MF_STRING, kGroupFixedA, L"By date");
  grouping.AppendMenu(MF_STRING, kGroupFixedB, L"By result");
  // Detach hands the popup over to the outer menu, which destroys it along with itself. Without it
  // the destructor of grouping would destroy the same handle a second time.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(grouping.Detach()), L"Grouping");

  CListToolBar& bar = Bar();
  ASSERT_EQ(bar.ReplaceButton(ID_FX_LIST_GROUPING,
                              CGroupingButton(static_cast<UINT>(-1), ::GetSubMenu(menu.m_hMenu, 0), 8)),
            1);
  menu.DestroyMenu();  // the button keeps a copy
  // The test's own CGroupingButton was a temporary and is gone; this is the toolbar's copy, and
  // the cast succeeds because the copy kept the derived class.
  auto* button = dynamic_cast<CGroupingButton*>(bar.GetButton(2));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetImage(), 8);

  // The second round shows whether the first changed the stored menu. If the items went into the
  // button's own menu, it would list seven entries instead of five.
  for (int round = 0; round < 2; ++round) {
    std::vector<UINT> shownItems;
    // Has to be in place before OnClick, since it acts at the moment the menu window appears: it
    // notes the ids and then picks position 2, counted from 0, which is kGroupInsertedB.
    uitest::WhenShown choose(uitest::kMenuClass, [&shownItems](HWND shown) {
      HMENU popup = reinterpret_cast<HMENU>(::SendMessageW(shown, MN_GETHMENU, 0, 0));
      for (int i = 0; i < ::GetMenuItemCount(popup); ++i)
        shownItems.push_back(::GetMenuItemID(popup, i));
      uitest::ChooseMenuItem(shown, 2);
    });
    EXPECT_TRUE(button->OnClick(&bar, FALSE));
    EXPECT_TRUE(choose.Fired());
    EXPECT_EQ(shownItems, (std::vector<UINT>{kGroupFirst, kGroupInsertedA, kGroupInsertedB, kGroupFixedA,
                                             kGroupFixedB}))
        << "round " << round << ": inserted once per opening, into a copy";
    // The popup object is gone once the click is over, so the pointer OpenPopupMenu works with
    // must not be kept.
    EXPECT_EQ(button->GetPopupMenu(), nullptr);
  }
  EXPECT_EQ(frame->m_list.commands, (std::vector<UINT>{kGroupInsertedB, kGroupInsertedB}))
      << "the inserted items' commands reach the pane";
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(PaneToolBar, AMenuButtonWithoutAMenuNeitherOpensNorLeaksWhenDrawn) {
  CObject* object = RUNTIME_CLASS(CGroupingButton)->CreateObject();
  ASSERT_NE(object, nullptr);
  auto* button = dynamic_cast<CGroupingButton*>(object);
  ASSERT_NE(button, nullptr);
  // The toolbar takes a copy and appends it, so the object made above stays with the test, which
  // deletes it at the end, and the copy is the last button.
  Bar().InsertButton(*button);
  auto* placed = dynamic_cast<CGroupingButton*>(Bar().GetButton(Bar().GetCount() - 1));
  ASSERT_NE(placed, nullptr);
  EXPECT_FALSE(placed->OnClick(&Bar(), FALSE)) << "no menu, nothing opens";
  EXPECT_FALSE(placed->OpenPopupMenu(&Bar()));

  CClientDC screen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap canvas;
  ASSERT_TRUE(canvas.CreateCompatibleBitmap(&screen, 40, 40));
  CGdiObject* old = dc.SelectObject(&canvas);
  // Text is switched on so that the drawing also goes through the label and its font.
  placed->m_bText = TRUE;
  placed->m_strText = L"Grouping";
  auto draw = [&] { placed->OnDraw(&dc, CRect(0, 0, 40, 40), Bar().GetLockedImages(), TRUE, FALSE, TRUE); };
  // One drawing before the count, so that objects made once and kept are not taken for a leak.
  // With 100 more drawings, one object lost per drawing would show as a difference of 100.
  draw();
  const DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 100; ++i)
    draw();
  EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), before);
  // A bitmap cannot be deleted while it is selected, and canvas is destroyed before dc, so the old
  // one must go back in first.
  dc.SelectObject(old);
  delete object;
}
