#include "orvanel/data/DatenBoxBerichte.h"

#include <ambrosk/results/RdbFehlerBerichtEintrag.h>
#include <elsket/ExcelFileHelper.h>
#include <elsket/UnicodeFile.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/text/GKeysTextBox.h>

#include <algorithm>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxExport.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDatenBoxBerichte, CDatenBox)

namespace {

constexpr std::size_t kErstePoolGroesse = 16;

// A pooled slot at the used count; the array doubles when full and an
// empty slot gets a new object.
template <class T>
T* AusPool(std::vector<T*>& pool, std::size_t& used) {
  if (pool.empty())
    pool.resize(kErstePoolGroesse, nullptr);
  if (used == pool.size())
    pool.resize(pool.size() * 2, nullptr);
  T*& slot = pool[used++];
  if (!slot)
    slot = new T;
  return slot;
}

// Given back: swapped into the last used slot, which then becomes free.
template <class T>
void InPool(std::vector<T*>& pool, std::size_t& used, T* object) {
  for (std::size_t i = used; i-- > 0;) {
    if (pool[i] == object) {
      std::swap(pool[i], pool[used - 1]);
      --used;
      return;
    }
  }
}

void BerichtZeileSchreiben(CUnicodeFile& file, const CString& line) {
  CString text = line;
  text.TrimRight(L"\r\n");
  file.WriteLine(text);
}

}  // namespace

CDatenBoxBerichte::CDatenBoxBerichte() : m_summenBox(this) {
  m_typ = 6;
  m_darstellOptionen = 3;
}

CDatenBoxBerichte::~CDatenBoxBerichte() {
  for (CRdbFehlerBerichtEintrag* entry : m_eintragPool)
    delete entry;
  for (EintragsListe* list : m_listenPool)
    delete list;
}

CRdbFehlerBerichtEintrag* CDatenBoxBerichte::EintragAusPool() { return AusPool(m_eintragPool, m_eintraegeBenutzt); }

CDatenBoxBerichte::EintragsListe* CDatenBoxBerichte::ListeAusPool() {
  EintragsListe* list = AusPool(m_listenPool, m_listenBenutzt);
  list->RemoveAll();
  return list;
}

void CDatenBoxBerichte::EintragZurueck(CRdbFehlerBerichtEintrag* entry) {
  InPool(m_eintragPool, m_eintraegeBenutzt, entry);
}

void CDatenBoxBerichte::ListeZurueck(EintragsListe* list) {
  for (POSITION pos = list->GetHeadPosition(); pos;)
    EintragZurueck(list->GetNext(pos));
  list->RemoveAll();
  InPool(m_listenPool, m_listenBenutzt, list);
}

const CDatenBoxBerichte::EintragsListe* CDatenBoxBerichte::BerichteVon(const CMessungReferenz* measurement) const {
  const auto& reports = m_summenBox->m_berichte;
  const auto found = reports.find(measurement);
  return found == reports.end() ? nullptr : found->second;
}

int CDatenBoxBerichte::KontextMenue(CMenu* menu) {
  if (!menu || !HatDaten(false))
    return 0;
  const int last = menu->GetMenuItemCount() - 1;
  if (last >= 0)
    menu->ModifyMenu(static_cast<UINT>(last), MF_BYPOSITION | MF_STRING, 6002, L"Export...");
  else
    menu->AppendMenu(MF_STRING, 6002, L"Export...");
  return 1;
}

bool CDatenBoxBerichte::HatAufbereiteteDaten(bool /*recursive*/) const {
  return m_pDatenReferenzBox && !m_pDatenReferenzBox->IsEmpty();
}

void CDatenBoxBerichte::EigeneDatenEntfernen(CMessungReferenz* measurement) {
  const auto found = m_berichte.find(measurement);
  if (found != m_berichte.end()) {
    EintragsListe* list = found->second;
    m_berichte.erase(found);
    ListeZurueck(list);
  }
}

