// Paints of the trend value display against paints of the hand display of
// the same size: the trend shifts its fixed history arrays and draws up to
// 100 samples per paint, and must take at most 1.5 times a hand's paint.
// Neither takes a heap block of its own for a paint: only GDI+ (and GDI)
// make objects, which the allocation counter does not see.
#include <scope/scope.h>

#include <gdiplus.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "AllocationCounter.h"
#include "BenchHarness.h"
#include "MemoryCanvas.h"

namespace {

constexpr long kPaints = 1000;
constexpr int kBreite = 300, kHoehe = 200;

// One paint as the pane does it: background in scheme colour 3, then the
// display's background and value.
void BenchMalen(CWertAnzeigerBasis& anzeiger, CDC& dc, float wert) {
  const CRect rect(0, 0, kBreite, kHoehe);
  dc.FillSolidRect(&rect, anzeiger.Farbe(3));
  anzeiger.HintergrundZeichnen(&dc, rect, true);
  anzeiger.WertZeichnen(&dc, wert, true);
}

void BenchEinrichten(CWertAnzeigerBasis& a) {
  a.WertebereichSetzen(0.0f, 100.0f);
  a.m_dwFlags = CWertAnzeigerBasis::kZahlZeigen | CWertAnzeigerBasis::kObereGrenzeAktiv |
                CWertAnzeigerBasis::kUntereGrenzeAktiv | CWertAnzeigerBasis::kObereMarkeAktiv;
  a.WertFormatSetzen(3, 1, 2);
  a.GrenzenSetzen(70.0f, 90.0f, 20.0f, 10.0f);
  a.NameSetzen(L"Torque");
  a.EinheitSetzen(L"Nm");
}

// Heap blocks the paints of our own code take.
std::uint64_t BlocksOfPaints(CWertAnzeigerBasis& anzeiger, CDC& dc, int& i) {
  const std::uint64_t before = bench::AllocationCounter::Blocks();
  for (long k = 0; k < kPaints; ++k)
    BenchMalen(anzeiger, dc, 50.0f + 40.0f * std::sin(++i * 0.1f));
  return bench::AllocationCounter::Blocks() - before;
}

}  // namespace

int main() {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 2;
  }
  bench::Goals goals("scope_valuedisplays");
  if (!bench::AllocationCounter::Install())
    goals.Fail("the allocation counter could not be installed");
  {
    // The counter must see what the displays' library takes, not only the
    // program: a trend takes its history arrays when it is made.
    const std::uint64_t before = bench::AllocationCounter::Blocks();
    const CWertAnzeigerVerlauf probe;
    if (bench::AllocationCounter::Blocks() == before)
      goals.Fail("the allocation counter does not see the display library's allocations");
  }
  double ratio = 0;
  std::uint64_t handBlocks = 0, trendBlocks = 0;
  {
    bench::MemoryCanvas leinwand(kBreite, kHoehe);
    CWertAnzeigerZeiger zeiger;
    CWertAnzeigerVerlauf verlauf;
    BenchEinrichten(zeiger);
    BenchEinrichten(verlauf);
    // The trend's history is full from the start, as on a running bench.
    for (int i = 0; i < CWertAnzeigerVerlauf::kKapazitaet; ++i)
      BenchMalen(verlauf, leinwand.dc, 50.0f + 40.0f * std::sin(i * 0.1f));
    bench::Harness harness(9, kPaints);
    int i = 0;
    const bench::Result hand = harness.Run("hand paint 300 x 200", [&] {
      BenchMalen(zeiger, leinwand.dc, 50.0f + 40.0f * std::sin(++i * 0.1f));
    });
    const bench::Result trend = harness.Run("trend paint 300 x 200 (100 samples)", [&] {
      BenchMalen(verlauf, leinwand.dc, 50.0f + 40.0f * std::sin(++i * 0.1f));
    });
    harness.Print();
    if (verlauf.GezeichneteProben() != CWertAnzeigerVerlauf::kKapazitaet)
      goals.Fail("the trend does not draw its whole history");
    ratio = trend.medianNs / hand.medianNs;
    // Counted apart from the timing, whose harness keeps its round times.
    handBlocks = BlocksOfPaints(zeiger, leinwand.dc, i);
    trendBlocks = BlocksOfPaints(verlauf, leinwand.dc, i);
  }
  goals.AtMost("trend paint / hand paint, 300 x 200", ratio, 1.5);
  goals.AtMost("heap blocks of 1,000 trend paints besides GDI+ objects", static_cast<double>(trendBlocks), 0,
               "blocks");
  goals.AtMost("heap blocks of 1,000 hand paints besides GDI+ objects", static_cast<double>(handBlocks), 0,
               "blocks");
  Gdiplus::GdiplusShutdown(token);
  return goals.Finish();
}
