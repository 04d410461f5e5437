// Throughput of the ring buffer for 4 KiB blocks between a writer and a
// reader thread, against memcpy of the same blocks on one thread. The writer
// copies each block from a 1 MiB source into the ring, the reader copies it
// out into a 1 MiB destination.
#include "BenchHarness.h"

#include <yrvenne/yrvenne.h>

#include <immintrin.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBlock = 4096;
constexpr size_t kWindow = 1 << 20;       // source and destination
constexpr size_t kVolume = 256ull << 20;  // bytes per timed call

std::vector<char> g_source(kWindow, 'x');
std::vector<char> g_destination(kWindow);

void CopyBlocks() {
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    const size_t at = moved & (kWindow - 1);
    std::memcpy(g_destination.data() + at, g_source.data() + at, kBlock);
  }
  bench::DoNotOptimize(g_destination.data());
}

// The reader spins a little before it sleeps on the ring's event, as a
// consumer thread with steady input would.
void ReadBlocks(CThreadPaternoster& ring) {
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    const char* p;
    int spins = 0;
    while (!(p = ring.read(kBlock))) {
      if (++spins < 2000)
        _mm_pause();
      else
        WaitForSingleObject(ring.ready_to_read().m_hObject, INFINITE);
    }
    std::memcpy(g_destination.data() + (moved & (kWindow - 1)), p, kBlock);
    ring.commit_read();
  }
  bench::DoNotOptimize(g_destination.data());
}

// Without wait-when-full the writer spins on a full ring.
void ThroughRing(size_t capacity, bool waitWhenFull, bool locked) {
  CThreadPaternoster ring(capacity, waitWhenFull, locked);
  std::thread reader(ReadBlocks, std::ref(ring));
  for (size_t moved = 0; moved < kVolume; moved += kBlock) {
    char* p;
    while (!(p = ring.write(kBlock)))
      _mm_pause();
    std::memcpy(p, g_source.data() + (moved & (kWindow - 1)), kBlock);
    ring.commit_write();
  }
  reader.join();
}

}  // namespace

int main() {
  bench::Harness harness(7, 1);
  struct Case {
    const char* name;
    size_t capacity;
    bool wait, locked;
  };
  const Case cases[] = {
      {"ring 1 MiB, waits when full", 1 << 20, true, false},
      {"ring 1 MiB, waits when full, locked", 1 << 20, true, true},
      {"ring 1 MiB, writer spins", 1 << 20, false, false},
      {"ring 64 KiB, waits when full", 64 << 10, true, false},
      {"ring 64 KiB, writer spins", 64 << 10, false, false},
  };
  const bench::Result& reference = harness.Run("memcpy 4 KiB blocks", CopyBlocks);
  const double referenceGBs = kVolume / reference.medianNs;
  std::vector<double> rates;
  for (const Case& c : cases) {
    const bench::Result& r = harness.Run(c.name, [&] { ThroughRing(c.capacity, c.wait, c.locked); });
    rates.push_back(kVolume / r.medianNs);
  }
  harness.Print();
  std::printf("\n%-40s %8.2f GB/s\n", "memcpy 4 KiB blocks", referenceGBs);
  for (size_t i = 0; i < rates.size(); ++i)
    std::printf("%-40s %8.2f GB/s  %5.2f of memcpy\n", cases[i].name, rates[i], rates[i] / referenceGBs);
  return 0;
}
