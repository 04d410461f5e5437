// The final value stores: values and their lists through an evaluation
// step, the bounded history and its averages, the single values' history
// table against fixtures built byte by byte, and the matrix averages this
// build cannot compute.
#include <gtest/gtest.h>

#include <framework/MessageBox.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/ByteBuilder.h"
#include "support/MessageCapture.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace finalstorestest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::ByteBuilder;

// The first integer is the mode, so deleting the entries of mode 1 takes this key. The last one,
// 6, is what the record helper further down varies.
const QClavis kKey(1, 2, 3, 4, 5, 6);

// The value carries its own key, which is how the scalar store files it without a key argument.
// Position and limit are set even when left at 0: the position is marked as given and the limit as
// an upper one, so tests can see when averaging clears them.
CMeasuringResultLimitScalar Scalar(const QClavis& key, float value, float position = 0.0f, float limit = 0.0f) {
  CMeasuringResultLimitScalar s(value);
  s.clavis() = key.idx;
  s.SetStdPos(position, MetricData::position_dim::given, CMeasuringUnit(cuNone));
  s.SetStdLimit(limit);
  s.StdLimitType() = QVLimitBase::upper_limit;
  return s;
}

CSignalieee32 Signal(std::vector<float> samples) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  // The length has to be in the description before the signal is built from it; the samples are
  // then written into the storage made for it.
  d.X(0).Len(static_cast<std::uint32_t>(samples.size()));
  CSignalieee32 s(d);
  for (std::size_t i = 0; i < samples.size(); ++i)
    s.begin()[i] = samples[i];
  return s;
}

// The end is reckoned from the memory size, so the copy covers the samples actually held.
std::vector<float> Samples(const CSignalieee32& s) { return std::vector<float>(s.begin(), s.begin() + s.memory().size()); }

// Walks the range of one key's history entries and keeps the store's order, so comparing with a
// list also checks that the entries ascend by index. A key without history gives an empty list.
std::vector<int> Indices(const CTobrekkFinalScalarStore& store, const QClavis& key) {
  std::vector<int> indices;
  for (auto [at, last] = store.AncientValues(key); at != last; ++at)
    indices.push_back(at->first.Index());
  return indices;
}

// One evaluation step of the scalar store: each value inserted for
// validation, copied under the index, validated.
void Step(CTobrekkFinalScalarStore& store, int index, std::vector<CMeasuringResultLimitScalar> values) {
  for (const auto& v : values)
    store.InsertValue(v, 1);
  // Copying comes before validated(), because the copy takes the values that await validation and
  // validated() moves them on to the evaluation list.
  store.CopyToHistoryStore(index);
  store.validated();
}

class FinalScalarStore : public pellarintest::MessageTest {};

// Four steps with values 10 to 13 go into a depth of 3: index 0 drops out and 1, 2, 3 remain. The
// counter pair is the last index copied and the number of copies counted, here 3 and 3.
TEST_F(FinalScalarStore, CopiesKeepTheNewestEntriesUpToTheDepth) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(3);
  for (int index = 0; index < 4; ++index)
    Step(store, index, {Scalar(kKey, 10.0f + index)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(store.SectionCounterMap().at(kKey), std::make_pair(3u, 3u));
  EXPECT_EQ(store.AncientValue(kKey, 1).Value(), 11.0f);

  // Tag 0: current, on no list, not copied.
  const QClavis other(1, 2, 3, 4, 5, 7);
  store.InsertValue(Scalar(other, 1.0f), 0);
  EXPECT_TRUE(store.ToValidateMap().empty());
  store.CopyToHistoryStore(4);
  EXPECT_TRUE(Indices(store, other).empty());
  EXPECT_EQ(store.SectionCounterMap().count(other), 0u);
  EXPECT_EQ(store.ValueMap().at(other).Value(), 1.0f);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(FinalScalarStore, WithoutDepthNothingIsCopiedAndNoAverageTakesPlace) {
  CTobrekkFinalScalarStore store;
  Step(store, 0, {Scalar(kKey, 2.0f)});
  EXPECT_TRUE(store.ValueMapSectionHistory().empty());
  EXPECT_TRUE(store.SectionCounterMap().empty());
  // There is no history yet, so every mode listed has to say no. The second half gives the store a
  // history and shows that average_none and the number 5 are refused even then.
  for (int mode : {0, 1, 2, 3, 4, 7})
    EXPECT_FALSE(store.AverageHistory(true, static_cast<TobrekkValueStore::history_average_mode_t>(mode))) << mode;
  store.SetHistoryDepth(2);
  Step(store, 1, {Scalar(kKey, 2.0f)});
  EXPECT_FALSE(store.AverageHistory(true, TobrekkValueStore::average_none));
  EXPECT_FALSE(store.AverageHistory(true, static_cast<TobrekkValueStore::history_average_mode_t>(5)));
}

TEST_F(FinalScalarStore, MaximumIsTheNewestLargestWithoutLimitsAndNaNNeverWins) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(5);
  const QClavis nanKey(2, 0, 0, 0, 0, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first key gets 2 at position 10, 5 at 20 and 5 at 30. The tie goes to the newest entry, so
  // the result must carry position 30. The other key gets 1, NaN and 0.5, where the oldest value
  // wins.
  Step(store, 0, {Scalar(kKey, 2.0f, 10.0f, 9.0f), Scalar(nanKey, 1.0f)});
  Step(store, 1, {Scalar(kKey, 5.0f, 20.0f, 9.0f), Scalar(nanKey, nan)});
  Step(store, 2, {Scalar(kKey, 5.0f, 30.0f, 9.0f), Scalar(nanKey, 0.5f)});
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_max));
  const CMeasuringResultLimitScalar& max = store.ValueMap().at(kKey);
  EXPECT_EQ(max.Value(), 5.0f);
  EXPECT_EQ(max.StdPos(), 30.0f);
  EXPECT_EQ(max.Position()[0].type, MetricData::position_dim::given);
  // The entries had an upper limit of 9, but the maximum comes back with limit 0 and no direction.
  // The key inside the value is kept, as its mode shows.
  EXPECT_EQ(max.StdLimit(), 0.0f);
  EXPECT_EQ(max.StdLimitType(), QVLimitBase::no_direction);
  EXPECT_EQ(max.clavis().Mode(), 1);
  EXPECT_EQ(store.ValueMap().at(nanKey).Value(), 1.0f);
}

