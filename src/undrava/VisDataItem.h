// Visualisation data items: the base of every curve, point set, curve array
// and grid handed to the curve display, with names, key data, display
// attributes, three axis units and ranges, and one 128-byte aligned buffer of
// 32-bit samples.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>

#include "undrava/MeasuringUnit.h"

class UNDRAVA_API CVisDataItem : public CObject {
  DECLARE_DYNAMIC(CVisDataItem)

public:
  enum Datatype : std::uint32_t {
    dtUnknown = 0,
    dtVector = 1,
    dtIntVector = 2,
    dtPolygon = 3,
    dtArray = 4,
    dtGrid = 5,
  };

  // Drawing attributes; the display gives each bit its effect.
  enum Displaymode : std::uint32_t {
    dmBackground = 1,
    dmFilled = 2,
    dmEnvelope = 4,  // samples are min/max pairs
    dmStairs = 8,
    dmForeground = 16,
    dmThick = 32,
    dmNoLegendName = 64,
  };

  enum Dataaxis : std::uint32_t {
    daX = 1,
    daY = 2,
    daZ = 4,
    daXY = 3,
    daAll = 7,
  };

  // Carried along with the item; the item classes do not interpret it.
  enum FileCompress : std::uint32_t {
    fcNone = 0,
  };

  using Range_t = std::pair<float, float>;

  static constexpr std::uint64_t DefaultNameCapacity = 51;

  ~CVisDataItem() override;

  CVisDataItem& operator=(const CVisDataItem& other);

  // ---- virtual operations, in slot order
  virtual void Reset();
  virtual bool IsValid() const = 0;
  // Recomputes the ranges of the axes given as Dataaxis bits.
  virtual void CalcRange(std::uint32_t axes) const = 0;
  // x of the smallest (first) and of the largest (second) value.
  virtual void CalcYRangePos(Range_t& out) const;
  virtual float GetValue(float x) const;
  virtual CVisDataItem& AddOffset(float value, std::uint32_t axes);
  virtual CVisDataItem& MultFactor(float factor, std::uint32_t axes);

  // ---- names
  const wchar_t* Name() const { return m_name; }
  void SetName(const wchar_t* text);
  void AppendToName(const wchar_t* text);
  const CString& ExtName() const { return m_extName; }
  void SetExtName(const CString& text) { m_extName = text; }
  void SetExtName(const char* text) { m_extName = CString(text); }
  void ClearNames();
  void ClearUnits();

  // ---- units and ranges
  CMeasuringUnit& XUnit() { return m_xUnit; }
  const CMeasuringUnit& XUnit() const { return m_xUnit; }
  CMeasuringUnit& YUnit() { return m_yUnit; }
  const CMeasuringUnit& YUnit() const { return m_yUnit; }
  CMeasuringUnit& ZUnit() { return m_zUnit; }
  const CMeasuringUnit& ZUnit() const { return m_zUnit; }
  const Range_t& XRange() const { return m_xRange; }
  const Range_t& YRange() const { return m_yRange; }
  const Range_t& ZRange() const { return m_zRange; }
  const Range_t& Range(Dataaxis axis) const;
  bool IntersectRange(Range_t& r, Dataaxis axis) const;
  bool PosInXRange(float x) const { return m_xRange.first <= x && x <= m_xRange.second; }

  // ---- identity and key
  std::int32_t ItemId() const { return m_itemId; }
  void SetItemId(std::int32_t id) { m_itemId = id; }
  std::int64_t Timestamp() const { return m_timestamp; }
  void SetTimestamp(std::int64_t time) { m_timestamp = time; }
  std::int32_t* ClavisData() { return m_clavis; }
  const std::int32_t* ClavisData() const { return m_clavis; }
  void SetClavis6Data(const std::int32_t* ids);
  void SetClavis8Data(const std::int32_t* ids);

  // ---- kind
  Datatype DataType() const { return m_dataType; }
  bool DtIsVector() const { return m_dataType == dtVector; }
  bool DtIsPolygon() const { return m_dataType == dtPolygon; }
  bool DtIsArray() const { return m_dataType == dtArray; }
  bool DtIsGrid() const { return m_dataType == dtGrid; }
  bool DtSameAs(const CVisDataItem& other) const { return m_dataType == other.m_dataType; }

  // ---- display attributes
  std::uint32_t DisplayMode() const { return m_displayMode; }
  void SetDisplayMode(std::uint32_t bits) { m_displayMode = bits; }
  void AddDisplayMode(std::uint32_t bits) { m_displayMode |= bits; }
  void RemoveDisplayMode(std::uint32_t bits) { m_displayMode &= ~bits; }
  bool HasDisplayMode(std::uint32_t bits) const { return (m_displayMode & bits) != 0; }
  std::int32_t ColourCode() const { return m_colourCode; }
  void SetColourCode(std::int32_t code) { m_colourCode = code; }
  FileCompress FileCompressionMode() const { return m_fileCompress; }
  void SetFileCompressionMode(FileCompress mode) { m_fileCompress = mode; }
  float ScaleFactor() const { return m_scaleFactor; }
  float InvScaleFactor() const { return m_invScaleFactor; }
  void SetScaleFactor(float f);

  // ---- samples
  const float* FData() const { return m_raw; }
  float* FDataA() { return m_raw; }

  // Everything but the kind and the samples.
  void CopyInfos(const CVisDataItem& other);

  static const wchar_t* DataTypeName(std::int32_t type);
  // The short texts of the set bits, in one buffer shared by all callers.
  static const wchar_t* DisplayModeName(std::int32_t bits);

protected:
  explicit CVisDataItem(Datatype type);
  CVisDataItem(const CVisDataItem& other);

  static bool RangeValid(const Range_t& r) { return r.first != r.second; }

  // The raw buffer, counted in floats; it never shrinks.
  bool AllocRawData(std::uint64_t n);
  bool ExpandRawData(std::uint64_t n);
  void FreeRawData();
  bool CopyRawData(const float* data, std::uint64_t n);
  bool CopyRawData(const CVisDataItem& other);

  static void CalcVecRange(const float* data, std::uint64_t n, Range_t& out);

  wchar_t* m_name;
  std::uint64_t m_nameCapacity;  // in characters
  CString m_extName;
  std::int64_t m_timestamp;
  std::int32_t m_itemId;
  std::int32_t m_clavis[8];
  Datatype m_dataType;
  std::uint32_t m_displayMode;
  std::int32_t m_colourCode;
  FileCompress m_fileCompress;
  CMeasuringUnit m_xUnit;
  CMeasuringUnit m_yUnit;
  CMeasuringUnit m_zUnit;
  // Derived from the samples by CalcRange, which a const item may run.
  mutable Range_t m_xRange;
  mutable Range_t m_yRange;
  mutable Range_t m_zRange;
  float m_scaleFactor;
  float m_invScaleFactor;
  float* m_raw;
  std::uint64_t m_rawCapacity;  // in floats

private:
  bool ReserveRawData(std::uint64_t n);
};
