// What the database layer's test files share: COM on the test thread, a
// clean log per test, and helpers reading a whole result.
#pragma once

#include "support/DbTestSupport.h"

namespace dbtest {

using namespace db;
using testsupport::Narrow;

// Every test starts with empty logs and ends with the driver table's defaults
// (a fixture's members register their entries before SetUp runs).
class DbTest : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CStatementLog::Clear();
    CConnectionLog::Clear();
    testsupport::RegisterSqliteDrivers();
  }
  void TearDown() override {
    CDriverTable::Reset();
    SetErrorInfo(0, nullptr);
    CoUninitialize();
  }
};

// Runs a statement, every row read as text through the all-text accessor.
inline HRESULT Query(CSession& session, const std::wstring& sql, std::vector<std::vector<std::wstring>>* rows) {
  CCommand<CDynamicStringAccessor> command;
  const HRESULT hr = command.Open(session, sql.c_str());
  if (FAILED(hr) || !rows)
    return hr;
  rows->clear();
  while (command.HasRowset() && command.MoveNext() == S_OK) {
    std::vector<std::wstring> row;
    for (DBORDINAL c = 1; c <= command.GetColumnCount(); ++c)
      row.push_back(command.GetString(c));
    rows->push_back(row);
  }
  return hr;
}

// The bound type of every column of a dynamic accessor, in order.
inline std::vector<int> BoundTypes(const CDynamicAccessor& accessor) {
  std::vector<int> types;
  for (DBORDINAL c = 1; c <= accessor.GetColumnCount(); ++c) {
    DBTYPE type = 0;
    EXPECT_TRUE(accessor.GetColumnType(c, &type));
    types.push_back(type);
  }
  return types;
}

inline HRESULT Exec(CSession& session, const std::wstring& sql) {
  CCommand<CNoAccessor> command;
  return command.Open(session, sql.c_str());
}

// The first column of every row, as text.
inline std::vector<std::wstring> Column(CSession& session, const std::wstring& sql) {
  std::vector<std::vector<std::wstring>> rows;
  EXPECT_EQ(S_OK, Query(session, sql, &rows)) << Narrow(sql) << ": " << Narrow(testsupport::LastDbError().first);
  std::vector<std::wstring> column;
  for (const auto& row : rows)
    column.push_back(row.empty() ? L"" : row[0]);
  return column;
}

// A case of the dialect's rules: a batch and the texts it becomes.
struct DialectCase {
  const wchar_t* name;
  Dialect dialect;
  const wchar_t* input;
  std::vector<const wchar_t*> expected;  // the translated statements
};

inline std::string CaseName(const testing::TestParamInfo<DialectCase>& info) { return Narrow(info.param.name); }

}  // namespace dbtest
