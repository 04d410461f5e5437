// The table accessor: its statements as text on the recording connection,
// the catalogue probes, the batch scopes and their failures, the refused
// long statement; then the same accessor on SQLite and PostgreSQL.
#include <wessamir/wessamir.h>

#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace databasetableaccessortest {

using wessamirtest::W;

// A table of two columns, with its protected operations in reach.
class CTestTable : public CDatabaseTableAccessor {
public:
  CTestTable(const CDatabaseConnectionData& settings, const wchar_t* name = L"T")
      : CDatabaseTableAccessor(settings, name) {}
  CDatabaseColumnLong a{L"a"};
  CDatabaseColumnString b{L"b"};
  // The true lets the row join an open batch scope. Tests that pass false through the other
  // overload have their insert executed at once, so a failure surfaces at the call itself.
  void AddNewRow() override { CDatabaseTableAccessor::AddNewRow({&a, &b}, true); }
  using CDatabaseTableAccessor::AddNewRow;
  using CDatabaseTableAccessor::RowsExist;
};

class TableFixture : public ::testing::Test {
protected:
  // The memory-only sea and the cleared log give each test a fresh start, so the statement counts
  // and positions checked later begin at zero.
  void SetUp() override {
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    db::CStatementLog::Clear();
  }
  void TearDown() override {
    CSeaBase::Cleanup();
    // Clears the thread's COM error object, so the description of a failure provoked here cannot
    // be picked up by a later test.
    SetErrorInfo(0, nullptr);
  }
  // The database stands as data source and catalog: the recording
  // connection takes either, the test engines' entries the data source.
  void Point(const std::wstring& provider, const std::wstring& database) {
    settings.ConnectionString(
        (L"Provider=" + provider + L";Data Source=" + database + L";Initial Catalog=" + database + L";").c_str());
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }
  CDatabaseConnectionData settings;
};

class DatabaseTableAccessor : public TableFixture {
protected:
  // Point follows the base set-up because the sea has to be initialised before connection settings
  // are given to it.
  void SetUp() override {
    TableFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
  }
  testsupport::RecordingDb recording;
};

TEST_F(DatabaseTableAccessor, StatementTexts) {
  recording.Script().Answer(L"COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {}));
  recording.Script().Answer(L"COL_LENGTH", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"0"}}));
  // The broad pattern is registered last: the COUNT and COL_LENGTH probes contain the word SELECT
  // too and need their own answers from the lines above.
  recording.Script().Answer(L"SELECT", db::MakeResult({{L"name", DBTYPE_WSTR}, {L"a", DBTYPE_I4}}, {}));
  CTestTable table(settings);
  EXPECT_EQ(W(table.CreateSelectString(L"", {})), L"");
  // Without a condition the text keeps the blank after the table name. Without columns, as in the
  // line above, it is empty altogether.
  EXPECT_EQ(W(table.CreateSelectString(L"", {&table.a})), L"SELECT [a] FROM [T] ");
  EXPECT_EQ(W(table.CreateSelectString(L"[a] = 1", {&table.a, &table.b})), L"SELECT [a],[b] FROM [T] WHERE [a] = 1");
  EXPECT_EQ(W(table.b.FullColumnName(table)), L"[T].[b]");

  // The column objects carry the values for both directions: the insert takes 1 and N'x' from
  // them, and RowsExist builds its condition from the same two values.
  table.a = 1;
  table.b = L"x";
  table.AddNewRow({&table.a, &table.b}, false);
  table.ClearTable(L"");
  table.ClearTable(L"[a] = 1");
  table.RowsExist({&table.a, &table.b});
  table.RowsExist({});
  table.ColumnExists(table.b);
  table.TableExists();
  table.GetTableReader(L"[a] = 1", {&table.a});
  // The log is compared as a whole, so the order counts and so does the absence of further
  // statements: building a select string sends nothing. The insert alone ends in a newline, which
  // lets several of them be joined to one batch.
  const std::vector<std::wstring> expected = {
      L"INSERT INTO T (a,b) VALUES (1,N'x')\n",
      L"DELETE FROM T",
      L"DELETE FROM T WHERE [a] = 1",
      L"SELECT COUNT(*) AS Result FROM T WHERE [a] = 1 AND [b] = N'x'",
      L"SELECT COUNT(*) AS Result FROM T",
      L"SELECT ISNULL( COL_LENGTH( 'T', 'b'), 0) AS Result",
      L"SELECT name FROM [sysobjects] WHERE [name] = N'T' AND [xtype] = N'U'",
      L"SELECT [a] FROM [T] WHERE [a] = 1",
  };
  EXPECT_EQ(Statements(), expected);
}

