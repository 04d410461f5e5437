// Column objects: their SQL literals and conditions, the float and text
// assignment rules, and values read back from SQLite rows through the ADO
// facade (NULLs, long texts, times out of range).
#include <wessamir/access/DatabaseColumn.h>

#include <comdef.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/DbTestSupport.h"

namespace databasecolumntest {

using namespace db::ado;

std::wstring W(const CString& text) { return text.GetString(); }

TEST(DatabaseColumn, LiteralsAndConditions) {
  CDatabaseColumnString serial(L"Serial");
  serial = L"O'Brien";
  EXPECT_EQ(W(serial.ValueAsSql()), L"N'O''Brien'");
  serial = L"x";
  EXPECT_EQ(W(serial.WhereExpression()), L"[Serial] = N'x'");
  CDatabaseColumnString pattern(L"name", L"LIKE ");
  pattern = L"p";
  EXPECT_EQ(W(pattern.WhereExpression()), L"[name] LIKE  N'p'");
  EXPECT_EQ(W(pattern.WhereExpression(L"<>")), L"[name] <> N'p'");

  CDatabaseColumnLong id(L"Id", L"<");
  EXPECT_EQ(W(id.ValueAsSql()), L"0");
  id = -42;
  EXPECT_EQ(W(id.WhereExpression()), L"[Id] < -42");

  CDatabaseColumnFloat value(L"Value");
  value = 1234567.0f;
  EXPECT_EQ(W(value.ValueAsSql()), L"1.23457e+06");
  value = 0.5f;
  EXPECT_EQ(W(value.ValueAsSql()), L"0.5");
  value = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(value.m_value));
  EXPECT_EQ(W(value.ValueAsSql()), L"NULL");
  EXPECT_EQ(W(value.WhereExpression()), L"[Value] = NULL");
  value.m_value = std::numeric_limits<float>::infinity();
  EXPECT_EQ(W(value.ValueAsSql()), L"NULL");
  value = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(value.m_value, -3.4028235e38f);
  value = std::numeric_limits<float>::infinity();
  EXPECT_EQ(value.m_value, 3.4028235e38f);

  CDatabaseColumnTime time(L"Stamp");
  time = CTime(2024, 5, 15, 10, 15, 0);
  EXPECT_EQ(W(time.ValueAsSql()), L"'2024-05-15T10:15:00'");
  EXPECT_STREQ(CDatabaseColumn::EQUALS, L"=");
}

TEST(DatabaseColumn, TheTextBufferHoldsTheFirst255Characters) {
  CDatabaseColumnString text(L"T");
  EXPECT_EQ(text.Buffer()[0], L'\0');
  const std::wstring long300(300, L'a');
  text = CString(long300.c_str());
  EXPECT_EQ(text.m_value.GetLength(), 300);
  EXPECT_EQ(std::wstring(text.Buffer()).size(), 255u);
}

class DatabaseColumnSqlite : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ASSERT_EQ(S_OK, m_connection.CreateInstance(L"ADODB.Connection"));
    m_connection->PutCursorLocation(adUseClient);
    const std::wstring text = std::wstring(L"Provider=") + testsupport::kSqliteProgId + L";Data Source=" +
                              m_file.Path() + L";";
    m_connection->Open(text.c_str(), L"", L"", adOptionUnspecified);
    m_connection->Execute(L"CREATE TABLE C (s NVARCHAR(400), f REAL, l INT, w DATETIME)", nullptr, adCmdText);
  }
  void TearDown() override {
    m_connection->Close();
    m_connection.Release();
    db::CDriverTable::Reset();
    SetErrorInfo(0, nullptr);
    CoUninitialize();
  }
  void Run(const CString& sql) { m_connection->Execute(static_cast<const wchar_t*>(sql), nullptr, adCmdText); }
  RecordsetPtr Query(const CString& sql) {
    return m_connection->Execute(static_cast<const wchar_t*>(sql), nullptr, adCmdText);
  }

  testsupport::SqliteDb m_file;
  ConnectionPtr m_connection;
};

TEST_F(DatabaseColumnSqlite, EveryKindRoundTripsThroughItsLiteral) {
  CDatabaseColumnString s(L"s");
  CDatabaseColumnFloat f(L"f");
  CDatabaseColumnLong l(L"l");
  CDatabaseColumnTime w(L"w");
  s = L"O'Brien";
  f = 2.5f;
  l = 1234567;
  w = CTime(2024, 5, 15, 10, 15, 0);
  Run(L"INSERT INTO C (s,f,l,w) VALUES (" + s.ValueAsSql() + L"," + f.ValueAsSql() + L"," + l.ValueAsSql() + L"," +
      w.ValueAsSql() + L")");

  // The condition on the quoted text and on the time matches the row.
  RecordsetPtr rows = Query(L"SELECT s,f,l,w FROM C WHERE " + s.WhereExpression() + L" AND " + w.WhereExpression());
  ASSERT_FALSE(rows->GetEOF());
  CDatabaseColumnString s2(L"s");
  CDatabaseColumnFloat f2(L"f");
  CDatabaseColumnLong l2(L"l");
  CDatabaseColumnTime w2(L"w");
  s2.ReadValue(&rows);
  f2.ReadValue(&rows);
  l2.ReadValue(&rows);
  w2.ReadValue(&rows);
  EXPECT_EQ(W(s2.m_value), L"O'Brien");
  EXPECT_EQ(f2.m_value, 2.5f);
  EXPECT_EQ(l2.m_value, 1234567);
  EXPECT_EQ(w2.m_value.GetTime(), w.m_value.GetTime());
  RecordsetPtr later = Query(L"SELECT s FROM C WHERE w < '2024-05-15T10:15:01' AND " + w.WhereExpression(L">="));
  EXPECT_FALSE(later->GetEOF());
}

TEST_F(DatabaseColumnSqlite, NullsLongTextsAndOldDates) {
  const std::wstring long300(300, L'z');
  Run((L"INSERT INTO C (s,f,l,w) VALUES (N'" + long300 + L"', NULL, NULL, NULL)").c_str());
  Run(L"INSERT INTO C (s,f,l,w) VALUES (NULL, 1, 2, '1965-06-01T00:00:00')");
  RecordsetPtr rows = Query(L"SELECT s,f,l,w FROM C ORDER BY l");
  // First row (NULL numbers first).
  CDatabaseColumnString s(L"s");
  s.ReadValue(&rows);
  EXPECT_EQ(s.m_value.GetLength(), 255);
  CDatabaseColumnLong l(L"l");
  l = 7;
  EXPECT_THROW(l.ReadValue(&rows), _com_error);
  EXPECT_EQ(l.m_value, 7);
  CDatabaseColumnFloat f(L"f");
  EXPECT_THROW(f.ReadValue(&rows), _com_error);
  CDatabaseColumnTime w(L"w");
  w = CTime(2020, 1, 1, 0, 0, 0);
  w.ReadValue(&rows);
  EXPECT_EQ(w.m_value.GetTime(), CTime(2020, 1, 1, 0, 0, 0).GetTime());
  rows->MoveNext();
  ASSERT_FALSE(rows->GetEOF());
  w.ReadValue(&rows);
  EXPECT_EQ(w.m_value.GetTime(), 0);
  EXPECT_THROW(s.ReadValue(&rows), _com_error);
}

}  // namespace databasecolumntest
