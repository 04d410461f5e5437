// The application object of Lumetra: start-up with the command line and the
// machine's settings, the choice of the project base, the write protection,
// the window title, and the opening, switching and closing of a project
// with the module tree and the archive evaluation root.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <set>

#include "lumetra/LumetraDoc.h"
#include "lumetra/Workspace.h"

class CCentralMessageService;
class CCommandLine;
class CGtrArchivLumetra;
class CMainFrame;
class CMessungReferenzSammlung;
class CModuleTree;
class CProjektFavoritenDialog;
class CResultDbQueryDialog;
class CSeaBase;
class CDatenReferenzBox;

class CLumetraApp : public CWinAppEx {
  DECLARE_DYNAMIC(CLumetraApp)
public:
  // What the command line named besides the switches.
  struct CommandLineFiles {
    CString archive;
    CString workspace;
    CString baseFile;
    bool blankStart = false;
    bool help = false;
  };

  CLumetraApp();
  ~CLumetraApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  CDocument* OpenDocumentFile(LPCWSTR lpszFileName) override;

  // ---- start-up
  // The switches set the application's flags; shows nothing ("-attachdebug"
  // and "-?" are acted on by InitInstance).
  CommandLineFiles ProcessCommandLine(const CCommandLine& tokens);
  bool SelectProjectBase(wchar_t* path, bool skipRegistry);
  bool ReadProjectHintFromArchive(const wchar_t* archive);
  static bool IsFileReadOnly(const wchar_t* path);
  void UpdateWindowTitle();
  // The application name for a configured title, a project folder and a
  // favourite name; projectTitle is filled as the title rules say.
  static CString ComposeTitle(const CString& configured, const CString& projectFolder,
                              const CString& favouriteName, CString& projectTitle);
  static int WriteProtectionStatusOf(bool startedWriteProtected, bool baseFileReadOnly,
                                     bool projectWriteProtected, bool autoSaveOnExit);
  // Recomputes the status from the four flags and hands it to the seas.
  void UpdateWriteProtectionStatus();

  // ---- projects
  bool OpenProject();
  bool SwitchProject(const wchar_t* baseFile);
  bool CloseProject(bool exiting);
  bool HasUnsavedChanges() const;
  void SetProjectDirty(bool dirty) { m_projectDirty = dirty; }
  void RefreshFavouritesBox();
  void OpenArchiveFromCommandLine(const wchar_t* archive);

  // ---- callbacks and delegates of the root
  void OnMeasurementsLoaded(int code, CMessungReferenzSammlung* measurements);
  void OnFocusChanged(int a, int b);
  void OnMarksChanged(int a, int b);
  void OnGroupsChanged(int a, int b);
  void OnDataQuickView(int code);
  void NotifyLayoutsChanged();
  void NotifyRapportStarted();
  void NotifyRapportFinished();

  // ---- workspace and command files
  bool ParseWorkspaceFile(const wchar_t* path);
  void ApplyWorkspace();
  void LoadWorkspaceFile(const wchar_t* path);
  // Asks for a file and writes the workspace into it.
  void SaveWorkspace();
  void OnLoadWorkspace();
  // The file name SaveWorkspace offers: the project's title and the time.
  CString WorkspaceStandardName() const;
  // The file LoadWorkspaceFile was given last.
  const CString& LastWorkspaceFile() const { return m_lastWorkspaceFile; }
  // ---- data views
  // The registered type name of the data-view template.
  static constexpr const wchar_t* kDataViewTypeName = L"Lumetra.DataView";
  CDocTemplate* FindDocTemplate(const wchar_t* typeName);
  CLumetraDoc* GetDataViewDocument();
  void OpenQuickView(CDatenReferenzBox* box);
  void RefreshDataViews(bool cleared);
  void RebuildDataViews();
  void RecolourDataViews(bool focus);
  void RegroupDataViews();
  void CloseAllDataViews();
  int DataViewCount();

