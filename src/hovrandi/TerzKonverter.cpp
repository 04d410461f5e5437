#include "hovrandi/TerzKonverter.h"

#include <cmath>

namespace numeric {

namespace {

// Band edges: band b runs from edge b-1 to edge b, band 0 from 0 Hz to edge 0. The values
// of the musical systems (27.5 Hz times powers of 2^(1/3), 2 and 2^(1/12)) are rounded to
// three decimals. Centres are indexed by band; the entry of band 0 is never returned.
const float kThirdOctaveEdges[37] = {
    27.5f, 34.648f, 43.654f, 55.0f, 69.296f, 87.307f, 110.0f, 138.591f,
    174.614f, 220.0f, 277.183f, 349.228f, 440.0f, 554.365f, 698.456f, 880.0f,
    1108.731f, 1396.913f, 1760.0f, 2217.461f, 2793.826f, 3520.0f, 4434.922f, 5587.652f,
    7040.0f, 8869.844f, 11175.303f, 14080.0f, 17739.688f, 22350.607f, 28160.0f, 35479.377f,
    44701.214f, 56320.0f, 70958.754f, 89402.427f, 112640.0f,
};
const float kThirdOctaveCentres[37] = {
    0.0f, 30.868f, 38.891f, 48.999f, 61.735f, 77.782f, 97.999f, 123.471f,
    155.563f, 195.998f, 246.942f, 311.127f, 391.995f, 493.883f, 622.254f, 783.991f,
    987.767f, 1244.508f, 1567.982f, 1975.533f, 2489.016f, 3135.963f, 3951.066f, 4978.032f,
    6271.927f, 7902.133f, 9956.063f, 12543.854f, 15804.266f, 19912.127f, 25087.708f, 31608.531f,
    39824.254f, 50175.416f, 63217.063f, 79648.508f, 100350.832f,
};
const float kOctaveEdges[13] = {
    27.5f, 55.0f, 110.0f, 220.0f, 440.0f, 880.0f, 1760.0f, 3520.0f,
    7040.0f, 14080.0f, 28160.0f, 56320.0f, 112640.0f,
};
const float kOctaveCentres[13] = {
    0.0f, 38.891f, 77.782f, 155.563f, 311.127f, 622.254f, 1244.508f, 2489.016f,
    4978.032f, 9956.063f, 19912.127f, 39824.254f, 79648.508f,
};
const float kSemitoneEdges[145] = {
    27.5f, 29.135f, 30.868f, 32.703f, 34.648f, 36.708f, 38.891f, 41.203f,
    43.654f, 46.249f, 48.999f, 51.913f, 55.0f, 58.27f, 61.735f, 65.406f,
    69.296f, 73.416f, 77.782f, 82.407f, 87.307f, 92.499f, 97.999f, 103.826f,
    110.0f, 116.541f, 123.471f, 130.813f, 138.591f, 146.832f, 155.563f, 164.814f,
    174.614f, 184.997f, 195.998f, 207.652f, 220.0f, 233.082f, 246.942f, 261.626f,
    277.183f, 293.665f, 311.127f, 329.628f, 349.228f, 369.994f, 391.995f, 415.305f,
    440.0f, 466.164f, 493.883f, 523.251f, 554.365f, 587.33f, 622.254f, 659.255f,
    698.456f, 739.989f, 783.991f, 830.609f, 880.0f, 932.328f, 987.767f, 1046.502f,
    1108.731f, 1174.659f, 1244.508f, 1318.51f, 1396.913f, 1479.978f, 1567.982f, 1661.219f,
    1760.0f, 1864.655f, 1975.533f, 2093.005f, 2217.461f, 2349.318f, 2489.016f, 2637.02f,
    2793.826f, 2959.955f, 3135.963f, 3322.438f, 3520.0f, 3729.31f, 3951.066f, 4186.009f,
    4434.922f, 4698.636f, 4978.032f, 5274.041f, 5587.652f, 5919.911f, 6271.927f, 6644.875f,
    7040.0f, 7458.62f, 7902.133f, 8372.018f, 8869.844f, 9397.273f, 9956.063f, 10548.082f,
    11175.303f, 11839.822f, 12543.854f, 13289.75f, 14080.0f, 14917.24f, 15804.266f, 16744.036f,
    17739.688f, 18794.545f, 19912.127f, 21096.164f, 22350.607f, 23679.643f, 25087.708f, 26579.501f,
    28160.0f, 29834.481f, 31608.531f, 33488.072f, 35479.377f, 37589.09f, 39824.254f, 42192.327f,
    44701.214f, 47359.286f, 50175.416f, 53159.001f, 56320.0f, 59668.961f, 63217.063f, 66976.145f,
    70958.754f, 75178.181f, 79648.508f, 84384.655f, 89402.427f, 94718.572f, 100350.832f, 106318.003f,
    112640.0f,
};
// Critical bands: 510 Hz stands twice, so band 6 spans no frequency.
const float kCriticalBandEdges[29] = {
    20.0f, 100.0f, 200.0f, 300.0f, 400.0f, 510.0f, 510.0f, 630.0f,
    770.0f, 920.0f, 1080.0f, 1270.0f, 1480.0f, 1720.0f, 2000.0f, 2320.0f,
    2700.0f, 3150.0f, 3700.0f, 4400.0f, 5300.0f, 6400.0f, 7700.0f, 9500.0f,
    12000.0f, 15500.0f, 20500.0f, 27000.0f, 112640.0f,
};
const float kCriticalBandCentres[29] = {
    10.0f, 60.0f, 150.0f, 250.0f, 350.0f, 450.0f, 570.0f, 700.0f,
    840.0f, 1000.0f, 1170.0f, 1370.0f, 1600.0f, 1850.0f, 2150.0f, 2500.0f,
    2900.0f, 3400.0f, 4000.0f, 4800.0f, 5800.0f, 7000.0f, 8500.0f, 10500.0f,
    13500.0f, 18000.0f, 23500.0f, 56000.0f, 150000.0f,
};

struct BandTable {
  const float* edges;
  const float* centres;  // null for semitones: their centre is the mean of the edges
  unsigned count;
};

// Kind 0 and every unknown kind use the third octaves.
BandTable TableOf(int kind) {
  switch (kind) {
    case 1: return {kOctaveEdges, kOctaveCentres, 13};
    case 2: return {kSemitoneEdges, nullptr, 145};
    case 3: return {kCriticalBandEdges, kCriticalBandCentres, 29};
    default: return {kThirdOctaveEdges, kThirdOctaveCentres, 37};
  }
}

bool IsKnownKind(int kind) { return kind >= 0 && kind <= 3; }

// The doubles nearest to 2^(1/12) and 2^(1/3).
const double kSemitoneFactor = 1.0594630943592952646;
const double kThirdOctaveFactor = 1.2599210498948731648;

// Level sums work with e^(k·L) = 10^(L/10).
const double kLevelFactor = 0.23025851;

// Truncation toward zero into an unsigned band number; NaN and values below 0 give 0,
// values beyond the unsigned range the largest number.
unsigned TruncateToBand(float t) {
  if (!(t >= 0.0f))
    return 0;
  if (t >= 4294967295.0f)
    return 4294967295u;
  return static_cast<unsigned>(t);
}

}  // namespace

float CTerzKonverter::Freq2Terz(float f, int kind) {
  if (f <= 20.0f)
    return 0.0f;
  const double fd = f;
  switch (kind) {
    case 3: {
      const double q = fd / 7500.0;
      return static_cast<float>(13.0 * std::atan(0.00076 * fd) + 3.5 * std::atan(q * q));
    }
    case 2: return static_cast<float>(std::log(fd / 27.5) / std::log(kSemitoneFactor));
    case 1: return static_cast<float>(std::log(fd / 27.5) / std::log(2.0));
    default: return static_cast<float>(std::log(fd / 27.5) / std::log(kThirdOctaveFactor));
  }
}

// For the musical systems the band whose range holds f, counted as the band tables count
// (band 0 below 27.5 Hz). Below 27.5 Hz the logarithm alone would give 1 up to 20 Hz and
// 0, 1 or a wrapped negative number between 20 and 27.5 Hz; all of that range is band 0.
// Critical bands give the integer part of the band rate, counted from 0.
unsigned CTerzKonverter::InTerz(float f, int kind) {
  const float t = Freq2Terz(f, kind);
  if (kind == 3)
    return TruncateToBand(t);
  if (!(f >= 27.5f))
    return 0;
  return TruncateToBand(t) + 1;
}

unsigned CTerzKonverter::MaxBand(int kind) {
  switch (kind) {
    case 0: return 37;
    case 1: return 13;
    case 3: return 29;
    default: return 145;
  }
}

float CTerzKonverter::BandStart(unsigned b, int kind) {
  if (b == 0)
    return 0.0f;
  if (!IsKnownKind(kind))
    return 112640.0f;
  const BandTable t = TableOf(kind);
  return b - 1 < t.count ? t.edges[b - 1] : t.edges[t.count - 1];
}

float CTerzKonverter::BandEnd(unsigned b, int kind) {
  if (!IsKnownKind(kind))
    return 225280.0f;
  const BandTable t = TableOf(kind);
  return b < t.count ? t.edges[b] : t.edges[t.count - 1];
}

float CTerzKonverter::BandCenter(unsigned b, int kind) {
  if (b == 0)
    return 0.0f;
  if (!IsKnownKind(kind))
    return 159297.02f;
  const BandTable t = TableOf(kind);
  if (b >= t.count)
    return t.edges[t.count - 1];
  if (t.centres == nullptr)
    return (t.edges[b - 1] + t.edges[b]) * 0.5f;
  return t.centres[b];
}

// Sums the bins of a spectrum (bin j at j·df) into bands, walking the bins once. A bin on
// an edge belongs to the band above it; bins at or beyond the last edge are left out. In
// dB mode the bins are levels and a band gets their energetic sum, formed relative to the
// first bin's level so the exponentials stay in range; a band 90 dB or more below that
// reference (relative sum not above 1e-9) gets 0. Bands that took no bin are bridged by a
// straight line between the nearest bands with bins on both sides.
unsigned CTerzKonverter::TerzConversion(float* dst, const float* src, std::uint32_t n, float df,
                                        bool dB, int kind) {
  if (n == 0 || df == 0.0f)
    return 0;
  const BandTable t = TableOf(kind);
  const double reference = dB ? std::exp(kLevelFactor * src[0]) : 1.0;
  bool tookBins[145];
  std::uint32_t j = 0;
  unsigned written = 0;
  for (unsigned i = 0; i < t.count; ++i) {
    if (j >= n)
      break;
    const std::uint32_t first = j;
    float sum = 0.0f;
    double relative = 0.0;
    while (j < n && static_cast<float>(j) * df < t.edges[i]) {
      if (dB)
        relative += std::exp(kLevelFactor * src[j]) / reference;
      else
        sum += src[j];
      ++j;
    }
    tookBins[i] = j > first;
    if (!tookBins[i])
      dst[i] = 0.0f;
    else if (!dB)
      dst[i] = sum;
    else
      dst[i] = relative > 1e-9 ? static_cast<float>(std::log(reference * relative) / kLevelFactor)
                               : 0.0f;
    written = i + 1;
  }
  if (written >= 2) {
    // Band 0 is never bridged; a run of empty bands at the end stays 0.
    int lastWithBins = tookBins[0] ? 0 : -1;
    for (unsigned i = 1; i < written; ++i) {
      if (!tookBins[i])
        continue;
      if (lastWithBins >= 0 && i - lastWithBins > 1) {
        const float v0 = dst[lastWithBins];
        const float v1 = dst[i];
        const float steps = static_cast<float>(i - lastWithBins);
        for (unsigned k = lastWithBins + 1; k < i; ++k)
          dst[k] = v0 + (v1 - v0) * static_cast<float>(k - lastWithBins) / steps;
      }
      lastWithBins = static_cast<int>(i);
    }
  }
  return written;
}

}  // namespace numeric
