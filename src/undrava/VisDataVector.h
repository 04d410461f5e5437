// Equidistant vectors of the curve display: float samples at x0 + i x delta,
// with the x range reaching one step beyond the last sample, and the integer
// variant that keeps 32-bit signed samples in the same buffer.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "undrava/VisDataItem.h"

class UNDRAVA_API CVisDataVector : public CVisDataItem {
  DECLARE_DYNAMIC(CVisDataVector)

public:
  CVisDataVector();
  CVisDataVector(const CVisDataVector& other);
  ~CVisDataVector() override;
  CVisDataVector& operator=(const CVisDataVector& other);

  void Reset() override;
  bool IsValid() const override;
  void CalcRange(std::uint32_t axes) const override;
  void CalcYRangePos(Range_t& out) const override;
  float GetValue(float x) const override;
  CVisDataItem& AddOffset(float value, std::uint32_t axes) override;
  CVisDataItem& MultFactor(float factor, std::uint32_t axes) override;

  std::uint64_t DLen() const { return m_length; }
  float XDelta() const { return m_xDelta; }
  float operator[](std::uint64_t i) const { return m_raw[i]; }
  void SetAt(std::uint64_t i, float value) { m_raw[i] = value; }

  void SetXMinMax(float x0, float x1);
  bool FormatCurve(std::uint64_t n, float x0, float dx);
  bool Prepare(std::uint64_t n);
  void CopyCurve(const float* data, std::uint64_t n, float x0, float dx);
  void CopyCurveData(const float* data, std::uint64_t n);
  using CVisDataItem::CopyInfos;
  void CopyInfos(const CVisDataVector& other);

  std::int64_t GetIndexA(float x) const;
  std::uint64_t GetIndex(float x) const;
  bool GetIndexValidate(float x, std::int64_t& index) const;
  float GetPoint(std::int64_t i) const;

  bool AddVector(const CVisDataVector& v);
  CVisDataVector& ClipppingMinMax(float lo, float hi);
  CVisDataVector& ClipppingCenter(float peak, float dead);
  CVisDataVector& Log(float ref);
  CVisDataVector& Square();
  CVisDataVector& SquareRoot();
  CVisDataVector& SetZero();

protected:
  // The builders set the x range and the step apart.
  friend class CVisDataHelper;

  explicit CVisDataVector(Datatype type);

  std::uint64_t m_length;
  float m_xDelta;
};

// The samples are 32-bit signed integers; the inherited operations on values
// (ranges, extremes, offsets, factors) read and write them as integers.
class UNDRAVA_API CVisDataIntVector : public CVisDataVector {
  DECLARE_DYNAMIC(CVisDataIntVector)

public:
  CVisDataIntVector();
  CVisDataIntVector(const CVisDataIntVector& other);
  ~CVisDataIntVector() override;
  CVisDataIntVector& operator=(const CVisDataIntVector& other);

  void CalcRange(std::uint32_t axes) const override;
  float GetValue(float x) const override;

  std::int32_t* IData() { return reinterpret_cast<std::int32_t*>(m_raw); }
  const std::int32_t* IData() const { return reinterpret_cast<const std::int32_t*>(m_raw); }
  std::int32_t operator[](std::uint64_t i) const { return IData()[i]; }
  std::int32_t operator[](std::int32_t i) const { return IData()[i]; }
  void SetAt(std::uint32_t i, std::int32_t value) { IData()[i] = value; }

  void CopyCurve(const std::int32_t* data, std::uint32_t n, float x0, float dx);
  void CopyCurveData(const std::int32_t* data, std::uint32_t n);
};