TEST_F(DatabaseTableAccessor, ProbesAndTheSafeDrop) {
  recording.Script().Answer(L"COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"3"}}));
  // A length other than zero means the column exists. This narrower pattern must precede the
  // general COL_LENGTH answer of 0, which then serves the probe for column a.
  recording.Script().Answer(L"COL_LENGTH( 'T', 'b')", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"160"}}));
  recording.Script().Answer(L"COL_LENGTH", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"0"}}));
  // The quoted name matches the probe for T; the probe for Gone falls through to the empty
  // sysobjects answer below.
  recording.Script().Answer(L"N'T' AND", db::MakeResult({{L"name", DBTYPE_WSTR}}, {{L"T"}}));
  recording.Script().Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
  CTestTable table(settings);
  CTestTable missing(settings, L"Gone");
  EXPECT_TRUE(table.RowsExist({}));
  EXPECT_TRUE(table.ColumnExists(table.b));
  EXPECT_FALSE(table.ColumnExists(table.a));
  EXPECT_TRUE(table.TableExists());
  EXPECT_FALSE(missing.TableExists());
  db::CStatementLog::Clear();
  missing.SafeDropTable();
  table.SafeDropTable();
  const auto texts = Statements();
  // Three statements in all: the probe for Gone, which finds nothing and so drops nothing, then
  // the probe for T and its DROP.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], L"DROP TABLE T");
}

TEST_F(DatabaseTableAccessor, BatchScopes) {
  CTestTable table(settings);
  table.a = 1;
  table.AddNewRow();  // no scope open: at once
  EXPECT_EQ(Statements().size(), 1u);
  {
    // Scopes nest. Ending the inner one sends nothing, so the count is still 1 after it; the rows
    // go out when the outer one ends.
    CDatabaseTableAccessor::CBatchInserter outer = table.GetBatchInserter();
    {
      CDatabaseTableAccessor::CBatchInserter inner = table.GetBatchInserter();
      table.a = 2;
      table.AddNewRow();
      table.a = 3;
      table.AddNewRow();
    }
    EXPECT_EQ(Statements().size(), 1u);
  }
  const auto texts = Statements();
  ASSERT_EQ(texts.size(), 2u);
  // The values are turned into text when AddNewRow is called: the row with 2 stays intact although
  // a is set to 3 before the flush. Column b was never set and is written as an empty string.
  EXPECT_EQ(texts[1], L"INSERT INTO T (a,b) VALUES (2,N'')\nINSERT INTO T (a,b) VALUES (3,N'')\n");
}

TEST_F(DatabaseTableAccessor, ALongBatchIsSentAndLaterRowsGoOneByOne) {
  CTestTable table(settings);
  table.a = 1000000;
  table.b = std::wstring(49, L'v').c_str();
  const std::size_t row = (L"INSERT INTO T (a,b) VALUES (1000000," + W(table.b.ValueAsSql()) + L")\n").size();
  // The fixed length makes the flush point calculable: 28 characters up to the opening bracket, 8
  // for the number and its comma, 52 for the quoted text with its N, and 2 for the closing bracket
  // and newline.
  ASSERT_EQ(row, 90u);
  {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    for (int i = 0; i < 600; ++i)
      table.AddNewRow();
  }
  const auto texts = Statements();
  // 556 rows pass 50,000 characters; the other 44 run alone.
  ASSERT_EQ(texts.size(), 45u);
  // 555 rows are 49,950 characters and stay below the limit; row 556 brings the text to 50,040 and
  // triggers the flush. The scope is still open afterwards, yet the following rows are no longer
  // collected.
  EXPECT_EQ(texts[0].size(), 556 * row);
  EXPECT_EQ(texts[1].size(), row);
  EXPECT_EQ(texts[44].size(), row);
}

TEST_F(DatabaseTableAccessor, AFailedBatchIsReportedAndDiscarded) {
  recording.Script().FailNth(1, L"42000", L"Syntax error");
  CTestTable table(settings);
  // One connection for the whole test: the first statement on it fails.
  COpenConnection held = table.GetOpenConnection();
  // The error is raised by the end of the scope, not by AddNewRow, which merely collects the row.
  // The scope therefore has to lie inside the lambda for the failure to be caught.
  const std::wstring m = wessamirtest::AccessorFailure([&] {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    table.AddNewRow();
  });
  EXPECT_EQ(m.rfind(L"Cannot add new rows to table 'T'.\n\nCouldn't execute command:\nINSERT INTO T", 0), 0u)
      << testsupport::Narrow(m);
  {
    // A second scope on the same table object shows that the failed text was thrown away. Had it
    // been kept, the row from the first scope would be sent again in front of the 7.
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    table.a = 7;
    table.AddNewRow();
  }
  const auto texts = Statements();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], L"INSERT INTO T (a,b) VALUES (7,N'')\n");
}

