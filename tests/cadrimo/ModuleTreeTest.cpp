// The module tree and its manager: roots from module lists, the creation
// and shutdown phases, adopted roots, searches, favourites lists, the
// notices to an attached window, the module context menu and its commands,
// and the items of the tree's view.
#include "CadrimoTestSupport.h"
#include "support/UiTestHelpers.h"

#include <memory>

namespace {

using cadtest::AddChild;
using cadtest::CRecordingClient;
using cadtest::InstanceNames;

// Hears the phases of its tree.
class CTreePhaseModule : public CSpecialModeClient {
  // Run-time creation is needed because the tree builds these modules itself from the class name
  // in a module list line.
  DECLARE_DYNCREATE(CTreePhaseModule)
public:
  // Shared by all instances, since the tree makes the modules and a test may have deleted them
  // before it reads the log. It outlives a test, so SetUp empties it.
  static std::vector<std::wstring>& Log() {
    static std::vector<std::wstring> log;
    return log;
  }
  // Builds one entry as instance:code:text, for example "Motor:1:$Create". A null text is written
  // as "<null>" because a wide string cannot be built from a null pointer. The call still goes on
  // to the base class, so logging does not replace its handling.
  long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter) override {
    Log().push_back(std::wstring(InstanceName().GetString()) + L":" + std::to_wstring(code) + L":" +
                    (text ? text : L"<null>"));
    return CSpecialModeClient::OnSpecialMode(code, data, text, parameter);
  }
};
IMPLEMENT_DYNCREATE(CTreePhaseModule, CSpecialModeClient)

// Adds one entry to the context menu and records the commands it gets.
class CTreeMenuModule : public CModule {
  DECLARE_DYNCREATE(CTreeMenuModule)
public:
  int BuildContextMenu(CMenu* menu) override {
    // The return value tells the caller how many entries were added. With entries at 0 the menu
    // must stay untouched, or the count and the menu would disagree.
    if (entries > 0)
      menu->AppendMenu(MF_STRING, CModuleTreeManager::ContextMenuBase + 1, L"Calibrate");
    return entries;
  }
  // Receives the number without the menu base: the entry appended as ContextMenuBase + 1 arrives
  // here as 1.
  void ProcessContextMenu(int id) override { commands.push_back(id); }
  int entries = 1;
  std::vector<int> commands;
};
IMPLEMENT_DYNCREATE(CTreeMenuModule, CModule)

CModuleRegister registerPhase(RUNTIME_CLASS(CTreePhaseModule), L"CTreePhaseModule");
// Registration runs during static initialisation, before any test, so that module lists can name
// both classes.
CModuleRegister registerMenu(RUNTIME_CLASS(CTreeMenuModule), L"CTreeMenuModule");

// The tree is a member and m_tree is declared last, so it is destroyed first, while the recording
// client registered with its dispatcher still exists. m_calls stands before m_phases because the
// client keeps writing to it.
class TreeManagerTest : public cadtest::CadrimoTest {
protected:
  void SetUp() override {
    CadrimoTest::SetUp();
    CTreePhaseModule::Log().clear();
  }
  // A tree is deleted once: the registrations of its deleted modules stay
  // with the dispatcher, so no command may follow.
  void TearDown() override {
    // A test that has already called DeleteModules leaves no root, which keeps this from deleting
    // a second time.
    if (m_tree.RootModule())
      m_tree.DeleteModules();
    CadrimoTest::TearDown();
  }

  // The phase command as the tree's dispatcher sends it.
  void RecordPhases() {
    // Call this before the step under test, since only commands sent after the registration are
    // recorded.
    m_tree.CommandDispatcher()->AddClient(mcSetSpecialMode, &m_phases, &CRecordingClient::OnCommand, L"phases");
  }

  std::vector<CRecordingClient::Call> m_calls;
  CRecordingClient m_phases{m_calls, L"phases"};
  CModuleTree m_tree;
};

// ---------------------------------------------------------------- roots

TEST_F(TreeManagerTest, RootsFollowTheNumberOfLinesInTheList) {
  // A list with exactly one module line makes that module the root. Any other number gives a
  // made-up module "Root" with the listed modules below it. Comment lines do not count as modules.
  // Two lines therefore give 3 modules: Root, Motor and Gear; an empty list gives 1.
  struct Case {
    const wchar_t* name;
    const wchar_t* list;
    const wchar_t* rootName;
    const wchar_t* rootClass;
    const wchar_t* children;
    int count;
  };
  const Case cases[] = {
      {L"one line", L"CTreePhaseModule Bench \"Bench\" 3\r\n", L"Bench", L"CTreePhaseModule", L"", 1},
      {L"one line among comments", L"; first\r\n\tCModule Bench\r\n; last\r\n", L"Bench", L"CModule", L"", 1},
      {L"two lines", L"CModule Motor\r\n\tCModule Gear\r\n", L"Root", L"CModule", L"Motor Gear ", 3},
      {L"empty", L"", L"Root", L"CModule", L"", 1},
  };
  for (const Case& c : cases) {
    CResourceSea sea;
    LoadSea(sea, std::wstring(L"Modules: {\r\n") + c.list + L"}\r\n");
    CModuleTree tree;
    EXPECT_EQ(tree.Create(&sea, L"Modules", false), c.count) << c.name;
    CModule* root = tree.RootModule();
    ASSERT_TRUE(root) << c.name;
    EXPECT_EQ(root->InstanceName(), c.rootName) << c.name;
    EXPECT_EQ(root->ClassName(), c.rootClass) << c.name;
    EXPECT_EQ(InstanceNames(root->SubModules()), c.children) << c.name;
    EXPECT_EQ(root->ContainerModule(), nullptr) << c.name;
    EXPECT_EQ(root->TopModule(), root) << c.name;
    EXPECT_EQ(root->CommandDispatcher(), tree.CommandDispatcher()) << c.name;
    // TearDown looks after m_tree only, so each local tree has to delete its own modules.
    tree.DeleteModules();
  }
}

