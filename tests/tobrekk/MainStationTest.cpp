// The result-train intake station: final results stored in train order with
// an evaluation after each value of instrument 3000, the key records of
// track points and of a changed test step, the traces and their flags, the
// context menu, flat wagons, and trains from a worker thread stored on the
// GUI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/SequencerCommandServer.h>
#include <framework/Menu.h>

#include "TrackStoreSupport.h"
#include "fannulo/PrWin.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/engine/MainStation.h"
#include "yrvenne/CentralMessageService.h"
#include "yrvenne/StateMachines.h"

namespace mainstationtest {

// SetUp loads this text before it makes the station. It names the four instruments and channel 3
// that the keys below are built from, and mode 1; the mode -1 of kNilCurve has no entry.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t3000 Evaluate\r\n\t2001 Order\r\n\t2002 Level\r\n\t2500 Spectrum\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n";

// The two keys differ only in their fifth number, so the store keeps them apart and a test can
// tell which of them had arrived at a given moment.
const QClavis kEvalA(1, 3000, 3, -1, 11, -1);
const QClavis kEvalB(1, 3000, 3, -1, 12, -1);
// Mode -1 makes this a Mode-Nil result: the station stores it like the others but traces it even
// while the debug flags are off.
const QClavis kNilCurve(-1, 2500, 3, -1, 13, -1);

// Counts the evaluations and what the store held at each.
class CEvaluations : public CSequencerInterface {
public:
  // Holds the store by reference, so the store must outlive this object. The tests pass the
  // fixture's m_store and only need to keep the object alive while the station works; none of them
  // registers it by hand.
  explicit CEvaluations(const CTobrekkValueStore& store) : m_store(store) {}
  void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) override {
    if (event != Tobrekk::evaluate) return;
    // The lookup runs inside the event, so an entry shows the store as it was at that evaluation,
    // not at the end of the train.
    const auto& map = m_store.FinalScalarStore().ValueMap();
    // An argument that is not a VT_INT is recorded as -999, which fails the later comparison with
    // 0 instead of being read from the wrong union member.
    seen.push_back({value.vt == VT_INT ? value.intVal : -999, map.find(kEvalA) != map.end(),
                    map.find(kEvalB) != map.end()});
  }
  struct seen_t {
    int argument;
    bool a;
    bool b;
  };
  std::vector<seen_t> seen;

private:
  const CTobrekkValueStore& m_store;
};

// Receives the key records.
class CRecords : public CModule, public CCommandDispatcherClient {
public:
  // Unpacks the packet into a plain vector so that a test can compare a record as a whole. A call
  // adds one entry to codes and one to records.
  long OnData(std::uint32_t code, const void* data, const wchar_t*, const void*) {
    const CSimpleParameterPacket view(*static_cast<const CSimpleDataPacket*>(data));
    std::vector<int> ints;
    for (unsigned i = 0; i < view.NInts(); ++i) ints.push_back(view.IValue(i));
    codes.push_back(code);
    records.push_back(ints);
    return 0;
  }
  std::vector<std::uint32_t> codes;
  std::vector<std::vector<int>> records;
};

// A train of live wagons; the results stay with the fixture.
struct CTrainOf {
  // A live wagon carries a length of 0, the object's address and no bytes; flat wagons do the
  // reverse. The train only points at the object, so the caller's result must stay alive while the
  // train is in use.
  void Add(CSerializable& object, unsigned long id) {
    CTrain::SWagon wagon{id, 0, &object, nullptr};
    train.append(&wagon);
  }
  CTrain train;
};

