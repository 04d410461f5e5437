/*
 * Checks how CQTableManager fans calls out to its registered tables and when it refuses a
 * parameter source because of its version. Probe tables write every call into one shared log, so a
 * test can compare both the order of the calls and their arguments. The fixture registers three
 * probes and empties the process-wide table set and lake before and after each test. A read test
 * fills one of those sources, runs the pass, and then compares the log with the captured messages:
 * an accepted version leaves calls and no message, a refused one leaves a message and no calls.
 * The last test repeats the refusal over real typed tables with rows in them.
 */
#include "support/LakeTestSupport.h"

#include <climits>
#include <list>
#include <string>
#include <variant>
#include <vector>

namespace {

// A table that notes every call the manager makes of it.
class TmProbeTable : public CQParamSeaTable {
public:
  // The log is held by reference, so it has to outlive the probe.
  TmProbeTable(std::vector<std::wstring>& log, std::wstring name) : m_log(log), m_name(std::move(name)) {}

  void Clear() override { Note(L"Clear"); }
  void Purge() override { Note(L"Purge"); }
  void Dump(unsigned maxLines) const override { Note(L"Dump " + std::to_wstring(maxLines)); }
  // All three reads and the write return false. A pass that still reports success therefore shows
  // that the manager's result does not depend on what the tables return.
  bool ReadTable(const CResourceSea* sea) override {
    Note(sea ? L"ReadSea" : L"ReadSea null");
    return false;
  }
  bool ReadTable(const ParamDb::CDbTableSet& tableSet) override {
    // Compares addresses, not contents: a copy of the process-wide set would be logged as "ReadSet
    // other" and fail the test.
    Note(&tableSet == &ParamDb::CParameterTableSet::TableSet() ? L"ReadSet" : L"ReadSet other");
    return false;
  }
  bool ReadTable(const CLake& lake) override {
    Note(&lake == &CParameterLake::Lake() ? L"ReadLake" : L"ReadLake other");
    return false;
  }
  bool WriteTable(CResourceSea* sea) override {
    Note(sea ? L"Write" : L"Write null");
    return false;
  }

private:
  // Const so that Dump can log too; the vector behind the reference stays writable in a const
  // method.
  void Note(const std::wstring& call) const { m_log.push_back(m_name + L" " + call); }

  std::vector<std::wstring>& m_log;
  std::wstring m_name;
};

// Expected texts are put together as opening, version, blank and sentence, so 217.1 gives
// "...Table version 217.1 is greater than...".
const std::wstring kTmOpening =
    L"CQTableManager::ReadTablesFromCandidateLake(): Loading parameter data base failed:\n\tTable version ";
const std::wstring kTmGreater =
    L"is greater than the supported major version 216\tPlease contact Korvan for a software update.\n";
const std::wstring kTmLess =
    L"is less than the supported version 216.1\n\tPlease contact Korvan for a parameter database update.\n";

// The process-wide sources are emptied around every test.
class TableManagerTest : public laketest::LakeFileTest {
protected:
  void SetUp() override {
    LakeFileTest::SetUp();
    ParamDb::CParameterTableSet::TableSet().clear();
    CParameterLake::Lake().clear();
    // All probes exist before the first is registered, and registration follows list order, which
    // gives the A, B, C that the tests expect.
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
      m_tables.emplace_back(m_log, name);
    }
    for (TmProbeTable& table : m_tables)
      m_manager.RegisterTable(table);
  }
  void TearDown() override {
    ParamDb::CParameterTableSet::TableSet().clear();
    CParameterLake::Lake().clear();
    LakeFileTest::TearDown();
  }

  static ParamDb::CDbTable VersionTable(ParamDb::CDbTable::cell_t cell) {
    ParamDb::CDbTable table;
    table.rows.push_back({cell});
    return table;
  }

  // The table set with these version cells, and one table besides.
  static void SetVersions(const std::vector<ParamDb::CDbTable::cell_t>& major,
                          const std::vector<ParamDb::CDbTable::cell_t>& minor) {
    // Rows are appended to whatever the set already holds, so a caller that runs several cases
    // must clear the set first or the earlier version row stays in front. An empty cell list adds
    // no table at all, which is how a missing version is set up.
    ParamDb::CDbTableSet& set = ParamDb::CParameterTableSet::TableSet();
    set[L"<TMode>"].rows.push_back({1, std::wstring(L"Run")});
    if (!major.empty())
      set[L"<DbDesign.CacheVersion>"].rows.push_back(major);
    if (!minor.empty())
      set[L"<DbDesign.CacheMinorVersion>"].rows.push_back(minor);
  }

