/*
 * Starts the Lumetra application, picks and opens a project base, and undoes that work at exit.
 * InitInstance drives it: the registry and the command line fill the flags, a base file is taken
 * from the command line, from a hint or from SelectProjectBase, CSeaBase is initialised with it,
 * and the project, the archive and the workspace follow in that order. Four flags are condensed
 * into one write-protection status that is handed to CSeaBase. The window title is carried in the
 * framework's application name, so the original name is set aside and put back at exit. The base
 * file's attributes must be recorded before the status is first published, or the session's
 * protection would pass for the file's own.
 */
#include "lumetra/LumetraApp.h"

#include <gdiplus.h>

#include <dovrane/BuildInfo.h>
#include <elsket/CommandLine.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/FensterManager.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>

#include "lumetra/FixedTextBuffer.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraView.h"
#include "lumetra/MainFrm.h"
#include "lumetra/ProjektFavoriten.h"
#include "lumetra/LumetraSupport.h"
#include "resource.h"

// The framework greys out a command that has no handler. The spin and combo ids therefore map to
// OnNothing, which keeps their controls enabled.
IMPLEMENT_DYNAMIC(CLumetraApp, CWinAppEx)

BEGIN_MESSAGE_MAP(CLumetraApp, CWinAppEx)
  ON_COMMAND(ID_LUMETRA_FILE_NEW, OnUnloadAll)
  ON_COMMAND(ID_DATAVIEW_CLOSE_ALL, OnCloseAllDataViews)
  ON_COMMAND(ID_DATAVIEW_REUSE_CHECK, OnReuseDataViews)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_REUSE_CHECK, OnUpdateReuseDataViews)
  ON_COMMAND(ID_DATEI_WORKSPACE_LADEN, OnLoadWorkspace)
  ON_COMMAND(ID_LUMETRA_FILE_SAVE, OnFileSave)
  ON_UPDATE_COMMAND_UI(ID_LUMETRA_FILE_SAVE, OnUpdateFileSave)
  ON_COMMAND(ID_LUMETRA_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_LUMETRA_FILE_OPEN, OnFileOpen)
  ON_COMMAND(IDC_OPEN_ARLU_DIALOG, OnRootDialog)
  ON_UPDATE_COMMAND_UI(IDC_OPEN_ARLU_DIALOG, OnUpdateRootDialogVisible)
  ON_COMMAND(IDC_PROJEKT_WECHSELN, OnSwitchProjectDialog)
  ON_UPDATE_COMMAND_UI(IDC_PROJEKT_WECHSELN, OnUpdateProjectSwitch)
  ON_COMMAND(IDC_ARCHIVSTRUKTUR_ZEIGEN, OnArchiveStructure)
  ON_COMMAND(IDC_GRAPHMOD_BAUM_ZEIGEN, OnGraphicModuleTree)
  ON_COMMAND(IDC_ARCHIV_WECHSELN, OnSwitchArchive)
  ON_COMMAND(IDC_DATENBANK_ZEIGEN, OnDatabaseAssistant)
  ON_UPDATE_COMMAND_UI(IDC_DATENBANK_ZEIGEN, OnUpdateWithRoot)
  ON_COMMAND(IDC_ORDNER_LADEN, OnLoadFolder)
  ON_COMMAND(IDC_DATENBANK_VERBINDUNG, OnDatabaseConnection)
  ON_UPDATE_COMMAND_UI(IDC_DATENBANK_VERBINDUNG, OnUpdateSqlServer)
  ON_COMMAND(ID_PRINT_ALL_PAGES, OnPrintAllPages)
  ON_COMMAND(IDC_DATENBANK_SUCHPFADE, OnDatabaseFolders)
  ON_UPDATE_COMMAND_UI(IDC_DATENBANK_SUCHPFADE, OnUpdateSqlServer)
  ON_COMMAND(IDC_PROJEKT_FAVORITEN, OnProjectFavourites)
  ON_UPDATE_COMMAND_UI(IDC_PROJEKT_FAVORITEN, OnUpdateProjectSwitch)
  ON_COMMAND(IDC_SPERRUNGEN, OnWriteProtection)
  ON_COMMAND(IDC_NOT_AUS, OnEmergencyExit)
  ON_COMMAND(IDC_PROJEKT_OPTIONEN, OnProjectSettings)
  ON_COMMAND(ID_ROOT_DIALOG_OEFFNEN, OnRootDialog)
  ON_UPDATE_COMMAND_UI(ID_ROOT_DIALOG_OEFFNEN, OnUpdateRootDialogOpen)
  ON_COMMAND(ID_PROJEKT_ANLEGEN, OnNewProject)
  ON_UPDATE_COMMAND_UI(ID_PROJEKT_ANLEGEN, OnUpdateProjectSwitch)
  ON_COMMAND(ID_AUSGABEFENSTER_ZEIGEN, OnOutputWindow)
  ON_UPDATE_COMMAND_UI(ID_AUSGABEFENSTER_ZEIGEN, OnUpdateOutputWindow)
  ON_COMMAND(IDC_SEDIMENTFILTER, OnCleanUp)
  ON_UPDATE_COMMAND_UI(IDC_SEDIMENTFILTER, OnUpdateCleanUp)
  ON_COMMAND(IDC_CALL_ARCHIVVERGLEICH, OnArchiveComparison)
  ON_COMMAND(ID_ANSICHT_SPRACHE, OnLanguage)
  ON_COMMAND(ID_DATEITYPEN_REGISTRIEREN, OnRegisterFileTypes)
  ON_COMMAND(ID_TOOLS_DEBUGMODUS, OnStorageDebug)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_DEBUGMODUS, OnUpdateStorageDebug)
  ON_COMMAND(ID_PROJEKT_VERZEICHNIS, OnProjectFolder)
  ON_COMMAND(ID_ANSICHT_DATENBANK, OnNothing)
  ON_UPDATE_COMMAND_UI(ID_ANSICHT_DATENBANK, OnUpdateDisabled)
  ON_COMMAND(ID_ANSICHT_NUR_EIN_MONITOR, OnMainMonitorOnly)
  ON_UPDATE_COMMAND_UI(ID_ANSICHT_NUR_EIN_MONITOR, OnUpdateMainMonitorOnly)
  ON_COMMAND(ID_DATENBANK_SCHNELLABFRAGE, OnQuickQuery)
  ON_COMMAND(ID_PROJEKT_WAVE_SETTINGS, OnWaveSettings)
  ON_COMMAND(ID_DATEI_AUTOSPEICHERN, OnAutoSave)
  ON_UPDATE_COMMAND_UI(ID_DATEI_AUTOSPEICHERN, OnUpdateAutoSave)
  ON_COMMAND(IDC_OSTREL_CONNECTION, OnOstrelConnection)
  ON_UPDATE_COMMAND_UI(IDC_OSTREL_CONNECTION, OnUpdateDataServer)
  ON_COMMAND(IDC_RESET_COLORTABLE, OnColourTable)
  ON_UPDATE_COMMAND_UI(IDC_RESET_COLORTABLE, OnUpdateWithRoot)
  ON_COMMAND(ID_PREFERRED_YMBRA, OnPreferDataServer)
  ON_UPDATE_COMMAND_UI(ID_PREFERRED_YMBRA, OnUpdatePreferDataServer)
  ON_COMMAND(ID_PREFERRED_SQL, OnPreferSql)
  ON_UPDATE_COMMAND_UI(ID_PREFERRED_SQL, OnUpdatePreferSql)
  ON_COMMAND(IDC_DISPLAY_TABBED_WINDOWS, OnTabbedWindows)
  ON_UPDATE_COMMAND_UI(IDC_DISPLAY_TABBED_WINDOWS, OnUpdateTabbedWindows)
  ON_COMMAND(ID_DATAVIEW_MAX_WINDOWS_SPIN, OnNothing)
  ON_COMMAND(ID_PROJEKT_FAVORITEN_COMBO, OnNothing)
  ON_COMMAND(IDC_PROJEKT_FAVORIT_WECHSELN, OnSwitchToFavourite)
  ON_UPDATE_COMMAND_UI(IDC_PROJEKT_FAVORIT_WECHSELN, OnUpdateProjectSwitch)
