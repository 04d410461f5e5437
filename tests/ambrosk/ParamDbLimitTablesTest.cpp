// The limit tables of the parameter database: curve limits read, changed and
// written back, their polygon references and key counts, and scalar limits
// through their own statement.
#include "ParamDbTestFixture.h"

#include <list>

namespace paramdbtest {

// The eight key columns stand in the same order as the arguments of QIdx8, so the row values 1 to
// 8 read back as QIdx8(1, 2, 3, 4, 5, 6, 7, 8).
constexpr const wchar_t* kLimCKey = L"TypeId INT, BenchId INT, ModeId INT, InstrumentId INT, AnaChanId INT, "
                                    L"LocationId INT, InstrParamId INT, ApplicationSignalId INT";

// Builds a row from plain numbers. A fixed index of -1 means no fixed limit, and limit_type is
// left as the constructor set it.
QVLimCValue LimC(int eval, int min, int max, int limitType, int fixed) {
  QVLimCValue row;
  row.eval_on = static_cast<QVLimitBase::eval_mode_t>(eval);
  row.min_bound_idx = min;
  row.max_bound_idx = max;
  row.fix_limit_type = limitType;
  row.fix_limit_idx = fixed;
  return row;
}

class ParamDbLimitTables : public ParamDbTest {
protected:
  // The table with "LimitType" and "FixLimitIdx" (13 columns) or, without,
  // a remark column to make the 12 the read needs.
  void LimCTable(bool withLimitType, const wchar_t* limitTypeName = L"LimitType") {
    Run(std::wstring(L"CREATE TABLE LimCValue (") + kLimCKey + L", EvalOn INT, MinBoundIdx INT, MaxBoundIdx INT, " +
        (withLimitType ? std::wstring(limitTypeName) + L" INT, FixLimitIdx INT)" : L"Remark NVARCHAR(20))"));
  }
  // The values are inserted by position, without column names, so their number and order must
  // match the table that LimCTable made: 13 with the limit type, 12 without.
  void LimCRow(const std::wstring& values) { Run(L"INSERT INTO LimCValue VALUES (" + values + L")"); }
  CWunekDbLimCValueTable m_table;
};

// Reads four rows of which two survive, and then uses these two entries for the polygon search,
// the key lists and the counts.
TEST_F(ParamDbLimitTables, TheFirstRowOfAKeyIsKept) {
  LimCTable(true);
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 2, 7");
  // The same key as the row above with other values. None of them may show up in the entry read
  // below.
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 0, 20, 21, 0, 9");
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 9, 1, 7, 12, 1, 13");
  LimCRow(L"1, NULL, 3, 4, 5, 6, 7, 9, 1, 7, 12, 1, 13");
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  EXPECT_TRUE(m_connection.SessionOpen()) << "the read leaves its session to the caller";
  // ReadData leaves the session open, so each successful read in these tests is followed by
  // EndSession.
  m_connection.EndSession();
  ASSERT_EQ(m_table.GetTableMap().size(), 2u) << "a row with a NULL key element is skipped";
  // Counted from 1: eight key columns, EvalOn and two bounds make 11, so LimitType is the twelfth.
  // 0 stands for a table without a usable one.
  EXPECT_EQ(m_table.LimitTypeColumn(), 12);
  QVLimCValue row;
  ASSERT_TRUE(m_table.GetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), row));
  EXPECT_EQ(row.eval_on, 1);
  // The column "LimitType" goes into fix_limit_type, which is 2 here, while limit_type stays 0.
  EXPECT_EQ(row.limit_type, 0);
  EXPECT_EQ(row.min_bound_idx, 10);
  EXPECT_EQ(row.max_bound_idx, 11);
  EXPECT_EQ(row.fix_limit_type, 2);
  EXPECT_EQ(row.fix_limit_idx, 7);
  EXPECT_FALSE(m_table.GetValues(QIdx8(9, 2, 3, 4, 5, 6, 7, 8), row));
  EXPECT_EQ(m_table.GetIdCollection().TypeSet(), (std::set<int>{1}));
  EXPECT_EQ(m_table.GetIdCollection().BenchSet(), (std::set<int>{2}));

  // Polygon 7: the fixed limit of the first row, the lower bound of the second.
  auto it = m_table.GetTableMapBegin();
  ASSERT_TRUE(m_table.FindNextPolygonReference(7, it, 1));
  EXPECT_EQ(it->first, QIdx8(1, 2, 3, 4, 5, 6, 7, 9)) << "kind 1 passes a fixed-limit reference";
  it = m_table.GetTableMapBegin();
  ASSERT_TRUE(m_table.FindNextPolygonReference(7, it, -1));
  EXPECT_EQ(it, m_table.GetTableMapBegin());
  // The search begins with the entry the iterator stands on, so it finds the first one again. To
  // go on to the next reference, the caller has to advance the iterator first.
  ASSERT_TRUE(m_table.FindNextPolygonReference(7, it, 2));
  EXPECT_EQ(it, m_table.GetTableMapBegin());
  ++it;
  EXPECT_FALSE(m_table.FindNextPolygonReference(7, it, 2));
  it = m_table.GetTableMapBegin();
  EXPECT_FALSE(m_table.FindNextPolygonReference(7, it, 3));
  // A search without a result leaves the iterator where it was, not at the end, so the return
  // value has to be checked.
  EXPECT_EQ(it, m_table.GetTableMapBegin());

  CQIdx8Set all;
  // A key of eight times -1 matches both entries: -1 stands for any value of a key element.
  all.insert(QIdx8(-1, -1, -1, -1, -1, -1, -1, -1), true);
  std::list<QIdx8> keys;
  EXPECT_EQ(m_table.CollectKeys(all, keys, -1), 2u);
  EXPECT_EQ(m_table.CollectKeys(all, keys, 1), 1u);
  // The entry ending in 9 comes first only because the list was emptied before being filled again.
  // Appending would have left the entry ending in 8 in front.
  EXPECT_EQ(keys.front(), QIdx8(1, 2, 3, 4, 5, 6, 7, 9));
  // Starting at 9 shows that the counts are assigned and not added to. The entry with limit type 1
  // goes into type1, the one with type 2 into other, and the return value is their sum.
  unsigned other = 9, type1 = 9;
  EXPECT_EQ(m_table.UsageCount(all, other, type1), 2u);
  EXPECT_EQ(other, 1u);
  EXPECT_EQ(type1, 1u);
  CQIdx8Set none;
  none.insert(QIdx8(5, 5, 5, 5, 5, 5, 5, 5), false);
  EXPECT_EQ(m_table.UsageCount(none, other, type1), 0u);
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(type1, 0u);
  EXPECT_EQ(m_table.CollectKeys(none, keys, -1), 0u);
  EXPECT_TRUE(keys.empty());

  CWunekDbLimCValueTable copy(m_table);
  // Replacing the original by an empty table shows that the copy has its own entries.
  m_table = CWunekDbLimCValueTable();
  EXPECT_EQ(copy.GetTableMap().size(), 2u);
  EXPECT_EQ(copy.LimitTypeColumn(), 12);
}

