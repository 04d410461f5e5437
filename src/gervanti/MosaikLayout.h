// The mosaic view's grid: the widths of its columns and heights of its rows
// (the first of each may be held to a fifth of the window), the inset of
// every tile, the tile rectangle of a column and row, and the size class of
// the fonts. Pure arithmetic, so it can be checked by tables.
#pragma once

#include <framework/FrameworkCore.h>

namespace MosaikLayout {

struct Rechteck {
  float x = 0;
  float y = 0;
  float breite = 0;
  float hoehe = 0;
};

struct Raster {
  float ersteSpalte = 0;  // width of column 0
  float spalte = 0;       // width of every other column
  float ersteZeile = 0;   // height of row 0
  float zeile = 0;        // height of every other row
  float einzug = -1;      // the tiles' inset (negative: they shrink by its amount)
  int schriftKlasse = 0;  // 0, 1 or 2: the fonts of 10, 14 and 20 pixels
};

// A breite x hoehe window with columns 0 to maxSpalte and rows 0 to maxZeile.
GERVANTI_API Raster Berechnen(float breite, float hoehe, int maxSpalte, int maxZeile, bool ersteSpalteFix,
                              bool ersteZeileFix);

// The rectangle of the tile at that column and row.
GERVANTI_API Rechteck SteinRechteck(const Raster& raster, int spalte, int zeile);

}  // namespace MosaikLayout
