// The hand-over of ExecuteSynchronized from a worker to an idle GUI thread:
// the time from the worker's call to the start of the operation on the GUI
// thread, against the period of the central message service's regular
// callback, measured in the same run as the spacing of a 25 ms callback of
// its own. The worker calls at uneven moments within the period.
#include "BenchHarness.h"

#include <fannulo/SeaBase.h>
#include <wessamir/collector/SelfSynch.h>
#include <yrvenne/CentralMessageService.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kHandOvers = 240;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

class CTimedSynch : public CSelfSynch {
public:
  std::atomic<double> started{0.0};

protected:
  std::int32_t OnSynchronized(std::int64_t, std::uint32_t, std::int64_t, std::int64_t) override {
    started = Now();
    return 0;
  }
};

}  // namespace

int main() {
  bench::Goals goals("wessamir_synch");
  CSeaBase::InitMemoryOnly();
  CCentralMessageService service;
  std::vector<double> ticks;
  const unsigned tick = CCentralMessageService::RegisterRegularCallback([&] { ticks.push_back(Now()); }, 25, true);
  std::vector<double> latencies;
  std::atomic<bool> done{false};
  // The service's ticks begin 100 ms after its start: the hand-overs are
  // measured once they run.
  MSG msg;
  while (ticks.size() < 4) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    else
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  ticks.clear();
  {
    CTimedSynch synch;
    std::thread worker([&] {
      for (int i = 0; i < kHandOvers; ++i) {
        Sleep(static_cast<DWORD>(3 + (i * 7) % 23));
        const double handed = Now();
        synch.ExecuteSynchronized(0, i, 0, 0);
        latencies.push_back(synch.started - handed);
      }
      done = true;
    });
    while (!done) {
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      } else {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      }
    }
    worker.join();
  }
  CCentralMessageService::UnRegisterRegularCallback(tick);

  if (ticks.size() < 10 || latencies.size() != static_cast<std::size_t>(kHandOvers)) {
    goals.Fail("too few callbacks or hand-overs");
    return goals.Finish();
  }
  const double period = (ticks.back() - ticks.front()) / static_cast<double>(ticks.size() - 1);
  double sum = 0.0, peak = 0.0;
  for (double l : latencies) {
    sum += l;
    peak = std::max(peak, l);
  }
  const double mean = sum / static_cast<double>(latencies.size());
  double widest = 0.0;
  for (std::size_t i = 1; i < ticks.size(); ++i)
    widest = std::max(widest, ticks[i] - ticks[i - 1]);
  std::vector<double> sorted = latencies;
  std::sort(sorted.begin(), sorted.end());
  goals.Report("widest spacing of the callbacks (ms)", widest, "ms");
  goals.Report("second longest hand-over (ms)", sorted[sorted.size() - 2], "ms");
  goals.Report("period of the regular callback (ms)", period, "ms");
  goals.Report("mean hand-over (ms)", mean, "ms");
  goals.AtMost("mean hand-over / callback period", mean / period, 0.6);
  goals.AtMost("longest hand-over / callback period", peak / period, 2.0);
  CSeaBase::Cleanup();
  return goals.Finish();
}
