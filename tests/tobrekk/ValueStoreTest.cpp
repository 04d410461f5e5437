// The value store facade: each kind of result reaches its store and is found
// by its key, non-finite results are reported and dropped, the units of the
// single values, the history numbering of all five stores, and the history
// image against a fixture built byte by byte, also as an atomic file.
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "elsket/AtomicFile.h"
#include "support/ByteBuilder.h"
#include "support/FailingStep.h"
#include "support/MessageCapture.h"
#include "support/TempFolder.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace valuestoretest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::ByteBuilder;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One key per routed kind: 1001 single value, 2001 scalar track, 2100
// spectrum, 2600 time signal, 3500 curve track, 3700 matrix.
QClavis Key(int instrument, int mode = 1) { return QClavis(mode, instrument, 3, -1, 11, -1); }

CMeasuringResultLimitScalar Scalar(const QClavis& key, float value, commonUnits unit = cuVolt) {
  CMeasuringResultLimitScalar s(value);
  s.clavis() = key.idx;
  s.Unit() = CMeasuringUnit(unit);
  return s;
}

// Builds one curve on one axis, as long as the samples. The length has to be in the description
// before the signal is made from it, as the loop then writes through begin() up to that length.
CMeasuringResultLimitCurve Curve(const QClavis& key, std::vector<float> samples, commonUnits unit = cuVolt) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(static_cast<std::uint32_t>(samples.size()));
  d.Y(0).Unit() = CMeasuringUnit(unit);
  // Braces are needed, because with round brackets this line would declare a function c with a
  // parameter d and not an object.
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  for (std::size_t i = 0; i < samples.size(); ++i)
    c.begin()[i] = samples[i];
  c.clavis() = key.idx;
  return c;
}

// The first axis has length 2 and the second half the number of samples: {1, 2, 3, v} becomes 2 by
// 2. The number has to be even, as the division would drop the last of an odd one.
QMatrix Matrix(std::vector<float> samples, commonUnits unit = cuVolt) {
  QMatrix m;
  m.ImportData(samples.data(), 2, 1.0f, CMeasuringUnit(cuNone), static_cast<std::uint32_t>(samples.size() / 2), 1.0f,
               CMeasuringUnit(cuNone), CMeasuringUnit(unit));
  return m;
}

// What each store holds, in the facade's order of stores.
std::vector<bool> Filled(const CTobrekkValueStore& store) {
  return {!store.FinalScalarStore().empty(), !store.FinalCurveStore().empty(), !store.FinalMatrixStore().empty(),
          !store.TrackScalarStore().empty(), !store.TrackCurveStore().empty()};
}

struct Route {
  int instrument;
  std::function<void(CTobrekkValueStore&, const QClavis&, float)> insert;
  std::vector<bool> filled;
};

const std::vector<Route>& Routes() {
  // A static inside the function is built at the first call and then kept, so the returned
  // reference stays valid. Two of the six routes, 2100 and 2600, end in the curve store, which is
  // why its history indices come in pairs.
  static const std::vector<Route> routes = {
      {1001, [](CTobrekkValueStore& s, const QClavis& k, float v) { s.Insert(Scalar(k, v), 1); },
       {true, false, false, false, false}},
      {2001, [](CTobrekkValueStore& s, const QClavis& k, float v) { s.InsertTrackScalarPoint(Scalar(k, v), 1); },
       {false, false, false, true, false}},
      {2100, [](CTobrekkValueStore& s, const QClavis& k, float v) { s.InsertSigCurve(k, Curve(k, {1, v}), 1); },
       {false, true, false, false, false}},
      {2600, [](CTobrekkValueStore& s, const QClavis& k, float v) { s.InsertSigCurve(k, Curve(k, {v, 2}), 1); },
       {false, true, false, false, false}},
      {3500, [](CTobrekkValueStore& s, const QClavis& k, float v) { s.InsertTrackCurvePoint(Curve(k, {v, 3}), 1); },
       {false, false, false, false, true}},
      {3700, [](CTobrekkValueStore& s, const QClavis& k, float v) { s.InsertMatrix(k, Matrix({1, 2, 3, v}), 1); },
       {false, false, true, false, false}},
  };
  return routes;
}

