// How GoogleTest shows the framework's texts in failure messages (UTF-8),
// for every test program that compares them.
#pragma once

#include <framework/FrameworkCore.h>

#include <ostream>
#include <string>

inline void PrintTo(const CString& text, std::ostream* os) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), nullptr, 0,
                                 nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), utf8.data(), size, nullptr,
                      nullptr);
  *os << '"' << utf8 << '"';
}

inline void PrintTo(const CStringA& text, std::ostream* os) { *os << '"' << text.GetString() << '"'; }
