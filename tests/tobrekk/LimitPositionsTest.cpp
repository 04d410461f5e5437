// Results with limits: positions from triggers and set points of the loaded
// parameter database, the standard trigger slot and position, the stored
// form of a limit scalar, and limit curves made from stored curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ServerLoading.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace limitpositionstest {

using Type = MetricData::position_dim::position_type;

// Parameter 100 of the spectral single values has trigger 4, which varies
// in mode 1 by signal 11 (first dimension) and signal 12 (second);
// parameter 101 has trigger 6 without rows.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 SpecValue\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t100 1001 P100 1 0 0\r\n\t101 1001 P101 1 0 0\r\n}\r\n"
    "<TIpSpectralValue>: {\r\n\t100 4 -1 2 O1 -1 -1\r\n\t101 6 -1 2 O1 -1 -1\r\n}\r\n"
    "<TTriggerParam>: {\r\n"
    "\t1 4 1 11 0 1000 3000 100 0 2 0 -1 0\r\n"
    "\t1 4 2 12 0 0 100 10 0 2 0 -1 0\r\n"
    "}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n\t12 Torque\r\n\t13 Temp\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 rpm 1 14 0\r\n\t12 0 Nm 1 14 0\r\n\t13 0 degC 1 14 0\r\n}\r\n";

// Loads the small parameter database and builds raw scalars whose set points name the signals of
// its triggers. The tests then turn these into limit scalars and see which positions the
// conversion and the standard lookups find.
class LimitPositions : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
  }

  // A raw scalar of mode 1 and the parameter, its trigger in the header,
  // with the set-point slots (id, value) given.
  static CMeasuringResultScalar Raw(int parameter, int trigger, std::initializer_list<std::pair<int, float>> slots) {
    CMeasuringResultScalar raw;
    raw.clavis().Mode(1);
    raw.clavis().Instrument(1001);
    raw.clavis().InstrParam(parameter);
    raw.trigger() = trigger;
    // Slots are filled in the order of the list, which lets a test place the signals in another
    // order than the dimensions of the trigger.
    int slot = 0;
    for (const auto& [id, value] : slots) {
      // The id defines the slot and the value is set beside it. A slot with id -1 counts as
      // undefined, even when it holds a value.
      raw.set_point().def(slot, id);
      raw.set_point()[slot] = value;
      ++slot;
    }
    raw.Value() = 3.5f;
    return raw;
  }

  static CMeasuringUnit UnitOf(int signal) { return CQtParamInstance().ApplicationSignalUnit(signal); }
};

TEST_F(LimitPositions, TriggerPositionsComeFirstAndExcludeTheSetPoint) {
  // Slot 0 holds signal 12, slot 1 signal 13, slot 2 signal 11.
  const CMeasuringResultLimitScalar s(Raw(100, 4, {{12, 50.0f}, {13, 80.0f}, {11, 2000.0f}}));
  // Signal 11 is dimension 1 of trigger 4 and signal 12 is dimension 2, so slot 2 becomes entry 0
  // and slot 0 becomes entry 1. Signal 13 belongs to no dimension and gets no entry, although its
  // slot is defined.
  const auto& pos = s.Position();
  EXPECT_EQ(pos[0].type, Type::from_trigger_slot);
  EXPECT_EQ(pos[0].value, 2000.0f) << "dimension 1 first";
  EXPECT_TRUE(pos[0].unit == UnitOf(11));
  EXPECT_EQ(pos[1].type, Type::from_trigger_slot);
  EXPECT_EQ(pos[1].value, 50.0f);
  EXPECT_TRUE(pos[1].unit == UnitOf(12));
  EXPECT_EQ(pos[2].type, Type::free_entry) << "no set-point positions beside trigger ones";
  // The raw scalar carries a value but no limits or average, so these start at 0.
  for (float limit : s.Limit())
    EXPECT_EQ(limit, 0.0f);
  EXPECT_EQ(s.Average(), 0.0f);
  EXPECT_EQ(s.Value(), 3.5f);
}

