// The report-generator module in a test bench's module tree that sends the
// three commands of a test run; its core is a real archive evaluation root
// on a report project in a folder of the test's own (a base sea listing one
// layout page, the page, and a Rapport sea with the Rapport "Report" that
// writes a line and brings the page to the front). What the core's codes do
// is seen in its state: the loaded archive, the Rapport's line, the printed
// job, the open pages and the sheet.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cadrimo/cadrimo.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <orvanel/orvanel.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MemorySeas.h"
#include "RapportLaufHelpers.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/FailingStep.h"
#include "support/PrintSupport.h"
#include "support/TempFolder.h"
#include "support/TestMainFrame.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace reportgeneratortest {

using rapporttest::Zeilen;

// Control ids of the settings window.
constexpr int kAktiv = 1024;
// The ids must match those of the settings dialog, because Klick, Frei and Durchsucht reach the
// controls through them.
constexpr int kBedingung = 1063;
constexpr int kProjekt = 1045;
constexpr int kMakro = 1344;
constexpr int kReportSetup = 1050;
constexpr int kJetztStarten = 1051;
constexpr int kArchiv = 1054;
constexpr int kAnwenden = 1154;

// What the Rapport "Report" writes when it runs.
const wchar_t* const kReportZeile = L"report made";

// One message as the PrWin output handler receives it. The text is copied, so it stays readable
// after the handler has returned.
struct Meldung {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// An archive of measurements with types Tn and serials Sn.
archivefixture::Bytes ReportArchivBytes(int first, int count) {
  archivefixture::BaseNames names;
  names.tables[0] = {{1, "M1"}};
  names.tables[1] = {{1, "I1"}};
  names.tables[2] = {{1, "C1"}};
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  archivefixture::Bytes bytes;
  // Each measurement is a complete block with its own name tables, and the blocks are simply put
  // one behind the other. With first 4 and count 3 the archive holds the serials S4, S5 and S6.
  for (int n = first; n < first + count; ++n) {
    const archivefixture::Bytes one = archivefixture::MeasurementNames(
        archivefixture::T(n), names, {archivefixture::InfoStoreWith("S" + std::to_string(n), {})});
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

// Replaces a file that is already there. A write that puts down fewer bytes than asked counts as a
// failure as well.
bool ReportDateiSchreiben(const std::wstring& path, const archivefixture::Bytes& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return false;
  DWORD put = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(h);
  return ok;
}

// A file that cannot be opened gives an empty result, the same as an empty file. Tests that
// compare two files therefore check first that the file is there.
archivefixture::Bytes ReportDateiLesen(const std::wstring& path) {
  archivefixture::Bytes bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return bytes;
  bytes.resize(GetFileSize(h, nullptr));
  DWORD got = 0;
  if (!bytes.empty())
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(h);
  return bytes;
}

// True for folders as well as files, since it asks only whether the path has attributes. The test
// with a folder in the place of the copy depends on that.
bool ReportDa(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The search pattern is the folder with "*" appended, so the folder must end in a backslash.
// Subfolders are listed along with the files.
std::vector<std::wstring> Dateien(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..")
      names.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // Windows promises no order for the search, so the names are sorted before they are compared
  // with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

class ReportGeneratorTest : public testing::Test {
protected:
  void SetUp() override {
    // The default sea folder of the in-memory project is the working folder.
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    vorherigerOrdner = previous;
    // This must come before the seas are made, because they take the working folder as their
    // default sea folder. Relative project paths such as "Reports\Report.sea" are then resolved
    // below the temporary folder.
    ASSERT_TRUE(SetCurrentDirectoryW(standard.Path().c_str()));
    seas = std::make_unique<orvaneltest::CMemorySeas>();
    CreateDirectoryW((standard / L"Reports").c_str(), nullptr);
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
    // The handler holds a pointer to this fixture, so TearDown must uninstall it before the
    // fixture is destroyed.
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      meldungen.push_back({c, s, text ? text : L""});
    });
    // Suppressed boxes are answered with OK and recorded, so a test cannot hang on one, and Boxen
    // can read their texts.
    AfxSetMessageBoxSuppressed(true, IDOK);
  }
  // Takes things down in the reverse order of their use: the bench and the program's root go
  // first, while the frame and the seas they work with still exist, then the frame, then the seas.
  // Pending messages are pumped in between so that windows can finish closing.
  void TearDown() override {
    BankAbbauen();
    programmRoot.reset();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
    PrWin::UninstallOutputHandler();
    // The write protection is global to the process. A test that sets it and then stops at an
    // assertion would otherwise leave it on for the tests that follow.
    CSeaBase::SetGlobalWriteProtectionStatus(0);
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
    seas.reset();
    // Windows does not remove a folder that is the working folder of a process, so it is left
    // here, before the TempFolder members are destroyed.
    SetCurrentDirectoryW(vorherigerOrdner.c_str());
  }

  // The report project in its folder (below the default sea folder unless
  // told otherwise); the path of its base file.
  std::wstring Projekt(const std::wstring& folder, const wchar_t* macro = L"Report") {
    // File names are appended directly to the folder, so it must be given with its final
    // backslash. A folder that already exists is no error here.
    CreateDirectoryW(folder.c_str(), nullptr);
    CResourceSea layout(4001);
    layout.Create();
    layout.LookupSetString(L"LayoutName", L"Bericht", 0);
    EXPECT_TRUE(layout.SaveAs((folder + L"Bericht.sea").c_str()));

    CResourceSea rapports(4001);
    rapports.Create();
    CRapportListe liste;
    // The macro writes the line that Reports counts and then brings the page to the front, so a
    // run leaves a trace in the messages and an open page. The Rapport "Other" gives the macro box
    // a second choice.
    Zeilen(*liste.NeuerRapport(macro), {{L"Stdout:", kReportZeile}, {L"Layouts:OnForeground", L"Bericht"}});
    Zeilen(*liste.NeuerRapport(L"Other"), {{L"Stdout:", L"other"}});
    CParameterListe globals;
    CRapportSpeicher::Schreiben(rapports, liste, globals);
    EXPECT_TRUE(rapports.SaveAs((folder + L"Rapports.sea").c_str()));

    CResourceSea base(4001);
    base.Create();
    // The list names the page by its file name alone; the file lies in the same folder as the base
    // sea.
    CResourceList(&base, L"ArchivLumetra-LayoutListe").AddLineTail()->SetString(L"Bericht.sea", 0);
    // The page prints without asking.
    base.LookupSetInt(L"ArchivLumetra-Druckoption", 0, 0);
    const std::wstring path = folder + L"Report.sea";
    EXPECT_TRUE(base.SaveAs(path.c_str()));
    return path;
  }
  std::wstring Projekt() { return Projekt(standard / L"Reports\\"); }

  // The bench's tree: a root and the module below it, made by class name;
  // the phases Create, PostCreate and Idle sent.
  CPersoltReportGenerator& Bank() {
    // The root must be connected, created and made top module before the module is added below it.
    // Init then takes the root into the tree, and the two create steps run the later phases, in
    // which a stored project is loaded.
    bankRoot = new CModule(L"Test bench");
    bankRoot->ConnectCommandDispatcher(baum.CommandDispatcher());
    bankRoot->Create(L"Pruefstand", nullptr);
    bankRoot->SetTopModule(bankRoot);
    CModule* module = CModuleMaker::CreateModule(L"CPersoltReportGenerator", L"ReportGen", L"Report Generator",
                                                 L"", 12, bankRoot, baum.CommandDispatcher());
    EXPECT_NE(module, nullptr);
    bankRoot->AddModule(module);
    baum.Init(bankRoot);
    baum.CreateStep2();
    baum.CreateStep3();
    // The pointer is a shortcut into the tree. BankAbbauen clears it together with bankRoot once
    // the tree has deleted its modules.
    generator = dynamic_cast<CPersoltReportGenerator*>(module);
    return *generator;
  }
  // The bench with the project loaded and the module set to report.
  CPersoltReportGenerator& BankMitKern(int premise = 0) {
    const std::wstring project = Projekt();
    // Both entries must be preset before Bank, because the module reads them while it is created.
    // The six numbers are active, print all, keep pages, immediately, no report on playback and
    // the premise, so this module is active, does not print and keeps its pages open.
    seas->Preset(seas->Application(), L"ReportGen-ModulAktiv", (L"1, 0, 1, 0, 1, " + std::to_wstring(premise)).c_str());
    seas->Preset(seas->Application(), L"ReportGen-ReportTemplate", L"\"Reports\\Report.sea\", \"Report\"");
    CPersoltReportGenerator& g = Bank();
    EXPECT_NE(g.Kern(), nullptr) << "the stored project is loaded at creation";
    return g;
  }
  void BankAbbauen() {
    // TearDown calls this again after a test that took its bench down itself, so a second call
    // must do nothing.
    if (!bankRoot)
      return;
    baum.DeleteModules();
    bankRoot = nullptr;
    generator = nullptr;
    uitest::PumpPending();
  }
  CPersoltReportGeneratorDlg& Einstellungen() { return *generator->Dialog(); }

  // One test run as the bench sends it.
  void Einsetzen() {
    baum.DoCommand(mcInsertCandidate);
    uitest::PumpPending();
  }
  void Nachbearbeiten(const std::wstring& archive) {
    // The post-processing command carries its step number in its text and in the first parameter.
    // The archive path is passed as a plain pointer, which stays valid for the length of the call.
    baum.DoCommand(mcArchivePostProcessing::CommandText(1), 1, nullptr, archive.c_str());
    uitest::PumpPending();
  }
  void Entfernt() {
    baum.DoCommand(mcPostRemoveCandidate);
    uitest::PumpPending();
  }
  // The order is that of a real run: the insert command clears up after the run before,
  // post-processing makes the work copy, and the remove command makes the report from it.
  void Lauf(const std::wstring& archive) {
    Einsetzen();
    Nachbearbeiten(archive);
    Entfernt();
  }

  std::wstring Archiv(const std::wstring& name, int first = 1, int count = 2) {
    const std::wstring path = ablage / name;
    EXPECT_TRUE(ReportDateiSchreiben(path, ReportArchivBytes(first, count)));
    return path;
  }

  // Counts the messages that contain the line of the Rapport "Report". The messages of a test add
  // up, so a second run gives 2 unless meldungen is cleared in between.
  int Reports() const {
    int n = 0;
    for (const Meldung& m : meldungen)
      n += m.text.find(kReportZeile) != std::wstring::npos;
    return n;
  }
  std::vector<std::wstring> KernSerien() const {
    std::vector<std::wstring> serials;
    CMessungReferenzSammlung& all = generator->Kern()->Messungen();
    for (std::uint64_t i = 0; i < all.Anzahl(); ++i)
      serials.push_back(all.Messung(i)->Seriennummer().GetString());
    // Sorted as text, so the result does not depend on the order in the core. S10 would stand
    // before S9.
    std::sort(serials.begin(), serials.end());
    return serials;
  }
  std::vector<std::wstring> KernArchive() const {
    CStringList list;
    generator->Kern()->ArchiveAuflisten(list);
    std::vector<std::wstring> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
      names.emplace_back(list.GetNext(pos).GetString());
    return names;
  }
  // Asks about index 0, the one layout page the project lists.
  bool SeiteOffen() const { return generator->Kern()->LayoutSeite()->LayoutIstOffen(0); }
  // Takes just the messages of the General category in the given style, so warnings and plain
  // messages can be checked apart.
  std::vector<std::wstring> Texte(PrWin::Style style) const {
    std::vector<std::wstring> texts;
    for (const Meldung& m : meldungen)
      if (m.style == style && m.category == PrWin::General)
        texts.push_back(m.text);
    return texts;
  }
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.emplace_back(r.text.GetString());
    return texts;
  }

  // The window of the settings, on screen.
  CPersoltReportGeneratorDlg& Fenster() {
    // The settings object exists from the creation of the module; this gives it a window. After it
    // has been closed, the window has to be opened again before controls are used.
    generator->OnPopupDialog();
    uitest::PumpPending();
    EXPECT_TRUE(Einstellungen().GetSafeHwnd() != nullptr);
    return Einstellungen();
  }
  // Sends the parent the message a click would cause. That does not toggle a check box, so tests
  // set the check mark first and then call this.
  void Klick(int id) {
    CWnd& d = Einstellungen();
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
    uitest::PumpPending();
  }
  bool Frei(int id) { return Einstellungen().GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // As the browse button ends: the chosen file in the field, then the
  // control's message.
  void Durchsucht(int id, const std::wstring& path) {
    // The text must be in the field before the message is sent, because the dialog takes the path
    // from there.
    Einstellungen().SetDlgItemText(id, path.c_str());
    Einstellungen().SendMessage(WM_XEDITBROWSE_COMPLETED, static_cast<WPARAM>(id), 0);
    uitest::PumpPending();
  }

  std::wstring vorherigerOrdner;
  testsupport::TempFolder standard;
  testsupport::TempFolder ablage;
  CWinApp app{L"OrvanelReportGenerator"};
  std::unique_ptr<orvaneltest::CMemorySeas> seas;
  uitest::CTestMainFrame* frame = nullptr;
  // Stands in for the printer: it counts the calls of a print job and keeps the document name, so
  // no paper is used.
  CCanvasPrintSource printer;
  std::vector<Meldung> meldungen;
  CModuleTree baum;
  CModule* bankRoot = nullptr;
  CPersoltReportGenerator* generator = nullptr;
  testsupport::TempFolder programmProjekt;
  // Declared before programmRoot, which is connected to it, so the dispatcher outlives the root.
  CCommandDispatcher programmDispatcher;
  std::unique_ptr<CGtrArchivLumetra> programmRoot;
};

// ---------------------------------------------------------------------------
// Registration, creation, context menu

TEST_F(ReportGeneratorTest, ARegisteredClassMadeByNameListensToTheThreeCommands) {
  CModuleRegister search;
  // The bench knows the module by its class name as text, and the register must lead from that
  // text to the runtime class.
  EXPECT_EQ(search.SearchModule(L"CPersoltReportGenerator"), RUNTIME_CLASS(CPersoltReportGenerator));
  CPersoltReportGenerator& g = Bank();
  EXPECT_EQ(g.Kern(), nullptr);
  EXPECT_EQ(g.NachbearbeitungsSchritt(), 1);
  EXPECT_EQ(mcArchivePostProcessing::CommandText(1), L"DiesesArchivLumetrieren");
  // One client per command: two would make a run answer the same command twice, none would make
  // the module deaf to it.
  for (const CString& command : {CString(mcInsertCandidate), CString(mcPostRemoveCandidate),
                                 mcArchivePostProcessing::CommandText(1)})
    EXPECT_EQ(baum.CommandDispatcher()->NrClients(command), 1) << testsupport::W(command);
  EXPECT_EQ(Einstellungen().GetDialogTitle(), L"Report Generator");
  EXPECT_FALSE(Einstellungen().m_shown);
  EXPECT_EQ(Einstellungen().GetSafeHwnd(), nullptr) << "made, not shown";

  // The defaults of the settings.
  EXPECT_EQ(Einstellungen().m_aktiv, 0);
  EXPECT_EQ(Einstellungen().m_bedingung, 0);
  EXPECT_EQ(Einstellungen().m_alleDrucken, 0);
  EXPECT_EQ(Einstellungen().m_sofort, 0);
  EXPECT_EQ(Einstellungen().m_keinReportBeiWiedergabe, 1);
  EXPECT_EQ(Einstellungen().m_seitenBehalten, 1);
  // The dash stands for "no macro chosen" and is also the one entry of the macro box when there is
  // no core.
  EXPECT_EQ(Einstellungen().m_makroName, L"\x2014");

  BankAbbauen();
  EXPECT_EQ(baum.CommandDispatcher()->NrClients(mcInsertCandidate), 0) << "the module takes its clients along";
}

TEST_F(ReportGeneratorTest, AStoredProjectThatIsGoneLoadsNoCoreAndIsNotMade) {
  seas->Preset(seas->Application(), L"ReportGen-ReportTemplate", L"\"Reports\\Gone.sea\", \"Report\"");
  CPersoltReportGenerator& g = Bank();
  EXPECT_EQ(g.Kern(), nullptr);
  // Opening a sea for a path that does not exist could create the file, so the test checks that a
  // missing project is left missing. The path stays in the settings all the same, and no message
  // box appears during creation.
  EXPECT_FALSE(ReportDa(standard / L"Reports\\Gone.sea"));
  EXPECT_EQ(Einstellungen().m_projektPfad.CompareNoCase((standard / L"Reports\\Gone.sea").c_str()), 0);
  EXPECT_TRUE(Boxen().empty());
  Lauf(Archiv(L"Run.rdt"));
  EXPECT_FALSE(ReportDa(ablage / L"Run.rd$"));
}

TEST_F(ReportGeneratorTest, TheContextMenuOffersSettingsAndDisplayWhichWithoutCoreAsksForAProject) {
  CPersoltReportGenerator& g = Bank();
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  // This item is there before the module builds its menu. It is replaced, and the two new items
  // get the ids after it, 701 and 702.
  menu.AppendMenu(MF_STRING, 700, L"first");
  EXPECT_EQ(g.BuildContextMenu(&menu), 2);
  ASSERT_EQ(menu.GetMenuItemCount(), 2);
  CString text;
  menu.GetMenuString(0, text, MF_BYPOSITION);
  EXPECT_EQ(text, L"Settings...");
  EXPECT_EQ(menu.GetMenuItemID(0), 701u);
  menu.GetMenuString(1, text, MF_BYPOSITION);
  EXPECT_EQ(text, L"Display");
  EXPECT_EQ(menu.GetMenuItemID(1), 702u);

  // Item 2 is "Display". With no core there is no sheet to show, so an error box asks for a
  // project.
  g.ProcessContextMenu(2);
  ASSERT_EQ(Boxen(), std::vector<std::wstring>{L"Specify a valid project first."});
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));

  // Catches the check mark the module sets, so the state of the menu item can be read without a
  // real menu. It starts at -1, which no update sets here.
  struct CHaken : CCmdUI {
    int check = -1;
    void SetCheck(int nCheck) override { check = nCheck; }
  } haken;
  g.OnUpdateUserIfCommand(1, &haken);
  EXPECT_EQ(haken.check, 0);
  g.ProcessContextMenu(1);
  uitest::PumpPending();
  EXPECT_TRUE(Einstellungen().m_shown);
  EXPECT_TRUE(Einstellungen().GetSafeHwnd() != nullptr);
  g.OnUpdateUserIfCommand(1, &haken);
  EXPECT_EQ(haken.check, 1);
  // Asked again it only comes to the top.
  const HWND window = Einstellungen().GetSafeHwnd();
  // The same window handle before and after shows that no second window was made.
  g.OnUserIfCommand(1);
  EXPECT_EQ(Einstellungen().GetSafeHwnd(), window);
}

TEST_F(ReportGeneratorTest, TheSetupShowsTheCoresSheetOnItsLayoutPage) {
  CPersoltReportGenerator& g = BankMitKern();
  CGtrArchivLumetra& kern = *g.Kern();
  EXPECT_EQ(kern.UserIfName(), L"Report Generation Core");
  EXPECT_EQ(kern.InstanceName(), L"ArchivLumetra");
  EXPECT_EQ(kern.BitmapId(), 55);
  // The core works on the sea of the report project, not on the application sea of the bench, and
  // it is the root of a module tree of its own.
  EXPECT_EQ(kern.ApplicationSea(), g.ProjektSea());
  EXPECT_EQ(CString(kern.ProjectPath()).CompareNoCase((standard / L"Reports\\").c_str()), 0);
  EXPECT_EQ(g.KernBaum()->RootModule(), &kern);
  EXPECT_EQ(kern.LayoutSeite()->AnzahlSeiten(), 1u);
  g.ReportSetupOeffnen();
  uitest::PumpPending();
  EXPECT_TRUE(kern.DialogIstSichtbar());
  EXPECT_EQ(kern.Sheet()->GetActivePage(), kern.LayoutSeite());
  EXPECT_TRUE(Boxen().empty());
}

// ---------------------------------------------------------------------------
// Report generator, conditions and copies

TEST_F(ReportGeneratorTest, ThePremiseAndThePlaybackFlagDecideWhetherARunGetsAReport) {
  const struct {
    int premise;
    int result;  // 2 stands for no result set
    bool playback;
    int noReportOnPlayback;
    bool report;
  } cases[] = {
      {0, 2, false, 1, true},  {0, 0, false, 1, true},  {1, 2, false, 1, false}, {1, 1, false, 1, false},
      {1, 0, false, 1, true},  {2, 1, false, 1, true},  {2, 0, false, 1, false}, {2, 2, false, 1, false},
      {0, 1, true, 1, false},  {0, 1, true, 0, true},
  };
  CPersoltReportGenerator& g = BankMitKern();
  const std::wstring archive = Archiv(L"Run.rdt");
  for (const auto& c : cases) {
    // The settings are written straight into the dialog object, which holds them whether or not
    // its window is open.
    Einstellungen().m_bedingung = c.premise;
    Einstellungen().m_keinReportBeiWiedergabe = c.noReportOnPlayback;
    McSetGlobalResult(c.result);
    McSetPlaybackStatus(wpWavPlaybackRunning, c.playback);
    meldungen.clear();
    // A full run also clears up after the case before: the insert command empties the core and
    // deletes the old copy, so the 0 measurements and the missing copy belong to this case.
    Lauf(archive);
    const std::wstring what = L"premise " + std::to_wstring(c.premise) + L", result " + std::to_wstring(c.result) +
                              (c.playback ? L", playback" : L"");
    EXPECT_EQ(Reports(), c.report ? 1 : 0) << what;
    EXPECT_EQ(g.Kern()->AnzahlMessungen(), c.report ? 2 : 0) << what;
    EXPECT_EQ(ReportDa(ablage / L"Run.rd$"), c.report) << what;
  }
  // The last cases leave playback running, so it is switched off again for what follows.
  McSetPlaybackStatus(wpWavPlaybackRunning, false);
}

// With the message deleted, the global result is 2. Premise 1 is met by the result 0 alone, so
// this run gets no report.
TEST_F(ReportGeneratorTest, NoResultSetCountsAsNotOk) {
  BankMitKern(1);
  seas->Messages().Delete(L"CandidateOK");
  ASSERT_EQ(McGetGlobalResult(), 2);
  Lauf(Archiv(L"Run.rdt"));
  EXPECT_EQ(Reports(), 0);
}

TEST_F(ReportGeneratorTest, AnInactiveModuleACoreWithoutMacroOrAnEmptyTextMakeNoCopy) {
  CPersoltReportGenerator& g = BankMitKern();
  const std::wstring archive = Archiv(L"Run.rdt");
  // The two runs are stopped by different settings: the first by the active switch, the second by
  // the empty macro name. Neither leaves a copy, but post-processing still notes the folder of the
  // archive, which the next clean-up uses.
  Einstellungen().m_aktiv = 0;
  Lauf(archive);
  Einstellungen().m_aktiv = 1;
  Einstellungen().m_makroName.Empty();
  Lauf(archive);
  EXPECT_EQ(Reports(), 0);
  EXPECT_FALSE(ReportDa(ablage / L"Run.rd$"));
  EXPECT_EQ(CString(g.ArchivOrdner()).CompareNoCase(ablage.Path().c_str()), 0) << "the folder is kept all the same";
  Einstellungen().m_makroName = L"Report";
  // An empty path names no archive, so there is nothing to copy although the module is active and
  // has a macro again.
  Nachbearbeiten(L"");
  EXPECT_TRUE(g.Arbeitskopie().IsEmpty());
}

TEST_F(ReportGeneratorTest, ADottedArchiveGetsItsCopyBesideItAndTheReportIsLoadedRunPrintedAndClosed) {
  CPersoltReportGenerator& g = BankMitKern();
  Einstellungen().m_alleDrucken = 1;
  Einstellungen().m_seitenBehalten = 0;
  const std::wstring archive = Archiv(L"A.B.rdt", 4, 3);
  // The core holds another archive before: code 13 empties it first.
  g.KernKommando(11, Archiv(L"Before.rdt", 9, 1).c_str());
  // Makes sure that S9 really is in the core. When the later check finds just S4 to S6, it proves
  // that the core was emptied and not added to.
  ASSERT_EQ(KernSerien(), std::vector<std::wstring>{L"S9"});

  Einsetzen();
  // A copy left from before stands where the new one goes: it is replaced.
  const std::wstring copy = ablage / L"A.B.rd$";
  // Three bytes differ from any real archive, so the comparison after post-processing shows that
  // the old copy was replaced.
  ASSERT_TRUE(ReportDateiSchreiben(copy, {9, 9, 9}));
  Nachbearbeiten(archive);
  EXPECT_EQ(CString(g.Arbeitskopie()).CompareNoCase(copy.c_str()), 0);
  ASSERT_TRUE(ReportDa(copy));
  EXPECT_EQ(ReportDateiLesen(copy), ReportDateiLesen(archive));
  // Without "immediately", post-processing just makes the copy; the report waits for the remove
  // command.
  EXPECT_EQ(Reports(), 0) << "not during the Remove sequence";
  Entfernt();

  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(KernSerien(), (std::vector<std::wstring>{L"S4", L"S5", L"S6"}));
  ASSERT_EQ(KernArchive().size(), 1u);
  EXPECT_EQ(CString(KernArchive()[0].c_str()).CompareNoCase(copy.c_str()), 0) << "the copy, not the archive";
  // The report name is the file name without its last extension and with the remaining dots as
  // underscores, so "A.B.rd$" gives "A_B". The same name goes to the print job.
  EXPECT_EQ(Einstellungen().m_archivFeld, L"A_B");
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.docName, L"A_B");
  EXPECT_FALSE(SeiteOffen()) << "without 'keep pages' code 45 closes them";
  EXPECT_FALSE(g.Kern()->DialogIstSichtbar());
  EXPECT_TRUE(Texte(PrWin::Plain).empty() || Reports() == 1);
}