END_MESSAGE_MAP()

namespace {

// Sections of the registry profile. The start-up code reads paths from BasisSee and switches from
// the other two.
const wchar_t* const kSettings = L"Settings";
const wchar_t* const kBasisSee = L"BasisSee";
const wchar_t* const kApplicationSettings = L"ApplicationSettings";




}  // namespace

CLumetraApp* LumetraApp() {
  // Null when no application object exists or when it is of another class.
  return dynamic_cast<CLumetraApp*>(AfxGetApp());
}

CLumetraApp::CLumetraApp() {
  // The profile is "Software\Korvan\Lumetra" whatever the program file is called.
  free(const_cast<wchar_t*>(m_pszAppName));
  // The framework releases this name with free, so it has to come from the malloc family. A
  // literal here would break the destructor.
  m_pszAppName = _wcsdup(L"Lumetra");
  SetAppID(L"Korvan.Lumetra");
  m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART | AFX_RESTART_MANAGER_SUPPORT_RECOVERY |
                                   AFX_RESTART_MANAGER_REOPEN_PREVIOUS_FILES;
}

CLumetraApp::~CLumetraApp() {
  // A set m_initialAppName means that m_pszAppName holds a composed title. ExitInstance does the
  // same swap and clears the pointer, so this acts only if that did not happen.
  if (m_initialAppName) {
    free(const_cast<wchar_t*>(m_pszAppName));
    m_pszAppName = m_initialAppName;
    m_initialAppName = nullptr;
  }
}

