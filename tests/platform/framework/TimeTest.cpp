#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/Printers.h"

#include <ctime>

// The test run pins TZ to Central European time (UTC+1, summer UTC+2).
namespace {

bool InCentralEurope() {
  _tzset();
  return _timezone == -3600;
}

// The result code of the COleException* the call throws, or S_OK.
template <class Fn>
SCODE OleErrorOf(Fn fn) {
  try {
    fn();
  } catch (COleException* e) {
    SCODE sc = e->m_sc;
    e->Delete();
    return sc;
  }
  return S_OK;
}

}  // namespace

TEST(CTime, LocalFieldsRoundTrip) {
  ASSERT_TRUE(InCentralEurope()) << "run with scripts/env.sh";
  struct Case {
    int year, month, day, hour, minute, second;
    __time64_t utc;
  } cases[] = {
      {2024, 9, 25, 13, 49, 12, 1727264952},  // summer time
      {2024, 1, 15, 8, 0, 0, 1705302000},     // winter time
      // Winter time still (the US would be on summer time already / still).
      {2024, 3, 20, 12, 0, 0, 1710932400},
      {2024, 10, 30, 12, 0, 0, 1730286000},
      {2038, 1, 19, 4, 14, 8, 2147483648},    // past 32-bit seconds
      {2100, 12, 31, 23, 59, 59, 4133977199},
  };
  for (const Case& c : cases) {
    CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(t.GetTime(), c.utc);
    EXPECT_EQ(t.GetYear(), c.year);
    EXPECT_EQ(t.GetMonth(), c.month);
    EXPECT_EQ(t.GetDay(), c.day);
    EXPECT_EQ(t.GetHour(), c.hour);
    EXPECT_EQ(t.GetMinute(), c.minute);
    EXPECT_EQ(t.GetSecond(), c.second);
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(CTime(st), t);
    struct tm tm;
    ASSERT_EQ(t.GetLocalTm(&tm), &tm);
    EXPECT_EQ(CTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec),
              t);
  }
  EXPECT_EQ(CTime(2024, 9, 25, 13, 49, 12).GetDayOfWeek(), 4);  // Wednesday, Sunday = 1
}

TEST(CTime, InvalidFieldsThrow) {
  struct Case {
    int year, month, day, hour, minute, second;
  } out_of_range[] = {
      {1969, 12, 31, 12, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0},
      {2024, 1, 0, 0, 0, 0},    {2024, 1, 32, 0, 0, 0}, {2024, 1, 1, -1, 0, 0},
      {2024, 1, 1, 24, 0, 0},   {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
      {2024, 1, 1, 0, -1, 0},
  };
  for (const Case& c : out_of_range) {
    EXPECT_EQ(OleErrorOf([&] { CTime(c.year, c.month, c.day, c.hour, c.minute, c.second); }),
              E_FAIL)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
        << c.second;
  }
  // Midnight of 1 January 1970 in Central Europe lies before the epoch.
  if (InCentralEurope()) {
    EXPECT_EQ(OleErrorOf([] { CTime(1970, 1, 1, 0, 0, 0); }), E_INVALIDARG);
  }
  // A day past the end of its month is carried into the next one.
  EXPECT_EQ(CTime(2024, 2, 30, 12, 0, 0), CTime(2024, 3, 1, 12, 0, 0));
}

TEST(CTime, FormatAndUtc) {
  ASSERT_TRUE(InCentralEurope());
  CTime t(2024, 9, 25, 13, 49, 12);
  EXPECT_STREQ(t.Format(L"%Y-%m-%d.%H:%M:%S"), L"2024-09-25.13:49:12");
  EXPECT_STREQ(t.FormatGmt(L"%Y-%m-%dT%H:%M:%SZ"), L"2024-09-25T11:49:12Z");
  EXPECT_STREQ(t.Format(L"%j %%"), L"269 %");
  EXPECT_STREQ(t.Format(L""), L"");
  struct tm tm;
  ASSERT_NE(t.GetGmtTm(&tm), nullptr);
  EXPECT_EQ(tm.tm_hour, 11);
  EXPECT_EQ(t.GetGmtTm(nullptr), nullptr);

  // A time the C runtime cannot convert.
  CTime before(-100000);
  EXPECT_EQ(before.GetLocalTm(&tm), nullptr);
  EXPECT_EQ(before.GetYear(), 0);
  EXPECT_EQ(OleErrorOf([&] { before.Format(L"%Y"); }), E_INVALIDARG);

  // File times are UTC.
  FILETIME ft;
  ULARGE_INTEGER ticks;
  ticks.QuadPart = 116444736000000000ull + 1727264952ull * 10000000ull + 9999999ull;
  ft.dwLowDateTime = ticks.LowPart;
  ft.dwHighDateTime = ticks.HighPart;
  EXPECT_EQ(CTime(ft).GetTime(), 1727264952);

  __time64_t now = _time64(nullptr);
  CTime current = CTime::GetCurrentTime();
  EXPECT_LE(now, current.GetTime());
  EXPECT_LE(current.GetTime(), now + 2);
}

TEST(CTimeSpan, ArithmeticAndFormat) {
  CTime a(2024, 3, 30, 12, 0, 0);
  CTime b(2024, 3, 31, 12, 0, 0);  // the clocks go forward in between
  CTimeSpan span = b - a;
  EXPECT_EQ(span.GetTotalHours(), 23);
  EXPECT_EQ(a + span, b);
  EXPECT_EQ(b - span, a);
  CTime c = a;
  c += CTimeSpan(1, 2, 3, 4);
  EXPECT_EQ((c - a).GetTotalSeconds(), 93784);
  c -= CTimeSpan(0, 0, 0, 4);
  EXPECT_EQ((c - a).GetTotalSeconds(), 93780);
  EXPECT_TRUE(a < b && b > a && a <= a && a != b);

  CTimeSpan s(2, 3, 4, 5);
  EXPECT_EQ(s.GetDays(), 2);
  EXPECT_EQ(s.GetHours(), 3);
  EXPECT_EQ(s.GetMinutes(), 4);
  EXPECT_EQ(s.GetSeconds(), 5);
  EXPECT_EQ(s.GetTotalMinutes(), 2 * 1440 + 3 * 60 + 4);
  EXPECT_STREQ(s.Format(L"%Dd %H:%M:%S 100%% %x"), L"2d 03:04:05 100% %x");
  EXPECT_EQ(CTimeSpan(-90).GetTotalMinutes(), -1);
  EXPECT_TRUE(CTimeSpan(5) - CTimeSpan(7) < CTimeSpan(0));
}
