// The exports of the curve box: text and CSV tables with a row or a column
// per measurement, the same two tables as HTML for Excel, the JSON count,
// and the copy of one curve to the clipboard.
#include <dovrane/Clipboard.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceSea.h>
#include <framework/MessageBox.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/curves/ResampleTool4SigCurve.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxAuswertung.h"
#include "orvanel/data/DatenBoxExport.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/ExportZahlen.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "resource.h"

namespace {

// For Excel, x:str makes the cells text by default. Number cells override this with an x:num
// attribute, which ZktZahlZelle fills.
const wchar_t kZktTabelle[] =
    L"<table x:str border=0 cellpadding=0 cellspacing=0 "
    L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n";

// The buffer goes into the file once it holds this many characters.
constexpr std::size_t kZktBlock = 32768;

// The cast is unchecked and relies on ExtData being a CDatenReferenz or null. A missing signal,
// reference or measurement all come back as null, which the callers have to handle.
CMessungReferenz* ZktMessung(const CSignal* signal) {
  const auto* reference = static_cast<const CDatenReferenz*>(signal ? signal->ExtData() : nullptr);
  return reference ? reference->Messung() : nullptr;
}

void ZktAnhaengen(std::wstring& out, const CString& text) {
  out.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

void ZktZelle(std::wstring& out, const wchar_t* before, const CString& text, const wchar_t* after) {
  out += before;
  ZktAnhaengen(out, text);
  out += after;
}

// Non-finite numbers read the same in every format and locale.
void ZktZahl(std::wstring& out, const CZahlFormat& format, double value) {
  if (std::isnan(value))
    out += L"nan";
  else if (std::isinf(value))
    out += value < 0 ? L"-inf" : L"inf";
  else
    format.Anhaengen(out, value);
}

// Clearing leaves the reserved storage in place, so the same buffer serves the whole export.
void ZktSchreiben(CUnicodeFile& file, std::wstring& out) {
  file.WriteText(out.c_str());
  out.clear();
}

void ZktVielleichtSchreiben(CUnicodeFile& file, std::wstring& out) {
  // The test comes after a cell or a row has been appended, so the buffer may run past the block
  // size; the exports reserve 4096 characters more for that. What remains below the block size
  // reaches the file only through the closing ZktSchreiben of each export.
  if (out.size() >= kZktBlock)
    ZktSchreiben(file, out);
}

const wchar_t* ZktMarke(const CMessungReferenz* m) {
  if (!m)
    return L"";
  // A measurement that is both marked and in focus reads M, as the marking is tested first.
  if (m->IstMarkiert())
    return L"M";
  return m->HatFokus() ? L"O" : L"";
}

// GetHead needs a list that is not empty, so the callers test IsEmpty beforehand.
const CSigCurveExt* ZktErste(const CSigCurveList& list) {
  return static_cast<const CSigCurveExt*>(list.GetHead());
}

std::int64_t ZktLaenge(const CSigCurve& curve) { return static_cast<std::int64_t>(curve.DLen()); }

// Keeps the list order and drops what lies beyond limit. The pointers are borrowed: the list must
// outlive the vector.
std::vector<const CSigCurveExt*> ZktKurven(const CSigCurveList& list, std::size_t limit) {
  std::vector<const CSigCurveExt*> curves;
  for (POSITION pos = list.GetHeadPosition(); pos && curves.size() < limit;)
    curves.push_back(list.GetNext(pos));
  return curves;
}

// The row exports write at most limit points a curve: a longer curve is
// resampled (maximum per bin) onto limit points over the first curve's x range.
class CZktZeilenRaster {
public:
  // The grid takes its x range once, from the first curve, so that all resampled rows of a table
  // share the same x columns.
  CZktZeilenRaster(const CSigCurve& first, std::size_t limit) : m_limit(limit), m_raster(limit) {
    m_raster.SetXMinMax(first.XMin(), first.XMax());
  }
  // The samples to write for curve.
  const CSigCurve& Fuer(const CSigCurveExt& curve) {
    // With a limit of 16000, a curve of 16000 samples is written as it is, and one of 40000 is
    // reduced to 16000 values, each the maximum of its bin. The returned reference is either the
    // curve itself or the one shared grid, which the next resampling overwrites, so a row must be
    // written before the next call.
    if (static_cast<std::size_t>(curve.DLen()) <= m_limit)
      return curve;
    m_werkzeug.Resample1d(&curve, &m_raster, CResampleTool::InterpMax);
    return m_raster;
  }
  // The x values of the first curve, or those of the grid it is resampled to.
  void XWerte(const CSigCurve& first, std::vector<float>& x) const {
    // Uses the same limit test as Fuer, so the head row has exactly as many x values as the row of
    // the first curve has samples.
    const bool resampled = static_cast<std::size_t>(first.DLen()) > m_limit;
    const std::int64_t n = resampled ? static_cast<std::int64_t>(m_limit) : first.DLen();
    x.resize(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
      x[static_cast<std::size_t>(i)] = resampled ? m_raster.GetPoint(i) : first.GetPoint(i);
  }

private:
  std::size_t m_limit;
  CSigCurve m_raster;
  CResampleTool4SigCurve m_werkzeug;
};

const wchar_t* ZktErgebnisFarbe(int code) {
  // Null stands for a code without a colour: the column table then omits the bgcolor attribute,
  // and the row table falls back to grey.
  switch (code) {
  case 1: return L"#00FF00";
  case 0: return L"#FF0000";
  case 3: return L"#FF00FF";
  default: return nullptr;
  }
}

// The result cell of the column tables, coloured by the result code.
void ZktErgebnisZelle(std::wstring& out, const CMessungReferenz* m) {
  const wchar_t* colour = m ? ZktErgebnisFarbe(m->BewertungCode()) : nullptr;
  out += L"<td width=\"100\"";
  if (colour) {
    out += L" bgcolor=\"";
    out += colour;
    out += L"\"";
  }
  out += L">";
  if (m)
    ZktAnhaengen(out, m->BewertungText());
  out += L"</td>";
}

// A number cell: before, the number, "\">", the number again, "</td>".
void ZktZahlZelle(std::wstring& out, const wchar_t* before, const CZahlFormat& format, double value) {
  // The text in before has to end inside an open x:num attribute, since the piece after the first
  // number closes both the attribute and the tag. Excel takes the value from the attribute; the
  // second copy is the visible text.
  out += before;
  ZktZahl(out, format, value);
  out += L"\">";
  ZktZahl(out, format, value);
  out += L"</td>";
}

void ZktTabellenKopf(std::wstring& out, const CSigCurveExt& first) {
  out += L"<h2>";
  out += first.Name();
  out += L"</h2>\n";
  out += kZktTabelle;
}

// A limit of zero or less means 16000. The row exports apply it to the points of a curve and the
// column exports to the number of curves, so in both cases it bounds the width of the table.
std::size_t ZktSpaltenGrenze(int limit) { return static_cast<std::size_t>(limit > 0 ? limit : 16000); }

// The additional-info columns of the measurement list that have a title.
struct SZktZusatzSpalte {
  unsigned slot;
  CString titel;
};

std::vector<SZktZusatzSpalte> ZktZusatzSpalten(CGtrArchivLumetra* modul) {
  std::vector<SZktZusatzSpalte> columns;
  // The slot number is stored with the title because untitled slots are skipped: titles in slots 0
  // and 2 give two entries, and the second must still read ExtraInfo(2). Without a module there
  // are no such columns.
  for (unsigned slot = 0; modul && slot < 3; ++slot) {
    CString title = modul->ListeZusatzInfoSpalte(slot);
    if (!title.IsEmpty())
      columns.push_back({slot, title});
  }
  return columns;
}

// The attribute rows time, serial number, type and test bench.
struct SZktAttribut {
  UINT id;
  // A pointer to the getter lets the text and the HTML column tables run over the same rows in the
  // same order; a getter listed here has to return a const CString&.
  const CString& (CMessungReferenz::*feld)() const;
};

const SZktAttribut kZktAttribute[] = {
    {IDS_SPALTE_ZEITPUNKT, &CMessungReferenz::ZeitText},
    {IDS_SPALTE_SERIENNUMMER, &CMessungReferenz::Seriennummer},
    {IDS_SPALTE_TYP, &CMessungReferenz::TypName},
    {IDS_SPALTE_PRUEFSTAND, &CMessungReferenz::PrfstdName},
};

// A spectrogram box's array, whose curves fill the curve list, and the
// measurement it was read for; no array for other boxes.
struct SZktSpektrogramm {
  const CSigCurveArray* array = nullptr;
  const CMessungReferenz* messung = nullptr;
};

SZktSpektrogramm ZktSpektrogramm(const CDatenBoxZKT& box) {
  SZktSpektrogramm spectrogram;
  // A null array is the sign for the HTML exports to treat the box as one with a measurement per
  // curve.
  if (box.Subtyp() != 9 || !box.Messarray())
    return spectrogram;
  spectrogram.array = box.Messarray();
  if (const auto* reference = static_cast<const CDatenReferenz*>(spectrogram.array->ExtData()))
    spectrogram.messung = reference->Messung();
  // If the array names no measurement, the one in focus stands in for it. The extra HatFokus test
  // accepts the found reference only if it really has the focus; otherwise messung stays null and
  // the tables leave its cells blank.
  if (!spectrogram.messung && box.DatenReferenzBox()) {
    const CDatenReferenz* focus = box.DatenReferenzBox()->FindeFokusMessung();
    if (focus && focus->HatFokus())
      spectrogram.messung = focus->Messung();
  }
  return spectrogram;
}

}  // namespace

bool CDatenBoxZKT::Exportieren(CUnicodeFile& file, int format, int orientation) {
  if (!CDatenBox::Exportieren(file, format, orientation))
    return false;
  const int container = ContainerSubtyp();
  // The exits without curves hand true to ExportAbschluss, the exit after written data hands it
  // false. They still go through it, so the export is closed in either case.
  if (m_subtyp == 0 || !HatDaten(false) || !m_datenAufbereitet)
    return ExportAbschluss(file, format, container, true);
  CSigCurveList* source = &m_messkurven;
  // Declared outside the branch below because source may point to it until the switch is done.
  CSigCurveList fromPolygons;
  if (m_messkurven.IsEmpty()) {
    if (m_messpolygone.IsEmpty())
      return ExportAbschluss(file, format, container, true);
    // The entry TrackExportFormat holds the switch at index 0 and the step at index 1. The step
    // counts only when the switch is not zero; with the defaults 0 and 10, CopyToCurveList gets a
    // step of 0.
    int fixed = 0;
    float step = 10.0f;
    if (CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr) {
      sea->LookupInt(lookup::read_only, L"TrackExportFormat", fixed, 0);
      sea->LookupFloat(lookup::read_only, L"TrackExportFormat", step, 1);
    }
    fromPolygons.CopyToCurveList(&m_messpolygone, m_exportSpaltenGrenze, 0, fixed != 0 ? step : 0.0f);
    if (fromPolygons.IsEmpty())
      return ExportAbschluss(file, format, container, true);
    source = &fromPolygons;
  }
  switch (format) {
  case ExportHtml:
    if (orientation == ExportSpalten)
      HtmlExportSpalten(file, *source);
    else
      HtmlExportZeilen(file, *source);
    break;
  case ExportText:
  case ExportCsv:
  case ExportCsvAnsi:
    if (orientation == ExportSpalten)
      TextExportSpalten(file, *source);
    else
      TextExportZeilen(file, *source);
    break;
  case ExportJson: {
    // The head ends with the data item; the comma before the count is ours.
    CString count;
    // Counts the list actually exported, so for tracks held as polygons it is the number of
    // converted curves.
    count.Format(L",\n\"Count\": %d", static_cast<int>(source->GetCount()));
    file.WriteText(count);
    break;
  }
  default: break;
  }
  return ExportAbschluss(file, format, container, false);
}

void CDatenBoxZKT::TextExportZeilen(CUnicodeFile& file, const CSigCurveList& curves) {
  if (curves.IsEmpty())
    return;
  const CSigCurveExt& first = *ZktErste(curves);
  const CString& separator = DatenExportTrenner();
  const CZahlFormat number(L"%g", DatenExportDeutsch());
  CZktZeilenRaster raster(first, ZktSpaltenGrenze(m_exportSpaltenGrenze));
  std::wstring out;
  out.reserve(kZktBlock + 4096);
  if (DatenExportTitelzeile()) {
    ZktAnhaengen(out, PlotTitel());
    out += L"\n";
    out += first.Name();
    out += L"\n\n";
    // Six names, each followed by a separator, match the five texts and the mark of a data row. As
    // every value brings its own leading separator, head and data rows both have one empty column
    // before the numbers.
    for (UINT id : {UINT{IDS_SPALTE_ZEITPUNKT}, UINT{IDS_SPALTE_SERIENNUMMER}, UINT{IDS_SPALTE_TYP},
                    UINT{IDS_SPALTE_PRUEFSTAND}, UINT{IDS_SPALTE_GRUPPE}, UINT{IDS_ZKT_MARKIERUNGEN}}) {
      ZktAnhaengen(out, LoadDllString(id));
      ZktAnhaengen(out, separator);
    }
  }
  std::vector<float> x;
  raster.XWerte(first, x);
  for (float v : x) {
    ZktAnhaengen(out, separator);
    ZktZahl(out, number, v);
    ZktVielleichtSchreiben(file, out);
  }
  out += L"\n";
  for (POSITION pos = curves.GetHeadPosition(); pos;) {
    const CSigCurveExt* curve = curves.GetNext(pos);
    const CMessungReferenz* m = ZktMessung(curve);
    // A curve without a measurement gets no row at all here, unlike in the column export, where
    // its column stays and only the attribute cells are empty.
    if (!m)
      continue;
    for (const CString* text : {&m->ZeitText(), &m->Seriennummer(), &m->TypName(), &m->PrfstdName(), &m->GruppenName()}) {
      ZktAnhaengen(out, *text);
      ZktAnhaengen(out, separator);
    }
    out += ZktMarke(m);
    ZktAnhaengen(out, separator);
    // The samples are used up before the next curve asks the raster, as the reference may point to
    // its shared grid.
    const CSigCurve& samples = raster.Fuer(*curve);
    const float* y = samples.FData();
    const std::int64_t n = samples.DLen();
    for (std::int64_t i = 0; i < n; ++i) {
      ZktAnhaengen(out, separator);
      ZktZahl(out, number, y[i]);
      ZktVielleichtSchreiben(file, out);
    }
    out += L"\n";
  }
  ZktSchreiben(file, out);
}

void CDatenBoxZKT::TextExportSpalten(CUnicodeFile& file, const CSigCurveList& list) {
  if (list.IsEmpty())
    return;
  // Here the limit cuts the number of curves; the samples are not resampled. It is at least 1, so
  // a list that is not empty always yields a front curve.
  const std::vector<const CSigCurveExt*> curves = ZktKurven(list, ZktSpaltenGrenze(m_exportSpaltenGrenze));
  const CSigCurveExt& first = *curves.front();
  const CString& separator = DatenExportTrenner();
  const CZahlFormat number(L"%g", DatenExportDeutsch());
  std::wstring out;
  out.reserve(kZktBlock + 4096);
  if (DatenExportTitelzeile()) {
    out += first.Name();
    out += L"\n\n";
    // Writes one attribute row: the title, then a cell for every curve. The separator is written
    // even without a measurement, so the later cells keep their columns.
    auto line = [&](const CString& title, auto text, const wchar_t* end) {
      ZktAnhaengen(out, title);
      for (const CSigCurveExt* curve : curves) {
        ZktAnhaengen(out, separator);
        const CMessungReferenz* m = ZktMessung(curve);
        if (m)
          ZktAnhaengen(out, text(*m));
      }
      out += end;
      ZktVielleichtSchreiben(file, out);
    };
    for (const SZktAttribut& attribute : kZktAttribute)
      line(LoadDllString(attribute.id), [&](const CMessungReferenz& m) { return (m.*attribute.feld)(); }, L"\n");
    for (const SZktZusatzSpalte& column : ZktZusatzSpalten(m_pModul))
      line(column.titel, [&](const CMessungReferenz& m) { return m.ExtraInfo(column.slot); }, L"\n");
    line(LoadDllString(IDS_SPALTE_GRUPPE), [](const CMessungReferenz& m) { return m.GruppenName(); }, L"\n");
    line(LoadDllString(IDS_ZKT_MARKIERUNGEN), [](const CMessungReferenz& m) { return CString(ZktMarke(&m)); },
         L"\n\n");
    // The units row stands over the numbers: the x unit of the first curve, then the y unit of
    // every curve.
    ZktAnhaengen(out, first.XUnit().prefixunit(false));
    for (const CSigCurveExt* curve : curves) {
      ZktAnhaengen(out, separator);
      ZktAnhaengen(out, curve->YUnit().prefixunit(false));
    }
    out += L"\n";
  }
  // The first curve sets the rows and their x values; samples of a longer curve beyond its length
  // are not written.
  const std::int64_t n = first.DLen();
  for (std::int64_t i = 0; i < n; ++i) {
    // Each row opens with its line break instead of ending with one, which leaves a blank line
    // between the units row and the numbers. The last row gets its end after the loop.
    out += L"\n";
    ZktZahl(out, number, first.GetPoint(i));
    for (const CSigCurveExt* curve : curves) {
      ZktAnhaengen(out, separator);
      // A shorter curve has no sample here: its cell stays empty.
      if (i < ZktLaenge(*curve))
        ZktZahl(out, number, curve->FData()[i]);
    }
    ZktVielleichtSchreiben(file, out);
  }
  out += L"\n";
  ZktSchreiben(file, out);
}

// The limit of the focus measurement when the data page shows limits: its
// limit curve, else its limit polygon rendered over the polygons' x range.
bool CDatenBoxZKT::FokusGrenzeFuerExport(const CSigCurveList& curves, CSigCurveExt& limit,
                                         const CMessungReferenz*& focus) {
  // Cleared first, but it can be set even when the method returns false, so callers must go by the
  // return value and not by focus.
  focus = nullptr;
  const CGtrArLuDaten* page = DatenSeite();
  const int shown = page ? page->GrenzenZeigen() : 0;
  if (shown != 1 && shown != 2)
    return false;
  // The focus is looked for among the curves being exported, so a focus measurement without a
  // curve in this list brings no limit.
  for (POSITION pos = curves.GetHeadPosition(); pos && !focus;) {
    const CMessungReferenz* m = ZktMessung(curves.GetNext(pos));
    if (m && m->HatFokus())
      focus = m;
  }
  if (!focus)
    return false;
  // The pointers start as null and the return value is not used: a failed lookup then reads like
  // an absent limit.
  CSigCurveExt *curve = nullptr, *limitCurve = nullptr, *referenceCurve = nullptr;
  KurvenZurMessung(focus, &curve, &limitCurve, &referenceCurve);
  if (limitCurve && limitCurve->DLen() > 0) {
    limit = *limitCurve;
    return true;
  }
  CSigPairs *polygon = nullptr, *limitPolygon = nullptr, *referencePolygon = nullptr;
  PolygoneZurMessung(focus, &polygon, &limitPolygon, &referencePolygon);
  if (!limitPolygon || !limitPolygon->Gueltig() || curves.IsEmpty())
    return false;
  float lower = 0.0f, upper = 0.0f;
  bool any = false;
  for (POSITION pos = m_messpolygone.GetHeadPosition(); pos;) {
    const CSigPairs* p = m_messpolygone.GetNext(pos);
    if (!p->Gueltig())
      continue;
    float a = 0.0f, b = 0.0f;
    p->GetXRange(a, b);
    // Forms the union of the x ranges of the valid polygons: 0 to 50 and 10 to 80 give 0 to 80.
    // The first valid one sets both ends, so the starting zeros never enter the range.
    lower = any ? std::min(lower, a) : a;
    upper = any ? std::max(upper, b) : b;
    any = true;
  }
  if (!any)
    return false;
  // The limit gets as many samples as the first exported curve and starts from zero before the
  // polygon is drawn into it.
  CSigCurveExt rendered(static_cast<std::size_t>(ZktErste(curves)->DLen()));
  rendered.SetXMinMax(lower, upper);
  rendered.Nullsetzen();
  limitPolygon->KurveBilden(rendered, false);
  limit = rendered;
  return true;
}

void CDatenBoxZKT::HtmlExportZeilen(CUnicodeFile& file, const CSigCurveList& curves) {
  if (curves.IsEmpty())
    return;
  const CSigCurveExt& first = *ZktErste(curves);
  const bool german = DatenExportDeutsch();
  const CZahlFormat plain(L"%g", german);
  // Measured values follow the configured precision, while x values and section positions keep the
  // plain format.
  const CZahlFormat number(CZahlFormat::FuerGenauigkeit(m_exportGenauigkeit), german);
  CZktZeilenRaster raster(first, ZktSpaltenGrenze(m_exportSpaltenGrenze));
  const std::vector<SZktZusatzSpalte> columns = ZktZusatzSpalten(m_pModul);
  const SZktSpektrogramm spectrogram = ZktSpektrogramm(*this);
  std::wstring out;
  out.reserve(kZktBlock + 4096);
  ZktTabellenKopf(out, first);
  ZktZelle(out, L"<tr bgcolor=\"#c0c0FF\">\n  <td bgcolor=\"#c0c0c0\" width=\"150\">", LoadDllString(IDS_SPALTE_ZEITPUNKT),
           L"</td>\n");
  ZktZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"150\">", LoadDllString(IDS_SPALTE_SERIENNUMMER), L"</td>\n");
  for (UINT id : {UINT{IDS_SPALTE_TYP}, UINT{IDS_SPALTE_PRUEFSTAND}, UINT{IDS_RAPPORT_PRUEFERGEBNIS}})
    ZktZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"100\">", LoadDllString(id), L"</td>\n");
  ZktZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"80\">", LoadDllString(IDS_SPALTE_GRUPPE), L"</td>\n");
  for (const SZktZusatzSpalte& column : columns)
    ZktZelle(out, L"  <td bgcolor=\"#c0c0c0\" width=\"80\">", column.titel, L"</td>\n");
  // A spectrogram has one more column, the position of each section on the third axis. Its head
  // cell shows both units, that of the third axis and that of x, as the x values follow to its
  // right.
  if (spectrogram.array) {
    ZktZelle(out, L"  <td width=\"100\" align=\"right\">", spectrogram.array->TEinheit(), L" / ");
    ZktZelle(out, L"", spectrogram.array->XUnit().prefixunit(false), L"</td>\n");
  }
  std::vector<float> x;
  raster.XWerte(first, x);
  for (float v : x) {
    ZktZahlZelle(out, L"<td width=\"100\" align=\"right\" x:num=\"", plain, v);
    ZktVielleichtSchreiben(file, out);
  }
  out += L"\n</tr>\n";
  // Shared by the curve rows and the limit row, so both get the same number format. It writes one
  // cell per sample and may flush in the middle of a row.
  auto values = [&](const CSigCurve& samples) {
    const float* y = samples.FData();
    for (std::int64_t i = 0, n = ZktLaenge(samples); i < n; ++i) {
      ZktZahlZelle(out, L"  <td align=right x:num=\"", number, y[i]);
      ZktVielleichtSchreiben(file, out);
    }
  };
  bool firstRow = true;
  for (POSITION pos = curves.GetHeadPosition(); pos;) {
    const CSigCurveExt* curve = curves.GetNext(pos);
    // A spectrogram's curves all belong to one measurement: the first row
    // names it, the others stay anonymous.
    const CMessungReferenz* m = spectrogram.array ? (firstRow ? spectrogram.messung : nullptr) : ZktMessung(curve);
    firstRow = false;
    out += L"<tr>\n";
    if (m) {
      // In this table the marking colour wins over the focus colour, and grey is used for the
      // rest.
      const wchar_t* b = m->IstMarkiert() ? L"bgcolor=\"#c0ffc0\""
                         : m->HatFokus()  ? L"bgcolor=\"#8080ff\""
                                          : L"bgcolor=\"#d8d8d8\"";
      auto cell = [&](const wchar_t* width, const CString& text) {
        out += L"<td ";
        out += b;
        out += width;
        ZktAnhaengen(out, text);
        out += L"</td>";
      };
      cell(L" width=\"150\">", m->ZeitText());
      cell(L" width=\"150\">", m->Seriennummer());
      cell(L" width=\"100\">", m->TypName());
      cell(L" width=\"100\">", m->PrfstdName());
      const wchar_t* colour = ZktErgebnisFarbe(m->BewertungCode());
      out += L"<td bgcolor=\"";
      out += colour ? colour : L"#d8d8d8";
      out += L"\">";
      ZktAnhaengen(out, m->BewertungText());
      out += L"</td>";
      cell(L" width=\"100\" align=\"center\">", m->GruppenName());
      for (const SZktZusatzSpalte& column : columns)
        ZktZelle(out, L"<td width=\"100\">", m->ExtraInfo(column.slot), L"</td>");
    } else {
      out += L"<tr> <td></td> <td></td> <td></td> <td></td> <td></td> <td></td>";
      // Continues the empty cells over the additional-info columns, so that the numbers of an
      // unnamed row do not move to the left.
      for (std::size_t i = 0; i < columns.size(); ++i)
        out += L"<td></td>";
    }
    // The counterpart to the extra head cell: the Date of the curve is its place on the third
    // axis.
    if (spectrogram.array)
      ZktZahlZelle(out, L"  <td align=right x:num=\"", plain, curve->Date());
    values(raster.Fuer(*curve));
    out += L"</tr>\n";
  }
  // A spectrogram's limit is an array of its own, not a row of this table.
  CSigCurveExt limitCurve;
  const CMessungReferenz* focus = nullptr;
  // For a spectrogram the lookup is not even called, so focus stays null; inside the branch it is
  // set.
  if (!spectrogram.array && FokusGrenzeFuerExport(curves, limitCurve, focus)) {
    out += L"<tr>\n";
    ZktZelle(out, L"  <td width=\"100\">", focus->ZeitText(), L"</td>");
    for (const CString* text : {&focus->Seriennummer(), &focus->TypName(), &focus->PrfstdName(), &focus->BewertungText()})
      ZktZelle(out, L"<td width=\"100\">", *text, L"</td>");
    // The limit row carries the word lim on red where the other rows show the group.
    out += L"<td width=\"100\" bgcolor=\"#ff0000\" align=center>lim</td>\n";
    for (std::size_t i = 0; i < columns.size(); ++i)
      out += L"<td width=\"100\"></td>";
    values(raster.Fuer(limitCurve));
    out += L"</tr>\n";
  }
  out += L"</table>\n";
  ZktSchreiben(file, out);
}

