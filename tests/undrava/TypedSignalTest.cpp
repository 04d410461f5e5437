// Typed signals: channel copies between layouts, the flat form against
// fixtures, zero-copy reading and what writing does to read samples, the
// sized read, iterators, arithmetic, statistics and transposition.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "SignalTestSupport.h"

namespace undravatest {

namespace {

using Floats = std::vector<float>;

// The result header takes 192 bytes and the description 2444, which ends at 2636. Four zero bytes
// follow, so the 8-byte count starts at a multiple of 8.
constexpr size_t kCountAt = 2640;
// The samples follow the count directly, so 2648 is also the length of a flat signal that has no
// samples.
constexpr size_t kSamplesAt = 2648;

// A flat signal image: header with the given id, coding and counts, one axis
// of the given length and float channels 0..channels-1 with ids 200, 201 ...,
// then the count and the samples, then the extra floats (not announced).
Bytes Image(std::uint32_t id, std::uint32_t coding, std::uint32_t channels, std::uint32_t length,
            const Floats& samples, const Floats& extra = {}) {
  Bytes b;
  PutResultHeader(b, 0, id);
  // Writes defaults into all 32 axis and channel records, so it has to run before the PutAxis and
  // PutChannel calls below, whose values it would otherwise overwrite.
  PutDescription(b, 192, coding, 1, channels);
  PutAxis(b, 192 + kAxisAt, length, 0, length, 0.0f, 1.0f, -1);
  for (std::uint32_t j = 0; j < channels; ++j)
    PutChannel(b, 192 + kChannelAt + 36 * j, 0, 2, 0, 1.0f, static_cast<std::int32_t>(200 + j));
  Put<std::uint32_t>(b, 2636, 0);
  // The count comes from the samples given, not from length times channels, so a test can build an
  // image whose description announces more than the block holds.
  Put<std::uint64_t>(b, kCountAt, samples.size());
  // Each write goes to the old value of at and moves it on by 4, the size of a float.
  size_t at = kSamplesAt;
  for (float v : samples)
    Put(b, (at += 4) - 4, v);
  for (float v : extra)
    Put(b, (at += 4) - 4, v);
  return b;
}

// Serves sample types other than float. The length is the sample count divided by channels and the
// loop writes every sample without a bound, so channels must not be 0 and the count must be a
// multiple of it. The channel records keep their defaults.
template <class T>
CTypedSignal<T> Typed(std::uint32_t coding, std::uint32_t channels, std::initializer_list<T> samples) {
  CDescription d;
  d.SignalCoding(coding);
  d.XDims(1);
  d.YDims(channels);
  d.X(0).Len(static_cast<std::uint32_t>(samples.size()) / channels);
  CTypedSignal<T> s(d);
  std::uint64_t i = 0;
  for (T v : samples)
    s.begin()[i++] = v;
  return s;
}

}  // namespace

TEST(TypedSignal, DefaultsAndConstructionFromADescription) {
  const CSignalieee32 empty;
  EXPECT_EQ(empty.elements(), 0u);
  EXPECT_EQ(empty.length(), 2648u);
  EXPECT_EQ(empty.description().SignalCoding(), 1u);
  EXPECT_EQ(empty.context(), 22u);
  EXPECT_FALSE(empty.parametric());
  EXPECT_EQ(empty.element_size(), 4u);
  EXPECT_EQ(CTypedSignal<short>().element_size(), 2u);

  CDescription d;
  d.SignalCoding(2);
  d.XDims(2);
  d.X(0).Len(4);
  d.X(1).Len(5);
  d.YDims(3);
  // One coordinate channel is enough to make the signal parametric.
  d.Y(1).Coordinate(true);
  const CSignalieee32 s(d);
  // The block is sized by the description: 4 * 5 points of 3 channels make 60 samples.
  EXPECT_EQ(s.memory().size(), 60u);
  EXPECT_EQ(s.elements(), 60u);
  EXPECT_EQ(s.memory().alignment(), 32u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s.begin()) % 32, 0u);
  EXPECT_TRUE(s.description() == d);
  EXPECT_EQ(s.channels(), 3u);
  // With coding 2 a step along axis 1 passes one full run of axis 0, which is 4 samples.
  EXPECT_EQ(s.stride(1), 4u);
  EXPECT_TRUE(s.parametric());
  // The signal's description must work on the signal's own record, not on that of d; otherwise
  // changes made through it would never reach the flat form.
  EXPECT_EQ(s.description().X(0).pod_ptr(), &s.pod().Description.X[0]);
  EXPECT_EQ(s.data(), s.begin());
}

