// Set points, result headers and scalar results with their ids, the
// resampling and playback records, and the type tags of the results and
// signals.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include "SignalTestSupport.h"

namespace undravatest {

TEST(SetPoint, SlotRules) {
  // A set point has 16 slots, each with a value and an id. A slot counts as defined when its id is
  // not negative; its value plays no part in that.
  CSetPoint p;
  EXPECT_TRUE(p.empty());
  EXPECT_EQ(p.size(), 0);
  EXPECT_EQ(p.first_free(), 0);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p[i], 0.0f);
    EXPECT_EQ(p.idx2id(i), -1);
  }

  p.def(3, 7);
  p[3] = 2.5f;
  EXPECT_EQ(p.size(), 1);
  EXPECT_FALSE(p.empty());
  EXPECT_EQ(p.id2idx(7), 3);
  EXPECT_TRUE(p.is_def(3));
  EXPECT_FALSE(p.is_def(2));
  EXPECT_EQ(p.first_free(), 0);
  // -1 is "none", even though free slots carry it.
  EXPECT_EQ(p.id2idx(-1), -1);
  EXPECT_EQ(p.id2idx(8), -1);
  // Id 7 now stands in slots 0 and 3, and the lookup returns the lower slot.
  p.def(0, 7);
  EXPECT_EQ(p.id2idx(7), 0);
  p.def(1, -5);  // any negative id is a free slot
  EXPECT_FALSE(p.is_def(1));
  EXPECT_EQ(p.first_free(), 1);

  for (int i = 0; i < 16; ++i)
    p.def(i, i);
  // With no free slot left first_free returns -1, so a caller must check the result before using
  // it as an index.
  EXPECT_EQ(p.first_free(), -1);
  EXPECT_EQ(p.size(), 16);

  p.fill(4.0f);
  EXPECT_EQ(p.idx2id(5), 5);
  EXPECT_EQ(p[5], 4.0f);
  // Clearing frees the slots but leaves the values. That is why slot 2, defined again below, still
  // shows the 4.0 from fill.
  p.clear();
  EXPECT_TRUE(p.empty());
  EXPECT_EQ(p[5], 4.0f);

  // Copies carry values and ids.
  p.def(2, 9);
  const CSetPoint copy(p);
  EXPECT_EQ(copy.id2idx(9), 2);
  EXPECT_EQ(copy[2], 4.0f);
  EXPECT_EQ(copy.pod_ptr(), &copy.pod());
}

TEST(MeasuringResult, DefaultScalarWritesTheHeaderDefaults) {
  const CMeasuringResultScalar scalar;
  Bytes expected;
  PutResultHeader(expected, 0, scalar.id());
  Put<float>(expected, 192, 0.0f);
  // The unit takes 16 bytes from 196 on, so the last word lies at 212 and the image ends at 216.
  PutDefaultUnit(expected, 196);
  Put<std::uint32_t>(expected, 212, 0);
  ASSERT_EQ(expected.size(), 216u);
  EXPECT_EQ(Written(scalar), expected);

  // 0 is the id that reset_id leaves behind, so a new result must not draw it.
  EXPECT_NE(scalar.id(), 0u);
  EXPECT_EQ(scalar.context(), 22u);
  EXPECT_EQ(scalar.expire(), 1u);
  EXPECT_EQ(scalar.trigger(), -1);
  EXPECT_EQ(scalar.cell(), 0);
  EXPECT_EQ(scalar.block_counter(), 0u);
  EXPECT_EQ(scalar.elements(), 1u);
  EXPECT_EQ(scalar.clavis().Mode(), -1);
  EXPECT_TRUE(scalar.set_point().empty());
}

TEST(MeasuringResult, IdsAreDrawnByNewResultsOnly) {
  const CMeasuringResultScalar a;
  const CMeasuringResultScalar b;
  // Holds as long as nothing else draws from the counter between the two constructions, such as a
  // result built on another thread.
  EXPECT_EQ(b.id(), a.id() + 1);

  CMeasuringResultScalar copy(b);
  EXPECT_EQ(copy.id(), b.id());
  CMeasuringResultScalar assigned;
  assigned = a;
  EXPECT_EQ(assigned.id(), a.id());
  const CMeasuringResultScalar fromRecord(a.pod());
  EXPECT_EQ(fromRecord.id(), a.id());
  CMeasuringResultScalar read;
  const Bytes image = Written(a);
  read.read(image.data());
  EXPECT_EQ(read.id(), a.id());

  copy.increment_block_counter();
  copy.increment_block_counter();
  EXPECT_EQ(copy.block_counter(), 2u);
  // The temporary draws an id too, which makes before the latest one drawn, so touch has to take
  // before + 1. It also sets the block counter from 2 back to 0.
  const std::uint32_t before = CMeasuringResultScalar().id();
  copy.touch();
  EXPECT_EQ(copy.id(), before + 1);
  EXPECT_EQ(copy.block_counter(), 0u);

  copy.reset_id();
  EXPECT_EQ(copy.id(), 0u);
  copy.set_id(12);
  EXPECT_EQ(copy.id(), 12u);

  // Signals draw from the same counter: a new one and one from a
  // description; copies and reads keep theirs.
  const CSignalieee32 s1;
  const CSignalieee32 s2(s1.description());
  // touch took before + 1, so s1 gets before + 2: neither reset_id nor set_id drew a number in
  // between.
  EXPECT_EQ(s1.id(), before + 2);
  EXPECT_EQ(s2.id(), before + 3);
  EXPECT_EQ(CSignalieee32(s2).id(), s2.id());
}