class ValueStore : public pellarintest::MessageTest {};

TEST_F(ValueStore, EachKindReachesItsStoreAndIsFound) {
  for (const Route& route : Routes()) {
    CTobrekkValueStore store;
    const QClavis key = Key(route.instrument);
    EXPECT_EQ(store.find(key), nullptr) << route.instrument;
    route.insert(store, key, 4.0f);
    EXPECT_EQ(Filled(store), route.filled) << route.instrument;
    EXPECT_NE(store.find(key), nullptr) << route.instrument;
    EXPECT_EQ(store.find(Key(route.instrument, 2)), nullptr) << "another mode, " << route.instrument;
    EXPECT_FALSE(store.empty());
    EXPECT_FALSE(store.empty(1));
    EXPECT_TRUE(store.empty(2));
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ValueStore, ASingleValueIsTheCurrentOneAndExpiresWithItsTimeSlice) {
  CTobrekkValueStore store;
  const QClavis key = Key(1001);
  store.Insert(Scalar(key, 1.0f), 1);
  store.Insert(Scalar(key, 2.5f), 1);
  const auto* found = dynamic_cast<const CMeasuringResultLimitScalar*>(store.find(key));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Value(), 2.5f);
  // The store must give the same answer as the associator gives for the value's own expire(), so
  // the test does not depend on what that answer is.
  EXPECT_EQ(store.evaluation_matches(key, Tobrekk::end_measurement),
            CInstrumentTimesliceAssociator::expire_matches(found->expire(), Tobrekk::end_measurement));
  EXPECT_FALSE(store.evaluation_matches(Key(1002), Tobrekk::end_measurement)) << "nothing stored";
}

TEST_F(ValueStore, AnInstrumentWithoutResultTypeIsNeverFoundAndHasTheDefaultUnit) {
  CTobrekkValueStore store;
  const QClavis key = Key(1009);
  ASSERT_EQ(CQtParamInstance::ResultType(1009), 0);
  store.Insert(Scalar(key, 3.0f, cuVolt), 1);
  EXPECT_FALSE(store.FinalScalarStore().empty()) << "the insert does not ask the type";
  EXPECT_EQ(store.find(key), nullptr);
  const CMeasuringUnitInterface& unit = store.GetMeasuringUnit(key);
  EXPECT_TRUE(unit == CMeasuringUnit(cuNone, 0, 1, 1.0f));
  // Compares addresses: a key without a result type and a key with nothing stored must both yield
  // the same object.
  EXPECT_EQ(&unit, &store.GetMeasuringUnit(Key(1001))) << "one default unit";
  EXPECT_FALSE(store.evaluation_matches(key, Tobrekk::end_measurement));
}

