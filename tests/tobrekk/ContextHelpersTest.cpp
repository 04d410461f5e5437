// The evaluation context helpers: time slices by event and by state
// machine, spectral single values against spectra and their limits,
// polygons and texts from the loaded parameter database.
#include <gtest/gtest.h>

#include <string>

#include "ServerLoading.h"
#include "tobrekk/tobrekk.h"
#include "undrava/VisDataPolygon.h"
#include "yrvenne/StateMachines.h"
#include "yrvenne/ThreadSynch.h"

namespace contexthelperstest {

using Associator = CInstrumentTimesliceAssociator;
using Tobrekk::sequencer_events_t;

sequencer_events_t Event(int code) { return static_cast<sequencer_events_t>(code); }

TEST(TimeSlices, ContextsAndExpiriesByEvent) {
  struct Case {
    std::uint64_t context;
    int event;
    bool matches;
  };
  const Case contexts[] = {
      {0, 0, true},   {22, 7, true},  {22, 10, true}, {22, 15, true}, {22, 18, true}, {22, 5, false},
      {8, 5, true},   {22, 16, false}, {22, 1, false}, {32, 15, false}, {0xFFFFFFFF00000002ull, 7, true},
      {0xFFFFFFFF00000000ull, 7, false},
  };
  for (const Case& c : contexts)
    EXPECT_EQ(Associator::context_matches(c.context, Event(c.event)), c.matches) << c.context << " " << c.event;

  struct Expiry {
    std::uint32_t expire;
    int event;
    bool matches;
  };
  const Expiry expiries[] = {{1, 7, true},  {2, 10, true}, {3, 5, true},   {4, 15, true}, {4, 18, true},
                             {4, 16, false}, {1, 10, false}, {0, 0, false}, {5, 7, false},  {2, 0, false}};
  for (const Expiry& e : expiries)
    EXPECT_EQ(Associator::expire_matches(e.expire, Event(e.event)), e.matches) << e.expire << " " << e.event;
}

// Keys whose snapshot has one machine set last, fed to a client.
class MachineStates : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (s_thread < 0)
      s_thread = CThreadSynch::ThreadSynch().RegisterThread(L"time slices");
  }
  void SetUp() override {
    CThreadSynch::ThreadSynch().Start([](const CSimpleCallbackDataPacket& packet) { packet.CallDelegate(); });
    m_client.Register(CMeasureMachine::MeasureMachine());
    m_client.Register(CModeMachine::ModeMachine());
    m_client.Register(CCandidateMachine::CandidateMachine());
  }
  void TearDown() override { CThreadSynch::ThreadSynch().Stop(); }

  void Feed(const CStateMachineBase& machine, int state) {
    CSCSVector v{};
    v.states[machine.MyId()] = state;
    v.flags[machine.MyId()] = 1;
    const int handle = CThreadSynch::ThreadSynch().NewKey(v, CSCDelivery(), CSCDelivery());
    ASSERT_NE(handle, -1);
    m_client.Process(CThreadSynch::Key(handle, s_thread));
  }

  static __int64 s_thread;
  CSCSClient m_client;
};

__int64 MachineStates::s_thread = -1;

TEST_F(MachineStates, TheModeSliceEndsRightAfterAChangeToZero) {
  const CStateMachineBase& mode = CModeMachine::ModeMachine();
  Feed(mode, 3);
  EXPECT_TRUE(Associator::state_matches(2, m_client));
  EXPECT_TRUE(Associator::state_starts(2, m_client));
  EXPECT_FALSE(Associator::state_ends(2, m_client));
  Feed(mode, 0);
  EXPECT_FALSE(Associator::state_matches(2, m_client));
  EXPECT_TRUE(Associator::state_ends(2, m_client));
  Feed(mode, 0);
  EXPECT_FALSE(Associator::state_ends(2, m_client)) << "at 0 without a change";
  EXPECT_FALSE(Associator::state_starts(2, m_client));
}

