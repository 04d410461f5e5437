// Evaluating a test step of 10,000 single values with eight limits each,
// 1 % of them violating: the evaluation shop against a plain loop over
// arrays of the same keys, values and limits that finds each key's limit row
// by binary search in a sorted key array and compares. Goal: at most four
// times the plain loop; the ratio to the comparison alone is shown.
#include <framework/FrameworkCore.h>

#include <pellarin/pellarin.h>
#include <tobrekk/tobrekk.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

constexpr int kValues = 10000;
constexpr int kLimits = 8;
constexpr float kLimit = 10.0f;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

QClavis Key(int i) { return QClavis(1, 1001, 2, -1, 100 + i, -1); }
float ValueOf(int i) { return i % 100 == 0 ? 20.0f : 5.0f + static_cast<float>(i % 7) * 0.1f; }

ParamDb::CDbTable::row_t KeyCells(const QClavis& key) {
  ParamDb::CDbTable::row_t row;
  for (int element : key.idx)
    row.emplace_back(element);
  return row;
}

// The parameter database of the step: one limit row and one code row per key.
bool LoadTables() {
  ParamDb::CDbTableSet& set = ParamDb::CParameterTableSet::TableSet();
  set.clear();
  set[L"<DbDesign.CacheVersion>"].rows.push_back({216});
  set[L"<DbDesign.CacheMinorVersion>"].rows.push_back({1});
  set[L"<TMode>"].rows.push_back({1, std::wstring(L"Run")});
  set[L"<TInstrument>"].rows.push_back({1001, std::wstring(L"Value")});
  set[L"<TChannel>"].rows.push_back({2, std::wstring(L"Ch2")});
  auto& limits = set[L"<TLimSValue>"].rows;
  auto& codes = set[L"<TIpParamAndStore>"].rows;
  for (int i = 0; i < kValues; ++i) {
    auto limit = KeyCells(Key(i));
    limit.insert(limit.end(), {1, 0.0, 100.0, 2});
    limits.push_back(limit);
    auto code = KeyCells(Key(i));
    code.insert(code.end(), {42, 0.0, 0.0, 0, 0.0});
    codes.push_back(code);
  }
  return CQtParamServer::Object().ReadTablesFromCandidateLake();
}

// The same step as plain arrays.
struct Arrays {
  std::vector<QClavis> keys;     // the values' keys
  std::vector<QClavis> rowKeys;  // the limit table's keys, sorted
  std::vector<int> rowModes;
  std::vector<float> values;
  std::vector<std::array<float, kLimits>> limits;
  std::vector<std::array<int, kLimits>> types;
};

int Compare(const Arrays& a, std::size_t i) {
  for (int slot = 0; slot < kLimits; ++slot) {
    const int type = a.types[i][slot];
    if (type == 0)
      continue;
    const float limit = a.limits[i][slot];
    if (type == 2 ? limit - a.values[i] < 0.0f : a.values[i] - limit < 0.0f)
      return 1;
  }
  return 0;
}

}  // namespace

int main() {
  Goals goals("tobrekk_evalshop");
  if (!LoadTables()) {
    goals.Fail("the parameter tables could not be loaded");
    return goals.Finish();
  }

  CQtParamInstance instance;
  CTobrekkValueStore values;
  CResultShop results;
  CTobrekkLearnStore learned(values, -1);
  CTobrekkEvalShop shop(&instance, &values, &results, &learned);
  results.MeasurementRepetitionClearsErrors(true);  // each run replaces the errors of the last

  Arrays arrays;
  for (int i = 0; i < kValues; ++i) {
    CMeasuringResultLimitScalar s(ValueOf(i));
    s.clavis() = Key(i).idx;
    s.Unit() = CMeasuringUnit(cuVolt);
    std::array<float, kLimits> limits{};
    std::array<int, kLimits> types{};
    for (int slot = 0; slot < kLimits; ++slot) {
      s.Limit()[slot] = limits[slot] = kLimit + static_cast<float>(slot);
      s.Limit_Type()[slot] = QVLimitBase::upper_limit;
      types[slot] = QVLimitBase::upper_limit;
    }
    values.Insert(s, 1);
    arrays.keys.push_back(Key(i));
    arrays.rowKeys.push_back(Key(i));
    arrays.rowModes.push_back(1);
    arrays.values.push_back(ValueOf(i));
    arrays.limits.push_back(limits);
    arrays.types.push_back(types);
  }
  std::sort(arrays.rowKeys.begin(), arrays.rowKeys.end());

  int shopErrors = 0, loopErrors = 0, compareErrors = 0;
  Harness harness(15, 20);
  const auto figures = harness.RunInTurn({
      {"evaluation shop", [&] { shopErrors = shop.Evaluate(); }},
      {"binary search and compare",
       [&] {
         int errors = 0;
         for (std::size_t i = 0; i < arrays.keys.size(); ++i) {
           const auto row = std::lower_bound(arrays.rowKeys.begin(), arrays.rowKeys.end(), arrays.keys[i]);
           if (row == arrays.rowKeys.end() || !(*row == arrays.keys[i]) ||
               arrays.rowModes[static_cast<std::size_t>(row - arrays.rowKeys.begin())] != 1)
             continue;
           errors += Compare(arrays, i);
         }
         loopErrors = errors;
         DoNotOptimize(&loopErrors);
       }},
      {"compare alone",
       [&] {
         int errors = 0;
         for (std::size_t i = 0; i < arrays.keys.size(); ++i)
           errors += Compare(arrays, i);
         compareErrors = errors;
         DoNotOptimize(&compareErrors);
       }},
  });
  harness.Print();

  if (shopErrors != kValues / 100 || loopErrors != shopErrors || compareErrors != shopErrors)
    goals.Fail("the evaluations disagree: shop " + std::to_string(shopErrors) + ", loop " +
               std::to_string(loopErrors) + ", compare " + std::to_string(compareErrors));
  if (results.ErrorList().size() != static_cast<std::size_t>(kValues / 100))
    goals.Fail("the result shop holds " + std::to_string(results.ErrorList().size()) + " errors");
  goals.AtMost("Evaluate of 10,000 single values / binary search and compare",
               figures[0].medianNs / figures[1].medianNs, 4.0);
  goals.Report("Evaluate of 10,000 single values / compare alone", figures[0].medianNs / figures[2].medianNs);
  return goals.Finish();
}
