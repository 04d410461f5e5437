// The application object started as the program starts it, on copies of
// the sample project: the help text, write protection, the objects of an
// open project, what opening writes, closing with and without saving, the
// files handed to the application and switching projects.
#include <gtest/gtest.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/ModuleTree.h>
#include <dovrane/BuildInfo.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArLuArchive.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <yrvenne/CentralMessageService.h>

#include <cwctype>
#include <memory>

#include "LumetraTestSupport.h"
#include "lumetra/ProjektFavoriten.h"
#include "resource.h"

namespace lumetratest {

// Records the codes of "SetSpecialMode" on the tree's dispatcher.
struct CPhaseRecorder : CCommandDispatcherClient {
  std::vector<std::uint32_t> codes;
  long OnMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
    codes.push_back(code);
    return 0;
  }
  void Listen(CCommandDispatcher* dispatcher) {
    dispatcher->AddClient(L"SetSpecialMode", this, &CPhaseRecorder::OnMode, L"test");
  }
};

class LumetraAppTest : public testing::Test {
protected:
  CProfileGuard profile;
  CSampleCopy sample;
};

TEST_F(LumetraAppTest, HelpShowsTheTextAndEnds) {
  CAppRun<> run(L"-?");
  EXPECT_FALSE(run.started);
  ASSERT_EQ(run.Boxes().size(), 1u);
  EXPECT_EQ(run.Boxes()[0], Text(IDS_HELP_TEXT));
  EXPECT_NE(run.Boxes()[0].find(L"-dontRemeberProject \u2014 do not remember"), std::wstring::npos);
  EXPECT_EQ(run.app.MainFrame(), nullptr);
  EXPECT_EQ(run.app.Root(), nullptr);
}

TEST_F(LumetraAppTest, OpeningMakesTheProjectsObjectsAndTheTitle) {
  BuildInfo::DatumQuelleSetzen([] { return CString(L"Sep  5 2024"); });
  CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject");
  BuildInfo::DatumQuelleSetzen(nullptr);
  ASSERT_TRUE(run.started);
  CGtrArchivLumetra* root = run.app.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->InstanceName(), L"ArchivLumetra");
  EXPECT_EQ(root->BitmapId(), 55);
  EXPECT_EQ(root->UserIfName(), L"Archive analysis");
  ASSERT_NE(run.app.ModuleTree(), nullptr);
  EXPECT_EQ(run.app.ModuleTree()->RootModule(), root);
  EXPECT_EQ(root->TopModule(), root);
  EXPECT_NE(run.app.QueryDialog(), nullptr);
  EXPECT_NE(run.app.MessageService(), nullptr);
  EXPECT_TRUE(CCentralMessageService::Available());
  CMainFrame* frame = run.app.MainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Root(), root);
  EXPECT_EQ(frame->CommandDispatcher(), run.app.ModuleTree()->CommandDispatcher());
  EXPECT_EQ(frame->MessungenListe().EinstellungenGelesen(), 1);
  EXPECT_EQ(frame->FilterDialog().Messungen(), &root->Messungen());
  EXPECT_EQ(uitest::WindowText(frame->GetSafeHwnd()), L"Gearbox test bench 3 - Lumetra");
  EXPECT_EQ(run.app.ProjectTitle(), L"Gearbox test bench 3");
  EXPECT_FALSE(frame->MessageBar().IsWindowVisible());

  CResourceSea* application = CSeaBase::ApplicationSea();
  ASSERT_TRUE(application->IsListEntry(L"LumetraSoftwareVersion"));
  CResourceList version(application, L"LumetraSoftwareVersion");
  ASSERT_EQ(version.NrElements(), 2u);
  CString line;
  version.GetLineByIndex(0)->GetLine(line);
  EXPECT_EQ(line, L"Sep  5 2024");
  wchar_t program[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, program, MAX_PATH);
  version.GetLineByIndex(1)->GetLine(line);
  EXPECT_EQ(line, program);
  // "-dontRememberProject": the registry stays as it was.
  EXPECT_EQ(ProfileString(L"BasisSee", L"BasisSeePfad"), L"<missing>");
  EXPECT_EQ(ProfileString(L"Settings", L"FirstTime"), L"<missing>");

  run.Exit();
  EXPECT_STREQ(run.app.m_pszAppName, L"Lumetra");
  EXPECT_FALSE(CCentralMessageService::Available());
  EXPECT_EQ(CSeaBase::ApplicationSea(), nullptr);
}