// SetValues only records changes; WriteData turns them into statements. The test follows them from
// there into the database and back through a second read.
TEST_F(ParamDbLimitTables, ChangesAreWrittenAsInsertsAndUpdates) {
  LimCTable(true);
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 0, -1");
  db::CStatementLog::Clear();
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_TRUE(m_table.WriteData(&m_connection)) << "no changes";
  EXPECT_EQ(Sent().size(), 1u) << "only the read's SELECT";
  db::CStatementLog::Clear();

  m_table.SetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), LimC(1, 30, 31, 1, 32));
  m_table.SetValues(QIdx8(2, 2, 3, 4, 5, 6, 7, 8), LimC(1, 40, 41, 0, -1));
  // The second change to the same key replaces the first, so 40 and 41 never reach the database.
  m_table.SetValues(QIdx8(2, 2, 3, 4, 5, 6, 7, 8), LimC(2, 42, 43, 2, 44));
  testsupport::OutputCapture output;
  ASSERT_TRUE(m_table.WriteData(&m_connection));
  // Unlike ReadData, WriteData ends the session itself.
  EXPECT_FALSE(m_connection.SessionOpen());
  // The known key needs one UPDATE. The new key takes two statements: an INSERT with key, EvalOn
  // and bounds, then an UPDATE that adds limit type and fixed index.
  const std::vector<std::wstring> expected = {
      L"UPDATE [LimCValue] SET [LimitType] = 1, [MinBoundIdx] = 30, [MaxBoundIdx] = 31, [FixLimitIdx] = 32 WHERE "
      L"[TypeId] = 1 AND [BenchId] = 2 AND [ModeId] = 3 AND [InstrumentId] = 4 AND [AnaChanId] = 5 AND "
      L"[LocationId] = 6 AND [InstrParamId] = 7 AND [ApplicationSignalId] = 8;",
      L"INSERT INTO [LimCValue] ([TypeId], [BenchId], [ModeId], [InstrumentId], [AnaChanId], [LocationId], "
      L"[InstrParamId], [ApplicationSignalId], [EvalOn], [MinBoundIdx], [MaxBoundIdx]) VALUES (2, 2, 3, 4, 5, 6, 7, "
      L"8, 2, 42, 43);",
      L"UPDATE [LimCValue] SET [LimitType] = 2, [MinBoundIdx] = 42, [MaxBoundIdx] = 43, [FixLimitIdx] = 44 WHERE "
      L"[TypeId] = 2 AND [BenchId] = 2 AND [ModeId] = 3 AND [InstrumentId] = 4 AND [AnaChanId] = 5 AND "
      L"[LocationId] = 6 AND [InstrParamId] = 7 AND [ApplicationSignalId] = 8;",
  };
  EXPECT_EQ(Sent(), expected);
  EXPECT_TRUE(output.lines.empty());
  // Joining the columns in SQL gives one string per row, so a single comparison covers all the
  // values.
  EXPECT_EQ(Column(L"SELECT MinBoundIdx || ',' || LimitType || ',' || FixLimitIdx FROM LimCValue ORDER BY TypeId"),
            (std::vector<std::wstring>{L"30,1,32", L"42,2,44"}));

  // Everything read back; another write has nothing to do.
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  db::CStatementLog::Clear();
  ASSERT_TRUE(m_table.WriteData(&m_connection));
  EXPECT_TRUE(Sent().empty());

  CWunekDbConnection closed;
  m_table.SetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), LimC(1, 1, 1, 0, -1));
  // Without an open connection the write fails as a whole and keeps its changes, so that it can be
  // repeated. The repeat sends one UPDATE, because the key is already in the table.
  EXPECT_FALSE(m_table.WriteData(&closed));
  EXPECT_TRUE(m_table.WriteData(&m_connection)) << "the change was kept";
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ParamDbLimitTables, WithoutLimitTypeOnlyTheBoundsAreWritten) {
  LimCTable(false);
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 'r'");
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_table.LimitTypeColumn(), 0);
  QVLimCValue row;
  ASSERT_TRUE(m_table.GetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), row));
  EXPECT_EQ(row.fix_limit_type, 0);
  EXPECT_EQ(row.fix_limit_idx, -1);

  db::CStatementLog::Clear();
  // A fixed limit of type 2 for a table that has no columns for it: the bounds are still written,
  // and the part that cannot be stored is reported.
  m_table.SetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), LimC(1, 12, 13, 2, 5));
  testsupport::OutputCapture output;
  ASSERT_TRUE(m_table.WriteData(&m_connection));
  EXPECT_EQ(Sent(), std::vector<std::wstring>{
                        L"UPDATE [LimCValue] SET [MinBoundIdx] = 12, [MaxBoundIdx] = 13 WHERE [TypeId] = 1 AND "
                        L"[BenchId] = 2 AND [ModeId] = 3 AND [InstrumentId] = 4 AND [AnaChanId] = 5 AND [LocationId] "
                        L"= 6 AND [InstrParamId] = 7 AND [ApplicationSignalId] = 8;"});
  // One line for the row concerned and one closing line with the number of errors.
  ASSERT_EQ(output.lines.size(), 2u);
  EXPECT_EQ(output.lines[0].text,
            L"Table format error:\n\tcannot insert fixed limits into LimCValues table, no appropriate columns. Please "
            L"update data base using [Add Fix Limits] function!\n");
  EXPECT_EQ(output.lines[0].category, PrWin::Detail);
  EXPECT_EQ(output.lines[1].text,
            L"1 errors occured while updating curve limit table. See output window for details.\n");
  EXPECT_EQ(output.lines[1].category, PrWin::Detail);
  EXPECT_EQ(output.lines[1].style, PrWin::Warning);
  EXPECT_EQ(Column(L"SELECT MinBoundIdx FROM LimCValue"), std::vector<std::wstring>{L"12"});
}

