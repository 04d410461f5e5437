// Small blocks: the thread's private heap against the process heap and the C
// runtime, from one thread and from four threads at once. One round
// allocates 256 blocks of 16 to 256 bytes, touches them and frees them in a
// shuffled order. On four threads every thread runs the same rounds at the
// same time; the figure is the time until the last thread is done, so a
// heap shared by the threads shows what its lock costs.
#include "BenchHarness.h"
#include "ThreadTiming.h"

#include <dovrane/dovrane.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kBlocks = 256;
constexpr int kThreads = 4;
constexpr int kRoundsPerThread = 2000;  // rounds of one timed run on each thread
constexpr int kRuns = 9;                // timed runs; the fastest counts

struct Pattern {
  std::vector<size_t> sizes;
  std::vector<int> freeOrder;
};

Pattern MakePattern() {
  std::mt19937 random(4711);
  Pattern p;
  for (int i = 0; i < kBlocks; ++i) {
    p.sizes.push_back(16 + random() % 241);
    p.freeOrder.push_back(i);
  }
  std::shuffle(p.freeOrder.begin(), p.freeOrder.end(), random);
  return p;
}

template <class Alloc, class Free>
void Round(const Pattern& p, void** blocks, Alloc alloc, Free release) {
  for (int i = 0; i < kBlocks; ++i) {
    blocks[i] = alloc(p.sizes[i]);
    *static_cast<char*>(blocks[i]) = 1;
  }
  bench::DoNotOptimize(blocks);
  for (int i : p.freeOrder)
    release(blocks[i]);
}

// The allocators under test, by number, so that every thread runs the same
// code path.
enum Allocator { ProcessHeap, ThreadHeap, Crt };

void Rounds(Allocator which, const Pattern& p, int count) {
  void* blocks[kBlocks];
  HANDLE processHeap = GetProcessHeap();
  for (int r = 0; r < count; ++r) {
    switch (which) {
      case ProcessHeap:
        Round(p, blocks, [&](size_t n) { return HeapAlloc(processHeap, 0, n); },
              [&](void* b) { HeapFree(processHeap, 0, b); });
        break;
      case ThreadHeap:
        Round(p, blocks, tl_malloc, tl_free);
        break;
      case Crt:
        Round(p, blocks, malloc, free);
        break;
    }
  }
}

// Nanoseconds per round and thread of the fastest run with `threads` threads
// started together (the thread's heap exists and is warm before the clock starts).
double TimeThreads(Allocator which, const Pattern& p, int threads) {
  return bench::TimeThreadsAtOnce(threads, kRuns, 20, kRoundsPerThread,
                                  [&](int count) { Rounds(which, p, count); });
}

}  // namespace

int main() {
  const Pattern pattern = MakePattern();
  void* blocks[kBlocks];
  HANDLE processHeap = GetProcessHeap();

  bench::Harness harness(21, 2000);
  const double heapOne = harness.Run("process heap (HeapAlloc/HeapFree) x256", [&] {
    Round(pattern, blocks, [&](size_t n) { return HeapAlloc(processHeap, 0, n); },
          [&](void* b) { HeapFree(processHeap, 0, b); });
  }).minNs;
  const double tlOne = harness.Run("tl_malloc/tl_free x256", [&] {
    Round(pattern, blocks, tl_malloc, tl_free);
  }).minNs;
  harness.Run("malloc/free x256", [&] {
    Round(pattern, blocks, malloc, free);
  });
  harness.Print();

  const double heapFour = TimeThreads(ProcessHeap, pattern, kThreads);
  const double tlFour = TimeThreads(ThreadHeap, pattern, kThreads);
  const double crtFour = TimeThreads(Crt, pattern, kThreads);
  std::printf("\n%d threads at once, ns per round of 256 blocks on each thread (fastest of %d runs)\n", kThreads,
              kRuns);
  std::printf("%-40s %14.1f\n", "process heap", heapFour);
  std::printf("%-40s %14.1f\n", "tl_malloc/tl_free", tlFour);
  std::printf("%-40s %14.1f\n\n", "malloc/free", crtFour);

  bench::Goals goals("tlmalloc");
  // Not slower than the process heap on one thread, where no lock is contended.
  goals.AtMost("one thread: tl_malloc / process heap", tlOne / heapOne, 1.0);
  // On four threads the private heaps share no lock, the process heap does.
  // How a round on four threads compares with one on one thread depends on
  // how many cores the machine has free, so it is shown without a goal.
  goals.AtMost("four threads: tl_malloc / process heap", tlFour / heapFour, 1.0);
  goals.Report("tl_malloc: four threads / one thread, per thread", tlFour / tlOne);
  goals.Report("four threads: process heap / tl_malloc", heapFour / tlFour);
  goals.Report("four threads: malloc / tl_malloc", crtFour / tlFour);
  return goals.Finish();
}
