/*
 * Carries float rows onto another number of points, scales rows to bytes or integers, keeps two
 * growing work buffers and computes the weights of an exponential average. Resample1d picks the
 * route: equal lengths are copied, InterpMaxDownLinUp goes to the DVL library, and otherwise a
 * running position p cuts the row into bins or runs whose values follow the rule. Resample1dUp
 * leaves its last sample in the process-wide g_resampleContinuation, so calls that continue a row
 * with InterpContinue must follow each other with no other row upsampled there in between. The
 * buffers and CExpAverFacGenerator do not take part in that walk.
 */
#include "undrava/ResampleTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <hovrandi/Resampling.h>

namespace {

// The last input sample of the latest upsampling call: the predecessor of the
// first run when the next call continues the row (InterpContinue).
float g_resampleContinuation = 0.0f;

// One bin of the downsampling walk: the input samples are taken one by one
// with the running float position, so that the boundaries follow the same
// rounding everywhere. Returns the end of the bin.
inline int ResampleBinEnd(int i, int n, float& p, float inStep, float half) {
  // The test comes last, so a bin holds at least one sample; the helpers rely on this when they
  // read v[0] or divide by count.
  do {
    p += inStep;
    ++i;
  } while (i < n && p < half);
  return i;
}

// The same for one run of outputs of the upsampling walk.
inline int ResampleRunEnd(int j, int m, float& p, float outStep, float half) {
  do {
    p += outStep;
    ++j;
  } while (j < m && p < half);
  return j;
}

// Extremes of a bin with independent lanes, so that the loop vectorises.
inline float ResampleBinMax(const float* v, int count) {
  float lanes[8];
  int i = 0;
  if (count >= 8) {
    std::memcpy(lanes, v, sizeof lanes);
    for (i = 8; i + 8 <= count; i += 8)
      for (int q = 0; q < 8; ++q)
        lanes[q] = lanes[q] > v[i + q] ? lanes[q] : v[i + q];
  } else {
    // Below eight samples i stays 0 and the tail loop does the whole search. With count = 20 the
    // lanes cover samples 0 to 15 and the tail 16 to 19.
    for (float& lane : lanes)
      lane = v[0];
  }
  float best = lanes[0];
  for (int q = 1; q < 8; ++q)
    best = best > lanes[q] ? best : lanes[q];
  for (; i < count; ++i)
    best = best > v[i] ? best : v[i];
  return best;
}

inline float ResampleBinMin(const float* v, int count) {
  float best = v[0];
  for (int i = 1; i < count; ++i)
    best = best < v[i] ? best : v[i];
  return best;
}

inline float ResampleBinValue(const float* v, int count, int rule) {
  switch (rule) {
    case CResampleTool::InterpMax:
    case CResampleTool::InterpMaxDownLinUp:
      return ResampleBinMax(v, count);
    case CResampleTool::InterpMin:
      return ResampleBinMin(v, count);
    case CResampleTool::InterpMean: {
      float sum = 0.0f;
      for (int i = 0; i < count; ++i)
        sum += v[i];
      return sum / static_cast<float>(count);
    }
    case CResampleTool::InterpMidRange:
      return (ResampleBinMin(v, count) + ResampleBinMax(v, count)) * 0.5f;
    // A rule without a case of its own takes the first sample of the bin.
    default:
      return v[0];
  }
}

// q + s, q + 2s, ... q + k*s by repeated addition.
inline void ResampleRamp(float* dst, int k, float q, float c) {
  // Starts one step after q because q already ended the previous run: q = 0, c = 3, k = 3 gives 1,
  // 2, 3. The last value reaches c only up to float rounding.
  const float s = (c - q) / static_cast<float>(k);
  float v = q;
  for (int t = 0; t < k; ++t) {
    v += s;
    dst[t] = v;
  }
}

}  // namespace

CResampleTool::CResampleTool() = default;

CResampleTool::CResampleTool(const CResampleTool& other) { CopyFrom(other); }

CResampleTool& CResampleTool::operator=(const CResampleTool& other) {
  // Without this test a self-assignment would free the very buffers CopyFrom is about to read.
  if (this != &other) {
    Free();
    CopyFrom(other);
  }
  return *this;
}

