#include "orvanel/rapport/GtrArLuRapport.h"

#include <fannulo/ResourceSea.h>

#include <memory>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuRapport, CGtrArLuSeite)

CGtrArLuRapport::CGtrArLuRapport(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_RAPPORT), m_dispatcher(dispatcher) {}

CGtrArLuRapport::~CGtrArLuRapport() = default;

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuRapport::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(ETSLayout::CLayoutPane(ETSLayout::Vertical).Item(IDC_RAPPORT_COMBO, ETSLayout::GrowWidth).Stretch());
  return result;
}

bool CGtrArLuRapport::RapportSeeOeffnen(CGtrArchivLumetra* module) {
  m_pModul = module;
  return true;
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
  auto sea = std::make_unique<CResourceSea>(4001);
  return sea->Create(file, true);
}

void CGtrArLuRapport::RapportsInComboBox(CComboBox*, const wchar_t*, unsigned) {}

void CGtrArLuRapport::RapportSollDrucken(bool print) { m_optionen[kNichtDrucken] = print ? 0 : 1; }

bool CGtrArLuRapport::RapportsAuflisten(std::vector<std::pair<CString, int>>& list) {
  list.clear();
  return false;
}

void CGtrArLuRapport::RapportEditorSchliessen() { ++m_editorSchliessen; }

CRapport* CGtrArLuRapport::RapportZuNummer(int) const { return nullptr; }
