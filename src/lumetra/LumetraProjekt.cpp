// Opening, switching and closing a project, and the files handed to the
// application by the shell, the recent-file list and the command line.
#include "lumetra/LumetraApp.h"

#include <ambrosk/querydialog/ResultDbQueryDialog.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleTree.h>
#include <cadrimo/SpecialModeClient.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/FensterManager.h>
#include <varnholt/index/StringClavis.h>
#include <yrvenne/CentralMessageService.h>

#include "lumetra/MainFrm.h"
#include "lumetra/ProjektFavoriten.h"
#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace {

// The messages the frame turns into commands of the root and pane updates.
constexpr UINT kMessungenGeladen = 0x8002;
// These numbers must agree with the frame's message handling. OnProjectSettings posts 0x8003 as a
// bare number, so a change here has to be made there too.
constexpr UINT kMarkenNeu = 0x8003;
constexpr UINT kFokusNeu = 0x8004;
constexpr UINT kGruppenNeu = 0x8005;


}  // namespace

// Empty while no base sea is loaded. A relative name is put straight behind the default path, with
// no separator added.
CString CLumetraApp::CurrentBaseFile() {
  const CResourceSea* base = CSeaBase::BaseSea();
  if (!base)
    return CString();
  const CString& name = base->Filename();
  return FileIO::isAbsolutePath(name) ? name : CSeaBase::DefaultPath() + name;
}

bool CLumetraApp::RapportRuns() const {
  return m_root && m_root->RapportLaeuft();
}

// The root and the application each keep a flag of their own; either one is enough.
bool CLumetraApp::HasUnsavedChanges() const {
  return (m_root && m_root->GetProjectModified()) || m_projectDirty;
}

// Builds the modules for a project whose seas are already initialised. It needs m_baseFileReadOnly
// to be up to date and the former modules to be gone, since it overwrites their pointers without
// deleting them.
bool CLumetraApp::OpenProject() {
  if (const CResourceSea* base = CSeaBase::BaseSea())
    if (const_cast<CResourceSea*>(base)->LookupGetBool(L"StartAsWriteProtected", 0, false))
      m_projectWriteProtected = true;
  // Follows the StartAsWriteProtected lookup so that the status and the frame's picture take that
  // flag into account.
  UpdateWriteProtectionStatus();
  if (m_baseFileReadOnly)
    PrWin::Output(L"Current project has global write protection.\n", PrWin::General, PrWin::Plain);
  if (m_mainFrame)
    m_mainFrame->SetWriteProtectionPicture(m_writeProtectionStatus >= 2);

  CResourceSea* application = CSeaBase::ApplicationSea();
  // Remembering is the default, also without an application sea. m_dontRememberProject overrules
  // it and then leaves the profile, the recent files and the favourites untouched.
  const bool store = !application || application->LookupGetBool(L"StoreProjectInRegistry", 0, true);
  if (!m_dontRememberProject && store) {
    const CString baseFile = CurrentBaseFile();
    WriteProfileString(L"BasisSee", m_usingAlternativeBasePath ? L"BasisSeePfadAlternativ" : L"BasisSeePfad",
                       baseFile);
    WriteProfileString(L"BasisSee", L"DefaultProjectLocation", m_defaultProjectLocation);
    AddToRecentFileList(baseFile);
    if (m_favourites)
      m_favourites->SetCurrentProject(baseFile);
  }

  if (application) {
    CString language;
    // The present id, written as hex, is the fallback for the lookup. For example 1031 gives
    // "407", and reading "407" with base 16 gives 1031 again.
    language.Format(L"%x", m_uiLanguageId);
    language = application->LookupGetString(L"UserInterfaceLanguageId", 0, language);
    m_uiLanguageId = static_cast<LANGID>(wcstoul(language, nullptr, 16));
  }
  // 0x0400 is what SwitchProject resets to, so it means here that the project names no language,
  // and the resources stay as they are.
  if (m_uiLanguageId != 0x0400) {
    AfxSetResourceLanguage(m_uiLanguageId);
    if (m_mainFrame)
      m_mainFrame->ReloadElementNames();
  }
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupSetBool(L"MwArchiveKeineInhaltsknoten", m_workspace.outsideRequest);
  if (application) {
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The old entry is removed first, so that it holds just the build date and the program path of
    // this start.
    application->Delete(L"LumetraSoftwareVersion");
    application->AddListLine(L"LumetraSoftwareVersion", BuildDate());
    application->AddListLine(L"LumetraSoftwareVersion", program);
  }

  m_messageService = new CCentralMessageService;
  m_moduleTree = new CModuleTree;
  m_queryDialog = new CResultDbQueryDialog(nullptr);
  m_root = new CGtrArchivLumetra;

  // The tree exists by now, and the root gets its dispatcher before Create and before the tree is
  // initialised with it.
  m_root->ConnectCommandDispatcher(m_moduleTree->CommandDispatcher());
  m_root->SetBitmapId(55);
  m_root->SetUserIfName(LumetraSupport::Text(IDS_ARCHIVE_ANALYSIS));
  m_root->ResultDbQueryDialogAnbinden(m_queryDialog);
  m_root->Create(L"ArchivLumetra", nullptr);
  m_root->SetTopModule(m_root);
  m_moduleTree->Init(m_root);
  m_moduleTree->CreateStep2();
  m_moduleTree->CreateStep3();
  // The callbacks are installed only after the creation steps, so they do not reach the
  // application while the modules are still being built.
  BindRoot();

  if (m_mainFrame) {
    m_mainFrame->SetCommandDispatcher(m_moduleTree->CommandDispatcher());
    m_mainFrame->AttachProject(application, m_root);
  }
  // Reset after the set-up, so that a freshly opened project does not count as changed by the
  // application.
  m_projectDirty = false;
  NotifyLayoutsChanged();
  return true;
}

