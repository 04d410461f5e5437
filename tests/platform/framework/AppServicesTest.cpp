// The application object's start-up services: the recent-file list in its
// profile section, choosing an entry, the command-line record, and the
// settings that have no effect here (shell open, OLE lock, restart flags).
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace {

const wchar_t kRecentMaker[] = L"LumetraFrameworkTestRecent";
const wchar_t kRecentMakerPath[] = L"Software\\LumetraFrameworkTestRecent";

// Counts what it is asked to open and opens nothing, as the main program
// does (it loads archives and switches projects itself).
class CRecentApp : public CWinAppEx {
public:
  CRecentApp() {
    free(const_cast<LPWSTR>(m_pszAppName));
    m_pszAppName = _wcsdup(L"FxRecentApp");
  }
  std::vector<CString> opened;
  CDocument* OpenDocumentFile(LPCWSTR lpszFileName) override {
    opened.emplace_back(lpszFileName);
    return nullptr;
  }
};

CString PathOf(int n) {
  CString path;
  path.Format(L"C:\\Bench\\Archives\\p%d.rdt", n);
  return path;
}

std::vector<CString> Entries(const CRecentFileList& list) {
  std::vector<CString> entries;
  for (int i = 0; i < list.GetSize(); ++i) {
    if (!list[i].IsEmpty())
      entries.push_back(list[i]);
  }
  return entries;
}

class RecentFiles : public testing::Test {
protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kRecentMakerPath); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kRecentMakerPath); }
};

}  // namespace

TEST_F(RecentFiles, KeepsTheNewestSevenAndTheNextStartReadsThem) {
  std::vector<CString> expected;
  {
    CRecentApp app;
    app.SetRegistryKey(kRecentMaker);
    app.LoadStdProfileSettings(7);
    ASSERT_NE(app.GetRecentFileList(), nullptr);
    EXPECT_EQ(app.GetRecentFileList()->GetSize(), 7);
    for (int n = 1; n <= 8; ++n)
      app.AddToRecentFileList(PathOf(n));
    for (int n = 8; n >= 2; --n)
      expected.push_back(PathOf(n));
    EXPECT_EQ(Entries(*app.GetRecentFileList()), expected);
  }
  CRecentApp next;
  next.SetRegistryKey(kRecentMaker);
  EXPECT_EQ(next.GetRecentFileList(), nullptr);
  next.LoadStdProfileSettings(7);
  EXPECT_EQ(Entries(*next.GetRecentFileList()), expected);
  // In a section of its own.
  EXPECT_EQ(next.GetProfileString(L"Recent File List", L"File1"), PathOf(8));
  EXPECT_EQ(next.GetProfileString(L"Recent File List", L"File7"), PathOf(2));
  EXPECT_EQ(next.GetProfileString(L"Recent File List", L"File8"), CString());

  // A file listed already moves to the top, in any case of its name.
  CString again = PathOf(5);
  again.MakeUpper();
  next.AddToRecentFileList(again);
  const std::vector<CString> moved = Entries(*next.GetRecentFileList());
  ASSERT_EQ(moved.size(), 7u);
  EXPECT_EQ(moved[0], again);
  EXPECT_EQ(moved[1], PathOf(8));
  EXPECT_EQ(moved[4], PathOf(4));
  EXPECT_EQ(moved[6], PathOf(2));
  CRecentApp third;
  third.SetRegistryKey(kRecentMaker);
  third.LoadStdProfileSettings(7);
  EXPECT_EQ(Entries(*third.GetRecentFileList()), moved);
}

TEST_F(RecentFiles, ChoosingAnEntryOpensItOnceAndTheEntryStays) {
  CRecentApp app;
  app.SetRegistryKey(kRecentMaker);
  app.LoadStdProfileSettings(7);
  app.AddToRecentFileList(PathOf(1));
  app.AddToRecentFileList(PathOf(2));
  // The second entry, as the menu's command sends it.
  EXPECT_TRUE(app.OnCmdMsg(ID_FILE_MRU_FILE1 + 1, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(app.opened, std::vector<CString>{PathOf(1)});
  EXPECT_EQ(Entries(*app.GetRecentFileList()), (std::vector<CString>{PathOf(2), PathOf(1)}));
  // A free place is no command; nothing opens.
  EXPECT_FALSE(app.OnCmdMsg(ID_FILE_MRU_FILE1 + 4, CN_COMMAND, nullptr, nullptr));
  EXPECT_FALSE(app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 6));
  EXPECT_EQ(app.opened.size(), 1u);
}

TEST_F(RecentFiles, WithoutAListOrARegistryKeyNothingIsKept) {
  CRecentApp app;
  app.AddToRecentFileList(PathOf(1));  // no list yet
  EXPECT_EQ(app.GetRecentFileList(), nullptr);
  app.LoadStdProfileSettings(0);
  EXPECT_EQ(app.GetRecentFileList(), nullptr);
  app.LoadStdProfileSettings(3);  // no registry key: a list in memory only
  app.AddToRecentFileList(PathOf(1));
  EXPECT_EQ(Entries(*app.GetRecentFileList()), std::vector<CString>{PathOf(1)});
  EXPECT_FALSE(RegDeleteTreeW(HKEY_CURRENT_USER, kRecentMakerPath) == ERROR_SUCCESS);
}

// A list edited by hand that names a file twice is read once.
TEST(RecentFileList, ReadsAFileNamedTwiceOnce) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kRecentMakerPath);
  CRecentApp app;
  app.SetRegistryKey(kRecentMaker);
  app.WriteProfileString(L"Recent File List", L"File1", PathOf(3));
  app.WriteProfileString(L"Recent File List", L"File2", PathOf(3));
  app.WriteProfileString(L"Recent File List", L"File4", PathOf(4));
  app.LoadStdProfileSettings(4);
  EXPECT_EQ(Entries(*app.GetRecentFileList()), (std::vector<CString>{PathOf(3), PathOf(4)}));
  CString name;
  EXPECT_TRUE(app.GetRecentFileList()->GetDisplayName(name, 1));
  EXPECT_EQ(name, CString(L"p4.rdt"));
  EXPECT_FALSE(app.GetRecentFileList()->GetDisplayName(name, 2));
  RegDeleteTreeW(HKEY_CURRENT_USER, kRecentMakerPath);
}

