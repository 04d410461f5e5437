// The shared pool: objects made on their slot's first use and kept when the
// count goes back, the doubling, the object given back changing places with
// the last one in use, copies of every object, and a moved-from pool that
// starts again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dovrane/SimpleReservoir.h"

namespace simplereservoirtest {

struct Item {
  Item() { ++made; }
  Item(const Item& other) : text(other.text) { ++made; }
  Item& operator=(const Item& other) = default;
  ~Item() { ++deleted; }
  void Reset() { text = "reset"; }
  std::string text;
  static inline int made = 0;
  static inline int deleted = 0;
};

class SimpleReservoir : public ::testing::Test {
protected:
  void SetUp() override { Item::made = Item::deleted = 0; }
};

TEST_F(SimpleReservoir, RefillingTakesTheSameObjectsAsTheyWereLeft) {
  std::vector<Item*> taken;
  {
    CSimpleReservoir<Item> pool;
    EXPECT_EQ(pool.Capacity(), 16u);
    EXPECT_EQ(Item::made, 0) << "no object before the first take";
    for (int i = 0; i < 17; ++i) {
      taken.push_back(pool.Take());
      taken.back()->text = std::to_string(i);
    }
    EXPECT_EQ(pool.Capacity(), 32u);
    EXPECT_EQ(pool.Count(), 17u);
    EXPECT_EQ(std::set<Item*>(taken.begin(), taken.end()).size(), 17u);
    pool.Empty();
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.Take(), taken[0]);
    EXPECT_EQ(pool.Take()->text, "1") << "Take leaves the object as it was";
    Item source;
    source.text = "copied";
    EXPECT_EQ(pool.NewObject(&source)->text, "copied");
    EXPECT_EQ(pool.NewObject(nullptr)->text, "reset");
    EXPECT_EQ(pool[3], taken[3]);
    EXPECT_EQ(Item::made, 17 + 1);
  }
  EXPECT_EQ(Item::deleted, Item::made) << "free objects are deleted with the pool";
}

TEST_F(SimpleReservoir, AnOwnerChoosesTheFirstCapacity) {
  CSimpleReservoir<Item> pool(2);
  EXPECT_EQ(pool.Capacity(), 2u);
  pool.Take();
  pool.Take();
  pool.Take();
  EXPECT_EQ(pool.Capacity(), 4u);
}

TEST_F(SimpleReservoir, AnObjectGivenBackChangesPlacesWithTheLastInUse) {
  CSimpleReservoir<Item> pool;
  Item* a = pool.Take();
  Item* b = pool.Take();
  Item* c = pool.Take();
  pool.ReturnObject(a);
  EXPECT_EQ(pool.Count(), 2u);
  EXPECT_EQ(pool[0], c);
  EXPECT_EQ(pool[1], b);
  EXPECT_EQ(pool[2], a) << "parked behind the count";
  // Not in use any more: nothing changes.
  pool.ReturnObject(a);
  EXPECT_EQ(pool.Count(), 2u);
  EXPECT_EQ(pool.Take(), a) << "the next take reuses it";
}

TEST_F(SimpleReservoir, CopiesHoldObjectsOfTheirOwnAndAMovedFromPoolStartsAgain) {
  CSimpleReservoir<Item> pool;
  for (const char* text : {"x", "y", "z"})
    pool.Take()->text = text;
  pool.ReturnObject(pool[2]);
  const CSimpleReservoir<Item> copy = pool;
  EXPECT_EQ(copy.Count(), 2u);
  EXPECT_EQ(copy.Capacity(), 16u);
  EXPECT_NE(copy[0], pool[0]);
  EXPECT_EQ(copy[1]->text, "y");
  EXPECT_EQ(copy[2]->text, "z") << "free objects are copied too";

  CSimpleReservoir<Item> moved;
  moved = std::move(pool);
  EXPECT_EQ(moved.Count(), 2u);
  EXPECT_EQ(pool.Capacity(), 0u);
  EXPECT_EQ(pool.Count(), 0u);
  ASSERT_NE(pool.Take(), nullptr);
  EXPECT_EQ(pool.Capacity(), 16u);
}

}  // namespace simplereservoirtest