CResampleTool::~CResampleTool() { Free(); }

void CResampleTool::Free() {
  delete[] m_row;
  delete[] m_plane;
  m_row = m_plane = nullptr;
  m_rowCapacity = m_planeCapacity = 0;
}

// Overwrites both pointers without deleting them, so the object must own no buffers on entry:
// either newly constructed or just passed through Free.
void CResampleTool::CopyFrom(const CResampleTool& other) {
  m_rowCapacity = other.m_rowCapacity;
  m_planeCapacity = other.m_planeCapacity;
  m_nx = other.m_nx;
  m_ny = other.m_ny;
  m_row = m_rowCapacity ? new float[m_rowCapacity] : nullptr;
  m_plane = m_planeCapacity ? new float[m_planeCapacity] : nullptr;
  if (m_row)
    std::memcpy(m_row, other.m_row, m_rowCapacity * sizeof(float));
  if (m_plane)
    std::memcpy(m_plane, other.m_plane, m_planeCapacity * sizeof(float));
}

// The option is compared whole, so InterpMaxDownLinUp with InterpContinue added does not go to the
// library; it takes the walks below, as maximum down and as ramp up.
void CResampleTool::Resample1d(const float* src, int n, float* dst, int m, InterpOpts opt) {
  if (n < 1 || m < 1 || !src || !dst)
    return;
  if (n == m)
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(float));
  else if (opt == InterpMaxDownLinUp)
    Resample1dDmUi(src, n, dst, m);
  else if (m < n)
    Resample1dDown(src, n, dst, m, opt);
  else
    Resample1dUp(src, n, dst, m, opt);
}

// Output j stands for the input position j*n/m; the first bin is about half
// as long as the others and the last n/(2m) samples belong to no bin.
void CResampleTool::Resample1dDown(const float* src, int n, float* dst, int m, InterpOpts opt) {
  if (n < 1 || m < 1)
    return;
  const int rule = opt & 7;
  const float inStep = 1.0f / static_cast<float>(n);
  const float outStep = 1.0f / static_cast<float>(m);
  const float half = 0.5f / static_cast<float>(m);
  float p = 0.0f;
  int i = 0;
  int j = 0;
  // With n = 8 and m = 2 the steps are 0.125 and 0.5 and half is 0.25: the first bin takes samples
  // 0 and 1, p falls to -0.25, and the second takes samples 2 to 5.
  for (; j < m && i < n; ++j) {
    const int start = i;
    i = ResampleBinEnd(i, n, p, inStep, half);
    p -= outStep;
    dst[j] = ResampleBinValue(src + start, i - start, rule);
  }
  for (; j < m; ++j)
    dst[j] = src[n - 1];
}

void CResampleTool::Resample1dDownMaxi(const float* src, int n, float* dst, int m) {
  if (n == m) {
    if (n > 0)
      std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(float));
    return;
  }
  Resample1dDown(src, n, dst, m, InterpMax);
}

void CResampleTool::Resample1dUp(const float* src, int n, float* dst, int m, InterpOpts opt) {
  if (n < 1 || m < 1)
    return;
  if (opt == InterpMaxDownLinUp) {
    Resample1dUpInterpol(src, n, dst, m);
    return;
  }
  const int rule = opt & 7;
  const bool proceed = (opt & InterpContinue) != 0;
  const float outStep = 1.0f / static_cast<float>(m);
  const float inStep = 1.0f / static_cast<float>(n);
  const float half = 0.5f / static_cast<float>(n);
  // With n = 2 and m = 8 a fresh row gets runs of 2 and 4 outputs, and the last 2 repeat the final
  // sample. Starting at -half gives the first run its full length, so a continued row gets 4 and 4
  // and is filled to the end.
  float p = proceed ? -half : 0.0f;
  int j = 0;
  for (int i = 0; i < n && j < m; ++i) {
    const float c = src[i];
    // A fresh row has no predecessor, so q equals c and its first run is flat.
    const float q = i > 0 ? src[i - 1] : (proceed ? g_resampleContinuation : c);
    const int start = j;
    j = ResampleRunEnd(j, m, p, outStep, half);
    p -= inStep;
    float* run = dst + start;
    const int k = j - start;
    if (k == 1) {
      run[0] = c;
    } else if (k == 2) {
      switch (rule) {
        case InterpMax: run[0] = std::max(q, c); break;
        case InterpMin: run[0] = std::min(q, c); break;
        case InterpMean:
        case InterpMidRange:
        case InterpMaxDownLinUp: run[0] = (q + c) * 0.5f; break;
        default: run[0] = c; break;
      }
      run[1] = c;
    } else if (rule == InterpMean || rule == InterpMaxDownLinUp) {
      ResampleRamp(run, k, q, c);
    } else if (rule == InterpMidRange) {
      // The first k / 2 outputs take the middle value, the others c; for k = 5 that is 2 and 3.
      const float mid = (q + c) * 0.5f;
      for (int t = 0; t < k; ++t)
        run[t] = t < k / 2 ? mid : c;
    } else {
      for (int t = 0; t < k; ++t)
        run[t] = c;
    }
  }
  for (; j < m; ++j)
    dst[j] = src[n - 1];
  g_resampleContinuation = src[n - 1];
}

