// The database page of the archive evaluation module: its gateway to the
// result database (connection list, test and opening of the connection, the
// production-database accessors over it, the query dialog, loading and
// removing database measurements, archive paths).
#pragma once

#include <framework/framework.h>

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/query/ResultDbQueryInfo.h>
#include <ambrosk/results/ResultDbErrorInfoService.h>
#include <ambrosk/results/ResultDbIdNameService.h>
#include <ambrosk/services/ResultDbArchiveFileService.h>
#include <ambrosk/settings/ResultDbConnectionInfo.h>
#include <wessamir/access/DatabaseConnectionData.h>
#include <wessamir/maindata/MainDataTable.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"
#include "orvanel/db/TirrelQueryDialog.h"

class CAdditionalInfoTable;
class CContainerProgress;
class CDbSchnellabfrageDialog;
class CGtrArchivLumetra;
class COstrelConnectionInfo;
class CProtocolTable;
class CTemporaryTable;
class CWizardAbVergleichPS;
class CWizardSpektralExtraktion;
class CWizardStatistikPS;
class CYmbraMeasurementInfoItemContainer;

class ORVANEL_API CGtrArLuSQL : public CGtrArLuSeite {
  DECLARE_DYNAMIC(CGtrArLuSQL)
public:
  // The installation's default password of the password-secured dialogs: a
  // text value under HKEY_LOCAL_MACHINE\Software\Lumetra\Orvanel (empty when
  // none is configured).
  static const wchar_t* const kSettingKey;
  static const wchar_t* const kDefaultPasswordValue;
  static CString StandardPasswort();

  CGtrArLuSQL();
  ~CGtrArLuSQL() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

  // ---- binding and settings
  void ModulAnbinden(CGtrArchivLumetra* module);
  // Mode 1 reads, 2 writes the page's settings.
  void SeaLookup(int mode);

  // ---- connection
  void VerbindungAuswaehlen();
  void VerbindungAuswaehlen(const wchar_t* text);
  // Takes over what the selection dialog left: a changed connection is
  // tested at once, an unchanged one keeps everything.
  void VerbindungUebernehmen();
  void VerbindungUebernehmen(bool changed);
  bool VerbindungPruefen();
  bool VerbindungOk();
  bool DatenbankOeffnen();
  void VerbindungSchliessen();
  const CString& VerbindungsText() const { return m_statusText; }
  void StatusTextBilden();

  // ---- the query dialog
  bool DatenbankAssistentRufen();
  void AbfrageDialogAnlegen();
  int AbfrageDialogZeigen();
  void AbfrageDialogVerbergen();
  void AbfrageHakenLoeschen();
  void AbfrageHakenSetzen(int measurementId);
  int AbfrageErgebnisHolen(CTemporaryTable& table, bool checked);
  int MesslisteLesen(CTemporaryTable& table, const CString& path, bool add);
  CString& AbfrageText(CString& text, CTemporaryTable& table);

  // ---- loading and removing
  // Posted to the page by the reread button: the query dialog is replaced
  // once its own command has returned.
  enum : UINT { kAbfrageDialogErneuern = WM_APP + 0x204 };
  // Result codes of the collection from the database's result values.
  static int ErgebnisCode(long result);
  // At most this many new measurements load with single values.
  unsigned ProtokollwerteGrenze() const;
  void MessungenLaden(CTemporaryTable& table, CContainerProgress& progress, const CString& group,
                      const wchar_t* suffix);
  void MessungenEinlesen(CTemporaryTable& table);
  void MessungenAbgleichen(CTemporaryTable& table, CContainerProgress& progress);
  // Runs the step under an interruptible progress bar headed "reading data",
  // with the wait cursor; the bar closes when the step returns, and an
  // interruption or a database fault passes on to the caller.
  static void MitLesefortschritt(const std::function<void(CContainerProgress&)>& step);
  void LadenMitNamenszusatz(CTemporaryTable& table);
  void AuswertungStarten(CTemporaryTable& table);
  void RapportMitAbfrageStarten(const CString& rapport, CTemporaryTable& table);
  void HilfstabellenAktualisieren(CTemporaryTable& table);
  void AbVergleichStarten(CTemporaryTable& table);
  void SpektralExtraktionStarten(CTemporaryTable& table);
  CWizardAbVergleichPS* AbVergleich() const { return m_pAbVergleich.get(); }
  CWizardSpektralExtraktion* SpektralExtraktion() const { return m_pSpektralExtraktion.get(); }
  // The statistics wizard, made on first use; the query dialog's action ignores its table.
  void StatistikAssistentStarten();
  void StatistikAktion(CTemporaryTable& table);
  CWizardStatistikPS* Statistik() const { return m_pStatistik.get(); }
  // ---- direct queries, deletion and additional information
  void SeriennummernAbfrage(CTemporaryTable& table);
  void FehlercodeAbfrage(CTemporaryTable& table);
  void DirekteAbfrage(CTemporaryTable& table);
  void ZusatzinfosEditieren(CTemporaryTable& table);
  void MessungenLoeschen(CTemporaryTable& table);
  static void ItemsUebernehmen(CYmbraMeasurementInfoItemContainer& items,
                               const CYmbraMeasurementInfoItemContainer& found);
  CDbSchnellabfrageDialog* SchnellabfrageDialog() const { return m_pSchnellabfrage.get(); }
  void OnSchnellabfrage();
  void SchnellabfrageStarten(CYmbraMeasurementInfoItemContainer& items, const COstrelConnectionInfo& connection);
  void IdentsLaden(const std::set<int>& ids);
  void DatenbankMessungenEntfernen();
  void DatenbankMessungEntfernen(int measurementId);
  void TabellenMessungenEntfernen(CTemporaryTable& table);

