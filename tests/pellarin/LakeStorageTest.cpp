// The lake's storage: lines read from bytes split as lines handed over as
// wide text do, wherever their marks fall in the blocks of sixteen bytes the
// reader compares at a time; texts read stay valid while the lake holds them,
// and texts set through a node or copied with a line belong to that node.
#include "support/LakeTestSupport.h"

#include <string>
#include <vector>

namespace {

using laketest::Bytes;
using Line = CLakeTestAccess::Line;

std::wstring Widened(const Bytes& bytes) {
  std::wstring text;
  for (char c : bytes)
    text += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return text;
}

Line LineOf(const CLake::CNode& node) {
  return {std::wstring(node.key()), std::wstring(node.value()), std::wstring(node.comment()), -1,
          node.is_section()};
}

TEST(LakeStorage, BytesSplitAsWideTextWhereverTheMarksFall) {
  const std::vector<Bytes> shapes = {
      "key: value",      "a: \"b;c\" ;d", "\"a;b\" ; c", "\"open: x ; y", "x;y:z",      "   ; note",
      "} ; T",           "\t}x ; c: d",   "\"a:b\": c",  "\"\"k\"\": v",  "plain text", " {  ",
      "k: \"q\" \"r: s\"", "\xE4: \xFF;",  "",
  };
  // Padding before, inside and after moves every mark across the blocks.
  for (const Bytes& shape : shapes) {
    for (std::size_t lead = 0; lead < 40; lead += 3) {
      for (const Bytes& tail : {Bytes(), Bytes(19, 'w'), Bytes(" ") + Bytes(33, 'z') + " "}) {
        const Bytes line = Bytes(lead, ' ') + Bytes(lead, 'p') + shape + tail;
        CLake lake;
        ASSERT_TRUE(lake.read(reinterpret_cast<const unsigned char*>(line.data()), line.size()));
        const std::vector<Line> lines = CLakeTestAccess::Lines(lake);
        const std::string shown = ::testing::PrintToString(line);
        if (line.empty()) {
          EXPECT_TRUE(lines.empty()) << shown;
          continue;
        }
        ASSERT_EQ(lines.size(), 1u) << shown;
        Line expected = LineOf(CLakeTestAccess::Parse(Widened(line)));
        Line read = lines.front();
        read.depth = -1;
        // Linking decides sections; the parsed line only says what opens one.
        read.section = expected.section;
        EXPECT_EQ(read, expected) << shown;
      }
    }
  }
}

TEST(LakeStorage, LineEndsAndTheEndMarkAreFoundInLongAndShortRuns) {
  // Lines of every length from 0 to 70, one after another, then byte 26.
  Bytes bytes;
  std::vector<std::wstring> values;
  for (std::size_t length = 0; length <= 70; ++length) {
    const Bytes value = length == 0 ? Bytes() : Bytes(length, static_cast<char>('a' + length % 26));
    bytes += value + (length % 2 ? "\r\n" : "\n");
    values.push_back(Widened(value));
  }
  bytes += "last\x1Agone\n";
  values.push_back(L"last");
  CLake lake;
  ASSERT_TRUE(lake.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  std::vector<std::wstring> read;
  for (const Line& line : CLakeTestAccess::Lines(lake))
    read.push_back(line.value);
  EXPECT_EQ(read, values);
}

class LakeStorageFileTest : public laketest::LakeFileTest {};

TEST_F(LakeStorageFileTest, LongTextsAndManyLinesKeepTheirTexts) {
  // A text longer than a block of the lake's texts, between many short lines.
  const Bytes longValue(200000, 'L');
  Bytes bytes = "T: {\n";
  for (int i = 0; i < 30000; ++i)
    bytes += "\t" + std::to_string(i) + " row\n";
  bytes += "}\nlong: " + longValue + "\nafter: 1\n";
  CLake lake = ReadLake(bytes);
  const CLake::CNodeProxy table = lake[L"T"];
  ASSERT_TRUE(table.exists());
  ASSERT_EQ(table->unnamed_size(), 30000u);
  int i = 0;
  for (auto it = table->begin_unnamed(); it != table->end_unnamed(); ++it, ++i)
    ASSERT_EQ((*it)->value(), std::to_wstring(i) + L" row");
  EXPECT_EQ(lake[L"long"]->value(), Widened(longValue));
  EXPECT_EQ(lake[L"after"]->value(), L"1");
  EXPECT_EQ(Written(lake), [&] {
    Bytes expected = "T: {\r\n";
    for (int n = 0; n < 30000; ++n)
      expected += "\t" + std::to_string(n) + " row\r\n";
    return expected + "}\r\nlong: " + longValue + "\r\nafter: 1\r\n";
  }());
}

TEST_F(LakeStorageFileTest, SetAndCopiedTextsOutliveTheLakeTheyCameFrom) {
  CLake copy;
  CLake::CNode kept;
  {
    CLake source = ReadLake("k: read value ; not a comment\nS: {\n x\n}\n");
    source[L"k"]->comment(L"set comment");
    copy = source;
    kept = *source[L"k"];
    // A reread gives new lines; the copy and the node keep theirs.
    source.read(source.filename());
    EXPECT_EQ(source[L"k"]->comment(), L"");
  }
  EXPECT_EQ(copy[L"k"]->value(), L"read value ; not a comment");
  EXPECT_EQ(copy[L"k"]->comment(), L"set comment");
  EXPECT_EQ(kept.value(), L"read value ; not a comment");
  EXPECT_EQ(kept.key(), L"k");
  EXPECT_EQ(kept.comment(), L"set comment");
  EXPECT_EQ(Written(copy), "k: read value ; not a comment\t; set comment\r\nS: {\r\n\tx\r\n}\r\n");

  // Setting a text again leaves the other texts of the line as they were.
  CLake::CNode& line = *copy[L"k"].found();
  line.value(L"new");
  line.value(L"newer");
  EXPECT_EQ(line.value(), L"newer");
  EXPECT_EQ(line.key(), L"k");
  EXPECT_EQ(line.comment(), L"set comment");
}

TEST_F(LakeStorageFileTest, AnOpenerNoLinkingReachedTakesNoChild) {
  // The stray closing line ends the root: the opener after it is a line of
  // the lake that no section links, with no tree to append to.
  CLake lake = ReadLake("a: 1\n}\nT: {\n");
  CLake::CNode& root = CLakeTestAccess::Root(lake);
  ASSERT_EQ(CLakeTestAccess::LineCount(lake), 4u);
  std::vector<Line> before = CLakeTestAccess::Lines(lake);
  auto opener = root.find(L"a");
  ASSERT_NE(opener, lake[L"a"].end());
  CLake::CNode& unlinked = *std::next(opener, 2);
  EXPECT_EQ(unlinked.key(), L"T");
  EXPECT_TRUE(unlinked.is_section());
  EXPECT_EQ(unlinked.push_back(L"x"), -1);
  EXPECT_EQ(unlinked.unnamed_size(), 0u);
  EXPECT_EQ(unlinked.find(L"any"), lake[L"a"].end());
  EXPECT_EQ(CLakeTestAccess::Lines(lake), before);
}

}  // namespace
