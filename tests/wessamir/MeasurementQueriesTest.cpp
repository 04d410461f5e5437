// The steps of a selection and its readers: the statement texts and bound
// values on the recording connection, and on SQLite what they select (time
// bounds, types and benches, serial patterns, the 1000 newest or oldest,
// restrictions, modes, main-data and additional-information criteria,
// first and last n) and what the readers give (display texts in time
// order, joined modes, additional values, archive references).
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/maindata/MeasurementReaders.h>

#include <framework/Resources.h>

#include <dovrane/DateTimeFormat.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace measurementqueriestest {

using namespace protocoltest;
using wessamirtest::W;

// The names are made up from the ids, 5 giving "n5". The statements checked below carry the ids
// alone, so these names must not turn up in them.
CIdNamePairList Pairs(CMember member, std::initializer_list<int> ids) {
  CIdNamePairList list;
  for (int id : ids)
    list.emplace_back(id, CString((L"n" + std::to_wstring(id)).c_str()), member);
  return list;
}

// Every pair gets the same id 1, because a mode refinement binds the names and does not look at
// the ids.
CIdNamePairList Modes(std::initializer_list<const wchar_t*> names) {
  CIdNamePairList list;
  for (const wchar_t* name : names)
    list.emplace_back(1, name, CMember::Mode());
  return list;
}

// Row order is lost in the set, so the tests that use this check which measurements were selected
// and leave order to the statement texts or the readers.
std::set<long> Idents(CTemporaryTable& table) {
  std::set<int> ids;
  table.ReadData(ids);
  return std::set<long>(ids.begin(), ids.end());
}

// ---------------------------------------------------------------------------
// The texts sent.

class QueriesRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    // Any statement that mentions sysobjects is answered with a name column and no rows, so a
    // lookup there finds nothing.
    recording.Script().Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    // No usable modes table: its column count cannot be had.
    failing.Script().FailConnect(L"08001", L"Server not found");
    // The modes table is reached through this driver entry. With a provider behind it that refuses
    // to connect, mode queries take their modes from ArchiveData and Palvorns instead.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
    table = std::make_unique<CMainDataTable>(settings);
    target = std::make_unique<CTemporaryTable>(settings, L"T");
    input = std::make_unique<CTemporaryTable>(settings, L"I");
    // Clearing comes last, after the tables are made, so that statements sent while setting up do
    // not count in the exact entry numbers the tests expect.
    db::CStatementLog::Clear();
  }
  void TearDown() override {
    // The tables are released while their connections still stand. The driver table is shared
    // beyond this fixture, so the entry replaced in SetUp has to be reset for later tests.
    input.reset();
    target.reset();
    table.reset();
    db::CDriverTable::Reset();
    ProtocolFixture::TearDown();
  }
  // The real name of a temporary table is asked for and spliced into the expected texts, since it
  // need not equal the short name given to the constructor.
  std::wstring T() const { return W(target->TableName()); }
  std::wstring I() const { return W(input->TableName()); }
  static std::vector<db::StatementLogEntry> Entries() { return db::CStatementLog::Entries(); }

  testsupport::RecordingDb recording;
  testsupport::RecordingDb failing;
  std::unique_ptr<CMainDataTable> table;
  std::unique_ptr<CTemporaryTable> target;
  std::unique_ptr<CTemporaryTable> input;
};

TEST_F(QueriesRecording, TheFirstQueryWritesItsBoundsAndBindsThePattern) {
  const CTime from(2024, 5, 1, 0, 0, 0);
  const CTime to(2024, 5, 15, 23, 59, 59);
  // Both time bounds are inclusive and written into the text, as are the type and bench ids, while
  // the serial pattern travels as a bound value. The target is not emptied first: a single INSERT
  // is sent.
  table->RunQuery(*target, from, to, Pairs(CMember::Type(), {5, 6}), Pairs(CMember::Bench(), {2}), L"12*", nullptr,
                  CMainDataTable::Newest, false);
  std::vector<db::StatementLogEntry> entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, L"INSERT INTO " + T() +
                                 L" (Ident)SELECT TOP 1000 PkIdent FROM MainData WHERE [Time] >= "
                                 L"'2024-05-01T00:00:00' AND [Time] <= '2024-05-15T23:59:59' AND ([Serial] LIKE ?) "
                                 L"AND Type IN (5,6) AND TestBench IN (2) ORDER BY Time DESC");
  ASSERT_EQ(entries[0].parameters.size(), 1u);
  // In the pattern the star becomes a percent sign and the whole is wrapped in two more, so "12*"
  // is bound as '%12%%' and matches 12 anywhere in the serial.
  EXPECT_NE(entries[0].parameters[0].find(L"text '%12%%'"), std::wstring::npos) << testsupport::Narrow(entries[0].parameters[0]);

  // Each case gives the text that follows the INSERT head and, per bound value, a fragment that
  // its log entry must contain.
  struct Case {
    CIdNamePairList types, benches;
    const wchar_t* pattern;
    bool restricted;
    CMainDataTable::RunQueryMode mode;
    bool byBaseType;
    std::wstring tail;
    std::vector<std::wstring> bound;
  };
  const std::wstring range = L"WHERE [Time] >= '2024-05-01T00:00:00' AND [Time] <= '2024-05-15T23:59:59' AND ";
  // An empty id list becomes 0=1 and so selects nothing, but an empty pattern becomes 1=1 and
  // limits nothing. "A* + B" is split at the plus and trimmed into two LIKE terms joined by OR.
  // The mode All sends neither TOP nor ORDER BY.
  const Case cases[] = {
      {{}, Pairs(CMember::Bench(), {2}), L"", false, CMainDataTable::All, false,
       L"SELECT PkIdent FROM MainData " + range + L"(1=1) AND 0=1 AND TestBench IN (2)", {}},
      {Pairs(CMember::BaseType(), {3}), {}, L"A* + B", true, CMainDataTable::Oldest, true,
       L"SELECT TOP 1000 PkIdent FROM MainData INNER JOIN " + I() + L" ON Ident=PkIdent " + range +
           L"([Serial] LIKE ? OR [Serial] LIKE ?) AND BaseType IN (3) AND 0=1 ORDER BY Time ASC",
       {L"text '%A%%'", L"text '%B%'"}},
      // Any mode but all and newest takes the oldest.
      {Pairs(CMember::Type(), {1}), Pairs(CMember::Bench(), {1}), L"", false, static_cast<CMainDataTable::RunQueryMode>(7),
       false, L"SELECT TOP 1000 PkIdent FROM MainData " + range + L"(1=1) AND Type IN (1) AND TestBench IN (1) ORDER BY Time ASC", {}},
  };
  for (const Case& c : cases) {
    db::CStatementLog::Clear();
    // A null restriction leaves out the join. With a table given, the inner join on its Ident
    // column keeps just the measurements it holds.
    table->RunQuery(*target, from, to, c.types, c.benches, c.pattern, c.restricted ? input.get() : nullptr, c.mode,
                    c.byBaseType);
    entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, L"INSERT INTO " + T() + L" (Ident)" + c.tail);
    // The number of bound values has to match before the loop indexes both lists side by side.
    ASSERT_EQ(entries[0].parameters.size(), c.bound.size());
    for (std::size_t i = 0; i < c.bound.size(); ++i)
      EXPECT_NE(entries[0].parameters[i].find(c.bound[i]), std::wstring::npos) << i;
  }
}