void CResampleTool::Resample1dUpInterpol(const float* src, int n, float* dst, int m) {
  if (n < 1 || m < 1)
    return;
  dst[0] = src[0];
  const float outStep = 1.0f / static_cast<float>(m);
  const float inStep = 1.0f / static_cast<float>(n);
  const float half = 0.5f / static_cast<float>(n);
  // Output 0 is already set, and starting a whole input step back stretches the first ramp by half
  // a step. For n = 4 and m = 16 the ramps fill outputs 1 to 6, 7 to 10 and 11 to 14, and output
  // 15 repeats the last sample.
  float p = -inStep;
  int j = 1;
  for (int i = 1; i < n && j < m; ++i) {
    const float c = src[i];
    const float q = src[i - 1];
    const int start = j;
    j = ResampleRunEnd(j, m, p, outStep, half);
    p -= inStep;
    const int k = j - start;
    if (k == 1) {
      dst[start] = c;
    } else if (k == 2) {
      dst[start] = (q + c) * 0.5f;
      dst[start + 1] = c;
    } else {
      ResampleRamp(dst + start, k, q, c);
    }
  }
  for (; j < m; ++j)
    dst[j] = src[n - 1];
}

void CResampleTool::Resample1dDmUi(const float* src, int n, float* dst, int m) {
  DVL::Resamling(5, src, static_cast<std::uint32_t>(n), 1, dst, static_cast<std::uint32_t>(m), 1.0f);
}

void CResampleTool::ByteConversion(const float* src, int n, float lo, float hi, unsigned char* dst,
                                   unsigned char maxValue) {
  // Equal limits would divide by zero. The conversion then acts as a threshold: values from hi on
  // give maxValue, lower ones 0.
  const float scale = lo == hi ? static_cast<float>(maxValue) : static_cast<float>(maxValue) / (hi - lo);
  for (int i = 0; i < n; ++i) {
    const float v = src[i];
    if (v >= hi)
      dst[i] = maxValue;
    else if (v <= lo)
      dst[i] = 0;
    else
      dst[i] = static_cast<unsigned char>(static_cast<long long>((v - lo) * scale + 0.5f) & 0xFF);
  }
}

void CResampleTool::IntConversion(const float* src, int n, float lo, float hi, long* dst, int maxValue) {
  // With equal limits the scale is maxValue per unit above lo, so a value equal to lo gives 0
  // here, where ByteConversion gives maxValue.
  const float scale = lo == hi ? static_cast<float>(maxValue) : static_cast<float>(maxValue) / (hi - lo);
  for (int i = 0; i < n; ++i) {
    const double v = std::trunc(static_cast<double>((src[i] - lo) * scale + 0.5f));
    // Clamp in double first: a value far out of range has no integer form.
    dst[i] = v <= 0.0 ? 0 : (v >= maxValue ? maxValue : static_cast<long>(v));
  }
}

void CResampleTool::Adjust1dPuffer(size_t n) {
  // A request for 100 allocates 200 floats, and later requests up to 200 leave the buffer alone.
  // Growth invalidates pointers obtained from Puffer1d.
  if (n <= m_rowCapacity)
    return;
  delete[] m_row;
  m_row = nullptr;
  m_row = new float[2 * n];
  m_rowCapacity = 2 * n;
}

