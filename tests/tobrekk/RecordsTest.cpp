// The plain records of the evaluation: results with limits, error entries,
// stored single values, tracks, and what their copies and moves keep.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tobrekk/tobrekk.h"

namespace recordstest {

// A one-dimensional signal with the values 1 to n. The last value equals the length, so Signal(3)
// ends in 3.
CSignalieee32 Signal(std::uint32_t n) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  // The length must be set before the signal is built from the description, since the loop then
  // writes n values into it.
  d.X(0).Len(n);
  CSignalieee32 s(d);
  for (std::uint32_t i = 0; i < n; ++i)
    s.begin()[i] = static_cast<float>(i + 1);
  return s;
}

}  // namespace recordstest

using recordstest::Signal;

TEST(TobrekkStoreError, ConstructionAndMovesKeepEveryField) {
  const TobrekkStoreError none;
  // A default error has code 0 and id -1, so an id of 0 remains different from no id.
  EXPECT_EQ(none.code(), 0);
  EXPECT_EQ(none.id(), -1);
  EXPECT_TRUE(none.unit() == cuNone);
  EXPECT_EQ(none.position()[0].type, MetricData::position_dim::free_entry);

  // The second unit and the 2.5 describe the first position. The constructor marks that one as
  // given and leaves the second one free.
  TobrekkStoreError error(7, CMeasuringUnit(cuVolt), 1.5f, 1.0f, 0.5f, CMeasuringUnit(cuSecond), 2.5f, 42);
  EXPECT_EQ(error.position()[0].value, 2.5f);
  EXPECT_TRUE(error.position()[0].unit == cuSecond);
  EXPECT_EQ(error.position()[0].type, MetricData::position_dim::given);
  EXPECT_EQ(error.position()[1].type, MetricData::position_dim::free_entry);

  TobrekkStoreError moved(std::move(error));
  TobrekkStoreError assigned;
  assigned = std::move(moved);
  // The loop also reads the two objects that were moved from. Moving this record leaves its source
  // unchanged, and a move that emptied the source would fail here.
  for (const TobrekkStoreError* e : {&error, &moved, &assigned}) {
    EXPECT_EQ(e->code(), 7);
    EXPECT_TRUE(e->unit() == cuVolt);
    EXPECT_EQ(e->value(), 1.5f);
    EXPECT_EQ(e->limit(), 1.0f);
    EXPECT_EQ(e->average(), 0.5f);
    EXPECT_EQ(e->position()[0].value, 2.5f);
    EXPECT_EQ(e->id(), 42);
  }
}

TEST(CMeasuringResultLimitScalar, DefaultsCopiesAndClearPosition) {
  CMeasuringResultLimitScalar s(3.5f);
  EXPECT_EQ(s.Value(), 3.5f);
  EXPECT_EQ(s.StdLimit(), 0.0f);
  EXPECT_EQ(s.StdLimitType(), QVLimitBase::no_direction);
  EXPECT_EQ(s.Average(), 0.0f);

  // The first limit is the one that StdLimit returns, as the copy shows below. Slot 7 is set as
  // well, so that a copy that takes the first limit alone is noticed.
  s.Limit()[0] = 4.0f;
  s.StdLimitType() = QVLimitBase::upper_limit;
  s.Limit()[7] = 9.0f;
  s.Average() = 2.0f;
  for (auto& p : s.Position())
    p = MetricData::position_dim(1.0f, CMeasuringUnit(cuHertz), MetricData::position_dim::from_set_point);
  for (int slot = 0; slot < kSetPointSlots; ++slot)
    s.set_point()[slot] = 5.0f;

  const CMeasuringResultLimitScalar copy(s);
  EXPECT_EQ(copy.StdLimit(), 4.0f);
  EXPECT_EQ(copy.Limit()[7], 9.0f);
  EXPECT_EQ(copy.StdLimitType(), QVLimitBase::upper_limit);
  EXPECT_EQ(copy.Average(), 2.0f);
  EXPECT_EQ(copy.Position()[31].type, MetricData::position_dim::from_set_point);

  // Resets set points and positions to their defaults, while the limits keep their values. The
  // copy made before must not change with it.
  s.ClearPosition();
  for (int slot = 0; slot < kSetPointSlots; ++slot)
    EXPECT_EQ(s.set_point()[slot], 0.0f) << slot;
  for (const auto& p : s.Position()) {
    EXPECT_EQ(p.type, MetricData::position_dim::free_entry);
    EXPECT_EQ(p.value, 0.0f);
    EXPECT_TRUE(p.unit == cuNone);
  }
  EXPECT_EQ(s.StdLimit(), 4.0f);  // the limits stay
  EXPECT_EQ(copy.Position()[0].value, 1.0f);
}

TEST(CMeasuringResultLimitScalar, FlattensAsAPlainScalar) {
  CMeasuringResultLimitScalar s(3.5f);
  s.Limit()[0] = 4.0f;
  std::vector<unsigned char> image(static_cast<std::size_t>(s.length()));
  // The image has the size of the plain scalar's record, so limits, positions and average have no
  // room in it.
  ASSERT_EQ(image.size(), sizeof(SMeasuringResultScalarPOD));
  EXPECT_EQ(s.write(image.data()), image.size());
  CMeasuringResultScalar plain;
  plain.read(image.data());
  EXPECT_EQ(plain.Value(), 3.5f);
  CMeasuringResultLimitScalar back;
  EXPECT_EQ(back.read(image.data()), image.size());
  EXPECT_EQ(back.Value(), 3.5f);
  // The 4 set above is not part of the image, so the object read back still has the default limit
  // 0.
  EXPECT_EQ(back.StdLimit(), 0.0f);
}

