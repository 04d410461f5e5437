#include "BenchHarness.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

std::vector<Result> Harness::RunInTurn(const std::vector<std::pair<std::string, std::function<void()>>>& cases) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<std::string, std::function<double()>>> timed;
  for (const auto& c : cases) {
    c.second();  // warm caches and lazily created state
    timed.emplace_back(c.first, [this, &c] {
      auto start = Clock::now();
      for (long i = 0; i < m_iterations; ++i)
        c.second();
      return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    });
  }
  return RoundsInTurn(timed);
}

std::vector<Result> Harness::RunTimedInTurn(
    const std::vector<std::pair<std::string, std::function<double()>>>& cases) {
  for (const auto& c : cases)
    c.second();  // warm caches and lazily created state
  return RoundsInTurn(cases);
}

std::vector<Result> Harness::RoundsInTurn(const std::vector<std::pair<std::string, std::function<double()>>>& cases) {
  std::vector<std::vector<double>> rounds(cases.size());
  for (int r = 0; r < m_rounds; ++r)
    for (std::size_t k = 0; k < cases.size(); ++k)
      rounds[k].push_back(cases[k].second() / m_iterations);
  std::vector<Result> results;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::sort(rounds[k].begin(), rounds[k].end());
    m_results.push_back({cases[k].first, rounds[k].front(), rounds[k][rounds[k].size() / 2]});
    results.push_back(m_results.back());
  }
  return results;
}

void Harness::Print() const {
  if (m_results.empty())
    return;
  const double reference = m_results.front().medianNs;
  std::printf("%-40s %14s %14s %8s\n", "case", "min ns", "median ns", "ratio");
  for (const Result& r : m_results)
    std::printf("%-40s %14.1f %14.1f %8.3f\n", r.name.c_str(), r.minNs, r.medianNs,
                reference > 0 ? r.medianNs / reference : 0.0);
  std::fflush(stdout);
}

// ---- goals ------------------------------------------------------------------------

bool Goals::AtMost(const std::string& figure, double value, double limit, const char* unit) {
  return Check(figure, value, limit, unit, true);
}

bool Goals::AtLeast(const std::string& figure, double value, double limit, const char* unit) {
  return Check(figure, value, limit, unit, false);
}

// A figure that could not be measured (not a number) misses its goal.
bool Goals::Check(const std::string& figure, double value, double limit, const char* unit, bool atMost) {
  const bool met = std::isfinite(value) && (atMost ? value <= limit : value >= limit);
  const char* relation = atMost ? "<=" : ">=";
  std::printf("goal %-6s %-58s %10.3g %-4s (%s %g)\n", met ? "met" : "MISSED", figure.c_str(), value, unit,
              relation, limit);
  std::fflush(stdout);
  Record(figure, value, relation, limit, unit, met ? "met" : "MISSED");
  if (!met) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3g %s, goal %s %g", value, unit, relation, limit);
    m_missed.push_back(figure + " = " + text);
  }
  return met;
}

void Goals::Report(const std::string& figure, double value, const char* unit) {
  std::printf("figure      %-58s %10.3g %-4s\n", figure.c_str(), value, unit);
  std::fflush(stdout);
  Record(figure, value, "", 0.0, unit, "-");
}

void Goals::Record(const std::string& figure, double value, const char* relation, double limit, const char* unit,
                   const char* verdict) const {
  const char* path = std::getenv("LUMETRA_BENCH_SUMMARY");
  if (!path || !*path)
    return;
  if (FILE* out = std::fopen(path, "a")) {
    if (*relation)
      std::fprintf(out, "%s\t%s\t%.3g %s\t%s %g\t%s\n", m_program.c_str(), figure.c_str(), value, unit, relation,
                   limit, verdict);
    else
      std::fprintf(out, "%s\t%s\t%.3g %s\t-\t%s\n", m_program.c_str(), figure.c_str(), value, unit, verdict);
    std::fclose(out);
  }
}

void Goals::Fail(const std::string& what) {
  std::printf("FAILED      %s\n", what.c_str());
  std::fflush(stdout);
  Record(what, 0.0, "", 0.0, "", "FAILED");
  m_missed.push_back(what);
}

int Goals::Finish() const {
  if (m_missed.empty())
    return 0;
  for (const std::string& missed : m_missed)
    std::fprintf(stderr, "%s: missed: %s\n", m_program.c_str(), missed.c_str());
  return 1;
}

void DoNotOptimize(const void* p) {
  asm volatile("" : : "g"(p) : "memory");
}

}  // namespace bench
