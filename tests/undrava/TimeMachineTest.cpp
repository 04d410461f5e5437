// The time machine: counters extended through their wrap-around and shift,
// capsules that follow another, the master and its position, the first and
// the gradual adjustment towards the master's time (gain 0.5 and 0), readings
// that do not settle, the restart of the adjustment, copies and moves.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace undravatest {
namespace timemachinetest {

using namespace DsTimeMachine;

// The reading is whatever the test stores in value. read() returns it and then adds step, so step
// 0 gives a clock that stands still until the test sets a new value, while a start of 0 with step
// 100 gives 0, 100, 200.
class CFakeClock : public CTimeClock {
public:
  explicit CFakeClock(std::uint64_t start = 0, std::uint64_t step = 0) : value(start), step(step) {}
  std::uint64_t read() override {
    const std::uint64_t v = value;
    value += step;
    ++reads;
    return v;
  }
  std::uint64_t value;
  std::uint64_t step;
  // Counts the calls of read(), so a test can tell how often the machine looked at the clock, or
  // that it did not look at all.
  int reads = 0;
};

// Keeps the notifications in the order they came, so with one call for each poll the index in
// calls is the number of the poll, from 0.
class CRecordingObserver : public CTimeObserver {
public:
  void notify(std::int64_t shifted, std::int64_t counter) override { calls.emplace_back(shifted, counter); }
  std::vector<std::pair<std::int64_t, std::int64_t>> calls;
};

// Keeps only the address of the last capsule reset, for comparing; it owns nothing.
class CCountingListener : public CTimeResetListener {
public:
  void on_reset(CTimeCapsule& capsule) override {
    ++resets;
    last = &capsule;
  }
  int resets = 0;
  CTimeCapsule* last = nullptr;
};

// A capsule whose time is its raw reading.
CTimeCapsule PlainCapsule(CTimeClock* clock, std::int64_t delay = 0) {
  // Masks of all ones drop no bit of the reading, so the composed time equals the clock's value.
  // The capsule keeps the bare clock pointer, so the clock must outlive it.
  CTimeCapsule c;
  c.counter_mask = ~0ULL;
  c.time_mask = ~0ULL;
  c.clock = clock;
  c.delay = delay;
  return c;
}

TEST(TimeMachineTest, ASixteenBitCounterWrapsOnce) {
  CFakeClock clock(0xFFF0);
  CRecordingObserver observer;
  CTimeCapsule capsule;
  capsule.counter_mask = 0xFFFF;
  capsule.time_mask = 0xFFFF;
  capsule.wrap_step = 0x10000;
  capsule.clock = &clock;
  capsule.observer = &observer;
  CTimeMachine machine;
  // The machine works on the capsule by its address, so the test reads the results straight from
  // its local variable.
  machine.add({&capsule, true});
  machine.poll();
  EXPECT_EQ(capsule.composed_time, 0xFFF0);
  clock.value = 0xABCD0010;  // bits outside the mask do not count
  // The masked counter is 0x10, below the 0xFFF0 of the last poll, and this drop is what counts as
  // a wrap: 0x10 plus one wrap_step of 0x10000 gives 0x10010. The next reading, 0x20, is above
  // 0x10 and adds no further step.
  machine.poll();
  EXPECT_EQ(capsule.composed_time, 0x10010);
  clock.value = 0x0020;
  machine.poll();
  EXPECT_EQ(capsule.composed_time, 0x10020);
  EXPECT_EQ(capsule.last_counter, 0x20);
  EXPECT_EQ(machine.get_time(), 0x10020);
  ASSERT_EQ(observer.calls.size(), 3u);
  // The observer gets the masked counter without the wraps, 0x10 and not 0x10010.
  EXPECT_EQ(observer.calls[1], std::make_pair(std::int64_t{0x10}, std::int64_t{0x10}));
}

TEST(TimeMachineTest, ShiftsScaleTheCounter) {
  CFakeClock clock(0x1234);
  CRecordingObserver observer;
  CTimeCapsule right = PlainCapsule(&clock);
  // A negative shift moves right and loses the low bits, 0x1234 to 0x123; a positive one moves
  // left. Both capsules read the same standing clock, so the order and number of reads do not
  // matter.
  right.shift = -4;
  right.observer = &observer;
  CTimeCapsule left = PlainCapsule(&clock);
  left.shift = 3;
  CTimeMachine machine;
  machine.add({&right, false});
  machine.add({&left, false});
  machine.poll();
  EXPECT_EQ(right.composed_time, 0x123);
  EXPECT_EQ(left.composed_time, 0x1234 << 3);
  ASSERT_EQ(observer.calls.size(), 1u);
  // The first number is the counter after the shift, the second the one before it.
  EXPECT_EQ(observer.calls[0], std::make_pair(std::int64_t{0x123}, std::int64_t{0x1234}));
}

TEST(TimeMachineTest, CapsulesWithoutClockFollowTheirSourceAfterTheClocks) {
  CFakeClock clock(0x2FFF0);
  CTimeCapsule source;
  source.counter_mask = 0xFFFF;
  source.time_mask = 0xFFFF;
  source.wrap_step = 0x10000;
  source.clock = &clock;
  CTimeCapsule follower;
  follower.counter_mask = 0xFF;
  follower.time_mask = 0xFF;
  follower.wrap_step = 0x100;
  follower.source = &source;
  CTimeMachine machine;
  machine.add({&follower, false});  // before its source: still updated after it
  machine.add({&source, true});
  // An item may hold a null capsule; poll has to pass over it.
  machine.add({nullptr, false});
  machine.poll();
  EXPECT_EQ(source.composed_time, 0xFFF0);
  // 0xF0 < 0xFFF0: one wrap step on the source's composed time.
  EXPECT_EQ(follower.composed_time, (0xFFF0 & ~0xFF) + 0xF0 + 0x100);
  // The follower's counter is the source's time cut to its own mask, 0xFFF0 & 0xFF = 0xF0. Its
  // time takes the upper bits from the source and ends at 0xFFF0 + 0x100 = 0x100F0, while
  // last_counter keeps the bare 0xF0.
  EXPECT_EQ(follower.last_counter, 0xF0);
  CTimeCapsule alone;  // neither clock nor source
  alone.composed_time = 77;
  machine.add({&alone, false});
  machine.poll();
  EXPECT_EQ(alone.composed_time, 77);
}

TEST(TimeMachineTest, TheMasterAndItsPosition) {
  CTimeCapsule a, b, c;
  CTimeMachine machine(0.5f);
  EXPECT_EQ(machine.resolution(), 0.5f);
  EXPECT_EQ(machine.get_time(), -1) << "no master";
  EXPECT_EQ(machine.add({&a, true}), 0);
  EXPECT_EQ(machine.add({&b, false}), 1);
  EXPECT_EQ(machine.add({&c, true}), 2);
  EXPECT_FALSE(machine.get(0)->master) << "a second master clears the first";
  EXPECT_TRUE(machine.get(2)->master);
  EXPECT_EQ(machine.master_position(), 2);
  EXPECT_EQ(machine.get(-1), nullptr);
  EXPECT_EQ(machine.get(3), nullptr);
  c.composed_time = 40;
  c.base_offset = 5;
  c.adj_offset = -3;
  c.delay = 2;
  // The master's time is its composed time alone; the offsets 5 and -3 and the delay 2 stay out of
  // it.
  EXPECT_EQ(machine.get_time(), 40);
  // Erasing before the master moves its position with it; erasing the
  // master leaves none.
  machine.erase(7);
  machine.erase(-1);
  EXPECT_EQ(machine.size(), 3u) << "positions outside the items erase nothing";
  // Of a, b and c the last is master at position 2. Without a the list is b, c, so the master has
  // to be found at 1; a position left at 2 would point past the end.
  machine.erase(0);
  EXPECT_EQ(machine.master_position(), 1);
  EXPECT_EQ(machine.get_time(), 40);
  machine.erase(1);
  EXPECT_EQ(machine.master_position(), -1);
  EXPECT_EQ(machine.get_time(), -1);
  EXPECT_EQ(machine.size(), 1u);
  machine.add({nullptr, true});
  // A result of -1 therefore means either that there is no master or that its item holds no
  // capsule.
  EXPECT_EQ(machine.get_time(), -1) << "a null master capsule";
  machine.clear();
  EXPECT_TRUE(machine.empty());
  EXPECT_EQ(machine.master_position(), -1);
  EXPECT_TRUE(machine.sync_pending());
}

TEST(TimeMachineTest, TheFirstAdjustmentJumpsAndLaterOnesFollowByTheGain) {
  CFakeClock masterClock(1000), slaveClock(300);
  CTimeCapsule master = PlainCapsule(&masterClock, 7);
  CTimeCapsule slave = PlainCapsule(&slaveClock, 2);
  slave.adj_gain = 0.5;
  CTimeCapsule follower;  // follows the slave, referred to the first reading
  follower.counter_mask = ~0ULL;
  follower.time_mask = ~0ULL;
  follower.source = &slave;
  CTimeMachine machine;
  machine.add({&master, true});
  machine.add({&slave, false});
  machine.add({&follower, false});
  // No poll comes before this call: capsule_set reads the clocks itself. The master then stands at
  // 1000, so the slave's time is 1000 + 7 - 2 = 1005 and the follower's, with a delay of 0, is
  // 1007.
  machine.capsule_set();
  EXPECT_FALSE(machine.sync_pending());
  EXPECT_EQ(slave.adj_valid, 1u);
  EXPECT_EQ(slave.time(), machine.get_time() + master.delay - slave.delay);
  EXPECT_EQ(follower.time(), machine.get_time() + master.delay);

  // Nothing happens until a synchronisation is asked for.
  slaveClock.value = 1200;
  masterClock.value = 2000;  // the slave fell 100 ticks behind
  machine.capsule_set();
  // The first adjustment took over the whole difference, 1000 - 300 = 700, despite the gain of
  // 0.5. It stays at 700 here because no request is pending.
  EXPECT_EQ(slave.adj_offset, 700);
  machine.sync_request();
  machine.capsule_set();
  // With its offset the slave stands at 1200 + 700 = 1900 against 2000; half of the missing 100 is
  // added. The next round finds 50 missing and adds 25, which gives 775.
  EXPECT_EQ(slave.adj_offset, 750);
  EXPECT_EQ(slave.adj_rest, 0);
  machine.sync_request();
  machine.capsule_set();
  EXPECT_EQ(slave.adj_offset, 775);
  EXPECT_EQ(slave.adj_rest, 0);

  // A gain of 0 adjusts nothing gradually.
  slave.adj_gain = 0.0;
  slaveClock.value = 1100;
  // The slave now stands at 1100 + 775 = 1875, so 125 are missing and only the gain of 0 keeps the
  // offset as it is.
  machine.sync_request();
  machine.capsule_set();
  EXPECT_EQ(slave.adj_offset, 775);
  EXPECT_EQ(slave.adj_rest, 0);
}

TEST(TimeMachineTest, ReadingsThatDoNotSettleAdjustNothing) {
  CFakeClock masterClock(0, 100);  // moves by more than the limit of 2 on every reading
  CFakeClock slaveClock(50);
  CTimeCapsule master = PlainCapsule(&masterClock);
  CTimeCapsule slave = PlainCapsule(&slaveClock);
  CTimeMachine machine;
  machine.add({&master, true});
  machine.add({&slave, false});
  // Taken before the call, since capsule_set must hand the thread back at its old priority even
  // when it gives up.
  const int priority = GetThreadPriority(GetCurrentThread());
  machine.capsule_set();
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), priority) << "the priority is restored";
  EXPECT_TRUE(machine.sync_pending());
  EXPECT_EQ(slave.adj_valid, 0u);
  EXPECT_EQ(slave.adj_offset, 0);
  EXPECT_EQ(masterClock.reads, 1 + 2 * 10) << "one first reading, then ten rounds of poll and master";
  // A larger shift widens the limit: 2 << 7 = 256 time units.
  master.shift = 7;
  master.counter_mask = 0xFFFFFFFF;
  // Neighbouring readings now lie 1 << 7 = 128 time units apart, within the limit of 256; a step
  // of 100 would give 12800. The request of the failed run is still pending, so no new one is
  // needed.
  masterClock.step = 1;
  machine.capsule_set();
  EXPECT_FALSE(machine.sync_pending());
  EXPECT_EQ(slave.adj_valid, 1u);
}

