// The statistics wizard's table dialog.
#include "orvanel/wizards/WizardStatistikPpTabelle.h"

#include <zandrel/GraphMod.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>

#include <utility>

#include "orvanel/OrvanelModule.h"
#include "orvanel/wizards/StatistikTabelle.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "resource.h"

namespace {

// The switches of columns 0..11.
const UINT kSchalter[CWizardStatistikPpTabelle::kSpalten] = {
    IDC_STA_T_NAME,       IDC_STA_T_TYP,        IDC_STA_T_PRUEFSTAND, IDC_STA_T_ZUSTAND,
    IDC_STA_T_KANAL,      IDC_STA_T_LOCATION,   IDC_STA_T_INSTRUMENT, IDC_STA_T_PARAMETER,
    IDC_STA_T_MITTELWERT, IDC_STA_T_ABWEICHUNG, IDC_STA_T_MINIMUM,    IDC_STA_T_MAXIMUM};

const wchar_t* const kBeschriftungsTexte[CWizardStatistikPpTabelle::kBeschriftungen] = {
    L"Name",    L"Typ",      L"Prüfstand",  L"Prüfzustand",
    L"Kanal (Instanz)", L"Location", L"Instrument", L"Parameter"};

// Drops a module the output cannot fill from the box.
void TabellenModulEntfernen(CDatenBox& box, const CString& code, CGraphMod* module) {
  if (module)
    box.ZuordnungLoesen(module);
  else
    box.GraphModEntfernen(code);
}

}  // namespace

BEGIN_MESSAGE_MAP(CWizardStatistikPpTabelle, CDialog3d)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STA_T_NAME, IDC_STA_T_MAXIMUM, OnSpalte)
ON_BN_CLICKED(IDC_STA_T_TABELLE, OnTabelle)
ON_BN_CLICKED(IDC_STA_T_LEGENDE, OnLegende)
END_MESSAGE_MAP()

CWizardStatistikPpTabelle::CWizardStatistikPpTabelle(CWizardStatistikPS* sheet)
    : CDialog3d(OrvanelDLL, IDD_WIZARD_STATISTIK_TABELLE), m_pSheet(sheet) {
  SchalterAusMaske();
}

CWizardStatistikPpTabelle::~CWizardStatistikPpTabelle() {
  if (m_icon)
    DestroyIcon(m_icon);
}

void CWizardStatistikPpTabelle::SchalterAusMaske() {
  for (int i = 0; i < kSpalten; ++i)
    m_spalten[i] = (m_spaltenMaske >> i) & 1;
}

void CWizardStatistikPpTabelle::MaskeAusSchaltern() {
  int mask = 0;
  for (int i = 0; i < kSpalten; ++i)
    if (m_spalten[i])
      mask |= 1 << i;
  m_spaltenMaske = mask;
}

void CWizardStatistikPpTabelle::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  for (int i = 0; i < kSpalten; ++i)
    DDX_Check(dx, static_cast<int>(kSchalter[i]), m_spalten[i]);
  DDX_Check(dx, IDC_STA_T_KOPF, m_tabellenKopf);
  DDX_Control(dx, IDC_STA_T_SPALTE, m_spaltenCombo);
}

BOOL CWizardStatistikPpTabelle::OnInitDialog() {
  SchalterAusMaske();
  const BOOL result = CDialog3d::OnInitDialog();
  if (!m_icon)
    m_icon = static_cast<HICON>(
        LoadImageW(OrvanelDLL.hResource, MAKEINTRESOURCEW(IDI_GRUPPE_GEZEIGT), IMAGE_ICON, 16, 16, 0));
  for (UINT id : {IDC_STA_T_TABELLE, IDC_STA_T_LEGENDE})
    if (CWnd* button = GetDlgItem(static_cast<int>(id)))
      button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icon));
  m_spaltenCombo.ResetContent();
  for (const wchar_t* text : kBeschriftungsTexte)
    m_spaltenCombo.AddString(text);
  if (m_beschriftungsSpalte < 0 || m_beschriftungsSpalte >= kBeschriftungen)
    m_beschriftungsSpalte = 0;
  m_spaltenCombo.SetCurSel(m_beschriftungsSpalte);
  m_tabelleGebaut = false;
  m_legendeGebaut = false;
  return result;
}

