// The defect tables: the group names and the code-to-group assignment with
// its caches and the two columns older databases lack (counted through the
// result-database connection, routed to the same SQLite file); the codes
// with their change reports; the defect rows of both report chunks, their
// numbering before the defect-report rows and the reject sort; priorities;
// and a general sea's groups and codes. Statement texts on the log of the
// connection that ran them, behaviour on SQLite, and on PostgreSQL the
// renumbering under the key that SQLite's schema lacks.
#include "ProtocolTestSupport.h"

#include <wessamir/errors/ErrorCategoryTables.h>
#include <wessamir/errors/ErrorCodeSea.h>
#include <wessamir/errors/ErrorDataTable.h>

#include <varnholt/format/ChunkHeader.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/ReportStore.h>

#include <fannulo/ResourceSea.h>

#include <elsket/UnicodeFile.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/ByteBuilder.h"
#include "support/TempFolder.h"

namespace errortablestest {

using namespace protocoltest;
using wessamirtest::W;

// Each upgrade statement tests for its column itself, so it does no harm on a table that has it.
// NOT NULL with a default gives existing rows a value: 0 here, and 2 for the result below, the
// same result that is reported while the column is absent.
const wchar_t kAddExt[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = 'ErrorCategoryMapping' "
    L"AND column_name = 'ExtErrorCode' ) ALTER TABLE ErrorCategoryMapping ADD ExtErrorCode INT NOT NULL DEFAULT 0";
const wchar_t kAddResult[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = 'ErrorCategoryMapping' "
    L"AND column_name = 'FkResultId' ) ALTER TABLE ErrorCategoryMapping ADD FkResultId INT NOT NULL DEFAULT 2";

// Compares whole texts, so the newline behind an insert and the blanks inside a statement count.
// It sees what was logged since the last Clear; tests clear the log to limit what is searched.
bool Sent(const std::wstring& text) {
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int Count(const std::wstring& text) {
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// One defect of an archive's report chunk.
struct Defect {
  // Plain fills this structure by position, so the order of the fields must stay in step with its
  // initialiser.
  int code, ext, group;
  float value, limit, position;
  std::string mode, channel, location, text, instrument, parameter, unit;
};

// The report chunk of the defects in the layout of version 5.
std::unique_ptr<CGtrReportStore> ArchiveReport(const std::vector<Defect>& defects) {
  testsupport::ByteBuilder payload;
  // The explicit length 4 is needed because the bytes contain zeros, at the first of which a plain
  // string literal would end.
  payload.U32(5).U32(2).U32(2).U32(4).Raw(std::string("S\0L\0", 4));
  payload.U32(static_cast<std::uint32_t>(defects.size()));
  // The layout is stored by kind of field, not by defect: the whole numbers of all defects come
  // first, then all the floats, then the texts in three further blocks. The loops must not be
  // merged.
  for (const Defect& d : defects)
    payload.U32(static_cast<std::uint32_t>(d.code)).U32(static_cast<std::uint32_t>(d.ext)).U32(
        static_cast<std::uint32_t>(d.group));
  for (const Defect& d : defects)
    payload.F32(d.value).F32(d.limit).F32(d.position);
  for (const Defect& d : defects)
    payload.Text(d.mode).Text(d.channel).Text(d.location);
  for (const Defect& d : defects)
    payload.Text(d.text);
  for (const Defect& d : defects)
    payload.Text(d.instrument).Text(d.parameter).Text(d.unit);
  testsupport::ByteBuilder chunk;
  // The size written counts the chunk header as well as the payload: 16 bytes are the size, the
  // zero, the name's number and the four-letter type. The name turned into that number is the one
  // the store is created with below.
  chunk.U32(static_cast<std::uint32_t>(16 + payload.Size())).U32(0).U32(TextToMagic(L"BerichtsStore")).DType("GtRS");
  chunk.Raw(payload.Get());
  auto store = std::make_unique<CGtrReportStore>();
  store->Create(L"BerichtsStore", nullptr);
  CMemFile file;
  file.Write(chunk.Get().data(), static_cast<UINT>(chunk.Get().size()));
  // Writing leaves the position at the end of the file, so without the rewind ReadChunk would find
  // nothing to read.
  file.SeekToBegin();
  // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value. A
  // chunk that is not read marks the test as failed but still gives the caller a store.
  EXPECT_EQ(store->ReadChunk(file), 1);
  EXPECT_EQ(store->FehlerAnzahl(), static_cast<int>(defects.size()));
  return store;
}

// The external code is the code plus 100, so code 6 must turn up later as 106. The three floats
// are exact in binary and appear in the statements as 1.5, 2 and 3.
Defect Plain(int code, const char* text = "Grenze") {
  return {code, 100 + code, 1, 1.5f, 2.0f, 3.0f, "Run1", "Ch1", "Loc", text, "Order", "Amp", "dB"};
}

class ErrorSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    // Routes the provider name used by the counting connection to SQLite. Without this the mapping
    // could not count its columns and would assign nothing.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  }
  std::wstring Text(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnString value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? L"<none>" : W(value.m_value);
  }
  // "nr:code:location" of the ident's defects in number order.
  std::vector<std::wstring> Defects(long ident) {
    std::vector<std::wstring> rows;
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnLong nr(L"Nr"), code(L"FkInternCode"), location(L"FkLocation");
    CDatabaseReader reader = accessor.GetDatabaseReader(
        (L"SELECT Nr, FkInternCode, FkLocation FROM ErrorData WHERE FkIdent = " + std::to_wstring(ident) +
         L" ORDER BY Nr")
            .c_str(),
        {&nr, &code, &location});
    // The reader stands on its first row once it is opened, so the loop tests before it moves.
    // Rows at the test stand are shown as TS, which keeps the expected lists free of an id that
    // the database assigns.
    for (; !reader->Empty(); reader->MoveNext())
      rows.push_back(std::to_wstring(nr.m_value) + L":" + std::to_wstring(code.m_value) + L":" +
                     (location.m_value == TestStand() ? L"TS" : std::to_wstring(location.m_value)));
    return rows;
  }
  long TestStand() { return Query(L"SELECT ID AS v FROM LocationId WHERE Text = 'TestStand'"); }
  // Change reports are written under Detail and the listing of a general sea under General, so the
  // two helpers let a test check one without the other.
  std::vector<std::wstring> Detail() const {
    std::vector<std::wstring> texts;
    for (const wessamirtest::Message& m : messages)
      if (m.category == PrWin::Detail)
        texts.push_back(m.text);
    return texts;
  }
  std::vector<std::wstring> General() const {
    std::vector<std::wstring> texts;
    for (const wessamirtest::Message& m : messages)
      if (m.category == PrWin::General)
        texts.push_back(m.text);
    return texts;
  }
};

// ---------------------------------------------------------------- groups

TEST_F(ErrorSqlite, AGroupIsMadeWithItsDefaultNameAndRenamedOnlyByANewName) {
  CErrorCategoryNames names(settings);
  // The old content proves that a failed lookup empties the string instead of leaving it as it
  // was.
  CString name = L"stale";
  EXPECT_FALSE(names.GetName(5, name));
  EXPECT_EQ(W(name), L"");
  EXPECT_TRUE(Sent(L"SELECT [Text] FROM [ErrorCategoryCodes] WHERE [Id] = 5"));

  // For a group without a row an empty name is not refused: the row is made with a default built
  // from the number. Once a row exists, an empty name leaves it alone.
  names.SetName(5, L"");
  EXPECT_TRUE(Sent(L"INSERT INTO ErrorCategoryCodes (Id,Text) VALUES (5,N'Defect Group 5')\n"));
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 5"), L"Defect Group 5");

  // An empty name or the same name changes nothing.
  db::CStatementLog::Clear();
  names.SetName(5, L"");
  names.SetName(5, L"Defect Group 5");
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});
  EXPECT_TRUE(Detail().empty());

  names.SetName(8, L"A");
  db::CStatementLog::Clear();
  names.SetName(8, L"B");
  // Creating group 8 as A is not a change and reports nothing, so the single message belongs to
  // the step from A to B.
  ASSERT_EQ(Detail().size(), 1u);
  // The literals are split behind the opening quotation mark because A and B are hexadecimal
  // digits and would otherwise be read as part of the escape.
  EXPECT_EQ(Detail()[0],
            L"Error group name for #8 has changed from \x201C" L"A\x201D to \x201C" L"B\x201D.\n"
            L"Replacing old value with new one.\n\n");
  EXPECT_EQ(Writes(), std::vector<std::wstring>{L"UPDATE ErrorCategoryCodes SET [Text] = N'B' WHERE [Id] = 8"});
  // Case counts.
  names.SetName(8, L"b");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 8"), L"b");

  // Stored with a prime for the apostrophe.
  names.SetName(9, L"Gear's noise");
  // The apostrophe is replaced before the name is stored, so a search for the name as it was given
  // would not find it.
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 9"), L"Gear\x2032s noise");
}

TEST_F(ErrorSqlite, StoreNameRenamesQuietlyAndAnEmptyNameGivesTheDefault) {
  CErrorCategoryNames names(settings);
  names.StoreName(5, L"Lager");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 5"), L"Lager");
  // Here StoreName differs from SetName: an empty name overwrites Lager with the default, where
  // SetName would keep the stored name.
  names.StoreName(5, L"");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 5"), L"Defect Group 5");
  db::CStatementLog::Clear();
  names.StoreName(5, L"Defect Group 5");
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});
  // The messages were never cleared in this test, so this covers both renamings above as well as
  // the unchanged name.
  EXPECT_TRUE(Detail().empty());
}

