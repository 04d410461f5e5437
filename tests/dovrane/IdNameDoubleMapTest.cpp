// The id/name double map: id assignment, renaming, mark and sweep, and its
// binary file form checked against fixtures written byte by byte.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "dovrane/IdNameDoubleMap.h"

#include <framework/File.h>

namespace {

using Bytes = std::vector<uint8_t>;
using Pairs = std::vector<std::pair<int32_t, std::wstring>>;

std::wstring mapStr(const CString& text) {
  return std::wstring(text, text.GetLength());
}

Pairs pairsOf(const CIdNameDoubleMap& map) {
  Pairs pairs;
  for (auto it = map.begin(); it != map.end(); ++it)
    pairs.emplace_back(map.get_id(it), mapStr(map.get_name(it)));
  return pairs;
}

Pairs lookupsOf(const CIdNameDoubleMap& map) {
  Pairs pairs;
  for (const auto& entry : map.TheNameIdMap())
    pairs.emplace_back(entry.second, mapStr(entry.first));
  return pairs;
}

Bytes written(const CIdNameDoubleMap& map) {
  CMemFile file;
  map.to_file(file);
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Reads the form from a copy of the bytes; returns the file exception's cause
// or CFileException::none.
int readInto(CIdNameDoubleMap& map, Bytes bytes) {
  CMemFile file;
  if (!bytes.empty())
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  try {
    map.from_file(file);
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CFileException::none;
}

// The map of two names: id 0 named a, id 7 named ü.
const Bytes AUmlautForm = {
    0x00, 0x00, 0x00, 0x00,  // reserved
    0x02, 0x00,              // count
    0x00, 0x00, 0x00, 0x00, 0x01, 'a',
    0x07, 0x00, 0x00, 0x00, 0x02, 0xC3, 0xBC,
};

}  // namespace

TEST(IdNameDoubleMapTest, NewNamesGetTheSmallestFreeId) {
  CIdNameDoubleMap map;
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.insert(L"a"), 0);
  EXPECT_EQ(map.insert(L"b"), 1);
  EXPECT_EQ(map.insert(L"c"), 2);
  map.erase(1);
  EXPECT_FALSE(map.knows_id(1));
  EXPECT_EQ(map.get_id(L"b"), -1);
  EXPECT_EQ(map.insert(L"d"), 1);
  EXPECT_EQ(map.insert(L"a"), 0);
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(pairsOf(map), (Pairs{{0, L"a"}, {1, L"d"}, {2, L"c"}}));

  // Names are told apart by case.
  EXPECT_EQ(map.insert(L"A"), 3);
  EXPECT_EQ(map.get_id(L"a"), 0);
  EXPECT_EQ(map.get_id(L"A"), 3);
}

TEST(IdNameDoubleMapTest, MissingEntries) {
  CIdNameDoubleMap map;
  map.insert(4, L"x");
  EXPECT_EQ(map.get_id(L"y"), -1);
  EXPECT_EQ(&map.get_name(5), &CIdNameDoubleMap::m_emptyString);
  EXPECT_TRUE(map.get_name(5).IsEmpty());
  map.erase(99);  // nothing to erase
  EXPECT_EQ(pairsOf(map), (Pairs{{4, L"x"}}));
  // An explicit id -1 looks like an unknown name.
  map.insert(-1, L"m");
  EXPECT_EQ(map.get_id(L"m"), -1);
  EXPECT_TRUE(map.knows_id(-1));
}

TEST(IdNameDoubleMapTest, ANameUnderASecondId) {
  CIdNameDoubleMap map;
  map.insert(L"a");
  map.insert(5, L"a");
  EXPECT_EQ(mapStr(map.get_name(5)), L"a");
  EXPECT_EQ(mapStr(map.get_name(0)), L"a");
  EXPECT_EQ(map.get_id(L"a"), 0);
  map.insert(5, L"a");  // the same pair again changes nothing
  EXPECT_EQ(map.size(), 2u);
}

TEST(IdNameDoubleMapTest, RenamingAnIdTakesTheNameFromItsHolder) {
  CIdNameDoubleMap map;
  map.insert(0, L"a");
  map.insert(3, L"x");
  map.insert(0, L"x");
  EXPECT_FALSE(map.knows_id(3));
  EXPECT_EQ(mapStr(map.get_name(0)), L"x");
  EXPECT_EQ(map.get_id(L"a"), -1);
  EXPECT_EQ(map.get_id(L"x"), 0);
  EXPECT_EQ(lookupsOf(map), (Pairs{{0, L"x"}}));

  // A rename to a name nobody has.
  map.insert(0, L"y");
  EXPECT_EQ(pairsOf(map), (Pairs{{0, L"y"}}));
  EXPECT_EQ(lookupsOf(map), (Pairs{{0, L"y"}}));
}

TEST(IdNameDoubleMapTest, MarkAndSweep) {
  CIdNameDoubleMap map;
  for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
    map.insert(name);
  map.collect_ids();
  map.id_in_use(1);
  map.id_in_use(3);
  map.id_in_use(42);  // unknown ids are harmless
  map.remove_unused_ids();
  EXPECT_EQ(pairsOf(map), (Pairs{{1, L"b"}, {3, L"d"}}));
  EXPECT_EQ(lookupsOf(map), (Pairs{{1, L"b"}, {3, L"d"}}));
  // The set is empty again: a second sweep removes nothing.
  map.remove_unused_ids();
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.insert(L"e"), 0);
}

