#include "orvanel/data/DatenBoxInfo.h"

#include <belqora/array/GArrayVisualizer.h>
#include <dovrane/Formatting.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GDateTextBox.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBoxNumeric.h>

#include <algorithm>
#include <cwchar>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/GtrArchivLumetraPSheet.h"
#include "orvanel/data/DatenBoxZKT.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/data/InfoWerteStatistikDlg.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CDatenBoxInfo, CDatenBox)
IMPLEMENT_DYNAMIC(CDatenBoxAlleInfos, CDatenBox)

namespace {

constexpr const wchar_t* kVerschieden = L"***";
constexpr const wchar_t* kLeer = L"\u2014";
// A tiny order value would otherwise ask for millions of markers.
constexpr int kMaxMarker = 1000;

std::wstring_view Sicht(const CString& text) {
  return std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// The general-data option word of the data page (0 without a page).
int InfoAllgDatenWort(const CGtrArchivLumetra* module) {
  const CGtrArLuDaten* page = module ? module->DatenSeite() : nullptr;
  return page ? page->AllgDatenWort() : 0;
}

// The references in the order of the measurement list's sort column; flag
// 8 turns the direction.
void InfoSortieren(CDatenReferenzBox* box, const CGtrArchivLumetra* module, int flags) {
  if (box && module)
    box->Sortieren(module->Sortierung(), (flags & 8) ? 1 : 0);
}

CString InfoSpalte(const wchar_t* text, std::size_t width) {
  CString format;
  format.Format(L"%%-%Ius", width);
  CString cell;
  cell.Format(format, text);
  return cell;
}

// The curve box above an order-source box: its largest x end and its
// channel's ratio.
double KurvenBoxGroessteXEnde(const CDatenBox* curves) {
  return curves->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT)) ? static_cast<const CDatenBoxZKT*>(curves)->GroessterXWert()
                                                       : 0.0;
}
double KurvenBoxUebersetzung(const CDatenBox* curves) {
  return curves->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT)) ? static_cast<const CDatenBoxZKT*>(curves)->KanalVerhaeltnis()
                                                       : 1.0;
}

}  // namespace

// ------------------------------------------------------------ CdRefInfoList

CdRefInfoList::~CdRefInfoList() = default;

void CdRefInfoList::EintragHinzufuegen(CDatenReferenz* reference, const CString& text) {
  m_eintraege.emplace_back(reference, text);
  if (m_index.find(Sicht(text)) != m_index.end())
    return;
  const std::size_t position = static_cast<std::size_t>(m_verschiedene.GetCount());
  const CString& stored = m_verschiedene.GetAt(m_verschiedene.AddTail(text));
  m_index.emplace(Sicht(stored), position);
}

void CdRefInfoList::Leeren(std::size_t reserve) {
  m_eintraege.clear();
  m_eintraege.reserve(reserve);
  m_index.clear();
  m_index.reserve(reserve);
  m_verschiedene.RemoveAll();
}

CString CdRefInfoList::GemeinsamerText() const {
  if (m_verschiedene.IsEmpty())
    return CString();
  if (m_verschiedene.GetCount() > 1)
    return kVerschieden;
  return m_verschiedene.GetHead();
}

void CdRefInfoList::StatistikBerechnen() {
  const std::size_t count = static_cast<std::size_t>(m_verschiedene.GetCount());
  if (count == 0)
    return;
  if (count > m_statistik.size())
    m_statistik.resize(count);
  std::size_t i = 0;
  for (POSITION pos = m_verschiedene.GetHeadPosition(); pos; ++i) {
    SStatistik& record = m_statistik[i];
    record.text = m_verschiedene.GetNext(pos);
    record.anzahl = 0;
    record.fehlerhaft = 0;
    record.farbe = 0xC83200;
  }
  m_statistikAnzahl = count;
  for (const Eintrag& entry : m_eintraege) {
    const auto found = m_index.find(Sicht(entry.second));
    if (found == m_index.end())
      continue;
    SStatistik& record = m_statistik[found->second];
    ++record.anzahl;
    const CMessungReferenz* measurement = entry.first ? entry.first->Messung() : nullptr;
    if (measurement && measurement->BewertungCode() == 0)
      ++record.fehlerhaft;
  }
  for (std::size_t r = 0; r < count; ++r) {
    SStatistik& record = m_statistik[r];
    if (record.fehlerhaft == 0)
      record.farbe = 0x32C800;
    else if (record.fehlerhaft == record.anzahl)
      record.farbe = 0x3200C8;
    else
      record.farbe = 0xC83200;
  }
}

