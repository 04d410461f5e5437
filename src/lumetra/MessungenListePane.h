// The docking pane of the measurement list: the loaded measurements of the
// root's collection with their columns, marks, focus and groups, and the
// toolbar commands that change them.
#pragma once

#include <array>
#include <set>
#include <vector>

#include <framework/framework.h>

#include <fannulo/SeaLookup.h>

#include "lumetra/PaneListView_Base.h"

class CGruppierenToolbarMenuButton;
class CMessungReferenz;
class CMessungReferenzSammlung;
class CResourceSea;

// Black or white, whichever reads on the background.
COLORREF TextfarbeFuerHintergrund(COLORREF background);

class CMessungenListePane : public CPaneListView_Base {
  DECLARE_DYNAMIC(CMessungenListePane)
public:
  static constexpr int kSpalten = 18;
  static constexpr int kGruppenFarben = 100;
  static constexpr UINT kListenMeldung = 0x8015;
  static constexpr UINT kStatusMeldung = 0x801E;

  CMessungenListePane();
  ~CMessungenListePane() override;

  // The pane's settings in the sea (read or write).
  void EinstellungenLookup(CResourceSea* sea, lookup::mode mode);
  void Einstellungen(CResourceSea* sea, lookup::mode mode) { EinstellungenLookup(sea, mode); }
  void EinstellungenMerken();
  void EinstellungenZurueckholen();
  // Builds the columns when they never were, then lets go of every row.
  void ListeLeeren();
  void Leeren() { ListeLeeren(); }
  void SpaltenAufbauen();
  // The full refill: the count text follows the collection.
  void ListeFuellen();
  void FarbenAktualisieren();
  int SortierSpalte() const { return m_sortierSpalte; }
  bool SortierAufsteigend() const { return m_sortierAufsteigend; }
  void SortierungSetzen(int column, bool ascending) {
    m_sortierSpalte = column;
    m_sortierAufsteigend = ascending;
  }
  // The ids "Remove from list" collected.
  const std::set<int>& EntfernenIds() const { return m_entfernenIds; }
  void EntfernenIdsSetzen(const std::set<int>& ids) { m_entfernenIds = ids; }
  const CString& AnzahlText() const { return m_anzahlText; }
  // Copies the list to the clipboard or saves it to a file.
  void ListeKopieren();
  void ListeSpeichern();
  // Adds the reference ids of the selected rows; how many were added.
  int SelektierteMessungsIds(std::set<int>& ids);
  // Gives every selected measurement the group (-1: none).
  void SelektierteGruppeSetzen(int groupId);

  // The shown column ids up to the first -1.
  std::vector<int> GezeigteSpalten() const;
  const std::array<int, kSpalten>& Spalteneinstellung() const { return m_spalten; }
  void SpaltenSetzen(const std::vector<int>& ids);
  // The column setting a chooser's selection gives (-1: all).
  static std::array<int, kSpalten> SpaltenAusAuswahl(const std::set<int>& selection);
  CMessungReferenzSammlung* Sammlung() const { return m_pSammlung; }
  CEdit* AnzahlBox() const;
  CGruppierenToolbarMenuButton* GruppierenKnopf() const { return m_pGruppierenKnopf; }
  CPaneListView_Toolbar& Toolbar() { return m_wndToolBar; }
  COLORREF GruppenFarbe(int index) const;
  // Whether automatic grouping may run for the sort column, groups and measurements.
  static bool AutomatischGruppierenErlaubt(int sortColumn, std::uint64_t groups, std::uint64_t measurements);
  // Runs of equal sort-column texts go into successive groups.
  static void AutomatischGruppieren(CMessungReferenzSammlung& collection);
  // The measurement of a row (null for the placeholder row).
  CMessungReferenz* ZeilenMessung(int row);

