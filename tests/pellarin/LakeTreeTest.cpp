#include "support/LakeTestSupport.h"

#include <string>
#include <vector>

namespace {

using laketest::Bytes;
using Line = CLakeTestAccess::Line;

class LakeTreeTest : public laketest::LakeFileTest {};

std::vector<std::wstring> UnnamedValues(const CLake::CNode& node) {
  std::vector<std::wstring> values;
  for (auto it = node.begin_unnamed(); it != node.end_unnamed(); ++it)
    values.emplace_back((*it)->value());
  return values;
}

TEST(LakeLine, OneLineBecomesKeyValueCommentAndSectionFlag) {
  struct Case {
    std::wstring line, key, value, comment;
    bool section;
  };
  const std::vector<Case> cases = {
      {L"  key :  value  ", L"key", L"value", L"", false},
      // The value runs to the end of the line, semicolons included.
      {L"a: { ; note", L"a", L"{ ; note", L"", false},
      {L"k : v ; c", L"k", L"v ; c", L"", false},
      {L"a:", L"a", L"", L"", false},
      {L":x", L"", L"x", L"", false},
      {L"  :  }  ", L"", L"}", L"", false},
      // A semicolon before any colon: a comment only after a closing brace
      // or when the semicolon comes first.
      {L"x ; y", L"", L"x ; y", L"", false},
      {L"x;y:z", L"", L"x;y:z", L"", false},
      {L"   ; note", L"", L"", L"note", false},
      {L";", L"", L"", L"", false},
      {L"} ; T", L"", L"}", L"T", false},
      {L"\t}x ; c: d", L"", L"}x", L"c: d", false},
      // Double quotes protect colon and semicolon and stay in the text.
      {L"\"a:b\": c", L"\"a:b\"", L"c", L"", false},
      {L"a: \"b;c\" ;d", L"a", L"\"b;c\" ;d", L"", false},
      {L"\"a;b\" ; c", L"", L"\"a;b\" ; c", L"", false},
      {L"\"open: x ; y", L"", L"\"open: x ; y", L"", false},
      {L"\"\"k\"\": v", L"\"\"k\"\"", L"v", L"", false},
      // No colon and no semicolon.
      {L"  plain text  ", L"", L"plain text", L"", false},
      {L" \t\r ", L"", L"", L"", false},
      {L"", L"", L"", L"", false},
      // Only a value of exactly one opening brace opens a section.
      {L"T: {", L"T", L"{", L"", true},
      {L"  {  ", L"", L"{", L"", true},
      {L"T: {{", L"T", L"{{", L"", false},
  };
  for (const Case& c : cases) {
    const CLake::CNode node = CLakeTestAccess::Parse(c.line);
    const std::string shown = ::testing::PrintToString(c.line);
    EXPECT_EQ(node.key(), c.key) << shown;
    EXPECT_EQ(node.value(), c.value) << shown;
    EXPECT_EQ(node.comment(), c.comment) << shown;
    EXPECT_EQ(node.is_section(), c.section) << shown;
    EXPECT_EQ(node.is_named(), !c.key.empty()) << shown;
  }
}

TEST_F(LakeTreeTest, SectionsNestAndClosingLinesCarryTheirSectionsDepth) {
  CLake lake = ReadLake(
      "S: {\n"
      "  a: { ; note\n"  // a value line, no opener
      "  b: 1\n"
      "  {\n"            // a keyless section among the unnamed children
      "    x\n"
      "    N: {\n"
      "      y\n"
      "    }\n"
      "  }\n"
      "  z\n"
      "}\n"
      "c: 2\n");
  const std::vector<Line> expected = {
      {L"S", L"{", L"", 0, true},    {L"a", L"{ ; note", L"", 1, false}, {L"b", L"1", L"", 1, false},
      {L"", L"{", L"", 1, true},     {L"", L"x", L"", 2, false},         {L"N", L"{", L"", 2, true},
      {L"", L"y", L"", 3, false},    {L"", L"}", L"", 2, false},         {L"", L"}", L"", 1, false},
      {L"", L"z", L"", 1, false},    {L"", L"}", L"", 0, false},         {L"c", L"2", L"", 0, false},
  };
  EXPECT_EQ(CLakeTestAccess::Lines(lake), expected);

  const CLake::CNode& s = *lake[L"S"];
  EXPECT_EQ(s.named_size(), 2u);
  EXPECT_FALSE(s.find(L"a")->is_section());
  EXPECT_EQ(UnnamedValues(s), (std::vector<std::wstring>{L"{", L"z"}));
  const CLake::CNode& keyless = **s.begin_unnamed();
  EXPECT_TRUE(keyless.is_section());
  EXPECT_EQ(UnnamedValues(keyless), std::vector<std::wstring>{L"x"});
  EXPECT_EQ(UnnamedValues(*keyless.find(L"N")), std::vector<std::wstring>{L"y"});
  // c follows the closing line of S at the top level.
  EXPECT_EQ(lake[L"c"]->value(), L"2");
  // Keys are not paths, and a key of a nested section is not one of the root.
  EXPECT_FALSE(lake[L"b"].exists());
  EXPECT_EQ(s[L"b"]->value(), L"1");
  EXPECT_EQ(s.find(L"missing"), lake[L"missing"].end());
}

TEST_F(LakeTreeTest, TheFirstLineOfAKeyWinsAndEveryLineIsWrittenBack) {
  CLake lake = ReadLake("a: 1\na: 2\n<QLearn><FLearnArcName>: arc\n");
  EXPECT_EQ(lake[L"a"]->value(), L"1");
  EXPECT_EQ(lake[L"<QLearn><FLearnArcName>"]->value(), L"arc");
  EXPECT_EQ(Written(lake), "a: 1\r\na: 2\r\n<QLearn><FLearnArcName>: arc\r\n");
}

TEST_F(LakeTreeTest, ARepeatedSectionRelinksTheFirstOne) {
  CLake lake = ReadLake("T: {\nx\n}\nT: {\ny\nz\n}\nk: 5\nk: {\nq\n}\n");
  const CLake::CNode& t = *lake[L"T"];
  EXPECT_EQ(UnnamedValues(t), (std::vector<std::wstring>{L"y", L"z"}));
  // A value line followed by a section of its key becomes that section and
  // keeps its value.
  const CLake::CNode& k = *lake[L"k"];
  EXPECT_TRUE(k.is_section());
  EXPECT_EQ(k.value(), L"5");
  EXPECT_EQ(UnnamedValues(k), std::vector<std::wstring>{L"q"});
  EXPECT_EQ(Written(lake), "T: {\r\n\tx\r\n}\r\nT: {\r\n\ty\r\n\tz\r\n}\r\nk: 5\r\nk: {\r\n\tq\r\n}\r\n");
}

TEST_F(LakeTreeTest, AStrayClosingLineEndsTheRoot) {
  CLake lake = ReadLake("a: 1\n} ; stray\nb: 2\n");
  EXPECT_EQ(lake[L"a"]->value(), L"1");
  // Missing keys give the end of the lake, not the stray line.
  EXPECT_FALSE(lake[L"b"].exists());
  EXPECT_EQ(lake[L"b"].found(), lake[L"b"].end());
  const std::vector<Line> expected = {
      {L"a", L"1", L"", 0, false}, {L"", L"}", L"stray", -1, false}, {L"b", L"2", L"", -1, false}};
  EXPECT_EQ(CLakeTestAccess::Lines(lake), expected);
}

TEST_F(LakeTreeTest, ASectionWithoutClosingLineTakesEveryFollowingLine) {
  CLake lake = ReadLake("T: {\nx\nS: {\ny\n");
  const CLake::CNode& t = *lake[L"T"];
  EXPECT_EQ(UnnamedValues(t), std::vector<std::wstring>{L"x"});
  EXPECT_EQ(UnnamedValues(*t.find(L"S")), std::vector<std::wstring>{L"y"});
  EXPECT_EQ(Written(lake), "T: {\r\n\tx\r\n\tS: {\r\n\t\ty\r\n");
}

TEST_F(LakeTreeTest, DeepNestingNeitherOverflowsNorLosesLines) {
  // Garbage input: a hundred thousand openers, each one level deeper.
  Bytes bytes;
  for (int i = 0; i < 100000; ++i)
    bytes += "{\n";
  bytes += "x\n";
  CLake lake = ReadLake(bytes);
  const std::vector<Line> lines = CLakeTestAccess::Lines(lake);
  ASSERT_EQ(lines.size(), 100001u);
  EXPECT_EQ(lines.back().depth, 100000);
  EXPECT_TRUE(lines[99999].section);
}

TEST(LakeTree, NewAndClearedLakesAreEmpty) {
  CLake lake;
  EXPECT_TRUE(lake.empty());
  EXPECT_FALSE(lake[L"any"].exists());
  EXPECT_EQ(lake[L"any"].found(), lake[L"any"].end());
  CLakeTestAccess::Root(lake).push_back(L"x");
  EXPECT_FALSE(lake.empty());
  lake.clear();
  EXPECT_TRUE(lake.empty());
  EXPECT_EQ(CLakeTestAccess::LineCount(lake), 1u);
  EXPECT_FALSE(lake[L"x"].exists());
}

TEST_F(LakeTreeTest, KeylessChildrenAreCountedAndFoundByValue) {
  CLake lake = ReadLake("T: {\n x\n y\n x\n}\nv: 1\n");
  const CLake::CNode& t = *lake[L"T"];
  EXPECT_EQ(t.unnamed_size(), 3u);
  EXPECT_EQ(t.named_size(), 0u);
  EXPECT_EQ(t.find_value(L"x"), 0);
  EXPECT_EQ(t.find_value(L"y"), 1);
  EXPECT_EQ(t.find_value(L"z"), -1);
  EXPECT_EQ(t.find_value(L"X"), -1);
  // A line that is no section has no children to find.
  EXPECT_EQ(lake[L"v"]->find_value(L"1"), -1);
  EXPECT_EQ(lake[L"v"]->find(L"x"), lake[L"v"].end());
  // The root's keys in key order.
  const CLake::CNode& root = CLakeTestAccess::Root(lake);
  std::vector<std::wstring> keys;
  for (auto it = root.begin_named(); it != root.end_named(); ++it)
    keys.push_back(it->first);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"T", L"v"}));
}

