// The file tables: the table form against fixtures built byte by byte, reads
// that keep the table whole when they fail, and the dump lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "support/MessageCapture.h"
#include "support/ByteBuilder.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace filetablestest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::ByteBuilder;

// The write's answer arrives through answered rather than the return value, so a refused write is
// reported here in every caller, while the bytes written so far are still returned for the
// comparison that follows.
Bytes Written(const CQParamFileTable& table) {
  bool answered = false;
  Bytes bytes = tobrekktest::WrittenBytes([&](CFile& file) { return table.Write(file); }, &answered);
  EXPECT_TRUE(answered);
  return bytes;
}

// Reads the bytes; the file position where reading stopped goes to *stopped.
bool ReadBytes(CQParamFileTable& table, const Bytes& bytes, ULONGLONG* stopped = nullptr) {
  // The memory file works directly on the vector's storage, so bytes must outlive it. Its
  // constructor wants a non-const pointer, hence the cast; reading leaves the bytes as they are.
  // An empty vector gives length 0, which the short-header test relies on.
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  const bool ok = table.Read(file);
  // The position is stored for a failed read as well, because several tests tell from it how far
  // reading came before it was refused.
  if (stopped)
    *stopped = file.GetPosition();
  return ok;
}

// The leading 28 is the header's own length: 4 for that field, 8 for the marker, and four integers
// of 4 bytes for form version, key version, value version and record count. The builder is
// returned by value so callers can append records; count must match what they append, unless a
// test wants a mismatch.
ByteBuilder Header(std::uint32_t keyVersion, std::uint32_t valueVersion, std::uint32_t count) {
  ByteBuilder b;
  b.U32(28).Raw(std::string("++++++++")).U32(2).U32(keyVersion).U32(valueVersion).U32(count);
  return b;
}

// Appends 24 bytes, six integers of 4 bytes, and returns the same builder so that the record's
// value can be chained on. The order must stay that of the QClavis constructor, since tests
// compare the two.
ByteBuilder& Clavis(ByteBuilder& b, int a, int c, int d, int e, int f, int g) {
  return b.U32(a).U32(c).U32(d).U32(e).U32(f).U32(g);
}

// The key map fixture: (0, ..., 0) -> 9, then (1, ..., 6) -> 7, in key order.
Bytes KeyMapFixture() {
  // The size is 28 for the header plus two records of 24 + 4 bytes, 84 in all. The tests name that
  // figure, so another record here means changing them too.
  ByteBuilder b = Header(1, 1, 2);
  Clavis(b, 0, 0, 0, 0, 0, 0).U32(9);
  Clavis(b, 1, 2, 3, 4, 5, 6).U32(7);
  return b.Get();
}

// Copies the table into a vector in iteration order, so comparing two results checks the order of
// the rows as well as their keys and ids.
std::vector<std::pair<QClavis, int>> Entries(const TobrekkPalvornKeyTable& table) {
  std::vector<std::pair<QClavis, int>> entries;
  for (const auto& [key, id] : table)
    entries.emplace_back(key, id.idx[0]);
  return entries;
}

// A history record: the seven key integers, then value, position, limit
// type, reserved, limit and average.
ByteBuilder& HistoryRecord(ByteBuilder& b, int index, float value) {
  // A record takes 52 bytes: 28 for the seven key integers and 24 for the six value fields.
  // Callers choose just the last key integer and the value; the rest is fixed, and the limit type
  // is written as 2, which reads back as upper_limit.
  Clavis(b, 1, 2, 3, 4, 5, 6).U32(index);
  return b.F32(value).F32(0).U32(2).U32(0).F32(15).F32(11.75f);
}

TEST(FileTables, AnEmptyTableIsItsHeaderAndReadsBackEmpty) {
  TobrekkPalvornKeyTable table(L"<EvTrackScalarStorePalvorn2KeyTable>");
  // Spelled out by hand instead of through Header(), so this test also pins the byte order: 28 is
  // stored as 1c 00 00 00, lowest byte first. After the marker come form version 2, both record
  // versions 1 and count 0.
  const Bytes expected = {0x1c, 0, 0, 0, '+', '+', '+', '+', '+', '+', '+', '+', 2, 0, 0, 0,
                          1,    0, 0, 0, 1,   0,   0,   0,   0,   0,   0,   0};
  EXPECT_EQ(Written(table), expected);
  // The row put in here has to vanish: a successful read replaces the contents, even when the file
  // holds no records.
  table.insert({QClavis(1, 1, 1, 1, 1, 1), QIdx1(3)});
  EXPECT_TRUE(ReadBytes(table, expected));
  EXPECT_TRUE(table.empty());
}