TEST_F(ValueStore, NonFiniteResultsGiveOneMessageAndChangeNothing) {
  const QClavis single = Key(1001);
  // All six bits of the mask are set. Every case below has to report the key held in single, so
  // one expected text serves them all.
  const std::wstring text =
      L"Value for Clavis: " + std::wstring(CQtParamInstance().FormatClavisText(single, std::bitset<6>(63)).GetString()) +
      L" is not finite. It will be discarded.\n";
  struct Case {
    const char* name;
    std::function<void(CTobrekkValueStore&)> insert;
  };
  // InsertSigCurve and InsertMatrix take the key as an argument. The curve passed there carries
  // Key(2100) itself, so the message must name the argument. The track calls get no separate key
  // and use the one in the object.
  const std::vector<Case> cases = {
      {"NaN", [&](CTobrekkValueStore& s) { s.Insert(Scalar(single, kNaN), 1); }},
      {"infinity", [&](CTobrekkValueStore& s) { s.Insert(Scalar(single, kInf), 1); }},
      {"minus infinity", [&](CTobrekkValueStore& s) { s.Insert(Scalar(single, -kInf), 1); }},
      {"track point", [&](CTobrekkValueStore& s) { s.InsertTrackScalarPoint(Scalar(single, kNaN), 1); }},
      {"curve", [&](CTobrekkValueStore& s) { s.InsertSigCurve(single, Curve(Key(2100), {1, kNaN, 3}), 1); }},
      {"track curve", [&](CTobrekkValueStore& s) { s.InsertTrackCurvePoint(Curve(single, {kInf, 1}), 1); }},
      {"matrix", [&](CTobrekkValueStore& s) { s.InsertMatrix(single, Matrix({1, 2, 3, kNaN}), 1); }},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    CTobrekkValueStore store;
    c.insert(store);
    EXPECT_TRUE(store.empty()) << c.name;
    EXPECT_TRUE(store.MeasuringUnitMap().empty()) << c.name;
    ASSERT_EQ(m_messages.size(), 1u) << c.name;
    EXPECT_EQ(m_messages[0].text, text) << c.name;
    EXPECT_EQ(m_messages[0].category, PrWin::Configuration) << c.name;
    EXPECT_EQ(m_messages[0].style, PrWin::Plain) << c.name;
  }
}

TEST_F(ValueStore, ZeroSubnormalsAndNonFiniteLimitsAreStored) {
  CTobrekkValueStore store;
  store.Insert(Scalar(Key(1001), 0.0f), 1);
  // 1e-40f lies below the smallest normal float, about 1.18e-38, but is still finite and not zero.
  // The assertion after it makes sure that the constant really is subnormal here.
  store.Insert(Scalar(Key(1002), 1e-40f), 1);
  ASSERT_TRUE(std::fpclassify(1e-40f) == FP_SUBNORMAL);
  CMeasuringResultLimitCurve curve = Curve(Key(2100), {0.0f, 1e-40f, 2.0f});
  // The limit is built from the curve's description and so has its three samples, which makes
  // indices 0 and 1 valid. Only the curve's own samples have to be finite; NaN and infinity in a
  // limit pass without a message.
  CMeasuringResultLimitCurve::LimitsItem limit(curve.description());
  limit.Curve().begin()[0] = kNaN;
  limit.Curve().begin()[1] = kInf;
  curve.Limit().push_back(limit);
  store.InsertSigCurve(Key(2100), curve, 1);
  store.InsertMatrix(Key(3700), Matrix({0.0f, -0.0f, 1e-40f, -1e-40f}), 1);
  EXPECT_TRUE(m_messages.empty());
  for (const QClavis& key : {Key(1001), Key(1002), Key(2100), Key(3700)})
    EXPECT_NE(store.find(key), nullptr) << key.idx[1];
}

TEST_F(ValueStore, UnitsOfSingleValuesAreKeptPerQuantityAcrossModes) {
  CTobrekkValueStore store;
  store.Insert(Scalar(Key(1001, 1), 1.0f, cuVolt), 1);
  store.Insert(Scalar(Key(1001, 2), 2.0f, cuHertz), 1);
  // Two modes give one entry: the mode is no part of what the map distinguishes, and the later
  // insert overwrites volt with hertz.
  ASSERT_EQ(store.MeasuringUnitMap().size(), 1u);
  EXPECT_TRUE(store.GetMeasuringUnit(Key(1001, 1)) == CMeasuringUnit(cuHertz)) << "the later one's";
  EXPECT_TRUE(store.GetMeasuringUnit(Key(1001, 7)) == CMeasuringUnit(cuHertz)) << "the mode is not asked";
  store.Insert(Scalar(Key(1001, 1), kNaN, cuVolt), 1);
  EXPECT_TRUE(store.GetMeasuringUnit(Key(1001, 1)) == CMeasuringUnit(cuHertz)) << "a dropped value sets no unit";

  store.InsertSigCurve(Key(2100), Curve(Key(2100), {1, 2}, cuPascal), 1);
  store.InsertMatrix(Key(3700), Matrix({1, 2, 3, 4}, cuMetre), 1);
  // These two units cannot come from the map, which still has its one entry for the single value,
  // as the last check shows.
  EXPECT_TRUE(store.GetMeasuringUnit(Key(2100)) == CMeasuringUnit(cuPascal));
  EXPECT_TRUE(store.GetMeasuringUnit(Key(3700)) == CMeasuringUnit(cuMetre));
  EXPECT_TRUE(store.MeasuringUnitMap().size() == 1u) << "only single values set units";
}

