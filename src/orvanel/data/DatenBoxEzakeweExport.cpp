// The exports of the single-value boxes: one box as a table, text, CSV or
// JSON, and all boxes of a container as one cross table for Excel.
#include <elsket/UnicodeFile.h>
#include <framework/MessageBox.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cmath>
#include <string>
#include <vector>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxExport.h"
#include "orvanel/data/ExportZahlen.h"
#include "resource.h"

namespace {

const wchar_t kEzakeweTabelle[] =
    L"<table x:str border=0 cellpadding=0 cellspacing=0 "
    L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n";

void EzAnhaengen(std::wstring& out, const CString& text) {
  out.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// A cell pattern with one text.
void EzZelle(std::wstring& out, const wchar_t* before, const CString& text, const wchar_t* after) {
  out += before;
  EzAnhaengen(out, text);
  out += after;
}

// "<td...x:num=\"n\">n</td>" with the number twice.
void EzZahlZelle(std::wstring& out, const wchar_t* before, const CZahlFormat& format, double value,
                 const wchar_t* after = L"</td>\n") {
  out += before;
  format.Anhaengen(out, value);
  out += L"\">";
  format.Anhaengen(out, value);
  out += after;
}

const wchar_t* EzErgebnisFarbe(int code) {
  switch (code) {
  case 1: return L"#00FF00";
  case 0: return L"#FF0000";
  case 3: return L"#FF00FF";
  default: return L"#d8d8d8";
  }
}

void EzErgebnisZelle(std::wstring& out, const CMessungReferenz& m) {
  out += L"<td bgcolor=\"";
  out += EzErgebnisFarbe(m.BewertungCode());
  out += L"\">";
  EzAnhaengen(out, m.BewertungText());
  out += L"</td>";
}

void EzSchreiben(CUnicodeFile& file, std::wstring& out) {
  file.WriteText(out.c_str());
  out.clear();
}

// The visible measurements of the collection in its order, at most limit.
std::vector<CMessungReferenz*> EzGelistet(CMessungReferenzSammlung& collection, std::uint64_t limit) {
  std::vector<CMessungReferenz*> listed;
  const std::uint64_t n = collection.Anzahl();
  listed.reserve(static_cast<std::size_t>(std::min(n, limit)));
  for (std::uint64_t i = 0; i < n && listed.size() < limit; ++i) {
    CMessungReferenz* m = collection.Messung(i);
    if (m && !m->IstVerborgen())
      listed.push_back(m);
  }
  return listed;
}

std::vector<CDatenBoxEzakewe*> EzBoxen(const CObList& boxes) {
  std::vector<CDatenBoxEzakewe*> out;
  for (POSITION pos = boxes.GetHeadPosition(); pos;) {
    auto* box = static_cast<CDatenBox*>(boxes.GetNext(pos));
    if (box && box->IsKindOf(RUNTIME_CLASS(CDatenBoxEzakewe)))
      out.push_back(static_cast<CDatenBoxEzakewe*>(box));
  }
  return out;
}

// The row colour attribute of the rows table.
const wchar_t* EzZeilenFarbe(const CMessungReferenz& m) {
  if (m.HatFokus())
    return L" bgcolor=\"#8080ff\"";
  if (m.IstMarkiert())
    return L" bgcolor=\"#c0ffc0\"";
  return L"";
}

void EzAttributZelle(std::wstring& out, const wchar_t* attribute, const CString& text) {
  out += L"<td";
  out += attribute;
  out += L">";
  EzAnhaengen(out, text);
  out += L"</td>";
}

}  // namespace

bool CDatenBoxEzakewe::Exportieren(CUnicodeFile& file, int format, int orientation) {
  if (m_pHauptBox)
    return m_pHauptBox->Exportieren(file, format, orientation);
  if (!CDatenBox::Exportieren(file, format, orientation))
    return false;
  const int container = ContainerSubtyp();
  if (!HatDaten(false) || !m_datenAufbereitet)
    return ExportAbschluss(file, format, container, true);
  std::wstring out;
  out.reserve(4096);
  const CZahlFormat plain(L"%g");
  switch (format) {
  case ExportHtml: {
    out += kEzakeweTabelle;
    EzZelle(out, L"<tr bgcolor=\"#c0c0c0\">\n <td width=150>", LoadDllString(IDS_SPALTE_ZEITPUNKT), L"</td>\n");
    EzZelle(out, L" <td width=120>", LoadDllString(IDS_SPALTE_SERIENNUMMER), L"</td>\n");
    for (UINT id : {UINT{IDS_SPALTE_TYP}, UINT{IDS_SPALTE_PRUEFSTAND}, UINT{IDS_RAPPORT_PRUEFERGEBNIS}})
      EzZelle(out, L" <td width=80>", LoadDllString(id), L"</td>\n");
    EzZelle(out, L" <td width=100>", LoadDllString(IDS_SPALTE_GRUPPE), L"</td>\n");
    for (unsigned i = 0; i < 3; ++i)
      EzZelle(out, L" <td width=100>", m_pModul ? m_pModul->ListeZusatzInfoSpalte(i) : CString(), L"</td>\n");
    for (UINT id : {UINT{IDS_EZAKEWE_WERT}, UINT{IDS_EZAKEWE_GRENZE}, UINT{IDS_EZAKEWE_POSITION}})
      EzZelle(out, L" <td width=100>", LoadDllString(id), L"</td>\n");
    out += L"</tr>\n\n";
    Gelistete(0, [&](CDatenReferenz* r) {
      const CMessungReferenz* m = r->Messung();
      if (!m)
        return;
      const wchar_t* open = m->HatFokus()      ? L"<tr bgcolor=\"#8080ff\">\n <td>"
                            : m->IstMarkiert() ? L"<tr bgcolor=\"#c0ffc0\">\n <td>"
                                               : L"<tr>\n <td>";
      EzZelle(out, open, m->ZeitText(), L"</td>\n");
      for (const CString* text : {&m->Seriennummer(), &m->TypName(), &m->PrfstdName(), &m->BewertungText(),
                                  &m->GruppenName(), &m->ExtraInfo(0), &m->ExtraInfo(1), &m->ExtraInfo(2)})
        EzZelle(out, L" <td>", *text, L"</td>\n");
      for (float v : {r->FWert(), r->FGrenze(), r->FPosition()})
        EzZahlZelle(out, L" <td align=right x:num=\"", plain, v);
      out += L"</tr>\n";
      if (out.size() > 60000)
        EzSchreiben(file, out);
    });
    out += L"</table>\n";
    break;
  }
  case ExportCsv:
  case ExportCsvAnsi: {
    const CString& separator = DatenExportTrenner();
    const CZahlFormat number(CZahlFormat::FuerGenauigkeit(m_exportGenauigkeit), DatenExportDeutsch());
    if (DatenExportTitelzeile()) {
      const UINT ids[5] = {IDS_SPALTE_ZEITPUNKT, IDS_SPALTE_SERIE, IDS_EZAKEWE_WERT, IDS_EZAKEWE_GRENZE,
                           IDS_EZAKEWE_POSITION};
      for (int i = 0; i < 5; ++i) {
        if (i)
          EzAnhaengen(out, separator);
        EzAnhaengen(out, LoadDllString(ids[i]));
      }
      out += L"\n";
    }
    Gelistete(0, [&](CDatenReferenz* r) {
      const CMessungReferenz* m = r->Messung();
      EzAnhaengen(out, m ? m->ZeitText() : CString());
      EzAnhaengen(out, separator);
      EzAnhaengen(out, m ? m->Seriennummer() : CString());
      for (float v : {r->FWert(), r->FGrenze(), r->FPosition()}) {
        EzAnhaengen(out, separator);
        number.Anhaengen(out, v);
      }
      out += L"\n";
      if (out.size() > 60000)
        EzSchreiben(file, out);
    });
    break;
  }
  case ExportText:
    for (const SZeile& line : m_zeilen) {
      EzAnhaengen(out, line.text);
      out += L"\n";
    }
    break;
  case ExportJson: {
    // The head ends with the data item; the comma before the next member is ours.
    out += L",\r\n\"Values\": [\r\n";
    bool first = true;
    Gelistete(0, [&](CDatenReferenz* r) {
      if (!first)
        out += L",\r\n";
      first = false;
      out += L"    ";
      if (std::isfinite(r->FWert()))
        plain.Anhaengen(out, r->FWert());
      else
        out += L"null";
    });
    if (!first)
      out += L"\r\n";
    out += L"]";
    break;
  }
  default: break;
  }
  EzSchreiben(file, out);
  return ExportAbschluss(file, format, container, false);
}

bool CDatenBoxEzakewe::AlleExportieren(CDatenBox* box, CMessungReferenzSammlung* collection, CUnicodeFile& file,
                                       int /*format*/, int orientation, int precision) {
  if (!box)
    return false;
  box->CDatenBox::Exportieren(file, ExportHtml, orientation);
  const bool limited = box->ExportSpaltenGrenze() == 240;
  CObList boxes;
  box->BoxenSammeln(boxes, 5, 0, true, nullptr);
  if (boxes.IsEmpty()) {
    CString path;
    box->PfadName(path);
    AfxMessageBox(FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path), MB_OK);
    return false;
  }
  const int written = orientation == ExportZeilen
                          ? ExportMessungenAlsZeilen(file, boxes, collection, precision, limited)
                          : ExportMessungenAlsSpalten(file, boxes, collection, precision, limited);
  box->ExportAbschluss(file, ExportHtml, box->ContainerSubtyp(), false);
  CString count, values;
  count.Format(L"%d", static_cast<int>(boxes.GetCount()));
  values.Format(L"%d", written);
  AfxMessageBox(FormatDllString2(IDS_EZAKEWE_EXPORTIERT, count, values), MB_ICONINFORMATION);
  return true;
}