  // ---- archive files
  bool ArchivPfadNachfragen(CString& name);
  bool ArchivPfadBilden(CString& name);
  bool ArchivSuchpfadeOrganisieren();

  // ---- the data page's and the wizards' questions
  int Fehlerliste(int measurementId, CResultDbErrorInfoService::FehlerList& list,
                  CResultDbErrorInfoService::FehlerReservoir& reservoir);
  bool ModeErgebnisse(int measurementId, std::map<int, int>& results);
  std::pair<CDatabaseReader, std::shared_ptr<CMainDataTable::CMeasurementReaderColumns>> MessungsLeser(
      const CTemporaryTable& table);
  int PruefstandListe(CIdNamePairList& list);
  int TypListe(CIdNamePairList& list);
  CString& ZusatzWert(CString& text, long measurementId, const CString& key);
  bool AuswerteergebnisseNachfragen(const CTemporaryTable& table);

  // ---- members others read
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  CResultDbConnectionInfoList& Verbindungen() { return m_verbindungen; }
  CResultDbConnectionInfo* AktiveVerbindung() { return m_verbindungen.ActiveConnection(); }
  CWunekResultDbConnection& Verbindung() { return m_verbindung; }
  CDatabaseConnectionData& Verbindungsdaten() { return m_verbindungsdaten; }
  CResultDbQueryInfo& AbfrageEinstellungen() { return m_abfrageInfo; }
  CResultDbIdNameService& IdNameService() { return m_idNameService; }
  CResultDbArchiveFileService& ArchivDateiService() { return m_archivService; }
  CResultDbErrorInfoService& FehlerInfoService() { return m_fehlerService; }
  CMainDataTable* HauptdatenTabelle() const { return m_pHauptdaten; }
  CProtocolTable* ProtokollTabelle() const { return m_pProtokoll; }
  CAdditionalInfoTable* ZusatzinfoTabelle() const { return m_pZusatzinfo; }
  CTirrelQueryDialog* AbfrageDialog() const { return m_pAbfrageDialog; }
  bool VerbindungGetestet() const { return m_getestet; }
  bool VerbindungInOrdnung() const { return m_verbindungOk; }
  const CString& ErwartetesPasswort() const { return m_passwort; }
  const CString& DirektabfrageText() const { return m_direktabfrageText; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnVerbindungseinstellungen();
  void OnDatenbankAbfrage();
  void OnArchivVerzeichnisse();
  LRESULT OnAbfrageDialogErneuern(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void TabellenAnlegen();
  void TabellenLoeschen();
  void AbfrageDialogLoeschen();
  void HilfstabellenLesen();
  void Uebernehmen(const CResultDbConnectionInfo& active);
  // The test's outcome to the output, the status rebuilt first.
  void TestMelden(const wchar_t* format);
  void SteuerelementeAktualisieren();
  static void VerbindungNichtInOrdnungMelden();
  bool DateinameZuLang(const CString& name) const;
  CTirrelQueryDialog::CActionList AktionenBauen();
  bool BasistypenAbfragen() const;
  void AbfrageDialogErneuern();

  CGtrArchivLumetra* m_pModul = nullptr;
  CDatabaseConnectionData m_verbindungsdaten;
  CMainDataTable* m_pHauptdaten = nullptr;
  CProtocolTable* m_pProtokoll = nullptr;
  CAdditionalInfoTable* m_pZusatzinfo = nullptr;
  CResultDbConnectionInfoList m_verbindungen;
  CWunekResultDbConnection m_verbindung;
  CResultDbQueryInfo m_abfrageInfo;
  CResultDbIdNameService m_idNameService;
  CResultDbArchiveFileService m_archivService;
  CResultDbErrorInfoService m_fehlerService;
  bool m_getestet = false;
  bool m_verbindungOk = false;
  int m_datenbankNummer = 0;
  CString m_statusText;
  CTirrelQueryDialog* m_pAbfrageDialog = nullptr;
  std::unique_ptr<CDbSchnellabfrageDialog> m_pSchnellabfrage;
  std::unique_ptr<CWizardAbVergleichPS> m_pAbVergleich;
  std::unique_ptr<CWizardSpektralExtraktion> m_pSpektralExtraktion;
  struct StatistikLoeschen {
    void operator()(CWizardStatistikPS* sheet) const;
  };
  std::unique_ptr<CWizardStatistikPS, StatistikLoeschen> m_pStatistik;
  CString m_direktabfrageText;
  CString m_passwort;
};