TEST_F(FinalScalarStore, MeanKeepsTheNewestLimitAndClearsPositions) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(5);
  Step(store, 0, {Scalar(kKey, 1.0f, 10.0f, 7.0f)});
  Step(store, 1, {Scalar(kKey, 2.0f, 20.0f, 8.0f)});
  Step(store, 2, {Scalar(kKey, 6.0f, 30.0f, 9.0f)});
  for (auto mode : {TobrekkValueStore::average_mean, TobrekkValueStore::average_drop_partials}) {
    // With false, averaging covers just the keys that await validation, so a value has to be
    // inserted first. The 100 was never copied to the history and has no part in the result: (1 +
    // 2 + 6) / 3 = 3.
    store.InsertValue(Scalar(kKey, 100.0f), 1);
    EXPECT_TRUE(store.AverageHistory(false, mode));
    const CMeasuringResultLimitScalar& mean = store.ValueMap().at(kKey);
    EXPECT_EQ(mean.Value(), 3.0f) << mode;
    EXPECT_EQ(mean.StdLimit(), 9.0f);
    EXPECT_EQ(mean.StdLimitType(), QVLimitBase::upper_limit);
    // The newest entry's limit of 9 is kept, but a mean has no single place, so its position goes
    // back from given to a free entry with 0.
    EXPECT_EQ(mean.Position()[0].type, MetricData::position_dim::free_entry);
    EXPECT_EQ(mean.StdPos(), 0.0f);
    // Takes the key off the validation list again, so the second mode starts from the same state
    // as the first.
    store.validated();
  }
}

TEST_F(FinalScalarStore, MovingAverageTakesTheNewestEntriesOfItsDepth) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(5);
  Step(store, 0, {Scalar(kKey, 4.0f, 1.0f, 3.0f)});
  Step(store, 1, {Scalar(kKey, 8.0f, 2.0f, 3.0f)});
  // No depth has been set for the moving average yet, and the result is the newest entry with its
  // position, not a mean of 4 and 8.
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_moving));
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 8.0f) << "depth 1: the newest entry alone";
  EXPECT_EQ(store.ValueMap().at(kKey).StdPos(), 2.0f);
  // A depth larger than the history is allowed: the two entries present are averaged, (4 + 8) / 2
  // = 6.
  store.SetMovingAverageDepth(5);
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_moving));
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 6.0f);
  EXPECT_EQ(store.ValueMap().at(kKey).StdLimit(), 3.0f);
  // Step() ends with validated(), so the validation list is empty and there is no key to average.
  EXPECT_FALSE(store.AverageHistory(false, TobrekkValueStore::average_moving)) << "nothing awaits validation";
}

TEST_F(FinalScalarStore, AveragesOverAllKeysReachKeysWithoutCurrentValue) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(5);
  const QClavis untagged(1, 0, 0, 0, 0, 0);
  Step(store, 0, {Scalar(kKey, 4.0f)});
  Step(store, 1, {Scalar(kKey, 8.0f)});
  store.InsertValue(Scalar(untagged, 1.0f), 0);
  // Takes the current values of mode 1 but leaves their history. The untagged value has the same
  // mode and goes too, which is why it is inserted once more below.
  store.DeleteEntriesOfMode(1, static_cast<Tobrekk::sequencer_events_t>(-1));
  ASSERT_TRUE(store.ValueMap().empty());
  store.InsertValue(Scalar(untagged, 1.0f), 0);
  // Tag 0 keeps the untagged value off the validation list, so false finds nothing to do. With
  // true the keys of the history are walked, and the first key gets a current value again: (4 + 8)
  // / 2 = 6.
  EXPECT_FALSE(store.AverageHistory(false, TobrekkValueStore::average_mean));
  EXPECT_EQ(store.ValueMap().count(kKey), 0u);
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_mean));
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 6.0f);
  EXPECT_EQ(store.ValueMap().at(untagged).Value(), 1.0f) << "no history, left as it was";
  // A value made by averaging is put in the value map alone; it awaits neither validation nor
  // evaluation.
  EXPECT_TRUE(store.ToValidateMap().empty());
  EXPECT_TRUE(store.ToEvaluateMap().empty());
}

// A counter can count more entries than the key has (an index copied
// twice); trimming and the moving average stay within the key's own entries.
TEST_F(FinalScalarStore, CountsAboveTheEntriesStayWithinTheKey) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(5);
  store.SetMovingAverageDepth(3);
  // This key sorts directly before the other one and holds 100. Were trimming or averaging to run
  // past the start of the other key's entries, it would meet this value.
  const QClavis before(1, 2, 3, 4, 5, 5);
  Step(store, 7, {Scalar(before, 100.0f)});
  // Index 9 is copied three times. Each copy replaces the same entry but is counted, so the
  // counter says 3 while the key has one entry.
  for (int i = 0; i < 3; ++i)
    Step(store, 9, {Scalar(kKey, 4.0f)});
  EXPECT_EQ(store.SectionCounterMap().at(kKey), std::make_pair(9u, 3u));
  // The moving depth is 3 and the count is 3, yet one entry exists. The average is 4; reaching
  // into the neighbour would have raised it.
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_moving));
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 4.0f);
  store.SetHistoryDepth(1);
  // The count becomes 4 against a depth of 1, so three entries would have to go. The key has one
  // older entry, which is dropped, and the neighbour's index 7 stays.
  Step(store, 10, {Scalar(kKey, 5.0f)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{10}));
  EXPECT_EQ(Indices(store, before), (std::vector<int>{7}));
}

