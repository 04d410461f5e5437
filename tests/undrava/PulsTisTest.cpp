// Digital pulse streams on words built bit by bit: standard and
// high-resolution TIS channels, the messages of unsupported modes and rates,
// the divider, the quadrature decoder's counters, the position detector's
// hops and its zeroing by reference pulses, and downsampling with its carry.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <vector>

#include "UndravaTestSupport.h"

namespace undravatest {
namespace pulstistest {

using Words = std::vector<unsigned long>;

// A standard TIS edge in the high half: bits 7 and 5, the stamp in 8..15.
unsigned long TisEdge(unsigned stamp) { return static_cast<unsigned long>(((stamp << 8) | 0xA0) << 16); }

Words TisStream(size_t length, std::initializer_list<size_t> edges, unsigned stamp = 128) {
  Words words(length, 0);
  for (size_t at : edges)
    words[at] = TisEdge(stamp);
  return words;
}

// High-resolution TIS in the high half: edge count in 12..15, stamp in 1..11.
unsigned long HighResEdge(unsigned edges, unsigned stamp) {
  return static_cast<unsigned long>(((edges << 12) | (stamp << 1)) << 16);
}

struct Entry {
  std::uint64_t count;
  float value;
};

std::vector<Entry> Real(const CDzPulsListe& list) {
  std::vector<Entry> out;
  for (size_t i = 0; i < list.NrRealPulses(); ++i)
    out.push_back({list.entry(i).NrSamples(), list.entry(i).Value()});
  return out;
}

class QuietBoxes : public ::testing::Test {
protected:
  void SetUp() override { AfxSetMessageBoxSuppressed(true); }
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }
  // The text of the last box since the marker.
  static CString BoxSinceMarker() { return AfxGetLastMessageBoxText(); }
  static void Marker() { AfxMessageBox(L"-"); }
};

using TisDetector = QuietBoxes;

TEST_F(TisDetector, StandardStampsGiveSubsampleTimes) {
  CDzPulsTisDetector detector(CYChannelDescriptionInterface::tmTis24);
  detector.Restart(50000, 1, false, CYChannelDescriptionInterface::tmNone);
  EXPECT_EQ(detector.MinPulsSamples(), 50u);
  CDzPulsListe list;
  const Words words = TisStream(1000, {60, 160});
  EXPECT_EQ(detector.PulseSuchen(words.data(), words.size(), 1, list), 0u);
  const std::vector<Entry> entries = Real(list);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].count, 60u);
  EXPECT_FLOAT_EQ(entries[0].value, 60.5f);
  EXPECT_EQ(entries[1].count, 100u);
  EXPECT_FLOAT_EQ(entries[1].value, 100.0f);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.entry(2).NrSamples(), 840u);  // the list covers the block

  // The next block goes on from the last edge: 839.5 samples before its start.
  const Words next = TisStream(1000, {60});
  detector.PulseSuchen(next.data(), next.size(), 1, list);
  EXPECT_FLOAT_EQ(list.entry(0).Value(), 900.0f);
}

TEST_F(TisDetector, AnEdgeTooSoonIsMergedAndTheDividerHalves) {
  CDzPulsTisDetector detector(CYChannelDescriptionInterface::tmTis24);
  detector.Restart(50000, 1, false, CYChannelDescriptionInterface::tmNone);
  CDzPulsListe list;
  const Words merged = TisStream(1000, {10, 110});
  detector.PulseSuchen(merged.data(), merged.size(), 1, list);
  std::vector<Entry> entries = Real(list);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].count, 110u);
  EXPECT_FLOAT_EQ(entries[0].value, 55.25f);

  CDzPulsTisDetector divided(CYChannelDescriptionInterface::tmTis24);
  divided.SetPulsteiler(2);
  divided.Restart(50000, 1, false, CYChannelDescriptionInterface::tmNone);
  const Words words = TisStream(1000, {100, 200, 300, 400});
  divided.PulseSuchen(words.data(), words.size(), 1, list);
  entries = Real(list);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].count, 200u);
  EXPECT_FLOAT_EQ(entries[0].value, 100.25f);  // 200.5 samples over two edges
  EXPECT_EQ(entries[1].count, 200u);
  EXPECT_FLOAT_EQ(entries[1].value, 100.0f);

  // The low half when asked for, and error bits counted.
  CDzPulsTisDetector low(CYChannelDescriptionInterface::tmTis24);
  low.Restart(50000, 1, true, CYChannelDescriptionInterface::tmNone);
  Words lowWords(1000, 0);
  lowWords[100] = (128u << 8) | 0xE0;  // with the error bit
  lowWords[300] = (128u << 8) | 0xA0;
  EXPECT_EQ(low.PulseSuchen(lowWords.data(), lowWords.size(), 1, list), 1u);
  EXPECT_EQ(low.NumFehlerbits(), 1u);
  EXPECT_EQ(Real(list).size(), 2u);
}

