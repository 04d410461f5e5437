// Hop lists and speed-pulse lists: closing a block, averages over intervals,
// appending, the flat images against bytes built by hand (and the checked
// read that refuses a count its source cannot hold), the speed averages with
// standstill and gap correction, the carry of pulses across blocks, the list
// array, and the curves drawn from a list.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "UndravaTestSupport.h"

namespace undravatest {
namespace pulslisttest {

// Each pair gives the value first, while AddEntry takes the count first, so the loop swaps them.
// The list is returned unclosed; a test that needs it filled to a block length calls
// ListeAbschliessen itself.
CFueGroeHopListe Hops(std::initializer_list<std::pair<float, size_t>> hops) {
  CFueGroeHopListe list;
  for (const auto& [value, count] : hops)
    list.AddEntry(count, value);
  return list;
}

struct Pulse {
  size_t count;
  float value;
  bool filler = false;
};

// A pulse list built as a detector leaves it: the entries, then the filler
// state and positions of CompletePulsList.
CDzPulsListe Pulses(std::initializer_list<size_t> counts, float value, size_t rest = 0) {
  CDzPulsListe list;
  for (size_t count : counts)
    list.AddEntry(count, value);
  // With rest 0 no filler is added, so the list ends with its last real pulse.
  list.CompletePulsList(rest);
  return list;
}

std::vector<Pulse> EntriesOf(const CDzPulsListe& list) {
  std::vector<Pulse> out;
  for (const PulsEntry& e : list.entries())
    out.push_back({static_cast<size_t>(e.NrSamples()), e.Value(), e.IsFiller()});
  return out;
}

std::vector<size_t> CountsOf(const CDzPulsListe& list) {
  std::vector<size_t> out;
  for (const PulsEntry& e : list.entries())
    out.push_back(static_cast<size_t>(e.NrSamples()));
  return out;
}

// Writes the low 32 bits first, then the high ones. It returns the record, so calls can be nested
// to write two 64-bit fields in a row.
RecordBytes& U64(RecordBytes& r, std::uint64_t v) { return r.u32(v & 0xFFFFFFFFu).u32(v >> 32); }

// ---- hop lists

TEST(HopList, AnEmptyListIsClosedWithItsStartValue) {
  CFueGroeHopListe list;
  EXPECT_EQ(list.Sample2Idx(0), -1);
  EXPECT_EQ(list.WertBei(5), 0.0f);
  list.InitLastValue(7.5f);
  // The result tells whether a hop had to be added: true here, but false for the empty list closed
  // at length 0 below, which has nothing to fill.
  EXPECT_TRUE(list.ListeAbschliessen(1000));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.entry(0).NrSamples(), 1000u);
  EXPECT_EQ(list.entry(0).Value(), 7.5f);
  EXPECT_EQ(list.MeanValue(), 7.5f);
  EXPECT_FALSE(CFueGroeHopListe().ListeAbschliessen(0));
}

TEST(HopList, HopsThatCoverTheBlockGiveTheirWeightedMean) {
  CFueGroeHopListe list = Hops({{2.0f, 100}, {4.0f, 300}});
  // 100 + 300 samples already reach 400, so no hop is added. The mean is (2 * 100 + 4 * 300) / 400
  // = 3.5.
  EXPECT_FALSE(list.ListeAbschliessen(400));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FLOAT_EQ(list.MeanValue(), 3.5f);
  EXPECT_EQ(list.entry(1).SamplePos(), 100u);

  // The arguments are start and length: samples 50 to 149 hold 50 samples of 2.0 and 50 of 4.0,
  // hence 3.0.
  const CFueGroeHop average = list.NewHopFromInterval(50, 100);
  EXPECT_FLOAT_EQ(average.Value(), 3.0f);
  EXPECT_EQ(average.SamplePos(), 50u);
  EXPECT_EQ(average.NrSamples(), 100u);

  // A sample beyond the runs falls to the last hop.
  EXPECT_EQ(list.Sample2Idx(99), 0);
  // A hop ends before its position plus count, so sample 100 is already the first of the second
  // hop.
  EXPECT_EQ(list.Sample2Idx(100), 1);
  EXPECT_EQ(list.Sample2Idx(5000), 1);
  EXPECT_EQ(list.WertBei(399), 4.0f);

  // Closing a shorter list fills it with the last value.
  CFueGroeHopListe shorter = Hops({{2.0f, 100}});
  EXPECT_TRUE(shorter.ListeAbschliessen(400));
  EXPECT_EQ(shorter.entry(1).NrSamples(), 300u);
  EXPECT_EQ(shorter.entry(1).SamplePos(), 100u);
  EXPECT_FLOAT_EQ(shorter.MeanValue(), 2.0f);
}

TEST(HopList, AppendingContinuesThePositionsAndHopsAddByWeight) {
  CFueGroeHopListe list = Hops({{5.0f, 100}});
  // The appended hops start at 0 in their own list. Here they move behind the existing 100
  // samples, to 100 and 110, and the last value comes from the appended list.
  list += Hops({{1.0f, 10}, {2.0f, 20}});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.entry(1).SamplePos(), 100u);
  EXPECT_EQ(list.entry(2).SamplePos(), 110u);
  EXPECT_EQ(list.LastValue(), 2.0f);

