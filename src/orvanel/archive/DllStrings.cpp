#include "orvanel/archive/DllStrings.h"

#include <dovrane/LibMgr.h>

#include "orvanel/OrvanelModule.h"

HINSTANCE OrvanelInstanceHandle() { return OrvanelDLL.hModule; }

// The guard restores the caller's resource handle on every path, also when
// loading or formatting throws. The text is taken from this library's table
// alone, so another library's text under the same id never stands in.
CString LoadDllString(UINT id) {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CString text;
  if (!text.LoadString(OrvanelInstanceHandle(), id))
    text.Empty();
  return text;
}

namespace {

void DllStringsFormat(CString& target, UINT id, const wchar_t* const* arguments, int count) {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CString pattern;
  target.Empty();
  if (pattern.LoadString(OrvanelInstanceHandle(), id))
    AfxFormatStrings(target, pattern, arguments, count);
}

}  // namespace

void FormatDllString1(CString& target, UINT id, const wchar_t* argument) {
  const wchar_t* arguments[] = {argument ? argument : L""};
  DllStringsFormat(target, id, arguments, 1);
}

CString FormatDllString1(UINT id, const wchar_t* argument) {
  CString text;
  FormatDllString1(text, id, argument);
  return text;
}

void FormatDllString2(CString& target, UINT id, const wchar_t* argument1, const wchar_t* argument2) {
  const wchar_t* arguments[] = {argument1 ? argument1 : L"", argument2 ? argument2 : L""};
  DllStringsFormat(target, id, arguments, 2);
}

CString FormatDllString2(UINT id, const wchar_t* argument1, const wchar_t* argument2) {
  CString text;
  FormatDllString2(text, id, argument1, argument2);
  return text;
}