TEST_F(TreeManagerTest, SyntheticRootIsAPlainModuleNamedBaseWithBitmapZero) {
  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n\tCModule A\r\n\tCModule B\r\n}\r\n");
  m_tree.Create(&sea, L"Modules", false);
  CModule* root = m_tree.RootModule();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->UserIfName(), L"Base");
  EXPECT_EQ(root->UserIfNameNL(), L"Base");
  EXPECT_EQ(root->BitmapId(), 0);
  // Compares the exact class, so a class derived from CModule would not pass.
  EXPECT_EQ(root->GetRuntimeClass(), RUNTIME_CLASS(CModule));
  // GetNextModule moves pos on to the next entry, which is why the loop header has no step of its
  // own.
  for (POSITION pos = root->SubModules().GetHeadPosition(); pos;) {
    CModule* child = root->SubModules().GetNextModule(pos);
    EXPECT_EQ(child->ContainerModule(), root);
    EXPECT_EQ(child->TopModule(), root);
  }
}

TEST_F(TreeManagerTest, SyntheticRootAndWindowTitleFollowTheInterfaceLanguage) {
  // The language has to be set before Create and OpenView, as these settle the root's name and the
  // window title.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n}\r\n");
  m_tree.Create(&sea, L"Modules", false);
  m_tree.OpenView(true);  // no window to open: only the title is settled
  // Restored before the first ASSERT, which leaves the test at once on failure and would carry
  // German over into later tests.
  AfxSetResourceLanguage(0);
  ASSERT_TRUE(m_tree.RootModule());
  EXPECT_EQ(m_tree.RootModule()->UserIfName(), L"Basis");
  EXPECT_EQ(m_tree.WindowTitle(), L"System-Konfiguration");
}

// The children of a module come from the list "<instance name>.Modules", level by level. Bench is
// the only line and so becomes the root; with Motor, Gear and Shaft that makes 4.
TEST_F(TreeManagerTest, CountIsOnePlusEveryDescendant) {
  CResourceSea sea;
  LoadSea(sea,
          L"Modules: {\r\n\tCModule Bench\r\n}\r\n"
          L"Bench.Modules: {\r\n\tCModule Motor\r\n\tCModule Gear\r\n}\r\n"
          L"Gear.Modules: {\r\n\tCModule Shaft\r\n}\r\n");
  EXPECT_EQ(m_tree.Create(&sea, L"Modules", false), 4);
  CModule* shaft = m_tree.FindModule(L"Shaft");
  ASSERT_TRUE(shaft);
  EXPECT_EQ(shaft->TopModule(), m_tree.RootModule());
  EXPECT_EQ(shaft->ContainerModule()->InstanceName(), L"Gear");
}

TEST_F(TreeManagerTest, MissingListIsCreatedEmptyAndGivesAChildlessRoot) {
  CResourceSea sea;
  // The sea is created without any list, so the lookup by Create is the only thing that can have
  // made the "Nowhere" entry checked below.
  ASSERT_TRUE(sea.Create());
  EXPECT_EQ(m_tree.Create(&sea, L"Nowhere", false), 1);
  EXPECT_TRUE(sea.IsListEntry(L"Nowhere"));
  ASSERT_TRUE(m_tree.RootModule());
  EXPECT_EQ(m_tree.RootModule()->InstanceName(), L"Root");
}

// A single line that fails does not fall back to the made-up root: Create gives 0, and even with
// phases asked for none is sent.
TEST_F(TreeManagerTest, OneLineThatCannotBeCreatedLeavesNoRootAndSendsNoPhase) {
  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n\tCNoSuchModule Bench\r\n}\r\n");
  // Registered before Create, so that a phase sent in spite of the failure would be seen.
  RecordPhases();
  EXPECT_EQ(m_tree.Create(&sea, L"Modules", true), 0);
  EXPECT_EQ(m_tree.RootModule(), nullptr);
  EXPECT_TRUE(m_calls.empty());
  EXPECT_FALSE(ErrorsWith(L"CNoSuchModule").empty()) << "the module maker says which line failed";
}

TEST_F(TreeManagerTest, WithoutSeaOrRootNothingIsBuilt) {
  EXPECT_EQ(m_tree.Create(nullptr, L"Modules", true), 0);
  // Create gives up before it registers the tree commands, so no client for them is left behind.
  EXPECT_EQ(m_tree.CommandDispatcher()->NrClients(L"RepaintTree"), 0);
}

// With a root attached, a null sea means that the modules already present are taken as they are.
// They are counted, here Bench, Motor and Sensor, and the tree commands are registered, which
// Attach alone does not do.
TEST_F(TreeManagerTest, WithoutSeaTheExistingRootIsCompleted) {
  CModule* root = new CModule;
  root->Create(L"Bench", nullptr);
  // AddChild returns the new module, so Sensor ends up below Motor and not beside it.
  AddChild(AddChild(root, L"Motor"), L"Sensor");
  m_tree.Attach(root);
  EXPECT_EQ(m_tree.Create(nullptr, nullptr, false), 3);
  EXPECT_EQ(m_tree.CommandDispatcher()->NrClients(L"RepaintTree"), 1);
}

// ---------------------------------------------------------------- phases