  // Through a lake of its own, so the process-wide lake keeps no file name.
  void ReadLakeText(const laketest::Bytes& bytes) {
    const CString path = Path(L"parameters.lake");
    WriteBytes(path, bytes);
    CLake lake;
    // A failed assertion here leaves only this helper, not the calling test, which would go on
    // with the lake it had before.
    ASSERT_TRUE(lake.read(path));
    CParameterLake::Lake() = lake;
  }

  // A read pass either read every table or refused the version with its text
  // and touched none.
  void ExpectPass(bool read, const std::wstring& version, const std::wstring& sentence, const wchar_t* call) {
    // An empty version string stands for acceptance; then each probe must have been called exactly
    // once, in order, with the given call.
    if (version.empty()) {
      EXPECT_TRUE(read);
      EXPECT_TRUE(m_messages.empty());
      EXPECT_EQ(m_log, (std::vector<std::wstring>{std::wstring(L"A ") + call, std::wstring(L"B ") + call,
                                                  std::wstring(L"C ") + call}));
    } else {
      EXPECT_FALSE(read) << version;
      EXPECT_EQ(Texts(), (std::vector<std::wstring>{kTmOpening + version + L" " + sentence}));
      EXPECT_TRUE(m_log.empty());
    }
  }

  std::vector<std::wstring> m_log;
  // A list, because the manager hands back the addresses it was given and list nodes never move as
  // more are added. The order of these members matters as well: the log is destroyed last, after
  // the manager and the probes that refer to it.
  std::list<TmProbeTable> m_tables;
  CQTableManager m_manager;
};

TEST_F(TableManagerTest, EveryPassRunsInRegistrationOrder) {
  m_manager.WriteTablesToLocalSeas();
  m_manager.DumpTables(5);
  // As an unsigned line count, -1 becomes 4294967295.
  m_manager.DumpTables(-1);
  m_manager.PurgeTables();
  m_manager.Clear();
  EXPECT_EQ(m_log, (std::vector<std::wstring>{
                       L"A Write null", L"B Write null", L"C Write null",
                       L"A Dump 5", L"B Dump 5", L"C Dump 5",
                       L"A Dump 4294967295", L"B Dump 4294967295", L"C Dump 4294967295",
                       L"A Purge", L"B Purge", L"C Purge",
                       L"A Clear", L"B Clear", L"C Clear",
                   }));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableManagerTest, KeepsManyTablesInOrderAndHasNoneAtTheCount) {
  // A fresh manager, so that indexes start at 0 without the fixture's three probes; the calls
  // still go to the fixture's log.
  CQTableManager manager;
  std::list<TmProbeTable> tables;
  for (int i = 0; i < 150; ++i) {
    tables.emplace_back(m_log, std::to_wstring(i));
    // Registering returns the new number of tables, so the first call gives 1 and the table's own
    // index is one less.
    EXPECT_EQ(manager.RegisterTable(tables.back()), static_cast<std::size_t>(i + 1));
  }
  std::size_t i = 0;
  for (TmProbeTable& table : tables)
    EXPECT_EQ(manager.Table(i++), &table);
  EXPECT_EQ(manager.Table(150), nullptr);
  // The cast gives the largest index there is, which must yield null just like the index equal to
  // the count.
  EXPECT_EQ(manager.Table(static_cast<std::size_t>(-1)), nullptr);
  EXPECT_EQ(CQTableManager().Table(0), nullptr);

  // A table registered twice is visited twice.
  manager.RegisterTable(tables.front());
  manager.PurgeTables();
  ASSERT_EQ(m_log.size(), 151u);
  EXPECT_EQ(m_log[0], L"0 Purge");
  EXPECT_EQ(m_log[149], L"149 Purge");
  EXPECT_EQ(m_log[150], L"0 Purge");
}

