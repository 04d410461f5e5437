// The big-data responder: requested values by the names of their key, one
// item per request in request order, the result kinds and their evaluation
// mode, the error list of the default result shop, and clients asking from
// another thread answered from the GUI thread's stores.

#include <gtest/gtest.h>

#include "EvaluationFixture.h"

#include <cadrimo/ModuleMaker.h>
#include <yrvenne/CentralMessageService.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/UiTestHelpers.h"
#include "tobrekk/tobrekk.h"
#include "varnholt/modules/SpaceElevatorModule.h"

namespace spaceelevatortest {

using big_data::CAlien;
using big_data::key_t;

// Value 11 has only a single-value limit (evaluated), value 12 both records:
// its curve-limit record says "reference only". 2500 is a spectrum.
const std::string kTables =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 1001 P11 1 0 0\r\n\t12 1001 P12 1 0 0\r\n\t13 2500 S13 1 0 0\r\n"
    "\t14 2500 S14 1 0 0\r\n}\r\n"
    "<TLimSValue>: {\r\n\t1 1001 3 -1 11 -1 1 0 5 2\r\n\t1 1001 3 -1 12 -1 1 0 5 2\r\n}\r\n"
    "<TLimCValue>: {\r\n\t1 1001 3 -1 12 -1 2 -1 -1 0 -1 0\r\n\t1 2500 3 -1 13 -1 1 -1 -1 0 -1 0\r\n}\r\n"
    "<TErrorCode>: {\r\n\t42 1042 TooHigh 3 5 0\r\n}\r\n";

const key_t kValue11{L"Run", L"Value", L"Ch3", L"", L"P11", L""};
const key_t kValue12{L"Run", L"Value", L"Ch3", L"", L"P12", L""};
const key_t kSpectrum13{L"Run", L"Spectrum", L"Ch3", L"", L"S13", L""};
const key_t kMap14{L"Run", L"Spectrum", L"Ch3", L"", L"S14", L""};

class CClient : public CAlien {
public:
  CClient() { big_data::CAlienRegistry::Register(*this); }
  void signal(const event& e) override { events.push_back(e.Event); }
  void receive(const response& r) override {
    responses.push_back(r);
    receivedOn = GetCurrentThreadId();
  }
  void receive_errorlist(const response_errorlist& list) override { errorLists.push_back(list); }

  std::vector<Tobrekk::sequencer_events_t> events;
  std::vector<response> responses;
  std::vector<response_errorlist> errorLists;
  DWORD receivedOn = 0;
};

class SpaceElevatorTest : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
  }
  void TearDown() override {
    big_data::CAlienRegistry::Responder(nullptr);
    varnholttest::EvaluationTest::TearDown();
  }
  void InsertScalar(int parameter, float value) {
    CMeasuringResultLimitScalar s(value);
    s.clavis() = QClavis(1, 1001, 3, -1, parameter, -1).idx;
    s.SetStdLimit(5.0f);
    m_values.Insert(s, 1);
  }
  static CMeasuringResultLimitCurve Curve(unsigned xDims) {
    CDescription d;
    d.XDims(xDims);
    d.YDims(1);
    d.X(0).Len(3);
    d.X(0).Delta(0.5f);
    if (xDims > 1) {
      d.X(1).Len(2);
      d.X(1).Delta(2.0f);
    }
    CMeasuringResultLimitCurve c{CSignalieee32(d)};
    for (std::size_t i = 0; i < c.elements(); ++i)
      c.begin()[i] = static_cast<float>(i);
    return c;
  }
  void RegisterValues() { CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values); }

  CTobrekkValueStore m_values;
};

