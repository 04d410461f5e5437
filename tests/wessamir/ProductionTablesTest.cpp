// The type tables, the reference gearboxes and the channel-key index: their
// statements on the recording connection and their rows on SQLite.
#include "ProtocolTestSupport.h"

#include <string>

namespace productiontablestest {

using namespace protocoltest;
using wessamirtest::AccessorFailure;
using wessamirtest::W;

// Every test here starts with one class row, ID 1, and no base type; the counts checked below rely
// on exactly that.
class TypeTablesSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    // AddType refuses a class id that TypeClassId lacks, so this row has to exist before any test
    // adds a type of class 1.
    Run(L"INSERT INTO TypeClassId (ID, Text) VALUES (1, 'Std')");
  }
  // The base type every type without one gets.
  void StandardBaseType() { Run(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (1, 'Standard', 1)"); }
  // The table name is pasted into the statement text, so pass a plain table name; the alias v is
  // the column name used with Query throughout.
  long Count(const wchar_t* table) { return Query(std::wstring(L"SELECT COUNT(*) AS v FROM ") + table); }
};

TEST_F(TypeTablesSqlite, AddingTypesWithAndWithoutABaseType) {
  CTypeIdTable types(settings);
  types.AddType(L"T1", L"T1 long", L"", 1);
  int t1 = -1;
  ASSERT_TRUE(types.GetTypeId(L"T1", t1));
  int base = -1, typeClass = -1;
  ASSERT_TRUE(types.ReadBaseType(t1, base));
  // An empty base type name is recorded as id 1, although BaseTypeId holds no row yet at this
  // point.
  EXPECT_EQ(base, 1);
  ASSERT_TRUE(types.ReadTypeClass(t1, typeClass));
  EXPECT_EQ(typeClass, 1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM TypeId WHERE LongName = 'T1 long'"), 1);

  // An unknown base type name adds its own row, which takes over the class passed for the type,
  // here 1.
  types.AddType(L"T2", L"", L"BX", 1);
  const long bx = Query(L"SELECT ID AS v FROM BaseTypeId WHERE Text = 'BX'");
  ASSERT_GT(bx, 0);
  EXPECT_EQ(Query(L"SELECT TypeClass AS v FROM BaseTypeId WHERE Text = 'BX'"), 1);
  int t2 = -1;
  ASSERT_TRUE(types.GetTypeId(L"T2", t2));
  ASSERT_TRUE(types.ReadBaseType(t2, base));
  EXPECT_EQ(base, bx);

  // By the base type's id.
  types.AddTypeWithBaseTypeId(L"T3", L"", static_cast<int>(bx), 1);
  int t3 = -1;
  ASSERT_TRUE(types.GetTypeId(L"T3", t3));
  ASSERT_TRUE(types.ReadBaseType(t3, base));
  EXPECT_EQ(base, bx);
  // T3 reused the BX row: one base type row after three types.
  EXPECT_EQ(Count(L"BaseTypeId"), 1);

  // An apostrophe is found again.
  types.AddType(L"O'Type", L"", L"O'Base", 1);
  int quoted = -1;
  EXPECT_TRUE(types.GetTypeId(L"O'Type", quoted));
  ASSERT_TRUE(types.ReadBaseType(quoted, base));
  EXPECT_GT(base, bx);
}

TEST_F(TypeTablesSqlite, UnknownClassesAndBaseTypesThrowAndWriteNothing) {
  CTypeIdTable types(settings);
  // The class is checked before the unknown name B9 is added, which is why BaseTypeId is still
  // empty further down. The line break at the end belongs to the message.
  EXPECT_EQ(AccessorFailure([&] { types.AddType(L"T9", L"", L"B9", 9); }),
            L"TypeClass of Id 9 doesn't exist in table 'TypeClassId'\n");
  // Class 1 exists, so the failure can come from base type 12 alone.
  EXPECT_EQ(AccessorFailure([&] { types.AddTypeWithBaseTypeId(L"T9", L"", 12, 1); }),
            L"BaseType of Id 12 doesn't exist in table 'BaseTypeId'\n");
  EXPECT_EQ(Count(L"TypeId"), 0);
  EXPECT_EQ(Count(L"BaseTypeId"), 0);
  EXPECT_EQ(Count(L"TypeClassId"), 1);
  int id = 5;
  EXPECT_FALSE(types.GetTypeId(L"none", id));
  // Looking up an unknown name adds no row for it.
  EXPECT_EQ(Count(L"TypeId"), 0);
  // A failed read returns false and leaves the caller's variable as it was, so 42 has to survive
  // both calls.
  int out = 42;
  EXPECT_FALSE(types.ReadBaseType(999, out));
  EXPECT_FALSE(types.ReadTypeClass(999, out));
  EXPECT_EQ(out, 42);
  // A class id that is very long in decimal is named whole.
  EXPECT_EQ(AccessorFailure([&] { types.AddType(L"T9", L"", L"", -2147483647 - 1); }),
            L"TypeClass of Id -2147483648 doesn't exist in table 'TypeClassId'\n");
}

TEST_F(TypeTablesSqlite, SetBaseTypeUpdatesOnlyAChange) {
  StandardBaseType();
  CTypeIdTable types(settings);
  types.AddType(L"T1", L"", L"", 1);
  int t1 = -1;
  ASSERT_TRUE(types.GetTypeId(L"T1", t1));
  // Dropping the statements of AddType leaves Writes() with what SetBaseType itself sends.
  db::CStatementLog::Clear();
  // The empty name stands for id 1, which T1 already has, so no UPDATE is sent.
  types.SetBaseType(t1, L"");
  EXPECT_TRUE(Writes().empty());

  types.SetBaseType(t1, L"BX");
  const long bx = Query(L"SELECT ID AS v FROM BaseTypeId WHERE Text = 'BX'");
  ASSERT_GT(bx, 0);
  const std::wstring update =
      L"UPDATE TypeId SET [BaseType] = " + std::to_wstring(bx) + L" WHERE [Id] = " + std::to_wstring(t1);
  const auto writes = Writes();
  ASSERT_FALSE(writes.empty());
  // BX is new and has to be inserted as well, so the UPDATE is expected as the last write rather
  // than the sole one.
  EXPECT_EQ(writes.back(), update);
  int base = -1;
  ASSERT_TRUE(types.ReadBaseType(t1, base));
  EXPECT_EQ(base, bx);

  db::CStatementLog::Clear();
  types.SetBaseType(t1, L"BX");
  EXPECT_TRUE(Writes().empty());
}

// Uses no database rows: each test scripts the answer to the table read and then checks the logged
// statements.
class ReferenzgetriebeRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    // Directs the ProdDb connection to the recording provider, so the table class under test
    // reaches the scripted answers.
    Point(recording.ProgId(), L"ProdDb");
  }
  testsupport::RecordingDb recording;
};

