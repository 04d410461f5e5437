// The sea set of a project: opening a base file and the seas it names,
// defaults and missing files, the locals from the registry and a file,
// write protection, closing and switching projects, added seas, file-name
// keys and the library loader. Every test works in a temporary folder and,
// for the registry, in a sandbox key of its own.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "elsket/FilePaths.h"
#include "fannulo/fannulo.h"
#include "support/TempFolder.h"

namespace {

using testsupport::Exists;
using testsupport::ReadAll;

// Opens the protected lookups of the set to the tests.
class TestSeaBase : public CSeaBase {
public:
  using CSeaBase::SeaIndex;
  using CSeaBase::SeaName;
  using CSeaBase::operator[];
};

struct SeaBaseMessage {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// A sea file in UTF-8 with mark and CR LF line ends.
void WriteSea(const std::wstring& path, const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const std::wstring& line : lines)
    text += line + L"\r\n";
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(),
                      bytes, nullptr, nullptr);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file) << "cannot write the fixture";
  DWORD written = 0;
  WriteFile(file, "\xEF\xBB\xBF", 3, &written, nullptr);
  WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  CloseHandle(file);
}

std::wstring Text(const CResourceSea* constSea, const wchar_t* key) {
  if (!constSea)
    return L"<no sea>";
  // Reading a line marks the entry as read, so even a test needs write access.
  auto* sea = const_cast<CResourceSea*>(constSea);
  CString value;
  if (!sea->GetLine(key, value))
    return L"<missing>";
  return value.GetString();
}

class SeaBaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    Reset();
    m_sandbox = L"LumetraTestSandbox-" + std::to_wstring(GetCurrentProcessId()) + L"-seas";
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_sandbox).c_str());
    m_app.SetRegistryKey(m_sandbox.c_str());
    m_previous = PrWin::InstallOutputHandler(
        [this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
          m_messages.push_back({category, style, text});
        });
  }

  void TearDown() override {
    Reset();
    PrWin::InstallOutputHandler(m_previous);
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_sandbox).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, (L"Software\\" + m_sandbox).c_str());
  }

  // The process-wide state that Cleanup keeps on purpose.
  static void Reset() {
    CSeaBase::Cleanup();
    CSeaBase::SetLocalsRegistryKey(L"");
    CSeaBase::SetSyncLocals(false);
    CSeaBase::SetGlobalWriteProtectionStatus(0);
  }

  std::wstring Path(const std::wstring& name) const { return m_folder / name; }

  // A project folder with a base file and an Application sea.
  std::wstring MakeProject(const std::vector<std::wstring>& baseLines,
                           const std::vector<std::wstring>& applicationLines = {}) {
    WriteSea(Path(L"Project.bse"), baseLines);
    if (!applicationLines.empty())
      WriteSea(Path(L"Application.sea"), applicationLines);
    return Path(L"Project.bse");
  }

  // The registry section of the locals below the sandbox profile.
  HKEY LocalsKey(const wchar_t* section) {
    HKEY key = nullptr;
    const std::wstring path =
        L"Software\\" + m_sandbox + L"\\" + m_app.m_pszProfileName + L"\\" + section;
    RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                    KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
  }

  static void SetString(HKEY key, const wchar_t* name, const std::wstring& value,
                        DWORD type = REG_SZ) {
    RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }

  bool HasMessage(PrWin::Style style, const std::wstring& part) const {
    for (const SeaBaseMessage& m : m_messages)
      if (m.category == PrWin::Configuration && (m.style & PrWin::LevelMask) == style &&
          m.text.find(part) != std::wstring::npos)
        return true;
    return false;
  }

  std::wstring AllMessages() const {
    std::wstring all;
    for (const SeaBaseMessage& m : m_messages)
      all += std::to_wstring(m.style) + L": " + m.text + L"\n";
    return all;
  }

  testsupport::TempFolder m_folder;
  CWinApp m_app{L"SeaBaseTest"};
  std::wstring m_sandbox;
  PrWin::OutputHandler m_previous;
  std::vector<SeaBaseMessage> m_messages;
};

