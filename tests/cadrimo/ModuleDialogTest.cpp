// Module dialogs and the dialog module: the dialog class taken from the
// configuration or the instance name, the configuration errors, the phases
// in their order, the display state that reopens a dialog at start-up, and
// the modal and modeless runs.
#include "CadrimoTestSupport.h"
#include "ModuleDialogTestIds.h"
#include "support/UiTestHelpers.h"

#include <memory>

namespace {

using cadtest::InstanceNames;

// One log for all dialogs, because the framework creates them from their run-time class and a test
// has no chance to hand them a log. SetUp clears it, as it lives as long as the program.
std::vector<std::wstring>& DialogLog() {
  static std::vector<std::wstring> log;
  return log;
}

// A module dialog that records every operation the framework calls.
class CPanelDialog : public CModuleDialog {
  DECLARE_DYNCREATE(CPanelDialog)
public:
  // Creation by run-time class needs this constructor without arguments, so the template id and
  // the other settings are fixed here.
  CPanelDialog() : CModuleDialog(CDialog3d::NO_DLL, IDD_MDT_PANEL, nullptr, true) {}

  void PostCreate() override { DialogLog().push_back(L"post"); }
  // Logs first and then calls the base class, so the window really opens. OnPrefsChange does the
  // same to keep the stored display state working, while the other overrides only log.
  void OpenDialog() override {
    DialogLog().push_back(L"open");
    CModuleDialog::OpenDialog();
  }
  void OnSpecialCreate() override { DialogLog().push_back(L"create"); }
  void OnSpecialPostCreate() override { DialogLog().push_back(L"postcreate"); }
  void OnSpecialIdle() override { DialogLog().push_back(L"idle"); }
  void OnSpecialFileSave() override { DialogLog().push_back(L"filesave"); }
  void OnSpecialShutdown() override { DialogLog().push_back(L"shutdown"); }
  void OnPrefsChange(bool read) override {
    DialogLog().push_back(read ? L"prefs-read" : L"prefs-write");
    CModuleDialog::OnPrefsChange(read);
  }
  void OnUserIfCommand(int id) override { DialogLog().push_back(L"command " + std::to_wstring(id)); }
  // A fixed value that differs from the 0 of a module without a dialog, so a test can see that the
  // call reached the dialog.
  int BuildContextMenu(CMenu* /*menu*/) override { return 2; }
  void ProcessContextMenu(int id) override { DialogLog().push_back(L"menu " + std::to_wstring(id)); }
};
IMPLEMENT_DYNCREATE(CPanelDialog, CModuleDialog)

// A module dialog class that cannot be created by its run-time class.
class CAbstractPanel : public CModuleDialog {
  // DECLARE_DYNAMIC supplies a run-time class without a way to create objects, so CreateObject
  // yields null for it.
  DECLARE_DYNAMIC(CAbstractPanel)
};
IMPLEMENT_DYNAMIC(CAbstractPanel, CModuleDialog)

CModuleRegister registerPanel(RUNTIME_CLASS(CPanelDialog), L"CPanelDialog");
// Registered on purpose: the lookup by name then succeeds and the failure happens at creation,
// unlike for a class name that is not in the register.
CModuleRegister registerAbstract(RUNTIME_CLASS(CAbstractPanel), L"CAbstractPanel");

// Records the check mark a command update asks for.
class CRecordingCmdUI : public CCmdUI {
public:
  void SetCheck(int check) override { this->check = check; }
  // Starts at -1, so an update that sets no check mark is distinguishable from one that sets 0.
  int check = -1;
};

class ModuleDialogTest : public cadtest::CadrimoTest {
protected:
  void SetUp() override {
    CadrimoTest::SetUp();
    ASSERT_TRUE(m_project.ok);
    DialogLog().clear();
  }
  void TearDown() override {
    // Messages still queued for dialog windows are handled before the base class takes its
    // environment down.
    uitest::PumpPending();
    CadrimoTest::TearDown();
  }

  static CResourceSea& Preference() { return *CSeaBase::PreferenceSea(); }

