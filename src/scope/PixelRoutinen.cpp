#include "scope/PixelRoutinen.h"

#include <emmintrin.h>

#include <cstring>

namespace {

// The processor's default rounding (to nearest, ties to even).
inline std::int32_t PixelRunden(float v) { return _mm_cvt_ss2si(_mm_set_ss(v)); }

// Huge values (and NaN, to the lower bound) clamped first, so that the
// marks around a point cannot overflow.
inline std::int32_t PunktRunden(float v) {
  const __m128 begrenzt = _mm_min_ss(_mm_max_ss(_mm_set_ss(v), _mm_set_ss(-16777216.0f)), _mm_set_ss(16777216.0f));
  return _mm_cvt_ss2si(begrenzt);
}

}  // namespace

void KoordinatenMitMarken(const float* paare, float xSkala, float xOffset, float ySkala, float yOffset,
                          std::int32_t* punkte, std::uint32_t anzahl, std::int32_t d) {
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const std::int32_t x = PunktRunden(paare[2 * i] * xSkala + xOffset);
    const std::int32_t y = PunktRunden(paare[2 * i + 1] * ySkala + yOffset);
    std::int32_t* p = punkte + 8 * static_cast<std::size_t>(i);
    p[0] = x, p[1] = y;
    p[2] = x, p[3] = y + d;
    p[4] = x, p[5] = y - d;
    p[6] = x, p[7] = y;
  }
}

void WerteZuFarbIndizes(const float* werte, std::uint32_t anzahl, float unten, float oben, std::uint8_t* indizes,
                        std::uint32_t stufen, std::uint32_t quellSchritt, std::uint32_t zielSchritt) {
  if (!(oben > unten)) {
    // No range to scale over (or a NaN bound): every value gets index 0.
    if (zielSchritt == 1)
      std::memset(indizes, 0, anzahl);
    else
      for (std::uint32_t i = 0; i < anzahl; ++i)
        indizes[static_cast<std::size_t>(i) * zielSchritt] = 0;
    return;
  }
  // levels − 1 as an 8-bit value: 0 levels give 255.
  const float skala = static_cast<float>(static_cast<std::uint8_t>(stufen - 1)) / (oben - unten);
  std::uint32_t i = 0;
  if (quellSchritt == 1 && zielSchritt == 1) {
    // Sixteen at a time; max takes the lower bound for NaN, as the loop below.
    const __m128 lo = _mm_set1_ps(unten);
    const __m128 hi = _mm_set1_ps(oben);
    const __m128 s = _mm_set1_ps(skala);
    auto vier = [&](const float* q) {
      const __m128 v = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(q), lo), hi);
      return _mm_cvtps_epi32(_mm_mul_ps(_mm_sub_ps(v, lo), s));
    };
    for (; i + 16 <= anzahl; i += 16) {
      const float* q = werte + i;
      const __m128i a = _mm_packs_epi32(vier(q), vier(q + 4));
      const __m128i b = _mm_packs_epi32(vier(q + 8), vier(q + 12));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(indizes + i), _mm_packus_epi16(a, b));
    }
  }
  for (; i < anzahl; ++i) {
    float v = werte[static_cast<std::size_t>(i) * quellSchritt];
    if (!(v >= unten))  // NaN too
      v = unten;
    if (v > oben)
      v = oben;
    indizes[static_cast<std::size_t>(i) * zielSchritt] = static_cast<std::uint8_t>(PixelRunden((v - unten) * skala));
  }
}
