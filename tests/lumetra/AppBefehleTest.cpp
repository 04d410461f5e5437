// The application's own commands on the sample project: saving and its
// write protection, the clean-up, the emergency exit, the project settings,
// the window options, the file-type registration and the about box.
#include <gtest/gtest.h>

#include <fannulo/ResourceSea.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <fannulo/SeaBase.h>
#include <sivrane/FensterManager.h>
#include <sivrane/SprachauswahlDlg.h>

#include <ostream>
#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/AboutDlg.h"
#include "lumetra/ProjektAnlegenDialog.h"
#include "lumetra/ProjektFavoriten.h"
#include "lumetra/RibbonAccessor.h"
#include "lumetra/ProjektOptionenDialog.h"
#include "lumetra/RegisterFileTypesDlg.h"
#include "lumetra/SchreibschutzDlg.h"
#include "lumetra/WaveFilenameSettings.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace lumetratest {
namespace appbefehle {

// Reads up to count bytes from the start of a file. A shorter file gives a shorter string, and one
// that cannot be opened gives a text that equals none of the expected beginnings.
std::string FirstBytes(const std::wstring& path, size_t count) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return "<missing>";
  std::string bytes(count, '\0');
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(count), &read, nullptr);
  ::CloseHandle(file);
  // Drops the zero bytes that were not filled, which would otherwise count in the comparison.
  bytes.resize(read);
  return bytes;
}

