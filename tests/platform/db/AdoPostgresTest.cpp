// The ADO road on the test run's PostgreSQL cluster: what SQLite cannot show
// (a text too long for its column, REAL columns, 64-bit counts).
#include "DbTestCommon.h"

namespace dbtest {

using namespace db::ado;

class AdoPostgres : public DbTest {
protected:
  ConnectionPtr Open() {
    ConnectionPtr connection;
    EXPECT_EQ(S_OK, connection.CreateInstance(L"ADODB.Connection"));
    // The provider name picks the PostgreSQL entry and the data source names the database of this
    // fixture's own m_db.
    const std::wstring text = std::wstring(L"Provider=") + testsupport::PostgresDb::kProgId + L";Data Source=" +
                              m_db.Name() + L";";
    connection->Open(text.c_str(), L"", L"", adOptionUnspecified);
    return connection;
  }
  testsupport::PostgresDb m_db;
};

TEST_F(AdoPostgres, TooLongTextRaisesDataOverflow) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  ConnectionPtr connection = Open();
  connection->Execute(L"CREATE TABLE S (v VARCHAR(10))", nullptr, adCmdText);
  CommandPtr insert;
  insert.CreateInstance(L"ADODB.Command");
  insert->PutActiveConnection(connection);
  insert->PutCommandText(L"INSERT INTO S (v) VALUES (?)");
  // Eleven characters for a column of ten. The declared size of 11 fits the value, so the
  // parameter itself does not cut it and the server has to refuse it.
  insert->GetParameters()->Append(insert->CreateParameter(L"", adVarWChar, adParamInput, 11, L"12345678901"));
  // Starts as S_OK so that an Execute that raises nothing fails the comparison below.
  HRESULT raised = S_OK;
  try {
    insert->Execute(nullptr, nullptr, adCmdText);
  } catch (const _com_error& e) {
    raised = e.Error();
  }
  // The value of DB_E_DATAOVERFLOW; the cast is needed because the literal is unsigned while
  // HRESULT is signed.
  EXPECT_EQ(static_cast<HRESULT>(0x80040E57), raised);
}

TEST_F(AdoPostgres, RealReadsAsSingleAndCountAsLong) {
  LUMETRA_REQUIRE_POSTGRES(m_db);
  ConnectionPtr connection = Open();
  connection->Execute(L"CREATE TABLE R (f REAL)", nullptr, adCmdText);
  connection->Execute(L"INSERT INTO R VALUES (1.5)", nullptr, adCmdText);
  RecordsetPtr rows = connection->Execute(L"SELECT f FROM R", nullptr, adCmdText);
  // Asked for as "F" although the column is "f", so the lookup must ignore case.
  const _variant_t f = rows->GetFields()->GetItem(L"F")->GetValue();
  EXPECT_EQ(VT_R4, f.vt);
  EXPECT_FLOAT_EQ(1.5f, f.fltVal);
  RecordsetPtr count = connection->Execute(L"SELECT COUNT(*) AS Total FROM R", nullptr, adCmdText);
  const _variant_t total = count->GetFields()->GetItem(L"Total")->GetValue();
  // PostgreSQL counts in 64 bits, yet the value has to arrive as a 32-bit VT_I4, which is what
  // callers reading lVal rely on.
  EXPECT_EQ(VT_I4, total.vt);
  EXPECT_EQ(1, total.lVal);
}

}  // namespace dbtest
