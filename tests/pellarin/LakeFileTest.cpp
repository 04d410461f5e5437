#include "support/LakeTestSupport.h"

#include "support/FailingStep.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using laketest::Bytes;
using laketest::LakeFileTest;
using Line = CLakeTestAccess::Line;

// A lake file as the parameter database delivers one, with the oddities a
// reader meets: a UTF-8 mark before the first key, CR LF and bare LF, tabs,
// a Latin-1 byte, a CR inside a line, a keyless comment line, byte 26 with
// text after it and, before that byte, a last line without a line end.
const Bytes kLakeFixture =
    "\xEF\xBB\xBF<DbDesign.CacheVersion>: 216\r\n"
    "<DbDesign.CacheMinorVersion>:\t1\n"
    "<TBaseOrder>: {\r\n"
    "\t1 \xE4rger 2.5\r\n"
    "\t2 x\r3\n"
    "\t  ; note\r\n"
    "}\t; <TBaseOrder>\r\n"
    "tail: last\x1A" "after: end\r\n";

TEST_F(LakeFileTest, FixtureReadsIntoTheLinesAndTheTree) {
  CLake lake = ReadLake(kLakeFixture);
  const std::vector<Line> expected = {
      {L"\u00EF\u00BB\u00BF<DbDesign.CacheVersion>", L"216", L"", 0, false},
      {L"<DbDesign.CacheMinorVersion>", L"1", L"", 0, false},
      {L"<TBaseOrder>", L"{", L"", 0, true},
      {L"", L"1 \u00E4rger 2.5", L"", 1, false},
      {L"", L"2 x\r3", L"", 1, false},
      {L"", L"", L"note", 1, false},
      {L"", L"}", L"<TBaseOrder>", 0, false},
      {L"tail", L"last", L"", 0, false},
  };
  EXPECT_EQ(CLakeTestAccess::Lines(lake), expected);
  EXPECT_EQ(lake.filename(), Path(L"in.lake"));

  // The mark is part of the first key, so the plain key is not found.
  EXPECT_FALSE(lake[L"<DbDesign.CacheVersion>"].exists());
  EXPECT_TRUE(lake[L"\u00EF\u00BB\u00BF<DbDesign.CacheVersion>"].exists());
  EXPECT_EQ(lake[L"<DbDesign.CacheMinorVersion>"]->value(), L"1");
  EXPECT_FALSE(lake[L"after"].exists());

  const CLake::CNodeProxy table = lake[L"<TBaseOrder>"];
  ASSERT_TRUE(table.exists());
  EXPECT_TRUE(table->is_section());
  EXPECT_EQ(table->named_size(), 0u);
  ASSERT_EQ(table->unnamed_size(), 3u);
  std::vector<std::wstring> rows;
  for (auto it = table->begin_unnamed(); it != table->end_unnamed(); ++it)
    rows.emplace_back((*it)->value());
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"1 \u00E4rger 2.5", L"2 x\r3", L""}));
  EXPECT_EQ(table->find_value(L""), 2);
}

TEST_F(LakeFileTest, WriteGivesTheLineFormAndReadsBackToTheSameBytes) {
  CLake lake = ReadLake(kLakeFixture);
  const Bytes written = Written(lake);
  EXPECT_EQ(written,
            "\xEF\xBB\xBF<DbDesign.CacheVersion>: 216\r\n"
            "<DbDesign.CacheMinorVersion>: 1\r\n"
            "<TBaseOrder>: {\r\n"
            "\t1 \xE4rger 2.5\r\n"
            "\t2 x\r3\r\n"
            "\t\t; note\r\n"
            "}\t; <TBaseOrder>\r\n"
            "tail: last\r\n");
  EXPECT_TRUE(m_messages.empty());

  // What write produced reads into the same lines and writes the same bytes.
  CLake again = ReadLake(written);
  EXPECT_EQ(CLakeTestAccess::Lines(again), CLakeTestAccess::Lines(lake));
  EXPECT_EQ(Written(again), written);
}

// A line with an empty key keeps it when its value would otherwise read as a
// key, or as a value and a comment; otherwise the line is written bare.
TEST_F(LakeFileTest, AnEmptyKeyIsWrittenWhenTheValueNeedsIt) {
  const struct {
    Bytes line;
    Bytes written;
  } cases[] = {
      {": a: b\n", ": a: b\r\n"},
      {": ; note\n", ": ; note\r\n"},
      {": } ; x\n", ": } ; x\r\n"},
      {": \"a: b\"\n", "\"a: b\"\r\n"},
      {": a ; b\n", "a ; b\r\n"},
      {": plain\n", "plain\r\n"},
  };
  for (const auto& c : cases) {
    CLake lake = ReadLake(c.line);
    const Bytes written = Written(lake);
    EXPECT_EQ(written, c.written) << c.line;
    CLake again = ReadLake(written);
    EXPECT_EQ(CLakeTestAccess::Lines(again), CLakeTestAccess::Lines(lake)) << c.line;
  }
}

