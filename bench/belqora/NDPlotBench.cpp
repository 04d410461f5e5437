// The N-dimensional plot's cells: DatenMalen of a field of 100,000 cells
// (250 curves of 400 samples, ellipses sized by value, colours through the
// table) into a 32-bit memory DC, against the same 100,000 ellipses at the
// same places drawn with one pre-made brush in a plain loop.
#include "BenchHarness.h"
#include "MemoryCanvas.h"

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>
#include <undrava/undrava.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;
constexpr std::size_t kCurves = 250;
constexpr std::size_t kPoints = 400;

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  bench::Goals goals("belqora_ndplot");
  {
    CResourceSea sea(4001);
    sea.SetLine(L"Bench_CGRectangle", L"0 0 8 10 0");
    CGSigNDPlot plot;
    plot.TheSea(&sea);
    plot.Create(L"Bench", nullptr);
    // Every sample above the lowest 3 %, so that every one is a cell.
    auto field = std::make_unique<CSigCurveArray>(static_cast<int>(kCurves));
    for (std::size_t c = 0; c < kCurves; ++c) {
      CSigCurveExt curve(kPoints);
      curve.SetXMinMax(0.0f, static_cast<float>(kPoints));
      for (std::size_t j = 0; j < kPoints; ++j)
        curve.SetAt(j, 0.05f + 0.95f * static_cast<float>((c * 7 + j * 13) % 101) / 100.0f);
      curve.ResetVMinMax();
      curve.Date(static_cast<float>(c));
      field->KurveSetzen(c, &curve);
    }
    field->TBereich(0.0f, static_cast<float>(kCurves - 1), 1.0f);
    plot.SetAutoscale(1, 1, 1);
    plot.NeueDatenAnmelden(field.get(), false);
    plot.m_zFixed = 1;
    plot.m_zMin = 0.0f;
    plot.m_zMax = 1.0f;
    plot.m_cellShape = 1;
    bench::MemoryCanvas canvas(kWidth, kHeight);
    plot.OnDraw(&canvas.dc);  // the plot area's size
    plot.EnterPlotArea(&canvas.dc);

    // The same ellipses as boxes, made before the timing.
    float tHalf = 0;
    float pointHalf = 0;
    plot.FeldgroessenFinden(tHalf, pointHalf);
    std::vector<CRect> boxes;
    boxes.reserve(kCurves * kPoints);
    for (std::size_t c = 0; c < kCurves; ++c) {
      const CSigCurveExt* curve = field->Kurve(c);
      for (std::size_t j = 0; j < kPoints; ++j) {
        const float v = (*curve)[j];
        const CPoint centre = plot.ScalePoint(curve->Date(), static_cast<double>(j), true);
        const CSize half = plot.ScaleSize(tHalf * v, pointHalf * v);
        const int w = std::max<int>(2, half.cx);
        const int h = std::max<int>(2, half.cy);
        boxes.emplace_back(centre.x - w, centre.y - h, centre.x + w + 1, centre.y + h + 1);
      }
    }
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    const HDC dc = canvas.dc.GetSafeHdc();
    bench::Harness harness(9, 3);
    const auto results = harness.RunInTurn({
        {"100,000 ellipses with one brush", [&] {
           HGDIOBJ old = SelectObject(dc, brush);
           for (const CRect& box : boxes)
             Ellipse(dc, box.left, box.top, box.right, box.bottom);
           SelectObject(dc, old);
           GdiFlush();
         }},
        {"DatenMalen of 100,000 cells", [&] {
           plot.DatenMalen(&canvas.dc, field.get());
           GdiFlush();
         }},
    });
    harness.Print();
    goals.AtMost("DatenMalen of 100,000 cells / the same ellipses with one brush",
                 results[1].medianNs / results[0].medianNs, 2.0);
    plot.LeavePlotArea(&canvas.dc);
    DeleteObject(brush);
    plot.DatenAbmelden();
  }
  CSeaBase::Cleanup();
  return goals.Finish();
}