TEST_F(LimitPositions, WithoutTriggerPositionsTheDefinedSlotsInOrder) {
  struct Case {
    const char* what;
    int trigger;
    std::initializer_list<std::pair<int, float>> slots;
  };
  const Case cases[] = {
      {"a trigger without rows", 6, {{13, 80.0f}, {12, 50.0f}}},
      {"trigger signals absent from the set point", 4, {{13, 80.0f}, {-1, 1.0f}, {14, 50.0f}}},
  };
  for (const Case& c : cases) {
    CMeasuringResultScalar raw = Raw(101, c.trigger, {});
    int slot = 0;
    for (const auto& [id, value] : c.slots) {
      raw.set_point().def(slot, id);
      raw.set_point()[slot] = value;
      ++slot;
    }
    const CMeasuringResultLimitScalar s(raw);
    const auto& pos = s.Position();
    // The entries follow the slots and not the signal ids: 13 comes before 12. In the second case
    // slot 1 has id -1 and is skipped, so slot 2 moves up to entry 1.
    EXPECT_EQ(pos[0].type, Type::from_set_point) << c.what;
    EXPECT_EQ(pos[0].value, 80.0f) << c.what;
    EXPECT_TRUE(pos[0].unit == UnitOf(13)) << c.what;
    EXPECT_EQ(pos[1].type, Type::from_set_point) << c.what;
    EXPECT_EQ(pos[2].type, Type::free_entry) << c.what << ": the undefined slot adds nothing";
  }
}

TEST_F(LimitPositions, PositionFunctionsAppendAndStopWhenFull) {
  CSetPoint sp;
  sp.def(0, 13);
  sp[0] = 1.0f;
  sp.def(1, 12);
  sp[1] = 2.0f;
  MetricData::positions_t pos;
  pos[0] = MetricData::position_dim(9.0f, CMeasuringUnit(cuNone), Type::given);
  // New entries go to the first free places. Entry 0 is in use, so the two slots land in entries 1
  // and 2.
  EXPECT_TRUE(MetricData::set_point_to_position(sp, pos));
  EXPECT_EQ(pos[0].value, 9.0f) << "entries in use stay";
  EXPECT_EQ(pos[1].value, 1.0f);
  EXPECT_EQ(pos[2].value, 2.0f);
  // Signal 11 of dimension 1 is missing from the set point, which is no failure: dimension 2 finds
  // signal 12 in slot 1 and adds its value 2.0 as entry 3.
  EXPECT_TRUE(MetricData::trigger_to_position(1, 4, sp, pos)) << "signal 12 of dimension 2";
  EXPECT_EQ(pos[3].type, Type::from_trigger_slot);
  EXPECT_EQ(pos[3].value, 2.0f);
  EXPECT_FALSE(MetricData::trigger_to_position(1, 6, sp, pos)) << "no dimensions";

  // An entry counts as used by its type alone, so marking the types is enough to fill the list;
  // the values do not matter.
  for (auto& entry : pos)
    entry.type = Type::given;
  EXPECT_FALSE(MetricData::set_point_to_position(sp, pos));
  EXPECT_FALSE(MetricData::trigger_to_position(1, 4, sp, pos));
  // With one free entry left, the first slot is written and the second finds no room. The false
  // therefore does not mean that nothing was changed.
  pos[31].type = Type::free_entry;
  EXPECT_FALSE(MetricData::set_point_to_position(sp, pos)) << "full before the second slot";
  EXPECT_EQ(pos[31].value, 1.0f) << "what was written stays";
}

TEST_F(LimitPositions, StandardTriggerSlotAndPosition) {
  // One defined slot: taken without asking the database.
  CMeasuringResultLimitScalar one(Raw(101, 6, {{13, 80.0f}}));
  EXPECT_EQ(one.StdTriggerPos(), 0);

  // Two defined slots whose signals both drive trigger 4: the lower dimension wins.
  CMeasuringResultLimitScalar two(Raw(100, 4, {{12, 50.0f}, {11, 2000.0f}}));
  // Slot 1 holds signal 11, the first dimension, and so wins over slot 0 with signal 12, the
  // second dimension.
  EXPECT_EQ(two.StdTriggerPos(), 1);
  // Entry 0 was filled from the trigger and would answer StdPos itself. A default entry is free,
  // which makes StdPos fall back to the set point.
  two.Position()[0] = MetricData::position_dim();
  EXPECT_EQ(two.StdPos(), 2000.0f) << "entry 0 free: the trigger slot's value";
  EXPECT_TRUE(two.SetStdTriggerPos(2500.0f));
  EXPECT_EQ(two.set_point()[1], 2500.0f);
  // The type decides, not the value: an entry marked as given is used even when it is 0, while
  // slot 1 holds 2500.
  two.SetStdPos(0.0f, Type::given, CMeasuringUnit(cuNone));
  EXPECT_EQ(two.StdPos(), 0.0f) << "a given position of 0 holds against the set point";

  // A parameter whose trigger has no rows, and one without trigger.
  for (int parameter : {101, 555}) {
    // Two slots are needed here, because a single defined slot would be taken without looking at
    // the trigger. Parameter 555 has no row in the tables at all.
    CMeasuringResultLimitScalar none(Raw(parameter, 6, {{12, 50.0f}, {11, 2000.0f}}));
    none.Position()[0] = MetricData::position_dim();
    EXPECT_EQ(none.StdTriggerPos(), -1) << parameter;
    EXPECT_EQ(none.StdPos(), 0.0f) << parameter;
    // A failed set leaves the set point as it was, so slot 0 still holds 50.
    EXPECT_FALSE(none.SetStdTriggerPos(1.0f)) << parameter;
    EXPECT_EQ(none.set_point()[0], 50.0f) << parameter;
  }
}