TEST(FileTables, AKeyMapIsWrittenInKeyOrderAndReadBack) {
  TobrekkPalvornKeyTable table(L"<EvTrackCurveStorePalvorn2KeyTable>");
  // The larger key is inserted first. The fixture has the zero key first, so the bytes match only
  // if writing follows key order and not the order of insertion.
  table.insert({QClavis(1, 2, 3, 4, 5, 6), QIdx1(7)});
  table.insert({QClavis(0, 0, 0, 0, 0, 0), QIdx1(9)});
  const Bytes fixture = KeyMapFixture();
  ASSERT_EQ(fixture.size(), 84u);
  EXPECT_EQ(Written(table), fixture);

  TobrekkPalvornKeyTable read(L"<EvTrackCurveStorePalvorn2KeyTable>");
  ULONGLONG stopped = 0;
  // Reading must end exactly at byte 84, the end of the fixture. A table may be followed by other
  // data in a file, so one byte too many or too few would matter.
  ASSERT_TRUE(ReadBytes(read, fixture, &stopped));
  EXPECT_EQ(stopped, 84u);
  EXPECT_EQ(Entries(read), Entries(table));
}

// A version number is checked when a record needs it, not with the header. That is why a table
// with count 0 is accepted whatever its record versions say, while the same version with one
// record is refused.
TEST(FileTables, RecordVersionsAreCheckedPerRecord) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool ok;
    ULONGLONG stopped;
  };
  ByteBuilder keyTwo = Header(2, 1, 1);
  Clavis(keyTwo, 1, 2, 3, 4, 5, 6).U32(7);
  ByteBuilder valueTwo = Header(1, 2, 1);
  Clavis(valueTwo, 1, 2, 3, 4, 5, 6).U32(7);
  // The stop positions show which check refused. A bad key version stops at 28, right after the
  // header and before any key byte. A bad value version stops at 28 + 24 = 52, once the six key
  // integers have been read.
  const Case cases[] = {
      {"key version 2 with a record", keyTwo.Get(), false, 28},
      {"key version 2 without records", Header(2, 1, 0).Get(), true, 28},
      {"value version 2 of a key map, after the key group", valueTwo.Get(), false, 52},
      {"value version 9 without records", Header(1, 9, 0).Get(), true, 28},
  };
  for (const Case& c : cases) {
    TobrekkPalvornKeyTable table(L"<EvTrackScalarStorePalvorn2KeyTable>");
    // This row tells the two outcomes apart: a good read of zero records leaves size 0, a refused
    // read leaves this one row and size 1.
    table.insert({QClavis(9, 9, 9, 9, 9, 9), QIdx1(1)});
    ULONGLONG stopped = 0;
    EXPECT_EQ(ReadBytes(table, c.bytes, &stopped), c.ok) << c.what;
    EXPECT_EQ(stopped, c.stopped) << c.what;
    EXPECT_EQ(table.size(), c.ok ? 0u : 1u) << c.what << ": a failed read keeps the table";
  }
}

// The stop position is 28 for the header plus 28 for a key of seven integers, 56. The key map in
// the test above stops at 52 because its key has one integer less.
TEST(FileTables, AHistoryOfValueVersionTwoFailsAfterTheFirstKey) {
  ByteBuilder b = Header(1, 2, 1);
  HistoryRecord(b, 0, 12.5f);
  TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
  ULONGLONG stopped = 0;
  EXPECT_FALSE(ReadBytes(table, b.Get(), &stopped));
  EXPECT_EQ(stopped, 56u);
}

