// Railway stations: declared train inputs and outputs connect at the create
// phase, a default handler is attached to every train input among the
// sub-modules, outputs can be collected, and the existence checks and
// missing-wire reports follow the boxes.
#include "WireTestSupport.h"

namespace {

using wiretest::CTestTrain;

// Opens the protected interface to the test.
class CTestStation : public CRailwayStation {
public:
  using CRailwayStation::CRailwayStation;
  using CRailwayStation::InputExists;
  using CRailwayStation::InWire;
  using CRailwayStation::OutputCount;
  using CRailwayStation::OutputExists;
  using CRailwayStation::OutWire;
  using CRailwayStation::SetupInput;
  using CRailwayStation::SetupOutput;
};

class RailwayStationTest : public cadtest::CadrimoTest {
protected:
  CtInputWire::Handler Recorder(const wchar_t* name) {
    return [this, name](const CTrain& train) {
      m_log.push_back(std::wstring(name) + L":" + std::to_wstring(wiretest::FirstDataByte(train)));
    };
  }
  CtOutputWire* AddSender(const wchar_t* wireName) {
    return m_tree.Add(m_tree.Add(nullptr, (std::wstring(L"Sender") + wireName).c_str()), wireName,
                      new CtOutputWire);
  }

  wiretest::CTree m_tree;
  std::vector<std::wstring> m_log;
};

TEST_F(RailwayStationTest, DeclaredInputsAndOutputsConnectAtTheCreatePhase) {
  CtOutputWire* speed = AddSender(L"Speed");
  auto* station = m_tree.Add(nullptr, L"Station", new CTestStation);
  EXPECT_EQ(station->SetupInput(Recorder(L"speed"), L"Speed"), 0u);
  EXPECT_EQ(station->SetupInput(Recorder(L"torque"), L"Torque", false), 1u);
  EXPECT_EQ(station->SetupInput(Recorder(L"angle"), L"Angle", false), 2u);
  EXPECT_EQ(station->SetupOutput(L"Result"), 0u);
  auto* in = m_tree.Add(station, L"Speed", new CtBufferWire);
  auto* result = m_tree.Add(station, L"Result", new CtOutputWire);
  m_tree.Add(m_tree.Add(nullptr, L"Display"), L"Result", new CtInputWire)->Connect(Recorder(L"display"));
  m_tree.root->PostCreate();

  EXPECT_EQ(m_tree.Phase(CSpecialModeClient::modeCreate), 0);
  EXPECT_EQ(station->InWire(0), in);
  EXPECT_TRUE(station->InputExists(0));
  EXPECT_FALSE(station->InputExists(1));
  EXPECT_FALSE(station->InputExists(7));
  EXPECT_EQ(station->InWire(7), nullptr);
  EXPECT_EQ(station->OutWire(0), result);
  EXPECT_TRUE(station->OutputExists(0));
  EXPECT_FALSE(station->OutputExists(1));
  EXPECT_TRUE(m_messages.empty()) << "optional boxes without a wire stay silent";

  CTestTrain train(4, 6);
  EXPECT_EQ(speed->SendData(train.train), 5u);
  in->ProcessData();
  EXPECT_EQ(station->OutWire(0)->SendData(train.train), 3u);
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"speed:6", L"display:6"}));
}

TEST_F(RailwayStationTest, ARequiredBoxWithoutItsWireIsReported) {
  auto* station = m_tree.Add(nullptr, L"Station", new CTestStation);
  station->SetupInput(Recorder(L"x"), L"Speed");
  station->SetupOutput(L"Result");
  station->SetupOutput(L"Unused", false);
  auto* unheard = m_tree.Add(station, L"Unused", new CtOutputWire);
  EXPECT_EQ(station->OnSpecialCreate(), 0);

  EXPECT_EQ(wiretest::Texts(m_messages, PrWin::General, PrWin::Error),
            (std::vector<std::wstring>{
                L"Station needs an input wire \"Speed\".\nPlease check the configuration.",
                L"Station needs an output wire \"Result\".\nPlease check the configuration.",
            }));
  EXPECT_EQ(station->OutWire(1), unheard);
  EXPECT_FALSE(station->OutputExists(1)) << "no input listens to it";
}

