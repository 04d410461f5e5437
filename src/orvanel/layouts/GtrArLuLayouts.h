// The layout page of the archive evaluation module: owns the layout pages
// of the project below its root module "Layouts" with their list, loads,
// finds, opens, wipes, prints and saves them, answers the "Layouts:" page
// commands, and keeps the project's curve colour table with the seven
// standard colours (indices into that table) by which curves are drawn.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/Module.h>
#include <cadrimo/ModuleTree.h>

#include <memory>
#include <utility>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"
#include "orvanel/layouts/NamedPointerList.h"

class CDatenBox;
class CGtrArchivLumetra;
class CLayoutViewContainer;
class CPrintMultipageAssistent;
class CResourceSea;
class FernbedienArgumente;
class FernbedienClavis;

// A combo box of the colour table: each item is drawn as its colour; items at
// or beyond the colour count stay empty.
class ORVANEL_API CLayoutFarbCombo : public CComboBox {
public:
  void FarbenSetzen(const COLORREF* colours, unsigned count) {
    m_farben = colours;
    m_anzahl = count;
  }
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

private:
  const COLORREF* m_farben = nullptr;
  unsigned m_anzahl = 0;
};

class ORVANEL_API CGtrArLuLayouts : public CGtrArLuSeite, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGtrArLuLayouts)
public:
  // The roles of the standard colours, in the order the page keeps them.
  enum Farbrolle : int {
    kNormal = 0,
    kNormalGrenzen = 1,
    kMarkiert = 2,
    kFokus = 3,
    kFokusGrenzen = 4,
    kReferenz = 5,
    kFokusReferenz = 6,
    kAnzahlRollen = 7,
  };
  static constexpr unsigned kMaxFarben = 100;

  explicit CGtrArLuLayouts(CCommandDispatcher* dispatcher);
  ~CGtrArLuLayouts() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* message) override;

  void ModulAnbinden(CGtrArchivLumetra* module);
  // Mode 1 reads (missing keys created), 3 reads only, 2 writes.
  void OptionenLookup(int mode, const CString& instance, CResourceSea* sea);

  // The standard colours by role.
  int StandardFarbe(Farbrolle rolle) const { return m_standardFarben[rolle]; }
  void StandardFarbeSetzen(Farbrolle rolle, int index) { m_standardFarben[rolle] = index; }
  int FarbeNormal() const { return m_standardFarben[kNormal]; }
  int FarbeNormalGrenzen() const { return m_standardFarben[kNormalGrenzen]; }
  int FarbeMarkiert() const { return m_standardFarben[kMarkiert]; }
  int FarbeFokus() const { return m_standardFarben[kFokus]; }
  int FarbeFokusGrenzen() const { return m_standardFarben[kFokusGrenzen]; }
  int FarbeReferenz() const { return m_standardFarben[kReferenz]; }
  int FarbeFokusReferenz() const { return m_standardFarben[kFokusReferenz]; }

  // The curve colour table read from "CurveColors".
  COLORREF FarbeZuIndex(int index) const;
  unsigned FarbAnzahl() const { return m_farbAnzahl; }
  const COLORREF* Farbtabelle() const { return m_farben; }
  // With reset the standard colours become 0, 1, 2, 3, 5, 4, 9; then every
  // layout page takes the new line widths and is redrawn.
  void FarbtabelleAktualisiert(bool reset);

  // The root module of the layout pages ("Layouts", bitmap 63).
  CModule* LayoutWurzel() { return &m_wurzel; }
  CCommandDispatcher* WurzelDispatcher() { return &m_wurzelDispatcher; }
  // A layout page made from a sea in memory, as loading a file makes it,
  // for the tests of the pages that fill layouts. The page keeps the sea.
  CLayoutViewContainer* SeiteAusSeeAnlegen(CResourceSea* sea);
  std::size_t AnzahlSeiten() const { return static_cast<std::size_t>(m_liste.GetCount()); }
  CLayoutViewContainer* Seite(std::size_t i) const;
  const CNamedPointerList& SeitenListe() const { return m_liste; }

  // Operations of the module on its layout pages.
  CLayoutViewContainer* LayoutLaden(const wchar_t* file, const wchar_t* folder = L"");
  CLayoutViewContainer* SeiteFinden(const wchar_t* name);
  bool VarianteWechseln(CLayoutViewContainer* page, const wchar_t* file, bool interactive);
  bool LayoutsAuflisten(std::vector<std::pair<CString, int>>& list);
  bool LayoutOeffnen(const wchar_t* name, bool open);
  bool LayoutOeffnenNachIndex(int number, bool open);
  bool LayoutWischen(const wchar_t* name, int number);
  void AlleLayoutsOeffnen();
  void AlleLayoutsSchliessen();
  void AlleSeitenErneuern();
  void AlleSeitenWischen();
  bool LayoutDrucken(const wchar_t* name);
  bool AlleOffenenDrucken(const wchar_t* title, bool direct);
  void DatenZeigen(CDatenBox* box, unsigned flags);
  void DatenWegwischen(CDatenBox* box);
  void LayoutBefehl(int position);
  bool LayoutIstOffen(int position) const;
  void ModulBaumZeigen();
  bool GetProjectModified() const;
  void AlleLayoutSeasSpeichern();
  void OffeneWiederOeffnen();
  int Druckoption() const { return m_druckoption; }
  void Druckoption(int option) { m_druckoption = option; }
  bool DruckenIgnorieren() const { return m_druckenIgnorieren; }
  CPrintMultipageAssistent* DruckAssistent() const { return m_druckAssistent.get(); }
  CModuleTree& ModulBaum() { return m_baum; }

  // The page commands "Layouts:...".
  long OnFernbedienung(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long TextAnzeigen(const FernbedienArgumente& arguments);
  long RechteckStilSetzen(const FernbedienArgumente& arguments, const FernbedienClavis& keys);
  long PlotStilSetzen(const FernbedienArgumente& arguments, const FernbedienClavis& keys);
  long BalkenStilSetzen(const FernbedienArgumente& arguments, const FernbedienClavis& keys);

  // The dialog's buttons.
  void OnWeitereSeiteLaden();
  void OnVarianteWechseln();
  void OnVarianteSpeichernAls();
  void OnNeueSeite();
  void OnSeiteKlonen();
  void OnSeiteEntfernen();
  void OnVordergrund();
  void OnWischen();
  void OnZuordnungenLoesen();
  void OnDrucken();
  void OnAlleDrucken();
  void OnDruckerWaehlen();
  void OnListeAuswahl();
  void SeitenListeFuellen();

  // The command word in the user's default language: German or English.
  static CString Befehlswort(const wchar_t* german, const wchar_t* english);

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnFarbeGewaehlt(UINT id);
  void OnFarbeSpin(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  // The occasions on which a page is written back to its file.
  enum class Speicheranlass { FileSave, Variante, Entfernt, AlleSpeichern, KlonQuelle, Zerstoerung };
  void SeiteSpeichern(CLayoutViewContainer* page, Speicheranlass anlass);
  void SeiteVerwerfen(CLayoutViewContainer* page);
  void SeitenEntfernen();
  CLayoutViewContainer* NeueSeiteAnlegen(CResourceSea* sea, const CString& title, const CString& instance);
  CLayoutViewContainer* AusgewaehlteSeite(bool melden);
  CString AusgewaehlterText() const;
  CString Projektordner() const;
  CString Absolut(const CString& file) const;
  CString Relativ(const CString& file) const;
  bool TitelVergeben(const CString& title) const;
  void Melden(const CString& command, const FernbedienArgumente* arguments);
  void SeiteWischen(CLayoutViewContainer* page);
  void ListeGeaendert();
  void FarbCombosFuellen();

  CGtrArchivLumetra* m_pModul = nullptr;
  CCommandDispatcher* m_dispatcher;
  CCommandDispatcher m_wurzelDispatcher;
  CModule m_wurzel;
  CModuleTree m_baum;
  CNamedPointerList m_liste;
  std::unique_ptr<CPrintMultipageAssistent> m_druckAssistent;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
  int m_standardFarben[kAnzahlRollen] = {0, 1, 3, 2, 5, 4, 5};
  int m_druckoption = 1;
  bool m_druckenIgnorieren = false;
  bool m_listeGeaendert = false;
  CString m_dateiText;
  CListBox m_seitenBox;
  CLayoutFarbCombo m_farbCombos[kAnzahlRollen];
  std::unique_ptr<CToolTipCtrl> m_tooltip;
};
