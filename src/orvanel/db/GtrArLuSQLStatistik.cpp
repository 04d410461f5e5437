// The database page's statistics wizard: made on first use, bound to the
// page's connection and shown modeless each time it is opened.
#include "orvanel/db/GtrArLuSQL.h"

#include "orvanel/OrvanelModule.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "resource.h"

void CGtrArLuSQL::StatistikLoeschen::operator()(CWizardStatistikPS* sheet) const { delete sheet; }

// The wizard takes the checked measurements itself; the table is not used.
void CGtrArLuSQL::StatistikAktion(CTemporaryTable& /*table*/) { StatistikAssistentStarten(); }

void CGtrArLuSQL::StatistikAssistentStarten() {
  if (!m_pStatistik) {
    m_pStatistik.reset(new CWizardStatistikPS(m_pModul, this, IDS_STATISTIK_ASSISTENT, nullptr, 0));
    m_pStatistik->SetWizardMode();
  }
  m_pStatistik->DatenbankAnbinden(m_verbindungsdaten);
  if (!m_pStatistik->GetSafeHwnd())
    m_pStatistik->Create(AfxGetMainWnd());
  else
    m_pStatistik->BringWindowToTop();
  AbfrageDialogVerbergen();
  m_pStatistik->Neustart();
}
