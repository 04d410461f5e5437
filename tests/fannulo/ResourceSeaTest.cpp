// Sea files: reading with every problem reported by file and line, the
// encodings, write-back that changes only changed lines and never loses the
// old file, duplicates, sections, merging, reloading, the sediment filter,
// content transfers and table rows.
#include "support/SeaTestSupport.h"

#include <algorithm>
#include <set>

#include "support/FailingStep.h"

namespace {

using namespace seatest;

class ResourceSeaTest : public SeaTest {};

// The entry is tested in the loop condition, so a null entry gives an empty vector.
std::vector<std::wstring> ValuesOf(CResourceEntry* entry) {
  std::vector<std::wstring> values;
  for (size_t i = 0; entry && i < entry->NValues(); ++i)
    values.emplace_back(entry->EintragText(i));
  return values;
}

// The entry must not be null; the text comes back through a CString that GetLine fills.
std::wstring LineOf(CResourceEntry* entry) {
  CString line;
  entry->GetLine(line);
  return line.GetString();
}

// The tests count on this layout: ten file lines that make four entries and two loose lines, the
// first comment and the blank line, with Zahl at index 9 after splitting. The literal is broken
// after \x00DF because a hex escape takes in every hex digit that follows, and the e of the word
// would become part of the character.
const wchar_t kSample[] =
    L"; Einstellungen\r\n"
    L"Sprache:\tDeutsch \"Gr\x00F6\x00DF" L"e\"\r\n"
    L"\r\n"
    L"   Spacing:   kept   as    read  \r\n"
    L"Module: {\r\n"
    L"\tCWert W1 3\r\n"
    L"; inside\r\n"
    L"\tCWert W2 4\r\n"
    L"}   ;-- Module\r\n"
    L"Zahl:\t17\r\n";

TEST_F(ResourceSeaTest, ReadsEntriesInFileOrder) {
  const std::wstring path = Path(L"a.sea");
  WriteBytes(path, Utf8(kSample));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  EXPECT_TRUE(sea.IsFilebased());
  EXPECT_EQ(sea.NrEntries(), 4u);
  // NrLines also counts the comment and the blank line outside the list, so it is 4 + 2 = 6. The
  // list counts as one line, whatever it holds.
  EXPECT_EQ(sea.NrLines(), 6u);
  EXPECT_TRUE(m_messages.empty());
  EXPECT_TRUE(sea.HasEntry(L"Zahl"));
  EXPECT_FALSE(sea.HasEntry(L"zahl"));
  EXPECT_TRUE(sea.IsListEntry(L"Module"));
  EXPECT_EQ(sea.FindEntry(L"Zahl")->GetInt(0), 17);
  CString text;
  // GetLine reports by its result whether the identifier exists, 1 or 0. The text is the line
  // after the identifier, with the quotes still in it.
  EXPECT_EQ(sea.GetLine(L"Sprache", text), 1);
  EXPECT_STREQ(text, L"Deutsch \"Gr\x00F6\x00DF" L"e\"");
  EXPECT_EQ(sea.GetLine(L"Nichts", text), 0);

  std::vector<std::wstring> names;
  CString name;
  for (POSITION pos = sea.GetEntriesStartPosition(); pos;)
    if (sea.GetNextEntry(name, pos))
      names.emplace_back(name.GetString());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Sprache", L"Spacing", L"Module", L"Zahl"}));
  EXPECT_FALSE(sea.Modified());
  EXPECT_TRUE(sea.Orphans());
}

TEST_F(ResourceSeaTest, TheThreeEncodingsGiveTheSameEntries) {
  const std::vector<std::pair<const wchar_t*, Bytes>> files = {
      {L"utf8.sea", Utf8(kSample)}, {L"utf16.sea", Utf16(kSample)}, {L"ansi.sea", Cp1252(kSample)}};
  std::vector<std::wstring> first;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(testing::Message() << std::wstring(name).size());
    WriteBytes(Path(name), bytes);
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(Path(name).c_str()));
    std::vector<std::wstring> lines;
    CString id;
    for (POSITION pos = sea.GetEntriesStartPosition(); pos;)
      lines.push_back(LineOf(sea.GetNextEntry(id, pos)));
    // The first file sets the standard and is then compared with itself. The check for four lines
    // is what catches a reader that finds nothing in any of the encodings.
    if (first.empty())
      first = lines;
    EXPECT_EQ(lines, first);
    EXPECT_EQ(lines.size(), 4u);
  }
}

