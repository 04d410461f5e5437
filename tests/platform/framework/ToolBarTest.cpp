// Toolbars loaded from a TOOLBAR resource: their commands reach the owner,
// update handlers set their state, tooltips come from the command strings,
// menu buttons open popup menus through the framework.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Printers.h"
#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

// Feeds raw resource bytes straight to the reader, without a window or a module. Complete layouts
// must yield the button size and the command list, with 0 standing for a separator; truncated or
// unknown ones must be refused. Surplus bytes after the last item are tolerated.
TEST(ToolBarResource, IsReadByItsLayout) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // The size and commands below are compared only when this is true; for refused input they are
    // placeholders.
    bool ok;
    CSize size;
    std::vector<UINT> commands;
  };
  const std::vector<Case> cases = {
      {"three items with a separator",
       {1, 0, 16, 0, 15, 0, 3, 0, 0x41, 0x9C, 0, 0, 0x42, 0x9C},
       true, CSize(16, 15), {40001, 0, 40002}},
      {"no items", {1, 0, 24, 0, 24, 0, 0, 0}, true, CSize(24, 24), {}},
      {"a stray byte after the items", {1, 0, 16, 0, 16, 0, 1, 0, 7, 0, 0xFF}, true, CSize(16, 16), {7}},
      {"header cut short", {1, 0, 16, 0, 16, 0, 0}, false, CSize(), {}},
      {"another version", {2, 0, 16, 0, 16, 0, 0, 0}, false, CSize(), {}},
      {"more items than bytes", {1, 0, 16, 0, 16, 0, 2, 0, 7, 0}, false, CSize(), {}},
      {"last item cut short", {1, 0, 16, 0, 16, 0, 2, 0, 7, 0, 8}, false, CSize(), {}},
      // The layout the GNU resource compiler writes: 32-bit fields, no version.
      {"wide fields", {16, 0, 0, 0, 15, 0, 0, 0, 3, 0, 0, 0, 0x41, 0x9C, 0, 0, 0, 0, 0, 0, 0x42, 0x9C, 0, 0},
       true, CSize(16, 15), {40001, 0, 40002}},
      {"wide fields, no items", {24, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0}, true, CSize(24, 24), {}},
      {"wide fields cut short", {16, 0, 0, 0, 15, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0}, false, CSize(), {}},
      {"wide item beyond 16 bits", {16, 0, 0, 0, 15, 0, 0, 0, 1, 0, 0, 0, 7, 0, 1, 0}, false, CSize(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSize size;
    std::vector<UINT> commands;
    EXPECT_EQ(AfxReadToolBarResource(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), &size,
                                     &commands) != FALSE,
              c.ok);
    if (c.ok) {
      EXPECT_EQ(size.cx, c.size.cx);
      EXPECT_EQ(size.cy, c.size.cy);
      EXPECT_EQ(commands, c.commands);
    }
  }
  // Null data is refused even though the length claims 8 bytes.
  EXPECT_FALSE(AfxReadToolBarResource(nullptr, 8, nullptr, nullptr));
}

namespace {

const UINT ID_TB_MENU_BUTTON = 40100;
const UINT ID_TB_MENU_FIRST = 40101;
const UINT ID_TB_MENU_SECOND = 40102;

// Receives the commands of a toolbar it owns.
class CCommandOwner : public CWnd {
public:
  std::vector<UINT> commands;
  // Records only. The owner has no update handlers, so what arrives here shows purely where the
  // toolbar sent its command.
  void OnCommandRange(UINT id) { commands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandOwner, CWnd)
  ON_COMMAND_RANGE(ID_FX_OPEN, ID_TB_MENU_SECOND, OnCommandRange)
END_MESSAGE_MAP()

class CToolFrame : public CMDIFrameWndEx {
public:
  CMFCToolBar m_toolBar;
  std::vector<UINT> commands;
  BOOL saveChecked = TRUE;
  int shownPopups = 0;
  // Starts at -2 because CommandToIndex answers -1 for a command it cannot find; -2 thus means
  // that no popup was ever offered.
  int menuIndexInPopup = -2;
  BOOL refusePopups = FALSE;

