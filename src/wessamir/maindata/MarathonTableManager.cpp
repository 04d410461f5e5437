/*
 * Creates and fills the Marathon tables of a result database and removes their rows again. A
 * change of connection creates absent tables and resets the caches; StoreMarathonInfos then
 * resolves the marathon's id, makes it the current one and writes names, dimensions, mode
 * descriptions and the modes of a measurement. Text-to-id caches spare look-ups, and sets of pairs
 * led by the marathon id remember which rows need no further check. The caches mirror one
 * database, so they have to be reset when the connection changes or rows they describe are
 * deleted.
 */
#include "wessamir/maindata/MarathonTableManager.h"

#include <fannulo/PrWin.h>
#include <varnholt/format/TestRunInfo.h>

#include <cstdint>
#include <cwchar>

#include "wessamir/access/FixedSqlBuffer.h"

// Opens a BEGIN block that the script using it must close with END. The name has to be a plain
// literal without prefix; it joins the adjacent wide literals into one wide string. A table that
// already exists is left as it is, even if its columns differ from the script.
#define MARATHON_TABLE_TEST(name)                                                                  \
  L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[" name "]') AND "    \
  L"OBJECTPROPERTY(id, N'IsUserTable') = 1)\r\nBEGIN\r\n"
// These options are valid both for a key constraint inside CREATE TABLE and for CREATE INDEX.
#define MARATHON_OPTIONS_A                                                                         \
  L" WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, " \
  L"ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]"
// SORT_IN_TEMPDB and DROP_EXISTING belong to CREATE INDEX, so this set does not fit the PRIMARY
// KEY clause of kCreateMarathonId.
#define MARATHON_OPTIONS_B                                                                         \
  L" WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, IGNORE_DUP_KEY = OFF, " \
  L"DROP_EXISTING = OFF, ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]"
// The first statement adds the constraint and checks rows already present, the second keeps it
// enabled. No cascade is declared, so referring rows must be deleted before the row they point to.
#define MARATHON_FOREIGN_KEY(table, key, column, target, targetColumn)                             \
  L"ALTER TABLE [dbo].[" table "] WITH CHECK ADD CONSTRAINT [" key "] FOREIGN KEY([" column        \
  "]) REFERENCES [dbo].[" target "] ([" targetColumn "])\r\n"                                      \
  L"ALTER TABLE [dbo].[" table "] CHECK CONSTRAINT [" key "]\r\n"

// Has to run before the scripts for dimensions, mode information and mode counters, whose foreign
// keys refer to this table.
const wchar_t* const CMarathonTableManager::kCreateMarathonId =
    MARATHON_TABLE_TEST("MarathonId")
    L"CREATE TABLE [dbo].[MarathonId] ([Id] [smallint] NOT NULL, [Name] [nvarchar](256) NOT NULL, CONSTRAINT "
    L"[PK_MarathonId] PRIMARY KEY NONCLUSTERED ([Id] ASC)" MARATHON_OPTIONS_A L") ON [PRIMARY]\r\n"
    L"END";

// The unique index admits one name per marathon and mode, which is why StoreModeNames counts
// before it inserts.
const wchar_t* const CMarathonTableManager::kCreatePhysModeNames =
    MARATHON_TABLE_TEST("MarathonPhysModeNames")
    L"CREATE TABLE [dbo].[MarathonPhysModeNames] ([MarathonId] [smallint] NOT NULL, [PhysModeId] [smallint] NOT "
    L"NULL, [Name] [nvarchar](256) NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonPhysModeNames] ON [dbo].[MarathonPhysModeNames] ([MarathonId] "
    L"ASC, [PhysModeId] ASC)" MARATHON_OPTIONS_A L"\r\n"
    L"END";

// PhysModeId is not part of the unique index, so within a marathon a ParamModeId belongs to
// exactly one PhysModeId.
const wchar_t* const CMarathonTableManager::kCreateParamModeNames =
    MARATHON_TABLE_TEST("MarathonParamModeNames")
    L"CREATE TABLE [dbo].[MarathonParamModeNames] ([MarathonId] [smallint] NOT NULL, [ParamModeId] [smallint] NOT "
    L"NULL, [Name] [nvarchar](256) NOT NULL, [PhysModeId] [smallint] NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonParamModeNames] ON [dbo].[MarathonParamModeNames] ([MarathonId] "
    L"ASC, [ParamModeId] ASC)" MARATHON_OPTIONS_A L"\r\n"
    L"END";