TEST_F(ParamDbLimitTables, FailingStatementsAreListedAndCounted) {
  LimCTable(true);
  // The read finds the LimitType column while the table still exists. After the drop, both
  // statements for the new key, INSERT and UPDATE, are tried and fail.
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  Run(L"DROP TABLE LimCValue");
  m_table.SetValues(QIdx8(1, 1, 1, 1, 1, 1, 1, 1), LimC(1, 1, 1, 0, -1));
  testsupport::OutputCapture output;
  EXPECT_TRUE(m_table.WriteData(&m_connection)) << "single statements do not fail the write";
  // Two lines for each of the two failed statements, the statement and the database's message, and
  // then the summary.
  ASSERT_EQ(output.lines.size(), 5u);
  EXPECT_EQ(output.lines[0].text.rfind(L"Query failure:\n\tINSERT INTO [LimCValue]", 0), 0u);
  EXPECT_EQ(output.lines[1].text.rfind(L"LimCValues: ", 0), 0u) << Narrow(output.lines[1].text);
  EXPECT_EQ(output.lines[2].text.rfind(L"Query failure:\n\tUPDATE [LimCValue]", 0), 0u);
  EXPECT_EQ(output.lines[4].text,
            L"2 errors occured while updating curve limit table. See output window for details.\n");
  db::CStatementLog::Clear();
  EXPECT_TRUE(m_table.WriteData(&m_connection));
  // This differs from the closed connection: once the statements have been tried, the changes are
  // gone whatever the result, and a second write sends nothing.
  EXPECT_TRUE(Sent().empty()) << "failed changes are dropped too";
}

