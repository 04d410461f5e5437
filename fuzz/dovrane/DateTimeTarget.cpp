// The readers of external time texts: the build-date form, ISO times and the
// compact form. Fields out of range are refused with the framework's OLE
// exception; the build-date form promises a month word or 0 and a day of at
// most 31 (an unreadable or negative day is passed on as it is).
#include <framework/FrameworkCore.h>

#include "dovrane/DateTimeFormat.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzDateTime {

void ReadTime(CTime (*reader)(const wchar_t*), const CString& text) {
  try {
    reader(text);
  } catch (COleException* error) {
    error->Delete();
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const CString text = FuzzSupport::Latin1Text(data, size);
  int year = -1, month = -1, day = -1;
  if (DateTimeFormat::GetDateFromTimeString(text, year, month, day))
    Fuzz::Check(month >= 0 && month <= 12 && day <= 31, "a date was read with a day above 31 or no month");
  ReadTime(DateTimeFormat::ReadIsoTime, text);
  ReadTime(DateTimeFormat::ReadVruskTime, text);
  return 0;
}

const Fuzz::CRegistration registration("datetime", FuzzOne, {"Jan ", "Dec, ", "T", "Z", "2024-", ":59", " 13:49:12"});

}  // namespace FuzzDateTime