// Dimension is stored counting from 1. A signal id must exist in ApplicationSignalId before a row
// can use it.
const wchar_t* const CMarathonTableManager::kCreateDimensions =
    MARATHON_TABLE_TEST("MarathonDimensions")
    L"CREATE TABLE [dbo].[MarathonDimensions] ([MarathonId] [smallint] NOT NULL, [Dimension] [tinyint] NOT NULL, "
    L"[ApplicationSignalId] [smallint] NOT NULL, [XMin] [real] NOT NULL, [XMax] [real] NOT NULL, [Step] [real] NOT "
    L"NULL, [Ramp] [bit] NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonDimensions] ON [dbo].[MarathonDimensions] ([MarathonId] ASC, "
    L"[Dimension] ASC)" MARATHON_OPTIONS_B L"\r\n"
    MARATHON_FOREIGN_KEY("MarathonDimensions", "FK_MarathonDimensions_MarathonId", "MarathonId", "MarathonId", "Id")
    MARATHON_FOREIGN_KEY("MarathonDimensions", "FK_MarathonDimensions_ApplicationSignalId", "ApplicationSignalId",
                         "ApplicationSignalId", "Id")
    L"END";

// The six Cell/Ramp pairs must stay in step with the column list and the loop over kDimensions in
// StoreMarathonInfos.
const wchar_t* const CMarathonTableManager::kCreateModeInfo =
    MARATHON_TABLE_TEST("MarathonModeInfo")
    L"CREATE TABLE [dbo].[MarathonModeInfo] ([MarathonId] [smallint] NOT NULL, [ModeId] [smallint] NOT NULL, "
    L"[ParamModeId] [smallint] NOT NULL, [PhysModeId] [smallint] NOT NULL, [Cell1] [int] NULL, [Ramp1] [int] NULL, "
    L"[Cell2] [int] NULL, [Ramp2] [int] NULL, [Cell3] [int] NULL, [Ramp3] [int] NULL, [Cell4] [int] NULL, [Ramp4] "
    L"[int] NULL, [Cell5] [int] NULL, [Ramp5] [int] NULL, [Cell6] [int] NULL, [Ramp6] [int] NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonModeInfo] ON [dbo].[MarathonModeInfo] ([MarathonId] ASC, [ModeId] "
    L"ASC)" MARATHON_OPTIONS_B L"\r\n"
    MARATHON_FOREIGN_KEY("MarathonModeInfo", "FK_MarathonModeInfo_MarathonId", "MarathonId", "MarathonId", "Id")
    L"END";

// FkIdent refers to MainData: the measurement's row must exist before its rows here are written,
// and these must be gone before it can be deleted. DeleteMeasurementRefs does the latter.
const wchar_t* const CMarathonTableManager::kCreateModeCounter =
    MARATHON_TABLE_TEST("MarathonModeCounter")
    L"CREATE TABLE [dbo].[MarathonModeCounter] ([MarathonId] [smallint] NOT NULL, [FkIdent] [int] NOT NULL, "
    L"[ModeId] [smallint] NOT NULL) ON [PRIMARY]\r\n"
    L"CREATE UNIQUE CLUSTERED INDEX [UC_MarathonModeCounter] ON [dbo].[MarathonModeCounter] ([MarathonId] ASC, "
    L"[FkIdent] ASC, [ModeId] ASC)" MARATHON_OPTIONS_B L"\r\n"
    MARATHON_FOREIGN_KEY("MarathonModeCounter", "FK_MarathonModeCounter_MarathonId", "MarathonId", "MarathonId", "Id")
    MARATHON_FOREIGN_KEY("MarathonModeCounter", "FK_MarathonModeCounter_MainData", "FkIdent", "MainData", "PkIdent")
    L"END";

