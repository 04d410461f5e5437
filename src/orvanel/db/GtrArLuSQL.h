// The database page of the archive evaluation module: its gateway to the
// result database (connection, loading of measurements, queries, archive
// paths). So far the page on its template with the operations the module
// calls, answering as a page without a connection; the query issues fill it.
#pragma once

#include <framework/framework.h>

#include <ambrosk/results/ResultDbErrorInfoService.h>

#include <map>
#include <set>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"

class CGtrArchivLumetra;
class COstrelConnectionInfo;
class CYmbraMeasurementInfoItemContainer;

class ORVANEL_API CGtrArLuSQL : public CGtrArLuSeite {
  DECLARE_DYNAMIC(CGtrArLuSQL)
public:
  CGtrArLuSQL();
  ~CGtrArLuSQL() override;

  BOOL OnInitDialog() override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  // Mode 1 reads, 2 writes the page's settings.
  void SeaLookup(int mode);

  bool VerbindungOk();
  void VerbindungAuswaehlen();
  void VerbindungAuswaehlen(const wchar_t* text);
  bool DatenbankOeffnen();
  int DatenbankAssistentRufen();
  void OnSchnellabfrage();
  void SchnellabfrageStarten(CYmbraMeasurementInfoItemContainer& items, const COstrelConnectionInfo& connection);
  void IdentsLaden(const std::set<int>& ids);
  void DatenbankMessungenEntfernen();
  bool ArchivPfadNachfragen(CString& name);
  bool ArchivSuchpfadeOrganisieren();
  void AbfrageHakenLoeschen();
  void AbfrageHakenSetzen(int measurementId);
  int Fehlerliste(int measurementId, CResultDbErrorInfoService::FehlerList& list,
                  CResultDbErrorInfoService::FehlerReservoir& reservoir);
  bool ModeErgebnisse(int measurementId, std::map<int, int>& results);
  const CString& VerbindungsText() const { return m_statusText; }

  // What the page was asked so far (until the query issues give it a
  // connection): the lookup modes, the removals and the check marks.
  const std::vector<int>& SeaLookups() const { return m_seaLookups; }
  int EntfernenAnzahl() const { return m_entfernen; }
  int HakenLoeschenAnzahl() const { return m_hakenLoeschen; }
  const std::vector<int>& HakenGesetzt() const { return m_hakenGesetzt; }

private:
  CGtrArchivLumetra* m_pModul = nullptr;
  CString m_statusText;
  std::vector<int> m_seaLookups;
  int m_entfernen = 0;
  int m_hakenLoeschen = 0;
  std::vector<int> m_hakenGesetzt;
};