TEST_F(ReferenzgetriebeRecording, AnEmptyTableIsReadAtEveryCall) {
  recording.Script().Answer(L"FROM [Referenzgetriebe]",
                            db::MakeResult({{L"Type", DBTYPE_I4}, {L"TestKind", DBTYPE_I4}}, {}));
  CReferenzGetriebeTabelle table(settings);
  EXPECT_EQ(table.GetTestKind(5), -1);
  EXPECT_EQ(table.GetTestKind(5), -1);
  // Two identical reads for two calls: an empty result is not remembered as loaded. The trailing
  // space is part of the compared text.
  const std::vector<std::wstring> expected(2, L"SELECT [Type],[TestKind] FROM [Referenzgetriebe] ");
  EXPECT_EQ(db::CStatementLog::Texts(), expected);
}

TEST_F(ReferenzgetriebeRecording, TheLastRowOfATypeWinsAndAHitAsksNothing) {
  recording.Script().Answer(L"FROM [Referenzgetriebe]",
                            db::MakeResult({{L"Type", DBTYPE_I4}, {L"TestKind", DBTYPE_I4}},
                                           {{L"5", L"3"}, {L"6", L"8"}, {L"5", L"4"}}));
  CReferenzGetriebeTabelle table(settings);
  // Type 5 appears twice, first with 3 and later with 4; rows are taken in order, so 4 replaces 3.
  EXPECT_EQ(table.GetTestKind(5), 4);
  EXPECT_EQ(table.GetTestKind(5), 4);
  EXPECT_EQ(table.GetTestKind(6), 8);
  // One read fetches the whole table, so asking for type 6 after type 5 costs no further
  // statement.
  EXPECT_EQ(Logged(), 1u);
  EXPECT_EQ(table.GetTestKind(7), -1);  // a miss reads again
  EXPECT_EQ(Logged(), 2u);
}

class PalvornIndexSqlite : public ProductionSqlite {};

TEST_F(PalvornIndexSqlite, AKeyIsInsertedOnceAndThenAnsweredFromTheCache) {
  CPalvornIndexTable table(settings);
  const CPalvornMFC key(L"M", L"C", L"L", L"I", L"P", L"S");
  long index = -5;
  // The last argument allows a missing key to be inserted; with false a miss just returns false.
  ASSERT_TRUE(table.GetIndex(key, index, true));
  // Channel and sensor share one column, joined by a comma: C and S are stored as 'C,S'.
  const long stored = Query(L"SELECT Id AS v FROM Palvorns WHERE Channel = 'C,S'");
  EXPECT_EQ(index, stored);
  int inserts = 0, selects = 0;
  for (const auto& entry : db::CStatementLog::Entries()) {
    // rfind with position 0 tests for a prefix, and the bool result adds 1 or 0.
    inserts += entry.text.rfind(L"INSERT", 0) == 0;
    selects += entry.text.rfind(L"SELECT [Id] FROM [Palvorns] WHERE [Mode] = ? AND [Channel] = ? AND "
                                L"[Location] = ? AND [Instrument] = ? AND [Parameter] = ?",
                                0) == 0;
  }
  EXPECT_EQ(inserts, 1);
  // The lookup by all five columns runs twice for a new key. Counts are checked, not the order.
  EXPECT_EQ(selects, 2);

  db::CStatementLog::Clear();
  long again = -5;
  ASSERT_TRUE(table.GetIndex(key, again, true));
  EXPECT_EQ(again, index);
  CPalvornIndexTable other(settings);  // the cache is shared
  ASSERT_TRUE(other.GetIndex(key, again, false));
  EXPECT_EQ(Logged(), 0u);

  CPalvornMFC back;
  ASSERT_TRUE(table.GetPalvorn(index, back));
  EXPECT_EQ(W(back.Channel()), L"C");
  EXPECT_EQ(W(back.Sensor()), L"S");
  EXPECT_EQ(W(back.Mode()), L"M");
  EXPECT_EQ(W(back.Parameter()), L"P");
  // Finding a key's index does not prepare the way back: the first GetPalvorn still reads once,
  // and the second, through the other object, is served from the shared cache.
  EXPECT_EQ(Logged(), 1u);
  CPalvornMFC cached;
  ASSERT_TRUE(other.GetPalvorn(index, cached));
  EXPECT_TRUE(cached == back);
  EXPECT_EQ(Logged(), 1u);

  // A newer settings version asks again.
  settings.Touch();
  ASSERT_TRUE(table.GetIndex(key, again, false));
  // The log was last cleared before the cached lookups, so this is the one GetPalvorn read plus
  // one fresh lookup.
  EXPECT_EQ(Logged(), 2u);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Palvorns"), 1);
}

