// Result sets of any columns, types, NULLs and values read into each column
// kind: every read gives a value of the column's kind or one of the named
// conversion errors; a text read never passes its 255 characters.
#include <framework/FrameworkCore.h>

#include <comdef.h>

#include <cwchar>
#include <string>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseColumn.h"

namespace FuzzColumnValues {

using namespace db::ado;

// The facade's own two, and what the variant conversion answers (a byte
// array asked for a number gives E_INVALIDARG under Wine).
bool NamedReadError(HRESULT error) {
  return error == DB_E_DATAOVERFLOW || error == DB_E_CANTCONVERTVALUE || error == DISP_E_TYPEMISMATCH ||
         error == DISP_E_OVERFLOW || error == E_INVALIDARG;
}

void Read(CDatabaseColumn& column, RecordsetPtr& rows) {
  try {
    column.ReadValue(&rows);
  } catch (const _com_error& e) {
    Fuzz::Check(NamedReadError(e.Error()), "a column read raised an error other than the named ones");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::CResultBytes bytes(data, size);
  const db::CResultSet result = bytes.Result();
  FuzzSupport::CRecordingAnswer::Instance().Set(result);
  db::CStatementLog::Clear();

  RecordsetPtr rows = FuzzSupport::CRecordingAnswer::AdoConnection()->Execute(L"SELECT", nullptr, adCmdText);
  Fuzz::Check(rows->GetState() == adStateOpen, "the scripted result did not open");
  const long columns = rows->GetFields()->GetCount();
  std::size_t row = 0;
  for (; !rows->GetEOF() && row <= result.RowCount(); rows->MoveNext(), ++row) {
    for (long c = 0; c < columns; ++c) {
      const CString name = (L"c" + std::to_wstring(c)).c_str();
      CDatabaseColumnLong asLong(name);
      CDatabaseColumnFloat asFloat(name);
      CDatabaseColumnString asText(name);
      CDatabaseColumnTime asTime(name);
      Read(asLong, rows);
      Read(asFloat, rows);
      Read(asText, rows);
      Read(asTime, rows);
      Fuzz::Check(asText.m_value.GetLength() <= CDatabaseColumnString::kBufferLength &&
                      std::wcscmp(asText.m_value, asText.Buffer()) == 0,
                  "a text read passed its buffer");
      // Every literal renders, whatever was read.
      Fuzz::Check(!asLong.ValueAsSql().IsEmpty() && !asFloat.ValueAsSql().IsEmpty() &&
                      asText.ValueAsSql().GetLength() >= 3 && asTime.ValueAsSql().GetLength() == 21,
                  "a literal did not render");
    }
  }
  Fuzz::Check(row == result.RowCount(), "the rows walked are not the result's");
  return 0;
}

const Fuzz::CRegistration registration("columnvalues", FuzzOne, {}, 2048);

}  // namespace FuzzColumnValues
