// The grid in which the gauge manager arranges its occupied gauges: columns
// and rows for their number and the area's shape, the cell size, and the
// place of each gauge in grid order (row by row, left to right).
#pragma once

#include <framework/framework.h>

#include <cstddef>

namespace AnzeigerLayout {

struct Raster {
  std::size_t spalten = 0;
  std::size_t zeilen = 0;
  CRect zelle;  // (0, 0, width, height) of a cell
};

// The grid of n gauges in the area; an area without width or height keeps
// the previous grid.
SCOPE_API Raster RasterBerechnen(std::size_t n, const CRect& bereich, const Raster& bisher);
// The cell of the gauge at place i of the grid.
SCOPE_API CRect ZelleAn(const Raster& raster, const CRect& bereich, std::size_t i);

}  // namespace AnzeigerLayout
