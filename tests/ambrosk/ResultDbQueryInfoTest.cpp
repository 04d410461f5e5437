// The result-database query: its statement as text (the clock fixed on
// Wednesday 2024-05-15 12:00, local time in Central European time), its time
// selections, copies and comparison, and its run on SQLite into an ident
// table.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <fannulo/ResourceSea.h>

#include "support/AmbroskTestSupport.h"

namespace resultdbqueryinfotest {

using testsupport::LocalTime;

// Takes calendar values as people write them and converts them to the offsets std::tm wants: years
// since 1900 and months from 0. A tm_isdst of -1 leaves it to the runtime to decide whether
// daylight-saving time applies on that date, so May dates here come out in summer time.
__time64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return _mktime64(&t);
}

// Cuts the two time bounds out of a freshly built statement by fixed offsets. The searched text is
// 11 characters long and a timestamp 19, and the 17 characters of "' AND [Time] <= '" follow, so
// the upper bound starts at 11 + 19 + 17 = 47. Any change to the spacing or the timestamp format
// of the statement breaks these numbers. Without a lower bound the whole statement comes back, so
// a failed comparison shows it.
std::wstring Bounds(CResultDbQueryInfo& query) {
  const std::wstring sql = query.BuildSqlExpression(L"T");
  const std::size_t from = sql.find(L"[Time] >= '");
  return from == std::wstring::npos ? sql : sql.substr(from + 11, 19) + L" " + sql.substr(from + 47, 19);
}

class ResultDbQuery : public testsupport::AmbroskTest {
protected:
  // Relative time selections depend on the current time, so each test starts from the same moment;
  // a test that needs another day moves this clock itself.
  testsupport::ScopedAmbroskClock m_clock{LocalTime(2024, 5, 15, 12, 0, 0)};
};

TEST_F(ResultDbQuery, AFreshQueryAsksForTheNewestTen) {
  CResultDbQueryInfo query;
  // The statement text stays empty until BuildSqlExpression has run.
  EXPECT_EQ(std::wstring(query.SqlExpression()), L"");
  // Time stands in the inner select list beside the ident because SQL Server demands that a SELECT
  // DISTINCT lists the columns it orders by. The outer select then drops it again, as the target
  // table takes just the ident.
  EXPECT_EQ(std::wstring(query.BuildSqlExpression(L"T")),
            L"INSERT INTO T ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT TOP 10 [PkIdent],[Time] FROM "
            L"dbo.MainData WHERE [Time] >= '1970-01-01T00:00:00' AND [Time] <= '2024-05-15T23:59:59' ORDER BY Time "
            L"DESC ) sq");
  EXPECT_FALSE(query.ZusatzInfoFilterAktiv());
}

