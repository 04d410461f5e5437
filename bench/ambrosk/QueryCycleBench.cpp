// The pool of measurements found through the data server in query cycles:
// every cycle gives all items back, takes 10,000 again, resets each and
// writes its ident and four texts no longer than before. From the second
// cycle on no heap block may be taken, and a cycle must stay within twice
// the plain baseline: the same writes into a prepared array of items.
#include <ambrosk/ambrosk.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchHarness.h"
#include "IdNameQueryBench.h"
#include "MainTableBench.h"
#include "ParamDbSeaBench.h"
#include "QueryPreviewBench.h"

namespace {

constexpr int kItems = 10000;

struct Answer {
  int ident;
  std::wstring serial, type, baseType, bench;
};

// Two sets of answers with texts of the same lengths, so that a warm pool
// keeps every text in its buffer.
std::vector<Answer> MakeAnswers(int salt) {
  std::vector<Answer> answers;
  answers.reserve(kItems);
  for (int i = 0; i < kItems; ++i) {
    std::wstring n = std::to_wstring((i * 7919 + salt) % 100000);
    n.insert(0, 5 - n.size(), L'0');
    answers.push_back({i + salt, L"SN-" + n + L"-" + std::to_wstring(salt % 10), L"Type " + std::to_wstring(i % 37),
                       L"Base " + std::to_wstring(i % 11), L"Bench " + std::to_wstring(i % 5)});
  }
  return answers;
}

void Fill(CYmbraMeasurementInfoItem& item, const Answer& answer) {
  item.Reset();
  item.Ident = answer.ident;
  item.Serial = answer.serial.c_str();
  item.TypeName = answer.type.c_str();
  item.BaseTypeName = answer.baseType.c_str();
  item.BenchName = answer.bench.c_str();
}

void QueryCycle(CYmbraMeasurementInfoItemContainer& container, const std::vector<Answer>& answers) {
  container.ReturnAll();
  for (const Answer& answer : answers)
    Fill(*container.RetrieveInstance(), answer);
}

void ArrayCycle(std::vector<CYmbraMeasurementInfoItem>& items, const std::vector<Answer>& answers) {
  for (std::size_t i = 0; i < answers.size(); ++i)
    Fill(items[i], answers[i]);
}

}  // namespace

int main() {
  bench::Goals goals("ambrosk");
  const std::vector<Answer> first = MakeAnswers(1);
  const std::vector<Answer> second = MakeAnswers(2);

  if (!bench::AllocationCounter::Install())
    goals.Fail("the allocation counter could not be installed");
  {
    CYmbraMeasurementInfoItemContainer container;
    std::uint64_t afterFirst = 0;
    for (int cycle = 0; cycle < 5; ++cycle) {
      if (cycle == 1)
        afterFirst = bench::AllocationCounter::Blocks();
      QueryCycle(container, cycle % 2 ? second : first);
    }
    const std::uint64_t blocks = bench::AllocationCounter::Blocks() - afterFirst;
    if (container.Count() != static_cast<std::uint64_t>(kItems) || container[42]->Ident != first[42].ident ||
        container[42]->Serial != first[42].serial.c_str())
      goals.Fail("the pool lost or mixed up items");
    goals.AtMost("heap blocks in 4 warm query cycles of 10,000 items", static_cast<double>(blocks), 0.0, "");
  }
  {
    CYmbraMeasurementInfoItemContainer container;
    std::vector<CYmbraMeasurementInfoItem> items(kItems);
    QueryCycle(container, first);
    ArrayCycle(items, first);
    int turn = 0;
    bench::Harness harness(15, 1);
    const auto results = harness.RunInTurn({
        {"prepared array of items: reset, ident and four texts", [&] {
           ArrayCycle(items, (turn / 2) % 2 ? second : first);
           ++turn;
           bench::DoNotOptimize(items.data());
         }},
        {"query cycle: ReturnAll, RetrieveInstance, reset, ident and four texts", [&] {
           QueryCycle(container, (turn / 2) % 2 ? second : first);
           ++turn;
           bench::DoNotOptimize(container[0]);
         }},
    });
    harness.Print();
    goals.AtMost("query cycle of 10,000 items / the same writes into a prepared array",
                 results[1].medianNs / results[0].medianNs, 2.0);
  }
  IdNameAndQueryGoals(goals);
  MainTableGoals(goals);
  QueryPreviewGoals(goals);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ParamDbSeaGoals(goals);
  CoUninitialize();
  return goals.Finish();
}
