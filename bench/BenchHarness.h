// A small timing harness: each case runs a number of rounds, the minimum and
// median of the round times are printed one line a case, with the ratio of
// the median against a reference case. Goals check a benchmark's figures
// against the limits its issue names and give the program's exit code.
#pragma once

#include <functional>
#include <string>
#include <utility>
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
  // Times several cases round by round in turn (a round of each, then the
  // next), so that a busy spell of the machine disturbs all of them alike
  // rather than the whole of one; the results in the order of the cases.
  std::vector<Result> RunInTurn(const std::vector<std::pair<std::string, std::function<void()>>>& cases);
  // The same for cases that time themselves: each call returns the
  // nanoseconds of its iterations (so that setting up and tearing down can
  // stay outside the time).
  std::vector<Result> RunTimedInTurn(const std::vector<std::pair<std::string, std::function<double()>>>& cases);

  // Prints "name  min  median  ratio" for every case run so far.
  void Print() const;

private:
  // The rounds of cases that time themselves, without warming up.
  std::vector<Result> RoundsInTurn(const std::vector<std::pair<std::string, std::function<double()>>>& cases);

  int m_rounds;
  long m_iterations;
  std::vector<Result> m_results;
};

// The figures of one benchmark program checked against their goals. Every
// check prints a line with its verdict; Finish() lists the missed figures
// and returns the program's exit code (0 when every goal was met). When the
// environment names a file in LUMETRA_BENCH_SUMMARY, every figure is also
// appended to it as a tab-separated line for scripts/bench.sh's table.
class Goals {
public:
  explicit Goals(std::string program) : m_program(std::move(program)) {}

  // The figure must not exceed (reach at least) the limit.
  bool AtMost(const std::string& figure, double value, double limit, const char* unit = "x");
  bool AtLeast(const std::string& figure, double value, double limit, const char* unit = "x");
  // A figure that is shown but has no goal.
  void Report(const std::string& figure, double value, const char* unit = "x");
  // A check of the results beside the figures failed (data lost, results
  // that differ from the baseline's): the program fails like a missed goal.
  void Fail(const std::string& what);

  int Finish() const;

private:
  bool Check(const std::string& figure, double value, double limit, const char* unit, bool atMost);
  void Record(const std::string& figure, double value, const char* relation, double limit, const char* unit,
              const char* verdict) const;

  std::string m_program;
  std::vector<std::string> m_missed;
};

// Keeps the optimiser from dropping a computed value.
void DoNotOptimize(const void* p);

}  // namespace bench
