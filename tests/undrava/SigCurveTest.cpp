// The raw sample block, the signal header and the equidistant curve: index
// and x conversions, values and extremes, cuts, resizing, appending, sample
// arithmetic, names, external data, copies and assignments.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CurveTestSupport.h"
#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

using Floats = std::vector<float>;

// Copies exactly DLen words, so spare capacity behind them stays invisible to the checks. An
// emptied block (null Data, length 0) gives an empty vector.
std::vector<unsigned long> Words(const CSigRaw& raw) {
  return std::vector<unsigned long>(raw.Data(), raw.Data() + raw.DLen());
}

// Counts its deletions, to see who lets go of attached external data.
class DeletionProbe : public CObject {
public:
  // The probe keeps a reference to the counter, so the counter has to be declared before, and
  // outlive, every probe and every curve that owns one.
  explicit DeletionProbe(int& deletions) : m_deletions(deletions) {}
  ~DeletionProbe() override { ++m_deletions; }

private:
  int& m_deletions;
};

// The using-declaration makes NameCapacity callable from the tests; the probe adds no state or
// behaviour of its own.
class NameProbe : public CSigCurve {
public:
  using CSignal::NameCapacity;
};

}  // namespace

// ---- Raw block ---------------------------------------------------------------

TEST(SigRaw, MallocKeepsALargeEnoughBlockAndZeroesIt) {
  CSigRaw raw(8);
  ASSERT_NE(raw.Data(), nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(raw.Data()) % 128, 0u);
  EXPECT_EQ(Words(raw), std::vector<unsigned long>(8, 0));
  const unsigned long* block = raw.Data();
  // Non-zero values, so that the zeros expected after the next Malloc can only come from Malloc
  // clearing the kept block.
  for (size_t i = 0; i < 8; ++i)
    raw.Data()[i] = 7;

  // 5 words fit into the capacity of 8: the pointer and the capacity stay, only the length drops.
  // Pointers taken before a Malloc remain usable only in this case.
  EXPECT_EQ(raw.Malloc(5), block);
  EXPECT_EQ(raw.DLen(), 5u);
  EXPECT_EQ(Words(raw), std::vector<unsigned long>(5, 0));
  EXPECT_EQ(raw.Capacity(), 8u);

  // 20 exceeds the capacity of 8, so a larger block is needed; its capacity is exactly the
  // requested count, with no reserve. The old pointer is not used from here on.
  unsigned long* grown = raw.Malloc(20);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(raw.Capacity(), 20u);
  EXPECT_EQ(Words(raw), std::vector<unsigned long>(20, 0));
  EXPECT_TRUE(raw.OwnsData());
  EXPECT_EQ(raw.SigId(), skRaw);
}

TEST(SigRaw, AnAssignmentIntoAKeptBlockGivesTheSourceWordsAsIntoAFreshOne) {
  // Longer, as long and shorter than the block the target keeps.
  for (size_t n : {12u, 8u, 3u, 0u}) {
    CSigRaw source(n);
    for (size_t i = 0; i < n; ++i)
      source.Data()[i] = static_cast<unsigned long>(100 + i);
    CSigRaw kept(8);
    // The sevens would show up behind or among the copied words if the assignment left anything of
    // the old contents in view.
    for (size_t i = 0; i < 8; ++i)
      kept.Data()[i] = 7;
    kept = source;
    // A default-constructed target has no block to reuse, so this assignment takes the other path;
    // both have to end with the same words.
    CSigRaw fresh;
    fresh = source;
    EXPECT_EQ(Words(kept), Words(source)) << n;
    EXPECT_EQ(Words(fresh), Words(source)) << n;
    EXPECT_EQ(kept.DLen(), n);
  }
}