TEST_F(TableManagerTest, CheckTableVersionAcceptsOnly216WithMinorOneOrMore) {
  struct Case {
    int major, minor;
    bool accepted;
    std::wstring sentence;
  };
  // The major number decides first: 217.5 and INT_MAX.0 are too new whatever the minor, and 215.9
  // is too old despite its 9. The minor counts only at 216, where 1 is the lowest accepted and 7
  // still passes.
  const std::vector<Case> cases = {
      {216, 1, true, L""},        {216, 7, true, L""},        {216, 0, false, kTmLess},
      {216, -1, false, kTmLess},  {217, 5, false, kTmGreater}, {INT_MAX, 0, false, kTmGreater},
      {215, 9, false, kTmLess},   {202, 1, false, kTmLess},   {100, 1, false, kTmLess},
      {-1, -1, false, kTmLess},   {0, 0, false, kTmLess},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    EXPECT_EQ(CQTableManager::CheckTableVersion(c.major, c.minor), c.accepted) << c.major << "." << c.minor;
    if (c.accepted) {
      EXPECT_TRUE(m_messages.empty());
      continue;
    }
    // Stops the test here if there is no message, since the next lines index the first one.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              kTmOpening + std::to_wstring(c.major) + L"." + std::to_wstring(c.minor) + L" " + c.sentence);
    EXPECT_EQ(m_messages[0].category, PrWin::Detail);
    EXPECT_EQ(m_messages[0].style, PrWin::Error);
  }
}

TEST_F(TableManagerTest, ReadTablesChecksTheTableSetsVersionBeforeItReadsAnyTable) {
  struct Case {
    std::vector<ParamDb::CDbTable::cell_t> major, minor;
    std::wstring version;  // empty when accepted
    std::wstring sentence;
  };
  // Cells of other number types pass when they hold an exact int, as 216.0 and 7.0f do. A version
  // table that is absent reads as -1, so a lone minor of 1 is reported as -1.1.
  const std::vector<Case> cases = {
      {{216}, {1}, L"", L""},
      {{216u}, {static_cast<__int64>(3)}, L"", L""},
      {{216.0}, {7.0f}, L"", L""},
      {{216}, {0}, L"216.0", kTmLess},
      {{217}, {1}, L"217.1", kTmGreater},
      {{215}, {1}, L"215.1", kTmLess},
      {{}, {1}, L"-1.1", kTmLess},
      {{216}, {}, L"216.-1", kTmLess},
  };
  for (const Case& c : cases) {
    ParamDb::CParameterTableSet::TableSet().clear();
    SetVersions(c.major, c.minor);
    m_log.clear();
    m_messages.clear();
    ExpectPass(m_manager.ReadTables(), c.version, c.sentence, L"ReadSet");
  }
}

TEST_F(TableManagerTest, ReadTablesCountsAnEmptyFirstRowAsNoVersion) {
  // The 216 ends up in the second row behind an empty one and is not looked for there, while the
  // minor table exists without rows. Both count as -1, hence -1.-1 in the message.
  SetVersions({216}, {1});
  ParamDb::CParameterTableSet::TableSet()[L"<DbDesign.CacheVersion>"].rows.insert(
      ParamDb::CParameterTableSet::TableSet()[L"<DbDesign.CacheVersion>"].rows.begin(), ParamDb::CDbTable::row_t{});
  ParamDb::CParameterTableSet::TableSet()[L"<DbDesign.CacheMinorVersion>"].rows.clear();
  EXPECT_FALSE(m_manager.ReadTables());
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{kTmOpening + L"-1.-1 " + kTmLess}));
  EXPECT_TRUE(m_log.empty());
}

TEST_F(TableManagerTest, AVersionCellThatIsNoExactIntegerLeavesReadTables) {
  // One cell has a fraction, one is text although its digits would fit, and 2 to the power of 40
  // exceeds an int.
  const std::vector<ParamDb::CDbTable::cell_t> cells = {216.5, std::wstring(L"216"), static_cast<__int64>(1) << 40};
  for (const auto& cell : cells) {
    ParamDb::CParameterTableSet::TableSet().clear();
    SetVersions({cell}, {1});
    EXPECT_THROW(m_manager.ReadTables(), std::bad_variant_access);
    // The same cell is now tried as the minor, behind a valid major.
    ParamDb::CParameterTableSet::TableSet().clear();
    SetVersions({216}, {cell});
    EXPECT_THROW(m_manager.ReadTables(), std::bad_variant_access);
  }
  EXPECT_TRUE(m_log.empty());
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableManagerTest, EmptySourcesAreRefusedWithoutAMessage) {
  // A source with tables but no version is refused with a message; one with nothing in it gives
  // only false.
  EXPECT_FALSE(m_manager.ReadTables());
  EXPECT_FALSE(m_manager.ReadTablesFromCandidateLake());
  // A lake that holds only its root is empty.
  ReadLakeText("");
  EXPECT_FALSE(m_manager.ReadTablesFromCandidateLake());
  EXPECT_TRUE(m_messages.empty());
  EXPECT_TRUE(m_log.empty());
}

