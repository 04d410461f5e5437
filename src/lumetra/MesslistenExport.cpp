/*
 * Renders a measurement collection twice in one pass, as an HTML table with cell colours and as
 * plain text with padded columns, and brings the result to the clipboard or into a file.
 * TabelleErstellen fills m_html and m_text; both output paths call it first, because
 * DateiSchreiben writes whatever these strings hold at that moment. The columns come from a set,
 * so they appear in ascending id order, not in the order they were added. Group colours have to be
 * set beforehand; until then the colour table is zero, which is black.
 */
#include "lumetra/MesslistenExport.h"

#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>
#include <elsket/ExcelFileSaveAsDialog.h>
#include <sivrane/Clipboard.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdio>
#include <cwchar>
#include <string_view>
#include <vector>

#include "resource.h"

namespace {

using namespace std::string_view_literals;

// A text left-aligned in a field of the width, filled with blanks; a longer
// text is kept whole.
void Gepolstert(std::wstring& out, const CString& text, std::uint32_t width) {
  out.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
  // The test also guards the unsigned subtraction: a text of 8 characters in a field of 5 would
  // otherwise ask for a huge number of blanks.
  if (static_cast<std::uint32_t>(text.GetLength()) < width)
    out.append(width - static_cast<std::uint32_t>(text.GetLength()), L' ');
}

}  // namespace

CMesslistenExport::CMesslistenExport() = default;

void CMesslistenExport::GruppenfarbenSetzen(const COLORREF* colours, int n) {
  if (!colours)
    return;
  // Clamped to the size of m_gruppenfarben. Fewer colours than that leave the remaining entries as
  // they were.
  if (n > kGruppenfarben)
    n = kGruppenfarben;
  for (int i = 0; i < n; ++i)
    m_gruppenfarben[i] = colours[i];
}

const wchar_t* CMesslistenExport::FarbeAlsHtml(int index) {
  const COLORREF colour = index >= 0 && index < kGruppenfarben ? m_gruppenfarben[index] : RGB(0, 0, 0);
  // The channels are taken apart because a COLORREF keeps red in its lowest byte, while HTML
  // writes red first: RGB(255, 128, 0) becomes "#FF8000". The result lives in m_farbe, so the next
  // call overwrites it.
  std::swprintf(m_farbe, sizeof(m_farbe) / sizeof(m_farbe[0]), L"\"#%02X%02X%02X\"", GetRValue(colour),
                GetGValue(colour), GetBValue(colour));
  return m_farbe;
}

