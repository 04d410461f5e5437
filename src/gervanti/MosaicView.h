// The mosaic view: a grid of coloured tiles, each at a column and row with
// up to two texts, a tooltip and a key of its owner. One tile can host an
// embedded curve display, whose settings are kept per kind of tile in the
// Preference sea. Clicks give a tile the focus and tell the owner; a zoom
// animation leads the eye to a tile. Tiles are recycled through a reservoir,
// so refilling the mosaic allocates nothing.
#pragma once

#include <framework/framework.h>

#include <functional>
#include <memory>
#include <vector>

#include "gervanti/MosaikLayout.h"
#include "gervanti/Reservoir.h"

class CnScope;

class GERVANTI_API CMosaicView : public CView {
  DECLARE_DYNCREATE(CMosaicView)
public:
  // One tile; the view owns it, its owner reads and writes the members.
  struct Mosaikstein {
    int Spalte = -1;
    int Zeile = -1;
    int Index = 0;  // running number from 1, given by the layout; the tooltip's id
    int Farbe = 0;  // colour index; -1: not drawn
    bool Gesperrt = false;  // takes no focus and fires no click events
    bool Fokus = false;
    wchar_t Text1[100] = {};
    wchar_t Text2[100] = {};
    wchar_t Tooltip[80] = {};
    int Wert1 = 0;
    int Wert2 = 0;
    int Clavis[6] = {-1, -1, -1, -1, -1, -1};
    MosaikLayout::Rechteck Rechteck;
  };

  // Events: 0 double click, 1 zoom finished (value 0), 2 click (value: the
  // mouse flags for both clicks).
  using EventHandler = std::function<void(Mosaikstein*, unsigned event, unsigned value)>;

  static constexpr UINT_PTR kZoomTimer = 99;

  CMosaicView();
  ~CMosaicView() override;

  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;

  // ---- tiles
  Mosaikstein* NeuerMosaikstein();
  Mosaikstein* NeuenSteinSetzen(int spalte, int zeile, const wchar_t* text1, const wchar_t* text2, int wert1,
                                int wert2, const int* clavis);
  Mosaikstein* NeuenSteinVorbereiten(int spalte, int zeile, int wert1, int wert2, const int* clavis);
  void AlleSteineInDenVorrat();
  const std::vector<Mosaikstein*>& Mosaiksteine() const { return m_steine.Aktiv(); }
  // The spare tiles, the next one handed out last.
  const std::vector<Mosaikstein*>& Vorrat() const { return m_steine.Frei(); }

  Mosaikstein* SteinBei(int spalte, int zeile) const;
  Mosaikstein* SteinBeiIndex(int index) const;
  Mosaikstein* SteinInSpaltePlus(int spalte, int wert2) const;
  Mosaikstein* SteinInZeilePlus(int zeile, int wert2) const;
  Mosaikstein* MosaikHitTest(CPoint point) const;

  bool MosaiksteinFokus(Mosaikstein* stein);
  void ZoomAufStein(Mosaikstein* stein);
  bool ZoomLaeuft() const { return m_zoomZiel != nullptr; }
  int ZoomAlpha() const { return m_alpha; }
  void SteinNeuZeichnen(Mosaikstein* stein);

  // ---- layout
  void LayoutErneuern() { m_layoutNoetig = true; }
  void ErsteSpalteFixieren(bool fix) { m_ersteSpalteFix = fix; }
  void ErsteZeileFixieren(bool fix) { m_ersteZeileFix = fix; }
  void SteinMindestgroesseSetzen(float breite, float hoehe) {
    m_mindestBreite = breite;
    m_mindestHoehe = hoehe;
  }
  // Places every tile for a client area of that size (see MosaikLayout).
  void MosaiksteineVerteilen(int breite, int hoehe);
  float Einzug() const { return m_einzug; }
  int SchriftKlasse() const { return m_schriftKlasse; }

  // ---- the embedded curve display
  void ScopeSteinSetzen(Mosaikstein* stein) { m_scopeStein = stein; }
  bool IstScopeStein(const Mosaikstein* stein) const { return stein && stein == m_scopeStein; }
  CnScope* DasScope() { return m_scope.get(); }
  bool ScopeSichtbar() const { return m_scopeSichtbar && !m_zoomZiel; }
  void SetScopePrefResName(const wchar_t* name);
  const wchar_t* ScopePrefResName() const { return m_prefName; }
  // The Preference-sea prefix of the current index ("MosaicView-2").
  CString ScopePrefSchluessel() const;
  unsigned ScopePrefIndex() const { return m_prefIndex; }
  void SelectScopePrefs(unsigned index);
  void ScopePrefsSpeichern(bool speichern);

  void MosaikEventHandlerSetzen(EventHandler handler) { m_handler = std::move(handler); }

  // The colour a tile of that colour index is filled with; false for an
  // index below 0 (not drawn).
  static bool SteinFarbe(int farbe, COLORREF& rgb);

  void OnDraw(CDC* pDC) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  DECLARE_MESSAGE_MAP()

private:
  struct Gdi;

  void Melden(Mosaikstein* stein, unsigned event, unsigned wert);
  void AlleFokusWeg();
  Mosaikstein* FokusAufPunkt(CPoint point);
  void Zeichnen(CDC& dc, int breite, int hoehe);
  void MosaiksteinZeichnen(void* grafik, const Mosaikstein& stein);
  void ZoomRahmenZeichnen(void* grafik);
  CRect PixelRechteck(const Mosaikstein& stein) const;

  template <class Passt>
  Mosaikstein* Finde(Passt passt) const;

  CReservoir<Mosaikstein> m_steine;
  EventHandler m_handler;

  bool m_layoutNoetig = true;
  float m_mindestBreite = 48;
  float m_mindestHoehe = 27;
  bool m_ersteZeileFix = false;
  bool m_ersteSpalteFix = false;
  float m_einzug = -1;
  int m_alpha = 255;
  COLORREF m_hintergrund = RGB(255, 255, 255);
  int m_schriftKlasse = 0;
  Gdi* m_gdi;

  std::unique_ptr<CnScope> m_scope;
  Mosaikstein* m_scopeStein = nullptr;
  bool m_scopeSichtbar = false;  // placed on its tile (hidden meanwhile while a zoom runs)
  unsigned m_prefIndex = 0;
  wchar_t m_prefName[100] = L"MosaicView";

  Mosaikstein* m_zoomZiel = nullptr;
  bool m_zoomWaechst = false;
};