  CFueGroeHop hop(1.0f, 10, 7);
  // (1 * 10 + 4 * 30) / 40 = 3.25. The left hop keeps its position 7, whatever the right one
  // holds.
  hop += CFueGroeHop(4.0f, 30);
  EXPECT_FLOAT_EQ(hop.Value(), 3.25f);
  EXPECT_EQ(hop.NrSamples(), 40u);
  EXPECT_EQ(hop.SamplePos(), 7u);

  list.ListeAbschliessen(0);
  const float mean = list.MeanValue();
  // Scaling has to reach the mean as well as the hops, or the two would no longer agree.
  list.Scale(2.0f);
  EXPECT_FLOAT_EQ(list.MeanValue(), 2 * mean);
  EXPECT_EQ(list.entry(0).Value(), 10.0f);
  EXPECT_EQ(list.entry(2).Value(), 4.0f);
}

TEST(HopList, ImageMatchesItsLayoutByteForByte) {
  CFueGroeHopListe list = Hops({{2.0f, 100}, {4.0f, 300}});
  list.ListeAbschliessen(400);
  RecordBytes expected;
  // The header is the signal id (-1, as none was set), the mean and the last value, then a 64-bit
  // count: 20 bytes. Each hop adds 24: value, reserved word, position and count. Two hops give 20
  // + 2 * 24 = 68.
  expected.u32(0xFFFFFFFFu).f32(3.5f).f32(4.0f);
  U64(expected, 2);
  expected.f32(2.0f).u32(0);
  U64(U64(expected, 0), 100);
  expected.f32(4.0f).u32(0);
  U64(U64(expected, 100), 300);
  const Bytes written = Written(list);
  ASSERT_EQ(written.size(), 68u);
  EXPECT_EQ(written, expected.bytes);
  // The header once more as plain bytes, which checks the byte order without relying on
  // RecordBytes.
  const Bytes start = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x60, 0x40, 0x00, 0x00,
                       0x80, 0x40, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), written.begin()));

  // Reserved bytes of a stored hop are ignored and written back as 0.
  Bytes stored = expected.bytes;
  // 20 skips the header and 4 the value of the first hop, which lands on its reserved word.
  stored[20 + 4] = 0x5A;
  CFueGroeHopListe back;
  // Set beforehand to show that reading replaces the id with the stored -1.
  back.SetSignalId(9);
  EXPECT_EQ(back.read(stored.data(), stored.size()), 68u);
  EXPECT_EQ(back.SignalId(), -1);
  EXPECT_FLOAT_EQ(back.MeanValue(), 3.5f);
  EXPECT_EQ(back.LastValue(), 4.0f);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.entry(1).SamplePos(), 100u);
  EXPECT_EQ(back.entry(1).NrSamples(), 300u);
  EXPECT_EQ(Written(back), expected.bytes);

  EXPECT_EQ(MarshalingYard::ID<CFueGroeHopListe>::id(), 0x7247FC46u);
}