TEST_F(LakeTreeTest, PushBackMakesALineASectionAndAppendsBeforeItsClosingLine) {
  CLake lake = ReadLake("x: 7\ny: 8\n");
  CLake::CNode& x = *lake[L"x"].found();
  EXPECT_EQ(x.push_back(L"5"), 0);
  std::vector<Line> expected = {{L"x", L"{", L"", 0, true},
                                {L"", L"5", L"", 1, false},
                                {L"", L"}", L"x", 0, false},
                                {L"y", L"8", L"", 0, false}};
  EXPECT_EQ(CLakeTestAccess::Lines(lake), expected);
  EXPECT_EQ(x.push_back(L"6"), 1);
  expected.insert(expected.begin() + 2, {L"", L"6", L"", 1, false});
  EXPECT_EQ(CLakeTestAccess::Lines(lake), expected);
  EXPECT_EQ(UnnamedValues(x), (std::vector<std::wstring>{L"5", L"6"}));
  EXPECT_EQ(Written(lake), "x: {\r\n\t5\r\n\t6\r\n}\t; x\r\ny: 8\r\n");

  // The built section reads back into the same tree.
  CLake back = ReadLake(Written(lake));
  EXPECT_EQ(CLakeTestAccess::Lines(back), expected);

  // A node that is no line of a lake takes no child.
  CLake::CNode loose;
  EXPECT_EQ(loose.push_back(L"1"), -1);
  EXPECT_FALSE(loose.is_section());
}

