// The A/B comparison wizard: up to four groups of measurements from the
// result database (marked against unmarked, stored lists, or one list split
// in four) loaded as named groups with their colours, then shown through a
// rapport with a table of the measurements and a legend of the groups.
#pragma once

#include <framework/framework.h>

#include <sivrane/PropertySheet3d.h>
#include <wessamir/access/DatabaseConnectionData.h>

#include <memory>

#include "orvanel/data/DatenBox.h"
#include "orvanel/wizards/WizardFarbCombo.h"

// The sheet owns the four pages, the group tables and the window manager, and each page keeps a
// raw pointer back to it for reading counts and starting work. The kind chosen on the first page
// is stored in the sheet and decides on the second which groups come from list files. Leaving the
// second page loads the groups, leaving the third completes the names and has the sheet create the
// groups, and the fourth reads names and curve colours again for the legend. The pages rely on
// being visited in this order.
class CFensterManager;
class CGtrArchivLumetra;
class CGtrArLuSQL;
class CMessungGruppenInfo;
class CTemporaryTable;
class CWizardAbVergleichPS;

// A box that only holds graph-module assignments, found in the layout pages.
class ORVANEL_API CAbVergleichBox : public CDatenBox {
public:
  CAbVergleichBox();
  void GraphWurzelSetzen(CGtrArchivLumetra* module, CModule* layoutRoot) {
    m_pModul = module;
    m_pGraphModWurzel = layoutRoot;
  }
};

class ORVANEL_API CWizardAbVergleichPPArt : public CPropertyPage {
public:
  explicit CWizardAbVergleichPPArt(CWizardAbVergleichPS* sheet);
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void RadiosSetzen(int kind);

  // Radio index 0 to 3. OnSetActive overwrites it from the sheet, and OnWizardNext writes the
  // user's choice back.
  int m_art = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  CWizardAbVergleichPS* m_pSheet;
};

class ORVANEL_API CWizardAbVergleichPPListen : public CPropertyPage {
public:
  explicit CWizardAbVergleichPPListen(CWizardAbVergleichPS* sheet);
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void Zuruecksetzen();
  void ListeWaehlen(int group);
  // Which groups a kind fills from list files.
  static bool AusListe(int kind, int group);

  CString m_titel[4];
  // Empty for a group that did not come from a list file; Zuruecksetzen uses this to tell which
  // titles may be kept.
  CString m_pfad[4];
  // DoDataExchange also reads these back from the controls, so a new count must be displayed
  // before the next UpdateData(TRUE).
  int m_anzahl[4] = {0, 0, 0, 0};
  BOOL m_listenMerken = FALSE;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  void OnBrowse(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  void Zeigen();
  CWizardAbVergleichPS* m_pSheet;
};

class ORVANEL_API CWizardAbVergleichPPFarben : public CPropertyPage {
public:
  explicit CWizardAbVergleichPPFarben(CWizardAbVergleichPS* sheet);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  // Empty names become "A" .. "D".
  void NamenErgaenzen();

  CString m_name[4];
  // Indices into m_farben and combo positions at the same time, so the valid range is 0 to 32.
  int m_kurvenFarbe[4] = {3, 0, 4, 5};
  int m_grenzFarbe[4] = {6, 1, 7, 8};
  COLORREF m_farben[33] = {};
  unsigned m_farbAnzahl = 0;
  // Interleaved by group: 2 * g belongs to m_kurvenFarbe and 2 * g + 1 to m_grenzFarbe, so group C
  // (g = 2) has combos 4 and 5.
  CWizardFarbCombo m_combos[8];

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSelchange(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  CWizardAbVergleichPS* m_pSheet;
};

class ORVANEL_API CWizardAbVergleichPPErgebnis : public CPropertyPage3d {
public:
  explicit CWizardAbVergleichPPErgebnis(CWizardAbVergleichPS* sheet);
  ~CWizardAbVergleichPPErgebnis() override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;

  static CString ModulNamenText(CDatenBox& box);
  void TabelleZuordnen();
  void LegendeZuordnen();
  void TabelleFuellen();
  void LegendeFuellen();
  // "Go!": true when the rapport was started.
  bool RapportStarten();

  CAbVergleichBox* TabellenBox() const { return m_pTabelle.get(); }
  CAbVergleichBox* LegendenBox() const { return m_pLegende.get(); }

