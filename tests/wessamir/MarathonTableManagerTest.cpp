// The marathon tables: their six creating statements as text, the ids of
// marathon names, the rows a test run's chunk gives, the caches that a
// changed connection empties, the resets and the clean-up before measurements
// are deleted. Texts on the recording connection, behaviour on SQLite through
// the dialect, the foreign keys on PostgreSQL.
#include "ProtocolTestSupport.h"

#include <wessamir/collector/CollectorBase.h>
#include <wessamir/maindata/MarathonTableManager.h>

#include <varnholt/format/TestRunInfo.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace marathontablestest {

using namespace protocoltest;
using wessamirtest::W;

// The name is an ordinary literal that becomes wide when it is joined with its wide neighbours.
// The macro opens a BEGIN, so each entry that uses it has to close with END.
#define TABLE_TEST(name)                                                                                  \
  L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[" name "]') AND OBJECTPROPERTY(id, " \
  L"N'IsUserTable') = 1)\r\nBEGIN\r\n"
// The first three tables use this option list and the indexes of the last three use the longer one
// below, which adds SORT_IN_TEMPDB, DROP_EXISTING and ONLINE. The statements are compared
// character by character, so the two lists cannot be merged.
#define OPTIONS_A                                                                                         \
  L" WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, "   \
  L"ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]"
#define OPTIONS_B                                                                                         \
  L" WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, IGNORE_DUP_KEY = OFF, "   \
  L"DROP_EXISTING = OFF, ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]"

// The six statements as the server gets them.
const std::vector<std::wstring> kCreating = {
    TABLE_TEST("MarathonId")
    L"CREATE TABLE [dbo].[MarathonId] ([Id] [smallint] NOT NULL, [Name] [nvarchar](256) NOT NULL, CONSTRAINT "
    L"[PK_MarathonId] PRIMARY KEY NONCLUSTERED ([Id] ASC)" OPTIONS_A L") ON [PRIMARY]\r\nEND",
    TABLE_TEST("MarathonPhysModeNames")
    L"CREATE TABLE [dbo].[MarathonPhysModeNames] ([MarathonId] [smallint] NOT NULL, [PhysModeId] [smallint] NOT "
    L"NULL, [Name] [nvarchar](256) NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonPhysModeNames] ON [dbo].[MarathonPhysModeNames] ([MarathonId] ASC, "
    L"[PhysModeId] ASC)" OPTIONS_A L"\r\nEND",
    TABLE_TEST("MarathonParamModeNames")
    L"CREATE TABLE [dbo].[MarathonParamModeNames] ([MarathonId] [smallint] NOT NULL, [ParamModeId] [smallint] NOT "
    L"NULL, [Name] [nvarchar](256) NOT NULL, [PhysModeId] [smallint] NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonParamModeNames] ON [dbo].[MarathonParamModeNames] ([MarathonId] "
    L"ASC, [ParamModeId] ASC)" OPTIONS_A L"\r\nEND",
    TABLE_TEST("MarathonDimensions")
    L"CREATE TABLE [dbo].[MarathonDimensions] ([MarathonId] [smallint] NOT NULL, [Dimension] [tinyint] NOT NULL, "
    L"[ApplicationSignalId] [smallint] NOT NULL, [XMin] [real] NOT NULL, [XMax] [real] NOT NULL, [Step] [real] NOT "
    L"NULL, [Ramp] [bit] NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonDimensions] ON [dbo].[MarathonDimensions] ([MarathonId] ASC, "
    L"[Dimension] ASC)" OPTIONS_B L"\r\n"
    L"ALTER TABLE [dbo].[MarathonDimensions] WITH CHECK ADD CONSTRAINT [FK_MarathonDimensions_MarathonId] FOREIGN "
    L"KEY([MarathonId]) REFERENCES [dbo].[MarathonId] ([Id])\r\n"
    L"ALTER TABLE [dbo].[MarathonDimensions] CHECK CONSTRAINT [FK_MarathonDimensions_MarathonId]\r\n"
    L"ALTER TABLE [dbo].[MarathonDimensions] WITH CHECK ADD CONSTRAINT [FK_MarathonDimensions_ApplicationSignalId] "
    L"FOREIGN KEY([ApplicationSignalId]) REFERENCES [dbo].[ApplicationSignalId] ([Id])\r\n"
    L"ALTER TABLE [dbo].[MarathonDimensions] CHECK CONSTRAINT [FK_MarathonDimensions_ApplicationSignalId]\r\nEND",
    TABLE_TEST("MarathonModeInfo")
    L"CREATE TABLE [dbo].[MarathonModeInfo] ([MarathonId] [smallint] NOT NULL, [ModeId] [smallint] NOT NULL, "
    L"[ParamModeId] [smallint] NOT NULL, [PhysModeId] [smallint] NOT NULL, [Cell1] [int] NULL, [Ramp1] [int] NULL, "
    L"[Cell2] [int] NULL, [Ramp2] [int] NULL, [Cell3] [int] NULL, [Ramp3] [int] NULL, [Cell4] [int] NULL, [Ramp4] "
    L"[int] NULL, [Cell5] [int] NULL, [Ramp5] [int] NULL, [Cell6] [int] NULL, [Ramp6] [int] NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonModeInfo] ON [dbo].[MarathonModeInfo] ([MarathonId] ASC, [ModeId] "
    L"ASC)" OPTIONS_B L"\r\n"
    L"ALTER TABLE [dbo].[MarathonModeInfo] WITH CHECK ADD CONSTRAINT [FK_MarathonModeInfo_MarathonId] FOREIGN "
    L"KEY([MarathonId]) REFERENCES [dbo].[MarathonId] ([Id])\r\n"
    L"ALTER TABLE [dbo].[MarathonModeInfo] CHECK CONSTRAINT [FK_MarathonModeInfo_MarathonId]\r\nEND",
    TABLE_TEST("MarathonModeCounter")
    L"CREATE TABLE [dbo].[MarathonModeCounter] ([MarathonId] [smallint] NOT NULL, [FkIdent] [int] NOT NULL, "
    L"[ModeId] [smallint] NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonModeCounter] ON [dbo].[MarathonModeCounter] ([MarathonId] ASC, "
    L"[FkIdent] ASC, [ModeId] ASC)" OPTIONS_B L"\r\n"
    L"ALTER TABLE [dbo].[MarathonModeCounter] WITH CHECK ADD CONSTRAINT [FK_MarathonModeCounter_MarathonId] FOREIGN "
    L"KEY([MarathonId]) REFERENCES [dbo].[MarathonId] ([Id])\r\n"
    L"ALTER TABLE [dbo].[MarathonModeCounter] CHECK CONSTRAINT [FK_MarathonModeCounter_MarathonId]\r\n"
    L"ALTER TABLE [dbo].[MarathonModeCounter] WITH CHECK ADD CONSTRAINT [FK_MarathonModeCounter_MainData] FOREIGN "
    L"KEY([FkIdent]) REFERENCES [dbo].[MainData] ([PkIdent])\r\n"
    L"ALTER TABLE [dbo].[MarathonModeCounter] CHECK CONSTRAINT [FK_MarathonModeCounter_MainData]\r\nEND",
};

