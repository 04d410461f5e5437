#include "db/core/ResultSet.h"

#include <sql.h>
#include <sqlext.h>

#include <cwchar>

namespace db {

namespace {

bool Digits(const wchar_t* p, int count, unsigned* value) {
  *value = 0;
  for (int i = 0; i < count; ++i) {
    if (p[i] < L'0' || p[i] > L'9')
      return false;
    *value = *value * 10 + static_cast<unsigned>(p[i] - L'0');
  }
  return true;
}

}  // namespace

// From a buffer, without a heap block per value.
bool ParseTimestampText(const wchar_t* text, std::size_t length, DBTIMESTAMP* out) {
  unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (length < 10 || !Digits(text, 4, &y) || text[4] != L'-' || !Digits(text + 5, 2, &mo) || text[7] != L'-' ||
      !Digits(text + 8, 2, &d))
    return false;
  int n = 3;
  if (length >= 19 && (text[10] == L' ' || text[10] == L'T') && Digits(text + 11, 2, &h) && text[13] == L':' &&
      Digits(text + 14, 2, &mi) && text[16] == L':' && Digits(text + 17, 2, &s))
    n = 7;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 61)
    return false;
  *out = DBTIMESTAMP{};
  out->year = static_cast<SHORT>(y);
  out->month = static_cast<USHORT>(mo);
  out->day = static_cast<USHORT>(d);
  if (n >= 7) {
    out->hour = static_cast<USHORT>(h);
    out->minute = static_cast<USHORT>(mi);
    out->second = static_cast<USHORT>(s);
  }
  return true;
}

DBTYPE OleDbTypeOf(std::int16_t sqlType) {
  switch (sqlType) {
    case SQL_SMALLINT: return DBTYPE_I2;
    case SQL_INTEGER: return DBTYPE_I4;
    case SQL_TINYINT: return DBTYPE_UI1;
    case SQL_BIGINT: return DBTYPE_I8;
    case SQL_REAL: return DBTYPE_R4;
    case SQL_FLOAT:
    case SQL_DOUBLE: return DBTYPE_R8;
    case SQL_BIT: return DBTYPE_BOOL;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return DBTYPE_DBTIMESTAMP;
    case SQL_TYPE_DATE:
    case SQL_DATE: return DBTYPE_DBDATE;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return DBTYPE_BYTES;
    default: return DBTYPE_WSTR;  // character types, and what has no number of its own
  }
}

bool VariantTimeOfTimestamp(const DBTIMESTAMP& stamp, DATE* date) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(stamp.year);
  st.wMonth = stamp.month;
  st.wDay = stamp.day;
  st.wHour = stamp.hour;
  st.wMinute = stamp.minute;
  st.wSecond = stamp.second;
  return SystemTimeToVariantTime(&st, date) != FALSE;
}

CellKind CellKindOf(DBTYPE type) {
  switch (type & ~DBTYPE_BYREF) {
    case DBTYPE_I2: case DBTYPE_I4: case DBTYPE_UI1: case DBTYPE_I8: case DBTYPE_BOOL:
    case DBTYPE_I1: case DBTYPE_UI2: case DBTYPE_UI4: case DBTYPE_UI8:
      return CellKind::Integer;
    case DBTYPE_R4: case DBTYPE_R8: return CellKind::Real;
    case DBTYPE_DBTIMESTAMP: case DBTYPE_DBDATE: return CellKind::Timestamp;
    case DBTYPE_BYTES: return CellKind::Bytes;
    default: return CellKind::Text;
  }
}

void CResultSet::Reserve(std::size_t rows) { m_cells.reserve(rows * columns.size()); }

// Growing by doubling keeps the blocks few: a result of n rows costs about
// log2(n) blocks per buffer, not one per row.
void CResultSet::Push(const Cell& cell) {
  if (m_cells.size() == m_cells.capacity()) {
    m_cells.reserve(m_cells.capacity() < 64 ? 64 : m_cells.capacity() * 2);
    ++m_growths;
  }
  m_cells.push_back(cell);
}

void CResultSet::BeginRow() {}

void CResultSet::AddNull() { Push(Cell()); }

void CResultSet::AddInteger(std::int64_t value) {
  Cell cell;
  cell.kind = CellKind::Integer;
  cell.integer = value;
  Push(cell);
}

void CResultSet::AddReal(double value) {
  Cell cell;
  cell.kind = CellKind::Real;
  cell.real = value;
  Push(cell);
}

void CResultSet::AddTimestamp(const DBTIMESTAMP& value) {
  Cell cell;
  cell.kind = CellKind::Timestamp;
  cell.timestamp = value;
  Push(cell);
}

void CResultSet::AddText(const wchar_t* text, std::size_t length) {
  Cell cell;
  cell.kind = CellKind::Text;
  cell.span.offset = m_text.size();
  cell.span.length = static_cast<std::uint32_t>(length);
  const std::size_t need = m_text.size() + length + 1;
  if (need > m_text.capacity()) {
    m_text.reserve(std::max<std::size_t>(need, m_text.capacity() < 1024 ? 1024 : m_text.capacity() * 2));
    ++m_growths;
  }
  m_text.insert(m_text.end(), text, text + length);
  m_text.push_back(L'\0');  // every text ends in the arena, so it can be lent as is
  Push(cell);
}

void CResultSet::AddBytes(const void* bytes, std::size_t length) {
  Cell cell;
  cell.kind = CellKind::Bytes;
  cell.span.offset = m_bytes.size();
  cell.span.length = static_cast<std::uint32_t>(length);
  const std::size_t need = m_bytes.size() + length;
  if (need > m_bytes.capacity()) {
    m_bytes.reserve(std::max<std::size_t>(need, m_bytes.capacity() < 1024 ? 1024 : m_bytes.capacity() * 2));
    ++m_growths;
  }
  const auto* begin = static_cast<const std::uint8_t*>(bytes);
  m_bytes.insert(m_bytes.end(), begin, begin + length);
  Push(cell);
}

void CResultSet::Replace(std::size_t row, std::size_t column, const Cell& value, const wchar_t* text,
                         const void* bytes) {
  Cell cell = value;
  if (cell.kind == CellKind::Text) {
    cell.span.offset = m_text.size();
    m_text.insert(m_text.end(), text, text + cell.span.length);
    m_text.push_back(L'\0');
  } else if (cell.kind == CellKind::Bytes) {
    cell.span.offset = m_bytes.size();
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), begin, begin + cell.span.length);
  }
  m_cells[row * columns.size() + column] = cell;
}

std::wstring CResultSet::FormatText(const Cell& cell) const {
  wchar_t buffer[64];
  switch (cell.kind) {
    case CellKind::Null: return std::wstring();
    case CellKind::Integer: _snwprintf(buffer, 64, L"%I64d", static_cast<long long>(cell.integer)); break;
    case CellKind::Real: _snwprintf(buffer, 64, L"%.15g", cell.real); break;
    case CellKind::Timestamp: {
      const DBTIMESTAMP& t = cell.timestamp;
      _snwprintf(buffer, 64, L"%04d-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour, t.minute, t.second);
      break;
    }
    case CellKind::Text: return std::wstring(TextOf(cell), cell.span.length);
    case CellKind::Bytes: {
      std::wstring hex;
      static const wchar_t digits[] = L"0123456789ABCDEF";
      const std::uint8_t* b = BytesOf(cell);
      for (std::uint32_t i = 0; i < cell.span.length; ++i) {
        hex += digits[b[i] >> 4];
        hex += digits[b[i] & 15];
      }
      return hex;
    }
  }
  buffer[63] = 0;
  return buffer;
}

}  // namespace db
