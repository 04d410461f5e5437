// Text files: byte-order marks, line ends, cut lines on character boundaries,
// token reads and the written bytes, each checked against bytes on disk.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <dovrane/dovrane.h>

#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "elsket/elsket.h"
#include "elsket/UnicodeFile.h"
#include "support/TextBytes.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Gives each test a path of its own in the temp folder, built from the process id and a counter,
// so that test processes running side by side do not share a file.
class UnicodeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    m_path = folder;
    m_path += L"unicodefile_test_";
    m_path += std::to_wstring(GetCurrentProcessId());
    m_path += L"_";
    m_path += std::to_wstring(++s_counter);
    m_path += L".txt";
  }
  // Runs for tests that never created the file too; the failed delete is simply ignored.
  void TearDown() override { DeleteFileW(m_path.c_str()); }

  // ASSERT_TRUE returns only from this helper and needs it to be void. After a failed write the
  // test body goes on, with the failure already recorded.
  void WriteBytes(const Bytes& bytes) const { ASSERT_TRUE(testsupport::WriteFileBytes(m_path, bytes)); }
  void WriteBytes(const std::string& bytes) const { WriteBytes(Bytes(bytes.begin(), bytes.end())); }

  Bytes ReadBytes() const { return testsupport::ReadFileBytes(m_path); }

  // Every line of the file through the CString form.
  std::vector<std::wstring> AllLines(CUnicodeFile& file) const {
    std::vector<std::wstring> lines;
    CString line;
    // The length is passed along with the text, so a line holding a zero character is kept whole
    // and not cut at it.
    while (file.ReadNextLine(line))
      lines.emplace_back(line.GetString(), line.GetLength());
    return lines;
  }

  static Bytes Utf16(const std::wstring& text, bool mark = true) { return testsupport::Utf16(text, mark); }

  std::wstring m_path;
  // Static because GoogleTest builds a new fixture object for each test; a plain member would
  // start again at the same number and repeat the path.
  static int s_counter;
};

int UnicodeFileTest::s_counter = 0;

struct MarkCase {
  const char* name;
  Bytes bytes;
  bool forceUtf8;
  unsigned codePage;
  std::vector<std::wstring> lines;
};

TEST_F(UnicodeFileTest, MarksAndLineEndsGiveCodePageAndLines) {
  // Two equal units are two line ends with an empty line between them, while a mixed pair is one,
  // and so is CR LF CR. A line end at the end of the file adds no empty line. FF FE followed by a
  // zero byte is read as 1252, and its expected text needs an explicit length of 4 because of the
  // zero inside.
  const std::vector<MarkCase> cases = {
      {"utf8 mark, CR LF", {0xEF, 0xBB, 0xBF, 'a', 0x0D, 0x0A, 'b'}, false, 65001, {L"a", L"b"}},
      {"utf16 mark, lone CR", {0xFF, 0xFE, 'a', 0, 0x0D, 0, 'b', 0}, false, 1200, {L"a", L"b"}},
      {"LF CR is one line end", {'a', 0x0A, 0x0D, 'b'}, false, 1252, {L"a", L"b"}},
      {"CR CR is two", {'a', 0x0D, 0x0D, 'b'}, false, 1252, {L"a", L"", L"b"}},
      {"CR LF CR is one", {'a', 0x0D, 0x0A, 0x0D, 'b'}, false, 1252, {L"a", L"b"}},
      {"LF LF is two", {'a', 0x0A, 0x0A, 'b', 0x0A}, false, 1252, {L"a", L"", L"b"}},
      {"no mark is 1252", {'a', 0xE4, 0x0D, 0x0A}, false, 1252, {L"a\x00E4"}},
      {"no mark forced to utf8", {'a', 0xC3, 0xA4}, true, 65001, {L"a\x00E4"}},
      {"utf8 mark wins over force", {0xEF, 0xBB, 0xBF, 0xC3, 0xA4}, true, 65001, {L"\x00E4"}},
      {"empty file", {}, false, 1252, {}},
      {"just FF FE", {0xFF, 0xFE}, false, 1200, {}},
      {"FF FE 00 is no utf16 mark", {0xFF, 0xFE, 0x00, 0x4E}, false, 1252, {std::wstring(L"\x00FF\x00FE\0N", 4)}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.bytes);
    CUnicodeFile file;
    // The second argument asks for a message box on failure and is off here. The third chooses
    // UTF-8 for a file without a mark.
    ASSERT_TRUE(file.OpenForRead(m_path.c_str(), false, c.forceUtf8));
    EXPECT_EQ(file.Coding(), c.codePage);
    EXPECT_EQ(AllLines(file), c.lines);
    file.Close();
  }
}

