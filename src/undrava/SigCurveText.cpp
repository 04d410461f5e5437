// The curve as comma-separated text (a file a spreadsheet opens, and reads
// back) and its listing on the output window.
#include "undrava/SigCurveAssistent.h"

#include <dovrane/LifetimeAction.h>
#include <elsket/AtomicFile.h>
#include <fannulo/PrWin.h>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <system_error>

#include "undrava/SigCurveAssistentInternal.h"
#include "undrava/SigCurveTextFile.h"

namespace {

// Numbers are written and read in the "C" convention whatever the runtime's
// numeric locale says.
_locale_t CurveTextLocale() {
  static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
  return locale;
}

CString CurveTextFormat(const wchar_t* format, ...) {
  wchar_t buffer[220];
  va_list args;
  va_start(args, format);
  const int n = _vsnwprintf_l(buffer, 220, format, CurveTextLocale(), args);
  va_end(args);
  if (n >= 0 && n < 220)
    return CString(buffer, n);
  return CString();
}

// An integer of the text file: the value plus 0.5, truncated toward zero.
int CurveTextInteger(float value) {
  const float v = value + 0.5f;
  if (!(v == v))
    return 0;
  if (v >= 2147483648.0f)
    return 2147483647;
  if (v < -2147483648.0f)
    return -2147483647 - 1;
  return static_cast<int>(v);
}

CString CurveTextDataLine(float x, float y, std::uint32_t flags) {
  const bool intX = (flags & 2) != 0, intY = (flags & 4) != 0;
  if (intX && intY)
    return CurveTextFormat(L"%d,%d\n", CurveTextInteger(x), CurveTextInteger(y));
  if (intX)
    return CurveTextFormat(L"%d,%f\n", CurveTextInteger(x), static_cast<double>(y));
  if (intY)
    return CurveTextFormat(L"%f,%d\n", static_cast<double>(x), CurveTextInteger(y));
  return CurveTextFormat(L"%f,%f\n", static_cast<double>(x), static_cast<double>(y));
}

// A field read as "%f" reads: leading blanks, a sign, then the longest
// number (in the "C" convention); a field without a number gives 0.
float CurveTextNumber(const CString& field) {
  std::string text;
  for (const wchar_t* p = field.GetString(); *p && text.size() < 200; ++p)
    text.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  while (begin < end && (*begin == ' ' || *begin == '\t'))
    ++begin;
  if (begin < end && *begin == '+')
    ++begin;
  double value = 0.0;
  if (std::from_chars(begin, end, value).ec != std::errc())
    return 0.0f;
  return static_cast<float>(value);
}

// Splits at the first comma; false when there is none.
bool CurveTextSplit(const CString& line, CString& left, CString& right) {
  const int comma = line.Find(L',');
  if (comma < 0)
    return false;
  left = line.Left(comma);
  right = line.Mid(comma + 1);
  return true;
}

// The next line of at most 199 characters without its line end; false at the
// end of the file.
bool CurveTextReadLine(CStdioFile& file, CString& line) {
  wchar_t buffer[200];
  if (!file.ReadString(buffer, 200))
    return false;
  size_t n = std::wcslen(buffer);
  while (n > 0 && (buffer[n - 1] == L'\n' || buffer[n - 1] == L'\r'))
    --n;
  line = CString(buffer, static_cast<int>(n));
  return true;
}

}  // namespace

int SigCurveTextFile::Read(CStdioFile& file, CSigCurve* curve, std::uint32_t flags) {
  CString line, left, right;
  if ((flags & 8) != 0) {
    if (!CurveTextReadLine(file, line))
      return 0;
    curve->SetName(line.GetString());
  }
  if ((flags & 16) == 0) {
    if (!CurveTextReadLine(file, line) || !CurveTextSplit(line, left, right))
      return 0;
    curve->SetXUnit(left);
    curve->SetYUnit(right);
  }
  if (!CurveTextReadLine(file, line) || !CurveTextSplit(line, left, right))
    return 0;
  if (curve->DLen() == 0 && !curve->Resize(1))
    return 0;
  float xmin = CurveTextNumber(left);
  float xlast = xmin;
  curve->SetAt(0, CurveTextNumber(right));
  size_t count = 1;
  while (CurveTextReadLine(file, line)) {
    if (!CurveTextSplit(line, left, right))
      return 0;
    if (count >= curve->DLen() && !curve->Resize(count + 1000))
      return 0;
    xlast = CurveTextNumber(left);
    curve->SetAt(count++, CurveTextNumber(right));
  }
  curve->SetXMinMax(xmin, xlast);
  curve->Resize(count);
  if (curve->IsSigCurveExt())
    static_cast<CSigCurveExt*>(curve)->ResetVMinMax();
  return static_cast<int>(count);
}

