#include "fannulo/SeaAccessLog.h"

#include <atomic>

namespace SeaAccessLog {

namespace {

// How deep the thread is inside reported operations; touched only while an
// observer is installed (thread-local storage is a call under mingw).
thread_local int t_seaOperationDepth = 0;

}  // namespace

std::atomic<IObserver*> g_installedObserver{nullptr};

IObserver::~IObserver() = default;

void SetObserver(IObserver* observer) { g_installedObserver.store(observer, std::memory_order_release); }

IObserver* Observer() { return g_installedObserver.load(std::memory_order_acquire); }

// The observer may have gone between the inline check and here.
void COperation::Begin(const CResourceSea& sea, Access access, const wchar_t* identifier) {
  IObserver* observer = g_installedObserver.load(std::memory_order_acquire);
  if (t_seaOperationDepth++ == 0 && observer)
    observer->OnSeaAccess(sea, access, identifier ? identifier : L"");
}

void COperation::End() { --t_seaOperationDepth; }

}  // namespace SeaAccessLog
