// The track stores: key numbering and its file form (checked against bytes
// written by hand), points by cell, the lists, the history and its four
// averages, and the units and intervals the parameter database gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "ServerLoading.h"
#include "TobrekkTestSupport.h"
#include "TrackStoreSupport.h"
#include "support/ByteBuilder.h"
#include "tobrekk/tobrekk.h"

namespace trackstoretest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::ByteBuilder;
using Mode = TobrekkValueStore::history_average_mode_t;

using namespace tracksupport;

// The key map as bytes, which lets a test compare the file form with a fixture built by hand.
Bytes Written(const CTobrekkTrackStoreBase& store) {
  CMemFile file;
  store.WriteKeyMap(file);
  return tobrekktest::MemFileBytes(file);
}

bool Read(CTobrekkTrackStoreBase& store, const Bytes& bytes) {
  // The file works directly on the vector's buffer, so the bytes must live until the read is over.
  // The cast is needed because the constructor takes a non-const pointer, though the buffer is
  // only read.
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  return store.ReadKeyMap(file);
}

// The numbering as a list sorted by number, so that two stores can be compared with one ==.
std::vector<std::pair<int, QClavis>> Numbering(const CTobrekkTrackStoreBase& store) {
  std::vector<std::pair<int, QClavis>> numbers;
  for (const auto& [number, key] : store.KeyPalvornMap())
    numbers.emplace_back(number.idx[0], key);
  return numbers;
}

// ----------------------------------------------------------- key numbering

TEST(TrackKeys, NumberedInOrderOfFirstInsertionUntilAPurge) {
  CTobrekkTrackScalarStore store;
  const QClavis k1(1, 2, 3, 4, 5, 6);
  const QClavis k2(0, 0, 0, 0, 0, 0);
  // A lookup never hands out a number: an unknown key gives -1 and an unknown number gives an
  // empty QClavis. Only inserting a value or GenerateKeyOfPalvorn() adds a key.
  EXPECT_EQ(store.KeyOfPalvorn(k1).idx[0], -1);
  EXPECT_EQ(store.PalvornOfKey(QIdx1(0)), QClavis());
  store.InsertValue(Scalar(k1, 0, 1), 0);
  store.InsertValue(Scalar(k2, 0, 1), 0);
  // The key is known already, so this adds a point and no number.
  store.InsertValue(Scalar(k1, 1, 1), 0);
  EXPECT_EQ(store.KeyOfPalvorn(k1).idx[0], 0);
  EXPECT_EQ(store.KeyOfPalvorn(k2).idx[0], 1);
  EXPECT_EQ(store.PalvornOfKey(QIdx1(1)), k2);
  EXPECT_EQ(store.PalvornKeyMap().size(), 2u);
  // For a known key the existing number comes back, here 1.
  EXPECT_EQ(store.GenerateKeyOfPalvorn(k2), 1u);

  // Purging drops the numbering together with the tracks. DismissValues() and
  // DeleteEntriesOfMode() leave the numbers in place.
  store.PurgeStore();
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(store.PalvornKeyMap().empty());
  EXPECT_EQ(store.GenerateKeyOfPalvorn(k2), 0u) << "numbering starts again";
}

TEST(TrackKeys, RangeOfAModeAndAssignedStructure) {
  CTobrekkTrackScalarStore store;
  for (const QClavis& key : {QClavis(2, 0, 0, 0, 0, 0), QClavis(1, 9, 9, 9, 9, 9), QClavis(1, -1, 0, 0, 0, 0),
                             QClavis(3, 0, 0, 0, 0, 0)})
    store.GenerateKeyOfPalvorn(key);
  // The keys are sorted index by index, so the keys of a mode lie side by side whatever their
  // order of insertion, and -1 comes before 9.
  auto [first, last] = store.PalvornKeyRange(1);
  ASSERT_EQ(std::distance(first, last), 2);
  EXPECT_EQ(first->first, QClavis(1, -1, 0, 0, 0, 0));
  // A mode without keys gives an empty range, so a loop over it does nothing.
  const auto none = store.PalvornKeyRange(7);
  EXPECT_EQ(none.first, none.second);

  CTobrekkTrackScalarStore copy;
  // The copy gets a key, a track and a list entry of its own, to show which of them the assignment
  // replaces.
  copy.InsertValue(Scalar(QClavis(5, 5, 5, 5, 5, 5), 0, 1.0f), 1);
  copy.AssignStructure(store);
  EXPECT_EQ(Numbering(copy), Numbering(store));
  EXPECT_EQ(copy.ToValidateMap().size(), 1u) << "tracks and lists stay";
  // The assignment removed this key from the numbering, so it is numbered anew, after the four
  // taken over (0 to 3).
  EXPECT_EQ(copy.GenerateKeyOfPalvorn(QClavis(5, 5, 5, 5, 5, 5)), 4u);
  // Assigning a store to itself must not clear the numbering before it is copied.
  copy.AssignStructure(copy);
  EXPECT_EQ(copy.PalvornKeyMap().size(), 5u);
}