TEST_F(ReportGeneratorTest, KeptPagesStayOpenUntilTheNextRunAndNoPrintingWithoutPrintAll) {
  CPersoltReportGenerator& g = BankMitKern();
  Lauf(Archiv(L"Run.rdt"));
  EXPECT_EQ(Reports(), 1);
  EXPECT_TRUE(SeiteOffen());
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  EXPECT_FALSE(g.Kern()->DialogIstSichtbar()) << "code 5 hides the sheet";

  // The next run begins: 45, 13 and 5, the work copy forgotten and deleted.
  Einsetzen();
  // The insert command clears up in full: the page is closed, the core is empty and the copy is
  // gone. The archive itself stays, because the clean-up looks for work copies by their ending.
  EXPECT_FALSE(SeiteOffen());
  EXPECT_EQ(g.Kern()->AnzahlMessungen(), 0);
  EXPECT_TRUE(g.Arbeitskopie().IsEmpty());
  EXPECT_FALSE(ReportDa(ablage / L"Run.rd$"));
  EXPECT_TRUE(ReportDa(ablage / L"Run.rdt"));
}

TEST_F(ReportGeneratorTest, ImmediatelyMakesTheReportTwiceAndPrintsTwice) {
  BankMitKern();
  Einstellungen().m_sofort = 1;
  Einstellungen().m_alleDrucken = 1;
  const std::wstring archive = Archiv(L"Run.rdt");
  Einsetzen();
  // With "immediately" set, post-processing makes the copy and the report in one go. The remove
  // command does not check for that and makes the report a second time, so each run prints two
  // jobs.
  Nachbearbeiten(archive);
  EXPECT_EQ(Reports(), 1) << "during the Remove sequence";
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  Entfernt();
  EXPECT_EQ(Reports(), 2) << "and again after it";
  EXPECT_EQ(printer.Count("StartDoc"), 2);
}

