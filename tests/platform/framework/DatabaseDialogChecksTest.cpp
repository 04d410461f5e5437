// The controls and test seams the database dialogs use together: dropped
// files, the month calendar's style, the two languages, suppressed message
// boxes answered from a queue, the process-exit seam, exceptions of
// handlers, the protocol menu button, the image check button, the browse
// edit, the folder picker, the password edit, a self-deleting modeless
// dialog and a pane hosting a dialog.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/DatabaseDialogIds.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace dbchecks {

// MAKELANGID puts the sublanguage above the low ten bits, so this is 1 << 10 | 9 = 1033 and the
// German one below is 1 << 10 | 7 = 1031.
const LANGID kDbEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const LANGID kDbGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// Switches the message boxes off for a test and on again after it.
struct DbQuietBoxes {
  // Switching suppression on also starts a fresh record, so a test counts the boxes shown since
  // this line. Answers have to be queued after it.
  DbQuietBoxes() { AfxSetMessageBoxSuppressed(true); }
  // Runs on an early return from a failed ASSERT too, so later tests get real message boxes back.
  ~DbQuietBoxes() { AfxSetMessageBoxSuppressed(false); }
};

// A window that keeps the names of every drop it receives.
class CDropTarget : public CWnd {
public:
  // Without a parent the window is a hidden popup, with one a visible child. Neither takes drops
  // until DragAcceptFiles is called on it, which the drop test relies on for its refusing windows.
  bool Make(HWND parent = nullptr) {
    return CreateEx(0, AfxRegisterWndClass(0), L"Drop", parent ? WS_CHILD | WS_VISIBLE : WS_POPUP, 0, 0,
                    200, 100, parent, nullptr) != FALSE;
  }
  // One entry per drop, holding that drop's names in the order the system lists them.
  std::vector<std::vector<std::wstring>> drops;

protected:
  void OnDropFiles(HDROP hDropInfo) {
    std::vector<std::wstring> names;
    // The index 0xFFFFFFFF asks DragQueryFileW for the number of files instead of a name.
    const UINT count = DragQueryFileW(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      wchar_t name[MAX_PATH] = {};
      DragQueryFileW(hDropInfo, i, name, MAX_PATH);
      names.emplace_back(name);
    }
    drops.push_back(names);
    // The handler owns the drop's memory and frees it here. The names have been copied by then,
    // and hDropInfo may not be read afterwards.
    DragFinish(hDropInfo);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropTarget, CWnd)
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

// A COM error whose error object carries a description.
_com_error ComErrorWithDescription(const wchar_t* description) {
  // If no error object can be created, info stays null and the result carries just the code
  // E_FAIL.
  ICreateErrorInfo* create = nullptr;
  IErrorInfo* info = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    create->SetDescription(const_cast<LPOLESTR>(description));
    // This takes a second reference through the reading interface, so the creating one can be
    // released on the next line without destroying the object.
    create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
    create->Release();
  }
  // The false means no AddRef: the _com_error takes over the one reference held in info and
  // releases it when it is destroyed. With true the error object would leak.
  return _com_error(E_FAIL, info, false);
}