#undef MARATHON_TABLE_TEST
#undef MARATHON_OPTIONS_A
#undef MARATHON_OPTIONS_B
#undef MARATHON_FOREIGN_KEY

// Id 0 is kept for this default row, since MarathonIdHolen starts at 1 when it searches for a free
// id. The count keeps repeated runs from inserting it twice.
const wchar_t* const CMarathonTableManager::kSeedDefaultMarathon =
    L"IF (SELECT COUNT(*) FROM MarathonId WHERE Id = 0) = 0 BEGIN    INSERT INTO MarathonId(Id, Name) VALUES (0, "
    L"N'EOL-Test') END";

// Yields a single row holding 0 or 1. The one table stands for the whole group in
// MarathonTabellenVorhanden.
const wchar_t* const CMarathonTableManager::kMarathonIdProbe =
    L"SELECT COUNT(*) FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[MarathonId]') AND "
    L"OBJECTPROPERTY(id, N'IsUserTable') = 1";

namespace {

using Sql = CFixedSqlBuffer<511>;

// Texts are bound to the ? of a statement, so quotation marks in a name need no escaping and its
// length takes no room in the Sql buffer. Null becomes an empty text.
CWunekDbParameters TextParameter(const wchar_t* text) {
  return {db::CDbParameter::Text(text ? text : L"")};
}

// The first column of the current row as an int (counts come back as 64-bit
// numbers on some engines).
bool FirstInt(const CWunekDbCommand& command, int* value) {
  // When the read fails, the caller's variable keeps its initial value, such as -1 in GetModeId or
  // 0 in MarathonTabellenVorhanden.
  long long wide = 0;
  if (!command.GetValue(1, &wide))
    return false;
  *value = static_cast<int>(wide);
  return true;
}

// A text column of the current row, in place or by reference; empty for NULL.
CString TextColumn(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  DBTYPE type = 0;
  DBSTATUS status = DBSTATUS_S_OK;
  if (!row.GetColumnType(ordinal, &type) || !row.GetStatus(ordinal, &status) || status != DBSTATUS_S_OK)
    return CString();
  const void* value = row.GetValue(ordinal);
  if (type == DBTYPE_WSTR)
    return CString(static_cast<const wchar_t*>(value));
  // Here the row holds a pointer to the text instead of the text itself, hence the extra
  // dereference.
  if (type == (DBTYPE_WSTR | DBTYPE_BYREF)) {
    const wchar_t* text = *static_cast<const wchar_t* const*>(value);
    return CString(text ? text : L"");
  }
  // Other column types are left to the accessor's own conversion, with room for 255 characters and
  // the terminator.
  wchar_t buffer[256] = {};
  return const_cast<db::CDynamicAccessor&>(row).GetValue(ordinal, &buffer) ? CString(buffer) : CString();
}

// Six significant digits are kept: 0.1f, slightly above 0.1 as a double, is written as 0.1, and
// 1234567 as 1.23457e+06, which SQL reads as a number too. The C locale has to use a point for
// decimals, since a comma would split the value within a VALUES list.
void AppendFloat(Sql& sql, float value) {
  wchar_t scratch[64];
  std::swprintf(scratch, 64, L"%g", static_cast<double>(value));
  sql += scratch;
}

}  // namespace

CMarathonTableManager::CMarathonTableManager() = default;
CMarathonTableManager::CMarathonTableManager(const CMarathonTableManager& other) = default;
CMarathonTableManager& CMarathonTableManager::operator=(const CMarathonTableManager& other) = default;
CMarathonTableManager::~CMarathonTableManager() = default;

// The session is started only once the connection is open. Methods call this right before they
// need the database, often after a cache could not answer, so it runs many times with the same
// m_info.
bool CMarathonTableManager::Open() {
  return m_connection.OpenResultDb(&m_info) && m_connection.StartSession();
}

