// Flat records, their owners and views, construction with defaults and the
// trigger record with its tag.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <typeinfo>

#include "SignalTestSupport.h"
#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

// A record without a view class of its own, to see the generic view.
struct SPlainPOD {
  std::int32_t a;
  std::uint8_t b;  // three padding bytes follow
  float c;
};

// The view keeps a pointer to the caller's record and owns nothing, so the record must outlive it.
// The public constructor lets a test bind the view to a local record.
class CPlainView : public CPODHolder<SPlainPOD> {
public:
  explicit CPlainView(SPlainPOD& pod) : CPODHolder(pod) {}
  // Hands the pointer on through the base. Declaring a move constructor deletes the implicit copy
  // constructor, so a CPlainView can be moved but not copied.
  CPlainView(CPlainView&& other) noexcept : CPODHolder(std::move(other)) {}
  using CPODHolder::operator=;
};

// Bytes 1, 2, 3 ... so that every byte of a record is told apart.
template <class T>
T Numbered(unsigned char first) {
  T record;
  unsigned char* p = reinterpret_cast<unsigned char*>(&record);
  // The cast wraps at 256: with first 0x99, byte 102 holds 0xFF and byte 103 holds 0, so longer
  // records repeat the pattern after 256 bytes.
  for (size_t i = 0; i < sizeof(T); ++i)
    p[i] = static_cast<unsigned char>(first + i);
  return record;
}

// Built from a record and copied: every byte as it came.
template <class TOwner, class TPOD>
void ExpectEveryByteKept(unsigned char first) {
  const TPOD record = Numbered<TPOD>(first);
  const TOwner owner(record);
  EXPECT_EQ(Written(owner), ImageOf(record)) << typeid(TOwner).name();
  EXPECT_EQ(Written(TOwner(owner)), ImageOf(record)) << typeid(TOwner).name();
}

}  // namespace

TEST(FlatRecord, DefaultUnitWritesTheClearedRecord) {
  const CMeasuringUnit unit;
  // The 1 at byte 6 is the power, and 00 00 80 3F at byte 8 is 1.0f in little-endian order. A
  // cleared unit is therefore not all zeros.
  EXPECT_EQ(Written(unit), (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00,
                                  0x00, 0x00, 0x00}));
  EXPECT_EQ(unit.length(), 16u);
}

TEST(FlatRecord, OwnersBuiltFromARecordKeepEveryByte) {
  const SMeasuringUnitPOD unitRecord = Numbered<SMeasuringUnitPOD>(0x41);
  EXPECT_EQ(Written(CMeasuringUnit(unitRecord)), ImageOf(unitRecord));

  const SClavis keyRecord = Numbered<SClavis>(0x90);
  EXPECT_EQ(Written(CClavisPODOwner(keyRecord)), ImageOf(keyRecord));

  // The words at 4, 12 and 24 of the trigger record are carried unchanged.
  const STriggerInfoPOD triggerRecord = Numbered<STriggerInfoPOD>(0x10);
  const CTriggerInfo trigger(triggerRecord);
  EXPECT_EQ(Written(trigger), ImageOf(triggerRecord));
  EXPECT_EQ(Written(CTriggerInfo(trigger)), ImageOf(triggerRecord));
}

TEST(FlatRecord, OwnersOfDescriptionsResultsAndSignalsKeepEveryByte) {
  ExpectEveryByteKept<CChannelDescription, SChannelDescriptionPOD>(0x11);
  ExpectEveryByteKept<CXChannelDescription, SXChannelDescriptionPOD>(0x22);
  ExpectEveryByteKept<CYChannelDescription, SYChannelDescriptionPOD>(0x33);
  ExpectEveryByteKept<CDescription, SDescriptionPOD>(0x44);
  ExpectEveryByteKept<CSetPoint, SSetPointPOD>(0x55);
  ExpectEveryByteKept<CMeasuringResultScalar, SMeasuringResultScalarPOD>(0x66);
  ExpectEveryByteKept<CResampInfo, SResampInfoPOD>(0x77);
  ExpectEveryByteKept<CWavPlaybackEventInfo, SWavPlaybackEventPOD>(0x88);

  // A signal read from an image keeps its header bytes too, padding included.
  const SSignalBasePOD header = Numbered<SSignalBasePOD>(0x99);
  Bytes image = ImageOf(header);
  // Eight zero bytes at offset 2640 end the image at 2648, the length that read must report as
  // consumed.
  Put<std::uint64_t>(image, 2640, 0);
  CTypedSignal<int> signal;
  EXPECT_EQ(signal.read(image.data(), image.size()), 2648u);
  EXPECT_EQ(Written(signal), image);
  EXPECT_EQ(Written(CTypedSignal<int>(signal)), image);
}

TEST(FlatRecord, ReadTakesTheImageAndTheViewStaysBound) {
  const SMeasuringUnitPOD volt = Record(cuVolt, 3, 1, 1.0f, ufNone);
  CMeasuringUnit unit;
  const Bytes image = ImageOf(volt);
  // No size is passed, so the buffer must hold the full 16 bytes of the record.
  EXPECT_EQ(unit.read(image.data()), 16u);
  // The bytes must be copied into the unit's own record; the view must not end up pointing at the
  // buffer.
  EXPECT_EQ(unit.pod_ptr(), &unit.pod());
  EXPECT_EQ(unit.prefixstring(), L"kV");
}

