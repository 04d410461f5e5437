// Sea lines: the grammar of a line (identifiers, values, quoting, the three
// stand-in characters, comments, list lines), building lines again, reading
// lists from text files in each encoding, and moving entries through rows.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cwctype>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fannulo/fannulo.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResSeaTableInterface.h"
#include "fannulo/ResourceEntry.h"
#include "support/TextBytes.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Texts = std::vector<std::wstring>;

// Opens the protected list and transfer operations to the tests.
class TestEntry : public CResourceEntry {
public:
  using CResourceEntry::CResourceEntry;
  using CResourceEntry::AddListLine;
  using CResourceEntry::GetListenZeile;
  using CResourceEntry::NextListenZeile;
  using CResourceEntry::ReadFromTable;
  using CResourceEntry::ReadListLines;
  using CResourceEntry::SubListeLoeschen;
  using CResourceEntry::WriteToSeaFile;
  using CResourceEntry::WriteToTable;
  using CResourceEntry::operator=;
};

// Reads through NValues and EintragText, so on a line just read this also triggers the splitting
// of its values.
Texts ValuesOf(CResourceEntry& entry) {
  Texts values;
  for (size_t i = 0; i < entry.NValues(); ++i)
    values.emplace_back(entry.EintragText(i));
  return values;
}

// Gives the text as read while the entry is unchanged, and otherwise a line built from name and
// values.
std::wstring LineOf(CResourceEntry& entry) {
  CString line;
  entry.GetLine(line);
  return line.GetString();
}

// NextListenZeile returns the line at pos and moves pos on, until it is null. The bar behind each
// line makes blank lines visible: "a 1", a blank line and "b 2" give "a 1||b 2|".
std::wstring ListLines(TestEntry& list) {
  std::wstring all;
  for (POSITION pos = list.GetListenZeile(); pos;) {
    CResourceEntry* line = list.NextListenZeile(pos);
    all += LineOf(*line) + L"|";
  }
  return all;
}

// ---------------------------------------------------------------- grammar

struct LineCase {
  const wchar_t* line;
  std::uint32_t kinds;  // comment, list, list end and continuation bits
  const wchar_t* name;
  Texts values;
  const wchar_t* rebuilt;  // the line built again from name, kind and values (trimmed)
};

// The status also carries bits such as flagListLine, which would disturb an exact comparison of
// the kind.
const std::uint32_t kKindBits = CResourceEntry::flagComment | CResourceEntry::flagList |
                                CResourceEntry::flagListEnd | CResourceEntry::flagListContinued;

// Reads each line, checks its parts, then builds a second entry from those parts and compares its
// text. The table shows that a blank before the colon stays in the name, that the paragraph sign
// \x00A7 is read as a double quote, and that \x00B6 and \x00AC stay as they are. Text behind the
// opening brace of a list gives no values; a plus sign there marks a continued list.
TEST(ResourceEntryGrammar, SingleLinesGiveIdentifierValuesAndRebuiltText) {
  const std::vector<LineCase> cases = {
      {L"Key:\t1 2 3 ", 0, L"Key", {L"1", L"2", L"3"}, L"Key:\t1 2 3"},
      {L"Key:", 0, L"Key", {}, L"Key:"},
      {L"   Key:   x   ", 0, L"Key", {L"x"}, L"Key:\tx"},
      {L"Window Pos : 1", 0, L"Window Pos ", {L"1"}, L"Window Pos :\t1"},
      {L"Name: \"a b\" \"\" x", 0, L"Name", {L"a b", L"", L"x"}, L"Name:\t\"a b\" \"\" x"},
      // The character right after a closing quote is skipped: ‹"abc"def› gives
      // abc, then ef.
      {L"K: \"abc\"def ghi", 0, L"K", {L"abc", L"ef", L"ghi"}, L"K:\tabc ef ghi"},
      {L"K: \"\"", 0, L"K", {L""}, L"K:\t\"\""},
      {L"K: \"x\"", 0, L"K", {L"x"}, L"K:\tx"},
      {L"K: ab\"c", 0, L"K", {L"ab\"c"}, L"K:\tab\x00A7" L"c"},
      {L"C: \\temp", 0, L"C", {L"\\temp"}, L"C:\t\\temp"},
      {L"Path: C:\\temp\\a b", 0, L"Path", {L"C:\\temp\\a", L"b"}, L"Path:\tC:\\temp\\a b"},
      {L"Q: say\x00A7hi\x00A7", 0, L"Q", {L"say\"hi\""}, L"Q:\tsay\x00A7hi\x00A7"},
      {L"Q: \"a\x00A7 b\"", 0, L"Q", {L"a\" b"}, L"Q:\t\"a\x00A7 b\""},
      {L"P: x\x00B6y\x00AC", 0, L"P", {L"x\x00B6y\x00AC"}, L"P:\tx\x00B6y\x00AC"},
      {L"T:\tv1\tv2\t", 0, L"T", {L"v1", L"v2"}, L"T:\tv1 v2"},
      {L"U: \x00E4\x20AC", 0, L"U", {L"\x00E4\x20AC"}, L"U:\t\x00E4\x20AC"},
      {L"Case:1", 0, L"Case", {L"1"}, L"Case:\t1"},
      // A comment keeps no values: built again from its parts it is blank.
      {L"  ; a comment ", CResourceEntry::flagComment, L"", {}, L""},
      {L"", CResourceEntry::flagComment, L"", {}, L""},
      {L" \t ", CResourceEntry::flagComment, L"", {}, L""},
      {L"Mods: {", CResourceEntry::flagList, L"Mods", {}, L"Mods: {\n} \t;-- Mods"},
      {L"Mods: {x y", CResourceEntry::flagList, L"Mods", {}, L"Mods: {\n} \t;-- Mods"},
      {L"Mods: { + more", CResourceEntry::flagList | CResourceEntry::flagListContinued, L"Mods", {},
       L"Mods: {\n} \t;-- Mods"},
  };
  for (const LineCase& c : cases) {
    // Each wide character is narrowed to one byte here, which is enough for the label of a
    // failure.
    SCOPED_TRACE(testing::Message() << "line " << std::string(c.line, c.line + wcslen(c.line)).c_str());
    CResourceEntry entry;
    entry = c.line;
    EXPECT_EQ(entry.Status() & kKindBits, c.kinds);
    EXPECT_FALSE(entry.SyntaxError());
    EXPECT_STREQ(entry.Name(), c.name);
    EXPECT_EQ(ValuesOf(entry), c.values);
    // Unchanged, the line is kept as read.
    CString asRead;
    entry.GetLine(asRead);
    // GetLine on a list gives the whole list with its end line, not just the line read, so the
    // comparison is left out for lists.
    if (!(c.kinds & CResourceEntry::flagList)) {
      CString trimmed = c.line;
      trimmed.Trim();
      EXPECT_STREQ(asRead, trimmed);
    }
    // Built again from its parts.
    CResourceEntry built(nullptr, entry.Status() & (CResourceEntry::flagList | CResourceEntry::flagComment),
                         entry.Name());
    // Values are set from index 0 upwards, because WertNeuSetzen appends at the end and refuses a
    // gap.
    for (size_t i = 0; i < entry.NValues(); ++i)
      built.WertNeuSetzen(entry.EintragText(i), i);
    EXPECT_EQ(LineOf(built), c.rebuilt);
  }
}

