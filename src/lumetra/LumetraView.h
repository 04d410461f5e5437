// The view of a data-view window: the data of one key for every loaded
// measurement. Two rows of labels name the key and give the row count and
// statistics; below them a list and the curve display. Curves, x/y pairs and
// curve arrays are registered with the display in the colour of each
// measurement's state; single values become a list with a time series or a
// distribution; information boxes become a list of the measurements' texts.
#pragma once

#include <framework/framework.h>

#include <scope/CnScope.h>
#include <sivrane/XListCtrl.h>
#include <undrava/MeasuringUnit.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>
#include <varnholt/index/StringClavis.h>
#include <zandrel/curves/SigCurveListContainer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CArchivKurvenPaket;
class CDatenReferenz;
class CDatenReferenzBox;
class CGtrArchivLumetra;
class CMessungReferenz;
class CMessungReferenzSammlung;
class CViewUpdateInfo;
struct CLumetraDataViewOptions;

class CLumetraView : public CView {
  DECLARE_DYNCREATE(CLumetraView)
public:
  // The modes of the view.
  enum Modus : int { kKeinModus = 0, kKurven = 1, kEinzelwerte = 2, kInfoListe = 3, kNichts = 4 };
  static constexpr int kGruppen = 20;
  // The data kinds of the boxes.
  static constexpr std::int32_t kTypInfo = 1, kTypNichts = 2, kTypEinzelwerte = 3, kTypPaare = 4, kTypKurven = 5,
                                kTypArray = 6;
  // The view's message that (re)plots the single values: wParam the action
  // (0 register anew, 1 new data, 2 focus mark), lParam autoscale.
  static constexpr UINT kEinzelwerteZeichnen = 1429;
  static constexpr UINT kLabelErste = 1326;
  static constexpr UINT kListeId = 1324;
  static constexpr UINT kKnopf1 = 1424;
  static constexpr UINT kKnopf2 = 1425;

  // Where the curves of a key come from: the root module's data tree unless
  // a source is set (the same form as CGtrArchivLumetra::GetCurveDataForBox).
  using KurvenQuelle =
      std::function<bool(CStringClavis& key, CString& name, CDatenReferenzBox*& box, CSigCurveListContainer& curves)>;

  CLumetraView();
  ~CLumetraView() override;

  // ---- driven by the document's hints
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void ShowSelection(CViewUpdateInfo& info);
  void ClearView();
  void RebuildDisplay(bool full);
  void RefreshColours(bool withSubtitle);
  void RegroupDisplay();
  void ShowExtraInfoList();
  void ColourListRows();
  void ShowRowCount(int count);
  void BuildFocusSubtitle();
  void ComputeLayout(const CRect& client);
  void ApplyLayout();

  // ---- curves
  void ShowCurvesForSelection();
  void RegisterCurves();
  void RefreshCurveEmphasis();
  void ShowFocusArray();
  CArchivKurvenPaket* AcquirePacket();
  void ReleasePackets();
  void DeletePackets();
  std::pair<int, int> ColourCodesForMeasurement(const CDatenReferenz* reference) const;
  void LoadColourTables();
  void FocusMeasurement(CMessungReferenz* measurement);

  // ---- single values
  void ShowSingleValues(bool full);
  void AddSingleValueRow(CDatenReferenz* reference);
  static CString FormatValueWithPrefix(double value, const CMeasuringUnit& unit);
  void BuildDistributions();
  void BuildSingleValuePolygons();
  LRESULT PlotSingleValues(WPARAM action, LPARAM autoscale);

