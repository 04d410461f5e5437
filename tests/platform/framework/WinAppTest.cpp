#include <gtest/gtest.h>

#include <framework/framework.h>

#include <climits>
#include <string>

namespace {

// Every test keeps its settings below a maker key of its own, deleted before
// and after, so no run sees another's values.
const wchar_t kMaker[] = L"LumetraFrameworkTest";
const wchar_t kMakerPath[] = L"Software\\LumetraFrameworkTest";
const wchar_t kAppPath[] = L"Software\\LumetraFrameworkTest\\FxProfileApp";

bool KeyExists(const wchar_t* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

class Profile : public testing::Test {
protected:
  Profile() : app(L"FxProfileApp") {}
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerPath);
    app.SetRegistryKey(kMaker);
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerPath);
    EXPECT_FALSE(KeyExists(kMakerPath));
  }

  // A value written behind the application's back.
  void SetRaw(const wchar_t* section, const wchar_t* entry, DWORD type, const void* data,
              DWORD bytes) {
    std::wstring path = std::wstring(kAppPath) + L"\\" + section;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, entry, 0, type, static_cast<const BYTE*>(data), bytes),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  CWinApp app;
};

}  // namespace

TEST_F(Profile, NamesAndTheApplicationPointer) {
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(AfxGetAppName(), L"FxProfileApp");
  EXPECT_STREQ(app.m_pszRegistryKey, kMaker);
  EXPECT_STREQ(app.m_pszProfileName, L"FxProfileApp");
  EXPECT_STREQ(app.m_pszExeName, L"framework_tests");
  EXPECT_EQ(app.m_nThreadID, GetCurrentThreadId());
}

TEST_F(Profile, ValuesRoundTripUnderTheMakersKey) {
  const wchar_t* texts[] = {L"", L"C:\\Projekte\\Getriebe.bse",
                            L"Pr\x00FC" L"fstand \x2013 \x6D4B\x8BD5", L"line1\nline2"};
  for (const wchar_t* text : texts) {
    EXPECT_TRUE(app.WriteProfileString(L"BasisSee", L"BasisSeePfad", text));
    EXPECT_EQ(app.GetProfileString(L"BasisSee", L"BasisSeePfad", L"default"), CString(text));
  }
  const std::wstring longText(5000, L'x');
  EXPECT_TRUE(app.WriteProfileString(L"BasisSee", L"Long", longText.c_str()));
  EXPECT_EQ(app.GetProfileString(L"BasisSee", L"Long"), CString(longText.c_str()));

  const int numbers[] = {0, 1, 7, -1, INT_MAX, INT_MIN};
  for (int n : numbers) {
    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"FirstTime", n));
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"FirstTime", 99), static_cast<UINT>(n));
  }

  // The values sit where other programs of the maker look for them.
  wchar_t raw[64] = {};
  DWORD bytes = sizeof raw;
  app.WriteProfileString(L"ApplicationSettings", L"PathSubstitution", L"X:D;*:E");
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kAppPath) + L"\\ApplicationSettings").c_str(),
                         L"PathSubstitution", RRF_RT_REG_SZ, nullptr, raw, &bytes),
            ERROR_SUCCESS);
  EXPECT_STREQ(raw, L"X:D;*:E");
}

TEST_F(Profile, MissingOrMistypedValuesGiveTheDefault) {
  EXPECT_EQ(app.GetProfileString(L"NoSection", L"NoEntry", L"fallback"), CString(L"fallback"));
  EXPECT_EQ(app.GetProfileString(L"NoSection", L"NoEntry"), CString());
  EXPECT_EQ(app.GetProfileInt(L"NoSection", L"NoEntry", 1), 1u);
  EXPECT_EQ(app.GetProfileInt(L"NoSection", L"NoEntry", -3), static_cast<UINT>(-3));
  // Reading created nothing.
  EXPECT_FALSE(KeyExists(kAppPath));

  app.WriteProfileInt(L"Settings", L"Number", 5);
  app.WriteProfileString(L"Settings", L"Text", L"5");
  EXPECT_EQ(app.GetProfileString(L"Settings", L"Number", L"none"), CString(L"none"));
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"Text", 42), 42u);
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"Missing", 42), 42u);
  EXPECT_FALSE(KeyExists((std::wstring(kAppPath) + L"\\NoSection").c_str()));
}

