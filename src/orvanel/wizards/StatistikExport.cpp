// The statistics wizard's spreadsheet export.
#include "orvanel/wizards/StatistikExport.h"

#include <framework/FrameworkCore.h>

#include <dovrane/Formatting.h>
#include <elsket/AtomicFile.h>
#include <undrava/SigPairsTm.h>

#include <fannulo/ResourceSea.h>

#include <clocale>
#include <cstdarg>
#include <ctime>
#include <cwchar>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/wizards/StatistikEintrag.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "resource.h"


namespace StatistikExport {

namespace {

// Builds an HTML table that a spreadsheet program opens as a sheet, and writes it to a file.
// Schreiben produces the content: key rows, names, means and deviations, then one row per point of
// the time axis with a column per item. Its text passes through CPuffer, which collects, converts
// and writes it in blocks, so the last block has to be flushed before the file is committed.
// SchreibenNach puts the atomic file around this, and Exportieren asks for the path first.
const wchar_t kKopf[] =
    L"<head>\n"
    L"<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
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
    L"</xml><![endif]-->\n";

// The number stands in the cell twice, as the x:num attribute and as the visible text, so the
// format takes the same value two times.
const wchar_t kZahlZelle[] = L"  <td align=right x:num=\"%g\">%g</td>\n";

// Markup characters in names and keys would hide or break cells.
CString Html(const CString& text) {
  // Most texts need no escaping and are returned as they are.
  if (text.FindOneOf(L"&<>") < 0)
    return text;
  CString escaped;
  // One pass over the original characters, so the ampersand of an inserted entity is not escaped
  // again: a<b&c becomes a&lt;b&amp;c. Quotes stay as they are, so the result fits cell text, not
  // attribute values.
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c == L'&')
      escaped += L"&amp;";
    else if (c == L'<')
      escaped += L"&lt;";
    else if (c == L'>')
      escaped += L"&gt;";
    else
      escaped += c;
  }
  return escaped;
}

// Collects the text in wide characters, turns "\n" into CR LF and writes it
// in blocks, converted to code page 1252.
class CPuffer {
public:
  // Keeps a reference to the file, which must outlive the buffer. The room beyond one block takes
  // the text that crosses the limit, since the size is checked after appending. There is no flush
  // on destruction: the user of the buffer calls Leeren at the end.
  explicit CPuffer(CUnicodeFile& file) : m_file(file) { m_text.reserve(kBlock + kReserve); }
  CPuffer(const CPuffer&) = delete;
  CPuffer& operator=(const CPuffer&) = delete;

  void Text(const wchar_t* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
      if (text[i] == L'\n')
        m_text.push_back(L'\r');
      m_text.push_back(text[i]);
    }
    // Tested once per text, so a text is never split between two blocks and a block may be longer
    // than kBlock.
    if (m_text.size() >= kBlock)
      Leeren();
  }
  void Text(const wchar_t* text) { Text(text, wcslen(text)); }
  void Text(const CString& text) { Text(text.GetString(), static_cast<size_t>(text.GetLength())); }

  void Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    wchar_t local[512];
    const int n = _vsnwprintf_l(local, 512, format, Formatting::CNumericLocale(), args);
    va_end(args);
    // A negative result means the text did not fit, and exactly 512 means it fitted without its
    // terminator; both go on to the measured buffer.
    if (n >= 0 && n < 512) {
      Text(local, static_cast<size_t>(n));
      return;
    }
    // Long names: measure, then format into a buffer of that size.
    va_start(args, format);
    const int needed = _vscwprintf_l(format, Formatting::CNumericLocale(), args);
    va_end(args);
    if (needed < 0)
      return;
    std::vector<wchar_t> wide(static_cast<size_t>(needed) + 1);
    // The measuring call has used up the argument list, so it is started anew for the second pass.
    va_start(args, format);
    _vsnwprintf_l(wide.data(), wide.size(), format, Formatting::CNumericLocale(), args);
    va_end(args);
    Text(wide.data(), static_cast<size_t>(needed));
  }

  // A number cell, formatted straight into the block.
  void Zahl(float value) {
    wchar_t local[128];
    // A float passed through variable arguments arrives as a double, which is what %g reads.
    const double v = value;
    const int n = _snwprintf_l(local, 128, kZahlZelle, Formatting::CNumericLocale(), v, v);
    if (n > 0 && n < 128)
      Text(local, static_cast<size_t>(n));
  }

  void Leeren() {
    if (m_text.empty())
      return;
    const int length = static_cast<int>(m_text.size());
    // The first call just measures the bytes needed, the second one converts into a buffer of that
    // size.
    const int bytes = WideCharToMultiByte(1252, 0, m_text.data(), length, nullptr, 0, nullptr, nullptr);
    m_bytes.resize(static_cast<size_t>(bytes));
    if (bytes > 0)
      WideCharToMultiByte(1252, 0, m_text.data(), length, m_bytes.data(), bytes, nullptr, nullptr);
    // Cleared before the write, so text whose write throws is not sent a second time by a later
    // flush. The capacity is kept for the next block.
    m_text.clear();
    if (bytes > 0)
      m_file.Write(m_bytes.data(), static_cast<UINT>(bytes));
  }