#undef TABLE_TEST
#undef OPTIONS_A
#undef OPTIONS_B

// Reserves id 0 for the marathon "EOL-Test" and leaves an existing row 0 alone, so it can be sent
// at every connection. Names added later therefore start at id 1. The run of spaces after BEGIN
// belongs to the compared text.
const wchar_t kSeed[] =
    L"IF (SELECT COUNT(*) FROM MarathonId WHERE Id = 0) = 0 BEGIN    INSERT INTO MarathonId(Id, Name) VALUES (0, "
    L"N'EOL-Test') END";

// A manager whose protected steps a test may call.
class Manager : public CMarathonTableManager {
public:
  using CMarathonTableManager::GetModeId;
  using CMarathonTableManager::ModeIdCacheLaden;
  using CMarathonTableManager::TabellenErstellen;
};

// A chunk of marathon "Run A": physical mode 3 "Phys3", parameter mode 5
// "Par5" of it, one dimension (signal 7, 0 to 6000 in steps of 50, ramp),
// and the mode infos of the given names.
struct Chunk {
  // The defaults give the smallest complete chunk, with one entry of each kind. Tests that need
  // several modes, or none, pass their own names; the physical and the parameter mode are there in
  // any case.
  explicit Chunk(const wchar_t* marathon = L"Run A", std::vector<std::wstring> modeNames = {L"Run1"}) {
    chunk.ResetContent();
    MarathonDimension_s dimension;
    dimension.signalId = 7;
    dimension.start = 0;
    dimension.end = 6000;
    dimension.step = 50;
    dimension.canRamp = 1;
    chunk.SetMarathon(marathon, &dimension, 1);
    // Take hands out a new entry of the chunk, which is filled in place through the pointer. The
    // ids given here are the ones the mode infos below refer to.
    IdNameEntry_s* phys = chunk.PhysModes().Take();
    phys->id = 3;
    phys->name = L"Phys3";
    ParamModeInfo_s* param = chunk.ParamModes().Take();
    param->modeId = 5;
    wcscpy(param->name, L"Par5");
    param->physModeId = 3;
    int n = 0;
    for (const std::wstring& name : modeNames) {
      // The values differ from mode to mode so that a stored row reveals its source: cell k holds
      // k + 1 + n, which is 1 to 6 for the first name and 2 to 7 for the second. The ramps
      // alternate 0 and 1.
      MarathonModeInfo_s* info = chunk.MarathonModeInfosM().Take();
      wcsncpy(info->name, name.c_str(), 127);
      info->baseModeId = 5;
      info->physModeId = 3;
      for (unsigned k = 0; k < MarathonModeInfo_s::kDimensions; ++k) {
        info->cells[k] = static_cast<std::int32_t>(k + 1 + n);
        info->ramps[k] = k % 2;
      }
      ++n;
    }
  }
  CPrueflaufInfoChunk chunk;
};

// The statements logged since the last clear that contain the text.
std::vector<std::wstring> Containing(const std::wstring& part) {
  // Keeps the matches in the order they were sent, so a test can compare a whole sequence as well
  // as count. No match gives an empty vector.
  std::vector<std::wstring> found;
  for (const std::wstring& text : db::CStatementLog::Texts())
    if (text.find(part) != std::wstring::npos)
      found.push_back(text);
  return found;
}