// Draws the dialog into a bitmap of its full window size, frame included, and saves it under the
// given name. The window must have been created.
void SaveWindowPicture(HWND dialog, const wchar_t* name) {
  RECT outer{};
  ::GetWindowRect(dialog, &outer);
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

// Runs the application on a copy of the sample project and tells by the files' write times which
// of them a command has saved.
class AppBefehleTest : public testing::Test {
protected:
  void SetUp() override {
    application = sample.File(L"Application.sea");
    preference = sample.File(L"Preference.sea");
  }
  // Runs before the members are destroyed, so the application ends without a test's dialog answers
  // or exit handler, which may refer to variables of the finished test.
  void TearDown() override {
    CLumetraApp::SetDialogBeantworter(nullptr);
    AfxSetExitProcessHandler(nullptr);
    AfxSetResourceLanguage(0x0409);
  }
  // switches is appended as it stands and so has to begin with a space. The path is quoted to stay
  // one argument.
  void Start(const std::wstring& switches = L"") {
    run = std::make_unique<CAppRun<>>(Quoted(sample.Base()) + L" -dontRememberProject" + switches);
    ASSERT_TRUE(run->started);
    times();
  }
  // Takes the write times that the ...Written() functions compare with. The pause separates them
  // from the next write: a save within the same clock tick would leave the time equal and look
  // like no save. Call it again before checking a second command on the same file.
  void times() {
    applicationTime = WriteTime(application);
    preferenceTime = WriteTime(preference);
    baseTime = WriteTime(sample.Base());
    ::Sleep(20);
  }
  // Goes through the main frame like a click in the ribbon, so a disabled command does not reach
  // its handler. Tests that want the handler regardless call OnCmdMsg on the application.
  void Command(UINT id) {
    run->app.MainFrame()->SendMessage(WM_COMMAND, id);
    uitest::PumpPending();
  }
  bool ApplicationWritten() const { return !SameTime(WriteTime(application), applicationTime); }
  bool PreferenceWritten() const { return !SameTime(WriteTime(preference), preferenceTime); }
  bool BaseWritten() const { return !SameTime(WriteTime(sample.Base()), baseTime); }

  CProfileGuard profile;
  CSampleCopy sample;
  std::wstring application, preference;
  FILETIME applicationTime{}, preferenceTime{}, baseTime{};
  // Declared last and so destroyed first: the application is gone before the project copy and the
  // profile guard are cleaned up.
  std::unique_ptr<CAppRun<>> run;
};

// The form of the base file, with or without the Unicode mark, decides how the other two files are
// written.
TEST_F(AppBefehleTest, SaveWritesBothSeasInTheBaseFilesForm) {
  Start();
  run->app.SetProjectDirty(true);
  EXPECT_TRUE(UpdateOf(&run->app, ID_LUMETRA_FILE_SAVE).enabled);
  Command(ID_LUMETRA_FILE_SAVE);
  EXPECT_TRUE(ApplicationWritten());
  EXPECT_TRUE(PreferenceWritten());
  EXPECT_FALSE(run->app.HasUnsavedChanges());
  // The sample's base file is Unicode: both seas carry the mark.
  EXPECT_EQ(FirstBytes(application, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(FirstBytes(preference, 3), "\xEF\xBB\xBF");
  // BaseSea() hands out a const object; the cast allows the form to be changed without going
  // through the settings dialog. The next save has to follow it.
  const_cast<CResourceSea*>(CSeaBase::BaseSea())->SaveAsUnicode(false);
  Command(ID_LUMETRA_FILE_SAVE);
  EXPECT_NE(FirstBytes(application, 3), "\xEF\xBB\xBF");
  EXPECT_NE(FirstBytes(preference, 3), "\xEF\xBB\xBF");
  EXPECT_TRUE(run->Boxes().empty());
}

// Protection by switch is absolute: even the handler called directly writes nothing and asks
// nothing, unlike the protection of a single project in the next test.
TEST_F(AppBefehleTest, SaveUnderGlobalProtectionWritesNothing) {
  Start(L" -writeProtected");
  EXPECT_FALSE(UpdateOf(&run->app, ID_LUMETRA_FILE_SAVE).enabled);
  run->app.OnCmdMsg(ID_LUMETRA_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
  EXPECT_FALSE(ApplicationWritten());
  EXPECT_FALSE(PreferenceWritten());
  EXPECT_TRUE(run->Boxes().empty());
}

TEST_F(AppBefehleTest, SaveOfAProtectedProjectAsksFirst) {
  Start();
  run->app.SetProjectWriteProtected(true);
  EXPECT_FALSE(UpdateOf(&run->app, ID_LUMETRA_FILE_SAVE).enabled);
  EXPECT_FALSE(UpdateOf(&run->app, IDC_SEDIMENTFILTER).enabled);
  // The disabled command is not routed; the data view's save reaches the
  // handler all the same.
  Command(ID_LUMETRA_FILE_SAVE);
  // No box yet shows that the command was stopped on its way and that the handler did not run.
  EXPECT_TRUE(run->Boxes().empty());
  AfxSetMessageBoxAnswers({IDNO});
  run->app.OnCmdMsg(ID_LUMETRA_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
  // No leaves the file alone; Yes, further down, saves in spite of the protection, which itself
  // stays set until the test lifts it.
  EXPECT_FALSE(ApplicationWritten());
  ASSERT_EQ(run->Boxes().size(), 1u);
  EXPECT_EQ(run->Boxes()[0], Text(IDS_SCHREIBSCHUTZ_UEBERGEHEN));
  AfxSetMessageBoxAnswers({IDYES});
  run->app.OnCmdMsg(ID_LUMETRA_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(ApplicationWritten());
  run->app.SetProjectWriteProtected(false);
}

// The key SavePreferences decides whether the clean-up also writes the preference file; a missing
// key counts as false.
TEST_F(AppBefehleTest, CleanUpWithoutTheKeyWritesOnlyTheApplicationSea) {
  Start();
  EXPECT_TRUE(UpdateOf(&run->app, IDC_SEDIMENTFILTER).enabled);
  Command(IDC_SEDIMENTFILTER);
  EXPECT_TRUE(ApplicationWritten());
  EXPECT_FALSE(PreferenceWritten());
  ASSERT_EQ(run->Boxes().size(), 1u);
  EXPECT_EQ(run->Boxes()[0], L"Project files cleaned up and saved.");
  // The whole type is compared, so the box has the information icon and a single OK button.
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_ICONINFORMATION));
  // With the key true both are written; the German text under 1031.
  CSeaBase::ApplicationSea()->LookupSetBool(L"SavePreferences", true, 0);
  AfxSetResourceLanguage(1031);
  // A new reference is needed: the first clean-up has already changed the application file, and
  // its write would be taken for that of the second.
  times();
  Command(IDC_SEDIMENTFILTER);
  EXPECT_TRUE(ApplicationWritten());
  EXPECT_TRUE(PreferenceWritten());
  EXPECT_EQ(run->Boxes().back(), L"Projekt aufgeräumt und gespeichert.");
}

// 99 cannot be mistaken for the expected code 0. The exit handler below captures nothing, so it
// reports through these globals.
UINT g_exitCode = 99;
int g_exits = 0;

TEST_F(AppBefehleTest, EmergencyExitEndsTheProcessWithoutSaving) {
  Start();
  g_exits = 0;
  // Stands in for the end of the process. It returns, so the test goes on and can count the calls.
  AfxSetExitProcessHandler([](UINT code) {
    g_exitCode = code;
    ++g_exits;
  });
  // With changes pending, the unchanged files at the end show that the exit passes over saving.
  run->app.SetProjectDirty(true);
  // Answers for two runs of the command: Cancel must not end the process, OK must.
  AfxSetMessageBoxAnswers({IDCANCEL, IDOK});
  Command(IDC_NOT_AUS);
  EXPECT_EQ(g_exits, 0);
  Command(IDC_NOT_AUS);
  EXPECT_EQ(g_exits, 1);
  EXPECT_EQ(g_exitCode, 0u);
  ASSERT_EQ(run->Boxes().size(), 2u);
  EXPECT_EQ(run->Boxes()[1], Text(IDS_NOT_AUS_FRAGE));
  // The mask keeps the bits for the buttons and drops icon and default button.
  EXPECT_EQ(AfxGetMessageBoxRecord()[1].type & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_FALSE(ApplicationWritten());
  EXPECT_FALSE(PreferenceWritten());
}

// The settings dialog's result does not decide about saving: the base file is written after Cancel
// as well, with the values that the dialog then holds.
TEST_F(AppBefehleTest, ProjectSettingsClosedWithCancelStillWriteTheBaseSea) {
  Start();
  bool shown = false;
  // The function set here is called in place of showing a dialog; its return value is taken as the
  // dialog's result.
  CLumetraApp::SetDialogBeantworter([&shown](CDialog& dialog) -> INT_PTR {
    auto* options = dynamic_cast<CProjektOptionenDialog*>(&dialog);
    // EXPECT with a following if, because the ASSERT macros return without a value and cannot be
    // used in a function that returns INT_PTR.
    EXPECT_NE(options, nullptr);
    if (options) {
      shown = true;
      // 1 because the sample's base file carries the mark. Setting it to 0 gives the write a
      // visible effect in the first bytes.
      EXPECT_EQ(options->m_unicode, 1);
      options->m_unicode = 0;
    }
    return IDCANCEL;
  });
  Command(IDC_PROJEKT_OPTIONEN);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(BaseWritten());
  EXPECT_NE(FirstBytes(sample.Base(), 3), "\xEF\xBB\xBF");
  EXPECT_FALSE(ApplicationWritten());
}

// The same choices are confirmed with OK twice, first with a read-only base file and then without.
// The first time they must be dropped, the second time taken over.
TEST_F(AppBefehleTest, WriteProtectionOfAReadOnlyBaseFileChangesNothing) {
  Start();
  // Set to true so that both outcomes can be seen: still true after the first run, false after the
  // second.
  CSeaBase::ApplicationSea()->LookupSetBool(L"SavePreferences", true, 0);
  run->app.SetBaseFileReadOnly(true);
  const int status = run->app.WriteProtectionStatus();
  // Captured by reference, so the value set before the second run changes what the same lambda
  // expects.
  bool global = true;
  CLumetraApp::SetDialogBeantworter([&global](CDialog& dialog) -> INT_PTR {
    auto* protection = dynamic_cast<CSchreibschutzDlg*>(&dialog);
    EXPECT_NE(protection, nullptr);
    if (protection) {
      EXPECT_EQ(protection->globalVorgabe, global);
      protection->aktuellerSchutz = 1;
      protection->fensterGesperrt = 1;
      protection->autoSpeichern = 1;
    }
    return IDOK;
  });
  Command(IDC_SPERRUNGEN);
  EXPECT_EQ(run->app.WriteProtectionStatus(), status);
  EXPECT_FALSE(run->app.ProjectWriteProtected());
  EXPECT_FALSE(run->app.AutoSaveOnExit());
  // The default is the opposite of the expected value, here and in the second check, so a key that
  // is missing cannot pass for the right one.
  EXPECT_TRUE(CSeaBase::ApplicationSea()->LookupGetBool(L"SavePreferences", 0, false));
  run->app.SetBaseFileReadOnly(false);
  global = false;
  // Without the read-only file the choices are taken.
  Command(IDC_SPERRUNGEN);
  EXPECT_TRUE(run->app.ProjectWriteProtected());
  EXPECT_TRUE(run->app.AutoSaveOnExit());
  EXPECT_EQ(run->app.WriteProtectionStatus(), 2);
  EXPECT_FALSE(CSeaBase::ApplicationSea()->LookupGetBool(L"SavePreferences", 0, true));
  // 7 as the default stands for "not stored"; the other profile checks use it the same way.
  EXPECT_EQ(run->app.GetProfileInt(L"ApplicationSettings", L"AutoSaveOnExit", 7), 1u);
  run->app.SetProjectWriteProtected(false);
}

// Both options are switches: each command turns the stored value round, so two runs bring it back.
TEST_F(AppBefehleTest, TabbedWindowsAndTheMainMonitorOption) {
  Start();
  const int before = run->app.UseTabbedWindows();
  Command(IDC_DISPLAY_TABBED_WINDOWS);
  // A start value other than 1 becomes 1, so the expectation holds for whatever the application
  // began with.
  EXPECT_EQ(run->app.GetProfileInt(L"ApplicationSettings", L"UseTabbedWindows", 7), before == 1 ? 0u : 1u);
  Command(IDC_DISPLAY_TABBED_WINDOWS);
  EXPECT_EQ(run->app.GetProfileInt(L"ApplicationSettings", L"UseTabbedWindows", 7), before == 1 ? 1u : 0u);
  ASSERT_EQ(run->Boxes().size(), 2u);
  EXPECT_EQ(run->Boxes()[0], L"Change will take effect at next start of Lumetra app.");
  EXPECT_EQ(run->Boxes()[1], run->Boxes()[0]);

  // The option is kept in static state of the window manager and outlives this application, so it
  // is put back at the end for later tests.
  const bool monitor = CFensterManager::NurEinMonitor();
  CFensterManager::SetNurEinMonitor(true);
  // A stored window placement. Read back with the default 0, 10 means it is still there and 0 that
  // it was deleted.
  SetProfileInt(L"CGtrArchivLumetraPSheet", L"Left", 10);
  Command(ID_ANSICHT_NUR_EIN_MONITOR);  // off: the placement stays
  EXPECT_FALSE(CFensterManager::NurEinMonitor());
  EXPECT_EQ(run->app.GetProfileInt(L"CGtrArchivLumetraPSheet", L"Left", 0), 10u);
  // The key's spelling has to match the one the program stores under, otherwise the default 7
  // would come back.
  EXPECT_EQ(run->app.GetProfileInt(L"ApplicationSettings", L"UseOnlyMainMontior", 7), 0u);
  Command(ID_ANSICHT_NUR_EIN_MONITOR);  // on: it goes
  EXPECT_TRUE(CFensterManager::NurEinMonitor());
  EXPECT_EQ(run->app.GetProfileInt(L"CGtrArchivLumetraPSheet", L"Left", 0), 0u);
  EXPECT_EQ(run->app.GetProfileInt(L"ApplicationSettings", L"UseOnlyMainMontior", 7), 1u);
  CFensterManager::SetNurEinMonitor(monitor);
  EXPECT_FALSE(UpdateOf(&run->app, ID_ANSICHT_DATENBANK).enabled);
}


// The number in the box is a position in the collection's own order, which need not be the order
// of adding. The test therefore reads the expected path from the collection.
TEST_F(AppBefehleTest, TheFavouriteAtPositionTwoIsTheSecondInMapOrder) {
  Start();
  CSampleCopy other;
  CProjektFavoritenSammlung& favourites = run->app.Favourites()->Sammlung();
  favourites.RemoveAll();
  favourites.Add(L"Bench", sample.Base().c_str());
  favourites.Add(L"Other", other.Base().c_str());
  // The box has to be filled again after the collection was changed directly.
  run->app.RefreshFavouritesBox();
  CString title, path, second;
  POSITION pos = favourites.GetStartPosition();
  favourites.GetNext(pos, title, path);
  // Two steps of the iteration: the first path is passed over, the second is the one expected.
  favourites.GetNext(pos, title, second);
  CMFCRibbonComboBox* box = run->app.MainFrame()->RibbonAccessor().FindComboBox(ID_PROJEKT_FAVORITEN_COMBO);
  ASSERT_NE(box, nullptr);
  int item = -1;
  // Looks for the entry by its data, since its place in the list may differ from its position in
  // the collection.
  for (int i = 0; i < box->GetCount(); ++i)
    if (box->GetItemData(i) == 2)
      item = i;
  ASSERT_GE(item, 0);
  // Selecting alone does not switch the project; that is done by the command that follows.
  box->SelectItem(item);
  EXPECT_TRUE(UpdateOf(&run->app, IDC_PROJEKT_FAVORIT_WECHSELN).enabled);
  Command(IDC_PROJEKT_FAVORIT_WECHSELN);
  // File names are compared without regard to case, as Windows treats them. The favourite's
  // current path below must match exactly.
  EXPECT_EQ(CSeaBase::BaseSea()->Filename().CompareNoCase(second), 0) << CSeaBase::BaseSea()->Filename().GetString();
  EXPECT_EQ(run->app.Favourites()->CurrentPath(), second);
}

// Drives the real dialog without showing it modally: it is created, given a path and confirmed,
// and its result is handed back to the command.
TEST_F(AppBefehleTest, ANewProjectIsWrittenAndOpened) {
  Start();
  testsupport::TempFolder folder;
  const std::wstring base = folder / L"Lumetra.bse";
  CLumetraApp::SetDialogBeantworter([&base](CDialog& dialog) -> INT_PTR {
    auto* create = dynamic_cast<CProjektAnlegenDialog*>(&dialog);
    EXPECT_NE(create, nullptr);
    if (!create || !create->Create(IDD_PROJEKT_ANLEGEN))
      return IDCANCEL;
    create->SetDlgItemText(IDC_NEUPROJEKT_PFAD, base.c_str());
    // Sent, not posted, so the dialog's OK has finished before the window is destroyed. A window
    // made with Create has to be destroyed by the caller.
    create->SendMessage(WM_COMMAND, IDOK);
    create->DestroyWindow();
    return IDOK;
  });
  Command(ID_PROJEKT_ANLEGEN);
  // The new base file begins with plain text, so it carries no Unicode mark.
  EXPECT_EQ(FirstBytes(base, 2), "; ");
  ASSERT_NE(CSeaBase::BaseSea(), nullptr);
  EXPECT_EQ(CSeaBase::BaseSea()->Filename().CompareNoCase(base.c_str()), 0)
      << CSeaBase::BaseSea()->Filename().GetString();
  EXPECT_NE(run->app.Root(), nullptr);
}

// Picks German (0x0407) in the real language dialog and checks that the choice reaches the
// application and its stored settings, and counts as an unsaved change.
TEST_F(AppBefehleTest, AChosenLanguageIsStoredAsHexAndMarksTheProject) {
  Start();
  // Kept to be set again after the command, as a language change in this thread would carry over
  // into later tests.
  const LANGID thread = ::GetThreadUILanguage();
  CLumetraApp::SetDialogBeantworter([](CDialog& dialog) -> INT_PTR {
    auto* language = dynamic_cast<CSprachauswahlDlg*>(&dialog);
    EXPECT_NE(language, nullptr);
    if (!language || !language->Create(340))
      return IDCANCEL;
    HWND combo = nullptr;
    // Finds the combo box by its window class among the direct children, so the test does not
    // depend on a control number.
    for (HWND child = ::GetWindow(language->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[32] = {};
      ::GetClassNameW(child, name, 32);
      if (_wcsicmp(name, L"ComboBox") == 0)
        combo = child;
    }
    EXPECT_NE(combo, nullptr);
    const int count = combo ? static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)) : 0;
    // The entry is chosen by its language number, not by its place in the list. CB_SETCURSEL sends
    // no change notification, so the dialog has to read the selection when OK arrives.
    for (int i = 0; i < count; ++i)
      if (::SendMessageW(combo, CB_GETITEMDATA, i, 0) == 0x0407)
        ::SendMessageW(combo, CB_SETCURSEL, i, 0);
    language->SendMessage(WM_COMMAND, IDOK);
    language->DestroyWindow();
    return IDOK;
  });
  Command(ID_ANSICHT_SPRACHE);
  ::SetThreadUILanguage(thread);
  EXPECT_EQ(run->app.UiLanguageId(), 0x0407);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetHex(L"UserInterfaceLanguageId", 0, 0), 0x0407);
  EXPECT_TRUE(run->app.HasUnsavedChanges());
}

// ---- file types

struct CClassesGuard {
  // Clears before and after the test: leftovers of an aborted run cannot make a check pass, and
  // nothing stays registered.
  CClassesGuard() { Clear(); }
  ~CClassesGuard() { Clear(); }
  // Deletes the keys with all their subkeys, so earlier registrations of these types are lost too.
  // Results are ignored because a missing key is the normal case.
  static void Clear() {
    for (const wchar_t* key : {L"Applications\\Lumetra.exe", L".rdt", L".bse", L".rdc", L"Korvan.MeasurementArchive",
                               L"Korvan.Lumetra.BaseSea", L"Korvan.Persolt.CommandFile", L"Korvan.Lumetra.Document"})
      ::RegDeleteTreeW(HKEY_CLASSES_ROOT, key);
    HKEY environment = nullptr;
    // The software folder is a machine-wide environment entry. Without the right to write there,
    // the key does not open and the value stays.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", 0,
                        KEY_SET_VALUE, &environment) == ERROR_SUCCESS) {
      ::RegDeleteValueW(environment, L"KorvanSoftwareRoot");
      ::RegCloseKey(environment);
    }
  }
};

// Reads the default value of a key, which is where Windows keeps the class of an extension, the
// name of a class and its command line.
std::wstring ClassValue(const wchar_t* key) {
  wchar_t text[1024] = {};
  // RegGetValueW counts in bytes, not in characters. A missing key, another type or a text too
  // long for the buffer all end as "<missing>".
  DWORD size = sizeof(text);
  if (::RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return text;
}

std::wstring SoftwareRoot() {
  wchar_t text[1024] = {};
  DWORD size = sizeof(text);
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                     L"KorvanSoftwareRoot", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return L"<missing>";
  return text;
}

// Registers file types with the elevation check and the program path replaced, so the results do
// not depend on the rights or the place of the test program.
class FileTypesTest : public testing::Test {
protected:
  void SetUp() override {
    // Message boxes are recorded and answered instead of shown; a real one would wait for a user.
    AfxSetMessageBoxSuppressed(true);
    CRegisterFileTypesDlg::SetElevation([] { return true; });
  }
  void TearDown() override {
    // nullptr takes the replaced functions out again, as they are static and would affect later
    // tests.
    CRegisterFileTypesDlg::SetElevation(nullptr);
    CRegisterFileTypesDlg::SetProgrammPfad(nullptr);
    AfxSetMessageBoxSuppressed(false);
  }
  CClassesGuard classes;
};

// Walks through a full registration and checks the resulting keys, both message boxes and the
// stored software folder.
TEST_F(FileTypesTest, RegistersTheThreeTypesAndOffersTheSoftwareFolder) {
  CRegisterFileTypesDlg::SetProgrammPfad([] { return CString(L"D:\\Korvan\\Analysis\\Lumetra.exe"); });
  // Yes for the question about the software folder, OK for the closing message.
  AfxSetMessageBoxAnswers({IDYES, IDOK});
  CRegisterFileTypesDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_REGISTER_FILETYPES));
  dialog.ShowWindow(SW_SHOW);
  uitest::PumpPending();
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), IDOK)));
  SaveWindowPicture(dialog.GetSafeHwnd(), L"lumetra-file-types.png");
  EXPECT_TRUE(dialog.Registrieren());
  dialog.DestroyWindow();
  // Program path and file name are both in quotation marks, so paths with spaces remain one
  // argument each.
  const std::wstring command = L"\"D:\\Korvan\\Analysis\\Lumetra.exe\" \"%1\"";
  EXPECT_EQ(ClassValue(L".rdt"), L"Korvan.MeasurementArchive");
  EXPECT_EQ(ClassValue(L".bse"), L"Korvan.Lumetra.BaseSea");
  EXPECT_EQ(ClassValue(L".rdc"), L"Korvan.Persolt.CommandFile");
  EXPECT_EQ(ClassValue(L"Applications\\Lumetra.exe\\shell\\open\\command"), command);
  EXPECT_EQ(ClassValue(L"Korvan.MeasurementArchive\\shell\\open\\command"), command);
  EXPECT_EQ(ClassValue(L"Korvan.Lumetra.BaseSea\\shell\\open\\command"), command);
  EXPECT_EQ(ClassValue(L"Korvan.MeasurementArchive"), L"Korvan Measurement Archive");
  EXPECT_EQ(ClassValue(L"Korvan.Lumetra.BaseSea"), L"Korvan Project Base File");
  EXPECT_EQ(ClassValue(L"Korvan.Persolt.CommandFile"), L"Korvan Persolt command file");
  // The number after the comma selects the icon within the program file.
  EXPECT_EQ(ClassValue(L"Korvan.MeasurementArchive\\DefaultIcon"), L"D:\\Korvan\\Analysis\\Lumetra.exe,1");
  EXPECT_EQ(ClassValue(L"Korvan.Persolt.CommandFile\\DefaultIcon"), L"D:\\Korvan\\Analysis\\Lumetra.exe,49");
  HKEY openWith = nullptr;
  // Opening the key is the check here: its existence is what matters, not a value in it.
  EXPECT_EQ(::RegOpenKeyExW(HKEY_CLASSES_ROOT, L".rdc\\OpenWithList\\Lumetra.exe", 0, KEY_READ, &openWith),
            ERROR_SUCCESS);
  if (openWith)
    ::RegCloseKey(openWith);
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"Register path 'D:\\Korvan' as [KorvanSoftwareRoot] (the place where all Korvan "
                           L"software is located)?");
  EXPECT_EQ(boxes[1].text, L"File types successfully registered.");
  EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_ICONINFORMATION));
  // The folder offered is the path up to and including the maker's folder; the part below it is
  // cut off.
  EXPECT_EQ(SoftwareRoot(), L"D:\\Korvan");
}