// ---------------------------------------------------------------- mapping

TEST_F(ErrorSqlite, WriteReplacesTheCodesRowOnlyForAGroupThatExists) {
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (3, 'Lager')");
  CErrorCategoryMapping mapping(settings);
  EXPECT_TRUE(mapping.Write(12, 3, 0, 2));
  // The old row is deleted before the new one is inserted, so a code never ends up with two
  // assignments.
  EXPECT_TRUE(Sent(L"DELETE FROM ErrorCategoryMapping WHERE [FkInternCode] = 12"));
  EXPECT_TRUE(Sent(
      L"INSERT INTO ErrorCategoryMapping (FkInternCode,FkCategoryCode,ExtErrorCode,FkResultId) VALUES (12,3,0,2)\n"));

  // An unknown or negative group writes nothing and keeps the old row.
  db::CStatementLog::Clear();
  // The group is looked up before the delete. In the other order a refused call would lose the
  // assignment to group 3 that is checked below.
  EXPECT_FALSE(mapping.Write(12, 4, 7, 1));
  EXPECT_FALSE(mapping.Write(12, -1, 7, 1));
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});
  EXPECT_EQ(Query(L"SELECT FkCategoryCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 3);

  // Read once, then from the caches.
  CErrorCategoryMapping reader(settings);
  db::CStatementLog::Clear();
  EXPECT_EQ(reader.GetCategory(12), 3);
  EXPECT_TRUE(Sent(L"SELECT [FkCategoryCode] FROM [ErrorCategoryMapping] WHERE [FkInternCode] = 12"));
  EXPECT_EQ(reader.GetExtErrorCode(12), 0);
  EXPECT_EQ(reader.GetResultId(12), 2);
  db::CStatementLog::Clear();
  EXPECT_EQ(reader.GetCategory(12), 3);
  EXPECT_EQ(reader.GetExtErrorCode(12), 0);
  EXPECT_EQ(reader.GetResultId(12), 2);
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);

  // No row: -1, not cached; below 1: -1 without a statement.
  EXPECT_EQ(reader.GetCategory(13), -1);
  EXPECT_EQ(reader.GetResultId(13), -1);
  // The row is inserted past the mapping object, which is not told of it. That the next calls find
  // 3 and 4 proves that the earlier misses were not remembered.
  Run(L"INSERT INTO ErrorCategoryMapping (FkInternCode, FkCategoryCode, ExtErrorCode, FkResultId) VALUES (13,3,5,4)");
  EXPECT_EQ(reader.GetCategory(13), 3);
  EXPECT_EQ(reader.GetResultId(13), 4);
  db::CStatementLog::Clear();
  EXPECT_EQ(reader.GetCategory(0), -1);
  EXPECT_EQ(reader.GetExtErrorCode(-2), -1);
  EXPECT_EQ(reader.GetResultId(0), -1);
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
}

