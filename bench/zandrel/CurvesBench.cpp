// The curve tools' hot paths. Raster: Resample2d of 2,000 curves of 4,096
// samples into 1,000 columns by 600 rows, against a plain loop that reads
// every sample once (maxima in eight lanes) and writes every raster cell
// once. Store: cycles of AllesInDenVorrat and 1,000 NeueKurve(4096), and of
// 1,000 keyed copies, counted for heap blocks after the first cycle.
#include "AllocationCounter.h"
#include "BenchHarness.h"

#include <framework/FrameworkCore.h>
#include <zandrel/curves/ResampleTool4SigCurve.h>
#include <zandrel/curves/SigCurveList.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr size_t kCurves = 2000;
constexpr size_t kSamples = 4096;
constexpr size_t kColumns = 1000;
constexpr size_t kRows = 600;
constexpr int kListCurves = 1000;

// One curve object is refilled for each of the 2,000 slots, so every sample has to be set again
// before KurveSetzen; a skipped index would keep the previous curve's value.
std::unique_ptr<CSigCurveArray> MakeArray() {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(kCurves));
  CSigCurveExt curve(kSamples);
  curve.SetXMinMax(0.0f, static_cast<float>(kSamples));
  curve.ResetVMinMax();
  for (size_t c = 0; c < kCurves; ++c) {
    // The pattern gives whole numbers from 0 to 996, which a float holds exactly: curve 1, sample
    // 2 gets 31 + 34 = 65. No sample is negative, and PlainRaster relies on that.
    for (size_t i = 0; i < kSamples; ++i)
      curve.SetAt(i, static_cast<float>((c * 31 + i * 17) % 997));
    curve.Date(static_cast<float>(c));
    array->KurveSetzen(c, &curve);
  }
  array->TBereich(0.0f, static_cast<float>(kCurves - 1), 0.0f);
  return array;
}

// The least a raster of maxima costs: each row's curves reduced to one value
// in eight lanes, written into the row's cells.
void PlainRaster(const CSigCurveArray& array, std::vector<float>& raster) {
  for (size_t r = 0; r < kRows; ++r) {
    // Zero is a valid start for the maxima only because MakeArray writes no negative samples.
    float lanes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Integer division spreads 2,000 curves over 600 rows in groups of three or four: row 0 takes
    // curves 0 to 2, row 1 takes 3 to 5, row 2 takes 6 to 9. Each row ends where the next begins,
    // so no curve is skipped or read twice, and the last row ends at 2,000.
    for (size_t c = r * kCurves / kRows; c < (r + 1) * kCurves / kRows; ++c) {
      const float* s = array.Kurve(c)->FData();
      // Steps of eight without a remainder loop need kSamples to be a multiple of 8 (4,096 is 512
      // steps); otherwise the last step would read past the samples.
      for (size_t i = 0; i < kSamples; i += 8)
        for (int q = 0; q < 8; ++q)
          lanes[q] = lanes[q] > s[i + q] ? lanes[q] : s[i + q];
    }
    float m = lanes[0];
    for (float lane : lanes)
      m = m > lane ? m : lane;
    float* row = raster.data() + r * kColumns;
    for (size_t x = 0; x < kColumns; ++x)
      row[x] = m;
  }
}

}  // namespace

int main() {
  bench::Goals goals("zandrel_curves");

  {
    auto array = MakeArray();
    CResampleTool4SigCurve tool;
    std::vector<float> raster(kColumns * kRows);
    bool ok = true;
    bench::Harness harness(9, 3);
    const auto results = harness.RunInTurn({
        {"plain loop: every sample read, every cell written", [&] {
           PlainRaster(*array, raster);
           bench::DoNotOptimize(raster.data());
         }},
        {"Resample2d", [&] {
           // The call stands left of the && so that it still runs after a failure; the other way
           // round, later rounds would time nothing.
           ok = tool.Resample2d(array.get(), kColumns, kRows) && ok;
           bench::DoNotOptimize(tool.PZeile(0));
         }},
    });
    harness.Print();
    if (!ok || tool.Nx() != kColumns || tool.Ny() != kRows)
      goals.Fail("Resample2d refused the array");
    goals.AtMost("Resample2d of 2,000 x 4,096 into 1,000 x 600 / a plain loop over samples and cells",
                 results[1].medianNs / results[0].medianNs, 3.0);
  }

  if (!bench::AllocationCounter::Install())
    goals.Fail("the allocation counter could not be installed");
  {
    CSigCurveList list;
    std::uint64_t afterFirst = 0;
    for (int cycle = 0; cycle < 5; ++cycle) {
      // Cycle 0 may allocate while the store is still empty; the count starts here, leaving cycles
      // 1 to 4 as the warm ones.
      if (cycle == 1)
        afterFirst = bench::AllocationCounter::Blocks();
      for (int k = 0; k < kListCurves; ++k)
        list.NeueKurve(static_cast<int>(kSamples));
      list.AllesInDenVorrat();
    }
    // Taken before the checks and the report, so that their own allocations do not count.
    const std::uint64_t blocks = bench::AllocationCounter::Blocks() - afterFirst;
    if (list.Anzahl() != 0 || list.VorratAnzahl() != kListCurves)
      goals.Fail("the store lost or doubled curves");
    goals.AtMost("heap blocks in 4 warm cycles of AllesInDenVorrat and 1,000 NeueKurve(4096)",
                 static_cast<double>(blocks), 0.0, "");
  }
  {
    CSigCurveList list;
    CSigCurveExt source(kSamples);
    source.SetXMinMax(0.0f, 1.0f);
    source.ResetVMinMax();
    source.SetName(L"Order 2");
    std::uint64_t afterFirst = 0;
    for (int cycle = 0; cycle < 5; ++cycle) {
      if (cycle == 1)
        afterFirst = bench::AllocationCounter::Blocks();
      // The keys are made-up addresses 16 apart, distinct and not null: k = 500 gives 0x1000 +
      // 8,000.
      for (int k = 0; k < kListCurves; ++k)
        list.NeueKurve(&source, reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000 + 16 * k)));
      // The last cycle keeps its curves in the list, because the lookup below needs one to find.
      if (cycle < 4)
        list.AllesInDenVorrat();
    }
    const std::uint64_t blocks = bench::AllocationCounter::Blocks() - afterFirst;
    if (list.FindeKurveZuExtData(reinterpret_cast<void*>(std::uintptr_t{0x1000 + 16 * 500})) == nullptr)
      goals.Fail("a keyed curve was not found");
    goals.AtMost("heap blocks in 4 warm cycles of 1,000 keyed copies (NeueKurve with external data)",
                 static_cast<double>(blocks), 0.0, "");
  }
  return goals.Finish();
}