TEST(HopList, TheCheckedReadRefusesACountItsSourceCannotHold) {
  const Bytes image = Written(Hops({{2.0f, 100}, {4.0f, 300}}));
  // The target holds a hop of its own, so the comparison at the end shows that a refused read
  // leaves the list as it was.
  CFueGroeHopListe list = Hops({{9.0f, 1}});
  const Bytes before = Written(list);
  EXPECT_EQ(list.read(image.data(), image.size() - 1), 0u);
  // One byte less than the 20-byte header: the count itself is incomplete.
  EXPECT_EQ(list.read(image.data(), 19), 0u);
  Bytes huge = image;
  // Byte 19 is the highest byte of the count. Such a count times 24 bytes no longer fits into 64
  // bits, so a plain multiplication would wrap before it could be compared with the source length.
  huge[19] = 0x10;  // 2^60 + 2 hops
  EXPECT_EQ(list.read(huge.data(), huge.size()), 0u);
  EXPECT_EQ(Written(list), before);
}

TEST(HopList, DisplayInfoHasItsDefaultsAndCallbackNames) {
  FueGroeAnzeigeInfo info;
  EXPECT_EQ(info.id, -1);
  EXPECT_EQ(info.factor2, 1.0f);
  EXPECT_EQ(info.reserved, 0);
  // The escapes keep the names independent of the encoding in which this source is saved.
  EXPECT_STREQ(FueGroeAnzeigeInfo::Cd_QuerySettingsCallback, L"F\u00fcGr\u00f6Anzeige-EinstellungenAbfragen");
  EXPECT_STREQ(FueGroeAnzeigeInfo::Cd_CallSettingsDlgCallback, L"F\u00fcGr\u00f6Anzeige-EinstellDialogAnzeigen");
  static_assert(sizeof(FueGroeAnzeigeInfo) == 36);
}

// ---- the pulse list's image

TEST(PulsList, ImageMatchesItsLayoutAndKeepsItsTrailer) {
  CDzPulsListe list = Pulses({100, 100}, 100.0f, 50);
  list.SetSignalId(7);
  // The average pulse distance is part of the trailer, so it is calculated before the image is
  // compared.
  list.CalcAverPulsF(1000.0f);
  // A falling flank on one real pulse lets the records tell the flank byte from the filler byte.
  list.entry(1).m_hiFlank = 0;
  ASSERT_EQ(list.size(), 3u);

  RecordBytes expected;
  expected.u32(7).f32(list.MeanValue()).f32(100.0f);
  U64(expected, 3);
  const struct {
    std::uint64_t count, position;
    unsigned filler, rising;
  } records[] = {{100, 0, 0, 1}, {100, 100, 0, 0}, {50, 200, 1, 1}};
  for (const auto& r : records) {
    // One record takes 32 bytes: count, value, a zero word, position, then eight single bytes that
    // begin with filler and flank.
    U64(expected, r.count).f32(100.0f).u32(0);
    U64(expected, r.position).u8(r.filler).u8(r.rising).u8(0);
    expected.u8(0).u8(0).u8(0).u8(0).u8(0);
  }
  // The trailer adds 16 bytes: filler state, associated list (-1 for none), average pulse distance
  // and a last float. With the 20-byte header this makes the fixed 36 bytes of length().
  expected.u32(1).u32(0xFFFFFFFFu).f32(list.AverPulsT()).f32(1.0f);
  EXPECT_EQ(list.length(), 36u + 32u * 3);
  EXPECT_EQ(Written(list), expected.bytes);
  EXPECT_EQ(MarshalingYard::ID<CDzPulsListe>::id(), MarshalingYard::TagToId("DzPL"));

  CDzPulsListe back;
  // Both values are set before reading to show the difference: the associated list is replaced by
  // the stored -1, the pulses per revolution survive.
  back.SetAssociatedList(5);
  back.SetPulseProUmdr(3.0f);  // neither the image nor Reset touches it
  ASSERT_EQ(back.read(expected.bytes.data(), expected.bytes.size()), expected.bytes.size());
  EXPECT_EQ(back.AssociatedListId(), -1);
  EXPECT_EQ(back.FillerStatus(), 1u);
  EXPECT_EQ(back.PulseProUmdrehung(), 3.0f);
  EXPECT_TRUE(back.entry(1).IsLoFlank());
  EXPECT_TRUE(back.entry(2).IsFiller());
  EXPECT_EQ(Written(back), expected.bytes);

  // Any non-zero filler state reads as a pending filler; a short source is refused.
  expected.bytes[20 + 3 * 32] = 2;
  // The changed byte at 20 + 3 * 32 = 116 is the first of the trailer, the low byte of the filler
  // state. The stored 2 comes back as 1.
  back.read(expected.bytes.data(), expected.bytes.size());
  EXPECT_EQ(back.FillerStatus(), 1u);
  const Bytes before = Written(back);
  EXPECT_EQ(back.read(expected.bytes.data(), expected.bytes.size() - 1), 0u);
  EXPECT_EQ(Written(back), before);
}

