// The modes of measurements on SQLite: the stored results of the
// mode-to-result map, the upgrade of a table without the result column by an
// owner that may alter it, the modes collected from protocol values and
// archive parts, and the modes in use. The column count goes through the
// result-database connection, routed to the same SQLite file.
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/ModesPerMeasurementTable.h>

#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/PalvornStore.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace modespermeasurementtest {

using namespace protocoltest;
using wessamirtest::W;

const wchar_t kUpgrade[] =
    L"IF NOT EXISTS( SELECT column_name FROM INFORMATION_SCHEMA.columns WHERE table_name = 'ModesPerMeasurement' "
    L"AND column_name = 'FkResultId' ) ALTER TABLE ModesPerMeasurement ADD FkResultId INT NOT NULL DEFAULT 0";

class ModeStore : public CPalvornStore {
public:
  ModeStore() : CPalvornStore("TEST") {}
};

class ModesSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  }
  long Result(long ident, int mode) {
    return Query(L"SELECT FkResultId AS v FROM ModesPerMeasurement WHERE FkIdent = " + std::to_wstring(ident) +
                 L" AND FkMode = " + std::to_wstring(mode));
  }
  long Rows() { return Query(L"SELECT COUNT(*) AS v FROM ModesPerMeasurement"); }
  long Columns() { return Query(L"SELECT COUNT(*) AS v FROM pragma_table_info('ModesPerMeasurement')"); }
  static int Upgrades() {
    const std::vector<std::wstring> texts = db::CStatementLog::Texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), std::wstring(kUpgrade)));
  }
};

TEST_F(ModesSqlite, TheMapsResultCodesAreStoredOnce) {
  CModesPerMeasurementTable table(settings);
  table.AddNewRows(42, {{1, 2}, {2, 0}, {3, 1}, {4, 3}, {5, 7}});
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Result(42, 1), -999);  // code 2: no row
  EXPECT_EQ(Result(42, 2), 2);
  EXPECT_EQ(Result(42, 3), 1);
  EXPECT_EQ(Result(42, 4), 4);
  EXPECT_EQ(Result(42, 5), 0);
  EXPECT_TRUE(table.ModeRowExists(42, 2));
  EXPECT_FALSE(table.ModeRowExists(42, 1));

  db::CStatementLog::Clear();
  table.AddNewRows(42, {{2, 1}, {3, 0}});
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});
  EXPECT_EQ(Result(42, 2), 2);  // the old result stays
}

TEST_F(ModesSqlite, OnlyAnOwnerThatMayAlterTheTableAddsTheResultColumn) {
  Run(L"ALTER TABLE ModesPerMeasurement DROP COLUMN FkResultId");
  ASSERT_EQ(Columns(), 2);
  {
    CModesPerMeasurementTable query(settings);
    query.AddNewRows(41, {{1, 1}});
    EXPECT_FALSE(query.HasResultColumn());
    EXPECT_EQ(Columns(), 2);
    EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModesPerMeasurement WHERE FkIdent = 41"), 1);
    EXPECT_EQ(Upgrades(), 0);
  }
  CModesPerMeasurementTable collector(settings);
  collector.AllowAddingColumns(true);
  EXPECT_TRUE(collector.UpgradeTable());
  EXPECT_TRUE(collector.UpgradeTable());
  EXPECT_EQ(Upgrades(), 1);
  EXPECT_EQ(Columns(), 3);
  db::CStatementLog::Clear();
  collector.AddNewRows(42, {{1, 1}});
  EXPECT_EQ(Writes(), std::vector<std::wstring>{
                          L"INSERT INTO ModesPerMeasurement (FkIdent,FkMode,FkResultId) VALUES (42,1,1)\n"});
  EXPECT_EQ(Result(42, 1), 1);
}