TEST(TypedSignal, DemuxAndTransmuxCopyOneChannelInEitherLayout) {
  struct Case {
    std::uint32_t coding;
    Floats channel1;
  };
  // Coding 1 interleaves the channels and coding 2 stores one after the other. In 1 to 6 with two
  // channels, channel 1 is thus 2, 4, 6 in the first case and 4, 5, 6 in the second.
  const Case cases[] = {{1, {2, 4, 6}}, {2, {4, 5, 6}}};
  for (const Case& c : cases) {
    const CSignalieee32 s = MakeSignal(c.coding, 2, {1, 2, 3, 4, 5, 6});
    CSignalieee32 target;
    // The last argument lets the target take the source's shape. The target is empty here, so
    // without it there would be no room for a sample.
    EXPECT_TRUE(s.demux(1, target, true));
    EXPECT_EQ(Samples(target), c.channel1) << "coding " << c.coding;
    EXPECT_EQ(target.description().YDims(), 1u);
    EXPECT_EQ(target.description().Y(0).AppSigId(), 101);

    CSignalieee32 viaMask;
    // The first argument is a bit mask: 2 has only bit 1 set and selects channel 1, so the result
    // must equal that of demux.
    EXPECT_TRUE(s.transmux(2, viaMask, 0, true));
    EXPECT_EQ(Samples(viaMask), c.channel1) << "coding " << c.coding;
  }

  // The same walks for 16-bit samples, which are not copied as 32-bit words.
  const CTypedSignal<short> shorts = Typed<short>(1, 2, {1, 2, 3, 4, 5, 6});
  CTypedSignal<short> shortTarget;
  EXPECT_TRUE(shorts.demux(0, shortTarget, true));
  EXPECT_EQ(Samples(shortTarget), (std::vector<short>{1, 3, 5}));
  const CTypedSignal<int> ints = Typed<int>(2, 2, {1, 2, 3, -4, 5, 6});
  CTypedSignal<int> intTarget;
  EXPECT_TRUE(ints.transmux(2, intTarget, 0, true));
  EXPECT_EQ(Samples(intTarget), (std::vector<int>{-4, 5, 6}));

  CSignalieee32 noLayout = MakeSignal(1, 2, {1, 2, 3, 4});
  // Changed only after the samples are in place, so the copies fail for the unknown coding alone
  // and not for lack of data. The target must come out untouched.
  noLayout.description().SignalCoding(0);
  CSignalieee32 target = MakeSignal(1, 1, {9, 9});
  EXPECT_FALSE(noLayout.demux(0, target, false));
  EXPECT_FALSE(noLayout.transmux(1, target, 0, false));
  EXPECT_EQ(Samples(target), (Floats{9, 9}));
}

TEST(TypedSignal, TransmuxPlacesChannelsAtAnOffset) {
  const CSignalieee32 source = MakeSignal(1, 2, {1, 2, 3, 4});
  CSignalieee32 target = MakeSignal(1, 3, {0, 0, 0, 0, 0, 0});
  // Source channel 1 goes to target channel 2. With three interleaved channels that slot lies at
  // the indices 2 and 5.
  EXPECT_TRUE(source.transmux(2, target, 2, false));
  EXPECT_EQ(Samples(target), (Floats{0, 0, 2, 0, 0, 4}));
  // Channels that find no slot are left out.
  EXPECT_TRUE(source.transmux(3, target, 2, false));
  // The mask 3 selects both channels. Channel 0 takes slot 2, channel 1 would need slot 3 of a
  // target that has slots 0 to 2; the call still returns true.
  EXPECT_EQ(Samples(target), (Floats{0, 0, 1, 0, 0, 3}));

  const CSignalieee32 blocked = MakeSignal(2, 2, {1, 2, 3, 4});
  CSignalieee32 blockedTarget = MakeSignal(2, 3, {0, 0, 0, 0, 0, 0});
  // With coding 2 the slot of target channel 1 is a run that starts at 1 * 2 = 2.
  EXPECT_TRUE(blocked.transmux(1, blockedTarget, 1, false));
  EXPECT_EQ(Samples(blockedTarget), (Floats{0, 0, 1, 2, 0, 0}));
  // An empty mask copies nothing, yet counts as success.
  EXPECT_TRUE(blocked.transmux(0, blockedTarget, 0, false));
  EXPECT_EQ(Samples(blockedTarget), (Floats{0, 0, 1, 2, 0, 0}));
}