TEST_F(TreeManagerTest, CreateSendsCreatePostCreateAndIdleOnlyWhenAsked) {
  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n\tCTreePhaseModule Motor\r\n\tCTreePhaseModule Gear\r\n}\r\n");
  {
    CModuleTree quiet;
    quiet.Create(&sea, L"Modules", false);
    EXPECT_TRUE(CTreePhaseModule::Log().empty());
    quiet.DeleteModules();
  }
  // Deleting the quiet tree's modules sent them the shutdown phase, which was logged; without this
  // the later comparison would find those entries first.
  CTreePhaseModule::Log().clear();
  RecordPhases();
  m_tree.Create(&sea, L"Modules", true);
  ASSERT_EQ(m_calls.size(), 3u);
  // Code and text travel together, and the codes have a gap: idle is 5, because 3 belongs to
  // shutdown and 4 is used for saving a file.
  const std::pair<std::uint32_t, const wchar_t*> expected[] = {{1, L"$Create"}, {2, L"$PostCreate"}, {5, L"$Idle"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m_calls[i].code, expected[i].first);
    EXPECT_EQ(m_calls[i].text, expected[i].second);
    EXPECT_EQ(m_calls[i].data, nullptr);
  }
  // One phase reaches every module before the next begins. A module may therefore count on its
  // siblings having had $Create when it gets $PostCreate.
  EXPECT_EQ(CTreePhaseModule::Log(),
            (std::vector<std::wstring>{L"Motor:1:$Create", L"Gear:1:$Create", L"Motor:2:$PostCreate",
                                       L"Gear:2:$PostCreate", L"Motor:5:$Idle", L"Gear:5:$Idle"}));
}

// CreateStep2 sends $Create alone; CreateStep3 sends $PostCreate and then $Idle. After Create
// without phases, the two steps in this order give the same sequence as Create with phases.
// Without a root both return false and send nothing.
TEST_F(TreeManagerTest, CreateStepsSendTheirPhasesAndFailWithoutRoot) {
  RecordPhases();
  EXPECT_FALSE(m_tree.CreateStep2());
  EXPECT_FALSE(m_tree.CreateStep3());
  EXPECT_TRUE(m_calls.empty());

  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n\tCModule Bench\r\n}\r\n");
  m_tree.Create(&sea, L"Modules", false);
  EXPECT_TRUE(m_calls.empty());
  EXPECT_TRUE(m_tree.CreateStep2());
  // Names gives one client name and a blank for each call, so a single "phases " means exactly one
  // phase so far.
  EXPECT_EQ(cadtest::Names(m_calls), L"phases ");
  EXPECT_TRUE(m_tree.CreateStep3());
  ASSERT_EQ(m_calls.size(), 3u);
  EXPECT_EQ(m_calls[0].text, L"$Create");
  EXPECT_EQ(m_calls[1].text, L"$PostCreate");
  EXPECT_EQ(m_calls[2].text, L"$Idle");
}

TEST_F(TreeManagerTest, InitAdoptsAPreparedRootWithoutAnyPhase) {
  CModule* root = new CModule;
  // The root gets the tree's dispatcher before it is created, as a caller would who builds the
  // tree by hand.
  root->ConnectCommandDispatcher(m_tree.CommandDispatcher());
  root->Create(L"ArchivLumetra", nullptr);
  CModule* motor = AddChild(root, L"Motor", new CTreePhaseModule);
  // Neither created nor given a container or a dispatcher, so the checks on both further down can
  // pass only through Init.
  CModule* late = new CModule;  // appended after creation: Init completes it
  late->SetUserIfName(L"Late");
  root->AddModule(late);
  RecordPhases();

  m_tree.Init(root);
  EXPECT_TRUE(m_calls.empty());
  EXPECT_TRUE(CTreePhaseModule::Log().empty()) << "a phase client hears nothing unless someone sends it";
  EXPECT_EQ(m_tree.RootModule(), root);
  EXPECT_EQ(late->ContainerModule(), root);
  EXPECT_EQ(late->CommandDispatcher(), m_tree.CommandDispatcher());
  EXPECT_EQ(motor->TopModule(), root);
  // Exactly one client each: a second registration would make one command act twice on the tree.
  for (const wchar_t* command : {L"RepaintTree", L"AddModuleToTreeView", L"RemoveModuleFromTreeView"})
    EXPECT_EQ(m_tree.CommandDispatcher()->NrClients(command), 1) << command;

  // Shows that Motor was reachable all along: the first special mode sent through the tree
  // arrives, and it is the only entry in the log.
  m_tree.DoCommand(mcSetSpecialMode, 4, nullptr, mcFileSave);
  EXPECT_EQ(CTreePhaseModule::Log(), std::vector<std::wstring>{L"Motor:4:$FileSave"});
}

TEST_F(TreeManagerTest, AttachMakesTheRootWithoutRegisteringAnything) {
  CModule* root = new CModule;
  // The parent lives on the stack and is gone before TearDown deletes the tree, so the root must
  // not keep pointing to it.
  CModule parent;
  parent.Create(L"Elsewhere", nullptr);
  root->Create(L"Bench", &parent);
  CModule* motor = AddChild(root, L"Motor");
  // Attach cuts the root from its old container, makes it its own top module and hands the
  // dispatcher down to its descendants. The tree commands stay unregistered until Create or Init.
  m_tree.Attach(root);
  EXPECT_EQ(root->ContainerModule(), nullptr);
  EXPECT_EQ(root->TopModule(), root);
  EXPECT_EQ(root->CommandDispatcher(), m_tree.CommandDispatcher());
  EXPECT_EQ(motor->CommandDispatcher(), m_tree.CommandDispatcher());
  EXPECT_EQ(m_tree.CommandDispatcher()->NrClients(L"RepaintTree"), 0);
}