TEST_F(ErrorSqlite, AnOlderMappingGivesTheCodeAndResultTwoAndIsUpgradedOnlyWhenAllowed) {
  // Both columns are taken away to leave the two-column table of an older database. The code is
  // then its own external code, 7 for 7, and the result is 2.
  Run(L"ALTER TABLE ErrorCategoryMapping DROP COLUMN FkResultId");
  Run(L"ALTER TABLE ErrorCategoryMapping DROP COLUMN ExtErrorCode");
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (3, 'Lager')");
  {
    CErrorCategoryMapping mapping(settings);
    EXPECT_EQ(mapping.GetExtErrorCode(7), 7);
    EXPECT_EQ(mapping.GetResultId(7), 2);
    db::CStatementLog::Clear();
    // The call succeeds although 55 and 1 have no column to go to: the assignment to the group is
    // what counts, and the insert names just the two columns that exist.
    EXPECT_TRUE(mapping.Write(7, 3, 55, 1));
    EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"DELETE FROM ErrorCategoryMapping WHERE [FkInternCode] = 7",
                                                   L"INSERT INTO ErrorCategoryMapping (FkInternCode,FkCategoryCode) "
                                                   L"VALUES (7,3)\n"}));
    // What the table cannot hold is not cached either.
    EXPECT_EQ(mapping.GetCategory(7), 3);
    EXPECT_EQ(mapping.GetExtErrorCode(7), 7);
    EXPECT_EQ(mapping.GetResultId(7), 2);
    // Changing the table needs permission. Without AllowAddColumns neither reading nor writing
    // sends an upgrade statement.
    EXPECT_EQ(Count(kAddExt) + Count(kAddResult), 0);
  }
  CErrorCategoryMapping owner(settings);
  owner.AllowAddColumns(true);
  db::CStatementLog::Clear();
  EXPECT_TRUE(owner.EnsureColumns());
  // The second call must not send the statements again, which the two counts of 1 below show.
  EXPECT_TRUE(owner.EnsureColumns());
  EXPECT_EQ(Count(kAddExt), 1);
  EXPECT_EQ(Count(kAddResult), 1);
  // Counts the columns with SQLite's own function: two were left after the drops and four are
  // there now. The values 55 and 1 that were lost before can be stored from here on.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM pragma_table_info('ErrorCategoryMapping')"), 4);
  EXPECT_TRUE(owner.Write(7, 3, 55, 1));
  EXPECT_EQ(owner.GetExtErrorCode(7), 55);
  EXPECT_EQ(Query(L"SELECT FkResultId AS v FROM ErrorCategoryMapping WHERE FkInternCode = 7"), 1);
}

