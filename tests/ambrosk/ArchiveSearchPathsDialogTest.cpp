// The archive search folders as the user maintains them: asking for the
// folder of an archive not found, and the search-path dialog as a real
// window with its editable list and its folder picker.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <framework/framework.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <string>
#include <vector>

#include "AmbroskDialogSupport.h"
#include "support/AmbroskTestSupport.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace archivesearchpathsdialogtest {

using testsupport::TempFolder;

// Checks how archive folders get into the service's search list, by asking for the folder of a
// missing file and by editing the list in its dialog. Message boxes and folder pickers take
// answers that are queued beforehand, while the search-path dialog is a real modal window. For
// that a watcher is set up before the opening call and works the controls from inside the modal
// loop, storing what it sees in locals that are checked after the call returns. The temporary
// folders of the first fixture serve both groups of tests: one holds the file sought, the other is
// empty.
const int kPathList = 1050;

// Copies the folders in list order. GetNext returns the entry at pos and moves pos on, and an
// empty list starts with a null position, which gives an empty vector.
std::vector<std::wstring> Folders(CResultDbArchiveFileService& service) {
  std::vector<std::wstring> folders;
  for (POSITION pos = service.ArchivSuchpfade().GetHeadPosition(); pos;)
    folders.emplace_back(service.ArchivSuchpfade().GetNext(pos).GetString());
  return folders;
}

class ArchiveLocating : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    // The picker's queued answers and its last request are reached through static calls and
    // outlive a test object, so they are cleared before and after each test.
    CFileDialogSeam::Reset();
    // This folder stays empty: choosing it leads to the "not found" round. The one below it holds
    // sub\x.rdt and is the right choice.
    ASSERT_TRUE(CreateDirectoryW((m_temp / L"none").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((m_temp / L"arch").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((m_temp / L"arch\\sub").c_str(), nullptr));
    ASSERT_TRUE(testsupport::MakeFile(m_temp / L"arch\\sub\\x.rdt", 10));
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    AmbroskTest::TearDown();
  }
  TempFolder m_temp;
};

// The name is relative, so the folder wanted is the parent of sub and not the folder that holds
// the file itself.
const wchar_t kLocatePrompt[] = L"Please locate the directory which contains the sub-folder and file 'sub\\x.rdt'.";

TEST_F(ArchiveLocating, AFileFoundAsksNothing) {
  CResultDbArchiveFileService service;
  service.ArchivSuchpfadHinzunehmen((m_temp / L"arch").c_str());
  CString out;
  ASSERT_TRUE(service.ArchivPfadNachfragen(out, L"sub\\x.rdt"));
  EXPECT_EQ(std::wstring(out), m_temp / L"arch\\sub\\x.rdt");
  // No recorded box and no picker request together show that the file was found through the search
  // list without asking.
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  CFileDialogSeam::Request request;
  EXPECT_FALSE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_FALSE(service.ArchivPfadNachfragen(out, nullptr));  // no name at all
}

