// Axis, channel and signal descriptions: defaults, the sample layouts,
// axis values, equality, gaps, sub-channel ids and the TIS modes, and
// records that claim more axes or channels than they have slots.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <limits>

#include "SignalTestSupport.h"

namespace undravatest {

namespace {

// A description record followed by more bytes, as inside a received buffer.
struct SPaddedDescription {
  SDescriptionPOD d;
  SYChannelDescriptionPOD beyond[8];
};

}  // namespace

TEST(Description, DefaultWritesItsLayout) {
  const CDescription d;
  Bytes expected;
  PutDescription(expected, 0, 1, 0, 0);
  ASSERT_EQ(expected.size(), 2444u);
  EXPECT_EQ(Written(d), expected);
  EXPECT_EQ(d.elements(), 0u);
  EXPECT_EQ(d.stride(0), 0u);

  Bytes axis;
  PutAxis(axis, 0, 0, 0, 0, 0.0f, 1.0f, -1);
  EXPECT_EQ(Written(CXChannelDescription()), axis);
  Bytes channel;
  PutChannel(channel, 0, 0, 0, 0, 1.0f, -1);
  EXPECT_EQ(Written(CYChannelDescription()), channel);
  Bytes common;
  Put<std::int32_t>(common, 0, -1);
  PutDefaultUnit(common, 4);
  EXPECT_EQ(Written(CChannelDescription()), common);
}

TEST(Description, ElementsAndStridesFollowTheLayout) {
  struct Case {
    std::uint32_t coding;
    std::uint32_t elements, stride0, stride1;
  };
  const Case cases[] = {
      {2, 300, 1, 100},  // blocked: a channel's samples lie together
      {1, 300, 3, 300},  // multiplexed: the channel varies fastest
      {0, 0, 0, 0},      // no sample layout
      {7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CDescription d;
    d.SignalCoding(c.coding);
    d.YDims(3);
    d.XDims(1);
    d.X(0).BeginIdx(10);
    d.X(0).EndIdx(110);
    EXPECT_EQ(d.elements(), c.elements) << "coding " << c.coding;
    EXPECT_EQ(d.stride(0), c.stride0) << "coding " << c.coding;
    EXPECT_EQ(d.stride(1), c.stride1) << "coding " << c.coding;
  }

  CDescription channelsOnly;
  channelsOnly.YDims(4);
  EXPECT_EQ(channelsOnly.elements(), 4u);
}

TEST(Description, AxisLengthsStartsAndIndices) {
  CXChannelDescription axis;
  axis.BeginIdx(7);
  axis.EndIdx(9);
  axis.Len(500);
  EXPECT_EQ(axis.pod().Length, 500u);
  EXPECT_EQ(axis.BeginIdx(), 0u);
  EXPECT_EQ(axis.EndIdx(), 500u);

  axis.pod().X0 = 2.0f;
  axis.Delta(0.5f);
  axis.BeginIdx(4);
  axis.EndIdx(10);
  EXPECT_FLOAT_EQ(axis.Start(), 4.0f);
  EXPECT_FLOAT_EQ(axis.XLen(), 3.0f);
  axis.Start(10.0f);
  EXPECT_FLOAT_EQ(axis.pod().X0, 8.0f);
  EXPECT_FLOAT_EQ(axis.Start(), 10.0f);
  // Counted from index 0 of the whole axis, not rounded.
  EXPECT_FLOAT_EQ(axis.Idx(9.25f), 2.5f);

  // A begin above the end wraps; a step of 0 gives no finite index.
  axis.BeginIdx(11);
  EXPECT_EQ(axis.Len(), 0xFFFFFFFFu);
  axis.Delta(0.0f);
  EXPECT_FALSE(std::isfinite(axis.Idx(9.0f)));
}

TEST(Description, EqualityIgnoresRangesIdsAndCodings) {
  CDescription a;
  a.XDims(1);
  a.YDims(2);
  a.X(0).Len(100);
  a.Y(0).SetFloatChannel(3);
  a.Y(1).Unit().unit(cuVolt);

  CDescription b(a);
  b.X(0).BeginIdx(20);
  b.X(0).AppSigId(9);
  b.Y(0).SetRIEChannel(4, true, true);
  b.Y(1).Gauge(2.0f);
  b.Y(1).Coordinate(true);
  b.Y(5).Unit().unit(cuHertz);  // beyond the channels in use
  b.X(3).Len(7);                // beyond the axes in use
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);

  struct Change {
    const char* what;
    void (*apply)(CDescription&);
  };
  const Change changes[] = {
      {"length", [](CDescription& d) { d.X(0).pod_ptr()->Length = 99; }},
      {"delta", [](CDescription& d) { d.X(0).Delta(2.0f); }},
      {"x0", [](CDescription& d) { d.X(0).pod_ptr()->X0 = 1.0f; }},
      {"axis unit", [](CDescription& d) { d.X(0).Unit().unit(cuSecond); }},
      {"channel unit", [](CDescription& d) { d.Y(1).Unit().exponent(3); }},
      {"coding", [](CDescription& d) { d.SignalCoding(2); }},
      {"channels", [](CDescription& d) { d.YDims(1); }},
      {"axes", [](CDescription& d) { d.XDims(2); }},
  };
  for (const Change& c : changes) {
    CDescription changed(a);
    c.apply(changed);
    EXPECT_FALSE(a == changed) << c.what;
    EXPECT_TRUE(a != changed) << c.what;
  }

  CDescription nan(a);
  nan.X(0).Delta(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(nan == nan);
}

TEST(Description, GapsMoveSlotsAndLeaveStaleCopies) {
  CDescription d;
  d.XDims(1);
  d.X(0).Len(42);
  d.XInsert(0, 1);
  EXPECT_EQ(d.XDims(), 2u);
  EXPECT_EQ(d.X(0).pod_ptr()->Length, 42u);
  EXPECT_EQ(d.X(1).pod_ptr()->Length, 42u);
  d.X(0).Len(5);
  d.XRemove(0, 1);
  EXPECT_EQ(d.XDims(), 1u);
  EXPECT_EQ(d.X(0).Len(), 42u);
  EXPECT_EQ(d.X(1).Len(), 42u);  // the freed slot keeps its stale copy
  d.XInsert(1, 0);
  EXPECT_EQ(d.XDims(), 1u);

  d.YDims(3);
  for (std::uint32_t j = 0; j < 3; ++j)
    d.Y(j).AppSigId(static_cast<std::int32_t>(10 + j));
  d.YInsert(1, 2);
  EXPECT_EQ(d.YDims(), 5u);
  const std::int32_t inserted[] = {10, 11, 12, 11, 12};
  for (std::uint32_t j = 0; j < 5; ++j)
    EXPECT_EQ(d.Y(j).AppSigId(), inserted[j]) << j;
  d.YRemove(0, 3);
  EXPECT_EQ(d.YDims(), 2u);
  EXPECT_EQ(d.Y(0).AppSigId(), 11);
  EXPECT_EQ(d.Y(1).AppSigId(), 12);

  // An insert at the last slots drops what would move beyond them.
  CDescription full;
  full.XDims(32);
  full.X(31).Len(31);
  full.X(30).Len(30);
  full.XInsert(30, 1);
  EXPECT_EQ(full.X(31).Len(), 30u);
  EXPECT_EQ(full.XDims(), 33u);
}

TEST(Description, SubChannelIdsAndCodings) {
  CYChannelDescription y;
  y.SetTisChannels(5, 7, true);
  EXPECT_EQ(y.ChannelCoding(), 3u);
  EXPECT_TRUE(y.IsTis24Channel());
  EXPECT_EQ(y.CodingFlags(), 65u);
  EXPECT_EQ(static_cast<std::uint32_t>(y.AppSigId()), 0x00070005u);
  EXPECT_EQ(y.AppSigIdHwChan(), 7);
  EXPECT_EQ(y.AppSigIdLwChan(), 5);
  EXPECT_TRUE(y.HasSubChans());
  EXPECT_FALSE(y.Coordinate());
  y.SetTisChannels(5, 7, false);
  EXPECT_EQ(y.CodingFlags(), 1u);

  y.AppSigId(0x1234FFFF);
  EXPECT_EQ(y.AppSigIdLwChan(), -1);
  EXPECT_EQ(y.AppSigIdHwChan(), 0x1234);
  y.AppSigId(static_cast<std::int32_t>(0x80010002u));
  EXPECT_EQ(y.AppSigIdHwChan(), static_cast<std::int16_t>(0x8001));
  y.AppSigIdHwChan(0x10033);  // only the low 16 bits
  EXPECT_EQ(static_cast<std::uint32_t>(y.AppSigId()), 0x00330002u);
  y.AppSigIdLwChan(-1);
  EXPECT_EQ(static_cast<std::uint32_t>(y.AppSigId()), 0x0033FFFFu);

  y.SetRIEChannel(9, true, false);
  EXPECT_EQ(y.ChannelCoding(), 12u);
  EXPECT_EQ(y.CodingFlags(), 32u);
  EXPECT_EQ(y.AppSigId(), 9);
  y.SetCodingFlag(8 | 1, true);
  EXPECT_TRUE(y.IsCanbusData());
  EXPECT_TRUE(y.HasCoding(32 | 8));
  EXPECT_FALSE(y.HasCoding(32 | 64));
  y.SetCodingFlag(32 | 8, false);
  EXPECT_EQ(y.CodingFlags(), 1u);

  y.Coordinate(true);
  y.SetFloatChannel(4);
  EXPECT_TRUE(y.IsFloatChannel());
  EXPECT_EQ(y.CodingFlags(), 0u);
  EXPECT_EQ(y.AppSigId(), 4);
  EXPECT_FALSE(y.Coordinate());
}

TEST(Description, TisModesOfCodingsAndFlags) {
  struct Case {
    std::uint32_t coding, flags;
    int mode;
  };
  const Case cases[] = {
      {3, 0, 1}, {3, 32, 1}, {3, 64, 4},  {3, 96, 4}, {12, 32, 2}, {12, 0, 3},
      {12, 96, 5}, {12, 64, 6}, {2, 64, 0}, {0, 0, 0}, {12, 1, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CYChannelDescriptionInterface::TisMode(c.coding, c.flags), c.mode)
        << c.coding << " / " << c.flags;
    CYChannelDescription y;
    y.ChannelCoding(c.coding);
    y.CodingFlags(c.flags);
    EXPECT_EQ(y.TisMode(), c.mode);
  }
}

TEST(Description, FindAppSigIdLooksAtIdsAndSubChannels) {
  CDescription d;
  d.YDims(4);
  d.Y(0).SetFloatChannel(7);
  d.Y(1).SetTisChannels(5, 7, true);
  d.Y(2).AppSigId(0x00070005);  // the same word, but no sub-channels
  d.Y(3).SetFloatChannel(7);
  d.Y(4).SetFloatChannel(8);  // beyond the channels in use

  EXPECT_EQ(d.FindAppSigId(7, 0), 0);
  EXPECT_EQ(d.FindAppSigId(7, 1), 1);
  EXPECT_EQ(d.FindAppSigId(5, 0), 1);
  EXPECT_EQ(d.FindAppSigId(7, 2), 3);
  EXPECT_EQ(d.FindAppSigId(0x00070005, 0), 1);
  EXPECT_EQ(d.FindAppSigId(8, 0), -1);
  EXPECT_EQ(d.FindAppSigId(7, 4), -1);
  EXPECT_EQ(d.FindAppSigId(-1, 0), -1);

  // A missing sub-channel (0xFFFF) never matches the id -1.
  d.Y(0).SetTisChannels(-1, 6, false);
  EXPECT_EQ(d.FindAppSigId(-1, 0), -1);
  EXPECT_EQ(d.FindAppSigId(6, 0), 0);
}

TEST(Description, CopiesAndAssignmentsKeepTheirViewsOnTheirOwnRecord) {
  CDescription a;
  a.XDims(1);
  a.X(0).Len(3);
  a.YDims(1);
  a.Y(0).SetFloatChannel(1);

  CDescription b(a);
  CDescription c;
  c = a;
  const CDescriptionInterface& view = a;
  CDescription d(view);
  CDescription e(*a.pod_ptr());
  for (CDescription* copy : {&b, &c, &d, &e}) {
    EXPECT_EQ(copy->pod_ptr(), &copy->pod());
    for (std::uint32_t i = 0; i < 32; ++i) {
      ASSERT_EQ(copy->X(i).pod_ptr(), &copy->pod().X[i]);
      ASSERT_EQ(copy->Y(i).pod_ptr(), &copy->pod().Y[i]);
      ASSERT_EQ(copy->Y(i).Unit().pod_ptr(), &copy->pod().Y[i].Channel.Unit);
    }
    EXPECT_TRUE(*copy == a);
    copy->X(0).Len(9);
    copy->Y(0).AppSigId(77);
  }
  EXPECT_EQ(a.X(0).Len(), 3u);
  EXPECT_EQ(a.Y(0).AppSigId(), 1);

  // A view assignment writes through to the record the view is bound to.
  SDescriptionPOD outside;
  std::memset(&outside, 0, sizeof outside);
  CDescriptionInterface bound(outside);
  bound = a;
  EXPECT_EQ(outside.X[0].EndIdx, 3u);
  EXPECT_EQ(bound.Y(0).AppSigId(), 1);
  EXPECT_EQ(std::memcmp(&outside, &a.pod(), sizeof outside), 0);
}

TEST(Description, ClaimsBeyondTheSlotsAreWalkedOverTheSlotsOnly) {
  SPaddedDescription record;
  std::memset(&record, 0, sizeof record);
  CDescriptionInterface d(record.d);
  d._construct(false);
  for (std::uint32_t i = 0; i < 32; ++i)
    d.X(i).Len(1);
  d.YDims(2);
  // The bytes behind the last axis slot are the first channel's: read as an
  // axis they have no samples, so walking them would give 0 elements.
  d.XDims(33);
  EXPECT_EQ(d.elements(), 2u);
  EXPECT_EQ(d.stride(40), 2u);

  // Behind the last channel slot lie channels that would be found.
  d.YDims(40);
  record.beyond[0].Channel.AppSigId = 55;
  record.beyond[0].Coordinate = 1;
  EXPECT_EQ(d.FindAppSigId(55, 0), -1);
  EXPECT_EQ(d.FindAppSigId(55, 35), -1);

  // Equality compares the slots in use only; a gauge read as an axis start
  // would differ.
  SPaddedDescription other = record;
  CDescriptionInterface e(other.d);
  other.d.Y[0].Gauge = 3.0f;
  other.beyond[0].Channel.Unit.unit = cuVolt;
  EXPECT_TRUE(d == e);

  // A reshape takes the channels of the slots.
  CSignalieee32 s;
  s.reshape_description(d, 0x3);
  EXPECT_EQ(s.description().YDims(), 2u);
  s.reshape_description(d, 0xFFFFFFFEu);
  EXPECT_EQ(s.description().YDims(), 31u);
}

}  // namespace undravatest
