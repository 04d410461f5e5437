// The database page's direct queries, the deletion of measurements and the
// additional-information editor, as actions of the query dialog.
#include "orvanel/db/GtrArLuSQL.h"

#include <gervanti/Progress.h>
#include <wessamir/maindata/MarathonTableManager.h>
#include <wessamir/tables/TemporaryTable.h>

#include <set>

#include "orvanel/db/AddInfoEditorDialog.h"
#include "orvanel/db/DirectQueryDialogs.h"
#include "orvanel/db/MeasurementDeletionDialog.h"

namespace {

const wchar_t kLoeschenFehlgeschlagen[] = L"Something went wrong with deletion.";

// The serial and defect lists share one text between the two modes.
void ListenAbfrage(CGtrArLuSQL& page, int mode, CTemporaryTable& table, CString& text) {
  CTirrelQueryDialog* query = page.AbfrageDialog();
  CDirectQuerySerErrDialog dialog(mode, table, query && query->GetSafeHwnd() ? query : nullptr);
  dialog.m_text = text;
  if (dialog.DoModal() != IDOK)
    return;
  text = dialog.m_text;
  if (query)
    query->SetResultList(dialog.ResultTable());
}

}  // namespace

void CGtrArLuSQL::SeriennummernAbfrage(CTemporaryTable& table) {
  ListenAbfrage(*this, CDirectQuerySerErrDialog::kSerials, table, m_direktabfrageText);
}

void CGtrArLuSQL::FehlercodeAbfrage(CTemporaryTable& table) {
  ListenAbfrage(*this, CDirectQuerySerErrDialog::kDefects, table, m_direktabfrageText);
}

void CGtrArLuSQL::DirekteAbfrage(CTemporaryTable& table) {
  CDirectQueryDialog dialog(table, m_pAbfrageDialog && m_pAbfrageDialog->GetSafeHwnd() ? m_pAbfrageDialog : nullptr);
  if (dialog.DoModal() == IDOK && m_pAbfrageDialog)
    m_pAbfrageDialog->SetResultList(dialog.ResultTable());
}

void CGtrArLuSQL::ZusatzinfosEditieren(CTemporaryTable& table) {
  {
    CAddInfoEditorDialog dialog(table, m_passwort,
                                m_pAbfrageDialog && m_pAbfrageDialog->GetSafeHwnd() ? m_pAbfrageDialog : nullptr);
    dialog.DoModal();
  }
  // Reloaded measurements show the new information.
  TabellenMessungenEntfernen(table);
  if (m_pAbfrageDialog)
    m_pAbfrageDialog->ExecuteQuery();
}

// The marathon rows first, then the measurements with their dependent rows;
// what was deleted before a failure or a cancel stays deleted, and the query
// runs again in every case, so that the list shows what is left.
void CGtrArLuSQL::MessungenLoeschen(CTemporaryTable& table) {
  {
    CMeasurementDeletionDialog dialog(table, m_passwort,
                                      m_pAbfrageDialog && m_pAbfrageDialog->GetSafeHwnd() ? m_pAbfrageDialog : nullptr);
    if (dialog.DoModal() != IDOK)
      return;
  }
  {
    CWaitCursor wait;
    CInterruptibleProgressBar bar;
    bar.Display();
    try {
      std::set<int> ids;
      table.ReadData(ids);
      if (DatenbankOeffnen())
        CMarathonTableManager::DeleteMeasurementRefs(ids, m_verbindung);
      if (m_pHauptdaten)
        m_pHauptdaten->DeleteMeasurements(table, &bar.Progress());
    } catch (const CUserInterruption&) {
      bar.Close();
      AfxMessageBox(kLoeschenFehlgeschlagen, MB_OK);
    } catch (const CDatabaseAccessorException& error) {
      bar.Close();
      AfxMessageBox(error.ErrorMessage(), MB_OK);
    }
    bar.Close();
  }
  if (m_pAbfrageDialog)
    m_pAbfrageDialog->ExecuteQuery();
}
