#include "wessamir/inspector/InspectorCells.h"

#include <ambrosk/idname/WunekDbIdNameService.h>

#include <windows.h>

#include <oleauto.h>
#include <oledb.h>

#include <cstring>

namespace InspectorCells {

namespace {

template <class T>
bool Read(const void* value, std::size_t size, T* out) {
  if (!value || size < sizeof(T))
    return false;
  std::memcpy(out, value, sizeof(T));
  return true;
}

CString Formatted(const wchar_t* format, ...) {
  CString text;
  va_list arguments;
  va_start(arguments, format);
  text.FormatV(format, arguments);
  va_end(arguments);
  return text;
}

// Up to the first terminator, never past the bytes.
CString WideText(const void* value, std::size_t size) {
  const std::size_t room = size / sizeof(wchar_t);
  std::size_t n = 0;
  const auto* bytes = static_cast<const unsigned char*>(value);
  while (n < room) {
    wchar_t c;
    std::memcpy(&c, bytes + n * sizeof(wchar_t), sizeof c);
    if (c == 0)
      break;
    ++n;
  }
  CString text;
  if (n > 0) {
    wchar_t* out = text.GetBuffer(static_cast<int>(n));
    std::memcpy(out, value, n * sizeof(wchar_t));
    text.ReleaseBuffer(static_cast<int>(n));
  }
  return text;
}

CString NarrowText(const void* value, std::size_t size) {
  const auto* chars = static_cast<const char*>(value);
  std::size_t n = 0;
  while (n < size && chars[n])
    ++n;
  if (n == 0 || n > 0x7fffffff)
    return CString();
  const int wide = MultiByteToWideChar(CP_ACP, 0, chars, static_cast<int>(n), nullptr, 0);
  CString text;
  if (wide > 0) {
    MultiByteToWideChar(CP_ACP, 0, chars, static_cast<int>(n), text.GetBuffer(wide), wide);
    text.ReleaseBuffer(wide);
  }
  return text;
}

}  // namespace

CString ColumnTitle(const wchar_t* name, int type) {
  switch (type) {
    case kInt32: case kFloat32: case kDate: case kBool: case kWideText: case kTimestamp:
      return CString(name ? name : L"");
    default:
      return Formatted(L"%s (%d)", name ? name : L"", type);
  }
}

std::int32_t IntValue(int type, const void* value, std::size_t size) {
  if (type == kBool) {
    VARIANT_BOOL flag = 0;
    return Read(value, size, &flag) ? flag : 0;
  }
  std::int32_t number = 0;
  return Read(value, size, &number) ? number : 0;
}

CString CellText(int type, const void* value, std::size_t size, const CWunekDbIdNameService* names, int category) {
  switch (type) {
    case kInt32: {
      std::int32_t number = 0;
      if (!Read(value, size, &number))
        return CString();
      if (names && category >= 0 && static_cast<unsigned>(category) < CWunekDbIdNameService::kTableCount)
        return Formatted(L"%s [%d]", static_cast<const wchar_t*>(names->GetName(static_cast<unsigned>(category), number)),
                         number);
      return Formatted(L"%d", number);
    }
    case kFloat32: {
      float number = 0;
      if (!Read(value, size, &number))
        return CString();
      return Formatted(L"%g", static_cast<double>(number));
    }
    case kDate: {
      double date = 0;
      if (!Read(value, size, &date))
        return CString();
      SYSTEMTIME time{};
      if (!(date == date) || !VariantTimeToSystemTime(date, &time))
        return L"Invalid DateTime";
      return Formatted(L"%d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                       time.wSecond);
    }
    case kBool: {
      VARIANT_BOOL flag = 0;
      if (!Read(value, size, &flag))
        return CString();
      return flag ? L"true" : L"false";
    }
    case kNarrowText:
      return value ? NarrowText(value, size) : CString();
    case kWideText:
      return value ? WideText(value, size) : CString();
    case kTimestamp: {
      DBTIMESTAMP stamp{};
      if (!Read(value, size, &stamp))
        return CString();
      return Formatted(L"%d-%02d-%02d %02d:%02d:%02d", stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute,
                       stamp.second);
    }
    default:
      return L"(unsupported data type)";
  }
}

}  // namespace InspectorCells