TEST_F(ValueStore, TheUnitLookupOfAWalkGivesWhatEachKeyGives) {
  CTobrekkValueStore store;
  // Twenty quantities over two modes; two of them change their unit later.
  std::vector<QClavis> keys;
  // Two modes, ten channels and two parameters give 40 keys but only 20 quantities, as the modes
  // share a unit. Odd channels start with volt, even ones with hertz.
  for (int mode : {1, 2})
    for (int channel = 1; channel <= 10; ++channel)
      for (int parameter : {11, 12}) {
        const QClavis key(mode, 1001, channel, -1, parameter, -1);
        store.Insert(Scalar(key, 1.0f, channel % 2 ? cuVolt : cuHertz), 1);
        keys.push_back(key);
      }
  // keys[3] is channel 2, parameter 12 and goes from hertz to pascal; keys[17] is channel 9,
  // parameter 12 and goes from volt to metre. Their partners in mode 2, keys[23] and keys[37],
  // change along with them.
  store.Insert(Scalar(keys[3], 2.0f, cuPascal), 1);
  store.Insert(Scalar(keys[17], 2.0f, cuMetre), 1);
  store.InsertSigCurve(Key(2100), Curve(Key(2100), {1, 2}, cuPascal), 1);
  store.InsertMatrix(Key(3700), Matrix({1, 2, 3, 4}, cuMetre), 1);
  std::vector<QClavis> reversed(keys.rbegin(), keys.rend());
  // Jumps forwards and backwards, with a channel 99 that was never stored, a curve, a matrix and
  // the instrument without a result type in between, so the cursor has to survive lookups that
  // find nothing in the map.
  std::vector<QClavis> mixed = {keys[5], keys[0], Key(2100), keys[6], QClavis(1, 1001, 99, -1, 11, -1), keys[7],
                                Key(3700), keys[39], keys[1], Key(1009), keys[2]};
  const struct {
    const char* name;
    const std::vector<QClavis>& walk;
  } cases[] = {{"in order", keys}, {"backwards", reversed}, {"mixed, with unknown keys and other kinds", mixed}};
  for (const auto& c : cases) {
    // The cursor starts at 0 for each walk and is then handed from lookup to lookup. It must not
    // influence the result: the plain call has to return the very same object, not just an equal
    // unit.
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < c.walk.size(); ++i)
      EXPECT_EQ(&store.GetMeasuringUnit(c.walk[i], next), &store.GetMeasuringUnit(c.walk[i])) << c.name << ", " << i;
  }
  // This is far beyond the 20 units in the map, so the lookup must not use the cursor as a
  // position unchecked.
  std::uint32_t stale = 1000;
  EXPECT_EQ(&store.GetMeasuringUnit(keys[4], stale), &store.GetMeasuringUnit(keys[4])) << "a cursor past the end";
}

// The history indices each store holds, in the facade's order of stores.
std::vector<std::vector<int>> Indices(const CTobrekkValueStore& store) {
  // The indices are listed in map order, where the entries of one key stand together. Two keys
  // with two copies each therefore read 0, 1, 0, 1 and not 0, 0, 1, 1.
  std::vector<std::vector<int>> indices(5);
  for (const auto& [key, value] : store.SingleValueMapSectionHistory())
    indices[0].push_back(key.Index());
  for (const auto& [key, value] : store.SigCurveLimitMapSectionHistory())
    indices[1].push_back(key.Index());
  for (const auto& [key, value] : store.MatrixLimitMapSectionHistory())
    indices[2].push_back(key.Index());
  for (const auto& [key, value] : store.TrackScalarStore().ValueMapSectionHistory())
    indices[3].push_back(key.Index());
  for (const auto& [key, value] : store.TrackCurveStore().ValueMapSectionHistory())
    indices[4].push_back(key.Index());
  return indices;
}

