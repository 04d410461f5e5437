// Item collections: the pool that keeps items and their buffers for reuse,
// returning items in and out of order, lookups by id, the union and
// intersection of the items' ranges, mean and deviation at one x, and
// copies and moves of whole collections.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <set>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {
namespace visdatacollectiontest {

// Slots behind Count() can still hold returned items, so the count, not a null pointer, ends the
// list.
std::vector<const CVisDataVector*> InUse(const CVisDataVectorCollection& c) {
  std::vector<const CVisDataVector*> items;
  for (std::uint64_t i = 0; i < c.Count(); ++i)
    items.push_back(c[i]);
  return items;
}

TEST(VisDataCollection, StartsEmpty) {
  CVisDataVectorCollection c;
  EXPECT_EQ(c.Count(), 0u);
  EXPECT_TRUE(c.IsEmpty());
  // With no items the union falls back to 0 .. 1 instead of an empty or inverted range.
  EXPECT_EQ(c.MaxRange(CVisDataItem::daX), Range(0.0f, 1.0f));
  // Start values that no computation here gives, to show that a false result leaves the output
  // untouched.
  Range smallest(7, 7), largest(7, 7);
  EXPECT_FALSE(c.MinMaxRange(smallest, largest, CVisDataItem::daX));
  EXPECT_EQ(smallest, Range(7.0f, 7.0f));
  EXPECT_EQ(c.CalcMeanStddev(1.0f), Range(0.0f, 0.0f));
  // The pool has its first 16 slots before any item is requested.
  EXPECT_EQ(c.TheReservoir().Capacity(), 16u);
  EXPECT_TRUE(c.GetCalcIntervalMean());
  EXPECT_EQ(c.FindObject(-1), nullptr);
}

TEST(VisDataCollection, RefillReusesItemsAndBuffers) {
  CVisDataVectorCollection c;
  const CVisDataVector source = MakeVector({1, 2, 3, 4});
  std::vector<CVisDataVector*> items;
  std::vector<const float*> buffers;
  // One more than the 16 initial slots, so the last request makes the pool double to 32.
  for (int i = 0; i < 17; ++i) {
    items.push_back(c.NewObject(&source));
    buffers.push_back(items.back()->FData());
  }
  EXPECT_EQ(c.TheReservoir().Capacity(), 32u);
  // The set drops duplicates, so 17 entries mean that no item was handed out twice, even across
  // the growth.
  EXPECT_EQ(std::set<CVisDataVector*>(items.begin(), items.end()).size(), 17u);

  c.Empty();
  EXPECT_TRUE(c.IsEmpty());
  for (int i = 0; i < 17; ++i) {
    // Odd slots are filled from the source, even ones are only reset. Both ways must keep the
    // buffer.
    CVisDataVector* again = c.NewObject(i % 2 ? &source : nullptr);
    // The same item object in the same slot, with its buffer: nothing built.
    EXPECT_EQ(again, items[i]);
    // This holds for the reset items as well: their length is 0, but the buffer stays with them
    // for the next fill.
    EXPECT_EQ(again->FData(), buffers[i]);
  }
  EXPECT_EQ(c.TheReservoir().Capacity(), 32u);
  // Without a source the item comes back reset.
  EXPECT_EQ(c[0]->DLen(), 0u);
  EXPECT_EQ(SamplesOf(*c[1]), SamplesOf(source));
}

TEST(VisDataCollection, ReturnObject) {
  CVisDataVectorCollection c;
  CVisDataVector* a = c.NewObject();
  CVisDataVector* b = c.NewObject();
  CVisDataVector* last = c.NewObject();
  // An id other than the default -1 makes the reset visible when this item is handed out again
  // below.
  a->SetItemId(1);
  c.ReturnObject(a);
  // The last item fills the gap; the returned one waits behind them.
  EXPECT_EQ(InUse(c), (std::vector<const CVisDataVector*>{last, b}));
  // Index 2 is now behind the count, yet it still reaches the returned item, which is the next one
  // to be reused.
  EXPECT_EQ(c[2], a);
  CVisDataVector* next = c.NewObject();
  EXPECT_EQ(next, a);
  EXPECT_EQ(next->ItemId(), -1);

  CVisDataVectorCollection other;
  CVisDataVector* foreign = other.NewObject();
  // An item of another collection is not found among the items in use, so the call changes
  // nothing.
  c.ReturnObject(foreign);
  EXPECT_EQ(c.Count(), 3u);

  // The item now stands in the last used slot, so returning it moves no other item.
  c.ReturnObject(a);
  EXPECT_EQ(InUse(c), (std::vector<const CVisDataVector*>{last, b}));
  c.Empty();
  // The item is in the pool but no longer in use. A second return must not lower the count, which
  // is unsigned and would wrap around below 0.
  c.ReturnObject(a);
  EXPECT_EQ(c.Count(), 0u);
}

TEST(VisDataCollection, FindObjectSearchesEveryItemInUse) {
  CVisDataPolygonCollection c;
  c.NewObject()->SetItemId(5);
  EXPECT_EQ(c.FindObject(5), c[0]);
  c.NewObject()->SetItemId(8);
  c.NewObject()->SetItemId(8);
  // With the same id twice, the item in the lower slot is found.
  EXPECT_EQ(c.FindObject(8), c[1]);
  // Returned from the back, so that no item moves into the slot named by the next call.
  c.ReturnObject(c[2]);
  c.ReturnObject(c[1]);
  // The search ends at the count, so items waiting in the pool are not found.
  EXPECT_EQ(c.FindObject(8), nullptr);
  const CVisDataPolygonCollection& view = c;
  EXPECT_EQ(view.FindObject(5), c[0]);
}

TEST(VisDataCollection, RangesOfTheItems) {
  struct Case {
    Range first, second;
    Range union_, intersection;
    bool overlap;
  };
  // The intersection runs from the larger start to the smaller end. For 0 .. 10 and 20 .. 30 that
  // is 20 .. 10, and the inverted order is what marks ranges without overlap.
  const Case cases[] = {
      {{0, 10}, {5, 20}, {0, 20}, {5, 10}, true},
      {{0, 10}, {20, 30}, {0, 30}, {20, 10}, false},
  };
  for (const Case& k : cases) {
    CVisDataVectorCollection c;
    c.NewObject()->FormatCurve(10, k.first.first, (k.first.second - k.first.first) / 10.0f);
    c.NewObject()->FormatCurve(10, k.second.first, (k.second.second - k.second.first) / 10.0f);
    EXPECT_EQ(c.MaxRange(CVisDataItem::daX), k.union_);
    EXPECT_EQ(c.MinRange(CVisDataItem::daX), k.intersection);
    Range smallest, largest;
    // Unlike the call on an empty collection, false here still comes with both ranges filled in.
    EXPECT_EQ(c.MinMaxRange(smallest, largest, CVisDataItem::daX), k.overlap);
    EXPECT_EQ(smallest, k.intersection);
    EXPECT_EQ(largest, k.union_);
  }
}

TEST(VisDataCollection, MeanAndDeviationAtX) {
  CVisDataVectorCollection c;
  for (float v : {1.0f, 2.0f, 3.0f}) {
    const CVisDataVector item = MakeVector({v, v});
    c.NewObject(&item);
  }
  const Range r = c.CalcMeanStddev(0.5f);
  EXPECT_FLOAT_EQ(r.first, 2.0f);
  // The squared distances from 2 are 1, 0 and 1, divided by all three items: sqrt(2 / 3), about
  // 0.816.
  EXPECT_NEAR(r.second, std::sqrt(2.0f / 3.0f), 1e-6f);
  c.ReturnObject(c[2]);
  c.ReturnObject(c[1]);
  // Only the 1 is left in use. The returned items no longer count, and a single value has
  // deviation 0.
  EXPECT_EQ(c.CalcMeanStddev(0.5f), Range(1.0f, 0.0f));
}

TEST(VisDataCollection, CopiesHoldIndependentItems) {
  CVisDataVectorCollection c;
  for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
    const CVisDataVector item = MakeVector({v});
    c.NewObject(&item);
  }
  // Slots 3 and 4 drop out of use but keep their items with the samples 4 and 5, which the copies
  // below have to carry along.
  c.ReturnObject(c[4]);
  c.ReturnObject(c[3]);
  c.SetCalcIntervalMean(false);