// ---- speeds

TEST(PulsList, AveragesGiveTheSpeedAndASlowSingleEntryIsStandstill) {
  CDzPulsListe list = Pulses({100, 100, 100}, 100.0f, 0);
  // 10000 samples a second at 100 samples per pulse give 100 pulses a second. With one pulse per
  // revolution that is 6000 a minute.
  EXPECT_FLOAT_EQ(list.CalcAverPulsF(10000.0f), 100.0f);
  EXPECT_FLOAT_EQ(list.AverSpeed(), 6000.0f);
  EXPECT_EQ(list.BlockLength(), 300u);
  EXPECT_TRUE(list.LastPulsUsable());

  CDzPulsListe slow = Pulses({1000}, 100000.0f, 0);  // 0.01 revolutions a second
  // CalcAverPulsF also changes the list: on standstill it returns 0 and sets the entry's value to
  // FLT_MAX, which the next two checks rely on.
  EXPECT_EQ(slow.CalcAverPulsF(1000.0f), 0.0f);
  EXPECT_EQ(slow.entry(0).Value(), FLT_MAX);
  EXPECT_EQ(slow.AverPulsT(), FLT_MAX);
  // The blocks that fit into one pulse distance at 6 rpm, plus one.
  EXPECT_EQ(slow.StandstillLimit(), 10u);

  // Nothing to divide by: the limit stays as it was.
  CDzPulsListe none = Pulses({1000}, 100.0f, 0);
  none.SetPulseProUmdr(0.0f);
  none.CalcAverPulsF(1000.0f);
  EXPECT_EQ(none.StandstillLimit(), 256u);
}

TEST(PulsList, EmptyBlocksBeyondTheStandstillLimitReadAsZero) {
  CDzPulsListe list = Pulses({100}, 100.0f, 900);
  // 100 + 900 samples make a block of 1000. At 1000 samples a second, 6 rpm means one pulse in
  // 10000 samples, or ten blocks.
  list.CalcAverPulsF(1000.0f);
  // Each empty block is one filler; at 6 rpm ten such blocks fit into one
  // pulse distance, so the eleventh reads as standstill.
  for (int block = 1; block <= 11; ++block) {
    // SetEmpty drops the entries but keeps the last value and the run of empty blocks; otherwise
    // the filler could neither take 100 nor turn to 0 in block eleven.
    list.SetEmpty();
    list.CompletePulsList(1000);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.entry(0).IsFiller());
    EXPECT_EQ(list.entry(0).Value(), block <= 10 ? 100.0f : 0.0f) << block;
    const float speed = list.CalcAverPulsF(1000.0f);
    EXPECT_EQ(list.StandstillLimit(), 10u);
    EXPECT_EQ(speed, block <= 10 ? 10.0f : 0.0f) << block;
  }
}