TEST_F(ResultDbQuery, EveryConditionInItsPlace) {
  CResultDbQueryInfo query;
  testsupport::FillFullQuery(query);
  // The apostrophe would end a quoted SQL literal. The expected text holds LIKE ? instead, so the
  // serial is bound as a parameter and does not show up in the statement.
  query.m_serial = L"A'1";
  // The free condition goes into the text as it stands, wrapped in parentheses so that an OR
  // inside it could not loosen the conditions before it.
  query.m_sqlCondition = L"x > 1";
  EXPECT_TRUE(query.ZusatzInfoFilterAktiv());
  EXPECT_EQ(std::wstring(query.BuildSqlExpression(L"T")),
            L"INSERT INTO T ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT [PkIdent],[Time] FROM dbo.MainData "
            L"INNER JOIN ModesPerMeasurement ON [PkIdent] = ModesPerMeasurement.FkIdent INNER JOIN AdditionalInfo ON "
            L"[PkIdent] = AdditionalInfo.FkIdent WHERE [Time] >= '2024-05-15T00:00:00' AND [Time] <= "
            L"'2024-05-15T23:59:59' AND [Type] IN (1,3) AND [TestBench] IN (2) AND [Result] IN (1) AND ([Property] & "
            L"7 != 0) AND ModesPerMeasurement.FkMode IN (4) AND ([ThisLast] = 1) AND ([Serial] LIKE ?) AND "
            L"AdditionalInfo.KeyId = 3 AND AdditionalInfo.ValueId IN (7,9) AND (x > 1) ) sq");

  // Sets holding -1 select everything; repetition 1 and others.
  query.m_types = {-1, 3};
  // A repetition of 2 gives no ThisLast condition, while 1, set further down, gives [Ordinal] = 1.
  query.m_repetition = 2;
  query.m_baseTypes = {5};
  query.m_testKinds = {1, 2};
  query.m_slots[1].valueIds.clear();  // a slot without value ids is not in use
  std::wstring sql = query.BuildSqlExpression(L"T");
  EXPECT_EQ(sql.find(L"[Type]"), std::wstring::npos);
  EXPECT_EQ(sql.find(L"ThisLast"), std::wstring::npos);
  // One search covers both the join and the slot conditions, since each contains this table name;
  // the join has to go once no slot is in use.
  EXPECT_EQ(sql.find(L"AdditionalInfo"), std::wstring::npos);
  // The conditions follow a fixed order, whatever order the members were set in: test bench, base
  // type, result, test kind.
  EXPECT_NE(sql.find(L"'2024-05-15T23:59:59' AND [TestBench] IN (2) AND [BaseType] IN (5) AND [Result] IN (1) AND "
                     L"[TestKind] IN (1,2) AND"),
            std::wstring::npos);
  query.m_repetition = 1;
  // Without modes neither the join nor its condition is written, so the ordinal condition directly
  // follows the property mask.
  query.m_modes.clear();
  sql = query.BuildSqlExpression(L"T");
  EXPECT_NE(sql.find(L"7 != 0) AND ([Ordinal] = 1) AND ([Serial]"), std::wstring::npos);
  EXPECT_EQ(sql.find(L"ModesPerMeasurement"), std::wstring::npos);

  // Many ids give their whole list.
  CResultDbQueryInfo many;
  many.m_types.clear();
  std::wstring list;
  // The set hands its ids out in ascending order, which is why a list built by a rising loop
  // matches. 300 ids of four digits and 299 commas make 1499 characters, well below the 4096 limit
  // tested further down.
  for (int id = 1000; id < 1300; ++id) {
    many.m_types.insert(id);
    list += (list.empty() ? L"" : L",") + std::to_wstring(id);
  }
  EXPECT_NE(std::wstring(many.BuildSqlExpression(L"T")).find(L" AND [Type] IN (" + list + L") ORDER BY"),
            std::wstring::npos);
}

TEST_F(ResultDbQuery, TwoAdditionalInfoSlotsConstrainOneJoinedRow) {
  CResultDbQueryInfo query;
  // Slots 0 and 3 are filled and the two between them are left alone, so the text also shows that
  // unused slots are skipped without leaving a gap.
  query.m_slots[0].key = 1;
  query.m_slots[0].valueIds = {5};
  query.m_slots[3].key = 2;
  query.m_slots[3].valueIds = {6};
  const std::wstring sql = query.BuildSqlExpression(L"T");
  EXPECT_NE(sql.find(L" AND AdditionalInfo.KeyId = 1 AND AdditionalInfo.ValueId IN (5) AND AdditionalInfo.KeyId = 2 "
                     L"AND AdditionalInfo.ValueId IN (6) ORDER BY"),
            std::wstring::npos);
  // When the first and the last hit are at the same position, the join has not been repeated for
  // the second slot.
  EXPECT_EQ(sql.find(L"INNER JOIN AdditionalInfo"), sql.rfind(L"INNER JOIN AdditionalInfo"));
}