void CDatenBoxBerichte::FehlerBerichteEinlesen(CGtrExtraktor* reader, CMessungReferenz* measurement) {
  CDatenReferenz* reference = DRefZurMessung(measurement);
  if (!reference || !reader)
    return;
  m_aktuelleListe.RemoveAll();
  CReportStore* reports = reader->ReportChunk();
  CGtrReportStore* older = reader->BerichtsChunk();
  if (reports && reports->HasData()) {
    const int count = reports->Anzahl();
    reference->ZahlWertSetzen(count);
    if (count == 0)
      return;
    for (int i = 0; i < count; ++i) {
      CRdbFehlerBerichtEintrag* entry = EintragAusPool();
      entry->Reset(static_cast<unsigned>(i));
      entry->SetData(reports->EintragCode(i), reports->EintragExtCode(i), reports->EintragText(i),
                     reports->EintragWert(i), reports->EintragGrenze(i), reports->EintragPosition(i),
                     reports->EintragLernmittel(i), true, reports->EintragEinheit(i));
      entry->SetClavis(reports->EintragMode(i), reports->EintragInstrument(i), reports->EintragLocation(i),
                       reports->EintragChannel(i), reports->EintragParameter(i), reports->EintragSensor(i));
      entry->SetExtras(reports->EintragGruppenId(i), reports->EintragErgebniscode(i));
      m_aktuelleListe.AddTail(entry);
    }
  } else if (older && older->HasData()) {
    const int count = older->FehlerAnzahl();
    reference->ZahlWertSetzen(count);
    if (count == 0)
      return;
    // The older store's texts are single-byte texts, converted on reading.
    for (int i = 0; i < count; ++i) {
      CRdbFehlerBerichtEintrag* entry = EintragAusPool();
      entry->Reset(static_cast<unsigned>(i));
      entry->SetData(older->Fehlercode(i), older->FehlerExtern(i), older->FehlerText(i), older->FehlerWert(i),
                     older->FehlerGrenze(i), older->FehlerPosition(i), 0.0f, false, older->FehlerEinheit(i));
      entry->SetClavis(older->FehlerGang(i), older->FehlerInstrument(i), older->FehlerOrt(i),
                       older->FehlerKanal(i), older->FehlerParameter(i), L"-");
      entry->SetExtras(older->Fehlergruppe(i), 0);
      m_aktuelleListe.AddTail(entry);
    }
  } else {
    return;
  }
  BerichteAblegen(measurement);
}

void CDatenBoxBerichte::BerichteAblegen(CMessungReferenz* measurement) {
  CDatenReferenz* reference = DRefZurMessung(measurement);
  if (!reference)
    return;
  if (m_aktuelleListe.IsEmpty()) {
    measurement->TopErrorSetzen(0);
    reference->ZahlWertSetzen(0);
    return;
  }
  measurement->TopErrorSetzen(m_aktuelleListe.GetHead()->ErrorCode);
  reference->ZahlWertSetzen(static_cast<std::int32_t>(m_aktuelleListe.GetCount()));
  if (m_berichte.count(measurement)) {
    // The first list stays; the new entries go back for the next reading.
    for (POSITION pos = m_aktuelleListe.GetHeadPosition(); pos;)
      EintragZurueck(m_aktuelleListe.GetNext(pos));
  } else {
    EintragsListe* list = ListeAusPool();
    list->AddTail(&m_aktuelleListe);
    m_berichte.emplace(measurement, list);
  }
  m_aktuelleListe.RemoveAll();
}

int CDatenBoxBerichte::BerichteZurMessung(const CMessungReferenz* measurement, EintragsListe& out) const {
  out.RemoveAll();
  if (const EintragsListe* list = BerichteVon(measurement))
    out.AddTail(const_cast<EintragsListe*>(list));
  return static_cast<int>(out.GetCount());
}

bool CDatenBoxBerichte::BerichtstextBilden(CDatenReferenz* reference) {
  const CMessungReferenz* measurement = reference ? reference->Messung() : nullptr;
  if (!measurement)
    return false;
  m_zeilenliste.RemoveAll();
  m_fehlerzeilen.Empty();
  m_berichtstext.Format(L"%s %s %s [%s] %s >> %s", measurement->ZeitText().GetString(),
                        measurement->Seriennummer().GetString(), measurement->TypName().GetString(),
                        measurement->BasTypName().GetString(), measurement->PrfstdName().GetString(),
                        measurement->BewertungText().GetString());
  m_zeilenliste.AddTail(m_berichtstext);
  m_berichtstext += L"\r\n";
  if (const EintragsListe* list = BerichteVon(measurement)) {
    const CGtrArLuDaten* page = m_pModul ? m_pModul->DatenSeite() : nullptr;
    const wchar_t* format = page && page->BerichtsFormatAktiv() ? page->BerichtsFormat().GetString() : nullptr;
    CString line;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      list->GetNext(pos)->FehlerberichtsZeileErstellen(line, format);
      m_zeilenliste.AddTail(line);
      m_fehlerzeilen += line;
      m_fehlerzeilen += L"\r\n";
    }
  }
  m_berichtstext += m_fehlerzeilen;
  return true;
}

