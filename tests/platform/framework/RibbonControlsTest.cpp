// The ribbon's combo boxes, edits and spin edits as real controls, menu
// buttons and the application menu with its recent documents (popup menus
// of the system, driven with the keyboard), the quick-access toolbar and
// the button beside the tabs, and the context category with its colour.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace ribboncontrols {

using RK = RibbonElementKind;

// The line between the entries counts as an item of its own and carries no id, so the table has
// six items and 3046 is sub-item 4. The menu test repeats this order as 110, 3100, 3102, 0, 3046,
// 3018.
constexpr RibbonMenuItemDesc kToolWindows[] = {
    {.id = 110, .text = L"List of Measurements"},
    {.id = 3100, .text = L"Data content tree"},
    {.id = 3102, .text = L"Measurement info"},
    {.separator = true},
    {.id = 3046, .text = L"Message Bar"},
    {.id = 3018, .text = L"Output window"},
};
// 3001 stands here and again in kMenuItems on purpose: the look-up test needs an id with two
// elements. 3094 has a menu and a command of its own, and opening its menu sends that command too.
constexpr RibbonElementDesc kDisplay[] = {
    {.kind = RK::LargeButton, .id = 3001, .text = L"Extended Controls", .largeImage = 0},
    {.kind = RK::Button, .id = 3076, .text = L"Refresh Display", .smallImage = 1},
    {.kind = RK::MenuButton, .id = 3094, .text = L"Tool Windows", .smallImage = 2, .items = kToolWindows},
};
// 3077 is the plain combo box: the test expects it to have no edit box and to answer the width 115
// given here. It lies in the category shown first, so its control exists as soon as the frame is
// up.
constexpr RibbonElementDesc kLayoutPages[] = {
    {.kind = RK::Label, .text = L"Layout Pages:"},
    {.kind = RK::ComboBox, .id = 3077, .width = 115},
    {.kind = RK::Button, .id = 1001, .text = L"Open selected page", .smallImage = 3},
};
constexpr RibbonPanelDesc kStart[] = {{L"Display", kDisplay}, {L"Layout Pages", kLayoutPages}};
// 3167 has an edit box and lies in the second category, which is not active at the start. That
// lets the test see it without a control first. 3011 and 3012 also stand in kQuickAccess, so each
// has a second element there.
constexpr RibbonElementDesc kSwitching[] = {
    {.kind = RK::ComboBoxEdit, .id = 3167, .text = L"Favorites:", .width = 108},
    {.kind = RK::Button, .id = 3011, .text = L"Project Favorites Admin", .smallImage = 4},
    {.kind = RK::Button, .id = 3012, .text = L"Write protection", .smallImage = 5},
};
constexpr RibbonPanelDesc kSetup[] = {{L"Project Switching", kSwitching}};
// The tests address categories by position: 0 is "Start", 1 is "Setup", and the category from
// kContexts follows as 2. Another entry here would shift the context category.
constexpr RibbonCategoryDesc kCategories[] = {
    {L"Start", IDB_FX_RIBBON_SMALL, IDB_FX_RIBBON_LARGE, RGB(255, 0, 255), kStart},
    {L"Setup", IDB_FX_RIBBON_SMALL, IDB_FX_RIBBON_LARGE, RGB(255, 0, 255), kSetup},
};
// The limits 1 and 100 are what GetRangeMin and GetRangeMax must answer, and where the arrow keys
// must stop.
constexpr RibbonElementDesc kGeneral[] = {
    {.kind = RK::CheckBox, .id = 3143, .text = L"Reuse Data View Windows"},
    {.kind = RK::SpinEdit, .id = 3152, .text = L"Max. number of windows:", .width = 70, .spinMin = 1, .spinMax = 100},
};
constexpr RibbonElementDesc kStatistics[] = {
    {.kind = RK::Edit, .id = 3157, .text = L"x min:", .width = 71},
    {.kind = RK::Edit, .id = 3158, .text = L"x max:", .width = 70},
};
constexpr RibbonPanelDesc kDataPanels[] = {{L"General", kGeneral}, {L"Single Value Statistics", kStatistics}};
constexpr RibbonCategoryDesc kDataCategories[] = {
    {L"Data Window Options", IDB_FX_RIBBON_SMALL, IDB_FX_RIBBON_LARGE, RGB(255, 0, 255), kDataPanels},
};
// The tests show, activate and hide this category through the context id 3151, and expect
// AFX_CategoryColor_Blue as its tab colour.
constexpr RibbonContextDesc kContexts[] = {{3151, L"Data View", 5, kDataCategories}};
// An entry with a small picture shows it 16 pixels wide, one with a large picture 32 pixels wide;
// the menu test checks this on 3002 at position 0 and 57664 at position 4.
constexpr RibbonMenuItemDesc kMenuItems[] = {
    {.id = 3002, .text = L"Open Project", .smallImage = 6},
    {.id = 57601, .text = L"Load Archive", .smallImage = 1},
    {.id = 3001, .text = L"Extended Controls", .smallImage = 0},
    {.separator = true},
    {.id = 57664, .text = L"Version Info", .largeImage = 2},
    {.id = 57603, .text = L"Save project", .smallImage = 7},
};
// The menu sets a line of its own before this entry. After the six items above, the line is item 6
// and "Close" item 7.
constexpr RibbonMenuItemDesc kMenuBottom[] = {{.id = 57665, .text = L"Close"}};
constexpr RibbonApplicationDesc kApplication{.id = 3047,
                                             .pictureId = IDB_FX_MESSAGE_INFO,
                                             .smallImagesId = IDB_FX_RIBBON_SMALL,
                                             .largeImagesId = IDB_FX_RIBBON_LARGE,
                                             .items = kMenuItems,
                                             .bottomItems = kMenuBottom,
                                             .recentTitle = L"Recent Documents",
                                             .recentWidth = 300};