TEST_F(TisDetector, UnsupportedModesAndRatesAreReportedOnce) {
  CDzPulsTisDetector detector(CYChannelDescriptionInterface::tmTis24);
  detector.Restart(44100, 1, false, CYChannelDescriptionInterface::tmNone);
  CDzPulsListe list;
  list.SetSignalId(12);
  list.AddEntry(5, 1.0f);
  const Words words = TisStream(1000, {60, 160});
  Marker();
  EXPECT_EQ(detector.PulseSuchen(words.data(), words.size(), 1, list), 0u);
  EXPECT_EQ(BoxSinceMarker(),
            CString(L"CDzPulsTisDetector::PulseSuchenStandardTis(): unsupported sampling rate 44100 for signal id 12."));
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  Marker();
  EXPECT_EQ(detector.PulseSuchen(words.data(), words.size(), 1, list), 0u);
  EXPECT_EQ(BoxSinceMarker(), CString(L"-"));
  EXPECT_EQ(list.size(), 1u);  // not decoded
  detector.Restart(44100, 1, false, CYChannelDescriptionInterface::tmNone);
  detector.PulseSuchen(words.data(), words.size(), 1, list);
  EXPECT_NE(BoxSinceMarker(), CString(L"-"));

  CDzPulsTisDetector unset;
  Marker();
  EXPECT_EQ(unset.PulseSuchen(words.data(), words.size(), 1, list), 0u);
  EXPECT_EQ(BoxSinceMarker(), CString(L"Tis Datastream Decoder: data format not set for signal id 12."));
  CDzPulsTisDetector unknown(static_cast<CYChannelDescriptionInterface::ETisMode>(9));
  unknown.PulseSuchen(words.data(), words.size(), 1, list);
  EXPECT_EQ(BoxSinceMarker(),
            CString(L"Tis Datastream Decoder: data format ETisMode::9 for signal id 12 not implemented."));
}

TEST_F(TisDetector, HighResolutionEdgesStartTheirChannelFirst) {
  CDzPulsTisDetector detector(CYChannelDescriptionInterface::tmTis24Option64);
  detector.Restart(50000, 1, false, CYChannelDescriptionInterface::tmNone);
  detector.SetMinPulsSamples(10);
  CDzPulsListe list;
  Words words(1000, 0);
  words[100] = HighResEdge(1, 1024);  // 100.5: only starts the channel
  words[300] = HighResEdge(1, 1024);  // 300.5
  words[500] = HighResEdge(2, 0);     // 500.0, two edges
  words[700] = 0xF000ul << 16;        // an error, read as 15 edges
  EXPECT_EQ(detector.PulseSuchen(words.data(), words.size(), 1, list), 1u);
  const std::vector<Entry> entries = Real(list);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].count, 301u);
  EXPECT_FLOAT_EQ(entries[0].value, 200.0f);
  EXPECT_EQ(entries[1].count, 199u);
  EXPECT_FLOAT_EQ(entries[1].value, 199.5f / 2);
  EXPECT_EQ(entries[2].count, 200u);
  EXPECT_FLOAT_EQ(entries[2].value, 200.0f / 15);
  EXPECT_EQ(detector.NumFehlerbits(), 1u);
}

TEST(QuadratureDecoder, CountersWrapIntoSteps) {
  CQuadratureDecoder decoder;
  decoder.subsamples(512);
  // Standard: the high half forward 127 -> 2 is +3, the low half 10 -> 15 is -5.
  const Words standard = {(127ul << 16) | 10, (2ul << 16) | (5ul << 23) | 10, (2ul << 16) | 15 | (7ul << 7)};
  decoder.standard(standard.data(), 3, 1);
  const auto& events = decoder.event_container();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], CQuadratureDecoder::Event(512 + 5, 3));
  EXPECT_EQ(events[1], CQuadratureDecoder::Event(1024 + 7, -2));

  // High resolution: 0xFFFE -> 0x0001 is +3, stamped in bits 1..11.
  CQuadratureDecoder fine;
  fine.subsamples(2048);
  const Words highres = {0xFFFEul << 16, (0x0001ul << 16) | (100 << 1)};
  fine.highres(highres.data(), 2, 1);
  ASSERT_EQ(fine.event_container().size(), 1u);
  EXPECT_EQ(fine.event_container()[0], CQuadratureDecoder::Event(2048 + 100, 3));
  fine.clear();
  const Words later = {0x0010ul << 16};
  fine.highres(later.data(), 1, 1);
  EXPECT_TRUE(fine.event_container().empty());  // a fresh channel only takes the count
}

