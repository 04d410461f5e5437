#include "BenchHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

const Result& Harness::Run(const std::string& name, const std::function<void()>& fn) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> rounds;
  rounds.reserve(m_rounds);
  fn();  // warm caches and lazily created state
  for (int r = 0; r < m_rounds; ++r) {
    auto start = Clock::now();
    for (long i = 0; i < m_iterations; ++i)
      fn();
    std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    rounds.push_back(elapsed.count() / m_iterations);
  }
  std::sort(rounds.begin(), rounds.end());
  m_results.push_back({name, rounds.front(), rounds[rounds.size() / 2]});
  return m_results.back();
}

void Harness::Print() const {
  if (m_results.empty())
    return;
  const double reference = m_results.front().medianNs;
  std::printf("%-40s %14s %14s %8s\n", "case", "min ns", "median ns", "ratio");
  for (const Result& r : m_results)
    std::printf("%-40s %14.1f %14.1f %8.3f\n", r.name.c_str(), r.minNs, r.medianNs,
                reference > 0 ? r.medianNs / reference : 0.0);
}

void DoNotOptimize(const void* p) {
  asm volatile("" : : "g"(p) : "memory");
}

}  // namespace bench