TEST_F(FinalScalarStore, ValuesPassFromValidationToEvaluationUntilTheyExpire) {
  CTobrekkFinalScalarStore store;
  CMeasuringResultLimitScalar value = Scalar(kKey, 1.0f);
  value.expire() = static_cast<SignalBase::measuring_expire_t>(2);  // mode
  store.InsertValue(value, 5);
  // A second insert of a key that already awaits validation replaces the value but not the tag, so
  // 5 remains.
  store.InsertValue(value, 6);
  EXPECT_EQ(store.ToValidateMap().at(kKey).tag, 5u) << "the first tag stays";
  store.validated();
  // The key is now on the evaluation list. The new value is seen through that list at once,
  // because its entries refer to the value map and hold no copy.
  value.Value() = 2.0f;
  store.InsertValue(value, 7);
  EXPECT_EQ(store.ToEvaluateMap().at(kKey)->second.Value(), 2.0f) << "replaced in place";
  // The key was on both lists. Validating it again must not enter it a second time for evaluation.
  store.validated();
  EXPECT_EQ(store.ToEvaluateMap().size(), 1u);
  EXPECT_TRUE(store.ToValidateMap().empty());
  // A match needs both a key on the evaluation list and an event that fits the value's expiry. The
  // wrong event and the unknown key each fail one of these.
  EXPECT_TRUE(store.evaluation_matches(kKey, Tobrekk::end_mode));
  EXPECT_FALSE(store.evaluation_matches(kKey, Tobrekk::end_measurement));
  EXPECT_FALSE(store.evaluation_matches(QClavis(9, 9, 9, 9, 9, 9), Tobrekk::end_mode));
  // An event that does not fit leaves the list alone; the fitting one below takes the key off it,
  // while the value itself stays in the value map.
  store.evaluated(Tobrekk::end_measurement);
  EXPECT_EQ(store.ToEvaluateMap().size(), 1u);
  store.evaluated(Tobrekk::end_mode);
  EXPECT_TRUE(store.ToEvaluateMap().empty());
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 2.0f);
}

TEST_F(FinalScalarStore, DeletingAModeTakesItsValuesAndListsButNoHistory) {
  struct Case {
    int event;
    bool measurementValueGoes;  // context bit 1
    bool plainValueGoes;        // no context bit
  };
  // Events -1 and 0 take all values of the mode, 3 takes none, and 7 takes the one whose context
  // has bit 1 set and leaves the one without context bits.
  const Case cases[] = {{-1, true, true}, {0, true, true}, {3, false, false}, {7, true, false}};
  for (const Case& c : cases) {
    CTobrekkFinalScalarStore store;
    store.SetHistoryDepth(2);
    CMeasuringResultLimitScalar measured = Scalar(QClavis(1, 1, 0, 0, 0, 0), 1.0f);
    measured.context() = 1u << 1;
    CMeasuringResultLimitScalar plain = Scalar(QClavis(1, 2, 0, 0, 0, 0), 2.0f);
    plain.context() = 0;  // a new header's has the bits of measurement, mode and candidate
    // A value of another mode has to survive every case, whatever the event.
    const CMeasuringResultLimitScalar otherMode = Scalar(QClavis(2, 1, 0, 0, 0, 0), 3.0f);
    Step(store, 0, {measured, plain, otherMode});
    // After the step the three values await evaluation. Inserting two of them again puts these on
    // the validation list as well, so a deletion can be checked on both lists and in the value
    // map.
    store.InsertValue(measured, 1);
    store.InsertValue(plain, 1);
    store.DeleteEntriesOfMode(1, static_cast<Tobrekk::sequencer_events_t>(c.event));
    const bool measuredGoes = c.measurementValueGoes;
    EXPECT_EQ(store.ValueMap().count(QClavis(1, 1, 0, 0, 0, 0)), measuredGoes ? 0u : 1u) << c.event;
    EXPECT_EQ(store.ToValidateMap().count(QClavis(1, 1, 0, 0, 0, 0)), measuredGoes ? 0u : 1u) << c.event;
    EXPECT_EQ(store.ToEvaluateMap().count(QClavis(1, 1, 0, 0, 0, 0)), measuredGoes ? 0u : 1u) << c.event;
    EXPECT_EQ(store.ValueMap().count(QClavis(1, 2, 0, 0, 0, 0)), c.plainValueGoes ? 0u : 1u) << c.event;
    EXPECT_EQ(store.ToEvaluateMap().count(QClavis(1, 2, 0, 0, 0, 0)), c.plainValueGoes ? 0u : 1u) << c.event;
    EXPECT_EQ(store.ValueMap().count(QClavis(2, 1, 0, 0, 0, 0)), 1u);
    // Each of the three keys was copied once, and the deletion touches neither the entries nor the
    // counters.
    EXPECT_EQ(store.ValueMapSectionHistory().size(), 3u);
    EXPECT_EQ(store.SectionCounterMap().size(), 3u);
    // The mode counts as empty only when both of its values are gone. Mode 2 and the store as a
    // whole are never empty here, because of the value of the other mode.
    EXPECT_EQ(store.empty(1), measuredGoes && c.plainValueGoes) << c.event;
    EXPECT_FALSE(store.empty(2));
    EXPECT_FALSE(store.empty(-1));
    EXPECT_FALSE(store.empty());
  }
}

