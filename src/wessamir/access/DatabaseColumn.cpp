#include "wessamir/access/DatabaseColumn.h"

#include <comdef.h>

#include <cmath>
#include <limits>

const wchar_t CDatabaseColumn::EQUALS[] = L"=";

namespace {

_variant_t Converted(const _variant_t& value, VARTYPE type) {
  if (value.vt == type)
    return value;
  _variant_t converted;
  const HRESULT result = VariantChangeType(&converted, const_cast<_variant_t*>(&value), 0, type);
  if (FAILED(result))
    throw _com_error(result);
  return converted;
}

}  // namespace

CString CDatabaseColumn::WhereExpression(const CString& op) const {
  CString text;
  text.Format(L"[%s] %s %s", m_name, op, ValueAsSql());
  // The condition has always been assembled in a buffer of 4,095 characters.
  return text.Left(4095);
}

_variant_t CDatabaseColumn::FieldValue(db::ado::RecordsetPtr* recordset) const {
  return (*recordset)->GetFields()->GetItem(_variant_t(static_cast<const wchar_t*>(m_name)))->GetValue();
}

void CDatabaseColumnLong::ReadValue(db::ado::RecordsetPtr* recordset) {
  m_value = Converted(FieldValue(recordset), VT_I4).lVal;
}

CString CDatabaseColumnLong::ValueAsSql() const {
  // Every value of a batch insert passes here: the digits are written by
  // hand rather than through two passes of the formatter ("%d").
  wchar_t digits[16];
  wchar_t* end = digits + 16;
  wchar_t* p = end;
  const int value = static_cast<int>(m_value);
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0)
    *--p = L'-';
  return CString(p, static_cast<int>(end - p));
}

void CDatabaseColumnFloat::ReadValue(db::ado::RecordsetPtr* recordset) {
  m_value = Converted(FieldValue(recordset), VT_R4).fltVal;
}

CString CDatabaseColumnFloat::ValueAsSql() const {
  if (!std::isfinite(m_value))
    return L"NULL";
  // One pass of the same formatter: a finite float needs at most 13 characters.
  wchar_t text[32];
  const int length = _snwprintf(text, 32, L"%g", static_cast<double>(m_value));
  return CString(text, length > 0 && length < 32 ? length : 0);
}

float CDatabaseColumnFloat::operator=(float value) {
  const float largest = std::numeric_limits<float>::max();
  if (std::isinf(value))
    value = value < 0 ? -largest : largest;
  return m_value = value;
}

void CDatabaseColumnString::Fill(const wchar_t* text) {
  int i = 0;
  for (; text && text[i] && i < kBufferLength; ++i)
    m_buffer[i] = text[i];
  m_buffer[i] = L'\0';
}

void CDatabaseColumnString::ReadValue(db::ado::RecordsetPtr* recordset) {
  const _variant_t value = FieldValue(recordset);
  if (value.vt == VT_EMPTY) {
    Fill(L"");
  } else {
    const _variant_t text = Converted(value, VT_BSTR);
    Fill(text.bstrVal);
  }
  m_value = m_buffer;
}

CString CDatabaseColumnString::WhereExpression(const CString& op) const {
  return L"[" + ColumnName() + L"] " + op + L" " + ValueAsSql();
}

CString CDatabaseColumnString::ValueAsSql() const {
  CString quoted = m_value;
  quoted.Replace(L"'", L"''");
  return L"N'" + quoted + L"'";
}

const CString& CDatabaseColumnString::operator=(const CString& value) {
  Fill(value);
  m_value = value;
  return m_value;
}

const CString& CDatabaseColumnString::operator=(const wchar_t* value) { return *this = CString(value ? value : L""); }

void CDatabaseColumnTime::ReadValue(db::ado::RecordsetPtr* recordset) {
  const _variant_t value = FieldValue(recordset);
  _variant_t date;
  if (value.vt == VT_DATE) {
    date = value;
  } else if (FAILED(VariantChangeType(&date, const_cast<_variant_t*>(&value), 0, VT_DATE))) {
    return;
  }
  SYSTEMTIME fields{};
  if (!VariantTimeToSystemTime(date.date, &fields))
    return;
  if (fields.wYear < 1970 || fields.wYear > 3000) {
    m_value = CTime(0);
    return;
  }
  m_value = CTime(fields.wYear, fields.wMonth, fields.wDay, fields.wHour, fields.wMinute, fields.wSecond, -1);
}

CString CDatabaseColumnTime::ValueAsSql() const {
  CString text;
  text.Format(L"'%04d-%02d-%02dT%02d:%02d:%02d'", m_value.GetYear(), m_value.GetMonth(), m_value.GetDay(),
              m_value.GetHour(), m_value.GetMinute(), m_value.GetSecond());
  return text;
}