TEST_F(SeaBaseTest, InitOpensEverySeaOfTheProject) {
  CreateDirectoryW(Path(L"Prefs").c_str(), nullptr);
  const std::wstring base = MakeProject(
      {L"; sample project", L"ProjectName:\t\"Bench 3\"", L"ApplicationFile:\tApplication.sea",
       L"ConfigurationFile:\tModules.sea"},
      {L"PreferenceFile:\tUser.sea", L"PreferencePath:\t" + Path(L"Prefs"),
       L"StationName:\tLeft"});
  WriteSea(Path(L"Modules.sea"), {L"LoadDllPath:\tbin", L"Count:\t3"});
  WriteSea(Path(L"Prefs\\User.sea"), {L"MainFrame-IstOffen:\t1"});

  ASSERT_TRUE(CSeaBase::Init(base.c_str())) << AllMessages();
  EXPECT_EQ(m_folder.Path(), std::wstring(CSeaBase::DefaultPath()));
  EXPECT_EQ(m_folder.Path(), std::wstring(CSeaBase::DefaultLocalsPath()));
  EXPECT_STREQ(L"Bench 3", CSeaBase::ProjectName());
  EXPECT_FALSE(CSeaBase::InMemoryOnly());

  ASSERT_NE(nullptr, CSeaBase::BaseSea());
  EXPECT_EQ(L"Application.sea", Text(CSeaBase::BaseSea(), L"ApplicationFile"));
  EXPECT_EQ(L"Left", Text(CSeaBase::ApplicationSea(), L"StationName"));
  EXPECT_EQ(L"1", Text(CSeaBase::PreferenceSea(), L"MainFrame-IstOffen"));
  EXPECT_EQ(L"3", Text(CSeaBase::ConfigurationSea(), L"Count"));
  EXPECT_STREQ(Path(L"Prefs\\User.sea").c_str(), CSeaBase::PreferenceSea()->Filename());
  EXPECT_STREQ(Path(L"Modules.sea").c_str(), CSeaBase::ConfigurationSea()->Filename());

  // Messages and Status exist, in memory and empty.
  for (CResourceSea* sea : {CSeaBase::MessagesSea(), CSeaBase::StatusSea()}) {
    ASSERT_NE(nullptr, sea);
    EXPECT_FALSE(sea->IsFilebased());
    EXPECT_TRUE(sea->IsEmpty());
  }
  const wchar_t* const names[] = {L"Application", L"Preference", L"Messages", L"Configuration",
                                  L"Status"};
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(i, TestSeaBase::SeaIndex(names[i]));
    EXPECT_STREQ(names[i], TestSeaBase::SeaName(i));
    EXPECT_EQ(CSeaBase::Sea(static_cast<CSeaBase::seaIdx>(i)), TestSeaBase()[names[i]]);
  }
  EXPECT_EQ(static_cast<unsigned>(CSeaBase::NoSea), TestSeaBase::SeaIndex(L"application")) << "names are case-sensitive";
  EXPECT_FALSE(CSeaBase::SeaExists(L"Base"));

  // A second opening while the project is open changes nothing.
  CResourceSea* application = CSeaBase::ApplicationSea();
  EXPECT_FALSE(CSeaBase::Init(base.c_str()));
  EXPECT_FALSE(CSeaBase::InitMemoryOnly());
  EXPECT_EQ(application, CSeaBase::ApplicationSea());
}

TEST_F(SeaBaseTest, MissingFilesAreCreatedOrReportedAndSkipped) {
  CreateDirectoryW(Path(L"Line7").c_str(), nullptr);
  WriteSea(Path(L"Line7\\Project.bse"), {L"ConfigFile:\tMissing.sea"});

  ASSERT_TRUE(CSeaBase::Init(Path(L"Line7\\Project.bse").c_str())) << AllMessages();
  EXPECT_STREQ(L"Line7", CSeaBase::ProjectName()) << "the last folder of the default path";
  EXPECT_TRUE(Exists(Path(L"Line7\\Application.sea")));
  EXPECT_TRUE(Exists(Path(L"Line7\\Preference.sea")));
  EXPECT_STREQ(Path(L"Line7\\Preference.sea").c_str(), CSeaBase::PreferenceSea()->Filename());

  // No "ConfigurationFile": an in-memory sea; the missing "ConfigFile" is
  // reported, not created.
  ASSERT_NE(nullptr, CSeaBase::ConfigurationSea());
  EXPECT_FALSE(CSeaBase::ConfigurationSea()->IsFilebased());
  EXPECT_FALSE(Exists(Path(L"Line7\\Missing.sea")));
  EXPECT_TRUE(HasMessage(PrWin::Warning, L"Missing.sea")) << AllMessages();
}

TEST_F(SeaBaseTest, ConfigFileIsReadIntoTheInMemoryConfiguration) {
  WriteSea(Path(L"Config.sea"), {L"Count:\t4"});
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"ConfigFile:\tConfig.sea"}).c_str()));
  EXPECT_EQ(L"4", Text(CSeaBase::ConfigurationSea(), L"Count"));
}

TEST_F(SeaBaseTest, ApplicationNoneGivesAnInMemoryProject) {
  for (const wchar_t* none : {L"$None", L"$Nil"}) {
    ASSERT_TRUE(CSeaBase::Init(MakeProject({std::wstring(L"ApplicationFile:\t") + none}).c_str()));
    EXPECT_TRUE(CSeaBase::InMemoryOnly()) << none;
    EXPECT_FALSE(Exists(Path(none))) << none;
    CSeaBase::Cleanup();
  }
}