TEST(TypedSignal, AMaskedCopyKeepsTheSelectedChannelsInOrder) {
  struct Case {
    std::uint32_t coding;
    Floats kept;
  };
  const Case cases[] = {{1, {1, 3, 4, 6}}, {2, {1, 2, 5, 6}}};
  for (const Case& c : cases) {
    const CSignalieee32 s = MakeSignal(c.coding, 3, {1, 2, 3, 4, 5, 6});
    // The mask 5 has bits 0 and 2 set. The kept channels close up, so channel 2 of the source
    // becomes channel 1 of the copy, with its id 102.
    const CSignalieee32 copy(s, 5);
    EXPECT_EQ(copy.id(), s.id());
    EXPECT_EQ(copy.channels(), 2u);
    EXPECT_EQ(copy.description().Y(0).AppSigId(), 100);
    EXPECT_EQ(copy.description().Y(1).AppSigId(), 102);
    EXPECT_EQ(copy.description().X(0).Len(), 2u);
    EXPECT_EQ(Samples(copy), c.kept) << "coding " << c.coding;
  }

  // All ones copies the description byte for byte, unused slots included.
  CSignalieee32 s = MakeSignal(1, 2, {1, 2});
  // Slot 5 lies beyond the two channels in use, so its id survives only if the whole record is
  // copied.
  s.description().Y(5).AppSigId(55);
  const CSignalieee32 whole(s);
  EXPECT_EQ(whole.description().Y(5).AppSigId(), 55);
  // Despite the byte copy the description must refer to the record of the copy; a pointer taken
  // over from s would dangle once s is gone.
  EXPECT_EQ(whole.description().Y(5).pod_ptr(), &whole.pod().Description.Y[5]);
  EXPECT_EQ(std::memcmp(&whole.pod(), &s.pod(), sizeof(SSignalBasePOD)), 0);
  EXPECT_EQ(Samples(whole), (Floats{1, 2}));
  CSignalieee32 reshaped;
  reshaped.reshape_description(s.description(), 0xFFFFFFFFu);
  EXPECT_EQ(reshaped.description().Y(5).AppSigId(), 55);
}

TEST(TypedSignal, FlatFormFollowsTheLayout) {
  const CSignalieee32 s = MakeSignal(1, 2, {1, 2, 3, 4, 5, 6});
  // Built from plain offsets and not from the record structures, so a field that moves in a
  // structure shows up as a difference here.
  Bytes expected;
  PutResultHeader(expected, 0, s.id());
  PutDescription(expected, 192, 1, 1, 2);
  // MakeSignal sets only the length, so the end of 3 shows that Len sets the axis end as well.
  PutAxis(expected, 192 + kAxisAt, 3, 0, 3, 0.0f, 1.0f, -1);
  PutChannel(expected, 192 + kChannelAt, 0, 2, 0, 1.0f, 100);
  PutChannel(expected, 192 + kChannelAt + 36, 0, 2, 0, 1.0f, 101);
  Put<std::uint32_t>(expected, 2636, 0);
  Put<std::uint64_t>(expected, kCountAt, 6);
  for (int i = 0; i < 6; ++i)
    Put<float>(expected, kSamplesAt + 4 * i, static_cast<float>(i + 1));
  // 2648 bytes before the samples and 6 * 4 for them.
  ASSERT_EQ(expected.size(), 2672u);

  const Bytes written = Written(s);
  EXPECT_EQ(s.length(), 2672u);
  EXPECT_EQ(written, expected);
  // The count is in samples, 6, and not in bytes, 24, with the low byte first.
  EXPECT_EQ(Bytes(written.begin() + 2640, written.begin() + 2648), (Bytes{6, 0, 0, 0, 0, 0, 0, 0}));

  // 16-bit samples take two bytes each.
  const CTypedSignal<short> shorts = Typed<short>(1, 1, {1, -2, 3});
  const Bytes shortImage = Written(shorts);
  ASSERT_EQ(shortImage.size(), 2654u);
  EXPECT_EQ(Get<std::uint64_t>(shortImage, kCountAt), 3u);
  // -2 is 0xFFFE in 16 bits, stored as FE FF; no padding follows the last sample.
  EXPECT_EQ(Bytes(shortImage.begin() + 2648, shortImage.end()), (Bytes{1, 0, 0xFE, 0xFF, 3, 0}));
}

