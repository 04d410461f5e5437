// Small blocks from one thread: the thread's private heap against the
// process heap and the C runtime. One round allocates 256 blocks of 16 to
// 256 bytes, touches them and frees them in a shuffled order.
#include "BenchHarness.h"

#include <dovrane/dovrane.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kBlocks = 256;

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

}  // namespace

int main() {
  const Pattern pattern = MakePattern();
  void* blocks[kBlocks];
  HANDLE processHeap = GetProcessHeap();

  bench::Harness harness(21, 2000);
  harness.Run("process heap (HeapAlloc/HeapFree) x256", [&] {
    Round(pattern, blocks, [&](size_t n) { return HeapAlloc(processHeap, 0, n); },
          [&](void* b) { HeapFree(processHeap, 0, b); });
  });
  harness.Run("tl_malloc/tl_free x256", [&] {
    Round(pattern, blocks, tl_malloc, tl_free);
  });
  harness.Run("malloc/free x256", [&] {
    Round(pattern, blocks, malloc, free);
  });
  harness.Print();
  return 0;
}