// The connection page: its controls bound, its protocol menu filled from a
// mask and two buttons whose handlers fail.
class CConnectionDialog : public CDialog {
public:
  CConnectionDialog() : CDialog(IDD_FX_CONNECTION) {}
  CEdit m_password;
  CMFCMenuButton m_protocols;
  CDateTimeCtrl m_fromDate;
  CMFCEditBrowseCtrl m_paramDb;
  CMFCButton m_details;
  CMenu m_menu;
  // The bits are the values of the items in OnInitDialog. 4 | 1 = 5 checks the first and third
  // items and leaves the second, value 2, unchecked.
  UINT m_mask = 4 | 1;
  int protocolClicks = 0;
  int detailClicks = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    // Binds each member to its control in the dialog, so that calls on the member reach the real
    // window and the derived classes can handle its messages. An ID absent from the template would
    // make the exchange fail.
    DDX_Control(pDX, IDC_FX_PASSWORD, m_password);
    DDX_Control(pDX, IDC_FX_PROTOCOLS, m_protocols);
    DDX_Control(pDX, IDC_FX_FROM_DATE, m_fromDate);
    DDX_Control(pDX, IDC_FX_PARAM_DB, m_paramDb);
    DDX_Control(pDX, IDC_FX_DETAILS, m_details);
  }
  // The first three items are replaced (or appended) and checked from the mask.
  BOOL OnInitDialog() override {
    // The base class runs the data exchange, which binds m_protocols and the other controls, so it
    // comes before the code that uses them.
    CDialog::OnInitDialog();
    m_menu.CreatePopupMenu();
    // Two placeholders for three items make the loop below take both of its branches: positions 0
    // and 1 are modified, position 2 is appended.
    m_menu.AppendMenu(MF_STRING, 901, L"placeholder");
    m_menu.AppendMenu(MF_STRING, 902, L"placeholder");
    const struct {
      const wchar_t* text;
      UINT value;
    } items[] = {{L"MS OleDb TLS1.2", 4}, {L"SQL NCLI 11", 2}, {L"SQL OleDb", 1}};
    // Each item's mask bit doubles as its command ID. With m_mask = 5 the menu ends as ID 4
    // checked, ID 2 unchecked, ID 1 checked, so a chosen command can be used directly as a bit of
    // the mask.
    for (UINT i = 0; i < 3; ++i) {
      const UINT check = (m_mask & items[i].value) ? MF_CHECKED : MF_UNCHECKED;
      if (static_cast<int>(i) < m_menu.GetMenuItemCount())
        m_menu.ModifyMenu(i, MF_BYPOSITION | MF_STRING | check, items[i].value, items[i].text);
      else
        m_menu.AppendMenu(MF_STRING | check, items[i].value, items[i].text);
    }
    // The button is given the bare handle and m_menu remains the owner, so the menu has to live as
    // long as the button may open it.
    m_protocols.m_hMenu = m_menu.GetSafeHmenu();
    return TRUE;
  }
  void OnProtocols() { ++protocolClicks; }
  void OnDetails() { ++detailClicks; }
  // The description travels inside the error object, and the test expects exactly this text in the
  // message box.
  void OnTestConnection() { throw ComErrorWithDescription(L"Login failed for user 'bench'."); }
  // An int is neither a COM error nor a framework exception, so it exercises the general message
  // for unknown exceptions.
  void OnCheckServer() { throw 42; }
  // Reached by SendMessage rather than a button, so the test can also see which result the caller
  // gets when the handler throws.
  LRESULT OnAsk(WPARAM, LPARAM) { throw 7; }
  LRESULT OnAskServer(WPARAM, LPARAM) { throw _com_error(E_OUTOFMEMORY); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CConnectionDialog, CDialog)
  ON_BN_CLICKED(IDC_FX_PROTOCOLS, OnProtocols)
  ON_BN_CLICKED(IDC_FX_DETAILS, OnDetails)
  ON_BN_CLICKED(IDC_FX_THROW_COM, OnTestConnection)
  ON_BN_CLICKED(IDC_FX_THROW_INT, OnCheckServer)
  ON_MESSAGE(WM_APP + 1, OnAsk)
  ON_MESSAGE(WM_APP + 2, OnAskServer)
END_MESSAGE_MAP()

class ConnectionPage : public testing::Test {
protected:
  void SetUp() override {
    // S_FALSE, for a thread already initialized, counts as success and needs its own
    // CoUninitialize. A failure, such as a thread in another apartment mode, must not be balanced,
    // hence the flag.
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // The dialog holds a date picker, and a dialog whose template names an unregistered window
    // class cannot be created, so this precedes Create.
    CDateTimeCtrl::RegisterClass();
    ASSERT_TRUE(dialog.Create(IDD_FX_CONNECTION));
    dialog.ShowWindow(SW_SHOW);
    uitest::PumpPending();
  }
  void TearDown() override {
    // The window goes first and its pending messages are drained while COM is still up.
    // CoUninitialize comes last.
    dialog.DestroyWindow();
    uitest::PumpPending();
    if (m_comStarted)
      CoUninitialize();
  }
  // The client area of a control, painted as it would show.
  static void PaintControl(CWnd& control, DibCanvas& canvas) {
    // Pixels the control does not paint keep this colour, not what an earlier call left there, so
    // one canvas can be used for several paintings.
    canvas.Fill(RGB(1, 2, 3));
    // WM_PRINTCLIENT draws synchronously into the given DC, so the result does not depend on what
    // covers the window on screen. PRF_ERASEBKGND includes the background.
    control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  }
  static CSize ClientSize(CWnd& control) {
    CRect client;
    control.GetClientRect(&client);
    return client.Size();
  }

  CConnectionDialog dialog;

private:
  bool m_comStarted = false;
};

