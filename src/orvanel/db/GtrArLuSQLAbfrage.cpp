// The database page's query dialog: made on first use with the page's
// actions, shown modeless, and the operations others reach it through.
#include "orvanel/db/GtrArLuSQL.h"

#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/tables/TemporaryTable.h>

#include <list>
#include <utility>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/wizards/WizardAbVergleichPS.h"
#include "orvanel/wizards/WizardSpektralExtraktion.h"
#include "resource.h"

namespace {

CQueryDialogAction Aktion(UINT caption, UINT tooltip, int disabled) {
  CQueryDialogAction action;
  action.caption = caption ? LoadDllString(caption) : CString();
  action.tooltip = tooltip ? LoadDllString(tooltip) : CString();
  action.disabled = disabled;
  return action;
}


template <class A>
CArgDelegate<A> Bind(CGtrArLuSQL* page, void (CGtrArLuSQL::*member)(A)) {
  return CArgDelegate<A>(new CClientArgDelegate_Imp<CGtrArLuSQL, A>(page, member));
}

}  // namespace

// The wizard entries in the order the menu lists them, each with its
// operation.
CTirrelQueryDialog::CActionList CGtrArLuSQL::AktionenBauen() {
  using Handler = void (CGtrArLuSQL::*)(CTemporaryTable&);
  const std::pair<UINT, Handler> entries[] = {
      {IDS_SQL_AB_VERGLEICH, &CGtrArLuSQL::AbVergleichStarten},
      {IDS_EZAKEWE_AUSWERTUNG, &CGtrArLuSQL::AuswertungStarten},
      {IDS_SQL_SPEKTRALWERTE, &CGtrArLuSQL::SpektralExtraktionStarten},
      {IDS_SQL_SERIENNUMMERN, &CGtrArLuSQL::SeriennummernAbfrage},
      {IDS_SQL_FEHLERCODES, &CGtrArLuSQL::FehlercodeAbfrage},
      {IDS_SQL_DIREKTE_ABFRAGE, &CGtrArLuSQL::DirekteAbfrage},
      {IDS_SQL_ZUSATZINFOS, &CGtrArLuSQL::ZusatzinfosEditieren},
      {IDS_SQL_NAMENSZUSATZ, &CGtrArLuSQL::LadenMitNamenszusatz},
      {IDS_SQL_STATISTIK, &CGtrArLuSQL::StatistikAktion},
  };
  CTirrelQueryDialog::CActionList actions;
  for (const auto& [caption, handler] : entries) {
    actions.push_back(Aktion(caption, 0, 0));
    actions.back().callback = Bind<CTemporaryTable&>(this, handler);
  }
  return actions;
}

void CGtrArLuSQL::AbfrageDialogAnlegen() {
  if (m_pAbfrageDialog)
    return;
  CWaitCursor wait;
  std::list<CString> rapports;
  if (m_pModul && m_pModul->RapportSeite()) {
    std::vector<CString> names;
    m_pModul->RapportSeite()->RapportNamenAuflisten(names);
    rapports.assign(names.begin(), names.end());
  }
  CQueryDialogAction load = Aktion(0, IDS_SQL_MESSUNGEN_EINLESEN, 0);
  load.callback = Bind<CTemporaryTable&>(this, &CGtrArLuSQL::MessungenEinlesen);
  CQueryDialogAction remove = Aktion(IDS_SQL_LOESCHEN, IDS_SQL_MARKIERTE_LOESCHEN, 0);
  remove.callback = Bind<CTemporaryTable&>(this, &CGtrArLuSQL::MessungenLoeschen);
  CQueryDialogAction reread = Aktion(IDS_SQL_HILFSTABELLEN, IDS_SQL_TABELLEN_AKTUALISIEREN, 0);
  reread.callback = Bind<CTemporaryTable&>(this, &CGtrArLuSQL::HilfstabellenAktualisieren);
  CTirrelQueryDialog::CDisplayCallback display(
      new CClientArgArgDelegate_Imp<CGtrArLuSQL, const CString&, CTemporaryTable&>(
          this, &CGtrArLuSQL::RapportMitAbfrageStarten));
  m_pAbfrageDialog = new CTirrelQueryDialog(m_verbindungsdaten, AktionenBauen(), rapports, display, load,
                                            remove, reread);
}