TEST_F(PalvornIndexSqlite, CommasApostrophesAndMisses) {
  CPalvornIndexTable table(settings);
  long comma = 0;
  ASSERT_TRUE(table.GetIndex(CPalvornMFC(L"M", L"A,B", L"L", L"I", L"P", L""), comma, true));
  CPalvornMFC back;
  ASSERT_TRUE(table.GetPalvorn(comma, back));
  // The stored text is split at the comma, so channel 'A,B' without a sensor comes back as channel
  // A with sensor B.
  EXPECT_EQ(W(back.Channel()), L"A");
  EXPECT_EQ(W(back.Sensor()), L"B");

  long quoted = 0;
  const CPalvornMFC obrien(L"O'Brien", L"C", L"L", L"I", L"P", L"");
  ASSERT_TRUE(table.GetIndex(obrien, quoted, true));
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Palvorns WHERE Mode = 'O''Brien'"), 1);
  // Makes the cached index stale, so the next lookup has to match the apostrophe in the database.
  settings.Touch();
  long found = 0;
  ASSERT_TRUE(table.GetIndex(obrien, found, false));
  EXPECT_EQ(found, quoted);

  long untouched = 77;
  EXPECT_FALSE(table.GetIndex(CPalvornMFC(L"X", L"Y", L"Z", L"I", L"P", L""), untouched, false));
  EXPECT_EQ(untouched, 77);
  // Six different texts, so a failed GetPalvorn that overwrote any part would show in the
  // comparison.
  const CPalvornMFC kept(L"k1", L"k2", L"k3", L"k4", L"k5", L"k6");
  CPalvornMFC key = kept;
  EXPECT_FALSE(table.GetPalvorn(99, key));
  EXPECT_TRUE(key == kept);
  // The rows for 'A,B' and O'Brien; the two misses added none.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Palvorns"), 2);
}

TEST_F(PalvornIndexSqlite, EmptyPartsAreTextsLikeAnyOther) {
  CPalvornIndexTable table(settings);
  long index = 0, again = 0;
  ASSERT_TRUE(table.GetIndex(CPalvornMFC(L"M", L"C", L"", L"", L"P", L""), index, true));
  settings.Touch();
  // The lookup compares with = ?, which a NULL column would not satisfy, so finding the row again
  // shows that empty parts are stored as empty texts.
  ASSERT_TRUE(table.GetIndex(CPalvornMFC(L"M", L"C", L"", L"", L"P", L""), again, false));
  EXPECT_EQ(again, index);
  // Filled with x beforehand, so a part left unset on reading would not pass as empty.
  CPalvornMFC back(L"x", L"x", L"x", L"x", L"x", L"x");
  ASSERT_TRUE(table.GetPalvorn(index, back));
  EXPECT_EQ(W(back.Location()), L"");
  EXPECT_EQ(W(back.Sensor()), L"");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Palvorns"), 1);
}

TEST_F(PalvornIndexSqlite, AnOverlongTextIsRefusedBeforeAnythingIsWritten) {
  CPalvornIndexTable table(settings);
  const CString longMode(L'm', 256);
  long index = 3;
  EXPECT_EQ(AccessorFailure([&] { table.GetIndex(CPalvornMFC(longMode.GetString(), L"C", L"L", L"I", L"P", L""), index, true); }),
            L"channel key text longer than 255 characters");
  EXPECT_EQ(index, 3);
  // The length is checked before even the lookup is sent, so the log stays empty.
  EXPECT_EQ(Logged(), 0u);
  const CString fits(L'm', 255);
  ASSERT_TRUE(table.GetIndex(CPalvornMFC(fits.GetString(), L"C", L"L", L"I", L"P", L""), index, true));
  // 255 is the longest accepted text, and it is stored without being cut.
  EXPECT_EQ(Query(L"SELECT LENGTH(Mode) AS v FROM Palvorns"), 255);
}

}  // namespace productiontablestest