  // Called before a popup opens, and its result decides whether it does. A refused popup is
  // counted too, which is how the test knows that the frame was asked.
  BOOL OnShowPopupMenu(CMFCPopupMenu* pMenuPopup) override {
    ++shownPopups;
    menuIndexInPopup = pMenuPopup->GetMenuBar()->CommandToIndex(ID_TB_MENU_SECOND);
    return !refusePopups;
  }

protected:
  // The base class builds the frame first, then the toolbar is created as its child. Any -1 makes
  // the window's creation fail, which ToolApp reports as created == false.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    if (!m_toolBar.CreateEx(this) ||
        !m_toolBar.LoadToolBar(IDR_FX_TOOLBAR, 0, 0, FALSE, 0, 0, IDB_FX_TOOLBAR_HOT))
      return -1;
    return 0;
  }
  void OnOpen() { commands.push_back(ID_FX_OPEN); }
  void OnSave() { commands.push_back(ID_FX_SAVE); }
  // Exists to be absent from the record: its update handler keeps the command disabled, so an
  // entry here would mean that a disabled command ran.
  void OnDisabled() { commands.push_back(ID_FX_DISABLED); }
  void OnMenu(UINT id) { commands.push_back(id); }
  void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->SetCheck(saveChecked); }
  void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

// ID_FX_REFRESH has neither a command nor an update handler here; the tests rely on that to see
// its button disabled during the idle update.
BEGIN_MESSAGE_MAP(CToolFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_COMMAND(ID_FX_OPEN, OnOpen)
  ON_COMMAND(ID_FX_SAVE, OnSave)
  ON_COMMAND(ID_FX_DISABLED, OnDisabled)
  ON_COMMAND_RANGE(ID_TB_MENU_FIRST, ID_TB_MENU_SECOND, OnMenu)
  ON_UPDATE_COMMAND_UI(ID_FX_SAVE, OnUpdateSave)
  ON_UPDATE_COMMAND_UI(ID_FX_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

// A toolbar with a tooltip text of its own for one button.
class CTipToolBar : public CMFCToolBar {
public:
  // FALSE leaves the text to the framework, which then takes it from the command string. Only the
  // refresh button, which has no such string, gets its text here.
  BOOL OnUserToolTip(CMFCToolBarButton* pButton, CString& strTTText) const override {
    if (pButton->m_nID != ID_FX_REFRESH)
      return FALSE;
    strTTText = L"Read the archive again";
    return TRUE;
  }
};

// Application and frame for one test. The app member is declared first, so it exists before the
// frame is constructed and outlives the destructor's body. Tests must check created before they
// use the frame.
struct ToolApp {
  CWinApp app{L"FxToolBars"};
  CToolFrame* frame = new CToolFrame;
  bool created = false;
  ToolApp() {
    created = frame->Create(nullptr, L"Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 400)) != FALSE;
    if (created) {
      app.m_pMainWnd = frame;
      frame->ShowWindow(SW_SHOW);
      uitest::PumpPending();
    }
  }
  ~ToolApp() {
    if (created) {
      // Cleared before the window goes. In MFC the destruction of the thread's main window posts
      // WM_QUIT, which could otherwise end up in the message pump below or in a later test.
      app.m_pMainWnd = nullptr;
      frame->DestroyWindow();
    }
    uitest::PumpPending();
  }
};

// A click of the mouse in the middle of the button.
void Click(CMFCToolBar& toolBar, UINT id) {
  RECT rect;
  toolBar.GetItemRect(toolBar.CommandToIndex(id), &rect);
  const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  toolBar.SendMessage(WM_MOUSEMOVE, 0, at);
  toolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  toolBar.SendMessage(WM_LBUTTONUP, 0, at);
  uitest::PumpPending();
}

// This and Checked ask the control itself rather than the framework's button object, so they see
// the state that is really on display.
bool Enabled(CMFCToolBar& toolBar, UINT id) { return toolBar.SendMessage(TB_ISBUTTONENABLED, id) != 0; }
bool Checked(CMFCToolBar& toolBar, UINT id) { return toolBar.SendMessage(TB_ISBUTTONCHECKED, id) != 0; }

// Plays the part of the tooltip window by sending its request for text directly. The structure
// starts zeroed, so an unanswered request gives an empty string. The text is copied before
// returning because the pointer may refer to the buffer inside info.
CString ToolTip(CWnd& toolBar, UINT id) {
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = nullptr;
  info.hdr.idFrom = id;
  info.hdr.code = TTN_GETDISPINFOW;
  toolBar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  return info.lpszText ? CString(info.lpszText) : CString();
}

}  // namespace

TEST(ToolBar, LoadsItsButtonsAndImagesAndSitsAboveTheMdiClient) {
  ToolApp main;
  ASSERT_TRUE(main.created);
  CMFCToolBar& toolBar = main.frame->m_toolBar;
  // The separator counts as an item, so four buttons make five.
  ASSERT_EQ(toolBar.GetCount(), 5);
  const UINT expected[] = {ID_FX_OPEN, ID_FX_SAVE, 0, ID_FX_REFRESH, ID_FX_DISABLED};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(toolBar.GetItemID(i), expected[i]) << i;
  EXPECT_TRUE(toolBar.GetButton(2)->IsSeparator());
  EXPECT_EQ(toolBar.CommandToIndex(ID_FX_REFRESH), 3);
  EXPECT_EQ(toolBar.CommandToIndex(0x7777), -1);
  EXPECT_EQ(toolBar.SendMessage(TB_BUTTONCOUNT), 5);
  // Consecutive images, cold and hot at the same indices.
  const int first = toolBar.GetButton(0)->GetImage();
  EXPECT_GE(first, 0);
  EXPECT_EQ(toolBar.GetButton(1)->GetImage(), first + 1);
  // The separator at index 2 takes a position but no image: the four buttons use first to first +
  // 3, and the one at index 4 gets the last.
  EXPECT_EQ(toolBar.GetButton(4)->GetImage(), first + 3);
  // Not an exact count, because the image collection is static and may already hold images from
  // other toolbars.
  EXPECT_GE(CMFCToolBar::GetImages()->GetCount(), first + 4);
  EXPECT_EQ(CMFCToolBar::GetHotImages()->GetCount(), CMFCToolBar::GetImages()->GetCount());
  EXPECT_EQ(CMFCToolBar::GetImages()->GetImageSize(), CSize(16, 16));
  EXPECT_TRUE(toolBar.IsDocked());
  EXPECT_EQ(toolBar.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));

  // Loading the same bitmap again takes the same images.
  const int count = CMFCToolBar::GetImages()->GetCount();
  ASSERT_TRUE(toolBar.LoadToolBar(IDR_FX_TOOLBAR, 0, 0, FALSE, 0, 0, IDB_FX_TOOLBAR_HOT));
  EXPECT_EQ(CMFCToolBar::GetImages()->GetCount(), count);
  EXPECT_EQ(toolBar.GetButton(0)->GetImage(), first);
  // Images of another size, or no resource at all, are refused.
  EXPECT_FALSE(toolBar.LoadToolBar(IDR_FX_TOOLBAR_WIDE));
  EXPECT_FALSE(toolBar.LoadToolBar(4711));
  EXPECT_EQ(toolBar.GetCount(), 5);

  CRect bar, client;
  toolBar.GetWindowRect(&bar);
  // Both rectangles are brought into the frame's client coordinates, where 0 is the top of the
  // client area. The MDI client must start exactly where the bar ends.
  main.frame->ScreenToClient(&bar);
  ::GetWindowRect(main.frame->m_hWndMDIClient, &client);
  main.frame->ScreenToClient(&client);
  EXPECT_EQ(bar.top, 0);
  EXPECT_GE(bar.Height(), 16);
  EXPECT_EQ(client.top, bar.bottom);
}

TEST(ToolBar, ButtonsSendTheirCommandsToTheOwnerAndFollowTheUpdateHandlers) {
  ToolApp main;
  ASSERT_TRUE(main.created);
  CMFCToolBar& toolBar = main.frame->m_toolBar;

  // Does by hand what the idle loop would do. TRUE asks for buttons without any handler to be
  // disabled, which is what turns off ID_FX_REFRESH.
  toolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_TRUE(Enabled(toolBar, ID_FX_OPEN));
  EXPECT_TRUE(Checked(toolBar, ID_FX_SAVE));
  EXPECT_FALSE(Enabled(toolBar, ID_FX_DISABLED));
  EXPECT_FALSE(Enabled(toolBar, ID_FX_REFRESH));  // no handler anywhere
  EXPECT_TRUE(toolBar.GetButtonStyle(toolBar.CommandToIndex(ID_FX_DISABLED)) & TBBS_DISABLED);
  main.frame->saveChecked = FALSE;
  toolBar.OnUpdateCmdUI(main.frame, FALSE);
  EXPECT_FALSE(Checked(toolBar, ID_FX_SAVE));

  Click(toolBar, ID_FX_OPEN);
  Click(toolBar, ID_FX_DISABLED);  // disabled: no command
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{ID_FX_OPEN}));
  // A command sent while its handler says it is disabled does not run either.
  toolBar.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_DISABLED, BN_CLICKED),
                      reinterpret_cast<LPARAM>(toolBar.m_hWnd));
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{ID_FX_OPEN}));

  // With an owner of its own the commands go there, not to the frame.
  CCommandOwner owner;
  // A message-only window is enough, since the owner just has to receive WM_COMMAND.
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  toolBar.SetOwner(&owner);
  Click(toolBar, ID_FX_OPEN);
  EXPECT_EQ(owner.commands, (std::vector<UINT>{ID_FX_OPEN}));
  // Still the single entry from the first click, so the command went to the owner alone.
  EXPECT_EQ(main.frame->commands.size(), 1u);
  // Detached before the owner is destroyed, so the toolbar does not go on referring to a local
  // object that is about to end.
  toolBar.SetOwner(nullptr);
  owner.DestroyWindow();
}