TEST_F(ResultDbQuery, TimeSelections) {
  struct Case {
    unsigned mode;
    unsigned count;
    const wchar_t* bounds;
  };
  // Counting from Wednesday 15 May: mode 2 starts at noon on the Sunday before, and mode 3 covers
  // the seven days up to that noon. Mode 5 reaches back to the first day of the month two months
  // earlier. The count matters in mode 7, where 10 days lead to 5 May, and in mode 8, where 2
  // weeks lead to 1 May. In modes 11 and 14 it does not move the bounds.
  for (const Case& c : {Case{0, 10, L"2024-05-15T00:00:00 2024-05-15T23:59:59"},
                        Case{1, 10, L"2024-05-14T00:00:00 2024-05-14T23:59:59"},
                        Case{2, 10, L"2024-05-12T12:00:00 2024-05-15T23:59:59"},
                        Case{3, 10, L"2024-05-05T12:00:00 2024-05-12T12:00:00"},
                        Case{4, 10, L"2024-05-01T00:00:00 2024-05-15T23:59:59"},
                        Case{5, 10, L"2024-03-01T00:00:00 2024-05-15T23:59:59"},
                        Case{6, 10, L"2024-01-01T00:00:00 2024-05-15T23:59:59"},
                        Case{7, 10, L"2024-05-05T00:00:00 2024-05-15T23:59:59"},
                        Case{8, 2, L"2024-05-01T00:00:00 2024-05-15T23:59:59"},
                        Case{11, 3, L"1970-01-01T00:00:00 2024-05-15T23:59:59"},
                        Case{14, 4, L"2024-05-15T00:00:00 2024-05-15T23:59:59"}}) {
    CResultDbQueryInfo query;
    query.m_timeMode = c.mode;
    query.m_count = c.count;
    EXPECT_EQ(Bounds(query), c.bounds) << "mode " << c.mode;
  }
  CResultDbQueryInfo query;
  query.m_fromTime = LocalSeconds(2024, 5, 1, 8, 30, 0);
  query.m_toTime = LocalSeconds(2024, 5, 3, 9, 45, 10);
  // The same two moments are widened to whole days here, from midnight to 23:59:59, while
  // RangeExact below keeps their clock times.
  query.m_timeMode = CResultDbQueryInfo::RangeDays;
  EXPECT_EQ(Bounds(query), L"2024-05-01T00:00:00 2024-05-03T23:59:59");
  query.m_timeMode = CResultDbQueryInfo::RangeExact;
  EXPECT_EQ(Bounds(query), L"2024-05-01T08:30:00 2024-05-03T09:45:10");
  // NBefore takes its upper bound from m_toTime and ignores m_fromTime, so the range opens at
  // 1970.
  query.m_timeMode = CResultDbQueryInfo::NBefore;
  EXPECT_EQ(Bounds(query), L"1970-01-01T00:00:00 2024-05-03T09:45:10");
  // NAfter is the mirror image: m_fromTime is the lower bound and the range ends with today. The
  // ascending order matters, because TOP 5 then picks the rows closest after the start instead of
  // the newest.
  query.m_timeMode = CResultDbQueryInfo::NAfter;
  query.m_count = 5;
  EXPECT_EQ(std::wstring(query.BuildSqlExpression(L"T")),
            L"INSERT INTO T ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT TOP 5 [PkIdent],[Time] FROM "
            L"dbo.MainData WHERE [Time] >= '2024-05-01T08:30:00' AND [Time] <= '2024-05-15T23:59:59' ORDER BY Time "
            L"ASC ) sq");
  query.m_timeMode = 14;  // today's bounds, TOP N, no order
  const std::wstring sql = query.BuildSqlExpression(L"T");
  EXPECT_NE(sql.find(L"SELECT DISTINCT TOP 5 [PkIdent]"), std::wstring::npos);
  EXPECT_EQ(sql.find(L"ORDER BY"), std::wstring::npos);
}

TEST_F(ResultDbQuery, TimeSelectionsOnOtherDays) {
  struct Case {
    SYSTEMTIME now;
    unsigned mode;
    const wchar_t* bounds;
  };
  // 19 May 2024 is a Sunday, and mode 2 then goes back a full seven days instead of starting on
  // the same day; on Monday it goes back one. Both clocks show 9:00, so noon is fixed and not
  // taken from the current time. In February and January mode 5 crosses into the previous year. In
  // the last case 31 March had 23 hours, so 24 hours before midnight of 1 April is 23:00 on 30
  // March.
  for (const Case& c : {Case{LocalTime(2024, 5, 19, 9, 0, 0), 2, L"2024-05-12T12:00:00 2024-05-19T23:59:59"},
                        Case{LocalTime(2024, 5, 20, 9, 0, 0), 2, L"2024-05-19T12:00:00 2024-05-20T23:59:59"},
                        Case{LocalTime(2024, 2, 10, 9, 0, 0), 5, L"2023-12-01T00:00:00 2024-02-10T23:59:59"},
                        Case{LocalTime(2024, 1, 31, 9, 0, 0), 5, L"2023-11-01T00:00:00 2024-01-31T23:59:59"},
                        // The daylight-saving change: back one day is 23 hours into the night before.
                        Case{LocalTime(2024, 4, 1, 9, 0, 0), 1, L"2024-03-30T23:00:00 2024-03-31T23:59:59"}}) {
    m_clock.Set(c.now);
    CResultDbQueryInfo query;
    query.m_timeMode = c.mode;
    EXPECT_EQ(Bounds(query), c.bounds) << "mode " << c.mode << " on " << c.now.wMonth << "/" << c.now.wDay;
  }
}

