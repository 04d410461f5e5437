// The docking pane of the data content tree: every data key of the loaded
// measurements as a tree in one of four construction styles, a toolbar that
// chooses the style and opens a quick data view, and a two-column list with
// the selected node's name and a summary of its data.
#pragma once

#include <framework/framework.h>

#include <fannulo/SeaLookup.h>
#include <undrava/Clavis.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "lumetra/PaneListView_Base.h"

class CDatenReferenzBox;
class CMessungReferenzSammlung;
class CResourceSea;

// The pane's toolbar: its buttons follow the pane's update handlers, and it
// is not offered among the frame's toolbars.
class CInhaltsbaumToolBar : public CMFCToolBar {
  DECLARE_DYNCREATE(CInhaltsbaumToolBar)
public:
  CInhaltsbaumToolBar() = default;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL AllowShowOnList() const override { return FALSE; }
};

// The drop-down button of the construction menu.
class CInhaltsbaumMenuButton : public CMFCToolBarMenuButton {
  DECLARE_SERIAL(CInhaltsbaumMenuButton)
public:
  CInhaltsbaumMenuButton() = default;
  explicit CInhaltsbaumMenuButton(HMENU hMenu);
  void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
  BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override;
};

class CInhaltsbaumPane : public CDockablePane {
  DECLARE_DYNAMIC(CInhaltsbaumPane)
public:
  static constexpr int kAlphabetisch = -65533;
  static constexpr UINT kEinstellungenMeldung = 0x8017;
  static constexpr UINT kBaumId = 2;
  static constexpr UINT kListenId = 4;

  // A node of the content tree. Nodes come from the pane's reservoir and
  // are reused across rebuilds.
  class CIbKnoten : public CObject {
  public:
    CIbKnoten();
    ~CIbKnoten() override;
    void Zuruecksetzen();

    int type = -1;
    int id = -1;
    CClavis key;
    CString name;
    int image = 0;
    int sortKey = kAlphabetisch;
    HTREEITEM item = nullptr;
    CDatenReferenzBox* box = nullptr;
    std::vector<CIbKnoten*> children;
    CString fullName;
    CString summary;
    CString details;

  private:
    friend class CInhaltsbaumPane;
    friend class CIbKnotenVorrat;
    struct Index;
    // Finds children by exact signature once a node has many of them; made
    // on demand, emptied with the children.
    std::unique_ptr<Index> m_index;
    // The ways of keys of the children: bit k when a child has element k.
    unsigned m_kinderElemente = 0;
    int m_platz = -1;  // the node's slot in the reservoir
  };

  // The nodes in use and the free ones, which keep their memory.
  class CIbKnotenVorrat {
  public:
    CIbKnotenVorrat();
    ~CIbKnotenVorrat();
    CIbKnotenVorrat(const CIbKnotenVorrat&) = delete;
    CIbKnotenVorrat& operator=(const CIbKnotenVorrat&) = delete;

    CIbKnoten* Liefern();
    bool Freigeben(CIbKnoten* node);
    int Anzahl() const { return m_inUse; }
    int Kapazitaet() const { return static_cast<int>(m_slots.size()); }
    // How many node objects were ever made.
    int Erzeugt() const { return m_erzeugt; }
    CIbKnoten* Platz(int i) const { return m_slots[static_cast<std::size_t>(i)]; }

  private:
    std::vector<CIbKnoten*> m_slots;
    int m_inUse = 0;
    int m_erzeugt = 0;
  };

  CInhaltsbaumPane();
  ~CInhaltsbaumPane() override;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void AdjustLayout() override;
  // The information list's height for the usable height A (client height
  // less the toolbar and two pixels).
  static int InfoListenHoehe(int usableHeight);

  // ---- what the frame calls
  void EinstellungenLookup(CResourceSea* sea, lookup::mode mode);
  void Einstellungen(CResourceSea* sea, lookup::mode mode) { EinstellungenLookup(sea, mode); }
  void InhaltAktualisieren();
  void KeineDaten();
  void Leeren() { KeineDaten(); }
  void EinstellungenZurueckholen();
  CDatenReferenzBox* SelektierteBox();
  bool SchnellansichtMoeglich();
  void Schnellansicht();
  void ClavisAnzeigen(const CClavis& key);

  // ---- the construction
  CIbKnoten* KnotenFinden(CIbKnoten* parent, int type, int id, const CClavis& key, const wchar_t* name,
                          bool recursive) const;
  CIbKnoten* KnotenLiefern(CIbKnoten* parent, const wchar_t* name, int image, int type, int id, const CClavis& key,
                           int sortKey, bool matchName);
  void KnotenFreigeben(CIbKnoten* node);
  void KnotenbaumAufbauen(CMessungReferenzSammlung* collection);
  void BaumFuellen();
  // Equal names among a node's children get their sensor's name appended.
  void NamenEindeutig(CIbKnoten* node, CMessungReferenzSammlung& collection);

