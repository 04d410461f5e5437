// The traffic-light view: the result of each test mode of a measurement as a
// rounded, glossy tile in a grid that follows the window's size. The list of
// results is its owner's; the view only draws it and reports double clicks.
#pragma once

#include <framework/framework.h>

#include <list>

#include "gervanti/AmpelLayout.h"

class CStandaloneFrameUser;

class GERVANTI_API CAmpelView : public CView {
  DECLARE_DYNCREATE(CAmpelView)
public:
  struct ModeErgebnis_t {
    int Mode = 0;
    CString Name;
    CString Zusatz;  // second, smaller line; empty for none
    bool Gemessen = false;
    int Farbe = 0;  // result colour index 0 to 6
  };

  CAmpelView();
  ~CAmpelView() override;

  void BenutzerAnbinden(CStandaloneFrameUser* user) { m_benutzer = user; }
  // Keeps the pointer (no copy); the owner calls it again after each change.
  void NeueErgebnisse(std::list<ModeErgebnis_t>* ergebnisse);

  // Fill order: row by row (true) or column by column; shows at the next repaint.
  bool Zeilenweise = true;

  void LayoutBerechnen(CDC* pDC);
  void EinFeldMalen(CDC* pDC, int zeile, int spalte, const CString& text1, const CString& text2, int farbe,
                    bool kursiv);
  void FindeMaxText();
  int mode_from_point(CPoint point) const;

  void OnDraw(CDC* pDC) override;

  // What the last layout chose, for callers that place things on the grid.
  int Spalten() const { return m_spalten; }
  int SchriftHoehe() const { return m_schriftHoehe; }
  float ZellBreite() const { return m_zellBreite; }
  float ZellHoehe() const { return m_zellHoehe; }
  const CString& MaxText() const { return m_maxText; }

protected:
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

  DECLARE_MESSAGE_MAP()

private:
  int Felder() const;
  void SchriftErzeugen(CFont& font, int hoehe, bool kursiv, const wchar_t* name);

  CStandaloneFrameUser* m_benutzer = nullptr;
  std::list<ModeErgebnis_t>* m_ergebnisse = nullptr;
  COLORREF m_farben[7];
  CBrush m_pinsel[7];
  CPen m_stifte[7];
  CPen m_schattenStift;
  CFont m_schrift;
  CFont m_schriftKursiv;
  CFont m_schriftKlein;
  int m_schriftHoehe = 12;
  int m_breite = 0;
  int m_hoehe = 0;
  int m_spalten = 2;
  float m_zellBreite = 0;
  float m_zellHoehe = 0;
  CString m_maxText;
};