void CdRefInfoList::NachTextSortieren() {
  std::sort(m_statistik.begin(), m_statistik.begin() + static_cast<std::ptrdiff_t>(m_statistikAnzahl),
            [](const SStatistik& a, const SStatistik& b) { return std::wcscmp(a.text, b.text) < 0; });
}

void CdRefInfoList::NachAnzahlSortieren() {
  std::stable_sort(m_statistik.begin(), m_statistik.begin() + static_cast<std::ptrdiff_t>(m_statistikAnzahl),
                   [](const SStatistik& a, const SStatistik& b) { return a.anzahl > b.anzahl; });
}

bool CdRefInfoList::StatistikDialogZeigen() {
  if (!m_statistikDialog)
    m_statistikDialog = std::make_unique<CInfoWerteStatistikDlg>(this);
  m_statistikDialog->Zeigen();
  if (m_statistikDialog->GetSafeHwnd())
    m_statistikDialog->SetWindowText(m_listenName);
  return true;
}

void CdRefInfoList::ListenText(CString& out, int choice) const {
  out.Empty();
  if (m_eintraege.empty()) {
    out = LoadDllString(IDS_DATENBOX_KEINE_DATEN);
    return;
  }
  if (choice == 2 || choice == 3) {
    std::wstring text;
    text.reserve(m_eintraege.size() * 16);
    for (const Eintrag& entry : m_eintraege) {
      const CMessungReferenz* measurement = entry.first ? entry.first->Messung() : nullptr;
      const bool focus = measurement && measurement->HatFokus();
      if (choice == 3 && !(focus || (measurement && measurement->IstMarkiert())))
        continue;
      text.append(entry.second.GetString(), static_cast<std::size_t>(entry.second.GetLength()));
      if (focus)
        text.append(L" <<--");
      text.append(L"\r\n");
    }
    out = text.c_str();
    return;
  }
  std::wstring text;
  for (POSITION pos = m_verschiedene.GetHeadPosition(); pos;) {
    if (!text.empty())
      text.append(L"\r\n");
    const CString& distinct = m_verschiedene.GetNext(pos);
    text.append(distinct.GetString(), static_cast<std::size_t>(distinct.GetLength()));
  }
  out = text.c_str();
}

// ------------------------------------------------------------ CDatenBoxInfo

CDatenBoxInfo::CDatenBoxInfo() { m_darstellOptionen = 3; }

CDatenBoxInfo::~CDatenBoxInfo() = default;

int CDatenBoxInfo::Init(int type, int subtype) {
  const int result = CDatenBox::Init(type, subtype);
  if (subtype >= 2 && subtype <= 6)
    m_darstellOptionen |= 0x400;
  if (subtype == 33 || subtype == 34)
    m_darstellOptionen |= 8;
  if (subtype == 35 || subtype == 52)
    m_darstellOptionen |= 12;
  return result;
}

int CDatenBoxInfo::SchluesselText(CString& text, int mode, bool recursive) {
  CDatenBox::SchluesselText(text, mode, recursive);
  if (m_subtyp == 6)
    text += L"_" + m_name;
  return text.GetLength();
}