TEST_F(LumetraAppTest, OpeningRemembersTheProjectAndItsAlternativeValue) {
  SetProfileString(L"BasisSee", L"BasisSeePfadAlternativ", L"InitAlternativPfad");
  SetProfileString(L"BasisSee", L"BasisSeePfad", sample.Base().c_str());
  CAppRun<> run(L"");
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(run.app.UsingAlternativeBasePath());
  EXPECT_EQ(ProfileString(L"BasisSee", L"BasisSeePfadAlternativ"), sample.Base());
  EXPECT_EQ(ProfileString(L"BasisSee", L"DefaultProjectLocation"),
            std::wstring(run.app.DefaultProjectLocation().GetString()));
  EXPECT_EQ(ProfileString(L"Recent File List", L"File1"), sample.Base());
  EXPECT_EQ(run.app.Favourites()->CurrentPath(), sample.Base().c_str());
}

TEST_F(LumetraAppTest, StoreProjectInRegistryFalseLeavesRegistryAndRecentListAlone) {
  AppendToSea(sample.File(L"Application.sea"), L"StoreProjectInRegistry:\t0\r\n");
  CAppRun<> run(Quoted(sample.Base()));
  ASSERT_TRUE(run.started);
  EXPECT_EQ(ProfileString(L"BasisSee", L"BasisSeePfad"), L"<missing>");
  EXPECT_EQ(ProfileString(L"Recent File List", L"File1"), L"<missing>");
  EXPECT_TRUE(run.app.Favourites()->CurrentPath().IsEmpty());
}

// The sea set mirrors the session's protection in the base file's
// attribute; the file is left as it was, or the next start would take the
// mirror for a read-only project.
TEST_F(LumetraAppTest, WriteProtectedStartSaysSoSavesNothingAndLeavesTheBaseFile) {
  const FILETIME application = WriteTime(sample.File(L"Application.sea"));
  const FILETIME base = WriteTime(sample.Base());
  ::Sleep(20);
  {
    CAppRun<> run(Quoted(sample.Base()) + L" -writeProtected -dontRememberProject");
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.Wrote(L"Lumetra started with global write protection.\n"));
    EXPECT_EQ(run.app.WriteProtectionStatus(), 3);
    EXPECT_TRUE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
    run.app.SetProjectDirty(true);
    run.Exit();
    EXPECT_TRUE(run.Boxes().empty());
  }
  EXPECT_TRUE(SameTime(WriteTime(sample.File(L"Application.sea")), application));
  EXPECT_FALSE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
  EXPECT_TRUE(SameTime(WriteTime(sample.Base()), base));
}

TEST_F(LumetraAppTest, StartAsWriteProtectedMakesAProtectedProject) {
  std::wstring base = ReadText(sample.Base());
  const size_t at = base.find(L"StartAsWriteProtected:\t0");
  ASSERT_NE(at, std::wstring::npos);
  base[at + wcslen(L"StartAsWriteProtected:\t")] = L'1';
  ReplaceText(sample.Base(), base);
  CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject");
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(run.app.ProjectWriteProtected());
  EXPECT_EQ(run.app.WriteProtectionStatus(), 2);
  EXPECT_TRUE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
  run.Exit();
  EXPECT_FALSE(CLumetraApp::IsFileReadOnly(sample.Base().c_str()));
}

TEST_F(LumetraAppTest, AutoSaveWithoutChangesSendsFileSaveAndWritesBothSeas) {
  SetProfileInt(L"ApplicationSettings", L"AutoSaveOnExit", 1);
  const FILETIME application = WriteTime(sample.File(L"Application.sea"));
  const FILETIME preference = WriteTime(sample.File(L"Preference.sea"));
  ::Sleep(20);
  CPhaseRecorder phases;
  {
    CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.app.WriteProtectionStatus(), 0);
    EXPECT_FALSE(run.app.HasUnsavedChanges());
    phases.Listen(run.app.ModuleTree()->CommandDispatcher());
    run.Exit();
    EXPECT_TRUE(run.Boxes().empty());
  }
  EXPECT_EQ(std::count(phases.codes.begin(), phases.codes.end(), 4u), 1);
  EXPECT_FALSE(SameTime(WriteTime(sample.File(L"Application.sea")), application));
  EXPECT_FALSE(SameTime(WriteTime(sample.File(L"Preference.sea")), preference));
}