TEST(PositionPulseDetector, HopsHoldTheMeanPositionAndReferencePulsesZeroIt) {
  // One step forward per sample in a high-resolution encoder.
  Words words(1000);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<unsigned long>(i) << 16;
  CPositionPulseDetector detector;
  CFueGroeHopListe hops;
  detector.process(words.data(), 1000, 1, 50000.0f, true, hops, 100, nullptr, 1.0f, 0.0f);
  ASSERT_GE(hops.size(), 10u);
  EXPECT_EQ(hops.entry(0).NrSamples(), 100u);
  EXPECT_FLOAT_EQ(hops.entry(0).Value(), 49.5f);
  EXPECT_FLOAT_EQ(hops.entry(1).Value(), 149.5f);
  std::uint64_t covered = 0;
  for (const CFueGroeHop& hop : hops.entries())
    covered += hop.NrSamples();
  EXPECT_EQ(covered, 1000u);

  // A reference pulse at sample 500: the positions after it count from 0,
  // also in the next block.
  CDzPulsListe reference;
  reference.AddEntry(500, 500.0f);
  reference.AddEntry(500, 500.0f);
  reference.CompletePulsList(0);
  CPositionPulseDetector zeroed;
  zeroed.process(words.data(), 1000, 1, 50000.0f, true, hops, 100, &reference, 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(hops.entry(0).Value(), 49.5f / 2 + 1);
  EXPECT_FLOAT_EQ(hops.entry(5).Value(), 49.5f / 2 + 1);
  Words next(1000);
  for (size_t i = 0; i < next.size(); ++i)
    next[i] = static_cast<unsigned long>(1000 + i) << 16;
  zeroed.process(next.data(), 1000, 1, 50000.0f, true, hops, 100, nullptr, 1.0f, 0.0f);
  // The word that starts the next block only takes the cleared count: one step less.
  EXPECT_NEAR(hops.entry(0).Value(), 548.5f, 1e-3);
}

TEST(TisDownsampling, HalvesKeepTheirEdgesAndTheCarry) {
  CDzPulsTisDetector detector(CYChannelDescriptionInterface::tmTis24);
  detector.Restart(50000, 1, false, CYChannelDescriptionInterface::tmNone);
  Words src(1000, 0);
  src[100] = TisEdge(128);
  Words dst(600, 0xFFFFFFFFul);
  float carry = 0.0f;
  EXPECT_EQ(detector.Downsampling(src.data(), 1000, dst.data(), 1, 0.5f, carry), 500u);
  EXPECT_EQ(carry, 0.0f);
  // 100.5 samples at half the rate, one later: 51.25, so word 51 stamped a quarter in.
  EXPECT_EQ(dst[51], static_cast<unsigned long>(((64u << 8) | 0xA0) << 16));
  EXPECT_EQ(dst[50], 0u);
  EXPECT_EQ(dst[500], 0xFFFFFFFFul);  // nothing beyond the words written

  float carry3 = 0.0f;
  EXPECT_EQ(detector.Downsampling(src.data(), 1000, dst.data(), 1, 0.3f, carry3), 300u);
  EXPECT_EQ(detector.Downsampling(src.data(), 1000, dst.data(), 1, 0.3f, carry3), 300u);
  EXPECT_GE(carry3, 0.0f);
  EXPECT_LT(carry3, 1.0f);

  // Two edges in one destination word and half: the second sets the error bit.
  Words two(1000, 0);
  two[100] = TisEdge(0);
  two[101] = TisEdge(0);
  carry = 0.0f;
  detector.Downsampling(two.data(), 1000, dst.data(), 1, 0.5f, carry);
  EXPECT_EQ(dst[51] >> 16, static_cast<unsigned long>(0xA0 | 0x40));

  // The last edge of a block may fall beyond its words: never written there.
  Words tail(10, 0);
  tail[9] = TisEdge(255);
  Words small(5, 0x12345678ul);
  small.push_back(0xCAFEul);
  carry = 0.0f;
  EXPECT_EQ(detector.Downsampling(tail.data(), 10, small.data(), 1, 0.5f, carry), 5u);
  EXPECT_EQ(small[5], 0xCAFEul);

  Words same(3);
  const Words three = {1, 2, 3};
  EXPECT_EQ(detector.Downsampling(three.data(), 3, same.data(), 1, 1.0f, carry), 3u);
  EXPECT_EQ(same, three);
  EXPECT_EQ(detector.Downsampling(three.data(), 3, same.data(), 1, 0.0f, carry), 0u);
}

}  // namespace pulstistest
}  // namespace undravatest