  // ---- what the view holds (tests and the frame read it)
  int Modus() const { return m_modus; }
  CnScope& Scope() { return *m_scope; }
  CXListCtrl& Liste() { return m_liste; }
  CStatic& Label(int i) { return m_labels[i]; }
  CMFCButton& Knopf(int i) { return m_knoepfe[i]; }
  const CRect& LabelRect(int i) const { return m_rLabel[i]; }
  const CRect& KnopfRect(int i) const { return m_rKnopf[i]; }
  const CRect& ListeRect() const { return m_rListe; }
  const CRect& ScopeRect() const { return m_rScope; }
  bool ScopeSichtbar() const { return m_scopeAn; }
  bool ListeSichtbar() const { return m_listeAn; }
  int WertSpalte() const { return m_wertSpalte; }
  const CString& DruckTitel() const { return m_druckTitel; }
  const CString& FokusUntertitel() const { return m_fokusUntertitel; }
  const CString& KeyText() const { return m_keyText; }
  int GrenzSchalter() const { return m_grenzSchalter; }
  // The packets in use and free, in their order.
  CTypedPtrList<CObList, CArchivKurvenPaket*>& PaketeInBenutzung() { return m_benutzt; }
  CTypedPtrList<CObList, CArchivKurvenPaket*>& PaketeFrei() { return m_frei; }
  // The packet of a display curve id, null for an id of no packet.
  CArchivKurvenPaket* PaketZuKurve(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < m_kurvenMap.size() ? m_kurvenMap[id] : nullptr;
  }
  CVisDataPolygon& GruppenItem(int g) { return m_wertPolygon[g]; }
  int GruppenItemId(int g) const { return m_wertId[g]; }
  CVisDataVector& Verteilung(int g) { return m_verteilung[g]; }
  CVisDataPolygon& GrenzPolygon(int g) { return m_grenzPolygon[g]; }
  int GrenzId(int g) const { return m_grenzId[g]; }
  bool SlotGefuellt(int g) const { return m_gefuellt[g]; }
  std::pair<float, float> GrenzBereich(int g) const { return m_grenzBereich[g]; }
  double Mittelwert() const { return m_mittelwert; }
  double Standardabweichung() const { return m_sigma; }
  bool Zeitverlauf() const { return m_zeitverlauf; }
  void ZeitverlaufSetzen(bool on) { m_zeitverlauf = on; }
  bool StaendeVerschieden() const { return m_staendeVerschieden; }
  struct Verteilungsbereich {
    float minimum = 0, maximum = 0, breite = 0;
  };
  Verteilungsbereich& GespeicherterBereich() { return m_bereich; }
  COLORREF FarbeRgb(int code) const { return m_rgb[code]; }
  unsigned FarbeIndex(int code) const { return m_index[code]; }
  CString& IdentText() { return m_ident; }
  CDatenReferenzBox* Box() const { return m_box; }
  void KurvenQuelleSetzen(KurvenQuelle source) { m_quelle = std::move(source); }

