// The value ids of additional information found by a piece of text: the
// statement with its bound pattern, and the search on SQLite.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/AmbroskTestSupport.h"

namespace resultdbadditionalinfoservicetest {

class AdditionalInfoService : public testsupport::AmbroskSqliteTest {
protected:
  void SetUp() override {
    AmbroskSqliteTest::SetUp();
    Run(L"CREATE TABLE dbo.AdditionalValues (Id INT, Name NVARCHAR(100))");
    Run(L"INSERT INTO dbo.AdditionalValues VALUES (7, 'ax''yb'), (7, 'x''y again'), (8, 'plain'), (9, '50% off'), "
        L"(10, NULL)");
    db::CStatementLog::Clear();
  }
};

TEST_F(AdditionalInfoService, FindsValuesContainingTheText) {
  std::set<int> ids{42};
  EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"x'y", ids), 1u);
  EXPECT_EQ(ids, (std::set<int>{7}));  // two rows of id 7 count once
  const std::vector<db::StatementLogEntry> log = db::CStatementLog::Entries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, L"SELECT Id FROM dbo.AdditionalValues WHERE Name LIKE ?");
  EXPECT_EQ(log[0].parameters, (std::vector<std::wstring>{L"text '%x''y%'"}));
  EXPECT_FALSE(m_connection.SessionOpen());

  EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"", ids), 3u);  // "%%": every text
  EXPECT_EQ(ids, (std::set<int>{7, 8, 9}));
  EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"PLAIN", ids), 1u);
  EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"%", ids), 3u);  // LIKE's own meaning
  EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"nothing", ids), 0u);
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(AdditionalInfoService, FailuresGiveNothing) {
  std::set<int> ids{1};
  Run(L"DROP TABLE dbo.AdditionalValues");
  {
    testsupport::OutputCapture output;
    EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"a", ids), 0u);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(output.lines.empty());  // the provider's error records
  }
  EXPECT_FALSE(m_connection.SessionOpen());
  ids = {1};
  m_connection.CloseConnection();
  EXPECT_EQ(CResultDbAdditionalInfoService::CollectAiValues(&m_connection, L"a", ids), 0u);
  EXPECT_TRUE(ids.empty());
}

}  // namespace resultdbadditionalinfoservicetest