  // A tree of one dialog module "Panel" below the synthetic root.
  std::unique_ptr<CModuleTree> MakeTree(bool sendPhases) {
    CResourceSea sea;
    // In the first entry, "CPanelDialog=Panel" gives the dialog class and the instance name, and
    // "Schaltpult" is the name shown to the user. The plain CModule is a neighbour without a
    // dialog.
    LoadSea(sea, L"Modules: {\r\n\tCDialogModule CPanelDialog=Panel Schaltpult 3\r\n\tCModule Other\r\n}\r\n");
    auto tree = std::make_unique<CModuleTree>();
    // With sendPhases true the dialog also goes through the start-up phases; with false it only
    // gets its PostCreate.
    tree->Create(&sea, L"Modules", sendPhases);
    return tree;
  }
  // The unchecked cast relies on MakeTree, where "Panel" is a CDialogModule. A missing module
  // stays null.
  static CDialogModule* PanelOf(CModuleTree& tree) { return static_cast<CDialogModule*>(tree.FindModule(L"Panel")); }

  cadtest::CMemoryProject m_project;
};

// ---------------------------------------------------------------- creation

TEST_F(ModuleDialogTest, DialogClassComesFromTheConfigurationOrTheInstanceName) {
  // The key is the instance name followed by ".Dialog". An empty value counts as no dialog class,
  // as the "Empty" case shows.
  CSeaBase::ConfigurationSea()->LookupSetString(L"Keyed.Dialog", L"CPanelDialog");
  CSeaBase::ConfigurationSea()->LookupSetString(L"Empty.Dialog", L"");
  struct Case {
    const wchar_t* instance;
    const wchar_t* instanceAfter;
    bool dialog;
    const wchar_t* error;  // part of the error text, or null
  };
  // The instance name is split at its first equals sign: "CPanelDialog=With=Sign" gives the class
  // CPanelDialog and the instance "With=Sign". With nothing before the sign, "=Panel" is kept
  // whole and names no class. The class part is removed even when its dialog cannot be made.
  const Case cases[] = {
      {L"Keyed", L"Keyed", true, nullptr},
      {L"CPanelDialog=Free", L"Free", true, nullptr},
      {L"CPanelDialog=With=Sign", L"With=Sign", true, nullptr},
      {L"Plain", L"Plain", false, L"Interner Fehler: Keine Dialog-Klasse f\x00FCr 'User name' spezifiziert!\n"},
      {L"Empty", L"Empty", false, L"Keine Dialog-Klasse"},
      {L"=Panel", L"=Panel", false, L"Keine Dialog-Klasse"},
      {L"CNoDialog=Panel", L"Panel", false,
       L"Interner Fehler:  Die Dialog-Klasse 'CNoDialog' konnte nicht im CModuleRegister gefunden werden!  (User "
       L"name)\n"},
      {L"CAbstractPanel=Panel", L"Panel", false,
       L"Interner Fehler:  Ein Dialog der Klasse 'CAbstractPanel' (User name) konnte nicht erzeugt werden! "
       L"(DECLARE_DYNCREATE korrekt?)\n"},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    // Declared before the module, so it is destroyed after it and is still there when the module
    // goes.
    CCommandDispatcher dispatcher;
    std::unique_ptr<CModule> module(
        CModuleMaker::CreateModule(L"CDialogModule", c.instance, L"User name", L"", 3, nullptr, &dispatcher));
    ASSERT_TRUE(module) << c.instance;
    auto* dialogModule = dynamic_cast<CDialogModule*>(module.get());
    ASSERT_TRUE(dialogModule) << c.instance;
    EXPECT_EQ(dialogModule->InstanceName(), c.instanceAfter) << c.instance;
    EXPECT_EQ(dialogModule->Dialog() != nullptr, c.dialog) << c.instance;
    if (c.dialog) {
      EXPECT_EQ(dialogModule->ClassName(), L"CPanelDialog") << "the module shows its dialog's class";
      EXPECT_EQ(dialogModule->Dialog()->Module(), dialogModule);
      // Only a module with a dialog becomes a client of the two commands; without one, the count
      // checked below stays 0.
      EXPECT_EQ(dispatcher.NrClients(mcSetSpecialMode), 1) << c.instance;
      EXPECT_EQ(dispatcher.NrClients(mcPreferencesChanging), 1) << c.instance;
      EXPECT_TRUE(m_messages.empty()) << c.instance;
    } else {
      const auto errors = ErrorsWith(c.error);
      ASSERT_EQ(errors.size(), 1u) << c.instance;
      EXPECT_EQ(dispatcher.NrClients(mcSetSpecialMode), 0) << c.instance;
      // A module without dialog still works: its operations do nothing.
      dialogModule->OnPopupDialog();
      dialogModule->OnUserIfCommand(0);
      EXPECT_EQ(dialogModule->BuildContextMenu(nullptr), 0);
    }
  }
}

TEST_F(ModuleDialogTest, AClassThatIsNoModuleDialogMakesTheModuleOfThatClass) {
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> module(
      CModuleMaker::CreateModule(L"CDialogModule", L"CModule=Panel", L"Panel", L"", 3, nullptr, &dispatcher));
  ASSERT_TRUE(module);
  // The class exists but is no dialog, so the result is a plain CModule and not a CDialogModule
  // without dialog. The user gets a message about the outdated configuration.
  EXPECT_EQ(module->GetRuntimeClass(), RUNTIME_CLASS(CModule));
  EXPECT_EQ(MessagesWith(L"Configuration outdated:  Class 'CModule' is no longer a CModuleDialog!").size(), 1u);
}

TEST_F(ModuleDialogTest, InfoTextNamesTheDialogClass) {
  auto tree = MakeTree(false);
  CDialogModule* panel = PanelOf(*tree);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->InfoText(),
            L"Schaltpult:\n\nDialog-Module using:\nClass: CPanelDialog\nInstance: Panel\nmin. user level: 1");
  // The second name appears in parentheses after the first, and the rest of the text stays the
  // same.
  panel->SetUserIfName(L"Schaltpult", L"Control desk");
  EXPECT_EQ(panel->InfoText(), L"Schaltpult (Control desk):\n\nDialog-Module using:\nClass: CPanelDialog\nInstance: "
                               L"Panel\nmin. user level: 1");
  tree->DeleteModules();
}

