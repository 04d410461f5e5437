#include "undrava/TimeMachine.h"

#include <cmath>
#include <utility>

namespace DsTimeMachine {

namespace {

std::int64_t ShiftCounter(std::int64_t c, std::int32_t shift) {
  if (shift > 0)
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(c) << shift);
  if (shift < 0)
    return c >> -shift;
  return c;
}

// Extends the masked counter into the composed time, counting one wrap when
// the counter went backwards.
void ComposeCapsule(CTimeCapsule& capsule, std::int64_t composedBefore, std::int64_t counterBefore,
                    std::uint64_t raw) {
  const auto c = static_cast<std::int64_t>(capsule.counter_mask & raw);
  const std::int64_t s = ShiftCounter(c, capsule.shift);
  std::uint64_t composed = (~capsule.time_mask & static_cast<std::uint64_t>(composedBefore)) |
                           static_cast<std::uint64_t>(s);
  if (c < counterBefore)
    composed += capsule.wrap_step;
  capsule.composed_time = static_cast<std::int64_t>(composed);
  capsule.last_counter = c;
  if (capsule.observer)
    capsule.observer->notify(s, c);
}

void UpdateCapsule(CTimeCapsule& capsule) {
  if (capsule.clock) {
    ComposeCapsule(capsule, capsule.composed_time, capsule.last_counter, capsule.clock->read());
  } else if (capsule.source) {
    const CTimeCapsule& source = *capsule.source;
    ComposeCapsule(capsule, source.composed_time, source.last_counter,
                   static_cast<std::uint64_t>(source.last_counter));
  }
}

// Raises the calling thread to time-critical priority for its lifetime.
class CTimeCriticalSection {
public:
  CTimeCriticalSection() : m_thread(GetCurrentThread()), m_old(GetThreadPriority(m_thread)) {
    SetThreadPriority(m_thread, THREAD_PRIORITY_TIME_CRITICAL);
  }
  ~CTimeCriticalSection() {
    if (m_old != THREAD_PRIORITY_ERROR_RETURN)
      SetThreadPriority(m_thread, m_old);
  }
  CTimeCriticalSection(const CTimeCriticalSection&) = delete;
  CTimeCriticalSection& operator=(const CTimeCriticalSection&) = delete;

private:
  HANDLE m_thread;
  int m_old;
};

}  // namespace

CTimeMachine::CTimeMachine(float resolution) : m_resolution(resolution) {}

CTimeMachine::CTimeMachine(CTimeMachine&& other) noexcept
    : m_items(std::move(other.m_items)),
      m_masterPos(other.m_masterPos),
      m_syncRequest(other.m_syncRequest),
      m_resolution(other.m_resolution) {
  other.m_items.clear();
}

CTimeMachine& CTimeMachine::operator=(CTimeMachine&& other) noexcept {
  if (this != &other) {
    m_items = std::move(other.m_items);
    other.m_items.clear();
    m_masterPos = other.m_masterPos;
    m_syncRequest = other.m_syncRequest;
    m_resolution = other.m_resolution;
  }
  return *this;
}

std::int64_t CTimeMachine::add(const CCapsuleItem& item) {
  m_items.push_back(item);
  const auto index = static_cast<std::int64_t>(m_items.size()) - 1;
  if (item.master) {
    if (CCapsuleItem* current = get(m_masterPos))
      current->master = false;
    m_masterPos = index;
  }
  m_syncRequest = true;
  return index;
}

const CTimeMachine::CCapsuleItem* CTimeMachine::get(std::int64_t i) const {
  if (i < 0 || m_items.empty() || i >= static_cast<std::int64_t>(m_items.size()))
    return nullptr;
  return &m_items[static_cast<size_t>(i)];
}

CTimeMachine::CCapsuleItem* CTimeMachine::get(std::int64_t i) {
  return const_cast<CCapsuleItem*>(static_cast<const CTimeMachine*>(this)->get(i));
}

// The master position follows its item, so that no other capsule becomes
// the master by moving up; erasing the master leaves none.
CTimeMachine::items_t::iterator CTimeMachine::erase(std::int64_t i) {
  if (!get(i))
    return m_items.end();
  if (i == m_masterPos)
    m_masterPos = -1;
  else if (i < m_masterPos)
    --m_masterPos;
  return m_items.erase(m_items.begin() + i);
}

void CTimeMachine::clear() {
  m_items.clear();
  m_masterPos = -1;
  m_syncRequest = true;
}

CTimeCapsule* CTimeMachine::master() const {
  const CCapsuleItem* item = get(m_masterPos);
  return item ? item->capsule : nullptr;
}

std::int64_t CTimeMachine::get_time() const {
  const CTimeCapsule* capsule = master();
  return capsule ? capsule->time() : -1;
}

void CTimeMachine::poll() {
  for (const CCapsuleItem& item : m_items)
    if (item.capsule && item.capsule->clock)
      UpdateCapsule(*item.capsule);
  for (const CCapsuleItem& item : m_items)
    if (item.capsule && !item.capsule->clock && item.capsule->source)
      UpdateCapsule(*item.capsule);
}

void CTimeMachine::capsule_set() {
  CTimeCapsule* m = master();
  if (!m_syncRequest || !m)
    return;
  std::int64_t t0 = 0;
  std::int64_t tPrev = 0;
  {
    // Keeps the master reading and the poll close together.
    CTimeCriticalSection critical;
    UpdateCapsule(*m);
    t0 = m->time();
    const std::int64_t limit = m->shift > 0 ? (std::int64_t{2} << m->shift) : 2;
    std::int64_t t = t0;
    for (int attempt = 0; attempt < 10; ++attempt) {
      tPrev = t;
      poll();
      UpdateCapsule(*m);
      t = m->time();
      m_syncRequest = t - tPrev > limit;
      if (!m_syncRequest)
        break;
    }
  }
  if (m_syncRequest)
    return;  // the readings did not settle; the next call tries again
  for (const CCapsuleItem& item : m_items) {
    CTimeCapsule* capsule = item.capsule;
    if (item.master || !capsule)
      continue;
    const std::int64_t reference = capsule->clock ? tPrev : t0;
    const std::int64_t d = reference - capsule->composed_time - capsule->base_offset - capsule->adj_offset + m->delay;
    if (capsule->adj_valid == 0) {
      capsule->adj_offset = d;
      capsule->adj_valid = 1;
    } else if (capsule->adj_gain != 0.0) {
      // A gain of 0 means no gradual adjustment (and no division by it).
      const std::int64_t a = capsule->adj_rest + d;
      const auto step = static_cast<std::int64_t>(std::trunc(static_cast<double>(a) * capsule->adj_gain));
      capsule->adj_offset += step;
      capsule->adj_rest = a - static_cast<std::int64_t>(std::trunc(static_cast<double>(step) / capsule->adj_gain));
    }
  }
}

void CTimeMachine::reset_adj() {
  for (const CCapsuleItem& item : m_items) {
    CTimeCapsule* capsule = item.capsule;
    if (!capsule)
      continue;
    capsule->composed_time = 0;
    capsule->last_counter = 0;
    capsule->adj_offset = 0;
    capsule->adj_valid = 0;
    capsule->adj_rest = 0;
    capsule->delay = 0;
    if (capsule->reset_listener)
      capsule->reset_listener->on_reset(*capsule);
  }
  m_syncRequest = true;
}

}  // namespace DsTimeMachine
