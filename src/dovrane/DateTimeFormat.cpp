#include "dovrane/DateTimeFormat.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cwchar>

namespace {

// A local calendar time of the C runtime, or false when it rejects the time
// (before 1970, or beyond the year 3000).
bool localParts(const CTime& time, tm& parts) {
  const __time64_t seconds = time.GetTime();
  return _localtime64_s(&parts, &seconds) == 0;
}

tm localPartsOrThrow(const CTime& time) {
  tm parts{};
  if (!localParts(time, parts))
    AfxThrowOleException(E_INVALIDARG);
  return parts;
}

// The point in time of calendar fields, refused as the framework's time
// construction refuses them: fields out of range throw E_FAIL, a combination
// the calendar conversion cannot hold E_INVALIDARG. A day beyond its month's
// end is carried into the next month. Local fields let the C runtime decide
// whether daylight saving applies on that date.
CTime timeFromFields(int year, int month, int day, int hour, int minute, int second, bool utc) {
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    AfxThrowOleException(E_FAIL);
  tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  const __time64_t seconds = utc ? _mkgmtime64(&parts) : _mktime64(&parts);
  if (seconds == -1)
    AfxThrowOleException(E_INVALIDARG);
  return CTime(seconds);
}

// One decimal field as "%Nd" reads it; false when nothing could be read.
bool readField(const wchar_t* text, const wchar_t* format, int& value) {
  return swscanf(text, format, &value) == 1;
}

const size_t DurationBufferSize = 128;

}  // namespace

namespace DateTimeFormat {

// Fixed patterns go through the C runtime's wcsftime; a time it cannot
// convert is refused with E_INVALIDARG.
CString FormatDateTime(const CTime& time, int style) {
  const wchar_t* pattern = L"%Y-%m-%d.%H:%M:%S";
  switch (style) {
    case 1:
      return DateTimeFormat_Imp::UserDefaultFormat(time, DateTimeFormat_Imp::dtf_DateTime);
    case 2:
      return DateTimeFormat_Imp::UserDefaultFormat(time, DateTimeFormat_Imp::dtf_DateTimeNoSeconds);
    case 4: pattern = L"%H:%M:%S"; break;
    case 5: pattern = L"%Y-%m-%d"; break;
    case 6: pattern = L"%d.%H:%M"; break;
    case 7: pattern = L"%m-%d.%H"; break;
    case 8: pattern = L"%Y%m%d %H:%M:%S"; break;
    default: break;
  }
  const __time64_t seconds = time.GetTime();
  tm parts{};
  const errno_t failed = style == 9 ? _gmtime64_s(&parts, &seconds) : _localtime64_s(&parts, &seconds);
  if (failed)
    AfxThrowOleException(E_INVALIDARG);
  wchar_t buffer[128];
  const size_t length = wcsftime(buffer, 128, pattern, &parts);
  if (length == 0)
    return CString();
  return CString(buffer, static_cast<int>(length));
}

bool FormatTimeWithMilliseconds(CString& output, const SYSTEMTIME& time) {
  wchar_t buffer[256];
  if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, buffer, 256) <= 0)
    return false;
  output = buffer;
  output.AppendFormat(L".%3.3d", time.wMilliseconds);
  return true;
}

// Offsets in minutes west of Greenwich (UTC = local time + offset).
void GenerateTimezoneList(std::map<int, CString>& zones) {
  static const struct {
    int offset;
    const wchar_t* label;
  } entries[] = {
      {660, L"UTC -11h W"},
      {600, L"UTC -10h W"},
      {540, L"UTC -9h W"},
      {480, L"UTC -8h W (PST)"},
      {420, L"UTC -7h W (MST)"},
      {360, L"UTC -6h W (CST)"},
      {300, L"UTC -5h W (EST)"},
      {270, L"UTC -4:30h W (Venezuela)"},
      {240, L"UTC -4h W (EDT / AST)"},
      {210, L"UTC -3:30h W (Canada: Newfoundland)"},
      {180, L"UTC -3h W"},
      {120, L"UTC -2h W"},
      {60, L"UTC -1h W"},
      {0, L"UTC +0 (Greenwich) --------"},
      {-60, L"UTC +1h E (CET)"},
      {-120, L"UTC +2h E (CEST)"},
      {-180, L"UTC +3h E"},
      {-210, L"UTC +3:30h E (Iran)"},
      {-240, L"UTC +4h E"},
      {-270, L"UTC +4:30h E (Afghanistan)"},
      {-300, L"UTC +5h E"},
      {-330, L"UTC +5:30h E (India)"},
      {-360, L"UTC +6h E"},
      {-390, L"UTC +6:30h E (Myanmar)"},
      {-420, L"UTC +7h E"},
      {-480, L"UTC +8h E (China)"},
      {-540, L"UTC +9h E (Korea, Japan, Taiwan)"},
      {-570, L"UTC +9:30h E"},
      {-600, L"UTC +10h E"},
      {-660, L"UTC +11h E"},
      {-720, L"UTC +12h E"},
  };
  zones.clear();
  for (const auto& entry : entries)
    zones[entry.offset] = entry.label;
}

