/*
 * Reads the error catalogues of a result database into memory and uses them to answer lookups by
 * error code and to build per-measurement results. ReadInfoTables must succeed first: the two
 * Generate methods refuse to run until then. They query the database for one measurement and
 * translate its codes through the cached tables. The category table maps codes to records owned by
 * a reservoir beside it, so both must be emptied and copied together. A session that was started
 * is ended again on each return path.
 */
#include "ambrosk/results/ResultDbErrorInfoService.h"

#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/results/ResultDbIdNameService.h"

#include <string>
#include <unordered_map>

namespace {

// A number cell in T's type (ints, and reals narrowed to float); NULL, what
// does not convert and what T cannot hold read 0.
template <class T> T ErrorInfoNumber(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  DBSTATUS status = DBSTATUS_S_OK;
  T value = 0;
  // The status is asked first, so a NULL cell is not converted at all.
  if (!row.GetStatus(ordinal, &status) || status == DBSTATUS_S_ISNULL || !row.GetValue(ordinal, &value))
    return 0;
  return value;
}

int ErrorInfoInt(const db::CDynamicAccessor& row, DBORDINAL ordinal) { return ErrorInfoNumber<int>(row, ordinal); }
float ErrorInfoFloat(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  return ErrorInfoNumber<float>(row, ordinal);
}

// A text cell (in place or by reference); NULL and other types read empty.
CString ErrorInfoText(const db::CDynamicAccessor& row, DBORDINAL ordinal) {
  DBSTATUS status = DBSTATUS_S_OK;
  DBTYPE type = 0;
  if (!row.GetStatus(ordinal, &status) || status == DBSTATUS_S_ISNULL || !row.GetColumnType(ordinal, &type))
    return CString();
  // An in-place cell holds the characters themselves, a by-reference cell holds a pointer to them
  // and needs one more step. The CString takes its own copy, so the result outlives the row.
  const void* value = row.GetValue(ordinal);
  const wchar_t* text = nullptr;
  if (type == DBTYPE_WSTR)
    text = static_cast<const wchar_t*>(value);
  else if (type == (DBTYPE_WSTR | DBTYPE_BYREF) && value)
    text = *static_cast<const wchar_t* const*>(value);
  return CString(text ? text : L"");
}

using CErrorInfoCommand = db::CCommand<db::CDynamicAccessor>;

}  // namespace

CResultDbErrorInfoService::CResultDbErrorInfoService() = default;
CResultDbErrorInfoService::~CResultDbErrorInfoService() = default;

CResultDbErrorInfoService::CResultDbErrorInfoService(const CResultDbErrorInfoService& other) { CopyFrom(other); }

CResultDbErrorInfoService& CResultDbErrorInfoService::operator=(const CResultDbErrorInfoService& other) {
  // Copying a service onto itself would clear the category table before the loop in CopyFrom reads
  // it.
  if (this != &other)
    CopyFrom(other);
  return *this;
}

void CResultDbErrorInfoService::CopyFrom(const CResultDbErrorInfoService& other) {
  m_categoryRecords = other.m_categoryRecords;
  // The source's table points into the source's records: the same slots of
  // the copied records take their place.
  std::unordered_map<const ErrorCategoryInfo_t*, std::uint64_t> slots;
  // Maps each source record's address to its slot number, so a table entry that points to the
  // source's slot 5 comes to point to slot 5 of the copy.
  for (std::uint64_t i = 0; i < other.m_categoryRecords.Count(); ++i)
    slots.emplace(other.m_categoryRecords[i], i);
  m_categoryTable.clear();
  for (const auto& [code, record] : other.m_categoryTable) {
    const auto slot = slots.find(record);
    if (slot != slots.end())
      m_categoryTable.emplace(code, m_categoryRecords[slot->second]);
  }
  m_errorTexts = other.m_errorTexts;
  m_fallbackText = other.m_fallbackText;
  m_read = other.m_read;
  m_modesHaveResults = other.m_modesHaveResults;
}