// Fixture with a root module, one station below it and a store registered as the default, which is
// how the station finds it. Trace output is diverted into m_traces. The tables are loaded first;
// if that fails, the ASSERT ends SetUp and no station is made.
class MainStation : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_store);
    // The handler captures this, so TearDown has to uninstall it before the fixture goes; a later
    // trace would otherwise write into a destroyed vector.
    PrWin::InstallOutputHandler(
        [this](PrWin::Category c, PrWin::Style, const wchar_t* text) { m_traces.push_back({c, text}); });
    m_root.ConnectCommandDispatcher(&m_dispatcher);
    m_root.Create(L"Root", nullptr);
    m_station = Add(&m_root, L"Main", new CMainStation);
  }
  void TearDown() override {
    PrWin::UninstallOutputHandler();
    // The server was given the address of a fixture member, so the default is released here while
    // m_store still exists.
    CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
    tobrekktest::ServerLoadingTest::TearDown();
  }

  template <class T>
  T* Add(CModule* parent, const wchar_t* name, T* module) {
    module->Create(name, parent);
    parent->AddModule(module);
    return module;
  }

  // A receiver of "TrackPalvornOutput" and the station's output wire.
  CRecords* Wire() {
    // Both ends carry the same name, and the input end is bound to CRecords::OnData.
    // OnSpecialCreate comes last, when the two wires are in place. Tests that look at no key
    // records skip Wire, and their stations work without an output wire.
    Add(m_station, L"TrackPalvornOutput", new CModuleOutputWire);
    CRecords* records = Add(&m_root, L"Records", new CRecords);
    Add(records, L"TrackPalvornOutput", new CModuleInputWire);
    EXPECT_NE(CModuleInputWire::FindAndConnectInWire(records, &CRecords::OnData, L"TrackPalvornOutput", nullptr, false),
              nullptr);
    m_station->OnSpecialCreate();
    return records;
  }

  // Checks the category while it collects, so a trace sent under anything but Configuration fails
  // the test even if its text is right.
  std::vector<std::wstring> Traces() const {
    std::vector<std::wstring> texts;
    for (const auto& [category, text] : m_traces) {
      EXPECT_EQ(category, PrWin::Configuration);
      texts.push_back(text);
    }
    return texts;
  }

  // The ids are those of the types a wagon is announced as, not of the objects the tests put in: a
  // CMeasuringResultLimitScalar travels under the id of CMeasuringResultScalar, and a
  // CMeasuringResultLimitCurve under that of CSignalieee32.
  static unsigned long ScalarId() { return MarshalingYard::ID<CMeasuringResultScalar>::id(); }
  static unsigned long SignalId() { return MarshalingYard::ID<CSignalieee32>::id(); }
  static unsigned long KeyId() { return MarshalingYard::ID<CThreadSynch::Key>::id(); }

  CTobrekkValueStore m_store;
  CCommandDispatcher m_dispatcher;
  CModule m_root;
  CMainStation* m_station = nullptr;
  std::vector<std::pair<PrWin::Category, std::wstring>> m_traces;
};

TEST_F(MainStation, StoresAFinalTrainInOrderAndEvaluatesAfterEachValueOf3000) {
  CEvaluations evaluations(m_store);
  CMeasuringResultLimitScalar a = tracksupport::Scalar(kEvalA, 0, 1.5f);
  // Placed between the two values of 3000 to show that instrument 2500 is stored without an
  // evaluation: three results, but two evaluations.
  CMeasuringResultLimitCurve nil = tracksupport::Curve(kNilCurve, 0, {1, 2, 3});
  CMeasuringResultLimitScalar b = tracksupport::Scalar(kEvalB, 0, 2.5f);
  CTrainOf t;
  t.Add(a, ScalarId());
  t.Add(nil, SignalId());
  t.Add(b, ScalarId());
  m_station->work_final(t.train);

  ASSERT_EQ(evaluations.seen.size(), 2u);
  EXPECT_EQ(evaluations.seen[0].argument, 0);
  EXPECT_TRUE(evaluations.seen[0].a);
  // This is the check on the order. Were the whole train stored first and evaluated afterwards, b
  // would already be present at the first evaluation.
  EXPECT_FALSE(evaluations.seen[0].b);
  EXPECT_TRUE(evaluations.seen[1].b);
  EXPECT_EQ(m_store.FinalScalarStore().ValueMap().find(kEvalB)->second.Value(), 2.5f);
  EXPECT_NE(m_store.FinalCurveStore().ValueMap().find(kNilCurve), m_store.FinalCurveStore().ValueMap().end());
  EXPECT_EQ(Traces(), (std::vector<std::wstring>{L"MainStation::work_final() received Mode-Nil-result: " +
                                                 std::wstring(CQtParamInstance().FormatClavisText(kNilCurve, 63)) +
                                                 L"\n"}));
}