TEST_F(FinalScalarStore, EmptyLooksAtCurrentValuesOnly) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(2);
  Step(store, 0, {Scalar(kKey, 1.0f)});
  // Dismissing the values makes the store empty by every form of the question, though the history
  // entry is still there. Purging then removes the entries and the counters as well.
  store.DismissValues();
  EXPECT_TRUE(store.empty(1));
  EXPECT_TRUE(store.empty(-1));
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(store.ValueMapSectionHistory().size(), 1u);
  store.PurgeStore();
  EXPECT_TRUE(store.ValueMapSectionHistory().empty());
  EXPECT_TRUE(store.SectionCounterMap().empty());
}

TEST_F(FinalScalarStore, AncientValueOfAKeyNeverCopiedThrows) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(4);
  // The text is compared in full, so callers that show or log it can rely on the wording. The
  // string stays empty if nothing is thrown, and the comparison then fails.
  std::string thrown;
  try {
    store.AncientValue(kKey, -1);
  } catch (const std::invalid_argument& e) {
    thrown = e.what();
  }
  EXPECT_EQ(thrown, "CTobrekkFinalScalarStore::AncientValue(): Value not found.");
  Step(store, 3, {Scalar(kKey, 1.0f)});
  Step(store, 8, {Scalar(kKey, 2.0f)});
  // Index -1 asks for the newest entry, here index 8. Other indices must match exactly: 4 lies
  // between 3 and 8 and is refused, not answered with a neighbour.
  EXPECT_EQ(store.AncientValue(kKey, -1).Value(), 2.0f);
  EXPECT_EQ(store.AncientValue(kKey, 3).Value(), 1.0f);
  EXPECT_THROW(store.AncientValue(kKey, 4), std::invalid_argument);
}

TEST_F(FinalScalarStore, AChangeOnAnotherThreadIsReported) {
  CTobrekkFinalScalarStore store;
  // The thread is joined within the same statement, so the store is never used by two threads at
  // once and the message has arrived before it is counted. The report is about a different thread,
  // not about a collision.
  std::thread([&] { store.InsertValue(Scalar(kKey, 1.0f), 1); }).join();
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_NE(m_messages[0].text.find(L"CTobrekkFinalScalarStore"), std::wstring::npos);
}

// ---- the history table

Bytes Written(const CTobrekkFinalScalarStore& store) {
  // Starts as false, so a write that never answers fails the expectation as well as one that
  // refuses.
  bool answered = false;
  Bytes bytes = tobrekktest::WrittenBytes([&](CFile& file) { return store.WriteHistory(file); }, &answered);
  EXPECT_TRUE(answered);
  return bytes;
}

bool Read(CTobrekkFinalScalarStore& store, const Bytes& bytes) {
  // The file reads straight from the vector, which must stay alive until the read is over.
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  return store.ReadHistory(file);
}

// Both record versions are fixed at 1 here; just the count varies, and it has to agree with the
// records that the caller appends.
ByteBuilder Header(std::uint32_t count) {
  ByteBuilder b;
  b.U32(28).Raw(std::string("++++++++")).U32(2).U32(1).U32(1).U32(count);
  return b;
}

// The first five key integers are fixed. With last 6 the record belongs to kKey, with 5 to the key
// sorting just before it; index is the seventh integer, the place in that key's history.
ByteBuilder& Record(ByteBuilder& b, int last, int index, float value) {
  b.U32(1).U32(2).U32(3).U32(4).U32(5).U32(last).U32(index);
  return b.F32(value).F32(0).U32(2).U32(0).F32(15).F32(11.75f);
}

TEST(FinalScalarStoreHistory, OneRecordIsWrittenAsTheTableForm) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(3);
  CMeasuringResultLimitScalar value = Scalar(kKey, 12.5f, 0.0f, 15.0f);
  // The same number stands in the fixture's limit type field, so the cast states what has to reach
  // the file.
  value.StdLimitType() = static_cast<QVLimitBase::limit_type_t>(2);
  value.Average() = 11.75f;
  Step(store, 0, {value});
  ByteBuilder b = Header(1);
  const Bytes fixture = Record(b, 6, 0, 12.5f).Get();
  // The parts are 28 for the header, 28 for seven key integers and 24 for six value fields, 80
  // bytes in all.
  ASSERT_EQ(fixture.size(), 28u + 28u + 24u);
  EXPECT_EQ(Written(store), fixture);

  // No history depth is set on this store. Reading takes the entries in all the same, and writing
  // them gives the same 80 bytes.
  CTobrekkFinalScalarStore read;
  ASSERT_TRUE(Read(read, fixture));
  const TobrekkStoreSValue& entry = read.AncientValue(kKey, 0);
  EXPECT_EQ(entry.Value(), 12.5f);
  EXPECT_EQ(entry.LimitType(), static_cast<QVLimitBase::limit_type_t>(2));
  EXPECT_EQ(entry.Limit(), 15.0f);
  EXPECT_EQ(entry.Average(), 11.75f);
  EXPECT_EQ(Written(read), fixture);
}

