// The connection of Ambrosk's row-reading targets: opened once per process
// on the recording script of FuzzSupport::CRecordingAnswer, never closed.
#pragma once

#include "ambrosk/connection/WunekDbConnection.h"
#include "support/RecordingResult.h"

namespace FuzzAmbrosk {

inline CWunekDbConnection& ScriptedConnection() {
  static CWunekDbConnection* connection = [] {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script
    db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::None, true, L"Script=fuzz;"}});
    auto* opened = new CWunekDbConnection;
    opened->OpenSqlServerDb(L"SRV", L"fuzz", L"sa", L"pw", false, 5, 30, CWunekDbConnection::ProviderMsOleDbSql,
                            nullptr, nullptr);
    return opened;
  }();
  return *connection;
}

}  // namespace FuzzAmbrosk