TEST_F(ResultDbQuery, CopiesAndComparison) {
  CResultDbQueryInfo query;
  query.m_serial = L"AB";
  query.m_slots[2].key = 4;
  query.m_slots[2].text = L"red";
  query.m_slots[2].valueIds = {1, 2};
  // Gives the source a statement, so that the empty one in the copy proves something.
  query.BuildSqlExpression(L"T");
  CResultDbQueryInfo copy(query);
  EXPECT_EQ(std::wstring(copy.SqlExpression()), L"");  // the statement stays behind
  EXPECT_TRUE(copy == query);
  EXPECT_EQ(copy.m_slots[2].valueIds, (std::set<int>{1, 2}));
  // The copy did receive the value ids, as the line above shows; emptying them now tests that the
  // comparison passes over them.
  copy.m_slots[2].valueIds.clear();
  CWunekDbIdNameTable types;
  copy.AttachIdNameTables(&types, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(copy == query);  // value ids and attached tables are not compared
  // The comparison is case-sensitive for the serial, and further down for the slot text too.
  copy.m_serial = L"ab";
  EXPECT_TRUE(copy != query);
  copy = query;
  EXPECT_TRUE(copy == query);
  copy.m_slots[2].text = L"Red";
  EXPECT_FALSE(copy == query);
  copy = copy;  // self-assignment keeps everything
  EXPECT_EQ(std::wstring(copy.m_slots[2].text), L"Red");

  // Reset adds -1 to the sets and keeps the repetition.
  copy.m_types = {4};
  copy.m_repetition = 1;
  copy.Reset();
  EXPECT_EQ(copy.m_types, (std::set<int>{-1, 4}));
  EXPECT_EQ(copy.m_repetition, 1);
  EXPECT_EQ(copy.m_slots[2].key, -1);
  // Unlike Reset, this replaces the sets: the -1 and 4 held by the types give way to 7. A base
  // type of -1 is stored as it is, and the last argument, 2, arrives as the set {1}.
  copy.SetToLastNOfType(3, 7, -1, 2);
  EXPECT_EQ(copy.m_types, (std::set<int>{7}));
  EXPECT_EQ(copy.m_baseTypes, (std::set<int>{-1}));
  EXPECT_EQ(copy.m_testKinds, (std::set<int>{1}));
  EXPECT_EQ(copy.m_count, 3u);
}

// Runs the built statement against a small SQLite table. The three rows differ in serial, time and
// property, which is enough for each filter to pick out its own rows.
class ResultDbQueryOnSqlite : public testsupport::AmbroskSqliteTest {
protected:
  void SetUp() override {
    AmbroskSqliteTest::SetUp();
    Run(L"CREATE TABLE dbo.MainData (PkIdent INT PRIMARY KEY NOT NULL, Serial NVARCHAR(200) COLLATE NOCASE, "
        L"Time DATETIME, Ordinal INT, Type INT, BaseType INT, TestBench INT, Result INT, TestKind INT, Property INT, "
        L"ThisLast INT)");
    // The doubled apostrophe is SQL's way to write one, so the stored serial is A'17. Idents 1 and
    // 3 fall on the day of the fixed clock and ident 2 on the day before.
    Run(L"INSERT INTO dbo.MainData VALUES (1, 'A''17', '2024-05-15T10:00:00', 1, 1, 1, 1, 1, 1, 5, 1)");
    Run(L"INSERT INTO dbo.MainData VALUES (2, 'B18', '2024-05-14T10:00:00', 1, 1, 1, 1, 1, 1, 5, 1)");
    Run(L"INSERT INTO dbo.MainData VALUES (3, 'C19', '2024-05-15T11:00:00', 1, 1, 1, 1, 1, 1, 2, 1)");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a table
    // that was not created.
    ASSERT_TRUE(m_table.Create(&m_connection));
  }
  // Reads the rows from the database first, then returns them as a set, so the tests do not depend
  // on row order.
  std::set<int> Idents() {
    m_table.ReadData();
    return m_table.DieIdents();
  }

  testsupport::ScopedAmbroskClock m_clock{LocalTime(2024, 5, 15, 12, 0, 0)};
  CIdentCollectionTable m_table;
};

TEST_F(ResultDbQueryOnSqlite, FillsTheIdentTable) {
  CResultDbQueryInfo query;
  query.m_timeMode = CResultDbQueryInfo::Today;
  // A part of the serial is enough: A'1 finds A'17, and the apostrophe passes through the bound
  // parameter unharmed.
  query.m_serial = L"A'1";
  ASSERT_TRUE(query.CollectMatchingIdents(&m_table));
  EXPECT_EQ(m_table.Count(), 1u);
  EXPECT_EQ(Idents(), (std::set<int>{1}));
  EXPECT_FALSE(m_connection.SessionOpen());

  // The table must be emptied between runs, because inserting an ident it already holds makes the
  // run fail.
  m_table.Reset();
  query.m_serial.Empty();
  // The set holds bit numbers, not masks: bit 1 is the mask 2. Ident 3 has property 2 and matches,
  // while ident 1 has 5, binary 101, and drops out.
  query.m_propertyBits = {1};
  ASSERT_TRUE(query.CollectMatchingIdents(&m_table));
  EXPECT_EQ(Idents(), (std::set<int>{3}));

  m_table.Reset();
  CResultDbQueryInfo newest;
  // The two newest rows are 3 at 11:00 and 1 at 10:00; ident 2, a day older, is cut off by the
  // count and not by the time range.
  newest.m_count = 2;
  ASSERT_TRUE(newest.CollectMatchingIdents(&m_table));
  EXPECT_EQ(Idents(), (std::set<int>{1, 3}));
}

TEST_F(ResultDbQueryOnSqlite, FailuresAreReported) {
  CResultDbQueryInfo query;
  query.m_timeMode = CResultDbQueryInfo::Today;
  ASSERT_TRUE(query.CollectMatchingIdents(&m_table));
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(query.CollectMatchingIdents(&m_table));  // idents already in the table
    // Has to be fatal, since front() and back() on an empty list are undefined.
    ASSERT_GE(output.lines.size(), 3u);
    EXPECT_EQ(output.lines.front().text, L"Error in SQL expression! (See output window for details.)\n");
    EXPECT_EQ(output.lines.front().style, PrWin::Error);
    EXPECT_EQ(output.lines.back().text, std::wstring(query.SqlExpression()) + L"\n");
    EXPECT_EQ(m_table.Count(), 2u);  // refreshed all the same
  }
  EXPECT_FALSE(m_connection.SessionOpen());
  m_table.Reset();
  {
    testsupport::OutputCapture output;
    // The condition alone is 4005 characters long, and the statement around it takes the total
    // past the limit. The text is then cut to 4095 characters, which leaves room for a terminating
    // null in 4096, and the call returns false.
    query.m_sqlCondition = CString(std::wstring(4000, L' ').c_str()) + L"1 = 1";
    EXPECT_FALSE(query.CollectMatchingIdents(&m_table));
    EXPECT_EQ(std::wstring(query.SqlExpression()).size(), 4095u);
    ASSERT_GE(output.lines.size(), 2u);
    EXPECT_EQ(output.lines[0].text, L"SQL expression exceeded text size limit of 4096!\n");
    EXPECT_EQ(output.lines[0].style, PrWin::Error);
    EXPECT_EQ(output.lines[1].text, std::wstring(query.SqlExpression()) + L"\n");
  }
}

}  // namespace resultdbqueryinfotest