  CVisDataVectorCollection copy(c);
  EXPECT_EQ(copy.Count(), 3u);
  EXPECT_FALSE(copy.GetCalcIntervalMean());
  // The loop deliberately goes past the count of 3, because the waiting items must be duplicated
  // too. A shared pointer there would give two collections the same item.
  for (std::uint64_t i = 0; i < 5; ++i) {
    ASSERT_NE(copy[i], nullptr);
    EXPECT_NE(copy[i], c[i]);
    EXPECT_EQ(SamplesOf(*copy[i]), SamplesOf(*c[i]));
  }
  copy[0]->SetAt(0, 99.0f);
  EXPECT_EQ((*c[0])[0], 1.0f);

  CVisDataVectorCollection assigned;
  // The target already has an item of its own, so the assignment has to replace a filled pool and
  // not just fill an empty one.
  assigned.NewObject();
  assigned = c;
  EXPECT_EQ(assigned.Count(), 3u);
  EXPECT_EQ((*assigned[4])[0], 5.0f);
  EXPECT_NE(assigned[4], c[4]);

  // A move takes the pool; the emptied collection fills again.
  CVisDataVectorCollection moved;
  moved = std::move(assigned);
  EXPECT_EQ(moved.Count(), 3u);
  // The moved-from collection has no slots left, so the next request must first set up a pool
  // again.
  EXPECT_EQ(assigned.TheReservoir().Capacity(), 0u);
  EXPECT_EQ(assigned.Count(), 0u);
  ASSERT_NE(assigned.NewObject(), nullptr);
  EXPECT_EQ(assigned.Count(), 1u);
}