TEST_F(RailwayStationTest, TheDefaultHandlerTakesEveryTrainInputAmongTheSubModules) {
  AddSender(L"A");
  AddSender(L"B");
  AddSender(L"C");
  auto* station = m_tree.Add(nullptr, L"Station", new CTestStation(false, Recorder(L"default")));
  station->SetupInput(Recorder(L"declared"), L"A");
  auto* a = m_tree.Add(station, L"A", new CtInputWire);
  m_tree.Add(station, L"Folder");
  auto* b = m_tree.Add(station, L"B", new CtBufferWire);
  auto* c = m_tree.Add(station, L"C", new CtInputWire);
  station->OnSpecialCreate();

  EXPECT_EQ(station->InWire(0), a);
  EXPECT_EQ(station->InWire(1), a) << "the declared box comes first, then the sub-modules in order";
  EXPECT_EQ(station->InWire(2), b);
  EXPECT_EQ(station->InWire(3), c);
  EXPECT_EQ(station->InWire(4), nullptr);

  // A is reached twice; the later connection replaced its handler.
  CTestTrain train(4, 1);
  dynamic_cast<CtOutputWire*>(m_tree.root->FindModuleByName(L"SenderA")->SubModules().GetHead())
      ->SendData(train.train);
  EXPECT_EQ(m_log, (std::vector<std::wstring>{L"default:1"}));
}

TEST_F(RailwayStationTest, WithoutDeclarationsTheDefaultHandlerMakesOneBoxPerInput) {
  for (const wchar_t* name : {L"A", L"B", L"C"})
    AddSender(name);
  auto* station = m_tree.Add(nullptr, L"Station", new CTestStation(false, Recorder(L"default")));
  m_tree.Add(station, L"A", new CtInputWire);
  auto* b = m_tree.Add(station, L"B", new CtBufferWire);
  m_tree.Add(station, L"C", new CtInputWire);
  station->OnSpecialCreate();
  EXPECT_EQ(station->InWire(1), b);
  EXPECT_TRUE(station->InputExists(2));
  EXPECT_FALSE(station->InputExists(3));
}

// Boxes handed over at construction belong to the station like declared ones.
TEST_F(RailwayStationTest, BoxesGivenAtConstructionAreConnected) {
  AddSender(L"Speed");
  std::vector<CRailwayStation::CInWireBoxBase*> inputs{
      new CRailwayStation::CInWireBox<>(Recorder(L"speed"), L"Speed"),
      new CRailwayStation::CInWireBox<>(Recorder(L"none"), L"None", false)};
  std::vector<CRailwayStation::COutWireBox*> outputs{new CRailwayStation::COutWireBox(L"Result")};
  auto* station = m_tree.Add(nullptr, L"Station", new CTestStation(inputs, outputs));
  auto* in = m_tree.Add(station, L"Speed", new CtInputWire);
  auto* result = m_tree.Add(station, L"Result", new CtOutputWire);
  station->OnSpecialCreate();

  EXPECT_EQ(station->InWire(0), in);
  EXPECT_FALSE(station->InputExists(1));
  EXPECT_EQ(station->OutWire(0), result);
  EXPECT_EQ(station->OutputCount(), 1u);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(RailwayStationTest, CollectedOutputsReplaceTheDeclaredOnes) {
  auto* station = m_tree.Add(nullptr, L"Station", new CTestStation(true));
  station->SetupOutput(L"Declared");
  m_tree.Add(station, L"Declared", new CtOutputWire);
  auto* first = m_tree.Add(station, L"First", new CtOutputWire);
  m_tree.Add(station, L"In", new CtInputWire);
  auto* second = m_tree.Add(station, L"Second", new CtOutputWire);
  station->OnSpecialCreate();

  EXPECT_EQ(station->OutputCount(), 4u);
  EXPECT_EQ(station->OutWire(0), nullptr) << "declared boxes are not connected";
  EXPECT_NE(station->OutWire(1), nullptr);
  EXPECT_EQ(station->OutWire(2), first);
  EXPECT_EQ(station->OutWire(3), second);
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace
