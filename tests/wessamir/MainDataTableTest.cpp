// The read side of the main data: the statements of the value lists and the
// special-kind test on the recording connection, and on SQLite the type
// lists without "*" and "?", the categories in two languages, the built-in
// and database values of a category, the modes with and without a usable
// modes table, the benches under conditions and the single look-ups.
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/MainDataTable.h>

#include <framework/Resources.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace maindatatest {

using namespace protocoltest;
using wessamirtest::W;

// "id name" per pair, in list order.
std::vector<std::wstring> Texts(const CIdNamePairList& list) {
  std::vector<std::wstring> texts;
  for (const CIdNamePair& pair : list)
    texts.push_back(std::to_wstring(pair.ID()) + L" " + W(pair.Name()));
  return texts;
}

// The logged statement that holds the text; empty when none does.
std::wstring LoggedWith(const std::wstring& part) {
  // The search starts at the oldest logged statement and stops at the first hit, so the tests
  // clear the log before the call they look at; otherwise an earlier statement could satisfy the
  // expectation.
  for (const std::wstring& text : db::CStatementLog::Texts())
    if (text.find(part) != std::wstring::npos)
      return text;
  return L"";
}

// Looks at statement texts without a database. The value lists are answered with results of no
// rows, so the tests here say nothing about list contents; the SQLite fixture below covers those.
class MainDataListsRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    // Benches and types are read as the same two columns, ID and Name, so one empty result serves
    // both answers.
    const db::CResultSet pairs = db::MakeResult({{L"ID", DBTYPE_I4}, {L"Name", DBTYPE_WSTR}}, {});
    recording.Script()
        .Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}))
        .Answer(L"FROM [BenchId]", pairs)
        .Answer(L"FROM [TypeId]", pairs)
        .Answer(L"SELECT COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"0"}}));
  }
  testsupport::RecordingDb recording;
};

TEST_F(MainDataListsRecording, BenchesUnderConditionsAndTheSpecialKindAskThePinnedTexts) {
  auto table = std::make_unique<CMainDataTable>(settings);
  CIdNamePairList list;
  // The conditions are joined with AND in the order of the list, each as its column and id: type 5
  // and factory 2 give "[Type] = 5 AND [Factory] = 2". The bench member is read from the column
  // TestBench.
  table->GetTypeBenchMemberValues(
      list, CMember::Bench(),
      {CIdNamePair(5, L"T5", CMember::Type()), CIdNamePair(2, L"F2", CMember::Factory())}, false, nullptr);
  EXPECT_NE(LoggedWith(L"ID IN (SELECT TestBench FROM MainData WHERE [Type] = 5 AND [Factory] = 2)"), L"");

  db::CStatementLog::Clear();
  // Without conditions the inner WHERE keeps the neutral term 1=1, so the statement stays valid
  // and takes in every measurement.
  table->GetTypeBenchMemberValues(list, CMember::Type(), {}, false, nullptr);
  EXPECT_NE(LoggedWith(L"ID IN (SELECT Type FROM MainData WHERE 1=1)"), L"");

  // The name of the temporary table is known only at run time, so the expected texts below are put
  // together from the object.
  CTemporaryTable idents(settings, L"T");
  const std::wstring name = W(idents.TableName());
  db::CStatementLog::Clear();
  table->GetTypeBenchMemberValues(list, CMember::Bench(), {CIdNamePair(5, L"T5", CMember::Type())}, false, &idents);
  EXPECT_NE(LoggedWith(L"ID IN (SELECT TestBench FROM MainData WHERE [Type] = 5 AND PkIdent IN (SELECT Ident FROM " +
                       name + L"))"),
            L"");

  // The log is emptied before the refused members are tried. The count of 0 after the loop then
  // proves that the exception comes before any statement is sent, not after a failed one.
  db::CStatementLog::Clear();
  for (CMember refused : {CMember::Mode(), CMember::Channel(), CMember::Location(), CMember::Instrument(),
                          CMember::Parameter(), CMember::StoreModule()})
    EXPECT_THROW(table->GetTypeBenchMemberValues(list, CMember::Bench(), {CIdNamePair(1, L"x", refused)}, false,
                                                 nullptr),
                 CDatabaseAccessorException);
  EXPECT_EQ(Logged(), 0u);

  // The join on Ident limits the count to the measurements listed in the temporary table, and the
  // limit of 10 is inclusive. SpecialTestKindsFromTenOn checks the same rule with rows.
  table->HasSpecialTestKind(idents);
  EXPECT_EQ(db::CStatementLog::Texts().back(), L"SELECT COUNT(*) AS Result FROM MainData INNER JOIN " + name +
                                                   L" ON PkIdent=Ident WHERE [TestKind] >= 10");
}