// Two runs: in the first the path lacks the maker's folder, so no question comes; in the second
// the question is answered No. Both register the types and leave the software folder unset.
TEST_F(FileTypesTest, APathWithoutTheMakerAsksNothingAndNoStillSucceeds) {
  ::RegSetKeyValueW(HKEY_CLASSES_ROOT, L"Korvan.Lumetra.Document", nullptr, REG_SZ, L"old", 8);
  CRegisterFileTypesDlg::SetProgrammPfad([] { return CString(L"C:\\Tools\\Lumetra.exe"); });
  CRegisterFileTypesDlg dialog;
  // Works without a created window.
  EXPECT_TRUE(dialog.Registrieren());
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"File types successfully registered.");
  // The class entered by hand above must be gone: registering also removes this old class.
  EXPECT_EQ(ClassValue(L"Korvan.Lumetra.Document"), L"<missing>");
  EXPECT_EQ(SoftwareRoot(), L"<missing>");

  AfxSetMessageBoxSuppressed(true);
  AfxSetMessageBoxAnswers({IDNO, IDOK});
  CRegisterFileTypesDlg::SetProgrammPfad([] { return CString(L"E:\\Korvan\\Lumetra.exe"); });
  EXPECT_TRUE(dialog.Registrieren());
  // The record has started afresh for the second run: its two boxes are counted, not three.
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 2u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[1].text, L"File types successfully registered.");
  EXPECT_EQ(SoftwareRoot(), L"<missing>");
}