// The lookup that remembers each parameter's trigger gives what StdPos
// gives, in any order of parameters and whatever set points follow.
TEST_F(LimitPositions, TheLookupOfManyPositionsGivesWhatEachValueGives) {
  std::vector<CMeasuringResultLimitScalar> values;
  auto add = [&](int parameter, std::initializer_list<std::pair<int, float>> slots, bool freeEntry) {
    values.emplace_back(Raw(parameter, 4, slots));
    // Without this, entry 0 could answer by itself and the lookup through the trigger would not be
    // reached.
    if (freeEntry)
      values.back().Position()[0] = MetricData::position_dim();
  };
  add(100, {{12, 50.0f}, {11, 2000.0f}}, true);   // the trigger's first dimension
  add(100, {{12, 60.0f}}, true);                  // one defined slot
  add(100, {{13, 1.0f}, {12, 70.0f}}, true);      // the second dimension
  add(101, {{12, 50.0f}, {11, 2000.0f}}, true);   // a trigger without rows
  add(555, {{12, 50.0f}, {11, 2000.0f}}, true);   // no trigger
  add(100, {{13, 1.0f}, {14, 2.0f}}, true);       // no slot of the trigger's signals
  add(100, {{12, 50.0f}, {11, 2000.0f}}, false);  // entry 0 in use
  add(100, {{11, 2100.0f}, {12, 80.0f}}, true);   // back to a parameter met before
  // The rows of trigger 4 exist for mode 1 alone, so a dimension remembered for parameter 100 in
  // mode 1 must not serve this value. The next value returns to mode 1 for the same reason.
  values.back().clavis().Mode(2);                 // in another test step
  add(100, {{11, 2200.0f}, {12, 90.0f}}, true);
  CStdPosLookup lookup;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_EQ(lookup.StdPos(values[i]), values[i].StdPos()) << "value " << i << ", round " << round;
    // The second round starts with nothing remembered and has to give the same answers again.
    lookup.clear();
  }
}

TEST(LimitScalarStoredForm, KeepsTheStandardFieldsAndLosesTheRest) {
  CMeasuringResultLimitScalar s(3.5f);
  s.SetStdLimit(5.0f);
  s.StdLimitType() = QVLimitBase::upper_limit;
  // The second limit has no place in the stored form; it is set here to show that it is gone after
  // the way back.
  s.Limit()[1] = 9.0f;
  s.Average() = 4.0f;
  s.SetStdPos(12.0f, Type::given, CMeasuringUnit(cuNone));
  s.context() = 6;
  s.expire() = 2;
  s.clavis().Mode(3);

  const TobrekkStoreSValue stored(s);
  EXPECT_EQ(stored.Value(), 3.5f);
  EXPECT_EQ(stored.Position(), 12.0f);
  EXPECT_EQ(stored.LimitType(), QVLimitBase::upper_limit);
  EXPECT_EQ(stored.Reserved(), 0);
  EXPECT_EQ(stored.Limit(), 5.0f);
  EXPECT_EQ(stored.Average(), 4.0f);
  EXPECT_EQ(stored.context(), 6u);
  EXPECT_EQ(stored.expire(), 2u);
  EXPECT_EQ(stored.clavis().Mode(), -1) << "a default header besides context and expiry";

  const CMeasuringResultLimitScalar rebuilt(stored);
  EXPECT_EQ(rebuilt.Value(), 3.5f);
  EXPECT_EQ(rebuilt.StdLimit(), 5.0f);
  EXPECT_EQ(rebuilt.StdLimitType(), QVLimitBase::upper_limit);
  // The average is in the stored form, as 4.0, but is not carried into the rebuilt scalar.
  EXPECT_EQ(rebuilt.Average(), 0.0f);
  // Starts at 1 because entry 0 is the standard limit, which was restored above.
  for (int i = 1; i < CMeasuringResultLimitScalar::kLimits; ++i) {
    EXPECT_EQ(rebuilt.Limit()[i], 0.0f) << i;
    EXPECT_EQ(rebuilt.Limit_Type()[i], QVLimitBase::no_direction) << i;
  }
  // The stored form keeps the position as a bare number, so it returns as a given position without
  // a unit, whatever its origin was.
  EXPECT_EQ(rebuilt.Position()[0].type, Type::given);
  EXPECT_EQ(rebuilt.Position()[0].value, 12.0f);
  EXPECT_EQ(rebuilt.Position()[0].unit.unit(), cuNone);
  EXPECT_EQ(rebuilt.Position()[1].type, Type::free_entry);
  EXPECT_EQ(rebuilt.context(), 6u);
  EXPECT_EQ(rebuilt.expire(), 2u);
  EXPECT_EQ(rebuilt.clavis().Mode(), -1);
}

