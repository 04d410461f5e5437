#include "db/ado/Ado.h"

#include <oleauto.h>

#include <climits>
#include <cstring>

namespace db::ado {

namespace {

std::wstring ColumnName(const CResultSet& result, std::size_t column) {
  return column < result.columns.size() ? result.columns[column].name : std::wstring();
}

_variant_t Attached(VARIANT& v) { return _variant_t(v, false); }

_variant_t BytesVariant(const std::uint8_t* bytes, std::size_t length) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(length));
  if (!array)
    ThrowError(E_OUTOFMEMORY, L"No memory for a binary value");
  if (length > 0) {
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    std::memcpy(data, bytes, length);
    SafeArrayUnaccessData(array);
  }
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = array;
  return Attached(v);
}

}  // namespace

_variant_t VariantOfCell(const CResultSet& result, std::size_t row, std::size_t column) {
  if (column >= result.ColumnCount() || row >= result.RowCount())
    ThrowError(adErrNoCurrentRecord, L"Either BOF or EOF is True, or the current record has been deleted.");
  const Cell& cell = result.At(row, column);
  VARIANT v;
  VariantInit(&v);
  switch (cell.kind) {
    case CellKind::Null:
      v.vt = VT_NULL;
      break;
    case CellKind::Integer:
      // A 64-bit count (PostgreSQL's COUNT(*)) arrives as the 32-bit value
      // the callers read, unless it does not fit.
      if (cell.integer < INT_MIN || cell.integer > INT_MAX)
        ThrowError(DB_E_DATAOVERFLOW, L"The value of field '" + ColumnName(result, column) +
                                          L"' does not fit a 32-bit integer");
      v.vt = VT_I4;
      v.lVal = static_cast<LONG>(cell.integer);
      break;
    case CellKind::Real:
      if ((result.columns[column].type & ~DBTYPE_BYREF) == DBTYPE_R4) {
        v.vt = VT_R4;
        v.fltVal = static_cast<float>(cell.real);
      } else {
        v.vt = VT_R8;
        v.dblVal = cell.real;
      }
      break;
    case CellKind::Timestamp: {
      DATE date = 0;
      if (!VariantTimeOfTimestamp(cell.timestamp, &date))
        ThrowError(DB_E_CANTCONVERTVALUE,
                   L"The value of field '" + ColumnName(result, column) + L"' is not a valid date and time");
      v.vt = VT_DATE;
      v.date = date;
      break;
    }
    case CellKind::Text:
      v.vt = VT_BSTR;
      v.bstrVal = SysAllocStringLen(result.TextOf(cell), cell.span.length);
      if (!v.bstrVal && cell.span.length > 0)
        ThrowError(E_OUTOFMEMORY, L"No memory for a text value");
      break;
    case CellKind::Bytes:
      return BytesVariant(result.BytesOf(cell), cell.span.length);
  }
  return Attached(v);
}

CDbParameter ParameterOfVariant(const _variant_t& value, long adoType) {
  using Kind = CDbParameter::Kind;
  Kind kind = Kind::Text;
  VARTYPE target = VT_BSTR;
  switch (adoType) {
    case adInteger: kind = Kind::Int32; target = VT_I4; break;
    case adBigInt: kind = Kind::Int64; target = VT_I8; break;
    case adSingle:
    case adDouble: kind = Kind::Float; target = VT_R8; break;
    case adDate: kind = Kind::Timestamp; target = VT_DATE; break;
    case adVarBinary: kind = Kind::Binary; target = VT_ARRAY | VT_UI1; break;
    case adVarWChar: break;
    default:
      // Without a type the variant's own decides.
      switch (value.vt) {
        case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_UI1: case VT_UI2: case VT_BOOL:
          kind = Kind::Int32; target = VT_I4; break;
        case VT_UI4: case VT_UINT: case VT_I8: case VT_UI8: kind = Kind::Int64; target = VT_I8; break;
        case VT_R4: case VT_R8: case VT_DECIMAL: case VT_CY: kind = Kind::Float; target = VT_R8; break;
        case VT_DATE: kind = Kind::Timestamp; target = VT_DATE; break;
        case VT_ARRAY | VT_UI1: kind = Kind::Binary; target = VT_ARRAY | VT_UI1; break;
        default: break;
      }
  }
  if (value.vt == VT_NULL || value.vt == VT_EMPTY)
    return CDbParameter::Null(kind);
  if (kind == Kind::Binary) {
    if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray || SafeArrayGetDim(value.parray) != 1)
      ThrowError(DISP_E_TYPEMISMATCH, L"A binary value must be a one-dimensional array of bytes");
    LONG low = 0, high = -1;
    SafeArrayGetLBound(value.parray, 1, &low);
    SafeArrayGetUBound(value.parray, 1, &high);
    void* data = nullptr;
    SafeArrayAccessData(value.parray, &data);
    CDbParameter p = CDbParameter::Binary(data, high >= low ? static_cast<std::size_t>(high - low + 1) : 0);
    SafeArrayUnaccessData(value.parray);
    return p;
  }
  VARIANT converted;
  VariantInit(&converted);
  const HRESULT hr = VariantChangeType(&converted, const_cast<_variant_t*>(&value), 0, target);
  if (FAILED(hr))
    ThrowError(hr, L"A value cannot be converted to the parameter's type");
  CDbParameter p;
  switch (kind) {
    case Kind::Int32: p = CDbParameter::Int(converted.lVal); break;
    case Kind::Int64: p = CDbParameter::BigInt(converted.llVal); break;
    case Kind::Float: p = CDbParameter::Float(converted.dblVal); break;
    case Kind::Timestamp: {
      SYSTEMTIME st{};
      if (!VariantTimeToSystemTime(converted.date, &st))
        ThrowError(DISP_E_OVERFLOW, L"A date is out of range");
      DBTIMESTAMP t{};
      t.year = static_cast<SHORT>(st.wYear);
      t.month = st.wMonth;
      t.day = st.wDay;
      t.hour = st.wHour;
      t.minute = st.wMinute;
      t.second = st.wSecond;
      p = CDbParameter::Timestamp(t);
      break;
    }
    default:
      p = CDbParameter::Text(converted.bstrVal ? std::wstring(converted.bstrVal, SysStringLen(converted.bstrVal))
                                               : std::wstring());
  }
  VariantClear(&converted);
  return p;
}

}  // namespace db::ado
