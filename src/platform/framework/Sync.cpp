/*
 * Wraps Win32 events, mutexes and critical sections behind one Lock and Unlock interface.
 * Constructors of the handle-based classes fill m_hObject, which the base class waits on and
 * closes, while the critical section leaves it null and overrides locking. CSingleLock works
 * through the base interface and remembers whether it holds the object, so its destructor releases
 * only what it acquired.
 */
#include "framework/Sync.h"

#include "framework/framework.h"

namespace {

// A synchronisation object the system could not create.
[[noreturn]] void ThrowCreateFailure() {
  // Read first, before another call can overwrite it.
  DWORD error = GetLastError();
  if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY)
    AfxThrowMemoryException();
  // A zero error would convert to S_OK, so a failing code takes its place.
  AfxThrowOleException(HRESULT_FROM_WIN32(error ? error : ERROR_INVALID_HANDLE));
}

}  // namespace

// ---------------------------------------------------------------- CSyncObject

IMPLEMENT_DYNAMIC(CSyncObject, CObject)

CSyncObject::CSyncObject(LPCWSTR /*pstrName*/) : m_hObject(nullptr) {}

CSyncObject::~CSyncObject() {
  if (m_hObject)
    CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
  DWORD result = WaitForSingleObject(m_hObject, dwTimeout);
  // After an abandoned mutex the caller owns it, but the data it guards may be half changed. A
  // timeout or a failed wait gives FALSE.
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

// --------------------------------------------------------------------- CEvent

IMPLEMENT_DYNAMIC(CEvent, CSyncObject)

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCWSTR lpszName,
               LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName) {
  // The Win32 call takes manual reset before the initial state, the reverse of this constructor;
  // bInitiallyOwn means initially signalled.
  m_hObject = CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
  if (!m_hObject)
    ThrowCreateFailure();
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
// Leaves the event's state alone; TRUE lets CSingleLock drop its hold.
BOOL CEvent::Unlock() { return TRUE; }

// ----------------------------------------------------------- CCriticalSection

IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) {
  // If this throws, the destructor does not run, so an uninitialised section is never deleted.
  if (!InitializeCriticalSectionAndSpinCount(&m_sect, 0))
    ThrowCreateFailure();
}

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
  // The owning thread may enter again, and each entry needs its own Unlock.
  EnterCriticalSection(&m_sect);
  return TRUE;
}

// CSingleLock arrives here through the virtual call; the base version would wait on a null handle.
BOOL CCriticalSection::Lock(DWORD /*dwTimeout*/) { return Lock(); }

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

// --------------------------------------------------------------------- CMutex

IMPLEMENT_DYNAMIC(CMutex, CSyncObject)

CMutex::CMutex(BOOL bInitiallyOwn, LPCWSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName) {
  m_hObject = CreateMutexW(lpsaAttribute, bInitiallyOwn, lpszName);
  if (!m_hObject)
    ThrowCreateFailure();
}

// Fails when the calling thread does not own the mutex, and CSingleLock then still counts it as
// held.
BOOL CMutex::Unlock() { return ReleaseMutex(m_hObject); }

// ---------------------------------------------------------------- CSingleLock

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : nullptr) {
  // The object is not owned and must outlive the lock.
  if (!pObject)
    AfxThrowInvalidArgException();
  if (bInitialLock)
    Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A repeated Lock does not acquire again, so one Unlock is enough.
  if (!m_bAcquired)
    m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  if (m_bAcquired)
    m_bAcquired = !m_pObject->Unlock();
  // TRUE when the object is no longer held.
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount) {
  if (m_bAcquired)
    m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
  return !m_bAcquired;
}