TEST(PulsList, AGapOfMissingTeethIsLearnedAndCorrected) {
  MessageRecorder messages;
  CDzPulsListe list;
  list.SetSignalId(7);
  // Factor 0 gives no gap size in advance, so CalcAverPulsF has to find it from the entries.
  list.ActivatePulsGapCorrection(true, 0.0f);
  for (float value : {10.0f, 10.2f, 9.9f, 30.1f, 10.0f, 10.1f})
    list.AddEntry(10, value);
  list.CompletePulsList(5);  // the filler takes the last value
  list.CalcAverPulsF(1000.0f);
  // The factor is 1/3 to within 1e-6, not the measured 10 / 30.1 = 0.332: the gap is taken as a
  // whole number of pulse distances.
  EXPECT_NEAR(list.PulseGapCorrection(), 1.0f / 3, 1e-6);
  EXPECT_NEAR(list.entry(3).Value(), 30.1f / 3, 1e-4);
  EXPECT_TRUE(list.entry(3).IsGapCorrected());
  EXPECT_FALSE(list.entry(2).IsGapCorrected());
  const auto learned = messages.With(L"calculated puls gap");
  ASSERT_EQ(learned.size(), 1u);
  // The text is compared exactly, with its spelling, the double blank and the line end, so any
  // change to the message has to be made here too.
  EXPECT_EQ(learned[0].text, L"Speed detection for signal [7] calculated puls gap rel. lenght  3.00\n");
  EXPECT_EQ(learned[0].category, PrWin::General);

  // The learned factor stays for the next block: no second message.
  list.SetEmpty();
  for (float value : {10.0f, 30.0f, 10.0f, 10.0f, 10.0f})
    list.AddEntry(10, value);
  list.CompletePulsList(0);
  list.CalcAverPulsF(1000.0f);
  EXPECT_NEAR(list.entry(1).Value(), 10.0f, 1e-5);
  EXPECT_EQ(messages.With(L"calculated puls gap").size(), 1u);

  // Off, or fewer than four pulses: nothing changes.
  CDzPulsListe off = Pulses({10, 10, 10, 10}, 10.0f);
  // The same ratio of 3 to 1 as in the gap above, but on a list whose correction was never
  // activated.
  off.entry(1).SetValue(30.0f);
  off.CalcAverPulsF(1000.0f);
  EXPECT_EQ(off.entry(1).Value(), 30.0f);
}

TEST(PulsList, LocalSpeedsLookAtTheEntriesOfARange) {
  CDzPulsListe list;
  list.AddEntry(100, 100.0f);
  list.AddEntry(200, 200.0f);
  list.AddEntry(100, 100.0f);
  list.CompletePulsList(0);
  // This hands the list its sampling rate, which the local speeds divide by the pulse distance.
  list.CalcAverPulsF(10000.0f);
  // The range touches all three entries, and the longest distance decides: 10000 / 200 = 50, not
  // the 100 of the shorter ones.
  EXPECT_FLOAT_EQ(list.LocalMaxSpeed(50, 300), 50.0f);
  // A plain mean over the entries touched, not weighted by their sample counts.
  EXPECT_FLOAT_EQ(list.LocalRevTime(50, 300), (100.0f + 200.0f + 100.0f) / 3);
  EXPECT_FLOAT_EQ(list.LocalSpeed(150, 10), 50.0f);
  // A range beyond the pulses: the block average.
  EXPECT_FLOAT_EQ(list.LocalSpeed(5000, 10), 10000.0f / list.AverPulsT());
  EXPECT_EQ(CDzPulsListe().LocalMaxSpeed(0, 10), 0.0f);

  // Start values that no result below equals, so an output left unwritten would show.
  size_t index = 99, rest = 99;
  EXPECT_EQ(list.FindPulsForSample(100, &index, &rest), list.entries().begin() + 1);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(rest, 200u);
  // Sample 400 is one past the end: the result is the end iterator and the index equals the size.
  // The rest may be left out.
  EXPECT_EQ(list.FindPulsForSample(400, &index), list.entries().end());
  EXPECT_EQ(index, 3u);
  // The last sample of the entry: 100 + 200 - 1 = 299. An index beyond the list gives the last
  // sample of all, 399.
  EXPECT_EQ(list.FindSampleForPuls(1), 299u);
  EXPECT_EQ(list.FindSampleForPuls(10), 399u);
  EXPECT_FLOAT_EQ(list.PulsSpeed(1), 50.0f);
  EXPECT_EQ(list.NrRealPulses(), 3u);
}

