#include "orvanel/data/DatenBoxExport.h"

#include <dovrane/Formatting.h>
#include <elsket/ExcelFileHelper.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceSea.h>

#include <cmath>
#include <cstdio>
#include <mutex>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"
#include "resource.h"

namespace {

struct DatenExportWerte {
  std::mutex lock;
  CString trenner = L"; ";
  bool deutsch = false;
  bool titelzeile = false;
};

DatenExportWerte& ExportWerte() {
  static DatenExportWerte values;
  return values;
}

}  // namespace

int ExportFormatLesen(CDatenBox* box, int* orientation) {
  CString name = L"htm";
  CString richtung = L"cols";
  int fest = 0;
  int stellen = 2;
  DatenExportWerte& values = ExportWerte();
  CString trenner;
  {
    std::lock_guard<std::mutex> guard(values.lock);
    trenner = values.trenner;
  }
  bool deutsch = false;
  bool titel = false;
  CResourceSea* sea = box && box->Modul() ? box->Modul()->ApplicationSea() : nullptr;
  if (sea) {
    const wchar_t* key = L"StandardExportFormat";
    sea->LookupString(lookup::read, key, name, 0);
    sea->LookupString(lookup::read, key, richtung, 1);
    sea->LookupInt(lookup::read, key, fest, 2);
    sea->LookupInt(lookup::read, key, stellen, 3);
    sea->LookupString(lookup::read, key, trenner, 4);
    sea->LookupBool(lookup::read, key, deutsch, 5);
    sea->LookupBool(lookup::read, key, titel, 6);
  }
  {
    std::lock_guard<std::mutex> guard(values.lock);
    if (!trenner.IsEmpty())
      values.trenner = trenner.Left(9);
    values.deutsch = deutsch;
    values.titelzeile = titel;
  }
  if (box)
    box->ExportGenauigkeitSetzen(fest == 1 ? stellen : -1);
  if (orientation)
    *orientation = !richtung.IsEmpty() && (richtung[0] == L'r' || richtung[0] == L'R') ? ExportZeilen : ExportSpalten;
  if (name == L"text")
    return ExportText;
  if (name == L"csv")
    return ExportCsv;
  if (name == L"csv-ansi")
    return ExportCsvAnsi;
  if (name == L"json")
    return ExportJson;
  return ExportHtml;
}

const CString& DatenExportTrenner() {
  // The value is replaced only by ExportFormatLesen on the GUI thread, where
  // the kinds' export code reads it as well.
  return ExportWerte().trenner;
}

bool DatenExportDeutsch() {
  std::lock_guard<std::mutex> guard(ExportWerte().lock);
  return ExportWerte().deutsch;
}

bool DatenExportTitelzeile() {
  std::lock_guard<std::mutex> guard(ExportWerte().lock);
  return ExportWerte().titelzeile;
}

CString JsonText(const wchar_t* text) {
  CString out;
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    switch (*p) {
    case L'"': out += L"\\\""; break;
    case L'\\': out += L"\\\\"; break;
    case L'\n': out += L"\\n"; break;
    case L'\r': out += L"\\r"; break;
    case L'\t': out += L"\\t"; break;
    default:
      if (*p < 0x20) {
        CString code;
        code.Format(L"\\u%04x", static_cast<unsigned>(*p));
        out += code;
      } else {
        out += *p;
      }
    }
  }
  return out;
}

CString JsonZahl(double value, int precision) {
  if (!std::isfinite(value))
    return CString(L"null");
  wchar_t buffer[400] = {};
  if (precision >= 0)
    _snwprintf_l(buffer, std::size(buffer) - 1, L"%.*f", Formatting::CNumericLocale(),
                 precision > 15 ? 15 : precision, value);
  else
    _snwprintf_l(buffer, std::size(buffer) - 1, L"%.15g", Formatting::CNumericLocale(), value);
  return CString(buffer);
}

bool CDatenBox::Exportieren(CUnicodeFile& file, int format, int /*orientation*/) {
  bool limited = false;
  CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr;
  if (sea)
    sea->LookupBool(lookup::read_only, L"ExcelExport-LimitedColumns", limited, 0);
  m_exportSpaltenGrenze = limited ? 240 : 16000;
  CString title;
  PfadName(title);
  switch (format) {
  case ExportHtml: {
    file.WriteLine(CExcelFileHelper::HtmlOpening());
    file.WriteLine(L"");
    file.WriteLine(CExcelFileHelper::HeadBlock(title));
    CString text;
    text.Format(L"<title>%s</title>\n</head>\n\n<body>\n\n<h1>%s</h1>\n", static_cast<const wchar_t*>(title),
                static_cast<const wchar_t*>(title));
    file.WriteLine(text);
    return true;
  }
  case ExportJson:
    file.WriteLine(L"{");
    file.WriteText(L"\"Data Item\": \"" + JsonText(title) + L"\"");
    return true;
  case ExportText:
  case ExportCsv:
  case ExportCsvAnsi:
    if (DatenExportTitelzeile()) {
      CString line;
      ExportPfadName(line, nullptr, format == ExportText ? L", " : static_cast<const wchar_t*>(DatenExportTrenner()));
      file.WriteLine(line);
    }
    return true;
  default: return false;
  }
}

// A kind that writes a member after the data-item line writes the comma
// itself; the tail ends the line.
bool CDatenBox::ExportAbschluss(CUnicodeFile& file, int format, int /*containerSubtype*/, bool noData) {
  CString path;
  PfadName(path);
  if (noData) {
    const CString message = FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path);
    if (format == ExportJson)
      file.WriteText(L",\n\"Message\": \"" + JsonText(message) + L"\"");
    else
      file.WriteText(message);
  }
  if (format == ExportHtml)
    file.WriteText(L"\n</body>\n\n</html>\n");
  else if (format == ExportJson) {
    file.WriteLine(L"");
    file.WriteLine(L"}");
  }
  return true;
}
