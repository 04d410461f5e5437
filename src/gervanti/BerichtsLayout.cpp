/*
 * Fits report columns to measured text widths, picks result colours, shortens the title until it
 * fits and finds the row under a point. Nothing is kept between calls: the caller passes in
 * measured widths, a measuring function or recorded row tops.
 */
#include "gervanti/BerichtsLayout.h"

#include <sivrane/Farbtabellen.h>

#include <algorithm>
#include <cstdarg>
#include <cwchar>

namespace BerichtsLayout {

std::array<float, 10> Spalten(float W, float w1, float w2) {
  std::array<float, 10> x{0,        W * 0.07f, W * 0.39f, W * 0.45f, W * 0.52f,
                          W * 0.58f, W * 0.65f, W * 0.71f, W * 0.73f, W * 1.0f};
  // The code column fits "(2345)", but is not much wider.
  if (w1 > x[1] - x[0])
    x[1] = x[0] + w1;
  // For W = 200 and w1 = 8 the first column shrinks from 14 to 12, and boundaries 1 to 8 move left
  // by 2. x[9] stays at W, so the last column gains the space.
  if (x[1] - x[0] > 1.5f * w1) {
    const float d = (x[1] - x[0]) - 1.5f * w1;
    for (int i = 1; i <= 8; ++i)
      x[i] -= d;
  }
  // Likewise the value column for "(2345.6)".
  if (w2 > x[3] - x[2]) {
    const float d = w2 - (x[3] - x[2]);
    x[2] -= d;
    x[4] += d;
    x[5] += d;
    x[6] += d;
    x[7] += 2 * d;
    x[8] += 2 * d;
  }
  if (x[3] - x[2] > 1.5f * w2) {
    const float e = (x[3] - x[2]) - 1.5f * w2;
    // x[3] stays put. Continuing that example with w2 = 6, the value column shrinks from 12 to 9
    // and x[2] moves from 76 to 79; x[5] becomes 108, and x[6] to x[8] follow as 116, 125 and 129.
    x[2] += e;
    x[4] -= e;
    x[5] -= 2 * e;
    x[6] = x[5] + w1;
    x[7] = x[6] + 1.5f * w2;
    x[8] = x[7] + 0.02f * W;
  }
  return x;
}

unsigned long ErgebnisFarbe(int farbe, bool durchscheinend) {
  // Maps the result index to an entry of the shared colour table, whose order differs.
  static constexpr int kPalette[7] = {1, 3, 4, 5, 2, 15, 7};
  if (farbe < 0 || farbe > 6)
    return 0x0FFFFFFFUL;
  return Farbtabellen::ArgbFarbe(kPalette[farbe], durchscheinend ? 100 : 255);
}

void Formatieren(wchar_t* ziel, size_t laenge, const wchar_t* muster, ...) {
  if (!ziel || laenge == 0)
    return;
  va_list args;
  va_start(args, muster);
  const int n = _vsnwprintf(ziel, laenge - 1, muster, args);
  va_end(args);
  // _vsnwprintf leaves a cut text unterminated.
  if (n < 0 || static_cast<size_t>(n) >= laenge - 1)
    ziel[laenge - 1] = 0;
}

CString Titel(const CString& k1, const CString& k2, const CString& k3, const CString& k4, const CString& k5,
              float breite, const std::function<float(const CString&)>& breiteVon) {
  wchar_t puffer[kTitelLaenge];
  // A base type that is empty or repeats the type is left out.
  const bool basis = !k3.IsEmpty() && k3 != k2;
  if (basis)
    Formatieren(puffer, kTitelLaenge, L"%s   %s [%s]   %s", k1.GetString(), k2.GetString(), k3.GetString(),
                k4.GetString());
  else
    Formatieren(puffer, kTitelLaenge, L"%s   %s   %s", k1.GetString(), k2.GetString(), k4.GetString());
  // The time is not part of the returned text; only its width is kept free.
  const float zeit = breiteVon(k5);
  if (breite >= breiteVon(puffer) + zeit)
    return puffer;
  if (basis)
    Formatieren(puffer, kTitelLaenge, L"%s [%s]  %s", k2.GetString(), k3.GetString(), k4.GetString());
  else
    Formatieren(puffer, kTitelLaenge, L"%s  %s", k2.GetString(), k4.GetString());
  if (breite >= breiteVon(puffer) + zeit)
    return puffer;
  // The last form is returned unmeasured and may still be too wide.
  Formatieren(puffer, kTitelLaenge, L"%s  %s", k2.GetString(), k4.GetString());
  return puffer;
}

int ZeileAusY(const std::vector<int>& zeilen, float h, int y) {
  // The last top at or above y.
  auto it = std::upper_bound(zeilen.begin(), zeilen.end(), y);
  if (it == zeilen.begin())
    return -1;
  --it;
  // Tops 10 and 30 with h = 15: y = 24 gives row 0, while y = 27 falls into the gap and gives -1.
  if (static_cast<float>(y) < static_cast<float>(*it) + h)
    return static_cast<int>(it - zeilen.begin());
  return -1;
}

}  // namespace BerichtsLayout
