/*
 * Sends messages to small windows and dialogs and checks which message map entry handles them, and
 * in which order. The handlers record what reached them in public members, which the tests read
 * after each step and clear or count on from there. A command is looked up in the window's own
 * map, then in those of its bases, and from a dialog it goes on to the application. A control
 * notification is offered to the control's own object before the parent. SendMessage returns after
 * the handler has run, so the results can be checked without pumping.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/Printers.h"
#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

// A window whose handlers record what reached them; a derived class
// overrides some entries.
class CBaseHandlerWnd : public CWnd {
public:
  // The entries are in order of arrival; tests clear them before a step, because creating the
  // window already adds some.
  std::vector<std::string> calls;
  CRect lastSizing;
  // Kept apart from calls, so it survives their clearing.
  int created = 0;

  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"FxHandlers", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                    nullptr, nullptr) != FALSE;
  }

protected:
  // The base class result is passed on, since -1 from WM_CREATE would make the creation fail.
  int OnCreate(LPCREATESTRUCT cs) {
    ++created;
    calls.push_back("base create");
    return CWnd::OnCreate(cs);
  }
  // The sizes in WM_SIZE are those of the client area, not of the whole window.
  void OnSize(UINT, int cx, int cy) { calls.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  void OnMove(int x, int y) { calls.push_back("base move " + std::to_string(x) + "," + std::to_string(y)); }
  void OnOpen() { calls.push_back("base open"); }
  void OnSave() { calls.push_back("base save"); }
  void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
  // The rectangle belongs to the sender and is changed in place: with left at 0 the right edge
  // becomes 123, whatever was proposed.
  void OnSizing(UINT side, LPRECT rect) {
    lastSizing = *rect;
    rect->right = rect->left + 123;
    calls.push_back("sizing " + std::to_string(side));
  }
  DECLARE_MESSAGE_MAP()
};

// The range entry includes both ends, so 40100 and 40109 are handled and 40110 is not.
BEGIN_MESSAGE_MAP(CBaseHandlerWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SIZING()
  ON_COMMAND(ID_FX_OPEN, OnOpen)
  ON_COMMAND(ID_FX_SAVE, OnSave)
  ON_COMMAND_RANGE(40100, 40109, OnRange)
END_MESSAGE_MAP()

class CDerivedHandlerWnd : public CBaseHandlerWnd {
protected:
  // Not a virtual override: this handler wins because the entry in the derived map is found before
  // that of the base.
  void OnSize(UINT, int cx, int) { calls.push_back("derived size " + std::to_string(cx)); }
  void OnSave() { calls.push_back("derived save"); }
  DECLARE_MESSAGE_MAP()
};

// The second name links this map to the base map, where the search continues for messages without
// an entry here, such as the open command and the id range.
BEGIN_MESSAGE_MAP(CDerivedHandlerWnd, CBaseHandlerWnd)
  ON_WM_SIZE()
  ON_COMMAND(ID_FX_SAVE, OnSave)
END_MESSAGE_MAP()

void SendCommand(CWnd& wnd, UINT id) { wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

}  // namespace

TEST(MessageTables, ADerivedWindowInheritsItsBasesEntriesAndItsOwnOverridesWin) {
  CDerivedHandlerWnd wnd;
  ASSERT_TRUE(wnd.Make());
  // WM_CREATE is sent during CreateEx, so the object must already be connected to its window at
  // that time.
  EXPECT_EQ(wnd.created, 1);  // WM_CREATE reached the inherited entry
  wnd.calls.clear();

  wnd.SetWindowPos(nullptr, 0, 0, 240, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_FALSE(wnd.calls.empty());
  CRect client;
  wnd.GetClientRect(&client);
  // The window is made 240 wide, but the handler gets the client width, which is smaller by the
  // borders; so the expected text is built from GetClientRect.
  EXPECT_EQ(wnd.calls.back(), "derived size " + std::to_string(client.Width()));

  wnd.calls.clear();
  SendCommand(wnd, ID_FX_OPEN);
  SendCommand(wnd, ID_FX_SAVE);
  SendCommand(wnd, 40100);
  SendCommand(wnd, 40109);
  SendCommand(wnd, 40110);  // outside the range: nobody
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"base open", "derived save", "range 40100",
                                                  "range 40109"}));

  // Signed coordinates and rectangles a handler may change.
  wnd.calls.clear();
  // The coordinates are packed as 16-bit words. The low word for -20 reads as 65516 if it is not
  // taken as signed.
  wnd.SendMessage(WM_MOVE, 0, MAKELPARAM(-20, 30));
  RECT proposed{0, 0, 300, 300};
  wnd.SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&proposed));
  // The 2 is the value of WMSZ_RIGHT, the edge being dragged.
  EXPECT_EQ(wnd.calls, (std::vector<std::string>{"base move -20,30", "sizing 2"}));
  EXPECT_EQ(proposed.right, 123);
  wnd.DestroyWindow();

  // A window of the base class still uses its own save handler; the derived map has no effect on
  // it.
  CBaseHandlerWnd base;
  ASSERT_TRUE(base.Make());
  base.calls.clear();
  SendCommand(base, ID_FX_SAVE);
  EXPECT_EQ(base.calls, (std::vector<std::string>{"base save"}));
  base.DestroyWindow();
}

namespace {

// Command states through update handlers.
class CCommandStateWnd : public CWnd {
public:
  // Read at each update, so a test can change the state of the save item between two DoUpdate
  // calls.
  bool saveEnabled = false;
  int opens = 0;

protected:
  void OnOpen() { ++opens; }
  void OnSave() {}
  // Sets state, check mark and text in one update; the item has to keep its command id when its
  // text changes.
  void OnUpdateOpen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(1);
    pCmdUI->SetText(L"Open again");
  }
  void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(saveEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandStateWnd, CWnd)
  ON_COMMAND(ID_FX_OPEN, OnOpen)
  ON_COMMAND(ID_FX_SAVE, OnSave)
  ON_UPDATE_COMMAND_UI(ID_FX_OPEN, OnUpdateOpen)
  ON_UPDATE_COMMAND_UI(ID_FX_SAVE, OnUpdateSave)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageTables, UpdateHandlersSetTheStateOfMenuItems) {
  CCommandStateWnd wnd;
  // A message-only window is enough, as the update and command handlers need no visible window.
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"FxCommandState", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_FX_MENU));
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);

  CCmdUI state;
  state.m_pMenu = file;
  state.m_nIndexMax = static_cast<UINT>(file->GetMenuItemCount());
  // Goes through the menu as a frame does before showing it: index and id are set for each item,
  // then DoUpdate looks for a handler in wnd.
  for (UINT i = 0; i < state.m_nIndexMax; ++i) {
    state.m_nIndex = i;
    state.m_nID = file->GetMenuItemID(static_cast<int>(i));
    // TRUE asks for an item to be disabled when no handler for its command exists, which is what
    // happens to the close item.
    state.DoUpdate(&wnd, TRUE);
  }
  // With both flags in the mask, the comparison requires the check mark and at the same time an
  // item that is not grayed.
  EXPECT_EQ(file->GetMenuState(ID_FX_OPEN, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED),
            static_cast<UINT>(MF_CHECKED));
  CString text;
  file->GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, CString(L"Open again"));
  EXPECT_EQ(file->GetMenuItemID(0), static_cast<UINT>(ID_FX_OPEN));
  EXPECT_TRUE(file->GetMenuState(ID_FX_SAVE, MF_BYCOMMAND) & MF_GRAYED);
  // No handler at all: greyed when asked to.
  EXPECT_TRUE(file->GetMenuState(ID_FX_CLOSE, MF_BYCOMMAND) & MF_GRAYED);

  wnd.saveEnabled = true;
  // The object is used again for a single item, so index and id must both be set to the save item
  // at position 1.
  state.m_nIndex = 1;
  state.m_nID = ID_FX_SAVE;
  state.DoUpdate(&wnd, TRUE);
  EXPECT_FALSE(file->GetMenuState(ID_FX_SAVE, MF_BYCOMMAND) & MF_GRAYED);

  // A menu command goes through while its handler enables it.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_OPEN, 0), 0);
  EXPECT_EQ(wnd.opens, 1);
  wnd.DestroyWindow();
}

namespace {

// A button that takes its clicks away from its parent, or shares them.
class CReflectingButton : public CWnd {
public:
  int clicks = 0;

protected:
  void OnClicked() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CSharingButton : public CWnd {
public:
  int clicks = 0;
  // The handler's return value: FALSE lets the click go on to the parent, TRUE ends it at the
  // button.
  BOOL consume = FALSE;

protected:
  BOOL OnClicked() {
    ++clicks;
    return consume;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSharingButton, CWnd)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// A list view that handles its own clicks (taken away from the parent) and
// column clicks (shared with the parent when it says so).
class CReflectingList : public CWnd {
public:
  int clicks = 0;
  int columnClicks = 0;
  // As with the sharing button, TRUE keeps the column click from the parent.
  BOOL consumeColumnClicks = FALSE;
  // Becomes the result of WM_NOTIFY, so the sender can tell who answered.
  LRESULT answer = 0;

protected:
  void OnClick(NMHDR*, LRESULT* pResult) {
    ++clicks;
    *pResult = answer;
  }
  BOOL OnColumnClick(NMHDR*, LRESULT*) {
    ++columnClicks;
    return consumeColumnClicks;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CWnd)
  ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

class CNotifiedDialog : public CDialog {
public:
  CNotifiedDialog() : CDialog(IDD_FX_CONTROLS) {}
  int buttonClicks = 0;
  int listClicks = 0;
  int columnClicks = 0;
  std::vector<UINT> rangeIds;
  // Both pointers must be set before Create, because the controls are connected during the data
  // exchange at initialisation. A null pointer leaves that control without an object, and its
  // notifications go straight to the dialog.
  CWnd* button = nullptr;
  CWnd* list = nullptr;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    if (button)
      DDX_Control(pDX, IDC_FX_BUTTON, *button);
    if (list)
      DDX_Control(pDX, IDC_FX_LIST, *list);
  }
  void OnButton() { ++buttonClicks; }
  // The 77 marks an answer from the dialog, as opposed to the list's own answer.
  void OnListClick(NMHDR*, LRESULT* pResult) {
    ++listClicks;
    *pResult = 77;
  }
  void OnColumnClick(NMHDR*, LRESULT*) { ++columnClicks; }
  // Returns FALSE, so the notification counts as not handled and the search may go on. The code is
  // compared as UINT because the NM_ constants are negative numbers.
  BOOL OnAnyNotify(UINT id, NMHDR* header, LRESULT*) {
    if (header->code == static_cast<UINT>(NM_RCLICK))
      rangeIds.push_back(id);
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedDialog, CDialog)
  ON_BN_CLICKED(IDC_FX_BUTTON, OnButton)
  ON_NOTIFY(NM_CLICK, IDC_FX_LIST, OnListClick)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_FX_LIST, OnColumnClick)
  ON_NOTIFY_EX_RANGE(NM_RCLICK, 1000, 1100, OnAnyNotify)
END_MESSAGE_MAP()

LRESULT Notify(CWnd& dialog, int id, UINT code) {
  // Builds the header as the control itself would; hwndFrom names the control whose object gets
  // the notification first.
  NMHDR header{};
  header.hwndFrom = dialog.GetDlgItem(id)->m_hWnd;
  header.idFrom = static_cast<UINT_PTR>(id);
  header.code = code;
  return dialog.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
}

void ClickButton(CWnd& dialog) {
  // The button's handle in lParam marks the command as coming from a control. With 0 there it
  // would look like a menu command, and there would be no control to reflect it to.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FX_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_FX_BUTTON)->m_hWnd));
}

}  // namespace

TEST(Reflection, AReflectedNotificationDoesNotReachTheParentUnlessTheHandlerSaysSo) {
  // Without objects of their own the controls' notifications go to the parent.
  {
    CNotifiedDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_FX_CONTROLS));
    ClickButton(dialog);
    EXPECT_EQ(Notify(dialog, IDC_FX_LIST, NM_CLICK), 77);
    EXPECT_EQ(dialog.buttonClicks, 1);
    EXPECT_EQ(dialog.listClicks, 1);
    dialog.DestroyWindow();
  }

  // The control objects are declared before the dialog and so are destroyed after it.
  CReflectingButton button;
  CReflectingList list;
  CNotifiedDialog dialog;
  dialog.button = &button;
  dialog.list = &list;
  ASSERT_TRUE(dialog.Create(IDD_FX_CONTROLS));

  ClickButton(dialog);
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(dialog.buttonClicks, 0);

  list.answer = 5;
  // The result is 5 and not 77, so the answer came from the list and the dialog's handler did not
  // run.
  EXPECT_EQ(Notify(dialog, IDC_FX_LIST, NM_CLICK), 5);
  EXPECT_EQ(list.clicks, 1);
  EXPECT_EQ(dialog.listClicks, 0);

  // The _EX handler decides.
  Notify(dialog, IDC_FX_LIST, LVN_COLUMNCLICK);
  EXPECT_EQ(list.columnClicks, 1);
  // The first column click counts on both sides, 1 and 1. After consumeColumnClicks is set, the
  // second raises only the list's count, giving 2 and 1.
  EXPECT_EQ(dialog.columnClicks, 1);
  list.consumeColumnClicks = TRUE;
  Notify(dialog, IDC_FX_LIST, LVN_COLUMNCLICK);
  EXPECT_EQ(list.columnClicks, 2);
  EXPECT_EQ(dialog.columnClicks, 1);

  // A notification the control has no entry for goes to the parent's range entry.
  Notify(dialog, IDC_FX_LIST, NM_RCLICK);
  // The id reported shows that the range entry, which covers ids 1000 to 1100, learns which
  // control sent the notification.
  EXPECT_EQ(dialog.rangeIds, (std::vector<UINT>{IDC_FX_LIST}));

  // A real click of the button reflects the same way.
  button.SendMessage(BM_CLICK);
  // One click came from the message sent by hand, the second from the button itself, whose
  // BN_CLICKED goes to the dialog and is reflected back.
  EXPECT_EQ(button.clicks, 2);
  EXPECT_EQ(dialog.buttonClicks, 0);
  dialog.DestroyWindow();

  CSharingButton sharing;
  // The same dialog object is created anew with another button object. Its counters are not reset;
  // buttonClicks is still 0 here, so the 1 below comes from the sharing button.
  dialog.button = &sharing;
  dialog.list = nullptr;
  ASSERT_TRUE(dialog.Create(IDD_FX_CONTROLS));
  ClickButton(dialog);
  EXPECT_EQ(sharing.clicks, 1);
  EXPECT_EQ(dialog.buttonClicks, 1);
  sharing.consume = TRUE;
  ClickButton(dialog);
  EXPECT_EQ(sharing.clicks, 2);
  EXPECT_EQ(dialog.buttonClicks, 1);
  dialog.DestroyWindow();
}

namespace {

// Commands a dialog does not handle go on to the application object.
class CCommandApp : public CWinApp {
public:
  CCommandApp() : CWinApp(L"FxCommandApp") {}
  int closes = 0;

protected:
  void OnClose() { ++closes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandApp, CWinApp)
  ON_COMMAND(ID_FX_CLOSE, OnClose)
END_MESSAGE_MAP()

class CThrowingWnd : public CWnd {
protected:
  // Two kinds of failure: an exception of the framework's own and, in OnSave, one from the
  // standard library. Both are thrown inside a message handler.
  void OnOpen() { AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"gone.txt"); }
  void OnSave() { throw std::runtime_error("standard failure"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
  ON_COMMAND(ID_FX_OPEN, OnOpen)
  ON_COMMAND(ID_FX_SAVE, OnSave)
END_MESSAGE_MAP()

}  // namespace

TEST(CommandRouting, ADialogPassesCommandsItDoesNotHandleToTheApplication) {
  // The application object has to exist before the command is sent, since the dialog hands its
  // unhandled commands to the current application.
  CCommandApp app;
  CNotifiedDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_FX_CONTROLS));
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_CLOSE, 0), 0);
  EXPECT_EQ(app.closes, 1);
  // A plain window does not.
  CWnd plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  plain.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_CLOSE, 0), 0);
  // The count stays at 1: the window without a handler dropped the command.
  EXPECT_EQ(app.closes, 1);
  plain.DestroyWindow();
  dialog.DestroyWindow();
}

TEST(CommandRouting, AnExceptionOfAHandlerIsReportedAndGoesNoFurther) {
  // The report of an exception is a message box, which would wait for an answer; when suppressed,
  // its text can still be read.
  AfxSetMessageBoxSuppressed(true);
  CThrowingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_OPEN, 0), 0);
  // Find gives -1 when the text is missing. Only the file name is looked for, so the wording
  // around it may change.
  EXPECT_NE(AfxGetLastMessageBoxText().Find(L"gone.txt"), -1);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_FX_SAVE, 0), 0);
  EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"standard failure"));
  // The exception ended inside the framework's message handling, so SendMessage returned normally
  // and the window still exists.
  EXPECT_TRUE(IsWindow(wnd.m_hWnd));
  wnd.DestroyWindow();
  AfxSetMessageBoxSuppressed(false);
}

namespace {

// Colours, background and scrolling of a window and its children.
class CColourChild : public CWnd {
public:
  // Null means that the control has no colours of its own and the parent is asked.
  HBRUSH brush = nullptr;
  // Starts at 99, which is none of the CTLCOLOR_ values, so a handler that did not run is noticed.
  UINT lastKind = 99;

protected:
  HBRUSH CtlColor(CDC*, UINT nCtlColor) {
    lastKind = nCtlColor;
    return brush;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourChild, CWnd)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CPaintingWnd : public CWnd {
public:
  HDC erasedWith = nullptr;
  int colourRequests = 0;
  UINT lastKind = 99;
  HWND colourChild = nullptr;
  HWND scrolledBy = nullptr;
  UINT scrollCode = 0;
  UINT scrollPos = 0;
  // A stock brush, which needs no deleting.
  HBRUSH parentBrush = reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));

protected:
  // TRUE tells the system that the background is done; the test expects the same value back from
  // SendMessage.
  BOOL OnEraseBkgnd(CDC* pDC) {
    erasedWith = pDC->GetSafeHdc();
    return TRUE;
  }
  HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT nCtlColor) {
    ++colourRequests;
    lastKind = nCtlColor;
    // The handle is kept instead of the pointer, because a control without an object of its own is
    // passed as a temporary one.
    colourChild = pWnd->GetSafeHwnd();
    return parentBrush;
  }
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    scrolledBy = reinterpret_cast<CWnd*>(pScrollBar)->GetSafeHwnd();
    scrollCode = nSBCode;
    scrollPos = nPos;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

}  // namespace

TEST(MessageTables, BackgroundColoursAndScrollingReachTheirHandlers) {
  CPaintingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"FxPainting", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  // Serves as a recognisable handle that is passed through the messages; nothing is drawn into it.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory)), TRUE);
  EXPECT_EQ(wnd.erasedWith, memory);

  // A system control without a CWnd object, so its colour request can be answered only by the
  // parent.
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, nullptr, nullptr, nullptr);
  EXPECT_EQ(wnd.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory),
                            reinterpret_cast<LPARAM>(plain)),
            reinterpret_cast<LRESULT>(wnd.parentBrush));
  EXPECT_EQ(wnd.lastKind, static_cast<UINT>(CTLCOLOR_STATIC));
  EXPECT_EQ(wnd.colourChild, plain);

  // A control with colours of its own answers first; without a brush it
  // leaves the answer to its parent.
  CColourChild child;
  ASSERT_TRUE(child.CreateEx(0, L"EDIT", L"", WS_CHILD, CRect(0, 0, 20, 20), &wnd, 5));
  child.brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(wnd.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory),
                            reinterpret_cast<LPARAM>(child.m_hWnd)),
            reinterpret_cast<LRESULT>(child.brush));
  EXPECT_EQ(child.lastKind, static_cast<UINT>(CTLCOLOR_EDIT));
  // The single request is that of the static control above, so the parent was not asked for the
  // edit control. Without the child's brush the count rises to 2.
  EXPECT_EQ(wnd.colourRequests, 1);
  child.brush = nullptr;
  EXPECT_EQ(wnd.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory),
                            reinterpret_cast<LPARAM>(child.m_hWnd)),
            reinterpret_cast<LRESULT>(wnd.parentBrush));
  EXPECT_EQ(wnd.colourRequests, 2);

  HWND bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | SBS_HORZ, 0, 0, 50, 10, wnd.m_hWnd,
                             nullptr, nullptr, nullptr);
  // The scroll code is in the low word of wParam and the position, 42, in the high word; lParam
  // names the scroll bar.
  wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 42), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(wnd.scrolledBy, bar);
  EXPECT_EQ(wnd.scrollCode, static_cast<UINT>(SB_THUMBPOSITION));
  EXPECT_EQ(wnd.scrollPos, 42u);

  // Fonts and device contexts of the window.
  CFont* system = CFont::FromHandle(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  child.SetFont(system, FALSE);
  EXPECT_EQ(child.GetFont()->GetSafeHandle(), system->GetSafeHandle());
  CDC* dc = wnd.GetDC();
  ASSERT_NE(dc, nullptr);
  // ReleaseDC gives 1 when the context was released.
  EXPECT_EQ(wnd.ReleaseDC(dc), 1);

  DeleteDC(memory);
  // Destroys the static control, the edit control and the scroll bar along with their parent; the
  // temporary objects made for such windows are dropped afterwards.
  wnd.DestroyWindow();
  CWnd::DeleteTempMap();
}