TEST(MeasuringResult, RoutingWordsAreWrittenThroughTheirReferences) {
  CMeasuringResultScalar r;
  r.context() = 0x100;
  r.expire() = 3;
  r.trigger() = 4;
  r.cell() = -5;
  r.Value() = 1.5f;
  r.Unit().unit(cuNewton);
  r.clavis().Channel(6);
  r.set_point().def(0, 2);
  // The offsets below pin the flat form: 64-bit context at 168, 32-bit expire and trigger at 176
  // and 180, 64-bit cell at 184.
  const Bytes image = Written(r);
  EXPECT_EQ(Get<std::uint64_t>(image, 168), 0x100u);
  EXPECT_EQ(Get<std::uint32_t>(image, 176), 3u);
  EXPECT_EQ(Get<std::int32_t>(image, 180), 4);
  EXPECT_EQ(Get<std::int64_t>(image, 184), -5);
  EXPECT_EQ(Get<float>(image, 192), 1.5f);
  EXPECT_EQ(Get<std::uint32_t>(image, 196), static_cast<std::uint32_t>(cuNewton));
  EXPECT_EQ(Get<std::int32_t>(image, 8), 6);
  EXPECT_EQ(Get<std::int32_t>(image, 88), 2);
}

TEST(MeasuringResult, DescriptionEqualityComparesKindsUnitsAndElements) {
  CMeasuringResultScalar a;
  CMeasuringResultScalar b;
  a.Value() = 1.0f;
  b.Value() = 2.0f;
  // The values 1 and 2 differ and still do not count; the unit, changed next, does.
  EXPECT_TRUE(a._description_eq(b));
  b.Unit().unit(cuVolt);
  EXPECT_FALSE(a._description_eq(b));

  const CSignalieee32 two = MakeSignal(1, 1, {1, 2});
  const CSignalieee32 otherTwo = MakeSignal(2, 2, {5, 6});
  const CSignalieee32 three = MakeSignal(1, 1, {1, 2, 3});
  EXPECT_TRUE(two._description_eq(otherTwo));
  EXPECT_FALSE(two._description_eq(three));
  // Asked both ways round, because each call runs on a different class and each must refuse the
  // other kind.
  EXPECT_FALSE(a._description_eq(two));
  EXPECT_FALSE(two._description_eq(a));

  CDescription d;
  // Two elements, as in the signal named two, so the count cannot be what makes them unequal.
  d.YDims(2);
  const CTypedSignal<int> ints(d);
  EXPECT_EQ(ints.elements(), 2u);
  EXPECT_FALSE(two._description_eq(ints));
}

