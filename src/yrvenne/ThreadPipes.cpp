#include "yrvenne/ThreadPipes.h"

#include <framework/FrameworkCore.h>

// Positions grow for ever; position p lives in slot p % pool size. A slot's
// sequence tells its state: 2p when free for the push of position p, 2p + 1
// when that push has filled it, and 2(p + pool size) when the entry was
// taken (or dropped) and the slot is free for the next lap; doubled, so that
// a queue of one entry tells a filled slot from a free one. The consumer
// takes a slot by moving the read position on with a compare-exchange, since
// a producer that finds the queue full may drop the oldest entry the same
// way; it swaps the slot's entry for the one it was handed last, so that the
// entry it works on stays valid until its next take and the slot is free at
// once.

namespace {
constexpr unsigned __int64 FreeFor(unsigned __int64 position) { return 2 * position; }
constexpr unsigned __int64 FilledAt(unsigned __int64 position) { return 2 * position + 1; }
}  // namespace

// A queue without entries would have no slot to put a push into; the
// smallest queue holds one entry.
CThreadPipe_StatBase::CThreadPipe_StatBase(unsigned __int64 poolSize)
    : m_poolSize(poolSize ? poolSize : 1),
      m_roomEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  InitializeCriticalSection(&m_pushLock);
}

CThreadPipe_StatBase::~CThreadPipe_StatBase() {
  SetEvent(m_stopEvent);
  CloseHandle(m_roomEvent);
  CloseHandle(m_stopEvent);
  DeleteCriticalSection(&m_pushLock);
}

void CThreadPipe_StatBase::BindSlots(void* const* entries, unsigned __int64 poolSize) {
  m_poolSize = poolSize;
  for (unsigned __int64 i = 0; i < poolSize; ++i) {
    m_slots[i].sequence.store(FreeFor(i), std::memory_order_relaxed);
    m_slots[i].entry.store(entries[i], std::memory_order_relaxed);
  }
  m_handedOut = entries[poolSize];
  m_takePosition = ~0ull;
  m_writePos.store(0);
  m_readPos.store(0);
  m_inBase.store(0);
  m_pendingHidden.store(false);
}

// Claimed positions count as queued, filled or not.
unsigned __int64 CThreadPipe_StatBase::Length() const {
  const unsigned __int64 read = m_readPos.load();
  const unsigned __int64 write = m_writePos.load();
  return write > read ? write - read : 0;
}

bool CThreadPipe_StatBase::CheckDataPending() const {
  if (m_pendingHidden.load(std::memory_order_relaxed))
    return false;
  const unsigned __int64 read = m_readPos.load(std::memory_order_acquire);
  return m_slots[read % m_poolSize].sequence.load(std::memory_order_acquire) == FilledAt(read);
}

void CThreadPipe_StatBase::SignalRoom() { SetEvent(m_roomEvent); }

void CThreadPipe_StatBase::SignalStop() { SetEvent(m_stopEvent); }

// A stopped queue fails producers that wait for room; pushes that find room
// still succeed. Entries still queued read as not pending until the next push.
void CThreadPipe_StatBase::SetShutdown() {
  SetEvent(m_stopEvent);
  m_pendingHidden.store(true);
}

