#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool IsSet(CEvent& e) { return WaitForSingleObject(e.m_hObject, 0) == WAIT_OBJECT_0; }

// Reserves n bytes, fills them with `fill` and commits; the block or null.
char* WriteBlock(CThreadPaternoster& ring, unsigned n, char fill) {
  char* p = ring.write(n);
  if (p) {
    std::memset(p, fill, n);
    ring.commit_write();
  }
  return p;
}

char* WriteBlockTo(CGrowableThreadPaternoster& ring, unsigned n, char fill) {
  char* p = ring.write(n, false);
  if (p) {
    std::memset(p, fill, n);
    ring.commit_write(p);
  }
  return p;
}

std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

TEST(ThreadPaternoster, ReservationNeedsMoreRoomThanItsSize) {
  CThreadPaternoster ring(100, false, false);
  EXPECT_EQ(ring.len(), 100u);
  EXPECT_EQ(ring.write(100), nullptr);
  char* first = ring.write(99);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ring.in_buffer(first));
  EXPECT_FALSE(ring.in_buffer(first + 100));
  ring.commit_write();
  ASSERT_EQ(ring.read(99), first);
  ring.commit_read();

  // Emptied: the buffer starts over at the front.
  char* a = ring.write(60);
  EXPECT_EQ(a, first);
  ring.commit_write();
  EXPECT_EQ(ring.write(40), nullptr);  // would fill the buffer while nothing is released at the front
  char* b = ring.write(39);
  ASSERT_EQ(b, a + 60);
  ring.commit_write();
  EXPECT_EQ(ring.write(1), nullptr);
  EXPECT_EQ(ring.to_read(), 99u);
  EXPECT_EQ(ring.written(), 99u);

  ASSERT_EQ(ring.read(60), a);
  EXPECT_EQ(ring.write(1), nullptr);  // read but not released
  ring.commit_read();
  EXPECT_EQ(ring.write(59), a);  // 60 bytes free at the front
}

TEST(ThreadPaternoster, BlockEndingAtTheEndIsFollowedByOneAtTheStart) {
  CThreadPaternoster ring(100, false, false);
  char* start = WriteBlock(ring, 60, 'a');
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(ring.read(10), start);
  ring.commit_read();

  char* tail = WriteBlock(ring, 40, 'b');  // exactly up to the end
  ASSERT_EQ(tail, start + 60);
  char* wrapped = WriteBlock(ring, 5, 'c');  // 10 bytes released at the front
  ASSERT_EQ(wrapped, start);
  EXPECT_EQ(ring.write(5), nullptr);  // 5 more would meet the release position

  EXPECT_EQ(ring.to_read(), 95u);
  char* p = ring.read(50);
  ASSERT_EQ(p, start + 10);
  EXPECT_EQ(p[49], 'a');
  p = ring.read(40);
  ASSERT_EQ(p, tail);
  EXPECT_EQ(p[0], 'b');
  p = ring.read(5);
  ASSERT_EQ(p, start);
  EXPECT_EQ(p[4], 'c');
  ring.commit_read();
  EXPECT_EQ(ring.to_read(), 0u);
}

TEST(ThreadPaternoster, ReadsFollowTheWrittenBytesNotTheBlocks) {
  CThreadPaternoster ring(100, false, false);
  char* x = WriteBlock(ring, 30, 'x');
  char* y = WriteBlock(ring, 30, 'y');
  ASSERT_EQ(y, x + 30);
  EXPECT_EQ(ring.read(61), nullptr);
  EXPECT_EQ(ring.read(60), x);  // one read takes both
  ring.commit_read();

  // A second block that had to wrap to the front: the first can't be read
  // together with it.
  CThreadPaternoster wrapped(100, false, false);
  char* s = WriteBlock(wrapped, 45, 's');
  char* first = WriteBlock(wrapped, 30, '1');
  ASSERT_EQ(wrapped.read(45), s);
  wrapped.commit_read();
  char* second = WriteBlock(wrapped, 30, '2');
  ASSERT_EQ(second, s);  // 25 bytes left at the end, 45 released at the front
  EXPECT_EQ(wrapped.to_read(), 60u);
  EXPECT_EQ(wrapped.read(40), nullptr);
  EXPECT_EQ(wrapped.to_read(), 60u);  // nothing consumed
  EXPECT_EQ(wrapped.read(30), first);
  char* p = wrapped.read(30);
  ASSERT_EQ(p, second);
  EXPECT_EQ(p[29], '2');
  EXPECT_EQ(wrapped.read(1), nullptr);
}