TEST_F(ErrorSqlite, WithoutTheCountingConnectionNothingIsAssignedAndTheCountIsTriedAgain) {
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (3, 'Lager')");
  testsupport::RecordingDb failing;
  failing.Script().FailConnect(L"08001", L"Server not found");
  // The tables themselves stay on SQLite; it is just the column count that now meets a connection
  // that fails.
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
  CErrorCategoryMapping mapping(settings);
  // Group 3 exists, so the refusal comes from the missing count alone: without it the mapping does
  // not know which columns it may write.
  EXPECT_FALSE(mapping.Write(12, 3, 0, 2));
  EXPECT_EQ(mapping.GetCategory(12), -1);
  EXPECT_EQ(mapping.GetExtErrorCode(12), -1);
  // The result still falls back to 2, unlike the group and the external code, which are both -1.
  EXPECT_EQ(mapping.GetResultId(12), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCategoryMapping"), 0);
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  // The same object is used on purpose. A failed count is not kept, so the call succeeds as soon
  // as the connection can be made.
  EXPECT_TRUE(mapping.Write(12, 3, 0, 2));
  EXPECT_EQ(mapping.GetCategory(12), 3);
}

// ---------------------------------------------------------------- codes

TEST_F(ErrorSqlite, ACodesTextAndAssignmentChangesAreReportedOnceAndReplaced) {
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (3, 'Lager')");
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (4, 'Zahn')");
  CErrorDataTable table(settings);
  // The arguments after the text are code, group, external code and result. The first call creates
  // both the text and the assignment and reports nothing, as there was no earlier value to change.
  table.EnsureCodeExists(L"Old", 12, 3, 0, 2);
  EXPECT_TRUE(Sent(L"INSERT INTO ErrorCodes (PkInternCode,Text) VALUES (12,N'Old')\n"));
  EXPECT_EQ(Query(L"SELECT FkCategoryCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 3);
  EXPECT_TRUE(Detail().empty());

  db::CStatementLog::Clear();
  table.EnsureCodeExists(L"Rock's", 12, 3, 0, 2);
  ASSERT_EQ(Detail().size(), 1u);
  EXPECT_EQ(Detail()[0], L"Error text for code 12 has changed from \x201COld\x201D to \x201CRock\x2032s\x201D.\n"
                         L"New text replaces old one.\n\n");
  EXPECT_EQ(Writes(), std::vector<std::wstring>{L"UPDATE ErrorCodes SET [Text] = N'Rock\x2032s' WHERE [PkInternCode] = 12"});

  // The same values again, an empty text, a zero external code and result:
  // nothing to say.
  messages.clear();
  db::CStatementLog::Clear();
  // The given text has an apostrophe and the stored one a prime. The comparison has to be made
  // after the replacement, or every repetition would be reported as a change.
  table.EnsureCodeExists(L"Rock's", 12, 3, 0, 2);
  table.EnsureCodeExists(L"", 12, 3, 0, 0);
  EXPECT_TRUE(Detail().empty());
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});

  table.EnsureCodeExists(L"Rock's", 12, 4, 9, 1);
  ASSERT_EQ(Detail().size(), 1u);
  // The message lists result, external code and group, while the call passes group, external code
  // and result: 2, 0, 3 becomes 1, 9, 4.
  EXPECT_EQ(Detail()[0], L"Result, ext. error or group for code 12) has changed from 2, 0, 3 to 1, 9, 4.\n"
                         L"New assignement replaces old one.\n\n");
  EXPECT_EQ(Query(L"SELECT FkCategoryCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 4);
  EXPECT_EQ(Query(L"SELECT ExtErrorCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 9);

  // A negative group assigns nothing and says nothing about it.
  messages.clear();
  // The external code 77 and the result 3 are dropped together with the negative group, so the
  // stored 9 must survive.
  table.EnsureCodeExists(L"Rock's", 12, -1, 77, 3);
  EXPECT_TRUE(Detail().empty());
  EXPECT_EQ(Query(L"SELECT ExtErrorCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 9);
  // A new code of an unknown group keeps its text without a mapping row.
  table.EnsureCodeExists(L"Neu", 13, 6, 0, 2);
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCodes WHERE PkInternCode = 13"), L"Neu");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCategoryMapping WHERE FkInternCode = 13"), 0);
}

// ---------------------------------------------------------------- rows

TEST_F(ErrorSqlite, NumbersAndRowTestsAskThePinnedTexts) {
  CErrorDataTable table(settings);
  // With -1 for an ident without rows, the highest number plus one gives 0 as the first number.
  // The statement tests the count first because MAX over no rows would be NULL.
  EXPECT_EQ(table.GetHighestNrValue(42), -1);
  EXPECT_TRUE(Sent(L"IF (SELECT COUNT(Nr) FROM ErrorData WHERE [FkIdent] = 42) = 0 BEGIN SELECT -1 as Result END "
                     L"ELSE BEGIN SELECT MAX(Nr) AS Result FROM ErrorData WHERE [FkIdent] = 42 END"));
  EXPECT_FALSE(table.RowExists(42, 0));
  EXPECT_TRUE(Sent(L"SELECT COUNT(*) AS Result FROM ErrorData WHERE [FkIdent] = 42 AND [Nr] = 0"));

  // The next free number, no place.
  table.AddNewRow(42, L"eins", 5, -1, 0, 2);
  table.AddNewRow(42, L"zwei", 6, -1, 0, 2);
  EXPECT_EQ(table.GetHighestNrValue(42), 1);
  EXPECT_TRUE(table.RowExists(42, 1));
  EXPECT_EQ(table.GetHighestNrValue(43), -1);
  // A row without a place or unit refers to the entry with the empty text in the lookup table, so
  // its id has to be fetched and compared.
  const long none = Query(L"SELECT ID AS v FROM LocationId WHERE Text = ''");
  EXPECT_EQ(Defects(42), (std::vector<std::wstring>{L"0:5:" + std::to_wstring(none), L"1:6:" + std::to_wstring(none)}));
  EXPECT_EQ(Query(L"SELECT FkUnit AS v FROM ErrorData WHERE Nr = 1"),
            Query(L"SELECT ID AS v FROM UnitId WHERE Text = ''"));
}

TEST_F(ErrorSqlite, AnArchivesDefectsComeFirstAndTheReportRowsMoveBehindThem) {
  testsupport::ProductionProcedures procedures;
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (0, 'Keine')");
  CErrorDataTable table(settings);
  // The procedure is called only with this flag set. It is set before the empty archive too, so
  // that the missing call there is due to the lack of defects.
  table.m_hasXmlRejectSort = true;

  // No defects: nothing at all, no reject sort.
  auto empty = ArchiveReport({});
  db::CStatementLog::Clear();
  table.AddNewRows(42, empty.get());
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
  EXPECT_TRUE(procedures.RejectSorts().empty());

  // Two defect-report rows, then an archive of three.
  table.InsertNewRow(42, 0, L"xml a", 901, 0, 0, 2, CErrorDataTable::LOCATION_FOR_XML_ERROR_PALVORN);
  table.InsertNewRow(42, 1, L"xml b", 902, 0, 0, 2, CErrorDataTable::LOCATION_FOR_XML_ERROR_PALVORN);
  // The id is fetched before the log is cleared, so this lookup is not among the statements
  // checked.
  const std::wstring ts = std::to_wstring(TestStand());
  auto archive = ArchiveReport({Plain(5), Plain(6), Plain(7)});
  db::CStatementLog::Clear();
  table.AddNewRows(42, archive.get());
  EXPECT_TRUE(Sent(L"SELECT TOP 1 [Nr] FROM [ErrorData] WHERE [FkIdent] = 42 AND [FkLocation] = " + ts +
                     L" ORDER BY Nr"));
  // The lowest report number is 0 and the archive has three defects, so the rows move up by 3: 0
  // becomes 3 and 1 becomes 4. The location in the condition keeps other rows of the ident where
  // they are.
  EXPECT_TRUE(Sent(L"UPDATE ErrorData SET Nr=Nr+3 WHERE [FkIdent] = 42 AND [FkLocation] = " + ts));
  EXPECT_TRUE(Sent(L"EXEC spXmlRejectSort 42"));
  EXPECT_EQ(procedures.RejectSorts(), std::vector<std::int64_t>{42});
  const std::wstring loc = std::to_wstring(Query(L"SELECT ID AS v FROM LocationId WHERE Text = 'Loc'"));
  EXPECT_EQ(Defects(42), (std::vector<std::wstring>{L"0:5:" + loc, L"1:6:" + loc, L"2:7:" + loc, L"3:901:TS",
                                                    L"4:902:TS"}));
  EXPECT_EQ(Query(L"SELECT FkResultId AS v FROM ErrorCategoryMapping WHERE FkInternCode = 6"), 2);
  EXPECT_EQ(Query(L"SELECT ExtErrorCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 6"), 106);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = 42 AND FehlerWert = 1.5 AND "
                  L"FehlerGrenze = 2 AND FehlerPosition = 3 AND FkUnit = (SELECT ID FROM UnitId WHERE Text = 'dB')"),
            3);

  // Nothing moves for a count that the report rows already follow.
  db::CStatementLog::Clear();
  // The report rows now begin at 3. Neither 0 nor 3 lies above that, so there is nothing to make
  // room for, and the rows are not pulled back down either.
  table.RepositionXmlErrors(42, 0);
  table.RepositionXmlErrors(42, 3);
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});

  // The same archive again updates its rows in place.
  db::CStatementLog::Clear();
  table.AddNewRows(42, archive.get());
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = 42"), 5);
  const std::wstring where = L" WHERE [FkIdent] = 42 AND [Nr] = 0";
  // The update is recognised by its beginning, a middle part and its end, because the ids for
  // mode, channel and unit in between depend on the lookup tables.
  bool updated = false;
  for (const std::wstring& text : Writes())
    updated |= text.rfind(L"UPDATE ErrorData SET [FkInternCode] = 5,[FkMode] = ", 0) == 0 &&
               text.find(L",[FehlerWert] = 1.5,[FehlerGrenze] = 2,[FehlerPosition] = 3,[FkUnit] = ") !=
                   std::wstring::npos &&
               text.size() > where.size() && text.substr(text.size() - where.size()) == where;
  EXPECT_TRUE(updated) << testing::PrintToString(Writes());

  // Removing the defect-report rows leaves the archive's.
  table.RemoveXmlErrors(42);
  EXPECT_TRUE(Sent(L"DELETE FROM ErrorData WHERE [FkIdent] = 42 AND [FkLocation] = " + ts));
  // The deletion goes by location, and the archive's rows are at Loc, so all three remain.
  EXPECT_EQ(Defects(42).size(), 3u);
}

TEST_F(ErrorSqlite, CodeZeroIsSkippedWithoutTakingANumberAndNoProcedureMeansNoCall) {
  CErrorDataTable table(settings);
  // Codes 0 stand at the first and third position. The remaining two are numbered 0 and 1, not 1
  // and 3: the number rises with the rows stored, not with the place in the archive.
  auto archive = ArchiveReport({Plain(0), Plain(5, "Rock's"), Plain(0), Plain(7)});
  table.AddNewRows(42, archive.get());
  const std::wstring loc = std::to_wstring(Query(L"SELECT ID AS v FROM LocationId WHERE Text = 'Loc'"));
  EXPECT_EQ(Defects(42), (std::vector<std::wstring>{L"0:5:" + loc, L"1:7:" + loc}));
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCodes WHERE PkInternCode = 5"), L"Rock\x2032s");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCodes WHERE PkInternCode = 0"), 0);
  // Neither the flag nor the procedures are set up in this test, so a call would reach a database
  // that does not know the procedure.
  for (const std::wstring& text : db::CStatementLog::Texts())
    EXPECT_EQ(text.find(L"spXmlRejectSort"), std::wstring::npos);
}