TEST_F(DatabaseTableAccessor, AScopeEndedByAnExceptionDropsItsFlushFailure) {
  recording.Script().Fail(L"INSERT", L"42000", L"Syntax error");
  CTestTable table(settings);
  // Here the scope is destroyed while the exception is being passed up. A second exception leaving
  // the destructor at that moment would end the program, so the flush failure has to be dropped
  // and the first error must arrive unchanged.
  try {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    table.AddNewRow();
    throw std::runtime_error("first");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  // The flush ran.
  EXPECT_EQ(Statements().size(), 1u);
  // A failure caught inside the scope leaves it a normal end, which raises.
  const std::wstring normal = wessamirtest::AccessorFailure([&] {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    table.AddNewRow();
    // This error is raised and caught while the scope is open, so no exception is in flight when
    // the scope ends and its own failure must still be reported.
    EXPECT_FALSE(wessamirtest::AccessorFailure([&] { table.ExecuteSqlCommand(L"INSERT INTO T (a) VALUES (1)"); }).empty());
  });
  EXPECT_EQ(normal.rfind(L"Cannot add new rows to table 'T'.", 0), 0u);
  // A batched insert that flushes raises to its caller.
  table.b = std::wstring(3000, L'q').c_str();
  const std::wstring m = wessamirtest::AccessorFailure([&] {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    // A row is 3,035 characters long, so 16 rows make 48,560 and the 17th passes 50,000. That call
    // raises, and the loop never reaches its 20 rows.
    for (int i = 0; i < 20; ++i)
      table.AddNewRow();
    ADD_FAILURE() << "the flush did not raise";
  });
  EXPECT_EQ(m.rfind(L"Cannot add new rows to table 'T'.", 0), 0u);
}

TEST_F(DatabaseTableAccessor, AStatementThatDoesNotFitIsNotExecuted) {
  CTestTable table(settings);
  table.b = std::wstring(5000, L'w').c_str();
  const std::wstring m = wessamirtest::AccessorFailure([&] { table.AddNewRow({&table.a, &table.b}, false); });
  // The message quotes the first 97 characters of the statement: 32 up to the opening quote, then
  // 65 of the text, followed by the dots.
  EXPECT_EQ(m, L"SQL statement longer than 4095 characters not executed:\n" +
                   (L"INSERT INTO T (a,b) VALUES (0,N'" + std::wstring(97, L'w')).substr(0, 97) + L" ...");
  EXPECT_TRUE(Statements().empty());
  // Four characters fit: the two letters and the first two digits of 12345. The buffer keeps what
  // fits and remembers the cut, which is how an overlong statement can be recognised before it is
  // executed.
  CFixedSqlBuffer<4> small;
  small += L"ab";
  small += 12345;
  EXPECT_TRUE(small.Cut());
  EXPECT_EQ(std::wstring(small.Text()), L"ab12");
  CFixedSqlBuffer<10> fits;
  fits += 7u;
  fits += -3;
  EXPECT_FALSE(fits.Cut());
  EXPECT_EQ(std::wstring(fits.Statement()), L"7-3");
}

// The same accessor on SQLite: rows written through the standard statements
// and read back, the probes on the layer's catalogue.
class DatabaseTableAccessorSqlite : public TableFixture {
protected:
  void SetUp() override {
    TableFixture::SetUp();
    Point(testsupport::kSqliteProgId, m_file.Path());
  }
  // The driver table is static and outlives the test, so it is put back for the tests that follow.
  void TearDown() override {
    TableFixture::TearDown();
    db::CDriverTable::Reset();
  }
  testsupport::SqliteDb m_file;
};

TEST_F(DatabaseTableAccessorSqlite, RowsProbesAndBatches) {
  CTestTable table(settings);
  table.ExecuteSqlCommand(L"CREATE TABLE T (a INT, b NVARCHAR(400), f REAL, w DATETIME)");
  EXPECT_TRUE(table.TableExists());
  EXPECT_TRUE(table.ColumnExists(table.b));
  CDatabaseColumnLong none(L"nothing");
  EXPECT_FALSE(table.ColumnExists(none));
  EXPECT_FALSE(table.RowsExist({}));

  CDatabaseColumnFloat f(L"f");
  CDatabaseColumnTime w(L"w");
  {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    for (int i = 1; i <= 3; ++i) {
      table.a = i;
      table.b = i == 2 ? L"O'Brien" : L"plain";
      // Halves are exact in binary, so the value read back can be compared with 1.0f without a
      // tolerance.
      f = 0.5f * i;
      w = CTime(2024, 5, 15, 10, 15, i);
      table.AddNewRow({&table.a, &table.b, &f, &w}, true);
    }
  }
  table.b = L"O'Brien";
  EXPECT_TRUE(table.RowsExist({&table.b}));
  // Opening the reader already loads the first row into a, f and w. One row matches, so the
  // MoveNext below returns false.
  CDatabaseReader reader = table.GetTableReader(table.b.WhereExpression(), {&table.a, &f, &w});
  ASSERT_FALSE(reader->Empty());
  EXPECT_EQ(table.a.m_value, 2);
  EXPECT_EQ(f.m_value, 1.0f);
  EXPECT_EQ(w.m_value.GetTime(), CTime(2024, 5, 15, 10, 15, 2).GetTime());
  EXPECT_FALSE(reader->MoveNext());
  // The reader is released before further statements run, since SQLite refuses to drop a table
  // that is still being read.
  reader.reset();

  // Bound values find the same row.
  CDatabaseColumnString pattern(L"b");
  pattern = L"O'Brien";
  CDatabaseReader bound = table.GetDatabaseReader(L"SELECT a FROM T WHERE b = ?", {&table.a}, {&pattern});
  ASSERT_FALSE(bound->Empty());
  EXPECT_EQ(table.a.m_value, 2);
  bound.reset();
  // Column a still holds the 2 just read and now serves as the bound value. The return value is
  // the number of rows deleted.
  EXPECT_EQ(table.ExecuteSqlCommand(L"DELETE FROM T WHERE a = ?", {&table.a}), 1);

  // A time literal compares with the stored times.
  w = CTime(2024, 5, 15, 10, 15, 2);
  CDatabaseColumnTime later(L"w", L">");
  later = w.m_value;
  // Rows 1 and 3 are left, and only the third is later than second 2. Zeroing a first makes sure
  // that the 3 comes from this read.
  table.a = 0;
  CDatabaseReader after = table.GetTableReader(later.WhereExpression(), {&table.a});
  ASSERT_FALSE(after->Empty());
  EXPECT_EQ(table.a.m_value, 3);
  after.reset();

  table.ClearTable(L"");
  EXPECT_FALSE(table.RowsExist({}));
  table.SafeDropTable();
  EXPECT_FALSE(table.TableExists());
  table.SafeDropTable();  // nothing left to drop
}

TEST(DatabaseTableAccessorPostgres, ElevenCharactersIntoTenRaiseTheOverflow) {
  // The production database's template carries the catalogue view.
  testsupport::PostgresDb database;
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
  CSeaBase::Cleanup();
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  {
    // The inner block ends the settings and the table before the sea beneath them is cleaned up.
    CDatabaseConnectionData settings;
    settings.ConnectionString(wessamirtest::TestConnectionString(testsupport::PostgresDb::kProgId, database.Name()));
    // PostgreSQL folds the name to lower case, and the stand-in catalogue
    // compares a text literal with it as written.
    CTestTable table(settings, L"short");
    table.ExecuteSqlCommand(L"CREATE TABLE short (a INT, b VARCHAR(10))");
    EXPECT_TRUE(table.TableExists());
    table.b = L"0123456789";
    // Unbatched, so that an error is raised by the call itself. Ten characters fill the column
    // exactly and must be accepted; the eleventh below is the first one too many.
    table.AddNewRow({&table.a, &table.b}, false);
    table.b = L"01234567890";
    bool overflow = false;
    try {
      table.AddNewRow({&table.a, &table.b}, false);
    } catch (const CDatabaseAccessorOverflowException&) {
      // Only the overflow type is caught here: a general accessor error would leave the test and
      // fail it. The row of ten characters must still be there afterwards.
      overflow = true;
    }
    EXPECT_TRUE(overflow);
    EXPECT_TRUE(table.RowsExist({}));
  }
  CSeaBase::Cleanup();
  db::CDriverTable::Reset();
}

}  // namespace databasetableaccessortest
