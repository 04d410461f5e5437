// Throughput of the ring buffers between a writer and a reader thread. The
// writer copies each block from a source window into the ring, the reader
// copies it out into a destination window. Two baselines run in the same
// program: memcpy of the same 4 KiB blocks on one thread, and a minimal
// single-producer single-consumer ring (fixed slots, a written and a taken
// counter, nothing else) between the same two threads, for every block size.
// With 1 MiB windows everything stays in the caches; with 64 MiB windows
// source and destination are main memory.
//
// Goals: 4 KiB blocks through a 1 MiB ring reach at least a quarter of
// memcpy's rate, in the plain mode, in the locked mode every buffered wire
// uses, and in the growable ring. Blocks of 16 B to 1 KiB are measured
// against the minimal ring. Figures are the best of the rounds: other load
// on the machine only ever slows a round down.
//
// Last, 1 GiB of blocks of 16 bytes to 8 KiB goes through a 64 KiB ring that
// waits when full, every word checked by the reader. The program exits with
// 1 when a goal is missed or a block was lost, naming what failed.
#include "BenchHarness.h"
#include "TransferTiming.h"

#include <yrvenne/yrvenne.h>

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBlock = 4096;
constexpr size_t kVolume = 32ull << 20;  // bytes per round, 4 KiB blocks
constexpr size_t kSmallBlocks = 1 << 17;  // blocks per round, small blocks
constexpr double kGoalOfMemcpy = 0.25;

using transfer::NowNs;
using transfer::STiming;
using transfer::TimedPair;

bench::Goals g_goals("ring");

std::vector<STiming> TimeInTurns(const std::vector<std::function<double()>>& cases) {
  return transfer::TimeInTurns(cases, 31);
}

struct Windows {
  explicit Windows(size_t size) : source(size, 'x'), destination(size, 'y'), mask(size - 1) {}
  std::vector<char> source, destination;
  size_t mask;
};

double CopyBlocks(Windows& w) {
  const double start = NowNs();
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    const size_t at = moved & w.mask;
    std::memcpy(w.destination.data() + at, w.source.data() + at, kBlock);
  }
  bench::DoNotOptimize(w.destination.data());
  return NowNs() - start;
}

// A consumer with steady input looks again a little before it sleeps on
// the ring's event.
template <class Ring>
const char* NextBlock(Ring& ring, size_t block) {
  const char* p;
  int spins = 0;
  while (!(p = ring.read(block))) {
    if (++spins < 2000)
      _mm_pause();
    else
      WaitForSingleObject(ring.ready_to_read().m_hObject, INFINITE);
  }
  return p;
}

// Without wait-when-full the writer spins on a full ring. The ring lives
// through all rounds, as a wire's ring does, so that only the first round
// (the warm-up) touches its memory for the first time.
double ThroughRing(Windows& w, CThreadPaternoster& ring, size_t block, size_t volume) {
  return TimedPair(
      [&] {
        for (size_t moved = 0; moved < volume; moved += block) {
          char* p;
          while (!(p = ring.write(block)))
            _mm_pause();
          std::memcpy(p, w.source.data() + (moved & w.mask), block);
          ring.commit_write();
        }
      },
      [&] {
        for (size_t moved = 0; moved < volume; moved += block) {
          const char* p = NextBlock(ring, block);
          std::memcpy(w.destination.data() + (moved & w.mask), p, block);
          ring.commit_read();
        }
        bench::DoNotOptimize(w.destination.data());
      });
}

double ThroughGrowableRing(Windows& w, CGrowableThreadPaternoster& ring) {
  return TimedPair(
      [&] {
        for (size_t moved = 0; moved < kVolume; moved += kBlock) {
          char* p;
          while (!(p = ring.write(kBlock, true)))
            _mm_pause();
          std::memcpy(p, w.source.data() + (moved & w.mask), kBlock);
          ring.commit_write(p);
        }
      },
      [&] {
        for (size_t moved = 0; moved < kVolume; moved += kBlock) {
          const char* p = NextBlock(ring, kBlock);
          std::memcpy(w.destination.data() + (moved & w.mask), p, kBlock);
          ring.commit_read(p);
        }
        bench::DoNotOptimize(w.destination.data());
      });
}