// A 16 x 16 bitmap of one colour.
HBITMAP DbSolidBitmap(COLORREF colour) {
  // The bitmap is made compatible with the screen DC. A fresh memory DC holds a monochrome bitmap,
  // and one compatible with that would lose the colour. The caller owns the returned handle.
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(colour);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  // The bitmap has to leave the DC before it is returned, because a bitmap selected into one DC
  // cannot be selected into another.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// A 16 x 16 icon of one colour.
HICON DbSolidIcon(COLORREF colour) {
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = DbSolidBitmap(colour);
  info.hbmMask = CreateBitmap(16, 16, 1, 1, nullptr);
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so these are deleted here and the caller is left with
  // just the icon to destroy.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return icon;
}

// Counts the exact matches as the total minus the pixels of other colours. On a canvas of 100 x 30
// with 2744 others, 3000 - 2744 = 256, the area of one 16 x 16 picture.
int DbCountColour(const DibCanvas& canvas, COLORREF colour) {
  return canvas.Width() * canvas.Height() - canvas.CountOther(0, 0, canvas.Width(), canvas.Height(), colour);
}

// Compares pixel by pixel without tolerance; canvases of different size are unequal.
bool DbSamePixels(const DibCanvas& a, const DibCanvas& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y))
        return false;
  return true;
}

// The messages a window is sent before its own procedure sees them.
std::vector<std::pair<UINT, LPARAM>>* g_recordedCalls = nullptr;
// The picker's former procedure. RecordingProc passes every message on to it, so it must be set as
// long as RecordingProc is installed.
WNDPROC g_recordedNext = nullptr;
LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Keeps just the date picker's own messages, the 0x40 numbers from DTM_FIRST on. Painting and
  // focus traffic stays out, so a test can expect an exact count. With no list set, nothing is
  // recorded.
  if (g_recordedCalls && message >= DTM_FIRST && message < DTM_FIRST + 0x40)
    g_recordedCalls->emplace_back(message, lParam);
  // CallWindowProcW is needed instead of a direct call, since the value SetWindowLongPtrW returns
  // may be a handle that only this function understands.
  return CallWindowProcW(g_recordedNext, hWnd, message, wParam, lParam);
}

// Starts at -1, which the test's code 3 cannot be confused with.
int g_exitCode = -1;
// Returns instead of ending the process, which lets the test go on after AfxExitProcess and look
// at the code.
void RecordExit(UINT code) { g_exitCode = static_cast<int>(code); }

}  // namespace dbchecks

using namespace dbchecks;

// DropFiles reports whether a window took the drop, so the test checks both that result and the
// names the windows kept.
TEST(DroppedFiles, ArriveInOrderOnlyWhereDropsAreAccepted) {
  CDropTarget accepting;
  CDropTarget refusing;
  ASSERT_TRUE(accepting.Make());
  ASSERT_TRUE(refusing.Make());
  accepting.DragAcceptFiles();
  EXPECT_TRUE(accepting.GetExStyle() & WS_EX_ACCEPTFILES);
  const std::vector<std::wstring> files = {L"C:\\Export\\notes.txt", L"C:\\Export\\Line 4.rdci"};
  EXPECT_TRUE(uitest::DropFiles(accepting.m_hWnd, files));
  EXPECT_EQ(accepting.drops, std::vector<std::vector<std::wstring>>{files});
  EXPECT_FALSE(uitest::DropFiles(refusing.m_hWnd, files));
  EXPECT_TRUE(refusing.drops.empty());
  // A drop on a child that does not take them reaches the window that does.
  CDropTarget child;
  // The child never calls DragAcceptFiles, so its drop has to climb to the parent, whose list
  // grows from one entry to two.
  ASSERT_TRUE(child.Make(accepting.m_hWnd));
  EXPECT_TRUE(uitest::DropFiles(child.m_hWnd, {L"C:\\one.json"}));
  EXPECT_TRUE(child.drops.empty());
  ASSERT_EQ(accepting.drops.size(), 2u);
  EXPECT_EQ(accepting.drops[1], std::vector<std::wstring>{L"C:\\one.json"});
  // Switched off again.
  accepting.DragAcceptFiles(FALSE);
  // The count stays at 2, which shows that the refused drop was not delivered.
  EXPECT_FALSE(uitest::DropFiles(accepting.m_hWnd, files));
  EXPECT_EQ(accepting.drops.size(), 2u);
  child.DestroyWindow();
  accepting.DestroyWindow();
  refusing.DestroyWindow();
}

// The two settings get different languages, then the same pair swapped. A setter that also changed
// the other value would show up in one of the two rounds.
TEST(Languages, TheUserDefaultLanguageIsSetApartFromTheInterfaceLanguage) {
  AfxSetResourceLanguage(kDbEnglishUs);
  AfxSetUserDefaultLanguage(1031);
  EXPECT_EQ(AfxGetUserDefaultLanguage(), 1031);
  EXPECT_EQ(AfxGetResourceLanguage(), kDbEnglishUs);
  AfxSetResourceLanguage(kDbGerman);
  AfxSetUserDefaultLanguage(kDbEnglishUs);
  EXPECT_EQ(AfxGetUserDefaultLanguage(), kDbEnglishUs);
  EXPECT_EQ(AfxGetResourceLanguage(), kDbGerman);
  // 0 removes the override instead of setting a language.
  AfxSetUserDefaultLanguage(0);
  EXPECT_EQ(AfxGetUserDefaultLanguage(), GetUserDefaultLangID()) << "the system's once more";
  // The setting is shared by the process, so it is put back for the tests that follow.
  AfxSetResourceLanguage(0);
}