// Shutdown goes out through the dispatcher before any look at the root, so clients that are not
// modules hear it too. In the second half only Motor logs, since Gear is a plain CModule.
TEST_F(TreeManagerTest, DeleteModulesSendsShutdownEvenWithoutRoot) {
  RecordPhases();
  m_tree.DeleteModules();
  ASSERT_EQ(m_calls.size(), 1u);
  EXPECT_EQ(m_calls[0].code, 3u);
  EXPECT_EQ(m_calls[0].text, L"$Shutdown");

  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n\tCTreePhaseModule Motor\r\n\tCModule Gear\r\n}\r\n");
  m_tree.Create(&sea, L"Modules", false);
  m_tree.DeleteModules();
  EXPECT_EQ(CTreePhaseModule::Log(), std::vector<std::wstring>{L"Motor:3:$Shutdown"});
  EXPECT_EQ(m_tree.RootModule(), nullptr);
}

// ---------------------------------------------------------------- searches and write-back

TEST_F(TreeManagerTest, FindModuleSearchesRootAndDescendantsByPattern) {
  EXPECT_EQ(m_tree.FindModule(L"Root"), nullptr) << "no root, nothing found";
  CResourceSea sea;
  LoadSea(sea,
          L"Modules: {\r\n\tCModule Motor1\r\n\tCModule Gear\r\n}\r\n"
          L"Gear.Modules: {\r\n\tCModule Shaft2\r\n}\r\n");
  m_tree.Create(&sea, L"Modules", false);
  EXPECT_EQ(m_tree.FindModule(L"Root"), m_tree.RootModule());
  ASSERT_TRUE(m_tree.FindModule(L"Shaft:"));
  EXPECT_EQ(m_tree.FindModule(L"Shaft:")->InstanceName(), L"Shaft2");
  EXPECT_EQ(m_tree.FindModule(L"Motor"), nullptr);
}

// The result counts the modules written, 3 here. The named list gets one line, the root itself,
// and the two children go to "Root.Modules", the same naming that Create reads.
TEST_F(TreeManagerTest, WriteBackWritesTheTreeAsModuleLists) {
  CResourceSea sea;
  LoadSea(sea, L"Modules: {\r\n\tCModule Motor\r\n\tCModule Gear\r\n}\r\n");
  m_tree.Create(&sea, L"Modules", false);
  CResourceSea out;
  ASSERT_TRUE(out.Create());
  EXPECT_EQ(m_tree.WriteBack(&out, L"BrisothModules"), 3);
  EXPECT_EQ(CResourceList(&out, L"BrisothModules").NrElements(), 1u);
  EXPECT_EQ(CResourceList(&out, L"Root.Modules").NrElements(), 2u);
}

// ---------------------------------------------------------------- favourites

class FavouritesTest : public TreeManagerTest {
protected:
  void SetUp() override {
    TreeManagerTest::SetUp();
    ASSERT_TRUE(m_project.ok);
    CResourceSea sea;
    LoadSea(sea,
            L"Modules: {\r\n\tCModule Motor\r\n\tCTreeMenuModule Gear\r\n}\r\n"
            L"Gear.Modules: {\r\n\tCModule Shaft\r\n}\r\n");
    m_tree.Create(&sea, L"Modules", false);
  }
  static CResourceSea& Application() { return *CSeaBase::ApplicationSea(); }
  cadtest::CMemoryProject m_project;
};

// Column 0 holds the instance name and column 1 the class. Of the five lines only Shaft and the
// second Gear line match a module below the root in both columns, and they come back in list
// order.
TEST_F(FavouritesTest, ReadKeepsOnlyLinesWhoseInstanceAndClassBothMatch) {
  CResourceList list(&Application(), L"ModuleFavourites");
  const wchar_t* lines[][2] = {{L"Shaft", L"CModule"},
                               {L"Gear", L"CModule"},  // the class has changed
                               {L"Vanished", L"CModule"},
                               {L"Gear", L"CTreeMenuModule"},
                               {L"Root", L"CModule"}};  // the root is not among its own sub-modules
  for (const auto& line : lines) {
    CResourceEntry* entry = list.AddLineTail();
    entry->SetText(line[0], 0);
    entry->SetText(line[1], 1);
  }
  CModuleList found(true);
  // The root in the list beforehand shows that old content goes. Had it been deleted along with
  // its entry, the search through the tree that follows would fail.
  found.AddModule(m_tree.RootModule());  // emptied first, not deleted
  m_tree.ReadModuleList(found, L"ModuleFavourites");
  EXPECT_EQ(InstanceNames(found), L"Shaft Gear ");
}

TEST_F(FavouritesTest, WrittenListReadsBackAndDropsModulesNoLongerInTheTree) {
  CModule stranger;
  stranger.Create(L"Stranger", nullptr);
  // The list must not delete what it holds: two of its modules belong to the tree and the third
  // lives on the stack.
  CModuleList favourites(true);
  favourites.AddModule(m_tree.FindModule(L"Gear"));
  favourites.AddModule(&stranger);
  favourites.AddModule(m_tree.FindModule(L"Motor"));
  // An old line that writing has to remove: were it kept, the count below would be 3 instead of 2.
  CResourceList(&Application(), L"Favs").AddLineTail()->SetText(L"Old", 0);

  // The stranger is left out although it stands between the two others, and the order of the
  // remaining modules is kept.
  m_tree.WriteModuleList(favourites, L"Favs");
  CResourceList written(&Application(), L"Favs");
  ASSERT_EQ(written.NrElements(), 2u);
  EXPECT_EQ(written.GetLineByIndex(0)->GetString(0), L"Gear");
  EXPECT_EQ(written.GetLineByIndex(0)->GetString(1), L"CTreeMenuModule");
  EXPECT_EQ(written.GetLineByIndex(1)->GetString(0), L"Motor");

  CModuleList read(true);
  m_tree.ReadModuleList(read, L"Favs");
  EXPECT_EQ(InstanceNames(read), L"Gear Motor ");
}