CString CLumetraApp::BuildDate() {
  return BuildInfo::Datum();
}

// ---- write protection

int CLumetraApp::WriteProtectionStatusOf(bool startedWriteProtected, bool baseFileReadOnly,
                                         bool projectWriteProtected, bool autoSaveOnExit) {
  // The strictest reason wins, so the tests run from strong to weak. Started write-protected with
  // AutoSaveOnExit on gives 3, not 0; a protected project with AutoSaveOnExit on gives 2.
  if (startedWriteProtected || baseFileReadOnly)
    return 3;
  if (projectWriteProtected)
    return 2;
  if (autoSaveOnExit)
    return 0;
  // No protection and no automatic saving, which is also the initial value of the member.
  return 1;
}

// Has to run after any change to the four flags. The setters call it themselves; InitInstance
// writes the fields directly and calls it once, after CSeaBase::Init.
void CLumetraApp::UpdateWriteProtectionStatus() {
  m_writeProtectionStatus = WriteProtectionStatusOf(m_startedWriteProtected, m_baseFileReadOnly,
                                                    m_projectWriteProtected, m_autoSaveOnExit);
  CSeaBase::SetGlobalWriteProtectionStatus(m_writeProtectionStatus);
}

void CLumetraApp::SetStartedWriteProtected(bool on) {
  m_startedWriteProtected = on;
  UpdateWriteProtectionStatus();
}

void CLumetraApp::SetBaseFileReadOnly(bool on) {
  m_baseFileReadOnly = on;
  UpdateWriteProtectionStatus();
}

void CLumetraApp::SetProjectWriteProtected(bool on) {
  m_projectWriteProtected = on;
  UpdateWriteProtectionStatus();
}

void CLumetraApp::SetAutoSaveOnExit(bool on) {
  m_autoSaveOnExit = on;
  UpdateWriteProtectionStatus();
}

bool CLumetraApp::IsFileReadOnly(const wchar_t* path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  // The failure value has all bits set, the read-only bit included. Without the first test a
  // missing file would count as read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// ---- the command line

CLumetraApp::CommandLineFiles CLumetraApp::ProcessCommandLine(const CCommandLine& tokens) {
  // Tokens are handled in order, and a later file of the same kind replaces an earlier one.
  // Switches ignore case, while the file extensions are looked for in lower case. Tokens that
  // match nothing are skipped.
  CommandLineFiles files;
  for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
    const CString& token = tokens[i];
    if (token.CompareNoCase(L"-attachdebug") == 0) {
      // The box is modal, so start-up waits here until it is dismissed.
      AfxMessageBox(L"Jetzt ist die Gelegenheit, einen Debugger anzubinden!", MB_OK);
    } else if (token.CompareNoCase(L"-dontRememberProject") == 0) {
      m_dontRememberProject = true;
    } else if (token.CompareNoCase(L"-defaultProjectLocation") == 0) {
      if (i + 1 < tokens.GetSize()) {
        // The increment consumes the folder, so the loop does not examine it again as a token of
        // its own. A folder that does not exist leaves the earlier location in place.
        CString folder = tokens[++i];
        FileIO::ensureLimitedPath(folder);
        if (LumetraSupport::FolderExists(folder))
          m_defaultProjectLocation = folder;
      }
    } else if (token.CompareNoCase(L"-blankStart") == 0) {
      files.blankStart = true;
    } else if (token.CompareNoCase(L"-writeProtected") == 0) {
      // Only the flag is set; the status is computed later in InitInstance, once the seas exist.
      m_startedWriteProtected = true;
    } else if (token.Find(L".rdt") >= 0) {
      files.archive = token;
    } else if (token.Find(L".rdc") >= 0) {
      files.workspace = token;
    } else if (token.Find(L".bse") >= 0) {
      files.baseFile = token;
    } else if (token.CompareNoCase(L"-help") == 0 || token.CompareNoCase(L"-?") == 0) {
      files.help = true;
    }
  }
  return files;
}

