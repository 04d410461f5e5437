// The measurement list as a table: HTML and tab-separated text on the
// clipboard together, and on request an Excel HTML file opened in Excel.
#include <elsket/AtomicFile.h>
#include <framework/MessageBox.h>
#include <sivrane/Clipboard.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <string>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/ShellOeffnen.h"
#include "resource.h"

namespace {

// A formatted cell holds at most this many characters.
constexpr int kListeZelleMax = 999;
// A text line holds at most this many characters with its CR LF.
constexpr int kListeZeileMax = 499;

// pattern holds one or two "%s".
void ListeZelle(CString& html, const wchar_t* pattern, const CString& a, const CString* b = nullptr) {
  // The limit counts the markup together with the value: the finished cell is measured, and
  // whatever goes past 999 characters is dropped. Without b the pattern must hold a single "%s",
  // because Format then gets one argument.
  CString cell;
  if (b)
    cell.Format(pattern, a.GetString(), b->GetString());
  else
    cell.Format(pattern, a.GetString());
  html += cell.GetLength() > kListeZelleMax ? cell.Left(kListeZelleMax) : cell;
}

void ListeTextZeile(CString& text, const std::wstring& line) {
  // Two of the 499 characters are kept for the CR LF, which leaves 497. A line of 600 characters
  // is cut to 497 and goes out 499 long; one of 300 goes out whole as 302.
  const std::size_t room = kListeZeileMax - 2;
  text += CString(line.c_str(), static_cast<int>(line.size() > room ? room : line.size()));
  text += L"\r\n";
}

void ListeTextZelle(std::wstring& line, const CString& cell) {
  // The tab goes before a cell, so the first cell starts the line without one. Once the line holds
  // text, an empty cell still adds its tab and the cells after it keep their columns.
  if (!line.empty())
    line += L'\t';
  line.append(cell.GetString(), static_cast<std::size_t>(cell.GetLength()));
}

// One exportable column. The bit is a position, not a mask: 6 stands for 1u << 6. The title counts
// where zusatzSlot is -1 and the bit is not 7; the other titles are looked up at run time. A bit
// without an entry in the table is passed over.
struct SListeSpalte {
  unsigned bit;
  UINT title;       // a string of the library, 0 for the others
  int zusatzSlot;   // additional info 0 to 2, or -1
};

// In the order of the table's columns after the time.
constexpr SListeSpalte kListeSpalten[] = {
    {1, IDS_SPALTE_SERIENNUMMER, -1}, {2, IDS_SPALTE_TYP, -1},           {3, IDS_BERICHT_BASISTYP, -1},
    {4, IDS_SPALTE_PRUEFSTAND, -1},   {6, IDS_RAPPORT_PRUEFERGEBNIS, -1}, {7, 0, -1},
    {9, IDS_SPALTE_GRUPPE, -1},       {15, 0, 0},                         {16, 0, 1},
    {17, 0, 2},                       {11, IDS_DATEN_DATEINAME, -1}};

// A Format pattern with one "%s" for the sheet's name; a literal percent sign added here would
// have to be doubled. The lines end in a bare LF, which ListenExportSpeichern turns into CR LF.
const wchar_t kListeExcelKopf[] =
    L"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    L"xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
    L"xmlns=\"http://www.w3.org/TR/REC-html40\">\n\n"
    L"<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
    L"<meta name=ProgId content=Excel.Sheet>\n<meta name=Generator content=\"Microsoft Excel 9\">\n"
    L"<!--[if gte mso 9]><xml>\n <x:ExcelWorkbook>\n  <x:ExcelWorksheets>\n   <x:ExcelWorksheet>\n"
    L"    <x:Name>%s</x:Name>\n    <x:WorksheetOptions>\n     <x:DefaultColWidth>10</x:DefaultColWidth>\n"
    L"    </x:WorksheetOptions>\n   </x:ExcelWorksheet>\n  </x:ExcelWorksheets>\n </x:ExcelWorkbook>\n"
    L"</xml><![endif]-->\n";

}  // namespace