TEST(CMeasuringResultLimitCurve, CopiesItemsAndComparesElementCounts) {
  CMeasuringResultLimitCurve curve;
  // Assigned through the base class because Signal returns a plain signal without limits. The
  // limit item below takes its description from the curve, so the curve needs its samples first.
  static_cast<CSignalieee32&>(curve) = Signal(3);
  CMeasuringResultLimitCurve::LimitsItem item(curve.description());
  item.Type() = QVLimitBase::lower_limit;
  item.Distance() = -0.5f;
  item.DistanceSet() = true;
  curve.Limit().push_back(item);
  curve.Position()[0].value = 8.0f;

  const CMeasuringResultLimitCurve copy(curve);
  ASSERT_EQ(copy.Limit().size(), 1u);
  EXPECT_EQ(copy.Limit()[0].Type(), QVLimitBase::lower_limit);
  EXPECT_EQ(copy.Limit()[0].Distance(), -0.5f);
  EXPECT_TRUE(copy.Limit()[0].DistanceSet());
  EXPECT_EQ(copy.Position()[0].value, 8.0f);
  ASSERT_EQ(copy.elements(), 3u);
  EXPECT_EQ(static_cast<const float*>(copy.data())[2], 3.0f);
  EXPECT_TRUE(copy._description_eq(curve));

  CMeasuringResultLimitCurve other;
  static_cast<CSignalieee32&>(other) = Signal(4);
  // The descriptions differ because of the element counts, 4 against 3.
  EXPECT_FALSE(other._description_eq(curve));

  // Assigns the curve to itself through a reference. An assignment that cleared the limits before
  // copying would lose the item here.
  CMeasuringResultLimitCurve& self = curve;
  curve = self;
  EXPECT_EQ(curve.Limit().size(), 1u);
  other = curve;
  EXPECT_EQ(other.Limit().size(), 1u);
  // The four elements of the target were replaced by the three of the source, so the descriptions
  // now agree.
  EXPECT_TRUE(other._description_eq(curve));
}

TEST(TobrekkStoreSValue, OneElementAndAlwaysTheSameDescription) {
  TobrekkStoreSValue a;
  TobrekkStoreSValue b;
  a.Value() = 1.0f;
  b.Value() = 2.0f;
  b.LimitType() = QVLimitBase::upper_limit;
  EXPECT_EQ(a.elements(), 1u);
  EXPECT_EQ(a.Reserved(), 0);
  // Value and limit type differ between the two and do not count for the description. A stored
  // object of another type is still unequal.
  EXPECT_TRUE(a._description_eq(b));
  EXPECT_FALSE(a._description_eq(TobrekkSigCurve()));
  const TobrekkStoreSValue copy(b);
  EXPECT_EQ(copy.Value(), 2.0f);
  EXPECT_EQ(copy.LimitType(), QVLimitBase::upper_limit);
  EXPECT_EQ(a.length(), 0u);  // stored values never flatten
}

TEST(QValueStoreTrackItem, CopiesMovesAndDescriptions) {
  using ScalarTrack = QValueStoreTrackItem<CMeasuringResultLimitScalar>;
  using CurveTrack = QValueStoreTrackItem<CMeasuringResultLimitCurve>;
  CMeasuringResultScalar origin;
  origin.context() = 0x55;
  // The track takes over the context of the result it is built from, but starts without a unit.
  ScalarTrack track(origin);
  EXPECT_EQ(track.context(), 0x55u);
  EXPECT_TRUE(track.ValueUnit() == cuNone);
  // Inserted with key 2 first; the points are sorted by key, so the first one is the point with
  // key 1.
  track.Points().emplace(2, CMeasuringResultLimitScalar(2.0f));
  track.Points().emplace(1, CMeasuringResultLimitScalar(1.0f));
  EXPECT_EQ(track.elements(), 2u);
  EXPECT_EQ(track.Points().begin()->second.Value(), 1.0f);

  ScalarTrack copy(track);
  copy.Points().at(1).Value() = 9.0f;
  EXPECT_EQ(track.Points().at(1).Value(), 1.0f);

  ScalarTrack moved(std::move(track));
  EXPECT_EQ(moved.elements(), 2u);
  // Here moving does empty the source, unlike the store error above, while the context goes along
  // to the new track.
  EXPECT_EQ(track.elements(), 0u);
  EXPECT_EQ(moved.context(), 0x55u);

  // The value at key 1 is 9 in one track and 1 in the other, and the descriptions are still equal.
  // A different position unit is enough to make them differ.
  EXPECT_TRUE(moved._description_eq(copy));
  copy.PositionUnit() = CMeasuringUnit(cuSecond);
  EXPECT_FALSE(moved._description_eq(copy));

  const CurveTrack a;
  CurveTrack b;
  EXPECT_TRUE(a._description_eq(b));
  // A curve track and a scalar track never match, and this is checked from both sides because each
  // type has its own comparison.
  EXPECT_FALSE(a._description_eq(moved));
  EXPECT_FALSE(moved._description_eq(a));
  b.ValueUnit() = CMeasuringUnit(cuVolt);
  EXPECT_FALSE(a._description_eq(b));
}
