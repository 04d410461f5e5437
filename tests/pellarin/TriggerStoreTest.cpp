// The trigger store: grid intervals, the 64-bit cell key that archives and
// learn files store (checked against bytes written by hand), and the grids
// of "<TTriggerParam>" read through the facade.

#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace triggerstoretest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Interval = CTriggerStore::CInterval;

void ExpectInterval(const Interval& iv, float start, float stop, float step, unsigned len, bool raising,
                    const char* what) {
  EXPECT_EQ(iv.start(), start) << what;
  EXPECT_EQ(iv.stop(), stop) << what;
  EXPECT_EQ(iv.step(), step) << what;
  EXPECT_EQ(iv.len(), len) << what;
  EXPECT_EQ(iv.raising(), raising) << what;
}

// ----------------------------------------------------------- intervals

TEST(TriggerIntervals, ConstructionOrdersTheBoundsAndCountsTheCells) {
  ExpectInterval(Interval(), 0, 0, 1, 0, true, "default");
  ExpectInterval(Interval(100, 10, 5, true), 100, 150, 10, 5, true, "from a length: stop = start + len * step");
  Interval set;
  set.set(100, 10, 50);
  ExpectInterval(set, 50, 100, 10, 5, false, "set falling");
  set.set(1000, 100, 3000);
  ExpectInterval(set, 1000, 3000, 100, 20, true, "set raising");
  set.set(3000, 100, 1000);
  ExpectInterval(set, 1000, 3000, 100, 20, false, "set falling, the bounds ordered first");
  set.set(0, 3, 10);
  EXPECT_EQ(set.len(), 3u) << "truncated";
  set.set(0, -1, 10);
  EXPECT_EQ(set.len(), 0u) << "a negative count";
  set.set(0, 0, 10);
  EXPECT_EQ(set.len(), 0u) << "an infinite count";
  set.set(0, std::numeric_limits<float>::quiet_NaN(), 10);
  EXPECT_EQ(set.len(), 0u) << "no number";
  set.set(5, 1, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(set.raising()) << "not a number is not raising";
  set.set(0, 1e-3f, 1e10f);
  EXPECT_EQ(set.len(), std::numeric_limits<unsigned>::max()) << "beyond every count";

  set.set(3000, 100, 1000);
  set.clear();
  ExpectInterval(set, 0, 0, 1, 0, false, "clear keeps the direction");

  QVTriggerParams row;
  row.start = 3000;
  row.stop = 1000;
  row.step = 100;
  ExpectInterval(Interval(row), 1000, 3000, 100, 20, false, "from a falling row");
  Interval assigned(1, 1, 1, true);
  row.stop = 3500;
  assigned = row;
  ExpectInterval(assigned, 3000, 3500, 100, 5, true, "assigned a raising row");
}

TEST(TriggerIntervals, CellIndexesOfValues) {
  Interval tens;
  tens.set(0, 10, 100);
  Interval raising;
  raising.set(1000, 100, 3000);
  Interval falling;
  falling.set(3000, 100, 1000);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    const Interval* iv;
    float value;
    bool clamp;
    bool ok;
    int index;
  } const cases[] = {
      {&tens, 25, false, true, 2},
      {&tens, 20, false, true, 1},  // an edge belongs to the cell below
      {&tens, -15, true, true, 0},
      {&tens, -15, false, false, 0},
      {&tens, 0, false, false, 0},  // the start itself is below the first cell
      {&tens, 655360, false, true, 65535},
      {&tens, 655370, false, false, 0},
      {&tens, 655370, true, true, 65535},
      {&tens, 1e12f, false, false, 0},  // beyond the int range
      {&tens, 1e12f, true, true, 65535},
      {&tens, -1e12f, true, true, 0},
      {&tens, nan, true, false, 0},
      {&raising, 1000, true, true, 0},
      {&raising, 1000, false, false, 0},
      {&raising, 1050, false, true, 0},
      {&raising, 1100, false, true, 0},
      {&raising, 1150, false, true, 1},
      {&falling, 1000, false, true, 0},  // a falling grid keeps an edge in its own cell
      {&falling, 1100, false, true, 1},
  };
  for (const auto& c : cases) {
    __int64 key = 0;
    EXPECT_EQ(CTriggerStore::cell(*c.iv, 1, c.value, key, c.clamp), c.ok) << c.value << " " << c.clamp;
    const __int64 expected = c.ok ? static_cast<__int64>(c.index) << 16 : 0;
    EXPECT_EQ(key, expected) << c.value << " " << c.clamp;
  }
}