void CDatenBoxBerichte::AlleBerichteBilden(int flags) {
  m_alleBerichte.Empty();
  m_alleZeilen.clear();
  if (!m_pDatenReferenzBox)
    return;
  const std::uint64_t count = m_pDatenReferenzBox->Anzahl();
  m_alleZeilen.reserve(static_cast<std::size_t>(count) * 3);
  std::wstring text;
  for (std::uint64_t i = 0; i < count; ++i) {
    CDatenReferenz* reference = m_pDatenReferenzBox->DReferenz(i);
    if (!Gelistet(reference, flags) || !BerichtstextBilden(reference))
      continue;
    text.append(m_berichtstext.GetString(), static_cast<std::size_t>(m_berichtstext.GetLength()));
    text.append(L" \r\n");
    for (POSITION pos = m_zeilenliste.GetHeadPosition(); pos;)
      m_alleZeilen.emplace_back(reference, m_zeilenliste.GetNext(pos));
    m_alleZeilen.emplace_back(reference, L" \r\n");
  }
  m_alleBerichte = text.c_str();
}

int CDatenBoxBerichte::DatenAufbereiten(CGtrExtraktor* reader, int flags) {
  if (m_subtyp == 0 || !m_pDatenReferenzBox || m_pDatenReferenzBox->IsEmpty())
    return 0;
  CDatenBox::DatenAufbereiten(reader, flags);
  if (m_subtyp == 31) {
    // A redraw keeps the summary as it is.
    if (!(!m_alleBerichte.IsEmpty() && (flags & 32) && !(flags & 8)))
      AlleBerichteBilden(flags);
    return 1;
  }
  m_berichtstext.Empty();
  m_fehlerzeilen.Empty();
  if (CDatenReferenz* focus = m_pDatenReferenzBox->FindeFokusMessung())
    BerichtstextBilden(focus);
  return 1;
}

bool CDatenBoxBerichte::TextBoxFuellen(CGTextBox* box, int /*flags*/) {
  if (!box)
    return false;
  switch (m_subtyp) {
  case 12:
  case 13: box->SetTextStr(m_berichtstext); return true;
  case 14: box->SetTextStr(m_fehlerzeilen); return true;
  case 31: box->SetTextStr(m_alleBerichte); return true;
  default: box->SetTextStr(L"Unbekannter Subtyp in CDatenBoxBerichte!"); return false;
  }
}

bool CDatenBoxBerichte::KeysTextBoxFuellen(CGKeysTextBox* box, int flags) {
  if (m_subtyp != 31)
    return TextBoxFuellen(box, flags);
  if (!box)
    return false;
  box->ClearKeys(nullptr);
  int running = 0;
  for (const Zeile& line : m_alleZeilen)
    box->AddColorIndexKey(line.second,
                          KurvenFarbe(line.first ? line.first->Messung() : nullptr, m_kurvenFarbOption, running++),
                          nullptr, false);
  box->AddKeysCompleted();
  return true;
}

void CDatenBoxBerichte::Name(CString& out) const {
  const CDatenReferenz* focus = m_pDatenReferenzBox ? m_pDatenReferenzBox->FindeFokusMessung() : nullptr;
  const CMessungReferenz* measurement = focus ? focus->Messung() : nullptr;
  if (!measurement) {
    out = m_name;
    return;
  }
  if (m_subtyp == 31) {
    const std::uint64_t count = m_pDatenReferenzBox->Anzahl();
    const CDatenReferenz* first = m_pDatenReferenzBox->DReferenz(0);
    const CDatenReferenz* last = m_pDatenReferenzBox->DReferenz(count - 1);
    out.Format(L"%s %s \u2014 %s", m_name.GetString(), first->Messung()->ZeitText().GetString(),
               last->Messung()->ZeitText().GetString());
  } else {
    out.Format(L"%s %s %s", m_name.GetString(), measurement->Seriennummer().GetString(),
               measurement->ZeitText().GetString());
  }
}

