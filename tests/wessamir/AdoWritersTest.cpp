// The ADO writers' base and the blob tables: statements as text on the
// recording connection, the message boxes of their failures, and the rows
// they write on SQLite.
#include <wessamir/wessamir.h>

#include <framework/MessageBox.h>

#include <comdef.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace adowriterstest {

using wessamirtest::W;

// A keys table on a table of the test's choice, its row read into two ints.
class CTestKeysTable : public CAdoKeysTable {
public:
  // The table name serves the error box and TableName; statements carry their own table and need
  // not match it.
  explicit CTestKeysTable(const CDatabaseConnectionData* settings, const wchar_t* table = L"MainData")
      : CAdoKeysTable(settings) {
    m_tableName = table;
  }
  void ReadRecord() override {
    // Works just for a recordset that stands on a row and has a column a, as table T does.
    a = static_cast<long>(m_recordset->GetFields()->GetItem(_variant_t(L"a"))->GetValue());
  }
  long a = 0;
};

class WriterFixture : public wessamirtest::AdoWriterFixture {
protected:
  // The boxes add up over a test, so a later check sees the earlier ones as well.
  std::vector<std::wstring> Boxes() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
      texts.push_back(W(box.text));
    return texts;
  }
};

class AdoWriters : public WriterFixture {
protected:
  void SetUp() override {
    WriterFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
  }
  testsupport::RecordingDb recording;
};

TEST_F(AdoWriters, AnEmptyConnectionStringFailsAtOnceWithoutABox) {
  CDatabaseConnectionData empty;
  empty.ConnectionString(L"");
  ASSERT_TRUE(empty.ConnectionString().IsEmpty());
  CTestKeysTable table(&empty);
  EXPECT_FALSE(table.ExecuteSql(L"DELETE FROM MainData"));
  EXPECT_FALSE(table.OpenRecordset(L"SELECT * FROM MainData"));
  // Open has three results: -1 for a failure, 0 for an empty table and 1 when there are rows.
  EXPECT_EQ(table.Open(L"MainData"), -1);
  CAdoDataBlobTable blobs(&empty);
  // The blob gets a byte so that the missing connection is what makes WriteBlob fail.
  blobs.SetData("x", 1);
  EXPECT_FALSE(blobs.WriteBlob());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(Statements().empty());
  // An empty statement runs nothing either.
  CTestKeysTable pointed(&settings);
  EXPECT_FALSE(pointed.ExecuteSql(L""));
  EXPECT_TRUE(Statements().empty());
}

TEST_F(AdoWriters, ARejectedStatementShowsOneBoxNamingTheWritersTable) {
  recording.Script().Fail(L"UPDATE Other", L"42S02", L"Invalid object name 'Other'.");
  CTestKeysTable table(&settings);
  EXPECT_FALSE(table.ExecuteSql(L"UPDATE Other SET a = 1"));
  EXPECT_EQ(table.RecordsAffected(), 0);
  const std::vector<std::wstring> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The statement touches Other, but the box names the writer's table, MainData; the rejected name
  // shows up only through the driver's description.
  EXPECT_EQ(boxes[0], L"SQL or ADO error while accessing 'MainData':\nInvalid object name 'Other'.");
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

TEST_F(AdoWriters, TheDescriptionIsCutTo199Characters) {
  recording.Script().Fail(L"UPDATE", L"42000", std::wstring(300, L'x'));
  CTestKeysTable table(&settings);
  EXPECT_FALSE(table.ExecuteSql(L"UPDATE T SET a = 1"));
  ASSERT_EQ(Boxes().size(), 1u);
  // The limit holds for the description alone: 199 of its 300 characters remain, and the heading
  // before them is not counted.
  EXPECT_EQ(Boxes()[0], L"SQL or ADO error while accessing 'MainData':\n" + std::wstring(199, L'x'));
}

TEST_F(AdoWriters, TheStatementIsEchoedWhenTheSwitchIsOn) {
  CTestKeysTable table(&settings);
  EXPECT_TRUE(table.ExecuteSql(L"UPDATE T SET a = 1"));
  EXPECT_TRUE(messages.empty());
  // The switch is static and works for writers that already exist. The echo adds a line break to
  // the statement and does not replace its execution, as the log shows both updates.
  CDatabaseAccessor::ActivateSqlCommandDebug(true);
  EXPECT_TRUE(table.ExecuteSql(L"UPDATE T SET a = 2"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].category, PrWin::General);
  EXPECT_EQ(messages[0].text, L"UPDATE T SET a = 2\n");
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{L"UPDATE T SET a = 1", L"UPDATE T SET a = 2"}));
}

