// Identity tables: the max and exists probes, both mode switches with the
// stored Application-sea key, the failure of both attempts; on the recording
// connection and on PostgreSQL's identity and plain tables.
#include <wessamir/wessamir.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace identitytabletest {

using wessamirtest::AccessorFailure;
using wessamirtest::W;

// An id/name table with its protected operations in reach.
class CTypeTable : public CIdentityTableAccessor {
public:
  CTypeTable(const CDatabaseConnectionData& settings, const wchar_t* table = L"TypeId")
      : CIdentityTableAccessor(settings, table) {}
  CDatabaseColumnLong id{L"ID"};
  CDatabaseColumnString name{L"Name"};
  // The id column is passed apart from the value columns, because the base decides whether it
  // belongs in the insert: in identity mode the statement lists only Name, in plain mode Name and
  // ID.
  void AddNewRow() override { CIdentityTableAccessor::AddNewRow({&name}, id); }
  using CIdentityTableAccessor::GetMaxValue;
  using CIdentityTableAccessor::GetResourceName;
  using CIdentityTableAccessor::IdExists;
  using CIdentityTableAccessor::IdIsIdentity;
};

class CExposedIdentBasedTable : public CIdentBasedTable {
public:
  using CIdentBasedTable::AddNewRow;
  using CIdentBasedTable::CIdentBasedTable;
};

// The key is built from the name of the settings, the table name and a fixed suffix, so the mode
// is remembered separately for each table of each named connection.
const wchar_t kKey[] = L"Prod-TypeId-IdIsIdentity";

// Gives each test an empty Application sea in memory. The mode of a table is remembered there, so
// a leftover key would change which insert the next test sees first.
class IdentityFixture : public ::testing::Test {
protected:
  void SetUp() override {
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    db::CStatementLog::Clear();
    // The handler captures this fixture, so TearDown has to remove it before the object is
    // destroyed.
    Wessamir::SetAssertionHandler([this](const wchar_t* text) { assertions.push_back(text); });
  }
  void TearDown() override {
    Wessamir::SetAssertionHandler(nullptr);
    CSeaBase::Cleanup();
    SetErrorInfo(0, nullptr);
  }
  // Tells a missing key from a stored one by reading with the default 12345. A stored 0 counts as
  // present, which matters because 0 means a plain table and a missing key means identity.
  static bool Stored(int* value = nullptr) {
    CResourceSea* sea = CSeaBase::ApplicationSea();
    const int read = sea->LookupGetInt(kKey, 0, 12345);
    if (value)
      *value = read;
    return read != 12345;
  }
  static void Store(int value) { CSeaBase::ApplicationSea()->LookupSetInt(kKey, value); }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }
  std::vector<std::wstring> assertions;
};

class IdentityTableRecording : public IdentityFixture {
protected:
  void SetUp() override {
    IdentityFixture::SetUp();
    // The name Prod becomes the first part of the stored key.
    settings = std::make_unique<CDatabaseConnectionData>(L"Prod");
    settings->ConnectionString((L"Provider=" + recording.ProgId() + L";Data Source=ProdDb;").c_str());
  }
  void TearDown() override {
    // The settings are held by pointer so that they can be released here, before the base fixture
    // cleans up the sea.
    settings.reset();
    IdentityFixture::TearDown();
  }
  testsupport::RecordingDb recording;
  std::unique_ptr<CDatabaseConnectionData> settings;
};

TEST_F(IdentityTableRecording, ProbeTexts) {
  // MAX over an empty table would be NULL; the probe tests the row count first and returns 0 in
  // that case.
  recording.Script().Answer(L"IF (SELECT", db::MakeResult({{L"Max", DBTYPE_I4}}, {{L"0"}}));
  recording.Script().Answer(L"Anzahl", db::MakeResult({{L"Anzahl", DBTYPE_I4}}, {{L"1"}}));
  CTypeTable table(*settings);
  EXPECT_EQ(W(table.GetResourceName()), kKey);
  table.id = 17;
  EXPECT_EQ(table.GetMaxValue(table.id), 0);
  EXPECT_TRUE(table.IdExists(table.id));
  CIdentBasedTable errors(*settings, L"ErrorData", L"FkIdent");
  errors.RemoveRow(42);
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{
                              L"IF (SELECT COUNT(ID) FROM TypeId) = 0 BEGIN SELECT 0 as Max END ELSE BEGIN SELECT "
                              L"MAX(ID) AS Max FROM TypeId END",
                              L"SELECT COUNT(*) AS Anzahl FROM [TypeId] WHERE [ID] = 17",
                              L"DELETE FROM ErrorData WHERE [FkIdent] = 42"}));
}