TEST_F(ErrorSqlite, AReportStoresGroupsDecideCategoryAndResult) {
  testsupport::ProductionProcedures procedures;
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (0, 'Keine')");
  CGtrChunkStore main;
  main.Create(L"MainChunk", nullptr);
  // The entries below carry the mode as number 1, and the store is created under this chunk, whose
  // map turns the number into Run1.
  main.PalvornTabStore().ModeMap().insert(1, L"Run1");
  auto* store = new CReportStore;
  store->Create(L"Report", &main);
  main.AddModule(store);
  // Result kinds 1, 0, 2, 3 and 7 at positions 1 to 5.
  const int kinds[] = {1, 0, 2, 3, 7};
  for (int k = 0; k < 5; ++k) {
    CReportStore::FGEintrag group;
    group.id = 30 + k;
    wcscpy(group.name, (L"Gruppe " + std::to_wstring(k + 1)).c_str());
    group.result = kinds[k];
    store->AddGroup(group);
  }
  // Positions count from 1, so 0 lies before the first of the five groups and 6 behind the last.
  // Both have no group record to take a result from.
  const int groups[] = {0, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 7; ++i) {
    CReportStore::CEintrag entry;
    entry.code = 20 + i;
    entry.extCode = 40 + i;
    entry.group = groups[i];
    wcscpy(entry.text, L"Text");
    entry.ids[0] = 1;
    store->AddEntry(entry);
  }
  // The groups of positions 1 to 5 exist as categories 1 to 5 for the
  // mapping; the group records name the ids 30 to 34.
  for (int g = 1; g <= 6; ++g)
    Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (" + std::to_wstring(g) + L", 'G')");
  CErrorDataTable table(settings);
  table.m_hasXmlRejectSort = true;
  table.AddNewRows(42, store);
  // Names are stored under the id of the group record: the third record has id 32. The assignment
  // of the codes goes by position instead, as the cases below show.
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 32"), L"Gruppe 3");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = 42"), 7);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkMode = (SELECT ID FROM ModeId WHERE Text = 'Run1')"),
            7);
  // The result follows from the kind of the group at the entry's position: kind 1 gives 1, 0 gives
  // 2, 2 gives 3, 3 gives 4, and 7 gives 0. Code 23, for example, is in group 3 of kind 2 and gets
  // 3. Without a record the result is 2.
  struct Case {
    int code, category, result;
  } cases[] = {{20, 0, 2}, {21, 1, 1}, {22, 2, 2}, {23, 3, 3}, {24, 4, 4}, {25, 5, 0}, {26, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::wstring where = L" FROM ErrorCategoryMapping WHERE FkInternCode = " + std::to_wstring(c.code);
    EXPECT_EQ(Query(L"SELECT FkCategoryCode AS v" + where), c.category);
    EXPECT_EQ(Query(L"SELECT FkResultId AS v" + where), c.result);
    // Codes start at 20 and external codes at 40, so the difference is 20 throughout.
    EXPECT_EQ(Query(L"SELECT ExtErrorCode AS v" + where), c.code + 20);
  }
  EXPECT_EQ(procedures.RejectSorts(), std::vector<std::int64_t>{42});
}