TEST_F(ReportGeneratorTest, AReportInTheCoreLeavesTheProgramsOwnRootAsItWas) {
  // The program's root on the bench's seas, holding measurements of its own.
  programmRoot = std::make_unique<CGtrArchivLumetra>();
  // Gives the program's root a Rapport sea in a folder of its own, so it does not share a store
  // with the report project.
  seas->Preset(seas->Application(), CRapportSpeicher::kPfadSchluessel,
               (L"\"" + programmProjekt / L"Rapports.sea" + L"\"").c_str());
  programmRoot->AttachApplicationSea(&seas->Application(), programmProjekt.Path().c_str());
  programmRoot->ConnectCommandDispatcher(&programmDispatcher);
  programmRoot->Create(L"ArchivLumetra", nullptr);
  // Command 11 loads an archive into the root. The serials are S20 and S21, which cannot be mixed
  // up with the S1 to S3 of the report.
  programmRoot->OnExternesKommando(11, nullptr, Archiv(L"Program.rdt", 20, 2).c_str(), nullptr);
  ASSERT_EQ(programmRoot->AnzahlMessungen(), 2);
  CRapport* own = programmRoot->RapportSeite()->Speicher().m_Liste.NeuerRapport(L"Own");
  // The Rapport is made directly in the list, so the test gives it the root on which its commands
  // are to run.
  own->m_Wurzel = programmRoot.get();
  Zeilen(*own, {{L"Stdout:", L"own run"}});

  CPersoltReportGenerator& g = BankMitKern();
  Einstellungen().m_alleDrucken = 1;
  Lauf(Archiv(L"Run.rdt", 1, 3));
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(KernSerien(), (std::vector<std::wstring>{L"S1", L"S2", L"S3"}));
  EXPECT_EQ(programmRoot->AnzahlMessungen(), 2);
  // S20 and S21 both begin with "S2", so the check holds whichever of them comes first.
  EXPECT_EQ(programmRoot->Messungen().Messung(0)->Seriennummer().Left(2), L"S2");
  EXPECT_FALSE(programmRoot->LayoutSeite()->AnzahlSeiten() > 0);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  // The request to abort is shared by the Rapports of the process. One left over from the report
  // would stop the program's own Rapport further down.
  EXPECT_FALSE(CRapport::AbbruchAngefordert());

  // And the program's root still runs its own Rapports.
  meldungen.clear();
  // Command 51 runs a Rapport by its name and answers 1 when it ran.
  EXPECT_EQ(programmRoot->OnExternesKommando(51, nullptr, L"Own", nullptr), 1);
  uitest::PumpPending();
  bool ran = false;
  for (const Meldung& m : meldungen)
    ran = ran || m.text.find(L"own run") != std::wstring::npos;
  EXPECT_TRUE(ran);
  EXPECT_EQ(g.Kern()->AnzahlMessungen(), 3) << "the core is not touched by it";
  // The windows of the program's root are closed while frame and seas still exist, since TearDown
  // goes on to take those away.
  programmRoot->DialogSchliessen();
  programmRoot->AlleLayoutsSchliessen();
  uitest::PumpPending();
}