TEST(TriggerIntervals, PositionsOfCells) {
  Interval raising;
  raising.set(1000, 100, 3000);
  Interval falling;
  falling.set(3000, 100, 1000);
  float value = -1;
  EXPECT_TRUE(CTriggerStore::position(raising, 0, 0, value));
  EXPECT_EQ(value, 1100.0f) << "a raising cell at its upper edge";
  EXPECT_TRUE(CTriggerStore::position(falling, 0, 0, value));
  EXPECT_EQ(value, 1000.0f) << "a falling cell at its lower edge";
  // A written 40000 reads back signed.
  EXPECT_TRUE(CTriggerStore::position(raising, static_cast<__int64>(40000) << 32, 2, value));
  EXPECT_EQ(value, (-25536 + 1) * 100.0f + 1000.0f);
  EXPECT_EQ(CTriggerStore::Field(static_cast<__int64>(40000) << 16, 1), -25536);

  value = -1;
  __int64 key = 0;
  EXPECT_FALSE(CTriggerStore::position(raising, 0, 4, value)) << "a fourth dimension would shift by 64";
  EXPECT_FALSE(CTriggerStore::cell(raising, 4, 1500, key, true));
  EXPECT_EQ(value, -1.0f);
  EXPECT_EQ(key, 0);
}

// ----------------------------------------------------------- the cell key

TEST(TriggerCellKey, ThePackingMatchesTheStoredBytes) {
  Interval tens;
  tens.set(0, 10, 1000);
  __int64 key = 0;
  ASSERT_TRUE(CTriggerStore::cell(tens, 2, 35, key, false));  // index 3
  ASSERT_TRUE(CTriggerStore::cell(tens, 3, 75, key, false));  // index 7
  EXPECT_EQ(key, 0x0007000300000000);
  const unsigned char bytes[8] = {0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x07, 0x00};
  unsigned char written[8];
  std::memcpy(written, &key, sizeof key);
  EXPECT_EQ(std::memcmp(written, bytes, sizeof bytes), 0);

  // A key read from those bytes.
  __int64 stored = 0;
  std::memcpy(&stored, bytes, sizeof stored);
  float value = 0;
  ASSERT_TRUE(CTriggerStore::position(tens, stored, 2, value));
  EXPECT_EQ(value, 40.0f);
  ASSERT_TRUE(CTriggerStore::position(tens, stored, 3, value));
  EXPECT_EQ(value, 80.0f);
}

TEST(TriggerCellKey, WritingADimensionLeavesTheOthers) {
  Interval units;
  units.set(0, 1, 70000);
  __int64 key = 0x1234000056789ABC;
  ASSERT_TRUE(CTriggerStore::cell(units, 2, 5.5f, key, false));
  EXPECT_EQ(key, 0x1234000556789ABC) << "bits 32 to 47 hold 5";
  key = 0;
  ASSERT_TRUE(CTriggerStore::cell(units, 1, 40000.5f, key, false));
  EXPECT_EQ(key, static_cast<__int64>(40000) << 16) << "no bit above 31";
  key = 0;
  ASSERT_TRUE(CTriggerStore::cell(units, 3, 65535.5f, key, false));
  EXPECT_EQ(static_cast<std::uint64_t>(key), 0xFFFF000000000000u);
  EXPECT_EQ(CTriggerStore::Field(key, 3), -1);
}

