#include "yrvenne/ThreadPaternoster.h"

#include <framework/FrameworkCore.h>

// The ready-to-read events keep their state in a flag next to them, so that
// setting a set event or resetting a reset one costs no system call. Event
// and flag change together under a small lock; outside it the flag always
// tells the event's state. The writer publishes its bytes before it looks at
// the flag; the reader clears the flag before it looks at the bytes and
// resets the event only when there are none, so of a commit and an emptying
// release at the same moment one of the two always sees the other.
static void RaiseEvent(CEvent& event, std::atomic<bool>& isSet, CRITICAL_SECTION& lock) {
  if (isSet.load())
    return;
  EnterCriticalSection(&lock);
  if (!isSet.load()) {
    event.SetEvent();
    isSet.store(true);
  }
  LeaveCriticalSection(&lock);
}

template <class Readable>
static void LowerEvent(CEvent& event, std::atomic<bool>& isSet, CRITICAL_SECTION& lock, Readable readable) {
  if (!isSet.load())
    return;
  EnterCriticalSection(&lock);
  if (isSet.load()) {
    isSet.store(false);
    if (readable() == 0)
      event.ResetEvent();
    else
      isSet.store(true);
  }
  LeaveCriticalSection(&lock);
}

// ---------------------------------------------------------------------------
// CThreadPaternoster
//
// Positions, with S and E the start and end of the buffer: the writer owns the
// write position and the wrap mark it sets; the reader owns the read position,
// the release position and clears the wrap mark when it follows the writer to
// S. The writer touches the reader's positions only when it restarts an
// emptied buffer, when the reader has nothing to read. With one producer and
// one consumer no lock is needed: the readable count is published after the
// readable end, and the reader looks at the count first.

CThreadPaternoster::CThreadPaternoster(unsigned __int64 capacity, bool waitWhenFull, bool locked)
    : m_capacity(capacity),
      m_buffer(capacity ? new char[capacity] : nullptr),
      m_waitWhenFull(waitWhenFull),
      m_locked(locked),
      m_readyToRead(FALSE, TRUE),
      m_space(FALSE, FALSE),
      m_write(nullptr),
      m_knownRelease(nullptr),
      m_readySignalled(false),
      m_waitingWriters(0),
      m_shutdown(false) {
  // Both are held for a few instructions: a thread that finds one taken
  // spins briefly instead of sleeping at once.
  InitializeCriticalSectionAndSpinCount(&m_lock, 4000);
  InitializeCriticalSectionAndSpinCount(&m_readyLock, 4000);
  ResetPositions();
}

CThreadPaternoster::CThreadPaternoster() : CThreadPaternoster(0, false, false) {}

CThreadPaternoster::~CThreadPaternoster() {
  delete[] m_buffer;
  DeleteCriticalSection(&m_readyLock);
  DeleteCriticalSection(&m_lock);
}

void CThreadPaternoster::ResetPositions() {
  m_read.store(m_buffer);
  m_readEnd.store(m_buffer);
  m_wrapMark.store(nullptr);
  m_release.store(m_buffer);
  m_write = m_buffer;
  m_knownRelease = m_buffer;
  m_toRead.store(0);
  m_reserved.store(0);
  m_runningWrites.store(0);
}

// The ready-to-read event is set and reset only through these two: a commit
// into a buffer the reader has not yet emptied costs no system call.
void CThreadPaternoster::SignalReady() { RaiseEvent(m_readyToRead, m_readySignalled, m_readyLock); }

// After shutdown the event stays set, so that no reader blocks on it.
void CThreadPaternoster::UnsignalReady() {
  LowerEvent(m_readyToRead, m_readySignalled, m_readyLock,
             [this] { return m_shutdown.load() ? 1 : m_toRead.load(); });
}

// Finds room for n contiguous bytes. The release position only moves on, so
// the writer first tries with the one it saw last and looks at the reader's
// only when that gives no room: a block that fits with the old one fits with
// the new one too, and the reader's line is not pulled over for every block.
char* CThreadPaternoster::Reserve(unsigned __int64 n) {
  if (!m_buffer)
    return nullptr;
  if (char* block = ReserveBefore(n, m_knownRelease))
    return block;
  m_knownRelease = m_release.load();
  return ReserveBefore(n, m_knownRelease);
}

