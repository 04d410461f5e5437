// The archive pointers of measurements: the statements of recording one
// archive on the recording connection, and on SQLite the rows it leaves,
// the offsets that come back as file positions, the modes and channel keys
// of a measurement and the part reader over a query result; on PostgreSQL a
// part row the database refuses rolls the whole archive back.
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/ArchiveDataTable.h>

#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/PalvornStore.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace archivedatatest {

using namespace protocoltest;
using wessamirtest::W;

// A channel-key store whose place in the file and data flags a test sets.
class TestStore : public CPalvornStore {
public:
  TestStore() : CPalvornStore("TEST") {}
  // The start set here enters the recorded offset as archive position plus start minus the 16 the
  // tests pass: 1000 + 400 - 16 = 1384.
  void At(std::uint64_t start) { SetStartImFile(start); }
};

// A main chunk with channel-key stores under it (the last one nested in a
// plain chunk store).
struct StoreTree {
  // The root must exist before Add runs, because Add uses it as the owner when no parent is given.
  StoreTree() { root.Create(L"MainChunk", nullptr); }
  // A store named name with mode, channel and parameter, at start.
  TestStore* Add(const wchar_t* name, const wchar_t* mode, const wchar_t* channel, std::uint64_t start,
                 bool received, CModule* parent = nullptr) {
    CModule* owner = parent ? parent : &root;
    auto* store = new TestStore;
    store->Create(name, owner);
    // StoreTree keeps no list of its own; a store that is not added to its owner's modules would
    // not be met when the tree is walked from root.
    owner->SubModules().AddModule(store);
    // Mode, channel, location, instrument and parameter make up the key that a look-up has to
    // repeat. RecordingTwiceLeavesTheSameFourRows spells out the same values, so a change here
    // must be made there too.
    store->SetMode(mode);
    store->SetChan(channel);
    store->SetLocation(L"Loc");
    store->SetInstrument(L"Order");
    store->SetParameter(L"Amp");
    store->SetSensor(L"");
    store->At(start);
    // The accessor returns a reference, so this sets the flag in place. A store with false gets no
    // row.
    store->DatenErhaltenIntern() = received;
    return store;
  }
  CGtrChunkStore root;
};

// Three stores with data (one nested below another) and one without.
inline void FillFour(StoreTree& tree) {
  // Kept as a pointer because Curves2 is hung below it, which shows that nested stores are
  // recorded as well.
  TestStore* first = tree.Add(L"Curves1", L"Run1", L"Ch1", 400, true);
  tree.Add(L"Curves2", L"Run2", L"Ch2", 500, true, first);
  tree.Add(L"Curves3", L"", L"Ch3", 600, true);
  // It shares the mode of Curves1 but holds no data. Four stores therefore give three part rows,
  // and a row for this one would show up at 1000 + 700 - 16 = 1684.
  tree.Add(L"Empty", L"Run1", L"Ch4", 700, false);
}

class ArchiveDataRecording : public ProtocolFixture {
protected:
  // The base fixture is set up first, then the settings are pointed at the recording connection,
  // and the answers are in place before a test sends its first look-up.
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    // Answers are chosen by a piece of the statement's text. The ids 5, 17 and 9 come back as
    // store module, file and key in the expected inserts; the results without rows still declare
    // their columns, so a reader can bind them and is empty at once.
    recording.Script()
        .Answer(L"FROM [StoreModules]", Ids(5))
        .Answer(L"FROM [Files]", Ids(17))
        .Answer(L"FROM [Palvorns]", db::MakeResult({{L"Id", DBTYPE_I4}}, {{L"9"}}))
        .Answer(L"sysobjects", db::MakeResult({{L"name", DBTYPE_WSTR}}, {}))
        .Answer(L"SELECT Mode AS Mode", db::MakeResult({{L"Mode", DBTYPE_WSTR}}, {}))
        .Answer(L"SELECT FkIdent,Offset", db::MakeResult({{L"FkIdent", DBTYPE_I4}, {L"Offset", DBTYPE_I4},
                                                          {L"FkStoreModule", DBTYPE_I4}, {L"FkPalvorn", DBTYPE_I4}},
                                                         {}));
  }
  testsupport::RecordingDb recording;
};