// Creates MarathonId, seeds it and then creates the tables that depend on it. The scripts pass
// over existing tables, so a repeated call adds just what is absent. The first script that fails
// ends the run with a warning naming its table.
bool CMarathonTableManager::TabellenErstellen() {
  if (!Open())
    return false;
  struct Script {
    const wchar_t* sql;
    const wchar_t* table;
  };
  const Script scripts[] = {
      {kCreatePhysModeNames, L"MarathonPhysModeNames"}, {kCreateParamModeNames, L"MarathonParamModeNames"},
      {kCreateDimensions, L"MarathonDimensions"},       {kCreateModeInfo, L"MarathonModeInfo"},
      {kCreateModeCounter, L"MarathonModeCounter"},
  };
  if (!m_connection.ExecuteSqlCommand(kCreateMarathonId)) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"Failed to create table '%s'!\n", L"MarathonId");
    return false;
  }
  m_connection.ExecuteSqlCommand(kSeedDefaultMarathon);
  for (const Script& script : scripts) {
    if (!m_connection.ExecuteSqlCommand(script.sql)) {
      PrWin::Output(PrWin::General, PrWin::Warning, L"Failed to create table '%s'!\n", script.table);
      return false;
    }
  }
  m_connection.EndSession();
  return true;
}

// Equal connection data changes nothing and keeps the caches, so the call is cheap to repeat.
void CMarathonTableManager::DbVerbindungsUpdate(const CResultDbConnectionInfo& info) {
  if (info == m_info)
    return;
  m_connection.CloseConnection();
  // Must be set before the tables are created, because Open connects with m_info.
  m_info = info;
  if (!TabellenErstellen())
    CWunekDbConnection::PrintLastError(nullptr);
  // Done even after a failure: the cached ids belong to the previous database and must not be used
  // with the new one.
  ResetIdNameCaches();
}

// Mode texts are reloaded at once, while the other caches fill again as data is stored. The
// current marathon falls back to 0, the id of the seeded default row.
void CMarathonTableManager::ResetIdNameCaches() {
  m_currentMarathonId = 0;
  m_marathons.reset();
  ModeIdCacheLaden();
  m_physModes.clear();
  m_paramModes.clear();
  m_dimensions.clear();
  m_modeInfos.clear();
}

// The cache is emptied first, so after a failure it stays empty and GetModeId asks the database
// text by text.
bool CMarathonTableManager::ModeIdCacheLaden() {
  m_modes.reset();
  if (!Open())
    return false;
  CWunekDbTable table;
  if (m_connection.OpenTable(table, L"dbo.ModeId", false) < 1)
    return false;
  const bool any = table.GetRowCount() > 0;
  // Starts with the row that is current after opening; an empty table skips the body through the
  // start value DB_S_ENDOFROWSET. A continue still reaches MoveNext, and a result other than S_OK
  // ends the loop.
  for (HRESULT hr = any ? S_OK : DB_S_ENDOFROWSET; hr == S_OK; hr = table.MoveNext()) {
    int id = 0;
    if (!table.GetValue(1, &id))
      continue;
    CString text = TextColumn(table, 2);
    // A mode without text gets a name made from its id, so id 7 is cached as "(Mode #7)".
    if (text.IsEmpty())
      text.Format(L"(Mode #%d)", id);
    m_modes.insert(id, text);
  }
  table.Close();
  return true;
}

// Looks in the cache, then in the table, and adds no row for an unknown text but returns -1. That
// miss is not cached, so a mode entered in the table later is found by the next call.
int CMarathonTableManager::GetModeId(const wchar_t* modeText) {
  const CString text(modeText ? modeText : L"");
  const int cached = m_modes.get_id(text);
  if (cached >= 0)
    return cached;
  if (!Open())
    return -1;
  CWunekDbCommand command;
  int id = -1;
  const bool found = m_connection.SelectCommand(command, L"SELECT Id AS mid FROM dbo.ModeId WHERE Text = ?", false,
                                                TextParameter(text)) &&
                     FirstInt(command, &id);
  command.Close();
  if (!found)
    return -1;
  m_modes.insert(id, text);
  return id;
}