void CDatenBoxBerichte::JsonZeilen(CUnicodeFile& file, const wchar_t* title) const {
  file.WriteLine(title);
  std::vector<const CString*> lines;
  if (m_subtyp == 31) {
    lines.reserve(m_alleZeilen.size());
    for (const Zeile& line : m_alleZeilen)
      lines.push_back(&line.second);
  } else {
    for (POSITION pos = m_zeilenliste.GetHeadPosition(); pos;)
      lines.push_back(&m_zeilenliste.GetNext(pos));
  }
  if (lines.empty())
    file.WriteLine(L" ");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CString item = L"\"" + JsonText(*lines[i]) + L"\"";
    item += i + 1 < lines.size() ? L"," : L" ";
    file.WriteLine(item);
  }
  file.WriteLine(L"]");
}

bool CDatenBoxBerichte::Exportieren(CUnicodeFile& file, int format, int /*orientation*/) {
  if (!m_pDatenReferenzBox || m_pDatenReferenzBox->IsEmpty())
    return false;
  switch (format) {
  case ExportHtml: BerichteHtmlExport(file); return true;
  case ExportJson: JsonZeilen(file, m_subtyp == 31 ? L"\"All Reports\": [" : L"\"Report Text\": ["); return true;
  default: break;
  }
  if (m_subtyp == 31) {
    for (const Zeile& line : m_alleZeilen)
      BerichtZeileSchreiben(file, line.second);
  } else if (m_subtyp == 12 || m_subtyp == 13) {
    file.WriteText(m_berichtstext);
  } else if (m_subtyp == 14) {
    file.WriteText(m_fehlerzeilen);
  } else {
    file.WriteText(m_alleBerichte);
  }
  return true;
}

void CDatenBoxBerichte::BerichteHtmlExport(CUnicodeFile& file) {
  CExcelFileHelper html(file);
  CString name;
  Name(name);
  html.WriteStandardHeader(name);
  if (!m_pDatenReferenzBox || m_pDatenReferenzBox->IsEmpty()) {
    html.WriteLine(L"<p>No measurements loaded</p>");
    html.WriteStandardFooter();
    return;
  }
  html.WriteTableStart();
  html.WriteText(L"<thead><tr bgcolor=\"#c0c0c0\">");
  struct Kopf {
    UINT id;
    const wchar_t* width;
  };
  const Kopf first[] = {
      {IDS_SPALTE_ZEITPUNKT, L"width=150"}, {IDS_SPALTE_SERIENNUMMER, L"width=150"},
      {IDS_SPALTE_TYP, L"width=100"},        {IDS_BERICHT_BASISTYP, L"width=100"},
      {IDS_SPALTE_PRUEFSTAND, L"width=100"}, {IDS_SPALTE_GRUPPE, L"width=100"},
      {IDS_RAPPORT_PRUEFERGEBNIS, L"width=100"}, {IDS_BERICHT_ANZAHL, L"width=100"},
      {IDS_BERICHT_FEHLERCODE, L"width=100"}, {IDS_BERICHT_FEHLERBERICHTE, L"width=200"},
      {IDS_SPALTE_ZUSTAND, L"width=80"},
  };
  for (const Kopf& cell : first)
    html.WriteTableHeadCell(LoadDllString(cell.id), cell.width);
  CString pair;
  pair.Format(L"%s + %s", LoadDllString(IDS_SPALTE_INSTRUMENT).GetString(),
              LoadDllString(IDS_SPALTE_PARAMETER).GetString());
  html.WriteTableHeadCell(pair, L"width=80");
  pair.Format(L"%s / %s", LoadDllString(IDS_SPALTE_LOCATION).GetString(), LoadDllString(IDS_SPALTE_KANAL).GetString());
  html.WriteTableHeadCell(pair, L"width=80");
  for (UINT id : {IDS_BERICHT_SENSOR, IDS_EZAKEWE_WERT, IDS_EZAKEWE_GRENZE, IDS_EZAKEWE_POSITION,
                  IDS_EZAKEWE_LERNMW})
    html.WriteTableHeadCell(LoadDllString(id), L"width=80");
  html.WriteLine(L"</tr></thead>");
  html.WriteLine(L"<tbody>");
  if (m_subtyp == 31) {
    for (std::uint64_t i = 0; i < m_pDatenReferenzBox->Anzahl(); ++i)
      if (Gelistet(m_pDatenReferenzBox->DReferenz(i), 0))
        BerichtZeilenHtml(html, m_pDatenReferenzBox->DReferenz(i));
  } else if (CDatenReferenz* focus = m_pDatenReferenzBox->FindeFokusMessung()) {
    BerichtZeilenHtml(html, focus);
  }
  html.WriteLine(L"</tbody>");
  html.WriteTableEnd();
  html.WriteStandardFooter();
}

