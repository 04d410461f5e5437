// The dialogs that set up a project: a new project from the templates
// (byte for byte), the write-protection switches, the wave file settings
// and the project folder with its options of this computer.
#include <gtest/gtest.h>

#include <elsket/AtomicFile.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "LumetraTestSupport.h"
#include "lumetra/ProjektAnlegenDialog.h"
#include "lumetra/ProjektOptionenDialog.h"
#include "lumetra/ProjektPfadDialog.h"
#include "lumetra/SchreibschutzDlg.h"
#include "lumetra/WaveFilenameSettings.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace lumetratest {
namespace projektdialoge {

// The length from the first call includes the closing null, since -1 is passed: "abc" gives n = 4
// and a string of 3. The second call writes that null onto the string's own terminator. A failed
// conversion gives n = 0 and an empty string.
std::string Narrow(const wchar_t* text) {
  const int n = ::WideCharToMultiByte(1252, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  ::WideCharToMultiByte(1252, 0, text, -1, bytes.data(), n, nullptr, nullptr);
  return bytes;
}

// Shares the file for reading only: a file that still has a handle open for writing can't be
// opened here and reads as "<missing>". The comparisons after OK therefore also show that the
// dialog has closed its files.
std::string Bytes(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return "<missing>";
  std::string bytes(static_cast<size_t>(::GetFileSize(file, nullptr)), '\0');
  DWORD read = 0;
  if (!bytes.empty())
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  return bytes;
}

// Sends the notification straight to the dialog and returns when its handler is done. A plain
// check box keeps its state in this; Toggle is the helper that changes it too.
void Press(HWND dialog, int id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// A click on a check button as the user makes it: the state flips, then the
// dialog hears of it.
void Toggle(HWND dialog, int id) {
  // BM_SETCHECK changes a check box without notifying the parent, so Press has to follow. The
  // order matters: a handler that reads the button must find the new state.
  HWND button = ::GetDlgItem(dialog, id);
  const LRESULT state = ::SendMessageW(button, BM_GETCHECK, 0, 0);
  ::SendMessageW(button, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  Press(dialog, id);
}

bool Checked(HWND dialog, int id) {
  return ::SendMessageW(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id) {
  return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

void SavePicture(HWND dialog, const wchar_t* name) {
  RECT outer{};
  ::GetWindowRect(dialog, &outer);
  // The canvas has the size of the outer window, so frame and caption are in the picture too.
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

// Creates the dialog modeless, so the test goes on and drives it by messages; a modal loop would
// block it. The failure is an EXPECT because ASSERT can't be used in a function that returns a
// value.
template <class Dialog>
HWND Open(Dialog& dialog, UINT id) {
  EXPECT_TRUE(dialog.Create(id));
  dialog.ShowWindow(SW_SHOW);
  uitest::PumpPending();
  return dialog.GetSafeHwnd();
}

// Works whether or not OK or Cancel has already destroyed the window, so the tests call it at the
// end in either case. The pump then handles what is still in the queue.
template <class Dialog>
void Close(Dialog& dialog) {
  if (::IsWindow(dialog.GetSafeHwnd()))
    dialog.DestroyWindow();
  uitest::PumpPending();
}

// Message boxes are suppressed and recorded, so a test reads them from AfxGetMessageBoxRecord and
// doesn't wait for a user.
class CMessageBoxes : public testing::Test {
protected:
  void SetUp() override { AfxSetMessageBoxSuppressed(true); }
  // Runs after a failed ASSERT too, which leaves the test body early. Language and fault seam are
  // global and would otherwise carry over into the next test; the seam would even point to a local
  // object that is gone.
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    AfxSetUserDefaultLanguage(0);
    FileIO::CAtomicFile::SetFaultSeam(nullptr);
  }
};

// ---- new project

const char kBasis[] =
    "; C:\\P\\Lumetra.bse -- Lumetra Base Sea File\r\n\r\nApplicationFile:\tApplication.sea\r\n"
    "ConfigFile:\t\tLumetraConfig.sea\r\n\r\n";

// Compared as a whole, so tabs, blank lines and the order of the entries count.
const char kKonfiguration[] =
    "; LumetraConfig.sea\r\n\r\nBrisothModules: {\r\n\tCModule\t\t\tRoot\t\tModule\t\t0\r\n}\r\n\r\n"
    "Root.Modules: {\r\n\tCGtrArchivLumetra\t\tArchivLumetra\t\t\"Archive Evaluation\"\t\t55\r\n}\r\n\r\n\r\n"
    ";--------------------------------------------------------------\r\n; dll's to load\r\n\r\n"
    "LoadDll: {\r\n\tVarnholt\r\n\tTollarde\r\n\tOrvanel\r\n\tZandrel\r\n\tBelqora\r\n}\r\n\r\n";

TEST(ProjektVorlagenTest, BaseAndConfigurationFilesStandLineByLine) {
  const CString basis = ProjektVorlagen::Basisdatei(L"C:\\P\\Lumetra.bse");
  EXPECT_EQ(basis.GetLength(), 115);
  EXPECT_EQ(Narrow(basis.GetString()), kBasis);
  EXPECT_EQ(ProjektVorlagen::Konfigurationsdatei().GetLength(), 313);
  EXPECT_EQ(Narrow(ProjektVorlagen::Konfigurationsdatei().GetString()), kKonfiguration);
  EXPECT_EQ(ProjektVorlagen::OrdnerVon(L"C:\\P\\Lumetra.bse"), L"C:\\P\\");
  // Without a backslash the cut is after the colon, so a path relative to the drive keeps its
  // drive.
  EXPECT_EQ(ProjektVorlagen::OrdnerVon(L"D:Lumetra.bse"), L"D:");
}

TEST(ProjektVorlagenTest, ApplicationFileInEnglishAndGerman) {
  const CString english = ProjektVorlagen::Anwendungsdatei(false);
  const CString german = ProjektVorlagen::Anwendungsdatei(true);
  EXPECT_EQ(english.GetLength(), 992);
  EXPECT_EQ(german.GetLength(), 1015);
  // The two texts differ from the start: the English one begins with the preference line at
  // position 0, the German one has a comment line and a blank line before it.
  EXPECT_EQ(english.Find(L"PreferenceFile:\tPreference.sea \r\n"), 0);
  EXPECT_EQ(german.Find(L"; Application.sea\r\n\r\nPreferenceFile:\tPreference.sea \r\n"), 0);
  // The fragments begin with the line break before them, so a match must start at the beginning of
  // a line. The flags tell in which language a fragment must be found; a false is checked as
  // strictly as a true, so a text in the wrong language fails.
  const struct {
    const wchar_t* line;
    bool inEnglish;
    bool inGerman;
  } lines[] = {
      {L"\r\nApplicationWindowTitle: \"Archive Evaluation\"\r\n\r\nGraphModList: {\r\n", true, false},
      {L"\r\nApplicationWindowTitle: \"Archiv-Auswertung\"\r\n\r\nGraphModList: {\r\n", false, true},
      {L"\r\n\tCGLine\t\t\t\"Line\"\t\t\t\t62\r\n", true, true},
      {L"\r\n\tCGFrame\t\t\t\"Framed rectangle\"\t\t62\r\n", true, false},
      {L"\r\n\tCGTextBoxNumeric\t\"numerisches Textfeld\"\t\t63\r\n", false, true},
      {L"\r\n\tCGnScope\t\t\"Scope\"\t\t\t\t\t\t11\r\n", true, true},
      {L"\r\n\tCGWmf\t\t\t\"Windows Metafile (Wmf)\"\t62\r\n}\r\n\r\nGOutputWnd_PaperSizes: {\r\n", true, true},
      {L"\r\n\t\"Din A4\"\t\t\t\t21.0\t29.7\r\n", true, true},
      {L"\r\n\t\"Din A4, landscape\"\t\t\t29.7\t21.0\r\n", true, false},
      {L"\r\n\t\"Din A4 Querformat\"\t\t\t29.7\t21.0\r\n", false, true},
      {L"\r\n\t\"Letter\"\t\t \t\t21.59\t27.94\r\n", true, true},
      {L"\r\n\t\"Letter Querformat\"\t\t27.94\t21.59\r\n}\r\n\r\n\r\nCurveColors: {\r\n\t0 0 0 \r\n\t255 0 0 \r\n",
       false, true},
      {L"\r\n\t128 128 128 \r\n}\r\n\r\nArchivLumetra-LayoutListe: {\r\n}\r\n\r\n\r\n", true, true},
  };
  for (const auto& l : lines) {
    // Find gives -1 for a missing fragment, and 0 is a valid position, hence >= 0.
    EXPECT_EQ(english.Find(l.line) >= 0, l.inEnglish) << Narrow(l.line);
    EXPECT_EQ(german.Find(l.line) >= 0, l.inGerman) << Narrow(l.line);
  }
}

class ProjektAnlegenTest : public CMessageBoxes {
protected:
  testsupport::TempFolder folder;
};

// OK writes the three files: 1252 without a mark, CR LF.
TEST_F(ProjektAnlegenTest, OkWritesTheThreeFilesByTheUsersLanguage) {
  // 0x0409 is English (United States), 0x0c07 German (Austria): German text must also come for a
  // sublanguage other than 0x0407. Both passes use the same folder, so the second also shows that
  // existing files are replaced.
  for (const LANGID language : {LANGID(0x0409), LANGID(0x0c07)}) {
    AfxSetUserDefaultLanguage(language);
    const std::wstring base = folder / L"Lumetra.bse";
    CProjektAnlegenDialog dialog;
    HWND window = Open(dialog, IDD_PROJEKT_ANLEGEN);
    if (language == 0x0409)
      SavePicture(window, L"lumetra-new-project.png");
    ::SetDlgItemTextW(window, IDC_NEUPROJEKT_PFAD, base.c_str());
    Press(window, IDOK);
    EXPECT_EQ(dialog.m_basisPfad, base.c_str());
    EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
    Close(dialog);
    // The first line of the base file names its own path. In kBasis that is C:\P\Lumetra.bse, 16
    // characters from position 2 after "; ", and they are exchanged for the path in the temporary
    // folder.
    std::string expectedBase = kBasis;
    expectedBase.replace(2, 16, Narrow(base.c_str()));
    EXPECT_EQ(Bytes(base), expectedBase);
    EXPECT_EQ(Bytes(folder / L"LumetraConfig.sea"), kKonfiguration);
    const std::string application = Bytes(folder / L"Application.sea");
    // Code page 1252 has one byte for a character, so the sizes equal the lengths of the CString
    // texts.
    EXPECT_EQ(application.size(), language == 0x0409 ? 992u : 1015u);
    EXPECT_EQ(application, Narrow(ProjektVorlagen::Anwendungsdatei(language != 0x0409).GetString()));
  }
  // The files are read back as the seas of a project.
  ASSERT_TRUE(CSeaBase::Init((folder / L"Lumetra.bse").c_str()));
  // The German pass was the last to write, so its title is the one read back.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetString(L"ApplicationWindowTitle", 0, L""), L"Archiv-Auswertung");
  // This fixture's TearDown doesn't release the seas, unlike that of WaveEinstellungenTest, so the
  // test does it.
  CSeaBase::Cleanup();
}

TEST_F(ProjektAnlegenTest, AnEmptyPathAsksForOneAndWritesNothing) {
  CProjektAnlegenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_ANLEGEN);
  Press(window, IDOK);
  // The dialog must stay open so that the user can still enter a path.
  EXPECT_TRUE(::IsWindow(window));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, Text(IDS_CHOOSE_BASE_FILE).c_str());
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_ICONINFORMATION));
  Close(dialog);
}

TEST_F(ProjektAnlegenTest, AnUnwritableFolderShowsTheErrorAndTheDialogStays) {
  // Only the last folder of the path is missing; its parent exists and could be written to.
  const std::wstring base = folder / L"no such folder\\Lumetra.bse";
  CProjektAnlegenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_ANLEGEN);
  ::SetDlgItemTextW(window, IDC_NEUPROJEKT_PFAD, base.c_str());
  Press(window, IDOK);
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_TRUE(::IsWindowVisible(window));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, (L"Unable to read file\n" + base + L".").c_str());
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_ICONERROR));
  // Looks in the parent folder: the configuration file must not end up there when the folder of
  // the base file is missing.
  EXPECT_EQ(Bytes(folder / L"LumetraConfig.sea"), "<missing>");
  Close(dialog);
}