int CDatenBoxEzakewe::ExportMessungenAlsSpalten(CUnicodeFile& file, const CObList& boxList,
                                                 CMessungReferenzSammlung* collection, int precision, bool limited) {
  if (!collection || collection->IsEmpty())
    return 0;
  std::uint64_t limit = collection->Anzahl();
  if (limited)
    limit = std::min<std::uint64_t>(limit, 240);
  const std::vector<CMessungReferenz*> listed = EzGelistet(*collection, limit);
  const CMessungReferenz* last = listed.empty() ? nullptr : listed.back();
  const std::vector<CDatenBoxEzakewe*> boxes = EzBoxen(boxList);
  const CZahlFormat number(CZahlFormat::FuerGenauigkeit(precision));
  const CZahlFormat plain(L"%g");
  std::wstring out;
  out.reserve(64 * (listed.size() + 16));
  out += kEzakeweTabelle;
  out += L"<tr>\n  <td width=\"100\"></td><td width=\"150\"></td><td width=\"120\"></td><td width=\"120\"></td>";
  out += L" <td width=\"80\"></td><td width=\"80\"></td><td width=\"80\"></td><td width=\"80\"></td></td>"
         L"<td width=\"80\"></td>";
  const wchar_t kLeer[] = L"<tr>\n <td></td><td></td><td></td><td></td> <td></td><td></td><td></td><td></td><td></td>";
  const wchar_t kSchluss[] = L"<td bgcolor=\"#e8c8c8\" width=\"100\">";
  auto closing = [&](const CString& text) { EzZelle(out, kSchluss, text, L"</td> </tr>\n"); };
  static const CString none;
  // The five heading rows; the first continues the row opened above.
  EzZelle(out, L"<td bgcolor=\"#c0c0c0\" width=\"120\">", LoadDllString(IDS_SPALTE_ZEITPUNKT), L"</td>\n");
  for (const CMessungReferenz* m : listed)
    EzZelle(out, L"<td bgcolor=\"#d8d8d8\" width=\"100\">", m->ZeitText(), L"</td>");
  closing(last ? last->ZeitText() : none);
  const UINT labels[3] = {IDS_SPALTE_SERIENNUMMER, IDS_SPALTE_TYP, IDS_SPALTE_PRUEFSTAND};
  for (int row = 0; row < 3; ++row) {
    out += kLeer;
    EzZelle(out, L"<td bgcolor=\"#c0c0c0\" width=\"150\">", LoadDllString(labels[row]), L"</td>\n");
    auto text = [row](const CMessungReferenz& m) -> const CString& {
      return row == 0 ? m.Seriennummer() : row == 1 ? m.TypName() : m.PrfstdName();
    };
    for (const CMessungReferenz* m : listed)
      EzZelle(out, L"<td bgcolor=\"#d8d8d8\">", text(*m), L"</td>");
    closing(last ? text(*last) : none);
    if (row == 2)
      out += L"</tr>\n";
  }
  out += kLeer;
  EzZelle(out, L"<td bgcolor=\"#c0c0c0\" width=\"150\">", LoadDllString(IDS_RAPPORT_PRUEFERGEBNIS), L"</td>\n");
  for (const CMessungReferenz* m : listed)
    EzErgebnisZelle(out, *m);
  closing(last ? CString(L"(lim)") : none);
  EzSchreiben(file, out);

  EzZelle(out, L"<tr>\n  <td bgcolor=\"#c0c0FF\" width=\"60\">", LoadDllString(IDS_SPALTE_ZUSTAND), L"</td>");
  EzZelle(out, L"<td bgcolor=\"#c0c0FF\" width=\"200\">", LoadDllString(IDS_SPALTE_INSTRUMENT), L"</td>");
  for (UINT id : {UINT{IDS_SPALTE_LOCATION}, UINT{IDS_SPALTE_KANAL}, UINT{IDS_SPALTE_PARAMETER}})
    EzZelle(out, L"<td bgcolor=\"#c0c0FF\" width=\"150\">", LoadDllString(id), L"</td>");
  for (UINT id : {UINT{IDS_MW_STANDARDABW_MW}, UINT{IDS_MW_STANDARDABW_SA}})
    EzZelle(out, L"<td bgcolor=\"#FFC000\" width=\"80\" align=\"right\">", LoadDllString(id), L"</td>");
  out += L"<td bgcolor=\"#FFC000\" width=\"80\" align=\"right\">Min</td>";
  out += L"<td bgcolor=\"#FFC000\" width=\"80\" align=\"right\">Max</td>";
  EzZelle(out, L"<td bgcolor=\"#10FF80\" width=\"80\" align=\"right\">", LoadDllString(IDS_EZAKEWE_POSITION),
          L"</td>");
  for (const CMessungReferenz* m : listed) {
    const wchar_t* open = m->HatFokus()      ? L"<td bgcolor=\"#8080ff\">"
                          : m->IstMarkiert() ? L"<td bgcolor=\"#c0ffc0\">"
                                             : L"<td bgcolor=\"#e0e0e0\">";
    EzZelle(out, open, m->GruppenName(), L"</td>");
  }
  closing(last ? last->GruppenName() : none);
  EzSchreiben(file, out);

  for (CDatenBoxEzakewe* box : boxes) {
    const CPalvornMFC& key = box->Schluessel();
    out += L"<tr>\n  ";
    EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Mode(), L"</td>");
    EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Instrument(), L"</td>");
    EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Location(), L"</td>");
    EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Channel(), L", ");
    EzAnhaengen(out, key.Sensor());
    out += L"</td>";
    EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Parameter(), L"</td>");
    box->StatistikBerechnen();
    const wchar_t kStat[] = L"<td bgcolor=\"#FFE080\" align=\"right\" x:num=\"";
    EzZahlZelle(out, kStat, number, box->Mittelwert());
    EzZahlZelle(out, kStat, plain, box->Standardabweichung(), L"</td> ");
    EzZahlZelle(out, kStat, number, box->Minimum());
    EzZahlZelle(out, kStat, number, box->Maximum());
    if (!box->HatPositionen()) {
      out += L"<td bgcolor=\"#80FFC0\" align=\"center\">\u2014</td>";
    } else if (box->PositionMin() == box->PositionMax()) {
      EzZahlZelle(out, L"<td bgcolor=\"#80FFC0\" align=\"right\" x:num=\"", number, box->PositionMin());
    } else {
      CString range;
      range.Format(L"<td bgcolor=\"#80FFC0\" align=\"center\">%5.2f \u2194 %5.2f</td>",
                   static_cast<double>(box->PositionMin()), static_cast<double>(box->PositionMax()));
      EzAnhaengen(out, range);
    }
    for (const CMessungReferenz* m : listed) {
      if (const CDatenReferenz* r = box->DRefZurMessung(m))
        EzZahlZelle(out, L"<td align=\"right\" x:num=\"", number, r->FWert());
      else
        out += L"<td></td>";
    }
    const CDatenReferenz* lastRef = last ? box->DRefZurMessung(last) : nullptr;
    if (lastRef)
      EzZahlZelle(out, L"<td align=\"right\" x:num=\"", number, lastRef->FGrenze());
    else
      out += L"<td></td>";
    out += L"</tr>\n";
    EzSchreiben(file, out);
  }
  out += L"</table>\n";
  EzSchreiben(file, out);
  return static_cast<int>(listed.size());
}