TEST(TypedSignal, ReadTakesTheHeaderAndRefersIntoTheBuffer) {
  Bytes image = Image(0x01020304, 2, 2, 3, {10, 20, 30, 40, 50, 60});
  Put<std::uint64_t>(image, 160, 5);  // block counter
  CSignalieee32 s = MakeSignal(1, 1, {7, 8, 9, 10});
  // The result is the number of bytes taken, 2648 + 6 * 4. The four samples and the one channel
  // that s had before are replaced.
  EXPECT_EQ(s.read(image.data()), 2672u);
  EXPECT_EQ(s.id(), 0x01020304u);
  EXPECT_EQ(s.block_counter(), 5u);
  EXPECT_EQ(s.description().SignalCoding(), 2u);
  EXPECT_EQ(s.channels(), 2u);
  EXPECT_EQ(s.description().X(0).Len(), 3u);
  EXPECT_EQ(s.description().Y(1).AppSigId(), 201);
  // The header is copied into s while the samples are not, so the description still refers to the
  // signal's own record.
  EXPECT_EQ(s.description().Y(1).pod_ptr(), &s.pod().Description.Y[1]);
  // The signal points at the samples inside image, so the buffer must outlive it, or at least last
  // until a write gives the signal samples of its own.
  EXPECT_EQ(static_cast<const void*>(std::as_const(s).memory().data()), image.data() + kSamplesAt);
  EXPECT_EQ(s.begin(), nullptr);  // no write pointer into the received buffer
  EXPECT_EQ(s.elements(), 6u);
  EXPECT_EQ(Samples(static_cast<const CSignalieee32&>(s)), (Floats{10, 20, 30, 40, 50, 60}));
  EXPECT_FLOAT_EQ(s.Sum(), 210.0f);
  // Writing a signal that was read gives the same bytes again, block counter included.
  EXPECT_EQ(Written(s), image);

  CSignalieee32 channel;
  EXPECT_TRUE(s.demux(1, channel, true));
  EXPECT_EQ(Samples(channel), (Floats{40, 50, 60}));

  // Each sample type reads back what it wrote.
  const CTypedSignal<unsigned long> words = Typed<unsigned long>(1, 1, {1, 0xFFFFFFFFul, 3});
  const Bytes wordImage = Written(words);
  CTypedSignal<unsigned long> wordsBack;
  // unsigned long has 4 bytes on Windows, so three words take 12 bytes after the first 2648.
  EXPECT_EQ(wordsBack.read(wordImage.data()), 2660u);
  EXPECT_EQ(Samples(static_cast<const CTypedSignal<unsigned long>&>(wordsBack)),
            (std::vector<unsigned long>{1, 0xFFFFFFFFul, 3}));
}

TEST(TypedSignal, WritingReadSamplesLeavesTheBufferAlone) {
  const Bytes image = Image(9, 1, 1, 3, {1, 2, 3});
  struct Case {
    const char* what;
    std::function<void(CSignalieee32&)> write;
    Floats expected;
  };
  const CSignalieee32 other = MakeSignal(1, 1, {5, 6, 7});
  const Case cases[] = {
      {"*= 2", [](CSignalieee32& s) { s *= 2.0f; }, {2, 4, 6}},
      {"= value", [](CSignalieee32& s) { s = 4.0f; }, {4, 4, 4}},
      {"+= other", [&](CSignalieee32& s) { s += other; }, {6, 8, 10}},
      {"Square", [](CSignalieee32& s) { s.Square(); }, {1, 4, 9}},
      {"assignment", [&](CSignalieee32& s) { s = other; }, {5, 6, 7}},
      {"iterator", [](CSignalieee32& s) { *s.begin(0, 0) = 8.0f; }, {8, 2, 3}},
      {"transpose", [&](CSignalieee32& s) { s.MakeTransposedOf(other); }, {5, 6, 7}},
      {"demux into", [&](CSignalieee32& s) { other.demux(0, s, false); }, {5, 6, 7}},
  };
  for (const Case& c : cases) {
    // A new buffer for each case, because s refers into it and a write that went through would
    // spoil the cases after it.
    Bytes buffer = image;
    CSignalieee32 s;
    s.read(buffer.data());
    // A write first has to give the signal samples of its own. The iterator case shows that the
    // received ones are carried over: only sample 0 is set to 8, while 2 and 3 remain. begin(0, 0)
    // makes that move, whereas plain begin() only returns null.
    c.write(s);
    EXPECT_EQ(buffer, image) << c.what;
    EXPECT_EQ(Samples(s), c.expected) << c.what;
    EXPECT_NE(static_cast<const void*>(std::as_const(s).memory().data()), buffer.data() + kSamplesAt) << c.what;
  }
}

