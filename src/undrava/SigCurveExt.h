// The extended curve: an equidistant curve with a valid sub-range (in x and in
// sample indices) outside of which its samples mean nothing, a position Date
// on the third axis of a curve array, and a curve id. Most of its operations
// work within the valid range and merge or narrow ranges.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "undrava/SigCurve.h"

class UNDRAVA_API CSigCurveExt : public CSigCurve {
  DECLARE_DYNCREATE(CSigCurveExt)
public:
  CSigCurveExt();
  explicit CSigCurveExt(size_t n);
  CSigCurveExt(const CSigCurveExt& source, bool deep = false);
  CSigCurveExt& operator=(const CSigCurveExt& source);
  CSigCurveExt& operator=(const CSigCurve& source);
  ~CSigCurveExt() override;

  using CSigCurve::Resize;
  bool Resize(size_t n) override;
  bool WriteToFile(CFile& file, unsigned version) const override;
  bool ReadFromFile(CFile& file, unsigned version) override;
  void CutLeft(float x) override;
  void CutRight(float x) override;
  void CutLR(float left, float right) override;
  float PointDistance(float x, float y, size_t* index = nullptr) const override;
  bool IsInRange(float x) const override;
  float GetValue(float x) const override;
  void GetXRange(float& min, float& max) const override;
  void GetYRange(float& min, float& max) const override;
  void GetYRangeX(float& min, float& max, float x1, float x2) const override;

protected:
  void InitHeader() override;

public:
  void Reset() override;
  using CSigCurve::GetYRangeXI;
  // Over i1 ... i2 within the valid range.
  virtual void GetYRangeXI(float& min, float& max, std::int64_t i1, std::int64_t i2) const;

  float VMin() const { return m_VMin; }
  float VMax() const { return m_VMax; }
  std::int64_t IMin() const { return m_IMin; }
  std::int64_t IMax() const { return m_IMax; }
  std::int64_t ILen() const { return m_IMax - m_IMin + 1; }
  bool IsValid() const { return m_DLen != 0 && m_IMin <= m_IMax; }
  float Date() const { return m_Date; }
  void Date(float date) { m_Date = date; }
  float& Date() { return m_Date; }
  int CurveId() const { return m_CurveId; }
  void CurveId(int id) { m_CurveId = id; }

  void SetVMinMax(float vmin, float vmax);
  void SetVIMinMax(std::int64_t imin, std::int64_t imax);
  void ResetVMinMax();
  void Invalidate();
  void Schrumpfen(float vmin, float vmax);
  void Schrumpfen(const CSigCurveExt* other);
  void Expandieren(float vmin, float vmax);
  void Expandieren(const CSigCurveExt* other);
  std::int64_t GetIndexV(float x) const;

  // Over the valid range.
  CSigCurveExt& operator=(float value);
  CSigCurveExt& operator+=(float value);
  CSigCurveExt& operator+=(const CSigCurve& other);
  // Copies other's valid samples to the same indices (curves of one step only).
  CSigCurveExt& operator|=(const CSigCurveExt& other);
  // Widens the valid range by other's samples beyond it (curves of one step only).
  CSigCurveExt& operator^=(const CSigCurveExt& other);
  // Over the overlap of both valid ranges: mode 0 keeps the smaller sample, others the larger.
  CSigCurveExt& Maximize(const CSigCurveExt* other, int mode);
  // Adds other's valid part (all of a plain curve) from index IMin + offset on.
  CSigCurveExt& AddSquared(const CSigCurve& other, float weight, int offset);
  CSigCurveExt& AddWithWeight(const CSigCurve& other, float weight, int offset);
  CSigCurveExt& MirrorX();
  CSigCurveExt& MakeSameSize(const CSigCurveExt& other);
  void Append(const CSigCurveExt& other);
  // Sum over the section x1 ... x2 of the valid range; dB adds levels as powers.
  float AbschnittSumme(float x1, float x2, bool dB) const;

protected:
  void Append(const CSignal& source) override;
  void InitHeader(const CSigCurveExt& source, bool deep);
  void InitHeader(const CSigCurve& source, bool deep);

  float m_VMin;
  float m_VMax;
  float m_Date;
  std::int32_t m_CurveId;
  std::int64_t m_IMin;
  std::int64_t m_IMax;

private:
  void TakeWholeRange();
  void TakeOverPlainCurve();
  bool WeightedRun(const CSigCurve& other, int offset, size_t& target, size_t& source, size_t& count) const;
  void SetValidIndices(std::int64_t imin, std::int64_t imax);
  // i clamped to the samples the curve holds (the valid range may lie beyond them).
  size_t HeldIndex(std::int64_t i) const;
};