TEST(FileTables, AWrongMarkerOrAShortHeaderFails) {
  TobrekkPalvornKeyTable table(L"<EvTrackScalarStorePalvorn2KeyTable>");
  table.insert({QClavis(9, 9, 9, 9, 9, 9), QIdx1(1)});
  // Everything but the marker's last character is valid here, so the marker alone causes the
  // refusal. The second read gets no bytes at all and fails on the header.
  ByteBuilder marker;
  marker.U32(28).Raw(std::string("+++++++-")).U32(2).U32(1).U32(1).U32(0);
  EXPECT_FALSE(ReadBytes(table, marker.Get()));
  EXPECT_FALSE(ReadBytes(table, Bytes{}));
  // One check after both reads is enough, since a row lost in either of them would still be
  // missing here.
  EXPECT_EQ(table.size(), 1u);
}

TEST(FileTables, AFormatVersionOneHeaderHasNoRecordVersions) {
  ByteBuilder b;
  // The older header lacks the two record versions, so its length is 4 + 8 + 4 + 4 = 20. The
  // record behind it has the same layout as key and value version 1 in the newer form: 24 key
  // bytes, then the id.
  b.U32(20).Raw(std::string("++++++++")).U32(1).U32(1);
  Clavis(b, 1, 2, 3, 4, 5, 6).U32(7);
  TobrekkPalvornKeyTable table(L"<EvTrackScalarStorePalvorn2KeyTable>");
  ASSERT_TRUE(ReadBytes(table, b.Get()));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->second.idx[0], 7);
}

// Both records carry index 4, hence equal keys. The repeat is no error: reading goes on, drops the
// value 2.0 and keeps 1.0.
TEST(FileTables, TheFirstRecordOfAKeyWins) {
  ByteBuilder b = Header(1, 1, 2);
  HistoryRecord(b, 4, 1.0f);
  HistoryRecord(b, 4, 2.0f);
  TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
  ASSERT_TRUE(ReadBytes(table, b.Get()));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->second.Value(), 1.0f);
}

// Every cut of a fixture fails and keeps what the table held.
TEST(FileTables, EveryCutFixtureFailsAndLeavesTheTable) {
  // With three records the history takes 28 + 3 * 52 = 184 bytes, so the cuts below fall inside
  // the header, inside keys, inside values and exactly between records.
  ByteBuilder history = Header(1, 1, 3);
  for (int index = 0; index < 3; ++index)
    HistoryRecord(history, index, 1.0f + index);
  const Bytes keyMap = KeyMapFixture();
  const Bytes values = history.Get();
  // The loop stops short of the full size, which would read successfully. A cut at 28 is the
  // telling one: the header is whole but announces two records that do not follow.
  for (std::size_t size = 0; size < keyMap.size(); ++size) {
    TobrekkPalvornKeyTable table(L"<EvTrackScalarStorePalvorn2KeyTable>");
    table.insert({QClavis(9, 9, 9, 9, 9, 9), QIdx1(1)});
    EXPECT_FALSE(ReadBytes(table, Bytes(keyMap.begin(), keyMap.begin() + static_cast<std::ptrdiff_t>(size))))
        << size;
    // This has to be an ASSERT, because the next line dereferences begin(), which an empty table
    // does not allow.
    ASSERT_EQ(table.size(), 1u) << size;
    EXPECT_EQ(table.begin()->first, QClavis(9, 9, 9, 9, 9, 9)) << size;
  }
  for (std::size_t size = 0; size < values.size(); ++size) {
    TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
    // The key differs from those in the fixture, so a partly read table could not be mistaken for
    // the row that was there before.
    table.insert({QIdx7(9, 9, 9, 9, 9, 9, 9), TobrekkStoreSValue()});
    EXPECT_FALSE(ReadBytes(table, Bytes(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size))))
        << size;
    ASSERT_EQ(table.size(), 1u) << size;
    EXPECT_EQ(table.begin()->first, QIdx7(9, 9, 9, 9, 9, 9, 9)) << size;
  }
}