TEST_F(QueriesRecording, RefinementsEmptyTheirOutputAndSendTheirSelects) {
  // The type of the third argument picks the kind of refinement: a plain list of pairs means
  // modes, while main-data and additional criteria have types of their own.
  table->RefineQuery(*target, *input, Modes({L"Run1", L"Run2"}));
  std::vector<db::StatementLogEntry> entries = Entries();
  // A refinement sends two statements, first the DELETE on its output and then the INSERT. The
  // refused connection to the modes table leaves no entry of its own.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, L"DELETE FROM " + T());
  // GROUP BY Ident is needed because a measurement has one joined row per archived part. With
  // parts in both Run1 and Run2 it would otherwise be inserted twice.
  EXPECT_EQ(entries[1].text, L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I() +
                                 L" INNER JOIN ArchiveData ON Ident=FkIdent INNER JOIN Palvorns ON FkPalvorn=Id "
                                 L"WHERE Mode IN (?,?) GROUP BY Ident");
  ASSERT_EQ(entries[1].parameters.size(), 2u);
  EXPECT_NE(entries[1].parameters[0].find(L"text 'Run1'"), std::wstring::npos);
  EXPECT_NE(entries[1].parameters[1].find(L"text 'Run2'"), std::wstring::npos);

  db::CStatementLog::Clear();
  // An empty mode list selects nothing, through 0=1. Main-data criteria below treat an empty list
  // the other way round, as no condition at all.
  EXPECT_EQ(table->RefineQuery(*target, *input, CIdNamePairList{}), 0);
  EXPECT_EQ(Entries().back().text, L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I() +
                                       L" INNER JOIN ArchiveData ON Ident=FkIdent INNER JOIN Palvorns ON "
                                       L"FkPalvorn=Id WHERE 0=1  GROUP BY Ident");

  db::CStatementLog::Clear();
  // The empty middle list adds no condition, and the two filled ones are joined by AND: result 1
  // and factory 3 or 4.
  const CMainDataTable::CMainDataCriteria mainData{Pairs(CMember::Result(), {1}), {},
                                                    Pairs(CMember::Factory(), {3, 4})};
  table->RefineQuery(*target, *input, mainData);
  EXPECT_EQ(Entries().back().text, L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I() +
                                       L" WHERE Ident IN ( SELECT PkIdent FROM MainData WHERE Result IN (1) AND "
                                       L"Factory IN (3,4))");
  db::CStatementLog::Clear();
  // When every list is empty the WHERE clause goes altogether, and the refinement copies its input
  // whole.
  table->RefineQuery(*target, *input, CMainDataTable::CMainDataCriteria{{}, {}});
  EXPECT_EQ(Entries().back().text, L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I());

  db::CStatementLog::Clear();
  const CIdNamePair key5(5, L"K5", CMember::AdditionalKey()), key6(6, L"K6", CMember::AdditionalKey());
  // A row of AdditionalInfo holds a single key, so the two keys are joined by OR and the groups
  // counted afterwards. COUNT(DISTINCT KeyId)=2 then keeps the measurements that satisfy both,
  // however many rows each key has.
  table->RefineQuery(*target, *input,
                     CMainDataTable::CAdditionalCriteria{{key5, Pairs(CMember::AdditionalValue(), {7, 8})},
                                                         {key6, Pairs(CMember::AdditionalValue(), {9})}});
  EXPECT_EQ(Entries().back().text,
            L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I() +
                L" WHERE Ident IN ( SELECT FkIdent FROM AdditionalInfo WHERE [KeyId] = 5 AND ValueId IN (7,8) OR "
                L"[KeyId] = 6 AND ValueId IN (9) GROUP BY FkIdent HAVING COUNT(DISTINCT KeyId)=2)");
  db::CStatementLog::Clear();
  // A key without values turns into 0=1 and is left out of the count, hence HAVING ... =1 for two
  // criteria. For the other key the leading pattern replaces the id list: value 9, which follows
  // it, appears nowhere in the statement.
  table->RefineQuery(*target, *input,
                     CMainDataTable::CAdditionalCriteria{
                         {key5, {}},
                         {key6, {CIdNamePair::CreatePattern(CMember::AdditionalValue(), L"x* + y"),
                                 CIdNamePair(9, L"ignored", CMember::AdditionalValue())}}});
  entries = Entries();
  EXPECT_EQ(entries.back().text,
            L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I() +
                L" WHERE Ident IN ( SELECT FkIdent FROM AdditionalInfo WHERE [KeyId] = 5 AND  0=1  OR [KeyId] = 6 "
                L"AND ValueId IN (SELECT ID FROM AdditionalValues WHERE ([Name] LIKE ? OR [Name] LIKE ?)) GROUP BY "
                L"FkIdent HAVING COUNT(DISTINCT KeyId)=1)");
  ASSERT_EQ(entries.back().parameters.size(), 2u);
  EXPECT_NE(entries.back().parameters[0].find(L"text '%x%%'"), std::wstring::npos);
  EXPECT_NE(entries.back().parameters[1].find(L"text '%y%'"), std::wstring::npos);
  db::CStatementLog::Clear();
  // If the single key given has no values, nothing is left to require, and the input is copied
  // without a condition.
  table->RefineQuery(*target, *input, CMainDataTable::CAdditionalCriteria{{key5, {}}});
  EXPECT_EQ(Entries().back().text, L"INSERT INTO " + T() + L" (Ident) SELECT Ident FROM " + I());

  db::CStatementLog::Clear();
  // First and last n differ in the sort direction alone: ascending time for the first, descending
  // for the last. A count of 0 is still sent as TOP 0 and not handled as a special case.
  table->RefineQueryFirstN(*target, *input, 3);
  table->RefineQueryLastN(*target, *input, 0);
  entries = Entries();
  // Two refinements of two statements each, so the INSERT texts stand at positions 1 and 3, with a
  // DELETE ahead of each.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].text, L"INSERT INTO " + T() + L" (Ident)SELECT TOP 3 Ident FROM " + I() +
                                 L" INNER JOIN MainData ON Ident=PkIdent ORDER BY Time ASC");
  EXPECT_EQ(entries[3].text, L"INSERT INTO " + T() + L" (Ident)SELECT TOP 0 Ident FROM " + I() +
                                 L" INNER JOIN MainData ON Ident=PkIdent ORDER BY Time DESC");
}