void CDatenBoxZKT::HtmlExportSpalten(CUnicodeFile& file, const CSigCurveList& list) {
  if (list.IsEmpty())
    return;
  const std::vector<const CSigCurveExt*> curves = ZktKurven(list, ZktSpaltenGrenze(m_exportSpaltenGrenze));
  const CSigCurveExt& first = *curves.front();
  const bool german = DatenExportDeutsch();
  const CZahlFormat plain(L"%g", german);
  const CZahlFormat number(CZahlFormat::FuerGenauigkeit(m_exportGenauigkeit), german);
  const SZktSpektrogramm spectrogram = ZktSpektrogramm(*this);
  CSigCurveExt limitCurve;
  const CMessungReferenz* focus = nullptr;
  // A spectrogram gets no limit column.
  const bool withLimit = !spectrogram.array && FokusGrenzeFuerExport(list, limitCurve, focus);
  std::wstring out;
  out.reserve(kZktBlock + 4096);
  ZktTabellenKopf(out, first);
  static const CString none;
  bool firstRow = true;
  // Starts a row with its title cell and leaves it open: the caller adds the cells and the closing
  // tag. Only the line break differs between the first row and the others.
  auto open = [&](const CString& title) {
    ZktZelle(out,
             firstRow ? L"<tr bgcolor=\"#d8d8d8\"> <td bgcolor=\"#c0c0c0\" width=\"100\">"
                      : L"<tr bgcolor=\"#d8d8d8\">\n <td bgcolor=\"#c0c0c0\" width=\"100\">",
             title, L"</td>\n");
    firstRow = false;
  };
  if (spectrogram.array) {
    // The measurement stands over the first curve; the further curves are
    // its other sections.
    const CMessungReferenz* m = spectrogram.messung;
    for (const SZktAttribut& attribute : kZktAttribute) {
      open(LoadDllString(attribute.id));
      ZktZelle(out, L"<td width=\"100\">", m ? (m->*attribute.feld)() : none, L"</td>");
      // Starts at 1 because the measurement's cell already fills the first column.
      for (std::size_t i = 1; i < curves.size(); ++i)
        out += L"<td width=\"100\">&nbsp;</td>";
      out += L"</tr>\n";
    }
    open(LoadDllString(IDS_RAPPORT_PRUEFERGEBNIS));
    ZktErgebnisZelle(out, m);
    out += L"</tr>\n";
  } else {
    for (const SZktAttribut& attribute : kZktAttribute) {
      open(LoadDllString(attribute.id));
      for (const CSigCurveExt* curve : curves) {
        const CMessungReferenz* m = ZktMessung(curve);
        // Here the focus is tested before the marking, so a measurement with both gets the focus
        // colour; the group row below keeps the same order.
        const wchar_t* cell = !m                 ? L"<td width=\"100\">"
                              : m->HatFokus()    ? L"<td width=\"100\" bgcolor=\"#8080ff\">"
                              : m->IstMarkiert() ? L"<td width=\"100\" bgcolor=\"#c0ffc0\">"
                                                 : L"<td width=\"100\">";
        ZktZelle(out, cell, m ? (m->*attribute.feld)() : none, L"</td>");
      }
      if (withLimit)
        ZktZelle(out, L"<td width=\"100\">", (focus->*attribute.feld)(), L"</td>");
      out += L"</tr>\n";
    }
    open(LoadDllString(IDS_RAPPORT_PRUEFERGEBNIS));
    for (const CSigCurveExt* curve : curves)
      ZktErgebnisZelle(out, ZktMessung(curve));
    if (withLimit)
      ZktZelle(out, L"<td width=\"100\">", focus->BewertungText(), L"</td>");
    out += L"</tr>\n";
    // The additional-info rows get no limit cell.
    for (const SZktZusatzSpalte& column : ZktZusatzSpalten(m_pModul)) {
      open(column.titel);
      for (const CSigCurveExt* curve : curves) {
        const CMessungReferenz* m = ZktMessung(curve);
        ZktZelle(out, L"<td width=\"100\">", m ? m->ExtraInfo(column.slot) : none, L"</td>");
      }
      out += column.slot == 2 ? L"</tr>\n\n" : L"</tr>\n";
    }
    open(LoadDllString(IDS_SPALTE_GRUPPE));
    for (const CSigCurveExt* curve : curves) {
      const CMessungReferenz* m = ZktMessung(curve);
      const wchar_t* b = !m                 ? L""
                         : m->HatFokus()    ? L"bgcolor=\"#8080ff\""
                         : m->IstMarkiert() ? L"bgcolor=\"#c0ffc0\""
                                            : L"";
      out += L"<td ";
      out += b;
      out += L" width=\"100\" align=\"center\">";
      if (m)
        ZktAnhaengen(out, m->GruppenName());
      out += L"</td>";
    }
    if (withLimit)
      out += L"<td width=\"100\" bgcolor=\"#ff0000\" align=\"center\">lim</td>";
    out += L"</tr>\n";
  }
  ZktZelle(out, L"<tr bgcolor=\"#c0c0FF\"><td align=right>", first.XUnit().prefixunit(false), L"</td>");
  ZktZelle(out, L"<td align=right>", first.YUnit().prefixunit(false), L"</td></tr>\n");
  if (spectrogram.array) {
    ZktZelle(out, L"<tr bgcolor=\"#c0c0FF\"><td align=\"right\">", spectrogram.array->TEinheit(), L"</td>");
    for (const CSigCurveExt* curve : curves)
      ZktZahlZelle(out, L"  <td align=right x:num=\"", number, curve->Date());
    out += L"</tr>\n";
  }
  // The factor scales only the x value that is printed. With a factor of 60, a sample at x = 0.5
  // is shown as 30, but the curves and the limit are still read at 0.5.
  const float factor = m_xFaktor;
  const std::int64_t n = first.DLen();
  for (std::int64_t i = 0; i < n; ++i) {
    const float xi = first.GetPoint(i);
    ZktZahlZelle(out, L"<tr><td bgcolor=\"#d8d8d8\" width=\"100\" align=\"right\" x:num=\"", plain, xi * factor);
    // A curve of another length is written through its values at the first
    // curve's x values.
    for (const CSigCurveExt* curve : curves)
      ZktZahlZelle(out, L"<td width=\"100\" align=\"right\" x:num=\"", number, curve->GetValue(xi));
    if (withLimit)
      ZktZahlZelle(out, L"<td width=\"100\" align=\"right\" x:num=\"", number, limitCurve.GetValue(xi));
    out += L"</tr>\n";
    // Flushed once per row, so the buffer may grow past the block size by the length of a whole
    // row.
    ZktVielleichtSchreiben(file, out);
  }
  out += L"</table>\n";
  ZktSchreiben(file, out);
}

