// Writing one measurement's 2,000 single values: CProtocolTable::AddNewRows
// with every name already in the id caches (the delete and the batched
// inserts in one transaction) against one prepared INSERT with bound values,
// executed 2,000 times in one transaction through the same SQLite ODBC
// driver, after the same delete. The rows of both are checked, and the log
// of one write: BEGIN, the DELETE, at most eight batch commands, COMMIT.
#include "BenchHarness.h"
#include "PlainOdbc.h"
#include "SQLiteBench.h"

#include <db/db.h>
#include <fannulo/SeaBase.h>
#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/PalvornTabBaseStore.h>
#include <wessamir/wessamir.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Times writing one measurement's single values through CProtocolTable against a prepared INSERT
// executed row by row, both into the same SQLite table. Two writes through the table warm its id
// caches; the same table object then supplies the ids for the baseline rows and is the one
// measured, so it must live from the warm-up to the end. Before the timing, one write is checked
// against the statement log, and afterwards the rows of both writers are counted.
constexpr int kEntries = 2000;
constexpr int kModes = 20;
constexpr int kParameters = 100;
// Two idents keep the writers' rows apart in one table, so neither DELETE touches the other's. The
// literals 4711 and 4712 also stand in the SQL text below and have to change with these.
constexpr long kBenchIdent = 4711;
constexpr long kPlainIdent = 4712;

// The rows of the store as the table writes them, its ids looked up once.
struct PlainRow {
  SQLINTEGER ids[6];
  SQLREAL values[4];
  SQLINTEGER unit, extra;
};

bool PlainWrite(SQLHDBC dbc, const std::vector<PlainRow>& rows) {
  auto direct = [dbc](const wchar_t* sql) {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    // A delete of no rows answers SQL_NO_DATA.
    const SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(sql)), SQL_NTS);
    const bool ok = SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
  };
  // The && keeps the DELETE from running outside a transaction when BEGIN fails.
  bool ok = direct(L"BEGIN") && direct(L"DELETE FROM ProtocolData WHERE FkIdent = 4712");
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
  const wchar_t insert[] =
      L"INSERT INTO ProtocolData (FkIdent,FkMode,FkChannel,FkLocation,FkInstrument,FkParameter,Value,ULimit,LLimit,"
      L"Position,FkUnit,FkExtra) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
  ok = ok && SQL_SUCCEEDED(SQLPrepareW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(insert)), SQL_NTS));
  // The parameters are bound once to this buffer; ODBC reads it at each SQLExecute, so a row is
  // sent by copying it in, and the buffer must stay in place as long as the statement is executed.
  PlainRow current{};
  for (SQLUSMALLINT c = 0; c < 6; ++c)
    SQLBindParameter(stmt, c + 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &current.ids[c], 0, nullptr);
  // c + 7 continues after the six ids: parameters 7 to 10 are Value, ULimit, LLimit and Position.
  for (SQLUSMALLINT c = 0; c < 4; ++c)
    SQLBindParameter(stmt, c + 7, SQL_PARAM_INPUT, SQL_C_FLOAT, SQL_REAL, 0, 0, &current.values[c], 0, nullptr);
  SQLBindParameter(stmt, 11, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &current.unit, 0, nullptr);
  SQLBindParameter(stmt, 12, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &current.extra, 0, nullptr);
  for (const PlainRow& row : rows) {
    if (!ok)
      break;
    current = row;
    ok = SQL_SUCCEEDED(SQLExecute(stmt));
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  // COMMIT comes first in the expression so that it is sent after a failed row too and the
  // transaction is not left open for the next round.
  return direct(L"COMMIT") && ok;
}

