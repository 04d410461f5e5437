#include "framework/Time.h"

#include "framework/framework.h"

#include <cstdlib>
#include <cwchar>

namespace {

// Difference between the file-time origin (1601) and 1970, in 100 ns units.
constexpr LONGLONG kFileTimeTo1970 = 116444736000000000LL;

// With a TZ variable set, the C runtime applies the US daylight-saving dates
// to every zone ("CET-1CEST" switches in the second week of March), and it
// reads the variable again at its first conversion. Without it, it takes the
// system's zone, whose rules are right, so when the framework loads it makes
// that first conversion happen, then removes the variable from the process and
// reloads the zone. Child processes then use the system's zone too.
struct LocalZoneFromSystem {
  LocalZoneFromSystem() {
    const wchar_t* tz = _wgetenv(L"TZ");
    if (!tz || !*tz)
      return;
    __time64_t zero = 0;
    struct tm parts {};
    _localtime64_s(&parts, &zero);
    _wputenv(L"TZ=");
    _tzset();
  }
} g_localZoneFromSystem;

// strftime of one broken-down time; longer results get a larger buffer. An
// empty result is legitimate (empty format, "%p" in some locales).
CString FormatTm(LPCWSTR format, const struct tm& tm) {
  if (!format || !*format)
    return CString();
  for (size_t size = 128; size <= 65536; size *= 4) {
    std::wstring buffer(size, L'\0');
    size_t written = std::wcsftime(buffer.data(), size, format, &tm);
    if (written > 0)
      return CString(buffer.data(), static_cast<int>(written));
  }
  return CString();
}

}  // namespace

CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span(seconds + 60 * (minutes + 60 * (hours + 24 * static_cast<__time64_t>(days)))) {}

// The duration codes of the framework; any other character after % is kept
// as it stands.
CString CTimeSpan::Format(LPCWSTR format) const {
  CString out;
  if (!format)
    return out;
  for (LPCWSTR p = format; *p; ++p) {
    if (*p != L'%' || p[1] == 0) {
      out += *p;
      continue;
    }
    switch (*++p) {
      case L'D': out.AppendFormat(L"%I64d", GetDays()); break;
      case L'H': out.AppendFormat(L"%02ld", GetHours()); break;
      case L'M': out.AppendFormat(L"%02ld", GetMinutes()); break;
      case L'S': out.AppendFormat(L"%02ld", GetSeconds()); break;
      case L'%': out += L'%'; break;
      default:
        out += L'%';
        out += *p;
        break;
    }
  }
  return out;
}

// Out-of-range fields are refused before the calendar conversion, which would
// otherwise carry them over; a day past the end of its month is carried over
// (30 February is 1 March).
CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    AfxThrowOleException(E_FAIL);
  struct tm tm = {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = dst;
  m_time = _mktime64(&tm);
  if (m_time == -1)
    AfxThrowOleException(E_INVALIDARG);
}

CTime::CTime(const SYSTEMTIME& localTime, int dst)
    : CTime(localTime.wYear, localTime.wMonth, localTime.wDay, localTime.wHour,
            localTime.wMinute, localTime.wSecond, dst) {}

CTime::CTime(const FILETIME& fileTime) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = fileTime.dwLowDateTime;
  ticks.HighPart = fileTime.dwHighDateTime;
  m_time = (static_cast<LONGLONG>(ticks.QuadPart) - kFileTimeTo1970) / 10000000;
}

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

struct tm* CTime::GetLocalTm(struct tm* tm) const {
  if (!tm)
    return nullptr;
  // msvcrt keeps the result per thread; copy it out at once.
  struct tm* local = _localtime64(&m_time);
  if (!local)
    return nullptr;
  *tm = *local;
  return tm;
}

struct tm* CTime::GetGmtTm(struct tm* tm) const {
  if (!tm)
    return nullptr;
  struct tm* utc = _gmtime64(&m_time);
  if (!utc)
    return nullptr;
  *tm = *utc;
  return tm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& localTime) const {
  struct tm tm;
  if (!GetLocalTm(&tm))
    return false;
  localTime = AfxSystemTimeFromTm(tm);
  return true;
}

int CTime::GetYear() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_year + 1900 : 0;
}

int CTime::GetMonth() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_mon + 1 : 0;
}

int CTime::GetDay() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_mday : 0;
}

int CTime::GetHour() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_hour : 0;
}

int CTime::GetMinute() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_min : 0;
}

int CTime::GetSecond() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_sec : 0;
}

int CTime::GetDayOfWeek() const {
  struct tm tm;
  return GetLocalTm(&tm) ? tm.tm_wday + 1 : 0;
}

CString CTime::Format(LPCWSTR format) const {
  struct tm tm;
  if (!GetLocalTm(&tm))
    AfxThrowOleException(E_INVALIDARG);
  return FormatTm(format, tm);
}

CString CTime::FormatGmt(LPCWSTR format) const {
  struct tm tm;
  if (!GetGmtTm(&tm))
    AfxThrowOleException(E_INVALIDARG);
  return FormatTm(format, tm);
}

SYSTEMTIME AfxSystemTimeFromTm(const struct tm& parts) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(parts.tm_year + 1900);
  st.wMonth = static_cast<WORD>(parts.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  st.wDay = static_cast<WORD>(parts.tm_mday);
  st.wHour = static_cast<WORD>(parts.tm_hour);
  st.wMinute = static_cast<WORD>(parts.tm_min);
  st.wSecond = static_cast<WORD>(parts.tm_sec);
  return st;
}