TEST_F(ReportGeneratorTest, EachRootHasItsOwnFirstShowingThatReopensItsPages) {
  programmRoot = std::make_unique<CGtrArchivLumetra>();
  seas->Preset(seas->Application(), CRapportSpeicher::kPfadSchluessel,
               (L"\"" + programmProjekt / L"Rapports.sea" + L"\"").c_str());
  programmRoot->AttachApplicationSea(&seas->Application(), programmProjekt.Path().c_str());
  programmRoot->ConnectCommandDispatcher(&programmDispatcher);
  programmRoot->Create(L"ArchivLumetra", nullptr);
  CResourceSea page(4001);
  page.Create();
  page.LookupSetString(L"LayoutName", L"Program page", 0);
  ASSERT_TRUE(page.SaveAs((programmProjekt / L"P.sea").c_str()));
  CLayoutViewContainer* programmSeite = programmRoot->LayoutSeite()->LayoutLaden(L"P.sea");
  ASSERT_NE(programmSeite, nullptr);
  ASSERT_FALSE(programmRoot->LayoutSeite()->LayoutIstOffen(0));
  // The page is marked to be open at start but is not open yet. It is opened when its root is
  // shown for the first time, which is the event this test follows.
  programmSeite->TheSea()->LookupSetBool(L"BeimStartOffen", true, 0);

  // A report project whose sheet was open at its last exit: the core shows
  // it when it is created.
  const std::wstring project = Projekt();
  {
    // The sea lives in a block of its own so that it is closed before the core opens the same
    // file.
    CResourceSea base(4001);
    ASSERT_TRUE(base.Create(project.c_str(), false));
    base.LookupSetInt(L"ArchivLumetra-BeimStartOffen", 1, 0);
    ASSERT_TRUE(base.UpdateFile());
  }
  seas->Preset(seas->Application(), L"ReportGen-ReportTemplate", L"\"Reports\\Report.sea\", \"Report\"");
  CPersoltReportGenerator& g = Bank();
  uitest::PumpPending();
  ASSERT_NE(g.Kern(), nullptr);
  // The core has now had its first showing. If the note of that were shared between roots, the
  // program's page would stay closed below.
  EXPECT_TRUE(g.Kern()->DialogIstOffen());

  programmRoot->OnPopupDialog();
  uitest::PumpPending();
  EXPECT_TRUE(programmRoot->LayoutSeite()->LayoutIstOffen(0)) << "the core's showing was not the program's";
  programmRoot->DialogSchliessen();
  programmRoot->AlleLayoutsSchliessen();
  uitest::PumpPending();
}