private:
  static constexpr size_t kBlock = 32768;
  static constexpr size_t kReserve = 1024;
  CUnicodeFile& m_file;
  std::vector<wchar_t> m_text;
  std::vector<char> m_bytes;
};

// Names the key rows of the table; a new value needs a case in TeilText and an entry in the rows
// of Schreiben.
enum class Teil { Zustand, Kanal, Location, Instrument, Parameter, Typ, Pruefstand };

CString TeilText(const CStatistikEintrag& item, Teil part) {
  switch (part) {
    case Teil::Zustand: return item.m_schluessel.Mode();
    case Teil::Kanal: return item.m_schluessel.Channel();
    case Teil::Location: return item.m_schluessel.Location();
    case Teil::Instrument: return item.m_schluessel.Instrument();
    case Teil::Parameter: return item.m_schluessel.Parameter();
    case Teil::Typ: return item.m_typ;
    case Teil::Pruefstand: return item.m_pruefstand;
  }
  return CString();
}

}  // namespace

void Schreiben(CUnicodeFile& file, const std::vector<const CStatistikEintrag*>& all, const CSigPairsTm& axis) {
  // With 300 items the first 251 get a column; each loop below uses the same n, so the rows stay
  // equally long.
  const size_t n = all.size() < kMaxEintraege ? all.size() : kMaxEintraege;
  const CString title = LoadDllString(IDS_DATENBOX_STATISTIK);
  CPuffer out(file);
  out.Text(L"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
           L"xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
           L"xmlns=\"http://www.w3.org/TR/REC-html40\">\n\n");
  out.Format(kKopf, title.GetString());
  out.Format(L"<title>%s</title>\n</head>\n\n", title.GetString());
  out.Format(L"<body>\n\n<h1>%s</h1>\n\n", title.GetString());
  out.Text(L"<table x:str border=0 cellpadding=0 cellspacing=0 "
           L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n");

  // The key rows; the first unit found heads the value columns.
  const struct {
    UINT label;
    Teil part;
  } rows[] = {{IDS_SPALTE_ZUSTAND, Teil::Zustand},     {IDS_SPALTE_KANAL, Teil::Kanal},
              {IDS_SPALTE_LOCATION, Teil::Location},   {IDS_SPALTE_INSTRUMENT, Teil::Instrument},
              {IDS_SPALTE_PARAMETER, Teil::Parameter}, {IDS_SPALTE_TYP, Teil::Typ},
              {IDS_SPALTE_PRUEFSTAND, Teil::Pruefstand}};
  CString unit;
  for (const auto& row : rows) {
    // The empty second cell keeps the items aligned with the rows below, where number and time
    // fill the first two columns.
    out.Format(L"<tr><td bgcolor=\"#d8d8d8\">%s</td><td></td>\n", LoadDllString(row.label).GetString());
    for (size_t i = 0; i < n; ++i) {
      const CStatistikEintrag& item = *all[i];
      // Searched during the first row alone, which already visits each item. The one unit found is
      // later shown above all value columns, whatever the other items carry.
      if (row.part == Teil::Zustand && unit.IsEmpty() && !item.m_einheit.IsEmpty())
        unit = item.m_einheit;
      const CString text = Html(TeilText(item, row.part));
      if (row.part == Teil::Parameter)
        out.Format(L"  <td width=%d>%s</td>\n", 100, text.GetString());
      else
        out.Format(L"  <td>%s</td>\n", text.GetString());
    }
    out.Text(L"</tr>\n");
  }

  out.Format(L"<tr bgcolor=\"#d8d8d8\"><td>%s</td><td></td>\n", LoadDllString(IDS_INFOSTAT_NAME).GetString());
  for (size_t i = 0; i < n; ++i)
    out.Format(L"  <td>%s</td>\n", Html(all[i]->m_name).GetString());
  out.Text(L"</tr>\n");
  out.Format(L"<tr><td>%s</td><td></td>\n", LoadDllString(IDS_MW_STANDARDABW_MW).GetString());
  for (size_t i = 0; i < n; ++i)
    out.Zahl(all[i]->m_mittelwert);
  out.Text(L"</tr>\n");
  out.Format(L"<tr><td>%s</td><td></td>\n", LoadDllString(IDS_MW_STANDARDABW_SA).GetString());
  for (size_t i = 0; i < n; ++i)
    out.Zahl(all[i]->m_abweichung);
  out.Text(L"</tr>\n");

  out.Format(L"<tr bgcolor=\"#d8d8d8\"><td></td><td align=center>%s</td>\n",
             LoadDllString(IDS_SPALTE_ZEITPUNKT).GetString());
  const CString unitCell = Html(unit);
  for (size_t i = 0; i < n; ++i)
    out.Format(L" <td align=right>%s</td>", unitCell.GetString());
  out.Text(L"</tr>\n");

  // One row per point of the axis; each item's value is looked up by binary
  // search, within 3 seconds of the point's time.
  const size_t points = axis.NPaare();
  for (size_t p = 0; p < points; ++p) {
    const CSigPairsTm::Zeit when = axis.Zeitpunkt(p);
    wchar_t time[129] = L"";
    std::tm local{};
    const __time64_t stamp = when;
    // If the time cannot be converted, the text keeps its empty start value. If formatting returns
    // 0, the buffer content is undefined and is therefore emptied.
    if (_localtime64_s(&local, &stamp) == 0 && wcsftime(time, 128, L"%y-%m-%d\n%H:%M", &local) == 0)
      time[0] = L'\0';
    out.Format(L"<tr><td align=right>%d</td><td align=center width=100>%s</td>\n", static_cast<int>(p + 1), time);
    for (size_t i = 0; i < n; ++i) {
      const CSigPairsTm* series = all[i]->m_pWerteZeit.get();
      // The index is fetched just for a series that has a value near this time; otherwise an empty
      // cell holds the column's place.
      if (series && series->HatWertBei(when, 3))
        out.Zahl(series->Wert(static_cast<size_t>(series->IndexZu(when, 2))));
      else
        out.Text(L"  <td></td>\n", 12);
    }
    // The explicit length spares counting on each row; it includes the newline and has to change
    // with the text, as does the 12 of the empty cell.
    out.Text(L"</tr>\n", 6);
  }
  out.Text(L"</table>\n");
  out.Text(L"\n</body>\n\n</html>\n");
  // Writes what is left below a full block; without it the end of the table would be missing.
  out.Leeren();
}

bool SchreibenNach(const CString& path, const std::vector<const CStatistikEintrag*>& items, const CSigPairsTm& axis) {
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePage1252);
  bool written = false;
  if (file.Open(path, false)) {
    try {
      Schreiben(file, items, axis);
      // Commit comes after the complete table. A failed open, an exception while writing and a
      // refused commit all leave written false and share the one error box.
      written = file.Commit();
    } catch (CFileException* error) {
      // The framework throws its exceptions as pointers, so the handler has to delete the object.
      error->Delete();
      file.Discard();
    }
  }
  if (!written)
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONSTOP);
  return written;
}