// Lets the steps before the replacement go through and fails only there, the point at which the
// target file would change.
struct CReplaceFails : FileIO::CAtomicFile::IFaultSeam {
  bool Fails(FileIO::CAtomicFile::Step step) override { return step == FileIO::CAtomicFile::Step::Replace; }
};

TEST_F(ProjektAnlegenTest, AFailedReplaceKeepsTheEarlierBaseFile) {
  const std::wstring base = folder / L"Lumetra.bse";
  // The earlier file has other content than the dialog would write, so even a partly replaced file
  // would show.
  ReplaceText(base, L"; an earlier project\r\nApplicationFile:\tOld.sea\r\n");
  const std::string before = Bytes(base);
  CReplaceFails seam;
  FileIO::CAtomicFile::SetFaultSeam(&seam);
  CProjektAnlegenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_ANLEGEN);
  ::SetDlgItemTextW(window, IDC_NEUPROJEKT_PFAD, base.c_str());
  Press(window, IDOK);
  // Taken out right after the press, before the checks and before the local seam goes out of
  // scope.
  FileIO::CAtomicFile::SetFaultSeam(nullptr);
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_EQ(Bytes(base), before);
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, (L"Unable to read file\n" + base + L".").c_str());
  Close(dialog);
}

// ---- write protection