TEST(CommandLine, FillsTheRecordAndNothingElse) {
  struct Case {
    const wchar_t* line;
    int shellCommand;
    const wchar_t* fileName;
    BOOL automated;
  };
  const Case cases[] = {
      {L"", CCommandLineInfo::FileNew, L"", FALSE},
      {L"C:\\Data\\run.rdt", CCommandLineInfo::FileOpen, L"C:\\Data\\run.rdt", FALSE},
      {L"\"C:\\My Data\\run 2.rdt\" -writeProtected", CCommandLineInfo::FileOpen, L"C:\\My Data\\run 2.rdt", FALSE},
      {L"/p plant.bse", CCommandLineInfo::FilePrint, L"plant.bse", FALSE},
      {L"-Automation", CCommandLineInfo::FileNew, L"", TRUE},
      {L"-blankStart -defaultProjectLocation C:\\Korvan", CCommandLineInfo::FileOpen, L"C:\\Korvan", FALSE},
  };
  for (const Case& c : cases) {
    CWinApp app(L"FxCommandLine");
    std::wstring line = c.line;
    app.m_lpCmdLine = line.data();
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, c.shellCommand) << c.line;
    EXPECT_EQ(info.m_strFileName, CString(c.fileName)) << c.line;
    EXPECT_EQ(info.m_bRunAutomated, c.automated) << c.line;
  }
}

// A program's own switches reach its record through ParseParam, flags
// without their sign.
TEST(CommandLine, HandsEveryTokenToTheRecord) {
  struct CRecording : CCommandLineInfo {
    std::vector<std::pair<std::wstring, bool>> tokens;
    void ParseParam(LPCWSTR lpszParam, BOOL bFlag, BOOL bLast) override {
      tokens.emplace_back(lpszParam, bFlag != FALSE);
      CCommandLineInfo::ParseParam(lpszParam, bFlag, bLast);
    }
  };
  CWinApp app(L"FxCommandLine");
  std::wstring line = L"-dontRememberProject a.rdt.bse \"x y.rdc\"";
  app.m_lpCmdLine = line.data();
  CRecording info;
  app.ParseCommandLine(info);
  const std::vector<std::pair<std::wstring, bool>> expected = {
      {L"dontRememberProject", true}, {L"a.rdt.bse", false}, {L"x y.rdc", false}};
  EXPECT_EQ(info.tokens, expected);
  EXPECT_EQ(info.m_nTokens, 3);
}

TEST(StartUpSettings, AreKeptWithoutEffect) {
  CWinAppEx app;
  EXPECT_FALSE(app.IsShellOpenEnabled());
  app.EnableShellOpen();
  EXPECT_TRUE(app.IsShellOpenEnabled());
  app.SetAppID(L"Korvan.Lumetra");
  EXPECT_STREQ(app.m_pszAppID, L"Korvan.Lumetra");
  app.m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART | AFX_RESTART_MANAGER_SUPPORT_RECOVERY |
                                       AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES;
  EXPECT_EQ(app.m_dwRestartManagerSupportFlags, 0x13u);
  EXPECT_TRUE(app.EnableTaskbarInteraction(FALSE));
  EXPECT_FALSE(app.IsTaskbarInteractionEnabled());
  EXPECT_TRUE(app.InitContextMenuManager());
  EXPECT_TRUE(app.InitShellManager());
  EXPECT_TRUE(app.InitKeyboardManager());
  EXPECT_TRUE(app.InitTooltipManager());
  AfxEnableControlContainer();
  EXPECT_TRUE(AfxOleInit());
  EXPECT_TRUE(AfxOleInit());  // once per thread, asked twice
  AfxOleTerm();
}

// The automation lock is a count: the loop ends when the main window goes,
// whether a lock is held or not.
TEST(OleLock, DoesNotKeepTheLoopRunningAfterTheMainWindowCloses) {
  EXPECT_TRUE(AfxOleCanExitApp());
  AfxOleLockApp();
  AfxOleLockApp();
  AfxOleUnlockApp();
  EXPECT_EQ(AfxOleGetLockCount(), 1);
  EXPECT_FALSE(AfxOleCanExitApp());

  CWinAppEx app;
  auto* frame = new CMDIFrameWndEx;
  ASSERT_TRUE(frame->Create(nullptr, L"Lock", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  app.m_pMainWnd = frame;
  frame->PostMessage(WM_CLOSE);
  const ULONGLONG start = GetTickCount64();
  app.Run();  // returns on the WM_QUIT of the main window's end
  EXPECT_LT(GetTickCount64() - start, 5000u);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  AfxOleUnlockApp();
  AfxOleUnlockApp();  // one too many leaves the count at 0
  EXPECT_EQ(AfxOleGetLockCount(), 0);
  EXPECT_TRUE(AfxOleCanExitApp());
}