  // ---- state
  CGtrArchivLumetra* Root() const { return m_root; }
  CModuleTree* ModuleTree() const { return m_moduleTree; }
  CMainFrame* MainFrame() const { return m_mainFrame; }
  CResultDbQueryDialog* QueryDialog() const { return m_queryDialog; }
  CCentralMessageService* MessageService() const { return m_messageService; }
  CMessungReferenzSammlung* Measurements() const { return m_measurements; }
  CProjektFavoritenDialog* Favourites() const { return m_favourites; }
  LANGID UiLanguageId() const { return m_uiLanguageId; }
  int WriteProtectionStatus() const { return m_writeProtectionStatus; }
  bool StartedWriteProtected() const { return m_startedWriteProtected; }
  bool BaseFileReadOnly() const { return m_baseFileReadOnly; }
  bool ProjectWriteProtected() const { return m_projectWriteProtected; }
  bool AutoSaveOnExit() const { return m_autoSaveOnExit; }
  bool DontRememberProject() const { return m_dontRememberProject; }
  bool UsingAlternativeBasePath() const { return m_usingAlternativeBasePath; }
  const CString& DefaultProjectLocation() const { return m_defaultProjectLocation; }
  const CString& ProjectTitle() const { return m_projectTitle; }
  int UseTabbedWindows() const { return m_useTabbedWindows; }
  void SetStartedWriteProtected(bool on);
  void SetBaseFileReadOnly(bool on);
  void SetProjectWriteProtected(bool on);
  void SetAutoSaveOnExit(bool on);

  int m_reuseDataViews = 1;
  int m_maxDataViews = 5;
  CLumetraWorkspace m_workspace;
  CLumetraViewSettings m_viewSettings;
  CLumetraDataViewOptions m_dataViewOptions;

  // The program's build date in the compiler's form ("Sep 25 2024").
  static CString BuildDate();

  // Answers the modal dialogs of the commands in place of the user (tests;
  // empty: the dialogs are shown).
  using DialogBeantworter = std::function<INT_PTR(CDialog& dialog)>;
  static void SetDialogBeantworter(DialogBeantworter answerer);

  // The calls the commands hand on to the root.
  enum class WurzelRuf {
    ExternesKommando,  // code, text and extra as given
    PopupDialog,
    ArchivLaden,
    ArchivOrdnerLaden,
    DialogZeigen,
    Kontextmenue,  // code: the menu item
    DatenbankAssistent,
    DatenbankVerzeichnisse,
    ArchivVergleich,
    DbSchnellabfrage,
    OstrelVerbindungen,
    Farbverwaltung,
    YmbraBevorzugen,  // code: 1 the data server, 0 SQL
    ProjektGeaendert,
    NeueProjektEinstellungen,
  };

protected:
  // Every root call of the commands passes here (tests replace it to see
  // what reaches the root); the commands have checked that a root exists.
  virtual void AnWurzel(WurzelRuf ruf, int code = 0, const wchar_t* text = nullptr, const void* extra = nullptr);
  // Whether a Rapport of the root runs (tests replace it).
  virtual bool RapportRuns() const;
  // The loading of result-database ids through the root (tests replace it).
  virtual bool DatenbankLaden(const std::set<int>& ids);
  // The clock of the workspace's default name (tests replace it).
  virtual CTime WorkspaceUhr() const;
  void WorkspaceOrdnerMerken(const CString& folder, const CString& chosen);
  // The base file made absolute against the project folder.
  static CString CurrentBaseFile();
  void BindRoot();
  // The base file as it was when the project opened; the sea set mirrors
  // the session's write protection in its attribute, which the next start
  // must not take for the file's own.
  void RememberBaseFile(const CString& path);
  void RestoreBaseFile();
  // The frame is going: the application forgets it.
  void FrameGone();
  friend class CMainFrame;

  // ---- commands on the data views
  void OnUnloadAll();
  void OnCloseAllDataViews();
  void OnReuseDataViews();
  void OnUpdateReuseDataViews(CCmdUI* pCmdUI);

