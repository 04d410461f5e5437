#include <gtest/gtest.h>

#include <pellarin/pellarin.h>
#include <pellarin/peer/PeerTables.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <map>
#include <vector>

namespace {

// A record without a polymorphic base, as some tables hold.
struct RcRecord {
  int value = 0;
};

using RcVectorMap = CDbUniqueMap<QIdx1, RcRecord>;

std::vector<int> Keys(const RcVectorMap& map) {
  std::vector<int> keys;
  for (const auto& pair : map)
    keys.push_back(pair.first.idx[0]);
  return keys;
}

std::pair<QIdx1, RcRecord> RcRow(int key, int value) { return {QIdx1(key), RcRecord{value}}; }

TEST(CUniqueVectorMap, KeepsKeysInOrderWhateverTheOrderOfInsertion) {
  const std::vector<std::vector<int>> orders = {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {3, 2, 1}};
  for (const auto& order : orders) {
    RcVectorMap map;
    for (int key : order) {
      const auto [position, inserted] = map.insert(RcRow(key, key * 10));
      EXPECT_TRUE(inserted);
      EXPECT_EQ(position->first.idx[0], key);
      EXPECT_EQ(position->second.value, key * 10);
    }
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2, 3}));
  }
}

TEST(CUniqueVectorMap, TheFirstOfTwoEqualKeysStays) {
  RcVectorMap map;
  map.insert(RcRow(1, 10));
  map.insert(RcRow(2, 20));
  map.insert(RcRow(3, 30));
  const auto [position, inserted] = map.insert(RcRow(2, 99));
  EXPECT_FALSE(inserted);
  EXPECT_EQ(position, map.find(QIdx1(2)));
  EXPECT_EQ(position->second.value, 20);
  // The same through a hint, right or wrong.
  EXPECT_FALSE(map.insert(map.find(QIdx1(2)), RcRow(2, 98)).second);
  EXPECT_FALSE(map.insert(map.begin(), RcRow(3, 97)).second);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.find(QIdx1(2))->second.value, 20);
  EXPECT_EQ(map.find(QIdx1(3))->second.value, 30);
}

TEST(CUniqueVectorMap, PairsAppendedUnorderedSettleAsInsertedOneByOne) {
  struct Case {
    std::vector<std::pair<int, int>> rows;
    std::vector<std::pair<int, int>> settled;
  };
  std::vector<Case> cases = {
      {{}, {}},
      {{{1, 10}, {2, 20}, {3, 30}}, {{1, 10}, {2, 20}, {3, 30}}},
      {{{3, 30}, {1, 10}, {2, 20}}, {{1, 10}, {2, 20}, {3, 30}}},
      // The first pair of a key stays, wherever its repetitions stand.
      {{{2, 1}, {1, 2}, {2, 3}, {1, 4}, {2, 5}, {0, 6}}, {{0, 6}, {1, 2}, {2, 1}}},
      {{{5, 1}, {5, 2}}, {{5, 1}}},
  };
  // Many rows with keys repeating in no order; the expected pairs are the
  // first row of each key.
  Case many;
  std::map<int, int> first;
  for (int i = 0; i < 5000; ++i) {
    const int key = (i * 7919) % 1201 - 600;
    many.rows.emplace_back(key, i);
    first.emplace(key, i);
  }
  many.settled.assign(first.begin(), first.end());
  cases.push_back(many);
  for (const Case& c : cases) {
    RcVectorMap appended;
    RcVectorMap inserted;
    for (const auto& [key, value] : c.rows) {
      appended.append_unordered(QIdx1(key), RcRecord{value});
      inserted.insert(RcRow(key, value));
    }
    appended.settle();
    std::vector<std::pair<int, int>> settled;
    for (const auto& pair : appended)
      settled.emplace_back(pair.first.idx[0], pair.second.value);
    EXPECT_EQ(settled, c.settled);
    EXPECT_EQ(Keys(appended), Keys(inserted));
    for (const auto& [key, value] : c.settled)
      EXPECT_EQ(appended.find(QIdx1(key))->second.value, value);
  }
}

TEST(CUniqueVectorMap, FindsByBisection) {
  RcVectorMap map;
  EXPECT_EQ(map.find(QIdx1(1)), map.end());
  for (int key = -1; key < 40; key += 3)
    map.insert(RcRow(key, key));
  EXPECT_EQ(map.find(QIdx1(-1)), map.begin());
  EXPECT_EQ(map.find(QIdx1(38))->second.value, 38);
  EXPECT_EQ(map.find(QIdx1(41)), map.end());
  EXPECT_EQ(map.find(QIdx1(-2)), map.end());
  EXPECT_EQ(map.find(QIdx1(3)), map.end());
  EXPECT_EQ(map.lower_bound(QIdx1(3))->first.idx[0], 5);
  const RcVectorMap& constant = map;
  EXPECT_EQ(constant.find(QIdx1(20))->second.value, 20);
}

