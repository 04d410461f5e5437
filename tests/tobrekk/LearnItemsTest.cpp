// Learned items under a clock of the test's own, and the order of the
// history keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "tobrekk/tobrekk.h"

namespace learnitemstest {

// Global because the clock is passed as a plain function pointer, which can carry no state. A test
// moves time by assigning here, and SetUp puts 1000 back so that no test starts at the time of the
// one before.
std::int64_t g_now = 1000;
std::int64_t TestClock() { return g_now; }

class LearnItems : public ::testing::Test {
protected:
  void SetUp() override {
    g_now = 1000;
    // Must be in place before a test builds its first item, since a new item takes both of its
    // times from the clock.
    TobrekkSetLearnClock(&TestClock);
  }
  // Takes TestClock out again, so that tests outside this fixture do not go on with a time that
  // stands still at g_now.
  void TearDown() override { TobrekkSetLearnClock(nullptr); }
};

TobrekkSigCurve Curve123() {
  const float samples[] = {1, 2, 3};
  TobrekkSigCurve c;
  c.ImportData(samples, 3, 1.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuNone));
  return c;
}

// A template because the three item types are checked by the same rules. The times are compared
// with 1000, so call it before the test moves g_now.
template <class Item>
void ExpectFresh(const Item& item) {
  EXPECT_EQ(item.ToLearn(), 0);
  EXPECT_EQ(item.Count(), 0u);
  EXPECT_EQ(item.Learning(), 1);
  EXPECT_EQ(item.FirstLearnTime(), 1000);
  EXPECT_EQ(item.LastLearnTime(), 1000);
}

}  // namespace learnitemstest

using namespace learnitemstest;

TEST_F(LearnItems, FreshItemsLearnOneValueAtTheClocksTime) {
  ExpectFresh(TobrekkLearnSValue());
  ExpectFresh(TobrekkLearnCurve());
  ExpectFresh(QLearnMatrix());
  // The arguments are values to learn, count, values being learned, mean and square mean. No time
  // is passed, so the clock supplies it here too.
  const TobrekkLearnSValue given(5, 3, 1, 2.0f, 4.5f);
  EXPECT_EQ(given.ToLearn(), 5);
  EXPECT_EQ(given.Count(), 3u);
  EXPECT_EQ(given.Mean(), 2.0f);
  EXPECT_EQ(given.SquareMean(), 4.5f);
  EXPECT_EQ(given.FirstLearnTime(), 1000);
}

TEST_F(LearnItems, InitResumeAndEndless) {
  TobrekkLearnSValue value(5, 3, 1, 2.0f, 4.5f);
  g_now = 2000;
  // Starting with 0 is allowed: nothing is left to learn, the count drops from 3 to 0 and both
  // times move to 2000.
  value.InitNewLearn(0);
  EXPECT_EQ(value.Learning(), 0);
  EXPECT_EQ(value.ToLearn(), 0);
  EXPECT_EQ(value.Count(), 0u);
  EXPECT_EQ(value.FirstLearnTime(), 2000);
  EXPECT_EQ(value.LastLearnTime(), 2000);

  // A newly built item brings back a count of 3 and nonzero means, so the zeros below can only
  // come from InitNewLearn.
  value = TobrekkLearnSValue(5, 3, 1, 2.0f, 4.5f);
  value.InitNewLearn(5);
  EXPECT_EQ(value.Mean(), 0.0f);
  EXPECT_EQ(value.SquareMean(), 0.0f);
  EXPECT_EQ(value.ToLearn(), 5);
  EXPECT_EQ(value.Learning(), 5);

  g_now = 3000;
  // Count() hands out a reference. With 4 in it, a resume that keeps the count can be told from a
  // start that clears it.
  value.Count() = 4;
  // Resuming moves only the last time to 3000; the first time stays at the 2000 of the start.
  value.ResumeLearn(2);
  EXPECT_EQ(value.Count(), 4u);
  EXPECT_EQ(value.FirstLearnTime(), 2000);
  EXPECT_EQ(value.LastLearnTime(), 3000);

  value.LearnEndless();
  // -1 stands for learning without end. Learning still holds the 2 given to ResumeLearn.
  EXPECT_EQ(value.ToLearn(), -1);
  EXPECT_EQ(value.Learning(), 2);
  EXPECT_EQ(value.Count(), 4u);
  EXPECT_EQ(value.LastLearnTime(), 3000);

  // Through the base, as the learn machines call it: a curve keeps its curves.
  TobrekkLearnCurve curve;
  curve.Average() = Curve123();
  curve.SqAverage() = Curve123();
  curve.Count() = 7;
  TobrekkLearnItemBase& item = curve;
  // The scalar item lost its means in InitNewLearn, but the curve loses only its count of 7. The
  // old samples stay until a value learned at count 1 replaces them.
  item.InitNewLearn(5);
  EXPECT_EQ(curve.Count(), 0u);
  EXPECT_EQ(curve.Average().size(), 3u);
  EXPECT_EQ(curve.SqAverage().begin()[2], 3.0f);
}