// The production schema on SQLite, the result-database road routed to it.
class MarathonSqlite : public ProductionSqlite {
protected:
  // The manager opens its connection from the info and not from the settings of the fixture. The
  // driver entry sends it to SQLite, and the path of the file takes the place of the database
  // name, so both look at the same data.
  void SetUp() override {
    ProductionSqlite::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    info.Set(L"SRV", m_file.Path().c_str(), L"sa", L"pw", 0, false);
  }
  long Rows(const wchar_t* table) { return Query(std::wstring(L"SELECT COUNT(*) AS v FROM ") + table); }
  // Counts the reported messages of category General since the test began. The number is
  // cumulative: a test that expects 0 and later 2 saw both arrive in between.
  int Errors() const {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                          [](const wessamirtest::Message& m) { return m.category == PrWin::General; }));
  }
  CResultDbConnectionInfo info;
};

TEST_F(MarathonSqlite, IdsOfMarathonNamesOnAFreshDatabase) {
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  EXPECT_EQ(Query(L"SELECT Id AS v FROM MarathonId WHERE Name = 'EOL-Test'"), 0);
  // "EOL-Test" is found as the seeded row 0. Run A and Run B get the next free ids 1 and 2, and
  // asking for Run A again returns 1 without a new row, which leaves three rows.
  EXPECT_EQ(manager.MarathonIdHolen(L"EOL-Test"), 0);
  EXPECT_EQ(manager.MarathonIdHolen(L"Run A"), 1);
  EXPECT_EQ(manager.MarathonIdHolen(L"Run B"), 2);
  EXPECT_EQ(manager.MarathonIdHolen(L"Run A"), 1);
  EXPECT_EQ(Rows(L"MarathonId"), 3);
  // A name is bound, never written into the statement.
  EXPECT_EQ(manager.MarathonIdHolen(L"O'Brien"), 3);
  for (const std::wstring& text : db::CStatementLog::Texts())
    EXPECT_EQ(text.find(L"Brien"), std::wstring::npos);
  // Here the name is part of the statement text, so its apostrophe has to be doubled; the row
  // itself holds a single one, as it was bound.
  EXPECT_EQ(Query(L"SELECT Id AS v FROM MarathonId WHERE Name = 'O''Brien'"), 3);

  Manager other;
  other.DbVerbindungsUpdate(info);
  // The second manager starts with an empty marathon cache, so it has to ask the table. The log is
  // cleared to show that exactly one look-up is enough.
  db::CStatementLog::Clear();
  EXPECT_EQ(other.MarathonIdHolen(L"Run B"), 2);  // found in the table by another manager
  EXPECT_EQ(Containing(L"SELECT Id AS mid FROM dbo.MarathonId WHERE Name = ?").size(), 1u);
}

TEST_F(MarathonSqlite, TheNextFreeIdFillsAGap) {
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  // These rows go in after the manager has connected, so it cannot know them from its cache. With
  // 0, 1 and 3 taken, the first new name gets 2 and the next one 4; a plain maximum plus one would
  // give 4 at once.
  Run(L"INSERT INTO MarathonId (Id, Name) VALUES (1, 'One')");
  Run(L"INSERT INTO MarathonId (Id, Name) VALUES (3, 'Three')");
  EXPECT_EQ(manager.MarathonIdHolen(L"New"), 2);
  EXPECT_EQ(manager.MarathonIdHolen(L"Newer"), 4);
}

TEST_F(MarathonSqlite, AChunkGivesItsDescriptionOnceAndItsCountersPerMeasurement) {
  // The mode has to exist before the manager connects, because its mode cache is loaded at that
  // moment. Run1 is then known without a query of its own, which the statement count further down
  // relies on.
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (3, 'Run1')");
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  Chunk run(L"Run A", {L"Run1", L"Unknown", L"Other unknown"});
  // The keys of the map are the mode ids and give one counter row each, here for 3 and 4. The
  // mapped values do not appear in the inserted rows.
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 42, {{3, 1}, {4, 2}}));
  EXPECT_EQ(manager.CurrentMarathonId(), 1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM MarathonPhysModeNames WHERE MarathonId = 1 AND PhysModeId = 3 AND "
                  L"Name = 'Phys3'"),
            1);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM MarathonParamModeNames WHERE MarathonId = 1 AND ParamModeId = 5 AND "
                  L"Name = 'Par5' AND PhysModeId = 3"),
            1);
  // The single dimension of the chunk is stored under the number 1: dimensions are counted from 1,
  // not from 0.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM MarathonDimensions WHERE MarathonId = 1 AND Dimension = 1 AND "
                  L"ApplicationSignalId = 7 AND XMax = 6000 AND Step = 50 AND Ramp = 1"),
            1);
  // Run1 has its ModeId; both unknown names share the one row of ModeId -1.
  EXPECT_EQ(Rows(L"MarathonModeInfo"), 2);
  // Run1 is the first name, so its sixth cell is 5 + 1 + 0 = 6. The row of ModeId -1 has 0 + 1 + 1
  // = 2 in Cell1 and so comes from "Unknown"; "Other unknown" would have brought 3, but it finds
  // the row in place and is not stored.
  EXPECT_EQ(Query(L"SELECT Cell6 AS v FROM MarathonModeInfo WHERE ModeId = 3"), 6);
  EXPECT_EQ(Query(L"SELECT Cell1 AS v FROM MarathonModeInfo WHERE ModeId = -1"), 2);
  EXPECT_EQ(Rows(L"MarathonModeCounter"), 2);

  // The next measurement of the marathon costs only its counters.
  db::CStatementLog::Clear();
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 43, {{3, 1}}));
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) "
                                                 L"VALUES (1, 43, 3)"}));
  // Names that ModeId lacks are asked for again each time.
  EXPECT_EQ(Containing(L"SELECT Id AS mid FROM dbo.ModeId").size(), 2u);
  // Two look-ups for the unknown names and one counter insert make three. The marathon id and Run1
  // come from the caches, and the description is not even checked again.
  EXPECT_EQ(db::CStatementLog::Texts().size(), 3u);
  EXPECT_EQ(Errors(), 0);

  // The same measurement again: each counter insert fails on the unique
  // index and is reported; the call still succeeds.
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 42, {{3, 1}, {4, 2}}));
  // Two counters of measurement 42 and one of 43 remain. The repeated call added none and raised
  // two messages, one for each of its modes.
  EXPECT_EQ(Rows(L"MarathonModeCounter"), 3);
  EXPECT_EQ(Errors(), 2);
}