TEST_F(LakeFileTest, LineEndsAndTheEndOfTheFile) {
  struct Case {
    Bytes bytes;
    std::vector<std::wstring> values;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"\x1A" "a\r\n", {}},
      {"a", {L"a"}},
      {"a\n", {L"a"}},
      {"a\r\n\r\nb", {L"a", L"", L"b"}},
      {"a\n\n", {L"a", L""}},
      // A CR not before LF is a character of the line.
      {"a\rb\r\r\n", {L"a\rb"}},
      {"x\r", {L"x"}},
      {"a\n\x1A", {L"a"}},
      {"a\nb\x1A\n c\n", {L"a", L"b"}},
      // Every byte is the character of its code, the null byte included.
      {Bytes("\x80\xFF\x00z", 4), {std::wstring(L"\u0080\u00FF\0z", 4)}},
  };
  for (const Case& c : cases) {
    CLake lake = ReadLake(c.bytes);
    std::vector<std::wstring> values;
    for (const Line& line : CLakeTestAccess::Lines(lake))
      values.push_back(line.value);
    EXPECT_EQ(values, c.values) << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(LakeFileTest, LinesLongerThanTheReadBlockAndLineEndsAcrossBlocks) {
  // The file is read in blocks of 64 KiB: the first line spans three of them,
  // and the CR LF of the second is split between the third and the fourth.
  const std::size_t block = 65536;
  const Bytes first = "k: " + std::string(150000, 'v') + "\r\n";
  const std::size_t wide = 3 * block - 1 - first.size();
  const Bytes bytes = first + std::string(wide, 'w') + "\r\nlast";
  ASSERT_EQ(bytes[3 * block - 1], '\r');
  ASSERT_EQ(bytes[3 * block], '\n');
  CLake lake = ReadLake(bytes);
  const std::vector<Line> lines = CLakeTestAccess::Lines(lake);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].value, std::wstring(150000, L'v'));
  EXPECT_EQ(lines[1].value, std::wstring(wide, L'w'));
  EXPECT_EQ(lines[2].value, L"last");
}

TEST_F(LakeFileTest, BytesInMemoryReadAsTheFileWithThemReads) {
  // A line running on into the second block of 64 KiB, and a CR LF split between the second and third.
  const Bytes first = "k: " + std::string(70000, 'v') + "\r\n";
  const Bytes acrossBlocks = first + std::string(2 * 65536 - 1 - first.size(), 'w') + "\r\nlast";
  ASSERT_EQ(acrossBlocks[2 * 65536], '\n');
  const std::vector<Bytes> cases = {kLakeFixture, "", "a\r\n\r\nb", "x\r", "a\nb\x1A\n c\n", Bytes("\x80\xFF\x00z", 4),
                                    acrossBlocks};
  for (const Bytes& bytes : cases) {
    const CLake fromFile = ReadLake(bytes);
    const CString name = Path(L"missing.lake");
    CLake fromMemory(name);
    EXPECT_TRUE(fromMemory.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(CLakeTestAccess::Lines(fromMemory), CLakeTestAccess::Lines(fromFile))
        << "bytes: " << ::testing::PrintToString(bytes.substr(0, 40));
    EXPECT_EQ(fromMemory.filename(), name);
  }
}

TEST_F(LakeFileTest, ReadReplacesTheContentAndAMissingFileKeepsIt) {
  CLake lake = ReadLake("a: 1\nb: 2\n");
  ASSERT_TRUE(lake[L"a"].exists());

  // A file that does not exist: true, the lines stay, the name is taken.
  const CString missing = Path(L"missing.lake");
  EXPECT_TRUE(lake.read(missing));
  EXPECT_EQ(lake.filename(), missing);
  EXPECT_EQ(lake[L"a"]->value(), L"1");
  EXPECT_EQ(CLakeTestAccess::Lines(lake).size(), 2u);

  // Another file replaces every line.
  const CString other = Path(L"other.lake");
  WriteBytes(other, "c: 3\n");
  EXPECT_TRUE(lake.read(other));
  EXPECT_FALSE(lake[L"a"].exists());
  EXPECT_EQ(lake[L"c"]->value(), L"3");
  EXPECT_EQ(CLakeTestAccess::Lines(lake).size(), 1u);

  // An empty name reads the lake's own file again.
  WriteBytes(other, "d: 4\n");
  EXPECT_TRUE(lake.read(CString()));
  EXPECT_EQ(lake[L"d"]->value(), L"4");

  // An empty file gives an empty lake.
  WriteBytes(other, "");
  EXPECT_TRUE(lake.read(other));
  EXPECT_TRUE(lake.empty());
}

TEST_F(LakeFileTest, ConstructionWithANameReadsTheFile) {
  const CString path = Path(L"named.lake");
  WriteBytes(path, "x: 7\n");
  CLake lake(path);
  EXPECT_EQ(lake.filename(), path);
  EXPECT_EQ(lake[L"x"]->value(), L"7");
  EXPECT_TRUE(CLake().empty());
  EXPECT_TRUE(CLake().filename().IsEmpty());
}

TEST_F(LakeFileTest, ReadSharesTheFileForReadingAndWriting) {
  const CString path = Path(L"shared.lake");
  WriteBytes(path, "a: 1\n");
  HANDLE writer = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  CLake lake;
  EXPECT_TRUE(lake.read(path));
  EXPECT_EQ(lake[L"a"]->value(), L"1");
  CloseHandle(writer);
}

TEST_F(LakeFileTest, WriteIntoAMissingFolderFailsAndWritesNothing) {
  CLake lake = ReadLake("a: 1\n");
  const CString target = Path(L"no such folder\\out.lake");
  EXPECT_FALSE(lake.write(target));
  EXPECT_EQ(GetFileAttributesW(target), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(lake.filename(), target);
  // Only the input file is left in the test's folder.
  EXPECT_EQ(FilesInFolder(), std::vector<std::wstring>{L"in.lake"});
}

TEST_F(LakeFileTest, WriteReplacesAnOldFileAndLeavesNoTemporaryFile) {
  const CString target = Path(L"out.lake");
  WriteBytes(target, "old content that is longer than the new one\r\n");
  CLake lake = ReadLake("a: 1\n");
  EXPECT_TRUE(lake.write(target));
  EXPECT_EQ(ReadBytes(target), "a: 1\r\n");
  std::vector<std::wstring> files = FilesInFolder();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::wstring>{L"in.lake", L"out.lake"}));

  // An empty name writes to the lake's own file.
  WriteBytes(target, "");
  EXPECT_TRUE(lake.write(CString()));
  EXPECT_EQ(ReadBytes(target), "a: 1\r\n");
}

