// The application signals and the test setups of a parameter database, on
// SQLite standing in for the Access file.
#include "ParamDbTestFixture.h"

#include <memory>

namespace paramdbtest {

class ParamDbAppSignals : public ParamDbTest {
protected:
  void SetUp() override {
    ParamDbTest::SetUp();
    Run({L"CREATE TABLE ApplicationSignal (Id INT, Name NVARCHAR(50))",
         L"CREATE TABLE AppSignalProperty (Id INT, Kind INT, Remark NVARCHAR(20), Factor REAL, Unit INT, Variant INT)"});
  }
  CWunekDbAppSignalTable m_table;
};

TEST_F(ParamDbAppSignals, EverySignalHasARecord) {
  Run({L"INSERT INTO ApplicationSignal VALUES (2, 'Lev')", L"INSERT INTO ApplicationSignal VALUES (1, 'Lev')",
       L"INSERT INTO ApplicationSignal VALUES (2, 'Second')", L"INSERT INTO ApplicationSignal VALUES (NULL, 'None')",
       L"INSERT INTO ApplicationSignal VALUES (3, NULL)"});
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_table.GetIdNameMap().size(), 3u);
  EXPECT_EQ(std::wstring(m_table.GetIdNameMap().at(2)), L"Lev") << "the first name of an id stays";
  EXPECT_TRUE(m_table.GetIdNameMap().at(3).IsEmpty());
  ASSERT_EQ(m_table.GetTableMap().size(), 3u);
  for (const auto& [id, record] : m_table.GetTableMap()) {
    EXPECT_EQ(record.signal_kind, 1) << id;
    EXPECT_FLOAT_EQ(record.param_3, 1.0f);
    EXPECT_EQ(record.unit_code, 0);
    EXPECT_EQ(record.unit_exponent, 0);
    EXPECT_FLOAT_EQ(record.value_9650, 1.0f);
  }
  EXPECT_EQ(m_table.GetAppSigId(L"Lev"), 1) << "the smaller id of a name";
  EXPECT_EQ(m_table.GetAppSigId(L"lev"), -1) << "case counts";
  QVAppSignalProperty found;
  EXPECT_EQ(m_table.GetAppSigInfos(CString(L"Lev"), found), 1);
  found.signal_kind = 77;
  EXPECT_EQ(m_table.GetAppSigInfos(CString(L"nothing"), found), -1);
  EXPECT_EQ(found.signal_kind, 77) << "untouched";
}

TEST_F(ParamDbAppSignals, PropertiesComeFromTheirRowsByPosition) {
  Run({L"INSERT INTO ApplicationSignal VALUES (1, 'Lev')", L"INSERT INTO ApplicationSignal VALUES (4, 'Speed')",
       L"INSERT INTO AppSignalProperty VALUES (1, 4, 'x', 2.5, 7, 3)",
       L"INSERT INTO AppSignalProperty VALUES (1, 5, 'x', 9.5, 9, 9)",
       L"INSERT INTO AppSignalProperty VALUES (9, 2, 'x', 0.5, 1, 1)"});
  ASSERT_TRUE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  QVAppSignalProperty record;
  CString name;
  ASSERT_TRUE(m_table.GetAppSigInfos(1, name, record));
  EXPECT_EQ(std::wstring(name), L"Lev");
  EXPECT_EQ(record.signal_kind, 4);
  EXPECT_FLOAT_EQ(record.param_3, 2.5f);
  EXPECT_EQ(record.unit_code, 7);
  EXPECT_EQ(record.unit_exponent, 3);
  EXPECT_EQ(record.unit_text[0], L'\0');
  EXPECT_TRUE(m_table.GetTableMap().count(9)) << "a property without a name is kept";
  name = L"kept";
  EXPECT_FALSE(m_table.GetAppSigInfos(9, name, record));
  EXPECT_EQ(std::wstring(name), L"kept");
  ASSERT_TRUE(m_table.GetAppSigInfos(4, name, record));
  EXPECT_EQ(record.signal_kind, 1) << "the standard record";

  CWunekDbAppSignalTable copy(m_table);
  m_table = CWunekDbAppSignalTable();
  EXPECT_EQ(copy.GetAppSigId(L"Speed"), 4);
}