// Fixed slots of the block size, a written and a taken counter on lines of
// their own: the least any ring between two threads has to do.
double MinimalRing(Windows& w, size_t capacity, size_t block, size_t volume) {
  const size_t slots = capacity / block;
  std::vector<char> ring(capacity);
  struct alignas(64) Counter {
    std::atomic<size_t> value{0};
  } written, taken;
  return TimedPair(
      [&] {
        size_t next = 0;
        for (size_t moved = 0; moved < volume; moved += block, ++next) {
          while (next - taken.value.load(std::memory_order_acquire) >= slots)
            _mm_pause();
          std::memcpy(ring.data() + (next % slots) * block, w.source.data() + (moved & w.mask), block);
          written.value.store(next + 1, std::memory_order_release);
        }
      },
      [&] {
        size_t next = 0;
        for (size_t moved = 0; moved < volume; moved += block, ++next) {
          while (written.value.load(std::memory_order_acquire) == next)
            _mm_pause();
          std::memcpy(w.destination.data() + (moved & w.mask), ring.data() + (next % slots) * block, block);
          taken.value.store(next + 1, std::memory_order_release);
        }
        bench::DoNotOptimize(w.destination.data());
      });
}

std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::uint64_t BlockSize(std::uint64_t seq) { return 8 * (2 + Mix(~seq) % 1023); }

