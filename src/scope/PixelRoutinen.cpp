#include "scope/PixelRoutinen.h"

#include <cmath>

namespace {

// The processor's default rounding (to nearest, ties to even).
inline std::int32_t PixelRunden(float v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

}  // namespace

void KoordinatenMitMarken(const float* paare, float xSkala, float xOffset, float ySkala, float yOffset,
                          std::int32_t* punkte, std::uint32_t anzahl, std::int32_t d) {
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const std::int32_t x = PixelRunden(paare[2 * i] * xSkala + xOffset);
    const std::int32_t y = PixelRunden(paare[2 * i + 1] * ySkala + yOffset);
    std::int32_t* p = punkte + 8 * static_cast<std::size_t>(i);
    p[0] = x, p[1] = y;
    p[2] = x, p[3] = y + d;
    p[4] = x, p[5] = y - d;
    p[6] = x, p[7] = y;
  }
}

void WerteZuFarbIndizes(const float* werte, std::uint32_t anzahl, float unten, float oben, std::uint8_t* indizes,
                        std::uint32_t stufen, std::uint32_t quellSchritt, std::uint32_t zielSchritt) {
  // levels − 1 as an 8-bit value: 0 levels give 255.
  const float skala = static_cast<float>(static_cast<std::uint8_t>(stufen - 1)) / (oben - unten);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    float v = werte[static_cast<std::size_t>(i) * quellSchritt];
    if (!(v >= unten))  // NaN too
      v = unten;
    if (v > oben)
      v = oben;
    indizes[static_cast<std::size_t>(i) * zielSchritt] = static_cast<std::uint8_t>(PixelRunden((v - unten) * skala));
  }
}