TEST_F(MachineStates, MeasurementsAndCandidatesRunInStatesTwoAndFive) {
  struct Case {
    const CStateMachineBase& machine;
    std::uint32_t expire;
  };
  const Case cases[] = {{CMeasureMachine::MeasureMachine(), 1}, {CCandidateMachine::CandidateMachine(), 4}};
  for (const Case& c : cases) {
    Feed(c.machine, 2);
    EXPECT_TRUE(Associator::state_starts(c.expire, m_client)) << c.expire;
    Feed(c.machine, 5);
    EXPECT_TRUE(Associator::state_matches(c.expire, m_client)) << c.expire;
    EXPECT_TRUE(Associator::state_starts(c.expire, m_client)) << c.expire;
    Feed(c.machine, 3);
    EXPECT_FALSE(Associator::state_matches(c.expire, m_client)) << c.expire;
    EXPECT_TRUE(Associator::state_ends(c.expire, m_client)) << c.expire;
    // The shift lane and unknown expiries never follow a machine.
    for (std::uint32_t other : {0u, 3u, 5u}) {
      EXPECT_FALSE(Associator::state_matches(other, m_client)) << other;
      EXPECT_FALSE(Associator::state_starts(other, m_client)) << other;
      EXPECT_FALSE(Associator::state_ends(other, m_client)) << other;
    }
  }
}

TEST(CommandTexts, CodesAndTheirTexts) {
  EXPECT_EQ(std::wstring(mc::format_mc(0, 0).GetString()), L"None");
  EXPECT_EQ(std::wstring(mc::format_mc(11, 0).GetString()), L"Obsolet");
  EXPECT_EQ(std::wstring(mc::format_mc(13, 0).GetString()), L"Ratio/Diff test");
  EXPECT_EQ(std::wstring(mc::format_mc(27, 0).GetString()), L"Retype");
  EXPECT_TRUE(mc::format_mc(28, 0).IsEmpty());
  EXPECT_TRUE(mc::format_mc(-1, 0).IsEmpty());
}

// Spectral values (instrument 1001): 200 a harmonic band of any location,
// 201 an order band of location 5, 202 a harmonic band of location 5 that
// belongs to spectrum parameter 300 only. Channel 2 is mixed, 3
// synchronous. Two upper scalar limits (the type is the parameter's) of
// spectral value 200, one evaluated.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 SpecValue\r\n\t2500 Spectrum\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t200 1001 P200 2 0 0\r\n\t201 1001 P201 1 0 0\r\n\t202 1001 P202 1 0 0\r\n}\r\n"
    "<TIpSpectralValue>: {\r\n\t200 -1 -1 2 H1 -1 -1\r\n\t201 -1 5 3 O1 -1 -1\r\n\t202 -1 5 6 H2 -1 300\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n\t3 Ch3\r\n}\r\n"
    "<TChannelProperty>: {\r\n\t2 2 -1\r\n\t3 1 -1\r\n}\r\n"
    "<TLimSValue>: {\r\n\t1 1001 2 4 200 10 1 0 5 2\r\n\t1 1001 3 4 200 10 0 0 5 2\r\n}\r\n"
    "<TIpPolygonValue>: {\r\n\t7 2 20\r\n\t7 1 10\r\n\t7 3 30\r\n}\r\n";

class LoadedContext : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
  }
  CQtParamInstance m_instance;
};