CString CDatenBoxZKT::ZwischenablageText(const CSigCurveList& curves, const CSigPairsList& polygons,
                                         wchar_t decimal) {
  // Numbers are always formatted with a point first; add then exchanges it only in the characters
  // it has just written. With a comma as decimal, 0.5 becomes 0,5, while nan and inf pass
  // unchanged.
  const CZahlFormat number(L"%g", false);
  std::wstring out;
  auto add = [&](double v) {
    const std::size_t from = out.size();
    ZktZahl(out, number, v);
    if (decimal != L'.')
      for (std::size_t i = from; i < out.size(); ++i)
        if (out[i] == L'.')
          out[i] = decimal;
  };
  auto line = [&](double x, double y) {
    add(x);
    out += L"\t";
    add(y);
    out += L"\r\n";
  };
  // Polygons take precedence, and only the first object of the chosen list is written. If both
  // lists are empty the text is empty too.
  if (!polygons.IsEmpty()) {
    const CSigPairs* polygon = static_cast<const CSigPairs*>(polygons.GetHead());
    for (std::size_t i = 0; i < polygon->NPaare(); ++i)
      line(polygon->Punkt(i), polygon->Wert(i));
  } else if (!curves.IsEmpty()) {
    const CSigCurveExt* curve = ZktErste(curves);
    const std::int64_t n = curve->DLen();
    const double start = curve->XMin();
    const double span = static_cast<double>(curve->XMax()) - start;
    // Spreads n samples over the range from XMin: 0 to 100 with 4 samples gives 0, 25, 50 and 75,
    // so XMax itself is not written. The division is never reached for an empty curve, and the
    // steps are computed in double to keep float rounding out of them.
    for (std::int64_t i = 0; i < n; ++i)
      line(start + static_cast<double>(i) * span / static_cast<double>(n), curve->FData()[i]);
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

// The decimal separator of the user's locale, as the text is pasted there;
// the process locale is not touched (other threads format numbers meanwhile).
bool CDatenBoxZKT::ZwischenablageExport() {
  // Loads the data first, so the export also works for a box not yet shown. A load that yields
  // nothing is reported to the user with the box's path.
  if (AlleDatenLaden(this) <= 0) {
    CString path;
    PfadName(path);
    AfxMessageBox(FormatDllString1(IDS_DATENBOX_KEINE_DATEN, path), MB_OK);
    return false;
  }
  // Loaded data need not include a curve or a polygon; in that case the clipboard is left as it
  // was and no message appears.
  if (m_messkurven.IsEmpty() && m_messpolygone.IsEmpty())
    return false;
  wchar_t decimal[8] = L".";
  // Falls back to a point if the query fails or returns an empty text. Only the first character of
  // the separator is used.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, 8) <= 0 || !decimal[0])
    decimal[0] = L'.';
  return Clipboard::StringToClipboard(ZwischenablageText(m_messkurven, m_messpolygone, decimal[0]));
}
