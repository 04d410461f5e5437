/*
 * Checks that file and folder dialogs can be answered from code without a window. AnswerNext or
 * CancelNext arms one result, the next DoModal consumes it, and GetLastRequest then tells what the
 * dialog was asked for. The answer still passes the dialog's own steps: it has to fit the caller's
 * buffer, and OnFileNameOK may refuse it. Armed answer and last request are static state shared by
 * the dialogs, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

// Any window the system's dialog would bring up is a fault here: the seam
// answers in its place.
uitest::WhenShown NoSystemDialog() {
  // Pressing Cancel ends a dialog that does appear, so the test fails on Fired() instead of
  // waiting for a user.
  return uitest::WhenShown(uitest::kDialogClass, [](HWND dialog) {
    uitest::PressButton(dialog, IDCANCEL);
  });
}

// An answer that a test leaves unused would otherwise go to the first dialog of the next test.
class FileDialogSeamTest : public testing::Test {
protected:
  void SetUp() override {
    // S_FALSE, for a thread that has COM already, counts as success too and must be balanced by
    // CoUninitialize; a failed call must not be.
    m_comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    CFileDialogSeam::Reset();
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    if (m_comStarted)
      CoUninitialize();
  }

private:
  bool m_comStarted = false;
};

// Pairs of label and pattern, parted by bars and closed by a double bar.
const wchar_t kSeamFilter[] = L"Measurem. Archives (*.rdt)|*.rdt|All Files (*.*)|*.*||";

TEST_F(FileDialogSeamTest, AnAnsweredPathComesBackAndTheRequestIsRecorded) {
  for (const BOOL vista : {TRUE, FALSE}) {
    // The answer also carries the state of check box 1005. The box is added checked below, so
    // FALSE can only come from here.
    CFileDialogSeam::AnswerNext(L"C:\\data\\run 7.rdt", {{1005, FALSE}});
    CFileDialog dialog(TRUE, L"*.rdt", L"first.rdt", OFN_FILEMUSTEXIST, kSeamFilter, nullptr, 0,
                       vista);
    dialog.m_ofn.lpstrTitle = L"Open archive";
    dialog.m_ofn.lpstrInitialDir = L"C:\\data";
    dialog.AddCheckButton(1005, L"Use this folder as default folder", TRUE);
    auto shown = NoSystemDialog();
    ASSERT_EQ(dialog.DoModal(), IDOK) << "vista " << vista;
    EXPECT_FALSE(shown.Fired());
    EXPECT_FALSE(CFileDialogSeam::IsArmed()) << "one answer, one dialog";
    EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\data\\run 7.rdt"));
    EXPECT_EQ(dialog.GetFileName(), CString(L"run 7.rdt"));
    EXPECT_EQ(dialog.GetFileExt(), CString(L"rdt"));
    // Starts as the opposite of the expected state, so the call has to write it.
    BOOL checked = TRUE;
    EXPECT_EQ(dialog.GetCheckButtonState(1005, checked), S_OK);
    EXPECT_FALSE(checked) << "the seam set the box";

    CFileDialogSeam::Request request;
    ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
    EXPECT_TRUE(request.bOpenFileDialog);
    EXPECT_FALSE(request.bFolderPicker);
    EXPECT_EQ(request.strTitle, CString(L"Open archive"));
    EXPECT_EQ(request.strFilter, CString(kSeamFilter));
    EXPECT_EQ(request.strInitialDir, CString(L"C:\\data"));
    // The dialog was given "*.rdt"; the request shows the bare extension.
    EXPECT_EQ(request.strDefExt, CString(L"rdt"));
    EXPECT_EQ(request.strFileName, CString(L"first.rdt"));
    EXPECT_TRUE(request.dwFlags & OFN_FILEMUSTEXIST);
    ASSERT_EQ(request.checks.size(), 1u);
    EXPECT_EQ(request.checks[0].nID, 1005u);
    EXPECT_EQ(request.checks[0].strLabel, CString(L"Use this folder as default folder"));
    // The request holds the box as the answer left it, not as it was added.
    EXPECT_FALSE(request.checks[0].bChecked);
  }
}

TEST_F(FileDialogSeamTest, CancelLeavesTheCallersBufferUnchanged) {
  // The x's behind the path make a write beyond the terminator show up as well, since the whole
  // vector is compared.
  std::vector<wchar_t> buffer(300, L'x');
  lstrcpyW(buffer.data(), L"C:\\previous\\choice.rdt");
  const std::vector<wchar_t> original = buffer;
  CFileDialogSeam::CancelNext();
  CFileDialog dialog(FALSE, L"rdt", nullptr, OFN_OVERWRITEPROMPT, kSeamFilter);
  dialog.m_ofn.lpstrFile = buffer.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  auto shown = NoSystemDialog();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(shown.Fired());
  EXPECT_EQ(buffer, original);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request)) << "a cancelled dialog was asked too";
  EXPECT_FALSE(request.bOpenFileDialog);
  // The constructor got no name, so the suggested name is taken from the caller's buffer.
  EXPECT_EQ(request.strFileName, CString(L"C:\\previous\\choice.rdt"));
}

// The answer has 20 characters and needs 21 places, but the buffer has 8. The dialog reports a
// cancel instead of handing back a cut path, and the old content stays.
TEST_F(FileDialogSeamTest, AnAnswerTooLongForTheBufferIsNoChoice) {
  wchar_t buffer[8] = L"old";
  CFileDialogSeam::AnswerNext(L"C:\\a\\much longer.rdt");
  CFileDialog dialog(TRUE);
  dialog.m_ofn.lpstrFile = buffer;
  dialog.m_ofn.nMaxFile = 8;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_STREQ(buffer, L"old");
}

// Judges the answered path as a derived dialog of the program does.
class CJudgingFileDialog : public CFileDialog {
public:
  using CFileDialog::CFileDialog;
  int judged = 0;
  bool refuse = false;
  CString seen;

protected:
  // A nonzero result refuses the name. With no window to stay open for another try, DoModal turns
  // the refusal into IDCANCEL.
  BOOL OnFileNameOK() override {
    ++judged;
    UpdateOFNFromShellDialog();  // keeps the answer: no shell dialog was shown
    // GetPathName has to give the answered path already here, before DoModal returns.
    seen = GetPathName();
    return refuse;
  }
};

TEST_F(FileDialogSeamTest, TheDerivedDialogStillJudgesTheAnsweredPath) {
  {
    CFileDialogSeam::AnswerNext(L"C:\\data\\good.rdt");
    CJudgingFileDialog dialog(TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.judged, 1);
    EXPECT_EQ(dialog.seen, CString(L"C:\\data\\good.rdt"));
    EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\data\\good.rdt"));
  }
  CFileDialogSeam::AnswerNext(L"C:\\data\\refused.rdt");
  // The initial name gives the refused dialog something to go back to; without the restoring step
  // GetPathName would still return the refused path.
  CJudgingFileDialog dialog(TRUE, nullptr, L"kept.rdt");
  dialog.refuse = true;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "a refused answer is no choice";
  EXPECT_EQ(dialog.judged, 1);
  EXPECT_EQ(dialog.seen, CString(L"C:\\data\\refused.rdt"));
  EXPECT_EQ(dialog.GetPathName(), CString(L"kept.rdt")) << "the name from before comes back";
}

TEST_F(FileDialogSeamTest, TheFolderPickerIsAnsweredToo) {
  CFileDialogSeam::AnswerNext(L"C:\\exports");
  CFolderPickerDialog dialog(L"C:\\data\\");
  dialog.m_ofn.lpstrTitle = L"Export folder";
  auto shown = NoSystemDialog();
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(shown.Fired());
  EXPECT_EQ(dialog.GetPathName(), CString(L"C:\\exports"));
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_TRUE(request.bFolderPicker);
  EXPECT_EQ(request.strTitle, CString(L"Export folder"));
  // The starting folder is recorded as the file name, without its closing backslash.
  EXPECT_EQ(request.strFileName, CString(L"C:\\data"));
}

TEST_F(FileDialogSeamTest, WithoutAnAnswerNothingIsRecorded) {
  CFileDialogSeam::Request request;
  EXPECT_FALSE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_FALSE(CFileDialogSeam::IsArmed());
  // Arming alone is enough for IsArmed; Reset drops an answer that no dialog has fetched.
  CFileDialogSeam::AnswerNext(L"C:\\x.rdt");
  EXPECT_TRUE(CFileDialogSeam::IsArmed());
  CFileDialogSeam::Reset();
  EXPECT_FALSE(CFileDialogSeam::IsArmed());
}

}  // namespace