void CDatenBoxInfo::InfoText(CString& out) const {
  CString path;
  PfadName(path);
  const int visible = AnzahlSichtbare(false);
  if (visible == 0) {
    FormatDllString1(out, IDS_DATENBOX_KEINE_DATEN, path);
  } else if (visible == 1) {
    FormatDllString1(out, IDS_DATENBOX_EIN_WERT, path);
  } else {
    CString number;
    number.Format(L"%d", visible);
    FormatDllString2(out, IDS_DATENBOX_WERTE, path, number);
  }
  if (!m_pDatenReferenzBox)
    return;
  const std::uint64_t count = m_pDatenReferenzBox->Anzahl();
  for (std::uint64_t i = 0; i < count && i < 5; ++i) {
    const CDatenReferenz* reference = m_pDatenReferenzBox->DReferenz(i);
    if (reference && reference->Messung() && !reference->Messung()->IstVerborgen())
      out += L"\n" + reference->TextWert();
  }
  if (count >= 5)
    out += L"\n...";
}

void CDatenBoxInfo::ZusatzText(CString& out) {
  if (!m_ausgewertet)
    DatenAufbereiten(nullptr, 0);
  out = m_wertText;
}

int CDatenBoxInfo::KontextMenue(CMenu* menu) {
  if (!menu || m_subtyp < 2 || m_subtyp > 6 || !HatDaten(false))
    return 0;
  const CString evaluation = LoadDllString(IDS_EZAKEWE_AUSWERTUNG);
  const int last = menu->GetMenuItemCount() - 1;
  if (last >= 0)
    menu->ModifyMenu(static_cast<UINT>(last), MF_BYPOSITION | MF_STRING, 6001, evaluation);
  else
    menu->AppendMenu(MF_STRING, 6001, evaluation);
  menu->AppendMenu(MF_STRING, 6008, LoadDllString(IDS_DATENBOX_SCHNELLANSICHT));
  return 2;
}

bool CDatenBoxInfo::KontextBefehl(int code, CMessungReferenzSammlung* collection) {
  if (code != 1)
    return CDatenBox::KontextBefehl(code, collection);
  StatistikZeigen();
  return true;
}

bool CDatenBoxInfo::HatAufbereiteteDaten(bool recursive) const {
  return recursive && EinKindMit([](const CDatenBox& child) { return child.HatAufbereiteteDaten(true); });
}

CDatenReferenz* CDatenBoxInfo::NeueReferenz(CMessungReferenz* measurement, std::uint64_t filePosition) {
  CDatenReferenz* reference = CDatenBox::NeueReferenz(measurement, filePosition);
  if (!reference || !measurement)
    return reference;
  const CString* text = nullptr;
  switch (m_subtyp) {
  case 1: text = &measurement->ZeitText(); break;
  case 2: text = &measurement->Seriennummer(); break;
  case 3: text = &measurement->TypName(); break;
  case 4: text = &measurement->BewertungText(); break;
  case 5: text = &measurement->PrfstdName(); break;
  case 15: text = &measurement->HerkunftText(); break;
  case 30: text = &measurement->MessArtText(); break;
  case 44: text = &measurement->BasTypName(); break;
  case 46: text = &measurement->TestPropsText(); break;
  case 47: text = &measurement->LinienName(); break;
  default: break;
  }
  if (text)
    reference->TextWertSetzen(*text);
  return reference;
}

int CDatenBoxInfo::DatenAufbereiten(CGtrExtraktor* /*reader*/, int flags) {
  InfoSortieren(m_pDatenReferenzBox, m_pModul, flags);
  m_datenAufbereitet = true;
  const std::uint64_t count = m_pDatenReferenzBox ? m_pDatenReferenzBox->Anzahl() : 0;
  Leeren(static_cast<std::size_t>(count));
  m_wertText.Empty();
  m_zahlenwertGueltig = false;
  if (count == 0)
    return 0;
  int entered = 0;
  bool equal = true;
  for (std::uint64_t i = 0; i < count; ++i) {
    CDatenReferenz* reference = m_pDatenReferenzBox->DReferenz(i);
    if (!Gelistet(reference, flags))
      continue;
    const CString& text = reference->TextWert();
    EintragHinzufuegen(reference, text);
    if (entered++ == 0)
      m_wertText = text;
    else if (equal && text != m_wertText)
      equal = false;
  }
  if (!equal)
    m_wertText = kVerschieden;
  else if (m_wertText.IsEmpty())
    m_wertText = kLeer;
  m_ausgewertet = true;
  float value = 0.0f;
  m_zahlenwertGueltig = _swscanf_l(m_wertText, L"%f", Formatting::CNumericLocale(), &value) == 1;
  m_zahlenwert = m_zahlenwertGueltig ? value : 0.0f;
  return entered;
}

