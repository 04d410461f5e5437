#include "gervanti/MosaikLayout.h"

#include <algorithm>

namespace {

struct Teilung {
  float erste;
  float andere;
};

// A held first track gets a fifth of the length when that is less than an
// even share; the others share what it leaves. A grid of one track has no
// others to share it (and no division by zero).
Teilung Teilen(float laenge, int maxIndex, bool ersteFix) {
  const int n = std::max(maxIndex, 0);
  const float e = laenge / static_cast<float>(n + 1);
  const float fuenftel = 0.2f * laenge;
  if (ersteFix && fuenftel < e && n > 0)
    return {fuenftel, e + (e - fuenftel) / static_cast<float>(n)};
  if (ersteFix && fuenftel < e)
    return {fuenftel, e};
  return {e, e};
}

}  // namespace

namespace MosaikLayout {

Raster Berechnen(float breite, float hoehe, int maxSpalte, int maxZeile, bool ersteSpalteFix, bool ersteZeileFix) {
  const Teilung spalten = Teilen(breite, maxSpalte, ersteSpalteFix);
  const Teilung zeilen = Teilen(hoehe, maxZeile, ersteZeileFix);
  Raster r;
  r.ersteSpalte = spalten.erste;
  r.spalte = spalten.andere;
  r.ersteZeile = zeilen.erste;
  r.zeile = zeilen.andere;
  // Tiles always stand at least two thirds of a pixel apart.
  const float einzug = -std::min(0.045f * r.ersteZeile, 0.025f * r.ersteSpalte);
  r.einzug = std::min(einzug, -0.6667f);
  r.schriftKlasse = r.ersteSpalte > 120 ? 2 : (r.ersteSpalte > 70 ? 1 : 0);
  return r;
}

Rechteck SteinRechteck(const Raster& raster, int spalte, int zeile) {
  Rechteck s;
  s.x = spalte == 0 ? 0 : raster.ersteSpalte + static_cast<float>(spalte - 1) * raster.spalte;
  s.breite = spalte == 0 ? raster.ersteSpalte : raster.spalte;
  s.y = zeile == 0 ? 0 : raster.ersteZeile + static_cast<float>(zeile - 1) * raster.zeile;
  s.hoehe = zeile == 0 ? raster.ersteZeile : raster.zeile;
  return s;
}

}  // namespace MosaikLayout