// Reading a list that does not exist is no error: the result is empty, and the entry now exists in
// the application sea.
TEST_F(FavouritesTest, MissingListIsCreatedEmpty) {
  CModuleList read(true);
  m_tree.ReadModuleList(read, L"NoFavourites");
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_TRUE(Application().IsListEntry(L"NoFavourites"));
}

// ---------------------------------------------------------------- notices to the attached window

class NoticeTest : public TreeManagerTest {
protected:
  // The window exists from the start but is not attached, so that a test can also check the time
  // before AttachWindow.
  void SetUp() override {
    TreeManagerTest::SetUp();
    ASSERT_TRUE(m_window.CreateEx(0, AfxRegisterWndClass(0), L"Tree pane", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CResourceSea sea;
    LoadSea(sea, L"Modules: {\r\n\tCModule Motor\r\n\tCModule Gear\r\n}\r\n");
    m_tree.Create(&sea, L"Modules", false);
  }
  void TearDown() override {
    // A test may have destroyed the window itself, hence the check for a handle.
    if (m_window.GetSafeHwnd())
      m_window.DestroyWindow();
    TreeManagerTest::TearDown();
  }
  // wParam carries the kind of change, 0 for repaint, 1 for add and 2 for remove; lParam carries
  // the module pointer, which may be null.
  struct Notice {
    WPARAM change;
    LPARAM module;
  };
  std::vector<Notice> TakeNotices() {
    std::vector<Notice> notices;
    MSG msg;
    // The notices are posted, so they wait in the queue until fetched. The filter takes this one
    // message and leaves others alone, and PM_REMOVE makes each call start from an empty queue.
    while (PeekMessageW(&msg, m_window.GetSafeHwnd(), WM_SYSTREE_REBUILD, WM_SYSTREE_REBUILD, PM_REMOVE))
      notices.push_back({msg.wParam, msg.lParam});
    return notices;
  }
  CWnd m_window;
};

// The command alone decides the change value: adding with code 0 or with code 1 posts the same 1.
// A null module is passed on as 0.
TEST_F(NoticeTest, TreeCommandsPostTheChangeAndTheModule) {
  CModule* gear = m_tree.FindModule(L"Gear");
  struct Case {
    const wchar_t* command;
    std::uint32_t code;
    CModule* module;
    WPARAM change;
  };
  const Case cases[] = {
      {L"RepaintTree", 0, gear, 0},
      {L"RepaintTree", 0, nullptr, 0},
      {L"AddModuleToTreeView", 0, gear, 1},
      {L"AddModuleToTreeView", 1, gear, 1},
      {L"RemoveModuleFromTreeView", 1, gear, 2},
  };
  EXPECT_TRUE(TakeNotices().empty()) << "no window attached yet";
  m_tree.DoCommand(L"RepaintTree", 0, gear);
  // A change made without a window is dropped, not kept: the first case after AttachWindow finds
  // exactly one notice, its own.
  EXPECT_TRUE(TakeNotices().empty());
  m_tree.AttachWindow(&m_window);
  for (const Case& c : cases) {
    EXPECT_EQ(m_tree.DoCommand(c.command, c.code, c.module), 0) << c.command;
    const std::vector<Notice> notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << c.command;
    EXPECT_EQ(notices[0].change, c.change) << c.command;
    EXPECT_EQ(notices[0].module, reinterpret_cast<LPARAM>(c.module)) << c.command;
  }
}

TEST_F(NoticeTest, APlainManagerPostsTheSameNotices) {
  CModuleTreeManager manager;
  CModule* root = new CModule;
  root->Create(L"Bench", nullptr);
  CModule* motor = AddChild(root, L"Motor");
  manager.Attach(root);
  // Needed after Attach, because only this call registers the tree commands that DoCommand is to
  // reach.
  manager.Create(nullptr, nullptr, false);
  manager.AttachWindow(&m_window);
  manager.DoCommand(L"RemoveModuleFromTreeView", 0, motor);
  const std::vector<Notice> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].change, 2u);
  EXPECT_EQ(notices[0].module, reinterpret_cast<LPARAM>(motor));
  manager.DeleteModules();
}

TEST_F(NoticeTest, AWindowThatIsGoneIsNotTold) {
  m_tree.AttachWindow(&m_window);
  // The manager still holds the CWnd object, which is a member here and stays alive, but its
  // window handle is now null. The test passes if both calls below simply return.
  m_window.DestroyWindow();
  m_tree.DoCommand(L"AddModuleToTreeView", 1, m_tree.FindModule(L"Motor"));
  m_tree.RepaintTree(nullptr);
  SUCCEED();
}

// ---------------------------------------------------------------- context menu

struct MenuItem {
  UINT id;
  UINT state;
  std::wstring text;
};