// Each bad line is reported once, with the file name and line number first,
// and everything good around it is still read; the bad lines go back to the
// file as they were.
TEST_F(ResourceSeaTest, BrokenLinesAreReportedAndTheRestIsRead) {
  const std::wstring path = Path(L"broken.sea");
  // Line numbers in the messages count from 1. The good entries stand between the bad lines on
  // purpose, so that a reader that stops or loses its place after an error is noticed by a missing
  // Gut2 or Gut3.
  const std::wstring text =
      L"Gut1:\t1\r\n"
      L"ohne Doppelpunkt\r\n"
      L"Gut2:\t2\r\n"
      L":leer\r\n"
      L"Text:\t\"offen\r\n"
      L"Liste: {\r\n"
      L"\ta 1\r\n"
      L"\tb \"x\r\n"
      L"\tc 3\r\n"
      L"}\r\n"
      L"Gut3:\t3\r\n"
      L"}\r\n";
  WriteBytes(path, Utf8(text));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  for (const wchar_t* good : {L"Gut1", L"Gut2", L"Gut3", L"Liste"})
    EXPECT_TRUE(sea.HasEntry(good)) << std::wstring(good).size();
  EXPECT_FALSE(sea.HasEntry(L"Text"));

  ASSERT_EQ(m_messages.size(), 5u);
  const std::wstring file = path;
  const std::vector<std::wstring> expected = {
      file + L"\nSyntax error in line 2: No identifier (':' missing)\nohne Doppelpunkt\n",
      file + L"\nSyntax error in line 4: Empty identifier (name before ':' missing)\n:leer\n",
      file + L"\nSyntax error in line 5: String value not terminated ('\"' missing)\nText:\t\"offen\n",
      file + L"\nSyntax error in resource list starting at line 6: Liste\nString value not terminated ('\"' missing)\n",
      file + L"\nSyntax error in line 12: Orphan list end ('}' with no matching '{')\n}\n",
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(m_messages[i].text, expected[i]);
    EXPECT_EQ(m_messages[i].category, PrWin::Configuration);
    EXPECT_EQ(m_messages[i].style, PrWin::Warning);
  }

  ASSERT_TRUE(sea.UpdateFile());
  std::vector<Bytes> lines = SplitLines(ReadBytes(path));
  std::vector<Bytes> original = SplitLines(Utf8(text));
  ASSERT_EQ(lines.size(), original.size());
  // Indexes 8 and 9 are left out because the damaged list is written anew from its bad line on.
  // The bad line itself, index 7, goes back as read.
  for (size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11})
    EXPECT_EQ(lines[i], original[i]) << "line " << i + 1;
  // The line after the bad list line is kept as a comment of the list.
  EXPECT_EQ(lines[8], Utf8(L";\t\tc 3 ", false));
  EXPECT_EQ(lines[9], Utf8(L"} \t;-- Liste", false));
}

// Found by fuzzing: a blank line behind a bad line of a list became a
// comment that was written blank again and read as a new comment, one tab
// longer at every save. It is kept as read, and the file stays the same.
TEST_F(ResourceSeaTest, BlankLinesOfADamagedListDoNotGrowWhenSaved) {
  const std::wstring path = Path(L"damaged.sea");
  const Bytes text = Utf8(L"K: {\r\n:\x0006\r\n\tx\r\n\r\n  \t\r\n}\r\n");
  WriteBytes(path, text);
  Bytes first;
  // A new sea is opened in every round, since growth shows only when the written file is read
  // again. The first save may still tidy the damaged list; from then on the bytes must stay the
  // same.
  for (int save = 0; save < 3; ++save) {
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(path.c_str()));
    ASSERT_TRUE(sea.UpdateFile());
    if (save == 0)
      first = ReadBytes(path);
    else
      EXPECT_EQ(ReadBytes(path), first) << "save " << save;
  }
  const std::vector<Bytes> lines = SplitLines(first);
  // An ASSERT rather than an EXPECT, because the lines are indexed up to 4 right after it.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], Utf8(L";\t\tx ", false));
  EXPECT_EQ(lines[3], Bytes{}) << "the blank line as read";
  EXPECT_EQ(lines[4], Utf8(L"  \t", false));
}

// Changing one value rewrites only that entry's line; every other byte of
// the file stays as it was.
TEST_F(ResourceSeaTest, WriteBackChangesOnlyTheChangedLine) {
  const std::wstring path = Path(L"b.sea");
  WriteBytes(path, Utf8(kSample));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  // SetInt takes the value first and the index of the value second, so this puts 18 in place 0.
  sea.FindEntry(L"Zahl")->SetInt(18, 0);
  EXPECT_TRUE(sea.Modified());
  ASSERT_TRUE(sea.UpdateFile());
  std::vector<Bytes> written = SplitLines(ReadBytes(path));
  std::vector<Bytes> original = SplitLines(Utf8(kSample));
  ASSERT_EQ(written.size(), original.size());
  for (size_t i = 0; i < written.size(); ++i) {
    // Index 9 is the Zahl line. A rewritten line has a space after its last value, hence "18 ",
    // while the uneven spaces of the Spacing line show that unchanged lines are copied and not
    // built again.
    if (i == 9)
      EXPECT_EQ(written[i], Utf8(L"Zahl:\t18 ", false));
    else
      EXPECT_EQ(written[i], original[i]) << "line " << i + 1;
  }
  // Only the sea's file is in the folder: no temporary file was left.
  EXPECT_EQ(FilesInFolder(), (std::vector<std::wstring>{L"b.sea"}));
}

