// The query through the measurement data server, against the fake client
// transport: what is sent, and the items appended.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/AmbroskTestSupport.h"
#include "support/QevraFake.h"

namespace resultdbqueryservertest {

using testsupport::FakeQevraInstalled;
using testsupport::FakeQevraMeasurement;
using testsupport::FakeQevraStore;

// Runs CollectMatchingIdents against an in-memory store and compares the logged request text and
// the items appended with what is expected. SetUp fills the store with three measurements numbered
// by the loop index and points the connection at factory F1, line L1. Sent takes the request from
// the store's log, so a test that queries more than once clears the log in between. The item
// container is shared by the queries of a test, so its count adds up.
class ResultDbQueryServer : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    m_store.topology.factories = {{L"F1", {{L"L1"}}}};
    for (int i = 0; i < 3; ++i) {
      FakeQevraMeasurement m;
      m.ident = 10 + i;
      m.time = 100 + i;
      m.factory = L"F1";
      m.line = L"L1";
      m.serial = L"S" + std::to_wstring(i);
      m.typeId = 5 + i;
      m.type = L"T" + std::to_wstring(i);
      m.baseType = L"B" + std::to_wstring(i);
      m.bench = L"P" + std::to_wstring(i);
      m_store.measurements.push_back(m);
    }
    m_connection.Set(L"srv", L"F1", L"L1");
  }
  // The query as the fake logged it.
  std::wstring Sent() const {
    // The first match wins, so an older query left in the log would hide a later one; 24 is the
    // length of the prefix with its space.
    for (const std::wstring& line : m_store.Log())
      if (line.rfind(L"QueryGeneralInformation ", 0) == 0)
        return line.substr(24);
    return L"";
  }

  FakeQevraStore m_store;
  // Built from m_store, so it has to be declared after it.
  FakeQevraInstalled m_fake{m_store};
  COstrelConnectionInfo m_connection;
  CYmbraMeasurementInfoItemContainer m_items;
};

TEST_F(ResultDbQueryServer, SendsTheFiltersAndAppendsWhatIsFound) {
  const std::wstring open = std::to_wstring(QevraClient::kOpen);
  CResultDbQueryInfo query;
  query.m_timeMode = CResultDbQueryInfo::LastWeek;
  query.m_serial = L"S1";  // neither sent nor applied
  query.m_results = {1};
  EXPECT_EQ(query.CollectMatchingIdents(&m_items, &m_connection), 3);
  EXPECT_EQ(Sent(), L"F1 L1 from=" + open + L" to=" + open +
                        L" count=0 repetition=0 baseTypes=[] types=[] benches=[] names=[] testKinds=[] moreNames=[] "
                        L"referenceUnit=0 infoKeys=[] infoValues=[]");
  ASSERT_EQ(m_items.Count(), 3u);
  EXPECT_EQ(m_items[1]->Ident, 11);
  EXPECT_EQ(std::wstring(m_items[1]->Serial), L"S1");
  EXPECT_EQ(std::wstring(m_items[1]->TypeName), L"T1");
  EXPECT_EQ(std::wstring(m_items[1]->BaseTypeName), L"B1");
  EXPECT_EQ(std::wstring(m_items[1]->BenchName), L"P1");
  // The stored measurement has time 101, but the item's time stays 0.
  EXPECT_EQ(m_items[1]->Time, 0);
  EXPECT_EQ(m_store.Log().back(), L"destroy");

  // Ids go out only with their table attached.
  m_store.ClearLog();
  query.m_timeMode = CResultDbQueryInfo::NewestN;
  query.m_count = 10;
  query.m_types = {5};
  query.m_testKinds = {-1, 2};
  EXPECT_EQ(query.CollectMatchingIdents(&m_items, &m_connection), 3);
  EXPECT_NE(Sent().find(L" count=10 repetition=0 baseTypes=[] types=[] benches=[]"), std::wstring::npos) << Sent();
  CWunekDbIdNameTable types, kinds;
  query.AttachIdNameTables(&types, nullptr, nullptr, &kinds, nullptr, nullptr, nullptr);
  m_store.ClearLog();
  // Type 5 belongs to the measurement with index 0 only, hence one hit with ident 10. The test
  // kinds {-1, 2} still go out as an empty list although their table is attached.
  EXPECT_EQ(query.CollectMatchingIdents(&m_items, &m_connection), 1);
  EXPECT_NE(Sent().find(L" types=[5] benches=[] names=[] testKinds=[] "), std::wstring::npos) << Sent();
  EXPECT_EQ(m_items.Count(), 7u);  // items already there stay
  EXPECT_EQ(m_items[6]->Ident, 10);
}

TEST_F(ResultDbQueryServer, AClientErrorAppendsNothing) {
  m_store.FailOperation(L"QueryGeneralInformation", L"down");
  CResultDbQueryInfo query;
  // A failed query gives 0, the same answer as a query without hits, and the client is still
  // destroyed.
  EXPECT_EQ(query.CollectMatchingIdents(&m_items, &m_connection), 0);
  EXPECT_EQ(m_items.Count(), 0u);
  EXPECT_EQ(m_store.Log().back(), L"destroy");
}

}  // namespace resultdbqueryservertest