// ---------------------------------------------------------------------------
// Failures and clean-up

TEST_F(ReportGeneratorTest, AMissingArchiveIsAWarningAndNothingElse) {
  // No file is at this path. Post-processing gives one warning and makes no copy, so the remove
  // command has no copy to miss and stays silent.
  CPersoltReportGenerator& g = BankMitKern();
  const std::wstring missing = ablage / L"Gone.rdt";
  Einsetzen();
  Nachbearbeiten(missing);
  EXPECT_EQ(Texte(PrWin::Warning), std::vector<std::wstring>{L"Report Generator: target file '" + missing +
                                                              L"' not found! (Already moved to outbox?)\n"});
  EXPECT_TRUE(g.Arbeitskopie().IsEmpty());
  Entfernt();
  EXPECT_EQ(Reports(), 0);
  EXPECT_TRUE(Texte(PrWin::Plain).empty());
}

TEST_F(ReportGeneratorTest, AWorkCopyGoneAfterRemoveIsReportedAndGivesNoReport) {
  CPersoltReportGenerator& g = BankMitKern();
  Einsetzen();
  Nachbearbeiten(Archiv(L"Run.rdt"));
  const std::wstring copy = ablage / L"Run.rd$";
  // The copy is deleted between post-processing and removal. The module still knows its path, so
  // it reports the loss and leaves the core empty.
  ASSERT_TRUE(DeleteFileW(copy.c_str()));
  Entfernt();
  EXPECT_EQ(Texte(PrWin::Plain), std::vector<std::wstring>{L"Report Generator: '" + copy +
                                                           L"' was lost after 'Remove'. (Accidentally moved to outbox?)\n"});
  EXPECT_EQ(Reports(), 0);
  EXPECT_EQ(g.Kern()->AnzahlMessungen(), 0);
  EXPECT_TRUE(g.Arbeitskopie().IsEmpty());
  meldungen.clear();
  // The module forgot the path when it reported the loss, so a second remove command has nothing
  // to look for.
  Entfernt();
  EXPECT_TRUE(meldungen.empty()) << "forgotten: said once";
}

TEST_F(ReportGeneratorTest, AFailedCopyIsReportedWithTheSystemsReasonLeavesNoHalfCopyAndNoReport) {
  CPersoltReportGenerator& g = BankMitKern();
  const std::wstring archive = Archiv(L"Run.rdt");
  // A folder stands where the copy should go: it cannot be replaced.
  const std::wstring copy = ablage / L"Run.rd$";
  // A file cannot replace a folder of the same name, which makes the copying fail at its last step
  // without any test hook.
  ASSERT_TRUE(CreateDirectoryW(copy.c_str(), nullptr));
  Einsetzen();
  EXPECT_TRUE(ReportDa(copy)) << "the clean-up leaves folders alone";
  Nachbearbeiten(archive);
  const std::vector<std::wstring> texts = Texte(PrWin::Plain);
  ASSERT_EQ(texts.size(), 1u);
  // The text of the reason depends on the language of the system, so the test checks the fixed
  // start, the three closing characters and that something stands between them.
  const std::wstring start = L"Report Generator: failed to copy '" + archive + L"' to '" + copy + L"' (";
  EXPECT_EQ(texts[0].substr(0, start.size()), start) << texts[0];
  EXPECT_EQ(texts[0].substr(texts[0].size() - 3), L").\n");
  EXPECT_GT(texts[0].size(), start.size() + 3) << "a reason is named";
  EXPECT_TRUE(g.Arbeitskopie().IsEmpty());
  // What is left is the folder made by the test and the archive. A temporary file of the failed
  // copy would appear as a third name.
  EXPECT_EQ(Dateien(ablage.Path()), (std::vector<std::wstring>{L"Run.rd$", L"Run.rdt"})) << "no temporary file left";
  Entfernt();
  EXPECT_EQ(Reports(), 0);
}