// ---------------------------------------------------------------- phases

TEST_F(ModuleDialogTest, PhasesCallTheDialogInTheirOrder) {
  auto tree = MakeTree(false);
  EXPECT_EQ(DialogLog(), std::vector<std::wstring>{L"post"}) << "the module's PostCreate reaches the dialog";
  struct Case {
    std::uint32_t code;
    std::vector<std::wstring> calls;
  };
  // Codes 3 and 4 both write the preferences before the file is saved, so the saved file includes
  // them; only 3 goes on to the shutdown. Codes 6 and 7 must leave the dialog alone.
  const Case cases[] = {
      {1, {L"create", L"prefs-read"}},
      {2, {L"postcreate"}},
      {3, {L"prefs-write", L"filesave", L"shutdown"}},
      {4, {L"prefs-write", L"filesave"}},
      {5, {L"idle"}},
      {6, {}},
      {7, {}},
  };
  for (const Case& c : cases) {
    DialogLog().clear();
    EXPECT_EQ(tree->DoCommand(mcSetSpecialMode, c.code), 0);
    EXPECT_EQ(DialogLog(), c.calls) << "code " << c.code;
  }
  DialogLog().clear();
  // Only the value 1 reads; 0 and 2 both write.
  tree->DoCommand(mcPreferencesChanging, 1);
  tree->DoCommand(mcPreferencesChanging, 0);
  tree->DoCommand(mcPreferencesChanging, 2);
  EXPECT_EQ(DialogLog(), (std::vector<std::wstring>{L"prefs-read", L"prefs-write", L"prefs-write"}));
  tree->DeleteModules();
}