TEST_F(SeaBaseTest, FailingSeasEndInitWithAFullCleanup) {
  struct Case {
    std::vector<std::wstring> base;
    std::vector<std::wstring> application;
    PrWin::Style style;
    const wchar_t* message;
  };
  const Case cases[] = {
      {{L"ApplicationFile:\tNoFolder\\App.sea"}, {},
       PrWin::Fatal, L"Fatal Error:\nCould not create Application sea"},
      {{L"ConfigurationFile:\tNoFolder\\Config.sea"}, {L"x:\t1"},
       PrWin::Error, L"Fatal Error:\nCould not create Configuration sea!"},
      {{}, {L"PreferenceFile:\tNoFolder\\Pref.sea"},
       PrWin::Error, L"Fatal Error:\nCould not create Preference sea!"},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    DeleteFileW(Path(L"Application.sea").c_str());
    const std::wstring base = MakeProject(c.base, c.application);
    EXPECT_FALSE(CSeaBase::Init(base.c_str()));
    EXPECT_TRUE(HasMessage(c.style, c.message)) << AllMessages();
    EXPECT_EQ(nullptr, CSeaBase::BaseSea());
    EXPECT_EQ(nullptr, CSeaBase::ApplicationSea());
    EXPECT_EQ(nullptr, CSeaBase::PreferenceSea());
    EXPECT_EQ(nullptr, CSeaBase::ConfigurationSea());
    EXPECT_TRUE(CSeaBase::DefaultPath().IsEmpty());
  }
}

TEST_F(SeaBaseTest, RelativeBaseFileTakesTheCurrentFolder) {
  const std::wstring base = MakeProject({L"ProjectName:\tRel"});
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(m_folder.Path().c_str()));
  const bool opened = CSeaBase::Init(L"Project.bse");
  const std::wstring defaultPath = CSeaBase::DefaultPath().GetString();
  CSeaBase::Cleanup();
  SetCurrentDirectoryW(previous);
  ASSERT_TRUE(opened) << AllMessages();
  wchar_t expected[MAX_PATH];
  GetFullPathNameW(m_folder.Path().c_str(), MAX_PATH, expected, nullptr);
  EXPECT_EQ(std::wstring(expected), defaultPath);
}

TEST_F(SeaBaseTest, DefaultSeaPathDecidesWhereTheSeasAre) {
  CreateDirectoryW(Path(L"Seas").c_str(), nullptr);
  WriteSea(Path(L"Seas\\Application.sea"), {L"Where:\tSeas"});
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"DefaultSeaPath:\t" + Path(L"Seas")}).c_str()));
  EXPECT_EQ(Path(L"Seas\\"), std::wstring(CSeaBase::DefaultPath()));
  EXPECT_EQ(L"Seas", Text(CSeaBase::ApplicationSea(), L"Where"));
  EXPECT_STREQ(L"Seas", CSeaBase::ProjectName());
}

TEST_F(SeaBaseTest, WriteProtectionFollowsTheBaseFile) {
  const std::wstring base = MakeProject({L"ProjectName:\tP"});
  ASSERT_TRUE(SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CSeaBase::Init(base.c_str()));
  EXPECT_EQ(2, CSeaBase::GlobalWriteProtectionStatus());
  EXPECT_TRUE(CSeaBase::CheckBaseSeaWriteProtection());

  // Back to writable: the attribute goes and the file counts as changed now.
  FILETIME old = testsupport::TimeAt(0);
  {
    SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileW(base.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);
    SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_READONLY);
  }
  EXPECT_TRUE(CSeaBase::SetGlobalWriteProtectionStatus(0));
  EXPECT_EQ(0, CSeaBase::GlobalWriteProtectionStatus());
  EXPECT_FALSE(GetFileAttributesW(base.c_str()) & FILE_ATTRIBUTE_READONLY);
  WIN32_FILE_ATTRIBUTE_DATA data;
  ASSERT_TRUE(GetFileAttributesExW(base.c_str(), GetFileExInfoStandard, &data));
  EXPECT_GT(CompareFileTime(&data.ftLastWriteTime, &old), 0);
  EXPECT_FALSE(CSeaBase::CheckBaseSeaWriteProtection());

  EXPECT_TRUE(CSeaBase::SetGlobalWriteProtectionStatus(3));
  EXPECT_TRUE(GetFileAttributesW(base.c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_NORMAL);

  // In memory there is no file to protect.
  CSeaBase::Cleanup();
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  EXPECT_FALSE(CSeaBase::SetGlobalWriteProtectionStatus(0));
}

