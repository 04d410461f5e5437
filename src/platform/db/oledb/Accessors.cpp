/*
 * Carries values between the typed cells of a buffered result and the raw fields of OLE DB
 * bindings, in both directions. StoreCell writes one cell into one binding and LoadCell reads a
 * binding back as a cell; the accessors run on this pair. A derived accessor prepares its bindings
 * and buffer first, then the base binding sizes the by-reference texts and sets the fields to
 * NULL, and after that rows can be filled. The dynamic accessors lay out a buffer of their own,
 * and convert or assign single values by way of a scratch result of one cell.
 */
#include "db/oledb/Accessors.h"

#include <oleauto.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace db {

namespace {

// Returns 0 for a type whose size the binding must tell, such as texts and bytes, and for a type
// not listed. Callers test for that 0 before they clear or compare by size.
std::size_t FixedSize(DBTYPE type) {
  switch (type) {
    case DBTYPE_I1: case DBTYPE_UI1: return 1;
    case DBTYPE_I2: case DBTYPE_UI2: case DBTYPE_BOOL: return 2;
    case DBTYPE_I4: case DBTYPE_UI4: case DBTYPE_R4: return 4;
    case DBTYPE_I8: case DBTYPE_UI8: case DBTYPE_R8: return 8;
    case DBTYPE_DBTIMESTAMP: return sizeof(DBTIMESTAMP);
    case DBTYPE_DBDATE: return sizeof(DBDATE);
    case DBTYPE_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// The whole text must be a number: "12" gives 12, while "12.5", "12 " and an empty text are
// refused. *value is left as it was on failure.
bool ParseInteger(const std::wstring& text, std::int64_t* value) {
  if (text.empty())
    return false;
  wchar_t* end = nullptr;
  // wcstoll reports a number out of range through errno alone and does not reset it on success, so
  // an old error would otherwise refuse a good number.
  errno = 0;
  const long long v = wcstoll(text.c_str(), &end, 10);
  if (errno != 0 || !end || *end != 0)
    return false;
  *value = v;
  return true;
}

// Takes what wcstod takes, up to the last character: "1.5e3" gives 1500, "1.5 m" is refused.
bool ParseReal(const std::wstring& text, double* value) {
  if (text.empty())
    return false;
  wchar_t* end = nullptr;
  const double v = wcstod(text.c_str(), &end);
  if (!end || *end != 0)
    return false;
  *value = v;
  return true;
}

// The cell as a 64-bit integer, or a status saying why not.
DBSTATUS AsInteger(const CResultSet& result, const Cell& cell, std::int64_t* value) {
  switch (cell.kind) {
    case CellKind::Integer: *value = cell.integer; return DBSTATUS_S_OK;
    case CellKind::Real:
      // The limit lies just under 2^63 (about 9.223e18), so llround cannot leave the 64-bit range.
      // NaN and the infinities are refused here as well. Halves round away from zero: 2.5 gives 3
      // and -2.5 gives -3.
      if (!std::isfinite(cell.real) || std::fabs(cell.real) >= 9.2e18)
        return DBSTATUS_E_DATAOVERFLOW;
      *value = std::llround(cell.real);
      return DBSTATUS_S_OK;
    case CellKind::Text:
      return ParseInteger(result.FormatText(cell), value) ? DBSTATUS_S_OK : DBSTATUS_E_CANTCONVERTVALUE;
    // Timestamps and bytes have no integer form here. NULL does not get this far from StoreCell,
    // which handles it before converting.
    default: return DBSTATUS_E_CANTCONVERTVALUE;
  }
}

DBSTATUS AsReal(const CResultSet& result, const Cell& cell, double* value) {
  switch (cell.kind) {
    // Above 2^53 a double cannot hold each integer, so the low digits of a large value may change.
    case CellKind::Integer: *value = static_cast<double>(cell.integer); return DBSTATUS_S_OK;
    case CellKind::Real: *value = cell.real; return DBSTATUS_S_OK;
    case CellKind::Text:
      return ParseReal(result.FormatText(cell), value) ? DBSTATUS_S_OK : DBSTATUS_E_CANTCONVERTVALUE;
    default: return DBSTATUS_E_CANTCONVERTVALUE;
  }
}

// Range check and store for one integer type. The upper bound is compared unsigned, and just for
// positive v, as a negative one would turn into a huge number. For std::uint8_t, 255 is stored
// while 256 and -1 overflow; on overflow the target is not touched.
template <class T> DBSTATUS PutInteger(std::int64_t v, BYTE* target) {
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
      (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
    return DBSTATUS_E_DATAOVERFLOW;
  const T narrow = static_cast<T>(v);
  // Copied bytewise, so the field may lie at any alignment.
  memcpy(target, &narrow, sizeof narrow);
  return DBSTATUS_S_OK;
}

}  // namespace

void FillBinding(DBBINDING& b, DBORDINAL ordinal, DBTYPE type, DBLENGTH size, DBBYTEOFFSET value,
                 DBBYTEOFFSET length, DBBYTEOFFSET status) {
  // Resets the whole binding first, so a reused entry keeps no parts or offsets from before.
  b = DBBINDING{};
  b.iOrdinal = ordinal;
  b.wType = type;
  b.cbMaxLen = size;
  b.dwPart = DBPART_VALUE;
  b.obValue = value;
  // A part left out has offset 0, which is also a valid offset. The flag in dwPart decides whether
  // a part exists, so readers must test it before using obLength or obStatus.
  if (length != kNoPart) {
    b.dwPart |= DBPART_LENGTH;
    b.obLength = length;
  }
  if (status != kNoPart) {
    b.dwPart |= DBPART_STATUS;
    b.obStatus = status;
  }
  b.dwMemOwner = DBMEMOWNER_CLIENTOWNED;
  b.eParamIO = DBPARAMIO_NOTPARAM;
}

// Works in four steps: clear the field, convert the cell, clear again on failure, then write
// length and status. A variant field must hold a valid VARIANT on entry, because it is released
// before it is overwritten. With a by-reference binding, byref must outlive the pointer stored in
// the buffer.
DBSTATUS StoreCell(const CResultSet& result, const Cell& cell, const DBBINDING& b, BYTE* buffer,
                   std::wstring* byref) {
  const DBTYPE base = b.wType & ~DBTYPE_BYREF;
  const bool byReference = (b.wType & DBTYPE_BYREF) != 0;
  BYTE* value = buffer + b.obValue;
  DBSTATUS status = DBSTATUS_S_OK;
  DBLENGTH length = 0;
  // Nothing of an earlier row stays in the value.
  if (byReference) {
    *reinterpret_cast<wchar_t**>(value) = nullptr;
  } else if (base == DBTYPE_VARIANT) {
    // Frees the string that an earlier row may have left in the variant; zeroing the bytes instead
    // would leak it.
    VariantClear(reinterpret_cast<VARIANT*>(value));
  } else if (base == DBTYPE_WSTR) {
    // A field too small for one character gets no terminator, as that would write past its end.
    if (b.cbMaxLen >= sizeof(wchar_t))
      *reinterpret_cast<wchar_t*>(value) = 0;
  } else if (std::size_t size = FixedSize(base)) {
    memset(value, 0, size);
  } else if (b.cbMaxLen > 0) {
    memset(value, 0, b.cbMaxLen);
  }
  if (cell.kind == CellKind::Null) {
    // The length stays 0 and the value stays cleared, so the status is what tells NULL from a real
    // 0 or an empty text.
    status = DBSTATUS_S_ISNULL;
    if (base == DBTYPE_VARIANT)
      reinterpret_cast<VARIANT*>(value)->vt = VT_NULL;
  } else {
    switch (base) {
      case DBTYPE_I1: case DBTYPE_I2: case DBTYPE_I4: case DBTYPE_I8:
      case DBTYPE_UI1: case DBTYPE_UI2: case DBTYPE_UI4: case DBTYPE_UI8: case DBTYPE_BOOL: {
        std::int64_t v = 0;
        status = AsInteger(result, cell, &v);
        // Leaves the switch with the error status and length 0; the field still holds the zeros
        // from the clearing above.
        if (status != DBSTATUS_S_OK)
          break;
        switch (base) {
          case DBTYPE_I1: status = PutInteger<std::int8_t>(v, value); break;
          case DBTYPE_I2: status = PutInteger<std::int16_t>(v, value); break;
          case DBTYPE_I4: status = PutInteger<std::int32_t>(v, value); break;
          case DBTYPE_I8: status = PutInteger<std::int64_t>(v, value); break;
          case DBTYPE_UI1: status = PutInteger<std::uint8_t>(v, value); break;
          case DBTYPE_UI2: status = PutInteger<std::uint16_t>(v, value); break;
          case DBTYPE_UI4: status = PutInteger<std::uint32_t>(v, value); break;
          // Cells hold signed 64-bit integers, so a value that is not negative has the same bits
          // in either type and can be stored through the signed one.
          case DBTYPE_UI8: status = v < 0 ? static_cast<DBSTATUS>(DBSTATUS_E_DATAOVERFLOW) : PutInteger<std::int64_t>(v, value); break;
          default: {
            // VARIANT_TRUE is -1, not 1, so the flag is chosen rather than copied: a cell of 5 is
            // stored as -1, and LoadCell reads it back as 1.
            const VARIANT_BOOL flag = v ? VARIANT_TRUE : VARIANT_FALSE;
            memcpy(value, &flag, sizeof flag);
          }
        }
        length = FixedSize(base);
        break;
      }
      case DBTYPE_R4: case DBTYPE_R8: {
        double v = 0;
        status = AsReal(result, cell, &v);
        if (status != DBSTATUS_S_OK)
          break;
        if (base == DBTYPE_R4) {
          // Narrowing a finite double beyond the range of float is undefined, hence the check
          // before the cast. Infinity and NaN exist in float too and pass through.
          if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
            status = DBSTATUS_E_DATAOVERFLOW;
            break;
          }
          const float f = static_cast<float>(v);
          memcpy(value, &f, sizeof f);
        } else {
          memcpy(value, &v, sizeof v);
        }
        length = FixedSize(base);
        break;
      }
      case DBTYPE_DBTIMESTAMP: case DBTYPE_DBDATE: {
        DBTIMESTAMP stamp{};
        if (cell.kind == CellKind::Timestamp)
          stamp = cell.timestamp;
        else if (cell.kind != CellKind::Text || !ParseTimestampText(result.TextOf(cell), cell.span.length, &stamp))
          status = DBSTATUS_E_CANTCONVERTVALUE;
        if (status != DBSTATUS_S_OK)
          break;
        // The time of day is dropped without a truncation status.
        if (base == DBTYPE_DBDATE) {
          DBDATE date{stamp.year, stamp.month, stamp.day};
          memcpy(value, &date, sizeof date);
        } else {
          memcpy(value, &stamp, sizeof stamp);
        }
        length = FixedSize(base);
        break;
      }
      case DBTYPE_WSTR: {
        // Texts are copied straight from the result; other values are formatted.
        std::wstring formatted;
        // chars may point into formatted, which is why that string is declared outside the
        // branches: it has to live until the copy below is done.
        const wchar_t* chars;
        std::size_t count;
        if (cell.kind == CellKind::Text) {
          chars = result.TextOf(cell);
          count = cell.span.length;
        } else {
          formatted = result.FormatText(cell);
          chars = formatted.data();
          count = formatted.size();
        }
        // The length is in bytes, without the terminator, and counts the whole text even when only
        // a part fits. A reader can tell from it how much room the text would need.
        length = count * sizeof(wchar_t);
        if (byReference) {
          // The buffer gets a pointer into *byref, valid until that string is next changed, moved
          // or destroyed.
          byref->assign(chars, count);
          *reinterpret_cast<wchar_t**>(value) = byref->data();
        } else {
          const std::size_t room = b.cbMaxLen / sizeof(wchar_t);
          if (room == 0) {
            status = DBSTATUS_S_TRUNCATED;
            break;
          }
          // One place is kept for the terminator. With room for 5 characters, a text of 4 fits
          // whole; a text of 5 is cut to 4 and reported as truncated.
          const std::size_t copy = count < room ? count : room - 1;
          memcpy(value, chars, copy * sizeof(wchar_t));
          reinterpret_cast<wchar_t*>(value)[copy] = 0;
          if (copy < count)
            status = DBSTATUS_S_TRUNCATED;
        }
        break;
      }
      case DBTYPE_BYTES: {
        if (cell.kind != CellKind::Bytes) {
          status = DBSTATUS_E_CANTCONVERTVALUE;
          break;
        }
        length = cell.span.length;
        // Bytes get no terminator, so a value may fill the field to its end. As with texts, the
        // length tells the full size and not the part copied.
        const std::size_t copy = cell.span.length < b.cbMaxLen ? cell.span.length : b.cbMaxLen;
        memcpy(value, result.BytesOf(cell), copy);
        if (copy < cell.span.length)
          status = DBSTATUS_S_TRUNCATED;
        break;
      }
      case DBTYPE_VARIANT: {
        VARIANT* v = reinterpret_cast<VARIANT*>(value);
        length = sizeof(VARIANT);
        switch (cell.kind) {
          case CellKind::Integer:
            // Integers within 32 bits go out as VT_I4 and larger ones as VT_I8, so the variant
            // type can differ between rows of one column.
            if (cell.integer >= INT_MIN && cell.integer <= INT_MAX) {
              v->vt = VT_I4;
              v->lVal = static_cast<LONG>(cell.integer);
            } else {
              v->vt = VT_I8;
              v->llVal = cell.integer;
            }
            break;
          case CellKind::Real:
            v->vt = VT_R8;
            v->dblVal = cell.real;
            break;
          case CellKind::Timestamp: {
            // Dates reach variants as VT_DATE: they own no memory.
            DATE date = 0;
            if (VariantTimeOfTimestamp(cell.timestamp, &date)) {
              v->vt = VT_DATE;
              v->date = date;
            } else {
              status = DBSTATUS_E_CANTCONVERTVALUE;
            }
            break;
          }
          default: {
            const std::wstring text = result.FormatText(cell);
            v->vt = VT_BSTR;
            // The variant now owns this string. It is freed by the VariantClear of the next store
            // into the field or of ReleaseAccessor.
            v->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
          }
        }
        break;
      }
      default:
        status = DBSTATUS_E_CANTCONVERTVALUE;
    }
  }
  // Truncation is not among these: a cut text or byte value stays in the field. A variant is left
  // out because VariantClear has already emptied it.
  if (status == DBSTATUS_E_DATAOVERFLOW || status == DBSTATUS_E_CANTCONVERTVALUE) {
    if (std::size_t size = FixedSize(base); size && base != DBTYPE_VARIANT)
      memset(value, 0, size);
  }
  // Length and status are written on each path, NULL and failures included, so they do not
  // describe an earlier row.
  if (b.dwPart & DBPART_LENGTH)
    memcpy(buffer + b.obLength, &length, sizeof length);
  if (b.dwPart & DBPART_STATUS)
    memcpy(buffer + b.obStatus, &status, sizeof status);
  return status;
}

// The reverse of StoreCell. The cell starts as NULL and stays so when the status says NULL, the
// type is not handled or a variant cannot be converted. For texts and bytes the span starts at 0
// of *text or *bytes, not in a result, so the caller must add them to a result before passing them
// to StoreCell.
void LoadCell(const DBBINDING& b, const BYTE* buffer, Cell* cell, std::wstring* text,
              std::vector<std::uint8_t>* bytes) {
  *cell = Cell();
  if (b.dwPart & DBPART_STATUS) {
    DBSTATUS status = 0;
    memcpy(&status, buffer + b.obStatus, sizeof status);
    if (status == DBSTATUS_S_ISNULL)
      return;
  }
  const DBTYPE base = b.wType & ~DBTYPE_BYREF;
  const BYTE* value = buffer + b.obValue;
  auto integer = [&](std::int64_t v) {
    cell->kind = CellKind::Integer;
    cell->integer = v;
  };
  switch (base) {
    case DBTYPE_I1: integer(*reinterpret_cast<const std::int8_t*>(value)); break;
    case DBTYPE_I2: integer(*reinterpret_cast<const std::int16_t*>(value)); break;
    case DBTYPE_I4: integer(*reinterpret_cast<const std::int32_t*>(value)); break;
    case DBTYPE_I8: case DBTYPE_UI8: integer(*reinterpret_cast<const std::int64_t*>(value)); break;
    case DBTYPE_UI1: integer(*value); break;
    case DBTYPE_UI2: integer(*reinterpret_cast<const std::uint16_t*>(value)); break;
    case DBTYPE_UI4: integer(*reinterpret_cast<const std::uint32_t*>(value)); break;
    case DBTYPE_BOOL: integer(*reinterpret_cast<const VARIANT_BOOL*>(value) ? 1 : 0); break;
    case DBTYPE_R4:
      cell->kind = CellKind::Real;
      cell->real = *reinterpret_cast<const float*>(value);
      break;
    case DBTYPE_R8:
      cell->kind = CellKind::Real;
      cell->real = *reinterpret_cast<const double*>(value);
      break;
    case DBTYPE_DBTIMESTAMP:
      cell->kind = CellKind::Timestamp;
      memcpy(&cell->timestamp, value, sizeof(DBTIMESTAMP));
      break;
    case DBTYPE_DBDATE: {
      DBDATE date;
      memcpy(&date, value, sizeof date);
      cell->kind = CellKind::Timestamp;
      cell->timestamp = DBTIMESTAMP{};
      cell->timestamp.year = date.year;
      cell->timestamp.month = date.month;
      cell->timestamp.day = date.day;
      break;
    }
    case DBTYPE_WSTR: {
      const wchar_t* chars = (b.wType & DBTYPE_BYREF) ? *reinterpret_cast<wchar_t* const*>(value)
                                                       : reinterpret_cast<const wchar_t*>(value);
      if (!chars)
        return;  // nothing bound: NULL
      std::size_t n = 0;
      if (b.wType & DBTYPE_BYREF) {
        n = wcslen(chars);
      } else {
        // An in-place text ends at its terminator or at the end of its field, whichever comes
        // first, so a field filled to the brim is not read past its end.
        const std::size_t room = b.cbMaxLen / sizeof(wchar_t);
        while (n < room && chars[n])
          ++n;
      }
      text->assign(chars, n);
      cell->kind = CellKind::Text;
      cell->span.offset = 0;
      cell->span.length = static_cast<std::uint32_t>(n);
      break;
    }
    case DBTYPE_BYTES: {
      // Without a length part the whole field is taken. With one, the length is held to the field
      // size, because StoreCell records the full length of a value it had to cut: 100 bytes stored
      // in a field of 40 read back as 40.
      DBLENGTH n = b.cbMaxLen;
      if (b.dwPart & DBPART_LENGTH) {
        memcpy(&n, buffer + b.obLength, sizeof n);
        if (n > b.cbMaxLen)
          n = b.cbMaxLen;
      }
      bytes->assign(value, value + n);
      cell->kind = CellKind::Bytes;
      cell->span.offset = 0;
      cell->span.length = static_cast<std::uint32_t>(n);
      break;
    }
    case DBTYPE_VARIANT: {
      const VARIANT* v = reinterpret_cast<const VARIANT*>(value);
      VARIANT copy;
      VariantInit(&copy);
      if (v->vt == VT_NULL || v->vt == VT_EMPTY)
        return;
      if (v->vt == VT_DATE) {
        SYSTEMTIME st;
        if (VariantTimeToSystemTime(v->date, &st)) {
          cell->kind = CellKind::Timestamp;
          // SYSTEMTIME's milliseconds are not carried over; the fraction is set to 0.
          cell->timestamp = DBTIMESTAMP{static_cast<SHORT>(st.wYear), st.wMonth, st.wDay, st.wHour, st.wMinute,
                                        st.wSecond, 0};
        }
      } else if (v->vt == VT_R8 || v->vt == VT_R4) {
        cell->kind = CellKind::Real;
        cell->real = v->vt == VT_R8 ? v->dblVal : v->fltVal;
      } else if (SUCCEEDED(VariantChangeType(&copy, const_cast<VARIANT*>(v), 0, VT_BSTR))) {
        text->assign(copy.bstrVal, SysStringLen(copy.bstrVal));
        cell->kind = CellKind::Text;
        cell->span.offset = 0;
        cell->span.length = static_cast<std::uint32_t>(text->size());
        VariantClear(&copy);
      }
      break;
    }
    default:
      break;
  }
}

CAccessorBase::CAccessorBase() = default;

CAccessorBase::~CAccessorBase() { ReleaseAccessor(); }

// The bindings and the buffer must be in place before this call. Ordinals count from 1 and are
// checked before anything is changed, so a bad one leaves the former state of the base.
HRESULT CAccessorBase::BindColumns(const CResultSet& result) {
  for (const DBBINDING& b : m_bindings)
    if (b.iOrdinal < 1 || b.iOrdinal > result.ColumnCount())
      return DB_E_BADORDINAL;
  // One string for each binding, made before the first store. The vector must keep its size while
  // rows are read: the buffer holds pointers into these strings.
  m_byref.assign(m_bindings.size(), std::wstring());
  // A variant field is taken as empty at binding: what it held before is
  // not ours to free.
  for (const DBBINDING& b : m_bindings)
    if (b.wType == DBTYPE_VARIANT && m_buffer)
      VariantInit(reinterpret_cast<VARIANT*>(m_buffer + b.obValue));
  // Only the address is kept, not a copy of the result.
  m_result = &result;
  m_bound = true;
  // Needs the strings and the empty variants set up above; it gives each binding the NULL state
  // until a row is filled.
  ClearRow();
  return S_OK;
}

// Fills each binding even after one has failed, so the statuses are complete. An overflow outranks
// a failed conversion in either order: it returns an error code, while DB_S_ERRORSOCCURRED still
// counts as success. Truncation shows in the status of the column alone.
HRESULT CAccessorBase::FillRow(const CResultSet& result, std::size_t row) {
  HRESULT hr = S_OK;
  for (std::size_t i = 0; i < m_bindings.size(); ++i) {
    const DBBINDING& b = m_bindings[i];
    // Rows count from 0, ordinals from 1.
    const DBSTATUS status = StoreCell(result, result.At(row, b.iOrdinal - 1), b, m_buffer, &m_byref[i]);
    if (status == DBSTATUS_E_DATAOVERFLOW)
      hr = DB_E_DATAOVERFLOW;
    else if (status == DBSTATUS_E_CANTCONVERTVALUE && hr == S_OK)
      hr = DB_S_ERRORSOCCURRED;
  }
  return hr;
}

void CAccessorBase::ClearRow() {
  if (!m_buffer)
    return;
  // StoreCell asks for a result but does not read it for a NULL cell, so an empty one will do.
  // Going through StoreCell also frees variants and sets the status to NULL.
  CResultSet empty;
  const Cell none;
  for (std::size_t i = 0; i < m_bindings.size(); ++i)
    StoreCell(empty, none, m_bindings[i], m_buffer, &m_byref[i]);
}

// Frees what the variants own and keeps the bindings and the buffer. It can be called repeatedly,
// since VariantClear leaves an empty variant behind. By-reference texts belong to m_byref and are
// not freed here.
void CAccessorBase::ReleaseAccessor() {
  if (m_buffer) {
    for (const DBBINDING& b : m_bindings)
      if ((b.wType & ~DBTYPE_BYREF) == DBTYPE_VARIANT && !(b.wType & DBTYPE_BYREF))
        VariantClear(reinterpret_cast<VARIANT*>(m_buffer + b.obValue));
  }
  m_result = nullptr;
  m_bound = false;
}

// The dynamic accessors lay their buffer out column by column: value, then
// length, then status, each 8-byte aligned.
bool CDynamicAccessor::BindAll(const CResultSet& result, bool asText) {
  // Must come first: it finds the old variants through the old bindings and buffer, both of which
  // are replaced below.
  ReleaseAccessor();
  m_columns = result.columns;
  m_bindings.assign(m_columns.size(), DBBINDING{});
  std::size_t offset = 0;
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    const ColumnInfo& c = m_columns[i];
    DBTYPE type = c.type;
    if (asText)
      type = (c.type & DBTYPE_BYREF) || c.size > kLongTextLimit ? (DBTYPE_WSTR | DBTYPE_BYREF) : DBTYPE_WSTR;
    std::size_t size = 0;
    if (type & DBTYPE_BYREF) {
      size = sizeof(wchar_t*);
    } else if (type == DBTYPE_WSTR) {
      // Numbers and dates shown as text need room beyond their column size.
      const std::uint64_t chars = c.size == 0 ? 255 : (c.size < 64 ? 64 : c.size);
      // The extra character is the terminator. A column of size 10 gets 65 characters and one of
      // unknown size 256.
      size = (chars + 1) * sizeof(wchar_t);
    } else if (type == DBTYPE_BYTES) {
      size = c.size == 0 || c.size > kLongTextLimit ? kLongTextLimit : c.size;
    } else {
      size = FixedSize(type);
    }
    const std::size_t value = offset;
    // Adding 7 and clearing the low three bits rounds up to a multiple of 8. On a 64-bit build, a
    // 4-byte integer at offset 0 has its length at 8 and its status at 16, and the next column
    // starts at 24.
    const std::size_t length = (value + size + 7) & ~std::size_t(7);
    const std::size_t status = length + sizeof(DBLENGTH);
    offset = (status + sizeof(DBSTATUS) + 7) & ~std::size_t(7);
    FillBinding(m_bindings[i], i + 1, type, size, value, length, status);
  }
  // The extra element keeps the storage non-empty, so the buffer pointer is not null even for a
  // result without columns. The address is taken after the assignment, which may move the storage;
  // pointers from an earlier binding are then void.
  m_storage.assign(offset / 8 + 1, 0);
  SetBuffer(reinterpret_cast<BYTE*>(m_storage.data()));
  // The qualified name matters: a virtual call would reach the override, which calls BindAll
  // again.
  return SUCCEEDED(CAccessorBase::BindColumns(result));
}

HRESULT CDynamicAccessor::BindColumns(const CResultSet& result) {
  return BindAll(result, false) ? S_OK : E_FAIL;
}

LPOLESTR CDynamicAccessor::GetColumnName(DBORDINAL ordinal) const {
  if (ordinal < 1 || ordinal > m_columns.size())
    return nullptr;
  // Points into m_columns: read it only, and only until the next binding.
  return const_cast<LPOLESTR>(m_columns[ordinal - 1].name.c_str());
}

bool CDynamicAccessor::GetColumnType(DBORDINAL ordinal, DBTYPE* type) const {
  if (ordinal < 1 || ordinal > m_bindings.size())
    return false;
  *type = m_bindings[ordinal - 1].wType;
  return true;
}

bool CDynamicAccessor::GetColumnInfo(DBORDINAL ordinal, const ColumnInfo** info) const {
  if (ordinal < 1 || ordinal > m_columns.size())
    return false;
  *info = &m_columns[ordinal - 1];
  return true;
}

bool CDynamicAccessor::GetOrdinal(const wchar_t* name, DBORDINAL* ordinal) const {
  if (!name)
    return false;
  // Names are compared without regard to case, and the first match wins: of two columns "Id" and
  // "ID" only the first can be reached by name.
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    if (_wcsicmp(m_columns[i].name.c_str(), name) == 0) {
      *ordinal = i + 1;
      return true;
    }
  }
  return false;
}