TEST(TypedSignal, SizedReadRefusesFlatFormsThatDoNotFit) {
  const Bytes image = Image(77, 1, 2, 2, {1, 2, 3, 4});
  CSignalieee32 s = MakeSignal(1, 1, {9});
  const std::uint32_t id = s.id();

  // One byte short of the last sample is already refused; 2647 does not even hold the part before
  // the samples.
  EXPECT_EQ(s.read(image.data(), image.size() - 1), 0u);
  EXPECT_EQ(s.read(image.data(), 2647), 0u);
  EXPECT_EQ(s.read(image.data(), 0), 0u);
  // The count 5 is one more than the image holds. The other two overflow: (1 << 62) * 4 is 0 in 64
  // bits, so a check that simply multiplied would find 2648 bytes enough and accept the image.
  for (std::uint64_t count : {std::uint64_t(5), std::uint64_t(1) << 62, ~std::uint64_t(0)}) {
    Bytes corrupt = image;
    Put(corrupt, kCountAt, count);
    EXPECT_EQ(s.read(corrupt.data(), corrupt.size()), 0u) << count;
  }
  // A refused read leaves header and samples as they were, so the caller can go on with the old
  // signal.
  EXPECT_EQ(s.id(), id);
  EXPECT_EQ(s.channels(), 1u);
  EXPECT_EQ(Samples(s), (Floats{9}));

  EXPECT_EQ(s.read(image.data(), image.size()), 2664u);
  EXPECT_EQ(s.id(), 77u);
  EXPECT_EQ(Samples(static_cast<const CSignalieee32&>(s)), (Floats{1, 2, 3, 4}));
  // More room than needed is fine; an empty block needs only the header.
  Bytes roomy = image;
  roomy.resize(image.size() + 10);
  // Returns the bytes used, not the size passed in, so a caller can step on to whatever follows in
  // the same buffer.
  EXPECT_EQ(s.read(roomy.data(), roomy.size()), 2664u);
  const Bytes bare = Image(78, 1, 0, 0, {});
  EXPECT_EQ(s.read(bare.data(), 2648), 2648u);
  EXPECT_EQ(s.memory().size(), 0u);

  CTypedSignal<short> shorts;
  const Bytes shortImage = Written(Typed<short>(1, 1, {1, 2, 3}));
  // The size needed depends on the sample type: 2648 + 3 * 2 = 2654 here.
  EXPECT_EQ(shorts.read(shortImage.data(), shortImage.size() - 1), 0u);
  EXPECT_EQ(shorts.read(shortImage.data(), shortImage.size()), 2654u);
}

