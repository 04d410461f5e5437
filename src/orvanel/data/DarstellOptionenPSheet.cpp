#include "orvanel/data/DarstellOptionenPSheet.h"

#include <fannulo/ResourceSea.h>

#include <algorithm>

#include "orvanel/archive/DllStrings.h"

IMPLEMENT_DYNAMIC(CDarstellOptionenPSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CDarstellOptionenPSheet, CPropertySheet)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// A plain modal sheet: no Apply button and no help.
CDarstellOptionenPSheet::CDarstellOptionenPSheet(UINT captionId, CWnd* parent, UINT startPage)
    : CPropertySheet(LoadDllString(captionId).GetString(), parent, startPage) {
  m_psh.dwFlags &= ~PSH_HASHELP;
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_startSeite = static_cast<int>(startPage);
}

CDarstellOptionenPSheet::~CDarstellOptionenPSheet() = default;

void CDarstellOptionenPSheet::SeitenAnlegen(CResourceSea* applicationSea) {
  OptionenLookup(applicationSea, lookup::read);
  if (GetPageCount() > 0)
    return;
  AddPage(&m_kurven);
  AddPage(&m_spektrogramme);
  AddPage(&m_protokoll);
  AddPage(&m_allgDaten);
  AddPage(&m_berichte);
}

void CDarstellOptionenPSheet::OptionenLookup(CResourceSea* sea, int mode) {
  if (m_kurven.m_zusatzText.IsEmpty())
    m_kurven.m_zusatzText = L"-";
  if (sea) {
    const auto m = static_cast<lookup::mode>(mode);
    const wchar_t* legende = L"DarstellOptionen-Kurven-Legende";
    sea->LookupInt(m, legende, m_kurven.m_pruefstand, 0);
    sea->LookupInt(m, legende, m_kurven.m_seriennummer, 1);
    sea->LookupInt(m, legende, m_kurven.m_typ, 2);
    sea->LookupInt(m, legende, m_kurven.m_zeitpunkt, 3);
    sea->LookupInt(m, legende, m_kurven.m_ursprung, 4);
    sea->LookupInt(m, legende, m_kurven.m_datenName, 5);
    sea->LookupInt(m, legende, m_kurven.m_zusatzInfo, 6);
    sea->LookupString(m, legende, m_kurven.m_zusatzText, 7);
    sea->LookupInt(m, legende, m_kurven.m_kurvenNameInTiteln, 8);
    sea->LookupInt(m, legende, m_kurven.m_spektrenAufBezugswelle, 9);

    const wchar_t* text = L"DarstellOptionen-Protokoll-Text";
    sea->LookupInt(m, text, m_protokoll.m_werte, 0);
    sea->LookupInt(m, text, m_protokoll.m_grenzen, 1);
    sea->LookupInt(m, text, m_protokoll.m_positionen, 2);
    sea->LookupInt(m, text, m_protokoll.m_messungId, 3);
    sea->LookupInt(m, text, m_protokoll.m_tabellenkopf, 4);
    sea->LookupInt(m, text, m_protokoll.m_mwStdAbw, 5);

    // Value 0 is no longer used: written as 0, read into nothing.
    const wchar_t* weitere = L"DarstellOptionen-Protokoll-Weitere";
    int unbenutzt = 0;
    sea->LookupInt(m, weitere, unbenutzt, 0);
    sea->LookupInt(m, weitere, m_protokoll.m_tabellenWert, 1);
    sea->LookupInt(m, weitere, m_protokoll.m_nachkommastellen, 2);

    const wchar_t* label = L"DarstellOptionen-Protokoll-MvdLabel";
    sea->LookupInt(m, label, m_protokoll.m_beschriftungMode, 0);
    sea->LookupInt(m, label, m_protokoll.m_beschriftungKanal, 1);
    sea->LookupInt(m, label, m_protokoll.m_beschriftungInstrument, 2);
    sea->LookupInt(m, label, m_protokoll.m_beschriftungSensor, 3);

    const wchar_t* allg = L"DarstellOptionen-AllgDaten";
    sea->LookupInt(m, allg, m_allgDaten.m_bezeichnungVoran, 0);
    sea->LookupInt(m, allg, m_allgDaten.m_uebereinander, 1);
    sea->LookupInt(m, allg, m_allgDaten.m_tabellenSpalten, 2);
    sea->LookupInt(m, allg, m_allgDaten.m_zusammenfassung, 3);
    sea->LookupInt(m, allg, m_allgDaten.m_laufendeNummer, 4);

    const wchar_t* spektro = L"DarstellOptionen-Spektrogramme";
    sea->LookupInt(m, spektro, m_spektrogramme.m_alleMessungenLaden, 0);
    sea->LookupInt(m, spektro, m_spektrogramme.m_zeitachse, 1);

    const wchar_t* berichte = L"DarstellOptionen-Berichte";
    sea->LookupInt(m, berichte, m_berichte.m_projektFormat, 0);
    sea->LookupString(m, berichte, m_berichte.m_format, 1);
  }
  OptionenUebernehmen();
}