// Inside a list a colon or an opening brace is ordinary text: "a: b" gives the values "a:" and
// "b", and "x {" opens no list. A closing brace is recognised as the list end; rebuilt without a
// list name it ends in ";--".
TEST(ResourceEntryGrammar, ListLinesHaveNoIdentifier) {
  const std::vector<LineCase> cases = {
      {L"\tmod1 inst1 \"User Name\" 3 ", 0, L"", {L"mod1", L"inst1", L"User Name", L"3"},
       L"mod1 inst1 \"User Name\" 3"},
      {L"a: b", 0, L"", {L"a:", L"b"}, L"a: b"},
      {L"x {", 0, L"", {L"x", L"{"}, L"x {"},
      {L"C:\\temp", 0, L"", {L"C:\\temp"}, L"C:\\temp"},
      {L"  }  ;-- Mods", CResourceEntry::flagListEnd, L"", {}, L"} \t;--"},
      {L"; note", CResourceEntry::flagComment, L"", {}, L""},
      {L"", CResourceEntry::flagComment, L"", {}, L""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << std::string(c.line, c.line + wcslen(c.line)).c_str());
    // The flag must be set before the assignment, since it decides by which grammar the line is
    // read.
    CResourceEntry entry(nullptr, CResourceEntry::flagListLine);
    entry = c.line;
    EXPECT_EQ(entry.Status() & kKindBits, c.kinds);
    EXPECT_TRUE(entry.IsListLine());
    EXPECT_STREQ(entry.Name(), c.name);
    EXPECT_EQ(ValuesOf(entry), c.values);
    CResourceEntry built(nullptr, entry.Status() & (CResourceEntry::flagListLine | CResourceEntry::flagListEnd |
                                                    CResourceEntry::flagComment));
    for (size_t i = 0; i < entry.NValues(); ++i)
      built.WertNeuSetzen(entry.EintragText(i), i);
    EXPECT_EQ(LineOf(built), c.rebuilt);
  }
}

