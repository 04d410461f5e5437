#include "framework/ModuleState.h"

#include "framework/framework.h"

#include <atomic>
#include <mutex>

namespace {

// The chain is guarded because libraries load and unload on any thread.
std::recursive_mutex& ChainLock() {
  static std::recursive_mutex lock;
  return lock;
}

CDynLinkLibrary* g_firstDLL = nullptr;
// One current resource module for the process: a thread that makes a dialog
// for a caller waiting inside its switch finds the caller's module.
std::atomic<HINSTANCE> g_instance{nullptr};
std::atomic<HINSTANCE> g_resource{nullptr};

void Link(CDynLinkLibrary* dll) {
  std::lock_guard guard(ChainLock());
  CDynLinkLibrary** tail = &g_firstDLL;
  while (*tail)
    tail = &(*tail)->m_pNextDLL;
  *tail = dll;
}

void Unlink(CDynLinkLibrary* dll) {
  std::lock_guard guard(ChainLock());
  for (CDynLinkLibrary** p = &g_firstDLL; *p; p = &(*p)->m_pNextDLL) {
    if (*p == dll) {
      *p = dll->m_pNextDLL;
      return;
    }
  }
}

}  // namespace

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource),
      m_pFirstSharedClass(state.pFirstSharedClass) {
  Link(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource) {
  Link(this);
}

CDynLinkLibrary::~CDynLinkLibrary() { Unlink(this); }

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (state.bInitialized)
    return TRUE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/) {
  if (!state.bInitialized)
    return;
  // Delete the chain records this library made of itself.
  std::lock_guard guard(ChainLock());
  for (CDynLinkLibrary* p = g_firstDLL; p;) {
    CDynLinkLibrary* next = p->m_pNextDLL;
    if (p->m_hModule == state.hModule)
      delete p;
    p = next;
  }
  state.bInitialized = FALSE;
}

HINSTANCE AfxGetInstanceHandle() {
  HINSTANCE instance = g_instance.load();
  return instance ? instance : GetModuleHandleW(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE hInstance) { g_instance = hInstance; }

HINSTANCE AfxGetResourceHandle() {
  HINSTANCE resource = g_resource.load();
  return resource ? resource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hResource) { g_resource = hResource; }

HINSTANCE AfxVisitResourceChain(AfxResourceVisitor fn, void* context) {
  HINSTANCE current = AfxGetResourceHandle();
  if (fn(current, context))
    return current;
  std::lock_guard guard(ChainLock());
  for (CDynLinkLibrary* p = g_firstDLL; p; p = p->m_pNextDLL) {
    if (p->m_hResource && p->m_hResource != current && fn(p->m_hResource, context))
      return p->m_hResource;
  }
  return nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  struct Query { LPCWSTR name, type; } query{name, type};
  return AfxVisitResourceChain(
      [](HINSTANCE module, void* ctx) {
        auto* q = static_cast<Query*>(ctx);
        return FindResourceW(module, q->name, q->type) != nullptr;
      },
      &query);
}
