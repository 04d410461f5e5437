// Rows of any columns, types, NULLs and values answered to the readers of a
// selection, the columns named as each reader binds them: the measurement
// reader (seventeen columns, the formatted time and the currentness), the
// mode column, one key's additional column and the archive references. A
// reader raises nothing but the accessor's exception, the currentness text
// follows its flag, the mode column collects no more measurements than rows
// and a reference's file position fits 32 bits.
#include <framework/FrameworkCore.h>

#include <list>
#include <memory>
#include <string>

#include "db/db.h"
#include "RecordedRows.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/maindata/MainDataTable.h"
#include "wessamir/maindata/MeasurementReaders.h"
#include "wessamir/tables/TemporaryTable.h"

namespace FuzzMeasurementRows {

const wchar_t* const kReaderColumns[] = {L"Ident",        L"Time",        L"Result",      L"Serial",
                                         L"TimeText",     L"ThisLastText", L"OrdinalText", L"OrdinalVal",
                                         L"TypeName",     L"BaseTypeName", L"BenchName",   L"FactoryId",
                                         L"FactoryName",  L"ResultName",  L"TestKind",    L"TestKindName",
                                         L"Property"};
const wchar_t* const kModeColumns[] = {L"IdentColumn", L"ModeColumn"};
const wchar_t* const kAdditionalColumns[] = {L"Ident", L"AddVal"};
const wchar_t* const kReferenceColumns[] = {L"PkIdent", L"Time", L"Serial", L"Type", L"BaseType",
                                            L"TestBench", L"Factory", L"Name", L"Offset"};

struct Tables {
  Tables() {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
    settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
    FuzzSupport::CRecordingAnswer::Instance().Set(db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    idents = std::make_unique<CTemporaryTable>(settings, L"Idents");
    mainData = std::make_unique<CMainDataTable>(settings);
  }
  CDatabaseConnectionData settings;
  std::unique_ptr<CTemporaryTable> idents;
  std::unique_ptr<CMainDataTable> mainData;
};

Tables& TheTables() {
  static Tables tables;
  return tables;
}

using FuzzRecordedRows::Answer;
using FuzzRecordedRows::Guarded;

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::CResultBytes bytes(data, size);
  const db::CResultSet input = bytes.Result();
  const long rows = static_cast<long>(input.RowCount());
  Tables& t = TheTables();
  t.settings.Touch();  // every cache asks again

  Answer(input, kReaderColumns);
  Guarded([&] {
    auto [reader, columns] = t.mainData->GetMeasurementReader(*t.idents);
    static const CString latest = WessamirString(IDS_WESSAMIR_THIS_LAST_LATEST);
    static const CString previous = WessamirString(IDS_WESSAMIR_THIS_LAST_PREVIOUS);
    long seen = 0;
    for (bool row = !reader->Empty(); row; row = reader->MoveNext()) {
      ++seen;
      Fuzz::Check(columns->m_thisLastText.m_value == (columns->GetThisLastVal() ? latest : previous),
                  "the currentness text and its flag disagree");
      for (long id = 0; id < 10; ++id)
        Fuzz::Check(columns->GetColumnAddress(id).m_value.GetLength() >= 0, "a display column without a text");
    }
    Fuzz::Check(seen <= rows, "the measurement reader gave more rows than the result");
  });

  Answer(input, kModeColumns);
  Guarded([&] {
    auto modes = t.mainData->GetModeColumn(*t.idents);
    long collected = 0;
    while (!modes->Empty()) {
      ++collected;
      Fuzz::Check(collected <= rows, "the mode column collected more measurements than rows");
      modes->MoveNext();
    }
  });

  Answer(input, kAdditionalColumns);
  Guarded([&] {
    auto [reader, column] =
        t.mainData->GetAdditionalColumn(*t.idents, CIdNamePair(5, L"Key", CMember::AdditionalKey()));
    long seen = 0;
    for (bool row = !reader->Empty(); row; row = reader->MoveNext())
      ++seen;
    Fuzz::Check(seen <= rows && column->Key().ID() == 5, "the additional column read past its rows");
  });

  Answer(input, kReferenceColumns);
  Guarded([&] {
    std::list<CMeasurementRef> refs;
    const int n = t.mainData->GetMeasurements(refs, *t.idents);
    Fuzz::Check(n == static_cast<int>(refs.size()) && n <= rows, "GetMeasurements counted other references");
    for (const CMeasurementRef& ref : refs)
      Fuzz::Check(ref.Offset() <= 0xFFFFFFFFu, "a file position beyond 32 bits");
  });
  db::CStatementLog::Clear();
  return 0;
}

const Fuzz::CRegistration registration("measurementrows", FuzzOne, {}, 2048);

}  // namespace FuzzMeasurementRows