// The compiler's build-date form, "Sep 25 2024". A day above 31 fails before
// day and year are written; an unknown month word gives month 0.
bool GetDateFromTimeString(const CString& text, int& year, int& month, int& day) {
  int position = 0;
  const CString monthWord = text.Tokenize(L" ,", position);
  if (monthWord.IsEmpty())
    return false;
  static const wchar_t* const months[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                          L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
  month = 0;
  for (int i = 0; i < 12; ++i) {
    if (monthWord == months[i]) {
      month = i + 1;
      break;
    }
  }
  auto nextNumber = [&] {
    int value = 0;
    if (position >= 0) {
      const CString word = text.Tokenize(L" ", position);
      if (!readField(word, L"%d", value))
        value = 0;
    }
    return value;
  };
  const int dayValue = nextNumber();
  if (dayValue > 31)
    return false;
  day = dayValue;
  year = nextNumber();
  return true;
}

// YYYY-MM-DDThh:mm:ss, a local time, or a UTC time with a trailing Z. The
// separators are not examined.
CTime ReadIsoTime(const wchar_t* text) {
  if (text == nullptr || wcslen(text) < 19)
    return CTime(0);
  int year, month, day, hour, minute, second;
  if (!readField(text, L"%4d", year) || !readField(text + 5, L"%2d", month) || !readField(text + 8, L"%2d", day) ||
      !readField(text + 11, L"%2d", hour) || !readField(text + 14, L"%2d", minute) ||
      !readField(text + 17, L"%2d", second))
    return CTime(0);
  const bool utc = wcslen(text) > 19 && text[19] == L'Z';
  return timeFromFields(year, month, day, hour, minute, second, utc);
}

// YYMMDD hh:mm:ss (years from 2000) or YYYYMMDD hh:mm:ss, a local time.
CTime ReadVruskTime(const wchar_t* text) {
  if (text == nullptr || wcslen(text) < 15)
    return CTime(0);
  int year;
  int p;
  if (text[6] == L' ') {
    if (!readField(text, L"%2d", year))
      return CTime(0);
    year += 2000;
    p = 2;
  } else {
    if (!readField(text, L"%4d", year))
      return CTime(0);
    p = 4;
  }
  int month, day, hour, minute, second;
  if (!readField(text + p, L"%2d", month) || !readField(text + p + 2, L"%2d", day) ||
      !readField(text + p + 5, L"%2d", hour) || !readField(text + p + 8, L"%2d", minute) ||
      !readField(text + p + 11, L"%2d", second))
    return CTime(0);
  if (month == 0 || day == 0)
    return CTime(0);
  return timeFromFields(year, month, day, hour, minute, second, false);
}

// Duration text for an axis or display of the given range: the range, not
// the value, decides how many leading fields are shown. Fractions of five to
// seven digits are grouped after the third digit with a thin space.
const wchar_t* SecondsToDHMS(double seconds, unsigned fractionDigits, double range) {
  static wchar_t text[DurationBufferSize];
  const wchar_t* sign = seconds < 0 ? L"\x2212" : L"";
  double magnitude = std::fabs(seconds);

  // Up to nine digits are computed; further requested digits are zeros.
  const unsigned digits = fractionDigits < 9 ? fractionDigits : 9;
  const unsigned zeros = fractionDigits > 9 ? (fractionDigits - 9 < 90 ? fractionDigits - 9 : 90) : 0;
  uint64_t unit = 1;
  for (unsigned i = 0; i < digits; ++i)
    unit *= 10;
  // Whole seconds beyond 32 bits are not shown; not-a-number shows as 0.
  if (std::isnan(magnitude))
    magnitude = 0;
  if (magnitude > 4294967295.0)
    magnitude = 4294967295.0;
  const uint64_t scaled = static_cast<uint64_t>(std::floor(magnitude * static_cast<double>(unit) + 0.5));
  const uint64_t whole = scaled / unit;
  const uint64_t fraction = scaled % unit;

  wchar_t fractionText[DurationBufferSize] = L"";
  switch (fractionDigits) {
    case 0: break;
    case 1: swprintf(fractionText, DurationBufferSize, L".%d", static_cast<int>(fraction)); break;
    case 2: swprintf(fractionText, DurationBufferSize, L".%02d", static_cast<int>(fraction)); break;
    case 3: swprintf(fractionText, DurationBufferSize, L".%03d", static_cast<int>(fraction)); break;
    case 4: swprintf(fractionText, DurationBufferSize, L".%04d", static_cast<int>(fraction)); break;
    case 5:
      swprintf(fractionText, DurationBufferSize, L".%03d\x2009%02d", static_cast<int>(fraction / 100),
               static_cast<int>(fraction % 100));
      break;
    case 6:
      swprintf(fractionText, DurationBufferSize, L".%03d\x2009%03d", static_cast<int>(fraction / 1000),
               static_cast<int>(fraction % 1000));
      break;
    case 7:
      swprintf(fractionText, DurationBufferSize, L".%03d\x2009%04d", static_cast<int>(fraction / 10000),
               static_cast<int>(fraction % 10000));
      break;
    default: {
      int length = swprintf(fractionText, DurationBufferSize, L".%0*llu", static_cast<int>(digits),
                            static_cast<unsigned long long>(fraction));
      for (unsigned i = 0; i < zeros && length > 0 && length + 1 < static_cast<int>(DurationBufferSize); ++i)
        fractionText[length++] = L'0';
      if (length > 0)
        fractionText[length] = L'\0';
      break;
    }
  }

  const long long S = static_cast<long long>(whole);
  const long long D = S / 86400;
  const long long H = S / 3600;
  const long long M = S / 60;
  const long long s = S % 60;
  if (D >= 1)
    swprintf(text, DurationBufferSize, L"%ls%lldd%02lld:%02lld:%02lld%ls", sign, D, H - 24 * D, M - 60 * H, s,
             fractionText);
  else if (range > 5400)
    swprintf(text, DurationBufferSize, L"%ls%lld:%02lld:%02lld%ls", sign, H, M - 60 * H, s, fractionText);
  else if (range >= 600)
    swprintf(text, DurationBufferSize, L"%ls%02lld:%02lld%ls", sign, M, s, fractionText);
  else if (range > 90)
    swprintf(text, DurationBufferSize, L"%ls%lld:%02lld%ls", sign, M, s, fractionText);
  else
    swprintf(text, DurationBufferSize, L"%ls%lld%ls", sign, S, fractionText);
  return text;
}

const wchar_t* SecondsToHMS(uint32_t seconds) {
  static wchar_t text[DurationBufferSize];
  const unsigned hours = seconds / 3600;
  const unsigned minutes = (seconds / 60) % 60;
  const unsigned rest = seconds % 60;
  if (hours > 0)
    swprintf(text, DurationBufferSize, L"%u : %02u : %02u", hours, minutes, rest);
  else if (minutes > 0)
    swprintf(text, DurationBufferSize, L"%u : %02u", minutes, rest);
  else
    swprintf(text, DurationBufferSize, L"%02u s", rest);
  return text;
}

}  // namespace DateTimeFormat