TEST_F(MainStation, WithoutADefaultStoreNothingIsStoredOrEvaluated) {
  // The fixture's store still exists and is merely no longer the default. The value of 3000 would
  // normally bring an evaluation, so an empty list and an empty map show that the station gives up
  // both steps without a default.
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
  CEvaluations evaluations(m_store);
  CMeasuringResultLimitScalar a = tracksupport::Scalar(kEvalA, 0, 1.5f);
  CTrainOf t;
  t.Add(a, ScalarId());
  m_station->work_final(t.train);
  EXPECT_TRUE(evaluations.seen.empty());
  EXPECT_TRUE(m_store.FinalScalarStore().ValueMap().empty());
}

TEST_F(MainStation, ATrackPointSendsItsKeyAndTheCellInSigned16BitParts) {
  CRecords* records = Wire();
  const QClavis key(1, 2002, 3, 4, 21, 5);
  struct Case {
    std::uint64_t cell;
    std::vector<int> parts;
  };
  // The cell is cut into 16-bit parts, lowest first, and each part is read as signed. In the
  // second case the parts from the low end are FFFF = -1, 8000 = -32768, 7FFF = 32767 and FFFF =
  // -1; the first case shows the order with 4, 3, 2, 1.
  const Case cases[] = {
      {0x0001000200030004ull, {4, 3, 2, 1}},
      {0xFFFF7FFF8000FFFFull, {-1, -32768, 32767, -1}},
  };
  for (const Case& c : cases) {
    CMeasuringResultLimitScalar point = tracksupport::Scalar(key, static_cast<std::int64_t>(c.cell), 1.0f);
    point.trigger() = 7;
    CMeasuringResultLimitScalar untriggered = tracksupport::Scalar(key, 0, 1.0f);
    CTrainOf t;
    t.Add(point, ScalarId());
    t.Add(untriggered, ScalarId());  // no trigger: skipped
    records->records.clear();
    m_station->work_triggered(t.train);
    ASSERT_EQ(records->records.size(), 1u);
    // A record has ten integers: the six numbers of the key, then the four parts of the cell.
    std::vector<int> expected{1, 2002, 3, 4, 21, 5};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    EXPECT_EQ(records->records[0], expected);
    EXPECT_EQ(records->codes[0], 1u);
  }
}