// A cut program path would register a program that does not exist.
TEST_F(FileTypesTest, AProgramPathTooLongForTheCommandIsNotRegistered) {
  // 3 + 350 + 12 = 365 characters, before the quotation marks and the argument are added.
  CRegisterFileTypesDlg::SetProgrammPfad([] { return CString(L"C:\\") + CString(L'x', 350) + L"\\Lumetra.exe"; });
  CRegisterFileTypesDlg dialog;
  EXPECT_FALSE(dialog.Registrieren());
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_ICONERROR));
  // The length must be checked before the first key is written, so that a refusal leaves no
  // partial registration.
  EXPECT_EQ(ClassValue(L".rdt"), L"<missing>");
}

TEST_F(FileTypesTest, WithoutElevationRegisterIsDisabled) {
  // Replaces the answer given in SetUp and has to come before Create, when the dialog sets the
  // state of its button.
  CRegisterFileTypesDlg::SetElevation([] { return false; });
  CRegisterFileTypesDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_REGISTER_FILETYPES));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.GetSafeHwnd(), IDOK)));
  // A message sent directly does not pass through the disabled button, so this checks that nothing
  // is registered on that way either.
  dialog.SendMessage(WM_COMMAND, IDOK);
  EXPECT_EQ(ClassValue(L".rdt"), L"<missing>");
  dialog.DestroyWindow();
}

