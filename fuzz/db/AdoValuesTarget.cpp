// Result sets of any columns, types, NULLs and values, read through an ADO
// recordset's field values: each is a value of its cell's kind or the named
// error of a value that does not convert, never a crash or a read past a cell.
#include <framework/FrameworkCore.h>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"

namespace FuzzAdoValues {

using namespace db::ado;

// Called only with a value that was delivered; a cell that does not convert throws in GetValue,
// before this is entered.
void CheckValue(const db::CResultSet& result, std::size_t row, std::size_t column, const _variant_t& value) {
  const db::Cell& cell = result.At(row, column);
  switch (cell.kind) {
    case db::CellKind::Null: Fuzz::Check(value.vt == VT_NULL, "a NULL is not VT_NULL"); break;
    case db::CellKind::Integer:
      Fuzz::Check(value.vt == VT_I4 && value.lVal == cell.integer, "an integer changed on its way");
      break;
    // Only the type is checked for a real, not its number.
    case db::CellKind::Real: Fuzz::Check(value.vt == VT_R4 || value.vt == VT_R8, "a real is not a real"); break;
    case db::CellKind::Timestamp: Fuzz::Check(value.vt == VT_DATE, "a date-time is not VT_DATE"); break;
    case db::CellKind::Text:
      // The lengths are compared first, so wmemcmp runs only over characters both sides have.
      // SysStringLen counts embedded zeros, so a text cut at one is noticed.
      Fuzz::Check(value.vt == VT_BSTR && SysStringLen(value.bstrVal) == cell.span.length &&
                      wmemcmp(value.bstrVal, result.TextOf(cell), cell.span.length) == 0,
                  "a text changed on its way");
      break;
    case db::CellKind::Bytes: {
      Fuzz::Check(value.vt == (VT_ARRAY | VT_UI1), "binary data is not a byte array");
      // The upper bound is the last index: three bytes give 2, and an empty array gives -1, which
      // the + 1 below turns into length 0.
      LONG high = -1;
      SafeArrayGetUBound(value.parray, 1, &high);
      Fuzz::Check(static_cast<std::size_t>(high + 1) == cell.span.length, "binary data changed its length");
      break;
    }
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::CResultBytes bytes(data, size);
  const db::CResultSet result = bytes.Result();
  // The answer is one shared instance, so this run's result must be set before Execute asks for
  // it.
  FuzzSupport::CRecordingAnswer::Instance().Set(result);
  db::CStatementLog::Clear();

  RecordsetPtr rows = FuzzSupport::CRecordingAnswer::AdoConnection()->Execute(L"SELECT", nullptr, adCmdText);
  Fuzz::Check(rows->GetState() == adStateOpen, "the scripted result did not open");
  Fuzz::Check(rows->GetRecordCount() == static_cast<long>(result.RowCount()), "the record count is not the result's");
  FieldsPtr fields = rows->GetFields();
  std::size_t row = 0;
  // The second condition ends the walk if EOF never comes. With two rows it stops at row 3 at the
  // latest, and the check after the loop then fails because 3 is not 2.
  for (; !rows->GetEOF() && row <= result.RowCount(); rows->MoveNext(), ++row) {
    for (long c = 0; c < fields->GetCount(); ++c) {
      try {
        // The fields object is fetched once and follows the recordset, so after MoveNext the same
        // item gives the next row's value. A conversion error skips the comparison for this cell
        // only, and the walk goes on with the next column.
        CheckValue(result, row, static_cast<std::size_t>(c), fields->GetItem(c)->GetValue());
      } catch (const _com_error& e) {
        Fuzz::Check(e.Error() == DB_E_DATAOVERFLOW || e.Error() == DB_E_CANTCONVERTVALUE,
                    "a value raised an error other than the named ones");
      }
    }
    // By name as well, without regard to case.
    if (fields->GetCount() > 0) {
      // The value itself is dropped here; what counts is that the lookup by name raises no error
      // but the two conversion ones.
      _variant_t name(L"C0");
      try {
        fields->GetItem(name)->GetValue();
      } catch (const _com_error& e) {
        Fuzz::Check(e.Error() == DB_E_DATAOVERFLOW || e.Error() == DB_E_CANTCONVERTVALUE,
                    "a value by name raised an error other than the named ones");
      }
    }
  }
  Fuzz::Check(row == result.RowCount(), "the rows walked are not the result's");
  try {
    // The walk has left the recordset at its end, so there is no current record to read from.
    fields->GetItem(0L)->GetValue();
    Fuzz::Check(false, "a value was read past the last row");
  } catch (const _com_error& e) {
    // Without columns there is no item 0 either, so the lookup may fail with a different error
    // first; any error is accepted then.
    Fuzz::Check(e.Error() == adErrNoCurrentRecord || result.ColumnCount() == 0, "past the end raised another error");
  }
  return 0;
}

const Fuzz::CRegistration registration("adovalues", FuzzOne, {}, 2048);

}  // namespace FuzzAdoValues
