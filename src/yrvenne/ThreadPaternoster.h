// Byte ring buffers through which blocks (flat trains, mostly) cross from
// producer threads to one consumer thread without copying: a producer
// reserves a contiguous block, fills it in place and commits it; the consumer
// reads blocks in place and releases them. The growable variant switches to a
// larger second buffer when the first is full.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>

#include "yrvenne/FlaggedEvent.h"

class YRVENNE_API CThreadPaternoster {
public:
  CThreadPaternoster(unsigned __int64 capacity, bool waitWhenFull, bool locked);
  CThreadPaternoster();
  ~CThreadPaternoster();
  CThreadPaternoster(const CThreadPaternoster&) = delete;
  CThreadPaternoster& operator=(const CThreadPaternoster&) = delete;

  char* write(unsigned __int64 n);
  void commit_write();
  char* read(unsigned __int64 n);
  void commit_read();
  void shutdown();
  void clear();
  void resize(unsigned __int64 capacity);

  unsigned __int64 len() const { return m_capacity; }
  unsigned __int64 to_read() const { return static_cast<unsigned __int64>(Readable()); }
  unsigned __int64 written() const {
    return static_cast<unsigned __int64>(Readable() + m_reserved.load(std::memory_order_relaxed));
  }
  unsigned __int64 running_writes() const {
    return static_cast<unsigned __int64>(m_runningWrites.load(std::memory_order_relaxed));
  }
  bool in_buffer(const void* p) const {
    const char* c = static_cast<const char*>(p);
    return m_buffer && c >= m_buffer && c < m_buffer + m_capacity;
  }
  CEvent& ready_to_read() { return m_readyToRead; }

private:
  friend class CGrowableThreadPaternoster;

  // Committed and not yet read. The reader's count never passes the
  // writer's, so the difference is never negative, whichever is read first.
  __int64 Readable() const {
    const __int64 consumed = m_consumed.load(std::memory_order_acquire);
    return m_committed.load(std::memory_order_acquire) - consumed;
  }
  char* Reserve(unsigned __int64 n);
  char* ReserveBefore(unsigned __int64 n, char* release);
  void ResetPositions();
  bool ReadableOrShutDown() const;
  void SignalReady();
  void UnsignalReady();
  void Lock() {
    if (m_locked)
      EnterCriticalSection(&m_lock);
  }
  void Unlock() {
    if (m_locked)
      LeaveCriticalSection(&m_lock);
  }

  // Members are grouped by the thread that changes them, each group on a
  // cache line of its own, so that producer and consumer do not pull each
  // other's lines for every block. Every counter has one writing side (the
  // producer, or the producers one at a time under the lock; the consumer):
  // no counter is read-modified-written by both.
  unsigned __int64 m_capacity;
  char* m_buffer;
  bool m_waitWhenFull;
  bool m_locked;
  bool m_signalling;  // false inside the growable ring, whose own events are waited on
  CRITICAL_SECTION m_lock;
  CEvent m_readyToRead;
  CEvent m_space;

  // Published by the writer, taken by the reader.
  alignas(64) std::atomic<char*> m_readEnd;        // committed data ends here
  std::atomic<__int64> m_committed;                // bytes committed since the start, ever growing

  // The writer's; the reader looks at the running reservations only when it
  // has emptied the buffer.
  alignas(64) char* m_write;  // the next block is reserved here
  char* m_knownRelease;       // the release position as the writer saw it last
  std::atomic<__int64> m_reserved;
  std::atomic<long> m_runningWrites;  // reservations not yet committed

  // The reader's; the writer looks at the release position only when a
  // block does not fit, and moves the reader's positions only when it
  // restarts an emptied buffer.
  alignas(64) std::atomic<char*> m_read;      // the next block is read here
  std::atomic<__int64> m_consumed;            // bytes read since the start, ever growing
  alignas(64) std::atomic<char*> m_release;   // the reader has released everything before it

  // Changed once a lap: end of the old segment after the writer wrapped.
  alignas(64) std::atomic<char*> m_wrapMark;

  // Changed when the buffer runs empty or full.
  alignas(64) CFlaggedEvent m_readyState;  // the ready-to-read event's state
  std::atomic<long> m_waitingWriters;      // writers blocked for room
  std::atomic<bool> m_shutdown;
};

class YRVENNE_API CGrowableThreadPaternoster {
public:
  CGrowableThreadPaternoster(unsigned __int64 initialSize, unsigned __int64 maximumSize);
  ~CGrowableThreadPaternoster();
  CGrowableThreadPaternoster(const CGrowableThreadPaternoster&) = delete;
  CGrowableThreadPaternoster& operator=(const CGrowableThreadPaternoster&) = delete;

  char* write(unsigned __int64 n, bool wait);
  void commit_write(const void* p);
  char* read(unsigned __int64 n);
  void commit_read(const void* p);
  void shutdown();
  unsigned __int64 to_read() const;
  CEvent& ready_to_read() { return m_readyToRead; }
  CEvent& ready_for_write() { return m_readyForWrite; }

private:
  static bool Drained(const CThreadPaternoster& buffer);
  bool ReadableOrShutDown() const;

  CThreadPaternoster m_buffers[2];
  // The writer's indices change under the writer lock and the index lock,
  // the reader's under the index lock; each side reads its own without one.
  std::atomic<int> m_readIndex{0};
  std::atomic<int> m_writeIndex{0};
  std::atomic<int> m_readerOther{1};
  std::atomic<int> m_writerOther{1};
  CRITICAL_SECTION m_indexLock;
  unsigned __int64 m_maximumSize;
  std::atomic<unsigned __int64> m_wanted{0};
  CRITICAL_SECTION m_readerLock;
  CEvent m_readyToRead;
  CEvent m_readyForWrite;
  CRITICAL_SECTION m_writerLock;
  std::atomic<bool> m_shutdown{false};
  CFlaggedEvent m_readyToReadState{m_readyToRead};
  CFlaggedEvent m_readyForWriteState{m_readyForWrite};
};
