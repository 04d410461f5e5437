// Bounded queues between threads: any number of producers push copies of
// their entries into a preallocated pool, one consumer takes them in order and
// works on them in place. Callback packets travel in CThreadPipeScdp, function
// objects in CThreadPipeVDel; both keep fill statistics.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "yrvenne/DataPackets.h"

// Locks, events and statistics shared by the queues; the pool itself lives in
// the derived queue.
class YRVENNE_API CThreadPipe_StatBase {
public:
  explicit CThreadPipe_StatBase(unsigned __int64 poolSize);
  virtual ~CThreadPipe_StatBase() = 0;
  CThreadPipe_StatBase(const CThreadPipe_StatBase&) = delete;
  CThreadPipe_StatBase& operator=(const CThreadPipe_StatBase&) = delete;

  virtual bool QueueEmpty() const = 0;
  virtual bool QueueFull() const = 0;
  virtual unsigned __int64 QueueLength() const = 0;
  virtual void DropFromQueue() = 0;
  virtual void Reset() = 0;

  bool CheckDataPending() const { return m_pending.load(); }
  unsigned __int64 BalloonSize() const { return m_poolSize; }
  void SetShutdown();
  void GetStatistics(unsigned long& inCount, unsigned long& outCount, double& fillRatio,
                     double& averageQueued, bool& overflow);
  void ResetStatistics();

protected:
  bool PreparePush(bool wait);
  __int64 CompletePush(unsigned __int64 freeEntries);
  void AddToInStatistics(unsigned __int64 freeEntries);
  void AddToOutStatistics();

  // Helpers for the derived queues; called with the queue lock held.
  void LockQueue() { EnterCriticalSection(&m_queueLock); }
  void UnlockQueue() { LeaveCriticalSection(&m_queueLock); }
  void SignalRoom();
  void ClearPending() { m_pending.store(false); }
  void SignalStop();

  unsigned __int64 m_poolSize;
  CRITICAL_SECTION m_queueLock;
  CRITICAL_SECTION m_pushLock;
  std::atomic<bool> m_pending;
  HANDLE m_roomEvent;
  HANDLE m_stopEvent;
  unsigned long m_inCount;
  unsigned long m_outCount;
  double m_freeSlotAverage;
  double m_averageWeight;
  bool m_overflow;

private:
  bool m_roomSignalled;  // what the room event holds; changed only under the queue lock
};

// The pool: pool size + 1 entries (the one handed out last stays reserved for
// the consumer), a stack of free entries and a ring of queued ones.
template <class TEntry>
class CThreadPipePool : public CThreadPipe_StatBase {
public:
  explicit CThreadPipePool(unsigned __int64 poolSize) : CThreadPipe_StatBase(poolSize) {
    Allocate(m_poolSize);
    ResetStatistics();
  }

  ~CThreadPipePool() override {
    SignalStop();
    ClearPending();
    Free();
  }

  // Copies the entry into the queue; the queue length after the push, or -1
  // when the queue was stopped while the caller waited for room.
  __int64 Push(const TEntry* entry, bool wait) {
    if (!PreparePush(wait))
      return -1;
    TEntry* slot = m_free[--m_freeHeight];
    *slot = *entry;
    m_ring[m_writePos] = slot;
    m_empty = false;
    m_writePos = (m_writePos + 1) % m_poolSize;
    return CompletePush(m_poolSize - QueueLength());
  }

  // The oldest entry, or null; valid until the next call.
  TEntry* NextOne() {
    LockQueue();
    TEntry* taken = nullptr;
    if (!m_empty) {
      if (m_handedOut)
        m_free[m_freeHeight++] = m_handedOut;
      taken = m_ring[m_readPos];
      m_readPos = (m_readPos + 1) % m_poolSize;
      if (m_readPos == m_writePos)
        m_empty = true;
      m_handedOut = taken;
      SignalRoom();
      if (m_empty)
        ClearPending();
      AddToOutStatistics();
    }
    UnlockQueue();
    return taken;
  }

  // Not locked: called before producers start. Queued entries are lost when
  // the size changes.
  void SetPoolSize(unsigned __int64 poolSize) {
    if (poolSize == 0)
      poolSize = 1;
    if (poolSize != m_poolSize) {
      Free();
      Allocate(poolSize);
    }
    m_poolSize = poolSize;
    ResetStatistics();
  }

  bool QueueEmpty() const override { return m_empty; }
  bool QueueFull() const override { return !m_empty && m_writePos == m_readPos; }
  unsigned __int64 QueueLength() const override {
    if (m_empty)
      return 0;
    if (m_writePos > m_readPos)
      return m_writePos - m_readPos;
    return m_poolSize + m_writePos - m_readPos;
  }

  void DropFromQueue() override {
    if (m_empty)
      return;
    TEntry* dropped = m_ring[m_readPos];
    m_readPos = (m_readPos + 1) % m_poolSize;
    if (m_readPos == m_writePos)
      m_empty = true;
    m_free[m_freeHeight++] = dropped;
  }

  // Every entry, the handed-out one included, becomes free exactly once.
  void Reset() override {
    LockQueue();
    m_readPos = m_writePos = 0;
    m_empty = true;
    m_handedOut = nullptr;
    m_freeHeight = 0;
    for (unsigned __int64 i = 0; i <= m_poolSize; ++i)
      m_free[m_freeHeight++] = &m_entries[i];
    ClearPending();
    SignalRoom();
    UnlockQueue();
  }

private:
  void Allocate(unsigned __int64 poolSize) {
    m_entries = new TEntry[poolSize + 1];
    m_free = new TEntry*[poolSize + 1];
    m_ring = new TEntry*[poolSize]();
    m_freeHeight = 0;
    for (unsigned __int64 i = 0; i < poolSize; ++i)
      m_free[m_freeHeight++] = &m_entries[i];
    m_handedOut = &m_entries[poolSize];
    m_readPos = m_writePos = 0;
    m_empty = true;
    m_poolSize = poolSize;
  }

  void Free() {
    delete[] m_ring;
    delete[] m_free;
    delete[] m_entries;
    m_ring = nullptr;
    m_free = nullptr;
    m_entries = nullptr;
    m_handedOut = nullptr;
  }

  TEntry* m_entries = nullptr;
  TEntry* m_handedOut = nullptr;
  TEntry** m_free = nullptr;
  unsigned __int64 m_freeHeight = 0;
  TEntry** m_ring = nullptr;
  unsigned __int64 m_readPos = 0;
  unsigned __int64 m_writePos = 0;
  bool m_empty = true;
};

class YRVENNE_API CThreadPipeScdp : public CThreadPipePool<CSimpleCallbackDataPacket> {
public:
  explicit CThreadPipeScdp(unsigned __int64 poolSize = 10);
  ~CThreadPipeScdp() override;
};

class YRVENNE_API CThreadPipeVDel : public CThreadPipePool<std::function<void()>> {
public:
  explicit CThreadPipeVDel(unsigned __int64 poolSize = 1);
  ~CThreadPipeVDel() override;
};