TEST(SuppressedMessageBoxes, AnswerFromTheQueueAndKeepEveryBox) {
  const DbQuietBoxes suppressed;
  // Three answers serve four boxes: IDYES, IDNO and IDOK are used in turn, and the fourth box gets
  // IDOK again.
  AfxSetMessageBoxAnswers({IDYES, IDNO, IDOK});
  EXPECT_EQ(AfxMessageBox(L"Really delete infos for KorvanData?", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(AfxMessageBox(L"Apply the imported settings?", MB_YESNO | MB_ICONQUESTION), IDNO);
  CWnd owner;
  // A message-only window is enough of an owner here. The point is that CWnd::MessageBox draws
  // from the same queue and record as AfxMessageBox.
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  EXPECT_EQ(owner.MessageBox(L"Connection to data base is working.", nullptr, MB_ICONINFORMATION), IDOK);
  EXPECT_EQ(AfxMessageBox(L"a fourth box", MB_YESNO), IDOK) << "the last answer repeats";
  owner.DestroyWindow();
  // The record is copied, so the entries checked below do not change when suppression is switched
  // on again.
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 4u);
  EXPECT_EQ(record[0].text, CString(L"Really delete infos for KorvanData?"));
  EXPECT_EQ(record[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(record[1].text, CString(L"Apply the imported settings?"));
  EXPECT_EQ(record[1].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(record[2].text, CString(L"Connection to data base is working."));
  EXPECT_EQ(record[2].type, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"a fourth box"));
  // Switching suppression on again starts a new record with one answer.
  AfxSetMessageBoxSuppressed(true, IDCANCEL);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  EXPECT_EQ(AfxMessageBox(L"again"), IDCANCEL);
  EXPECT_EQ(AfxMessageBox(L"and again"), IDCANCEL);
}

TEST(ProcessExit, ATestHandlerSeesTheExitCode) {
  // The handler must be in place before AfxExitProcess is called, or the call would end the test
  // run. Setting a handler returns the one before it, here none.
  const AfxExitProcessHandler before = AfxSetExitProcessHandler(&RecordExit);
  EXPECT_EQ(before, nullptr);
  AfxExitProcess(3);
  EXPECT_EQ(g_exitCode, 3);
  // Takes the handler out again, and its return value proves that RecordExit was the one
  // installed.
  EXPECT_EQ(AfxSetExitProcessHandler(nullptr), &RecordExit);
}

// Both failures are reported and the page goes on working; a message whose
// handler failed gets 0.
TEST_F(ConnectionPage, ExceptionsOfHandlersStopAtTheWindow) {
  // The general message is compared with its English text below, so the interface language is
  // fixed first.
  AfxSetResourceLanguage(kDbEnglishUs);
  const DbQuietBoxes suppressed;
  // The command goes straight to the dialog in the form a button click has, with the control's
  // handle in lParam, so the handler has thrown and been caught before SendMessage returns.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FX_THROW_COM, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_FX_THROW_COM)->m_hWnd));
  uitest::PressButton(dialog.m_hWnd, IDC_FX_THROW_INT);
  uitest::PumpPending();
  EXPECT_EQ(dialog.SendMessage(WM_APP + 1), 0);
  ASSERT_TRUE(IsWindow(dialog.m_hWnd));
  uitest::PressButton(dialog.m_hWnd, IDC_FX_DETAILS);
  uitest::PumpPending();
  EXPECT_EQ(dialog.detailClicks, 1) << "the page still works";
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  // Three failures so far: the COM error, the int 42 and the int 7 from WM_APP + 1. The details
  // click adds no box.
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].text, CString(L"Login failed for user 'bench'."));
  EXPECT_EQ(record[1].text, CString(L"An unexpected error stopped this action."));
  // 42 and 7 give the same text, so the thrown value plays no part in the message.
  EXPECT_EQ(record[2].text, record[1].text);
  EXPECT_TRUE(record[0].type & MB_ICONEXCLAMATION);
  // A COM error without a description gives the system's text of its code.
  EXPECT_EQ(dialog.SendMessage(WM_APP + 2), 0);
  // The record is read afresh, because the copy above was taken before this fourth box.
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 4u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[3].text, CString(_com_error(E_OUTOFMEMORY).ErrorMessage()));
  EXPECT_FALSE(AfxGetMessageBoxRecord()[3].text.IsEmpty());
  AfxSetResourceLanguage(0);
}