// Lines of ASCII runs longer and shorter than a vector, mixed with bytes of
// every other kind (sequences cut short, stray continuation bytes, bytes
// that never occur in UTF-8): each line read decodes as the system decodes
// its bytes in one piece, in UTF-8 and in 1252.
TEST_F(UnicodeFileTest, LinesDecodeAsTheSystemDecodesTheirBytes) {
  // The pieces are joined at random, so the cases also arise across their borders: "\xC3" followed
  // by "\x80" makes one valid character, while either alone is broken.
  const std::string pieces[] = {"abcdefghijklmnopqrstuvwxyz0123", "Wert", " ", "\t", "\xC3\xA4", "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80", "\xC3", "\x80", "\xE2\x82", "\xFF", "\xC0\xAF", "\xED\xA0\x80"};
  // The fixed seed gives the same lines in every run, so a line number in a failure can be found
  // again.
  std::mt19937 random(1712);
  std::vector<std::string> lines;
  std::string all;
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    // Zero to seven pieces, so empty lines occur too.
    const int count = static_cast<int>(random() % 8);
    for (int k = 0; k < count; ++k)
      line += pieces[random() % std::size(pieces)];
    lines.push_back(line);
    all += line + "\r\n";
  }
  for (unsigned codePage : {65001u, 1252u}) {
    SCOPED_TRACE(codePage);
    // The mark is what makes the reader choose UTF-8. Without it the same bytes are read as 1252.
    WriteBytes(codePage == 65001u ? "\xEF\xBB\xBF" + all : all);
    CUnicodeFile file;
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    ASSERT_EQ(file.Coding(), codePage);
    const std::vector<std::wstring> read = AllLines(file);
    file.Close();
    ASSERT_EQ(read.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const int n = static_cast<int>(lines[i].size());
      // One wide character per byte is always enough: even a four-byte sequence gives just two
      // units.
      std::wstring expected(lines[i].size(), L'\0');
      // An empty line skips the call, which treats a length of 0 as an error. Flags of 0 let the
      // system replace broken sequences instead of failing on them.
      const int length = n ? MultiByteToWideChar(codePage, 0, lines[i].data(), n, expected.data(), n) : 0;
      expected.resize(static_cast<size_t>(length));
      ASSERT_EQ(read[i], expected) << "line " << i;
    }
  }
}

// Line ends that need a look at the next unit, spread over several stream
// buffers, so that some of the looks fall on a buffer's edge (no line is
// empty, since an empty line would join two ends into one).
TEST_F(UnicodeFileTest, MixedLineEndsOverManyBuffers) {
  const std::wstring ends[] = {L"\r", L"\n", L"\r\n", L"\n\r"};
  std::wstring text;
  std::vector<std::wstring> expected;
  for (int i = 0; i < 3000; ++i) {
    // Lengths run from 1 to 13 and the line ends change with a period of 4, so each length meets
    // each kind of end, at ever new offsets in the file.
    std::wstring line(static_cast<size_t>(1 + i % 13), static_cast<wchar_t>(L'a' + i % 26));
    expected.push_back(line);
    text += line + ends[i % 4];
  }
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    if (wide) {
      WriteBytes(Utf16(text));
    } else {
      // Copying unit by unit loses nothing, since the text is plain ASCII. Without a mark this
      // file is read as 1252.
      WriteBytes(std::string(text.begin(), text.end()));
    }
    CUnicodeFile file;
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    EXPECT_EQ(AllLines(file), expected);
    file.Close();
  }
}

