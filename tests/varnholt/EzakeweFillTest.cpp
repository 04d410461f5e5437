// The single values filled at the end of a test from the evaluation's value
// store: the storage mask of the parameter set, the history sections newest
// first, and values that are not numbers.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "EvaluationFixture.h"

#include <fannulo/PrWin.h>
#include <tobrekk/tobrekk.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace ezakewefilltest {

// Parameter 11 is archived (mask 1), parameter 12 computed only (mask 0).
const std::string kTables =
    "<TMode>: {\r\n\t1 M1\r\n\t2 M2\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 0 0 0 1 0\r\n\t1 1001 3 -1 12 -1 0 0 0 0 0\r\n"
    "\t2 1001 3 -1 11 -1 0 0 0 1 0\r\n}\r\n";

class EzakeweFillTest : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
  }
  void Insert(int mode, int parameter, float value) {
    CMeasuringResultLimitScalar s(value);
    s.clavis() = QClavis(mode, 1001, 3, -1, parameter, -1).idx;
    s.Unit() = CMeasuringUnit(cuVolt);
    m_values.Insert(s, 1);
  }

  CTobrekkValueStore m_values;
};

TEST_F(EzakeweFillTest, OnlyValuesTheMaskArchivesAndOnlyTheModesAsked) {
  Insert(1, 11, 1.5f);
  Insert(1, 12, 2.5f);
  Insert(2, 11, 3.5f);
  varnholttest::UnderMainChunk<CEzakeweStore> tree(L"EzakeweStore");
  tree.store->FillDataContent(&m_values, 0, nullptr);
  ASSERT_EQ(tree.store->Anzahl(), 2u);
  EXPECT_EQ(tree.store->EintragMode(0), L"M1");
  EXPECT_EQ(tree.store->EintragWert(0), 1.5f);
  EXPECT_EQ(tree.store->EintragEinheit(0), L"V");
  EXPECT_EQ(tree.store->Eintrag(0).instrument, 1001);
  EXPECT_EQ(tree.store->EintragMode(1), L"M2");
  EXPECT_TRUE(tree.store->HasData());

  const std::set<int> onlyTwo{2};
  tree.store->FillDataContent(&m_values, 0, &onlyTwo);
  ASSERT_EQ(tree.store->Anzahl(), 1u);
  EXPECT_EQ(tree.store->EintragWert(0), 3.5f);

  // The default store when none is given; none at all fills nothing.
  tree.store->FillDataContent(nullptr, 0, nullptr);
  EXPECT_EQ(tree.store->Anzahl(), 0u);
  EXPECT_FALSE(tree.store->HasData());
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
  tree.store->FillDataContent(nullptr, 0, nullptr);
  EXPECT_EQ(tree.store->Anzahl(), 2u);
}

TEST_F(EzakeweFillTest, HistoryDepthTwoOverThreeSectionsAddsTheTwoNewest) {
  m_values.SetHistoryDepth(3);
  for (float v : {10.0f, 20.0f, 30.0f}) {
    Insert(1, 11, v);
    m_values.CopyToHistoryStore();
    m_values.validated();
    m_values.evaluated(Tobrekk::end_measurement);
  }
  Insert(1, 11, 40.0f);
  varnholttest::UnderMainChunk<CEzakeweStore> tree(L"EzakeweStore");
  tree.store->FillDataContent(&m_values, 2, nullptr);
  ASSERT_EQ(tree.store->Anzahl(), 3u);
  EXPECT_EQ(tree.store->EintragMode(0), L"M1");
  EXPECT_EQ(tree.store->EintragWert(0), 40.0f);
  EXPECT_EQ(tree.store->EintragMode(1), L"M1 [1]");
  EXPECT_EQ(tree.store->EintragWert(1), 30.0f);
  EXPECT_EQ(tree.store->Eintrag(1).historyIndex, 1);
  EXPECT_EQ(tree.store->EintragMode(2), L"M1 [2]");
  EXPECT_EQ(tree.store->EintragWert(2), 20.0f);
}

TEST_F(EzakeweFillTest, NotANumberIsReportedInTheWarnFlagsCategoryAndStoredAsZero) {
  struct Message {
    PrWin::Category category;
    PrWin::Style style;
    std::wstring text;
  };
  std::vector<Message> messages;
  const PrWin::OutputHandler before = PrWin::InstallOutputHandler(
      [&](PrWin::Category c, PrWin::Style s, const wchar_t* t) { messages.push_back({c, s, t}); });
  varnholttest::UnderMainChunk<CEzakeweStore> tree(L"EzakeweStore");
  // The value store drops non-finite results as they come in: this one
  // turns into a NaN after its insertion.
  Insert(1, 11, 1.0f);
  m_values.SingleValueMap().find(QClavis(1, 1001, 3, -1, 11, -1))->second.Value() = std::nanf("");
  struct Case {
    bool warn;
    PrWin::Category category;
    PrWin::Style style;
  };
  for (const Case& c : {Case{true, PrWin::Configuration, PrWin::Warning}, Case{false, PrWin::General, PrWin::Plain}}) {
    messages.clear();
    tree.store->SetWarnFlag(c.warn);
    tree.store->FillDataContent(&m_values, 0, nullptr);
    SCOPED_TRACE(c.warn);
    ASSERT_EQ(tree.store->Anzahl(), 1u);
    EXPECT_EQ(tree.store->EintragWert(0), 0.0f);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].category, c.category);
    EXPECT_EQ(messages[0].style, c.style);
    // The C runtime writes a NaN as "1.#QNAN".
    EXPECT_NE(messages[0].text.find(L" has illegal values: "), std::wstring::npos) << messages[0].text;
    EXPECT_NE(messages[0].text.find(L" / 0 @ 0 ^ 0\n"), std::wstring::npos) << messages[0].text;
    EXPECT_EQ(messages[0].text.rfind(L"Clavis ", 0), 0u) << messages[0].text;
  }
  PrWin::InstallOutputHandler(before);
}

}  // namespace ezakewefilltest
