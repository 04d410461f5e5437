#include "orvanel/rapport/GtrArLuRapport.h"

#include <fannulo/ResourceSea.h>

#include <memory>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/Rapport.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuRapport, CGtrArLuSeite)

BEGIN_MESSAGE_MAP(CGtrArLuRapport, CGtrArLuSeite)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGtrArLuRapport::CGtrArLuRapport(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_RAPPORT), m_dispatcher(dispatcher) {}

// A sea still open is written as it is (when changed), a read-only file
// only with the user's consent; the lists are not rebuilt.
CGtrArLuRapport::~CGtrArLuRapport() {
  if (m_pModul && SeeDarfSchreiben())
    m_Speicher.Schliessen(m_pModul->SaveCompleteLayouts(), m_pModul->SaveAsUnicode());
}

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuRapport::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_RAPPORT_COMBO, ETSLayout::GrowWidth).Stretch());
  return result;
}

bool CGtrArLuRapport::RapportSeeOeffnen(CGtrArchivLumetra* module) {
  m_pModul = module;
  if (!module)
    return false;
  m_Speicher.Binden(module->ApplicationSea(), module->ProjectPath(), module);
  return m_Speicher.Oeffnen();
}

// Borrowed projects keep their Rapports where they came from.
bool CGtrArLuRapport::SeeDarfSchreiben() const { return !m_pModul || m_pModul->BorrowedProjects() == 0; }

void CGtrArLuRapport::OnDestroy() {
  if (m_pModul)
    RapportSeeSpeichern();
  CGtrArLuSeite::OnDestroy();
}

bool CGtrArLuRapport::RapportSeeSpeichern() {
  if (!SeeDarfSchreiben())
    return true;
  const bool sediment = m_pModul ? m_pModul->SaveCompleteLayouts() : false;
  const bool unicode = m_pModul ? m_pModul->SaveAsUnicode() : true;
  return m_Speicher.Speichern(sediment, unicode);
}

void CGtrArLuRapport::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString optionen = instance + L"-RapportOptionen";
  for (int i = 0; i < kAnzahlOptionen; ++i) {
    // Value 4 is reserved: written as 0, never read.
    int value = i == kReserviert ? 0 : m_optionen[i];
    sea->LookupInt(lookupMode, optionen, value, static_cast<std::size_t>(i));
    if (i != kReserviert)
      m_optionen[i] = value;
  }
  sea->LookupInt(lookupMode, instance + L"-ZusatzErsetzung1", m_zusatz1, 0);
  sea->LookupString(lookupMode, instance + L"-ZusatzErsetzung1", m_zusatzText1, 1);
  sea->LookupInt(lookupMode, instance + L"-ZusatzErsetzung2", m_zusatz2, 0);
  sea->LookupString(lookupMode, instance + L"-ZusatzErsetzung2", m_zusatzText2, 1);
  // At FileSave the store follows the options.
  if (lookupMode == lookup::write)
    RapportSeeSpeichern();
}

bool CGtrArLuRapport::StarteRapport(const wchar_t* name, bool first, bool second, std::uint32_t parameter) {
  m_starts.push_back({name ? name : L"", first, second, parameter});
  if (!FensterExistiert())
    return false;
  if (m_pModul)
    m_pModul->RapportBeginnt();
  m_laeuft = true;
  m_laeuft = false;
  if (m_pModul)
    m_pModul->RapportBeendet();
  return true;
}

int CGtrArLuRapport::RapportLaeuftAbbruchFragen() { return 7; }

bool CGtrArLuRapport::RapportSeeLaden(const wchar_t* file) {
  if (!file || !*file)
    return false;
  const bool sediment = m_pModul ? m_pModul->SaveCompleteLayouts() : false;
  const bool unicode = m_pModul ? m_pModul->SaveAsUnicode() : true;
  if (!m_Speicher.Laden(file, sediment, unicode))
    return false;
  if (FensterExistiert())
    ComboNeuFuellen();
  if (m_pModul)
    m_pModul->LayoutsRapportsGeaendert();
  return true;
}

// Every Rapport of the store, none selected.
void CGtrArLuRapport::ComboNeuFuellen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RAPPORT_COMBO));
  if (!combo)
    return;
  combo->ResetContent();
  for (CRapport* rapport : m_Speicher.m_Liste.Rapports())
    combo->SetItemDataPtr(combo->AddString(rapport->m_Name), rapport);
  combo->SetWindowText(L"");
  combo->SetCurSel(-1);
}

void CGtrArLuRapport::RapportsInComboBox(CComboBox* combo, const wchar_t* name, unsigned mask) {
  if (!combo)
    return;
  combo->ResetContent();
  if (m_pModul && m_pModul->GelieheneProjekte()) {
    for (const auto& borrowed : m_pModul->BorrowedRapports())
      combo->AddString(borrowed.first);
  } else {
    for (CRapport* rapport : m_Speicher.Auswahl(mask))
      combo->SetItemDataPtr(combo->AddString(rapport->m_Name), rapport);
  }
  if (name && *name)
    combo->SelectString(-1, name);
}

bool CGtrArLuRapport::RapportsAuflisten(std::vector<std::pair<CString, int>>& list) {
  m_Speicher.Auflisten(list);
  return !list.empty();
}

int CGtrArLuRapport::RapportNamenAuflisten(std::vector<CString>& names) const {
  if (m_pModul && m_pModul->GelieheneProjekte()) {
    names.clear();
    for (const auto& borrowed : m_pModul->BorrowedRapports())
      names.push_back(borrowed.first);
    return static_cast<int>(names.size());
  }
  return m_Speicher.NamenAuflisten(names);
}

void CGtrArLuRapport::RapportSollDrucken(bool print) { m_optionen[kNichtDrucken] = print ? 0 : 1; }

void CGtrArLuRapport::RapportEditorSchliessen() { ++m_editorSchliessen; }

CRapport* CGtrArLuRapport::RapportZuNummer(int number) const { return m_Speicher.m_Liste.RapportZuNummer(number); }