TEST_F(MainStation, AKeyThatShowsANewTestStepSendsTheStepAfterTheTrainsRecords) {
  CRecords* records = Wire();
  std::vector<int> firsts;
  CThreadSynch& synch = CThreadSynch::ThreadSynch();
  // The handler calls the delegate directly, so a callback that has been reported has also run and
  // firsts can be checked without waiting.
  synch.Start([&](const CSimpleCallbackDataPacket& packet) { packet.CallDelegate(); });
  CSCSVector snapshot{};
  // The mode machine's id is the index into the snapshot. State 5 with its flag set is what the
  // station must recognise as a new test step; the 5 comes back as the first number of the step's
  // record.
  const __int64 mode = CModeMachine::ModeMachine().MyId();
  snapshot.states[mode] = 5;
  snapshot.flags[mode] = 1;
  const int handle = synch.NewKey(snapshot, CSCDelivery(1, [&](const CSimpleDataPacket&) { firsts.push_back(1); }),
                                  CSCDelivery());
  ASSERT_GE(handle, 0);
  CThreadSynch::Key key(handle, 0);
  CMeasuringResultLimitScalar point = tracksupport::Scalar(QClavis(1, 2002, 3, -1, 21, -1), 3, 1.0f);
  point.trigger() = 7;
  CTrainOf t;
  // The key leads the train, yet its record must come second: records[0] belongs to the track
  // point of 2002, and records[1] is the step 5 padded with nine zeros to the same ten integers.
  t.Add(key, KeyId());
  t.Add(point, ScalarId());
  m_station->work_triggered(t.train);
  ASSERT_EQ(records->records.size(), 2u);
  EXPECT_EQ(records->records[0][1], 2002);
  EXPECT_EQ(records->records[1], (std::vector<int>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(firsts.size(), 1u) << "the station reports the key's first callback";

  // The same state again changes nothing.
  m_station->work_triggered(t.train);
  // The second run adds the track point's record alone, so the count goes from 2 to 3. A repeated
  // step record would make it 4.
  EXPECT_EQ(records->records.size(), 3u);
  // ThreadSynch() is shared by the whole process, and the key's callback refers to a local of this
  // test, so it is stopped before the test returns.
  synch.Stop();
}

TEST_F(MainStation, TracesFollowTheirFlags) {
  // The order key serves both a scalar and a curve below, because the choice of flag depends on
  // the kind of result as well as on the instrument.
  const QClavis order(1, 2001, 3, -1, 21, -1), level(1, 2002, 3, -1, 22, -1), final(1, 2500, 3, -1, 23, -1);
  CMeasuringResultLimitScalar orderPoint = tracksupport::Scalar(order, 1, 1.0f);
  CMeasuringResultLimitScalar levelPoint = tracksupport::Scalar(level, 1, 2.0f);
  CMeasuringResultLimitCurve curvePoint = tracksupport::Curve(order, 1, {1, 2});
  orderPoint.trigger() = levelPoint.trigger() = curvePoint.trigger() = 7;
  CTrainOf tracks;
  tracks.Add(orderPoint, ScalarId());
  tracks.Add(levelPoint, ScalarId());
  tracks.Add(curvePoint, SignalId());
  CMeasuringResultLimitCurve finalCurve = tracksupport::Curve(final, 0, {1, 2, 3, 4});
  CTrainOf finals;
  finals.Add(finalCurve, SignalId());

  const std::wstring orderText(CQtParamInstance().FormatClavisText(order, 63));
  const std::wstring levelText(CQtParamInstance().FormatClavisText(level, 63));
  const std::wstring finalText(CQtParamInstance().FormatClavisText(final, 63));
  m_station->work_triggered(tracks.train);
  m_station->work_final(finals.train);
  // The flags start switched off, and neither the track points nor an ordinary final result is
  // traced then.
  EXPECT_TRUE(m_traces.empty());

  m_station->ProcessContextMenu(2);  // spectral tracks
  m_station->work_triggered(tracks.train);
  // Of the three points only the scalar of 2001 counts as a spectral track. The curve under the
  // same key does not.
  EXPECT_EQ(Traces(), (std::vector<std::wstring>{L"MainStation::work_triggered() received " + orderText +
                                                 L" [val: 1.000]\n"}));
  m_traces.clear();
  // Choosing an entry again switches its flag off, so the next traces can come from the other flag
  // alone.
  m_station->ProcessContextMenu(2);
  m_station->ProcessContextMenu(3);  // other tracks
  m_station->work_triggered(tracks.train);
  // The other flag takes what the spectral one left: the scalar of 2002 and the curve of 2001, in
  // train order. A scalar is shown by its value with three decimals, a curve by its number of
  // samples.
  EXPECT_EQ(Traces(), (std::vector<std::wstring>{
                          L"MainStation::work_triggered() received " + levelText + L" [val: 2.000]\n",
                          L"MainStation::work_triggered() received " + orderText + L" [len: 2]\n"}));
  m_traces.clear();
  // The flag for other tracks is still on here, but work_final goes by its own flag, so exactly
  // one line appears.
  m_station->ProcessContextMenu(1);  // final
  m_station->work_final(finals.train);
  EXPECT_EQ(Traces(), (std::vector<std::wstring>{L"MainStation::work_final() received " + finalText + L" [len: 4]\n"}));
}

TEST_F(MainStation, TheContextMenuShowsTheFlags) {
  // The same station is used throughout, so the flags add up from one turn to the next and the
  // menu is checked with several combinations of them.
  for (int chosen : {0, 1, 2, 3}) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, L"first");
    m_station->ProcessContextMenu(chosen);
    EXPECT_EQ(m_station->BuildContextMenu(&menu), 1);
    // The menu came in with one entry of id 100 and leaves with three, the first of them 101, so
    // the earlier entry does not stay in front of the station's own.
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    // The order here matches the names and the ids: choice 2, for example, toggles the second
    // flag, shown at position 1 with id 102. The text is read by position and the check mark by
    // id, so the two have to agree.
    const bool flags[] = {m_station->DebugFinal(), m_station->DebugSpectralTracks(), m_station->DebugOtherTracks()};
    const wchar_t* names[] = {L"Debug mode (final)", L"Debug mode (spectral tracks)", L"Debug mode (other tracks)"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(menu.GetMenuItemID(i), 101u + i);
      CString text;
      menu.GetMenuString(i, text, MF_BYPOSITION);
      EXPECT_EQ(std::wstring(text), names[i]);
      EXPECT_EQ((menu.GetMenuState(101 + i, MF_BYCOMMAND) & MF_CHECKED) != 0, flags[i]) << chosen << " " << i;
    }
  }
  // The loop chose 1 once, which leaves the flag on. Two more choices cancel out, and 9 lies
  // beyond the entries and changes nothing.
  EXPECT_TRUE(m_station->DebugFinal());
  m_station->ProcessContextMenu(1);
  m_station->ProcessContextMenu(1);
  EXPECT_TRUE(m_station->DebugFinal()) << "twice leaves the flag as it was";
  m_station->ProcessContextMenu(9);
  EXPECT_TRUE(m_station->DebugFinal());
}