void CGtrArLuSQL::AbfrageDialogLoeschen() {
  delete m_pAbfrageDialog;
  m_pAbfrageDialog = nullptr;
}

int CGtrArLuSQL::AbfrageDialogZeigen() {
  CWaitCursor wait;
  try {
    AbfrageDialogAnlegen();
    // A dialog made for a list or a result has no window yet.
    if (!m_pAbfrageDialog->GetSafeHwnd() && !m_pAbfrageDialog->CreateHidden())
      return 1;
    if (m_pModul)
      m_pAbfrageDialog->SetGroups(m_pModul->Messungen());
    m_pAbfrageDialog->ShowWindow(SW_SHOW);
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  }
  return 1;
}

bool CGtrArLuSQL::DatenbankAssistentRufen() {
  if (!VerbindungPruefen())
    return false;
  AbfrageDialogZeigen();
  return true;
}

void CGtrArLuSQL::AbfrageDialogVerbergen() {
  if (m_pAbfrageDialog && m_pAbfrageDialog->GetSafeHwnd())
    m_pAbfrageDialog->ShowWindow(SW_HIDE);
}

void CGtrArLuSQL::AbfrageHakenLoeschen() {
  if (m_pAbfrageDialog)
    m_pAbfrageDialog->UncheckAll();
}

void CGtrArLuSQL::AbfrageHakenSetzen(int measurementId) {
  if (m_pAbfrageDialog)
    m_pAbfrageDialog->CheckMeasurement(measurementId);
}

int CGtrArLuSQL::AbfrageErgebnisHolen(CTemporaryTable& table, bool checked) {
  AbfrageDialogAnlegen();
  return m_pAbfrageDialog->FillTableFromList(table, checked);
}

int CGtrArLuSQL::MesslisteLesen(CTemporaryTable& table, const CString& path, bool add) {
  AbfrageDialogAnlegen();
  return m_pAbfrageDialog->ReadListFile(table, path, add);
}

CString& CGtrArLuSQL::AbfrageText(CString& text, CTemporaryTable& table) {
  AbfrageDialogAnlegen();
  text.Empty();
  auto [reader, columns] = m_pHauptdaten->GetMeasurementReader(table);
  if (!reader->Empty())
    text = m_pAbfrageDialog->GetRapportForMeasurement(columns->m_ident.m_value);
  return text;
}

// The wizard fetches its lists itself; the table is not used.
void CGtrArLuSQL::AbVergleichStarten(CTemporaryTable& /*table*/) {
  if (!m_pAbVergleich) {
    m_pAbVergleich = std::make_unique<CWizardAbVergleichPS>(m_pModul, L"A/B-Vergleichs-Assistent", nullptr, 0);
    m_pAbVergleich->SetWizardMode();
  }
  m_pAbVergleich->DatenbankAnbinden(m_verbindungsdaten);
  if (!m_pAbVergleich->GetSafeHwnd())
    m_pAbVergleich->Create(AfxGetMainWnd());
  else
    m_pAbVergleich->BringWindowToTop();
  AbfrageDialogVerbergen();
  m_pAbVergleich->VergleichStarten();
}

void CGtrArLuSQL::SpektralExtraktionStarten(CTemporaryTable& table) {
  if (table.Rows() == 0) {
    AfxMessageBox(L"No measurements selected by current database query.", MB_OK);
    return;
  }
  if (!m_pSpektralExtraktion)
    m_pSpektralExtraktion = std::make_unique<CWizardSpektralExtraktion>(m_pModul, this, nullptr);
  CResultDbConnectionInfo* active = AktiveVerbindung();
  if (active)
    m_pSpektralExtraktion->DatenbankVorbereiten(table, *active);
}
