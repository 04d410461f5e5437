#include "ambrosk/results/ResultDbMainTable.h"

#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/ident/IdentCollectionTable.h"
#include "ambrosk/results/ResultText.h"

#include <fannulo/PrWin.h>

#include <oleauto.h>

#include <cstddef>
#include <ctime>
#include <cwchar>
#include <string>

namespace {

// A SELECT text in a fixed buffer: appending past its end marks the text as
// too long, and a text too long is never sent.
class CMainTableSelect {
public:
  void Append(const wchar_t* text) {
    const std::size_t length = wcslen(text);
    if (length > CResultDbMainTable::kSelectBufferSize - 1 - m_length) {
      m_tooLong = true;
      return;
    }
    wmemcpy(m_text + m_length, text, length);
    m_length += length;
    m_text[m_length] = 0;
  }
  const wchar_t* Text() const { return m_text; }
  bool TooLong() const { return m_tooLong; }

private:
  wchar_t m_text[CResultDbMainTable::kSelectBufferSize] = {};
  std::size_t m_length = 0;
  bool m_tooLong = false;
};

const wchar_t* const kMainTableColumns[] = {L"[Serial]", L"[Time]", L"[Ordinal]", L"[Type]",
                                           L"[BaseType]", L"[TestBench]", L"[Factory]", L"[Result]",
                                           L"[TestKind]", L"[Property]", L"[ThisLast]"};

// The twelve bindings in ordinal order; parameter bindings are the same
// fields as output parameters.
HRESULT MainTableBindings(DBORDINAL* count, DBBINDING* bindings, DBPARAMIO io) {
  using Entry = CResultDbMainTableEntry;
  struct Field {
    DBTYPE type;
    DBLENGTH size;
    DBBYTEOFFSET offset;
  };
  static const Field fields[] = {
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, PkIdent)},
      {DBTYPE_WSTR, sizeof(Entry::Serial), offsetof(Entry, Serial)},
      {DBTYPE_VARIANT, sizeof(VARIANT), offsetof(Entry, TimeVariant)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, Ordinal)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, Type)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, BaseType)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, TestBench)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, Factory)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, Result)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, TestKind)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, Property)},
      {DBTYPE_I4, sizeof(LONG), offsetof(Entry, ThisLast)},
  };
  constexpr DBORDINAL n = sizeof(fields) / sizeof(fields[0]);
  if (!count)
    return E_INVALIDARG;
  if (bindings) {
    for (DBORDINAL i = 0; i < n; ++i) {
      db::FillBinding(bindings[i], i + 1, fields[i].type, fields[i].size, fields[i].offset, db::kNoPart,
                      db::kNoPart);
      bindings[i].eParamIO = io;
    }
  }
  *count = n;
  return S_OK;
}

}  // namespace

HRESULT CResultDbMainTableEntry::_GetBindEntries(DBORDINAL* count, DBBINDING* bindings, ULONG /*accessor*/,
                                                 bool* automatic) {
  if (automatic)
    *automatic = true;
  return MainTableBindings(count, bindings, DBPARAMIO_NOTPARAM);
}

HRESULT CResultDbMainTableEntry::_GetParamEntries(DBORDINAL* count, DBBINDING* bindings) {
  return MainTableBindings(count, bindings, DBPARAMIO_OUTPUT);
}

CResultDbMainTableEntry::CResultDbMainTableEntry() : Property(0) {
  VariantInit(&TimeVariant);
  Time = 0;
  Reset();
}

CResultDbMainTableEntry::CResultDbMainTableEntry(const CResultDbMainTableEntry& other) {
  VariantInit(&TimeVariant);
  *this = other;
}

CResultDbMainTableEntry& CResultDbMainTableEntry::operator=(const CResultDbMainTableEntry& other) {
  if (this == &other)
    return *this;
  PkIdent = other.PkIdent;
  wmemcpy(Serial, other.Serial, kSerialLength + 1);
  // A text variant owns its text: the copy gets one of its own.
  if (FAILED(VariantCopy(&TimeVariant, const_cast<VARIANT*>(&other.TimeVariant))))
    VariantClear(&TimeVariant);
  Time = other.Time;
  Ordinal = other.Ordinal;
  Type = other.Type;
  BaseType = other.BaseType;
  TestBench = other.TestBench;
  Factory = other.Factory;
  Result = other.Result;
  TestKind = other.TestKind;
  Property = other.Property;
  ThisLast = other.ThisLast;
  return *this;
}

CResultDbMainTableEntry::~CResultDbMainTableEntry() { VariantClear(&TimeVariant); }

void CResultDbMainTableEntry::Reset() {
  PkIdent = -1;
  Serial[0] = 0;
  Serial[kSerialLength] = 0;
  Ordinal = Type = BaseType = TestBench = Factory = Result = TestKind = ThisLast = -1;
}