TEST_F(SeaBaseTest, LocalsFromTheRegistryAndAFileOverrideTheApplication) {
  HKEY key = LocalsKey(L"Bench3");
  SetString(key, L"StationName", L"FromRegistry");
  SetString(key, L"OnlyRegistry", L"\"a b\" 2");
  SetString(key, L"Kept", L"$$<<<<<$$");
  SetString(key, L"Channels", L"{\n\t1 Speed\n\t2 \"Torque in\"\n} \t;-- Channels\n\t3 ignored");
  const wchar_t gearLines[] = L"1 first\0{\0002 second\0}\0";  // each line ends in a zero, the list in one more
  SetString(key, L"Gears", std::wstring(gearLines, std::size(gearLines)), REG_MULTI_SZ);
  RegCloseKey(key);
  WriteSea(Path(L"Locals.sea"),
           {L"StationName:\tFromFile", L"ProjectName:\tFromLocals", L"Limit:\t$$<<<<<$$"});
  const std::wstring base =
      MakeProject({L"LocalsRegKey:\tBench3", L"LocalsFile:\tLocals.sea"},
                  {L"StationName:\tFromApplication", L"Kept:\tproject", L"Limit:\t500"});

  ASSERT_TRUE(CSeaBase::Init(base.c_str())) << AllMessages();
  CResourceSea* application = CSeaBase::ApplicationSea();
  EXPECT_EQ(L"FromFile", Text(application, L"StationName")) << "the file replaces the registry";
  EXPECT_EQ(L"\"a b\" 2", Text(application, L"OnlyRegistry"));
  EXPECT_EQ(L"project", Text(application, L"Kept"));
  EXPECT_EQ(L"500", Text(application, L"Limit")) << "a placeholder keeps the project's value";
  EXPECT_STREQ(L"FromLocals", CSeaBase::ProjectName()) << "no name in the base file";

  CResourceList channels(application, L"Channels");
  EXPECT_EQ(2u, channels.NrElements());
  ASSERT_NE(nullptr, channels.GetLineByIndex(1));
  EXPECT_STREQ(L"Torque in", channels.GetLineByIndex(1)->GetString(1));
  CResourceList gears(application, L"Gears");
  EXPECT_EQ(2u, gears.NrElements()) << "multi-strings beginning with { or } are skipped";
  ASSERT_NE(nullptr, gears.GetLineByIndex(1));
  EXPECT_STREQ(L"second", gears.GetLineByIndex(1)->GetString(1));

  EXPECT_FALSE(CSeaBase::GetSyncLocals());
  EXPECT_EQ(L"Locals.sea 0", Text(CSeaBase::BaseSea(), L"LocalsFile"))
      << "a single value gains the flag 0";
}

TEST_F(SeaBaseTest, SynchronisedLocalsAreWrittenBackOnClosing) {
  CreateDirectoryW(Path(L"Local").c_str(), nullptr);
  WriteSea(Path(L"Local\\Locals.sea"), {L"StationName:\tOld", L"Port:\t4"});
  const std::wstring base = MakeProject({L"LocalsRegKey:\tSync", L"LocalsFile:\tLocal\\Locals.sea 1"},
                                        {L"StationName:\tApp", L"Other:\t1"});
  ASSERT_TRUE(CSeaBase::Init(base.c_str()));
  EXPECT_TRUE(CSeaBase::GetSyncLocals());
  EXPECT_EQ(Path(L"Local\\"), std::wstring(CSeaBase::DefaultLocalsPath()));
  CSeaBase::ApplicationSea()->SetLine(L"StationName", L"Changed");
  CSeaBase::ApplicationSea()->SetLine(L"Port", L"\"5 6\"");
  CSeaBase::Cleanup();

  const std::string file = ReadAll(Path(L"Local\\Locals.sea"));
  EXPECT_NE(std::string::npos, file.find("Changed")) << file;
  EXPECT_EQ(std::string::npos, file.find("Other")) << "only the locals' own keys";
  CString value = m_app.GetProfileString(L"Sync", L"Port");
  EXPECT_STREQ(L"\"5 6\"", value);
  EXPECT_STREQ(L"Changed", m_app.GetProfileString(L"Sync", L"StationName"));
  EXPECT_STREQ(L"Local\\", CSeaBase::DefaultLocalsPath().Right(6)) << "kept by Cleanup";
}