TEST(CUniqueVectorMap, AHintOutOfOrderStillInsertsInPlace) {
  RcVectorMap map;
  map.insert(RcRow(10, 0));
  map.insert(RcRow(20, 0));
  map.insert(RcRow(30, 0));
  struct Case {
    int hintIndex;  // position of the hint, size() for the end
    int key;
  };
  // Beginning for a larger key, end for a smaller one, a middle hint on the
  // wrong side, and hints that are right.
  const std::vector<Case> cases = {{0, 25}, {5, 5}, {1, 35}, {4, 15}, {0, 1}, {7, 40}};
  for (const Case& c : cases) {
    const auto [position, inserted] = map.insert(map.begin() + c.hintIndex, RcRow(c.key, c.key));
    EXPECT_TRUE(inserted) << c.key;
    EXPECT_EQ(position->first.idx[0], c.key);
  }
  EXPECT_EQ(Keys(map), (std::vector<int>{1, 5, 10, 15, 20, 25, 30, 35, 40}));
}

TEST(CUniqueVectorMap, GrowsByHalfItsCapacity) {
  RcVectorMap map;
  std::vector<std::size_t> capacities;
  std::vector<int> reallocatedAt;
  const RcVectorMap::value_type* storage = nullptr;
  for (int i = 1; i <= 14; ++i) {
    map.insert(RcRow(i % 2 ? 100 - i : i, i));  // appended and inserted in front
    if (map.capacity() != (capacities.empty() ? 0 : capacities.back()) || &*map.begin() != storage) {
      reallocatedAt.push_back(i);
      capacities.push_back(map.capacity());
    }
    storage = &*map.begin();
  }
  EXPECT_EQ(reallocatedAt, (std::vector<int>{1, 2, 3, 4, 5, 7, 10, 14}));
  EXPECT_EQ(capacities, (std::vector<std::size_t>{1, 2, 3, 4, 6, 9, 13, 19}));
}

TEST(CUniqueVectorMap, ClearKeepsTheCapacityForTheNextRead) {
  RcVectorMap map;
  for (int i = 0; i < 100; ++i)
    map.insert(RcRow(i, i));
  const std::size_t capacity = map.capacity();
  const auto* storage = &*map.begin();
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.capacity(), capacity);
  for (int i = 0; i < 100; ++i)
    map.insert(map.end(), RcRow(i, i));
  EXPECT_EQ(&*map.begin(), storage);
  EXPECT_EQ(map.capacity(), capacity);

  RcVectorMap reserved;
  reserved.reserve(50);
  EXPECT_EQ(reserved.capacity(), 50u);
  EXPECT_TRUE(reserved.empty());
}

// An allocator that can address only a few elements, so the limit is near.
template <class T>
struct RcSmallAllocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = RcSmallAllocator<U>;
  };
  RcSmallAllocator() = default;
  template <class U>
  RcSmallAllocator(const RcSmallAllocator<U>&) {}
  std::size_t max_size() const { return 5; }
};

// Counts the blocks given back, so that a map that leaves its block alone
// shows it.
template <class T>
struct RcCountingAllocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = RcCountingAllocator<U>;
  };
  RcCountingAllocator() = default;
  template <class U>
  RcCountingAllocator(const RcCountingAllocator<U>&) {}
  void deallocate(T* p, std::size_t n) {
    ++s_freed;
    std::allocator<T>::deallocate(p, n);
  }
  static inline int s_freed = 0;
};

TEST(CUniqueVectorMap, AnAbandonedBlockIsNeverFreed) {
  using CountedMap =
      CUniqueVectorMap<QIdx1, RcRecord, std::less<QIdx1>, RcCountingAllocator<std::pair<QIdx1, RcRecord>>>;
  const std::pair<QIdx1, RcRecord>* block = nullptr;
  RcCountingAllocator<std::pair<QIdx1, RcRecord>>::s_freed = 0;
  {
    CountedMap map;
    map.reserve(3);
    map.insert(RcRow(1, 10));
    map.insert(RcRow(2, 20));
    block = &*map.begin();
    map.abandon();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.capacity(), 0u);
  }
  EXPECT_EQ((RcCountingAllocator<std::pair<QIdx1, RcRecord>>::s_freed), 0);
  EXPECT_EQ(block[1].second.value, 20);
}