// The order is the order of the buttons from index 0, and the test expects the clicks in this same
// order. The table holds ids alone; the texts come from the elements with these ids elsewhere in
// the description.
constexpr UINT kQuickAccess[] = {57603, 3011, 3012, 57664};
// The address of kApplication can stand in a constexpr object because the table lies at namespace
// scope and so has static storage.
constexpr RibbonBarDesc kDescription{.categories = kCategories,
                                     .application = &kApplication,
                                     .quickAccess = kQuickAccess,
                                     .tabsButton = 57664,
                                     .contexts = kContexts};

// Every command is counted except the recent files', which the application
// opens; 3157 follows its flag, 110 and 3102 are ticked.
class CControlsFrame : public CMDIFrameWndEx {
public:
  CMFCRibbonBar m_wndRibbonBar;
  std::vector<UINT> commands;
  // Changing the flag does nothing by itself. OnUpdateEdit reads it when the update handlers run,
  // so a test calls Idle() after setting it.
  BOOL editEnabled = TRUE;

protected:
  // The base class goes first, as the ribbon needs a working frame as its parent. A result of -1
  // makes the window's creation fail, so a ribbon that cannot be built shows up in SetUp as a
  // failed Create.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    if (!m_wndRibbonBar.Create(this) || !m_wndRibbonBar.LoadFromDescription(kDescription))
      return -1;
    return 0;
  }
  void OnCommandRange(UINT id) { commands.push_back(id); }
  void OnUpdateEdit(CCmdUI* pCmdUI) { pCmdUI->Enable(editEnabled); }
  void OnUpdateTicked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  // By default Windows limits the size of a sizable window by the screen. The larger track size
  // lets the frame get its 1300 pixels on a small screen too; the base class goes first so that
  // its values do not overwrite this one.
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMDIFrameWndEx::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMaxTrackSize = CPoint(4000, 4000);
  }
  DECLARE_MESSAGE_MAP()
};