// With replace set, the old rows of the measurement go first and all new rows follow in one batch,
// with the transaction around both steps.
TEST_F(ArchiveDataRecording, AnArchiveIsRecordedInOneTransactionAndOneBatch) {
  StoreTree tree;
  FillFour(tree);
  CArchiveDataTable table(settings);
  table.ArchivVerzeigern(&tree.root, L"D:\\Archive\\a.rdt", 42, 1000, 16, true);

  // The batch repeats the whole INSERT for each row, joined by line breaks, so the prefix is kept
  // once here and put together below.
  const std::wstring insert = L"INSERT INTO ArchiveData (FkIdent,FkStoreModule,FkPalvorn,FkFilename,Offset) VALUES ";
  // The row with store module 0 and key 0 stands for the whole measurement and carries the archive
  // position 1000 unchanged. The parts follow in tree order, the nested Curves2 (1484) directly
  // after its parent (1384) and before Curves3 (1584).
  const std::vector<std::wstring> expected = {
      L"BEGIN TRAN", L"DELETE FROM ArchiveData WHERE [FkIdent] = 42",
      insert + L"(42,0,0,17,1000)\n" + insert + L"(42,5,9,17,1384)\n" + insert + L"(42,5,9,17,1484)\n" + insert +
          L"(42,5,9,17,1584)\n",
      L"COMMIT TRAN"};
  EXPECT_EQ(Writes(), expected);
}

// Replace false spares the whole-measurement row: the DELETE excludes store module 0, and no new
// row with 0,0 is inserted, as that would leave two of them.
TEST_F(ArchiveDataRecording, WithoutReplaceOnlyThePartRowsAreDeleted) {
  StoreTree tree;
  tree.Add(L"Curves1", L"Run1", L"Ch1", 400, true);
  CArchiveDataTable table(settings);
  table.ArchivVerzeigern(&tree.root, L"a.rdt", 42, 1000, 16, false);
  const std::vector<std::wstring> expected = {
      L"BEGIN TRAN", L"DELETE FROM ArchiveData WHERE [FkIdent] = 42 AND [FkStoreModule] != 0",
      L"INSERT INTO ArchiveData (FkIdent,FkStoreModule,FkPalvorn,FkFilename,Offset) VALUES (42,5,9,17,1384)\n",
      L"COMMIT TRAN"};
  EXPECT_EQ(Writes(), expected);
}

TEST_F(ArchiveDataRecording, TheReadersAskThePinnedQueries) {
  CArchiveDataTable table(settings);
  table.GetModeReader(42);
  CTemporaryTable idents(settings, L"T");
  const std::wstring name = W(idents.TableName());
  // Creating the temporary table may log statements too, so the log is emptied before the part
  // reader is built. The query is sent by the reader's constructor, which is why an otherwise
  // unused object in its own block is enough.
  db::CStatementLog::Clear();
  { CMeasurementPartReader parts(idents, table); }
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  ASSERT_FALSE(texts.empty());
  // The join with the table of idents is what limits the rows to the listed measurements; the name
  // is taken from the object so that the text follows whatever it is called.
  EXPECT_EQ(texts.back(), L"SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ArchiveData INNER JOIN " + name +
                              L" ON " + name + L".Ident=FkIdent");
}

TEST_F(ArchiveDataRecording, TheModeReaderAsksForEachNonEmptyModeOnce) {
  CArchiveDataTable table(settings);
  table.GetModeReader(42);
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  // Exactly one statement also means that constructing the table object sends nothing.
  ASSERT_EQ(texts.size(), 1u);
  // GROUP BY folds parts that share a mode into one row, and the comparison with N'' drops parts
  // without a mode.
  EXPECT_EQ(texts[0], L"SELECT Mode AS Mode FROM ArchiveData INNER JOIN Palvorns ON FkPalvorn=Id WHERE [FkIdent] = 42 "
                      L"AND Mode != N'' GROUP BY Mode");
}

// 1 << 32 is 4294967296, one more than the largest value an unsigned 32-bit number holds. The
// check has to come before the look-ups for store module, key and file, or a refused row would
// still leave new entries in those tables.
TEST_F(ArchiveDataRecording, AnOffsetBeyondThirtyTwoBitsIsRefusedBeforeAnyStatement) {
  CArchiveDataTable table(settings);
  const std::wstring message = wessamirtest::AccessorFailure(
      [&] { table.AddNewRow(42, L"Curves", Key(), L"a.rdt", std::uint64_t{1} << 32); });
  EXPECT_EQ(message, L"offset does not fit the column");
  EXPECT_EQ(Logged(), 0u);
}