TEST(LakeTree, NodeValueSettersAndClear) {
  CLake lake;
  CLake::CNode& root = CLakeTestAccess::Root(lake);
  root.push_back(L"a");
  CLake::CNode& line = **root.begin_unnamed();
  line = std::wstring(L"b");
  EXPECT_EQ(line.value(), L"b");
  line.value(L"c");
  line.comment(L"note");
  EXPECT_EQ(line.value(), L"c");
  // clear keeps the comment.
  line.clear();
  EXPECT_EQ(line.value(), L"");
  EXPECT_EQ(line.key(), L"");
  EXPECT_EQ(line.comment(), L"note");
  EXPECT_EQ(line.depth(), -1);
  EXPECT_FALSE(line.is_section());
}

TEST_F(LakeTreeTest, MergeAddsTheOtherLakesLinesAndKeepsThisLakesValues) {
  CLake mine = ReadLake("k: 1\nS: {\n a\n}\nu\n");
  CLake other = ReadLake("k: 2\nS: {\n b\n c\n}\nn: 3\nv\n");
  const Bytes otherBefore = Written(other);
  mine.merge(other);
  EXPECT_EQ(mine[L"k"]->value(), L"1");
  EXPECT_EQ(UnnamedValues(*mine[L"S"]), (std::vector<std::wstring>{L"b", L"c"}));
  EXPECT_EQ(mine[L"n"]->value(), L"3");
  EXPECT_EQ(UnnamedValues(CLakeTestAccess::Root(mine)), (std::vector<std::wstring>{L"u", L"v"}));
  // This lake's lines, then the other's; the other lake is unchanged.
  EXPECT_EQ(Written(mine), "k: 1\r\nS: {\r\n\ta\r\n}\r\nu\r\nk: 2\r\nS: {\r\n\tb\r\n\tc\r\n}\r\nn: 3\r\nv\r\n");
  EXPECT_EQ(Written(other), otherBefore);
  EXPECT_EQ(UnnamedValues(*other[L"S"]), (std::vector<std::wstring>{L"b", L"c"}));

  // Merging a lake into itself doubles its lines.
  CLake twice = ReadLake("a: 1\n");
  twice.merge(twice);
  EXPECT_EQ(Written(twice), "a: 1\r\na: 1\r\n");
}

