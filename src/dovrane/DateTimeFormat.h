// Texts of points in time and durations as the system shows them, readers of
// the external time texts it meets (ISO, compact, build date), the time-zone
// choice list, and calendar weeks of the system's own rule.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>

namespace DateTimeFormat {

// Styles 1 and 2 follow the user's formats; 3 to 8 fixed patterns of the
// local time; 9 the style-3 pattern of the UTC time; others as 3.
DOVRANE_API CString FormatDateTime(const CTime& time, int style);
DOVRANE_API bool FormatTimeWithMilliseconds(CString& output, const SYSTEMTIME& time);
DOVRANE_API void GenerateTimezoneList(std::map<int, CString>& zones);
DOVRANE_API bool GetDateFromTimeString(const CString& text, int& year, int& month, int& day);
DOVRANE_API CTime ReadIsoTime(const wchar_t* text);
DOVRANE_API CTime ReadVruskTime(const wchar_t* text);
// Both return a buffer of the function's own, valid until its next call.
DOVRANE_API const wchar_t* SecondsToDHMS(double seconds, unsigned fractionDigits, double range);
DOVRANE_API const wchar_t* SecondsToHMS(uint32_t seconds);

}  // namespace DateTimeFormat

namespace DateTimeFormat_Imp {

enum dtf_style_t {
  dtf_DateTimeMilliseconds = 0,  // short date, time with seconds, ".000"
  dtf_DateTime = 1,              // short date, time with seconds
  dtf_DateTimeNoSeconds = 2,     // short date, time without seconds
  dtf_IsoLike = 3,               // yyyy-MM-dd.HH:mm:ss in every locale
};

DOVRANE_API CString UserDefaultFormat(const CTime& time, dtf_style_t style);

}  // namespace DateTimeFormat_Imp

namespace Kalender {

// All of them work on the local date; without an argument on the current time.
DOVRANE_API int TagImJahr();
DOVRANE_API int TagImJahr(const CTime& time);
DOVRANE_API int Kalenderwoche();
DOVRANE_API int Kalenderwoche(const CTime& time);
DOVRANE_API CString KalenderwocheText();
DOVRANE_API CString KalenderwocheText(const CTime& time);

}  // namespace Kalender