class ArchiveDataSqlite : public ProductionSqlite {
protected:
  // Counts part rows and the whole-measurement row together, so the tree of FillFour gives 3 + 1 =
  // 4.
  long Rows(long ident) {
    return Query(L"SELECT COUNT(*) AS v FROM ArchiveData WHERE FkIdent = " + std::to_wstring(ident));
  }
};

TEST_F(ArchiveDataSqlite, RecordingTwiceLeavesTheSameFourRows) {
  StoreTree tree;
  FillFour(tree);
  CArchiveDataTable table(settings);
  // The second pass deletes and rewrites the rows of ident 42, while file and store modules are
  // found again by name. All counts must therefore be the same after both passes.
  for (int pass = 0; pass < 2; ++pass) {
    table.ArchivVerzeigern(&tree.root, L"a.rdt", 42, 1000, 16, true);
    EXPECT_EQ(Rows(42), 4);
    EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData WHERE FkIdent = 42 AND FkStoreModule = 0 AND "
                    L"FkPalvorn = 0 AND Offset = 1000"),
              1);
    EXPECT_EQ(Query(L"SELECT Offset AS v FROM ArchiveData INNER JOIN StoreModules ON FkStoreModule = ID "
                    L"WHERE Name = 'Curves1'"),
              1384);
    EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Files"), 1);
    // Three names, not four: the store without data is not entered as a store module either.
    EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM StoreModules"), 3);
  }
  std::pair<CString, std::uint64_t> found;
  // The key must match what StoreTree::Add sets in all its parts. Curves2 starts at 500, so its
  // position is 1000 + 500 - 16 = 1484.
  ASSERT_TRUE(table.GetArchiveAndOffset(found, 42, CPalvornMFC(L"Run2", L"Ch2", L"Loc", L"Order", L"Amp", L""),
                                        L"Curves2"));
  EXPECT_EQ(W(found.first), L"a.rdt");
  EXPECT_EQ(found.second, 1484u);
}

TEST_F(ArchiveDataSqlite, WithoutReplaceTheWholeMeasurementRowStays) {
  StoreTree tree;
  tree.Add(L"Curves1", L"Run1", L"Ch1", 400, true);
  CArchiveDataTable table(settings);
  table.ArchivVerzeigern(&tree.root, L"a.rdt", 42, 1000, 16, true);
  // The tree still holds Curves1, so the second recording writes two parts, at 5000 + 400 - 16 =
  // 5384 and 5000 + 800 - 16 = 5784.
  tree.Add(L"Curves2", L"Run1", L"Ch2", 800, true);
  table.ArchivVerzeigern(&tree.root, L"b.rdt", 42, 5000, 16, false);
  // One whole-measurement row from the first recording plus two new parts; the old part row at
  // 1384 has been deleted.
  EXPECT_EQ(Rows(42), 3);
  EXPECT_EQ(Query(L"SELECT Offset AS v FROM ArchiveData WHERE FkIdent = 42 AND FkStoreModule = 0"), 1000);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData WHERE FkIdent = 42 AND FkStoreModule != 0 AND "
                  L"Offset >= 5000"),
            2);
}