// The four samples and the units stay the same, so curves from this helper differ in their step
// alone.
TobrekkSigCurve Curve(float delta) {
  const float samples[] = {1, 2, 3, 4};
  TobrekkSigCurve c;
  c.ImportData(samples, 4, delta, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  return c;
}

TEST(LimitCurves, MadeFromAStoredCurveAndCompatibleOnlyWithItsShape) {
  const TobrekkSigCurve c = Curve(0.5f);
  const CMeasuringResultLimitCurve l(c);
  // The size must be certain before entry 0 is read below, hence the fatal check.
  ASSERT_EQ(l.Limit().size(), 1u);
  EXPECT_EQ(l.Limit()[0].Type(), QVLimitBase::no_direction);
  EXPECT_EQ(l.Limit()[0].Curve().description().X(0).Len(), 4u);
  EXPECT_EQ(l.elements(), 4u);
  EXPECT_EQ(tobrekktest::Values(l.begin(), 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(l.Position()[0].type, Type::free_entry);

  EXPECT_TRUE(l.IsCompatible(c));
  // The next float above 0.5 is about 0.50000006. It is refused, so steps are compared exactly and
  // a step calculated in another way may not match.
  EXPECT_FALSE(l.IsCompatible(Curve(std::nextafter(0.5f, 1.0f)))) << "a step one ulp off";
  // NaN is unequal to every number, itself included.
  EXPECT_FALSE(l.IsCompatible(Curve(std::nanf("")))) << "no number never matches";
  TobrekkSigCurve longer;
  const float five[] = {1, 2, 3, 4, 5};
  longer.ImportData(five, 5, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  EXPECT_FALSE(l.IsCompatible(longer));
  TobrekkSigCurve otherUnit = Curve(0.5f);
  otherUnit.SetUnits(CMeasuringUnit(cuHertz), CMeasuringUnit(cuSecond));
  EXPECT_FALSE(l.IsCompatible(otherUnit));
}

TEST(LimitCurves, AssignedACurveKeepsOneItemWithItsTypeAndTakesANewId) {
  CMeasuringResultLimitCurve l(Curve(0.5f));
  l.Limit()[0].Type() = QVLimitBase::upper_limit;
  l.Limit()[0].Distance() = 7.0f;
  // Two more items are added, so the assignment has to reduce three to one. The first item
  // survives with its type and distance, while its curve takes the new length of 2.
  l.Limit().emplace_back();
  l.Limit().emplace_back();
  l.Position()[0] = MetricData::position_dim(5.0f, CMeasuringUnit(cuNone), Type::given);
  const std::uint32_t id = l.id();

  const float samples[] = {9, 8};
  TobrekkSigCurve c;
  c.ImportData(samples, 2, 0.25f, CMeasuringUnit(cuSecond), CMeasuringUnit(cuVolt));
  l = c;
  ASSERT_EQ(l.Limit().size(), 1u);
  EXPECT_EQ(l.Limit()[0].Type(), QVLimitBase::upper_limit);
  EXPECT_EQ(l.Limit()[0].Distance(), 7.0f);
  EXPECT_EQ(l.Limit()[0].Curve().description().X(0).Len(), 2u);
  // The new id shows that the contents changed, so an id noted before an assignment no longer
  // names this curve.
  EXPECT_NE(l.id(), id);
  EXPECT_EQ(l.Position()[0].value, 5.0f) << "positions stay";
  EXPECT_TRUE(l.IsCompatible(c));
  EXPECT_EQ(tobrekktest::Values(l.begin(), 2), (std::vector<float>{9, 8}));

  CMeasuringResultLimitCurve empty;
  // With no first item to take over, the added one starts with no direction.
  empty = c;
  ASSERT_EQ(empty.Limit().size(), 1u) << "an item is added when there was none";
  EXPECT_EQ(empty.Limit()[0].Type(), QVLimitBase::no_direction);
}

}  // namespace limitpositionstest
