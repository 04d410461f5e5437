#include "ambrosk/AmbroskModule.h"

#include <dovrane/LibMgr.h>

namespace {

// An object of this file: its address names the module the file is in.
const int kAmbroskStringsAnchor = 0;

}  // namespace

// The module that holds this code holds the texts: the library itself, or a
// program built with the library's files and resources (the fuzz program).
HMODULE AmbroskResourceModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kAmbroskStringsAnchor), &module);
  return module;
}

CString AmbroskString(UINT id) {
  HMODULE module = AmbroskResourceModule();
  CSwitchResourceDefault resources(module);
  CString text;
  text.LoadString(module, id);
  return text;
}