// The delegates and lambdas keep a plain pointer to the application, which therefore has to
// outlive the root.
void CLumetraApp::BindRoot() {
  m_root->LayoutsRapportsGeaendert = CVoidDelegate(new CClientVoidDelegate_Imp<CLumetraApp>(this, &CLumetraApp::NotifyLayoutsChanged));
  m_root->RapportBeginnt = CVoidDelegate(new CClientVoidDelegate_Imp<CLumetraApp>(this, &CLumetraApp::NotifyRapportStarted));
  m_root->RapportBeendet = CVoidDelegate(new CClientVoidDelegate_Imp<CLumetraApp>(this, &CLumetraApp::NotifyRapportFinished));
  m_root->InstallMessungenGeladenCallback(
      [this](int code, CMessungReferenzSammlung* measurements) { OnMeasurementsLoaded(code, measurements); });
  m_root->InstallMessungenFokusNeuCallback([this](int a, int b) { OnFocusChanged(a, b); });
  m_root->InstallMessungenMarkenCallback([this](int a, int b) { OnMarksChanged(a, b); });
  m_root->InstallMessungenGruppenCallback([this](int a, int b) { OnGroupsChanged(a, b); });
  m_root->InstallDatenSchnellansichtCallback([this](int code) { OnDataQuickView(code); });
}

// A running Rapport keeps the root: every way to a switch (drops, recent
// files, favourites, workspace hints) stops here while it runs.
bool CLumetraApp::SwitchProject(const wchar_t* baseFile) {
  // An own copy, because the caller's text may belong to something that closing the project
  // changes.
  const CString file(baseFile);
  if (RapportRuns()) {
    PrWin::Output(LumetraSupport::Text(IDS_SWITCH_DURING_RAPPORT), PrWin::General, PrWin::Warning);
    return false;
  }
  // Checked while the old project is still open, so an unusable file costs the user nothing but a
  // message.
  if (!CSeaBase::CheckBaseSea(file)) {
    AfxMessageBox(IDS_ERROR_PROJECT_BASE, MB_ICONERROR);
    return false;
  }
  CloseProject(false);
  // Without this reset the language of the old project would serve as the fallback in OpenProject
  // when the new one names none.
  m_uiLanguageId = 0x0400;
  AfxSetResourceLanguage(0x0400);
  if (m_mainFrame)
    m_mainFrame->ReloadElementNames();

  m_seas = new CSeaBase;
  // The old project is already closed at this point, so there is no way back: the seas are dropped
  // and the frame is asked to close.
  if (!CSeaBase::Init(file)) {
    delete m_seas;
    m_seas = nullptr;
    AfxMessageBox(IDS_ERROR_PROJECT_BASE, MB_ICONERROR);
    if (m_mainFrame)
      m_mainFrame->PostMessage(WM_CLOSE);
    return false;
  }
  RememberBaseFile(file);
  // Has to come before OpenProject, which derives the protection status from it.
  m_baseFileReadOnly = IsFileReadOnly(file);
  if (m_mainFrame) {
    auto* manager = new CFensterManager(L"Mainframe", CFensterManager::MainWindow);
    m_mainFrame->SetFensterManager(manager);
    manager->ReadMyPosition(m_mainFrame);
  }
  UpdateWindowTitle();
  if (m_mainFrame)
    m_mainFrame->RefreshTitle();
  if (!OpenProject())
    return false;
  if (m_favourites && m_favourites->AskToAdd(CurrentBaseFile())) {
    RefreshFavouritesBox();
    UpdateWindowTitle();
  }
  return true;
}