// The module belongs to the fixture and not to the tree. The tree has no root in these tests, so
// the base TearDown deletes no modules.
class ContextMenuTest : public TreeManagerTest {
protected:
  void SetUp() override {
    TreeManagerTest::SetUp();
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr));
    m_module.Create(L"Gear", nullptr);
    m_module.SetUserIfName(L"Getriebe", L"Gearbox");
  }
  // Language and message box suppression hold for the whole process, so they are reset here, where
  // a failed test passes through as well.
  void TearDown() override {
    m_owner.DestroyWindow();
    AfxSetResourceLanguage(0);
    AfxSetMessageBoxSuppressed(false);
    TreeManagerTest::TearDown();
  }
  // A popup menu runs its own message loop until it closes, so its items can be read only from the
  // callback while it is open. The watcher must therefore exist before the call, and the callback
  // must end the menu.
  std::vector<MenuItem> ShowMenu(int favouriteMode) {
    std::vector<MenuItem> items;
    uitest::WhenShown watcher(uitest::kMenuClass, [&](HWND menuWindow) {
      HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
      // GetMenuItemCount gives -1 on failure; the loop then does not run and the result is empty.
      // Items are addressed by position so that separators are reached too.
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[100] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
        items.push_back({GetMenuItemID(menu, i), GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION), text});
      }
      // Leaves the menu with no item chosen; otherwise CallModulePopupMenu would go on waiting for
      // the user.
      uitest::ChooseMenuItem(menuWindow, -1);
    });
    m_tree.CallModulePopupMenu(&m_module, CPoint(20, 20), &m_owner, favouriteMode);
    uitest::PumpPending();
    EXPECT_TRUE(watcher.Fired());
    return items;
  }
  static std::wstring Describe(const std::vector<MenuItem>& items) {
    std::wstring text;
    for (const MenuItem& item : items) {
      // Tested first, as a separator has no text or number worth showing. An ordinary item
      // becomes, for example, "10099 Add Favourite (grey)|".
      if (item.state & MF_SEPARATOR) {
        text += L"--|";
        continue;
      }
      text += std::to_wstring(item.id) + L" " + item.text + ((item.state & MF_GRAYED) ? L" (grey)" : L"") + L"|";
    }
    return text;
  }
  CWnd m_owner;
  CTreeMenuModule m_module;
};

TEST_F(ContextMenuTest, ItemsFollowTheModuleEntriesAndTheFavouriteMode) {
  struct Case {
    int entries;
    int mode;
    const wchar_t* items;
  };
  // Mode 1 offers adding, 2 shows it greyed, 3 offers removal, and 0 or an unknown value such as 7
  // gives no favourite item. As soon as the module adds entries, a separator and a second info
  // item follow them, numbered 10100.
  const Case cases[] = {
      {0, 0, L"10000 Module Info|"},
      {1, 0, L"10000 Module Info|10001 Calibrate|--|10100 Module Info|"},
      {0, 1, L"10000 Module Info|10099 Add Favourite|"},
      {0, 2, L"10000 Module Info|10099 Add Favourite (grey)|"},
      {1, 3, L"10000 Module Info|10001 Calibrate|--|10100 Module Info|10099 Remove Favourite|"},
      {0, 7, L"10000 Module Info|"},
  };
  for (const Case& c : cases) {
    m_module.entries = c.entries;
    EXPECT_EQ(Describe(ShowMenu(c.mode)), c.items) << "entries " << c.entries << ", mode " << c.mode;
  }
}

TEST_F(ContextMenuTest, MenuTextsComeInTheInterfaceLanguage) {
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  // The module's own entry stays "Calibrate", since only the manager's texts are translated. A hex
  // escape runs on as long as hex digits follow; the "g" after FC ends it here, as does the "s"
  // after F6 below.
  EXPECT_EQ(Describe(ShowMenu(1)), L"10000 Modul-Info|10001 Calibrate|--|10100 Modul-Info|10099 Favorit hinzuf\x00FCgen|");
  EXPECT_EQ(Describe(ShowMenu(3)),
            L"10000 Modul-Info|10001 Calibrate|--|10100 Modul-Info|10099 Favorit l\x00F6schen|");
}

// Commands come without the base: 0 and 100 are the menu items 10000 and 10100, both info items.
// Everything else sent here goes to the module, even 99, the number of the favourite item.
TEST_F(ContextMenuTest, InfoCommandsShowTheInfoTextOthersGoToTheModule) {
  AfxSetMessageBoxSuppressed(true);
  for (unsigned command : {0u, 100u}) {
    // Overwrites the recorded text, so that the second round cannot pass on what the first one
    // left.
    AfxMessageBox(L"reset");
    m_tree.CallModulePopupCommand(&m_module, command);
    EXPECT_EQ(AfxGetLastMessageBoxText(), m_module.InfoText()) << command;
    // The mask removes the button bits, leaving the icon for the comparison.
    EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION)) << command;
  }
  EXPECT_TRUE(m_module.commands.empty());
  AfxMessageBox(L"reset");
  m_tree.CallModulePopupCommand(&m_module, 1);
  m_tree.CallModulePopupCommand(&m_module, 99);
  EXPECT_EQ(m_module.commands, (std::vector<int>{1, 99}));
  EXPECT_EQ(AfxGetLastMessageBoxText(), L"reset");
}

// ---------------------------------------------------------------- the tree's view