// ---- start-up

BOOL CLumetraApp::InitInstance() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  CWinAppEx::InitInstance();
  if (!AfxOleInit()) {
    AfxMessageBox(IDS_OLE_INIT_FAILED);
    return FALSE;
  }
  AfxEnableControlContainer();
  EnableTaskbarInteraction(TRUE);
  Gdiplus::GdiplusStartupInput gdiplusInput;
  // The token is kept for the matching shutdown in ExitInstance.
  Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);

  // Has to precede every profile access, since it moves the profile from an ini file to the
  // registry. It also copies the application name as the profile name, so the later title changes
  // do not move the settings.
  SetRegistryKey(L"Korvan");
  LoadStdProfileSettings(7);
  InitContextMenuManager();
  InitShellManager();
  InitKeyboardManager();
  InitTooltipManager();

  // Both templates use the same document, frame and view classes and differ in their resource id.
  // The framework's document manager owns and deletes them.
  AddDocTemplate(new CMultiDocTemplate(IDR_LUMETRA_BASESEA, RUNTIME_CLASS(CLumetraDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CLumetraView)));
  AddDocTemplate(new CMultiDocTemplate(IDR_LUMETRA_DATAVIEW, RUNTIME_CLASS(CLumetraDoc),
                                       RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CLumetraView)));

  m_useTabbedWindows = static_cast<int>(GetProfileInt(kApplicationSettings, L"UseTabbedWindows", 1));
  auto* frame = new CMainFrame;
  // A frame that cannot be loaded has deleted itself.
  if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
    return FALSE;
  m_pMainWnd = frame;
  m_mainFrame = frame;
  frame->DragAcceptFiles();
  EnableShellOpen();

  // Created before UpdateWindowTitle, which asks it for the current favourite's name.
  m_favourites = new CProjektFavoritenDialog;

  // The registry location is set before the command line is processed, so that
  // -defaultProjectLocation overrides it.
  CString location = GetProfileString(kBasisSee, L"DefaultProjectLocation", L"");
  if (!location.IsEmpty()) {
    FileIO::ensureLimitedPath(location);
    if (LumetraSupport::FolderExists(location))
      m_defaultProjectLocation = location;
  }
  CString line = m_lpCmdLine ? CString(m_lpCmdLine) : CString();
  if (!m_lpCmdLine) {
    // The process's line without the program's name.
    const CCommandLine whole(::GetCommandLineW());
    // Starts at 1 to leave out the program. The quotes keep an argument with spaces whole when the
    // line is split again: C:\My Data\a.rdt stays one token instead of two.
    for (INT_PTR i = 1; i < whole.GetSize(); ++i)
      line += L" \"" + whole[i] + L"\"";
  }
  const CCommandLine tokens(line);
  const CommandLineFiles files = ProcessCommandLine(tokens);
  // This record is not used further here; what gets opened follows from the tokens in files.
  CCommandLineInfo frameworkRecord;
  ParseCommandLine(frameworkRecord);
  if (files.help) {
    AfxMessageBox(LumetraSupport::Text(IDS_HELP_TEXT), MB_ICONINFORMATION);
    frame->DestroyWindow();
    return FALSE;
  }

  // Can only switch remembering off. A value of 1 does not cancel -dontRememberProject.
  if (GetProfileInt(kSettings, L"RememberProject", 1) == 0)
    m_dontRememberProject = true;
  m_autoSaveOnExit = GetProfileInt(kApplicationSettings, L"AutoSaveOnExit", 0) == 1;
  // Emptied before the archive and the workspace file are read, because both put their findings
  // into it.
  m_workspace.Empty();

  if (!files.archive.IsEmpty())
    ReadProjectHintFromArchive(files.archive);
  if (!files.workspace.IsEmpty())
    ParseWorkspaceFile(files.workspace);

  CString baseFile = files.baseFile;
  // A base file on the command line takes precedence over the hint. If neither names one,
  // SelectProjectBase falls back on the registry.
  if (baseFile.IsEmpty() && m_workspace.hintFound)
    baseFile = m_workspace.hintBasePath;
  bool choose = files.blankStart;
  if (!baseFile.IsEmpty() && !FileIO::isAbsolutePath(baseFile)) {
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    // A relative name is tried against the current directory: with D:\Jobs current, a.bse becomes
    // D:\Jobs\a.bse. If that is no base sea, the user has to choose. An absolute name skips this
    // check and is tested by CSeaBase::Init.
    const CString candidate = CString(current) + L"\\" + baseFile;
    if (CSeaBase::CheckBaseSea(candidate))
      baseFile = candidate;
    else
      choose = true;
  }
  if (baseFile.IsEmpty() || choose) {
    wchar_t chosen[MAX_PATH] = {};
    // Passing choose as skipRegistry makes a blank start, or a relative name that failed, go to
    // the file dialog and not to the last project.
    if (!SelectProjectBase(chosen, choose)) {
      frame->DestroyWindow();
      return FALSE;
    }
    baseFile = chosen;
  }
  // ReadProjectHintFromArchive sets outsideRequest when an archive carries a project path, so such
  // a session runs with at least status 2.
  if (m_workspace.outsideRequest)
    m_projectWriteProtected = true;

  m_seas = new CSeaBase;
  if (!CSeaBase::Init(baseFile)) {
    AfxMessageBox(IDS_ERROR_PROJECT_BASE, MB_ICONERROR);
    delete m_seas;
    // Cleared so that later clean-up does not meet the deleted object.
    m_seas = nullptr;
    frame->DestroyWindow();
    return FALSE;
  }
  // This and the read-only test come before UpdateWriteProtectionStatus, because publishing the
  // status can change the file's read-only attribute. In the other order the session's protection
  // would be taken for the file's own.
  RememberBaseFile(baseFile);
  m_baseFileReadOnly = IsFileReadOnly(baseFile);
  UpdateWriteProtectionStatus();
  if (m_startedWriteProtected)
    PrWin::Output(L"Lumetra started with global write protection.\n", PrWin::General, PrWin::Plain);
  if (m_baseFileReadOnly)
    PrWin::Output(L"Current project has global write protection.\n", PrWin::General, PrWin::Plain);

  // Written only once a base has been initialised, so a first start that was cancelled asks its
  // question again next time.
  WriteProfileInt(kSettings, L"FirstTime", 0);
  UpdateWindowTitle();

  {
    CFensterManager placement(L"Mainframe", CFensterManager::MainWindow);
    CFensterManager::SetNurEinMonitor(GetProfileInt(kApplicationSettings, L"UseOnlyMainMontior", 1) == 1);
    placement.PreferedPosition(100, 100, 700, 500);
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    frame->ReloadElementNames();
    frame->RefreshTitle();
    placement.ReadMyPosition(frame);
    frame->HideMessageBar();
    frame->UpdateWindow();
    if (frame->m_hWndMDIClient)
      ::SendMessageW(frame->m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
  }

  // If opening fails, the application still starts, with its frame but without the archive and the
  // workspace being applied.
  if (OpenProject()) {
    if (!files.archive.IsEmpty() && m_root) {
      m_root->OnPopupDialog();
      OpenArchiveFromCommandLine(files.archive);
    }
    if (!m_workspace.IsEmpty())
      ApplyWorkspace();
  }
  RefreshFavouritesBox();
  // The picture stands for status 2 and 3, the two kinds of write protection.
  frame->SetWriteProtectionPicture(m_writeProtectionStatus >= 2);
  return TRUE;
}