  // The hints the view received, with the box each named (the frame's
  // tests follow the broadcasts with it).
  struct Empfangen {
    LPARAM hint;
    CDatenReferenzBox* box;
  };
  const std::vector<Empfangen>& Hinweise() const { return m_hinweise; }

  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
  void OnDraw(CDC* pDC) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  LRESULT OnScopeDrucken(WPARAM wParam, LPARAM lParam);
  LRESULT OnScopeCursor(WPARAM wParam, LPARAM lParam);
  LRESULT OnScopeKurveninfo(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpaltenKlick(WPARAM wParam, LPARAM lParam);
  LRESULT OnPlot(WPARAM wParam, LPARAM lParam);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnKnopf1();
  void OnKnopf2();
  void OnMitGrenzen();
  void OnUpdateMitGrenzen(CCmdUI* pCmdUI);
  void OnFokusDick();
  void OnUpdateFokusDick(CCmdUI* pCmdUI);
  void OnMarkenDick();
  void OnUpdateMarkenDick(CCmdUI* pCmdUI);
  void OnInGruppen();
  void OnUpdateInGruppen(CCmdUI* pCmdUI);
  void OnGrenzeInGrafik();
  void OnUpdateGrenzeInGrafik(CCmdUI* pCmdUI);
  void OnUeberGrenzeMarkieren();
  void OnUpdateUeberGrenzeMarkieren(CCmdUI* pCmdUI);
  void OnAutoIntervall();
  void OnUpdateAutoIntervall(CCmdUI* pCmdUI);
  void OnAutoBreite();
  void OnUpdateAutoBreite(CCmdUI* pCmdUI);
  void OnVerteilungEdit();
  void OnUpdateVerteilungGrenzen(CCmdUI* pCmdUI);
  void OnUpdateVerteilungBreite(CCmdUI* pCmdUI);
  void OnVerteilungNeu();
  void OnUpdateVerteilungNeu(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()

private:
  static CLumetraDataViewOptions& Optionen();
  CMessungReferenzSammlung* Sammlung() const;
  bool KurvenHolen();
  void SchluesselAusDatenbaum();
  void KurvenfehlerMelden();
  void Neuzeichnen();
  void MausAnScope(UINT message, UINT flags, CPoint point);
  void SlotsNeustarten(std::uint64_t points);
  int SlotFuer(const CMessungReferenz* measurement) const;
  void SlotBelegen(int g, const CMessungReferenz* measurement, bool nameLimit);
  void ZaehlenUndGruppenItems(bool skipHidden);
  void Stapeln();
  void ItemBetonen(CVisDataItem& item, const CDatenReferenz* reference, bool registered);
  bool ImVerteilungsmodus() const { return m_modus == kEinzelwerte && !m_zeitverlauf; }

  // ---- the window
  CFont m_font;
  CStatic m_labels[8];
  CXListCtrl m_liste;
  CMFCButton m_knoepfe[2];
  std::unique_ptr<CnScope> m_scope;
  bool m_knopfAn[2] = {false, false};
  bool m_listeAn = true;
  bool m_scopeAn = true;
  bool m_scopeAngewendet = false;
  int m_zeilenHoehe = 22;
  int m_rand = 2;
  CRect m_rLabel[8];
  CRect m_rKnopf[2];
  CRect m_rListe;
  CRect m_rScope;
  bool m_layoutGueltig = false;
  int m_modus = kKeinModus;
  bool m_aktiv = false;
  int m_sortSpalte = 0;
  bool m_sortAufsteigend = true;
  int m_wertSpalte = 0;
  CString m_druckTitel;
  CString m_keyText;
  CString m_fokusUntertitel;
  CStringClavis m_key;
  CDatenReferenzBox* m_box = nullptr;
  CGtrArchivLumetra* m_root = nullptr;
  CString m_ident;
  KurvenQuelle m_quelle;
  std::vector<Empfangen> m_hinweise;

  // ---- curves
  CSigCurveListContainer m_kurven;
  CTypedPtrList<CObList, CArchivKurvenPaket*> m_benutzt{10};
  CTypedPtrList<CObList, CArchivKurvenPaket*> m_frei{10};
  // Display curve id to packet: the display hands out the lowest free ids,
  // so a table indexed by id holds them in order and, once grown, takes
  // new ids without allocating.
  std::vector<CArchivKurvenPaket*> m_kurvenMap;
  void KurveEintragen(int id, CArchivKurvenPaket* packet);
  void KurvenMapLeeren() { std::fill(m_kurvenMap.begin(), m_kurvenMap.end(), nullptr); }
  COLORREF m_rgb[100] = {};
  unsigned m_index[100] = {};
  int m_grenzSchalter = 1;
  // The counting passes' results and the stacking lists, kept so that a
  // refresh allocates nothing once they have grown.
  int m_gruppenZaehler[kGruppen] = {};
  int m_sichtbar = 0;
  int m_markiert = 0;
  int m_fokusKurve = -1;
  std::vector<int> m_markierteKurven;
  std::vector<int> m_gruppenKurven[kGruppen];

  // ---- single values
  CVisDataPolygon m_wertPolygon[kGruppen];
  CVisDataPolygon m_grenzPolygon[kGruppen];
  CVisDataVector m_verteilung[kGruppen];
  std::pair<float, float> m_grenzBereich[kGruppen];
  bool m_gefuellt[kGruppen] = {};
  int m_wertId[kGruppen];
  int m_grenzId[kGruppen];
  bool m_gruppenBenutzt = false;
  CMeasuringUnit m_einheit;
  double m_summe = 0, m_quadratSumme = 0, m_mittelwert = 0, m_quadratMittel = 0, m_sigma = 0;
  Verteilungsbereich m_bereich;
  bool m_zeitverlauf = false;
  bool m_staendeVerschieden = false;
  // The stands-differ flag the list's columns were built with.
  int m_spaltenStaende = -1;
};
