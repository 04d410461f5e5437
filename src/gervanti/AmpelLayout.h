// The traffic-light view's grid: how many columns and rows its fields take
// in a window, the field under a point, and the font height that lets the
// longest name fit a cell. Pure arithmetic, so it can be checked by tables.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

namespace AmpelLayout {

struct Raster {
  int spalten = 1;
  int zeilen = 0;
  float zellBreite = 0;
  float zellHoehe = 0;
};

// Columns grow while the cells would be flatter than 0.15 of their width.
GERVANTI_API Raster RasterBerechnen(int felder, int breite, int hoehe);

// Rows needed for the fields in that many columns (ceiling).
GERVANTI_API int Zeilen(int felder, int spalten);

// Position in the list of the field under (x, y), or -1 below the last
// field or outside the window.
GERVANTI_API int IndexAusPunkt(int felder, int spalten, bool zeilenweise, int breite, int hoehe, int x,
                               int y);

// The next smaller height tried: a tenth less, rounded up.
inline int NaechstKleinereHoehe(int hoehe) { return hoehe - (hoehe + 9) / 10; }

// From the start height down by tenths until the measured text fits the
// cell or the height is 5 or less.
GERVANTI_API int SchriftHoeheAnpassen(int start, float zellBreite, float zellHoehe,
                                      const std::function<SIZE(int)>& messen);

}  // namespace AmpelLayout
