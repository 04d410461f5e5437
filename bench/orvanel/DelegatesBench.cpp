// The delegates' pool against the C runtime's heap: one round allocates 256
// pooled 64-byte objects, touches them and releases them in a shuffled
// order; the baseline does the same with malloc and free of 64 bytes. On
// four threads every thread runs the same rounds at the same time and the
// figure is the time until the last thread is done, so the pool's lock is
// measured against the heap's.
#include "BenchHarness.h"
#include "ThreadTiming.h"

#include <orvanel/orvanel.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kBlocks = 256;
constexpr int kThreads = 4;
constexpr int kRoundsPerThread = 2000;
constexpr int kRuns = 9;

// A delegate-sized object: the table pointer and 56 bytes.
struct Pooled64 : DelegateMem::PooledMemObject {
  unsigned char bytes[56];
};
static_assert(sizeof(Pooled64) == 64);

std::vector<int> FreeOrder() {
  std::vector<int> order(kBlocks);
  for (int i = 0; i < kBlocks; ++i)
    order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(4711));
  return order;
}

void PooledRound(const std::vector<int>& order, Pooled64** blocks) {
  for (int i = 0; i < kBlocks; ++i) {
    blocks[i] = new Pooled64;
    blocks[i]->bytes[0] = 1;
  }
  bench::DoNotOptimize(blocks);
  for (int i : order)
    delete blocks[i];
}

void MallocRound(const std::vector<int>& order, void** blocks) {
  for (int i = 0; i < kBlocks; ++i) {
    blocks[i] = std::malloc(64);
    *static_cast<unsigned char*>(blocks[i]) = 1;
  }
  bench::DoNotOptimize(blocks);
  for (int i : order)
    std::free(blocks[i]);
}

void Rounds(bool pooled, const std::vector<int>& order, int count) {
  Pooled64* pooledBlocks[kBlocks];
  void* heapBlocks[kBlocks];
  for (int r = 0; r < count; ++r) {
    if (pooled)
      PooledRound(order, pooledBlocks);
    else
      MallocRound(order, heapBlocks);
  }
}

// Nanoseconds per round and thread of the fastest run with the threads
// started together.
double TimeThreads(bool pooled, const std::vector<int>& order, int threads) {
  return bench::TimeThreadsAtOnce(threads, kRuns, 20, kRoundsPerThread,
                                  [&](int count) { Rounds(pooled, order, count); });
}

}  // namespace

int main() {
  const std::vector<int> order = FreeOrder();
  Pooled64* pooledBlocks[kBlocks];
  void* heapBlocks[kBlocks];

  bench::Harness harness(21, 2000);
  const auto results = harness.RunInTurn({
      {"malloc/free of 64 bytes x256", [&] { MallocRound(order, heapBlocks); }},
      {"pooled 64-byte objects x256", [&] { PooledRound(order, pooledBlocks); }},
  });
  harness.Print();
  const double heapOne = results[0].minNs;
  const double poolOne = results[1].minNs;

  const double heapFour = TimeThreads(false, order, kThreads);
  const double poolFour = TimeThreads(true, order, kThreads);
  std::printf("\n%d threads at once, ns per round of 256 blocks on each thread (fastest of %d runs)\n", kThreads,
              kRuns);
  std::printf("%-40s %14.1f\n", "malloc/free", heapFour);
  std::printf("%-40s %14.1f\n\n", "pooled", poolFour);

  bench::Goals goals("orvanel_delegates");
  goals.AtMost("one thread: pooled / malloc", poolOne / heapOne, 0.5);
  goals.AtMost("four threads: pooled / malloc", poolFour / heapFour, 1.0);
  goals.Report("pooled: four threads / one thread, per round", poolFour / poolOne);
  return goals.Finish();
}