TEST(FinalScalarStoreHistory, AReadCountsEveryKeyAndKeepsTheFirstOfARepeatedKey) {
  // The first key has indices 2 and 4, so its counter becomes (4, 2). The second has 1, 1 again
  // and 3: the repeat is dropped and not counted, which gives (3, 2). Four entries remain of five
  // records.
  ByteBuilder b = Header(5);
  Record(b, 5, 2, 1.0f);
  Record(b, 5, 4, 2.0f);
  Record(b, 6, 1, 3.0f);
  Record(b, 6, 1, 4.0f);  // the same key again
  Record(b, 6, 3, 5.0f);
  CTobrekkFinalScalarStore store;
  ASSERT_TRUE(Read(store, b.Get()));
  EXPECT_EQ(store.ValueMapSectionHistory().size(), 4u);
  EXPECT_EQ(store.AncientValue(kKey, 1).Value(), 3.0f);
  EXPECT_EQ(store.SectionCounterMap().at(QClavis(1, 2, 3, 4, 5, 5)), std::make_pair(4u, 2u));
  EXPECT_EQ(store.SectionCounterMap().at(kKey), std::make_pair(3u, 2u));
  EXPECT_EQ(store.AncientValue(kKey, -1).Value(), 5.0f);
}

TEST(FinalScalarStoreHistory, ACountedKeyKeepsItsCounterOverARead) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(3);
  // Before the read the counter is (9, 1). The file brings index 2 for the same key and replaces
  // the entry at 9, but the counter stays (9, 1), so its last index no longer has an entry.
  Step(store, 9, {Scalar(kKey, 1.0f)});
  ByteBuilder b = Header(1);
  ASSERT_TRUE(Read(store, Record(b, 6, 2, 1.0f).Get()));
  EXPECT_EQ(store.SectionCounterMap().at(kKey), std::make_pair(9u, 1u));
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{2}));
}

TEST(FinalScalarStoreHistory, ACutTableChangesNeitherHistoryNorCounters) {
  ByteBuilder b = Header(2);
  Record(b, 5, 2, 1.0f);
  const Bytes whole = Record(b, 6, 1, 3.0f).Get();
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    CTobrekkFinalScalarStore store;
    store.SetHistoryDepth(3);
    // The store starts with an entry under a key that is not in the table, which makes both a lost
    // and an added entry visible. Its counter is (4, 1).
    Step(store, 4, {Scalar(QClavis(7, 7, 7, 7, 7, 7), 8.0f)});
    // The written bytes serve as a picture of the history. They hold no counters, so those are
    // compared separately.
    const Bytes before = Written(store);
    // The whole table has 28 + 2 * 52 = 132 bytes. Cuts after byte 80 are those where the first
    // record was already complete and still must leave no trace.
    EXPECT_FALSE(Read(store, Bytes(whole.begin(), whole.begin() + cut))) << cut;
    EXPECT_EQ(Written(store), before) << cut;
    ASSERT_EQ(store.SectionCounterMap().size(), 1u) << cut;
    EXPECT_EQ(store.SectionCounterMap().begin()->second, std::make_pair(4u, 1u)) << cut;
  }
}

// Each key keeps its entries in storage of the depth that copies reuse in
// turn; the newest entries must come out in index order however often
// that storage has wrapped, and a changed depth must neither lose nor keep
// too many.
std::vector<float> Values(const CTobrekkFinalScalarStore& store, const QClavis& key) {
  // The counterpart of Indices(): the values of one key's entries in the same order, so the two
  // lists can be read side by side.
  std::vector<float> values;
  for (auto [at, last] = store.AncientValues(key); at != last; ++at)
    values.push_back(at->second.Value());
  return values;
}

TEST(FinalScalarStoreRing, TheHistoryStaysInIndexOrderOverWrapsAndDepthChanges) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(3);
  store.SetMovingAverageDepth(2);
  // Eight copies into a depth of 3 go round the storage more than twice. Indices 5, 6, 7 with
  // values 15, 16, 17 have to remain, and the two newest average (16 + 17) / 2 = 16.5.
  for (int index = 0; index < 8; ++index)
    Step(store, index, {Scalar(kKey, 10.0f + index)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(Values(store, kKey), (std::vector<float>{15, 16, 17}));
  EXPECT_EQ(store.AncientValue(kKey, -1).Value(), 17.0f);
  EXPECT_EQ(store.AncientValue(kKey, 6).Value(), 16.0f);
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_moving));
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 16.5f) << "the two newest";

  // An index below the newest goes in its place; a copy above the depth drops the smallest.
  Step(store, 4, {Scalar(kKey, 4.0f)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{4, 6, 7})) << "5 dropped as the oldest, then 4 put in";
  // This copy is counted although it replaces an entry, so from here on the count is 3 while the
  // key has two entries. The later expectations build on that difference.
  Step(store, 6, {Scalar(kKey, 6.5f)});
  EXPECT_EQ(Values(store, kKey), (std::vector<float>{6.5f, 17.0f})) << "4 dropped, 6 replaced";

  store.SetHistoryDepth(0xFFFFFFFFu);  // takes no room for the depth beforehand
  // At this depth nothing is dropped. Index 7 is replaced by the same value, the entries stay two,
  // and the count rises to 4.
  Step(store, 7, {Scalar(kKey, 17.0f)});
  EXPECT_EQ(Values(store, kKey), (std::vector<float>{6.5f, 17.0f}));
  store.SetHistoryDepth(5);
  // Index 8 brings the count to 5. Indices 9 and 10 each bring it to 6, one above the depth, so 6
  // and then 7 are dropped, although the key never had more than three entries at once.
  for (int index = 8; index < 11; ++index)
    Step(store, index, {Scalar(kKey, 10.0f + index)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{8, 9, 10})) << "the replacing copies were counted too";
  // Setting the depth trims nothing by itself; entries are dropped when the key is copied again.
  store.SetHistoryDepth(2);
  EXPECT_EQ(Indices(store, kKey).size(), 3u) << "a lowered depth waits for the key's next copy";
  Step(store, 11, {Scalar(kKey, 21.0f)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{11})) << "count 6 less depth 2: all three older ones go";
  EXPECT_EQ(store.SectionCounterMap().at(kKey), std::make_pair(11u, 2u));
  EXPECT_EQ(store.ValueMapSectionHistory().size(), 1u);
  // The count goes from 2 to 3, one above the depth, so index 11 is dropped and 12 stands alone.
  // The mean of that single entry is its value, 22.
  Step(store, 12, {Scalar(kKey, 22.0f)});
  EXPECT_EQ(Indices(store, kKey), (std::vector<int>{12})) << "the count stays one ahead of the entries";
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_mean));
  EXPECT_EQ(store.ValueMap().at(kKey).Value(), 22.0f);
}