// Builds the table anew for each case, since the read depends on the number of columns, on their
// names and on the place of LimitType.
TEST_F(ParamDbLimitTables, TheColumnsDecideWhatIsRead) {
  // 11 columns are too few.
  Run(std::wstring(L"CREATE TABLE LimCValue (") + kLimCKey + L", EvalOn INT, MinBoundIdx INT, MaxBoundIdx INT)");
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(m_table.ReadData(&m_connection));
  }
  m_connection.EndSession();
  Run(L"DROP TABLE LimCValue");

  // "limittype" is found whatever its case.
  LimCTable(true, L"limittype");
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 2, 7");
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_table.LimitTypeColumn(), 12);
  Run(L"DROP TABLE LimCValue");

  // "LimitType" last: no fixed-limit column after it, so no limit type.
  Run(std::wstring(L"CREATE TABLE LimCValue (") + kLimCKey +
      L", EvalOn INT, MinBoundIdx INT, MaxBoundIdx INT, LimitType INT)");
  // Twelve columns are enough for the read, so the row is accepted, but its limit type 2 is
  // ignored and the entry keeps the defaults 0 and -1.
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 2");
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_table.LimitTypeColumn(), 0);
  QVLimCValue row;
  ASSERT_TRUE(m_table.GetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), row));
  EXPECT_EQ(row.fix_limit_type, 0);
  EXPECT_EQ(row.fix_limit_idx, -1);
  Run(L"DROP TABLE LimCValue");

  // A named column missing: no rows, and the read says so.
  Run(L"CREATE TABLE LimCValue (TypeId INT, BenchId INT, ModeId INT, InstrumentId INT, AnaChanId INT, LocationId "
      L"INT, InstrParamId INT, Signal INT, EvalOn INT, MinBoundIdx INT, MaxBoundIdx INT, LimitType INT, Fix INT)");
  // The table has 13 columns, so the number is not the reason for the failure. Its eighth column
  // is named Signal where ApplicationSignalId is expected.
  LimCRow(L"1, 2, 3, 4, 5, 6, 7, 8, 1, 10, 11, 2, 7");
  EXPECT_FALSE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_TRUE(m_table.GetTableMap().empty());

  CWunekDbConnection closed;
  EXPECT_FALSE(m_table.ReadData(&closed));
}