TEST_F(MarathonSqlite, NoDimensionsAndNoModesWriteNoRows) {
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  Chunk run(L"EOL-Test", {});
  // The constructor has already given the chunk one dimension; setting the marathon again with a
  // null pointer and a count of 0 takes it away.
  run.chunk.SetMarathon(L"EOL-Test", nullptr, 0);
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 42, {}));
  // The seeded marathon has the id 0, so 0 is a valid id here. The same value is reported after a
  // reset or a change of connection, so it does not by itself tell that a marathon was stored.
  EXPECT_EQ(manager.CurrentMarathonId(), 0);
  EXPECT_EQ(Rows(L"MarathonDimensions"), 0);
  EXPECT_EQ(Rows(L"MarathonModeInfo"), 0);
  EXPECT_EQ(Rows(L"MarathonModeCounter"), 0);
  // The chunk still carries its physical mode, and that is written although there are no
  // dimensions and no modes.
  EXPECT_EQ(Rows(L"MarathonPhysModeNames"), 1);
}

TEST_F(MarathonSqlite, TheModeCacheNamesEmptyTextsAndAsksAgainForUnknownOnes) {
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (7, '')");
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (8, 'Run8')");
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  // A mode without text would have no usable name in the cache, so it is entered under one made
  // from its id: 7 becomes "(Mode #7)".
  EXPECT_EQ(manager.ModeCache().get_id(L"(Mode #7)"), 7);
  EXPECT_EQ(manager.ModeCache().get_id(L"Run8"), 8);
  // With the log empty before the call, no statement afterwards means that Run8 was answered from
  // the cache.
  db::CStatementLog::Clear();
  EXPECT_EQ(manager.GetModeId(L"Run8"), 8);
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
  // The -1 for an unknown name is not remembered. That is why Run9 is found on the next call, once
  // its row exists, and why two look-ups are logged below.
  EXPECT_EQ(manager.GetModeId(L"Run9"), -1);
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (9, 'Run9')");
  EXPECT_EQ(manager.GetModeId(L"Run9"), 9);
  EXPECT_EQ(Containing(L"SELECT Id AS mid FROM dbo.ModeId WHERE Text = ?").size(), 2u);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModeId"), 3);  // nothing is added here
}

TEST_F(MarathonSqlite, TheSameInfoChangesNothingAndTheDefaultInfoCreatesNoTables) {
  Manager manager;
  // A default info names no database, so nothing is sent and no connection is opened. The real
  // info that follows still counts as a change and creates the tables.
  manager.DbVerbindungsUpdate(CResultDbConnectionInfo());
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
  EXPECT_FALSE(manager.Connection().Connected());
  manager.DbVerbindungsUpdate(info);
  EXPECT_GT(db::CStatementLog::Texts().size(), 0u);
  EXPECT_EQ(manager.MarathonIdHolen(L"Run A"), 1);
  db::CStatementLog::Clear();
  // An equal info is recognised before anything is sent, and the caches stay filled. Callers may
  // therefore pass the info on every occasion without losing the known ids.
  manager.DbVerbindungsUpdate(info);
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
  EXPECT_EQ(manager.MarathonCache().get_id(L"Run A"), 1);
}