TEST_F(TableManagerTest, ReadTablesFromCandidateLakeReadsTheVersionAsAStreamReadsAnInt) {
  struct Case {
    laketest::Bytes lake;
    std::wstring version;  // empty when accepted
    std::wstring sentence;
  };
  // Reading stops at the first character that cannot belong to an int: "+216x" gives 216 and
  // "12.5" gives 12. No digits, or no such line, gives 0, not the -1 of the table set. 99999999999
  // is held at 2147483647 and so is refused as too new.
  const std::vector<Case> cases = {
      {"<DbDesign.CacheVersion>: 216\r\n<DbDesign.CacheMinorVersion>: 1\r\n", L"", L""},
      {"<DbDesign.CacheVersion>: +216x\r\n<DbDesign.CacheMinorVersion>:  12.5\r\n", L"", L""},
      {"<DbDesign.CacheVersion>: 216\r\n<DbDesign.CacheMinorVersion>: 0\r\n", L"216.0", kTmLess},
      {"<DbDesign.CacheVersion>: 300\r\n<DbDesign.CacheMinorVersion>: 1\r\n", L"300.1", kTmGreater},
      {"<DbDesign.CacheVersion>: -216\r\n<DbDesign.CacheMinorVersion>: 1\r\n", L"-216.1", kTmLess},
      {"<DbDesign.CacheMinorVersion>: 1\r\n<TMode>: {\r\n1 Run\r\n}\r\n", L"0.1", kTmLess},
      {"<DbDesign.CacheVersion>: v216\r\n<DbDesign.CacheMinorVersion>:\r\n", L"0.0", kTmLess},
      {"<DbDesign.CacheVersion>: 99999999999\r\n<DbDesign.CacheMinorVersion>: 1\r\n", L"2147483647.1",
       kTmGreater},
  };
  for (const Case& c : cases) {
    // Assigns the whole process-wide lake, so unlike the table set it needs no clearing between
    // cases.
    ReadLakeText(c.lake);
    m_log.clear();
    m_messages.clear();
    ExpectPass(m_manager.ReadTablesFromCandidateLake(), c.version, c.sentence, L"ReadLake");
  }
}

// The manager over real tables: a refused source leaves their rows alone.
TEST_F(TableManagerTest, ARefusedSourceTouchesNoTable) {
  CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QIdx1>> translate(L"<TModeTranslate>");
  CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, QIdxName>> names(L"<TMode>");
  translate.insert({QIdxName(L"Run"), QIdx1(1)});
  names.insert({QIdx1(1), QIdxName(L"Run")});
  CQTableManager manager;
  manager.RegisterTable(translate);
  manager.RegisterTable(names);
  // The two sources fail in opposite ways: the set as 216.0, too old, and the lake as 217 without
  // a minor, too new.
  SetVersions({216}, {0});
  ReadLakeText("<DbDesign.CacheVersion>: 217\r\n");
  EXPECT_FALSE(manager.ReadTables());
  EXPECT_FALSE(manager.ReadTablesFromCandidateLake());
  EXPECT_EQ(translate.size(), 1u);
  EXPECT_EQ(names.size(), 1u);
  // One message for each refused source, however many tables are registered.
  EXPECT_EQ(m_messages.size(), 2u);

  m_messages.clear();
  // The dump shows the row contents, not just the counts, to be unchanged.
  manager.DumpTables(-1);
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"<-\t<TModeTranslate>\n", L"   1:\tRun | 1\n",
                                                L"->\t<TModeTranslate>\n", L"<-\t<TMode>\n", L"   1:\t1 | Run\n",
                                                L"->\t<TMode>\n"}));
  manager.Clear();
  EXPECT_TRUE(translate.empty());
  EXPECT_TRUE(names.empty());
}

}  // namespace
