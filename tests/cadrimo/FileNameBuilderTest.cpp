// File names and search patterns built from their parts: the order of the
// parts, empty parts and masks, the counter's width and wrap, the time stamp
// from the caller or from the insertion time, cleaning of the name but not of
// the pattern, and copies.
#include "TestStateSupport.h"

#include <string>
#include <vector>

namespace {

using FileIO::CFileNameBuilder;
using FileIO::CFileNameBuilderBase;
using mask_t = CFileNameBuilder::mask_t;

// Each constant is one bit, and the bit's position is the index of the part it selects: kType is 4
// = 1 << 2, so part 2, and kBaseType is 64 = 1 << 6, so part 6. The nine bits together give 0x1FF.
constexpr unsigned kBase = 1, kBench = 2, kType = 4, kSerial = 8, kTime = 16, kCounter = 32, kBaseType = 64,
                   kResult = 128, kSteps = 256;

// Copies the text into a std::wstring, so that comparisons go by content and a failing test prints
// readable text.
std::wstring W(const CString& text) { return text.GetString(); }

// Gives every part a different text, so a part in the wrong place shows up in the name. The time
// stamp is missing here because it is handed to process() instead.
CFileNameBuilder Builder(unsigned mask, const wchar_t* extension, std::uint32_t count = 0,
                         std::uint32_t maxCount = 0) {
  return CFileNameBuilder(mask_t(mask), extension, L"Run", L"Bench3", L"GT", L"GT-4", L"A17", L"OK", L"S1-S9",
                          count, maxCount);
}

TEST(FileNameBuilderTest, NameAndPatternOfBaseNameSerialAndCounter) {
  // The 500 sets the counter's width: three digits, so 7 becomes 007 and the pattern gets three
  // question marks. The serial becomes a star, which lets the pattern find files of other serials
  // too.
  CFileNameBuilder builder(mask_t(kBase | kSerial | kCounter), L".rdt", L"Run", L"", L"", L"", L"A17", L"", L"",
                           7, 500);
  builder.process(L"");
  EXPECT_EQ(L"Run_A17_007.rdt", W(builder.name()));
  EXPECT_EQ(L"Run_*_???.rdt", W(builder.pattern()));
}

// The constructor takes base type before type; the name has them in index
// order (type 2, base type 6).
TEST(FileNameBuilderTest, AllPartsJoinInIndexOrder) {
  CFileNameBuilder builder = Builder(0x1FF, L".rdt", 3, 20);
  builder.process(L"TS");
  EXPECT_EQ(L"Run_Bench3_GT-4_A17_TS_03_GT_OK_S1-S9.rdt", W(builder.name()));
  EXPECT_EQ(L"Run_*_*_*_??_??_*_*_*.rdt", W(builder.pattern()));
  EXPECT_EQ(9u, CFileNameBuilderBase<9>::size());
  // The index operator gives the parts as they enter the name, so index 5 holds the padded "03"
  // and not the bare count.
  const std::vector<std::wstring> parts = {L"Run", L"Bench3", L"GT-4", L"A17", L"TS", L"03", L"GT", L"OK", L"S1-S9"};
  for (std::size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(parts[i], W(builder[i])) << i;
  EXPECT_EQ(L"GT", W(builder.basetype()));
  EXPECT_EQ(L"OK", W(builder.resultname()));
  EXPECT_EQ(L"S1-S9", W(builder.teststeps()));
}

TEST(FileNameBuilderTest, EmptyMasksAndEmptyParts) {
  struct Case {
    unsigned mask;
    const wchar_t* extension;
    const wchar_t* name;
    const wchar_t* pattern;
  };
  // The X stands in when the joined parts give no text at all, and the pattern then uses it as
  // well. Two empty parts still leave the separator between them, so that name is "_" and needs no
  // X.
  const std::vector<Case> cases = {
      {0, L".rdt", L"X.rdt", L"X.rdt"},
      {0, L"", L"X", L"X"},
      {kBench, L".rdt", L"X.rdt", L"X.rdt"},            // one selected part, empty
      {kBench | kType, L".rdt", L"_.rdt", L"*_*.rdt"},  // two selected empty parts
      {kBase | kBench, L".csv", L"Run_.csv", L"Run_*.csv"},
  };
  for (const Case& c : cases) {
    CFileNameBuilder builder(mask_t(c.mask), c.extension, L"Run", L"", L"", L"", L"", L"", L"", 0, 0);
    builder.process(L"");
    EXPECT_EQ(c.name, W(builder.name())) << c.mask;
    EXPECT_EQ(c.pattern, W(builder.pattern())) << c.mask;
  }
}

TEST(FileNameBuilderTest, WithoutMaxCountTheCounterIsNotPaddedAndNeverWraps) {
  // The start value is one below the largest 32-bit number, so a single increment reaches
  // 0xFFFFFFFF, with no limit to send it back to 1.
  CFileNameBuilder builder(mask_t(kCounter), L"", L"", L"", L"", L"", L"", L"", L"", 0xFFFFFFFEu, 0);
  builder.process(L"");
  EXPECT_EQ(L"4294967294", W(builder.name()));
  EXPECT_EQ(0xFFFFFFFFu, ++builder);
  builder.count(5);
  builder.process(L"");
  EXPECT_EQ(L"5", W(builder.name()));
  EXPECT_EQ(L"?", W(builder.pattern()));
}

TEST(FileNameBuilderTest, TheCounterRunsUpToMaxCountAndStartsAgainAtOne) {
  // The limit itself is still used: 499 goes to 500, and only the next increment gives 1. The name
  // follows the counter only through process(), which is therefore called after each step.
  CFileNameBuilder builder = Builder(kCounter, L".rdt", 499, 500);
  builder.process(L"");
  EXPECT_EQ(L"499.rdt", W(builder.name()));
  EXPECT_EQ(500u, ++builder);
  builder.process(L"");
  EXPECT_EQ(L"500.rdt", W(builder.name()));
  EXPECT_EQ(1u, ++builder);
  builder.process(L"");
  EXPECT_EQ(L"001.rdt", W(builder.name()));
  EXPECT_EQ(L"???.rdt", W(builder.pattern()));
}

TEST(FileNameBuilderTest, ACountSetAboveMaxCountShowsOnceAndThenWraps) {
  CFileNameBuilder builder = Builder(kCounter, L"", 1, 500);
  // Setting the count does not check it against the limit. process() still builds the name from
  // 600, and afterwards count() reads 1, so the count no longer tells which number the name holds.
  builder.count(600);
  builder.process(L"");
  EXPECT_EQ(L"600", W(builder.name()));
  EXPECT_EQ(1u, builder.count());
}

TEST(FileNameBuilderTest, WithoutTheCounterBitNothingCounts) {
  CFileNameBuilder builder = Builder(kBase, L"", 7, 500);
  // The increment returns the unchanged 7, since the mask does not select the counter.
  EXPECT_EQ(7u, ++builder);
  builder.count(900);
  builder.process(L"");
  EXPECT_EQ(900u, builder.count()) << "no wrap without the counter part";
  EXPECT_EQ(L"Run", W(builder.name()));
}

// The insertion time is set through a free function and so lives outside the builder, which is why
// this test has a fixture of its own.
class FileNameTimeStampTest : public cadrimo_test::MemoryProjectTest {};

TEST_F(FileNameTimeStampTest, AnEmptyTimeStampTakesTheInsertionTime) {
  McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
  CFileNameBuilder builder = Builder(kBase | kTime, L".rdt");
  builder.process(L"");
  // timestamp() keeps the colons; only the finished name has them replaced. In the pattern the dot
  // stays and every other character becomes a question mark, ten before it and eight after.
  EXPECT_EQ(L"2024-03-05.07:08:09", W(builder.timestamp()));
  EXPECT_EQ(L"Run_2024-03-05.07-08-09.rdt", W(builder.name())) << "colons are not allowed in file names";
  EXPECT_EQ(L"Run_??????????.????????.rdt", W(builder.pattern()));

  // A text from the caller takes the place of the insertion time, and its eight characters set the
  // new width of the pattern.
  builder.process(L"20240306");
  EXPECT_EQ(L"Run_20240306.rdt", W(builder.name()));
  EXPECT_EQ(L"Run_????????.rdt", W(builder.pattern()));
}

// Cleaning keeps the length of every part, so the name still fits its pattern.
TEST(FileNameBuilderTest, TheNameIsCleanedAndThePatternKeepsItsWildcards) {
  // The slash and the colon become hyphens and the star becomes a dot, so "A:17*" turns into
  // "A-17." and the extension adds a second dot. The type comes before the serial whatever the
  // order in the mask expression.
  CFileNameBuilder builder(mask_t(kBase | kSerial | kType), L".rdt", L"Run", L"", L"", L"GT/4", L"A:17*", L"",
                           L"", 0, 0);
  builder.process(L"");
  EXPECT_EQ(L"Run_GT-4_A-17..rdt", W(builder.name()));
  EXPECT_EQ(L"Run_*_*.rdt", W(builder.pattern()));
}

// A base name with characters that file names cannot hold must still find
// the files it named, and its wildcards must not widen the pattern.
TEST(FileNameBuilderTest, TheBaseNamePatternIsCleanedLikeTheName) {
  // The question mark becomes a dot and the angle brackets become round ones, in the name and in
  // the pattern alike. The question marks left in the pattern belong to the counter.
  CFileNameBuilder builder(mask_t(kBase | kCounter), L".rdt", L"Run?<1>", L"", L"", L"", L"", L"", L"", 4, 99);
  builder.process(L"");
  EXPECT_EQ(L"Run.(1)_04.rdt", W(builder.name()));
  EXPECT_EQ(L"Run.(1)_??.rdt", W(builder.pattern()));
  // With its star kept, "Day*" would also match files of longer base names such as
  // "Daylight_04.rdt".
  builder.basename(L"Day*");
  builder.process(L"");
  EXPECT_EQ(L"Day._04.rdt", W(builder.name()));
  EXPECT_EQ(L"Day._??.rdt", W(builder.pattern()));
}

TEST(FileNameBuilderTest, CopiesCarryEveryField) {
  CFileNameBuilder original = Builder(kBase | kSerial | kCounter, L".rdt", 7, 500);
  // The name is built before copying, because the copies are never processed themselves and must
  // already carry the finished name and pattern.
  original.process(L"");
  CFileNameBuilder copy(original);
  CFileNameBuilder assigned;
  assigned = original;
  original.serial(L"B2");
  // Dropping the serial and counter bits leaves only the base name, so neither the new serial nor
  // the increment shows in the original's final name "Run.x".
  original.mask(mask_t(kBase));
  original.extension(L".x");
  ++original;
  original.process(L"");
  for (const CFileNameBuilder* b : {&copy, &assigned}) {
    EXPECT_EQ(L"Run_A17_007.rdt", W(b->name()));
    EXPECT_EQ(L"Run_*_???.rdt", W(b->pattern()));
    EXPECT_EQ(mask_t(kBase | kSerial | kCounter), b->mask());
    EXPECT_EQ(L".rdt", W(b->extension()));
    EXPECT_EQ(7u, b->count());
    EXPECT_EQ(500u, b->max_count());
  }
  EXPECT_EQ(L"Run.x", W(original.name()));
}

// The plain builder joins parts whose patterns the caller leaves empty.
TEST(FileNameBuilderTest, TheBaseBuilderJoinsTheSelectedParts) {
  // Only parts 1 and 8 are selected, so the text in part 0 is ignored. No part has a pattern,
  // which leaves just the separator and the extension in "_.txt".
  CFileNameBuilderBase<9> base(mask_t(kBench | kSteps), L".txt");
  base[1] = L"B";
  base[8] = L"S";
  base[0] = L"unused";
  base.process();
  EXPECT_EQ(L"B_S.txt", W(base.name()));
  EXPECT_EQ(L"_.txt", W(base.pattern()));
  CFileNameBuilderBase<9> empty;
  empty.process();
  EXPECT_EQ(L"X", W(empty.name()));
}

}  // namespace
