// Points in time and durations of the framework: CTime counts signed 64-bit
// seconds since 1970-01-01 00:00:00 UTC, CTimeSpan a signed 64-bit number of
// seconds.
#pragma once

#include <windows.h>

#include <ctime>

#include "framework/CString.h"

// winbase.h maps GetCurrentTime to GetTickCount, which would rename CTime's.
#undef GetCurrentTime

class FRAMEWORK_API CTimeSpan {
public:
  CTimeSpan() = default;
  CTimeSpan(__time64_t seconds) : m_span(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds);

  LONGLONG GetDays() const { return m_span / (24 * 3600); }
  LONGLONG GetTotalHours() const { return m_span / 3600; }
  LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const { return m_span / 60; }
  LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const { return m_span; }
  LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
  __time64_t GetTimeSpan() const { return m_span; }

  // %D days, %H hours, %M minutes, %S seconds (two digits), %% a percent sign.
  CString Format(LPCWSTR format) const;

  CTimeSpan operator+(CTimeSpan other) const { return m_span + other.m_span; }
  CTimeSpan operator-(CTimeSpan other) const { return m_span - other.m_span; }
  CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
  CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
  bool operator==(CTimeSpan other) const { return m_span == other.m_span; }
  bool operator!=(CTimeSpan other) const { return m_span != other.m_span; }
  bool operator<(CTimeSpan other) const { return m_span < other.m_span; }
  bool operator>(CTimeSpan other) const { return m_span > other.m_span; }
  bool operator<=(CTimeSpan other) const { return m_span <= other.m_span; }
  bool operator>=(CTimeSpan other) const { return m_span >= other.m_span; }

private:
  __time64_t m_span = 0;
};

class FRAMEWORK_API CTime {
public:
  CTime() = default;
  CTime(__time64_t time) : m_time(time) {}
  // Local date and time; dst < 0 lets the C runtime decide daylight saving.
  // Fields out of range throw COleException* (E_FAIL), a time the calendar
  // conversion cannot hold throws it with E_INVALIDARG.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
  CTime(const SYSTEMTIME& localTime, int dst = -1);
  // A file time is UTC: converted exactly, without a trip through local time.
  CTime(const FILETIME& fileTime);

  static CTime GetCurrentTime();

  __time64_t GetTime() const { return m_time; }
  // Fill *tm and return it, or null when the C runtime rejects the time.
  struct tm* GetLocalTm(struct tm* tm) const;
  struct tm* GetGmtTm(struct tm* tm) const;
  bool GetAsSystemTime(SYSTEMTIME& localTime) const;

  // Local fields; 0 when the time cannot be converted. Day of week 1 = Sunday.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;

  // strftime codes on the local (Format) or UTC (FormatGmt) time; a time the
  // C runtime rejects throws COleException* (E_INVALIDARG).
  CString Format(LPCWSTR format) const;
  CString FormatGmt(LPCWSTR format) const;

  CTimeSpan operator-(CTime other) const { return m_time - other.m_time; }
  CTime operator-(CTimeSpan span) const { return m_time - span.GetTimeSpan(); }
  CTime operator+(CTimeSpan span) const { return m_time + span.GetTimeSpan(); }
  CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
  CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
  bool operator==(CTime other) const { return m_time == other.m_time; }
  bool operator!=(CTime other) const { return m_time != other.m_time; }
  bool operator<(CTime other) const { return m_time < other.m_time; }
  bool operator>(CTime other) const { return m_time > other.m_time; }
  bool operator<=(CTime other) const { return m_time <= other.m_time; }
  bool operator>=(CTime other) const { return m_time >= other.m_time; }

private:
  __time64_t m_time = 0;
};

// The names under which callers written for the framework's template library
// know the two time classes.
namespace ATL {
using ::CTime;
using ::CTimeSpan;
}  // namespace ATL

// The calendar fields of a broken-down time as a SYSTEMTIME (no milliseconds;
// no conversion between local time and UTC).
FRAMEWORK_API SYSTEMTIME AfxSystemTimeFromTm(const struct tm& parts);