// The switches are picture buttons that flip their own state when the click
// reaches them, as a real click does.

TEST_F(CMessageBoxes, SchreibschutzGlobalPresetLeavesOnlyTheGlobalSwitch) {
  CSchreibschutzDlg dialog;
  // With the preset the global switch shows as checked although globalerSchutz isn't set here, and
  // the three others are disabled. The press afterwards must not switch it off.
  dialog.globalVorgabe = true;
  dialog.aktuellerSchutz = 1;
  HWND window = Open(dialog, IDD_SCHREIBSCHUTZ);
  EXPECT_TRUE(Enabled(window, IDC_SCHUTZ_GLOBAL));
  for (int id : {IDC_SCHUTZ_AKTUELL, IDC_SCHUTZ_FENSTER, IDC_SCHUTZ_AUTOSPEICHERN})
    EXPECT_FALSE(Enabled(window, id)) << id;
  EXPECT_TRUE(Checked(window, IDC_SCHUTZ_GLOBAL));
  Press(window, IDC_SCHUTZ_GLOBAL);
  EXPECT_TRUE(Checked(window, IDC_SCHUTZ_GLOBAL));
  Close(dialog);
}

TEST_F(CMessageBoxes, SchreibschutzCurrentProtectionHoldsTheWindowSwitch) {
  CSchreibschutzDlg dialog;
  // Current protection disables the window switch but not the one for automatic saving.
  dialog.aktuellerSchutz = 1;
  dialog.fensterGesperrt = 1;
  dialog.autoSpeichern = 1;
  HWND window = Open(dialog, IDD_SCHREIBSCHUTZ);
  SavePicture(window, L"lumetra-write-protection.png");
  EXPECT_FALSE(Checked(window, IDC_SCHUTZ_GLOBAL));
  EXPECT_FALSE(Enabled(window, IDC_SCHUTZ_FENSTER));
  EXPECT_TRUE(Enabled(window, IDC_SCHUTZ_AUTOSPEICHERN));
  // Without the preset a press on the global switch has no effect: it stays unchecked, and OK
  // below stores 0 for it.
  Press(window, IDC_SCHUTZ_GLOBAL);
  EXPECT_FALSE(Checked(window, IDC_SCHUTZ_GLOBAL));
  // Switching the current protection off releases the window switch. It keeps the check from
  // fensterGesperrt = 1, and only the next press clears it.
  Press(window, IDC_SCHUTZ_AKTUELL);
  EXPECT_TRUE(Enabled(window, IDC_SCHUTZ_FENSTER));
  EXPECT_TRUE(Checked(window, IDC_SCHUTZ_FENSTER));
  Press(window, IDC_SCHUTZ_FENSTER);
  Press(window, IDC_SCHUTZ_AUTOSPEICHERN);
  // OK carries the states into the members: the three that began as 1 are now 0.
  Press(window, IDOK);
  EXPECT_EQ(dialog.globalerSchutz, 0);
  EXPECT_EQ(dialog.aktuellerSchutz, 0);
  EXPECT_EQ(dialog.fensterGesperrt, 0);
  EXPECT_EQ(dialog.autoSpeichern, 0);
  Close(dialog);
}