TEST_F(Profile, StringsStoredWithoutTheirZero) {
  const wchar_t text[] = {L'a', L'b', L'c'};
  SetRaw(L"Raw", L"NoZero", REG_SZ, text, sizeof text);
  EXPECT_EQ(app.GetProfileString(L"Raw", L"NoZero"), CString(L"abc"));
  // An odd byte count keeps the whole characters.
  SetRaw(L"Raw", L"Odd", REG_SZ, L"xy", 3);
  EXPECT_EQ(app.GetProfileString(L"Raw", L"Odd"), CString(L"x"));
  SetRaw(L"Raw", L"Expand", REG_EXPAND_SZ, L"%TEMP%", 14);
  EXPECT_EQ(app.GetProfileString(L"Raw", L"Expand", L"d"), CString(L"d"));
}

TEST_F(Profile, NullValueDeletesTheEntryAndNullEntryTheSection) {
  app.WriteProfileString(L"Locals", L"A", L"1");
  app.WriteProfileString(L"Locals", L"B", L"2");
  EXPECT_TRUE(app.WriteProfileString(L"Locals", L"A", nullptr));
  EXPECT_EQ(app.GetProfileString(L"Locals", L"A", L"gone"), CString(L"gone"));
  EXPECT_EQ(app.GetProfileString(L"Locals", L"B"), CString(L"2"));
  EXPECT_FALSE(app.WriteProfileString(L"Locals", L"A", nullptr));  // nothing left to delete

  app.WriteProfileString(L"Locals\\Nested", L"C", L"3");
  EXPECT_TRUE(app.WriteProfileString(L"Locals", nullptr, nullptr));
  EXPECT_FALSE(KeyExists((std::wstring(kAppPath) + L"\\Locals").c_str()));
  EXPECT_TRUE(KeyExists(kAppPath));
}

TEST_F(Profile, SectionKeyEnumeratesTheSectionsValues) {
  app.WriteProfileString(L"Locals", L"First", L"1");
  app.WriteProfileInt(L"Locals", L"Second", 2);
  HKEY section = app.GetSectionKey(L"Locals");
  ASSERT_NE(section, nullptr);
  DWORD values = 0;
  EXPECT_EQ(RegQueryInfoKeyW(section, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 2u);
  // Writable too.
  EXPECT_EQ(RegSetValueExW(section, L"Third", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"3"), 4),
            ERROR_SUCCESS);
  RegCloseKey(section);
  EXPECT_EQ(app.GetProfileString(L"Locals", L"Third"), CString(L"3"));

  HKEY appKey = app.GetAppRegistryKey();
  ASSERT_NE(appKey, nullptr);
  HKEY viaApp = nullptr;
  EXPECT_EQ(RegOpenKeyExW(appKey, L"Locals", 0, KEY_READ, &viaApp), ERROR_SUCCESS);
  RegCloseKey(viaApp);
  RegCloseKey(appKey);
}

TEST(ProfileWithoutRegistryKey, ReadsDefaultsAndWritesNothing) {
  CWinApp app(L"FxNoKeyApp");
  EXPECT_EQ(app.m_pszRegistryKey, nullptr);
  EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
  EXPECT_EQ(app.GetSectionKey(L"Settings"), nullptr);
  EXPECT_FALSE(app.WriteProfileString(L"Settings", L"A", L"1"));
  EXPECT_FALSE(app.WriteProfileInt(L"Settings", L"B", 1));
  EXPECT_EQ(app.GetProfileString(L"Settings", L"A", L"d"), CString(L"d"));
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"B", 3), 3u);
}