void Step(CTobrekkValueStore& store, float value) {
  // The inserts come first because the copy takes over what is current at that moment. With enough
  // depth, each Step adds one history entry per route.
  for (const Route& route : Routes())
    route.insert(store, Key(route.instrument), value);
  store.CopyToHistoryStore();
  store.validated();
  store.evaluated(Tobrekk::end_measurement);
}

TEST_F(ValueStore, EveryCopyGivesAllStoresTheSameIndex) {
  CTobrekkValueStore store;
  store.SetHistoryDepth(5);
  Step(store, 1.0f);
  Step(store, 2.0f);
  // The curve store keeps the spectrum and the time signal.
  EXPECT_EQ(Indices(store), (std::vector<std::vector<int>>{{0, 1}, {0, 1, 0, 1}, {0, 1}, {0, 1}, {0, 1}}));
  // The two copies used the indices 0 and 1, and the counter holds the next one. DismissHistory
  // sets it back as well, since the step after it starts at 0 again.
  EXPECT_EQ(store.HistoryCounter(), 2u);
  store.DismissHistory();
  EXPECT_EQ(Indices(store), (std::vector<std::vector<int>>(5)));
  Step(store, 3.0f);
  EXPECT_EQ(Indices(store), (std::vector<std::vector<int>>{{0}, {0, 0}, {0}, {0}, {0}}));
}

TEST_F(ValueStore, AveragesAreTrueOnlyWhenEveryStoreAveraged) {
  CTobrekkValueStore store;
  store.SetHistoryDepth(5);
  // The history ends up with 1 and 3 while 3 is current, so the mean of 2 can be told from a value
  // that was left alone.
  store.Insert(Scalar(Key(1001), 1.0f), 1);
  store.CopyToHistoryStore();
  store.Insert(Scalar(Key(1001), 3.0f), 1);
  store.CopyToHistoryStore();
  EXPECT_FALSE(store.AverageHistory(true, TobrekkValueStore::average_none));
  EXPECT_EQ(dynamic_cast<const CMeasuringResultLimitScalar*>(store.find(Key(1001)))->Value(), 3.0f)
      << "mode 0 averages nothing";
  // False does not mean that nothing happened: the single values are already averaged when the
  // facade reports that not every store could do it.
  EXPECT_FALSE(store.AverageHistory(true, TobrekkValueStore::average_mean)) << "curves have no mean";
  EXPECT_EQ(dynamic_cast<const CMeasuringResultLimitScalar*>(store.find(Key(1001)))->Value(), 2.0f)
      << "the single values averaged all the same";
}

TEST_F(ValueStore, DeletingEveryModeAtEveryEventPurgesButKeepsTheNumbering) {
  CTobrekkValueStore store;
  store.SetHistoryDepth(5);
  Step(store, 1.0f);
  for (const Route& route : Routes())
    route.insert(store, Key(route.instrument), 2.0f);
  // Both arguments at -1 together clear the current values and the history of every store. The
  // counter stays at 1, so the next copy does not reuse index 0.
  store.DeleteEntriesFromMode(-1, static_cast<Tobrekk::sequencer_events_t>(-1));
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(Indices(store), (std::vector<std::vector<int>>(5)));
  EXPECT_TRUE(store.TrackScalarStore().PalvornKeyMap().empty());
  EXPECT_EQ(store.HistoryCounter(), 1u);
  EXPECT_EQ(store.MeasuringUnitMap().size(), 1u);

  store.PurgeStore();
  EXPECT_EQ(store.HistoryCounter(), 0u);
  EXPECT_EQ(store.MeasuringUnitMap().size(), 1u) << "units live as long as the facade";
}