CString CDarstellOptionenPSheet::ZahlenFormatFuer(int decimals) {
  CString format;
  format.Format(L"%%5.%df", std::clamp(decimals, 0, 15));
  return format.Left(CDarstellOptionenProtokollPP::kFormatLaenge);
}

void CDarstellOptionenPSheet::OptionenUebernehmen() {
  const auto bit = [](int option, std::uint32_t value) { return option ? value : 0u; };
  const CDarstellOptionenKurvenPP& k = m_kurven;
  m_legendenWort = bit(k.m_ursprung, 0x1) | bit(k.m_seriennummer, 0x2) | bit(k.m_zeitpunkt, 0x4) |
                   bit(k.m_typ, 0x8) | bit(k.m_pruefstand, 0x10) | bit(k.m_datenName, 0x20) |
                   bit(k.m_zusatzInfo, 0x40) | bit(k.m_kurvenNameInTiteln, 0x400) |
                   bit(k.m_spektrenAufBezugswelle, 0x800);
  m_legendenText = k.m_zusatzText;

  const CDarstellOptionenProtokollPP& p = m_protokoll;
  m_einzelwertTextWort = bit(p.m_werte, 0x1) | bit(p.m_grenzen, 0x2) | bit(p.m_positionen, 0x4) |
                         bit(p.m_messungId, 0x8) | bit(p.m_tabellenkopf, 0x10) | bit(p.m_mwStdAbw, 0x20);
  m_beschriftungsWort = bit(p.m_beschriftungMode, 0x1) | bit(p.m_beschriftungKanal, 0x2) |
                        bit(p.m_beschriftungInstrument, 0x4) | bit(p.m_beschriftungSensor, 0x8);
  m_protokoll.m_zahlenFormat = ZahlenFormatFuer(p.m_nachkommastellen);
  m_zahlenFormat = m_protokoll.m_zahlenFormat;
}

void CDarstellOptionenPSheet::WorteSetzen(std::uint32_t legend, const CString& legendText, std::uint32_t textWord,
                                          std::uint32_t labelWord, const CString& numberFormat) {
  m_legendenWort = legend;
  m_legendenText = legendText;
  m_einzelwertTextWort = textWord;
  m_beschriftungsWort = labelWord;
  m_zahlenFormat = numberFormat.Left(CDarstellOptionenProtokollPP::kFormatLaenge);
}

// Whatever the answer, pages that were left keep their values, so the words
// follow them.
INT_PTR CDarstellOptionenPSheet::DoModal() {
  m_psh.nStartPage = static_cast<UINT>(std::max(m_startSeite, 0));
  const INT_PTR result = CPropertySheet::DoModal();
  OptionenUebernehmen();
  return result;
}

BOOL CDarstellOptionenPSheet::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (m_startSeite >= 0 && m_startSeite < GetPageCount())
    SetActivePage(m_startSeite);
  return result;
}

void CDarstellOptionenPSheet::OnDestroy() {
  OptionenUebernehmen();
  CPropertySheet::OnDestroy();
}
