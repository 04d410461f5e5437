// Throughput of the ring buffer for 4 KiB blocks between a writer and a
// reader thread, against memcpy of the same blocks on one thread. The writer
// copies each block from a source window into the ring, the reader copies it
// out into a destination window. With 1 MiB windows everything stays in the
// caches; with 64 MiB windows source and destination are main memory.
// For scale, a bare hand-off between the same two threads (a slot array and
// two counters, nothing else) shows what moving blocks between two cores
// costs on the machine at all.
// Last, 1 GiB of blocks of 16 bytes to 8 KiB goes through a 64 KiB ring that
// waits when full, every word checked by the reader, and the time is shown.
#include "BenchHarness.h"

#include <yrvenne/yrvenne.h>

#include <immintrin.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBlock = 4096;
constexpr size_t kVolume = 256ull << 20;  // bytes per timed call

struct Windows {
  explicit Windows(size_t size) : source(size, 'x'), destination(size, 'y'), mask(size - 1) {}
  std::vector<char> source, destination;
  size_t mask;
};

void CopyBlocks(Windows& w) {
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    const size_t at = moved & w.mask;
    std::memcpy(w.destination.data() + at, w.source.data() + at, kBlock);
  }
  bench::DoNotOptimize(w.destination.data());
}

// The reader spins a little before it sleeps on the ring's event, as a
// consumer thread with steady input would.
void ReadBlocks(CThreadPaternoster& ring, Windows& w) {
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    const char* p;
    int spins = 0;
    while (!(p = ring.read(kBlock))) {
      if (++spins < 2000)
        _mm_pause();
      else
        WaitForSingleObject(ring.ready_to_read().m_hObject, INFINITE);
    }
    std::memcpy(w.destination.data() + (moved & w.mask), p, kBlock);
    ring.commit_read();
  }
  bench::DoNotOptimize(w.destination.data());
}

// Without wait-when-full the writer spins on a full ring.
void ThroughRing(Windows& w, size_t capacity, bool waitWhenFull, bool locked) {
  CThreadPaternoster ring(capacity, waitWhenFull, locked);
  std::thread reader(ReadBlocks, std::ref(ring), std::ref(w));
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    char* p;
    while (!(p = ring.write(kBlock)))
      _mm_pause();
    std::memcpy(p, w.source.data() + (moved & w.mask), kBlock);
    ring.commit_write();
  }
  reader.join();
}

// Fixed 4 KiB slots, a written and a taken counter on lines of their own.
void BareHandOff(Windows& w, size_t capacity) {
  const size_t slots = capacity / kBlock;
  std::vector<char> ring(capacity);
  struct alignas(64) Counter {
    std::atomic<size_t> value{0};
  } written, taken;
  std::thread reader([&] {
    size_t next = 0;
    for (size_t moved = 0; moved < kVolume; moved += kBlock, ++next) {
      while (written.value.load(std::memory_order_acquire) == next)
        _mm_pause();
      std::memcpy(w.destination.data() + (moved & w.mask), ring.data() + (next % slots) * kBlock, kBlock);
      taken.value.store(next + 1, std::memory_order_release);
    }
  });
  size_t next = 0;
  for (size_t moved = 0; moved < kVolume; moved += kBlock, ++next) {
    while (next - taken.value.load(std::memory_order_acquire) >= slots)
      _mm_pause();
    std::memcpy(ring.data() + (next % slots) * kBlock, w.source.data() + (moved & w.mask), kBlock);
    written.value.store(next + 1, std::memory_order_release);
  }
  reader.join();
  bench::DoNotOptimize(w.destination.data());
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
  struct Case {
    const char* name;
    Windows* windows;
    size_t capacity;
    bool wait, locked;
  };
  const Case cases[] = {
      {"ring 1 MiB, waits when full", &cached, 1 << 20, true, false},
      {"ring 1 MiB, waits when full, locked", &cached, 1 << 20, true, true},
      {"ring 1 MiB, writer spins", &cached, 1 << 20, false, false},
      {"ring 256 KiB, writer spins", &cached, 256 << 10, false, false},
      {"ring 64 KiB, waits when full", &cached, 64 << 10, true, false},
      {"ring 64 KiB, writer spins", &cached, 64 << 10, false, false},
      {"ring 1 MiB, waits when full, 64 MiB windows", &memory, 1 << 20, true, false},
  };

  bench::Harness harness(7, 1);
  const double cachedRef = kVolume / harness.Run("memcpy 4 KiB blocks, 1 MiB windows", [&] { CopyBlocks(cached); }).medianNs;
  const double memoryRef = kVolume / harness.Run("memcpy 4 KiB blocks, 64 MiB windows", [&] { CopyBlocks(memory); }).medianNs;
  const double bareRate = kVolume / harness.Run("bare hand-off, 1 MiB of slots", [&] { BareHandOff(cached, 1 << 20); }).medianNs;
  std::vector<double> rates;
  for (const Case& c : cases) {
    const bench::Result& r =
        harness.Run(c.name, [&] { ThroughRing(*c.windows, c.capacity, c.wait, c.locked); });
    rates.push_back(kVolume / r.medianNs);
  }
  harness.Print();

  std::printf("\n%-46s %8s %10s %10s\n", "median throughput", "GB/s", "/ cached", "/ memory");
  std::printf("%-46s %8.2f\n", "memcpy 4 KiB blocks, 1 MiB windows", cachedRef);
  std::printf("%-46s %8.2f\n", "memcpy 4 KiB blocks, 64 MiB windows", memoryRef);
  std::printf("%-46s %8.2f %10.2f %10.2f\n", "bare hand-off, 1 MiB of slots", bareRate, bareRate / cachedRef,
              bareRate / memoryRef);
  for (size_t i = 0; i < rates.size(); ++i)
    std::printf("%-46s %8.2f %10.2f %10.2f\n", cases[i].name, rates[i], rates[i] / cachedRef,
                rates[i] / memoryRef);

  const auto start = std::chrono::steady_clock::now();
  const bool intact = MoveCheckedGigabyte();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("\n1 GiB in blocks of 16 B to 8 KiB through a 64 KiB ring: %s, %.1f s\n",
              intact ? "all blocks arrived in order, checksums equal" : "BLOCKS LOST OR OUT OF ORDER",
              took.count());
  return intact ? 0 : 1;
}
