#include "orvanel/db/GtrArLuSQL.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuSQL, CGtrArLuSeite)

CGtrArLuSQL::CGtrArLuSQL() : CGtrArLuSeite(IDD_GTRARLU_SQL) {}

CGtrArLuSQL::~CGtrArLuSQL() = default;

// The controls built so far fill the page as the sheet grows.
BOOL CGtrArLuSQL::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  SetLayout(
      ETSLayout::CLayoutPane(ETSLayout::Vertical).Space(18).Item(IDC_SQL_STATUS, ETSLayout::GrowWidth).Stretch());
  return result;
}

void CGtrArLuSQL::ModulAnbinden(CGtrArchivLumetra* module) { m_pModul = module; }

void CGtrArLuSQL::SeaLookup(int mode) { m_seaLookups.push_back(mode); }

bool CGtrArLuSQL::VerbindungOk() { return false; }
void CGtrArLuSQL::VerbindungAuswaehlen() {}
void CGtrArLuSQL::VerbindungAuswaehlen(const wchar_t*) {}
bool CGtrArLuSQL::DatenbankOeffnen() { return false; }
int CGtrArLuSQL::DatenbankAssistentRufen() { return 0; }
void CGtrArLuSQL::OnSchnellabfrage() {}
void CGtrArLuSQL::SchnellabfrageStarten(CYmbraMeasurementInfoItemContainer&, const COstrelConnectionInfo&) {}
void CGtrArLuSQL::IdentsLaden(const std::set<int>&) {}
void CGtrArLuSQL::DatenbankMessungenEntfernen() { ++m_entfernen; }
bool CGtrArLuSQL::ArchivPfadNachfragen(CString&) { return false; }
bool CGtrArLuSQL::ArchivSuchpfadeOrganisieren() { return false; }
void CGtrArLuSQL::AbfrageHakenLoeschen() { ++m_hakenLoeschen; }
void CGtrArLuSQL::AbfrageHakenSetzen(int measurementId) { m_hakenGesetzt.push_back(measurementId); }

int CGtrArLuSQL::Fehlerliste(int, CResultDbErrorInfoService::FehlerList&, CResultDbErrorInfoService::FehlerReservoir&) {
  return 0;
}

bool CGtrArLuSQL::ModeErgebnisse(int, std::map<int, int>&) { return false; }