TEST_F(SeaBaseTest, WriteProtectedProjectWritesNoLocals) {
  WriteSea(Path(L"Locals.sea"), {L"StationName:\tOld"});
  const std::wstring base = MakeProject({L"LocalsFile:\tLocals.sea 1"}, {L"x:\t1"});
  SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(CSeaBase::Init(base.c_str()));
  CSeaBase::ApplicationSea()->SetLine(L"StationName", L"Changed");
  const std::string before = ReadAll(Path(L"Locals.sea"));
  CSeaBase::SynchronizeLocals(true);
  CSeaBase::Cleanup();
  EXPECT_EQ(before, ReadAll(Path(L"Locals.sea")));
  SetFileAttributesW(base.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SeaBaseTest, SwitchingProjectsLeavesNothingOfTheOldOne) {
  CreateDirectoryW(Path(L"A").c_str(), nullptr);
  CreateDirectoryW(Path(L"B").c_str(), nullptr);
  WriteSea(Path(L"A\\Project.bse"), {L"LocalsRegKey:\tFirst", L"ProjectName:\tA"});
  WriteSea(Path(L"A\\Application.sea"), {L"OnlyA:\t1"});
  WriteSea(Path(L"B\\Project.bse"), {L"LocalsRegKey:\tSecond"});
  WriteSea(Path(L"B\\Application.sea"), {L"OnlyB:\t1"});
  HKEY key = LocalsKey(L"First");
  SetString(key, L"FromFirst", L"yes");
  RegCloseKey(key);

  ASSERT_TRUE(CSeaBase::Init(Path(L"A\\Project.bse").c_str()));
  CSeaBase::CreateNewSea(L"Extra", nullptr, nullptr, false);
  CDeepSeaRegistry::Object().subscribe({L"Module", L"Key", 0, L"what it is"});
  CSeaBase::Cleanup();
  EXPECT_EQ(nullptr, CSeaBase::ApplicationSea());
  EXPECT_EQ(nullptr, CSeaBase::BaseSea());
  EXPECT_FALSE(CSeaBase::SeaExists(L"Extra"));
  EXPECT_TRUE(CSeaBase::ProjectName().IsEmpty());
  EXPECT_TRUE(CDeepSeaRegistry::Object().entries().empty());

  ASSERT_TRUE(CSeaBase::Init(Path(L"B\\Project.bse").c_str()));
  EXPECT_EQ(L"<missing>", Text(CSeaBase::ApplicationSea(), L"OnlyA"));
  EXPECT_EQ(L"1", Text(CSeaBase::ApplicationSea(), L"OnlyB"));
  EXPECT_STREQ(L"B", CSeaBase::ProjectName());
  EXPECT_FALSE(CSeaBase::SeaExists(L"Extra"));
  // The locals section of the first project is still the one in use.
  EXPECT_EQ(L"yes", Text(CSeaBase::ApplicationSea(), L"FromFirst"));
}

TEST_F(SeaBaseTest, AddedSeasTakeFreeSlotsAndNeverOverwriteOthers) {
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"ProjectName:\tP"}).c_str()));
  CResourceSea* pages = CSeaBase::CreateNewSea(L"Pages", L"Pages.sea", m_folder.Path().c_str(), false);
  ASSERT_NE(nullptr, pages);
  EXPECT_TRUE(Exists(Path(L"Pages.sea"))) << "a missing file is created";
  EXPECT_EQ(5u, TestSeaBase::SeaIndex(L"Pages"));
  EXPECT_EQ(pages, CSeaBase::GetOrCreateSea(L"Pages", L"Other.sea", nullptr, false));
  EXPECT_EQ(CSeaBase::ApplicationSea(), CSeaBase::GetOrCreateSea(L"Application", nullptr, nullptr, false));

  // A changed value survives a reload without full; the file's new keys come in.
  pages->SetLine(L"Mine", L"memory");
  WriteSea(Path(L"Pages.sea"), {L"Mine:\tfile", L"New:\tfile"});
  CSeaBase::GetOrCreateSea(L"Pages", nullptr, nullptr, true);
  EXPECT_EQ(L"memory", Text(pages, L"Mine"));
  EXPECT_EQ(L"file", Text(pages, L"New"));

  try {
    CSeaBase::CreateNewSea(L"Broken", L"NoFolder\\x.sea", m_folder.Path().c_str(), false);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_EQ(0u, e.Kind());
    const std::wstring text = e.Text().GetString();
    EXPECT_NE(std::wstring::npos, text.find(L"CSeaBase::CreateNewSea() failed for sea 'Broken', file "));
    EXPECT_NE(std::wstring::npos, text.find(L"NoFolder\\x.sea"));
  }
  EXPECT_FALSE(CSeaBase::SeaExists(L"Broken"));

  // Fill every free slot: the next one is refused, the others stay.
  std::vector<CResourceSea*> added;
  for (int i = 0;; ++i) {
    try {
      added.push_back(CSeaBase::CreateNewSea((L"S" + std::to_wstring(i)).c_str(), nullptr, nullptr, false));
    } catch (const CResourceSeaException&) {
      break;
    }
    ASSERT_LT(i, 200);
  }
  EXPECT_EQ(static_cast<size_t>(CSeaBase::MaxSeas - 7), added.size()) << "slots 5 to 108 less the one of Pages";
  EXPECT_EQ(static_cast<unsigned>(CSeaBase::NoSea), TestSeaBase::SeaIndex(L"never added"));
  EXPECT_EQ(pages, TestSeaBase()[L"Pages"]);
  EXPECT_EQ(CSeaBase::ApplicationSea(), TestSeaBase()[0u]);
}