// The result tells two kinds of absence apart: true when the program has no key at all, so nothing
// is left to delete, and false when the program's key exists without the given subkey.
TEST(ProgrammSchluesselTest, MissingProgramKeyIsTrueMissingSubkeyIsFalse) {
  CProfileGuard profile;
  EXPECT_TRUE(ProgrammSchluesselLoeschen(L"X"));
  // Writing any other value creates the program's key, which changes the answer for the same
  // missing subkey.
  SetProfileInt(L"Other", L"Value", 1);
  EXPECT_FALSE(ProgrammSchluesselLoeschen(L"X"));
  SetProfileInt(L"X", L"Value", 1);
  // The first deletion succeeds and the second finds nothing, which shows that the subkey is
  // really gone.
  EXPECT_TRUE(ProgrammSchluesselLoeschen(L"X"));
  EXPECT_FALSE(ProgrammSchluesselLoeschen(L"X"));
}

// ---- the about box

CString g_adresse;

TEST(AboutDlgTest, ShowsTheBuildAndOpensTheDownloadPage) {
  AfxSetMessageBoxSuppressed(true);
  // Takes the address instead of opening a browser. The lambda captures nothing, hence the global.
  CAboutDlg::SetAdressOeffner([](const CString& address) { g_adresse = address; });
  CAboutDlg dialog;
  ASSERT_TRUE(dialog.Create(IDD_LUMETRA_ABOUT));
  dialog.ShowWindow(SW_SHOW);
  uitest::PumpPending();
  HWND window = dialog.GetSafeHwnd();
  SaveWindowPicture(window, L"lumetra-about.png");
  const std::wstring version = uitest::WindowText(::GetDlgItem(window, IDC_ABOUT_VERSION));
  EXPECT_EQ(version, CAboutDlg::VersionText().GetString());
  EXPECT_NE(version.find(L", Rev. "), std::wstring::npos);
  // 0 is the position found, so the text begins with the build date.
  EXPECT_EQ(version.find(CLumetraApp::BuildDate().GetString()), 0u);
  wchar_t program[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_ABOUT_PROGRAMM)), program);
  // Has the form of a real click: the notification in the high word of wParam and the button's
  // handle in lParam.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ABOUT_DOWNLOAD, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(window, IDC_ABOUT_DOWNLOAD)));
  EXPECT_EQ(g_adresse, CAboutDlg::DownloadAdresse());
  EXPECT_EQ(g_adresse.Find(L"https://"), 0);
  dialog.DestroyWindow();
  CAboutDlg::SetAdressOeffner(nullptr);
  AfxSetMessageBoxSuppressed(false);
}