TEST_F(ModuleDialogTest, OpenDialogAtFileSaveReopensAfterRestart) {
  {
    auto tree = MakeTree(true);
    CModuleDialog* dialog = PanelOf(*tree)->Dialog();
    EXPECT_FALSE(dialog->IsModuleDialogOpen()) << "no stored state: stays closed";
    EXPECT_FALSE(Preference().FindEntry(L"Panel.DisplayState")) << "reading creates no key";
    // Opens the dialog the way a user would, so that the save below has an open state to store.
    PanelOf(*tree)->OnPopupDialog();
    ASSERT_TRUE(dialog->IsModuleDialogOpen());
    EXPECT_EQ(uitest::WindowText(dialog->GetSafeHwnd()), L"Schaltpult") << "titled with the module's name";
    tree->DoCommand(mcSetSpecialMode, 4, nullptr, mcFileSave);
    EXPECT_TRUE(Preference().LookupGetBool(L"Panel.DisplayState", 0, false));
    // The position is filed under the user's name for the module, but the display state under its
    // instance name. Renaming one therefore does not move the other.
    EXPECT_TRUE(Preference().FindEntry(L"Schaltpult-Fensterpos")) << "the position is stored with the state";
    tree->DeleteModules();
    EXPECT_TRUE(Preference().LookupGetBool(L"Panel.DisplayState", 0, false)) << "open at shutdown";
  }
  // The second tree stands for the restarted program: it shares nothing with the first but the
  // preferences.
  auto tree = MakeTree(true);
  CModuleDialog* dialog = PanelOf(*tree)->Dialog();
  EXPECT_TRUE(dialog->IsModuleDialogOpen());
  EXPECT_TRUE(dialog->IsOpen());
  // Only the last six entries are compared, because the log still holds those of the first tree.
  // "open" directly after "prefs-read" shows that reading the stored state opens the window,
  // before the post-create step.
  EXPECT_EQ(std::vector<std::wstring>(DialogLog().end() - 6, DialogLog().end()),
            (std::vector<std::wstring>{L"post", L"create", L"prefs-read", L"open", L"postcreate", L"idle"}))
      << "phase 1 reopens it";
  tree->DeleteModules();
}

TEST_F(ModuleDialogTest, ClosedDialogAtShutdownStoresFalse) {
  Preference().LookupSetBool(L"Panel.DisplayState", true);
  auto tree = MakeTree(true);
  CModuleDialog* dialog = PanelOf(*tree)->Dialog();
  ASSERT_TRUE(dialog->IsModuleDialogOpen());
  // Closed through the window and not through the module, so the stored state has to follow the
  // dialog itself.
  dialog->CloseWindow();
  EXPECT_FALSE(dialog->IsOpen());
  tree->DeleteModules();
  // The fallback is true here, so the check passes only if false was really stored.
  EXPECT_FALSE(Preference().LookupGetBool(L"Panel.DisplayState", 0, true));
}

TEST_F(ModuleDialogTest, ReadPreferencesFollowTheStoredState) {
  auto tree = MakeTree(true);
  CModuleDialog* dialog = PanelOf(*tree)->Dialog();
  PanelOf(*tree)->OnPopupDialog();
  ASSERT_TRUE(dialog->IsOpen());

  // Nothing has stored the state so far, so this read finds no key.
  tree->DoCommand(mcPreferencesChanging, 1);
  EXPECT_TRUE(dialog->IsOpen()) << "a missing key leaves the dialog open";

  Preference().LookupSetBool(L"Panel.DisplayState", false);
  tree->DoCommand(mcPreferencesChanging, 0);
  EXPECT_TRUE(Preference().LookupGetBool(L"Panel.DisplayState", 0, false)) << "code 0 stores the open state";
  // Set again because the write just before replaced it with true.
  Preference().LookupSetBool(L"Panel.DisplayState", false);
  tree->DoCommand(mcPreferencesChanging, 1);
  EXPECT_FALSE(dialog->IsOpen()) << "stored closed: an open dialog closes";
  EXPECT_FALSE(dialog->IsModuleDialogOpen());

  Preference().LookupSetBool(L"Panel.DisplayState", true);
  DialogLog().clear();
  tree->DoCommand(mcPreferencesChanging, 1);
  EXPECT_TRUE(dialog->IsOpen()) << "stored open: a closed dialog opens";
  // The second read finds the dialog open already, so the log must hold a single "open".
  tree->DoCommand(mcPreferencesChanging, 1);
  EXPECT_EQ(DialogLog(), (std::vector<std::wstring>{L"prefs-read", L"open", L"prefs-read"}))
      << "an open dialog only reloads its position";
  tree->DeleteModules();
}

// ---------------------------------------------------------------- runs