TEST(Application, OnlyWhileItLivesAndTheMainWindowOfItsThread) {
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  {
    CWinApp app(L"FxMainWndApp");
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    CWnd frame;
    app.m_pMainWnd = &frame;
    EXPECT_EQ(AfxGetMainWnd(), &frame);

    // Another thread's main window is its own, not the application's.
    CWnd* seen = &frame;
    CWinThread* worker = AfxBeginThread(
        [](LPVOID p) -> UINT {
          *static_cast<CWnd**>(p) = AfxGetMainWnd();
          return 0;
        },
        &seen, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    WaitForSingleObject(worker->m_hThread, 5000);
    delete worker;
    EXPECT_EQ(seen, nullptr);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(AfxGetAppName(), nullptr);
}

TEST_F(Profile, BinaryValuesRoundTripAndOtherTypesAreNotTaken) {
  BYTE data[] = {0, 1, 2, 0xFF, 0x80};
  EXPECT_TRUE(app.WriteProfileBinary(L"Placement", L"Window", data, sizeof data));
  LPBYTE read = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(app.GetProfileBinary(L"Placement", L"Window", &read, &bytes));
  ASSERT_EQ(bytes, sizeof data);
  EXPECT_EQ(memcmp(read, data, sizeof data), 0);
  delete[] read;

  EXPECT_TRUE(app.WriteProfileBinary(L"Placement", L"Empty", nullptr, 0));
  ASSERT_TRUE(app.GetProfileBinary(L"Placement", L"Empty", &read, &bytes));
  EXPECT_EQ(bytes, 0u);
  delete[] read;

  app.WriteProfileInt(L"Placement", L"Number", 5);
  EXPECT_FALSE(app.GetProfileBinary(L"Placement", L"Number", &read, &bytes));
  EXPECT_EQ(read, nullptr);
  EXPECT_EQ(bytes, 0u);
  EXPECT_FALSE(app.GetProfileBinary(L"Nowhere", L"Window", &read, &bytes));
  EXPECT_FALSE(app.WriteProfileBinary(L"Placement", L"Broken", nullptr, 3));
}

TEST(ApplicationEx, KeepsItsStateBelowTheRegistryBase) {
  CWinAppEx app;
  EXPECT_EQ(CString(app.GetRegistryBase()), CString(L"Workspace"));
  EXPECT_EQ(app.GetRegSectionPath(), CString());  // no registry key yet
  app.SetRegistryKey(L"LumetraFrameworkTest");
  EXPECT_EQ(app.GetRegSectionPath(),
            CString(L"Software\\LumetraFrameworkTest\\framework_tests\\Workspace\\"));
  EXPECT_EQ(app.GetRegSectionPath(L"Panes"),
            CString(L"Software\\LumetraFrameworkTest\\framework_tests\\Workspace\\Panes\\"));
  app.SetRegistryBase(L"Layout");
  EXPECT_EQ(CString(app.GetRegistryBase()), CString(L"Layout"));
  app.SetRegistryBase();
  EXPECT_EQ(CString(app.GetRegistryBase()), CString(L"Workspace"));
}

namespace {

// A program in small: InitInstance makes the main window, which closes
// itself from a timer; the loop ends with it.
class CClosingMainWnd : public CWnd {
protected:
  void OnTimer(UINT_PTR) {
    KillTimer(1);
    DestroyWindow();
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingMainWnd, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class CSmallProgram : public CWinApp {
public:
  CSmallProgram() : CWinApp(L"FxSmallProgram") {}
  bool succeed = true;
  int exits = 0;
  int shownWith = -1;

  BOOL InitInstance() override {
    auto* main = new CClosingMainWnd;
    if (!main->CreateEx(0, nullptr, L"FxSmall", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr))
      return FALSE;
    m_pMainWnd = main;
    shownWith = m_nCmdShow;
    if (!succeed)
      return FALSE;
    main->SetTimer(1, 20, nullptr);
    return TRUE;
  }
  int ExitInstance() override {
    ++exits;
    return CWinApp::ExitInstance() + 3;
  }
};

}  // namespace

TEST(Application, RunsFromItsEntryUntilTheMainWindowCloses) {
  {
    CSmallProgram program;
    EXPECT_EQ(AfxWinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWMINIMIZED), 3);
    EXPECT_EQ(program.exits, 1);
    EXPECT_EQ(program.shownWith, SW_SHOWMINIMIZED);
    EXPECT_EQ(program.m_pMainWnd, nullptr);
  }
  {
    // A failed start ends at once, without a quit left for later loops.
    CSmallProgram program;
    program.succeed = false;
    EXPECT_EQ(AfxWinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW), 3);
    EXPECT_EQ(program.exits, 1);
    EXPECT_EQ(program.m_pMainWnd, nullptr);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
  }
  EXPECT_EQ(AfxWinMain(nullptr, nullptr, nullptr, SW_SHOW), -1);
}
