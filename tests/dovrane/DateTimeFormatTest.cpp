// Date and time texts, the time readers, calendar weeks and time axes. The
// test environment runs in Central European time (CET/CEST) with the en-US
// user locale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dovrane/DateTimeFormat.h"
#include "dovrane/TimeScaling.h"

namespace {

// 2024-09-25 13:49:12 CEST = 11:49:12 UTC.
const __time64_t Sept25 = 1727264952;

// Passes the length along, so the whole text is compared, and gives gtest a type it can compare
// and print.
std::wstring str(const CString& text) {
  return std::wstring(text, text.GetLength());
}

// Result code of the framework's OLE exception thrown by fn, or S_OK.
SCODE oleCode(const std::function<void()>& fn) {
  // The framework throws its exceptions as pointers, so they are caught as such and released with
  // Delete().
  try {
    fn();
  } catch (COleException* e) {
    // The code has to be copied out first, because the exception object is gone after Delete().
    const SCODE sc = e->m_sc;
    e->Delete();
    return sc;
  }
  return S_OK;
}

// Asks the system for the expected text, so the comparison holds under whatever short date the
// user has set.
std::wstring nlsShortDate(const SYSTEMTIME& st) {
  wchar_t text[100];
  GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, 100, nullptr);
  return text;
}

// With flags 0 the text includes the seconds; TIME_NOSECONDS drops them.
std::wstring nlsTime(const SYSTEMTIME& st, DWORD flags) {
  wchar_t text[100];
  GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &st, nullptr, text, 100);
  return text;
}

// Guards the expectations that are written out as literal text, which hold for this locale alone.
bool userLocaleIsEnUs() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  return std::wstring(name) == L"en-US";
}

// Sept25 as local clock time, filled in by hand so that the expected texts do not depend on the
// conversion under test. The milliseconds stay 0, and weekday 3 is Wednesday, counted from Sunday
// as 0.
SYSTEMTIME localSept25() {
  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 9;
  st.wDayOfWeek = 3;
  st.wDay = 25;
  st.wHour = 13;
  st.wMinute = 49;
  st.wSecond = 12;
  return st;
}

// Local noon of a date, through the C runtime.
CTime localNoon(int year, int month, int day) {
  // The runtime counts years from 1900 and months from 0. With tm_isdst at -1 it works out itself
  // whether summer time applies, and noon keeps the date the same even if the clock is off by an
  // hour.
  tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = 12;
  parts.tm_isdst = -1;
  return CTime(_mktime64(&parts));
}

}  // namespace

using namespace DateTimeFormat;