bool CDatenBoxInfo::WertAusListe() {
  m_ausgewertet = true;
  m_wertText = m_subtyp == 4 ? CString(L"--") : GemeinsamerText();
  return true;
}

void CDatenBoxInfo::StatistikZeigen() {
  m_listenName = m_name;
  if (!m_datenAufbereitet)
    DatenAufbereiten(nullptr, 0);
  StatistikBerechnen();
  StatistikDialogZeigen();
}

void CDatenBoxInfo::ZahlenwertRuecksetzen() {
  m_gemeldetGleich = false;
  m_ersteMeldungAusstehend = true;
  m_gemeldeterWert = 0.0f;
}

void CDatenBoxInfo::ZahlenwertMelden(float value) {
  if (m_ersteMeldungAusstehend) {
    m_gemeldeterWert = value;
    m_gemeldetGleich = true;
    m_ersteMeldungAusstehend = false;
  } else {
    m_gemeldetGleich = m_gemeldeterWert == value;
  }
}

bool CDatenBoxInfo::ZusatzInfoLesen(const CGtrInfoStore* store, CDatenReferenz* reference) {
  CString value;
  if (!store || !reference || !store->ZusatzInfoZu(m_name, value))
    return false;
  reference->TextWertSetzen(value);
  return true;
}

void CDatenBoxInfo::TextSetzen(CDatenReferenz* reference, const CString& text) {
  if (reference)
    reference->TextWertSetzen(text);
}

int CDatenBoxInfo::InfoArt(const CString& name, int subtype) {
  if (!name.IsEmpty() && name[0] == L'{')
    return 3;
  if (subtype == 6)
    return 1;
  if (subtype == 53)
    return 2;
  if (subtype == 56)
    return 6;
  if ((subtype >= 32 && subtype <= 43) || (subtype >= 48 && subtype <= 52))
    return 4;
  return 0;
}

bool CDatenBoxInfo::IstDbVersion(const CString& name) {
  return (!name.IsEmpty() && name[0] == L'{') || name == L"GeneralDbVersion" || name == L"CandidateDbVersion";
}

bool CDatenBoxInfo::TextBoxFuellen(CGTextBox* box, int flags) {
  if (!box)
    return true;
  box->SetTextColorIndex(m_kurvenFarbOption);
  if ((flags & 0x40) && m_ausgewertet) {
    box->SetTextStr(m_wertText);
    return true;
  }
  if (m_subtyp == 1 && box->IsKindOf(RUNTIME_CLASS(CGDateTextBox))) {
    const CMessungReferenz* focus = m_pModul ? m_pModul->Messungen().FokusMessung() : nullptr;
    // The correction is in minutes, so the box shows the measurement's own time text.
    if (focus)
      static_cast<CGDateTextBox*>(box)->DatumSetzen(
          CTime(focus->Zeitpunkt() + 60 * static_cast<std::int64_t>(focus->ZeitzonenKorrektur())));
    return true;
  }
  if (box->IsKindOf(RUNTIME_CLASS(CGTextBoxNumeric))) {
    auto* numeric = static_cast<CGTextBoxNumeric*>(box);
    if (m_gemeldetGleich)
      numeric->SetTextValue(m_gemeldeterWert);
    else if (m_zahlenwertGueltig)
      numeric->SetTextValue(m_zahlenwert);
    return true;
  }
  const int word = InfoAllgDatenWort(m_pModul);
  const int choice = word >> 7;
  if (choice == 1) {
    box->SetTextStr(m_wertText);
  } else if (choice == 0 || choice == 2 || choice == 3) {
    CString text;
    if (word & 1) {
      text = m_name + L": ";
      if (word & 2)
        text += L"\r\n";
    }
    CString list;
    ListenText(list, choice);
    box->SetTextStr(text + list);
  }
  return true;
}