namespace resultdbqueryinfotest {

TEST_F(ResultDbQuery, StoredInASeaAndReadBack) {
  CResultDbQueryInfo query;
  query.m_fromTime = 0x65f1a2b3;
  query.m_toTime = 0x664400ff;
  query.m_types = {3, 1};
  // Both kinds of quote and a space test that the stored text is quoted so that it reads back
  // unchanged.
  query.m_serial = L"A\"1 'x'";
  query.m_repetition = 0;
  query.m_propertyBits = {2};
  query.m_slots[0].key = 3;
  query.m_slots[0].text = L"red";
  query.m_slots[0].valueIds = {7};
  query.m_slots[3].key = 5;
  // The comma inside the text must not split it into two fields; index 7 below has to return it
  // whole.
  query.m_slots[3].text = L"a, b";
  query.m_sqlCondition = L"x > 1";
  CResourceSea sea;
  sea.Create();
  query.SeaLookup(&sea, L"Q", lookup::write);
  CString line;
  ASSERT_GE(sea.GetLine(L"Q-ZeitAuswahl", line), 0);
  EXPECT_EQ(sea.LookupGetInt(L"Q-ZeitAuswahl", 0, -1), 11);
  EXPECT_EQ(sea.LookupGetInt(L"Q-ZeitAuswahl", 1, -1), 10);
  EXPECT_EQ(sea.LookupGetHex(L"Q-ZeitAuswahl", 2, -1), 0x65f1a2b3);
  EXPECT_EQ(sea.LookupGetHex(L"Q-ZeitAuswahl", 3, -1), 0x664400ff);
  // In decimal the two times are 1710334643 and 1715732735, and neither contains 65, so a hit
  // shows that they were written in hexadecimal.
  EXPECT_NE(std::wstring(line).find(L"65"), std::wstring::npos) << std::wstring(line).c_str();
  ASSERT_TRUE(sea.HasEntry(L"Q-ZusatzFilter"));
  // Each slot takes two fields, key and then text, so slot 3 starts at index 2 * 3 = 6. An unused
  // slot still takes up its place, with key -1 at index 2 for slot 1.
  EXPECT_EQ(sea.LookupGetInt(L"Q-ZusatzFilter", 6, 0), 5);
  EXPECT_EQ(std::wstring(sea.LookupGetString(L"Q-ZusatzFilter", 7, L"?")), L"a, b");
  EXPECT_EQ(std::wstring(sea.LookupGetString(L"Q-ZusatzFilter", 1, L"?")), L"red");
  EXPECT_EQ(sea.LookupGetInt(L"Q-ZusatzFilter", 2, 0), -1);
  for (const wchar_t* key : {L"Q-TypAuswahl", L"Q-BasistypAuswahl", L"Q-PrfstdAuswahl", L"Q-SernrFilter",
                             L"Q-ResultAuswahl", L"Q-ModeAuswahl", L"Q-MessartAuswahl", L"Q-TestPropsAuswahl",
                             L"Q-OrdinalAuswahl", L"Q-QueryFilter"})
    EXPECT_TRUE(sea.HasEntry(key)) << std::wstring(key).size();

  CResultDbQueryInfo read;
  read.SeaLookup(&sea, L"Q", lookup::read_only);
  EXPECT_TRUE(read == query);
  // Value ids are not restored from the sea. Slot 0 comes back with key and text but without its
  // id 7, so the filter is not active, although the comparison above still finds both queries
  // equal.
  EXPECT_FALSE(read.ZusatzInfoFilterAktiv());
  EXPECT_EQ(read.m_types, (std::set<int>{1, 3}));
  EXPECT_EQ(std::wstring(read.m_serial), L"A\"1 'x'");

  // Missing keys: read-only keeps the values, read creates the keys.
  CResourceSea empty;
  empty.Create();
  CResultDbQueryInfo kept = query;
  kept.SeaLookup(&empty, L"P", lookup::read_only);
  EXPECT_TRUE(kept == query);
  EXPECT_FALSE(empty.HasEntry(L"P-ZeitAuswahl"));
  kept.SeaLookup(&empty, L"P", lookup::read);
  EXPECT_TRUE(empty.HasEntry(L"P-ZeitAuswahl"));
  EXPECT_TRUE(kept == query);

  // A long prefix is cut with its suffix to 199 characters.
  const std::wstring prefix(195, L'p');
  query.SeaLookup(&sea, prefix.c_str(), lookup::write);
  // 195 characters of prefix leave room for four of the suffix, so "-ZeitAuswahl" shrinks to
  // "-Zei".
  EXPECT_TRUE(sea.HasEntry((prefix + L"-Zei").c_str()));
}

}  // namespace resultdbqueryinfotest