TEST_F(ReportGeneratorTest, TheRunBeginDeletesEveryWorkCopyOfTheLastFolderAndReportsOneItCannotDelete) {
  CPersoltReportGenerator& g = BankMitKern();
  // A full run comes first, because the clean-up works in the folder of the last archive and has
  // none before that.
  Lauf(Archiv(L"Run.rdt"));
  ASSERT_TRUE(ReportDa(ablage / L"Run.rd$"));
  // Copies of earlier runs, other files and a folder of the pattern.
  for (const wchar_t* name : {L"Old1.rd$", L"old2.RD$", L"Keep.rdt", L"Keep.rd$x", L"Locked.rd$"})
    ASSERT_TRUE(ReportDateiSchreiben(ablage / name, {1, 2, 3}));
  // The name matches the pattern, but it is a folder, and the clean-up must pass over it without a
  // message.
  ASSERT_TRUE(CreateDirectoryW((ablage / L"Folder.rd$").c_str(), nullptr));
  // A copy held open by someone else cannot be deleted.
  HANDLE held = CreateFileW((ablage / L"Locked.rd$").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  meldungen.clear();
  Einsetzen();
  // Closed only after the clean-up, so that the deletion met the file while it was held without
  // sharing.
  CloseHandle(held);
  // The "Old" copies are gone, whatever the case of their ending. "Keep.rd$x" merely begins like a
  // work copy and stays. It is listed before "Keep.rdt" because "$" sorts before "t". The held
  // file did not stop the others from being deleted and gave the single message.
  EXPECT_EQ(Dateien(ablage.Path()),
            (std::vector<std::wstring>{L"Folder.rd$", L"Keep.rd$x", L"Keep.rdt", L"Locked.rd$", L"Run.rdt"}));
  const std::vector<std::wstring> texts = Texte(PrWin::Plain);
  ASSERT_EQ(texts.size(), 1u);
  const std::wstring start = L"Report Generator: failed to delete '" + ablage / L"Locked.rd$" + L"' (";
  EXPECT_EQ(texts[0].substr(0, start.size()), start) << texts[0];
  EXPECT_EQ(g.Kern()->AnzahlMessungen(), 0);
}

TEST_F(ReportGeneratorTest, TheCleanUpNeedsAnAbsoluteFolderThatFitsThePatternBuffer) {
  // Nothing post-processed yet: no folder, nothing deleted.
  Bank();
  ASSERT_TRUE(ReportDateiSchreiben(ablage / L"Old.rd$", {1}));
  // No archive has been post-processed, so there is no folder to clean, and a copy lying elsewhere
  // is left alone.
  Einsetzen();
  EXPECT_TRUE(ReportDa(ablage / L"Old.rd$"));

  // The pattern of a folder at the buffer's edge: 259 characters fit, 260 not.
  const struct {
    int folderLength;  // with its backslash
    bool fits;
  } cases[] = {{260 - 1 - 5, true}, {260 - 5, false}, {400, false}};
  // The pattern "*.rd$" adds 5 characters. A folder of 254 makes 259, which with the closing zero
  // fills a buffer of 260; a folder of 255 makes 260 and leaves no room for the zero.
  for (const auto& c : cases) {
    // The drive part has 3 characters and the final backslash 1, so folderLength - 4 letters bring
    // the path to exactly the wanted length.
    CString folder = CString(L"C:\\") + CString(L'x', c.folderLength - 4) + L"\\";
    ASSERT_EQ(folder.GetLength(), c.folderLength);
    meldungen.clear();
    ReportArbeitskopie::AlleLoeschen(folder, L"RG");
    // The folder that fits does not exist, and that is no error, so it gives no message. One that
    // is too long is refused with a message instead of being cut, since a cut pattern would search
    // a different folder.
    EXPECT_EQ(meldungen.size(), c.fits ? 0u : 1u) << c.folderLength;
    if (!c.fits && !meldungen.empty())
      EXPECT_EQ(meldungen[0].text.find(L"RG: folder '"), 0u) << testsupport::W(CString(meldungen[0].text.c_str()));
  }
}

TEST_F(ReportGeneratorTest, AFailingProjectLoadSaysSoAndTheEarlierCoreStays) {
  CPersoltReportGenerator& g = BankMitKern();
  CGtrArchivLumetra* before = g.Kern();
  const CString path = (standard / L"Missing\\Folder\\Report.sea").c_str();
  // Here the folders of the path are missing too. The earlier core and its project path must stay
  // in use when the new one cannot be loaded.
  EXPECT_FALSE(g.ProjektLaden(path));
  EXPECT_EQ(Boxen(), std::vector<std::wstring>{std::wstring(L"Failed to load Report Generation Project from ") +
                                               path.GetString() + L"!"});
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(g.Kern(), before);
  EXPECT_EQ(CString(g.ProjektPfad()).CompareNoCase((standard / L"Reports\\Report.sea").c_str()), 0);

  // A project held open by another program without sharing is refused too.
  const std::wstring other = Projekt(standard / L"Other\\");
  HANDLE held = CreateFileW(other.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(g.ProjektLaden(other.c_str()));
  CloseHandle(held);
  EXPECT_EQ(g.Kern(), before);
  // The same project loads once the handle is closed, so the refusal came from the lock and not
  // from the file. A new core may lie at the address of the old one, so the path shows the change.
  EXPECT_TRUE(g.ProjektLaden(other.c_str()));
  EXPECT_NE(g.Kern(), nullptr);
  EXPECT_EQ(CString(g.ProjektPfad()).CompareNoCase(other.c_str()), 0);
}

// ---------------------------------------------------------------------------
// Settings and dialog

TEST_F(ReportGeneratorTest, TheSettingsAreSixIntsAndTheProjectRelativeBelowTheDefaultFolder) {
  CPersoltReportGenerator& g = Bank();
  CPersoltReportGeneratorDlg& d = Einstellungen();
  d.m_aktiv = 1;
  d.m_alleDrucken = 1;
  d.m_seitenBehalten = 0;
  d.m_sofort = 1;
  d.m_keinReportBeiWiedergabe = 0;
  d.m_bedingung = 2;
  d.m_projektPfad = (standard / L"Reports\\Report.sea").c_str();
  d.m_makroName = L"Report";
  g.Lookup(lookup::write);
  CResourceSea& sea = seas->Application();
  // The stored order is active, print all, keep pages, immediately, no report on playback,
  // premise. The values are mixed so that two swapped neighbours would mostly show. A new setting
  // has to go behind these six, or stored files would be read wrongly.
  const int expected[6] = {1, 1, 0, 1, 0, 2};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(sea.LookupGetInt(L"ReportGen-ModulAktiv", static_cast<std::size_t>(i), -1), expected[i]) << i;
  // The project lies below the default sea folder, so that part of the path is left out and the
  // settings still fit when the whole folder is moved.
  EXPECT_EQ(sea.LookupGetString(L"ReportGen-ReportTemplate", 0, L"?"), L"Reports\\Report.sea");
  EXPECT_EQ(sea.LookupGetString(L"ReportGen-ReportTemplate", 1, L"?"), L"Report");

  // Outside the default folder the path stays absolute.
  d.m_projektPfad = (ablage / L"Report.sea").c_str();
  g.Lookup(lookup::write);
  EXPECT_EQ(sea.LookupGetString(L"ReportGen-ReportTemplate", 0, L"?"), CString((ablage / L"Report.sea").c_str()));

  // Read back, the stored relative path becomes absolute.
  sea.SetLine(L"ReportGen-ReportTemplate", L"\"Reports\\Report.sea\", \"Other\"");
  sea.SetLine(L"ReportGen-ModulAktiv", L"0, 0, 1, 0, 1, 1");
  // The values now in the sea differ from those in the dialog object, so the checks show that
  // reading takes them over.
  g.Lookup(lookup::read);
  EXPECT_EQ(d.m_projektPfad.CompareNoCase((standard / L"Reports\\Report.sea").c_str()), 0);
  EXPECT_EQ(d.m_makroName, L"Other");
  EXPECT_EQ(d.m_aktiv, 0);
  EXPECT_EQ(d.m_bedingung, 1);
}

TEST_F(ReportGeneratorTest, AnInstanceNameOfOver99CharactersGivesKeysCutTo99) {
  // Built by hand instead of through Bank, because the instance name has to be chosen. bankRoot is
  // still set, so TearDown takes this tree down as well.
  bankRoot = new CModule(L"Test bench");
  bankRoot->ConnectCommandDispatcher(baum.CommandDispatcher());
  bankRoot->Create(L"Pruefstand", nullptr);
  bankRoot->SetTopModule(bankRoot);
  const CString instance(L'n', 120);
  CModule* module = CModuleMaker::CreateModule(L"CPersoltReportGenerator", instance, L"RG", L"", 12, bankRoot,
                                               baum.CommandDispatcher());
  bankRoot->AddModule(module);
  baum.Init(bankRoot);
  static_cast<CPersoltReportGenerator*>(module)->Lookup(lookup::write);
  // The whole key is cut, not just the instance name: 99 times "n" leaves no room for
  // "-ModulAktiv", so the entry is found under the letters alone. The default -1 stands for an
  // entry that is not there.
  EXPECT_NE(seas->Application().LookupGetInt(CString(L'n', 99), 0, -1), -1);
}

TEST_F(ReportGeneratorTest, FileSaveSavesTheCoreAndItsProjectUnlessGloballyWriteProtected) {
  CPersoltReportGenerator& g = BankMitKern();
  const std::wstring project = standard / L"Reports\\Report.sea";
  g.ProjektSea()->LookupSetString(L"Marker", L"saved", 0);
  // With status 3 the save command must leave the project file as it was; with status 2, further
  // down, it writes. The marker is set in memory before both, so it can reach the file only by a
  // save.
  CSeaBase::SetGlobalWriteProtectionStatus(3);
  baum.DoCommand(mcSetSpecialMode, CSpecialModeClient::modeFileSave, nullptr, mcFileSave);
  {
    // A second sea on the same file shows what is on disk, whatever the core's own sea holds in
    // memory.
    CResourceSea reread(4001);
    ASSERT_TRUE(reread.Create(project.c_str(), true));
    EXPECT_EQ(reread.LookupGetString(L"Marker", 0, L"-"), L"-");
  }
  CSeaBase::SetGlobalWriteProtectionStatus(2);
  baum.DoCommand(mcSetSpecialMode, CSpecialModeClient::modeFileSave, nullptr, mcFileSave);
  CResourceSea reread(4001);
  ASSERT_TRUE(reread.Create(project.c_str(), true));
  EXPECT_EQ(reread.LookupGetString(L"Marker", 0, L"-"), L"saved");
  EXPECT_NE(reread.LookupGetInt(L"ArchivLumetra-Optionen", 0, -1), -1) << "the core's own FileSave ran first";
  EXPECT_EQ(seas->Application().LookupGetInt(L"ReportGen-ModulAktiv", 0, -1), 1) << "and the module's settings";
}

TEST_F(ReportGeneratorTest, ShutdownEndsTheCoreClosingItsPagesAndSavingItsProject) {
  CPersoltReportGenerator& g = BankMitKern();
  Lauf(Archiv(L"Run.rdt"));
  ASSERT_TRUE(SeiteOffen());
  g.ProjektSea()->LookupSetString(L"Marker", L"at the end", 0);
  // Shutdown is sent after a run with kept pages, so the core ends while a page is still open.
  // Core, tree and project sea are gone afterwards, and the marker proves that the project was
  // saved before that.
  baum.DoCommand(mcSetSpecialMode, CSpecialModeClient::modeShutdown, nullptr, mcShutdown);
  uitest::PumpPending();
  EXPECT_EQ(g.Kern(), nullptr);
  EXPECT_EQ(g.KernBaum(), nullptr);
  EXPECT_EQ(g.ProjektSea(), nullptr);
  CResourceSea reread(4001);
  ASSERT_TRUE(reread.Create((standard / L"Reports\\Report.sea").c_str(), true));
  EXPECT_EQ(reread.LookupGetString(L"Marker", 0, L"-"), L"at the end");
  // Without a core the steps of a run do nothing.
  meldungen.clear();
  // The module is still connected and gets the three commands, but has no core to work with. It
  // makes no copy either, since nobody would use it.
  Lauf(Archiv(L"Next.rdt"));
  EXPECT_EQ(Reports(), 0);
  EXPECT_FALSE(ReportDa(ablage / L"Next.rd$"));
}

TEST_F(ReportGeneratorTest, WithoutCoreTheMacroBoxHoldsOnlyTheDashAndTheCoreButtonsAreOff) {
  Bank();
  CPersoltReportGeneratorDlg& d = Fenster();
  ASSERT_EQ(d.m_makroBox.GetCount(), 1);
  CString text;
  d.m_makroBox.GetLBText(0, text);
  EXPECT_EQ(text, L"\x2014");
  EXPECT_EQ(d.m_makroBox.GetCurSel(), 0);
  EXPECT_FALSE(Frei(kReportSetup));
  EXPECT_FALSE(Frei(kJetztStarten));
  EXPECT_FALSE(Frei(kMakro));
  EXPECT_FALSE(Frei(kBedingung)) << "the premise needs the active switch";
  d.CheckDlgButton(kAktiv, BST_CHECKED);
  // The check mark is set on the line before; this click message is what makes the dialog enable
  // the controls that depend on it.
  Klick(kAktiv);
  EXPECT_TRUE(Frei(kBedingung));
  // The premise box in its order with its data.
  ASSERT_EQ(d.m_bedingungBox.GetCount(), 3);
  const wchar_t* premises[3] = {L"for every test run", L"only for not OK test runs", L"only for OK test runs"};
  for (int i = 0; i < 3; ++i) {
    d.m_bedingungBox.GetLBText(i, text);
    EXPECT_EQ(text, premises[i]);
    // The item data is the value stored as the premise. Here it equals the position, but the
    // dialog takes it from the entry, so the two must stay together.
    EXPECT_EQ(static_cast<int>(d.m_bedingungBox.GetItemData(i)), i);
  }
  d.OnReportSetup();
  EXPECT_EQ(Boxen(), std::vector<std::wstring>{L"Specify a valid project first."});
}

TEST_F(ReportGeneratorTest, ApplyTakesThePremiseFromItsEntryAndTheMacroFromTheBox) {
  BankMitKern();
  CPersoltReportGeneratorDlg& d = Fenster();
  EXPECT_TRUE(Frei(kReportSetup));
  EXPECT_TRUE(Frei(kJetztStarten));
  EXPECT_TRUE(Frei(kMakro));
  // The two entries are the Rapports "Report" and "Other" of the project. With a core loaded the
  // dash is no longer in the box.
  ASSERT_EQ(d.m_makroBox.GetCount(), 2);
  CString text;
  d.m_makroBox.GetLBText(d.m_makroBox.GetCurSel(), text);
  EXPECT_EQ(text, L"Report");
  d.m_makroBox.SelectString(-1, L"Other");
  d.m_bedingungBox.SetCurSel(2);
  // 1055 is the box for printing all pages: after Apply its mark is found in m_alleDrucken.
  d.CheckDlgButton(1055, BST_CHECKED);
  Klick(kAnwenden);
  EXPECT_EQ(d.m_makroName, L"Other");
  EXPECT_EQ(d.m_bedingung, 2);
  EXPECT_EQ(d.m_alleDrucken, 1);
  EXPECT_TRUE(d.m_shown);

  // Cancel takes nothing over and closes.
  d.m_bedingungBox.SetCurSel(0);
  // The box stands at 0 when Cancel is pressed, but the premise stays 2. The controls reach the
  // settings through Apply or OK, not when they change.
  Klick(IDCANCEL);
  EXPECT_EQ(d.m_bedingung, 2);
  EXPECT_FALSE(d.m_shown);
  EXPECT_EQ(d.GetSafeHwnd(), nullptr);
  // OK takes over and closes.
  Fenster().m_bedingungBox.SetCurSel(1);
  Klick(IDOK);
  EXPECT_EQ(d.m_bedingung, 1);
  EXPECT_FALSE(d.m_shown);
  // Closed by its frame it is not shown either.
  Fenster().SendMessage(WM_CLOSE);
  uitest::PumpPending();
  EXPECT_FALSE(d.m_shown);
  EXPECT_EQ(d.GetSafeHwnd(), nullptr);
}

TEST_F(ReportGeneratorTest, StartNowTriesTheMacroOnTheChosenArchiveUntilAnAutomaticReportReplacesIt) {
  CPersoltReportGenerator& g = BankMitKern();
  CPersoltReportGeneratorDlg& d = Fenster();
  const std::wstring tried = Archiv(L"Tried.rdt", 30, 1);
  Klick(kJetztStarten);
  EXPECT_EQ(Reports(), 0) << "no archive chosen";

  // The chosen path is kept in m_gewaehltesArchiv, apart from the text in the field. "Start now"
  // works from that choice and needs neither a run nor a work copy.
  Durchsucht(kArchiv, tried);
  EXPECT_EQ(d.m_gewaehltesArchiv, CString(tried.c_str()));
  Klick(kJetztStarten);
  EXPECT_EQ(Reports(), 1);
  EXPECT_EQ(KernSerien(), std::vector<std::wstring>{L"S30"});
  EXPECT_TRUE(SeiteOffen()) << "no hiding, printing or closing";

  // An automatic report shows its name and forgets the choice.
  Lauf(Archiv(L"A.B.rdt", 1, 1));
  EXPECT_EQ(Reports(), 2);
  EXPECT_EQ(uitest::WindowText(d.GetDlgItem(kArchiv)->m_hWnd), L"A_B");
  EXPECT_TRUE(d.m_gewaehltesArchiv.IsEmpty());
  // The field now shows the report name "A_B", which is no path. Because the choice was emptied,
  // the button does nothing, and the core keeps the measurement S1 of the run.
  Klick(kJetztStarten);
  EXPECT_EQ(Reports(), 2) << "nothing until an archive is chosen again";
  EXPECT_EQ(KernSerien(), std::vector<std::wstring>{L"S1"});
  Durchsucht(kArchiv, tried);
  Klick(kJetztStarten);
  EXPECT_EQ(Reports(), 3);
  EXPECT_EQ(KernSerien(), std::vector<std::wstring>{L"S30"});
  EXPECT_NE(g.Kern(), nullptr);
}

TEST_F(ReportGeneratorTest, AProjectPathToNothingRevertsAndAnotherProjectLoadsANewCore) {
  CPersoltReportGenerator& g = BankMitKern();
  CPersoltReportGeneratorDlg& d = Fenster();
  const CString first = (standard / L"Reports\\Report.sea").c_str();
  EXPECT_EQ(CString(uitest::WindowText(d.GetDlgItem(kProjekt)->m_hWnd).c_str()).CompareNoCase(first), 0);
  CGtrArchivLumetra* core = g.Kern();

  d.SetDlgItemText(kProjekt, (standard / L"Nowhere.sea").c_str());
  // The path leads to no file. Both the setting and the text in the field go back to the loaded
  // project, and the core stays the same object.
  Klick(kAnwenden);
  EXPECT_EQ(d.m_projektPfad.CompareNoCase(first), 0);
  EXPECT_EQ(CString(uitest::WindowText(d.GetDlgItem(kProjekt)->m_hWnd).c_str()).CompareNoCase(first), 0);
  EXPECT_EQ(g.Kern(), core);
  Durchsucht(kProjekt, standard / L"Nowhere.sea");
  EXPECT_EQ(d.m_projektPfad.CompareNoCase(first), 0);

  const std::wstring other = Projekt(standard / L"Other\\", L"Second");
  Durchsucht(kProjekt, other);
  ASSERT_NE(g.Kern(), nullptr);
  EXPECT_EQ(CString(g.ProjektPfad()).CompareNoCase(other.c_str()), 0);
  CString text;
  // The box was filled again from the new core, which holds "Second" and "Other". Their order is
  // left open, so either may be the first.
  ASSERT_EQ(d.m_makroBox.GetCount(), 2) << "the new core's Rapports";
  d.m_makroBox.GetLBText(0, text);
  EXPECT_TRUE(text == L"Second" || text == L"Other");
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(ReportGeneratorTest, ThePictureOfTheSettingsWindow) {
  BankMitKern();
  CPersoltReportGeneratorDlg& d = Fenster();
  // No such file exists, and none is needed: the path just fills the field for the picture.
  Durchsucht(kArchiv, ablage / L"Bench 4\\Gearbox 0815.rdt");
  d.m_bedingungBox.SetCurSel(1);
  d.CheckDlgButton(kAktiv, BST_CHECKED);
  // Lets the dialog enable the premise box, so that the picture shows it in its usable state.
  Klick(kAktiv);
  uitest::PumpPending();
  CRect outer;
  d.GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(d.m_hWnd, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-report-generator.png"));
  EXPECT_EQ(uitest::WindowText(d.m_hWnd), L"Report Generator");
}

// ---------------------------------------------------------------------------
// The file rules alone

TEST(ReportArbeitskopieTest, CopyPathsAndReportNames) {
  const struct {
    const wchar_t* archive;
    const wchar_t* copy;
    const wchar_t* name;
  } cases[] = {
      {L"C:\\in\\A.B.rdt", L"C:\\in\\A.B.rd$", L"A_B"},
      {L"C:\\in\\Run.rdt", L"C:\\in\\Run.rd$", L"Run"},
      {L"C:\\in.d\\Run", L"C:\\in.d\\Run.rd$", L"Run"},
      {L"C:\\in\\x.y.z.rdt", L"C:\\in\\x.y.z.rd$", L"x_y_z"},
      {L"Run.rdt", L"Run.rd$", L"Run"},
  };
  // Traced: "A.B.rdt" loses its last extension alone and becomes "A.B.rd$". "C:\in.d\Run" has no
  // extension, since the dot belongs to the folder, so the ending is appended. For the name, dots
  // left in the file name become underscores.
  for (const auto& c : cases) {
    EXPECT_EQ(ReportArbeitskopie::Pfad(c.archive), c.copy);
    EXPECT_EQ(ReportArbeitskopie::ReportName(c.copy), c.name);
  }
  EXPECT_EQ(ReportArbeitskopie::Ordner(L"C:\\in\\A.B.rdt"), L"C:\\in\\");
  EXPECT_EQ(ReportArbeitskopie::Ordner(L"A.rdt"), L"");
  // The system has no text for this code, so the code itself is written in decimal: 0x7FFF1234 is
  // 2147422772.
  EXPECT_EQ(ReportArbeitskopie::FehlerText(0x7FFF1234u), L"system error code 2147422772");
}

TEST(ReportArbeitskopieTest, AFailingStepOfTheCopyLeavesTheOldCopyAndNoTemporaryFile) {
  using Step = FileIO::CAtomicFile::Step;
  testsupport::TempFolder folder;
  const std::wstring source = folder / L"Run.rdt";
  const std::wstring target = folder / L"Run.rd$";
  // 3 << 20 is 3145728 bytes, enough for the copy to be made in several pieces. The bytes follow a
  // pattern, so a piece that is missing or out of place has a good chance to show in the
  // comparison.
  archivefixture::Bytes big(3u << 20);
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_TRUE(ReportDateiSchreiben(source, big));
  ASSERT_TRUE(ReportDateiSchreiben(target, {1, 2}));
  for (const auto& [step, k] : {std::pair{Step::Write, 2}, std::pair{Step::Flush, 0}, std::pair{Step::Replace, 0}}) {
    // Lives for one round of the loop, so each round has one failing step and the copy after the
    // loop works again.
    testsupport::CFailingStep failing(step, k);
    EXPECT_NE(ReportArbeitskopie::Kopieren(source.c_str(), target.c_str()), 0u) << static_cast<int>(step);
    // The new copy is written to a temporary file and takes the place of the old one in the last
    // step. Whichever step fails, the two old bytes are still there and the temporary file is
    // gone.
    EXPECT_EQ(ReportDateiLesen(target), (archivefixture::Bytes{1, 2})) << static_cast<int>(step);
    EXPECT_EQ(Dateien(folder.Path()), (std::vector<std::wstring>{L"Run.rd$", L"Run.rdt"})) << static_cast<int>(step);
  }
  EXPECT_EQ(ReportArbeitskopie::Kopieren(source.c_str(), target.c_str()), 0u);
  EXPECT_EQ(ReportDateiLesen(target), big) << "a copy of several pieces";
  // Success is 0 and a failure is the error code of Windows, here for a source that does not
  // exist.
  EXPECT_EQ(ReportArbeitskopie::Kopieren((folder / L"None.rdt").c_str(), target.c_str()),
            static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace reportgeneratortest