TEST_F(MarathonSqlite, AnotherDatabaseGetsItsTablesAndEmptyCaches) {
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (3, 'Run1')");
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  Chunk run;
  manager.StoreMarathonInfos(&run.chunk, 42, {{3, 1}});
  ASSERT_EQ(manager.CurrentMarathonId(), 1);

  testsupport::SqliteDb other(L"proddb-sqlite.sql");
  CResultDbConnectionInfo second;
  second.Set(L"SRV", other.Path().c_str(), L"sa", L"pw", 0, false);
  manager.DbVerbindungsUpdate(second);
  // The ids in the caches belong to one database; id 1 may be a different marathon, or none, in
  // the next. Both the current id and the caches are therefore dropped together with the old
  // connection.
  EXPECT_EQ(manager.CurrentMarathonId(), 0);
  EXPECT_TRUE(manager.MarathonCache().empty());
  EXPECT_EQ(manager.ModeCache().get_id(L"Run1"), -1);  // the other database has no modes
  EXPECT_EQ(W(manager.Connection().DatabaseText()), other.Path());
  // The settings of the fixture still point to the first database, whose rows must survive the
  // change: the counter of measurement 42 is still there.
  EXPECT_EQ(Scalar(settings, L"SELECT COUNT(*) AS v FROM MarathonModeCounter"), 1);
  // The description is written again on the other database.
  manager.StoreMarathonInfos(&run.chunk, 42, {});
  // Reads the second file by a connection of its own, so that the check does not depend on the
  // manager. Run A has the id 1 again there, since this database was seeded with id 0 as well.
  CDatabaseConnectionData otherSettings;
  otherSettings.ConnectionString(wessamirtest::TestConnectionString(testsupport::kSqliteProgId, other.Path()));
  EXPECT_EQ(Scalar(otherSettings, L"SELECT COUNT(*) AS v FROM MarathonDimensions"), 1);
  EXPECT_EQ(Scalar(otherSettings, L"SELECT Id AS v FROM MarathonId WHERE Name = 'Run A'"), 1);
}

TEST_F(MarathonSqlite, ResetsEmptyTheTablesAsAsked) {
  Run(L"INSERT INTO ModeId (ID, Text) VALUES (3, 'Run1')");
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  // Run A gets the id 1 and Run B the id 2, each with one mode info, one dimension and one
  // counter. The numbers below follow from this.
  Chunk a(L"Run A");
  Chunk b(L"Run B");
  manager.StoreMarathonInfos(&a.chunk, 42, {{3, 1}});
  manager.StoreMarathonInfos(&b.chunk, 43, {{3, 1}});
  ASSERT_EQ(Rows(L"MarathonModeInfo"), 2);

  // Resets the description of marathon 2 alone. Of two mode infos and two dimensions one each is
  // left, while both counters and the name of marathon 2 stay, because the flag is false.
  manager.ResetMarathonTables(2, false);
  EXPECT_EQ(manager.CurrentMarathonId(), 0);
  // The cache is emptied for all marathons, not just the one that was reset. Their ids are read
  // from the table again when next asked for.
  EXPECT_TRUE(manager.MarathonCache().empty());
  EXPECT_EQ(Rows(L"MarathonModeInfo"), 1);
  EXPECT_EQ(Rows(L"MarathonDimensions"), 1);
  EXPECT_EQ(Rows(L"MarathonModeCounter"), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM MarathonId WHERE Id = 2"), 1);

  // The id -1 stands for all marathons, and the flag adds the counters and the names. The seeded
  // "EOL-Test" row goes with them, so MarathonId is really empty.
  manager.ResetMarathonTables(-1, true);
  for (const wchar_t* table : {L"MarathonId", L"MarathonPhysModeNames", L"MarathonParamModeNames",
                               L"MarathonDimensions", L"MarathonModeInfo", L"MarathonModeCounter"})
    EXPECT_EQ(Rows(table), 0) << testsupport::Narrow(table);
  EXPECT_EQ(manager.ModeCache().get_id(L"Run1"), 3);  // reloaded
}

TEST_F(MarathonSqlite, MeasurementReferencesGoBeforeTheirMeasurements) {
  // The clean-up is static and works on the connection it is given, so it needs no manager and can
  // run where none has created the tables.
  CWunekResultDbConnection connection;
  ASSERT_TRUE(connection.OpenResultDb(&info));

  db::CStatementLog::Clear();
  // Without the marathon tables there is nothing to refer to a measurement. The call gives false
  // after the one question whether MarathonId exists, and no DELETE is tried on a missing table.
  EXPECT_FALSE(CMarathonTableManager::DeleteMeasurementRefs({42}, connection));
  EXPECT_EQ(db::CStatementLog::Texts(),
            (std::vector<std::wstring>{L"SELECT COUNT(*) FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[MarathonId]') "
                                       L"AND OBJECTPROPERTY(id, N'IsUserTable') = 1"}));

  Manager manager;
  manager.DbVerbindungsUpdate(info);
  Chunk run;
  // Measurement 42 gets two counters, 7 and 50 get one each: four rows in all.
  manager.StoreMarathonInfos(&run.chunk, 42, {{3, 1}, {4, 1}});
  manager.StoreMarathonInfos(&run.chunk, 7, {{3, 1}});
  manager.StoreMarathonInfos(&run.chunk, 50, {{3, 1}});
  EXPECT_TRUE(CMarathonTableManager::MarathonTabellenVorhanden(connection));
  db::CStatementLog::Clear();
  EXPECT_TRUE(CMarathonTableManager::DeleteMeasurementRefs({}, connection));
  EXPECT_EQ(Containing(L"DELETE").size(), 0u);
  // Each measurement has its own DELETE, in ascending order of the ids and not in the order
  // written here. Of the four counters, the two of 42 and the one of 7 go, which leaves that of
  // 50.
  EXPECT_TRUE(CMarathonTableManager::DeleteMeasurementRefs({42, 7}, connection));
  EXPECT_EQ(Containing(L"DELETE"),
            (std::vector<std::wstring>{L"DELETE FROM dbo.MarathonModeCounter WHERE FkIdent = 7",
                                       L"DELETE FROM dbo.MarathonModeCounter WHERE FkIdent = 42"}));
  EXPECT_EQ(Rows(L"MarathonModeCounter"), 1);
  EXPECT_EQ(Rows(L"MarathonModeInfo"), 1);  // the description stays
  connection.CloseConnection();
}

TEST_F(MarathonSqlite, NoConnectionGivesNoIdsAndCachesNothing) {
  testsupport::RecordingDb failing;
  failing.Script().FailConnect(L"08001", L"Server not found");
  // The entry replaces the SQLite one before the manager is made, so it never gets a working
  // connection.
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(failing.ProgId()));
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  EXPECT_EQ(manager.MarathonIdHolen(L"Run A"), -1);
  EXPECT_EQ(manager.GetModeId(L"Run1"), -1);
  // The failed look-ups leave no entry behind, so a later call cannot be answered with a cached
  // -1.
  EXPECT_TRUE(manager.MarathonCache().empty());
  Chunk run;
  // The call returns true although no marathon id could be obtained. The return value does not
  // show that rows were written; the current id of -1 tells that it failed.
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 42, {{3, 1}}));
  EXPECT_EQ(manager.CurrentMarathonId(), -1);
}

