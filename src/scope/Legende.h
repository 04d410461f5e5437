// The legend of one pane: the names of its curves in their colours, beside
// the panes in the y band, with a tooltip per line and the curve info on a
// double click; printed pictures get a legend with a line sample per curve.
#pragma once

#include <framework/framework.h>

#include "scope/ScopeParts.h"

class CnScaleArea;
class CnScopeCurve;

class SCOPE_API CnLegende : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnLegende)

public:
  static constexpr int kZeilen = 20;
  static constexpr UINT kFensterId = 333;

  CnLegende(CnScope* scope, int pane) : m_scope(scope), m_pane(pane) {}
  BOOL Create(CnScope* scope, CnScaleArea* ySkala);
  void Zeigen(bool an);
  bool Gezeigt() const { return m_gezeigt; }
  // Re-reads the curves of its pane and their tooltips.
  void Aktualisieren();
  int BenoetigteHoehe() const { return m_anzahl * m_zeilenHoehe + 4; }
  // Draws the legend for printing.
  void PaneZeichnen(CDC* dc, const CRect& rect, bool farbig, int schriftHoehe);
  // The screen picture of the legend (also for WM_PRINTCLIENT).
  void Zeichnen(CDC* dc, const CRect& client);
  int Pane() const { return m_pane; }
  int Anzahl() const { return m_anzahl; }
  CnScopeCurve* Kurve(int zeile) const { return zeile >= 0 && zeile < m_anzahl ? m_kurven[zeile] : nullptr; }
  int ZeilenHoehe() const { return m_zeilenHoehe; }
  CToolTipCtrl& Tooltips() { return m_tooltip; }
  // The pen of a printed line sample: (style, width, colour) for a curve of
  // that colour index and RGB colour.
  struct Stift {
    DWORD stil;
    int breite;
    COLORREF farbe;
  };
  static Stift DruckStift(int farbIndex, COLORREF farbe, bool farbig, bool fuerWeiss);
  // The length of a printed line sample in a legend of that inset width.
  static int ProbenLaenge(int breite) { return breite >= 180 ? breite / 6 - 4 : 10; }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDblClk(UINT flags, CPoint punkt);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

private:
  CRect ZeilenRechteck(int zeile) const;

  CnScope* m_scope;
  CnScaleArea* m_ySkala = nullptr;
  bool m_gezeigt = false;
  int m_pane;
  CFont m_schrift;
  int m_zeilenHoehe = 14;
  CnScopeCurve* m_kurven[kZeilen] = {};
  int m_anzahl = 0;
  CToolTipCtrl m_tooltip;
};