TEST(DateTimeFormatTest, FormatDateTimeStyles) {
  const CTime t(Sept25);
  // Styles 0, 10 and -1 have no pattern of their own and give the same text as style 3. Style 9
  // has the same layout but shows UTC, hence 11:49 instead of 13:49.
  struct Case {
    int style;
    const wchar_t* text;
  } cases[] = {
      {3, L"2024-09-25.13:49:12"}, {4, L"13:49:12"},   {5, L"2024-09-25"},          {6, L"25.13:49"},
      {7, L"09-25.13"},            {8, L"20240925 13:49:12"}, {9, L"2024-09-25.11:49:12"},
      {0, L"2024-09-25.13:49:12"}, {10, L"2024-09-25.13:49:12"}, {-1, L"2024-09-25.13:49:12"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(str(FormatDateTime(t, c.style)), c.text) << c.style;

  // Winter: the UTC form is one hour behind instead of two.
  const CTime winter(1705320000);  // 2024-01-15 12:00:00 UTC
  EXPECT_EQ(str(FormatDateTime(winter, 3)), L"2024-01-15.13:00:00");
  EXPECT_EQ(str(FormatDateTime(winter, 9)), L"2024-01-15.12:00:00");
}

TEST(DateTimeFormatTest, UserFormatsFollowTheLocale) {
  const CTime t(Sept25);
  const SYSTEMTIME st = localSept25();
  EXPECT_EQ(str(FormatDateTime(t, 1)), nlsShortDate(st) + L"   " + nlsTime(st, 0));
  EXPECT_EQ(str(FormatDateTime(t, 2)), nlsShortDate(st) + L"   " + nlsTime(st, TIME_NOSECONDS));

  using namespace DateTimeFormat_Imp;
  EXPECT_EQ(str(UserDefaultFormat(t, dtf_IsoLike)), L"2024-09-25.13:49:12");
  EXPECT_EQ(str(UserDefaultFormat(t, dtf_DateTime)), nlsShortDate(st) + L"   " + nlsTime(st, 0));
  // A CTime holds whole seconds, so the milliseconds are 000. They are appended to the finished
  // time text, which in en-US puts them after the PM.
  EXPECT_EQ(str(UserDefaultFormat(t, dtf_DateTimeMilliseconds)), nlsShortDate(st) + L"   " + nlsTime(st, 0) + L".000");
  if (userLocaleIsEnUs()) {
    EXPECT_EQ(str(FormatDateTime(t, 1)), L"9/25/2024   1:49:12 PM");
    EXPECT_EQ(str(FormatDateTime(t, 2)), L"9/25/2024   1:49 PM");
    EXPECT_EQ(str(UserDefaultFormat(t, dtf_DateTimeMilliseconds)), L"9/25/2024   1:49:12 PM.000");
  }

  // Starts with some text, to show that the call replaces the content instead of appending to it.
  CString text = L"untouched";
  SYSTEMTIME withMs = st;
  withMs.wMilliseconds = 7;
  ASSERT_TRUE(FormatTimeWithMilliseconds(text, withMs));
  // The milliseconds are padded to three digits: 7 becomes .007.
  EXPECT_EQ(str(text), nlsTime(st, 0) + L".007");
}

TEST(DateTimeFormatTest, TimesTheRuntimeRejects) {
  // One value lies before 1970 and the other far beyond the year 3000, where the runtime's
  // conversion ends.
  for (__time64_t bad : {__time64_t(-1), __time64_t(40000000000000LL)}) {
    for (int style : {3, 4, 9})
      EXPECT_EQ(oleCode([&] { FormatDateTime(CTime(bad), style); }), E_INVALIDARG) << bad << " " << style;
    // The user formats give an empty text instead.
    EXPECT_EQ(str(FormatDateTime(CTime(bad), 1)), L"");
    // The layout is that of style 3, but this path answers with an empty text where style 3
    // throws, so callers have to handle the two differently.
    EXPECT_EQ(str(DateTimeFormat_Imp::UserDefaultFormat(CTime(bad), DateTimeFormat_Imp::dtf_IsoLike)), L"");
  }
}

TEST(DateTimeFormatTest, DaylightSavingEdges) {
  // Each pair is one second apart in UTC. In March the local text skips from 01:59:59 to 03:00:00;
  // in October it falls back from 02:59:59 to 02:00:00, so there later times can have smaller
  // local texts.
  struct Case {
    __time64_t utc;
    const wchar_t* local;
    const wchar_t* gmt;
  } cases[] = {
      {1711846799, L"2024-03-31.01:59:59", L"2024-03-31.00:59:59"},  // last second of winter time
      {1711846800, L"2024-03-31.03:00:00", L"2024-03-31.01:00:00"},  // the clock jumps to 03:00
      {1729990799, L"2024-10-27.02:59:59", L"2024-10-27.00:59:59"},  // last second of summer time
      {1729990800, L"2024-10-27.02:00:00", L"2024-10-27.01:00:00"},  // 02:00 comes again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str(FormatDateTime(CTime(c.utc), 3)), c.local) << c.utc;
    EXPECT_EQ(str(FormatDateTime(CTime(c.utc), 9)), c.gmt) << c.utc;
  }
}

TEST(DateTimeFormatTest, ReadIsoTime) {
  // A text without Z is local time: 12:00 in July lies two hours before 12:00Z and in January one
  // hour, hence the 7200 and 3600 taken off. The result 0 is ambiguous, as it stands for an
  // unreadable text and also for the first second of 1970.
  struct Case {
    const wchar_t* text;
    __time64_t time;
  } cases[] = {
      {L"2024-09-25T13:49:12", Sept25},
      {L"2024-09-25T11:49:12Z", Sept25},
      {L"2024-09-25T13:49:12+02:00", Sept25},  // only a Z marks UTC
      {L"2024-09-25 13:49:12", Sept25},        // separators are not examined
      {L"2024-07-01T12:00:00Z", 1719835200},
      {L"2024-07-01T12:00:00", 1719835200 - 7200},
      {L"2024-01-15T12:00:00Z", 1705320000},
      {L"2024-01-15T12:00:00", 1705320000 - 3600},
      {L"2024-03-31T01:59:59", 1711846799},
      {L"2024-03-31T03:00:00", 1711846800},
      {L"2024-02-30T12:00:00", 1709290800},  // carried into March 1
      {L"1970-01-01T00:00:00Z", 0},
      {L"2024-09-25T13:49:1", 0},  // 18 characters
      {L"", 0},
      {L"abcd-09-25T13:49:12", 0},
      {L"2024-xx-25T13:49:12", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadIsoTime(c.text).GetTime(), c.time) << std::wstring(c.text).c_str();
  EXPECT_EQ(ReadIsoTime(nullptr).GetTime(), 0);

  // Texts made of proper digits whose values are out of bounds throw instead of giving 0. E_FAIL
  // comes for a field such as month 13 or hour 24, E_INVALIDARG for fields that are fine one by
  // one but give a time that cannot be represented: local midnight of 1970-01-01 is -3600.
  struct Refused {
    const wchar_t* text;
    SCODE code;
  } refused[] = {
      {L"2024-13-25T13:49:12", E_FAIL},
      {L"2024-00-25T13:49:12", E_FAIL},
      {L"2024-09-32T13:49:12", E_FAIL},
      {L"2024-09-25T24:00:00", E_FAIL},
      {L"2024-09-25T13:60:00", E_FAIL},
      {L"1969-12-31T23:00:00Z", E_FAIL},
      {L"1970-01-01T00:00:00", E_INVALIDARG},  // local midnight is 1969 in UTC
      {L"3001-01-01T00:00:00", E_INVALIDARG},
  };
  for (const Refused& r : refused)
    EXPECT_EQ(oleCode([&] { ReadIsoTime(r.text); }), r.code) << std::wstring(r.text).c_str();
}

TEST(DateTimeFormatTest, IsoTextsReadBackToTheSameTime) {
  // Takes in winter, summer and both sides of the March change. 1729990799 + 3601 is 03:00 local
  // time, the first second after the doubled October hour, and 86400 is late enough that its local
  // date lies after 1970-01-01.
  const __time64_t times[] = {Sept25, 1705320000, 1711846799, 1711846800, 1729990799 + 3601, 86400, 32503680000};
  for (__time64_t t : times) {
    EXPECT_EQ(ReadIsoTime(FormatDateTime(CTime(t), 3)).GetTime(), t) << t;
    // Style 9 writes UTC without marking it, so the Z has to be appended; without it the reader
    // would take the text as local time and be one or two hours off.
    EXPECT_EQ(ReadIsoTime(FormatDateTime(CTime(t), 9) + L"Z").GetTime(), t) << t;
  }
  // In the hour that comes twice in October only the UTC form is unique.
  for (__time64_t t = 1729987200; t < 1729994400; t += 900)
    EXPECT_EQ(ReadIsoTime(FormatDateTime(CTime(t), 9) + L"Z").GetTime(), t) << t;
}

TEST(DateTimeFormatTest, ReadVruskTime) {
  // Two layouts are read, with a year of two digits (15 characters) or of four (17). The last text
  // has 15 characters and so is long enough for the short layout, but its four-digit year moves
  // the seconds past the end, and the result is 0.
  struct Case {
    const wchar_t* text;
    __time64_t time;
  } cases[] = {
      {L"240925 13:49:12", Sept25},
      {L"20240925 13:49:12", Sept25},
      {L"240115 13:00:00", 1705320000},  // winter
      {L"240025 13:49:12", 0},           // month 0
      {L"240900 13:49:12", 0},           // day 0
      {L"2409xx 13:49:12", 0},
      {L"24092513:49:12", 0},  // 14 characters
      {L"20240925 13:49:", 0},  // the seconds lie beyond the text
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadVruskTime(c.text).GetTime(), c.time) << std::wstring(c.text).c_str();
  // Month 13 throws, whereas month 0 above gives 0; ReadIsoTime throws for both.
  EXPECT_EQ(oleCode([] { ReadVruskTime(L"241325 13:49:12"); }), E_FAIL);
  EXPECT_EQ(oleCode([] { ReadVruskTime(L"19690925 13:49:12"); }), E_FAIL);
}

TEST(DateTimeFormatTest, GetDateFromTimeString) {
  // The text is read as month word, day and year, with blanks and commas as separators. An unknown
  // month word, or a missing or unreadable number, gives 0 and the call still returns true, so a
  // caller has to check for zeros itself. Day 45 makes it return false, but by then the month has
  // been written.
  struct Case {
    const wchar_t* text;
    bool result;
    int year, month, day;  // -1: not written
  } cases[] = {
      {L"Sep 25 2024", true, 2024, 9, 25},
      {L"Sep  5 2024", true, 2024, 9, 5},  // the compiler pads the day with a blank
      {L"Dec, 31 1999", true, 1999, 12, 31},
      {L"Foo 25 2024", true, 2024, 0, 25},
      {L"sep 25 2024", true, 2024, 0, 25},  // month words are case-sensitive
      {L"Sep 45 2024", false, -1, 9, -1},
      {L"Jan x 2024", true, 2024, 1, 0},
      {L"Jan", true, 0, 1, 0},
      {L"", false, -1, -1, -1},
      {L" , ", false, -1, -1, -1},
  };
  for (const Case& c : cases) {
    // -1 is a value the function does not write for these texts, so it shows which outputs were
    // left alone.
    int year = -1, month = -1, day = -1;
    EXPECT_EQ(GetDateFromTimeString(c.text, year, month, day), c.result) << std::wstring(c.text).c_str();
    EXPECT_EQ(year, c.year) << std::wstring(c.text).c_str();
    EXPECT_EQ(month, c.month) << std::wstring(c.text).c_str();
    EXPECT_EQ(day, c.day) << std::wstring(c.text).c_str();
  }
}

TEST(DateTimeFormatTest, SecondsToDHMS) {
  // The range chooses the pattern so that all labels of an axis look alike: 65 s is 65 up to a
  // range of 90, 1:05 at 599 and 01:05 at 600. A value of a day or more gets the day form even
  // with a range of 10: 90061 = 86400 + 3600 + 60 + 1. With 5 to 7 digits a thin space follows the
  // third decimal. Rounding does not carry into minutes, so 59.96 becomes 60.0.
  struct Case {
    // The minus sign is U+2212, not a hyphen. The literals are split after it because a \x escape
    // takes in every hex digit that follows, and would swallow the 75 of 75.5.
    double seconds;
    unsigned digits;
    double range;
    const wchar_t* text;
  } cases[] = {
      {-75.5, 1, 60, L"\x2212" L"75.5"},
      {75.25, 2, 100, L"1:15.25"},
      {3725, 0, 6000, L"1:02:05"},
      {90061, 0, 10, L"1d01:01:01"},
      {-90061, 0, 10, L"\x2212" L"1d01:01:01"},
      {59.96, 1, 60, L"60.0"},
      {0.01, 8, 1, L"0.01000000"},
      {1.12399, 5, 1, L"1.123\x2009" L"99"},
      {1.123456, 6, 1, L"1.123\x2009" L"456"},
      {1.1234567, 7, 1, L"1.123\x2009" L"4567"},
      {1.5, 3, 1, L"1.500"},
      {1.0625, 4, 1, L"1.0625"},
      {7500, 0, 1000, L"125:00"},  // the range, not the value, picks the pattern
      {65, 0, 600, L"01:05"},
      {65, 0, 599, L"1:05"},
      {65, 0, 90, L"65"},
      {3725, 0, 5400, L"62:05"},
      {3725, 0, 5401, L"1:02:05"},
      {0, 0, 0, L"0"},
      {2.5, 0, 1, L"3"},  // half rounds up
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(SecondsToDHMS(c.seconds, c.digits, c.range)), c.text) << c.seconds << " " << c.digits;

  // One buffer, rewritten by every call.
  const wchar_t* first = SecondsToDHMS(1, 0, 1);
  const wchar_t* second = SecondsToDHMS(2, 0, 1);
  // Both calls return the same address, so a caller that needs a text beyond the next call has to
  // copy it.
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::wstring(first), L"2");
}

TEST(DateTimeFormatTest, SecondsToHMS) {
  // 3725 = 3600 + 2 * 60 + 5. The leading unit is not padded and those after it get two digits.
  EXPECT_EQ(std::wstring(SecondsToHMS(3725)), L"1 : 02 : 05");
  EXPECT_EQ(std::wstring(SecondsToHMS(3600)), L"1 : 00 : 00");
  EXPECT_EQ(std::wstring(SecondsToHMS(125)), L"2 : 05");
  EXPECT_EQ(std::wstring(SecondsToHMS(60)), L"1 : 00");
  // Below one minute the seconds stand alone, still with two digits, and carry a unit.
  EXPECT_EQ(std::wstring(SecondsToHMS(7)), L"07 s");
  EXPECT_EQ(std::wstring(SecondsToHMS(0)), L"00 s");
}

TEST(DateTimeFormatTest, TimezoneList) {
  std::map<int, CString> zones;
  // An entry that is in no time zone list, to show that the map is emptied before it is filled.
  zones[5] = L"stale";
  GenerateTimezoneList(zones);
  // Stops here on a wrong size, since begin() and rbegin() of an empty map must not be read, and
  // operator[] below would add a missing key.
  ASSERT_EQ(zones.size(), 31u);
  // The keys are the minutes to add to local time to get UTC, so their sign is opposite to the
  // text: 12 hours east is -720, and 3:30 west is 210.
  EXPECT_EQ(zones.begin()->first, -720);
  EXPECT_EQ(str(zones.begin()->second), L"UTC +12h E");
  EXPECT_EQ(zones.rbegin()->first, 660);
  EXPECT_EQ(str(zones.rbegin()->second), L"UTC -11h W");
  EXPECT_EQ(str(zones[0]), L"UTC +0 (Greenwich) --------");
  EXPECT_EQ(str(zones[-60]), L"UTC +1h E (CET)");
  EXPECT_EQ(str(zones[210]), L"UTC -3:30h W (Canada: Newfoundland)");
  EXPECT_EQ(str(zones[-540]), L"UTC +9h E (Korea, Japan, Taiwan)");
  // count() does not insert the key it looks for, as operator[] would.
  EXPECT_EQ(zones.count(5), 0u);
}

TEST(KalenderTest, WeeksOfTheSystemsRule) {
  // Weeks begin on Monday, and the days before a year's week 1 belong to the last week of the year
  // before: January 1, 2021, a Friday, is in 2020-53. It does not work the other way round:
  // Monday, December 31, 2018 stays in week 53 of its own year. The bare number does not tell
  // which year it counts in; only the text does.
  struct Case {
    int year, month, day;
    int week;
    const wchar_t* text;
  } cases[] = {
      {2024, 1, 1, 1, L"2024-01"},    // Monday
      {2021, 1, 1, 53, L"2020-53"},   // Friday: last week of 2020
      {2021, 1, 3, 53, L"2020-53"},   // Sunday
      {2021, 1, 4, 1, L"2021-01"},
      {2020, 12, 31, 53, L"2020-53"},
      {2018, 12, 31, 53, L"2018-53"},  // ISO 8601 would say week 1 of 2019
      {2014, 12, 29, 53, L"2014-53"},
      {2015, 1, 1, 1, L"2015-01"},     // Thursday: week 1
      {2016, 1, 1, 53, L"2015-53"},
      {2022, 1, 1, 52, L"2021-52"},
      {2024, 7, 10, 28, L"2024-28"},
      {1970, 1, 1, 1, L"1970-01"},
  };
  for (const Case& c : cases) {
    const CTime t = localNoon(c.year, c.month, c.day);
    EXPECT_EQ(Kalender::Kalenderwoche(t), c.week) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(str(Kalender::KalenderwocheText(t)), c.text) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(KalenderTest, DayOfTheLocalYear) {
  EXPECT_EQ(Kalender::TagImJahr(localNoon(2024, 12, 31)), 366);
  EXPECT_EQ(Kalender::TagImJahr(localNoon(2023, 12, 31)), 365);
  // In the leap year 2024 March 1 is day 31 + 29 + 1 = 61.
  EXPECT_EQ(Kalender::TagImJahr(localNoon(2024, 3, 1)), 61);
  // 2023-12-31 23:30 UTC is already January 1 in Central Europe.
  const CTime newYear(1704065400);
  // Day, week and week year all have to follow the local date; by the UTC date this would be day
  // 365 of 2023.
  EXPECT_EQ(Kalender::TagImJahr(newYear), 1);
  EXPECT_EQ(Kalender::Kalenderwoche(newYear), 1);
  EXPECT_EQ(str(Kalender::KalenderwocheText(newYear)), L"2024-01");

  const int today = Kalender::TagImJahr();
  // The call without argument uses the current time, so only the bounds can be checked.
  EXPECT_GE(today, 1);
  EXPECT_LE(today, 366);
  EXPECT_EQ(oleCode([] { Kalender::TagImJahr(CTime(-1)); }), E_INVALIDARG);
}

TEST(TimeFloatScalingTest, LabelStyleFollowsTheSpan) {
  const CTime start(Sept25);
  // The spans sit on both sides of each limit: the time of day is shown below 90000 s (25 hours),
  // day and time below 3000000 s, month, day and hour below 31000000 s, and the plain date from
  // there on.
  struct Case {
    __time64_t span;
    int style;
  } cases[] = {
      {0, 4},       {86400, 4},    {89999, 4},     {90000, 6},       {10 * 86400, 6},
      {2999999, 6}, {3000000, 7},  {100 * 86400, 7}, {30999999, 7}, {31000000, 5}, {2 * 365 * 86400, 5},
  };
  // Indexed by style; the null entries are styles that no case expects.
  const wchar_t* patterns[] = {nullptr, nullptr, nullptr, nullptr, L"%H:%M:%S", L"%Y-%m-%d", L"%d.%H:%M", L"%m-%d.%H"};
  for (const Case& c : cases) {
    CTimeFloatScaling scaling;
    scaling.Set(start, CTime(Sept25 + c.span), 100.0);
    // Position 0 is the start time whatever the span, so the label differs only by its pattern.
    EXPECT_EQ(str(scaling.GetTimePositionText(0.0f)), str(start.Format(patterns[c.style]))) << c.span;
  }
}

TEST(TimeFloatScalingTest, PositionsAndTimes) {
  const CTime start(Sept25);
  const CTime end(Sept25 + 86400);
  CTimeFloatScaling scaling;
  scaling.Set(start, end, 100.0);
  EXPECT_TRUE(scaling.IsValid());
  EXPECT_EQ(scaling.ZeitAnfang(), start);
  EXPECT_EQ(scaling.ZeitEnde(), end);
  EXPECT_FLOAT_EQ(scaling.Time2Float(end), 100.0f);
  EXPECT_FLOAT_EQ(scaling.Time2Float(start), 0.0f);
  // 21600 s is a quarter of the day, and the day is mapped onto 100 units.
  EXPECT_FLOAT_EQ(scaling.Time2Float(CTime(Sept25 + 21600)), 25.0f);
  EXPECT_FLOAT_EQ(scaling.TimeRange2Float(43200), 50.0f);
  EXPECT_EQ(scaling.Float2Time(50.0f).GetTime(), Sept25 + 43200);
  // Half of the day after 13:49:12 is 01:49:12 on the next date; the span of 86400 s gives the
  // pattern with the time alone.
  EXPECT_EQ(str(scaling.GetTimePositionText(50.0f)), L"01:49:12");

  CTimeFloatScaling copy(scaling);
  EXPECT_EQ(copy.Float2Time(100.0f), end);

  // Whole seconds, truncated toward zero on both sides of the start.
  CTimeFloatScaling coarse;
  coarse.Set(start, CTime(Sept25 + 10), 3.0);
  // One unit is 10 / 3 = 3.33 s, which becomes 3. For -1 it becomes -3, where rounding down would
  // give -4.
  EXPECT_EQ(coarse.Float2Time(1.0f).GetTime(), Sept25 + 3);
  EXPECT_EQ(coarse.Float2Time(-1.0f).GetTime(), Sept25 - 3);

  scaling.Reset();
  EXPECT_FALSE(scaling.IsValid());
  EXPECT_EQ(scaling.ZeitEnde().GetTime(), 0);
  // Time 0 is shown as 01:00 because local time in January is one hour ahead of UTC.
  EXPECT_EQ(str(scaling.GetTimePositionText(0.0f)), L"1970-01-01.01:00:00");  // default style 3
}

TEST(TimeFloatScalingTest, AnEmptySpan) {
  CTimeFloatScaling scaling;
  scaling.Set(CTime(Sept25), CTime(Sept25), 2.0);
  EXPECT_FALSE(scaling.IsValid());
  // With no span to divide by, each time maps to position 0, even one that is 100 s after the
  // start.
  EXPECT_EQ(scaling.Time2Float(CTime(Sept25 + 100)), 0.0f);
  // A length is still converted, with the factor 2.0 alone: 5 * 2.0 = 10.
  EXPECT_FLOAT_EQ(scaling.TimeRange2Float(5), 10.0f);  // the inverse span stays 1
}

TEST(TimeCalculationTest, CountsAndRecords) {
  // 2024-09-25 11:49:12.345 UTC in 100 ns since 1601.
  const int64_t tics = 116444736000000000LL + Sept25 * 10000000LL + 3450000;
  FILETIME ft;
  // FILETIME keeps the 64-bit count as two 32-bit halves, so it is taken apart by mask and shift.
  ft.dwLowDateTime = static_cast<DWORD>(tics & 0xFFFFFFFF);
  ft.dwHighDateTime = static_cast<DWORD>(tics >> 32);

  CTimeCalculation time(ft);
  EXPECT_EQ(time.toFileTimeTics(), tics);
  const SYSTEMTIME& st = time.toSystemTime();
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 9);
  EXPECT_EQ(st.wDayOfWeek, 3);
  EXPECT_EQ(st.wDay, 25);
  EXPECT_EQ(st.wHour, 11);  // UTC, no time-zone change
  EXPECT_EQ(st.wMinute, 49);
  EXPECT_EQ(st.wSecond, 12);
  EXPECT_EQ(st.wMilliseconds, 345);

  FILETIME hour{};
  // One hour is 3600 * 10^7 = 36000000000 units of 100 ns. That is more than 32 bits hold (high
  // half 8, low half 1640261632), so the sums below involve both halves.
  hour.dwLowDateTime = 36000000000ULL & 0xFFFFFFFF;
  hour.dwHighDateTime = 36000000000ULL >> 32;
  time += hour;
  EXPECT_EQ(time.toFileTimeTics(), tics + 36000000000LL);
  // The calendar fields are asked for again after the sum, and the hour has gone from 11 to 12.
  EXPECT_EQ(time.toSystemTime().wHour, 12);
  // Both forms of the operand are subtracted once, a CTimeCalculation and a plain FILETIME. After
  // the one hour added before, this leaves the time one hour below its start.
  time -= CTimeCalculation(hour);
  time -= hour;
  const FILETIME& back = time.toFileTime();
  EXPECT_EQ(back.dwHighDateTime, static_cast<DWORD>((tics - 36000000000LL) >> 32));
  EXPECT_EQ(back.dwLowDateTime, static_cast<DWORD>((tics - 36000000000LL) & 0xFFFFFFFF));

  CTimeCalculation other;
  EXPECT_EQ(other.toFileTimeTics(), 0);
  other = ft;
  other += time;
  // ft is the full count and time is one hour less, which makes 2 * tics - 36000000000.
  EXPECT_EQ(other.toFileTimeTics(), 2 * tics - 36000000000LL);
  CTimeCalculation moved(std::move(other));
  EXPECT_EQ(moved.toFileTimeTics(), 2 * tics - 36000000000LL);
}