// A line read is only counted and checked; its values are split when first
// asked for. Both walks must agree on every line: the count, the values and
// whether a quote is left open. Runs of plain characters, quotes, blanks
// outside ASCII and other white space, in random lines.
TEST(ResourceEntryGrammar, CountOfALineReadAgreesWithItsSplitValues) {
  // Repeated characters raise their share: runs of letters and digits are common, while the
  // ideographic blank \x3000, the no-break blank \x00A0 and the vertical tab are rare.
  const std::wstring alphabet = L"aaaaaaa777777      \t\t..\"\"\x00F6\x3000\x00A0\v";
  // The fixed seed gives the same lines in each run, so a failure can be repeated.
  std::mt19937 random(20261217);
  for (int round = 0; round < 20000; ++round) {
    std::wstring values;
    // Lengths run from 0 to 47, so empty value texts occur as well.
    const int length = static_cast<int>(random() % 48);
    for (int i = 0; i < length; ++i)
      values += alphabet[random() % alphabet.size()];
    if (!values.empty() && iswspace(values[0]))
      values[0] = L'x';  // the value text of a line starts behind its white space
    CResourceEntry read;
    bool readFailed = false;
    try {
      // The first path: a whole line is assigned, which counts and checks its values.
      read = (L"Name: " + values).c_str();
    } catch (const CResourceSeaException&) {
      readFailed = true;
    }
    CResourceEntry split(nullptr, 0, L"Name");
    bool splitFailed = false;
    try {
      // The second path: the same text is given as the value part of an entry that already has its
      // name.
      split.SetSeaLine(values.c_str());
    } catch (const CResourceSeaException&) {
      splitFailed = true;
    }
    const std::string shown(values.begin(), values.end());
    // An open quote must be refused by both paths or by neither. ASSERT ends the test at the first
    // line in dispute instead of going on through thousands more.
    ASSERT_EQ(readFailed, splitFailed) << shown;
    if (readFailed)
      continue;
    // The counts are compared before EintragText is called, so read still answers from its
    // counting walk and not from values already split.
    ASSERT_EQ(read.NValues(), split.NValues()) << shown;
    for (size_t i = 0; i < split.NValues(); ++i)
      ASSERT_STREQ(read.EintragText(i), split.EintragText(i)) << shown;
  }
}

struct BadCase {
  const wchar_t* line;
  const wchar_t* message;
};

// The assignment throws, yet the entry stays usable: it has become a comment that holds the
// trimmed line, so the text is not lost. "C:\temp" is refused because a colon directly before a
// backslash ends no name, whereas "C: \temp" in the first table has the name C.
TEST(ResourceEntryGrammar, RejectedLinesBecomeCommentsKeptAsRead) {
  const std::vector<BadCase> cases = {
      {L":value", L"Empty identifier (name before ':' missing)"},
      {L"  :", L"Empty identifier (name before ':' missing)"},
      {L"no colon here", L"No identifier (':' missing)"},
      {L"C:\\temp", L"No identifier (':' missing)"},
      {L"} \t;-- Mods", L"Orphan list end ('}' with no matching '{')"},
      {L"K: a \"open", L"String value not terminated ('\"' missing)"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << std::string(c.line, c.line + wcslen(c.line)).c_str());
    CResourceEntry entry;
    try {
      entry = c.line;
      // Reached only if the assignment did not throw.
      ADD_FAILURE() << "no exception";
    } catch (const CResourceSeaException& e) {
      EXPECT_STREQ(e.Text(), c.message);
      // All these grammar errors share kind 2; the text tells them apart.
      EXPECT_EQ(e.Kind(), 2u);
    }
    EXPECT_TRUE(entry.IsComment());
    EXPECT_TRUE(entry.SyntaxError());
    EXPECT_TRUE(entry.Accessed());
    EXPECT_FALSE(entry.IsNormalEntry());
    CString line;
    entry.GetLine(line);
    CString trimmed = c.line;
    trimmed.Trim();
    EXPECT_STREQ(line, trimmed);
  }
}

// ---------------------------------------------------------------- building

TEST(ResourceEntryBuild, ValuesAreQuotedAndEscapedWhenBuilt) {
  CResourceEntry entry(nullptr, 0, L"K");
  entry.WertNeuSetzen(L"a b", 0);
  entry.WertNeuSetzen(L"", 1);
  entry.WertNeuSetzen(L"x\ny\rz", 2);
  entry.WertNeuSetzen(L"say \"hi\"", 3);
  entry.WertNeuSetzen(L"t\tab", 4);
  // Values that are empty or contain a blank or tab are put in quotes. A line feed becomes \x00B6,
  // a carriage return \x00AC and an inner double quote \x00A7, so the value with line breaks holds
  // no white space any more and needs no quotes.
  EXPECT_EQ(LineOf(entry), L"K:\t\"a b\" \"\" x\x00B6y\x00ACz \"say \x00A7hi\x00A7\" \"t\tab\"");
  // A line feed holds its sign from now on; a double quote stays itself.
  EXPECT_STREQ(entry.EintragText(2), L"x\x00B6y\x00ACz");
  EXPECT_STREQ(entry.EintragText(3), L"say \"hi\"");

  // The built text reads back as the same values.
  CString line;
  entry.GetLine(line);
  CResourceEntry again;
  again = line.GetString();
  // This needs the signs to be stored in the value: the first entry already holds \x00B6 and
  // \x00AC, the same characters that reading its line gives.
  EXPECT_TRUE(again == entry);
  EXPECT_EQ(ValuesOf(again), ValuesOf(entry));
}