void CDatenBoxBerichte::BerichtZeilenHtml(CExcelFileHelper& html, CDatenReferenz* reference) {
  const CMessungReferenz* measurement = reference ? reference->Messung() : nullptr;
  if (!measurement)
    return;
  html.WriteText(L"<tr>");
  const wchar_t* mark = measurement->HatFokus()      ? L"bgcolor=\"#8080ff\""
                        : measurement->IstMarkiert() ? L"bgcolor=\"#c0ffc0\""
                                                     : nullptr;
  html.WriteTableCell(measurement->ZeitText(), mark);
  html.WriteTableCell(measurement->Seriennummer(), mark);
  html.WriteTableCell(measurement->TypName());
  html.WriteTableCell(measurement->BasTypName());
  html.WriteTableCell(measurement->PrfstdName());
  const CMessungGruppenInfo* group = measurement->Gruppe();
  CGtrArLuGruppen* groups = m_pModul ? m_pModul->GruppenSeite() : nullptr;
  if (group && groups) {
    CString colour;
    colour.Format(L"bgcolor=%s", groups->FarbeAlsHtml(group->Farbe()).GetString());
    html.WriteTableCell(group->Name(), colour);
  } else {
    html.WriteTableCell(L"&mdash;");
  }
  const wchar_t* resultColour = nullptr;
  switch (measurement->BewertungCode()) {
  case 0: resultColour = L"bgcolor=\"#ff4040\""; break;
  case 1: resultColour = (measurement->TestPropsFlags() & 16) ? L"bgcolor=\"#ffff40\"" : L"bgcolor=\"#40ff40\""; break;
  case 3: resultColour = L"bgcolor=\"#ff40ff\""; break;
  default: break;
  }
  html.WriteTableCell(measurement->BewertungText(), resultColour);
  const EintragsListe* list = BerichteVon(measurement);
  if (!list || list->IsEmpty()) {
    html.WriteLine(L"</tr>");
    return;
  }
  bool firstEntry = true;
  CString text;
  for (POSITION pos = list->GetHeadPosition(); pos;) {
    const CRdbFehlerBerichtEintrag* entry = list->GetNext(pos);
    if (firstEntry)
      html.WriteTableCellInt(reference->ZahlWert());
    else
      html.WriteText(L"<tr><td colspan=\"8\"></td>");
    firstEntry = false;
    if (entry->ErrorCode != 0) {
      html.WriteTableCellInt(entry->ErrorCode);
      html.WriteTableCell(entry->Text);
      html.WriteTableCell(entry->Mode);
      text.Format(L"%s %s", entry->Instrument.GetString(), entry->Parameter.GetString());
      html.WriteTableCell(text);
      text.Format(L"%s %s", entry->Location.GetString(), entry->Channel.GetString());
      html.WriteTableCell(text);
      text.Format(L"%s [%s]", entry->Sensor.GetString(), entry->Unit.GetString());
      html.WriteTableCell(text);
      html.WriteTableCell(entry->Value);
      html.WriteTableCell(entry->Limit);
      html.WriteTableCell(entry->Place);
      html.WriteTableCell(entry->ExtraValue);
    } else if (!entry->Text.IsEmpty()) {
      html.WriteTableCell(L"&mdash;");
      html.WriteTableCell(entry->Text);
      html.WriteText(L"<td colspan=\"8\"></td>");
    } else {
      html.WriteText(L"<td colspan=\"10\"></td>");
    }
    html.WriteLine(L"</tr>");
  }
}