// The 28-byte header, then 28 bytes per entry in key order.
Bytes KeyMapFixture() {
  ByteBuilder b;
  b.U32(28).Raw(std::string("++++++++")).U32(2).U32(1).U32(1).U32(2);
  b.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(1);
  b.U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(0);
  return b.Get();
}

TEST(TrackKeyMap, WrittenAsTheTableFormInKeyOrder) {
  CTobrekkTrackCurveStore store;
  // Generated in the reverse of key order, so the test would fail if the entries were written by
  // number.
  store.GenerateKeyOfPalvorn(QClavis(1, 2, 3, 4, 5, 6));
  store.GenerateKeyOfPalvorn(QClavis(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(Written(store), KeyMapFixture());
}

TEST(TrackKeyMap, ReadReplacesTheNumberingAndACutFileChangesNothing) {
  const Bytes fixture = KeyMapFixture();
  CTobrekkTrackCurveStore store;
  store.GenerateKeyOfPalvorn(QClavis(7, 7, 7, 7, 7, 7));
  const auto before = Numbering(store);
  // Every length from 0 to 83 bytes is tried, cuts inside the header and between two entries
  // included. The old numbering may be replaced only once everything has been read.
  for (std::size_t cut = 0; cut < fixture.size(); ++cut) {
    EXPECT_FALSE(Read(store, Bytes(fixture.begin(), fixture.begin() + cut))) << cut;
    EXPECT_EQ(Numbering(store), before) << cut;
  }
  ASSERT_TRUE(Read(store, fixture));
  EXPECT_EQ(Numbering(store),
            (std::vector<std::pair<int, QClavis>>{{0, QClavis(1, 2, 3, 4, 5, 6)}, {1, QClavis(0, 0, 0, 0, 0, 0)}}));
  // Reading replaces and does not merge: the key from before the read is unknown afterwards.
  EXPECT_EQ(store.KeyOfPalvorn(QClavis(7, 7, 7, 7, 7, 7)).idx[0], -1);
  EXPECT_EQ(store.GenerateKeyOfPalvorn(QClavis(8, 8, 8, 8, 8, 8)), 2u);
}

TEST(TrackKeyMap, TheFirstKeyWinsANumberAndNewKeysNeverShareOne) {
  // Two keys claim the number 1. The second is dropped, as two keys with one number would share a
  // track.
  ByteBuilder b;
  b.U32(28).Raw(std::string("++++++++")).U32(2).U32(1).U32(1).U32(2);
  b.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(1);
  b.U32(1).U32(1).U32(1).U32(1).U32(1).U32(1).U32(1);
  CTobrekkTrackScalarStore store;
  ASSERT_TRUE(Read(store, b.Get()));
  EXPECT_EQ(Numbering(store), (std::vector<std::pair<int, QClavis>>{{1, QClavis(0, 0, 0, 0, 0, 0)}}));
  // The entry count (2) is free; a map of {1} alone would offer 1 again.
  EXPECT_EQ(store.GenerateKeyOfPalvorn(QClavis(2, 2, 2, 2, 2, 2)), 2u);

  // One entry with the number 1: the entry count would offer 1 as the next number, so the store
  // has to go on to 2.
  ByteBuilder one;
  one.U32(28).Raw(std::string("++++++++")).U32(2).U32(1).U32(1).U32(1);
  one.U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(1);
  ASSERT_TRUE(Read(store, one.Get()));
  EXPECT_EQ(store.GenerateKeyOfPalvorn(QClavis(3, 3, 3, 3, 3, 3)), 2u) << "1 is taken";
}

// ----------------------------------------------------------- points and lists

TEST(TrackPoints, ACellHoldsOnePointAndCellsIterateInOrder) {
  CTobrekkTrackScalarStore store;
  const QClavis key(1, 2, 3, 4, 5, 6);
  // Cell 3 is inserted twice and the later value, 4, replaces the 2. InsertValue() returns the
  // point as stored.
  for (const auto& [cell, value] : std::vector<std::pair<std::int64_t, float>>{{7, 1}, {3, 2}, {5, 3}, {3, 4}})
    EXPECT_EQ(store.InsertValue(Scalar(key, cell, value), 0).Value(), value);
  EXPECT_EQ(Values(store, 0), (std::vector<std::pair<std::int64_t, float>>{{3, 4}, {5, 3}, {7, 1}}));
  EXPECT_EQ(store.GetTrackLength(key), 3);
  // -1 means that there is no such track.
  EXPECT_EQ(store.GetTrackLength(QClavis(9, 9, 9, 9, 9, 9)), -1);
  EXPECT_TRUE(store.ToValidateMap().empty()) << "tag 0 puts nothing on the list";
  EXPECT_TRUE(store.ValueMap().begin()->second.ValueUnit() == cuVolt);
}

TEST(TrackPoints, TheFirstTagStaysUntilAPromotion) {
  CTobrekkTrackScalarStore store;
  const QClavis key(1, 2, 3, 4, 5, 6);
  store.InsertValue(Scalar(key, 1, 1), 5);
  // The second insertion has a higher tag, but the track is on the list already, so the 5 stays;
  // only Promote() overwrites it.
  store.InsertValue(Scalar(key, 2, 1), 9);
  ASSERT_EQ(store.ToValidateMap().size(), 1u);
  EXPECT_EQ(store.ToValidateMap().begin()->second.tag, 5u);
  // The list entry points into the value map and holds no copy, so an entry must not outlive its
  // track.
  EXPECT_EQ(store.ToValidateMap().begin()->second.track, &store.ValueMap().begin()->second);
  EXPECT_TRUE(store.Promote(key, 9));
  EXPECT_EQ(store.ToValidateMap().begin()->second.tag, 9u);
  // Without a track there is nothing to put on the list.
  EXPECT_FALSE(store.Promote(QClavis(9, 9, 9, 9, 9, 9), 1));
}

TEST(TrackPoints, ListsFromValidationToEvaluationAndDeletionByMode) {
  CTobrekkTrackScalarStore store;
  const QClavis a(1, 2, 3, 4, 5, 6);
  const QClavis b(2, 2, 3, 4, 5, 6);
  auto point = Scalar(a, 1, 1);
  point.expire() = 1;  // a measurement
  store.InsertValue(point, 1);
  store.InsertValue(Scalar(b, 1, 1), 1);
  // Moves the entries from the validation list to the evaluation list, leaving the first one
  // empty.
  store.validated();
  EXPECT_TRUE(store.ToValidateMap().empty());
  EXPECT_EQ(store.ToEvaluateMap().size(), 2u);
  EXPECT_EQ(store.evaluation_matches(QIdx1(0), Tobrekk::end_measurement),
            CInstrumentTimesliceAssociator::expire_matches(1, Tobrekk::end_measurement));
  // A number that is not on the evaluation list matches no event.
  EXPECT_FALSE(store.evaluation_matches(QIdx1(5), Tobrekk::end_measurement));

  EXPECT_FALSE(store.empty(1));
  // Removes the track of mode 1 together with its entry on the evaluation list; mode 2 keeps both.
  store.DeleteEntriesOfMode(1, static_cast<Tobrekk::sequencer_events_t>(-1));
  EXPECT_TRUE(store.empty(1));
  EXPECT_FALSE(store.empty(2));
  // With -1 the question covers all modes, and the track of mode 2 is still there.
  EXPECT_FALSE(store.empty(-1));
  EXPECT_EQ(store.ToEvaluateMap().size(), 1u);
  EXPECT_EQ(store.KeyOfPalvorn(a).idx[0], 0) << "the numbering stays";
  store.DismissValues();
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(store.ToEvaluateMap().empty());
}

// Both tracks are of mode 1 and differ in context and expiry. The end of a measurement must
// therefore take away one and leave the other, which the mode alone could not decide.
TEST(TrackPoints, EventsRemoveTheTracksWhoseTimeSliceTheyEnd) {
  CTobrekkTrackScalarStore store;
  const QClavis measurement(1, 1, 1, 1, 1, 1);
  const QClavis mode(1, 2, 2, 2, 2, 2);
  auto a = Scalar(measurement, 1, 1);
  a.context() = 1u << 1;
  a.expire() = 1;
  auto b = Scalar(mode, 1, 1);
  b.context() = 1u << 2;
  b.expire() = 2;
  store.InsertValue(a, 1);
  store.InsertValue(b, 1);
  store.validated();
  // Inserted again after validated(), so that both tracks are on both lists and each list can be
  // checked by itself.
  store.InsertValue(a, 1);
  store.InsertValue(b, 1);

  // evaluated() clears only entries of the evaluation list and deletes no track.
  store.evaluated(Tobrekk::end_measurement);
  ASSERT_EQ(store.ToEvaluateMap().size(), 1u);
  EXPECT_EQ(store.ToEvaluateMap().begin()->first, QIdx1(1)) << "the mode's track waits for the end of the mode";
  EXPECT_EQ(store.ValueMap().size(), 2u) << "the track stays";

  // Here the track itself goes, and its entry on the validation list with it, as that entry would
  // otherwise point to a deleted track.
  store.DeleteEntriesOfMode(1, Tobrekk::end_measurement);
  EXPECT_EQ(store.ValueMap().size(), 1u);
  EXPECT_EQ(store.ValueMap().begin()->first, QIdx1(1));
  ASSERT_EQ(store.ToValidateMap().size(), 1u);
  EXPECT_EQ(store.ToValidateMap().begin()->first, QIdx1(1));
  store.DeleteEntriesOfMode(2, static_cast<Tobrekk::sequencer_events_t>(-1));
  EXPECT_EQ(store.ValueMap().size(), 1u) << "another mode";
}

TEST(TrackPoints, DeletingASpectrogramCountsItsPoints) {
  CTobrekkTrackCurveStore store;
  const QClavis key(1, 2, 3, 4, 5, 6);
  store.InsertValue(Curve(key, 1, {1, 2}), 1);
  store.InsertValue(Curve(key, 2, {1, 2}), 1);
  EXPECT_TRUE(store.ValueMap().begin()->second.ValueUnit() == cuVolt) << "the y unit";
  // Returns the number of points removed, two cells, and not the number of samples. A second call
  // finds nothing and returns 0.
  EXPECT_EQ(store.DeleteSpectrogram(key), 2u);
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(store.ToValidateMap().empty());
  EXPECT_EQ(store.DeleteSpectrogram(key), 0u);
  EXPECT_EQ(store.KeyOfPalvorn(key).idx[0], 0);
}

// ----------------------------------------------------------- history

// Copies the current track at the index after inserting one value per cell.
void Cycle(CTobrekkTrackScalarStore& store, const QClavis& key,
           const std::vector<std::pair<std::int64_t, float>>& points, int index) {
  // Starts from an empty track, so the history entry holds only the cells of this cycle. The copy
  // is made while the track is still on the validation list; validated() then moves it on.
  store.DismissValues();
  for (const auto& [cell, value] : points)
    store.InsertValue(Scalar(key, cell, value), 1);
  store.CopyToHistoryStore(index);
  store.validated();
}

// The indexes in the order of the history map: grouped by track and rising within a track.
std::vector<int> Indexes(const CTobrekkTrackScalarStore& store) {
  std::vector<int> indexes;
  for (const auto& entry : store.ValueMapSectionHistory())
    indexes.push_back(entry.first.Index());
  return indexes;
}

TEST(TrackHistory, KeepsTheNewestEntriesOfTheDepth) {
  const QClavis key(1, 2, 3, 4, 5, 6);
  // Five cycles with the indexes 0 to 4 for each depth. Depth 0 keeps nothing, and a depth above
  // the number of cycles keeps them all.
  struct {
    std::uint32_t depth;
    std::vector<int> kept;
  } const cases[] = {{0, {}}, {1, {4}}, {3, {2, 3, 4}}, {9, {0, 1, 2, 3, 4}}};
  for (const auto& c : cases) {
    CTobrekkTrackScalarStore store;
    store.SetHistoryDepth(c.depth);
    for (int index = 0; index < 5; ++index)
      Cycle(store, key, {{1, static_cast<float>(index)}}, index);
    EXPECT_EQ(Indexes(store), c.kept) << c.depth;
  }
}

TEST(TrackHistory, EveryTrackKeepsItsOwnEntries) {
  CTobrekkTrackScalarStore store;
  store.SetHistoryDepth(2);
  for (int index = 0; index < 3; ++index) {
    store.DismissValues();
    store.InsertValue(Scalar(QClavis(1, 1, 1, 1, 1, 1), 1, 1), 1);
    store.InsertValue(Scalar(QClavis(2, 2, 2, 2, 2, 2), 1, 1), 1);
    store.CopyToHistoryStore(index);
    store.validated();
  }
  // The depth of 2 holds for each track: both keep the indexes 1 and 2, four entries in all.
  EXPECT_EQ(Indexes(store), (std::vector<int>{1, 2, 1, 2}));
  store.DismissHistory();
  EXPECT_TRUE(store.ValueMapSectionHistory().empty());
}

// The averages read the history and write the result into the current track. A test can therefore
// average several times over the same history without one result entering the next.
class TrackAverages : public ::testing::Test {
protected:
  // The entries oldest first, under the indexes 0, 1, ...
  void History(const std::vector<std::vector<std::pair<std::int64_t, float>>>& entries) {
    // As deep as the list is long, so no entry is pushed out before it is averaged.
    m_store.SetHistoryDepth(static_cast<std::uint32_t>(entries.size()));
    for (std::size_t n = 0; n < entries.size(); ++n)
      Cycle(m_store, m_key, entries[n], static_cast<int>(n));
  }
  // Averages with true as first argument, as Cycle() leaves the track on the evaluation list and
  // not on the validation list. The result is read under number 0, the number of m_key as the
  // first key inserted.
  std::vector<std::pair<std::int64_t, float>> Averaged(Mode mode, bool expected = true) {
    EXPECT_EQ(m_store.AverageHistory(true, mode), expected);
    return Values(m_store, 0);
  }

  CTobrekkTrackScalarStore m_store;
  const QClavis m_key{1, 2, 3, 4, 5, 6};
};

TEST_F(TrackAverages, TheMeanPerCellCountsTheEntriesThatHaveIt) {
  // Cell 1 gives (1 + 2 + 6) / 3 = 3. Cell 2 is in one entry only and is divided by 1, not by 3.
  History({{{1, 1}, {2, 10}}, {{1, 2}}, {{1, 6}}});
  EXPECT_EQ(Averaged(TobrekkValueStore::average_mean),
            (std::vector<std::pair<std::int64_t, float>>{{1, 3}, {2, 10}}));
  const auto& point = m_store.ValueMap().begin()->second.Points().begin()->second;
  EXPECT_EQ(point.Average(), 0.0f);
  // The averaged track is back on the validation list, so that it is validated like a new one.
  EXPECT_EQ(m_store.ToValidateMap().size(), 1u);
  EXPECT_EQ(m_store.ToValidateMap().begin()->second.tag, 1u);
}

TEST_F(TrackAverages, TheMovingAverageTakesTheNewestEntriesOfItsDepth) {
  History({{{1, 1}}, {{1, 2}}, {{1, 6}}});
  // Depth 2 gives (2 + 6) / 2 = 4 and depth 1 the newest value, 6. Depth 0 sets no bound and gives
  // the mean of all three, 3, just as depth 3 does.
  struct {
    std::uint32_t depth;
    float value;
  } const cases[] = {{2, 4}, {0, 3}, {1, 6}, {3, 3}};
  for (const auto& c : cases) {
    m_store.SetMovingAverageDepth(c.depth);
    EXPECT_EQ(Averaged(TobrekkValueStore::average_moving), (std::vector<std::pair<std::int64_t, float>>{{1, c.value}}))
        << c.depth;
  }
}

TEST_F(TrackAverages, DropPartialsKeepsTheCellsEveryEntryHas) {
  // Cell 1 is missing in the oldest entry and drops out. The others give (2 + 20) / 2 = 11 and (4
  // + 30) / 2 = 17; if the empty entry counted, no cell would be left.
  History({{{2, 2}, {3, 4}}, {}, {{1, 10}, {2, 20}, {3, 30}}});
  EXPECT_EQ(Averaged(TobrekkValueStore::average_drop_partials),
            (std::vector<std::pair<std::int64_t, float>>{{2, 11}, {3, 17}}))
      << "the empty entry counts not";
}

TEST_F(TrackAverages, DropPartialsRemovesCellsBeyondTheOlderEntrysLast) {
  // Cell 5 lies behind the last cell of the older entry, where a walk through both in step has
  // already reached the end of one. It must go as well, leaving (2 + 10) / 2 = 6.
  History({{{1, 2}}, {{1, 10}, {5, 50}}});
  EXPECT_EQ(Averaged(TobrekkValueStore::average_drop_partials),
            (std::vector<std::pair<std::int64_t, float>>{{1, 6}}));
}

TEST_F(TrackAverages, TheMaximumIgnoresNotANumber) {
  // The NaN is in the oldest entry on purpose: no comparison with NaN is true, so a maximum that
  // started from it would never take the 5.
  History({{{1, std::numeric_limits<float>::quiet_NaN()}, {2, 7}}, {{1, 5}, {2, 3}}});
  EXPECT_EQ(Averaged(TobrekkValueStore::average_max), (std::vector<std::pair<std::int64_t, float>>{{1, 5}, {2, 7}}));
}

TEST_F(TrackAverages, ModesWithoutWorkAndTracksNotAwaitingValidation) {
  EXPECT_FALSE(m_store.AverageHistory(true, TobrekkValueStore::average_mean)) << "no history";
  History({{{1, 1}}, {{1, 3}}});
  m_store.InsertValue(Scalar(QClavis(7, 7, 7, 7, 7, 7), 1, 1), 1);
  m_store.validated();
  EXPECT_EQ(m_store.ToEvaluateMap().size(), 2u);
  // average_none returns false and leaves the lists alone.
  EXPECT_FALSE(m_store.AverageHistory(true, TobrekkValueStore::average_none));
  EXPECT_EQ(m_store.ToEvaluateMap().size(), 2u) << "mode 0 does nothing";
  // The value 5 averages nothing, as the 3 checked below shows, but it returns true and clears the
  // evaluation list.
  EXPECT_TRUE(m_store.AverageHistory(true, static_cast<Mode>(5)));
  EXPECT_TRUE(m_store.ToEvaluateMap().empty());
  // With false, a track is averaged only while it waits on the validation list; the promotion
  // below puts it there and gives (1 + 3) / 2 = 2.
  EXPECT_FALSE(m_store.AverageHistory(false, TobrekkValueStore::average_mean)) << "not on the validation list";
  EXPECT_EQ(Values(m_store, 0), (std::vector<std::pair<std::int64_t, float>>{{1, 3}}));
  m_store.Promote(m_key, 1);
  EXPECT_TRUE(m_store.AverageHistory(false, TobrekkValueStore::average_mean));
  EXPECT_EQ(Values(m_store, 0), (std::vector<std::pair<std::int64_t, float>>{{1, 2}}));
}

TEST(TrackCurveAverages, SumsAndMaximaTakeOnlyCurvesOfTheSameShape) {
  CTobrekkTrackCurveStore store;
  store.SetHistoryDepth(3);
  const QClavis key(1, 2, 3, 4, 5, 6);
  // The middle curve has the same length but a step of 0.25 instead of 0.5, so its samples belong
  // to other x positions.
  const std::vector<CMeasuringResultLimitCurve> entries = {Curve(key, 1, {1, 8}), Curve(key, 1, {9, 9}, 0.25f),
                                                          Curve(key, 1, {3, 2})};
  for (std::size_t n = 0; n < entries.size(); ++n) {
    store.DismissValues();
    store.InsertValue(entries[n], 1);
    store.CopyToHistoryStore(static_cast<int>(n));
    store.validated();
  }
  // Reads the first point of the first track at each call, so it shows the result of the latest
  // averaging.
  const auto samples = [&store] {
    const auto& point = store.ValueMap().begin()->second.Points().begin()->second;
    return std::vector<float>(point.begin(), point.begin() + point.memory().size());
  };
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_mean));
  // Only the first and third curves are added, but the divisor is 3: (1 + 3) / 3 and (8 + 2) / 3.
  EXPECT_EQ(samples(), (std::vector<float>{4.0f / 3, 10.0f / 3})) << "the other step is left out, yet counted";
  EXPECT_TRUE(store.AverageHistory(true, TobrekkValueStore::average_max));
  // The two 9s of the curve left out would otherwise be the maximum.
  EXPECT_EQ(samples(), (std::vector<float>{3, 8}));
}