int CDatenBoxEzakewe::ExportMessungenAlsZeilen(CUnicodeFile& file, const CObList& boxList,
                                                CMessungReferenzSammlung* collection, int precision, bool limited) {
  const std::size_t columnLimit = limited ? 240 : 16000;
  std::vector<CDatenBoxEzakewe*> boxes = EzBoxen(boxList);
  if (boxes.size() + 7 > columnLimit)
    boxes.resize(columnLimit - 7);
  const std::vector<CMessungReferenz*> listed =
      collection ? EzGelistet(*collection, collection->Anzahl()) : std::vector<CMessungReferenz*>{};
  const CMessungReferenz* last = listed.empty() ? nullptr : listed.back();
  const CZahlFormat number(CZahlFormat::FuerGenauigkeit(precision));
  std::wstring out;
  out.reserve(64 * (boxes.size() + 16));
  out += kEzakeweTabelle;
  const wchar_t kKopf[] = L"<tr>  <td width=\"150\"></td><td width=\"150\"></td><td width=\"100\"></td>"
                          L"<td width=\"80\"></td><td width=\"80\"></td>\n";
  const UINT keyLabels[4] = {IDS_SPALTE_ZUSTAND, IDS_SPALTE_INSTRUMENT, IDS_SPALTE_LOCATION, IDS_SPALTE_KANAL};
  for (int row = 0; row < 4; ++row) {
    out += kKopf;
    EzZelle(out, L"  <td bgcolor=\"#c0c0FF\" width=\"120\">", LoadDllString(keyLabels[row]), L"</td>\n");
    for (const CDatenBoxEzakewe* box : boxes) {
      const CPalvornMFC& key = box->Schluessel();
      switch (row) {
      case 0: EzZelle(out, L"<td bgcolor=\"#E0E0FF\" width=\"100\">", key.Mode(), L"</td>"); break;
      case 1: EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Instrument(), L"</td>"); break;
      case 2: EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Location(), L"</td>"); break;
      default:
        EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", key.Channel(), L", ");
        EzAnhaengen(out, key.Sensor());
        out += L"</td>";
        break;
      }
    }
    out += L"</tr>\n";
  }
  EzZelle(out, L"<tr>\n  <td bgcolor=\"#c0c0c0\" width=\"150\">", LoadDllString(IDS_SPALTE_ZEITPUNKT), L"</td>\n");
  EzZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"150\">", LoadDllString(IDS_SPALTE_SERIENNUMMER), L"</td>\n");
  EzZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"100\">", LoadDllString(IDS_SPALTE_TYP), L"</td>\n");
  EzZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"80\">", LoadDllString(IDS_SPALTE_PRUEFSTAND), L"</td>\n");
  EzZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"80\">", LoadDllString(IDS_RAPPORT_PRUEFERGEBNIS), L"</td>\n");
  EzZelle(out, L"  <td bgcolor=\"#c0c0FF\" width=\"80\">", LoadDllString(IDS_SPALTE_PARAMETER), L"</td>\n");
  for (const CDatenBoxEzakewe* box : boxes)
    EzZelle(out, L"<td bgcolor=\"#E0E0FF\">", box->Schluessel().Parameter(), L"</td>");
  out += L"</tr>\n";
  EzSchreiben(file, out);

  for (const CMessungReferenz* m : listed) {
    const wchar_t* colour = EzZeilenFarbe(*m);
    out += L"<tr>\n";
    for (const CString* text : {&m->ZeitText(), &m->Seriennummer(), &m->TypName(), &m->PrfstdName()})
      EzAttributZelle(out, colour, *text);
    EzErgebnisZelle(out, *m);
    EzAttributZelle(out, colour, m->GruppenName());
    for (const CDatenBoxEzakewe* box : boxes) {
      if (const CDatenReferenz* r = box->DRefZurMessung(m))
        EzZahlZelle(out, L"<td align=\"right\" x:num=\"", number, r->FWert());
      else
        out += L"<td></td>";
    }
    out += L"</tr>\n";
    if (out.size() > 60000)
      EzSchreiben(file, out);
  }
  // Without a listed measurement the limit row stays empty.
  static const CString none;
  const wchar_t* colour = L" bgcolor=\"#e8c8c8\"";
  out += L"<tr>\n";
  for (int i = 0; i < 4; ++i) {
    const CString& text = !last      ? none
                          : i == 0   ? last->ZeitText()
                          : i == 1   ? last->Seriennummer()
                          : i == 2   ? last->TypName()
                                     : last->PrfstdName();
    EzAttributZelle(out, colour, text);
  }
  out += last ? L"<td bgcolor=\"#e8c8c8\">(lim)</td>" : L"<td bgcolor=\"#e8c8c8\"></td>";
  EzAttributZelle(out, colour, last ? last->GruppenName() : none);
  for (const CDatenBoxEzakewe* box : boxes) {
    const CDatenReferenz* r = last ? box->DRefZurMessung(last) : nullptr;
    if (r)
      EzZahlZelle(out, L"<td align=\"right\" x:num=\"", number, r->FGrenze());
    else
      out += L"<td></td>";
  }
  out += L"</tr>\n</table>\n";
  EzSchreiben(file, out);
  return static_cast<int>(listed.size());
}
