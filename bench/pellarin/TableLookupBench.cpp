// Lookups in the parameter tables: find in a CDbUniqueMap keyed by QClavis
// against std::lower_bound over a plain sorted vector of the same pairs, and
// find in a CUniqueTreeMap keyed by QIdx1 against std::map::find, at 10^3 to
// 10^6 rows with random keys that are in the table. A table's lookup must
// stay within 1.3 times its baseline at every size, so that no table scans;
// the program exits with 1 when a size misses that.
#include "BenchHarness.h"

#include <pellarin/pellarin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kAllowedRatio = 1.3;
constexpr std::size_t kLookupsPerCall = 4096;

// A row of a limit table.
struct BenchLimit : QValueBase {
  int eval_on = 1;
  int limit_type = 2;
  float lower = 0.0f;
  float upper = 1.0f;
};

struct BenchName : QValueBase {
  int id = 0;
  float factor = 1.0f;
};

// Distinct keys in ascending order, spread over the key's elements.
std::vector<QClavis> ClavisKeys(std::size_t rows) {
  std::vector<QClavis> keys;
  keys.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    const int n = static_cast<int>(i);
    keys.emplace_back(n / 4000, (n / 400) % 10, (n / 40) % 10, (n / 8) % 5, n % 8, 7);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

template <class Key>
std::vector<Key> RandomPicks(const std::vector<Key>& keys, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  std::vector<Key> picks;
  picks.reserve(kLookupsPerCall);
  for (std::size_t i = 0; i < kLookupsPerCall; ++i)
    picks.push_back(keys[pick(random)]);
  return picks;
}

// The baseline and the table's lookup are timed in alternation, round by
// round, so a burst of load on the machine falls on both; the verdict takes
// the median of the rounds' ratios.
struct Verdict {
  bench::Goals goals{"pellarin"};

  template <class Baseline, class Ours>
  void Measure(const char* what, std::size_t rows, Baseline baseline, Ours ours) {
    using Clock = std::chrono::steady_clock;
    const int calls = rows >= 100000 ? 4 : 16;
    auto time = [&](auto& fn) {
      const auto start = Clock::now();
      for (int i = 0; i < calls; ++i)
        fn();
      return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
             (double(calls) * kLookupsPerCall);
    };
    baseline();
    ours();
    std::vector<double> baseNs, ourNs, ratios;
    for (int round = 0; round < 31; ++round) {
      double base = 0.0;
      double our = 0.0;
      if (round % 2 == 0) {
        base = time(baseline);
        our = time(ours);
      } else {
        our = time(ours);
        base = time(baseline);
      }
      baseNs.push_back(base);
      ourNs.push_back(our);
      ratios.push_back(our / base);
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    const double ratio = median(ratios);
    std::printf("%-16s %8zu rows: %7.1f ns per lookup, baseline %7.1f ns\n", what, rows, median(ourNs),
                median(baseNs));
    goals.AtMost(std::string(what) + ", " + std::to_string(rows) + " rows: lookup / baseline (median)", ratio,
                 kAllowedRatio);
  }
};

void VectorTables(std::size_t rows, std::mt19937& random, Verdict& verdict) {
  const std::vector<QClavis> keys = ClavisKeys(rows);
  std::vector<std::pair<QClavis, BenchLimit>> plain;
  plain.reserve(rows);
  CDbUniqueMap<QClavis, BenchLimit> table;
  table.reserve(rows);
  for (const QClavis& key : keys) {
    plain.emplace_back(key, BenchLimit());
    table.insert(table.end(), {key, BenchLimit()});
  }
  const std::vector<QClavis> picks = RandomPicks(keys, random);

  verdict.Measure(
      "CDbUniqueMap", rows,
      [&] {
        const BenchLimit* last = nullptr;
        for (const QClavis& key : picks) {
          const auto found = std::lower_bound(plain.begin(), plain.end(), key,
                                              [](const auto& pair, const QClavis& k) { return pair.first < k; });
          last = &found->second;
        }
        bench::DoNotOptimize(last);
      },
      [&] {
        const BenchLimit* last = nullptr;
        for (const QClavis& key : picks)
          last = &table.find(key)->second;
        bench::DoNotOptimize(last);
      });
}

void TreeTables(std::size_t rows, std::mt19937& random, Verdict& verdict) {
  std::vector<QIdx1> keys;
  keys.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i)
    keys.emplace_back(static_cast<int>(i * 3));
  // Filled in a shuffled order, as ids come from a database.
  std::vector<QIdx1> order = keys;
  std::shuffle(order.begin(), order.end(), random);
  std::map<QIdx1, BenchName> plain;
  CUniqueTreeMap<QIdx1, BenchName> table;
  for (const QIdx1& key : order) {
    plain.emplace(key, BenchName());
    table.insert({key, BenchName()});
  }
  const std::vector<QIdx1> picks = RandomPicks(keys, random);

  verdict.Measure(
      "CUniqueTreeMap", rows,
      [&] {
        const BenchName* last = nullptr;
        for (const QIdx1& key : picks)
          last = &plain.find(key)->second;
        bench::DoNotOptimize(last);
      },
      [&] {
        const BenchName* last = nullptr;
        for (const QIdx1& key : picks)
          last = &table.find(key)->second;
        bench::DoNotOptimize(last);
      });
}

}  // namespace

int main() {
  std::mt19937 random(2024);
  Verdict verdict;
  for (std::size_t rows : {1000u, 10000u, 100000u, 1000000u}) {
    VectorTables(rows, random, verdict);
    TreeTables(rows, random, verdict);
  }
  return verdict.goals.Finish();
}