TEST_F(ModesSqlite, AFailingConnectionIsTriedAgain) {
  testsupport::RecordingDb failing;
  failing.Script().FailConnect(L"08001", L"Server not found");
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
  CModesPerMeasurementTable table(settings);
  table.AllowAddingColumns(true);
  EXPECT_FALSE(table.UpgradeTable());
  table.AddNewRows(42, {{1, 1}});
  std::map<int, int> modes{{9, 9}};
  table.CollectModes(42, modes);
  EXPECT_TRUE(modes.empty());
  EXPECT_EQ(Rows(), 0);

  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  EXPECT_TRUE(table.UpgradeTable());
  EXPECT_TRUE(table.HasResultColumn());
  EXPECT_EQ(Upgrades(), 0);  // the table had its three columns
}

TEST_F(ModesSqlite, AFailedUpgradeLeavesTheTableCountedWithTwoColumns) {
  Run(L"ALTER TABLE ModesPerMeasurement DROP COLUMN FkResultId");
  // The count reads the SQLite file; this library's statements go to the
  // recording connection, which refuses the upgrade.
  testsupport::RecordingDb recording;
  recording.Script()
      .Fail(L"IF NOT EXISTS", L"42000", L"ALTER TABLE permission denied")
      .Answer(L"SELECT COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"0"}}));
  Point(recording.ProgId(), m_file.Path());
  CModesPerMeasurementTable table(settings);
  table.AllowAddingColumns(true);
  EXPECT_THROW(table.UpgradeTable(), CDatabaseAccessorException);
  EXPECT_TRUE(table.UpgradeTable());
  EXPECT_FALSE(table.HasResultColumn());
  db::CStatementLog::Clear();
  table.AddNewRows(42, {{1, 1}});
  EXPECT_EQ(Writes(), std::vector<std::wstring>{L"INSERT INTO ModesPerMeasurement (FkIdent,FkMode) VALUES (42,1)\n"});
}

TEST_F(ModesSqlite, ProtocolAndArchiveModesGiveOneRowEach) {
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (7, 'Run1')");
  Run(L"INSERT INTO ProtocolData (FkIdent, FkMode) VALUES (42, 7)");
  Run(L"INSERT INTO ProtocolData (FkIdent, FkMode) VALUES (42, 7)");
  CGtrChunkStore root;
  root.Create(L"MainChunk", nullptr);
  int n = 0;
  for (const wchar_t* mode : {L"Run1", L"Run2", L"", L".x", L"Run2"}) {
    auto* store = new ModeStore;
    store->Create(L"Curves" + CString(std::to_wstring(++n).c_str()), &root);
    root.SubModules().AddModule(store);
    store->SetMode(mode);
    store->SetChan((L"Ch" + std::to_wstring(n)).c_str());
    store->DatenErhaltenIntern() = true;
  }
  CArchiveDataTable archive(settings);
  archive.ArchivVerzeigern(&root, L"a.rdt", 42, 1000, 0, true);

  CModesPerMeasurementTable table(settings);
  std::map<int, int> modes{{99, 3}};
  table.CollectModes(42, modes);
  const long run2 = Query(L"SELECT ID AS v FROM ModeId WHERE Text = 'Run2'");
  ASSERT_GT(run2, 7);
  EXPECT_EQ(modes, (std::map<int, int>{{7, 0}, {static_cast<int>(run2), 0}}));
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Result(42, 7), 0);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModeId"), 2);  // "" and ".x" add nothing

  table.CollectModes(42, modes);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(modes.size(), 2u);

  CIdNamePairList list;
  table.GetDistinctMemberValues(list, false);
  std::vector<std::wstring> names;
  for (const CIdNamePair& pair : list)
    names.push_back(W(pair.Name()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Run1", L"Run2"}));
}

TEST_F(ModesSqlite, AnEmptyTableListsOnlyTheWildcardWhenAsked) {
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (7, 'Run1')");
  CModesPerMeasurementTable table(settings);
  CIdNamePairList list;
  table.GetDistinctMemberValues(list, false);
  EXPECT_TRUE(list.empty());
  db::CStatementLog::Clear();
  table.GetDistinctMemberValues(list, true);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list.front().IsWildcard());
  bool asked = false;
  for (const std::wstring& text : db::CStatementLog::Texts())
    asked |= text.find(L"ID IN ( SELECT DISTINCT FkMode FROM ModesPerMeasurement)") != std::wstring::npos;
  EXPECT_TRUE(asked);
}

}  // namespace modespermeasurementtest