// The two command ranges leave a gap from ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16. Inside the gap
// the frame has no handler, so a recent file goes on to the application and ends in
// OpenDocumentFile; one range over everything would count it here instead.
BEGIN_MESSAGE_MAP(CControlsFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_WM_GETMINMAXINFO()
  ON_COMMAND_RANGE(100, ID_FILE_MRU_FILE1 - 1, OnCommandRange)
  ON_COMMAND_RANGE(ID_FILE_MRU_FILE16 + 1, 0xEFFF, OnCommandRange)
  ON_UPDATE_COMMAND_UI(3157, OnUpdateEdit)
  ON_UPDATE_COMMAND_UI(110, OnUpdateTicked)
  ON_UPDATE_COMMAND_UI(3102, OnUpdateTicked)
END_MESSAGE_MAP()

class CControlsApp : public CWinAppEx {
public:
  CControlsApp() = default;
  std::vector<std::wstring> opened;
  // Records the path and opens nothing. The null result says that there is no document, so no
  // child window appears in the frame.
  CDocument* OpenDocumentFile(LPCWSTR lpszFileName) override {
    opened.push_back(lpszFileName);
    return nullptr;
  }
  // Makes the list at the first call and returns the same one afterwards. It holds up to 7 files,
  // the number SetUp adds, and its commands count up from ID_FILE_MRU_FILE1.
  CRecentFileList* Recent() {
    if (!m_pRecentFileList)
      m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, L"Recent File List", L"File%d", 7);
    return m_pRecentFileList;
  }
};

