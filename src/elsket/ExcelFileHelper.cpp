#include "elsket/ExcelFileHelper.h"

#include <framework/FrameworkCore.h>

#include "dovrane/dovrane.h"
#include "elsket/AtomicFile.h"
#include "elsket/FileErrorText.h"
#include "elsket/UnicodeFile.h"

#include <cwchar>

namespace {

// The header of the published Office HTML format. Inside a step a line
// break is one LF; every step ends with the file's line end.
const wchar_t kHtmlOpening[] =
    L"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    L"xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
    L"xmlns=\"http://www.w3.org/TR/REC-html40\">";

const wchar_t kHeadBlock[] =
    L"<head>\n"
    L"<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n"
    L"<meta name=ProgId content=Excel.Sheet>\n"
    L"<meta name=Generator content=\"Microsoft Excel 9\">\n"
    L"<!--[if gte mso 9]><xml>\n"
    L" <x:ExcelWorkbook>\n"
    L"  <x:ExcelWorksheets>\n"
    L"   <x:ExcelWorksheet>\n"
    L"    <x:Name>%s</x:Name>\n"
    L"    <x:WorksheetOptions>\n"
    L"     <x:DefaultColWidth>10</x:DefaultColWidth>\n"
    L"    </x:WorksheetOptions>\n"
    L"   </x:ExcelWorksheet>\n"
    L"  </x:ExcelWorksheets>\n"
    L" </x:ExcelWorkbook>\n"
    L"</xml><![endif]-->";

const wchar_t kTableStart[] =
    L"<table x:str border=0 cellpadding=0 cellspacing=0 width=240 "
    L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>";

const wchar_t* Text(const wchar_t* text) { return text ? text : L""; }

// Numbers formatted in a locale of the C runtime.
CString FormatIn(_locale_t locale, const wchar_t* format, double value) {
  wchar_t text[400];
  _snwprintf_l(text, 400, format, locale, value);
  text[399] = L'\0';
  return text;
}

}  // namespace

CExcelFileHelper::CExcelFileHelper(FileIO::CAtomicTextFile& file, const char* userLocale)
    : CExcelFileHelper(static_cast<CUnicodeFile&>(file), userLocale) {
  m_atomic = &file;
}

CExcelFileHelper::CExcelFileHelper(CUnicodeFile& file, const char* userLocale)
    : m_file(file),
      m_atomic(nullptr),
      m_cLocale(_create_locale(LC_NUMERIC, "C")),
      m_userLocale(_create_locale(LC_NUMERIC, userLocale ? userLocale : "")) {
  m_colorBuffer[0] = L'\0';
  // Without the user's locale the displayed texts fall back to the "C" form.
  if (!m_userLocale)
    m_userLocale = _create_locale(LC_NUMERIC, "C");
}

CExcelFileHelper::~CExcelFileHelper() {
  if (m_cLocale)
    _free_locale(m_cLocale);
  if (m_userLocale)
    _free_locale(m_userLocale);
}