TEST(SigRaw, ResizeGrowsWithZerosKeepsWordsAndRefusesToGrowABorrowedBuffer) {
  CSigRaw raw;
  EXPECT_TRUE(raw.Resize(3));  // from nothing: a fresh block
  for (unsigned long i = 0; i < 3; ++i)
    raw.Data()[i] = i + 1;
  EXPECT_TRUE(raw.Resize(2));  // shrinking keeps the block
  EXPECT_EQ(raw.Capacity(), 3u);
  // The 3 written above still lies in the block at index 2, outside the length of 2. Without
  // clearing on growth it would reappear; instead {1, 2, 3} cut to 2 and grown to 3 gives {1, 2,
  // 0}.
  EXPECT_TRUE(raw.Resize(3));  // growing within the block zeroes the new words
  EXPECT_EQ(Words(raw), (std::vector<unsigned long>{1, 2, 0}));
  EXPECT_TRUE(raw.Resize(6));  // beyond it: a new block with the old words
  EXPECT_EQ(Words(raw), (std::vector<unsigned long>{1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(raw.Capacity(), 6u);

  unsigned long buffer[4] = {9, 8, 7, 6};
  // A borrowed buffer shows as OwnsData false with capacity 0, while DLen still counts its words.
  // Growing fails and leaves the length at 4; shrinking only lowers the length, so it works on
  // borrowed memory too.
  raw.SetBuffer(buffer, 4);
  EXPECT_EQ(raw.Data(), buffer);
  EXPECT_FALSE(raw.OwnsData());
  EXPECT_EQ(raw.Capacity(), 0u);
  EXPECT_FALSE(raw.Resize(5));
  EXPECT_EQ(raw.DLen(), 4u);
  EXPECT_TRUE(raw.Resize(2));
  EXPECT_EQ(Words(raw), (std::vector<unsigned long>{9, 8}));
}

// Blocks of 1 MiB and more come from the system and grow where they lie;
// growing keeps the words in use and gives zeros behind them, also where a
// shrunk block held values before.
TEST(SigRaw, LargeBlocksGrowInPlaceWithTheirWordsAndZeros) {
  // 1 MiB counted in words: 262144 where unsigned long has 4 bytes, 131072 where it has 8.
  const size_t large = (size_t(1) << 20) / sizeof(unsigned long);
  // Expects word i to be i + 1 for the first kept words and 0 behind them: with kept 16, word 15
  // is 16 and word 16 is 0. Mismatches are summed and checked once, so a failure prints one line
  // and not one for each word.
  auto expectWords = [](const CSigRaw& raw, size_t kept) {
    size_t wrong = 0;
    for (size_t i = 0; i < raw.DLen(); ++i)
      wrong += raw.Data()[i] != (i < kept ? i + 1 : 0);
    EXPECT_EQ(wrong, 0u) << raw.DLen() << " words";
  };
  CSigRaw raw(16);
  for (unsigned long i = 0; i < 16; ++i)
    raw.Data()[i] = i + 1;
  ASSERT_TRUE(raw.Resize(large));  // from the heap to a large block
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(raw.Data()) % 128, 0u);
  expectWords(raw, 16);

  const unsigned long* block = raw.Data();
  // Plants a value in the last word, which the next Resize puts outside the length. The growth to
  // 4 * large brings that position back into view, where expectWords(raw, 16) demands a zero.
  raw.Data()[large - 1] = 5;
  ASSERT_TRUE(raw.Resize(large - 8));  // shrinking keeps the stale word in the block
  ASSERT_TRUE(raw.Resize(4 * large));
  // Growing in place means the address survives, unlike growth of a small block, where the words
  // move to a new one.
  EXPECT_EQ(raw.Data(), block);
  EXPECT_EQ(raw.Capacity(), 4 * large);
  expectWords(raw, 16);

  const CSigRaw copy(raw);
  EXPECT_EQ(Words(copy), Words(raw));

  CSigRaw fresh;
  ASSERT_NE(fresh.Malloc(large), nullptr);
  expectWords(fresh, 0);
  for (size_t i = 0; i < large; ++i)
    fresh.Data()[i] = 9;
  // Half the size fits the existing block, whose words are all 9 by now; every word within the new
  // length has to be cleared again.
  ASSERT_NE(fresh.Malloc(large / 2), nullptr);  // the same block, zeroed again
  expectWords(fresh, 0);
}

TEST(SigRaw, BorrowedBuffersAreCopiedOrReplacedButNeverFreed) {
  unsigned long buffer[3] = {5, 6, 7};
  CSigRaw raw(2);
  // The refused call leaves the object as it was, with its own block of 2 words still attached.
  raw.SetBuffer(buffer, -1);  // a negative count attaches nothing
  EXPECT_NE(raw.Data(), buffer);
  EXPECT_EQ(raw.DLen(), 2u);
  EXPECT_TRUE(raw.OwnsData());

  raw.SetBuffer(buffer, 3);
  // Turns the borrowed words into an own copy; afterwards the object no longer depends on the
  // caller's array.
  raw.CopyToRealData();
  EXPECT_NE(raw.Data(), buffer);
  EXPECT_TRUE(raw.OwnsData());
  EXPECT_EQ(Words(raw), (std::vector<unsigned long>{5, 6, 7}));

  raw.SetBuffer(buffer, 3);
  // Malloc zeroes what it returns. That buffer[0] is still 5 shows the zeros went into the new
  // block and not into the borrowed memory.
  ASSERT_NE(raw.Malloc(2), nullptr);  // an own block takes the buffer's place
  EXPECT_NE(raw.Data(), buffer);
  EXPECT_EQ(buffer[0], 5u);

  raw.SetBuffer(buffer, 3);
  // Free only detaches a borrowed buffer: the object ends with no data and length 0, and the
  // caller's words stay readable.
  raw.Free();
  EXPECT_EQ(raw.Data(), nullptr);
  EXPECT_EQ(raw.DLen(), 0u);
  EXPECT_EQ(buffer[2], 7u);
}

// The exchange moves the blocks whole, borrowed or owned, and leaves every
// other field of both objects as it was.
TEST(SigRaw, ExchangingBlocksSwapsSamplesLengthCapacityAndOwnershipOnly) {
  CSigRaw a(3);
  for (unsigned long i = 0; i < 3; ++i)
    a.Data()[i] = i + 1;
  // Gives a header values that differ from b's (attribute 5 against 1, skCurve against skRaw, copy
  // flag 0 against 1), so a field exchanged by mistake would be noticed.
  a.SetAttribute(5);
  a.SetSigId(skCurve);
  a.DoCopyData(0);
  CSigRaw b(8);
  // The addresses are kept to prove that the blocks themselves change hands; equal contents alone
  // would also pass after a copy.
  const unsigned long* blockOfA = a.Data();
  const unsigned long* blockOfB = b.Data();
  a.BloeckeTauschen(b);
  EXPECT_EQ(a.Data(), blockOfB);
  EXPECT_EQ(a.DLen(), 8u);
  EXPECT_EQ(a.Capacity(), 8u);
  EXPECT_EQ(b.Data(), blockOfA);
  EXPECT_EQ(Words(b), (std::vector<unsigned long>{1, 2, 3}));
  EXPECT_EQ(b.Capacity(), 3u);
  EXPECT_TRUE(a.OwnsData() && b.OwnsData());
  EXPECT_EQ(a.Attribute(), 5);
  EXPECT_EQ(a.SigId(), skCurve);
  EXPECT_EQ(a.DoCopyData(), 0);
  EXPECT_EQ(b.Attribute(), 1);
  EXPECT_EQ(b.SigId(), skRaw);
  EXPECT_EQ(b.DoCopyData(), 1);

  // A borrowed buffer changes hands as borrowed; the empty side gets nothing.
  unsigned long buffer[2] = {7, 8};
  CSigRaw borrower, empty;
  borrower.SetBuffer(buffer, 2);
  borrower.BloeckeTauschen(empty);
  EXPECT_EQ(borrower.Data(), nullptr);
  EXPECT_EQ(borrower.DLen(), 0u);
  EXPECT_FALSE(borrower.OwnsData());
  EXPECT_EQ(empty.Data(), buffer);
  EXPECT_EQ(empty.DLen(), 2u);
  EXPECT_FALSE(empty.OwnsData());
  EXPECT_EQ(empty.Capacity(), 0u);
  // Exchanging an object with itself must not lose or detach its buffer.
  empty.BloeckeTauschen(empty);
  EXPECT_EQ(empty.Data(), buffer);
  EXPECT_FALSE(empty.Resize(3)) << "a borrowed buffer still refuses to grow";
  ASSERT_NE(borrower.Malloc(4), nullptr) << "the emptied side takes a block of its own";
  EXPECT_EQ(buffer[0], 7u);
}

TEST(SigRaw, ShiftData) {
  struct Case {
    int k;
    std::vector<unsigned long> expected;
  };
  // A positive k moves words to higher indices, a negative one to lower; the length stays and
  // vacated places become 0. With k 2, {1, 2, 3, 4, 5} becomes {0, 0, 1, 2, 3}, and 4 and 5 are
  // lost. A shift by the length or more clears everything. The last case is the smallest 32-bit
  // int, whose negation does not fit an int, so a plain -k would overflow.
  const Case cases[] = {
      {0, {1, 2, 3, 4, 5}}, {2, {0, 0, 1, 2, 3}}, {-2, {3, 4, 5, 0, 0}}, {5, {0, 0, 0, 0, 0}},
      {-7, {0, 0, 0, 0, 0}}, {-2147483647 - 1, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CSigRaw raw(5);
    for (unsigned long i = 0; i < 5; ++i)
      raw.Data()[i] = i + 1;
    raw.ShiftData(c.k);
    EXPECT_EQ(Words(raw), c.expected) << "k " << c.k;
  }
}

// ---- Index and x conversion --------------------------------------------------

TEST(SigCurve, IndexAndXConversionsOnTenSamplesOverZeroToOne) {
  // Ten samples over 0 ... 1 have the step 1 / 10, not 1 / 9: sample i lies at i * 0.1, the last
  // at 0.9, and XMax is one step behind it.
  const CSigCurve c = Ramp(10);
  EXPECT_FLOAT_EQ(c.XDelta(), 0.1f);
  EXPECT_FLOAT_EQ(c.GetPoint(3), 0.3f);

  struct Case {
    float x;
    size_t index;
    std::int64_t indexA;
    bool valid;
  };
  // The indices fit adding a half to x / step and cutting toward zero: 0.34 gives 3.9 and so 3,
  // 0.35 gives 4, -0.04 gives 0.1 and so 0, -0.2 gives -1.5 and so -1. GetIndex clamps the result
  // to 0 ... 9, GetIndexA does not, and GetIndexValidate accepts it only if a sample exists there.
  const Case cases[] = {
      {0.34f, 3, 3, true},  {0.35f, 4, 4, true},  {1.0f, 9, 10, false}, {0.9f, 9, 9, true},
      {-0.04f, 0, 0, true},  // less than a step below XMin: truncated toward zero
      {-0.2f, 0, -1, false}, {2.0f, 9, 20, false},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(c.GetIndex(t.x), t.index) << t.x;
    EXPECT_EQ(c.GetIndexA(t.x), t.indexA) << t.x;
    // An arbitrary start value shows that the index is written even when GetIndexValidate returns
    // false; callers have to look at the result, not at whether the index changed.
    std::int64_t index = 1234;
    EXPECT_EQ(c.GetIndexValidate(t.x, index), t.valid) << t.x;
    EXPECT_EQ(index, t.indexA) << t.x;
  }
  // An integer argument counts as the x position 1, not as sample number 1, and so gives the last
  // sample like 1.0f.
  EXPECT_EQ(c.GetIndex(1), 9u);
  // XMax itself belongs to the range although no sample lies there: IsInRange(1.0f) holds while
  // GetIndexValidate refuses the same x.
  EXPECT_TRUE(c.IsInRange(1.0f));
  EXPECT_FALSE(c.IsInRange(1.01f));
  // Looks for a sample that has the value; 4.5 lies between samples 4 and 5 but is not
  // interpolated, so the answer is -1.
  EXPECT_EQ(c.GetIndexFromY(4.0f), 4);
  EXPECT_EQ(c.GetIndexFromY(4.5f), -1);
}

TEST(SigCurve, EmptyCurveAndCollapsedRange) {
  // Without samples there is no step, so each conversion has to answer with a fixed 0 instead of
  // dividing by the count or reading a sample.
  CSigCurve empty;
  EXPECT_EQ(empty.XDelta(), 0.0f);
  EXPECT_EQ(empty.GetPoint(3), 0.0f);
  EXPECT_EQ(empty.GetValue(0.5f), 0.0f);
  EXPECT_EQ(empty.PointDistance(0.5f, 3.0f), 0.0f);
  EXPECT_EQ(empty.GetIndex(0.5f), 0u);
  EXPECT_EQ(empty.GetIndexFromY(0.0f), -1);
  EXPECT_EQ(empty.YRange(), CSignal::range({0.0f, 0.0f}, {0.0f, 0.0f}));
  // Distinct start values show that the range queries leave their outputs alone when there are no
  // samples. Callers must initialise them.
  float lo = 7.0f, hi = 8.0f;
  empty.GetYRange(lo, hi);
  empty.GetYRangeX(lo, hi, 0.0f, 1.0f);
  EXPECT_EQ(lo, 7.0f);
  EXPECT_EQ(hi, 8.0f);
  empty.CutLeft(0.5f);
  empty.CutRight(0.5f);
  EXPECT_EQ(empty.XMin(), 0.0f);
  EXPECT_EQ(empty.XMax(), 1.0f);

  // With XMin equal to XMax the step is 0 and x / step has no meaning. Indices become 0, but
  // validation fails even for x 2, the only x in the range, and the cuts leave samples and range
  // alone.
  CSigCurve flat = Ramp(10, 2.0f, 2.0f);
  std::int64_t index = 5;
  EXPECT_EQ(flat.GetIndex(2.5f), 0u);
  EXPECT_EQ(flat.GetIndexA(2.5f), 0);
  EXPECT_FALSE(flat.GetIndexValidate(2.0f, index));
  flat.CutLeft(2.0f);
  flat.CutRight(2.0f);
  EXPECT_EQ(flat.DLen(), 10u);
  EXPECT_EQ(flat.XMax(), 2.0f);
}

// ---- Values and extremes -----------------------------------------------------

TEST(SigCurve, GetValueDrawsStraightLinesAndHoldsTheLastSampleUpToXMax) {
  const CSigCurve c = CurveOf({0.0f, 10.0f, 20.0f, 40.0f}, 0.0f, 4.0f);
  struct Case {
    float x;
    float y;
  };
  // Step 1, so sample i lies at x i. At 2.25 the line from 20 to 40 gives 20 + 0.25 * 20 = 25.
  // Left of the range the first sample is held, right of it the last.
  const Case cases[] = {
      {-1.0f, 0.0f}, {0.0f, 0.0f},   {1.5f, 15.0f},   {2.25f, 25.0f},
      {3.5f, 40.0f},  // beyond the last sample there is no right neighbour
      {3.9995f, 40.0f}, {4.0f, 40.0f}, {9.0f, 40.0f},
  };
  for (const Case& t : cases)
    EXPECT_FLOAT_EQ(c.GetValue(t.x), t.y) << t.x;
}

TEST(SigCurve, PointDistance) {
  const CSigCurve c = CurveOf({0.0f, 10.0f, 20.0f, 40.0f}, 0.0f, 4.0f);
  // Without an index argument the distance is vertical, to the interpolated curve: the line has 15
  // at x 1.5, and 18 - 15 = 3.
  EXPECT_FLOAT_EQ(c.PointDistance(1.5f, 18.0f), 3.0f);  // to the line
  size_t index = 99;
  // With an index argument the distance is measured to a sample: x 1.5 rounds to sample 2 at (2,
  // 20), so the result is the root of 0.5 * 0.5 + 2 * 2 = 4.25.
  EXPECT_FLOAT_EQ(c.PointDistance(1.5f, 18.0f, &index), std::sqrt(4.25f));  // to sample 2
  EXPECT_EQ(index, 2u);
  EXPECT_FLOAT_EQ(c.PointDistance(-3.0f, 0.0f, &index), 3.0f);
  EXPECT_EQ(index, 0u);
  // Right of the range the result is 7 - 4 = 3, counted from XMax, although the reported sample 3
  // lies at x 3.
  EXPECT_FLOAT_EQ(c.PointDistance(7.0f, 40.0f, &index), 3.0f);
  EXPECT_EQ(index, 3u);
}

TEST(SigCurve, ExtremesAndTheirRanges) {
  const CSigCurve c = CurveOf({3.0f, 1.0f, 5.0f, 1.0f, 5.0f}, 0.0f, 5.0f);
  // The first occurrence of each extreme wins.
  EXPECT_EQ(c.YRange(), CSignal::range({1.0f, 1.0f}, {2.0f, 5.0f}));

  float lo = 0, hi = 0;
  c.GetYRange(lo, hi);
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 5.0f);
  // The assignments inside the call reset both variables and then pass them by reference, so a -9
  // afterwards means nothing was written. Both indices are inclusive: 0 to 0 looks at one sample.
  c.GetYRangeXI(lo = -9, hi = -9, 0, 0);
  EXPECT_EQ(lo, 3.0f);
  EXPECT_EQ(hi, 3.0f);
  c.GetYRangeXI(lo = -9, hi = -9, 3, 100);  // the end is clamped
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 5.0f);
  // First index behind the last: the span is empty and the outputs stay.
  c.GetYRangeXI(lo = -9, hi = -9, 3, 2);
  EXPECT_EQ(lo, -9.0f);
  c.GetYRangeXI(lo = -9, hi = -9, 5, 9);  // a first index beyond the samples writes nothing
  EXPECT_EQ(lo, -9.0f);
  EXPECT_EQ(hi, -9.0f);
  // The x limits are rounded to samples first: 0.5 and 1.4 both give index 1, so only the sample
  // with value 1 is seen.
  c.GetYRangeX(lo, hi, 0.5f, 1.4f);
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 1.0f);
}