TEST_F(QueriesRecording, AnIdListTooLongForItsBufferIsRefusedWhole) {
  CIdNamePairList many;
  // 2000 ids of seven digits with 1999 commas make 15999 characters, well over the 11999 named in
  // the message.
  for (int i = 0; i < 2000; ++i)
    many.emplace_back(1000000 + i, L"t", CMember::Type());
  const std::wstring message = wessamirtest::AccessorFailure([&] {
    table->RunQuery(*target, CTime(2024, 5, 1, 0, 0, 0), CTime(2024, 5, 2, 0, 0, 0), many,
                    Pairs(CMember::Bench(), {1}), L"", nullptr, CMainDataTable::All, false);
  });
  EXPECT_NE(message.find(L"longer than 11999 characters"), std::wstring::npos);
  // The refusal comes before anything is sent, so no shortened id list reaches the database and
  // the target keeps its rows.
  EXPECT_TRUE(Entries().empty());

  // A refinement's output is emptied before its statement is refused.
  const std::wstring refined = wessamirtest::AccessorFailure(
      [&] { table->RefineQuery(*target, *input, CMainDataTable::CMainDataCriteria{many}); });
  EXPECT_NE(refined.find(L"not executed"), std::wstring::npos);
  // The one entry is the DELETE. After a refused refinement the earlier contents of the output are
  // gone, unlike after a refused first query.
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0].text, L"DELETE FROM " + T());
}

TEST_F(QueriesRecording, TheReadersAskThePinnedTexts) {
  // The script answers no rows, so only the texts matter here.
  const auto send = [](auto call) {
    // A statement is logged even when its call ends in an accessor exception, so that exception is
    // swallowed and the text is checked afterwards. An exception of another type still fails the
    // test.
    try {
      call();
    } catch (const CDatabaseAccessorException&) {
    }
  };
  // All name tables are joined with INNER JOIN, so a measurement that lacks a name in one of them
  // is not read at all. PkIdent follows Time in the ordering so that measurements of the same
  // second come in a fixed order.
  send([&] { table->GetMeasurementReader(*input); });
  EXPECT_EQ(Entries().back().text,
            L"SELECT PkIdent AS Ident,Time AS Time,Result AS Result,Serial AS Serial,Time AS TimeText,ThisLast AS "
            L"ThisLastText,Ordinal AS OrdinalText,Ordinal AS OrdinalVal,TypeId.Name AS TypeName,BaseTypeId.Text AS "
            L"BaseTypeName,BenchId.Name AS BenchName,Factory AS FactoryId,FactoryID.Text AS FactoryName,"
            L"ResultID.Text AS ResultName,TestKind AS TestKind,TestKindID.Text AS TestKindName,Property AS Property "
            L"FROM MainData INNER JOIN TypeId ON Type=TypeId.ID INNER JOIN BaseTypeId ON "
            L"MainData.BaseType=BaseTypeId.ID INNER JOIN BenchId ON TestBench=BenchId.ID INNER JOIN FactoryID ON "
            L"Factory=FactoryID.ID INNER JOIN ResultID ON Result=ResultID.ID INNER JOIN TestKindID ON "
            L"TestKind=TestKindID.ID WHERE PkIdent IN (SELECT Ident FROM " +
                I() + L") ORDER BY Time,PkIdent");
  // Grouping by ident, time and mode gives each mode once per measurement. The ordering puts the
  // rows of a measurement next to each other, which lets the reader join its modes in one forward
  // pass.
  send([&] { table->GetModeColumn(*input); });
  EXPECT_EQ(Entries().back().text, L"SELECT PkIdent AS IdentColumn,Mode AS ModeColumn FROM MainData INNER JOIN " +
                                       I() +
                                       L" ON PkIdent=Ident INNER JOIN ArchiveData ON PkIdent=FkIdent INNER JOIN "
                                       L"Palvorns ON Id=FkPalvorn WHERE Mode!= '' GROUP BY PkIdent,Time,Mode ORDER "
                                       L"BY Time,PkIdent");
  // The measurement table is joined for its Time alone, which sets the order. The key's id, 5,
  // goes into the text, and its name is not used.
  send([&] { table->GetAdditionalColumn(*input, CIdNamePair(5, L"K5", CMember::AdditionalKey())); });
  EXPECT_EQ(Entries().back().text, L"SELECT [" + I() + L"].[Ident] AS Ident,AdditionalValues.Name AS AddVal FROM " +
                                       I() + L" INNER JOIN MainData ON PkIdent=" + I() +
                                       L".Ident INNER JOIN AdditionalInfo ON " + I() +
                                       L".Ident=AdditionalInfo.FkIdent INNER JOIN AdditionalValues ON "
                                       L"AdditionalInfo.ValueId=AdditionalValues.ID WHERE AdditionalInfo.KeyId=5 "
                                       L"ORDER BY Time,[" +
                                       I() + L"].[Ident]");
  // The condition on FkStoreModule keeps just the archive rows with 0 there, so rows stored for
  // single parts give no reference. Joining Files turns the stored file id into the archive name.
  std::list<CMeasurementRef> refs;
  send([&] { table->GetMeasurements(refs, *input); });
  EXPECT_EQ(Entries().back().text,
            L"SELECT [MainData].[PkIdent],[MainData].[Time],[MainData].[Serial],[MainData].[Type],"
            L"[MainData].[BaseType],[MainData].[TestBench],[MainData].[Factory],[Files].[Name],[ArchiveData].[Offset] "
            L"FROM MainData INNER JOIN ArchiveData ON [MainData].[PkIdent] = [ArchiveData].[FkIdent] INNER JOIN "
            L"Files ON [Files].[ID] = [ArchiveData].[FkFilename] INNER JOIN " +
                I() + L" ON [MainData].[PkIdent] = [" + I() + L"].[Ident] WHERE [FkStoreModule] = 0");
  CIdNamePairList values;
  // With a table passed, the values are limited to those its measurements use; the call without
  // one below takes the values that any measurement has under the key.
  send([&] { table->GetAdditionalValues(values, *input, 5, false); });
  EXPECT_NE(Entries().back().text.find(L"WHERE AdditionalValues.ID IN (SELECT ValueId FROM AdditionalInfo INNER "
                                       L"JOIN " +
                                       I() + L" ON Ident=FkIdent WHERE [KeyId] = 5)"),
            std::wstring::npos);
  send([&] { table->GetAdditionalValues(values, 5, false); });
  EXPECT_NE(Entries().back().text.find(L"WHERE AdditionalValues.ID IN (SELECT ValueId FROM AdditionalInfo WHERE "
                                       L"[KeyId] = 5)"),
            std::wstring::npos);
}