TEST_F(CMessageBoxes, SchreibschutzCancelKeepsTheMembers) {
  CSchreibschutzDlg dialog;
  HWND window = Open(dialog, IDD_SCHREIBSCHUTZ);
  // Both switches are pressed away from their initial 0, so a Cancel that copied the states would
  // leave a 1 in the members.
  Press(window, IDC_SCHUTZ_AUTOSPEICHERN);
  Press(window, IDC_SCHUTZ_FENSTER);
  Press(window, IDCANCEL);
  EXPECT_EQ(dialog.autoSpeichern, 0);
  EXPECT_EQ(dialog.fensterGesperrt, 0);
  Close(dialog);
}

// ---- wave file settings

class WaveEinstellungenTest : public CMessageBoxes {
protected:
  // The base class comes first so that a message box from Init is already suppressed. If Init
  // fails, the ASSERT skips the test body, but TearDown still runs.
  void SetUp() override {
    CMessageBoxes::SetUp();
    ASSERT_TRUE(CSeaBase::Init(sample.Base().c_str()));
  }
  void TearDown() override {
    CSeaBase::Cleanup();
    CMessageBoxes::TearDown();
  }
  // A member is destroyed after TearDown, so the copy outlives the seas that were opened from it.
  CSampleCopy sample;
};

