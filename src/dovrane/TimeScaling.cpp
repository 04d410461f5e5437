/*
 * Maps times to float positions on an axis and back, and does signed arithmetic on 100-nanosecond
 * counts. Set stores the start, the span, its inverse and the scale that the conversions read, so
 * it comes first; the start then lands on 0 and the end on the scale. The second class keeps one
 * 64-bit count and fills its FILETIME and SYSTEMTIME members on request.
 */
#include "dovrane/TimeScaling.h"

#include <cmath>

#include "dovrane/DateTimeFormat.h"

// ---------------------------------------------------------------------------
// CTimeFloatScaling

CTimeFloatScaling::CTimeFloatScaling() = default;

void CTimeFloatScaling::Set(const CTime& start, const CTime& end, double scale) {
  m_start = start;
  m_end = end;
  m_span = static_cast<double>(end.GetTime() - start.GetTime());
  // An empty span has no inverse; 1.0 stands in, so nothing is divided by zero here.
  m_inverseSpan = m_span > 0 ? 1.0 / m_span : 1.0;
  m_scale = scale;
  AutoselectFormatStyle();
}

// Time of day below about a day, day and time below about a month, month,
// day and hour below about a year, otherwise the date.
void CTimeFloatScaling::AutoselectFormatStyle() {
  // The limits are seconds: 90000 is 25 hours, so a span of exactly one day (86400) still gets
  // style 4.
  if (m_span < 90000)
    m_labelStyle = 4;
  else if (m_span < 3000000)
    m_labelStyle = 6;
  else if (m_span < 3.1e7)
    m_labelStyle = 7;
  else
    m_labelStyle = 5;  // also a span that is not a number
}

float CTimeFloatScaling::Time2Float(const CTime& time) const {
  if (m_span == 0)
    return 0.0f;
  // Nothing is clamped: with a span of 3600 and a scale of 100, 1800 seconds after the start gives
  // 50 and 7200 gives 200.
  return static_cast<float>(static_cast<double>(time.GetTime() - m_start.GetTime()) * m_inverseSpan * m_scale);
}

float CTimeFloatScaling::TimeRange2Float(unsigned seconds) const {
  return static_cast<float>(seconds * m_inverseSpan * m_scale);
}

CTime CTimeFloatScaling::Float2Time(float position) const {
  // Whole seconds, cut toward the start: with span 3600 and scale 100, position 50.01 is 1800.36
  // and gives 1800 seconds.
  return CTime(m_start.GetTime() + static_cast<__time64_t>(std::trunc(position * m_span / m_scale)));
}

CString CTimeFloatScaling::GetTimePositionText(float position) const {
  return DateTimeFormat::FormatDateTime(Float2Time(position), m_labelStyle);
}

bool CTimeFloatScaling::IsValid() const {
  return m_span > 0;
}

void CTimeFloatScaling::Reset() {
  *this = CTimeFloatScaling();
}

CTime CTimeFloatScaling::ZeitAnfang() const {
  return m_start;
}

CTime CTimeFloatScaling::ZeitEnde() const {
  return m_end;
}

// ---------------------------------------------------------------------------
// CTimeCalculation

namespace {

int64_t ticsOf(const FILETIME& fileTime) {
  // The high half is widened first, because a 32-bit value cannot be shifted by 32.
  return static_cast<int64_t>((static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
}

}  // namespace

CTimeCalculation::CTimeCalculation() = default;

CTimeCalculation::CTimeCalculation(const FILETIME& fileTime) : m_tics(ticsOf(fileTime)) {}

CTimeCalculation& CTimeCalculation::operator=(const FILETIME& fileTime) {
  m_tics = ticsOf(fileTime);
  return *this;
}

CTimeCalculation& CTimeCalculation::operator+=(const FILETIME& fileTime) {
  m_tics += ticsOf(fileTime);
  return *this;
}

CTimeCalculation& CTimeCalculation::operator-=(const FILETIME& fileTime) {
  m_tics -= ticsOf(fileTime);
  return *this;
}

CTimeCalculation& CTimeCalculation::operator+=(const CTimeCalculation& other) {
  m_tics += other.m_tics;
  return *this;
}

CTimeCalculation& CTimeCalculation::operator-=(const CTimeCalculation& other) {
  m_tics -= other.m_tics;
  return *this;
}

int64_t CTimeCalculation::toFileTimeTics() const {
  return m_tics;
}

// The reference is to a member, which the next call here or to toSystemTime overwrites.
const FILETIME& CTimeCalculation::toFileTime() {
  const uint64_t tics = static_cast<uint64_t>(m_tics);
  m_fileTime.dwLowDateTime = static_cast<DWORD>(tics & 0xFFFFFFFFu);
  m_fileTime.dwHighDateTime = static_cast<DWORD>(tics >> 32);
  return m_fileTime;
}

// UTC fields of the count; no time-zone change.
const SYSTEMTIME& CTimeCalculation::toSystemTime() {
  FileTimeToSystemTime(&toFileTime(), &m_systemTime);
  return m_systemTime;
}