TEST_F(LakeFileTest, WriteThatFailsAtAnyStepLeavesTheOldFile) {
  using Step = FileIO::CAtomicFile::Step;
  const CString target = Path(L"out.lake");
  CLake lake = ReadLake("a: 1\n");
  for (Step step : {Step::Write, Step::Flush, Step::Replace}) {
    WriteBytes(target, "old\r\n");
    testsupport::CFailingStep failing(step);
    EXPECT_FALSE(lake.write(target)) << static_cast<int>(step);
    EXPECT_EQ(ReadBytes(target), "old\r\n") << static_cast<int>(step);
    EXPECT_EQ(FilesInFolder().size(), 2u) << "in.lake and out.lake, no temporary file";
  }
}

TEST_F(LakeFileTest, WriteOfAReadOnlyFileFails) {
  const CString target = Path(L"locked.lake");
  WriteBytes(target, "old\r\n");
  SetFileAttributesW(target, FILE_ATTRIBUTE_READONLY);
  CLake lake = ReadLake("a: 1\n");
  EXPECT_FALSE(lake.write(target));
  SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(target), "old\r\n");
  EXPECT_EQ(FilesInFolder().size(), 2u);
}

TEST_F(LakeFileTest, CharactersAboveLatin1AreWrittenAsQuestionMarksAndReportedOnce) {
  CLake lake;
  CLake::CNode& root = CLakeTestAccess::Root(lake);
  root.push_back(L"\u20AC 5 \u00FC");
  root.push_back(L"\u4E2D\u6587");
  const Bytes written = Written(lake);
  EXPECT_EQ(written, "? 5 \xFC\r\n??\r\n");
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].category, PrWin::Detail);
  EXPECT_EQ(m_messages[0].style, PrWin::Warning);
  EXPECT_EQ(m_messages[0].text, std::wstring(L"CLake::write(): characters above U+00FF written as '?' into '") +
                                    Path(L"out.lake").GetString() + L"'\n");
  // Latin-1 alone is never reported.
  m_messages.clear();
  CLake latin = ReadLake("\xE4\xF6\xFC\xDF: \xFF\n");
  EXPECT_EQ(Written(latin), "\xE4\xF6\xFC\xDF: \xFF\r\n");
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LakeFileTest, NodeCommentsAndUnreachedLinesInTheWrittenForm) {
  // A comment set on a keyed line is written after tab, semicolon, blank;
  // read back, it belongs to the value.
  CLake lake = ReadLake("k: v\n");
  lake[L"k"]->comment(L"c");
  const Bytes written = Written(lake);
  EXPECT_EQ(written, "k: v\t; c\r\n");
  CLake back = ReadLake(written);
  EXPECT_EQ(back[L"k"]->value(), L"v\t; c");
  EXPECT_EQ(back[L"k"]->comment(), L"");

  // Lines after a stray closing line keep depth -1 and get no tab.
  CLake stray = ReadLake("a: 1\n}\n\tb: {\n\t\tc\n\t}\n");
  EXPECT_EQ(Written(stray), "a: 1\r\n}\r\nb: {\r\nc\r\n}\r\n");
}

}  // namespace