// The statements as text on the recording connection.
class MarathonRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(recording.ProgId()));
    info.Set(L"SRV", L"ProdDb", L"sa", L"pw", 0, false);
  }
  void TearDown() override {
    ProtocolFixture::TearDown();
    // The driver table is static and outlives the fixture. Without the reset the next test would
    // be sent to a recording connection that no longer exists.
    db::CDriverTable::Reset();
  }
  // One row with one integer column, as a SELECT COUNT(*) answers. A 0 makes the manager take a
  // row as missing and insert it.
  static db::CResultSet Count(int n) { return db::MakeResult({{L"n", DBTYPE_I4}}, {{std::to_wstring(n)}}); }
  testsupport::RecordingDb recording;
  CResultDbConnectionInfo info;
};

TEST_F(MarathonRecording, TheSixTablesAreMadeWithTheSeedRowAfterTheFirst) {
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  // Six creating statements, the seed and the loading of the mode cache make eight.
  ASSERT_GE(texts.size(), 8u);
  EXPECT_EQ(texts[0], kCreating[0]);
  // The seed needs the table MarathonId and so cannot come earlier than second. It shifts the
  // remaining statements by one: entry i of kCreating is text i + 1, up to text 6, and the mode
  // cache follows as text 7.
  EXPECT_EQ(texts[1], kSeed);
  for (std::size_t i = 1; i < kCreating.size(); ++i)
    EXPECT_EQ(texts[i + 1], kCreating[i]) << i;
  EXPECT_EQ(texts[7], L"SELECT * FROM dbo.ModeId");
}

TEST_F(MarathonRecording, AFailedTableStopsTheOnesAfterItAndTheCachesAreStillReset) {
  // The piece of text is taken from the existence test at the head of the creating statement, so
  // the failure hits the making of this table, the fourth of six.
  recording.Script().Fail(L"[dbo].[MarathonDimensions]') AND", L"42000", L"CREATE TABLE permission denied");
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  // The failed statement is sent once and not repeated, and the two tables behind it are not
  // tried.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kCreating[3]), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kCreating[4]), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kCreating[5]), 0);
  EXPECT_EQ(texts.back(), L"SELECT * FROM dbo.ModeId");  // the mode cache is loaded again
  // The flag is needed because the expectations inside the loop are skipped when no message
  // matches; without it a missing report would pass unnoticed.
  bool named = false;
  for (const wessamirtest::Message& m : messages)
    if (m.text == L"Failed to create table 'MarathonDimensions'!\n") {
      named = true;
      EXPECT_EQ(m.category, PrWin::General);
      EXPECT_EQ(m.style, PrWin::Warning);
    }
  EXPECT_TRUE(named);
  EXPECT_EQ(manager.CurrentMarathonId(), 0);
}

