// A small timing harness: each case runs a number of rounds, the minimum and
// median of the round times are printed one line a case, with the ratio of
// the median against a reference case.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Result {
  std::string name;
  double minNs;     // fastest round, per iteration
  double medianNs;  // median round, per iteration
};

class Harness {
public:
  // rounds: how often each case is timed; iterations: calls of fn per round.
  Harness(int rounds, long iterations) : m_rounds(rounds), m_iterations(iterations) {}

  // Times fn. The first case added is the reference of the ratios.
  const Result& Run(const std::string& name, const std::function<void()>& fn);

  // Prints "name  min  median  ratio" for every case run so far.
  void Print() const;

private:
  int m_rounds;
  long m_iterations;
  std::vector<Result> m_results;
};

// Keeps the optimiser from dropping a computed value.
void DoNotOptimize(const void* p);

}  // namespace bench