// Builds both forms in one pass, so that the HTML and the text have the same columns in the same
// order. The list of columns is settled first, and the header and the rows then walk that list.
// Both strings are replaced, not appended to.
void CGtrArchivLumetra::ListenExportTabelle(bool allColumns, CString& html, CString& text) {
  const unsigned mask = allColumns ? 0xFFFFu : ListeWelcheSpaltenZeigen();
  CMessungReferenzSammlung& collection = m_messungen;
  // The columns exported: a set bit, and for additional infos a title.
  std::vector<const SListeSpalte*> columns;
  // Runs parallel to columns: titles[c] belongs to columns[c], so an entry goes into both or into
  // neither.
  std::vector<CString> titles;
  for (const SListeSpalte& column : kListeSpalten) {
    // With a mask of 0x42 the bits 1 and 6 pass, and the table has the time, the serial number and
    // the result.
    if (!(mask & (1u << column.bit)))
      continue;
    CString title;
    // Slots 0 to 2 ask for the titles 15 to 17, the same numbers as their bits.
    if (column.zusatzSlot >= 0)
      title = collection.InfoTitel(15 + column.zusatzSlot);
    else if (column.bit == 7)
      title = CGtrChunkInfo::MessArtName(-1);
    else
      title = LoadDllString(column.title);
    if (column.zusatzSlot >= 0 && title.IsEmpty())
      continue;
    columns.push_back(&column);
    titles.push_back(title);
  }

  html = L"<table x:str border=0 cellpadding=0 cellspacing=0 "
         L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n";
  text.Empty();
  std::wstring line;
  // The mask is not asked about the time: it leads the header and the rows whatever was selected.
  const CString timeTitle = LoadDllString(IDS_SPALTE_ZEITPUNKT);
  ListeZelle(html, L"<thead><tr bgcolor=\"#c0c0c0\"> <th width=150>%s</th>", timeTitle);
  ListeTextZelle(line, timeTitle);
  int zusatzHeads = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const wchar_t* pattern = L" <th width=100>%s</th>";
    if (columns[c]->bit == 1)
      pattern = L" <th width=150>%s</th>";
    else if (columns[c]->zusatzSlot >= 0 && zusatzHeads++ < 2)
      pattern = L" <th width=100>%s</th> ";
    ListeZelle(html, pattern, titles[c]);
    ListeTextZelle(line, titles[c]);
  }
  html += L" </tr></thead>\n<tbody>\n";
  ListeTextZeile(text, line);

  CGtrArLuGruppen* groups = GruppenSeite();
  static const CString dash(L"\x2014");
  // The loop head has no step, because NächsteSichtbareMessung moves i on itself. The loop ends on
  // a negative index or when no measurement comes back.
  for (int i = collection.ErsterSichtbarerIndex(); i >= 0;) {
    CMessungReferenz* m = collection.NächsteSichtbareMessung(i);
    if (!m)
      break;
    line.clear();
    // The focus wins over the mark: a measurement with both gets the blue row, not the green one.
    const wchar_t* open = m->HatFokus()      ? L"<tr bgcolor=\"#8080ff\"> <td>%s</td>"
                          : m->IstMarkiert() ? L"<tr bgcolor=\"#c0ffc0\"> <td>%s</td>"
                                             : L"<tr>\n <td>%s</td>\n";
    ListeZelle(html, open, m->ZeitText());
    ListeTextZelle(line, m->ZeitText());
    for (const SListeSpalte* column : columns) {
      // Result and group are handled apart because their cells can carry a colour; the other
      // columns share one plain pattern. Whatever the branch, it has to add one HTML cell and one
      // text cell, or the two forms drift apart.
      switch (column->bit) {
      case 6: {
        const CString& result = m->BewertungText();
        switch (m->BewertungCode()) {
        case 0: ListeZelle(html, L" <td bgcolor=\"#ff4040\">%s</td>", result); break;
        case 1: {
          // Flag 0x10 turns the cell of a result with code 1 from green to yellow.
          const CString colour = (m->TestPropsFlags() & 0x10) ? L"#ffff40" : L"#40ff40";
          ListeZelle(html, L" <td bgcolor=\"%s\">%s</td>", colour, &result);
          break;
        }
        case 3: ListeZelle(html, L" <td bgcolor=\"ff40ff\">%s</td>", result); break;
        default: ListeZelle(html, L" <td>%s</td>", result); break;
        }
        ListeTextZelle(line, result);
        break;
      }
      case 9:
        if (const CMessungGruppenInfo* group = m->Gruppe()) {
          const CString colour = groups ? groups->FarbeAlsHtml(group->Farbe()) : CString();
          ListeZelle(html, L" <td bgcolor=%s>%s</td>", colour, &group->Name());
          ListeTextZelle(line, group->Name());
        } else {
          // The entity means something in HTML alone; plain text does not decode it, so the text
          // line gets the character itself.
          html += L" <td>&mdash;</td>";
          ListeTextZelle(line, dash);
        }
        break;
      default: {
        CString value;
        switch (column->bit) {
        case 1: value = m->Seriennummer(); break;
        case 2: value = m->TypName(); break;
        case 3: value = m->BasTypName(); break;
        case 4: value = m->PrfstdName(); break;
        case 7: value = m->MessArtText(); break;
        case 11: ArchivNamenNennen(m, value); break;
        // The bits left over are 15 to 17, whose slots are 0 to 2, so the cast to unsigned cannot
        // wrap a -1.
        default: value = m->ExtraInfo(static_cast<unsigned>(column->zusatzSlot)); break;
        }
        ListeZelle(html, L" <td>%s</td>", value);
        ListeTextZelle(line, value);
        break;
      }
      }
    }
    html += L"</tr>\n";
    ListeTextZeile(text, line);
  }
  html += L"\n</tbody>\n</table>\n";
}