TEST_F(AdoWriters, BlobExistsCountsByIdentAndType) {
  recording.Script().Answer(L"SELECT COUNT(*) FROM BlobData",
                            db::MakeResult({{L"", DBTYPE_I4}}, {{std::wstring(L"1")}}));
  CAdoDataBlobTable blobs(&settings);
  EXPECT_TRUE(blobs.BlobExists(42, 77));
  // Ident and type are sent as quoted literals, and the comparison is exact, down to the spelling
  // FKident.
  EXPECT_EQ(Statements(),
            (std::vector<std::wstring>{L"SELECT COUNT(*) FROM BlobData WHERE (FKident = '42') AND (BlobType = '77')"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(AdoWriters, TheBlobInfoInsert) {
  CAdoDataBlobInfoTable info(&settings);
  EXPECT_EQ(W(info.TableName()), L"BlobInfo");
  info.m_fkIdent = 42;
  info.m_blobType = 77;
  EXPECT_TRUE(info.InsertRecord());
  // Backup status and medium were not set, so the zeros are the record's starting values.
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{
                              L"INSERT INTO BlobInfo (FkIdent, BlobType, BackupStatus, BackupMedium) VALUES (42, 77, 0, 0)"}));
}

TEST_F(AdoWriters, AnUnreachableDatabaseShowsTheBlobBoxInBothOperations) {
  recording.Script().FailConnect(L"08001", L"Server not found");
  CAdoDataBlobTable blobs(&settings);
  // BlobExists gives false for an unreachable database as well as for a missing blob; the box is
  // the one sign of the difference.
  EXPECT_FALSE(blobs.BlobExists(42, 77));
  blobs.m_ident = 42;
  blobs.m_blobType = 77;
  blobs.SetData("abc", 3);
  EXPECT_FALSE(blobs.WriteBlob());
  // The blob table's box has a fixed text without the driver's description, unlike the keys
  // table's box below, which ends with it.
  const std::wstring box = L"ADO / SQL error while accessing\ntable 'BlobData'.";
  EXPECT_EQ(Boxes(), (std::vector<std::wstring>{box, box}));
  // The info table shows its failure through the keys table's box.
  CAdoDataBlobInfoTable info(&settings);
  EXPECT_FALSE(info.InsertRecord());
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2], L"SQL or ADO error while accessing 'BlobInfo':\nServer not found");
}

TEST_F(AdoWriters, AFailingObjectFactoryIsAnErrorOfTheOperation) {
  // The switch is static and must be off again before the test ends. The checks in between are
  // EXPECT and not ASSERT, because a failed ASSERT would return and leave the factory failing for
  // later tests.
  db::ado::CAdoFactory::SetFailing(true);
  CAdoDataBlobTable blobs(&settings);
  EXPECT_FALSE(blobs.BlobExists(1, 2));
  CTestKeysTable table(&settings);
  EXPECT_FALSE(table.ExecuteSql(L"UPDATE T SET a = 1"));
  db::ado::CAdoFactory::SetFailing(false);
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_TRUE(Statements().empty());
}

TEST(AdoBlobBuffer, TheBufferOnlyGrows) {
  CDatabaseConnectionData settings;
  CAdoDataBlobTable blobs(&settings);
  EXPECT_EQ(blobs.BufferSize(), 0);
  std::vector<unsigned char> hundred(100, 0xAB), ten(10, 0x01);
  blobs.SetData(hundred.data(), 100);
  const unsigned char* first = blobs.Buffer();
  EXPECT_EQ(blobs.BufferSize(), 100);
  blobs.SetData(ten.data(), 10);
  // Ten bytes fit into the hundred already held, so the buffer stays where it is and BufferSize
  // keeps reporting 100. The length of the current blob is m_blobLen, and that is what a write has
  // to go by.
  EXPECT_EQ(blobs.Buffer(), first);
  EXPECT_EQ(blobs.BufferSize(), 100);
  EXPECT_EQ(blobs.m_blobLen, 10);
  // Null data with length 0 is a valid blob: the length drops to 0 and the buffer is kept.
  blobs.SetData(nullptr, 0);
  EXPECT_EQ(blobs.m_blobLen, 0);
  EXPECT_EQ(blobs.BufferSize(), 100);
}