// Takes the project down in reverse dependency: views, windows, save, modules, seas. With exiting
// set, the window position, the root's windows and the message queue are not dealt with here, and
// the frame is detached near the end. Without a root or seas there is nothing to close, which
// counts as success.
bool CLumetraApp::CloseProject(bool exiting) {
  if (!m_root || !m_seas)
    return true;
  // The documents hold the root pointer, so they have to go while the root still exists.
  CloseAllDataViews();
  if (!exiting) {
    if (m_mainFrame) {
      m_mainFrame->DetachProject(false);
      if (CFensterManager* manager = m_mainFrame->FensterManager()) {
        manager->SetNowExit(true);
        manager->CalcMyPosition(m_mainFrame);
        manager->SaveMyPosition(true);
      }
    }
    m_root->DialogSchliessen();
    m_root->AlleLayoutsSchliessen();
    MSG msg;
    // Handles messages still waiting, among them those posted by the root's callbacks, while the
    // root is still there to serve them.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The quit message has been taken out of the queue and is posted again, so the main loop
      // still sees it; the draining stops here.
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  // The collection came from the root through OnMeasurementsLoaded, so the pointer must not
  // outlast it.
  m_measurements = nullptr;

  bool save = false;
  // Under any of the three protections nothing is saved and no question appears. Otherwise
  // auto-save decides alone, and the user is asked only about real changes.
  if (!m_startedWriteProtected && !m_baseFileReadOnly && !m_projectWriteProtected) {
    if (m_autoSaveOnExit)
      save = true;
    else if (HasUnsavedChanges())
      save = AfxMessageBox(IDS_SAVE_CHANGES, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  // The modules do the saving, so this has to run before they are deleted below.
  if (save)
    m_moduleTree->CommandDispatcher()->ProcessCommand(mcSetSpecialMode, CSpecialModeClient::modeFileSave,
                                                      nullptr, mcFileSave);

  m_moduleTree->DeleteModules();
  delete m_moduleTree;
  m_moduleTree = nullptr;
  // The root was given to the module tree in OpenProject; here its pointer is only cleared, with
  // no delete of its own.
  m_root = nullptr;
  delete m_queryDialog;
  m_queryDialog = nullptr;
  if (m_messageService) {
    // The service is stopped before its object is deleted.
    CCentralMessageService::StopService();
    delete m_messageService;
    m_messageService = nullptr;
  }

  CResourceSea* application = CSeaBase::ApplicationSea();
  // Looked up and written before Cleanup, after which the seas should no longer be used.
  const bool preferences = !application || application->LookupGetBool(L"SavePreferences", 0, true);
  if (save && application) {
    application->UpdateIfPossible();
    if (preferences)
      if (CResourceSea* preference = CSeaBase::PreferenceSea())
        preference->UpdateIfPossible();
  }
  CSeaBase::Cleanup();
  RestoreBaseFile();
  if (!exiting && m_mainFrame) {
    m_mainFrame->SetFensterManager(nullptr);
    m_mainFrame->SetCommandDispatcher(nullptr);
  }
  if (exiting && m_mainFrame)
    m_mainFrame->DetachProject(true);
  // The last step, because Cleanup and the frame calls above still come before the end of the seas
  // object.
  delete m_seas;
  m_seas = nullptr;
  return true;
}

// Sorts by the extensions found in the text, in this order: archive, project base, workspace. A
// text with both .bse and .rdc switches the project first and then loads the workspace. The result
// is null in every case, since no document of the framework is made here.
CDocument* CLumetraApp::OpenDocumentFile(LPCWSTR lpszFileName) {
  const CString path(lpszFileName ? lpszFileName : L"");
  if (path.Find(L".rdt") >= 0) {
    if (m_root)
      m_root->ArchivLaden(path, true);
  } else if (path.Find(L".sea") >= 0 || path.Find(L".bse") >= 0) {
    // A switch refused while a Rapport runs loads no workspace either.
    if (SwitchProject(path) && path.Find(L".rdc") >= 0)
      LoadWorkspaceFile(path);
  } else if (path.Find(L".rdc") >= 0) {
    LoadWorkspaceFile(path);
  }
  return nullptr;
}

void CLumetraApp::OpenArchiveFromCommandLine(const wchar_t* archive) {
  // The load is completed only if the archive could be loaded.
  if (m_root && m_root->ArchivLaden(archive, true))
    m_root->ArchivLadenAbschliessen();
}

void CLumetraApp::RefreshFavouritesBox() {
  if (!m_mainFrame || !m_favourites)
    return;
  const CProjektFavoritenSammlung& favourites = m_favourites->Sammlung();
  const CString current = favourites.TitleOf(CurrentBaseFile());
  std::vector<std::pair<CString, int>> entries;
  int selected = -1;
  CString title, path;
  int position = 1;
  for (POSITION pos = favourites.GetStartPosition(); pos; ++position) {
    favourites.GetNext(pos, title, path);
    // The one-based position goes along as the entry's number, and OnSwitchToFavourite uses it to
    // find the path again.
    entries.emplace_back(title, position);
    // If the third favourite carries the current project's title, selected becomes 3. It stays -1
    // when the project is not a favourite; an empty title must not match an untitled entry.
    if (!current.IsEmpty() && title == current)
      selected = position;
  }
  m_mainFrame->SetFavouritesBox(entries, selected);
}

// ---- callbacks and delegates of the root: they only post, so the frame
// reacts once the current operation has returned.

void CLumetraApp::OnMeasurementsLoaded(int code, CMessungReferenzSammlung* measurements) {
  // Stored before the message is posted, so the new collection is in place when the frame handles
  // it.
  m_measurements = measurements;
  if (m_mainFrame)
    m_mainFrame->PostMessage(kMessungenGeladen, static_cast<WPARAM>(code), 0);
}

void CLumetraApp::OnFocusChanged(int a, int b) {
  if (m_mainFrame)
    m_mainFrame->PostMessage(kFokusNeu, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
}

void CLumetraApp::OnMarksChanged(int a, int b) {
  if (m_mainFrame)
    m_mainFrame->PostMessage(kMarkenNeu, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
}

void CLumetraApp::OnGroupsChanged(int a, int b) {
  if (m_mainFrame)
    m_mainFrame->PostMessage(kGruppenNeu, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
}

void CLumetraApp::OnDataQuickView(int) {
  if (!m_root)
    return;
  CStringClavis key;
  CString name;
  int type = 0;
  int subtype = 0;
  CDatenReferenzBox* box = nullptr;
  // A selection need not come with a box, so both the result and the pointer are checked before a
  // view is opened.
  if (m_root->GetSelektiertenClavis(key, name, type, subtype, box) && box)
    OpenQuickView(box);
}

// Called by the root's delegate and directly at the end of OpenProject, so the ribbon lists also
// fit a newly opened project.
void CLumetraApp::NotifyLayoutsChanged() {
  if (m_mainFrame)
    m_mainFrame->UpdateRibbonLists();
}

void CLumetraApp::NotifyRapportStarted() {
  if (m_mainFrame)
    m_mainFrame->RapportStarted();
}

void CLumetraApp::NotifyRapportFinished() {
  if (m_mainFrame)
    m_mainFrame->RapportEnded();
}
