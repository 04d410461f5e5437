// Loading measurements of the result database into the module: the road
// from a temporary id table over the main-data rows and archive positions
// to the data page, its entry points and the actions of the query dialog
// that load.
#include "orvanel/db/GtrArLuSQL.h"

#include <ambrosk/measurements/YmbraMeasurementInfo.h>
#include <gervanti/Progress.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/maindata/MeasurementRef.h>
#include <wessamir/tables/TemporaryTable.h>

#include <list>
#include <memory>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/ArchivLadenDialoge.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuArchive.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/DbSchnellabfrageDialog.h"
#include "resource.h"

namespace {

const wchar_t kIdentPrefix[] = L"IdentsDirectQuery";
const unsigned kStandardLimit = 300;

}  // namespace

int CGtrArLuSQL::ErgebnisCode(long result) {
  switch (result) {
    case 1: return 1;
    case 2: return 0;
    case 4: return 3;
    default: return 2;
  }
}

unsigned CGtrArLuSQL::ProtokollwerteGrenze() const {
  return m_pAbfrageDialog ? static_cast<unsigned>(m_pAbfrageDialog->Settings().ProtokollwerteLadenMax.Value())
                          : kStandardLimit;
}

void CGtrArLuSQL::MessungenLaden(CTemporaryTable& table, CContainerProgress& progress, const CString& group,
                                 const wchar_t* suffix) {
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  int groupId = -1;
  if (!group.IsEmpty() && m_pModul->GruppenSeite())
    if (CMessungGruppenInfo* info = m_pModul->GruppenSeite()->GruppeZuName(group))
      groupId = info->Id();

  {
    auto [reader, row] = m_pHauptdaten->GetMeasurementReader(table);
    for (; !reader->Empty(); reader->MoveNext()) {
      const long ident = row->m_ident.m_value;
      if (collection.FindeMessung(static_cast<int>(ident))) {
        table.RemoveRow(ident);
        continue;
      }
      CMessungReferenz* m = collection.NeueMessung();
      m->HerkunftSetzen(static_cast<int>(ident), 0, -1, 0);
      m->EigenschaftenSetzen(row->m_time.m_value.GetTime(), row->m_serial.m_value, row->m_typeName.m_value,
                             row->m_baseTypeName.m_value, row->m_benchName.m_value,
                             row->m_factoryId.m_value >= 2 ? row->m_factoryName.m_value : CString());
      m->ErgebnisSetzen(ErgebnisCode(row->m_result.m_value), static_cast<int>(row->m_testKind.m_value),
                        static_cast<int>(row->m_property.m_value));
      m->GruppeSetzen(groupId);
      m->OrdinalSetzen(static_cast<std::uint32_t>(row->m_ordinalVal.m_value), row->GetThisLastVal());
    }
  }

  const unsigned n = static_cast<unsigned>(table.Rows());
  const bool values = n <= ProtokollwerteGrenze();
  CNumberProgress positions(progress, 5.0f);
  CNumberProgress entered(progress, 25.0f);
  CContainerProgress content(progress, values ? 200.0f : 25.0f);

  progress.Info(LoadDllString(IDS_SQL_ARCHIVPOS_ABFRAGEN));
  std::list<CMeasurementRef> refs;
  int count = 0;
  if (n > 0)
    count = m_pHauptdaten->GetMeasurements(refs, table);
  positions.SetProgress();
  progress.Info(LoadDllString(IDS_SQL_ARCHIVPOS_EINLESEN));
  int done = 0;
  for (const CMeasurementRef& ref : refs) {
    ++done;
    if (CMessungReferenz* m = collection.FindeMessung(static_cast<int>(ref.Ident()))) {
      const int archiveId = collection.ArchivEintragen(ref.Archive(), -1);
      m->HerkunftSetzen(static_cast<int>(ref.Ident()), 0, archiveId, ref.Offset());
    }
    entered.SetProgress(static_cast<float>(done) / static_cast<float>(count));
  }
  entered.SetProgress();

  if (CGtrArLuDaten* data = m_pModul->DatenSeite())
    data->DatenbankMessungEinlesen(table, content, values, suffix);
}

void CGtrArLuSQL::MitLesefortschritt(const std::function<void(CContainerProgress&)>& step) {
  CInterruptibleProgressBar bar;
  bar.Display();
  bar.Info(LoadDllString(IDS_DATEN_LESEN));
  bar.SetProgress(0.0f);
  CWaitCursor wait;
  step(bar.Progress());
  bar.Close();
}

void CGtrArLuSQL::MessungenEinlesen(CTemporaryTable& table) {
  if (!m_pModul)
    return;
  try {
    const CString group = m_pAbfrageDialog ? m_pAbfrageDialog->m_directGroup : CString();
    MitLesefortschritt([&](CContainerProgress& progress) { MessungenLaden(table, progress, group, nullptr); });
    if (m_pAbfrageDialog) {
      m_pAbfrageDialog->m_directGroup.Empty();
      if (m_pAbfrageDialog->Settings().AutoCloseQueryDialog.Value())
        AbfrageDialogVerbergen();
    }
    m_pModul->NeueMessungenGeladen();
    m_pModul->ListeNeuDarstellen(false);
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  } catch (const CUserInterruption&) {
  }
}

void CGtrArLuSQL::IdentsLaden(const std::set<int>& ids) {
  if (ids.empty())
    return;
  CTemporaryTable table(m_verbindungsdaten, kIdentPrefix);
  table.WriteData(ids);
  MessungenEinlesen(table);
}