// Claims the next position. A producer that finds the queue full goes on
// under the push lock: it drops the oldest entry (without wait) or waits for
// room (with wait), and later producers that find the queue full queue up
// behind it; a waiting producer first looks again for a moment without the
// lock. A slot whose entry the consumer is just taking counts as free.
CThreadPipe_StatBase::SSlot* CThreadPipe_StatBase::PreparePush(bool wait, unsigned __int64& position) {
  bool locked = false;
  bool lookedAgain = false;
  for (;;) {
    unsigned __int64 write = m_writePos.load(std::memory_order_relaxed);
    SSlot* slot = &m_slots[write % m_poolSize];
    auto claimed = [&] {
      if (locked)
        LeaveCriticalSection(&m_pushLock);
      position = write;
      return slot;
    };
    const unsigned __int64 sequence = slot->sequence.load(std::memory_order_acquire);
    if (sequence == FreeFor(write)) {
      if (m_writePos.compare_exchange_weak(write, write + 1, std::memory_order_relaxed))
        return claimed();
      continue;
    }
    if (sequence > FreeFor(write))
      continue;  // another producer took this position
    // The read position first: it never passes the write position read after it.
    const unsigned __int64 read = m_readPos.load();
    if (m_writePos.load() != write)
      continue;
    if (write - read < m_poolSize) {
      YieldProcessor();  // the consumer is freeing the slot
      continue;
    }

    // Full. The flag is written once: the consumer reads its line on every take.
    if (!m_overflow.load(std::memory_order_relaxed))
      m_overflow.store(true, std::memory_order_relaxed);
    // A waiting producer whose consumer keeps taking finds room within
    // microseconds: it looks again before it takes the lock, so that a
    // producer kept waiting on a busy consumer takes no lock per entry.
    if (wait && !locked && !lookedAgain) {
      lookedAgain = true;
      if (RoomAfterLookingAgain())
        continue;
    }
    if (!locked) {
      EnterCriticalSection(&m_pushLock);
      locked = true;
      continue;  // look again: the queue may have room by now
    }
    if (!wait) {
      if (DropOldestFor(write))
        return claimed();
      continue;  // the consumer took it first: there is room now
    }
    // A consumer that keeps taking makes room within microseconds: the
    // producer looks again for a little while before it announces itself
    // and sleeps, which would cost a system call on both sides.
    if (RoomAfterLookingAgain())
      continue;
    // Announced before the last look, so that a consumer taking an entry
    // now either sees the waiter or has moved the read position before it.
    m_waitingForRoom.fetch_add(1);
    const bool stillFull = Full();
    DWORD woken = WAIT_OBJECT_0 + 1;
    if (stillFull) {
      const HANDLE events[2] = {m_stopEvent, m_roomEvent};
      woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    }
    m_waitingForRoom.fetch_sub(1);
    if (woken != WAIT_OBJECT_0 + 1) {
      LeaveCriticalSection(&m_pushLock);
      return nullptr;
    }
  }
}

// A full queue's oldest entry sits in the very slot the next push needs:
// the producer drops it and keeps the slot for its own entry, so that every
// push without wait drops at most one entry, as if no other producer could
// take the slot in between. False when the consumer took the entry first.
bool CThreadPipe_StatBase::DropOldestFor(unsigned __int64 write) {
  unsigned __int64 read = write - m_poolSize;
  SSlot& slot = m_slots[write % m_poolSize];
  unsigned __int64 sequence;
  while ((sequence = slot.sequence.load(std::memory_order_acquire)) == FreeFor(read))
    YieldProcessor();  // its producer is still filling it
  if (sequence != FilledAt(read) || !m_readPos.compare_exchange_strong(read, read + 1))
    return false;
  // Nobody else can claim the position while its slot reads as taken.
  m_writePos.store(write + 1);
  return true;
}

// The read position first: it never passes the write position read after it.
bool CThreadPipe_StatBase::Full() const {
  const unsigned __int64 read = m_readPos.load();
  return m_writePos.load() - read >= m_poolSize;
}

bool CThreadPipe_StatBase::RoomAfterLookingAgain() const {
  for (int spin = 0; spin < 256; ++spin) {
    for (int pause = 0; pause < 8; ++pause)
      YieldProcessor();
    if (!Full())
      return true;
  }
  return false;
}

// Publishes the filled slot. The store is a full barrier: the look at the
// consumer's progress after it sees every take before the consumer could
// have missed this entry, so the push that finds itself first in the queue
// (the length is 1) is one the consumer may have gone idle on.
__int64 CThreadPipe_StatBase::CompletePush(SSlot* slot, unsigned __int64 position) {
  if (m_pendingHidden.load(std::memory_order_relaxed))
    m_pendingHidden.store(false);
  slot->sequence.exchange(FilledAt(position));
  const unsigned __int64 length = LengthAfterPush(*slot, position);
  AddToInStatistics(m_poolSize - (length < m_poolSize ? length : m_poolSize));
  return static_cast<__int64>(length);
}

// The slots of neighbouring positions, found without a division.
const CThreadPipe_StatBase::SSlot& CThreadPipe_StatBase::SlotBefore(const SSlot& slot) const {
  return &slot == m_slots ? m_slots[m_poolSize - 1] : (&slot)[-1];
}

CThreadPipe_StatBase::SSlot& CThreadPipe_StatBase::SlotAfter(SSlot& slot) const {
  return &slot == &m_slots[m_poolSize - 1] ? m_slots[0] : (&slot)[1];
}

