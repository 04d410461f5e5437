#include "tobrekk/stores/ValueStoreBase.h"

#include "fannulo/PrWin.h"

CValueStoreBase::CValueStoreBase(const wchar_t* name) : m_name(name ? name : L""), m_owner(GetCurrentThreadId()) {}

CValueStoreBase::~CValueStoreBase() = default;

// One thread-id read; on in every build, as a store used from two threads
// at once corrupts its tables without a sign.
bool CValueStoreBase::OnOwnerThread() const {
  if (GetCurrentThreadId() == m_owner)
    return true;
  if (!m_reported.exchange(true)) {
    CString text;
    text.Format(L"Value store %s changed on thread %lu, it belongs to thread %lu\n", m_name,
                static_cast<unsigned long>(GetCurrentThreadId()), static_cast<unsigned long>(m_owner));
    PrWin::Output(text.GetString(), PrWin::Configuration, PrWin::Error);
  }
  return false;
}

void CValueStoreBase::PurgeStore() {
  OnOwnerThread();
  DismissValues();
  DismissHistory();
}

void CValueStoreBase::SetHistoryDepth(std::uint32_t depth) {
  OnOwnerThread();
  m_historyDepth = depth;
}

void CValueStoreBase::SetMovingAverageDepth(std::uint32_t depth) {
  OnOwnerThread();
  m_movingAverageDepth = depth;
}
