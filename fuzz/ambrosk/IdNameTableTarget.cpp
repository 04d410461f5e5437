// Rows of an id/name table as the database hands them over: the bytes pick
// the id, name and extra columns, then give the columns (types, sizes) and
// the rows. The same rows go through one table's read and through the
// service's whole read, property tables included. Names and ids stay of
// equal length, every listed id is mapped, every name read is non-empty,
// and the extra map names only mapped ids.
#include <framework/FrameworkCore.h>

#include "ambrosk/idname/WunekDbIdNameService.h"
#include "ScriptedConnection.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"

namespace FuzzIdNameTable {

void CheckTable(const CWunekDbIdNameTable& table, bool read) {
  const CStringArray& names = table.AllNames();
  Fuzz::Check(static_cast<std::uint32_t>(names.GetSize()) == table.NameIdCount(), "names and ids differ in length");
  Fuzz::Check(table.GetCount() <= static_cast<std::uint64_t>(names.GetSize()), "more ids mapped than listed");
  const std::int32_t* ids = table.AllNameIds();
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    Fuzz::Check(table.Contains(ids[i]), "a listed id is not mapped");
    Fuzz::Check(!read || !names[i].IsEmpty(), "a row read left an empty name");
  }
  for (const auto& [id, name] : table.TheMap()) {
    const int found = table.GetId(name);
    // -1 is an answer as well as an id a row may hold.
    const bool minusOne = found == -1 && table.Contains(-1) && table.GetName(-1) == name;
    Fuzz::Check(minusOne || (found != -1 && found <= id && table.GetName(found) == name),
                "a mapped name is not found by its smallest id");
  }
  for (const auto& entry : table.ThePlusMap())
    Fuzz::Check(table.Contains(entry.first), "an extra value of an id not mapped");
}

CWunekDbConnection& Connection() { return FuzzAmbrosk::ScriptedConnection(); }

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 1)
    return 0;
  const unsigned idColumn = 1 + data[0] % 4, nameColumn = 1 + (data[0] >> 2) % 4, extraColumn = (data[0] >> 4) % 5;
  FuzzSupport::CResultBytes bytes(data + 1, size - 1);
  FuzzSupport::CRecordingAnswer::Instance().Set(bytes.Result());
  db::CStatementLog::Clear();
  CWunekDbConnection& connection = Connection();
  Fuzz::Check(connection.Connected(), "the scripted connection did not open");

  CWunekDbIdNameTable table;
  table.IgnoreSpecialId(0, (data[0] & 0x80) != 0);
  connection.StartSession();
  Fuzz::Check(table.ReadData(&connection, L"T", idColumn, nameColumn, extraColumn) == 0, "an opened table read failed");
  CheckTable(table, true);
  Fuzz::Check(extraColumn != 0 || table.ThePlusMap().empty(), "an extra map without an extra column");
  table.AddEntry(L"added", static_cast<int>(size) - 100);
  CheckTable(table, false);
  connection.EndSession();

  CWunekDbIdNameService service;
  const int result = service.ReadData(&connection);
  Fuzz::Check(result == 0 || result == 2, "the service read ended in an unknown result");
  if (result != 0)
    connection.EndSession();
  for (unsigned i = 0; i < CWunekDbIdNameService::kTableCount; ++i)
    CheckTable(service.IdNameTable(i), true);
  CString text;
  const int key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  service.FormatQIdx8Text(key, text);
  Fuzz::Check(!connection.SessionOpen(), "a session was left begun");
  return 0;
}

const Fuzz::CRegistration registration("idnametable", FuzzOne);

}  // namespace FuzzIdNameTable