TEST(ThreadPaternoster, BlockCanBeReadInPieces) {
  CThreadPaternoster ring(64, false, false);
  char* p = ring.write(20);
  std::memcpy(p, "HEADER12rest-of-data", 20);
  ring.commit_write();
  EXPECT_EQ(std::string(ring.read(8), 8), "HEADER12");
  EXPECT_EQ(std::string(ring.read(12), 12), "rest-of-data");
  ring.commit_read();
}

TEST(ThreadPaternoster, UncommittedReservationsAreNotReadable) {
  CThreadPaternoster ring(1000, false, true);
  char* a = ring.write(100);
  char* b = ring.write(50);  // a second producer reserves while the first writes
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(b, a + 100);
  EXPECT_EQ(ring.running_writes(), 2u);
  EXPECT_EQ(ring.to_read(), 0u);
  EXPECT_EQ(ring.written(), 150u);
  EXPECT_FALSE(IsSet(ring.ready_to_read()));

  ring.commit_write();  // one of two: nothing published yet
  EXPECT_EQ(ring.to_read(), 0u);
  EXPECT_EQ(ring.read(1), nullptr);
  ring.commit_write();
  EXPECT_EQ(ring.running_writes(), 0u);
  EXPECT_EQ(ring.to_read(), 150u);
  EXPECT_EQ(ring.written(), 150u);
  EXPECT_TRUE(IsSet(ring.ready_to_read()));
}

TEST(ThreadPaternoster, ReadyToReadFollowsTheReadableBytes) {
  CThreadPaternoster ring(1000, false, false);
  EXPECT_FALSE(IsSet(ring.ready_to_read()));
  WriteBlock(ring, 10, 'a');
  WriteBlock(ring, 10, 'b');
  EXPECT_TRUE(IsSet(ring.ready_to_read()));
  ring.read(10);
  ring.commit_read();
  EXPECT_TRUE(IsSet(ring.ready_to_read()));  // 10 bytes remain
  ring.read(10);
  ring.commit_read();
  EXPECT_FALSE(IsSet(ring.ready_to_read()));
  WriteBlock(ring, 10, 'c');
  EXPECT_TRUE(IsSet(ring.ready_to_read()));
  ring.clear();
  EXPECT_FALSE(IsSet(ring.ready_to_read()));
  EXPECT_EQ(ring.to_read(), 0u);
  EXPECT_EQ(ring.written(), 0u);

  ring.resize(50);
  EXPECT_EQ(ring.len(), 50u);
  EXPECT_NE(WriteBlock(ring, 49, 'd'), nullptr);
  ring.resize(0);
  EXPECT_EQ(ring.write(1), nullptr);
  EXPECT_FALSE(ring.in_buffer(nullptr));

  CThreadPaternoster none;
  EXPECT_EQ(none.len(), 0u);
  EXPECT_EQ(none.write(1), nullptr);
  EXPECT_EQ(none.read(1), nullptr);
}

