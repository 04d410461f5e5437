#include "db/core/DbError.h"

#include <oleauto.h>

#include <cwctype>

namespace db {

namespace {

bool ErrorTextHas(const std::wstring& text, const wchar_t* what) {
  std::wstring lower(text);
  for (wchar_t& c : lower)
    c = static_cast<wchar_t>(std::towlower(c));
  return lower.find(what) != std::wstring::npos;
}

}  // namespace

HRESULT HResultOfSqlState(const std::wstring& sqlState, const std::wstring& text) {
  if (sqlState == L"22001" || sqlState == L"22003")
    return DB_E_DATAOVERFLOW;
  if (sqlState == L"42S02" || sqlState == L"42P01" || ErrorTextHas(text, L"no such table"))
    return DB_E_NOTABLE;
  if (sqlState.compare(0, 2, L"08") == 0 || sqlState == L"28000" || sqlState == L"IM002" ||
      sqlState == L"IM003")
    return E_FAIL;
  return DB_E_ERRORSINCOMMAND;
}

HRESULT RaiseError(HRESULT failure, const std::wstring& description, const std::wstring& source) {
  ICreateErrorInfo* create = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
    create->SetSource(const_cast<LPOLESTR>(source.c_str()));
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  return failure;
}

CDbParameter CDbParameter::Int(std::int32_t value) {
  CDbParameter p;
  p.kind = Kind::Int32;
  p.int32 = value;
  return p;
}

CDbParameter CDbParameter::BigInt(std::int64_t value) {
  CDbParameter p;
  p.kind = Kind::Int64;
  p.int64 = value;
  return p;
}

CDbParameter CDbParameter::Null(Kind kind) {
  CDbParameter p;
  p.kind = kind;
  p.null = true;
  return p;
}

CDbParameter CDbParameter::Output(Kind kind) {
  CDbParameter p;
  p.kind = kind;
  p.output = true;
  p.input = false;
  return p;
}

CDbParameter CDbParameter::Float(double value) {
  CDbParameter p;
  p.kind = Kind::Float;
  p.real = value;
  return p;
}

CDbParameter CDbParameter::Text(const std::wstring& value) {
  CDbParameter p;
  p.kind = Kind::Text;
  p.text = value;
  return p;
}

CDbParameter CDbParameter::Timestamp(const DBTIMESTAMP& value) {
  CDbParameter p;
  p.kind = Kind::Timestamp;
  p.timestamp = value;
  return p;
}

CDbParameter CDbParameter::Binary(const void* data, std::size_t size) {
  CDbParameter p;
  p.kind = Kind::Binary;
  const auto* b = static_cast<const std::uint8_t*>(data);
  p.bytes.assign(b, b + size);
  return p;
}

std::wstring CDbParameter::Describe() const {
  wchar_t buffer[96];
  std::wstring out = signature.empty() ? L"" : signature + L": ";
  if (output)
    out += L"out ";
  if (null)
    return out + L"null";
  switch (kind) {
    case Kind::Int32: _snwprintf(buffer, 96, L"int %d", int32); break;
    case Kind::Int64: _snwprintf(buffer, 96, L"bigint %I64d", static_cast<long long>(int64)); break;
    case Kind::Float: _snwprintf(buffer, 96, L"float %.9g", real); break;
    case Kind::Timestamp:
      _snwprintf(buffer, 96, L"timestamp %04d-%02u-%02uT%02u:%02u:%02u", timestamp.year, timestamp.month,
                 timestamp.day, timestamp.hour, timestamp.minute, timestamp.second);
      break;
    case Kind::Binary: _snwprintf(buffer, 96, L"binary %u bytes", static_cast<unsigned>(bytes.size())); break;
    case Kind::Text: {
      std::wstring quoted = L"text '";
      for (wchar_t c : text) {
        quoted += c;
        if (c == L'\'')
          quoted += c;
      }
      return out + quoted + L"'";
    }
  }
  buffer[95] = 0;
  return out + buffer;
}

}  // namespace db
