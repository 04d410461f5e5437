// The error catalogues and a measurement's errors as a provider hands them
// over: the input is cut into the rows of the category mapping, of the
// error texts, of the modes and of the errors (any column types, NULLs,
// long texts), each the answer of its statement. Then the catalogues are
// read, the mode results and the defect report made, and the service copied.
// Checked: the category table points into the records, mode results are
// system codes, the report has no more lines than error rows, each line's
// group and result code are its code's, the lines format within their
// buffer, copies answer alike, and no session stays begun.
#include <framework/FrameworkCore.h>

#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/results/ResultDbErrorInfoService.h"
#include "ambrosk/results/ResultDbIdNameService.h"
#include "ScriptedConnection.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"

#include <algorithm>
#include <map>
#include <memory>

namespace FuzzErrorList {

CWunekDbConnection& Connection() { return FuzzAmbrosk::ScriptedConnection(); }

// Names for the ids 0-7 of the tables the lines name, instances with and
// without a sensor behind a comma.
const CResultDbIdNameService& Names() {
  static CResultDbIdNameService* names = [] {
    auto* service = new CResultDbIdNameService;
    const wchar_t* const instances[] = {L"AK4,S1", L",S1", L"A,B,C", L"AK5", L"", L",", L"x,", L"\xD83D\xDE00,s"};
    for (int id = 0; id < 8; ++id) {
      service->IdNameTable(CResultDbIdNameService::InstanceTable).AddEntry(instances[id], id);
      for (unsigned table : {CResultDbIdNameService::ModeTable, CResultDbIdNameService::InstrumentTable,
                             CResultDbIdNameService::LocationTable, CResultDbIdNameService::InstrParamTable,
                             CResultDbIdNameService::UnitTable}) {
        CString name;
        name.Format(L"n%u-%d", table, id);
        service->IdNameTable(table).AddEntry(name, id);
      }
    }
    return service;
  }();
  return *names;
}

void CheckLookups(const CResultDbErrorInfoService& service) {
  for (const auto& [code, record] : service.ErrorCategoryTable()) {
    Fuzz::Check(record != nullptr && service.ExtInfoForError(code) == record, "a category without its record");
    Fuzz::Check(service.ExtErrorCodeForError(code) == record->ExternalCode, "an external code not the record's");
    Fuzz::Check(service.DbResultCodeforError(code) == record->ResultCode, "a result code not the record's");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 5)
    return 0;
  // Four lengths, then the five parts: mapping, texts, modes, the per-mode
  // first error, the error rows.
  const std::uint8_t* part = data + 4;
  std::size_t left = size - 4;
  db::CResultSet results[5];
  for (int i = 0; i < 5; ++i) {
    const std::size_t length = i < 4 ? std::min<std::size_t>(4u * data[i], left) : left;
    FuzzSupport::CResultBytes bytes(part, length);
    results[i] = bytes.Result();
    part += length;
    left -= length;
  }
  CWunekDbConnection& connection = Connection();
  Fuzz::Check(connection.Connected(), "the scripted connection did not open");
  const std::shared_ptr<db::CRecordingScript> script = db::CRecordingScript::Find(L"fuzz");
  script->rules.clear();
  script->Answer(L"ErrorCategoryMapping", results[0]);
  script->Answer(L"ErrorCodes", results[1]);
  script->Answer(L"ModesPerMeasurement", results[2]);
  script->Answer(L"SELECT FkInternCode", results[3]);
  script->Answer(L"ErrorData", results[4]);
  db::CStatementLog::Clear();

  CResultDbErrorInfoService service;
  const bool read = service.ReadInfoTables(&connection, true);
  Fuzz::Check(read == service.IsRead(), "the read flag disagrees with the read");
  Fuzz::Check(service.ErrorCategoryTable().size() <= results[0].RowCount(), "more categories than mapping rows");
  CheckLookups(service);
  Fuzz::Check(!connection.SessionOpen(), "a session was left begun");

  std::map<int, int> modes;
  const bool mapped = service.GenerateModeResultMap(&connection, 5, modes);
  Fuzz::Check(read || !mapped, "mode results before the catalogues");
  Fuzz::Check(modes.size() <= results[2].RowCount(), "more modes than mode rows");
  for (const auto& [mode, result] : modes)
    Fuzz::Check(result >= 0 && result <= 4, "a mode result outside the system's codes");
  Fuzz::Check(!connection.SessionOpen(), "a session was left begun");

  static CResultDbErrorInfoService::FehlerReservoir lines;  // reused across inputs
  CResultDbErrorInfoService::FehlerList list;
  const int count = service.GenerateErrorList(&connection, 5, list, lines, Names());
  Fuzz::Check(count == static_cast<int>(list.GetCount()), "the count is not the list's");
  Fuzz::Check(static_cast<std::size_t>(count) <= results[4].RowCount(), "more lines than error rows");
  Fuzz::Check(read || count == 0, "lines before the catalogues");
  CString text;
  for (POSITION at = list.GetHeadPosition(); at;) {
    const CRdbFehlerBerichtEintrag* line = list.GetNext(at);
    const auto* record = service.ExtInfoForError(line->ErrorCode);
    Fuzz::Check(line->Group == (record ? record->Category : -1) && line->ResultCode == (record ? record->ResultCode : 0),
                "a line's group or result code is not its code's");
    line->FehlerberichtsZeileErstellen(text, nullptr);
    Fuzz::Check(text.GetLength() < 500, "a line longer than its buffer");
  }
  Fuzz::Check(!connection.SessionOpen(), "a session was left begun");

  CResultDbErrorInfoService copy(service);
  CheckLookups(copy);
  Fuzz::Check(copy.ErrorCategoryTable().size() == service.ErrorCategoryTable().size(), "a copy lost categories");
  for (const auto& [code, record] : copy.ErrorCategoryTable())
    Fuzz::Check(record != service.ExtInfoForError(code), "a copy points into its source's records");
  return 0;
}

const Fuzz::CRegistration registration("errorlist", FuzzOne,
                                       {"ErrorCategoryMapping", "ErrorCodes", "ModesPerMeasurement"});

}  // namespace FuzzErrorList
