// A manual defect report as a repair station writes it: a small ".xml" text
// file read line by line, not parsed as XML. Each line is searched for the
// unit's serial, type, test stand, date and time, its test kind, product
// type and result code, and its "<Error " entries, each followed by a line
// with the defect's text. Values keep at most 511 characters, lines 1,024.
// Windowless; one report at a time.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

class CUnicodeFile;

class WESSAMIR_API CXmlDefectReport {
public:
  // The buffers a value and a line are read into, with their terminator.
  static constexpr int kValueBuffer = 512;
  static constexpr int kLineLength = 1024;
  static constexpr int kClassPriority = 100000;
  static constexpr int kPlainPriority = 255;

  struct CErrorEntry {
    int code = 0;
    CString text;
    int priority = kPlainPriority;
    int fourth = -1;
  };

  // Everything back to its defaults but the test time.
  void Reset();
  // Reads the open file from where it stands (behind its mark). False when
  // the report is not valid: no serial, no type, or no date and time.
  bool Read(CUnicodeFile& file);

  // The value between "<name>" and the next "</name>" of the line, cut to
  // size - 1 characters. False (buffer untouched) without both tags.
  static bool ExtractTagValue(const wchar_t* line, const wchar_t* name, wchar_t* buffer, int size);
  // The next line as its first kLineLength characters into line (which
  // holds kLineLength + 1); the rest of a longer line is skipped with it.
  // whole is the caller's scratch text. False at the end of the file.
  static bool ReadLine(CUnicodeFile& file, CString& whole, wchar_t* line);
  // Up to count texts in double quotes from the start on, each cut to 511
  // characters; stops at a quote that the line does not close. Returns how
  // many were read.
  static int QuotedTexts(const wchar_t* start, CString* texts, int count);
  // Leading blanks, a sign and the digits up to the first other character;
  // no digits give 0, a longer run of digits stays at the int's limit.
  static int Number(const wchar_t* text);

  bool m_valid = false;
  CString m_serial;
  CString m_type;
  CString m_testStand;
  std::int64_t m_testTime = 0;
  int m_testKind = -1;
  int m_productTypeFlags = -1;
  bool m_hasResultCode = false;
  int m_resultCode = 2;
  std::vector<CErrorEntry> m_errors;
  int m_designatedNr = -1;
  int m_designatedCode = -1;
  int m_designatedThird = -1;
  // Day, month, year and hour, minute, second as read; -1 until read.
  int m_date[3] = {-1, -1, -1};
  int m_time[3] = {-1, -1, -1};

private:
  // The line's constructs; true when an "<Error " wants the next line.
  bool ScanLine(const wchar_t* line, CErrorEntry& pending);
  bool ComputeTestTime();
};
