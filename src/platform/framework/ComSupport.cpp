// The helpers that comutil.h and comdef.h declare and no library of the
// toolchain defines. Exported by name, since the headers declare them plainly.
#include "framework/ComSupport.h"

#include "framework/framework.h"

#include <atomic>
#include <new>

#include <ole2.h>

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

// ---------------------------------------------------------------------------
// OLE of the application

namespace {

thread_local bool t_oleStarted = false;
std::atomic<LONG> g_oleLocks{0};

}  // namespace

BOOL AfxOleInit() {
  if (t_oleStarted)
    return TRUE;
  const HRESULT hr = ::OleInitialize(nullptr);
  if (FAILED(hr))
    return FALSE;
  t_oleStarted = true;
  return TRUE;
}

void AfxOleTerm() {
  if (!t_oleStarted)
    return;
  t_oleStarted = false;
  ::OleUninitialize();
}

void AfxEnableControlContainer() {}

void AfxOleLockApp() { ++g_oleLocks; }

// An unlock without lock leaves the count at 0.
void AfxOleUnlockApp() {
  LONG current = g_oleLocks.load();
  while (current > 0 && !g_oleLocks.compare_exchange_weak(current, current - 1)) {
  }
}

LONG AfxOleGetLockCount() { return g_oleLocks.load(); }

BOOL AfxOleCanExitApp() { return g_oleLocks.load() == 0; }