TEST(TriggerCellKey, AllDimensionsAtOnce) {
  CTriggerStore::CIntervals grid;
  for (auto& iv : grid.intervals)
    iv.set(0, 10, 1000);
  grid.mask.set(0).set(2).set(3);
  CTriggerStore::CDimensions values;
  values.values[0] = 15;
  values.values[1] = 25;
  values.values[2] = 35;
  values.values[3] = 45;
  values.mask.set(0).set(1).set(2);  // dimension 1 has no interval, 3 no value
  __int64 key = -1;
  ASSERT_TRUE(CTriggerStore::cell(grid, values, key, false));
  EXPECT_EQ(key, 0x0000000300000001);
  values.values[2] = 1e6f;
  EXPECT_FALSE(CTriggerStore::cell(grid, values, key, false));
  EXPECT_EQ(key, 0x0000000300000001) << "unchanged on a failure";

  // Middles without an extent, edges b cells beyond with one.
  CTriggerStore::CDimensions out;
  ASSERT_TRUE(CTriggerStore::position(grid, 0x0000000300000001, 0x0000000000020000, out));
  EXPECT_EQ(out.mask.count(), 4u);
  EXPECT_EQ(out.values[0], 15.0f);
  EXPECT_EQ(out.values[1], 20.0f);
  EXPECT_EQ(out.values[2], 35.0f);
  EXPECT_EQ(out.values[3], 5.0f);
}

// ----------------------------------------------------------- the table

