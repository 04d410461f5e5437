// The report store filled at the end of a test from the evaluation's default
// value store and result shop, over a parameter set loaded from a lake text.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "EvaluationFixture.h"

#include <tobrekk/tobrekk.h>

#include <string>

namespace reportfilltest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::WrittenBytes;

// Step 1 has an instrument row, step 2 none (so no result of its own).
// Severity 10, the one of a code without a record, fails.
const std::string kTables =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Coast\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 0 0 0 0 0\r\n}\r\n"
    "<TErrorCode>: {\r\n\t12 1012 Overheat 3 5 0\r\n}\r\n"
    "<TErrorGroup>: {\r\n\t10 0 2 Ten Failed\r\n}\r\n";

class ReportFillTest : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
  }
  static void Add(CResultShop& shop, int mode, int code) {
    shop.AddErrorEntry(QClavis(mode, 1001, 3, -1, 11, -1), code, CMeasuringUnit(cuVolt), 3.0f, 2.0f, 1.0f,
                       CMeasuringUnit(cuHertz), 50.0f, MetricData::position_dim::given);
  }

  CTobrekkValueStore m_values;
};

TEST_F(ReportFillTest, AnUndefinedDefectCodeIsWrittenWithItsOwnText) {
  ASSERT_TRUE(LoadServer(kTables));
  CResultShop shop;
  shop.OnInsertCandidate();
  CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &shop);
  Add(shop, 1, 4711);
  CMeasuringResultLimitScalar measured(3.0f);
  measured.clavis() = QClavis(1, 1001, 3, -1, 11, -1).idx;
  measured.Unit() = CMeasuringUnit(cuVolt);
  m_values.Insert(measured, 0);
  varnholttest::UnderMainChunk<CReportStore> tree(L"ReportStore");
  tree.store->FillDataContent();

  ASSERT_EQ(tree.store->Anzahl(), 1);
  EXPECT_STREQ(tree.store->EintragText(0), L"Defect code 4711 undefined.");
  EXPECT_EQ(tree.store->EintragExtCode(0), 4711);
  EXPECT_EQ(tree.store->EintragGruppe(0), -1);
  EXPECT_EQ(tree.store->EintragMode(0), L"Run");
  EXPECT_EQ(tree.store->EintragEinheit(0), L"V");
  // Only step 1 has instrument rows.
  EXPECT_EQ(tree.store->ModeResults(), (std::map<int, int>{{1, TamrelDefs::result_failed}}));
  ASSERT_EQ(tree.store->NumFGruppen(), 1);
  EXPECT_EQ(tree.store->FGruppenId(0), 10);
  EXPECT_STREQ(tree.store->FGruppenName(0), L"Failed");

  const varnholttest::CompatibilityLevel level2(2);
  const int mode = tree.Tables().ModeId(L"Run");
  const int unit = tree.Tables().EinheitId(L"V");
  ByteBuilder p;
  p.U32(6).U32(1).U32(4711).U32(4711).U32(static_cast<std::uint32_t>(mode)).U32(1001).U32(3).U32(0xFFFFFFFF);
  p.U32(0xFFFFFFFF).U32(0xFFFFFFFF).F32(3.0f).F32(2.0f).F32(50.0f).F32(1.0f).Fixed("Defect code 4711 undefined.", 80);
  p.U32(static_cast<std::uint32_t>(unit)).U32(0xFFFFFFFF);
  p.U32(1).U32(10).U32(0).U32(2).Text("Failed").Text("Ten");
  p.U32(1).U32(0).U32(1).U32(0).U32(0);
  const auto written = WrittenBytes(*tree.store);
  const auto expected = PayloadChunk("RpSt", L"ReportStore", p.Get());
  EXPECT_EQ(written, expected);
  // Header 16, version and count 8, the record 136, the group count 4, the
  // group 12 with two counted texts (8 and their bytes), mode count and
  // reserved word 8, one mode record 12: 204 and the 9 bytes of the texts.
  EXPECT_EQ(written.size(), 213u);
}

TEST_F(ReportFillTest, DefinedCodesTakeTheirRecordAndNoDefectsLeaveNoData) {
  ASSERT_TRUE(LoadServer(kTables));
  CResultShop shop;
  shop.OnInsertCandidate();
  CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &shop);
  varnholttest::UnderMainChunk<CReportStore> tree(L"ReportStore");
  tree.store->FillDataContent();
  EXPECT_EQ(tree.store->Anzahl(), 0);
  EXPECT_FALSE(tree.store->HasData());
  EXPECT_EQ(tree.store->ModeResults().size(), 1u);
  EXPECT_EQ(tree.store->Berichtstext().Find(L"\r\n"), tree.store->Berichtstext().GetLength() - 2);

  Add(shop, 1, 12);
  tree.store->FillDataContent();
  ASSERT_EQ(tree.store->Anzahl(), 1);
  EXPECT_TRUE(tree.store->HasData());
  EXPECT_STREQ(tree.store->EintragText(0), L"Overheat");
  EXPECT_EQ(tree.store->EintragExtCode(0), 1012);
  EXPECT_EQ(tree.store->EintragGruppe(0), 5);
}

TEST_F(ReportFillTest, WithoutShopOrBaseTablesNothingIsFilled) {
  ASSERT_TRUE(LoadServer(kTables));
  varnholttest::UnderMainChunk<CReportStore> tree(L"ReportStore");
  tree.store->FillDataContent();
  EXPECT_EQ(tree.store->Anzahl(), 0);
  EXPECT_FALSE(tree.store->HasData());
}

}  // namespace reportfilltest