TEST_F(WaveEinstellungenTest, DefaultsAreShownAndOkCreatesTheEntry) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // The fallback "<missing>" tells an absent element from a stored empty one. The sample has to be
  // without this entry, or the defaults below would prove nothing.
  ASSERT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 1, L"<missing>"), L"<missing>");
  CWaveFilenameSettings dialog;
  HWND window = Open(dialog, IDD_WAVE_EINSTELLUNGEN);
  SavePicture(window, L"lumetra-wave-settings.png");
  EXPECT_FALSE(Checked(window, IDC_WAVE_IM_EDITOR));
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_WAVE_EDITOR_ORDNER)),
            L"C:\\Program Files\\Korvan\\WunekWavEditor\\");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_WAVE_ORDNER)), L"D:\\Sound\\");
  // Showing the defaults must not write them; the entry comes only with OK.
  EXPECT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 1, L"<missing>"), L"<missing>");
  Press(window, IDOK);
  // The fallback is true, so false can come only from a stored value. Element 0 is the check box,
  // 1 the editor folder, 2 the wave folder.
  EXPECT_FALSE(sea->LookupGetBool(L"OpenWavesInWWE", 0, true));
  EXPECT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 1, L""), L"C:\\Program Files\\Korvan\\WunekWavEditor\\");
  EXPECT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 2, L""), L"D:\\Sound\\");
  Close(dialog);
}

TEST_F(WaveEinstellungenTest, FoldersGetTheirBackslashUnlessEmptyOrEndingInASlash) {
  const struct {
    const wchar_t* typed;
    const wchar_t* stored;
  } cases[] = {{L"C:\\X", L"C:\\X\\"}, {L"C:/X/", L"C:/X/"}, {L"", L""}, {L"C:\\Y\\", L"C:\\Y\\"}};
  CResourceSea* sea = CSeaBase::ApplicationSea();
  for (const auto& c : cases) {
    // A new dialog for each case reads what the one before has stored. The check box therefore
    // goes true, false, true, false over the four passes.
    CWaveFilenameSettings dialog;
    HWND window = Open(dialog, IDD_WAVE_EINSTELLUNGEN);
    ::SetDlgItemTextW(window, IDC_WAVE_EDITOR_ORDNER, c.typed);
    ::SetDlgItemTextW(window, IDC_WAVE_ORDNER, c.typed);
    Toggle(window, IDC_WAVE_IM_EDITOR);
    Press(window, IDOK);
    EXPECT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 1, L"<none>"), c.stored) << Narrow(c.typed);
    EXPECT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 2, L"<none>"), c.stored) << Narrow(c.typed);
    Close(dialog);
  }
  // The check box flipped four times from false.
  EXPECT_FALSE(sea->LookupGetBool(L"OpenWavesInWWE", 0, true));
  CWaveFilenameSettings dialog;
  HWND window = Open(dialog, IDD_WAVE_EINSTELLUNGEN);
  Toggle(window, IDC_WAVE_IM_EDITOR);
  ::SetDlgItemTextW(window, IDC_WAVE_ORDNER, L"E:\\Other");
  Press(window, IDCANCEL);
  EXPECT_FALSE(sea->LookupGetBool(L"OpenWavesInWWE", 0, true));
  // The folder of the last case is still stored, not the one typed before Cancel.
  EXPECT_EQ(sea->LookupGetString(L"OpenWavesInWWE", 2, L"<none>"), L"C:\\Y\\");
  Close(dialog);
}


// ---- project options