class RibbonControls : public testing::Test {
protected:
  void SetUp() override {
    // A file added later goes to the front of the list. Adding Bench1 to Bench7 therefore leaves
    // Bench7 first, Bench6 second and Bench1 last, which the application menu test relies on.
    for (int i = 1; i <= 7; ++i)
      app.Recent()->Add((L"C:\\Archives\\Bench" + std::to_wstring(i) + L".rdt").c_str());
    frame = new CControlsFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1300, 500)));
    // The idle processing of the application reaches the frame through its main window, so Idle()
    // would update nothing in the ribbon without this.
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    uitest::PumpPending();
  }
  void TearDown() override {
    // Cleared before the window goes, so that the application does not hold a pointer to a
    // destroyed frame while the remaining messages are read.
    app.m_pMainWnd = nullptr;
    // No delete follows: a frame window of MFC made with new deletes itself once its window is
    // destroyed.
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
  }
  CMFCRibbonBar& Ribbon() { return frame->m_wndRibbonBar; }
  // Gives null both for an unknown id and for an element of another class, so the tests check the
  // result before they use it. With an id that occurs more than once it sees the first element
  // that FindByID answers.
  template <class T>
  T* Find(UINT id) {
    return dynamic_cast<T*>(Ribbon().FindByID(id));
  }
  void Idle() { app.OnIdle(0); }
  // Takes a rectangle in the bar's client coordinates, as the elements give it. The mouse messages
  // are sent and so handled at once; the pump afterwards is needed for what they post, above all
  // the commands.
  void Click(const CRect& rect) {
    const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    ::SendMessageW(Ribbon().m_hWnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(Ribbon().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(Ribbon().m_hWnd, WM_LBUTTONUP, 0, at);
    uitest::PumpPending();
  }
  // The items of an open popup menu: id (0 for a separator or the title),
  // text, and the state flags.
  struct Item {
    UINT id;
    std::wstring text;
    UINT state;
    UINT type;
    HBITMAP picture;
    int pictureWidth;  // 0 without a picture
    bool transparentCorner;  // the picture's top-left pixel has no alpha
  };
  // Works while the menu is open, as the handle comes from the window of the popup menu itself.
  // Callers run it inside their WhenShown callback and keep the copied items for the checks after
  // the menu has closed.
  static std::vector<Item> ItemsOf(HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    std::vector<Item> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      wchar_t text[200] = L"";
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      // The text is not part of the mask and is read with GetMenuStringW below. MIIM_FTYPE stands
      // here and not the older MIIM_TYPE because that one cannot be combined with MIIM_BITMAP.
      info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_BITMAP;
      ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
      ::GetMenuStringW(menu, static_cast<UINT>(i), text, 200, MF_BYPOSITION);
      Item item{info.wID, text, info.fState, info.fType, info.hbmpItem, 0, false};
      DIBSECTION dib{};
      // GetObjectW fills a whole DIBSECTION for a DIB section alone; for another bitmap it returns
      // a smaller size. Such a picture keeps the width 0 and the false set above, as its bits
      // cannot be read here.
      if (info.hbmpItem && ::GetObjectW(info.hbmpItem, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
        item.pictureWidth = dib.dsBm.bmWidth;
        // The top byte of a 32-bit pixel is its alpha: 0x00FF00FF shifted by 24 gives 0 and counts
        // as transparent, 0xFFFF00FF gives 255 and does not.
        item.transparentCorner = (static_cast<const DWORD*>(dib.dsBm.bmBits)[0] >> 24) == 0;
      }
      items.push_back(item);
    }
    return items;
  }

  CControlsApp app;
  CControlsFrame* frame = nullptr;
};

// Follows one list through both its places, the ribbon element and the system's combo box, which
// must agree after adding, selecting, clicking and emptying. The second half does the same for a
// typed text that has to outlive the hiding of its control.
TEST_F(RibbonControls, ComboBoxesKeepItemsSelectionAndTypedText) {
  auto* layouts = Find<CMFCRibbonComboBox>(3077);
  ASSERT_NE(layouts, nullptr);
  EXPECT_FALSE(layouts->HasEditBox());
  EXPECT_EQ(layouts->GetWidth(), 115);
  EXPECT_EQ(layouts->AddItem(L"A", 1), 0);
  layouts->AddItem(L"B", 2);
  layouts->AddItem(L"(\u2013 all pages \u2013)", static_cast<DWORD_PTR>(-1));
  EXPECT_TRUE(layouts->SelectItem(1));
  EXPECT_EQ(layouts->GetCurSel(), 1);
  EXPECT_EQ(layouts->GetItemData(1), 2u);
  // The value was stored as -1 widened to DWORD_PTR, all bits set. Cutting it back to int gives -1
  // again in 32-bit and 64-bit builds.
  EXPECT_EQ(static_cast<int>(layouts->GetItemData(2)), -1);
  EXPECT_EQ(std::wstring(layouts->GetEditText()), L"B");

  // The control is a real combo box in the bar, filled in the element's order.
  HWND control = layouts->GetControlWindow();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(::GetParent(control), Ribbon().m_hWnd);
  EXPECT_TRUE(::IsWindowVisible(control));
  EXPECT_EQ(::SendMessageW(control, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(::SendMessageW(control, CB_GETCURSEL, 0, 0), 1);

  // A choice with the mouse in the open list posts the command once.
  frame->commands.clear();
  ::SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
  // The open list is a window of its own and not a child of the bar. GetComboBoxInfo gives its
  // handle, but fails unless cbSize is set first.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(::GetComboBoxInfo(control, &info));
  CRect item;
  ::SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  // The point is in the list's own client coordinates, as LB_GETITEMRECT gives them. Item 2 is the
  // third entry, the one with the data -1.
  const LPARAM at = MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y);
  ::SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
  ::SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
  uitest::PumpPending();
  EXPECT_EQ(layouts->GetCurSel(), 2);
  // Counts 3077 alone and does not compare the whole vector, so the check is about this command
  // arriving twice or not at all.
  EXPECT_EQ(std::count(frame->commands.begin(), frame->commands.end(), 3077u), 1);

  layouts->RemoveAllItems();
  EXPECT_EQ(layouts->GetCount(), 0);
  EXPECT_EQ(layouts->GetCurSel(), -1);
  EXPECT_EQ(::SendMessageW(control, CB_GETCOUNT, 0, 0), 0);

  // The favourites box takes a typed text, also while its category is not shown.
  auto* favourites = Find<CMFCRibbonComboBox>(3167);
  ASSERT_NE(favourites, nullptr);
  EXPECT_TRUE(favourites->HasEditBox());
  EXPECT_EQ(favourites->GetControlWindow(), nullptr);  // made when first shown
  Ribbon().SetActiveCategory(Ribbon().GetCategory(1));
  uitest::PumpPending();
  ASSERT_NE(favourites->GetControlWindow(), nullptr);
  ::SetWindowTextW(favourites->GetControlWindow(), L"Bench 3");
  Ribbon().SetActiveCategory(Ribbon().GetCategory(0));
  uitest::PumpPending();
  // Hiding the category hides the control but does not destroy it: the handle is still there, and
  // the typed text is still answered.
  EXPECT_FALSE(::IsWindowVisible(favourites->GetControlWindow()));
  EXPECT_EQ(std::wstring(favourites->GetEditText()), L"Bench 3");
}

TEST_F(RibbonControls, EditsKeepTheirTextSpinButtonsTheirRangeAndUpdatesTheirEnable) {
  auto* minimum = Find<CMFCRibbonEdit>(3157);
  auto* windows = Find<CMFCRibbonEdit>(3152);
  ASSERT_TRUE(minimum && windows);
  // In MFC a combo box derives from the edit, so the cast to CMFCRibbonEdit alone would not tell
  // the two apart.
  EXPECT_EQ(dynamic_cast<CMFCRibbonComboBox*>(minimum), nullptr);
  // The context category is hidden: the edits answer all the same.
  minimum->SetEditText(L"1,5");
  EXPECT_EQ(std::wstring(minimum->GetEditText()), L"1,5");
  EXPECT_TRUE(windows->HasSpinButtons());
  EXPECT_EQ(windows->GetRangeMin(), 1);
  EXPECT_EQ(windows->GetRangeMax(), 100);

  // The order matters: a hidden context cannot be activated, and the edits have no control before
  // their category is shown and laid out.
  ASSERT_TRUE(Ribbon().ShowContextCategories(3151, TRUE));
  ASSERT_TRUE(Ribbon().ActivateContextCategory(3151));
  Ribbon().RecalcLayout();
  uitest::PumpPending();
  ASSERT_NE(minimum->GetControlWindow(), nullptr);
  // The text was set before there was a window. It must now be found in the element and, read
  // directly below, in the new control.
  EXPECT_EQ(std::wstring(minimum->GetEditText()), L"1,5");
  wchar_t shown[32] = L"";
  ::GetWindowTextW(minimum->GetControlWindow(), shown, 32);
  EXPECT_EQ(std::wstring(shown), L"1,5");

  // The arrow keys step the value inside 1 to 100.
  HWND edit = windows->GetControlWindow();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(windows->GetSpinWindow(), nullptr);
  // Each case starts from a text set through the element, and the key goes to the edit control,
  // not to the spin window. The result is read back through the element, so the way from control
  // to element is covered too.
  auto press = [&](const wchar_t* start, UINT key) {
    windows->SetEditText(start);
    ::SendMessageW(edit, WM_KEYDOWN, key, 1);
    ::SendMessageW(edit, WM_KEYUP, key, 1);
    uitest::PumpPending();
    return std::wstring(windows->GetEditText());
  };
  // 50 becomes 51. At the ends the value stays: a range that wraps would turn 100 into 1 on the
  // way up and 1 into 100 on the way down.
  EXPECT_EQ(press(L"50", VK_UP), L"51");
  EXPECT_EQ(press(L"100", VK_UP), L"100");
  EXPECT_EQ(press(L"1", VK_DOWN), L"1");

  // An update handler that disables 3157 disables its control.
  EXPECT_TRUE(::IsWindowEnabled(minimum->GetControlWindow()));
  frame->editEnabled = FALSE;
  // The flag reaches the control in two steps: the idle update disables the element, and the
  // element disables its window. Both are checked, then the way back.
  Idle();
  EXPECT_TRUE(minimum->IsDisabled());
  EXPECT_FALSE(::IsWindowEnabled(minimum->GetControlWindow()));
  frame->editEnabled = TRUE;
  Idle();
  EXPECT_TRUE(::IsWindowEnabled(minimum->GetControlWindow()));
}

TEST_F(RibbonControls, AMenuButtonOpensItsItemsWithTheirChecksAndSendsTheChosenOne) {
  auto* tools = Find<CMFCRibbonButton>(3094);
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(tools->HasMenu());
  EXPECT_EQ(tools->GetSubItemsCount(), 6);
  EXPECT_EQ(Ribbon().FindByID(3046), tools->GetSubItem(4));  // the items count in the look-ups
  Idle();
  EXPECT_FALSE(tools->IsDisabled());  // it has a handler
  std::vector<Item> items;
  frame->commands.clear();
  // Set up before the click, because an open popup menu runs its own message loop and the click
  // comes back after the menu has closed. The callback reads the items while they exist and then
  // chooses item 1, which is 3100.
  uitest::WhenShown choose(uitest::kMenuClass, [&](HWND menu) {
    items = ItemsOf(menu);
    uitest::ChooseMenuItem(menu, 1);
  });
  Click(tools->GetRect());
  uitest::PumpPending();
  ASSERT_TRUE(choose.Fired());
  ASSERT_EQ(items.size(), 6u);
  const UINT ids[] = {110, 3100, 3102, 0, 3046, 3018};
  for (size_t i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i].id, ids[i]) << i;
  EXPECT_TRUE(items[3].type & MFT_SEPARATOR);
  EXPECT_TRUE(items[0].state & MFS_CHECKED);
  EXPECT_FALSE(items[1].state & MFS_CHECKED);
  EXPECT_TRUE(items[2].state & MFS_CHECKED);
  EXPECT_EQ(items[1].text, L"Data content tree");
  // The button's own command (its handler is there) and the chosen item.
  EXPECT_EQ(frame->commands, (std::vector<UINT>{3094, 3100}));
}

TEST_F(RibbonControls, TheApplicationMenuListsItsEntriesCloseAndTheRecentDocuments) {
  CMFCRibbonApplicationButton* button = Ribbon().GetApplicationButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetID(), 3047u);
  EXPECT_NE(button->GetImage(), nullptr);
  ASSERT_FALSE(button->GetRect().IsRectEmpty());
  CMFCRibbonCategory* first = Ribbon().GetCategory(0);
  EXPECT_LT(button->GetRect().right, first->GetTabRect().left);  // left of the tabs

  std::vector<Item> items;
  CRect titleRect, menuRect;
  CRect client;
  Ribbon().GetClientRect(&client);
  // The picture is 220 pixels taller than the bar, room for the menu that opens below the button.
  // What reaches beyond is cut off by BitBlt.
  DibCanvas picture(client.Width(), client.Height() + 220);
  // Everything that needs the open menu happens in this callback: the items, the rectangles and
  // the picture. The last step posts a key that closes the menu, and the checks follow outside.
  uitest::WhenShown choose(uitest::kMenuClass, [&](HWND menu) {
    items = ItemsOf(menu);
    HMENU handle = reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0));
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[i].type & MFT_OWNERDRAW)
        ::GetMenuItemRect(nullptr, handle, static_cast<UINT>(i), &titleRect);
    ::GetWindowRect(menu, &menuRect);
    // The ribbon with the menu open below its button.
    CRect barRect;
    Ribbon().GetClientRect(&barRect);
    // The corner of the bar in screen coordinates. Subtracting it from the menu's screen rectangle
    // gives the menu's place in the picture, whose origin is the corner of the bar.
    POINT barOrigin{0, 0};
    ::ClientToScreen(Ribbon().m_hWnd, &barOrigin);
    picture.Fill(RGB(128, 128, 128));
    DibCanvas bar(barRect.Width(), barRect.Height());
    ::SendMessageW(Ribbon().m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bar.dc.m_hDC), PRF_CLIENT);
    ::BitBlt(picture.dc.m_hDC, 0, 0, bar.Width(), bar.Height(), bar.dc.m_hDC, 0, 0, SRCCOPY);
    // WM_PRINTCLIENT with PRF_CLIENT alone paints the bar without its child windows, so the combo
    // box is drawn into the picture separately.
    DrawWindowInto(Find<CMFCRibbonComboBox>(3077)->GetControlWindow(), picture.dc.m_hDC, barOrigin);
    DibCanvas own(menuRect.Width(), menuRect.Height(), GetSysColor(COLOR_MENU));
    ::SendMessageW(menu, WM_PRINT, reinterpret_cast<WPARAM>(own.dc.m_hDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    ::BitBlt(picture.dc.m_hDC, menuRect.left - barOrigin.x, menuRect.top - barOrigin.y, own.Width(), own.Height(),
             own.dc.m_hDC, 0, 0, SRCCOPY);
    ::PostMessageW(menu, WM_CHAR, L'2', 1);  // the second recent document
  });
  Click(button->GetRect());
  uitest::PumpPending();
  ASSERT_TRUE(choose.Fired());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"framework-ribbon-application-menu.png"));

  // Entries in order, a line, "Close", then the list's title in a column of
  // its own with the seven files, newest first.
  const UINT ids[] = {3002, 57601, 3001, 0, 57664, 57603, 0, 57665, 0};
  // Six entries from kMenuItems, the line, "Close" and the title make 9; the seven recent files
  // follow.
  ASSERT_EQ(items.size(), 9u + 7u);
  for (size_t i = 0; i < 9; ++i)
    EXPECT_EQ(items[i].id, ids[i]) << i;
  EXPECT_EQ(items[7].text, L"Close");
  EXPECT_TRUE(items[8].type & MFT_OWNERDRAW);
  // The break starts a new column with a dividing line before it, so the title and the files stand
  // to the right of the entries.
  EXPECT_TRUE(items[8].type & MFT_MENUBARBREAK);
  // At least 300 and not exactly 300, as the system may add to the width that an owner-drawn item
  // asks for.
  EXPECT_GE(titleRect.Width(), 300);
  // The numbers run against the file names: i = 0 gives "&1 Bench7.rdt", i = 6 gives "&7
  // Bench1.rdt". The ampersand makes the digit the key of the entry.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(items[9 + i].id, static_cast<UINT>(ID_FILE_MRU_FILE1 + i));
    EXPECT_EQ(items[9 + i].text, L"&" + std::to_wstring(i + 1) + L" Bench" + std::to_wstring(7 - i) + L".rdt");
  }
  // The pictures come from the strips, their magenta background transparent.
  EXPECT_EQ(items[0].pictureWidth, 16);
  EXPECT_TRUE(items[0].transparentCorner);
  EXPECT_EQ(items[4].pictureWidth, 32);  // "Version Info" shows its large picture
  EXPECT_EQ(items[7].picture, nullptr);

  // The key 2 chose "&2 Bench6.rdt", and the application received the full path although the menu
  // shows the file name alone.
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0], L"C:\\Archives\\Bench6.rdt");
}