// Scalar limits are read by a statement that names its columns, unlike curve limits, and it runs
// outside the session of the connection passed in.
TEST_F(ParamDbLimitTables, ScalarLimitsComeFromTheirOwnStatement) {
  Run({L"CREATE TABLE LimSValue (TypeId INT, BenchId INT, ModeId INT, InstrumentId INT, AnaChanId INT, LocationId "
       L"INT, InstrParamId INT, ApplicationSignalId INT, EvalOn INT, MinBound REAL, MaxBound REAL)",
       L"INSERT INTO LimSValue VALUES (1, 2, 3, 4, 5, 6, 7, 8, 1, 1.5, 2.5)",
       L"INSERT INTO LimSValue VALUES (1, 2, 3, 4, 5, 6, 7, 8, 0, 9.5, 9.5)",
       L"INSERT INTO LimSValue VALUES (1, 2, 3, 4, 5, 6, 7, 9, NULL, NULL, 3)"});
  db::CStatementLog::Clear();
  CWunekDbLimSValueTable table;
  ASSERT_TRUE(table.ReadData(&m_connection));
  EXPECT_FALSE(m_connection.SessionOpen()) << "the connection's own session is not touched";
  EXPECT_EQ(Sent(), std::vector<std::wstring>{
                        L" \tSELECT \t\tAnaChanId, \t\tApplicationSignalId, \t\tBenchId, \t\tEvalOn, \t\tInstrParamId, "
                        L"\t\tInstrumentId, \t\tLocationId, \t\tMaxBound, \t\tMinBound, \t\tModeId, \t\tTypeId "
                        L"\t\tFROM LimSValue"});
  // Three rows but two keys: as with the curve limits, the first row wins, so 1.5 and 2.5 are kept
  // and 9.5 is not.
  ASSERT_EQ(table.GetTableMap().size(), 2u);
  QVLimSValue row;
  ASSERT_TRUE(table.GetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 8), row));
  EXPECT_EQ(row.eval_on, 1);
  EXPECT_FLOAT_EQ(row.min_bound, 1.5f);
  EXPECT_FLOAT_EQ(row.max_bound, 2.5f);
  ASSERT_TRUE(table.GetValues(QIdx8(1, 2, 3, 4, 5, 6, 7, 9), row));
  EXPECT_EQ(row.eval_on, 0);
  EXPECT_FLOAT_EQ(row.min_bound, 0.0f) << "NULL reads 0";
  EXPECT_FLOAT_EQ(row.max_bound, 3.0f);

  QVLimSValue changed;
  changed.min_bound = 4.0f;
  table.SetValues(QIdx8(3, 3, 3, 3, 3, 3, 3, 3), changed);
  // SetValues enters the ids of a new key at once, without another read.
  EXPECT_EQ(table.GetIdCollection().TypeSet(), (std::set<int>{1, 3}));
  CWunekDbLimSValueTable copy = table;
  EXPECT_EQ(copy.GetTableMap().size(), 3u);

  CWunekDbConnection closed;
  testsupport::OutputCapture output;
  // A read that fails still empties the table, including the entry that was only set in memory. A
  // closed connection is not reported in the output.
  EXPECT_FALSE(table.ReadData(&closed));
  EXPECT_TRUE(table.GetTableMap().empty());
  EXPECT_TRUE(output.lines.empty());
  Run(L"DROP TABLE LimSValue");
  EXPECT_FALSE(table.ReadData(&m_connection));
  // The closed connection gave no line, so this one belongs to the failed statement on the dropped
  // table.
  EXPECT_EQ(output.lines.size(), 1u);
}

}  // namespace paramdbtest
