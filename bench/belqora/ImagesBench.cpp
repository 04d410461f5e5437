// A colour-index image painted 1:1 through the area (the palette made and
// realised at every paint, DrawDib drawing), against StretchDIBits of the
// same bitmap into the same 32-bit memory DC in a plain loop.
#include "BenchHarness.h"
#include "MemoryCanvas.h"

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  bench::Goals goals("belqora_images");
  CDibArea area;
  area.Resize(CSize(kWidth, kHeight), true);  // filled with the ramp
  bench::MemoryCanvas canvas(kWidth, kHeight);
  BITMAPINFO* info = area.Dib()->BitmapInfo();
  const CRect target(0, 0, kWidth, kHeight);
  bench::Harness harness(15, 20);
  const auto results = harness.RunInTurn({
      {"StretchDIBits of the same bitmap", [&] {
         StretchDIBits(canvas.dc.GetSafeHdc(), 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, area.Bits(), info,
                       DIB_RGB_COLORS, SRCCOPY);
         GdiFlush();
       }},
      {"CDibArea::Paint 1:1", [&] {
         area.Paint(&canvas.dc, target, false);
         GdiFlush();
       }},
  });
  harness.Print();
  goals.AtMost("Paint of a 1,200 x 800 image / StretchDIBits", results[1].medianNs / results[0].medianNs, 1.5);
  CSeaBase::Cleanup();
  return goals.Finish();
}