// A reservation needs strictly more free space than its size, so a full
// buffer is never mistaken for an empty one, except when the block ends
// exactly at the end of the buffer: then the next reservation starts at S.
char* CThreadPaternoster::ReserveBefore(unsigned __int64 n, char* release) {
  char* const start = m_buffer;
  char* const end = m_buffer + m_capacity;
  char* const writePos = m_write;
  char* block = nullptr;
  char* next = nullptr;
  if (writePos < release) {
    if (n < static_cast<unsigned __int64>(release - writePos)) {
      block = writePos;
      next = writePos + n;
    }
  } else if (writePos == release) {
    // Everything written has been read and released: start over at S. The
    // release position goes last, so a reader releasing at the same moment
    // finds a consistent pair.
    if (n < m_capacity) {
      m_read.store(start);
      m_readEnd.store(start);
      m_wrapMark.store(nullptr);
      m_release.store(start);
      m_knownRelease = start;
      block = start;
      next = start + n;
    }
  } else {
    const unsigned __int64 tail = static_cast<unsigned __int64>(end - writePos);
    if (n < tail) {
      block = writePos;
      next = writePos + n;
    } else if (n == tail && release != start) {
      m_wrapMark.store(end);
      block = writePos;
      next = start;
    } else if (n < static_cast<unsigned __int64>(release - start)) {
      m_wrapMark.store(writePos);
      block = start;
      next = start + n;
    }
  }
  if (!block)
    return nullptr;
  m_write = next;
  m_runningWrites.fetch_add(1);
  m_reserved.fetch_add(static_cast<__int64>(n));
  return block;
}

// Without wait-when-full a full buffer gives null. With it the writer waits
// until the reader has emptied the buffer; a block that can never fit fails
// at once, and after shutdown a reservation that would have to wait fails.
//
// The space event resets itself when it wakes a writer, so a waiting writer
// costs one wait and the reader's one signal per emptied buffer. A writer
// announces its wait before it looks again: a reader emptying the buffer now
// either sees the waiter and signals, or has released its bytes before the
// second look. A signal left over from a look that succeeded only costs a
// later waiter one more look.
char* CThreadPaternoster::write(unsigned __int64 n) {
  if (m_waitWhenFull && n >= m_capacity)
    return nullptr;
  Lock();
  char* block = Reserve(n);
  Unlock();
  if (block || !m_waitWhenFull)
    return block;

  m_waitingWriters.fetch_add(1);
  for (;;) {
    Lock();
    block = Reserve(n);
    Unlock();
    if (block || m_shutdown.load())
      break;
    WaitForSingleObject(m_space.m_hObject, INFINITE);
  }
  m_waitingWriters.fetch_sub(1);
  if (!block)
    m_space.SetEvent();  // shut down: pass the wake-up on to the next waiting writer
  return block;
}

// Blocks reserved by concurrent producers become readable together, when the
// last of them is committed.
void CThreadPaternoster::commit_write() {
  Lock();
  if (m_runningWrites.fetch_sub(1) == 1) {
    m_readEnd.store(m_write);
    m_toRead.fetch_add(m_reserved.exchange(0));
  }
  Unlock();
  SignalReady();
}

// The next n bytes in place, or null when fewer are readable or they do not
// lie in one piece before the end of the segment (nothing is consumed then).
char* CThreadPaternoster::read(unsigned __int64 n) {
  Lock();
  char* block = nullptr;
  if (static_cast<unsigned __int64>(m_toRead.load()) >= n) {
    // Readable end before wrap mark: a new readable end implies the wrap mark
    // set before it is visible too.
    char* const readEnd = m_readEnd.load();
    char* const wrap = m_wrapMark.load();
    char* pos = m_read.load();
    char* segmentEnd = wrap ? wrap : readEnd;
    if (wrap && pos == wrap && n > 0) {
      m_wrapMark.store(nullptr);
      pos = m_buffer;
      m_read.store(pos);
      segmentEnd = readEnd;
    }
    if (segmentEnd >= pos && static_cast<unsigned __int64>(segmentEnd - pos) >= n) {
      block = pos;
      m_read.store(pos + n);
      m_toRead.fetch_sub(static_cast<__int64>(n));
    }
  }
  Unlock();
  return block;
}

