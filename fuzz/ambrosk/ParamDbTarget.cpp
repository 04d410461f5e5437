// Rows of the parameter database's tables as a foreign database hands them
// over: the first byte picks the reader (sea-table rows, "LimCValue",
// "LimSValue", the application-signal tables, the test-setup tables) and how
// the columns are named, the rest gives the columns (types, sizes) and the
// rows. Checked: texts stay inside their row buffers, what the readers hold
// agrees with itself, and copies answer like their sources.
#include <framework/FrameworkCore.h>

#include <fannulo/ResourceSea.h>

#include "ambrosk/paramdb/WunekDbAppSignalTable.h"
#include "ambrosk/paramdb/WunekDbLimitTables.h"
#include "ambrosk/paramdb/WunekDbTestSetupService.h"
#include "ambrosk/paramdb/WunekParamDbServices.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"

#include <cwchar>
#include <vector>

namespace FuzzParamDb {

// The names a reader looks up, and a few it does not know.
const std::vector<std::vector<const wchar_t*>> kColumnNames = {
    {L"ResName", L"ListIdx", L"ResValues", L"LineIdx"},
    {L"TypeId", L"BenchId", L"ModeId", L"InstrumentId", L"AnaChanId", L"LocationId", L"InstrParamId",
     L"ApplicationSignalId", L"EvalOn", L"MinBoundIdx", L"MaxBoundIdx", L"LimitType", L"limittype", L"FixLimitIdx"},
    {L"AnaChanId"},
    {L"Id", L"Name", L"Kind"},
    {L"TypeId", L"BenchId", L"ParamProcedure", L"ParamProcId", L"ModeId", L"InstrumentId", L"AnaChanId",
     L"LocationId", L"InstrParamId", L"ApplicationSignalId"},
};

// A services object that shows its row buffers.
class CParamDbRows : public CWunekParamDbServices {
public:
  bool Inside() const {
    // wcsnlen stops at the capacity it is given and returns it when it meets no terminator, so a
    // result strictly below the capacity proves that the text ends inside its buffer.
    return wcsnlen(m_name, m_nameCapacity) < m_nameCapacity && wcsnlen(m_values, m_valuesCapacity) < m_valuesCapacity;
  }
};

// The script and the connection that reads from it, kept together. The script is registered and
// the driver entry names it before the database is opened, because the entry refers to it only by
// the text "paramdbfuzz". FuzzOne swaps the rules later without reopening.
struct Script {
  std::shared_ptr<db::CRecordingScript> script = std::make_shared<db::CRecordingScript>();
  CWunekDbConnection connection;
  Script() {
    db::CRecordingScript::Register(L"paramdbfuzz", script);
    db::CDriverTable::Set(L"Microsoft.ACE.OLEDB.12.0", {{db::Dialect::None, true, L"Script=paramdbfuzz;"}});
    connection.OpenAccessDb(L"C:\\Fuzz\\FuzzQdb.mdb");
  }
};

Script& TheScript() {
  // Opened once for the whole run, never closed.
  static Script* script = new Script;
  return *script;
}

// Loops rather than ending one session, so that nested begins are undone too; does nothing when no
// session is open.
void EndSessions(CWunekDbConnection& connection) {
  while (connection.SessionOpen())
    connection.EndSession();
}

void CheckSea(CWunekDbConnection& connection) {
  CParamDbRows rows;
  CResourceSea sea;
  sea.Create();
  Fuzz::Check(rows.LoadResSeaAs(&sea, L"FuzzSea", &connection), "a sea table that opened did not load");
  Fuzz::Check(rows.Inside(), "a row text ran past its buffer");
  CString name;
  for (POSITION at = sea.GetEntriesStartPosition(); at;) {
    sea.GetNextEntry(name, at);
    // The limit counts the terminator: 511 characters is the longest identifier accepted.
    Fuzz::Check(name.GetLength() < 512, "an identifier longer than the name buffer");
  }
  Fuzz::Check(!connection.SessionOpen(), "the load left a session begun");
}

// Takes the column count of the scripted answer to bound the position the table reports for
// LimitType. Position 0 means the column was not found, and then each row must keep the defaults 0
// and -1.
void CheckLimC(CWunekDbConnection& connection, int columns) {
  CWunekDbLimCValueTable table;
  const bool read = table.ReadData(&connection);
  EndSessions(connection);
  Fuzz::Check(read || table.GetTableMap().empty(), "a failed read kept rows");
  // With 14 columns the position may be at most 13.
  Fuzz::Check(table.LimitTypeColumn() >= 0 && table.LimitTypeColumn() < columns, "LimitType without a column after it");
  for (const auto& [key, row] : table.GetTableMap()) {
    // A key with -1 in at least one of its eight indices may be absent from the collection; a key
    // without one must be there.
    Fuzz::Check(table.GetIdCollection().contains(key) || std::count(key.idx, key.idx + 8, -1) > 0,
                "a key read is not collected");
    if (table.LimitTypeColumn() == 0)
      Fuzz::Check(row.fix_limit_type == 0 && row.fix_limit_idx == -1, "a limit type without its column");
  }
  CWunekDbLimCValueTable copy(table);
  Fuzz::Check(copy.GetTableMap().size() == table.GetTableMap().size(), "a copy lost rows");
  CQIdx8Set all;
  all.insert(QIdx8(), true);
  std::list<QIdx8> keys;
  unsigned other = 0, type1 = 0;
  // Counting and collecting take the same filter set and must arrive at the same number.
  Fuzz::Check(table.UsageCount(all, other, type1) == table.CollectKeys(all, keys, -1), "counts disagree");
  auto it = table.GetTableMapBegin();
  // The search resumes at the iterator, so a hit has to be stepped over or it would be found again
  // without end.
  while (table.FindNextPolygonReference(7, it, -1))
    ++it;
}

void CheckLimS(CWunekDbConnection& connection, std::size_t rows) {
  CWunekDbLimSValueTable table;
  const bool read = table.ReadData(&connection);
  Fuzz::Check(read || table.GetTableMap().empty(), "a failed read kept rows");
  Fuzz::Check(table.GetTableMap().size() <= rows, "more limits than rows");
  // No EndSessions comes before this check, unlike in CheckLimC: a session still open here is a
  // failure, not something to tidy up.
  Fuzz::Check(!connection.SessionOpen(), "the scalar read began the connection's session");
}

void CheckAppSignals(CWunekDbConnection& connection) {
  CWunekDbAppSignalTable table;
  const bool read = table.ReadData(&connection);
  EndSessions(connection);
  if (read)
    for (const auto& entry : table.GetIdNameMap()) {
      Fuzz::Check(table.GetTableMap().count(entry.first) == 1, "a signal without a record");
      QVAppSignalProperty record;
      CString name;
      Fuzz::Check(table.GetAppSigInfos(entry.first, name, record), "a named signal has no information");
      // Several ids may share a name. If 3 and 9 do, an answer of 9 fails at entry 3.
      Fuzz::Check(table.GetAppSigId(entry.second) <= entry.first, "a name is not found by its smallest id");
    }
}

// Records the source's answers, destroys the source and only then asks the copy, so a copy that
// still pointed into its source would read freed memory. The result of ReadData is not looked at:
// a partly read service must copy just as well.
void CheckSetups(CWunekDbConnection& connection) {
  auto service = std::make_unique<CWunekDbTestSetupService>();
  service->ReadData(&connection);
  EndSessions(connection);
  CWunekDbTestSetupService copy(*service);
  std::vector<CQIdx8Set> answers;
  for (int parameter : {-1, 0, 1, 55}) {
    CQIdx8Set set;
    service->GetIpParamUsageSet(parameter, set);
    answers.push_back(set);
  }
  service.reset();
  std::size_t i = 0;
  // Must list the same parameters in the same order as the loop above, since answers are matched
  // by position.
  for (int parameter : {-1, 0, 1, 55}) {
    CQIdx8Set set;
    copy.GetIpParamUsageSet(parameter, set);
    Fuzz::Check(set.TypeSet() == answers[i].TypeSet() && set.BenchSet() == answers[i].BenchSet(),
                "a copy answers otherwise than its source");
    ++i;
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  // One byte drives both choices: 13 gives reader 3 and shift 1.
  const unsigned reader = data[0] % 5, shift = data[0] >> 3;
  FuzzSupport::CResultBytes bytes(data + 1, size - 1);
  db::CResultSet result = bytes.Result();
  const auto& names = kColumnNames[reader];
  // Columns within the length of the name list are always renamed, rotated by shift; later ones
  // only where the shift bit for c % 5 is set. With reader 3 and shift 1, columns 0 to 2 become
  // Name, Kind, Id, column 3 keeps its own name, and column 5 becomes a second Id.
  for (std::size_t c = 0; c < result.columns.size(); ++c)
    if ((shift >> (c % 5)) & 1 || c < names.size())
      result.columns[c].name = names[(c + shift) % names.size()];
  Script& script = TheScript();
  // The script outlives the input, so rules of the previous one would still answer.
  script.script->rules.clear();
  if (reader == 4 && (data[0] & 0x80))
    script.script->Fail(L"TpIpParam", L"42S02", L"no such table");
  script.script->Answer(L"", result);
  db::CStatementLog::Clear();
  CWunekDbConnection& connection = script.connection;
  Fuzz::Check(connection.Connected(), "the scripted connection did not open");
  switch (reader) {
    case 0: CheckSea(connection); break;
    case 1: CheckLimC(connection, static_cast<int>(result.ColumnCount())); break;
    case 2: CheckLimS(connection, result.RowCount()); break;
    case 3: CheckAppSignals(connection); break;
    default: CheckSetups(connection); break;
  }
  // The next input uses the same connection, and CheckSea and CheckLimS fail on a session carried
  // over.
  EndSessions(connection);
  return 0;
}

const Fuzz::CRegistration registration("paramdb", FuzzOne);

}  // namespace FuzzParamDb
