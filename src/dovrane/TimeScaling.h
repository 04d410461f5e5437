// Mapping of a time span onto a float axis with the label style chosen from
// the span (CTimeFloatScaling), and arithmetic on 100-nanosecond system
// times (CTimeCalculation).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class DOVRANE_API CTimeFloatScaling {
public:
  CTimeFloatScaling();
  CTimeFloatScaling(const CTimeFloatScaling& other) = default;
  CTimeFloatScaling& operator=(const CTimeFloatScaling& other) = default;

  void Set(const CTime& start, const CTime& end, double scale);
  void AutoselectFormatStyle();

  float Time2Float(const CTime& time) const;
  float TimeRange2Float(unsigned seconds) const;
  CTime Float2Time(float position) const;
  CString GetTimePositionText(float position) const;

  bool IsValid() const;
  void Reset();
  CTime ZeitAnfang() const;
  CTime ZeitEnde() const;
  // The float position of the end time; changing it keeps the label style.
  double Scale() const { return m_scale; }
  void SetScale(double scale) { m_scale = scale; }

private:
  CTime m_start;
  CTime m_end;
  double m_span = 0.0;
  double m_inverseSpan = 1.0;
  double m_scale = 1.0;
  int m_labelStyle = 3;  // FormatDateTime style of the axis labels
};

class DOVRANE_API CTimeCalculation {
public:
  CTimeCalculation();
  CTimeCalculation(const FILETIME& fileTime);
  CTimeCalculation(const CTimeCalculation& other) = default;
  CTimeCalculation(CTimeCalculation&& other) = default;
  CTimeCalculation& operator=(const CTimeCalculation& other) = default;
  CTimeCalculation& operator=(CTimeCalculation&& other) = default;
  CTimeCalculation& operator=(const FILETIME& fileTime);

  CTimeCalculation& operator+=(const FILETIME& fileTime);
  CTimeCalculation& operator-=(const FILETIME& fileTime);
  CTimeCalculation& operator+=(const CTimeCalculation& other);
  CTimeCalculation& operator-=(const CTimeCalculation& other);

  int64_t toFileTimeTics() const;
  const FILETIME& toFileTime();
  const SYSTEMTIME& toSystemTime();

private:
  int64_t m_tics = 0;  // 100 ns since 1601-01-01 00:00 UTC
  FILETIME m_fileTime{};
  SYSTEMTIME m_systemTime{};
};