TEST_F(ValueStore, DeletingAModeTakesOnlyItsValues) {
  CTobrekkValueStore store;
  store.Insert(Scalar(Key(1001, 1), 1.0f), 1);
  store.Insert(Scalar(Key(1001, -1), 1.0f), 1);
  // Together with a real event, -1 is a mode like any other: the call takes the value stored under
  // mode -1 and leaves that of mode 1.
  store.DeleteEntriesFromMode(-1, Tobrekk::end_measurement);
  EXPECT_EQ(store.find(Key(1001, -1)), nullptr);
  EXPECT_NE(store.find(Key(1001, 1)), nullptr);
  store.DeleteEntriesFromMode(1, Tobrekk::end_measurement);
  EXPECT_TRUE(store.empty());
}

// ---- the history image

const QClavis kHistoryKey(1, 2, 3, 4, 5, 6);

Bytes Written(const CTobrekkValueStore& store) {
  bool answered = false;
  Bytes bytes = tobrekktest::WrittenBytes([&](CFile& file) { return store.WriteHistory(file); }, &answered);
  EXPECT_TRUE(answered);
  return bytes;
}

bool Read(CTobrekkValueStore& store, const Bytes& bytes) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  return store.ReadHistory(file);
}

// Counter 1; the table "<EvStoreSValueHistory>" with one record of (1, ..., 6) at index 0.
Bytes Fixture() {
  ByteBuilder b;
  b.U32(1);
  b.U32(28).Raw(std::string("++++++++")).U32(2).U32(1).U32(1).U32(1);
  b.U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(0);
  // The value 12.5 comes first; limit type 2, limit 15 and average 11.75 further on are the
  // numbers that CopyOne sets.
  b.F32(12.5f).F32(0.0f).U32(2).U32(0).F32(15.0f).F32(11.75f);
  return b.Get();
}

void CopyOne(CTobrekkValueStore& store) {
  CMeasuringResultLimitScalar value = Scalar(kHistoryKey, 12.5f);
  value.SetStdLimit(15.0f);
  value.StdLimitType() = static_cast<QVLimitBase::limit_type_t>(2);
  value.Average() = 11.75f;
  store.SetFinalScalarHistoryDepth(3);
  store.Insert(value, 1);
  store.CopyToHistoryStore();
}

TEST_F(ValueStore, TheHistoryImageIsTheCounterAndTheSingleValuesHistory) {
  CTobrekkValueStore store;
  CopyOne(store);
  const Bytes fixture = Fixture();
  // The counter takes 4 bytes, the start of the table 28 and the record 13 fields of 4 bytes: 4 +
  // 28 + 52.
  ASSERT_EQ(fixture.size(), 84u);
  EXPECT_EQ(Written(store), fixture);

  CTobrekkValueStore read;
  read.SetHistoryDepth(3);
  // After the two steps every store has the indices 0 and 1. The image holds single values only,
  // yet the other four histories and all current values must be gone after the read.
  Step(read, 5.0f);  // something of every store, which the read replaces
  Step(read, 6.0f);
  ASSERT_TRUE(Read(read, fixture));
  EXPECT_EQ(read.HistoryCounter(), 1u);
  ASSERT_EQ(read.SingleValueMapSectionHistory().size(), 1u);
  const TobrekkStoreSValue& entry = read.FinalScalarStore().AncientValue(kHistoryKey, 0);
  EXPECT_EQ(entry.Value(), 12.5f);
  EXPECT_EQ(entry.Limit(), 15.0f);
  EXPECT_EQ(entry.LimitType(), static_cast<QVLimitBase::limit_type_t>(2));
  EXPECT_EQ(entry.Average(), 11.75f);
  EXPECT_EQ(read.FinalScalarStore().SectionCounterMap(),
            (CTobrekkFinalScalarStore::section_counter_map_t{{kHistoryKey, {0u, 1u}}}));
  EXPECT_TRUE(read.empty());
  const std::vector<std::vector<int>> indices = Indices(read);
  EXPECT_EQ(indices, (std::vector<std::vector<int>>{{0}, {}, {}, {}, {}}));
  EXPECT_EQ(Written(read), fixture);
  // Nothing is current at this point, and the copy still moves the counter from 1 to 2.
  read.CopyToHistoryStore();
  EXPECT_EQ(read.HistoryCounter(), 2u) << "the numbering goes on from the file";
}

