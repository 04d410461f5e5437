// The spectral value extraction: from every measurement of the current
// query one value of a chosen order position (or, from spectrograms, one
// curve), read chunk by chunk from the archives the result database names,
// shown in a curve display and exported as a spreadsheet table.
#pragma once

#include <framework/framework.h>

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/results/ResultDbIdNameService.h>
#include <ambrosk/results/ResultDbMainTable.h>
#include <ambrosk/settings/ResultDbConnectionInfo.h>
#include <scope/ScopeHosts.h>
#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>
#include <undrava/VisDataVector.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class CGtrArchivLumetra;
class CGtrArLuSQL;
class CGtrExtraktor;
class CTemporaryTable;

class ORVANEL_API CExtraktionsErgebnis {
public:
  float m_wert = 0.0f;
  CVisDataVector m_kurve;
  std::int64_t m_zeit = 0;
  int m_typ = -1;
  int m_pruefstand = -1;
};

class ORVANEL_API CWizardSpektralExtraktion : public CDialog3d {
  DECLARE_DYNAMIC(CWizardSpektralExtraktion)
public:
  static constexpr int kKurvenPlaetze = 25;
  static constexpr unsigned kBehalteneErgebnisse = 500;
  enum Quelle : int { QuelleKeine = 0, QuelleEndspektrum = 1, QuelleSpektrogramm = 2, QuelleTrack = 3 };

  CWizardSpektralExtraktion(CGtrArchivLumetra* module, CGtrArLuSQL* page, CWnd* parent = nullptr);
  ~CWizardSpektralExtraktion() override;

  void DatenbankVorbereiten(CTemporaryTable& table, const CResultDbConnectionInfo& connection);
  // The preparation without the dialog: idents, connection, tables, scan;
  // false when the dialog is not to be shown.
  bool Vorbereiten(CTemporaryTable& table, const CResultDbConnectionInfo& connection);
  bool QuellenSichten(unsigned maximum);
  void OnBerechnungStarten();
  unsigned WerteExtrahieren(int keyId);
  void OnExcelExport();
  // The export into a file already chosen; false when it could not be written.
  bool ExportierenNach(const CString& path);

  // ---- what the tests and the page read
  const std::set<int>& Idents() const { return m_idents; }
  const std::map<int, CString>& Pruefschritte() const { return m_pruefschritte; }
  const std::map<int, CString>& Kanaele() const { return m_kanaele; }
  const std::map<int, CString>& Orte() const { return m_orte; }
  const std::map<int, CString>& Instrumente() const { return m_instrumente; }
  const std::set<int>& EndspektrumSchluessel() const { return m_endspektren; }
  const std::set<int>& SpektrogrammSchluessel() const { return m_spektrogramme; }
  const std::set<int>& TrackSchluessel() const { return m_tracks; }
  int StandardInstrument() const { return m_standardInstrument; }
  unsigned Anzahl() const { return m_anzahl; }
  unsigned Kapazitaet() const { return m_kapazitaet; }
  const CExtraktionsErgebnis& Ergebnis(unsigned i) const { return m_ergebnisse[i]; }
  const CVisDataVector& Summenkurve() const { return m_summe; }
  int QuellArt() const { return m_quelle; }
  bool HatDaten() const { return m_hatDaten; }
  bool Exportiert() const { return m_exportiert; }
  const CString& Titel() const { return m_titel; }
  const CString& BerechnungsName() const { return m_berechnungsName; }
  CString VorgeschlagenerName() const;
  int KurvenId(int slot) const { return m_kurvenIds[slot]; }
  CResultDbIdNameService& IdNames() { return m_idNames; }
  CWunekResultDbConnection& Verbindung() { return m_verbindung; }

  // The choices; the dialog's controls follow them when it runs.
  int m_pruefschritt = -1;
  int m_kanal = -1;
  int m_instrument = -1;
  int m_ort = -1;
  float m_position = 51.0f;
  float m_breite = 1.0f;
  int m_vielfache = 1;
  int m_berechnung = 0;
  BOOL m_typUndPruefstand = FALSE;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnStartenKlick() { OnBerechnungStarten(); }
  void OnExportKlick() { OnExcelExport(); }
  DECLARE_MESSAGE_MAP()

private:
  void Fortschritt(int percent);
  void ErgebnisseFreigeben();
  void KombosFuellen();
  void KurvenAnzeigen(unsigned count);
  void AnzeigeLeeren();
  int SchluesselEintragen(const wchar_t* instrument, const wchar_t* parameter, int preferredId);
  void QuelleEintragen(const wchar_t* mode, const wchar_t* channel, const wchar_t* sensor, const wchar_t* location);
  bool Berechnen(CExtraktionsErgebnis& result, void* store, bool first);

  CGtrArchivLumetra* m_pModul;
  CGtrArLuSQL* m_pSeite;
  std::set<int> m_idents;
  CResultDbConnectionInfo m_verbindungsInfo;
  CWunekResultDbConnection m_verbindung;
  CResultDbIdNameService m_idNames;
  CResultDbMainTable m_hauptdaten;
  std::map<int, CString> m_pruefschritte;
  std::map<int, CString> m_kanaele;
  std::map<int, CString> m_orte;
  std::map<int, CString> m_instrumente;
  std::set<int> m_endspektren;
  std::set<int> m_spektrogramme;
  std::set<int> m_tracks;
  int m_standardInstrument = -1;
  int m_quelle = QuelleKeine;
  CString m_titel;
  CString m_berechnungsName;
  std::unique_ptr<CExtraktionsErgebnis[]> m_ergebnisse;
  unsigned m_anzahl = 0;
  unsigned m_kapazitaet = 0;
  CVisDataVector m_summe;
  int m_kurvenIds[kKurvenPlaetze];
  bool m_hatDaten = false;
  bool m_exportiert = false;
  int m_fortschritt = 0;
  CnScopeCtrl m_anzeige;
  CProgressCtrl m_fortschrittBalken;
  CComboBoxX m_pruefschrittCombo;
  CComboBoxX m_kanalCombo;
  CComboBoxX m_instrumentCombo;
  CComboBoxX m_ortCombo;
  CComboBoxX m_berechnungCombo;
};
