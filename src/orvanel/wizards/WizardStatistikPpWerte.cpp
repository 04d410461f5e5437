// The statistics wizard's values page: one row per item with its count,
// range, unit, mean and deviation, a check mark for taking part and the
// colours of its values and limits.
#include "orvanel/wizards/WizardStatistikPpWerte.h"

#include <fannulo/SeaBase.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/SigCurve.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairsTm.h>
#include <varnholt/format/Palvorn.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/wizards/StatistikEintrag.h"
#include "orvanel/wizards/StatistikExport.h"
#include "orvanel/wizards/StatistikZeilen.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "orvanel/wizards/WizardStatistikPpGrafik.h"
#include "orvanel/wizards/WizardStatistikPpTabelle.h"
#include "resource.h"

namespace {

constexpr COLORREF kSchwarz = RGB(0, 0, 0);
constexpr COLORREF kWeiss = RGB(255, 255, 255);

struct WerteSpalte {
  UINT titel;  // 0: two blanks
  int format;
  int breite;
};
const WerteSpalte kWerteSpalten[] = {
    {IDS_STATISTIK_SPALTE_BEZEICHNUNG, LVCFMT_LEFT, 100}, {IDS_STATISTIK_SPALTE_ANZAHL, LVCFMT_RIGHT, 49},
    {IDS_STATISTIK_SPALTE_MIN, LVCFMT_RIGHT, 50},          {IDS_STATISTIK_SPALTE_MAX, LVCFMT_RIGHT, 50},
    {0, LVCFMT_CENTER, 40},                                {IDS_STATISTIK_SPALTE_MITTEL, LVCFMT_RIGHT, 60},
    {IDS_STATISTIK_SPALTE_STDABW, LVCFMT_RIGHT, 60},       {IDS_STATISTIK_SPALTE_FARBE, LVCFMT_CENTER, 50},
    {IDS_STATISTIK_SPALTE_GRENZE, LVCFMT_CENTER, 50}};

constexpr int kFarbSpalte = 7;
constexpr int kGrenzSpalte = 8;

void Faerben(CSignal* curve, int colour) {
  if (curve)
    curve->SetColor(colour);
}

}  // namespace

BEGIN_MESSAGE_MAP(CWizardStatistikPpWerte, CPropertyPage)
ON_NOTIFY(NM_CLICK, IDC_STW_LISTE, OnKlick)
ON_CBN_SELCHANGE(IDC_STW_WERTFARBE, OnWertFarbe)
ON_CBN_SELCHANGE(IDC_STW_GRENZFARBE, OnGrenzFarbe)
ON_BN_CLICKED(IDC_STW_GRAFIK, OnGrafik)
ON_BN_CLICKED(IDC_STW_TABELLE, OnTabelle)
ON_BN_CLICKED(IDC_STW_EXPORT, OnExport)
END_MESSAGE_MAP()

CWizardStatistikPpWerte::CWizardStatistikPpWerte(CWizardStatistikPS* sheet) : m_pSheet(sheet) {
  {
    CSwitchResourceDefault source(OrvanelDLL.hModule);
    Construct(IDD_WIZARD_STATISTIK_WERTE, 0);
  }
  m_psp.dwFlags &= ~PSP_HASHELP;
}

CWizardStatistikPpWerte::~CWizardStatistikPpWerte() = default;

void CWizardStatistikPpWerte::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_STW_LISTE, m_liste);
  DDX_Control(dx, IDC_STW_WERTFARBE, m_wertCombo);
  DDX_Control(dx, IDC_STW_GRENZFARBE, m_grenzCombo);
}