// The calendar style goes to the picker (Wine's picker keeps none, so the
// message is what is checked).
TEST_F(ConnectionPage, WeekNumbersAreAskedOfThePickersCalendar) {
  std::vector<std::pair<UINT, LPARAM>> calls;
  g_recordedCalls = &calls;
  HWND picker = dialog.m_fromDate.m_hWnd;
  // Puts RecordingProc in front of the picker's procedure, which the call returns.
  g_recordedNext = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(picker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
  dialog.m_fromDate.SetMonthCalStyle(MCS_WEEKNUMBERS);
  // The result is dropped because the test is about the message being sent.
  dialog.m_fromDate.GetMonthCalStyle();
  // The procedure and the list pointer are restored before the first ASSERT, so a failure that
  // ends the test early leaves neither the window hooked nor a pointer to the dead local vector.
  SetWindowLongPtrW(picker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_recordedNext));
  g_recordedCalls = nullptr;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, static_cast<UINT>(DTM_SETMCSTYLE));
  EXPECT_EQ(calls[0].second, static_cast<LPARAM>(MCS_WEEKNUMBERS));
  EXPECT_EQ(calls[1].first, static_cast<UINT>(DTM_GETMCSTYLE));
}

// The protocol menu: checked from the mask, the button pressed while it is
// open, item 2 chosen once (with a picture of the open menu).
TEST_F(ConnectionPage, ProtocolMenuButtonShowsPressedAndKeepsTheChoice) {
  CMenu* menu = &dialog.m_menu;
  ASSERT_EQ(menu->GetMenuItemCount(), 3);
  // The IDs are the mask values, 4 for the first item and 1 for the third, and so differ from the
  // positions.
  EXPECT_EQ(GetMenuItemID(menu->GetSafeHmenu(), 0), 4u);
  EXPECT_EQ(GetMenuItemID(menu->GetSafeHmenu(), 2), 1u);
  EXPECT_EQ(GetMenuState(menu->GetSafeHmenu(), 0, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(menu->GetSafeHmenu(), 1, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu->GetSafeHmenu(), 2, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

  CMFCMenuButton& button = dialog.m_protocols;
  const CSize size = ClientSize(button);
  DibCanvas closedFace(size.cx, size.cy);
  // Painted before the click as the reference for both later faces.
  PaintControl(button, closedFace);
  DibCanvas openFace(size.cx, size.cy);
  CRect outer;
  dialog.GetWindowRect(&outer);
  // The extra 80 pixels leave room for the menu where it hangs below the dialog's edge.
  DibCanvas picture(outer.Width(), outer.Height() + 80);
  bool shown = false;
  {
    // The watcher has to exist before the click: an open menu runs its own message loop, and the
    // callback works from inside it. It must also choose an item, or the menu would stay open and
    // the test would hang.
    uitest::WhenShown choose(uitest::kMenuClass, [&](HWND menuWindow) {
      shown = true;
      PaintControl(button, openFace);
      PrintWindowWithChildren(dialog.m_hWnd, picture.dc.m_hDC);
      CRect menuRect;
      GetWindowRect(menuWindow, &menuRect);
      // The popup is a window of its own and not a child of the dialog, so it is printed
      // separately and then copied in at its offset from the dialog's corner.
      DibCanvas own(menuRect.Width(), menuRect.Height(), GetSysColor(COLOR_MENU));
      SendMessageW(menuWindow, WM_PRINT, reinterpret_cast<WPARAM>(own.dc.m_hDC),
                   PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
      BitBlt(picture.dc.m_hDC, menuRect.left - outer.left, menuRect.top - outer.top, own.Width(), own.Height(),
             own.dc.m_hDC, 0, 0, SRCCOPY);
      // The position counts from 0, so 2 is the third item, whose command ID is 1.
      uitest::ChooseMenuItem(menuWindow, 2);
    });
    button.SendMessage(BM_CLICK);
    uitest::PumpPending();
  }
  ASSERT_TRUE(shown);
  EXPECT_EQ(button.m_nMenuResult, 1) << "the command of item 2";
  // Choosing an item reaches the page as an ordinary click of the button.
  EXPECT_EQ(dialog.protocolClicks, 1);
  // Pressed while open: the sunken edge's shadow at the top left.
  EXPECT_EQ(openFace.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_NE(closedFace.Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
  DibCanvas afterFace(size.cx, size.cy);
  PaintControl(button, afterFace);
  EXPECT_EQ(afterFace.Pixel(0, 0), closedFace.Pixel(0, 0)) << "raised again once the menu closed";
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"layer-menubutton-open.png"));
}

TEST_F(ConnectionPage, ImageCheckButtonTogglesItsPictureAndTellsThePage) {
  const COLORREF normal = RGB(200, 0, 0);
  const COLORREF checked = RGB(0, 160, 0);
  CMFCButton& button = dialog.m_details;
  EXPECT_TRUE(button.IsCheckBox());
  // TRUE hands the bitmap over to the button, which destroys it, so the test does not delete it.
  // The same holds for the checked image.
  button.SetImage(DbSolidBitmap(normal), TRUE);
  button.SetCheckedImage(DbSolidBitmap(checked), TRUE);
  const CSize size = ClientSize(button);
  DibCanvas face(size.cx, size.cy);
  PaintControl(button, face);
  // 256 = 16 x 16: the picture is drawn in full, unscaled and with nothing over it.
  EXPECT_EQ(DbCountColour(face, normal), 256);
  EXPECT_EQ(DbCountColour(face, checked), 0);
  EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
  button.SendMessage(BM_CLICK);
  uitest::PumpPending();
  EXPECT_EQ(button.GetCheck(), BST_CHECKED);
  EXPECT_EQ(dialog.detailClicks, 1);
  // The focus, which the click gave the button, is drawn over a small face.
  dialog.m_password.SetFocus();
  PaintControl(button, face);
  EXPECT_EQ(DbCountColour(face, checked), 256);
  EXPECT_EQ(DbCountColour(face, normal), 0);
  // The text stays beside the picture.
  EXPECT_GT(face.CountOther(size.cx / 2, 2, size.cx - 2, size.cy - 2, GetSysColor(COLOR_3DLIGHT)), 10);
  // The second click takes the check off again and still calls the handler, so detailClicks goes
  // from 1 to 2.
  button.SendMessage(BM_CLICK);
  uitest::PumpPending();
  EXPECT_EQ(button.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(dialog.detailClicks, 2);
}

TEST_F(ConnectionPage, BrowseEditShowsItsIconAndDestroysItWithItself) {
  const COLORREF blue = RGB(0, 0, 220);
  HICON icon = DbSolidIcon(blue);
  {
    CMFCEditBrowseCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 34), &dialog, 1999));
    edit.EnableBrowseButton();
    // With TRUE the control becomes the icon's owner, so the test must not destroy it itself.
    edit.SetBrowseButtonImage(icon, TRUE);
    const CRect button = edit.GetBrowseButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    DibCanvas face(button.Width(), button.Height());
    // Draws the button directly at the canvas origin, neither pressed nor highlighted, so the icon
    // is not shifted or covered by such a state.
    edit.OnDrawBrowseButton(&face.dc, CRect(0, 0, button.Width(), button.Height()), FALSE, FALSE);
    EXPECT_EQ(DbCountColour(face, blue), 256);
    ICONINFO info{};
    // GetIconInfo serves as a test of whether the handle is still valid. On success it creates two
    // bitmaps that belong to the caller, hence the deletes.
    ASSERT_TRUE(GetIconInfo(icon, &info)) << "still the control's";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    edit.DestroyWindow();
  }
  ICONINFO info{};
  // The call has to fail now that the control is gone, so there are no bitmaps to free.
  EXPECT_FALSE(GetIconInfo(icon, &info)) << "destroyed with the control";
}

// The file dialog of the browse edit shows the filter and gives a name with
// the default extension.
TEST_F(ConnectionPage, BrowseEditOpensTheFileDialogWithExtensionAndFilter) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  CString folder;
  // The process ID keeps runs at the same time apart. GetTempPathW ends its path with a backslash,
  // so the name follows directly.
  folder.Format(L"%sfx_paramdb_%lu", temp, GetCurrentProcessId());
  CreateDirectoryW(folder, nullptr);
  CMFCEditBrowseCtrl& edit = dialog.m_paramDb;
  edit.EnableFileBrowseButton(L"mdb", L"Parameter Data Bases (*.mdb)|*.mdb|All Files (*.*)|*.*||");
  // The name is given without an extension, so that the default one has to be added by the dialog.
  edit.SetWindowText(folder + L"\\Bench 4");
  std::vector<std::wstring> types;
  {
    uitest::WhenShown look(uitest::kDialogClass, [&](HWND fileDialog) {
      // A lambda that captures nothing can serve as the system callback, so the result vector
      // travels through the LPARAM.
      EnumChildWindows(
          fileDialog,
          [](HWND child, LPARAM context) -> BOOL {
            wchar_t className[32] = {};
            GetClassNameW(child, className, 32);
            if (lstrcmpiW(className, L"ComboBox") == 0) {
              const int count = static_cast<int>(SendMessageW(child, CB_GETCOUNT, 0, 0));
              for (int i = 0; i < count; ++i) {
                wchar_t text[128] = {};
                // Entries of 127 characters or more are skipped, since the buffer holds 128
                // including the terminating null.
                if (SendMessageW(child, CB_GETLBTEXTLEN, i, 0) < 127) {
                  SendMessageW(child, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                  reinterpret_cast<std::vector<std::wstring>*>(context)->emplace_back(text);
                }
              }
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&types));
      // The file dialog is modal, so the callback has to close it for the test to go on.
      uitest::PressButton(fileDialog, IDOK);
    });
    // VK_DOWN as a system key is Alt+Down, the keyboard's way to the browse button. The watcher is
    // already waiting when the dialog opens.
    edit.SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0);
    uitest::PumpPending();
    EXPECT_TRUE(look.Fired());
  }
  // The list holds the entries of every combo box in the dialog, so the filter is searched for and
  // not expected at a fixed place.
  EXPECT_NE(std::find(types.begin(), types.end(), std::wstring(L"Parameter Data Bases (*.mdb)")), types.end());
  CString chosen;
  edit.GetWindowText(chosen);
  EXPECT_EQ(chosen, folder + L"\\Bench 4.mdb");
  // RemoveDirectoryW removes just an empty folder, which suffices because choosing a name creates
  // no file.
  RemoveDirectoryW(folder);
}

// Start folder, title, a place and "do not change the working folder" are
// all taken; OK gives the folder and the working folder stays.
TEST_F(ConnectionPage, FolderPickerTakesTitlePlaceAndKeepsTheWorkingFolder) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  CString folder;
  folder.Format(L"%sfx_archives_%lu", temp, GetCurrentProcessId());
  CreateDirectoryW(folder, nullptr);
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  {
    // The picker is a COM object, so it depends on the apartment that the fixture's SetUp entered.
    CFolderPickerDialog picker(folder, 0, &dialog);
    IFileOpenDialog* shell = picker.GetIFileOpenDialog();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->SetTitle(L"Choose Archive Search Path"), S_OK);
    EXPECT_EQ(picker.AddPlace(folder, FDAP_TOP), S_OK);
    FILEOPENDIALOGOPTIONS options = 0;
    EXPECT_EQ(shell->GetOptions(&options), S_OK);
    // The options are read first and extended, because setting FOS_NOCHANGEDIR alone would clear
    // the flag that makes this a folder picker.
    EXPECT_EQ(shell->SetOptions(options | FOS_NOCHANGEDIR), S_OK);
    std::wstring caption;
    uitest::WhenShown ok(uitest::kDialogClass, [&](HWND shown) {
      // The caption is read while the dialog is open; after OK the window no longer exists.
      caption = uitest::WindowText(shown);
      uitest::PressButton(shown, IDOK);
    });
    ASSERT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(caption, L"Choose Archive Search Path");
    // OK is pressed without moving anywhere, so the result is the start folder.
    EXPECT_EQ(picker.GetPathName(), folder);
    EXPECT_EQ(shell->GetOptions(&options), S_OK);
    EXPECT_TRUE(options & FOS_NOCHANGEDIR) << "the dialog's own option is kept";
    EXPECT_TRUE(options & FOS_PICKFOLDERS);
  }
  wchar_t after[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
  RemoveDirectoryW(folder);
}

// Masked, the picture does not depend on the characters; shown, it does.
TEST_F(ConnectionPage, PasswordEditMasksAndShowsItsText) {
  CEdit& edit = dialog.m_password;
  const CSize size = ClientSize(edit);
  const auto paintWith = [&](const wchar_t* text, DibCanvas& canvas) {
    edit.SetWindowText(text);
    PaintControl(edit, canvas);
  };
  edit.SetPasswordChar(L'\x2022');
  EXPECT_EQ(edit.GetPasswordChar(), L'\x2022');
  DibCanvas maskedA(size.cx, size.cy);
  DibCanvas maskedB(size.cx, size.cy);
  // Both texts have three characters, because a mask still shows the length. Any difference in the
  // pictures would come from the characters themselves.
  paintWith(L"abc", maskedA);
  paintWith(L"xyz", maskedB);
  EXPECT_TRUE(DbSamePixels(maskedA, maskedB));
  // Two blank pictures would be equal as well, so this makes sure that something was drawn.
  EXPECT_GT(maskedA.CountOther(0, 0, size.cx, size.cy, GetSysColor(COLOR_WINDOW)), 10) << "the dots are drawn";
  // 0 switches the masking off, and the same two texts must now give different pictures.
  edit.SetPasswordChar(0);
  EXPECT_EQ(edit.GetPasswordChar(), 0);
  DibCanvas shownA(size.cx, size.cy);
  DibCanvas shownB(size.cx, size.cy);
  paintWith(L"abc", shownA);
  paintWith(L"xyz", shownB);
  EXPECT_FALSE(DbSamePixels(shownA, shownB));
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(L"xyz"));
}

