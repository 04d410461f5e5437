// What the tests of texts and controls share: a scope in which the library's
// resources are read in another user-interface language, and a visible
// top-level window that hosts controls.
#pragma once

#include <framework/framework.h>

#include <string>

namespace pellarintest {

// Switches the resource language for a scope; English again at the end.
class CResourceLanguage {
public:
  explicit CResourceLanguage(LANGID language) { AfxSetResourceLanguage(language); }
  ~CResourceLanguage() { AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)); }
  CResourceLanguage(const CResourceLanguage&) = delete;
  CResourceLanguage& operator=(const CResourceLanguage&) = delete;
};

class CControlHostWnd : public CWnd {
public:
  bool Make(int width = 300, int height = 200) {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"Control host",
                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height, nullptr, nullptr) != FALSE;
  }
};

// The heading of a report list's column and its format (LVCFMT_...).
inline std::wstring ColumnHeading(CWnd& list, int column, int* format = nullptr) {
  wchar_t buffer[100] = {};
  LVCOLUMNW item{};
  item.mask = LVCF_TEXT | LVCF_FMT;
  item.pszText = buffer;
  item.cchTextMax = 100;
  list.SendMessage(LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  if (format)
    *format = item.fmt;
  return buffer;
}

}  // namespace pellarintest