// ---- what the commands hand the root

using Ruf = CLumetraApp::WurzelRuf;

// One call to the root as the tests compare it. All four members take part, and extra is compared
// as an address, not by what it points to.
struct CWurzelAufruf {
  Ruf ruf;
  int code;
  std::wstring text;
  const void* extra;
  bool operator==(const CWurzelAufruf&) const = default;
};

// Lets the test framework print a call readably when a comparison fails. Characters outside ASCII
// become question marks, as the stream is narrow.
std::ostream& operator<<(std::ostream& out, const CWurzelAufruf& a) {
  std::string text;
  for (wchar_t c : a.text)
    text += c < 128 ? static_cast<char>(c) : '?';
  return out << "{" << static_cast<int>(a.ruf) << ", " << a.code << ", \"" << text << "\", " << a.extra << "}";
}

// Records the root calls instead of making them: most open the root's own
// dialogs.
class CWurzelRufeApp : public CLumetraApp {
public:
  std::vector<CWurzelAufruf> rufe;

protected:
  void AnWurzel(WurzelRuf ruf, int code, const wchar_t* text, const void* extra) override {
    // The text is copied, since the pointer need not outlive the call. A null pointer is recorded
    // as "<null>", which keeps it apart from an empty text. The base class is not called, so the
    // root does nothing.
    rufe.push_back({ruf, code, text ? text : L"<null>", extra});
  }
};