BOOL CWizardStatistikPpWerte::OnInitDialog() {
  for (unsigned i = 0; i < kFarben; ++i)
    m_farben[i] = Farbtabellen::PersoltFarbe(static_cast<int>(i));
  CPropertyPage::OnInitDialog();
  m_liste.SetFullRowSelect();
  int column = 0;
  for (const WerteSpalte& spalte : kWerteSpalten)
    m_liste.InsertColumn(column++, spalte.titel ? LoadDllString(spalte.titel) : CString(L"  "), spalte.format,
                         spalte.breite);
  m_liste.AutosizeColumnWidth(-1);
  for (CWizardFarbCombo* combo : {&m_wertCombo, &m_grenzCombo}) {
    combo->FarbenSetzen(m_farben, kFarben);
    combo->NummernFuellen(kFarben);
  }
  m_wertCombo.SetCurSel(m_wertFarbe);
  m_grenzCombo.SetCurSel(m_grenzFarbe);
  CombosFreigeben(false);
  return TRUE;
}

void CWizardStatistikPpWerte::CombosFreigeben(bool on) {
  for (UINT id : {IDC_STW_WERTFARBE, IDC_STW_GRENZFARBE, IDC_STW_WERTFARBE_LABEL, IDC_STW_GRENZFARBE_LABEL})
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
      control->EnableWindow(on);
}

CStatistikEintrag* CWizardStatistikPpWerte::ZeilenEintrag(int row) {
  return StatistikZeilen::EintragDerZeile(m_liste, *m_pSheet, row);
}

void CWizardStatistikPpWerte::ListeFuellen() {
  StatistikZeilen::Fuellen(m_liste, *m_pSheet, [this](CStatistikEintrag* item) { ZeileEinfuegen(item); });
}

