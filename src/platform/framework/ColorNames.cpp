/*
 * Keeps one map from colour value to name for the whole process; both methods reach it through
 * Table(), which builds it on first use, and hold its mutex during the access, so threads may call
 * them concurrently.
 */
#include "framework/ColorNames.h"

#include "framework/framework.h"

#include <map>
#include <mutex>

namespace {

struct ColorNameTable {
  std::mutex lock;
  std::map<COLORREF, CString> names;
};

ColorNameTable& Table() {
  static ColorNameTable table;
  return table;
}

}  // namespace

void CMFCColorBar::SetColorName(COLORREF color, const CString& strName) {
  ColorNameTable& table = Table();
  std::lock_guard guard(table.lock);
  table.names[color] = strName;
}

BOOL CMFCColorBar::GetColorName(COLORREF color, CString& strName) {
  ColorNameTable& table = Table();
  std::lock_guard guard(table.lock);
  auto it = table.names.find(color);
  if (it == table.names.end())
    return FALSE;
  strName = it->second;
  return TRUE;
}