TEST_F(ErrorSqlite, SetPriorityTwiceLeavesOneRowWithTheSecondPriority) {
  CErrorDataTable table(settings);
  table.SetPriority(42, 0, 5);
  table.SetPriority(42, 0, 7);
  table.SetPriority(42, 1, 1);
  // The old priority is deleted by ident and number before the new one is inserted. The row for
  // number 1 is untouched by this and keeps its own priority.
  EXPECT_TRUE(Sent(L"DELETE FROM ErrorPriorityInfo WHERE [FkIdent] = 42 AND [Nr] = 0"));
  EXPECT_TRUE(Sent(L"INSERT INTO ErrorPriorityInfo (FkIdent,Nr,Priority) VALUES (42,0,7)\n"));
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorPriorityInfo WHERE FkIdent = 42 AND Nr = 0"), 1);
  EXPECT_EQ(Query(L"SELECT Priority AS v FROM ErrorPriorityInfo WHERE FkIdent = 42 AND Nr = 0"), 7);
  EXPECT_EQ(Query(L"SELECT Priority AS v FROM ErrorPriorityInfo WHERE FkIdent = 42 AND Nr = 1"), 1);
}

// ---------------------------------------------------------------- general sea

// A sea read from its text.
class SeaText {
public:
  explicit SeaText(const std::string& utf8) {
    m_path = m_folder / L"General.sea";
    std::ofstream out(m_path.c_str(), std::ios::binary);
    // The byte order mark identifies the text as UTF-8, which the umlaut in the error code table
    // depends on. Binary mode above keeps the line ends as they are given.
    out << "\xEF\xBB\xBF" << utf8;
    // Closed before the sea opens the same path, so that everything is written out by then.
    out.close();
    EXPECT_TRUE(sea.Create(m_path.c_str(), true));
  }
  CResourceSea sea;

private:
  testsupport::TempFolder m_folder;
  std::wstring m_path;
};