int CLumetraApp::ExitInstance() {
  // The framework also calls ExitInstance after InitInstance has returned FALSE, so members may
  // still be null or zero here. The project is closed first, while GDI+ is still running.
  CloseProject(true);
  delete m_favourites;
  m_favourites = nullptr;
  if (m_initialAppName) {
    free(const_cast<wchar_t*>(m_pszAppName));
    m_pszAppName = m_initialAppName;
    m_initialAppName = nullptr;
  }
  if (m_gdiplusToken) {
    Gdiplus::GdiplusShutdown(m_gdiplusToken);
    m_gdiplusToken = 0;
  }
  return CWinAppEx::ExitInstance();
}

// ---- the project base

bool CLumetraApp::SelectProjectBase(wchar_t* path, bool skipRegistry) {
  CString candidate;
  if (!skipRegistry) {
    candidate = GetProfileString(kBasisSee, L"BasisSeePfadAlternativ", L"");
    // The flag says that the alternative entry is not empty, so it is also true for the marker
    // InitAlternativPfad, although the path then comes from BasisSeePfad.
    m_usingAlternativeBasePath = !candidate.IsEmpty();
    if (candidate.IsEmpty() || candidate == L"InitAlternativPfad")
      candidate = GetProfileString(kBasisSee, L"BasisSeePfad", L"");
    // This marker stands for no path, which leads to the dialog below.
    if (candidate == L"SelectProject")
      candidate.Empty();
  }
  bool firstRun = GetProfileInt(kSettings, L"FirstTime", 1) != 0;
  // Each round tests the candidate, explains why a choice is needed and asks for a file. The loop
  // ends with an existing file or with the user declining or cancelling.
  for (;;) {
    if (!candidate.IsEmpty() && LumetraSupport::FileExists(candidate)) {
      wcsncpy(path, candidate, MAX_PATH - 1);
      // wcsncpy writes no terminator when the source fills the count. A path of 259 characters or
      // more fills indices 0 to 258, and index 259 ends the string.
      path[MAX_PATH - 1] = 0;
      return true;
    }
    if (firstRun) {
      const CString question = LumetraSupport::Text(IDS_FIRST_TIME_1) + L"\n" + LumetraSupport::Text(IDS_FIRST_TIME_2) + L"\n" +
                               LumetraSupport::Text(IDS_FIRST_TIME_3) + L"\n\n" + LumetraSupport::Text(IDS_FIRST_TIME_4);
      if (AfxMessageBox(question, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return false;
      // The welcome question is asked once; later rounds report the missing or unselected file
      // instead.
      firstRun = false;
    } else {
      CString text;
      if (candidate.IsEmpty())
        text = LumetraSupport::Text(IDS_SELECT_PROJECT_BASE);
      else
        AfxFormatString1(text, IDS_BASE_FILE_NOT_FOUND, candidate);
      AfxMessageBox(text, MB_OK | MB_ICONQUESTION);
    }
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LumetraSupport::Text(IDS_BASE_FILE_FILTER),
                       m_mainFrame);
    const CString title = LumetraSupport::Text(IDS_CHOOSE_PROJECT_BASE).Left(100);
    // The dialog structure stores only the pointer, so title has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = m_defaultProjectLocation;
    if (dialog.DoModal() != IDOK)
      return false;
    candidate = dialog.GetPathName();
  }
}

bool CLumetraApp::ReadProjectHintFromArchive(const wchar_t* archive) {
  // With this setting at 1 the archive is not opened and the workspace hint stays as it was.
  if (GetProfileInt(kSettings, L"VospelProjectOverride", 0) == 1)
    return false;
  m_workspace.hintBasePath.Empty();
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  if (!reader.ArchivOeffnen(archive))
    return false;
  bool found = false;
  const CGtrInfoStore* info = reader.ProjectInfoChunk();
  if (info && info->HatZusatzInfo(L"LumetraPath")) {
    m_workspace.hintBasePath = info->ZusatzInfo(L"LumetraPath", L"-");
    m_workspace.hintFound = !m_workspace.hintBasePath.IsEmpty();
    // Set as soon as the archive has the entry, even if its path turns out empty; hintFound alone
    // tells whether there is a usable path.
    m_workspace.outsideRequest = true;
    PrWin::Output(PrWin::General, L"InitInstance loads project “%s” (infos from archive “%s”)\n\n",
                  m_workspace.hintBasePath, CString(archive));
    found = m_workspace.hintFound;
  }
  reader.ArchivSchliessen();
  return found;
}

// ---- the title

CString CLumetraApp::ComposeTitle(const CString& configured, const CString& projectFolder,
                                  const CString& favouriteName, CString& projectTitle) {
  // projectTitle is input as well as output: a favourite name replaces it, otherwise the composed
  // title fills it only when it is empty, so a title from an earlier call stays.
  CString display = favouriteName.IsEmpty() ? LumetraSupport::Text(IDS_PROGRAM_NAME) : favouriteName;
  if (!favouriteName.IsEmpty())
    projectTitle = favouriteName;
  CString title = configured;
  if (title.IsEmpty() || title.Left(5) == L"(Auto") {
    title = projectFolder;
    if (title.GetLength() >= 2 && title[1] == L':')
      title = title.Mid(2);
    for (const wchar_t* piece : {L"\\Korvan", L"\\Analysis", L"\\Lumetras", L"\\Measurement", L"\\Dessoly", L"\\Basic"}) {
      if (title.Left(static_cast<int>(wcslen(piece))) == piece)
        title = title.Mid(static_cast<int>(wcslen(piece)));
    }
    title.Trim(L'\\');
  }
  if (projectTitle.IsEmpty())
    projectTitle = title;
  CFixedTextBuffer<150> name;
  name.Append(title).Append(L" - ").Append(display);
  return name.Text();
}

void CLumetraApp::UpdateWindowTitle() {
  const CString favourite = m_favourites ? m_favourites->CurrentTitle() : CString();
  CString configured;
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    configured = application->LookupGetString(L"ApplicationWindowTitle", 0, CString());
  const CString name = ComposeTitle(configured, CSeaBase::DefaultPath(), favourite, m_projectTitle);
  // The first call sets the original name aside for the end of the program; later calls free the
  // title composed before. Freeing on the first call would leave m_initialAppName dangling.
  if (!m_initialAppName)
    m_initialAppName = m_pszAppName;
  else
    free(const_cast<wchar_t*>(m_pszAppName));
  m_pszAppName = _wcsdup(name);
}

// The framework forgets its main window itself and ends the message loop.
void CLumetraApp::FrameGone() {
  m_mainFrame = nullptr;
}

void CLumetraApp::RememberBaseFile(const CString& path) {
  m_baseFilePath = path;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(path, GetFileExInfoStandard, &data)) {
    m_baseFileAttributes = data.dwFileAttributes;
    m_baseFileTime = data.ftLastWriteTime;
  } else {
    // Marks that nothing is recorded, which makes RestoreBaseFile return at once.
    m_baseFileAttributes = INVALID_FILE_ATTRIBUTES;
  }
}