TEST_F(MarathonRecording, TheRowsOfAChunkAsText) {
  // The zero counts say in turn that the name is unknown, that id 1 is free and that no row of the
  // description exists, so each part is inserted. The loaded mode cache does not know Run1, which
  // is why its id 3 comes from the last answer.
  recording.Script()
      .Answer(L"WHERE Name = ?", Count(0))
      .Answer(L"WHERE [Id] = 1", Count(0))
      .Answer(L"SELECT COUNT(*) FROM dbo.Marathon", Count(0))
      .Answer(L"SELECT Id AS mid FROM dbo.ModeId", db::MakeResult({{L"mid", DBTYPE_I4}}, {{L"3"}}));
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  db::CStatementLog::Clear();
  Chunk run;
  // Mode 9 is not among the modes of the chunk and still gets its counter: the counters follow the
  // map alone.
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 42, {{3, 0}, {9, 1}}));
  const std::vector<db::StatementLogEntry> entries = db::CStatementLog::Entries();
  std::vector<std::wstring> texts;
  for (const db::StatementLogEntry& entry : entries)
    texts.push_back(entry.text);
  // Each row of the description is counted by its key and then inserted, with the marathon id
  // first because all other rows carry it. The counters have no such question before them; a
  // duplicate is left to the unique index. The search for a free id begins at 1.
  const std::vector<std::wstring> expected = {
      L"SELECT COUNT(*) FROM dbo.MarathonId WHERE Name = ?;",
      L"SELECT COUNT(*) FROM dbo.MarathonId WHERE [Id] = 1;",
      L"INSERT INTO dbo.MarathonId(Id, Name) VALUES (1, ?)",
      L"SELECT COUNT(*) FROM dbo.MarathonPhysModeNames WHERE MarathonId = 1 AND PhysModeId = 3;",
      L"INSERT INTO dbo.MarathonPhysModeNames(MarathonId, PhysModeId, Name) VALUES (1, 3, ?)",
      L"SELECT COUNT(*) FROM dbo.MarathonParamModeNames WHERE MarathonId = 1 AND ParamModeId = 5;",
      L"INSERT INTO dbo.MarathonParamModeNames(MarathonId, ParamModeId, Name, PhysModeId) VALUES (1, 5, ?, 3)",
      L"SELECT COUNT(*) FROM dbo.MarathonDimensions WHERE MarathonId = 1 AND Dimension = 1;",
      L"INSERT INTO dbo.MarathonDimensions(MarathonId, Dimension, ApplicationSignalId, XMin, XMax, Step, Ramp) "
      L"VALUES (1, 1, 7, 0, 6000, 50, 1)",
      L"SELECT Id AS mid FROM dbo.ModeId WHERE Text = ?",
      L"SELECT COUNT(*) FROM dbo.MarathonModeInfo WHERE MarathonId = 1 AND ModeId = 3;",
      L"INSERT INTO MarathonModeInfo(MarathonId, ModeId, ParamModeId, PhysModeId, Cell1, Ramp1, Cell2, Ramp2, Cell3, "
      L"Ramp3, Cell4, Ramp4, Cell5, Ramp5, Cell6, Ramp6) VALUES (1, 3, 5, 3, 1, 0, 2, 1, 3, 0, 4, 1, 5, 0, 6, 1)",
      L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) VALUES (1, 42, 3)",
      L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) VALUES (1, 42, 9)",
  };
  EXPECT_EQ(texts, expected);
  ASSERT_EQ(entries.size(), expected.size());
  // Names reach the server as bound parameters, so the texts above show a question mark for them.
  // The indexes 0, 2, 4, 6 and 9 are the statements that have one.
  EXPECT_EQ(entries[0].parameters, std::vector<std::wstring>{L"text 'Run A'"});
  EXPECT_EQ(entries[2].parameters, std::vector<std::wstring>{L"text 'Run A'"});
  EXPECT_EQ(entries[4].parameters, std::vector<std::wstring>{L"text 'Phys3'"});
  EXPECT_EQ(entries[6].parameters, std::vector<std::wstring>{L"text 'Par5'"});
  EXPECT_EQ(entries[9].parameters, std::vector<std::wstring>{L"text 'Run1'"});
}

TEST_F(MarathonRecording, AFailedCountIsAnExistingRowButAMissingName) {
  // A failed count is read in two ways. For the marathon name it means not found, and id 1 is
  // taken as free, so the name is inserted. For the description it means already there, so nothing
  // more is written. The counters are left out by the empty map.
  recording.Script()
      .Fail(L"SELECT COUNT(*)", L"42S02", L"Invalid object name")
      .Answer(L"SELECT Id AS mid FROM dbo.ModeId", db::MakeResult({{L"mid", DBTYPE_I4}}, {{L"3"}}));
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  db::CStatementLog::Clear();
  Chunk run;
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, 42, {}));
  EXPECT_EQ(Writes(), (std::vector<std::wstring>{L"INSERT INTO dbo.MarathonId(Id, Name) VALUES (1, ?)"}));
  EXPECT_EQ(manager.CurrentMarathonId(), 1);
}

TEST_F(MarathonRecording, ResetStatementsAsTheyAreSent) {
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  db::CStatementLog::Clear();
  // Rows that refer to a marathon are deleted before the marathon itself, since the foreign keys
  // on MarathonId would refuse the other order. With -1 the statements have no WHERE at all.
  manager.ResetMarathonTables(-1, true);
  EXPECT_EQ(Containing(L"DELETE"),
            (std::vector<std::wstring>{L"DELETE FROM dbo.MarathonModeInfo", L"DELETE FROM dbo.MarathonDimensions",
                                       L"DELETE FROM dbo.MarathonParamModeNames",
                                       L"DELETE FROM dbo.MarathonPhysModeNames", L"DELETE FROM dbo.MarathonModeCounter",
                                       L"DELETE FROM dbo.MarathonId"}));
  db::CStatementLog::Clear();
  // With the flag false only the four description tables are touched; the counters and the name
  // stay.
  manager.ResetMarathonTables(5, false);
  EXPECT_EQ(Containing(L"DELETE"),
            (std::vector<std::wstring>{L"DELETE FROM dbo.MarathonModeInfo WHERE MarathonId = 5",
                                       L"DELETE FROM dbo.MarathonDimensions WHERE MarathonId = 5",
                                       L"DELETE FROM dbo.MarathonParamModeNames WHERE MarathonId = 5",
                                       L"DELETE FROM dbo.MarathonPhysModeNames WHERE MarathonId = 5"}));
  db::CStatementLog::Clear();
  // With the flag true the two further deletes follow in the same order as above. The last one
  // filters on Id, as MarathonId has no column MarathonId.
  manager.ResetMarathonTables(5, true);
  const std::vector<std::wstring> deletes = Containing(L"DELETE");
  ASSERT_EQ(deletes.size(), 6u);
  EXPECT_EQ(deletes[4], L"DELETE FROM dbo.MarathonModeCounter WHERE MarathonId = 5");
  EXPECT_EQ(deletes[5], L"DELETE FROM dbo.MarathonId WHERE Id = 5");
}