void* CDynamicAccessor::GetValue(DBORDINAL ordinal) const {
  if (ordinal < 1 || ordinal > m_bindings.size() || !Buffer())
    return nullptr;
  // For a by-reference column this is the address of the pointer to the text, not of the text.
  return Buffer() + m_bindings[ordinal - 1].obValue;
}

void* CDynamicAccessor::GetValue(const wchar_t* name) const {
  DBORDINAL ordinal = 0;
  return GetOrdinal(name, &ordinal) ? GetValue(ordinal) : nullptr;
}

bool CDynamicAccessor::GetLength(DBORDINAL ordinal, DBLENGTH* length) const {
  if (ordinal < 1 || ordinal > m_bindings.size())
    return false;
  // Bytes, not characters, and for a truncated value the full length before the cut.
  memcpy(length, Buffer() + m_bindings[ordinal - 1].obLength, sizeof *length);
  return true;
}

bool CDynamicAccessor::SetLength(DBORDINAL ordinal, DBLENGTH length) {
  if (ordinal < 1 || ordinal > m_bindings.size())
    return false;
  memcpy(Buffer() + m_bindings[ordinal - 1].obLength, &length, sizeof length);
  return true;
}

bool CDynamicAccessor::GetStatus(DBORDINAL ordinal, DBSTATUS* status) const {
  if (ordinal < 1 || ordinal > m_bindings.size())
    return false;
  memcpy(status, Buffer() + m_bindings[ordinal - 1].obStatus, sizeof *status);
  return true;
}

