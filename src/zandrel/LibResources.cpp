#include "zandrel/LibResources.h"

#include "dovrane/LibMgr.h"
#include "zandrel/ZandrelModule.h"

HINSTANCE ZandrelInstanceHandle() { return ZandrelDLL.hModule; }

// The text comes from this library's table only, so another library's text
// under the same id is never taken.
CString LoadZandrelString(UINT id) {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  CString text;
  text.LoadString(ZandrelInstanceHandle(), id);
  return text;
}

CString FormatZandrelString(UINT id, const wchar_t* argument) {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  CString pattern;
  CString text;
  if (pattern.LoadString(ZandrelInstanceHandle(), id))
    AfxFormatStrings(text, pattern, &argument, 1);
  return text;
}