void SigCurveTextFile::Write(CStdioFile& file, const CSigCurve* curve, std::uint32_t flags) {
  // The mark makes spreadsheets read the file as UTF-8.
  file.Write("\xEF\xBB\xBF", 3);
  if ((flags & 8) != 0) {
    file.WriteString(curve->Name());
    file.WriteString(L"\n");
  }
  if ((flags & 16) == 0)
    file.WriteString(curve->XUnit().prefixunit(true) + L"," + curve->YUnit().prefixunit(true) + L"\n");
  std::int64_t lo, hi;
  if (SigCurveAssistentDetail::ValidRange(curve, lo, hi)) {
    const float* v = curve->FData();
    for (std::int64_t i = lo; i <= hi; ++i) {
      const float x = (flags & 1) != 0 ? static_cast<float>(i) : curve->GetPoint(i);
      file.WriteString(CurveTextDataLine(x, v[i], flags));
    }
  }
}

int CSigCurveAssistent::ExcelExport(const CSigCurve* curve, const CString& path, std::uint32_t flags) {
  FileIO::CAtomicFile target;
  if (!target.Open(path.GetString()))
    return 0;
  // The text is written through a C runtime stream in text mode (line ends as
  // CR LF) over a second handle of the atomic file, which then flushes the
  // file to the disk and puts it in the target's place.
  HANDLE second = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), static_cast<HANDLE>(target), GetCurrentProcess(), &second, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return 0;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(second), _O_WRONLY | _O_TEXT);
  if (descriptor < 0) {
    CloseHandle(second);
    return 0;
  }
  FILE* stream = _wfdopen(descriptor, L"wt");
  if (!stream) {
    _close(descriptor);
    return 0;
  }
  bool written = true;
  try {
    CStdioFile file(stream);
    SigCurveTextFile::Write(file, curve, flags);
  } catch (CException* e) {
    e->Delete();
    written = false;
  }
  written = std::fflush(stream) == 0 && written;
  written = std::fclose(stream) == 0 && written;
  if (!written)
    return 0;  // the atomic file removes its temporary file
  return target.Commit() ? 1 : 0;
}

int CSigCurveAssistent::ExcelImport(CSigCurve* curve, const CString& path, std::uint32_t flags) {
  CFileStatus status;
  if (!CFile::GetStatus(path.GetString(), status))
    return 0;
  CStdioFile file;
  if (!file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
    return 0;
  int count = 0;
  try {
    count = SigCurveTextFile::Read(file, curve, flags);
  } catch (CException* e) {
    e->Delete();
    count = 0;
  }
  file.Abort();
  return count;
}

// ---- Listing ------------------------------------------------------------------------

void CSigCurveAssistent::PrWinAusgabe(const CSigCurve* curve) {
  const auto out = [](const CString& text) { PrWin::Output(text.GetString(), PrWin::Configuration, PrWin::Style(0)); };
  CString text;
  const size_t n = curve->DLen();
  text.Format(L"%s  (%d):\n", curve->Name(), static_cast<int>(n));
  out(text);
  text.Format(L"[%5.2f, %5.2f] %s\n", static_cast<double>(curve->XMin()), static_cast<double>(curve->XMax()),
              curve->XUnit().prefixunit(true).GetString());
  out(text);
  if (curve->IsSigCurveExt()) {
    const auto* e = static_cast<const CSigCurveExt*>(curve);
    float ymin = 0.0f, ymax = 0.0f;
    e->GetYRange(ymin, ymax);
    text.Format(L"y = [%5.2f, %5.2f] %s;   Date: %5.2f, ID: %d\n", static_cast<double>(ymin),
                static_cast<double>(ymax), e->YUnit().prefixunit(true).GetString(), static_cast<double>(e->Date()),
                e->CurveId());
    out(text);
    text.Format(L"[%d, %d] = [%5.2f, %5.2f]", static_cast<int>(e->IMin()), static_cast<int>(e->IMax()),
                static_cast<double>(e->VMin()), static_cast<double>(e->VMax()));
    out(text);
  } else {
    text.Format(L"y = %s; ", curve->YUnit().prefixunit(true).GetString());
    out(text);
  }
  text.Format(L"scale <%5.2f>\n", static_cast<double>(curve->ScaleFactor()));
  out(text);
  const float* v = curve->FData();
  for (size_t i = 0; i < n; ++i) {
    if (i % 4 == 0) {
      text.Format(L"%3d:\t", static_cast<int>(i));
      out(text);
    } else {
      out(CString(L"\t"));
    }
    text.Format(L"%5.2f \t", static_cast<double>(v[i]));
    out(text);
    if (i % 4 == 3)
      out(CString(L"\n"));
  }
  if (n % 4 != 0)
    out(CString(L"\n"));
  out(CString(L"\n"));
}
