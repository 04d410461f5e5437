#include "fannulo/SeaAccessLog.h"

#include <atomic>

namespace SeaAccessLog {

namespace {

std::atomic<IObserver*> g_seaObserver{nullptr};

// How deep the thread is inside reported operations; touched only while an
// observer is installed (thread-local storage is a call under mingw).
thread_local int t_seaOperationDepth = 0;

}  // namespace

IObserver::~IObserver() = default;

void SetObserver(IObserver* observer) { g_seaObserver.store(observer, std::memory_order_release); }

IObserver* Observer() { return g_seaObserver.load(std::memory_order_acquire); }

COperation::COperation(const CResourceSea& sea, Access access, const wchar_t* identifier) : m_counted(false) {
  IObserver* observer = g_seaObserver.load(std::memory_order_relaxed);
  if (!observer)
    return;
  m_counted = true;
  if (t_seaOperationDepth++ == 0)
    observer->OnSeaAccess(sea, access, identifier ? identifier : L"");
}

COperation::~COperation() {
  if (m_counted)
    --t_seaOperationDepth;
}

}  // namespace SeaAccessLog
