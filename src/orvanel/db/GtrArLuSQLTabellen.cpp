// The database page's operations on its tables and services: removing
// database measurements from the module, archive paths, the data page's
// questions and the lists of the wizards.
#include "orvanel/db/GtrArLuSQL.h"

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/MeasurementReaders.h>
#include <wessamir/tables/TemporaryTable.h>

#include <set>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

// ---------------------------------------------------------------------------
// Removing measurements that came from the database.

void CGtrArLuSQL::DatenbankMessungenEntfernen() {
  if (!m_pModul)
    return;
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  // Collected first: each removal moves the last measurement into the gap.
  std::vector<CMessungReferenz*> found;
  for (std::uint64_t i = 0; i < collection.Anzahl(); ++i)
    if (CMessungReferenz* m = collection.Messung(i); m && m->PkIdent() >= 0)
      found.push_back(m);
  for (CMessungReferenz* m : found)
    m_pModul->MessungEntfernen(m);
  collection.Sortieren(-1, -1);
}

void CGtrArLuSQL::DatenbankMessungEntfernen(int measurementId) {
  if (!m_pModul)
    return;
  if (CMessungReferenz* m = m_pModul->Messungen().FindeMessung(measurementId))
    m_pModul->MessungEntfernen(m);
  m_pModul->Messungen().Sortieren(-1, -1);
}

void CGtrArLuSQL::TabellenMessungenEntfernen(CTemporaryTable& table) {
  if (!m_pModul)
    return;
  CMessungReferenzSammlung& collection = m_pModul->Messungen();
  std::set<int> ids;
  table.ReadData(ids);
  for (int id : ids) {
    if (CMessungReferenz* m = collection.FindeMessung(id)) {
      m_pModul->MessungEntfernen(m);
      collection.Sortieren(-1, -1);
    }
  }
  collection.Sortieren(-1, -1);
  m_pModul->CallMessungenGeladenHandler(2);
}

// ---------------------------------------------------------------------------
// Archive files.

// A name that does not fit the service's path buffer is refused whole:
// cut to fit it would name another file.
bool CGtrArLuSQL::DateinameZuLang(const CString& name) const {
  return name.GetLength() > CResultDbArchiveFileService::kMaxName;
}

bool CGtrArLuSQL::ArchivPfadNachfragen(CString& name) {
  if (DateinameZuLang(name))
    return false;
  const CString wanted = name;
  return m_archivService.ArchivPfadNachfragen(name, wanted);
}

bool CGtrArLuSQL::ArchivPfadBilden(CString& name) {
  if (DateinameZuLang(name))
    return false;
  const CString wanted = name;
  return m_archivService.ArchivPfadBilden(name, wanted);
}

bool CGtrArLuSQL::ArchivSuchpfadeOrganisieren() { return m_archivService.ArchivSuchpfadeOrganisieren(); }

// ---------------------------------------------------------------------------
// Questions of the data page and the wizards.

bool CGtrArLuSQL::ModeErgebnisse(int measurementId, std::map<int, int>& results) {
  if (!m_verbindung.Connected())
    return false;
  return m_fehlerService.GenerateModeResultMap(&m_verbindung, measurementId, results);
}

int CGtrArLuSQL::Fehlerliste(int measurementId, CResultDbErrorInfoService::FehlerList& list,
                             CResultDbErrorInfoService::FehlerReservoir& reservoir) {
  if (!m_verbindung.Connected())
    return 0;
  return m_fehlerService.GenerateErrorList(&m_verbindung, measurementId, list, reservoir, m_idNameService);
}

std::pair<CDatabaseReader, std::shared_ptr<CMainDataTable::CMeasurementReaderColumns>> CGtrArLuSQL::MessungsLeser(
    const CTemporaryTable& table) {
  return m_pHauptdaten->GetMeasurementReader(table);
}

int CGtrArLuSQL::PruefstandListe(CIdNamePairList& list) { return m_pHauptdaten->GetBenchList(list, false); }

int CGtrArLuSQL::TypListe(CIdNamePairList& list) { return m_pHauptdaten->GetTypeList(list, false); }

CString& CGtrArLuSQL::ZusatzWert(CString& text, long measurementId, const CString& key) {
  text = m_pHauptdaten->GetAdditionalValue(measurementId, key);
  return text;
}

bool CGtrArLuSQL::AuswerteergebnisseNachfragen(const CTemporaryTable& table) {
  return m_pHauptdaten->HasSpecialTestKind(table) &&
         AfxMessageBox(LoadDllString(IDS_SQL_AUSWERTEERGEBNISSE), MB_YESNO) == IDNO;
}