TEST(ResourceEntryBuild, CommentsBuiltFromText) {
  CResourceEntry comment;
  // A given text gets a semicolon and a blank in front, while an empty text gives a blank line
  // without a semicolon.
  comment.SetToComment(L"a note");
  EXPECT_EQ(LineOf(comment), L"; a note");
  CResourceEntry blank;
  blank.SetToComment(L"");
  EXPECT_EQ(LineOf(blank), L"");

  CResourceEntry listComment(nullptr, CResourceEntry::flagListLine);
  // In a list a tab follows the semicolon. The text is taken as it is, with its double quote
  // neither replaced nor checked for a partner.
  listComment.SetToComment(L"raw \"text§");
  EXPECT_EQ(LineOf(listComment), L";\traw \"text§");

  // A duplicate turned into a comment keeps identifier and values unquoted.
  CResourceEntry duplicate;
  duplicate = L"Key: \"a b\" 2";
  // Without an argument the entry turns its own content into the comment. The quotes around "a b"
  // are gone, so the values can no longer be told apart in the result.
  duplicate.SetToComment();
  EXPECT_EQ(LineOf(duplicate), L"; Key:\ta b 2");
}

TEST(ResourceEntryBuild, WertNeuSetzenAppendsChangesAndRefusesGaps) {
  CResourceEntry entry;
  entry = L"K: 1 2";
  EXPECT_FALSE(entry.Modified());
  // Setting the value it already has counts as an access but not as a change, so the line keeps
  // its single blank where a built line would have a tab.
  entry.WertNeuSetzen(L"2", 1);
  EXPECT_FALSE(entry.Modified());
  EXPECT_TRUE(entry.Accessed());
  EXPECT_EQ(LineOf(entry), L"K: 1 2");  // still the text as read

  try {
    // With two values, index 2 would append; index 3 would leave a gap and is refused with kind 3.
    // The values stay as they were, as the calls below show.
    entry.WertNeuSetzen(L"x", 3);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"K: tried to set value 3 of 2.");
    EXPECT_EQ(e.Kind(), 3u);
  }
  // 32 characters replace a single one, so the value has to move to a larger buffer.
  entry.WertNeuSetzen(L"a much longer value than sixteen", 0);
  entry.WertNeuSetzen(L"3", 2);
  EXPECT_TRUE(entry.Modified());
  EXPECT_EQ(LineOf(entry), L"K:\t\"a much longer value than sixteen\" 2 3");
  // Keeps the first value and drops the two behind it.
  entry.Truncate(1);
  EXPECT_EQ(entry.NValues(), 1u);
  EXPECT_EQ(LineOf(entry), L"K:\t\"a much longer value than sixteen\"");
}

TEST(ResourceEntryBuild, SetSeaLineResplitsOnlyChangedText) {
  CResourceEntry entry;
  entry = L"K:  1 2 ";
  // Equal to the value part of the line apart from the blanks around it, so nothing is split again
  // and the entry stays unmodified.
  entry.SetSeaLine(L"1 2");
  EXPECT_FALSE(entry.Modified());
  entry.SetSeaLine(L"\"x y\" 3");
  EXPECT_TRUE(entry.Modified());
  EXPECT_EQ(ValuesOf(entry), (Texts{L"x y", L"3"}));
  EXPECT_STREQ(entry.Name(), L"K");
  EXPECT_EQ(LineOf(entry), L"K:\t\"x y\" 3");
  CString part;
  entry.GetLineValuePart(part);
  EXPECT_STREQ(part, L"\"x y\" 3");
  // The size counts the terminator: five places hold the opening quote, x, the blank and y, and
  // the rest is cut off.
  wchar_t small[5];
  entry.GetLineValuePartC(small, 5);
  EXPECT_STREQ(small, L"\"x y");
}

TEST(ResourceEntryBuild, CopiesCompareAndListsConcatenate) {
  // Declared before the entries, so it is destroyed after the entries that were given its address.
  CResValueReservoir pool(8);
  CResourceEntry a(&pool, 0, nullptr);
  a = L"K: 1 \"two words\"";
  CResourceEntry b(a);
  EXPECT_TRUE(a == b);
  // Changes the copy alone; a still has its two values at the end of the test.
  b.WertNeuSetzen(L"2", 1);
  EXPECT_TRUE(a != b);

  TestEntry list(&pool, CResourceEntry::flagList, L"L");
  list.AddListLine(L"\t1 2", CResourceEntry::addTail);
  // Added second but at the head, so it stands before "1 2" in the list.
  list.AddListLine(L"\t0", CResourceEntry::addHead);
  TestEntry other(&pool, CResourceEntry::flagList, L"L");
  other.AddListLine(L"\t3", CResourceEntry::addTail);
  // The lines of other follow behind the existing ones, in their order.
  list += other;
  EXPECT_EQ(ListLines(list), L"0|1 2|3|");
  TestEntry copy(list);
  EXPECT_EQ(ListLines(copy), L"0|1 2|3|");
  // A copied list counts as modified, although nothing was changed after the copy.
  EXPECT_TRUE(copy.Modified());
  // Lines cannot be appended to an entry that is not a list; this throws.
  EXPECT_THROW(a += other, CResourceSeaException);
  EXPECT_EQ(list.AddListLine(L"\tx", CResourceEntry::addTail) != nullptr, true);
  EXPECT_EQ(a.NValues(), 2u);
  TestEntry single(&pool, 0, L"S");
  // On a non-list entry AddListLine returns null, whereas an unknown mode on a list, 17 below,
  // throws with kind 4.
  EXPECT_EQ(single.AddListLine(CResourceEntry::addTail, nullptr), nullptr);
  try {
    list.AddListLine(17, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"L: tried to add list line with mode = 17.");
    EXPECT_EQ(e.Kind(), 4u);
  }
}

