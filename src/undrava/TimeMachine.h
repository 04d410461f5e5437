// Keeps the time bases of several hardware counters in step with one master
// counter: each counter is described by a time capsule that extends its raw
// reading to a continuous 64-bit time (or follows another capsule), and the
// time machine adjusts the capsules' offsets so that their times agree with
// the master's. Capsules and their clocks belong to the caller.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

namespace DsTimeMachine {

struct CTimeCapsule;

// The raw counter of a capsule.
class UNDRAVA_API CTimeClock {
public:
  virtual ~CTimeClock() = default;
  virtual std::uint64_t read() = 0;
};

// Told after every update of its capsule: the shifted and the masked counter.
class UNDRAVA_API CTimeObserver {
public:
  virtual ~CTimeObserver() = default;
  virtual void notify(std::int64_t shifted, std::int64_t counter) = 0;
};

// Told when the adjustment of its capsule is restarted.
class UNDRAVA_API CTimeResetListener {
public:
  virtual ~CTimeResetListener() = default;
  virtual void on_reset(CTimeCapsule& capsule) = 0;
};

struct UNDRAVA_API CTimeCapsule {
  std::int32_t shift = 0;  // > 0 left, < 0 arithmetic right
  std::uint64_t wrap_step = 0;
  std::uint64_t counter_mask = 0;
  std::uint64_t time_mask = 0;
  CTimeCapsule* source = nullptr;  // followed when there is no clock
  std::int64_t base_offset = 0;
  std::int64_t composed_time = 0;
  std::int64_t last_counter = 0;
  std::int64_t adj_offset = 0;
  std::uint64_t adj_valid = 0;
  std::int64_t adj_rest = 0;
  double adj_gain = 1.0;
  std::int64_t delay = 0;
  CTimeResetListener* reset_listener = nullptr;
  CTimeObserver* observer = nullptr;
  CTimeClock* clock = nullptr;

  std::int64_t time() const { return composed_time + base_offset + adj_offset - delay; }
};

class UNDRAVA_API CTimeMachine {
public:
  struct CCapsuleItem {
    CTimeCapsule* capsule = nullptr;  // not owned
    bool master = false;

    CCapsuleItem() = default;
    CCapsuleItem(CTimeCapsule* c, bool m) : capsule(c), master(m) {}
  };
  using items_t = std::vector<CCapsuleItem>;

  explicit CTimeMachine(float resolution = 0.0f);
  CTimeMachine(const CTimeMachine& other) = default;
  CTimeMachine(CTimeMachine&& other) noexcept;
  CTimeMachine& operator=(const CTimeMachine& other) = default;
  CTimeMachine& operator=(CTimeMachine&& other) noexcept;
  ~CTimeMachine() = default;

  // A master item takes the master flag from the current master.
  std::int64_t add(const CCapsuleItem& item);
  const CCapsuleItem* get(std::int64_t i) const;
  CCapsuleItem* get(std::int64_t i);
  items_t::iterator erase(std::int64_t i);
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  void clear();

  void sync_request() { m_syncRequest = true; }
  bool sync_pending() const { return m_syncRequest; }
  float resolution() const { return m_resolution; }
  std::int64_t master_position() const { return m_masterPos; }

  // The master capsule's time; -1 without a master.
  std::int64_t get_time() const;
  void poll();
  void capsule_set();
  void reset_adj();

private:
  CTimeCapsule* master() const;

  items_t m_items;
  std::int64_t m_masterPos = -1;
  bool m_syncRequest = true;
  float m_resolution;
};

}  // namespace DsTimeMachine