// With nothing stored the table starts in identity mode. The insert without ID fails, the max
// probe gives 0, and the second insert with ID 1 succeeds. Only then is the mode switched and 0
// stored.
TEST_F(IdentityTableRecording, AnEmptyPlainTableGivesOneAsFirstPresetId) {
  recording.Script().Answer(L"IF (SELECT", db::MakeResult({{L"Max", DBTYPE_I4}}, {{L"0"}}));
  recording.Script().Fail(L"INSERT INTO TypeId (Name) VALUES", L"23000", L"Cannot insert NULL into ID");
  CTypeTable table(*settings);
  table.name = L"T1";
  table.AddNewRow();
  EXPECT_EQ(table.id.m_value, 1);
  EXPECT_FALSE(table.IdIsIdentity());
  int value = -1;
  EXPECT_TRUE(Stored(&value));
  EXPECT_EQ(value, 0);
  const std::vector<std::wstring> statements = Statements();
  ASSERT_FALSE(statements.empty());
  EXPECT_EQ(statements.back(), L"INSERT INTO TypeId (Name,ID) VALUES (N'T1',1)\n");

  // The next accessor starts in the remembered mode.
  db::CStatementLog::Clear();
  CTypeTable again(*settings);
  EXPECT_FALSE(again.IdIsIdentity());
  again.name = L"T2";
  again.AddNewRow();
  EXPECT_EQ(Statements().size(), 2u);  // the max, then the insert
}

// The same switch in the other direction: the stored 0 starts the table in plain mode, the insert
// with an explicit ID is refused, and the one without ID succeeds. The key is then removed instead
// of being set to 1, since a missing key already stands for identity.
TEST_F(IdentityTableRecording, AnIdentityTableWronglyStoredAsPlainSwitchesBack) {
  Store(0);
  recording.Script().Answer(L"IF (SELECT", db::MakeResult({{L"Max", DBTYPE_I4}}, {{L"5"}}));
  recording.Script().Fail(L"INSERT INTO TypeId (Name,ID)", L"23000", L"Cannot insert explicit value for identity");
  CTypeTable table(*settings);
  EXPECT_FALSE(table.IdIsIdentity());
  table.name = L"T1";
  table.AddNewRow();
  EXPECT_TRUE(table.IdIsIdentity());
  EXPECT_FALSE(Stored());
  EXPECT_EQ(Statements().back(), L"INSERT INTO TypeId (Name) VALUES (N'T1')\n");
}

// A switch is kept only if the second attempt succeeds. If both fail, the caller gets the error of
// the first attempt, which belongs to the mode the table was in.
TEST_F(IdentityTableRecording, BothAttemptsFailingThrowTheFirstWithModeAndKeyUnchanged) {
  recording.Script().Answer(L"IF (SELECT", db::MakeResult({{L"Max", DBTYPE_I4}}, {{L"5"}}));
  recording.Script().Fail(L"INSERT INTO TypeId (Name) VALUES", L"42000", L"first failure");
  recording.Script().Fail(L"INSERT INTO TypeId (Name,ID)", L"42000", L"second failure");
  CTypeTable table(*settings);
  table.name = L"T1";
  const std::wstring message = AccessorFailure([&] { table.AddNewRow(); });
  EXPECT_NE(message.find(L"first failure"), std::wstring::npos) << message;
  EXPECT_TRUE(table.IdIsIdentity());
  EXPECT_FALSE(Stored());

  // From here the table starts in plain mode, so the order of the attempts is reversed: the insert
  // with ID comes first, and its "second failure" is now the error to be reported.
  Store(0);
  CTypeTable plain(*settings);
  plain.name = L"T2";
  const std::wstring second = AccessorFailure([&] { plain.AddNewRow(); });
  EXPECT_NE(second.find(L"second failure"), std::wstring::npos) << second;
  EXPECT_FALSE(plain.IdIsIdentity());
  int value = -1;
  EXPECT_TRUE(Stored(&value));
  EXPECT_EQ(value, 0);
}