TEST_F(SpaceElevatorTest, ItemsFollowTheRequestsWithTheirKindsAndEvaluationModes) {
  InsertScalar(11, 4.0f);
  InsertScalar(12, 6.0f);
  m_values.InsertSigCurve(QClavis(1, 2500, 3, -1, 13, -1), Curve(1), 1);
  m_values.InsertSigCurve(QClavis(1, 2500, 3, -1, 14, -1), Curve(2), 1);
  RegisterValues();
  CSpaceElevatorModule elevator;
  CClient client;
  CAlien::request r;
  // An unknown channel, then the values in an order of their own.
  r.keys = {{L"Run", L"Value", L"Nowhere", L"", L"P11", L""}, kMap14, kValue12, kSpectrum13, kValue11};
  client.send(r);
  ASSERT_EQ(client.responses.size(), 1u);
  const auto& entries = client.responses[0].entries;
  ASSERT_EQ(entries.size(), 5u);
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i].first, r.keys[i]) << i;
  EXPECT_EQ(entries[0].second, nullptr);

  const auto* map = dynamic_cast<const big_data::CVectorVector*>(entries[1].second.get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Values(), (big_data::CVectorVector::rows_t{{0, 1, 2}, {3, 4, 5}}));

  // Both records: the curve limit's mode (reference) wins over the scalar's.
  const auto* twelve = dynamic_cast<const big_data::CScalar*>(entries[2].second.get());
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(twelve->Value(), 6.0f);
  EXPECT_EQ(twelve->LimitKind(), big_data::limit_kinds_t{QVLimitBase::eval_reference});

  const auto* spectrum = dynamic_cast<const big_data::CVector*>(entries[3].second.get());
  ASSERT_NE(spectrum, nullptr);
  EXPECT_EQ(spectrum->Values(), (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(spectrum->LimitKind(), big_data::limit_kinds_t{QVLimitBase::eval_limit});

  const auto* eleven = dynamic_cast<const big_data::CScalar*>(entries[4].second.get());
  ASSERT_NE(eleven, nullptr);
  EXPECT_EQ(eleven->Value(), 4.0f);
  EXPECT_EQ(eleven->LimitKind(), big_data::limit_kinds_t{QVLimitBase::eval_limit});
  EXPECT_EQ(eleven->Limits(), std::vector<float>{5.0f});
}

TEST_F(SpaceElevatorTest, WithoutAValueStoreEveryItemIsNull) {
  CSpaceElevatorModule elevator;
  CClient client;
  CAlien::request r;
  r.keys = {kValue11, kValue12};
  client.send(r);
  ASSERT_EQ(client.responses.size(), 1u);
  ASSERT_EQ(client.responses[0].entries.size(), 2u);
  for (const auto& [key, result] : client.responses[0].entries)
    EXPECT_EQ(result, nullptr);
}

TEST_F(SpaceElevatorTest, TheErrorListIsSentAlsoEmpty) {
  CSpaceElevatorModule elevator;
  CClient client;
  client.send_error_request();  // no result shop
  ASSERT_EQ(client.errorLists.size(), 1u);
  EXPECT_TRUE(client.errorLists[0].entries.empty());

  CResultShop shop;
  CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &shop);
  client.send_error_request();  // a shop without errors
  ASSERT_EQ(client.errorLists.size(), 2u);
  EXPECT_TRUE(client.errorLists[1].entries.empty());

  shop.AddErrorEntry(QClavis(1, 1001, 3, -1, 11, -1), 42, CMeasuringUnit(cuVolt), 6.5f, 5.0f, 4.5f,
                     CMeasuringUnit(cuRpm), 1200.0f, MetricData::position_dim::given);
  client.send_error_request();
  ASSERT_EQ(client.errorLists.size(), 3u);
  ASSERT_EQ(client.errorLists[2].entries.size(), 1u);
  const auto& [names, error] = client.errorLists[2].entries[0];
  EXPECT_EQ(names, kValue11);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->code, 42);
  EXPECT_EQ(error->text, L"TooHigh");
  EXPECT_EQ(error->record, 3);
  EXPECT_EQ(error->severity, 5);
  EXPECT_EQ(error->severity_result, static_cast<std::int32_t>(shop.TranslateSeverityToResult(5, nullptr, nullptr)));
  EXPECT_EQ(error->value, 6.5f);
  EXPECT_EQ(error->limit, 5.0f);
  EXPECT_EQ(error->average, 4.5f);
  EXPECT_EQ(error->position, 1200.0f);
}

TEST_F(SpaceElevatorTest, MadeByClassNameItIsTheResponderAndPassesEventsOn) {
  CRuntimeClass* registered = CModuleRegister().SearchModule(L"CSpaceElevatorModule");
  ASSERT_NE(registered, nullptr);
  std::unique_ptr<CObject> module(registered->CreateObject());
  auto* elevator = dynamic_cast<CSpaceElevatorModule*>(module.get());
  ASSERT_NE(elevator, nullptr);
  EXPECT_EQ(big_data::CAlienRegistry::Responder(), elevator);
  CClient a, b;
  CClient unregistered;
  big_data::CAlienRegistry::Release(unregistered);
  elevator->signal(Tobrekk::begin_mode, 1);
  elevator->signal(Tobrekk::end_mode, 1);
  for (const CClient* c : {&a, &b})
    EXPECT_EQ(c->events, (std::vector<Tobrekk::sequencer_events_t>{Tobrekk::begin_mode, Tobrekk::end_mode}));
  EXPECT_TRUE(unregistered.events.empty());
  // Only registered clients receive answers.
  elevator->send_response(unregistered, CAlien::response());
  elevator->send_errorlist(unregistered, CAlien::response_errorlist());
  EXPECT_TRUE(unregistered.responses.empty());
  EXPECT_TRUE(unregistered.errorLists.empty());
  module.reset();
  EXPECT_EQ(big_data::CAlienRegistry::Responder(), nullptr);
}

TEST_F(SpaceElevatorTest, AClientOnAnotherThreadIsAnsweredFromTheGuiThreadsStores) {
  InsertScalar(11, 4.0f);
  RegisterValues();
  CCentralMessageService service;
  CSpaceElevatorModule elevator;
  CClient client;
  std::atomic<bool> done{false};
  DWORD worker = 0;
  std::thread asking([&] {
    worker = GetCurrentThreadId();
    client.send(CAlien::request(kValue11));
    done = true;
  });
  ASSERT_TRUE(uitest::PumpUntil([&] { return done.load(); }));
  asking.join();
  ASSERT_EQ(client.responses.size(), 1u);
  ASSERT_EQ(client.responses[0].entries.size(), 1u);
  EXPECT_NE(client.responses[0].entries[0].second, nullptr);
  // The answer reaches the client on its own thread.
  EXPECT_EQ(client.receivedOn, worker);
}

}  // namespace spaceelevatortest
