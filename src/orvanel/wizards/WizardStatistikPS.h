// The statistics wizard: evaluation items over the protocol values of the
// measurements chosen in the query dialog, their statistics, time series and
// distributions, shown through five graph boxes, a table and a legend.
#pragma once

#include <framework/framework.h>

#include <undrava/SigPairsTm.h>
#include <wessamir/access/DatabaseConnectionData.h>

#include <memory>
#include <vector>

#include "orvanel/data/DatenBox.h"
#include "orvanel/wizards/StatistikEintrag.h"

class CFensterManager;
class CGtrArchivLumetra;
class CGtrArLuSQL;
class CMainDataTable;
class CProtocolTable;
class CResourceSea;
class CSigCurveExt;
class CTemporaryTable;
class CUnicodeFile;
class CWizardStatistikPpDaten;
class CWizardStatistikPpWerte;
class CWizardStatistikPpDarstellung;
class CWizardStatistikPpGrafik;
class CWizardStatistikPpTabelle;

// One of the wizard's five graph boxes: it only holds graph-module
// assignments and the curve-source indices in them.
class ORVANEL_API CStatistikBox : public CDatenBox {
public:
  // The data-source kind: 8 curves, 1 texts.
  CStatistikBox(UINT nameId, int sourceKind);
  void GraphWurzelSetzen(CGtrArchivLumetra* module, CModule* layoutRoot) {
    m_pModul = module;
    m_pGraphModWurzel = layoutRoot;
  }
  int QuellArt() const { return m_quellArt; }
  // The number of graph modules assigned to the box.
  int ModulAnzahl() const { return static_cast<int>(GraphMods().GetCount()); }

private:
  int m_quellArt;
};

class ORVANEL_API CWizardStatistikPS : public CPropertySheet {
  DECLARE_DYNAMIC(CWizardStatistikPS)
public:
  using Eintraege = std::vector<std::unique_ptr<CStatistikEintrag>>;

  CWizardStatistikPS(CGtrArchivLumetra* module, CGtrArLuSQL* page, const wchar_t* caption, CWnd* parent = nullptr,
                     UINT firstPage = 0);
  CWizardStatistikPS(CGtrArchivLumetra* module, CGtrArLuSQL* page, UINT caption, CWnd* parent = nullptr,
                     UINT firstPage = 0);
  ~CWizardStatistikPS() override;

  // Accessors on the connection, the temporary table filled with the
  // checked (else all) measurements of the query dialog's result.
  void DatenbankAnbinden(const CDatabaseConnectionData& connection);
  // Boxes emptied and rebound, default settings read, data page active.
  void Neustart();
  // Leaving the data page: every item queried, the overall axis, ranges
  // and class layout made again.
  void StatistikBerechnen();
  // Reads the item's values and limits; the number of values.
  int WerteAbfragen(CStatistikEintrag& item);
  // n classes of a round width over the display page's interval; the width.
  float KlassenEinteilen(unsigned n);
  // False, nothing allocated, when the width gives no classes or too many.
  bool KlassenAnlegen(float from, float to, float width);
  // Fills every item's distributions; largest rises to the highest class.
  void VerteilungenBerechnen(float& largest);
  void VerteilungFuellen(const CSigPairsTm& series, CSigCurveExt& distribution, CSigCurveExt* cumulative);
  // Withdraws the wizard's data from the graph modules of all five boxes.
  void GrafikenWischen();
  bool ZeitreiheAktiv() const;
  bool VerteilungAktiv() const;
  bool SummenhaeufigkeitAktiv() const;
  bool TabelleAktiv() const;
  bool LegendeAktiv() const;
  // The spreadsheet-flavoured HTML table of the time series.
  void ExcelExport(CUnicodeFile& file);
  // Default settings written, accessors released.
  void Schliessen();
  // Mode 3 reads, 2 writes, 7 deletes the set of that suffix ("" the
  // default set, else "-" and the set's name); false when a set to read has
  // no item list.
  bool SeaLookup(int mode, const CString& suffix);
  void EinstellungenLookup(int mode);
  // The sea of the settings: the module's Application sea unless one is set.
  void SeaSetzen(CResourceSea* sea) { m_pSea = sea; }