TEST(FileTables, AHistoryRecordKeepsItsSixFieldsAndGetsADefaultHeader) {
  ByteBuilder b = Header(1, 1, 1);
  // Index 3 becomes the last integer of the QIdx7 key; the six fields behind it are checked one by
  // one below.
  HistoryRecord(b, 3, 12.5f);
  TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
  ASSERT_TRUE(ReadBytes(table, b.Get()));
  ASSERT_EQ(table.size(), 1u);
  const auto& [key, value] = *table.begin();
  EXPECT_EQ(key, QIdx7(1, 2, 3, 4, 5, 6, 3));
  EXPECT_EQ(value.Value(), 12.5f);
  EXPECT_EQ(value.Position(), 0.0f);
  EXPECT_EQ(value.LimitType(), QVLimitBase::upper_limit);
  EXPECT_EQ(value.Reserved(), 0);
  EXPECT_EQ(value.Limit(), 15.0f);
  EXPECT_EQ(value.Average(), 11.75f);
  // The file holds no context, so this comes from a newly made header: 22 is 2 + 4 + 16, bits 1, 2
  // and 4.
  EXPECT_EQ(value.context(), 22u);
  for (int slot = 0; slot < 16; ++slot)
    EXPECT_FALSE(value.set_point().is_def(slot)) << "no set-point slot is defined: " << slot;
  // Writing the read table gives the same bytes again, so the default header that was added in
  // reading does not reach the file.
  EXPECT_EQ(Written(table), b.Get());
}

// Version 1 records hold no learning times and take the clock's instead. A constant makes those
// times comparable.
std::int64_t FixedClock() { return 1700000000; }

// The learn clock is set through a free function and so is shared by the whole program. It is set
// before each test and handed back afterwards, so that the constant time does not reach tests
// outside this fixture.
class LearnTables : public ::testing::Test {
protected:
  void SetUp() override { TobrekkSetLearnClock(&FixedClock); }
  void TearDown() override { TobrekkSetLearnClock(nullptr); }
};

// Nine fields, 36 bytes: values still to learn, count 3, learning 1, first time 100, last time
// 200, mean and square mean. Each time has 8 bytes, written as low half then high half. The square
// mean follows from the mean, so 2.0 is stored with 4.0.
ByteBuilder& LearnRecordV2(ByteBuilder& b, int toLearn, float mean) {
  return b.U32(toLearn).U32(3).U32(1).U32(100).U32(0).U32(200).U32(0).F32(mean).F32(mean * mean);
}

TEST_F(LearnTables, LearnedSingleValuesOfVersionsTwoAndOne) {
  ByteBuilder v2 = Header(1, 2, 1);
  Clavis(v2, 1, 2, 3, 4, 5, 6);
  LearnRecordV2(v2, 5, 2.0f);
  TobrekkLearnSValueTable table(L"<EvLearnSValue>");
  ASSERT_TRUE(ReadBytes(table, v2.Get()));
  ASSERT_EQ(table.size(), 1u);
  // This reference points into the table. The next successful read replaces the rows, so it must
  // not be used beyond the write below.
  const TobrekkLearnSValue& item = table.begin()->second;
  EXPECT_EQ(item.ToLearn(), 5);
  EXPECT_EQ(item.Count(), 3u);
  EXPECT_EQ(item.FirstLearnTime(), 100);
  EXPECT_EQ(item.LastLearnTime(), 200);
  EXPECT_EQ(item.SquareMean(), 4.0f);
  EXPECT_EQ(Written(table), v2.Get());

  ByteBuilder v1 = Header(1, 1, 1);
  // The version 1 record is the version 2 record without the two times: 20 bytes instead of 36.
  Clavis(v1, 1, 2, 3, 4, 5, 6).U32(-1).U32(7).U32(0).F32(1.5f).F32(2.25f);
  ASSERT_TRUE(ReadBytes(table, v1.Get()));
  const TobrekkLearnSValue& old = table.begin()->second;
  EXPECT_EQ(old.ToLearn(), -1);
  EXPECT_EQ(old.Count(), 7u);
  EXPECT_EQ(old.Learning(), 0);
  EXPECT_EQ(old.Mean(), 1.5f);
  EXPECT_EQ(old.FirstLearnTime(), FixedClock()) << "the moment reading began";
  EXPECT_EQ(old.LastLearnTime(), FixedClock());

  // The record's bytes are the valid ones of version 2 and just the number in the header differs,
  // so the refusal rests on the version. The count of 7 below belongs to the version 1 row read
  // before.
  ByteBuilder v3 = Header(1, 3, 1);
  Clavis(v3, 1, 2, 3, 4, 5, 6);
  LearnRecordV2(v3, 5, 2.0f);
  EXPECT_FALSE(ReadBytes(table, v3.Get())) << "a version this program never wrote";
  EXPECT_EQ(table.begin()->second.Count(), 7u);
}

