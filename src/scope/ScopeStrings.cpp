/*
 * Makes the library's module the default resource source during each call; AfxFormatString1 takes
 * no module handle and depends on that.
 */
#include "scope/ScopeStrings.h"

#include <dovrane/LibMgr.h>

#include "scope/ScopeModule.h"

CString ScopeStringLaden(UINT id) {
  CSwitchResourceDefault resources(ScopeDLL.hResource);
  CString text;
  text.LoadString(ScopeDLL.hResource, id);
  return text;
}

void ScopeStringFormatieren(CString& text, UINT id, LPCWSTR argument) {
  CSwitchResourceDefault resources(ScopeDLL.hResource);
  AfxFormatString1(text, id, argument);
}