  CString m_tabellenText;
  CString m_legendenText;
  // Combo position of the chosen rapport, or -1 for none; kept so the choice can be restored on
  // the next activation.
  int m_rapportIndex = -1;
  // Item data of the chosen sort entry (0, 1 or 9), not its position in the combo.
  int m_sortierSpalte = 0;
  // Set by a successful start and cleared by a new selection or activation; while set, Finish
  // closes without starting again.
  bool m_rapportGestartet = false;
  CComboBox m_rapportCombo;
  CComboBox m_sortierCombo;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnTabelleZuordnen() { TabelleZuordnen(); }
  void OnLegendeZuordnen() { LegendeZuordnen(); }
  void OnRapportStarten() { RapportStarten(); }
  void OnSelchangeRapport() { m_rapportGestartet = false; }
  DECLARE_MESSAGE_MAP()

private:
  void Zuordnen(CAbVergleichBox& box);
  CWizardAbVergleichPS* m_pSheet;
  // Both boxes are created in the constructor, so the page's methods use them without a null
  // check.
  std::unique_ptr<CAbVergleichBox> m_pTabelle;
  std::unique_ptr<CAbVergleichBox> m_pLegende;
};

class ORVANEL_API CWizardAbVergleichPS : public CPropertySheet {
  DECLARE_DYNAMIC(CWizardAbVergleichPS)
public:
  // The pages' arrays, control id tables and loops are written with a plain 4 and have to change
  // together with this constant.
  static constexpr int kGruppen = 4;

  CWizardAbVergleichPS(CGtrArchivLumetra* module, const wchar_t* caption, CWnd* parent = nullptr,
                       UINT firstPage = 0);
  CWizardAbVergleichPS(CGtrArchivLumetra* module, UINT caption, CWnd* parent = nullptr, UINT firstPage = 0);
  ~CWizardAbVergleichPS() override;

  void DatenbankAnbinden(const CDatabaseConnectionData& connection);
  BOOL VergleichStarten();
  void Schliessen();
  int GruppenAnzahl(int group) const;
  int ListeLaden(const CString& path, int group);
  void AufVierGruppenVerteilen();
  void GruppenAnlegen();
  bool GruppenLaden();
  void AnzeigeAktualisieren();
  void EinstellungenLookup(int mode);

  bool FensterExistiert() const { return m_fensterExistiert; }
  CGtrArchivLumetra* Modul() const { return m_pModul; }
  CGtrArLuSQL* Datenbank() const { return m_pDatenbank; }
  // The index is not checked and must be 0 to 3; the result is null while the group has no table.
  CTemporaryTable* Tabelle(int group) const { return m_tabellen[group].get(); }
  CMessungGruppenInfo* Gruppe(int group) const { return m_gruppen[group]; }
  int Art() const { return m_art; }
  void ArtSetzen(int kind) { m_art = kind; }
  CFensterManager* FensterManager() const { return m_pFenster.get(); }

  CWizardAbVergleichPPArt& SeiteArt() { return *m_pArt; }
  CWizardAbVergleichPPListen& SeiteListen() { return *m_pListen; }
  CWizardAbVergleichPPFarben& SeiteFarben() { return *m_pFarben; }
  CWizardAbVergleichPPErgebnis& SeiteErgebnis() { return *m_pErgebnis; }

  BOOL OnInitDialog() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  void Anlegen(CGtrArchivLumetra* module);
  void TabellenLoeschen();

  CGtrArchivLumetra* m_pModul = nullptr;
  CGtrArLuSQL* m_pDatenbank = nullptr;
  CDatabaseConnectionData m_verbindung;
  std::unique_ptr<CFensterManager> m_pFenster;
  bool m_fensterExistiert = false;
  std::unique_ptr<CTemporaryTable> m_tabellen[kGruppen];
  CMessungGruppenInfo* m_gruppen[kGruppen] = {nullptr, nullptr, nullptr, nullptr};
  int m_art = 0;
  // Declared after the tables and the window manager, so member destruction takes the pages first,
  // while the data they reach through the sheet still exists.
  std::unique_ptr<CWizardAbVergleichPPArt> m_pArt;
  std::unique_ptr<CWizardAbVergleichPPListen> m_pListen;
  std::unique_ptr<CWizardAbVergleichPPFarben> m_pFarben;
  std::unique_ptr<CWizardAbVergleichPPErgebnis> m_pErgebnis;
};