TEST_F(LearnTables, ALearnedTrackIsOneRecordPerPoint) {
  TobrekkLearnTrackTable table(L"<EvLearnTrack>");
  // The points go in out of order on purpose: position 0x10000 before -1, and track 2 before track
  // 0. The expected bytes have tracks ascending and, within a track, positions ascending as signed
  // numbers.
  table[QIdx1(2)].emplace(0x10000, TobrekkLearnSValue(5, 3, 1, 2.0f, 4.0f));
  table[QIdx1(2)].emplace(-1, TobrekkLearnSValue(5, 3, 1, 1.0f, 1.0f));
  table[QIdx1(0)].emplace(7, TobrekkLearnSValue(5, 3, 1, 3.0f, 9.0f));
  for (auto& track : table)
    for (auto& point : track.second) {
      // The constructor takes no times, so they are set to the 100 and 200 that LearnRecordV2
      // writes.
      point.second.FirstLearnTime() = 100;
      point.second.LastLearnTime() = 200;
    }
  // The count is that of points, 3, and not that of the two tracks. Each record repeats its track,
  // followed by a position of 8 bytes, low half first.
  ByteBuilder b = Header(1, 2, 3);
  b.U32(0).U32(7).U32(0);
  LearnRecordV2(b, 5, 3.0f);
  // Position -1 fills both halves with ones. Writing a zero high half would turn it into
  // 4294967295.
  b.U32(2).U32(0xFFFFFFFF).U32(0xFFFFFFFF);
  LearnRecordV2(b, 5, 1.0f);
  b.U32(2).U32(0x10000).U32(0);
  LearnRecordV2(b, 5, 2.0f);
  EXPECT_EQ(Written(table), b.Get());

  // A repeated point keeps the first record.
  ByteBuilder repeated = Header(1, 2, 2);
  repeated.U32(4).U32(9).U32(0);
  LearnRecordV2(repeated, 1, 1.0f);
  repeated.U32(4).U32(9).U32(0);
  LearnRecordV2(repeated, 2, 2.0f);
  ASSERT_TRUE(ReadBytes(table, repeated.Get()));
  ASSERT_EQ(table.size(), 1u);
  // The sizes are asserted before the lookups because operator[] adds a missing track or point,
  // which would hide a record that was not read.
  ASSERT_EQ(table[QIdx1(4)].size(), 1u);
  EXPECT_EQ(table[QIdx1(4)][9].ToLearn(), 1);

  const Bytes whole = repeated.Get();
  // One missing byte at the very end is enough to refuse the table, and the point from the read
  // before stays.
  EXPECT_FALSE(ReadBytes(table, Bytes(whole.begin(), whole.end() - 1)));
  EXPECT_EQ(table.points(), 1u);

  // Records out of key order still land in their tracks; a repeat that
  // comes back after another track keeps the first record too.
  ByteBuilder mixed = Header(1, 2, 5);
  // In file order, (3,5) and (1,8) are new, (3,2) joins track 3, then (1,8) and (3,5) repeat and
  // are dropped. That leaves two tracks and three points, with the numbers to learn 1, 2 and 3
  // from the first three records.
  for (const auto& [track, position, toLearn] :
       std::vector<std::tuple<int, int, int>>{{3, 5, 1}, {1, 8, 2}, {3, 2, 3}, {1, 8, 4}, {3, 5, 5}}) {
    mixed.U32(track).U32(position).U32(0);
    LearnRecordV2(mixed, toLearn, 1.0f);
  }
  ASSERT_TRUE(ReadBytes(table, mixed.Get()));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.points(), 3u);
  EXPECT_EQ(table[QIdx1(3)][5].ToLearn(), 1);
  EXPECT_EQ(table[QIdx1(3)][2].ToLearn(), 3);
  EXPECT_EQ(table[QIdx1(1)][8].ToLearn(), 2);
}