// Runs the application with the recording class and checks which calls its command handlers make
// to the root, in which order.
class WurzelRufeTest : public testing::Test {
protected:
  void SetUp() override {
    run = std::make_unique<CAppRun<CWurzelRufeApp>>(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run->started);
    ASSERT_NE(run->app.Root(), nullptr);
    ASSERT_NE(run->app.MainFrame(), nullptr);
    uitest::PumpPending();
    // Starting up may already have made calls; the tests are to see those of their own commands.
    run->app.rufe.clear();
  }
  void TearDown() override {
    CLumetraApp::SetDialogBeantworter(nullptr);
    // Ends the application here, while the project copy and the profile guard still exist.
    run.reset();
  }
  // The handler alone, the frame's queue left as it is.
  void Handle(UINT id) { run->app.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
  // The frame's posts of 0x8003 since the last pump, as (wParam, lParam).
  std::vector<std::pair<WPARAM, LPARAM>> MarkenNeuPosts() {
    // The filter takes exactly this message and leaves all others in the queue. Call it before any
    // pumping, which would deliver the posts and leave nothing to find.
    std::vector<std::pair<WPARAM, LPARAM>> posts;
    MSG msg;
    while (::PeekMessageW(&msg, run->app.MainFrame()->GetSafeHwnd(), 0x8003, 0x8003, PM_REMOVE))
      posts.emplace_back(msg.wParam, msg.lParam);
    return posts;
  }

  CProfileGuard profile;
  CSampleCopy sample;
  std::unique_ptr<CAppRun<CWurzelRufeApp>> run;
};

// The dialog's result makes no difference: the same single call follows OK and Cancel.
TEST_F(WurzelRufeTest, TheWaveSettingsAskTheRootToRereadAfterOkAndAfterCancel) {
  const std::vector<CWurzelAufruf> reread = {{Ruf::ExternesKommando, 60, L"<null>", nullptr}};
  for (INT_PTR answer : {IDOK, IDCANCEL}) {
    bool shown = false;
    CLumetraApp::SetDialogBeantworter([&shown, answer](CDialog& dialog) -> INT_PTR {
      // False as well if a different dialog comes up, so the check covers the kind of dialog.
      shown = dynamic_cast<CWaveFilenameSettings*>(&dialog) != nullptr;
      return answer;
    });
    run->app.rufe.clear();
    Handle(ID_PROJEKT_WAVE_SETTINGS);
    EXPECT_TRUE(shown) << answer;
    EXPECT_EQ(run->app.rufe, reread) << answer;
  }
}

// The root is told of new settings in all three cases. The redraw message is posted in the one
// case with OK and a changed time zone.
TEST_F(WurzelRufeTest, ProjectSettingsRenewTheRootsSettingsAndATimeZoneChangeRedrawsTheMarks) {
  const std::vector<CWurzelAufruf> renew = {{Ruf::NeueProjektEinstellungen, 0, L"<null>", nullptr}};
  struct Case {
    INT_PTR answer;
    bool zoneChanged;
    bool posted;
  };
  for (const Case& c : {Case{IDOK, true, true}, Case{IDOK, false, false}, Case{IDCANCEL, false, false}}) {
    CLumetraApp::SetDialogBeantworter([&c](CDialog& dialog) -> INT_PTR {
      auto* options = dynamic_cast<CProjektOptionenDialog*>(&dialog);
      EXPECT_NE(options, nullptr);
      if (options) {
        // What the dialog's OK sets, in the dialog's own tests.
        options->m_zeitzoneGeaendert = c.zoneChanged;
        // The two settings are given opposite values, so the checks on the root below notice if
        // they are mixed up or not passed on. They are expected after Cancel too.
        options->m_extraktorFehler = 1;
        options->m_autoRefresh = 0;
      }
      return c.answer;
    });
    run->app.rufe.clear();
    // Empties the queue, so a redraw message of an earlier case is not counted for this one.
    MarkenNeuPosts();
    Handle(IDC_PROJEKT_OPTIONEN);
    EXPECT_EQ(run->app.rufe, renew) << c.answer << c.zoneChanged;
    EXPECT_TRUE(run->app.Root()->ExtraktorExceptions());
    EXPECT_FALSE(run->app.Root()->AutoRefreshMessungen());
    const auto posts = MarkenNeuPosts();
    if (c.posted) {
      ASSERT_EQ(posts.size(), 1u);
      EXPECT_EQ(posts[0].first, 0u);
      EXPECT_EQ(posts[0].second, 3);
    } else {
      EXPECT_TRUE(posts.empty()) << c.answer << c.zoneChanged;
    }
  }
}

// A table from command to root calls. The lists are compared as a whole, so a missing, additional
// or reordered call fails.
TEST_F(WurzelRufeTest, PassThroughCommandsHandTheRootTheirCalls) {
  struct Case {
    UINT id;
    std::vector<CWurzelAufruf> rufe;
  };
  // Most calls carry neither code nor text, so the defaults are 0 and the text recorded for a null
  // pointer.
  auto ruf = [](Ruf r, int code = 0, const wchar_t* text = L"<null>") { return CWurzelAufruf{r, code, text, nullptr}; };
  // The order matters where one command makes several calls: changing the archive prepares the
  // dialog, sends command 12 and then loads. The clean-up sends command 7 twice, first with "1"
  // and then with "0".
  const std::vector<Case> cases = {
      {ID_LUMETRA_FILE_OPEN, {ruf(Ruf::PopupDialog), ruf(Ruf::ArchivLaden)}},
      {IDC_OPEN_ARLU_DIALOG, {ruf(Ruf::DialogZeigen)}},
      {ID_ROOT_DIALOG_OEFFNEN, {ruf(Ruf::DialogZeigen)}},
      {IDC_ARCHIVSTRUKTUR_ZEIGEN, {ruf(Ruf::Kontextmenue, 3)}},
      {IDC_GRAPHMOD_BAUM_ZEIGEN, {ruf(Ruf::Kontextmenue, 2)}},
      {IDC_ARCHIV_WECHSELN, {ruf(Ruf::PopupDialog), ruf(Ruf::ExternesKommando, 12), ruf(Ruf::ArchivLaden)}},
      {IDC_DATENBANK_ZEIGEN, {ruf(Ruf::DatenbankAssistent)}},
      {IDC_ORDNER_LADEN, {ruf(Ruf::PopupDialog), ruf(Ruf::ArchivOrdnerLaden)}},
      {IDC_DATENBANK_VERBINDUNG, {ruf(Ruf::Kontextmenue, 4)}},
      {ID_PRINT_ALL_PAGES, {ruf(Ruf::ExternesKommando, 44)}},
      {IDC_DATENBANK_SUCHPFADE, {ruf(Ruf::DatenbankVerzeichnisse)}},
      {IDC_CALL_ARCHIVVERGLEICH, {ruf(Ruf::ArchivVergleich)}},
      {ID_DATENBANK_SCHNELLABFRAGE, {ruf(Ruf::DbSchnellabfrage)}},
      {IDC_OSTREL_CONNECTION, {ruf(Ruf::OstrelVerbindungen)}},
      {IDC_RESET_COLORTABLE, {ruf(Ruf::Farbverwaltung)}},
      {ID_PREFERRED_YMBRA, {ruf(Ruf::YmbraBevorzugen, 1), ruf(Ruf::ProjektGeaendert)}},
      {ID_PREFERRED_SQL, {ruf(Ruf::YmbraBevorzugen, 0), ruf(Ruf::ProjektGeaendert)}},
      {IDC_SEDIMENTFILTER, {ruf(Ruf::ExternesKommando, 7, L"1"), ruf(Ruf::ExternesKommando, 7, L"0")}},
  };
  for (const Case& c : cases) {
    // Handle() adds to the list, so each command needs an empty one.
    run->app.rufe.clear();
    Handle(c.id);
    EXPECT_EQ(run->app.rufe, c.rufe) << c.id;
  }
  // The handlers were called without pumping; what they posted is delivered here, while the
  // application is still running.
  uitest::PumpPending();
}

}  // namespace appbefehle
}  // namespace lumetratest