// ---- across blocks

TEST(PulsList, TheLastPulseTakesTheNextBlocksFirstPeriod) {
  CDzPulsListe first = Pulses({100, 100}, 100.0f, 30);
  CDzPulsListe next = Pulses({70, 120}, 120.0f, 10);
  next.entry(0).m_hiFlank = 0;
  // The filler at the end carries the old value until the next block shows the true period. It
  // then takes that block's first value and flank, and the state goes from 1 (pending) to 2
  // (closed).
  first.AdjustLastPulse(next);
  EXPECT_EQ(first.entry(2).Value(), 120.0f);
  EXPECT_TRUE(first.entry(2).IsLoFlank());
  EXPECT_EQ(first.FillerStatus(), 2u);
  // Once closed it stays as it is.
  next.entry(0).SetValue(1.0f);
  first.AdjustLastPulse(next);
  EXPECT_EQ(first.entry(2).Value(), 120.0f);

  CDzPulsListArray blocks(2), following(2);
  *blocks.Liste(0) = Pulses({100}, 100.0f, 20);
  blocks.Liste(0)->SetSignalId(4);
  *blocks.Liste(1) = Pulses({100}, 100.0f, 20);
  blocks.Liste(1)->SetSignalId(5);
  *following.Liste(0) = Pulses({60}, 90.0f, 60);
  following.Liste(0)->SetSignalId(4);
  *following.Liste(1) = Pulses({60}, 90.0f, 60);
  following.Liste(1)->SetSignalId(6);  // another signal: left alone
  // Signal 4 stands on both sides and is closed with 90. Signal 5 finds no partner, so its filler
  // stays pending.
  blocks.LetztePulseNachbessern(&following);
  EXPECT_EQ(blocks.Liste(0)->entry(1).Value(), 90.0f);
  EXPECT_EQ(blocks.Liste(0)->FillerStatus(), 2u);
  EXPECT_EQ(blocks.Liste(1)->entry(1).Value(), 100.0f);
  EXPECT_EQ(blocks.Liste(1)->FillerStatus(), 1u);
}

