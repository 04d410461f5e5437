// Rows of any columns, types, NULLs and values answered to the ADO writers'
// queries, with the columns named as MainData's and BlobInfo's: the lookup
// of a measurement reports a row only when it read all four values and
// leaves its outputs alone otherwise, the blob probe and the serial-length
// probe never raise, and a row read into a writer's record fails only with
// the object model's named errors.
#include <framework/FrameworkCore.h>
#include <framework/MessageBox.h>

#include <comdef.h>

#include <string>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/writers/AdoDataBlobTable.h"
#include "wessamir/writers/AdoDataMainTable.h"

namespace FuzzAdoWriterRows {

const wchar_t* const kMainColumns[] = {L"PkIdent", L"Result",    L"TestKind", L"Property", L"Serial",  L"Ordinal",
                                       L"Type",    L"BaseType",  L"TypeClass", L"TestBench", L"Factory", L"Time"};
const wchar_t* const kInfoColumns[] = {L"FkIdent", L"BlobType", L"BackupStatus", L"BackupMedium"};

bool NamedReadError(HRESULT error) {
  return error == DB_E_DATAOVERFLOW || error == DB_E_CANTCONVERTVALUE || error == DISP_E_TYPEMISMATCH ||
         error == DISP_E_OVERFLOW || error == E_INVALIDARG || error == db::ado::adErrItemNotFound ||
         error == db::ado::adErrNoCurrentRecord || error == db::ado::adErrObjectClosed;
}

struct Writers {
  Writers() {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
    settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
    AfxSetMessageBoxSuppressed(true);
  }
  CDatabaseConnectionData settings;
  CAdoDataMainTable main{&settings};
  CAdoDataBlobTable blobs{&settings};
  CAdoDataBlobInfoTable info{&settings};
};

Writers& TheWriters() {
  static Writers writers;
  return writers;
}

template <class Table>
void ReadRows(Table& table, const wchar_t* name) {
  try {
    if (table.Open(name) == 1)
      table.ReadRecord();
  } catch (const _com_error& e) {
    Fuzz::Check(NamedReadError(e.Error()), "a record read raised an error other than the named ones");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::CResultBytes bytes(data, size);
  db::CResultSet result = bytes.Result();
  Writers& writers = TheWriters();

  db::CResultSet mainRows = result;
  for (std::size_t c = 0; c < mainRows.columns.size() && c < 12; ++c)
    mainRows.columns[c].name = kMainColumns[c];
  FuzzSupport::CRecordingAnswer::Instance().Set(mainRows);
  int ident = -7, resultCode = -7, kind = -7, property = -7;
  const bool found = writers.main.FindMeasurement(ident, resultCode, kind, property);
  Fuzz::Check(!(found && writers.main.LookupFailed()), "a failed lookup reported a row");
  if (!found)
    Fuzz::Check(ident == -7 && resultCode == -7 && kind == -7 && property == -7,
                "a lookup without a row changed its outputs");
  if (found)
    Fuzz::Check(mainRows.RowCount() > 0, "a lookup reported a row of an empty result");
  writers.main.ReadSerialColumnLength();
  writers.main.m_serialMaxLength = 50;
  writers.blobs.BlobExists(42, 77);
  ReadRows(writers.main, L"MainData");

  db::CResultSet infoRows = result;
  for (std::size_t c = 0; c < infoRows.columns.size() && c < 4; ++c)
    infoRows.columns[c].name = kInfoColumns[c];
  FuzzSupport::CRecordingAnswer::Instance().Set(infoRows);
  ReadRows(writers.info, L"BlobInfo");
  db::CStatementLog::Clear();
  return 0;
}

const Fuzz::CRegistration registration("adowriterrows", FuzzOne, {}, 2048);

}  // namespace FuzzAdoWriterRows
