// Resampling of float rows onto another number of points (bins of a running
// float position down, runs of it up), byte and integer conversion of rows,
// and two reusable work buffers for callers that build pictures row by row.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

class UNDRAVA_API CResampleTool {
public:
  // Low three bits: the rule; InterpContinue may be added (upsampling only).
  enum InterpOpts : int {
    InterpMax = 1,
    InterpMin = 2,
    InterpMean = 3,
    InterpMidRange = 4,
    InterpMaxDownLinUp = 5,
    InterpContinue = 16,
  };

  CResampleTool();
  CResampleTool(const CResampleTool& other);
  CResampleTool& operator=(const CResampleTool& other);
  virtual ~CResampleTool();

  // m values from n; nothing for n < 1, m < 1 or a null pointer.
  static void Resample1d(const float* src, int n, float* dst, int m, InterpOpts opt);

  static void ByteConversion(const float* src, int n, float lo, float hi, unsigned char* dst,
                             unsigned char maxValue);
  static void IntConversion(const float* src, int n, float lo, float hi, long* dst, int maxValue);

  // Grow on demand to twice the request; the contents are lost on growth.
  void Adjust1dPuffer(size_t n);
  void Adjust2dPuffer(size_t nx, size_t ny);

  float* Puffer1d() { return m_row; }
  float* PZeile(size_t y) { return m_plane + y * m_nx; }
  float* PPunkt(size_t x, size_t y) { return m_plane + y * m_nx + x; }

  std::uint64_t Puffer1dCapacity() const { return m_rowCapacity; }
  std::uint64_t Puffer2dCapacity() const { return m_planeCapacity; }
  std::uint64_t Nx() const { return m_nx; }
  std::uint64_t Ny() const { return m_ny; }

protected:
  static void Resample1dDown(const float* src, int n, float* dst, int m, InterpOpts opt);
  static void Resample1dUp(const float* src, int n, float* dst, int m, InterpOpts opt);
  static void Resample1dDownMaxi(const float* src, int n, float* dst, int m);
  static void Resample1dUpInterpol(const float* src, int n, float* dst, int m);
  static void Resample1dDmUi(const float* src, int n, float* dst, int m);

  void Interpol2dy(size_t fromRow, size_t toRow);

private:
  void CopyFrom(const CResampleTool& other);
  void Free();

  float* m_row = nullptr;
  std::uint64_t m_rowCapacity = 0;
  float* m_plane = nullptr;
  std::uint64_t m_planeCapacity = 0;
  std::uint64_t m_nx = 0;
  std::uint64_t m_ny = 0;
};

// Weights of a recursive average with corrected start-up, and the matching
// correction factor of a variance computed with the same weights.
class UNDRAVA_API CExpAverFacGenerator {
public:
  explicit CExpAverFacGenerator(long time = 1, long timeScale = 10000);
  ~CExpAverFacGenerator() {}
  CExpAverFacGenerator(const CExpAverFacGenerator& other) = default;
  CExpAverFacGenerator& operator=(const CExpAverFacGenerator& other) = default;

  // average = f * average + (1 - f) * sample.
  static float GetFactor(long n, double T);
  static float GetFactor(long n, long T);
  static float GetFactor(long n, unsigned int T);
  static float GetCorrFactor(long n, long T);

  float CurrentFactor() const { return GetFactor(static_cast<long>(m_time), static_cast<double>(m_timeScale)); }
  float CurrentCorrFactor() const { return GetCorrFactor(static_cast<long>(m_time), static_cast<long>(m_timeScale)); }

  // The time stops growing at 45 time scales.
  void TimeStep();
  long operator++();
  long operator++(int);

  void SetTime(long t) { m_time = t < 0 ? 0 : static_cast<std::int32_t>(t); }
  long GetTime() const { return m_time; }
  void ResetTime() { m_time = 0; }
  void SetTimeScale(long T) { m_timeScale = T < 0 ? 10000 : static_cast<std::int32_t>(T); }
  long GetTimeScale() const { return m_timeScale; }

private:
  bool CanGrow() const { return static_cast<std::int64_t>(m_time) < 45LL * m_timeScale; }

  std::int32_t m_time;
  std::int32_t m_timeScale;
};
