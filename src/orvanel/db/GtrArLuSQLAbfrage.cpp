// The database page's query dialog: made on first use with the page's
// actions, shown modeless, and the operations others reach it through.
#include "orvanel/db/GtrArLuSQL.h"

#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/tables/TemporaryTable.h>

#include <iterator>
#include <list>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/GtrArLuRapport.h"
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

// The wizard entries in the order the menu lists them. Those whose
// operations are not built yet are greyed, without a callback.
CTirrelQueryDialog::CActionList CGtrArLuSQL::AktionenBauen() {
  const UINT captions[] = {IDS_SQL_AB_VERGLEICH,        IDS_EZAKEWE_AUSWERTUNG,   IDS_SQL_SPEKTRALWERTE,
                           IDS_SQL_SERIENNUMMERN,       IDS_SQL_FEHLERCODES,      IDS_SQL_DIREKTE_ABFRAGE,
                           IDS_SQL_ZUSATZINFOS,         IDS_SQL_NAMENSZUSATZ};
  CTirrelQueryDialog::CActionList actions;
  for (UINT caption : captions) {
    actions.push_back(Aktion(caption, 0, caption == IDS_SQL_NAMENSZUSATZ ? 0 : 1));
    if (caption == IDS_SQL_NAMENSZUSATZ)
      actions.back().callback = Bind<CTemporaryTable&>(this, &CGtrArLuSQL::LadenMitNamenszusatz);
  }
  // Entries 4 to 7: the direct queries and the additional-information editor.
  auto direct = std::next(actions.begin(), 3);
  for (auto member : {&CGtrArLuSQL::SeriennummernAbfrage, &CGtrArLuSQL::FehlercodeAbfrage,
                      &CGtrArLuSQL::DirekteAbfrage, &CGtrArLuSQL::ZusatzinfosEditieren}) {
    direct->disabled = 0;
    direct->callback = Bind<CTemporaryTable&>(this, member);
    ++direct;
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