bool CDatenBoxInfo::KeysTextBoxFuellen(CGKeysTextBox* box, int /*flags*/) {
  if (!box)
    return true;
  box->ClearKeys(nullptr);
  if ((InfoAllgDatenWort(m_pModul) >> 7) != 2) {
    int running = 0;
    for (const Eintrag& entry : m_eintraege)
      box->AddColorIndexKey(entry.second, KurvenFarbe(entry.first ? entry.first->Messung() : nullptr,
                                                      m_kurvenFarbOption, running++),
                            nullptr, false);
  } else {
    const int colour = KurvenFarbe(nullptr, m_kurvenFarbOption, 0);
    for (POSITION pos = m_verschiedene.GetHeadPosition(); pos;)
      box->AddColorIndexKey(m_verschiedene.GetNext(pos), colour, nullptr, false);
  }
  box->AddKeysCompleted();
  return true;
}

bool CDatenBoxInfo::MultiValueDisplayFuellen(CGMultiValueDisplay* display, int /*flags*/, const CString& /*name*/) {
  if (!display)
    return false;
  m_listenName = m_name;
  StatistikBerechnen();
  NachTextSortieren();
  display->ResetContent(0);
  for (std::size_t i = 0; i < m_statistikAnzahl; ++i) {
    const SStatistik& record = m_statistik[i];
    const int slot = display->RegisterSource(record.text);
    if (slot <= 0)
      break;
    display->SetValue(slot, static_cast<float>(record.anzahl));
    display->SetColour(slot, static_cast<unsigned>(m_kurvenFarbOption));
    display->Set2ndValue(slot, static_cast<float>(record.fehlerhaft), 3);
    display->SetColour2(slot, static_cast<unsigned>(m_grenzFarbOption));
  }
  return true;
}

CDatenBox* CDatenBoxInfo::KurvenBoxDarueber() const {
  const CDatenBox* above = m_pEltern;
  if (above && above->Typ() == 3)
    above = above->Eltern();
  return above && above->Typ() == 4 ? const_cast<CDatenBox*>(above) : nullptr;
}

bool CDatenBoxInfo::SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) {
  const float v = ArbeitsZahl();
  const bool number = ArbeitsZahlVorhanden();
  if (m_subtyp == 33 || m_subtyp == 34) {
    if (plot && number && v > 0)
      plot->SetXAttachValues(v, 0.0f, nullptr);
    return true;
  }
  if (m_subtyp != 35 && m_subtyp != 52)
    return false;
  if (!plot || m_wertText.IsEmpty() || m_wertText == kVerschieden || !number || v <= 0)
    return true;
  int source = QuellIndex(assignment);
  if (source >= 0) {
    plot->RemoveMarkers(source);
  } else if (!(flags & 0x20)) {
    source = plot->RegisterSource();
    if (source > 0)
      QuellIndexSetzen(assignment, source);
  }
  if (source <= 0)
    return true;
  double value = v;
  double end = 100.0;
  if (const CDatenBox* curves = KurvenBoxDarueber()) {
    end = KurvenBoxGroessteXEnde(curves);
    const CGtrArLuDaten* page = m_pModul ? m_pModul->DatenSeite() : nullptr;
    if (page && page->SpektrenAufBezugswelle()) {
      const double ratio = KurvenBoxUebersetzung(curves);
      value *= ratio;
      end *= ratio;
    }
  }
  plot->EnterOrderMarker(source, value, end, m_wertText, m_kurvenFarbOption);
  return true;
}