// ---- Cuts, mirroring, appending, resizing --------------------------------------

TEST(SigCurve, Cuts) {
  struct Case {
    const char* what;
    std::function<void(CSigCurve&)> cut;
    Floats samples;
    float xmin, xmax;
  };
  // With the step 0.1 a cut at 0.32 rounds to sample 3 and one at 0.42 to sample 4, which is still
  // kept: CutRight includes the sample at the cut. Over -1 ... 1 the step is 0.2 and x 0 is sample
  // 5, so both the negative and the positive cut keep that sample.
  const Case cases[] = {
      {"left on the grid", [](CSigCurve& c) { c.CutLeft(0.3f); }, {3, 4, 5, 6, 7, 8, 9}, 0.3f, 1.0f},
      {"left between samples keeps the requested x", [](CSigCurve& c) { c.CutLeft(0.32f); },
       {3, 4, 5, 6, 7, 8, 9}, 0.32f, 1.0f},
      {"left past the end", [](CSigCurve& c) { c.CutLeft(1.5f); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0f, 1.0f},
      {"right at the last sample", [](CSigCurve& c) { c.CutRight(0.9f); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0f,
       0.9f},
      {"right between samples", [](CSigCurve& c) { c.CutRight(0.42f); }, {0, 1, 2, 3, 4}, 0.0f, 0.42f},
      {"left and right", [](CSigCurve& c) { c.CutLR(0.2f, 0.6f); }, {2, 3, 4, 5, 6}, 0.2f, 0.6f},
      {"negative part", [](CSigCurve& c) { c.SetXMinMax(-1.0f, 1.0f), c.CutNegative(); }, {5, 6, 7, 8, 9}, 0.0f,
       1.0f},
      {"positive part", [](CSigCurve& c) { c.SetXMinMax(-1.0f, 1.0f), c.CutPositive(); }, {0, 1, 2, 3, 4, 5}, -1.0f,
       0.0f},
  };
  for (const Case& t : cases) {
    CSigCurve c = Ramp(10);
    t.cut(c);
    EXPECT_EQ(Samples(c), t.samples) << t.what;
    // XLen has to follow the number of samples left after each cut, also where nothing was
    // removed.
    EXPECT_EQ(c.XLen(), t.samples.size()) << t.what;
    EXPECT_FLOAT_EQ(c.XMin(), t.xmin) << t.what;
    EXPECT_FLOAT_EQ(c.XMax(), t.xmax) << t.what;
  }
}

TEST(SigCurve, MirrorXAndAppend) {
  CSigCurve c = Ramp(4);
  // Mirroring reverses the samples and negates and swaps the ends of the range: 0 ... 1 becomes -1
  // ... 0.
  c.MirrorX();
  EXPECT_EQ(Samples(c), (Floats{3, 2, 1, 0}));
  EXPECT_EQ(c.XMin(), -1.0f);
  EXPECT_EQ(c.XMax(), 0.0f);

  CSigCurve a = Ramp(3);
  // The samples are joined as they are, without resampling to a common step; XMax grows by the
  // width of the appended range, here 1 + 2 = 3, and that range's own start plays no part.
  a.Append(CurveOf({10.0f, 11.0f}, 0.0f, 2.0f));
  EXPECT_EQ(Samples(a), (Floats{0, 1, 2, 10, 11}));
  EXPECT_EQ(a.XMax(), 3.0f);
  EXPECT_EQ(a.XLen(), 5u);

  CSigCurve self = Ramp(3);
  // Source and target are one object here, so its length and range must be taken before they grow;
  // otherwise the appended part would not be the original three samples.
  self.Append(self);
  EXPECT_EQ(Samples(self), (Floats{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(self.XMax(), 2.0f);

  // Through the signal's virtual operation.
  CSigCurve b = Ramp(2);
  static_cast<CSignal&>(b).Append(CurveOf({5.0f}, 0.0f, 0.5f));
  EXPECT_EQ(Samples(b), (Floats{0, 1, 5}));
  EXPECT_EQ(b.XMax(), 1.5f);
}

TEST(SigCurve, ResizeMovesTheRangeOnTheGridAndSnapsItsEnds) {
  struct Case {
    float from, to;
    int result;
    float snappedFrom, snappedTo;
    Floats samples;
    float xmin, xmax;
  };
  // Both ends are rounded to the grid and the sample at the end is excluded: 0.23 gives 2, 0.71
  // gives 7, leaving samples 2 ... 6. The start -0.2 gives -1.5, cut toward zero to -1, so the
  // range begins at -0.1 and one zero is added. 0.3 and 0.32 meet on index 3; that empty range is
  // refused with the curve unchanged.
  const Case cases[] = {
      {0.23f, 0.71f, 1, 0.2f, 0.7f, {2, 3, 4, 5, 6}, 0.2f, 0.7f},
      {-0.2f, 0.3f, 1, -0.1f, 0.3f, {0, 0, 1, 2}, -0.1f, 0.3f},  // widened to the left with zeros
      // widened on both sides: the block grows before the samples move, so none is lost
      {-0.2f, 1.0f, 1, -0.1f, 1.0f, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -0.1f, 1.0f},
      {0.3f, 0.32f, 0, 0.3f, 0.3f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0f, 1.0f},
      // to before from: the samples have moved, the range stays
      {0.5f, 0.2f, 0, 0.5f, 0.2f, {5, 6, 7, 8, 9, 0, 0, 0, 0, 0}, 0.0f, 1.0f},
  };
  for (const Case& t : cases) {
    CSigCurve c = Ramp(10);
    // Resize takes both ends by reference and writes the snapped values back, also when it returns
    // 0, so each case works on copies.
    float from = t.from, to = t.to;
    EXPECT_EQ(c.Resize(from, to), t.result) << t.from;
    EXPECT_FLOAT_EQ(from, t.snappedFrom) << t.from;
    EXPECT_FLOAT_EQ(to, t.snappedTo) << t.from;
    EXPECT_EQ(Samples(c), t.samples) << t.from;
    EXPECT_FLOAT_EQ(c.XMin(), t.xmin) << t.from;
    EXPECT_FLOAT_EQ(c.XMax(), t.xmax) << t.from;
    if (t.result) {
      EXPECT_EQ(c.XLen(), t.samples.size());
    }
  }

  // A collapsed range is first widened to XMin + 100.
  CSigCurve flat = Ramp(10, 5.0f, 5.0f);
  float from = 25.0f, to = 55.0f;
  EXPECT_EQ(flat.Resize(from, to), 1);
  EXPECT_EQ(Samples(flat), (Floats{2, 3, 4}));
  EXPECT_FLOAT_EQ(flat.XMin(), 25.0f);
  EXPECT_FLOAT_EQ(flat.XMax(), 55.0f);

  // An empty curve first gets 100 zero samples over its range.
  CSigCurve empty;
  // 100 samples over 0 ... 1 have the step 0.01, so 0.1 ... 0.25 covers the indices 10 to 24,
  // which is 15 samples.
  from = 0.1f, to = 0.25f;
  EXPECT_EQ(empty.Resize(from, to), 1);
  EXPECT_EQ(empty.DLen(), 15u);
  EXPECT_FLOAT_EQ(empty.XMin(), 0.1f);
}

// ---- Sample arithmetic -------------------------------------------------------

TEST(SigCurve, SampleArithmetic) {
  // One sample shorter than the curve under test: the operations run over the common length only,
  // so the fourth sample of a has to stay as it was.
  const CSigCurve b = CurveOf({2.0f, 3.0f, -1.0f});
  const CSigCurve c = CurveOf({0.0f, 0.0f, 5.0f, -1.0f});
  struct Case {
    const char* what;
    std::function<void(CSigCurve&)> op;
    Floats expected;
  };
  // For the first sample (a 1, b 2) SubtractSquared gives 1 - 2 * 2 = -3, AddSquared with weight
  // 0.5 gives 1 + 0.5 * 4 = 3, and AddWithWeight with -2 gives 1 - 2 * 2 = -3. The start values
  // include a negative one and a zero, which separates Abs, Clip and SquareRoot from operations
  // that change nothing.
  const Case cases[] = {
      {"+= value", [](CSigCurve& a) { a += 1.5f; }, {2.5f, -0.5f, 5.5f, 1.5f}},
      {"-= value", [](CSigCurve& a) { a -= 1.0f; }, {0, -3, 3, -1}},
      {"*= value", [](CSigCurve& a) { a *= 2.0f; }, {2, -4, 8, 0}},
      {"/= value", [](CSigCurve& a) { a /= 4.0f; }, {0.25f, -0.5f, 1, 0}},
      {"/= 0 leaves the curve", [](CSigCurve& a) { a /= 0.0f; }, {1, -2, 4, 0}},
      {"= value", [](CSigCurve& a) { a = 7.0f; }, {7, 7, 7, 7}},
      {"+= shorter curve", [&](CSigCurve& a) { a += b; }, {3, 1, 3, 0}},
      {"-= shorter curve", [&](CSigCurve& a) { a -= b; }, {-1, -5, 5, 0}},
      {"shorter curve += longer", [&](CSigCurve& a) { a.Resize(2), a += c; }, {1, -2}},
      {"SubtractSquared", [&](CSigCurve& a) { a.SubtractSquared(b); }, {-3, -11, 3, 0}},
      {"AddSquared", [&](CSigCurve& a) { a.AddSquared(b, 0.5f); }, {3, 2.5f, 4.5f, 0}},
      {"AddWithWeight", [&](CSigCurve& a) { a.AddWithWeight(b, -2.0f); }, {-3, -8, 6, 0}},
      {"Min", [&](CSigCurve& a) { a.Min(c); }, {0, -2, 4, -1}},
      {"Max", [&](CSigCurve& a) { a.Max(c); }, {1, 0, 5, 0}},
      {"Abs", [](CSigCurve& a) { a.Abs(); }, {1, 2, 4, 0}},
      {"Clip from above", [](CSigCurve& a) { a.Clip(1.0f, true); }, {1, -2, 1, 0}},
      {"Clip from below", [](CSigCurve& a) { a.Clip(1.0f, false); }, {1, 1, 4, 1}},
      {"Add", [](CSigCurve& a) { a.Add(1.0f); }, {2, -1, 5, 1}},
      {"Scale", [](CSigCurve& a) { a.Scale(-1.0f); }, {-1, 2, -4, 0}},
      {"MirrorY", [](CSigCurve& a) { a.MirrorY(); }, {-1, 2, -4, 0}},
      {"Square", [](CSigCurve& a) { a.Square(); }, {1, 4, 16, 0}},
      {"SquareRoot: non-positive samples give 0", [](CSigCurve& a) { a.SquareRoot(); }, {1, 0, 2, 0}},
      {"CopyData", [&](CSigCurve& a) { a.CopyData(c); }, {0, 0, 5, -1}},
  };
  for (const Case& t : cases) {
    CSigCurve a = CurveOf({1.0f, -2.0f, 4.0f, 0.0f});
    t.op(a);
    EXPECT_EQ(Samples(a), t.expected) << t.what;
  }
}

TEST(SigCurve, SquareRootAndLogCarryTheYUnit) {
  CSigCurve a = CurveOf({4.0f, 16.0f});
  a.SetYUnit(CMeasuringUnit(cuVolt));
  // Squaring the samples also doubles the unit's power, and the root halves it again; values and
  // unit have to change together or the curve would be labelled wrongly.
  a.Square();
  EXPECT_EQ(a.YUnit().power(), 2);
  a.SquareRoot();
  EXPECT_EQ(Samples(a), (Floats{4, 16}));
  EXPECT_EQ(a.YUnit().power(), 1);

  // 20 log10(y / base) for power 1; non-positive samples give 0.
  CSigCurve level = CurveOf({8.0f, 0.0f, -1.0f, 2.0f});
  level.SetYUnit(CMeasuringUnit(cuPascal));
  // 8 against the base 2 gives 20 log10(4). Sample 3 equals the base and gets its 0 from the
  // formula, while samples 1 and 2 get theirs because no logarithm exists. The base is stored in
  // the unit as its reference.
  level.Log(2.0f);
  EXPECT_FLOAT_EQ(level[0], 20.0f * std::log10(4.0f));
  EXPECT_EQ(level[1], 0.0f);
  EXPECT_EQ(level[2], 0.0f);
  EXPECT_FLOAT_EQ(level[3], 0.0f);
  EXPECT_TRUE(level.YUnit().is_db());
  EXPECT_EQ(level.YUnit().logref(), 2.0f);
  EXPECT_EQ(level.YUnit().unit(), static_cast<std::uint32_t>(cuPascal));

  // For a squared unit the level is divided by the power.
  CSigCurve power = CurveOf({16.0f});
  // Here the base is squared as well: 16 / (2 * 2) = 4, and the factor drops from 20 to 10. The
  // resulting unit has power 1 again.
  power.SetYUnit(CMeasuringUnit(cuPascal, 0, 2));
  power.Log(2.0f);
  EXPECT_FLOAT_EQ(power[0], 10.0f * std::log10(4.0f));
  EXPECT_EQ(power.YUnit().power(), 1);
}

TEST(SigCurve, FitTogetherAndMakeSameSize) {
  CSigCurve a = Ramp(4, 0.0f, 1.0f);
  // Both ends are shifted by 0.00005, which is still taken as the same grid; the start shift of
  // 0.0002 below is not. A different sample count or a null curve never fits.
  CSigCurve b = Ramp(4, 0.00005f, 1.00005f);
  EXPECT_TRUE(a.FitTogether(&b));
  b.SetXMinMax(0.0002f, 1.0f);
  EXPECT_FALSE(a.FitTogether(&b));
  EXPECT_FALSE(a.FitTogether(nullptr));
  EXPECT_FALSE(a.FitTogether(&static_cast<const CSigCurve&>(Ramp(5))));

  a.SetExtName(CString(L"ext"));
  a.SetTimestamp(42);
  a.SetScaleFactor(3.0f);
  a.SetFileCompression(false);
  CSigCurve same;
  same.SetName(L"kept");
  // Takes over size, range and header fields of the model but neither its sample values, which
  // become zero, nor its name.
  same.MakeSameSize(a);
  EXPECT_EQ(Samples(same), Floats(4, 0.0f));
  EXPECT_EQ(same.XLen(), 4u);
  EXPECT_STREQ(same.Name(), L"kept");
  EXPECT_EQ(same.ExtName(), CString(L"ext"));
  EXPECT_EQ(same.Timestamp(), 42);
  EXPECT_EQ(same.ScaleFactor(), 3.0f);
  EXPECT_FALSE(same.FileCompression());
  EXPECT_EQ(same.SigId(), skCurve);
}

// ---- Names, units, external data ---------------------------------------------

TEST(Signal, NameBuffersGrowToExactlyTheNeededLength) {
  NameProbe c;
  EXPECT_EQ(c.NameCapacity(), 40u);
  // The capacity counts the terminator: 39 characters fill the initial 40 exactly, 40 characters
  // need 41. A shorter name later does not shrink the buffer.
  c.SetName(std::wstring(39, L'a').c_str());
  EXPECT_EQ(c.NameCapacity(), 40u);
  c.SetName(std::wstring(40, L'b').c_str());
  EXPECT_EQ(c.NameCapacity(), 41u);
  c.SetName(L"short");
  EXPECT_EQ(c.NameCapacity(), 41u);
  c.AppendToName(std::wstring(45, L'c').c_str());
  // 5 characters plus 45 plus the terminator make 51.
  EXPECT_EQ(c.NameCapacity(), 51u);
  EXPECT_EQ(std::wstring(c.Name()), L"short" + std::wstring(45, L'c'));
  // The argument points into the buffer that has to grow for it, so the old text must stay
  // readable until it has been copied.
  c.AppendToName(c.Name());
  EXPECT_EQ(std::wstring(c.Name()).size(), 100u);
  c.SetName(nullptr);
  EXPECT_STREQ(c.Name(), L"");
}

TEST(Signal, NamesInUtf8AreCutAtACharacterBoundary) {
  CSigCurve c;
  EXPECT_STREQ(c.NameA(), "");
  c.SetName(L"Gang \u00FC");
  EXPECT_STREQ(c.NameA(), "Gang \xC3\xBC");
  c.SetNameA("Drehzahl \xC3\xA4");
  EXPECT_STREQ(c.Name(), L"Drehzahl \u00E4");
  // \xC3 announces a second byte, but the bracket cannot be one. Only the broken lead byte is
  // replaced; the bracket survives as a character of its own.
  c.SetNameA("A\xC3(");  // a broken sequence
  EXPECT_STREQ(c.Name(), L"A\uFFFD(");
  c.SetNameA(nullptr);
  EXPECT_STREQ(c.Name(), L"");

  // 500-byte buffers: two-byte characters stop at 498 bytes, four-byte ones at 496.
  std::wstring umlauts(300, L'\u00FC');
  c.SetName(umlauts.c_str());
  EXPECT_EQ(std::string(c.NameA()).size(), 498u);
  std::wstring faces;
  for (int i = 0; i < 130; ++i)
    faces += L"\U0001F600";
  c.SetName(faces.c_str());
  EXPECT_EQ(std::string(c.NameA()).size(), 496u);

  c.SetNameA(std::string(600, 'x').c_str());
  EXPECT_EQ(std::wstring(c.Name()).size(), 499u);
  // With 16-bit wide characters each of these takes two units, and 499 units would end in the
  // middle of a pair; the cut goes back to 498, which is 249 whole pairs.
  std::string utf8Faces;
  for (int i = 0; i < 260; ++i)
    utf8Faces += "\xF0\x9F\x98\x80";
  c.SetNameA(utf8Faces.c_str());
  EXPECT_EQ(std::wstring(c.Name()).size(), 498u);  // no surrogate pair is split
}

TEST(Signal, UnitTextsAreReadIntoTheUnits) {
  CSigCurve c;
  c.SetXUnit(CMeasuringUnit(cuVolt));
  c.SetXUnit(CString(L""));  // a text that reads as no unit
  EXPECT_TRUE(SameUnit(c.XUnit(), Record(cuNone, 0, 1, 1.0f, ufNone)));
  c.SetYUnit(CString(L"V"));
  // The expected unit is built from the same text by the unit's own parser, so the comparison
  // covers all its fields; the check for cuVolt then makes sure the text was really understood.
  CMeasuringUnit expected(SMeasuringUnitPOD{});
  expected.set(L"V");
  EXPECT_TRUE(SameUnit(c.YUnit(), *expected.pod_ptr()));
  EXPECT_EQ(c.YUnit().unit(), static_cast<std::uint32_t>(cuVolt));
}

TEST(Signal, AttachedExternalDataIsDeletedWhenTheSignalLetsGoOfIt) {
  int deletions = 0;
  {
    CSigCurve c;
    c.AttachExtData(new DeletionProbe(deletions));
    EXPECT_TRUE(c.OwnsExtData());
  }
  EXPECT_EQ(deletions, 1);

  // This probe lives on the stack, so a curve that deleted it would be wrong; its own destructor
  // counts only at the end of the test, after the last check.
  DeletionProbe kept(deletions);
  {
    CSigCurve c;
    c.AttachExtData(new DeletionProbe(deletions));
    c.SetExtData(&kept);  // replacing an owned object deletes it; the new pointer is not owned
    EXPECT_EQ(deletions, 2);
    EXPECT_FALSE(c.OwnsExtData());
    EXPECT_EQ(c.ExtData(), &kept);
  }
  EXPECT_EQ(deletions, 2);

  CSigCurve source;
  source.SetName(L"source");
  source.SetExtName(CString(L"ext"));
  source.SetTimestamp(77);
  source.SetColor(3);
  CSigCurve c;
  c.SetColor(9);
  c.SetYUnit(CMeasuringUnit(cuVolt));
  c.AttachExtData(new DeletionProbe(deletions));
  // Copying from itself has to stop before anything is released, since the curve would otherwise
  // delete its own external data.
  EXPECT_FALSE(c.CopyInfo(c));
  EXPECT_EQ(deletions, 2);
  // Name, extended name and time stamp come from the source. The external data is dropped without
  // taking the source's pointer, and colour and y unit stay the target's.
  EXPECT_TRUE(c.CopyInfo(source));
  EXPECT_EQ(deletions, 3);
  EXPECT_EQ(c.ExtData(), nullptr);
  EXPECT_STREQ(c.Name(), L"source");
  EXPECT_EQ(c.ExtName(), CString(L"ext"));
  EXPECT_EQ(c.Timestamp(), 77);
  EXPECT_EQ(c.Color(), 9);
  EXPECT_EQ(c.YUnit().unit(), static_cast<std::uint32_t>(cuVolt));
}

TEST(Signal, RangesIntersectAndUnite) {
  CSignal::range a({0.0f, 0.0f}, {10.0f, 10.0f});
  const CSignal::range b({2.0f, -1.0f}, {12.0f, 8.0f});
  CSignal::range shrunk = a;
  // The first argument is changed in place: the larger of the lower ends and the smaller of the
  // upper ends, for x and y separately. ExpandRange does the reverse, which gives x 0 ... 12 and y
  // -1 ... 10.
  CSignal::ShrinkRange(shrunk, b);
  EXPECT_EQ(shrunk, CSignal::range({2.0f, 0.0f}, {10.0f, 8.0f}));
  CSignal::ExpandRange(a, b);
  EXPECT_EQ(a, CSignal::range({0.0f, -1.0f}, {12.0f, 10.0f}));
  EXPECT_EQ(CSignal::CurrentFileVersion(), 2u);
}

// ---- Copies, assignments, run-time classes -------------------------------------

TEST(SigCurve, CopiesAndAssignmentsTakeTheirOwnFields) {
  int deletions = 0;
  // The header gets values away from the defaults, so that a field not carried over can be told
  // from one that was.
  CSigCurve source = CurveOf({1.0f, 2.0f, 3.0f}, -1.0f, 2.0f);
  source.SetName(L"source");
  source.SetXUnit(CMeasuringUnit(cuSecond));
  source.SetYUnit(CMeasuringUnit(cuVolt, -3));
  source.SetColor(5);
  source.SigType(7);
  source.SetTimestamp(99);
  source.SetExtName(CString(L"extended"));
  source.SetAttribute(3);
  source.DoCopyData(0);
  source.SetScaleFactor(2.5f);
  source.SetFileCompression(false);
  source.SetViewValue(11);
  source.AttachExtData(new DeletionProbe(deletions));

  // For a curve both settings of the flag have to give the same result: samples in an own block,
  // and no external data.
  for (bool deep : {false, true}) {
    CSigCurve copy(source, deep);
    EXPECT_EQ(Samples(copy), Samples(source));
    EXPECT_NE(copy.Data(), source.Data());
    EXPECT_STREQ(copy.Name(), L"source");
    EXPECT_TRUE(SameUnit(copy.XUnit(), *source.XUnit().pod_ptr()));
    EXPECT_TRUE(SameUnit(copy.YUnit(), *source.YUnit().pod_ptr()));
    EXPECT_EQ(copy.XLen(), 3u);
    EXPECT_EQ(copy.Color(), 5);
    EXPECT_EQ(copy.Timestamp(), 99);
    EXPECT_EQ(copy.ExtName(), CString(L"extended"));
    // From here on some fields start fresh in a copy: signal type, external data, copy flag and
    // view value do not follow the source, whereas the attribute does.
    EXPECT_EQ(copy.SigType(), 0u);
    EXPECT_EQ(copy.ExtData(), nullptr);
    EXPECT_EQ(copy.Attribute(), 3);
    EXPECT_EQ(copy.DoCopyData(), 1);
    EXPECT_EQ(copy.ViewValue(), 0);
    EXPECT_EQ(copy.XMin(), -1.0f);
    EXPECT_EQ(copy.XMax(), 2.0f);
    EXPECT_EQ(copy.ScaleFactor(), 2.5f);
    EXPECT_FALSE(copy.FileCompression());
    EXPECT_EQ(copy.SigId(), skCurve);
  }
  // Both copies are gone by now; a count of 0 shows that neither had taken over the source's
  // external data.
  EXPECT_EQ(deletions, 0);

  // The target starts with a different length, colour and type, so the checks can tell what an
  // assignment replaces from what it leaves. This differs from the copy constructor, which takes
  // colour and x length from the source.
  CSigCurve target = Ramp(7);
  target.SetColor(2);
  target.SigType(4);
  target.AttachExtData(new DeletionProbe(deletions));
  target = source;
  EXPECT_EQ(deletions, 1);  // the target's own external data is let go
  EXPECT_EQ(target.ExtData(), nullptr);
  EXPECT_EQ(Samples(target), Samples(source));
  EXPECT_STREQ(target.Name(), L"source");
  EXPECT_TRUE(SameUnit(target.YUnit(), *source.YUnit().pod_ptr()));
  EXPECT_EQ(target.ExtName(), CString(L"extended"));
  EXPECT_EQ(target.Timestamp(), 99);
  EXPECT_EQ(target.Attribute(), 3);
  EXPECT_EQ(target.XMin(), -1.0f);
  EXPECT_EQ(target.ScaleFactor(), 2.5f);
  EXPECT_FALSE(target.FileCompression());
  // Colour, signal type and x length stay.
  EXPECT_EQ(target.Color(), 2);
  EXPECT_EQ(target.SigType(), 4u);
  EXPECT_EQ(target.XLen(), 7u);

  // Assigning a curve to itself must not release or clear what it is about to read.
  target = target;
  EXPECT_STREQ(target.Name(), L"source");
}

TEST(SigCurve, CurvesAreCreatedByTheirRunTimeClass) {
  // CreateObject hands back a new object through a base pointer, which the caller has to delete;
  // the names must match the registered class names.
  std::unique_ptr<CObject> curve(CRuntimeClass::CreateObject("CSigCurve"));
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->IsKindOf(RUNTIME_CLASS(CSignal)));
  EXPECT_TRUE(curve->IsKindOf(RUNTIME_CLASS(CSigRaw)));
  EXPECT_EQ(static_cast<CSigCurve*>(curve.get())->SigId(), skCurve);

  std::unique_ptr<CObject> ext(CRuntimeClass::CreateObject("CSigCurveExt"));
  ASSERT_NE(ext, nullptr);
  EXPECT_TRUE(ext->IsKindOf(RUNTIME_CLASS(CSigCurve)));
  EXPECT_EQ(static_cast<CSigCurveExt*>(ext.get())->SigId(), skCurveExt);

  // CSignal is registered and can be found by name, but no object can be made from it; the caller
  // gets null, so results of CreateObject need a check.
  EXPECT_NE(CRuntimeClass::FromName("CSignal"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CSignal"), nullptr);
  EXPECT_EQ(CRuntimeClass::CreateObject("CSigRaw"), nullptr);
}

TEST(SigCurve, ResetClearsSamplesAndHeader) {
  CSigCurve c = Ramp(3, 2.0f, 5.0f);
  c.SetName(L"n");
  c.SetYUnit(CMeasuringUnit(cuVolt));
  c.SetFileCompression(false);
  // Reset keeps the sample count: three samples remain, all zero, while the range returns to 0 ...
  // 1 and file compression to on.
  c.Reset();
  EXPECT_EQ(Samples(c), Floats(3, 0.0f));
  EXPECT_STREQ(c.Name(), L"");
  EXPECT_TRUE(SameUnit(c.YUnit(), Record(cuNone, 0, 1, 1.0f, ufNone)));
  EXPECT_EQ(c.XMin(), 0.0f);
  EXPECT_EQ(c.XMax(), 1.0f);
  EXPECT_TRUE(c.FileCompression());
}

}  // namespace undravatest