bool CDynamicAccessor::SetStatus(DBORDINAL ordinal, DBSTATUS status) {
  if (ordinal < 1 || ordinal > m_bindings.size())
    return false;
  // Changes the status alone. Setting DBSTATUS_S_ISNULL makes LoadCell treat the column as NULL
  // whatever its value field holds.
  memcpy(Buffer() + m_bindings[ordinal - 1].obStatus, &status, sizeof status);
  return true;
}

// A value in another type than the column's goes through the cell it came
// from, as a provider converts a binding of another type.
bool CDynamicAccessor::Convert(DBORDINAL ordinal, DBTYPE type, void* target, std::size_t size) const {
  if (ordinal < 1 || ordinal > m_bindings.size() || !Buffer())
    return false;
  const DBBINDING& own = m_bindings[ordinal - 1];
  // The short way for equal fixed-size types. Variants are kept out, as a plain copy would leave
  // two owners of one string. Texts and bytes have a FixedSize of 0 and take the long way.
  if (own.wType == type && FixedSize(type) == size && type != DBTYPE_VARIANT) {
    DBSTATUS status = 0;
    GetStatus(ordinal, &status);
    memcpy(target, Buffer() + own.obValue, size);
    // NULL counts as success and leaves zeros in the target, so a caller who must tell NULL from 0
    // has to ask for the status.
    return status == DBSTATUS_S_OK || status == DBSTATUS_S_ISNULL;
  }
  Cell cell;
  std::wstring text;
  std::vector<std::uint8_t> bytes;
  LoadCell(own, Buffer(), &cell, &text, &bytes);
  // StoreCell reads texts and bytes through a result, so the value is put into a scratch one with
  // a single row and column.
  CResultSet scratch;
  ColumnInfo column;
  column.type = own.wType;
  scratch.columns.push_back(column);
  switch (cell.kind) {
    case CellKind::Text: scratch.AddText(text.data(), text.size()); break;
    case CellKind::Bytes: scratch.AddBytes(bytes.data(), bytes.size()); break;
    default:
      scratch.AddNull();
      scratch.Replace(0, 0, cell);
      break;
  }
  DBBINDING b{};
  FillBinding(b, 1, type, size, 0, kNoPart, kNoPart);
  // Lives for this call only, so type must not be a by-reference one; DbTypeOf yields none.
  std::wstring byref;
  const DBSTATUS status = StoreCell(scratch, scratch.At(0, 0), b, static_cast<BYTE*>(target), &byref);
  // A truncated text counts as failure here: "abcdef" read into wchar_t[4] leaves "abc" and
  // returns false.
  return status == DBSTATUS_S_OK || status == DBSTATUS_S_ISNULL;
}

