/*
 * Reads a defect report by searching each line for known tags, without building an XML tree, so a
 * tag and its end must stand on the same line. Read drives the loop, ScanLine fills the header
 * fields and prepares a defect, and the line after it supplies the text. A report is valid with a
 * serial, a type and a usable date and time. Read does not clear old values, so Reset has to come
 * first.
 */
#include "wessamir/collector/XmlDefectReport.h"

#include <elsket/UnicodeFile.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <ctime>

namespace xmldefectreport {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r'; }

// The first three quoted texts after the construct as numbers; those the
// line does not give keep their values.
void ReadThreeNumbers(const wchar_t* start, int* values) {
  CString texts[3];
  // Attribute names are not looked at, just the order of the quoted texts: "24", "3", "2021" after
  // the Date tag become day, month and year.
  const int read = CXmlDefectReport::QuotedTexts(start, texts, 3);
  for (int i = 0; i < read; ++i)
    values[i] = CXmlDefectReport::Number(texts[i]);
}

}  // namespace xmldefectreport

// The line is read whole and cut, so that what lies beyond the limit is
// skipped whatever the encoding does to the character count.
bool CXmlDefectReport::ReadLine(CUnicodeFile& file, CString& whole, wchar_t* line) {
  if (!file.ReadNextLine(whole))
    return false;
  const int length = std::min(whole.GetLength(), kLineLength);
  if (length > 0)
    wmemcpy(line, whole.GetString(), static_cast<std::size_t>(length));
  // The index can reach kLineLength, so the caller's buffer needs one element more than that.
  line[length] = L'\0';
  return true;
}

// The value -1 stands for "not given", which ComputeTestTime rejects and the collector tests for.
// Result code 2 means neither pass nor fail.
void CXmlDefectReport::Reset() {
  m_valid = false;
  m_serial.Empty();
  m_type.Empty();
  m_testStand.Empty();
  m_testKind = -1;
  m_productTypeFlags = -1;
  m_hasResultCode = false;
  m_resultCode = 2;
  m_errors.clear();
  m_designatedNr = -1;
  m_designatedCode = -1;
  m_designatedThird = -1;
  std::fill(std::begin(m_date), std::end(m_date), -1);
  std::fill(std::begin(m_time), std::end(m_time), -1);
}

// Copies the text between the first opening tag and the next matching end tag, cut to size - 1
// characters. An empty element returns true with an empty text; on false the buffer is left
// untouched.
bool CXmlDefectReport::ExtractTagValue(const wchar_t* line, const wchar_t* name, wchar_t* buffer, int size) {
  if (!line || !name || !buffer || size <= 0)
    return false;
  const CString open = CString(L"<") + name + L">";
  const CString close = CString(L"</") + name + L">";
  const wchar_t* start = wcsstr(line, open.GetString());
  if (!start)
    return false;
  start += open.GetLength();
  const wchar_t* end = wcsstr(start, close.GetString());
  if (!end)
    return false;
  const std::ptrdiff_t length = std::min<std::ptrdiff_t>(end - start, size - 1);
  if (length > 0)
    wmemcpy(buffer, start, static_cast<std::size_t>(length));
  buffer[length] = L'\0';
  return true;
}

int CXmlDefectReport::QuotedTexts(const wchar_t* start, CString* texts, int count) {
  int read = 0;
  const wchar_t* from = start;
  while (from && read < count) {
    const wchar_t* open = wcschr(from, L'"');
    if (!open)
      break;
    const wchar_t* close = wcschr(open + 1, L'"');
    if (!close)
      break;
    const int length = static_cast<int>(std::min<std::ptrdiff_t>(close - open - 1, kValueBuffer - 1));
    texts[read++] = CString(open + 1, length);
    // Resumes behind the closing quote, so that it is not taken for the opening one of the next
    // text.
    from = close + 1;
  }
  return read;
}