// Reads real rows from SQLite. The table object is made anew for each test, and the mode tests
// depend on the driver entry set here, which leads to a connection that fails.
class MainDataListsSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    // The category tests switch the resource language, so the one found here is kept and put back
    // in TearDown; later tests would otherwise get texts in the wrong language.
    language = AfxGetResourceLanguage();
    // No usable modes table unless a test routes the counting connection.
    failing.Script().FailConnect(L"08001", L"Server not found");
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
    table = std::make_unique<CMainDataTable>(settings);
  }
  void TearDown() override {
    // The table is built on the settings of the fixture, so it is released before the base class
    // takes its database down.
    table.reset();
    AfxSetResourceLanguage(language);
    ProductionSqlite::TearDown();
  }
  // Adds a measurement with result 1 and returns its PkIdent, read back as the highest one in the
  // table. That holds because idents grow with each insert here. The serial goes between the
  // quotes as it stands, so it must not contain an apostrophe.
  long Measurement(const std::wstring& serial, int type, int bench, int factory, int testKind) {
    Run(L"INSERT INTO MainData (Serial, Type, TestBench, Factory, TestKind, Result, ThisLast, Ordinal) VALUES ('" +
        serial + L"', " + std::to_wstring(type) + L", " + std::to_wstring(bench) + L", " + std::to_wstring(factory) +
        L", " + std::to_wstring(testKind) + L", 1, 1, 1)");
    return Query(L"SELECT MAX(PkIdent) AS v FROM MainData");
  }
  LANGID language = 0;
  testsupport::RecordingDb failing;
  std::unique_ptr<CMainDataTable> table;
};

TEST_F(MainDataListsSqlite, TypeListsLeaveOutTheWildcardAndQuestionRows) {
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (1, 'A')");
  // The list starts with a stale entry to show that the call replaces the contents instead of
  // adding to them.
  CIdNamePairList list{CIdNamePair(9, L"old", CMember::Type())};
  // A wildcard is asked for, but with a single type there is nothing to choose between, so the
  // list holds just that type.
  EXPECT_EQ(table->GetTypeList(list, true), 1);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"1 A"});

  Run(L"INSERT INTO TypeId (ID, Name) VALUES (2, '*')");
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (3, '?')");
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (4, 'B')");
  // Of the four rows, "*" and "?" are dropped and A and B remain. The return value counts these
  // two, while the list has three entries because the wildcard is put in front and not counted.
  EXPECT_EQ(table->GetTypeList(list, true), 2);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list.front().IsWildcard());
  EXPECT_EQ(list.front().Member(), CMember::Type());
  EXPECT_EQ(W(std::next(list.begin())->Name()), L"A");
  EXPECT_EQ(W(list.back().Name()), L"B");
  // The same rows without the wildcard flag: the count stays 2 and the list now has the same size,
  // so the wildcard came from the flag and not from the row named "*".
  EXPECT_EQ(table->GetTypeList(list, false), 2);
  EXPECT_EQ(list.size(), 2u);

  Run(L"INSERT INTO BenchId (ID, Name) VALUES (3, 'P3')");
  // BaseTypeId keeps its name in the column Text, where TypeId and BenchId use Name; the list has
  // to read the right one.
  Run(L"INSERT INTO BaseTypeId (ID, Text) VALUES (6, 'BX')");
  EXPECT_EQ(table->GetBenchList(list, true), 1);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"3 P3"});
  EXPECT_EQ(table->GetBaseTypeList(list, false), 1);
  EXPECT_EQ(list.front().Member(), CMember::BaseType());
}

TEST_F(MainDataListsSqlite, TheFourCategoriesInEnglishAndGerman) {
  struct Case {
    LANGID language;
    std::vector<std::wstring> texts;
  };
  const Case cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
       {L"-1 Result", L"-1 Test Kind", L"-1 Currentness of measurement", L"-1 Repetition"}},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
       {L"-1 Ergebnis", L"-1 Art der Messung", L"-1 Aktualit\u00E4t der Messung", L"-1 Wiederholung"}},
  };
  // All four categories have the id -1, so they can be told apart only by their member. The
  // members are therefore checked apart from the texts, and in the same order for both languages.
  for (const Case& c : cases) {
    AfxSetResourceLanguage(c.language);
    CIdNamePairList list{CIdNamePair(9, L"old", CMember::Type())};
    table->GetMainTableCategories(list);
    EXPECT_EQ(Texts(list), c.texts);
    ASSERT_EQ(list.size(), 4u);
    std::vector<CMember> kinds;
    for (const CIdNamePair& pair : list)
      kinds.push_back(pair.Member());
    EXPECT_EQ(kinds, (std::vector<CMember>{CMember::Result(), CMember::TestKind(), CMember::ThisLast(),
                                            CMember::Ordinal()}));
  }
}