bool CResultDbErrorInfoService::ReadInfoTables(CWunekDbConnection* connection, bool reread) {
  if (reread)
    m_read = false;
  else if (m_read)
    return true;
  // The table goes first, since its pointers lead into the records emptied next.
  m_categoryTable.clear();
  m_categoryRecords.Empty();
  if (!connection || !connection->StartSession())
    return false;

  {
    CWunekDbTable mapping;
    // This table is required, and an empty one fails as well: at the end of the rowset MoveFirst
    // returns a success code other than S_OK. m_read is false by now, so the next call tries
    // again.
    if (FAILED(mapping.Open(connection->TheSession(), L"ErrorCategoryMapping")) || mapping.MoveFirst() != S_OK ||
        mapping.GetColumnCount() < 2) {
      mapping.Close();
      CWunekDbConnection::PrintLastError(L"ErrorCategoryMapping", CWunekDbConnection::m_messageLevel);
      connection->EndSession();
      return false;
    }
    const DBORDINAL columns = mapping.GetColumnCount();
    HRESULT hr = S_OK;
    do {
      const int code = ErrorInfoInt(mapping, 1);
      ErrorCategoryInfo_t* record = m_categoryRecords.Take();
      record->Category = ErrorInfoInt(mapping, 2);
      // The last two columns are optional. A two-column row with code 17 and category 3 gets
      // external code 17, the code itself, and result code 2.
      record->ExternalCode = columns >= 3 ? ErrorInfoInt(mapping, 3) : code;
      record->ResultCode = columns >= 4 ? ErrorInfoInt(mapping, 4) : 2;
      // The record of a repeated code stays in the reservoir without a table entry.
      m_categoryTable.emplace(code, record);  // the first row of a code wins
      // DB_S_ENDOFROWSET is itself a success code, so SUCCEEDED alone would not end the loop.
      hr = mapping.MoveNext();
    } while (SUCCEEDED(hr) && hr != DB_S_ENDOFROWSET);
    mapping.Close();
  }

  m_errorTexts.clear();
  {
    CWunekDbTable texts;
    // The texts are optional: without them the read still succeeds and GetTextForError builds its
    // fallback.
    if (SUCCEEDED(texts.Open(connection->TheSession(), L"ErrorCodes")) && texts.GetColumnCount() >= 2) {
      for (HRESULT hr = texts.MoveFirst(); SUCCEEDED(hr) && hr != DB_S_ENDOFROWSET; hr = texts.MoveNext())
        m_errorTexts.emplace(ErrorInfoInt(texts, 1), ErrorInfoText(texts, 2));  // the first row of a code wins
    }
    texts.Close();
  }

  {
    CWunekDbTable modes;
    // A third column is taken as the sign that FkResultId exists, which GenerateModeResultMap then
    // selects by name.
    if (SUCCEEDED(modes.Open(connection->TheSession(), L"ModesPerMeasurement")))
      m_modesHaveResults = modes.GetColumnCount() >= 3;
    modes.Close();
  }

  connection->EndSession();
  m_read = true;
  return true;
}

const CString& CResultDbErrorInfoService::GetTextForError(int code) const {
  const auto text = m_errorTexts.find(code);
  if (text != m_errorTexts.end())
    return text->second;
  // The fallback is kept in a member because the method returns a reference, and a local string
  // would be gone on return.
  m_fallbackText.Format(L"(Error code %d)", code);
  return m_fallbackText;
}

int CResultDbErrorInfoService::DbResultCodeforError(int code) const {
  const ErrorCategoryInfo_t* record = ExtInfoForError(code);
  // An unmapped code gets 2, the same default as a mapping without a result column.
  return record ? record->ResultCode : 2;
}

int CResultDbErrorInfoService::ExtErrorCodeForError(int code) const {
  const ErrorCategoryInfo_t* record = ExtInfoForError(code);
  return record ? record->ExternalCode : code;
}

const CResultDbErrorInfoService::ErrorCategoryInfo_t* CResultDbErrorInfoService::ExtInfoForError(int code) const {
  const auto found = m_categoryTable.find(code);
  return found != m_categoryTable.end() ? found->second : nullptr;
}

// Swaps the coding rather than shifting it: 1 stays 1, 2 becomes 0, 3 becomes 2 and 4 becomes 3.
// Other values, 0 among them, become 4.
int CResultDbErrorInfoService::DbResult2AlmerikResult(int result) {
  switch (result) {
    case 1: return 1;
    case 2: return 0;
    case 3: return 2;
    case 4: return 3;
    default: return 4;
  }
}

// Reverses DbResult2AlmerikResult for 0 to 3 and gives 0 for the rest. A database result of 7
// therefore becomes 4 on the way out and 0 on the way back.
int CResultDbErrorInfoService::AlmerikResult2DbResult(int result) {
  switch (result) {
    case 1: return 1;
    case 0: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
  }
}