// Releases everything read so far. A waiting writer is woken only when the
// buffer is empty, not after each release.
void CThreadPaternoster::commit_read() {
  // Release position first, read position second: if the writer restarts the
  // emptied buffer meanwhile, both already point at S.
  char* const released = m_release.load();
  char* const pos = m_read.load();
  if (pos != released)
    m_release.store(pos);
  // A producer that is still filling its block commits in a moment; waiting
  // that long spares resetting the event only to have it set again.
  for (int spin = 0; spin < 64 && m_toRead.load() == 0 && m_runningWrites.load() > 0; ++spin)
    YieldProcessor();
  if (m_toRead.load() > 0) {
    SignalReady();
    return;
  }
  UnsignalReady();
  if (m_runningWrites.load() == 0 && m_waitingWriters.load() > 0)
    m_space.SetEvent();
}

// Final: writers blocked for room wake and fail, and so does a reader that
// waits on the ready-to-read event; it finds what is left to read.
void CThreadPaternoster::shutdown() {
  m_shutdown.store(true);
  m_space.SetEvent();
  SignalReady();
}

// For times when no thread uses the buffer.
void CThreadPaternoster::clear() {
  ResetPositions();
  m_readySignalled.store(false);
  m_readyToRead.ResetEvent();
}

void CThreadPaternoster::resize(unsigned __int64 capacity) {
  delete[] m_buffer;
  m_buffer = capacity ? new char[capacity] : nullptr;
  m_capacity = capacity;
  clear();
}

// ---------------------------------------------------------------------------
// CGrowableThreadPaternoster
//
// The writer fills one buffer; when it is full it moves to the other one,
// grown, as soon as the reader has left that one. The reader drains its
// buffer, frees it once the writer has moved on and follows.

CGrowableThreadPaternoster::CGrowableThreadPaternoster(unsigned __int64 initialSize,
                                                       unsigned __int64 maximumSize)
    : m_maximumSize(maximumSize), m_readyToRead(FALSE, TRUE), m_readyForWrite(FALSE, TRUE) {
  InitializeCriticalSection(&m_indexLock);
  InitializeCriticalSection(&m_readerLock);
  InitializeCriticalSection(&m_writerLock);
  InitializeCriticalSection(&m_eventLock);
  m_buffers[0].resize(initialSize);
}

CGrowableThreadPaternoster::~CGrowableThreadPaternoster() {
  DeleteCriticalSection(&m_eventLock);
  DeleteCriticalSection(&m_writerLock);
  DeleteCriticalSection(&m_readerLock);
  DeleteCriticalSection(&m_indexLock);
}

// A buffer the reader has nothing more in: no unread bytes, no reservation
// running and everything read released.
bool CGrowableThreadPaternoster::Drained(const CThreadPaternoster& buffer) {
  return buffer.to_read() == 0 && buffer.running_writes() == 0 &&
         buffer.m_release.load() == buffer.m_read.load();
}