void CLumetraApp::RestoreBaseFile() {
  if (m_baseFileAttributes == INVALID_FILE_ATTRIBUTES)
    return;
  const DWORD now = ::GetFileAttributesW(m_baseFilePath);
  // Acts only if the file still exists and its read-only bit differs from the recorded one. With
  // an unchanged bit the write time is left alone too.
  if (now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_READONLY) != (m_baseFileAttributes & FILE_ATTRIBUTE_READONLY)) {
    // If read-only was the only attribute, removing it leaves 0, and FILE_ATTRIBUTE_NORMAL is the
    // value that stands for a file without attributes.
    const DWORD writable = now & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributesW(m_baseFilePath, writable ? writable : FILE_ATTRIBUTE_NORMAL);
    // The right to write attributes is enough to set the time. The two null times leave creation
    // and last access as they are.
    HANDLE file = ::CreateFileW(m_baseFilePath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ::SetFileTime(file, nullptr, nullptr, &m_baseFileTime);
      ::CloseHandle(file);
    }
    // The read-only bit goes back last, after the time has been set.
    if (m_baseFileAttributes & FILE_ATTRIBUTE_READONLY)
      ::SetFileAttributesW(m_baseFilePath, writable | FILE_ATTRIBUTE_READONLY);
  }
  // Each record is used once; a further call does nothing until RememberBaseFile runs again.
  m_baseFileAttributes = INVALID_FILE_ATTRIBUTES;
}