// The unit-less unit "-": version 2, name, id 0, exponent 0, power 1,
// reference 1.0, flags 0.
ByteBuilder& Unitless(ByteBuilder& b) {
  // A unit takes 19 bytes; the second byte is the length of the name, here 1 for the single
  // character.
  return b.U8(2).U8(1).U8('-').U32(0).U16(0).U16(1).F32(1.0f).U32(0);
}

// A curve block: mark 0, reserved, count, step 0.5, the two units, samples.
ByteBuilder& CurveBlock(ByteBuilder& b, std::initializer_list<float> samples) {
  // Ahead of the samples stand 12 bytes and two units of 19, together 50, so a curve of two
  // samples takes 58 bytes. An empty list still gives a full block with count 0.
  b.U16(0).U16(0).U32(static_cast<std::uint32_t>(samples.size())).F32(0.5f);
  Unitless(b);
  Unitless(b);
  for (float f : samples)
    b.F32(f);
  return b;
}

// These are the first 28 bytes of a version 2 record, up to and including the times. For curves
// and matrices a flag follows in place of the two means: 0 for nothing more, 1 for the average and
// the squared average.
ByteBuilder& Counters(ByteBuilder& b) { return b.U32(5).U32(3).U32(1).U32(100).U32(0).U32(200).U32(0); }

TEST_F(LearnTables, LearnedCurvesWithAndWithoutTheirCurves) {
  // The keys stand in ascending order so that the table can be written back byte for byte. The
  // first record has flag 0 and ends there; the second has flag 1 and two curves.
  ByteBuilder both = Header(1, 2, 2);
  Clavis(both, 0, 0, 0, 0, 0, 1);
  Counters(both).U32(0);
  Clavis(both, 1, 2, 3, 4, 5, 6);
  Counters(both).U32(1);
  CurveBlock(both, {1, 2});
  CurveBlock(both, {1, 4});
  TobrekkLearnCurveTable table(L"<EvLearnCurveUpperLimit>");
  ASSERT_TRUE(ReadBytes(table, both.Get()));
  ASSERT_EQ(table.size(), 2u);
  const TobrekkLearnCurve& never = table.begin()->second;
  EXPECT_EQ(never.Average().size(), 0u);
  EXPECT_EQ(never.LastLearnTime(), 200);
  // The second curve block holds the squares of the first, {1, 4} for {1, 2}, so the 4 below shows
  // that the two were not swapped.
  const TobrekkLearnCurve& learned = std::next(table.begin())->second;
  EXPECT_EQ(learned.Count(), 3u);
  EXPECT_EQ(learned.SqAverage().size(), 2u);
  EXPECT_EQ(learned.SqAverage().data()[1], 4.0f);
  EXPECT_EQ(learned.Average().delta(), 0.5f);
  EXPECT_EQ(Written(table), both.Get());

  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Three records, each refused for a reason of its own: two samples against one, two curves that
  // agree but are empty, and flag 2 with nothing behind it.
  ByteBuilder counts = Header(1, 2, 1);
  Clavis(counts, 1, 2, 3, 4, 5, 6);
  Counters(counts).U32(1);
  CurveBlock(counts, {1, 2});
  CurveBlock(counts, {1});
  ByteBuilder empty = Header(1, 2, 1);
  Clavis(empty, 1, 2, 3, 4, 5, 6);
  Counters(empty).U32(1);
  CurveBlock(empty, {});
  CurveBlock(empty, {});
  ByteBuilder flag = Header(1, 2, 1);
  Clavis(flag, 1, 2, 3, 4, 5, 6);
  Counters(flag).U32(2);
  const Case refused[] = {{"curves of different lengths", counts.Get()},
                          {"curves without samples", empty.Get()},
                          {"a flag never written", flag.Get()}};
  for (const Case& c : refused) {
    EXPECT_FALSE(ReadBytes(table, c.bytes)) << c.what;
    // The table still has the two rows of the first read, so none of the refused records replaced
    // it.
    EXPECT_EQ(table.size(), 2u) << c.what;
  }

  ByteBuilder old = Header(1, 1, 1);
  // In version 1 the flag follows the three counters directly. The times are missing from the file
  // and come from the fixed clock.
  Clavis(old, 1, 2, 3, 4, 5, 6).U32(-1).U32(9).U32(0).U32(0);
  ASSERT_TRUE(ReadBytes(table, old.Get()));
  EXPECT_EQ(table.begin()->second.ToLearn(), -1);
  EXPECT_EQ(table.begin()->second.FirstLearnTime(), FixedClock());
}

