// The spectrogram window's image in orientation 0: 800 x 600 pixels from
// 1,000 curves of 4,096 samples, against a plain loop that makes the same
// 600 resampling calls and writes one colour byte a pixel; and data too
// coarse for a held X window, which must compute no image at all.
#include "BenchHarness.h"

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>
#include <undrava/SigCurveArray.h>
#include <zandrel/curves/ResampleTool4SigCurve.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::size_t kCurves = 1000;
constexpr std::size_t kSamples = 4096;

void FillArray(CSigCurveArray& array, std::size_t curves, std::size_t samples) {
  array.Expandieren(curves);
  array.AlleKurvenAusstatten(samples);
  for (std::size_t i = 0; i < curves; ++i) {
    CSigCurveExt* curve = array.Kurve(i);
    curve->SetXMinMax(0, static_cast<float>(kSamples));
    curve->ResetVMinMax();
    curve->Date(static_cast<float>(i));
    float* values = curve->FData();
    for (std::size_t k = 0; k < samples; ++k)
      values[k] = std::sin(static_cast<float>(k) * 0.01f + static_cast<float>(i) * 0.02f) * 40.0f;
  }
  array.TBereich(0, static_cast<float>(curves - 1), 1);
}

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  bench::Goals goals("belqora_spectrogram");
  CSigCurveArray data(0);
  FillArray(data, kCurves, kSamples);

  CSpectrogramWnd window;
  window.SetOrientation(0);
  window.DatenZuweisen(&data);
  window.Resize(CSize(kWidth, kHeight), true);
  window.DatenUebernehmen(0);

  // The plain loop: one resampling a pixel line, one byte a pixel.
  CResampleTool4SigCurve resampler;
  CSigCurveExt line(kWidth);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  const float zMin = window.ZMin();
  const float zScale = 32.0f / window.ZSpan();
  bench::Harness harness(15, 20);
  const auto results = harness.RunInTurn({
      {"600 Resample1d calls and a byte a pixel",
       [&] {
         for (int y = 0; y < kHeight; ++y) {
           const CSigCurveExt* curve = data.Kurve(static_cast<std::size_t>(y) * kCurves / kHeight);
           resampler.Resample1d(curve, &line, static_cast<CResampleTool::InterpOpts>(0));
           const float* v = line.FData();
           unsigned char* row = pixels.data() + static_cast<std::size_t>(y) * kWidth;
           for (int x = 0; x < kWidth; ++x) {
             const float c = (v[x] - zMin) * zScale + 0.5f;
             row[x] = static_cast<unsigned char>(c < 0 ? 0 : c > 31 ? 31 : c);
           }
         }
       }},
      {"CSpectrogramWnd image 800 x 600", [&] { window.ComputeImage(0); }},
  });
  harness.Print();
  goals.AtMost("image of 1,000 x 4,096 in 800 x 600 / plain loop", results[1].medianNs / results[0].medianNs, 2.0);

  // Hold the range on a narrow X window; data with a spacing of 64 does
  // not resolve in it.
  CResourceSea& sea = *CSeaBase::ApplicationSea();
  sea.LookupSetInt(L"Bench-S-BereichFesthalten", 1, 0);
  window.Informieren(&sea, L"Bench-S", 1);
  window.XBereichSetzen(100, 101);
  CSigCurveArray coarse(0);
  FillArray(coarse, kCurves, kSamples / 64);
  window.DatenZuweisen(&coarse);
  const auto before = window.RecomputeCount();
  for (int n = 0; n < 100; ++n)
    window.DatenUebernehmen(0);
  goals.AtMost("image computations for 100 coarser arrays with the range held",
               static_cast<double>(window.RecomputeCount() - before), 0, "");
  if (window.XMin() != 100 || window.XMax() != 101)
    goals.Fail("the held X window changed");
  CSeaBase::Cleanup();
  return goals.Finish();
}