namespace {

// The pointers are borrowed from the sheet and are valid as long as it keeps these items.
std::vector<const CStatistikEintrag*> ExportEintraege(const CWizardStatistikPS& sheet) {
  std::vector<const CStatistikEintrag*> items;
  items.reserve(sheet.EintragListe().size());
  for (const auto& item : sheet.EintragListe())
    items.push_back(item.get());
  return items;
}

}  // namespace

bool SchreibenNach(const CString& path, const CWizardStatistikPS& sheet) {
  return SchreibenNach(path, ExportEintraege(sheet), sheet.Zeitachse());
}

bool Exportieren(CWizardStatistikPS& sheet, CWnd* parent) {
  const CString title = LoadDllString(IDS_DATENBOX_STATISTIK);
  const CString name = title + L".htm";
  CString folder = L"C:\\Korvan\\";
  // Without a module or its settings the folder stays at the default set above.
  if (sheet.Modul() && sheet.Modul()->ApplicationSea())
    sheet.Modul()->ApplicationSea()->LookupFilename(lookup::read, L"WorkspaceFolder", folder, nullptr);
  CFileDialog dialog(FALSE, L"htm", name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN,
                     LoadDllString(IDS_DATENBOX_FILTER_HTML), parent);
  const CString caption = LoadDllString(IDS_EXPORT_DATEI);
  // The dialog structure stores bare pointers, so caption and folder are named variables that live
  // until DoModal has returned.
  dialog.m_ofn.lpstrTitle = caption;
  dialog.m_ofn.lpstrInitialDir = folder;
  const bool chosen = dialog.DoModal() == IDOK;
  // Placed before the test for cancel, so the numeric locale of the process is C after either
  // answer.
  setlocale(LC_NUMERIC, "C");
  if (!chosen)
    return false;
  return SchreibenNach(dialog.GetPathName(), sheet);
}

}  // namespace StatistikExport

// Writes into a file the caller has opened: nothing is committed or reported here, and a write
// exception reaches the caller.
void CWizardStatistikPS::ExcelExport(CUnicodeFile& file) {
  std::vector<const CStatistikEintrag*> items;
  items.reserve(m_eintraege.size());
  for (const auto& item : m_eintraege)
    items.push_back(item.get());
  StatistikExport::Schreiben(file, items, m_zeitachse);
}
