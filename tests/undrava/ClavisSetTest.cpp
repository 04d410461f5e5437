// Key sets: containment with and without wildcards, the pair sets, removal,
// union, intersection and the completeness check; key filters in both modes.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include "UndravaTestSupport.h"

namespace undravatest {

using IdSet = CClavisSet::IdSet;
using PairSet = CClavisSet::PairSet;

// Judged by the pair sets checked at the end of this test, CClavis takes its six ids in the order
// mode, instrument, channel, location, parameter, sensor.
TEST(ClavisSet, ContainmentWithAndWithoutWildcards) {
  CClavisSet set;
  EXPECT_FALSE(set.valid());
  EXPECT_FALSE(set.contains(CClavis(1, 2, 3, 4, 5, 6))) << "an empty set matches nothing";

  set.insert(CClavis(1, 2, 3, 4, 5, 6), false);
  EXPECT_TRUE(set.valid());
  EXPECT_TRUE(set.contains(CClavis(1, 2, 3, 4, 5, 6)));
  EXPECT_TRUE(set & CClavis(1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(set.contains(CClavis(1, 2, 3, 4, 5, -1))) << "-1 in the key is no wildcard";
  EXPECT_FALSE(set.contains(CClavis(1, 2, 3, 4, 5, 7)));

  // A key of -1 without wildcard changes nothing.
  set.insert(CClavis(), false);
  // The second argument decides what -1 means. With false it is skipped, so the sensor set still
  // holds just the 6 from the first insert.
  EXPECT_EQ(set[Clavis::qSensor], (IdSet{6}));

  // With true, -1 goes in as a wildcard and pushes out the ids already there: the mode set goes
  // from {1} to {-1}, and the other five likewise.
  set.insert(CClavis(), true);
  for (unsigned i = 0; i < 6; ++i)
    EXPECT_EQ(set.ElementSet(i), (IdSet{-1})) << i;
  EXPECT_TRUE(set.contains(CClavis(9, 9, 9, 9, 9, 9)));
  EXPECT_TRUE(set.contains(CClavis()));
  // This overload asks about a single element by its index. Element 3 holds {-1} here, so an id
  // that was never inserted matches.
  EXPECT_TRUE(set.contains(3u, 12345));

  // Ids added beside a wildcard stay beside it.
  set += CClavis(7, -1, -1, -1, -1, -1);
  EXPECT_EQ(set[Clavis::qMode], (IdSet{-1, 7}));

  const int ids[6] = {1, 2, 3, 4, 5, 6};
  CClavisSet fromArray;
  fromArray += ids;
  EXPECT_TRUE(fromArray & ids);
  // Location comes first in this pair although channel precedes it in the key: ids 3 and 4 of the
  // array give the pair (4, 3).
  EXPECT_EQ(fromArray.LocaChanSet(), (PairSet{{4, 3}}));
  EXPECT_EQ(fromArray.InstrParamSet(), (PairSet{{2, 5}}));
}

TEST(ClavisSet, PairContainment) {
  CClavisSet wildParameter;
  wildParameter.insertInstrPar(2, -1, true);
  // A pair with a wildcard is not recorded as a pair. The answers below come from the element
  // sets: 2 is in {2} and 5 falls under {-1}, while 3 is in neither.
  EXPECT_TRUE(wildParameter.InstrParamSet().empty());
  EXPECT_TRUE(wildParameter.containsInstrPar(2, 5));
  EXPECT_FALSE(wildParameter.containsInstrPar(3, 5));

  CClavisSet exact;
  exact.insertInstrPar(2, 4, false);
  EXPECT_FALSE(exact.containsInstrPar(2, 5));
  EXPECT_TRUE(exact.containsInstrPar(2, 4));

  // Two pairs inserted together do not make their cross combinations.
  CClavisSet pairs;
  pairs.insert(CClavis(0, 1, 0, 0, 10, 0), false);
  pairs.insert(CClavis(0, 2, 0, 0, 20, 0), false);
  EXPECT_TRUE(pairs.containsInstrPar(1, 10));
  // Instrument 1 and parameter 20 are both in their element sets, but without a wildcard the
  // recorded pairs (1, 10) and (2, 20) decide.
  EXPECT_FALSE(pairs.containsInstrPar(1, 20));
  EXPECT_TRUE(pairs.contains(CClavis(0, 1, 0, 0, 20, 0))) << "element by element it is contained";

  CClavisSet wildInstrument;
  wildInstrument.insertInstrPar(-1, 7, true);
  EXPECT_TRUE(wildInstrument.containsInstrPar(99, 7));
  EXPECT_FALSE(wildInstrument.containsInstrPar(99, 8));
  // A wildcard replaces the ids of a set that has none yet.
  wildInstrument.insertInstrPar(-1, -1, true);
  EXPECT_EQ(wildInstrument[Clavis::qParameter], (IdSet{-1}));
  EXPECT_TRUE(wildInstrument.containsInstrPar(99, 8));

  CClavisSet locations;
  locations.insertLocaChan(4, 3, false);
  locations.insertLocaChan(5, 6, false);
  EXPECT_EQ(locations.LocaChanSet(), (PairSet{{4, 3}, {5, 6}}));
  EXPECT_TRUE(locations.containsLocaChan(4, 3));
  EXPECT_FALSE(locations.containsLocaChan(4, 6));
  // The wildcard replaces locations 4 and 5, while channel 6 is already present and stays single.
  // Location 77 then passes with channel 6 but not with 9, which the channel set lacks.
  locations.insertLocaChan(-1, 6, true);
  EXPECT_EQ(locations[Clavis::qLocation], (IdSet{-1}));
  EXPECT_EQ(locations[Clavis::qChannel], (IdSet{3, 6}));
  EXPECT_TRUE(locations.containsLocaChan(77, 6));
  EXPECT_FALSE(locations.containsLocaChan(77, 9));
}

TEST(ClavisSet, RemoveUniteIntersect) {
  CClavisSet set;
  set.insert(CClavis(1, 2, 3, 4, 5, 6), false);
  set.insert(CClavis(1, 7, 8, 9, 10, 11), false);
  // Removal works id by id and keeps no count of how many keys brought an id in. Both keys have
  // mode 1, so the mode set ends up empty although the second key's other ids and its pairs
  // remain.
  set -= CClavis(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(set[Clavis::qMode], IdSet{});
  EXPECT_EQ(set[Clavis::qInstrument], (IdSet{7}));
  EXPECT_EQ(set.InstrParamSet(), (PairSet{{7, 10}}));
  EXPECT_EQ(set.LocaChanSet(), (PairSet{{9, 8}}));

  CClavisSet any;
  any.insert(CClavis(), true);
  any -= CClavis();
  EXPECT_EQ(any[Clavis::qMode], IdSet{}) << "-1 is removed like any id";

  CClavisSet a;
  a.insert(CClavis(1, 2, 3, 4, 5, 6), false);
  CClavisSet b;
  b.insert(CClavis(1, 20, 30, 40, 50, 60), false);
  CClavisSet both = a;
  both |= b;
  EXPECT_EQ(both[Clavis::qMode], (IdSet{1}));
  EXPECT_EQ(both[Clavis::qInstrument], (IdSet{2, 20}));
  EXPECT_EQ(both.InstrParamSet(), (PairSet{{2, 5}, {20, 50}}));

  // Intersection: the other's wildcard keeps this set, this set's wildcard
  // takes the other's.
  CClavisSet left = both;
  // Writing through the index operator changes this one element set. The pair (40, 30) is still
  // found after the intersection, although neither side lists both of its ids any more.
  left[Clavis::qChannel] = {-1};
  CClavisSet right;
  right.insert(CClavis(1, 20, 30, 40, 50, 60), false);
  right[Clavis::qLocation] = {-1};
  left &= right;
  EXPECT_EQ(left[Clavis::qMode], (IdSet{1}));
  EXPECT_EQ(left[Clavis::qInstrument], (IdSet{20}));
  EXPECT_EQ(left[Clavis::qChannel], (IdSet{30}));
  // Element sets and pair sets are intersected separately. Location 4 survives through the other
  // side's wildcard, while its pair (4, 3) is dropped because the other side has no such pair.
  EXPECT_EQ(left[Clavis::qLocation], (IdSet{4, 40}));
  EXPECT_EQ(left.InstrParamSet(), (PairSet{{20, 50}}));
  EXPECT_EQ(left.LocaChanSet(), (PairSet{{40, 30}}));

  left.clear();
  EXPECT_FALSE(left.valid());
  EXPECT_TRUE(left.InstrParamSet().empty());
}

TEST(ClavisSet, CompletenessCheck) {
  CClavisSet full;
  full.insert(CClavis(1, 2, 3, 4, 5, 6), false);
  full.insert(CClavis(1, 7, 3, 8, 5, 6), false);
  // Emptied to match the chosen set, whose sensor set stays empty because its keys carry -1
  // without the wildcard flag.
  full[Clavis::qSensor].clear();

  CClavisSet chosen;
  chosen.insert(CClavis(1, 2, 3, 4, 5, -1), false);
  chosen.insert(CClavis(1, 7, 3, -1, 5, -1), false);
  // Each element set equal to its counterpart in the full set collapses to {-1}. Instruments {2,
  // 7} match and collapse; locations {4} against {4, 8} do not.
  chosen.completeness_check(full);
  EXPECT_EQ(chosen[Clavis::qMode], (IdSet{-1}));
  EXPECT_EQ(chosen[Clavis::qInstrument], (IdSet{-1}));
  EXPECT_EQ(chosen[Clavis::qLocation], (IdSet{4})) << "not every location was chosen";
  EXPECT_EQ(chosen[Clavis::qSensor], (IdSet{-1})) << "two empty sets count as equal";

  IdSet some{1, 2};
  // The first argument is rewritten only when the sets are equal, so this failing call must leave
  // {1, 2} intact for the next one.
  EXPECT_FALSE(CClavisSet::CheckForCompleteness(some, IdSet{1, 2, 3}));
  EXPECT_EQ(some, (IdSet{1, 2}));
  EXPECT_TRUE(CClavisSet::CheckForCompleteness(some, IdSet{1, 2}));
  EXPECT_EQ(some, (IdSet{-1}));
}

// Without entries the or mode passes keys too, although there is no entry that could suffice.
TEST(ClavisFilter, EmptyFilterLetsEveryKeyPass) {
  for (bool orSwitch : {false, true}) {
    const CClavisFilter filter(-1, orSwitch);
    EXPECT_FALSE(filter.Active());
    EXPECT_TRUE(filter.FilterMatch(CClavis(1, 2, 3, 4, 5, 6)));
    EXPECT_TRUE(filter.FilterMatch(CClavis()));
  }
}

TEST(ClavisFilter, UnmarkedEntryInBothModes) {
  struct Case {
    CClavis key;
    bool passesAnd;
    bool passesOr;
  };
  const Case cases[] = {
      {CClavis(1, 7, 3, 4, 5, 6), false, true},
      {CClavis(1, -1, 3, 4, 5, 6), false, false},
      {CClavis(1, 8, 3, 4, 5, 6), true, false},
      {CClavis(), false, false},
  };
  for (bool orSwitch : {false, true}) {
    CClavisFilter filter(-1, orSwitch);
    // Elements of -1 in the entry are not compared, so instrument 7 alone counts. Unmarked, it
    // passes differing keys in and mode (8 but not 7) and equal keys in or mode (7 but not 8). A
    // key whose instrument is -1 passes in neither.
    filter.append(CClavis(-1, 7, -1, -1, -1, -1), false);
    EXPECT_TRUE(filter.Active());
    for (const Case& c : cases)
      EXPECT_EQ(filter.FilterMatch(c.key), orSwitch ? c.passesOr : c.passesAnd)
          << "or " << orSwitch << " instrument " << c.key.Instrument();
  }
}

TEST(ClavisFilter, MarkedEntriesAndTestStep) {
  // And: every entry must pass; a marked entry passes on a hit.
  CClavisFilter all(-1, false);
  all.append(CClavis(-1, 7, 3, -1, -1, -1), true);
  all.append(CClavis(-1, -1, -1, -1, -1, 9), false);
  // One matching element is a hit: instrument 1 is not 7, but channel 3 matches. Sensor 8 differs
  // from 9, which satisfies the unmarked entry as well.
  EXPECT_TRUE(all.FilterMatch(CClavis(0, 1, 3, 0, 0, 8)));
  EXPECT_FALSE(all.FilterMatch(CClavis(0, 1, 2, 0, 0, 8))) << "the marked entry is not hit";
  EXPECT_FALSE(all.FilterMatch(CClavis(0, 7, 3, 0, 0, 9))) << "the unmarked entry does not differ";

  // Or: one entry suffices; a marked entry passes when an element differs.
  CClavisFilter any(-1, true);
  const SClavis marked{{-1, 7, 3, -1, -1, -1}};
  any.append(marked, true);
  // Channel 4 differs from 3, and that is enough even though instrument 7 agrees. In the last key
  // below, -1 does not count as differing.
  EXPECT_TRUE(any.FilterMatch(CClavis(0, 7, 4, 0, 0, 0)));
  EXPECT_FALSE(any.FilterMatch(CClavis(0, 7, 3, 0, 0, 0)));
  EXPECT_FALSE(any.FilterMatch(CClavis(0, -1, -1, 0, 0, 0)));

  // The test step: both set and unequal rejects before any entry is asked.
  CClavisFilter step(4, false);
  EXPECT_EQ(step.Mode(), 4);
  EXPECT_TRUE(step.FilterMatch(CClavis(4, 1, 1, 1, 1, 1)));
  EXPECT_TRUE(step.FilterMatch(CClavis(-1, 1, 1, 1, 1, 1)));
  // The filter has no entries, so the step alone causes this rejection; setting the mode to -1
  // lifts it.
  EXPECT_FALSE(step.FilterMatch(CClavis(5, 1, 1, 1, 1, 1)));
  step.SetMode(-1);
  EXPECT_TRUE(step.FilterMatch(CClavis(5, 1, 1, 1, 1, 1)));

  // Copies and moves carry the entries and switches.
  CClavisFilter copy(all);
  // A filter that had lost its entries would let this key pass, so the rejection shows that they
  // were copied.
  EXPECT_FALSE(copy.FilterMatch(CClavis(0, 1, 2, 0, 0, 8)));
  CClavisFilter moved(std::move(copy));
  EXPECT_TRUE(moved.Active());
  CClavisFilter assigned;
  assigned = any;
  // This key tells the modes apart: under and, the marked entry would be hit and pass it, so the
  // or switch must have been assigned too.
  EXPECT_FALSE(assigned.FilterMatch(CClavis(0, 7, 3, 0, 0, 0)));
  EXPECT_TRUE(assigned.FilterMatch(CClavis(0, 7, 4, 0, 0, 0)));
}

}  // namespace undravatest