bool CGtrArchivLumetra::ListenExportSpeichern(const CString& path, const CString& table) {
  const CString title = LoadDllString(IDS_DATEN_ALLGEMEINE_DATEN);
  CString head;
  head.Format(kListeExcelKopf, title.GetString());
  CString text = head;
  text += L"<title>" + title + L"</title>\n</head>\n\n";
  text += L"<body>\n\n<h1>" + title + L"</h1>\n\n";
  text += table;
  text += L"\n</body>\n</html>\n";
  // Done once at the end, over head and table together, because the parts are built with a bare
  // LF.
  text.Replace(L"\n", L"\r\n");
  // Characters outside the code page go out as "?".
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePage1252);
  // Stays false unless Commit reports success, so a failed open, a CFileException and a failed
  // commit end in the same message and the same result. Discard is reached only for a file that
  // was opened.
  bool written = false;
  if (file.Open(path, false)) {
    try {
      file.WriteText(text.GetString());
      written = file.Commit();
    } catch (CFileException* e) {
      // An MFC exception caught by pointer has to be deleted by whoever handles it.
      e->Delete();
    }
    if (!written)
      file.Discard();
  }
  if (!written)
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_ICONERROR);
  return written;
}

void CGtrArchivLumetra::ListenExport(bool allColumns) {
  CString html, text;
  ListenExportTabelle(allColumns, html, text);
  // Copied before the question, so No and Cancel both leave the table on the clipboard.
  Clipboard::HtmlToClipboard(html, text);
  if (AfxMessageBox(L"Table copied to clipboard.\nDo you want to save the table as html file?",
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
    return;
  CString name;
  name.Format(L"%s.htm", LoadDllString(IDS_DATEN_ALLGEMEINE_DATEN).GetString());
  // Has to live until DoModal returns: lpstrTitle holds the bare pointer, not a copy.
  const CString title = LoadDllString(IDS_EXPORT_DATEI);
  CFileDialog dialog(FALSE, nullptr, name, 0x800E, L"Html files (*.htm)|*.htm|All files (*.*)|*.*||", nullptr, 0,
                     TRUE);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = L"C:\\tmp";
  if (dialog.DoModal() != IDOK)
    return;
  const CString path = dialog.GetPathName();
  if (!ListenExportSpeichern(path, html))
    return;
  CString parameter;
  // The quotes keep a path with spaces together as one argument.
  parameter.Format(L"\"%s\"", path.Left(262).GetString());
  CWnd* main = AfxGetMainWnd();
  ShellOeffnen(L"open", L"Excel.exe", parameter, main ? main->GetSafeHwnd() : nullptr);
}