// Lower bound by name: among equal names the newest row is first.
int CWizardStatistikPpWerte::ZeileEinfuegen(CStatistikEintrag* item) {
  int low = 0;
  int high = m_liste.GetItemCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const CStatistikEintrag* other = ZeilenEintrag(middle);
    if (other && CompareOrdinal(other->m_name, item->m_name) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  ZeileAnlegen(item, low);
  return low;
}

// Colours outside the table are shown on white.
void CWizardStatistikPpWerte::FarbZelle(int row, int column, int colour, bool limit) {
  if (limit && colour < 1) {
    m_liste.SetItemText(row, column, L"--", kSchwarz, kWeiss);
    return;
  }
  CString text;
  text.Format(L"%d", colour);
  const COLORREF background = colour >= 0 && static_cast<unsigned>(colour) < kFarben ? m_farben[colour] : kWeiss;
  m_liste.SetItemText(row, column, text, kSchwarz, background);
}

void CWizardStatistikPpWerte::ZeileAnlegen(CStatistikEintrag* item, int row) {
  m_liste.InsertItem(row, item->m_name, item);
  m_liste.SetCheckbox(row, 0, item->m_aktiv ? 1 : 0);
  const long long count = item->m_pWerteZeit ? static_cast<long long>(item->m_pWerteZeit->NPaare()) : 0;
  CString text;
  text.Format(L"%I64d", count);
  m_liste.SetItemText(row, 1, text);
  if (count <= 0)
    return;
  m_liste.SetItemText(row, 2, item->m_minimum, nullptr);
  m_liste.SetItemText(row, 3, item->m_maximum, nullptr);
  m_liste.SetItemText(row, 4, item->m_einheit);
  if (!item->m_hatStatistik)
    return;
  m_liste.SetItemText(row, 5, item->m_mittelwert, nullptr);
  m_liste.SetItemText(row, 6, item->m_abweichung, nullptr);
  FarbZelle(row, kFarbSpalte, item->m_wertFarbe, false);
  FarbZelle(row, kGrenzSpalte, item->m_grenzFarbe, true);
}

void CWizardStatistikPpWerte::HaekchenUebernehmen() {
  if (!m_liste.GetSafeHwnd())
    return;
  for (int row = 0; row < m_liste.GetItemCount(); ++row)
    if (CStatistikEintrag* item = ZeilenEintrag(row))
      item->m_aktiv = item->m_hatStatistik && m_liste.GetCheckbox(row, 0) == 1 ? 1 : 0;
}

void CWizardStatistikPpWerte::ZeileGewaehlt() {
  const CStatistikEintrag* item = ZeilenEintrag(m_liste.GetSelectedItem());
  if (!item) {
    CombosFreigeben(false);
    return;
  }
  m_wertFarbe = item->m_wertFarbe;
  m_grenzFarbe = item->m_grenzFarbe;
  CombosFreigeben(true);
  m_wertCombo.SetCurSel(m_wertFarbe);
  m_grenzCombo.SetCurSel(m_grenzFarbe);
  m_wertCombo.Invalidate();
  m_grenzCombo.Invalidate();
}

void CWizardStatistikPpWerte::OnKlick(NMHDR*, LRESULT* result) {
  ZeileGewaehlt();
  *result = 0;
}

void CWizardStatistikPpWerte::WertFarbeWaehlen(int colour) {
  m_wertFarbe = colour;
  const int row = m_liste.GetSelectedItem();
  if (CStatistikEintrag* item = ZeilenEintrag(row)) {
    item->m_wertFarbe = colour;
    Faerben(item->m_pWerteIndex.get(), colour);
    Faerben(item->m_pWerteZeit.get(), colour);
    Faerben(item->m_pWerteVerteilung.get(), colour);
    Faerben(item->m_pSummenhaeufigkeit.get(), colour);
    FarbZelle(row, kFarbSpalte, colour, false);
  }
  m_liste.SetNoSelection();
}

void CWizardStatistikPpWerte::GrenzFarbeWaehlen(int colour) {
  m_grenzFarbe = colour;
  const int row = m_liste.GetSelectedItem();
  if (CStatistikEintrag* item = ZeilenEintrag(row)) {
    item->m_grenzFarbe = colour;
    Faerben(item->m_pGrenzenIndex.get(), colour);
    Faerben(item->m_pGrenzenZeit.get(), colour);
    Faerben(item->m_pGrenzenVerteilung.get(), colour);
    FarbZelle(row, kGrenzSpalte, colour, true);
  }
  m_liste.SetNoSelection();
}

void CWizardStatistikPpWerte::OnWertFarbe() {
  const int selected = m_wertCombo.GetCurSel();
  if (selected != CB_ERR)
    WertFarbeWaehlen(selected);
  m_wertCombo.Invalidate();
}

void CWizardStatistikPpWerte::OnGrenzFarbe() {
  const int selected = m_grenzCombo.GetCurSel();
  if (selected != CB_ERR)
    GrenzFarbeWaehlen(selected);
  m_grenzCombo.Invalidate();
}

BOOL CWizardStatistikPpWerte::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  static_cast<CPropertySheet*>(m_pSheet)->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  const BOOL writable = CSeaBase::GlobalWriteProtectionStatus() >= 3;
  for (UINT id : {IDC_STW_GRAFIK, IDC_STW_TABELLE})
    if (CWnd* button = GetDlgItem(static_cast<int>(id)))
      button->EnableWindow(writable);
  ListeFuellen();
  return result;
}

LRESULT CWizardStatistikPpWerte::OnWizardBack() {
  HaekchenUebernehmen();
  return 0;
}

LRESULT CWizardStatistikPpWerte::OnWizardNext() {
  HaekchenUebernehmen();
  if (!m_pSheet->DialogGrafik().IrgendeineGrafik())
    m_pSheet->DialogGrafik().DoModal();
  m_pSheet->DialogTabelle().TabelleUndLegendeAnzeigen();
  return 0;
}

void CWizardStatistikPpWerte::GrafikZuordnen() { m_pSheet->DialogGrafik().DoModal(); }

void CWizardStatistikPpWerte::TabelleAusgeben() { m_pSheet->DialogTabelle().DoModal(); }

void CWizardStatistikPpWerte::ExcelExportieren() { StatistikExport::Exportieren(*m_pSheet, this); }