TEST_F(ArchiveDataSqlite, ARejectedPartRowRollsTheArchiveBack) {
  StoreTree tree;
  FillFour(tree);
  CArchiveDataTable table(settings);
  // This recording is the state that must survive the failed one below, so it has to run before
  // the trigger exists.
  table.ArchivVerzeigern(&tree.root, L"a.rdt", 42, 1000, 16, true);
  // 1584 is the offset of Curves3, so the rows before it are already inserted when the trigger
  // fires. In SQLite, ABORT undoes just the failing statement and leaves the transaction open; the
  // rest disappears through the rollback of the recording itself.
  Run(L"CREATE TRIGGER rejectpart BEFORE INSERT ON ArchiveData WHEN NEW.Offset = 1584 "
      L"BEGIN SELECT RAISE(ABORT, 'part refused'); END");
  // A store module, a key and a file first named inside the failed
  // transaction are rolled back with it.
  tree.Add(L"Curves9", L"Run9", L"Ch9", 100, true);
  const int version = settings.Version();
  EXPECT_THROW(table.ArchivVerzeigern(&tree.root, L"new.rdt", 42, 1000, 16, true), CDatabaseAccessorException);
  EXPECT_EQ(Rows(42), 4);
  // Joining with the file name shows that these are the old rows and not four new ones.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData INNER JOIN Files ON FkFilename = ID WHERE Name = 'a.rdt'"),
            4);
  // A nesting count left above zero would make later work on this connection look like part of a
  // transaction that is still open.
  EXPECT_EQ(CSqlTransaction::Nesting(settings.UniqueIdentifier()), 0);
  // The rollback has to raise the settings' version, as ids cached during the transaction now
  // point to rows that do not exist.
  EXPECT_GT(settings.Version(), version);

  // So the caches forget their ids: the next recording creates them again.
  Run(L"DROP TRIGGER rejectpart");
  table.ArchivVerzeigern(&tree.root, L"new.rdt", 42, 1000, 16, true);
  // The whole measurement plus Curves1, Curves2, Curves3 and Curves9. A plain count would not
  // notice stale ids, so the following queries join with the name tables, where a row with a dead
  // id drops out.
  EXPECT_EQ(Rows(42), 5);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData INNER JOIN Files ON FkFilename = ID WHERE Name = 'new.rdt'"),
            5);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData INNER JOIN StoreModules ON FkStoreModule = ID "
                  L"WHERE Name = 'Curves9'"),
            1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ArchiveData INNER JOIN Palvorns ON FkPalvorn = Id WHERE Mode = 'Run9'"),
            1);
}

TEST_F(ArchiveDataSqlite, OffsetsUpToThirtyTwoBitsComeBackAsFilePositions) {
  CArchiveDataTable table(settings);
  const CPalvornMFC key = Key();
  // 2147483648 + 16 = 2147483664 lies above the signed 32-bit maximum, so it comes back right only
  // if the stored value is read as unsigned.
  const std::uint64_t high = (std::uint64_t{1} << 31) + 16;
  table.AddNewRow(42, L"Curves", key, L"a.rdt", high);
  // The largest offset that is accepted; the one after it is refused below.
  table.AddNewRow(43, L"Curves", key, L"a.rdt", 0xFFFFFFFFu);
  table.AddNewRow(44, L"Curves", key, L"a.rdt", 77);
  std::pair<CString, std::uint64_t> found;
  ASSERT_TRUE(table.GetArchiveAndOffset(found, 42, key, L"Curves"));
  EXPECT_EQ(found.second, 2147483664u);
  ASSERT_TRUE(table.GetArchiveAndOffset(found, 43, key, L"Curves"));
  EXPECT_EQ(found.second, 4294967295u);
  ASSERT_TRUE(table.GetArchiveAndOffset(found, 44, key, L"Curves"));
  EXPECT_EQ(found.second, 77u);

  EXPECT_THROW(table.AddNewRow(45, L"Curves", key, L"a.rdt", std::uint64_t{1} << 32), CDatabaseAccessorException);
  // The overload without store module and key writes the whole-measurement row and has to apply
  // the same limit.
  EXPECT_THROW(table.AddNewRow(45, L"a.rdt", std::uint64_t{1} << 40), CDatabaseAccessorException);
  EXPECT_EQ(Rows(45), 0);

  // A start before the root wraps to a position the writer refuses.
  StoreTree tree;
  // 10 + 0 - 16 is -6, which in unsigned 64-bit arithmetic is 18446744073709551610, far beyond the
  // 32-bit limit.
  tree.Add(L"Early", L"Run1", L"Ch1", 0, true);
  EXPECT_THROW(table.ArchivVerzeigern(&tree.root, L"a.rdt", 46, 10, 16, true), CDatabaseAccessorException);
  // The whole-measurement row at 10 would fit by itself, so the count also shows that no
  // half-recorded archive stays behind.
  EXPECT_EQ(Rows(46), 0);
}

