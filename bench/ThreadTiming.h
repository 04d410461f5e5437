// Timing of the same work on several threads at once, for the benchmarks of
// allocators and pools: every thread warms up, waits until all are ready,
// then runs its rounds; a run lasts until the last thread is done, so a lock
// the threads share shows in the figure. The fastest of several runs counts.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace bench {

// Nanoseconds per round and thread of the fastest of `runs` runs, each with
// `threads` threads doing rounds(warmUpRounds) and then rounds(roundsPerThread).
template <class Rounds>
double TimeThreadsAtOnce(int threads, int runs, int warmUpRounds, int roundsPerThread, Rounds rounds) {
  using Clock = std::chrono::steady_clock;
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
      workers.emplace_back([&] {
        rounds(warmUpRounds);
        ready.fetch_add(1);
        while (!go.load(std::memory_order_acquire))
          std::this_thread::yield();
        rounds(roundsPerThread);
      });
    while (ready.load() < threads)
      std::this_thread::yield();
    const auto start = Clock::now();
    go.store(true, std::memory_order_release);
    for (std::thread& w : workers)
      w.join();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    best = std::min(best, ns / roundsPerThread);
  }
  return best;
}

}  // namespace bench