TEST_F(ArchiveLocating, CancelOnTheQuestionGivesUp) {
  CResultDbArchiveFileService service;
  AfxSetMessageBoxAnswers({IDCANCEL});
  CString out = L"kept";
  EXPECT_FALSE(service.ArchivPfadNachfragen(out, L"sub\\x.rdt"));
  const auto record = AfxGetMessageBoxRecord();
  // This has to end the test on failure, because record[0] is read next.
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(std::wstring(record[0].text), kLocatePrompt);
  EXPECT_EQ(record[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
  CFileDialogSeam::Request request;
  EXPECT_FALSE(CFileDialogSeam::GetLastRequest(request)) << "no picker after Cancel";
  EXPECT_TRUE(service.ArchivSuchpfade().IsEmpty());
}

TEST_F(ArchiveLocating, TheChosenFolderIsUsedAndKept) {
  CResultDbArchiveFileService service;
  AfxSetMessageBoxAnswers({IDOK});
  CFileDialogSeam::AnswerNext((m_temp / L"arch").c_str());
  CString out;
  ASSERT_TRUE(service.ArchivPfadNachfragen(out, L"sub\\x.rdt"));
  EXPECT_EQ(std::wstring(out), m_temp / L"arch\\sub\\x.rdt");
  // The folder was chosen without a trailing backslash and is kept with one, the same form that
  // the dialog tests expect.
  EXPECT_EQ(Folders(service), (std::vector<std::wstring>{m_temp / L"arch\\"}));
  EXPECT_TRUE(service.IsModified());
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_TRUE(request.bFolderPicker);
  EXPECT_EQ(std::wstring(request.strTitle), L"Locate directory containing sub\\x.rdt");
  EXPECT_EQ(std::wstring(request.strInitialDir), L"D:\\Archives\\");
  EXPECT_EQ(AfxGetMessageBoxRecord().size(), 1u);
}

TEST_F(ArchiveLocating, AFolderWithoutTheFileAsksAgain) {
  CResultDbArchiveFileService service;
  // One OK for the first question and one for the "try again" box, so that the flow reaches a
  // second picker.
  AfxSetMessageBoxAnswers({IDOK, IDOK});
  // One answer serves one picker. The second picker therefore opens for real, and the watcher
  // below has to close it or the call would not return.
  CFileDialogSeam::AnswerNext((m_temp / L"none").c_str());
  // The second picker is the system's: closed without a choice.
  uitest::WhenShown closer(uitest::kDialogClass, [](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); });
  CString out = L"kept";
  EXPECT_FALSE(service.ArchivPfadNachfragen(out, L"sub\\x.rdt"));
  const auto record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(std::wstring(record[1].text), L"'" + (m_temp / L"none\\sub\\x.rdt") + L"' not found. Please try again");
  EXPECT_EQ(record[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
  // A folder that did not contain the file must not enter the search list or mark it as modified.
  EXPECT_TRUE(service.ArchivSuchpfade().IsEmpty());
  EXPECT_FALSE(service.IsModified());

  // Cancel on the second box gives up at once.
  AfxSetMessageBoxSuppressed(true);
  // The box count below covers this second run alone, so the record of the first run must be gone
  // by now. One picker answer is enough here, as Cancel comes before a second picker.
  AfxSetMessageBoxAnswers({IDOK, IDCANCEL});
  CFileDialogSeam::AnswerNext((m_temp / L"none").c_str());
  EXPECT_FALSE(service.ArchivPfadNachfragen(out, L"sub\\x.rdt"));
  EXPECT_EQ(AfxGetMessageBoxRecord().size(), 2u);
  EXPECT_TRUE(service.ArchivSuchpfade().IsEmpty());
}

// The search-path dialog, driven from inside its modal loop.
class ArchiveSearchPathsDialog : public ArchiveLocating {};

// Reads the entries from the list box inside the editable list control, which is why GetDlgItem is
// nested: the dialog knows the control, and the control knows its list box.
std::vector<std::wstring> ListedPaths(HWND dialog) {
  HWND list = GetDlgItem(GetDlgItem(dialog, kPathList), AFX_VSLISTBOX_LIST_ID);
  std::vector<std::wstring> paths;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so an entry with its terminator has to fit into these 520
    // characters.
    wchar_t text[MAX_PATH * 2] = {};
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    paths.emplace_back(text);
  }
  // The empty line after the last entry is no path.
  if (!paths.empty() && paths.back().empty())
    paths.pop_back();
  return paths;
}

TEST_F(ArchiveSearchPathsDialog, OkKeepsEachFolderOnceWithItsBackslash) {
  CResourceSea sea;
  // The first two lines name the same folder, once without and once with the backslash.
  for (const wchar_t* folder : {L"C:\\A", L"C:\\A\\", L"D:\\B"})
    sea.AddListLine(L"Pfade", folder);
  CResourceList list(&sea, L"Pfade");
  CResultDbArchiveFileService service;
  // Lookup takes the lines as they are and counts all three; duplicates are not removed at this
  // stage.
  ASSERT_EQ(service.ArchivSuchpfadeLookup(list, 1), 3);
  std::wstring title;
  std::vector<std::wstring> shown;
  // The watcher must exist before the modal call below, which does not return until the dialog has
  // been closed from in here.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    title = uitest::WindowText(dialog);
    shown = ListedPaths(dialog);
    ambroskdialogs::SaveDialogPicture(dialog, L"ambrosk-search-paths-1012.png");
    uitest::PressButton(dialog, IDOK);
  });
  ASSERT_TRUE(service.ArchivSuchpfadeOrganisieren());
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(title, L"Archive Search Paths Administration");
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"C:\\A", L"C:\\A\\", L"D:\\B"}));
  // OK adds the missing backslashes and then drops repeats: C:\A becomes C:\A\, which equals the
  // second entry, so three shown lines leave two folders.
  EXPECT_EQ(Folders(service), (std::vector<std::wstring>{L"C:\\A\\", L"D:\\B\\"}));
  EXPECT_TRUE(service.IsModified());
}