void CMesslistenExport::TabelleErstellen(const CMessungReferenzSammlung& collection, const wchar_t* separator,
                                         bool header) {
  // At most three characters of the separator, as the save dialog allows.
  std::wstring sep = separator ? separator : L"";
  if (sep.size() > 3)
    sep.resize(3);

  m_html.assign(L"<table x:str border=0 cellpadding=5 cellspacing=5 style='border-collapse:collapse'>\n"
                L"<thead><tr bgcolor=\"#c0c0c0\">");
  m_text.clear();

  // Lines grow as they need: a cut line would lose cells and break the table.
  std::wstring headHtml;
  std::wstring headLine;
  bool first = true;
  for (int id : m_spalten) {
    const CString& title = collection.InfoTitel4Tabelle(id);
    headHtml += L"<th>";
    headHtml.append(title.GetString(), static_cast<std::size_t>(title.GetLength()));
    headHtml += L"</th>  ";
    if (header) {
      // The separator goes in front of each column but the first, so no line ends with one.
      if (!first)
        headLine += sep;
      Gepolstert(headLine, title, CMessungReferenzSammlung::Standardspaltenbreite(id));
    }
    first = false;
  }
  headHtml += L"</tr></thead>\n<tbody>\n";
  m_html += headHtml;
  if (header) {
    headLine += L"\r\n";
    m_text += headLine;
  }

  // Focus and mark are shown in column 1, or in column 0 when 1 is not chosen. With columns 2 and
  // 6 alone no cell matches, and neither state is visible.
  const int focusColumn = m_spalten.count(1) ? 1 : 0;
  const std::uint64_t count = collection.Anzahl();
  bool reserved = false;
  // The columns and their widths once, not per row.
  struct SSpalte {
    int id;
    std::uint32_t breite;
  };
  std::vector<SSpalte> spalten;
  spalten.reserve(m_spalten.size());
  for (int id : m_spalten)
    spalten.push_back({id, CMessungReferenzSammlung::Standardspaltenbreite(id)});
  for (std::uint64_t i = 0; i < count; ++i) {
    const CMessungReferenz* m = collection.Messung(i);
    if (!m || m->IstVerborgen())
      continue;
    // Rows go straight into the growing texts; the first one tells how much
    // room the others will need.
    const std::size_t htmlBefore = m_html.size();
    const std::size_t textBefore = m_text.size();
    std::wstring& html = m_html;
    std::wstring& line = m_text;
    html += L"<tr>"sv;
    first = true;
    for (const SSpalte& spalte : spalten) {
      const int id = spalte.id;
      if (id == focusColumn) {
        if (m->HatFokus())
          html += L"<td bgcolor=\"#8080ff\">"sv;
        else if (m->IstMarkiert())
          html += L"<td bgcolor=\"#c0ffc0\">"sv;
        else
          html += L"<td>"sv;
      } else if (id == 6) {
        // Code 1 has two colours: yellow when bit 16 of the flags is set, green otherwise.
        switch (m->BewertungCode()) {
          case 0: html += L"<td bgcolor=\"#ff4040\">"sv; break;
          case 1:
            html += (m->TestPropsFlags() & 16u) ? L"<td bgcolor=\"#ffff40\">"sv : L"<td bgcolor=\"#40ff40\">"sv;
            break;
          case 3: html += L"<td bgcolor=\"#ff40ff\">"sv; break;
          default: html += L"<td>"sv; break;
        }
      } else if (id == 9 && m->GruppenId() >= 0 && m->Gruppe()) {
        html += L"<td bgcolor="sv;
        // FarbeAlsHtml brings its own quotation marks, so none are added around the attribute
        // value.
        html += FarbeAlsHtml(collection.GruppenIndex(m->Gruppe()));
        html += L">"sv;
      } else {
        html += L"<td>"sv;
      }
      const CString& value = m->InfoWert(id);
      html.append(value.GetString(), static_cast<std::size_t>(value.GetLength()));
      html += L"</td>  "sv;
      if (!first)
        line += sep;
      Gepolstert(line, value, spalte.breite);
      first = false;
    }
    html += L"</tr>\n"sv;
    line += L"\r\n"sv;
    if (!reserved) {
      reserved = true;
      // An upper bound, since hidden measurements still to come are counted too. With a first row
      // of 200 characters and 50 rows, the HTML reserves (200 + 16) * 50 + 32 more; the 32 cover
      // the closing tags.
      const std::size_t rows = static_cast<std::size_t>(count - i);
      m_html.reserve(m_html.size() + (m_html.size() - htmlBefore + 16) * rows + 32);
      m_text.reserve(m_text.size() + (m_text.size() - textBefore + 16) * rows);
    }
  }
  m_html += L"</tbody></table>\n";
}

bool CMesslistenExport::InZwischenablage(const CMessungReferenzSammlung& collection) {
  TabelleErstellen(collection, L" ", true);
  return Clipboard::HtmlToClipboard(m_html.c_str(), m_text.c_str());
}

bool CMesslistenExport::AlsDateiSpeichern(const CMessungReferenzSammlung& collection) {
  CString name;
  name.LoadString(IDS_MESSUNGEN_LISTE);
  CExcelFileSaveAsDialog dialog(name);
  if (dialog.DoModal() != IDOK)
    return false;
  const int format = dialog.ExportFormat();
  const CString separator = format == CExcelFileSaveAsDialog::FormatCsv ? dialog.CsvSeparator() : CString(L" ");
  TabelleErstellen(collection, separator.GetString(), dialog.IncludeColumnHeaders());
  return DateiSchreiben(dialog.GetPathName(), format);
}

bool CMesslistenExport::DateiSchreiben(const CString& path, int format) {
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePageUtf8);
  bool written = file.Open(path.GetString(), false);
  if (written) {
    try {
      if (format == CExcelFileSaveAsDialog::FormatHtml) {
        CString title;
        title.LoadString(IDS_MESSUNGEN_LISTE);
        CExcelFileHelper helper(file);
        helper.WriteStandardHeader(title.GetString());
        file.WriteText(m_html.c_str());
        helper.WriteStandardFooter();
      } else {
        // Text and CSV write the same string; they differ only in the separator it was built with.
        file.WriteText(m_text.c_str());
      }
      written = file.Commit();
    } catch (CException* error) {
      // An MFC exception caught by pointer has to be deleted by its handler.
      error->Delete();
      file.Discard();
      written = false;
    }
  }
  // One message serves a failed open, an exception while writing and a failed commit.
  if (!written) {
    CString message;
    message.Format(L"Failed to create file %s", path.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
  }
  return written;
}