  // The items, in the order they were added; rows of the pages point at them.
  Eintraege& EintragListe() { return m_eintraege; }
  const Eintraege& EintragListe() const { return m_eintraege; }
  CStatistikEintrag* EintragAnhaengen(std::unique_ptr<CStatistikEintrag> item);
  void EintragLoeschen(const CStatistikEintrag* item);
  void AlleEintraegeLoeschen();
  std::vector<CString>& Parametersaetze() { return m_parametersaetze; }

  const CSigPairsTm& Zeitachse() const { return m_zeitachse; }
  double Zeitspanne() const { return m_zeitspanne; }
  float WertMinimum() const { return m_wertMin; }
  float WertMaximum() const { return m_wertMax; }
  float SigmaVon() const { return m_sigmaVon; }
  float SigmaBis() const { return m_sigmaBis; }
  float VerteilungVon() const { return m_verteilungVon; }
  float VerteilungBis() const { return m_verteilungBis; }

  bool FensterExistiert() const { return m_fensterExistiert; }
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  CGtrArLuSQL* Datenbank() const { return m_pDatenbank; }
  const CDatabaseConnectionData& Verbindung() const { return m_verbindung; }
  CTemporaryTable* TemporaereTabelle() const { return m_pTemporaer.get(); }
  CMainDataTable* Hauptdaten() const { return m_pHauptdaten.get(); }
  CProtocolTable* Protokoll() const { return m_pProtokoll.get(); }
  CFensterManager* FensterManager() const { return m_pFenster.get(); }

  CWizardStatistikPpDaten& SeiteDaten() { return *m_pDaten; }
  CWizardStatistikPpWerte& SeiteWerte() { return *m_pWerte; }
  CWizardStatistikPpDarstellung& SeiteDarstellung() { return *m_pDarstellung; }
  CWizardStatistikPpGrafik& DialogGrafik() { return *m_pGrafik; }
  CWizardStatistikPpTabelle& DialogTabelle() { return *m_pTabelle; }

  CStatistikBox& BoxZeitreihe() { return *m_boxen[0]; }
  CStatistikBox& BoxVerteilung() { return *m_boxen[1]; }
  CStatistikBox& BoxSummenhaeufigkeit() { return *m_boxen[2]; }
  CStatistikBox& BoxTabelle() { return *m_boxen[3]; }
  CStatistikBox& BoxLegende() { return *m_boxen[4]; }
  static constexpr int kBoxen = 5;
  CStatistikBox& Box(int i) { return *m_boxen[i]; }

  BOOL OnInitDialog() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void SeitenAnlegen();
  // The module's Application sea, else the program's.
  CResourceSea* Einstellungen() const;
  void VerteilungenAnlegen(CStatistikEintrag& item, long long classes, float from, float to);
  void ZugriffeFreigeben();

  CGtrArchivLumetra* m_pModul = nullptr;
  CGtrArLuSQL* m_pDatenbank = nullptr;
  CDatabaseConnectionData m_verbindung;
  std::unique_ptr<CFensterManager> m_pFenster;
  bool m_fensterExistiert = false;
  CResourceSea* m_pSea = nullptr;
  std::unique_ptr<CTemporaryTable> m_pTemporaer;
  std::unique_ptr<CMainDataTable> m_pHauptdaten;
  std::unique_ptr<CProtocolTable> m_pProtokoll;
  std::vector<CString> m_parametersaetze;
  Eintraege m_eintraege;
  CSigPairsTm m_zeitachse;
  double m_zeitspanne = 1.0;
  float m_wertMin = 0.0f;
  float m_wertMax = 0.0f;
  float m_sigmaVon = 0.0f;
  float m_sigmaBis = 0.0f;
  float m_verteilungVon = 0.0f;
  float m_verteilungBis = 0.0f;
  std::unique_ptr<CWizardStatistikPpDaten> m_pDaten;
  std::unique_ptr<CWizardStatistikPpWerte> m_pWerte;
  std::unique_ptr<CWizardStatistikPpDarstellung> m_pDarstellung;
  std::unique_ptr<CWizardStatistikPpGrafik> m_pGrafik;
  std::unique_ptr<CWizardStatistikPpTabelle> m_pTabelle;
  std::unique_ptr<CStatistikBox> m_boxen[kBoxen];
};