  // ---- commands of the application
  static INT_PTR ModalZeigen(CDialog& dialog);
  bool SchreibschutzGesetzt() const;
  void SpecialModeFileSave();
  void OnFileSave();
  void OnUpdateFileSave(CCmdUI* pCmdUI);
  void OnCleanUp();
  void OnUpdateCleanUp(CCmdUI* pCmdUI);
  void OnAppAbout();
  void OnFileOpen();
  void OnRootDialog();
  void OnUpdateRootDialogVisible(CCmdUI* pCmdUI);
  void OnUpdateRootDialogOpen(CCmdUI* pCmdUI);
  void OnArchiveStructure();
  void OnGraphicModuleTree();
  void OnSwitchArchive();
  void OnDatabaseAssistant();
  void OnUpdateWithRoot(CCmdUI* pCmdUI);
  void OnLoadFolder();
  void OnDatabaseConnection();
  void OnUpdateSqlServer(CCmdUI* pCmdUI);
  void OnPrintAllPages();
  void OnDatabaseFolders();
  void OnArchiveComparison();
  void OnQuickQuery();
  void OnOstrelConnection();
  void OnUpdateDataServer(CCmdUI* pCmdUI);
  void OnColourTable();
  void OnPreferDataServer();
  void OnUpdatePreferDataServer(CCmdUI* pCmdUI);
  void OnPreferSql();
  void OnUpdatePreferSql(CCmdUI* pCmdUI);
  void OnUpdateDisabled(CCmdUI* pCmdUI);
  void OnNothing();
  void OnUpdateProjectSwitch(CCmdUI* pCmdUI);
  void OnSwitchProjectDialog();
  void OnProjectFavourites();
  void OnSwitchToFavourite();
  void OnNewProject();
  void OnProjectFolder();
  void OnWriteProtection();
  void OnEmergencyExit();
  void OnAutoSave();
  void OnUpdateAutoSave(CCmdUI* pCmdUI);
  void OnProjectSettings();
  void OnWaveSettings();
  void OnRegisterFileTypes();
  void OnLanguage();
  void OnOutputWindow();
  void OnUpdateOutputWindow(CCmdUI* pCmdUI);
  void OnStorageDebug();
  void OnUpdateStorageDebug(CCmdUI* pCmdUI);
  void OnMainMonitorOnly();
  void OnUpdateMainMonitorOnly(CCmdUI* pCmdUI);
  void OnTabbedWindows();
  void OnUpdateTabbedWindows(CCmdUI* pCmdUI);

  ULONG_PTR m_gdiplusToken = 0;
  LANGID m_uiLanguageId = 0x0400;
  int m_useTabbedWindows = 1;
  CSeaBase* m_seas = nullptr;
  CModuleTree* m_moduleTree = nullptr;
  CMainFrame* m_mainFrame = nullptr;
  CCentralMessageService* m_messageService = nullptr;
  CGtrArchivLumetra* m_root = nullptr;
  CMessungReferenzSammlung* m_measurements = nullptr;
  bool m_projectDirty = false;
  bool m_dontRememberProject = false;
  CString m_defaultProjectLocation = L"C:\\Korvan\\Analysis\\Lumetras\\";
  bool m_usingAlternativeBasePath = false;
  CResultDbQueryDialog* m_queryDialog = nullptr;
  LPCWSTR m_initialAppName = nullptr;
  CString m_projectTitle;
  bool m_startedWriteProtected = false;
  bool m_baseFileReadOnly = false;
  bool m_projectWriteProtected = false;
  bool m_autoSaveOnExit = false;
  int m_writeProtectionStatus = 1;
  CProjektFavoritenDialog* m_favourites = nullptr;
  CString m_lastWorkspaceFile;
  CString m_baseFilePath;
  DWORD m_baseFileAttributes = INVALID_FILE_ATTRIBUTES;
  FILETIME m_baseFileTime{};

  DECLARE_MESSAGE_MAP()
};

// The one application object, through the framework's pointer.
CLumetraApp* LumetraApp();