// Returns the id of a marathon name and creates its row when the name is new. -1 means that the
// database could not be opened or that the existing row could not be read.
int CMarathonTableManager::MarathonIdHolen(const wchar_t* name) {
  const CString text(name ? name : L"");
  // A negative result means the name is not cached; 0 is a valid id, so the test has to include
  // it.
  const int cached = m_marathons.get_id(text);
  if (cached >= 0)
    return cached;
  if (!Open())
    return -1;
  int id = -1;
  if (m_connection.CountRows(L"dbo.MarathonId", L"Name = ?", TextParameter(text)) < 1) {
    // Finds the lowest free id from 1 upwards with one count per candidate: if 0, 1, 2 and 4 are
    // taken, the new marathon gets 3.
    int candidate = 1;
    for (;; ++candidate) {
      Sql condition;
      condition += L"[Id] = ";
      condition += candidate;
      if (m_connection.CountRows(L"dbo.MarathonId", condition.Text()) <= 0)
        break;
    }
    Sql insert;
    insert += L"INSERT INTO dbo.MarathonId(Id, Name) VALUES (";
    insert += candidate;
    insert += L", ?)";
    m_connection.ExecuteSqlCommand(insert.Text(), TextParameter(text));
    id = candidate;
  } else {
    // The name is in the table but not yet in the cache, for example after the caches were reset.
    CWunekDbCommand command;
    const bool found = m_connection.SelectCommand(command, L"SELECT Id AS mid FROM dbo.MarathonId WHERE Name = ?",
                                                  false, TextParameter(text)) &&
                       FirstInt(command, &id);
    command.Close();
    if (!found)
      return -1;
  }
  m_marathons.insert(id, text);
  return id;
}

// Writes the names under m_currentMarathonId, which the caller must have set. If phys mode 2 comes
// with param modes 5 and 6, the first call handles 2 and 5, and the second finds 2 in the set and
// handles only 6. A name already in the table is kept, even if the new one differs.
bool CMarathonTableManager::StoreModeNames(int physModeId, const wchar_t* physName, int paramModeId,
                                           const wchar_t* paramName) {
  if (!Open())
    return false;
  const int current = m_currentMarathonId;
  if (!m_physModes.count({current, physModeId})) {
    Sql condition;
    condition += L"MarathonId = ";
    condition += current;
    condition += L" AND PhysModeId = ";
    condition += physModeId;
    if (m_connection.CountRows(L"dbo.MarathonPhysModeNames", condition.Text()) == 0) {
      Sql insert;
      insert += L"INSERT INTO dbo.MarathonPhysModeNames(MarathonId, PhysModeId, Name) VALUES (";
      insert += current;
      insert += L", ";
      insert += physModeId;
      insert += L", ?)";
      m_connection.ExecuteSqlCommand(insert.Text(), TextParameter(physName));
    }
    // Marked whether the row was found or an insert was issued, so the next call with this pair
    // skips the count.
    m_physModes.insert({current, physModeId});
  }
  if (!m_paramModes.count({current, paramModeId})) {
    Sql condition;
    condition += L"MarathonId = ";
    condition += current;
    condition += L" AND ParamModeId = ";
    condition += paramModeId;
    if (m_connection.CountRows(L"dbo.MarathonParamModeNames", condition.Text()) == 0) {
      Sql insert;
      insert += L"INSERT INTO dbo.MarathonParamModeNames(MarathonId, ParamModeId, Name, PhysModeId) VALUES (";
      insert += current;
      insert += L", ";
      insert += paramModeId;
      insert += L", ?, ";
      insert += physModeId;
      insert += L")";
      m_connection.ExecuteSqlCommand(insert.Text(), TextParameter(paramName));
    }
    m_paramModes.insert({current, paramModeId});
  }
  return true;
}