bool CDatenBoxInfo::ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int /*flags*/, CString /*assignment*/) {
  if (m_subtyp != 35)
    return false;
  const float v = ArbeitsZahl();
  if (!visualizer || m_wertText.IsEmpty() || m_wertText == kVerschieden || !ArbeitsZahlVorhanden() || v <= 0)
    return true;
  visualizer->ResetMarkers();
  const DWORD colour = m_pModul ? m_pModul->FarbeZuIndex(m_kurvenFarbOption) : 0;
  double end = 100.0;
  if (m_pEltern && m_pEltern->Typ() == 4) {
    end = KurvenBoxGroessteXEnde(m_pEltern);
    if (end == 0.0)
      end = 3.0 * v;
  }
  for (int n = 1; n <= kMaxMarker && static_cast<double>(n) * v <= end; ++n)
    visualizer->SetMarker(static_cast<float>(n) * v, true, colour);
  return true;
}

long CDatenBoxInfo::OnMessageFromGraphMod(unsigned long index, void* /*data*/, const wchar_t* command,
                                          CGraphMod* /*sender*/) {
  if (!command || index != 0 || !m_pModul)
    return 0;
  if (std::wcscmp(command, L"BeginnKurvenPlotSelektion") == 0) {
    m_pModul->ListeAlleMarkenLoeschen();
    if (CGtrArLuSQL* query = m_pModul->SQLSeite())
      query->AbfrageHakenLoeschen();
  } else if (std::wcscmp(command, L"EndeKurvenPlotSelektion") == 0) {
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
    m_pModul->CallNeueMarkenHandler(1, 0);
    CGtrArchivLumetraPSheet* sheet = m_pModul->Sheet();
    if (sheet && sheet->GetSafeHwnd() && m_pModul->ListenSeite())
      m_pModul->ListenSeite()->ListenSymboleAktualisieren();
  }
  return 0;
}

// ------------------------------------------------------------ CDatenBoxAlleInfos

CDatenBoxAlleInfos::CDatenBoxAlleInfos() {
  m_typ = 2;
  m_darstellOptionen = 3;
}

CDatenBoxAlleInfos::~CDatenBoxAlleInfos() = default;

int CDatenBoxAlleInfos::KontextMenue(CMenu* menu) {
  if (!menu)
    return 0;
  const CString options = LoadDllString(IDS_DATENBOX_DARSTELLOPTIONEN);
  const int last = menu->GetMenuItemCount() - 1;
  if (last >= 0)
    menu->ModifyMenu(static_cast<UINT>(last), MF_BYPOSITION | MF_STRING, 6003, options);
  else
    menu->AppendMenu(MF_STRING, 6003, options);
  if (!HatDaten(true))
    return 1;
  menu->AppendMenu(MF_STRING, 6002, LoadDllString(IDS_DATENBOX_EXCEL_EXPORT));
  return 2;
}

bool CDatenBoxAlleInfos::HatDaten(bool /*recursive*/) const { return CDatenBox::HatDaten(true); }

CDatenBox* CDatenBoxAlleInfos::ErstesKind() const {
  return m_kinder.IsEmpty() ? nullptr : static_cast<CDatenBox*>(m_kinder.GetHead());
}

int CDatenBoxAlleInfos::DatenAufbereiten(CGtrExtraktor* /*reader*/, int flags) {
  CDatenBox::DatenAufbereiten(nullptr, flags);
  m_zeilen.clear();
  const int word = InfoAllgDatenWort(m_pModul);
  const int layout = (word >> 2) & 3;
  const bool lineNumbers = (word & 16) != 0;
  if (layout == 0)
    return ListenTabelle(flags, lineNumbers);
  return InfoTabelle(flags, layout == 2, lineNumbers);
}