// Skips blanks, takes one sign and stops at the first character that is no digit; text without
// digits gives 0.
int CXmlDefectReport::Number(const wchar_t* text) {
  if (!text)
    return 0;
  while (xmldefectreport::IsBlank(*text))
    ++text;
  bool negative = false;
  if (*text == L'-' || *text == L'+') {
    negative = *text == L'-';
    ++text;
  }
  constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  // Capped at each digit, so long input cannot overflow. The cap is INT_MAX + 1 so that
  // -2147483648 is still reachable, while a positive 2147483648 comes out as 2147483647.
  for (; *text >= L'0' && *text <= L'9'; ++text)
    value = std::min(value * 10 + (*text - L'0'), kBeyond);
  if (negative)
    return static_cast<int>(-value);
  return static_cast<int>(std::min<long long>(value, INT_MAX));
}

bool CXmlDefectReport::ScanLine(const wchar_t* line, CErrorEntry& pending) {
  wchar_t value[kValueBuffer];
  if (ExtractTagValue(line, L"Serial", value, kValueBuffer))
    m_serial = value;
  if (ExtractTagValue(line, L"Type", value, kValueBuffer))
    m_type = value;
  if (ExtractTagValue(line, L"TestStand", value, kValueBuffer))
    m_testStand = value;
  if (const wchar_t* date = wcsstr(line, L"<Date "))
    xmldefectreport::ReadThreeNumbers(date + 6, m_date);
  if (const wchar_t* time = wcsstr(line, L"<Time "))
    xmldefectreport::ReadThreeNumbers(time + 6, m_time);
  if (ExtractTagValue(line, L"TestKind", value, kValueBuffer))
    m_testKind = Number(value);
  // Letters other than N and R leave the flags as they were, which is -1 after a reset.
  if (ExtractTagValue(line, L"CandidateProdType", value, kValueBuffer)) {
    if (value[0] == L'N')
      m_productTypeFlags = 1;
    else if (value[0] == L'R')
      m_productTypeFlags = 2;
  }
  if (ExtractTagValue(line, L"ResultCode", value, kValueBuffer)) {
    m_resultCode = Number(value);
    m_hasResultCode = true;
  }
  const wchar_t* error = wcsstr(line, L"<Error ");
  if (!error)
    return false;
  CString texts[3];
  // The three texts are code, class and designated number. With "17", "Abrech" and "3" the defect
  // gets code 17 and the class priority, and row 3 is designated with code 17. Missing trailing
  // texts are allowed, but without the first there is no defect.
  const int read = QuotedTexts(error + 7, texts, 3);
  if (read == 0)
    return false;
  pending = CErrorEntry{};
  pending.code = Number(texts[0]);
  if (read >= 2 && wcsncmp(texts[1].GetString(), L"Abrech", 6) == 0)
    pending.priority = kClassPriority;
  const int designated = read >= 3 ? Number(texts[2]) : -1;
  // If several defects carry a number of 0 or more, the last one wins.
  if (designated >= 0) {
    m_designatedNr = designated;
    m_designatedCode = pending.code;
  }
  return true;
}

bool CXmlDefectReport::ComputeTestTime() {
  const int day = m_date[0], month = m_date[1], year = m_date[2];
  const int hour = m_time[0], minute = m_time[1], second = m_time[2];
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour >= 24 || minute < 0 ||
      minute >= 60 || second < 0 || second >= 60)
    return false;
  std::tm local{};
  // The tm structure counts years from 1900 and months from 0: March 2021 becomes 121 and 2. The
  // -1 for tm_isdst lets the runtime work out whether daylight saving applies.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const __time64_t t = _mktime64(&local);
  if (t == -1)
    return false;
  m_testTime = t;
  return true;
}

bool CXmlDefectReport::Read(CUnicodeFile& file) {
  CString whole;
  wchar_t line[kLineLength + 1];
  CErrorEntry pending;
  bool more = ReadLine(file, whole, line);
  while (more) {
    if (ScanLine(line, pending)) {
      // The defect's text stands on the next line, which is searched for
      // nothing else; an "<Error " on the last line adds nothing.
      if (!ReadLine(file, whole, line))
        break;
      wchar_t text[kValueBuffer];
      pending.text = ExtractTagValue(line, L"Text", text, kValueBuffer) ? text : L"";
      m_errors.push_back(pending);
    }
    more = ReadLine(file, whole, line);
  }
  // The time is computed last and is skipped when serial or type is missing, so m_testTime can be
  // relied on only if the report is valid. A missing result code does not make a report invalid.
  m_valid = !m_serial.IsEmpty() && !m_type.IsEmpty() && ComputeTestTime();
  return m_valid;
}
