// The measurement list at scale: collections of 10^3 to 10^6 measurements,
// each with one single-value box. Appending with properties, sorting by the
// columns users sort by most (both ways), sorting the box by value, finding
// every measurement by its origin and by time and serial, and removing every
// tenth must take about the same time per measurement at every size: the
// goal is at most four times the time per item at 10^3 (a step that is
// quadratic shows a thousand times). Also prints the bytes one measurement
// with its box reference takes.
#include <framework/FrameworkCore.h>

#include <varnholt/index/MessungReferenzSammlung.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kIdxT0 = 1700000000;
const std::uint64_t kIdxSizes[] = {1000, 10000, 100000, 1000000};

struct IdxStep {
  std::string name;
  std::function<void(CMessungReferenzSammlung&, CDatenReferenzBox*&, std::uint64_t)> run;
};

// The records in the order they were appended (the order an archive lists
// them, in which a loader asks for them again), taken outside the timing.
std::vector<const CMessungReferenz*> g_idxInFileOrder;

void IdxFileOrder(const CMessungReferenzSammlung& c) {
  std::vector<const CMessungReferenz*> byId(c.Anzahl() + 1, nullptr);
  for (std::uint64_t i = 0; i < c.Anzahl(); ++i) {
    const CMessungReferenz* m = c.Messung(i);
    if (static_cast<std::uint64_t>(m->MRefId()) < byId.size())
      byId[static_cast<std::size_t>(m->MRefId())] = m;
  }
  g_idxInFileOrder.clear();
  for (const CMessungReferenz* m : byId)
    if (m)
      g_idxInFileOrder.push_back(m);
}

std::size_t IdxPrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof(counters));
  // Wine fills in the commit charge (PagefileUsage) but not PrivateUsage.
  return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

// n measurements in a shuffled time order, with names from small tables,
// origins in ten archives, results, flags and a few groups, each with a
// value in the box.
void IdxFill(CMessungReferenzSammlung& c, CDatenReferenzBox*& box, std::uint64_t n) {
  static std::vector<CString> types, benches, archives;
  if (types.empty()) {
    for (int i = 0; i < 20; ++i) {
      CString text;
      text.Format(L"Gearbox type %02d", i);
      types.push_back(text);
      text.Format(L"Bench %d", i % 4);
      benches.push_back(text);
      text.Format(L"D:\\Archive\\line%d.rdt", i % 10);
      archives.push_back(text);
    }
  }
  for (int g = 0; g < 5; ++g)
    c.GruppeAnlegen();
  box = c.DRefBoxenContainer().LiefereBox(2, 3, CClavis(0, 1, 2, 3, 4, 5));
  std::mt19937 random(7);
  CString serial;
  for (std::uint64_t i = 0; i < n; ++i) {
    CMessungReferenz* m = c.NeueMessung();
    const std::int64_t time = kIdxT0 + static_cast<std::int64_t>((i * 7919) % n) * 60;
    serial.Format(L"SN%08llu", static_cast<unsigned long long>(i));
    const unsigned r = random();
    m->EigenschaftenSetzen(time, serial, types[r % 20], L"Base", benches[r % 20], L"");
    const int archive = static_cast<int>((r >> 8) % 10);
    m->HerkunftSetzen(-1, -1, c.ArchivEintragen(archives[archive]), i * 4096);
    m->ErgebnisSetzen(static_cast<int>((r >> 12) % 4), 1, static_cast<int>((r >> 16) % 16));
    if ((r >> 20) % 4 == 0)
      m->GruppeSetzen(static_cast<int>((r >> 22) % 5));
    box->NeueReferenzEindeutig(m)->FWerteSetzen(static_cast<float>(random() % 100000) / 10.0f, 1, 2, 3);
  }
}

}  // namespace