TEST_F(RibbonControls, QuickAccessButtonsAndTheTabsButtonSendTheirCommands) {
  ASSERT_EQ(Ribbon().GetQuickAccessCount(), 4);
  const int tabsTop = Ribbon().GetCategory(0)->GetTabRect().top;
  frame->commands.clear();
  // The clicks are collected and compared once after the loop, so the check covers the order and
  // any command too many.
  for (int i = 0; i < 4; ++i) {
    CMFCRibbonBaseElement* quick = Ribbon().GetQuickAccessButton(i);
    ASSERT_FALSE(quick->GetRect().IsRectEmpty());
    EXPECT_LE(quick->GetRect().bottom, tabsTop);  // above the tabs
    Click(quick->GetRect());
  }
  EXPECT_EQ(frame->commands, (std::vector<UINT>{57603, 3011, 3012, 57664}));
  // The buttons take their text from the ribbon's elements.
  EXPECT_EQ(std::wstring(Ribbon().GetQuickAccessButton(1)->GetText()), L"Project Favorites Admin");

  CMFCRibbonBaseElement* beside = Ribbon().GetTabsElement();
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(beside->GetID(), 57664u);
  // The button may begin up to 3 pixels above the tabs, but not up in the row of the quick-access
  // buttons.
  EXPECT_GE(beside->GetRect().top, tabsTop - 3);
  frame->commands.clear();
  Click(beside->GetRect());
  EXPECT_EQ(frame->commands, (std::vector<UINT>{57664}));

  // 3001 in the application menu and under "Start": the menu's first.
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> found;
  Ribbon().GetElementsByID(3001, found);
  ASSERT_EQ(found.GetSize(), 2);
  // The entries of the application menu belong to the main panel, which the search visits before
  // the categories.
  EXPECT_EQ(found[0]->GetParentPanel(), Ribbon().GetMainPanel());
  EXPECT_EQ(found[1]->GetParentCategory(), Ribbon().GetCategory(0));
  EXPECT_EQ(Ribbon().FindByID(3001), found[0]);
  // The quick-access copies count last, and not when excluded.
  Ribbon().GetElementsByID(3011, found);
  // 3011 is one button under "Setup", whose category is not shown, and one copy in the
  // quick-access toolbar.
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[1], Ribbon().GetQuickAccessButton(1));
  EXPECT_NE(Ribbon().FindByID(3011, TRUE, TRUE), Ribbon().GetQuickAccessButton(1));
  EXPECT_NE(Ribbon().FindByID(3152), nullptr);  // in the hidden context category
}

