// Result sets of any columns, types, NULLs and values, read through the
// facade's accessors as the row readers do: every text ends inside its
// binding, every row is reached once, and a NULL leaves no earlier value.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"

namespace FuzzRecordingRows {

// Both entries bind column 1, once as a number and once as a text with its length and status. A
// NULL therefore shows in one status but has to clear both fields, which the last loop of FuzzOne
// checks.
struct FixedRow {
  int m_number;
  wchar_t m_text[9];
  DBSTATUS m_status;
  DBLENGTH m_length;
  BEGIN_COLUMN_MAP(FixedRow)
    COLUMN_ENTRY(1, m_number)
    COLUMN_ENTRY_LENGTH_STATUS(1, m_text, m_length, m_status)
  END_COLUMN_MAP()
};

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::CResultBytes bytes(data, size);
  const db::CResultSet result = bytes.Result();
  FuzzSupport::CRecordingAnswer& answer = FuzzSupport::CRecordingAnswer::Instance();
  answer.Set(result);
  db::CStatementLog::Clear();

  db::CCommand<db::CDynamicAccessor> dynamic;
  Fuzz::Check(dynamic.Open(answer.Session(), L"SELECT") == S_OK, "the scripted result did not open");
  std::size_t rows = 0;
  // The bound lets the walk take one row too many before it stops: with 3 rows, a cursor that does
  // not end leaves rows at 4, so the check below fails instead of the loop running on.
  while (dynamic.MoveNext() != DB_S_ENDOFROWSET && rows <= result.RowCount()) {
    ++rows;
    for (DBORDINAL c = 1; c <= dynamic.GetColumnCount(); ++c) {
      DBTYPE type = 0;
      Fuzz::Check(dynamic.GetColumnType(c, &type), "a bound column has no type");
      DBSTATUS status = 0;
      dynamic.GetStatus(c, &status);
      if (type == DBTYPE_WSTR) {
        const wchar_t* text = static_cast<const wchar_t*>(dynamic.GetValue(c));
        // Columns count from 1 and the vector from 0. The search covers at least 64 characters and
        // the terminator: a size of 10 gives 65, a size of 200 gives 201.
        const std::size_t room = static_cast<std::size_t>(result.columns[c - 1].size < 64 ? 64 : result.columns[c - 1].size) + 1;
        Fuzz::Check(wmemchr(text, 0, room) != nullptr, "a text runs past its binding");
        if (status == DBSTATUS_S_ISNULL)
          Fuzz::Check(text[0] == 0, "a NULL shows a text");
      }
      // The conversion is asked of every column whatever its type, and its result is dropped: what
      // is tried here is that it runs.
      double real = 0;
      dynamic.GetValue(c, &real);
    }
  }
  Fuzz::Check(rows == result.RowCount(), "the rows walked are not the result's");

  db::CCommand<db::CDynamicStringAccessor> strings;
  strings.Open(answer.Session(), L"SELECT");
  while (strings.MoveNext() == S_OK)
    for (DBORDINAL c = 1; c <= strings.GetColumnCount(); ++c)
      Fuzz::Check(strings.GetString(c) != nullptr, "a column has no text");

  db::CCommand<db::CAccessor<FixedRow>> fixed;
  fixed.Open(answer.Session(), L"SELECT");
  // The same scripted answer is opened a third time, now into members that live across rows, where
  // an earlier row's value could stay behind.
  for (HRESULT hr = fixed.MoveFirst(); hr != DB_S_ENDOFROWSET; hr = fixed.MoveNext()) {
    Fuzz::Check(wmemchr(fixed.m_text, 0, 9) != nullptr, "a fixed text runs past its field");
    if (fixed.m_status == DBSTATUS_S_ISNULL)
      Fuzz::Check(fixed.m_number == 0 && fixed.m_text[0] == 0, "a NULL left an earlier value");
  }
  return 0;
}

const Fuzz::CRegistration registration("recordingrows", FuzzOne, {}, 2048);

}  // namespace FuzzRecordingRows