// The bytes come from the matrix's own writer, not from a layout spelled out here, so the matrix
// tests check how blocks are combined and not the form of a single block.
Bytes MatrixBlock(std::uint32_t length0, std::uint32_t length1) {
  // One factor is widened before the multiplication so that the product is not formed in 32 bits.
  std::vector<float> samples(static_cast<std::size_t>(length0) * length1, 1.5f);
  QMatrix m;
  m.ImportData(samples.data(), length0, 0.5f, CMeasuringUnit(cuHertz), length1, 0.25f, CMeasuringUnit(cuSecond),
               CMeasuringUnit(cuVolt));
  CMemFile file;
  m.WriteToFile(file);
  // The length must be taken before Detach(), which hands the buffer over and leaves the file
  // without it. The buffer then belongs to this function, which copies and frees it.
  const auto n = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  Bytes out(bytes, bytes + n);
  std::free(bytes);
  return out;
}

TEST_F(LearnTables, LearnedMatricesMustFitTogether) {
  ByteBuilder fits = Header(1, 2, 1);
  Clavis(fits, 1, 2, 3, 4, 5, 6);
  Counters(fits).U32(1).Raw(MatrixBlock(2, 3)).Raw(MatrixBlock(2, 3));
  TobrekkLearnMatrixTable table(L"<EvLearnMatrix>");
  ASSERT_TRUE(ReadBytes(table, fits.Get()));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.begin()->second.Average().elements(), 6u);
  EXPECT_EQ(Written(table), fits.Get());

  ByteBuilder apart = Header(1, 2, 1);
  Clavis(apart, 1, 2, 3, 4, 5, 6);
  // Both matrices have six elements, so comparing element counts would let them pass; it is the
  // lengths of the axes that must agree.
  Counters(apart).U32(1).Raw(MatrixBlock(2, 3)).Raw(MatrixBlock(3, 2));
  EXPECT_FALSE(ReadBytes(table, apart.Get()));
  EXPECT_EQ(table.begin()->second.Average().elements(), 6u);

  ByteBuilder none = Header(1, 2, 1);
  Clavis(none, 1, 2, 3, 4, 5, 6);
  // With flag 0 no matrix follows. The read succeeds, the earlier matrix of six elements is
  // replaced by an empty one, and writing gives the flag alone again.
  Counters(none).U32(0);
  ASSERT_TRUE(ReadBytes(table, none.Get()));
  EXPECT_EQ(table.begin()->second.Average().elements(), 0u);
  EXPECT_EQ(Written(table), none.Get());
}

TEST_F(LearnTables, ALearnedCurveTrackPointIsItsKeyAndItsCurves) {
  TobrekkLearnCurveTrackTable table(L"<EvLearnCurveTrack>");
  ByteBuilder b = Header(1, 2, 1);
  // The key is the track and the 8-byte position, 16 bytes less one half word group than a full
  // key: here track 3 and position 0x20001, low half first.
  b.U32(3).U32(0x20001).U32(0);
  Counters(b).U32(1);
  // One sample is enough for a curve; 49 is the square of 7, as the second block has to be the
  // squared average.
  CurveBlock(b, {7});
  CurveBlock(b, {49});
  ASSERT_TRUE(ReadBytes(table, b.Get()));
  ASSERT_EQ(table.points(), 1u);
  EXPECT_EQ(table[QIdx1(3)][0x20001].Average().data()[0], 7.0f);
  EXPECT_EQ(Written(table), b.Get());
}

class FileTableDump : public pellarintest::MessageTest {};