namespace dbchecks {

// A modeless dialog that goes with its window, as the data-server dialog
// shown beside the main window does.
class CSelfDeletingDialog : public CDialog {
public:
  // Counts living objects, so a test can tell that the delete took place. Objects of this class
  // have to be made with new.
  CSelfDeletingDialog() { ++alive; }
  ~CSelfDeletingDialog() override { --alive; }
  static int alive;

protected:
  // Closing a modeless dialog must destroy its window. The base version ends a modal loop, which
  // here would just hide the window.
  void OnCancel() override { DestroyWindow(); }
  void PostNcDestroy() override {
    CDialog::PostNcDestroy();
    // PostNcDestroy is the last call a window object gets, so the object can go here. The delete
    // stays the last statement, as no member may be touched after it.
    delete this;
  }
};
int CSelfDeletingDialog::alive = 0;

// A pane whose client area the hosted dialog fills.
class CQueryPane : public CDockablePane {
public:
  CDialog m_query{IDD_FX_QUERY_CHILD};

protected:
  // The pane's own creation comes first, then the dialog as its child. Returning -1 cancels the
  // creation of the pane, so a pane without its dialog does not come up.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDockablePane::OnCreate(lpCreateStruct) == -1)
      return -1;
    if (!m_query.Create(IDD_FX_QUERY_CHILD, this))
      return -1;
    m_query.ShowWindow(SW_SHOW);
    return 0;
  }
  void OnSize(UINT nType, int cx, int cy) {
    CDockablePane::OnSize(nType, cx, cy);
    // A size message can come before the dialog has a window, so the handle is checked. Otherwise
    // the dialog takes the whole client area, cx by cy, without a change of order or activation.
    if (m_query.m_hWnd)
      m_query.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CQueryPane, CDockablePane)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

}  // namespace dbchecks

