// The layout page of the archive evaluation module: owns the layout pages
// of the project below its root module "Layouts", the project's curve colour
// table and the seven standard colours (indices into that table) by which
// curves are drawn in their roles. The page list, loading, printing and the
// page commands are filled in by the layout issues; the colours are final.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/Module.h>

#include <utility>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"

class CDatenBox;
class CGtrArchivLumetra;
class CLayoutViewContainer;
class CResourceSea;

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
  std::size_t AnzahlSeiten() const { return m_seiten.size(); }
  CLayoutViewContainer* Seite(std::size_t i) const { return m_seiten[i]; }

  // Operations of the module on its layout pages; the layout issues fill them.
  CLayoutViewContainer* LayoutLaden(const wchar_t* file, const wchar_t* folder = L"");
  bool LayoutsAuflisten(std::vector<std::pair<CString, int>>& list);
  bool LayoutOeffnen(const wchar_t* name, bool open);
  bool LayoutOeffnenNachIndex(int number, bool open);
  bool LayoutWischen(const wchar_t* name, int number);
  void AlleLayoutsOeffnen();
  void AlleLayoutsSchliessen();
  void AlleSeitenErneuern();
  void AlleSeitenWischen();
  bool LayoutDrucken(const wchar_t* name);
  bool AlleOffenenDrucken(const wchar_t* title, bool flag);
  void DatenZeigen(CDatenBox* box, unsigned flags);
  void DatenWegwischen(CDatenBox* box);
  void LayoutBefehl(int position);
  bool LayoutIstOffen(int position) const;
  void ModulBaumZeigen();
  bool GetProjectModified() const;
  void AlleLayoutSeasSpeichern();
  void OffeneWiederOeffnen();
  int Druckoption() const { return m_druckoption; }

private:
  void SeitenEntfernen();

  CGtrArchivLumetra* m_pModul = nullptr;
  CCommandDispatcher* m_dispatcher;
  CCommandDispatcher m_wurzelDispatcher;
  CModule m_wurzel;
  std::vector<CLayoutViewContainer*> m_seiten;
  std::vector<CResourceSea*> m_seitenSeas;
  COLORREF m_farben[kMaxFarben] = {};
  unsigned m_farbAnzahl = 0;
  int m_standardFarben[kAnzahlRollen] = {0, 1, 3, 2, 5, 4, 5};
  int m_druckoption = 1;
  bool m_listeGeaendert = false;
};