TEST_F(SeaBaseTest, SeaFileNameComesFromTheBaseKeys) {
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"ConfigurationFile:\tModules.sea",
                                          L"ConfigurationPath:\t" + Path(L"")}).c_str()));
  EXPECT_EQ(Path(L"Modules.sea"), std::wstring(CSeaBase::SeaFileName(CSeaBase::Configuration)));
  // The Application's file key is missing: its default is written into the Base sea.
  EXPECT_EQ(Path(L"Application.sea"), std::wstring(CSeaBase::SeaFileName(CSeaBase::Application)));
  EXPECT_EQ(L"Application.sea", Text(CSeaBase::BaseSea(), L"ApplicationFile"));
  EXPECT_TRUE(CSeaBase::SeaFileName(50).IsEmpty());
}

TEST_F(SeaBaseTest, FileNameKeysOfTheApplication) {
  ASSERT_TRUE(CSeaBase::Init(MakeProject({}, {L"ReportFile:\tReport.txt", L"LayoutFile:\tPage.lay",
                                              L"LayoutPath:\tC:\\Layouts", L"Folders:\tD:\\Alt",
                                              L"AbsFile:\tE:\\x\\abs.txt"}).c_str()));
  wchar_t out[FileIO::PathBufferSize];
  EXPECT_TRUE(CSeaBase::ReadFilename(L"Report", nullptr, out));
  EXPECT_EQ(Path(L"Report.txt"), std::wstring(out));
  EXPECT_TRUE(CSeaBase::ReadFilename(L"Report", L"Folders", out));
  EXPECT_EQ(L"D:\\Alt\\Report.txt", std::wstring(out));
  EXPECT_TRUE(CSeaBase::ReadFilename(L"Layout", L"Folders", out));
  EXPECT_EQ(L"C:\\Layouts\\Page.lay", std::wstring(out));
  EXPECT_TRUE(CSeaBase::ReadFilename(L"Abs", nullptr, out));
  EXPECT_EQ(L"E:\\x\\abs.txt", std::wstring(out));
  EXPECT_FALSE(CSeaBase::ReadFilename(L"Missing", nullptr, out));

  // Writing keeps the folder key only when the folder differs.
  EXPECT_TRUE(CSeaBase::WriteFilename(L"Report", nullptr, Path(L"Other.txt").c_str()));
  EXPECT_EQ(L"Other.txt", Text(CSeaBase::ApplicationSea(), L"ReportFile"));
  EXPECT_EQ(L"<missing>", Text(CSeaBase::ApplicationSea(), L"ReportPath"));
  EXPECT_TRUE(CSeaBase::WriteFilename(L"Report", nullptr, L"F:\\Out\\R.txt"));
  EXPECT_EQ(L"R.txt", Text(CSeaBase::ApplicationSea(), L"ReportFile"));
  EXPECT_EQ(L"F:\\Out\\", Text(CSeaBase::ApplicationSea(), L"ReportPath"));

  // Lookup: read when it can, else store the caller's name.
  wchar_t buffer[FileIO::PathBufferSize] = L"G:\\New\\fresh.txt";
  EXPECT_TRUE(CSeaBase::LookupFilename(lookup::read, L"Fresh", nullptr, buffer));
  EXPECT_EQ(L"fresh.txt", Text(CSeaBase::ApplicationSea(), L"FreshFile"));
  wchar_t read[FileIO::PathBufferSize] = L"";
  EXPECT_TRUE(CSeaBase::LookupFilename(lookup::read_only, L"Fresh", nullptr, read));
  EXPECT_EQ(L"G:\\New\\fresh.txt", std::wstring(read));
  EXPECT_FALSE(CSeaBase::LookupFilename(lookup::read_only, L"Nothing", nullptr, read));

  // A name that does not fit a path buffer is refused, not cut.
  CSeaBase::ApplicationSea()->SetLine(L"LongFile", std::wstring(300, L'a').c_str());
  EXPECT_FALSE(CSeaBase::ReadFilename(L"Long", nullptr, out));
  EXPECT_EQ(L'\0', out[0]);
}

TEST_F(SeaBaseTest, StatusSeaOnItsFile) {
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"StatusFile:\tRun.sea"}).c_str()));
  ASSERT_TRUE(CSeaBase::InitStatusSea(nullptr));
  EXPECT_TRUE(Exists(Path(L"Run.sea")));
  CSeaBase::StatusSea()->SetLine(L"Counter", L"7");
  CSeaBase::UpdateStatusSea(lookup::write);
  EXPECT_NE(std::string::npos, ReadAll(Path(L"Run.sea")).find("Counter:\t7"));

  WriteSea(Path(L"Run.sea"), {L"Counter:\t7", L"Other:\t9"});
  CSeaBase::UpdateStatusSea(lookup::read);
  EXPECT_EQ(L"9", Text(CSeaBase::StatusSea(), L"Other"));

  ASSERT_TRUE(CSeaBase::InitStatusSea(L"Second.sea"));
  EXPECT_TRUE(Exists(Path(L"Second.sea")));
  EXPECT_TRUE(CSeaBase::StatusSea()->IsEmpty());

  CSeaBase::Cleanup();
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  EXPECT_FALSE(CSeaBase::InitStatusSea(nullptr));
}