TEST(ModelessDialog, ADialogThatDeletesItselfLeavesNothingBehind) {
  // Both counts are taken before the dialog exists and must be the same at the end, which would
  // reveal a window or a handle map entry left over.
  const size_t windows = uitest::CountThreadWindows();
  const size_t bound = AfxGetHandleMapCount(false);
  auto* dialog = new CSelfDeletingDialog;
  ASSERT_TRUE(dialog->Create(IDD_FX_SEARCH_PATHS));
  dialog->ShowWindow(SW_SHOW);
  // The handle is kept apart because the dialog pointer is dangling once the posted WM_CLOSE has
  // been handled.
  const HWND hWnd = dialog->m_hWnd;
  EXPECT_EQ(CSelfDeletingDialog::alive, 1);
  ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
  uitest::PumpPending();
  EXPECT_FALSE(IsWindow(hWnd));
  EXPECT_EQ(CSelfDeletingDialog::alive, 0);
  EXPECT_EQ(uitest::CountThreadWindows(), windows);
  EXPECT_EQ(AfxGetHandleMapCount(false), bound);
}

TEST(PaneHostingADialog, TheDialogFillsThePane) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                            nullptr));
  CQueryPane pane;
  ASSERT_TRUE(pane.Create(L"Query", &host, CRect(0, 0, 200, 150), TRUE, 1200,
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT));
  // Sized so that its client area is 300 x 200.
  CRect window;
  CRect client;
  pane.GetWindowRect(&window);
  pane.GetClientRect(&client);
  // Window size minus client size is the frame, which is added to the wanted client size. A window
  // 208 wide with a client area of 200 would be set to 300 + 8 = 308.
  pane.SetWindowPos(nullptr, 0, 0, 300 + window.Width() - client.Width(), 200 + window.Height() - client.Height(),
                    SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  pane.GetClientRect(&client);
  EXPECT_EQ(client.Size(), CSize(300, 200));
  CRect dialogRect;
  pane.m_query.GetWindowRect(&dialogRect);
  // The window rectangle comes in screen coordinates, so it is converted to the pane's client
  // coordinates before the comparison.
  pane.ScreenToClient(&dialogRect);
  EXPECT_EQ(dialogRect, CRect(0, 0, 300, 200));
  EXPECT_EQ(pane.m_query.GetParent(), &pane);
  EXPECT_TRUE(pane.m_query.IsWindowVisible());
  // Destroying the host takes the pane's and the dialog's windows with it while their objects on
  // the stack are still alive.
  host.DestroyWindow();
}