TEST_F(ErrorSqlite, AGeneralSeasGroupsAndCodesAreEnteredAndListed) {
  const std::string tooLong(200, 'x');
  // Each table mixes good rows with ones to be passed over: a negative number, a row that ends
  // before its text, and a text of 200 characters. Group 3 occurs twice with different second
  // values, and code 14 names a group that is not listed.
  SeaText general(
      "<TErrorGroup>: {\r\n"
      "\t3\t1\t0\t0\t\"Lager\"\r\n"
      "\t3\t3\t0\t0\t\"Lager\"\r\n"
      "\t4\t2\t0\t0\t\"Zahn\"\r\n"
      "\t-1\t1\t0\t0\t\"negative\"\r\n"
      "\t5\t1\t0\t0\r\n"
      "\t6\t1\t0\t0\t\"" + tooLong + "\"\r\n"
      "}\r\n"
      "<TErrorCode>: {\r\n"
      "\t12\t120\t\"Laufgeräusch\"\t0\t3\r\n"
      "\t13\t130\t\"Zahnbruch\"\t0\t4\r\n"
      "\t14\t-5\t\"ohne Gruppe\"\t0\t9\r\n"
      "\t-2\t0\t\"negative\"\t0\t3\r\n"
      "\t15\t0\r\n"
      "\t16\t0\t\"" + tooLong + "\"\t0\t3\r\n"
      "}\r\n");
  CErrorDataTable table(settings);
  // The return value is false although the good rows are entered, so it does not mean that nothing
  // was stored.
  EXPECT_FALSE(table.ReadErrcodeInfosFromGeneralSea(&general.sea));
  // The result is worked out from the second value of the group row: 1 gives 1 for code 12, and 2
  // gives 3 for code 13. Group 3 also has a row with 3, which would give 4, so the first row
  // decides. Code 14 finds no group and gets 2.
  EXPECT_EQ(General(), (std::vector<std::wstring>{
                           L"\nEntering error groups into 'ErrorCategoryCodes' table:\n",
                           L"\t3: Lager\n",
                           L"\t3: Lager\n",
                           L"\t4: Zahn\n",
                           L"(end of groups)\n",
                           L"\nEntering error codes into 'ErrorCodes' table:\n",
                           L"\t  12 [ext  120, group  3, db result code 1]: Laufger\x00E4usch\n",
                           L"\t  13 [ext  130, group  4, db result code 3]: Zahnbruch\n",
                           L"\t  14 [ext   -5, group  9, db result code 2]: ohne Gruppe\n",
                           L"(end of error codes)\n",
                       }));
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 3"), L"Lager");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCategoryCodes"), 2);
  EXPECT_EQ(Query(L"SELECT FkResultId AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 1);
  EXPECT_EQ(Query(L"SELECT FkCategoryCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 13"), 4);
  // The text of code 14 is kept, which makes three codes in all, but its group 9 is not in the
  // category table and so no assignment is written.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCategoryMapping WHERE FkInternCode = 14"), 0);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCodes"), 3);

  // Read again: nothing changes or is reported, not even for the code
  // whose group 9 is unknown and so never assigned.
  messages.clear();
  db::CStatementLog::Clear();
  // Reading the same sea again must be harmless, as the texts, groups and assignments are compared
  // with the stored ones before anything is written.
  table.ReadErrcodeInfosFromGeneralSea(&general.sea);
  EXPECT_EQ(Detail(), std::vector<std::wstring>{});
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});
}