TEST_F(LumetraAppTest, SavePreferencesFalseWritesOnlyTheApplicationSea) {
  SetProfileInt(L"ApplicationSettings", L"AutoSaveOnExit", 1);
  AppendToSea(sample.File(L"Application.sea"), L"SavePreferences:\t0\r\n");
  const FILETIME application = WriteTime(sample.File(L"Application.sea"));
  const FILETIME preference = WriteTime(sample.File(L"Preference.sea"));
  ::Sleep(20);
  {
    CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run.started);
  }
  EXPECT_FALSE(SameTime(WriteTime(sample.File(L"Application.sea")), application));
  EXPECT_TRUE(SameTime(WriteTime(sample.File(L"Preference.sea")), preference));
}

TEST_F(LumetraAppTest, NoToTheSaveQuestionSendsNothingAndWritesNothing) {
  const FILETIME application = WriteTime(sample.File(L"Application.sea"));
  const FILETIME preference = WriteTime(sample.File(L"Preference.sea"));
  CPhaseRecorder phases;
  {
    CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject", {IDNO});
    ASSERT_TRUE(run.started);
    run.app.SetProjectDirty(true);
    phases.Listen(run.app.ModuleTree()->CommandDispatcher());
    run.Exit();
    ASSERT_EQ(run.Boxes().size(), 1u);
    EXPECT_EQ(run.Boxes()[0], Text(IDS_SAVE_CHANGES));
  }
  EXPECT_EQ(std::count(phases.codes.begin(), phases.codes.end(), 4u), 0);
  EXPECT_EQ(std::count(phases.codes.begin(), phases.codes.end(), 3u), 1);  // the shutdown phase still comes
  EXPECT_TRUE(SameTime(WriteTime(sample.File(L"Application.sea")), application));
  EXPECT_TRUE(SameTime(WriteTime(sample.File(L"Preference.sea")), preference));
}

// The test application: a Rapport "runs" while the flag is set.
class CRapportApp : public CLumetraApp {
public:
  bool running = false;

protected:
  bool RapportRuns() const override { return running; }
};