bool CDynamicAccessor::Assign(DBORDINAL ordinal, DBTYPE type, const void* value) {
  if (ordinal < 1 || ordinal > m_bindings.size() || !Buffer())
    return false;
  DBBINDING from{};
  // The source is described as a binding at offset 0 without a status, so LoadCell reads it like a
  // column. Its value then follows StoreCell's rules: 3.7 assigned to a DBTYPE_I4 column is stored
  // as 4.
  FillBinding(from, 1, type, FixedSize(type), 0, kNoPart, kNoPart);
  Cell cell;
  std::wstring text;
  std::vector<std::uint8_t> bytes;
  LoadCell(from, static_cast<const BYTE*>(value), &cell, &text, &bytes);
  CResultSet scratch;
  scratch.columns.push_back(ColumnInfo());
  if (cell.kind == CellKind::Text)
    scratch.AddText(text.data(), text.size());
  else {
    scratch.AddNull();
    scratch.Replace(0, 0, cell);
  }
  const DBSTATUS status =
      StoreCell(scratch, scratch.At(0, 0), m_bindings[ordinal - 1], Buffer(), &m_byref[ordinal - 1]);
  return status == DBSTATUS_S_OK;
}

// A null text sets the column to NULL. Other texts are converted to the column's type: "12" goes
// into an integer column as 12, while "12x" returns false and leaves 0, not the former value.
// Unlike Assign, a cut text counts as success.
bool CDynamicAccessor::SetValue(DBORDINAL ordinal, const wchar_t* text) {
  if (ordinal < 1 || ordinal > m_bindings.size() || !Buffer())
    return false;
  CResultSet scratch;
  scratch.columns.push_back(ColumnInfo());
  if (text)
    scratch.AddText(text, wcslen(text));
  else
    scratch.AddNull();
  const DBSTATUS status =
      StoreCell(scratch, scratch.At(0, 0), m_bindings[ordinal - 1], Buffer(), &m_byref[ordinal - 1]);
  return status == DBSTATUS_S_OK || status == DBSTATUS_S_TRUNCATED || status == DBSTATUS_S_ISNULL;
}