TEST_F(ParamDbAppSignals, FailuresGiveFalse) {
  EXPECT_FALSE(m_table.ReadData(&m_connection)) << "no signal";
  m_connection.EndSession();
  Run(L"INSERT INTO ApplicationSignal VALUES (1, 'Lev')");
  Run(L"DROP TABLE AppSignalProperty");
  testsupport::OutputCapture output;
  EXPECT_FALSE(m_table.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_table.GetIdNameMap().size(), 1u) << "the names read stay";
  EXPECT_TRUE(output.lines.empty()) << "no message of its own";
  CWunekDbConnection closed;
  EXPECT_FALSE(m_table.ReadData(&closed));
  EXPECT_TRUE(m_table.GetIdNameMap().empty());
}

class ParamDbTestSetups : public ParamDbTest {
protected:
  void TestSetupForm(const wchar_t* procedureColumn = L"ParamProcedure") {
    Run({L"CREATE TABLE TpIpParam (Id INT, Name NVARCHAR(50))", L"INSERT INTO TpIpParam VALUES (55, 'Order')",
         std::wstring(L"CREATE TABLE TestSetup (TypeId INT, BenchId INT, Remark NVARCHAR(20), ") + procedureColumn +
             L" INT)",
         L"INSERT INTO TestSetup VALUES (3, 1, '', 7)", L"INSERT INTO TestSetup VALUES (3, 2, '', 7)",
         L"INSERT INTO TestSetup VALUES (3, 1, '', 8)", L"INSERT INTO TestSetup VALUES (4, 1, '', 9)"});
  }
  void IpParamAndStore(const wchar_t* modeColumn = L"ModeId") {
    Run(std::wstring(L"CREATE TABLE IpParamAndStore (ParamProcId INT, ") + modeColumn +
        L" INT, InstrumentId INT, AnaChanId INT, LocationId INT, InstrParamId INT, ApplicationSignalId INT)");
  }
  void Key(int procedure, const std::wstring& key) {
    Run(L"INSERT INTO IpParamAndStore VALUES (" + std::to_wstring(procedure) + L", " + key + L")");
  }
  CWunekDbTestSetupService m_service;
};

TEST_F(ParamDbTestSetups, AParameterIsFoundInEverySetupOfItsProcedure) {
  TestSetupForm();
  IpParamAndStore();
  Key(7, L"1, 2, 3, 4, 55, 6");
  Key(7, L"1, 2, 3, 4, 56, 6");
  Key(8, L"1, 2, 3, 4, 55, 9");
  Key(5, L"1, 2, 3, 4, 55, 5");
  ASSERT_TRUE(m_service.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_FALSE(m_connection.SessionOpen());
  EXPECT_EQ(m_service.TestSetups().size(), 3u);
  EXPECT_EQ(m_service.TestSetups().at({3, 1}), 7) << "the first procedure of a pair stays";
  ASSERT_NE(m_service.ProcedureKeys(8), nullptr) << "a later row's new procedure gets its list";
  EXPECT_EQ(m_service.ProcedureKeys(8)->size(), 1u);
  EXPECT_EQ(m_service.ProcedureKeys(5), nullptr) << "a procedure no setup names";
  EXPECT_EQ(std::wstring(m_service.IpParamNames().at(55)), L"Order");

  CQIdx8Set set;
  EXPECT_TRUE(m_service.GetIpParamUsageSet(55, set));
  CQIdx8Set expected;
  expected += QIdx8(3, 1, 1, 2, 3, 4, 55, 6);
  expected += QIdx8(3, 2, 1, 2, 3, 4, 55, 6);
  EXPECT_TRUE(set.contains(QIdx8(3, 1, 1, 2, 3, 4, 55, 6)));
  EXPECT_TRUE(set.contains(QIdx8(3, 2, 1, 2, 3, 4, 55, 6)));
  EXPECT_EQ(set.TypeSet(), expected.TypeSet());
  EXPECT_EQ(set.BenchSet(), expected.BenchSet());
  EXPECT_EQ(set.ElementSet(5), (std::set<int>{6})) << "procedure 8's key is in no setup";

  CQIdx8Set untouched;
  EXPECT_FALSE(m_service.GetIpParamUsageSet(99, untouched)) << "an empty set stays invalid";
  EXPECT_TRUE(m_service.GetIpParamUsageSet(99, set)) << "a valid set stays valid";

  // A copy answers alone, and a second read reuses the pool.
  auto source = std::make_unique<CWunekDbTestSetupService>(m_service);
  CWunekDbTestSetupService copy(*source);
  source.reset();
  CQIdx8Set copied;
  EXPECT_TRUE(copy.GetIpParamUsageSet(55, copied));
  EXPECT_EQ(copied.TypeSet(), expected.TypeSet());
  EXPECT_EQ(copied.BenchSet(), expected.BenchSet());
  ASSERT_TRUE(m_service.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_service.ProcedureKeys(7)->size(), 2u) << "lists are emptied as they are taken again";
  EXPECT_EQ(m_service.PoolCapacity(), 16u);
}

TEST_F(ParamDbTestSetups, TableFormsThatCannotBeRead) {
  TestSetupForm(L"Proc");
  IpParamAndStore();
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(m_service.ReadData(&m_connection));
    m_connection.EndSession();
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].text,
              L"CWunekDbTestSetupService: Tabelle 'TestSetup' hat keine Spalte 'ParamProcedure'.\n");
    EXPECT_EQ(output.lines[0].category, PrWin::General);
    EXPECT_EQ(output.lines[0].style, PrWin::Warning);
  }
  Run({L"DROP TABLE TpIpParam", L"DROP TABLE TestSetup", L"DROP TABLE IpParamAndStore"});
  TestSetupForm(L"paramprocedure");
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(m_service.ReadData(&m_connection)) << "no IpParamAndStore";
    m_connection.EndSession();
    EXPECT_EQ(output.lines.size(), 1u) << "the missing table is reported";
    EXPECT_EQ(m_service.TestSetups().size(), 3u) << "the setups read stay";
  }
  IpParamAndStore(L"Mode");
  Key(7, L"1, 2, 3, 4, 55, 6");
  EXPECT_FALSE(m_service.ReadData(&m_connection)) << "no ModeId column";
  m_connection.EndSession();
  EXPECT_TRUE(m_service.ProcedureKeys(7)->empty());
  CWunekDbConnection closed;
  EXPECT_FALSE(m_service.ReadData(&closed));
}

