/*
 * Builds small trains in memory and checks the text that CTrainSpotter::Dump returns for them
 * under different masks. Wagons assembles each train, either from bytes it owns or around objects
 * that belong to the test, and Text makes the returned CString comparable. The thread-state case
 * has a fixture of its own, because its key needs a registered thread and a started CThreadSynch.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ServerLoading.h"
#include "tobrekk/tobrekk.h"
#include "undrava/DzPulsListe.h"
#include "undrava/EventRecords.h"
#include "undrava/TriggerInfo.h"
#include "yrvenne/StateMachines.h"

namespace {

// Wagons as flat bytes (a train read from a ring) or live objects.
struct Wagons {
  // Owns the bytes that flat wagons point into. When the outer vector grows it moves the inner
  // ones, whose heap buffers stay where they are, so pointers taken for earlier wagons remain
  // valid.
  std::vector<std::vector<unsigned char>> payloads;
  CTrain train;

  void Flat(const char (&tag)[5], std::vector<unsigned char> bytes) {
    payloads.push_back(std::move(bytes));
    const std::vector<unsigned char>& p = payloads.back();
    // The length covers head and payload: "ABCD" with three bytes gives headlen + 3.
    const CTrain::SWagon wagon{static_cast<unsigned __int32>(MarshalingYard::TagToId(tag)),
                               CTrain::headlen + p.size(), nullptr, p.data()};
    train.append(&wagon);
  }
  void Flat(const CSerializable& object, unsigned long id) {
    std::vector<unsigned char> bytes(static_cast<size_t>(object.length()));
    object.write(bytes.data());
    payloads.push_back(std::move(bytes));
    const std::vector<unsigned char>& p = payloads.back();
    const CTrain::SWagon wagon{static_cast<unsigned __int32>(id), CTrain::headlen + p.size(), nullptr, p.data()};
    train.append(&wagon);
  }
  // The wagon refers to the caller's object and carries neither length nor data, so the object
  // must outlive the dumps of this train.
  void Live(CSerializable& object, unsigned long id) {
    const CTrain::SWagon wagon{static_cast<unsigned __int32>(id), 0, &object, nullptr};
    train.append(&wagon);
  }
};

std::wstring Text(const CString& s) { return std::wstring(s.GetString()); }

class TrainSpotterTest : public tobrekktest::ServerLoadingTest {};

TEST_F(TrainSpotterTest, UnknownWagonIsNamedByItsTagWhateverTheMask) {
  // Mask 0 selects none of the known kinds, yet the line for an unknown tag has to appear even
  // then.
  for (int mask : {0, 1, -1, 255}) {
    Wagons w;
    w.Flat("ABCD", {1, 2, 3});
    CTrainSpotter spotter;
    EXPECT_EQ(L"<train>\n  wagon with Unknown ID 'ABCD'\n</train>\n", Text(spotter.Dump(w.train, mask))) << mask;
  }
  // Tag bytes above 127 are code page 1252 characters.
  Wagons w;
  w.Flat("Wpl\xE9", {});
  EXPECT_EQ(L"<train>\n  wagon with Unknown ID 'Wpl\x00E9'\n</train>\n", Text(CTrainSpotter().Dump(w.train, -1)));
}

TEST_F(TrainSpotterTest, MaskSelectsKindsByBitModulo32) {
  CMeasuringResultScalar scalar;
  CResampInfo resampling;
  Wagons w;
  w.Flat(scalar, MarshalingYard::ID<CMeasuringResultScalar>::id());
  w.Flat(resampling, MarshalingYard::ID<CResampInfo>::id());
  w.Flat("Sx32", {});
  CTrainSpotter spotter;
  EXPECT_EQ(L"", Text(spotter.Dump(w.train, 0))) << "no frame without lines";
  // 1 | 8 sets bits 0 and 3, which select the scalar and the resampling wagon. The raw signal
  // belongs to bit 1 and shows up with mask 2 instead.
  EXPECT_EQ(L"<train>\n  scalar result\n  resampling info\n</train>\n", Text(spotter.Dump(w.train, 1 | 8)));
  EXPECT_EQ(L"<train>\n  raw signal\n</train>\n", Text(spotter.Dump(w.train, 2)));
  EXPECT_EQ(8u, spotter.Table().size());
  EXPECT_EQ(6, spotter.Table().at(MarshalingYard::ID<CFueGroeHopListe>::id()).first);
}

TEST_F(TrainSpotterTest, TriggerSpeedListAndFloatSignalLines) {
  ASSERT_TRUE(LoadServer("<TTrigger>: {\r\n\t7 Speed 0\r\n}\r\n"
                         "<TApplicationSignal>: {\r\n\t11 Drive\r\n}\r\n"
                         "<TAppSignalProperty>: {\r\n\t11 0 rpm 1 9 0\r\n}\r\n"));
  STriggerInfoPOD pod{};
  pod.trigger = 7;
  pod.trigger_state = STriggerInfoPOD::leave;
  pod.cell = -12;
  CTriggerInfo trigger(pod);
  CDzPulsListe speed;
  speed.SetSignalId(11);
  speed.SetMeanValue(10.0f);  // 60 per minute each
  Wagons w;
  w.Flat(trigger, MarshalingYard::ID<CTriggerInfo>::id());
  // The same trigger once as bytes and once as an object: both ways through the spotter must give
  // the same line.
  w.Live(trigger, MarshalingYard::ID<CTriggerInfo>::id());
  w.Live(speed, MarshalingYard::ID<CDzPulsListe>::id());
  // The mean of 10 appears as 10 * 60 = 600, and signal id 11 leads to the name Drive in the
  // loaded tables.
  EXPECT_EQ(L"<train>\n"
            L"  Trigger 'Speed': 'leave' at cell -12\n"
            L"  Trigger 'Speed': 'leave' at cell -12\n"
            L"  speed list: Drive (11) = 600.000000\n"
            L"</train>\n",
            Text(CTrainSpotter().Dump(w.train, -1)));
}

TEST_F(TrainSpotterTest, FlatWagonsTooShortForTheirObjectWriteNoLine) {
  Wagons w;
  w.Flat("TrgI", {1, 2, 3});        // shorter than the record
  w.Flat("DzPL", {9, 9, 9, 9, 9});  // shorter than the list header
  w.Flat("Sf32", {1});
  EXPECT_EQ(L"", Text(CTrainSpotter().Dump(w.train, -1)));
  // The three short wagons are still in this train and still add nothing; the frame appears
  // because there is now one line to enclose.
  w.Flat("RsaI", {});  // a line without object data
  EXPECT_EQ(L"<train>\n  resampling info\n</train>\n", Text(CTrainSpotter().Dump(w.train, -1)));
}

class TrainSpotterStates : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The suite set-up runs again when the tests are repeated within one process; this check keeps
    // the first registration.
    if (s_thread < 0)
      s_thread = CThreadSynch::ThreadSynch().RegisterThread(L"spotter");
  }
  void SetUp() override {
    CThreadSynch::ThreadSynch().Start([](const CSimpleCallbackDataPacket& packet) { packet.CallDelegate(); });
  }
  void TearDown() override { CThreadSynch::ThreadSynch().Stop(); }
  static __int64 s_thread;
};
__int64 TrainSpotterStates::s_thread = -1;

TEST_F(TrainSpotterStates, SameKeyTwiceReportsNoChangeTheSecondTime) {
  const CStateMachineBase& mode = CModeMachine::ModeMachine();
  CSCSVector v{};
  // All other machines stay at zero from the initializer, and the expected dump has a line for
  // this one machine alone.
  v.states[mode.MyId()] = 2;
  v.flags[mode.MyId()] = 1;
  const int handle = CThreadSynch::ThreadSynch().NewKey(v, CSCDelivery(), CSCDelivery());
  ASSERT_NE(-1, handle);
  CThreadSynch::Key key(handle, s_thread);
  Wagons w;
  w.Flat(key, MarshalingYard::ID<CThreadSynch::Key>::id());
  CTrainSpotter spotter;
  const std::wstring changed = std::wstring(L"  TSO ") + mode.MachineName() + L": " + Text(mode.StateText(2)) + L"\n";
  // The spotter remembers the states it has reported, so the same key reads as a change first and
  // as unchanged afterwards. Both dumps must therefore go through one spotter.
  EXPECT_EQ(L"<train>\n" + changed + L"</train>\n", Text(spotter.Dump(w.train, 16)));
  EXPECT_EQ(L"<train>\n  TSO state not changed\n</train>\n", Text(spotter.Dump(w.train, 16)));
  CTrainSpotter copy(spotter);
  EXPECT_EQ(L"<train>\n  TSO state not changed\n</train>\n", Text(copy.Dump(w.train, 16))) << "the copy keeps the states";
}

}  // namespace
