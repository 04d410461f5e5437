// The curve plot's hot paths against plain baselines in the same run: a
// curve of 10⁶ visible samples against one Polyline of its points, 1 % of a
// 10⁷-sample curve against a 10⁵-sample curve drawn whole, the data ranges
// of 100 curves against a plain min/max loop, the HTML export against
// writing the same rows' text, and markers that allocate nothing.
#include "AllocationCounter.h"
#include "BenchHarness.h"
#include "MemoryCanvas.h"

#include <elsket/AtomicFile.h>
#include <fannulo/fannulo.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "zandrel/plot/SigCurvePlot.h"

namespace {

std::unique_ptr<CSigCurve> WavyCurve(std::size_t n, float xmax) {
  auto curve = std::make_unique<CSigCurve>(n);
  curve->SetXMinMax(0, xmax);
  std::uint32_t seed = 7;
  float* samples = curve->FData();
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition. The shift below keeps the upper 24 bits,
    // and dividing by 16777216 (2^24) brings them to 0 up to 1 before 0.5 is taken off.
    seed = seed * 1664525u + 1013904223u;
    samples[i] = static_cast<float>(std::sin(i * 1e-4) + 0.3 * (static_cast<double>(seed >> 8) / 16777216.0 - 0.5));
  }
  curve->SetColor(4);
  return curve;
}