TEST_F(ModuleDialogTest, ToggleAndCheckMarkFollowTheWindow) {
  auto tree = MakeTree(false);
  CDialogModule* panel = PanelOf(*tree);
  CModuleDialog* dialog = panel->Dialog();
  CRecordingCmdUI commandUi;
  panel->OnUpdateUserIfCommand(0, &commandUi);
  EXPECT_EQ(commandUi.check, 0);
  // Command 0 belongs to the module and toggles the dialog: it opens a closed one and closes an
  // open one.
  panel->OnUserIfCommand(0);
  EXPECT_TRUE(dialog->IsOpen());
  panel->OnUpdateUserIfCommand(0, &commandUi);
  EXPECT_EQ(commandUi.check, 1);
  EXPECT_EQ(dialog->DisplayDialog(), 1) << "an open dialog comes to the top";
  panel->OnUserIfCommand(0);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FALSE(dialog->IsModuleDialogOpen());

  DialogLog().clear();
  // Commands other than 0 are passed on to the dialog, as are the context menu calls.
  panel->OnUserIfCommand(5);
  panel->ProcessContextMenu(3);
  EXPECT_EQ(panel->BuildContextMenu(nullptr), 2);
  EXPECT_EQ(DialogLog(), (std::vector<std::wstring>{L"command 5", L"menu 3"}));
  tree->DeleteModules();
}

TEST_F(ModuleDialogTest, OkAndCancelCloseAModelessDialog) {
  auto tree = MakeTree(false);
  CModuleDialog* dialog = PanelOf(*tree)->Dialog();
  EXPECT_EQ(dialog->UpdateData(TRUE), 0) << "no data exchange without a window";
  // The same dialog object is opened for each button, so the second pass also shows that it can be
  // opened again after closing.
  for (int button : {IDOK, IDCANCEL}) {
    dialog->OpenDialog();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_NE(dialog->UpdateData(FALSE), 0);
    uitest::PressButton(dialog->GetSafeHwnd(), button);
    uitest::PumpPending();
    EXPECT_FALSE(dialog->IsOpen()) << button;
    EXPECT_FALSE(dialog->IsModuleDialogOpen()) << button;
  }
  tree->DeleteModules();
}

TEST_F(ModuleDialogTest, DoModalOnAnOpenDialogReturnsCancelAtOnce) {
  auto tree = MakeTree(false);
  CModuleDialog* dialog = PanelOf(*tree)->Dialog();
  dialog->OpenDialog();
  // Counted before the call, so an equal count afterwards shows that no second window was left
  // behind.
  const size_t windows = uitest::CountThreadWindows();
  EXPECT_EQ(dialog->DoModal(), IDCANCEL);
  EXPECT_EQ(uitest::CountThreadWindows(), windows);
  EXPECT_TRUE(dialog->IsOpen()) << "the modeless window stays";
  tree->DeleteModules();
}

TEST_F(ModuleDialogTest, ModalRunEndsAsCancelledWhateverCloses) {
  auto tree = MakeTree(false);
  CModuleDialog* dialog = PanelOf(*tree)->Dialog();
  // The 0 stands for no button: the dialog is then closed by CloseWindow from inside its modal
  // run.
  for (int button : {IDOK, IDCANCEL, 0}) {
    bool modalInside = false;
    bool openInside = false;
    // Has to be set up before DoModal, which returns only once the dialog has ended. The state is
    // read inside the callback because both flags are false again after the run.
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
      modalInside = dialog->IsModal();
      openInside = dialog->IsModuleDialogOpen();
      if (button)
        uitest::PressButton(window, button);
      else
        dialog->CloseWindow();
    });
    // Even OK yields IDCANCEL, so callers cannot tell from the result how the dialog was closed.
    EXPECT_EQ(dialog->DoModal(), IDCANCEL) << button;
    EXPECT_TRUE(watcher.Fired()) << button;
    EXPECT_TRUE(modalInside) << button;
    EXPECT_TRUE(openInside) << button;
    EXPECT_FALSE(dialog->IsModal()) << button;
    EXPECT_FALSE(dialog->IsModuleDialogOpen()) << button;
  }
  tree->DeleteModules();
}

}  // namespace
