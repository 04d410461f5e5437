#include "dovrane/ThreadHeap.h"

#include "dovrane/dovrane.h"

#include "dovrane/ThreadHeapLifecycle.h"

namespace {

DWORD g_slot = TLS_OUT_OF_INDEXES;

// A growable heap without serialisation: only its own thread ever uses it.
HANDLE CreateThreadHeap() {
  HANDLE heap = HeapCreate(HEAP_NO_SERIALIZE, 0, 0);
  if (heap)
    TlsSetValue(g_slot, heap);
  return heap;
}

// The caller's heap; threads that already ran when the library was loaded
// get theirs on first use.
HANDLE ThreadHeap() {
  if (g_slot == TLS_OUT_OF_INDEXES)
    return nullptr;
  HANDLE heap = TlsGetValue(g_slot);
  return heap ? heap : CreateThreadHeap();
}

void DestroyThreadHeap() {
  if (g_slot == TLS_OUT_OF_INDEXES)
    return;
  if (HANDLE heap = TlsGetValue(g_slot)) {
    TlsSetValue(g_slot, nullptr);
    HeapDestroy(heap);
  }
}

}  // namespace

namespace ThreadHeaps {

bool AttachProcess() {
  g_slot = TlsAlloc();
  if (g_slot == TLS_OUT_OF_INDEXES)
    return false;
  CreateThreadHeap();
  return true;
}

void AttachThread() {
  if (g_slot != TLS_OUT_OF_INDEXES)
    CreateThreadHeap();
}

void DetachThread() { DestroyThreadHeap(); }

void DetachProcess() {
  DestroyThreadHeap();
  if (g_slot != TLS_OUT_OF_INDEXES) {
    TlsFree(g_slot);
    g_slot = TLS_OUT_OF_INDEXES;
  }
}

}  // namespace ThreadHeaps

void* tl_malloc(size_t size) {
  HANDLE heap = ThreadHeap();
  return heap ? HeapAlloc(heap, 0, size) : nullptr;
}

// A null block is allocated afresh, as realloc does; the heap itself would
// refuse it.
void* tl_realloc(void* block, size_t size) {
  if (!block)
    return tl_malloc(size);
  HANDLE heap = ThreadHeap();
  return heap ? HeapReAlloc(heap, 0, block, size) : nullptr;
}

void tl_free(void* block) {
  if (!block)
    return;
  if (HANDLE heap = ThreadHeap())
    HeapFree(heap, 0, block);
}