// The lists are kept per key slot: deleting values of a mode, dismissing
// values or history, or reading a history must leave every list and history
// link pointing at what the key holds now.
TEST(FinalScalarStoreRing, ListsAndHistoryFollowDeletionsDismissalsAndReads) {
  CTobrekkFinalScalarStore store;
  store.SetHistoryDepth(3);
  // The two keys differ in the mode alone, so deleting mode 1 must separate neighbours that are
  // otherwise alike.
  const QClavis mode1(1, 7, 0, 0, 0, 0);
  const QClavis mode2(2, 7, 0, 0, 0, 0);
  Step(store, 0, {Scalar(mode1, 1.0f), Scalar(mode2, 2.0f)});
  // Both keys await evaluation from the step and now validation too, so the deletion has to take
  // the first key off two lists and leave the second on both.
  store.InsertValue(Scalar(mode1, 3.0f), 4);
  store.InsertValue(Scalar(mode2, 4.0f), 4);
  store.DeleteEntriesOfMode(1, static_cast<Tobrekk::sequencer_events_t>(-1));
  EXPECT_EQ(store.ToValidateMap().size(), 1u);
  EXPECT_EQ(store.ToValidateMap().count(mode2), 1u);
  EXPECT_EQ(store.ToEvaluateMap().count(mode1), 0u);
  EXPECT_EQ(store.ToEvaluateMap().at(mode2)->second.Value(), 4.0f);

  store.InsertValue(Scalar(mode1, 5.0f), 6);  // a new value under the deleted key
  // Tag 6 and not 4: had the deleted key stayed on the list, its first tag would have been kept.
  EXPECT_EQ(store.ToValidateMap().at(mode1).tag, 6u);
  EXPECT_EQ(store.ToValidateMap().at(mode1).entry->second.Value(), 5.0f);
  store.CopyToHistoryStore(1);
  store.validated();
  EXPECT_EQ(store.ToEvaluateMap().at(mode1)->second.Value(), 5.0f);
  // Index 0 dates from before the deletion. The new value continues the same history, as the
  // deletion does not touch it.
  EXPECT_EQ(Indices(store, mode1), (std::vector<int>{0, 1}));
  EXPECT_EQ(store.ToEvaluateMap().begin()->first, mode1) << "key order";

  store.DismissValues();
  EXPECT_TRUE(store.ToEvaluateMap().empty());
  // The entries are 1 from index 0, 5 from index 1 and 7 from index 2. The 3 was deleted before it
  // was ever copied.
  Step(store, 2, {Scalar(mode1, 7.0f)});
  EXPECT_EQ(Values(store, mode1), (std::vector<float>{1.0f, 5.0f, 7.0f})) << "the history outlives the values";
  // Dismissing the history resets the counters as well: the next copy counts 1, not 4.
  store.DismissHistory();
  Step(store, 3, {Scalar(mode1, 8.0f)});
  EXPECT_EQ(store.SectionCounterMap().at(mode1), std::make_pair(3u, 1u));

  // A read replaces the history of a listed key; the next copy goes on from it.
  ByteBuilder b = Header(2);
  Record(b, 6, 5, 9.0f);
  Record(b, 6, 6, 10.0f);
  // Inserted before the read on purpose, so that the key is already on the validation list when
  // its history is replaced underneath it.
  store.InsertValue(Scalar(kKey, 11.0f), 1);
  ASSERT_TRUE(Read(store, b.Get()));
  // The file has no record of this key, so its entries are gone after the read, while its counter
  // stays.
  EXPECT_TRUE(Indices(store, mode1).empty());
  EXPECT_EQ(store.SectionCounterMap().at(mode1), std::make_pair(3u, 1u)) << "a counted key keeps its counter";
  // The key had no counter before, so the read gave it (6, 2). The copy adds index 7 and makes it
  // (7, 3), which just fits the depth of 3.
  store.CopyToHistoryStore(7);
  EXPECT_EQ(Values(store, kKey), (std::vector<float>{9.0f, 10.0f, 11.0f}));
  EXPECT_EQ(store.SectionCounterMap().at(kKey), std::make_pair(7u, 3u));
}

// A value put into the value map from outside (learned limits fill an empty
// store so) is the one an insert replaces.
TEST(FinalScalarStoreRing, AValuePutIntoTheMapFromOutsideIsReplacedInPlace) {
  CTobrekkFinalScalarStore store;
  // The address is kept to show that the insert assigns to the existing element. Pointers and list
  // links into the value map depend on elements staying where they are.
  const CMeasuringResultLimitScalar* outside = &store.ValueMap().emplace(kKey, Scalar(kKey, 1.0f)).first->second;
  store.InsertValue(Scalar(kKey, 2.0f), 3);
  EXPECT_EQ(store.ValueMap().size(), 1u);
  EXPECT_EQ(&store.ValueMap().at(kKey), outside);
  EXPECT_EQ(outside->Value(), 2.0f);
  // The validation list must link to this same element and not to a copy of its own.
  EXPECT_EQ(&store.ToValidateMap().at(kKey).entry->second, outside);
}

// ---- curves

