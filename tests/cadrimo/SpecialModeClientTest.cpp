// Phase commands: a tree built from a module list receives create,
// post-create and idle in creation order, each phase reaches its own
// operation, and parameters are read at create and re-read and written at
// file save and shutdown with the matching lookup mode.
#include "CadrimoTestSupport.h"

namespace {

using cadtest::CRecordingClient;

// Logs every phase operation as "<instance>:<operation>" and keeps one
// parameter as the Application-sea key "<instance>.Gain".
class CPhaseProbe : public CSpecialModeClient {
  // Runtime class support lets the module maker create a probe from the class name in a module
  // list, so the class has to stay default-constructible.
  DECLARE_DYNCREATE(CPhaseProbe)
public:
  // Shared by all probes, because the module maker creates them and hands them no log. While it is
  // null, probes work as usual and record nothing.
  static std::vector<std::wstring>* log;
  // Starts at 10, the value the create phase stores when the sea has no key for this instance.
  int gain = 10;

  // The base operation is an argument of Note, so it finishes before Note logs. A lookup made by
  // the base therefore stands first: "First:Lookup1", then "First:Create".
  long OnSpecialCreate() override { return Note(L"Create", CSpecialModeClient::OnSpecialCreate()); }
  long OnSpecialPostCreate() override { return Note(L"PostCreate", CSpecialModeClient::OnSpecialPostCreate()); }
  long OnSpecialIdle() override { return Note(L"Idle", CSpecialModeClient::OnSpecialIdle()); }
  long OnSpecialFileSave() override { return Note(L"FileSave", CSpecialModeClient::OnSpecialFileSave()); }
  long OnSpecialRevertToDefaults() override {
    return Note(L"RevertToDefaults", CSpecialModeClient::OnSpecialRevertToDefaults());
  }
  long OnSpecialReReadSeas() override { return Note(L"ReReadSeas", CSpecialModeClient::OnSpecialReReadSeas()); }
  long OnSpecialShutdown() override { return Note(L"Shutdown", CSpecialModeClient::OnSpecialShutdown()); }
  // Mode 1 reads the sea into gain and mode 2 writes gain to the sea. The instance name is part of
  // the key, so probes do not share a value.
  void Lookup(lookup::mode mode) override {
    if (log)
      log->push_back(std::wstring(InstanceName().GetString()) + L":Lookup" + std::to_wstring(mode));
    CSeaBase::ApplicationSea()->LookupInt(mode, (InstanceName() + L".Gain").GetString(), gain);
  }

private:
  // Passes the base result through unchanged, so logging cannot alter the combined result of a
  // phase.
  long Note(const wchar_t* operation, long result) {
    if (log)
      log->push_back(std::wstring(InstanceName().GetString()) + L":" + operation);
    return result;
  }
};
std::vector<std::wstring>* CPhaseProbe::log = nullptr;
IMPLEMENT_DYNCREATE(CPhaseProbe, CSpecialModeClient)

CModuleRegister registerProbe(RUNTIME_CLASS(CPhaseProbe), L"CPhaseProbe");

// Module trees are locals of the test bodies, so they are destroyed before the dispatcher they are
// registered with.
class PhaseTest : public cadtest::CadrimoTest {
protected:
  void SetUp() override {
    CadrimoTest::SetUp();
    CPhaseProbe::log = &m_log;
  }
  void TearDown() override {
    // The pointer is static and m_log dies with the fixture; a probe of a later test would
    // otherwise write into a destroyed vector.
    CPhaseProbe::log = nullptr;
    CadrimoTest::TearDown();
  }
  // The code alone picks the phase: 1 create, 2 post-create, 3 shutdown, 4 file save, 5 idle, 6
  // revert to defaults, 7 re-read.
  long Send(std::uint32_t code, const wchar_t* text) {
    return m_dispatcher.ProcessCommand(L"SetSpecialMode", code, nullptr, text);
  }
  // Swapping empties m_log but keeps the object in place, so the static pointer stays valid and
  // each check sees only what was logged since the last one.
  std::vector<std::wstring> Take() {
    std::vector<std::wstring> taken;
    taken.swap(m_log);
    return taken;
  }