TEST(ResourceEntryBuild, ValuePoolReusesBuffersBySize) {
  // Take rounds the size up to a multiple of 16 and reports the real capacity: 5 gives 16, 40
  // gives 48 and 100 gives 112. Give wants that capacity back, not the size first asked for.
  CResValueReservoir pool(2);
  size_t capacity = 0;
  wchar_t* small = pool.Take(5, capacity);
  EXPECT_EQ(capacity, 16u);
  wchar_t* large = pool.Take(40, capacity);
  EXPECT_EQ(capacity, 48u);
  pool.Give(large, 48);
  pool.Give(small, 16);
  // The right buffer must be found although the small one was returned last, so the pool looks at
  // sizes and not at the order of return.
  EXPECT_EQ(pool.Take(33, capacity), large);  // 33 rounds up to 48
  EXPECT_EQ(capacity, 48u);
  EXPECT_EQ(pool.Take(16, capacity), small);
  wchar_t* larger = pool.Take(100, capacity);
  EXPECT_EQ(capacity, 112u);
  pool.Give(larger, 112);
  // 50 rounds up to 64. The 112 buffer is used instead, and its full capacity is reported so that
  // it can later be returned as 112.
  EXPECT_EQ(pool.Take(50, capacity), larger);  // no 64 in the pool: the larger one
  EXPECT_EQ(capacity, 112u);
}

TEST(ResourceEntryBuild, SelfTestPassesForReadAndBuiltEntries) {
  for (const wchar_t* text : {L"K: 1 \"a b\"", L"; note", L"", L"L: {"}) {
    CResourceEntry entry;
    entry = text;
    EXPECT_TRUE(entry.Selbsttest(true));
  }
  CResourceEntry built(nullptr, 0, L"K");
  built.WertNeuSetzen(L"x\"y", 0);
  EXPECT_TRUE(built.Selbsttest(true));
  CResourceEntry longLine(nullptr, 0, L"K");
  // A value of 1200 characters makes the line longer than the self test allows, though the entry
  // itself accepts it.
  longLine.WertNeuSetzen(std::wstring(1200, L'x').c_str(), 0);
  try {
    longLine.Selbsttest(true);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"Selbsttest K: Zeile l\x00E4nger als 1000 Zeichen.");
    EXPECT_EQ(e.Kind(), 0u);
  }
}

TEST(ResourceEntryBuild, StreamTokens) {
  using namespace ResourceSea;
  std::wistringstream in(L"  one \"two words\"\tthree \"open end");
  CString token;
  Texts tokens;
  // Blanks and tabs separate tokens, and quotes hold blanks together. The last quote is not
  // closed, yet its token is delivered; the loop ends when the next extraction finds nothing.
  while (in >> token)
    tokens.emplace_back(token.GetString());
  EXPECT_EQ(tokens, (Texts{L"one", L"two words", L"three", L"open end"}));
  std::wostringstream out;
  // Written tokens get quotes when they are empty or contain a blank, so that reading would give
  // them back as one token.
  out << CString(L"") << L' ' << CString(L"a b") << L' ' << CString(L"c");
  EXPECT_EQ(out.str(), L"\"\" \"a b\" c");
}

// ---------------------------------------------------------------- files

class ResourceEntryFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The process id separates programs running at the same time, the counter separates the tests
    // within one.
    m_path = std::wstring(folder) + L"entry_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
             std::to_wstring(++s_counter) + L".sea";
  }
  void TearDown() override { DeleteFileW(m_path.c_str()); }

  // ASSERT_TRUE in a helper ends just the helper; the test itself is marked as failed but goes on.
  void WriteBytes(const Bytes& bytes) const { ASSERT_TRUE(testsupport::WriteFileBytes(m_path, bytes)); }
  Bytes ReadBytes() const { return testsupport::ReadFileBytes(m_path); }
  static Bytes Utf8(const std::wstring& text) { return testsupport::Utf8(text); }
  static Bytes Utf16(const std::wstring& text) { return testsupport::Utf16(text); }
  static Bytes Cp1252(const std::wstring& text) { return testsupport::Cp1252(text); }

  std::wstring m_path;
  static int s_counter;
};

int ResourceEntryFileTest::s_counter = 0;