// A stored 1 says no more than a missing key, so it is cleared away when the mode is read.
TEST_F(IdentityTableRecording, AStoredOneIsDeletedWhenRead) {
  Store(1);
  CTypeTable table(*settings);
  EXPECT_TRUE(table.IdIsIdentity());
  EXPECT_FALSE(Stored());
}

TEST_F(IdentityTableRecording, TheIdentBasedTableWritesNoRows) {
  CExposedIdentBasedTable table(*settings, L"ErrorData", L"FkIdent");
  // A table based on a foreign ident only removes rows. Adding one raises an assertion and sends
  // no statement.
  table.AddNewRow();
  EXPECT_EQ(assertions, std::vector<std::wstring>{L"false"});
  EXPECT_TRUE(Statements().empty());
}

TEST(IdentityTablePostgres, BothModeSwitchesOnIdentityAndPlainTables) {
  testsupport::PostgresDb database;
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
  CSeaBase::Cleanup();
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  {
    CDatabaseConnectionData settings(L"Prod");
    settings.ConnectionString(wessamirtest::TestConnectionString(testsupport::PostgresDb::kProgId, database.Name()));
    CDatabaseAccessor accessor(settings);
    // GENERATED ALWAYS refuses an explicit ID, which forces the switch to identity mode. The plain
    // table forces the opposite one: its ID is NOT NULL without a default, so an insert without ID
    // fails.
    accessor.ExecuteSqlCommand(L"CREATE TABLE identt (ID INT GENERATED ALWAYS AS IDENTITY, Name VARCHAR(40))");
    accessor.ExecuteSqlCommand(L"CREATE TABLE plaint (ID INT NOT NULL, Name VARCHAR(40))");
    CResourceSea* sea = CSeaBase::ApplicationSea();

    // The identity table, wrongly stored as plain.
    sea->LookupSetInt(L"Prod-identt-IdIsIdentity", 0);
    CTypeTable identity(settings, L"identt");
    identity.name = L"a";
    identity.AddNewRow();
    EXPECT_TRUE(identity.IdIsIdentity());
    EXPECT_EQ(sea->LookupGetInt(L"Prod-identt-IdIsIdentity", 0, 12345), 12345);
    identity.name = L"b";
    identity.AddNewRow();
    // Two rows give a max of 2, so the refused explicit insert has used up no identity number.
    EXPECT_EQ(identity.GetMaxValue(identity.id), 2);

    // The plain table, with nothing stored.
    CTypeTable plain(settings, L"plaint");
    EXPECT_EQ(plain.GetMaxValue(plain.id), 0);
    plain.name = L"a";
    plain.AddNewRow();
    EXPECT_EQ(plain.id.m_value, 1);
    EXPECT_FALSE(plain.IdIsIdentity());
    EXPECT_EQ(sea->LookupGetInt(L"Prod-plaint-IdIsIdentity", 0, 12345), 0);
    // The table is already in plain mode and numbers the row itself: max 1 gives ID 2.
    plain.name = L"b";
    plain.AddNewRow();
    EXPECT_EQ(plain.id.m_value, 2);
    EXPECT_TRUE(plain.IdExists(plain.id));
    plain.id = 3;
    EXPECT_FALSE(plain.IdExists(plain.id));
  }
  // The settings and tables of the block above are gone by now, so nothing that uses the sea
  // outlives it.
  CSeaBase::Cleanup();
  db::CDriverTable::Reset();
}

}  // namespace identitytabletest