class ProjektOptionenTest : public WaveEinstellungenTest {
protected:
  void TearDown() override {
    // The resource language is global; the German test changes it and relies on this to set it
    // back, also when an ASSERT ends that test early.
    AfxSetResourceLanguage(0x0409);
    WaveEinstellungenTest::TearDown();
  }
  // Gives one element of an entry of the application sea as text; "<missing>" stands for an entry
  // or element that isn't there.
  static CString Element(const wchar_t* key, std::size_t index) {
    return CSeaBase::ApplicationSea()->LookupGetString(key, index, L"<missing>");
  }
  static std::wstring ComboText(HWND dialog, int id) { return uitest::WindowText(::GetDlgItem(dialog, id)); }
  // The dialogs aren't handed this object, yet what OK does to a project shows in its
  // HasUnsavedChanges.
  CLumetraApp app;
};

TEST_F(ProjektOptionenTest, WithoutTheKeysTheDefaultsAreShownAndWritten) {
  CProjektOptionenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_OPTIONEN);
  SavePicture(window, L"lumetra-project-options.png");
  EXPECT_EQ(ComboText(window, IDC_OPT_EXPORTFORMAT), L"Html (Excel)");
  EXPECT_TRUE(Checked(window, IDC_OPT_SPALTEN));
  EXPECT_FALSE(Checked(window, IDC_OPT_ZEILEN));
  EXPECT_FALSE(Checked(window, IDC_OPT_RUNDEN));
  // The number of decimal places can be edited only while rounding is checked; the two toggles
  // below go through both directions.
  EXPECT_FALSE(Enabled(window, IDC_OPT_STELLEN));
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_OPT_STELLEN)), L"2");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_OPT_SPALTENTRENNER)), L"; ");
  EXPECT_EQ(ComboText(window, IDC_OPT_DEZIMALTRENNER), L". (point)");
  EXPECT_TRUE(Checked(window, IDC_OPT_TITEL));
  EXPECT_TRUE(Checked(window, IDC_OPT_ZEITZONE_ORIGINAL));
  EXPECT_EQ(ComboText(window, IDC_OPT_ZEITZONE_VORGABE), L"(not set)");
  // U+2042 is the sign shown for a result name that isn't set. It belongs to the display only: OK
  // stores "-" for it, as the loop over LongResultNames checks.
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_OPT_ERGEBNIS_NOK)), L"\x2042");
  EXPECT_TRUE(Enabled(window, IDC_OPT_UNICODE));
  // Nothing is created by opening.
  EXPECT_EQ(Element(L"StandardExportFormat", 0), L"<missing>");
  Toggle(window, IDC_OPT_RUNDEN);
  EXPECT_TRUE(Enabled(window, IDC_OPT_STELLEN));
  Toggle(window, IDC_OPT_RUNDEN);
  EXPECT_FALSE(Enabled(window, IDC_OPT_STELLEN));
  Press(window, IDOK);
  // Format, columns or rows, rounding, decimal places, column separator, decimal separator (0
  // point, 1 comma) and title. Element 7 must be missing, so the entry has exactly seven.
  const wchar_t* expected[] = {L"htm", L"cols", L"0", L"2", L"; ", L"0", L"1"};
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(Element(L"StandardExportFormat", i), expected[i]) << i;
  EXPECT_EQ(Element(L"StandardExportFormat", 7), L"<missing>");
  // Mode 1 is the original time zone, and -1 stands for "(not set)". The fallback 9 is neither, so
  // a missing element fails.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 0, 9), 1);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 1, 9), -1);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Element(L"LongResultNames", i), L"-");
  // Entries were created, but with the values that held before as defaults, so neither the time
  // zone nor the project counts as changed.
  EXPECT_FALSE(dialog.m_zeitzoneGeaendert);
  EXPECT_FALSE(app.HasUnsavedChanges());
  Close(dialog);
}