TEST_F(ParamDbTestSetups, WithoutTpIpParamTheLimitTablesGiveTheKeys) {
  constexpr const wchar_t* columns = L"TypeId INT, BenchId INT, ModeId INT, InstrumentId INT, AnaChanId INT, "
                                     L"LocationId INT, InstrParamId INT, ApplicationSignalId INT, EvalOn INT";
  Run({L"CREATE TABLE TypeProperty (TypeId INT, ParamProcedure INT, Remark NVARCHAR(10))",
       L"INSERT INTO TypeProperty VALUES (3, 7, '')", L"INSERT INTO TypeProperty VALUES (4, 7, '')",
       std::wstring(L"CREATE TABLE LimCValue (") + columns + L")",
       std::wstring(L"CREATE TABLE LimSValue (") + columns + L")",
       L"INSERT INTO LimCValue VALUES (3, 1, 1, 2, 3, 4, 55, 6, 1)",
       L"INSERT INTO LimCValue VALUES (9, 1, 1, 2, 3, 4, 55, 8, 1)",
       L"INSERT INTO LimSValue VALUES (4, 2, 1, 2, 3, 4, 55, 7, 1)"});
  ASSERT_TRUE(m_service.ReadData(&m_connection));
  m_connection.EndSession();
  EXPECT_EQ(m_service.TestSetups().size(), 2u) << "type 9 has no procedure";
  CQIdx8Set set;
  EXPECT_TRUE(m_service.GetIpParamUsageSet(55, set));
  EXPECT_TRUE(set.contains(QIdx8(3, 1, 1, 2, 3, 4, 55, 6)));
  EXPECT_TRUE(set.contains(QIdx8(4, 2, 1, 2, 3, 4, 55, 7)));
  EXPECT_EQ(set.ElementSet(5), (std::set<int>{6, 7}));

  Run({L"DROP TABLE LimCValue", L"CREATE TABLE LimCValue (Type INT, BenchId INT, ModeId INT, InstrumentId INT, "
                                L"AnaChanId INT, LocationId INT, InstrParamId INT, ApplicationSignalId INT, EvalOn INT)"});
  testsupport::OutputCapture output;
  EXPECT_FALSE(m_service.ReadData(&m_connection));
  m_connection.EndSession();
  ASSERT_EQ(output.lines.size(), 1u);
  EXPECT_EQ(output.lines[0].text, L"CWunekDbTestSetupService: Tabelle 'LimCValue' hat keine Spalte 'TypeId'.\n");
}

}  // namespace paramdbtest