TEST_F(ValueStore, ACutImageLeavesTheFacadeAsItWas) {
  const Bytes fixture = Fixture();
  // Tries every length from 0 to 83 of the 84 bytes. Step leaves a history entry at index 0 and
  // the inserts after it leave current values, so both kinds of content are there to be damaged.
  for (std::size_t cut = 0; cut < fixture.size(); ++cut) {
    CTobrekkValueStore store;
    store.SetHistoryDepth(3);
    Step(store, 5.0f);
    for (const Route& route : Routes())
      route.insert(store, Key(route.instrument), 7.0f);
    // The written image covers only the counter and the history of the single values; the indices
    // and the filled flags watch over the rest.
    const Bytes before = Written(store);
    const auto indices = Indices(store);
    const auto filled = Filled(store);
    EXPECT_FALSE(Read(store, Bytes(fixture.begin(), fixture.begin() + cut))) << cut;
    EXPECT_EQ(Written(store), before) << cut;
    EXPECT_EQ(Indices(store), indices) << cut;
    EXPECT_EQ(Filled(store), filled) << cut;
    EXPECT_EQ(store.HistoryCounter(), 1u) << cut;
  }
}

// The history file as the sequencer keeps it: format mark 1, then the image.
void WriteHistoryFile(const CTobrekkValueStore& store, FileIO::CAtomicFile& file) {
  const unsigned char mark[4] = {1, 0, 0, 0};
  file.Write(mark, sizeof mark);
  store.WriteHistory(file);
}

Bytes FileBytes(const std::wstring& path) {
  CFile file(path.c_str(), CFile::modeRead);
  Bytes bytes(static_cast<std::size_t>(file.GetLength()));
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

TEST_F(ValueStore, AHistoryFileAbandonedHalfwayLeavesTheOldOne) {
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"Gearbox.dhf";
  CTobrekkValueStore store;
  CopyOne(store);
  {
    FileIO::CAtomicFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    WriteHistoryFile(CTobrekkValueStore(), file);
    ASSERT_TRUE(file.Commit());
  }
  const Bytes old = FileBytes(path);
  // The committed file of an empty store is the mark, the counter and a table without records. Its
  // 36 bytes cannot be confused with the 88 that the full store gives at the end.
  ASSERT_EQ(old.size(), 4u + 4u + 28u);

  std::wstring temporary;
  bool thrown = false;
  try {
    // Declared ahead of the file and so destroyed after it: the file's own clean-up during
    // unwinding still runs with the failing step in place.
    testsupport::CFailingStep failing(testsupport::CFailingStep::Step::Write, 3);  // within the table
    FileIO::CAtomicFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // The path is copied now because the file object no longer exists when the handler and the
    // checks after it run.
    temporary = file.TemporaryPath().GetString();
    WriteHistoryFile(store, file);
    file.Commit();
  } catch (CFileException* e) {
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown) << "the write's exception reaches the caller";
  EXPECT_EQ(FileBytes(path), old);
  EXPECT_EQ(GetFileAttributesW(temporary.c_str()), INVALID_FILE_ATTRIBUTES) << "no temporary file is left";

  {
    // The same path accepts a new file after the abandoned one, so the failure left nothing in the
    // way. This time the commit replaces the old content with the mark and the full image.
    FileIO::CAtomicFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    WriteHistoryFile(store, file);
    ASSERT_TRUE(file.Commit());
  }
  Bytes expected = {1, 0, 0, 0};
  const Bytes image = Fixture();
  expected.insert(expected.end(), image.begin(), image.end());
  EXPECT_EQ(FileBytes(path), expected);
}

}  // namespace valuestoretest