TEST(TimeMachineTest, ResettingTheAdjustmentClearsTheCapsules) {
  CFakeClock clock(500);
  CCountingListener listener;
  CTimeCapsule capsule = PlainCapsule(&clock, 9);
  capsule.reset_listener = &listener;
  capsule.adj_gain = 0.25;
  capsule.adj_offset = 12;
  capsule.adj_valid = 1;
  capsule.adj_rest = 3;
  capsule.composed_time = 44;
  capsule.last_counter = 44;
  // Has neither clock nor listener, so the reset must also cope with a capsule that has nobody to
  // tell.
  CTimeCapsule quiet = PlainCapsule(nullptr);
  CTimeMachine machine;
  machine.add({&capsule, false});
  machine.add({&quiet, false});
  machine.add({nullptr, false});
  machine.capsule_set();  // no master: nothing
  EXPECT_EQ(clock.reads, 0);
  // The reset clears the delay of 9 along with times and offsets, so a caller that needs the delay
  // has to set it again. The gain is kept.
  machine.reset_adj();
  EXPECT_EQ(capsule.composed_time, 0);
  EXPECT_EQ(capsule.last_counter, 0);
  EXPECT_EQ(capsule.adj_offset, 0);
  EXPECT_EQ(capsule.adj_valid, 0u);
  EXPECT_EQ(capsule.adj_rest, 0);
  EXPECT_EQ(capsule.delay, 0);
  EXPECT_EQ(capsule.adj_gain, 0.25);
  EXPECT_EQ(listener.resets, 1);
  EXPECT_EQ(listener.last, &capsule);
  EXPECT_TRUE(machine.sync_pending());
}

TEST(TimeMachineTest, CopiesShareCapsulesAndMovesEmptyTheSource) {
  CTimeCapsule a, b;
  CTimeMachine machine(2.0f);
  machine.add({&a, false});
  machine.add({&b, true});
  // A copy has its own list of items, but the items point to the same capsules, so a change to a
  // capsule shows in both machines.
  CTimeMachine copy(machine);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.get(1)->capsule, &b);
  EXPECT_EQ(copy.master_position(), 1);
  EXPECT_EQ(copy.resolution(), 2.0f);
  CTimeMachine moved(std::move(copy));
  // The tests rely on the moved-from machine being empty, not just in some valid state.
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(moved.size(), 2u);
  CTimeMachine assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(assigned.master_position(), 1);
  assigned = machine;
  EXPECT_EQ(assigned.size(), 2u);
  // An 8-byte pointer and the master flag, padded to the pointer's alignment; the size holds for
  // 64-bit builds.
  EXPECT_EQ(sizeof(CTimeMachine::CCapsuleItem), 16u);
}

}  // namespace timemachinetest
}  // namespace undravatest