TEST(FinalCurveStore, MovingAverageAndMaximumButNoMean) {
  CTobrekkFinalCurveStore store;
  store.SetHistoryDepth(4);
  store.SetMovingAverageDepth(2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The older curve has three samples, the newer one four with a NaN in third place. That covers
  // both a missing sample and one that is not a number.
  const std::vector<std::vector<float>> steps = {{1, 6, 3}, {3, 4, nan, 9}};
  for (int index = 0; index < 2; ++index) {
    CMeasuringResultLimitCurve curve(Signal(steps[index]));
    // Each curve gets a limit, so that its absence from the maximum below means something.
    curve.Limit().emplace_back();
    store.InsertValue(kKey, curve, 1);
    store.CopyToHistoryStore(index);
    store.validated();
  }
  EXPECT_TRUE(store.ValueMapSectionHistory().begin()->second.memory().size() == 3u);
  // This curve awaits validation but was never copied, so it has no part in the averages. A
  // refused mean must leave it unchanged.
  store.InsertValue(kKey, CMeasuringResultLimitCurve(Signal({7, 7, 7, 7})), 1);
  EXPECT_FALSE(store.AverageHistory(false, TobrekkValueStore::average_mean));
  EXPECT_FALSE(store.AverageHistory(true, TobrekkValueStore::average_drop_partials));
  EXPECT_EQ(Samples(store.ValueMap().at(kKey)), (std::vector<float>{7, 7, 7, 7}));

  // Sample by sample over {1, 6, 3} and {3, 4, NaN, 9}: the larger of 1 and 3 is 3, of 6 and 4 is
  // 6, the NaN gives way to 3, and 9 has no older partner.
  EXPECT_TRUE(store.AverageHistory(false, TobrekkValueStore::average_max));
  const std::vector<float> max = Samples(store.ValueMap().at(kKey));
  ASSERT_EQ(max.size(), 4u) << "the newest curve's length";
  EXPECT_EQ(max[0], 3.0f);
  EXPECT_EQ(max[1], 6.0f);
  EXPECT_EQ(max[2], 3.0f) << "a NaN takes the older sample";
  EXPECT_EQ(max[3], 9.0f) << "beyond the older curve's samples the newest stays";
  EXPECT_TRUE(store.ValueMap().at(kKey).Limit().empty());
  EXPECT_EQ(store.ToValidateMap().at(kKey).entry->second.Limit().size(), 0u) << "the list refers to the new value";

  // The moving average gives (1 + 3) / 2 = 2 and (6 + 4) / 2 = 5. Unlike the maximum it passes the
  // NaN on, and the last sample is 9 / 2 = 4.5: the divisor stays 2 where one curve has no sample.
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_moving));
  const std::vector<float> average = Samples(store.ValueMap().at(kKey));
  ASSERT_EQ(average.size(), 4u);
  EXPECT_EQ(average[0], 2.0f);
  EXPECT_EQ(average[1], 5.0f);
  EXPECT_TRUE(std::isnan(average[2]));
  EXPECT_EQ(average[3], 4.5f) << "the older curve adds nothing where it has no sample";
}

// ---- matrices

QMatrix Matrix(float value) {
  QMatrix m;
  // A matrix of one by one without units. No samples are passed in, so the single element is set
  // on the next line.
  m.ImportData(nullptr, 1, 1.0f, CMeasuringUnit(cuNone), 1, 1.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuNone));
  m.data()[0] = value;
  return m;
}

// Turns the outcome into a string: the error's text, or an empty string if averaging ran through.
// Other kinds of exception are not caught and would fail the test.
std::string Thrown(CTobrekkFinalMatrixStore& store, TobrekkValueStore::history_average_mode_t mode) {
  try {
    store.AverageHistory(true, mode);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(FinalMatrixStore, AveragesNeedTheMissingNumerics) {
  // The suppression is global and is lifted on the last line of this test. The checks in between
  // are EXPECTs, which do not leave the function; an ASSERT that failed would skip that line.
  AfxSetMessageBoxSuppressed(true);
  CTobrekkFinalMatrixStore store;
  store.SetHistoryDepth(1);
  store.InsertValue(kKey, Matrix(4.0f), 1);
  // validated() is not called, so the matrix still awaits validation and the second copy further
  // down can take it again.
  store.CopyToHistoryStore(0);
  for (auto mode : {TobrekkValueStore::average_mean, TobrekkValueStore::average_moving,
                    TobrekkValueStore::average_drop_partials})
    EXPECT_EQ(Thrown(store, mode), "BUILD_NOIPP: illegal call to QLimitMatrix::operator/=()") << mode;
  // One entry needs no comparison, so the maximum succeeds where the averages above already fail
  // at the division.
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_max));
  EXPECT_EQ(store.ValueMap().find(kKey)->second.MatrixData()[0], 4.0f);

  // With two entries the work begins with adding or comparing them, so the first missing operation
  // is a different one and the messages change accordingly.
  store.SetHistoryDepth(2);
  store.CopyToHistoryStore(1);
  EXPECT_EQ(Thrown(store, TobrekkValueStore::average_mean), "BUILD_NOIPP: illegal call to QLimitMatrix::operator+=()");
  EXPECT_EQ(Thrown(store, TobrekkValueStore::average_max), "BUILD_NOIPP: illegal call to QLimitMatrix::maximize()");
  AfxSetMessageBoxSuppressed(false);
}

class FinalMatrixStoreDump : public pellarintest::MessageTest {};

