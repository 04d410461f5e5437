/*
 * Checks sets that select eight-element keys: there is one set of admitted values per element, and
 * a -1 inside a set admits any value. The rules for a single std::set are tested first, then the
 * class that keeps such sets for six clavis elements, type and bench. InstrParamSet and
 * LocaChanSet hold pairs of values and are filled along with the elements. A key passes when each
 * of its elements is admitted by its own set, so a single empty set rejects every key.
 */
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
  // A -1 in the set admits whatever is asked for, even beside other values and even for -1 itself.
  // An empty set admits nothing.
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
  // Any value but -1 is added whether or not widen is given. A -1 is ignored without widen; with
  // it the set shrinks to {-1}, unless it holds a -1 already, in which case {-1, 3} stays as it
  // is.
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
  // The wildcard is resolved before values are compared: {-1} with {2, 4} takes over {2, 4}, and
  // {1, 2} with {-1, 9} stays {1, 2}. A plain intersection would leave both empty. An empty side
  // gives an empty result even against {-1}.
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
  // Equal size is not enough; the values have to match, and a set that does not match is left
  // unchanged.
  Set same{1, 3};
  EXPECT_FALSE(QIdx8SetRules::Complete(same, Set{1, 2}));
  EXPECT_EQ(same, (Set{1, 3}));
  // Two empty sets count as equal.
  Set empty;
  EXPECT_TRUE(QIdx8SetRules::Complete(empty, Set{}));
  EXPECT_EQ(empty, Set{-1});
}

// A set whose every element set admits any value but the ones given.
CQIdx8Set AnyBut(unsigned element, const Set& values) {
  CQIdx8Set set;
  // An unset key inserted with widen puts {-1} into all eight sets. Replacing one of them then
  // makes that element the only one that restricts a key: it admits just the given values.
  set.insert(QIdx8(), true);
  set.ElementSet(element) = values;
  return set;
}

TEST(CQIdx8Set, AFreshSetIsNotValidAndAdmitsNothing) {
  const CQIdx8Set set;
  EXPECT_FALSE(set.valid());
  // The && here is the set's own operator, a test of the key against the set and not a logical
  // and. Even a key of unset elements is refused by empty sets.
  EXPECT_FALSE(set && QIdx8());
  EXPECT_FALSE(set.contains(QIdx8(1, 2, 3, 4, 5, 6, 7, 8)));
  EXPECT_FALSE(set && CClavis());
  for (unsigned element = 0; element < 8; ++element)
    EXPECT_FALSE(set.contains(element, -1)) << element;
}

TEST(CQIdx8Set, InsertOfAnUnsetKeyWidensOnlyWhenAsked) {
  CQIdx8Set narrow;
  // Without widen the -1 elements are skipped, so the set stays as empty as a fresh one.
  narrow.insert(QIdx8(), false);
  for (unsigned element = 0; element < 8; ++element)
    EXPECT_TRUE(narrow.ElementSet(element).empty()) << element;
  EXPECT_FALSE(narrow.valid());
  EXPECT_FALSE(narrow && QIdx8());

  CQIdx8Set wide;
  wide.insert(QIdx8(), true);
  for (unsigned element = 0; element < 8; ++element)
    EXPECT_EQ(wide.ElementSet(element), Set{-1}) << element;
  EXPECT_TRUE(wide.valid());
  EXPECT_TRUE(wide && QIdx8());
  EXPECT_TRUE(wide && QIdx8(1, 2, 3, 4, 5, 6, 7, 8));
  // Nothing was inserted as a pair, yet a wildcard element set admits them.
  EXPECT_TRUE(wide.InstrParamSet().empty());
  EXPECT_TRUE(wide.containsInstrPar(4, 7));
  EXPECT_TRUE(wide.containsLocaChan(6, 5));
}