// ---------------------------------------------------------------------------
// What they select and read.

class QueriesSqlite : public ProductionSqlite {
protected:
  // The driver entry refuses connections here as well, so a test starts without the modes table
  // until it calls UseModesTable.
  void SetUp() override {
    ProductionSqlite::SetUp();
    language = AfxGetResourceLanguage();
    failing.Script().FailConnect(L"08001", L"Server not found");
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
    table = std::make_unique<CMainDataTable>(settings);
    target = std::make_unique<CTemporaryTable>(settings, L"T");
    input = std::make_unique<CTemporaryTable>(settings, L"I");
  }
  void TearDown() override {
    // The tables are released before the base fixture ends, and the language is restored because
    // some of these tests switch it.
    input.reset();
    target.reset();
    table.reset();
    AfxSetResourceLanguage(language);
    ProductionSqlite::TearDown();
  }
  // The defaults describe a complete measurement, so a test sets just the fields it is about. Each
  // id defaults to 1, which has an entry in every name table that Names fills.
  struct Row {
    const wchar_t* serial = L"S";
    int type = 1, baseType = 1, bench = 1, factory = 1, result = 1, testKind = 1, thisLast = 1, ordinal = 1;
    const wchar_t* time = L"2024-05-10T12:00:00";
  };
  long Measurement(const Row& r) {
    Run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
        L"Property, Time) VALUES ('" +
        std::wstring(r.serial) + L"', " + std::to_wstring(r.type) + L", " + std::to_wstring(r.baseType) + L", " +
        std::to_wstring(r.bench) + L", " + std::to_wstring(r.factory) + L", " + std::to_wstring(r.result) + L", " +
        std::to_wstring(r.testKind) + L", " + std::to_wstring(r.thisLast) + L", " + std::to_wstring(r.ordinal) +
        L", 0, '" + r.time + L"')");
    // PkIdent is given by the database on insert, so the newest row is found by the highest value.
    // This relies on idents growing from one insert to the next.
    return Query(L"SELECT MAX(PkIdent) AS v FROM MainData");
  }
  long At(const wchar_t* time) {
    Row r;
    r.time = time;
    return Measurement(r);
  }
  // The names of every id the rows use.
  void Names() {
    for (int id = 1; id <= 9; ++id) {
      const std::wstring n = std::to_wstring(id);
      Run(L"INSERT INTO TypeId (ID, Name) VALUES (" + n + L", 'Type" + n + L"')");
      Run(L"INSERT INTO BaseTypeId (ID, Text) VALUES (" + n + L", 'Base" + n + L"')");
      Run(L"INSERT INTO FactoryID (ID, Text) VALUES (" + n + L", 'Line" + n + L"')");
      Run(L"INSERT INTO ResultID (ID, Text) VALUES (" + n + L", 'Result" + n + L"')");
      Run(L"INSERT INTO TestKindID (ID, Text) VALUES (" + n + L", 'Kind" + n + L"')");
      // Bench 9 is left without a name, while the other tables get all nine. A measurement on
      // bench 9 thus serves as the one that an inner join on BenchId drops.
      if (id != 9)
        Run(L"INSERT INTO BenchId (ID, Name) VALUES (" + n + L", 'Bench" + n + L"')");
    }
  }
  void Info(long ident, int key, int value) {
    Run(L"INSERT INTO AdditionalInfo (FkIdent, KeyId, ValueId) VALUES (" + std::to_wstring(ident) + L", " +
        std::to_wstring(key) + L", " + std::to_wstring(value) + L")");
  }
  void Part(long ident, const wchar_t* mode) {
    Run(std::wstring(L"INSERT INTO Palvorns (Mode, Channel) VALUES ('") + mode + L"', 'Ch')");
    // Every call makes a new Palvorns row, even for a mode already there. Two parts of the same
    // mode are therefore two joined rows, which the queries have to fold into one. The archive row
    // gets store module 1, so it yields no measurement reference.
    const long key = Query(L"SELECT MAX(Id) AS v FROM Palvorns");
    Run(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" +
        std::to_wstring(ident) + L", 1, " + std::to_wstring(key) + L", 1, 0)");
  }
  void UseModesTable() {
    // This replaces the refusing provider with the SQLite one. An existing CMainDataTable takes it
    // up at its next query, so a test can run the same call before and after.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  }

  LANGID language = 0;
  testsupport::RecordingDb failing;
  std::unique_ptr<CMainDataTable> table;
  std::unique_ptr<CTemporaryTable> target;
  std::unique_ptr<CTemporaryTable> input;
};