// What a file gives, line by line: each entry's whole text and values.
std::vector<std::wstring> ReadEntries(CUnicodeFile& file, CResValueReservoir* pool) {
  std::vector<std::wstring> seen;
  CString raw;
  while (file.ReadNextLine(raw)) {
    TestEntry entry(pool);
    try {
      entry = raw.GetString();
    } catch (const CResourceSeaException& e) {
      seen.push_back(L"error: " + std::wstring(e.Text().GetString()));
      continue;
    }
    // The list reads on from the same file up to its closing brace, so the next turn of the loop
    // starts behind the list.
    if (entry.IsListEntry())
      entry.ReadListLines(file, false);
    std::wstring text = L"[" + std::wstring(entry.Name()) + L"]";
    for (const std::wstring& v : ValuesOf(entry))
      text += L"<" + v + L">";
    text += L" " + LineOf(entry);
    seen.push_back(text);
  }
  return seen;
}

TEST_F(ResourceEntryFileTest, TheThreeEncodingsGiveTheSameEntries) {
  // Holds umlauts, \x00DF, the euro sign and \x00B6, which code page 1252 can also express, so all
  // three files can carry the same text. Some literals are split so that a following hexadecimal
  // digit does not join the escape.
  const std::wstring text =
      L"; Einstellungen f\x00FCr den Pr\x00FC" L"fstand\r\n"
      L"Sprache:\tDeutsch \"Gr\x00F6\x00DF" L"e \x20AC\"\r\n"
      L"\r\n"
      L"Module: {\r\n"
      L"\tCWert Wert1 \"\x00C4nderung 1\" 3\r\n"
      L"; Kommentar in der Liste\r\n"
      L"\tCWert Wert2 \x00B6 4\r\n"
      L"} \t;-- Module\r\n"
      L"Ende:\t1\r\n";
  const std::vector<std::wstring> expected = {
      L"[] ; Einstellungen f\x00FCr den Pr\x00FC" L"fstand",
      L"[Sprache]<Deutsch><Gr\x00F6\x00DF" L"e \x20AC> Sprache:\tDeutsch \"Gr\x00F6\x00DF" L"e \x20AC\"",
      L"[] ",
      L"[Module] Module: {\nCWert Wert1 \"\x00C4nderung 1\" 3\n; Kommentar in der Liste\nCWert Wert2 \x00B6 4\n"
      L"} \t;-- Module",
      L"[Ende]<1> Ende:\t1",
  };
  const std::vector<std::pair<const char*, Bytes>> files = {
      {"utf-8 with mark", Utf8(text)}, {"utf-16 with mark", Utf16(text)}, {"1252 without mark", Cp1252(text)}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    WriteBytes(bytes);
    CUnicodeFile file;
    // The encoding is not passed in; it has to follow from the mark at the start of the file, or
    // from its absence for code page 1252.
    ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
    CResValueReservoir pool(16);
    EXPECT_EQ(ReadEntries(file, &pool), expected);
    // The next round writes to the same path, so the file is closed first.
    file.Close();
  }
}