TEST_F(ArchiveSearchPathsDialog, CancelChangesNothing) {
  CResultDbArchiveFileService service;
  service.ArchivSuchpfadHinzunehmen(L"C:\\A");
  CResourceSea sea;
  CResourceList list(&sea, L"Pfade");
  // Adding the folder above set the modified state. This lookup in an empty section clears it but
  // keeps the folder, so the last check can tell whether the dialog set it again.
  service.ArchivSuchpfadeLookup(list, 2);  // clears modified
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    HWND paths = GetDlgItem(dialog, kPathList);
    SendMessageW(GetDlgItem(paths, AFX_VSLISTBOX_LIST_ID), LB_SETCURSEL, 0, 0);
    uitest::PressButton(paths, AFX_VSLISTBOX_BTN_DELETE_ID);
    // The deletion has to be finished before Cancel is pressed, otherwise the test would not show
    // that a completed edit is discarded.
    uitest::PumpPending();
    uitest::PressButton(dialog, IDCANCEL);
  });
  EXPECT_FALSE(service.ArchivSuchpfadeOrganisieren());
  ASSERT_TRUE(watcher.Fired());
  EXPECT_EQ(Folders(service), (std::vector<std::wstring>{L"C:\\A\\"}));
  EXPECT_FALSE(service.IsModified());
}

TEST_F(ArchiveSearchPathsDialog, BrowseAfterTheLastEntryAppendsTheFolder) {
  CResultDbArchiveFileService service;
  service.ArchivSuchpfadHinzunehmen(L"C:\\A");
  service.ArchivSuchpfadHinzunehmen(L"D:\\B");
  std::vector<std::wstring> afterAppend, afterReplace;
  // Starts at -2 because LB_GETCURSEL itself returns -1 when nothing is selected; a value never
  // read stays distinguishable from that.
  int selected = -2;
  CFileDialogSeam::Request appendRequest;
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
    HWND paths = GetDlgItem(dialog, kPathList);
    HWND box = GetDlgItem(paths, AFX_VSLISTBOX_LIST_ID);
    // The empty line after the last entry.
    SendMessageW(box, LB_SETCURSEL, 2, 0);
    // The answer must be queued before the button is pressed, or a real picker would open inside
    // the dialog.
    CFileDialogSeam::AnswerNext((m_temp / L"arch").c_str());
    uitest::PressButton(paths, AFX_VSLISTBOX_BTN_BROWSE_ID);
    uitest::PumpPending();
    // Copied now, because the second Browse below replaces the last request.
    CFileDialogSeam::GetLastRequest(appendRequest);
    afterAppend = ListedPaths(dialog);
    selected = static_cast<int>(SendMessageW(box, LB_GETCURSEL, 0, 0));
    // On an entry the chosen folder replaces its text.
    SendMessageW(box, LB_SETCURSEL, 0, 0);
    CFileDialogSeam::AnswerNext((m_temp / L"none").c_str());
    uitest::PressButton(paths, AFX_VSLISTBOX_BTN_BROWSE_ID);
    uitest::PumpPending();
    afterReplace = ListedPaths(dialog);
    uitest::PressButton(dialog, IDOK);
  });
  ASSERT_TRUE(service.ArchivSuchpfadeOrganisieren());
  ASSERT_TRUE(watcher.Fired());
  ASSERT_GE(afterAppend.size(), 3u);
  EXPECT_EQ(afterAppend[2], m_temp / L"arch\\");
  // With two entries at the start, index 2 was the empty line. The selection stays there, now on
  // the new folder.
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(appendRequest.bFolderPicker);
  EXPECT_EQ(std::wstring(appendRequest.strTitle), L"Choose Archive Search Path");
  EXPECT_EQ(std::wstring(appendRequest.strInitialDir), L"D:\\Archives\\");
  ASSERT_GE(afterReplace.size(), 1u);
  EXPECT_EQ(afterReplace[0], m_temp / L"none\\");
  // Replacing works in place and appending at the end, so the order is the new first folder, the
  // untouched D:\B, then the appended one. The untouched entry gets its backslash as well.
  EXPECT_EQ(Folders(service), (std::vector<std::wstring>{m_temp / L"none\\", L"D:\\B\\", m_temp / L"arch\\"}));
}

}  // namespace archivesearchpathsdialogtest