TEST(TypedSignal, ADescriptionClaimingMoreThanTheBlockStaysInsideIt) {
  // Two multiplexed channels of three samples announced, two samples sent,
  // and behind them bytes that are not the signal's.
  const Bytes multiplexed = Image(1, 1, 2, 3, {1, 2}, {99, 99, 99, 99});
  CSignalieee32 s;
  // The size given covers exactly the two samples sent, 2648 + 2 * 4; the 99s lie behind it and
  // must not turn up in any result below.
  ASSERT_EQ(s.read(multiplexed.data(), 2656), 2656u);
  EXPECT_EQ(s.elements(), 2u);
  CSignalieee32 target = MakeSignal(1, 1, {0, 0, 0});
  EXPECT_TRUE(s.demux(1, target, false));
  // Channel 1 has the indices 1, 3 and 5, of which only 1 lies in the block. The rest of the
  // target keeps its zeros.
  EXPECT_EQ(Samples(target), (Floats{2, 0, 0}));
  EXPECT_EQ(Visited(s.begin(0, 1), s.end(0, 1)), (Floats{2}));
  EXPECT_FLOAT_EQ(s.Sum(), 3.0f);
  const CSignalieee32 copy(s);
  // The copy is sized by the description, 2 * 3 = 6, though only two samples came in. Only those
  // two are checked.
  EXPECT_EQ(copy.memory().size(), 6u);
  EXPECT_EQ(Samples(copy)[0], 1.0f);
  EXPECT_EQ(Samples(copy)[1], 2.0f);

  const Bytes blocked = Image(2, 2, 2, 3, {1, 2, 3, 4}, {99, 99, 99, 99});
  ASSERT_EQ(s.read(blocked.data(), 2664), 2664u);
  const CSignalieee32& received = s;
  // With coding 2 channel 1 starts at index 3, so of the four samples sent only the last belongs
  // to it.
  EXPECT_EQ(Visited(received.begin(0, 1), received.end(0, 1)), (Floats{4}));
  target = MakeSignal(1, 1, {0, 0, 0});
  EXPECT_TRUE(s.demux(1, target, false));
  EXPECT_EQ(Samples(target), (Floats{4, 0, 0}));
  CSignalieee32 all = MakeSignal(2, 2, {0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(s.transmux(2, all, 1, false));
  // Channel 1 of the target also starts at index 3 and gets the single sample there is.
  EXPECT_EQ(Samples(all), (Floats{0, 0, 0, 4, 0, 0}));
}

TEST(TypedSignal, ASignalWithoutChannelsCopiesNothing) {
  const Bytes image = Image(3, 1, 0, 4, {1, 2, 3, 4});
  CSignalieee32 s;
  ASSERT_EQ(s.read(image.data(), image.size()), 2664u);
  CSignalieee32 target = MakeSignal(1, 1, {9, 9});
  // The two kinds of copy differ here: demux names a channel that does not exist and fails, while
  // transmux finds nothing to do for its mask and succeeds.
  EXPECT_FALSE(s.demux(0, target, false));
  EXPECT_TRUE(s.transmux(1, target, 0, false));
  EXPECT_EQ(Samples(target), (Floats{9, 9}));
  CSignalieee32 targets[1];
  EXPECT_FALSE(s.demux(targets, true));
  EXPECT_FALSE(s.parametric());
}

TEST(TypedSignal, IteratorsWalkOneChannelAndEndInsideTheBlock) {
  const CSignalieee32 blocked = MakeSignal(2, 2, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(Visited(blocked.begin(0, 0), blocked.end(0, 0)), (Floats{1, 2, 3}));
  EXPECT_EQ(Visited(blocked.begin(0, 1), blocked.end(0, 1)), (Floats{4, 5, 6}));
  EXPECT_EQ(blocked.end(0, 0).get(), blocked.begin() + 3);
  EXPECT_EQ(blocked.end(0, 1).get(), blocked.begin() + 6);

  const CSignalieee32 multiplexed = MakeSignal(1, 2, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(Visited(multiplexed.begin(0, 1), multiplexed.end(0, 1)), (Floats{2, 4, 6}));
  // Three steps of 2 from index 1 lead to 7. The end must lie a whole number of steps from the
  // start, or a loop that tests with != would run past it.
  EXPECT_EQ(multiplexed.end(0, 1).get(), multiplexed.begin() + 7);
  EXPECT_EQ(multiplexed.begin(0, 1).step(), 2u);

  // Along the second axis of a 2 x 3 matrix of two channels.
  CDescription d;
  d.XDims(2);
  d.X(0).Len(3);
  d.X(1).Len(2);
  d.YDims(2);
  CSignalieee32 matrix(d);
  for (int i = 0; i < 12; ++i)
    matrix.begin()[i] = static_cast<float>(i);
  const CSignalieee32& m = matrix;
  // Each sample equals its index. With coding 1 a step along axis 1 passes 3 points of 2 channels,
  // so channel 1 visits 1 and 1 + 6 = 7.
  EXPECT_EQ(Visited(m.begin(1, 1), m.end(1, 1)), (Floats{1, 7}));
  matrix.description().SignalCoding(2);
  // The same memory read as coding 2: channel 1 starts after the 6 samples of channel 0 and a step
  // is 3, which gives 6 and 9.
  EXPECT_EQ(Visited(m.begin(1, 1), m.end(1, 1)), (Floats{6, 9}));
  matrix.description().SignalCoding(5);
  // For a coding without a known layout the iterator is null, yet its step is 1, unlike the 0 of a
  // default-constructed one.
  EXPECT_EQ(m.begin(0, 0).get(), nullptr);
  EXPECT_EQ(m.begin(0, 0).step(), 1u);

  CSignalieee32::const_iterator it = multiplexed.begin(0, 0);
  // Arithmetic counts in steps of the channel: two steps of 2 lead to index 4, which holds 5.
  EXPECT_EQ(*(it + 2), 5.0f);
  it += 2;
  EXPECT_EQ(*(it - 1), 3.0f);
  EXPECT_TRUE(it > multiplexed.begin(0, 0));
  EXPECT_TRUE(it == multiplexed.begin(0, 0) + 2);
  CSignalieee32::const_iterator none;
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(none.step(), 0u);

  CSignalieee32 writable = MakeSignal(1, 2, {1, 2, 3, 4});
  for (CSignalieee32::iterator w = writable.begin(0, 1); w != writable.end(0, 1); ++w)
    *w = 0.0f;
  EXPECT_EQ(Samples(writable), (Floats{1, 0, 3, 0}));
}

TEST(Signalieee32, ArithmeticInPlace) {
  const CSignalieee32 b = MakeSignal(1, 1, {2, 2, 2, 2});
  const CSignalieee32 shorter = MakeSignal(1, 1, {10, 10});
  struct Case {
    const char* what;
    std::function<void(CSignalieee32&)> apply;
    Floats expected;
  };
  // In WeightedSum the first factor belongs to the signal itself and the second to the other: 1 *
  // 2 + 2 * 3 = 8. SquareRoot comes after AbsoluteVal because the root of a negative sample is
  // NaN, which equals nothing. Dividing by 0 leaves the samples unchanged.
  const Case cases[] = {
      {"+=", [&](CSignalieee32& a) { a += b; }, {3, 0, 5, -2}},
      {"-=", [&](CSignalieee32& a) { a -= b; }, {-1, -4, 1, -6}},
      {"WeightedSum", [&](CSignalieee32& a) { a.WeightedSum(b, 2.0f, 3.0f); }, {8, 2, 12, -2}},
      {"Maximize", [&](CSignalieee32& a) { a.Maximize(b); }, {2, 2, 3, 2}},
      {"Minimize", [&](CSignalieee32& a) { a.Minimize(b); }, {1, -2, 2, -4}},
      {"AbsoluteVal", [](CSignalieee32& a) { a.AbsoluteVal(); }, {1, 2, 3, 4}},
      {"Square", [](CSignalieee32& a) { a.Square(); }, {1, 4, 9, 16}},
      {"SquareRoot", [](CSignalieee32& a) { a.AbsoluteVal().SquareRoot(); }, {1, std::sqrt(2.0f), std::sqrt(3.0f), 2}},
      {"*=", [](CSignalieee32& a) { a *= -1.0f; }, {-1, 2, -3, 4}},
      {"/= 4", [](CSignalieee32& a) { a /= 4.0f; }, {0.25f, -0.5f, 0.75f, -1}},
      {"/= 0", [](CSignalieee32& a) { a /= 0.0f; }, {1, -2, 3, -4}},
      {"= value", [](CSignalieee32& a) { a = 1.5f; }, {1.5f, 1.5f, 1.5f, 1.5f}},
      // The other signal gives as many samples as it holds.
      {"+= shorter", [&](CSignalieee32& a) { a += shorter; }, {11, 8, 3, -4}},
  };
  for (const Case& c : cases) {
    // Made anew for each case, since every operation changes it in place.
    CSignalieee32 a = MakeSignal(1, 1, {1, -2, 3, -4});
    c.apply(a);
    EXPECT_EQ(Samples(a), c.expected) << c.what;
  }

  CSignalieee32 empty;
  empty *= 2.0f;
  empty += b;
  // An operation never enlarges the signal, so adding four samples to none leaves none.
  EXPECT_EQ(empty.memory().size(), 0u);
}

TEST(Signalieee32, StatisticsOverAllSamplesAndOverRanges) {
  const CSignalieee32 s = MakeSignal(1, 1, {1, -2, 3, -4});
  EXPECT_FLOAT_EQ(s.Sum(), -2.0f);
  EXPECT_FLOAT_EQ(s.SumSquares(), 30.0f);
  EXPECT_FLOAT_EQ(s.Mean(), -0.5f);
  EXPECT_FLOAT_EQ(s.MeanMagnitude(), 2.5f);
  EXPECT_FLOAT_EQ(s.MeanSquare(), 7.5f);
  EXPECT_FLOAT_EQ(s.RMS(), std::sqrt(7.5f));
  EXPECT_FLOAT_EQ(s.MaxMagnitude(), 4.0f);
  // The pair is minimum first, then maximum.
  EXPECT_EQ(s.YRange(), std::make_pair(-4.0f, 3.0f));

  const CSignalieee32 empty;
  EXPECT_EQ(empty.Sum(), 0.0f);
  EXPECT_EQ(empty.RMS(), 0.0f);
  EXPECT_EQ(empty.MaxMagnitude(), 0.0f);
  EXPECT_EQ(empty.YRange(), std::make_pair(0.0f, 0.0f));
  // An empty range gives the start values of the search, minimum above maximum, while a signal
  // without samples gives 0 and 0. A caller that passes ranges has to expect the inverted pair.
  EXPECT_EQ(s.YRange(s.begin(0, 0), s.begin(0, 0)), std::make_pair(FLT_MAX, -FLT_MAX));
  EXPECT_EQ(FLT_MAX, 3.4028235e38f);
  // A range whose end lies before its start counts as empty.
  EXPECT_EQ(s.Sum(s.end(0, 0), s.begin(0, 0)), 0.0f);
  EXPECT_EQ(s.MeanSquare(s.begin(0, 0), s.begin(0, 0)), 0.0f);
  EXPECT_EQ(s.Mean(CSignalieee32::const_iterator(), CSignalieee32::const_iterator()), 0.0f);

  // Channel 1 of two multiplexed channels: 1, 2, 3 two samples apart.
  const CSignalieee32 pair = MakeSignal(1, 2, {10, 1, -20, 2, 30, 3});
  const auto first = pair.begin(0, 1);
  const auto last = pair.end(0, 1);
  EXPECT_FLOAT_EQ(pair.Sum(first, last), 6.0f);
  EXPECT_FLOAT_EQ(pair.SumSquares(first, last), 14.0f);
  EXPECT_FLOAT_EQ(pair.Mean(first, last), 2.0f);
  EXPECT_FLOAT_EQ(pair.MeanMagnitude(first, last), 2.0f);
  EXPECT_NEAR(pair.MeanSquare(first, last), 14.0f / 3.0f, 1e-5);
  EXPECT_NEAR(pair.RMS(first, last), std::sqrt(14.0f / 3.0f), 1e-5);
  EXPECT_FLOAT_EQ(pair.MaxMagnitude(first, last), 3.0f);
  EXPECT_EQ(pair.YRange(first, last), std::make_pair(1.0f, 3.0f));
  // Channel 0 holds 10, -20 and 30, so the sum of squares is 100 + 400 + 900 = 1400.
  EXPECT_NEAR(pair.MeanSquare(pair.begin(0, 0), pair.end(0, 0)), 1400.0f / 3.0f, 1e-3);
  // A running mean over many samples stays close to the true mean square.
  CDescription d;
  d.XDims(1);
  d.X(0).Len(100000);
  d.YDims(2);
  CSignalieee32 many(d);
  for (std::uint64_t i = 0; i < many.memory().size(); ++i)
    many.begin()[i] = (i % 4 < 2) ? 1.0f : 3.0f;
  const CSignalieee32& m = many;
  // The pattern 1, 1, 3, 3 makes each of the two channels alternate between 1 and 3, so the mean
  // square is (1 + 9) / 2 = 5. The tolerance leaves room for rounding over 100000 samples.
  EXPECT_NEAR(m.MeanSquare(m.begin(0, 1), m.end(0, 1)), 5.0f, 1e-3);

  const CSignalieee32 single = MakeSignal(1, 1, {1, 2, 3});
  EXPECT_NEAR(single.MeanSquare(single.begin(0, 0), single.end(0, 0)), 14.0f / 3.0f, 1e-6);
}

TEST(Signalieee32, TransposesAMatrixAndSwapsItsAxes) {
  CDescription d;
  d.XDims(2);
  d.X(0).Len(3);
  d.X(1).Len(2);
  // Gives the second axis a mark of its own, so the test can see that the whole axis record
  // changes place and not just the length.
  d.X(1).Delta(0.5f);
  d.YDims(1);
  CSignalieee32 matrix(d);
  for (int i = 0; i < 6; ++i)
    matrix.begin()[i] = static_cast<float>(i + 1);

  CSignalieee32 t;
  t.MakeTransposedOf(matrix);
  // The rows 1, 2, 3 and 4, 5, 6 become 1, 4 and 2, 5 and 3, 6.
  EXPECT_EQ(Samples(t), (Floats{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(t.description().X(0).Len(), 2u);
  EXPECT_EQ(t.description().X(0).Delta(), 0.5f);
  EXPECT_EQ(t.description().X(1).Len(), 3u);
  EXPECT_EQ(t.id(), matrix.id());

  // Source and target are the same signal here, so the samples must not be overwritten before they
  // have been read.
  matrix.MakeTransposedOf(matrix);
  EXPECT_EQ(Samples(matrix), (Floats{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(matrix.description().X(0).Len(), 2u);

  const CSignalieee32 line = MakeSignal(1, 1, {1, 2, 3});
  t.MakeTransposedOf(line);
  EXPECT_EQ(Samples(t), (Floats{1, 2, 3}));
  // With a single axis the result is a plain copy. t held two axes before, so their number has to
  // come down as well.
  EXPECT_EQ(t.description().XDims(), 1u);
}

TEST(Signalieee32, DemuxSplitsEveryChannel) {
  const CSignalieee32 s = MakeSignal(1, 3, {1, 2, 3, 4, 5, 6});
  CSignalieee32 parts[3];
  // This form takes an array and fills one target for each channel, so parts must have at least as
  // many elements as the signal has channels.
  EXPECT_TRUE(s.demux(parts, true));
  const Floats expected[] = {{1, 4}, {2, 5}, {3, 6}};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(Samples(parts[j]), expected[j]) << j;
    EXPECT_EQ(parts[j].channels(), 1u);
    EXPECT_EQ(parts[j].description().Y(0).AppSigId(), 100 + j);
  }

  // Read as multiplexed whatever the coding says; targets keep their size.
  CSignalieee32 blocked = MakeSignal(2, 2, {1, 2, 3, 4});
  CSignalieee32 kept[2] = {MakeSignal(1, 1, {0, 0, 0}), MakeSignal(1, 1, {0})};
  EXPECT_TRUE(blocked.demux(kept, false));
  // By the coding channel 0 would be 1, 2; taken as interleaved it is 1, 3. The target has room
  // for three, and its last sample stays 0.
  EXPECT_EQ(Samples(kept[0]), (Floats{1, 3, 0}));
  // Channel 1 is 2, 4, but the target has room for one sample, so the 4 is dropped.
  EXPECT_EQ(Samples(kept[1]), (Floats{2}));
}

}  // namespace undravatest
