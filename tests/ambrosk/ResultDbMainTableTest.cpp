// The main data of measurements: the SELECT texts, the values of a row on
// SQLite, growing and reusing the entries, and a test time handed over as
// text.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ResultsTestSupport.h"

namespace resultdbmaintabletest {

// Checks CResultDbMainTable on two kinds of connection: a recording one, where the sent SQL and
// scripted rows are compared, and SQLite, where inserted rows are read back. ReadData takes either
// a connection with one ident or a CIdentCollectionTable, whose join picks the rows, and replaces
// what the table held before. When no row arrives or the statement fails it returns false and the
// count is 0. Several tests also look at SessionOpen, since a read must leave no session open
// whether it succeeds or not.
constexpr const wchar_t* kColumns =
    L"SELECT dbo.MainData.[PkIdent], [Serial], [Time], [Ordinal], [Type], [BaseType], [TestBench], [Factory], "
    L"[Result], [TestKind], [Property], [ThisLast] FROM dbo.MainData";

class MainTableStatements : public resultstest::ResultsRecordingTest {};

TEST_F(MainTableStatements, OneIdentAndTheIdentTableJoin) {
  CResultDbMainTable table;
  EXPECT_FALSE(table.ReadData(&m_connection, 42));  // the script answers no rows
  ASSERT_EQ(Statements().size(), 1u);
  EXPECT_EQ(Statements()[0], std::wstring(kColumns) + L" WHERE [PkIdent] = 42");
  EXPECT_FALSE(m_connection.SessionOpen());

  CIdentCollectionTable idents;
  ASSERT_TRUE(idents.Create(&m_connection));
  db::CStatementLog::Clear();
  EXPECT_FALSE(table.ReadData(idents));
  const std::wstring name(idents.TableName());
  ASSERT_EQ(Statements().size(), 1u);
  EXPECT_EQ(Statements()[0], std::wstring(kColumns) + L" INNER JOIN " + name + L" ON [MainData].[PkIdent] = " + name +
                                 L".[PkIdent]");
  EXPECT_FALSE(m_connection.SessionOpen());
}

// The join names the ident table twice, so a name of 1900 characters makes over 3800 characters of
// SQL. ReadData has to notice that before sending: a statement cut at the buffer's end could still
// be valid SQL and pick other rows. The refusal shows as false, one output line, an empty log and
// a count of 0.
TEST_F(MainTableStatements, AStatementTooLongIsRefusedNotSentCut) {
  // An ident table whose name alone would fill the buffer: it cannot be
  // created, but it names itself.
  CIdentCollectionTable idents(std::wstring(1900, L'T').c_str());
  EXPECT_FALSE(idents.Create(&m_connection));
  db::CStatementLog::Clear();
  CResultDbMainTable table;
  testsupport::OutputCapture output;
  EXPECT_FALSE(table.ReadData(idents));
  EXPECT_EQ(output.lines.size(), 1u);
  EXPECT_TRUE(Statements().empty());
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(MainTableStatements, ATimeHandedOverAsTextAndCopiesThatOutliveTheirSource) {
  using db::ScriptColumn;
  const std::vector<ScriptColumn> columns = {
      {L"PkIdent", DBTYPE_I4},  {L"Serial", DBTYPE_WSTR, 200}, {L"Time", DBTYPE_WSTR, 30},
      {L"Ordinal", DBTYPE_I4},  {L"Type", DBTYPE_I4},          {L"BaseType", DBTYPE_I4},
      {L"TestBench", DBTYPE_I4}, {L"Factory", DBTYPE_I4},      {L"Result", DBTYPE_I4},
      {L"TestKind", DBTYPE_I4}, {L"Property", DBTYPE_I4},      {L"ThisLast", DBTYPE_I4}};
  // The script answers the SELECT by its text and does not filter by ident, so three rows come
  // back although ident 1 is asked for.
  m_recording.Script().Answer(L"FROM dbo.MainData", db::MakeResult(columns, {{L"1", L"A'17", L"2024-05-15T10:00:00",
                                                                               L"2", L"3", L"4", L"5", L"6", L"1",
                                                                               L"7", L"8", L"1"},
                                                                              {L"2", L"B", L"2024-05-15 10:00:00",
                                                                               L"1", L"1", L"1", L"1", L"1", L"1",
                                                                               L"1", L"1", L"1"},
                                                                              {L"3", L"C", L"no date", L"1", L"1",
                                                                               L"1", L"1", L"1", L"1", L"1", L"1",
                                                                               L"1"}}));
  auto source = std::make_unique<CResultDbMainTable>();
  ASSERT_TRUE(source->ReadData(&m_connection, 1));
  ASSERT_EQ(source->Count(), 3u);
  // Rows 0 and 1 differ in the separator, T or a space, and both must give 1715760000: 10:00 local
  // time is 08:00 UTC on that day.
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_EQ((*source)[i]->TimeVariant.vt, VT_BSTR);
    EXPECT_EQ((*source)[i]->Time, 1715760000) << i;
  }
  EXPECT_EQ((*source)[2]->Time, 0);  // kept raw in the variant
  EXPECT_STREQ((*source)[2]->TimeVariant.bstrVal, L"no date");
  EXPECT_EQ((*source)[0]->Result, 1);
  EXPECT_EQ((*source)[0]->Property, 8);

  // One copy comes from the copy constructor and one from assignment into an existing table. The
  // source goes away before they are checked, so a BSTR they merely shared with it would be
  // dangling by then.
  CResultDbMainTable copy(*source);
  CResultDbMainTable assigned;
  assigned = *source;
  source.reset();
  for (const CResultDbMainTable* table : {&copy, &assigned}) {
    ASSERT_EQ(table->Count(), 3u);
    EXPECT_STREQ((*table)[0]->TimeVariant.bstrVal, L"2024-05-15T10:00:00");
    EXPECT_STREQ((*table)[0]->Serial, L"A'17");
    EXPECT_EQ((*table)[1]->Time, 1715760000);
  }
  // A BSTR has one owner that frees it; equal pointers here would mean two tables freeing the same
  // string.
  EXPECT_NE(copy[0]->TimeVariant.bstrVal, assigned[0]->TimeVariant.bstrVal);
}

class MainTableOnSqlite : public resultstest::ResultsSqliteTest {
protected:
  // The serial goes into the SQL literal as given, so a caller doubles a quote itself: A''17 is
  // stored as A'17. Apart from Result and ThisLast, which are both 1, the numbers differ from
  // column to column, so that a value bound to the wrong field shows up.
  void Measurement(int ident, const std::wstring& serial, const wchar_t* time = L"2024-05-15T10:00:00") {
    Run(L"INSERT INTO MainData VALUES (" + std::to_wstring(ident) + L", '" + serial + L"', '" + time +
        L"', 2, 3, 4, 5, 6, 1, 7, 8, 1)");
  }
};

TEST_F(MainTableOnSqlite, OneMeasurementWithEveryColumn) {
  Measurement(1, L"A''17");
  Measurement(2, L"Old", L"1900-01-01T00:00:00");
  Measurement(3, std::wstring(200, L'S'));
  Measurement(4, std::wstring(250, L'L'));
  CResultDbMainTable table;
  ASSERT_TRUE(table.ReadData(&m_connection, 1));
  ASSERT_EQ(table.Count(), 1u);
  const CResultDbMainTableEntry& entry = *table.Entry(0);
  EXPECT_EQ(entry.PkIdent, 1);
  EXPECT_STREQ(entry.Serial, L"A'17");
  EXPECT_EQ(entry.TimeVariant.vt, VT_DATE);
  EXPECT_EQ(entry.Time, 1715760000);  // 10:00 summer time is 08:00 UTC
  EXPECT_EQ(std::vector<LONG>({entry.Ordinal, entry.Type, entry.BaseType, entry.TestBench, entry.Factory,
                               entry.Result, entry.TestKind, entry.Property, entry.ThisLast}),
            (std::vector<LONG>{2, 3, 4, 5, 6, 1, 7, 8, 1}));
  EXPECT_FALSE(m_connection.SessionOpen());

  ASSERT_TRUE(table.ReadData(&m_connection, 2));
  EXPECT_EQ(table[0]->Time, 0);  // before 1970
  EXPECT_EQ(table[0]->TimeVariant.vt, VT_DATE);
  ASSERT_TRUE(table.ReadData(&m_connection, 3));
  EXPECT_EQ(std::wstring(table[0]->Serial), std::wstring(200, L'S'));
  ASSERT_TRUE(table.ReadData(&m_connection, 4));
  EXPECT_EQ(std::wstring(table[0]->Serial), std::wstring(200, L'L'));  // cut by the binding

  // The table still holds the row of ident 4; a read without a match has to clear it and not leave
  // stale data.
  EXPECT_FALSE(table.ReadData(&m_connection, 99));
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(MainTableOnSqlite, TestTimesAroundTheDaylightSavingChanges) {
  // One read meets the hours in turn: each row keeps its own offset.
  const std::vector<std::pair<const wchar_t*, __time64_t>> times = {
      {L"2024-03-31T01:30:00", 1711845000}, {L"2024-03-31T03:30:00", 1711848600},
      {L"2024-03-31T01:59:59", 1711846799}, {L"2024-10-27T03:30:00", 1729996200},
      {L"2024-01-01T00:00:00", 1704063600}, {L"1970-01-01T00:30:00", 0}};
  // Before the March change the offset is one hour, after it two: 01:30 is 00:30 UTC, 1711845000,
  // and 03:30 is 01:30 UTC, 1711848600. 1970-01-01T00:30 falls before the epoch in UTC and so
  // gives 0.
  CIdentCollectionTable idents;
  ASSERT_TRUE(idents.Create(&m_connection));
  for (std::size_t i = 0; i < times.size(); ++i) {
    // Ident i + 1 stands for times[i], which the check below turns back with PkIdent - 1, as the
    // join promises no row order.
    Measurement(static_cast<int>(i + 1), L"T", times[i].first);
    Run(L"INSERT INTO " + std::wstring(idents.TableName()) + L" VALUES (" + std::to_wstring(i + 1) + L")");
  }
  CResultDbMainTable table;
  ASSERT_TRUE(table.ReadData(idents));
  ASSERT_EQ(table.Count(), times.size());
  for (unsigned i = 0; i < table.Count(); ++i) {
    const CResultDbMainTableEntry& entry = *table[i];
    EXPECT_EQ(entry.Time, times[entry.PkIdent - 1].second) << testsupport::Narrow(times[entry.PkIdent - 1].first);
    EXPECT_EQ(entry.Time, CResultDbMainTableEntry::TimeOf(entry.TimeVariant));
  }
  idents.Close();
}

TEST_F(MainTableOnSqlite, EntriesGrowByDoublingAndAreReused) {
  CIdentCollectionTable idents;
  ASSERT_TRUE(idents.Create(&m_connection));
  auto fill = [&](int count) {
    // Without emptying the ident table first, idents from the previous fill would join again and
    // the counts would be too high: 17 + 33 instead of 33.
    ASSERT_TRUE(idents.Reset());
    for (int ident = 1; ident <= count; ++ident)
      Run(L"INSERT INTO " + std::wstring(idents.TableName()) + L" VALUES (" + std::to_wstring(ident) + L")");
  };
  for (int ident = 1; ident <= 33; ++ident)
    Measurement(ident, L"S" + std::to_wstring(ident));
  CResultDbMainTable table;
  // Capacity doubles until the rows fit: 17 rows need more than 16 and give 32, 33 rows need more
  // than 32 and give 64.
  EXPECT_EQ(table.Capacity(), 16u);
  fill(17);
  ASSERT_TRUE(table.ReadData(idents));
  EXPECT_EQ(table.Count(), 17u);
  EXPECT_EQ(table.Capacity(), 32u);
  fill(33);
  ASSERT_TRUE(table.ReadData(idents));
  EXPECT_EQ(table.Count(), 33u);
  EXPECT_EQ(table.Capacity(), 64u);
  std::vector<const CResultDbMainTableEntry*> before;
  for (unsigned i = 0; i < 3; ++i)
    before.push_back(table[i]);

  fill(3);
  ASSERT_TRUE(table.ReadData(idents));
  EXPECT_EQ(table.Count(), 3u);
  // A smaller read keeps the capacity, and the entries stay at their addresses, so a pointer held
  // across such a read sees the new row's values.
  EXPECT_EQ(table.Capacity(), 64u);
  std::vector<int> read;
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(table[i], before[i]);
    read.push_back(table[i]->PkIdent);
  }
  std::sort(read.begin(), read.end());  // the server's order
  EXPECT_EQ(read, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(m_connection.SessionOpen());
  idents.Close();
}

TEST_F(MainTableOnSqlite, ResetCopiesAndFailures) {
  CResultDbMainTableEntry entry;
  // Reset puts nine numbers to -1 and empties Serial but leaves Property alone, so the 12 set here
  // is still there afterwards.
  entry.Property = 12;
  entry.PkIdent = entry.Ordinal = entry.Result = 5;
  wcscpy(entry.Serial, L"X");
  entry.Reset();
  EXPECT_EQ(std::vector<LONG>({entry.PkIdent, entry.Ordinal, entry.Type, entry.BaseType, entry.TestBench,
                               entry.Factory, entry.Result, entry.TestKind, entry.ThisLast}),
            std::vector<LONG>(9, -1));
  EXPECT_EQ(entry.Property, 12);
  EXPECT_STREQ(entry.Serial, L"");

  Measurement(1, L"One");
  Measurement(2, L"Two");
  CResultDbMainTable first;
  ASSERT_TRUE(first.ReadData(&m_connection, 1));
  CResultDbMainTable second;
  second = first;
  ASSERT_TRUE(first.ReadData(&m_connection, 2));
  EXPECT_STREQ(second[0]->Serial, L"One");
  EXPECT_STREQ(first[0]->Serial, L"Two");

  // With the table gone the statement itself fails, unlike the read without a match, and the old
  // row must go all the same.
  Run(L"DROP TABLE MainData");
  testsupport::OutputCapture output;
  EXPECT_FALSE(first.ReadData(&m_connection, 1));
  EXPECT_EQ(first.Count(), 0u);
  EXPECT_FALSE(output.lines.empty());  // the provider's error records
  EXPECT_FALSE(m_connection.SessionOpen());
  m_connection.CloseConnection();
  EXPECT_FALSE(second.ReadData(&m_connection, 1));
  EXPECT_EQ(second.Count(), 0u);
}

}  // namespace resultdbmaintabletest