// ----------------------------------------------------------- parameter database

using TrackUnits = TrackTablesTest;

TEST_F(TrackUnits, DimensionsCountTheRowsWithoutAGap) {
  CTobrekkTrackScalarStore store;
  // Trigger 6 has rows for the dimensions 1, 2 and 4. The count stops at the missing 3, so the row
  // for 4 is not reached.
  EXPECT_EQ(store.GetTrackDimension(kTwoVarying), 2);
  EXPECT_EQ(store.GetTrackDimension(kSpectrum), 1);
  EXPECT_EQ(store.GetTrackDimension(QClavis(1, 2008, 3, -1, 99, -1)), 0) << "no trigger";
}

TEST_F(TrackUnits, IntervalsOfTheVaryingDimension) {
  CTobrekkTrackScalarStore store;
  CTriggerStore::CInterval interval;
  // Returns the zero-based index of the one varying dimension. With two of them, with none or
  // without a trigger there is no single axis, and the result is -1.
  EXPECT_EQ(store.GetTrackInterval(kSpectrum, interval), 0);
  EXPECT_EQ(interval.start(), 1000.0f);
  EXPECT_EQ(interval.stop(), 3000.0f);
  EXPECT_EQ(interval.len(), 20u);
  EXPECT_EQ(store.GetTrackInterval(kTwoVarying, interval), -1);
  EXPECT_EQ(store.GetTrackInterval(kFixed, interval), -1);
  EXPECT_EQ(store.GetTrackInterval(1, 99, interval), -1);
}

