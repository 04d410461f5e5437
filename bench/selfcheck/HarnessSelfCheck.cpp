// Shows the harness at work: a loop of 1,000 additions against one of 2,000.
#include "BenchHarness.h"

int main() {
  bench::Harness harness(15, 1000);
  volatile long sink = 0;
  harness.Run("add x1000", [&] { for (int i = 0; i < 1000; ++i) sink = sink + i; });
  harness.Run("add x2000", [&] { for (int i = 0; i < 2000; ++i) sink = sink + i; });
  harness.Print();
  return 0;
}
