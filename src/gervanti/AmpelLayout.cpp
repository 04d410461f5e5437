/*
 * Splits a window into cells by adding columns one at a time, and turns a point back into a field
 * index using the same row count, so that hits agree with the grid.
 */
#include "gervanti/AmpelLayout.h"

namespace AmpelLayout {

int Zeilen(int felder, int spalten) { return spalten > 0 ? (felder + spalten - 1) / spalten : 0; }

Raster RasterBerechnen(int felder, int breite, int hoehe) {
  Raster raster;
  for (;;) {
    raster.zellBreite = static_cast<float>(breite) / static_cast<float>(raster.spalten);
    raster.zeilen = Zeilen(felder, raster.spalten);
    // No fields: one row, so that the cell height stays finite.
    raster.zellHoehe = static_cast<float>(hoehe) / static_cast<float>(raster.zeilen > 0 ? raster.zeilen : 1);
    // Ten fields in 400 x 200: one column gives cells of 400 x 20 (below 60), two give 200 x 40,
    // which is enough. Columns stop at the field count, so the loop ends.
    if (raster.zellHoehe < 0.15f * raster.zellBreite && raster.spalten < felder)
      ++raster.spalten;
    else
      return raster;
  }
}

int IndexAusPunkt(int felder, int spalten, bool zeilenweise, int breite, int hoehe, int x, int y) {
  if (felder <= 0 || spalten <= 0 || breite <= 0 || hoehe <= 0 || x < 0 || y < 0 || x >= breite || y >= hoehe)
    return -1;
  const int zeilen = Zeilen(felder, spalten);
  const int zeile = zeilen * y / hoehe;
  const int spalte = spalten * x / breite;
  const int index = zeilenweise ? zeile * spalten + spalte : zeile + zeilen * spalte;
  return index < felder ? index : -1;
}

int SchriftHoeheAnpassen(int start, float zellBreite, float zellHoehe, const std::function<SIZE(int)>& messen) {
  int hoehe = start;
  SIZE groesse = messen(hoehe);
  // The height returned is the last one measured, so a font that messen builds is left matching
  // it.
  while ((static_cast<float>(groesse.cx) > zellBreite || static_cast<float>(groesse.cy) > zellHoehe) && hoehe > 5) {
    hoehe = NaechstKleinereHoehe(hoehe);
    groesse = messen(hoehe);
  }
  return hoehe;
}

}  // namespace AmpelLayout
