// Timing of transfers between two threads, and goal checks, for the ring,
// pipe and wire benchmarks. A round is timed from the moment both threads
// run to the moment the consumer is done, so that starting and ending
// threads stays out of the figure; the cases of one comparison take turns
// round by round, so that a spell of load on the machine falls on all of
// them alike, and the best round of each is the one nothing got in the way of.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace transfer {

struct STiming {
  double best = 0, median = 0;  // ns per round
};

inline double NowNs() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The consumer runs on a thread of its own, the producer on the caller's.
template <class Producer, class Consumer>
double TimedPair(Producer produce, Consumer consume) {
  std::atomic<bool> running{false};
  double done = 0;
  std::thread consumer([&] {
    running = true;
    consume();
    done = NowNs();
  });
  while (!running.load())
    _mm_pause();
  const double start = NowNs();
  produce();
  consumer.join();
  return done - start;
}

// Each case returns the ns of one round; every case runs once to warm up.
inline std::vector<STiming> TimeInTurns(const std::vector<std::function<double()>>& cases, int rounds) {
  std::vector<std::vector<double>> ns(cases.size());
  for (const auto& round : cases)
    round();
  for (int r = 0; r < rounds; ++r)
    for (size_t c = 0; c < cases.size(); ++c)
      ns[c].push_back(cases[c]());
  std::vector<STiming> timings;
  for (std::vector<double>& t : ns) {
    std::sort(t.begin(), t.end());
    timings.push_back({t.front(), t[t.size() / 2]});
  }
  return timings;
}

}  // namespace transfer
