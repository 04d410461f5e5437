// The start-up rules that need no window: the command line, the
// write-protection status, the title, the choice of the project base and
// the fixed text buffer.
#include <gtest/gtest.h>

#include <elsket/CommandLine.h>
#include <fannulo/SeaBase.h>

#include "LumetraTestSupport.h"
#include "lumetra/FixedTextBuffer.h"
#include "resource.h"

namespace lumetratest {

TEST(LumetraCommandLineTest, SwitchesAndFilesFollowTheirRules) {
  testsupport::TempFolder folder;
  std::wstring existing = folder.Path();
  existing.pop_back();  // without its backslash
  const struct {
    std::wstring line;
    const wchar_t* location;  // null: unchanged
    const wchar_t *archive, *workspace, *base;
    bool help, writeProtected, dontRemember, blank;
  } cases[] = {
      {L"-DEFAULTPROJECTLOCATION", nullptr, L"", L"", L"", false, false, false, false},
      {L"-defaultProjectLocation " + existing, folder.Path().c_str(), L"", L"", L"", false, false, false, false},
      {L"-defaultProjectLocation C:\\no\\such.rdt", nullptr, L"", L"", L"", false, false, false, false},
      {L"x.RDT", nullptr, L"", L"", L"", false, false, false, false},
      {L"a.rdt.bse", nullptr, L"a.rdt.bse", L"", L"", false, false, false, false},
      {L"one.rdt two.rdt w.rdc p.bse", nullptr, L"two.rdt", L"w.rdc", L"p.bse", false, false, false, false},
      {L"-writeProtected -DontRememberProject -BLANKSTART", nullptr, L"", L"", L"", false, true, true, true},
      {L"-?", nullptr, L"", L"", L"", true, false, false, false},
      {L"-Help", nullptr, L"", L"", L"", true, false, false, false},
      {L"-attachdebug", nullptr, L"", L"", L"", false, false, false, false},
  };
  AfxSetMessageBoxSuppressed(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.line.c_str()).GetString());
    CLumetraApp app;
    const CString before = app.DefaultProjectLocation();
    const CLumetraApp::CommandLineFiles files = app.ProcessCommandLine(CCommandLine(c.line.c_str()));
    EXPECT_EQ(app.DefaultProjectLocation(), c.location ? CString(c.location) : before);
    EXPECT_EQ(files.archive, c.archive);
    EXPECT_EQ(files.workspace, c.workspace);
    EXPECT_EQ(files.baseFile, c.base);
    EXPECT_EQ(files.help, c.help);
    EXPECT_EQ(files.blankStart, c.blank);
    EXPECT_EQ(app.StartedWriteProtected(), c.writeProtected);
    EXPECT_EQ(app.DontRememberProject(), c.dontRemember);
  }
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Jetzt ist die Gelegenheit, einen Debugger anzubinden!");
  AfxSetMessageBoxSuppressed(false);
}

TEST(LumetraWriteProtectionTest, TheFirstRuleThatHoldsGivesTheStatus) {
  const struct {
    bool started, readOnly, project, autosave;
    int status;
  } cases[] = {
      {true, false, false, false, 3}, {false, true, false, true, 3}, {false, false, true, true, 2},
      {false, false, false, true, 0}, {false, false, false, false, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CLumetraApp::WriteProtectionStatusOf(c.started, c.readOnly, c.project, c.autosave), c.status)
        << c.started << c.readOnly << c.project << c.autosave;
}

// The sea set mirrors a write-protected project in the base file's attribute.
TEST(LumetraWriteProtectionTest, StatusTwoMarksTheBaseFileReadOnlyAndOneClearsIt) {
  CSampleCopy sample;
  ASSERT_TRUE(CSeaBase::Init(sample.Base().c_str()));
  {
    CLumetraApp app;
    app.SetProjectWriteProtected(true);
    EXPECT_EQ(app.WriteProtectionStatus(), 2);
    EXPECT_TRUE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
    app.SetProjectWriteProtected(false);
    EXPECT_EQ(app.WriteProtectionStatus(), 1);
    EXPECT_FALSE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
  }
  CSeaBase::Cleanup();
  EXPECT_FALSE(CLumetraApp::IsFileReadOnly((sample.Folder() + L"missing.bse").c_str()));
}

TEST(LumetraTitleTest, ConfiguredAutomaticAndFavouriteTitles) {
  const struct {
    const wchar_t *configured, *folder, *favourite, *title, *projectTitle;
  } cases[] = {
      {L"", L"C:\\Korvan\\Analysis\\Lumetras\\Line1\\", L"", L"Line1 - Lumetra", L"Line1"},
      {L"", L"C:\\Korvan\\Basic\\Lumetras\\A\\", L"", L"Lumetras\\A - Lumetra", L"Lumetras\\A"},
      {L"(Auto)", L"D:\\Data\\Proj\\", L"", L"Data\\Proj - Lumetra", L"Data\\Proj"},
      {L"Plant 4", L"D:\\Data\\Proj\\", L"", L"Plant 4 - Lumetra", L"Plant 4"},
      {L"Plant 4", L"D:\\Data\\Proj\\", L"Line 1", L"Plant 4 - Line 1", L"Line 1"},
      {L"", L"\\\\server\\Korvan\\x\\", L"", L"server\\Korvan\\x - Lumetra", L"server\\Korvan\\x"},
  };
  for (const auto& c : cases) {
    CString projectTitle;
    EXPECT_EQ(CLumetraApp::ComposeTitle(c.configured, c.folder, c.favourite, projectTitle), c.title);
    EXPECT_EQ(projectTitle, c.projectTitle);
  }
  CString projectTitle;
  const CString name = CLumetraApp::ComposeTitle(CString(L'x', 200), L"C:\\P\\", L"", projectTitle);
  EXPECT_EQ(name.GetLength(), 149);
  EXPECT_EQ(name, CString(L'x', 149));
}

TEST(LumetraFixedTextBufferTest, DropsWhatDoesNotFit) {
  CFixedTextBuffer<6> buffer;
  buffer.AppendSeparated(L", ", L"ab");
  EXPECT_STREQ(buffer.Text(), L"ab");
  buffer.AppendSeparated(L", ", L"cdef");
  EXPECT_STREQ(buffer.Text(), L"ab, c");
  buffer.Append(L'x').Append(L"yz");
  EXPECT_STREQ(buffer.Text(), L"ab, c");
  EXPECT_EQ(buffer.Length(), 5u);
  buffer.Clear();
  buffer.Append(L'q');
  EXPECT_STREQ(buffer.Text(), L"q");
}

class LumetraProjectBaseTest : public testing::Test {
protected:
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    CFileDialogSeam::Reset();
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    AfxSetMessageBoxSuppressed(false);
  }
  CProfileGuard profile;
  CSampleCopy sample;
};