  // The commands of the toolbar, double click and header click.
  void OnSpaltenAuswahl();
  void OnMarkieren();
  void OnAlleDemarkieren();
  void OnFokusSetzen();
  void OnVerbergen();
  void OnAlleZeigen();
  void OnEntfernen();
  void OnGruppe(UINT id);
  void OnNeueGruppe();
  void OnKeineGruppe();
  void OnAlleGruppenLoesen();
  void OnAutomatischGruppieren();
  void OnGruppenVerwaltung();
  void OnSpaltenKlick(int position);

  // What the frame asked of the pane so far.
  int Leerungen() const { return m_leerungen; }
  int EinstellungenGelesen() const { return m_gelesen; }
  int EinstellungenGeschrieben() const { return m_geschrieben; }
  int Fuellungen() const { return m_fuellungen; }
  int Umfaerbungen() const { return m_umfaerbungen; }
  int SpaltenAufbauten() const { return m_spaltenAufbauten; }
  int Zurueckgeholt() const { return m_zurueckgeholt; }
  int Kopiert() const { return m_kopiert; }
  int Gespeichert() const { return m_gespeichert; }
  // Selects exactly the rows of these reference ids.
  void SelektionSetzen(std::set<int> ids);

protected:
  // The application's current collection; where notifications go.
  virtual CMessungReferenzSammlung* AktuelleSammlung() const;
  virtual CWnd* MeldungsZiel() const;
  // The root's colours of the group indices; false without a root.
  virtual bool GruppenFarbenHolen(std::array<COLORREF, kGruppenFarben>& colours) const;
  void Melden(WPARAM code, LPARAM value) const;
  void GruppenZelleFaerben(int row, int position, const CMessungReferenz& m, bool refreshText);
  int GruppenSpaltenPosition() const;
  bool HatSelektierteMessung();
  bool HatSelektierteZeile() { return m_wndList.GetSafeHwnd() && m_wndList.GetSelectedCount() > 0; }
  std::vector<CMessungReferenz*> SelektierteMessungen();
  bool RootDa() const;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnContextMenu(CWnd* pWnd, CPoint point);
  LRESULT OnXListSpaltenKlick(WPARAM wParam, LPARAM lParam);
  void OnUpdateSpaltenAuswahl(CCmdUI* pCmdUI);
  void OnUpdateImmer(CCmdUI* pCmdUI);
  void OnUpdateSelektierteMessung(CCmdUI* pCmdUI);
  void OnUpdateNichtLeer(CCmdUI* pCmdUI);
  void OnUpdateGruppe(CCmdUI* pCmdUI);
  void OnUpdateSelektierteZeile(CCmdUI* pCmdUI);
  void OnUpdateAutomatisch(CCmdUI* pCmdUI);
  void OnUpdateVerwaltung(CCmdUI* pCmdUI);
  void OnMessungsInfo() {}

  CMessungReferenzSammlung* m_pSammlung = nullptr;
  CPaneListView_Toolbar m_wndToolBar;
  CEdit* m_pAnzahlBox = nullptr;
  CGruppierenToolbarMenuButton* m_pGruppierenKnopf = nullptr;
  CString m_anzahlText = L"0 Measurements";
  CString m_anzahlFormat = L"%d Measurements";
  COLORREF m_textFarbe = RGB(0, 0, 0);
  COLORREF m_hintergrund = RGB(255, 255, 255);
  COLORREF m_markFarbe = RGB(0, 255, 0);
  COLORREF m_fokusFarbe = RGB(50, 200, 255);
  std::array<COLORREF, kGruppenFarben> m_gruppenFarben{};
  std::array<int, kSpalten> m_spalten{};
  std::array<int, kSpalten> m_breiten{};
  bool m_gruppenSpalte = false;
  bool m_spaltenGebaut = false;
  int m_sortierSpalte = 0;
  bool m_sortierAufsteigend = true;
  std::set<int> m_entfernenIds;

  int m_leerungen = 0;
  int m_gelesen = 0;
  int m_geschrieben = 0;
  int m_fuellungen = 0;
  int m_umfaerbungen = 0;
  int m_spaltenAufbauten = 0;
  int m_zurueckgeholt = 0;
  int m_kopiert = 0;
  int m_gespeichert = 0;

  DECLARE_MESSAGE_MAP()
};