TEST_F(LakeTreeTest, CopiesHoldTheirOwnLines) {
  CLake original = ReadLake("v: 1\nT: {\n x\n N: {\n  y\n }\n}\n} ; stray\nw: 2\n");
  const Bytes before = Written(original);
  CLake copy(original);
  EXPECT_TRUE(copy.filename().IsEmpty());
  EXPECT_EQ(Written(copy), before);
  EXPECT_EQ(CLakeTestAccess::Lines(copy), CLakeTestAccess::Lines(original));

  // Changing the copy leaves the original as it was.
  CLake::CNode& t = *copy[L"T"].found();
  t.push_back(L"z");
  (*t.find(L"N")).push_back(L"q");
  EXPECT_EQ(Written(original), before);
  EXPECT_EQ(UnnamedValues(*original[L"T"]), std::vector<std::wstring>{L"x"});
  EXPECT_EQ(UnnamedValues(*copy[L"T"]), (std::vector<std::wstring>{L"x", L"z"}));

  // Assignment takes the content and keeps the lake's own file name.
  CLake assigned = ReadLake("old: 0\n");
  const CString name = assigned.filename();
  assigned = original;
  EXPECT_EQ(assigned.filename(), name);
  EXPECT_EQ(Written(assigned), before);
  EXPECT_FALSE(assigned[L"old"].exists());
  EXPECT_EQ(UnnamedValues(*assigned[L"T"]), std::vector<std::wstring>{L"x"});
  assigned = assigned;
  EXPECT_EQ(Written(assigned), before);
}

TEST_F(LakeTreeTest, ValueChangesTakeEffectAtTheNextLinking) {
  // A line turned into an opener takes the following lines at the next
  // linking, here the copy's.
  CLake opened = ReadLake("U: 1\n y\n}\n");
  opened[L"U"]->value(L"{");
  EXPECT_FALSE(opened[L"U"]->is_section());
  CLake relinked(opened);
  EXPECT_TRUE(relinked[L"U"]->is_section());
  EXPECT_EQ(UnnamedValues(*relinked[L"U"]), std::vector<std::wstring>{L"y"});

  // An opener turned into a value loses its children there.
  CLake closed = ReadLake("T: {\n x\n}\n");
  closed[L"T"]->value(L"plain");
  EXPECT_TRUE(closed[L"T"]->is_section());
  CLake plain;
  plain = closed;
  EXPECT_FALSE(plain[L"T"]->is_section());
  EXPECT_EQ(plain[L"T"]->unnamed_size(), 0u);
  EXPECT_EQ(UnnamedValues(CLakeTestAccess::Root(plain)), std::vector<std::wstring>{L"x"});
}

TEST_F(LakeTreeTest, ClearSectionRemovesTheChildrenWithTheirLines) {
  CLake lake = ReadLake("T: {\n a: 1\n x\n N: {\n  y\n }\n}\nafter: 2\n");
  CLake::CNode& t = *lake[L"T"].found();
  t.clear_section();
  EXPECT_TRUE(t.is_section());
  EXPECT_EQ(t.named_size(), 0u);
  EXPECT_EQ(t.unnamed_size(), 0u);
  EXPECT_EQ(Written(lake), "T: {\r\n}\r\nafter: 2\r\n");
  EXPECT_EQ(t.push_back(L"z"), 0);
  EXPECT_EQ(Written(lake), "T: {\r\n\tz\r\n}\r\nafter: 2\r\n");
}

TEST(LakeTree, TheProcessWideLakeIsOneLake) {
  CLake& lake = CParameterLake::Lake();
  EXPECT_EQ(&lake, &CParameterLake::Lake());
  EXPECT_TRUE(lake.filename().IsEmpty());
}

}  // namespace