bool CResultDbErrorInfoService::GenerateModeResultMap(CWunekDbConnection* connection, int ident,
                                                      std::map<int, int>& results) {
  // Cleared before the checks, so a failed call leaves no results of an earlier measurement.
  results.clear();
  if (!m_read || !connection || !connection->StartSession())
    return false;
  CString sql;
  if (m_modesHaveResults)
    sql.Format(L"SELECT FkMode, FkResultId FROM %s WHERE FkIdent = %d;", L"ModesPerMeasurement", ident);
  else
    sql.Format(L"SELECT FkMode FROM %s WHERE FkIdent = %d;", L"ModesPerMeasurement", ident);
  CErrorInfoCommand modes;
  if (FAILED(modes.Open(connection->TheSession(), sql))) {
    connection->EndSession();
    CWunekDbConnection::PrintLastError(sql, CWunekDbConnection::m_messageLevel);
    return false;
  }
  const bool withResults = m_modesHaveResults && modes.GetColumnCount() >= 2;
  for (HRESULT hr = modes.MoveFirst(); SUCCEEDED(hr) && hr != DB_S_ENDOFROWSET; hr = modes.MoveNext()) {
    const int mode = ErrorInfoInt(modes, 1);
    int dbResult = withResults ? ErrorInfoInt(modes, 2) : 0;
    // A stored result of 0 or NULL counts as missing, as does a table without the result column,
    // and the result is then worked out from the errors.
    if (dbResult == 0) {
      // The mode's first error decides; without one the mode passed.
      dbResult = 1;
      CString errorSql;
      errorSql.Format(L"SELECT FkInternCode FROM %s WHERE FkIdent = %d AND Nr = 0 AND FkMode = %d;", L"ErrorData",
                      ident, mode);
      CErrorInfoCommand first;
      // The error's code goes through the category table. If it maps to 2, or is not mapped at
      // all, the mode ends up as 0 in the map.
      if (SUCCEEDED(first.Open(connection->TheSession(), errorSql)) && first.MoveFirst() == S_OK)
        dbResult = DbResultCodeforError(ErrorInfoInt(first, 1));
      first.Close();
    }
    // With several rows for one mode, the first one stays.
    results.emplace(mode, DbResult2AlmerikResult(dbResult));
  }
  modes.Close();
  connection->EndSession();
  return true;
}

int CResultDbErrorInfoService::GenerateErrorList(CWunekDbConnection* connection, int ident, FehlerList& list,
                                                 FehlerReservoir& reservoir, const CResultDbIdNameService& names) {
  // Only the pointers are removed here; the lines belong to the reservoir. A return of 0 can mean
  // no errors or a failed query.
  list.RemoveAll();
  if (!m_read || !connection || !connection->StartSession())
    return 0;
  CString sql;
  sql.Format(L"SELECT * FROM %s WHERE FkIdent = %d;", L"ErrorData", ident);
  CErrorInfoCommand errors;
  if (FAILED(errors.Open(connection->TheSession(), sql))) {
    connection->EndSession();
    CWunekDbConnection::PrintLastError(sql, CWunekDbConnection::m_messageLevel);
    return 0;
  }
  // The lines of the last list are taken again, in the same order.
  reservoir.Empty();
  // The cells are read by position from SELECT *, so this loop depends on the column order of
  // ErrorData. Filling the reservoir again overwrites the lines that an earlier list from it still
  // points to.
  for (HRESULT hr = errors.MoveFirst(); SUCCEEDED(hr) && hr != DB_S_ENDOFROWSET; hr = errors.MoveNext()) {
    CRdbFehlerBerichtEintrag* line = reservoir.Take();
    const int code = ErrorInfoInt(errors, 3);
    line->Reset(static_cast<unsigned>(ErrorInfoInt(errors, 2)));
    // The line copies the text, so it does not matter that the next unknown code overwrites the
    // shared fallback text.
    line->SetData(code, ExtErrorCodeForError(code), GetTextForError(code), ErrorInfoFloat(errors, 9),
                  ErrorInfoFloat(errors, 10), ErrorInfoFloat(errors, 11), 0.0f, false,
                  names.GetName(CResultDbIdNameService::UnitTable, ErrorInfoInt(errors, 12)));
    if (const ErrorCategoryInfo_t* record = ExtInfoForError(code))
      line->SetExtras(record->Category, record->ResultCode);
    else
      line->SetExtras(-1, 0);
    const CString& instance = names.GetName(CResultDbIdNameService::InstanceTable, ErrorInfoInt(errors, 5));
    const int comma = instance.Find(L',');
    CString channel = instance, sensor = L"-";
    // The instance name joins channel and sensor at its first comma: "CH1,S2" gives "CH1" and
    // "S2". Without a comma, or with one in first place, the whole name is the channel and the
    // sensor is "-".
    if (comma >= 1) {
      channel = instance.Left(comma);
      sensor = instance.Mid(comma + 1);
    }
    line->SetClavis(names.GetName(CResultDbIdNameService::ModeTable, ErrorInfoInt(errors, 4)),
                    names.GetName(CResultDbIdNameService::InstrumentTable, ErrorInfoInt(errors, 7)),
                    names.GetName(CResultDbIdNameService::LocationTable, ErrorInfoInt(errors, 6)), channel,
                    names.GetName(CResultDbIdNameService::InstrParamTable, ErrorInfoInt(errors, 8)), sensor);
    list.AddTail(line);
  }
  errors.Close();
  connection->EndSession();
  return static_cast<int>(list.GetCount());
}
