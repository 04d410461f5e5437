#include "dovrane/InterProcess.h"

#include "dovrane/dovrane.h"

#include <utility>

namespace {

// The lock is machine-wide; the block belongs to the current logon, so
// processes of different logons share the lock but not the data.
CString MutexName(const CString& baseName) {
  return CString(L"Global\\") + baseName + L".Mutex.Lock";
}

CString BlockName(const CString& baseName) {
  return CString(L"Local\\") + baseName + L".Mutex.Mem";
}

// Bytes in front of the user data of a CInterProcessMutex block: the counter.
constexpr std::uint64_t kCounterSize = 4;

}  // namespace

// ---------------------------------------------------------------------------
// CSharedMemory

CSharedMemory::CSharedMemory(std::uint64_t size, const wchar_t* name) {
  Create(size, name);
}

CSharedMemory::CSharedMemory(CSharedMemory&& other) noexcept
    : m_mapping(std::exchange(other.m_mapping, nullptr)),
      m_view(std::exchange(other.m_view, nullptr)),
      m_generator(std::exchange(other.m_generator, false)) {}

CSharedMemory& CSharedMemory::operator=(CSharedMemory&& other) noexcept {
  if (this != &other) {
    Release();
    m_mapping = std::exchange(other.m_mapping, nullptr);
    m_view = std::exchange(other.m_view, nullptr);
    m_generator = std::exchange(other.m_generator, false);
  }
  return *this;
}

CSharedMemory::~CSharedMemory() {
  Release();
}

// Creates the block, or opens it when another object (of any process of this
// logon) made one of that name already; Generator tells which happened. A
// block still held is let go first, so its handles do not leak.
bool CSharedMemory::Create(std::uint64_t size, const wchar_t* name) {
  Release();
  if (size == 0)
    return false;
  m_mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
                                 static_cast<DWORD>(size >> 32), static_cast<DWORD>(size), name);
  if (!m_mapping)
    return false;
  m_generator = GetLastError() != ERROR_ALREADY_EXISTS;
  m_view = MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  return m_view != nullptr;
}

void CSharedMemory::Release() {
  m_generator = false;
  if (m_view) {
    UnmapViewOfFile(m_view);
    m_view = nullptr;
  }
  if (m_mapping) {
    CloseHandle(m_mapping);
    m_mapping = nullptr;
  }
}

// ---------------------------------------------------------------------------
// CIpoMutex

// The handle is never closed here: copies share it, and the system closes it
// with the process.
CIpoMutex::CIpoMutex(int initialOwner, const wchar_t* name, SECURITY_ATTRIBUTES* security)
    : m_mutex(CreateMutexW(security, initialOwner ? TRUE : FALSE, name)) {}

// A mutex whose owner ended without releasing it counts as taken.
int CIpoMutex::Lock(DWORD timeout) {
  if (!m_mutex)
    return 0;
  DWORD wait = WaitForSingleObject(m_mutex, timeout);
  return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED ? 1 : 0;
}

int CIpoMutex::Unlock() {
  return m_mutex && ReleaseMutex(m_mutex) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// CInterProcessObjectBase

CInterProcessObjectBase::CInterProcessObjectBase(const wchar_t* baseName, std::uint64_t size)
    : m_baseName(baseName),
      m_mutex(0, MutexName(m_baseName)),
      m_memory(size, BlockName(m_baseName)) {}

CInterProcessObjectBase::CInterProcessObjectBase(CInterProcessObjectBase&& other) noexcept
    : m_baseName(std::move(other.m_baseName)),
      m_mutex(other.m_mutex),
      m_memory(std::move(other.m_memory)) {}

CInterProcessObjectBase& CInterProcessObjectBase::operator=(CInterProcessObjectBase&& other) noexcept {
  if (this != &other) {
    m_baseName = std::move(other.m_baseName);
    m_mutex = other.m_mutex;
    m_memory = std::move(other.m_memory);
  }
  return *this;
}

CInterProcessObjectBase::~CInterProcessObjectBase() = default;

bool CInterProcessObjectBase::Lock(DWORD timeout) {
  return m_mutex.Lock(timeout) != 0;
}

bool CInterProcessObjectBase::Release() {
  return m_mutex.Unlock() != 0;
}

// ---------------------------------------------------------------------------
// CInterProcessMutex

CInterProcessMutex::CInterProcessMutex() = default;

CInterProcessMutex::CInterProcessMutex(const CString& baseName, std::uint64_t dataSize)
    : m_baseName(baseName) {
  AttachBlock(dataSize);
}

CInterProcessMutex::~CInterProcessMutex() {
  Release();
  m_memory.Release();
}

// The block holds the lock counter in front of the user data.
void CInterProcessMutex::AttachBlock(std::uint64_t dataSize) {
  m_memory.Create(dataSize + kCounterSize, BlockName(m_baseName));
  m_counter = static_cast<volatile LONG*>(m_memory.GetData());
}

// Asking again for the name already held changes nothing, not even the lock.
bool CInterProcessMutex::Create(const CString& baseName, std::uint64_t dataSize) {
  if (baseName == m_baseName)
    return true;
  Release();
  m_memory.Release();
  m_counter = nullptr;
  m_lockNumber = 0;
  m_baseName = baseName;
  AttachBlock(dataSize);
  return m_counter != nullptr;
}

// Never waits: a lock held elsewhere gives false at once. The system mutex is
// opened only for as long as this object holds it.
bool CInterProcessMutex::Lock() {
  if (m_lock)
    return true;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(m_baseName));
  if (!mutex)
    return false;
  DWORD wait = WaitForSingleObject(mutex, 0);
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return false;
  }
  m_lock = mutex;
  if (m_counter)
    m_lockNumber = InterlockedIncrement(m_counter);
  return true;
}

// Whether no object of this name took the lock since this one did. An object
// that never took it owns nothing, even while the counter is still 0.
bool CInterProcessMutex::Owner() const {
  return m_counter && m_lockNumber != 0 && *m_counter == m_lockNumber;
}

bool CInterProcessMutex::Release() {
  if (!m_lock)
    return true;
  bool released = ReleaseMutex(m_lock) != FALSE;
  CloseHandle(m_lock);
  m_lock = nullptr;
  return released;
}

void* CInterProcessMutex::GetData() {
  return m_counter ? static_cast<char*>(m_memory.GetData()) + kCounterSize : nullptr;
}

const void* CInterProcessMutex::GetData() const {
  return m_counter ? static_cast<const char*>(m_memory.GetData()) + kCounterSize : nullptr;
}