// ---------------------------------------------------------------- PostgreSQL

// ErrorData's key on (FkIdent, Nr), checked at commit as on the server:
// moving the defect-report rows by one passes through a number in use.
class ErrorPostgres : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    // A skip in the set-up returns from it and keeps the test body from running. The tear-down
    // still follows.
    if (!m_db.Create(L"lumetra_proddb"))
      GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
    Point(testsupport::PostgresDb::kProgId, m_db.Name());
    // The mapping's column count has no server here: nothing is assigned.
    m_counting.Script().FailConnect(L"08001", L"Server not found");
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(m_counting.ProgId()));
  }
  void TearDown() override {
    ProtocolFixture::TearDown();
    // Takes back the route to the failing connection, which would otherwise stay in the static
    // table for later tests.
    db::CDriverTable::Reset();
  }
  testsupport::PostgresDb m_db;
  testsupport::RecordingDb m_counting;
};

TEST_F(ErrorPostgres, TheReportRowsMoveBehindTheArchiveUnderTheKey) {
  CErrorDataTable table(settings);
  // The group is -1 because no mapping can be written here; the test is about the numbers alone.
  table.InsertNewRow(42, 0, L"xml a", 901, -1, 0, 2, CErrorDataTable::LOCATION_FOR_XML_ERROR_PALVORN);
  table.InsertNewRow(42, 1, L"xml b", 902, -1, 0, 2, CErrorDataTable::LOCATION_FOR_XML_ERROR_PALVORN);
  auto archive = ArchiveReport({Plain(5)});
  table.AddNewRows(42, archive.get());
  // One archive defect moves the report rows by one: 0 becomes 1 while the second row still holds
  // 1, and that one becomes 2. Code 902 is therefore found at number 2 and the archive's code 5 at
  // 0.
  EXPECT_EQ(table.GetHighestNrValue(42), 2);
  EXPECT_EQ(Scalar(settings, L"SELECT FkInternCode AS v FROM ErrorData WHERE FkIdent = 42 AND Nr = 0"), 5);
  EXPECT_EQ(Scalar(settings, L"SELECT FkInternCode AS v FROM ErrorData WHERE FkIdent = 42 AND Nr = 2"), 902);
  EXPECT_EQ(table.GetHighestNrValue(43), -1);
  // The same archive again updates its row rather than adding a second one
  // under the key.
  table.AddNewRows(42, archive.get());
  // One archive row and two report rows. An insert instead of an update would have to reuse number
  // 0 and break the key.
  EXPECT_EQ(Scalar(settings, L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = 42"), 3);
}

// ---------------------------------------------------------------- sea readers

TEST(ErrorCodeSeaIdentifiers, OnlyAWholeNumberIsACode) {
  // The value is compared only where a code is expected, so what the function leaves in it after a
  // refusal is not laid down here. A sign and leading zeros are accepted; a letter or a blank
  // between digits is not.
  struct Case {
    const wchar_t* identifier;
    bool code;
    int value;
  } cases[] = {{L"12", true, 12}, {L"12a", false, 0}, {L"a12", false, 0}, {L"", false, 0},
               {L"-3", true, -3}, {L"1 2", false, 0}, {L"007", true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.identifier)));
    int value = 0;
    EXPECT_EQ(ErrorCodeSea::IdentifierCode(c.identifier, value), c.code);
    if (c.code) {
      EXPECT_EQ(value, c.value);
    }
  }
}

}  // namespace errortablestest