bool CGtrArLuSQL::BasistypenAbfragen() const {
  if (m_pAbfrageDialog)
    return m_pAbfrageDialog->Settings().QueryForBaseTypes.Value();
  CTirrelQuerySettings settings(m_pModul ? m_pModul->ApplicationSea() : nullptr);
  return settings.QueryForBaseTypes.Value();
}

void CGtrArLuSQL::OnSchnellabfrage() {
  if (!VerbindungPruefen())
    return;
  if (!m_pSchnellabfrage)
    m_pSchnellabfrage = std::make_unique<CDbSchnellabfrageDialog>();
  if (CResultDbConnectionInfo* active = AktiveVerbindung())
    m_pSchnellabfrage->SetResultDbConnection(*active);
  m_pSchnellabfrage->m_basisTypen = BasistypenAbfragen();
  if (m_pSchnellabfrage->DoModal() != IDOK)
    return;
  CTemporaryTable table(m_verbindungsdaten, kIdentPrefix);
  try {
    table.CopyFromWunekdbTable(m_pSchnellabfrage->IdentTabellenName());
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
    m_pSchnellabfrage->CloseConnection();
    return;
  }
  MessungenEinlesen(table);
  m_pSchnellabfrage->CloseConnection();
}

void CGtrArLuSQL::SchnellabfrageStarten(CYmbraMeasurementInfoItemContainer& items,
                                        const COstrelConnectionInfo& connection) {
  if (!m_pSchnellabfrage)
    m_pSchnellabfrage = std::make_unique<CDbSchnellabfrageDialog>();
  m_pSchnellabfrage->SetYmbraConnection(connection);
  m_pSchnellabfrage->m_basisTypen = BasistypenAbfragen();
  if (m_pSchnellabfrage->DoModal() != IDOK)
    return;
  ItemsUebernehmen(items, m_pSchnellabfrage->Messungen());
}

// Slots beyond the count keep their items; they are overwritten in place.
void CGtrArLuSQL::ItemsUebernehmen(CYmbraMeasurementInfoItemContainer& items,
                                   const CYmbraMeasurementInfoItemContainer& found) {
  items.ReturnAll();
  for (std::uint64_t i = 0; i < found.Count(); ++i)
    *items.RetrieveInstance() = *found[i];
}

// Removal moves the last measurement into the freed place: walked from the
// end, every measurement is seen once.
void CGtrArLuSQL::MessungenAbgleichen(CTemporaryTable& table, CContainerProgress& progress) {
  CNumberProgress archives(progress, 5.0f);
  CNumberProgress compared(progress, 5.0f);
  CContainerProgress loading(progress, 90.0f);
  // The archive list goes; the measurements are compared with the table
  // below (the module's own removal would take them all).
  if (CGtrArLuArchive* page = m_pModul->ArchivSeite())
    page->AlleEntfernen(false);
  archives.SetProgress();
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  for (std::uint64_t i = collection.Anzahl(); i-- > 0;) {
    CMessungReferenz* m = collection.Messung(i);
    if (!m)
      continue;
    if (table.Contains(m->PkIdent()))
      table.RemoveRow(m->PkIdent());
    else
      m_pModul->MessungEntfernen(m);
  }
  compared.SetProgress();
  MessungenLaden(table, loading, CString(), nullptr);
}

// ---------------------------------------------------------------------------
// Actions of the query dialog.

void CGtrArLuSQL::LadenMitNamenszusatz(CTemporaryTable& table) {
  if (!m_pModul)
    return;
  CNamenszusatzFragenDialog dialog;
  if (dialog.DoModal() != IDOK)
    return;
  try {
    MitLesefortschritt(
        [&](CContainerProgress& progress) { MessungenLaden(table, progress, CString(), dialog.m_namenszusatz); });
    AbfrageDialogVerbergen();
    m_pModul->DialogZeigen();
    m_pModul->NeueMessungenGeladen();
    m_pModul->ListeNeuDarstellen(false);
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  } catch (const CUserInterruption&) {
  }
}

void CGtrArLuSQL::RapportMitAbfrageStarten(const CString& rapport, CTemporaryTable& table) {
  if (!m_pModul)
    return;
  try {
    MitLesefortschritt([&](CContainerProgress& progress) { MessungenAbgleichen(table, progress); });
    if (m_pAbfrageDialog && m_pAbfrageDialog->Settings().AutoCloseQueryDialog.Value())
      AbfrageDialogVerbergen();
    m_pModul->NeueMessungenGeladen();
    m_pModul->StarteRapport(rapport, false, false, 0);
    m_pModul->DialogSchliessen();
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  } catch (const CUserInterruption&) {
  }
}

// Runs inside the old dialog's own command: the replacement waits for the
// page's message, after the callback returned.
void CGtrArLuSQL::HilfstabellenAktualisieren(CTemporaryTable&) {
  if (GetSafeHwnd())
    PostMessage(kAbfrageDialogErneuern);
  else
    AbfrageDialogErneuern();
}

void CGtrArLuSQL::AbfrageDialogErneuern() {
  AbfrageDialogLoeschen();
  AbfrageDialogZeigen();
}

LRESULT CGtrArLuSQL::OnAbfrageDialogErneuern(WPARAM, LPARAM) {
  AbfrageDialogErneuern();
  return 0;
}