// When the write buffer is full the writer moves to the other buffer, grown.
// It may do so only when the reader has nothing left there and will not read
// that buffer's new blocks before the older ones still in the write buffer:
// the reader is on the write buffer, or the write buffer is drained too.
// Until then the writer waits (with wait) for the reader to drain both; the
// condition is looked at again after every wake-up, so an event left set from
// an earlier drain does not let the writer pass.
char* CGrowableThreadPaternoster::write(unsigned __int64 n, bool wait) {
  if (m_shutdown.load())
    return nullptr;
  for (;;) {
    EnterCriticalSection(&m_writerLock);
    EnterCriticalSection(&m_indexLock);
    char* block = m_buffers[m_writeIndex].write(n);
    bool mayMove = false;
    if (!block) {
      mayMove = Drained(m_buffers[m_writerOther]) &&
                (m_readIndex == m_writeIndex || Drained(m_buffers[m_writeIndex]));
      if (mayMove) {
        CThreadPaternoster& other = m_buffers[m_writerOther];
        if (m_maximumSize == 0 || other.len() < m_maximumSize) {
          unsigned __int64 size = m_buffers[m_writeIndex].len();
          if (n > size)
            size = n;
          size *= 2;
          if (m_maximumSize != 0 && size > m_maximumSize)
            size = m_maximumSize;
          other.resize(size);
        }
        const int swapped = m_writeIndex;
        m_writeIndex = m_writerOther;
        m_writerOther = swapped;
        block = m_buffers[m_writeIndex].write(n);
      }
    }
    LeaveCriticalSection(&m_indexLock);
    LeaveCriticalSection(&m_writerLock);
    if (block || mayMove || !wait)
      return block;

    m_wanted.fetch_add(n);
    EnterCriticalSection(&m_readerLock);
    WaitForSingleObject(m_readyForWrite.m_hObject, INFINITE);
    EnterCriticalSection(&m_eventLock);
    m_readyForWrite.ResetEvent();
    m_readyForWriteSet.store(false);
    LeaveCriticalSection(&m_eventLock);
    LeaveCriticalSection(&m_readerLock);
    if (m_shutdown.load())
      return nullptr;
  }
}

void CGrowableThreadPaternoster::commit_write(const void* p) {
  EnterCriticalSection(&m_indexLock);
  CThreadPaternoster& holder =
      m_buffers[m_buffers[m_writeIndex].in_buffer(p) ? m_writeIndex : m_writerOther];
  LeaveCriticalSection(&m_indexLock);
  holder.commit_write();
  RaiseEvent(m_readyToRead, m_readyToReadSet, m_eventLock);
}

// An empty read buffer with a reservation still running in it is left alone
// (this call looks at the other buffer); otherwise the reader moves to the
// other buffer, freeing the empty one when the writer has moved on.
char* CGrowableThreadPaternoster::read(unsigned __int64 n) {
  // The event is reset here and set again by commit_read while bytes remain.
  // Only this thread waits on it, so while bytes are readable it is simply
  // left set.
  LowerEvent(m_readyToRead, m_readyToReadSet, m_eventLock,
             [this] { return m_shutdown.load() ? 1 : to_read(); });
  EnterCriticalSection(&m_indexLock);
  CThreadPaternoster* chosen = &m_buffers[m_readIndex];
  if (chosen->to_read() == 0) {
    if (chosen->running_writes() > 0) {
      chosen = &m_buffers[m_readerOther];
    } else {
      if (m_writeIndex != m_readIndex)
        chosen->resize(0);
      const int swapped = m_readIndex;
      m_readIndex = m_readerOther;
      m_readerOther = swapped;
      chosen = &m_buffers[m_readIndex];
    }
  }
  char* block = chosen->read(n);
  LeaveCriticalSection(&m_indexLock);
  return block;
}

void CGrowableThreadPaternoster::commit_read(const void* p) {
  EnterCriticalSection(&m_indexLock);
  CThreadPaternoster& holder =
      m_buffers[m_buffers[m_readIndex].in_buffer(p) ? m_readIndex : m_readerOther];
  holder.commit_read();
  LeaveCriticalSection(&m_indexLock);
  if (m_buffers[0].to_read() > 0 || m_buffers[1].to_read() > 0) {
    RaiseEvent(m_readyToRead, m_readyToReadSet, m_eventLock);
  } else {
    m_wanted.store(0);
    RaiseEvent(m_readyForWrite, m_readyForWriteSet, m_eventLock);
  }
}

void CGrowableThreadPaternoster::shutdown() {
  m_shutdown.store(true);
  EnterCriticalSection(&m_eventLock);
  m_readyForWrite.SetEvent();
  m_readyForWriteSet.store(true);
  LeaveCriticalSection(&m_eventLock);
  RaiseEvent(m_readyToRead, m_readyToReadSet, m_eventLock);
}

unsigned __int64 CGrowableThreadPaternoster::to_read() const {
  return m_buffers[0].to_read() + m_buffers[1].to_read();
}