TEST_F(LoadedContext, SpectralValuesAndSpectra) {
  struct Case {
    const char* what;
    QClavis sv;
    QClavis spectrum;
    Tobrekk::spectral_hat_match_t kind;
    int row;  // the definition found, -1 for none
  };
  const Case cases[] = {
      {"harmonic, any location, mixed channel: locations may differ", QClavis(1, 1001, 2, 4, 200, 10),
       QClavis(1, 2500, 2, 7, 50, 10), Tobrekk::match, 200},
      {"different application signals", QClavis(1, 1001, 2, 4, 200, 10), QClavis(1, 2500, 2, 4, 50, 11),
       Tobrekk::no_match, -1},
      {"harmonic, any location, synchronous channel, no rotor", QClavis(1, 1001, 3, 4, 200, 10),
       QClavis(1, 2500, 3, 7, 50, 10), Tobrekk::no_match, 200},
      {"order band, same location", QClavis(1, 1001, 2, 4, 201, 10), QClavis(1, 2500, 2, 4, 50, 10), Tobrekk::match,
       201},
      {"order band, other location", QClavis(1, 1001, 2, 4, 201, 10), QClavis(1, 2500, 2, 7, 50, 10),
       Tobrekk::no_match, 201},
      {"another spectrum parameter", QClavis(1, 1001, 2, 4, 202, 10), QClavis(1, 2500, 2, 4, 50, 10),
       Tobrekk::no_match, -1},
      {"its spectrum parameter, same location", QClavis(1, 1001, 2, 4, 202, 10), QClavis(1, 2500, 2, 4, 300, 10),
       Tobrekk::match, 202},
      {"its spectrum parameter, other location", QClavis(1, 1001, 2, 4, 202, 10), QClavis(1, 2500, 2, 7, 300, 10),
       Tobrekk::no_match, 202},
      {"no definition row", QClavis(1, 1001, 2, 4, 999, 10), QClavis(1, 2500, 2, 4, 50, 10), Tobrekk::no_match, -1},
      {"no definition table", QClavis(1, 1005, 2, 4, 200, 10), QClavis(1, 2500, 2, 4, 50, 10), Tobrekk::no_match,
       -1},
  };
  for (const Case& c : cases) {
    const Tobrekk::spectral_hat_t hat = Tobrekk::SpectralHatMatches(m_instance, c.sv, c.spectrum);
    EXPECT_EQ(hat.first, c.kind) << c.what;
    ASSERT_EQ(hat.second.has_value(), c.row != -1) << c.what;
    if (hat.second)
      EXPECT_EQ((*hat.second)->first.idx[0], c.row) << c.what;
  }
}

TEST_F(LoadedContext, SpectralLimitsApplyToUpperEvaluatedLimitsOfBandKinds) {
  const auto& limits = m_instance.LimSValue();
  const auto evaluated = limits.find(QClavis(1, 1001, 2, 4, 200, 10));
  const auto off = limits.find(QClavis(1, 1001, 3, 4, 200, 10));
  ASSERT_NE(evaluated, limits.end());
  ASSERT_NE(off, limits.end());
  const auto& definitions = m_instance.IpSvOfSpec().find(QIdx1(1001))->second;
  const QVIpSvOfSpec& kind2 = definitions.find(QIdx1(200))->second;
  const QVIpSvOfSpec& kind3 = definitions.find(QIdx1(201))->second;
  const QVIpSvOfSpec& kind6 = definitions.find(QIdx1(202))->second;
  EXPECT_TRUE(Tobrekk::SpectralHatLimitApplies(m_instance, kind2, evaluated));
  EXPECT_TRUE(Tobrekk::SpectralHatLimitApplies(m_instance, kind6, evaluated));
  EXPECT_FALSE(Tobrekk::SpectralHatLimitApplies(m_instance, kind3, evaluated));
  EXPECT_FALSE(Tobrekk::SpectralHatLimitApplies(m_instance, kind2, off)) << "not evaluated";
  EXPECT_FALSE(Tobrekk::SpectralHatLimitApplies(m_instance, kind2, limits.end()));
}

TEST_F(LoadedContext, PolygonsFromTheirPoints) {
  CVisDataPolygon polygon;
  EXPECT_EQ(Tobrekk::GeneratePolygonCurve(m_instance, 7, polygon), 3u);
  EXPECT_EQ(polygon.Point(0), 1.0f) << "sorted by x";
  EXPECT_EQ(polygon.Value(0), 10.0f);
  EXPECT_EQ(polygon.Point(2), 3.0f);
  EXPECT_EQ(Tobrekk::GeneratePolygonCurve(m_instance, -1, polygon), 0u);
  EXPECT_EQ(polygon.NPoints(), 0u) << "started and empty";
  EXPECT_EQ(Tobrekk::GeneratePolygonCurve(m_instance, 8, polygon), 0u);
}

TEST_F(LoadedContext, TextsWithNames) {
  EXPECT_EQ(std::wstring(mc::format_mc(3, 1).GetString()), L"Mode: Run");
  const CString message = FormatClavisMessage(m_instance, L"No limit for", QClavis(1, 1001, 2, 4, 200, 10));
  const CString key = m_instance.FormatClavisText(CClavis(1, 1001, 2, 4, 200, 10), std::bitset<6>(63));
  EXPECT_EQ(std::wstring(message.GetString()), L"No limit for Clavis " + std::wstring(key.GetString()) + L"\n");
  EXPECT_NE(std::wstring(key.GetString()).find(L"Run"), std::wstring::npos);
}

}  // namespace contexthelperstest