TEST(ResampInfo, DefaultsPredicatesAndFlatForm) {
  CResampInfo info;
  EXPECT_TRUE(info.IsFxResamp());
  EXPECT_FALSE(info.IsSyncResamp());
  EXPECT_EQ(info.RefRotLocId(), -1);
  EXPECT_EQ(info.RefSpeedId(), -1);
  EXPECT_EQ(info.Channel(), -1);
  EXPECT_EQ(info.Location(), -1);
  EXPECT_EQ(info.Ratio(), 0.0);

  // The type is a set of bits: 1 | 4 gives 5, which answers yes to sync and to zero-degree
  // alignment and no to angular, whose value 2 is written to the image below.
  info.ResampType(static_cast<SResampInfoPOD::resamp_type>(1 | 4));
  EXPECT_FALSE(info.IsFxResamp());
  EXPECT_TRUE(info.IsSyncResamp());
  EXPECT_FALSE(info.IsAngularResamp());
  EXPECT_TRUE(info.IsZeroDegreeAligned());
  info.ResampType(SResampInfoPOD::angular);
  EXPECT_TRUE(info.IsAngularResamp());
  info.Ratio(0.25);
  info.RevPerBlock(2.0f);
  info.AdvanceSamples(3.0f);
  info.RefRotLocId(4);
  info.RefRotRatio(1.5);
  info.RefSpeedId(5);
  info.Channel(6);
  info.Location(7);

  Bytes expected;
  Put<std::uint32_t>(expected, 0, 2);
  // The zero words at 4, 28 and 52 are gaps: they bring the doubles to offsets 8 and 32 and the
  // whole record to 56 bytes, a multiple of eight.
  Put<std::uint32_t>(expected, 4, 0);
  Put<double>(expected, 8, 0.25);
  Put<float>(expected, 16, 2.0f);
  Put<float>(expected, 20, 3.0f);
  Put<std::int32_t>(expected, 24, 4);
  Put<std::uint32_t>(expected, 28, 0);
  Put<double>(expected, 32, 1.5);
  Put<std::int32_t>(expected, 40, 5);
  Put<std::int32_t>(expected, 44, 6);
  Put<std::int32_t>(expected, 48, 7);
  Put<std::uint32_t>(expected, 52, 0);
  EXPECT_EQ(Written(info), expected);

  CResampInfo back;
  EXPECT_EQ(back.read(expected.data()), 56u);
  EXPECT_EQ(back.RefRotRatio(), 1.5);
  CResampInfo moved(std::move(back));
  EXPECT_EQ(moved.Location(), 7);
  CResampInfo assigned;
  assigned = moved;
  EXPECT_EQ(Written(assigned), expected);
}

TEST(WavPlaybackEventInfo, ZeroDefaultsAndFlatForm) {
  CWavPlaybackEventInfo event;
  EXPECT_EQ(Written(event), Bytes(8, 0));
  event.EventType(static_cast<SWavPlaybackEventPOD::event_type>(3));
  event.SpeedFactor(0.5f);
  Bytes expected;
  Put<std::uint32_t>(expected, 0, 3);
  Put<float>(expected, 4, 0.5f);
  EXPECT_EQ(Written(event), expected);
  CWavPlaybackEventInfo copy(event);
  EXPECT_EQ(copy.SpeedFactor(), 0.5f);
  CWavPlaybackEventInfo read;
  EXPECT_EQ(read.read(expected.data()), 8u);
  EXPECT_EQ(static_cast<std::uint32_t>(read.EventType()), 3u);
}

TEST(TypeTags, ResultsAndSignalsHaveTheirIds) {
  struct Case {
    unsigned long id;
    const char* tag;
    unsigned long expected;
  };
  // Each expected id is the tag read as a little-endian word: "Sf16" is 53 66 31 36 in memory and
  // so 0x36316653.
  const Case cases[] = {
      {MarshalingYard::ID<CSignalieee32>::id(), MarshalingYard::ID<CSignalieee32>::tag(), 0x32336653},
      {MarshalingYard::ID<CTypedSignal<int>>::id(), MarshalingYard::ID<CTypedSignal<int>>::tag(), 0x32336953},
      {MarshalingYard::ID<CTypedSignal<unsigned long>>::id(), MarshalingYard::ID<CTypedSignal<unsigned long>>::tag(),
       0x32337853},
      {MarshalingYard::ID<CTypedSignal<short>>::id(), MarshalingYard::ID<CTypedSignal<short>>::tag(), 0x36316653},
      {MarshalingYard::ID<CMeasuringResultScalar>::id(), MarshalingYard::ID<CMeasuringResultScalar>::tag(),
       0x5753524D},
      {MarshalingYard::ID<CResampInfo>::id(), MarshalingYard::ID<CResampInfo>::tag(), 0x49617352},
      {MarshalingYard::ID<CWavPlaybackEventInfo>::id(), MarshalingYard::ID<CWavPlaybackEventInfo>::tag(), 0x456C7057},
      {MarshalingYard::ID<CTriggerInfo>::id(), MarshalingYard::ID<CTriggerInfo>::tag(), 0x49677254},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].id, cases[i].expected) << std::string(cases[i].tag, 4);
    // k stays below i, so each pair of the eight entries is compared once, 28 comparisons in all.
    for (size_t k = 0; k < i; ++k)
      EXPECT_NE(cases[i].id, cases[k].id);
  }
  EXPECT_EQ(std::string(MarshalingYard::ID<CTypedSignal<short>>::tag(), 4), "Sf16");
  // unsigned long has 32 bits on Windows but 64 on common 64-bit Unix systems, where the samples
  // would change size; the build stops there instead.
  static_assert(sizeof(unsigned long) == 4, "Sx32 carries 32-bit samples");
}

}  // namespace undravatest