// A list read from a file: comments stay in the list, the closing line keeps
// the author's form, and the reading stops right behind it.
TEST_F(ResourceEntryFileTest, ListLinesAreReadUpToTheirEnd) {
  WriteBytes(Utf8(L"\ta 1\r\n; c\r\n\r\n\tb 2\r\n}  ;-- mine\r\nAfter: 1\r\n"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  TestEntry list(nullptr, CResourceEntry::flagList, L"L");
  // Counts the four lines of the list, the blank one included, and the closing line.
  EXPECT_EQ(list.ReadListLines(file, false), 5u);
  EXPECT_EQ(ListLines(list), L"a 1|; c||b 2|");
  CString line;
  list.GetLine(line);
  // The closing line keeps its two blanks and the word mine; a built one would read "} \t;-- L".
  EXPECT_STREQ(line, L"L: {\na 1\n; c\n\nb 2\n}  ;-- mine");
  ASSERT_TRUE(file.ReadNextLine(line));
  EXPECT_STREQ(line, L"After: 1");
}

TEST_F(ResourceEntryFileTest, BadListLineKeepsTheRestOfTheListAsComments) {
  WriteBytes(Utf8(L"\ta 1\r\n\tb \"x\r\n\tc 3\r\n; d\r\n}\r\nNext: 1\r\n"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  TestEntry list(nullptr, CResourceEntry::flagList, L"L");
  unsigned consumed = 0;
  CString last;
  try {
    // The two extra arguments receive the number of lines read and the last one, and they are
    // filled even though the call throws.
    list.ReadListLines(file, false, &consumed, &last);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"String value not terminated ('\"' missing)");
  }
  // Reading does not stop at the open quote in the second line: it goes on through the closing
  // brace, five lines in all, so that "Next: 1" is not taken for part of the list.
  EXPECT_EQ(consumed, 5u);
  EXPECT_STREQ(last, L"}");
  // The bad line stays as text, the value line behind it becomes a comment, and "; d", already a
  // comment, is not marked again.
  EXPECT_EQ(ListLines(list), L"a 1|b \"x|;\t\tc 3|; d|");
  CString line;
  ASSERT_TRUE(file.ReadNextLine(line));
  EXPECT_STREQ(line, L"Next: 1");
  // Closed first, because the same path is opened for writing next.
  file.Close();

  // Written back: the bad line as it was, the following value line commented.
  CUnicodeFile out;
  ASSERT_TRUE(out.CreateForWrite(m_path.c_str()));
  list.WriteToSeaFile(out);
  out.Close();
  // Lines kept as read return unchanged. The line turned into a comment is built and ends in a
  // blank, and the closing line now carries the name of the list.
  EXPECT_EQ(ReadBytes(), Utf8(L"L: {\r\n\ta 1\r\n\tb \"x\r\n;\t\tc 3 \r\n; d\r\n} \t;-- L\r\n"));
}

TEST_F(ResourceEntryFileTest, ListWithoutEndIsClosedAndReported) {
  WriteBytes(Utf8(L"\ta 1\r\n"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  TestEntry list(nullptr, CResourceEntry::flagList, L"L");
  try {
    list.ReadListLines(file, false);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"List not terminated ('}' missing)");
    EXPECT_EQ(e.Kind(), 2u);
  }
  // Despite the exception the line read is kept, and the list gets a built closing line, so it can
  // be written as a complete list.
  EXPECT_EQ(LineOf(list), L"L: {\na 1\n} \t;-- L");
  TestEntry single;
  single = L"S: 1";
  try {
    // An entry that is not a list is refused with kind 4, a different kind from the missing end
    // above.
    single.ReadListLines(file, false);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_EQ(e.Kind(), 4u);
  }
}

TEST_F(ResourceEntryFileTest, ContinuationKeepsTheFirstEndLine) {
  WriteBytes(Utf8(L"\ta\r\n}  ;-- first\r\n\tb\r\n}  ;-- second\r\n"));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  TestEntry list(nullptr, CResourceEntry::flagList, L"L");
  list.ReadListLines(file, false);
  // The second argument marks a continuation: the new lines go behind the existing ones, and the
  // closing line read this time is used up but not kept.
  list.ReadListLines(file, true);
  EXPECT_EQ(LineOf(list), L"L: {\na\nb\n}  ;-- first");
}

// Unchanged lines go back byte for byte, changed ones are rebuilt, and a line
// of 20,000 characters survives whole.
TEST_F(ResourceEntryFileTest, WritingKeepsUnchangedLinesAsRead) {
  std::wstring longValue;
  // Running numbers between the umlauts make the parts differ, so a piece lost or repeated at a
  // buffer border would show. Without blanks the text is a single value.
  for (int i = 0; longValue.size() < 20000; ++i)
    longValue += L"\x00E4" + std::to_wstring(i);
  longValue.resize(20000);
  const std::wstring text = L"  Odd:   spacing   kept  \r\nLong:\t" + longValue + L"\r\nChanged:  1   2\r\n";
  WriteBytes(Utf8(text));
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(m_path.c_str()));
  std::vector<TestEntry*> entries;
  CString raw;
  while (file.ReadNextLine(raw)) {
    entries.push_back(new TestEntry);
    *entries.back() = raw.GetString();
  }
  file.Close();
  ASSERT_EQ(entries.size(), 3u);
  // Asking for the value splits the line but does not modify it, so it is still written as read.
  EXPECT_EQ(std::wstring(entries[1]->EintragText(0)), longValue);
  // Only this entry is changed. It is rebuilt with a tab behind the colon, single blanks between
  // the values and one blank behind the last, while the odd spacing of the first line survives.
  entries[2]->WertNeuSetzen(L"3", 1);

  CUnicodeFile out;
  ASSERT_TRUE(out.CreateForWrite(m_path.c_str()));
  for (TestEntry* entry : entries)
    entry->WriteToSeaFile(out);
  out.Close();
  for (TestEntry* entry : entries)
    delete entry;
  EXPECT_EQ(ReadBytes(), Utf8(L"  Odd:   spacing   kept  \r\nLong:\t" + longValue + L"\r\nChanged:\t1 3 \r\n"));
}

// ---------------------------------------------------------------- rows

// Rows kept in memory, read back in the order of saving.
class MemoryRows : public CResSeaTableInterface {
public:
  struct Row {
    std::wstring name, values;
    // 0 for a single entry or comment; list lines count from 1, and the row with the closing brace
    // takes the next number.
    std::uint32_t counter;
    bool operator==(const Row& o) const { return name == o.name && values == o.values && counter == o.counter; }
  };
  bool StartTableSave() override {
    rows.clear();
    return true;
  }
  void SaveNextLine(const wchar_t* name, const wchar_t* values, std::uint32_t counter) override {
    // Prepares both texts in m_name and m_values, from which the row is then copied. A name of
    // blanks alone gives false, and the row is dropped.
    if (PrepareLineValues(name, values))
      rows.push_back({m_name, m_values, counter});
  }
  void FinishTableSave() override {}
  // Loads the first row at once, so a reader works on the current row and calls ReadNextLine only
  // to move on. False means there are no rows.
  bool StartTableRead() override {
    m_next = 0;
    return Fill();
  }
  bool ReadNextLine() override { return Fill(); }
  void FinishTableRead() override {}
  using CResSeaTableInterface::PrepareLineValues;
  const wchar_t* Name() const { return m_name; }
  const wchar_t* Values() const { return m_values; }

  std::vector<Row> rows;

private:
  // Once the rows are used up it returns false and leaves the last row loaded.
  bool Fill() {
    if (m_next >= rows.size())
      return false;
    const Row& row = rows[m_next++];
    wcscpy(m_name, row.name.c_str());
    wcscpy(m_values, row.values.c_str());
    m_listCounter = row.counter;
    return true;
  }
  size_t m_next = 0;
};

TEST(SeaTableRows, PrepareLineValuesEscapesForStringLiterals) {
  MemoryRows rows;
  // Blanks before the name are removed, and a single quote is doubled as SQL literals need it.
  EXPECT_TRUE(rows.PrepareLineValues(L"  abc", L"it's"));
  EXPECT_STREQ(rows.Name(), L"abc");
  EXPECT_STREQ(rows.Values(), L"it''s");
  EXPECT_FALSE(rows.PrepareLineValues(L"   ", L"x"));
  EXPECT_TRUE(rows.PrepareLineValues(L"n", L""));
  // An empty value text becomes one blank, not an empty text.
  EXPECT_STREQ(rows.Values(), L" ");
  std::wstring quotes(400, L'\'');
  EXPECT_TRUE(rows.PrepareLineValues(quotes.c_str(), std::wstring(5000, L'\'').c_str()));
  // Each quote counts double in the result, so 400 become 800, and 5000 values become 10000
  // without being cut.
  EXPECT_EQ(std::wstring(rows.Name()), std::wstring(800, L'\''));
  EXPECT_EQ(wcslen(rows.Values()), 10000u);
}

TEST(SeaTableRows, EntriesTravelAsRowsAndComeBack) {
  TestEntry single;
  single = L"Key: 1 \"a b\"";
  TestEntry comment;
  comment = L"; remark";
  TestEntry list(nullptr, CResourceEntry::flagList, L"L");
  list.AddListLine(L"\tx 1", CResourceEntry::addTail);
  list.AddListLine(L"; inside", CResourceEntry::addTail);
  list.AddListLine(L"\ty 2", CResourceEntry::addTail);

  MemoryRows rows;
  rows.StartTableSave();
  single.WriteToTable(&rows);
  comment.WriteToTable(&rows);
  list.WriteToTable(&rows);
  // A comment is stored under the name ";" with its text as the values. Each list line repeats the
  // name of the list, and the closing brace gets a row of its own, so three lines take four rows.
  const std::vector<MemoryRows::Row> expected = {
      {L"Key", L"1 \"a b\"", 0}, {L";", L"remark", 0}, {L"L", L"x 1", 1},
      {L"L", L"; inside", 2},    {L"L", L"y 2", 3},    {L"L", L"}", 4},
  };
  EXPECT_EQ(rows.rows, expected);

  ASSERT_TRUE(rows.StartTableRead());
  TestEntry a, b, c;
  // Uses the row StartTableRead has already loaded; a single entry does not move on, so the test
  // steps to the next row itself.
  a.ReadFromTable(&rows);
  EXPECT_STREQ(a.Name(), L"Key");
  EXPECT_EQ(ValuesOf(a), (Texts{L"1", L"a b"}));
  ASSERT_TRUE(rows.ReadNextLine());
  b.ReadFromTable(&rows);
  EXPECT_TRUE(b.IsComment());
  EXPECT_EQ(LineOf(b), L"; remark");
  ASSERT_TRUE(rows.ReadNextLine());
  bool exhausted = true;
  // A list fetches its further rows itself, up to the closing brace. The flag starts as true so
  // that the false set by the call can be seen.
  c.ReadFromTable(&rows, &exhausted);
  EXPECT_FALSE(exhausted);
  EXPECT_TRUE(c.IsListEntry());
  EXPECT_EQ(ListLines(c), L"x 1|; inside|y 2|");
  EXPECT_FALSE(rows.ReadNextLine());

  // Rows that stop inside a list.
  rows.rows.pop_back();
  ASSERT_TRUE(rows.StartTableRead());
  // Steps over the single entry and the comment, so that the first row of the list is loaded.
  rows.ReadNextLine();
  rows.ReadNextLine();
  TestEntry cut;
  try {
    cut.ReadFromTable(&rows, &exhausted);
    ADD_FAILURE() << "no exception";
  } catch (const CResourceSeaException& e) {
    EXPECT_STREQ(e.Text(), L"List not terminated ('}' missing)");
  }
  EXPECT_TRUE(exhausted);
  // The lines read before the rows ran out stay in the list, and the flag tells the caller that
  // there is no row left to go on with.
  EXPECT_EQ(ListLines(cut), L"x 1|; inside|y 2|");
}

}  // namespace