TEST(IdNameDoubleMapTest, CopiesAreIndependent) {
  CIdNameDoubleMap map;
  map.insert(L"a");
  map.insert(L"b");
  CIdNameDoubleMap copy(map);
  map.erase(0);
  EXPECT_EQ(pairsOf(copy), (Pairs{{0, L"a"}, {1, L"b"}}));
  CIdNameDoubleMap assigned;
  assigned.insert(L"z");
  assigned = copy;
  EXPECT_EQ(pairsOf(assigned), (Pairs{{0, L"a"}, {1, L"b"}}));
  CIdNameDoubleMap& self = assigned;
  assigned = self;
  EXPECT_EQ(lookupsOf(assigned), (Pairs{{0, L"a"}, {1, L"b"}}));
  assigned.reset();
  EXPECT_TRUE(assigned.empty());
  EXPECT_TRUE(assigned.TheNameIdMap().empty());
}

// A shared revision promises the same entries: every change, through any
// entry point, renews it, and a copy or an assignment takes it over.
TEST(IdNameDoubleMapTest, ARevisionIsSharedOnlyByMapsOfTheSameEntries) {
  CIdNameDoubleMap base;
  base.insert(0, L"a");
  base.insert(1, L"b");
  base.insert(2, L"c");
  const Bytes form = written(base);
  const Bytes other = written([] {
    CIdNameDoubleMap m;
    m.insert(0, L"a");
    m.insert(7, L"x");
    return m;
  }());
  const struct {
    const char* name;
    std::function<void(CIdNameDoubleMap&)> change;
  } cases[] = {
      {"a new name", [](CIdNameDoubleMap& m) { m.insert(L"d"); }},
      {"a new pair", [](CIdNameDoubleMap& m) { m.insert(5, L"e"); }},
      {"an id renamed", [](CIdNameDoubleMap& m) { m.insert(1, L"z"); }},
      {"a name moved to another id", [](CIdNameDoubleMap& m) { m.insert(4, L"a"); }},
      {"an id erased", [](CIdNameDoubleMap& m) { m.erase(2); }},
      {"reset", [](CIdNameDoubleMap& m) { m.reset(); }},
      {"a sweep", [](CIdNameDoubleMap& m) {
         m.collect_ids();
         m.id_in_use(0);
         m.remove_unused_ids();
       }},
      {"another form read", [&other](CIdNameDoubleMap& m) { ASSERT_EQ(readInto(m, other), CFileException::none); }},
      {"assigned another map", [](CIdNameDoubleMap& m) {
         CIdNameDoubleMap q;
         q.insert(L"q");
         m = q;
       }},
  };
  for (const auto& c : cases) {
    CIdNameDoubleMap copy(base);
    EXPECT_EQ(copy.revision(), base.revision()) << c.name;
    c.change(copy);
    EXPECT_NE(copy.revision(), base.revision()) << c.name;
    const CIdNameDoubleMap again(copy);
    EXPECT_EQ(again.revision(), copy.revision()) << c.name;
    EXPECT_EQ(pairsOf(again), pairsOf(copy)) << c.name;
    CIdNameDoubleMap assigned;
    assigned = copy;
    EXPECT_EQ(assigned.revision(), copy.revision()) << c.name;
    EXPECT_EQ(lookupsOf(assigned), lookupsOf(copy)) << c.name;
  }
  // Unchanged entries may take a new revision (reading the same form
  // again); no change keeps it, and no two fresh changes share one.
  CIdNameDoubleMap reread(base);
  ASSERT_EQ(readInto(reread, form), CFileException::none);
  EXPECT_EQ(pairsOf(reread), pairsOf(base));
  CIdNameDoubleMap looked(base);
  EXPECT_EQ(looked.insert(L"b"), 1);
  EXPECT_EQ(looked.get_id(L"c"), 2);
  EXPECT_EQ(looked.revision(), base.revision());
  CIdNameDoubleMap one(base), two(base);
  one.insert(L"d");
  two.insert(L"d");
  EXPECT_NE(one.revision(), two.revision());
}

