// The message pump a Rapport run calls after every page command, with the
// queue empty, against a bare PeekMessage loop that finds nothing.
#include "BenchHarness.h"

#include <sivrane/Dialog3d.h>

#include <windows.h>

namespace {

constexpr int kCalls = 10000;

void BarePeek() {
  MSG message;
  for (int i = 0; i < kCalls; ++i) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void Pump() {
  for (int i = 0; i < kCalls; ++i)
    CDialog3d::PumpWindowsMessages(0);
}

}  // namespace

int main() {
  bench::Goals goals("orvanel_rapport_pump");
  // The queue of this thread exists and is empty before the timing.
  BarePeek();
  bench::Harness harness(15, 1);
  const auto results = harness.RunInTurn({
      {"bare PeekMessage loop", [] { BarePeek(); }},
      {"CDialog3d::PumpWindowsMessages(0)", [] { Pump(); }},
  });
  harness.Print();
  goals.AtMost("pump / bare PeekMessage", results[1].medianNs / results[0].medianNs, 1.2);
  return goals.Finish();
}