namespace DateTimeFormat_Imp {

// Date and time in the formats of the user's default locale; style 3 uses
// fixed pictures, so it reads the same in every locale.
CString UserDefaultFormat(const CTime& time, dtf_style_t style) {
  tm parts{};
  if (!localParts(time, parts))
    return CString();
  const SYSTEMTIME st = AfxSystemTimeFromTm(parts);

  wchar_t date[256];
  const bool fixed = style == dtf_IsoLike;
  if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, fixed ? 0 : DATE_SHORTDATE, &st, fixed ? L"yyyy'-'MM'-'dd" : nullptr,
                      date, 256, nullptr) <= 1)
    return CString();
  CString text(date);
  if (!fixed)
    text += L"   ";

  wchar_t timeOfDay[256];
  const DWORD flags = style == dtf_DateTimeNoSeconds ? TIME_NOSECONDS : 0;
  if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &st, fixed ? L"'.'HH':'mm':'ss" : nullptr, timeOfDay, 256) > 0)
    text += timeOfDay;
  if (style == dtf_DateTimeMilliseconds)
    text.AppendFormat(L".%3.3d", st.wMilliseconds);
  if (text.GetLength() > 255)
    text = text.Left(255);
  return text;
}

}  // namespace DateTimeFormat_Imp

namespace Kalender {

int TagImJahr() {
  return TagImJahr(CTime(_time64(nullptr)));
}

int TagImJahr(const CTime& time) {
  return localPartsOrThrow(time).tm_yday + 1;
}

// The system's own week rule: weeks start on Monday, week 1 contains
// January 4, and the last days of December always count in their own year
// (2018-12-31 is week 53 of 2018). Days before the first week belong to the
// last week of the previous year.
int Kalenderwoche() {
  return Kalenderwoche(CTime(_time64(nullptr)));
}

int Kalenderwoche(const CTime& time) {
  const tm parts = localPartsOrThrow(time);
  const int y = parts.tm_yday + 1;
  const int w = (parts.tm_wday + 6) % 7;  // Monday 0 ... Sunday 6
  const int b = y - w;                    // day of the year of this week's Monday
  const int d = b < 0 ? b + 7 : b;
  const int week = d / 7 + (b >= 0 ? 1 : 0) + (d % 7 > 4 ? 1 : 0);
  if (week == 0)
    return Kalenderwoche(timeFromFields(parts.tm_year + 1900 - 1, 12, 31, 23, 59, 59, false));
  return week;
}

CString KalenderwocheText() {
  return KalenderwocheText(CTime(_time64(nullptr)));
}

// The first days of January that still belong to the previous year's last
// week carry that year.
CString KalenderwocheText(const CTime& time) {
  const tm parts = localPartsOrThrow(time);
  const int y = parts.tm_yday + 1;
  const int w = (parts.tm_wday + 6) % 7;
  int year = parts.tm_year + 1900;
  if (parts.tm_mon == 0 && parts.tm_mday <= 3 && w - y >= 3)
    --year;
  CString text;
  text.Format(L"%d-%02d", year, Kalenderwoche(time));
  return text;
}

}  // namespace Kalender