int CDatenBoxAlleInfos::ListenTabelle(int flags, bool lineNumbers) {
  CDatenBox* times = ErstesKind();
  CDatenReferenzBox* references = times ? times->DatenReferenzBox() : nullptr;
  if (!references || references->AnzahlSichtbare() == 0)
    return 0;
  InfoSortieren(references, m_pModul, flags);
  constexpr int kSpalten = 18;
  std::vector<const CDatenReferenz*> listed;
  listed.reserve(static_cast<std::size_t>(references->Anzahl()));
  for (std::uint64_t i = 0; i < references->Anzahl(); ++i)
    if (Gelistet(references->DReferenz(i), flags))
      listed.push_back(references->DReferenz(i));
  std::size_t widths[kSpalten] = {};
  const CMessungReferenz* first = listed.empty() ? nullptr : listed.front()->Messung();
  for (int c = 0; c < kSpalten; ++c) {
    if (first)
      widths[c] = static_cast<std::size_t>(first->InfoTitel(c).GetLength());
    for (const CDatenReferenz* reference : listed)
      widths[c] = std::max(widths[c], static_cast<std::size_t>(reference->Messung()->InfoWert(c).GetLength()));
  }
  const CString timeHeading = LoadDllString(IDS_SPALTE_ZEITPUNKT);
  widths[0] = std::max(widths[0], static_cast<std::size_t>(timeHeading.GetLength()));
  const unsigned shown = m_pModul ? m_pModul->ListeWelcheSpaltenZeigen() : 0u;

  CString heading;
  if (lineNumbers)
    heading.Format(L"%-6s", LoadDllString(IDS_DATENBOX_NR).GetString());
  heading += InfoSpalte(timeHeading, widths[0] + 3);
  for (int c = 1; c < kSpalten; ++c)
    if (first && (shown & (1u << c)))
      heading += InfoSpalte(first->InfoTitel(c), widths[c] + 3);
  m_zeilen.reserve(listed.size() + 2);
  m_zeilen.emplace_back(nullptr, heading);
  if (listed.empty())
    return -1;
  int number = 0;
  for (const CDatenReferenz* reference : listed) {
    const CMessungReferenz* measurement = reference->Messung();
    CString line;
    if (lineNumbers)
      line.Format(L"%4d  ", ++number);
    line += InfoSpalte(measurement->ZeitText(), widths[0] + 3);
    for (int c = 1; c < kSpalten; ++c)
      if (shown & (1u << c))
        line += InfoSpalte(measurement->InfoWert(c), widths[c] + 3);
    m_zeilen.emplace_back(const_cast<CDatenReferenz*>(reference), line);
  }
  return static_cast<int>(listed.size());
}

int CDatenBoxAlleInfos::InfoTabelle(int flags, bool splitConstant, bool lineNumbers) {
  CDatenBox* times = ErstesKind();
  CDatenReferenzBox* references = times ? times->DatenReferenzBox() : nullptr;
  if (!references || references->IsEmpty())
    return 0;
  InfoSortieren(references, m_pModul, flags);

  std::vector<CDatenBoxInfo*> boxes;
  auto take = [&](CDatenBox* box) {
    auto* info = box && box->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)) ? static_cast<CDatenBoxInfo*>(box) : nullptr;
    if (!info || !info->InZusammenfassung())
      return;
    if (!info->Ausgewertet())
      info->DatenAufbereiten(nullptr, flags);
    boxes.push_back(info);
  };
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
    if (child->IstTyp(2, 17)) {
      for (POSITION inner = child->Kinder().GetHeadPosition(); inner;)
        take(static_cast<CDatenBox*>(child->Kinder().GetNext(inner)));
    } else {
      take(child);
    }
  }

  std::vector<CDatenBoxInfo*> constant, varying;
  for (CDatenBoxInfo* info : boxes) {
    const CString& value = info->WertText();
    if (splitConstant && !value.IsEmpty() && value != kVerschieden)
      constant.push_back(info);
    else
      varying.push_back(info);
  }
  int lines = 0;
  std::size_t nameWidth = 0;
  for (const CDatenBoxInfo* info : constant)
    nameWidth = std::max(nameWidth, static_cast<std::size_t>(info->NameText().GetLength()));
  ++nameWidth;
  CString format;
  format.Format(L"%%-%Ius: %%s", nameWidth);
  for (const CDatenBoxInfo* info : constant) {
    CString line;
    line.Format(format, info->NameText().GetString(), info->WertText().GetString());
    m_zeilen.emplace_back(nullptr, line);
    ++lines;
  }
  if (varying.empty())
    return lines;
  if (!constant.empty()) {
    m_zeilen.emplace_back(nullptr, L" ");
    ++lines;
  }
  CString heading;
  if (lineNumbers)
    heading = InfoSpalte(LoadDllString(IDS_DATENBOX_NR), 6);
  for (const CDatenBoxInfo* info : varying) {
    std::size_t width = static_cast<std::size_t>(info->NameText().GetLength());
    const CDatenReferenzBox* own = info->DatenReferenzBox();
    for (std::uint64_t i = 0; own && i < own->Anzahl(); ++i)
      if (Gelistet(own->DReferenz(i), flags))
        width = std::max(width, static_cast<std::size_t>(own->DReferenz(i)->TextWert().GetLength()));
    heading += InfoSpalte(info->NameText(), width + 2);
  }
  m_zeilen.emplace_back(nullptr, heading);
  return lines + 1;
}

