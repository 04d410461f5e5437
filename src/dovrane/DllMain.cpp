#include "dovrane/dovrane.h"

#include "dovrane/ThreadHeapLifecycle.h"

// The library's extension-module record: links its resources into the
// framework's chain while the library is loaded.
static AFX_EXTENSION_MODULE DovraneDLL;

// Besides registering with the framework, the library keeps one private heap
// per thread (see ThreadHeap.cpp): threads that start while it is loaded get
// theirs at once, and each heap goes with its thread.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID /*reserved*/) {
  switch (reason) {
  case DLL_PROCESS_ATTACH:
    if (!AfxInitExtensionModule(DovraneDLL, hInstance))
      return FALSE;
    if (!ThreadHeaps::AttachProcess()) {
      AfxTermExtensionModule(DovraneDLL);
      return FALSE;
    }
    new CDynLinkLibrary(DovraneDLL);
    break;
  case DLL_THREAD_ATTACH:
    ThreadHeaps::AttachThread();
    break;
  case DLL_THREAD_DETACH:
    ThreadHeaps::DetachThread();
    break;
  case DLL_PROCESS_DETACH:
    ThreadHeaps::DetachProcess();
    AfxTermExtensionModule(DovraneDLL);
    break;
  }
  return TRUE;
}