// A consumer that keeps up has freed the slot before ours for its next lap,
// and it moves the read position before it frees a slot: then ours is the
// only entry, and the read position, which the consumer writes on every
// take, need not be fetched from its core.
unsigned __int64 CThreadPipe_StatBase::LengthAfterPush(const SSlot& slot, unsigned __int64 position) const {
  if (position > 0) {
    const SSlot& before = SlotBefore(slot);
    if (before.sequence.load(std::memory_order_acquire) >= FreeFor(position - 1 + m_poolSize))
      return 1;
  }
  const unsigned __int64 read = m_readPos.load();
  // Already taken when the consumer was quick: it counts as the only entry.
  return position + 1 > read ? position + 1 - read : 1;
}

// Only producers write the average. Two producers pushing at the same moment
// may lose one of their updates: the figure is a display of how full the
// queue runs, not worth a locked update on every push.
void CThreadPipe_StatBase::AddToInStatistics(unsigned __int64 freeEntries) {
  const double average = m_freeSlotAverage.load(std::memory_order_relaxed);
  m_freeSlotAverage.store((1.0 - m_averageWeight) * static_cast<double>(freeEntries) + m_averageWeight * average,
                          std::memory_order_relaxed);
}

void CThreadPipe_StatBase::AddToOutStatistics() {
  m_outCount.store(m_outCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

// The consumer's take. The entry handed out before goes into the slot in
// exchange, free for a later push; a waiting producer is woken.
void* CThreadPipe_StatBase::TakeOldest() {
  for (;;) {
    unsigned __int64 read = m_readPos.load(std::memory_order_relaxed);
    SSlot& slot = read == m_takePosition ? *m_takeSlot : m_slots[read % m_poolSize];
    if (slot.sequence.load(std::memory_order_acquire) != FilledAt(read)) {
      if (m_readPos.load() != read)
        continue;  // a producer dropped it meanwhile
      return nullptr;
    }
    if (!m_readPos.compare_exchange_strong(read, read + 1))
      continue;
    void* taken = slot.entry.load(std::memory_order_relaxed);
    slot.entry.store(m_handedOut, std::memory_order_relaxed);
    m_handedOut = taken;
    slot.sequence.store(FreeFor(read + m_poolSize), std::memory_order_release);
    m_takePosition = read + 1;
    m_takeSlot = &SlotAfter(slot);
    AddToOutStatistics();
    if (m_waitingForRoom.load() > 0)
      SignalRoom();
    return taken;
  }
}

// Drops the oldest filled entry; its slot is free at once, with the entry's
// contents left to be overwritten. A producer still filling the oldest slot
// finishes in a moment; with waitForProducer the drop waits for it, without
// it the drop stops there. False when nothing was dropped.
bool CThreadPipe_StatBase::DropOldest(bool waitForProducer) {
  for (;;) {
    unsigned __int64 read = m_readPos.load();
    if (m_writePos.load() <= read)
      return false;
    SSlot& slot = m_slots[read % m_poolSize];
    const unsigned __int64 sequence = slot.sequence.load(std::memory_order_acquire);
    if (sequence != FilledAt(read)) {
      if (sequence < FilledAt(read) && !waitForProducer)
        return false;  // still being filled
      YieldProcessor();
      continue;
    }
    if (m_readPos.compare_exchange_strong(read, read + 1)) {
      slot.sequence.store(FreeFor(read + m_poolSize), std::memory_order_release);
      return true;
    }
  }
}

// Entries still being filled by their producers count as pushed after the
// reset.
void CThreadPipe_StatBase::DropAll() {
  while (DropOldest(false)) {
  }
  SignalRoom();
}

void CThreadPipe_StatBase::GetStatistics(unsigned long& inCount, unsigned long& outCount,
                                         double& fillRatio, double& averageQueued, bool& overflow) {
  inCount = static_cast<unsigned long>(m_writePos.load() - m_inBase.load());
  outCount = m_outCount.load();
  averageQueued = static_cast<double>(m_poolSize) - m_freeSlotAverage.load();
  fillRatio = averageQueued / static_cast<double>(m_poolSize);
  overflow = m_overflow.load();
}

void CThreadPipe_StatBase::ResetStatistics() {
  m_inBase.store(m_writePos.load());
  m_outCount.store(0);
  m_freeSlotAverage.store(static_cast<double>(m_poolSize));
  m_overflow.store(false);
}

CThreadPipeScdp::CThreadPipeScdp(unsigned __int64 poolSize)
    : CThreadPipePool<CSimpleCallbackDataPacket>(poolSize) {}

CThreadPipeScdp::~CThreadPipeScdp() = default;

CThreadPipeVDel::CThreadPipeVDel(unsigned __int64 poolSize)
    : CThreadPipePool<std::function<void()>>(poolSize) {}

CThreadPipeVDel::~CThreadPipeVDel() = default;
