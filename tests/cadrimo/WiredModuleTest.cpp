// Wired modules: declared inputs and outputs are connected at the create
// phase, reached by declaration index, and missing required wires are
// reported one by one while optional ones stay silent.
#include "WireTestSupport.h"

// Lets a test run the connecting step alone and see its result, without sending a create phase
// through a dispatcher.
class CWiredModuleTestAccess {
public:
  static bool Connect(CWiredModule& module) { return module.Connect(); }
};

namespace {

// Declares "A" (required) and "B" (optional) inputs and two outputs, and
// logs what its handlers receive.
class CGearboxStation : public CWiredModule {
  DECLARE_DYNCREATE(CGearboxStation)
public:
  // The order of these calls fixes the indexes: InWire(0) is "A" and InWire(1) is "B". Outputs are
  // counted on their own, so OutWire(0) is "Out:" and OutWire(1) is "Spare".
  CGearboxStation() {
    SetupInput(&CGearboxStation::OnA, L"A");
    SetupInput(&CGearboxStation::OnB, L"B", false);
    SetupOutput(L"Out:", true);
    SetupOutput(L"Spare", false);
  }
  // The result travels back to the sender as that of SendData. Code 1 leaves "A1" in the log and
  // returns 1, while OnB returns 2, so a test can tell which handler answered.
  long OnA(std::uint32_t code, const void*, const wchar_t*, const void*) {
    received.push_back(L"A" + std::to_wstring(code));
    return 1;
  }
  long OnB(std::uint32_t code, const void*, const wchar_t*, const void*) {
    received.push_back(L"B" + std::to_wstring(code));
    return 2;
  }
  using CWiredModule::InWire;
  using CWiredModule::OutWire;
  // Both handlers append here, so the list also shows the order in which the deliveries came.
  std::vector<std::wstring> received;
};
IMPLEMENT_DYNCREATE(CGearboxStation, CWiredModule)
CModuleRegister registerGearboxStation(RUNTIME_CLASS(CGearboxStation), L"CGearboxStation");

using WiredModuleTest = cadtest::CadrimoTest;

TEST_F(WiredModuleTest, AMissingRequiredInputIsReportedAndTheOthersStillConnect) {
  wiretest::CTree tree;
  auto* station = tree.Add(nullptr, L"Station", new CGearboxStation);
  CModuleInputWire* b = tree.Add(station, L"B", new CModuleInputWire);
  CModuleOutputWire* out = tree.Add(station, L"Out1", new CModuleOutputWire);
  CModule* deeper = tree.Add(station, L"Folder");
  tree.Add(deeper, L"A", new CModuleInputWire);  // below the direct sub-modules: not found

  // "A" is declared first and is missing, yet "B" and "Out1" are connected: a missing wire makes
  // the result false but does not end the search.
  EXPECT_FALSE(CWiredModuleTestAccess::Connect(*station));
  EXPECT_EQ(station->InWire(0), nullptr);
  EXPECT_EQ(station->InWire(1), b);
  EXPECT_EQ(station->OutWire(0), out) << "':' stands for any one character";
  // Index 1 is declared but has no wire, while index 5 was not declared at all. Both give null.
  EXPECT_EQ(station->OutWire(1), nullptr);
  EXPECT_EQ(station->OutWire(5), nullptr);
  EXPECT_EQ(station->InWire(2), nullptr);

  const auto errors = wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error);
  ASSERT_EQ(errors.size(), 1u) << "the optional output stays silent";
  EXPECT_EQ(errors[0], L"Station needs an input wire \"A\".\nPlease check the configuration.");
}

// A tree from module lists: the create phase connects the station's inputs
// to the sender's output wires of their names.
TEST_F(WiredModuleTest, TheCreatePhaseConnectsTheDeclaredWiresOfATreeFromModuleLists) {
  cadtest::CMemoryProject project;
  ASSERT_TRUE(project.ok);
  CResourceSea lists;
  // The declared names match the module names A, B and Out2, while the quoted names pair each
  // input with an output of the sender. "Spare" is left out on purpose.
  LoadSea(lists,
          L"BrisothModules: {\r\n\tCModule Root\r\n}\r\n"
          L"Root.Modules: {\r\n\tCModule Sender\r\n\tCGearboxStation Station\r\n}\r\n"
          L"Sender.Modules: {\r\n\tCModuleOutputWire SpeedOut \"Speed\"\r\n"
          L"\tCModuleOutputWire TorqueOut \"Torque\"\r\n}\r\n"
          L"Station.Modules: {\r\n\tCModuleInputWire A \"Speed\"\r\n\tCModuleInputWire B \"Torque\"\r\n"
          L"\tCModuleOutputWire Out2 \"Result\"\r\n}\r\n");
  // Declared before the root, so it is destroyed after the tree that uses it.
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root(CModuleMaker::MakeModules(&lists, L"BrisothModules", nullptr, &dispatcher));
  ASSERT_TRUE(root);
  auto* station = dynamic_cast<CGearboxStation*>(root->FindModuleByName(L"Station"));
  ASSERT_TRUE(station);

  EXPECT_EQ(dispatcher.ProcessCommand(mcSetSpecialMode, CSpecialModeClient::modeCreate, nullptr, mcCreate), 0);
  ASSERT_TRUE(station->InWire(0) && station->InWire(1) && station->OutWire(0));
  EXPECT_TRUE(station->InWire(0)->IsConnected());
  EXPECT_EQ(station->InWire(0)->InfoText(), station->UserIfName());

  auto* speed = dynamic_cast<CModuleOutputWire*>(root->FindModuleByName(L"SpeedOut"));
  auto* torque = dynamic_cast<CModuleOutputWire*>(root->FindModuleByName(L"TorqueOut"));
  ASSERT_TRUE(speed && torque);
  // Code 1 sent over "Speed" must reach OnA and code 2 over "Torque" must reach OnB. Crossed wires
  // would show both in the results and in the log.
  EXPECT_EQ(speed->SendData(nullptr, 1, nullptr), 1);
  EXPECT_EQ(torque->SendData(nullptr, 2, nullptr), 2);
  EXPECT_EQ(station->received, (std::vector<std::wstring>{L"A1", L"B2"}));
  // "Spare" has no module in the lists, but it is optional, so no configuration error may appear.
  EXPECT_TRUE(wiretest::Texts(m_messages, PrWin::Configuration, PrWin::Error).empty());
}

}  // namespace
