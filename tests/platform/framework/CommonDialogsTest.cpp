/*
 * Runs the file, folder and colour dialogs for real and checks what they hand back, then tests an
 * edit box with a browse button and the table of colour names. DoModal does not return until its
 * dialog closes, so a test first arms a helper that presses a button once the dialog appears, and
 * afterwards asks it whether it fired. The fixture supplies an owner window and a folder with two
 * known files, and the edit box fixture builds on it. Probe classes override the framework's
 * callbacks to record what happened.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

class CDialogHostWnd : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Dialog host", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                    200, nullptr, nullptr) != FALSE;
  }
};

// A folder with one file of each of two kinds, and COM for the shell dialog.
class CommonDialogTest : public testing::Test {
protected:
  void SetUp() override {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE, for COM already started on this thread, counts as success and also needs its
    // CoUninitialize. A failed call must not be balanced, hence the flag.
    m_comStarted = SUCCEEDED(hr);
    ASSERT_TRUE(host.Make());
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the format adds none. The process id keeps
    // test processes running at the same time in separate folders.
    folder.Format(L"%sfx_dialogs_%lu", temp, GetCurrentProcessId());
    CreateDirectoryW(folder, nullptr);
    archive = folder + L"\\sample.rdt";
    text = folder + L"\\notes.txt";
    for (const CString& path : {archive, text}) {
      // The files stay empty, since only their names matter. The handle is opened without sharing,
      // so it has to be closed before anything else can open or delete the file.
      HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE);
      CloseHandle(file);
    }
  }
  void TearDown() override {
    // The window goes first and its pending messages are handled before the files are deleted. The
    // folder comes after its files, because RemoveDirectoryW removes only an empty one.
    host.DestroyWindow();
    uitest::PumpPending();
    DeleteFileW(archive);
    DeleteFileW(text);
    DeleteFileW(folder + L"\\export.htm");
    RemoveDirectoryW(folder);
    if (m_comStarted)
      CoUninitialize();
  }

  // Builds the helper that presses the button with this id as soon as a dialog window shows. More
  // than one press serves a dialog that refuses the first.
  static uitest::WhenShown Press(int id, int times = 1) {
    return uitest::WhenShown(uitest::kDialogClass, [id, times](HWND dialog) {
      for (int i = 0; i < times; ++i)
        uitest::PressButton(dialog, id);
    });
  }

  CDialogHostWnd host;
  CString folder;
  CString archive;
  CString text;

private:
  bool m_comStarted = false;
};

// Pairs of label and pattern separated by bars, with a double bar at the end.
const wchar_t kArchiveFilter[] = L"Measurem. Archives (*.rdt)|*.rdt|All Files (*.*)|*.*||";

// A caller's buffer with a known pattern behind its text.
struct CallerBuffer {
  // The path takes indexes 0 to 21 and its terminator 22; from 23 on the letters of the pattern
  // remain, starting with x. Comparing the full vectors therefore also reveals a write behind the
  // text. The copy is taken last, so that it includes the path.
  CallerBuffer() {
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = static_cast<wchar_t>(L'a' + i % 26);
    lstrcpyW(data.data(), L"C:\\previous\\choice.rdt");
    original = data;
  }
  std::vector<wchar_t> data = std::vector<wchar_t>(400);
  std::vector<wchar_t> original;
};

TEST_F(CommonDialogTest, ACancelledFileDialogLeavesTheBufferAsItWas) {
  for (const BOOL vista : {TRUE, FALSE}) {
    CallerBuffer buffer;
    CFileDialog dialog(TRUE, L"*.rdt", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                       kArchiveFilter, &host, 0, vista);
    EXPECT_EQ(dialog.IsVistaStyle(), vista) << "the shell's dialog is there";
    // Points the dialog at the caller's own buffer. The size is given in characters, not bytes.
    dialog.m_ofn.lpstrFile = buffer.data.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.data.size());
    dialog.m_ofn.lpstrInitialDir = folder;
    auto cancel = Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "vista " << vista;
    // Tells a dialog that was shown and cancelled from one that never opened, which could also end
    // as IDCANCEL.
    EXPECT_TRUE(cancel.Fired());
    EXPECT_EQ(buffer.data, buffer.original) << "vista " << vista;
  }
}

// Remembers what the dialog held when the name was confirmed; refuses the
// first confirmation when asked to.
class CProbeFileDialog : public CFileDialog {
public:
  using CFileDialog::CFileDialog;
  int confirmations = 0;
  bool refuseFirst = false;
  CString pathAtConfirmation;
  BOOL checked = FALSE;
  CString edited;

protected:
  // A nonzero result refuses the name and keeps the dialog open. The state is read here, while the
  // dialog is still up, and the path is fetched from the shell's dialog before GetPathName is
  // asked for it.
  BOOL OnFileNameOK() override {
    ++confirmations;
    UpdateOFNFromShellDialog();
    pathAtConfirmation = GetPathName();
    GetCheckButtonState(1005, checked);
    GetEditBoxText(1009, edited);
    return refuseFirst && confirmations == 1;
  }
};

TEST_F(CommonDialogTest, OpenDialogGivesTheChosenFileAndItsOwnControls) {
  // The full path is passed as the initial name, so pressing OK chooses that file without any
  // typing.
  CProbeFileDialog dialog(TRUE, L"rdt", archive, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
                          kArchiveFilter, &host);
  ASSERT_TRUE(dialog.IsVistaStyle());
  EXPECT_EQ(dialog.AddText(1008, L"Csv separator character:"), S_OK);
  EXPECT_EQ(dialog.AddEditBox(1009, L"; "), S_OK);
  EXPECT_EQ(dialog.AddCheckButton(1005, L"Use this folder as default folder", TRUE), S_OK);
  dialog.refuseFirst = true;
  // The first press meets the refusal and the second is accepted, which gives the two
  // confirmations expected below.
  auto ok = Press(IDOK, 2);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.confirmations, 2) << "a refused name keeps the dialog open";
  EXPECT_EQ(dialog.pathAtConfirmation, archive);
  EXPECT_TRUE(dialog.checked);
  EXPECT_EQ(dialog.edited, CString(L"; "));
  EXPECT_EQ(dialog.GetPathName(), archive);
  EXPECT_EQ(dialog.GetFileName(), CString(L"sample.rdt"));
  EXPECT_EQ(dialog.GetFileExt(), CString(L"rdt"));
  EXPECT_EQ(dialog.GetFileTitle(), CString(L"sample"));
  EXPECT_EQ(dialog.GetFolderPath(), folder);
  // Filter indexes count from 1, so this is the *.rdt entry.
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
  BOOL after = FALSE;
  EXPECT_EQ(dialog.GetCheckButtonState(1005, after), S_OK) << "readable after the dialog";
  EXPECT_TRUE(after);
}

TEST_F(CommonDialogTest, SaveDialogAddsTheDefaultExtension) {
  // The default extension is given as a pattern, and the name has none. The result must be
  // export.htm, without the asterisk.
  CFileDialog dialog(FALSE, L"*.htm", L"export", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                     L"Html files|*.htm|All files|*.*||", &host);
  dialog.m_ofn.lpstrInitialDir = folder;
  auto ok = Press(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), folder + L"\\export.htm");
}

TEST_F(CommonDialogTest, ANameThatDoesNotFitTheBufferIsNoChoice) {
  CallerBuffer buffer;
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kArchiveFilter, &host);
  lstrcpyW(buffer.data.data(), archive);
  // The text in the buffer has just changed, so the reference copy is taken again.
  buffer.original = buffer.data;
  dialog.m_ofn.lpstrFile = buffer.data.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(archive.GetLength());  // one short of the terminator
  auto ok = Press(IDOK);
  // OK was pressed, yet the path needs one character more than the buffer offers. The dialog
  // reports a cancel and leaves the buffer alone instead of returning a cut-off path.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(buffer.data, buffer.original);
}

TEST(FileDialogNamesTest, SeveralFilesAreWalkedAsFullPaths) {
  // This dialog is never shown. The test fills m_ofn by hand as a finished selection would, so it
  // needs neither COM nor a window.
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, nullptr, nullptr, 0, FALSE);
  // The layout for several files: the folder, then each name, all ended by zeros, with the
  // literal's own terminator closing the list. The folder takes 7 characters and a zero, so the
  // first name begins at offset 8.
  const wchar_t several[] = L"C:\\data\0a.rdt\0b.rdt\0";
  wchar_t buffer[64] = {};
  std::copy(std::begin(several), std::end(several), buffer);
  dialog.m_ofn.lpstrFile = buffer;
  dialog.m_ofn.nFileOffset = 8;
  std::vector<CString> paths;
  for (POSITION pos = dialog.GetStartPosition(); pos;)
    paths.push_back(dialog.GetNextPathName(pos));
  EXPECT_EQ(paths, (std::vector<CString>{L"C:\\data\\a.rdt", L"C:\\data\\b.rdt"}));
  EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\data\\a.rdt"));
  EXPECT_EQ(dialog.GetFolderPath(), CString(L"C:\\data"));

  lstrcpyW(buffer, L"C:\\data\\one.txt");
  // The offset is again 8, but a backslash now stands before it instead of a zero, which marks a
  // single full path. The new text ends at index 15 and "rdt" of the old list still lies behind
  // it, so the walk has to stop after one file.
  dialog.m_ofn.nFileOffset = 8;
  paths.clear();
  for (POSITION pos = dialog.GetStartPosition(); pos;)
    paths.push_back(dialog.GetNextPathName(pos));
  EXPECT_EQ(paths, std::vector<CString>{L"C:\\data\\one.txt"});
}

TEST_F(CommonDialogTest, FolderPickerGivesTheFolder) {
  {
    // The cancelled run has a block of its own, so its dialog and helper are gone before the
    // second pair is set up.
    CFolderPickerDialog dialog(folder, 0, &host);
    auto cancel = Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancel.Fired());
  }
  CFolderPickerDialog dialog(folder, 0, &host);
  auto ok = Press(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), folder);
}

TEST_F(CommonDialogTest, ColourDialogKeepsItsColourUnlessChosen) {
  {
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN, &host);
    auto cancel = Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancel.Fired());
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
  }
  CColorDialog dialog(RGB(200, 100, 50), 0, &host);
  auto ok = Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // OK without picking anything returns the colour the dialog was opened with.
  EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
  EXPECT_EQ(dialog.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
}

// ---- edit with browse button -------------------------------------------------------

class CProbeBrowse : public CMFCEditBrowseCtrl {
public:
  int browses = 0;
  int updates = 0;
  bool useBase = false;
  void OnBrowse() override {
    ++browses;
    // By default a browse is only counted. Calling the base opens a real dialog, which would block
    // a test that has no helper armed to close it.
    if (useBase)
      CMFCEditBrowseCtrl::OnBrowse();
  }
  void OnAfterUpdate() override { ++updates; }
};

class EditBrowseTest : public CommonDialogTest {
protected:
  void SetUp() override {
    // The base comes first because the edit box needs the host window as its parent.
    CommonDialogTest::SetUp();
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                              CRect(10, 10, 260, 34), &host, 1069));
  }
  // A press on the button and a release at the given screen point.
  void Click(CPoint release) {
    const CRect button = edit.GetBrowseButtonRect();
    const CPoint press = button.CenterPoint();
    // Sends the messages a real click would cause: the hit test result goes along with the press.
    // The hit test and the press take screen coordinates, while the release takes client ones and
    // is converted first.
    const LRESULT hit = edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(press.x, press.y));
    edit.SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(press.x, press.y));
    CPoint client = release;
    edit.ScreenToClient(&client);
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
  }

  CProbeBrowse edit;
};

TEST_F(EditBrowseTest, TheButtonTakesTheRightEndOfTheBox) {
  CRect before;
  edit.GetClientRect(&before);
  EXPECT_TRUE(edit.GetBrowseButtonRect().IsRectEmpty());
  edit.EnableBrowseButton();
  EXPECT_EQ(edit.GetMode(), CMFCEditBrowseCtrl::BrowseMode_Default);
  CRect after;
  edit.GetClientRect(&after);
  const CRect button = edit.GetBrowseButtonRect();
  // The button's width is taken from the client area, so the text cannot run beneath it.
  EXPECT_EQ(before.Width() - after.Width(), button.Width());
  EXPECT_GE(button.Width(), GetSystemMetrics(SM_CXVSCROLL));
  CRect clientOnScreen = after;
  edit.ClientToScreen(&clientOnScreen);
  EXPECT_EQ(button.left, clientOnScreen.right);
  EXPECT_EQ(button.Height(), clientOnScreen.Height());
  const CPoint inButton = button.CenterPoint();
  const CPoint inText = clientOnScreen.CenterPoint();
  EXPECT_EQ(edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inButton.x, inButton.y)), HTBORDER);
  EXPECT_EQ(edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inText.x, inText.y)), HTCLIENT);
  // Forces the frame, and the button with it, to paint at once. Nothing is compared; the drawing
  // code just has to run.
  RedrawWindow(edit.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);

  edit.EnableBrowseButton(FALSE);
  edit.GetClientRect(&after);
  EXPECT_EQ(after.Width(), before.Width());
}

TEST_F(EditBrowseTest, AClickOnTheButtonBrowsesOnce) {
  edit.EnableBrowseButton();
  const CRect button = edit.GetBrowseButtonRect();
  Click(button.CenterPoint());
  EXPECT_EQ(edit.browses, 1);
  // The mouse capture must be given up after the release, or later mouse input would still go to
  // the box.
  EXPECT_EQ(GetCapture(), nullptr);
  // The press is on the button but the release 30 pixels to its left, which counts as a change of
  // mind.
  Click(CPoint(button.left - 30, button.top + 2));
  EXPECT_EQ(edit.browses, 1) << "released outside the button";
  edit.SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(edit.browses, 2) << "Alt+Down";
  edit.EnableWindow(FALSE);
  // Sent messages reach a disabled window, unlike real mouse input, so the control has to check
  // its own state.
  Click(button.CenterPoint());
  EXPECT_EQ(edit.browses, 2) << "a disabled box does not browse";
}

TEST_F(EditBrowseTest, FileModePutsTheChoiceIntoTheBox) {
  // The real OnBrowse is wanted here, so each Alt+Down below opens a dialog and needs a helper
  // armed before it.
  edit.useBase = true;
  edit.EnableFileBrowseButton(L"rdt", kArchiveFilter, OFN_FILEMUSTEXIST);
  EXPECT_EQ(edit.GetMode(), CMFCEditBrowseCtrl::BrowseMode_File);
  edit.SetWindowText(archive);
  edit.SetModify(FALSE);
  {
    auto cancel = Press(IDCANCEL);
    edit.SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(cancel.Fired());
  }
  // A cancel neither reports an update nor marks the text as modified.
  EXPECT_EQ(edit.updates, 0);
  EXPECT_FALSE(edit.GetModify());

  edit.SetWindowText(text);
  auto ok = Press(IDOK);
  edit.SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0);
  EXPECT_TRUE(ok.Fired());
  CString shown;
  edit.GetWindowText(shown);
  EXPECT_EQ(shown, text);
  // The chosen path equals the text already in the box, so the update count and the modified flag
  // are what prove that the choice was written.
  EXPECT_EQ(edit.updates, 1);
  EXPECT_TRUE(edit.GetModify());
}

// ---- colour names ----------------------------------------------------------------------

TEST(ColorNamesTest, TheTableNamesColoursForTheProcess) {
  CString name(L"untouched");
  // A colour without a name returns false and leaves the caller's string untouched.
  EXPECT_FALSE(CMFCColorBar::GetColorName(RGB(1, 2, 3), name));
  EXPECT_EQ(name, CString(L"untouched"));
  // The names are set through static calls and belong to the process, so they remain for tests
  // that run later.
  CMFCColorBar::SetColorName(RGB(255, 0, 0), L"Red");
  CMFCColorBar::SetColorName(RGB(0, 0, 0), L"Black");
  ASSERT_TRUE(CMFCColorBar::GetColorName(RGB(255, 0, 0), name));
  EXPECT_EQ(name, CString(L"Red"));
  // Naming a colour again replaces its name, and the entry for black is not affected.
  CMFCColorBar::SetColorName(RGB(255, 0, 0), L"Rot");
  CMFCColorBar::GetColorName(RGB(255, 0, 0), name);
  EXPECT_EQ(name, CString(L"Rot"));
  CMFCColorBar::GetColorName(RGB(0, 0, 0), name);
  EXPECT_EQ(name, CString(L"Black"));
}

}  // namespace