TEST_F(ResourceSeaTest, WrittenEncodingFollowsTheUnicodeFlag) {
  const std::wstring path = Path(L"c.sea");
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  // The euro sign tells the two encodings apart well: it is one byte in code page 1252 and three
  // in UTF-8.
  sea.SetLine(L"Wort", L"Gr\x00F6\x00DF" L"e \x20AC");
  sea.SaveAsUnicode(false);
  ASSERT_TRUE(sea.UpdateFile());
  EXPECT_EQ(ReadBytes(path), Cp1252(L"Wort:\tGr\x00F6\x00DF" L"e \x20AC \r\n"));
  // No entry is changed between the two saves. Switching the flag is enough for UpdateFile to
  // write the file again in the other encoding.
  sea.SaveAsUnicode(true);
  ASSERT_TRUE(sea.UpdateFile());
  EXPECT_EQ(ReadBytes(path), Utf8(L"Wort:\tGr\x00F6\x00DF" L"e \x20AC \r\n"));
}

TEST_F(ResourceSeaTest, DuplicateKeepsTheFirstAndWritesTheSecondAsComment) {
  const std::wstring path = Path(L"dup.sea");
  WriteBytes(path, Utf8(L"Key:\t1\r\nKey:\t2 \"a b\"\r\nL: {\r\n\tx\r\n}\r\nL: {\r\n\ty\r\n}\r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  EXPECT_EQ(sea.FindEntry(L"Key")->GetInt(0), 1);
  std::vector<Message> duplicates = MessagesWith(L"Duplicate identifier");
  ASSERT_EQ(duplicates.size(), 2u);
  EXPECT_EQ(duplicates[0].text, path + L"\nDuplicate identifier in line 2 (second will be deleted):\nKey:\t1\nKey:\t2 \"a b\"\n");
  EXPECT_EQ(duplicates[1].style, PrWin::Warning);
  ASSERT_TRUE(sea.UpdateFile());
  // The second Key survives as a comment built from its values, so the quotes round a b are gone.
  // The second list leaves nothing behind, and the first list keeps its lines as read.
  EXPECT_EQ(ReadBytes(path), Utf8(L"Key:\t1\r\n; Key:\t2 a b \r\nL: {\r\n\tx\r\n}\r\n"));
}

// A long file with duplicates, bad lines, comments and lists spread over it:
// every entry takes its place in file order, and the problems are reported
// in the order of their lines, whatever lies between them.
TEST_F(ResourceSeaTest, LongFileKeepsTheOrderOfEntriesAndMessages) {
  const std::wstring path = Path(L"long.sea");
  std::wstring text, written;
  std::vector<std::wstring> expected;
  int line = 0;
  std::set<int> keys;
  // Takes a line as it is read and the line expected after saving, and builds both files side by
  // side. It also advances the line counter, so a message added right after the call can use the
  // counter as the number of that line.
  auto add = [&](const std::wstring& read, const std::wstring& back) {
    text += read + L"\r\n";
    written += back + L"\r\n";
    ++line;
  };
  for (int k = 0; k < 400; ++k) {
    const std::wstring n = std::to_wstring(k);
    // The test for the earlier key is needed because k - 5 may have become something else. For k =
    // 6 the twin is K1 and a duplicate is written; for k = 48 number 43 was a bad line, so K48
    // becomes an ordinary entry.
    if (k % 7 == 6 && keys.count(k - 5)) {
      const std::wstring twin = std::to_wstring(k - 5);
      add(L"K" + twin + L":\t" + n, L"; K" + twin + L":\t" + n + L" ");
      expected.push_back(path + L"\nDuplicate identifier in line " + std::to_wstring(line) +
                         L" (second will be deleted):\nK" + twin + L":\t" + twin + L"\nK" + twin + L":\t" + n + L"\n");
    } else if (k % 11 == 10) {
      add(L"bad " + n, L"bad " + n);
      expected.push_back(path + L"\nSyntax error in line " + std::to_wstring(line) +
                         L": No identifier (':' missing)\nbad " + n + L"\n");
    } else if (k % 29 == 28) {
      add(L"L" + n + L": {", L"L" + n + L": {");
      add(L"\tv " + n, L"\tv " + n);
      add(L"}   ;-- L" + n, L"}   ;-- L" + n);
    } else if (k % 13 == 12) {
      add(L"; note " + n, L"; note " + n);
    } else {
      add(L"K" + n + L":\t" + n, L"K" + n + L":\t" + n);
      keys.insert(k);
    }
  }
  // A second list of a name already read is reported and dropped.
  add(L"L28: {", L"");
  add(L"\tw", L"");
  add(L"}", L"");
  written.resize(written.size() - 6);  // the dropped list's three empty lines
  // The counter stands on the closing brace, so line - 2 is the line that opens the list. The
  // message shows the first list in full but just the opening line of the second.
  expected.push_back(path + L"\nDuplicate identifier in line " + std::to_wstring(line - 2) +
                     L" (second will be deleted):\nL28: {\nv 28\n}   ;-- L28\nL28: {\n");
  WriteBytes(path, Utf8(text));

  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  std::vector<std::wstring> messages;
  for (const Message& m : m_messages)
    messages.push_back(m.text);
  // Comparing the whole vectors checks the order and also fails on a message too many or too few.
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(sea.FindEntry(L"K1")->GetInt(0), 1) << "the first of two keeps its value";
  ASSERT_TRUE(sea.UpdateFile());
  EXPECT_EQ(ReadBytes(path), Utf8(written));
}

TEST_F(ResourceSeaTest, MissingShortAndDamagedFiles) {
  const std::wstring missing = Path(L"missing.sea");
  CResourceSea readOnly;
  // The read-only attempt has to come first: it must fail without creating the file, while the
  // writable Create further down makes it, after which the path is no longer missing.
  EXPECT_FALSE(readOnly.Create(missing.c_str(), true));
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, L"Could not find sea file: \n" + missing + L"\n");
  EXPECT_TRUE(readOnly.IsEmpty());
  EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);

  CResourceSea created;
  EXPECT_TRUE(created.Create(missing.c_str()));
  EXPECT_NE(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(created.IsFilebased());
  EXPECT_TRUE(created.IsEmpty());

  const std::wstring shortFile = Path(L"short.sea");
  // These three bytes would spell an entry a with the value b, yet Create succeeds and the sea
  // stays empty.
  WriteBytes(shortFile, Bytes{'a', ':', 'b'});
  CResourceSea tiny;
  EXPECT_TRUE(tiny.Create(shortFile.c_str()));
  EXPECT_TRUE(tiny.IsEmpty());

  const std::wstring damaged = Path(L"damaged.sea");
  // Zero bytes at the start are treated differently from a file that is too short: Create fails
  // and the damage is reported, although an entry seems to follow.
  WriteBytes(damaged, Bytes{0, 0, 0, 0, 'K', ':'});
  CResourceSea broken;
  EXPECT_FALSE(broken.Create(damaged.c_str()));
  EXPECT_EQ(MessagesWith(L"Input file corrupted").size(), 1u);
}

// A failed write-back is reported as an error, leaves the old file as it
// was and keeps the changes in memory for another try.
TEST_F(ResourceSeaTest, FailedWriteBackKeepsTheOldFileAndTheChanges) {
  const std::wstring path = Path(L"protected.sea");
  WriteBytes(path, Utf8(L"Key:\t1\r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  sea.FindEntry(L"Key")->SetInt(2, 0);
  // The attribute is set after Create, so reading and changing the entry work as usual and the
  // failure comes from the write-back.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  m_messages.clear();
  EXPECT_FALSE(sea.UpdateFile());
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, L"Unable to write back sea file " + path + L"\n");
  EXPECT_EQ(m_messages[0].category, PrWin::Configuration);
  EXPECT_EQ(m_messages[0].style, PrWin::Error);
  EXPECT_EQ(ReadBytes(path), Utf8(L"Key:\t1\r\n"));
  EXPECT_TRUE(sea.Modified());
  EXPECT_EQ(FilesInFolder(), (std::vector<std::wstring>{L"protected.sea"}));

  // With the attribute gone, the same sea saves the value 2 that was set before the failed
  // attempt; nothing is set again in between.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(sea.UpdateFile());
  EXPECT_EQ(ReadBytes(path), Utf8(L"Key:\t2 \r\n"));

  // A folder that is gone: nothing can be written, and it is said so.
  CResourceSea lost;
  lost.Create();
  lost.SetLine(L"K", L"1");
  m_messages.clear();
  // SaveAs is used because this sea was created in memory and has no file of its own. The failed
  // write still gives the usual message.
  EXPECT_FALSE(lost.SaveAs(Path(L"no such folder\\x.sea").c_str()));
  EXPECT_EQ(MessagesWith(L"Unable to write back sea file").size(), 1u);
}

// Whichever write, the flush or the replacing move fails, a plain sea and a
// section sea leave their file byte for byte and no temporary file.
TEST_F(ResourceSeaTest, WriteBackThatFailsAtAnyStepKeepsTheOldFile) {
  using Step = FileIO::CAtomicFile::Step;
  const Bytes old = Utf8(L"A:\t1\r\nList: {\r\n\tx\r\n}\r\n::::: Zweite\r\nB:\t2\r\n");
  for (bool section : {false, true}) {
    for (const auto& [step, k] : {std::pair{Step::Write, 1}, std::pair{Step::Write, 3}, std::pair{Step::Flush, 1},
                                  std::pair{Step::Replace, 1}}) {
      const std::wstring path = Path(L"steps.sea");
      // Written afresh in every round, because the successful save at the end of the round before
      // has added New to the file.
      WriteBytes(path, old);
      CResourceSea sea;
      if (section) {
        // Name and section flag are set before Create, because Create reads the file and needs
        // them to pick the lines after ::::: Zweite.
        sea.SetSeaName(L"Zweite");
        sea.SetFileSection(true);
      }
      ASSERT_TRUE(sea.Create(path.c_str()));
      sea.SetLine(L"New", L"3");
      {
        // The failure is in force just for this block. It must have ended before the retry below,
        // which uses the same sea and has to succeed.
        testsupport::CFailingStep failing(step, k);
        EXPECT_FALSE(sea.UpdateFile()) << section << " " << static_cast<int>(step) << " " << k;
      }
      EXPECT_EQ(ReadBytes(path), old) << section << " " << static_cast<int>(step) << " " << k;
      EXPECT_EQ(FilesInFolder(), (std::vector<std::wstring>{L"steps.sea"}));
      EXPECT_TRUE(sea.Modified());
      ASSERT_TRUE(sea.UpdateFile()) << "the changes are still there for another try";
      EXPECT_TRUE(sea.HasEntry(L"New"));
    }
  }
}

TEST_F(ResourceSeaTest, ReadOnlyAndInMemorySeasAreNotWritten) {
  const std::wstring path = Path(L"ro.sea");
  WriteBytes(path, Utf8(L"Key:\t1\r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str(), true));
  sea.FindEntry(L"Key")->SetInt(5, 0);
  // The result is true although nothing is written: a read-only or in-memory sea has nothing it
  // could save, and that is not counted as an error. The changed value lives on in memory alone.
  EXPECT_TRUE(sea.UpdateIfPossible());
  EXPECT_EQ(ReadBytes(path), Utf8(L"Key:\t1\r\n"));
  CResourceSea memory;
  EXPECT_TRUE(memory.Create());
  EXPECT_FALSE(memory.IsFilebased());
  EXPECT_TRUE(memory.UpdateIfPossible());
}

TEST_F(ResourceSeaTest, SedimentFilterDropsEntriesNobodyRead) {
  const std::wstring path = Path(L"sediment.sea");
  WriteBytes(path, Utf8(L"; note\r\nUsed:\t1\r\nUnused:\t2\r\nbad line\r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  // Reading the value before the save is what marks the entry as used. Unused is never asked for,
  // so the filter leaves it out, together with the bad line; the comment stays.
  sea.FindEntry(L"Used")->GetInt(0);
  sea.MitSedimentfilter(true);
  ASSERT_TRUE(sea.UpdateFile());
  EXPECT_FALSE(sea.MitSedimentfilter());
  EXPECT_EQ(ReadBytes(path), Utf8(L"; note\r\nUsed:\t1\r\n"));
  // The filter works for one save and then switches itself off. It leaves the entries in memory,
  // so this second save brings Unused and the bad line back.
  ASSERT_TRUE(sea.UpdateFile());
  EXPECT_EQ(ReadBytes(path), Utf8(L"; note\r\nUsed:\t1\r\nUnused:\t2\r\nbad line\r\n"));
}

// Two seas in one file: the first sea, then a section line and the second.
TEST_F(ResourceSeaTest, SectionsShareOneFile) {
  const std::wstring path = Path(L"shared.sea");
  WriteBytes(path, Utf8(L"A:\t1\r\n::::: Zweite\r\nB:\t2\r\n::::: Dritte\r\nC:\t3\r\n"));
  CResourceSea first;
  ASSERT_TRUE(first.Create(path.c_str()));
  // A sea without a section name reads up to the first section line, so it holds A and neither B
  // nor C.
  EXPECT_EQ(first.NrEntries(), 1u);
  CResourceSea second;
  second.SetSeaName(L"Zweite");
  second.SetFileSection(true);
  ASSERT_TRUE(second.Create(path.c_str()));
  EXPECT_EQ(second.NrEntries(), 1u);
  EXPECT_TRUE(second.HasEntry(L"B"));

  first.FindEntry(L"A")->SetInt(10, 0);
  second.FindEntry(L"B")->SetInt(20, 0);
  // Both seas were opened before either was saved. The second save must therefore keep the A of 10
  // that the first has just written, and not put back the 1 that stood there when it was opened.
  ASSERT_TRUE(first.UpdateFile());
  ASSERT_TRUE(second.UpdateFile());
  EXPECT_EQ(ReadBytes(path), Utf8(L"A:\t10 \r\n::::: Zweite\r\nB:\t20 \r\n"));

  CResourceSea again;
  again.SetSeaName(L"Zweite");
  again.SetFileSection(true);
  ASSERT_TRUE(again.Create(path.c_str()));
  EXPECT_EQ(again.FindEntry(L"B")->GetInt(0), 20);
  EXPECT_FALSE(again.HasEntry(L"A"));
}

// Reloading keeps what was changed in memory, takes what was changed in the
// file for entries nobody changed, and adds new identifiers.
TEST_F(ResourceSeaTest, ReloadKeepsUnsavedChanges) {
  const std::wstring path = Path(L"reload.sea");
  WriteBytes(path, Utf8(L"Mem:\t1\r\nFile:\t1\r\nL: {\r\n\ta\r\n}\r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  sea.FindEntry(L"Mem")->SetInt(2, 0);
  sea.FindEntry(L"File")->GetInt(0);
  // Each change tries one rule: Mem differs in memory and in the file, File just in the file, and
  // New is unknown so far. The mark {+ joins its lines to the list of the same name instead of
  // making a duplicate, so L becomes b and c and loses a.
  WriteBytes(path, Utf8(L"Mem:\t3\r\nFile:\t4\r\nL: {\r\n\tb\r\n}\r\nL: {+\r\n\tc\r\n}\r\nNew:\t5\r\n; comment\r\n"));
  ASSERT_TRUE(sea.ReloadFileBase(false));
  EXPECT_EQ(sea.FindEntry(L"Mem")->GetInt(0), 2);
  EXPECT_EQ(sea.FindEntry(L"File")->GetInt(0), 4);
  EXPECT_EQ(sea.FindEntry(L"New")->GetInt(0), 5);
  CString list;
  sea.GetLine(L"L", list);
  EXPECT_STREQ(list, L"{\nb\nc\n} \t;-- L");
  // Mem, File, L and New make four; the comment is not taken over. The reload with true below
  // drops the change to Mem and reads everything, comment included, which makes five.
  EXPECT_EQ(sea.NrLines(), 4u);
  // Taking the file's content counts as no change; the entry read before
  // still counts as read.
  EXPECT_FALSE(sea.FindEntry(L"File")->Modified());
  EXPECT_TRUE(sea.FindEntry(L"File")->Accessed());

  ASSERT_TRUE(sea.ReloadFileBase(true));
  EXPECT_EQ(sea.FindEntry(L"Mem")->GetInt(0), 3);
  EXPECT_EQ(sea.NrLines(), 5u);
}

TEST_F(ResourceSeaTest, MergeFileWithAndWithoutOverwrite) {
  const std::wstring base = Path(L"base.sea");
  const std::wstring extra = Path(L"extra.sea");
  WriteBytes(base, Utf8(L"A:\t1\r\nB:\t1\r\n"));
  WriteBytes(extra, Utf8(L"B:\t2\r\nC:\t2\r\n; dropped\r\n"));
  {
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(base.c_str()));
    ASSERT_TRUE(sea.MergeFile(extra.c_str(), true));
    EXPECT_EQ(sea.FindEntry(L"B")->GetInt(0), 2);
    EXPECT_EQ(sea.FindEntry(L"C")->GetInt(0), 2);
    // A, B and C are three lines, as the comment of the merged file is dropped. The sea also stays
    // tied to its own file and not to the merged one.
    EXPECT_EQ(sea.NrLines(), 3u);
    EXPECT_STREQ(sea.Filename(), base.c_str());
  }
  {
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(base.c_str()));
    ASSERT_TRUE(sea.MergeFile(extra.c_str(), false));
    // The sea before was not saved, so base.sea still has B at 1, and without overwriting it stays
    // so. C is new and is added in both modes.
    EXPECT_EQ(sea.FindEntry(L"B")->GetInt(0), 1);
    EXPECT_EQ(sea.FindEntry(L"C")->GetInt(0), 2);
    // A does not occur in the merged file, yet it counts as modified after the merge.
    EXPECT_TRUE(sea.FindEntry(L"A")->Modified());
  }
  {
    CResourceSea memory;
    memory.Create();
    ASSERT_TRUE(memory.MergeFile(extra.c_str(), true));
    // A sea without a file takes over the merged file as its own.
    EXPECT_TRUE(memory.IsFilebased());
    EXPECT_STREQ(memory.Filename(), extra.c_str());
  }
  CResourceSea none;
  EXPECT_FALSE(none.MergeFile(Path(L"nothing.sea").c_str(), true));
  EXPECT_EQ(MessagesWith(L"for reading (merge) sea file").size(), 1u);
}

TEST_F(ResourceSeaTest, ContentTransfersSkipThePlaceholder) {
  CResourceSea target, source;
  target.Create();
  source.Create();
  target.SetLine(L"A", L"1");
  target.SetLine(L"B", L"1");
  // This value stands for no content: a transfer that meets it leaves the target's value alone, so
  // A keeps its 1.
  source.SetLine(L"A", L"$$<<<<<$$");
  source.SetLine(L"B", L"2");
  source.SetLine(L"C", L"3");
  source.AppendCommentLine(L"not taken");

  CResourceSea synched;
  synched.Create();
  synched.SetLine(L"B", L"0");
  // SynchContent updates identifiers the target already has and adds none, so B goes from 0 to 2
  // and C stays out. The += below adds missing ones as well.
  synched.SynchContent(&source);
  EXPECT_EQ(synched.FindEntry(L"B")->GetInt(0), 2);
  EXPECT_FALSE(synched.HasEntry(L"C"));

  target += source;
  EXPECT_EQ(target.FindEntry(L"A")->GetInt(0), 1);
  EXPECT_EQ(target.FindEntry(L"B")->GetInt(0), 2);
  EXPECT_EQ(target.FindEntry(L"C")->GetInt(0), 3);
  EXPECT_EQ(target.NrLines(), 3u);
}

TEST_F(ResourceSeaTest, EntryOperations) {
  CResourceSea sea;
  sea.Create();
  CResourceEntry* entry = sea.SetLine(L"Key", L"1 2");
  EXPECT_EQ(entry->NValues(), 2u);
  EXPECT_EQ(sea.CreateEntry(L"Key"), entry);
  // The open quote is reported, but the entry exists afterwards: it is one of the three counted
  // below, and the first Delete finds it.
  sea.SetLine(L"Bad", L"\"open");
  EXPECT_EQ(MessagesWith(L"Syntax error in SetLine(Bad): \"open\n").size(), 1u);
  // The first call creates the list and the second extends it. An entry that is a plain line, such
  // as Key, is refused and not turned into a list.
  EXPECT_TRUE(sea.AddListLine(L"List", L"\ta b"));
  EXPECT_TRUE(sea.AddListLine(L"List", L"\tc"));
  EXPECT_FALSE(sea.AddListLine(L"Key", L"\tx"));
  sea.AppendCommentLine(L"remark");
  EXPECT_EQ(sea.NrLines(), 4u);
  EXPECT_EQ(sea.NrEntries(), 3u);
  EXPECT_EQ(sea.Delete(L"Bad"), 1);
  EXPECT_EQ(sea.Delete(L"Bad"), 0);
  EXPECT_EQ(sea.FindEntry(L"Bad"), nullptr);
  sea.ResetModified();
  EXPECT_FALSE(sea.Modified());
  EXPECT_TRUE(sea.Touch(L"Key"));
  EXPECT_FALSE(sea.Touch(L"Nothing"));
  EXPECT_TRUE(sea.Modified());
  EXPECT_TRUE(sea.SelfTest());

  // PrintEntries sends its output through the same messages as the errors, so the earlier syntax
  // error has to be cleared before counting. Comments are printed too, in their place.
  m_messages.clear();
  sea.PrintEntries();
  ASSERT_EQ(m_messages.size(), 3u);
  EXPECT_EQ(m_messages[0].text, L"Key:\t1 2\n");
  EXPECT_EQ(m_messages[1].text, L"List: {\na b\nc\n} \t;-- List\n");
  EXPECT_EQ(m_messages[2].text, L"; remark\n");
  EXPECT_EQ(m_messages[2].style, PrWin::Plain);

  sea.PurgeDataBase();
  EXPECT_TRUE(sea.IsEmpty());
  EXPECT_EQ(sea.NrLines(), 0u);
}

TEST_F(ResourceSeaTest, MovedToAnotherFile) {
  const std::wstring first = Path(L"first.sea");
  const std::wstring second = Path(L"second.sea");
  WriteBytes(first, Utf8(L"A:\t1\r\n"));
  WriteBytes(second, Utf8(L"B:\t2\r\n"));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(first.c_str()));
  sea.FindEntry(L"A")->SetInt(5, 0);
  // With true the pending change is first saved to the old file, then the content is replaced by
  // that of the new one. That is why first.sea has the 5 and the sea no longer knows A.
  ASSERT_TRUE(sea.ChangeFileBase(second.c_str(), true));
  EXPECT_EQ(ReadBytes(first), Utf8(L"A:\t5 \r\n"));
  EXPECT_TRUE(sea.HasEntry(L"B"));
  EXPECT_FALSE(sea.HasEntry(L"A"));
  const std::wstring copy = Path(L"copy.sea");
  ASSERT_TRUE(sea.SaveAs(copy.c_str()));
  EXPECT_STREQ(sea.Filename(), copy.c_str());
  EXPECT_EQ(ReadBytes(copy), Utf8(L"B:\t2\r\n"));
}

// Rows kept in memory, read back in the order of saving.
class SeaMemoryRows : public CResSeaTableInterface {
public:
  struct Row {
    std::wstring name, values;
    std::uint32_t counter;
  };
  bool StartTableSave() override {
    rows.clear();
    return true;
  }
  void SaveNextLine(const wchar_t* name, const wchar_t* values, std::uint32_t counter) override {
    rows.push_back({name, values, counter});
  }
  void FinishTableSave() override {}
  // Starting a read already loads the first row, and ReadNextLine goes on from the second. An
  // empty table therefore returns false here, which makes ReadFromTable fail at the end of the
  // test. Resetting the index lets the same rows be read again.
  bool StartTableRead() override {
    m_next = 0;
    return Fill();
  }
  bool ReadNextLine() override { return Fill(); }
  void FinishTableRead() override { finished = true; }

  std::vector<Row> rows;
  bool finished = false;

private:
  // Copies the next row into the inherited fields and moves on. Past the last row it returns false
  // and leaves the fields as they were.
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

TEST_F(ResourceSeaTest, TableRowsRoundTrip) {
  const std::wstring path = Path(L"rows.sea");
  WriteBytes(path, Utf8(kSample));
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path.c_str()));
  SeaMemoryRows rows;
  ASSERT_TRUE(sea.SaveToTable(&rows));
  // Nine rows for six lines, because the list is spread over several rows.
  EXPECT_EQ(rows.rows.size(), 9u);

  CResourceSea copy;
  // The sea has no file, so this name takes the place of the path in its messages, as the
  // duplicate check below expects.
  copy.SetSeaName(L"Kopie");
  ASSERT_TRUE(copy.ReadFromTable(&rows));
  EXPECT_TRUE(rows.finished);
  EXPECT_EQ(copy.NrEntries(), 4u);
  for (const wchar_t* id : {L"Sprache", L"Spacing", L"Zahl"})
    EXPECT_EQ(ValuesOf(copy.FindEntry(id)), ValuesOf(sea.FindEntry(id))) << std::wstring(id).size();
  CString list;
  copy.GetLine(L"Module", list);
  // The closing line differs from the three spaces in the sample: it is built anew from the list's
  // name.
  EXPECT_STREQ(list, L"{\nCWert W1 3\n; inside\nCWert W2 4\n} \t;-- Module");
  EXPECT_TRUE(m_messages.empty());

  // The same rows twice: the second of each identifier is reported and
  // ignored.
  std::vector<SeaMemoryRows::Row> twice = rows.rows;
  twice.insert(twice.end(), rows.rows.begin(), rows.rows.end());
  rows.rows = twice;
  ASSERT_TRUE(copy.ReadFromTable(&rows));
  EXPECT_EQ(copy.NrEntries(), 4u);
  // A table has no line numbers, so the message gives the identifier in their place.
  EXPECT_EQ(MessagesWith(L"Kopie Sea\nDuplicate identifier in line 'Zahl' (second will be ignored):").size(), 1u);
  // With merge, lists are joined.
  ASSERT_TRUE(copy.ReadFromTable(&rows, true));
  copy.GetLine(L"Module", list);
  // Six lines and not nine: the two lists in the doubled rows are joined, while the three lines
  // left from the read before are replaced.
  EXPECT_STREQ(list, L"{\nCWert W1 3\n; inside\nCWert W2 4\nCWert W1 3\n; inside\nCWert W2 4\n} \t;-- Module");

  SeaMemoryRows empty;
  CResourceSea nothing;
  EXPECT_FALSE(nothing.ReadFromTable(&empty));
}

}  // namespace
