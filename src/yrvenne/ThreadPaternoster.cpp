#include "yrvenne/ThreadPaternoster.h"

#include <framework/FrameworkCore.h>

// ---------------------------------------------------------------------------
// CThreadPaternoster
//
// Positions, with S and E the start and end of the buffer: the writer owns the
// write position and the wrap mark it sets; the reader owns the read position,
// the release position and clears the wrap mark when it follows the writer to
// S. The writer touches the reader's positions only when it restarts an
// emptied buffer, when the reader has nothing to read. Readable bytes are the
// difference of two ever-growing counts, the writer's committed bytes and the
// reader's read bytes: each side only stores its own, so no block costs a
// read-modify-write on a line both sides write. The committed count is
// stored after the readable end, and the reader looks at the count first.
// Reads need no lock, locked or not: the lock only keeps producers apart.

CThreadPaternoster::CThreadPaternoster(unsigned __int64 capacity, bool waitWhenFull, bool locked)
    : m_capacity(capacity),
      m_buffer(capacity ? new char[capacity] : nullptr),
      m_waitWhenFull(waitWhenFull),
      m_locked(locked),
      m_signalling(true),
      m_readyToRead(FALSE, TRUE),
      m_space(FALSE, FALSE),
      m_readEnd(nullptr),
      m_committed(0),
      m_write(nullptr),
      m_knownRelease(nullptr),
      m_reserved(0),
      m_runningWrites(0),
      m_read(nullptr),
      m_consumed(0),
      m_release(nullptr),
      m_wrapMark(nullptr),
      m_readyState(m_readyToRead),
      m_waitingWriters(0),
      m_shutdown(false) {
  // Held for a few instructions: a producer that finds it taken spins
  // briefly instead of sleeping at once.
  InitializeCriticalSectionAndSpinCount(&m_lock, 4000);
  ResetPositions();
}

CThreadPaternoster::CThreadPaternoster() : CThreadPaternoster(0, false, false) {}

CThreadPaternoster::~CThreadPaternoster() {
  delete[] m_buffer;
  DeleteCriticalSection(&m_lock);
}

// The read count catches up with the committed one instead of both going
// back to 0, so a look at the readable bytes from another thread meanwhile
// never finds a negative count.
void CThreadPaternoster::ResetPositions() {
  m_read.store(m_buffer);
  m_readEnd.store(m_buffer);
  m_wrapMark.store(nullptr);
  m_release.store(m_buffer);
  m_write = m_buffer;
  m_knownRelease = m_buffer;
  m_consumed.store(m_committed.load());
  m_reserved.store(0);
  m_runningWrites.store(0);
}

// The ready-to-read event is set and reset only through these two: a commit
// into a buffer the reader has not yet emptied costs no system call, and the
// event is never left set over an emptied buffer. After shutdown the event
// stays set, so that no reader blocks on it.
bool CThreadPaternoster::ReadableOrShutDown() const { return m_shutdown.load() || Readable() > 0; }

void CThreadPaternoster::SignalReady() {
  if (m_signalling)
    m_readyState.Raise([this] { return ReadableOrShutDown(); });
}

