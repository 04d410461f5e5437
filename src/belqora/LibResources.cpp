#include "belqora/LibResources.h"

#include "dovrane/LibMgr.h"

namespace {

// An object of this file: its address names the module the file is in.
const int kBelqoraResourcesAnchor = 0;

}  // namespace

HINSTANCE BelqoraInstanceHandle() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kBelqoraResourcesAnchor), &module);
  return module;
}

// The text comes from this library's table only, so another library's text
// under the same id is never taken.
CString LoadModuleString(UINT id) {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  CString text;
  text.LoadString(BelqoraInstanceHandle(), id);
  return text;
}

void FormatModuleString1(CString& target, UINT id, const wchar_t* argument) {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  CString pattern;
  target.Empty();
  const wchar_t* text = argument ? argument : L"";
  if (pattern.LoadString(BelqoraInstanceHandle(), id))
    AfxFormatStrings(target, pattern, &text, 1);
}