  // ---- the information list
  CDatenReferenzBox* BoxZumKnoten(const CIbKnoten* node) const;
  void InfoListeFuellen();
  bool ZusammenfassungBilden(CIbKnoten* node);

  // ---- settings and parts
  int Stil() const { return m_stil; }
  bool KeineSensorKnoten() const { return m_keineSensorKnoten; }
  bool ParameterMaxVerbergen() const { return m_parameterMaxVerbergen; }
  bool LeereBoxenVerbergen() const { return m_leereBoxenVerbergen; }
  void StilSetzen(int style) { m_stil = style; }
  void SchalterSetzen(bool noSensorNodes, bool hideMax, bool hideEmpty) {
    m_keineSensorKnoten = noSensorNodes;
    m_parameterMaxVerbergen = hideMax;
    m_leereBoxenVerbergen = hideEmpty;
  }
  CIbKnoten& Wurzel() { return m_wurzel; }
  CIbKnotenVorrat& Vorrat() { return m_vorrat; }
  CPaneTreeCtrl& Baum() { return m_wndBaum; }
  CXListCtrl& InfoListe() { return m_wndListe; }
  CInhaltsbaumToolBar& Toolbar() { return m_wndToolBar; }
  CImageList& Bilder() { return m_bilder; }
  CMessungReferenzSammlung* Sammlung() const { return m_pSammlung; }

  // The commands of the toolbar and its menu.
  void OnStil(UINT id);
  void OnKeineSensorKnoten();
  void OnParameterMaxVerbergen();

  // What the frame asked of the pane so far.
  int Aktualisierungen() const { return m_aktualisierungen; }
  int Leerungen() const { return m_leerungen; }
  int EinstellungenGelesen() const { return m_gelesen; }
  int EinstellungenGeschrieben() const { return m_geschrieben; }
  int Zurueckgeholt() const { return m_zurueckgeholt; }
  int Schnellansichten() const { return m_schnellansichten; }
  int ClavisAnzeigenZahl() const { return m_clavisAnzeigen; }
  const CClavis& LetzterClavis() const { return m_letzterClavis; }

protected:
  // The application's current collection, where the notification goes and
  // who shows a box in a data view.
  virtual CMessungReferenzSammlung* AktuelleSammlung() const;
  virtual CWnd* MeldungsZiel() const;
  virtual void DatenansichtZeigen(CDatenReferenzBox* box);
  void EinstellungenMelden() const;
  void EinstellungenMerken() const;
  void BaumLeeren();
  void EinzelnesItem(UINT textId);

  CInhaltsbaumToolBar m_wndToolBar;
  int m_stil = 0;
  bool m_keineSensorKnoten = false;
  bool m_parameterMaxVerbergen = true;
  bool m_leereBoxenVerbergen = true;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  CPaneTreeCtrl m_wndBaum;
  CImageList m_bilder;
  CXListCtrl m_wndListe;
  int m_listeProzent = 10;
  int m_listeMin = 95;
  int m_listeMax = 80;
  CIbKnoten m_wurzel;
  CIbKnotenVorrat m_vorrat;

  int m_aktualisierungen = 0;
  int m_leerungen = 0;
  int m_gelesen = 0;
  int m_geschrieben = 0;
  int m_zurueckgeholt = 0;
  int m_schnellansichten = 0;
  int m_clavisAnzeigen = 0;
  CClavis m_letzterClavis;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void RahmenZeichnen(CDC& dc);
  void OnSetFocus(CWnd* pOldWnd);
  void OnContextMenu(CWnd* pWnd, CPoint point);
  LRESULT OnBaumDoppelklick(WPARAM wParam, LPARAM lParam);
  void OnSelektionGeaendert(NMHDR* pNMHDR, LRESULT* pResult);
  void OnUpdateStil(CCmdUI* pCmdUI);
  void OnUpdateKeineSensorKnoten(CCmdUI* pCmdUI);
  void OnUpdateParameterMaxVerbergen(CCmdUI* pCmdUI);
  void OnUpdateSchnellansicht(CCmdUI* pCmdUI);
  void OnUpdateImmer(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
  void OnMenuKnopf() {}
  DECLARE_MESSAGE_MAP()

private:
  // Steps of the construction.
  void EigenschaftenAufbauen(CMessungReferenzSammlung& collection);
  void DatenAufbauen(CMessungReferenzSammlung& collection);
  void LeereZweigeEntfernen();
  static void IndexeVerwerfen(CIbKnoten* node);
  void KinderEinfuegen(CIbKnoten* node, HTREEITEM parent);
  CIbKnoten* Suchen(CIbKnoten* parent, int type, int id, const CClavis& key, const CString* name) const;
  CIbKnoten* Anhaengen(CIbKnoten* parent, const wchar_t* name, int image, int type, int id, const CClavis& key,
                       int sortKey, bool matchName);
};