void CWizardStatistikPpTabelle::OnSpalte(UINT) {
  UpdateData(TRUE);
  MaskeAusSchaltern();
  m_tabelleGebaut = false;
}

void CWizardStatistikPpTabelle::SpalteUebernehmen() {
  if (m_spaltenCombo.GetSafeHwnd()) {
    const int choice = m_spaltenCombo.GetCurSel();
    if (choice >= 0 && choice < kBeschriftungen)
      m_beschriftungsSpalte = choice;
  }
}

void CWizardStatistikPpTabelle::OnTabelle() {
  UpdateData(TRUE);
  TabelleAnzeigen();
}

void CWizardStatistikPpTabelle::OnLegende() {
  UpdateData(TRUE);
  SpalteUebernehmen();
  LegendeAnzeigen();
}

void CWizardStatistikPpTabelle::OnOK() {
  UpdateData(TRUE);
  if (!m_tabelleGebaut)
    TabelleAnzeigen();
  if (!m_legendeGebaut) {
    SpalteUebernehmen();
    LegendeAnzeigen();
  }
  CDialog3d::OnOK();
}

std::vector<CStatistikEintrag*> CWizardStatistikPpTabelle::Eintraege() const {
  std::vector<CStatistikEintrag*> items;
  for (const auto& item : m_pSheet->EintragListe())
    items.push_back(item.get());
  return items;
}

void CWizardStatistikPpTabelle::TabelleAnzeigen() {
  if (!m_pSheet->TabelleAktiv())
    return;
  MaskeAusSchaltern();
  const std::vector<CStatistikEintrag*> items = Eintraege();
  const bool heading = m_tabellenKopf != 0;
  const CString whole =
      StatistikTabelle::Bauen(items, static_cast<unsigned>(m_spaltenMaske), heading, m_kopfZeile);
  CDatenBox& box = m_pSheet->BoxTabelle();
  for (const auto& [code, module] : box.Zuordnungen()) {
    if (module && module->IsKindOf(RUNTIME_CLASS(CGKeysTextBox))) {
      auto* keys = static_cast<CGKeysTextBox*>(module);
      keys->ClearKeys(nullptr);
      keys->ErsteZeileAbsetzen(heading ? 1 : 0);
      if (heading)
        keys->AddColorIndexKey(m_kopfZeile, 0, nullptr, false);
      for (CStatistikEintrag* item : items)
        if (item->m_aktiv)
          keys->AddColorIndexKey(item->m_tabellenZeile, item->m_wertFarbe, nullptr, false);
      keys->AddKeysCompleted();
    } else if (module && module->IsKindOf(RUNTIME_CLASS(CGTextBox))) {
      static_cast<CGTextBox*>(module)->SetTextStr(whole);
    } else {
      TabellenModulEntfernen(box, code, module);
    }
  }
  m_tabelleGebaut = true;
}

CString CWizardStatistikPpTabelle::Beschriftung(const CStatistikEintrag& item) const {
  const int column = m_beschriftungsSpalte >= 0 && m_beschriftungsSpalte < kBeschriftungen ? m_beschriftungsSpalte : 0;
  return StatistikTabelle::SpaltenText(item, column);
}

void CWizardStatistikPpTabelle::LegendeAnzeigen() {
  if (!m_pSheet->LegendeAktiv())
    return;
  CDatenBox& box = m_pSheet->BoxLegende();
  for (const auto& [code, module] : box.Zuordnungen()) {
    if (!module || !module->IsKindOf(RUNTIME_CLASS(CGKeysTextBox))) {
      TabellenModulEntfernen(box, code, module);
      continue;
    }
    auto* keys = static_cast<CGKeysTextBox*>(module);
    keys->ClearKeys(nullptr);
    for (const auto& item : m_pSheet->EintragListe()) {
      if (!item->m_aktiv)
        continue;
      const CString caption = Beschriftung(*item);
      keys->AddColorIndexKey(caption, item->m_wertFarbe, nullptr, false);
      if (item->m_grenzFarbe >= 1)
        keys->AddColorIndexKey(caption + L" (lim)", item->m_grenzFarbe, nullptr, false);
    }
    keys->AddKeysCompleted();
  }
  m_legendeGebaut = true;
}

void CWizardStatistikPpTabelle::TabelleUndLegendeAnzeigen() {
  TabelleAnzeigen();
  LegendeAnzeigen();
}