TEST_F(MainDataListsSqlite, CategoryValuesFromTheBuiltInTablesAndTheDatabase) {
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // A category is passed as a pair with id -1 and an empty name; its member selects where the
  // values come from.
  const CIdNamePair thisLast(-1, L"", CMember::ThisLast());
  CTemporaryTable idents(settings, L"T");
  CIdNamePairList list;
  // The built-in texts are those of the language at their first use in
  // the process ("previous" and "latest" in English).
  const CFakeTable& builtIn = CMember::ThisLast().GetFakeTable();
  ASSERT_EQ(builtIn.size(), 2u);
  // The expected texts are taken from the table itself, since an earlier test may have fixed its
  // language. The ids are 0 for the first entry and 1 for the second.
  const std::vector<std::wstring> expected = {L"0 " + W(builtIn.front().Name()), L"1 " + W(builtIn.back().Name())};
  EXPECT_TRUE(W(builtIn.front().Name()) == L"previous" || W(builtIn.front().Name()) == L"fr\u00FChere");
  table->GetMainTableCategoryValues(list, thisLast, false);
  EXPECT_EQ(Texts(list), expected);
  // The temporary table is still empty, yet both built-in values appear: they are not filtered by
  // measurements. Three entries, the wildcard and two values, also show that the two of the
  // previous call were replaced.
  table->GetMainTableCategoryValues(list, idents, thisLast, true);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list.front().IsWildcard());
  EXPECT_EQ(Texts({list.back()}), std::vector<std::wstring>{expected.back()});

  Run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'i.O.')");
  Run(L"INSERT INTO ResultID (ID, Text) VALUES (2, 'n.i.O.')");
  const CIdNamePair result(-1, L"", CMember::Result());
  list.clear();
  table->GetMainTableCategoryValues(list, result, false);
  std::vector<std::wstring> all = Texts(list);
  // The values are sorted first so that the comparison does not depend on the order in which the
  // database returns them.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::wstring>{L"1 i.O.", L"2 n.i.O."}));

  const long first = Measurement(L"S1", 1, 1, 1, 1);  // result 1
  idents.AddNewRow(first);
  list.clear();
  // With measurements given, only results that occur among them are listed. The one measurement
  // has result 1, so "2 n.i.O." drops out although ResultID still has it.
  table->GetMainTableCategoryValues(list, idents, result, false);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"1 i.O."});
}

TEST_F(MainDataListsSqlite, ModesFromTheChannelKeyIndexWithoutAUsableModesTable) {
  // The row with Id 0 must not appear as a mode; the condition on Id in the statement keeps "Zero"
  // out. Run1 stands under two channels and is reduced to one entry by the grouping.
  Run(L"INSERT INTO Palvorns (Id, Mode) VALUES (0, 'Zero')");
  Run(L"INSERT INTO Palvorns (Mode, Channel) VALUES ('Run1', 'Ch1')");
  Run(L"INSERT INTO Palvorns (Mode, Channel) VALUES ('Run1', 'Ch2')");
  Run(L"INSERT INTO Palvorns (Mode, Channel) VALUES ('Run2', 'Ch1')");
  CIdNamePairList list{CIdNamePair(9, L"old", CMember::Mode())};
  db::CStatementLog::Clear();
  table->GetModeList(list, true);
  EXPECT_NE(LoggedWith(L"SELECT Mode FROM Palvorns WHERE [Id] != 0 GROUP BY Mode"), L"");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list.front().IsWildcard());
  // The wildcard stays in front and only the names behind it are sorted. Both modes carry the id
  // 1, because the statement reads the names alone and has no id to offer.
  std::vector<std::wstring> modes = Texts(list);
  std::sort(modes.begin() + 1, modes.end());
  EXPECT_EQ(std::vector<std::wstring>(modes.begin() + 1, modes.end()),
            (std::vector<std::wstring>{L"1 Run1", L"1 Run2"}));

  // With a usable modes table its modes in use are appended to the list.
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (7, 'Run7')");
  Run(L"INSERT INTO ModesPerMeasurement (FkIdent, FkMode) VALUES (42, 7)");
  // The list is deliberately not cleared: the wildcard, Run1 and Run2 stay, and Run7 is added
  // behind them, which makes four. Measurement 42 needs no row in MainData for this.
  table->GetModeList(list, false);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(Texts({list.back()}), std::vector<std::wstring>{L"7 Run7"});
}