// Every block holds its sequence number, its size and words the reader can
// compute; both sides keep a checksum. True when all arrived in order.
bool MoveCheckedGigabyte() {
  constexpr std::uint64_t kTotal = 1ull << 30;
  CThreadPaternoster ring(64 * 1024, true, false);
  std::uint64_t writtenSum = 0;
  std::thread writer([&] {
    std::uint64_t moved = 0;
    for (std::uint64_t seq = 0; moved < kTotal; ++seq) {
      const std::uint64_t size = BlockSize(seq);
      std::uint64_t* p = reinterpret_cast<std::uint64_t*>(ring.write(size));
      if (!p)
        return;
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
    if (!header) {
      if (++idle % 64 == 0)
        WaitForSingleObject(ring.ready_to_read().m_hObject, INFINITE);
      else
        _mm_pause();
      continue;
    }
    const std::uint64_t size = BlockSize(seq);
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
  ring.shutdown();
  writer.join();
  return intact && readSum == writtenSum;
}

}  // namespace

int main() {
  Windows cached(1 << 20), memory(64 << 20);
  // Rates in GB/s of the best round; the median in brackets.
  auto show = [](const std::string& name, size_t volume, const STiming& t) {
    std::printf("%-52s %8.2f GB/s  (median %.2f)\n", name.c_str(), volume / t.best, volume / t.median);
    return volume / t.best;
  };

  struct Case {
    const char* name;
    Windows* windows;
    size_t capacity;
    bool wait, locked, goal;
  };
  const Case cases[] = {
      {"ring 1 MiB, waits when full", &cached, 1 << 20, true, false, true},
      {"ring 1 MiB, waits when full, locked", &cached, 1 << 20, true, true, true},
      {"ring 1 MiB, writer spins", &cached, 1 << 20, false, false, false},
      {"ring 64 KiB, waits when full", &cached, 64 << 10, true, false, false},
      {"ring 1 MiB, waits when full, 64 MiB windows", &memory, 1 << 20, true, false, false},
  };
  std::vector<std::unique_ptr<CThreadPaternoster>> rings;
  for (const Case& c : cases)
    rings.push_back(std::make_unique<CThreadPaternoster>(c.capacity, c.wait, c.locked));
  CGrowableThreadPaternoster growable(1 << 20, 1 << 20);

  std::vector<std::function<double()>> big = {
      [&] { return CopyBlocks(cached); },
      [&] { return CopyBlocks(memory); },
      [&] { return MinimalRing(cached, 1 << 20, kBlock, kVolume); },
      [&] { return ThroughGrowableRing(cached, growable); },
  };
  for (size_t i = 0; i < rings.size(); ++i)
    big.push_back([&, i] { return ThroughRing(*cases[i].windows, *rings[i], kBlock, kVolume); });
  const std::vector<STiming> bigTimes = TimeInTurns(big);
  const double memcpyRate = show("memcpy 4 KiB blocks, 1 MiB windows", kVolume, bigTimes[0]);
  show("memcpy 4 KiB blocks, 64 MiB windows", kVolume, bigTimes[1]);
  const double minimalRate = show("minimal ring, 4 KiB blocks", kVolume, bigTimes[2]);
  const double growableRate = show("growable ring 1 MiB", kVolume, bigTimes[3]);
  std::vector<double> rates;
  for (size_t i = 0; i < rings.size(); ++i)
    rates.push_back(show(cases[i].name, kVolume, bigTimes[4 + i]));

  // Small blocks: the plain and the locked ring against the minimal ring.
  struct Small {
    size_t block;
    double minimal, plain, locked;
  };
  std::vector<Small> small;
  for (size_t block : {16, 64, 256, 1024}) {
    const std::string size = std::to_string(block) + " B blocks";
    const size_t volume = block * kSmallBlocks;
    CThreadPaternoster plain(1 << 20, true, false), locked(1 << 20, true, true);
    const std::vector<STiming> t = TimeInTurns({
        [&] { return MinimalRing(cached, 1 << 20, block, volume); },
        [&] { return ThroughRing(cached, plain, block, volume); },
        [&] { return ThroughRing(cached, locked, block, volume); },
    });
    small.push_back({block, show("minimal ring, " + size, volume, t[0]), show("ring 1 MiB, " + size, volume, t[1]),
                     show("ring 1 MiB, locked, " + size, volume, t[2])});
  }

  std::printf("\n%-46s %8s %10s %10s\n", "best-round throughput, 4 KiB blocks", "GB/s", "/ memcpy", "/ minimal");
  auto row = [&](const char* name, double r) {
    std::printf("%-46s %8.2f %10.3f %10.3f\n", name, r, r / memcpyRate, r / minimalRate);
  };
  row("memcpy 4 KiB blocks, 1 MiB windows", memcpyRate);
  row("minimal ring", minimalRate);
  for (size_t i = 0; i < rates.size(); ++i)
    row(cases[i].name, rates[i]);
  row("growable ring 1 MiB", growableRate);

  std::printf("\n%-12s %16s %16s %16s %9s %9s\n", "block", "minimal Mblk/s", "ring Mblk/s", "locked Mblk/s",
              "/ minimal", "locked /");
  for (const Small& s : small) {
    const double perBlock = 1e3 / s.block;  // GB/s to million blocks per second
    std::printf("%-12zu %16.1f %16.1f %16.1f %9.3f %9.3f\n", s.block, s.minimal * perBlock, s.plain * perBlock,
                s.locked * perBlock, s.plain / s.minimal, s.locked / s.minimal);
  }

  std::printf("\n");
  for (size_t i = 0; i < rates.size(); ++i)
    if (cases[i].goal)
      g_goals.AtLeast(std::string(cases[i].name) + ", of memcpy", rates[i] / memcpyRate, kGoalOfMemcpy);
  g_goals.AtLeast("growable ring 1 MiB, of memcpy", growableRate / memcpyRate, kGoalOfMemcpy);

  const auto start = std::chrono::steady_clock::now();
  const bool intact = MoveCheckedGigabyte();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("\n1 GiB in blocks of 16 B to 8 KiB through a 64 KiB ring: %s, %.1f s\n",
              intact ? "all blocks arrived in order, checksums equal" : "BLOCKS LOST OR OUT OF ORDER", took.count());
  if (!intact)
    g_goals.Fail("1 GiB checked through a 64 KiB ring");
  return g_goals.Finish();
}
