// Helpers of the value display tests: a display painted into a memory
// canvas the way its pane paints it (background in scheme colour 3, then
// background and value), colour comparisons with a tolerance for
// anti-aliased edges, and points on a circle.
#pragma once

#include <scope/scope.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "support/DibCanvas.h"

namespace wertanzeiger {

inline void Malen(CWertAnzeigerBasis& anzeiger, DibCanvas& canvas, const CRect& rect, float wert, bool ok = true) {
  canvas.dc.FillSolidRect(&rect, anzeiger.Farbe(3));
  anzeiger.HintergrundZeichnen(&canvas.dc, rect, ok);
  anzeiger.WertZeichnen(&canvas.dc, wert, ok);
}

inline void Malen(CWertAnzeigerBasis& anzeiger, DibCanvas& canvas, float wert, bool ok = true) {
  Malen(anzeiger, canvas, CRect(0, 0, canvas.Width(), canvas.Height()), wert, ok);
}

// Every channel within the tolerance.
inline bool Nahe(COLORREF a, COLORREF b, int toleranz = 24) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= toleranz && std::abs(GetGValue(a) - GetGValue(b)) <= toleranz &&
         std::abs(GetBValue(a) - GetBValue(b)) <= toleranz;
}

// The pixel at the angle (GDI+ degrees: clockwise from the positive x axis)
// and radius around the centre.
inline COLORREF PixelImWinkel(const DibCanvas& canvas, float cx, float cy, float grad, float radius) {
  const float rad = grad * 3.14159265f / 180.0f;
  return canvas.Pixel(static_cast<int>(std::lround(cx + radius * std::cos(rad))),
                      static_cast<int>(std::lround(cy + radius * std::sin(rad))));
}

struct Farbtext {
  COLORREF c;
};
inline std::ostream& operator<<(std::ostream& out, Farbtext f) {
  return out << "RGB(" << int{GetRValue(f.c)} << ", " << int{GetGValue(f.c)} << ", " << int{GetBValue(f.c)} << ")";
}

}  // namespace wertanzeiger