namespace {

// The local clock's hours already converted: the system's conversion is slow
// and a read of many rows meets few hours. Zones change their offset on the
// hour, so seconds into an hour add to the hour's start.
class CLocalHours {
public:
  __time64_t Seconds(const SYSTEMTIME& fields) {
    const long long hour = ((static_cast<long long>(fields.wYear) * 13 + fields.wMonth) * 32 + fields.wDay) * 24 +
                           fields.wHour;
    if (hour != m_hour) {
      std::tm local{};
      local.tm_year = fields.wYear - 1900;
      local.tm_mon = fields.wMonth - 1;
      local.tm_mday = fields.wDay;
      local.tm_hour = fields.wHour;
      local.tm_isdst = -1;  // the system decides whether daylight saving applies
      m_start = _mktime64(&local);
      m_hour = hour;
    }
    if (m_start < 0)
      return 0;
    return m_start + fields.wMinute * 60 + fields.wSecond;
  }

private:
  long long m_hour = -1;
  __time64_t m_start = -1;
};

__time64_t MainTableTime(const VARIANT& time, CLocalHours& hours) {
  DATE date = 0;
  if (time.vt == VT_DATE) {
    date = time.date;
  } else if (time.vt == VT_BSTR) {
    // Providers that hand dates over as text write them in ISO form; what
    // the layer cannot read goes to the variant's own conversion.
    DBTIMESTAMP stamp{};
    const UINT length = time.bstrVal ? SysStringLen(time.bstrVal) : 0;
    if (!(time.bstrVal && db::ParseTimestampText(time.bstrVal, length, &stamp) &&
          db::VariantTimeOfTimestamp(stamp, &date))) {
      VARIANT copy;
      VariantInit(&copy);
      if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(&time), 0, VT_DATE)))
        return 0;
      date = copy.date;
    }
  } else {
    VARIANT copy;
    VariantInit(&copy);
    if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(&time), 0, VT_DATE)))
      return 0;
    date = copy.date;
  }
  SYSTEMTIME fields{};
  if (!VariantTimeToSystemTime(date, &fields) || fields.wYear < 1970)
    return 0;
  return hours.Seconds(fields);
}

}  // namespace

__time64_t CResultDbMainTableEntry::TimeOf(const VARIANT& time) {
  CLocalHours hours;
  return MainTableTime(time, hours);
}

CResultDbMainTable::CResultDbMainTable() = default;
CResultDbMainTable::~CResultDbMainTable() = default;

bool CResultDbMainTable::ReadData(CIdentCollectionTable& idents) {
  const CString name = idents.TableName();
  return Read(idents.DbConnection(), &name, 0);
}

bool CResultDbMainTable::ReadData(CWunekDbConnection* connection, int ident) {
  return Read(connection, nullptr, ident);
}

bool CResultDbMainTable::Read(CWunekDbConnection* connection, const CString* identTable, int ident) {
  m_entries.Empty();
  if (!connection || !connection->StartSession())
    return false;
  CMainTableSelect select;
  select.Append(L"SELECT ");
  select.Append(L"dbo.MainData");
  select.Append(L".");
  select.Append(L"[PkIdent]");
  for (const wchar_t* column : kMainTableColumns) {
    select.Append(L", ");
    select.Append(column);
  }
  select.Append(L" FROM ");
  select.Append(L"dbo.MainData");
  if (identTable) {
    select.Append(L" INNER JOIN ");
    select.Append(*identTable);
    select.Append(L" ON ");
    select.Append(L"[MainData].[PkIdent] = ");
    select.Append(*identTable);
    select.Append(L".");
    select.Append(L"[PkIdent]");
  } else {
    select.Append(L" WHERE ");
    select.Append(L"[PkIdent]");
    select.Append(L" = ");
    select.Append(std::to_wstring(ident).c_str());
  }
  if (select.TooLong()) {
    PrWin::Output(PrWin::General, PrWin::Error,
                  L"Reading the main data: the statement does not fit %u characters, not sent.\n",
                  kSelectBufferSize - 1);
    connection->EndSession();
    return false;
  }
  ReadDataContent(connection, select.Text());
  connection->EndSession();
  return Count() != 0;
}

bool CResultDbMainTable::ReadDataContent(CWunekDbConnection* connection, const wchar_t* select) {
  if (!connection || !connection->SessionOpen())
    return false;
  db::CCommand<db::CAccessor<CResultDbMainTableEntry>> command;
  if (FAILED(command.Open(connection->TheSession(), select))) {
    CWunekDbConnection::PrintLastError(select, CWunekDbConnection::m_messageLevel);
    command.Close();
    return false;
  }
  const CResultDbMainTableEntry& record = command;
  CLocalHours hours;
  // A value that does not convert reads 0 and the row counts; one that
  // overflows its field ends the walk with the rows read so far.
  for (HRESULT hr = command.MoveFirst(); SUCCEEDED(hr) && hr != DB_S_ENDOFROWSET; hr = command.MoveNext()) {
    CResultDbMainTableEntry& entry = *m_entries.Take();
    entry.PkIdent = record.PkIdent;
    const std::size_t serial = AmbroskCutLength(record.Serial, wcsnlen(record.Serial, CResultDbMainTableEntry::kSerialLength),
                                                CResultDbMainTableEntry::kSerialLength);
    wmemcpy(entry.Serial, record.Serial, serial);
    entry.Serial[serial] = 0;
    if (FAILED(VariantCopy(&entry.TimeVariant, const_cast<VARIANT*>(&record.TimeVariant))))
      VariantClear(&entry.TimeVariant);
    entry.Time = MainTableTime(record.TimeVariant, hours);
    entry.Ordinal = record.Ordinal;
    entry.Type = record.Type;
    entry.BaseType = record.BaseType;
    entry.TestBench = record.TestBench;
    entry.Factory = record.Factory;
    entry.Result = record.Result;
    entry.TestKind = record.TestKind;
    entry.Property = record.Property;
    entry.ThisLast = record.ThisLast;
  }
  command.Close();
  return true;
}
