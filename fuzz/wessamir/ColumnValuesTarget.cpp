// Result sets of any columns, types, NULLs and values read into each column
// kind, each column by itself and through a reader bound to all columns of
// one kind: every read gives a value of the column's kind or one of the named
// conversion errors (the reader's "Cannot read column"); a text read never
// passes its 255 characters.
#include <framework/FrameworkCore.h>

#include <comdef.h>

#include <cwchar>
#include <memory>
#include <type_traits>
#include <vector>
#include <string>

#include "db/db.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"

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

// An accessor on the recording connection whose connection stays open for
// the whole run (an open per input would only measure the open).
CDatabaseConnectionData RecordingSettings() {
  FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
  CDatabaseConnectionData settings;
  settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
  return settings;
}

struct ReaderSetup {
  CDatabaseConnectionData settings = RecordingSettings();
  CDatabaseAccessor accessor{settings};
  COpenConnection open = accessor.GetOpenConnection();
};

ReaderSetup& Setup() {
  static ReaderSetup setup;
  return setup;
}

template <class Column>
void WalkReader(long columns, std::size_t rows, const wchar_t* kind) {
  std::vector<std::unique_ptr<Column>> owned;
  CDatabaseColumnList bound;
  for (long c = 0; c < columns; ++c) {
    owned.push_back(std::make_unique<Column>(CString((L"c" + std::to_wstring(c)).c_str())));
    bound.push_back(owned.back().get());
  }
  std::size_t walked = 0;
  try {
    CDatabaseReader reader = Setup().accessor.GetDatabaseReader(kind, bound);
    Fuzz::Check(reader->Rows() == static_cast<long>(rows), "the reader's row count is not the result's");
    for (; !reader->Empty(); reader->MoveNext())
      Fuzz::Check(++walked <= rows, "the reader walked more rows than the result has");
    Fuzz::Check(walked == rows, "the reader stopped before the result's end");
  } catch (const CDatabaseAccessorException& e) {
    Fuzz::Check(e.ErrorMessage().Find(L"Cannot read column 'c") == 0, "a reader failed other than by a column read");
  }
  if constexpr (std::is_same_v<Column, CDatabaseColumnString>)
    for (const auto& text : owned)
      Fuzz::Check(text->m_value.GetLength() <= CDatabaseColumnString::kBufferLength,
                  "a text read through the reader passed its buffer");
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
  rows.Release();

  WalkReader<CDatabaseColumnLong>(columns, result.RowCount(), L"SELECT long");
  WalkReader<CDatabaseColumnFloat>(columns, result.RowCount(), L"SELECT float");
  WalkReader<CDatabaseColumnString>(columns, result.RowCount(), L"SELECT text");
  WalkReader<CDatabaseColumnTime>(columns, result.RowCount(), L"SELECT time");
  db::CStatementLog::Clear();
  return 0;
}

const Fuzz::CRegistration registration("columnvalues", FuzzOne, {}, 2048);

}  // namespace FuzzColumnValues