TEST_F(MarathonRecording, ACopyKeepsCachesAndConnectionInfo) {
  // Every count is 0, so Run A is new and id 1 is free.
  recording.Script().Answer(L"SELECT COUNT(*)", Count(0));
  Manager manager;
  manager.DbVerbindungsUpdate(info);
  EXPECT_EQ(manager.MarathonIdHolen(L"Run A"), 1);
  CMarathonTableManager copy(manager);
  EXPECT_EQ(copy.MarathonCache().get_id(L"Run A"), 1);
  db::CStatementLog::Clear();
  // The copy recognises the info as the one it already has. If it had not taken over the info,
  // this call would create the tables again and empty the caches it was given.
  copy.DbVerbindungsUpdate(info);
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
}

// The foreign keys on PostgreSQL, after ApplicationSignalId and MainData.
class MarathonPostgres : public ProtocolFixture {
protected:
  void TearDown() override {
    ProtocolFixture::TearDown();
    // As in the recording fixture, the static driver table must not keep the entry of this test.
    db::CDriverTable::Reset();
  }
};

TEST_F(MarathonPostgres, TheTablesKeepTheirForeignKeys) {
  testsupport::PostgresDb database;
  // The test needs a PostgreSQL cluster; where the database cannot be created it is skipped and
  // does not fail.
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command";
  db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::PostgresDb::kProgId));
  CResultDbConnectionInfo info;
  info.Set(L"SRV", database.Name().c_str(), testsupport::FindPostgresCluster().user.c_str(), L"", 0, false);
  CWunekResultDbConnection connection;
  ASSERT_TRUE(connection.OpenResultDb(&info));
  // MarathonDimensions refers to ApplicationSignalId, and MarathonModeCounter to MainData. Both
  // have to exist before the manager creates its tables, so this step comes before its connection
  // update.
  ASSERT_TRUE(connection.ExecuteSqlCommand(CCollectorBase::kCreateApplicationSignalTable));
  // Signal 7 is the one the dimension of the chunk uses; without this row the foreign key would
  // refuse the dimension.
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"INSERT INTO ApplicationSignalId (Id, Name) VALUES (7, 'Speed')"));
  ASSERT_TRUE(connection.ExecuteSqlCommand(L"INSERT INTO ModeId (ID, Text) VALUES (3, 'Run1')"));
  ASSERT_TRUE(connection.ExecuteSqlCommand(
      L"INSERT INTO MainData (Serial, Ordinal, Type, Result) VALUES ('SN1', 1, 1, 1)"));
  CWunekDbCommand command;
  // The ident is given by the database, so it is read back instead of assumed. The counter of the
  // measurement must refer to exactly this row.
  ASSERT_TRUE(connection.SelectCommand(command, L"SELECT MAX(PkIdent) AS v FROM MainData", false));
  int ident = 0;
  ASSERT_TRUE(command.GetValue(1, &ident));
  command.Close();

  Manager manager;
  manager.DbVerbindungsUpdate(info);
  EXPECT_TRUE(CMarathonTableManager::MarathonTabellenVorhanden(connection));
  Chunk run;
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, ident, {{3, 1}}));
  EXPECT_EQ(connection.CountRows(L"dbo.MarathonDimensions", L"MarathonId = 1 AND Ramp = 1"), 1);
  EXPECT_EQ(connection.CountRows(L"dbo.MarathonModeCounter", L""), 1);
  messages.clear();

  // A measurement that MainData lacks, and a signal ApplicationSignalId lacks.
  EXPECT_TRUE(manager.StoreMarathonInfos(&run.chunk, ident + 100, {{3, 1}}));
  EXPECT_EQ(connection.CountRows(L"dbo.MarathonModeCounter", L""), 1);
  // Dimension 2 is not taken yet, so the unique index has no objection; the insert fails because
  // signal 99 does not exist.
  EXPECT_FALSE(connection.ExecuteSqlCommand(
      L"INSERT INTO dbo.MarathonDimensions(MarathonId, Dimension, ApplicationSignalId, XMin, XMax, Step, Ramp) "
      L"VALUES (1, 2, 99, 0, 1, 1, 0)"));
  // Marathon 1 is still referred to by its dimension, its mode info and its counter, so its name
  // cannot be deleted first.
  EXPECT_FALSE(connection.ExecuteSqlCommand(L"DELETE FROM dbo.MarathonId WHERE Id = 1"));

  // References go first, then the measurement may go.
  EXPECT_FALSE(connection.ExecuteSqlCommand((L"DELETE FROM MainData WHERE PkIdent = " + std::to_wstring(ident)).c_str()));
  EXPECT_TRUE(CMarathonTableManager::DeleteMeasurementRefs({ident}, connection));
  EXPECT_TRUE(connection.ExecuteSqlCommand((L"DELETE FROM MainData WHERE PkIdent = " + std::to_wstring(ident)).c_str()));
  connection.CloseConnection();
}

}  // namespace marathontablestest