TEST_F(QueriesSqlite, TheFirstQuerySelectsByTimeTypeBenchAndSerial) {
  // One Row is changed step by step, so fields not assigned keep their last value: the second row,
  // for instance, is still on bench 2. Reordering these blocks changes the rows that follow.
  Row r;
  r.serial = L"A12B", r.type = 5, r.bench = 2, r.time = L"2024-05-01T00:00:00";
  const long first = Measurement(r);
  r.serial = L"X12", r.type = 6, r.time = L"2024-05-15T23:59:59";
  const long last = Measurement(r);
  r.serial = L"X13", r.type = 5, r.time = L"2024-05-10T12:00:00";
  const long other = Measurement(r);
  r.serial = L"123", r.type = 7, r.baseType = 5;
  const long type7 = Measurement(r);
  // This serial contains 12 and the type fits, but bench 3 does not. The two rows after it miss
  // the time range by one second each, after its end and before its start.
  r.serial = L"912", r.type = 5, r.baseType = 1, r.bench = 3;
  Measurement(r);
  r.serial = L"120", r.bench = 2, r.time = L"2024-05-16T00:00:00";
  Measurement(r);
  r.serial = L"012", r.time = L"2024-04-30T23:59:59";
  Measurement(r);

  const CTime from(2024, 5, 1, 0, 0, 0), to(2024, 5, 15, 23, 59, 59);
  struct Case {
    CIdNamePairList types, benches;
    const wchar_t* pattern;
    bool byBaseType;
    std::set<long> selected;
  };
  // "12*" finds A12B and X12 but not X13, and "13 + A1" finds X13 and A12B. An empty type or bench
  // list selects nothing. In the last case the ids are compared with BaseType, where just the row
  // of type 7 has 5.
  const Case cases[] = {
      {Pairs(CMember::Type(), {5, 6}), Pairs(CMember::Bench(), {2}), L"12*", false, {first, last}},
      {Pairs(CMember::Type(), {5, 6}), Pairs(CMember::Bench(), {2}), L"", false, {first, last, other}},
      {Pairs(CMember::Type(), {5, 6}), Pairs(CMember::Bench(), {2}), L"13 + A1", false, {first, other}},
      {{}, Pairs(CMember::Bench(), {2}), L"", false, {}},
      {Pairs(CMember::Type(), {5, 6}), {}, L"", false, {}},
      {Pairs(CMember::BaseType(), {5}), Pairs(CMember::Bench(), {2}), L"", true, {type7}},
  };
  for (const Case& c : cases) {
    // RunQuery adds to its target without emptying it, and an ident already held would make the
    // next case fail.
    target->ClearTable(CString());
    const long n = table->RunQuery(*target, from, to, c.types, c.benches, c.pattern, nullptr, CMainDataTable::All,
                                   c.byBaseType);
    EXPECT_EQ(n, static_cast<long>(c.selected.size())) << testsupport::Narrow(c.pattern);
    EXPECT_EQ(Idents(*target), c.selected) << testsupport::Narrow(c.pattern);
  }

  // From equal to to: that very second.
  target->ClearTable(CString());
  // Another measurement has this same second, but it is of type 7, so the type list leaves exactly
  // one.
  const CTime second(2024, 5, 10, 12, 0, 0);
  EXPECT_EQ(table->RunQuery(*target, second, second, Pairs(CMember::Type(), {5}), Pairs(CMember::Bench(), {2}), L"",
                            nullptr, CMainDataTable::Newest, false),
            1);
  EXPECT_EQ(Idents(*target), std::set<long>{other});

  // A restriction keeps only its own; an ident the target holds fails the
  // whole step and leaves the target as it was.
  target->ClearTable(CString());
  input->AddNewRow(last);
  EXPECT_EQ(table->RunQuery(*target, from, to, Pairs(CMember::Type(), {5, 6}), Pairs(CMember::Bench(), {2}), L"",
                            input.get(), CMainDataTable::All, false),
            1);
  EXPECT_EQ(Idents(*target), std::set<long>{last});
  // The target still holds one of the three matching idents, and that one makes the INSERT fail.
  // The other two are not kept either, as the check after it shows.
  EXPECT_THROW(table->RunQuery(*target, from, to, Pairs(CMember::Type(), {5, 6}), Pairs(CMember::Bench(), {2}), L"",
                               nullptr, CMainDataTable::All, false),
               CDatabaseAccessorException);
  EXPECT_EQ(Idents(*target), std::set<long>{last});
}

TEST_F(QueriesSqlite, NewestAndOldestTakeAThousand) {
  // Joining the ten digits with themselves four times gives the numbers 0 to 9999. Those below
  // 1500 are kept, and each becomes a measurement that many seconds after midnight, the last at
  // 00:24:59.
  Run(L"CREATE TABLE Digits (n INT)");
  for (int d = 0; d < 10; ++d)
    Run(L"INSERT INTO Digits (n) VALUES (" + std::to_wstring(d) + L")");
  Run(L"INSERT INTO MainData (Serial, Type, BaseType, TestBench, Factory, Result, TestKind, ThisLast, Ordinal, "
      L"Property, Time) SELECT 'S', 5, 5, 2, 1, 1, 1, 1, 1, 0, strftime('%Y-%m-%dT%H:%M:%S', '2024-05-01', "
      L"(a.n*1000+b.n*100+c.n*10+d.n) || ' seconds') FROM Digits a, Digits b, Digits c, Digits d WHERE "
      L"a.n*1000+b.n*100+c.n*10+d.n < 1500");
  ASSERT_EQ(Query(L"SELECT COUNT(*) AS v FROM MainData"), 1500);
  // The idents follow on from this one in time order, so an ident less the first gives the second
  // of its measurement.
  const long firstIdent = Query(L"SELECT MIN(PkIdent) AS v FROM MainData");
  struct Case {
    CMainDataTable::RunQueryMode mode;
    long count;
    long earliestSecond, latestSecond;
  };
  // Of the seconds 0 to 1499 the newest thousand are 500 to 1499 and the oldest 0 to 999. All is
  // not cut at a thousand and gives all 1500.
  const Case cases[] = {{CMainDataTable::Newest, 1000, 500, 1499},
                        {CMainDataTable::Oldest, 1000, 0, 999},
                        {CMainDataTable::All, 1500, 0, 1499}};
  for (const Case& c : cases) {
    target->ClearTable(CString());
    EXPECT_EQ(table->RunQuery(*target, CTime(2024, 5, 1, 0, 0, 0), CTime(2024, 5, 2, 0, 0, 0),
                              Pairs(CMember::Type(), {5}), Pairs(CMember::Bench(), {2}), L"", nullptr, c.mode, false),
              c.count);
    const std::set<long> got = Idents(*target);
    ASSERT_EQ(static_cast<long>(got.size()), c.count);
    // The rows were numbered in time order.
    EXPECT_EQ(*got.begin() - firstIdent, c.earliestSecond);
    // The set is sorted, so its ends are the earliest and latest measurement. With the count these
    // pin the selection: 1499 - 500 + 1 = 1000 leaves no room for a gap.
    EXPECT_EQ(*got.rbegin() - firstIdent, c.latestSecond);
  }
}