int main() {
  bench::Goals goals("varnholt_index");

  std::vector<IdxStep> steps;
  steps.push_back({"append with properties", [](CMessungReferenzSammlung& c, CDatenReferenzBox*& box,
                                                 std::uint64_t n) { IdxFill(c, box, n); }});
  for (int column : {0, 1, 2, 6, 9, 11})
    for (int direction : {1, 0})
      steps.push_back({"sort by column " + std::to_string(column) + (direction ? " up" : " down"),
                       [column, direction](CMessungReferenzSammlung& c, CDatenReferenzBox*&, std::uint64_t) {
                         c.SortierungInvalidieren();
                         c.Sortieren(column, direction);
                       }});
  for (int direction : {0, 1})
    steps.push_back({std::string("sort the box by value ") + (direction ? "up" : "down"),
                     [direction](CMessungReferenzSammlung&, CDatenReferenzBox*& box, std::uint64_t) {
                       box->Sortieren(CDatenReferenz::kSpalteWert, direction);
                     }});
  steps.push_back({"find every one by archive and position",
                   [](CMessungReferenzSammlung& c, CDatenReferenzBox*&, std::uint64_t) {
                     std::uint64_t found = 0;
                     for (const CMessungReferenz* m : g_idxInFileOrder)
                       found += c.FindeMessung(m->ArchivId(), m->StartImFile()) == m;
                     if (found != c.Anzahl())
                       std::printf("  lost: %llu\n", static_cast<unsigned long long>(c.Anzahl() - found));
                   }});
  steps.push_back({"find every one by time and serial",
                   [](CMessungReferenzSammlung& c, CDatenReferenzBox*&, std::uint64_t) {
                     std::uint64_t found = 0;
                     for (const CMessungReferenz* m : g_idxInFileOrder)
                       found += c.FindeMessung(m->Zeitpunkt(), m->Seriennummer()) == m;
                     if (found != c.Anzahl())
                       std::printf("  lost: %llu\n", static_cast<unsigned long long>(c.Anzahl() - found));
                   }});
  steps.push_back({"remove every tenth", [](CMessungReferenzSammlung& c, CDatenReferenzBox*&, std::uint64_t) {
                     for (std::size_t i = 0; i < g_idxInFileOrder.size(); i += 10)
                       c.MessungEntfernen(g_idxInFileOrder[i]);
                   }});

  // Nanoseconds per measurement of each step at each size, the fastest of
  // several rounds (a busy moment of the machine is not taken for the size's
  // cost). Every size gets the same number of rounds: the fastest of more
  // rounds is the lower figure, so fewer at the large sizes would tilt the
  // ratio against them.
  std::map<std::string, std::map<std::uint64_t, double>> perItem;
  for (std::uint64_t n : kIdxSizes) {
    constexpr int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
      const std::size_t before = IdxPrivateBytes();
      auto c = std::make_unique<CMessungReferenzSammlung>();
      CDatenReferenzBox* box = nullptr;
      for (const IdxStep& step : steps) {
        if (step.name.rfind("find", 0) == 0 || step.name.rfind("remove", 0) == 0)
          IdxFileOrder(*c);
        const auto start = Clock::now();
        step.run(*c, box, n);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / n;
        double& best = perItem[step.name][n];
        if (round == 0 || ns < best)
          best = ns;
        if (step.name == "append with properties" && n == 1000000 && round == 0) {
          const double bytes = static_cast<double>(IdxPrivateBytes() - before) / static_cast<double>(n);
          goals.Report("bytes per measurement with its box reference, 10^6", bytes, "B");
        }
      }
      if (box->Anzahl() != c->Anzahl())
        goals.Fail("the box lost track of the measurements");
    }
  }

  std::printf("%-42s %10s %10s %10s %10s\n", "ns per measurement", "10^3", "10^4", "10^5", "10^6");
  for (const IdxStep& step : steps) {
    std::printf("%-42s", step.name.c_str());
    for (std::uint64_t n : kIdxSizes)
      std::printf(" %10.1f", perItem[step.name][n]);
    std::printf("\n");
  }
  for (const IdxStep& step : steps)
    goals.AtMost(step.name + ": time per item at 10^6 / at 10^3",
                 perItem[step.name][1000000] / perItem[step.name][1000], 4.0);
  return goals.Finish();
}