  cadtest::CMemoryProject m_project;
  CCommandDispatcher m_dispatcher;
  std::vector<std::wstring> m_log;
};

TEST_F(PhaseTest, PhasesReachModulesInCreationOrderWithTheirLookupModes) {
  ASSERT_TRUE(m_project.ok);
  CResourceSea* application = CSeaBase::ApplicationSea();
  // Set before the tree exists, so create must prefer the stored 42 to the default 10. First and
  // Third have no key yet.
  application->LookupSetInt(L"Second.Gain", 42);
  CResourceSea lists;
  // Folder stands between First and Third and holds Second, so the expected order shows that a
  // container's modules are created before its next sibling.
  LoadSea(lists,
          L"BrisothModules: {\r\n\tCModule Root\r\n}\r\n"
          L"Root.Modules: {\r\n\tCPhaseProbe First\r\n\tCModule Folder\r\n\tCPhaseProbe Third\r\n}\r\n"
          L"Folder.Modules: {\r\n\tCPhaseProbe Second\r\n}\r\n");
  std::unique_ptr<CModule> root(CModuleMaker::MakeModules(&lists, L"BrisothModules", nullptr, &m_dispatcher));
  ASSERT_TRUE(root);
  // Only the three probes register; Root and Folder are plain modules.
  EXPECT_EQ(m_dispatcher.NrClients(L"SetSpecialMode"), 3);

  // Create reads (creating missing keys with the module's default),
  // PostCreate and Idle touch no parameter.
  Send(1, L"$Create");
  Send(2, L"$PostCreate");
  Send(5, L"$Idle");
  EXPECT_EQ(Take(), (std::vector<std::wstring>{
                        L"First:Lookup1", L"First:Create", L"Second:Lookup1", L"Second:Create", L"Third:Lookup1",
                        L"Third:Create", L"First:PostCreate", L"Second:PostCreate", L"Third:PostCreate", L"First:Idle",
                        L"Second:Idle", L"Third:Idle"}));
  auto* second = static_cast<CPhaseProbe*>(root->FindModuleByName(L"Second"));
  auto* third = static_cast<CPhaseProbe*>(root->FindModuleByName(L"Third"));
  EXPECT_EQ(second->gain, 42);
  // The fallback is -1, so 10 proves that create stored the default under the missing key.
  EXPECT_EQ(application->LookupGetInt(L"First.Gain", 0, -1), 10);

  // File save and shutdown write.
  third->gain = 77;
  Send(4, L"$FileSave");
  EXPECT_EQ(application->LookupGetInt(L"Third.Gain", 0, -1), 77);
  // A value other than 77 is needed here, or the shutdown check would pass on what file save had
  // written.
  third->gain = 78;
  Send(3, L"$Shutdown");
  EXPECT_EQ(application->LookupGetInt(L"Third.Gain", 0, -1), 78);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"First:Lookup2", L"First:FileSave", L"Second:Lookup2",
                                               L"Second:FileSave", L"Third:Lookup2", L"Third:FileSave",
                                               L"First:Lookup2", L"First:Shutdown", L"Second:Lookup2",
                                               L"Second:Shutdown", L"Third:Lookup2", L"Third:Shutdown"}));

  // Re-reading reads again; reverting has no default work.
  application->LookupSetInt(L"Third.Gain", 5);
  Send(7, L"ReReadSeas");
  EXPECT_EQ(third->gain, 5);
  Send(6, L"RevertToDefaults");
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"First:Lookup1", L"First:ReReadSeas", L"Second:Lookup1",
                                               L"Second:ReReadSeas", L"Third:Lookup1", L"Third:ReReadSeas",
                                               L"First:RevertToDefaults", L"Second:RevertToDefaults",
                                               L"Third:RevertToDefaults"}));

  // Codes without a phase call nothing; the text plays no part.
  for (std::uint32_t code : {0u, 8u, 0xFFFFFFFFu})
    EXPECT_EQ(Send(code, L"$Create"), 0) << code;
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Send(1, nullptr), 0);
  // Three probes log a lookup and a create each, which makes six entries even with a null text.
  EXPECT_EQ(Take().size(), 6u);
}

// A client registered before a module hears the phase first; the phase
// result is the OR of all receivers.
TEST_F(PhaseTest, EarlierClientsComeFirstAndResultsCombine) {
  ASSERT_TRUE(m_project.ok);
  std::vector<CRecordingClient::Call> calls;
  CRecordingClient early(calls, L"Early", 0x10);
  m_dispatcher.AddClient(L"SetSpecialMode", &early, &CRecordingClient::OnCommand, L"early");

  // Has no runtime class macro of its own, so it still reports itself as CPhaseProbe, which the
  // printout below relies on. Its idle does not log.
  struct CAnswering : CPhaseProbe {
    long OnSpecialIdle() override { return 0x2; }
  };
  CModule root;
  // Must come before the probe is added: a phase module that finds no dispatcher is reported and
  // not registered.
  root.ConnectCommandDispatcher(&m_dispatcher);
  root.Create(L"Root", nullptr);
  cadtest::AddChild(&root, L"Probe", new CAnswering);

  // 0x10 from the early client and 0x2 from the probe combine to 0x12. The inherited post-create
  // adds no bits, so 0x10 remains there.
  EXPECT_EQ(Send(5, L"$Idle"), 0x12);
  EXPECT_EQ(Send(2, L"$PostCreate"), 0x10);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, L"$Idle");

  // The registration names the module and its class.
  m_messages.clear();
  m_dispatcher.Printout();
  EXPECT_EQ(MessagesWith(L"\tCPhaseProbe (CPhaseProbe)\n").size(), 0u);
  EXPECT_EQ(MessagesWith(L"\tProbe (CPhaseProbe)\n").size(), 1u);
  EXPECT_EQ(MessagesWith(L"SetSpecialMode:\n").size(), 1u);
}

// Root is never connected to a dispatcher, so the probe finds none when it is added, and that must
// give exactly one error with its name.
TEST_F(PhaseTest, AModuleWithoutDispatcherIsReportedAndNotRegistered) {
  CModule root;
  root.Create(L"Root", nullptr);
  auto* probe = new CPhaseProbe;
  probe->SetUserIfName(L"Lonely");
  cadtest::AddChild(&root, L"Lonely", probe);
  EXPECT_EQ(ErrorsWith(L"'Lonely'").size(), 1u);
}

// Needs no fixture: the probe is neither created in a tree nor sent a phase, and the log pointer
// is null.
TEST(PhaseClassTest, ThePhaseClientIsARuntimeClassThatIsNotCreatable) {
  CPhaseProbe probe;
  EXPECT_TRUE(probe.IsKindOf(RUNTIME_CLASS(CSpecialModeClient)));
  EXPECT_TRUE(probe.IsKindOf(RUNTIME_CLASS(CModule)));
  EXPECT_EQ(probe.BitmapId(), 12);
  EXPECT_EQ(probe.UserIfName(), L"");
  // CreateObject gives null for a class that has runtime type information but no dynamic creation.
  EXPECT_EQ(RUNTIME_CLASS(CSpecialModeClient)->CreateObject(), nullptr);
}

}  // namespace