TEST_F(QueriesSqlite, ModeRefinementWithAndWithoutTheModesTable) {
  const long both = At(L"2024-05-10T12:00:00");
  const long one = At(L"2024-05-10T12:00:01");
  const long none = At(L"2024-05-10T12:00:02");
  for (long ident : {both, one, none})
    input->AddNewRow(ident);
  Part(both, L"A");
  Part(both, L"B");
  Part(one, L"B");
  Part(none, L"C");
  // Ident 99 is in neither the input nor the expected result, so it shows that a refinement
  // empties its output first.
  target->AddNewRow(99);
  // The first measurement has parts in both modes and still counts once, giving 2 and not 3.
  EXPECT_EQ(table->RefineQuery(*target, *input, Modes({L"A", L"B"})), 2);
  EXPECT_EQ(Idents(*target), (std::set<long>{both, one}));
  EXPECT_EQ(table->RefineQuery(*target, *input, CIdNamePairList{}), 0);
  EXPECT_TRUE(Idents(*target).empty());

  // The rows put into the modes table contradict the parts: the third measurement has B here but C
  // among its parts, and the second has no row here. The selected idents thus tell which source
  // was read.
  UseModesTable();
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (1, 'A')");
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (2, 'B')");
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (" + std::to_wstring(both) + L", 1)");
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (" + std::to_wstring(both) + L", 2)");
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (" + std::to_wstring(none) + L", 2)");
  db::CStatementLog::Clear();
  EXPECT_EQ(table->RefineQuery(*target, *input, Modes({L"A", L"B"})), 2);
  EXPECT_EQ(Idents(*target), (std::set<long>{both, none}));
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  // The text is searched for among all logged statements, because a look at the modes table may be
  // logged as well.
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      L"INSERT INTO " + W(target->TableName()) + L" (Ident) SELECT Ident FROM " +
                          W(input->TableName()) +
                          L" INNER JOIN ModesPerMeasurement ON FkIdent = Ident INNER JOIN ModeId ON ID=FkMode WHERE "
                          L"Text IN (?,?) GROUP BY Ident"),
            texts.end());
}

TEST_F(QueriesSqlite, MainDataAndAdditionalInformationCriteria) {
  Row r;
  r.result = 1, r.factory = 3;
  const long a = Measurement(r);
  r.factory = 4;
  const long b = Measurement(r);
  r.result = 2;
  const long c = Measurement(r);
  r.result = 1, r.factory = 5;
  const long d = Measurement(r);
  for (long ident : {a, b, c, d})
    input->AddNewRow(ident);
  // Both conditions must hold. The third measurement fails on its result, 2, and the fourth on its
  // factory, 5.
  const CMainDataTable::CMainDataCriteria criteria{Pairs(CMember::Result(), {1}), Pairs(CMember::Factory(), {3, 4})};
  EXPECT_EQ(table->RefineQuery(*target, *input, criteria), 2);
  EXPECT_EQ(Idents(*target), (std::set<long>{a, b}));
  EXPECT_EQ(table->RefineQuery(*target, *input, CMainDataTable::CMainDataCriteria{{}}), 4);

  // a: 5=7, 6=9; b: 5=7, 5=8 only; c: 6=9; d: 5=8, 6=9, 6=10.
  Info(a, 5, 7);
  Info(a, 6, 9);
  Info(b, 5, 7);
  Info(b, 5, 8);
  Info(c, 6, 9);
  Info(d, 5, 8);
  Info(d, 6, 9);
  Info(d, 6, 10);
  // Just the values 9 and 10 get a name. Patterns are looked up by name, while id lists are
  // compared with AdditionalInfo directly, so 7 and 8 work without one.
  Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (9, 'blue')");
  Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (10, 'green')");
  const CIdNamePair key5(5, L"K5", CMember::AdditionalKey()), key6(6, L"K6", CMember::AdditionalKey());
  struct Case {
    CMainDataTable::CAdditionalCriteria criteria;
    std::set<long> kept;
  };
  // In the first case b has two rows for key 5 and none for key 6: one distinct key where two are
  // needed, so it is dropped. In the last, key 5 = 8 leaves b and d, and of these d alone has blue
  // or green. "BLUE" finds blue because LIKE in SQLite ignores the case of ASCII letters.
  const Case cases[] = {
      {{{key5, Pairs(CMember::AdditionalValue(), {7, 8})}, {key6, Pairs(CMember::AdditionalValue(), {9})}}, {a, d}},
      {{{key5, {}}, {key6, Pairs(CMember::AdditionalValue(), {9})}}, {a, c, d}},
      {{{key5, {}}}, {a, b, c, d}},
      {{}, {a, b, c, d}},
      {{{key6, {CIdNamePair::CreatePattern(CMember::AdditionalValue(), L"gre*")}}}, {d}},
      {{{key5, Pairs(CMember::AdditionalValue(), {8})},
        {key6, {CIdNamePair::CreatePattern(CMember::AdditionalValue(), L"BLUE + green")}}},
       {d}},
  };
  for (const Case& k : cases) {
    table->RefineQuery(*target, *input, k.criteria);
    EXPECT_EQ(Idents(*target), k.kept);
  }
}

TEST_F(QueriesSqlite, FirstAndLastNInTime) {
  // The measurements are inserted out of time order, so a selection by ident in place of Time
  // would give other sets: the three lowest idents are those at seconds 3, 1 and 5.
  const long t3 = At(L"2024-05-10T12:00:03");
  const long t1 = At(L"2024-05-10T12:00:01");
  const long t5 = At(L"2024-05-10T12:00:05");
  const long t2 = At(L"2024-05-10T12:00:02");
  const long t4 = At(L"2024-05-10T12:00:04");
  for (long ident : {t1, t2, t3, t4, t5})
    input->AddNewRow(ident);
  EXPECT_EQ(table->RefineQueryFirstN(*target, *input, 3), 3);
  EXPECT_EQ(Idents(*target), (std::set<long>{t1, t2, t3}));
  EXPECT_EQ(table->RefineQueryLastN(*target, *input, 2), 2);
  EXPECT_EQ(Idents(*target), (std::set<long>{t4, t5}));
  // A count of 0 still empties the output, which held two rows from the call before.
  EXPECT_EQ(table->RefineQueryFirstN(*target, *input, 0), 0);
  EXPECT_TRUE(Idents(*target).empty());
}