TEST_F(SeaBaseTest, ReReadTakesTheFilesAndTheLocalsAgain) {
  HKEY key = LocalsKey(L"Re");
  SetString(key, L"Local", L"registry");
  RegCloseKey(key);
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"LocalsRegKey:\tRe"}, {L"Value:\t1"}).c_str()));
  CSeaBase::ApplicationSea()->SetLine(L"Value", L"memory");
  CSeaBase::ApplicationSea()->SetLine(L"Local", L"memory");
  WriteSea(Path(L"Application.sea"), {L"Value:\t2"});
  EXPECT_TRUE(CSeaBase::ReReadParamSeas());
  EXPECT_EQ(L"2", Text(CSeaBase::ApplicationSea(), L"Value"));
  EXPECT_EQ(L"registry", Text(CSeaBase::ApplicationSea(), L"Local"));
}

TEST_F(SeaBaseTest, SaveAndLoadTheApplicationWithItsPreferenceSection) {
  ASSERT_TRUE(CSeaBase::Init(MakeProject({}, {L"Value:\t1"}).c_str()));
  CSeaBase::PreferenceSea()->SetLine(L"Window", L"1 2 3 4");
  CreateDirectoryW(Path(L"Copy").c_str(), nullptr);
  const std::wstring copy = Path(L"Copy\\Single.sea");
  ASSERT_TRUE(CSeaBase::SaveApplicationAs(copy.c_str(), nullptr, true));
  EXPECT_EQ(Path(L"Copy\\"), std::wstring(CSeaBase::DefaultPath()));
  const std::string text = ReadAll(copy);
  const size_t value = text.find("Value:");
  const size_t section = text.find("::::: Preference");
  const size_t window = text.find("Window:");
  EXPECT_TRUE(value < section && section < window) << text;

  // A read-only target is refused.
  SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(CSeaBase::SaveApplicationAs(copy.c_str(), nullptr, false));
  SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  CSeaBase::Cleanup();

  // The single file opens as a project of its own.
  ASSERT_TRUE(CSeaBase::InitAppDirect(copy.c_str())) << AllMessages();
  EXPECT_EQ(L"1", Text(CSeaBase::ApplicationSea(), L"Value"));
  EXPECT_EQ(L"<missing>", Text(CSeaBase::ApplicationSea(), L"Window"));
  EXPECT_EQ(L"1 2 3 4", Text(CSeaBase::PreferenceSea(), L"Window"));
  EXPECT_STREQ(L"Copy", CSeaBase::ProjectName());
  EXPECT_FALSE(CSeaBase::ConfigurationSea()->IsFilebased());
  CSeaBase::Cleanup();

  // Loading merges the file into the open project.
  ASSERT_TRUE(CSeaBase::Init(MakeProject({}, {L"Value:\t0", L"Own:\t1"}).c_str()));
  EXPECT_TRUE(CSeaBase::LoadApplicationAs(copy.c_str(), nullptr));
  EXPECT_EQ(L"1", Text(CSeaBase::ApplicationSea(), L"Value"));
  EXPECT_EQ(L"1", Text(CSeaBase::ApplicationSea(), L"Own"));
  EXPECT_EQ(L"1 2 3 4", Text(CSeaBase::PreferenceSea(), L"Window"));
}

TEST_F(SeaBaseTest, MemoryOnlyProject) {
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  EXPECT_TRUE(CSeaBase::InMemoryOnly());
  EXPECT_STREQ(L"Default", CSeaBase::ProjectName());
  for (unsigned i = 0; i < 5; ++i) {
    ASSERT_NE(nullptr, CSeaBase::Sea(static_cast<CSeaBase::seaIdx>(i)));
    EXPECT_FALSE(CSeaBase::Sea(static_cast<CSeaBase::seaIdx>(i))->IsFilebased());
  }
  EXPECT_EQ(L'\\', CSeaBase::DefaultPath()[CSeaBase::DefaultPath().GetLength() - 1]);
}

TEST_F(SeaBaseTest, CheckBaseSeaProbesWithoutCreating) {
  WriteSea(Path(L"Good.bse"), {L"ApplicationFile:\tA.sea"});
  WriteSea(Path(L"Empty.bse"), {L"ApplicationFile:\t\"\""});
  EXPECT_TRUE(CSeaBase::CheckBaseSea(Path(L"Good.bse").c_str()));
  EXPECT_FALSE(CSeaBase::CheckBaseSea(Path(L"Empty.bse").c_str()));
  EXPECT_FALSE(CSeaBase::CheckBaseSea(Path(L"Missing.bse").c_str()));
  EXPECT_FALSE(Exists(Path(L"Missing.bse")));
}