// The reader lowers the event when it has emptied the buffer, and then it
// is nearly always set; a reset whatever the flag says also takes down an
// event someone else set.
void CThreadPaternoster::UnsignalReady() {
  if (m_signalling)
    m_readyState.LowerAnyway([this] { return ReadableOrShutDown(); });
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
// Reservations are made by one producer at a time, so the counts are
// simply stored; they are atomic because the reader looks at them.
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
      m_wrapMark.store(end, std::memory_order_release);
      block = writePos;
      next = start;
    } else if (n < static_cast<unsigned __int64>(release - start)) {
      m_wrapMark.store(writePos, std::memory_order_release);
      block = start;
      next = start + n;
    }
  }
  if (!block)
    return nullptr;
  m_write = next;
  m_runningWrites.store(m_runningWrites.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  m_reserved.store(m_reserved.load(std::memory_order_relaxed) + static_cast<__int64>(n),
                   std::memory_order_relaxed);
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
//
// Before it sleeps, a writer looks again for a few microseconds: a reader
// that keeps releasing blocks lets it go on at once, as a writer that spins
// on a full buffer would, instead of the two of them taking turns.
char* CThreadPaternoster::write(unsigned __int64 n) {
  if (m_waitWhenFull && n >= m_capacity)
    return nullptr;
  Lock();
  char* block = Reserve(n);
  Unlock();
  if (block || !m_waitWhenFull)
    return block;

  for (int spin = 0; spin < 256 && !m_shutdown.load(std::memory_order_relaxed); ++spin) {
    for (int pause = 0; pause < 8; ++pause)
      YieldProcessor();
    Lock();
    block = Reserve(n);
    Unlock();
    if (block)
      return block;
  }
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
// last of them is committed. The committed count is stored with a full
// barrier: the look at the event's flag that follows must not come first.
void CThreadPaternoster::commit_write() {
  Lock();
  const long running = m_runningWrites.load(std::memory_order_relaxed) - 1;
  if (running == 0) {
    m_readEnd.store(m_write, std::memory_order_relaxed);
    m_committed.store(m_committed.load(std::memory_order_relaxed) + m_reserved.load(std::memory_order_relaxed));
    m_reserved.store(0, std::memory_order_relaxed);
  }
  m_runningWrites.store(running, std::memory_order_release);
  Unlock();
  SignalReady();
}

// The next n bytes in place, or null when fewer are readable or they do not
// lie in one piece before the end of the segment (nothing is consumed then).
char* CThreadPaternoster::read(unsigned __int64 n) {
  const __int64 consumed = m_consumed.load(std::memory_order_relaxed);
  if (static_cast<unsigned __int64>(m_committed.load(std::memory_order_acquire) - consumed) < n)
    return nullptr;
  // Readable end before wrap mark: a new readable end implies the wrap mark
  // set before it is visible too.
  char* const readEnd = m_readEnd.load(std::memory_order_relaxed);
  char* const wrap = m_wrapMark.load(std::memory_order_acquire);
  char* pos = m_read.load(std::memory_order_relaxed);
  if (n == 0)
    return pos;
  char* segmentEnd = wrap ? wrap : readEnd;
  if (wrap && pos == wrap) {
    m_wrapMark.store(nullptr, std::memory_order_relaxed);
    pos = m_buffer;
    m_read.store(pos, std::memory_order_relaxed);
    segmentEnd = readEnd;
  }
  if (segmentEnd < pos || static_cast<unsigned __int64>(segmentEnd - pos) < n)
    return nullptr;
  m_read.store(pos + n, std::memory_order_relaxed);
  m_consumed.store(consumed + static_cast<__int64>(n), std::memory_order_release);
  return pos;
}

// Releases everything read so far. A waiting writer is woken only when the
// buffer is empty, not after each release.
void CThreadPaternoster::commit_read() {
  // Release position first, read position second: if the writer restarts the
  // emptied buffer meanwhile, both already point at S.
  char* const released = m_release.load(std::memory_order_relaxed);
  char* const pos = m_read.load(std::memory_order_relaxed);
  if (pos != released)
    m_release.store(pos, std::memory_order_release);
  // A producer that is still filling its block commits in a moment; waiting
  // that long spares resetting the event only to have it set again.
  for (int spin = 0; spin < 64 && Readable() == 0 && m_runningWrites.load(std::memory_order_relaxed) > 0; ++spin)
    YieldProcessor();
  if (Readable() > 0) {
    SignalReady();
    return;
  }
  UnsignalReady();
  // The release above comes before the look at the waiting writers, as a
  // writer's announcement comes before its look at the release position.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (m_runningWrites.load(std::memory_order_relaxed) == 0 && m_waitingWriters.load() > 0)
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
  m_readyState.Reset();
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
// buffer, frees it once the writer has moved on and follows. The two buffers
// raise no events of their own: the reader waits on the pair's.
//
// While the writer stays in its buffer and the reader finds bytes in its
// own, neither takes the index lock: the writer resizes only a buffer the
// reader has drained and released, and the reader frees only one the writer
// has left. Writers are kept apart by the writer lock, which also covers
// their commits (the buffers themselves are not locked).

CGrowableThreadPaternoster::CGrowableThreadPaternoster(unsigned __int64 initialSize,
                                                       unsigned __int64 maximumSize)
    : m_maximumSize(maximumSize), m_readyToRead(FALSE, TRUE), m_readyForWrite(FALSE, TRUE) {
  InitializeCriticalSection(&m_indexLock);
  InitializeCriticalSection(&m_readerLock);
  InitializeCriticalSectionAndSpinCount(&m_writerLock, 4000);
  for (CThreadPaternoster& buffer : m_buffers)
    buffer.m_signalling = false;
  m_buffers[0].resize(initialSize);
}

CGrowableThreadPaternoster::~CGrowableThreadPaternoster() {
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
  int spins = 0;
  for (;;) {
    EnterCriticalSection(&m_writerLock);
    char* block = m_buffers[m_writeIndex.load(std::memory_order_relaxed)].write(n);
    bool mayMove = false;
    if (!block) {
      EnterCriticalSection(&m_indexLock);
      const int writeIndex = m_writeIndex.load();
      const int writerOther = m_writerOther.load();
      mayMove = Drained(m_buffers[writerOther]) &&
                (m_readIndex.load() == writeIndex || Drained(m_buffers[writeIndex]));
      if (mayMove) {
        CThreadPaternoster& other = m_buffers[writerOther];
        if (m_maximumSize == 0 || other.len() < m_maximumSize) {
          unsigned __int64 size = m_buffers[writeIndex].len();
          if (n > size)
            size = n;
          size *= 2;
          if (m_maximumSize != 0 && size > m_maximumSize)
            size = m_maximumSize;
          other.resize(size);
        }
        m_writeIndex.store(writerOther);
        m_writerOther.store(writeIndex);
        block = other.write(n);
      }
      LeaveCriticalSection(&m_indexLock);
    }
    LeaveCriticalSection(&m_writerLock);
    if (block || mayMove || !wait)
      return block;
    // As in the single ring, a writer looks again for a few microseconds
    // before it sleeps.
    if (++spins < 256 && !m_shutdown.load(std::memory_order_relaxed)) {
      for (int pause = 0; pause < 8; ++pause)
        YieldProcessor();
      continue;
    }

    m_wanted.fetch_add(n);
    EnterCriticalSection(&m_readerLock);
    WaitForSingleObject(m_readyForWrite.m_hObject, INFINITE);
    m_readyForWriteState.Reset();
    LeaveCriticalSection(&m_readerLock);
    if (m_shutdown.load())
      return nullptr;
  }
}

// A block lies in the write buffer unless another writer moved on since it
// was reserved; a buffer with a reservation running is neither resized nor
// freed, so looking at both is safe.
void CGrowableThreadPaternoster::commit_write(const void* p) {
  EnterCriticalSection(&m_writerLock);
  const int writeIndex = m_writeIndex.load(std::memory_order_relaxed);
  CThreadPaternoster& holder =
      m_buffers[m_buffers[writeIndex].in_buffer(p) ? writeIndex : m_writerOther.load(std::memory_order_relaxed)];
  holder.commit_write();
  LeaveCriticalSection(&m_writerLock);
  m_readyToReadState.Raise([this] { return ReadableOrShutDown(); });
}

// An empty read buffer with a reservation still running in it is left alone
// (this call looks at the other buffer); otherwise the reader moves to the
// other buffer, freeing the empty one when the writer has moved on (unless
// it has reached the maximum size). A read
// buffer with bytes in it is read without the lock: only the reader drains
// it, so the writer leaves it alone meanwhile.
char* CGrowableThreadPaternoster::read(unsigned __int64 n) {
  CThreadPaternoster& current = m_buffers[m_readIndex.load(std::memory_order_relaxed)];
  if (current.to_read() > 0)
    return current.read(n);
  EnterCriticalSection(&m_indexLock);
  const int readIndex = m_readIndex.load();
  CThreadPaternoster* chosen = &m_buffers[readIndex];
  if (chosen->to_read() == 0) {
    if (chosen->running_writes() > 0) {
      chosen = &m_buffers[m_readerOther.load()];
    } else {
      // A buffer at the maximum size would be made again at that size by
      // the writer's next move; it is kept instead of freed.
      const bool atMaximum = m_maximumSize != 0 && chosen->len() >= m_maximumSize;
      if (m_writeIndex.load() != readIndex && !atMaximum)
        chosen->resize(0);
      const int other = m_readerOther.load();
      m_readIndex.store(other);
      m_readerOther.store(readIndex);
      chosen = &m_buffers[other];
    }
  }
  char* block = chosen->read(n);
  LeaveCriticalSection(&m_indexLock);
  return block;
}

// The ready-to-read event goes down when the reader has emptied both
// buffers, as in the single ring; while bytes remain it stays set. A block
// read and not yet released keeps its buffer from being resized, so the
// holder is found without the lock.
void CGrowableThreadPaternoster::commit_read(const void* p) {
  const int readIndex = m_readIndex.load(std::memory_order_relaxed);
  CThreadPaternoster& holder =
      m_buffers[m_buffers[readIndex].in_buffer(p) ? readIndex : m_readerOther.load(std::memory_order_relaxed)];
  holder.commit_read();
  if (m_buffers[0].to_read() > 0 || m_buffers[1].to_read() > 0) {
    m_readyToReadState.Raise([this] { return ReadableOrShutDown(); });
  } else {
    m_readyToReadState.Lower([this] { return ReadableOrShutDown(); });
    m_wanted.store(0);
    // Writers look at their condition again after every wake-up.
    m_readyForWriteState.Raise([] { return true; });
  }
}

void CGrowableThreadPaternoster::shutdown() {
  m_shutdown.store(true);
  m_readyForWriteState.Raise([] { return true; });
  m_readyToReadState.Raise([this] { return ReadableOrShutDown(); });
}

bool CGrowableThreadPaternoster::ReadableOrShutDown() const { return m_shutdown.load() || to_read() > 0; }

unsigned __int64 CGrowableThreadPaternoster::to_read() const {
  return m_buffers[0].to_read() + m_buffers[1].to_read();
}