TEST_F(QueriesSqlite, TheMeasurementReaderGivesDisplayTextsInTimeOrder) {
  // The words for the currentness checked below, "latest" and "previous", depend on the interface
  // language.
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  Names();
  Row r;
  // Each id column gets a different number, 2 to 7, so a name taken from the wrong table or column
  // shows up in the checks.
  r.serial = L"LATE", r.type = 2, r.baseType = 3, r.bench = 4, r.factory = 5, r.result = 6, r.testKind = 7,
  r.thisLast = 0, r.ordinal = 3, r.time = L"2024-05-10T12:00:05";
  const long late = Measurement(r);
  r.serial = L"EARLY", r.thisLast = 1, r.ordinal = 1, r.time = L"2024-05-10T12:00:00";
  const long early = Measurement(r);
  // This row has the same time as the one before, so its place behind it rests on the higher
  // PkIdent.
  r.serial = L"TIE", r.thisLast = 2;
  const long tie = Measurement(r);
  r.serial = L"NOBENCH", r.bench = 9;
  const long noBench = Measurement(r);
  for (long ident : {late, early, tie, noBench})
    input->AddNewRow(ident);

  // The columns belong to the reader: each MoveNext overwrites the values in this one object. The
  // loop therefore copies what it needs from every row.
  auto [reader, columns] = table->GetMeasurementReader(*input);
  struct Seen {
    long ident;
    std::wstring serial, thisLast;
    bool latest;
    std::wstring ordinalText;
    long ordinal;
  };
  std::vector<Seen> seen;
  for (; !reader->Empty(); reader->MoveNext())
    seen.push_back({columns->m_ident.m_value, W(columns->m_serial.m_value), W(columns->m_thisLastText.m_value),
                    columns->GetThisLastVal(), W(columns->m_ordinalText.m_value), columns->m_ordinalVal.m_value});
  // Four measurements went in and three come out, since the one on the nameless bench is lost in
  // the join.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].ident, early);
  EXPECT_EQ(seen[1].ident, tie);
  EXPECT_EQ(seen[2].ident, late);
  EXPECT_EQ(seen[0].thisLast, L"latest");
  // The flag is true for a stored 1 and false for the 2 and the 0 of the other two rows.
  EXPECT_TRUE(seen[0].latest);
  EXPECT_EQ(seen[1].thisLast, L"previous");
  EXPECT_FALSE(seen[1].latest);
  EXPECT_FALSE(seen[2].latest);
  EXPECT_EQ(seen[2].ordinalText, L"3");
  EXPECT_EQ(seen[2].ordinal, 3);
  // The last row stays in the columns.
  EXPECT_EQ(W(columns->m_typeName.m_value), L"Type2");
  EXPECT_EQ(W(columns->m_baseTypeName.m_value), L"Base3");
  EXPECT_EQ(W(columns->m_benchName.m_value), L"Bench4");
  EXPECT_EQ(columns->m_factoryId.m_value, 5);
  EXPECT_EQ(W(columns->m_factoryName.m_value), L"Line5");
  EXPECT_EQ(columns->m_result.m_value, 6);
  EXPECT_EQ(W(columns->m_resultName.m_value), L"Result6");
  EXPECT_EQ(columns->m_testKind.m_value, 7);
  EXPECT_EQ(W(columns->m_testKindName.m_value), L"Kind7");
  EXPECT_EQ(columns->m_time.m_value, CTime(2024, 5, 10, 12, 0, 5));
  // The expected text comes from the same formatter, so the test does not depend on how the
  // machine writes dates.
  EXPECT_EQ(W(columns->m_timeText.m_value),
            W(DateTimeFormat_Imp::UserDefaultFormat(CTime(2024, 5, 10, 12, 0, 5), DateTimeFormat_Imp::dtf_DateTime)));
  // The index is the id that GetColumnDescriptions gives a column, not its place on display: 7 is
  // the base type, 8 the repetition and 9 the line.
  EXPECT_EQ(&columns->GetColumnAddress(8), static_cast<CDatabaseColumnWithValue<CString>*>(&columns->m_ordinalText));
  EXPECT_EQ(W(columns->GetColumnAddress(9).m_value), L"Line5");
  EXPECT_EQ(W(columns->GetColumnName(7)), L"Base type");
  EXPECT_TRUE(assertions.empty());

  // Valid indexes are 0 to 9. One past the end and -1 both give an empty text and raise one
  // assertion each, hence the two counted at the end.
  EXPECT_EQ(W(columns->GetColumnAddress(10).m_value), L"");
  EXPECT_EQ(W(columns->GetColumnName(-1)), L"");
  EXPECT_EQ(assertions.size(), 2u);
}

TEST_F(QueriesSqlite, TheDisplayColumnsInTheInterfaceLanguage) {
  struct Case {
    LANGID language;
    std::vector<std::wstring> captions;
  };
  // Each caption is prefixed with its column id. The ids do not ascend, since the list is in
  // display order: 6, the currentness, comes right after 1.
  const Case cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
       {L"0 Serial Number", L"1 Time", L"6 Currentness of measurement", L"2 Type", L"7 Base type", L"3 Test Bench",
        L"9 Line/Project", L"4 Result", L"5 Test Kind", L"8 Repetition"}},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
       {L"0 Seriennummer", L"1 Zeitpunkt", L"6 Aktualit\u00E4t der Messung", L"2 Typ", L"7 Basistyp",
        L"3 Pr\u00FCfstand", L"9 Linie/Projekt", L"4 Ergebnis", L"5 Art der Messung", L"8 Wiederholung"}},
  };
  for (const Case& c : cases) {
    AfxSetResourceLanguage(c.language);
    std::vector<std::wstring> captions;
    for (const CIdNamePair& pair : CMainDataTable::CMeasurementReaderColumns::GetColumnDescriptions()) {
      captions.push_back(std::to_wstring(pair.ID()) + L" " + W(pair.Name()));
      EXPECT_EQ(pair.Member(), CMember::Any());
    }
    EXPECT_EQ(captions, c.captions);
  }
}

TEST_F(QueriesSqlite, TheModeColumnJoinsTheModesOfEachMeasurement) {
  {
    // Over an empty table the reader is at its end at once and gives ident 0 with no modes. The
    // block closes it before rows are added.
    auto modes = table->GetModeColumn(*input);
    EXPECT_TRUE(modes->Empty());
    EXPECT_EQ(modes->Ident(), 0);
    EXPECT_EQ(W(modes->Modes()), L"");
  }
  const long first = At(L"2024-05-10T12:00:00");
  const long bare = At(L"2024-05-10T12:00:01");
  const long second = At(L"2024-05-10T12:00:02");
  for (long ident : {first, bare, second})
    input->AddNewRow(ident);
  // Mode A is stored in two parts but must be joined once. The order of modes within a measurement
  // is not set by the query, so both orders are accepted. The second measurement has no part and
  // is passed over.
  Part(first, L"A");
  Part(first, L"B");
  Part(first, L"A");
  Part(second, L"C");
  auto modes = table->GetModeColumn(*input);
  EXPECT_FALSE(modes->Empty());
  // The first measurement is already collected when the object is returned; no MoveNext is needed
  // before reading it.
  EXPECT_EQ(modes->Ident(), first);
  std::wstring joined = W(modes->Modes());
  EXPECT_TRUE(joined == L"A,B" || joined == L"B,A") << testsupport::Narrow(joined);
  // True once the reader has ended after the measurement collected.
  EXPECT_TRUE(modes->MoveNext());
  EXPECT_EQ(modes->Ident(), second);
  EXPECT_EQ(W(modes->Modes()), L"C");
  // Empty tells whether rows are left to fetch, not whether a measurement is at hand: it is true
  // here while Ident and Modes still hold the last one. A loop that stops on Empty alone would
  // leave that one out.
  EXPECT_TRUE(modes->Empty());

  UseModesTable();
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (1, 'Run1')");
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (" + std::to_wstring(second) + L", 1)");
  auto fromTable = table->GetModeColumn(*input);
  // With the modes table reachable, the parts are no longer read: the first measurement has parts
  // but no row in ModesPerMeasurement, and it does not appear.
  EXPECT_EQ(fromTable->Ident(), second);
  EXPECT_EQ(W(fromTable->Modes()), L"Run1");
  EXPECT_TRUE(fromTable->Empty());
}