TEST_F(ProjektOptionenTest, StoredWordsNamesAndSeparatorsAreTakenByTheirRules) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // XLS is shown as Html (Excel) and comes back as htm, and Rows comes back as rows: OK writes the
  // words in one form, whatever was stored. Rounding is on with 4 places, the separator is empty,
  // the decimal separator is a comma and the title is off.
  sea->SetLine(L"StandardExportFormat", L"XLS Rows 1 4 \"\" 1 0");
  // "-" and "" both stand for a name that isn't set and are shown alike.
  sea->SetLine(L"LongResultNames", L"Good - \"\" Broken");
  CProjektOptionenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_OPTIONEN);
  EXPECT_EQ(ComboText(window, IDC_OPT_EXPORTFORMAT), L"Html (Excel)");
  EXPECT_TRUE(Checked(window, IDC_OPT_ZEILEN));
  EXPECT_TRUE(Enabled(window, IDC_OPT_STELLEN));
  EXPECT_EQ(ComboText(window, IDC_OPT_DEZIMALTRENNER), L", (comma)");
  const wchar_t* shown[] = {L"Good", L"\x2042", L"\x2042", L"Broken"};
  // Counts on the four control ids being consecutive, in the order of the elements in
  // LongResultNames.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_OPT_ERGEBNIS_OK + i)), shown[i]) << i;
  ::SetDlgItemTextW(window, IDC_OPT_ERGEBNIS_OK, L"Failed");
  ::SetDlgItemTextW(window, IDC_OPT_ERGEBNIS_NOK, L"");
  ::SetDlgItemTextW(window, IDC_OPT_ERGEBNIS_NEV, L"-");
  ::SetDlgItemTextW(window, IDC_OPT_SPALTENTRENNER, L"");
  Press(window, IDOK);
  // An empty field and a typed "-" both end up as "-"; the untouched fourth name stays as it was.
  const wchar_t* stored[] = {L"Failed", L"-", L"-", L"Broken"};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Element(L"LongResultNames", i), stored[i]) << i;
  // The emptied separator is stored as the default "; ", while the other values are kept from the
  // line set above.
  const wchar_t* format[] = {L"htm", L"rows", L"1", L"4", L"; ", L"1", L"0"};
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_EQ(Element(L"StandardExportFormat", i), format[i]) << i;
  // A result name changed.
  EXPECT_TRUE(app.HasUnsavedChanges());
  Close(dialog);
}

TEST_F(ProjektOptionenTest, TimeZoneModeCodePageAndTheTreeOption) {
  {
    CProjektOptionenDialog dialog;
    HWND window = Open(dialog, IDD_PROJEKT_OPTIONEN);
    ::SetDlgItemTextW(window, IDC_OPT_CODEPAGE, L"1250");
    Toggle(window, IDC_OPT_KEINE_INHALTSKNOTEN);
    Press(window, IDOK);
    EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"UseAnsiCodepage", 0, 0), 1250);
    // The tree option goes into the messages sea, not the application sea, and like the code page
    // it doesn't mark the project as changed.
    EXPECT_TRUE(CSeaBase::MessagesSea()->LookupGetBool(L"MwArchiveKeineInhaltsknoten", 0, false));
    EXPECT_FALSE(dialog.m_zeitzoneGeaendert);
    EXPECT_FALSE(app.HasUnsavedChanges());
    Close(dialog);
  }
  // A second dialog shows that the values are read back from the seas, and it changes only the
  // time zone, so the flags checked at the end come from that alone.
  CProjektOptionenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_OPTIONEN);
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_OPT_CODEPAGE)), L"1250");
  EXPECT_TRUE(Checked(window, IDC_OPT_KEINE_INHALTSKNOTEN));
  ::SendMessageW(::GetDlgItem(window, IDC_OPT_ZEITZONE_ORIGINAL), BM_SETCHECK, BST_UNCHECKED, 0);
  ::SendMessageW(::GetDlgItem(window, IDC_OPT_ZEITZONE_UTC), BM_SETCHECK, BST_CHECKED, 0);
  HWND zones = ::GetDlgItem(window, IDC_OPT_ZEITZONE_VORGABE);
  // The test selects index 1, which needs at least two entries.
  ASSERT_GT(::SendMessageW(zones, CB_GETCOUNT, 0, 0), 1);
  ::SendMessageW(zones, CB_SETCURSEL, 1, 0);
  // What gets stored is the item data of the zone, not its index in the list.
  const int zone = static_cast<int>(::SendMessageW(zones, CB_GETITEMDATA, 1, 0));
  // The radio buttons were set without a notification, and BM_SETCHECK doesn't clear the others of
  // a group, so the test cleared the original one itself. OK has to read the buttons as they
  // stand.
  Press(window, IDOK);
  EXPECT_TRUE(dialog.m_zeitzoneGeaendert);
  // Mode 2 is UTC, against 1 for the original time zone.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 0, 9), 2);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"ZeitzonenOrtszeitKorrektur", 1, 9), zone);
  EXPECT_TRUE(app.HasUnsavedChanges());
  Close(dialog);
}