TEST(PulsList, ShiftingDelaysThePulsesAcrossTheBlockEnd) {
  // Pulses at 600 and 1000, then 1500 and 2000, delayed by 100 samples.
  CDzPulsListe carry;
  CDzPulsListe first = Pulses({600, 400}, 500.0f);
  // 600 moves to 700, and 1000 moves to 1100, past the block end. The remaining 300 samples become
  // filler, and the carry keeps the 100 samples by which the pulse reaches into the next block.
  first.ShiftPulses(100, 1000, carry);
  EXPECT_EQ(CountsOf(first), (std::vector<size_t>{700, 300}));
  EXPECT_TRUE(first.entry(1).IsFiller());
  EXPECT_EQ(first.FillerStatus(), 1u);
  EXPECT_EQ(CountsOf(carry), (std::vector<size_t>{100}));

  CDzPulsListe second = Pulses({500, 500}, 500.0f);
  // The carry is both read and refilled, so blocks must be shifted in order with the same carry
  // list. The carried pulse lands at 100, 500 moves to 600, and 1000 leaves 400 samples of filler
  // and a new carry of 100.
  second.ShiftPulses(100, 1000, carry);
  EXPECT_EQ(CountsOf(second), (std::vector<size_t>{100, 500, 400}));
  EXPECT_EQ(second.entry(2).SamplePos(), 600u);
  EXPECT_EQ(CountsOf(carry), (std::vector<size_t>{100}));

  // A block of only a filler, with nothing carried, stays as it is.
  CDzPulsListe empty;
  CDzPulsListe nothing;
  empty.CompletePulsList(1000);
  empty.ShiftPulses(100, 1000, nothing);
  EXPECT_EQ(CountsOf(empty), (std::vector<size_t>{1000}));
  // A shift of 0 changes nothing.
  CDzPulsListe same = Pulses({600, 400}, 500.0f);
  // The carry still holds 100 samples from the blocks above; with a shift of 0 they are not
  // inserted.
  same.ShiftPulses(0, 1000, carry);
  EXPECT_EQ(CountsOf(same), (std::vector<size_t>{600, 400}));
}

TEST(PulsList, ReducingToOneEntryPerRevolutionEndsAtEveryGap) {
  CDzPulsListe src;
  src.InputFs(1000.0f);
  for (int i = 0; i < 6; ++i) {
    PulsEntry& e = src.AddEntry(10, i == 2 || i == 5 ? 30.0f : 10.0f);
    // The gap flag is set by hand on every third pulse, since it is the flag that ends a
    // revolution.
    e.m_gap = i == 2 || i == 5;
  }
  src.AddEntry(5, 10.0f);
  src.CompletePulsList(15);
  src.CalcAverPulsF(1000.0f);
  CDzPulsListe reduced;
  // Each revolution sums the counts, 3 * 10 = 30, and averages the values, (10 + 10 + 30) / 3. The
  // pulse of 5 after the last gap ends no revolution, so it joins the filler: 5 + 15 = 20.
  reduced.ReduceToPostGap(src);
  const std::vector<Pulse> entries = EntriesOf(reduced);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].count, 30u);
  EXPECT_FLOAT_EQ(entries[0].value, 50.0f / 3);
  EXPECT_TRUE(reduced.entry(0).IsGapCorrected());
  EXPECT_EQ(entries[1].count, 30u);
  EXPECT_EQ(entries[2].count, 20u);  // the rest of the block
  EXPECT_TRUE(entries[2].filler);
  EXPECT_EQ(entries[2].value, 10.0f);
  EXPECT_EQ(reduced.PulseProUmdrehung(), 1.0f);

  CDzPulsListe idle;
  idle.CompletePulsList(500);
  idle.CalcAverPulsF(1000.0f);
  // The target still holds the three entries from before; they must be replaced, not appended to.
  reduced.ReduceToPostGap(idle);
  ASSERT_EQ(reduced.size(), 1u);
  EXPECT_EQ(reduced.entry(0).NrSamples(), 500u);
  EXPECT_EQ(reduced.FillerStatus(), 1u);
}