TEST(ThreadPaternoster, WaitingWriterResumesWhenTheReaderHasEmptiedTheBuffer) {
  CThreadPaternoster ring(100, true, false);
  EXPECT_EQ(ring.write(100), nullptr);  // can never fit: fails at once
  EXPECT_EQ(ring.write(1000), nullptr);
  ASSERT_NE(WriteBlock(ring, 40, 'a'), nullptr);
  ASSERT_NE(WriteBlock(ring, 40, 'b'), nullptr);

  std::atomic<bool> done{false};
  char* got = nullptr;
  std::thread writer([&] {
    got = ring.write(30);
    done = true;
  });
  Sleep(100);
  EXPECT_FALSE(done.load());
  ring.read(40);
  ring.commit_read();  // half released: still waiting
  Sleep(100);
  EXPECT_FALSE(done.load());
  ring.read(40);
  ring.commit_read();
  writer.join();
  EXPECT_TRUE(done.load());
  EXPECT_NE(got, nullptr);
  ring.commit_write();
  EXPECT_EQ(ring.to_read(), 30u);
}

TEST(ThreadPaternoster, ShutdownWakesTheWaitingWriterAndFailsLaterWaits) {
  CThreadPaternoster ring(100, true, false);
  ASSERT_NE(WriteBlock(ring, 90, 'a'), nullptr);
  std::vector<char*> results(2, reinterpret_cast<char*>(1));
  std::vector<std::thread> writers;
  for (int i = 0; i < 2; ++i)
    writers.emplace_back([&, i] { results[i] = ring.write(50); });
  Sleep(100);
  ring.shutdown();
  for (std::thread& t : writers)
    t.join();
  EXPECT_EQ(results[0], nullptr);
  EXPECT_EQ(results[1], nullptr);

  EXPECT_EQ(ring.write(50), nullptr);          // would have to wait
  EXPECT_NE(WriteBlock(ring, 5, 'b'), nullptr);  // fits
  ring.read(95);
  ring.commit_read();
  EXPECT_NE(ring.write(50), nullptr);  // fits again once emptied
  EXPECT_TRUE(IsSet(ring.ready_to_read()));  // stays set: no reader blocks after shutdown
}

