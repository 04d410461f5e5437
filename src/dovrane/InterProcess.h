// Named kernel objects through which processes of the test system on one
// machine coordinate: shared-memory blocks, mutexes, their pairing under one
// base name, and a non-blocking lock with an ownership counter in shared memory.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class DOVRANE_API CSharedMemory {
public:
  explicit CSharedMemory(std::uint64_t size = 0, const wchar_t* name = nullptr);
  CSharedMemory(const CSharedMemory&) = delete;
  CSharedMemory& operator=(const CSharedMemory&) = delete;
  CSharedMemory(CSharedMemory&& other) noexcept;
  CSharedMemory& operator=(CSharedMemory&& other) noexcept;
  virtual ~CSharedMemory();

  bool Create(std::uint64_t size, const wchar_t* name);
  void Release();

  void* GetData() { return m_view; }
  const void* GetData() const { return m_view; }
  bool Generator() const { return m_generator; }

private:
  HANDLE m_mapping = nullptr;
  void* m_view = nullptr;
  bool m_generator = false;
};

// Copies share one handle, which stays open until the process ends.
class DOVRANE_API CIpoMutex {
public:
  explicit CIpoMutex(int initialOwner = 0, const wchar_t* name = nullptr,
                     SECURITY_ATTRIBUTES* security = nullptr);
  CIpoMutex(const CIpoMutex&) = default;
  CIpoMutex(CIpoMutex&&) = default;
  CIpoMutex& operator=(const CIpoMutex&) = default;
  CIpoMutex& operator=(CIpoMutex&&) = default;

  int Lock(DWORD timeout);
  int Unlock();

private:
  HANDLE m_mutex = nullptr;
};

class DOVRANE_API CInterProcessObjectBase {
public:
  CInterProcessObjectBase(const wchar_t* baseName, std::uint64_t size);
  CInterProcessObjectBase(CInterProcessObjectBase&& other) noexcept;
  CInterProcessObjectBase& operator=(CInterProcessObjectBase&& other) noexcept;
  virtual ~CInterProcessObjectBase();

  bool Lock(DWORD timeout);
  bool Release();
  bool Generator() const { return m_memory.Generator(); }

protected:
  CString m_baseName;
  CIpoMutex m_mutex;
  CSharedMemory m_memory;
};

class DOVRANE_API CInterProcessMutex {
public:
  CInterProcessMutex();
  CInterProcessMutex(const CString& baseName, std::uint64_t dataSize);
  CInterProcessMutex(const CInterProcessMutex&) = delete;
  CInterProcessMutex& operator=(const CInterProcessMutex&) = delete;
  virtual ~CInterProcessMutex();

  bool Create(const CString& baseName, std::uint64_t dataSize);
  bool Lock();
  bool Owner() const;
  bool Release();

  void* GetData();
  const void* GetData() const;

private:
  void AttachBlock(std::uint64_t dataSize);

  CString m_baseName;
  HANDLE m_lock = nullptr;
  std::int32_t m_lockNumber = 0;
  volatile LONG* m_counter = nullptr;
  CSharedMemory m_memory;
};