TEST_F(RibbonControls, TheContextCategoryShowsInItsColourAndHidingItLeavesNothingToPaint) {
  CMFCRibbonCategory* context = Ribbon().GetCategory(2);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetContextID(), 3151u);
  EXPECT_EQ(context->GetTabColor(), AFX_CategoryColor_Blue);
  EXPECT_FALSE(context->IsVisible());
  EXPECT_TRUE(context->GetTabRect().IsRectEmpty());
  EXPECT_FALSE(Ribbon().ActivateContextCategory(3151));  // hidden

  ASSERT_TRUE(Ribbon().ShowContextCategories(3151, TRUE));
  ASSERT_TRUE(Ribbon().ActivateContextCategory(3151));
  Ribbon().RecalcLayout();
  Find<CMFCRibbonEdit>(3157)->SetEditText(L"0.5");
  Find<CMFCRibbonEdit>(3158)->SetEditText(L"2.5");
  Find<CMFCRibbonEdit>(3152)->SetEditText(L"5");
  Ribbon().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();
  EXPECT_EQ(Ribbon().GetActiveCategory(), context);
  EXPECT_FALSE(context->GetTabRect().IsRectEmpty());
  const CRect caption = Ribbon().GetContextCaptionRect(3151);
  ASSERT_FALSE(caption.IsRectEmpty());
  // The caption begins exactly above the first tab of its context; here that is the single tab of
  // the category.
  EXPECT_EQ(caption.left, context->GetTabRect().left);

  CRect client;
  Ribbon().GetClientRect(&client);
  DibCanvas bar(client.Width(), client.Height());
  PrintWindowWithChildren(Ribbon().m_hWnd, bar.dc.m_hDC);
  // The caption's band and the tab's top in the context's blue; the name
  // written on the caption.
  EXPECT_EQ(bar.Pixel(caption.CenterPoint().x, caption.top + 1), RGB(80, 140, 215));
  EXPECT_EQ(bar.Pixel(context->GetTabRect().left + 3, context->GetTabRect().top + 1), RGB(80, 140, 215));
  // The background is sampled from the caption itself, so no fixed colour is needed for this part.
  // More than 10 pixels unlike it count as the written name.
  EXPECT_GT(bar.CountOther(caption.left, caption.top + 4, caption.right, caption.bottom - 1, bar.Pixel(caption.left + 1, caption.top + 5)), 10);
  EXPECT_TRUE(SaveTestPicture(bar.Bitmap(), L"framework-ribbon-context-category.png"));

  ASSERT_TRUE(Ribbon().ShowContextCategories(3151, FALSE));
  Ribbon().RecalcLayout();
  Ribbon().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Hiding the active category must not leave the ribbon without one: "Start" becomes active
  // again.
  EXPECT_EQ(Ribbon().GetActiveCategory(), Ribbon().GetCategory(0));
  EXPECT_TRUE(context->GetTabRect().IsRectEmpty());
  EXPECT_TRUE(Ribbon().GetContextCaptionRect(3151).IsRectEmpty());
  // GetUpdateRect answers FALSE when no part of the window waits for a repaint. The redraw above
  // painted at once, so a region left here would come from hiding the context itself.
  EXPECT_FALSE(::GetUpdateRect(Ribbon().m_hWnd, nullptr, FALSE));
  EXPECT_FALSE(::IsWindowVisible(Find<CMFCRibbonEdit>(3157)->GetControlWindow()));
  // The hidden category keeps its values.
  EXPECT_EQ(std::wstring(Find<CMFCRibbonEdit>(3158)->GetEditText()), L"2.5");
}

}  // namespace ribboncontrols