// -1 stands for no result row; an ident without rows gives 0, as COUNT(*) returns one row.
long RowsOf(const CDatabaseConnectionData& settings, long ident) {
  CDatabaseAccessor accessor(settings);
  CDatabaseColumnLong count(L"n");
  CString sql;
  sql.Format(L"SELECT COUNT(*) AS n FROM ProtocolData WHERE FkIdent = %ld", ident);
  CDatabaseReader reader = accessor.GetDatabaseReader(sql, {&count});
  return reader->Empty() ? -1 : count.m_value;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("wessamir_protocolrows");
  CSeaBase::InitMemoryOnly();
  const std::wstring path = sqlitebench::NewDatabaseFile(L"protocolrows");
  {
    CDatabaseConnectionData settings = sqlitebench::Settings(path);
    {
      CDatabaseAccessor setup(settings);
      setup.ExecuteSqlCommand(
          L"CREATE TABLE ProtocolData (FkIdent INT NOT NULL, FkMode INT, FkChannel INT, FkLocation INT, "
          L"FkInstrument INT, FkParameter INT, Value REAL, ULimit REAL, LLimit REAL, Position REAL, FkUnit INT, "
          L"FkExtra INT)");
      for (const wchar_t* table : {L"ModeId", L"InstanceId", L"LocationId", L"InstrumentId", L"InstrParamId",
                                   L"UnitId", L"ExtraPInfoId"})
        setup.ExecuteSqlCommand(CString(L"CREATE TABLE ") + table + L" (ID INT PRIMARY KEY NOT NULL, Text NVARCHAR(255))");
    }

    // 2,000 entries are 20 modes times 100 parameters. Entry 40 gets the value 60 + 3 * 0.25 =
    // 60.75 and position 40; values stay between 60 and 69.
    sqlitebench::SingleValueStore store(kEntries, kModes, kParameters, [](int i, CEzakeweStore::CEintrag& e) {
      e.value = 60.0f + static_cast<float>(i % 37) * 0.25f;
      e.learnedMean = 58.5f;
      e.position = static_cast<float>(i % 400);
    });
    CProtocolTable table(settings);
    // The first write fills the id tables and their caches; its misses
    // raise the new-id flag, so the second reloads the mode map once.
    table.AddNewRows(kBenchIdent, store.values);
    table.AddNewRows(kBenchIdent, store.values);

    // The same rows for the baseline, in the table's order.
    std::vector<PlainRow> rows;
    // The ids come from the table's own lookups, outside the timing, so the baseline pays for
    // writing alone.
    for (std::uint64_t i = 0; i < store.values->Anzahl(); ++i) {
      const CEzakeweStore& s = *store.values;
      PlainRow row{};
      row.ids[0] = kPlainIdent;
      row.ids[1] = table.GetModeId(s.EintragMode(i)).ID();
      row.ids[2] = table.GetChannelId(s.EintragChanPlusSensor(i)).ID();
      row.ids[3] = table.GetLocationId(s.EintragLocation(i)).ID();
      row.ids[4] = table.GetInstrumentId(s.EintragInstrument(i)).ID();
      row.ids[5] = table.GetParameterId(s.EintragParameter(i)).ID();
      row.values[0] = s.EintragWert(i);
      row.values[1] = s.EintragGrenze(i);
      row.values[2] = s.EintragLernmittel(i);
      row.values[3] = s.EintragPosition(i);
      row.unit = 1;
      row.extra = 1;
      rows.push_back(row);
    }

    db::CStatementLog::Clear();
    table.AddNewRows(kBenchIdent, store.values);
    const std::vector<std::wstring> log = db::CStatementLog::Texts();
    int batches = 0;
    for (const std::wstring& text : log)
      batches += text.rfind(L"INSERT INTO ProtocolData", 0) == 0;
    // The size is tested first, so log[1] exists when it is read. Three entries are BEGIN, DELETE
    // and COMMIT; with 8 batches the log has 11, and one further statement breaks the equation.
    if (log.size() < 3 || log.front() != L"BEGIN TRAN" ||
        log[1] != L"DELETE FROM ProtocolData WHERE [FkIdent] = 4711" || log.back() != L"COMMIT TRAN" ||
        batches != static_cast<int>(log.size()) - 3)
      goals.Fail("the log of one write is not BEGIN, the DELETE, the batches and COMMIT");
    goals.AtMost("batch commands of one write of 2,000 values", batches, 8, "");

    bench::CPlainSqlite plain(path);
    bool plainOk = true;
    bench::Harness harness(7, 1);
    // PlainWrite stands before plainOk in its &&, so a round is written and timed even after an
    // earlier one has failed, and the failure is kept.
    const std::vector<bench::Result> results = harness.RunInTurn(
        {{"prepared INSERT, bound values, one transaction", [&] { plainOk = PlainWrite(plain.Handle(), rows) && plainOk; }},
         {"CProtocolTable::AddNewRows, names cached", [&] { table.AddNewRows(kBenchIdent, store.values); }}});
    harness.Print();
    plain.Close();
    if (!plainOk)
      goals.Fail("the plain inserts failed");
    // Each round replaces the rows of its ident, so 2,000 remain however many rounds ran.
    if (RowsOf(settings, kBenchIdent) != kEntries || RowsOf(settings, kPlainIdent) != kEntries)
      goals.Fail("a write did not leave 2,000 rows");
    goals.AtMost("AddNewRows of 2,000 single values / one prepared INSERT with bound values",
                 results[1].medianNs / results[0].medianNs, 3.0);
  }
  DeleteFileW(path.c_str());
  CSeaBase::Cleanup();
  return goals.Finish();
}