TEST(ToolBar, TooltipsComeFromTheCommandStringsOrTheToolBar) {
  ToolApp main;
  ASSERT_TRUE(main.created);
  EXPECT_EQ(ToolTip(main.frame->m_toolBar, ID_FX_OPEN), CString(L"Open"));  // after the line break
  EXPECT_EQ(ToolTip(main.frame->m_toolBar, ID_FX_SAVE), CString(L"Save"));
  EXPECT_EQ(ToolTip(main.frame->m_toolBar, ID_FX_REFRESH), CString(L""));

  // Declared after main and so destroyed before it, while the parent frame still exists.
  CTipToolBar tips;
  ASSERT_TRUE(tips.CreateEx(main.frame));
  ASSERT_TRUE(tips.LoadToolBar(IDR_FX_TOOLBAR));
  EXPECT_EQ(ToolTip(tips, ID_FX_REFRESH), CString(L"Read the archive again"));
  EXPECT_EQ(ToolTip(tips, ID_FX_OPEN), CString(L"Open"));
  // The control has a tooltip window of its own to show them.
  EXPECT_NE(tips.SendMessage(TB_GETTOOLTIPS), 0);
}

TEST(ToolBar, AMenuButtonOpensItsMenuThroughTheFrameAndSendsTheChoice) {
  ToolApp main;
  ASSERT_TRUE(main.created);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_TB_MENU_FIRST, L"First");
  menu.AppendMenu(MF_STRING, ID_TB_MENU_SECOND, L"Second");
  CMFCToolBar& toolBar = main.frame->m_toolBar;
  const int index = toolBar.InsertButton(CMFCToolBarMenuButton(ID_TB_MENU_BUTTON, menu.m_hMenu, -1, L"More"));
  // Appended behind the five items of the resource, so the new button gets index 5.
  ASSERT_EQ(index, 5);
  auto* button = dynamic_cast<CMFCToolBarMenuButton*>(toolBar.GetButton(index));
  // The button passed in was a temporary. The cast succeeds only if the toolbar stored a copy with
  // the full derived type instead of a plain button.
  ASSERT_NE(button, nullptr);  // copied as what it is
  menu.DestroyMenu();          // the button keeps a copy
  HMENU copy = button->CreateMenu();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(GetMenuItemCount(copy), 2);
  // The menu returned by CreateMenu belongs to the caller; the button's own copy still serves the
  // click below.
  DestroyMenu(copy);

  {
    // Must be armed before the click, because the menu opens while Click is still running.
    // Position 1 is the second item. The block ends the watcher before the refused popup is tried.
    uitest::WhenShown choose(uitest::kMenuClass, [](HWND shown) { uitest::ChooseMenuItem(shown, 1); });
    Click(toolBar, ID_TB_MENU_BUTTON);
    EXPECT_TRUE(choose.Fired());
  }
  EXPECT_EQ(main.frame->shownPopups, 1);
  EXPECT_EQ(main.frame->menuIndexInPopup, 1);
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{ID_TB_MENU_SECOND}));

  // A popup the frame refuses does not open.
  main.frame->refusePopups = TRUE;
  Click(toolBar, ID_TB_MENU_BUTTON);
  // The frame was asked a second time, but no further command arrived.
  EXPECT_EQ(main.frame->shownPopups, 2);
  EXPECT_EQ(main.frame->commands.size(), 1u);
}