TEST_F(SeaBaseTest, DumpWritesEveryLineOfASea) {
  ASSERT_TRUE(CSeaBase::Init(MakeProject({}, {L"Alpha:\t1", L"Beta:\t2"}).c_str()));
  m_messages.clear();
  EXPECT_TRUE(CSeaBase::PrWinDump(CSeaBase::Application));
  ASSERT_GE(m_messages.size(), 3u);
  EXPECT_EQ(L"==================== Content of sea `Application': ====================\n",
            m_messages[0].text);
  EXPECT_TRUE(HasMessage(PrWin::Plain, L"Beta:"));
  EXPECT_FALSE(CSeaBase::PrWinDump(60));
}

TEST(DeepSeaRegistry, KeepsEachDocumentedKeyOnce) {
  CDeepSeaRegistry& registry = CDeepSeaRegistry::Object();
  EXPECT_EQ(&registry, &CDeepSeaRegistry::Object());
  registry.clear();
  registry.subscribe({L"ResultShop", L"RetestCount", 0, L"number of re-tests"});
  registry.subscribe({L"ResultShop", L"RetestCount", 0, L"number of re-tests"});
  registry.subscribe({L"ResultShop", L"RetestCount", -1, L"the whole entry"});
  EXPECT_EQ(2u, registry.entries().size());
  CDeepSeaRegistry copy(registry);
  registry.clear();
  EXPECT_TRUE(registry.entries().empty());
  EXPECT_EQ(2u, copy.entries().size());
}

// The loader takes the Configuration sea's list, skips the measuring
// side's library and reports every library that does not load.
TEST_F(SeaBaseTest, LoadDllLoadsTheListedLibraries) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  WriteSea(Path(L"Configuration.sea"),
           {L"LoadDllPath:\t\"" + std::wstring(system) + L"\"", L"LoadDll: {", L"\tMorvessa",
            L"\tmsimg32.dll", L"; not used", L"\tversion.dll", L"} \t;-- LoadDll"});
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"ConfigurationFile:\tConfiguration.sea"}).c_str()));
  EXPECT_TRUE(LoadDll(false)) << AllMessages();
  EXPECT_NE(nullptr, GetModuleHandleW(L"msimg32.dll"));
  EXPECT_NE(nullptr, GetModuleHandleW(L"version.dll"));
  EXPECT_TRUE(UnloadDll());
  EXPECT_TRUE(UnloadDll()) << "nothing left to free";

  m_messages.clear();
  CResourceList list(CSeaBase::ConfigurationSea(), L"LoadDll");
  list.AddLineTail()->SetText(L"nowhere.dll", 0);
  EXPECT_FALSE(LoadDll(false));
  const std::wstring missing = std::wstring(system) + L"\\nowhere.dll";
  EXPECT_TRUE(HasMessage(PrWin::Error, L"Unable to load library '" + missing + L"'. Reason:  "))
      << AllMessages();
  EXPECT_NE(nullptr, GetModuleHandleW(L"version.dll")) << "the others are loaded all the same";
  EXPECT_TRUE(UnloadDll());

  m_messages.clear();
  CSeaBase::ConfigurationSea()->Delete(L"LoadDll");
  EXPECT_FALSE(LoadDll(false));
  EXPECT_TRUE(HasMessage(PrWin::Warning, L"No 'LoadDLL' list in Configuration Sea!\n"));

  CSeaBase::Cleanup();
  EXPECT_FALSE(LoadDll(false)) << "no Configuration sea";
}

// The loader tells what it did with each library, in list order, so that
// callers do not decide it again.
TEST_F(SeaBaseTest, LoadDllReportsWhatItLoadedSkippedAndMissed) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  WriteSea(Path(L"Configuration.sea"),
           {L"LoadDllPath:\t\"" + std::wstring(system) + L"\"", L"LoadDll: {", L"\tmsimg32.dll", L"\tMorvessa",
            L"\tnowhere.dll", L"} \t;-- LoadDll"});
  ASSERT_TRUE(CSeaBase::Init(MakeProject({L"ConfigurationFile:\tConfiguration.sea"}).c_str()));
  EXPECT_FALSE(LoadDll(false));
  const std::vector<LoadDllEntry> report = LoadDllReport();
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[0].name, CString(L"msimg32.dll"));
  EXPECT_EQ(report[0].outcome, LoadDllEntry::Loaded);
  EXPECT_EQ(report[1].name, CString(L"Morvessa"));
  EXPECT_EQ(report[1].outcome, LoadDllEntry::Skipped);
  EXPECT_EQ(report[2].name, CString(L"nowhere.dll"));
  EXPECT_EQ(report[2].outcome, LoadDllEntry::Failed);
  EXPECT_TRUE(UnloadDll());

  CSeaBase::ConfigurationSea()->Delete(L"LoadDll");
  EXPECT_FALSE(LoadDll(false));
  EXPECT_TRUE(LoadDllReport().empty()) << "a later call without a list forgets the earlier one";
  CSeaBase::Cleanup();
}

}  // namespace
