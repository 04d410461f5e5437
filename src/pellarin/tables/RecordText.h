// The copy of a record's text field into another record's field of the same
// capacity, through TableType::strcopy, so every record copies its texts alike.
#pragma once

#include "pellarin/tables/FieldConversions.h"

#include <cstddef>
#include <cwchar>
#include <string>

namespace TableType {

// A field without a terminator (filled by hand, not by a reader) is not read
// beyond its end: it is cut to capacity - 1 characters, with strcopy's report.
template <std::size_t N>
void CopyText(wchar_t (&destination)[N], const wchar_t (&source)[N]) {
  if (std::wmemchr(source, L'\0', N)) {
    strcopy(destination, source, N);
  } else {
    const std::wstring whole(source, N);
    strcopy(destination, whole.c_str(), N);
  }
}

}  // namespace TableType
