// A scale grid's drawing far from zero against the same span at zero: an
// axis at 1.7·10⁹ with step 60 must cost no more than one at 0 … 3600 (its
// first tick comes from a division, not from millions of additions).
#include "BenchHarness.h"
#include "MemoryCanvas.h"

#include <fannulo/fannulo.h>
#include <zandrel/zandrel.h>

namespace {

constexpr double kFarAway = 1700000040.0;

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  CResourceSea layout(4001);
  bench::Goals goals("zandrel_scale");
  {
    // A page in centimetres (label fonts in points) with one 8 × 5 cm grid.
    auto* page = new CGOutputWndContainer;
    page->TheSea(&layout);
    page->Create(L"Page", nullptr);
    layout.SetLine(L"G_CGRectangle", L"1 1 5 8 0");
    auto* grid = new CGScaleGrid;
    grid->Create(L"G", page);
    page->AddModule(grid);
    grid->SetColor(RGB(255, 255, 255));
    bench::MemoryCanvas canvas(1000, 700);
    bench::Harness harness(15, 20);
    const auto results = harness.RunInTurn({
        {"DrawMe of 0 ... 3600, step 60", [&] {
           grid->SetXScaling(0, 3600, 60);
           grid->DrawMe(&canvas.dc);
         }},
        {"DrawMe of 1.7e9 ... 1.7e9 + 3600, step 60", [&] {
           grid->SetXScaling(kFarAway, kFarAway + 3600, 60);
           grid->DrawMe(&canvas.dc);
         }},
    });
    harness.Print();
    goals.AtMost("DrawMe of an axis at 1.7e9 / the same axis at 0", results[1].medianNs / results[0].medianNs, 2.0);
    page->PreDestroy();
    delete page;
  }
  CSeaBase::Cleanup();
  return goals.Finish();
}
