// Band systems of frequency axes: third octaves (kind 0), octaves (1), semitones (2) and
// critical bands (3). Converts frequencies to band numbers, gives band edges and centres
// and sums a spectrum into its bands.
#pragma once

#include <cstdint>

namespace numeric {

class HOVRANDI_API CTerzKonverter {
public:
  CTerzKonverter() = default;
  CTerzKonverter(const CTerzKonverter&) = default;
  CTerzKonverter& operator=(const CTerzKonverter&) { return *this; }
  CTerzKonverter& operator=(CTerzKonverter&&) { return *this; }

  static float Freq2Terz(float f, int kind);
  static unsigned InTerz(float f, int kind);
  static unsigned MaxBand(int kind);
  static float BandStart(unsigned b, int kind);
  static float BandEnd(unsigned b, int kind);
  static float BandCenter(unsigned b, int kind);
  static unsigned TerzConversion(float* dst, const float* src, std::uint32_t n, float df, bool dB,
                                 int kind);
};

}  // namespace numeric
