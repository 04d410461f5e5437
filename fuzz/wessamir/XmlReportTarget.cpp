// A defect report's bytes read from the scratch stream as the collector
// reads its file (the mark decides the encoding: UTF-8, UTF-16 or ANSI),
// through the line scanner. A report is valid only with a serial, a type
// and a date and time in range; no value passes 511 characters or holds a
// line end; no line passes 1,024 characters; there are no more defects
// than pairs of lines.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "support/ScratchStream.h"
#include "wessamir/collector/XmlDefectReport.h"

namespace FuzzXmlReport {

bool WithinValue(const CString& text) {
  return text.GetLength() <= CXmlDefectReport::kValueBuffer - 1 && text.FindOneOf(L"\r\n") < 0;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.xml");
  CXmlDefectReport report;
  report.Reset();
  bool valid = false;
  {
    CUnicodeFile file;
    valid = report.Read(FuzzSupport::AttachForRead(file, input.Fill(data, size)));
  }
  Fuzz::Check(valid == report.m_valid, "the answer is not the report's validity");
  if (report.m_serial.IsEmpty() || report.m_type.IsEmpty())
    Fuzz::Check(!valid, "a report without serial or type is valid");
  if (valid) {
    const int* d = report.m_date;
    const int* t = report.m_time;
    Fuzz::Check(d[2] >= 1970 && d[1] >= 1 && d[1] <= 12 && d[0] >= 1 && d[0] <= 31 && t[0] >= 0 && t[0] < 24 &&
                    t[1] >= 0 && t[1] < 60 && t[2] >= 0 && t[2] < 60,
                "a valid report has a date or time out of range");
  }
  Fuzz::Check(WithinValue(report.m_serial) && WithinValue(report.m_type) && WithinValue(report.m_testStand),
              "a value passes 511 characters or a line");
  for (const CXmlDefectReport::CErrorEntry& entry : report.m_errors) {
    Fuzz::Check(WithinValue(entry.text), "a defect text passes 511 characters or a line");
    Fuzz::Check(entry.priority == CXmlDefectReport::kClassPriority || entry.priority == CXmlDefectReport::kPlainPriority,
                "a defect has a priority of its own");
  }
  Fuzz::Check(report.m_productTypeFlags == -1 || report.m_productTypeFlags == 1 || report.m_productTypeFlags == 2,
              "product-type flags other than none, 1 or 2");

  // The lines once more, as the scanner takes them.
  CUnicodeFile again;
  FuzzSupport::AttachForRead(again, input.Rewind());
  CString whole;
  wchar_t line[CXmlDefectReport::kLineLength + 1];
  std::size_t lines = 0;
  while (CXmlDefectReport::ReadLine(again, whole, line)) {
    ++lines;
    Fuzz::Check(wcsnlen(line, CXmlDefectReport::kLineLength + 1) <= CXmlDefectReport::kLineLength,
                "a line passes 1,024 characters");
  }
  Fuzz::Check(2 * report.m_errors.size() <= lines, "more defects than pairs of lines");
  return 0;
}

const Fuzz::CRegistration registration("xmlreport", FuzzOne,
                                       {"<Serial>", "</Serial>", "<Type>", "</Type>", "<TestStand>", "</TestStand>",
                                        "<Date ", "<Time ", "<Error ", "<Text>", "</Text>", "<TestKind>",
                                        "</TestKind>", "<CandidateProdType>", "</CandidateProdType>",
                                        "<ResultCode>", "</ResultCode>", "\"", "\r\n", "Abrech", "2147483648"},
                                       8192);

}  // namespace FuzzXmlReport