TEST_F(LumetraAppTest, FilesHandedToTheApplicationAreDispatchedByTypeArchivesToTheArchivePage) {
  CSampleCopy other;
  ::CopyFileW(other.Base().c_str(), other.File(L"ws.bse.rdc").c_str(), FALSE);
  CAppRun<CRapportApp> run(Quoted(sample.Base()) + L" -dontRememberProject", {IDNO});
  ASSERT_TRUE(run.started);
  CGtrArchivLumetra* first = run.app.Root();
  ASSERT_NE(first, nullptr);

  // The archive page loads it: it is listed, its measurements are the root's.
  EXPECT_EQ(run.app.OpenDocumentFile(sample.Archive().c_str()), nullptr);
  CStringList loaded;
  first->ArchiveAuflisten(loaded);
  ASSERT_EQ(loaded.GetCount(), 1);
  EXPECT_EQ(loaded.GetHead(), sample.Archive().c_str());
  EXPECT_EQ(first->Messungen().Anzahl(), 3u);

  run.app.OpenDocumentFile(L"C:\\x\\w.RDC");
  EXPECT_TRUE(run.app.LastWorkspaceFile().IsEmpty());
  EXPECT_EQ(run.app.Root(), first);

  // Rejected by the sea set: string 12, the old project stays.
  ::CopyFileW(sample.File(L"Locals.sea").c_str(), sample.File(L"broken.bse").c_str(), FALSE);
  run.app.OpenDocumentFile(sample.File(L"broken.bse").c_str());
  EXPECT_EQ(run.app.Root(), first);
  ASSERT_FALSE(run.Boxes().empty());
  EXPECT_EQ(run.Boxes().back(), Text(IDS_ERROR_PROJECT_BASE));

  // While a Rapport runs nothing is switched and no workspace is loaded.
  run.app.running = true;
  const size_t boxes = run.Boxes().size();
  run.app.OpenDocumentFile(other.File(L"ws.bse.rdc").c_str());
  EXPECT_EQ(run.app.Root(), first);
  EXPECT_TRUE(run.app.LastWorkspaceFile().IsEmpty());
  EXPECT_EQ(run.Boxes().size(), boxes);
  EXPECT_TRUE(run.Wrote(Text(IDS_SWITCH_DURING_RAPPORT)));
  run.app.running = false;

  run.app.OpenDocumentFile(other.File(L"ws.bse.rdc").c_str());
  EXPECT_NE(run.app.Root(), nullptr);
  EXPECT_EQ(CSeaBase::DefaultPath(), other.Folder().c_str());
  EXPECT_EQ(run.app.LastWorkspaceFile(), other.File(L"ws.bse.rdc").c_str());
  // The new project was offered as a favourite (answered No); then the file,
  // a base file and no workspace, is refused as one.
  ASSERT_GE(run.Boxes().size(), 2u);
  EXPECT_NE(run.Boxes()[run.Boxes().size() - 2].find(L"to your Project Favorites?"), std::wstring::npos);
  EXPECT_EQ(run.Boxes().back().rfind(L"Error in line ", 0), 0u);
  EXPECT_EQ(run.app.MainFrame()->Root(), run.app.Root());
  EXPECT_GE(run.app.MainFrame()->MessungenListe().Leerungen(), 1);

  run.app.OpenDocumentFile(sample.Base().c_str());
  EXPECT_EQ(CSeaBase::DefaultPath(), sample.Folder().c_str());
  EXPECT_EQ(uitest::WindowText(run.app.MainFrame()->GetSafeHwnd()), L"Gearbox test bench 3 - Lumetra");
}

// The interpreter runs on the GUI thread: a close during a run waits for it.
TEST_F(LumetraAppTest, ClosingDuringARapportKeepsOrWaitsForTheRun) {
  CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject");
  ASSERT_TRUE(run.started);
  int answer = IDYES;
  int asked = 0;
  CMainFrame::SetAbbruchFrage([&](CGtrArchivLumetra&) {
    ++asked;
    return answer;
  });
  run.Close();
  ASSERT_NE(run.app.MainFrame(), nullptr);
  EXPECT_EQ(asked, 1);
  PrWin::Output(L"still here", PrWin::General, PrWin::Plain);
  EXPECT_EQ(run.app.MainFrame()->LastMessage(), L"still here");

  answer = IDCANCEL;
  run.Close();
  ASSERT_NE(run.app.MainFrame(), nullptr);
  EXPECT_TRUE(run.app.MainFrame()->CloseAfterRapport());
  answer = 7;
  run.app.Root()->RapportBeendet();
  uitest::PumpPending();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(run.app.MainFrame(), nullptr);
}

}  // namespace lumetratest

namespace lumetratest {

// The project's language chooses the resources; a switch goes back to the
// user's default language before the next project reads its own.
TEST_F(LumetraAppTest, TheProjectsLanguageHoldsUntilASwitch) {
  AppendToSea(sample.File(L"Application.sea"), L"UserInterfaceLanguageId:\t407\r\n");
  CSampleCopy other;
  {
    CAppRun<> run(Quoted(sample.Base()) + L" -dontRememberProject", {IDNO});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.app.UiLanguageId(), 0x0407);
    EXPECT_EQ(AfxGetResourceLanguage(), 0x0407);
    EXPECT_EQ(Text(IDS_INHALTSBAUM), L"Dateninhalt");
    run.app.OpenDocumentFile(other.Base().c_str());
    EXPECT_EQ(run.app.UiLanguageId(), 0x0400);
    EXPECT_EQ(AfxGetResourceLanguage(), 0x0400);
    EXPECT_EQ(Text(IDS_INHALTSBAUM), L"Data content");
  }
  AfxSetResourceLanguage(0x0400);
}

}  // namespace lumetratest