TEST_F(ArchiveDataSqlite, AbsentPartsAreFalseAndCreateNothing) {
  CArchiveDataTable table(settings);
  const CPalvornMFC key = Key();
  table.AddNewRow(42, L"Curves", key, L"a.rdt", 100);
  // Filled with recognisable values, as a failed look-up must leave the pair untouched; this is
  // checked after all the failures below.
  std::pair<CString, std::uint64_t> found(L"before", 5);
  EXPECT_FALSE(table.GetArchiveAndOffset(found, 42, key, L"Unknown"));
  EXPECT_FALSE(table.HasStoreModule(L"Unknown"));
  // Asking for an unknown name must not enter it, so the count stays at the one row that AddNewRow
  // made.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM StoreModules"), 1);
  EXPECT_FALSE(table.GetArchiveAndOffset(found, 42, Key(L"S9"), L"Curves"));  // key not in the index
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM Palvorns"), 1);
  EXPECT_FALSE(table.GetArchiveAndOffset(found, 43, key, L"Curves"));  // no row
  // The ArchiveData row stays and still carries its file id, so the look-up gets as far as the
  // name and fails there.
  Run(L"DELETE FROM Files");
  EXPECT_FALSE(table.GetArchiveAndOffset(found, 42, key, L"Curves"));  // file id without name
  EXPECT_EQ(W(found.first), L"before");
  EXPECT_EQ(found.second, 5u);

  EXPECT_TRUE(table.HasStoreModule(L"Curves"));
  const int id = table.AddStoreModule(L"Other");
  EXPECT_GT(id, 0);
  // Adding a name that is already there gives back its id instead of making a second row.
  EXPECT_EQ(table.AddStoreModule(L"Other"), id);
  table.DeleteRows(42);
  EXPECT_EQ(Rows(42), 0);
}

TEST_F(ArchiveDataSqlite, ModesAndKeysOfAMeasurement) {
  StoreTree tree;
  FillFour(tree);
  // A second store with Run1, so that the list of modes has a duplicate to fold. Curves3 has no
  // mode and must not appear.
  tree.Add(L"Curves5", L"Run1", L"Ch5", 900, true);
  CArchiveDataTable table(settings);
  table.ArchivVerzeigern(&tree.root, L"a.rdt", 42, 1000, 16, true);

  std::vector<std::wstring> modes;
  auto reader = table.GetModeReader(42);
  for (; !reader->Empty(); reader->MoveNext())
    modes.push_back(W(reader->Mode()));
  // The query has no ORDER BY, so the order of the modes is not fixed.
  std::sort(modes.begin(), modes.end());
  EXPECT_EQ(modes, (std::vector<std::wstring>{L"Run1", L"Run2"}));
  // An unknown measurement gives a reader that is empty, not a null pointer.
  EXPECT_TRUE(table.GetModeReader(4711)->Empty());

  // The whole-measurement row's index 0 has no key: the list is emptied.
  CPalvornMFCList keys(2);
  EXPECT_EQ(table.GetPalvornList(keys, 42), 0);
  EXPECT_TRUE(keys.empty());
  // With the whole-measurement row gone, the remaining indices all belong to real keys.
  Run(L"DELETE FROM ArchiveData WHERE FkStoreModule = 0");
  keys.assign(1, CPalvornMFC());
  // Found keys are appended to what the list holds, and the result is the new size: one entry from
  // before plus the four parts with data. The first key found is therefore at index 1.
  EXPECT_EQ(table.GetPalvornList(keys, 42), 5);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(W(keys[1].Location()), L"Loc");
  keys.assign(3, CPalvornMFC());
  EXPECT_EQ(table.GetPalvornList(keys, 4711), 3);  // no rows: the list as it was
  EXPECT_EQ(keys.size(), 3u);
}

TEST_F(ArchiveDataSqlite, ThePartReaderYieldsEveryRowOfTheListedMeasurements) {
  CArchiveDataTable table(settings);
  // Measurement 44 is recorded but not listed below, so its rows would show up if the join did not
  // filter.
  for (long ident : {42L, 43L, 44L}) {
    StoreTree tree;
    tree.Add(L"Curves1", L"Run1", L"Ch1", 400, true);
    tree.Add(L"Curves2", L"Run2", L"Ch2", 500, true);
    table.ArchivVerzeigern(&tree.root, L"a.rdt", ident, 1000, 16, true);
  }
  CTemporaryTable idents(settings, L"T");
  idents.AddNewRow(42);
  idents.AddNewRow(43);
  // The idents must be entered before this line, since the constructor sends the query.
  CMeasurementPartReader parts(idents, table);
  int rows = 0, wholes = 0;
  for (; !parts.Empty(); parts.MoveNext()) {
    ++rows;
    EXPECT_TRUE(parts.Ident() == 42 || parts.Ident() == 43);
    // An empty store module name marks the whole-measurement row; it has no key either, so its
    // mode is empty.
    if (parts.StoreModule().IsEmpty()) {
      ++wholes;
      EXPECT_EQ(parts.Offset(), 1000);
      EXPECT_TRUE(parts.Palvorn().Mode().IsEmpty());
    } else {
      const std::wstring name = W(parts.StoreModule());
      EXPECT_EQ(parts.FilePosition(), name == L"Curves1" ? 1384u : 1484u);
      EXPECT_EQ(W(parts.Palvorn().Mode()), name == L"Curves1" ? L"Run1" : L"Run2");
    }
  }
  // Two listed measurements with one whole row and two parts each.
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(wholes, 2);
}

