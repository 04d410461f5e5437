// Module state of the application framework: the extension-module records of
// the libraries, their resource chain and the current resource handle. One
// copy per process lives in the framework DLL.
#pragma once

#include <windows.h>

struct CRuntimeClass;

// Record each library keeps of itself; filled by AfxInitExtensionModule.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
  CRuntimeClass* pFirstSharedClass = nullptr;
};

// Links one library into the process's resource chain for as long as it lives.
class FRAMEWORK_API CDynLinkLibrary {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  CRuntimeClass* m_pFirstSharedClass = nullptr;
  CDynLinkLibrary* m_pNextDLL = nullptr;
};

FRAMEWORK_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
FRAMEWORK_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

FRAMEWORK_API HINSTANCE AfxGetInstanceHandle();
FRAMEWORK_API void AfxSetInstanceHandle(HINSTANCE hInstance);
FRAMEWORK_API HINSTANCE AfxGetResourceHandle();
FRAMEWORK_API void AfxSetResourceHandle(HINSTANCE hResource);

// Calls fn for the current resource module first, then for every registered
// library in the order they registered, until fn returns true. Returns the
// module for which it did, or null.
using AfxResourceVisitor = bool (*)(HINSTANCE module, void* context);
FRAMEWORK_API HINSTANCE AfxVisitResourceChain(AfxResourceVisitor fn, void* context);

// Module of the chain that holds the resource, or null.
FRAMEWORK_API HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