TEST(ThreadPaternoster, ShutdownWakesAReaderWaitingForData) {
  CThreadPaternoster ring(100, true, false);
  std::atomic<DWORD> woke{WAIT_FAILED};
  std::thread reader([&] { woke = WaitForSingleObject(ring.ready_to_read().m_hObject, 10000); });
  Sleep(100);
  EXPECT_EQ(woke.load(), static_cast<DWORD>(WAIT_FAILED));  // still waiting
  ring.shutdown();
  reader.join();
  EXPECT_EQ(woke.load(), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(ring.read(1), nullptr);

  CGrowableThreadPaternoster growable(100, 0);
  char* first = growable.write(99, true);
  growable.commit_write(first);
  char* second = growable.write(150, true);  // the second buffer, grown to 300 bytes
  ASSERT_NE(second, nullptr);
  growable.commit_write(second);
  char* blocked = reinterpret_cast<char*>(1);
  std::thread growableWriter([&] { blocked = growable.write(200, true); });  // waits for the reader
  Sleep(100);
  EXPECT_EQ(blocked, reinterpret_cast<char*>(1));
  growable.shutdown();
  growableWriter.join();
  EXPECT_EQ(blocked, nullptr);
  EXPECT_EQ(growable.read(99), first);  // what was written can still be read
  growable.commit_read(first);
  EXPECT_EQ(growable.read(150), second);
  growable.commit_read(second);

  std::thread growableReader([&] { woke = WaitForSingleObject(growable.ready_to_read().m_hObject, 10000); });
  Sleep(100);
  growable.shutdown();
  growableReader.join();
  EXPECT_EQ(woke.load(), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(growable.read(1), nullptr);
  EXPECT_TRUE(IsSet(growable.ready_to_read()));
}

// One writer and one reader move 256 MiB in blocks of 16 bytes to 8 KiB
// through a 64 KiB ring that waits when full. Every block carries its
// sequence number and size, every word of it is known to the reader, and
// both sides keep a checksum. (The benchmark moves 1 GiB the same way.)
TEST(ThreadPaternoster, QuarterGigabyteThroughASmallRingArrivesIntact) {
  constexpr std::uint64_t kTotal = 1ull << 28;
  CThreadPaternoster ring(64 * 1024, true, false);
  auto blockSize = [](std::uint64_t seq) { return 8 * (2 + Mix(~seq) % 1023); };

  std::uint64_t writtenSum = 0;
  std::thread writer([&] {
    std::uint64_t moved = 0;
    for (std::uint64_t seq = 0; moved < kTotal; ++seq) {
      const std::uint64_t size = blockSize(seq);
      std::uint64_t* p = reinterpret_cast<std::uint64_t*>(ring.write(size));
      ASSERT_NE(p, nullptr);
      p[0] = seq;
      p[1] = size;
      for (std::uint64_t j = 2; j < size / 8; ++j) {
        p[j] = Mix(seq * 1024 + j);
        writtenSum = writtenSum * 31 + p[j];
      }
      ring.commit_write();
      moved += size;
    }
  });

  std::uint64_t readSum = 0, moved = 0, seq = 0;
  bool intact = true;
  int idle = 0;
  while (moved < kTotal && intact) {
    const std::uint64_t* header = reinterpret_cast<const std::uint64_t*>(ring.read(16));
    if (!header) {  // a consumer with steady input looks again a few times before it sleeps
      if (++idle % 64 == 0)
        WaitForSingleObject(ring.ready_to_read().m_hObject, INFINITE);
      else
        YieldProcessor();
      continue;
    }
    const std::uint64_t size = blockSize(seq);
    intact = header[0] == seq && header[1] == size;
    const std::uint64_t* body = reinterpret_cast<const std::uint64_t*>(ring.read(size - 16));
    intact = intact && body == header + 2;
    for (std::uint64_t j = 2; intact && j < size / 8; ++j) {
      intact = body[j - 2] == Mix(seq * 1024 + j);
      readSum = readSum * 31 + body[j - 2];
    }
    ring.commit_read();
    moved += size;
    ++seq;
  }
  if (!intact)
    ring.shutdown();  // let the writer end
  writer.join();
  EXPECT_TRUE(intact) << "block " << seq;
  EXPECT_EQ(readSum, writtenSum);
  EXPECT_EQ(ring.to_read(), 0u);
}

// Two producers share a locked ring that does not wait; the reader sees each
// producer's blocks in order and every block whole.
TEST(ThreadPaternoster, LockedRingTakesConcurrentProducers) {
  constexpr int kEach = 20000;
  CThreadPaternoster ring(16 * 1024, false, true);
  auto produce = [&](std::uint32_t id) {
    for (std::uint32_t i = 0; i < kEach; ++i) {
      const std::uint32_t words = 2 + (i * 7 + id) % 60;
      std::uint32_t* p;
      while (!(p = reinterpret_cast<std::uint32_t*>(ring.write(4 * words))))
        SwitchToThread();
      p[0] = id << 24 | words;
      for (std::uint32_t w = 1; w < words; ++w)
        p[w] = i;
      ring.commit_write();
    }
  };
  std::thread a(produce, 1), b(produce, 2);
  std::uint32_t next[3] = {0, 0, 0};
  bool intact = true;
  while (intact && next[1] + next[2] < 2u * kEach) {
    const std::uint32_t* head = reinterpret_cast<const std::uint32_t*>(ring.read(4));
    if (!head) {
      SwitchToThread();
      continue;
    }
    const std::uint32_t id = head[0] >> 24, words = head[0] & 0xFFFFFF;
    intact = (id == 1 || id == 2) && words >= 2;
    const std::uint32_t* rest =
        intact ? reinterpret_cast<const std::uint32_t*>(ring.read(4 * (words - 1))) : nullptr;
    intact = intact && rest == head + 1;
    for (std::uint32_t w = 0; intact && w + 1 < words; ++w)
      intact = rest[w] == next[id];
    if (intact)
      ++next[id];
    ring.commit_read();
  }
  a.join();
  b.join();
  EXPECT_TRUE(intact);
  EXPECT_EQ(next[1], static_cast<std::uint32_t>(kEach));
  EXPECT_EQ(next[2], static_cast<std::uint32_t>(kEach));
}

// Two producers share a locked ring that waits when full; blocks of random
// sizes. Whenever the reader finds nothing to read, the ready-to-read event
// must be reset unless a commit has come since: a set event over an empty
// ring would wake a waiting consumer again and again.
TEST(ThreadPaternoster, AnEmptiedRingNeverLeavesItsEventSet) {
  constexpr std::uint32_t kEach = 60000;
  CThreadPaternoster ring(32 * 1024, true, true);
  auto words = [](std::uint32_t id, std::uint32_t i) {
    return static_cast<std::uint32_t>(2 + Mix(std::uint64_t(id) << 32 | i) % 255);
  };
  auto produce = [&](std::uint32_t id) {
    for (std::uint32_t i = 0; i < kEach; ++i) {
      const std::uint32_t n = words(id, i);
      auto* p = reinterpret_cast<std::uint32_t*>(ring.write(4 * n));
      if (!p)
        return;  // shut down: the reader gave up
      p[0] = id << 24 | n;
      for (std::uint32_t w = 1; w < n; ++w)
        p[w] = i;
      ring.commit_write();
      if (Mix(i ^ id) % 16 == 0)
        SwitchToThread();  // let the reader catch up and empty the ring now and then
    }
  };
  std::thread a(produce, 1), b(produce, 2);
  std::uint32_t next[3] = {0, 0, 0};
  std::uint32_t emptied = 0, stale = 0;
  bool intact = true;
  while (intact && next[1] + next[2] < 2 * kEach) {
    const auto* head = reinterpret_cast<const std::uint32_t*>(ring.read(4));
    if (!head) {
      // Only this thread lowers the readable count: a set event seen now
      // has readable bytes behind it, or it is stale.
      ++emptied;
      if (IsSet(ring.ready_to_read()) && ring.to_read() == 0)
        ++stale;
      WaitForSingleObject(ring.ready_to_read().m_hObject, 20);
      continue;
    }
    const std::uint32_t id = head[0] >> 24, n = head[0] & 0xFFFFFF;
    intact = (id == 1 || id == 2) && n == words(id, next[id]);
    const auto* rest = intact ? reinterpret_cast<const std::uint32_t*>(ring.read(4 * (n - 1))) : nullptr;
    intact = intact && rest == head + 1;
    for (std::uint32_t w = 0; intact && w + 1 < n; ++w)
      intact = rest[w] == next[id];
    if (intact)
      ++next[id];
    ring.commit_read();
  }
  if (!intact)
    ring.shutdown();
  a.join();
  b.join();
  EXPECT_TRUE(intact) << next[1] << " " << next[2];
  EXPECT_EQ(next[1], kEach);
  EXPECT_EQ(next[2], kEach);
  EXPECT_GT(emptied, 0u);
  EXPECT_EQ(stale, 0u) << "of " << emptied << " times the ring was found empty";
  EXPECT_FALSE(IsSet(ring.ready_to_read()));
}

TEST(GrowableThreadPaternoster, SwitchesToALargerBufferWhenFull) {
  CGrowableThreadPaternoster ring(1000, 0);
  char* big = ring.write(1500, false);  // the reader side is empty
  ASSERT_NE(big, nullptr);
  std::memset(big, 'g', 1500);
  ring.commit_write(big);
  EXPECT_EQ(ring.to_read(), 1500u);
  EXPECT_TRUE(IsSet(ring.ready_to_read()));

  // The new buffer is 3000 bytes: 1499 more fit, 1500 more do not.
  char* more = ring.write(1499, false);
  ASSERT_EQ(more, big + 1500);
  ring.commit_write(more);
  EXPECT_EQ(ring.write(1, false), nullptr);  // full, and the other buffer is the reader's

  char* p = ring.read(1500);
  ASSERT_EQ(p, big);
  EXPECT_EQ(p[1499], 'g');
  ring.commit_read(p);
  EXPECT_TRUE(IsSet(ring.ready_to_read()));
  p = ring.read(1499);
  ASSERT_EQ(p, more);
  ring.commit_read(p);
  EXPECT_EQ(ring.to_read(), 0u);
  EXPECT_TRUE(IsSet(ring.ready_for_write()));

  ring.shutdown();
  EXPECT_EQ(ring.write(1, true), nullptr);
}

TEST(GrowableThreadPaternoster, BoundedRingStopsGrowingAtItsMaximum) {
  CGrowableThreadPaternoster ring(100, 150);
  char* a = ring.write(99, false);
  ASSERT_NE(a, nullptr);
  ring.commit_write(a);
  char* b = ring.write(99, false);  // grows the other buffer to 150, not 200
  ASSERT_NE(b, nullptr);
  ring.commit_write(b);
  EXPECT_EQ(ring.write(51, false), nullptr);  // the reader still holds the first buffer
  EXPECT_EQ(ring.read(99), a);
  ring.commit_read(a);
  EXPECT_EQ(ring.read(99), b);
  ring.commit_read(b);
  EXPECT_EQ(ring.write(150, false), nullptr);  // never fits
}

// Buffers at the maximum size are kept when the reader leaves them: the
// writer's next move finds the same memory, started over at its front.
TEST(GrowableThreadPaternoster, BuffersAtTheMaximumAreReusedNotRemade) {
  CGrowableThreadPaternoster ring(100, 100);
  char* first = ring.write(99, false);
  ASSERT_NE(first, nullptr);
  std::memset(first, '1', 99);
  ring.commit_write(first);
  char* second = ring.write(99, false);  // the other buffer, made at 100 bytes
  ASSERT_NE(second, nullptr);
  std::memset(second, '2', 99);
  ring.commit_write(second);
  ASSERT_EQ(ring.read(99), first);
  ring.commit_read(first);
  char* p = ring.read(99);  // the reader follows the writer to the second buffer
  ASSERT_EQ(p, second);
  ring.commit_read(p);

  char* third = WriteBlockTo(ring, 60, '3');
  EXPECT_EQ(third, second) << "the second buffer started over at its front";
  char* fourth = WriteBlockTo(ring, 60, '4');  // does not fit behind: back to the first buffer
  EXPECT_EQ(fourth, first);
  p = ring.read(60);
  ASSERT_EQ(p, third);
  EXPECT_EQ(p[59], '3');
  ring.commit_read(p);
  p = ring.read(60);
  ASSERT_EQ(p, fourth);
  EXPECT_EQ(std::string(p, 60), std::string(60, '4'));
  ring.commit_read(p);
  EXPECT_EQ(ring.to_read(), 0u);
}

TEST(GrowableThreadPaternoster, WriterAndReaderThreadsMoveEverything) {
  CGrowableThreadPaternoster ring(256, 64 * 1024);
  constexpr std::uint32_t kBlocks = 5000;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (std::uint32_t i = 0; i < kBlocks && !stop; ++i) {
      const std::uint32_t words = 1 + i % 37;
      std::uint32_t* p;
      while (!(p = reinterpret_cast<std::uint32_t*>(ring.write(4 * words, true))) && !stop)
        SwitchToThread();
      if (!p)
        break;
      for (std::uint32_t w = 0; w < words; ++w)
        p[w] = i;
      ring.commit_write(p);
    }
  });
  std::uint32_t next = 0;
  bool intact = true;
  while (intact && next < kBlocks) {
    const std::uint32_t words = 1 + next % 37;
    const std::uint32_t* p = reinterpret_cast<const std::uint32_t*>(ring.read(4 * words));
    if (!p) {
      SwitchToThread();
      continue;
    }
    for (std::uint32_t w = 0; intact && w < words; ++w)
      intact = p[w] == next;
    ring.commit_read(p);
    ++next;
  }
  stop = true;
  ring.shutdown();
  writer.join();
  EXPECT_TRUE(intact) << "block " << next;
  EXPECT_EQ(next, kBlocks);
}