class ArchiveDataPostgres : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    // GTEST_SKIP returns from SetUp, so the settings are not pointed at a database that was not
    // created, and the test bodies do not run.
    if (!database.Create(L"lumetra_proddb"))
      GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
    Point(testsupport::PostgresDb::kProgId, database.Name());
  }
  testsupport::PostgresDb database;
};

TEST_F(ArchiveDataPostgres, APartRowBreakingAConstraintRollsTheWholeArchiveBack) {
  StoreTree tree;
  FillFour(tree);
  CArchiveDataTable table(settings);
  table.ArchivVerzeigern(&tree.root, L"a.rdt", 42, 1000, 16, true);
  CDatabaseAccessor accessor(settings);
  // Added after the first recording, whose offsets 1000, 1384, 1484 and 1584 satisfy it;
  // PostgreSQL checks existing rows when a constraint is added. The column name is quoted because
  // OFFSET is a reserved word there.
  accessor.ExecuteSqlCommand(L"ALTER TABLE archivedata ADD CONSTRAINT partlimit CHECK (\"offset\" <> 1084)");
  tree.Add(L"Curves9", L"Run1", L"Ch9", 100, true);  // the last part row, at 1084
  EXPECT_THROW(table.ArchivVerzeigern(&tree.root, L"b.rdt", 42, 1000, 16, true), CDatabaseAccessorException);
  // Four rows from the first recording. Without the rollback, its DELETE would have removed them.
  EXPECT_EQ(Scalar(settings, L"SELECT COUNT(*) AS v FROM ArchiveData WHERE FkIdent = 42"), 4);
  EXPECT_EQ(Scalar(settings, L"SELECT COUNT(*) AS v FROM ArchiveData WHERE Offset = 1084"), 0);
  EXPECT_EQ(CSqlTransaction::Nesting(settings.UniqueIdentifier()), 0);
}

TEST_F(ArchiveDataPostgres, HighOffsetsFitTheThirtyTwoBitColumnAndComeBack) {
  CArchiveDataTable table(settings);
  const CPalvornMFC key = Key();
  // Above 2147483647, the largest value of PostgreSQL's signed integer type, so the writer and the
  // reader have to agree on how such a position is mapped.
  table.AddNewRow(42, L"Curves", key, L"a.rdt", (std::uint64_t{1} << 31) + 16);
  table.AddNewRow(43, L"Curves", key, L"a.rdt", 0xFFFFFFFFu);
  std::pair<CString, std::uint64_t> found;
  ASSERT_TRUE(table.GetArchiveAndOffset(found, 42, key, L"Curves"));
  EXPECT_EQ(found.second, 2147483664u);
  ASSERT_TRUE(table.GetArchiveAndOffset(found, 43, key, L"Curves"));
  EXPECT_EQ(found.second, 4294967295u);

  CTemporaryTable idents(settings, L"T");
  idents.AddNewRow(42);
  idents.AddNewRow(43);
  CMeasurementPartReader parts(idents, table);
  std::vector<std::uint64_t> positions;
  for (; !parts.Empty(); parts.MoveNext()) {
    // The part reader must undo the mapping in the same way as GetArchiveAndOffset does above.
    positions.push_back(parts.FilePosition());
    EXPECT_EQ(W(parts.StoreModule()), L"Curves");
    EXPECT_EQ(W(parts.Palvorn().Channel()), L"Ch1");
  }
  // The join promises no order, so the positions are sorted before they are compared.
  std::sort(positions.begin(), positions.end());
  EXPECT_EQ(positions, (std::vector<std::uint64_t>{2147483664u, 4294967295u}));
}

}  // namespace archivedatatest
