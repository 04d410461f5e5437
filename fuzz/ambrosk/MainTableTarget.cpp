// Rows of dbo.MainData as a provider hands them over: any column types,
// NULLs, texts longer than the serial's 200 characters, text or numbers in
// [Time]. Half the inputs are held to the twelve columns the entry binds.
// The entries never outnumber the rows, every serial ends inside its field,
// a copy of the table holds the same rows, and no session stays begun.
#include <framework/FrameworkCore.h>

#include "ambrosk/results/ResultDbMainTable.h"
#include "ambrosk/connection/WunekDbConnection.h"
#include "ScriptedConnection.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"

#include <cwchar>
#include <vector>

namespace FuzzMainTable {

CWunekDbConnection& Connection() { return FuzzAmbrosk::ScriptedConnection(); }

void CheckEntries(const CResultDbMainTable& table, std::size_t rows) {
  Fuzz::Check(table.Count() <= rows, "more entries than rows");
  Fuzz::Check(table.Count() <= table.Capacity(), "more entries than slots");
  for (unsigned i = 0; i < table.Count(); ++i) {
    const CResultDbMainTableEntry* entry = table[i];
    Fuzz::Check(entry != nullptr, "an entry in use without its object");
    Fuzz::Check(wcsnlen(entry->Serial, CResultDbMainTableEntry::kSerialLength + 1) <=
                    CResultDbMainTableEntry::kSerialLength,
                "a serial runs past its field");
    Fuzz::Check(entry->Time >= 0, "a negative test time");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1)
    bytes[0] = 11;  // twelve columns
  FuzzSupport::CResultBytes input(bytes.data(), bytes.size());
  const db::CResultSet result = input.Result();
  FuzzSupport::CRecordingAnswer::Instance().Set(result);
  db::CStatementLog::Clear();
  CWunekDbConnection& connection = Connection();
  Fuzz::Check(connection.Connected(), "the scripted connection did not open");

  static CResultDbMainTable table;  // kept across inputs: its entries are reused
  const bool read = table.ReadData(&connection, static_cast<int>(data[0]) - 128);
  Fuzz::Check(read == (table.Count() != 0), "the result disagrees with the count");
  CheckEntries(table, result.RowCount());
  Fuzz::Check(!connection.SessionOpen(), "a session was left begun");

  CResultDbMainTable copy(table);
  Fuzz::Check(copy.Count() == table.Count(), "a copy holds another number of rows");
  for (unsigned i = 0; i < copy.Count(); ++i) {
    Fuzz::Check(copy[i] != table[i], "a copy shares an entry");
    Fuzz::Check(copy[i]->PkIdent == table[i]->PkIdent && copy[i]->Time == table[i]->Time &&
                    wcscmp(copy[i]->Serial, table[i]->Serial) == 0,
                "a copied entry differs");
  }
  return 0;
}

const Fuzz::CRegistration registration("maintable", FuzzOne);

}  // namespace FuzzMainTable