TEST_F(ProjektOptionenTest, GermanSeparatorsAndTheUnicodeSwitchOfAProtectedProject) {
  // 1031 is 0x0407, German. Language and protection status are set before the dialog is created,
  // since they decide the texts and the switches it opens with.
  AfxSetResourceLanguage(1031);
  CSeaBase::SetGlobalWriteProtectionStatus(2);
  CProjektOptionenDialog dialog;
  HWND window = Open(dialog, IDD_PROJEKT_OPTIONEN);
  HWND separators = ::GetDlgItem(window, IDC_OPT_DEZIMALTRENNER);
  // CB_GETLBTEXT reads both entries without selecting them; 40 characters are ample for these
  // texts.
  wchar_t text[40] = {};
  ::SendMessageW(separators, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L". (Punkt)");
  ::SendMessageW(separators, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L", (Komma)");
  EXPECT_FALSE(Enabled(window, IDC_OPT_UNICODE));
  Press(window, IDCANCEL);
  Close(dialog);
  // The status is static and isn't reset by the fixture here, so the test sets it itself.
  CSeaBase::SetGlobalWriteProtectionStatus(1);
  // Cancel must not have created the entry.
  EXPECT_EQ(Element(L"StandardExportFormat", 0), L"<missing>");
}

// ---- project folder

class ProjektPfadTest : public WaveEinstellungenTest {
protected:
  void SetUp() override {
    WaveEinstellungenTest::SetUp();
    // The tests read and write the profile through app, so its key is set before they run.
    app.SetRegistryKey(L"Korvan");
  }
  void TearDown() override {
    // The opener is static; without this the one set by a test would stay in use for later tests.
    CProjektPfadDialog::SetOrdnerOeffner(nullptr);
    WaveEinstellungenTest::TearDown();
  }
  // Declared before app, so it is built first and destroyed after it.
  CProfileGuard profile;
  CWinApp app{L"Lumetra"};
};

// The opener captures nothing, so it leaves the folder it was given here for the test to compare.
CString g_geoeffnet;

TEST_F(ProjektPfadTest, WithoutSettingsOkWritesOneAndZero) {
  // Takes the place of the real opener, so the press on the Explorer button opens no window.
  CProjektPfadDialog::SetOrdnerOeffner([](HWND, const CString& folder) { g_geoeffnet = folder; });
  CProjektPfadDialog dialog;
  // Both tests call this before the window is created, so the controls come up with the prepared
  // values.
  dialog.Vorbereiten();
  HWND window = Open(dialog, IDD_PROJEKT_PFAD);
  SavePicture(window, L"lumetra-project-folder.png");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_PFAD_BASISDATEI)), L"GearboxBench.bse");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_PFAD_ORDNER)), sample.Folder());
  EXPECT_TRUE(Checked(window, IDC_PFAD_MERKEN));
  EXPECT_FALSE(Checked(window, IDC_PFAD_VOSPEL));
  Press(window, IDC_PFAD_IM_EXPLORER);
  EXPECT_EQ(g_geoeffnet, sample.Folder().c_str());
  Press(window, IDOK);
  // The fallback 7 is neither 0 nor 1, so a value that OK didn't write fails the check.
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"RememberProject", 7), 1u);
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"VospelProjectOverride", 7), 0u);
  Close(dialog);
}

TEST_F(ProjektPfadTest, StoredValuesAreShownAndCancelWritesNothing) {
  // Both values are the opposite of what the dialog shows without settings, so the states below
  // can come only from the stored ones.
  SetProfileInt(L"Settings", L"RememberProject", 0);
  SetProfileInt(L"Settings", L"VospelProjectOverride", 1);
  CProjektPfadDialog dialog;
  dialog.Vorbereiten();
  HWND window = Open(dialog, IDD_PROJEKT_PFAD);
  EXPECT_FALSE(Checked(window, IDC_PFAD_MERKEN));
  EXPECT_TRUE(Checked(window, IDC_PFAD_VOSPEL));
  // Both boxes are flipped before Cancel, so writing them would turn 0 and 1 into 1 and 0.
  Toggle(window, IDC_PFAD_MERKEN);
  Toggle(window, IDC_PFAD_VOSPEL);
  Press(window, IDCANCEL);
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"RememberProject", 7), 0u);
  EXPECT_EQ(app.GetProfileInt(L"Settings", L"VospelProjectOverride", 7), 1u);
  Close(dialog);
}

}  // namespace projektdialoge
}  // namespace lumetratest