TEST(PulsList, ArrayMatchesListsBySignalAndCopiesHopLists) {
  CDzPulsListArray lists(2);
  CDzPulsListe src = Pulses({100}, 100.0f, 20);
  src.SetSignalId(8);
  lists.ListeUebernehmen(&src);
  ASSERT_NE(lists.ListeZuAppSignal(8), nullptr);
  EXPECT_EQ(lists.ListeZuAppSignal(8), lists.Liste(0));

  CDzPulsListe again = Pulses({50, 50}, 50.0f, 20);
  again.SetSignalId(8);
  // A signal already in the array overwrites its own list, so the second list stays free with id
  // -1.
  lists.ListeUebernehmen(&again);
  EXPECT_EQ(lists.Liste(0)->size(), 3u);
  EXPECT_EQ(lists.Liste(1)->SignalId(), -1);

  CFueGroeHopListe hops = Hops({{3.0f, 100}, {5.0f, 200}});
  hops.SetSignalId(9);
  // A hop list carries no pulses: the copy takes values and positions, is marked as no real speed
  // list and has no pending filler.
  lists.ListeUebernehmen(&hops);
  const CDzPulsListe* copied = lists.ListeZuAppSignal(9);
  ASSERT_EQ(copied, lists.Liste(1));
  EXPECT_FALSE(copied->IsRealSpeedList());
  EXPECT_EQ(copied->entry(1).SamplePos(), 100u);
  EXPECT_EQ(copied->LastPulsValue(), 5.0f);
  EXPECT_EQ(copied->FillerStatus(), 0u);

  // No free list left: nothing happens.
  CDzPulsListe third = Pulses({10}, 10.0f);
  third.SetSignalId(10);
  lists.ListeUebernehmen(&third);
  EXPECT_EQ(lists.ListeZuAppSignal(10), nullptr);

  // Copies own their lists; -1 never matches.
  CDzPulsListArray copy = lists;
  copy.Liste(0)->SetSignalId(11);
  EXPECT_EQ(lists.Liste(0)->SignalId(), 8);
  lists.AllesAufAnfang();
  EXPECT_EQ(lists.ListeZuAppSignal(-1), nullptr);
  EXPECT_TRUE(lists.Liste(0)->empty());
  lists.GroesseAendern(5);
  EXPECT_EQ(lists.Anzahl(), 5u);
}

// ---- curves

TEST(PulsList, SpeedCurvesAndPulseMarkers) {
  CDzPulsListe list;
  list.AddEntry(4, 2.0f);
  list.AddEntry(4, 4.0f);
  list.CompletePulsList(2);
  list.CalcAverPulsF(100.0f);
  // -1 cannot result from the export, so a sample left unwritten would show.
  std::vector<float> speed(10, -1.0f);
  // 100 / 2 = 50 for the first four samples and 100 / 4 = 25 for the next four. The two filler
  // samples go on with the last value.
  EXPECT_TRUE(list.AnalogExport(speed.data(), 1, false));
  EXPECT_EQ(speed, (std::vector<float>{50, 50, 50, 50, 25, 25, 25, 25, 25, 25}));

  CDzPulsListe empty;
  EXPECT_FALSE(empty.AnalogExport(speed.data(), 1, true));

  // Markers of 3 samples behind each pulse; the one at the end carries over.
  CDzPulsListe pulses;
  pulses.AddEntry(5, 20.0f);
  pulses.AddEntry(4, 20.0f);
  pulses.CompletePulsList(0);
  pulses.CalcAverPulsF(100.0f);
  std::vector<float> marks(9, -1.0f);
  // One sample of a marker is still due from the block before, which sets sample 0. The pulse at 5
  // marks samples 5 to 7. The pulse at 9 falls on the block end, so all its 3 samples go into the
  // carry.
  unsigned carry = 1;
  EXPECT_TRUE(pulses.AnalogPulsExport(marks.data(), 1, carry, 1.0f, 0.0f));
  EXPECT_EQ(marks, (std::vector<float>{1, 0, 0, 0, 0, 1, 1, 1, 0}));
  EXPECT_EQ(carry, 3u);

  CVisDataPolygon poly;
  list.GenerateVisCurve(&poly, 1.0f, 0.0f, 0, false);
  // Three points for each of the three entries. The second point of an entry lies on its last
  // sample: 4 - 1 = 3 for the first, 10 - 1 = 9 for the filler.
  ASSERT_EQ(poly.NPoints(), 9u);
  EXPECT_EQ(poly.Point(0), 0.0f);
  EXPECT_EQ(poly.Point(1), 3.0f);
  EXPECT_EQ(poly.Value(2), 0.0f);
  EXPECT_EQ(poly.Point(7), 9.0f);
  EXPECT_EQ(poly.Value(8), 1.0f);  // a filler ends half a step below
}

}  // namespace pulslisttest
}  // namespace undravatest