// The alternative value "InitAlternativPfad" falls back to the plain one but
// keeps the project marked as alternative.
TEST_F(LumetraProjectBaseTest, InitAlternativPfadFallsBackAndStaysAlternative) {
  CLumetraApp app;
  app.SetRegistryKey(L"Korvan");
  SetProfileString(L"BasisSee", L"BasisSeePfadAlternativ", L"InitAlternativPfad");
  SetProfileString(L"BasisSee", L"BasisSeePfad", sample.Base().c_str());
  wchar_t path[MAX_PATH] = {};
  ASSERT_TRUE(app.SelectProjectBase(path, false));
  EXPECT_EQ(std::wstring(path), sample.Base());
  EXPECT_TRUE(app.UsingAlternativeBasePath());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

TEST_F(LumetraProjectBaseTest, SelectProjectOnLaterRunsAsksForTheFile) {
  CLumetraApp app;
  app.SetRegistryKey(L"Korvan");
  SetProfileString(L"BasisSee", L"BasisSeePfad", L"SelectProject");
  SetProfileInt(L"Settings", L"FirstTime", 0);
  CFileDialogSeam::AnswerNext(sample.Base().c_str());
  wchar_t path[MAX_PATH] = {};
  ASSERT_TRUE(app.SelectProjectBase(path, false));
  EXPECT_EQ(std::wstring(path), sample.Base());
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, Text(IDS_SELECT_PROJECT_BASE).c_str());
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(request.strTitle, L"Choose project base");
  EXPECT_EQ(request.strInitialDir, app.DefaultProjectLocation());
}

TEST_F(LumetraProjectBaseTest, AMissingCandidateIsNamedAndCancelGivesUp) {
  CLumetraApp app;
  app.SetRegistryKey(L"Korvan");
  const std::wstring missing = sample.Folder() + L"gone.bse";
  SetProfileString(L"BasisSee", L"BasisSeePfad", missing.c_str());
  SetProfileInt(L"Settings", L"FirstTime", 0);
  CFileDialogSeam::CancelNext();
  wchar_t path[MAX_PATH] = {};
  EXPECT_FALSE(app.SelectProjectBase(path, false));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_NE(AfxGetMessageBoxRecord()[0].text.Find(missing.c_str()), -1);
}

// "-blankStart" skips the registry, but a first run still asks first.
TEST_F(LumetraProjectBaseTest, FirstRunAnsweredNoEndsSilently) {
  CLumetraApp app;
  app.SetRegistryKey(L"Korvan");
  SetProfileString(L"BasisSee", L"BasisSeePfad", sample.Base().c_str());
  AfxSetMessageBoxAnswers({IDNO});
  wchar_t path[MAX_PATH] = {};
  EXPECT_FALSE(app.SelectProjectBase(path, true));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
  EXPECT_NE(AfxGetMessageBoxRecord()[0].text.Find(L"Do you want to choose a project now?"), -1);
  EXPECT_FALSE(CFileDialogSeam::GetLastRequest(*std::make_unique<CFileDialogSeam::Request>()));
}

}  // namespace lumetratest