// A stand-in for the module-tree window: a frame with a tree control whose
// items it builds from the root as the real view does.
class CTestTreeView : public CModuleTreeViewWindow {
public:
  class CFrame : public CWnd {
  public:
    explicit CFrame(CTestTreeView& owner) : m_owner(owner) {}
    // Item texts on demand, as the view gives them.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
      // Every notification structure begins with the header, so the code may be read through this
      // cast. The other fields are read only after the code has shown the type to be right.
      auto* info = reinterpret_cast<NMTVDISPINFOW*>(lParam);
      if (info->hdr.code != TVN_GETDISPINFOW || !(info->item.mask & TVIF_TEXT))
        return CWnd::OnNotify(wParam, lParam, pResult);
      const auto* module = reinterpret_cast<const CModule*>(info->item.lParam);
      // Copies at most cchTextMax characters including the closing zero, so a long name is cut and
      // not written past the control's buffer. An item without a module gets an empty text.
      lstrcpynW(info->item.pszText, module ? module->UserIfName().GetString() : L"", info->item.cchTextMax);
      *pResult = 0;
      return TRUE;
    }
    void PostNcDestroy() override {
      // Must come before the delete, as it reads m_tree through the owner. The frame is itself a
      // member of the owner, so nothing here may be touched once the delete has run.
      m_owner.m_tree->OnViewDestroyed();
      delete &m_owner;
    }
    CTestTreeView& m_owner;
  };

  // The frame only stores the reference to the unfinished view; the windows are made in the body,
  // when m_tree is already set. The frame comes first because it is the control's parent. The
  // style is recorded for the test and not used for the window.
  CTestTreeView(CModuleTree& tree, const CString& title, DWORD style) : m_frame(*this), m_tree(&tree) {
    s_last = this;
    s_title = title;
    s_style = style;
    m_frame.CreateEx(0, AfxRegisterWndClass(0), title, WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr, nullptr);
    m_control.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 300), &m_frame, 1);
  }
  ~CTestTreeView() override {
    // Clears the pointer only if no newer view has taken its place.
    if (s_last == this)
      s_last = nullptr;
  }

  CWnd* FrameWindow() override { return &m_frame; }
  CTreeCtrl* TreeControl() override { return &m_control; }
  void ShowTree(CModule* root, CModuleTree* tree) override {
    m_root = root;
    m_tree = tree;
    ++shows;
    // Showing counts as a rebuild too, so after the first OpenView both counters stand at 1.
    RebuildTree();
  }
  void RebuildTree() override {
    ++rebuilds;
    // All old item handles become invalid here; Insert gives each module below the root a new one.
    // Without a root the control stays empty.
    m_control.DeleteAllItems();
    if (m_root)
      Insert(TVI_ROOT, m_root);
  }

  static CModuleTreeViewWindow* Make(CModuleTree& tree, const CString& title, DWORD style) {
    return new CTestTreeView(tree, title, style);
  }

  static CTestTreeView* s_last;
  static CString s_title;
  static DWORD s_style;
  int shows = 0;
  int rebuilds = 0;

private:
  void Insert(HTREEITEM parent, CModule* module) {
    // The mask names only text and parameter, so the zeros for image and state are ignored. The
    // parameter ties the item to its module, and TVI_LAST keeps the order of the module list.
    HTREEITEM item = m_control.InsertItem(TVIF_TEXT | TVIF_PARAM, module->UserIfName(), 0, 0, 0, 0,
                                          reinterpret_cast<LPARAM>(module), parent, TVI_LAST);
    // The module keeps its handle, so that the tree can later find the parent item for an addition
    // or the item to remove.
    module->SetTreeItem(item);
    for (POSITION pos = module->SubModules().GetHeadPosition(); pos;)
      Insert(item, module->SubModules().GetNextModule(pos));
  }

  CFrame m_frame;
  CTreeCtrl m_control;
  CModuleTree* m_tree;
  CModule* m_root = nullptr;
};

CTestTreeView* CTestTreeView::s_last = nullptr;
CString CTestTreeView::s_title;
DWORD CTestTreeView::s_style = 0;

class TreeViewTest : public TreeManagerTest {
protected:
  void SetUp() override {
    TreeManagerTest::SetUp();
    // The maker is static and so applies to all trees; it must be set before the first OpenView
    // and is taken back in TearDown.
    CModuleTree::SetViewMaker(&CTestTreeView::Make);
    CResourceSea sea;
    LoadSea(sea,
            L"Modules: {\r\n\tCModule Motor\r\n\tCModule Gear\r\n}\r\n"
            L"Gear.Modules: {\r\n\tCModule Shaft\r\n}\r\n");
    m_tree.Create(&sea, L"Modules", false);
  }
  void TearDown() override {
    // The view goes first, because its items point to modules that the base TearDown deletes.
    m_tree.CloseView();
    CModuleTree::SetViewMaker(nullptr);
    TreeManagerTest::TearDown();
  }
  // A new module as a module adds itself: created below its container and
  // appended to it, then announced.
  CModule* NewModule(const wchar_t* container, const wchar_t* name, std::uint32_t code) {
    CModule* module = AddChild(m_tree.FindModule(container), name);
    // Set before the announcement, since the new item takes its image from the module at that
    // moment.
    module->SetBitmapId(7);
    m_tree.DoCommand(L"AddModuleToTreeView", code, module);
    return module;
  }
  // Gives the expanded bit or 0. The view must be open and the named module must exist, as neither
  // pointer is checked.
  UINT Expanded(const wchar_t* name) {
    return m_tree.View()->TreeControl()->GetItemState(m_tree.FindModule(name)->TreeItem(), TVIS_EXPANDED) &
           TVIS_EXPANDED;
  }
};

TEST_F(TreeViewTest, OpenViewMakesOneWindowWithTheDefaultTitle) {
  EXPECT_EQ(m_tree.ViewIsOpen(), 0);
  m_tree.OpenView(true);
  ASSERT_EQ(m_tree.ViewIsOpen(), 1);
  CTestTreeView* view = CTestTreeView::s_last;
  ASSERT_TRUE(view);
  EXPECT_EQ(CTestTreeView::s_title, L"System Configuration");
  EXPECT_EQ(m_tree.WindowTitle(), L"System Configuration");
  EXPECT_EQ(CTestTreeView::s_style, 0x50CF0000u);
  EXPECT_EQ(view->shows, 1);
  // Root, Motor, Gear and Shaft.
  EXPECT_EQ(view->TreeControl()->GetCount(), 4u) << "the view shows the root and every module";

  m_tree.OpenView(false);
  EXPECT_EQ(CTestTreeView::s_last, view) << "an open view is reused";
  EXPECT_EQ(view->shows, 2);

  m_tree.CloseView();
  EXPECT_EQ(m_tree.ViewIsOpen(), 0);
  EXPECT_EQ(CTestTreeView::s_last, nullptr) << "the window went with its frame";
  // Closing again with no view open must do nothing.
  m_tree.CloseView();
}

