/*
 * Chooses columns, rows and cell size for a number of gauges from the area's proportions, then
 * places single cells in that grid.
 */
#include "scope/gauges/AnzeigerLayout.h"

#include <algorithm>
#include <cmath>

namespace AnzeigerLayout {

// Columns grow with the area's width against its height, in single
// precision as the stored arrangements were computed.
Raster RasterBerechnen(std::size_t n, const CRect& bereich, const Raster& bisher) {
  Raster raster;
  if (n == 0)
    return raster;
  const int w = bereich.Width();
  const int h = bereich.Height();
  if (n == 1) {
    raster.spalten = raster.zeilen = 1;
    raster.zelle = bereich;
    return raster;
  }
  if (w == 0 || h == 0)
    return bisher;
  // Six gauges in 800 by 300 give 2.45 * 0.444 * 2.67 = 2.9, so 3 columns, 2 rows and cells of 266
  // by 150.
  const float mass =
      std::sqrt(static_cast<float>(n)) * 0.6666667f * static_cast<float>(w) * 0.6666667f / static_cast<float>(h);
  raster.spalten = std::min(n, static_cast<std::size_t>(std::max(1.0f, std::ceil(mass))));
  raster.zeilen = (n + raster.spalten - 1) / raster.spalten;
  raster.zelle.SetRect(0, 0, w / static_cast<int>(raster.spalten), h / static_cast<int>(raster.zeilen));
  return raster;
}

CRect ZelleAn(const Raster& raster, const CRect& bereich, std::size_t i) {
  if (raster.spalten == 0 || raster.zeilen == 0)
    return CRect();
  // The step stays fractional, so that rounding losses do not add up: with 800 / 3 the third
  // column starts at 533, not at 2 * 266 = 532.
  const float spaltenSchritt = static_cast<float>(bereich.Width()) / static_cast<float>(raster.spalten);
  const float zeilenSchritt = static_cast<float>(bereich.Height()) / static_cast<float>(raster.zeilen);
  CRect zelle = raster.zelle;
  zelle.OffsetRect(static_cast<int>(static_cast<float>(i % raster.spalten) * spaltenSchritt),
                   static_cast<int>(static_cast<float>(i / raster.spalten) * zeilenSchritt));
  return zelle;
}

}  // namespace AnzeigerLayout
