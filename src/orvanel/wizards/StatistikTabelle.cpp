// The statistics wizard's table and caption texts.
#include "orvanel/wizards/StatistikTabelle.h"

#include <framework/FrameworkCore.h>

#include <cstdarg>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/wizards/StatistikEintrag.h"
#include "resource.h"


namespace StatistikTabelle {

namespace {

// Lays the items out as a text table with columns padded by spaces. Columns 0 to 7 are texts from
// SpaltenText, columns 8 to 11 numbers from Zahl, and the header texts follow the same numbering,
// so a changed column has to be changed in all three. Bauen first measures the widths, then makes
// one format per column, then writes the header and the item lines. Bit i of the mask selects
// column i.
constexpr int kZahlBreite = 10;

const UINT kKopfTexte[kSpalten] = {IDS_PARAM_LABEL,       IDS_SPALTE_TYP,        IDS_SPALTE_PRUEFSTAND,
                                   IDS_AUFLISTUNG_PRUEFZUSTAND, IDS_SPALTE_KANAL, IDS_SPALTE_LOCATION,
                                   IDS_SPALTE_INSTRUMENT, IDS_SPALTE_PARAMETER,  IDS_MW_STANDARDABW_MW,
                                   IDS_MW_STANDARDABW_SA, IDS_AUSW_MINIMUM,      IDS_AUSW_MAXIMUM};

// Numbers with a point whatever the user's locale.
CString FormatC(const wchar_t* format, ...) {
  // Created on the first call and kept for all later ones.
  static const _locale_t locale = _create_locale(LC_NUMERIC, "C");
  va_list args;
  va_start(args, format);
  const int needed = _vscwprintf_l(format, locale, args);
  va_end(args);
  CString text;
  // An empty result and a formatting error both give an empty text.
  if (needed <= 0)
    return text;
  va_start(args, format);
  _vsnwprintf_l(text.GetBuffer(needed + 1), static_cast<size_t>(needed) + 1, format, locale, args);
  va_end(args);
  text.ReleaseBuffer(needed);
  return text;
}

// Meant for columns 8 to 11; any other number ends in the maximum.
float Zahl(const CStatistikEintrag& item, int column) {
  switch (column) {
    case 8: return item.m_mittelwert;
    case 9: return item.m_abweichung;
    case 10: return item.m_minimum;
    default: return item.m_maximum;
  }
}

}  // namespace

CString KopfText(int column) {
  return column >= 0 && column < kSpalten ? LoadDllString(kKopfTexte[column]) : CString();
}

CString SpaltenText(const CStatistikEintrag& item, int column) {
  switch (column) {
    case 0: return item.m_name;
    case 1: return item.m_typ;
    case 2: return item.m_pruefstand;
    case 3: return item.m_schluessel.Mode();
    case 4: return item.m_schluessel.Channel();
    case 5: return item.m_schluessel.Location();
    case 6: return item.m_schluessel.Instrument();
    case 7: return item.m_schluessel.Parameter();
    default: return CString();
  }
}

CString Bauen(const std::vector<CStatistikEintrag*>& items, unsigned mask, bool heading, CString& headerLine) {
  int widths[kSpalten] = {};
  CString heads[kSpalten];
  if (heading)
    for (int i = 0; i < kSpalten; ++i) {
      heads[i] = KopfText(i);
      widths[i] = heads[i].GetLength();
    }
  for (const CStatistikEintrag* item : items)
    for (int i = 0; i < 8; ++i) {
      const int length = SpaltenText(*item, i).GetLength();
      if (length > widths[i])
        widths[i] = length;
    }
  // Numbers get a fixed width in place of a measured one, which also replaces the header length
  // noted above.
  for (int i = 8; i < kSpalten; ++i)
    widths[i] = kZahlBreite;

  // The formats are made with int widths: msvcrt's formatter may not know "z".
  CString formats[kSpalten];
  // Doubled percent signs survive this first formatting: width 7 gives %-7s for a left-aligned
  // text, and a number column gives %10g, right-aligned. The blank behind each separates the
  // columns.
  for (int i = 0; i < kSpalten; ++i)
    formats[i].Format(i < 8 ? L"%%-%ds " : L"%%%dg ", widths[i]);

  headerLine.Empty();
  CString whole;
  if (heading) {
    for (int i = 0; i < kSpalten; ++i)
      if (mask & (1u << i)) {
        // The header needs a text format of its own, as the stored format of a number column
        // expects a double.
        CString textFormat;
        textFormat.Format(L"%%-%ds ", widths[i]);
        headerLine += FormatC(textFormat, heads[i].GetString());
      }
    whole = headerLine + L"\n";
  }
  for (CStatistikEintrag* item : items) {
    // A disabled item is left out of the text and keeps the table line it had before.
    if (!item->m_aktiv)
      continue;
    CString line;
    for (int i = 0; i < kSpalten; ++i) {
      if (!(mask & (1u << i)))
        continue;
      if (i < 8)
        line += FormatC(formats[i], SpaltenText(*item, i).GetString());
      else
        line += FormatC(formats[i], static_cast<double>(Zahl(*item, i)));
    }
    item->m_tabellenZeile = line;
    whole += line + L"\n";
  }
  return whole;
}

}  // namespace StatistikTabelle