TEST_F(TreeViewTest, AGivenTitleIsKept) {
  // A title set before opening takes the place of the default one, which OpenView fills in only
  // when none was given.
  m_tree.WindowTitle(L"Bench modules");
  m_tree.OpenView(true);
  EXPECT_EQ(CTestTreeView::s_title, L"Bench modules");
}

TEST_F(TreeViewTest, ClosingTheWindowItselfTellsTheTree) {
  m_tree.OpenView(true);
  ASSERT_TRUE(CTestTreeView::s_last);
  // Runs through PostNcDestroy, which tells the tree and then deletes the view, so s_last must not
  // be used after this line. The CloseView in TearDown finds nothing left to close.
  CTestTreeView::s_last->FrameWindow()->DestroyWindow();
  EXPECT_EQ(m_tree.ViewIsOpen(), 0);
}

TEST_F(TreeViewTest, WithoutAWindowToShowTheTreeTheViewStaysClosedAndSaysSo) {
  // Takes away the maker that SetUp installed. OpenView then leaves exactly one message and the
  // tree stays usable.
  CModuleTree::SetViewMaker(nullptr);
  m_tree.OpenView(true);
  EXPECT_EQ(m_tree.ViewIsOpen(), 0);
  EXPECT_EQ(MessagesWith(L"module tree").size(), 1u);
}

// The code of the command decides: 0 inserts the item quietly, while 1 also opens the container so
// that the new item shows.
TEST_F(TreeViewTest, AddedModuleExpandsItsContainerOnlyWhenSelected) {
  m_tree.OpenView(true);
  CTreeCtrl* control = m_tree.View()->TreeControl();
  EXPECT_FALSE(Expanded(L"Motor"));

  CModule* quiet = NewModule(L"Motor", L"Sensor", 0);
  ASSERT_TRUE(quiet->TreeItem());
  EXPECT_EQ(control->GetParentItem(quiet->TreeItem()), m_tree.FindModule(L"Motor")->TreeItem());
  EXPECT_EQ(control->GetItemData(quiet->TreeItem()), reinterpret_cast<DWORD_PTR>(quiet));
  int image = -1, selected = -1;
  control->GetItemImage(quiet->TreeItem(), image, selected);
  EXPECT_EQ(image, 7);
  EXPECT_EQ(selected, 7);
  EXPECT_EQ(control->GetItemText(quiet->TreeItem()), L"Sensor") << "the text comes from the module on demand";
  EXPECT_FALSE(Expanded(L"Motor"));

  CModule* shown = NewModule(L"Gear", L"Bearing", 1);
  EXPECT_TRUE(Expanded(L"Gear"));
  EXPECT_EQ(control->GetNextSiblingItem(m_tree.FindModule(L"Shaft")->TreeItem()), shown->TreeItem())
      << "appended at the end of its container";
  // The 4 items from opening plus Sensor and Bearing.
  EXPECT_EQ(control->GetCount(), 6u);
  EXPECT_EQ(CTestTreeView::s_last->rebuilds, 1) << "added items need no rebuild";
}

TEST_F(TreeViewTest, RemovedModuleLosesItsItem) {
  m_tree.OpenView(true);
  CModule* shaft = m_tree.FindModule(L"Shaft");
  m_tree.DoCommand(L"RemoveModuleFromTreeView", 0, shaft);
  EXPECT_EQ(m_tree.View()->TreeControl()->GetCount(), 3u);
  // Only the item goes; the module itself stays in the tree. Its handle is cleared because the
  // control no longer knows it.
  EXPECT_EQ(shaft->TreeItem(), nullptr);
}

TEST_F(TreeViewTest, DeletingTheModulesEmptiesAnOpenView) {
  m_tree.OpenView(true);
  ASSERT_EQ(m_tree.View()->TreeControl()->GetCount(), 4u);
  m_tree.DeleteModules();
  EXPECT_EQ(m_tree.View()->TreeControl()->GetCount(), 0u) << "no item may point to a deleted module";
  // Delivers whatever was posted during the deletion, to show that the emptied view also stays
  // open afterwards.
  uitest::PumpPending();
  EXPECT_EQ(m_tree.ViewIsOpen(), 1);
}

TEST_F(TreeViewTest, RepaintAndRootChangesRebuildTheView) {
  m_tree.DoCommand(L"RepaintTree", 0, nullptr);  // no view: nothing happens
  m_tree.OpenView(true);
  CTestTreeView* view = CTestTreeView::s_last;
  m_tree.DoCommand(L"RepaintTree", 0, m_tree.FindModule(L"Shaft"));
  // One rebuild from opening and one from the command.
  EXPECT_EQ(view->rebuilds, 2);
  // A rebuild makes all items anew and collapsed, so Gear can be open only because the tree
  // brought Shaft into view afterwards.
  EXPECT_TRUE(Expanded(L"Gear")) << "the repainted module is made visible";
  // The root has no container whose item could take a new child, so adding it falls back to a full
  // rebuild, the third.
  m_tree.DoCommand(L"AddModuleToTreeView", 1, m_tree.RootModule());
  EXPECT_EQ(view->rebuilds, 3) << "a module without container is repainted";
}

}  // namespace