// A plot filling a 1920 × 1080 canvas (19.2 × 10.8 cm) on a page of its own.
struct PlotPage {
  explicit PlotPage(CResourceSea& layout) {
    page = new CGOutputWndContainer;
    page->TheSea(&layout);
    page->Create(L"Page", nullptr);
    // Pages sharing one layout write the same line again, so the two plots of the 1 % case get
    // equal rectangles.
    layout.SetLine(L"P_CGRectangle", L"0 0 10.8 19.2 0");
    plot = new CGSigCurvePlot;
    plot->Create(L"P", page);
    page->AddModule(plot);
    plot->SetColor(RGB(255, 255, 255));
    plot->SetGridProperties(0, 0, 0.03f);
    source = plot->RegisterSource();
  }
  // Empties the plot while its page still exists. Only the page is deleted here; the plot was
  // handed to it with AddModule.
  ~PlotPage() {
    plot->ResetContent(-1);
    page->PreDestroy();
    delete page;
  }
  // A copy would delete the same page a second time.
  PlotPage(const PlotPage&) = delete;
  PlotPage& operator=(const PlotPage&) = delete;
  CGOutputWndContainer* page;
  CGSigCurvePlot* plot;
  int source;
};

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  CResourceSea layout(4001);
  bench::Goals goals("zandrel_curve_plot");
  // One canvas serves both drawing cases, so plot and baseline paint to the same target. Each case
  // has its own block, which ends its plots and curves before the next begins.
  bench::MemoryCanvas canvas(1920, 1080);
  {
    // 10⁶ visible samples: the plot's whole drawing against one Polyline of
    // the same points with the same pen.
    PlotPage p(layout);
    auto curve = WavyCurve(1000000, 1000000);
    p.plot->SetXYScaling(0, 1000000, 100000, -2, 2, 1);
    p.plot->EnterCurve(curve.get(), p.source);
    std::vector<POINT> points(curve->DLen());
    const CSize size = p.plot->PlotAreaSize();
    // Scales the samples as the plot's range does, before any timing, so the baseline pays for
    // drawing alone. Sample 500,000 lands at half the width; a value of -2 gives y = size.cy, 0
    // gives half the height and 2 gives 0.
    for (std::size_t i = 0; i < points.size(); ++i)
      points[i] = POINT{static_cast<LONG>(size.cx / 1e6 * i),
                        static_cast<LONG>(size.cy - size.cy / 4.0 * (curve->FData()[i] + 2))};
    CPen pen(PS_SOLID, 1, p.plot->ColourForIndex(4));
    bench::Harness harness(9, 1);
    const auto results = harness.RunInTurn({
        {"one Polyline of 10^6 precomputed points", [&] {
           CPen* old = canvas.dc.SelectObject(&pen);
           canvas.dc.Polyline(points.data(), static_cast<int>(points.size()));
           // GDI needs the pen out of the device context before it is destroyed.
           canvas.dc.SelectObject(old);
         }},
        {"the plot's drawing of 10^6 visible samples", [&] { p.plot->DrawMe(&canvas.dc); }},
    });
    harness.Print();
    // Results keep the order of the cases, so [0] is the baseline: if the Polyline takes 10 ms,
    // the plot may take 15.
    goals.AtMost("10^6 visible samples / one Polyline of them", results[1].medianNs / results[0].medianNs, 1.5);
  }
  {
    // 1 % of 10⁷ samples against 10⁵ samples drawn whole.
    PlotPage whole(layout);
    auto small = WavyCurve(100000, 100000);
    whole.plot->SetXYScaling(0, 100000, 10000, -2, 2, 1);
    whole.plot->EnterCurve(small.get(), whole.source);
    PlotPage part(layout);
    auto large = WavyCurve(10000000, 10000000);
    // 4,000,000 to 4,100,000 covers 100,000 samples, as many as the small curve shows whole. A
    // ratio near 1 therefore means the cost follows the visible samples, not the curve's length.
    part.plot->SetXYScaling(4000000, 4100000, 10000, -2, 2, 1);
    part.plot->EnterCurve(large.get(), part.source);
    bench::Harness harness(15, 3);
    const auto results = harness.RunInTurn({
        {"a 10^5-sample curve drawn whole", [&] { whole.plot->DrawMe(&canvas.dc); }},
        {"1 % of a 10^7-sample curve", [&] { part.plot->DrawMe(&canvas.dc); }},
    });
    harness.Print();
    goals.AtMost("1 % of 10^7 samples / 10^5 samples whole", results[1].medianNs / results[0].medianNs, 1.2);
    // With the y axis autoscaling, every drawing needs the y range of all
    // 10^7 samples: shown, without a goal.
    whole.plot->SetAutoscale(1, 0, 1);
    part.plot->SetAutoscale(1, 0, 1);
    bench::Harness autoscaled(9, 3);
    const auto withRange = autoscaled.RunInTurn({
        {"a 10^5-sample curve whole, y autoscaled", [&] { whole.plot->DrawMe(&canvas.dc); }},
        {"1 % of a 10^7-sample curve, y autoscaled", [&] { part.plot->DrawMe(&canvas.dc); }},
    });
    autoscaled.Print();
    goals.Report("1 % of 10^7 samples / 10^5 samples whole, y autoscaled",
                 withRange[1].medianNs / withRange[0].medianNs);
  }
  {
    // The data-range step over 100 curves of 10⁵ samples.
    PlotPage p(layout);
    // The plot receives raw pointers; unique_ptr keeps each curve at its address while the vector
    // grows.
    std::vector<std::unique_ptr<CSigCurve>> curves;
    for (int i = 0; i < 100; ++i) {
      curves.push_back(WavyCurve(100000, 100000));
      p.plot->EnterCurve(curves.back().get(), p.source);
    }
    // Writes to a volatile cannot be dropped, which keeps the baseline's loop from being optimised
    // away.
    volatile float sink = 0;
    bench::Harness harness(15, 3);
    const auto results = harness.RunInTurn({
        {"a plain min/max loop over the floats", [&] {
           // Starting from a real sample instead of 0 keeps the range right even if no sample
           // reaches 0.
           float lo = curves[0]->FData()[0];
           float hi = lo;
           for (const auto& curve : curves) {
             const float* samples = curve->FData();
             for (std::size_t i = 0; i < curve->DLen(); ++i) {
               lo = std::min(lo, samples[i]);
               hi = std::max(hi, samples[i]);
             }
           }
           sink = lo + hi;
         }},
        {"the plot's x and y data ranges", [&] {
           float lo = 0, hi = 0;
           p.plot->FindeXBereich(lo, hi);
           p.plot->FindeYBereich(lo, hi);
           sink = lo + hi;
         }},
    });
    harness.Print();
    goals.AtMost("data ranges of 100 x 10^5 samples / a plain min/max loop", results[1].medianNs / results[0].medianNs,
                 1.3);
  }
  {
    // The HTML export of 10⁶ samples against the same rows written in a
    // plain loop.
    PlotPage p(layout);
    auto curve = WavyCurve(1000000, 1000000);
    p.plot->EnterCurve(curve.get(), p.source);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // Both cases write this one path in turn; it is deleted once the timing is over.
    const CString path = CString(folder) + L"zandrel-curve-plot-bench.htm";
    // The "C" locale gives a decimal point whatever the user's settings. It is created outside the
    // timed part.
    _locale_t c = _create_locale(LC_NUMERIC, "C");
    _locale_t user = _create_locale(LC_NUMERIC, "");
    bench::Harness harness(5, 1);
    const auto results = harness.RunInTurn({
        {"the rows' text through CAtomicTextFile", [&] {
           FileIO::CAtomicTextFile file;
           file.Open(path);
           // A row stays below 200 characters, so the text is always terminated; _snwprintf_l adds
           // no null when the buffer is too small.
           wchar_t row[400];
           const float* samples = curve->FData();
           const std::size_t n = curve->DLen();
           for (std::size_t i = 0; i < n; ++i) {
             // Whole numbers up to 16,777,216 are exact in a float, so x equals i for every row.
             const double x = static_cast<float>(i);
             const double y = samples[i];
             _snwprintf_l(row, 400,
                          L"<tr><td align=right x:num=\"%d\">%d</td><td align=right x:num=\"%f\">%g</td>"
                          L"<td align=right x:num=\"%f\">%g</td>",
                          c, static_cast<int>(i), static_cast<int>(i), x, x, y, y);
             file.WriteText(row);
             file.WriteLine(L"</tr>");
           }
           file.Commit();
         }},
        {"the plot's HTML export", [&] { p.plot->ExportHtmlTo(path); }},
    });
    harness.Print();
    _free_locale(c);
    _free_locale(user);
    DeleteFileW(path);
    goals.AtMost("HTML export of 10^6 samples / the same rows in a plain loop",
                 results[1].medianNs / results[0].medianNs, 2.0);
  }
  {
    // Markers cycle through the grid's pool of marks.
    PlotPage p(layout);
    // Made once, so building the text does not count as an allocation of the cycles.
    const CString text = L"1st order";
    // Ten uncounted cycles of the same 50 markers let first-time allocations happen before
    // counting starts.
    for (int round = 0; round < 10; ++round) {
      for (int i = 0; i < 50; ++i)
        p.plot->EnterOrderMarker(p.source, i * 10.0, 1.0 + i, text, i);
      p.plot->RemoveMarkers(p.source);
    }
    // Recorded as a failure of its own, since a count of 0 proves nothing unless the counter is in
    // place.
    if (!bench::AllocationCounter::Install())
      goals.Fail("the allocation counter could not be installed");
    // Only the difference counts, so blocks allocated earlier do not matter.
    const std::uint64_t before = bench::AllocationCounter::Blocks();
    for (int round = 0; round < 1000; ++round) {
      for (int i = 0; i < 50; ++i)
        p.plot->EnterOrderMarker(p.source, i * 10.0, 1.0 + i, text, i);
      p.plot->RemoveMarkers(p.source);
    }
    const std::uint64_t allocations = bench::AllocationCounter::Blocks() - before;
    // The limit is 0: a single allocation within the 50,000 entered markers and 1,000 removals
    // misses the goal.
    goals.AtMost("allocations in 1,000 cycles of 50 order markers", static_cast<double>(allocations), 0.0, "");
  }
  // Runs after the blocks above have closed, when their plots and curves are already gone.
  CSeaBase::Cleanup();
  return goals.Finish();
}