void CResampleTool::Adjust2dPuffer(size_t nx, size_t ny) {
  m_nx = nx;
  m_ny = ny;
  // The row width has changed already, even if nothing is allocated, so PZeile and PPunkt address
  // old contents by the new width. The factor 2ULL makes the product 64 bits wide.
  const std::uint64_t need = 2ULL * nx * ny;
  if (need <= m_planeCapacity)
    return;
  delete[] m_plane;
  m_plane = nullptr;
  m_plane = new float[need];
  m_planeCapacity = need;
}

// Both border rows must be filled beforehand and lie inside the plane, as no bound is checked.
// From row 2 to row 6, row 3 gets a quarter of the way.
void CResampleTool::Interpol2dy(size_t fromRow, size_t toRow) {
  if (toRow <= fromRow + 1)
    return;
  const float* a = PZeile(fromRow);
  const float* b = PZeile(toRow);
  const float span = static_cast<float>(toRow - fromRow);
  for (size_t y = fromRow + 1; y < toRow; ++y) {
    const float t = static_cast<float>(y - fromRow) / span;
    float* row = PZeile(y);
    for (size_t x = 0; x < m_nx; ++x)
      row[x] = a[x] + (b[x] - a[x]) * t;
  }
}

CExpAverFacGenerator::CExpAverFacGenerator(long time, long timeScale)
    : m_time(time < 0 ? 0 : static_cast<std::int32_t>(time)),
      m_timeScale(timeScale < 0 ? 10000 : static_cast<std::int32_t>(timeScale)) {}

// The weights fall by a = exp(-1/T) per step of age and are scaled to sum 1 over n samples, so
// early averages are not pulled towards the start value. For n = 2 and T = 1 the factor is about
// 0.269. At n <= 1 it is 0 and the sample replaces the average.
float CExpAverFacGenerator::GetFactor(long n, double T) {
  if (T <= 0.0 || n <= 1)
    return 0.0f;
  const double a = std::exp(-1.0 / T);
  const double nd = static_cast<double>(n);
  // Here exp(-n/T) is below 1e-19, so the start-up term vanishes and the factor stays at a.
  if (nd / T > 45.0)
    return static_cast<float>(a);
  // With so long a time scale the samples count equally, as in a plain mean: n = 4 gives 0.75.
  if (T >= 10000.0)
    return static_cast<float>((nd - 1.0) / nd);
  const double e = std::exp(-nd / T);
  return static_cast<float>(1.0 / (1.0 + (1.0 - a) / (a - e)));
}

float CExpAverFacGenerator::GetFactor(long n, long T) { return GetFactor(n, static_cast<double>(T)); }

float CExpAverFacGenerator::GetFactor(long n, unsigned int T) { return GetFactor(n, static_cast<double>(T)); }

// Equals 1 / (1 - sum of squared weights) for the weights of GetFactor; n = 2 and T = 1 gives
// about 2.54. The branches must match those of GetFactor; for long time scales it becomes the
// familiar n / (n - 1).
float CExpAverFacGenerator::GetCorrFactor(long n, long T) {
  if (T <= 0 || n <= 1)
    return 1.0f;
  const double Td = static_cast<double>(T);
  const double nd = static_cast<double>(n);
  const double a = std::exp(-1.0 / Td);
  if (nd / Td > 45.0)
    return static_cast<float>((1.0 + a) / (2.0 * a));
  if (Td >= 10000.0)
    return static_cast<float>(nd / (nd - 1.0));
  const double e = std::exp(-nd / Td);
  return static_cast<float>((1.0 - e) * (1.0 + a) / (2.0 * (a - e)));
}

// With a time scale of 2 the count stops at 90. With a time scale of 0 it does not advance.
void CExpAverFacGenerator::TimeStep() {
  if (CanGrow())
    ++m_time;
}

long CExpAverFacGenerator::operator++() {
  TimeStep();
  return m_time;
}

long CExpAverFacGenerator::operator++(int) {
  const long old = m_time;
  TimeStep();
  return old;
}