TEST_F(FileTableDump, AHistoryRecordIsItsKeyAndItsSixFields) {
  TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
  TobrekkStoreSValue value;
  value.Value() = 12.5f;
  value.LimitType() = QVLimitBase::upper_limit;
  value.Limit() = 15.0f;
  value.Average() = 11.75f;
  table.insert({QIdx7(1, 2, 3, 4, 5, 6, 0), value});
  // With limit 0 the single row is written and no cut is marked. The numbers behind the bar are
  // value, position, limit type 2, reserved, limit and average.
  table.Dump(0);
  const std::vector<std::wstring> expected = {L"<-\t<EvStoreSValueHistory>\n",
                                              L"   1:\t1 2 3 4 5 6 0 | 12.5 0 2 0 15 11.75\n",
                                              L"->\t<EvStoreSValueHistory>\n"};
  EXPECT_EQ(Texts(), expected);
  for (const pellarintest::Message& m : m_messages) {
    EXPECT_EQ(m.category, PrWin::Detail);
    EXPECT_EQ(m.style, PrWin::Plain);
  }
}

// A learned-values table cut after its limit; the learned track tables
// are no typed tables and write no dump lines at all.
TEST_F(FileTableDump, TheLimitCutsTheLinesAndTracksWriteNone) {
  TobrekkLearnSValueTable values(L"<EvLearnSValue>");
  TobrekkLearnTrackTable table(L"<EvLearnTrack>");
  // The rows differ in the fifth key integer, which therefore shows in the expected lines which
  // rows were written before the cut.
  for (int position = 0; position < 4; ++position) {
    table[QIdx1(1)].emplace(position, TobrekkLearnSValue(-1, 2, 1, 0.5f, 1e7f));
    values.emplace(QClavis(1, 2, 3, 4, position, 6), TobrekkLearnSValue(-1, 2, 1, 0.5f, 1e7f));
  }
  for (auto& point : values) {
    point.second.FirstLearnTime() = 10;
    point.second.LastLearnTime() = 20;
  }
  table.Dump(1);
  table.Dump(0);
  // Checked before the other table is dumped, so the messages collected after this point come from
  // that one alone.
  EXPECT_TRUE(Texts().empty());
  values.Dump(1);
  // Limit 1 lets two of the four rows through, then the cut is marked and the closing line still
  // follows. The square mean 1e7 is printed as 1e+07.
  const std::vector<std::wstring> expected = {
      L"<-\t<EvLearnSValue>\n", L"   1:\t1 2 3 4 0 6 | -1 2 1 10 20 0.5 1e+07\n",
      L"   2:\t1 2 3 4 1 6 | -1 2 1 10 20 0.5 1e+07\n", L"... more ...\n", L"->\t<EvLearnSValue>\n"};
  EXPECT_EQ(Texts(), expected);
}

TEST_F(FileTableDump, TablesWithoutFileFormShowLimitStatesAndReservedFields) {
  CQParamTypedTable<CUniqueTreeMap<QIdx7, QLimitMatrix>> matrices(L"<StoreMatrixHistory>");
  QLimitMatrix limits;
  // The matrix row shows the limit state and no samples: lower_limit appears as 1. The track item
  // below is newly made and shows 0.
  limits.LimitState(QVLimitBase::lower_limit);
  matrices.insert({QIdx7(1, 2, 3, 4, 5, 6, 9), limits});
  CQParamTypedTable<CUniqueTreeMap<CTobrekkTrackStoreBase::Qiqi, QValueStoreTrackItem<CMeasuringResultLimitScalar>>>
      tracks(L"<EvTriggerStoreTrackPointHistory>");
  tracks.insert({CTobrekkTrackStoreBase::Qiqi(3, 8), QValueStoreTrackItem<CMeasuringResultLimitScalar>()});
  // Both dumps go to the same capture, so the expected lines hold the two tables one after the
  // other.
  matrices.Dump(0);
  tracks.Dump(0);
  const std::vector<std::wstring> expected = {
      L"<-\t<StoreMatrixHistory>\n", L"   1:\t1 2 3 4 5 6 9 | 1\n", L"->\t<StoreMatrixHistory>\n",
      L"<-\t<EvTriggerStoreTrackPointHistory>\n", L"   1:\t3 8 | 0\n", L"->\t<EvTriggerStoreTrackPointHistory>\n"};
  EXPECT_EQ(Texts(), expected);
}

}  // namespace filetablestest