bool CExcelFileHelper::CreateExcelFile(const CString& path, const wchar_t* title, const wchar_t* worksheetName) {
  if (!m_atomic)
    return false;
  if (!m_atomic->Open(path)) {
    CString text;
    text.Format(L"%s %s", FileIO::CFileErrorText::GetText(FileIO::CFileErrorText::ErrorOpen).GetString(),
                path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return false;
  }
  WriteStandardHeader(title, worksheetName);
  return true;
}

void CExcelFileHelper::WriteStandardHeader(const wchar_t* title, const wchar_t* worksheetName) {
  const wchar_t* name = worksheetName && *worksheetName ? worksheetName : Text(title);
  CString text;
  m_file.WriteLine(kHtmlOpening);
  m_file.WriteLine(L"");
  text.Format(kHeadBlock, name);
  m_file.WriteLine(text);
  text.Format(L"<title>%s</title>\n</head>", name);
  m_file.WriteLine(text);
  m_file.WriteLine(L"");
  text.Format(L"<body>\n\n<h1>%s</h1>", Text(title));
  m_file.WriteLine(text);
  m_file.WriteLine(L"");
}

const wchar_t* CExcelFileHelper::HtmlOpening() { return kHtmlOpening; }

CString CExcelFileHelper::HeadBlock(const wchar_t* worksheetName) {
  CString text;
  text.Format(kHeadBlock, worksheetName ? worksheetName : L"");
  return text;
}

void CExcelFileHelper::WriteStandardFooter() { m_file.WriteLine(L"\r\n</body>\r\n</html>"); }

bool CExcelFileHelper::CloseExcelFile() {
  if (!m_atomic)
    return false;
  try {
    WriteStandardFooter();
  } catch (CFileException* error) {
    error->Delete();
    m_atomic->Discard();
    return false;
  }
  return m_atomic->Commit();
}

void CExcelFileHelper::WriteChapterHeader(const wchar_t* text, int level) {
  CString line;
  line.Format(L"<h%d>%s</h%d>", level, Text(text), level);
  m_file.WriteCrLf();
  m_file.WriteLine(line);
  m_file.WriteCrLf();
}

void CExcelFileHelper::WriteHtmlTag(const wchar_t* tag, const wchar_t* text) {
  CString line;
  line.Format(L"<%s>%s</%s>", Text(tag), Text(text), Text(tag));
  m_file.WriteLine(line);
}

void CExcelFileHelper::WriteTableStart() { m_file.WriteLine(kTableStart); }

void CExcelFileHelper::WriteTableEnd() {
  m_file.WriteLine(L"</table>");
  m_file.WriteLine(L"");
}

void CExcelFileHelper::WriteTableHeadCell(const wchar_t* text, const wchar_t* attributes) {
  CString cell;
  if (attributes)
    cell.Format(L"<th %s>%s</th>", attributes, Text(text));
  else
    cell.Format(L"<th>%s</th>", Text(text));
  m_file.WriteText(cell);
}

void CExcelFileHelper::WriteTableCell(const wchar_t* text, const wchar_t* attributes) {
  CString cell;
  if (attributes)
    cell.Format(L"<td %s>%s</td>", attributes, Text(text));
  else
    cell.Format(L"<td>%s</td>", Text(text));
  m_file.WriteText(cell);
}

// The spreadsheet reads the exact value from x:num; the cell shows the
// short form the user is used to.
CString CExcelFileHelper::ValueText(float value) const {
  return FormatIn(m_cLocale, L"%f", static_cast<double>(value));
}

CString CExcelFileHelper::DisplayText(float value) const {
  return FormatIn(m_userLocale, L"%g", static_cast<double>(value));
}

// Cells of long tables are formatted on the stack: an export of millions of
// rows should cost the formatting, not temporary strings.
void CExcelFileHelper::WriteTableCell(float value) {
  wchar_t exact[400];
  wchar_t shown[400];
  _snwprintf_l(exact, 400, L"%f", m_cLocale, static_cast<double>(value));
  exact[399] = L'\0';
  _snwprintf_l(shown, 400, L"%g", m_userLocale, static_cast<double>(value));
  shown[399] = L'\0';
  wchar_t cell[900];
  _snwprintf(cell, 900, L"<td align=right x:num=\"%s\">%s</td>", exact, shown);
  cell[899] = L'\0';
  m_file.WriteText(cell);
}

void CExcelFileHelper::WriteTableCell(float value, const wchar_t* attributes) {
  CString cell;
  cell.Format(L"<td align=right x:num=\"%s\" %s>%s</td>", ValueText(value), Text(attributes),
              DisplayText(value));
  m_file.WriteText(cell);
}

void CExcelFileHelper::WriteTableCellInt(int value) {
  wchar_t number[16];
  _snwprintf_l(number, 16, L"%d", m_cLocale, value);
  number[15] = L'\0';
  wchar_t cell[80];
  _snwprintf(cell, 80, L"<td align=right x:num=\"%s\">%s</td>", number, number);
  cell[79] = L'\0';
  m_file.WriteText(cell);
}

void CExcelFileHelper::WriteLine(const wchar_t* text) { m_file.WriteLine(Text(text)); }

void CExcelFileHelper::WriteText(const wchar_t* text) { m_file.WriteText(Text(text)); }

const wchar_t* CExcelFileHelper::HexColorCode(COLORREF color) {
  _snwprintf(m_colorBuffer, 100, L"#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
  m_colorBuffer[99] = L'\0';
  return m_colorBuffer;
}
