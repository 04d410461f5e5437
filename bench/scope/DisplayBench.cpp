// The display's per-sample and per-image work against the plainest baselines:
// colour indices of 10^7 floats against a memcpy of the source, the scroll
// of a 1920 x 1080 image against one memmove of its rows, and an autoscale
// over 100 vectors of 10^5 samples against a plain min/max loop over them.
// "display [indices|shift|autoscale]" runs one part.
#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;
using bench::Result;

void DisplayIndizes(Goals& goals) {
  constexpr std::uint32_t kAnzahl = 10000000;
  std::vector<float> werte(kAnzahl);
  for (std::uint32_t i = 0; i < kAnzahl; ++i)
    werte[i] = std::sin(static_cast<float>(i) * 0.001f) * 1.2f;  // some beyond both bounds
  std::vector<float> kopie(kAnzahl);
  std::vector<std::uint8_t> indizes(kAnzahl);
  Harness harness(9, 1);
  const Result& basis = harness.Run("memcpy of the source", [&] {
    std::memcpy(kopie.data(), werte.data(), kAnzahl * sizeof(float));
    DoNotOptimize(kopie.data());
  });
  const double basisNs = basis.medianNs;
  const Result r = harness.Run("WerteZuFarbIndizes, 32 levels", [&] {
    WerteZuFarbIndizes(werte.data(), kAnzahl, -1.0f, 1.0f, indizes.data(), 32, 1, 1);
    DoNotOptimize(indizes.data());
  });
  harness.Print();
  // The baseline reads and writes 40 MB, 4 bytes a value; the conversion reads the same 40 MB but
  // writes one byte a value, 10 MB.
  goals.AtMost("WerteZuFarbIndizes of 10^7 floats / memcpy of the source", r.medianNs / basisNs, 3.0);
}

void DisplayVerschieben(Goals& goals) {
  CDib256 bild;
  if (!bild.Resize(1920, 1080)) {
    goals.Fail("the image could not be sized");
    return;
  }
  bild.CreateTestImage(1920, 0);
  // Shifting by one row keeps 1079 of the 1080 rows, so the baseline moves just those. At a stride
  // of 1920 bytes that is 1079 * 1920 = 2,071,680 bytes.
  const std::size_t bytes = static_cast<std::size_t>(1080 - 1) * bild.Stride();
  // A buffer of its own, as large as the image. Filling it touches its memory before the timing
  // starts, and the memmove leaves the image alone.
  std::vector<std::uint8_t> zeilen(static_cast<std::size_t>(1080) * bild.Stride(), 7);
  Harness harness(15, 1);
  const Result& basis = harness.Run("memmove of the rows", [&] {
    std::memmove(zeilen.data() + bild.Stride(), zeilen.data(), bytes);
    DoNotOptimize(zeilen.data());
  });
  const double basisNs = basis.medianNs;
  const Result r = harness.Run("CDib256::ShiftImage(1), 1920 x 1080", [&] {
    bild.ShiftImage(1);
    DoNotOptimize(bild.PixelRow(0));
  });
  harness.Print();
  goals.AtMost("ShiftImage of 1920 x 1080 / one memmove of those rows", r.medianNs / basisNs, 1.1);
}

void DisplayAutoscale(Goals& goals) {
  constexpr int kVektoren = 100;
  constexpr int kWerte = 100000;
  std::vector<std::unique_ptr<CVisDataVector>> vektoren;
  std::vector<float> werte(kWerte);
  for (int v = 0; v < kVektoren; ++v) {
    // Vector v swings between about -(v + 1) and v + 1, so the extremes grow from 1 to 100 and the
    // common range is known only once the last vector has been looked at.
    for (int i = 0; i < kWerte; ++i)
      werte[static_cast<std::size_t>(i)] = std::sin(static_cast<float>(i + v) * 0.01f) * static_cast<float>(v + 1);
    vektoren.push_back(std::make_unique<CVisDataVector>());
    vektoren.back()->CopyCurve(werte.data(), kWerte, 0.0f, 0.001f);
  }
  CnScope scope;
  scope.KurvenStapelBeginnen();
  for (const auto& v : vektoren)
    scope.NeueKurveAnmelden(v.get(), false, 0, 0, -1);
  scope.KurvenStapelAbschliessen();

  Harness harness(9, 1);
  float lo = 0.0f;
  float hi = 0.0f;
  const Result& basis = harness.Run("plain min/max loop over the samples", [&] {
    // Starting at the first sample instead of 0 keeps the result right when all samples lie on one
    // side of zero, and resets both bounds for each repetition.
    lo = vektoren[0]->FData()[0];
    hi = lo;
    for (const auto& v : vektoren) {
      const float* d = v->FData();
      for (int i = 0; i < kWerte; ++i) {
        lo = std::min(lo, d[i]);
        hi = std::max(hi, d[i]);
      }
    }
    DoNotOptimize(&lo);
    DoNotOptimize(&hi);
  });
  const double basisNs = basis.medianNs;
  const Result r = harness.Run("AutoscaleAusfuehren(7, -1)", [&] { scope.AutoscaleAusfuehren(7, -1); });
  harness.Print();
  const auto y = scope.Skalenbereich(2);
  // The range may be wider than the samples, so it is tested for holding them, not for equality.
  // Written as a negation, the test also fails when a bound is NaN. lo and hi come from the
  // baseline's last run, so the baseline has to run first.
  if (!(y.first <= lo && y.second >= hi))
    goals.Fail("the autoscaled y range does not hold the samples");
  goals.AtMost("AutoscaleAusfuehren over 100 x 10^5 samples / plain min/max loop", r.medianNs / basisNs, 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  // Without an argument teil is empty and the three parts run one after the other, all reporting
  // to the same goals.
  const std::string teil = argc > 1 ? argv[1] : "";
  Goals goals("scope_display");
  if (teil.empty() || teil == "indices")
    DisplayIndizes(goals);
  if (teil.empty() || teil == "shift")
    DisplayVerschieben(goals);
  if (teil.empty() || teil == "autoscale")
    DisplayAutoscale(goals);
  return goals.Finish();
}