TEST(VisDataCollection, KindsOfTheTypedCollections) {
  CVisDataVectorCollection vectors;
  CVisDataPolygonCollection polygons;
  CVisDataArrayCollection arrays;
  CVisDataGridCollection grids;
  // The order matches the kinds below, and the calls go through the base class, so each collection
  // has to report its own kind there.
  const CVisDataItemCollection_Base* all[] = {&vectors, &polygons, &arrays, &grids};
  const CVisDataItem::Datatype kinds[] = {CVisDataItem::dtVector, CVisDataItem::dtPolygon, CVisDataItem::dtArray,
                                          CVisDataItem::dtGrid};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(all[i]->DataType(), kinds[i]);
    EXPECT_EQ(all[i]->DtIsVector(), i == 0);
    EXPECT_EQ(all[i]->DtIsPolygon(), i == 1);
    EXPECT_EQ(all[i]->DtIsArray(), i == 2);
    EXPECT_TRUE(all[i]->GetCalcIntervalMean());
  }
  // Arrays and grids have no statistics over bins.
  CVisDataArray* a = arrays.NewObject();
  // The collection holds a prepared array, so the false results below come from the kind of item
  // and not from an empty collection.
  a->Prepare(4, 1);
  CVisDataVector lower, upper;
  CVisDataPolygon polygon;
  float x, y;
  EXPECT_FALSE(arrays.CalcMinMaxVectors(lower, upper, 1.0f));
  EXPECT_FALSE(arrays.CalcMeanStddevVectors(lower, upper, 1.0f));
  EXPECT_FALSE(arrays.CalcMaximumPolygon(polygon, 1.0f, true));
  EXPECT_FALSE(arrays.CalcRegressionPolygon(polygon, 1.0f));
  EXPECT_FALSE(arrays.CalcOverallMean(x, y));
  EXPECT_EQ(grids.NewObject()->DataType(), CVisDataItem::dtGrid);
}

}  // namespace visdatacollectiontest
}  // namespace undravatest
