// A signal: the raw sample block with its header (name, extended name, x and y
// units, colour, time stamp, attached external data) and the operations every
// curve kind offers. Equidistant curves, extended curves and pair curves
// derive from it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "undrava/MeasuringUnit.h"
#include "undrava/SigRaw.h"

// Two values kept for views of a signal; the curve classes only carry them.
class CViewable {
public:
  std::intptr_t ViewData() const { return m_ViewData; }
  void SetViewData(std::intptr_t value) { m_ViewData = value; }
  std::int32_t ViewValue() const { return m_ViewValue; }
  void SetViewValue(std::int32_t value) { m_ViewValue = value; }

private:
  std::intptr_t m_ViewData = 0;
  std::int32_t m_ViewValue = 0;
};

class UNDRAVA_API CSignal : public CSigRaw, public CViewable {
  DECLARE_DYNAMIC(CSignal)
public:
  // ((x, y) of the lower corner, (x, y) of the upper corner).
  using range = std::pair<std::pair<float, float>, std::pair<float, float>>;

  CSignal();
  explicit CSignal(size_t n);
  CSignal(const CSignal& source, bool deep = false);
  CSignal& operator=(const CSignal& source);
  ~CSignal() override;

  bool Resize(size_t n) override;
  virtual void Append(const CSignal& source) = 0;
  virtual bool WriteToFile(CFile& file, unsigned version) const;
  virtual bool ReadFromFile(CFile& file, unsigned version);
  virtual void Abs() = 0;
  virtual void Clip(float limit, bool upper) = 0;
  virtual void Add(float value) = 0;
  virtual void Scale(float factor) = 0;
  virtual void CutLeft(float x) = 0;
  virtual void CutRight(float x) = 0;
  virtual void CutLR(float left, float right) = 0;
  virtual float PointDistance(float x, float y, size_t* index = nullptr) const = 0;
  virtual bool IsInRange(float x) const = 0;
  virtual float GetValue(float x) const = 0;
  virtual void GetXRange(float& min, float& max) const = 0;
  virtual void GetYRange(float& min, float& max) const = 0;
  virtual void GetYRangeX(float& min, float& max, float x1, float x2) const = 0;
  virtual void GetYRangeXI(float& min, float& max, size_t i1, size_t i2) const = 0;
  virtual range YRange() const = 0;

protected:
  virtual void InitHeader();

public:
  void Free();

  const wchar_t* Name() const { return m_Name; }
  void SetName(const wchar_t* text);
  void AppendToName(const wchar_t* text);
  // Through process-wide buffers of 500 units, cut at a character boundary;
  // the text returned is valid until the next call.
  const char* NameA() const;
  void SetNameA(const char* text);

  const CString& ExtName() const { return m_ExtName; }
  void SetExtName(const CString& text) { m_ExtName = text; }
  void SetExtName(const char* text);  // in the system code page

  const CMeasuringUnit& XUnit() const { return m_XUnit; }
  const CMeasuringUnit& YUnit() const { return m_YUnit; }
  void SetXUnit(const CMeasuringUnit& unit) { m_XUnit = unit; }
  void SetYUnit(const CMeasuringUnit& unit) { m_YUnit = unit; }
  void SetXUnit(const CString& text);
  void SetYUnit(const CString& text);

  int Color() const { return m_Color; }
  void SetColor(int color) { m_Color = color; }
  unsigned SigType() const { return m_SigType; }
  void SigType(unsigned type) { m_SigType = type; }
  unsigned InfoID() const { return m_InfoID; }
  std::int64_t Timestamp() const { return m_Timestamp; }
  void SetTimestamp(std::int64_t time) { m_Timestamp = time; }
  size_t XLen() const { return m_XLen; }

  void* ExtData() { return m_ExtData; }
  const void* ExtData() const { return m_ExtData; }
  bool OwnsExtData() const { return m_OwnsExtData; }
  // Replacing the pointer lets go of an owned object (it is deleted).
  void SetExtData(void* data);
  void AttachExtData(CObject* data);
  void AttachExtData(bool owned) { m_OwnsExtData = owned; }

  bool CopyInfo(const CSignal& source);

  static void ShrinkRange(range& a, const range& b);
  static void ExpandRange(range& a, const range& b);
  static unsigned CurrentFileVersion() { return 2; }

protected:
  // The header record in a file, read completely before the signal takes it.
  struct SHeaderRecord {
    wchar_t name[41];
    CMeasuringUnit xUnit;
    CMeasuringUnit yUnit;
  };
  static bool IsReadableVersion(unsigned version) { return version == 1 || version == 2; }
  static bool ReadHeaderRecord(CFile& file, unsigned version, SHeaderRecord& record);
  void TakeHeaderRecord(const SHeaderRecord& record);

  void SetXLen(size_t n) { m_XLen = n; }
  void ClearNames();
  void ClearUnits();
  void InitHeader(const CSignal& source, bool deep);
  // The signal part of an assignment; false when the samples could not be
  // allocated (then nothing is taken over).
  bool AssignSignal(const CSignal& source);
  // The body of Append: false (nothing copied) when the resize failed.
  bool AppendSamples(const CSignal& source);
  void ReleaseExtData();
  // Words the name buffer holds, with its terminator.
  size_t NameCapacity() const { return m_NameCapacity; }

private:
  void AssignName(const wchar_t* text);

  void* m_ExtData;
  bool m_OwnsExtData;
  size_t m_XLen;
  CMeasuringUnit m_XUnit;
  CMeasuringUnit m_YUnit;
  std::uint32_t m_SigType;
  std::uint32_t m_InfoID;
  std::int32_t m_Color;
  wchar_t* m_Name;
  size_t m_NameCapacity;
  CString m_ExtName;
  std::int64_t m_Timestamp;
};
