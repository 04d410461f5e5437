// Three-dimensional items for spectrograms and 3-D views: equally long sample
// vectors, each at a position on a second axis, with the samples as z. The
// array keeps a position per vector, the grid is a plain matrix over
// equidistant positions; both can show the vectors along either screen axis.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "undrava/VisDataItem.h"

class CVisDataVector;

class UNDRAVA_API CVisData3dObject : public CVisDataItem {
  DECLARE_DYNAMIC(CVisData3dObject)

public:
  ~CVisData3dObject() override;
  CVisData3dObject& operator=(const CVisData3dObject& other);

  void Reset() override;
  bool IsValid() const override;

  // ---- virtual operations appended to the item's, in slot order
  virtual float* Vector(std::uint64_t i) = 0;
  virtual const float* Vector(std::uint64_t i) const = 0;
  // Line i along the visual y axis into a vector: vector i with x first, else
  // the cross-section at sample i.
  virtual void GetVector(std::uint64_t i, CVisDataVector& vector, bool prepare) const;
  // The target's samples become their maximum with line i.
  virtual void MaxVector(std::uint64_t i, CVisDataVector& vector) const;
  // The visual y position of line i.
  virtual float Position(std::uint64_t i) const = 0;
  virtual bool GetYIndex(float v, std::uint64_t& index) const;
  virtual bool GetValueAt(float vx, float vy, float& value) const;
  virtual bool SetValueAt(float vx, float vy, float value);
  // (i, j) run along the visual x and y axes.
  virtual bool GetValueAtIdx(std::uint64_t i, std::uint64_t j, float& value) const;
  virtual bool SetValueAtIdx(std::uint64_t i, std::uint64_t j, float value);

  std::uint64_t XLen() const { return m_xLen; }
  std::uint64_t YLen() const { return m_yLen; }
  bool XFirst() const { return m_xFirst; }
  void SetXFirst(bool on) { m_xFirst = on; }

  const Range_t& VXRange() const { return m_xFirst ? m_xRange : m_yRange; }
  const Range_t& VYRange() const { return m_xFirst ? m_yRange : m_xRange; }
  std::uint64_t VXLen() const { return m_xFirst ? m_xLen : m_yLen; }
  std::uint64_t VYLen() const { return m_xFirst ? m_yLen : m_xLen; }
  Dataaxis VXAxis() const { return m_xFirst ? daX : daY; }
  Dataaxis VYAxis() const { return m_xFirst ? daY : daX; }
  bool IsInside(float vx, float vy) const;
  bool IsIdxInside(std::uint64_t i, std::uint64_t j) const { return i < VXLen() && j < VYLen(); }

protected:
  explicit CVisData3dObject(Datatype type);
  CVisData3dObject(const CVisData3dObject& other);

  // The work of GetVector and MaxVector over rows of rowStride floats whose
  // samples begin at samples0 (row 0); lineRange becomes the vector's x range.
  void CopyLine(const float* samples0, std::uint64_t rowStride, std::uint64_t i, CVisDataVector& vector, bool prepare,
                const Range_t& lineRange) const;
  void MaxLine(const float* samples0, std::uint64_t rowStride, std::uint64_t i, CVisDataVector& vector) const;
  // The sample of vector i nearest to x, or null for an x outside.
  const float* SampleAtX(std::uint64_t i, float x) const;
  // The element at visual indexes (i, j), or null outside.
  const float* ElementAtIdx(std::uint64_t i, std::uint64_t j) const;
  // Read or write an element that a lookup found; false for none.
  static bool ReadElement(const float* element, float& value);
  static bool WriteElement(const float* element, float value);

  std::uint64_t m_xLen;
  std::uint64_t m_yLen;
  bool m_xFirst;
};

// Vectors at individual positions: y length rows of (position, x length
// samples).
class UNDRAVA_API CVisDataArray : public CVisData3dObject {
  DECLARE_DYNAMIC(CVisDataArray)

public:
  CVisDataArray();
  CVisDataArray(const CVisDataArray& other);
  ~CVisDataArray() override;
  CVisDataArray& operator=(const CVisDataArray& other);

  void Reset() override;
  bool IsValid() const override;
  void CalcRange(std::uint32_t axes) const override;