TEST_F(QueriesSqlite, AdditionalColumnKeysAndValues) {
  const long a = At(L"2024-05-10T12:00:00");
  const long b = At(L"2024-05-10T12:00:01");
  const long c = At(L"2024-05-10T12:00:02");
  for (long ident : {a, b, c})
    input->AddNewRow(ident);
  Run(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (5, 'Colour')");
  Run(L"INSERT INTO AdditionalKeys (ID, Name) VALUES (6, 'Size')");
  Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (7, 'red')");
  Run(L"INSERT INTO AdditionalValues (ID, Name) VALUES (8, 'large')");
  Info(b, 5, 7);
  Info(c, 6, 8);
  Info(999, 5, 8);  // a measurement outside the table
  // Of the three measurements in the table one has a value under key 5. The others give no row at
  // all, so a caller has to match the rows to its measurements by ident.
  auto [reader, column] = table->GetAdditionalColumn(*input, CIdNamePair(5, L"Colour", CMember::AdditionalKey()));
  std::vector<std::wstring> rows;
  for (; !reader->Empty(); reader->MoveNext())
    rows.push_back(std::to_wstring(column->m_ident.m_value) + L" " + W(column->m_addVal.m_value));
  EXPECT_EQ(rows, std::vector<std::wstring>{std::to_wstring(b) + L" red"});
  EXPECT_EQ(column->Key().ID(), 5);

  // The keys are appended to what the list holds. One old entry, the wildcard asked for by true
  // and the two keys make four, with the wildcard straight after the old entry.
  CIdNamePairList list{CIdNamePair(1, L"kept", CMember::AdditionalKey())};
  table->GetAdditionalKeys(list, true);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(std::next(list.begin())->IsWildcard());
  CIdNamePairList values;
  // Without a table the value of measurement 999 counts too, giving 7 and 8. With the input table
  // passed further down, 8 falls away and red remains.
  table->GetAdditionalValues(values, 5, false);
  std::set<int> ids;
  for (const CIdNamePair& pair : values) {
    ids.insert(pair.ID());
    EXPECT_EQ(pair.Member(), CMember::AdditionalValue());
  }
  EXPECT_EQ(ids, (std::set<int>{7, 8}));
  values.clear();
  table->GetAdditionalValues(values, *input, 5, false);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(W(values.front().Name()), L"red");
  EXPECT_EQ(W(table->GetAdditionalValue(b, L"Colour")), L"red");
  // A measurement without a value under the key gives an empty text and no exception.
  EXPECT_EQ(W(table->GetAdditionalValue(a, L"Colour")), L"");
}

TEST_F(QueriesSqlite, MeasurementReferencesCarryArchiveAndUnsignedOffset) {
  Names();
  Row r;
  // Of the three measurements one qualifies: the second is on a bench without a name, and the
  // third has an archive row with store module 3 instead of 0.
  const long kept = Measurement(r);
  r.bench = 9;  // no name
  const long noBench = Measurement(r);
  r.bench = 1;
  const long noWhole = Measurement(r);
  for (long ident : {kept, noBench, noWhole})
    input->AddNewRow(ident);
  Run(L"INSERT INTO Files (ID, Name) VALUES (1, 'C:\\data\\a.gtr')");
  // 0x80000010 as the signed 32-bit value the column holds.
  Run(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" +
      std::to_wstring(kept) + L", 0, 0, 1, -2147483632)");
  Run(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" +
      std::to_wstring(noBench) + L", 0, 0, 1, 16)");
  Run(L"INSERT INTO ArchiveData (FkIdent, FkStoreModule, FkPalvorn, FkFilename, Offset) VALUES (" +
      std::to_wstring(noWhole) + L", 3, 0, 1, 16)");
  std::list<CMeasurementRef> refs;
  const CIdNamePair none(0, L"", CMember::Type());
  // The list starts with an entry of its own, so the checks show that GetMeasurements appends and
  // that its return counts just the references added: 1 returned, 2 in the list.
  refs.emplace_back(1, L"old", 0, L"", CTime(0), none, none, none, none);
  EXPECT_EQ(table->GetMeasurements(refs, *input), 1);
  ASSERT_EQ(refs.size(), 2u);
  const CMeasurementRef& ref = refs.back();
  EXPECT_EQ(ref.Ident(), kept);
  EXPECT_EQ(W(ref.Archive()), L"C:\\data\\a.gtr");
  // The column holds -2147483632, and read as unsigned 32 bits that is 4294967296 - 2147483632 =
  // 2147483664. Offsets beyond 2 GB come through in this way.
  EXPECT_EQ(ref.Offset(), 2147483664u);
  EXPECT_EQ(W(ref.Serial()), L"S");
  EXPECT_EQ(ref.Time(), CTime(2024, 5, 10, 12, 0, 0));
  // The query reads ids alone for type, base type, bench and factory; the reference carries them
  // as pairs with the name filled in and the member set to the matching kind.
  EXPECT_EQ(W(ref.Type().Name()), L"Type1");
  EXPECT_EQ(ref.Type().Member(), CMember::Type());
  EXPECT_EQ(W(ref.BaseType().Name()), L"Base1");
  EXPECT_EQ(W(ref.Bench().Name()), L"Bench1");
  EXPECT_EQ(ref.Bench().Member(), CMember::Bench());
  EXPECT_EQ(W(ref.Factory().Name()), L"Line1");
  EXPECT_EQ(ref.Factory().Member(), CMember::Factory());
}

}  // namespace measurementqueriestest
