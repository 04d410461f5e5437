// The equidistant curve: float samples on a regular grid from XMin to XMax
// (XMax lies one step beyond the last sample), with index and x conversions,
// cuts, extremes and sample arithmetic, and its file record.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "undrava/Signal.h"

class UNDRAVA_API CSigCurve : public CSignal {
  DECLARE_DYNCREATE(CSigCurve)
public:
  CSigCurve();
  explicit CSigCurve(size_t n);
  CSigCurve(const CSigCurve& source, bool deep = false);
  CSigCurve& operator=(const CSigCurve& source);
  ~CSigCurve() override;

  using CSignal::Resize;
  bool WriteToFile(CFile& file, unsigned version) const override;
  bool ReadFromFile(CFile& file, unsigned version) override;
  void Abs() override;
  void Clip(float limit, bool upper) override;
  void Add(float value) override;
  void Scale(float factor) override;
  void CutLeft(float x) override;
  void CutRight(float x) override;
  void CutLR(float left, float right) override;
  float PointDistance(float x, float y, size_t* index = nullptr) const override;
  bool IsInRange(float x) const override;
  float GetValue(float x) const override;
  void GetXRange(float& min, float& max) const override;
  void GetYRange(float& min, float& max) const override;
  void GetYRangeX(float& min, float& max, float x1, float x2) const override;
  void GetYRangeXI(float& min, float& max, size_t i1, size_t i2) const override;
  range YRange() const override;

protected:
  void InitHeader() override;

public:
  virtual void Reset();

  float XMin() const { return m_XMin; }
  float XMax() const { return m_XMax; }
  void SetXMinMax(float xmin, float xmax) {
    m_XMin = xmin;
    m_XMax = xmax;
  }
  float XDelta() const;
  float ScaleFactor() const { return m_ScaleFactor; }
  void SetScaleFactor(float factor) { m_ScaleFactor = factor; }
  bool FileCompression() const { return m_FileCompression == 1; }
  void SetFileCompression(bool on) { m_FileCompression = on ? 1 : 0; }
  float* FData() { return reinterpret_cast<float*>(m_Data); }
  const float* FData() const { return reinterpret_cast<const float*>(m_Data); }
  float operator[](std::int64_t i) const { return FData()[i]; }
  void SetAt(size_t i, float value) { FData()[i] = value; }

  std::int64_t GetIndexA(float x) const;
  size_t GetIndex(float x) const;
  size_t GetIndex(int x) const { return GetIndex(static_cast<float>(x)); }
  bool GetIndexValidate(float x, std::int64_t& index) const;
  float GetPoint(std::int64_t i) const;
  std::int64_t GetIndexFromY(float y) const;

  void YMinMax(float& min, float& max) const { GetYRange(min, max); }
  bool FitTogether(const CSigCurve* other) const;

  CSigCurve& operator=(float value);
  CSigCurve& operator+=(float value);
  CSigCurve& operator-=(float value);
  CSigCurve& operator*=(float factor);
  CSigCurve& operator/=(float divisor);
  // By index over the samples both curves hold; the x ranges are not looked at.
  CSigCurve& operator+=(const CSigCurve& other);
  CSigCurve& operator-=(const CSigCurve& other);
  CSigCurve& SubtractSquared(const CSigCurve& other);
  CSigCurve& AddSquared(const CSigCurve& other, float weight);
  CSigCurve& AddWithWeight(const CSigCurve& other, float weight);
  // Over this curve's samples; other must hold at least as many.
  CSigCurve& Min(const CSigCurve& other);
  CSigCurve& Max(const CSigCurve& other);
  CSigCurve& MirrorX();
  CSigCurve& MirrorY();
  CSigCurve& Square();
  CSigCurve& SquareRoot();
  CSigCurve& Log(float base);
  CSigCurve& CutNegative();
  CSigCurve& CutPositive();

  // Same length required.
  CSigCurve& CopyData(const CSigCurve& other);
  CSigCurve& MakeSameSize(const CSigCurve& other);
  void Append(const CSigCurve& other);
  // Moves the x range to from ... to on the grid (both come back snapped);
  // 1 on success, 0 otherwise.
  int Resize(float& from, float& to);

protected:
  void Append(const CSignal& source) override;
  void InitHeader(const CSigCurve& source, bool deep);
  // The curve part of an assignment; false when the samples could not be
  // allocated (then nothing is taken over).
  bool AssignCurve(const CSigCurve& source);
  // The straight line between sample i and i + 1 at x; the sample last (and
  // the first sample) where the line would reach beyond them.
  float Interpolate(float x, size_t last) const;
  // The rounded position k(x) of the index rules, before its truncation.
  float RoundedPosition(float x) const;
  // Reads the sample block (and, when tailBytes is not 0, the tail into tail)
  // and takes it together with the header; the curve is unchanged on false.
  bool ReadCurveRecord(CFile& file, unsigned version, unsigned char* tail, unsigned tailBytes);

  float m_XMin;
  float m_XMax;
  float m_ScaleFactor;
  std::uint32_t m_FileCompression;
};