  float* Vector(std::uint64_t i) override { return m_raw + i * (m_xLen + 1) + 1; }
  const float* Vector(std::uint64_t i) const override { return m_raw + i * (m_xLen + 1) + 1; }
  void GetVector(std::uint64_t i, CVisDataVector& vector, bool prepare) const override;
  void MaxVector(std::uint64_t i, CVisDataVector& vector) const override;
  float Position(std::uint64_t i) const override;
  bool GetYIndex(float v, std::uint64_t& index) const override;
  bool GetValueAt(float vx, float vy, float& value) const override;
  bool SetValueAt(float vx, float vy, float value) override;
  bool GetValueAtIdx(std::uint64_t i, std::uint64_t j, float& value) const override;
  bool SetValueAtIdx(std::uint64_t i, std::uint64_t j, float value) override;

  bool Prepare(std::uint64_t xLength, std::uint64_t yLength);
  bool Prepare(const CVisDataVector& v, std::uint64_t yLength);
  void SetXRange(float x0, float x1);
  void SetXDelta(float x0, float dx);
  float XDelta() const { return m_xDelta; }
  std::uint64_t ALen() const { return m_yLen; }
  bool SetVector(std::uint64_t i, const CVisDataVector& v, float position);
  bool SetVector(std::uint64_t i, const float* data, std::uint64_t n, float position);
  bool AddVector(const CVisDataVector& v, float position);
  bool InsertVector(const CVisDataVector& v, float position);
  void ArrayCompleted();

private:
  float* Row(std::uint64_t i) { return m_raw + i * (m_xLen + 1); }
  const float* Row(std::uint64_t i) const { return m_raw + i * (m_xLen + 1); }
  float StoredPosition(std::uint64_t i) const { return Row(i)[0]; }
  // The last row whose position is not above v, scanning back from the last.
  std::uint64_t LastRowNotAbove(float v) const;
  bool FillFirstRow(const CVisDataVector& v, float position);
  // The element that GetValueAt and SetValueAt address, or null outside.
  const float* ElementAt(float vx, float vy) const;
  void SortRows();

  float m_xDelta;
};

// A matrix of y length rows of x length samples; row i lies at
// Y range first + i y delta.
class UNDRAVA_API CVisDataGrid : public CVisData3dObject {
  DECLARE_DYNAMIC(CVisDataGrid)

public:
  CVisDataGrid();
  CVisDataGrid(const CVisDataGrid& other);
  ~CVisDataGrid() override;
  CVisDataGrid& operator=(const CVisDataGrid& other);

  void Reset() override;
  bool IsValid() const override;
  void CalcRange(std::uint32_t axes) const override;

  float* Vector(std::uint64_t i) override { return m_raw + i * m_xLen; }
  const float* Vector(std::uint64_t i) const override { return m_raw + i * m_xLen; }
  void GetVector(std::uint64_t i, CVisDataVector& vector, bool prepare) const override;
  void MaxVector(std::uint64_t i, CVisDataVector& vector) const override;
  float Position(std::uint64_t i) const override;
  bool GetYIndex(float v, std::uint64_t& index) const override;
  bool GetValueAt(float vx, float vy, float& value) const override;
  bool SetValueAt(float vx, float vy, float value) override;
  bool GetValueAtIdx(std::uint64_t i, std::uint64_t j, float& value) const override;
  bool SetValueAtIdx(std::uint64_t i, std::uint64_t j, float value) override;

  bool Prepare(std::uint64_t xLength, std::uint64_t yLength);
  bool Prepare(const CVisDataVector& v, std::uint64_t yLength);
  bool SetGridData(const float* data, std::uint32_t xLength, std::uint32_t yLength);
  void SetXRange(float first, float second);
  void SetYRange(float first, float second);
  void SetXDelta(float first, float delta);
  void SetYDelta(float first, float delta);
  float XDelta() const { return m_xDelta; }
  float YDelta() const { return m_yDelta; }
  std::uint64_t DLen() const { return m_xLen * m_yLen; }
  bool SetVector(std::uint64_t i, const CVisDataVector& v);
  bool SetVector(std::uint64_t i, const float* data, std::uint64_t n);
  void ShiftY(std::uint32_t k);
  void GridCompleted();
  void Transpose();

private:
  // The element that GetValueAt and SetValueAt address, or null outside.
  const float* ElementAt(float vx, float vy) const;

  float m_yDelta;
  float m_xDelta;
};