// get_name answers from a table by id for small ids: after every kind of
// change it must give what the id/name entries hold, for ids inside and
// beyond the table, also in copies and after reading a form.
TEST(IdNameDoubleMapTest, NamesByIdFollowEveryChange) {
  const auto expectLookups = [](const CIdNameDoubleMap& map, const char* step) {
    for (int32_t id = -3; id < 400; ++id) {
      const auto found = map.TheIdNameMap().find(id);
      const std::wstring expected = found == map.TheIdNameMap().end() ? L"" : mapStr(found->second);
      ASSERT_EQ(mapStr(map.get_name(id)), expected) << step << ", id " << id;
    }
  };
  CIdNameDoubleMap map;
  map.insert(300, L"far");  // beyond the table of an empty map
  expectLookups(map, "far id first");
  CString name;
  for (int i = 0; i < 150; ++i) {
    name.Format(L"n%d", i);
    map.insert(name);
  }
  expectLookups(map, "table grown over the far id");
  map.insert(5, L"n7");  // renames 5 and takes the name from 7
  expectLookups(map, "renamed");
  map.erase(3);
  map.erase(300);
  map.insert(L"again");  // fills the gap at 3
  expectLookups(map, "erased and refilled");
  map.collect_ids();
  for (int32_t id = 0; id < 150; id += 2)
    map.id_in_use(id);
  map.remove_unused_ids();
  expectLookups(map, "swept");

  CIdNameDoubleMap copy(map);
  CIdNameDoubleMap assigned;
  assigned.insert(1, L"old");
  assigned = map;
  map.reset();
  expectLookups(map, "reset");
  expectLookups(copy, "copy");
  expectLookups(assigned, "assignment");

  CIdNameDoubleMap read;
  read.insert(0, L"x");
  read.insert(1, L"y");
  ASSERT_EQ(readInto(read, AUmlautForm), CFileException::none);
  expectLookups(read, "read");
  EXPECT_EQ(mapStr(read.get_name(1)), L"");
  EXPECT_EQ(mapStr(read.get_name(7)), L"\x00FC");
}

TEST(IdNameDoubleMapTest, DumpString) {
  CIdNameDoubleMap map;
  map.insert(7, L"seven");
  map.insert(1234, L"big");
  CString text = L"old";
  map.DumpString(text, L"Modes");
  EXPECT_EQ(mapStr(text), L"Modes\n\t  7 \tseven\n\t1234 \tbig\n");
  map.DumpTrace(L"Modes");
}

TEST(IdNameDoubleMapTest, WritesTheFormByteForByte) {
  CIdNameDoubleMap map;
  map.insert(0, L"a");
  map.insert(7, L"\x00FC");
  EXPECT_EQ(written(map), AUmlautForm);

  EXPECT_EQ(written(CIdNameDoubleMap()), (Bytes{0, 0, 0, 0, 0, 0}));

  // Signed ids, an empty name, ids in ascending order whatever the insertion order.
  CIdNameDoubleMap other;
  other.insert(300, L"");
  other.insert(-2, L"\x20AC");  // euro sign: three UTF-8 bytes
  EXPECT_EQ(written(other), (Bytes{0, 0, 0, 0, 2, 0,
                                   0xFE, 0xFF, 0xFF, 0xFF, 3, 0xE2, 0x82, 0xAC,
                                   0x2C, 0x01, 0x00, 0x00, 0}));
}