TEST_F(LearnItems, TupleHoldsTheSevenFieldsInFileOrder) {
  TobrekkLearnSValue value(5, 3, 1, 2.0f, 4.5f);
  // Makes the two times differ, so that the comparison below would notice them swapped.
  value.LastLearnTime() = 1001;
  auto fields = value.tuple();
  EXPECT_EQ(fields, std::make_tuple(5, 3u, 1, std::int64_t{1000}, std::int64_t{1001}, 2.0f, 4.5f));
  // The tuple holds references, not values: writing element 5 changes the item's own mean.
  std::get<5>(fields) = 7.0f;
  EXPECT_EQ(value.Mean(), 7.0f);
}

TEST_F(LearnItems, LearnedCurvesAndMatricesShareTheirSamples) {
  TobrekkLearnCurve curve;
  curve.Average() = Curve123();
  curve.ToLearn() = 4;
  TobrekkLearnCurve copy(curve);
  // Two owners of one sample buffer: copying an item copies the handle, not the samples.
  EXPECT_EQ(curve.Average().handle().use_count(), 2);
  EXPECT_EQ(copy.ToLearn(), 4);
  // Writing to the copy must give it samples of its own first, otherwise the first sample of the
  // source would turn from 1 to 0.
  copy.Average().ZeroData(3);
  EXPECT_EQ(curve.Average().begin()[0], 1.0f);

  // Moving passes the buffer on and leaves the source without a handle, so only the handle of the
  // source is looked at afterwards.
  TobrekkLearnCurve moved(std::move(curve));
  EXPECT_FALSE(curve.Average().handle());
  EXPECT_EQ(moved.Average().begin()[2], 3.0f);
  EXPECT_EQ(moved.ToLearn(), 4);

  QLearnMatrix matrix;
  const float samples[] = {1, 2, 3, 4};
  matrix.Average().ImportData(samples, 2, 1.0f, CMeasuringUnit(cuNone), 2, 1.0f, CMeasuringUnit(cuNone),
                              CMeasuringUnit(cuNone));
  QLearnMatrix matrixCopy;
  // Assignment has to share the samples just as copy construction does, hence again two owners.
  matrixCopy = matrix;
  EXPECT_EQ(matrix.Average().handle().use_count(), 2);
  EXPECT_EQ(TobrekkLearnSValue::s_version, 2u);
  EXPECT_EQ(TobrekkLearnCurve::s_version, 2u);
  EXPECT_EQ(QLearnMatrix::s_version, 2u);
}

TEST(TobrekkHistoryKeys, QIdx7AndQiqiOrderFieldByField) {
  // Each pair: the first sorts before the second.
  const std::vector<std::pair<QIdx7, QIdx7>> before = {
      {QIdx7(1, 2, 3, 4, 5, 6, 0), QIdx7(1, 2, 3, 4, 5, 6, 1)},
      {QIdx7(1, 2, 3, 4, 5, 6, 3), QIdx7(1, 2, 3, 4, 5, 7, 0)},
      {QIdx7(0, 9, 9, 9, 9, 9, 9), QIdx7(1, 0, 0, 0, 0, 0, 0)},
      {QIdx7(-1, 2, 3, 4, 5, 6, 0), QIdx7(0, 2, 3, 4, 5, 6, 0)},
      {QIdx7(1, 2, 3, 4, 5, 6, -2), QIdx7(1, 2, 3, 4, 5, 6, -1)},
  };
  // Checking both directions shows a strict order. A later field counts only when all earlier ones
  // are equal: in the second pair 6 < 7 in the sixth field decides although 3 > 0 follows. The
  // pairs with negative fields need a signed comparison, as unsigned -1 would sort last.
  for (const auto& [a, b] : before) {
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a == b);
  }
  const QIdx7 key(QClavis(1, 2, 3, 4, 5, 6), 8);
  EXPECT_TRUE(key == QIdx7(1, 2, 3, 4, 5, 6, 8));
  // A key must not sort before itself, or it could not serve in an ordered map.
  EXPECT_FALSE(key < key);
  EXPECT_TRUE(key.Clavis() == QClavis(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(key.Index(), 8);

  using Qiqi = CTobrekkTrackStoreBase::Qiqi;
  // The track key decides before the index: (-1, 9) comes before (0, -9) although 9 > -9.
  const std::vector<std::pair<Qiqi, Qiqi>> trackBefore = {
      {Qiqi(1, 5), Qiqi(2, 0)}, {Qiqi(1, 0), Qiqi(1, 1)}, {Qiqi(-1, 9), Qiqi(0, -9)}};
  for (const auto& [a, b] : trackBefore) {
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
  }
  EXPECT_TRUE(Qiqi(3, 4) == Qiqi(3, 4));
  EXPECT_EQ(Qiqi(3, 4).TrackKey(), 3);
  EXPECT_EQ(Qiqi(3, 4).Index(), 4);
}
