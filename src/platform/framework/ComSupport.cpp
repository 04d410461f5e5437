// The helpers that comutil.h and comdef.h declare and no library of the
// toolchain defines. Exported by name, since the headers declare them plainly.
#include "framework/ComSupport.h"

#include "framework/framework.h"

#include <new>

namespace _com_util {

// Narrow text in the ANSI code page to a new BSTR; null for null or when
// memory runs out (_bstr_t then raises E_OUTOFMEMORY).
__declspec(dllexport) BSTR WINAPI ConvertStringToBSTR(const char* pSrc) {
  if (!pSrc)
    return nullptr;
  int n = MultiByteToWideChar(CP_ACP, 0, pSrc, -1, nullptr, 0);
  if (n <= 0)
    return nullptr;
  BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(n - 1));
  if (!result)
    return nullptr;
  MultiByteToWideChar(CP_ACP, 0, pSrc, -1, result, n);
  return result;
}

// A BSTR (its whole length, embedded zeros included) to new[]-allocated
// narrow text, which _bstr_t frees with delete[].
__declspec(dllexport) char* WINAPI ConvertBSTRToString(BSTR pSrc) {
  if (!pSrc)
    return nullptr;
  int length = static_cast<int>(SysStringLen(pSrc));
  int n = length ? WideCharToMultiByte(CP_ACP, 0, pSrc, length, nullptr, 0, nullptr, nullptr) : 0;
  if (length && n <= 0)
    return nullptr;
  char* result = new (std::nothrow) char[static_cast<size_t>(n) + 1];
  if (!result)
    return nullptr;
  if (n)
    WideCharToMultiByte(CP_ACP, 0, pSrc, length, result, n, nullptr, nullptr);
  result[n] = '\0';
  return result;
}

}  // namespace _com_util

// Raises _com_error with the error information the object left for that
// interface, when it offers any.
__declspec(dllexport) void WINAPI _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid) {
  IErrorInfo* info = nullptr;
  if (punk) {
    ISupportErrorInfo* support = nullptr;
    if (SUCCEEDED(punk->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support))) &&
        support) {
      if (support->InterfaceSupportsErrorInfo(riid) == S_OK && GetErrorInfo(0, &info) != S_OK)
        info = nullptr;
      support->Release();
    }
  }
  throw _com_error(hr, info, false);
}