TEST(IdNameDoubleMapTest, ReadingReplacesThePreviousContent) {
  CIdNameDoubleMap map;
  map.insert(0, L"z");
  map.insert(9, L"q");
  ASSERT_EQ(readInto(map, AUmlautForm), CFileException::none);
  EXPECT_EQ(pairsOf(map), (Pairs{{0, L"a"}, {7, L"\x00FC"}}));
  EXPECT_EQ(lookupsOf(map), (Pairs{{0, L"a"}, {7, L"\x00FC"}}));
  EXPECT_EQ(map.get_id(L"z"), -1);
  EXPECT_EQ(map.get_id(L"q"), -1);

  // The reserved field is not examined.
  Bytes reserved = AUmlautForm;
  reserved[0] = 0xEF;
  reserved[3] = 0xDE;
  CIdNameDoubleMap fresh;
  ASSERT_EQ(readInto(fresh, reserved), CFileException::none);
  EXPECT_EQ(pairsOf(fresh), (Pairs{{0, L"a"}, {7, L"\x00FC"}}));

  // An empty form empties the map.
  ASSERT_EQ(readInto(fresh, Bytes{0, 0, 0, 0, 0, 0}), CFileException::none);
  EXPECT_TRUE(fresh.empty());
  EXPECT_TRUE(fresh.TheNameIdMap().empty());
}

TEST(IdNameDoubleMapTest, ATruncatedFormIsReportedAndChangesNothing) {
  for (size_t length = 0; length < AUmlautForm.size(); ++length) {
    CIdNameDoubleMap map;
    map.insert(0, L"z");
    map.insert(9, L"q");
    const Bytes cut(AUmlautForm.begin(), AUmlautForm.begin() + static_cast<long>(length));
    EXPECT_EQ(readInto(map, cut), CFileException::endOfFile) << length;
    EXPECT_EQ(pairsOf(map), (Pairs{{0, L"z"}, {9, L"q"}})) << length;
    EXPECT_EQ(lookupsOf(map), (Pairs{{9, L"q"}, {0, L"z"}})) << length;  // in name order
  }
  // A count larger than the entries that follow.
  Bytes overCount = AUmlautForm;
  overCount[4] = 3;
  CIdNameDoubleMap map;
  EXPECT_EQ(readInto(map, overCount), CFileException::endOfFile);
  EXPECT_TRUE(map.empty());
}

TEST(IdNameDoubleMapTest, ANameThatIsNoUtf8IsReported) {
  Bytes corrupt = AUmlautForm;
  corrupt[17] = 0xFF;
  CIdNameDoubleMap map;
  map.insert(0, L"z");
  EXPECT_EQ(readInto(map, corrupt), CFileException::invalidFile);
  EXPECT_EQ(pairsOf(map), (Pairs{{0, L"z"}}));
}

// A zero byte ends a name for the lookups but not for its length: such names
// would make two names of one ("a" and "a\0b") and the lookups disagree.
TEST(IdNameDoubleMapTest, ANameHoldingAZeroByteIsReported) {
  const Bytes forms[] = {
      {0, 0, 0, 0, 0x01, 0x00, 0x07, 0, 0, 0, 0x03, 'a', 0x00, 'b'},
      {0, 0, 0, 0, 0x02, 0x00, 0x00, 0, 0, 0, 0x01, 'a', 0x07, 0, 0, 0, 0x02, 'a', 0x00},
      {0, 0, 0, 0, 0x01, 0x00, 0x07, 0, 0, 0, 0x01, 0x00},
  };
  for (const Bytes& form : forms) {
    CIdNameDoubleMap map;
    map.insert(0, L"z");
    EXPECT_EQ(readInto(map, form), CFileException::invalidFile);
    EXPECT_EQ(pairsOf(map), (Pairs{{0, L"z"}}));
    EXPECT_EQ(lookupsOf(map), (Pairs{{0, L"z"}}));
  }
}