// Mode 1, key (mode, trigger, dimension + 1): trigger 4 varies in its first
// dimension only, 5 in two, 6 falls; 7 has a fifth dimension.
const char kTsTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TTriggerParam>: {\r\n"
    "\t1 4 1 11 0 1000 3000 100 0 2 0 -1 0\r\n"
    "\t1 4 2 12 0 0 100 10 0 1 0 -1 0\r\n"
    "\t1 4 3 13 0 0 0 1 0 1 0 -1 0\r\n"
    "\t1 5 1 21 0 0 10 1 0 2 0 -1 0\r\n"
    "\t1 5 2 22 0 0 10 1 0 3 0 -1 0\r\n"
    "\t1 6 1 31 0 3000 1000 100 0 3 0 -1 0\r\n"
    "\t1 7 5 41 0 0 10 1 0 2 0 -1 0\r\n"
    "}\r\n";

class TriggerTable : public StoreLoadingTest {
protected:
  CTriggerStore Loaded() {
    EXPECT_TRUE(Load(Source::lake, kTsTables));
    m_facade = CQtParamInstance(m_store.get());
    return CTriggerStore(m_facade);
  }
  CQtParamInstance m_facade;
};

TEST_F(TriggerTable, DimensionsAndSignalsOfTheRows) {
  const CTriggerStore store = Loaded();
  EXPECT_EQ(store.max_dims(), 4u);
  EXPECT_EQ(CTriggerStore::dimensions_d, 4u);
  EXPECT_EQ(store.dimension(1, 4), 0) << "one varying row among fixed ones";
  EXPECT_EQ(store.dimension(1, 5), -1) << "two varying rows";
  EXPECT_EQ(store.dimension(1, 6), 0);
  EXPECT_EQ(store.dimension(1, 9), -1);

  std::bitset<4> dims("1000");
  EXPECT_TRUE(store.dimensions(1, 4, dims));
  EXPECT_EQ(dims, std::bitset<4>("0111"));
  EXPECT_FALSE(store.dimensions(1, 9, dims));
  EXPECT_TRUE(dims.none());

  struct {
    int trigger;
    unsigned dim;
    int signal;
  } const signals[] = {{4, 0, 11}, {4, 1, 12}, {4, 2, 13}, {4, 3, -1}, {6, 0, 31}, {9, 0, -1}, {4, 0xFFFFFFFFu, -1}};
  for (const auto& s : signals)
    EXPECT_EQ(store.signal_id(1, s.trigger, s.dim), s.signal) << s.trigger << " " << s.dim;
  EXPECT_EQ(store.signal_id(2, 4, 0), -1) << "another mode";
}

TEST_F(TriggerTable, FieldsAreTheRowsAsIntervals) {
  const CTriggerStore store = Loaded();
  Interval iv;
  ASSERT_TRUE(store.field(1, 4, 0, iv));
  ExpectInterval(iv, 1000, 3000, 100, 20, true, "trigger 4");
  ASSERT_TRUE(store.field(1, 6, 0, iv));
  ExpectInterval(iv, 1000, 3000, 100, 20, false, "trigger 6");
  Interval untouched(7, 1, 2, true);
  EXPECT_FALSE(store.field(1, 4, 3, untouched));
  ExpectInterval(untouched, 7, 9, 1, 2, true, "a missing row");

  CTriggerStore::CIntervals all;
  all.mask.set(3);
  ASSERT_TRUE(store.field(1, 4, all));
  EXPECT_EQ(all.mask, std::bitset<4>("0111"));
  ExpectInterval(all.intervals[1], 0, 100, 10, 10, true, "dimension 1");
  EXPECT_FALSE(store.field(1, 9, all));
  EXPECT_TRUE(all.mask.none());
}

TEST_F(TriggerTable, PositionsFromTheRows) {
  const CTriggerStore store = Loaded();
  float value = -1;
  EXPECT_TRUE(store.position(1, 4, 0, 0, value));
  EXPECT_EQ(value, 1100.0f) << "kind 2: the upper edge";
  EXPECT_TRUE(store.position(1, 6, 0, 0, value));
  EXPECT_EQ(value, 1000.0f) << "kind 3: the lower edge";
  value = -1;
  EXPECT_FALSE(store.position(1, 4, 0, 1, value)) << "a row that does not vary";
  EXPECT_FALSE(store.position(1, 4, 0, 3, value)) << "no row";
  EXPECT_FALSE(store.position(1, 4, 0, 4, value));
  EXPECT_EQ(value, -1.0f);

  CTriggerStore::CDimensions out;
  out.mask.set(3);
  ASSERT_TRUE(store.position(1, 4, 0x0000000000020003, 0, out));
  EXPECT_EQ(out.mask, std::bitset<4>("0111"));
  EXPECT_EQ(out.values[0], 1350.0f) << "the middle of cell 3";
  EXPECT_EQ(out.values[1], 25.0f);
  ASSERT_TRUE(store.position(1, 4, 0x0000000000020003, 0x0000000000000002, out));
  EXPECT_EQ(out.values[0], 1500.0f) << "two cells beyond";
  EXPECT_FALSE(store.position(1, 9, 0, 0, out));
  EXPECT_TRUE(out.mask.none());
}

TEST_F(TriggerTable, AVirtualModeReadsTheRowsOfItsBaseMode) {
  ASSERT_TRUE(Load(Source::lake, std::string(kTsTables) + "<TAutoModeParamOrder>: {\r\n\t0 21\r\n}\r\n"
                                  "<TAutoModeParam>: {\r\n\t21 1000 3000 500 1 0 1 0 1 1\r\n}\r\n"));
  const CQtParamInstance facade(m_store.get());
  const CTriggerStore store(facade);
  const int mode = facade.VirtModeGenerateId(1, 2);
  ASSERT_TRUE(facade.IsVirtualMode(mode));
  EXPECT_EQ(store.signal_id(mode, 4, 0), 11);
  EXPECT_EQ(store.dimension(mode, 4), 0);
  float value = -1;
  EXPECT_TRUE(store.position(mode, 4, 0, 0, value));
  EXPECT_EQ(value, 1100.0f);
}

TEST_F(TriggerTable, ARowBeyondTheFourthDimensionIsRefused) {
  const CTriggerStore store = Loaded();
  std::bitset<4> dims;
  CTriggerStore::CIntervals all;
  CTriggerStore::CDimensions out;
  for (int i = 0; i < 3; ++i) {
    try {
      if (i == 0)
        store.dimensions(1, 7, dims);
      else if (i == 1)
        store.field(1, 7, all);
      else
        store.position(1, 7, 0, 0, out);
      ADD_FAILURE() << "no exception from call " << i;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "invalid bitset position") << i;
    }
  }
  Interval iv;
  EXPECT_FALSE(store.field(1, 7, 0, iv)) << "the single-dimension reads only find their own row";
  EXPECT_EQ(store.dimension(1, 7), 4) << "the varying row, as stored";
}

}  // namespace

}  // namespace triggerstoretest