TEST(FlatRecord, CopiesBindTheirViewToTheirOwnRecord) {
  CMeasuringUnit a(cuMetre, -3);
  CMeasuringUnit b(a);
  CMeasuringUnit c;
  c = a;
  // Going through the view type makes the next line construct from a view instead of calling the
  // copy constructor.
  const CMeasuringUnitInterface& view = a;
  CMeasuringUnit d(view);
  for (CMeasuringUnit* u : {&b, &c, &d}) {
    // Needed beside the comparison: a copy still bound to a's record would compare equal to a as
    // well.
    EXPECT_EQ(u->pod_ptr(), &u->pod());
    EXPECT_TRUE(*u == a);
  }
  a.exponent(6);
  EXPECT_EQ(b.exponent(), -3) << "a copy shares nothing with its source";
}

TEST(FlatRecord, AssigningViewsWritesThroughTheLeftPointer) {
  SMeasuringUnitPOD left = Record(cuVolt, 3, 1, 1.0f, ufNone);
  SMeasuringUnitPOD right = Record(cuPascal, -2, 2, 20e-6f, ufDb);
  // Kept apart so that a swap, or any other write to the right record, shows up. Comparing left
  // with right alone would miss a change made to both.
  const SMeasuringUnitPOD rightBefore = right;
  CMeasuringUnitInterface a(left);
  CMeasuringUnitInterface b(right);
  a = b;
  EXPECT_EQ(a.pod_ptr(), &left);
  EXPECT_EQ(ImageOf(left), ImageOf(rightBefore));
  EXPECT_EQ(ImageOf(right), ImageOf(rightBefore));

  SClavis keyLeft = Clavis::SClavisClear;
  SClavis keyRight{{1, 2, 3, 4, 5, 6}};
  CClavisPODOwnerInterface ka(keyLeft);
  CClavisPODOwnerInterface kb(keyRight);
  ka = kb;
  EXPECT_EQ(ka.pod_ptr(), &keyLeft);
  EXPECT_EQ(CClavis(keyLeft), CClavis(1, 2, 3, 4, 5, 6));
}

TEST(FlatRecord, ViewsResetOnlyWhenAsked) {
  // A view bound to a received record leaves it as it is.
  SMeasuringUnitPOD received = Record(cuBar, 5, 3, 2.0f, ufLog);
  CMeasuringUnitInterface unit(received);
  EXPECT_EQ(received.unit, cuBar);
  // With true the record is kept, with false it is reset to the defaults, where power and factor
  // are 1.
  unit._construct(true);
  EXPECT_EQ(received.exponent, 5);
  unit._construct(false);
  EXPECT_EQ(ImageOf(received), ImageOf(Record(cuNone, 0, 1, 1.0f, ufNone)));

  SClavis key{{1, 2, 3, 4, 5, 6}};
  CClavisPODOwnerInterface keyView(key);
  keyView._construct(false);
  // A cleared key is 0xFF in all 24 bytes, so its signed words read as -1, unlike the zeroed
  // generic record below.
  EXPECT_EQ(ImageOf(key), Bytes(24, 0xFF));
  EXPECT_EQ(Written(CClavisPODOwner()), Bytes(24, 0xFF));

  // The generic view zero-fills the whole record, padding included.
  SPlainPOD plain = Numbered<SPlainPOD>(7);
  CPlainView view(plain);
  view._construct(false);
  EXPECT_EQ(ImageOf(plain), Bytes(sizeof(SPlainPOD), 0));
}

TEST(FlatRecord, MovedViewLosesItsPointer) {
  SPlainPOD plain{};
  CPlainView a(plain);
  CPlainView b(std::move(a));
  // Reading a after the move is intended: the moved-from view must hold null, which leaves the
  // record with one view.
  EXPECT_EQ(a.pod_ptr(), nullptr);
  EXPECT_EQ(b.pod_ptr(), &plain);

  SMeasuringUnitPOD record = Record(cuVolt, 0, 1, 1.0f, ufNone);
  CMeasuringUnitInterface u(record);
  CMeasuringUnitInterface v(std::move(u));
  EXPECT_EQ(u.pod_ptr(), nullptr);
  EXPECT_EQ(v.pod_ptr(), &record);
}

TEST(FlatRecord, TriggerInfo) {
  const CTriggerInfo none;
  STriggerInfoPOD expected{};
  expected.trigger = -1;
  EXPECT_EQ(Written(none), ImageOf(expected));
  EXPECT_EQ(none.length(), 32u);

  // The id is the tag's four characters read as a little-endian word: 'T' 0x54, 'r' 0x72, 'g' 0x67
  // and 'I' 0x49 give 0x49677254.
  EXPECT_EQ(MarshalingYard::ID<CTriggerInfo>::id(), 0x49677254u);
  EXPECT_EQ(std::string(MarshalingYard::ID<CTriggerInfo>::tag(), 4), "TrgI");

  const wchar_t* names[] = {L"undef", L"start", L"enter", L"leave", L"inval", L"stop"};
  for (int state = 0; state < 6; ++state)
    EXPECT_STREQ(CTriggerInfo::StateName(static_cast<STriggerInfoPOD::state>(state)), names[state]);
  // One past the last state and one before the first: both must give the fallback text instead of
  // indexing outside the names.
  EXPECT_STREQ(CTriggerInfo::StateName(static_cast<STriggerInfoPOD::state>(6)), L"?");
  EXPECT_STREQ(CTriggerInfo::StateName(static_cast<STriggerInfoPOD::state>(-1)), L"?");
}

}  // namespace undravatest