TEST(IdNameDoubleMapTest, FormsFollowEachOtherInOneFile) {
  CIdNameDoubleMap modes, units;
  modes.insert(L"Hochlauf");
  modes.insert(L"Auslauf");
  units.insert(3, L"\x00B5m");
  units.insert(1, L"m/s\x00B2");

  CMemFile file;
  const BYTE lead[3] = {1, 2, 3};
  file.Write(lead, 3);
  modes.to_file(file);
  units.to_file(file);
  const ULONGLONG end = file.GetPosition();

  file.Seek(3, CFile::begin);
  CIdNameDoubleMap modesBack, unitsBack;
  modesBack.from_file(file);
  unitsBack.from_file(file);
  EXPECT_EQ(file.GetPosition(), end);
  EXPECT_EQ(pairsOf(modesBack), pairsOf(modes));
  EXPECT_EQ(pairsOf(unitsBack), pairsOf(units));
}

TEST(IdNameDoubleMapTest, AWrittenMapReadsBackIdentical) {
  CIdNameDoubleMap map;
  for (const wchar_t* name : {L"Drehzahl", L"Moment", L"\x6E29\x5EA6", L"Stra\x00DF" L"e", L"", L"\xD83D\xDE00"})
    map.insert(name);
  map.insert(1000, L"Moment");  // a name under two ids
  map.insert(-5, L"negativ");

  CIdNameDoubleMap intoEmpty;
  ASSERT_EQ(readInto(intoEmpty, written(map)), CFileException::none);
  EXPECT_EQ(pairsOf(intoEmpty), pairsOf(map));
  EXPECT_EQ(lookupsOf(intoEmpty), lookupsOf(map));

  // Reading into a map that held other pairs under the same names gives the
  // same map, lookups included.
  CIdNameDoubleMap intoFilled;
  intoFilled.insert(2000, L"Moment");
  intoFilled.insert(3, L"Drehzahl");
  intoFilled.insert(0, L"alt");
  ASSERT_EQ(readInto(intoFilled, written(map)), CFileException::none);
  EXPECT_EQ(pairsOf(intoFilled), pairsOf(map));
  EXPECT_EQ(lookupsOf(intoFilled), lookupsOf(map));
  EXPECT_EQ(intoFilled.get_id(L"Moment"), 1);
}

TEST(IdNameDoubleMapTest, ThroughAFileOnDisk) {
  wchar_t folder[MAX_PATH], path[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"idn", 0, path);
  CIdNameDoubleMap map;
  map.insert(L"Getriebe");
  map.insert(12, L"\x00C4nderung");
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    map.to_file(file);
  }
  CIdNameDoubleMap back;
  {
    CFile file(path, CFile::modeRead);
    EXPECT_EQ(file.GetLength(), 6u + 5 + 8 + 5 + 9);
    back.from_file(file);
  }
  DeleteFileW(path);
  EXPECT_EQ(pairsOf(back), pairsOf(map));
}

TEST(IdNameDoubleMapTest, LimitsOfTheForm) {
  // A name beyond 255 UTF-8 bytes is cut at the last whole character.
  CIdNameDoubleMap map;
  map.insert(0, CString(L'\x00FC', 200));  // 400 bytes
  const Bytes form = written(map);
  ASSERT_EQ(form.size(), 6u + 5 + 254);
  EXPECT_EQ(form[10], 254);
  CIdNameDoubleMap back;
  ASSERT_EQ(readInto(back, form), CFileException::none);
  EXPECT_EQ(mapStr(back.get_name(0)), std::wstring(127, L'\x00FC'));

  // More ids than the 16-bit count holds: refused before anything is written.
  CIdNameDoubleMap huge;
  CString name;
  for (int32_t id = 0; id <= 0xFFFF; ++id) {
    name.Format(L"n%d", id);
    huge.insert(id, name);
  }
  CMemFile file;
  EXPECT_THROW(huge.to_file(file), std::length_error);
  EXPECT_EQ(file.GetLength(), 0u);
  huge.erase(0);
  huge.to_file(file);
  EXPECT_GT(file.GetLength(), 6u + 0xFFFFu * 5);
}