// On SQLite: what the writers leave in the tables.
class AdoWritersSqlite : public WriterFixture {
protected:
  // The tables are created through the keys table itself. If an ASSERT fails here, the test body
  // does not run.
  void SetUp() override {
    WriterFixture::SetUp();
    Point(testsupport::kSqliteProgId, m_file.Path());
    CTestKeysTable setup(&settings);
    ASSERT_TRUE(setup.ExecuteSql(L"CREATE TABLE BlobData (FkIdent INT, BlobType INT, BlobLen INT, BlobData BLOB)"));
    ASSERT_TRUE(setup.ExecuteSql(
        L"CREATE TABLE BlobInfo (FkIdent INT, BlobType INT, BackupStatus INT, BackupMedium INT)"));
    ASSERT_TRUE(setup.ExecuteSql(L"CREATE TABLE T (a INT)"));
  }
  void TearDown() override {
    WriterFixture::TearDown();
    db::CDriverTable::Reset();
  }
  // BlobLen and the stored bytes (-1 for NULL) of every BlobData row.
  std::vector<std::pair<long, long>> BlobRows() {
    // Sorted by length, so the result does not depend on the order of the writes. The fields are
    // fetched by position, 0 for BlobLen and 1 for the data.
    CTestKeysTable reader(&settings, L"BlobData");
    std::vector<std::pair<long, long>> rows;
    EXPECT_TRUE(reader.OpenRecordset(L"SELECT BlobLen, BlobData FROM BlobData ORDER BY BlobLen"));
    for (db::ado::RecordsetPtr& r = reader.Recordset(); !r->GetEOF(); r->MoveNext()) {
      const long length = static_cast<long>(r->GetFields()->GetItem(_variant_t(0L))->GetValue());
      const _variant_t data = r->GetFields()->GetItem(_variant_t(1L))->GetValue();
      long bytes = -1;
      if (data.vt == (VT_ARRAY | VT_UI1)) {
        LONG upper = 0;
        SafeArrayGetUBound(data.parray, 1, &upper);
        // The array's bounds start at zero, so ten bytes have an upper bound of 9. A NULL column
        // has another variant type and keeps the -1.
        bytes = upper + 1;
      }
      rows.push_back({length, bytes});
    }
    return rows;
  }
  testsupport::SqliteDb m_file;
};

TEST_F(AdoWritersSqlite, OpenGivesZeroOnAnEmptyTableAndOneOnRows) {
  CTestKeysTable table(&settings, L"Unused");
  EXPECT_EQ(table.Open(L"T"), 0);
  // Open has replaced the name given at construction with that of the opened table.
  EXPECT_EQ(W(table.TableName()), L"T");
  ASSERT_TRUE(table.ExecuteSql(L"INSERT INTO T (a) VALUES (5)"));
  EXPECT_EQ(table.RecordsAffected(), 1);
  ASSERT_TRUE(table.ExecuteSql(L"INSERT INTO T (a) VALUES (6)"));
  EXPECT_EQ(table.Open(L"T"), 1);
  // Open already leaves the recordset on its first row, so no move is needed before reading.
  table.ReadRecord();
  EXPECT_EQ(table.a, 5);
  // An UPDATE of no row succeeds with nothing affected.
  EXPECT_TRUE(table.ExecuteSql(L"UPDATE T SET a = 1 WHERE a = 99"));
  EXPECT_EQ(table.RecordsAffected(), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(AdoWritersSqlite, BlobsOfZeroAndTenBytesAfterAHundred) {
  CAdoDataBlobTable blobs(&settings);
  EXPECT_FALSE(blobs.BlobExists(42, 77));
  blobs.m_ident = 42;
  blobs.m_blobType = 77;
  std::vector<unsigned char> hundred(100, 0xAB), ten(10, 0x01);
  blobs.SetData(hundred.data(), 100);
  // The larger blob is set first and never written. If the write went by the buffer's size of 100,
  // old bytes would follow the ten new ones.
  blobs.SetData(ten.data(), 10);
  EXPECT_TRUE(blobs.WriteBlob());
  EXPECT_TRUE(blobs.BlobExists(42, 77));
  EXPECT_FALSE(blobs.BlobExists(42, 78));
  blobs.m_blobType = 78;
  blobs.SetData(nullptr, 0);
  EXPECT_TRUE(blobs.WriteBlob());
  // A blob of length 0 is stored as a row with a NULL value, so it still counts as existing but
  // shows up as -1 here.
  EXPECT_EQ(BlobRows(), (std::vector<std::pair<long, long>>{{0, -1}, {10, 10}}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(AdoWritersSqlite, TheBlobInfoRowReadsBack) {
  CAdoDataBlobInfoTable info(&settings);
  info.m_fkIdent = 42;
  info.m_blobType = 77;
  ASSERT_TRUE(info.InsertRecord());
  CAdoDataBlobInfoTable reader(&settings);
  // Preset to 9, so the zeros checked below must come from the row and not from the new object.
  reader.m_backupStatus = 9;
  reader.m_backupMedium = 9;
  ASSERT_EQ(reader.Open(L"BlobInfo"), 1);
  reader.ReadRecord();
  EXPECT_EQ(reader.m_fkIdent, 42);
  EXPECT_EQ(reader.m_blobType, 77);
  EXPECT_EQ(reader.m_backupStatus, 0);
  EXPECT_EQ(reader.m_backupMedium, 0);
}

}  // namespace adowriterstest