TEST_F(TrackUnits, AStandardUnitIdWritesItsTextIntoTheRow) {
  CTobrekkTrackScalarStore store;
  store.InsertValue(Scalar(kSpectrum, 1, 1), 0);
  const CMeasuringUnit expected(static_cast<commonUnits>(5), 3);
  // The track keeps the position unit it got with its first point; signal 11 gives unit id 5 with
  // prefix 3.
  EXPECT_TRUE(store.ValueMap().begin()->second.PositionUnit() == expected) << "taken at the first point";
  CMeasuringUnit position;
  CMeasuringUnit value;
  // The last argument is the dimension as numbered in the trigger rows, from 1, unlike the
  // zero-based result of GetTrackInterval().
  EXPECT_TRUE(store.GetTrackUnits(kSpectrum, position, value, 1));
  EXPECT_TRUE(position == expected);
  EXPECT_TRUE(value == cuVolt);
  const auto& row = CQtParamInstance().AppSignalProperty().find(QIdx1(11))->second;
  // The row was loaded with the text "x"; working out the unit has replaced it in the parameter
  // table itself.
  EXPECT_EQ(std::wstring(row.unit_text), std::wstring(expected.prefixunit(false).GetString()));
}

TEST_F(TrackUnits, DashesGiveTheDefaultUnitAndMissingRowsAreReported) {
  CTobrekkTrackScalarStore store;
  for (const QClavis& key : {kDashes, kNoProperty})
    store.InsertValue(Scalar(key, 1, 1), 0);
  // Second is a marker that none of these keys would give, so it shows whether a call wrote to the
  // unit or left it alone.
  CMeasuringUnit position(cuSecond);
  CMeasuringUnit value;
  EXPECT_TRUE(store.GetTrackUnits(kDashes, position, value, 1));
  // The row of signal 12 does name a unit id, but the text "----" takes precedence and gives the
  // default unit.
  EXPECT_TRUE(position == CMeasuringUnit());
  position = CMeasuringUnit(cuSecond);
  EXPECT_FALSE(store.GetTrackUnits(kNoProperty, position, value, 1)) << "a signal without properties";
  // A failed call must leave the caller's unit as it was.
  EXPECT_TRUE(position == cuSecond);
  value = CMeasuringUnit(cuSecond);
  EXPECT_FALSE(store.GetTrackUnits(kSpectrum, position, value, 1)) << "no track";
  EXPECT_TRUE(value == cuSecond);
  EXPECT_FALSE(store.GetTrackUnits(kDashes, position, value, 2)) << "no row of that dimension";
}

}  // namespace trackstoretest