namespace {

// Makes the library the source of resources for one scope. The previous handle is read as a
// member, before the constructor body switches, and the destructor restores it even when a failed
// assertion leaves the scope early.
struct LibraryResources {
  HMODULE module = LoadLibraryW(L"fxextension.dll");
  HINSTANCE previous = AfxGetResourceHandle();
  LibraryResources() {
    if (module)
      AfxSetResourceHandle(module);
  }
  ~LibraryResources() {
    // Restored before the library is freed, so that the resource handle never names an unloaded
    // module.
    AfxSetResourceHandle(previous);
    if (module)
      FreeLibrary(module);
  }
};

}  // namespace

TEST(ToolBar, TheLibraryInsideAResourceSwitchGivesItsOwnToolbar) {
  ToolApp main;
  ASSERT_TRUE(main.created);
  CMFCToolBar& toolBar = main.frame->m_toolBar;
  const int programImage = toolBar.GetButton(0)->GetImage();
  {
    LibraryResources library;
    ASSERT_NE(library.module, nullptr);
    // The same id as the program's toolbar, yet the library's resource has two items, so the count
    // shows which module was searched.
    ASSERT_TRUE(toolBar.LoadToolBar(IDR_FX_TOOLBAR));
    ASSERT_EQ(toolBar.GetCount(), 2);
    EXPECT_EQ(toolBar.GetItemID(0), static_cast<UINT>(ID_FX_SAVE));
    EXPECT_EQ(toolBar.GetItemID(1), static_cast<UINT>(ID_FX_CLOSE));
    // The library's bitmap has images of its own in the shared collection.
    EXPECT_NE(toolBar.GetButton(0)->GetImage(), programImage);
    EXPECT_EQ(CMFCToolBar::GetHotImages()->GetCount(), CMFCToolBar::GetImages()->GetCount());
  }
  ASSERT_TRUE(toolBar.LoadToolBar(IDR_FX_TOOLBAR));
  EXPECT_EQ(toolBar.GetCount(), 5);
  // Back to the original index: the program's bitmap is recognised and its images are reused,
  // although the library's were added in between.
  EXPECT_EQ(toolBar.GetButton(0)->GetImage(), programImage);
}
