// Shows the harness at work and checks that it measures proportionally: a
// loop of 2,000 additions takes about twice the time of one of 1,000.
#include "BenchHarness.h"

int main() {
  bench::Harness harness(15, 1000);
  volatile long sink = 0;
  const double single =
      harness.Run("add x1000", [&] { for (int i = 0; i < 1000; ++i) sink = sink + i; }).minNs;
  const double twice =
      harness.Run("add x2000", [&] { for (int i = 0; i < 2000; ++i) sink = sink + i; }).minNs;
  harness.Print();
  bench::Goals goals("selfcheck");
  goals.AtLeast("2,000 additions / 1,000 additions", twice / single, 1.6);
  goals.AtMost("2,000 additions / 1,000 additions", twice / single, 2.4);
  return goals.Finish();
}
