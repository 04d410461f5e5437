// The value store facade in an evaluation step and in lookups.
// A step on a facade of 10,000 keys with full single-value histories of
// depth 10: insert 10,000 limit scalars, copy them into the history,
// validate and evaluate them. Goal: at most 3 times copying the same values
// into an array made beforehand. The first step, all keys new, is printed.
// Lookups of single values in random key order on facades of 10^3 to 10^6
// keys. Goals: at most 2 times std::unordered_map::find on the same keys at
// every size, and the ratio grows at most 1.3 times from 10^3 to 10^6.
#include <framework/FrameworkCore.h>

#include <tobrekk/tobrekk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <unordered_map>
#include <vector>

#include "BenchHarness.h"

namespace {

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

QClavis KeyOf(int n) { return QClavis(1 + n / 100000, 1001, 3, -1, n % 100000, -1); }

std::vector<CMeasuringResultLimitScalar> Values(int count, float offset) {
  std::vector<CMeasuringResultLimitScalar> values;
  values.reserve(count);
  for (int n = 0; n < count; ++n) {
    CMeasuringResultLimitScalar value(offset + static_cast<float>(n));
    value.clavis() = KeyOf(n).idx;
    value.SetStdLimit(1e6f);
    values.push_back(value);
  }
  return values;
}

void Step(CTobrekkValueStore& store, const std::vector<CMeasuringResultLimitScalar>& values) {
  for (const auto& value : values)
    store.Insert(value, 1);
  store.CopyToHistoryStore();
  store.validated();
  store.evaluated(Tobrekk::end_measurement);
}

double StepRatio(Goals& goals) {
  constexpr int kKeys = 10000;
  const auto values = Values(kKeys, 0.5f);
  CTobrekkValueStore store;
  store.SetFinalScalarHistoryDepth(10);

  const auto start = std::chrono::steady_clock::now();
  Step(store, values);
  const double firstNs =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  for (int n = 0; n < 10; ++n)
    Step(store, values);  // the histories are full from here on

  // Where a step's time goes, for the figures' reader.
  double phases[4] = {};
  for (int round = 0; round < 5; ++round) {
    auto at = std::chrono::steady_clock::now();
    const auto lap = [&](double& sum) {
      const auto now = std::chrono::steady_clock::now();
      sum += std::chrono::duration<double, std::nano>(now - at).count() / 5;
      at = now;
    };
    for (const auto& value : values)
      store.Insert(value, 1);
    lap(phases[0]);
    store.CopyToHistoryStore();
    lap(phases[1]);
    store.validated();
    lap(phases[2]);
    store.evaluated(Tobrekk::end_measurement);
    lap(phases[3]);
  }
  std::printf("a step's phases in ms: insert %.2f, copy to history %.2f, validated %.2f, evaluated %.2f\n",
              phases[0] / 1e6, phases[1] / 1e6, phases[2] / 1e6, phases[3] / 1e6);

  std::vector<CMeasuringResultLimitScalar> copies(kKeys);
  Harness harness(9, 1);
  const auto results = harness.RunInTurn({
      {"copy 10,000 values into an array",
       [&] {
         std::copy(values.begin(), values.end(), copies.begin());
         DoNotOptimize(copies.data());
       }},
      {"a step of 10,000 keys, full histories", [&] { Step(store, values); }},
  });
  harness.Print();
  if (store.SingleValueMapSectionHistory().size() != static_cast<std::size_t>(kKeys) * 10)
    goals.Fail("the histories are not full");
  goals.Report("the first step, all 10,000 keys new / the array copy", firstNs / results[0].medianNs);
  return results[1].medianNs / results[0].medianNs;
}

double LookupRatio(int keys) {
  constexpr int kLookups = 100000;
  CTobrekkValueStore store;
  std::unordered_map<QClavis, CMeasuringResultLimitScalar, QClavisHash> plain;
  plain.reserve(keys);
  {
    CMeasuringResultLimitScalar value(1.0f);
    for (int n = 0; n < keys; ++n) {
      value.clavis() = KeyOf(n).idx;
      store.Insert(value, 0);
      plain.emplace(KeyOf(n), value);
    }
  }
  std::mt19937 random(keys);
  std::vector<QClavis> order;
  order.reserve(kLookups);
  for (int n = 0; n < kLookups; ++n)
    order.push_back(KeyOf(static_cast<int>(random() % static_cast<unsigned>(keys))));

  std::size_t found = 0;
  Harness harness(7, 1);
  const auto results = harness.RunInTurn({
      {"std::unordered_map::find",
       [&] {
         for (const QClavis& key : order)
           found += plain.find(key) != plain.end();
       }},
      {"CTobrekkValueStore::find",
       [&] {
         for (const QClavis& key : order)
           found += store.find(key) != nullptr;
       }},
  });
  std::printf("%d keys:\n", keys);
  harness.Print();
  DoNotOptimize(&found);
  return results[1].medianNs / results[0].medianNs;
}

}  // namespace

int main() {
  Goals goals("tobrekk_valuestore");
  goals.AtMost("a step of 10,000 limit scalars / copying them into an array", StepRatio(goals), 3.0);
  std::vector<double> ratios;
  for (int keys : {1000, 10000, 100000, 1000000}) {
    ratios.push_back(LookupRatio(keys));
    goals.AtMost("find of " + std::to_string(keys) + " keys / std::unordered_map::find", ratios.back(), 2.0);
  }
  goals.AtMost("the lookup ratio at 10^6 keys / at 10^3 keys", ratios.back() / ratios.front(), 1.3);
  return goals.Finish();
}