TEST_F(FinalMatrixStoreDump, TheValueTableIsDumped) {
  CTobrekkFinalMatrixStore store;
  // Tag 0 is enough, because the dump shows the value table and not the lists.
  store.InsertValue(kKey, Matrix(1.0f), 0);
  store.DumpTables();
  const std::vector<std::wstring> texts = Texts();
  // One row between the opening and the closing line. The row's own text is not checked; the size
  // is asserted because the lines are then reached by index.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], L"<-\t<StoreMatrix>\n");
  EXPECT_EQ(texts[2], L"->\t<StoreMatrix>\n");
  // Cleared so that the last check sees the scalar store alone, which writes no lines at all.
  m_messages.clear();
  CTobrekkFinalScalarStore scalar;
  scalar.InsertValue(Scalar(kKey, 1.0f), 0);
  scalar.DumpTables();
  EXPECT_TRUE(m_messages.empty());
}

// ---- the value map's hash index

TEST(IndexedTreeMap, LookupsFollowEveryInsertAndErase) {
  TobrekkScalarValueMap map;
  // Four ways of adding for three keys: the third call meets an existing key and overwrites 1 with
  // 3, so the size is 3. Each way has to keep the hash index in step with the tree.
  map.emplace(kKey, CMeasuringResultLimitScalar(1.0f));
  map[QClavis(0, 0, 0, 0, 0, 0)].Value() = 2.0f;
  map.insert_or_assign(kKey, CMeasuringResultLimitScalar(3.0f));
  map.try_emplace(QClavis(5, 0, 0, 0, 0, 0), 4.0f);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.find(kKey)->second.Value(), 3.0f);
  EXPECT_EQ(map.begin()->first, QClavis(0, 0, 0, 0, 0, 0)) << "key order";
  map.erase(kKey);
  EXPECT_EQ(map.find(kKey), map.end());
  // The smallest key, all zeros, stands first. It is removed by iterator here, where the line
  // above removed by key; both must take it out of the index too.
  map.erase(map.begin());
  EXPECT_EQ(map.count(QClavis(0, 0, 0, 0, 0, 0)), 0u);
  TobrekkScalarValueMap copy(map);
  // Clearing the source shows that the copy's index refers to the copy's own elements. Had it
  // taken over the source's iterators, the lookup below would follow dead ones.
  map.clear();
  EXPECT_EQ(map.find(QClavis(5, 0, 0, 0, 0, 0)), map.end());
  ASSERT_NE(copy.find(QClavis(5, 0, 0, 0, 0, 0)), copy.end());
  EXPECT_EQ(copy.find(QClavis(5, 0, 0, 0, 0, 0))->second.Value(), 4.0f);
  // The third way of erasing, by range. The lookup afterwards goes through the index, which must
  // be empty along with the tree.
  copy.erase(copy.begin(), copy.end());
  EXPECT_TRUE(copy.empty());
  EXPECT_FALSE(copy.contains(QClavis(5, 0, 0, 0, 0, 0)));
}

// The flat list of keys that long walks read is always the tree's order,
// whichever way the map was changed.
TEST(IndexedTreeMap, TheOrderedListIsTheTreesOrderAfterEveryChange) {
  using Map = CIndexedTreeMap<QClavis, int, QClavisHash>;
  // Walks the tree and the ordered list separately and compares the two key sequences. It also
  // checks that each list entry's iterator leads to the element with that key. Calling it after
  // every change means the next change meets a list that has already been asked for.
  auto same = [](const Map& map) {
    std::vector<QClavis> tree;
    for (const auto& entry : map)
      tree.push_back(entry.first);
    std::vector<QClavis> flat;
    for (const auto& [key, at] : map.Ordered()) {
      EXPECT_EQ(at->first, key);
      flat.push_back(key);
    }
    return flat == tree;
  };
  Map map;
  EXPECT_TRUE(same(map));
  // The fifth key integer runs through 10, 20, 30, 40 and 50, which leaves gaps; the 25 added
  // below falls between the second and the third key.
  for (int p = 1; p <= 5; ++p)
    map.try_emplace(QClavis(1, 2, 3, 4, 10 * p, 6), p);
  EXPECT_TRUE(same(map)) << "added in order";
  map.insert({QClavis(1, 2, 3, 4, 25, 6), 7});
  EXPECT_TRUE(same(map)) << "one added in between";
  // 60 and 70 sort behind all others, so they extend the end again after the list has had a key
  // put in the middle.
  map.emplace(QClavis(1, 2, 3, 4, 60, 6), 8);
  map[QClavis(1, 2, 3, 4, 70, 6)] = 9;
  EXPECT_TRUE(same(map)) << "added behind again";
  map.erase(QClavis(1, 2, 3, 4, 70, 6));
  EXPECT_TRUE(same(map)) << "the last taken out";
  // Removing the first key moves every later one up a place, while removing the last one above
  // moves none.
  map.erase(map.begin());
  EXPECT_TRUE(same(map)) << "the first taken out";
  Map copy(map);
  EXPECT_TRUE(same(copy)) << "a copy";
  Map other;
  other.try_emplace(QClavis(2, 2, 3, 4, 5, 6), 1);
  // The second map's list is asked for before the swap, so both sides bring a list of their own
  // and each must end up with the right tree.
  ASSERT_TRUE(same(other));
  other.swap(map);
  EXPECT_TRUE(same(map));
  EXPECT_TRUE(same(other));
  // The single key came from the other map; the six that were here have gone over to it.
  EXPECT_EQ(map.Ordered().size(), 1u);
  Map moved(std::move(other));
  EXPECT_TRUE(same(moved)) << "moved";
  moved.clear();
  EXPECT_TRUE(moved.Ordered().empty());
  // Adding after clear() shows that the emptied list starts afresh and holds none of the former
  // keys.
  moved.try_emplace(QClavis(1, 1, 1, 1, 1, 1), 1);
  EXPECT_TRUE(same(moved)) << "after clearing";
}

}  // namespace finalstorestest