// Lines are found inside the stream's read blocks: lines and line ends that
// cross a block's edge, lines longer than a block and multi-byte characters
// split by an edge come back whole. Between the lines, the file's position
// is that of the next line, so the per-character reads that follow a line
// read go on at the right place.
TEST_F(UnicodeFileTest, LinesAcrossReadBlocksAndPositionsBetweenThem) {
  const std::wstring ends[] = {L"\r", L"\n", L"\r\n", L"\n\r"};
  // In UTF-8 these characters take one, two, three and four bytes, so a block's edge can fall at
  // different places inside a character.
  const std::wstring pieces[] = {L"a", L"\x00E4", L"\x20AC", L"\xD83D\xDE00", L"xyz"};
  std::vector<std::wstring> expected;
  std::wstring text;
  for (int i = 0; text.size() < 600000; ++i) {
    std::wstring line;
    const int length = i % 97 == 0 ? 70000 + i % 5 : 1 + (i * 7) % 211;
    // Whole pieces are added, so a line may pass its aim by up to two units, but a surrogate pair
    // is never split.
    while (static_cast<int>(line.size()) < length)
      line += pieces[static_cast<size_t>(line.size() + i) % 5];
    expected.push_back(line);
    text += line + ends[i % 4];
  }
  for (unsigned codePage : {65001u, 1200u}) {
    SCOPED_TRACE(codePage);
    {
      CUnicodeFile out(codePage);
      ASSERT_TRUE(out.CreateForWrite(m_path.c_str()));
      out.WriteText(text.c_str());
      out.Close();
    }
    CUnicodeFile file;
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    EXPECT_EQ(AllLines(file), expected);
    file.Close();

    // Every 50th line through the bounded form: it starts where the line
    // before it ended.
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    // Holds the longest possible line with its terminator: 70004 units aimed at, plus two from the
    // last piece.
    std::vector<wchar_t> buffer(80000);
    CString line;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (i % 50 == 7) {
        ASSERT_TRUE(file.ReadNextLine(buffer.data(), buffer.size()));
        ASSERT_EQ(std::wstring(buffer.data()), expected[i]) << "line " << i;
      } else {
        ASSERT_TRUE(file.ReadNextLine(line));
        ASSERT_EQ(std::wstring(line.GetString()), expected[i]) << "line " << i;
      }
    }
    EXPECT_FALSE(file.ReadNextLine(line));
    // The failed read at the end must leave nothing behind it, neither a line end nor bytes of a
    // block read ahead.
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    file.Close();
  }

  // The position after a line read is the first byte of the next line.
  WriteBytes(std::string("\xEF\xBB\xBF" "first\r\nsecond\nthird"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  CString line;
  ASSERT_TRUE(file.ReadNextLine(line));
  // Three bytes of mark, five of "first" and two of CR LF make 10.
  EXPECT_EQ(file.GetPosition(), 10u);
  // Eight zeroed bytes for a read of six, so the text is terminated for the comparison.
  char rest[8] = {};
  EXPECT_EQ(file.Read(rest, 6), 6u);
  EXPECT_STREQ(rest, "second");
  ASSERT_TRUE(file.ReadNextLine(line));
  EXPECT_TRUE(line.IsEmpty()) << "the line feed behind \"second\" ends an empty rest";
  ASSERT_TRUE(file.ReadNextLine(line));
  EXPECT_EQ(line, L"third");
}

TEST_F(UnicodeFileTest, FourZeroBytesGiveAnsiCodePageAtStart) {
  WriteBytes(Bytes{0, 0, 0, 0, 'x'});
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  // Code page 0 is the system's ANSI code page, not the 1252 that other files without a mark get.
  // No byte is skipped, so the zeros are still there to be read.
  EXPECT_EQ(file.Coding(), 0u);
  EXPECT_EQ(file.GetPosition(), 0u);
}

TEST_F(UnicodeFileTest, LineCounterStartsAtOneAndCountsEveryRead) {
  WriteBytes(std::string("a\r\nb\r\n"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  EXPECT_EQ(file.CurrentLineNumber(), 1u);
  CString line;
  EXPECT_TRUE(file.ReadNextLine(line));
  EXPECT_TRUE(file.ReadNextLine(line));
  // Starting at 1, two lines read give 3. The read that fails at the end counts as well and makes
  // it 4, so after a full pass the number is one past the count of reads that succeeded.
  EXPECT_EQ(file.CurrentLineNumber(), 3u);
  EXPECT_FALSE(file.ReadNextLine(line));
  // A failed read empties the string, so the last line is not left standing in it.
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_EQ(file.CurrentLineNumber(), 4u);
}

TEST_F(UnicodeFileTest, CutLineSetsOverflowAndLeavesTheRestForTheNextRead) {
  WriteBytes(std::string("abcdef\r\nabc\r\nxyz"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  // Room for three characters and the terminator. "abcdef" therefore comes in two parts, and the
  // second, "def", takes the line end with it and clears the overflow flag.
  wchar_t buffer[4];
  ASSERT_TRUE(file.ReadNextLine(buffer, 4));
  EXPECT_STREQ(buffer, L"abc");
  EXPECT_TRUE(file.LineOverflow());
  ASSERT_TRUE(file.ReadNextLine(buffer, 4));
  EXPECT_STREQ(buffer, L"def");
  EXPECT_FALSE(file.LineOverflow());
  // A line that fills the buffer exactly is not cut.
  ASSERT_TRUE(file.ReadNextLine(buffer, 4));
  EXPECT_STREQ(buffer, L"abc");
  EXPECT_FALSE(file.LineOverflow());
  ASSERT_TRUE(file.ReadNextLine(buffer, 4));
  EXPECT_STREQ(buffer, L"xyz");
  EXPECT_FALSE(file.ReadNextLine(buffer, 4));
}

// A cut never falls inside a character: neither inside a UTF-8 sequence nor
// between the halves of a surrogate pair. The character that does not fit
// starts the next read.
struct CutCase {
  const char* name;
  Bytes bytes;
  // Counted in wide characters, with the terminator included.
  size_t capacity;
  std::vector<std::wstring> pieces;
};

TEST_F(UnicodeFileTest, CutsFallOnCharacterBoundaries) {
  const Bytes euro = {0xE2, 0x82, 0xAC};        // U+20AC, three bytes
  const Bytes smile = {0xF0, 0x9F, 0x98, 0x80};  // U+1F600, a surrogate pair
  // Puts the UTF-8 mark in front of the parts, since the file would otherwise be read as 1252.
  auto utf8 = [](std::initializer_list<Bytes> parts) {
    Bytes all = {0xEF, 0xBB, 0xBF};
    for (const Bytes& p : parts)
      all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // With capacity 3, two units fit: after "a" one place is free, too few for the pair, so the pair
  // moves to the next read. With 4 it fits. The literals are split after some escapes because a
  // hex escape would take in a following letter such as c.
  const std::vector<CutCase> cases = {
      {"euro after the cut", utf8({{'a', 'b'}, euro, {'c', 'd'}}), 3, {L"ab", L"\x20AC" L"c", L"d"}},
      {"euro fits", utf8({{'a', 'b'}, euro, {'c', 'd'}}), 4, {L"ab\x20AC", L"cd"}},
      {"pair needs two places", utf8({{'a'}, smile, {'b'}}), 3, {L"a", L"\xD83D\xDE00", L"b"}},
      {"pair fits", utf8({{'a'}, smile, {'b'}}), 4, {L"a\xD83D\xDE00", L"b"}},
      {"utf16 pair", Utf16(L"a\xD83D\xDE00" L"b"), 3, {L"a", L"\xD83D\xDE00", L"b"}},
      {"1252 byte by byte", Bytes{'a', 0xE4, 0x80, 'z'}, 3, {L"a\x00E4", L"\x20AC" L"z"}},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.bytes);
    CUnicodeFile file;
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    std::vector<wchar_t> buffer(c.capacity);
    std::vector<std::wstring> pieces;
    while (file.ReadNextLine(buffer.data(), c.capacity))
      pieces.emplace_back(buffer.data());
    EXPECT_EQ(pieces, c.pieces);
    file.Close();
  }
}

TEST_F(UnicodeFileTest, NarrowReadCutsBeforeAnIncompleteSequence) {
  WriteBytes(Bytes{0xEF, 0xBB, 0xBF, 'a', 'b', 0xE2, 0x82, 0xAC, 0x0D, 0x0A});
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  // Four bytes and the terminator. After "ab" two places are free, but the euro sign needs three,
  // so all of it waits for the next read. This form hands out the file's UTF-8 bytes undecoded.
  char buffer[5];
  ASSERT_TRUE(file.ReadNextLine(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "ab");
  EXPECT_TRUE(file.LineOverflow());
  ASSERT_TRUE(file.ReadNextLine(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "\xE2\x82\xAC");
  EXPECT_FALSE(file.LineOverflow());
}

// A line far longer than any fixed buffer comes back whole, in every encoding.
TEST_F(UnicodeFileTest, LongLineIsReadWhole) {
  std::wstring longLine;
  for (int i = 0; longLine.size() < 20000; ++i)
    longLine += i % 7 == 0 ? std::wstring(L"\x00E4\x20AC") : std::wstring(L"Key ") + std::to_wstring(i);
  // Cuts the text to an exact length. It holds no surrogate pairs, so the cut cannot leave half a
  // character.
  longLine.resize(20000);
  for (unsigned codePage : {65001u, 1200u}) {
    SCOPED_TRACE(codePage);
    {
      CUnicodeFile out(codePage);
      ASSERT_TRUE(out.CreateForWrite(m_path.c_str()));
      // The short lines on both sides show whether the long one loses its end or takes in part of
      // its neighbour.
      out.WriteLine(L"first");
      out.WriteLine(longLine.c_str());
      out.WriteLine(L"last");
      out.Close();
    }
    CUnicodeFile file;
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    std::vector<std::wstring> lines = AllLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"first");
    EXPECT_EQ(lines[1].size(), 20000u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], L"last");
    EXPECT_FALSE(file.LineOverflow());
  }
}

TEST_F(UnicodeFileTest, JsonItemStopsBeforeStructureCharacters) {
  WriteBytes(std::string("12,13]\r\n  {x"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  wchar_t buffer[16];
  ASSERT_TRUE(file.ReadNextJsonItem(buffer, 16));
  EXPECT_STREQ(buffer, L"12");
  wchar_t next = 0;
  // The item read left the comma in place. This call hands it out and moves past it, which is why
  // the next item read starts at 13.
  ASSERT_TRUE(file.AdvanceUntilNextNonSpace(&next));
  EXPECT_EQ(next, L',');
  ASSERT_TRUE(file.ReadNextJsonItem(buffer, 16));
  EXPECT_STREQ(buffer, L"13");
  ASSERT_TRUE(file.AdvanceUntilNextNonSpace(&next));
  EXPECT_EQ(next, L']');
  unsigned before = file.CurrentLineNumber();
  // Passes the CR LF and two spaces on its way to the brace; the one line end raises the line
  // number by one.
  ASSERT_TRUE(file.AdvanceUntilNextNonSpace(&next));
  EXPECT_EQ(next, L'{');
  EXPECT_EQ(file.CurrentLineNumber(), before + 1);
}

TEST_F(UnicodeFileTest, ReadUntilNextKeepsEscapedDelimitersAndBackslashes) {
  WriteBytes(std::string("a\\\"b\"  \t rest\"\r\nx\"y\"tail"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  wchar_t buffer[32];
  // The quote behind the backslash does not end the text, and the backslash stays in the result.
  // The quote that does end it is consumed but not stored.
  ASSERT_TRUE(file.ReadUntilNext(L'"', buffer, 32, false, false));
  EXPECT_STREQ(buffer, L"a\\\"b");
  // The fourth argument drops leading spaces and tabs, so the blanks before "rest" are left out.
  ASSERT_TRUE(file.ReadUntilNext(L'"', buffer, 32, true, false));
  EXPECT_STREQ(buffer, L"rest");
  // The line end comes first and the call may not cross it.
  EXPECT_FALSE(file.ReadUntilNext(L'"', buffer, 32, false, false));
  unsigned before = file.CurrentLineNumber();
  // Moves past the "x" and the quote behind it, so the next read begins at "y".
  ASSERT_TRUE(file.AdvanceUntilNext(L'"', true));
  EXPECT_EQ(file.CurrentLineNumber(), before);
  ASSERT_TRUE(file.ReadUntilNext(L'"', buffer, 32, false, true));
  EXPECT_STREQ(buffer, L"y");
  // Two characters fit, so "tail" is cut after "ta". The next call returns "il", ended by the end
  // of the file instead of a quote, and still succeeds.
  ASSERT_TRUE(file.ReadUntilNext(L'"', buffer, 3, false, true));
  EXPECT_STREQ(buffer, L"ta");
  EXPECT_TRUE(file.LineOverflow());
  ASSERT_TRUE(file.ReadUntilNext(L'"', buffer, 32, false, true));
  EXPECT_STREQ(buffer, L"il");
  EXPECT_FALSE(file.ReadUntilNext(L'"', buffer, 32, false, true));
}

TEST_F(UnicodeFileTest, MultiByteDelimiterIsMatchedWhole) {
  // U+20AC is E2 82 AC in UTF-8; E2 82 41 holds its first bytes only.
  WriteBytes(Bytes{0xEF, 0xBB, 0xBF, 'a', 0xE2, 0x82, 'A', 'b', 0xE2, 0x82, 0xAC, 'c'});
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  wchar_t buffer[32];
  ASSERT_TRUE(file.ReadUntilNext(L'\x20AC', buffer, 32, false, true));
  // Only the first and last characters are checked, which leaves open how the broken sequence E2
  // 82 between them is decoded.
  EXPECT_EQ(std::wstring(buffer).substr(0, 1), L"a");
  EXPECT_EQ(std::wstring(buffer).back(), L'b');
  ASSERT_TRUE(file.ReadUntilNext(L'\x20AC', buffer, 32, false, true));
  EXPECT_STREQ(buffer, L"c");
}

TEST_F(UnicodeFileTest, WrittenBytesFollowTheEncoding) {
  struct WriteCase {
    unsigned codePage;
    Bytes expected;
  };
  // The feed of "x\n" becomes a single CR LF, the empty line is a bare line end, and the two texts
  // join into one line. The three encodings differ in their mark, in the bytes of U+00E4 and in
  // the width of a unit; 1252 has no mark.
  const std::vector<WriteCase> cases = {
      {65001, {0xEF, 0xBB, 0xBF, 'x', 0x0D, 0x0A, 0x0D, 0x0A, 0xC3, 0xA4, 'y', 0x0D, 0x0A, ' ', ' ', 0x0D, 0x0A}},
      {1252, {'x', 0x0D, 0x0A, 0x0D, 0x0A, 0xE4, 'y', 0x0D, 0x0A, ' ', ' ', 0x0D, 0x0A}},
      {1200, {0xFF, 0xFE, 'x', 0, 0x0D, 0, 0x0A, 0, 0x0D, 0, 0x0A, 0, 0xE4, 0, 'y', 0, 0x0D, 0, 0x0A, 0,
              ' ', 0, ' ', 0, 0x0D, 0, 0x0A, 0}},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.codePage);
    CUnicodeFile file(c.codePage);
    ASSERT_TRUE(file.CreateForWrite(m_path.c_str()));
    EXPECT_EQ(file.CurrentLineNumber(), 0u);
    file.WriteLine(L"x\n");
    file.WriteLine(L"");
    file.WriteText(L"\x00E4");
    file.WriteText(L"");
    file.WriteText(L"y");
    file.WriteCrLf();
    file.WriteSpaces(2);
    file.WriteLine(L"\n");
    // One for each of the three WriteLine calls and one for WriteCrLf; the texts and spaces add
    // none.
    EXPECT_EQ(file.CurrentLineNumber(), 4u);
    file.Close();
    EXPECT_EQ(ReadBytes(), c.expected);
  }
}

TEST_F(UnicodeFileTest, WriteSpacesWritesTheCount) {
  CUnicodeFile file(1252);
  ASSERT_TRUE(file.CreateForWrite(m_path.c_str()));
  file.WriteSpaces(45);
  // A count of 0 must add nothing to the 45 spaces before it.
  file.WriteSpaces(0);
  file.Close();
  EXPECT_EQ(ReadBytes(), Bytes(45, ' '));
}

// A long UTF-8 line is converted in blocks; the blocks must join without a
// gap and never split a surrogate pair.
TEST_F(UnicodeFileTest, LongUtf8LineIsWrittenCompletelyAndInOrder) {
  std::wstring text;
  // The halves of a pair sit at 4095 and 4096, and again at 8191 and 8192, so a cut after every
  // 4096 units would fall between them. The test for i keeps a lone low half from position 0.
  for (int i = 0; i < 10000; ++i)
    text += i % 4096 == 4095 ? L'\xD83D' : (i % 4096 == 0 && i ? L'\xDE00' : static_cast<wchar_t>(L'A' + i % 26));
  CUnicodeFile out;
  ASSERT_TRUE(out.CreateForWrite(m_path.c_str()));
  out.WriteLine(text.c_str());
  out.Close();
  CUnicodeFile in;
  ASSERT_TRUE(in.OpenForRead(m_path.c_str()));
  CString line;
  ASSERT_TRUE(in.ReadNextLine(line));
  EXPECT_EQ(std::wstring(line.GetString()), text);
}

TEST_F(UnicodeFileTest, AppendFileCopiesTheRestOfTheSource) {
  std::string content(40000, 'q');
  content[0] = 'S';
  WriteBytes(content);
  std::wstring target = m_path + L".out";
  {
    CUnicodeFile source;
    ASSERT_TRUE(source.OpenForRead(m_path.c_str()));
    // The copy starts at the source's current position, so the "S" at the front must be missing
    // from the result.
    source.Seek(1, CFile::begin);
    CUnicodeFile out(1252);
    ASSERT_TRUE(out.CreateForWrite(target.c_str()));
    EXPECT_TRUE(out.AppendFile(source));
    // The first call left the source at its end, and with nothing more to copy the second returns
    // false.
    EXPECT_FALSE(out.AppendFile(source));
    out.Close();
  }
  std::wstring original = m_path;
  // ReadBytes takes its path from this member, so it points at the copy for a moment. It is set
  // back so that TearDown deletes the source file.
  m_path = target;
  Bytes copied = ReadBytes();
  m_path = original;
  DeleteFileW(target.c_str());
  EXPECT_EQ(copied, Bytes(content.begin() + 1, content.end()));
}

TEST_F(UnicodeFileTest, FailedOpenShowsTheErrorWithThePathWhenAsked) {
  // Keeps the message box from appearing and holding up the run; its text and type can still be
  // queried below.
  AfxSetMessageBoxSuppressed(true);
  std::wstring missing = m_path + L".missing";
  CUnicodeFile file;
  EXPECT_FALSE(file.OpenForRead(missing.c_str(), true));
  CString shown = AfxGetLastMessageBoxText();
  EXPECT_NE(shown.Find(missing.c_str()), -1);
  EXPECT_NE(AfxGetLastMessageBoxType() & MB_ICONERROR, 0u);
  // The setting outlives this test, so it is switched back for those that follow.
  AfxSetMessageBoxSuppressed(false);
}

// The file dialog's filter for JSON files comes from Elsket's string table.
TEST(UnicodeFileDialog, JsonFilterTextIsInTheTable) {
  CString filter = CLibMgr(GetModuleHandleW(L"elsket.dll")).LoadStringW(20);
  EXPECT_NE(filter.Find(L"|*.json|"), -1);
  // A file dialog filter in MFC ends with two bars; the second closes the whole list.
  EXPECT_EQ(filter.Right(2), L"||");
}

// Every file keeps its own conversion space: files read on two threads at
// once each give their own text.
TEST_F(UnicodeFileTest, FilesOnTwoThreadsKeepTheirOwnText) {
  std::wstring pathA = m_path + L".a", pathB = m_path + L".b";
  // Both texts have 3000 characters, but in UTF-8 they take 6000 and 9000 bytes. A conversion
  // space shared by the two files would mix them up.
  std::wstring lineA(3000, L'\x00E4'), lineB(3000, L'\x20AC');
  for (auto [path, line] : {std::pair{pathA, lineA}, std::pair{pathB, lineB}}) {
    CUnicodeFile out;
    ASSERT_TRUE(out.CreateForWrite(path.c_str()));
    for (int i = 0; i < 200; ++i)
      out.WriteLine(line.c_str());
    out.Close();
  }
  // A file that does not open leaves the count at 0, so the comparison with 200 reports it from
  // the main thread.
  auto reader = [](std::wstring path, std::wstring expected, int* good) {
    CUnicodeFile in;
    if (!in.OpenForRead(path.c_str()))
      return;
    CString line;
    while (in.ReadNextLine(line))
      if (expected == line.GetString())
        ++*good;
  };
  // Each thread writes only its own counter, and both are read after the joins, so no lock is
  // needed.
  int goodA = 0, goodB = 0;
  std::thread a(reader, pathA, lineA, &goodA), b(reader, pathB, lineB, &goodB);
  a.join();
  b.join();
  // TearDown deletes only m_path, so these two files are removed here, after both readers have
  // finished.
  DeleteFileW(pathA.c_str());
  DeleteFileW(pathB.c_str());
  EXPECT_EQ(goodA, 200);
  EXPECT_EQ(goodB, 200);
}

}  // namespace
