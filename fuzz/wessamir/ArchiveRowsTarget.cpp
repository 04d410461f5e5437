// Rows of any columns, types, NULLs and values answered to the readers of
// the archive pointers, the additional informations and the main-data
// lists, the columns named as each reader binds them: a reader raises
// nothing but the accessor's exception, counts no more items than the
// result has rows, gives file positions below 2^32 and leaves its outputs
// alone when it finds no row.
#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/db.h"
#include "RecordedRows.h"
#include "driver/FuzzTarget.h"
#include "support/RecordingResult.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/maindata/AdditionalInfoTable.h"
#include "wessamir/maindata/ArchiveDataTable.h"
#include "wessamir/maindata/MainDataTable.h"
#include "wessamir/tables/TemporaryTable.h"

namespace FuzzArchiveRows {

const wchar_t* const kFileAndOffset[] = {L"FkFilename", L"Offset"};
const wchar_t* const kModeColumn[] = {L"Mode"};
const wchar_t* const kPalvornColumn[] = {L"FkPalvorn"};
const wchar_t* const kPartColumns[] = {L"FkIdent", L"Offset", L"FkStoreModule", L"FkPalvorn"};
const wchar_t* const kInfoColumns[] = {L"FkIdent", L"KeyId", L"ValueId"};
const wchar_t* const kValueColumn[] = {L"ValueId"};
const wchar_t* const kTypeColumns[] = {L"ID", L"Name"};
const wchar_t* const kCountColumn[] = {L"Result"};

struct Tables {
  Tables() {
    FuzzSupport::CRecordingAnswer::Instance();  // registers the script and its ProgID
    settings.ConnectionString(L"Provider=Lumetra.Fuzz.Recording;Data Source=fuzz;");
    // The sweep of old tables reads the catalogue once.
    FuzzSupport::CRecordingAnswer::Instance().Set(db::MakeResult({{L"name", DBTYPE_WSTR}}, {}));
    idents = std::make_unique<CTemporaryTable>(settings, L"Idents");
    mainData = std::make_unique<CMainDataTable>(settings);
  }
  CDatabaseConnectionData settings;
  CArchiveDataTable archive{settings};
  CAdditionalInfoTable infos{settings};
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

  Answer(input, kFileAndOffset);
  Guarded([&] {
    std::pair<CString, std::uint64_t> found(L"kept", 5);
    if (t.archive.GetArchiveAndOffset(found, 42, CPalvornMFC(L"m", L"c", L"l", L"i", L"p", L""), L"Curves"))
      Fuzz::Check(found.second <= 0xFFFFFFFFu, "a file position beyond 32 bits");
    else
      Fuzz::Check(found.first == L"kept" && found.second == 5, "an absent part changed the output");
  });

  Answer(input, kModeColumn);
  Guarded([&] {
    auto modes = t.archive.GetModeReader(42);
    long seen = 0;
    for (bool row = !modes->Empty(); row; row = modes->MoveNext()) {
      ++seen;
      Fuzz::Check(modes->Mode().GetLength() <= CDatabaseColumnString::kBufferLength, "a mode text passed its buffer");
    }
    Fuzz::Check(seen <= rows && modes->Rows() == rows, "the mode reader counted other rows");
  });

  Answer(input, kPalvornColumn);
  Guarded([&] {
    CPalvornMFCList keys(2);
    const int n = t.archive.GetPalvornList(keys, 42);
    Fuzz::Check(n == static_cast<int>(keys.size()), "GetPalvornList's count is not the list's size");
    Fuzz::Check(n == 0 || n <= rows + 2, "GetPalvornList appended more keys than rows");
  });

  Answer(input, kPartColumns);
  Guarded([&] {
    CMeasurementPartReader parts(*t.idents, t.archive);
    long seen = 0;
    for (bool row = !parts.Empty(); row; row = parts.MoveNext()) {
      ++seen;
      Fuzz::Check(parts.FilePosition() == static_cast<std::uint32_t>(parts.Offset()),
                  "a part's file position is not its stored offset widened unsigned");
      parts.StoreModule();
      parts.Palvorn();
    }
    Fuzz::Check(seen <= rows, "the part reader gave more rows than the result");
  });

  Answer(input, kInfoColumns);
  Guarded([&] {
    CDatabaseReader reader = t.infos.ReadInfos(t.idents->TableName());
    long seen = 0;
    for (bool row = !reader->Empty(); row; row = reader->MoveNext()) {
      ++seen;
      t.infos.GetKey();
      t.infos.GetValue();
    }
    Fuzz::Check(seen <= rows, "ReadInfos gave more rows than the result");
  });

  Answer(input, kValueColumn);
  Guarded([&] { t.infos.GetValue(42, L"Key"); });

  Answer(input, kTypeColumns);
  Guarded([&] {
    CIdNamePairList list;
    const int n = t.mainData->GetTypeList(list, true);
    Fuzz::Check(n >= 0 && n <= rows, "GetTypeList counted more types than rows");
    Fuzz::Check(static_cast<long>(list.size()) <= n + 1, "GetTypeList listed more than its types and a wildcard");
  });

  Answer(input, kCountColumn);
  Guarded([&] {
    const bool special = t.mainData->HasSpecialTestKind(*t.idents);
    if (rows == 0)
      Fuzz::Check(!special, "an empty count gave a special test kind");
  });
  db::CStatementLog::Clear();
  return 0;
}

const Fuzz::CRegistration registration("archiverows", FuzzOne, {}, 2048);

}  // namespace FuzzArchiveRows