TEST_F(MainDataListsSqlite, BenchesAndTypesOfTheMeasurementsMeetingTheConditions) {
  Run(L"INSERT INTO BenchId (ID, Name) VALUES (1, 'P1')");
  Run(L"INSERT INTO BenchId (ID, Name) VALUES (2, 'P2')");
  Run(L"INSERT INTO BenchId (ID, Name) VALUES (3, 'P3')");
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (5, 'T5')");
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (6, 'T6')");
  // S1 has type 5, bench 1, factory 2; S2 has type 5, bench 2, factory 3; S3 has type 6, bench 3,
  // factory 2. Each of the first two conditions below matches two measurements, but only S1 meets
  // both, which leaves P1.
  Measurement(L"S1", 5, 1, 2, 1);
  const long second = Measurement(L"S2", 5, 2, 3, 1);
  Measurement(L"S3", 6, 3, 2, 1);
  CIdNamePairList list;
  table->GetTypeBenchMemberValues(
      list, CMember::Bench(),
      {CIdNamePair(5, L"T5", CMember::Type()), CIdNamePair(2, L"F2", CMember::Factory())}, false, nullptr);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"1 P1"});
  table->GetTypeBenchMemberValues(list, CMember::Type(), {}, false, nullptr);
  // Three measurements use two types, and type 5 is listed once although two of them have it.
  EXPECT_EQ(list.size(), 2u);
  CTemporaryTable idents(settings, L"T");
  idents.AddNewRow(second);
  table->GetTypeBenchMemberValues(list, CMember::Bench(), {CIdNamePair(5, L"T5", CMember::Type())}, false, &idents);
  EXPECT_EQ(Texts(list), std::vector<std::wstring>{L"2 P2"});
  table->GetTypeBenchMemberValues(list, CMember::Factory(), {}, false, nullptr);  // not a type or bench
  // The list still held P2 from the call before, so an unsupported member empties it instead of
  // leaving old values behind.
  EXPECT_TRUE(list.empty());
}

TEST_F(MainDataListsSqlite, SingleLookUpsAddNothing) {
  Run(L"INSERT INTO TypeId (ID, Name) VALUES (5, 'T5')");
  Run(L"INSERT INTO StoreModuleId (ID, Name) VALUES (8, 'Curves')");
  const CIdNamePair known = table->GetType(L"T5");
  EXPECT_EQ(known.ID(), 5);
  // An unknown name comes back as a pair with id -1 that keeps the name and the member asked for,
  // so a caller can still show or store it.
  const CIdNamePair unknown = table->GetType(L"Nope");
  EXPECT_EQ(unknown.ID(), -1);
  EXPECT_EQ(W(unknown.Name()), L"Nope");
  EXPECT_EQ(unknown.Member(), CMember::Type());
  EXPECT_EQ(table->GetBench(L"Nope").ID(), -1);
  EXPECT_EQ(table->GetBaseType(L"Nope").Member(), CMember::BaseType());
  EXPECT_EQ(table->InterpretStoreModuleName(L"Curves").ID(), 8);
  // The row counts prove that the failed look-ups inserted nothing: TypeId keeps its one row and
  // BenchId stays empty.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM TypeId"), 1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BenchId"), 0);
}

TEST_F(MainDataListsSqlite, SpecialTestKindsFromTenOn) {
  CTemporaryTable idents(settings, L"T");
  EXPECT_FALSE(table->HasSpecialTestKind(idents));
  // Both measurements are in MainData before either is listed in the temporary table. The kind 10
  // row must not count until its ident is added, and kind 9 is just below the limit.
  const long nine = Measurement(L"S9", 1, 1, 1, 9);
  const long ten = Measurement(L"S10", 1, 1, 1, 10);
  idents.AddNewRow(nine);
  EXPECT_FALSE(table->HasSpecialTestKind(idents));
  idents.AddNewRow(ten);
  EXPECT_TRUE(table->HasSpecialTestKind(idents));
}

}  // namespace maindatatest
