#include <gtest/gtest.h>

#include <pellarin/pellarin.h>

#include <set>
#include <vector>

namespace {

using Set = std::set<int>;

TEST(QIdx8SetRules, AdmissionTreatsMinusOneInTheSetAsAnyValue) {
  const Set typeSet{3, 5};
  EXPECT_TRUE(QIdx8SetRules::Admits(typeSet, 5));
  EXPECT_FALSE(QIdx8SetRules::Admits(typeSet, 4));
  // A -1 in a key is no wildcard.
  EXPECT_FALSE(QIdx8SetRules::Admits(typeSet, -1));
  EXPECT_TRUE(QIdx8SetRules::Admits(Set{-1}, 4));
  EXPECT_TRUE(QIdx8SetRules::Admits(Set{-1}, -1));
  EXPECT_TRUE(QIdx8SetRules::Admits(Set{-1, 7}, 8));
  EXPECT_FALSE(QIdx8SetRules::Admits(Set{}, -1));
  EXPECT_FALSE(QIdx8SetRules::Admits(Set{}, 0));
}

TEST(QIdx8SetRules, InsertWithAndWithoutWiden) {
  struct Case {
    Set before;
    int value;
    bool widen;
    Set after;
  };
  const std::vector<Case> cases = {
      {{}, 7, false, {7}},
      {{}, 7, true, {7}},
      {{3}, 7, true, {3, 7}},
      {{-1}, 7, false, {-1, 7}},
      {{}, -1, false, {}},
      {{3, 5}, -1, false, {3, 5}},
      {{}, -1, true, {-1}},
      {{3, 5}, -1, true, {-1}},
      {{-1, 3}, -1, true, {-1, 3}},
  };
  for (const Case& c : cases) {
    Set set = c.before;
    QIdx8SetRules::Insert(set, c.value, c.widen);
    EXPECT_EQ(set, c.after) << "value " << c.value << (c.widen ? " widened" : "");
  }
}

TEST(QIdx8SetRules, IntersectionKeepsWhatBothAdmit) {
  struct Case {
    Set mine;
    Set other;
    Set after;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3}, {2, 4}, {2}},
      {{-1}, {2, 4}, {2, 4}},
      {{1, 2}, {-1}, {1, 2}},
      {{1, 2}, {-1, 9}, {1, 2}},
      {{-1}, {}, {}},
      {{1, 2}, {}, {}},
      {{}, {1}, {}},
      {{1, 2}, {3}, {}},
  };
  for (const Case& c : cases) {
    Set set = c.mine;
    QIdx8SetRules::Intersect(set, c.other);
    EXPECT_EQ(set, c.after);
  }
}

TEST(QIdx8SetRules, ASetHoldingAllOfTheReferenceBecomesAny) {
  Set set{1, 2};
  EXPECT_TRUE(QIdx8SetRules::Complete(set, Set{1, 2}));
  EXPECT_EQ(set, Set{-1});
  Set partial{1, 2};
  EXPECT_FALSE(QIdx8SetRules::Complete(partial, Set{1, 2, 3}));
  EXPECT_EQ(partial, (Set{1, 2}));
  Set same{1, 3};
  EXPECT_FALSE(QIdx8SetRules::Complete(same, Set{1, 2}));
  EXPECT_EQ(same, (Set{1, 3}));
  // Two empty sets count as equal.
  Set empty;
  EXPECT_TRUE(QIdx8SetRules::Complete(empty, Set{}));
  EXPECT_EQ(empty, Set{-1});
}

}  // namespace