// Stores what a test run says about its marathon, then one row per mode of the measurement.
// Descriptive rows are shared by all measurements of the marathon and written when absent;
// existing ones are not updated. The ident must already be a PkIdent in MainData because of the
// foreign key.
bool CMarathonTableManager::StoreMarathonInfos(const CPrueflaufInfoChunk* chunk, int ident,
                                               const std::map<int, int>& modes) {
  // A run without marathon data has nothing to store, which counts as success.
  if (!chunk)
    return true;
  auto& info = const_cast<CPrueflaufInfoChunk&>(*chunk);
  // Has to come first: StoreModeNames reads the member, and the rows written below carry the same
  // id.
  m_currentMarathonId = MarathonIdHolen(chunk->MarathonName());
  const int current = m_currentMarathonId;

  const CSimpleReservoir<ParamModeInfo_s>& paramModes = info.ParamModes();
  for (std::uint64_t i = 0; i < paramModes.Count(); ++i) {
    const ParamModeInfo_s& entry = *paramModes[i];
    StoreModeNames(entry.physModeId, chunk->GetPhysModeName(entry.physModeId), entry.modeId, entry.name);
  }

  // A chunk may state more dimensions than it can hold; those beyond kMaxDimensions are ignored,
  // which keeps the index for Dimension(i) in range.
  const unsigned dimensions = chunk->DimensionCount() > CPrueflaufInfoChunk::kMaxDimensions
                                  ? CPrueflaufInfoChunk::kMaxDimensions
                                  : chunk->DimensionCount();
  for (unsigned i = 0; i < dimensions; ++i) {
    // The set uses the index from 0, the table counts from 1: index 0 is stored as Dimension 1.
    const int index = static_cast<int>(i);
    if (m_dimensions.count({current, index}))
      continue;
    Sql condition;
    condition += L"MarathonId = ";
    condition += current;
    condition += L" AND Dimension = ";
    condition += i + 1;
    if (m_connection.CountRows(L"dbo.MarathonDimensions", condition.Text()) == 0) {
      const MarathonDimension_s& d = chunk->Dimension(i);
      Sql insert;
      insert += L"INSERT INTO dbo.MarathonDimensions(MarathonId, Dimension, ApplicationSignalId, XMin, XMax, Step, "
                L"Ramp) VALUES (";
      insert += current;
      insert += L", ";
      insert += i + 1;
      insert += L", ";
      insert += static_cast<int>(d.signalId);
      insert += L", ";
      AppendFloat(insert, d.start);
      insert += L", ";
      AppendFloat(insert, d.end);
      insert += L", ";
      AppendFloat(insert, d.step);
      insert += d.canRamp ? L", 1)" : L", 0)";
      m_connection.ExecuteSqlCommand(insert.Text());
    }
    m_dimensions.insert({current, index});
  }

  const CSimpleReservoir<MarathonModeInfo_s>& modeInfos = chunk->MarathonModeInfos();
  for (std::uint64_t i = 0; i < modeInfos.Count(); ++i) {
    const MarathonModeInfo_s& record = *modeInfos[i];
    wchar_t name[128];
    // wcsncpy writes no terminator when the source has 127 or more characters, so the last element
    // is set by hand. A name of 130 characters is looked up by its first 127.
    wcsncpy(name, record.name, 127);
    name[127] = L'\0';
    const int mode = GetModeId(name);
    if (m_modeInfos.count({current, mode}))
      continue;
    Sql condition;
    condition += L"MarathonId = ";
    condition += current;
    condition += L" AND ModeId = ";
    condition += mode;
    // A description already in the table stays as it is, even if the cells or ramps of this record
    // differ.
    if (m_connection.CountRows(L"dbo.MarathonModeInfo", condition.Text()) == 0) {
      // The longest statement built here: about 166 characters of fixed text and up to roughly 140
      // for the values, which fits into the 511 of the Sql buffer.
      Sql insert;
      insert += L"INSERT INTO MarathonModeInfo(MarathonId, ModeId, ParamModeId, PhysModeId, Cell1, Ramp1, Cell2, "
                L"Ramp2, Cell3, Ramp3, Cell4, Ramp4, Cell5, Ramp5, Cell6, Ramp6) VALUES (";
      insert += current;
      insert += L", ";
      insert += mode;
      insert += L", ";
      insert += static_cast<int>(record.baseModeId);
      insert += L", ";
      insert += static_cast<int>(record.physModeId);
      // Appends a cell and a ramp flag per dimension. kDimensions must equal the six pairs named
      // in the column list, or the number of values no longer matches.
      for (unsigned k = 0; k < MarathonModeInfo_s::kDimensions; ++k) {
        insert += L", ";
        insert += static_cast<unsigned>(record.cells[k]);
        insert += record.ramps[k] ? L", 1" : L", 0";
      }
      insert += L")";
      m_connection.ExecuteSqlCommand(insert.Text());
    }
    m_modeInfos.insert({current, mode});
  }

  // These rows belong to a single measurement, so no cache is consulted. The map's keys are
  // distinct and give no duplicates within a call, but the unique index refuses the same ident and
  // mode a second time for a marathon.
  for (const auto& [mode, result] : modes) {
    (void)result;
    Sql insert;
    insert += L"INSERT INTO MarathonModeCounter(MarathonId, FkIdent, ModeId) VALUES (";
    insert += current;
    insert += L", ";
    insert += ident;
    insert += L", ";
    insert += mode;
    insert += L")";
    m_connection.ExecuteSqlCommand(insert.Text());
  }
  return true;
}