// Flat wagons as a sender's ring holds them; a wagon of another type, a
// float signal of two channels, one cut short and one whose header announces
// more samples than it carries are skipped.
TEST_F(MainStation, DecodesFlatWagons) {
  CMeasuringResultLimitScalar a = tracksupport::Scalar(kEvalA, 0, 4.0f);
  // Reduced to the plain scalar, because that is the type the wagon's id announces; its length and
  // bytes are what a receiver expects under ScalarId().
  CMeasuringResultScalar plain(a);
  std::vector<unsigned char> scalarBytes(plain.length());
  plain.write(scalarBytes.data());
  CMeasuringResultLimitCurve curve = tracksupport::Curve(QClavis(1, 2500, 3, -1, 13, -1), 0, {5, 6, 7});
  const CSignalieee32& signal = curve;
  std::vector<unsigned char> signalBytes(signal.length());
  signal.write(signalBytes.data());
  CDescription two;
  two.XDims(1);
  two.YDims(2);
  two.X(0).Len(2);
  CSignalieee32 twoChannels(two);
  CTrain train;
  // A flat wagon's length includes the train's own head, so the payload is the length minus
  // headlen. The third entry halves the payload but points at the complete buffer: only the length
  // tells the decoder that the signal is cut short.
  const CTrain::SWagon wagons[] = {
      {ScalarId(), CTrain::headlen + scalarBytes.size(), nullptr, scalarBytes.data()},
      {SignalId(), CTrain::headlen + signalBytes.size(), nullptr, signalBytes.data()},
      {SignalId(), CTrain::headlen + signalBytes.size() / 2, nullptr, signalBytes.data()},  // cut short
      {MarshalingYard::TagToId("XXXX"), CTrain::headlen + 4, nullptr, scalarBytes.data()},
      {SignalId(), 0, &twoChannels, nullptr},
  };
  // A header announcing 1,000 samples over a block of 3.
  CDescription long1000;
  long1000.XDims(1);
  long1000.YDims(1);
  long1000.X(0).Len(1000);
  const CSignalieee32 announced(long1000);
  std::vector<unsigned char> liarBytes(announced.length());
  announced.write(liarBytes.data());
  const std::uint64_t three = 3;
  // Overwrites the 64-bit count behind the base header with 3, and the block is then trimmed to a
  // header and three floats. Block and count now agree with each other; only the axis length still
  // says 1000, so the decoder has to compare that with the samples really carried.
  std::memcpy(liarBytes.data() + sizeof(SSignalBasePOD), &three, sizeof three);
  liarBytes.resize(CTypedSignal<float>::HeaderLength + 3 * sizeof(float));
  for (const CTrain::SWagon& w : wagons) train.append(&w);
  const CTrain::SWagon liar{SignalId(), CTrain::headlen + liarBytes.size(), nullptr, liarBytes.data()};
  train.append(&liar);
  CMainStation::SDecodedTrain decoded;
  CMainStation::Decode(train, false, decoded);
  // Six wagons go in and two results come out, in train order: the scalar, then the curve. A
  // skipped wagon does not end the decoding.
  ASSERT_EQ(decoded.results.size(), 2u);
  EXPECT_TRUE(decoded.results[0].key == kEvalA);
  ASSERT_NE(decoded.results[0].Scalar(), nullptr);
  EXPECT_EQ(decoded.results[0].Scalar()->Value(), 4.0f);
  ASSERT_NE(decoded.results[1].Curve(), nullptr);
  const CMeasuringResultLimitCurve& stored = *decoded.results[1].Curve();
  signalBytes.assign(signalBytes.size(), 0);  // the decoded curve owns its samples
  EXPECT_EQ(std::vector<float>(stored.begin(), stored.begin() + 3), (std::vector<float>{5, 6, 7}));
  EXPECT_FALSE(decoded.hasKey);
}