HRESULT CDynamicStringAccessor::BindColumns(const CResultSet& result) {
  return BindAll(result, true) ? S_OK : E_FAIL;
}

// A null pointer means a bad ordinal or no buffer. A NULL column gives an empty text, so GetStatus
// is needed to tell the two apart. The text belongs to the accessor and changes with the next row.
wchar_t* CDynamicStringAccessor::GetString(DBORDINAL ordinal) const {
  if (ordinal < 1 || ordinal > m_bindings.size() || !Buffer())
    return nullptr;
  const DBBINDING& b = m_bindings[ordinal - 1];
  BYTE* value = Buffer() + b.obValue;
  if (b.wType & DBTYPE_BYREF) {
    wchar_t* text = *reinterpret_cast<wchar_t**>(value);
    // Shared by all calls and one character long: callers must not write to it.
    static wchar_t empty[1] = {0};
    return text ? text : empty;
  }
  return reinterpret_cast<wchar_t*>(value);
}

wchar_t* CDynamicStringAccessor::GetString(const wchar_t* name) const {
  DBORDINAL ordinal = 0;
  return GetOrdinal(name, &ordinal) ? GetString(ordinal) : nullptr;
}

HRESULT CDynamicStringAccessor::SetString(DBORDINAL ordinal, const wchar_t* text) {
  if (ordinal < 1 || ordinal > m_bindings.size() || !Buffer())
    return DB_E_BADORDINAL;
  // Cut to the column's length, as the binding of the column would.
  std::wstring value = text ? text : L"";
  // The limit is the column's size, not the room of the binding, which is wider for short columns:
  // a text column of size 10 has room for 64 characters, but 20 are cut to 10. Columns of other
  // types are not cut, as their size does not count characters of text.
  const std::uint64_t limit = m_columns[ordinal - 1].size;
  if (limit > 0 && value.size() > limit && CellKindOf(m_columns[ordinal - 1].type) == CellKind::Text)
    value.resize(static_cast<std::size_t>(limit));
  // value is empty for a null text too, so the original pointer is tested again to store NULL and
  // not an empty text.
  return SetValue(ordinal, text ? value.c_str() : nullptr) ? S_OK : DB_E_CANTCONVERTVALUE;
}

}  // namespace db