// A negative id clears the tables for all marathons, otherwise rows of that one are deleted; 0 is
// an ordinary id here. With -1 and false, the first four statements of kAll run and the counters
// and ids remain. Clearing the ids also removes the seeded row 0, which TabellenErstellen writes
// again.
void CMarathonTableManager::ResetMarathonTables(int marathonId, bool withCountersAndIds) {
  static const wchar_t* const kAll[] = {
      L"DELETE FROM dbo.MarathonModeInfo",      L"DELETE FROM dbo.MarathonDimensions",
      L"DELETE FROM dbo.MarathonParamModeNames", L"DELETE FROM dbo.MarathonPhysModeNames",
      L"DELETE FROM dbo.MarathonModeCounter",   L"DELETE FROM dbo.MarathonId",
  };
  // Same tables in the same order as kAll, because one index serves both. MarathonId stands last
  // since dimensions, mode information and counters refer to it by foreign key.
  static const wchar_t* const kOne[] = {
      L"DELETE FROM dbo.MarathonModeInfo WHERE MarathonId = %d",
      L"DELETE FROM dbo.MarathonDimensions WHERE MarathonId = %d",
      L"DELETE FROM dbo.MarathonParamModeNames WHERE MarathonId = %d",
      L"DELETE FROM dbo.MarathonPhysModeNames WHERE MarathonId = %d",
      L"DELETE FROM dbo.MarathonModeCounter WHERE MarathonId = %d",
      L"DELETE FROM dbo.MarathonId WHERE Id = %d",
  };
  const int count = withCountersAndIds ? 6 : 4;
  for (int i = 0; i < count; ++i) {
    if (marathonId < 0) {
      m_connection.ExecuteSqlCommand(kAll[i]);
    } else {
      CString sql;
      sql.Format(kOne[i], marathonId);
      m_connection.ExecuteSqlCommand(sql);
    }
  }
  // Without this the sets would still report the deleted rows as present, and StoreMarathonInfos
  // would not write them again.
  ResetIdNameCaches();
}

// Works on the caller's connection within a session of its own, which is ended before returning,
// so the caller has to start another for further work. A failed query gives the same answer as
// absent tables.
bool CMarathonTableManager::MarathonTabellenVorhanden(CWunekResultDbConnection& connection) {
  if (!connection.StartSession())
    return false;
  CWunekDbCommand command;
  int count = 0;
  const bool found = connection.SelectCommand(command, kMarathonIdProbe, false) && FirstInt(command, &count);
  command.Close();
  connection.EndSession();
  return found && count > 0;
}

// Removes the counter rows of the given measurements, which has to happen before their MainData
// rows are deleted. Names, dimensions and mode descriptions stay, as they belong to the marathon.
// False means that the tables were not found or no session could be started; an empty set deletes
// nothing and gives true.
bool CMarathonTableManager::DeleteMeasurementRefs(const std::set<int>& idents, CWunekResultDbConnection& connection) {
  if (!MarathonTabellenVorhanden(connection))
    return false;
  if (!connection.StartSession())
    return false;
  for (int ident : idents) {
    // One statement per ident covers its rows for every marathon and mode; an ident without rows
    // deletes nothing.
    CString sql;
    sql.Format(L"DELETE FROM dbo.MarathonModeCounter WHERE FkIdent = %d", ident);
    connection.ExecuteSqlCommand(sql);
  }
  connection.EndSession();
  return true;
}