TEST(CUniqueVectorMap, StopsAtTheLargestCountWithVectorTooLong) {
  using SmallMap = CUniqueVectorMap<QIdx1, RcRecord, std::less<QIdx1>, RcSmallAllocator<std::pair<QIdx1, RcRecord>>>;
  SmallMap map;
  std::vector<std::size_t> capacities;
  for (int i = 0; i < 5; ++i) {
    map.insert(RcRow(i, i));
    capacities.push_back(map.capacity());
  }
  // 4 would grow to 6; the largest count is 5.
  EXPECT_EQ(capacities, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
  try {
    map.insert(RcRow(9, 9));
    FAIL() << "no length error";
  } catch (const std::length_error& error) {
    EXPECT_STREQ(error.what(), "vector too long");
  }
  EXPECT_EQ(map.size(), 5u);
  EXPECT_THROW(map.reserve(6), std::length_error);
}

// A record whose copy fails once a number of copies have been made.
struct RcFragile {
  static inline int s_copiesLeft = -1;  // -1: never fails
  int value = 0;
  explicit RcFragile(int v) : value(v) {}
  RcFragile(const RcFragile& other) : value(other.value) {
    if (s_copiesLeft == 0)
      throw std::runtime_error("copy");
    if (s_copiesLeft > 0)
      --s_copiesLeft;
  }
  RcFragile& operator=(const RcFragile&) = default;
};

TEST(CUniqueVectorMap, AFailedGrowthLeavesTheMapAsItWas) {
  CDbUniqueMap<QIdx1, RcFragile> map;
  for (int i = 0; i < 4; ++i)
    map.insert({QIdx1(i * 2), RcFragile(i)});
  ASSERT_EQ(map.size(), map.capacity());
  const auto* storage = &*map.begin();
  // Fails while the pairs move to the new storage, and, in a second round,
  // at once when the new pair is copied.
  const std::pair<QIdx1, RcFragile> row(QIdx1(3), RcFragile(9));
  for (int copies : {1, 0}) {
    RcFragile::s_copiesLeft = copies;
    EXPECT_THROW(map.insert(row), std::runtime_error);
    RcFragile::s_copiesLeft = -1;
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(&*map.begin(), storage);
    int i = 0;
    for (const auto& pair : map) {
      EXPECT_EQ(pair.first.idx[0], i * 2);
      EXPECT_EQ(pair.second.value, i);
      ++i;
    }
  }
}

TEST(CUniqueTreeMap, TakesItsNodesFromTheSharedPool) {
  CUniqueTreeMap<QIdx1, QIdxName> map;
  EXPECT_EQ(map.get_allocator().resource(), heap_pool());
  EXPECT_EQ(heap_pool(), heap_pool());
  EXPECT_TRUE(map.insert({QIdx1(2), QIdxName(L"two")}).second);
  const auto copy = map;
  EXPECT_EQ(copy.get_allocator().resource(), heap_pool());
  EXPECT_EQ(copy.size(), 1u);
}

TEST(CUniqueTreeMap, KeepsTheFirstPairOfAKeyUnlessAssigned) {
  CUniqueTreeMap<QIdx1, QIdxName> map;
  map.insert(map.end(), {QIdx1(5), QIdxName(L"five")});
  map.insert(map.end(), {QIdx1(1), QIdxName(L"one")});
  const auto [position, inserted] = map.insert({QIdx1(5), QIdxName(L"other")});
  EXPECT_FALSE(inserted);
  EXPECT_STREQ(position->second.name, L"five");
  EXPECT_EQ(map.begin()->first.idx[0], 1);

  EXPECT_FALSE(map.insert_or_assign(QIdx1(5), QIdxName(L"FIVE")).second);
  EXPECT_STREQ(map.find(QIdx1(5))->second.name, L"FIVE");
  EXPECT_TRUE(map.insert_or_assign(QIdx1(7), QIdxName(L"seven")).second);
  EXPECT_EQ(map.size(), 3u);
  map.clear();
  EXPECT_TRUE(map.empty());
}

TEST(CUniqueTreeMap, TreeMapsOfTwoLibrariesShareOnePool) {
  EXPECT_EQ(PeerHeapPool(), heap_pool());
  EXPECT_EQ(PeerTreeMapResource(), heap_pool());
}

TEST(CDbMultiMap, KeepsRowsOfOneKeyInInsertionOrder) {
  CDbMultiMap<QIdx1, QIdx1> map;
  map.insert(map.end(), {QIdx1(5), QIdx1(1)});
  map.insert(map.end(), {QIdx1(3), QIdx1(2)});
  map.insert(map.end(), {QIdx1(5), QIdx1(3)});
  map.insert({QIdx1(5), QIdx1(4)});
  std::vector<std::pair<int, int>> rows;
  for (const auto& [key, record] : map)
    rows.push_back({key.idx[0], record.idx[0]});
  EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{3, 2}, {5, 1}, {5, 3}, {5, 4}}));
}

}  // namespace