void CDatenBoxAlleInfos::ZusammenfassungText(CString& out) const {
  if (m_zeilen.empty()) {
    CString path;
    FormatDllString1(out, IDS_DATENBOX_KEINE_DATEN, PfadName(path));
    return;
  }
  std::wstring text;
  std::size_t length = 0;
  for (const Zeile& line : m_zeilen)
    length += static_cast<std::size_t>(line.second.GetLength()) + 3;
  text.reserve(length);
  for (const Zeile& line : m_zeilen) {
    const CMessungReferenz* measurement = line.first ? line.first->Messung() : nullptr;
    text += measurement && measurement->IstMarkiert() ? L'>' : (measurement && measurement->HatFokus() ? L'*' : L' ');
    text.append(line.second.GetString(), static_cast<std::size_t>(line.second.GetLength()));
    text.append(L"\r\n");
  }
  out = text.c_str();
}

bool CDatenBoxAlleInfos::TextBoxFuellen(CGTextBox* box, int /*flags*/) {
  if (!box)
    return true;
  box->SetTextColorIndex(m_kurvenFarbOption);
  CString text;
  ZusammenfassungText(text);
  box->SetTextStr(text);
  return true;
}

bool CDatenBoxAlleInfos::KeysTextBoxFuellen(CGKeysTextBox* box, int /*flags*/) {
  if (!box)
    return true;
  box->ClearKeys(nullptr);
  int running = 0;
  for (const Zeile& line : m_zeilen)
    box->AddColorIndexKey(line.second,
                          KurvenFarbe(line.first ? line.first->Messung() : nullptr, m_kurvenFarbOption, running++),
                          nullptr, false);
  box->AddKeysCompleted();
  return true;
}

// ------------------------------------------------------------ the factory

CDatenBox* CDatenBox::InfoBoxAnlegen(const CString& name, int subtype, CDatenBox* keySource) {
  if (CDatenBox* child = InfoKindSuchen(name, subtype)) {
    if (child->IsKindOf(RUNTIME_CLASS(CDatenBoxInfo)))
      static_cast<CDatenBoxInfo*>(child)->ZahlenwertRuecksetzen();
    return child;
  }
  auto* box = new CDatenBoxInfo;
  box->Init(3, subtype);
  box->NameSetzen(name);
  CPalvornMFC key = (keySource ? keySource : this)->Schluessel();
  if ((subtype >= 32 && subtype <= 42) || (subtype >= 48 && subtype <= 52))
    key.Parameter(name);
  box->SchluesselSetzen(key);
  // The parent's flag follows the new key's validity; the child's stays
  // false until the data page binds it.
  m_schluesselGebunden = key.IsValid();
  CMessungReferenzSammlung* collection =
      m_pDatenReferenzBox && m_pDatenReferenzBox->DieMRefSammlung()
          ? m_pDatenReferenzBox->DieMRefSammlung()
          : (m_pModul ? &m_pModul->Messungen() : nullptr);
  box->DatenReferenzBoxZuordnen(collection, true);
  if (box->DatenReferenzBox())
    box->DatenReferenzBox()->InfoTypSetzen(CDatenBoxInfo::InfoArt(name, subtype));
  KindEinfuegen(box, EinfuegePosition(box));
  if (m_pWurzel)
    m_pWurzel->BoxAnmelden(box);
  box->ZahlenwertRuecksetzen();
  return box;
}