// A worker's trains wait in the queue until the GUI thread stores them.
TEST_F(MainStation, TrainsFromAWorkerAreStoredOnTheGuiThread) {
  CCentralMessageService service;
  constexpr int kTrains = 40;  // more than the queue holds
  std::vector<CMeasuringResultLimitScalar> values;
  // The fifth number runs from 100 to 139, so no train overwrites another's value and the size of
  // the map counts the trains stored.
  for (int i = 0; i < kTrains; ++i) values.push_back(tracksupport::Scalar(QClavis(1, 2002, 3, -1, 100 + i, -1), 0, 1.0f * i));
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < kTrains; ++i) {
      // This train is gone as soon as work_final returns, while its result may still be waiting,
      // so what the station queues must not depend on it.
      CTrainOf t;
      t.Add(values[i], ScalarId());
      m_station->work_final(t.train);
    }
    done = true;
  });
  // Pumping has to come before the join: with the queue full the worker waits for the GUI thread,
  // and a GUI thread waiting in join would never empty it. The map is read on the thread that
  // fills it, and only after done is set.
  EXPECT_TRUE(uitest::PumpUntil([&] { return done && m_store.FinalScalarStore().ValueMap().size() == kTrains; }));
  worker.join();
  uitest::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(m_store.FinalScalarStore().ValueMap().size(), static_cast<std::size_t>(kTrains));
}

// The key's final callback waits for the GUI thread's store, also when the
// worker's own hold on the key ends first.
TEST_F(MainStation, AKeysFinalCallbackComesAfterItsTrainIsStored) {
  CCentralMessageService service;
  CThreadSynch& synch = CThreadSynch::ThreadSynch();
  synch.Start([](const CSimpleCallbackDataPacket& packet) { packet.CallDelegate(); });
  // Static, so the name is registered once in the process even if the test is repeated.
  static const __int64 workerId = synch.RegisterThread(L"test worker");
  std::atomic<int> finals{0};
  std::atomic<bool> storedAtFinal{false};
  const int handle = synch.NewKey(CSCSVector{}, CSCDelivery(), CSCDelivery(2, [&](const CSimpleDataPacket&) {
                                    // Looks into the store at the moment of the callback; a check
                                    // after the pump could not tell whether the value came before
                                    // or after it.
                                    const auto& map = m_store.FinalScalarStore().ValueMap();
                                    storedAtFinal = map.find(kEvalA) != map.end();
                                    ++finals;
                                  }));
  ASSERT_GE(handle, 0);
  CThreadSynch::Key key(handle, workerId);
  CMeasuringResultLimitScalar a = tracksupport::Scalar(kEvalA, 0, 1.5f);
  CTrainOf t;
  t.Add(key, KeyId());
  t.Add(a, ScalarId());
  std::thread worker([&] {
    // As a thread head's buffered wire: its own hold around the delivery.
    synch.AddPending(CThreadSynch::Key(handle, workerId));
    m_station->work_final(t.train);
    // The worker gives up its hold while the train is still queued. If the station had none of its
    // own, the final callback would run here and the count below would be 1.
    synch.RemovePending(CThreadSynch::Key(handle, workerId));
  });
  // Joining before pumping works here because a single train fits into the queue and the worker
  // never has to wait for room. It also guarantees that nothing has been stored yet when finals is
  // checked.
  worker.join();
  EXPECT_EQ(finals.load(), 0) << "the station still holds the key";
  EXPECT_TRUE(uitest::PumpUntil([&] { return finals.load() > 0; }));
  EXPECT_TRUE(storedAtFinal.load());
  synch.Stop();
}

TEST_F(MainStation, IsMadeByItsClassName) {
  CRuntimeClass* runtime = CRuntimeClass::FromName("CMainStation");
  ASSERT_NE(runtime, nullptr);
  // CreateObject returns a bare CObject pointer that the caller owns. The cast then checks the
  // object's real type, not just that the name is known.
  std::unique_ptr<CObject> made(runtime->CreateObject());
  EXPECT_NE(dynamic_cast<CMainStation*>(made.get()), nullptr);
}

}  // namespace mainstationtest
