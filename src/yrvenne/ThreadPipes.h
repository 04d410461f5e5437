// Bounded queues between threads: any number of producers push copies of
// their entries into a preallocated pool, one consumer takes them in order and
// works on them in place. Callback packets travel in CThreadPipeScdp, function
// objects in CThreadPipeVDel; both keep fill statistics.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "yrvenne/DataPackets.h"

// The queue itself, over entries it does not know: a ring of slots, each
// holding one entry of the pool, plus the entry last handed to the consumer,
// and the statistics. The pool of entries lives in the derived queue.
//
// Producers claim a position with one compare-exchange and publish the slot
// when its entry is filled; the consumer takes published slots in position
// order. Neither takes a lock or makes a system call while there is room:
// the push lock and the events are only for producers that find the queue
// full and must wait for room or drop the oldest entry.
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

  // True while the oldest entry is ready to be taken.
  bool CheckDataPending() const;
  unsigned __int64 BalloonSize() const { return m_poolSize; }
  void SetShutdown();
  // The fill average may miss an update when two producers push at once.
  void GetStatistics(unsigned long& inCount, unsigned long& outCount, double& fillRatio,
                     double& averageQueued, bool& overflow);
  void ResetStatistics();

protected:
  // A line each, so that the slot a producer fills and the one the consumer
  // frees are not one line passed to and fro.
  struct alignas(64) SSlot {
    std::atomic<unsigned __int64> sequence;  // the slot's state, see ThreadPipes.cpp
    std::atomic<void*> entry;
  };

  // A slot for the next push, or null when the queue was stopped while the
  // producer waited for room; CompletePush publishes it.
  SSlot* PreparePush(bool wait, unsigned __int64& position);
  __int64 CompletePush(SSlot* slot, unsigned __int64 position);
  unsigned __int64 LengthAfterPush(const SSlot& slot, unsigned __int64 position) const;
  const SSlot& SlotBefore(const SSlot& slot) const;
  SSlot& SlotAfter(SSlot& slot) const;
  void AddToInStatistics(unsigned __int64 freeEntries);
  void AddToOutStatistics();

  void* TakeOldest();
  bool DropOldest(bool waitForProducer);
  bool DropOldestFor(unsigned __int64 write);
  void DropAll();
  // Binds the slots to the entries; not locked, for times when no thread
  // uses the queue. entries[poolSize] is handed out first.
  void BindSlots(void* const* entries, unsigned __int64 poolSize);
  unsigned __int64 Length() const;
  bool Full() const;
  bool RoomAfterLookingAgain() const;
  void SignalRoom();
  void SignalStop();

  unsigned __int64 m_poolSize;
  SSlot* m_slots = nullptr;
  CRITICAL_SECTION m_pushLock;  // producers that wait for room or drop, in turn
  HANDLE m_roomEvent;           // auto-reset: wakes the producer waiting for room
  HANDLE m_stopEvent;

private:
  // Each group on a line of its own: the producers' position and
  // statistics, the consumer's position and count, and what both sides look
  // at for every entry but change only when the queue runs full or stops.
  // The pushes since the statistics were reset are the positions claimed
  // since then.
  alignas(64) std::atomic<unsigned __int64> m_writePos{0};
  std::atomic<unsigned __int64> m_inBase{0};
  std::atomic<double> m_freeSlotAverage{0};
  double m_averageWeight = 0.9;
  alignas(64) std::atomic<unsigned __int64> m_readPos{0};
  std::atomic<unsigned long> m_outCount{0};
  void* m_handedOut = nullptr;
  // The consumer's slot for its next take, so that a take needs no division.
  unsigned __int64 m_takePosition = ~0ull;
  SSlot* m_takeSlot = nullptr;
  alignas(64) std::atomic<bool> m_overflow{false};
  std::atomic<bool> m_pendingHidden{false};  // set by SetShutdown until the next push
  std::atomic<long> m_waitingForRoom{0};
};

// The pool: pool size + 1 entries (the one handed out last stays reserved for
// the consumer until the next take).
template <class TEntry>
class CThreadPipePool : public CThreadPipe_StatBase {
public:
  explicit CThreadPipePool(unsigned __int64 poolSize) : CThreadPipe_StatBase(poolSize) {
    Allocate(m_poolSize);
    ResetStatistics();
  }

  ~CThreadPipePool() override {
    SignalStop();
    SetShutdown();
    Free();
  }

  // Copies the entry into the queue; the queue length after the push, or -1
  // when the queue was stopped while the caller waited for room.
  __int64 Push(const TEntry* entry, bool wait) {
    return PushFilled([entry](TEntry& filled) { filled = *entry; }, wait);
  }

  // As Push, with the entry filled in place by fill(TEntry&), so that an
  // entry made of parts needs no copy of its own on the way.
  template <class Fill>
  __int64 PushFilled(Fill fill, bool wait) {
    unsigned __int64 position;
    SSlot* slot = PreparePush(wait, position);
    if (!slot)
      return -1;
    TEntry* filled = static_cast<TEntry*>(slot->entry.load(std::memory_order_relaxed));
    fill(*filled);
    return CompletePush(slot, position);
  }

  // The oldest entry, or null; valid until the next call.
  TEntry* NextOne() { return static_cast<TEntry*>(TakeOldest()); }

  // Not locked: called before producers start. Queued entries are lost when
  // the size changes.
  void SetPoolSize(unsigned __int64 poolSize) {
    if (poolSize == 0)
      poolSize = 1;
    if (poolSize != m_poolSize) {
      Free();
      Allocate(poolSize);
    }
    ResetStatistics();
  }

  bool QueueEmpty() const override { return Length() == 0; }
  bool QueueFull() const override { return Length() >= m_poolSize; }
  unsigned __int64 QueueLength() const override { return Length(); }
  void DropFromQueue() override { DropOldest(true); }
  // Every queued entry is dropped; the consumer must not be working on the
  // entry handed out last.
  void Reset() override { DropAll(); }

private:
  void Allocate(unsigned __int64 poolSize) {
    m_entries = new TEntry[poolSize + 1];
    m_slots = new SSlot[poolSize];
    void** entries = new void*[poolSize + 1];
    for (unsigned __int64 i = 0; i <= poolSize; ++i)
      entries[i] = &m_entries[i];
    BindSlots(entries, poolSize);
    delete[] entries;
  }

  void Free() {
    delete[] m_slots;
    delete[] m_entries;
    m_slots = nullptr;
    m_entries = nullptr;
  }

  TEntry* m_entries = nullptr;
};

class YRVENNE_API CThreadPipeScdp : public CThreadPipePool<CSimpleCallbackDataPacket> {
public:
  explicit CThreadPipeScdp(unsigned __int64 poolSize = 10);
  ~CThreadPipeScdp() override;

  using CThreadPipePool<CSimpleCallbackDataPacket>::Push;
  // The packet and its delegate copied straight into the queue's entry.
  __int64 Push(const CSimpleDataPacket& packet, const CSimpleCallbackDataPacket::Delegate& delegate, bool wait) {
    return PushFilled(
        [&](CSimpleCallbackDataPacket& filled) {
          filled.SetDelegate(delegate);
          static_cast<CSimpleDataPacket&>(filled) = packet;
        },
        wait);
  }
};

class YRVENNE_API CThreadPipeVDel : public CThreadPipePool<std::function<void()>> {
public:
  explicit CThreadPipeVDel(unsigned __int64 poolSize = 1);
  ~CThreadPipeVDel() override;
};