TEST(CQIdx8Set, KeysAreTestedElementByElementTypeAndBenchLast) {
  // QIdx8 takes type and bench first and the six clavis elements after them, while the set numbers
  // the clavis elements 0 to 5, type 6 and bench 7.
  const CQIdx8Set types = AnyBut(CQIdx8Set::type_element, {3, 5});
  EXPECT_TRUE(types && QIdx8(5, 1, 1, 1, 1, 1, 1, 1));
  EXPECT_FALSE(types && QIdx8(4, 1, 1, 1, 1, 1, 1, 1));
  EXPECT_FALSE(types && QIdx8(-1, 1, 1, 1, 1, 1, 1, 1));
  // contains gives the same answer as &&. The -1 elements pass because their sets hold -1, not
  // because the key leaves them open.
  EXPECT_TRUE(types.contains(QIdx8(3, -1, -1, -1, -1, -1, -1, -1)));

  const CQIdx8Set benches = AnyBut(CQIdx8Set::bench_element, {9});
  EXPECT_TRUE(benches && QIdx8(0, 9, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(benches && QIdx8(0, 8, 0, 0, 0, 0, 0, 0));

  // Each clavis element of the key is its own element set's business.
  for (unsigned element = 0; element < 6; ++element) {
    const CQIdx8Set set = AnyBut(element, {42});
    QIdx8 key(0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(set && key) << element;
    // Clavis() gives access to the key's own elements, so this assignment changes the key. With 0
    // in that place it was refused; with 42 it passes.
    key.Clavis()[element] = 42;
    EXPECT_TRUE(set && key) << element;
  }

  // The clavis tests ignore type and bench.
  CQIdx8Set clavisOnly;
  // Adding a CClavis leaves type and bench empty. That is enough to refuse a full QIdx8, even one
  // whose type and bench are -1.
  clavisOnly += CClavis(1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(clavisOnly && CClavis(1, 2, 3, 4, 5, 6));
  EXPECT_TRUE(clavisOnly.contains(CClavis(1, 2, 3, 4, 5, 6)));
  EXPECT_FALSE(clavisOnly && CClavis(1, 2, 3, 4, 5, 7));
  EXPECT_FALSE(clavisOnly && QIdx8(-1, -1, 1, 2, 3, 4, 5, 6));
  EXPECT_TRUE(clavisOnly.TypeSet().empty());
}

TEST(CQIdx8Set, ContainsAnElementValueTakesTheSetOfItsNumber) {
  CQIdx8Set set;
  // Clavis element n holds the value n, so a mix-up of element numbers would show. Type 10 and
  // bench 11 are told apart the same way.
  set += QIdx8(10, 11, 0, 1, 2, 3, 4, 5);
  for (unsigned element = 0; element < 6; ++element) {
    EXPECT_TRUE(set.contains(element, static_cast<int>(element))) << element;
    EXPECT_FALSE(set.contains(element, 10)) << element;
  }
  EXPECT_TRUE(set.contains(6, 10));
  EXPECT_FALSE(set.contains(6, 11));
  EXPECT_TRUE(set.contains(7, 11));
  EXPECT_FALSE(set.contains(7, 10));
  set.BenchSet().insert(-1);
  EXPECT_TRUE(set.contains(7, 12345));
  EXPECT_TRUE(set.contains(7, -1));
  EXPECT_FALSE(set.contains(6, -1));
}

TEST(CQIdx8Set, AddingAndRemovingKeys) {
  CQIdx8Set set;
  // The clavis part is 1 2 3 4 5 6. Its second and fifth elements form the pair {2, 5}, its fourth
  // and third the pair {4, 3}. The bench of -1 adds nothing.
  set += QIdx8(3, -1, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(set.TypeSet(), Set{3});
  EXPECT_TRUE(set.BenchSet().empty());
  EXPECT_EQ(set.ElementSet(Clavis::qInstrument), Set{2});
  EXPECT_EQ(set.InstrParamSet(), (CClavisSet::PairSet{{2, 5}}));
  EXPECT_EQ(set.LocaChanSet(), (CClavisSet::PairSet{{4, 3}}));
  EXPECT_TRUE(set.containsInstrPar(2, 5));
  EXPECT_FALSE(set.containsInstrPar(2, 6));
  EXPECT_TRUE(set.containsLocaChan(4, 3));

  // A -1 in the key removes a -1 from the set.
  set.BenchSet() = {-1, 8};
  set -= QIdx8(3, -1, 1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(set.TypeSet().empty());
  EXPECT_EQ(set.BenchSet(), Set{8});
  EXPECT_TRUE(set.ElementSet(Clavis::qMode).empty());
  EXPECT_TRUE(set.InstrParamSet().empty());
  EXPECT_TRUE(set.LocaChanSet().empty());

  // insert without widen adds what is set; with widen a -1 turns a set into {-1}.
  CQIdx8Set wide;
  // The insert calls return the set, so they can be chained. The types 4 and 5 are both added,
  // while the bench of -1 leaves {7} alone.
  wide.insert(QIdx8(4, 7, 1, -1, 1, 1, 1, 1), false).insertTypeBench(5, -1, false);
  EXPECT_EQ(wide.TypeSet(), (Set{4, 5}));
  EXPECT_EQ(wide.BenchSet(), Set{7});
  EXPECT_TRUE(wide.ElementSet(Clavis::qInstrument).empty());
  // Order matters here: the type set first becomes {-1} and then gains 6, giving {-1, 6}. The
  // bench set first gains 9 and is then replaced by {-1}.
  wide.insertTypeBench(-1, 9, true).insert(QIdx8(6, -1, 1, -1, 1, 1, 1, 1), true);
  EXPECT_EQ(wide.TypeSet(), (Set{-1, 6}));
  EXPECT_EQ(wide.BenchSet(), Set{-1});
  EXPECT_EQ(wide.ElementSet(Clavis::qInstrument), Set{-1});
  wide.insertInstrPar(3, 4, false).insertLocaChan(-1, 2, true);
  EXPECT_TRUE(wide.InstrParamSet().count({3, 4}));
  EXPECT_EQ(wide.ElementSet(Clavis::qLocation), Set{-1});
}

TEST(CQIdx8Set, UnionAndIntersection) {
  CQIdx8Set a;
  a += QIdx8(1, 10, 1, 1, 1, 1, 1, 1);
  a.TypeSet() = {1, 2, 3};
  CQIdx8Set b;
  b += QIdx8(2, 20, 2, 1, 1, 1, 1, 1);
  b.TypeSet() = {2, 4};

  // Worked on as a copy, so that a can be checked for being unchanged and used again below.
  CQIdx8Set both = a;
  both |= b;
  EXPECT_EQ(both.TypeSet(), (Set{1, 2, 3, 4}));
  EXPECT_EQ(both.BenchSet(), (Set{10, 20}));
  EXPECT_EQ(both.ElementSet(Clavis::qMode), (Set{1, 2}));
  EXPECT_EQ(a.TypeSet(), (Set{1, 2, 3}));

  CQIdx8Set common = a;
  // Each element set is intersected on its own. Benches {10} and {20} share nothing, and an empty
  // set like that makes the result not valid.
  common &= b;
  EXPECT_EQ(common.TypeSet(), Set{2});
  EXPECT_TRUE(common.BenchSet().empty());
  EXPECT_TRUE(common.ElementSet(Clavis::qMode).empty());
  EXPECT_EQ(common.ElementSet(Clavis::qInstrument), Set{1});
  EXPECT_FALSE(common.valid());

  // With -1 for bench as well, this set admits anything, so the intersection takes over the sets
  // of b.
  CQIdx8Set any = AnyBut(CQIdx8Set::bench_element, {-1});
  any &= b;
  EXPECT_EQ(any.TypeSet(), (Set{2, 4}));
  EXPECT_EQ(any.BenchSet(), Set{20});

  CQIdx8Set kept = a;
  kept.TypeSet() = {1, 2};
  kept &= AnyBut(CQIdx8Set::type_element, {-1});
  EXPECT_EQ(kept.TypeSet(), (Set{1, 2}));
  EXPECT_EQ(kept.BenchSet(), Set{10});
}

TEST(CQIdx8Set, ASelectionOfAllTheReferenceOffersAdmitsAnyValue) {
  CQIdx8Set reference;
  // The reference ends up with types 1, 2 and 3, benches 5 and 6, modes 1 and 2, and instrument 1.
  reference += QIdx8(1, 5, 1, 1, 1, 1, 1, 1);
  reference += QIdx8(2, 6, 2, 1, 1, 1, 1, 1);
  reference.TypeSet().insert(3);

  CQIdx8Set selection;
  selection += QIdx8(1, 5, 1, 1, 1, 1, 1, 1);
  selection += QIdx8(2, 6, 1, 1, 1, 1, 1, 1);
  // Benches and instruments match the reference completely and become {-1}, so bench 77 and
  // instrument 99 are admitted afterwards. Types lack 3 and modes lack 2, so both keep their
  // values.
  selection.completeness_check(reference);
  EXPECT_EQ(selection.TypeSet(), (Set{1, 2}));
  EXPECT_EQ(selection.BenchSet(), Set{-1});
  EXPECT_EQ(selection.ElementSet(Clavis::qMode), Set{1});
  EXPECT_EQ(selection.ElementSet(Clavis::qInstrument), Set{-1});
  EXPECT_TRUE(selection && QIdx8(1, 77, 1, 99, 1, 1, 1, 1));

  reference.TypeSet() = {1, 2};
  selection.completeness_check(reference);
  EXPECT_EQ(selection.TypeSet(), Set{-1});
}

TEST(CQIdx8Set, ClearCopyAndTheAccessorsOfTypeAndBench) {
  CQIdx8Set set;
  set.insert(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), false);
  EXPECT_TRUE(set.valid());
  // The addresses are compared, so this shows that numbers 6 and 7 reach the type and bench sets
  // themselves and not copies.
  EXPECT_EQ(&set.ElementSet(6), &set.TypeSet());
  EXPECT_EQ(&set.ElementSet(7), &set.BenchSet());
  const CQIdx8Set& constant = set;
  EXPECT_EQ(&constant.ElementSet(6), &constant.TypeSet());
  EXPECT_EQ(&constant.ElementSet(7), &constant.BenchSet());
  EXPECT_EQ(&constant.ElementSet(0), &static_cast<const CClavisSet&>(set).ElementSet(0));

  CQIdx8Set copy(set);
  CQIdx8Set assigned;
  assigned = set;
  // The copies must hold their own sets, pairs included, or clearing the original would empty them
  // too.
  set.clear();
  EXPECT_FALSE(set.valid());
  for (unsigned element = 0; element < 8; ++element)
    EXPECT_TRUE(set.ElementSet(element).empty()) << element;
  EXPECT_TRUE(set.InstrParamSet().empty());
  for (const CQIdx8Set* kept : {&copy, &assigned}) {
    EXPECT_TRUE(*kept && QIdx8(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(kept->TypeSet(), Set{1});
    EXPECT_EQ(kept->BenchSet(), Set{2});
    EXPECT_TRUE(kept->containsLocaChan(6, 5));
  }
}

}  // namespace
