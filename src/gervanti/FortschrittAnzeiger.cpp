#include "gervanti/FortschrittAnzeiger.h"

#include <framework/framework.h>

#include <mutex>

#include "gervanti/FortschrittAnzeigerThread.h"

namespace {

// Bounds of the caller's waits: a dialog that takes longer to appear, or a
// thread that takes longer to end, counts as gone.
constexpr DWORD kStartWaitMs = 20000;
constexpr DWORD kSendWaitMs = 10000;
constexpr DWORD kEndWaitMs = 20000;

// Indicators start one at a time: the new thread's resource switch changes
// the process-wide resource handle. Dialog objects are also made and deleted
// under it (their window managers share one list).
std::recursive_mutex& StartLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Waits for one of the handles, handling the messages other threads send to
// this one meanwhile (a window of this thread may be asked for something
// while the indicator's thread starts or ends). The index of the handle, or
// WAIT_TIMEOUT.
DWORD WaitHandlingSentMessages(DWORD count, const HANDLE* handles, DWORD timeoutMs) {
  const ULONGLONG end = ::GetTickCount64() + timeoutMs;
  for (;;) {
    const ULONGLONG now = ::GetTickCount64();
    const DWORD left = now >= end ? 0 : static_cast<DWORD>(end - now);
    const DWORD result = ::MsgWaitForMultipleObjectsEx(count, handles, left, QS_SENDMESSAGE, 0);
    if (result < WAIT_OBJECT_0 + count)
      return result - WAIT_OBJECT_0;
    if (result != WAIT_OBJECT_0 + count)
      return WAIT_TIMEOUT;
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

CFortschrittAnzeiger2::CFortschrittAnzeiger2(bool abbruchMoeglich)
    : m_shared(std::make_shared<_CFortschrittAnzeiger_Shared>()) {
  _CFortschrittAnzeiger_Shared& shared = *m_shared;
  if (!shared.cancelEvent || !shared.existsEvent)
    return;
  {
    std::lock_guard start(StartLock());
    // Suspended, so that the thread's handle can be kept before the thread
    // (which deletes its object when it ends) runs.
    auto* thread = static_cast<_CFortschrittAnzeiger_Thread*>(
        AfxBeginThread(RUNTIME_CLASS(_CFortschrittAnzeiger_Thread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!thread)
      return;
    thread->m_shared = m_shared;
    shared.dialogObject = new _CFortschrittAnzeiger_Dlg(m_shared);
    HANDLE own = ::GetCurrentProcess();
    if (!::DuplicateHandle(own, thread->m_hThread, own, &shared.thread, SYNCHRONIZE, FALSE, 0))
      shared.thread = nullptr;
    thread->ResumeThread();
    const HANDLE handles[2] = {shared.existsEvent, shared.thread};
    const DWORD waited = WaitHandlingSentMessages(shared.thread ? 2 : 1, handles, kStartWaitMs);
    if (waited == WAIT_TIMEOUT) {
      std::lock_guard guard(shared.lock);
      shared.abandoned = true;
    }
  }
  Post(7, abbruchMoeglich ? 1 : 0);
}

CFortschrittAnzeiger2::~CFortschrittAnzeiger2() {
  _CFortschrittAnzeiger_Shared& shared = *m_shared;
  if (HWND dialog = Dialog()) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(dialog, WM_FORTSCHRITT, 0, 0, SMTO_NORMAL, kSendWaitMs, &result);
  }
  if (!shared.thread)
    return;
  if (WaitHandlingSentMessages(1, &shared.thread, kEndWaitMs) != 0)
    return;  // the thread still runs: its dialog object stays with it
  std::lock_guard start(StartLock());
  _CFortschrittAnzeiger_Dlg* dialogObject = nullptr;
  {
    std::lock_guard guard(shared.lock);
    dialogObject = shared.dialogObject;
    shared.dialogObject = nullptr;
  }
  delete dialogObject;
}

HWND CFortschrittAnzeiger2::Dialog() const { return m_shared->dialog.load(std::memory_order_acquire); }

void CFortschrittAnzeiger2::Post(WPARAM code, LPARAM value) const {
  if (HWND dialog = Dialog())
    ::PostMessageW(dialog, WM_FORTSCHRITT, code, value);
}

void CFortschrittAnzeiger2::Send(WPARAM code) const {
  if (HWND dialog = Dialog()) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(dialog, WM_FORTSCHRITT, code, 0, SMTO_NORMAL, kSendWaitMs, &result);
  }
}

namespace {

// Queues the value for the dialog's thread and posts its code; a post that
// fails takes its value back.
template <class T>
void PostWithValue(HWND dialog, std::mutex& lock, std::deque<T>& values, T value, WPARAM code) {
  if (!dialog)
    return;
  {
    std::lock_guard guard(lock);
    values.push_back(std::move(value));
  }
  if (!::PostMessageW(dialog, WM_FORTSCHRITT, code, 0)) {
    std::lock_guard guard(lock);
    if (!values.empty())
      values.pop_back();
  }
}

}  // namespace

void CFortschrittAnzeiger2::AufDenSchirm() { Send(1); }

void CFortschrittAnzeiger2::Verschwinden() { Send(2); }

void CFortschrittAnzeiger2::Beschriftung(CString text) {
  PostWithValue(Dialog(), m_shared->lock, m_shared->captions, std::move(text), 3);
}

void CFortschrittAnzeiger2::BereichIst(int high) { BereichIst(0, high); }

void CFortschrittAnzeiger2::BereichIst(int low, int high) {
  PostWithValue(Dialog(), m_shared->lock, m_shared->ranges, std::make_pair(low, high), 4);
}

void CFortschrittAnzeiger2::Fortschritt(int position) { Post(5, position); }

void CFortschrittAnzeiger2::Inkrement(int step) { Post(6, step); }

CFortschrittAnzeiger2& CFortschrittAnzeiger2::operator++() {
  Post(6, 1);
  return *this;
}

CFortschrittAnzeiger2& CFortschrittAnzeiger2::operator++(int) {
  Post(6, 1);
  return *this;
}

CFortschrittAnzeiger2& CFortschrittAnzeiger2::operator+=(int step) {
  Post(6, step);
  return *this;
}

void CFortschrittAnzeiger2::AbbruchMoeglich(bool moeglich) { Post(7, moeglich ? 1 : 0); }

void CFortschrittAnzeiger2::Infotext(CString text) {
  PostWithValue(Dialog(), m_shared->lock, m_shared->infos, std::move(text), 8);
}

bool CFortschrittAnzeiger2::AbbruchGewuenscht() const {
  return m_shared->cancelEvent && ::WaitForSingleObject(m_shared->cancelEvent, 0) == WAIT_OBJECT_0;
}

CFortschrittAnzeiger::CFortschrittAnzeiger() : CFortschrittAnzeiger2(false) {}

CFortschrittAnzeiger::~CFortschrittAnzeiger() = default;
